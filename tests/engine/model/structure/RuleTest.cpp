// Rules on references to faces of real bodies: equal rules found in any reference order and
// direction sense, the fixed role of the planar-angle rule's third reference, comparison under
// the modes, the journalled and unjournalled setters against marks, bindings, and the snapshot
// element with its older form, letter case and failures.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "../base/ModelTestSupport.h"
#include "model/base/Part.h"
#include "model/base/RollbackAction.h"
#include "model/structure/Rule.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XMLData.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// The fixture supplies four references on different faces of one block, plus helpers that make
// rules, query the journal and bindings, and pass rules through snapshot text.
class Rules : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    const std::vector<int32_t> faces = fx::Faces(fx::Block());
    for (int i = 0; i < 4; ++i)
      m_refs.push_back(Reference::TestCreate(m_session, faces[i], nullptr));
  }
  // The defaults describe an applied rule that was not found in the last configure and is defined
  // by the application; the setter test relies on them to write unchanged values. The result code
  // is dropped, so a failed creation shows only in the returned pointer. Tests also use this to
  // make rules with too few references, even none.
  Rule* Make(std::vector<Reference*> references, ZEM::RuleType type, const Vec& direction = Vec(),
             ZEM::RuleState state = ZEM::RuleStateApply, bool found = false, bool app = true) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    return Rule::TestCreate(m_session, references, type, state, direction, found, app, result);
  }
  // The mark must be taken before the change in question, since only changes after it are
  // collected. An entry for the object is enough; what changed is not examined.
  bool Journalled(RollableEntity* object, int32_t mark) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }
  // The order is the one the reference gives. The round trip test relies on it by taking the last
  // entry as the rule bound most recently.
  std::vector<Rule*> RulesOf(Reference* reference) {
    std::vector<Rule*> rules;
    reference->GetRules(rules);
    return rules;
  }
  // The rule written inside "Objects", as text.
  static std::string Written(Rule* rule) {
    SnapshotXMLIO out("ZEMXML", false, false);
    EXPECT_TRUE(out.BeginElement("Objects"));
    EXPECT_TRUE(rule->Serialize(out));
    out.EndElement();
    std::string text;
    out.GetXMLString(text);
    return text;
  }
  // A reader standing on "Objects" of the text.
  struct Reader {
    // Fatal assertions cannot be used in a constructor, so a text that does not load is reported
    // and the test continues with the reader as it is.
    explicit Reader(const std::string& text) {
      EXPECT_TRUE(io.LoadNodeFromString(text.c_str(), "ZEMXML"));
      EXPECT_TRUE(io.BeginElement("ZEMXML"));
      EXPECT_TRUE(io.BeginElement("Objects"));
    }
    // As a member it is built before the constructor body runs, so the body can already load text
    // into it, although it is declared further down.
    SnapshotXMLIO io{"ZEMXML", false, false};
  };
  // The result has no quotes, because the XML pieces that use it bring their own.
  std::string Id(Reference* reference) { return "id" + std::to_string(reference->GetEntityId()); }

  std::vector<Reference*> m_refs;
};

TEST_F(Rules, EqualRulesAreFoundWhateverTheOrderAndSense) {
  Reference *a = m_refs[0], *b = m_refs[1], *c = m_refs[2], *d = m_refs[3];
  Rule* parallel = Make({a, b}, ZEM::RuleTypeKeepParallel);
  // The length of 2 is deliberate: the case with (0, 0, -5) must still find this rule, so neither
  // length nor sign takes part in the match.
  Rule* translate = Make({a}, ZEM::RuleTypeTranslateInDir, Vec(0, 0, 2));
  Rule* angle = Make({a, b, c}, ZEM::RuleTypeKeepPlanarAngle);
  const std::vector<Rule*> candidates = RulesOf(a);
  // All three rules hold a, so the bindings of a serve as the candidate list, and each lookup has
  // to tell the right rule from the other two.
  ASSERT_EQ(candidates.size(), 3u);
  struct Case {
    const char* what;
    std::vector<Reference*> references;
    ZEM::RuleType type;
    Vec direction;
    Rule* expected;
  };
  // An expected null means that no candidate may match. The direction (0, 1e-6, 1) leans about a
  // millionth of a radian from the z axis, and that is already too much to count as parallel. For
  // the planar angle the first two references may change places, but {a, c, b} holds the same
  // three with another one last and is not found.
  const Case cases[] = {
      {"same order", {a, b}, ZEM::RuleTypeKeepParallel, Vec(), parallel},
      {"swapped", {b, a}, ZEM::RuleTypeKeepParallel, Vec(), parallel},
      {"other type", {a, b}, ZEM::RuleTypeKeepRigid, Vec(), nullptr},
      {"other reference", {a, d}, ZEM::RuleTypeKeepParallel, Vec(), nullptr},
      {"fewer references", {a}, ZEM::RuleTypeKeepParallel, Vec(), nullptr},
      {"direction where none", {a, b}, ZEM::RuleTypeKeepParallel, Vec(1, 0, 0), nullptr},
      {"opposite sense", {a}, ZEM::RuleTypeTranslateInDir, Vec(0, 0, -5), translate},
      {"zero where one", {a}, ZEM::RuleTypeTranslateInDir, Vec(), nullptr},
      {"not parallel", {a}, ZEM::RuleTypeTranslateInDir, Vec(0, 1e-6, 1), nullptr},
      {"first two swapped", {b, a, c}, ZEM::RuleTypeKeepPlanarAngle, Vec(), angle},
      {"third moved", {a, c, b}, ZEM::RuleTypeKeepPlanarAngle, Vec(), nullptr},
      {"planar two", {a, b}, ZEM::RuleTypeKeepPlanarAngle, Vec(), nullptr},
  };
  for (const Case& test : cases)
    EXPECT_EQ(Rule::FindMatchingRule(candidates, test.references, test.type, test.direction),
              test.expected)
        << test.what;

  // A planar-angle rule that lost references is never indexed past its end.
  angle->RemoveReference(c);
  // Now only a is left in the rule. The lookup with three references differs from it in count, the
  // lookup with {b} has the same count but another reference.
  angle->RemoveReference(b);
  EXPECT_EQ(Rule::FindMatchingRule({angle}, {a, b, c}, ZEM::RuleTypeKeepPlanarAngle, Vec()),
            nullptr);
  EXPECT_EQ(Rule::FindMatchingRule({angle}, {b}, ZEM::RuleTypeKeepPlanarAngle, Vec()), nullptr);
  // The candidate list is a copy taken before the removals, so it still holds the planar-angle
  // rule and all three get destroyed.
  for (Rule* rule : candidates) rule->Destroy();
}

TEST_F(Rules, CompareWeighsFlagsBySubtypeAndThirdReference) {
  Reference *a = m_refs[0], *b = m_refs[1], *c = m_refs[2];
  // The checks below place this mode: it passes over the found and applied flags, which the
  // content mode does not do for both, yet it weighs the application flag and the subtypes.
  const auto mode2 = static_cast<TaggedEntity::CompareMode>(2);
  Rule* first = Make({a, b}, ZEM::RuleTypeKeepRigid, Vec(), ZEM::RuleStateApply, true);
  // Type and state agree and the references are merely swapped, so the flags are what tells the
  // two rules apart: the first is marked found, the second is marked applied.
  Rule* second = Make({b, a}, ZEM::RuleTypeKeepRigid, Vec(), ZEM::RuleStateApply, false);
  second->SetAppliedInLastConfigure(true);
  EXPECT_EQ(first->Compare(second, mode2), 0) << "found and applied flags are left out";
  // The positive result follows the found flag, which is true on the first rule only. The applied
  // flag, set on the second, does not turn the order round.
  EXPECT_EQ(first->Compare(second, TaggedEntity::CompareModeByContent), 1);
  EXPECT_NE(first->Compare(second, TaggedEntity::CompareModeById), 0) << "entity ids differ";
  second->SetIsApplicationDefined(false);
  EXPECT_EQ(first->Compare(second, mode2), 1);
  // The flag is put back so that the next difference, the subtype, is tested by itself.
  second->SetIsApplicationDefined(true);
  second->TestSetReferenceSubtype(b, ZEM::ReferenceSubtypeAxis);
  EXPECT_LT(first->Compare(second, mode2), 0) << "subtypes count";
  // The axis subtype stays set, so this comparison runs with two differences present.
  second->SetState(ZEM::RuleStateRelax);
  EXPECT_EQ(first->Compare(second, mode2), -1);

  Rule* near = Make({a}, ZEM::RuleTypeTranslateInDir, Vec(1, 0, 0));
  // Here directions are compared by value and not by line: 5e-9 more in x still counts as equal,
  // but (1, 0, 0) and (2, 0, 0) differ although they are parallel. The search for a matching rule
  // would accept such a pair.
  Rule* nearer = Make({a}, ZEM::RuleTypeTranslateInDir, Vec(1 + 5e-9, 0, 0));
  Rule* far = Make({a}, ZEM::RuleTypeTranslateInDir, Vec(2, 0, 0));
  EXPECT_EQ(near->Compare(nearer, mode2), 0);
  EXPECT_NE(near->Compare(far, mode2), 0);
  // Swapping the operands must flip the sign, otherwise the result could not serve as an ordering.
  EXPECT_EQ(near->Compare(far, mode2), -far->Compare(near, mode2));

  Rule* angle = Make({a, b, c}, ZEM::RuleTypeKeepPlanarAngle);
  Rule* swapped = Make({b, a, c}, ZEM::RuleTypeKeepPlanarAngle);
  Rule* moved = Make({a, c, b}, ZEM::RuleTypeKeepPlanarAngle);
  EXPECT_EQ(angle->Compare(swapped, TaggedEntity::CompareModeByContent), 0);
  EXPECT_NE(angle->Compare(moved, TaggedEntity::CompareModeByContent), 0);
  for (Rule* rule : {first, second, near, nearer, far, angle, swapped, moved}) rule->Destroy();
}

TEST_F(Rules, SettersJournalAsTheyShouldAndRollBack) {
  Reference *a = m_refs[0], *b = m_refs[1];
  Rule* rule = Make({a}, ZEM::RuleTypeDoNotMove);
  EXPECT_EQ(m_session->GetRules(), std::vector<Rule*>{rule});
  EXPECT_EQ(RulesOf(a), std::vector<Rule*>{rule});

  // Each journal check starts from its own mark, because the journal is asked for what changed
  // since then. The rule is already in the apply state, so the setter writes the value it had.
  int32_t mark = m_session->CreateMark();
  rule->SetState(ZEM::RuleStateApply);
  EXPECT_TRUE(Journalled(rule, mark)) << "the state reports even an unchanged value";
  // A fresh mark keeps the state change just journalled out of the next check.
  mark = m_session->CreateMark();
  rule->SetFoundInLastConfigure(false);
  rule->SetIsApplicationDefined(true);
  // Unlike the two calls before it, this one does change a value, and the journal still must not
  // show the rule.
  rule->SetAppliedInLastConfigure(true);
  EXPECT_FALSE(Journalled(rule, mark)) << "unchanged flags and the applied flag report nothing";

  // Nothing was journalled for the rule since this mark, so rolling back has nothing to restore
  // and the applied flag keeps its new value. The same mark is rolled to twice more below.
  m_session->RollToMark(mark);
  EXPECT_TRUE(rule->GetAppliedInLastConfigure()) << "rollback keeps the last applied value";

  rule->SetState(ZEM::RuleStateRelax);
  rule->SetFoundInLastConfigure(true);
  ASSERT_TRUE(rule->TestSetReferenceSubtype(a, ZEM::ReferenceSubtypeCentre));
  // b is not a reference of this rule, so the call is refused and leaves no subtype behind for the
  // rollback to undo.
  EXPECT_FALSE(rule->TestSetReferenceSubtype(b, ZEM::ReferenceSubtypeCentre));
  m_session->RollToMark(mark);
  EXPECT_EQ(rule->GetState(), ZEM::RuleStateApply);
  EXPECT_FALSE(rule->GetFoundInLastConfigure());
  // The variable starts as axis, a value that was never set on the rule, so reading boundary
  // proves that the call filled it in.
  ZEM::ReferenceSubtype subtype = ZEM::ReferenceSubtypeAxis;
  EXPECT_TRUE(rule->GetReferenceSubtype(a, subtype));
  EXPECT_EQ(subtype, ZEM::ReferenceSubtypeBoundary);
  EXPECT_FALSE(rule->GetReferenceSubtype(b, subtype));

  rule->Destroy();
  EXPECT_TRUE(m_session->GetRules().empty());
  EXPECT_TRUE(RulesOf(a).empty());
  // Destruction is rolled back too: the same object returns to the session's rules, with its
  // reference and the binding on that reference. Code holding the pointer can use the rule again
  // afterwards.
  m_session->RollToMark(mark);
  ASSERT_EQ(m_session->GetRules(), std::vector<Rule*>{rule});
  EXPECT_EQ(RulesOf(a), std::vector<Rule*>{rule});
  EXPECT_EQ(rule->GetReference(), a);
  m_session->DeleteMark(mark);
  rule->Destroy();
}

TEST_F(Rules, ReferencesLeaveAndSubtypesNeedOneReference) {
  Reference *a = m_refs[0], *b = m_refs[1];
  Rule* rule = Make({a, b}, ZEM::RuleTypeKeepParallel);
  EXPECT_FALSE(rule->IsSingleReferenceRule());
  // The public setter refuses because the rule has two references. Reading the subtype still
  // succeeds and gives boundary, since b does belong to the rule.
  EXPECT_FALSE(rule->SetReferenceSubtype(b, ZEM::ReferenceSubtypeAxis));
  ZEM::ReferenceSubtype subtype = ZEM::ReferenceSubtypeCentre;
  EXPECT_TRUE(rule->GetReferenceSubtype(b, subtype));
  EXPECT_EQ(subtype, ZEM::ReferenceSubtypeBoundary) << "the refused subtype is not stored";
  // The test setter skips that restriction, which is how the rule gets into the state that the
  // validity check must reject.
  EXPECT_TRUE(rule->TestSetReferenceSubtype(b, ZEM::ReferenceSubtypeAxis));
  EXPECT_FALSE(rule->IsValid(nullptr)) << "several references with a subtype";

  EXPECT_EQ(rule->GetReference(1), b);
  // Indexes start at zero, so 2 is one past the end; both it and a negative index give null.
  EXPECT_EQ(rule->GetReference(2), nullptr);
  EXPECT_EQ(rule->GetReference(-1), nullptr);
  EXPECT_FALSE(rule->GetIsDangling());
  // Destroying a reference takes it out of the rule, while the rule lives on with the one that is
  // left.
  b->Destroy();
  EXPECT_EQ(rule->GetReferences(), std::vector<Reference*>{a});
  rule->RemoveReference(b);  // no longer there: nothing happens
  EXPECT_EQ(rule->GetReferences(), std::vector<Reference*>{a});
  rule->Destroy();

  // The answer depends on the type and not on the number of references: every rule here is made
  // with one reference, yet the last three types still say no.
  const std::pair<ZEM::RuleType, bool> singles[] = {
      {ZEM::RuleTypeDoNotMove, true},       {ZEM::RuleTypeTreatAsBlend, true},
      {ZEM::RuleTypeKeepCoincident, false}, {ZEM::RuleTypeKeepPerpendicular, false},
      {ZEM::RuleTypeDoNotSlide, false},
  };
  for (const auto& [type, single] : singles) {
    Rule* made = Make({a}, type);
    EXPECT_EQ(made->IsSingleReferenceRule(), single) << type;
    made->Destroy();
  }
}

TEST_F(Rules, SnapshotElementRoundTrips) {
  Reference *a = m_refs[0], *b = m_refs[1];
  // The third component checks the digits written: one third comes out as 0.3333333333333333,
  // sixteen digits, which read back as the same double.
  Rule* rule = Make({a, b}, ZEM::RuleTypeKeepDistance, Vec(0.1, -2.5, 1.0 / 3.0),
                    ZEM::RuleStateRelax, true, false);
  rule->TestSetReferenceSubtype(b, ZEM::ReferenceSubtypeAxis);
  rule->SetAppliedInLastConfigure(true);
  Rule* plain = Make({a}, ZEM::RuleTypeDoNotMove);
  const std::string text = Written(rule);
  const std::string plainText = Written(plain);
  for (const char* part :
       {R"(type="RuleTypeKeepDistance" state="RuleStateRelax")",
        R"(xDir="0.1" yDir="-2.5" zDir="0.3333333333333333")",
        R"(wasFound="true" wasApplied="true" appDefined="false" lateRule="false")",
        R"(subType="ReferenceSubtypeAxis")"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_EQ(plainText.find("xDir"), std::string::npos) << "a zero direction is left out";

  // Both originals stay alive during the reads, since each is compared with the rule made from its
  // text.
  for (const std::string& written : {text, plainText}) {
    Reader reader(written);
    // The create call returns a more general pointer. The cast gives null both for a failed read
    // and for an object of another kind, and the assertion after it covers the two alike.
    auto* read = dynamic_cast<Rule*>(Rule::CreateFromXML(m_session, reader.io));
    ASSERT_NE(read, nullptr) << written;
    Rule* original = written == text ? rule : plain;
    EXPECT_EQ(read->Compare(original, TaggedEntity::CompareModeByContent), 0) << written;
    EXPECT_EQ(read->GetReferences(), original->GetReferences());
    EXPECT_EQ(RulesOf(a).back(), read) << "bound on reading";
    // The rule read goes at the end of each round, so that the session is back to the two
    // originals; the count of two rules further down depends on it.
    read->Destroy();
  }

  // A late rule read back is filed with the late rules; the non-persistent form files and
  // binds nothing.
  std::string late = plainText;
  // The 16 is the length of the replaced attribute: eight letters for the name, the equals sign,
  // two quotes and five letters for the value.
  late.replace(late.find("lateRule=\"false\""), 16, "lateRule=\"true\"");
  {
    Reader reader(late);
    auto* read = dynamic_cast<Rule*>(Rule::CreateFromXML(m_session, reader.io));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(m_session->GetLateRules(), std::vector<Rule*>{read});
    read->Destroy();
  }
  {
    Reader reader(text);
    // The count is taken before the read, because a non-persistent rule must leave the bindings of
    // its references as they were.
    const size_t bound = RulesOf(a).size();
    Rule* loose = Rule::CreateNonPersistentFromXML(m_session, reader.io);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetReferences(), rule->GetReferences());
    EXPECT_EQ(loose->GetEntityId(), rule->GetEntityId());
    EXPECT_EQ(RulesOf(a).size(), bound);
    EXPECT_EQ(m_session->GetRules().size(), 2u);
    // The loose rule is neither in the session's list nor bound to a reference, so it is let go
    // with Release, where the filed rules use Destroy.
    loose->Release();
  }
  rule->Destroy();
  plain->Destroy();
}

TEST_F(Rules, SnapshotReadingAcceptsOlderFormsAndRefusesBadIds) {
  Reference* a = m_refs[0];
  // This rule has two uses: its id exists but is not that of a reference, and it is the one rule
  // the session may hold after a refused read.
  Rule* notAReference = Make({}, ZEM::RuleTypeDoNotMove);
  const std::string bad = "id999999";
  struct Case {
    const char* what;
    std::string element;
    bool reads;
    size_t references;
    ZEM::RuleType type;
  };
  // In the older form the reference stands on the rule element itself, in the newer one in child
  // elements. The text "null" means no reference and still reads, while an id that cannot be
  // resolved to a reference refuses the whole rule. An unknown type falls back to the do-not-move
  // type. The count and type in refused rows are placeholders, as the loop moves on before
  // comparing them.
  const Case cases[] = {
      {"older form, null",
       R"(<Rule id="id900" type="RuleTypeKeepRadius" state="RuleStateApply" referenceRef="null"/>)",
       true, 0, ZEM::RuleTypeKeepRadius},
      {"older form, a reference",
       R"(<Rule id="id901" type="keepradius" state="RuleStateRelax" referenceRef=")" + Id(a) +
           R"("/>)",
       true, 1, ZEM::RuleTypeKeepRadius},
      {"no prefix, other case",
       R"(<Rule id="id902" type="RULETYPEkeepRIGID" state="Apply"><RulRef referenceRef=")" + Id(a) +
           R"(" subType="axis"/></Rule>)",
       true, 1, ZEM::RuleTypeKeepRigid},
      {"unknown type", R"(<Rule id="id903" type="Sideways" state="Apply"/>)", true, 0,
       ZEM::RuleTypeDoNotMove},
      {"older form, bad id",
       R"(<Rule id="id904" type="RuleTypeKeepRadius" referenceRef=")" + bad + R"("/>)", false, 0,
       ZEM::RuleTypeDoNotMove},
      {"bad id in a child",
       R"(<Rule id="id905" type="RuleTypeKeepRadius"><RulRef referenceRef=")" + bad +
           R"(" subType="ReferenceSubtypeBoundary"/></Rule>)",
       false, 0, ZEM::RuleTypeDoNotMove},
      {"a rule for a reference",
       R"(<Rule id="id906" referenceRef="id)" + std::to_string(notAReference->GetEntityId()) +
           R"("/>)",
       false, 0, ZEM::RuleTypeDoNotMove},
  };
  for (const Case& test : cases) {
    Reader reader("<ZEMXML><Objects>" + test.element + "</Objects></ZEMXML>");
    auto* read = dynamic_cast<Rule*>(Rule::CreateFromXML(m_session, reader.io));
    EXPECT_EQ(read != nullptr, test.reads) << test.what;
    if (read == nullptr) {
      // A refused read must not leave a half-made rule in the session.
      EXPECT_EQ(m_session->GetRules(), std::vector<Rule*>{notAReference}) << test.what;
      continue;
    }
    EXPECT_EQ(read->GetReferences().size(), test.references) << test.what;
    EXPECT_EQ(read->GetType(), test.type) << test.what;
    if (test.references == 1) {
      EXPECT_EQ(RulesOf(a), std::vector<Rule*>{read}) << test.what;
    }
    // The result of the call is not checked, because one row has no reference and another names
    // none, so a is not always in the rule. The starting value is what such rows expect; only the
    // rigid row, with its axis text, has to change it.
    ZEM::ReferenceSubtype subtype = ZEM::ReferenceSubtypeBoundary;
    read->GetReferenceSubtype(a, subtype);
    EXPECT_EQ(subtype, test.type == ZEM::RuleTypeKeepRigid ? ZEM::ReferenceSubtypeAxis
                                                           : ZEM::ReferenceSubtypeBoundary)
        << test.what;
    // Each row has to start with nothing but the spare rule in the session, and with a unbound,
    // for the exact lists above to hold.
    read->Destroy();
  }
  // The index picks the row with the bad id in a child, so moving rows in the table breaks these
  // checks. The failure is noted under the id of the rule being read, 905, not under the missing
  // id it names.
  Reader reader("<ZEMXML><Objects>" + cases[5].element + "</Objects></ZEMXML>");
  EXPECT_EQ(Rule::CreateFromXML(m_session, reader.io), nullptr);
  EXPECT_EQ(reader.io.GetIdMap().count(905), 1u);
  EXPECT_EQ(reader.io.GetIdMap().at(905), 4);
  notAReference->Destroy();
}

TEST_F(Rules, RulesTravelWithTheSessionSnapshot) {
  const int32_t block = fx::Block(4, 5, 6);
  // The references of this test lie on a new block that is made into a part of the session, and
  // not on the block from the fixture's setup.
  ASSERT_NE(Part::Create(m_session, {ZEMBody(block)}), nullptr);
  const std::vector<int32_t> faces = fx::Faces(block);
  Reference* a = Reference::TestCreate(m_session, faces[0], nullptr);
  Reference* b = Reference::TestCreate(m_session, faces[1], nullptr);
  // Between them the two rules carry values that differ from the defaults: a direction, the
  // relaxed state, an axis subtype, set flags and two references in the order b, a. A field lost
  // on the way would therefore show in the comparison by content.
  Rule* kept = Make({a}, ZEM::RuleTypeTranslateInDir, Vec(0, 0.6, 0.8), ZEM::RuleStateRelax);
  kept->TestSetReferenceSubtype(a, ZEM::ReferenceSubtypeAxis);
  Rule* found = Make({b, a}, ZEM::RuleTypeKeepRigid, Vec(), ZEM::RuleStateApply, true, false);
  found->SetAppliedInLastConfigure(true);

  // The process id in the name keeps test processes running at the same time from writing to one
  // file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zem_rules_" + std::to_string(::getpid()) + ".xml"))
                               .string();
  XMLData data;
  ASSERT_TRUE(data.SaveToFile(m_session, path.c_str()));
  Interaction* read = data.CreateInteractionFromFile(m_session->GetVersion(), path.c_str());
  // The file is removed before the result is checked, so a failed load does not leave it behind.
  std::filesystem::remove(path);
  ASSERT_NE(read, nullptr) << ::testing::PrintToString(data.GetErrors());
  const std::vector<Rule*>& rules = read->GetRules();
  ASSERT_EQ(rules.size(), 2u);
  for (Rule* original : {kept, found}) {
    // Copies are paired with originals by entity id, so the order of the rules in the session read
    // back does not matter.
    Rule* copy = nullptr;
    for (Rule* rule : rules)
      if (rule->GetEntityId() == original->GetEntityId()) copy = rule;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Compare(original, TaggedEntity::CompareModeByContent), 0);
    ASSERT_EQ(copy->GetReferences().size(), original->GetReferences().size());
    // The references are those of the session read back, and their ids tell which original each
    // stands for.
    for (Reference* reference : copy->GetReferences()) {
      std::vector<Rule*> bound;
      reference->GetRules(bound);
      // a holds both rules, b only the second.
      EXPECT_EQ(bound.size(), reference->GetEntityId() == a->GetEntityId() ? 2u : 1u);
    }
  }
  read->Destroy();
  kept->Destroy();
  found->Destroy();
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// Creation through the reference check on the block's faces: a new rule, the matching one
// again, or nothing with the check's code.
TEST_F(Rules, CreateChecksTheReferencesAndFindsTheMatchingRule) {
  Reference *a = m_refs[0], *b = m_refs[1];
  // This goes through the checked creation, while the fixture's Make uses the test one. The
  // direction is left at zero for all calls.
  auto create = [this](std::vector<Reference*> references, ZEM::RuleType type,
                       ZEM::ResultType& result) {
    return Rule::Create(m_session, references, type, ZEM::RuleStateApply, Vec(), false, true,
                        result);
  };
  // The value is set to one that is no success, so the success expected below must have been
  // written by the call.
  ZEM::ResultType result = static_cast<ZEM::ResultType>(-1);
  Rule* parallel = create({a, b}, ZEM::RuleTypeKeepParallel, result);
  ASSERT_NE(parallel, nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(parallel->GetReferences(), (std::vector<Reference*>{a, b}));
  EXPECT_EQ(RulesOf(a), std::vector<Rule*>{parallel});
  EXPECT_EQ(create({b, a}, ZEM::RuleTypeKeepParallel, result), parallel) << "found, not made";
  // One entry on b shows that the second call neither made another rule nor bound the found one
  // again.
  EXPECT_EQ(RulesOf(b), std::vector<Rule*>{parallel});
  struct Row {
    const char* name;
    std::vector<Reference*> references;
    ZEM::RuleType type;
  } refused[] = {
      {"one face twice", {a, a}, ZEM::RuleTypeKeepParallel},
      {"one face for two", {a}, ZEM::RuleTypeKeepRigid},
      {"pattern spacing", {a}, ZEM::RuleTypeKeepPatternSpacing},
  };
  for (const Row& row : refused) {
    SCOPED_TRACE(row.name);
    // Reset for each row, so that a code of 5 cannot be left over from the row before.
    result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(create(row.references, row.type, result), nullptr);
    EXPECT_EQ(static_cast<int>(result), 5);
  }
  // All the refused rows name a, so a stray binding would show up in its list.
  EXPECT_EQ(RulesOf(a), std::vector<Rule*>{parallel}) << "refusals bind nothing";
  // A single reference is enough for this type, so the refusals above came from the combination
  // and not from the reference itself.
  Rule* still = create({a}, ZEM::RuleTypeDoNotMove, result);
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  still->Destroy();
  parallel->Destroy();
}

}  // namespace
}  // namespace modeltest
