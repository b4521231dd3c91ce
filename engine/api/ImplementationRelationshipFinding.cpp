// Entry points that find geometric relations on the host's request and report what the finders
// keep.
#include <chrono>

#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "configure/base/ConfigureManagerBase.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderInputData.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/RelationshipFinder.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kPurityQueryStage = 176;

}  // namespace

void ImplementationSession::FindGeometricRelations(ZEM::SessionHandle* handle,
                                                   const ZEM::Array<ZEM::Array<int>>& seeds,
                                                   const ZEM::Array<ZEM::Array<int>>& targets,
                                                   ZEM::ResultType* result) {
  Guarded("FindGeometricRelations", result, 0, [&]() -> int {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    if (session->GetProfileSolverType() == 0) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    GeometricFindOptions* options = session->GetGeometricFindOptions();
    if (options == nullptr) return 0;
    switch (options->GetGeometricFindAlgorithm()) {
      case ZEM::GeometricFindAlgorithmRelationBased: {
        RelationFinderInputData vary(session), environment(session);
        ConvertFinderScopes(session, seeds, vary);
        ConvertFinderScopes(session, targets, environment);
        frame.Result() = session->FindGeometricRelations(environment, vary);
        break;
      }
      case ZEM::GeometricFindAlgorithmEquivalenceClassBased: {
        const RelationshipFinder::InputFromFindGeometricRelations seedInput(session, seeds);
        const RelationshipFinder::InputFromFindGeometricRelations targetInput(session, targets);
        const bool createRelations = options->GetCreateRelations();
        RelationshipFinder& finder = session->GetRelationshipFinder();
        finder.Initialise(options);
        ZEM::ResultType code = ZEM::ResultTypeSuccess;
        finder.FindGeometricRelationships(seedInput, targetInput, createRelations, true, code);
        frame.Result() = code;
        break;
      }
      default:
        break;
    }
    return 0;
  });
}

bool ImplementationSession::FindGeometricRelationsFromEntity(ZEM::SessionHandle* handle, int entity,
                                                             int instanceTag, const void*,
                                                             ZEM::ResultType* result) {
  return Guarded("FindGeometricRelationsFromEntity", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    Interaction* session = frame.GetSession();
    frame.Inputs().ProcessInputLithocoreTags(entity);
    Instance* instance = nullptr;
    if (instanceTag != 0) {
      instance = frame.Lookup(&TagManager::FindInstanceFromTag, instanceTag,
                              ZEM::ResultTypeFailure);
      if (instance == nullptr) return false;
      if (!(ZEMPart(session, entity) == instance->GetZEMPart())) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return false;
      }
    }
    GeometricFindOptions* options = session->GetGeometricFindOptions();
    if (options == nullptr ||
        options->GetGeometricFindAlgorithm() != ZEM::GeometricFindAlgorithmEquivalenceClassBased) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return false;
    }
    if (session->GetUpdateManager() == nullptr) session->CreateUpdateManager();
    UpdateManager* update = session->GetUpdateManager();
    ConfigureManagerBase* configure = update != nullptr ? update->GetConfigureManager() : nullptr;
    if (configure == nullptr || !configure->IsCPFConstructionCallbackInProgress()) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return false;
    }
    if (FoundRelationshipInformation* information = session->GetFoundRelationshipInformation();
        information != nullptr && information->GetIsInCallback()) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return false;
    }
    const bool initialSeed = configure->IsInitialSeedEntity(entity);

    InfoCollector& info = session->GetInfoCollector();
    info.IncrementNestedCallCount(kPurityQueryStage);
    const auto start = std::chrono::steady_clock::now();
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    const bool pure = session->GetRelationshipFinder().CheckGeometricPurity(
        0, RefDefPair(entity, instance), initialSeed, code);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    info.AddOrUpdateGenericTimer(kPurityQueryStage, elapsed.count(), 1);
    info.IncrementC2GeometricFindTime(elapsed.count());
    info.IncrementFindGeometricRelationshipsFromEntityTime(elapsed.count());
    frame.Result() = code;
    return !pure;
  });
}

int ImplementationSession::GetFoundRelationLevel(ZEM::SessionHandle* handle, int relationTag,
                                                 ZEM::ResultType* result) {
  return Guarded("GetFoundRelationLevel", result, 0, [&]() -> int {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Relation* relation = frame.Lookup(&TagManager::FindRelationFromTag, relationTag,
                                      ZEM::ResultTypeNotApplicable);
    if (relation == nullptr) return 0;
    frame.Result() = ZEM::ResultTypeSuccess;
    return frame.GetSession()->GetRelationFinder().GetFoundRelationLevel(relation,
                                                                         &frame.Result());
  });
}

int ImplementationSession::GetFoundRelations(ZEM::SessionHandle* handle, ZEM::Array<int>* tags,
                                             ZEM::ResultType* result) {
  return Guarded("GetFoundRelations", result, 0, [&]() -> int {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    GeometricFindOptions* options = session->GetGeometricFindOptions();
    if (options == nullptr) return 0;
    switch (options->GetGeometricFindAlgorithm()) {
      case ZEM::GeometricFindAlgorithmRelationBased: {
        const auto& found = session->GetRelationFinder().GetFoundRelations();
        const int count = static_cast<int>(found.size());
        if (tags != nullptr) {
          tags->Reserve(tags->GetSize() + count);
          for (const auto& entry : found) tags->Add(entry.first->GetTag());
        }
        return count;
      }
      case ZEM::GeometricFindAlgorithmEquivalenceClassBased: {
        const auto& found = session->GetNonPersistentObjectManager().GetFoundObjects();
        if (tags != nullptr) tags->Reserve(tags->GetSize() + static_cast<int>(found.size()));
        int count = 0;
        for (const auto& entry : found) {
          if (entry.first == nullptr) {
            frame.Result() = ZEM::ResultTypeFailure;
            break;
          }
          const uint32_t type = entry.first->GetObjectType();
          if (type != ZEM::ObjectTypeRelation && type != ZEM::ObjectTypeEquivalenceClass) continue;
          if (tags != nullptr) tags->Add(entry.first->GetTag());
          ++count;
        }
        return count;
      }
      default:
        return 0;
    }
  });
}

}  // namespace ZEMUNIT015
