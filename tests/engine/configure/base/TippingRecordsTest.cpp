// Tipping conditions compared over the faces of a real block seen directly and through an
// instance, the defaults of tipping points and analyses, and section-cluster records.
#include "ConfigureTestSupport.h"
#include "configure/base/SectionClusterData.h"
#include "configure/base/TippingCondition.h"
#include "configure/base/TippingData.h"
#include "configure/base/TippingPointData.h"

namespace modeltest {
namespace {

// The base fixture supplies the pairs of face and instance, the instance itself and the references
// that both tests read. The records are built straight from these values and queried, with no
// solver involved.
class TippingRecords : public InstancedFaceTest {
 protected:
  // A short name bound to the base's vector itself, not a copy, so it also sees faces that are
  // added after construction.
  std::vector<RefDefPair>& f = m_faces;
};

TEST_F(TippingRecords, ConditionsCompareByTheirTopologyOnly) {
  // The three lists name the same two faces: ab in order, ba reversed, and seenB with the second
  // face paired with the instance instead of none.
  std::vector<RefDefPair> ab{f[1], f[2]}, ba{f[2], f[1]}, seenB{f[1], {f[2].first, m_instance}};
  TippingCondition base(f[0], ab);
  EXPECT_EQ(base.GetType(), TippingCondition::TippingConditionTypeTangentTopology);
  EXPECT_EQ(base.GetSupportingRefDef(), f[0]);
  EXPECT_TRUE(base.IntentIsToAttemptTipping());

  // Everything set here differs from base except the tangent list: supporting face, intent, blend
  // data, reference entities and created rules. Equality must still hold, so a new field does not
  // belong in the comparison unless it is part of the topology.
  TippingCondition other(f[3], ab);
  other.SetIntentIsToPreventTipping();
  other.SetSupportingRefDef(f[4]);
  other.SetBlendEntity(f[5].first);
  other.SetOffsetBlendType(TippingCondition::OffsetBlendConfigurationType2);
  other.SetReferenceEntities({f[5]});
  other.GetCreatedRules().push_back(
      ConfigureRule(f[0], ZEM::RuleTypeDoNotMove, Vec(), 0, RuleData::CSysRuleTypeNone,
                    RuleData::PatternRuleTypeNone));
  EXPECT_TRUE(other.IntentIsToPreventTipping());
  EXPECT_TRUE(other == base);

  struct Case {
    TippingCondition condition;
    bool equal;
  };
  const Case cases[] = {
      {TippingCondition(f[0], ba), false},     // another order
      {TippingCondition(f[0], seenB), false},  // the same face through an instance
      {TippingCondition(f[0], f[1].first), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.condition == base, c.equal);

  // Passing a single tag instead of a list selects the connected type and leaves the tangent list
  // empty. Two such conditions are equal when that tag matches, whatever their supporting face.
  const TippingCondition connected(f[0], f[1].first);
  EXPECT_EQ(connected.GetType(), TippingCondition::TippingConditionTypeConnectedTopology);
  EXPECT_EQ(connected.GetConnectedTopol(), f[1].first);
  EXPECT_TRUE(connected.GetTangentTopols().empty());
  EXPECT_TRUE(TippingCondition(f[3], f[1].first) == connected);
  EXPECT_FALSE(TippingCondition(f[0], f[2].first) == connected);
}

TEST_F(TippingRecords, PointsAnalysesAndSectionClusters) {
  const TippingPointData fresh;
  EXPECT_TRUE(fresh.GetAddSupportingConstraints());
  EXPECT_FALSE(fresh.GetUseConstructionPoint());
  EXPECT_EQ(fresh.GetCreatedBond(), nullptr);
  // The one false flag, the last, comes back from GetAddSupportingConstraints, whose default is
  // true, so the value must have been stored.
  const TippingPointData point(f[0].first, f[1].first, {f[2].first, f[3].first}, true, true,
                               false);
  EXPECT_EQ(point.GetFixedEntity(), f[0].first);
  EXPECT_EQ(point.GetSupportingFace(), f[1].first);
  EXPECT_EQ(point.GetAdjacentEntities(), (std::vector<int32_t>{f[2].first, f[3].first}));
  EXPECT_TRUE(point.GetUseConstructionPoint());
  EXPECT_FALSE(point.GetAddSupportingConstraints());
  EXPECT_TRUE(TippingPointData(1, 2, false, false, true).GetAdjacentEntities().empty());

  // An analysis is active when it is accepted and not vetoed. A veto leaves the acceptance in
  // place and only overrides it: accepted and vetoed gives IsAccepted true, IsActive false.
  TippingData analysis;
  EXPECT_FALSE(analysis.IsActive());
  analysis.SetAccepted(true);
  EXPECT_TRUE(analysis.IsActive());
  analysis.SetVetoed(true);
  EXPECT_TRUE(analysis.IsAccepted());
  EXPECT_FALSE(analysis.IsActive());

  const SectionClusterData none;
  EXPECT_EQ(none.GetEntity(), 0);
  EXPECT_EQ(none.GetCutInstance(), nullptr);
  // Given a reference, the record takes the entity from it; given a number, as with 77 below, it
  // keeps that number as it stands. The null section is accepted in both cases.
  const SectionClusterData fromReference(nullptr, m_instance, m_refs[2]);
  EXPECT_EQ(fromReference.GetEntity(), f[2].first);
  EXPECT_EQ(fromReference.GetCutInstance(), m_instance);
  EXPECT_EQ(SectionClusterData(nullptr, m_instance, 77).GetEntity(), 77);
}

}  // namespace
}  // namespace modeltest
