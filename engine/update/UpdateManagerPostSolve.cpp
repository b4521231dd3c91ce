/*
 * Turns a finished solve into moved bodies, faces, edges, geometry and instances. One method times
 * the pass and another runs it: a row of readers first collects transforms from the solver into
 * shared maps, then the steps that apply them run in a fixed order, and dependent features are
 * brought up to date after that. The readers share one set of handled entities, in which several
 * of them claim an entity by being first, so their order decides whose change counts. Bodies that
 * move as a whole are held in a map of their own.
 */
#include <lithocore/lx.h>

#include "configure/base/ConfigureOptions.h"
#include "edits/Model.h"
#include "edits/ModelStageTimer.h"
#include "foundation/ScopedTimer.h"
#include "foundation/Timer.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"
#include "model/objects/Pattern.h"
#include "model/objects/WrapCut.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "solver/apply/PostSolveApplication.h"
#include "solver/apply/SolutionChangeData.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/NodeOrderings.h"
#include "solver/dimsys/RTNode.h"
#include "solver/dimsys/Set.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverOperation.h"
#include "update/SolverTime.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// Stage numbers for ModelStageTimer. The first spans the whole pass; the others are timed inside
// it.
constexpr int kPostSolverOperationStage = 270;
constexpr int kPrepareProfilesStage = 271;
constexpr int kRevertSweptProfilesStage = 272;
constexpr int kVirtualGeometryStage = 273;
constexpr int kGetTransformsStage = 274;
constexpr int kBodyTransformsStage = 275;
constexpr int kWirebodyEdgeStage = 276;
constexpr int kFaceTransformsStage = 277;
constexpr int kRecreateFeaturesStage = 288;

// T after the inverse of the rigid B: what is left of T once the body has moved by B.
LX_TRANSF_sf_t ResidualAfterBody(const LX_TRANSF_sf_t& t, const LX_TRANSF_sf_t& b) {
  // Takes b as rigid: the inverse is the transposed rotation R' with the translation -R't, which
  // would be wrong for a b that scales. If the body shifts by 10 along x and t shifts by 13, a
  // shift of 3 is left.
  LX_TRANSF_sf_t inverse{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) inverse.matrix[i][j] = b.matrix[j][i];
    inverse.matrix[i][3] = 0.0;
    for (int k = 0; k < 3; ++k) inverse.matrix[i][3] -= b.matrix[k][i] * b.matrix[k][3];
  }
  inverse.matrix[3][3] = 1.0;
  LX_TRANSF_sf_t out{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) out.matrix[i][j] += t.matrix[i][k] * inverse.matrix[k][j];
  return out;
}

// Whether every solved change leaves its entity where it was (a plane moved within itself, a
// cylinder turned about its axis): the pass then rewrites the bodies without changing them. The
// first change that moves its entity ends the test.
bool EveryChangeMapsOntoItself(const EntityChanges& changes) {
  // No recorded change at all also gives true. A change that does more than transform counts as
  // moving, since it may alter the shape.
  for (const ZEMBody& body : changes.GetBodies())
    if (const EntityChanges::ChangeMap* records = changes.GetBodyChanges(body))
      for (const auto& [entity, change] : *records)
        if (!change.IsTransformOnly() || !UpdateManager::IsTransformWithinSymmetry(entity, change))
          return false;
  return true;
}

// Whether the operations move the model through the solved changes alone, as the drags do; the
// others change radii, offsets or faces of their own in the pass.
bool OnlyDrags(const OperationsManager* operations) {
  // No operations gives false, so a pass without a drag is not taken for one that moved nothing.
  if (operations == nullptr || operations->Count() == 0) return false;
  for (int i = 0; i < operations->Count(); ++i) {
    const SolverOperation* operation = operations->GetOperation(i);
    if (operation == nullptr) return false;
    const ZEM::OperationType type = operation->GetType();
    if (type != ZEM::OperationTypeDragLinear && type != ZEM::OperationTypeDragPlanar &&
        type != ZEM::OperationTypeDragRotate && type != ZEM::OperationTypeDragByTransform)
      return false;
  }
  return true;
}

}  // namespace

// Tells whether a change can be dropped for one of a node's entities because it leaves that
// entity's shape where it is. The node's own entity, and any entity of a node outside a set, keep
// their change regardless.
bool UpdateManager::MapsOntoItself(const Geometry* node, int32_t entity,
                                   const ChangedGeomData& change) {
  if (entity == node->GetEntityTag() || node->GetSet() == nullptr) return false;
  return IsTransformWithinSymmetry(entity, change);
}

void UpdateManager::FaceChangesFromSolver(const std::vector<Geometry*>& nodes,
                                          const BodyTransforms& bodies,
                                          std::set<int32_t>& facesToTransform,
                                          EntityChanges& changes) {
  for (Geometry* node : nodes) {
    // Instances take their transform near the end of ApplySolvedChanges, so nodes that belong to
    // one are left out here.
    if (node->GetInstance() != nullptr) continue;
    ChangedGeomData change;
    m_solver->GetDimSysTransform(node, &change);
    // Leaving before the tags are read keeps the faces of an unmoved node unclaimed, so a later
    // reader can still give them a change.
    if (change.GetChange() == 0 || change.IsLXTransformIdentity(this)) continue;
    std::vector<int> tags;
    node->GetEntityTags(tags);
    for (int tag : tags) {
      // The claim comes before the other tests: a face that moves with its whole body, or maps
      // onto itself, gets no change of its own but still counts as moving, which
      // EdgeChangesFromSolver looks up.
      if (!facesToTransform.insert(tag).second) continue;
      const ZEMBody body = m_session->EntityGetParentBody(tag);
      if (bodies.count(body) != 0 || MapsOntoItself(node, tag, change)) continue;
      changes.AddOrUpdateEntityChange(body, tag, change);
    }
  }
}

// Takes only nodes whose own edge is a wire, profile or sketch edge. It has to run after
// FaceChangesFromSolver, because an unmoved edge is recorded when one of its faces has been
// claimed.
void UpdateManager::EdgeChangesFromSolver(const std::vector<Geometry*>& nodes,
                                          const BodyTransforms& bodies,
                                          std::set<int32_t>& facesToTransform,
                                          std::set<int32_t>& profileEntities,
                                          EntityChanges& changes) {
  LXUtils& lx = m_session->GetLXUtils();
  for (Geometry* node : nodes) {
    if (node->GetInstance() != nullptr) continue;
    const int32_t own = node->GetEntityTag();
    if (!lx.EdgeIsWire(own) && !m_session->EntityIsProfileOrSketchEdge(own)) continue;
    ChangedGeomData change;
    m_solver->GetDimSysTransform(node, &change);
    const bool moved = change.GetChange() != 0 && !change.IsLXTransformIdentity(this);
    std::vector<int> tags;
    node->GetEntityTags(tags);
    for (int tag : tags) {
      const ZEMBody body = m_session->EntityGetParentBody(tag);
      if (bodies.count(body) != 0 || MapsOntoItself(node, tag, change)) continue;
      // Edges of profile and sketch bodies are recorded only when they move and no reader has
      // claimed them yet. They also go into profileEntities, which ApplySolvedChanges hands to
      // PrepareProfilesForUpdate.
      if (m_session->IsProfileOrSketchBody(body)) {
        if (moved && facesToTransform.insert(tag).second) {
          changes.AddOrUpdateEntityChange(body, tag, change);
          profileEntities.insert(tag);
        }
        continue;
      }
      if (moved) {
        changes.AddOrUpdateEntityChange(body, tag, change);
        continue;
      }
      // An unmoved edge still follows a face of it that moves.
      std::vector<int32_t> faces;
      lx.EdgeAskFaces(tag, faces);
      for (int32_t face : faces) {
        if (facesToTransform.count(face) == 0) continue;
        changes.AddOrUpdateEntityChange(body, tag, change);
        break;
      }
    }
  }
}

// A node found in tipping stands for the one vertex the map names, even if it belongs to an
// instance; the other nodes stand for their own tags. Changes are recorded only for vertices of
// profile and sketch bodies.
void UpdateManager::VertexChangesFromSolver(
    const std::vector<Geometry*>& nodes,
    const std::map<GeometryBase*, int32_t, NodePtrLessThan>& tipping, const BodyTransforms& bodies,
    std::set<int32_t>& profileEntities, EntityChanges& changes) {
  LXUtils& lx = m_session->GetLXUtils();
  std::set<RefDefPair, RefDefPairLessThan> scaleSeeds;
  m_session->GetOperationsManager()->GetDragScaleValueSeedData(scaleSeeds);
  for (Geometry* node : nodes) {
    std::vector<int> tags;
    const auto tipped = tipping.find(node);
    if (tipped != tipping.end()) {
      tags.push_back(tipped->second);
    } else if (node->GetInstance() == nullptr) {
      node->GetEntityTags(tags);
    } else {
      continue;
    }
    for (int tag : tags) {
      const ZEMBody body = m_session->EntityGetParentBody(tag);
      if (bodies.count(body) != 0) continue;
      ChangedGeomData change;
      m_solver->GetDimSysTransform(node, &change);
      if (!m_session->IsProfileOrSketchBody(body)) continue;
      std::vector<int32_t> bcurveEdges;
      lx.VertexAskBcurveEdges(tag, bcurveEdges);
      // Unmoved vertices are normally recorded as well. The exception is a vertex of a b-curve
      // edge whose scale value is being dragged; only the first such edge of the vertex is asked.
      if (!bcurveEdges.empty() && (change.GetChange() == 0 || change.IsLXTransformIdentity(this)) &&
          scaleSeeds.count(RefDefPair(bcurveEdges.front(), nullptr)) != 0)
        continue;
      changes.AddOrUpdateEntityChange(body, tag, change);
      int32_t edge = 0;
      // Moving an open end changes the edge it ends, so that edge's profile has to be prepared
      // too.
      if (lx.VertexIsOpenEnd(tag, &edge)) profileEntities.insert(edge);
    }
  }
}

// Sorts solved geometry three ways: without a body into freeGeometry, in a body that does not move
// whole into bodyGeometry as solved, and in a whole-moving body into bodyGeometry with the body's
// move taken out.
void UpdateManager::VirtualGeometryChangesFromSolver(
    const std::vector<Geometry*>& nodes, const BodyTransforms& bodies,
    std::set<int32_t>& facesToTransform, GeometryChanges& freeGeometry,
    GeometryChanges& bodyGeometry, std::set<int32_t>& profileEntities, EntityChanges& changes) {
  for (Geometry* node : nodes) {
    if (node->GetInstance() != nullptr) continue;
    ChangedGeomData change;
    m_solver->GetDimSysTransform(node, &change);
    if (change.GetChange() == 0 || change.IsLXTransformIdentity(this)) continue;
    const int32_t entity = node->GetEntityTag();
    if (m_session->IsEntityReferenceEquivalenceClassHead(entity, nullptr))
      profileEntities.insert(entity);
    const ZEMBody body = m_session->EntityGetParentBody(entity);
    if (!body.IsValid()) {
      freeGeometry[entity] = change;
      continue;
    }
    const auto whole = bodies.find(body);
    if (whole == bodies.end()) {
      bodyGeometry[entity] = change;
      const auto bound = m_geomToFaceLateBindingMap.equal_range(entity);
      for (auto it = bound.first; it != bound.second; ++it)
        if (facesToTransform.insert(it->second).second)
          changes.AddOrUpdateEntityChange(body, it->second, change);
      continue;
    }
    // ApplySolvedChanges moves the body first and this geometry afterwards, so the full change
    // would count the body's move twice.
    ChangedGeomData residual = change;
    residual.SetTransform(ResidualAfterBody(change.GetTransform(), whole->second));
    bodyGeometry[entity] = residual;
  }
}

// Adds the entities held in rigid groups. It yields to entries already in freeGeometry,
// bodyGeometry and facesToTransform, so it has to follow the readers that fill those.
void UpdateManager::RigidSetChangesFromSolver(const BodyTransforms& bodies,
                                              std::set<int32_t>& facesToTransform,
                                              std::set<int32_t>& profileEntities,
                                              GeometryChanges& freeGeometry,
                                              GeometryChanges& bodyGeometry, EntityChanges& changes,
                                              SolutionChangeData& solution) {
  constexpr int32_t kNoEntity = 500;
  const Solver::RigidGroupMap& groups = m_solver->GetRigidGroups();
  std::map<RigidGroup*, Relation*> relationOfGroup;
  if (!groups.empty())
    for (const auto& [relation, solverRelation] : m_solver->TestGetSolverRelations())
      for (RigidGroup* group : solverRelation->GetRigidGroups()) relationOfGroup[group] = relation;
  LXUtils& lx = m_session->GetLXUtils();
  std::set<RigidGroup*> met;
  for (const auto& [pair, pairGroups] : groups) {
    const int32_t tag = pair.first;
    const int32_t kind = lx.EntityAskClass(tag);
    if (kind == kNoEntity || pairGroups.empty()) continue;
    RigidGroup* first = pairGroups.front();
    // Geometry outside any body follows the group's global set, while entities in a body follow
    // the set at body level. It is entered even with a zero change, unlike the geometry inside
    // bodies.
    if (pair.second == nullptr && !ZEMBody::FromEntity(tag).IsValid()) {
      if (freeGeometry.count(tag) != 0) continue;
      ChangedGeomData change;
      m_solver->GetDimSysTransform(first->GetGlobalSet(), &change);
      freeGeometry[tag] = change;
      continue;
    }
    const ZEMBody body = m_session->EntityGetParentBody(tag);
    if (bodies.count(body) != 0) continue;
    if (lx.EntityIsSimpleGeom(tag, true)) {
      if (bodyGeometry.count(tag) != 0) continue;
      ChangedGeomData change;
      m_solver->GetDimSysTransform(first->GetBodyLevelSetForEnt(tag), &change);
      if (change.GetChange() != 0) bodyGeometry[tag] = change;
      continue;
    }
    if (kind != LX_CLASS_face && !m_session->EntityIsProfileOrSketchEdge(tag)) continue;
    ChangedGeomData change;
    m_solver->GetDimSysTransform(first->GetBodyLevelSetForEnt(tag), &change);
    if (change.GetChange() == 0) continue;
    // A claimed entity keeps its earlier change, yet the code goes on, because the relations of
    // its groups still have to be reported.
    if (facesToTransform.count(tag) == 0) changes.AddOrUpdateEntityChange(body, tag, change);
    if (kind == LX_CLASS_vertex || kind == LX_CLASS_edge || kind == LX_CLASS_face)
      facesToTransform.insert(tag);
    if (kind == LX_CLASS_edge) profileEntities.insert(tag);
    for (RigidGroup* group : pairGroups) {
      // A group can hold many entities, so its relation is reported once, with the change of the
      // first entity that gets here.
      if (!met.insert(group).second) continue;
      const auto relation = relationOfGroup.find(group);
      if (relation == relationOfGroup.end()) continue;
      double matrix[4][4];
      change.GetTransform(matrix);
      solution.AddObjectTransformChange(relation->second, matrix);
    }
  }
}

// Edits replacements in place and hands the rest back both in output and as the result. With 5 and
// 7 both replaced by 9 and a solved change for 5, only the entry for 7 remains.
std::map<int, int> UpdateManager::GetReferenceReplacements(std::map<int, int>& output,
                                                           std::map<int, int>& replacements,
                                                           const GeometryChanges& freeGeometry,
                                                           const GeometryChanges& bodyGeometry) {
  // Geometry that took a solved change of its own keeps its references.
  for (const GeometryChanges* changed : {&freeGeometry, &bodyGeometry})
    for (const auto& entry : *changed) replacements.erase(entry.first);
  output = replacements;
  return output;
}

// Runs after the other readers, since pattern changes replace what those recorded for the same
// faces. Member types other than 0 and 1 are passed over.
void UpdateManager::PatternChangesFromSolver(const BodyTransforms& bodies,
                                             std::set<int32_t>& facesToTransform,
                                             EntityChanges& changes,
                                             GeometryChanges& bodyGeometry) {
  // In the order the solver keeps its pattern stars.
  std::set<Pattern*, TaggedEntityPtrLessThan> patterns;
  for (Pattern* pattern : m_session->GetPatterns())
    if (m_solver->GetEntityPatternStar(pattern) != nullptr) patterns.insert(pattern);
  for (Pattern* pattern : patterns) {
    if (!m_session->IsStructureSupportedForSparseSolving(pattern)) continue;
    if (pattern->GetMemberObjectType() == 0)
      FacePatternChangesFromSolver(pattern, bodies, facesToTransform, changes, bodyGeometry);
    else if (pattern->GetMemberObjectType() == 1)
      PatternNestedChangesFromSolver(pattern, bodies, facesToTransform, changes, bodyGeometry);
  }
}

bool UpdateManager::PostSolverOperation(OperationsManager* operations, bool operationUpdate,
                                        ZEM::ResultType& result) {
  SetApplyTime(-1.0);
  double clock = 0.0;
  Timer::Start(clock);
  result = ZEM::ResultTypeSuccess;
  bool succeeded = false;
  {
    // The inner block closes both timers before the elapsed time is read and the status callback
    // is called.
    ScopedTimer scoped(2, "PostSolverOperation");
    ModelStageTimer whole(m_session, kPostSolverOperationStage);
    succeeded = ApplySolvedChanges(operations, operationUpdate, result);
  }
  SetApplyTime(Timer::ElapsedSeconds(clock));
  CallStatusCallback();
  return succeeded;
}

// Works in three phases: collect the changes, apply them, then update what depends on them. Many
// steps hang on succeeded, but clean-up such as RevertSweptProfiles and ClearRepresentativeFaces
// runs after a failure too, so a failing step must not return early.
bool UpdateManager::ApplySolvedChanges(OperationsManager* operations, bool operationUpdate,
                                       ZEM::ResultType& result) {
  Interaction::ClearProfileBcurveChangeData(m_session);
  Interaction::ClearReblendEntities(m_session);
  Interaction::ClearRechamferEntities(m_session);
  m_virtualGeometryEntities.clear();
  m_bendEdgeReplacementCurves.clear();
  m_bendVertexReplacementPositions.clear();
  DeleteLXTransformTags();
  m_passMovedNothing = false;
  if (m_solver == nullptr || m_solver->GetSolvedStatus() != 1) return false;

  // A snap or a stepped update merges its changes into those of the earlier steps.
  SolutionChangeData solution;
  if (!m_snapUpdateInProgress && !m_solver->IsDoingSteppedUpdate()) {
    m_session->SetChangeData(solution);
  } else {
    m_session->GetCopyOfCachedSolutionChangeData(solution);
    solution.SetAccumulate(true);
  }
  // Under ConfigureAlgorithm2 an operation update takes only the configured nodes, both for the
  // driven geometry and for the instances further down.
  const bool configuredOnly =
      operationUpdate &&
      m_session->GetConfigureOptions()->GetConfigureAlgorithm() == ZEM::ConfigureAlgorithm2;

  std::vector<Geometry*> faceNodes, edgeNodes, vertexNodes, geometryNodes;
  std::map<GeometryBase*, int32_t, NodePtrLessThan> tipping;
  m_solver->GetQSMDrivenGeometries(faceNodes, edgeNodes, vertexNodes, geometryNodes, tipping,
                                   configuredOnly);
  BodyTransforms bodies;
  m_solver->GetSingleTransformBodies(bodies);

  bool succeeded = true;
  std::set<int32_t> facesToTransform, profileEntities;
  EntityChanges changes;
  GeometryChanges freeGeometry, bodyGeometry;
  {
    ModelStageTimer transforms(m_session, kGetTransformsStage);
    // The order counts: edges look up claimed faces, rigid sets give way to geometry already
    // recorded, and patterns come last because they overwrite. A failure in CornerGetTransforms
    // ends the collecting.
    FaceChangesFromSolver(faceNodes, bodies, facesToTransform, changes);
    EdgeChangesFromSolver(edgeNodes, bodies, facesToTransform, profileEntities, changes);
    VertexChangesFromSolver(vertexNodes, tipping, bodies, profileEntities, changes);
    VirtualGeometryChangesFromSolver(geometryNodes, bodies, facesToTransform, freeGeometry,
                                     bodyGeometry, profileEntities, changes);
    RigidSetChangesFromSolver(bodies, facesToTransform, profileEntities, freeGeometry, bodyGeometry,
                              changes, solution);
    VirtualGeometryDependentChanges(bodyGeometry, facesToTransform, profileEntities, changes);
    ContourFlangeGetTransforms(bodies, facesToTransform, changes);
    succeeded = CornerGetTransforms(bodies, facesToTransform, changes, result);
    if (succeeded) {
      ReadHeightLockedBcurveChanges(bodies, facesToTransform, profileEntities, changes);
      PatternChangesFromSolver(bodies, facesToTransform, changes, bodyGeometry);
    }
  }
  // Has to be judged before the wire changes are split off below, while changes still holds them
  // all. An instance that moves later on takes the verdict back.
  m_passMovedNothing = succeeded && OnlyDrags(operations) && bodies.empty() &&
                       freeGeometry.empty() && bodyGeometry.empty() &&
                       EveryChangeMapsOntoItself(changes);
  if (succeeded) {
    ModelStageTimer prepare(m_session, kPrepareProfilesStage);
    const bool noReuse = m_snapUpdateInProgress || m_solver->IsDoingSteppedUpdate();
    succeeded = m_profileSweepManager.PrepareProfilesForUpdate(profileEntities, noReuse, result);
  }
  if (!m_session->GetSketches().empty()) {
    ModelStageTimer wires(m_session, kWirebodyEdgeStage);
    EntityChanges wireChanges, faceChanges;
    changes.SplitWirebodyEntityChangesAndFaceChanges(this, wireChanges, faceChanges);
    // Once there are sketches, changes holds the face part alone from here on, and that is what
    // UpdateFollowers and RegenerateSections receive.
    changes = faceChanges;
    if (!wireChanges.GetBodies().empty() && succeeded)
      succeeded = ApplyWirebodyEdgeTransforms(this, m_session, operations, wireChanges, solution,
                                              result, &bodyGeometry);
  }
  if (succeeded) {
    ModelStageTimer faces(m_session, kFaceTransformsStage);
    succeeded =
        ApplyFaceTransforms(this, m_session, operations, changes, solution, result, &bodyGeometry);
  }
  if (succeeded) {
    ModelStageTimer bodyStage(m_session, kBodyTransformsStage);
    succeeded = ApplyBodyTransforms(this, m_session, bodies, solution);
  }
  const int32_t preview = m_session->GetPreviewMode();
  if (preview == ZEM::PreviewModeFailureOnly) {
    // Two named results keep && from skipping the second call, and in this preview mode both run
    // even after a failure. In the other modes the first failure ends the work.
    const bool free = TransformVirtualGeom(this, m_session, freeGeometry, solution);
    const bool inBodies = TransformVirtualGeom(this, m_session, bodyGeometry, solution);
    succeeded = succeeded && free && inBodies;
  } else if (succeeded) {
    ModelStageTimer virtualGeometry(m_session, kVirtualGeometryStage);
    succeeded = TransformVirtualGeom(this, m_session, freeGeometry, solution) &&
                TransformVirtualGeom(this, m_session, bodyGeometry, solution);
  }
  if (succeeded) succeeded = m_session->DeleteOrphanUnderOnlyFeatures();
  // Stored only after the steps above have added their part to solution; in the failure-only mode
  // this needs a failure, unless solution data is switched on.
  if (preview == ZEM::PreviewModeAlways || (!succeeded && preview == ZEM::PreviewModeFailureOnly) ||
      m_session->GetSolutionDataMode() == ZEM::SolutionDataModeOn)
    m_session->SetChangeData(solution);
  {
    ModelStageTimer revert(m_session, kRevertSweptProfilesStage);
    // The call stands on the left of && so that it runs after a failure as well: the swept
    // profiles have to be reverted in either case.
    succeeded = m_profileSweepManager.RevertSweptProfiles() && succeeded;
  }
  std::map<int, int> replacements = m_configureConnections.GetRepresentativeFaces();
  std::map<int, int> kept;
  GetReferenceReplacements(kept, replacements, freeGeometry, bodyGeometry);
  if (succeeded && !kept.empty()) ReplaceMergedReferenceGeometry(this, m_session, kept);
  m_configureConnections.ClearRepresentativeFaces();

  // Instances move as nodes of their own, not through the maps above. In the failure-only preview
  // they are placed even when an earlier step failed.
  if (succeeded || preview == ZEM::PreviewModeFailureOnly) {
    for (Instance* instance : m_session->GetInstances()) {
      RTNode* node = m_solver->GetRTNode(instance);
      if (node == nullptr || (configuredOnly && !node->IsConfigured())) continue;
      bool moved = false;
      double matrix[4][4] = {};
      if (node->GetQSMChange(moved, matrix, nullptr, nullptr) && moved) {
        instance->SetXform(Xform::FromMatrix4x4(&matrix[0][0]));
        m_passMovedNothing = false;
      }
    }
    if (succeeded) succeeded = UpdateFollowers(operations, changes, result);
  }

  RegenerateSections(changes, freeGeometry, bodyGeometry, operations, m_recreateFeatures);
  if (succeeded) m_session->DoPostUpdateOnOptions();
  return succeeded;
}

// Brings up to date what follows the moved model. A failure in the neutral factors or the patterns
// ends it at once, and the steps after them are left out.
bool UpdateManager::UpdateFollowers(OperationsManager* operations, const EntityChanges& changes,
                                    ZEM::ResultType& result) {
  UpdateConnectorBendRadii();
  UpdateConnectorNeutralFactors(operations, result);
  if (result != ZEM::ResultTypeSuccess) return false;
  UpdateCoordinateSystemAttributes();
  m_solver->UpdateRelationHelpPoints();
  if (!UpdatePatterns()) return false;
  PatternUpdateOccurrenceXforms(changes);
  NotifyFeatureTransformCallbacks();
  bool succeeded = true;
  if (!m_wrapCutBendPartnerData.empty()) {
    result = WrapCut::CheckIsContinuousAcrossBend(m_session, m_wrapCutBendPartnerData, nullptr);
    succeeded = result == ZEM::ResultTypeSuccess;
  }
  // Features are recreated last, and only when the bend check has passed or was not needed.
  if (result == ZEM::ResultTypeSuccess && !m_recreateFeatures.empty()) {
    ModelStageTimer recreate(m_session, kRecreateFeaturesStage);
    result = Model::RecreateComplexProceduralFeatures(m_session, m_recreateFeatures, nullptr);
    if (result != ZEM::ResultTypeSuccess) succeeded = false;
  }
  return succeeded;
}

}  // namespace ZEMUNIT015
