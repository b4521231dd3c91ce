// Configure rules over the faces of a real block, seen directly and through an instance of a
// second block: identity under equality against the order key (reference order, the fixed last
// reference of a planar-angle rule, direction tolerances, slot-dog presence), the rule array's
// refusal of duplicates and its redundant entries, and the solver-status answers without a
// solver.
#include <stdexcept>

#include "ConfigureTestSupport.h"
#include "configure/base/ConfigureRuleArray.h"
#include "model/structure/Rule.h"
#include "solver/core/Solver.h"

namespace modeltest {
namespace {


// Pins down the two ways configure rules compare: operator==, which sees the order of references,
// and LessThan, the key by which ConfigureRuleArray decides whether a rule is a repeat. Most tests
// build rules with Over from the face pairs that InstancedFaceTest::SetUp prepares, change one
// property, and pass the result to Sorted or SameKey. The array tests then show what the key means
// for storage: a rule with a taken key is refused and answers the place of the one already held.
// The later tests cover reference access, planar-angle data, status calls with a null solver, and
// reading a user's Rule into RuleData.
class ConfigureRules : public InstancedFaceTest {
 protected:
  // The 0 is the found level, which StatusWithoutASolver reads back. Rules from here can differ
  // only in pairs, type and direction, so a failing comparison points at what the test varied.
  ConfigureRule Over(std::vector<RefDefPair> pairs, ZEM::RuleType type = ZEM::RuleTypeKeepRigid,
                     Vec direction = Vec()) {
    return ConfigureRule(pairs, type, direction, 0, RuleData::CSysRuleTypeNone);
  }
  // a < b, and not the other way.
  static void Sorted(const ConfigureRule& a, const ConfigureRule& b) {
    // Both directions are asked because a LessThan that answered true both ways would pass a
    // single check and still be no valid order.
    EXPECT_TRUE(a.LessThan(b));
    EXPECT_FALSE(b.LessThan(a));
  }
  // Neither rule before the other is what an ordered lookup takes as the same key. It says nothing
  // about operator==, which may still tell the two apart.
  static void SameKey(const ConfigureRule& a, const ConfigureRule& b) {
    EXPECT_FALSE(a.LessThan(b));
    EXPECT_FALSE(b.LessThan(a));
  }

};

TEST_F(ConfigureRules, ReferenceOrderMakesAnotherRuleButTheSameKey) {
  // c differs from a and b in its instance as well as its face, so the sorting of references is
  // tried on mixed pairs.
  const RefDefPair a = m_faces[0], b = m_faces[1], c = m_seen;
  const ConfigureRule abc = Over({a, b, c}), bca = Over({b, c, a});
  // Equality compares the references in the order given, while the key puts them in an order of
  // its own first.
  EXPECT_FALSE(abc == bca);
  EXPECT_TRUE(abc != bca);
  SameKey(abc, bca);

  ConfigureRuleArray array;
  // Starting at -1 lets the later 0 prove that AddRule wrote the position, also when it refused
  // the rule.
  int first = -1, second = -1;
  EXPECT_TRUE(array.AddRule(abc, first));
  EXPECT_FALSE(array.AddRule(bca, second));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  ASSERT_EQ(array.GetRuleVector().size(), 1u);
  // The refused rule does not replace the first one. Since == sees reference order, this would
  // fail if b, c, a had been stored instead.
  EXPECT_TRUE(array.GetRuleVector()[0] == abc);

  // The same face seen through an instance is another reference.
  const ConfigureRule seenOnly = Over({a, b, {c.first, nullptr}});
  // Only a difference is asked for, not which rule comes first, so the test does not depend on how
  // a null instance sorts against a real one.
  EXPECT_TRUE(abc.LessThan(seenOnly) || seenOnly.LessThan(abc));
  EXPECT_TRUE(array.AddRule(seenOnly, second));
  EXPECT_EQ(second, 1);
}

TEST_F(ConfigureRules, PlanarAngleKeepsItsLastReferenceInPlace) {
  const RefDefPair a = m_faces[0], b = m_faces[1], c = m_faces[2];
  // For this rule type the key may reorder the first two references but not the last, so a, b, c
  // matches b, a, c and not a, c, b.
  const ConfigureRule abc = Over({a, b, c}, ZEM::RuleTypeKeepPlanarAngle);
  SameKey(abc, Over({b, a, c}, ZEM::RuleTypeKeepPlanarAngle));
  const ConfigureRule acb = Over({a, c, b}, ZEM::RuleTypeKeepPlanarAngle);
  EXPECT_TRUE(abc.LessThan(acb) || acb.LessThan(abc));
  // Elsewhere the last reference sorts with the others.
  SameKey(Over({a, b, c}), Over({a, c, b}));
}

TEST_F(ConfigureRules, OrderStepsDecideInTurn) {
  const RefDefPair a = m_faces[0], b = m_faces[1];
  const ConfigureRule plain = Over({a});
  // With the same type, one reference sorts before two.
  Sorted(plain, Over({a, b}));
  Sorted(Over({a}, ZEM::RuleTypeDoNotMove), plain);

  // Both are copies of plain, so each comparison below turns on a single flag. A set flag sorts
  // before a clear one.
  ConfigureRule hard = plain, asymmetric = plain;
  hard.SetIsHardRule(true);
  asymmetric.SetIsForAsymmetricBond(true);
  Sorted(hard, plain);
  Sorted(asymmetric, plain);
  // The bond flag is looked at before the hard flag.
  asymmetric.SetIsHardRule(false);
  // The two flags pull in opposite ways here: asymmetric has only the bond flag, hard only the
  // hard flag. If the hard flag were read first, hard would win.
  Sorted(asymmetric, hard);

  const ConfigureRule csys(a, ZEM::RuleTypeKeepRigid, Vec(), 0, RuleData::CSysRuleTypeXAxis,
                           RuleData::PatternRuleTypeNone);
  const ConfigureRule pattern(a, ZEM::RuleTypeKeepRigid, Vec(), 0, RuleData::CSysRuleTypeNone,
                              RuleData::PatternRuleTypeKeepAxis);
  Sorted(plain, pattern);
  // The pattern rule has no csys type and the csys rule no pattern type. As None sorts first in
  // both fields, this order holds only if the csys type is compared before the pattern type.
  Sorted(pattern, csys);
  Sorted(plain, csys);
}

TEST_F(ConfigureRules, DirectionsWithinTheLooseToleranceAreOneKey) {
  struct Case {
    double dy;
    bool sameKey;
    bool equal;
  };
  // The rows bracket the tolerance: a y of 1 + 5e-9 still matches 1, while 1 + 2e-8 does not.
  // Equality and key switch together, so no row is equal under one and different under the other.
  const Case cases[] = {{0.0, true, true}, {5e-12, true, true}, {5e-9, true, true},
                        {2e-8, false, false}, {-2e-8, false, false}};
  const ConfigureRule base = Over({m_faces[0]}, ZEM::RuleTypeTranslateInDir, Vec(0, 1, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dy);
    const ConfigureRule moved = Over({m_faces[0]}, ZEM::RuleTypeTranslateInDir, Vec(0, 1 + c.dy, 0));
    EXPECT_EQ(moved == base, c.equal);
    if (c.sameKey) {
      SameKey(base, moved);
    } else if (c.dy > 0) {
      // Outside the tolerance the smaller y sorts first, so the sign of dy decides which rule
      // leads.
      Sorted(base, moved);
    } else {
      Sorted(moved, base);
    }
  }
  // An x difference inside the tolerance leaves y to decide.
  Sorted(Over({m_faces[0]}, ZEM::RuleTypeTranslateInDir, Vec(5e-9, 1, 0)),
         Over({m_faces[0]}, ZEM::RuleTypeTranslateInDir, Vec(0, 1 + 2e-8, 0)));
}

TEST_F(ConfigureRules, ARuleWithASlotdogSortsFirst) {
  std::vector<RefDefPair> pairs{m_faces[0], m_faces[1]};
  // Only the pointer's presence is compared here; the construction itself is never read.
  alignas(8) static char storage[8];
  // No SolverSlotdog is ever constructed in the storage, so code that followed this pointer while
  // copying, comparing or destroying the rule would break this test.
  auto* slotdog = reinterpret_cast<SolverSlotdog*>(storage);
  // A rule built from RuleData alone has found level -1, against 0 from Over. Neither equality nor
  // the key reads the level, so the slotdog is the difference that counts.
  const ConfigureRule with(RuleData(ZEM::RuleTypeKeepParallel, pairs, Vec(),
                                    RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone,
                                    slotdog));
  const ConfigureRule without = Over(pairs, ZEM::RuleTypeKeepParallel);
  Sorted(with, without);
  EXPECT_FALSE(with == without);
}

TEST_F(ConfigureRules, WhatEqualityAndTheKeyIgnore) {
  const ConfigureRule base = Over({m_faces[0], m_seen});
  ConfigureRule other = base;
  // These five are changed together and still leave the rule equal to base. Should equality start
  // to read one of them, the check below fails without saying which.
  other.SetFoundLevel(3);
  other.SetUserDefined(true);
  other.SetFound(false);
  other.SetInternalRuleType(RuleData::InternalRuleTypeKeepCurveHeight);
  other.SetRelationshipFinderFlag(true);
  EXPECT_TRUE(other == base);
  SameKey(other, base);

  // Each copy changes one property, so each is shown to break equality alone while leaving the key
  // as it was. Two rules can therefore share a key and be unequal.
  ConfigureRule priority = base, hidden = base, finder = base;
  priority.SetExplicitRulePriority(2.0);
  hidden.SetIsExternallyVisible(false);
  finder.SetIsRelationshipFinderRule(true);
  for (const ConfigureRule* changed : {&priority, &hidden, &finder}) {
    EXPECT_FALSE(*changed == base);
    SameKey(*changed, base);
  }
}

TEST_F(ConfigureRules, RedundantRulesPointAtTheRuleTheyRepeat) {
  ConfigureRuleArray array;
  const ConfigureRule kept = Over({m_faces[0], m_faces[1]});
  const ConfigureRule repeat = Over({m_faces[0], m_faces[2]});
  const ConfigureRule never = Over({m_faces[3]});
  int position = -1;
  // This filler takes place 0, so that kept lands at 1 and its position cannot be mistaken for a
  // default of 0.
  ASSERT_TRUE(array.AddRule(Over({m_faces[4]}), position));
  ASSERT_TRUE(array.AddRule(kept, position));
  EXPECT_EQ(position, 1);

  // The first argument must already be in the array. never is not, so the entry is dropped, and
  // the lookup that follows resets position from 1 to -1.
  array.AddRedundantRule(never, Over({m_faces[5]}));
  EXPECT_FALSE(array.GetRulePosition(Over({m_faces[5]}), position));
  EXPECT_EQ(position, -1);
  const ConfigureRule lone = Over({m_faces[5]});
  // For an unknown rule the argument itself comes back by reference, not a copy. A caller must
  // keep the argument alive as long as it uses the result, which is why lone is a named object.
  EXPECT_EQ(&array.GetAddedRule(lone), &lone);

  // The kept rule goes first and the repeating one second. repeat gets no place in the vector,
  // which stays at 2, and lookups of it lead to kept at place 1.
  array.AddRedundantRule(kept, repeat);
  EXPECT_TRUE(array.GetRulePosition(repeat, position));
  EXPECT_EQ(position, 1);
  EXPECT_TRUE(array.GetAddedRule(repeat) == kept);
  EXPECT_EQ(array.GetRuleVector().size(), 2u);
  // A redundant rule's key is taken: adding it answers the repeated rule's place.
  EXPECT_FALSE(array.AddRule(repeat, position));
  EXPECT_EQ(position, 1);
}

TEST_F(ConfigureRules, ReferencesAndSubtypes) {
  ConfigureRule rule = Over({m_faces[0], m_seen});
  EXPECT_EQ(rule.GetLXEntity(1), m_seen.first);
  // Null comes back although the second pair has an instance, so a caller cannot use this to learn
  // whether any reference is seen through one.
  EXPECT_EQ(rule.GetInstance(), nullptr);
  EXPECT_THROW(rule.GetRefDefPair(2), std::out_of_range);
  // The vector starts with an unrelated face to show that GetRefDefPairs replaces the contents
  // instead of appending.
  std::vector<RefDefPair> out{m_faces[3]};
  rule.GetRefDefPairs(out);
  EXPECT_EQ(out, (std::vector<RefDefPair>{m_faces[0], m_seen}));

  // A start value other than None shows that a failed lookup still writes the output.
  GeometrySubtype subtype = GeometrySubtype2;
  // Pointer identity: the seen face without its instance is not a reference of the rule.
  EXPECT_FALSE(rule.GetRefDefGeometrySubType({m_seen.first, nullptr}, subtype));
  EXPECT_EQ(subtype, GeometrySubtypeNone);
  EXPECT_FALSE(rule.SetRefDefGeometrySubType({m_seen.first, nullptr}, GeometrySubtype1));
  // The subtype is set on a copy, so rule stays as the plain partner. The subtype counts in both
  // equality and key.
  ConfigureRule centred = rule;
  EXPECT_TRUE(centred.SetRefDefGeometrySubType(m_seen, GeometrySubtype1));
  EXPECT_TRUE(centred.GetRefDefGeometrySubType(m_seen, subtype));
  EXPECT_EQ(subtype, GeometrySubtype1);
  EXPECT_FALSE(centred == rule);
  EXPECT_TRUE(centred.LessThan(rule) || rule.LessThan(centred));
}

TEST_F(ConfigureRules, PlanarAngleDataOnlyOnItsOwnInternalType) {
  ConfigureRule rule = Over({m_faces[0], m_faces[1]}, ZEM::RuleTypeKeepPlanarAngle);
  Vec point;
  Dir direction;
  // 7 is a marker: it must survive the refused calls, which leave their outputs untouched.
  int relation = 7;
  std::vector<RuleData::RefDefGeometryPair> references;
  // The public type KeepPlanarAngle is not enough. Setter and getter both refuse until the
  // internal type is PlanarAngleRelation.
  EXPECT_FALSE(rule.SetPlanarAngleAxis(Vec(1, 2, 3), Dir::XAxis(), 4));
  EXPECT_FALSE(rule.GetPlanarAngleAxis(point, direction, relation, references));
  EXPECT_EQ(relation, 7);
  EXPECT_TRUE(references.empty());

  rule.SetInternalRuleType(RuleData::InternalRuleTypePlanarAngleRelation);
  EXPECT_TRUE(rule.GetPlanarAngleAxis(point, direction, relation, references));
  EXPECT_EQ(direction.z, 0.0);  // no direction until one is set
  EXPECT_TRUE(rule.SetPlanarAngleAxis(Vec(1, 2, 3), Dir::XAxis(), 4));
  // Axis and rotation points share one relation number: the 4 stored with the axis becomes 5 here,
  // while the axis point and direction stay.
  EXPECT_TRUE(rule.SetPlanarAngleRotationPoints({Vec(0, 0, 1), Vec(0, 0, 2)}, 5));
  EXPECT_TRUE(rule.GetPlanarAngleAxis(point, direction, relation, references));
  EXPECT_EQ(point.z, 3.0);
  EXPECT_EQ(direction.x, 1.0);
  EXPECT_EQ(relation, 5);
  EXPECT_EQ(references, rule.GetRefDefPairs());
  std::vector<Vec> points;
  EXPECT_TRUE(rule.GetPlanarAngleRotationPoints(points, relation, references));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].z, 2.0);
}

TEST_F(ConfigureRules, StatusWithoutASolver) {
  const ConfigureRule rule = Over({m_faces[0]});
  EXPECT_EQ(rule.GetConfigureRuleStatus(nullptr), 0);
  // The rule is const and the solver null, so this call has nowhere to record the 3 and must
  // simply return.
  rule.SetConfigureRuleStatus(nullptr, 3);
  EXPECT_EQ(rule.GetRuleImposedStatus(nullptr), DimSysRuleStatusNotImposedRedundant);
  EXPECT_FALSE(rule.WasSolved(nullptr));
  EXPECT_EQ(rule.GetFoundLevel(), 0);
  // The found level is not part of RuleData, so a rule rebuilt from its data falls back to -1.
  EXPECT_EQ(ConfigureRule(rule.GetRuleData()).GetFoundLevel(), -1);
  EXPECT_TRUE(rule.WasFound());
  EXPECT_TRUE(rule.IsExternallyVisible());

  // A user's rule that configure did not find this time stays out, whatever the solver holds.
  Solver solver(nullptr, nullptr, true, 510301);
  ConfigureRule unfound = rule;
  unfound.SetUserDefined(true);
  unfound.SetFound(false);
  EXPECT_FALSE(unfound.ShouldAddToSolver(solver));
}

TEST_F(ConfigureRules, FromAUserRule) {
  std::vector<Reference*> references{m_refs[0], m_refs[1], m_refs[2]};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Rule* rule = Rule::TestCreate(m_session, references, ZEM::RuleTypeKeepParallel,
                                ZEM::RuleStateApply, Vec(0, 0, 1), false, true, result);
  ASSERT_NE(rule, nullptr);
  // The first reference is left without a subtype, so the expected list covers all three outcomes:
  // none gives None, Centre gives GeometrySubtype1 and Axis gives GeometrySubtype2.
  ASSERT_TRUE(rule->TestSetReferenceSubtype(m_refs[1], ZEM::ReferenceSubtypeCentre));
  ASSERT_TRUE(rule->TestSetReferenceSubtype(m_refs[2], ZEM::ReferenceSubtypeAxis));
  const RuleData data(*rule);
  EXPECT_EQ(data.GetType(), ZEM::RuleTypeKeepParallel);
  EXPECT_EQ(data.GetTranslateDirOrAxis().z, 1.0);
  ASSERT_EQ(data.GetRefDefPairs().size(), 3u);
  const GeometrySubtype expected[] = {GeometrySubtypeNone, GeometrySubtype1, GeometrySubtype2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(data.GetRefDefPairs()[i].first, m_refs[i]->GetRefDefPair());
    EXPECT_EQ(data.GetRefDefPairs()[i].second, expected[i]);
  }
  rule->Destroy();
}

}  // namespace
}  // namespace modeltest
