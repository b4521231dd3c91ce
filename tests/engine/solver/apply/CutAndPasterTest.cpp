// Cut and paste on real bodies: a boss cut out of a 100 x 60 x 40 block, the rest of the body
// changed by the toolkit, the boss pasted back moved; the refusals of the cut and of the paste;
// the lump tests on boundaries; the trimming of a face-change request by the cut faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "fixtures/Fixtures.h"
#include "SolvedChangeSupport.h"
#include "edits/Model.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "solver/apply/FaceChangeOptions.h"
#include "solver/apply/FaceChanger.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"
#include "solver/apply/CutAndPaster.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;
// The block and its boss of radius 10 and height 8 on the middle of the top.
constexpr double kBlockVolume = 100.0 * 60 * 40;
constexpr double kBossVolume = kPi * 10 * 10 * 8;

using Statuses = std::vector<std::pair<int, int>>;

// The edge the two faces share, closed edges included; 0 for none.
int SharedEdge(int a, int b) {
  const std::vector<LX_TAG_t> edges = fx::FaceEdges(b);
  for (LX_TAG_t edge : fx::FaceEdges(a))
    if (std::find(edges.begin(), edges.end(), edge) != edges.end()) return edge;
  return 0;
}

class CutAndPasterTest : public modeltest::ReferenceSessionTest {
 protected:
  struct Boss {
    LX_TAG_t body = 0;
    int side = 0;
    int top = 0;
    int base = 0;  // the block's top face
  };
  static Boss MakeBoss(double x = 50, double y = 30) {
    Boss boss;
    boss.body = fx::BlockWithBoss(100, 60, 40, 10, 8);
    boss.side = kwmtest::FaceNear(boss.body, x + 10, y, 44);
    boss.top = kwmtest::FaceNear(boss.body, x, y, 48);
    boss.base = kwmtest::FaceNear(boss.body, x, y, 40, LX_CLASS_plane);
    return boss;
  }
  // The boss as one lump moved by the transform, with its boundary as lump formation leaves it.
  CutAndPasteLump& AddBossLump(CutAndPaster& cp, const Boss& boss, int transform) {
    cp.TestGetLumps().emplace_back(&cp, std::vector<int32_t>{boss.side, boss.top}, transform,
                                   CutAndPasteLump::kKindConcaveBoundary);
    CutAndPasteLump& lump = cp.TestGetLumps().back();
    const int edge = SharedEdge(boss.side, boss.base);
    EXPECT_NE(edge, 0);
    lump.boundaryEdges = {edge};
    lump.boundaryEdgeFaces = {boss.side, boss.base};
    return lump;
  }
  // The model's face change of the faces, each with its own record, through the cut-and-paster.
  int FaceChange(CutAndPaster& cp, LX_TAG_t body, std::vector<int> faces,
                 std::vector<KWM_FACE_change_s> records) {
    std::vector<int> indices;
    for (size_t i = 0; i < faces.size(); ++i) indices.push_back(static_cast<int>(i));
    std::set<ZEMBody> bodies{ZEMBody(body)};
    KWM_FACE_change_o_s options{};
    KWM_ENTITY_track_r_s tracking{};
    const int code = Model::FaceChange(m_session, faces, indices, bodies, records, 1e-6, &options,
                                       &tracking, true, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, &cp);
    KWM_ENTITY_track_r_f(&tracking);
    return code;
  }
};

// The boss moved 10 along x by cut and paste, alone and while the toolkit moves the block's
// side at x = 100 out by 5: the body stays valid, keeps the boss's volume and grows by the
// side's slab, the boss's side is the cylinder about the new axis, and the lump's history
// reads cut then paste.
TEST_F(CutAndPasterTest, BossCutOutAndPastedMovedKeepsVolumeAndValidity) {
  for (bool withSide : {false, true}) {
    SCOPED_TRACE(withSide ? "with the side moved" : "the boss alone");
    const Boss boss = MakeBoss();
    ASSERT_NE(boss.body, 0);
    ASSERT_NEAR(kwmtest::Volume(boss.body), kBlockVolume + kBossVolume, 1e-6 * kBlockVolume);
    CutAndPaster cp(m_session);
    const int moved = kwmtest::Translation(10, 0, 0);
    AddBossLump(cp, boss, moved);
    std::vector<int> faces{boss.side, boss.top};
    std::vector<KWM_FACE_change_s> records{kwmtest::Transform(moved), kwmtest::Transform(moved)};
    const int side = kwmtest::FaceNear(boss.body, 100, 30, 20);
    if (withSide) {
      faces.push_back(side);
      records.push_back(kwmtest::Transform(kwmtest::Translation(5, 0, 0)));
    }
    ASSERT_EQ(FaceChange(cp, boss.body, faces, records), 0);
    EXPECT_TRUE(kwmtest::Valid(boss.body));
    const double block = withSide ? 105.0 * 60 * 40 : kBlockVolume;
    EXPECT_NEAR(kwmtest::Volume(boss.body), block + kBossVolume, 1e-6 * block);
    const int cylinder = kwmtest::FaceNear(boss.body, 70, 30, 44, LX_CLASS_cyl);
    ASSERT_NE(cylinder, 0);
    kwmtest::ExpectCylinder(cylinder, 60, 30, 10);
    if (withSide) kwmtest::ExpectPlane(side, 1, 0, 0, 105);
    const CutAndPasteLump& lump = cp.GetLumps().front();
    EXPECT_EQ(lump.statusHistory, (Statuses{{LumpStatusStepCut, LumpStatusOutcomeSuccess},
                                            {LumpStatusStepPaste, LumpStatusOutcomeSuccess}}));
    EXPECT_TRUE(lump.toBeCut);
    EXPECT_EQ(lump.cutBody, 0) << "the cut body outlives the paste until the model deletes it";
    // The model applied and released every record.
    EXPECT_TRUE(cp.GetCutTracking().empty());
    EXPECT_TRUE(cp.GetPasteTracking().empty());
    EXPECT_TRUE(cp.GetFaceChangeTracking().empty());
    m_session->GetLXUtils().EntityDelete(boss.body);
  }
}

// A reference on the boss's side follows it through the cut and the paste: it names the
// pasted cylinder about the new axis, read from the copy of its attribute the paste left on the
// body while the cut body kept its own.
TEST_F(CutAndPasterTest, AReferenceOnTheLumpFollowsItThroughCutAndPaste) {
  const Boss boss = MakeBoss();
  Part::Create(m_session, {ZEMBody(boss.body)});
  Reference* side = Reference::TestCreate(m_session, boss.side, nullptr);
  ASSERT_NE(side, nullptr);
  CutAndPaster cp(m_session);
  const int moved = kwmtest::Translation(10, 0, 0);
  AddBossLump(cp, boss, moved);
  ASSERT_EQ(FaceChange(cp, boss.body, {boss.side, boss.top},
                       {kwmtest::Transform(moved), kwmtest::Transform(moved)}),
            0);
  const int32_t now = side->GetEntityTag();
  ASSERT_TRUE(m_session->GetLXUtils().EntityIs(now));
  EXPECT_EQ(now, kwmtest::FaceNear(boss.body, 70, 30, 44, LX_CLASS_cyl));
  kwmtest::ExpectCylinder(now, 60, 30, 10);
  EXPECT_TRUE(kwmtest::Valid(boss.body));
  EXPECT_NEAR(kwmtest::Volume(boss.body), kBlockVolume + kBossVolume, 1e-6 * kBlockVolume);
  m_session->GetLXUtils().EntityDelete(boss.body);
}

// A cut the toolkit refuses answers 18024 before any change and leaves the body as it was; a
// paste it refuses answers 18026 after the cut and the change and rolls the body back. Either
// way the lump is dropped, so a retry runs without it.
TEST_F(CutAndPasterTest, RefusedCutOrPasteIsReportedAndRolledBack) {
  const struct {
    const char* name;
    bool cutAcrossBodies;
    double dz;
    int code;
    Statuses history;
  } rows[] = {
      {"cut across two bodies", true, 0, Model::kCutFailed,
       {{LumpStatusStepCut, LumpStatusOutcomeToolkitFailed}}},
      {"pasted clear of the body", false, 100, Model::kPasteFailed,
       {{LumpStatusStepCut, LumpStatusOutcomeSuccess},
        {LumpStatusStepPaste, LumpStatusOutcomeToolkitFailed}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Boss boss = MakeBoss();
    const LX_TAG_t other = fx::Block(10, 10, 10);
    const std::string before = fx::Describe(boss.body);
    CutAndPaster cp(m_session);
    const int moved = kwmtest::Translation(0, 0, row.dz);
    CutAndPasteLump& lump = AddBossLump(cp, boss, moved);
    if (row.cutAcrossBodies) lump.faces.push_back(kwmtest::FaceNear(other, 5, 5, 10));
    const int side = kwmtest::FaceNear(boss.body, 100, 30, 20);
    EXPECT_EQ(FaceChange(cp, boss.body, {boss.side, boss.top, side},
                         {kwmtest::Transform(moved), kwmtest::Transform(moved),
                          kwmtest::Transform(kwmtest::Translation(5, 0, 0))}),
              row.code);
    EXPECT_EQ(fx::Describe(boss.body), before);
    EXPECT_TRUE(kwmtest::Valid(boss.body));
    EXPECT_NEAR(kwmtest::Volume(boss.body), kBlockVolume + kBossVolume, 1e-6 * kBlockVolume);
    EXPECT_EQ(cp.GetLumps().front().statusHistory, row.history);
    EXPECT_FALSE(cp.GetLumps().front().toBeCut);
    EXPECT_EQ(cp.GetNumberOfLumpsToCut(), 0);
    std::set<int32_t> toCut{1};
    EXPECT_EQ(cp.GetFacesToCut(toCut), 0);
    EXPECT_TRUE(toCut.empty());
    m_session->GetLXUtils().EntityDelete(boss.body);
    m_session->GetLXUtils().EntityDelete(other);
  }
}

// Update method 2 cuts and pastes at once. Faces that no rigid group or rigid feature holds
// make no lump: the face changer's change of the boss goes through as a plain face change, the
// session's cut-and-paste count stays and nothing is handed back for reintegration.
TEST_F(CutAndPasterTest, AutomaticUpdateWithoutLumpsChangesTheFacesPlainly) {
  const Boss boss = MakeBoss();
  Part::Create(m_session, {ZEMBody(boss.body)});
  m_session->SetUpdateMethod(ZEM::UpdateMethodAutomatic);
  if (m_session->GetUpdateManager() == nullptr) m_session->CreateUpdateManager();
  UpdateManager* manager = m_session->GetUpdateManager();
  ConfigureConnectionArray connections;
  LaminarEdgeControlDataUnitArray controls;
  FaceChanger fc(m_session, std::set<ZEMBody>{ZEMBody(boss.body)}, false, nullptr, connections,
                 controls, ZEM::StepFaceOff, ZEM::StepFaceOff, true);
  FaceChanger::ChangeMap changes{{boss.side, applytest::Moved(10, 0, 0)},
                                 {boss.top, applytest::Moved(10, 0, 0)}};
  ASSERT_TRUE(fc.Setup(changes, m_session->GetOperationsManager(), manager, nullptr));
  FaceChangeOptions options;
  std::map<int32_t, int32_t> reintegrate;
  int count = -1;
  m_session->GetCutAndPasteFaces(&count);
  EXPECT_EQ(manager->FaceChangeByUpdateMethod(fc, options, nullptr, nullptr, nullptr, &reintegrate),
            0);
  EXPECT_TRUE(kwmtest::Valid(boss.body));
  EXPECT_NEAR(kwmtest::Volume(boss.body), kBlockVolume + kBossVolume, 1e-6 * kBlockVolume);
  kwmtest::ExpectCylinder(kwmtest::FaceNear(boss.body, 70, 30, 44, LX_CLASS_cyl), 60, 30, 10);
  int after = -1;
  m_session->GetCutAndPasteFaces(&after);
  EXPECT_EQ(after, count);
  EXPECT_TRUE(reintegrate.empty());
  m_session->GetLXUtils().EntityDelete(boss.body);
}

// Without a lump to cut the cut answers true, cuts nothing and leaves the toolkit code alone.
TEST_F(CutAndPasterTest, NothingToCutCutsNothing) {
  CutAndPaster cp(m_session);
  std::set<int32_t> cut{7};
  int code = 42;
  EXPECT_TRUE(cp.CutFaces(cut, code));
  EXPECT_TRUE(cut.empty());
  EXPECT_EQ(code, 42);
  EXPECT_TRUE(cp.PasteFaces());
}

// Three faces on records 0, 1 and 1, the face of record 0 cut: two faces on record 0, one record.
TEST(CutAndPasterRequestTest, CutFacesLeaveTheRequestWithItsRecordsRenumbered) {
  std::vector<int> faces{11, 12, 13};
  std::vector<int> indices{0, 1, 1};
  std::vector<KWM_FACE_change_s> records(2);
  records[0].kind = KWM_change_offset_c;
  records[1].kind = KWM_change_taper_c;
  CutAndPaster::RemoveCutFacesFromChangeRequest({11}, faces, indices, records);
  EXPECT_EQ(faces, (std::vector<int>{12, 13}));
  EXPECT_EQ(indices, (std::vector<int>{0, 0}));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].kind, KWM_change_taper_c);
  // A face whose index names no record goes with the cut ones.
  std::vector<int> more{21, 22};
  std::vector<int> out{0, 5};
  std::vector<KWM_FACE_change_s> one(1);
  CutAndPaster::RemoveCutFacesFromChangeRequest({}, more, out, one);
  EXPECT_EQ(more, std::vector<int>{21});
  EXPECT_EQ(out, std::vector<int>{0});
}

// The boundary tests of a lump on real bodies: the boss's base circle is one closed chain of
// concave edges; a through hole's two circles are two loops; the block's top edges, convex,
// do not mix with the boss's concave one; a patch whose boundary faces all lie on one plane
// is refused, a patch bounded by the boss's side is not.
TEST_F(CutAndPasterTest, BoundaryChainsAndPlanesDecideWhetherAPatchIsALump) {
  const Boss boss = MakeBoss();
  CutAndPaster cp(m_session);
  const int base = SharedEdge(boss.side, boss.base);
  const int topEdge = SharedEdge(boss.base, kwmtest::FaceNear(boss.body, 100, 30, 20));
  const LX_TAG_t holed = fx::BlockWithHole(100, 60, 40, 5);
  const int hole = kwmtest::FaceNear(holed, 55, 30, 20, LX_CLASS_cyl);
  std::set<int32_t> holeEdges;
  for (int edge : fx::FaceEdges(hole)) {
    std::vector<int32_t> faces;
    m_session->GetLXUtils().EdgeAskFaces(edge, faces);
    if (faces.size() == 2 && faces[0] != faces[1]) holeEdges.insert(edge);
  }
  const struct {
    const char* name;
    std::set<int32_t> edges;
    bool ok;
    int convexity;
  } rows[] = {
      {"boss base", {base}, true, LX_convexity_concave_c},
      {"two loops", holeEdges, false, 0},
      {"mixed convexity", {base, topEdge}, false, 0},
      {"none", {}, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::set<int32_t> edges = row.edges;
    int convexity = 0;
    EXPECT_EQ(cp.AnalyseBoundaryEdgesOfLump(edges, &convexity), row.ok);
    if (row.ok) { EXPECT_EQ(convexity, row.convexity); }
  }
  std::set<int32_t> lump{boss.top};
  std::set<int32_t> planar{boss.top};
  EXPECT_FALSE(cp.AnalyseBoundaryFacesOfLump(lump, planar));
  std::set<int32_t> whole{boss.side, boss.top};
  std::set<int32_t> curved{boss.side};
  EXPECT_TRUE(cp.AnalyseBoundaryFacesOfLump(whole, curved));
  m_session->GetLXUtils().EntityDelete(boss.body);
  m_session->GetLXUtils().EntityDelete(holed);
}

// The blend check after a paste, on real bodies: the top of a block with rounded top edges cut
// with its rounds is counted as a face that only blends border; pasted back with its rounds
// around it the check holds, pasted as the top of a plain block, whose sides meet it directly,
// it fails.
TEST_F(CutAndPasterTest, TheBlendCheckHoldsOnlyWhileThePastedFacesKeepTheirRounds) {
  const LX_TAG_t rounded = fx::FilletedTopBlock(100, 60, 40, 5, 0);
  const LX_TAG_t plain = fx::Block(100, 60, 40);
  ASSERT_TRUE(rounded != 0 && plain != 0);
  const int top = kwmtest::FaceNear(rounded, 50, 30, 40, LX_CLASS_plane);
  std::set<int32_t> rounds;
  for (int face : fx::Faces(rounded))
    if (m_session->GetLXUtils().TopolAskGeometryClass(face) == LX_CLASS_cyl) rounds.insert(face);
  ASSERT_EQ(rounds.size(), 4u);
  for (int face : rounds) ASSERT_TRUE(m_session->EntityIsBlendWithMutuallyDependent(face));

  CutAndPaster cp(m_session);
  std::set<int32_t> chamfers, blends = rounds;
  cp.TestSetChamfersAndBlends(chamfers, blends);
  std::set<int32_t> lump = rounds;
  lump.insert(top);
  std::set<int32_t> boundary = rounds;
  EXPECT_FALSE(cp.AnalyseBoundaryFacesOfLump(lump, boundary))
      << "without its rounds the lump holds by one plane";
  EXPECT_EQ(boundary, std::set<int32_t>{top});
  EXPECT_EQ(cp.GetBlendNeighbourCounts(), (std::map<int32_t, int32_t>{{top, -1}}));

  std::map<int32_t, int32_t> kept;
  for (int face : lump) kept[face] = face;
  EXPECT_TRUE(cp.CheckBlendStatusOfLump(kept));
  std::map<int32_t, int32_t> lost{{top, kwmtest::FaceNear(plain, 50, 30, 40)}};
  for (int face : rounds) lost[face] = 0;
  EXPECT_FALSE(cp.CheckBlendStatusOfLump(lost)) << "the pasted top lost its rounds";
  EXPECT_TRUE(kwmtest::Valid(rounded));
  EXPECT_TRUE(kwmtest::Valid(plain));
  m_session->GetLXUtils().EntityDelete(rounded);
  m_session->GetLXUtils().EntityDelete(plain);
}

// Two bosses in one face group are two lumps with the group's transform, each of the kind of
// its concave base; a component without an edited face is no lump.
TEST_F(CutAndPasterTest, SeparatePatchesOfOneGroupBecomeSeparateLumps) {
  const LX_TAG_t body = fx::BlockWithBossRow(2, 20, 3, 4, 30);
  ASSERT_NE(body, 0);
  std::vector<int32_t> bossFaces;
  for (int face : fx::Faces(body)) {
    LX_VECTOR_t normal{};
    double offset = 0;
    const int cls = m_session->GetLXUtils().TopolAskGeometryClass(face);
    if (cls == LX_CLASS_cyl) bossFaces.push_back(face);
    if (cls == LX_CLASS_plane) {
      kwmtest::FacePlane(face, &normal, &offset);
      if (std::fabs(normal.coord[2] - 1) < 1e-9 && std::fabs(offset - 34) < 1e-9)
        bossFaces.push_back(face);
    }
  }
  ASSERT_EQ(bossFaces.size(), 4u);
  const int moved = kwmtest::Translation(0, 0, 2);
  for (bool edited : {true, false}) {
    SCOPED_TRACE(edited ? "edited" : "not edited");
    CutAndPaster cp(m_session);
    CutAndPaster::RigidGroupMap none;
    CutAndPaster::FaceGroups unused;
    cp.FormRigidLumps(edited ? bossFaces : std::vector<int32_t>{}, none, unused);
    EXPECT_TRUE(unused.empty());
    CutAndPaster::FaceGroups groups{{bossFaces, moved}};
    cp.SplitLumpsIntoConnectedSets(groups);
    if (!edited) {
      EXPECT_TRUE(cp.GetLumps().empty());
      continue;
    }
    ASSERT_EQ(cp.GetLumps().size(), 2u);
    std::set<int32_t> covered;
    for (const CutAndPasteLump& lump : cp.GetLumps()) {
      EXPECT_EQ(lump.transform, moved);
      EXPECT_EQ(lump.kind, CutAndPasteLump::kKindConcaveBoundary);
      EXPECT_EQ(lump.faces.size(), 2u);
      EXPECT_EQ(lump.boundaryEdges.size(), 1u);
      covered.insert(lump.faces.begin(), lump.faces.end());
    }
    EXPECT_EQ(covered, std::set<int32_t>(bossFaces.begin(), bossFaces.end()));
    std::set<int32_t> toCut;
    EXPECT_EQ(cp.GetFacesToCut(toCut), 4);
    EXPECT_EQ(cp.GetNumberOfLumpsToCut(), 2);
  }
  m_session->GetLXUtils().EntityDelete(body);
}

}  // namespace
