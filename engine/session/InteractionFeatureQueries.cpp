// Which toolkit features an entity belongs to, asked of the installed model data cache (as it
// stands, not refreshed) or else of the toolkit with the feature parameters of the entity's
// parent body; plate-rigid faces; the body and plate invalidity checks.
#include <kwm/kwm.h>

#include <algorithm>

#include "finders/identify/ModelDataCache.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/apply/SolutionChangeDataRollable.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Tag 0 stands for no feature in the getters below, which lets callers test the result directly.
int32_t FirstOrZero(const std::vector<int32_t>& list) { return list.empty() ? 0 : list.front(); }

}  // namespace

// A topol can have several complex features; without a cache the first one listed by the toolkit
// is returned.
int32_t Interaction::TopolGetComplexFeature(int32_t topol) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->TopolGetComplexFeature(topol);
  std::vector<int32_t> features;
  KWMUtils::TopolAskFeatsOfType(m_interfaceVersion, topol, KWM_feat_complex_c,
                                *GetFeatureMultipleBodyParameters(topol), features);
  return FirstOrZero(features);
}

// Same scheme as for complex features, but without a type filter, so the result can be a feature
// of any type.
int32_t Interaction::TopolGetFeature(int32_t topol) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->TopolGetFeature(topol);
  std::vector<int32_t> features;
  KWMUtils::TopolAskFeats(m_interfaceVersion, topol, *GetFeatureMultipleBodyParameters(topol),
                          features);
  return FirstOrZero(features);
}

// Restricted to rigid features. Like the other getters, it lets an installed cache answer alone: a
// 0 from the cache is not checked again with the toolkit.
int32_t Interaction::TopolGetRigidFeature(int32_t topol) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->TopolGetRigidFeature(topol);
  std::vector<int32_t> features;
  KWMUtils::TopolAskFeatsOfType(m_interfaceVersion, topol, KWM_feat_rigid_c,
                                *GetFeatureMultipleBodyParameters(topol), features);
  return FirstOrZero(features);
}

// Asks the toolkit a yes or no question, so no feature list is built as in TopolGetComplexFeature.
bool Interaction::TopolHasComplexFeature(int32_t topol) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->TopolHasComplexFeature(topol);
  return KWMUtils::TopolHasFeatOfType(m_interfaceVersion, topol, KWM_feat_complex_c,
                                      *GetFeatureMultipleBodyParameters(topol));
}

bool Interaction::TopolHasRigidFeature(int32_t topol) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->TopolHasRigidFeature(topol);
  return KWMUtils::TopolHasFeatOfType(m_interfaceVersion, topol, KWM_feat_rigid_c,
                                      *GetFeatureMultipleBodyParameters(topol));
}

bool Interaction::TopolHasFeature(int32_t topol) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->TopolHasFeature(topol);
  return KWMUtils::TopolHasFeature(topol, *GetFeatureMultipleBodyParameters(topol));
}

// This query depends on the feature parameters of the topol, while the two non-variational queries
// below need only the interface version.
bool Interaction::TopolIsRemainVariational(int32_t topol) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->TopolIsRemainVariational(topol);
  return KWMUtils::TopolIsRemainVariational(m_interfaceVersion, topol,
                                            *GetFeatureMultipleBodyParameters(topol));
}

bool Interaction::TopolHasAssociatedNonVariationalComplexFeature(int32_t topol) {
  if (m_modelDataCache != nullptr)
    return m_modelDataCache->TopolHasAssociatedNonVariationalComplexFeature(topol);
  return KWMUtils::TopolHasAssociatedNonVariationalComplexFeature(m_interfaceVersion, topol);
}

bool Interaction::TopolHasNonVariationalComplexFeature(int32_t topol) {
  if (m_modelDataCache != nullptr)
    return m_modelDataCache->TopolHasNonVariationalComplexFeature(topol);
  return KWMUtils::TopolHasNonVariationalComplexFeature(m_interfaceVersion, topol);
}

// Drops from the list the faces that lie on the same plate as the given face. Entities that are
// not faces, faces of other plates and border faces of the plate are kept. During an operation of
// type 11 its operation faces are kept too, and if the given face is itself one of them the list
// is left as it is.
void Interaction::RemoveFacesRigidWithPlate(int32_t face, std::vector<int32_t>& faces) {
  const int32_t plate = FaceGetPlate(face);
  if (plate == 0) return;
  std::vector<int32_t> operationFaces;
  // The count is checked before the type, so GetOperationType is asked only when there is an
  // operation.
  const bool offsetOperation = m_operationsManager != nullptr && m_operationsManager->Count() > 0 &&
                               GetOperationType() == static_cast<ZEM::OperationType>(11);
  if (offsetOperation) OperationGetOperationFaces(operationFaces);
  // operationFaces stays empty outside an operation of type 11, so this is then false for every
  // tag and the early return below does not trigger.
  auto isOperationFace = [&](int32_t tag) {
    return std::find(operationFaces.begin(), operationFaces.end(), tag) != operationFaces.end();
  };
  if (isOperationFace(face)) return;
  bool overwritten = false;
  for (int32_t& element : faces) {
    if (!m_lxUtils.EntityIsFace(element) || FaceGetPlate(element) != plate) continue;
    std::vector<int32_t> borders;
    KWMUtils::PlateAskBorderFaces(m_interfaceVersion, plate, &borders, nullptr);
    if (std::find(borders.begin(), borders.end(), element) != borders.end()) continue;
    if (offsetOperation && isOperationFace(element)) continue;
    // Removal is by marking, because erasing inside the loop would invalidate its iterators. For
    // {5, 6, 7} with 6 to be dropped, the list becomes {5, 0, 7} and then {5, 7}.
    element = 0;
    overwritten = true;
  }
  if (overwritten) std::erase(faces, 0);
}

// Null references in the map are skipped, and an empty map gives false. The search stops at the
// first positioning reference.
bool Interaction::PositioningReferencesExist() const {
  return std::any_of(m_referenceMap.begin(), m_referenceMap.end(), [](const auto& entry) {
    return entry.second != nullptr &&
           entry.second->GetBehaviour() == ZEM::ReferenceBehaviourPositioning;
  });
}

void Interaction::PrePopulateModelDataCacheWithFalse(const std::vector<RefDefPair>& pairs) {
  if (pairs.empty()) return;
  // Only the entity of each pair is used; the instance plays no part in what is filled.
  std::vector<int32_t> entities;
  entities.reserve(pairs.size());
  for (const RefDefPair& pair : pairs) entities.push_back(pair.first);
  // Its callers run inside a configure, which installs a cache; without one there is nothing
  // to fill.
  if (m_modelDataCache == nullptr) return;
  // Refreshing has to come before filling, so that the false entries go into a cache that matches
  // the current model.
  if (ModelDataCacheIsStale(m_modelDataCache)) BringModelDataCacheUpToDate(m_modelDataCache);
  m_modelDataCache->PrePopulateCacheWithFalse(entities, true, true);
}

void Interaction::SetChangeData(const SolutionChangeData& data) {
  // Without change data to write to, the new values are dropped silently.
  if (m_solutionChangeData == nullptr) return;
  // Announced before the assignment, while the object still holds its old values, so that a
  // rollable object can have its earlier state recorded.
  ObjectModified(m_solutionChangeData);
  *m_solutionChangeData = data;
}

// ---- Body and plate invalidities ----

int Interaction::CheckBodyPlateInvalidities(const ZEMBody& body, std::vector<int32_t>* tags,
                                            std::vector<ZEM::InvalidityType>* codes) {
  // An id of 0 is passed and all the plates returned are checked. The findings of each go into the
  // caller's shared tags and codes lists, and the return value is the sum over the plates.
  std::vector<int32_t> plates;
  body.FindPlatesById(m_interfaceVersion, 0, &plates, nullptr);
  int total = 0;
  for (int32_t plate : plates) {
    // Starts from 0 for each plate, so the total is right whether the check sets the count or adds
    // to it.
    int count = 0;
    PlateConstruction::CheckPlateConstructionInvalidities(this, plate, &count, tags, codes);
    total += count;
  }
  return total;
}

int Interaction::CheckForBodyInvalidities(const ZEMBody& body, std::vector<int32_t>* tags,
                                          std::vector<ZEM::InvalidityType>* codes) {
  // Sums three sources: the body itself, its plates, and the bends of its complex features. An
  // invalid body with two plate findings and three bend findings gives 1 + 2 + 3 = 6. A failed
  // body check does not stop the others.
  int total = 0;
  if (!body.CheckValidity())
    CountAndAppendPair(&total, tags, codes, body.GetTag(), static_cast<ZEM::InvalidityType>(7));
  total += CheckBodyPlateInvalidities(body, tags, codes);
  std::vector<int32_t> features;
  KWMUtils::PartAskFeatsOfType(m_interfaceVersion, body.GetTag(), 0, KWM_feat_complex_c, features);
  // The parameters are only needed, and made, when the body carries complex features.
  if (features.empty()) return total;
  FeatureMultipleBodyParameters& params = *GetFeatureMultipleBodyParameters(body);
  // Done before the loop, and with the same parameters the bend checks receive, so that both steps
  // see the features in the same terms.
  KWMUtils::CanonicaliseFeatures(params, features);
  for (int32_t feature : features) {
    int count = 0;
    CheckBendConstructionInvalidities(this, feature, &params, &count, tags, codes, nullptr);
    total += count;
  }
  return total;
}

}  // namespace ZEMUNIT015
