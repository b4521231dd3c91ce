// How the second configure decides the edit type of a contour flange, on the labelled box corner
// whose two uprights are the columns of one one-row flange over the base plate (plane normal z):
// drags of selected layer faces in and across the flange's plane, and evaluations of relations
// whose faces lie on the flange's plates.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OffsetFacesOp.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

constexpr auto kNone = ZEM::ContourFlangeEditTypeNone;
constexpr auto kType1 = ZEM::ContourFlangeEditType1;
constexpr auto kType2 = ZEM::ContourFlangeEditType2;
constexpr auto kType3 = ZEM::ContourFlangeEditType3;

// Five faces of the corner carry the whole fixture: the two inner faces are columns 0 and 1, the
// two top faces are their thickness faces, and baseTop is the base plate. Each test runs an
// operation through Decide and then reads the columns from the manager that Decide left behind.
class ContourFlangeEditTypes : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    Hold(m_box.body, kwmtest::BoxCornerVolume());
    const kwmtest::BoxCornerFaces& f = m_box.f;
    // The flange is built from these same pointers, so they must exist before Create. Later
    // lookups use at(), which throws for a face outside these five.
    for (int32_t face : {f.aInner, f.bInner, f.aTop, f.bTop, f.baseTop}) m_refs[face] = Ref(face);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    // Two inner lists of one face each give the two columns and the one row asserted below.
    m_flange = ContourFlange::Create(m_session, {{m_refs[f.aInner]}, {m_refs[f.bInner]}},
                                     {{m_refs[f.aTop]}, {m_refs[f.bTop]}}, {m_refs[f.baseTop]},
                                     true, &result);
    // A fatal failure in SetUp skips the test body, so no test goes on with a null flange.
    ASSERT_NE(m_flange, nullptr) << result;
    ASSERT_TRUE(m_flange->IsSingleBasePlateContourFlange());
    ASSERT_EQ(m_flange->GetNumColumns(), 2);
    ASSERT_EQ(m_flange->GetNumRows(), 1);
  }
  void TearDown() override {
    // Decide clears only on entry, so the operation of the last row is still on the session here.
    m_session->GetOperationsManager()->Clear();
    ManagerTwoTest::TearDown();
  }
  // The selection, then the operation, then a fresh manager that decides; the flange's type
  // afterwards. A type set beforehand shows whether the decision touched the flange.
  ZEM::ContourFlangeEditType Decide(const std::vector<int32_t>& selected,
                                    const std::function<ZEM::ResultType()>& operation,
                                    ZEM::ContourFlangeEditType before = kType3) {
    // Without both clears, the operation and selection of the previous row would take part in this
    // row's decision.
    m_session->GetOperationsManager()->Clear();
    ZEM::ResultType cleared = ZEM::ResultTypeFailure;
    m_session->ClearSelections(&cleared);
    // The drag operations are given no faces of their own, so this selection is their only link to
    // the row's faces.
    for (int32_t face : selected) EXPECT_TRUE(m_session->TestAddSelectedReference(m_refs.at(face)));
    EXPECT_EQ(operation(), ZEM::ResultTypeSuccess);
    MakeManager();
    // With the default kType3, a result of kType3 means the flange was left alone, while kNone
    // means that none was written over it.
    m_manager->GetContourFlangeEditTypes()[m_flange] = before;
    m_manager->DetermineContourFlangeEditTypes();
    return m_manager->GetContourFlangeEditType(m_flange);
  }
  // Returns the drag unexecuted, so that Decide can select first. The target is the point plus the
  // vector: (0, 1, 0) drags from (1, 10, 10) to (1, 11, 10).
  std::function<ZEM::ResultType()> Linear(double x, double y, double z) {
    return [this, x, y, z] {
      double point[3] = {1, 10, 10};
      double along[3] = {x, y, z};
      double target[3] = {1 + x, 10 + y, 10 + z};
      return m_session->OperationSetDragLinear(point, along, target);
    };
  }
  std::function<ZEM::ResultType()> RotateAboutZ() {
    return [this] {
      double point[3] = {0, 0, 0};
      double along[3] = {0, 0, 1};
      return m_session->OperationSetDragRotate(point, along);
    };
  }
  // The relation is made when the operation runs, not when the table is built, so a row never sees
  // relations of rows still to come. The order of a and b is passed on unchanged.
  std::function<ZEM::ResultType()> Evaluate(int32_t a, int32_t b) {
    return [this, a, b] {
      Relation* distance =
          Relation::CreateBinary(m_session, ZEM::RelationTypeDistance, m_refs.at(a), m_refs.at(b));
      EXPECT_NE(distance, nullptr);
      // A null relation becomes a failure result, which Decide's own expectation then reports too.
      return distance != nullptr ? m_session->OperationSetDragRelationValue(distance)
                                 : ZEM::ResultTypeFailure;
    };
  }
  // A flange without an entry and one with an empty set both read as empty. Call it after Decide,
  // which replaces the manager.
  std::set<int> EditColumns() {
    const auto& columns = m_manager->TestGetContourFlangeEditColumns();
    auto found = columns.find(m_flange);
    return found != columns.end() ? found->second : std::set<int>{};
  }

  kwmtest::LabelledBoxCorner m_box;
  std::map<int32_t, Reference*> m_refs;
  ContourFlange* m_flange = nullptr;
};

TEST_F(ContourFlangeEditTypes, DragsOfSelectedLayerFaces) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  struct Row {
    const char* what;
    std::vector<int32_t> selected;
    std::function<ZEM::ResultType()> operation;
    ZEM::ContourFlangeEditType type;
    std::set<int> columns;
  };
  // Type and columns are checked separately because they can differ: a column dragged along the
  // normal gets no type, yet column 0 is recorded. The base plate never counts as a column.
  const Row rows[] = {
      {"an empty selection decides nothing", {}, Linear(0, 1, 0), kType3, {}},
      {"a column dragged in the flange's plane", {f.aInner}, Linear(0, 1, 0), kType1, {0}},
      {"a column dragged along the plane's normal", {f.aInner}, Linear(0, 0, 1), kNone, {0}},
      {"both columns turned about the normal", {f.aInner, f.bInner}, RotateAboutZ(), kType1,
       {0, 1}},
      {"the base plate turned", {f.baseTop}, RotateAboutZ(), kType2, {}},
      {"the base plate alone dragged in the plane", {f.baseTop}, Linear(0, 1, 0), kNone, {}},
      {"the base plate and every column dragged", {f.baseTop, f.aInner, f.bInner},
       Linear(0, 0, 1), kType2, {0, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Decide(row.selected, row.operation), row.type);
    EXPECT_EQ(EditColumns(), row.columns);
  }
}

TEST_F(ContourFlangeEditTypes, EvaluationsOfRelationsOnTheFlangesPlates) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  struct Row {
    const char* what;
    int32_t a, b;
    ZEM::ContourFlangeEditType type;
    std::set<int> columns;
  };
  const Row rows[] = {
      {"between the two columns", f.aInner, f.bInner, kType1, {0, 1}},
      {"a column and the base plate", f.aInner, f.baseTop, kNone, {}},
      // A thickness face settles the flange at 0; the column after it does not raise it.
      {"a thickness face first", f.aTop, f.bInner, kNone, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Nothing is selected, so whatever replaces the preset kType3 comes from the relation.
    EXPECT_EQ(Decide({}, Evaluate(row.a, row.b)), row.type);
    EXPECT_EQ(EditColumns(), row.columns);
  }
}

// The preset is kType2 here because the default kType3 is also the expected answer and would hide
// a decision that wrote nothing.
TEST_F(ContourFlangeEditTypes, AThicknessOffsetOfTheFlangesBody) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  const auto offset = [this] {
    auto* operation = new OffsetFacesOp(m_session, {m_box.body}, nullptr,
                                        OffsetFacesOp::OffsetTypeSheetMetalThickness);
    // A negative return from Add counts as failure.
    return m_session->GetOperationsManager()->Add(operation, 0) >= 0 ? ZEM::ResultTypeSuccess
                                                                     : ZEM::ResultTypeFailure;
  };
  // Whatever is selected: the offset settles the flange.
  EXPECT_EQ(Decide({}, offset, kType2), kType3);
  // Under a drag this selection would record column 0; with the offset it must change neither the
  // type nor the columns.
  EXPECT_EQ(Decide({f.aInner}, offset, kType2), kType3);
  EXPECT_TRUE(EditColumns().empty()) << "no drag selects columns";
}

class NoContourFlanges : public ManagerTwoTest {};

TEST_F(NoContourFlanges, NothingIsDecided) {
  Start(fx::Block(100, 60, 40), 100.0 * 60 * 40);
  const int32_t top = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
  ASSERT_TRUE(m_session->TestAddSelectedReference(Ref(top)));
  double point[3] = {50, 30, 40};
  double up[3] = {0, 0, 1};
  double target[3] = {50, 30, 50};
  ASSERT_EQ(m_session->OperationSetDragLinear(point, up, target), ZEM::ResultTypeSuccess);
  MakeManager();
  m_manager->DetermineContourFlangeEditTypes();
  // Both maps stay empty although a face is selected and dragged, so the decision makes no entries
  // when there is no flange.
  EXPECT_TRUE(m_manager->GetContourFlangeEditTypes().empty());
  EXPECT_TRUE(m_manager->TestGetContourFlangeEditColumns().empty());
  m_session->GetOperationsManager()->Clear();
}

}  // namespace
}  // namespace modeltest
