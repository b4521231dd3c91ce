// The offset-faces, paste, reorder-blends and shell drivers on real bodies: each edit leaves a
// valid body of the volume it must have (closed forms on blocks, the toolkit's own change of a
// copy on a corpus model); refused input answers its code and leaves the model as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "edits/Model.h"
#include "edits/OffsetFaceDrivers.h"
#include "edits/OffsetFacesOptions.h"
#include "edits/PasteOptions.h"
#include "edits/ReorderBlendsOptions.h"
#include "edits/ShellDrivers.h"
#include "edits/ShellOptions.h"
#include "edits/ShellSides.h"
#include "finders/identify/ZEMOffsetData.h"
#include "fixtures/Corpus.h"
#include "model/base/Part.h"
#include "model/structure/Relation.h"
#include "solver/operations/OffsetFacesOp.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using kwmtest::FaceNear;

constexpr double kPi = 3.14159265358979323846;
// 6000, the volume of the fixture's block. It also scales most tolerances below: 1e-6 of it is
// 0.006.
constexpr double kBlock = 10.0 * 20.0 * 30.0;

// Fixture for the edit drivers, which take faces or bodies and report through a status, a result
// code or both. It holds a 10 x 20 x 30 block with one corner at the origin, its top at z = 30 and
// its side at x = 10. Tests that expect success compare volumes with a closed form; tests that
// expect a refusal compare the body's text before and after. Each test must leave no guard alive.
class OffsetShellDriversTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = Held(fx::Block(10, 20, 30));
    m_top = FaceNear(m_body, 5, 10, 30);
    m_side = FaceNear(m_body, 10, 10, 15);
  }
  // Runs after refusals too, so a driver that returns early without ending its guard fails here
  // even when its answer was right.
  void TearDown() override {
    EXPECT_EQ(Model::TestGuardCount(), 0u);
    EXPECT_FALSE(Model::TestCallbacksArmed());
    Model::ResetStaticData();
    ReferenceSessionTest::TearDown();
  }
  // The body held by a part of the session, as the host's bodies are.
  int32_t Held(int32_t body) {
    EXPECT_NE(body, 0);
    Part::Create(m_session, {ZEMBody(body)});
    return body;
  }
  // Two equal texts stand for an untouched body. This is stricter than an equal volume, which
  // could hide a changed tag or a moved face.
  std::string Text(int32_t body) { return fx::Describe(body); }
  // Relations are made on references and not on face tags, so a test wraps the face here first.
  Reference* RefOf(int32_t face) { return Reference::TestCreate(m_session, face, nullptr); }

  int32_t m_body = 0;
  int32_t m_top = 0;
  int32_t m_side = 0;
};

TEST_F(OffsetShellDriversTest, TheTopOffsetByOneDistanceRaisesTheBlock) {
  auto* options = new OffsetFacesOptions(m_session);
  // The second pass gives one face two offsets that differ by 5e-9, which still count as one
  // distance; a difference of 0.1 is refused in the table of refusals further down.
  for (const std::vector<double>& offsets : {std::vector<double>{2.0},
                                              std::vector<double>{2.0, 2.0 + 5e-9}}) {
    int result = -1;
    // Read anew in each pass because the passes build on each other: 6000 grows to 6400 and then
    // to 6800, and the top ends at z = 34 with its old tag.
    const double before = kwmtest::Volume(m_body);
    EXPECT_EQ(DoOffsetFaces(m_session, {m_top}, offsets, options, result),
              ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), before + 10.0 * 20.0 * 2.0, 1e-6 * kBlock);
  }
  EXPECT_EQ(FaceNear(m_body, 5, 10, 34), m_top);
  options->Destroy();
}

TEST_F(OffsetShellDriversTest, TwoFacesOffsetTogetherAndAHoleNarrows) {
  const int32_t holed = Held(fx::BlockWithHole(10, 20, 30, 2));
  const int32_t hole = kwmtest::FacesOfClass(holed, LX_CLASS_cyl).at(0);
  const int32_t end = FaceNear(holed, 5, 20, 15);
  int result = -1;
  // A positive offset moves a face away from the material. For the end that means a longer block,
  // for the hole a smaller radius, so one call with 0.5 for both adds material at each. The null
  // options are accepted.
  EXPECT_EQ(DoOffsetFaces(m_session, {hole, end}, {0.5, 0.5}, nullptr, result),
            ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(holed));
  // The end grows the block by 0.5 along y; the hole's radius goes down to 1.5.
  EXPECT_NEAR(kwmtest::Volume(holed), 10.0 * 20.5 * 30.0 - kPi * 1.5 * 1.5 * 30.0, 1e-6 * kBlock);
}

TEST_F(OffsetShellDriversTest, RefusedOffsetsAnswerTheirCodeAndLeaveTheModel) {
  const int32_t holed = Held(fx::BlockWithHole(10, 20, 30, 2));
  const int32_t hole = kwmtest::FacesOfClass(holed, LX_CLASS_cyl).at(0);
  const int32_t fixedFace = FaceNear(m_body, 0, 10, 15);
  // Both relations are set up before the texts are taken, so the comparison at the end covers only
  // what the refused calls did.
  ASSERT_NE(Relation::CreateUnary(m_session, ZEM::RelationTypeFixed, RefOf(fixedFace)), nullptr);
  ASSERT_NE(Relation::CreateUnary(m_session, ZEM::RelationTypeRadius, RefOf(hole)), nullptr);
  const int32_t spare = fx::Block(1, 1, 1);
  // The tag is read while the spare block still exists; once the block is deleted it is a number
  // that names no live face.
  const int32_t gone = fx::Faces(spare).front();
  m_lx.EntityDelete(spare);
  // The driver's answer, and the face check's alone (which never looks at the offsets).
  const struct {
    const char* what;
    std::vector<int32_t> faces;
    std::vector<double> offsets;
    // The codes show that faces are checked one by one in list order. With the top twice and then
    // the fixed face, the repeat is met first and gives 49; with the fixed face twice, its
    // relation already stops the check at the first entry with 16. Differing or missing offsets
    // give 1 from the driver, though the face check alone answers 0.
    int code;
    int check;
  } rows[] = {
      {"the same face twice", {m_top, m_side, m_top}, {1, 1, 1}, 49, 49},
      {"a face twice before a fixed one", {m_top, m_top, fixedFace}, {1, 1, 1}, 49, 49},
      {"a fixed face, then twice", {fixedFace, fixedFace}, {1, 1}, 16, 16},
      {"a face in a fixed relation", {m_top, fixedFace}, {1, 1}, 16, 16},
      {"a face in a radius relation", {hole}, {1}, 17, 17},
      {"offsets that differ", {m_top, m_side}, {2.0, 2.1}, 1, 0},
      {"no offset", {m_top}, {}, 1, 0},
      {"no face", {}, {1}, 1, 1},
      {"a face that is gone", {gone}, {1}, 1, 1},
      {"an edge", {fx::Edges(m_body).front()}, {1}, 1, 1},
  };
  const std::string before = Text(m_body);
  const std::string holedBefore = Text(holed);
  for (const auto& row : rows) {
    // Starts at -1, which no row expects, so each code must have been written by the call.
    int result = -1;
    EXPECT_EQ(DoOffsetFaces(m_session, row.faces, row.offsets, nullptr, result), 0) << row.what;
    EXPECT_EQ(result, row.code) << row.what;
    EXPECT_EQ(CheckOffsetFaces(m_session, row.faces), row.check) << row.what;
  }
  EXPECT_EQ(Text(m_body), before);
  EXPECT_EQ(Text(holed), holedBefore);
  // The relation query is exact in both face and type: the hole has the radius relation but no
  // fixed one, and the top has neither.
  EXPECT_TRUE(FaceHasRelationOfType(m_session, hole, ZEM::RelationTypeRadius));
  EXPECT_FALSE(FaceHasRelationOfType(m_session, hole, ZEM::RelationTypeFixed));
  EXPECT_FALSE(FaceHasRelationOfType(m_session, m_top, ZEM::RelationTypeFixed));
}

TEST_F(OffsetShellDriversTest, AFaceOfARealModelOffsetsAsTheToolkitOffsetsItOnACopy) {
  const fx::CorpusModel model = fx::CorpusModelNamed("CrankArm");
  ASSERT_TRUE(fx::CorpusModelPresent(model)) << model.path << " is missing: install occt-misc";
  int n = 0;
  LX_TAG_t* bodies = nullptr;
  // Fills a count and an array of bodies; only the first body is used below.
  ASSERT_EQ(LXT_import_brep(model.path.c_str(), &n, &bodies), 0);
  const std::vector<LX_TAG_t> all = fx::Take(n, bodies);
  ASSERT_FALSE(all.empty());
  const int32_t body = Held(all.front());
  // The largest plane of the part, offset out by a hundredth of its size.
  int32_t face = 0;
  double area = 0;
  for (LX_TAG_t f : fx::Faces(body)) {
    double a = 0;
    // The class test comes first, so areas are worked out for planes only. The running maximum
    // starts at 0, and a face stays 0 if no plane could be measured, which the assertion below
    // catches.
    if (m_lx.TopolAskGeometryClass(f) == LX_CLASS_plane && m_lx.FaceEvalMassProps(f, a, 1e-9) &&
        a > area)
      face = f, area = a;
  }
  ASSERT_NE(face, 0);
  // The root of the area is a length: a face of area 400 gives 20 and so an offset of 0.2. This
  // keeps the step small against the part whatever its units.
  const double distance = 0.01 * std::sqrt(area);
  LX_TAG_t copy = 0;
  ASSERT_EQ(LX_ENTITY_copy(body, &copy), 0);
  const std::vector<LX_TAG_t> original = fx::Faces(body), copied = fx::Faces(copy);
  // The copy's faces have other tags, so the matching face is found by its position in the list.
  // That needs lists of equal length in the same order.
  ASSERT_EQ(original.size(), copied.size());
  kwmtest::ChangeCall call;
  call.Add(copied[static_cast<size_t>(std::find(original.begin(), original.end(), face) -
                                      original.begin())],
           kwmtest::Offset(distance));
  ASSERT_EQ(call.Run(), 0);
  const double volume = kwmtest::Volume(copy);
  // Only the volume is kept from the copy. It is deleted before the driver runs, so the expected
  // value comes from the toolkit's own change and not from the code under test.
  ASSERT_EQ(LX_ENTITY_delete(1, &copy), 0);

  int result = -1;
  EXPECT_EQ(DoOffsetFaces(m_session, {face}, {distance}, nullptr, result),
            ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), volume, 1e-6 * volume);
}

TEST_F(OffsetShellDriversTest, APastedToolJoinsOrCutsTheTarget) {
  const struct {
    int type;
    // The tool is the same block shifted by 5 along x, so the two share x from 5 to 10. Type 1
    // joins them into a block 15 long, 9000 in volume; type 2 cuts the shared half away and leaves
    // 3000.
    double volume;
  } rows[] = {{1, 15.0 * 20 * 30}, {2, 5.0 * 20 * 30}};
  for (const auto& row : rows) {
    // A new pair for each row, because the paste changes its target.
    const int32_t target = Held(fx::Block(10, 20, 30));
    const int32_t tool = Held(fx::Block(10, 20, 30, fx::Vec(5, 0, 0)));
    auto* options = new PasteOptions(m_session);
    options->SetPasteType(row.type);
    EXPECT_EQ(DoBodyPaste(m_session, ZEMBody(tool), ZEMBody(target), 0, options),
              ZEM::ResultTypeSuccess)
        << row.type;
    EXPECT_TRUE(kwmtest::Valid(target));
    EXPECT_NEAR(kwmtest::Volume(target), row.volume, 1e-6 * row.volume) << row.type;
    EXPECT_TRUE(kwmtest::Valid(tool)) << "the tool stays the caller's";
    EXPECT_NEAR(kwmtest::Volume(tool), 10.0 * 20 * 30, 1e-6 * 6000);
    options->Destroy();
  }
}

TEST_F(OffsetShellDriversTest, ARefusedPasteLeavesBothBodies) {
  auto* options = new PasteOptions(m_session);
  const std::string before = Text(m_body);
  // The exact code is left open here and below; what counts is that it is no success and that the
  // text stays the same.
  EXPECT_NE(DoBodyPaste(m_session, ZEMBody(m_body), ZEMBody(m_body), 0, options),
            ZEM::ResultTypeSuccess)
      << "a body pasted onto itself";
  EXPECT_NE(DoBodyPaste(m_session, ZEMBody(m_top), ZEMBody(m_body), 0, options),
            ZEM::ResultTypeSuccess)
      << "a face for a tool";
  EXPECT_EQ(Text(m_body), before);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), kBlock, 1e-6 * kBlock);
  options->Destroy();
}

TEST_F(OffsetShellDriversTest, BlendsReorderedKeepTheBodyAndRefusalsLeaveIt) {
  const int32_t body = Held(kwmtest::RoundedBlock());
  std::vector<int32_t> vertical, ring;
  // Sorts the cylinders by the height of their centre: below z = 30 they are the blends of the
  // upright edges, the rest belong to the ring round the top. The torus faces join the ring after
  // that.
  for (int32_t f : kwmtest::FacesOfClass(body, LX_CLASS_cyl))
    (kwmtest::Centre(f).coord[2] < 30 ? vertical : ring).push_back(f);
  for (int32_t f : kwmtest::FacesOfClass(body, LX_CLASS_torus)) ring.push_back(f);
  ASSERT_EQ(vertical.size(), 4u);
  const double volume = kwmtest::Volume(body);
  auto* options = new ReorderBlendsOptions(m_session);
  EXPECT_EQ(DoReorderBlends(m_session, vertical, ring, options), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), volume, 1e-6 * volume);
  // Taken after the successful reorder, since that may change the text; the refusals below are
  // measured against the reordered body.
  const std::string before = Text(body);
  const int32_t plane = FaceNear(body, 50, 30, 40, LX_CLASS_plane);
  // Two refusals: a plane, which is no blend, in the first list, and one blend that stands in both
  // lists.
  for (const auto& [first, second] :
       {std::pair{std::vector<int32_t>{plane}, vertical},
        std::pair{std::vector<int32_t>{vertical[0]}, std::vector<int32_t>{vertical[0]}}}) {
    EXPECT_NE(DoReorderBlends(m_session, first, second, options), ZEM::ResultTypeSuccess)
        << first.size() << " and " << second.size();
    EXPECT_EQ(Text(body), before);
  }
  // An empty first list counts as success and not as an error, but it must leave the body alone.
  EXPECT_EQ(DoReorderBlends(m_session, {}, vertical, options), ZEM::ResultTypeSuccess)
      << "nothing to reorder";
  EXPECT_EQ(Text(body), before);
  options->Destroy();
}

// ---- Shells ----

TEST_F(OffsetShellDriversTest, AnOpenBlockHollowsEachWayToItsClosedFormVolume) {
  // The block 10 x 20 x 30, walls of 1: open at its top, inwards the cavity is 8 x 18 x 29 and
  // outwards the block grows to 12 x 22 x 31 round the old block; closed, the void is 8 x 18 x 28
  // inwards, the old block outwards, and a symmetric shell of 2 has walls from -1 to +1 about
  // the old faces.
  const struct {
    int type;
    bool open;
    double thickness;
    // In numbers the rows are 1824, 2184, 1968, 2448 and 4416. An open shell has no wall at the
    // top, so its height changes by one wall and not two: a cavity of 29 against 28, an outside of
    // 31 against 32.
    double volume;
  } rows[] = {
      {1, true, 1.0, kBlock - 8.0 * 18 * 29},
      {2, true, 1.0, 12.0 * 22 * 31 - kBlock},
      {1, false, 1.0, kBlock - 8.0 * 18 * 28},
      {2, false, 1.0, 12.0 * 22 * 32 - kBlock},
      {3, false, 2.0, 12.0 * 22 * 32 - 8.0 * 18 * 28},
  };
  for (const auto& row : rows) {
    const int32_t body = Held(fx::Block(10, 20, 30));
    auto* options = new ShellOptions(m_session);
    options->TestSetShellType(row.type);
    // Without pierce faces the shell stays closed and the cavity is an inner void.
    if (row.open) options->SetPierceFaces({FaceNear(body, 5, 10, 30)});
    EXPECT_EQ(DoBodyHollow(m_session, ZEMBody(body), row.thickness, options),
              ZEM::ResultTypeSuccess)
        << row.type;
    EXPECT_TRUE(kwmtest::Valid(body)) << row.type;
    EXPECT_NEAR(kwmtest::Volume(body), row.volume, 1e-6 * kBlock) << row.type;
    options->Destroy();
  }
}

TEST_F(OffsetShellDriversTest, RefusedHollowsLeaveTheBlock) {
  const std::string before = Text(m_body);
  auto* options = new ShellOptions(m_session);
  // Type 4 lies outside the three types that hollow and has its own code, 28.
  options->TestSetShellType(4);
  EXPECT_EQ(DoBodyHollow(m_session, ZEMBody(m_body), 1.0, options), 28);
  // Back to a type that works, so that each refusal below can come only from its own bad input.
  options->TestSetShellType(1);
  const int32_t other = Held(fx::Block(1, 1, 1));
  options->SetPierceFaces({fx::Faces(other).front()});
  EXPECT_NE(DoBodyHollow(m_session, ZEMBody(m_body), 1.0, options), ZEM::ResultTypeSuccess)
      << "a pierce face of another body";
  // Replaces the foreign face with the block's own top, which leaves the negative thickness as the
  // only thing wrong in the next call.
  options->SetPierceFaces({m_top});
  EXPECT_NE(DoBodyHollow(m_session, ZEMBody(m_body), -1.0, options), ZEM::ResultTypeSuccess)
      << "a negative thickness";
  EXPECT_NE(DoBodyHollow(m_session, ZEMBody(m_top), 1.0, options), ZEM::ResultTypeSuccess)
      << "a face for a body";
  EXPECT_EQ(Text(m_body), before);
  EXPECT_NEAR(kwmtest::Volume(m_body), kBlock, 1e-6 * kBlock);
  options->Destroy();
}

// Adds a thin wall to the block fixture. After the hollow, the wall at the side has its inner face
// at x = 9 and its outer face at x = 10, and the tests ask about this pair or move it.
class ShellWallTest : public OffsetShellDriversTest {
 protected:
  // The block hollowed inwards by 1 with its top open.
  void SetUp() override {
    OffsetShellDriversTest::SetUp();
    // The shell type is left at its default, which hollows inwards.
    auto* options = new ShellOptions(m_session);
    options->SetPierceFaces({m_top});
    ASSERT_EQ(DoBodyHollow(m_session, ZEMBody(m_body), 1.0, options), ZEM::ResultTypeSuccess);
    options->Destroy();
    m_inner = FaceNear(m_body, 9, 10, 15);
    m_outer = FaceNear(m_body, 10, 10, 15);
    ASSERT_NE(m_inner, 0);
    // If the hollow had made no cavity, both points would find the same face and the later tests
    // would mean little.
    ASSERT_NE(m_outer, m_inner);
  }
  // 6000 - 4176 = 1824, the volume that must still be there after calls that change nothing.
  static constexpr double kShell = kBlock - 8.0 * 18 * 29;
  int32_t m_inner = 0;
  int32_t m_outer = 0;
};

TEST_F(ShellWallTest, TheHollowedBlockIsAConstantThicknessShellAndASolidBlockToo) {
  EXPECT_TRUE(IsFaceOfConstantThicknessShell(m_session, m_inner));
  EXPECT_TRUE(IsBodyConstantThicknessShell(m_session, ZEMBody(m_body)));
  const int32_t solid = Held(fx::Block(3, 3, 3, fx::Vec(50, 0, 0)));
  // A body without offset data has no wall that could disagree with another, so the answer is true
  // for a plain solid as well.
  EXPECT_TRUE(IsBodyConstantThicknessShell(m_session, ZEMBody(solid))) << "no offset data";
  std::vector<int32_t> side1, side2;
  double thickness = 0;
  // The first side holds the face that was asked about, the second the face across the wall; 0 is
  // the success answer.
  EXPECT_EQ(FindShellSides(m_session, m_inner, side1, side2, &thickness), 0);
  EXPECT_EQ(side1, (std::vector<int32_t>{m_inner}));
  EXPECT_EQ(side2, (std::vector<int32_t>{m_outer}));
  EXPECT_NEAR(thickness, 1.0, 1e-9);
}

TEST_F(ShellWallTest, OneWallThickensToTwo) {
  int result = -1;
  // The inner face moves from x = 9 to x = 8 and the outer one stays, so the cavity shrinks from 8
  // to 7 along x and the volume becomes 6000 - 3654 = 2346.
  EXPECT_EQ(DoChangeShellThickness(m_session, {m_inner}, 2.0, false, result),
            ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), kBlock - 7.0 * 18 * 29, 1e-6 * kBlock);
  std::vector<int32_t> side1, side2;
  double thickness = 0;
  EXPECT_EQ(FindShellSides(m_session, m_inner, side1, side2, &thickness), 0);
  EXPECT_NEAR(thickness, 2.0, 1e-9);
  std::vector<ZEMOffsetData> data;
  // The session's stored thickness must follow the edit; a value still at 1 would mislead later
  // questions about this wall.
  EXPECT_TRUE(m_session->FaceGetOpposedOffsetData(m_inner, data));
  ASSERT_FALSE(data.empty());
  EXPECT_NEAR(data[0].GetThickness(), 2.0, 1e-9);
  // This holds although the other walls are still 1 thick, so the question is about the wall of
  // this face and not about the whole body.
  EXPECT_TRUE(IsFaceOfConstantThicknessShell(m_session, m_inner));
}

TEST_F(ShellWallTest, TheThicknessTheWallHasRunsNoUpdateAndBadFacesAreRefused) {
  const std::string before = Text(m_body);
  int result = -1;
  // The wished thickness is within 5e-9 of the one the wall has. The call reports a changed model
  // and success, yet the text compared at the end shows that the body was not touched.
  EXPECT_EQ(DoChangeShellThickness(m_session, {m_inner}, 1.0 + 5e-9, false, result),
            ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  const int32_t solid = Held(fx::Block(3, 3, 3, fx::Vec(50, 0, 0)));
  const struct {
    const char* what;
    std::vector<int32_t> faces;
    int code;
  } rows[] = {
      {"a face twice", {m_inner, m_inner}, 49},
      {"a face without offset data", {FaceNear(solid, 51.5, 1.5, 3)}, 1},
      {"walls of different thickness", {m_inner, FaceNear(solid, 51.5, 1.5, 3)}, 1},
  };
  for (const auto& row : rows) {
    // A refusal shows in two places: the returned status is 0 and the reason is in the result.
    EXPECT_EQ(DoChangeShellThickness(m_session, row.faces, 2.0, false, result), 0) << row.what;
    EXPECT_EQ(result, row.code) << row.what;
  }
  EXPECT_EQ(Text(m_body), before);
  EXPECT_NEAR(kwmtest::Volume(m_body), kShell, 1e-6 * kBlock);
}

TEST_F(ShellWallTest, TheSessionsShellThicknessEditChecksItsFacesAndTakesTheWallsSides) {
  EXPECT_EQ(m_session->OperationSetDragShellThickness({m_inner, m_inner}, false), 49);
  const int32_t solid = Held(fx::Block(3, 3, 3, fx::Vec(50, 0, 0)));
  EXPECT_EQ(m_session->OperationSetDragShellThickness({FaceNear(solid, 51.5, 1.5, 3)}, false), 1)
      << "no offset data";
  // Both refusals come before an operation is stored, so the session is still free for the rows
  // below.
  EXPECT_FALSE(m_session->IsOperationSet());
  const struct {
    std::vector<int32_t> faces;
    bool bothSides;
    // Type 1 moves one side of the wall, type 2 both. Type 2 comes either from the flag or from a
    // list that already names both faces.
    int type;
  } rows[] = {{{m_inner}, false, 1}, {{m_inner}, true, 2}, {{m_inner, m_outer}, false, 2}};
  for (const auto& row : rows) {
    ASSERT_EQ(m_session->OperationSetDragShellThickness(row.faces, row.bothSides),
              ZEM::ResultTypeSuccess);
    auto* offset = dynamic_cast<OffsetFacesOp*>(m_session->GetOperationsManager()->GetOperation(0));
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->GetOffsetType(), row.type);
    EXPECT_EQ(offset->GetOptions(), nullptr);
    // Cleared in each pass so that operation 0 of the next row is the one just set.
    EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
  }
  EXPECT_TRUE(kwmtest::Valid(m_body));
  // Setting and clearing the edit moves no geometry, so the volume is still that of the shell.
  EXPECT_NEAR(kwmtest::Volume(m_body), kShell, 1e-6 * kBlock);
}

TEST_F(ShellWallTest, BothSidesOfTheWallGiveTheBothSidesOffsetType) {
  const struct {
    std::vector<int32_t> faces;
    bool bothSides;
    int type;
    int error;
  } rows[] = {
      {{m_inner}, false, 1, 0},
      {{m_inner}, true, 2, 0},
      {{m_inner, m_outer}, false, 2, 0},
  };
  for (const auto& row : rows) {
    double change = 0;
    int error = -1;
    EXPECT_EQ(GetOffsetTypeForShellFaces(m_session, row.faces, row.bothSides, 3.0, &change,
                                         &error),
              row.type);
    EXPECT_EQ(error, row.error);
    // The change is the wished thickness less the present one, 3.0 - 1.0 = 2.0. It is the full
    // difference for both types and is not halved when both sides move.
    EXPECT_NEAR(change, 2.0, 1e-12);
  }
  // The 7 is a marker: it is no difference this wall could give here, so finding it afterwards
  // proves that the output was not written.
  double change = 7;
  int error = -1;
  GetOffsetTypeForShellFaces(m_session, {m_inner}, false, 1.0, &change, &error);
  EXPECT_EQ(change, 7) << "the wall has that thickness: the change is left as it was";
}

}  // namespace
}  // namespace modeltest
