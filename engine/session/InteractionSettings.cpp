// The session's settings, callbacks and switches, and their contract with the journal: a
// change journals the session before it is stored, so that an undo restores it.
#include "finders/relationships/GeometricFindOptions.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {
namespace {

bool g_journalBodyCompare = false;

}  // namespace

template <class T>
ZEM::ResultType Interaction::ChangeEditSetting(T& field, const T& value) {
  if (IsOperationSet()) return ZEM::ResultTypeOperationSet;
  ChangeSetting(field, value);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::SetExactDragging(bool on) {
  return ChangeEditSetting(m_settings.exactDragging, on);
}
ZEM::ResultType Interaction::SetModellingTolerance(double tolerance) {
  return ChangeEditSetting(m_modellingTolerance, tolerance);
}
ZEM::ResultType Interaction::SetStepFaceTypeDragging(ZEM::StepFaceType type) {
  return ChangeEditSetting(m_settings.stepFaceTypeDragging, type);
}
ZEM::ResultType Interaction::SetGrowFaceType(ZEM::GrowFaceType type) {
  return ChangeEditSetting(m_settings.growFaceType, type);
}

ZEM::ResultType Interaction::SetConnectorAxisType(ZEM::ConnectorAxisType type) {
  if (type == m_settings.connectorAxisType) return ZEM::ResultTypeSuccess;
  if (type == ZEM::ConnectorAxisTypeDefault) return ZEM::ResultTypeObjectNotFound;
  ChangeSetting(m_settings.connectorAxisType, type);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::SetAdaptiveLiftMode(bool on) {
  ChangeSetting(m_settings.adaptiveLiftMode, on);
  return ZEM::ResultTypeSuccess;
}
ZEM::ResultType Interaction::SetIncludeMutuallyDependentBlends(bool on) {
  ChangeSetting(m_settings.includeMutuallyDependentBlends, on);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::SetStepFaceType(ZEM::StepFaceType type) {
  ObjectModified(this);
  m_settings.stepFaceType = type;
  return ZEM::ResultTypeSuccess;
}

void Interaction::SetAllowCallbackBendConstructions(bool on) {
  ChangeSetting(m_settings.allowCallbackBendConstructions, on);
}
void Interaction::SetAllowSelfIntersectingProfileBodies(bool on) {
  ChangeSetting(m_settings.allowSelfIntersectingProfileBodies, on);
}
void Interaction::SetAutoRelaxOverdefined(bool on) {
  ChangeSetting(m_settings.autoRelaxOverdefined, on);
}
void Interaction::SetBetweenStatusChecking(bool on) {
  ChangeSetting(m_settings.betweenStatusChecking, on);
}
void Interaction::SetBlendRadiusChangeBehaviourAutomaticRadiusRatio(double ratio) {
  ChangeSetting(m_radiusRatio, ratio);
}
void Interaction::SetBlendRadiusChangeBehaviourAutomaticType(
    ZEM::BlendRadiusChangeBehaviourAutomaticType type) {
  ChangeSetting(m_settings.blendRadiusChangeAutomaticType, type);
}
void Interaction::SetConfigureSolveChecking(bool on) {
  ChangeSetting(m_settings.configureSolveChecking, on);
}
void Interaction::SetCreateFoundDataOption(ZEM::CreateFoundDataType type) {
  ChangeSetting(m_settings.createFoundDataOption, type);
}
void Interaction::SetDiscoveredCPFUpdateBehaviour(ZEM::DiscoveredCPFUpdateBehaviourType type) {
  ChangeSetting(m_settings.discoveredCPFUpdateBehaviour, type);
}
void Interaction::SetMergeFaces(bool on) { ChangeSetting(m_settings.mergeFaces, on); }
void Interaction::SetPositionContourFlangeBends(bool on) {
  ChangeSetting(m_settings.positionContourFlangeBends, on);
}
void Interaction::SetPreviewMode(ZEM::PreviewMode mode) {
  ChangeSetting(m_previewMode, static_cast<int32_t>(mode));
}
void Interaction::SetProfileSolverType(ZEM::ProfileSolverType type) {
  ChangeSetting(m_profileSolverType, static_cast<int32_t>(type));
}
void Interaction::SetRPFFeaturesMultibodySupportFlag(bool on) {
  ChangeSetting(m_settings.rpfMultibodySupport, on);
}
void Interaction::SetRepairDistantClashMode(ZEM::RepairDistantClashMode mode) {
  ChangeSetting(m_repairDistantClashMode, static_cast<int32_t>(mode));
}
void Interaction::SetSmallChangeReportingFlag(bool on) { ChangeSetting(m_smallChangeReporting, on); }
void Interaction::SetSolutionDataMode(ZEM::SolutionDataMode mode) {
  ChangeSetting(m_solutionDataMode, static_cast<int32_t>(mode));
}
void Interaction::SetUpdateSteppingMode(ZEM::UpdateSteppingMode mode) {
  ChangeSetting(m_updateSteppingMode, static_cast<int32_t>(mode));
}
void Interaction::SetUseBlendRadiusChangeBehaviourControl(bool on) {
  ChangeSetting(m_settings.useBlendRadiusChangeControl, on);
}

void Interaction::SetClashCallback(ZEM::ClashCallback callback, void* userData, const char* name) {
  ObjectModified(this);
  m_settings.clash = callback;
  m_settings.clashUserData = userData;
  m_settings.hasClashName = name != nullptr;
  m_settings.clashName = name != nullptr ? name : "";
}

ZEM::ClashCallback Interaction::GetClashCallback(void** userData, const char** name) const {
  if (userData != nullptr) *userData = m_settings.clashUserData;
  if (name != nullptr) *name = m_settings.hasClashName ? m_settings.clashName.c_str() : nullptr;
  return m_settings.clash;
}

void Interaction::SetComplexProceduralFeatureCallbacks(
    ZEM::ComplexFeatureProcedureRemoveCallback remove,
    ZEM::ComplexFeatureProcedureRecreateCallback recreate,
    ZEM::ComplexFeaturePriorityCallback priority,
    ZEM::ComplexFeatureConstructionCallback construction) {
  ObjectModified(this);
  m_settings.complexRemove = remove;
  m_settings.complexRecreate = recreate;
  m_settings.complexPriority = priority;
  m_settings.complexConstruction = construction;
}

void Interaction::SetFeaturePostApplyCallback(ZEM::FeaturePostApplyCallback callback) {
  ObjectModified(this);
  m_settings.featurePostApply = callback;
}
void Interaction::SetFeatureProcedureCallback(ZEM::FeatureProcedureCallback callback) {
  ObjectModified(this);
  m_settings.featureProcedure = callback;
}
void Interaction::SetFeatureRemakeCallback(ZEM::FeatureRemakeCallback callback) {
  ObjectModified(this);
  m_settings.featureRemake = callback;
}
void Interaction::SetFeatureTransformCallback(ZEM::FeatureTransformCallback callback) {
  ObjectModified(this);
  m_settings.featureTransform = callback;
}
void Interaction::SetReplaceToolBodyCallback(ZEM::ReplaceToolBodyCallback callback) {
  ObjectModified(this);
  m_settings.replaceToolBody = callback;
}

void Interaction::SetRigidProceduralFeatureRemoveRecreateCallbacks(
    ZEM::RigidFeatureProcedureRemoveCallback remove,
    ZEM::RigidFeatureProcedureRecreateCallback recreate) {
  ObjectModified(this);
  m_settings.rigidRemove = remove;
  m_settings.rigidRecreate = recreate;
  ChangeSetting(m_settings.rigidCallbacksSet, remove != nullptr || recreate != nullptr);
}

void Interaction::SetSurfaceExtensionCallback(ZEM::SurfaceExtensionCallback callback) {
  ChangeSetting(m_settings.surfaceExtension, callback);
  ChangeSetting(m_settings.surfaceExtensionSet, callback != nullptr);
}

void Interaction::SetGeometricFindData(const ZEM::GeometricFindData& data,
                                       ZEM::ResultType& result) {
  if (m_geometricFindOptions == nullptr) {
    result = ZEM::ResultTypeFailure;
    return;
  }
  for (int r = 0; r < GeometricFindOptions::kRelationshipTypes; ++r) {
    for (int g = 0; g < GeometricFindOptions::kGeometryTypes; ++g) {
      if (result != ZEM::ResultTypeSuccess) return;
      const auto relationship = static_cast<ZEM::GeometricFindRelationshipType>(r);
      const auto geometry = static_cast<ZEM::GeometricFindGeometryType>(g);
      const ZEM::GeometricFindLevel level = data.GetFindLevel(relationship, geometry);
      if (geometry == ZEM::GeometricFindGeometryTypeEllipse &&
          (level == ZEM::GeometricFindLevelOne || level == ZEM::GeometricFindLevelAll))
        continue;
      if (!m_geometricFindOptions->SetFindLevel(relationship, geometry, level))
        result = ZEM::ResultTypeFailure;
    }
  }
}

bool Interaction::TrackingGetTrackChanges() const {
  return m_trackingManager != nullptr && m_trackingManager->GetTrackChanges();
}
void Interaction::TrackingSetTrackChanges(bool on) {
  if (m_trackingManager != nullptr) m_trackingManager->SetTrackChanges(on);
}
bool Interaction::TrackingGetMergeCallbackData() const {
  return m_trackingManager != nullptr && m_trackingManager->GetMergeCallbackData();
}
void Interaction::TrackingSetMergeCallbackData(bool on) {
  if (m_trackingManager != nullptr) m_trackingManager->SetMergeCallbackData(on);
}
bool Interaction::TrackingGetReportUpdateData() const {
  return m_trackingManager != nullptr && m_trackingManager->GetReportUpdateData();
}
void Interaction::TrackingSetReportUpdateData(bool on) {
  if (m_trackingManager != nullptr) m_trackingManager->SetReportUpdateData(on);
}

bool Interaction::s_getJournalLX_DEBUG_BODY_compare() { return g_journalBodyCompare; }
void Interaction::s_setJournalLX_DEBUG_BODY_compare(bool on) { g_journalBodyCompare = on; }

namespace {

const std::vector<TrackingData*>& NoRecords() {
  static const std::vector<TrackingData*> none;
  return none;
}

}  // namespace

const std::vector<TrackingData*>& Interaction::TrackingGetLithocoreLabelData() const {
  return m_trackingManager != nullptr ? m_trackingManager->GetLithocoreLabelData() : NoRecords();
}

const std::vector<TrackingData*>& Interaction::TrackingGetLithocoreMapData() const {
  return m_trackingManager != nullptr ? m_trackingManager->GetLithocoreMapData() : NoRecords();
}

const std::vector<TrackingData*>& Interaction::TrackingGetZEMData() const {
  return m_trackingManager != nullptr ? m_trackingManager->GetZEMData() : NoRecords();
}

const std::vector<TrackingData*>& Interaction::TrackingGetZEMUpdateData() const {
  return m_trackingManager != nullptr ? m_trackingManager->GetZEMUpdateData() : NoRecords();
}

}  // namespace ZEMUNIT015
