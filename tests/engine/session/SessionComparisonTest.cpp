// Pairing the bodies of two sessions for their comparison: the mapping rules and the lines the
// comparison report receives when the bodies cannot be mapped.
#include "../model/base/ModelTestSupport.h"
#include "../toolkit/FeatureSupport.h"
#include "model/base/ObjectComparison.h"
#include "session/FeatureProperties.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Runs the steps of body pairing by hand, without the rest of the comparison, so the mapping rules
// can be tested with bodies that nothing holds.
class BodyMapping : public TwoSessionTest {
 protected:
  // Each call makes new blocks of the same default shape, so the bodies differ by tag and not by
  // geometry.
  static void See(Interaction* session, int count) {
    for (int i = 0; i < count; ++i) session->BodySeen(ZEMBody(fx::Block()));
  }
  // The order matters: the held bodies of both sessions are collected first, then the references,
  // and FindBodyMap works on the owner lists these calls have filled.
  bool Map(bool singleBodyRule, bool equalCounts) {
    std::vector<Interaction::OwnerBodyPair> mine, theirs;
    // One map serves both sessions and all four calls, so each step sees which bodies the earlier
    // ones have taken.
    std::map<ZEMBody, bool> taken;
    m_session->FindBodyOwnersToCompare(mine, taken);
    m_other->FindBodyOwnersToCompare(theirs, taken);
    std::vector<Reference*> freeMine, freeTheirs;
    m_session->FindReferencesToCompare(freeMine, mine, taken);
    m_other->FindReferencesToCompare(freeTheirs, theirs, taken);
    return m_session->FindBodyMap(m_other, mine, theirs, m_map, false, singleBodyRule,
                                  equalCounts);
  }
  std::map<ZEMBody, ZEMBody> m_map;
};

TEST_F(BodyMapping, UnheldBodiesArePairedInTagOrder) {
  See(m_session, 2);
  See(m_other, 2);
  ASSERT_TRUE(Map(false, true));
  const std::set<ZEMBody>& mine = m_session->TestGetSeenBodies();
  const std::set<ZEMBody>& theirs = m_other->TestGetSeenBodies();
  ASSERT_EQ(m_map.size(), 2u);
  // The seen sets are ordered, and with two bodies on each side the first and last entries cover
  // both pairs.
  EXPECT_EQ(m_map.at(*mine.begin()), *theirs.begin());
  EXPECT_EQ(m_map.at(*mine.rbegin()), *theirs.rbegin());
  EXPECT_EQ(Report(), "");
}

TEST_F(BodyMapping, DifferentNumbersOfBodiesCannotBeMapped) {
  See(m_session, 3);
  See(m_other, 2);
  // Three bodies against two with equal counts required. The map stays empty, so no partial
  // pairing of the two that would fit is left behind.
  EXPECT_FALSE(Map(false, true));
  EXPECT_EQ(Report(), "'Different number of bodies in interactions.'\n");
  EXPECT_TRUE(m_map.empty());
}

TEST_F(BodyMapping, TheSingleBodyRuleMapsOneBodyEachAndNeedsABody) {
  // Neither session has seen a body yet. The counts are equal at zero, but the single-body rule
  // still refuses and reports it.
  EXPECT_FALSE(Map(true, false));
  EXPECT_EQ(Report(), "'No bodies to compare'\n");
  See(m_session, 1);
  See(m_other, 1);
  ASSERT_TRUE(Map(true, false));
  EXPECT_EQ(m_map.size(), 1u);
}

// Two equal blocks, one per session, each with a rigid feature on its first face.
class ToolkitAttributes : public TwoSessionTest {
 protected:
  void SetUp() override {
    TwoSessionTest::SetUp();
    a = ZEMBody(fx::Block());
    b = ZEMBody(fx::Block());
    // Both features get the identifier 7. Features are matched by it, so with different numbers
    // the comparison would stop before it reached the properties.
    featureA = toolkittest::MakeFeature({fx::Faces(a.GetTag())[0]}, {1}, 1, 7, 50521);
    featureB = toolkittest::MakeFeature({fx::Faces(b.GetTag())[0]}, {1}, 1, 7, 50521);
    ASSERT_NE(featureA, 0);
    ASSERT_NE(featureB, 0);
  }
  FeatureProperties Properties(int feature) {
    return FeatureProperties(m_session->GetFeaturePropertiesAttDefTag(), m_session->GetVersion(),
                             feature);
  }
  // Turns the yes-or-no answer into text: empty when the bodies agree, otherwise the reason given
  // by the comparison. A test can then check result and cause in one line.
  std::string Difference() {
    std::string message;
    return m_session->CompareKWMAttributes(a, b, message, m_other) ? "" : message;
  }
  ZEMBody a, b;
  int featureA = 0;
  int featureB = 0;
};

TEST_F(ToolkitAttributes, RigidFeaturesAndTheirPropertiesDecide) {
  EXPECT_EQ(Difference(), "");
  EXPECT_EQ(CompareBodiesForTest(m_session, {a}, m_other, {b}, true, false), 0);

  // Properties on one side only already count as a difference; it takes the same mode on both
  // features, set further down, to make them equal again.
  ASSERT_TRUE(Properties(featureA).SetFindMode(FeatureProperties::FindModeInclude));
  EXPECT_EQ(Difference(), "Missing RPF feature properties attribute");
  ASSERT_TRUE(Properties(featureB).SetFindMode(FeatureProperties::FindModeExclude));
  EXPECT_EQ(Difference(), "RPF feature properties differ");
  EXPECT_EQ(CompareBodiesForTest(m_session, {a}, m_other, {b}, true, false), 1);
  ASSERT_TRUE(Properties(featureB).SetFindMode(FeatureProperties::FindModeInclude));
  EXPECT_EQ(Difference(), "");

  // Now there are two features against one. The count is reported, not the unmatched identifier 8.
  toolkittest::MakeFeature({fx::Faces(a.GetTag())[1]}, {1}, 1, 8, 50521);
  EXPECT_EQ(Difference(), "RPF counts differ");
}

TEST_F(ToolkitAttributes, RigidFeaturesAreMatchedByIdentifier) {
  const ZEMBody c(fx::Block());
  // One feature on each body, so the counts agree, but identifier 9 has no partner for 7.
  toolkittest::MakeFeature({fx::Faces(c.GetTag())[0]}, {1}, 1, 9, 50521);
  std::string message;
  EXPECT_FALSE(m_session->CompareKWMAttributes(a, c, message, m_other));
  EXPECT_EQ(message, "RPF node ids do not match");
}

// The instance-and-part types, whose object level runs on any session.
class SessionCompare : public TwoSessionTest {
 protected:
  bool Compare(int type, ZEM::ResultType& result) {
    return m_session->Compare(m_other, static_cast<ZEM::InteractionCompareType>(type), &result,
                              1e-6);
  }
};

TEST_F(SessionCompare, EqualBodiesCompareEqualAndOtherShapesFailTheBodyLevel) {
  m_session->BodySeen(ZEMBody(fx::Block()));
  m_other->BodySeen(ZEMBody(fx::Block()));
  // Starts as a failure, so success after the call shows that Compare writes the result in the
  // good case too.
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  for (int type : {1, 3, 7}) {
    EXPECT_TRUE(Compare(type, result)) << type;
    EXPECT_EQ(result, ZEM::ResultTypeSuccess) << type;
  }
  EXPECT_TRUE(m_session->Compare(m_other, static_cast<ZEM::InteractionCompareType>(1), nullptr,
                                 1e-6))
      << "a null result pointer is accepted";

  // The block is swapped for a cylinder, which keeps one body on each side. The mapping therefore
  // succeeds, and it is the comparison of the shapes that fails.
  m_other->RemoveSeenBody(*m_other->TestGetSeenBodies().begin());
  m_other->BodySeen(ZEMBody(fx::SolidCylinder()));
  EXPECT_FALSE(Compare(1, result));
  EXPECT_EQ(result, 27);
  EXPECT_NE(Report().find("'Body compare failed'"), std::string::npos);
  EXPECT_NE(Report().find("'CompareBodiesAndKWMAttributes failed'"), std::string::npos);
  EXPECT_TRUE(Compare(3, result)) << "type 3 never looks at bodies";
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
}

TEST_F(SessionCompare, AnExtraSeenBodyFailsTheMapping) {
  m_session->BodySeen(ZEMBody(fx::Block()));
  m_session->BodySeen(ZEMBody(fx::Block(1, 1, 1)));
  m_other->BodySeen(ZEMBody(fx::Block()));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Two bodies against one stop the comparison at the mapping: the report holds that single line
  // and none from the body level.
  EXPECT_FALSE(Compare(7, result));
  EXPECT_EQ(result, 27);
  EXPECT_EQ(Report(), "'Different number of bodies in interactions.'\n");
}

}  // namespace
}  // namespace modeltest
