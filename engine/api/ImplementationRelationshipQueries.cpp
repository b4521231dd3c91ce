// Entry points that ask about the relationships of the last configure: those it found and
// rejected, those a find with wider options would add, and the options of that second find
// (its find levels and the references it treats as symmetry and coplaxis planes).
#include <zem/GeometricFindData.h>
#include <zem/GeometricRelationshipData.h>

#include <vector>

#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "api/MainFunctionTiming.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinderCache.h"
#include "finders/relationships/MissedRelationshipsOptions.h"
#include "finders/support/GeometricRelationshipDataUnit.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

constexpr int kRelationshipTypes = GeometricFindOptions::kRelationshipTypes;
constexpr int kGeometryTypes = GeometricFindOptions::kGeometryTypes;

// Only the equivalence-class find keeps what these queries read. The missed query answers 4
// for the relation-based find and 5 for any other or without options; the original query
// answers 4 in every case.
bool RefusedByFindAlgorithm(Interaction& session, bool fourOnly, ZEM::ResultType& result) {
  const GeometricFindOptions* options = session.GetGeometricFindOptions();
  const ZEM::GeometricFindAlgorithm algorithm =
      options != nullptr ? options->GetGeometricFindAlgorithm() : ZEM::GeometricFindAlgorithmNone;
  if (algorithm == ZEM::GeometricFindAlgorithmEquivalenceClassBased) return false;
  const bool four =
      fourOnly || (options != nullptr && algorithm == ZEM::GeometricFindAlgorithmRelationBased);
  result = four ? ZEM::ResultTypeNotApplicable : ZEM::ResultTypeFailure;
  return true;
}

// One relationship as the front's record: its kind, each member as (entity, instance tag), and
// the tag of the one session reference of each auxiliary entity; 5, and false, when an
// auxiliary entity has none or several.
template <class Record, class Pairs>
bool ToRecord(Interaction* session, ZEM::GeometricFindRelationshipType type, const Pairs& members,
              const std::vector<RefDefPair>& auxiliaries, Record& record,
              ZEM::ResultType& result) {
  record.SetRelationshipType(type);
  for (const RefDefPair& member : members) {
    ZEM::Array<int> pair;
    pair.Add(member.first);
    pair.Add(member.second != nullptr ? member.second->GetTag() : 0);
    record.AddMember(pair);
  }
  std::vector<Reference*> references;
  for (const RefDefPair& auxiliary : auxiliaries) {
    references.clear();
    Reference::FindInteractionReferences(session, auxiliary.first, references, true);
    if (references.size() != 1) {
      result = ZEM::ResultTypeFailure;
      return false;
    }
    record.AddAuxReferenceTag(references.front()->GetTag());
  }
  return true;
}

// The model data cache the missed find reads, made before it and deleted after it.
class ScopedModelDataCache {
 public:
  explicit ScopedModelDataCache(Interaction& session)
      : m_session(session), m_cache(session.MakeModelDataCache(true, true)) {}
  ~ScopedModelDataCache() { m_session.DeleteModelDataCache(m_cache); }
  ScopedModelDataCache(const ScopedModelDataCache&) = delete;
  ScopedModelDataCache& operator=(const ScopedModelDataCache&) = delete;

 private:
  Interaction& m_session;
  ModelDataCache* m_cache;
};

using ListGetter = const std::vector<Reference*>& (MissedRelationshipsOptions::*)() const;
using ListSetter = void (MissedRelationshipsOptions::*)(const std::vector<Reference*>&);

// The count of one list of the options, and its tags in order when an array is given; 1 for a
// tag naming no options.
int GetReferenceList(ZEM::SessionHandle* handle, int options, ZEM::Array<int>* out,
                     ZEM::ResultType* result, ListGetter list) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return 0;
  auto* found = frame.LookupAs<MissedRelationshipsOptions>(options);
  if (found == nullptr) return 0;
  const std::vector<Reference*>& references = (found->*list)();
  if (out != nullptr) {
    out->Reserve(static_cast<int>(references.size()));
    out->RemoveAll();
    for (const Reference* reference : references) out->Add(reference->GetTag());
  }
  return static_cast<int>(references.size());
}

// One list of the options replaced: 5 for a tag naming no options, 1 (nothing changed) when a
// tag of the list names no reference.
void SetReferenceList(ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& tags,
                      ZEM::ResultType* result, ListSetter list) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return;
  auto* found = frame.LookupAs<MissedRelationshipsOptions>(options, ZEM::ResultTypeFailure);
  if (found == nullptr) return;
  std::vector<Reference*> references;
  references.reserve(static_cast<std::size_t>(tags.GetSize()));
  for (int i = 0; i < tags.GetSize(); ++i) {
    Reference* reference = frame.LookupAs<Reference>(tags.GetAt(i));
    if (reference == nullptr) return;
    references.push_back(reference);
  }
  if (frame.Result() == ZEM::ResultTypeSuccess) (found->*list)(references);
}

}  // namespace

void ImplementationOperation::OperationGetMissedRelationships(
    ZEM::SessionHandle* handle, int options, ZEM::Array<ZEM::MissedRelationshipData>& relationships,
    ZEM::ResultType* result) {
  Guarded("OperationGetMissedRelationships", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    if (session->GetProfileSolverType() == ZEM::ProfileSolverType2D) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    if (RefusedByFindAlgorithm(*session, false, frame.Result())) return 0;
    relationships.RemoveAll();
    auto* missedOptions = frame.LookupAs<MissedRelationshipsOptions>(options);
    if (missedOptions == nullptr) return 0;
    std::vector<MissedRelationshipRecord> missed;
    {
      MainFunctionTiming timing(session->GetInfoCollector(),
                                InfocollectorOperationGetMissedRelationships);
      ScopedModelDataCache cache(*session);
      frame.Result() = session->OperationGetMissedRelationships(missedOptions, missed);
      timing.Stop();
    }
    for (const MissedRelationshipRecord& relationship : missed) {
      if (frame.Result() != ZEM::ResultTypeSuccess) break;
      ZEM::MissedRelationshipData record;
      if (!ToRecord(session, static_cast<ZEM::GeometricFindRelationshipType>(relationship.kind),
                    relationship.members, relationship.auxiliaryPairs, record, frame.Result()))
        break;
      relationships.Add(record);
    }
    return 0;
  });
}

void ImplementationOperation::OperationGetOriginalFoundRelationships(
    ZEM::SessionHandle* handle, const void*,
    ZEM::Array<ZEM::GeometricRelationshipData>& relationships, ZEM::ResultType* result) {
  Guarded("OperationGetOriginalFoundRelationships", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    if (RefusedByFindAlgorithm(*session, true, frame.Result())) return 0;
    relationships.RemoveAll();
    std::vector<GeometricRelationshipDataUnit> found;
    frame.Result() = session->OperationGetOriginalFoundRelationships(found);
    for (const GeometricRelationshipDataUnit& relationship : found) {
      if (frame.Result() != ZEM::ResultTypeSuccess) break;
      ZEM::GeometricRelationshipData record;
      if (!ToRecord(session, relationship.GetType(), relationship.GetMemberRefDefPairs(),
                    relationship.GetAuxiliaryRefDefPairs(), record, frame.Result()))
        break;
      relationships.Add(record);
    }
    return 0;
  });
}

int ImplementationOperation::OperationGetMissedRelationshipsOptionsGetCoPlaxisPlaneRefs(
    ZEM::SessionHandle* handle, int options, ZEM::Array<int>* references, ZEM::ResultType* result) {
  return Guarded("OperationGetMissedRelationshipsOptionsGetCoPlaxisPlaneRefs", result, 0, [&] {
    return GetReferenceList(handle, options, references, result,
                            &MissedRelationshipsOptions::GetCoplaxisPlaneRefs);
  });
}

int ImplementationOperation::OperationGetMissedRelationshipsOptionsGetSymmetryPlaneRefs(
    ZEM::SessionHandle* handle, int options, ZEM::Array<int>* references, ZEM::ResultType* result) {
  return Guarded("OperationGetMissedRelationshipsOptionsGetSymmetryPlaneRefs", result, 0, [&] {
    return GetReferenceList(handle, options, references, result,
                            &MissedRelationshipsOptions::GetSymmetryPlaneRefs);
  });
}

void ImplementationOperation::OperationGetMissedRelationshipsOptionsSetCoPlaxisPlaneRefs(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& references,
    ZEM::ResultType* result) {
  Guarded("OperationGetMissedRelationshipsOptionsSetCoPlaxisPlaneRefs", result, 0, [&] {
    SetReferenceList(handle, options, references, result,
                     &MissedRelationshipsOptions::SetCoplaxisPlaneRefs);
    return 0;
  });
}

void ImplementationOperation::OperationGetMissedRelationshipsOptionsSetSymmetryPlaneRefs(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& references,
    ZEM::ResultType* result) {
  Guarded("OperationGetMissedRelationshipsOptionsSetSymmetryPlaneRefs", result, 0, [&] {
    SetReferenceList(handle, options, references, result,
                     &MissedRelationshipsOptions::SetSymmetryPlaneRefs);
    return 0;
  });
}

void ImplementationOperation::OperationGetMissedRelationshipsOptionsGetFindLevels(
    ZEM::SessionHandle* handle, int options, ZEM::GeometricFindData& levels,
    ZEM::ResultType* result) {
  Guarded("OperationGetMissedRelationshipsOptionsGetFindLevels", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* found = frame.LookupAs<MissedRelationshipsOptions>(options, ZEM::ResultTypeFailure);
    if (found == nullptr) return 0;
    for (int r = 0; r < kRelationshipTypes; ++r)
      for (int g = 0; g < kGeometryTypes; ++g)
        levels.SetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(r),
                            static_cast<ZEM::GeometricFindGeometryType>(g),
                            static_cast<ZEM::GeometricFindLevel>(found->GetFindLevel(r, g)));
    return 0;
  });
}

void ImplementationOperation::OperationGetMissedRelationshipsOptionsSetFindLevels(
    ZEM::SessionHandle* handle, int options, const ZEM::GeometricFindData& levels,
    ZEM::ResultType* result) {
  Guarded("OperationGetMissedRelationshipsOptionsSetFindLevels", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* found = frame.LookupAs<MissedRelationshipsOptions>(options, ZEM::ResultTypeFailure);
    if (found == nullptr) return 0;
    for (int r = 0; r < kRelationshipTypes && frame.Result() == ZEM::ResultTypeSuccess; ++r)
      for (int g = 0; g < kGeometryTypes && frame.Result() == ZEM::ResultTypeSuccess; ++g) {
        const ZEM::GeometricFindLevel level =
            levels.GetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(r),
                                static_cast<ZEM::GeometricFindGeometryType>(g));
        if (!found->SetFindLevel(r, g, level)) frame.Result() = ZEM::ResultTypeObjectNotFound;
      }
    return 0;
  });
}

}  // namespace ZEMUNIT015
