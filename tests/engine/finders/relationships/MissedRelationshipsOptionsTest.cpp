// The missed-relationships options on a session with references to a real block's faces: the
// level table's guard, applying the options to find options, rollback of every setter,
// comparison and the snapshot form.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/MissedRelationshipsOptions.h"
#include "fixtures/Fixtures.h"
#include "model/base/Reference.h"
#include "xml/SnapshotXMLIO.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// Together these pick the one cell that the later tests change: the relationship type is the row
// of the level table and the geometry type its column, as in presets[kIdentical][kPlane].
constexpr auto kIdentical = ZEM::GeometricFindRelationshipTypeIdentical;
constexpr auto kPlane = ZEM::GeometricFindGeometryTypePlane;

// Each test starts with six references, one per face of a 100 x 60 x 40 block, and one options
// object in the same session. The base SetUp runs first because the references and the options are
// built from m_session.
class MissedRelationshipsOptionsTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = fx::Block(100, 60, 40);
    for (int32_t face : fx::Faces(m_block))
      m_refs.push_back(Reference::TestCreate(m_session, face, nullptr));
    // Tests index m_refs up to 5. A fatal failure here makes gtest skip the test body, so no test
    // reads past the end of the vector.
    ASSERT_EQ(m_refs.size(), 6u);
    m_options = new MissedRelationshipsOptions(m_session);
  }
  void TearDown() override {
    m_lx.EntityDelete(m_block);
    ReferenceSessionTest::TearDown();
  }
  // A supported cell and an unsupported one of the preset table.
  void Cells(int& supported, int& unsupported) const {
    // The ASSERT macros return without a value, so this helper has to be void and hands its
    // results back through the parameters.
    GeometricFindOptions::FindLevelTable presets;
    GeometricFindOptions::InitialiseFindLevels(presets);
    supported = unsupported = -1;
    // One index walks the 15 x 10 table row by row: 37 stands for row 3, column 7. The -1 marks a
    // kind not yet met, so the first cell of each kind is kept.
    for (int i = 0; i < 150; ++i) {
      const ZEM::GeometricFindLevel level = presets[i / 10][i % 10];
      if (level == ZEM::GeometricFindLevelNotSupported && unsupported < 0) unsupported = i;
      if (level != ZEM::GeometricFindLevelNotSupported && supported < 0) supported = i;
    }
    ASSERT_GE(supported, 0);
    ASSERT_GE(unsupported, 0);
  }

  int32_t m_block = 0;
  std::vector<Reference*> m_refs;
  MissedRelationshipsOptions* m_options = nullptr;
};

// Preset as the find options preset theirs; a NotSupported cell never changes, and no other
// cell becomes NotSupported.
TEST_F(MissedRelationshipsOptionsTest, TheTableKeepsItsUnsupportedCells) {
  GeometricFindOptions::FindLevelTable presets;
  GeometricFindOptions::InitialiseFindLevels(presets);
  // This has to run before any setter, while all 150 cells still hold their presets.
  for (int r = 0; r < 15; ++r)
    for (int g = 0; g < 10; ++g) ASSERT_EQ(m_options->GetFindLevel(r, g), presets[r][g]);
  EXPECT_EQ(m_options->GetObjectType(), 52u);
  EXPECT_NE(m_options->GetTag(), 0);

  int supported = 0, unsupported = 0;
  Cells(supported, unsupported);
  const int sr = supported / 10, sg = supported % 10, ur = unsupported / 10, ug = unsupported % 10;
  // Writing to an unsupported cell reports success yet leaves the cell alone, so a true return
  // doesn't prove that the level was stored.
  EXPECT_TRUE(m_options->SetFindLevel(ur, ug, ZEM::GeometricFindLevelAll));
  EXPECT_EQ(m_options->GetFindLevel(ur, ug), ZEM::GeometricFindLevelNotSupported);
  // The opposite case is refused with false, and the supported cell keeps its preset.
  EXPECT_FALSE(m_options->SetFindLevel(sr, sg, ZEM::GeometricFindLevelNotSupported));
  EXPECT_EQ(m_options->GetFindLevel(sr, sg), presets[sr][sg]);
  EXPECT_TRUE(m_options->SetFindLevel(sr, sg, ZEM::GeometricFindLevelAll));
  EXPECT_EQ(m_options->GetFindLevel(sr, sg), ZEM::GeometricFindLevelAll);
}

// Each cell of the find options becomes the larger level with All lowered to One; references
// already listed are not added again.
TEST_F(MissedRelationshipsOptionsTest, ApplyingTakesTheLargerLevelWithAllAsOne) {
  using L = ZEM::GeometricFindLevel;
  // All counts as One before the larger level is taken, so All against None gives One, and All on
  // both sides gives One as well.
  struct Case {
    L mine, theirs, expected;
  } cases[] = {
      {ZEM::GeometricFindLevelAll, ZEM::GeometricFindLevelNone, ZEM::GeometricFindLevelOne},
      {ZEM::GeometricFindLevelNone, ZEM::GeometricFindLevelAll, ZEM::GeometricFindLevelOne},
      {ZEM::GeometricFindLevelOne, ZEM::GeometricFindLevelNone, ZEM::GeometricFindLevelOne},
      {ZEM::GeometricFindLevelNone, ZEM::GeometricFindLevelOne, ZEM::GeometricFindLevelOne},
      {ZEM::GeometricFindLevelNone, ZEM::GeometricFindLevelNone, ZEM::GeometricFindLevelNone},
      {ZEM::GeometricFindLevelAll, ZEM::GeometricFindLevelAll, ZEM::GeometricFindLevelOne},
  };
  for (const Case& c : cases) {
    // Applying writes into the find options, so each row needs a new object; otherwise the level
    // left by the previous row could decide the maximum.
    GeometricFindOptions find(nullptr);
    ASSERT_TRUE(find.SetFindLevel(kIdentical, kPlane, c.theirs));
    ASSERT_TRUE(m_options->SetFindLevel(kIdentical, kPlane, c.mine));
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_options->ApplyToGeometricFindOptions(&find, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(find.GetFindLevel(kIdentical, kPlane), c.expected)
        << "mine " << c.mine << ", theirs " << c.theirs;
  }

  m_options->SetSymmetryPlaneRefs({m_refs[0], m_refs[1]});
  m_options->SetCoplaxisPlaneRefs({m_refs[2]});
  GeometricFindOptions find(nullptr);
  // m_refs[1] is in both lists, so it is the duplicate that applying must skip.
  std::vector<Reference*> listed{m_refs[1]};
  find.SetSymmetryPlanes(listed);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  m_options->ApplyToGeometricFindOptions(&find, &result);
  // The second call on the same object shows that applying is repeatable: neither list grows.
  m_options->ApplyToGeometricFindOptions(&find, &result);
  EXPECT_EQ(result, 0);
  // What was listed stays in front and new references follow: {1} joined with {0, 1} gives {1, 0}.
  EXPECT_EQ(find.GetSymmetryPlanes(), (std::vector<Reference*>{m_refs[1], m_refs[0]}));
  EXPECT_EQ(find.GetCoplaxisReferences(), (std::vector<Reference*>{m_refs[2]}));
}

// Every setter is journalled: rolling back restores both lists and the table.
TEST_F(MissedRelationshipsOptionsTest, RollbackRestoresListsAndLevels) {
  // Set before the mark, this list must survive the rollback, which tells restoring the old value
  // apart from merely clearing the list.
  m_options->SetSymmetryPlaneRefs({m_refs[0]});
  const int32_t mark = m_session->CreateMark();
  m_options->SetSymmetryPlaneRefs({m_refs[3], m_refs[4]});
  m_options->SetCoplaxisPlaneRefs({m_refs[5]});
  ASSERT_TRUE(m_options->SetFindLevel(kIdentical, kPlane, ZEM::GeometricFindLevelOne));
  m_session->RollToMark(mark);
  EXPECT_EQ(m_options->GetSymmetryPlaneRefs(), std::vector<Reference*>{m_refs[0]});
  // No coplaxis list was set before the mark, so rolling back leaves it empty.
  EXPECT_TRUE(m_options->GetCoplaxisPlaneRefs().empty());
  GeometricFindOptions::FindLevelTable presets;
  GeometricFindOptions::InitialiseFindLevels(presets);
  EXPECT_EQ(m_options->GetFindLevel(kIdentical, kPlane), presets[kIdentical][kPlane]);
  m_session->DeleteMark(mark);
}

// The same references in another order and an equal table compare equal by content; a table
// or a list that differs does not.
TEST_F(MissedRelationshipsOptionsTest, CompareSortsTheListsAndComparesTheTable) {
  auto* other = new MissedRelationshipsOptions(m_session);
  m_options->SetSymmetryPlaneRefs({m_refs[0], m_refs[1]});
  other->SetSymmetryPlaneRefs({m_refs[1], m_refs[0]});
  EXPECT_EQ(m_options->Compare(other, TaggedEntity::CompareModeByContent), 0);
  other->SetCoplaxisPlaneRefs({m_refs[2]});
  EXPECT_NE(m_options->Compare(other, TaggedEntity::CompareModeByContent), 0);
  // Emptying the list again leaves the table as the only difference for the next comparison.
  other->SetCoplaxisPlaneRefs({});
  // The check below relies on the preset of this cell being something other than One.
  ASSERT_TRUE(other->SetFindLevel(kIdentical, kPlane, ZEM::GeometricFindLevelOne));
  EXPECT_NE(m_options->Compare(other, TaggedEntity::CompareModeByContent), 0);
  // An object of another type must also compare as different.
  EXPECT_NE(m_options->Compare(new modeltest::TestObject(m_session),
                               TaggedEntity::CompareModeByContent),
            0);
}

// Written and read back into the session, the options compare equal; a list naming an object
// that is not a reference fails to load.
TEST_F(MissedRelationshipsOptionsTest, SnapshotTextReadsBackEqual) {
  m_options->SetSymmetryPlaneRefs({m_refs[0], m_refs[1]});
  m_options->SetCoplaxisPlaneRefs({m_refs[2]});
  ASSERT_TRUE(m_options->SetFindLevel(kIdentical, kPlane, ZEM::GeometricFindLevelOne));
  SnapshotXMLIO out("ZEMXML", false, false);
  ASSERT_TRUE(out.BeginElement("Objects", -1));
  ASSERT_TRUE(m_options->Serialize(out));
  out.EndElement(true, true);
  std::string text;
  out.GetXMLString(text);
  EXPECT_NE(text.find("SymmetryPlaneRefs"), std::string::npos);
  // The search is case-sensitive: the text spells this name with a capital P, unlike the
  // accessors.
  EXPECT_NE(text.find("CoPlaxisPlaneRefs"), std::string::npos);

  // The lambda returns a pointer, so it can't use ASSERT macros and checks with EXPECT. A null
  // from CreateFromXML passes through the cast unchanged, which the failing load below depends on.
  auto read = [&](const std::string& xml) -> MissedRelationshipsOptions* {
    SnapshotXMLIO in("ZEMXML", true, false);
    EXPECT_TRUE(in.LoadNodeFromString(xml.c_str(), "ZEMXML"));
    EXPECT_TRUE(in.BeginElement("ZEMXML", -1));
    EXPECT_TRUE(in.BeginElement("Objects", -1));
    return static_cast<MissedRelationshipsOptions*>(
        MissedRelationshipsOptions::CreateFromXML(m_session, in));
  };
  MissedRelationshipsOptions* copy = read(text);
  ASSERT_NE(copy, nullptr);
  // The vectors hold pointers, so equality means the ids resolved to the very same reference
  // objects, in the same order.
  EXPECT_EQ(copy->GetSymmetryPlaneRefs(), m_options->GetSymmetryPlaneRefs());
  EXPECT_EQ(copy->GetCoplaxisPlaneRefs(), m_options->GetCoplaxisPlaneRefs());
  EXPECT_EQ(copy->Compare(m_options, TaggedEntity::CompareModeByContent), 0);

  auto* notReference = new modeltest::TestObject(m_session);
  // The closing quote is part of the pattern so that id7 can't match the start of id75.
  const std::string id = "referenceRef=\"id" + std::to_string(m_refs[0]->GetEntityId()) + "\"";
  std::string bad = text;
  // Only the first match is replaced, which is enough to spoil one list. If the pattern were
  // absent, replace would throw std::out_of_range, so the test can't go on with unaltered text.
  bad.replace(bad.find(id), id.size(),
              "referenceRef=\"id" + std::to_string(notReference->GetEntityId()) + "\"");
  EXPECT_EQ(read(bad), nullptr);
}

}  // namespace
