// Profile wires swept into sheets for an update and turned back, the swept-entity mapping the
// update manager answers from meanwhile, and the test whether a profile vertex can still be
// placed once its two edges moved: on a triangle wire and on small line-and-arc wires in z = 0.
#include <gtest/gtest.h>

#include <cmath>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "UpdateTestSupport.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/base/ConfigureConnectionOffsetRelation.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/DependentChamferConnection.h"
#include "foundation/Xform.h"
#include "model/base/Profile.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "solver/apply/ChangedGeomData.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr int32_t kWire = 5604;
constexpr int32_t kSheet = 5602;

// A line from p along d for length, or an arc of the circle about centre (axis z) from the
// reference direction for the angle.
struct Curve {
  bool line;
  LX_VECTOR_t point;
  LX_VECTOR_t direction;
  double size;
};

LX_TAG_t Wire(const std::vector<Curve>& curves) {
  std::vector<LX_TAG_t> tags;
  std::vector<LX_INTERVAL_t> intervals;
  for (const Curve& curve : curves) {
    LX_TAG_t tag = 0;
    if (curve.line) {
      LX_LINE_sf_t sf{{curve.point, curve.direction}};
      if (LX_LINE_create(&sf, &tag) != 0) return 0;
      intervals.push_back(LX_INTERVAL_t{{0.0, curve.size}});
    } else {
      const double radius = std::sqrt(curve.direction.coord[0] * curve.direction.coord[0] +
                                      curve.direction.coord[1] * curve.direction.coord[1]);
      LX_CIRCLE_sf_t sf{{curve.point, fx::Vec(0, 0, 1), curve.direction}, radius};
      if (LX_CIRCLE_create(&sf, &tag) != 0) return 0;
      intervals.push_back(LX_INTERVAL_t{{0.0, curve.size}});
    }
    tags.push_back(tag);
  }
  LX_CURVE_make_wire_body_o_t options;
  LX_TAG_t body = 0;
  if (LX_CURVE_make_wire_body_2(static_cast<int>(tags.size()), tags.data(), intervals.data(),
                                &options, &body, nullptr, nullptr, nullptr) != 0)
    return 0;
  LX_ENTITY_delete(static_cast<int>(tags.size()), tags.data());
  return body;
}

class ProfileSweepTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  }
  // A profile in z = 0 over the wire, entered in the update's profile bodies.
  void MakeProfile(LX_TAG_t wire) {
    ASSERT_NE(wire, 0);
    m_wire = wire;
    m_session->BodySeen(ZEMBody(wire));
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ASSERT_NE(Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis(),
                              &result),
              nullptr);
    ASSERT_TRUE(m_update->InitialiseProfileData(result));
  }
  std::vector<int32_t> Edges() {
    std::vector<int32_t> edges;
    ZEMBody(m_wire).GetEdges(m_session->GetVersion(), &edges, true);
    return edges;
  }
  // The wire's vertex at the origin, 0 without one.
  int32_t VertexAtOrigin() {
    std::vector<int32_t> vertices;
    ZEMBody(m_wire).GetVertices(m_session->GetVersion(), &vertices, true);
    for (int32_t vertex : vertices) {
      Vec point;
      m_lx.GetAnalyticData(vertex, nullptr, nullptr, &point, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      if (Vec::IsCoincident(point, Vec(0, 0, 0), 1e-6)) return vertex;
    }
    return 0;
  }
  // The wire's line edge along x at the height y, 0 without one.
  int32_t EdgeAlongXAt(double y) {
    for (int32_t edge : Edges()) {
      Vec point;
      Dir direction;
      if (m_lx.GetAnalyticData(edge, nullptr, nullptr, &point, &direction, nullptr, nullptr,
                               nullptr, nullptr, nullptr) == LX_CLASS_line &&
          std::fabs(point.y - y) < 1e-9 && std::fabs(direction.y) < 1e-9)
        return edge;
    }
    return 0;
  }
  // The summed length of the wire's edges, -1 when one has none.
  double WireLength() {
    double length = 0;
    for (int32_t edge : Edges()) {
      double one = 0;
      if (!m_lx.EdgeFindLength(edge, one)) return -1;
      length += one;
    }
    return length;
  }
  ProfileSweepManager& Sweeper() { return m_update->TestGetProfileSweepManager(); }
  int32_t Type() { return ZEMBody(m_wire).GetType(); }
  void ExpectTriangleWire() {
    EXPECT_EQ(Type(), kWire);
    EXPECT_EQ(Edges().size(), 3u);
    EXPECT_TRUE(ZEMBody(m_wire).CheckValidity());
    EXPECT_TRUE(m_update->GetProfileMappingData().IsEmpty());
  }

  UpdateManager* m_update = nullptr;
  LX_TAG_t m_wire = 0;
};

TEST_F(ProfileSweepTest, ASessionWithoutProfilesSweepsNothing) {
  ZEM::ResultType result = static_cast<ZEM::ResultType>(7);
  EXPECT_TRUE(Sweeper().PrepareProfilesForUpdate({1, 2}, false, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(Sweeper().IsEmpty());
  EXPECT_TRUE(m_update->GetProfileMappingData().IsEmpty());
  EXPECT_TRUE(Sweeper().RevertSweptProfiles());
}

// One requested edge sweeps the whole triangle, with or without self-crossing profile bodies
// (with them the edges meeting the requested one are taken too, which is all three). The
// mapping knows every edge and vertex while swept; the revert gives the wire back.
TEST_F(ProfileSweepTest, ATriangleSweptWholeAndRevertedToItsWire) {
  MakeProfile(fx::TriangleWire());
  const std::vector<int32_t> edges = Edges();
  ASSERT_EQ(edges.size(), 3u);
  for (bool selfCrossing : {false, true}) {
    SCOPED_TRACE(selfCrossing);
    m_session->SetAllowSelfIntersectingProfileBodies(selfCrossing);
    ZEM::ResultType result = static_cast<ZEM::ResultType>(7);
    ASSERT_TRUE(Sweeper().PrepareProfilesForUpdate({edges[0]}, true, result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(Type(), kSheet);
    EXPECT_TRUE(Sweeper().IsEmpty()) << "no marks without reuse";
    const ProfileMappingData& mapping = m_update->GetProfileMappingData();
    EXPECT_EQ(mapping.GetWireEdges(), std::set<int32_t>(edges.begin(), edges.end()));
    ASSERT_EQ(mapping.GetSweptBodies().size(), 1u);
    EXPECT_TRUE(mapping.GetSweptBodies().begin()->second.empty()) << "no split";
    for (int32_t edge : edges) {
      int32_t face = 0;
      ASSERT_TRUE(m_update->EntityIsProfileEdge(edge, &face));
      EXPECT_TRUE(m_lx.EntityIsFace(face));
      int32_t back = 0;
      EXPECT_TRUE(m_update->EntityIsProfileSweptFace(face, &back));
      EXPECT_EQ(back, edge);
      EXPECT_TRUE(m_update->EntityIsProfileSweptFace(face, nullptr));
      EXPECT_NE(mapping.OppositeEdgeOf(edge), 0);
      EXPECT_EQ(mapping.ProfileEntityOfOpposite(mapping.OppositeEdgeOf(edge)), edge);
      int32_t forFaceChange = 0;
      EXPECT_TRUE(m_update->GetEntityForFaceChange(edge, forFaceChange));
      EXPECT_EQ(forFaceChange, face);
      EXPECT_EQ(m_update->MapSweptFaceToProfileEdgeOrSelf(face), edge);
    }
    std::vector<int32_t> vertices;
    m_lx.EdgeAskVertices(edges[0], vertices);
    ASSERT_EQ(vertices.size(), 2u);
    int32_t sweptEdge = 0;
    ASSERT_TRUE(m_update->EntityIsProfileVertex(vertices[0], &sweptEdge));
    int32_t vertex = 0;
    EXPECT_TRUE(m_update->EntityIsProfileSweptFaceOrEdge(sweptEdge, &vertex));
    EXPECT_EQ(vertex, vertices[0]);
    EXPECT_NE(mapping.OppositeVertexOf(vertices[0]), 0);

    // Only the profile edge of a mixed list is replaced.
    int32_t face0 = 0;
    m_update->EntityIsProfileEdge(edges[0], &face0);
    std::vector<int32_t> list{edges[1], face0};
    EXPECT_TRUE(m_update->MapToSweptFacesIfEntitiesAreProfileEdges(list));
    EXPECT_EQ(list[1], face0);
    EXPECT_TRUE(m_update->MapToProfileEdgesIfEntitiesAreSweptFaces(list));
    EXPECT_EQ(list, (std::vector<int32_t>{edges[1], edges[0]}));

    EXPECT_TRUE(Sweeper().RevertSweptProfiles());
    ExpectTriangleWire();
  }
}

// With self-crossing profile bodies, only the requested edge of a square and its two neighbours
// are split off and swept; the fourth edge stays a wire, and the revert joins the three back.
TEST_F(ProfileSweepTest, SelfCrossingSweepsOnlyTheRequestedAndTouchingEdges) {
  MakeProfile(Wire({{true, fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), 4},
                    {true, fx::Vec(4, 0, 0), fx::Vec(0, 1, 0), 4},
                    {true, fx::Vec(4, 4, 0), fx::Vec(-1, 0, 0), 4},
                    {true, fx::Vec(0, 4, 0), fx::Vec(0, -1, 0), 4}}));
  m_session->SetAllowSelfIntersectingProfileBodies(true);
  const std::vector<int32_t> edges = Edges();
  ASSERT_EQ(edges.size(), 4u);
  const int32_t bottom = EdgeAlongXAt(0);
  ASSERT_NE(bottom, 0);
  const ZEM::Version version = m_session->GetVersion();
  ZEM::ResultType result = static_cast<ZEM::ResultType>(7);
  ASSERT_TRUE(Sweeper().PrepareProfilesForUpdate({bottom}, false, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Type(), kWire) << "the rest of the body stays a wire";
  EXPECT_EQ(Edges().size(), 1u);
  const std::vector<int32_t> constructions = ZEMBody(m_wire).GetConstructions(version);
  ASSERT_EQ(constructions.size(), 1u);
  EXPECT_EQ(ZEMBody(constructions.front()).GetType(), kSheet);
  const ProfileMappingData& mapping = m_update->GetProfileMappingData();
  EXPECT_EQ(mapping.GetWireEdges().size(), 3u);
  ASSERT_EQ(mapping.GetSweptBodies().size(), 1u);
  EXPECT_FALSE(mapping.GetSweptBodies().begin()->second.empty()) << "split pairs";
  for (int32_t edge : mapping.GetWireEdges()) {
    int32_t face = 0;
    EXPECT_TRUE(m_update->EntityIsProfileEdge(edge, &face));
    EXPECT_TRUE(m_lx.EntityIsFace(face));
    EXPECT_EQ(ZEMBody::FromEntity(face).GetTag(), constructions.front());
  }
  EXPECT_EQ(Sweeper().TestGetSweptPMarks().size(), 1u);

  ASSERT_TRUE(Sweeper().RevertSweptProfiles());
  EXPECT_EQ(Type(), kWire);
  EXPECT_EQ(Edges().size(), 4u);
  EXPECT_TRUE(ZEMBody(m_wire).GetConstructions(version).empty());
  EXPECT_FALSE(m_lx.EntityIs(constructions.front()));
  EXPECT_TRUE(ZEMBody(m_wire).CheckValidity());
  std::vector<int32_t> vertices;
  ZEMBody(m_wire).GetVertices(version, &vertices, true);
  EXPECT_EQ(vertices.size(), 4u) << "the square is closed again";
  EXPECT_NEAR(WireLength(), 16.0, 1e-9);
  EXPECT_TRUE(m_update->GetProfileMappingData().IsEmpty());

  // The same request again jumps back to the split and swept state, and reverts the same way.
  const std::vector<int32_t> marks = Sweeper().TestGetSweptPMarks();
  ASSERT_TRUE(Sweeper().PrepareProfilesForUpdate({bottom}, false, result));
  EXPECT_EQ(Sweeper().TestGetSweptPMarks(), marks);
  EXPECT_EQ(Edges().size(), 1u);
  EXPECT_EQ(ZEMBody(m_wire).GetConstructions(version), constructions);
  EXPECT_EQ(m_update->GetProfileMappingData().GetWireEdges().size(), 3u);
  ASSERT_TRUE(Sweeper().RevertSweptProfiles());
  EXPECT_EQ(Edges().size(), 4u);
  EXPECT_TRUE(ZEMBody(m_wire).CheckValidity());
}

// The middle three edges of an open zigzag of five split off and swept: the split leaves the two
// end edges apart, and the revert joins all five again.
TEST_F(ProfileSweepTest, AnInteriorSplitOfAnOpenWireIsJoinedWhole) {
  MakeProfile(Wire({{true, fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), 2},
                    {true, fx::Vec(2, 0, 0), fx::Vec(0, 1, 0), 2},
                    {true, fx::Vec(2, 2, 0), fx::Vec(1, 0, 0), 2},
                    {true, fx::Vec(4, 2, 0), fx::Vec(0, 1, 0), 2},
                    {true, fx::Vec(4, 4, 0), fx::Vec(1, 0, 0), 2}}));
  m_session->SetAllowSelfIntersectingProfileBodies(true);
  ASSERT_EQ(Edges().size(), 5u);
  const int32_t middle = EdgeAlongXAt(2);
  ASSERT_NE(middle, 0);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_TRUE(Sweeper().PrepareProfilesForUpdate({middle}, true, result));
  EXPECT_EQ(m_update->GetProfileMappingData().GetWireEdges().size(), 3u);
  EXPECT_EQ(Edges().size(), 1u);
  ASSERT_TRUE(Sweeper().RevertSweptProfiles());
  EXPECT_EQ(Type(), kWire);
  EXPECT_EQ(Edges().size(), 5u);
  std::vector<int32_t> vertices;
  ZEMBody(m_wire).GetVertices(m_session->GetVersion(), &vertices, true);
  EXPECT_EQ(vertices.size(), 6u);
  EXPECT_TRUE(ZEMBody(m_wire).CheckValidity());
  EXPECT_NEAR(WireLength(), 10.0, 1e-9);
}

// Requests naming no profile edge (a dead tag, a block face) sweep nothing; sweeping edges of a
// body that is no wire, or of a wire of no profile, is refused and leaves the body as it was.
// A list naming every edge of the wire sweeps the body itself, without a split.
TEST_F(ProfileSweepTest, WhatIsNoProfileWireIsLeftAlone) {
  MakeProfile(fx::TriangleWire());
  m_session->SetAllowSelfIntersectingProfileBodies(true);
  const LX_TAG_t block = fx::Block();
  const int32_t face = fx::FaceOfClass(block, LX_CLASS_plane);
  ZEM::ResultType result = static_cast<ZEM::ResultType>(7);
  ASSERT_TRUE(Sweeper().PrepareProfilesForUpdate({face, 987654}, true, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(m_update->GetProfileMappingData().IsEmpty());
  EXPECT_EQ(Type(), kWire);
  ASSERT_TRUE(Sweeper().RevertSweptProfiles());

  std::vector<int32_t> blockEdges;
  ZEMBody(block).GetEdges(m_session->GetVersion(), &blockEdges, true);
  EXPECT_FALSE(Sweeper().TestSweepWirebodyEdges(ZEMBody(block), {blockEdges.front()}));
  EXPECT_TRUE(ZEMBody(block).CheckValidity());
  EXPECT_NEAR(kwmtest::Volume(block), 10.0 * 20 * 30, 1e-6);
  const LX_TAG_t stray = Wire({{true, fx::Vec(20, 0, 0), fx::Vec(1, 0, 0), 4},
                               {true, fx::Vec(24, 0, 0), fx::Vec(0, 1, 0), 4}});
  ASSERT_NE(stray, 0);
  EXPECT_FALSE(Sweeper().TestSweepWirebodyEdges(ZEMBody(stray), {}));
  EXPECT_EQ(ZEMBody(stray).GetType(), kWire);

  ASSERT_TRUE(Sweeper().TestSweepWirebodyEdges(ZEMBody(m_wire), Edges()));
  EXPECT_EQ(Type(), kSheet);
  EXPECT_TRUE(ZEMBody(m_wire).GetConstructions(m_session->GetVersion()).empty()) << "no split";
  Profile* profile = m_session->GetProfile(ZEMBody(m_wire), true);
  ASSERT_NE(profile, nullptr);
  ASSERT_TRUE(profile->TestRevertToWireBodies());
  ExpectTriangleWire();
}

// With nothing swept, profile edges are still told by their bodies but have no swept face.
TEST_F(ProfileSweepTest, WithNothingSweptProfileEdgesHaveNoSweptEntities) {
  MakeProfile(fx::TriangleWire());
  const int32_t edge = Edges().front();
  int32_t out = -1;
  EXPECT_TRUE(m_update->EntityIsProfileEdge(edge, &out));
  EXPECT_EQ(out, 0);
  int32_t tag = edge;
  EXPECT_FALSE(m_update->MapToSweptFaceIfEntityIsProfileEdge(tag));
  EXPECT_EQ(tag, edge);
  EXPECT_FALSE(m_update->GetEntityForFaceChange(edge, out));
  EXPECT_EQ(out, 0);
  EXPECT_FALSE(m_update->EntityIsProfileSweptFace(edge, nullptr));
  const LX_TAG_t block = fx::Block(10, 10, 10, fx::Vec(50, 0, 0));
  const int32_t face = fx::FaceOfClass(block, LX_CLASS_plane);
  EXPECT_TRUE(m_update->GetEntityForFaceChange(face, out));
  EXPECT_EQ(out, face);
}

// A recorded sweep is reused by a covered request: the marks are rolled to and the mapping is
// the backup; a request with one entity more sweeps afresh and records new marks, and a sweep
// without reuse deletes them.
TEST_F(ProfileSweepTest, RecordedSweepsAreReusedForCoveredRequests) {
  MakeProfile(fx::TriangleWire());
  m_session->SetAllowSelfIntersectingProfileBodies(false);
  const std::vector<int32_t> edges = Edges();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_TRUE(Sweeper().PrepareProfilesForUpdate({edges[0], edges[1]}, false, result));
  const std::vector<int32_t> marks = Sweeper().TestGetSweptPMarks();
  ASSERT_EQ(marks.size(), 1u) << "one partition";
  EXPECT_TRUE(Sweeper().TestCheckPMarks());
  int32_t face = 0;
  ASSERT_TRUE(m_update->EntityIsProfileEdge(edges[0], &face));
  EXPECT_EQ(Sweeper().TestGetBackupProfileMappingData().SweptFaceOf(edges[0]), face);
  ASSERT_TRUE(Sweeper().RevertSweptProfiles());
  ExpectTriangleWire();
  EXPECT_EQ(Sweeper().TestGetSweptPMarks(), marks) << "the revert keeps the marks";

  ASSERT_TRUE(Sweeper().PrepareProfilesForUpdate({edges[1]}, false, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Type(), kSheet);
  EXPECT_EQ(Sweeper().TestGetSweptPMarks(), marks) << "reused, not swept again";
  int32_t again = 0;
  EXPECT_TRUE(m_update->EntityIsProfileEdge(edges[0], &again));
  EXPECT_EQ(again, face);
  EXPECT_TRUE(m_lx.EntityIsFace(again));
  ASSERT_TRUE(Sweeper().RevertSweptProfiles());
  ExpectTriangleWire();

  ASSERT_TRUE(Sweeper().PrepareProfilesForUpdate({edges[0], edges[1], edges[2]}, false, result));
  ASSERT_EQ(Sweeper().TestGetSweptPMarks().size(), 1u);
  EXPECT_FALSE(m_lx.PmarkIs(marks.front())) << "the old mark went";
  EXPECT_TRUE(Sweeper().TestCheckPMarks());
  ASSERT_TRUE(Sweeper().RevertSweptProfiles());

  ASSERT_TRUE(Sweeper().PrepareProfilesForUpdate({edges[0]}, true, result));
  EXPECT_TRUE(Sweeper().IsEmpty());
  ASSERT_TRUE(Sweeper().RevertSweptProfiles());
  ExpectTriangleWire();
}

// Two wires of one profile in one partition: both swept, one mark for the partition.
TEST_F(ProfileSweepTest, BodiesOfOnePartitionShareOneMark) {
  const LX_TAG_t first = fx::TriangleWire();
  const LX_TAG_t second = Wire({{true, fx::Vec(10, 0, 0), fx::Vec(1, 0, 0), 4},
                                {true, fx::Vec(10, 0, 0), fx::Vec(0, 1, 0), 4}});
  ASSERT_NE(second, 0);
  m_session->BodySeen(ZEMBody(first));
  m_session->BodySeen(ZEMBody(second));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_NE(Profile::Create(m_session, {ZEMBody(first), ZEMBody(second)}, Vec(0, 0, 0),
                            Dir::ZAxis(), Dir::XAxis(), &result),
            nullptr);
  ASSERT_TRUE(m_update->InitialiseProfileData(result));
  ASSERT_EQ(m_lx.EntityAskPartition(first), m_lx.EntityAskPartition(second));
  m_session->SetAllowSelfIntersectingProfileBodies(false);
  std::vector<int32_t> requested;
  for (LX_TAG_t body : {first, second}) {
    std::vector<int32_t> edges;
    ZEMBody(body).GetEdges(m_session->GetVersion(), &edges, true);
    requested.push_back(edges.front());
  }
  ASSERT_TRUE(Sweeper().PrepareProfilesForUpdate({requested[0], requested[1]}, false, result));
  EXPECT_EQ(m_update->GetProfileMappingData().GetSweptBodies().size(), 2u);
  EXPECT_EQ(ZEMBody(first).GetType(), kSheet);
  EXPECT_EQ(ZEMBody(second).GetType(), kSheet);
  EXPECT_EQ(Sweeper().TestGetSweptPMarks().size(), 1u);
  ASSERT_TRUE(Sweeper().RevertSweptProfiles());
  EXPECT_EQ(ZEMBody(first).GetType(), kWire);
  EXPECT_EQ(ZEMBody(second).GetType(), kWire);
  EXPECT_TRUE(ZEMBody(second).CheckValidity());
}

// The entities of a model change while the triangle is swept: swept faces, opposite edges and
// swept edges give way to the profile entities they stand for.
TEST_F(ProfileSweepTest, ProfileEditTrackingListsNameProfileEntities) {
  MakeProfile(fx::TriangleWire());
  const std::vector<int32_t> edges = Edges();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_TRUE(m_update->TestPrepareProfilesForUpdate({edges[0]}, result));
  const ProfileMappingData& mapping = m_update->GetProfileMappingData();
  std::vector<int32_t> vertices;
  m_lx.EdgeAskVertices(edges[0], vertices);
  const int32_t swept = mapping.SweptEdgeOf(vertices[0]);
  const LX_TAG_t block = fx::Block(10, 10, 10, fx::Vec(50, 0, 0));
  const int32_t other = fx::FaceOfClass(block, LX_CLASS_plane);

  for (bool keepVertices : {false, true}) {
    SCOPED_TRACE(keepVertices);
    std::vector<int32_t> deleted{mapping.SweptFaceOf(edges[0]), edges[0],
                                 mapping.OppositeEdgeOf(edges[1]), swept, other};
    std::vector<int32_t> modified{edges[1], edges[0], swept, other};
    std::vector<int32_t> created{other, mapping.SweptFaceOf(edges[2])};
    m_update->ProcessTrackingDataEntitiesForProfileEdit(created, modified, deleted, keepVertices);
    std::vector<int32_t> expectDeleted{edges[0]};
    if (keepVertices) expectDeleted.push_back(vertices[0]);
    expectDeleted.push_back(other);
    EXPECT_EQ(deleted, expectDeleted);
    std::vector<int32_t> expectModified{edges[0]};
    if (keepVertices) expectModified.push_back(vertices[0]);
    expectModified.push_back(other);
    EXPECT_EQ(modified, expectModified) << "an edge whose face was not touched goes";
    EXPECT_EQ(created, std::vector<int32_t>{other});
  }
  KWM_ENTITY_track_record_r_s label{};
  label.record_class = 50020;
  EXPECT_TRUE(m_update->ProcessTrackingDataEntitiesForProfileEdit(label));
  // A map record from swept faces to swept faces names wire edges afterwards.
  int sources[] = {other, mapping.SweptFaceOf(edges[0])};
  int products[] = {mapping.SweptFaceOf(edges[1]), mapping.SweptFaceOf(edges[0])};
  KWM_ENTITY_track_record_r_s map{50005, 50021, 2, sources, nullptr, 2, products};
  EXPECT_TRUE(m_update->ProcessTrackingDataEntitiesForProfileEdit(map));
  EXPECT_EQ(sources[0], other) << "no swept face";
  EXPECT_EQ(sources[1], edges[0]);
  EXPECT_EQ(products[0], edges[1]);
  EXPECT_EQ(products[1], edges[0]);
  // A profile product that is no face spoils the record.
  int edgeProducts[] = {swept};
  KWM_ENTITY_track_record_r_s spoilt{50005, 50021, 0, nullptr, nullptr, 1, edgeProducts};
  EXPECT_FALSE(m_update->ProcessTrackingDataEntitiesForProfileEdit(spoilt));
  ASSERT_TRUE(Sweeper().RevertSweptProfiles());
  ExpectTriangleWire();
}

// A requested arc is recorded before the sweep; the revert gives it back its circle as it was.
TEST_F(ProfileSweepTest, ACircularProfileEdgeKeepsItsCircleThroughTheSweep) {
  MakeProfile(Wire({{true, fx::Vec(0, 0, 0), fx::Vec(-1, 0, 0), 4},
                    {false, fx::Vec(0, 2, 0), fx::Vec(0, -2, 0), M_PI / 2}}));
  m_session->SetAllowSelfIntersectingProfileBodies(false);
  int32_t arc = 0;
  for (int32_t edge : Edges())
    if (m_lx.TopolAskGeometryClass(edge) == LX_CLASS_circle) arc = edge;
  ASSERT_NE(arc, 0);
  const bool reversed = m_lx.TopolIsReversed(arc);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_TRUE(Sweeper().PrepareProfilesForUpdate({arc}, true, result));
  EXPECT_EQ(Sweeper().TestGetCircularEdgeOrientationDataArraySize(), 1u);
  EXPECT_EQ(Type(), kSheet);
  ASSERT_TRUE(Sweeper().RevertSweptProfiles());
  EXPECT_EQ(Type(), kWire);
  ASSERT_TRUE(m_lx.EntityIs(arc));
  Vec axis, reference;
  double centre[3] = {};
  double radius = 0;
  m_lx.CircleAsk(m_lx.EntityAskGeometry(arc), axis, reference, centre, radius);
  EXPECT_TRUE(Vec::IsCoincident(Vec(centre[0], centre[1], centre[2]), Vec(0, 2, 0), 1e-9));
  EXPECT_TRUE(Vec::IsCoincident(axis, Vec(0, 0, 1), 1e-9));
  EXPECT_EQ(m_lx.TopolIsReversed(arc), reversed);
  EXPECT_NEAR(radius, 2.0, 1e-9);
  // Nothing swept: the records are still there to be checked again.
  EXPECT_TRUE(Sweeper().RevertSweptProfiles());
  EXPECT_EQ(Sweeper().TestGetCircularEdgeOrientationDataArraySize(), 1u);
}

// Clearing the update manager reverts what is swept and deletes the recorded marks.
// While the triangle is swept, a dependent chamfer between its edges gets a copy naming the
// swept faces; one with an under that is no profile edge gets none.
TEST_F(ProfileSweepTest, ADependentChamferOnProfileEdgesIsCopiedOntoTheSweptFaces) {
  MakeProfile(fx::TriangleWire());
  const std::vector<int32_t> edges = Edges();
  ASSERT_EQ(edges.size(), 3u);
  ChamferDataUnit onEdges;
  onEdges.SetChamferEntity(edges[0]);
  onEdges.SetUnders(edges[1], edges[2]);
  const int32_t block = fx::Block();
  ChamferDataUnit offProfile;
  offProfile.SetChamferEntity(edges[1]);
  offProfile.SetUnders(edges[2], fx::Faces(block)[0]);
  ConfigureConnectionArray connections;
  connections.AddDependentChamferConnection(new DependentChamferConnection(onEdges));
  connections.AddDependentChamferConnection(new DependentChamferConnection(offProfile));
  connections.DuplicateSweptDependentChamferConnections(m_update);
  EXPECT_EQ(connections.GetDependentChamferConnectionCount(), 2) << "nothing swept, no copy";

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_TRUE(m_update->TestPrepareProfilesForUpdate({edges[0]}, result));
  ASSERT_EQ(Type(), kSheet);
  const ProfileMappingData& mapping = m_update->GetProfileMappingData();
  connections.DuplicateSweptDependentChamferConnections(m_update);
  ASSERT_EQ(connections.GetDependentChamferConnectionCount(), 3);
  const auto* copy = static_cast<const DependentChamferConnection*>(
      connections.GetDependentChamferConnectionOfChamferEntity(mapping.SweptFaceOf(edges[0])));
  ASSERT_NE(copy, nullptr);
  std::vector<int32_t> unders;
  copy->GetChamferData().GetFlatUnders(unders);
  EXPECT_EQ(unders, (std::vector<int32_t>{mapping.SweptFaceOf(edges[1]),
                                          mapping.SweptFaceOf(edges[2])}));
  EXPECT_NE(connections.GetDependentChamferConnectionOfChamferEntity(edges[0]), nullptr)
      << "the source stays";
  EXPECT_EQ(connections.GetDependentChamferConnectionOfChamferEntity(
                mapping.SweptFaceOf(edges[1])),
            nullptr);
  ConfigureConnectionArray::ConnectionList listed;
  EXPECT_EQ(connections.GetDependentObjectsOfType(mapping.SweptFaceOf(edges[2]),
                                                  ConfigureConnectionTypeDependentChamfer,
                                                  &listed),
            1);
  m_update->Clear();
  ExpectTriangleWire();
  m_lx.EntityDelete(block);
}

// While the triangle is swept, an identical class and an offset relation naming its edges get
// copies naming the swept faces; the class's copy takes the source's place under its head, and a
// relation naming no profile edge gets none.
TEST_F(ProfileSweepTest, ClassAndRelationConnectionsOnProfileEdgesAreCopiedOntoTheSweptFaces) {
  MakeProfile(fx::TriangleWire());
  const std::vector<int32_t> edges = Edges();
  ASSERT_EQ(edges.size(), 3u);
  const int32_t block = fx::Block();
  const int32_t face = fx::Faces(block)[0];
  const auto ref = [this](int32_t entity) {
    return Reference::TestCreate(m_session, entity, nullptr);
  };
  EquivalenceClass* sides = EquivalenceClass::Create(m_session, {ref(edges[0]), ref(edges[1])});
  ASSERT_NE(sides, nullptr);
  ASSERT_NE(sides->GetOrMakeHeadReference(true), nullptr);
  Relation* onEdges = Relation::TestCreateInvalid(0, m_session, ZEM::RelationTypeOffset, 1.0,
                                                  ref(edges[1]), ref(edges[2]), nullptr);
  Relation* offProfile = Relation::TestCreateInvalid(0, m_session, ZEM::RelationTypeOffset, 1.0,
                                                     ref(face), ref(fx::Faces(block)[1]), nullptr);
  ASSERT_TRUE(onEdges != nullptr && offProfile != nullptr);
  ConfigureConnectionArray connections;
  auto* classSource = new ConfigureConnectionIdenticalEC(sides);
  connections.AddConfigureConnectionIdenticalEquivalenceClass(classSource, sides);
  const int32_t head = classSource->GetHeadEntity();
  ASSERT_NE(head, 0);
  auto* relationSource = new ConfigureConnectionOffsetRelation(onEdges);
  connections.AddConfigureConnectionOffsetRelation(relationSource, onEdges);
  auto* offSource = new ConfigureConnectionOffsetRelation(offProfile);
  connections.AddConfigureConnectionOffsetRelation(offSource, offProfile);
  const auto classConnection = [&] {
    return static_cast<const ConfigureConnectionIdenticalEC*>(
        connections.GetConfigureConnectionRepresentingIdenticalEquivalentClass(sides));
  };
  const auto relationConnection = [&](Relation* relation) {
    return static_cast<const ConfigureConnectionOffsetRelation*>(
        connections.GetConfigureConnectionRepresentingOffsetRelation(relation));
  };
  connections.DuplicateSweptIdenticalECConnections(m_update);
  connections.DuplicateSweptOffsetRelationConnections(m_update);
  EXPECT_EQ(classConnection(), classSource) << "nothing swept, no copy";
  EXPECT_EQ(relationConnection(onEdges), relationSource);

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_TRUE(m_update->TestPrepareProfilesForUpdate({edges[0]}, result));
  ASSERT_EQ(Type(), kSheet);
  const ProfileMappingData& mapping = m_update->GetProfileMappingData();
  connections.DuplicateSweptIdenticalECConnections(m_update);
  connections.DuplicateSweptOffsetRelationConnections(m_update);

  const ConfigureConnectionIdenticalEC* classCopy = classConnection();
  ASSERT_NE(classCopy, classSource);
  std::vector<int32_t> entities;
  classCopy->GetEntityList(entities);
  EXPECT_EQ(entities, (std::vector<int32_t>{mapping.SweptFaceOf(edges[0]),
                                            mapping.SweptFaceOf(edges[1])}));
  ConfigureConnectionArray::ConnectionList listed;
  connections.GetDependentObjectsOfType(head, ConfigureConnectionTypeIdenticalEC, &listed);
  EXPECT_EQ(listed, ConfigureConnectionArray::ConnectionList{classCopy})
      << "the copy in the source's place under the head";

  const ConfigureConnectionOffsetRelation* relationCopy = relationConnection(onEdges);
  ASSERT_NE(relationCopy, relationSource);
  relationCopy->GetEntityList(entities);
  EXPECT_EQ(entities, (std::vector<int32_t>{mapping.SweptFaceOf(edges[1]),
                                            mapping.SweptFaceOf(edges[2])}));
  listed.clear();
  connections.GetDependentObjectsOfType(edges[1], ConfigureConnectionTypeOffsetRelation, &listed);
  EXPECT_EQ(listed, ConfigureConnectionArray::ConnectionList{relationSource})
      << "the source stays registered";
  EXPECT_EQ(relationConnection(offProfile), offSource);
  m_update->Clear();
  ExpectTriangleWire();
  m_lx.EntityDelete(block);
}

TEST_F(ProfileSweepTest, ClearingTheUpdateRevertsTheSweep) {
  MakeProfile(fx::TriangleWire());
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_TRUE(m_update->TestPrepareProfilesForUpdate({Edges().front()}, result));
  const std::vector<int32_t> marks = Sweeper().TestGetSweptPMarks();
  ASSERT_EQ(marks.size(), 1u);
  ASSERT_EQ(Type(), kSheet);
  m_update->Clear();
  ExpectTriangleWire();
  EXPECT_TRUE(Sweeper().IsEmpty());
  EXPECT_FALSE(m_lx.PmarkIs(marks.front()));
}

// The vertex at the origin where two profile edges meet, their curves after the solved changes.
TEST_F(ProfileSweepTest, AVertexIsAmbiguousWhereItsCurvesCrossRatherThanTouch) {
  const double quarter = M_PI / 2;
  const Curve along{true, fx::Vec(0, 0, 0), fx::Vec(-1, 0, 0), 4};
  const Curve opposite{true, fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), 4};
  const Curve slanted{true, fx::Vec(0, 0, 0), fx::Vec(-1, -1, 0), 4};
  // Circles through the origin: about (0, 2) radius 2, (0, 3) radius 3, (0, -3) radius 3 and
  // (2, 0) radius 2.
  const Curve small{false, fx::Vec(0, 2, 0), fx::Vec(0, -2, 0), quarter};
  const Curve large{false, fx::Vec(0, 3, 0), fx::Vec(0, -3, 0), quarter};
  const Curve below{false, fx::Vec(0, -3, 0), fx::Vec(0, 3, 0), quarter};
  const Curve beside{false, fx::Vec(2, 0, 0), fx::Vec(-2, 0, 0), quarter};
  struct Row {
    const char* what;
    std::vector<Curve> curves;
    bool ambiguous;
  } rows[] = {
      {"two lines at an angle", {along, slanted}, false},
      {"two lines in one", {along, opposite}, true},
      {"a line tangent to a circle", {along, small}, false},
      {"a secant line", {slanted, small}, true},
      {"circles touching outside", {small, below}, false},
      {"small circle inside the large", {small, large}, false},
      {"large circle around the small", {large, small}, false},
      {"circles crossing", {small, beside}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    MakeProfile(Wire(row.curves));
    if (HasFatalFailure()) return;
    const int32_t origin = VertexAtOrigin();
    ASSERT_NE(origin, 0);
    EXPECT_EQ(m_update->VertexPositionIsAmbiguousAfterEdgeTransform(origin, nullptr, false),
              row.ambiguous);
  }
}

// A solved change turns the slanted line onto the other one's line.
TEST_F(ProfileSweepTest, ASolvedChangeCanMakeAVertexAmbiguous) {
  MakeProfile(Wire({{true, fx::Vec(0, 0, 0), fx::Vec(-1, 0, 0), 4},
                    {true, fx::Vec(0, 0, 0), fx::Vec(0, 1, 0), 4}}));
  const std::vector<int32_t> edges = Edges();
  ASSERT_EQ(edges.size(), 2u);
  const int32_t origin = VertexAtOrigin();
  ASSERT_NE(origin, 0);
  EXPECT_FALSE(m_update->VertexPositionIsAmbiguousAfterEdgeTransform(origin, nullptr, false));
  Xform turn;
  Xform::SetRotationAngle(turn, Vec(0, 0, 1), M_PI / 2);
  const ChangedGeomData change = updatetest::TransformChange(turn);
  for (int32_t edge : edges) {
    SCOPED_TRACE(edge);
    std::map<int32_t, ChangedGeomData> changes{{edge, change}};
    EXPECT_TRUE(m_update->VertexPositionIsAmbiguousAfterEdgeTransform(origin, &changes, false));
  }
}

}  // namespace
