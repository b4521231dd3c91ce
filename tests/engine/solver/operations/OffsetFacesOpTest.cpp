// The offset-faces operation on real blocks: faces offset by a distance through an edit, the
// values it stores for each offset type, the faces the session refuses, and the manager's
// offset steps.
#include <cmath>

#include "FaceChangeSupportTest.h"
#include "OperationsTestSupport.h"
#include "configure/base/OffsetData.h"
#include "finders/identify/OffsetDirectionDataUnit.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OffsetFacesOp.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

using OffsetFacesOpTest = BlockEndsTest;

TEST_F(OffsetFacesOpTest, TheTopOffsetThroughAnEditFollowsEachStep) {
  ASSERT_EQ(m_session->OperationSetDragOffsetValues({m_top}, nullptr), ZEM::ResultTypeSuccess);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_session->OperationConfigure(result)) << result;
  ASSERT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
  for (double distance : {5.0, 2.0}) {
    SCOPED_TRACE(distance);
    ASSERT_EQ(m_session->OperationStepDragOffsetValues({distance}), ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), 10.0 * 20.0 * (30.0 + distance), 1e-6);
    EXPECT_EQ(FaceAt(m_lx, m_body, 2, 30.0 + distance), m_top);
    ZEM::ResultType read = ZEM::ResultTypeFailure;
    EXPECT_DOUBLE_EQ(m_session->GetOperationsManager()->GetOffsetValueForFace(m_top, read),
                     distance);
    EXPECT_EQ(read, ZEM::ResultTypeSuccess);
  }
  EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
  EXPECT_NEAR(kwmtest::Volume(m_body), 10.0 * 20.0 * 32.0, 1e-6);
}

TEST_F(OffsetFacesOpTest, TheHoleOffsetByOneChangesItsRadiusByOne) {
  const int32_t body = fx::BlockWithHole(10, 20, 30, 2);
  ASSERT_NE(body, 0);
  Part::Create(m_session, {ZEMBody(body)});
  const int32_t hole = fx::FaceOfClass(body, LX_CLASS_cyl);
  ASSERT_NE(hole, 0);
  ASSERT_EQ(m_session->OperationSetDragOffsetValues({hole}, nullptr), ZEM::ResultTypeSuccess);
  ASSERT_EQ(m_session->GetOperationsManager()->StepDragOffsetValues({1.0}),
            ZEM::ResultTypeSuccess);
  RunSetOperation();
  EXPECT_TRUE(kwmtest::Valid(body));
  double radius = 0;
  m_lx.GetAnalyticData(hole, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, nullptr,
                       nullptr, nullptr);
  // Along the face's normal, out of the material: the hole narrows to 1.
  EXPECT_NEAR(radius, 1.0, 1e-9);
  EXPECT_NEAR(kwmtest::Volume(body), 6000.0 - kPi * radius * radius * 30.0, 1e-6);
  m_lx.EntityDelete(body);
}

TEST_F(OffsetFacesOpTest, TheSessionRefusesFacesThatCannotBeOffset) {
  Relation* fixed = Relation::CreateUnary(m_session, ZEM::RelationTypeFixed, RefOf(m_left));
  ASSERT_NE(fixed, nullptr);
  struct Row {
    const char* what;
    std::vector<int32_t> faces;
    ZEM::ResultType code;
  };
  for (const Row& row : {Row{"no faces", {}, static_cast<ZEM::ResultType>(1)},
                         Row{"a face twice", {m_top, m_top}, static_cast<ZEM::ResultType>(49)},
                         Row{"a face in a fixed relation", {m_top, m_left},
                             static_cast<ZEM::ResultType>(16)},
                         Row{"an edge", {fx::Edges(m_body).front()},
                             static_cast<ZEM::ResultType>(1)}}) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(m_session->OperationSetDragOffsetValues(row.faces, nullptr), row.code);
    EXPECT_EQ(m_session->GetOperationsManager()->Count(), 0);
  }
}

TEST_F(OffsetFacesOpTest, EachOffsetTypeStoresItsValueAndReportsItsKind) {
  struct Case {
    OffsetFacesOp::OffsetType type;
    ZEM::OperationType kind;
  };
  for (const Case& c : {Case{OffsetFacesOp::OffsetTypeFaces, ZEM::OperationTypeOffsetFaces},
                        Case{OffsetFacesOp::OffsetTypeShellOneSide,
                             ZEM::OperationTypeOffsetFacesShellThickness},
                        Case{OffsetFacesOp::OffsetTypeShellBothSides,
                             ZEM::OperationTypeOffsetFacesShellThickness},
                        Case{OffsetFacesOp::OffsetTypeSheetMetalThickness,
                             ZEM::OperationTypeOffsetFacesPlateThickness}}) {
    SCOPED_TRACE(c.type);
    const std::vector<int32_t> entities =
        c.type == OffsetFacesOp::OffsetTypeSheetMetalThickness ? std::vector<int32_t>{m_body}
                                                               : std::vector<int32_t>{m_top};
    OffsetFacesOp offset(m_session, entities, nullptr, c.type);
    EXPECT_EQ(offset.GetType(), c.kind);
    // A shell thickness is the change of each moving side from the record's thickness.
    std::vector<const OffsetData*> records;
    const bool shell = c.type == OffsetFacesOp::OffsetTypeShellOneSide ||
                       c.type == OffsetFacesOp::OffsetTypeShellBothSides;
    const double thickness =
        shell && offset.GetOffsetData().GetOffsetDataArray(&records) > 0
            ? records.front()->GetThickness()
            : 0.0;
    EXPECT_EQ(offset.SetNewValue(35), ZEM::ResultTypeSuccess);
    double value = 0;
    EXPECT_EQ(offset.GetNewValue(value), ZEM::ResultTypeSuccess);
    const double change = 35 - thickness;
    EXPECT_DOUBLE_EQ(value, !shell || records.empty() ? 35
                            : c.type == OffsetFacesOp::OffsetTypeShellOneSide ? change
                                                                               : change * 0.5);
    int32_t kwmType = 0;
    EXPECT_EQ(offset.GetKWMOffsetType(kwmType), ZEM::ResultTypeSuccess);
    EXPECT_EQ(kwmType, 51120);
    EXPECT_TRUE(offset.Reset());
    // With no units there is nothing to walk.
    EXPECT_TRUE(offset.CalculateOffsetDirections({}));
  }
  // The manager refuses an offset type it does not know and an empty thickness list.
  EXPECT_EQ(m_session->GetOperationsManager()->CreateSolverOffsetFacesOperation(
                m_session, {m_top}, nullptr, 7, true),
            -1);
  EXPECT_EQ(m_session->GetOperationsManager()->CreateSolverChangeSheetMetalThickness(
                m_session, {m_body}, {}),
            -1);
  EXPECT_EQ(m_session->GetOperationsManager()->Count(), 0);
}

}  // namespace
}  // namespace modeltest
