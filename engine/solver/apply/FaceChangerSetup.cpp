// The face changer's operations from a solve: per solver operation first, then per changed
// face, then the steps that derive operations from those.
#include <zem/StaticData.h>

#include <cmath>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/base/ConfigureConnectionOffsetRelation.h"
#include "configure/base/ReblendChain.h"
#include "foundation/Assertions.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "finders/identify/TemporaryChamferLabelData.h"
#include "toolkit/KWMUtils.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "model/base/Profile.h"
#include "model/structure/Relation.h"
#include "solver/operations/BlendRadiusOp.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverEvaluate.h"
#include "edits/CreateOffsetOptions.h"
#include "edits/TaperOptions.h"
#include "configure/base/OffsetData.h"
#include "solver/operations/OffsetFacesOp.h"
#include "solver/operations/SolverCreateOffset.h"
#include "solver/operations/SolverDragScaleValue.h"
#include "solver/operations/SolverEditChamfers.h"
#include "solver/operations/SolverReplace.h"
#include "solver/operations/SolverTaper.h"
#include "solver/operations/SolverOperation.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// The solver operations come first and note the seeds they cover; the remaining changes follow
// face by face, and the derived steps build on both. A failure among the solver operations returns
// at once, with none of the later steps run. A failure among the remaining faces is returned only
// at the end, after the derived steps have run on what was stored.
bool FaceChanger::Setup(ChangeMap& changes, OperationsManager* solverOperations,
                        UpdateManager* manager, ChangeMap* extraChanges) {
  connections->SetSolvedChanges(&changes);
  // Kept as a member because the set-up steps and the later filtering map between profile edges
  // and swept faces through it. It may be null, so its users test it first.
  updateManager = manager;
  std::set<int32_t> handledSeeds;
  if (solverOperations != nullptr &&
      !SetupSolverOperations(solverOperations, changes, handledSeeds))
    return false;
  PropagateProfileAndSketchEdgeChanges(changes, manager, extraChanges);
  // Gathered only after the propagation above, so that entries it may add to the map are covered.
  // Seeds already covered by an operation are left out, or they would be set up a second time.
  std::vector<int32_t> remainingEntities;
  for (const auto& entry : changes)
    if (handledSeeds.count(entry.first) == 0) remainingEntities.push_back(entry.first);
  const bool result = SetupChangedFaces(remainingEntities, changes, false);
  PropagateDeferredOperations();
  PropagatePacketOperations();
  AddBendlessConnectorOperations(changes, solverOperations);
  // The edges with new curves: the positioned bends' edges, laid on the curves the solve gave.
  if (manager != nullptr)
    for (const auto& [edge, curve] : manager->GetBendEdgeReplacementCurves())
      options.AddEdgeCurve(edge, curve.first, 0.0, interaction->GetModellingTolerance(), 0,
                           curve.second ? 2 : 1);
  AddLaminarEdgeControls();
  AddChangedEdges(changes);
  return result;
}

// Replaces the whole body set, which stays narrowed after the call. The set-ups for blend radius,
// offset, replace, taper and chamfer operations read that set, so their faces in other bodies are
// passed over.
bool FaceChanger::SetupForSingleBody(ChangeMap& changes, OperationsManager* solverOperations,
                                     ZEMBody body, UpdateManager* manager) {
  bodies.clear();
  bodies.insert(body);
  return Setup(changes, solverOperations, manager, nullptr);
}

// An operation type with a set-up of its own is finished there, and continue moves on to the next
// operation. The other types leave the switch and get their operations from the solved changes of
// their seeds. The loop condition tests the result, so the first failure ends the loop.
bool FaceChanger::SetupSolverOperations(OperationsManager* solverOperations, ChangeMap& changes,
                                        std::set<int32_t>& handledSeeds) {
  bool success = true;
  for (int i = 0; i < solverOperations->Count() && success; ++i) {
    SolverOperation* operation = solverOperations->GetOperation(i);
    if (operation == nullptr) continue;
    std::vector<int32_t> operationFaces;
    if (operation->GetOperationFaces(operationFaces)) operationFaceLists.push_back(operationFaces);
    switch (operation->GetType()) {
      case ZEM::OperationTypeBlendRadius:
        success = SetupBlendRadiusOperation(operation);
        continue;
      case ZEM::OperationTypeOffsetFaces:
      case ZEM::OperationTypeOffsetFacesShellThickness:
      case ZEM::OperationTypeOffsetFacesPlateThickness:
        success = SetupOffsetFacesOperation(operation);
        continue;
      case ZEM::OperationTypeReplaceWithFaces:
      case ZEM::OperationTypeReplaceWithoutFaces:
        success = SetupReplaceOperation(operation);
        continue;
      case ZEM::OperationTypeCreateOffset:
        success = SetupCreateOffsetOperation(operation);
        continue;
      case ZEM::OperationTypeTaper:
        success = SetupTaperOperation(operation);
        continue;
      case ZEM::OperationTypeEditChamfers:
        success = SetupEditChamfersOperation(operation);
        continue;
      case ZEM::OperationTypeDragScaleValue:
        success = SetupDragScaleValueOperation(operation, handledSeeds);
        continue;
      default:
        break;
    }
    std::vector<RefDefPair> seeds;
    operation->GetSeedData(seeds);
    std::vector<int32_t> faces;
    // The set of handled seeds goes along because Setup later consults it to leave these entities
    // out of the remaining changes.
    CollectSeedEntities(seeds, handledSeeds, faces);
    // Evaluated left to right, so the connection steps run only when the seeds' own changes
    // succeeded.
    success = SetupChangedFaces(faces, changes, true) &&
              SetupOffsetRelationConnections(operation, changes) &&
              SetupIdenticalClassConnection(operation, changes);
  }
  return success;
}

// Entities that are not faces, or have no solved change, are passed over without failing.
// Operations from a blend chain are stored as soon as the chain is met; the others are collected
// and stored after the loop, including those made before a failure.
bool FaceChanger::SetupChangedFaces(const std::vector<int32_t>& entities, ChangeMap& changes,
                                    bool fromOperation) {
  LXUtils& lx = interaction->GetLXUtils();
  std::vector<int32_t> faces;
  std::vector<KWMFaceChangeData*> made;
  bool success = true;
  for (size_t i = 0; i < entities.size() && success; ++i) {
    const int32_t face = entities[i];
    if (!lx.EntityIsFace(face)) continue;
    auto change = changes.find(face);
    if (change == changes.end()) continue;
    ConfigureConnectionArray::ConnectionList chainConnections;
    connections->GetDependentObjectsOfType(face, ConfigureConnectionTypeBlendChain,
                                           &chainConnections);
    // The blend chain may be recorded on the profile edge instead of the face swept from it, so
    // both are asked. The mapping writes to its argument, hence the separate variable.
    int32_t profileEdge = face;
    if (updateManager != nullptr &&
        updateManager->MapToProfileEdgeIfEntityIsSweptFace(profileEdge) && profileEdge != face)
      connections->GetDependentObjectsOfType(profileEdge, ConfigureConnectionTypeBlendChain,
                                             &chainConnections);
    const ConfigureConnection* chosen = nullptr;
    // The first chain not used so far is taken, provided the face is a blend. A face whose chains
    // are all used goes on to an ordinary replacement operation.
    for (const ConfigureConnection* connection : chainConnections)
      if (connection != nullptr && !connection->IsUsedInKWMPropagation() &&
          connections->ContainsTagAsBlend(face, nullptr)) {
        chosen = connection;
        break;
      }
    if (chosen != nullptr) {
      PropagateChangedBlendChain(*chosen, face, fromOperation);
      continue;
    }
    CountTestStatistics(face, change->second);
    success = GenerateReplacementOperation(face, change->second, faces, made);
  }
  for (size_t i = 0; i < faces.size(); ++i) StoreOperation(faces[i], made[i], fromOperation);
  return success;
}

// Lets the chain make the operations for its faces, then sorts them by radius: those that bring a
// new radius are stored now, the others wait in the deferred lists for
// PropagateDeferredOperations. The used flag keeps the chain from being expanded again for its
// next changed face.
void FaceChanger::PropagateChangedBlendChain(const ConfigureConnection& chain, int32_t face,
                                             bool fromOperation) {
  std::vector<int32_t> faces;
  std::vector<KWMFaceChangeData*> made;
  chain.ConfigureConnectionKWMPropagationWithoutDependentOperations(
      *this, face, nullptr, faces, made, *connections, equivalentFaces, dependentFaces);
  chain.SetUsedInKWMPropagationFlag(true);
  // The plain cast relies on the caller, which looks up only connections of the blend chain type.
  const double chainRadius = static_cast<const ReblendChain&>(chain).GetRadius();
  for (size_t i = 0; i < faces.size() && i < made.size(); ++i) {
    KWMFaceChangeData* operation = made[i];
    const auto* options =
        static_cast<const KWM_FACE_change_blend_o_s*>(operation->GetFaceChange().options);
    const double newRadius = options != nullptr ? options->radius : 0.0;
    // With a chain radius of 3.0, an operation with radius 5.0 is stored. One with 3.0, with 0.0
    // or without options is deferred, because 0.0 here means that no radius was given.
    if (!DoubleIsZeroTight(newRadius) && !DoubleEqualTight(newRadius, chainRadius)) {
      StoreOperation(faces[i], operation, fromOperation);
      continue;
    }
    // The chain keeps its radius: the blend is rebuilt, after the other changes are known.
    operation->SetType(KWMFaceChangeTypeBlendFlagged);
    deferredFaces.push_back(faces[i]);
    deferredOperations.push_back(operation);
    // A deferred operation does not count as coming from an operation, whatever the caller passed
    // in.
    operation->SetIsFromZEMOperation(false);
  }
}

// An operation that is no evaluation, or has no offset relation, is a success with nothing to do;
// false means that a connection could not generate its operation. Only the first relation of the
// map is tested for its type, and the whole map is then taken over with its values.
bool FaceChanger::SetupOffsetRelationConnections(SolverOperation* operation, ChangeMap& changes) {
  auto* evaluate = dynamic_cast<SolverEvaluate*>(operation);
  if (operation->GetType() != ZEM::OperationTypeEvaluate || evaluate == nullptr) return true;
  // The map when its first relation is an offset, else the single relation when it is one.
  std::vector<std::pair<Relation*, double>> offsets;
  const SolverEvaluate::RelationValues& values = evaluate->GetRelationsAndValues();
  if (!values.empty() && values.begin()->first != nullptr &&
      values.begin()->first->GetType() == ZEM::RelationTypeOffset)
    offsets.assign(values.begin(), values.end());
  else if (evaluate->GetRelation() != nullptr &&
           evaluate->GetRelation()->GetType() == ZEM::RelationTypeOffset)
    offsets.emplace_back(evaluate->GetRelation(), evaluate->GetRelation()->GetValue());
  if (connections == nullptr) return true;
  for (const auto& [relation, value] : offsets) {
    const auto* connection = dynamic_cast<const ConfigureConnectionOffsetRelation*>(
        connections->GetConfigureConnectionRepresentingOffsetRelation(relation));
    if (connection == nullptr || connection->IsUsedInKWMPropagation()) continue;
    // Marked before generating, so a relation that appears again, here or in a later operation, is
    // not applied twice.
    connection->SetUsedInKWMPropagationFlag(true);
    if (!connection->GenerateOffsetValueOperation(interaction, *this, value, dependentFaces,
                                                  changes))
      return false;
  }
  return true;
}

// Returns true on every path, so it cannot stop the set-up. Operations come only from a connection
// whose purity is pure.
bool FaceChanger::SetupIdenticalClassConnection(SolverOperation* operation, ChangeMap&) {
  auto* evaluate = dynamic_cast<SolverEvaluate*>(operation);
  if (operation->GetType() != ZEM::OperationTypeEvaluate || evaluate == nullptr ||
      evaluate->GetEquivalenceClass() == nullptr || connections == nullptr)
    return true;
  const ConfigureConnection* connection =
      connections->GetConfigureConnectionRepresentingIdenticalEquivalentClass(
          evaluate->GetEquivalenceClass());
  if (connection == nullptr || connection->IsUsedInKWMPropagation()) return true;
  const auto* identical = dynamic_cast<const ConfigureConnectionIdenticalEC*>(connection);
  if (identical != nullptr && identical->GetPurity() == ConfigureConnectionPurityStatusPure) {
    std::vector<int32_t> faces;
    std::vector<KWMFaceChangeData*> made;
    identical->GenerateEvaluateOperations(*this, faces, made, *connections, equivalentFaces,
                                          dependentFaces);
    for (size_t i = 0; i < faces.size() && i < made.size(); ++i)
      StoreOperation(faces[i], made[i], true);
  }
  // The connection is marked even when it was not pure and made nothing, so later operations on
  // the same class pass over it too.
  connection->SetUsedInKWMPropagationFlag(true);
  return true;
}

// Runs the same two steps as the end of SetupSolverOperations, in the same order; a failing offset
// relation leaves the identical class undone.
bool FaceChanger::SetupEvaluateConnections(SolverOperation* operation, ChangeMap& changes) {
  return SetupOffsetRelationConnections(operation, changes) &&
         SetupIdenticalClassConnection(operation, changes);
}

// The per-class set-ups come with their operation classes.
bool FaceChanger::SetupBlendRadiusOperation(SolverOperation* operation) {
  // The static cast relies on the switch over the operation type in SetupSolverOperations, so
  // other callers must check the type first.
  auto* blendRadius = static_cast<BlendRadiusOp*>(operation);
  const std::vector<int32_t>& blends = blendRadius->GetBlendFaces();
  // A copy, because the loop below inserts further faces while it walks the operation's own list;
  // inserting into the list being walked would invalidate its iterators.
  std::vector<int32_t> faces(blends.begin(), blends.end());
  for (int32_t blend : blends) {
    ReblendChain chain;
    if (!connections->ContainsTagAsBlend(blend, &chain)) continue;
    std::vector<int32_t> additional;
    chain.GetAdditionalReblendFaces(&additional);
    faces.insert(faces.begin(), additional.begin(), additional.end());
  }
  double newRadius = 0.0;
  // If the operation cannot give its value, the new radius is 0.0 and the operations are still
  // made.
  if (blendRadius->GetNewValue(newRadius) != ZEM::ResultTypeSuccess) newRadius = 0.0;
  for (int32_t face : faces) {
    if (bodies.count(ZEMBody::FromEntity(face)) == 0) continue;
    ReblendChain chain;
    // The chain is looked up for each face, as the additional faces were not looked up before, and
    // it supplies the present radius that goes into the operation beside the new one.
    const bool found = connections->ContainsTagAsBlend(face, &chain);
    Assertions::Check(found, "blend radius face without its reblend chain");
    KWMFaceChangeData* change = KWMFaceChangeData::Create(*this);
    KWMFaceChangeData::GenerateBlendDataOperation(change, nullptr, chain.GetRadius(), newRadius,
                                                  false);
    StoreOperation(face, change, true);
  }
  return true;
}
bool FaceChanger::SetupOffsetFacesOperation(SolverOperation* operation) {
  // A failing cast returns false here and so ends the whole set-up.
  auto* offset = dynamic_cast<OffsetFacesOp*>(operation);
  if (offset == nullptr) return false;
  double distance = 0.0;
  offset->GetNewValue(distance);
  int32_t alignment = KWM_alignment_opposed_c;
  offset->GetKWMOffsetType(alignment);
  const int32_t* options = offset->GetKWMOffsetOptions().data();
  auto inBodies = [this](int32_t entity) {
    return bodies.count(ZEMBody::FromEntity(entity)) != 0;
  };
  // Each face gets an operation object of its own; alignment and options are those of the whole
  // offset operation, and only the signed distance can differ.
  auto storeOffset = [&](int32_t face, double value) {
    KWMFaceChangeData* change = KWMFaceChangeData::Create(*this);
    FillOffsetOperation(change, value, alignment, options);
    StoreOperation(face, change, true);
  };
  switch (offset->GetOffsetType()) {
    case OffsetFacesOp::OffsetTypeFaces: {
      std::vector<int32_t> entities;
      offset->GetOperationFaces(entities);
      LXUtils& lx = interaction->GetLXUtils();
      for (int32_t entity : entities) {
        if (!inBodies(entity)) continue;
        double sign = 1.0;
        Profile* profile = nullptr;
        if (lx.EntityIsEdge(entity) && interaction->IsProfileWireEntity(entity, &profile)) {
          // A profile edge offsets in its plane through the face it sweeps; the sign follows
          // that face's normal against the edge's offset direction.
          Vec position;
          Dir direction;
          // The direction must be asked for while the entity is still the edge, since the mapping
          // that follows turns it into the swept face.
          if (!offset->GetOffsetDirection(entity, position, direction)) return false;
          if (updateManager != nullptr) updateManager->MapToSweptFaceIfEntityIsProfileEdge(entity);
          Dir normal;
          if (!lx.EntityIsFace(entity) || lx.FaceEvalNormalAtPosition(entity, position, normal) == 0)
            return false;
          // With a distance of 2.0, a normal pointing against the direction stores -2.0. A dot
          // product of exactly 0 is treated the same way.
          if (Vec::Dot(normal, direction) <= 0.0) sign = -1.0;
        }
        storeOffset(entity, sign * distance);
      }
      return true;
    }
    case OffsetFacesOp::OffsetTypeSheetMetalThickness: {
      std::vector<std::pair<int32_t, int32_t>> pairs;
      offset->GetSide2ToSide1FacePairs(pairs);
      // Side 2 becomes a dependent offset from side 1, so the filter can take it once side 1 is
      // handled. Only the body of side 2 is tested.
      for (const auto& [side2, side1] : pairs) {
        if (!inBodies(side2)) continue;
        KWMFaceChangeData* change = KWMFaceChangeData::Create(*this);
        KWMFaceChangeData::GenerateDependentOffsetDataOperation(change, distance, alignment, side1,
                                                                KWMFaceChangeTypeDependentOffset);
        StoreOperation(side2, change, true);
      }
      return true;
    }
    default: {
      std::vector<int32_t> faces;
      if (offset->GetOffsetType() == OffsetFacesOp::OffsetTypeShellOneSide)
        offset->GetSide1Faces(faces);
      else
        offset->GetAllOffsetFaces(faces);
      for (int32_t face : faces) {
        if (!inBodies(face)) continue;
        storeOffset(face, distance);
        // The offset connection of the operation's alignment is this change.
        ConfigureConnectionArray::ConnectionList dependents;
        connections->GetDependentObjects(face, &dependents);
        if (updateManager != nullptr) {
          const int32_t edge = updateManager->MapSweptFaceToProfileEdgeOrSelf(face);
          if (edge != face)
            connections->GetDependentObjectsOfType(edge, ConfigureConnectionTypeBlendChain,
                                                   &dependents);
        }
        // At most one offset connection per face is marked, the first with the operation's
        // alignment; one with another alignment stays available.
        for (const ConfigureConnection* connection : dependents) {
          const auto* record = dynamic_cast<const OffsetData*>(connection);
          if (connection->GetConfigureConnectionType() != ConfigureConnectionTypeOffset || record == nullptr ||
              record->GetAlignment() != alignment)
            continue;
          connection->SetUsedInKWMPropagationFlag(true);
          break;
        }
      }
      return true;
    }
  }
}
bool FaceChanger::SetupReplaceOperation(SolverOperation* operation) {
  // Splits the replacements in two: faces that get a surface, and faces patched by a sheet body. A
  // failing cast counts as nothing to do, not as an error.
  auto* replace = dynamic_cast<SolverReplace*>(operation);
  if (replace == nullptr) return true;
  LXUtils& lx = interaction->GetLXUtils();
  std::vector<int32_t> surfaceFaces, surfaces, surfaceSenses;
  // The faces each sheet body patches, in body order.
  std::map<ZEMBody, std::vector<int32_t>> sheets;
  for (const ZEMBody& body : bodies) {
    std::vector<int32_t> faces, senses;
    std::vector<SolverReplace::Replacement> replacements;
    replace->GetFaceReplacementDataForBody(body, faces, replacements, senses);
    for (std::size_t i = 0; i < faces.size(); ++i) {
      const auto& [tag, sheet] = replacements[i];
      // The order of the tests matters: a zero tag and a tag that is no entity are ruled out
      // before the surface question is asked.
      if (tag != 0 && lx.EntityIs(tag) && lx.EntityIsSurf(tag)) {
        surfaceFaces.push_back(faces[i]);
        surfaces.push_back(tag);
        surfaceSenses.push_back(senses[i]);
        continue;
      }
      // What is not a surface is read as a sheet: the given body when valid, else the body that
      // owns the tag. A face for which neither yields a body of the accepted type is left out
      // without failing.
      const ZEMBody owner = sheet.IsValid() ? sheet : ZEMBody::FromEntity(tag);
      if (owner.IsValid() && owner.IsOfType5602()) sheets[owner].push_back(faces[i]);
    }
  }
  // All surface replacements go out in one call, while each sheet gets one call with all its
  // faces, even when these come from several bodies.
  SetupDeferredReplaceFaces(surfaceFaces, surfaces, surfaceSenses, replace->GetReplaceOptions());
  for (const auto& [sheet, faces] : sheets) SetupDeferredPatchFaces(faces, sheet.GetTag());
  return true;
}
bool FaceChanger::SetupCreateOffsetOperation(SolverOperation* operation) {
  auto* createOffset = dynamic_cast<SolverCreateOffset*>(operation);
  if (createOffset == nullptr) return false;
  std::vector<std::vector<int32_t>> targets, sources;
  std::vector<double> distances;
  std::vector<int32_t> alignments;
  for (const ZEMBody& body : bodies)
    createOffset->GetOffsetsForBody(body, targets, sources, distances, alignments);
  if (createOffset->GetOptions() != nullptr) createOffset->GetOptions()->SetAlignments(alignments);
  // Targets, sources, distances and alignments are parallel, one element per group. Each group
  // needs at least one source, because front() on an empty list is undefined; the first source is
  // the reference for all targets of the group.
  for (std::size_t g = 0; g < targets.size(); ++g) {
    const int32_t reference = sources[g].front();
    // The sign carries the side: a distance of 4.0 with opposed alignment is stored as -4.0, with
    // any other alignment as 4.0.
    const double distance = alignments[g] == KWM_alignment_opposed_c ? -distances[g] : distances[g];
    for (int32_t face : targets[g]) {
      KWMFaceChangeData* change = KWMFaceChangeData::Create(*this);
      KWMFaceChangeData::GenerateDependentOffsetDataOperation(
          change, distance, alignments[g], reference, KWMFaceChangeTypeDependentOffset);
      StoreOperation(face, change, true);
    }
  }
  // Bodies that hold none of the operation's faces have nothing to change.
  return !targets.empty();
}
// The result tells whether at least one face was tapered, so an operation without faces in the
// current bodies counts as a failure and ends the set-up.
bool FaceChanger::SetupTaperOperation(SolverOperation* operation) {
  auto* taper = dynamic_cast<SolverTaper*>(operation);
  if (taper == nullptr) return false;
  bool any = false;
  // Starts from the defaults, which stand when the operation has no options of its own; the same
  // record then serves every face.
  KWM_FACE_change_taper_o_s record = KWMFaceChangeData::DefaultTaperOptions();
  if (taper->GetOptions() != nullptr) taper->GetOptions()->GetKWMTaperData(record);
  for (const ZEMBody& body : bodies) {
    std::vector<int32_t> faces;
    std::vector<std::vector<int32_t>> references;
    std::vector<double> angles;
    taper->GetTapersForBody(body, faces, references, angles);
    for (std::size_t i = 0; i < faces.size(); ++i) {
      KWMFaceChangeData* change = KWMFaceChangeData::Create(*this);
      FillTaperOperation(change, taper->GetDirectionVector(), angles[i], references[i], &record);
      StoreOperation(faces[i], change, true);
      any = true;
    }
  }
  return any;
}
bool FaceChanger::SetupEditChamfersOperation(SolverOperation* operation) {
  auto* edit = dynamic_cast<SolverEditChamfers*>(operation);
  if (edit == nullptr || edit->GetInteraction() == nullptr) return false;
  Interaction* session = edit->GetInteraction();
  // The mapping from profile edges to swept faces and the orientation calculation below both go
  // through the update manager, so one is created when the session has none.
  if (session->GetUpdateManager() == nullptr) session->CreateUpdateManager();
  UpdateManager* manager = session->GetUpdateManager();
  const ZEM::Version version = session->GetInterfaceVersion();
  // AddChamferEditOperation takes no argument for the origin of its operations, so this flag tells
  // it. It has to be reset after the loop; a return added in between would leave it set for
  // operations made later.
  markNewOperationsAsFromOperation = true;
  bool success = true;
  for (const std::vector<ChamferDataUnit>& chain : edit->GetChamferData())
    for (const ChamferDataUnit& requested : chain) {
      // Mapping and recalculated orientations are written to this copy, which leaves the
      // operation's own chamfer data as it was.
      ChamferDataUnit chamfer(requested);
      const bool mapped = chamfer.MapToSweptFacesIfEntitiesAreProfileEdges(manager);
      const int32_t entity = chamfer.GetChamferEntity();
      // Tested after the mapping, because the mapping may have exchanged the profile edge for a
      // swept face, and the parent body is that of the new entity.
      if (bodies.count(interaction->EntityGetParentBody(entity)) == 0) continue;
      int32_t token = KWM_param_edge_offset_c;
      std::vector<double> distances;
      if (success) {
        ZEM::ChamferType type = ZEM::ChamferTypeEdgeOffset;
        if (edit->GetChamferParamsAndType(entity, distances, type))
          token = ChamferTypeToKWMChamferType(type);
        else
          success = false;
      }
      std::vector<int32_t> orientations = chamfer.GetKWMOrientations();
      // Orientations given for profile edges do not carry over to the swept faces, so they are
      // calculated again. The sides are passed only when the chamfer has exactly two unders;
      // otherwise the list goes in empty.
      if (mapped && manager != nullptr) {
        std::vector<int32_t> values;
        ZEM::ResultType code = ZEM::ResultTypeSuccess;
        std::vector<UpdateManager::ChamferSides> sides;
        if (chamfer.GetUnders().size() == 2)
          sides.emplace_back(chamfer.GetUnders()[0], chamfer.GetUnders()[1]);
        manager->CalculateChamferOrientations(session, entity, sides, values, orientations, code);
        std::vector<ZEM::ChamferOrientationType> stored;
        for (int32_t value : values) stored.push_back(static_cast<ZEM::ChamferOrientationType>(value));
        chamfer.SetOrientations(stored);
      }
      // The toolkit sees the chamfer to edit through a label of its own where it finds none.
      if (chamfer.GetChamferEntityType() == ChamferDataUnit::ChamferEntityTypeEdge ||
          !KWMUtils::FaceIdentifyChamfers(version, entity, nullptr)) {
        // Made on the heap and kept in temporaryChamferLabels, so the label outlives this loop. It
        // is set before the edit operation is added.
        auto* label = new TemporaryChamferLabelData(*session, version, entity, chamfer.GetUnders(),
                                                    token, distances, orientations);
        ZEM::ResultType labelled = ZEM::ResultTypeSuccess;
        label->SetChamferLabels(labelled);
        temporaryChamferLabels.push_back(label);
      }
      AddChamferEditOperation(chamfer);
    }
  markNewOperationsAsFromOperation = false;
  return success;
}
// Scales each listed entity with a copy of one model operation. A failure leaves the loop with
// break and not return, so the seeds are still collected at the end; entities stored before the
// failure stay stored.
bool FaceChanger::SetupDragScaleValueOperation(SolverOperation* operation,
                                               std::set<int32_t>& handledSeeds) {
  auto* scale = dynamic_cast<SolverDragScaleValue*>(operation);
  if (scale == nullptr) return false;
  // The starting values describe a scale of 1 about the origin and hold if the operation does not
  // overwrite them.
  double centre[3] = {0.0, 0.0, 0.0};
  double value = 1.0;
  scale->GetPosition(centre);
  scale->GetNewValue(value);
  // One transform for every entity, each entry with its own copy.
  KWMFaceChangeData* model = KWMFaceChangeData::Create(*this);
  bool success = KWMFaceChangeData::GenerateDragScaleValueOperation(
      model, value, Vec(centre[0], centre[1], centre[2]));
  LXUtils& lx = interaction->GetLXUtils();
  for (int32_t entity : scale->GetEntitiesToScale()) {
    if (!success) break;
    int32_t target = entity;
    // The entity to scale need not be the one the change is stored for; when no such entity can be
    // found, the whole operation fails.
    if (updateManager != nullptr && !updateManager->GetEntityForFaceChange(entity, target)) {
      success = false;
      break;
    }
    KWMFaceChangeData* copy = KWMFaceChangeData::DuplicateOperation(*this, model);
    if (recordSolutionData) {
      // The matrix is read back from the copy's own transform, so the recorded change matches what
      // is stored. AddFilteredOperation passes on only operations whose entity change has
      // something set.
      LX_TRANSF_sf_t matrix{};
      if (lx.TransfAsk(copy->GetFaceChange().data.transform.transform, matrix))
        copy->GetEntityChange().SetTransform(matrix.matrix);
    }
    StoreOperation(target, copy, true);
  }
  std::vector<RefDefPair> seeds;
  scale->GetSeedData(seeds);
  // The collected faces are thrown away. The call is made for handledSeeds, so that Setup does not
  // give the scaled seeds a second operation from their solved changes.
  std::vector<int32_t> unused;
  CollectSeedEntities(seeds, handledSeeds, unused);
  return success;
}

// Counts changes that come close to doing nothing or to a zero size, and only when a test data
// handler is registered. It alters nothing but the counters, so the operations do not depend on
// it.
void FaceChanger::CountTestStatistics(int32_t face, ChangedGeomData& change) {
  if (ZEM::StaticData::GetTestDataCallbackHandler() == nullptr) return;
  const int32_t kind = change.GetChange();
  bool counted = false;
  // The kind is a set of bits, so one change can pass several of these tests and raise several
  // counters.
  if ((kind & ChangedGeomData::kTransform) != 0) {
    const Xform x = Xform::FromMatrix4x4(&change.GetTransform().matrix[0][0]);
    // Both parts must hold: a pure translation also has an identity rotation and is not counted.
    if (Xform::IsIdentityRotation(x, false) && Xform::HasNoTranslation(x)) {
      ++testCounters.identityTransforms;
      counted = true;
    }
  }
  if ((kind & ChangedGeomData::kHalfAngle) != 0 && std::fabs(change.GetRadius()) <= 1e-11) {
    ++testCounters.zeroHalfAngleChanges;
    counted = true;
  }
  // A radius of 5e-9 counts as zero here, one of 2e-8 does not. The face is marked as counted even
  // when its geometry class has no counter of its own.
  if ((kind & ChangedGeomData::kRadius) != 0 && std::fabs(change.GetRadius()) <= 1e-8) {
    switch (interaction->GetLXUtils().TopolAskGeometryClass(face)) {
      case 4002:
        ++testCounters.zeroRadiusChangesClass4002;
        break;
      case 4004:
        ++testCounters.zeroRadiusChangesClass4004;
        break;
      case 4005:
        ++testCounters.zeroRadiusChangesClass4005;
        break;
      default:
        break;
    }
    counted = true;
  }
  if ((kind & ChangedGeomData::kMinorRadius) != 0 && std::fabs(change.GetRadiusMinor()) <= 1e-8) {
    ++testCounters.zeroMinorRadiusChanges;
    counted = true;
  }
  // The counters below describe the role of a face, and only for faces that raised one of the
  // tests above; they are not totals over all changed faces.
  if (!counted) return;
  std::vector<const ReblendChain*> chains;
  if (connections->GetReblendChainArray().ContainsTagAsBlendUnder(face, chains))
    ++testCounters.reblendUnderFaces;
  // The null list asks only for the number of connections.
  if (connections->GetDependentObjectsOfType(face, ConfigureConnectionTypeDependentChamfer,
                                             nullptr) > 0)
    ++testCounters.dependentChamferFaces;
  std::vector<OffsetData*> offsets;
  if (connections->GetOffsetDataOfFace(face, offsets) && !offsets.empty())
    ++testCounters.offsetFaces;
}

}  // namespace ZEMUNIT015
