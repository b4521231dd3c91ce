// The offset-faces operation on real blocks: faces offset by a distance through an edit, the
// values it stores for each offset type, the faces the session refuses, and the manager's
// offset steps.
#include <cmath>

#include "FaceChangeSupportTest.h"
#include "OperationsTestSupport.h"
#include "configure/base/OffsetData.h"
#include "finders/identify/OffsetDirectionDataUnit.h"
#include "model/base/Profile.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "session/FeatureProperties.h"
#include "session/Interaction.h"
#include "solver/operations/OffsetFacesOp.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

using OffsetFacesOpTest = BlockEndsTest;

// The calls follow the order of an edit: set, configure, start, then step and update for each
// value, then end and clear. The block is 10 by 20 by 30 with the top at z = 30, so volume and
// height follow directly from the distance.
TEST_F(OffsetFacesOpTest, TheTopOffsetThroughAnEditFollowsEachStep) {
  ASSERT_EQ(m_session->OperationSetDragOffsetValues({m_top}, nullptr), ZEM::ResultTypeSuccess);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_session->OperationConfigure(result)) << result;
  ASSERT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
  // Distances count from where the face stood at the start, not from the last step. Going from 5
  // to 2 must therefore give a height of 32 and a volume of 6400; adding them up would give 37 and
  // 7400.
  for (double distance : {5.0, 2.0}) {
    SCOPED_TRACE(distance);
    ASSERT_EQ(m_session->OperationStepDragOffsetValues({distance}), ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), 10.0 * 20.0 * (30.0 + distance), 1e-6);
    // The face found at the new height must be the same entity as before, so a reference to the
    // top stays valid across the steps.
    EXPECT_EQ(FaceAt(m_lx, m_body, 2, 30.0 + distance), m_top);
    ZEM::ResultType read = ZEM::ResultTypeFailure;
    EXPECT_DOUBLE_EQ(m_session->GetOperationsManager()->GetOffsetValueForFace(m_top, read),
                     distance);
    EXPECT_EQ(read, ZEM::ResultTypeSuccess);
  }
  EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
  // Ending and clearing keep the last step. The block stays 32 high and does not go back to 30.
  EXPECT_NEAR(kwmtest::Volume(m_body), 10.0 * 20.0 * 32.0, 1e-6);
}

TEST_F(OffsetFacesOpTest, TheHoleOffsetByOneChangesItsRadiusByOne) {
  const int32_t body = fx::BlockWithHole(10, 20, 30, 2);
  ASSERT_NE(body, 0);
  // The second body gets a part of its own before its hole is handed to the session; the fixture's
  // block plays no role in this test.
  Part::Create(m_session, {ZEMBody(body)});
  const int32_t hole = fx::FaceOfClass(body, LX_CLASS_cyl);
  ASSERT_NE(hole, 0);
  ASSERT_EQ(m_session->OperationSetDragOffsetValues({hole}, nullptr), ZEM::ResultTypeSuccess);
  // The value is given through the manager before the operation is run, unlike the edit above,
  // which configures and starts first and then steps.
  ASSERT_EQ(m_session->GetOperationsManager()->StepDragOffsetValues({1.0}),
            ZEM::ResultTypeSuccess);
  RunSetOperation();
  EXPECT_TRUE(kwmtest::Valid(body));
  double radius = 0;
  m_lx.GetAnalyticData(hole, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, nullptr,
                       nullptr, nullptr);
  // Along the face's normal, out of the material: the hole narrows to 1.
  EXPECT_NEAR(radius, 1.0, 1e-9);
  // The expected volume uses the radius just measured, so it checks that the solid agrees with its
  // cylinder. At radius 1 that is 6000 - 30 pi, about 5905.75.
  EXPECT_NEAR(kwmtest::Volume(body), 6000.0 - kPi * radius * radius * 30.0, 1e-6);
  m_lx.EntityDelete(body);
}

// Each list is refused with its own code and must leave the manager empty, so a failed call cannot
// leave a half-made operation behind. The relation on the left face exists during all rows but
// matters only to the one that names that face.
TEST_F(OffsetFacesOpTest, TheSessionRefusesFacesThatCannotBeOffset) {
  Relation* fixed = Relation::CreateUnary(m_session, ZEM::RelationTypeFixed, RefOf(m_left));
  ASSERT_NE(fixed, nullptr);
  struct Row {
    const char* what;
    std::vector<int32_t> faces;
    ZEM::ResultType code;
  };
  // One bad entry refuses the whole list: the top alone can be offset, yet together with the fixed
  // left face it gives 16, and named twice it gives 49. An edge gets the same code as an empty
  // list.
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
    // A sheet-metal thickness change is given the body, while the other types are given the face
    // to move.
    const std::vector<int32_t> entities =
        c.type == OffsetFacesOp::OffsetTypeSheetMetalThickness ? std::vector<int32_t>{m_body}
                                                               : std::vector<int32_t>{m_top};
    OffsetFacesOp offset(m_session, entities, nullptr, c.type);
    EXPECT_EQ(offset.GetType(), c.kind);
    // A shell thickness is the change of each moving side from the record's thickness.
    std::vector<const OffsetData*> records;
    const bool shell = c.type == OffsetFacesOp::OffsetTypeShellOneSide ||
                       c.type == OffsetFacesOp::OffsetTypeShellBothSides;
    // The thickness is read from the operation's own first record. It stays 0 for the types that
    // are no shell, and also for a shell without records, in which case the value is expected back
    // unchanged.
    const double thickness =
        shell && offset.GetOffsetData().GetOffsetDataArray(&records) > 0
            ? records.front()->GetThickness()
            : 0.0;
    EXPECT_EQ(offset.SetNewValue(35), ZEM::ResultTypeSuccess);
    double value = 0;
    EXPECT_EQ(offset.GetNewValue(value), ZEM::ResultTypeSuccess);
    const double change = 35 - thickness;
    // For the shell types the number set is the wanted thickness and the number stored is an
    // offset. If the record held 30, setting 35 would store 5 for one moving side and 2.5 when
    // both sides share the change. The other types store 35 as it is.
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
  // The refused calls register nothing. The operations built directly in the loop are local
  // objects and do not show up in the manager either.
  EXPECT_EQ(m_session->GetOperationsManager()->Count(), 0);
}


// Offset directions of the edges of wire profiles in the plane z = 0: a U of three edges and a
// separate line. A unit's direction sets the side for every edge of its chain, the same side of
// the U at each edge whichever way the edges run; a chain no unit reaches gets none.
TEST_F(OffsetFacesOpTest, OffsetDirectionsFollowEachUnitsChainOfProfileEdges) {
  // The U's right side runs against the other two, so its chain sense is -1.
  const double segments[3][2][3] = {
      {{0, 0, 0}, {10, 0, 0}}, {{10, 5, 0}, {10, 0, 0}}, {{10, 5, 0}, {0, 5, 0}}};
  // The bottom runs left to right, the right side from y = 5 down to y = 0, and the top right to
  // left. The mixed senses matter: code that took the side from each edge's own direction would
  // put the right edge on the wrong side.
  LX_TAG_t lines[3];
  LX_INTERVAL_t intervals[3];
  for (int i = 0; i < 3; ++i) {
    const double* a = segments[i][0];
    const double* b = segments[i][1];
    // Dividing by the length makes the line's axis a unit vector, so its parameter measures
    // distance and the interval from 0 to length ends exactly at the second point: 10 for the
    // bottom and 5 for the right side.
    const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
    LX_LINE_sf_t sf{{{{a[0], a[1], a[2]}}, {{(b[0] - a[0]) / length, (b[1] - a[1]) / length, 0}}}};
    ASSERT_EQ(LX_LINE_create(&sf, &lines[i]), 0);
    intervals[i] = LX_INTERVAL_t{{0.0, length}};
  }
  LX_CURVE_make_wire_body_o_t wireOptions;
  LX_TAG_t u = 0;
  ASSERT_EQ(LX_CURVE_make_wire_body_2(3, lines, intervals, &wireOptions, &u, nullptr, nullptr,
                                      nullptr),
            0);
  LX_ENTITY_delete(3, lines);
  LX_VECTOR_t ends[] = {{{20, 0, 0}}, {{30, 0, 0}}};
  LX_TAG_t line = 0;
  ASSERT_EQ(LXT_wire_polyline(2, ends, 0, &line), 0);
  // Both wires must belong to a profile before directions are computed. The end of this test shows
  // that a unit on an edge outside any profile makes the whole call fail.
  ASSERT_NE(Profile::Create(m_session, {ZEMBody(u)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis()),
            nullptr);
  ASSERT_NE(Profile::Create(m_session, {ZEMBody(line)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis()),
            nullptr);
  const std::vector<int32_t> uEdges = fx::Edges(u);
  ASSERT_EQ(uEdges.size(), 3u);
  const int32_t lineEdge = fx::Edges(line).at(0);
  // Finds an edge of the U by its middle point, so the test does not depend on the order in which
  // the body lists its edges. It gives 0 when no middle lies within 1e-9, and the bottom edge is
  // checked for that.
  auto edgeAt = [&](const Vec& middle) {
    for (int32_t edge : uEdges) {
      Vec at;
      if (m_lx.EdgeEvalAtParameter(edge, at) && Vec::DistanceTo(at, middle) < 1e-9) return edge;
    }
    return 0;
  };
  const int32_t bottom = edgeAt(Vec(5, 0, 0));
  ASSERT_NE(bottom, 0);
  std::vector<std::pair<int32_t, int32_t>> chain;
  m_lx.EdgeAskConnectedEdges(bottom, chain);
  // The walk starts at the bottom with sense 1 and goes round through the right side to the top.
  // The second number says whether an edge runs with the start edge's sense, which is what lets
  // one side be carried along the chain.
  EXPECT_EQ(chain, (std::vector<std::pair<int32_t, int32_t>>{
                       {bottom, 1}, {edgeAt(Vec(10, 2.5, 0)), -1}, {edgeAt(Vec(5, 5, 0)), 1}}));
  std::vector<int32_t> entities = uEdges;
  // The separate line and a face of the block are handed over as well, to show that neither gets a
  // direction from a unit on the U.
  entities.push_back(lineEdge);
  entities.push_back(m_top);
  OffsetFacesOp offset(m_session, entities, nullptr, OffsetFacesOp::OffsetTypeFaces);
  // The centre of the U, which spans x from 0 to 10 and y from 0 to 5. The sign of the product
  // with the vector from here to an edge's middle tells outward from inward for all three edges.
  const Vec inside(5, 2.5, 0);
  const struct {
    const char* name;
    Dir direction;
    bool outward;
  } rows[] = {
      {"away from the U", Dir(0, -1, 0), true},
      {"into the U", Dir(0, 1, 0), false},
      {"along the edge: the side flips", Dir(1, 0, 0), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The same operation is used for each row, so a new calculation has to replace the earlier
    // directions: the second row expects inward where the first left outward.
    ASSERT_TRUE(offset.CalculateOffsetDirections(
        {OffsetDirectionDataUnit(bottom, Vec(3, 0, 0), row.direction)}));
    for (int32_t edge : uEdges) {
      Vec position;
      Dir direction;
      ASSERT_TRUE(offset.GetOffsetDirection(edge, position, direction)) << edge;
      Vec middle;
      m_lx.EdgeEvalAtParameter(edge, middle);
      EXPECT_LT(Vec::DistanceTo(position, middle), 1e-9);
      Dir tangent;
      m_lx.EdgeEvalWithTangent(edge, tangent, nullptr);
      EXPECT_NEAR(Vec::Dot(direction, tangent), 0.0, 1e-12) << "in the plane, across the edge";
      EXPECT_NEAR(direction.z, 0.0, 1e-12);
      // For the right edge in the first row the middle is (10, 2.5, 0), so the vector from the
      // centre is (5, 0, 0). The outward direction (1, 0, 0) gives 5, an inward one -5.
      const double side = Vec::Dot(direction, position - inside);
      EXPECT_GT(row.outward ? side : -side, 0.0) << edge;
    }
    Vec position;
    Dir direction;
    EXPECT_FALSE(offset.GetOffsetDirection(lineEdge, position, direction)) << "no unit on the line";
    EXPECT_FALSE(offset.GetOffsetDirection(m_top, position, direction)) << "a face has none";
  }
  // A second unit reaches the line; the U keeps what the first gave it.
  ASSERT_TRUE(offset.CalculateOffsetDirections(
      {OffsetDirectionDataUnit(bottom, Vec(3, 0, 0), Dir(0, -1, 0)),
       OffsetDirectionDataUnit(lineEdge, Vec(25, 0, 0), Dir(0, 1, 0))}));
  Vec position;
  Dir direction;
  ASSERT_TRUE(offset.GetOffsetDirection(lineEdge, position, direction));
  // The line has one edge, so its direction is simply the one its unit asked for. The units do not
  // disturb each other: the bottom of the U still points to -y.
  EXPECT_NEAR(Vec::DistanceTo(direction, Vec(0, 1, 0)), 0.0, 1e-12);
  ASSERT_TRUE(offset.GetOffsetDirection(bottom, position, direction));
  EXPECT_NEAR(Vec::DistanceTo(direction, Vec(0, -1, 0)), 0.0, 1e-12);
  // A unit on an edge no profile holds fails and leaves no direction.
  const int32_t blockEdge = fx::Edges(m_body).front();
  EXPECT_FALSE(offset.CalculateOffsetDirections(
      {OffsetDirectionDataUnit(blockEdge, Vec(0, 0, 0), Dir(0, 1, 0))}));
  // The bottom edge had a direction from the call before. It is gone after the failure, so a
  // failed calculation also wipes earlier results and callers cannot fall back on them.
  EXPECT_FALSE(offset.GetOffsetDirection(bottom, position, direction));
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// A block with a boss whose faces above the top make one rigid feature of the body, the top as
// its under, with its feature properties.
class SheetMetalReplacementDataTest : public SessionTest {
 protected:
  // Builds the feature in a fixed order: sort the faces by height, make the feature from those
  // above the top, then attach its properties and ask for its representative. The later calls need
  // the feature to exist.
  void SetUp() override {
    SessionTest::SetUp();
    m_body = fx::BlockWithBoss();
    std::vector<int> topols;
    for (LX_TAG_t face : fx::Faces(m_body)) {
      const LX_VECTOR_t centre = kwmtest::Centre(face);
      // Faces centred above z = 30 go into the feature, and the plane at z = 30 becomes its under.
      // The remaining faces of the block match neither test. The 1e-6 margin keeps rounding from
      // counting the top itself as a boss face.
      if (centre.coord[2] > 30 + 1e-6)
        topols.push_back(face);
      else if (std::fabs(centre.coord[2] - 30) < 1e-6 &&
               kwmtest::SurfaceClass(face) == LX_CLASS_plane)
        m_under = face;
    }
    ASSERT_FALSE(topols.empty());
    ASSERT_NE(m_under, 0);
    // The labels run parallel to the faces: 1 for each boss face and 2 for the under.
    std::vector<int> labels(topols.size(), 1);
    int underLabel = 2;
    // The options point at the under face and its label instead of copying them, so both have to
    // stay alive until the feature has been made.
    KWM_TOPOL_make_feat_o_s options{4, KWM_VERSION, 1, &m_under, &underLabel, 0,
                                    KWM_feat_rigid_c, 0, nullptr, nullptr};
    ASSERT_EQ(KWM_TOPOL_make_feat(static_cast<int>(topols.size()), topols.data(), labels.data(), 0,
                                  0, &options, &m_feature),
              0);
    FeatureMultipleBodyParameters* params =
        m_session->GetFeatureMultipleBodyParameters(ZEMBody(m_body));
    ASSERT_NE(params, nullptr);
    FeatureProperties properties(KWMUtils::FeaturePropertiesAttDefOf(*params),
                                 m_session->GetVersion(), m_feature);
    ASSERT_TRUE(properties.SetFirstFlag(true));
    // The representative is the topology that GetReplacementData is expected to name for this
    // feature, so the test keeps it and compares against it.
    m_representative = KWMUtils::FeatAskRepresentative(*params, m_feature);
    ASSERT_NE(m_representative, 0);
  }
  void TearDown() override {
    LXUtils().EntityDelete(m_body);
    SessionTest::TearDown();
  }
  int32_t m_body = 0;
  int m_under = 0;
  int m_feature = 0;
  int32_t m_representative = 0;
};

// A sheet-metal thickness change names the body's rigid features to replace: one without a
// coordinate system gives its canonical topology; one whose frame is held rigid to the body is
// carried by its frame and adds nothing; one with a frame of another constraining type fails the
// lookup. Other offset types add nothing.
TEST_F(SheetMetalReplacementDataTest, RigidFeaturesOfTheBodyByTheirFrames) {
  struct Case {
    const char* name;
    OffsetFacesOp::OffsetType type;
    int frame;  // -1 none, else the frame's constraining type
    bool answer;
    bool named;
  };
  const Case cases[] = {
      {"a face offset", OffsetFacesOp::OffsetTypeFaces, -1, true, false},
      {"no frame", OffsetFacesOp::OffsetTypeSheetMetalThickness, -1, true, true},
      {"a frame rigid to the body", OffsetFacesOp::OffsetTypeSheetMetalThickness,
       ZEM::CoordinateSystemConstrainingTypeRigidToNCS, true, false},
      {"a frame of another type", OffsetFacesOp::OffsetTypeSheetMetalThickness, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoordinateSystem* system = nullptr;
    // A frame of 0 also creates a coordinate system; only -1 means none. For 0 the constraining
    // type is left as creation made it, since the setter below is skipped.
    if (c.frame >= 0) {
      system = CoordinateSystem::Create(m_session, m_feature);
      ASSERT_NE(system, nullptr);
      Vec on(1, 2, 30);
      ASSERT_TRUE(system->ValidateAndSetOrigin(on, true));
      if (c.frame != 0) {
        ASSERT_TRUE(system->SetConstrainingType(
            static_cast<ZEM::CoordinateSystemConstrainingType>(c.frame)));
      }
    }
    const std::vector<int32_t> entities =
        c.type == OffsetFacesOp::OffsetTypeSheetMetalThickness ? std::vector<int32_t>{m_body}
                                                               : std::vector<int32_t>{m_under};
    OffsetFacesOp offset(m_session, entities, nullptr, c.type);
    // The list starts with an unrelated 7, which must still be first afterwards: results are
    // appended and nothing is cleared. In the failing case the 7 must be all there is.
    std::vector<int32_t> features{7};
    std::vector<int32_t> faces;
    std::vector<std::pair<int32_t, ZEMBody>> replacements;
    EXPECT_EQ(offset.GetReplacementData(features, faces, replacements), c.answer);
    const std::vector<int32_t> expected =
        c.named ? std::vector<int32_t>{7, m_representative} : std::vector<int32_t>{7};
    EXPECT_EQ(features, expected);
    EXPECT_TRUE(faces.empty());
    EXPECT_TRUE(replacements.empty());
    // The cases share one feature, so a frame left behind would still be found in the next one.
    // The last case, for instance, would then meet the frame held rigid to the body.
    if (system != nullptr) {
      system->Unset();
      system->Destroy();
    }
  }
}

}  // namespace
}  // namespace modeltest
