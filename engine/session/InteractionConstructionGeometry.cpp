// Free kernel geometry made for the application, and wire bodies made from curves. Geometry is
// made in the kernel's current partition, never in the session's own one, and that partition
// rolls with the session's marks, so undoing an edit removes geometry made after its mark.
#include "foundation/BcurveData.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "model/base/RollbackManager.h"
#include "session/Interaction.h"
#include "solver/apply/WireBodyEdgeChange.h"

namespace ZEMUNIT015 {

namespace {

// Reads exactly three doubles and makes no null test of its own. The construction methods below
// call it inside the callable they hand to CreateFreeGeometry, which runs only once their pointers
// have been tested.
Vec ToVec(const double* values) { return Vec(values[0], values[1], values[2]); }
Dir ToDir(const double* values) { return Dir::FromVec(ToVec(values)); }

}  // namespace

// Shared path for all the single-geometry methods: test the arguments, refuse the session's
// partition, make the current partition roll, then run make and record its tag. The result is
// written only on failure, so a caller has to preset it to success. A return of 0 means nothing
// was recorded.
template <class Make>
int32_t Interaction::CreateFreeGeometry(bool argumentsGiven, ZEM::ResultType& result, Make make) {
  if (!argumentsGiven) {
    result = ZEM::ResultTypeFailure;
    return 0;
  }
  const int32_t current = m_lxUtils.GetCurrentPartition();
  // This test comes before any change of state, so a refused call neither adds a rolling partition
  // nor marks the session as modified.
  if (current == m_sessionPartition) {
    result = ZEM::ResultTypeSessionPartitionCurrent;
    return 0;
  }
  // The partition has to be rolling before make runs, or a rollback to an earlier mark would leave
  // the new geometry behind. If make then fails, the partition stays registered.
  if (m_rollbackOn && m_rollbackManager != nullptr) {
    m_rollbackManager->AddRollingPartition(current);
    ObjectModified(this);
  }
  const int32_t tag = make();
  if (tag == 0) {
    result = ZEM::ResultTypeFailure;
    return 0;
  }
  // The set holds geometry that no wire body has taken yet; CreateWireBodyFromCurves removes a
  // curve's tag once a new edge carries it.
  m_createdGeometries.insert(tag);
  return tag;
}

int32_t Interaction::CreatePoint(const double* position, ZEM::ResultType& result) {
  return CreateFreeGeometry(position != nullptr, result, [&] {
    const Vec point = ToVec(position);
    return m_lxUtils.CreatePoint(&point, nullptr);
  });
}

int32_t Interaction::CreateLine(const double* position, const double* direction,
                                ZEM::ResultType& result) {
  return CreateFreeGeometry(position != nullptr && direction != nullptr, result, [&] {
    const Vec point = ToVec(position);
    const Dir along = ToDir(direction);
    return m_lxUtils.CreateLine(&point, &along, nullptr);
  });
}

int32_t Interaction::CreatePlane(const double* position, const double* normal,
                                 ZEM::ResultType& result) {
  return CreateFreeGeometry(position != nullptr && normal != nullptr, result, [&] {
    const Vec point = ToVec(position);
    const Dir axis = ToDir(normal);
    return m_lxUtils.CreatePlane(&point, &axis, nullptr, nullptr);
  });
}

// The reference direction is optional and so is left out of the argument test. When it is null the
// kernel call receives null too, and the default Dir is never passed on.
int32_t Interaction::CreateCircle(const double* centre, const double* axis, double radius,
                                  const double* referenceDirection, ZEM::ResultType& result) {
  return CreateFreeGeometry(centre != nullptr && axis != nullptr, result, [&] {
    const Vec point = ToVec(centre);
    const Dir normal = ToDir(axis);
    const Dir reference = referenceDirection != nullptr ? ToDir(referenceDirection) : Dir();
    return m_lxUtils.CreateCircle(&point, &normal, radius,
                                  referenceDirection != nullptr ? &reference : nullptr, nullptr);
  });
}

int32_t Interaction::CreateEllipse(const double* centre, const double* axis,
                                   const double* referenceDirection, double majorRadius,
                                   double minorRadius, ZEM::ResultType& result) {
  // Unlike the circle, the ellipse cannot do without a reference direction; a null one fails
  // before the kernel is called.
  const bool given = centre != nullptr && axis != nullptr && referenceDirection != nullptr;
  return CreateFreeGeometry(given, result, [&] {
    const Vec point = ToVec(centre);
    const Dir normal = ToDir(axis);
    const Dir reference = ToDir(referenceDirection);
    const int32_t curve =
        m_lxUtils.CreateEllipse(&point, &normal, &reference, majorRadius, minorRadius, nullptr);
    // An ellipse the kernel cannot hold as asked lives on a carrier body.
    const ZEMBody carrier = ZEMBody::FromEntity(curve);
    if (carrier.IsValid()) AddSeenBody(carrier);
    return curve;
  });
}

// The data comes by reference, so there is no pointer to test and the argument flag is simply
// true.
int32_t Interaction::CreateSplineCurve(const BcurveData& data, ZEM::ResultType& result) {
  return CreateFreeGeometry(true, result,
                            [&] { return data.CreateCurve(m_lxUtils.GetCurrentPartition()); });
}

bool Interaction::CreateWireBodyFromCurves(const std::vector<int32_t>& curves,
                                           const std::vector<std::pair<double, double>>& intervals,
                                           bool oneBody, std::vector<int32_t>& bodies,
                                           std::vector<int32_t>& edges,
                                           ZEM::ResultType* result) {
  if (m_rollbackOn && m_rollbackManager != nullptr) {
    m_rollbackManager->AddRollingPartition(m_lxUtils.GetCurrentPartition());
    ObjectModified(this);
  }
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  // The caller's edge list may already hold entries, and only those added from here on belong to
  // this call. With 3 edges on entry and 2 added, the last loop handles indices 3 and 4.
  const size_t firstEdge = edges.size();
  const bool made = MakeWireBodiesFromCurves(m_version, curves, intervals, oneBody, bodies, edges,
                                             GetReferenceAttDefTag(), code);
  // The code is handed over before the early return, so a caller that passes a result pointer gets
  // it on failure as well. After a failure the created-geometry set and the holder body are left
  // as they were.
  if (result != nullptr) *result = code;
  if (!made) return false;
  // The holder body is deleted only when no geometry is left on it; otherwise it stays for what it
  // still holds.
  if (m_geometryHolderBody.IsValid()) {
    std::vector<int32_t> geometries;
    m_geometryHolderBody.GetGeoms(m_version, geometries);
    if (geometries.empty()) DeleteGeometryHolderBody();
  }
  // The wire body owns the curves of its new edges now.
  for (size_t i = firstEdge; i < edges.size(); ++i)
    m_createdGeometries.erase(m_lxUtils.EntityAskGeometry(edges[i]));
  return true;
}

}  // namespace ZEMUNIT015
