/*
 * Sets up and tears down the state of one face change, and files operations for later. Both public
 * constructors go through the private one, which settles whether the caller's connection array or
 * the own one is used, and then tie that array to this object. Operations put aside by
 * StoreOperation wait in two parallel lists. The destructor deletes the operations, then the
 * temporary labels, bodies and curves, and finally unties the array.
 */
#include "solver/apply/FaceChanger.h"

#include <tuple>

#include "configure/base/ConfigureConnectionArray.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace ZEMUNIT015 {

// Equal sizes, sides and alignment make two offsets one entry of a set. One face per side sorts
// before two faces on side 1, whatever the tags; std::cref spares copying the sides.
bool OffsetDataLessThan::operator()(const OffsetData& a, const OffsetData& b) const {
  // Sizes first, so that the sides compare element by element only between equal counts.
  const auto key = [](const OffsetData& o) {
    return std::make_tuple(o.GetSide1Faces().size(), o.GetSide2Faces().size(),
                           std::cref(o.GetSide1Faces()), std::cref(o.GetSide2Faces()),
                           o.GetAlignment());
  };
  return key(a) < key(b);
}

// Without an array, connections points at the own member, so later code need not tell the two
// forms apart. The laminar edge controls are copied.
FaceChanger::FaceChanger(Interaction* session, bool recordSolution, SolutionChangeData* solution,
                         ConfigureConnectionArray* connectionArray,
                         LaminarEdgeControlDataUnitArray& controls,
                         ZEM::StepFaceType operatedStepFaceType,
                         ZEM::StepFaceType otherStepFaceType, bool checkEntities)
    : stepFaceTypeForOperatedFaces(operatedStepFaceType),
      stepFaceType(otherStepFaceType),
      interaction(session),
      checkEntitiesExist(checkEntities),
      laminarEdgeControls(controls),
      connections(connectionArray != nullptr ? connectionArray : &ownConnections),
      solutionChangeData(solution),
      recordSolutionData(recordSolution) {}

FaceChanger::FaceChanger(Interaction* session, const std::set<ZEMBody>& bodySet,
                         bool recordSolution, SolutionChangeData* solution,
                         ConfigureConnectionArray& connectionArray,
                         LaminarEdgeControlDataUnitArray& controls,
                         ZEM::StepFaceType operatedStepFaceType,
                         ZEM::StepFaceType otherStepFaceType, bool checkEntities)
    : FaceChanger(session, recordSolution, solution, &connectionArray, controls,
                  operatedStepFaceType, otherStepFaceType, checkEntities) {
  bodies = bodySet;
  // A connection array shared by several face changers is propagated again for each.
  connections->ClearUsedInKWMPropagationFlags();
  // Replaces any earlier face changer in the shared array, so the one constructed last is the one
  // it refers to.
  connections->SetFaceChanger(this);
  connections->SetValidateEntities(checkEntitiesExist);
}

FaceChanger::FaceChanger(Interaction* session, bool recordSolution, SolutionChangeData* solution,
                         ReblendChainArray& reblendChains, OffsetDataArray& offsets,
                         ChamferChainArray& chamferChains,
                         LaminarEdgeControlDataUnitArray& controls,
                         CoincidentControlDataArray& coincidentControls,
                         ZEM::StepFaceType operatedStepFaceType,
                         ZEM::StepFaceType otherStepFaceType, bool checkEntities)
    : FaceChanger(session, recordSolution, solution, nullptr, controls, operatedStepFaceType,
                  otherStepFaceType, checkEntities) {
  ownConnections.AssignOffsetDataArray(offsets);
  ownConnections.AssignReblendChainArray(reblendChains);
  ownConnections.AssignCoincidentControlDataArray(coincidentControls);
  ownConnections.AssignChamferChainArray(chamferChains);
  ownConnections.SetValidateEntities(checkEntitiesExist);
  ownConnections.SetFaceChanger(this);
  ownConnections.AddDependentChamferConnections(chamferChains.GetAllChamferData());
  // Indexing follows the last addition, after the dependent chamfer connections have joined the
  // assigned arrays.
  ownConnections.IndexConnections();
  ownConnections.ClearUsedInKWMPropagationFlags();
}

// Face and operation share an index in the two lists, so a null operation still takes its place.
void FaceChanger::StoreOperation(int32_t face, KWMFaceChangeData* operation, bool fromOperation) {
  deferredFaces.push_back(face);
  deferredOperations.push_back(operation);
  if (operation != nullptr) operation->SetIsFromZEMOperation(fromOperation);
}

void FaceChanger::AddUnchangedEdgeOperation(int32_t entity) {
  KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
  operation->ResetToNoChange();
  // Set after the reset, so that the unset type is the one that stands.
  operation->SetType(KWMFaceChangeTypeUnset);
  AddOperation(entity, operation, false);
}

FaceChanger::~FaceChanger() {
  // Only this list deletes; the packets and the deferred list hold plain pointers and are merely
  // cleared, since deleting through them too would free an operation twice.
  for (KWMFaceChangeData* operation : operations) delete operation;
  operations.clear();
  DeleteTemporaryChamferLabels();
  operationPacket.operations.clear();
  filteredOperations.operations.clear();
  savedOperationPacket.operations.clear();
  deferredOperations.clear();
  if (interaction != nullptr) {
    LXUtils& lx = interaction->GetLXUtils();
    // A tag may have vanished during the change, so each is checked before deletion. Without an
    // interaction this cleanup is skipped.
    for (int32_t tag : temporaryBodies)
      if (lx.EntityIs(tag)) ZEMBody(tag).Delete(interaction->GetVersion());
    for (int32_t tag : temporaryCurves)
      if (lx.EntityIs(tag)) lx.EntityDelete(tag);
  }
  // The caller's array outlives this face changer: leave it no pointer to it.
  if (connections->GetFaceChanger() == this) {
    // Reached only while the array still refers to this object; if a later face changer has taken
    // it over, its pointers are left alone.
    connections->SetFaceChanger(nullptr);
    connections->SetSolvedChanges(nullptr);
  }
}

}  // namespace ZEMUNIT015
