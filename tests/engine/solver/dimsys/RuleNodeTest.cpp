// Rule nodes against the real solver library on the faces of a block: simple and composite
// rules, their order, their records, what counts as configured and the solve-status fold.
#include <lithocore/lx.h>

#include <cmath>
#include <map>
#include <string>

#include "DimSysTestSupport.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/RuleNode.h"
#include "solver/dimsys/TypedBond.h"

namespace dimsystest {
namespace {

namespace fx = zem::fixtures;

// Builds rule nodes over three faces of one block and checks what they report before and after
// they enter the solver. SetUp makes the block and one geometry for its top, bottom and +x face;
// each test passes these to Rule() and then calls the node. Creating a rule leaves it and its
// geometry outside the solver, and AddToQSM brings both in, so several tests look on both sides of
// that call. What the solver holds is read from node getters, from list counts and from the text
// of Dump(), which RuleLine() narrows to one line.
class RuleNodes : public WithKernelSession<DimSysTest> {
 protected:
  // The base SetUp has to run first, because the block and its geometries are made on the session
  // and the m_dimSys it prepares.
  void SetUp() override {
    WithKernelSession<DimSysTest>::SetUp();
    const LX_TAG_t block = fx::Block(100, 60, 40);
    std::vector<Geometry*> faces[3] = {FacesFacing(m_dimSys.get(), block, Vec(0, 0, 1)),
                                       FacesFacing(m_dimSys.get(), block, Vec(0, 0, -1)),
                                       FacesFacing(m_dimSys.get(), block, Vec(1, 0, 0))};
    // A fatal check, so SetUp stops here unless each direction gave exactly one face. Reading
    // element 0 of an empty vector below would be undefined.
    for (const auto& one : faces) ASSERT_EQ(one.size(), 1u);
    m_top = faces[0][0];
    m_bottom = faces[1][0];
    m_side = faces[2][0];
  }
  // The vectors run in parallel: entry i of arrays goes with entry i of types and of dirs. The
  // null check is a non-fatal EXPECT because a function that returns a value cannot use ASSERT.
  RuleNode* Rule(std::vector<std::vector<GNode*>> arrays, std::vector<DimSysRuleType> types,
                 std::vector<Vec> dirs, double order = 0) {
    RuleNode* rule = RuleNode::Create(m_dimSys.get(), arrays, types, dirs, order);
    EXPECT_NE(rule, nullptr);
    return rule;
  }
  // Returns the text from the first "rule" in the dump up to the end of that line, or an empty
  // string when there is none. It sees only the first rule, so it suits tests with a single rule
  // in the solver.
  std::string RuleLine() {
    const std::string dump = Dump();
    const size_t at = dump.find("rule");
    return at == std::string::npos ? "" : dump.substr(at, dump.find('\n', at) - at);
  }

  Geometry* m_top = nullptr;
  Geometry* m_bottom = nullptr;
  Geometry* m_side = nullptr;
};

TEST_F(RuleNodes, SimpleAndCompositeRules) {
  RuleNode* still = Rule({{m_top}}, {DimSysRuleTypeDoNotMove}, {Vec()}, 3);
  EXPECT_FALSE(still->IsCompositeRuleNode());
  EXPECT_EQ(still->ToString(), "DoNotMove");
  TypedBond* lock = TypedBond::Create(m_dimSys.get(), DimSysDTypeLockWhole,
                                      std::vector<GeometryBase*>{m_top}, 0, nullptr, nullptr);
  // On a simple rule the link is made in both directions: the rule lists the bond and the bond
  // names the rule as its owner. The composite rule below refuses both halves.
  still->AddBond(lock);
  EXPECT_EQ(still->GetBondArray(), (std::vector<TypedBond*>{lock}));
  EXPECT_EQ(lock->GetOwningRuleNode(), still);
  ASSERT_TRUE(still->AddToQSM());
  EXPECT_TRUE(m_top->DoesQSMNodeExist()) << "its geometry was added on the way";
  EXPECT_FALSE(lock->DoesQSMNodeExist()) << "its bonds are not";
  EXPECT_NE(RuleLine().find(" entries 1 order 3 "), std::string::npos) << RuleLine();

  RuleNode* composite = Rule({{m_side}, {m_side}},
                             {DimSysRuleTypeDoNotMove, DimSysRuleTypeDoNotRotate}, {Vec(), Vec()});
  EXPECT_TRUE(composite->IsCompositeRuleNode());
  TypedBond* refused = TypedBond::Create(m_dimSys.get(), DimSysDTypeLockWhole,
                                         std::vector<GeometryBase*>{m_side}, 0, nullptr, nullptr);
  composite->AddBond(refused);
  EXPECT_TRUE(composite->GetBondArray().empty());
  EXPECT_EQ(refused->GetOwningRuleNode(), nullptr);
  ASSERT_TRUE(composite->AddToQSM());
  // Adding again reports success but must not create a second library rule. The count of 2 is one
  // for still and one for composite.
  EXPECT_TRUE(composite->AddToQSM());
  EXPECT_EQ(m_dimSys->ListRuleNodes(nullptr), 2) << "one call each, added once";
  // Two rules are in the solver now, so the whole dump is searched; RuleLine() would return only
  // the first. Two arrays give "entries 2", and the order left out gives 0.
  EXPECT_NE(Dump().find(" entries 2 order 0"), std::string::npos) << Dump();
  EXPECT_EQ(Refusals(), "");
}

TEST_F(RuleNodes, OrderBeforeAndAfterAdding) {
  RuleNode* rule = Rule({{m_top}}, {DimSysRuleTypeDoNotRotate}, {Vec()}, 1);
  // Not added yet, so the new order stays on the node until AddToQSM hands it over: the dump shows
  // 4, not the 1 given at creation.
  rule->SetOrder(4);
  EXPECT_EQ(rule->GetOrder(), 4);
  ASSERT_TRUE(rule->AddToQSM());
  EXPECT_NE(RuleLine().find(" order 4 "), std::string::npos) << RuleLine();
  // The node is already in the solver, so this call has to update the library as well. The dump
  // changes from 4 to 7 without another add.
  rule->SetOrder(7);
  EXPECT_EQ(rule->GetOrder(), 7);
  EXPECT_NE(RuleLine().find(" order 7 "), std::string::npos) << "the solver is told";
}

TEST_F(RuleNodes, RecordsTakeTheirDirectionFromTheFirstRuleType) {
  const Vec axis(0, 0, 1);
  const Vec along(1, 0, 0);
  RuleNode* rule = Rule({{m_top}, {m_top, m_bottom}},
                        {DimSysRuleTypeRelativeAngle, DimSysRuleTypeTranslate}, {axis, along});
  DimSysRuleData first;
  std::vector<GNode*> one{m_top};
  Vec dir = axis;
  rule->GetDimSysRuleData(one, DimSysRuleTypeRelativeAngle, dir, first);
  EXPECT_EQ(first.type, DimSysRuleTypeRelativeAngle);
  EXPECT_EQ(first.gnodes[0], m_top);
  // One geometry was passed, so the other two slots of the record stay null.
  EXPECT_EQ(first.gnodes[1], nullptr);
  EXPECT_EQ(first.gnodes[2], nullptr);
  // The node's first type is the relative angle, so the direction goes to axis and
  // translationDirection keeps zero length.
  EXPECT_EQ(first.axis.z, 1);
  EXPECT_EQ(Vec::Length(first.translationDirection), 0);
  EXPECT_TRUE(m_top->DoesQSMNodeExist()) << "the record's geometry is added";

  // The second entry is a translation, but the node's first type decides its fields.
  DimSysRuleData second;
  std::vector<GNode*> two{m_top, m_bottom};
  dir = along;
  rule->GetDimSysRuleData(two, DimSysRuleTypeTranslate, dir, second);
  EXPECT_EQ(second.type, DimSysRuleTypeTranslate);
  EXPECT_EQ(second.gnodes[1], m_bottom);
  EXPECT_EQ(second.axis.x, 1);
  EXPECT_EQ(Vec::Length(second.translationDirection), 0);

  // The same type and direction as the second record, but on a node whose first type is Translate.
  // The direction now lands in translationDirection and axis stays zero, which shows that the node
  // decides and not the type passed in.
  RuleNode* simple = Rule({{m_side}}, {DimSysRuleTypeTranslate}, {along});
  DimSysRuleData translate;
  std::vector<GNode*> side{m_side};
  dir = along;
  simple->GetDimSysRuleData(side, DimSysRuleTypeTranslate, dir, translate);
  EXPECT_EQ(translate.translationDirection.x, 1);
  EXPECT_EQ(Vec::Length(translate.axis), 0);
}

TEST_F(RuleNodes, ConfiguredWhenOneArrayIsWhole) {
  EXPECT_FALSE(Rule({}, {DimSysRuleTypeDoNotMove}, {Vec()})->IsConfigured()) << "no arrays";
  EXPECT_FALSE(Rule({{m_top, m_bottom}}, {DimSysRuleTypeDoNotMove}, {Vec()})->IsConfigured())
      << "nodes out of the solver are not configured";
  // Both faces are still outside the solver, so the first array fails as it did above. Only the
  // empty second array can make the result true: one whole array is enough.
  EXPECT_TRUE(Rule({{m_top, m_bottom}, {}}, {DimSysRuleTypeDoNotMove, DimSysRuleTypeDoNotRotate},
                   {Vec(), Vec()})
                  ->IsConfigured())
      << "an empty array counts";
  EXPECT_TRUE(
      Rule({{m_top}, {}}, {DimSysRuleTypeDoNotMove, DimSysRuleTypeDoNotMove}, {Vec(), Vec()})
          ->AnyGNodeArrayExcited())
      << "an empty array counts as excited";
  // With no empty array beside it, a face outside the solver does not count as excited.
  EXPECT_FALSE(Rule({{m_top}}, {DimSysRuleTypeDoNotMove}, {Vec()})->AnyGNodeArrayExcited());
}

TEST_F(RuleNodes, StatusesBeforeAndAfterASolve) {
  RuleNode* rule = Rule({{m_top}}, {DimSysRuleTypeDoNotMove}, {Vec()});
  // Starts at 2 so that the 1 expected below proves the call wrote to it, even though it returned
  // false.
  ZEM::SolveStatus status = static_cast<ZEM::SolveStatus>(2);
  EXPECT_FALSE(rule->UpdateInputStatus(status));
  EXPECT_EQ(status, 1) << "no solved status sets 1";
  EXPECT_EQ(rule->GetImposedStatus(), 0);
  EXPECT_EQ(rule->GetQSMStatus(), 0);
  EXPECT_EQ(rule->GetAbbreviatedStatusString(), "UNK  ");

  // Added, the texts follow the library's live status.
  ASSERT_TRUE(rule->AddToQSM());
  m_dimSys->ReEvaluate(nullptr, false);
  // The trailing spaces belong to the texts: "UNK" carries two and "IMP" one.
  const std::map<int, std::string> texts = {{0, "UNK  "}, {1, "IMP "}, {2, "NI_OV"}, {3, "NI_RD"}};
  const int imposed = rule->GetImposedStatus();
  // The test does not fix which status the solve gives, only that the text matches it. This check
  // comes first because at() throws on a missing key.
  ASSERT_TRUE(texts.count(imposed)) << imposed;
  EXPECT_EQ(rule->GetAbbreviatedStatusString(), texts.at(imposed));
}

}  // namespace
}  // namespace dimsystest
