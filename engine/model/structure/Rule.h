// A persistent request that the solver keep (or relax) a property of referenced geometry during
// an edit: its type, state, references with optional subtypes, an optional direction, and where
// it came from (the application, configure, or a late request once an operation is configured).
// Late rules are filed apart from the others.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/Vec.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class ConfigureRule;

class Rule : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRule;

  // Type 0, apply, no references, zero direction, all flags false; not reported.
  explicit Rule(Interaction* session);

  // Checked creation; an equal existing rule is returned instead (result 86 and null when it
  // is a late rule).
  static Rule* Create(Interaction* session, std::vector<Reference*>& references, ZEM::RuleType type,
                      ZEM::RuleState state, const Vec& direction, bool foundInLastConfigure,
                      bool applicationDefined, ZEM::ResultType& result);
  // Only while an operation is configured and not started (29, 32, 30); an equal rule that is
  // not late gives 85.
  static Rule* CreateLateRule(Interaction* session, std::vector<Reference*>& references,
                              ZEM::RuleType type, const Vec& direction, ZEM::ResultType& result);
  // Unchecked: the rule standing for a configure rule, found or made.
  static Rule* CreateFromConfigureRule(Interaction* session, ConfigureRule& configureRule,
                                       bool appliedInLastConfigure);
  // The object read from the next "Rule" element, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // The same without filing anything, references unbound.
  static Rule* CreateNonPersistentFromXML(Interaction* session, SnapshotXMLIO& io);
  // Test hook: always a new rule with these fields, filed and bound, unchecked.
  static Rule* TestCreate(Interaction* session, std::vector<Reference*>& references,
                          ZEM::RuleType type, ZEM::RuleState state, const Vec& direction,
                          bool foundInLastConfigure, bool applicationDefined,
                          ZEM::ResultType& result);

  static bool IsValidReferenceCombination(Interaction* session, std::vector<Reference*>& references,
                                          ZEM::RuleType type, ZEM::ReferenceSubtype subtype,
                                          ZEM::ResultType* result);
  // The first candidate of the same type, direction and references; subtypes, state and flags
  // play no part.
  static Rule* FindMatchingRule(const std::vector<Rule*>& candidates,
                                const std::vector<Reference*>& references, ZEM::RuleType type,
                                const Vec& direction);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  void RemoveReference(Reference* reference) override;
  bool Serialize(SnapshotXMLIO& io) override;
  bool SerializeNonPersistent(Interaction* session, SnapshotXMLIO& io);

  // Null out of range.
  Reference* GetReference(int index) const;
  Reference* GetReference() const { return GetReference(0); }
  const std::vector<Reference*>& GetReferences() const { return m_references; }
  // False when the reference is not the rule's; out is 0 where nothing is stored.
  bool GetReferenceSubtype(Reference* reference, ZEM::ReferenceSubtype& out) const;
  ZEM::RuleType GetType() const { return m_type; }
  ZEM::RuleState GetState() const { return m_state; }
  const Vec& GetDirection() const { return m_direction; }
  bool GetFoundInLastConfigure() const { return m_foundInLastConfigure; }
  bool GetAppliedInLastConfigure() const { return m_appliedInLastConfigure; }
  bool IsApplicationDefined() const { return m_applicationDefined; }
  bool GetLateRule() const { return m_lateRule; }
  bool GetIsDangling() const;
  bool IsSingleReferenceRule() const;
  bool IsValid(ZEM::ResultType* result);

  void SetState(ZEM::RuleState state);
  void SetFoundInLastConfigure(bool found);
  void SetIsApplicationDefined(bool applicationDefined);
  // Not journalled: rolling back keeps what the last configure set.
  void SetAppliedInLastConfigure(bool applied) { m_appliedInLastConfigure = applied; }
  bool SetReferenceSubtype(Reference* reference, ZEM::ReferenceSubtype subtype);
  // Test hook: stores without any check.
  bool TestSetReferenceSubtype(Reference* reference, ZEM::ReferenceSubtype subtype);

 private:
  Rule(Interaction* session, const std::vector<Reference*>& references, ZEM::RuleType type,
       ZEM::RuleState state, const Vec& direction, bool found, bool applicationDefined);
  // A new rule with the given fields, reported, filed and bound to its references.
  static Rule* MakeFiled(Interaction* session, const std::vector<Reference*>& references,
                         ZEM::RuleType type, ZEM::RuleState state, const Vec& direction, bool found,
                         bool applicationDefined, bool late);
  // The rules bound to the first reference.
  static std::vector<Rule*> CandidatesOf(const std::vector<Reference*>& references);
  bool HasReference(const Reference* reference) const;
  int SubtypeOf(Reference* reference) const;
  int CompareReferences(std::vector<Reference*> mine, std::vector<Reference*> theirs,
                        const Rule& other, CompareMode mode);
  bool SerializeBody(Interaction* session, SnapshotXMLIO& io, bool bind);

  ZEM::RuleType m_type = static_cast<ZEM::RuleType>(0);
  ZEM::RuleState m_state = ZEM::RuleStateApply;
  std::vector<Reference*> m_references;
  std::map<Reference*, ZEM::ReferenceSubtype> m_subtypes;
  Vec m_direction;
  bool m_foundInLastConfigure = false;
  bool m_appliedInLastConfigure = false;
  bool m_applicationDefined = false;
  bool m_lateRule = false;
};

}  // namespace ZEMUNIT015
