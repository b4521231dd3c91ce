// The profile edge a changed face was swept from gets its new curve in the face change's
// options, so that the profile follows the face: a moved side of a triangle profile, a round end
// of a line-and-arc profile given a new radius, and edges of the swept sheet that the options
// take or leave.
#include <gtest/gtest.h>

#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "SolvedChangeSupport.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "model/base/Profile.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChangeOptions.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "update/ProfileSweepManager.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
using applytest::Moved;

class ProfileEdgeGeometryTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    m_session->SetAllowSelfIntersectingProfileBodies(false);
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  }
  void TearDown() override {
    m_changer.reset();
    ReferenceSessionTest::TearDown();
  }
  // A profile in z = 0 over the wire, swept whole for the update.
  void SweepProfile(LX_TAG_t wire) {
    ASSERT_NE(wire, 0);
    m_wire = wire;
    m_session->BodySeen(ZEMBody(wire));
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ASSERT_NE(Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis(),
                              &result),
              nullptr);
    ASSERT_TRUE(m_update->InitialiseProfileData(result));
    m_edges.clear();
    ZEMBody(wire).GetEdges(m_session->GetVersion(), &m_edges, true);
    ASSERT_TRUE(m_update->TestGetProfileSweepManager().PrepareProfilesForUpdate({m_edges.begin(), m_edges.end()}, true,
                                                                                result));
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  int32_t SweptFace(int32_t edge) {
    int32_t face = 0;
    EXPECT_TRUE(m_update->EntityIsProfileEdge(edge, &face));
    return face;
  }
  FaceChanger& Changer() {
    m_changer = std::make_unique<FaceChanger>(m_session, std::set<ZEMBody>{ZEMBody(m_wire)}, false,
                                              nullptr, m_connections, m_controls,
                                              ZEM::StepFaceOff, ZEM::StepFaceOff, true);
    return *m_changer;
  }
  // The edge-data entry the options hold for the edge, -1 without one.
  int EntryOf(FaceChanger& changer, int32_t edge) {
    const KWM_FACE_change_o_s* record = changer.TestGetFaceChangeOptions().GetKWMOptions();
    for (int i = 0; i < record->n_edge_entries; ++i)
      for (int k = 0; k < record->edge_entries[i].n_edges; ++k)
        if (record->edge_entries[i].edges[k] == edge) return i;
    return -1;
  }
  double WireLength() {
    double length = 0;
    std::vector<int32_t> edges;
    ZEMBody(m_wire).GetEdges(m_session->GetVersion(), &edges, true);
    for (int32_t edge : edges) {
      double one = 0;
      if (!m_lx.EdgeFindLength(edge, one)) return -1;
      length += one;
    }
    return length;
  }
  // The profile edge of the wire that is a line along x at the height y, 0 without one.
  int32_t EdgeAlongXAt(double y) {
    for (int32_t edge : m_edges) {
      Vec point;
      Dir direction;
      if (m_lx.GetAnalyticData(edge, nullptr, nullptr, &point, &direction, nullptr, nullptr,
                               nullptr, nullptr, nullptr) == LX_CLASS_line &&
          std::fabs(point.y - y) < 1e-9 && std::fabs(direction.y) < 1e-9)
        return edge;
    }
    return 0;
  }

  // Sweeps the line-and-arc wire, changes the arc's swept face and expects the arc's edge-data
  // entry to be the circle of radius 3 about the origin with no transform; the face change's
  // status, -1 when a step before it failed.
  int ChangeRoundEnd(const ChangedGeomData& change) {
    SweepProfile(fx::LineAndArcWire());
    int32_t arc = 0;
    for (int32_t edge : m_edges)
      if (m_lx.TopolAskGeometryClass(edge) == LX_CLASS_circle) arc = edge;
    const int32_t face = arc != 0 ? SweptFace(arc) : 0;
    FaceChanger& changer = Changer();
    FaceChanger::ChangeMap changes{{face, change}};
    if (face == 0 || !changer.Setup(changes, nullptr, m_update, nullptr)) return -1;
    const int status = changer.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr);
    const int entry = EntryOf(changer, arc);
    if (entry < 0) return -1;
    const KWM_FACE_change_o_s* record = changer.TestGetFaceChangeOptions().GetKWMOptions();
    Vec centre;
    Dir axis;
    double radius = 0;
    EXPECT_EQ(m_lx.GetAnalyticData(record->edge_curves[entry], nullptr, nullptr, &centre, &axis,
                                   &radius, nullptr, nullptr, nullptr, nullptr),
              LX_CLASS_circle);
    EXPECT_NEAR(radius, 3.0, 1e-9);
    EXPECT_TRUE(Vec::IsCoincident(centre, Vec(0, 0, 0), 1e-9));
    EXPECT_EQ(record->edge_transforms[entry], 0);
    return status;
  }

  UpdateManager* m_update = nullptr;
  LX_TAG_t m_wire = 0;
  std::vector<int32_t> m_edges;
  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  std::unique_ptr<FaceChanger> m_changer;
};

// The bottom side of the triangle (0,0) (4,0) (0,3) moved up by 1: its profile edge gets its
// own curve with the move, the sheet stays valid, and reverted the wire is the triangle
// (0,1) (8/3,1) (0,3) of perimeter 8/3 + 2 + 10/3.
TEST_F(ProfileEdgeGeometryTest, AMovedSideTakesItsProfileEdgeAlong) {
  SweepProfile(fx::TriangleWire());
  const int32_t bottom = EdgeAlongXAt(0.0);
  ASSERT_NE(bottom, 0);
  const int32_t face = SweptFace(bottom);
  ASSERT_NE(face, 0);
  FaceChanger& changer = Changer();
  FaceChanger::ChangeMap changes{{face, Moved(0, 1, 0)}};
  ASSERT_TRUE(changer.Setup(changes, nullptr, m_update, nullptr));
  const int32_t curve = m_lx.EntityAskGeometry(bottom);
  const int status = changer.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr);
  const int entry = EntryOf(changer, bottom);
  ASSERT_GE(entry, 0);
  const KWM_FACE_change_o_s* record = changer.TestGetFaceChangeOptions().GetKWMOptions();
  EXPECT_EQ(record->edge_curves[entry], curve);
  EXPECT_NE(record->edge_transforms[entry], 0) << "the edge's curve goes with the face's move";
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(ZEMBody(m_wire).CheckValidity());
  ASSERT_TRUE(m_update->TestGetProfileSweepManager().RevertSweptProfiles());
  EXPECT_TRUE(ZEMBody(m_wire).CheckValidity());
  EXPECT_NEAR(WireLength(), 8.0 / 3.0 + 2.0 + 10.0 / 3.0, 1e-6);
  EXPECT_NE(EdgeAlongXAt(1.0), 0);
}

// The half circle of radius 2 closing the line from (-2, 0) to (2, 0), swept into a half
// cylinder replaced by one of radius 3: its profile edge gets the circle of radius 3 about the
// origin in the profile's plane, and reverted the wire is the line of 6 closed by the half
// circle 3 pi.
TEST_F(ProfileEdgeGeometryTest, ARoundEndGivenANewRadiusTakesItsProfileArcAlong) {
  // A sheet's open cylinder is replaced (not offset) when the change carries a transform.
  ChangedGeomData larger = Moved(0, 0, 0);
  larger.SetChange(ChangedGeomData::kTransform | ChangedGeomData::kRadius);
  larger.SetRadius(1.0);
  ASSERT_EQ(ChangeRoundEnd(larger), 0);
  EXPECT_TRUE(ZEMBody(m_wire).CheckValidity());
  ASSERT_TRUE(m_update->TestGetProfileSweepManager().RevertSweptProfiles());
  EXPECT_TRUE(ZEMBody(m_wire).CheckValidity());
  EXPECT_NEAR(WireLength(), 6.0 + 3.0 * M_PI, 1e-6);
}

// The same half cylinder scaled by 1.5 about the origin: the arc's curve is made anew with the
// scaled radius about the moved centre (not the transform handed on); reverted, the wire is
// the line of 6 closed by the half circle 3 pi, or as it was when the toolkit refuses.
TEST_F(ProfileEdgeGeometryTest, AScaledRoundEndGetsANewArcOfTheScaledRadius) {
  ChangedGeomData scaled = Moved(0, 0, 0);
  LX_TRANSF_sf_t matrix = scaled.GetTransform();
  for (int i = 0; i < 3; ++i) matrix.matrix[i][i] = 1.5;
  scaled.SetTransform(matrix);
  const int status = ChangeRoundEnd(scaled);
  ASSERT_GE(status, 0);
  EXPECT_TRUE(ZEMBody(m_wire).CheckValidity());
  ASSERT_TRUE(m_update->TestGetProfileSweepManager().RevertSweptProfiles());
  EXPECT_TRUE(ZEMBody(m_wire).CheckValidity());
  EXPECT_NEAR(WireLength(), status == 0 ? 6.0 + 3.0 * M_PI : 4.0 + 2.0 * M_PI, 1e-6) << status;
}

// An edge swept from a profile vertex enters the options with its own change when that is more
// than no move, or when a face it bounds changes; a still one between still faces stays out.
TEST_F(ProfileEdgeGeometryTest, ASweptEdgeEntersTheOptionsWhenItOrAFaceOfItMoves) {
  SweepProfile(fx::TriangleWire());
  std::vector<int32_t> vertices;
  ZEMBody(m_wire).GetVertices(m_session->GetVersion(), &vertices, true);
  int32_t swept = 0;
  for (int32_t vertex : vertices) {
    Vec point;
    m_lx.GetAnalyticData(vertex, nullptr, nullptr, &point, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    if (Vec::IsCoincident(point, Vec(0, 0, 0), 1e-9)) {
      ASSERT_TRUE(m_update->EntityIsProfileVertex(vertex, &swept));
    }
  }
  ASSERT_NE(swept, 0);
  const int32_t bottom = SweptFace(EdgeAlongXAt(0.0));
  ASSERT_NE(bottom, 0);
  struct Case {
    const char* name;
    ChangedGeomData edge;
    bool faceMoves;
    bool entered;
  };
  ChangedGeomData larger = Moved(0, 0, 0);
  larger.SetChange(ChangedGeomData::kTransform | ChangedGeomData::kRadius);
  larger.SetRadius(1.0);
  const Case cases[] = {
      {"still", Moved(0, 0, 0), false, false},
      {"moved", Moved(0, 1, 0), false, true},
      {"more than a move", larger, false, true},
      {"still on a moving face", Moved(0, 0, 0), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaceChanger& changer = Changer();
    FaceChanger::ChangeMap changes{{swept, c.edge}};
    if (c.faceMoves) changes.emplace(bottom, Moved(0, 1, 0));
    ASSERT_TRUE(changer.Setup(changes, nullptr, m_update, nullptr));
    EXPECT_EQ(EntryOf(changer, swept) >= 0, c.entered);
  }
}

// The perimeter of the ellipse of the two radii, by the midpoint rule.
double EllipsePerimeter(double major, double minor) {
  constexpr int kSteps = 20000;
  double length = 0;
  for (int i = 0; i < kSteps; ++i) {
    const double t = (i + 0.5) * 2 * M_PI / kSteps;
    length += std::hypot(major * std::sin(t), minor * std::cos(t)) * 2 * M_PI / kSteps;
  }
  return length;
}

// A closed ellipse profile (radii 3 and 2 about the origin) swept into an elliptic sheet whose
// major radius grows by 1: the face is replaced by the sweep of the new ellipse, which the
// profile edge takes as its control entry and the toolkit as the edge's curve; reverted, the
// wire is the ellipse of radii 4 and 2.
TEST_F(ProfileEdgeGeometryTest, AnEllipticProfileGrowsByTheSweepOfItsNewEllipse) {
  LX_ELLIPSE_sf_t sf{{fx::Vec(0, 0, 0), fx::Vec(0, 0, 1), fx::Vec(1, 0, 0)}, 3.0, 2.0};
  LX_TAG_t curve = 0;
  ASSERT_EQ(LX_ELLIPSE_create(&sf, &curve), 0);
  LX_INTERVAL_t interval{{0.0, 2 * M_PI}};
  LX_CURVE_make_wire_body_o_t wireOptions;
  LX_TAG_t wire = 0;
  ASSERT_EQ(LX_CURVE_make_wire_body_2(1, &curve, &interval, &wireOptions, &wire, nullptr, nullptr,
                                      nullptr),
            0);
  m_wire = wire;
  const double before = WireLength();
  SweepProfile(wire);
  ASSERT_EQ(m_edges.size(), 1u);
  const int32_t edge = m_edges.front();
  ASSERT_EQ(m_lx.TopolAskGeometryClass(edge), LX_CLASS_ellipse);
  const int32_t face = SweptFace(edge);
  ASSERT_NE(face, 0);
  ChangedGeomData larger;
  larger.SetChange(ChangedGeomData::kRadius);
  larger.SetRadius(1.0);
  FaceChanger& changer = Changer();
  FaceChanger::ChangeMap changes{{face, larger}};
  ASSERT_TRUE(changer.Setup(changes, nullptr, m_update, nullptr));
  const FaceChanger::OperationPacket& packet = changer.TestGetOperationPacket();
  ASSERT_EQ(packet.operations.size(), 1u);
  const KWMFaceChangeData& operation = *packet.operations.front();
  EXPECT_EQ(operation.GetKind(), KWMFaceChangeKindReplace);
  ASSERT_EQ(operation.GetControlEntries().size(), 1u);
  const FaceControlEntry& control = operation.GetControlEntries().front();
  EXPECT_EQ(control.entities, std::vector<int32_t>{edge});
  Dir axis, major;
  Vec centre;
  double minorRadius = 0, majorRadius = 0;
  m_lx.EllipseAsk(control.argument, axis, major, centre, minorRadius, majorRadius);
  EXPECT_NEAR(majorRadius, 4.0, 1e-9);
  EXPECT_NEAR(minorRadius, 2.0, 1e-9);
  EXPECT_TRUE(Vec::IsCoincident(centre, Vec(0, 0, 0), 1e-9));
  const int32_t newEllipse = control.argument;
  const int status = changer.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr);
  // The control entry goes to the toolkit as the edge's new curve.
  const int entry = EntryOf(changer, edge);
  ASSERT_GE(entry, 0);
  EXPECT_EQ(changer.TestGetFaceChangeOptions().GetKWMOptions()->edge_curves[entry], newEllipse);
  EXPECT_TRUE(ZEMBody(m_wire).CheckValidity());
  ASSERT_TRUE(m_update->TestGetProfileSweepManager().RevertSweptProfiles());
  EXPECT_TRUE(ZEMBody(m_wire).CheckValidity());
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(WireLength(), EllipsePerimeter(4.0, 2.0), 1e-6);
  EXPECT_NEAR(before, EllipsePerimeter(3.0, 2.0), 1e-6);
}

}  // namespace
