#include <zem/Interface.h>
#include <zem/InterfaceManager.h>
#include <zem/Slots.h>
#include <zem/StaticData.h>

#include "SlotCall.h"

namespace ZEM {
namespace {

using detail::CallSlot;
using detail::IfMissing;

// The interface of a session the engine answered; null when it answered none.
Interface* Adopt(int tag, Version version, ResultType& result) {
  if (tag == 0) {
    if (result == ResultTypeSuccess) result = ResultTypeFailure;
    return nullptr;
  }
  Interface* iface = InterfaceManager::CreateInterface(tag, version);
  // An engine without this entry point still gives a usable session.
  ResultType installed = ResultTypeSuccess;
  CallSlot<slots::InteractionUpdateReferenceAttributes, IfMissing::Skip>(
      &installed, iface->GetHandle(), &installed);
  if (result == ResultTypeSuccess) result = installed;
  return iface;
}

}  // namespace

Interface::Interface(int tag, Version version)
    : m_version(version), m_checkArguments(StaticData::GetCheckArgumentsDefault()) {
  m_handle.tag = tag;
  m_handle.owner = this;
}

Interface* Interface::CreateInteraction(Version version, ResultType& result) {
  result = ResultTypeSuccess;
  const int tag = CallSlot<slots::CreateInteraction>(&result, version, &result);
  if (result == ResultTypeEntryPointNotAvailable) return nullptr;
  return Adopt(tag, version, result);
}

Interface* Interface::CreateInteractionFromXML(Version version, SnapshotRepresentation& text,
                                               ResultType& result) {
  result = ResultTypeSuccess;
  const int tag = CallSlot<slots::CreateInteractionFromXML>(&result, version, text, &result);
  if (result == ResultTypeEntryPointNotAvailable) return nullptr;
  return Adopt(tag, version, result);
}

Interface* Interface::DebugLoadInteractionFromFile(Version version, const char* file,
                                                   ResultType& result) {
  result = file != nullptr ? ResultTypeSuccess : ResultTypeFailure;
  if (file == nullptr) return nullptr;
  const int tag = CallSlot<slots::DebugLoadInteractionFromFile>(&result, version, file, &result);
  if (result == ResultTypeEntryPointNotAvailable) return nullptr;
  return Adopt(tag, version, result);
}

int Interface::DebugLoadInteractionsFromFile(Version version, const char* file,
                                             Array<Interface*>& sessions, ResultType& result) {
  result = file != nullptr ? ResultTypeSuccess : ResultTypeFailure;
  if (file == nullptr) return 0;
  Array<int> tags;
  CallSlot<slots::DebugLoadInteractionsFromFile>(&result, version, file, tags, &result);
  int added = 0;
  for (int i = 0; i < tags.GetSize(); ++i) {
    if (tags[i] == 0) continue;
    ResultType installed = ResultTypeSuccess;
    sessions.Add(Adopt(tags[i], version, installed));
    ++added;
    if (result == ResultTypeSuccess) result = installed;
  }
  return added;
}

void Interface::DebugSaveInteractionToFile(const char* file, ResultType& result) {
  result = file != nullptr ? ResultTypeSuccess : ResultTypeObjectNotFound;
  if (file == nullptr) return;
  CallSlot<slots::DebugSaveInteractionToFile>(&result, &m_handle, file, &result);
}

void Interface::DestroyInteraction() {
  if (Engine::Find<slots::DestroyInteraction>() == nullptr) return;
  CallSlot<slots::DestroyInteraction>(nullptr, &m_handle);
  InterfaceManager::DestroyInterface(this);
}

void Interface::ClearInteractions() {
  CallSlot<slots::ClearInteractions>(nullptr);
  InterfaceManager::ClearInterfaces();
}

int Interface::DebugGeneralInformation(int kind, char* buffer, int bufferSize) {
  // The engine is not told the buffer's size, so the length is asked first.
  const int length = CallSlot<slots::DebugGeneralInformation>(nullptr, nullptr, kind, nullptr);
  if (length <= 0 || buffer == nullptr || bufferSize < length) return length;
  return CallSlot<slots::DebugGeneralInformation>(nullptr, nullptr, kind, buffer);
}

void Interface::InteractionUpdateReferenceAttributes(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::InteractionUpdateReferenceAttributes>(&result, &m_handle, &result);
}

bool Interface::OperationConfigure(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationConfigure>(&result, &m_handle, &result);
}

void Interface::OperationStart(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStart>(&result, &m_handle, &result);
}

UpdateStatus Interface::OperationUpdate(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationUpdate>(&result, &m_handle, &result);
}

void Interface::OperationEnd(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationEnd>(&result, &m_handle, &result);
}

void Interface::OperationAbort(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationAbort>(&result, &m_handle, &result);
}

void Interface::OperationClear(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationClear>(&result, &m_handle, &result);
}

void Interface::OperationResetConfigure(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationResetConfigure>(&result, &m_handle, &result);
}

bool Interface::OperationPreviewConfigure(const OperationPreviewConfigureInputData& input,
                                          ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationPreviewConfigure>(&result, &m_handle, input, nullptr, &result);
}

bool Interface::OperationProcessRules(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationProcessRules>(&result, &m_handle, &result);
}

void Interface::OperationPropagate(Array<int>* references, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationPropagate>(&result, &m_handle, references, &result);
}

UpdateStatus Interface::OperationSnapUpdate(const Array<Array<int>>& conditions,
                                            Array<SnappingConditionStatus>* statuses,
                                            ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationSnapUpdate>(&result, &m_handle, conditions, nullptr, statuses,
                                              &result);
}

int Interface::CreateReference(int entity, int instance, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::CreateReference>(&result, &m_handle, entity, instance, &result);
}

void Interface::AddSelectedReference(int reference, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::AddSelectedReference>(&result, &m_handle, reference, &result);
}

void Interface::RemoveSelectedReference(int reference, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::RemoveSelectedReference>(&result, &m_handle, reference, &result);
}

void Interface::OptionSetGeometricFindAlgorithm(GeometricFindAlgorithm algorithm,
                                                ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetGeometricFindAlgorithm>(&result, &m_handle, algorithm, &result);
}

GeometricFindAlgorithm Interface::OptionGetGeometricFindAlgorithm(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetGeometricFindAlgorithm>(&result, &m_handle, &result);
}

void Interface::OptionSetGeometricFindData(const GeometricFindData& data, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetGeometricFindData>(&result, &m_handle, data, &result);
}

void Interface::OptionGetGeometricFindData(GeometricFindData& data, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionGetGeometricFindData>(&result, &m_handle, data, &result);
}

void Interface::OptionSetFindRelationGeometryOption(FindRelationType relation,
                                                    FindGeometryType from, FindGeometryType to,
                                                    int level, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindRelationGeometryOption>(&result, &m_handle, relation, from, to,
                                                       level, &result);
}

int Interface::OptionGetFindRelationGeometryOption(FindRelationType relation,
                                                   FindGeometryType from, FindGeometryType to,
                                                   ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindRelationGeometryOption>(&result, &m_handle, relation, from,
                                                              to, &result);
}

void Interface::OptionResetAllRelationGeometryOptions(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionResetAllRelationGeometryOptions>(&result, &m_handle, &result);
}

void Interface::OptionSetFindSymmetryPlanes(const Array<int>& references, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindSymmetryPlanes>(&result, &m_handle, references, &result);
}

int Interface::OptionGetFindSymmetryPlanes(Array<int>* references, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindSymmetryPlanes>(&result, &m_handle, references, &result);
}

void Interface::OperationSetChangeConnectorNeutralFactor(const Array<int>& entities,
                                                         const Array<double>& factors,
                                                         ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetChangeConnectorNeutralFactor>(&result, &m_handle, entities, factors,
                                                            nullptr, &result);
}

void Interface::OperationSetChangeSheetMetalThicknessValues(const Array<int>& entities,
                                                            const Array<double>& thicknesses,
                                                            ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetChangeSheetMetalThicknessValues>(&result, &m_handle, entities,
                                                               thicknesses, nullptr, &result);
}

void Interface::OperationSetCreateOffset(const Array<Array<int>>& firstGroups,
                                         const Array<Array<int>>& secondGroups,
                                         const Array<double>& values, int options,
                                         ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetCreateOffset>(&result, &m_handle, firstGroups, secondGroups, values,
                                            options, &result);
}

void Interface::OperationSetDragBlendRadius(const Array<int>& blends, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragBlendRadius>(&result, &m_handle, blends, &result);
}

void Interface::OperationSetDragByTransform(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragByTransform>(&result, &m_handle, &result);
}

void Interface::OperationSetDragCircularFacePatternSpacing(int pattern, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragCircularFacePatternSpacing>(&result, &m_handle, pattern, &result);
}

void Interface::OperationSetDragEqualRelationsValue(const Array<int>& relations,
                                                    ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragEqualRelationsValue>(&result, &m_handle, relations, &result);
}

void Interface::OperationSetDragLinear(const double* point, const double* direction,
                                       const double* dragPoint, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragLinear>(&result, &m_handle, point, direction, dragPoint, &result);
}

void Interface::OperationSetDragOffsetValues(const Array<int>& faces, int options,
                                             ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragOffsetValues>(&result, &m_handle, faces, options, &result);
}

void Interface::OperationSetDragPlanar(const double* point, const double* normal,
                                       const double* dragPoint, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragPlanar>(&result, &m_handle, point, normal, dragPoint, &result);
}

void Interface::OperationSetDragRectangularFacePatternXSpacing(int pattern, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragRectangularFacePatternXSpacing>(&result, &m_handle, pattern,
                                                                  &result);
}

void Interface::OperationSetDragRectangularFacePatternYSpacing(int pattern, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragRectangularFacePatternYSpacing>(&result, &m_handle, pattern,
                                                                  &result);
}

void Interface::OperationSetDragRelationValue(int relation, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragRelationValue>(&result, &m_handle, relation, &result);
}

void Interface::OperationSetDragRotate(const double* axisPoint, const double* axisDirection,
                                       ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragRotate>(&result, &m_handle, axisPoint, axisDirection, &result);
}

void Interface::OperationSetDragScaleValue(const Array<int>& faces, const double* point,
                                           ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragScaleValue>(&result, &m_handle, faces, point, nullptr, &result);
}

void Interface::OperationSetDragShellThickness(const Array<int>& faces, bool bothSides,
                                               ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetDragShellThickness>(&result, &m_handle, faces, bothSides, &result);
}

void Interface::OperationSetEditChamfers(const Array<Array<ChamferData>>& chains, int kind,
                                         ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetEditChamfers>(&result, &m_handle, chains, kind, &result);
}

void Interface::OperationSetEditCircularFacePattern(int pattern,
                                                    const EditCircularFacePatternData& data,
                                                    ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetEditCircularFacePattern>(&result, &m_handle, pattern, data, nullptr,
                                                       &result);
}

void Interface::OperationSetEditCorners(const Array<int>& corners, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetEditCorners>(&result, &m_handle, corners, nullptr, &result);
}

void Interface::OperationSetEditFeatures(const Array<int>& faces, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetEditFeatures>(&result, &m_handle, faces, nullptr, &result);
}

void Interface::OperationSetEditRectangularFacePattern(int pattern,
                                                       const EditRectangularFacePatternData& data,
                                                       ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetEditRectangularFacePattern>(&result, &m_handle, pattern, data,
                                                          nullptr, &result);
}

void Interface::OperationSetNewEquivalenceClass(int equivalenceClass, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetNewEquivalenceClass>(&result, &m_handle, equivalenceClass, &result);
}

void Interface::OperationSetNewRelation(int relation, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetNewRelation>(&result, &m_handle, relation, &result);
}

void Interface::OperationSetReplace(const Array<int>& faces, const Array<int>& replacements,
                                    const Array<int>& thirdList, int options, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetReplace>(&result, &m_handle, faces, replacements, thirdList, options,
                                       &result);
}

void Interface::OperationSetTaper(const Array<int>& faces, const Array<Array<int>>& faceGroups,
                                  const Array<double>& values, const double* direction, int options,
                                  ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationSetTaper>(&result, &m_handle, faces, faceGroups, values, direction,
                                     options, &result);
}

void Interface::OperationStepDragBlendRadius(double radius, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStepDragBlendRadius>(&result, &m_handle, radius, &result);
}

void Interface::OperationStepDragByTransform(const double transform[4][4], ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStepDragByTransform>(&result, &m_handle, transform, &result);
}

void Interface::OperationStepDragCircularFacePatternSpacing(int pattern, double spacing,
                                                            ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStepDragCircularFacePatternSpacing>(&result, &m_handle, pattern, spacing,
                                                               &result);
}

void Interface::OperationStepDragLinear(const double* position, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStepDragLinear>(&result, &m_handle, position, &result);
}

void Interface::OperationStepDragOffsetValues(const Array<double>& offsets, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStepDragOffsetValues>(&result, &m_handle, offsets, &result);
}

void Interface::OperationStepDragPlanar(const double* position, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStepDragPlanar>(&result, &m_handle, position, &result);
}

void Interface::OperationStepDragRectangularFacePatternXSpacing(int pattern, double spacing,
                                                                ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStepDragRectangularFacePatternXSpacing>(&result, &m_handle, pattern,
                                                                   spacing, &result);
}

void Interface::OperationStepDragRectangularFacePatternYSpacing(int pattern, double spacing,
                                                                ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStepDragRectangularFacePatternYSpacing>(&result, &m_handle, pattern,
                                                                   spacing, &result);
}

void Interface::OperationStepDragRelationValue(int relation, double value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStepDragRelationValue>(&result, &m_handle, relation, value, &result);
}

void Interface::OperationStepDragRotate(double angle, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStepDragRotate>(&result, &m_handle, angle, &result);
}

void Interface::OperationStepDragScaleValue(double scale, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStepDragScaleValue>(&result, &m_handle, scale, &result);
}

void Interface::OperationStepDragShellThickness(double thickness, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStepDragShellThickness>(&result, &m_handle, thickness, &result);
}

bool Interface::OperationGetAuxiliaryFlag(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationGetAuxiliaryFlag>(&result, &m_handle, nullptr, &result);
}

bool Interface::OperationGetConfigured(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationGetConfigured>(&result, &m_handle, &result);
}

void Interface::OperationGetConstraintGeometry(double* first, double* second, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetConstraintGeometry>(&result, &m_handle, first, second, &result);
}

void Interface::OperationGetDirection(double* direction, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetDirection>(&result, &m_handle, direction, &result);
}

void Interface::OperationGetDragPosition(double* position, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetDragPosition>(&result, &m_handle, position, &result);
}

double Interface::OperationGetDragScaleValue(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationGetDragScaleValue>(&result, &m_handle, &result);
}

void Interface::OperationGetDragTransform(double transform[4][4], ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetDragTransform>(&result, &m_handle, transform, &result);
}

double Interface::OperationGetEntityValue(int entity, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationGetEntityValue>(&result, &m_handle, entity, &result);
}

void Interface::OperationGetInputSeeds(Array<int>& seeds, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetInputSeeds>(&result, &m_handle, seeds, &result);
}

int Interface::OperationGetOperationEntities(Array<int>* entities, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationGetOperationEntities>(&result, &m_handle, entities, &result);
}

int Interface::OperationGetOptions(int operation, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationGetOptions>(&result, &m_handle, operation, &result);
}

void Interface::OperationGetPosition(double* position, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetPosition>(&result, &m_handle, nullptr, position, &result);
}

void Interface::OperationGetSnapEntities(Array<int>& first, Array<int>& second,
                                         ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetSnapEntities>(&result, &m_handle, first, second, &result);
}

void Interface::OperationGetSolveInformation(int entity, SolveInformation& information,
                                             ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetSolveInformation>(&result, &m_handle, entity, nullptr, information,
                                                &result);
}

void Interface::OperationGetSmallChangeReport(const SmallChangeData& criteria,
                                              SmallChangeReport& report, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetSmallChangeReport>(&result, &m_handle, criteria, nullptr, report,
                                                 &result);
}

void Interface::OperationGetUpdateInformation(UpdateInformation& information, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetUpdateInformation>(&result, &m_handle, information, &result);
}

bool Interface::OperationGetSolved(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationGetSolved>(&result, &m_handle, &result);
}

void Interface::OperationGetStartPosition(double* position, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetStartPosition>(&result, &m_handle, position, &result);
}

bool Interface::OperationGetStarted(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationGetStarted>(&result, &m_handle, &result);
}

OperationType Interface::OperationGetType(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationGetType>(&result, &m_handle, &result);
}

void Interface::OperationGetMissedRelationships(int options,
                                                Array<MissedRelationshipData>& relationships,
                                                ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetMissedRelationships>(&result, &m_handle, options, relationships,
                                                   &result);
}

int Interface::OperationGetMissedRelationshipsOptionsGetCoPlaxisPlaneRefs(int options,
                                                                          Array<int>* references,
                                                                          ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationGetMissedRelationshipsOptionsGetCoPlaxisPlaneRefs>(
      &result, &m_handle, options, references, &result);
}

void Interface::OperationGetMissedRelationshipsOptionsGetFindLevels(int options,
                                                                    GeometricFindData& levels,
                                                                    ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetMissedRelationshipsOptionsGetFindLevels>(&result, &m_handle, options,
                                                                       levels, &result);
}

int Interface::OperationGetMissedRelationshipsOptionsGetSymmetryPlaneRefs(int options,
                                                                          Array<int>* references,
                                                                          ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationGetMissedRelationshipsOptionsGetSymmetryPlaneRefs>(
      &result, &m_handle, options, references, &result);
}

void Interface::OperationGetMissedRelationshipsOptionsSetCoPlaxisPlaneRefs(
    int options, const Array<int>& references, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetMissedRelationshipsOptionsSetCoPlaxisPlaneRefs>(
      &result, &m_handle, options, references, &result);
}

void Interface::OperationGetMissedRelationshipsOptionsSetFindLevels(int options,
                                                                    const GeometricFindData& levels,
                                                                    ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetMissedRelationshipsOptionsSetFindLevels>(&result, &m_handle, options,
                                                                       levels, &result);
}

void Interface::OperationGetMissedRelationshipsOptionsSetSymmetryPlaneRefs(
    int options, const Array<int>& references, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetMissedRelationshipsOptionsSetSymmetryPlaneRefs>(
      &result, &m_handle, options, references, &result);
}

void Interface::OperationGetOriginalFoundRelationships(
    Array<GeometricRelationshipData>& relationships, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetOriginalFoundRelationships>(&result, &m_handle, nullptr,
                                                          relationships, &result);
}

void Interface::OperationGetPatternOccurrenceTransform(int pattern, int occurrence,
                                                       double transform[4][4],
                                                       ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationGetPatternOccurrenceTransform>(&result, &m_handle, nullptr, pattern,
                                                          occurrence, transform, &result);
}

void Interface::FoundRelationshipGetMemberData(int index, Array<RelationshipMemberData>& members,
                                               ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::FoundRelationshipGetMemberData>(&result, &m_handle, index, members, &result);
}

GeometricFindRelationshipType Interface::FoundRelationshipGetType(int index, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::FoundRelationshipGetType>(&result, &m_handle, index, &result);
}

void Interface::FoundRelationshipInformationGetAuxiliaryInfo(int information,
                                                             Array<int>& references,
                                                             ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::FoundRelationshipInformationGetAuxiliaryInfo>(&result, &m_handle, information,
                                                                references, &result);
}

void Interface::FoundRelationshipInformationGetCoplaxisPlaneData(int information,
                                                                 double origin[3],
                                                                 double direction[3],
                                                                 ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::FoundRelationshipInformationGetCoplaxisPlaneData>(
      &result, &m_handle, information, origin, direction, &result);
}

void Interface::FoundRelationshipInformationGetFoundRelationshipIndices(int information,
                                                                        Array<int>& indices,
                                                                        ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::FoundRelationshipInformationGetFoundRelationshipIndices>(
      &result, &m_handle, information, indices, &result);
}

bool Interface::FoundRelationshipInformationGetIsPreConfigureFind(int information) {
  return CallSlot<slots::FoundRelationshipInformationGetIsPreConfigureFind>(nullptr, &m_handle,
                                                                            information);
}

void Interface::FoundRelationshipInformationGetMemberGroupings(
    int information, Array<Array<RelationshipMemberData>>& groupings, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::FoundRelationshipInformationGetMemberGroupings>(&result, &m_handle, information,
                                                                  groupings, &result);
}

void Interface::FoundRelationshipInformationGetSymmetryInfoData(
    int information, Array<RelationshipSymmetryData>& symmetry, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::FoundRelationshipInformationGetSymmetryInfoData>(&result, &m_handle,
                                                                   information, symmetry, &result);
}

GeometricFindRelationshipType Interface::FoundRelationshipInformationGetType(int information,
                                                                            ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::FoundRelationshipInformationGetType>(&result, &m_handle, information,
                                                              &result);
}

void Interface::FoundRelationshipInformationSetMemberGroupings(
    int information, const Array<Array<RelationshipMemberData>>& groupings, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::FoundRelationshipInformationSetMemberGroupings>(&result, &m_handle, information,
                                                                  groupings, &result);
}

void Interface::FoundRelationshipInformationSetSymmetryInfoData(
    int information, const Array<RelationshipSymmetryData>& symmetry, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::FoundRelationshipInformationSetSymmetryInfoData>(&result, &m_handle,
                                                                   information, symmetry, &result);
}

}  // namespace ZEM
