// The session's test-data record and the small operations through which algorithms fill and
// empty it. Each operation takes the session first and does nothing without one.
#include "session/InteractionTestData.h"

#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

int32_t TagOf(const TaggedEntity* object) { return object != nullptr ? object->GetTag() : 0; }

// Empties the container; true when it held something.
template <class Container>
bool Empty(Container& container) {
  const bool held = !container.empty();
  container.clear();
  return held;
}

}  // namespace

void InteractionTestData::ResetForRollbackCopy() {
  fixedPlates.clear();
  adaptiveLiftTippingPoints.clear();
  adaptiveLiftNeighbourEntities.clear();
  adaptiveLiftBoundaryEntities.clear();
  sweptProfileEdges.clear();
  rigidThicknessFaces.clear();
  nonRigidThicknessFaces.clear();
  rigidIfPossibleThicknessFaces.clear();
  rigidIfPossibleWrapCutFaces.clear();
  hardOrtholockedFaces.clear();
  rechamferEntities.clear();
  reblendEntities.clear();
  cloneFeatureDebugging = false;
  cloneFeatureDebugEntities.clear();
  cloneFeatureExactMatchEdges.clear();
  cloneFeatureMatchData = nullptr;
  cloneFeatureMatchErrorText = nullptr;
  edgesWithEdgeGeomData.clear();
}

void Interaction::AddFixedPlate(Interaction* session, int32_t plate) {
  if (session != nullptr) session->m_testData.fixedPlates.push_back(plate);
}

bool Interaction::ClearFixedPlates(Interaction* session) {
  return session != nullptr && Empty(session->m_testData.fixedPlates);
}

void Interaction::AddAdaptiveLiftTippingPoint(Interaction* session, const Vec& point,
                                              const TaggedEntity* object) {
  if (session != nullptr)
    session->m_testData.adaptiveLiftTippingPoints.emplace_back(point, TagOf(object));
}

bool Interaction::ClearAdaptiveLiftTippingPoints(Interaction* session) {
  return session != nullptr && Empty(session->m_testData.adaptiveLiftTippingPoints);
}

void Interaction::AddAdaptiveLiftNeighbourEntity(Interaction* session, int32_t entity,
                                                 const TaggedEntity* object) {
  if (session != nullptr)
    session->m_testData.adaptiveLiftNeighbourEntities.emplace_back(entity, TagOf(object));
}

void Interaction::AddPlanarAngleRelationRotationPoint(Interaction* session, const Vec& point,
                                                      const TaggedEntity* object) {
  if (session != nullptr)
    session->m_testData.planarAngleRelationRotationPoints.emplace_back(point, TagOf(object));
}

bool Interaction::ClearPlanarAngleRelationRotationPoints(Interaction* session) {
  return session != nullptr && Empty(session->m_testData.planarAngleRelationRotationPoints);
}

void Interaction::AddSweptProfileEdges(Interaction* session, const std::set<int32_t>& edges) {
  if (session == nullptr) return;
  auto& list = session->m_testData.sweptProfileEdges;
  list.insert(list.end(), edges.begin(), edges.end());
}

bool Interaction::ClearSweptProfileEdges(Interaction* session) {
  return session != nullptr && Empty(session->m_testData.sweptProfileEdges);
}

void Interaction::AddRigidThicknessFace(Interaction* session, int32_t face) {
  if (session != nullptr) session->m_testData.rigidThicknessFaces.insert(face);
}

void Interaction::AddNonRigidThicknessFace(Interaction* session, int32_t face) {
  if (session != nullptr) session->m_testData.nonRigidThicknessFaces.insert(face);
}

void Interaction::SetRigidIfPossibleThicknessFace(Interaction* session, int32_t face,
                                                  bool flag) {
  if (session != nullptr) session->m_testData.rigidIfPossibleThicknessFaces[face] = flag;
}

void Interaction::SetRigidIfPossibleWrapCutFace(Interaction* session, int32_t face, bool flag) {
  if (session != nullptr) session->m_testData.rigidIfPossibleWrapCutFaces[face] = flag;
}

bool Interaction::ClearThicknessFaceSets(Interaction* session) {
  if (session == nullptr) return false;
  InteractionTestData& data = session->m_testData;
  const bool rigid = Empty(data.rigidThicknessFaces);
  const bool nonRigid = Empty(data.nonRigidThicknessFaces);
  const bool ifPossible = Empty(data.rigidIfPossibleThicknessFaces);
  return rigid || nonRigid || ifPossible;
}

void Interaction::AddHardOrtholockedFace(Interaction* session, int32_t face) {
  if (session != nullptr) session->m_testData.hardOrtholockedFaces.push_back(face);
}

bool Interaction::ClearHardOrtholockedFaces(Interaction* session) {
  return session != nullptr && Empty(session->m_testData.hardOrtholockedFaces);
}

void Interaction::AddRechamferEntity(Interaction* session, int32_t entity) {
  if (session != nullptr) session->m_testData.rechamferEntities.push_back(entity);
}

void Interaction::AddReblendEntity(Interaction* session, int32_t entity) {
  if (session != nullptr) session->m_testData.reblendEntities.push_back(entity);
}

bool Interaction::ClearRechamferEntities(Interaction* session) {
  return session != nullptr && Empty(session->m_testData.rechamferEntities);
}

bool Interaction::ClearReblendEntities(Interaction* session) {
  return session != nullptr && Empty(session->m_testData.reblendEntities);
}

void Interaction::AddBoundaryBlendEntity(Interaction* session, int32_t entity,
                                         const TaggedEntity* object) {
  if (session != nullptr)
    session->m_testData.boundaryBlendEntities.emplace_back(entity, TagOf(object));
}

bool Interaction::ClearBoundaryBlendEntities(Interaction* session) {
  return session != nullptr && Empty(session->m_testData.boundaryBlendEntities);
}

void Interaction::SetProfileBcurveChangeData(Interaction* session, int32_t key,
                                             const BcurveData& data) {
  if (session != nullptr) session->m_testData.profileBcurveChangeData[key] = data;
}

bool Interaction::ClearProfileBcurveChangeData(Interaction* session) {
  if (session == nullptr) return false;
  session->m_testData.profileBcurveChangeData.clear();
  return true;
}

void Interaction::AddDebugBodyCompareUnmatchedEntityPair(Interaction* session, int32_t first,
                                                         int32_t second) {
  if (session != nullptr)
    session->m_testData.debugBodyCompareUnmatchedEntityPairs.emplace_back(first, second);
}

bool Interaction::ClearDebugBodyCompareUnmatchedEntityPairs(Interaction* session) {
  if (session == nullptr) return false;
  session->m_testData.debugBodyCompareUnmatchedEntityPairs.clear();
  return true;
}

void Interaction::SetBehaviourGraphEntityDepths(Interaction* session,
                                                const std::vector<IntTriple_s>& depths) {
  if (session == nullptr || &depths == &session->m_testData.behaviourGraphEntityDepths) return;
  session->m_testData.behaviourGraphEntityDepths = depths;
}

void Interaction::AddFaceChangeParameters(Interaction* session, const std::vector<int32_t>& first,
                                          const std::vector<int32_t>& second,
                                          const std::vector<int32_t>& third) {
  if (session == nullptr) return;
  const std::vector<int32_t>* given[3] = {&first, &second, &third};
  for (int i = 0; i < 3; ++i) {
    // Copied first: a caller may pass one of the lists themselves.
    const std::vector<int32_t> values = *given[i];
    auto& list = session->m_testData.faceChangeParameters[i];
    list.insert(list.end(), values.begin(), values.end());
  }
}

bool Interaction::ClearFaceChangeParameters(Interaction* session) {
  if (session == nullptr) return false;
  bool held = false;
  for (auto& list : session->m_testData.faceChangeParameters) held = Empty(list) || held;
  return held;
}

void Interaction::AddFaceChangeOptionEntity(Interaction* session, int32_t entity) {
  if (session != nullptr) session->m_testData.faceChangeOptionEntities.insert(entity);
}

bool Interaction::ClearFaceChangeOptionEntities(Interaction* session) {
  return session != nullptr && Empty(session->m_testData.faceChangeOptionEntities);
}

void Interaction::AddEdgesWithEdgeGeomData(const std::vector<int32_t>& edges) {
  m_testData.edgesWithEdgeGeomData.insert(edges.begin(), edges.end());
}

bool Interaction::ClearEdgesWithEdgeGeomData() { return Empty(m_testData.edgesWithEdgeGeomData); }

}  // namespace ZEMUNIT015
