/*
 * Gives callers a way to run the single steps of a ChamferFinder and read back what each step
 * found. A call that needs a record builds a ChamferDataUnit, hands it to the finder, and on
 * success copies unders, type or parameters from it into plain output arguments. The one finder
 * lives as long as the helper, so its chamfer type, cache and fail code carry over from one call
 * to the next. Other calls go straight to static functions of ChamferFinder or to LXUtils and use
 * none of that state.
 */
#include "finders/chamfers/TestUtilChamferFinder.h"

#include <lithocore/lx.h>

#include "finders/chamfers/AnalyticGeometryTests.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

TestUtilChamferFinder::TestUtilChamferFinder(Interaction* session)
    : m_session(session), m_finder(std::make_unique<ChamferFinder>(session)) {}

TestUtilChamferFinder::~TestUtilChamferFinder() = default;

// A null session gives a default-built version instead of a dereference, so the recognisers can
// still be called with a version argument.
ZEM::Version TestUtilChamferFinder::Version() const {
  return m_session != nullptr ? m_session->GetInterfaceVersion() : ZEM::Version{};
}

// The record carries only the entity and the finder's current chamfer type. Unders and parameters
// are left for the recogniser to fill, so nothing found for an earlier face can leak into the next
// result.
ChamferDataUnit TestUtilChamferFinder::FreshUnit(int32_t entity) const {
  ChamferDataUnit unit;
  unit.SetChamferEntity(entity);
  unit.SetChamferType(m_finder->m_type);
  return unit;
}

// Returns a reference to the finder's own cache, not a copy. It shows later changes to the cache
// and must not be used after this helper is destroyed.
const ChamferFinder::TwoUnderChamferDataUnitPtrMap&
TestUtilChamferFinder::GetTwoUnderChamferDataUnitPtrMap() const {
  return m_finder->m_twoUnderCache;
}

// The type stays in the finder until it is set again. Set it before calling a recogniser, because
// FreshUnit and TestEntityIsChamfer read it at the time of the call.
void TestUtilChamferFinder::SetOffsetChamferType(ZEM::ChamferType type) { m_finder->m_type = type; }

// Starts from an empty record rather than FreshUnit, since entity, kind and type are passed to the
// finder as separate arguments. The type handed back is read from the record, so it is the one the
// finder left there and not simply the one set beforehand. On false the three outputs are not
// written.
bool TestUtilChamferFinder::TestEntityIsChamfer(int32_t entity,
                                                ChamferDataUnit::ChamferEntityType kind,
                                                std::vector<int32_t>& unders,
                                                ZEM::ChamferType& type,
                                                std::vector<double>& params) {
  ChamferDataUnit unit;
  if (!m_finder->EntityIsChamfer(Version(), entity, kind, m_finder->m_type, unit, nullptr))
    return false;
  unit.GetFlatUnders(unders);
  type = unit.GetChamferType();
  params = unit.GetParams();
  return true;
}

// On false no output is touched, so a caller must check the result before reading count or the
// tags.
bool TestUtilChamferFinder::TestChamferRecognizePlaneChamferFace(int32_t face,
                                                                 std::vector<int32_t>& unders,
                                                                 int32_t& count, int32_t& first,
                                                                 int32_t& second,
                                                                 std::vector<double>& params) {
  ChamferDataUnit unit = FreshUnit(face);
  if (!m_finder->ChamferRecognizePlaneChamferFace(Version(), unit)) return false;
  count = unit.GetFlatUnders(unders);
  // Missing unders are reported as 0, which also keeps the list from being indexed past its end.
  // With one under of tag 41, count is 1, first is 41 and second is 0.
  first = count > 0 ? unders[0] : 0;
  second = count > 1 ? unders[1] : 0;
  params = unit.GetParams();
  return true;
}

bool TestUtilChamferFinder::TestChamferValidateFaceData(int32_t face, bool checkFeatures) {
  return m_finder->ChamferValidateFaceData(Version(), checkFeatures, face);
}

// The search itself is static, but this wrapper needs an instance because the version comes from
// the session. The caller must supply room for two tags in pair.
bool TestUtilChamferFinder::TestFindParallelEdges(int32_t face, const std::set<int32_t>& edges,
                                                  std::set<int32_t>& parallel, int32_t pair[2]) {
  return ChamferFinder::FindParallelEdges(Version(), face, edges, parallel, pair);
}

bool TestUtilChamferFinder::TestFindFarestCircularEdgePair(int32_t face,
                                                           const std::set<int32_t>& edges,
                                                           int32_t pair[2]) {
  return ChamferFinder::FindFarestCircularEdgePair(face, edges, pair);
}

bool TestUtilChamferFinder::TestFindUnderFaces(int32_t face, const int32_t pair[2],
                                               std::vector<int32_t>& unders) {
  return ChamferFinder::FindUnderFaces(face, pair, unders);
}

// The set is passed by non-const reference, so the finder works on the caller's own set and not on
// a copy.
bool TestUtilChamferFinder::TestGetWithinSeedsForDependentSeeds(const std::vector<int32_t>& seeds,
                                                                std::set<int32_t>& seedSet,
                                                                std::vector<int32_t>& within) {
  return ChamferFinder::GetWithinSeedsForDependentSeeds(seeds, seedSet, within);
}

// Runs no test of its own: it reads the code the finder currently holds, so call it straight after
// the edge test of interest.
int32_t TestUtilChamferFinder::TestGetEdgeIsChamferFailCondition() const {
  return m_finder ? m_finder->m_edgeFailCondition : 0;
}

void TestUtilChamferFinder::TestAskFacesByVertex(int32_t edge, std::vector<int32_t>& faces) {
  LXUtils lx;
  lx.EdgeAskVertexFaces(edge, faces);
}

// The edges are whatever FaceAskLoopEdges delivers for the face; no loop is selected here.
void TestUtilChamferFinder::TestFaceAskOuterLoopEdges(int32_t face, std::set<int32_t>& edges) {
  LXUtils lx;
  lx.FaceAskLoopEdges(face, edges);
}

// The class returned by GetAnalyticData decides whether a centre may be used. If the first edge is
// no circle the second is not queried, and distance keeps its old value on every false return.
bool TestUtilChamferFinder::TestGetCenterDistance(int32_t a, int32_t b, double& distance) {
  LXUtils lx;
  Vec ca, cb;
  if (lx.GetAnalyticData(a, nullptr, nullptr, &ca, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr) != LX_CLASS_circle ||
      lx.GetAnalyticData(b, nullptr, nullptr, &cb, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr) != LX_CLASS_circle)
    return false;
  distance = Vec::DistanceTo(ca, cb);
  return true;
}

bool TestUtilChamferFinder::TestIsEdgesParallel(int32_t a, int32_t b) { return IsEdgesParallel(a, b); }

bool TestUtilChamferFinder::TestChamferGetOffsets(int32_t face, int32_t under0, int32_t under1,
                                                  std::vector<double>& params) {
  ChamferDataUnit unit;
  if (!FaceOffsetsOf(face, under0, under1, unit)) return false;
  params = unit.GetParams();
  return true;
}

// Success and output are separate here: with one parameter, say, the call returns true while
// params keeps what the caller had in it. Clear params first to tell the two cases apart.
bool TestUtilChamferFinder::TestChamferGetCornerConeOffsets(int32_t face, int32_t under0,
                                                            int32_t under1,
                                                            std::vector<double>& params) {
  ChamferDataUnit unit;
  if (!FaceOffsetsOf(face, under0, under1, unit)) return false;
  if (unit.GetParams().size() == 2) params = unit.GetParams();
  return true;
}

// Sets the type to FaceOffset itself, so a type chosen through SetOffsetChamferType has no effect
// on these measurements. Entity, unders and type must all be in place before ChamferGetOffsets,
// which receives nothing but the record. The caller owns the record and reads the parameters from
// it afterwards.
bool TestUtilChamferFinder::FaceOffsetsOf(int32_t face, int32_t under0, int32_t under1,
                                          ChamferDataUnit& unit) {
  unit.SetChamferEntity(face);
  unit.SetUnders(under0, under1);
  unit.SetChamferType(ZEM::ChamferTypeFaceOffset);
  return m_finder->ChamferGetOffsets(unit);
}

void TestUtilChamferFinder::TestChamferGetAngleBetweenFaces(int32_t face, int32_t f1, int32_t f2,
                                                            double& angle, double& normalAngle,
                                                            bool& perpendicular) {
  ChamferFinder::ChamferGetAngleBetweenFaces(face, f1, f2, angle, normalAngle, perpendicular);
}

void TestUtilChamferFinder::TestFindFaceConvexity(int32_t face, const std::vector<int32_t>& unders,
                                                  const Dir&, int32_t& code) {
  ChamferFinder::FindFaceConvexity(face, unders, code);
}

bool TestUtilChamferFinder::TestGetConvexityBetweenChamferFaceAndUnder(int32_t face, int32_t under,
                                                                       int32_t& code) {
  return ChamferFinder::GetConvexityBetweenChamferFaceAndUnder(face, under, code);
}

// The under list stays local, so a caller sees at most two tags even when count is larger. The
// parameters are optional, and a null pointer skips them.
bool TestUtilChamferFinder::TestChamferRecognizeConeChamferFace(int32_t face, int32_t& count,
                                                                int32_t& first, int32_t& second,
                                                                std::vector<double>* params) {
  ChamferDataUnit unit = FreshUnit(face);
  if (!m_finder->ChamferRecognizeConeChamferFace(Version(), unit)) return false;
  std::vector<int32_t> unders;
  count = unit.GetFlatUnders(unders);
  first = count > 0 ? unders[0] : 0;
  second = count > 1 ? unders[1] : 0;
  if (params != nullptr) *params = unit.GetParams();
  return true;
}

bool TestUtilChamferFinder::TestIsCornerConeChamfer(int32_t face, std::vector<double>& params) {
  ChamferDataUnit unit = FreshUnit(face);
  if (!m_finder->IsCornerConeChamfer(unit)) return false;
  params = unit.GetParams();
  return true;
}

bool TestUtilChamferFinder::TestFindUndersForCornerConeChamfer(int32_t face,
                                                               std::vector<int32_t>& unders) {
  return ChamferFinder::FindUndersForCornerConeChamfer(face, unders);
}

void TestUtilChamferFinder::TestFindChamferNeighborFaces(int32_t face, std::set<int32_t>& faces) {
  ChamferFinder::FindChamferNeighborFaces(face, faces);
}

bool TestUtilChamferFinder::TestFindCircularlEdges(const std::set<int32_t>& edges,
                                                   std::set<int32_t>& circular) {
  return ChamferFinder::FindCircularlEdges(edges, circular);
}

// The cone condition checks take bare tags and go to static functions, so the session's version
// and the chosen chamfer type are not passed to them.
bool TestUtilChamferFinder::TestCheckConeChamferConditions(int32_t a, int32_t b) {
  return ChamferFinder::CheckConeChamferConditions(a, b);
}

bool TestUtilChamferFinder::TestCheckConeChamferPlaneCondition(int32_t plane, int32_t curved) {
  return ChamferFinder::CheckConeChamferPlaneCondition(plane, curved);
}

bool TestUtilChamferFinder::TestCheckConeChamferCondition_C3(int32_t f1, int32_t f2) {
  return ChamferFinder::CheckConeChamferCondition_C3(f1, f2);
}

// The caller's record is replaced before the test, so anything stored in it is lost. It is handed
// back on false as well, which lets a caller inspect how far the finder filled it.
bool TestUtilChamferFinder::TestIsVertexChamfer(int32_t face, ChamferDataUnit& unit) {
  unit = FreshUnit(face);
  return m_finder->IsVertexChamfer(Version(), unit);
}

}  // namespace ZEMUNIT015
