/*
 * Compares the offset blends the session reports for each face with the set of listed faces,
 * stopping after the first face that fails; an empty list succeeds.
 */
#include "finders/identify/CheckBlendRadiusFaces.h"

#include <unordered_set>

#include "session/Interaction.h"

namespace ZEMUNIT015 {

ZEM::ResultType CheckBlendRadiusFaces(Interaction& session, const std::vector<int32_t>& faces) {
  const std::unordered_set<int32_t> listed(faces.begin(), faces.end());
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  for (std::size_t i = 0; i < faces.size() && result == ZEM::ResultTypeSuccess; ++i) {
    const int32_t face = faces[i];
    if (!session.EntityIsBlendWithMutuallyDependent(face)) return ZEM::ResultTypeObjectNotFound;
    std::vector<int32_t> ownSide, otherSide;
    session.FaceGetOffsetFaces(face, ownSide, otherSide);
    for (int32_t other : otherSide)
      if (listed.count(other) != 0) result = ZEM::ResultTypePartnerMissing;
    // With own side {4, 6} and only 4 listed, 6 is missing and the check fails.
    if (ownSide.size() > 1)
      for (int32_t same : ownSide)
        if (same != face && listed.count(same) == 0) result = ZEM::ResultTypePartnerMissing;
  }
  return result;
}

}  // namespace ZEMUNIT015
