// One editing session: the front's session tag names it, and it owns everything the engine
// keeps for the session: the model objects by kind, the managers (tags, journal, tracking,
// operations, selection), the finders and option blocks, the caches and the settings.
//
// The session is itself a rollable object: the journal keeps copies of it made with
// CreateType 1, which own nothing (no tag, no partition, no managers).
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "finders/relations/RelationFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/SelectionManager.h"
#include "model/base/TaggedEntity.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/IdenticalEntityCache.h"
#include "session/InteractionTestData.h"
#include "xml/InfoCollector.h"

// The toolkit layer's per-body feature records live outside the engine's namespace.
class FeatureMultipleBodyParameters;

namespace ZEMUNIT015 {

class BendConstruction;
class ConfigureOptions;
class ContourFlange;
class CoordinateSystem;
class CoplaxisPlane;
class Corner;
class EquivalenceClass;
class EquivalenceClassReference;
class FoundData;
class FoundDataMember;
class FoundRelationshipInformation;
class GeometricFindOptions;
class Instance;
class Mirror;
class ModelDataCache;
class Object;
class OperationsManager;
class Part;
class Pattern;
class PlateConstruction;
class Profile;
class Reference;
class Relation;
class RollbackAction;
class RollbackManager;
class RollbackState;
class Rule;
class Section;
class SolutionChangeDataRollable;
class StructureObject;
class TagManager;
class ThreeDSketch;
class TrackingManager;
class UpdateManager;
class VirtualVertex;
class WrapCut;
class ChamferDataUnit;
class GeometricRelationshipDataUnit;
class CircularPattern;
class CreateOffsetOptions;
class OffsetFacesOptions;
class RectangularPattern;
class ReplaceOptions;
class TaperOptions;

// 0 a new session, 1 a copy made by the rollback journal.
enum CreateType : int32_t { CreateTypeNew = 0, CreateTypeRollbackCopy = 1 };

class Interaction : public TaggedEntity {
 public:
  Interaction(ZEM::Version version, CreateType type);
  ~Interaction() override;

  // ---- Slots of the persistent-object base ----
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  Interaction* GetInteraction() const override { return const_cast<Interaction*>(this); }

  // ---- Lifecycle ----
  static Interaction* CreateFromFile(ZEM::Version version, const char* fileName,
                                     ZEM::ResultType& result);
  static void CreateMultipleFromFile(ZEM::Version version, const char* fileName,
                                     std::vector<Interaction*>& sessions,
                                     ZEM::ResultType& result);
  bool SaveToFile(const char* path);
  bool CreateUpdateManager();
  void EnsureClearedUpdateManager();
  UpdateManager* GetUpdateManager() const { return m_updateManager; }
  OperationsManager* GetOperationsManager() const { return m_operationsManager; }
  void DeleteModelDataCache(ModelDataCache* cache);
  void DeleteModelDataCache();
  FoundRelationshipInformation* CreateFoundRelationshipInformation();
  void DestroyFoundRelationshipInformation();
  void DeleteGeometryHolderBody();

  // ---- Tags and entity ids ----
  // A new application item in the session's own partition holding the address; the kernel's
  // current partition is left as it was.
  int32_t DefineObjectTag(void* object);
  void ReleaseTag(int32_t tag);
  int32_t GetNextEntityId();
  int32_t GetEntityIdCounter() const { return m_entityIdCounter; }
  int32_t GetSessionPartition() const { return m_sessionPartition; }
  TagManager* GetTagManager() const { return m_tagManager; }
  ZEM::Version GetVersion() const { return m_version; }
  ZEM::Version GetInterfaceVersion() const { return m_interfaceVersion; }
  LXUtils& GetLXUtils() { return m_lxUtils; }
  bool IsBeingDestroyed() const { return m_beingDestroyed; }

  // ---- Journal ----
  void EnableRollback();
  void DisableRollback();
  bool IsRollbackEnabled() const { return m_rollbackOn; }
  RollbackManager* GetRollbackManager() const { return m_rollbackManager; }
  TrackingManager* GetTrackingManager() const { return m_trackingManager; }
  int32_t CreateMark();
  void RollToMark(int32_t markTag);
  void DeleteMark(int32_t markTag);
  int32_t GetCurrentMark(bool& upToDate);
  RollbackState* GetMark(int index) const;
  RollbackState* GetMarkByTag(int32_t markTag) const;
  int GetMarkCount() const;
  void GetChangesAfterMark(int32_t markTag, std::map<RollableEntity*, RollbackAction*>& changes);
  bool IsRollingPartition(int32_t partition) const;
  void RegisterRollingPartition(int32_t partition);
  void ObjectCreated(RollableEntity* object);
  void ObjectModified(RollableEntity* object);
  void ObjectDeleted(RollableEntity* object);
  bool GetObjectActionReceived() const { return m_objectActionReceived; }
  void UpdateBodyToParentBodyCache();

  // ---- Seen bodies ----
  // Registers the entity's kernel partition to roll with the marks, then records its body.
  void EntitySeen(int32_t entity);
  void EntitySeen(const std::vector<int32_t>& entities);
  void BodySeen(const ZEMBody& body);
  // A live body only; a toolkit construction body is recorded as the body it belongs to.
  void AddSeenBody(const ZEMBody& body);
  const std::set<ZEMBody>& TestGetSeenBodies() const { return m_seenBodies; }

  // ---- Per-call tracking ----
  // The tags of each list of tracking records, in list order; the count.
  int TrackingGetLithocoreLabelData(std::vector<int32_t>& tags) const;
  int TrackingGetLithocoreMapData(std::vector<int32_t>& tags) const;
  int TrackingGetZEMData(std::vector<int32_t>& tags) const;
  int TrackingGetZEMUpdateData(std::vector<int32_t>& tags) const;
  // A destruction asked for from inside a running call of this session waits for the
  // outermost call to end.
  void SetDestroyWhenCallsEnd() { m_destroyWhenCallsEnd = true; }
  bool GetDestroyWhenCallsEnd() const { return m_destroyWhenCallsEnd; }

  // ---- Operation state machine ----
  bool IsOperationSet() const;
  ZEM::ResultType OperationSetChangeConnectorNeutralFactor(const std::vector<int32_t>& entities,
                                                           const std::vector<double>& values);
  ZEM::ResultType OperationSetChangeSheetMetalThicknessValues(const std::vector<int32_t>& faces,
                                                              const std::vector<double>& values);
  ZEM::ResultType OperationSetCreateOffset(const std::vector<std::vector<int32_t>>& faceGroups,
                                           const std::vector<std::vector<int32_t>>& secondGroups,
                                           const std::vector<double>& values,
                                           CreateOffsetOptions* options);
  ZEM::ResultType OperationSetDragBlendRadius(const std::vector<int32_t>& blends);
  ZEM::ResultType OperationSetDragByTransform();
  ZEM::ResultType OperationSetDragCircularFacePatternSpacing(CircularPattern* pattern);
  ZEM::ResultType OperationSetDragEqualRelationsValue(const std::vector<Relation*>& relations);
  ZEM::ResultType OperationSetDragLinear(double* const point, double* const direction,
                                         double* const dragPoint);
  ZEM::ResultType OperationSetDragOffsetValues(const std::vector<int32_t>& faces,
                                               OffsetFacesOptions* options);
  ZEM::ResultType OperationSetDragPlanar(double* const point, double* const normal,
                                         double* const dragPoint);
  ZEM::ResultType OperationSetDragRectangularFacePatternXSpacing(RectangularPattern* pattern);
  ZEM::ResultType OperationSetDragRectangularFacePatternYSpacing(RectangularPattern* pattern);
  ZEM::ResultType OperationSetDragRelationValue(Relation* relation);
  ZEM::ResultType OperationSetDragRotate(double* const axisPoint, double* const axisDirection);
  ZEM::ResultType OperationSetDragScaleValue(const std::vector<int32_t>& entities,
                                             const Vec& centre);
  ZEM::ResultType OperationSetDragShellThickness(const std::vector<int32_t>& faces,
                                                 bool bothSides);
  ZEM::ResultType OperationSetEditChamfers(
      const std::vector<std::vector<ChamferDataUnit>>& chamfers);
  ZEM::ResultType OperationSetEditCircularFacePattern(
      CircularPattern* pattern, const std::vector<ZEM::EditFacePatternActionType>& actions,
      const double* value);
  ZEM::ResultType OperationSetEditCorners(const std::vector<int32_t>& corners);
  ZEM::ResultType OperationSetEditFeatures(const std::vector<int32_t>& features);
  ZEM::ResultType OperationSetEditRectangularFacePattern(
      RectangularPattern& pattern, const std::vector<ZEM::EditFacePatternActionType>& xActions,
      const std::vector<ZEM::EditFacePatternActionType>& yActions, const double* xValue,
      const double* yValue);
  ZEM::ResultType OperationSetNewEquivalenceClass(EquivalenceClass* equivalenceClass);
  ZEM::ResultType OperationSetNewRelation(Relation* relation);
  ZEM::ResultType OperationSetReplace(const std::vector<int32_t>& faces,
                                      const std::vector<int32_t>& replacements,
                                      const std::vector<int32_t>& furtherFaces,
                                      ReplaceOptions* options);
  ZEM::ResultType OperationSetTaper(const std::vector<int32_t>& faces,
                                    const std::vector<std::vector<int32_t>>& faceGroups,
                                    const std::vector<double>& angles, const double* direction,
                                    TaperOptions* options);

  bool OperationConfigure(ZEM::ResultType& result);
  bool OperationConfigured() const;
  bool OperationPreviewConfigure(const std::vector<int32_t>& seeds, ZEM::ResultType& result);
  ZEM::ResultType OperationResetConfigure();
  ZEM::ResultType OperationStart();
  bool OperationStarted() const;
  ZEM::ResultType OperationStepDragBlendRadius(double radius);
  ZEM::ResultType OperationStepDragByTransform(double (*matrix)[4]);
  ZEM::ResultType OperationStepDragCircularFacePatternSpacing(CircularPattern& pattern,
                                                              double value);
  ZEM::ResultType OperationStepDragLinear(double* const point);
  ZEM::ResultType OperationStepDragOffsetValues(const std::vector<double>& values);
  ZEM::ResultType OperationStepDragPlanar(double* const point);
  ZEM::ResultType OperationStepDragRectangularFacePatternXSpacing(RectangularPattern& pattern,
                                                                  double value);
  ZEM::ResultType OperationStepDragRectangularFacePatternYSpacing(RectangularPattern& pattern,
                                                                  double value);
  ZEM::ResultType OperationStepDragRelationValue(Relation* relation, double value);
  ZEM::ResultType OperationStepDragRotate(double angle);
  ZEM::ResultType OperationStepDragScaleValue(double value);
  ZEM::ResultType OperationStepDragShellThickness(double thickness);
  ZEM::UpdateStatus OperationUpdate(ZEM::ResultType& result);
  ZEM::UpdateStatus OperationSnapUpdate(const std::vector<Object*>& objects,
                                        std::vector<ZEM::SnappingConditionStatus>& statuses,
                                        ZEM::ResultType& result);
  void OperationPropagate(const std::vector<Reference*>& references, ZEM::ResultType& result);
  bool OperationProcessLateRules(ZEM::ResultType* result);
  ZEM::ResultType OperationEnd();
  ZEM::ResultType OperationAbort();
  ZEM::ResultType OperationClear();
  // The session's setters change nothing while this answers true; the refusing code is stored.
  bool PreventSettingChange(ZEM::ResultType* result) const;
  ZEM::ResultType OperationGetDirection(double* direction) const;
  ZEM::ResultType OperationGetPosition(double* point) const;
  ZEM::ResultType OperationGetStartPosition(double* point) const;
  ZEM::ResultType OperationGetDragPosition(double* point) const;
  ZEM::ResultType OperationGetDragShellThicknessBothSides(bool& bothSides) const;
  ZEM::ResultType OperationGetDragPlanarPositions(double* first, double* second) const;
  ZEM::ResultType OperationGetDragBlendRadius(double& radius) const;
  ZEM::ResultType OperationGetDragScaleValue(double& value) const;
  ZEM::ResultType OperationGetDragTransform(double (*matrix)[4]) const;
  double OperationGetDragValue(Object* object, ZEM::ResultType& result) const;
  ZEM::ResultType OperationGetSeedData(ZEM::Array<int>& seeds) const;
  ZEM::ResultType OperationGetOperationFaces(std::vector<int32_t>& faces) const;
  ZEM::ResultType OperationGetOperationObjects(std::vector<Object*>& objects) const;
  double OperationGetFaceDragValue(int32_t face, ZEM::ResultType& result) const;
  int32_t OperationGetOptionsTag(int index, ZEM::ResultType* result) const;
  ZEM::ResultType OperationGetOriginalFoundRelationships(
      std::vector<GeometricRelationshipDataUnit>& relationships) const;
  void OperationGetSelectionSolveEntities(std::vector<int32_t>& notSolved,
                                          std::vector<int32_t>& solved,
                                          ZEM::ResultType& result) const;
  ZEM::ResultType OperationGetSolveInformation(int32_t tag, ZEM::SolveStatus& status) const;
  bool OperationSolveInformationAvailable() const;

  // ---- Clean-up ----
  void DestroyObjects(std::set<TaggedEntity*>& objects);
  void DestroyObjects(std::vector<TaggedEntity*>& objects);
  void DestroyCallbackCreatedObjects();
  void AddCallbackCreatedObject(Object* object);
  void ClearAndDestroyFoundRelationships(bool destroy);
  void ClearSelections(ZEM::ResultType* result);
  void ClearUpdateMethodFaces();
  // The toolkit features carrying this session's corner attributes, and the kernel groups of
  // its references, on the seen bodies.
  void DeleteSessionCornerFeatures();
  void DeleteReferenceGroups();
  int32_t GetUpdateMethod() const { return m_updateMethod; }
  void SetUpdateMethod(int32_t method);
  InfoCollector& GetInfoCollector() { return m_infoCollector; }
  SelectionManager& GetSelectionManager() { return m_selectionManager; }

  // ---- Object registry ----
  void AddObject(TaggedEntity* object);
  void RemoveObject(TaggedEntity* object);
  // The session itself, an object of its tag manager, a mark of its journal or a record of
  // its tracking; compares addresses only, so any pointer may be asked about.
  bool CheckIsKnownObject(const void* object) const;

  // ---- Attribute definitions ----
  // The corner attribute definition, made when the session has none yet.
  int32_t GetCornerAttDefTag();
  const std::vector<Corner*>& GetCorners() const { return m_corners; }

  // ---- Settings kept by the session ----
  double GetModellingTolerance() const { return m_modellingTolerance; }
  double GetBlendRadiusChangeAutomaticRadiusRatio() const { return m_radiusRatio; }
  int32_t GetProfileSolverType() const { return m_profileSolverType; }
  uint64_t GetApplicationValue() const { return m_applicationValue; }
  const std::string& GetText() const { return m_text; }
  int32_t IncrementTestAttribute(const char* name);

  // ---- Test hooks ----
  const std::map<int32_t, int32_t>& TestGetBodyToParentBodyCache() const {
    return m_bodyToParentBodyCache;
  }
  const std::vector<Instance*>& TestGetInstances() const { return m_instances; }
  int GetLiveModelDataCacheCount() const { return m_liveCacheCount; }
  GeometricFindOptions* GetGeometricFindOptions() const { return m_geometricFindOptions; }
  ConfigureOptions* GetConfigureOptions() const { return m_configureOptions; }
  SolutionChangeDataRollable* GetSolutionChangeData() const { return m_solutionChangeData; }

 private:
  friend void DestroyObjectsAndReleaseTags(Interaction* session,
                                           std::vector<TaggedEntity*>& objects);
  void CopySessionStateFrom(const Interaction& state);
  bool IsEditActive() const;
  ZEM::ResultType CheckOperationSettable() const;
  ZEM::ResultType CheckRelationDrivenSettable() const;
  void AfterRelationDrivenSet();
  ZEM::ResultType CheckStarted(bool classMatches) const;
  ZEM::ResultType AfterStep(ZEM::ResultType code);
  void SetSiblingSearchTimer();
  void DestroyRulesAndFoundData();
  template <class T>
  bool RemoveFromList(std::vector<T*>& list, TaggedEntity* object);

  // Object lists by kind, in creation order.
  std::vector<Instance*> m_instances;
  std::vector<Relation*> m_relations;
  std::vector<Pattern*> m_patterns;
  std::multimap<RefDefPair, Reference*, RefDefPairLessThan> m_referenceMap;
  std::vector<Section*> m_sections;
  std::vector<VirtualVertex*> m_virtualVertices;
  std::vector<Rule*> m_rules;
  std::vector<Rule*> m_lateRules;
  std::vector<FoundData*> m_foundData;
  std::vector<FoundDataMember*> m_foundDataMembers;
  std::vector<CoordinateSystem*> m_coordinateSystems;
  std::vector<Object*> m_callbackCreatedObjects;
  std::vector<EquivalenceClass*> m_equivalenceClasses;
  std::vector<CoplaxisPlane*> m_coplaxisPlanes;
  std::vector<Part*> m_parts;
  std::vector<BendConstruction*> m_bendConstructions;
  std::vector<PlateConstruction*> m_plateConstructions;
  std::vector<Profile*> m_profiles;
  std::vector<ThreeDSketch*> m_sketches;
  std::vector<ContourFlange*> m_contourFlanges;
  std::vector<Corner*> m_corners;
  std::vector<WrapCut*> m_wrapCuts;
  std::vector<Mirror*> m_mirrors;
  std::vector<Object*> m_registeredOptions;
  std::multimap<RefDefPair, EquivalenceClassReference*, RefDefPairLessThan>
      m_equivalenceClassReferenceMap;
  std::string m_text;
  int32_t m_previewMode = 0;
  int32_t m_solutionDataMode = 0;
  int32_t m_repairDistantClashMode = 0;
  int32_t m_sessionPartition = 0;
  UpdateManager* m_updateManager = nullptr;
  OperationsManager* m_operationsManager = nullptr;
  RollbackManager* m_rollbackManager = nullptr;
  bool m_rollbackOn = false;
  bool m_beingDestroyed = false;
  TagManager* m_tagManager = nullptr;
  RelationFinder m_relationFinder;
  RelationshipFinder m_relationshipFinder;
  NonPersistentObjectManager m_nonPersistentObjectManager;
  GeometricFindOptions* m_geometricFindOptions = nullptr;
  ConfigureOptions* m_configureOptions = nullptr;
  // Keyed by entity id of the structure object, so that the order never follows addresses.
  std::map<int32_t, std::pair<StructureObject*, std::vector<std::vector<Object*>>>>
      m_rigidObjectGroups;
  std::set<ZEMBody> m_seenBodies;
  int32_t m_attributeDefinitions[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  LXUtils m_lxUtils;
  TrackingManager* m_trackingManager = nullptr;
  int32_t m_entityIdCounter = 0;
  double m_modellingTolerance = 1e-6;
  double m_radiusRatio = 8.0;
  SolutionChangeDataRollable* m_solutionChangeData = nullptr;
  std::map<Part*, FeatureMultipleBodyParameters*, TaggedEntityPtrLessThan> m_featureParameters;
  bool m_featureParametersBoundToCaches = false;
  uint64_t m_applicationValue = 0;
  InfoCollector m_infoCollector;
  bool m_objectActionReceived = false;
  int32_t m_updateMethod = 0;
  std::set<int32_t> m_faceChangedFaces;
  std::set<int32_t> m_cutAndPasteFaces;
  int32_t m_cutAndPasteCount = 0;
  std::set<int32_t> m_facesThatMoved;
  SelectionManager m_selectionManager;
  IdenticalEntityCache m_identicalEntityCache;
  std::set<int32_t> m_alternateBodyEntities;
  FoundRelationshipInformation* m_foundRelationshipInformation = nullptr;
  ZEM::Version m_version;
  ZEM::Version m_interfaceVersion;
  bool m_deferredRelease = false;
  std::vector<int32_t> m_deferredTags;
  std::map<int32_t, int32_t> m_bodyToParentBodyCache;
  ModelDataCache* m_modelDataCache = nullptr;
  int32_t m_liveCacheCount = 0;
  std::set<int32_t> m_unreferenceableEntities;
  InteractionTestData m_testData;
  int32_t m_profileSolverType = 1;
  int32_t m_updateSteppingMode = 0;
  bool m_tippingRulesOnDirectedDistanceEnds = false;
  std::set<int32_t> m_createdGeometries;
  ZEMBody m_geometryHolderBody;
  bool m_smallChangeReporting = false;
  bool m_destroyWhenCallsEnd = false;
};

// Destroys the objects (moved out of the caller's vector, which is left empty) with the kernel
// deletion of their tags deferred and done in one call at the end.
void DestroyObjectsAndReleaseTags(Interaction* session, std::vector<TaggedEntity*>& objects);

template <class T>
void DestroyObjectsAndReleaseTags(Interaction* session, std::vector<T*>& objects) {
  std::vector<TaggedEntity*> tagged(objects.begin(), objects.end());
  objects.clear();
  DestroyObjectsAndReleaseTags(session, tagged);
}

}  // namespace ZEMUNIT015
