// The update's cache of kernel transforms, one per distinct solved matrix, and the orientation
// of a chamfer between two planar sides.
#include <kwm/kwm.h>

#include <cmath>

#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

bool IsFinite(const LX_TRANSF_sf_t& matrix) {
  for (const auto& row : matrix.matrix)
    for (double value : row)
      if (!std::isfinite(value)) return false;
  return true;
}

}  // namespace

// Exact, in row order; plain < on doubles, so -0.0 and 0.0 are one key. Non-finite matrices
// never reach the map.
bool UpdateManager::MatrixLessThan::operator()(const LX_TRANSF_sf_t& a,
                                               const LX_TRANSF_sf_t& b) const {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      if (a.matrix[row][column] < b.matrix[row][column]) return true;
      if (b.matrix[row][column] < a.matrix[row][column]) return false;
    }
  return false;
}

int32_t UpdateManager::GetLXTransformTag(const LX_TRANSF_sf_t& matrix) {
  // A NaN would break the map's order, even for a lookup; such a matrix moves nothing the
  // kernel could apply.
  if (!IsFinite(matrix)) return 0;
  const auto cached = m_LXTransformTags.find(matrix);
  if (cached != m_LXTransformTags.end()) return cached->second;

  LXUtils local;
  LXUtils& lx = m_session != nullptr ? m_session->GetLXUtils() : local;
  const int32_t partition = m_session != nullptr ? m_session->GetZEMPartition(true) : 0;
  const int32_t current = lx.GetCurrentPartition();
  const bool switched = partition != 0 && partition != current;
  if (switched) lx.PartitionSetCurrent(partition);
  const int32_t tag = lx.TransfCreate(matrix);
  m_LXTransformTags.emplace(matrix, tag);
  if (switched) lx.PartitionSetCurrent(current);
  return tag;
}

void UpdateManager::DeleteLXTransformTags() {
  if (m_LXTransformTags.empty()) return;
  LXUtils local;
  LXUtils& lx = m_session != nullptr ? m_session->GetLXUtils() : local;
  for (const auto& [matrix, tag] : m_LXTransformTags)
    if (tag != 0 && lx.EntityIs(tag)) lx.EntityDelete(tag);
  m_LXTransformTags.clear();
}

bool UpdateManager::CalculateChamferOrientations(Interaction* session, int32_t chamferFace,
                                                 const std::vector<ChamferSides>& sides,
                                                 std::vector<int32_t>& orientations,
                                                 std::vector<int32_t>& toolkitOrientations,
                                                 ZEM::ResultType& result) {
  if (sides.size() != 1 || sides.front().first.size() != 1 || sides.front().second.size() != 1) {
    result = ZEM::ResultTypeNotApplicable;
    return false;
  }
  LXUtils local;
  LXUtils& lx = session != nullptr ? session->GetLXUtils() : local;

  Vec p1, p2;
  Dir n1, n2;
  lx.GetAnalyticData(sides.front().first.front(), nullptr, nullptr, &p1, &n1, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
  lx.GetAnalyticData(sides.front().second.front(), nullptr, nullptr, &p2, &n2, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
  Vec linePoint;
  IntersectPlanes(p1, n1, p2, n2, &linePoint, nullptr);

  Vec onFace = linePoint;
  lx.FaceParameteriseVector(chamferFace, linePoint, &onFace);
  const Vec d = linePoint - onFace;

  Dir normal;
  lx.GetAnalyticData(chamferFace, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
  // Turned to point into the body, against the face's outward side.
  if (lx.TopolHasSameSense(chamferFace)) normal = -normal;

  const bool withNormal = Vec::Dot(d, normal) >= 0.0;
  toolkitOrientations.assign(2, withNormal ? KWM_orientation_behind_c : KWM_orientation_in_front_c);
  orientations.assign(2, withNormal ? 1 : 0);
  return result == ZEM::ResultTypeSuccess;
}

}  // namespace ZEMUNIT015
