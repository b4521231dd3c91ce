// Deleting profile edges: the options object (defaults, journalled setters, snapshot texts,
// comparison) and the deletion of an edge of a chamfered rectangle profile with each heal action,
// the wire valid with its remaining length, a refused deletion leaving the wire as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "../../edits/OptionsXMLSupport.h"
#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "fixtures/Fixtures.h"
#include "solver/apply/DeleteProfileEdges.h"
#include "solver/apply/DeleteProfileEdgesOptions.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Fixture for wires and options built in a live session, with helpers that turn a result into
// something comparable. The options test drives one object through setters, its written text and a
// rollback, using Changed to look into the session's journal and Replace to vary the text. The
// deletion test passes a similar object to DoDeleteProfileEdges and judges the wire by edge count
// and Length, with EdgeOnXAxis finding a second edge to delete. Options are created with new and
// ended by Destroy, so each test has to reach that call itself.
class DeleteProfileEdgesTest : public SessionTest {
 protected:
  // Only the presence of the object among the changes since the mark counts; the recorded action
  // is not looked at.
  bool Changed(int32_t mark, RollableEntity* object) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }
  // Works on its own copy and swaps the first occurrence only. A text not found is reported as a
  // failure and the copy comes back unchanged.
  static std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
  double Length(LX_TAG_t wire) {
    double total = 0;
    for (LX_TAG_t edge : fx::Edges(wire)) {
      double length = 0;
      EXPECT_TRUE(m_lx.EdgeFindLength(edge, length));
      total += length;
    }
    return total;
  }
  // The edge other than the given one whose two ends lie on y = 0.
  int32_t EdgeOnXAxis(LX_TAG_t wire, int32_t other) {
    for (LX_TAG_t edge : fx::Edges(wire)) {
      std::vector<int32_t> ends;
      m_lx.EdgeAskVertices(edge, ends);
      // The count of ends is tested before either is read, so an edge without exactly two vertices
      // is passed over.
      if (static_cast<int32_t>(edge) != other && ends.size() == 2 &&
          std::fabs(m_lx.VertexAskPosition(ends[0]).y) < 1e-9 &&
          std::fabs(m_lx.VertexAskPosition(ends[1]).y) < 1e-9)
        return edge;
    }
    return 0;
  }
  LXUtils m_lx;
};

TEST_F(DeleteProfileEdgesTest, OptionsJournalTheirChangesAndReadTheirTexts) {
  auto* options = new DeleteProfileEdgesOptions(m_session);
  EXPECT_EQ(options->GetObjectType(), DeleteProfileEdgesOptions::kObjectType);
  EXPECT_EQ(options->GetHealAction(), ZEM::DeleteProfileEdgesOptionsHealActionAuto);
  EXPECT_TRUE(options->GetIncludeDependentBlends());
  // The mark is set after the object exists, so rolling back to it undoes the setters and not the
  // creation.
  const int32_t mark = m_session->CreateMark();
  options->SetHealAction(ZEM::DeleteProfileEdgesOptionsHealActionAuto);
  options->SetIncludeDependentBlends(true);
  EXPECT_FALSE(Changed(mark, options)) << "the values it already has";
  options->SetHealAction(ZEM::DeleteProfileEdgesOptionsHealActionLinearCapOnly);
  options->SetIncludeDependentBlends(false);
  EXPECT_TRUE(Changed(mark, options));

  // Round trip, and the comparison: heal actions, then flags, other minus this.
  const std::string text = editstest::WriteOptions(*options);
  auto* read = editstest::ReadOptions<DeleteProfileEdgesOptions>(m_session, text);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  read->SetHealAction(ZEM::DeleteProfileEdgesOptionsHealActionAuto);
  // The heal actions decide first: LinearCapOnly of the other minus Auto of this one gives 2.
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 2);
  read->SetHealAction(ZEM::DeleteProfileEdgesOptionsHealActionLinearCapOnly);
  read->SetIncludeDependentBlends(true);
  // With the heal actions equal again the flags decide: false of the other minus true of this one
  // is 0 - 1 = -1.
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), -1);
  read->Destroy();

  // This name and the flag "false" are what the text holds, because it was written after both
  // setters had run; the replacements below depend on that.
  const std::string written = "DeleteProfileEdgesOptionsHealActionLinearCapOnly";
  // The heal name reads in full or short form and in either case, and an unknown one falls back to
  // Auto. An empty flag reads as true and "no" as false. A null include removes the attribute
  // altogether; the values expected in that row are not compared, since nothing is read.
  const struct {
    const char* heal;
    const char* include;
    bool reads;
    ZEM::DeleteProfileEdgesOptionsHealAction action;
    bool dependent;
  } rows[] = {
      {"DeleteProfileEdgesOptionsHealActionDoNotHeal", "false", true,
       ZEM::DeleteProfileEdgesOptionsHealActionDoNotHeal, false},
      {"donotheal", "TRUE", true, ZEM::DeleteProfileEdgesOptionsHealActionDoNotHeal, true},
      {"DELETEPROFILEEDGESOPTIONSHEALACTIONDONOTHEAL", "", true,
       ZEM::DeleteProfileEdgesOptionsHealActionDoNotHeal, true},
      {"Sideways", "no", true, ZEM::DeleteProfileEdgesOptionsHealActionAuto, false},
      {"DoNotHeal", nullptr, false, ZEM::DeleteProfileEdgesOptionsHealActionAuto, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.heal);
    // Every row starts again from the original text, so no replacement carries over to the next.
    std::string changed = Replace(text, written, row.heal);
    changed = row.include != nullptr
                  ? Replace(changed, "includeDependentBlends=\"false\"",
                            std::string("includeDependentBlends=\"") + row.include + "\"")
                  : Replace(changed, "includeDependentBlends=\"false\"", "");
    auto* again = editstest::ReadOptions<DeleteProfileEdgesOptions>(m_session, changed);
    ASSERT_EQ(again != nullptr, row.reads) << "a missing flag fails the read";
    if (again == nullptr) continue;
    EXPECT_EQ(again->GetHealAction(), row.action);
    EXPECT_EQ(again->GetIncludeDependentBlends(), row.dependent);
    again->Destroy();
  }

  // Both changed values return to the defaults, which shows that each setter was journalled and
  // not just one of them.
  m_session->RollToMark(mark);
  EXPECT_EQ(options->GetHealAction(), ZEM::DeleteProfileEdgesOptionsHealActionAuto);
  EXPECT_TRUE(options->GetIncludeDependentBlends());
  m_session->DeleteMark(mark);
  options->Destroy();
}

// The chamfer of a 10 x 8 rectangle profile cut by 3 and 2 at its corner (its first edge)
// deleted with and without healing: the wire stays valid, without the chamfer's length. Merging
// takes the chamfer with the bottom edge into one straight edge from (0, 2) to (10, 0). A lone
// free end cannot be merged away: 66, the wire as it was.
TEST_F(DeleteProfileEdgesTest, EachHealActionDeletesTheChamferEdge) {
  // The corner cut is the hypotenuse of 3 and 2, about 3.606.
  const double chamfer = std::sqrt(3.0 * 3 + 2.0 * 2);
  // The four straight edges: the full perimeter 36 less the 3 and 2 cut away leaves 31.
  const double outline = 2 * (10.0 + 8) - 3 - 2;
  // Deleting the chamfer alone leaves 5 - 1 = 4 edges. Deleting it with the bottom edge and
  // merging gives 5 - 2 + 1 = 4 as well, so the length tells the cases apart: the bottom edge's
  // remaining 10 - 3 = 7 goes and the new edge of sqrt(104) comes, 31 - 7 + 10.198 = 34.198.
  const struct {
    ZEM::DeleteProfileEdgesOptionsHealAction action;
    bool withBottom;
    size_t edges;
    double length;
  } rows[] = {
      {ZEM::DeleteProfileEdgesOptionsHealActionAuto, false, 4, outline},
      {ZEM::DeleteProfileEdgesOptionsHealActionDoNotHeal, false, 4, outline},
      {ZEM::DeleteProfileEdgesOptionsHealActionLinearCapOnly, true, 4,
       outline - 7 + std::sqrt(10.0 * 10 + 2 * 2)},
  };
  auto* options = new DeleteProfileEdgesOptions(m_session);
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.action));
    // A fresh wire for each row, as the deletion changes it in place; the options object is shared
    // and only its heal action is set anew.
    const LX_TAG_t wire = fx::ChamferedRectangleProfile();
    ASSERT_EQ(fx::Edges(wire).size(), 5u);
    ASSERT_NEAR(Length(wire), outline + chamfer, 1e-9);
    std::vector<int32_t> deleted{static_cast<int32_t>(fx::Edges(wire).front())};
    // The chamfer is passed as the edge to leave out, so the search yields the bottom edge and the
    // two deleted tags differ.
    if (row.withBottom) deleted.push_back(EdgeOnXAxis(wire, deleted.front()));
    options->SetHealAction(row.action);
    EXPECT_EQ(DoDeleteProfileEdges(m_session, deleted, options), ZEM::ResultTypeSuccess);
    EXPECT_TRUE(kwmtest::Valid(wire));
    EXPECT_EQ(fx::Edges(wire).size(), row.edges);
    EXPECT_NEAR(Length(wire), row.length, 1e-9 * row.length);
  }
  options->SetHealAction(ZEM::DeleteProfileEdgesOptionsHealActionLinearCapOnly);
  const LX_TAG_t wire = fx::LWire();
  // The description is taken before the call, so that a partial deletion would show up as a
  // different text and not just as a wrong result code.
  const std::string before = fx::Describe(wire);
  EXPECT_EQ(DoDeleteProfileEdges(m_session, {fx::Edges(wire).front()}, options),
            ZEM::ResultTypeEdgeNotDeleted);
  EXPECT_EQ(fx::Describe(wire), before);
  std::vector<int32_t> blends;
  EXPECT_EQ(CollectDependentBlendsForProfileEdges(m_session, fx::Edges(wire), blends), 0)
      << "straight edges carry no blends";
  options->Destroy();
}

}  // namespace
}  // namespace modeltest
