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
#include <zem/SnapshotRepresentation.h>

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
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/ZEMPart.h"
#include "model/base/ZEMPartLessThan.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/ProfileModelUtils.h"
#include "session/IdenticalEntityCache.h"
#include "session/InteractionTestData.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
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
class BcurveData;
class ReferenceBase;
class MappingData;
struct RPFReintegrateData;
class RelationFinderInputData;
class Solver;
class SolutionChangeData;
class SolverOperation;
class UserDefinedPattern;
class WrapCut;
class SnapshotXMLIO;
class XMLData;
class ChamferDataUnit;
class GeometricRelationshipDataUnit;
struct MissedRelationshipRecord;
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
class EntityIdentifyChamfersOptions;
class KWMIdentifyBlendsOptions;
class LaminarEdgeControlDataUnit;
class SolutionChangeData;
class ZEMOffsetData;
class Slotdog;
class Xform;
class ChamferChainArray;
class CoincidentControlDataArray;
class LaminarEdgeControlDataUnitArray;
class OffsetDataArray;
class ReblendChainArray;
class BlendDataUnit;
class BlendChainDataUnit;
class TemporaryNotchBlendLabelManager;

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
  // False while the object has a non-persistent record or an operation of the session uses it.
  bool EntityCanBeDeleted(const TaggedEntity* object);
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
  ZEM::ResultType CheckOffsetFaces(const std::vector<int32_t>& faces);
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
  // An operation set whose update manager holds a solver that has solved (configured, or
  // updated).
  bool OperationGetSolved() const;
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
  // The relationships a find with the options would add to the last configure's.
  ZEM::ResultType OperationGetMissedRelationships(TaggedEntity* options,
                                                  std::vector<MissedRelationshipRecord>& missed);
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
  // Clone-feature searches of the session so far; each search reads it and stores it plus one.
  int GetCloneSearchCount() const { return m_cloneSearchCount; }
  void SetCloneSearchCount(int count) { m_cloneSearchCount = count; }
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
  static int32_t IncrementTestAttribute(const char* name);

  // ---- Test hooks ----
  const std::map<int32_t, int32_t>& TestGetBodyToParentBodyCache() const {
    return m_bodyToParentBodyCache;
  }
  const std::vector<Instance*>& GetInstances() const { return m_instances; }
  const std::vector<Instance*>& TestGetInstances() const { return m_instances; }
  int GetLiveModelDataCacheCount() const { return m_liveCacheCount; }
  GeometricFindOptions* GetGeometricFindOptions() const { return m_geometricFindOptions; }
  ConfigureOptions* GetConfigureOptions() const { return m_configureOptions; }
  SolutionChangeDataRollable* GetSolutionChangeData() const { return m_solutionChangeData; }

 private:
  // Deletes the update managers a roll dropped, once nothing reads their marks.
  void DeleteRetiredUpdateManagers();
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
  std::vector<int32_t> m_relationshipOrtholockedEntities;
  std::vector<VirtualVertex*> m_virtualVertices;
  std::vector<Rule*> m_rules;
  std::vector<Rule*> m_lateRules;
  std::vector<FoundData*> m_foundData;
  std::vector<FoundDataMember*> m_foundDataMembers;
  std::vector<CoordinateSystem*> m_coordinateSystems;
  std::vector<Object*> m_callbackCreatedObjects;
  std::vector<EquivalenceClass*> m_equivalenceClasses;
  std::vector<CoplaxisPlane*> m_coplaxisPlanes;
  std::set<RefDefPair, RefDefPairLessThan> m_initialSeedRefDefPairs;
  std::vector<RefDefPair> m_seedRefDefPairs;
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
  std::vector<TaggedEntity*> m_featureObjects;
  std::multimap<RefDefPair, EquivalenceClassReference*, RefDefPairLessThan>
      m_equivalenceClassReferenceMap;
  std::string m_text;
  int32_t m_previewMode = 0;
  int32_t m_solutionDataMode = 0;
  int32_t m_repairDistantClashMode = 0;
  int32_t m_sessionPartition = 0;
  UpdateManager* m_updateManager = nullptr;
  // Managers dropped by a roll; deleted when the roll ends, as their clean-up deletes marks
  // whose journal states the roll is still reading.
  std::vector<UpdateManager*> m_retiredUpdateManagers;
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
  std::map<ZEMPart, FeatureMultipleBodyParameters, ZEMPartLessThan> m_featureParameters;
  bool m_featureParametersBoundToCaches = false;
  uint64_t m_applicationValue = 0;
  InfoCollector m_infoCollector;
  int m_cloneSearchCount = 0;
  bool m_objectActionReceived = false;
  int32_t m_updateMethod = 0;
  std::set<int32_t> m_faceChangedFaces;
  std::set<int32_t> m_cutAndPasteFaces;
  int32_t m_cutAndPasteCount = 0;
  std::set<int32_t> m_facesThatMoved;
  SelectionManager m_selectionManager;
  // The identical-entity cache with the profile-vertex questions built on it.
  ProfileModelUtils m_identicalEntityCache;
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
  // Objects a procedural feature's construction callback made; each once.
  void RegisterFeatureObject(TaggedEntity* object);
  const std::vector<TaggedEntity*>& GetFeatureObjects() const { return m_featureObjects; }
  void RemoveInvalidOptionEntities();
  // The after-update step of the registered options: each drops the entities that went.
  void DoPostUpdateOnOptions() { RemoveInvalidOptionEntities(); }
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
  // True while a configured edit's solver replaces the entity.
  bool HasEntityReplacement(int32_t entity) const;
  bool BodyHasTemporaryNotchBlendLabels(int32_t body) const;
  bool IsTemporaryNotchBlendLabelBody(int32_t body) const;
  // Solvers of this session work in three dimensions.
  bool ShouldUse2DQSM() const { return false; }
  std::set<Reference*> GetAllReferences() const;
  // True without a front interface for the session, else the interface's argument-check flag.
  bool CheckArgumentsEnabled() const;
  // Lists by kind, for checks and tests.
  const std::vector<Relation*>& GetRelations() const { return m_relations; }
  const std::vector<WrapCut*>& GetWrapCuts() const { return m_wrapCuts; }
  const std::vector<Pattern*>& GetPatterns() const { return m_patterns; }
  const std::vector<Rule*>& GetRules() const { return m_rules; }
  const std::vector<Rule*>& GetLateRules() const { return m_lateRules; }
  const std::vector<FoundData*>& GetFoundDataRecords() const { return m_foundData; }
  const std::vector<FoundDataMember*>& GetFoundDataMembers() const { return m_foundDataMembers; }
  const std::vector<BendConstruction*>& GetBendConstructions() const { return m_bendConstructions; }
  const std::vector<PlateConstruction*>& GetPlateConstructions() const {
    return m_plateConstructions;
  }
  const std::vector<ContourFlange*>& GetContourFlanges() const { return m_contourFlanges; }
  const std::vector<Part*>& GetParts() const { return m_parts; }
  const std::vector<Object*>& GetCallbackCreatedObjects() const {
    return m_callbackCreatedObjects;
  }
  const std::vector<Object*>& GetRegisteredOptions() const { return m_registeredOptions; }
  size_t TestGetRigidObjectGroupCount() const { return m_rigidObjectGroups.size(); }
  // Stores without the setter's refusal, as a restored snapshot can.
  void TestSetConnectorAxisType(ZEM::ConnectorAxisType type) { m_settings.connectorAxisType = type; }
  const std::vector<Mirror*>& GetMirrors() const { return m_mirrors; }
  // ---- What the facade's relation checks ask of the current operation ----
  // False without an operations manager.
  bool IsOperationEntity(const Object* object) const;
  // Every relation type but PlanarAngle, HalfAngle, MinorRadius, CoPlaxis, Fixed and Rigid.
  static bool IsSupportedProfileRelationType(ZEM::RelationType type);
  // The entities a profile relation may start from and those its other references must avoid,
  // from the selected vertices and edges of the current operation; 147 without one.
  void OperationGetSelectionEntities(std::vector<int32_t>& starts, std::vector<int32_t>& avoided,
                                     ZEM::ResultType& result) const;

  // ---- Validity ----
  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& codes) override;
  int CheckForBodyInvalidities(const ZEMBody& body, std::vector<int32_t>* tags,
                               std::vector<ZEM::InvalidityType>* codes);
  // The invalidities that the body's check finds.
  int CountBodyInvalidities(const ZEMBody& body) {
    return CheckForBodyInvalidities(body, nullptr, nullptr);
  }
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
  void SetGenerateTippingRulesOnDirectedDistanceEnds(bool on) {
    m_tippingRulesOnDirectedDistanceEnds = on;
  }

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
  // Only with configure algorithm 2.
  bool GetAutoRelaxOverdefined() const;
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
  bool IsSolverOverdefinedRegionsUsingAPI() const { return m_solverOverDefinedRegionsUsingAPI; }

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
  // The run's code; the update's status, when asked for, in status.
  ZEM::ResultType EditCircularPatternSpacing(CircularPattern* pattern, double value,
                                             ZEM::UpdateStatus* status = nullptr);
  ZEM::ResultType EditRectangularPatternXSpacing(RectangularPattern* pattern, double value,
                                                 ZEM::UpdateStatus* status = nullptr);
  ZEM::ResultType EditRectangularPatternYSpacing(RectangularPattern* pattern, double value,
                                                 ZEM::UpdateStatus* status = nullptr);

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
  // The first section whose section entities hold the entity.
  bool IsAResultEntityForSection(int32_t entity, Section** section) const;
  // Appends the sections whose plane reference is the entity.
  bool IsACuttingPlaneForSection(int32_t entity, std::vector<Section*>* sections) const;
  bool IsTheInstanceSectioned(Instance* instance) const;
  bool IsASectionReference(const RefDefPair& pair, std::vector<Section*>& sections) const;
  bool FindSectionReferringTo(const RefDefPair* pair, Section** section) const;
  const std::vector<Section*>& GetSections() const { return m_sections; }
  // The entities that relationship-based ortholocking locked in this configure.
  void AddRelationshipOrtholockedEntity(int32_t entity) {
    m_relationshipOrtholockedEntities.push_back(entity);
  }
  const std::vector<int32_t>& GetRelationshipOrtholockedEntities() const {
    return m_relationshipOrtholockedEntities;
  }
  // Selection hooks for tests.
  bool TestAddSelectedReference(Reference* reference);
  Reference* TestGetSelectedReference(int index) const;
  int TestGetSelectedReferenceCount() const;
  // Holders: a toolkit construction body stands for the body it belongs to.
  ZEMBody GetParentBody(const ZEMBody& body, ZEM::ResultType* result);
  ZEMBody EntityGetParentBody(int32_t entity, ZEM::ResultType* result = nullptr);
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
  static void AddBoundaryBlendEntity(Interaction* session, int32_t entity,
                                     const TaggedEntity* object);
  static bool ClearBoundaryBlendEntities(Interaction* session);
  const std::vector<CoordinateSystem*>& GetCoordinateSystems() const {
    return m_coordinateSystems;
  }
  const std::vector<EquivalenceClass*>& GetEquivalenceClasses() const {
    return m_equivalenceClasses;
  }
  // A local manager's operations through the session's update pipeline, then both cleared.
  ZEM::UpdateStatus RunOneShotOperations(OperationsManager& operations, ZEM::ResultType& result);
  // The tracking manager's record lists; empty without one.
  const std::vector<TrackingData*>& TrackingGetLithocoreLabelData() const;
  const std::vector<TrackingData*>& TrackingGetLithocoreMapData() const;
  const std::vector<TrackingData*>& TrackingGetZEMData() const;
  const std::vector<TrackingData*>& TrackingGetZEMUpdateData() const;
  // ---- Snapshots, call journals, diagnostics ----
  // Snapshots store the session's fields as they stand, without setters or journalling.
  friend class XMLData;
  friend bool SerializeSessionOptions(XMLData& data, Interaction* session, SnapshotXMLIO& io,
                                      bool withVersion);
  friend bool SerializeSessionData(XMLData& data, Interaction* session, SnapshotXMLIO& io);
  RelationFinder& GetRelationFinder() { return m_relationFinder; }
  RelationshipFinder& GetRelationshipFinder() { return m_relationshipFinder; }
  NonPersistentObjectManager& GetNonPersistentObjectManager() {
    return m_nonPersistentObjectManager;
  }
  // The session as the front's text ("Interaction" as the root) with its body records.
  bool GetSnapshotRepresentation(ZEM::SnapshotRepresentation& representation);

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
    // The host's name of the clash callback, copied: the host may free its text.
    std::string clashName;
    bool hasClashName = false;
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

  // ==== Attribute definitions, accessors, test data, bodies, clean-up, created geometry ====
 public:
  // ---- Attribute definitions: found by name or made on first need, then kept ----
  int32_t GetReferenceTrackingAttdef();
  int32_t GetCoordinateSystemAttDefTag();
  int32_t GetBlendAttDefTag();
  int32_t GetConnectorPropertiesAttDefTag();

  // ---- Plain accessors ----
  double GetBlendRadiusChangeBehaviourAutomaticRadiusRatio() const { return m_radiusRatio; }
  const std::set<int32_t>& GetCreatedGeometries() const { return m_createdGeometries; }
  const SolutionChangeData& GetCachedSolutionChangeData() const;
  bool GetCopyOfCachedSolutionChangeData(SolutionChangeData& out) const;
  FoundRelationshipInformation* GetFoundRelationshipInformation() const {
    return m_foundRelationshipInformation;
  }
  void GetAllFoundDataAndRules(std::vector<Object*>& out) const;
  SolverOperation* GetOperation() const;
  bool GetOperationNeutralFactorConnectors(std::vector<int32_t>& connectors) const;
  Solver* GetSolver() const;
  bool IsC2ConfigureOrPropagateInProgress();
  bool IsSelectionEmpty() const;
  static bool IsTestAttributeCollectorActive();
  static double IncrementTestAttribute(const char* name, double amount);
  static void InsertTestAttribute(const char* name, const char* value);
  static void InsertTestAttribute(const char* name, int32_t value);
  static void InsertTestAttribute(const char* name, double value);
  static void InsertTestAttribute(const char* name, bool value);

  // ---- Test data: each takes the session first and does nothing without one ----
  static void AddFixedPlate(Interaction* session, int32_t plate);
  static bool ClearFixedPlates(Interaction* session);
  static void AddAdaptiveLiftTippingPoint(Interaction* session, const Vec& point,
                                          const TaggedEntity* object);
  static bool ClearAdaptiveLiftTippingPoints(Interaction* session);
  static void AddAdaptiveLiftNeighbourEntity(Interaction* session, int32_t entity,
                                             const TaggedEntity* object);
  static void AddPlanarAngleRelationRotationPoint(Interaction* session, const Vec& point,
                                                  const TaggedEntity* object);
  static bool ClearPlanarAngleRelationRotationPoints(Interaction* session);
  static void AddSweptProfileEdges(Interaction* session, const std::set<int32_t>& edges);
  static bool ClearSweptProfileEdges(Interaction* session);
  static void AddRigidThicknessFace(Interaction* session, int32_t face);
  static void AddNonRigidThicknessFace(Interaction* session, int32_t face);
  static void SetRigidIfPossibleThicknessFace(Interaction* session, int32_t face, bool flag);
  static void SetRigidIfPossibleWrapCutFace(Interaction* session, int32_t face, bool flag);
  static bool ClearThicknessFaceSets(Interaction* session);
  static void AddHardOrtholockedFace(Interaction* session, int32_t face);
  static bool ClearHardOrtholockedFaces(Interaction* session);
  static void AddRechamferEntity(Interaction* session, int32_t entity);
  static void AddReblendEntity(Interaction* session, int32_t entity);
  static bool ClearRechamferEntities(Interaction* session);
  static bool ClearReblendEntities(Interaction* session);
  static void SetProfileBcurveChangeData(Interaction* session, int32_t key,
                                         const BcurveData& data);
  static bool ClearProfileBcurveChangeData(Interaction* session);
  static void AddDebugBodyCompareUnmatchedEntityPair(Interaction* session, int32_t first,
                                                     int32_t second);
  static bool ClearDebugBodyCompareUnmatchedEntityPairs(Interaction* session);
  static void SetBehaviourGraphEntityDepths(Interaction* session,
                                            const std::vector<IntTriple_s>& depths);
  static void AddFaceChangeParameters(Interaction* session, const std::vector<int32_t>& first,
                                      const std::vector<int32_t>& second,
                                      const std::vector<int32_t>& third);
  static bool ClearFaceChangeParameters(Interaction* session);
  static void AddFaceChangeOptionEntity(Interaction* session, int32_t entity);
  static bool ClearFaceChangeOptionEntities(Interaction* session);
  void AddEdgesWithEdgeGeomData(const std::vector<int32_t>& edges);
  bool ClearEdgesWithEdgeGeomData();
  InteractionTestData& GetTestData() { return m_testData; }
  const InteractionTestData& GetTestData() const { return m_testData; }

  // ---- Bodies, holders and partitions ----
  void GetSeenBodies(std::vector<ZEMBody>& out, bool keepNonBodies, bool keepConstructionBodies,
                     bool keepPartBodies);
  bool IsSeenBody(const ZEMBody& body) const { return m_seenBodies.count(body) != 0; }
  bool IsProfileOrSketchBody(const ZEMBody& body);
  bool IsProfileWireEntity(int32_t entity, Profile** profile);
  bool IsSketchEntity(int32_t entity, ThreeDSketch** sketch);
  void GetAllInstancedBodies(std::vector<ZEMBody>& out) const;
  bool IsBodyReferenced(const ZEMBody& body);
  bool IsBareBody(const ZEMBody& body);
  bool IsParentBodyWithConstructionBodyEntitiesReferenced(const ZEMBody& body,
                                                          std::vector<Reference*>& references);
  // Destroys every session object standing on the body.
  void MakeBodyBare(const ZEMBody& body);
  void GetOwningBodyForCreateGeometries(ZEMBody& out, bool create);
  int32_t GetZEMPartition(bool create);
  void GetPartitions(std::vector<int32_t>& partitions);
  // Each list may be null; the kernel's created, modified and deleted lists go to C, B and A.
  void GetPartitionMarkEntities(int32_t markTag, std::vector<int32_t>* listA,
                                std::vector<int32_t>* listB, std::vector<int32_t>* listC);
  // Appends the kernel entities made since the mark: those a roll back to it would remove.
  void GetKernelEntitiesCreatedAfterMark(int32_t markTag, std::vector<int32_t>& out) {
    GetPartitionMarkEntities(markTag, &out, nullptr, nullptr);
  }
  // The session's own kernel entities: the free geometry it made.
  bool ContainsSessionEntity(int32_t tag) const { return m_createdGeometries.count(tag) != 0; }
  void RemoveSessionEntity(int32_t tag) { m_createdGeometries.erase(tag); }

  // ---- Structure, construction and coordinate-system lookups ----
  BendConstruction* FindBendConstruction(int32_t connector) const;
  PlateConstruction* FindPlateConstruction(int32_t plate) const;
  bool IsEntityInAuxiliaryBody(int32_t entity, CoordinateSystem** system);
  bool IsEntityInBodyWithBodyCoordinateSystem(int32_t entity, CoordinateSystem** system);
  CircularPattern* GetCircularPattern(int index) const;
  RectangularPattern* GetRectangularPattern(int index) const;
  UserDefinedPattern* GetUserDefinedPattern(int index) const;
  void GetRigidObjectGroups(StructureObject* structure,
                            std::vector<std::vector<Object*>>& groups) const;
  void GetGeometricFindData(ZEM::GeometricFindData& data, ZEM::ResultType& result) const;
  bool IsCreatedGeometry(int32_t tag) const { return m_createdGeometries.count(tag) != 0; }
  VirtualVertex* FindExistingVirtualVertex(const std::vector<ReferenceBase*>& references,
                                           const Vec* position) const;
  void GetRectangularPatternMissingOccurrenceFaces(std::vector<Reference*>& faces) const;
  // What each rectangular pattern leaves out of a geometric find; appended.
  void GetRectangularPatternExcludedOccurrenceReferences(std::vector<Reference*>& out) const;
  // The references to free simple geometries: local when live, without instance and of no
  // body; global otherwise. Appended; answers the total count.
  int SplitVirtualGeometryReferences(std::vector<Reference*>& global,
                                     std::vector<Reference*>& local);
  // The references on the geometries attached to the body; for the null body, on the free
  // geometries of the session. Appended; answers the count added.
  int GetVirtualGeometryReferencesOfBody(const ZEMBody& body, std::vector<Reference*>& out);
  // The seeds the relationship finder reads when no configure runs.
  std::set<RefDefPair, RefDefPairLessThan>& GetInitialSeedRefDefPairs() {
    return m_initialSeedRefDefPairs;
  }
  const std::set<RefDefPair, RefDefPairLessThan>& GetInitialSeedRefDefPairs() const {
    return m_initialSeedRefDefPairs;
  }
  std::vector<RefDefPair>& GetSeedRefDefPairs() { return m_seedRefDefPairs; }
  const std::vector<RefDefPair>& GetSeedRefDefPairs() const { return m_seedRefDefPairs; }
  const std::vector<CoplaxisPlane*>& GetCoplaxisPlanes() const { return m_coplaxisPlanes; }
  void GetRigidObjectGroups(Object* object, std::vector<std::vector<Object*>>& groups) const;
  ZEM::ResultType FindGeometricRelations(RelationFinderInputData& environment,
                                         RelationFinderInputData& vary);

  // ---- Clean-up ----
  void DestroyObjects(std::set<Reference*>& references);
  void DestroyStaleObjects(const std::vector<int32_t>* tags);
  // Removes the session's reference groups and profile-entity marks from a live body.
  void CleanBody(const ZEMBody& body);
  void DeleteReferenceGroupsOfBody(const ZEMBody& body);
  bool DeleteOrphanUnderOnlyFeatures();

  // ---- Created geometry and wire bodies; the result is written only on failure ----
  int32_t CreatePoint(const double* position, ZEM::ResultType& result);
  int32_t CreateLine(const double* position, const double* direction, ZEM::ResultType& result);
  int32_t CreatePlane(const double* position, const double* normal, ZEM::ResultType& result);
  int32_t CreateCircle(const double* centre, const double* axis, double radius,
                       const double* referenceDirection, ZEM::ResultType& result);
  int32_t CreateEllipse(const double* centre, const double* axis,
                        const double* referenceDirection, double majorRadius,
                        double minorRadius, ZEM::ResultType& result);
  int32_t CreateSplineCurve(const BcurveData& data, ZEM::ResultType& result);
  bool CreateWireBodyFromCurves(const std::vector<int32_t>& curves,
                                const std::vector<std::pair<double, double>>& intervals,
                                bool oneBody, std::vector<int32_t>& bodies,
                                std::vector<int32_t>& edges, ZEM::ResultType* result);

  // ---- Comparison of two sessions: every difference goes to the front's report ----
  using TaggedEntity::Compare;
  // Result 0 equal, 26 the objects differ, 27 the bodies, their attributes or the virtual
  // geometry, 5 the numbers of held bodies where the type wants them equal.
  bool Compare(Interaction* other, ZEM::InteractionCompareType type, ZEM::ResultType* result,
               double tolerance);
  bool CompareInstancesAndParts(Interaction* other, TaggedEntity::CompareMode mode);
  bool CompareObjectsAndSettings(Interaction* other, TaggedEntity::CompareMode mode);
  bool CompareBodiesAndKWMAttributes(const std::map<ZEMBody, ZEMBody>& bodies,
                                     Interaction* other, double tolerance, bool flagA,
                                     bool flagB, bool hasProfiles,
                                     std::vector<std::pair<int32_t, int32_t>>& unmatched);
  bool HasProfiles() const { return !m_profiles.empty(); }

  // ---- Comparison support ----
  // (holder, body): an Instance, Profile or ThreeDSketch holding the body, or a Reference
  // into virtual geometry on it.
  using OwnerBodyPair = std::pair<TaggedEntity*, ZEMBody>;
  void FindBodyOwnersToCompare(std::vector<OwnerBodyPair>& pairs,
                               std::map<ZEMBody, bool>& taken);
  void FindReferencesToCompare(std::vector<Reference*>& freeReferences,
                               std::vector<OwnerBodyPair>& pairs,
                               const std::map<ZEMBody, bool>& taken);
  bool FindBodyMap(Interaction* other, std::vector<OwnerBodyPair>& mine,
                   std::vector<OwnerBodyPair>& theirs, std::map<ZEMBody, ZEMBody>& map,
                   bool sortMode, bool singleBodyRule, bool equalCountsRequired);
  bool CompareKWMAttributes(const ZEMBody& first, const ZEMBody& second, std::string& message,
                            Interaction* other);
  void AddCorrespondingEntityPair(int32_t mine, int32_t theirs);
  const std::vector<std::pair<int32_t, int32_t>>& GetCorrespondingEntityPairs() const {
    return m_correspondingEntities;
  }
  // Body comparisons match entities pairwise when objects of the session stand on entities.
  bool HasObjectsStandingOnEntities() const {
    return !m_referenceMap.empty() || !m_equivalenceClassReferenceMap.empty();
  }

 private:
  // The attribute definition in the slot, found or made with the given maker.
  template <class Make>
  int32_t FindOrCreateAttDef(int slot, Make make);
  // Free geometry made by make() outside the session's partition, which then rolls with the
  // marks; the tag is recorded as created.
  template <class Make>
  int32_t CreateFreeGeometry(bool argumentsGiven, ZEM::ResultType& result, Make make);
  template <class T, class List>
  static T* NthOfClass(const List& list, int index);
  // Two coordinate-system attributes, identifying fields aside; two connectors' properties.
  static bool CoordinateSystemAttributesEqual(int32_t a, int32_t b);
  bool ConnectorPropertiesEqual(int32_t a, int32_t b);

  std::vector<std::pair<int32_t, int32_t>> m_correspondingEntities;

  // ==== Model queries, classification, feature and plate queries, items to check ====
 public:
  // ---- Model data caches and feature parameters ----
  // The caller owns the cache unless it was installed.
  ModelDataCache* MakeModelDataCache(bool refresh, bool install);
  ModelDataCache* GetModelDataCache(bool refresh);
  void BringModelDataCacheUpToDate(ModelDataCache* cache);
  void ModelDataCacheSetAllowAdditionalExpansion(bool allow);
  // Owned by the session's map; valid until the map is emptied.
  FeatureMultipleBodyParameters* GetFeatureMultipleBodyParameters(const ZEMBody& body);
  FeatureMultipleBodyParameters* GetFeatureMultipleBodyParameters(int32_t entity);
  void ClearAllFeatureMultipleBodyParameters();
  void GetBodiesWithoutAuxiliaryBodies(const ZEMPart& part, std::vector<ZEMBody>& out);
  EntityIdentifyChamfersOptions GetDefaultEntityIdentifyChamfersOptions() const;
  KWMIdentifyBlendsOptions GetDefaultFaceIdentifyBlendsOptions() const;
  // Null options: the session's defaults. Without an installed cache, a temporary one.
  uint64_t FaceIdentifyBlendsForAPI(KWMIdentifyBlendsOptions* options,
                                    const std::vector<int32_t>& faces, ZEM::BlendIdentifyType type,
                                    BlendChainDataUnit* chains, std::vector<int32_t>* blends,
                                    ZEM::ResultType* result);
  void SetTemporaryNotchBlendLabels(TemporaryNotchBlendLabelManager& manager,
                                    BlendChainDataUnit* chains);
  // The true member standing for a redundant pair; null when the pair is not redundant.
  Object* TranslateRedundantRefDefPair(const RefDefPair& pair);
  size_t TestGetFeatureParameterCount() const { return m_featureParameters.size(); }
  bool TestGetFeatureParametersBound() const { return m_featureParametersBoundToCaches; }

  // ---- Blend queries: the installed cache, refreshed when stale, else a temporary cache ----
  bool EntityGetBlendExcChain(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendExcChainWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendExcChainWithMutuallyDependent(const std::vector<int32_t>& entities,
                                                   std::vector<int32_t>& out);
  bool EntityGetBlendIncChain(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendIncChainWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendRadius(int32_t entity, double& radius);
  bool EntityGetBlendRadiusWithMutuallyDependent(int32_t entity, double& radius);
  bool EntityGetBlendUnders(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendUnders(int32_t entity, std::vector<std::vector<int32_t>>& out);
  bool EntityGetBlendUndersWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendUndersWithMutuallyDependent(int32_t entity,
                                                 std::vector<std::vector<int32_t>>& out);
  bool EntityGetDependentBlends(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetDependentBlends(const std::vector<int32_t>& entities, std::vector<int32_t>& out);
  bool EntityGetDependentBlendsWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetDependentBlendsWithMutuallyDependent(const std::vector<int32_t>& entities,
                                                     std::vector<int32_t>& out);
  bool EntityGetLaminarEdgeControls(int32_t entity,
                                    std::vector<LaminarEdgeControlDataUnit>& out);
  bool EntityGetMutuallyDependentBlends(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetMutuallyDependentBlendsNoChecks(int32_t entity, std::vector<int32_t>& out);
  bool EntityHasLaminarEdgeControl(int32_t entity);
  uint64_t EntityIdentifyChamfers(const std::vector<int32_t>& faces,
                                  ZEM::ChamferIdentifyType type,
                                  EntityIdentifyChamfersOptions& options,
                                  std::vector<int32_t>* chamferFaces,
                                  std::vector<std::vector<ChamferDataUnit>>* chains,
                                  ZEM::ResultType* result);
  bool EntityIsBlend(int32_t entity);
  bool EntityIsBlend(const std::vector<int32_t>& entities, std::vector<int32_t>& out);
  bool EntityIsBlendLabelledOnly(int32_t entity);
  bool EntityIsBlendUnder(int32_t entity);
  bool EntityIsBlendUnderLabelledOnly(int32_t entity);
  bool EntityIsBlendWithMutuallyDependent(int32_t entity);
  bool EntityIsBlendWithMutuallyDependent(const std::vector<int32_t>& entities,
                                          std::vector<int32_t>& out);
  bool EntityIsMutuallyDependentBlendNoChecks(int32_t entity);
  // A dead tag: result 1, the output emptied, 0. No options: the session's defaults.
  int EntityGetChamferUnders(int32_t entity, std::vector<int32_t>& out,
                             EntityIdentifyChamfersOptions* options, ZEM::ResultType* result);
  int EntityGetChamferUnders(int32_t entity, std::vector<std::vector<int32_t>>& out,
                             EntityIdentifyChamfersOptions* options, ZEM::ResultType* result);
  // A dead tag: result 5 and false.
  bool EntityIsChamfer(int32_t entity, ZEM::ResultType* result);

  // ---- Feature, plate and offset queries: the installed cache, else the toolkit ----
  bool EntityHasDependentComplexFeature(int32_t entity);
  bool EntityHasDependentFeature(int32_t entity);
  int32_t DetermineCPFForConnector(int32_t connector);
  int32_t DetermineConnectorForCPF(int32_t feature);
  int32_t FaceGetPlate(int32_t face);
  bool FaceGetCoiControlFaces(int32_t face, std::vector<int32_t>& out);
  bool FaceGetOffsetFaces(int32_t face, std::vector<int32_t>& first,
                          std::vector<int32_t>& second);
  bool FaceGetOffsetData(int32_t face, std::vector<ZEMOffsetData>& out);
  bool FaceGetOpposedOffsetData(int32_t face, std::vector<ZEMOffsetData>& out);
  bool EntityGetDependentComplexFeatures(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetDependentComplexFeatures(int32_t entity, std::set<int32_t>& out);
  bool EntityGetDependentFeatures(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetDependentFeatures(int32_t entity, std::set<int32_t>& out);
  bool EntityGetDependentRigidFeatures(int32_t entity, std::vector<int32_t>& out);
  // The rigid and complex features that depend on the entity, in the toolkit's order.
  bool EntityGetDependentProceduralFeatures(int32_t entity, std::vector<int32_t>& out);
  int32_t TopolGetComplexFeature(int32_t topol);
  int32_t TopolGetFeature(int32_t topol);
  int32_t TopolGetRigidFeature(int32_t topol);
  // Every face lies in one and the same rigid feature.
  bool AreFacesPartOfRigidFeature(const std::vector<int32_t>& faces);
  bool TopolHasComplexFeature(int32_t topol);
  bool TopolHasRigidFeature(int32_t topol);
  bool TopolHasFeature(int32_t topol);
  bool TopolIsRemainVariational(int32_t topol);
  bool TopolHasAssociatedNonVariationalComplexFeature(int32_t topol);
  bool TopolHasNonVariationalComplexFeature(int32_t topol);

  // ---- Entities, objects and connectors ----
  bool EntityIsInBodyList(int32_t entity, const std::set<ZEMBody>& bodies);
  bool EntityIsProfileEdge(int32_t entity);
  // A b-surface face with two blend unders; the unders and the blend radius when asked.
  bool IsBsurfaceBlendFace(int32_t face, std::vector<int32_t>* unders, double* radius);
  bool EntityIsSketchEdge(int32_t entity);
  bool EntityIsSketchVertex(int32_t entity);
  bool EntityIsSketchEdgeOrVertex(int32_t entity);
  bool EntityIsProfileOrSketchEdge(int32_t entity);
  bool EntityIsProfileOrSketchVertex(int32_t entity);
  bool IsOperationObject(TaggedEntity* object);
  bool ObjectCanBeDeleted(TaggedEntity* object);
  // The result is written only on failure.
  double ConnectorGetNeutralFactor(int32_t connector, ZEM::ResultType& result);
  void ConnectorSetNeutralFactor(int32_t connector, double factor, ZEM::ResultType& result);
  double ConnectorGetOperationNeutralFactor(int32_t connector, ZEM::ResultType& result);
  bool ConnectorGetWrapCuts(int32_t connector, std::vector<WrapCut*>& out);
  bool FaceGetWrapCuts(int32_t face, std::vector<WrapCut*>& out);
  bool PlateGetWrapCuts(int32_t plate, std::vector<WrapCut*>& out);
  // Takes out the faces on the face's plate that are neither its border faces nor faces of
  // the current offset operation.
  void RemoveFacesRigidWithPlate(int32_t face, std::vector<int32_t>& faces);
  bool PositioningReferencesExist() const;
  void PrePopulateModelDataCacheWithFalse(const std::vector<RefDefPair>& pairs);
  void SetChangeData(const SolutionChangeData& data);

  // ---- Classification ----
  // Not a face: result 5 and false.
  bool FaceIsChamfer(int32_t face, ZEM::ResultType* result);
  bool FaceIsChamferUnder(int32_t face, ZEM::ResultType* result);
  bool FaceIsInOffset(int32_t face);
  bool FaceIsLayerFace(int32_t face);
  bool FaceIsThicknessFace(int32_t face);
  bool IsCornerThicknessFace(int32_t face);
  bool HasOwningRigidFeature(int32_t entity, int32_t* under, int32_t* count,
                             std::vector<int32_t>* siblings);
  static bool IsValidSurfaceClass(int32_t surfaceClass);
  // A b-surface blend between two planes that has the axis of a circular blend; the axis and
  // radius go out when all three pointers are given.
  bool IsBsplineBlendCylindrical(int32_t face, Vec* point, Dir* direction, double* radius);
  // The records out keep what they held.
  void IdentifyNotchBlends(const std::vector<int32_t>& faces, std::vector<int32_t>& notchFaces,
                           std::vector<BlendDataUnit>& records);
  void GetFacePatternSpacingEditedFaces(std::set<int32_t>& faces);
  bool IsSlotdogFace(int32_t face, std::vector<std::vector<int32_t>>* connectors,
                     std::vector<int32_t>* pair);
  bool GetUseGeometricSlotdogs() const;
  bool IsEntityBeingReplaced(int32_t entity) const;
  bool IsSupportingOffsetChamferConstructions() const;

  // ---- Face sets ----
  bool AreFacesShellLike(int32_t first, int32_t second, bool useModelQueries,
                         std::vector<std::vector<int32_t>>& groups);
  // The notch blend goes out (0 when none) when a pointer is given.
  bool AreFacesNotchBlendAndConstructionUnder(int32_t first, int32_t second, int32_t* notch);
  bool AreFacesRigid(const std::vector<int32_t>& faces);
  bool AreFacesInOneRigidPatternOccurrence(const std::vector<int32_t>& faces);
  // An occurrence index of 0 is not written.
  bool AreFacesInPatternOccurrence(const std::vector<int32_t>& faces, Pattern** pattern,
                                   int* occurrence);
  int FaceFindSlotdogs(int32_t face, std::vector<Slotdog>& out);
  // Appends the faces that patterns and relations of type 18 referencing the face tie to it.
  void FaceGetPatternAndRelationFaces(int32_t face, std::vector<int32_t>& out);
  bool GetReplicatedSlotdog(ModelDataCache* cache, const std::vector<int32_t>& faces,
                            Pattern* pattern, Slotdog& out);
  // A tag reached twice is appended twice.
  void FaceFindRigidFaces(int32_t face, std::vector<int32_t>& out);
  // Each pair once, in order of first appearance.
  std::vector<RefDefPair> ExpandRefDefPairsOverInstances(const std::vector<RefDefPair>& pairs);
  // The identity goes to the host when the transform was not applied.
  void CallFeaturePostApplyCallback(int32_t feature, int32_t body, const Xform& transform,
                                    bool applied);

  // ---- Terminal unders ----
  // True when the entity had unders at all; a maximum depth of 0 or less walks to the bottom.
  bool FindTerminalUndersOfBlendOrChamfer(int32_t entity, int maximumDepth,
                                          std::vector<std::vector<int32_t>>& terminal);
  bool FindChamfersInOffsets(int32_t face, std::vector<int32_t>* first,
                             std::vector<int32_t>* second, ZEM::ResultType* result);
  // Everything that depends on the faces, gathered into the five arrays; stops at the first
  // face whose search fails and returns its result.
  ZEM::ResultType FindAllDependentDataRecursivelyFromFaces(
      ZEM::Version version, double tolerance, bool mutual, const std::set<int32_t>& faces,
      ReblendChainArray& reblends, OffsetDataArray& offsets, ChamferChainArray& chamfers,
      LaminarEdgeControlDataUnitArray& laminarEdges, CoincidentControlDataArray& coincident);
  ZEM::ResultType FindAllDependentDataRecursivelyFromFace(
      ZEM::Version version, double tolerance, bool mutual, int32_t face,
      std::set<int32_t>& visited, ReblendChainArray& reblends, OffsetDataArray& offsets,
      ChamferChainArray& chamfers, LaminarEdgeControlDataUnitArray& laminarEdges,
      CoincidentControlDataArray& coincident);

  // ---- Items to check ----
  // Never writes 0 into the result; 1 for a tag of no kind it knows.
  uint64_t FindItemsToCheck(const std::vector<int32_t>& entities,
                            const std::vector<ZEM::CheckItemType>& types,
                            std::map<ZEM::CheckItemType, std::vector<int32_t>>& tagItems,
                            std::map<ZEM::CheckItemType, std::vector<Object*>>& objectItems,
                            ZEM::ResultType& result);

  // ---- Configured entities: all three sets emptied first ----
  void GetConfiguredEntities(std::set<RefDefPair, RefDefPairLessThan>& engineOnly,
                             std::set<RefDefPair, RefDefPairLessThan>& active,
                             std::set<RefDefPair, RefDefPairLessThan>& inactive);

  IdenticalEntityCache& GetIdenticalEntityCache() { return m_identicalEntityCache; }
  ProfileModelUtils& GetProfileModelUtils() { return m_identicalEntityCache; }

  // ---- Attribute definitions, operation type and pattern lookups kept with other areas ----
  bool IsProfileOrSketchEntity(int32_t entity);
  bool GetGenerateTippingRulesOnDirectedDistanceEnds() const {
    return m_tippingRulesOnDirectedDistanceEnds;
  }
  int32_t GetFeaturePropertiesAttDefTag();
  ZEM::OperationType GetOperationType() const;
  int FindPatternsByFace(int32_t face, std::vector<Pattern*>& out);
  bool IsBodyInstanced(const ZEMBody& body);

  // ---- Offset edits: whether a face is among the offset-faces operation's pairs ----
  bool IsFaceBeingOffset(int32_t face);

  // ---- Sparse solving of a pattern's structures; true without a pattern ----
  bool IsStructureSupportedForSparseSolving(Pattern* pattern);
  // The members of the pattern that a face-pattern edit with actions works on; else empty.
  void GetEditPatternMemberObjects(std::vector<StructureObject*>& objects) const;
  // The members of the edited pattern when it is rigid with a fixed spacing; else empty.
  void GetRigidPatternMemberObjects(std::vector<StructureObject*>& objects) const;

 private:
  // Asks the installed cache, refreshed when stale, or else a temporary cache made and deleted
  // for the one question.
  template <class Ask>
  auto AskModelDataCache(Ask ask) -> decltype(ask(static_cast<ModelDataCache*>(nullptr)));
  bool ModelDataCacheIsStale(const ModelDataCache* cache) const;
  bool FaceChamferQuery(
      int32_t face, ZEM::ResultType* result,
      bool (ModelDataCache::*query)(int32_t, EntityIdentifyChamfersOptions&, ZEM::ResultType*));
  bool EntityIsOfHeldBody(int32_t entity, bool edge, bool vertex, bool profiles, bool sketches);
};

// The sibling features of one feature agree in dormancy, type, canonical data and, for rigid
// pattern features, in their feature properties.
bool CheckRPFSiblingFeatures(int32_t feature, Interaction* session);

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

// True when every face lies among the occurrence's filtered faces; an empty list does.
bool FacesLieInPatternOccurrence(Pattern* pattern, int occurrence,
                                 const std::vector<int32_t>& faces);

// Whether the structure and the structures it holds may be solved sparsely; the pattern being
// edited has its members in the first list, the rigid patterns theirs in the second.
bool CheckPatternSupportsSparseSolving(StructureObject* object,
                                       const std::vector<StructureObject*>& edited,
                                       const std::vector<StructureObject*>& rigid);

// The one non-null object of a structure's member group; null when it holds none or several.
Object* SoleMemberObject(const std::vector<Object*>& group);

// Joins the items into the groups they share tags with; the index of the group holding them.
int MergeIntoDisjointGroups(std::vector<std::vector<int32_t>>& groups,
                            const std::vector<int32_t>& items);

template <class Ask>
auto Interaction::AskModelDataCache(Ask ask)
    -> decltype(ask(static_cast<ModelDataCache*>(nullptr))) {
  if (m_modelDataCache != nullptr) {
    if (ModelDataCacheIsStale(m_modelDataCache)) BringModelDataCacheUpToDate(m_modelDataCache);
    return ask(m_modelDataCache);
  }
  ModelDataCache* cache = MakeModelDataCache(true, false);
  auto answer = ask(cache);
  DeleteModelDataCache(cache);
  return answer;
}

}  // namespace ZEMUNIT015
