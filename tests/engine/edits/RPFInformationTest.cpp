// The record of a rigid procedural feature's new tool body: the checks of a tool body against the
// target feature (partition, body type, the feature and its identifier, canonical counts, faces,
// labels), the label maps the host fills, clearing, and the rollback of every field.
#include <gtest/gtest.h>

#include <map>

#include "../model/base/ModelTestSupport.h"
#include "../toolkit/FeatureSupport.h"
#include "edits/RPFInformation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using toolkittest::MakeFeature;

// The identifier of the target feature. A tool body is accepted only when its own feature carries
// the same one; the tests use 8 for a mismatch and 0 for a tool with no feature.
constexpr int kIdentifier = 7;

// Sets up a target feature on two faces of a block, with the labels 1 and 2 and a canonical count
// of 2. Tool makes the bodies to be checked against it, whose feature has the single label 3, so
// target and tool labels cannot be mistaken for each other.
class RPFInformationTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = fx::Block(10, 20, 30);
    const std::vector<LX_TAG_t> faces = fx::Faces(m_block);
    // Labels go with faces by position: faces[0] gets 1 and faces[1] gets 2.
    m_target = MakeFeature({faces[0], faces[1]}, {1, 2}, 2, kIdentifier, KWM_feat_rigid_c);
    ASSERT_NE(m_target, 0);
  }
  // A sheet in the session's partition (unless asked otherwise) holding a rigid feature on its
  // face, none for identifier 0.
  int32_t Tool(int identifier, int canonical, bool ownPartition = true, int canonicalUnders = 0) {
    // The caller owns the sheet and deletes it once the information object is gone.
    const int32_t sheet = fx::Sheet(false);
    const std::vector<LX_TAG_t> faces = fx::Faces(sheet);
    if (identifier != 0)
      MakeFeature({faces[0]}, {3}, canonical, identifier, KWM_feat_rigid_c, {}, {},
                  canonicalUnders);
    if (ownPartition) {
      // Moved after the feature is made. A sheet left where it was created is refused with 55,
      // which is what the first row of the tool checks needs.
      EXPECT_TRUE(ZEMBody(sheet).ChangePartition(m_session->GetVersion(),
                                                 m_session->GetZEMPartition(true)));
    }
    return sheet;
  }
  // Reports a recorded action, so setting an equal value counts as a change unless the setter
  // returns early.
  bool Changed(int32_t mark, RollableEntity* object) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }

  int32_t m_block = 0;
  int32_t m_target = 0;
};

TEST_F(RPFInformationTest, TheTargetFeatureGivesTheLabelsTheShellsMayBeMappedFrom) {
  auto* info = new RPFInformation(m_session, false);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The shell's label is checked against the target's labels, so the target has to be set first;
  // until then even label 1 is unknown.
  info->SetTargetLabelToolShell(1, 99, result);
  EXPECT_EQ(result, 51) << "no target yet: no labels";
  info->SetTargetFeature(m_target);
  EXPECT_EQ(info->GetTargetLabels(), (std::set<int>{1, 2}));
  info->SetTargetLabelToolShell(1, 99, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // A label takes one shell. The second attempt answers 49 and leaves 99 in place.
  info->SetTargetLabelToolShell(1, 98, result);
  EXPECT_EQ(result, 49);
  EXPECT_EQ(info->GetTargetLabelToolShell(1, result), 99) << "the first shell stays";
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // Label 2 belongs to the target but has no shell: the answer is 0 together with an error, unlike
  // label 5 below, which is not known at all.
  EXPECT_EQ(info->GetTargetLabelToolShell(2, result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  info->SetTargetLabelToolShell(5, 98, result);
  EXPECT_EQ(result, 51) << "not a label of the target";

  const int32_t mark = m_session->CreateMark();
  // Checked before the target is set to 0, because Changed covers everything since the mark.
  info->SetTargetFeature(m_target);
  EXPECT_FALSE(Changed(mark, info)) << "the same feature again changes nothing";
  info->SetTargetFeature(0);
  EXPECT_EQ(info->GetTargetFeature(), 0);
  EXPECT_EQ(info->GetTargetLabels(), (std::set<int>{1, 2})) << "0 keeps the old labels";
  m_session->RollToMark(mark);
  EXPECT_EQ(info->GetTargetFeature(), m_target);
  m_session->DeleteMark(mark);
  info->Destroy();
}

TEST_F(RPFInformationTest, AToolBodyIsCheckedAgainstTheTargetFeature) {
  const struct {
    const char* what;
    int identifier, canonical, canonicalUnders;
    bool ownPartition, allowDiffering;
    int code;
  } rows[] = {
      {"a tool of another partition", kIdentifier, 2, 0, false, false, 55},
      {"a tool without a feature", 0, 2, 0, true, false, 53},
      {"a tool feature of another identifier", 8, 2, 0, true, false, 53},
      {"first canonical counts that differ", kIdentifier, 1, 0, true, false, 54},
      {"second canonical counts that differ", kIdentifier, 2, 1, true, false, 50},
      {"the same with differing counts allowed", kIdentifier, 1, 0, true, true, 0},
  };
  // Each refused row breaks one condition and meets the others. The target has counts 2 and 0: a
  // first count of 1 gives 54, a second count of 1 gives 50, and the last row shows a first count
  // of 1 passing once differing counts are allowed.
  for (const auto& row : rows) {
    auto* info = new RPFInformation(m_session, row.allowDiffering);
    info->SetTargetFeature(m_target);
    const int32_t tool = Tool(row.identifier, row.canonical, row.ownPartition, row.canonicalUnders);
    // Starts as a failure, so a success must have been written by the call.
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    info->SetToolBody(ZEMBody(tool), result);
    EXPECT_EQ(result, row.code) << row.what;
    // A refused body leaves nothing behind, neither its tag nor its labels.
    EXPECT_EQ(info->GetToolBody().GetTag(), row.code == 0 ? tool : 0) << row.what;
    EXPECT_EQ(info->GetToolLabels().empty(), row.code != 0) << row.what;
    info->Destroy();
    m_lx.EntityDelete(tool);
  }
  auto* info = new RPFInformation(m_session, false);
  info->SetTargetFeature(m_target);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  info->SetToolBody(ZEMBody(m_block), result);
  // The same code as for a tool of another partition, so 55 alone does not tell which of the two
  // was wrong.
  EXPECT_EQ(result, 55) << "a solid is not a tool body";
  info->Destroy();
}

TEST_F(RPFInformationTest, LabelRelationshipsNeedKnownLabelsAndTheDefaultType) {
  // Differing counts are allowed because the tool made below has 1 where the target has 2.
  auto* info = new RPFInformation(m_session, true);
  info->SetTargetFeature(m_target);
  const int32_t tool = Tool(kIdentifier, 1);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  info->SetToolBody(ZEMBody(tool), result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(info->GetToolLabels(), (std::set<int>{3}));
  const auto other = static_cast<ZEM::RPFLabelRelationshipType>(1);
  const struct {
    int target, tool;
    ZEM::RPFLabelRelationshipType type;
    int code;
  } rows[] = {
      {1, 3, other, 4},
      {5, 3, ZEM::RPFLabelRelationshipTypeDefault, 51},
      {1, 4, ZEM::RPFLabelRelationshipTypeDefault, 51},
      {1, 3, ZEM::RPFLabelRelationshipTypeDefault, 0},
      {1, 3, ZEM::RPFLabelRelationshipTypeDefault, 49},
  };
  // The rows share one object, so their order matters. The first has valid labels and fails on its
  // type with 4; it stores nothing, as the same pair is still accepted in the fourth row. The
  // fifth repeats that pair and gets 49.
  for (const auto& row : rows) {
    info->SetTargetToToolLabelRelationship(row.target, row.tool, row.type, result);
    EXPECT_EQ(result, row.code) << row.target << " " << row.tool;
  }
  int toolLabel = -1;
  ZEM::RPFLabelRelationshipType type = other;
  info->GetTargetToToolLabelRelationship(1, toolLabel, type, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(toolLabel, 3);
  EXPECT_EQ(type, ZEM::RPFLabelRelationshipTypeDefault);
  // Set to another value again, to show that a failed lookup does not touch it, while the tool
  // label goes from 3 to 0.
  type = other;
  info->GetTargetToToolLabelRelationship(2, toolLabel, type, result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(toolLabel, 0);
  EXPECT_EQ(type, other) << "the type is left as it was";

  // Shells and label relationships are cleared separately: the shell of label 2 survives the first
  // clearing and goes with the second.
  info->SetTargetLabelToolShell(2, 77, result);
  info->ClearRelationshipData();
  info->GetTargetToToolLabelRelationship(1, toolLabel, type, result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(info->GetTargetLabelToolShell(2, result), 77);
  info->ClearShellData();
  EXPECT_EQ(info->GetTargetLabelToolShell(2, result), 0);
  info->Destroy();
  m_lx.EntityDelete(tool);
}

TEST_F(RPFInformationTest, ClearKeepsTheFlagAndEveryChangeRollsBack) {
  auto* info = new RPFInformation(m_session, true);
  info->SetTargetFeature(m_target);
  const int32_t tool = Tool(kIdentifier, 1);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  // Taken after the target is set and the sheet is made and moved, so the roll undoes neither of
  // them.
  const int32_t mark = m_session->CreateMark();
  info->SetToolBody(ZEMBody(tool), result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  info->SetTargetLabelToolShell(1, 42, result);
  info->SetForceRemoveRecreate(true);
  EXPECT_TRUE(info->GetForceRemoveRecreate());
  m_session->RollToMark(mark);
  EXPECT_FALSE(info->GetForceRemoveRecreate()) << "the force flag rolls back with the rest";
  EXPECT_EQ(info->GetToolBody().GetTag(), 0);
  EXPECT_EQ(info->GetTargetLabelToolShell(1, result), 0);
  m_session->DeleteMark(mark);

  // This works again after the roll because the target was set before the mark.
  info->SetToolBody(ZEMBody(tool), result);
  info->SetForceRemoveRecreate(true);
  info->Clear();
  EXPECT_EQ(info->GetTargetFeature(), 0);
  EXPECT_EQ(info->GetToolBody().GetTag(), 0);
  EXPECT_TRUE(info->GetTargetLabels().empty());
  EXPECT_TRUE(info->GetToolLabels().empty());
  EXPECT_FALSE(info->GetForceRemoveRecreate());
  // The flag was given to the constructor and is the one value here that Clear leaves alone.
  EXPECT_TRUE(info->GetAllowDifferingCanonicalCounts());
  info->Destroy();
  m_lx.EntityDelete(tool);
}

}  // namespace
}  // namespace modeltest
