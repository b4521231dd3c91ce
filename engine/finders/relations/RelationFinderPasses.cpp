// The relation finder's solver passes: which triples a level searches, bringing the two entity
// arrays of a call to one form, and the call itself with instances handed over as transforms.
#include <lithocore/lx.h>

#include <map>

#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderInfo.h"
#include "finders/relations/RelationFinderInputData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/structure/ReferenceAnalyser.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// These bound the loops in SendFindOptions, which walk 9 * 13 * 13 = 1521 triples per call. An
// enum value at or beyond its bound would not be sent to the solver.
constexpr int kRelationTypes = 9;
constexpr int kGeometryTypes = 13;

// The call makes the update manager when there is none; the option steps never do.
DimSys* SessionDimSys(Interaction* session, bool create) {
  if (session == nullptr) return nullptr;
  if (create && session->GetUpdateManager() == nullptr) session->CreateUpdateManager();
  UpdateManager* update = session->GetUpdateManager();
  Solver* solver = update == nullptr ? nullptr : update->GetSolver();
  return solver == nullptr ? nullptr : solver->GetDimSys();
}

bool IsRelation(int relation, ZEM::FindRelationType type) { return relation == type; }

// Transform addresses stand for instances in the solver's records. The map is made per call
// from exactly the pointers handed over, so an address the solver did not get back is never
// taken for an instance.
class TransformMap {
 public:
  // Overwrites the pointers in place, so callers must pass copies. Several lists may go through
  // one map; an instance that occurs in more than one gives the same key again. The transforms
  // must stay where they are until MapBack has run.
  void MapInstances(std::vector<DimSysEntityPointerPair>& entries) {
    for (DimSysEntityPointerPair& entry : entries) {
      if (entry.pointer == nullptr) continue;
      Instance* instance = static_cast<Instance*>(entry.pointer);
      const Xform* transform = &instance->GetXform();
      m_instances[transform] = instance;
      entry.pointer = const_cast<Xform*>(transform);
    }
  }
  // False for an address that was not handed over.
  bool MapBack(DimSysEntityPointerPair& entry) const {
    // A null pointer marks a direct entry or an unused end and passes through unchanged.
    if (entry.pointer == nullptr) return true;
    const auto found = m_instances.find(static_cast<const Xform*>(entry.pointer));
    if (found == m_instances.end()) return false;
    entry.pointer = found->second;
    return true;
  }

 private:
  std::map<const Xform*, Instance*> m_instances;
};

}  // namespace

// Sends the on or off state of the configured triples to the solver and returns whether at least
// one is on. The rule narrows a level to the relations a particular pass wants. Run it before the
// pass it is meant for, because the pass reads the solver's options and the two wanted flags it
// leaves behind.
template <typename Rule>
bool RelationFinder::SendFindOptions(int level, Rule searched, bool coplaxisAllowed) {
  DimSys* dimSys = SessionDimSys(m_interaction, false);
  GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  bool any = false;
  bool symmetric = false;
  bool coplaxis = false;
  for (int relation = 0; relation < kRelationTypes; ++relation) {
    for (int from = 0; from < kGeometryTypes; ++from) {
      for (int to = 0; to < kGeometryTypes; ++to) {
        const auto type = static_cast<ZEM::FindRelationType>(relation);
        const auto fromType = static_cast<ZEM::FindGeometryType>(from);
        const auto toType = static_cast<ZEM::FindGeometryType>(to);
        const int option =
            options == nullptr ? -1 : options->GetRelationGeometryOption(type, fromType, toType);
        // A triple without an option is not sent at all. With no find options every triple ends
        // here and the result is false.
        if (option == -1) continue;
        // An option of 1 is on at levels 0 and 1 and off at level 2, provided the rule accepts the
        // triple.
        const bool on = option >= level && searched(relation, from, to);
        // Without a solver nothing is searched; the pass then has nothing to run on.
        if (dimSys == nullptr) continue;
        // Off states are sent as well, so a triple switched on for an earlier pass does not stay
        // on in this one.
        dimSys->SetFindRelationshipsOption(type, fromType, toType, on);
        if (!on) continue;
        any = true;
        if (IsRelation(relation, ZEM::FindRelationTypeSymmetric)) symmetric = true;
        if (IsRelation(relation, ZEM::FindRelationTypeCoPlaxis)) coplaxis = true;
      }
    }
  }
  // Both flags are overwritten on every call and describe the latest one. ReconcileRepresentations
  // uses them to decide whether symmetry planes and coplaxis references have a say in the form of
  // the arrays.
  m_symmetricWanted = symmetric;
  m_coplaxisWanted = coplaxisAllowed && coplaxis;
  return any;
}

bool RelationFinder::SetFindOptionsForLevel(int level) {
  return SendFindOptions(
      level, [](int, int, int) { return true; }, true);
}

bool RelationFinder::SetFindOptionsForLevelWithoutTangentAtEdge(int level) {
  return SendFindOptions(
      level, [](int relation, int, int) { return relation != ZEM::FindRelationTypeTangentAtEdge; },
      true);
}

// Symmetric stays in beside the two tangent relations, so this pass can still set the symmetric
// flag.
bool RelationFinder::SetTangentFindOptionsForLevel(int level) {
  return SendFindOptions(
      level,
      [](int relation, int, int) {
        return relation == ZEM::FindRelationTypeTangent ||
               relation == ZEM::FindRelationTypeTangentAtEdge ||
               relation == ZEM::FindRelationTypeSymmetric;
      },
      false);
}

// Coplanar is let through for plane against plane alone; a coplanar triple with another geometry
// type on either side is switched off.
bool RelationFinder::SetSeedFindOptionsForLevel(int level) {
  return SendFindOptions(
      level,
      [](int relation, int from, int to) {
        return relation == ZEM::FindRelationTypeSymmetric ||
               (relation == ZEM::FindRelationTypeCoPlanar && from == ZEM::FindGeometryTypePlane &&
                to == ZEM::FindGeometryTypePlane);
      },
      false);
}

// Defined by what it leaves out, so any relation type not named here is searched whenever its
// option reaches the level.
bool RelationFinder::SetBlendFindOptionsForLevel(int level) {
  return SendFindOptions(
      level,
      [](int relation, int, int) {
        return relation != ZEM::FindRelationTypeTangent &&
               relation != ZEM::FindRelationTypeTangentAtEdge &&
               relation != ZEM::FindRelationTypeSimilar;
      },
      true);
}

bool RelationFinder::SetTangentAtEdgeFindOptionsForLevel(int level) {
  const bool any = SendFindOptions(
      level, [](int relation, int, int) { return relation == ZEM::FindRelationTypeTangentAtEdge; },
      false);
  m_symmetricWanted = false;
  return any;
}

// Picks one form for both arrays and changes them in place; a caller that needs the original must
// pass a copy. If one side is mixed and the other plain, both become plain, so tag 40 held
// directly and through A keeps its direct entry.
void RelationFinder::ReconcileRepresentations(RelationFinderInputData& a,
                                              RelationFinderInputData& b) {
  if (a.IsEmpty() && b.IsEmpty()) return;
  const int ka = a.GetRepresentation();
  const int kb = b.GetRepresentation();
  bool bodies = false;
  bool others = false;
  GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  using Data = RelationFinderInputData;
  if (options != nullptr && m_symmetricWanted)
    Data::AddReferenceKinds(m_interaction, options->GetSymmetryPlanes(), bodies, others);
  if (options != nullptr && m_coplaxisWanted)
    Data::AddReferenceKinds(m_interaction, options->GetCoplaxisReferences(), bodies, others);
  // The planes and axes a pass will use are weighed as a third party, next to the two arrays.
  const int r = Data::RepresentationFrom(bodies, others);

  const auto single = [](int k) {
    return k == Data::InputRepresentationPlain || k == Data::InputRepresentationInstanced;
  };
  // Instanced is the answer when no rule below applies, for example a mixed array against an empty
  // one, or a plain one against an instanced one. It is harmless for a purely direct array,
  // because SetRepresentation drops a direct entry only if its tag also has an instance.
  int target = Data::InputRepresentationInstanced;
  if (ka == Data::InputRepresentationMixed && kb == Data::InputRepresentationMixed) {
    // When the references are mixed too, both forms may be needed, so nothing is removed.
    if (r == Data::InputRepresentationMixed) return;
    if (single(r)) target = r;
  } else if (ka == Data::InputRepresentationMixed && single(kb)) {
    // The side with a single form has no other to offer, so the mixed side must follow it.
    target = kb;
  } else if (kb == Data::InputRepresentationMixed && single(ka)) {
    target = ka;
  } else if (ka == kb && single(ka)) {
    target = ka;
  }
  a.SetRepresentation(target);
  b.SetRepresentation(target);
}

// Appends to the results and does not clear them. On failure they are left untouched, because the
// solver writes into a separate list first.
bool RelationFinder::CallBRLFindRelationships(const std::vector<DimSysEntityPointerPair>& from,
                                              const std::vector<DimSysEntityPointerPair>& to,
                                              const std::vector<DimSysEntityPointerPair>& third,
                                              const BRLFindRelationsOptions& options, int level,
                                              std::vector<BRLFoundRelationship>& results) {
  // Copies are needed because MapInstances replaces instance pointers with transform addresses,
  // and the run's own arrays must go on holding instances.
  std::vector<DimSysEntityPointerPair> fromCopy = from;
  std::vector<DimSysEntityPointerPair> toCopy = to;
  std::vector<DimSysEntityPointerPair> thirdCopy = third;
  BRLFindRelationsOptions optionsCopy = options;
  TransformMap transforms;
  transforms.MapInstances(fromCopy);
  transforms.MapInstances(toCopy);
  transforms.MapInstances(thirdCopy);
  // The planes and axes inside the options carry instances too and go through the same map, so a
  // record that names one can be resolved as well.
  transforms.MapInstances(optionsCopy.symmetryPlanes);
  transforms.MapInstances(optionsCopy.coplaxisReferences);
  DimSys* dimSys = SessionDimSys(m_interaction, true);
  if (dimSys == nullptr) return false;
  std::vector<BRLFoundRelationship> found;
  if (!dimSys->FindRelationships(&fromCopy, &toCopy, &thirdCopy, optionsCopy, level, &found))
    return false;
  for (BRLFoundRelationship& record : found) {
    bool known = true;
    // MapBack stands before the && so that it runs for every end, even after one has failed.
    for (DimSysEntityPointerPair& end : record.entities) known = transforms.MapBack(end) && known;
    // A record naming a transform we never handed over cannot be resolved to an instance.
    if (known) results.push_back(record);
  }
  return true;
}

// Asks whether the ends of a record could be referenced together for its relation type. Only as
// many ends as the record counts are described, so a two-entity record does not bring in an empty
// third one. The count must not exceed three.
bool RelationFinder::IsReferenceCombinationValid(Interaction* session, FoundRelationData& record) {
  const RefDefPair ends[3] = {RefDefPair(record.GetFromEntity(), record.GetFromInstance()),
                              RefDefPair(record.GetToEntity(), record.GetToInstance()),
                              RefDefPair(record.GetOtherEntity(), record.GetOtherInstance())};
  std::vector<ReferenceAnalyser::ReferenceInfo> infos;
  const int count = record.GetEntityCount();
  for (int i = 0; i < count; ++i) {
    ZEM::ReferenceBehaviour behaviour = static_cast<ZEM::ReferenceBehaviour>(1);
    // A failed lookup may have changed the variable, so the default is put back before it is used.
    if (!Reference::FindBehaviourForEntity(session, ends[i].first, behaviour))
      behaviour = static_cast<ZEM::ReferenceBehaviour>(1);
    infos.emplace_back(ends[i].first, ends[i].second, behaviour);
  }
  const ReferenceAnalyser analyser(session, infos);
  return analyser.WouldReferenceCombinationBeValid(record.GetType(), true, nullptr);
}

// True for a face whose surface is none of the four classes listed, such as a torus. Tags that are
// not faces give false, which lets callers pass any entity.
bool RelationFinder::IsNonAxialFace(Interaction* session, int32_t tag) {
  LXUtils& lx = session->GetLXUtils();
  if (!lx.EntityIsFace(tag)) return false;
  const int32_t surfaceClass = lx.TopolAskGeometryClass(tag);
  return surfaceClass != LX_CLASS_plane && surfaceClass != LX_CLASS_cyl &&
         surfaceClass != LX_CLASS_cone && surfaceClass != LX_CLASS_fsurf;
}

// Stamps the run's current level on the records and silently drops those with an invalid reference
// combination, so success may come with nothing added.
ZEM::ResultType RelationFinder::RecordResults(RelationFinderInfo& run,
                                              const std::vector<BRLFoundRelationship>& results,
                                              FoundRelationDataArray& out) {
  for (const BRLFoundRelationship& result : results) {
    FoundRelationData record(m_interaction, result, run.GetLevel());
    if (IsReferenceCombinationValid(m_interaction, record)) out.Add(record, false);
  }
  return ZEM::ResultTypeSuccess;
}

// Searches the vary array against the environment, with the processed entities as the third list.
// The level's options must have been sent beforehand.
ZEM::ResultType RelationFinder::FindWithVary(RelationFinderInfo& run, FoundRelationDataArray& out) {
  run.GetFindRelationsOptions().passFlag = false;
  // The copy takes the loss of forms in this call; the run's environment stays complete for the
  // next one.
  RelationFinderInputData environment(run.GetEnvironmentData());
  ReconcileRepresentations(run.GetVaryData(), environment);
  // Nothing to vary is a normal end, not a failure, and the solver is not called.
  if (run.GetVaryData().IsEmpty()) return ZEM::ResultTypeSuccess;
  std::vector<BRLFoundRelationship> results;
  if (!CallBRLFindRelationships(run.GetVaryData().GetData(), environment.GetData(),
                                run.GetProcessedData().GetData(), run.GetFindRelationsOptions(),
                                run.GetLevel(), results))
    return ZEM::ResultTypeFailure;
  return RecordResults(run, results, out);
}

// Searches the next vary array within itself, or the vary array when there is no next one yet. The
// choice is copied, so unlike FindWithVary this pass leaves the run's arrays unchanged.
ZEM::ResultType RelationFinder::FindWithinNextVary(RelationFinderInfo& run,
                                                   FoundRelationDataArray& out) {
  run.GetFindRelationsOptions().passFlag = true;
  RelationFinderInputData source(run.GetNextVaryData().IsEmpty() ? run.GetVaryData()
                                                                 : run.GetNextVaryData());
  // An empty partner lets the shared rules run on one array: a mixed source then comes down to its
  // instanced form.
  RelationFinderInputData other(m_interaction);
  ReconcileRepresentations(source, other);
  if (source.IsEmpty()) return ZEM::ResultTypeSuccess;
  std::vector<BRLFoundRelationship> results;
  // The environment still goes along as the second list, here as the run holds it, without being
  // brought to the source's form.
  if (!CallBRLFindRelationships(source.GetData(), run.GetEnvironmentData().GetData(),
                                run.GetProcessedData().GetData(), run.GetFindRelationsOptions(),
                                run.GetLevel(), results))
    return ZEM::ResultTypeFailure;
  return RecordResults(run, results, out);
}

}  // namespace ZEMUNIT015
