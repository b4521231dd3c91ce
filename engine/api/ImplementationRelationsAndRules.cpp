// Entry points that make, read and change the session's persistent relations and read and
// change its rules between edits. Whether a change is allowed (relation type, the kind of
// geometry under a reference, the class a reference heads) is decided here, before the object
// is touched. Tags of relations, rules and references are looked up with their kind tested: a
// tag naming nothing or an object of another kind answers 1 (5 where a row says so).
#include <zem/ReferenceHelpData.h>

#include <algorithm>
#include <vector>

#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {
namespace {

// Whether the kernel entity of the reference lies on a curve: its sense and alignment mean
// nothing then.
bool OnCurve(Interaction& session, const Reference& reference) {
  LXUtils& lx = session.GetLXUtils();
  const int32_t entity = reference.GetEntityTag();
  const int32_t geometry = lx.EntityIsGeom(entity) ? entity : lx.EntityAskGeometry(entity);
  return geometry != 0 && lx.EntityIsCurve(geometry);
}

// The sense of a reference is meaningful only on an offset relation, off curves, at the head
// reference of an identical class.
bool SenseApplies(Interaction& session, const Relation& relation, const Reference& reference) {
  if (OnCurve(session, reference)) return false;
  if (relation.GetType() != ZEM::RelationTypeOffset) return false;
  EquivalenceClass* heads = nullptr;
  if (!reference.IsEquivalenceClassHeadReference(&heads) || heads == nullptr) return false;
  return heads->GetType() == ZEM::EquivalenceClassTypeIdentical;
}

bool HoldsReference(const Relation& relation, const Reference* reference) {
  const std::vector<Reference*>& held = relation.GetReferences();
  return std::find(held.begin(), held.end(), reference) != held.end();
}

// Pair i of each list as the front's two-element arrays (entity, instance tag or 0).
void PairsToArrays(const std::vector<RefDefPair>& a, const std::vector<RefDefPair>& b,
                   ZEM::Array<ZEM::Array<int>>& firsts, ZEM::Array<ZEM::Array<int>>& seconds) {
  const auto pair = [](const RefDefPair& p) {
    ZEM::Array<int> out;
    out.Add(static_cast<int>(p.first));
    out.Add(p.second != nullptr ? static_cast<int>(p.second->GetTag()) : 0);
    return out;
  };
  firsts.Reserve(static_cast<int>(a.size()));
  seconds.Reserve(static_cast<int>(b.size()));
  for (std::size_t i = 0; i < a.size(); ++i) {
    firsts.Add(pair(a[i]));
    seconds.Add(pair(b[i]));
  }
}

// The pairs that satisfy a relation of the entry point's type (offset, symmetric, tangent).
int SatisfyingPairs(ImplementationFrame& frame, int tag, ZEM::RelationType type,
                    ZEM::Array<ZEM::Array<int>>& firsts, ZEM::Array<ZEM::Array<int>>& seconds) {
  firsts.RemoveAll();
  seconds.RemoveAll();
  if (frame.NoSession()) return 0;
  Relation* relation = frame.LookupAs<Relation>(tag, ZEM::ResultTypeFailure);
  if (relation == nullptr) return 0;
  if (relation->GetType() != type) {
    frame.Result() = ZEM::ResultTypeObjectNotFound;
    return 0;
  }
  int count = 0;
  if (!ImplementationSessionQueries::GetPairsThatSatisfyRelation(relation, count, firsts,
                                                                 seconds)) {
    firsts.RemoveAll();
    seconds.RemoveAll();
    frame.Result() = ZEM::ResultTypeFailure;
    return 0;
  }
  return firsts.GetSize();
}

// The relation and one reference it holds; null, with 1 stored, when either tag names nothing
// of its kind.
Relation* RelationAndReference(ImplementationFrame& frame, int relationTag, int referenceTag,
                               Reference*& reference) {
  Relation* relation = frame.LookupAs<Relation>(relationTag);
  if (relation == nullptr) return nullptr;
  reference = frame.LookupAs<Reference>(referenceTag);
  return reference != nullptr ? relation : nullptr;
}

}  // namespace

int ImplementationSessionQueries::CreateRelation(ZEM::SessionHandle* handle, ZEM::RelationType type,
                                                 const ZEM::Array<int>& references,
                                                 ZEM::ResultType* result) {
  return Guarded("CreateRelation", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    std::vector<Reference*> held;
    if (!ReferencesOfTags(frame, references, held)) return 0;
    InfoCollector& info = session->GetInfoCollector();
    double timer = 0.0;
    Timer::Start(timer);
    const Relation* made = Relation::Create(session, type, held, &frame.Result());
    if (info.GetFunctionName() == "OperationConfigure")
      info.IncrementCreateRelationTime(Timer::ElapsedSeconds(timer));
    return made != nullptr ? static_cast<int>(made->GetTag()) : 0;
  });
}

ZEM::AlignmentType ImplementationSessionQueries::RelationGetAlignment(ZEM::SessionHandle* handle,
                                                                      int relation,
                                                                      ZEM::ResultType* result) {
  return Guarded("RelationGetAlignment", result, ZEM::AlignmentTypeCurrent, [&] {
    if (result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return ZEM::AlignmentTypeCurrent;
    Relation* found = frame.LookupAs<Relation>(relation);
    if (found == nullptr || found->GetType() != ZEM::RelationTypeOffset)
      return ZEM::AlignmentTypeCurrent;
    frame.Result() = ZEM::ResultTypeSuccess;
    return found->GetAlignment();
  });
}

int ImplementationSessionQueries::RelationGetDefunctProperty(ZEM::SessionHandle* handle,
                                                             int relation,
                                                             ZEM::ResultType* result) {
  (void)relation;
  return Guarded("RelationGetDefunctProperty", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Result() = ZEM::ResultTypeNotApplicable;
    return 0;
  });
}

void ImplementationSessionQueries::RelationGetEndData(
    ZEM::SessionHandle* handle, int relation, int reference, ZEM::Array<int>& first,
    ZEM::Array<int>& second, ZEM::Array<ZEM::RelationEndBehaviourType>& behaviours,
    ZEM::ResultType* result) {
  Guarded<int>("RelationGetEndData", result, 0, [&] {
    first.RemoveAll();
    second.RemoveAll();
    behaviours.RemoveAll();
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Reference* at = nullptr;
    const Relation* found = RelationAndReference(frame, relation, reference, at);
    if (found == nullptr) return 0;
    if (!HoldsReference(*found, at)) {
      frame.Result() = ZEM::ResultTypeReferenceNotInRelation;
      return 0;
    }
    const Relation::EndData* data = found->GetEndData(at);
    if (data == nullptr) return 0;
    first.Reserve(static_cast<int>(data->bindingObjects.size()));
    for (const RelationBindableObject* object : data->bindingObjects)
      first.Add(object != nullptr ? static_cast<int>(object->GetTag()) : 0);
    second.Reserve(static_cast<int>(data->supportingBehaviours.size()));
    behaviours.Reserve(static_cast<int>(data->supportingBehaviours.size()));
    for (const auto& [supporting, behaviour] : data->supportingBehaviours) {
      second.Add(supporting != nullptr ? static_cast<int>(supporting->GetTag()) : 0);
      behaviours.Add(behaviour);
    }
    return 0;
  });
}

int ImplementationSessionQueries::RelationGetLiesOnEdgePairs(ZEM::SessionHandle* handle,
                                                             int relation,
                                                             ZEM::Array<ZEM::Array<int>>& firsts,
                                                             ZEM::Array<ZEM::Array<int>>& seconds,
                                                             ZEM::ResultType* result) {
  return Guarded("RelationGetLiesOnEdgePairs", result, 0, [&] {
    firsts.RemoveAll();
    seconds.RemoveAll();
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const Relation* found = frame.LookupAs<Relation>(relation, ZEM::ResultTypeFailure);
    if (found == nullptr) return 0;
    std::vector<RefDefPair> a;
    std::vector<RefDefPair> b;
    if (!found->IsLiesOnEdgeRelation(a, b)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    if (a.size() != b.size()) return 0;
    PairsToArrays(a, b, firsts, seconds);
    return firsts.GetSize();
  });
}

int ImplementationSessionQueries::RelationGetOffsetPairs(ZEM::SessionHandle* handle, int relation,
                                                         ZEM::Array<ZEM::Array<int>>& firsts,
                                                         ZEM::Array<ZEM::Array<int>>& seconds,
                                                         ZEM::ResultType* result) {
  return Guarded("RelationGetOffsetPairs", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    return SatisfyingPairs(frame, relation, ZEM::RelationTypeOffset, firsts, seconds);
  });
}

int ImplementationSessionQueries::RelationGetReference(ZEM::SessionHandle* handle, int relation,
                                                       int index, ZEM::ResultType* result) {
  return Guarded("RelationGetReference", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const Relation* found = frame.LookupAs<Relation>(relation);
    if (found == nullptr) return 0;
    const Reference* at =
        index >= 0 && index < found->GetNumReferences() ? found->GetReference(index) : nullptr;
    if (at == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    return static_cast<int>(at->GetTag());
  });
}

int ImplementationSessionQueries::RelationGetReferenceCount(ZEM::SessionHandle* handle,
                                                            int relation, ZEM::ResultType* result) {
  return Guarded("RelationGetReferenceCount", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const Relation* found = frame.LookupAs<Relation>(relation);
    return found != nullptr ? found->GetNumReferences() : 0;
  });
}

void ImplementationSessionQueries::RelationGetReferenceHelpData(ZEM::SessionHandle* handle,
                                                                int relation, int reference,
                                                                ZEM::ReferenceHelpData& data,
                                                                ZEM::ResultType* result) {
  Guarded<int>("RelationGetReferenceHelpData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Reference* at = nullptr;
    const Relation* found = RelationAndReference(frame, relation, reference, at);
    if (found == nullptr) return 0;
    int type = 0;
    std::vector<double> values;
    found->GetReferenceHelpData(at, type, values);
    data.SetReferenceHelpDataType(static_cast<ZEM::ReferenceHelpDataType>(type));
    ZEM::Array<double> out;
    out.Reserve(static_cast<int>(values.size()));
    for (double value : values) out.Add(value);
    data.SetValue(out);
    return 0;
  });
}

bool ImplementationSessionQueries::RelationGetReferenceSense(ZEM::SessionHandle* handle,
                                                             int relation, int reference,
                                                             ZEM::ResultType* result) {
  return Guarded("RelationGetReferenceSense", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    Reference* at = nullptr;
    const Relation* found = RelationAndReference(frame, relation, reference, at);
    if (found == nullptr) return false;
    if (!SenseApplies(*frame.GetSession(), *found, *at)) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return false;
    }
    return found->GetReferenceSense(at);
  });
}

ZEM::RelationSubtype ImplementationSessionQueries::RelationGetRelationSubtype(
    ZEM::SessionHandle* handle, int relation, int reference, ZEM::ResultType* result) {
  const auto none = static_cast<ZEM::RelationSubtype>(0);
  return Guarded("RelationGetRelationSubtype", result, none, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return none;
    Reference* at = nullptr;
    const Relation* found = RelationAndReference(frame, relation, reference, at);
    return found != nullptr ? found->GetRelationSubtype(at) : none;
  });
}

int ImplementationSessionQueries::RelationGetSymmetricPairs(ZEM::SessionHandle* handle,
                                                            int relation,
                                                            ZEM::Array<ZEM::Array<int>>& firsts,
                                                            ZEM::Array<ZEM::Array<int>>& seconds,
                                                            ZEM::ResultType* result) {
  return Guarded("RelationGetSymmetricPairs", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    return SatisfyingPairs(frame, relation, ZEM::RelationTypeSymmetric, firsts, seconds);
  });
}

int ImplementationSessionQueries::RelationGetTangentPairs(ZEM::SessionHandle* handle, int relation,
                                                          ZEM::Array<ZEM::Array<int>>& firsts,
                                                          ZEM::Array<ZEM::Array<int>>& seconds,
                                                          ZEM::ResultType* result) {
  return Guarded("RelationGetTangentPairs", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    return SatisfyingPairs(frame, relation, ZEM::RelationTypeTangent, firsts, seconds);
  });
}

ZEM::RelationType ImplementationSessionQueries::RelationGetType(ZEM::SessionHandle* handle,
                                                                int relation,
                                                                ZEM::ResultType* result) {
  const auto none = static_cast<ZEM::RelationType>(0);
  return Guarded("RelationGetType", result, none, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return none;
    const Relation* found = frame.LookupAs<Relation>(relation);
    return found != nullptr ? found->GetType() : none;
  });
}

void ImplementationSessionQueries::RelationSetAlignment(ZEM::SessionHandle* handle, int relation,
                                                        ZEM::AlignmentType alignment,
                                                        ZEM::ResultType* result) {
  Guarded<int>("RelationSetAlignment", result, 0, [&] {
    if (result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    Relation* found = frame.LookupAs<Relation>(relation);
    if (found == nullptr || found->GetType() != ZEM::RelationTypeOffset) return 0;
    // A value outside the enumeration is no alignment: refused, the relation kept.
    if (alignment < ZEM::AlignmentTypeOpposed || alignment > ZEM::AlignmentTypeCurrent) return 0;
    const Reference* first = found->GetReference(0);
    if (first == nullptr) return 0;
    if (OnCurve(*frame.GetSession(), *first)) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    found->SetAlignment(alignment);
    frame.Result() = ZEM::ResultTypeSuccess;
    return 0;
  });
}

void ImplementationSessionQueries::RelationSetDefunctProperty(ZEM::SessionHandle* handle,
                                                              int relation, int value,
                                                              ZEM::ResultType* result) {
  (void)relation;
  (void)value;
  Guarded<int>("RelationSetDefunctProperty", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Result() = ZEM::ResultTypeNotApplicable;
    return 0;
  });
}

void ImplementationSessionQueries::RelationSetEndData(
    ZEM::SessionHandle* handle, int relation, int reference, const ZEM::Array<int>& first,
    const ZEM::Array<int>& second, const ZEM::Array<ZEM::RelationEndBehaviourType>& behaviours,
    ZEM::ResultType* result) {
  Guarded<int>("RelationSetEndData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Reference* at = nullptr;
    Relation* found = RelationAndReference(frame, relation, reference, at);
    if (found == nullptr) return 0;
    // The behaviours go with the second list element by element: lists of different sizes,
    // or a reference the relation does not hold, are refused with the relation unchanged.
    if (second.GetSize() != behaviours.GetSize()) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    if (!HoldsReference(*found, at)) {
      frame.Result() = ZEM::ResultTypeReferenceNotInRelation;
      return 0;
    }
    TagManager* tags = frame.GetSession()->GetTagManager();
    Relation::EndData data;
    for (int i = 0; i < first.GetSize(); ++i)
      data.bindingObjects.push_back(
          dynamic_cast<RelationBindableObject*>(tags->FindTaggedEntityFromTag(first[i])));
    for (int i = 0; i < second.GetSize(); ++i)
      data.supportingBehaviours.emplace_back(tags->FindReferenceFromTag(second[i]), behaviours[i]);
    found->SetEndData(at, data);
    return 0;
  });
}

void ImplementationSessionQueries::RelationSetReferenceHelpData(ZEM::SessionHandle* handle,
                                                                int relation, int reference,
                                                                const ZEM::ReferenceHelpData& data,
                                                                ZEM::ResultType* result) {
  Guarded<int>("RelationSetReferenceHelpData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Reference* at = nullptr;
    Relation* found = RelationAndReference(frame, relation, reference, at);
    if (found == nullptr) return 0;
    const ZEM::Array<double>& given = data.GetValue();
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(given.GetSize()));
    for (int i = 0; i < given.GetSize(); ++i) values.push_back(given[i]);
    found->SetReferenceHelpData(at, data.GetReferenceHelpDataType(), &values);
    return 0;
  });
}

void ImplementationSessionQueries::RelationSetReferenceSense(ZEM::SessionHandle* handle,
                                                             int relation, int reference,
                                                             bool sense, ZEM::ResultType* result) {
  Guarded<int>("RelationSetReferenceSense", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Reference* at = nullptr;
    Relation* found = RelationAndReference(frame, relation, reference, at);
    if (found == nullptr) return 0;
    if (!SenseApplies(*frame.GetSession(), *found, *at)) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    found->SetReferenceSense(at, sense, found->GetAlignment() != ZEM::AlignmentTypeCurrent);
    return 0;
  });
}

void ImplementationSessionQueries::RelationSetRelationSubtype(ZEM::SessionHandle* handle,
                                                              int relation, int reference,
                                                              ZEM::RelationSubtype subtype,
                                                              bool remeasure,
                                                              ZEM::ResultType* result) {
  Guarded<int>("RelationSetRelationSubtype", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Reference* at = nullptr;
    Relation* found = RelationAndReference(frame, relation, reference, at);
    if (found == nullptr) return 0;
    const bool refused = found->GetType() == ZEM::RelationTypeOffset &&
                         subtype != static_cast<ZEM::RelationSubtype>(0);
    frame.Result() = !refused && found->SetRelationSubtype(at, subtype, remeasure)
                         ? ZEM::ResultTypeSuccess
                         : ZEM::ResultTypeNotApplicable;
    return 0;
  });
}

void ImplementationSessionQueries::RelationSetValue(ZEM::SessionHandle* handle, int relation,
                                                    double value, ZEM::ResultType* result) {
  Guarded<int>("RelationSetValue", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Relation* found = frame.LookupAs<Relation>(relation);
    if (found == nullptr || frame.UnusableValues({value})) return 0;
    found->SetValue(value);
    return 0;
  });
}

int ImplementationSessionQueries::RuleGetReference(ZEM::SessionHandle* handle, int rule,
                                                   ZEM::ResultType* result) {
  return Guarded("RuleGetReference", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const Rule* found = frame.LookupAs<Rule>(rule);
    if (found == nullptr) return 0;
    const Reference* only = found->GetReferences().size() < 2 ? found->GetReference() : nullptr;
    if (only == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    return static_cast<int>(only->GetTag());
  });
}

ZEM::ReferenceSubtype ImplementationSessionQueries::RuleGetReferenceSubtype(
    ZEM::SessionHandle* handle, int rule, int reference, ZEM::ResultType* result) {
  const auto none = static_cast<ZEM::ReferenceSubtype>(0);
  return Guarded("RuleGetReferenceSubtype", result, none, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return none;
    const Rule* found = frame.LookupAs<Rule>(rule);
    Reference* at = found != nullptr ? frame.LookupAs<Reference>(reference) : nullptr;
    ZEM::ReferenceSubtype subtype = none;
    if (at == nullptr || !found->GetReferenceSubtype(at, subtype)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return none;
    }
    frame.Result() = ZEM::ResultTypeSuccess;
    return subtype;
  });
}

int ImplementationSessionQueries::RuleGetReferences(ZEM::SessionHandle* handle, int rule,
                                                    ZEM::Array<int>& references,
                                                    ZEM::ResultType* result) {
  return Guarded("RuleGetReferences", result, 0, [&] {
    references.RemoveAll();
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const Rule* found = frame.LookupAs<Rule>(rule);
    if (found == nullptr) return 0;
    for (const Reference* reference : found->GetReferences()) {
      if (reference == nullptr) {
        frame.Result() = ZEM::ResultTypeFailure;
        return 0;
      }
      references.Add(static_cast<int>(reference->GetTag()));
    }
    return references.GetSize();
  });
}

ZEM::RuleState ImplementationSessionQueries::RuleGetState(ZEM::SessionHandle* handle, int rule,
                                                          ZEM::ResultType* result) {
  return Guarded("RuleGetState", result, ZEM::RuleStateApply, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return ZEM::RuleStateApply;
    const Rule* found = frame.LookupAs<Rule>(rule);
    return found != nullptr ? found->GetState() : ZEM::RuleStateApply;
  });
}

void ImplementationSessionQueries::RuleGetVector(ZEM::SessionHandle* handle, int rule,
                                                 double* vector, ZEM::ResultType* result) {
  Guarded<int>("RuleGetVector", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const Rule* found = frame.LookupAs<Rule>(rule);
    if (found == nullptr || frame.MissingPoints({vector})) return 0;
    vector[0] = found->GetDirection().x;
    vector[1] = found->GetDirection().y;
    vector[2] = found->GetDirection().z;
    return 0;
  });
}

bool ImplementationSessionQueries::RuleGetWasApplied(ZEM::SessionHandle* handle, int rule,
                                                     ZEM::ResultType* result) {
  return Guarded("RuleGetWasApplied", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    const Rule* found = frame.LookupAs<Rule>(rule);
    return found != nullptr && found->GetFoundInLastConfigure() &&
           found->GetAppliedInLastConfigure();
  });
}

bool ImplementationSessionQueries::RuleGetWasFound(ZEM::SessionHandle* handle, int rule,
                                                   ZEM::ResultType* result) {
  return Guarded("RuleGetWasFound", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    const Rule* found = frame.LookupAs<Rule>(rule);
    return found != nullptr && found->GetFoundInLastConfigure();
  });
}

void ImplementationSessionQueries::RuleSetReferenceSubtype(ZEM::SessionHandle* handle, int rule,
                                                           int reference,
                                                           ZEM::ReferenceSubtype subtype,
                                                           ZEM::ResultType* result) {
  Guarded<int>("RuleSetReferenceSubtype", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    Rule* found = frame.LookupAs<Rule>(rule);
    Reference* at = found != nullptr ? frame.LookupAs<Reference>(reference) : nullptr;
    if (at == nullptr) return 0;
    frame.Result() =
        found->SetReferenceSubtype(at, subtype) ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
    return 0;
  });
}

}  // namespace ZEMUNIT015
