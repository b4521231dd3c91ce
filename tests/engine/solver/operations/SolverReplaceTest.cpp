// The replace operation on a real block: a face replaced by a surface through an edit, the
// lists it refuses, the surfaces it reports and the extensions it keeps and deletes.
#include <cmath>

#include "FaceChangeSupportTest.h"
#include "OperationsTestSupport.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverReplace.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Replacement = SolverReplace::Replacement;

// Replaces end faces of a 10 x 20 x 30 block, first by a whole edit run through the session, then
// on SolverReplace objects built directly, whose lists can be read without a solve. Faces,
// replacements and senses are parallel lists, matched by position. A replacement is a pair of a
// surface tag and a body, and the tests fill one half and leave the other empty. The object swaps
// a surface for its extension as extensions are set, and a reset brings the original back.
class SolverReplaceTest : public BlockEndsTest {
 protected:
  void TearDown() override {
    m_operations.Clear();
    BlockEndsTest::TearDown();
  }
  // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value; on
  // failure the caller goes on with tag 0.
  int32_t PlaneAt(double z) {
    const Vec point(0, 0, z);
    const Dir normal = Dir::ZAxis(), x = Dir::XAxis();
    const int32_t plane = m_lx.CreatePlane(&point, &normal, &x, nullptr);
    EXPECT_NE(plane, 0);
    return plane;
  }
  // Set, configured, started, updated once and ended through the session.
  void Edit(const std::vector<int32_t>& faces, const std::vector<int32_t>& replacements,
            const std::vector<int32_t>& senses) {
    // A failed assertion leaves this helper but not the test that called it, so the checks after
    // Edit still run.
    ASSERT_EQ(m_session->OperationSetReplace(faces, replacements, senses, nullptr),
              ZEM::ResultTypeSuccess);
    RunSetOperation();
  }

  OperationsManager m_operations;
};

TEST_F(SolverReplaceTest, TheTopReplacedByAHigherPlaneRaisesTheBlock) {
  const int32_t plane = PlaneAt(35);
  Edit({m_top}, {plane}, {1});
  EXPECT_TRUE(kwmtest::Valid(m_body));
  // The section stays 10 x 20 and the height goes from 30 to 35, so the volume grows from 6000 to
  // 7000.
  EXPECT_NEAR(kwmtest::Volume(m_body), 10.0 * 20.0 * 35.0, 1e-6);
  // The face found at z = 35 is still m_top: the edit gives the face a new surface and keeps its
  // tag.
  EXPECT_EQ(FaceAt(m_lx, m_body, 2, 35.0), m_top);
  EXPECT_EQ(FaceAt(m_lx, m_body, 2, 0.0), m_bottom);
}

TEST_F(SolverReplaceTest, ListsThatDoNotFitAreRefusedAndNothingIsSet) {
  const int32_t plane = PlaneAt(35);
  struct Case {
    const char* what;
    std::vector<int32_t> faces, replacements, senses;
  };
  // Each case breaks one length rule: no faces at all, two faces with one replacement, one face
  // with no sense.
  for (const Case& c : {Case{"no faces", {}, {}, {}},
                        Case{"a replacement short", {m_top, m_bottom}, {plane}, {1, 1}},
                        Case{"a sense short", {m_top}, {plane}, {}}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(m_session->OperationSetReplace(c.faces, c.replacements, c.senses, nullptr),
              static_cast<ZEM::ResultType>(1));
    // Counted after each case, so an operation left behind by one refusal is not blamed on the
    // next.
    EXPECT_EQ(m_session->GetOperationsManager()->Count(), 0);
  }
  EXPECT_NEAR(kwmtest::Volume(m_body), 10.0 * 20.0 * 30.0, 1e-9);
}

TEST_F(SolverReplaceTest, AnExtensionStandsInForItsReplacementUntilTheReset) {
  const int32_t plane = PlaneAt(35);
  const int32_t sheet = fx::Sheet(false);
  ASSERT_NE(sheet, 0);
  // The top takes a surface with an empty body, the bottom takes surface 0 with a sheet body.
  SolverReplace replace(m_session, {m_top, m_bottom}, {{plane, ZEMBody()}, {0, ZEMBody(sheet)}},
                        {1, 0}, nullptr);
  EXPECT_EQ(replace.GetType(), ZEM::OperationTypeReplaceWithFaces);
  // A body gives the surfaces of its faces to all parameters, none to the surface inputs.
  std::vector<int32_t> sheetFaces;
  ZEMBody(sheet).GetFaces(m_session->GetVersion(), &sheetFaces);
  ASSERT_EQ(sheetFaces.size(), 1u);
  // The sheet has exactly one face, so this is the one surface its body can add to the parameters.
  const int32_t sheetSurface = m_lx.EntityAskGeometry(sheetFaces[0]);
  EXPECT_EQ(replace.GetSurfaceInputParameters(), (std::set<int32_t>{plane}));
  EXPECT_EQ(replace.GetSurfacesOfAllInputParameters(), (std::set<int32_t>{plane, sheetSurface}));

  const int32_t first = PlaneAt(36), second = PlaneAt(37);
  EXPECT_TRUE(replace.SetExtendedReplacementSurfaceData(plane, first));
  std::vector<int32_t> faces, senses;
  std::vector<Replacement> replacements;
  replace.GetFaceReplacementDataForBody(ZEMBody(m_body), faces, replacements, senses);
  ASSERT_EQ(faces, (std::vector<int32_t>{m_top, m_bottom}));
  // Entry 0 now names the extension at z = 36 in place of the plane at 35; entry 1 has no
  // extension and still names the sheet.
  EXPECT_EQ(replacements[0], Replacement(first, ZEMBody()));
  EXPECT_EQ(replacements[1], Replacement(0, ZEMBody(sheet)));
  EXPECT_EQ(senses, (std::vector<int32_t>{1, 0}));
  std::map<int32_t, int32_t> old;
  replace.GetExtendedSurfaceToOldSurfaceMap(old);
  // The map runs from extension to original, the opposite way to the call that set it.
  EXPECT_EQ(old, (std::map<int32_t, int32_t>{{first, plane}}));
  // A second extension, found through the first, deletes the unused first.
  EXPECT_TRUE(replace.SetExtendedReplacementSurfaceData(first, second));
  EXPECT_FALSE(m_lx.EntityIs(first));
  EXPECT_EQ(replace.GetSurfaceInputParameters(), (std::set<int32_t>{second}));
  // The reset deletes the extension no face uses and forgets it.
  replace.TestResetConfigure();
  EXPECT_FALSE(m_lx.EntityIs(second));
  // The plane at 35 was given as input and is no extension, so it outlives the reset and is the
  // input again.
  EXPECT_TRUE(m_lx.EntityIs(plane));
  EXPECT_EQ(replace.GetSurfaceInputParameters(), (std::set<int32_t>{plane}));
  // The end of the edit asks for a new configure.
  EXPECT_FALSE(replace.Reset());
  EXPECT_TRUE(replace.GetReconfigureRequired());
  m_lx.EntityDelete(sheet);
}

TEST_F(SolverReplaceTest, OnlyFacesReplacedByGeometryAreBeingModified) {
  const int32_t plane = PlaneAt(35);
  const int32_t sheet = fx::Sheet(false);
  SolverReplace replace(m_session, {m_top, m_bottom}, {{plane, ZEMBody()}, {0, ZEMBody(sheet)}},
                        {1, 1}, nullptr);
  Solver solver(m_session, nullptr, false, 510301);
  replace.TestAddSolverData(&solver, true);
  // The bottom, replaced by a body, is left out of the set; the top, replaced by a plane, is in
  // it.
  EXPECT_EQ(solver.GetEntitiesToFix(), (std::set<int32_t>{m_top}));
  std::vector<RefDefPair> seeds;
  replace.GetSeedData(seeds);
  // Seeds make no such difference: both faces are listed, in construction order.
  EXPECT_EQ(seeds, (std::vector<RefDefPair>{{m_top, nullptr}, {m_bottom, nullptr}}));
  m_lx.EntityDelete(sheet);
}

}  // namespace
}  // namespace modeltest
