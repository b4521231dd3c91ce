/*
 * Feeds records of found data into the solver, choosing the solver operation from the record's
 * type. The overload taking a pointer does the work for one record and marks it as added; the
 * other two call it and then process the lists from which bonds are added. Failures come from
 * three places: the operation's own return value, the error it reports, and the result the solver
 * still holds from earlier work. The mark on the record makes adding it again harmless.
 */
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureFoundDataArray.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/objects/WrapCut.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"
#include "solver/constructions/EntityPatternStar.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

namespace {

// The record's object as the kind it is meant to be; null for any other object.
template <typename T>
T* ObjectAs(const ConfigureFoundData& data) {
  return dynamic_cast<T*>(data.GetZEMObject());
}

}  // namespace

// Returns true at once for a record already added or marked pure, and in that case result is not
// written, so a caller that reads it has to set it beforehand.
bool Solver::AddFoundData(ConfigureFoundData* data, Interaction* interaction,
                          ZEM::ResultType* result) {
  if (data->WasAddedToSolver() || data->GetIsPure()) return true;
  // Operations that return nothing leave both values as they are; their failures can show only
  // through the solver's own result, which is read after the switch.
  ZEM::ResultType error = ZEM::ResultTypeSuccess;
  bool outcome = true;
  const std::vector<int32_t>& entities = data->GetEntityData();
  switch (static_cast<int32_t>(data->GetType())) {
    case ConfigureFoundDataTypeFeature:
      outcome = AddProceduralFeature(data, interaction);
      break;
    case ConfigureFoundDataTypeRelation:
      outcome = AddRelation(ObjectAs<Relation>(*data), data->GetAddRelationAsRigidGroups(),
                            &data->GetAdditionalSymmetricEntityPairs(), &error);
      break;
    case ConfigureFoundDataTypeShell:
    case ConfigureFoundDataTypeOffset:
      AddOffset(data->GetOffsetData(), interaction);
      break;
    case ConfigureFoundDataTypePattern: {
      Pattern* pattern = ObjectAs<Pattern>(*data);
      // Without entities the record describes a whole pattern, identified by its index and
      // references. With entities it is a list of patterned vertices for the pattern's star, and
      // is passed over when the star is of another kind.
      if (entities.empty()) {
        AddPattern(pattern, data->GetPatternIndex(), &data->GetPatternReferences());
      } else {
        // One vertex per occurrence, the first the master.
        if (auto* full =
                dynamic_cast<EntityPatternStar*>(GetOrMakeEntityPatternStar(pattern, nullptr)))
          full->AddPatternedVertices(std::vector<int>(entities.begin(), entities.end()));
      }
      break;
    }
    case ConfigureFoundDataTypeSectionCluster:
      outcome = AddSectionCluster(interaction, data->GetSectionClusterData(), &error);
      break;
    case ConfigureFoundDataTypeVirtualVertex:
      AddVirtualVertex(ObjectAs<VirtualVertex>(*data));
      break;
    case ConfigureFoundDataTypeReblend: {
      // The operation takes the data by reference; the record keeps its own.
      ReblendData reblend = data->GetReblendData();
      outcome = AddReblend(reblend, interaction, &error);
      break;
    }
    case ConfigureFoundDataTypeTopological:
      outcome = AddTopological(entities, interaction, &error, "topological");
      break;
    case ConfigureFoundDataTypeTippingPoint: {
      // Copied to a local first, as for the reblend, so the operation works on the copy and not on
      // the record.
      TippingPointData tipping = data->GetTippingPointData();
      AddTippingPoint(tipping, interaction);
      break;
    }
    case ConfigureFoundDataTypeRPFUnder:
      AddRPFUnder(data->GetEntityTag(), interaction, data->GetDefineRPFUnderRigidity(),
                  data->IsFixedEntity(), data->GetFoundSolverFlag());
      break;
    case ConfigureFoundDataTypePlate:
      AddPlate(data->GetEntityTag(), interaction, data);
      break;
    case ConfigureFoundDataTypeRigidThicknessFace:
      AddRigidThicknessFace(data->GetEntityTag(), interaction);
      break;
    case ConfigureFoundDataTypeConnector:
      AddConnector(data->GetEntityTag(), interaction, data->GetZEMObject());
      break;
    case ConfigureFoundDataTypeEquation:
      AddEquation(&data->GetEquationData());
      break;
    case ConfigureFoundDataTypeCoincidentFeatureUnders:
      AddCoincidentFaces(entities, interaction, "Coi Feature Unders");
      break;
    case ConfigureFoundDataTypeFixedEntity:
      AddFixedEntity(data->GetEntityTag(), interaction);
      break;
    case ConfigureFoundDataTypeSymmetricPlates:
      AddSymmetricPlates(entities, ObjectAs<Relation>(*data), interaction);
      break;
    case ConfigureFoundDataTypeEquivalenceClass:
      AddEquivalenceClass(ObjectAs<EquivalenceClass>(*data), data->IsHeadReferenceOnly());
      break;
    case ConfigureFoundDataTypeBodyStarReference:
      AddToBodyStarMap(interaction, {data->GetEntityTag(), data->GetInstance()},
                       data->GetBehaviour(), GeometrySubtypeNone);
      break;
    // Needs no solver operation, yet is accepted, so the record is still marked as added.
    case ConfigureFoundDataTypeCoplaxisPlane:
      break;
    case ConfigureFoundDataTypeCoincidentControl:
      AddCoincidentFaces(entities, interaction, "CoiControl");
      break;
    case ConfigureFoundDataTypeBodyCoordinateSystem:
      outcome = AddBodyCoordinateSystem(ObjectAs<CoordinateSystem>(*data), entities, interaction,
                                        &error);
      break;
    case ConfigureFoundDataTypeContourFlangePosition:
      AddContourFlangePosition(ObjectAs<ContourFlange>(*data), data->GetContourFlangeIndex(),
                               data->GetContourFlangeRow());
      break;
    case ConfigureFoundDataTypeContourFlangeRigidPlates:
      AddContourFlangeRigidPlates(ObjectAs<ContourFlange>(*data), entities,
                                  data->GetContourFlangeIndex());
      break;
    case ConfigureFoundDataTypePatternPosition:
      AddPatternPosition(data->GetPatternPosition());
      break;
    case ConfigureFoundDataTypeHeightLockedBcurve:
      // The first entity is the curve and at most the next two are its vertices. With entities 7,
      // 8, 9 and 10, the curve is 7, control point geometry is made for 8 and 9, and 10 is
      // ignored. A list holding only the curve still makes the curve.
      if (!entities.empty()) {
        SolverHeightLockedBcurve* curve = GetOrMakeSolverHeightLockedBcurve(entities[0]);
        if (curve != nullptr) {
          for (size_t i = 1; i < entities.size() && i < 3; ++i)
            curve->GetOrMakeVertexControlPointGeom(entities[i]);
        }
      }
      break;
    case ConfigureFoundDataTypeContourFlangeMasterDependency:
      AddContourFlangeMasterDependency(ObjectAs<ContourFlange>(*data), entities,
                                       data->GetContourFlangeIndex());
      break;
    case ConfigureFoundDataTypeScaledEdgeOrVertex:
      GetOrMakeSolverScaledEdgeOrVertex(data->GetEntityTag());
      break;
    case ConfigureFoundDataTypeMirror:
      AddMirrorConstructions(data->GetMirrorSymmetryPairs(), data->GetMirrorRigidSymmetryPairs(),
                             data->GetMirrorRigidGroups());
      break;
    case ConfigureFoundDataTypeRigidGroup:
      MakeRigidGroup(interaction, entities, nullptr);
      break;
    case ConfigureFoundDataTypeGeneralCornerRowConnectors:
      AddGeneralCornerRowConnectors(data->GetZEMObject(), data->GetContourFlangeRow(),
                                    data->GetConnectorPair());
      break;
    case ConfigureFoundDataTypeSlotdog:
      // The object itself stays with the solver; only whether there is one counts here.
      outcome = GetOrMakeSolverSlotdog(data->GetSlotdog()) != nullptr;
      break;
    case ConfigureFoundDataTypeWrapCut:
      AddWrapCut(ObjectAs<WrapCut>(*data), entities, interaction, error);
      break;
    case ConfigureFoundDataTypeBendEndCapIntersectionEdge:
      AddIntersectionEdgeConstructionLine(data->GetIntersectionEdgeReferences(),
                                          data->GetEntityTag());
      break;
    case ConfigureFoundDataTypeCorner:
      AddCornerConstraints(ObjectAs<Corner>(*data), data->GetCornerData());
      break;
    default:
      // Chamfer chains, kind 31 and anything past the last kind are not accepted.
      outcome = false;
      break;
  }
  // The operation's own error takes precedence over an older one held by the solver. The record
  // stays unmarked, so it can be added again.
  if (error != 0) {
    if (result != nullptr) *result = error;
    return false;
  }
  // A failure left by an earlier operation holds until it is reset.
  error = ZEM::ResultType(m_solverResult);
  // While the solver holds a result, records that get this far are refused even though their
  // operation has already run. An operation can also return false with no error set, so the return
  // value, not result, tells whether the record was accepted.
  if (error != 0) outcome = false;
  if (result != nullptr) *result = error;
  // Set only on full success, because a marked record returns at the top of the function and its
  // operation is not run again.
  if (outcome) data->SetWasAddedToSolver(true);
  return outcome;
}

// Adds one record with the solver's own interaction and processes the bond lists straight away.
// The answer is then that of the list processing, which does not write to result.
bool Solver::AddFoundData(ConfigureFoundData& data, ZEM::ResultType* result) {
  if (!AddFoundData(&data, m_interaction, result)) return false;
  return ProcessListsForAddBonds();
}

// Stops at the first record that fails, without processing the bond lists. Records before it keep
// their mark, so a second call with the same array passes over them and resumes at the one that
// failed.
bool Solver::AddFoundData(ConfigureFoundDataArray& array, bool deferBondLists,
                          ZEM::ResultType* result) {
  for (ConfigureFoundData& data : array.GetDataVector())
    if (!AddFoundData(&data, array.GetInteraction(), result)) return false;
  // Processing once after the whole array lets the lists collect the work of all its records. With
  // deferBondLists set they are left pending for a later call.
  if (!deferBondLists) ProcessListsForAddBonds();
  return true;
}

}  // namespace ZEMUNIT015
