// The special rules' factories and the one-line rule text, on a plain block and on the
// toolkit's labelled bent plate (plates with border faces, a joint, a bend feature).
#include <stdexcept>

#include "../../model/base/ModelTestSupport.h"
#include "../../toolkit/PlateSupport.h"
#include "configure/base/ConfigureRuleArray.h"
#include "foundation/ProcessUtilities.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Checks the factories for special rules and the one-line text a rule prints. The first test runs
// on made-up tags, since the factories only store what they are given, and ends by adding some of
// the rules to a ConfigureRuleArray to see what counts in the key. The text tests need live
// bodies, because the text describes the entities behind the tags. A line is the padded type name,
// then up to two references, then a suffix for the csys, pattern or wrap cut. Expected strings are
// put together from the same describing calls, so they do not depend on the tags a run hands out.
class RuleFactories : public ReferenceSessionTest {};

TEST_F(RuleFactories, EachShapeBuildsItsData) {
  const std::vector<RefDefPair> pairs{{11, nullptr}, {12, nullptr}};
  std::vector<int> members{4, 9};
  struct Case {
    const char* name;
    ConfigureRule rule;
    ZEM::RuleType type;
    RuleData::InternalRuleType internal;
    // The tags expected as references, in order. Other arguments, such as the chord ends 21 and 22
    // of the curve height rule, are stored elsewhere and must not show up here.
    std::vector<int32_t> tags;
    bool visible;
  };
  using R = RuleData;
  // The checks after the loop pick rows 5 (dual tipping) and 6 (curve height) by index, so a new
  // row belongs at the end.
  const Case cases[] = {
      {"axis locking", ConfigureRule::CreateDNMAxisLockingCompositeRule(pairs),
       ZEM::RuleTypeDoNotMove, R::InternalRuleTypeAxisLockingComposite, {11, 12}, false},
      {"vertex tipping", ConfigureRule::CreateDNMEntityForVertexTippingRule(5),
       ZEM::RuleTypeDoNotMove, R::InternalRuleTypeVertexTipping, {5}, true},
      {"feature under", ConfigureRule::CreateDNMRigidFeatureUnderRule(5, 6),
       ZEM::RuleTypeDoNotMove, R::InternalRuleTypeRigidFeatureUnderDoNotMove, {5, 6}, false},
      {"corner row", ConfigureRule::CreateDNRGeneralCornerRowConnectorPlane({7, 8}),
       ZEM::RuleTypeDoNotRotate, R::InternalRuleTypeCornerRowConnectorDoNotRotate, {7, 8}, false},
      {"connector", ConfigureRule::CreateDoNotMoveConnectorRule(3), ZEM::RuleTypeDoNotMove,
       R::InternalRuleTypeConnectorDoNotMove, {3}, false},
      {"dual tipping", ConfigureRule::CreateDualConditionTippingCompositeRule(pairs, members),
       ZEM::RuleTypeDoNotMove, R::InternalRuleTypeDualConditionTippingComposite, {11, 12}, false},
      {"curve height", ConfigureRule::CreateKeepCurveHeightRule({20, nullptr}, 21, 22),
       ZEM::RuleTypeKeepDistance, R::InternalRuleTypeKeepCurveHeight, {20}, false},
      {"ellipse", ConfigureRule::CreateKeepEllipseShapeRule({20, nullptr}), ZEM::RuleTypeKeepRadius,
       R::InternalRuleTypeKeepEllipseShape, {20}, false},
      {"profile vertex", ConfigureRule::CreateKeepProfileVertexRigidToEdgeRule(1, 2),
       ZEM::RuleTypeKeepRigid, R::InternalRuleTypeProfileVertexRigidToEdge, {1, 2}, false},
      {"feature rigid", ConfigureRule::CreateKeepRigidFeatureUnderRule(1, 2),
       ZEM::RuleTypeKeepRigid, R::InternalRuleTypeRigidFeatureToUnder, {1, 2}, false},
      {"thickness to connector",
       ConfigureRule::CreateKeepThicknessFaceRigidToConnectorRule(pairs, 30, 31),
       ZEM::RuleTypeKeepRigid, R::InternalRuleTypeThicknessFaceRigidToConnector, {11, 12}, false},
      {"thickness to plate", ConfigureRule::CreateKeepThicknessFaceRigidToPlateRule(pairs),
       ZEM::RuleTypeKeepRigid, R::InternalRuleTypeThicknessFacesRigidToPlate, {11, 12}, false},
      {"wrap cut", ConfigureRule::CreateKeepWrapCutRigidToConnectorRule(31, 30),
       ZEM::RuleTypeKeepRigid, R::InternalRuleTypeWrapCutRigidToConnector, {31, 30}, false},
      {"plate distance", ConfigureRule::CreatePlateConstructionKeepDistanceRule(1, 2),
       ZEM::RuleTypeKeepDistance, R::InternalRuleTypePlateKeepDistance, {1, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.rule.GetType(), c.type);
    EXPECT_EQ(c.rule.GetInternalRuleType(), c.internal);
    EXPECT_EQ(c.rule.IsExternallyVisible(), c.visible);
    // A factory rule starts as found but with no level: -1, as for a rule built from bare
    // RuleData.
    EXPECT_EQ(c.rule.GetFoundLevel(), -1);
    EXPECT_TRUE(c.rule.WasFound());
    EXPECT_FALSE(c.rule.IsUserDefined());
    EXPECT_EQ(c.rule.GetTranslateDirOrAxis().z, 0.0);
    // Comparing with the internal type checks both sides in one line: the curve height row must be
    // hard and the others must not be. The next line does the same for vertex tipping.
    EXPECT_EQ(c.rule.GetIsHardRule(), c.internal == R::InternalRuleTypeKeepCurveHeight);
    EXPECT_EQ(c.rule.GetIsVertexTipping(), c.internal == R::InternalRuleTypeVertexTipping);
    // This has to stop the test on a mismatch, as the loop below indexes the rule's references by
    // the length of the expected tags.
    ASSERT_EQ(c.rule.GetRefDefPairs().size(), c.tags.size());
    for (size_t i = 0; i < c.tags.size(); ++i) {
      EXPECT_EQ(c.rule.GetLXEntity(static_cast<int>(i)), c.tags[i]);
      EXPECT_EQ(c.rule.GetRefDefPair(static_cast<int>(i)).second, nullptr);
    }
  }
  // The member positions and the chord ends are kept beside the references, so they need their own
  // getters.
  EXPECT_EQ(cases[5].rule.GetCompositeRuleMemeberPositions(), (std::vector<int32_t>{4, 9}));
  EXPECT_EQ(cases[6].rule.GetChordEndEntities(), (std::vector<int32_t>{21, 22}));

  // The connector and wrap cut are part of the key; the chord ends are not.
  ConfigureRuleArray array;
  int position = -1;
  EXPECT_TRUE(array.AddRule(ConfigureRule::CreateKeepCurveHeightRule({20, nullptr}, 21, 22),
                            position));
  // Only the chord ends differ, 23 and 24 against 21 and 22, so this meets the key of the first
  // rule and is refused.
  EXPECT_FALSE(array.AddRule(ConfigureRule::CreateKeepCurveHeightRule({20, nullptr}, 23, 24),
                             position));
  EXPECT_TRUE(array.AddRule(ConfigureRule::CreateKeepWrapCutRigidToConnectorRule(31, 30),
                            position));
  // The same two tags with their roles swapped. Sorted as plain references they would give one
  // key, so being accepted shows that the key knows which tag is the connector.
  EXPECT_TRUE(array.AddRule(ConfigureRule::CreateKeepWrapCutRigidToConnectorRule(30, 31),
                            position));
  // This factory takes the connector before the wrap cut, the reverse of the wrap cut factory
  // above. Here 30 is the connector and 32 the wrap cut.
  EXPECT_TRUE(array.AddRule(
      ConfigureRule::CreateKeepThicknessFaceRigidToConnectorRule(pairs, 30, 32), position));
  // Same faces and same connector; the wrap cut 31 instead of 32 is enough for a new key.
  EXPECT_TRUE(array.AddRule(
      ConfigureRule::CreateKeepThicknessFaceRigidToConnectorRule(pairs, 30, 31), position));
  // Six rules were offered and one curve height rule was refused: 1 + 2 wrap cut rules + 2
  // thickness rules = 5.
  EXPECT_EQ(array.GetRuleVector().size(), 5u);
}

TEST_F(RuleFactories, TextOnAPlainBlock) {
  const ZEM::Version version = m_session->GetVersion();
  const int32_t body = fx::Block();
  const std::vector<int32_t> faces = fx::Faces(body);
  const std::string top = DescribeEntity(faces[0]), side = DescribeEntity(faces[1]);
  // The name with its brackets has 19 characters and is padded with 6 spaces to 25. One more space
  // follows it in the line, so the references start after 26 characters.
  const std::string dnm = FormatString("%-25s", "(RuleTypeDoNotMove)");
  const std::string rigid = FormatString("%-25s", "(RuleTypeKeepRigid)");
  // Builds a one-reference rule on the first face, so the rows that use it differ only in the
  // suffix.
  auto single = [&](RuleData::CSysRuleType csys, RuleData::PatternRuleType pattern) {
    return ConfigureRule({faces[0], nullptr}, ZEM::RuleTypeDoNotMove, Vec(), 0, csys, pattern);
  };
  struct Case {
    ConfigureRule rule;
    std::string text;
  };
  ConfigureRule occurrence = single(RuleData::CSysRuleTypeNone,
                                    RuleData::PatternRuleTypeDoNotMoveOccurrence);
  // A csys type hides the pattern type: YAxis with KeepXSpacing prints only CsysAxisY. Even the
  // unnamed value 7 does so and prints nothing itself. The space after the references is written
  // whether or not a suffix follows, hence the rows that end in a blank.
  const Case cases[] = {
      {single(RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone), dnm + " " + top + " "},
      {single(RuleData::CSysRuleTypeYAxis, RuleData::PatternRuleTypeKeepXSpacing),
       dnm + " " + top + " CsysAxisY"},
      {single(RuleData::CSysRuleTypeRigidProceduralFeatureUnder, RuleData::PatternRuleTypeNone),
       dnm + " " + top + " CsysRPFUnder"},
      {single(static_cast<RuleData::CSysRuleType>(7), RuleData::PatternRuleTypeKeepXSpacing),
       dnm + " " + top + " "},
      {single(RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeKeepAxis),
       dnm + " " + top + " KeepAxis"},
      {occurrence, dnm + " " + top + " DoNotMoveOcc [0]"},
      {ConfigureRule::CreateKeepRigidFeatureUnderRule(faces[0], faces[1]),
       rigid + " " + top + ", " + side + " "},
      {ConfigureRule::CreateKeepWrapCutRigidToConnectorRule(31, 30),
       rigid + " WrapCut 31 (con 30)"},
      {ConfigureRule::CreateKeepThicknessFaceRigidToConnectorRule({{faces[1], nullptr}}, 30, 31),
       rigid + " " + side + "/WrapCut [w31 c30]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rule.GetRuleConfigureRuleString(version), c.text);

  // The third reference is not described.
  EXPECT_EQ(ConfigureRule::CreateKeepThicknessFaceRigidToPlateRule(
                {{faces[0], nullptr}, {faces[1], nullptr}, {faces[2], nullptr}})
                .GetRuleConfigureRuleString(version),
            rigid + " " + top + ", " + side + " ");
  // With no references there is nothing to describe first, so asking for the text throws instead
  // of giving a short line.
  const ConfigureRule empty(RuleData{});
  EXPECT_THROW(empty.GetRuleConfigureRuleString(version), std::out_of_range);
  // The thickness rule has its own text form but also reads its first face, so an empty list
  // throws here too. Creating the rule is fine; the text is what fails.
  EXPECT_THROW(ConfigureRule::CreateKeepThicknessFaceRigidToConnectorRule({}, 1, 2)
                   .GetRuleConfigureRuleString(version),
               std::out_of_range);
  // The body goes last, because every text above looks up its faces by tag.
  m_lx.EntityDelete(body);
}

TEST_F(RuleFactories, TextOnPlatesJointsAndFeatures) {
  const ZEM::Version version = m_session->GetVersion();
  const toolkittest::LabelledPlate l = toolkittest::LabelBentPlate();
  // Identifiers are read from the plate at run time, since the text prints both the tag and the
  // kwmid.
  auto id = [&](int plate) { return KWMUtils::PlateAskIdentifier(version, plate, nullptr); };
  const std::string plateText = FormatString("Plate %i (kwmid=\"%i\")", l.flat, id(l.flat));
  const std::string jointText = FormatString(
      "Connector %i (kwmid=\"%i\")", l.joint, KWMUtils::JointAskIdentifier(version, l.joint, nullptr));
  const std::string featureText =
      FormatString("Feature %i (kwmid=\"%i\")", l.bend, KWMUtils::FeatAskIdentifier(l.bend));
  // Here the separating space is part of the format, unlike in the test on the plain block, so the
  // expected strings below append the reference text directly.
  const std::string dnm = FormatString("%-25s ", "(RuleTypeDoNotMove)");
  // The axis locking factory serves as a neutral carrier: it takes a list of pairs and adds no
  // suffix, so what changes in the text comes from the tags alone.
  auto text = [&](std::vector<int32_t> tags) {
    std::vector<RefDefPair> pairs;
    for (int32_t tag : tags) pairs.push_back({tag, nullptr});
    return ConfigureRule::CreateDNMAxisLockingCompositeRule(pairs).GetRuleConfigureRuleString(
        version);
  };
  // Plates, connectors and features are named by kind, tag and kwmid instead of through
  // DescribeEntity.
  EXPECT_EQ(text({l.flat}), dnm + plateText + " ");
  EXPECT_EQ(text({l.joint}), dnm + jointText + " ");
  EXPECT_EQ(text({l.bend}), dnm + featureText + " ");
  // A border face keeps its own description and names its plate.
  EXPECT_EQ(text({l.f.end1}), dnm + DescribeEntity(l.f.end1) + " - " + plateText + " ");
  // A layer face is no border face.
  EXPECT_EQ(text({l.f.top}), dnm + DescribeEntity(l.f.top) + " ");
  // The second reference goes through the same choice of wording as the first, so a face can be
  // followed by a connector, a feature or a plate.
  EXPECT_EQ(text({l.f.top, l.joint}), dnm + DescribeEntity(l.f.top) + ", " + jointText + " ");
  EXPECT_EQ(text({l.f.top, l.bend}), dnm + DescribeEntity(l.f.top) + ", " + featureText + " ");
  EXPECT_EQ(text({l.f.top, l.flat}), dnm + DescribeEntity(l.f.top) + ", " + plateText + " ");
  m_lx.EntityDelete(l.body);
}

}  // namespace
}  // namespace modeltest
