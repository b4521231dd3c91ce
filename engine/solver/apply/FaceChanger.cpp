#include "solver/apply/FaceChanger.h"

#include "configure/base/ConfigureConnectionArray.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace ZEMUNIT015 {

FaceChanger::FaceChanger(Interaction* session, const std::set<ZEMBody>& bodySet,
                         bool recordSolution, SolutionChangeData* solution,
                         ConfigureConnectionArray& connectionArray,
                         LaminarEdgeControlDataUnitArray& controls,
                         ZEM::StepFaceType operatedStepFaceType,
                         ZEM::StepFaceType otherStepFaceType, bool checkEntities)
    : stepFaceTypeForOperatedFaces(operatedStepFaceType),
      stepFaceType(otherStepFaceType),
      interaction(session),
      checkEntitiesExist(checkEntities),
      laminarEdgeControls(controls),
      connections(&connectionArray),
      bodies(bodySet),
      solutionChangeData(solution),
      recordSolutionData(recordSolution) {
  // A connection array shared by several face changers is propagated again for each.
  connections->ClearUsedInKWMPropagationFlags();
  connections->SetFaceChanger(this);
  connections->SetValidateEntities(checkEntitiesExist);
}

FaceChanger::~FaceChanger() {
  for (KWMFaceChangeData* operation : operations) delete operation;
  operations.clear();
  operationPacket.operations.clear();
  filteredOperations.operations.clear();
  savedOperationPacket.operations.clear();
  deferredOperations.clear();
  if (interaction != nullptr) {
    LXUtils& lx = interaction->GetLXUtils();
    for (int32_t tag : temporaryBodies)
      if (lx.EntityIs(tag)) ZEMBody(tag).Delete(interaction->GetVersion());
  }
  // The caller's array outlives this face changer: leave it no pointer to it.
  if (connections->GetFaceChanger() == this) {
    connections->SetFaceChanger(nullptr);
    connections->SetSolvedChanges(nullptr);
  }
}

}  // namespace ZEMUNIT015
