/*
 * Creates, finds, edits, compares, rolls back and stores rules on referenced geometry. The checked
 * creators ask ReferenceAnalyser whether the references suit the type, then look for an equal rule
 * among those bound to the first reference, and make a new one only if there is none. A filed rule
 * is linked both ways: it lists its references, and they hold it through AddObject until Destroy
 * or RemoveReference undoes that. The late flag has to be set before a rule is registered, because
 * it picks the session's list. Journalled setters call ObjectModified before they change a field,
 * so that the state recorded for rollback is the old one.
 */
#include "model/structure/Rule.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "configure/base/ConfigureRule.h"
#include "model/base/DoIOEnum.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/structure/ReferenceAnalyser.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// The bound is used per component. CompareDirections needs a difference strictly below it, while
// IsNearZeroComponents also accepts a component exactly equal to it.
constexpr double kDirectionTolerance = 1e-8;
// Recorded against the rule's id when a reference id names no reference.
constexpr int kLoadErrorReference = 4;

// Null entries sort first and equal each other.
int CompareReferencePointers(Reference* a, Reference* b, TaggedEntity::CompareMode mode) {
  // With one null the result is -1 or 1, with two it is 0: a null and b set gives 0 - 1 = -1.
  // Compare is thus not reached with a null on either side.
  if (a == nullptr || b == nullptr) return (a != nullptr) - (b != nullptr);
  return a->Compare(b, mode);
}

// Sorts in place, so callers hand over copies; the order of a rule's own list must survive because
// single positions carry meaning.
void SortReferences(std::vector<Reference*>& references, TaggedEntity::CompareMode mode) {
  std::stable_sort(references.begin(), references.end(), [mode](Reference* a, Reference* b) {
    return CompareReferencePointers(a, b, mode) < 0;
  });
}

// Marks the type whose last reference has a role of its own, so that matching and comparing must
// not sort it in with the others.
bool IsPlanarAngle(ZEM::RuleType type) { return type == ZEM::RuleTypeKeepPlanarAngle; }

// A zero direction means none was given: two of them match, and one never matches a real
// direction. Length is no part of the test otherwise, since parallel vectors are enough.
bool DirectionsMatch(const Vec& a, const Vec& b) {
  const bool aZero = Vec::IsNearZero(a);
  const bool bZero = Vec::IsNearZero(b);
  if (aZero || bZero) return aZero && bZero;
  return Vec::IsParallelTo(a, b);
}

// Both lists come by value because they are cut and sorted here. Order is ignored, except that a
// planar angle pairs the last references with each other: {A, B, C} matches {B, A, C} but not {A,
// C, B}, where C would meet B.
bool ReferenceListsMatch(std::vector<Reference*> given, std::vector<Reference*> candidate,
                         ZEM::RuleType type) {
  Reference* givenLast = nullptr;
  Reference* candidateLast = nullptr;
  if (IsPlanarAngle(type)) {
    // A candidate that lost references is shorter: its last is not the given one's partner.
    if (given.size() != candidate.size()) return false;
    if (given.empty()) return true;
    givenLast = given.back();
    candidateLast = candidate.back();
    given.pop_back();
    candidate.pop_back();
  }
  // For a planar angle the sizes are already known to be equal; for the other types this is the
  // test that keeps the loop below inside both lists.
  if (given.size() != candidate.size()) return false;
  SortReferences(given, TaggedEntity::CompareModeById);
  SortReferences(candidate, TaggedEntity::CompareModeById);
  for (size_t i = 0; i < given.size(); ++i)
    if (CompareReferencePointers(given[i], candidate[i], TaggedEntity::CompareModeById) != 0)
      return false;
  // For types other than the planar angle both pointers are still null here, which compares as
  // equal.
  return CompareReferencePointers(givenLast, candidateLast, TaggedEntity::CompareModeById) == 0;
}

// Equal within the tolerance per component; otherwise the stored bytes decide.
int CompareDirections(const Vec& a, const Vec& b) {
  if (std::fabs(a.x - b.x) < kDirectionTolerance && std::fabs(a.y - b.y) < kDirectionTolerance &&
      std::fabs(a.z - b.z) < kDirectionTolerance)
    return 0;
  const double da[3] = {a.x, a.y, a.z};
  const double db[3] = {b.x, b.y, b.z};
  // Byte order is not numeric order, so the sign tells unequal directions apart but does not say
  // which is larger.
  const int r = std::memcmp(da, db, sizeof(da));
  return (r > 0) - (r < 0);
}

int CompareFlags(bool mine, bool theirs) {
  if (mine == theirs) return 0;
  return mine ? 1 : -1;
}

bool IsNearZeroComponents(const Vec& v) {
  return std::fabs(v.x) <= kDirectionTolerance && std::fabs(v.y) <= kDirectionTolerance &&
         std::fabs(v.z) <= kDirectionTolerance;
}

// A null session or tag manager finds nothing, so it ends in the same null as an unknown id or an
// entity that is not a reference.
Reference* FindReferenceById(Interaction* session, int id) {
  TagManager* tags = session != nullptr ? session->GetTagManager() : nullptr;
  TaggedEntity* entity = tags != nullptr ? tags->FindTaggedEntityById(id) : nullptr;
  if (entity == nullptr || entity->GetObjectType() != ZEM::ObjectTypeReference) return nullptr;
  return dynamic_cast<Reference*>(entity);
}

}  // namespace

Rule::Rule(Interaction* session) : SerializableObject(session) { SetObjectType(kObjectType); }

// Sets neither the late flag, the applied flag nor the subtypes. MakeFiled and CopyToState add
// what they need afterwards, and nothing is reported, filed or bound here, which is what lets
// rollback use it for copies.
Rule::Rule(Interaction* session, const std::vector<Reference*>& references, ZEM::RuleType type,
           ZEM::RuleState state, const Vec& direction, bool found, bool applicationDefined)
    : Rule(session) {
  m_references = references;
  m_type = type;
  m_state = state;
  m_direction = direction;
  m_foundInLastConfigure = found;
  m_applicationDefined = applicationDefined;
}

// ---- Creation ----

Rule* Rule::MakeFiled(Interaction* session, const std::vector<Reference*>& references,
                      ZEM::RuleType type, ZEM::RuleState state, const Vec& direction, bool found,
                      bool applicationDefined, bool late) {
  auto* rule = new Rule(session, references, type, state, direction, found, applicationDefined);
  rule->m_lateRule = late;
  rule->ObjectCreated();
  // The late flag decides which of the session's lists takes the rule.
  rule->RegisterWithInteraction();
  // Null entries are tolerated, as CreateFromConfigureRule passes on whatever Reference::Create
  // returned.
  for (Reference* reference : references)
    if (reference != nullptr) reference->AddObject(rule);
  return rule;
}

// An equal rule has the same references, so it must be among those bound to the first one and no
// wider search is needed. With an empty list or a null first entry there are no candidates, and
// the caller goes on to make a new rule.
std::vector<Rule*> Rule::CandidatesOf(const std::vector<Reference*>& references) {
  std::vector<Rule*> candidates;
  if (!references.empty() && references.front() != nullptr)
    references.front()->GetRules(candidates);
  return candidates;
}

Rule* Rule::Create(Interaction* session, std::vector<Reference*>& references, ZEM::RuleType type,
                   ZEM::RuleState state, const Vec& direction, bool foundInLastConfigure,
                   bool applicationDefined, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  if (!IsValidReferenceCombination(session, references, type, ZEM::ReferenceSubtypeBoundary,
                                   &result))
    return nullptr;
  // An equal rule is handed back as it stands: the state and flags passed in are not applied to
  // it.
  if (Rule* existing = FindMatchingRule(CandidatesOf(references), references, type, direction)) {
    if (!existing->m_lateRule) return existing;
    result = ZEM::ResultTypeRuleExistsLate;
    return nullptr;
  }
  return MakeFiled(session, references, type, state, direction, foundInLastConfigure,
                   applicationDefined, false);
}

Rule* Rule::CreateLateRule(Interaction* session, std::vector<Reference*>& references,
                           ZEM::RuleType type, const Vec& direction, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  if (!IsValidReferenceCombination(session, references, type, ZEM::ReferenceSubtypeBoundary,
                                   &result))
    return nullptr;
  // The order of these tests settles which result the caller sees: a bad combination is reported
  // first, then a missing, an unconfigured and a started operation. A null session counts as a
  // missing operation.
  if (session == nullptr || !session->IsOperationSet()) {
    result = ZEM::ResultTypeNoMatchingOperation;
    return nullptr;
  }
  if (!session->OperationConfigured()) {
    result = ZEM::ResultTypeOperationNotConfigured;
    return nullptr;
  }
  if (session->OperationStarted()) {
    result = ZEM::ResultTypeOperationStarted;
    return nullptr;
  }
  // The mirror image of Create: here an equal late rule is returned and an ordinary one is
  // refused.
  if (Rule* existing = FindMatchingRule(CandidatesOf(references), references, type, direction)) {
    if (existing->m_lateRule) return existing;
    result = ZEM::ResultTypeRuleExists;
    return nullptr;
  }
  // The three flags are found, application defined and late; a late rule starts with all of them
  // set and in the apply state.
  return MakeFiled(session, references, type, ZEM::RuleStateApply, direction, true, true, true);
}

Rule* Rule::CreateFromConfigureRule(Interaction* session, ConfigureRule& configureRule,
                                    bool appliedInLastConfigure) {
  if (session == nullptr) return nullptr;
  std::vector<RefDefPair> pairs;
  configureRule.GetRefDefPairs(pairs);
  std::vector<Reference*> references;
  // The list stays parallel to `pairs`, null entries included, because the subtype loop below uses
  // one index for both.
  references.reserve(pairs.size());
  for (const RefDefPair& pair : pairs)
    references.push_back(Reference::Create(session, pair.first, pair.second, nullptr, nullptr));
  const ZEM::RuleType type = configureRule.GetType();
  const Vec direction = configureRule.GetTranslateDirOrAxis();
  if (Rule* existing = FindMatchingRule(CandidatesOf(references), references, type, direction)) {
    // Only the applied flag is brought up to date on a rule that already exists; its state,
    // subtypes and other flags are left alone.
    existing->SetAppliedInLastConfigure(appliedInLastConfigure);
    return existing;
  }
  Rule* rule =
      MakeFiled(session, references, type, ZEM::RuleStateApply, direction, true, false, false);
  for (size_t i = 0; i < references.size(); ++i) {
    if (references[i] == nullptr) continue;
    // Starts as none, so that a pair for which no subtype is filled in sets nothing on the rule.
    GeometrySubtype subtype = GeometrySubtypeNone;
    configureRule.GetRefDefGeometrySubType(pairs[i], subtype);
    // Other subtypes have no reference subtype to carry them; the setter refuses what the
    // rule's references cannot take.
    if (subtype == GeometrySubtype1)
      rule->SetReferenceSubtype(references[i], ZEM::ReferenceSubtypeCentre);
    if (subtype == GeometrySubtype2)
      rule->SetReferenceSubtype(references[i], ZEM::ReferenceSubtypeAxis);
  }
  rule->SetAppliedInLastConfigure(appliedInLastConfigure);
  return rule;
}

// The result parameter is unnamed and stays untouched, so callers cannot read an outcome from it.
Rule* Rule::TestCreate(Interaction* session, std::vector<Reference*>& references,
                       ZEM::RuleType type, ZEM::RuleState state, const Vec& direction,
                       bool foundInLastConfigure, bool applicationDefined, ZEM::ResultType&) {
  return MakeFiled(session, references, type, state, direction, foundInLastConfigure,
                   applicationDefined, false);
}

SerializableObject* Rule::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* rule = new Rule(session);
  rule->ObjectCreated();
  const bool ok = rule->Serialize(io);
  // Filed after the read: the late flag read decides the session's list.
  rule->RegisterWithInteraction();
  // By now a failed rule has been reported and filed, and may be bound to references read before
  // the failure. It therefore goes through Destroy, which unbinds them.
  if (!ok) {
    rule->Destroy();
    return nullptr;
  }
  return rule;
}

// The rule itself has no session; the one passed in serves for id lookup. As nothing was filed or
// bound, a failed read needs just Release.
Rule* Rule::CreateNonPersistentFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* rule = new Rule(nullptr);
  if (!rule->SerializeNonPersistent(session, io)) {
    rule->Release();
    return nullptr;
  }
  return rule;
}

// ---- Checks and queries ----

bool Rule::IsValidReferenceCombination(Interaction* session, std::vector<Reference*>& references,
                                       ZEM::RuleType type, ZEM::ReferenceSubtype subtype,
                                       ZEM::ResultType* result) {
  // `result` is written on failure alone, which is why the creators set it to success beforehand.
  // A failure that involves profile or sketch references is reported as inconsistent options, any
  // other as a plain failure.
  ReferenceAnalyser analyser(session, references);
  if (analyser.WouldReferenceCombinationBeValid(type, static_cast<int>(subtype))) return true;
  if (result != nullptr) {
    const bool onProfileOrSketch =
        !analyser.profileReferences.empty() || !analyser.sketchReferences.empty();
    *result = onProfileOrSketch ? ZEM::ResultTypeInconsistentOptions : ZEM::ResultTypeFailure;
  }
  return false;
}

Rule* Rule::FindMatchingRule(const std::vector<Rule*>& candidates,
                             const std::vector<Reference*>& references, ZEM::RuleType type,
                             const Vec& direction) {
  // The cheap tests on type and direction come before the lists are copied and sorted. Lateness is
  // not tested here; the callers decide what a late match means.
  for (Rule* candidate : candidates) {
    if (candidate == nullptr || candidate->m_type != type) continue;
    if (!DirectionsMatch(direction, candidate->m_direction)) continue;
    if (ReferenceListsMatch(references, candidate->m_references, type)) return candidate;
  }
  return nullptr;
}

Reference* Rule::GetReference(int index) const {
  if (index < 0 || index >= static_cast<int>(m_references.size())) return nullptr;
  return m_references[static_cast<size_t>(index)];
}

bool Rule::HasReference(const Reference* reference) const {
  return std::find(m_references.begin(), m_references.end(), reference) != m_references.end();
}

// Looks up with find, not with the index operator, so that asking for an unknown reference adds no
// entry to the map.
int Rule::SubtypeOf(Reference* reference) const {
  auto found = m_subtypes.find(reference);
  return found != m_subtypes.end() ? static_cast<int>(found->second) : 0;
}

bool Rule::GetReferenceSubtype(Reference* reference, ZEM::ReferenceSubtype& out) const {
  // Set before the membership test, so `out` holds a defined value even when the answer is false.
  out = ZEM::ReferenceSubtypeBoundary;
  if (!HasReference(reference)) return false;
  out = static_cast<ZEM::ReferenceSubtype>(SubtypeOf(reference));
  return true;
}

bool Rule::GetIsDangling() const {
  for (Reference* reference : m_references)
    if (reference != nullptr && reference->GetIsDangling()) return true;
  return false;
}

// Relies on the enum order: the single-reference types must stay in one unbroken run between these
// two values.
bool Rule::IsSingleReferenceRule() const {
  return m_type >= ZEM::RuleTypeDoNotMove && m_type <= ZEM::RuleTypeTreatAsBlend;
}

bool Rule::IsValid(ZEM::ResultType* result) {
  Interaction* session = GetInteraction();
  // A lone reference is checked with its stored subtype. With several, or none, a stored subtype
  // other than boundary makes the rule invalid, and the combination is then checked as boundary.
  if (m_references.size() == 1)
    return IsValidReferenceCombination(
        session, m_references, m_type,
        static_cast<ZEM::ReferenceSubtype>(SubtypeOf(m_references.front())), result);
  for (const auto& [reference, subtype] : m_subtypes)
    if (subtype != ZEM::ReferenceSubtypeBoundary) return false;
  return IsValidReferenceCombination(session, m_references, m_type, ZEM::ReferenceSubtypeBoundary,
                                     result);
}

// ---- Setters ----

void Rule::SetState(ZEM::RuleState state) {
  // There is no test for an unchanged state here, so setting the same state again is still
  // reported as a modification, unlike in the two setters below.
  ObjectModified();
  m_state = state;
}

void Rule::SetFoundInLastConfigure(bool found) {
  if (found == m_foundInLastConfigure) return;
  ObjectModified();
  m_foundInLastConfigure = found;
}

void Rule::SetIsApplicationDefined(bool applicationDefined) {
  if (applicationDefined == m_applicationDefined) return;
  ObjectModified();
  m_applicationDefined = applicationDefined;
}

bool Rule::SetReferenceSubtype(Reference* reference, ZEM::ReferenceSubtype subtype) {
  // The membership test first spares the analysis; the answer is the same.
  if (m_references.size() != 1 || !HasReference(reference)) return false;
  // The proposed subtype is checked before anything is stored, so a refusal leaves both the rule
  // and the journal as they were.
  if (!IsValidReferenceCombination(GetInteraction(), m_references, m_type, subtype, nullptr))
    return false;
  ObjectModified();
  m_subtypes[reference] = subtype;
  return true;
}

bool Rule::TestSetReferenceSubtype(Reference* reference, ZEM::ReferenceSubtype subtype) {
  if (!HasReference(reference)) return false;
  ObjectModified();
  m_subtypes[reference] = subtype;
  return true;
}

// ---- Persistent slots ----

RollableEntity* Rule::RollbackCreateState() {
  // The copy gets a null session and comes from the plain constructor, so it is neither filed nor
  // bound to the references it lists. CopyToState then fills in the fields that constructor does
  // not take.
  auto* state = new Rule(nullptr, m_references, m_type, m_state, m_direction,
                         m_foundInLastConfigure, m_applicationDefined);
  CopyToState(state);
  return state;
}

void Rule::RollbackRestoreState(RollableEntity* state) {
  if (auto* copy = dynamic_cast<Rule*>(state)) RestoreState(copy);
}

// Carries just the fields the constructor leaves out. A new member must be added here or to the
// constructor call in RollbackCreateState, and to RestoreState as well, or a rollback loses it.
void Rule::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<Rule*>(state)) {
    copy->m_appliedInLastConfigure = m_appliedInLastConfigure;
    copy->m_lateRule = m_lateRule;
    copy->m_subtypes = m_subtypes;
  }
}

void Rule::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  auto* copy = dynamic_cast<Rule*>(state);
  if (copy == nullptr) return;
  m_references = copy->m_references;
  m_type = copy->m_type;
  m_state = copy->m_state;
  m_direction = copy->m_direction;
  m_foundInLastConfigure = copy->m_foundInLastConfigure;
  m_appliedInLastConfigure = copy->m_appliedInLastConfigure;
  m_applicationDefined = copy->m_applicationDefined;
  m_lateRule = copy->m_lateRule;
  m_subtypes = copy->m_subtypes;
}

void Rule::Destroy() {
  // Unbinding comes before the base class destroys the rule, since the references would otherwise
  // go on holding it.
  for (Reference* reference : m_references)
    if (reference != nullptr) reference->RemoveObject(this);
  SerializableObject::Destroy();
}

void Rule::RemoveReference(Reference* reference) {
  auto found = std::find(m_references.begin(), m_references.end(), reference);
  if (found == m_references.end()) return;
  if (reference != nullptr) reference->RemoveObject(this);
  // Called before the erase, so that the recorded state still lists the reference. A reference the
  // rule does not hold has returned earlier and records nothing.
  ObjectModified();
  m_references.erase(found);
}

int Rule::CompareReferences(std::vector<Reference*> mine, std::vector<Reference*> theirs,
                            const Rule& other, CompareMode mode) {
  SortReferences(mine, mode);
  SortReferences(theirs, mode);
  for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
    int r = CompareReferencePointers(mine[i], theirs[i], mode);
    // Subtypes break a tie between equal references and are looked up in the rule each one came
    // from: subtype 0 here against 2 there gives -2.
    if (r == 0) r = SubtypeOf(mine[i]) - other.SubtypeOf(theirs[i]);
    if (r != 0) return r;
  }
  return 0;
}

// The first difference decides, starting with the base class and going from the plain fields to
// the references, which cost the most to compare.
int Rule::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  if (other->GetObjectType() != kObjectType) return 1;
  auto* rule = dynamic_cast<Rule*>(other);
  if (rule == nullptr) return 1;
  r = static_cast<int>(m_state) - static_cast<int>(rule->m_state);
  if (r == 0) r = static_cast<int>(m_type) - static_cast<int>(rule->m_type);
  // Mode 2 leaves out what the last configure found and applied.
  if (r == 0 && mode != 2) r = CompareFlags(m_foundInLastConfigure, rule->m_foundInLastConfigure);
  if (r == 0 && mode != 2)
    r = CompareFlags(m_appliedInLastConfigure, rule->m_appliedInLastConfigure);
  if (r == 0) r = CompareFlags(m_applicationDefined, rule->m_applicationDefined);
  if (r == 0) r = CompareDirections(m_direction, rule->m_direction);
  if (r == 0) r = CompareFlags(m_lateRule, rule->m_lateRule);
  if (r != 0) return r;
  // Must come before the references are compared, because CompareReferences stops at the end of
  // the shorter list and would call {A} and {A, B} equal.
  r = static_cast<int>(m_references.size()) - static_cast<int>(rule->m_references.size());
  if (r != 0) return r;
  if (!IsPlanarAngle(m_type))
    return CompareReferences(m_references, rule->m_references, *rule, mode);
  // The third reference has its own role: compared in place, the others in any order.
  if (m_references.size() > 2) {
    Reference* mine = m_references[2];
    Reference* theirs = rule->m_references[2];
    r = CompareReferencePointers(mine, theirs, mode);
    if (r == 0) r = SubtypeOf(mine) - rule->SubtypeOf(theirs);
    if (r != 0) return r;
  }
  std::vector<Reference*> mine = m_references;
  std::vector<Reference*> theirs = rule->m_references;
  if (!mine.empty()) mine.pop_back();
  if (!theirs.empty()) theirs.pop_back();
  return CompareReferences(mine, theirs, *rule, mode);
}

// ---- Snapshot XML ----

bool Rule::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("Rule")) return false;
  // The result is kept so that the element is closed on failure too. This form stores the base
  // class data and binds the references it reads; the non-persistent one stores the entity id and
  // binds nothing.
  const bool ok = SerializableObject::Serialize(io) && SerializeBody(GetInteraction(), io, true);
  io.EndElement();
  return ok;
}

bool Rule::SerializeNonPersistent(Interaction* session, SnapshotXMLIO& io) {
  if (!io.BeginElement("Rule")) return false;
  const bool ok = SerializeEntityId(io) && SerializeBody(session, io, false);
  io.EndElement();
  return ok;
}

bool Rule::SerializeBody(Interaction* session, SnapshotXMLIO& io, bool bind) {
  if (!DoIOEnum(io, "type", m_type) || !DoIOEnum(io, "state", m_state)) return false;
  const bool reading = io.IsReading();
  if (reading) {
    // Sizes the list with nulls so that one loop can serve both directions, filling the slots when
    // reading. If the read breaks off, the remaining slots stay null, which Destroy skips.
    m_references.assign(static_cast<size_t>(io.GetChildElementCount("RulRef")), nullptr);
    if (m_references.empty()) {
      // Older snapshots name a single reference on the element itself.
      int id = 0;
      if (!io.DoIOIDReference("referenceRef", id)) return false;
      if (id != 0) {
        Reference* reference = FindReferenceById(session, id);
        if (reference == nullptr) return false;
        m_references.push_back(reference);
        if (bind) reference->AddObject(this);
      }
    }
  }
  // Keeps the loop away from a reference taken from the element itself: the list then has one
  // entry but there are zero RulRef children, and BeginElement would look for a child that does
  // not exist.
  const bool elementsHoldReferences = !reading || io.GetChildElementCount("RulRef") > 0;
  for (size_t i = 0; elementsHoldReferences && i < m_references.size(); ++i) {
    if (!io.BeginElement("RulRef")) return false;
    // Bound to the slot itself, so that the reference found below lands in m_references.
    Reference*& reference = m_references[i];
    int id = reference != nullptr ? reference->GetEntityId() : 0;
    ZEM::ReferenceSubtype subtype = static_cast<ZEM::ReferenceSubtype>(SubtypeOf(reference));
    bool ok = io.DoIOIDReference("referenceRef", id) && DoIOEnum(io, "subType", subtype);
    // Id 0 is a valid null entry when reading: the slot stays null and the subtype read with it is
    // dropped.
    if (ok && reading && id != 0) {
      reference = FindReferenceById(session, id);
      if (reference == nullptr) {
        io.SetIdMapEntry(GetEntityId(), kLoadErrorReference);
        ok = false;
      } else {
        m_subtypes[reference] = subtype;
        if (bind) reference->AddObject(this);
      }
    }
    io.EndElement();
    if (!ok) return false;
  }
  double components[3] = {m_direction.x, m_direction.y, m_direction.z};
  // A direction with all components within 1e-8 of zero is not written, so (1e-9, 0, 0) comes back
  // as the zero vector. Reading always asks for the three values, with 0.0 as the default.
  if (reading || !IsNearZeroComponents(m_direction)) {
    if (!io.DoIO("xDir", components[0], 0.0, 16) || !io.DoIO("yDir", components[1], 0.0, 16) ||
        !io.DoIO("zDir", components[2], 0.0, 16))
      return false;
    m_direction = Vec(components[0], components[1], components[2]);
  }
  return io.DoIO("wasFound", m_foundInLastConfigure, false) &&
         io.DoIO("wasApplied", m_appliedInLastConfigure, false) &&
         io.DoIO("appDefined", m_applicationDefined, false) &&
         io.DoIO("lateRule", m_lateRule, false);
}

}  // namespace ZEMUNIT015
