// Which found records the relation finder accepts: the filters of one record, the two processing
// loops, and the stopping-blend test with its nested find.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <vector>

#include "configure/manager1/ConfigureManager.h"
#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderClusterData.h"
#include "finders/relations/RelationFinderInfo.h"
#include "finders/relations/RelationFinderInputData.h"
#include "finders/relations/UsedEntityCollector.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

namespace {

// Every loop over found records starts deduplicated, with the symmetric pairs when symmetry is
// preferred; whether it is.
bool PrepareRecords(Interaction* session, FoundRelationDataArray& found) {
  GeometricFindOptions* options = session->GetGeometricFindOptions();
  const bool preferSymmetry = options != nullptr && options->GetPreferSymmetry();
  // Duplicates go first so that the symmetric pairs are built from the records that remain.
  // Removal can shift positions, so callers index the array after this call. A true return obliges
  // the caller to clear the pairs when its loop ends.
  found.RemoveDuplicates();
  if (preferSymmetry) found.RebuildSymmetricPairs();
  return preferSymmetry;
}

bool Aborted(ZEM::CodePosition position) {
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(position, abort);
  return abort;
}

// Whether configure's solver is replacing the entity or a face it depends on as an offset.
bool IsReplacedUnderConfigure(RelationFinderInfo& run, int32_t from, int32_t to) {
  // Without a configure manager, solver or lookup nothing is being replaced, and the record passes
  // this filter.
  ConfigureManager* configure = run.GetConfigureManager();
  Solver* solver = configure == nullptr ? nullptr : configure->GetSolver();
  ReplacementLookup* lookup = solver == nullptr ? nullptr : solver->GetReplacementLookup();
  if (lookup == nullptr) return false;
  for (int32_t entity : {from, to})
    if (lookup->IsBeingReplaced(entity, nullptr, nullptr)) return true;
  // A dependent offset counts when the lookup both answers true and sets the flag; either alone is
  // not enough.
  for (int32_t entity : {from, to}) {
    bool flag = false;
    if (lookup->IsDependentOffsetOfEntityBeingReplaced(entity, &flag) && flag) return true;
  }
  return false;
}

}  // namespace

// The filters run in sequence and the first refusal decides, so their order matters for deferral.
// In mode 0 a record from a fixed entity to a chamfer is refused at the fixed test and never
// reaches the chamfer test, so it is not marked deferred. The record is changed and the run
// informed at the end, once all other filters have passed.
bool RelationFinder::EvaluateFoundRelation(FoundRelationData& record, RelationFinderInfo& run,
                                           int mode, FoundRelationDataArray& array,
                                           UsedEntityCollector* collector, bool* deferred) {
  // Callers that treat deferral as plain refusal pass null, so the pointer is checked here.
  const auto defer = [deferred]() {
    if (deferred != nullptr) *deferred = true;
    return false;
  };
  const int32_t f = record.GetFromEntity();
  const int32_t t = record.GetToEntity();
  Instance* fi = record.GetFromInstance();
  Instance* ti = record.GetToInstance();
  const ZEM::RelationType type = record.GetType();
  GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  const bool finding = mode == 0 || mode == 1;

  int position = -1;
  if (finding && run.GetFoundRelations().Find(record, position)) return false;
  if (mode == 0 && run.IsFixed(f, fi)) return false;
  if (mode == 1 && run.IsFixed(f, fi) && run.IsFixed(t, ti)) return false;
  // These types bind axes, so a fixed axis refuses them even where the entity as a whole is not
  // fixed. In mode 1 a fixed from axis with a free to axis still passes.
  if (type == ZEM::RelationTypeConcentric || type == ZEM::RelationTypeCoPlaxis) {
    if (mode == 0 && run.IsAxisFixed(f, fi)) return false;
    if (mode == 1 && run.IsAxisFixed(f, fi) && run.IsAxisFixed(t, ti)) return false;
  }
  if (finding && collector != nullptr) {
    // With the connected option on, coplaxis records skip the used-entity check, so entities that
    // are already used can take further ones.
    const bool connectedCoplaxis = type == ZEM::RelationTypeCoPlaxis && options != nullptr &&
                                   options->GetFindConnectedCoplaxis();
    if (!connectedCoplaxis && collector->IsAlreadyUsed(record, run, mode == 1)) return false;
  }
  if (IsReplacedUnderConfigure(run, f, t)) return false;
  if (record.HasExcludedRPFFace() || !record.IsWantedForPlates()) return false;
  // With symmetry preferred, a symmetric record for the same two references wins over any other
  // type between them. This relies on the pairs built by PrepareRecords.
  if (options != nullptr && options->GetPreferSymmetry() && type != ZEM::RelationTypeSymmetric &&
      array.HasSymmetricPair(RefDefPair(f, fi), RefDefPair(t, ti)))
    return false;
  if (run.IsChamfer(f) || run.HasChamferInCluster(f) || run.IsChamfer(t) ||
      run.HasChamferInCluster(t))
    return defer();
  if (!run.GetClusterData().IsWantedRelation(record, nullptr, true, true, finding, finding))
    return false;
  if (!record.IsWantedForFacePatterns() || record.IsBetweenRigidEntities(run)) return false;
  if (mode == 0 || mode == 2) {
    // The to entity is tested in both modes, the from entity just outside configure. Mode 1 skips
    // both tests.
    if (m_interaction->TopolHasAssociatedNonVariationalComplexFeature(t)) return defer();
    if (run.GetConfigureManager() == nullptr &&
        m_interaction->TopolHasAssociatedNonVariationalComplexFeature(f))
      return defer();
  }
  // The limit to mode 0 also ends the recursion: the test runs a nested find whose records come
  // back to this method in mode 2 and so cannot start another one.
  if (mode == 0 && IsStoppingBlend(record, run)) return defer();
  if (type == ZEM::RelationTypeTangent && record.IsBetweenCoincidentGeometry()) return false;
  // Marking the record can itself fail, so the collector and the run's accepted entities are
  // updated after it, for accepted records alone.
  if (!record.SetWanted(true, true)) return false;
  if (collector != nullptr) collector->Record(record, run);
  if (finding) run.RecordAcceptedEntities(record);
  return true;
}

ZEM::ResultType RelationFinder::ProcessFoundRelations(RelationFinderInfo& run,
                                                      FoundRelationDataArray& found,
                                                      bool collectUsed) {
  const bool preferSymmetry = PrepareRecords(m_interaction, found);
  UsedEntityCollector collector;

  // Adjacent tangents and similar records come last, so that the coplanar, concentric and
  // parallel records of the array decide first.
  std::vector<int> order;
  std::vector<int> later;
  for (int p = 0; p < found.GetSize(); ++p) {
    const FoundRelationData& record = found.At(p);
    if (record.IsTangentBetweenAdjacentFaces() || record.GetType() == ZEM::RelationTypeSimilar)
      later.push_back(p);
    else
      order.push_back(p);
  }
  // Positions are reordered, not the records. If 0 is an adjacent tangent, 1 concentric, 2 similar
  // and 3 parallel, the order is 1, 3, 0, 2. The array must therefore not gain or lose records
  // during the loop.
  order.insert(order.end(), later.begin(), later.end());

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  for (int p : order) {
    if (Aborted(ZEM::CodePositionRelationFinderLoop1)) {
      result = ZEM::ResultTypeAborted;
      // Leaving the loop instead of returning lets the entities collected so far be committed and
      // the symmetric pairs be cleared after an abort too.
      break;
    }
    FoundRelationData& record = found.At(p);
    bool deferred = false;
    const bool accepted =
        EvaluateFoundRelation(record, run, 0, found, collectUsed ? &collector : nullptr, &deferred);
    const int32_t t = record.GetToEntity();
    if (accepted) {
      run.GetNextVaryData().AddEntityInAllInstances(t, run.GetEnvironmentData(),
                                                    run.GetProcessedData());
      if (record.GetOtherEntity() != 0)
        run.GetNextVaryData().AddEntityInAllInstances(
            record.GetOtherEntity(), run.GetEnvironmentData(), run.GetProcessedData());
    } else if (deferred) {
      // A deferred to entity is noted as processed instead of being queued to vary, so this record
      // does not carry the search on through it. A plainly refused record touches neither set.
      run.GetProcessedData().AddEntityInAllInstances(t, run.GetEnvironmentData(),
                                                     run.GetProcessedData());
    }
  }
  if (collectUsed) collector.CommitTo(run);
  if (preferSymmetry) found.ClearSymmetricPairs();
  return result;
}

// The position first refers to the deduplicated array. A negative value starts at 0, and one at or
// past the size evaluates nothing.
ZEM::ResultType RelationFinder::ProcessFoundRelationsFrom(RelationFinderInfo& run,
                                                          FoundRelationDataArray& found,
                                                          int first) {
  const bool preferSymmetry = PrepareRecords(m_interaction, found);
  UsedEntityCollector collector;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  for (int p = first < 0 ? 0 : first; p < found.GetSize(); ++p) {
    if (Aborted(ZEM::CodePositionRelationFinderLoop2)) {
      result = ZEM::ResultTypeAborted;
      break;
    }
    EvaluateFoundRelation(found.At(p), run, 1, found, &collector, nullptr);
  }
  collector.CommitTo(run);
  if (preferSymmetry) found.ClearSymmetricPairs();
  return result;
}

// The early exits settle the cases that need no search; a cylindrical blend reached by an adjacent
// tangent or similar record is left for the nested find. True makes the caller defer the record.
bool RelationFinder::IsStoppingBlend(FoundRelationData& record, RelationFinderInfo& run) {
  const int32_t t = record.GetToEntity();
  LXUtils& lx = m_interaction->GetLXUtils();
  if (!lx.EntityIsFace(t)) return false;
  // For a non-axial face being a blend is enough; neither its radius nor its neighbours are looked
  // at.
  if (IsNonAxialFace(m_interaction, t)) return m_interaction->EntityIsBlend(t);
  if (lx.TopolAskGeometryClass(t) != LX_CLASS_cyl) return false;
  if (!record.IsTangentBetweenAdjacentFaces() && record.GetType() != ZEM::RelationTypeSimilar)
    return false;
  // Once an earlier record has brought this face in as accepted, it no longer counts as stopping.
  if (run.IsAcceptedEntity(t)) return false;
  ConfigureManager* configure = run.GetConfigureManager();
  double radius = 0.0;
  if (configure != nullptr && !configure->IsPureReblendChecked(t, &radius, false)) return false;
  // A cylinder without a blend radius is an ordinary face. The radius read here is the one the
  // nested find's results are measured against.
  if (!m_interaction->EntityGetBlendRadius(t, radius)) return false;

  // Another find from the blend alone: a relation to something that is no blend of its radius
  // means the chain of tangents goes on through it.
  if (!SetBlendFindOptionsForLevel(run.GetLevel())) return true;
  RelationFinderInfo copy(run, false);
  copy.GetVaryData().AddEntityInAllInstances(t, run.GetEnvironmentData(), run.GetProcessedData());
  // If the blend could not be added as a vary entity there is nothing to search from, which gives
  // the same answer as an empty find.
  if (copy.GetVaryData().IsEmpty()) return true;
  FoundRelationDataArray found(m_interaction);
  FindWithVary(copy, found);
  return !HasConflictingRelations(found, true, radius, run);
}

// One conflict is enough, and the loop condition ends the search there, so the clearing of the
// pairs below is still reached.
bool RelationFinder::HasConflictingRelations(FoundRelationDataArray& found, bool blendMode,
                                             double radius, RelationFinderInfo& run) {
  const bool preferSymmetry = PrepareRecords(m_interaction, found);
  LXUtils& lx = m_interaction->GetLXUtils();
  bool conflict = false;
  for (int p = 0; p < found.GetSize() && !conflict; ++p) {
    FoundRelationData& record = found.At(p);
    if (!EvaluateFoundRelation(record, run, 2, found, nullptr, nullptr)) continue;
    const int32_t t = record.GetToEntity();
    double other = 0.0;
    // Reaching a face that is no blend is a conflict whatever the relation type or mode.
    if (!m_interaction->EntityGetBlendRadius(t, other)) {
      conflict = true;
      continue;
    }
    // With radius 2, a concentric cylinder of radius 2 is passed over, while one of radius 5 goes
    // on to the cluster test. Blends reached by another relation type never conflict.
    if (!blendMode || record.GetType() != ZEM::RelationTypeConcentric ||
        lx.EntityAskGeometryClass(t) != LX_CLASS_cyl || DoubleEqual(other, radius))
      continue;
    // A concentric blend of another radius is a conflict unless it pairs in a cluster with a
    // face that is no blend of another radius.
    std::vector<int> faces;
    // The partner is defined just for a cluster of exactly two faces; no cluster or a larger one
    // counts as a conflict.
    if (!run.GetClusterData().GetClusterFaces(t, faces) || faces.size() != 2) {
      conflict = true;
      continue;
    }
    const int partner = faces[0] == t ? faces[1] : faces[0];
    double partnerRadius = 0.0;
    // Continuing with radius 2 and a found blend of 5, a partner that is no blend or has radius 2
    // clears the record, while a partner of radius 5 makes it a conflict.
    if (m_interaction->EntityGetBlendRadius(partner, partnerRadius) &&
        !DoubleEqual(partnerRadius, radius))
      conflict = true;
  }
  if (preferSymmetry) found.ClearSymmetricPairs();
  return conflict;
}

}  // namespace ZEMUNIT015
