// The session's birth and end: construction, destruction, Destroy, object tags and entity ids,
// and the managers and caches made on first need.
#include <zem/InterfaceManager.h>
#include <zem/StaticData.h>

#include "configure/base/ConfigureOptions.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/NotBuilt.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/RollbackManager.h"
#include "model/base/TagManager.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/objects/Mirror.h"
#include "model/objects/WrapCut.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"
#include "solver/apply/SolutionChangeDataRollable.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"
#include "xml/TestAttributeCollector.h"
#include "xml/XMLData.h"

namespace ZEMUNIT015 {

Interaction::Interaction(ZEM::Version version, CreateType type)
    : TaggedEntity(nullptr), m_version(version) {
  m_instances.reserve(20);
  m_relations.reserve(20);
  m_patterns.reserve(20);
  m_sections.reserve(20);
  m_coordinateSystems.reserve(20);
  m_parts.reserve(20);
  SetObjectType(ZEM::ObjectTypeInteraction);
  m_interfaceVersion = ZEM::InterfaceManager::GetCurrentVersion();
  if (type == CreateTypeRollbackCopy) return;
  // Only a new session starts the search timer afresh; journal copies leave it running.
  KWMUtils::ResetFindRPFSiblingFeaturesTime();

  SetTag(DefineObjectTag(this));
  TagManager::AddInteraction(this);
  EnableRollback();
  m_trackingManager = TrackingManager::Create(this);
  m_objectActionReceived = true;
  m_rollbackManager->ObjectCreated(this);
  m_tagManager = new TagManager(this);
  m_solutionChangeData = new SolutionChangeDataRollable(this);
  m_relationFinder.SetInteraction(this);
  m_nonPersistentObjectManager.SetInteraction(this);
  m_relationshipFinder.SetInteraction(this);
  m_geometricFindOptions = new GeometricFindOptions(this);
  m_configureOptions = new ConfigureOptions(this);
  m_operationsManager = new OperationsManager();
  m_selectionManager.Initialise(this);
  m_identicalEntityCache.SetInteraction(this);

  if (GetTag() != 0) {
    std::string name, location;
    if (ZEM::StaticData::GetCurrentTestNameIsAvailable()) {
      name = ZEM::StaticData::GetCurrentTestName();
      location = ZEM::StaticData::GetCurrentTestLocation();
    }
    TestAttributeCollector::GetOrMakeTestAttributeCollector(name, location);
    IncrementTestAttribute("InteractionCount");
  }
}

Interaction::~Interaction() {
  delete m_updateManager;
  m_updateManager = nullptr;
  DeleteRetiredUpdateManagers();
  delete m_operationsManager;
  m_operationsManager = nullptr;
  if (m_rollbackOn) DisableRollback();

  const bool live = GetTag() != 0;
  if (live) {
    if (TestAttributeCollector* collector = TestAttributeCollector::GetCollector())
      collector->Release();
    TagManager::RemoveInteraction(this);
    m_beingDestroyed = true;
    m_relationFinder.Clear(false);
    m_nonPersistentObjectManager.Clear(false);
    m_relationshipFinder.ClearFoundRelationships();
    // The objects go in list order and then in tag order, and a holder may have a higher tag
    // than what it holds: each object is held here, so that none is freed while another may
    // still reach it, and all are freed together once every one has been destroyed. Their
    // tags, released as they are freed, go to the kernel in one call at the end.
    m_deferredRelease = true;
    std::vector<TaggedEntity*> held;
    if (m_tagManager != nullptr) {
      held.reserve(m_tagManager->GetTags().size());
      for (const auto& [tag, object] : m_tagManager->GetTags()) {
        if (object == nullptr || object == this) continue;
        object->AddRef();
        held.push_back(object);
      }
    }
    DestroyObjectsAndReleaseTags(this, m_instances);
    DestroyObjectsAndReleaseTags(this, m_virtualVertices);
    DestroyObjectsAndReleaseTags(this, m_coordinateSystems);
    DestroyObjectsAndReleaseTags(this, m_equivalenceClasses);
    DestroyObjectsAndReleaseTags(this, m_coplaxisPlanes);
    DestroyObjectsAndReleaseTags(this, m_parts);
    DestroyObjectsAndReleaseTags(this, m_bendConstructions);
    DestroyObjectsAndReleaseTags(this, m_plateConstructions);
    DestroyObjectsAndReleaseTags(this, m_profiles);
    DestroyObjectsAndReleaseTags(this, m_sketches);
    DestroyObjectsAndReleaseTags(this, m_contourFlanges);
    DestroyObjectsAndReleaseTags(this, m_corners);
    DestroyObjectsAndReleaseTags(this, m_wrapCuts);
    DestroyObjectsAndReleaseTags(this, m_mirrors);
    if (m_tagManager != nullptr) {
      std::vector<TaggedEntity*> rest;
      for (const auto& [tag, object] : m_tagManager->TakeTags()) rest.push_back(object);
      DestroyObjectsAndReleaseTags(this, rest);
    }
    for (TaggedEntity* object : held) object->Release();
    if (!m_deferredTags.empty()) m_lxUtils.AppitemDeleteAll(m_deferredTags);
    m_deferredTags.clear();
    m_deferredRelease = false;
    DeleteSessionCornerFeatures();
    DeleteReferenceGroups();
    if (m_geometryHolderBody.IsValid()) DeleteGeometryHolderBody();
  }

  if (m_rollbackManager != nullptr) DisableRollback();
  if (m_trackingManager != nullptr) {
    m_trackingManager->Destroy();
    m_trackingManager = nullptr;
  }
  delete m_solutionChangeData;
  m_solutionChangeData = nullptr;

  ReleaseTagThrough(this);

  if (live) m_testData = InteractionTestData();
  if (m_sessionPartition != 0) {
    m_lxUtils.PartitionDelete(m_sessionPartition);
    m_sessionPartition = 0;
  }
  if (m_tagManager != nullptr) m_tagManager->Release();
  m_tagManager = nullptr;
  if (m_geometricFindOptions != nullptr) m_geometricFindOptions->Release();
  m_geometricFindOptions = nullptr;
  if (m_configureOptions != nullptr) m_configureOptions->Release();
  m_configureOptions = nullptr;
  DeleteModelDataCache();
}

void Interaction::Destroy() {
  // A session that goes leaves no half-done edit in the bodies.
  if (OperationStarted()) OperationAbort();
  if (m_rollbackManager != nullptr) DisableRollback();
  if (m_trackingManager != nullptr) {
    m_trackingManager->Destroy();
    m_trackingManager = nullptr;
  }
  if (m_geometryHolderBody.IsValid()) DeleteGeometryHolderBody();
  TaggedEntity::Destroy();
}

int32_t Interaction::DefineObjectTag(void* object) {
  const int32_t current = m_lxUtils.GetCurrentPartition();
  if (m_sessionPartition == 0) m_sessionPartition = m_lxUtils.PartitionCreateEmpty();
  m_lxUtils.PartitionSetCurrent(m_sessionPartition);
  const int32_t tag = m_lxUtils.AppitemCreate(object);
  m_lxUtils.PartitionSetCurrent(current);
  return tag;
}

void Interaction::ReleaseTag(int32_t tag) {
  if (tag == 0) return;
  if (m_deferredRelease)
    m_deferredTags.push_back(tag);
  else
    m_lxUtils.AppitemDelete(tag);
}

int32_t Interaction::GetNextEntityId() {
  if (m_rollbackManager != nullptr) ObjectModified(this);
  return ++m_entityIdCounter;
}

void DestroyObjectsAndReleaseTags(Interaction* session, std::vector<TaggedEntity*>& objects) {
  if (objects.empty()) return;
  std::vector<TaggedEntity*> taken;
  taken.swap(objects);
  const bool wasDeferring = session->m_deferredRelease;
  session->m_deferredRelease = true;
  session->m_deferredTags.reserve(session->m_deferredTags.size() + taken.size());
  for (TaggedEntity* object : taken)
    if (object != nullptr) object->Destroy();
  if (!wasDeferring) {
    if (!session->m_deferredTags.empty()) session->m_lxUtils.AppitemDeleteAll(session->m_deferredTags);
    session->m_deferredTags.clear();
    session->m_deferredRelease = false;
  }
}

void Interaction::EnableRollback() {
  if (m_rollbackOn) return;
  m_rollbackManager = new RollbackManager(GetTag());
  m_rollbackOn = true;
}

void Interaction::DisableRollback() {
  // The pointer goes first, so that releases made while the journal is torn down record
  // nothing into it.
  RollbackManager* manager = m_rollbackManager;
  m_rollbackManager = nullptr;
  m_rollbackOn = false;
  delete manager;
}

bool Interaction::CreateUpdateManager() {
  if (m_updateManager == nullptr) m_updateManager = new UpdateManager(this);
  return true;
}

void Interaction::EnsureClearedUpdateManager() {
  if (m_updateManager != nullptr)
    m_updateManager->Clear();
  else
    CreateUpdateManager();
}

void Interaction::DeleteModelDataCache(ModelDataCache* cache) {
  if (cache == nullptr) return;
  // Deleting the installed cache by its pointer must not leave the session holding it.
  if (cache == m_modelDataCache) m_modelDataCache = nullptr;
  delete cache;
  if (m_liveCacheCount == 0) return;
  if (--m_liveCacheCount == 0 && m_featureParametersBoundToCaches) {
    m_featureParametersBoundToCaches = false;
    m_featureParameters.clear();
  }
}

void Interaction::DeleteModelDataCache() {
  ModelDataCache* cache = m_modelDataCache;
  m_modelDataCache = nullptr;
  DeleteModelDataCache(cache);
}

FoundRelationshipInformation* Interaction::CreateFoundRelationshipInformation() {
  if (m_foundRelationshipInformation == nullptr) {
    ObjectModified(this);
    m_foundRelationshipInformation = FoundRelationshipInformation::Create(this);
  }
  return m_foundRelationshipInformation;
}

void Interaction::DestroyFoundRelationshipInformation() {
  if (m_foundRelationshipInformation == nullptr) return;
  ObjectModified(this);
  FoundRelationshipInformation* info = m_foundRelationshipInformation;
  m_foundRelationshipInformation = nullptr;
  info->Destroy();
}

void Interaction::DeleteGeometryHolderBody() {
  if (!m_geometryHolderBody.IsValid()) return;
  ObjectModified(this);
  ZEMBody holder = m_geometryHolderBody;
  holder.Delete(m_version);
  m_geometryHolderBody = ZEMBody();
}

Interaction* Interaction::CreateFromFile(ZEM::Version version, const char* fileName,
                                         ZEM::ResultType& result) {
  XMLData data;
  Interaction* session = data.CreateInteractionFromFile(version, fileName);
  result = session != nullptr ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
  return session;
}

void Interaction::CreateMultipleFromFile(ZEM::Version version, const char* fileName,
                                         std::vector<Interaction*>& sessions,
                                         ZEM::ResultType& result) {
  // The vector may already hold sessions: only what this call added counts.
  const size_t before = sessions.size();
  XMLData data;
  data.CreateInteractionsFromFile(version, fileName, sessions);
  result = sessions.size() > before ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
}

bool Interaction::SaveToFile(const char* path) {
  XMLData data;
  return data.SaveToFile(this, path);
}

int32_t Interaction::IncrementTestAttribute(const char* name) {
  TestAttributeCollector* collector = TestAttributeCollector::GetCollector();
  return collector != nullptr ? collector->IncrementTestAttribute(name != nullptr ? name : "") : 0;
}

}  // namespace ZEMUNIT015
