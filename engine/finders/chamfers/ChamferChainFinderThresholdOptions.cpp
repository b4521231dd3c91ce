/*
 * Decides which optional bounds are set, hands those out, and measures bodies by the longest side
 * of a bounding box. Sizes go into one map keyed by body tag. GetBodySize looks there first, then
 * tries the profile route, which fills entries for all the profile's wire bodies at once, and only
 * then boxes the body alone. Nothing here removes an entry, so a size stays as stored until its
 * profile is precalculated again.
 */
#include "finders/chamfers/ChamferChainFinderThresholdOptions.h"

#include <algorithm>
#include <vector>

#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

double LargestExtent(const LX_VECTOR_t& low, const LX_VECTOR_t& high) {
  return std::max({high.coord[0] - low.coord[0], high.coord[1] - low.coord[1],
                   high.coord[2] - low.coord[2]});
}

// The low corner sits in coord 0 to 2 and the high corner in 3 to 5, so a box from (0, 0, 0) to
// (4, 2, 1) gives 4.
double LargestExtent(const LX_BOX_t& box) {
  return std::max({box.coord[3] - box.coord[0], box.coord[4] - box.coord[1],
                   box.coord[5] - box.coord[2]});
}

}  // namespace

bool ChamferChainFinderThresholdOptions::IsSet(double bound) { return bound >= -1e-8; }

void ChamferChainFinderThresholdOptions::GetOptionalThresholdOffsetRange(double& min, double& max,
                                                                         bool& hasMin,
                                                                         bool& hasMax) const {
  // Each end is tested alone, so offsets of (0.5, -1.0) give a minimum and no maximum.
  hasMin = IsSet(m_offsetMin);
  hasMax = IsSet(m_offsetMax);
  if (hasMin) min = m_offsetMin;
  if (hasMax) max = m_offsetMax;
}

void ChamferChainFinderThresholdOptions::GetOptionalThresholdUnderAngleRange(double& min,
                                                                             double& max,
                                                                             bool& hasMin,
                                                                             bool& hasMax) const {
  hasMin = IsSet(m_underAngleMin);
  hasMax = IsSet(m_underAngleMax);
  if (hasMin) min = m_underAngleMin;
  if (hasMax) max = m_underAngleMax;
}

double ChamferChainFinderThresholdOptions::GetBodySize(const ZEMBody& body) {
  auto cached = m_bodySizes.find(body.GetTag());
  if (cached != m_bodySizes.end()) return cached->second;
  if (Profile* profile = m_session != nullptr ? m_session->GetProfile(body, false) : nullptr)
    return PrecalculateBodySizeForProfile(profile);
  LXUtils lx;
  LX_BOX_t box{};
  // A failed box query is stored as 0.0 too, so it is not tried again.
  const double size = lx.TopolFindBox(body.GetTag(), box) ? LargestExtent(box) : 0.0;
  m_bodySizes[body.GetTag()] = size;
  return size;
}

double ChamferChainFinderThresholdOptions::PrecalculateBodySizeForProfile(Profile* profile) {
  if (profile == nullptr) return 0.0;
  std::vector<int32_t> bodies;
  for (const ZEMBody& body : profile->GetWireBodies()) bodies.push_back(body.GetTag());
  LXUtils lx;
  LX_nabox_t box{};
  // Measuring in the profile's own plane frame keeps the size independent of how that plane is
  // turned in space.
  const double size = !bodies.empty() && lx.TopolsFindNaboxInFrame(
                                             bodies, nullptr, profile->GetPlanePosition(),
                                             profile->GetPlaneNormal(),
                                             profile->GetPlaneXDirection(), box)
                          ? LargestExtent(box.low, box.high)
                          : 0.0;
  // The bodies share the size of the whole profile, not their own.
  for (int32_t body : bodies) m_bodySizes[body] = size;
  return size;
}

}  // namespace ZEMUNIT015
