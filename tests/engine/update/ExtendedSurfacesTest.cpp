// Surfaces extended by a face change, on a block 10 x 20 x 30 held by a part: the reading of the
// face change's report, the filter and the declined surfaces, the check of the host's answer,
// and the faces moved onto the host's surfaces in one face change (valid, with the volume the
// new surface gives), with entries written into the update manager's report; and a drag whose
// face change really extends a free-form side, repaired through the host's surface.
#include <gtest/gtest.h>
#include <zem/SurfaceChangeData.h>

#include <cstring>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "edits/Model.h"
#include "edits/ShellDrivers.h"
#include "edits/ShellOptions.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr int kExtended = 24401;

// What the host answers, and what it was offered.
std::vector<int> g_answer;
int g_status = 0;
std::vector<ZEM::SurfaceChangeData> g_offered;

ZEM::SurfaceExtensionCallbackStatus Host(int, ZEM::Array<ZEM::SurfaceChangeData>& changes, int,
                                         ZEM::Array<int>& newSurfaces) {
  for (int i = 0; i < changes.GetSize(); ++i) g_offered.push_back(changes[i]);
  for (int s : g_answer) newSurfaces.Add(s);
  return static_cast<ZEM::SurfaceExtensionCallbackStatus>(g_status);
}

class ExtendedSurfacesTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = fx::Block(10, 20, 30);
    Part::Create(m_session, {ZEMBody(m_block)});
    m_top = kwmtest::FaceNear(m_block, 5, 10, 30);
    bool sense = true;
    m_topSurface = m_lx.TopolAskOrientedGeometry(m_top, sense);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    g_answer.clear();
    g_status = 0;
    g_offered.clear();
  }
  void TearDown() override {
    Model::ResetStaticData();
    ReferenceSessionTest::TearDown();
  }
  int32_t Plane(double z) {
    LX_PLANE_sf_t sf{fx::Axes(fx::Vec(0, 0, z))};
    LX_TAG_t plane = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &plane), 0);
    return plane;
  }
  // One extension entry per group: the surface and its faces, and eight values in 64-bit words.
  void Report(const std::vector<std::vector<int32_t>>& groups, int values = 8,
              int32_t status = kExtended) {
    KernelReportRecord record;
    record.value = status;
    for (const std::vector<int32_t>& group : groups) {
      record.intListsA.push_back(group);
      std::vector<int64_t> words;
      for (int k = 0; k < values; ++k) {
        const double v = k < 4 ? 0.0 : (k == 4 ? 1e-12 : 2.0);
        int64_t word = 0;
        std::memcpy(&word, &v, sizeof word);
        words.push_back(word);
      }
      record.wideLists.push_back(words);
    }
    m_update->GetFaceChangeReport().records.push_back(record);
  }

  LX_TAG_t m_block = 0;
  LX_TAG_t m_top = 0;
  int32_t m_topSurface = 0;
  UpdateManager* m_update = nullptr;
};

TEST_F(ExtendedSurfacesTest, TheReportGivesEachEntryOnceWithItsValuesAndFaces) {
  const int32_t side = kwmtest::FaceNear(m_block, 10, 10, 15);
  bool sense = true;
  const int32_t sideSurface = m_lx.TopolAskOrientedGeometry(side, sense);
  Report({{m_topSurface, m_top}, {sideSurface, side}});
  Report({{m_topSurface}}, 8);
  Report({{sideSurface, side}}, 7);
  Report({{m_topSurface, m_top}}, 8, 23852);
  std::map<int32_t, UpdateManager::SurfaceExtensionData> map;
  std::vector<int32_t> surfaces;
  EXPECT_TRUE(m_update->SurfaceExtensionCheckReport(map, surfaces));
  EXPECT_EQ(surfaces, (std::vector<int32_t>{m_topSurface, sideSurface, m_topSurface}))
      << "a surface reported twice is listed twice; seven values or another status are passed over";
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map[m_topSurface].faces, std::vector<int32_t>{m_top}) << "the first entry stays";
  EXPECT_DOUBLE_EQ(map[m_topSurface].values[7], 2.0);

  m_update->GetFaceChangeReport().records.clear();
  map.clear();
  surfaces.clear();
  EXPECT_FALSE(m_update->SurfaceExtensionCheckReport(map, surfaces));
  EXPECT_TRUE(surfaces.empty());
}

TEST_F(ExtendedSurfacesTest, SurfacesWithoutFacesAndTheSecondSideOfAWallAreDeclined) {
  const int32_t free = Plane(50);
  EXPECT_TRUE(m_update->TestSurfaceExtensionFilterSurfacesReported({}).empty());
  EXPECT_TRUE(m_update->GetDeclinedExtendedSurfaces().empty());
  EXPECT_EQ(m_update->TestSurfaceExtensionFilterSurfacesReported({free, m_topSurface}),
            std::vector<int32_t>{m_topSurface});
  EXPECT_EQ(m_update->GetDeclinedExtendedSurfaces(), std::set<int32_t>{free});
  EXPECT_EQ(m_update->SurfaceExtensionFilterSurfacesReported({free}, {free}),
            std::vector<int32_t>{free})
      << "a surface input of the replace operation passes without faces";
  EXPECT_EQ(m_update->SurfaceExtensionDiscardDeclinedSurfaces({free, m_topSurface, free}),
            std::vector<int32_t>{m_topSurface});

  // The two sides of a wall of the block hollowed: the second side is declined.
  auto* options = new ShellOptions(m_session);
  options->SetPierceFaces({m_top});
  ASSERT_EQ(DoBodyHollow(m_session, ZEMBody(m_block), 1.0, options), 0);
  options->Destroy();
  bool sense = true;
  const int32_t outer = m_lx.TopolAskOrientedGeometry(kwmtest::FaceNear(m_block, 10, 10, 15), sense);
  const int32_t inner = m_lx.TopolAskOrientedGeometry(kwmtest::FaceNear(m_block, 9, 10, 15), sense);
  EXPECT_EQ(m_update->TestSurfaceExtensionFilterSurfacesReported({outer, inner}),
            std::vector<int32_t>{outer});
  EXPECT_EQ(m_update->GetDeclinedExtendedSurfaces().count(inner), 1u);
}

TEST_F(ExtendedSurfacesTest, TheHostsAnswerIsChecked) {
  const int32_t plane = Plane(35);
  const struct {
    const char* what;
    std::vector<int> answer;
    bool ok;
    int returned, zeros;
  } rows[] = {
      {"nothing", {}, true, 0, 0},
      {"one new surface", {plane}, true, 1, 0},
      {"a zero", {0}, true, 1, 1},
      {"too many", {plane, plane}, false, 2, 0},
      {"a face for a surface", {static_cast<int>(m_top)}, false, 1, 0},
      {"a dead tag", {999999}, false, 1, 0},
  };
  for (const auto& row : rows) {
    ZEM::Array<int> answer;
    for (int s : row.answer) answer.Add(s);
    int returned = -1, zeros = -1;
    EXPECT_EQ(m_update->SurfaceExtensionCheckCallbackOutput({m_topSurface}, answer, 1, returned,
                                                            zeros),
              row.ok)
        << row.what;
    EXPECT_EQ(returned, row.returned) << row.what;
    EXPECT_EQ(zeros, row.zeros) << row.what;
  }
}

TEST_F(ExtendedSurfacesTest, TheHostsSurfaceTakesTheFacesOfTheExtendedOne) {
  const int32_t plane = Plane(35);
  m_session->SetSurfaceExtensionCallback(&Host);
  Report({{m_topSurface, m_top}});
  std::map<int32_t, UpdateManager::SurfaceExtensionData> map;
  std::vector<int32_t> surfaces;
  ASSERT_TRUE(m_update->SurfaceExtensionCheckReport(map, surfaces));
  g_answer = {plane};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  m_update->ReplaceExtendedSurfaces(map, surfaces, nullptr, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_EQ(g_offered.size(), 1u);
  EXPECT_EQ(g_offered[0].GetSurface(), m_topSurface);
  EXPECT_EQ(g_offered[0].GetParameterChangeType(0), ZEM::ParameterChangeTypeUnchanged) << "values 1 and 5 within 1e-11";
  EXPECT_EQ(static_cast<int>(g_offered[0].GetParameterChangeType(1)), 1);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 10.0 * 20 * 35, 1e-6);
  EXPECT_EQ(kwmtest::FaceNear(m_block, 5, 10, 35), m_top);
}

TEST_F(ExtendedSurfacesTest, AHostThatDeclinesOrRefusesLeavesTheBlock) {
  const int32_t plane = Plane(35);
  m_session->SetSurfaceExtensionCallback(&Host);
  const struct {
    const char* what;
    std::vector<int> answer;
    int status;
    int code;
    bool declined;
  } rows[] = {
      {"fewer entries than offered", {plane}, 0, 87, false},
      {"a refusal", {}, 1, 133, false},
      {"no surfaces", {}, 0, 0, true},
  };
  const int32_t side = kwmtest::FaceNear(m_block, 10, 10, 15);
  bool sense = true;
  const int32_t sideSurface = m_lx.TopolAskOrientedGeometry(side, sense);
  for (const auto& row : rows) {
    m_update->GetFaceChangeReport().records.clear();
    Report({{m_topSurface, m_top}, {sideSurface, side}});
    std::map<int32_t, UpdateManager::SurfaceExtensionData> map;
    std::vector<int32_t> surfaces;
    m_update->SurfaceExtensionCheckReport(map, surfaces);
    g_answer = row.answer;
    g_status = row.status;
    g_offered.clear();
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_update->ReplaceExtendedSurfaces(map, surfaces, nullptr, result);
    EXPECT_EQ(result, row.code) << row.what;
    EXPECT_EQ(m_update->GetDeclinedExtendedSurfaces().size(), row.declined ? 2u : 0u) << row.what;
    EXPECT_NEAR(kwmtest::Volume(m_block), 10.0 * 20 * 30, 1e-6) << row.what;
  }
  // Declined surfaces are not offered again.
  g_offered.clear();
  std::map<int32_t, UpdateManager::SurfaceExtensionData> map;
  std::vector<int32_t> surfaces;
  m_update->SurfaceExtensionCheckReport(map, surfaces);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  m_update->ReplaceExtendedSurfaces(map, surfaces, nullptr, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(g_offered.empty());
}

TEST_F(ExtendedSurfacesTest, ReplacedFacesMoveInOneFaceChange) {
  const int32_t plane = Plane(32);
  bool changed = true;
  EXPECT_EQ(m_update->TestDoReplaceFaces({m_top}, {plane}, {1}, true, changed),
            ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 10.0 * 20 * 32, 1e-6);
  const std::string before = fx::Describe(m_block);
  const int32_t far = Plane(-5);
  EXPECT_NE(m_update->TestDoReplaceFaces({m_top}, {far}, {1}, true, changed),
            ZEM::ResultTypeSuccess)
      << "the top below the bottom";
  EXPECT_EQ(fx::Describe(m_block), before);
  EXPECT_NEAR(kwmtest::Volume(m_block), 10.0 * 20 * 32, 1e-6);
}

// ---- A drag whose face change extends a surface ----

// The host's answer to a real extension: a plane on the offered surface's partition at x = 100
// facing +x, or nothing.
bool g_answerPlane = false;

ZEM::SurfaceExtensionCallbackStatus PlaneHost(int, ZEM::Array<ZEM::SurfaceChangeData>& changes,
                                              int, ZEM::Array<int>& newSurfaces) {
  for (int i = 0; i < changes.GetSize(); ++i) {
    g_offered.push_back(changes[i]);
    if (!g_answerPlane) continue;
    LX_TAG_t partition = 0, current = 0, plane = 0;
    LX_ENTITY_ask_partition(changes[i].GetSurface(), &partition);
    LX_SESSION_ask_curr_partition(&current);
    LX_PARTITION_set_current(partition);
    LX_PLANE_sf_t sf{fx::Axes(fx::Vec(100, 0, 0), fx::Vec(1, 0, 0), fx::Vec(0, 1, 0))};
    LX_PLANE_create(&sf, &plane);
    LX_PARTITION_set_current(current);
    newSurfaces.Add(plane);
  }
  return static_cast<ZEM::SurfaceExtensionCallbackStatus>(0);
}

// A block 100 x 60 x 40 whose side at x = 100 lies on a bilinear b-spline patch covering just
// that face (u along y, v along z), in a part; its top dragged up by 2 takes the side past the
// patch's top, so the face change grows the patch and reports it.
class ExtendedSurfaceDragTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = fx::Block(100, 60, 40);
    double vertex[12] = {100, 0, 0, 100, 0, 40, 100, 60, 0, 100, 60, 40};
    int mult[2] = {2, 2};
    double knot[2] = {0, 1};
    LX_BSURF_sf_t sf{};
    sf.u_degree = sf.v_degree = 1;
    sf.n_u_vertices = sf.n_v_vertices = 2;
    sf.vertex_dim = 3;
    sf.vertex = vertex;
    sf.form = LX_BSURF_form_arbitrary_c;
    sf.n_u_knots = sf.n_v_knots = 2;
    sf.u_knot_mult = sf.v_knot_mult = mult;
    sf.u_knot = sf.v_knot = knot;
    LX_TAG_t patch = 0;
    ASSERT_EQ(LX_BSURF_create(&sf, &patch), 0);
    m_side = kwmtest::FaceNear(m_block, 100, 30, 20);
    kwmtest::ChangeCall onPatch;
    onPatch.Add(m_side, kwmtest::Replace(patch, true));
    ASSERT_EQ(onPatch.Run(), 0);
    ASSERT_EQ(LX_FACE_ask_surf(m_side, &m_patch), 0);
    Part::Create(m_session, {ZEMBody(m_block)});
    m_top = kwmtest::FaceNear(m_block, 50, 30, 40);
    ASSERT_TRUE(
        m_session->TestAddSelectedReference(Reference::TestCreate(m_session, m_top, nullptr)));
    double point[3] = {50, 30, 40}, up[3] = {0, 0, 1};
    ASSERT_EQ(m_session->OperationSetDragLinear(point, up, point), 0);
    m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
        ZEM::GeometricFindAlgorithmNone);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    g_offered.clear();
  }
  void TearDown() override {
    Model::ResetStaticData();
    ReferenceSessionTest::TearDown();
  }
  OperationsManager* Operations() const { return m_session->GetOperationsManager(); }

  LX_TAG_t m_block = 0;
  LX_TAG_t m_side = 0;
  LX_TAG_t m_top = 0;
  LX_TAG_t m_patch = 0;
  UpdateManager* m_update = nullptr;
};

class ExtendedSurfaceHostTest : public ExtendedSurfaceDragTest,
                                public ::testing::WithParamInterface<bool> {};

// The host is offered the patch with its bounds grown. Given a plane, the
// side moves onto it and the next pass lifts the top with no extension; declined, the side
// keeps its grown patch and is not offered again. Either way the block is valid at height 42
// with its tags, and a roll back to a mark before the update restores the block as it was.
TEST_P(ExtendedSurfaceHostTest, TheRepairRunsOnTheFaceChangesOwnReport) {
  const bool plane = GetParam();
  m_session->SetSurfaceExtensionCallback(&PlaneHost);
  g_answerPlane = plane;
  const std::string before = fx::Describe(m_block);
  const int32_t mark = m_session->CreateMark();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_update->Initialise(Operations(), result));
  ASSERT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
  double target[3] = {50, 30, 42};
  ASSERT_EQ(m_session->OperationStepDragLinear(target), ZEM::ResultTypeSuccess);
  result = ZEM::ResultTypeFailure;
  EXPECT_EQ(m_update->DoSolverOperationAndUpdateModel(Operations(), true, nullptr, nullptr, result),
            ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_EQ(g_offered.size(), 1u);
  EXPECT_EQ(g_offered[0].GetSurface(), m_patch);
  // The toolkit grows a free-form surface past each of its open sides.
  for (int k = 0; k < 4; ++k)
    EXPECT_NE(g_offered[0].GetParameterChangeType(k), ZEM::ParameterChangeTypeUnchanged) << k;
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 42, 1e-9 * 100 * 60 * 42);
  EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, 42), m_top);
  EXPECT_EQ(kwmtest::FaceNear(m_block, 100, 30, 21), m_side);
  EXPECT_EQ(kwmtest::SurfaceClass(m_side), plane ? LX_CLASS_plane : LX_CLASS_bsurf);
  EXPECT_EQ(m_update->GetDeclinedExtendedSurfaces().count(m_patch), plane ? 0u : 1u);
  m_update->Clear();
  m_session->RollToMark(mark);
  EXPECT_EQ(fx::Describe(m_block), before);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExtendedSurfaceHostTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "APlane" : "Nothing");
                         });

}  // namespace
