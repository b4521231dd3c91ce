// One editing session: the front's session tag names it, and it owns everything the engine
// keeps for the session: the model objects by kind, the managers (tags, journal, tracking,
// operations, selection), the finders and option blocks, the caches and the settings.
//
// The session is itself a rollable object: the journal keeps copies of it made with
// CreateType 1, which own nothing (no tag, no partition, no managers).
#pragma once

#include <zem/Array.h>
#include <zem/Callbacks.h>
#include <zem/Enums.h>
#include <zem/GeometricFindData.h>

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
#include "model/base/JournalledStore.h"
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
class TrackingData;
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
class FaceChanger;
class MappingData;
class Xform;
struct RPFReintegrateData;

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
  void RemoveReferenceObject(Reference* reference);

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
  // Entity of a feature's body to its counterpart on the alternate body, while a feature
  // mapping onto the alternate is generated.
  std::map<int32_t, int32_t> m_alternateBodyEntities;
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

  // ==== Registry, bookkeeping, validity checks, settings and callbacks, older drags ====
 public:
  // ---- Filing and upkeep of the session's collections ----
  using ReferenceMap = std::multimap<RefDefPair, Reference*, RefDefPairLessThan>;
  // The entry holding the reference, filed now unless it already was.
  ReferenceMap::iterator AddToReferenceMap(int32_t entity, Instance* instance,
                                           Reference* reference);
  void RemoveFromReferenceMap(int32_t entity, Instance* instance, Reference* reference);
  void AddToUnreferenceableEntityList(int32_t entity);
  void RemoveFromUnreferenceableEntityList(int32_t entity);
  bool FindInUnreferenceableEntityList(int32_t entity) const;
  const std::set<int32_t>& TestGetUnreferenceableEntityList() const {
    return m_unreferenceableEntities;
  }
  // Direct: the tags are stored as given, else each is resolved to its main body.
  void AddSeenBodies(const std::vector<int32_t>& bodies, bool direct);
  void RemoveSeenBody(const ZEMBody& body);
  void AddCreatedGeometry(int32_t tag);
  void ReplaceCreatedGeometry(int32_t oldTag, int32_t newTag);
  const std::set<int32_t>& TestGetCreatedGeometries() const { return m_createdGeometries; }
  ZEMBody TestGetOwningBodyForCreateGeometries() const { return m_geometryHolderBody; }
  void RegisterEntityHoldingOptions(Object* options);
  void RemoveInvalidOptionEntities();
  void SetRigidObjectGroups(StructureObject& structure,
                            std::vector<std::vector<Object*>>& groups);
  void RemoveRigidObjectGroupsOfObject(Object* object);
  void UpdateNextEntityId(int32_t id, bool recompute);
  void RecordDeletedEntityForUpdate(int32_t entity);
  int CountCircularPatterns() const;
  int CountRectangularPatterns() const;
  int CountUserDefinedPatterns() const;
  bool AreRelationsSatisfied() const;
  bool ContainsKWMFeatures();
  bool ConfigureHasBeenAttempted() const;
  bool BodyHasTemporaryNotchBlendLabels(int32_t body) const;
  std::set<Reference*> GetAllReferences() const;
  // True without a front interface for the session, else the interface's argument-check flag.
  bool CheckArgumentsEnabled() const;
  // Lists by kind, for checks and tests.
  const std::vector<Relation*>& GetRelations() const { return m_relations; }
  const std::vector<Pattern*>& GetPatterns() const { return m_patterns; }
  const std::vector<Rule*>& GetRules() const { return m_rules; }
  const std::vector<Rule*>& GetLateRules() const { return m_lateRules; }
  const std::vector<Part*>& GetParts() const { return m_parts; }
  const std::vector<Object*>& GetCallbackCreatedObjects() const {
    return m_callbackCreatedObjects;
  }
  const std::vector<Object*>& GetRegisteredOptions() const { return m_registeredOptions; }
  size_t TestGetRigidObjectGroupCount() const { return m_rigidObjectGroups.size(); }
  // Stores without the setter's refusal, as a restored snapshot can.
  void TestSetConnectorAxisType(ZEM::ConnectorAxisType type) { m_settings.connectorAxisType = type; }
  const std::vector<Mirror*>& GetMirrors() const { return m_mirrors; }

  // ---- Validity ----
  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& codes) override;
  int CheckForBodyInvalidities(const ZEMBody& body, std::vector<int32_t>* tags,
                               std::vector<ZEM::InvalidityType>* codes);
  int CheckBodyPlateInvalidities(const ZEMBody& body, std::vector<int32_t>* tags,
                                 std::vector<ZEM::InvalidityType>* codes);
  size_t CheckItems(const std::map<ZEM::CheckItemType, std::vector<int32_t>>& tagItems,
                    const std::map<ZEM::CheckItemType, std::vector<Object*>>& objectItems,
                    std::vector<int32_t>& tags, std::vector<ZEM::InvalidityType>& codes);
  // The reference attribute definition, found or made on first need.
  int32_t GetReferenceAttDefTag();

  // ---- Settings; "edit" marks 6 while an operation is set ----
  ZEM::ResultType SetExactDragging(bool on);                        // edit
  ZEM::ResultType SetModellingTolerance(double tolerance);          // edit
  ZEM::ResultType SetStepFaceTypeDragging(ZEM::StepFaceType type);  // edit
  ZEM::ResultType SetGrowFaceType(ZEM::GrowFaceType type);          // edit
  // 1 for ConnectorAxisTypeDefault unless it is already stored.
  ZEM::ResultType SetConnectorAxisType(ZEM::ConnectorAxisType type);
  ZEM::ResultType SetAdaptiveLiftMode(bool on);
  ZEM::ResultType SetIncludeMutuallyDependentBlends(bool on);
  // Journals even when unchanged.
  ZEM::ResultType SetStepFaceType(ZEM::StepFaceType type);
  void SetAllowCallbackBendConstructions(bool on);
  void SetAllowSelfIntersectingProfileBodies(bool on);
  void SetAutoRelaxOverdefined(bool on);
  void SetBetweenStatusChecking(bool on);
  void SetBlendRadiusChangeBehaviourAutomaticRadiusRatio(double ratio);
  void SetBlendRadiusChangeBehaviourAutomaticType(
      ZEM::BlendRadiusChangeBehaviourAutomaticType type);
  void SetConfigureSolveChecking(bool on);
  void SetCreateFoundDataOption(ZEM::CreateFoundDataType type);
  void SetDiscoveredCPFUpdateBehaviour(ZEM::DiscoveredCPFUpdateBehaviourType type);
  void SetMergeFaces(bool on);
  void SetPositionContourFlangeBends(bool on);
  void SetPreviewMode(ZEM::PreviewMode mode);
  void SetProfileSolverType(ZEM::ProfileSolverType type);
  void SetRPFFeaturesMultibodySupportFlag(bool on);
  void SetRepairDistantClashMode(ZEM::RepairDistantClashMode mode);
  void SetSmallChangeReportingFlag(bool on);
  void SetSolutionDataMode(ZEM::SolutionDataMode mode);
  void SetUpdateSteppingMode(ZEM::UpdateSteppingMode mode);
  void SetUseBlendRadiusChangeBehaviourControl(bool on);
  // Neither journalled nor restored by a roll.
  void SetSolverOverDefinedRegionsUsingAPI(bool on) { m_solverOverDefinedRegionsUsingAPI = on; }

  bool GetExactDragging() const { return m_settings.exactDragging; }
  ZEM::StepFaceType GetStepFaceTypeDragging() const { return m_settings.stepFaceTypeDragging; }
  ZEM::StepFaceType GetStepFaceType() const { return m_settings.stepFaceType; }
  ZEM::GrowFaceType GetGrowFaceType() const { return m_settings.growFaceType; }
  bool GetAdaptiveLiftMode() const { return m_settings.adaptiveLiftMode; }
  bool GetIncludeMutuallyDependentBlends() const {
    return m_settings.includeMutuallyDependentBlends;
  }
  ZEM::ConnectorAxisType GetConnectorAxisType() const { return m_settings.connectorAxisType; }
  bool GetAllowCallbackBendConstructions() const {
    return m_settings.allowCallbackBendConstructions;
  }
  bool GetAllowSelfIntersectingProfileBodies() const {
    return m_settings.allowSelfIntersectingProfileBodies;
  }
  bool GetAutoRelaxOverdefined() const { return m_settings.autoRelaxOverdefined; }
  bool GetBetweenStatusChecking() const { return m_settings.betweenStatusChecking; }
  ZEM::BlendRadiusChangeBehaviourAutomaticType GetBlendRadiusChangeBehaviourAutomaticType()
      const {
    return m_settings.blendRadiusChangeAutomaticType;
  }
  bool GetConfigureSolveChecking() const { return m_settings.configureSolveChecking; }
  ZEM::CreateFoundDataType GetCreateFoundDataOption() const {
    return m_settings.createFoundDataOption;
  }
  ZEM::DiscoveredCPFUpdateBehaviourType GetDiscoveredCPFUpdateBehaviour() const {
    return m_settings.discoveredCPFUpdateBehaviour;
  }
  bool GetMergeFaces() const { return m_settings.mergeFaces; }
  bool GetPositionContourFlangeBends() const { return m_settings.positionContourFlangeBends; }
  int32_t GetPreviewMode() const { return m_previewMode; }
  bool GetRPFFeaturesMultibodySupportFlag() const { return m_settings.rpfMultibodySupport; }
  int32_t GetRepairDistantClashMode() const { return m_repairDistantClashMode; }
  bool GetSmallChangeReportingFlag() const { return m_smallChangeReporting; }
  int32_t GetSolutionDataMode() const { return m_solutionDataMode; }
  int32_t GetUpdateSteppingMode() const { return m_updateSteppingMode; }
  bool GetUseBlendRadiusChangeBehaviourControl() const {
    return m_settings.useBlendRadiusChangeControl;
  }
  bool GetSolverOverDefinedRegionsUsingAPI() const { return m_solverOverDefinedRegionsUsingAPI; }

  // ---- Callbacks: each setter journals, then stores ----
  void SetClashCallback(ZEM::ClashCallback callback, void* userData, const char* name);
  ZEM::ClashCallback GetClashCallback(void** userData, const char** name) const;
  void SetComplexProceduralFeatureCallbacks(ZEM::ComplexFeatureProcedureRemoveCallback remove,
                                            ZEM::ComplexFeatureProcedureRecreateCallback recreate,
                                            ZEM::ComplexFeaturePriorityCallback priority,
                                            ZEM::ComplexFeatureConstructionCallback construction);
  ZEM::ComplexFeatureProcedureRemoveCallback GetComplexFeatureProcedureRemoveCallback() const {
    return m_settings.complexRemove;
  }
  ZEM::ComplexFeatureProcedureRecreateCallback GetComplexFeatureProcedureRecreateCallback()
      const {
    return m_settings.complexRecreate;
  }
  ZEM::ComplexFeaturePriorityCallback GetComplexFeaturePriorityCallback() const {
    return m_settings.complexPriority;
  }
  ZEM::ComplexFeatureConstructionCallback GetComplexFeatureConstructionCallback() const {
    return m_settings.complexConstruction;
  }
  void SetFeaturePostApplyCallback(ZEM::FeaturePostApplyCallback callback);
  ZEM::FeaturePostApplyCallback GetFeaturePostApplyCallback() const {
    return m_settings.featurePostApply;
  }
  void SetFeatureProcedureCallback(ZEM::FeatureProcedureCallback callback);
  ZEM::FeatureProcedureCallback GetFeatureProcedureCallback() const {
    return m_settings.featureProcedure;
  }
  void SetFeatureRemakeCallback(ZEM::FeatureRemakeCallback callback);
  ZEM::FeatureRemakeCallback GetFeatureRemakeCallback() const { return m_settings.featureRemake; }
  void SetFeatureTransformCallback(ZEM::FeatureTransformCallback callback);
  ZEM::FeatureTransformCallback GetFeatureTransformCallback() const {
    return m_settings.featureTransform;
  }
  void SetReplaceToolBodyCallback(ZEM::ReplaceToolBodyCallback callback);
  ZEM::ReplaceToolBodyCallback GetReplaceToolBodyCallback() const {
    return m_settings.replaceToolBody;
  }
  void SetRigidProceduralFeatureRemoveRecreateCallbacks(
      ZEM::RigidFeatureProcedureRemoveCallback remove,
      ZEM::RigidFeatureProcedureRecreateCallback recreate);
  ZEM::RigidFeatureProcedureRemoveCallback GetRigidFeatureProcedureRemoveCallback() const {
    return m_settings.rigidRemove;
  }
  ZEM::RigidFeatureProcedureRecreateCallback GetRigidFeatureProcedureRecreateCallback() const {
    return m_settings.rigidRecreate;
  }
  bool RPFRemoveRecreateCallbacksAreSet() const { return m_settings.rigidCallbacksSet; }
  // Journals and stores only a different pointer.
  void SetSurfaceExtensionCallback(ZEM::SurfaceExtensionCallback callback);
  ZEM::SurfaceExtensionCallback GetSurfaceExtensionCallback() const {
    return m_settings.surfaceExtension;
  }
  bool SurfaceExtensionCallbackIsSet() const { return m_settings.surfaceExtensionSet; }

  // ---- Face sets of the update method (never journalled) ----
  void SetCutAndPasteFaces(const std::set<int32_t>& faces) { m_cutAndPasteFaces = faces; }
  void SetFaceChangedFaces(const std::set<int32_t>& faces) { m_faceChangedFaces = faces; }
  void SetFacesThatMoved(const std::set<int32_t>& faces) {
    if (&faces != &m_facesThatMoved) m_facesThatMoved = faces;
  }
  void AddCutAndPasteLumpCount(int count) { m_cutAndPasteCount += count; }
  const std::set<int32_t>& GetCutAndPasteFaces(int* count) const {
    if (count != nullptr) *count = m_cutAndPasteCount;
    return m_cutAndPasteFaces;
  }
  const std::set<int32_t>& GetFaceChangedFaces() const { return m_faceChangedFaces; }
  const std::set<int32_t>& GetFacesThatMoved() const { return m_facesThatMoved; }

  // ---- Find levels, host value, tracking switches, flags ----
  void SetGeometricFindData(const ZEM::GeometricFindData& data, ZEM::ResultType& result);
  // Not journalled, not restored by a roll.
  void SetFoundRelationshipCallbackData(uint64_t value) { m_foundRelationshipCallbackData = value; }
  uint64_t GetFoundRelationshipCallbackData() const { return m_foundRelationshipCallbackData; }
  bool TrackingGetTrackChanges() const;
  void TrackingSetTrackChanges(bool on);
  bool TrackingGetMergeCallbackData() const;
  void TrackingSetMergeCallbackData(bool on);
  bool TrackingGetReportUpdateData() const;
  void TrackingSetReportUpdateData(bool on);
  void ResetObjectActionReceived() { m_objectActionReceived = false; }
  static bool s_getJournalLX_DEBUG_BODY_compare();
  static void s_setJournalLX_DEBUG_BODY_compare(bool on);

  // ---- Older drag calls: start, step with update, end ----
  ZEM::ResultType DragByTransformStart();
  ZEM::ResultType DragByTransformAboutReferenceStart(Reference* reference);
  ZEM::ResultType DragLinearStart(double* point, double* direction, double* dragPoint);
  ZEM::ResultType DragPlanarStart(double* point, double* normal, double* dragPoint);
  ZEM::ResultType DragRelationValueStart(Relation* relation);
  ZEM::UpdateStatus DragByTransform(double (*transform)[4], ZEM::ResultType& result);
  ZEM::UpdateStatus DragToPosition(double* position, ZEM::ResultType& result);
  ZEM::UpdateStatus DragRelationValue(double value, ZEM::ResultType& result);
  ZEM::ResultType DragByTransformEnd();
  ZEM::ResultType DragLinearEnd();
  ZEM::ResultType DragPlanarEnd();
  ZEM::ResultType DragRelationValueEnd();
  ZEM::ResultType EditCircularPatternSpacing(CircularPattern* pattern, double value);
  ZEM::ResultType EditRectangularPatternXSpacing(RectangularPattern* pattern, double value);
  ZEM::ResultType EditRectangularPatternYSpacing(RectangularPattern* pattern, double value);

  // ==== Profiles, sketches, alternate bodies and the one-shot update ====
  // The profile-entity marker definition, found by name or made on first need.
  int32_t GetProfileEntityAttDefTag();
  void RemoveCreatedGeometry(int32_t tag);
  // The holders of a body; unless isParent the body stands for its parent body.
  // ==== References, parts and their holders; the tracking lists by reference ====
  // The one reference filed under the pair; null when none or several are.
  Reference* FindInReferenceMap(int32_t entity, Instance* instance) const;
  void FindInReferenceMap(int32_t entity, Instance* instance,
                          std::vector<Reference*>& references) const;
  // Falls back to (entity, null) when nothing is filed under the pair and the flag is set.
  Reference* FindInReferenceMap(const RefDefPair& pair, bool alsoWithoutInstance) const;
  EquivalenceClassReference* FindInEquivalenceClassReferenceMap(EquivalenceClass* equivalenceClass,
                                                                Instance* instance) const;
  void FindInEquivalenceClassReferenceMap(
      EquivalenceClass* equivalenceClass, Instance* instance,
      std::vector<EquivalenceClassReference*>& references) const;
  void GetAllReferences(std::set<Reference*, TaggedEntityPtrLessThan>& references) const;
  void GetAllEquivalenceClassReferences(std::vector<EquivalenceClassReference*>& references) const;
  TaggedEntity* FindTaggedEntityById(int32_t id) const;
  static void GetTaggedEntities(TagManager* tags, std::vector<TaggedEntity*>* entities);
  bool IsEntityReferenceEquivalenceClassHead(int32_t entity, EquivalenceClass** equivalenceClass);
  // Rewrites every reference's attribute pointers with the front's interface of the session.
  void AttachInterfaceToReferences();
  // A relation with two references on the entity counts twice.
  uint64_t GetRelationsForEntity(int32_t entity, std::vector<Relation*>* relations) const;
  uint64_t GetRelationsOfTypeForEntity(int32_t entity, ZEM::RelationType type,
                                       std::vector<Relation*>* relations) const;
  bool HasRelations(int32_t entity, ZEM::RelationType type, ZEM::RelationSubtype* subtype);
  bool IsEntityUsedAsRelationshipReferenceGeometry(int32_t entity);
  bool IsReferenceACoplaxisPlane(Reference* reference) const;
  bool IsReferenceASymmetryPlane(Reference* reference) const;
  static bool IsRelationTypeSupportedForProfiles(ZEM::RelationType type);
  int GetGeometryReferenceEntities(std::vector<int32_t>& carried, std::vector<int32_t>& free);
  int GetGeometryReferences(std::vector<Reference*>& onBodies, std::vector<Reference*>& free);
  void GetGeometryReferencesOfBody(const ZEMBody* body, std::vector<Reference*>& references);
  void GetSectionEntities(int32_t entity, std::vector<int32_t>& out) const;
  void GetSectionEntitiesIncludingVertices(int32_t entity, std::vector<int32_t>& out) const;
  void GetSourceEntities(int32_t entity, std::vector<int32_t>& out) const;
  bool IsASectionEntity(int32_t entity) const;
  bool IsASourceEntityForSection(int32_t entity, std::vector<Section*>* sections) const;
  bool IsTheInstanceSectioned(Instance* instance) const;
  bool IsASectionReference(const RefDefPair& pair, std::vector<Section*>& sections) const;
  bool FindSectionReferringTo(const RefDefPair* pair, Section** section) const;
  const std::vector<Section*>& GetSections() const { return m_sections; }
  // Selection hooks for tests.
  bool TestAddSelectedReference(Reference* reference);
  Reference* TestGetSelectedReference(int index) const;
  int TestGetSelectedReferenceCount() const;
  // Holders: a toolkit construction body stands for the body it belongs to.
  ZEMBody GetParentBody(const ZEMBody& body, ZEM::ResultType* result);
  ZEMBody EntityGetParentBody(int32_t entity, ZEM::ResultType* result);
  Part* GetPart(const ZEMBody& body, bool isParent);
  Profile* GetProfile(const ZEMBody& body, bool isParent);
  ThreeDSketch* GetSketch(const ZEMBody& body, bool isParent);
  const std::vector<Profile*>& GetProfiles() const { return m_profiles; }
  const std::vector<ThreeDSketch*>& GetSketches() const { return m_sketches; }
  const std::vector<VirtualVertex*>& GetVirtualVertices() const { return m_virtualVertices; }
  // The first coordinate system standing on the entity or, for a toolkit feature, on one of
  // the given entities (its sibling features when none are given).
  CoordinateSystem* FindCoordinateSystem(int32_t entity, const std::vector<int32_t>* entities);
  // Moves every object from the host's source bodies onto their alternates; the superseded
  // bodies are deleted.
  void SwapToAlternate() override;
  // Configures and solves without an operation set (1 while one is set), then swaps.
  ZEM::UpdateStatus Update(OperationsManager* operations);
  // The selection's boundary-blend filter asks these of the model data cache.
  bool HasModelDataCache() const { return m_modelDataCache != nullptr; }
  ModelDataCache* MakeModelDataCache(bool refresh, bool install);
  void ModelDataCacheSetAllowAdditionalExpansion(bool allow);
  bool EntityIsBlend(int32_t entity);
  bool EntityIsBlendWithMutuallyDependent(int32_t entity);
  bool EntityGetBlendUnders(int32_t entity, std::vector<std::vector<int32_t>>& out);
  bool EntityGetBlendUndersWithMutuallyDependent(int32_t entity,
                                                 std::vector<std::vector<int32_t>>& out);
  bool EntityGetDependentBlendsWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetDependentBlendsWithMutuallyDependent(const std::vector<int32_t>& entities,
                                                     std::vector<int32_t>& out);
  bool EntityGetBlendIncChain(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendIncChainWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  bool TopolHasRigidFeature(int32_t topol);
  static void AddBoundaryBlendEntity(Interaction* session, int32_t entity,
                                     const TaggedEntity* object);
  static bool ClearBoundaryBlendEntities(Interaction* session);
  const std::vector<CoordinateSystem*>& GetCoordinateSystems() const {
    return m_coordinateSystems;
  }
  const std::vector<EquivalenceClass*>& GetEquivalenceClasses() const {
    return m_equivalenceClasses;
  }
  // Feature and laminar-edge questions the references ask of the model.
  bool TopolHasAssociatedNonVariationalComplexFeature(int32_t topology);
  bool EntityHasLaminarEdgeControl(int32_t entity);
  FeatureMultipleBodyParameters* GetFeatureMultipleBodyParameters(ZEMBody& body);
  FeatureMultipleBodyParameters* GetFeatureMultipleBodyParameters(int32_t entity);
  void ClearAllFeatureMultipleBodyParameters();
  // A local manager's operations through the session's update pipeline, then both cleared.
  ZEM::UpdateStatus RunOneShotOperations(OperationsManager& operations, ZEM::ResultType& result);
  // The tracking manager's record lists; empty without one.
  const std::vector<TrackingData*>& TrackingGetLithocoreLabelData() const;
  const std::vector<TrackingData*>& TrackingGetLithocoreMapData() const;
  const std::vector<TrackingData*>& TrackingGetZEMData() const;
  const std::vector<TrackingData*>& TrackingGetZEMUpdateData() const;


  // ---- Reintegration of rigid procedural features and the matching of their faces ----
  // Fills the face changer with the operations that put the feature back on the body; the
  // feature's faces before to their faces after are added to faceMap.
  ZEM::ResultType SetupReintegrateOperations(int32_t feature, ZEMBody& body, Xform& transform,
                                             const RPFReintegrateData& data,
                                             FaceChanger& changer, bool flag,
                                             std::map<int32_t, int32_t>& faceMap);
  // The same for the feature's counterpart on the host's alternate of the feature's body.
  ZEM::ResultType SetupReintegrateOperationsForPFOnAlternateBody(
      int32_t feature, ZEMBody& body, Xform& transform, const RPFReintegrateData& data,
      int32_t& featureOnAlternate, int32_t& mappingTag, FaceChanger& changer, bool flag,
      std::map<int32_t, int32_t>& faceMap);
  // Adds to group the faces of faceIdentifiers reached from the face over shared edges.
  void FindConnectedFaces(int32_t face, const std::map<int32_t, int32_t>& faceIdentifiers,
                          std::set<int32_t>& group);
  ZEM::ResultType FindFeatureTopolShells(const RPFReintegrateData& data,
                                         const std::vector<int32_t>& features,
                                         std::map<int32_t, int32_t>& identifierShells,
                                         std::set<int32_t>& shells);
  ZEM::ResultType MatchFaceGroupsToBodies(const std::vector<int32_t>& faces,
                                          const RPFReintegrateData& data,
                                          const std::map<int32_t, int32_t>& faceIdentifiers,
                                          const std::map<int32_t, int32_t>& identifierShells,
                                          std::set<int32_t>& shells,
                                          std::map<int32_t, std::vector<int32_t>>& shellFaces);
  void MapFacesThroughMappings(const std::vector<int32_t>& faces,
                               const std::map<int32_t, int32_t>& faceIdentifiers,
                               const std::map<int32_t, int32_t>& identifierFaces,
                               const RPFReintegrateData& data, std::map<int32_t, int32_t>& out,
                               bool mapWithoutTranslation);
  bool IsFeatureProcedureMappingOneToOne(int32_t mappingTag);
  ZEM::ResultType GenerateAlternateMappingData(MappingData* source, MappingData** out);
  const std::map<int32_t, int32_t>& GetAlternateBodyEntities() const {
    return m_alternateBodyEntities;
  }
  // The feature-properties attribute definition, found or made on first need.
  int32_t GetFeaturePropertiesAttDefTag();

 private:
  // Settings, callbacks and flags that roll with the session.
  struct Settings {
    bool exactDragging = true;
    ZEM::StepFaceType stepFaceTypeDragging = ZEM::StepFaceOff;
    ZEM::StepFaceType stepFaceType = ZEM::StepFaceOff;
    ZEM::GrowFaceType growFaceType = ZEM::GrowFaceTypeAuto;
    bool adaptiveLiftMode = false;
    bool includeMutuallyDependentBlends = false;
    ZEM::ConnectorAxisType connectorAxisType = ZEM::ConnectorAxisTypeInside;
    bool allowCallbackBendConstructions = false;
    bool allowSelfIntersectingProfileBodies = true;
    bool autoRelaxOverdefined = false;
    bool betweenStatusChecking = false;
    ZEM::BlendRadiusChangeBehaviourAutomaticType blendRadiusChangeAutomaticType =
        ZEM::BlendRadiusChangeBehaviourAutomaticTypeOff;
    bool configureSolveChecking = true;
    ZEM::CreateFoundDataType createFoundDataOption = ZEM::CreateFoundDataTypeRelaxable;
    ZEM::DiscoveredCPFUpdateBehaviourType discoveredCPFUpdateBehaviour =
        ZEM::DiscoveredCPFUpdateBehaviourTypeRemove;
    bool mergeFaces = true;
    bool positionContourFlangeBends = false;
    bool rpfMultibodySupport = true;
    bool useBlendRadiusChangeControl = false;
    ZEM::ClashCallback clash = nullptr;
    void* clashUserData = nullptr;
    const char* clashName = nullptr;
    ZEM::ComplexFeatureProcedureRemoveCallback complexRemove = nullptr;
    ZEM::ComplexFeatureProcedureRecreateCallback complexRecreate = nullptr;
    ZEM::ComplexFeaturePriorityCallback complexPriority = nullptr;
    ZEM::ComplexFeatureConstructionCallback complexConstruction = nullptr;
    ZEM::FeaturePostApplyCallback featurePostApply = nullptr;
    ZEM::FeatureProcedureCallback featureProcedure = nullptr;
    ZEM::FeatureRemakeCallback featureRemake = nullptr;
    ZEM::FeatureTransformCallback featureTransform = nullptr;
    ZEM::ReplaceToolBodyCallback replaceToolBody = nullptr;
    ZEM::RigidFeatureProcedureRemoveCallback rigidRemove = nullptr;
    ZEM::RigidFeatureProcedureRecreateCallback rigidRecreate = nullptr;
    bool rigidCallbacksSet = false;
    ZEM::SurfaceExtensionCallback surfaceExtension = nullptr;
    bool surfaceExtensionSet = false;
  };
  // Journals the session, then stores; nothing when unchanged.
  template <class T>
  void ChangeSetting(T& field, const T& value) {
    StoreIfChanged(field, value, [this] { ObjectModified(this); });
  }
  template <class T>
  ZEM::ResultType ChangeEditSetting(T& field, const T& value);
  ZEM::ResultType StartDrag(bool selectionRequired);
  ZEM::ResultType EndDrag(int32_t operationType);
  // Sets the result; false when the step has no operation or update pipeline to run on.
  bool BeginDragStep(ZEM::ResultType& result);
  ZEM::UpdateStatus UpdateAfterDragStep(ZEM::ResultType& result);
  void CheckReferenceAttributes(std::vector<TaggedEntity*>& objects,
                                std::vector<ZEM::InvalidityType>& codes);
  template <class Kind, class T>
  void CheckList(const std::vector<T*>& list, std::vector<TaggedEntity*>& objects,
                 std::vector<ZEM::InvalidityType>& codes);

  Settings m_settings;
  bool m_solverOverDefinedRegionsUsingAPI = true;
  uint64_t m_foundRelationshipCallbackData = 0;
  // ==== end of registry, validity, settings and older drags ====
};

// Destroys the objects (moved out of the caller's vector, which is left empty) with the kernel
// deletion of their tags deferred and done in one call at the end.
void DestroyObjectsAndReleaseTags(Interaction* session, std::vector<TaggedEntity*>& objects);

// The set form: destroyed in tag order, whatever order the set keeps its pointers in.
void DestroyObjectsAndReleaseTags(Interaction* session, std::set<TaggedEntity*>& objects);

// Counts when count is given; appends to each vector that is given.
void CountAndAppendPair(int* count, std::vector<int32_t>* tags,
                        std::vector<ZEM::InvalidityType>* codes, int32_t tag,
                        ZEM::InvalidityType code);

template <class T>
void DestroyObjectsAndReleaseTags(Interaction* session, std::vector<T*>& objects) {
  std::vector<TaggedEntity*> tagged(objects.begin(), objects.end());
  objects.clear();
  DestroyObjectsAndReleaseTags(session, tagged);
}

}  // namespace ZEMUNIT015
