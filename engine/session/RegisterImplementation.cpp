#include "session/RegisterImplementation.h"

#include <zem/Slots.h>

#include "api/Implementation.h"

// Every row of the shared slot list whose entry point exists is stored here; Store refuses to
// compile an entry point whose type differs from its row. Nothing else happens: no allocation,
// no session, no kernel call.
extern "C" void RegisterImplementation(void** tableD) {
  using ZEMUNIT015::Implementation;
  namespace slots = ZEM::slots;
  slots::Store<slots::CreateInteraction>(tableD, &Implementation::CreateInteraction);
  slots::Store<slots::DestroyInteraction>(tableD, &Implementation::DestroyInteraction);
  slots::Store<slots::ClearInteractions>(tableD, &Implementation::ClearInteractions);
  slots::Store<slots::DebugGeneralInformation>(tableD, &Implementation::DebugGeneralInformation);
  slots::Store<slots::ClearInteraction>(tableD, &Implementation::ClearInteraction);
  slots::Store<slots::InteractionUpdateReferenceAttributes>(
      tableD, &Implementation::InteractionUpdateReferenceAttributes);
  slots::Store<slots::DebugLoadInteractionFromFile>(tableD,
                                                    &Implementation::DebugLoadInteractionFromFile);
  slots::Store<slots::DebugLoadInteractionsFromFile>(
      tableD, &Implementation::DebugLoadInteractionsFromFile);
  slots::Store<slots::DebugSaveInteractionToFile>(tableD,
                                                  &Implementation::DebugSaveInteractionToFile);
  slots::Store<slots::CreateInteractionFromXML>(tableD, &Implementation::CreateInteractionFromXML);
  slots::Store<slots::GetSnapshotRepresentation>(tableD, &Implementation::GetSnapshotRepresentation);
  slots::Store<slots::DebugGenerateZEMDiagnosticsXML>(
      tableD, &Implementation::DebugGenerateZEMDiagnosticsXML);
  slots::Store<slots::FindGeometricRelations>(tableD, &Implementation::FindGeometricRelations);
  slots::Store<slots::FindGeometricRelationsFromEntity>(
      tableD, &Implementation::FindGeometricRelationsFromEntity);
  slots::Store<slots::GetFoundRelationLevel>(tableD, &Implementation::GetFoundRelationLevel);
  slots::Store<slots::GetFoundRelations>(tableD, &Implementation::GetFoundRelations);
  slots::Store<slots::TrackingGetLithocoreMapData>(tableD,
                                                   &Implementation::TrackingGetLithocoreMapData);
  slots::Store<slots::TrackingGetLithocoreLabelData>(
      tableD, &Implementation::TrackingGetLithocoreLabelData);
  slots::Store<slots::TrackingGetZEMData>(tableD, &Implementation::TrackingGetZEMData);
  slots::Store<slots::TrackingGetZEMUpdateData>(tableD, &Implementation::TrackingGetZEMUpdateData);
  slots::Store<slots::TrackingDataGetType>(tableD, &Implementation::TrackingDataGetType);
  slots::Store<slots::TrackingDataGetOldTags>(tableD, &Implementation::TrackingDataGetOldTags);
  slots::Store<slots::TrackingDataGetNewTags>(tableD, &Implementation::TrackingDataGetNewTags);
  slots::Store<slots::OperationConfigure>(tableD, &Implementation::OperationConfigure);
  slots::Store<slots::OperationStart>(tableD, &Implementation::OperationStart);
  slots::Store<slots::OperationUpdate>(tableD, &Implementation::OperationUpdate);
  slots::Store<slots::OperationEnd>(tableD, &Implementation::OperationEnd);
  slots::Store<slots::OperationAbort>(tableD, &Implementation::OperationAbort);
  slots::Store<slots::OperationClear>(tableD, &Implementation::OperationClear);
  slots::Store<slots::OperationResetConfigure>(tableD, &Implementation::OperationResetConfigure);
  slots::Store<slots::OperationPreviewConfigure>(tableD,
                                                 &Implementation::OperationPreviewConfigure);
  slots::Store<slots::OperationProcessRules>(tableD, &Implementation::OperationProcessRules);
  slots::Store<slots::OperationPropagate>(tableD, &Implementation::OperationPropagate);
  slots::Store<slots::OperationSnapUpdate>(tableD, &Implementation::OperationSnapUpdate);
}
