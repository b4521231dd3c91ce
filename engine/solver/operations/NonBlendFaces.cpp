/*
 * Finds the blends that the toolkit reports as dependent on a set of faces, then repeats the query
 * from each result to keep those that lead back to the starting blends.
 */
#include "solver/operations/NonBlendFaces.h"

#include <kwm/kwm.h>

#include <algorithm>

#include "toolkit/KWMIdentifyBlendsOptions.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

bool Holds(const std::vector<int32_t>& list, int32_t tag) {
  return std::find(list.begin(), list.end(), tag) != list.end();
}

std::vector<int32_t> Without(std::vector<int32_t> list, const std::vector<int32_t>& removed) {
  std::erase_if(list, [&removed](int32_t tag) { return Holds(removed, tag); });
  return list;
}

}  // namespace

std::vector<int32_t> IdentifyDependentBlends(const KWMIdentifyBlendsOptions& options,
                                             const std::vector<int32_t>& faces) {
  std::vector<int32_t> blends;
  if (!faces.empty())
    KWMUtils::FaceIdentifyBlends(options, faces, KWM_identify_dependent_c, nullptr, &blends,
                                 nullptr);
  return blends;
}

void AppendBlendsBetweenBlends(const KWMIdentifyBlendsOptions& options,
                               const std::vector<int32_t>& blends,
                               const std::vector<int32_t>& excluded, std::vector<int32_t>& list) {
  // Excluded tags are dropped from both queries, so an excluded blend is neither appended nor
  // counts as a link back. With blends {10, 11}, a found blend 20 whose own query gives {11} is
  // appended, while a blend 21 whose query gives only {30} is not.
  for (int32_t second : Without(IdentifyDependentBlends(options, blends), excluded)) {
    const std::vector<int32_t> around =
        Without(IdentifyDependentBlends(options, {second}), excluded);
    if (std::any_of(around.begin(), around.end(),
                    [&blends](int32_t blend) { return Holds(blends, blend); }))
      list.push_back(second);
  }
}

}  // namespace ZEMUNIT015
