// The value edits that give faces new geometry, driven by the host through the front alone: a
// replace, a taper, a created offset and an offset of faces on a block 100 x 60 x 40 and on real
// models, a scaled hole, a blend radius and a chamfer's size, each set, configured, started,
// stepped, updated and ended (valid, the volume the changed faces give, their tags kept) or
// aborted (the partition as before configure), and the input each set call refuses; a boss
// dragged under the automatic update, cut out and pasted back as one lump.
#include <lithocore/lx_testing.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Corpus.h"
#include "EditShapes.h"
#include "fixtures/Fixtures.h"

namespace {

using namespace fronttest;
namespace slots = ZEM::slots;

constexpr auto kValuesDoNotFit = static_cast<ZEM::ResultType>(1);

// A set call given input that does not fit, and the code it answers.
struct RefusedCall {
  const char* what;
  std::function<void(ZEM::ResultType&)> call;
  ZEM::ResultType code;
};

class OperationsThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    ASSERT_EQ(result, 0);
  }
  void UseBlock() {
    m_body = fx::Block(100, 60, 40);
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    m_bottom = kwmtest::FaceNear(m_body, 50, 30, 0);
    m_left = kwmtest::FaceNear(m_body, 0, 30, 20);
    m_right = kwmtest::FaceNear(m_body, 100, 30, 20);
    ASSERT_NE(m_top, 0);
  }
  // Configure and start after the set call answered 0; the partition as before configure kept.
  void ConfigureAndStart() {
    m_beforeConfigure = PartitionText(m_body);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ASSERT_TRUE(session->OperationConfigure(result)) << result;
    session->OperationStart(result);
    ASSERT_EQ(result, 0);
  }
  ZEM::UpdateStatus Update(ZEM::ResultType& result) { return session->OperationUpdate(result); }
  void EndAndClear() {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OperationEnd(result);
    EXPECT_EQ(result, 0);
    session->OperationClear(result);
    EXPECT_EQ(result, 0);
  }
  // After an update, the abort gives back the partition as it was before configure.
  void AbortToStart() {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OperationAbort(result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(PartitionText(m_body), m_beforeConfigure);
    EndAndClear();
  }
  void ExpectBlockOf(double volume) {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);
    for (int face : {m_top, m_bottom, m_left, m_right}) EXPECT_TRUE(Live(face));
  }
  int BottomEdgeOf(int face) { return kwmtest::EdgeBetween(face, m_bottom); }
  // The bodies of the corpus model.
  void Import(const char* name, std::vector<LX_TAG_t>& bodies) {
    const fx::CorpusModel model = fx::CorpusModelNamed(name);
    ASSERT_TRUE(fx::CorpusModelPresent(model))
        << model.path << " is missing: install occt-misc (scripts/deps.txt)";
    int n = 0;
    LX_TAG_t* tags = nullptr;
    ASSERT_EQ(model.step ? LXT_import_step(model.path.c_str(), &n, &tags)
                         : LXT_import_brep(model.path.c_str(), &n, &tags),
              0);
    bodies = fx::Take(n, tags);
  }
  // The started edit updated: the body's volume changes by the amount with the face kept, or
  // the change is refused with the body untouched; never an invalid body. Then aborted.
  bool UpdateByOrRefuseThenAbort(double volume, double change, int face) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const ZEM::UpdateStatus status = Update(result);
    EXPECT_TRUE(kwmtest::Valid(m_body)) << "never an invalid body";
    if (result == 0) {
      EXPECT_EQ(status, ZEM::UpdateStatusModelChanged);
      EXPECT_NEAR(std::fabs(kwmtest::Volume(m_body) - volume), change, 1e-6 * volume);
      EXPECT_TRUE(Live(face));
    } else {
      EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume) << "refused: " << result;
    }
    AbortToStart();
    EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);
    return result == 0;
  }
  // Each call answers its code, sets no operation and leaves the partition as it was.
  void ExpectEachRefused(const std::vector<RefusedCall>& rows, const std::string& before) {
    for (const RefusedCall& row : rows) {
      SCOPED_TRACE(row.what);
      ZEM::ResultType result = ZEM::ResultTypeSuccess;
      row.call(result);
      EXPECT_EQ(result, row.code);
      EXPECT_EQ(session->OperationGetType(result), ZEM::OperationTypeNone);
      EXPECT_EQ(PartitionText(m_body), before);
    }
  }
  // The model's largest planar face replaced by its plane moved out, then made the offset of
  // itself, each updated and aborted.
  void EditLargestPlanarFace(const char* name);

  int m_body = 0, m_top = 0, m_bottom = 0, m_left = 0, m_right = 0;
  std::string m_beforeConfigure;
};

// Each edit of the block once to its end, then again up to an update and aborted.
struct BlockEdit {
  const char* name;
  // The set call, answering its code.
  std::function<ZEM::ResultType()> set;
  double volume;
  // The step after the start, for an edit driven by a value.
  std::function<void()> step = nullptr;
};

TEST_F(OperationsThroughFront, EachEditOfTheBlockEndsWithItsVolumeAndAbortsToTheStart) {
  UseBlock();
  const double angle = 5 * kPi / 180, at[3] = {0, 0, 45};
  // The caller's surface stays in the partition through every edit.
  const int plane = PlaneThrough(at, {{0, 0, 1}});
  const std::vector<BlockEdit> edits = {
      {"the top replaced by the plane z = 45",
       [this, plane] {
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationSetReplace(Ints({m_top}), Ints({plane}), Ints({1}), 0, result);
         return result;
       },
       100.0 * 60 * 45},
      {"the ends tapered by 5 degrees about their bottom edges",
       [this, angle] {
         const double up[3] = {0, 0, 1};
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationSetTaper(
             Ints({m_left, m_right}),
             Groups({{BottomEdgeOf(m_left)}, {BottomEdgeOf(m_right)}}),
             Doubles({angle, angle}), up, 0, result);
         return result;
       },
       0},
      {"the top made the offset 45 of the bottom",
       [this] {
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationSetCreateOffset(Groups({{m_top}}), Groups({{m_bottom}}),
                                             Doubles({45}), 0, result);
         return result;
       },
       100.0 * 60 * 45},
      {"the top offset by 5",
       [this] {
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationSetDragOffsetValues(Ints({m_top}), 0, result);
         return result;
       },
       100.0 * 60 * 45,
       [this] {
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationStepDragOffsetValues(Doubles({5}), result);
         ASSERT_EQ(result, 0);
       }},
  };
  // The tapered ends lean in or out by 40 tan 5 at the top, the section a trapezoid.
  const double taperChange = 60.0 * 40 * 40 * std::tan(angle);
  const std::string start = PartitionText(m_body);
  for (const BlockEdit& edit : edits) {
    SCOPED_TRACE(edit.name);
    ASSERT_EQ(edit.set(), 0);
    ConfigureAndStart();
    if (edit.step) edit.step();
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Update(result), ZEM::UpdateStatusModelChanged);
    ASSERT_EQ(result, 0);
    if (edit.volume > 0) {
      ExpectBlockOf(edit.volume);
    } else {
      EXPECT_TRUE(kwmtest::Valid(m_body));
      EXPECT_NEAR(std::fabs(kwmtest::Volume(m_body) - 240000.0), 2 * taperChange / 2, 1e-6);
    }
    AbortToStart();
    EXPECT_EQ(PartitionText(m_body), start);
  }
  // Once more each to its end: the block keeps the change.
  ASSERT_EQ(edits[0].set(), 0);
  ConfigureAndStart();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Update(result), ZEM::UpdateStatusModelChanged);
  EndAndClear();
  ExpectBlockOf(100.0 * 60 * 45);
  EXPECT_EQ(kwmtest::FaceNear(m_body, 50, 30, 45), m_top);
}

// What the host reads of the set edit: the options object it was given, the seeds, the value of
// each face of an offset, the faces and objects the edit works on and the solve information
// once configured; a face outside the edit has no value, a tag of no solvable object no solve
// information.
TEST_F(OperationsThroughFront, TheSetEditAnswersItsQueries) {
  UseBlock();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The replace keeps its options object, filed in the session.
  const double at[3] = {0, 0, 45};
  const int plane = PlaneThrough(at, {{0, 0, 1}});
  const int options = session->CreateReplaceOptions(result);
  ASSERT_EQ(result, 0);
  session->OperationSetReplace(Ints({m_top}), Ints({plane}), Ints({1}), options, result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(session->OperationGetOptions(0, result), options);
  EXPECT_EQ(session->OperationGetOptions(1, result), 0) << "no second operation";
  session->OperationClear(result);
  ASSERT_EQ(result, 0);

  // The offset of the top: its seed, its value once stepped, its face.
  const int offsetOptions = session->CreateOffsetFacesOptions(result);
  session->OperationSetDragOffsetValues(Ints({m_top}), offsetOptions, result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(session->OperationGetOptions(0, result), offsetOptions);
  ZEM::Array<int> seeds;
  session->OperationGetInputSeeds(seeds, result);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(seeds.GetSize(), 1);
  EXPECT_EQ(seeds[0], m_top);
  ConfigureAndStart();
  session->OperationStepDragOffsetValues(Doubles({5}), result);
  ASSERT_EQ(result, 0);
  EXPECT_DOUBLE_EQ(session->OperationGetEntityValue(m_top, result), 5);
  EXPECT_EQ(result, 0);
  session->OperationGetEntityValue(m_bottom, result);
  EXPECT_EQ(result, kValuesDoNotFit) << "the bottom is not offset";
  ZEM::Array<int> entities;
  session->OperationGetOperationEntities(&entities, result);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(entities.GetSize(), 1);
  EXPECT_EQ(entities[0], m_top);
  EXPECT_EQ(Update(result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  EndAndClear();
  ExpectBlockOf(100.0 * 60 * 45);

  // A drag of the top once updated: the selection moved as a rigid set; options have no status.
  const double point[3] = {50, 30, 45}, up[3] = {0, 0, 1};
  StartDragLinear(m_top, point, up);
  const double to[3] = {50, 30, 47};
  session->OperationStepDragLinear(to, result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(Update(result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  ZEM::SolveInformation information;
  session->OperationGetSolveInformation(0, information, result);
  EXPECT_EQ(result, 0) << "the selection";
  session->OperationGetSolveInformation(options, information, result);
  EXPECT_EQ(result, static_cast<ZEM::ResultType>(88)) << "options are not solved";
  EndAndClear();
  ExpectBlockOf(100.0 * 60 * 47);
}

// Bad input to each set call gets its code and sets nothing; the model stays as it was.
TEST_F(OperationsThroughFront, EachSetCallRefusesInputThatDoesNotFit) {
  UseBlock();
  const double at[3] = {0, 0, 45}, up[3] = {0, 0, 1};
  const int plane = PlaneThrough(at, {{0, 0, 1}});
  const int dead = fx::Block(1, 1, 1, fx::Vec(500, 0, 0));
  const int deadFace = fx::Faces(dead).front();
  ASSERT_EQ(LX_ENTITY_delete(1, &dead), 0);
  const int edge = BottomEdgeOf(m_left);
  const std::string before = PartitionText(m_body);
  const std::vector<RefusedCall> rows = {
      {"replace: no faces", [&](ZEM::ResultType& r) { session->OperationSetReplace(Ints({}), Ints({}), Ints({}), 0, r); }, kValuesDoNotFit},
      {"replace: a replacement short", [&](ZEM::ResultType& r) { session->OperationSetReplace(Ints({m_top, m_bottom}), Ints({plane}), Ints({1, 1}), 0, r); }, kValuesDoNotFit},
      {"replace: a sense short", [&](ZEM::ResultType& r) { session->OperationSetReplace(Ints({m_top}), Ints({plane}), Ints({}), 0, r); }, kValuesDoNotFit},
      {"replace: a dead face", [&](ZEM::ResultType& r) { session->OperationSetReplace(Ints({deadFace}), Ints({plane}), Ints({1}), 0, r); }, kValuesDoNotFit},
      {"replace: an edge for a replacement", [&](ZEM::ResultType& r) { session->OperationSetReplace(Ints({m_top}), Ints({edge}), Ints({1}), 0, r); }, kValuesDoNotFit},
      {"replace: options that name nothing", [&](ZEM::ResultType& r) { session->OperationSetReplace(Ints({m_top}), Ints({plane}), Ints({1}), 424242, r); }, ZEM::ResultTypeObjectNotFound},
      {"taper: no faces", [&](ZEM::ResultType& r) { session->OperationSetTaper(Ints({}), Groups({}), Doubles({}), up, 0, r); }, kValuesDoNotFit},
      {"taper: an angle short", [&](ZEM::ResultType& r) { session->OperationSetTaper(Ints({m_left, m_right}), Groups({{edge}, {edge}}), Doubles({0.1}), up, 0, r); }, kValuesDoNotFit},
      {"taper: a dead reference", [&](ZEM::ResultType& r) { session->OperationSetTaper(Ints({m_left}), Groups({{deadFace}}), Doubles({0.1}), up, 0, r); }, kValuesDoNotFit},
      {"taper: an edge for a face", [&](ZEM::ResultType& r) { session->OperationSetTaper(Ints({edge}), Groups({{edge}}), Doubles({0.1}), up, 0, r); }, kValuesDoNotFit},
      {"taper: no direction", [&](ZEM::ResultType& r) { session->OperationSetTaper(Ints({m_left}), Groups({{edge}}), Doubles({0.1}), nullptr, 0, r); }, ZEM::ResultTypeObjectNotFound},
      {"create offset: no groups", [&](ZEM::ResultType& r) { session->OperationSetCreateOffset(Groups({}), Groups({}), Doubles({}), 0, r); }, kValuesDoNotFit},
      {"create offset: a distance short", [&](ZEM::ResultType& r) { session->OperationSetCreateOffset(Groups({{m_top}, {m_left}}), Groups({{m_bottom}, {m_right}}), Doubles({1}), 0, r); }, kValuesDoNotFit},
      {"create offset: an empty source group", [&](ZEM::ResultType& r) { session->OperationSetCreateOffset(Groups({{m_top}}), Groups({{}}), Doubles({1}), 0, r); }, kValuesDoNotFit},
      {"create offset: a dead target", [&](ZEM::ResultType& r) { session->OperationSetCreateOffset(Groups({{deadFace}}), Groups({{m_bottom}}), Doubles({1}), 0, r); }, kValuesDoNotFit},
      {"offset values: a face twice", [&](ZEM::ResultType& r) { session->OperationSetDragOffsetValues(Ints({m_top, m_top}), 0, r); }, static_cast<ZEM::ResultType>(49)},
      {"offset values: a dead face", [&](ZEM::ResultType& r) { session->OperationSetDragOffsetValues(Ints({deadFace}), 0, r); }, kValuesDoNotFit},
      {"drag relation value: a tag naming nothing", [&](ZEM::ResultType& r) { session->OperationSetDragRelationValue(424242, r); }, ZEM::ResultTypeFailure},
      {"new relation: a tag naming nothing", [&](ZEM::ResultType& r) { session->OperationSetNewRelation(424242, r); }, ZEM::ResultTypeObjectNotFound},
  };
  ExpectEachRefused(rows, before);
  // A good set call after them all still works.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OperationSetReplace(Ints({m_top}), Ints({plane}), Ints({1}), 0, result);
  EXPECT_EQ(result, 0);
}

// On real models the largest planar face is replaced by its plane moved out by 1% of its size,
// and made the offset of the face behind it, as much further: the volume grows by the face's
// area times the distance; a square neighbour of it is tapered by 1 degree. Each change gives
// its volume or is refused with the body untouched; never an invalid body. These models'
// largest planar faces meet their neighbours square.
TEST_F(OperationsThroughFront, TheLargestPlanarFaceOfRealModelsReplacedAndOffset) {
  for (const char* name : {"MODERN_Refrigerator_1", "MODERN_Table_1"}) {
    SCOPED_TRACE(name);
    EditLargestPlanarFace(name);
  }
}

void OperationsThroughFront::EditLargestPlanarFace(const char* name) {
  std::vector<LX_TAG_t> bodies;
  ASSERT_NO_FATAL_FAILURE(Import(name, bodies));
  int face = 0;
  double area = 0;
  for (LX_TAG_t body : bodies)
    for (LX_TAG_t candidate : fx::Faces(body)) {
      if (!IsPlanar(candidate)) continue;
      const double a = Area(candidate);
      if (a > area) m_body = body, face = candidate, area = a;
    }
  ASSERT_NE(face, 0);
  LX_VECTOR_t normal{};
  double offset = 0;
  kwmtest::FacePlane(face, &normal, &offset);
  const double distance = 0.01 * std::sqrt(area);
  const double volume = kwmtest::Volume(m_body);
  // The largest face facing the other way behind it, and the thickness between them.
  int behind = 0;
  double thickness = 0, behindArea = 0;
  for (LX_TAG_t candidate : fx::Faces(m_body)) {
    if (candidate == face || !IsPlanar(candidate)) continue;
    LX_VECTOR_t other{};
    double otherOffset = 0;
    kwmtest::FacePlane(candidate, &other, &otherOffset);
    const double dot = Dot(other, normal);
    const double gap = offset + otherOffset;
    const double a = Area(candidate);
    if (dot < -1 + 1e-12 && gap > 0 && a > behindArea) behind = candidate, thickness = gap, behindArea = a;
  }
  ASSERT_NE(behind, 0);
  // A neighbour meeting the face square along a straight edge, tapered about that edge: it
  // leans by h tan a over its height h, a prism of w h^2 tan(a) / 2 when it is a w by h
  // rectangle.
  int side = 0, hinge = 0;
  double sideChange = 0;
  const double angle = 1 * kPi / 180;
  for (LX_TAG_t candidate : fx::Faces(m_body)) {
    const int edge = kwmtest::EdgeBetween(candidate, face);
    int curve = 0, curveKind = 0;
    if (candidate == face || edge == 0 || !IsPlanar(candidate) ||
        LX_EDGE_ask_curve(edge, &curve) != 0 || LX_ENTITY_ask_class(curve, &curveKind) != 0 ||
        curveKind != LX_CLASS_line)
      continue;
    LX_VECTOR_t other{};
    double otherOffset = 0;
    kwmtest::FacePlane(candidate, &other, &otherOffset);
    if (std::fabs(Dot(other, normal)) > 1e-12) continue;
    const double width = Area(edge), height = Area(candidate) / width;
    side = candidate, hinge = edge;
    sideChange = width * height * height * std::tan(angle) / 2;
    break;
  }
  ASSERT_NE(side, 0);
  struct Edit {
    const char* what;
    std::function<ZEM::ResultType()> set;
    double change;
  };
  const double out[3] = {normal.coord[0] * (offset + distance), normal.coord[1] * (offset + distance),
                         normal.coord[2] * (offset + distance)};
  const std::vector<Edit> edits = {
      {"replaced by the plane moved out",
       [&] {
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationSetReplace(Ints({face}), Ints({PlaneThrough(out, normal)}), Ints({1}),
                                      0, result);
         return result;
       },
       area * distance},
      {"made the offset of the face behind it, moved out",
       [&] {
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationSetCreateOffset(Groups({{face}}), Groups({{behind}}),
                                           Doubles({thickness + distance}), 0, result);
         return result;
       },
       area * distance},
      {"a square neighbour tapered about the edge they share",
       [&] {
         const double pull[3] = {normal.coord[0], normal.coord[1], normal.coord[2]};
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationSetTaper(Ints({side}), Groups({{hinge}}), Doubles({angle}), pull, 0,
                                    result);
         return result;
       },
       sideChange},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    ASSERT_EQ(edit.set(), 0);
    ConfigureAndStart();
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const ZEM::UpdateStatus status = Update(result);
    EXPECT_TRUE(kwmtest::Valid(m_body)) << "never an invalid body";
    if (result == 0) {
      EXPECT_EQ(status, ZEM::UpdateStatusModelChanged);
      EXPECT_NEAR(std::fabs(kwmtest::Volume(m_body) - volume), edit.change, 1e-6 * volume);
      EXPECT_TRUE(Live(face) && Live(side)) << "the faces keep their tags";
    } else {
      EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume) << "refused: " << result;
    }
    AbortToStart();
    EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);
  }
}

// The value edits on bodies made for them: each set, configured, started, stepped, updated
// (valid, its volume, the edited face kept) and aborted back to the partition before configure,
// then once more to its end.
struct ValueEdit {
  const char* name;
  // The body and the edited face; the volume before and after the step.
  std::function<int()> body;
  std::function<int(int)> face;
  std::function<ZEM::ResultType(int)> set;
  std::function<ZEM::ResultType()> step;
  double before, after;
};

TEST_F(OperationsThroughFront, ValueEditsStepToTheirVolumeAndAbortToTheStart) {
  // The hole of radius 5 through the block's middle, scaled about a point of its axis by 1.2;
  // the round of radius 2 on the 10 x 20 x 30 block's edge made 3; its chamfer of 1 made 2.
  const double hole = 100.0 * 60 * 40, round = 10.0 * 20 * 30;
  const double roundArea = 1 - kPi / 4;
  const std::vector<ValueEdit> edits = {
      {"the hole scaled by 1.2", [] { return fx::BlockWithHole(100, 60, 40, 5); },
       [](int body) { return fx::FaceOfClass(body, LX_CLASS_cyl); },
       [this](int face) {
         const double centre[3] = {50, 30, 20};
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationSetDragScaleValue(Ints({face}), centre, result);
         return result;
       },
       [this] {
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationStepDragScaleValue(1.2, result);
         return result;
       },
       hole - kPi * 25 * 40, hole - kPi * 36 * 40},
      {"the round made 3", [] { return fx::FilletedBlock(2); },
       [](int body) { return fx::FaceOfClass(body, LX_CLASS_cyl); },
       [this](int face) {
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationSetDragBlendRadius(Ints({face}), result);
         return result;
       },
       [this] {
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationStepDragBlendRadius(3, result);
         return result;
       },
       round - 10 * 4 * roundArea, round - 10 * 9 * roundArea},
      {"the chamfer made 2", [] { return fx::ChamferedBlock(1); },
       [](int body) { return kwmtest::FaceNear(body, 5, 0.5, 29.5); },
       [this](int face) {
         const int top = kwmtest::FaceNear(m_body, 5, 10, 30);
         const int side = kwmtest::FaceNear(m_body, 5, 0, 15);
         ZEM::ChamferData chamfer;
         chamfer.SetChamferFace(face);
         chamfer.SetChamferType(ZEM::ChamferTypeEdgeOffset);
         chamfer.SetUnders(Groups({{top}, {side}}));
         ZEM::Array<ZEM::ChamferOrientationType> orientations;
         orientations.Add(ZEM::ChamferOrientationTypeSide0);
         orientations.Add(ZEM::ChamferOrientationTypeSide1);
         chamfer.SetOrientations(orientations);
         chamfer.SetParams(Doubles({2, 2}));
         ZEM::Array<ZEM::ChamferData> chain;
         chain.Add(chamfer);
         ZEM::Array<ZEM::Array<ZEM::ChamferData>> chains;
         chains.Add(chain);
         ZEM::ResultType result = ZEM::ResultTypeSuccess;
         session->OperationSetEditChamfers(chains, 0, result);
         return result;
       },
       [] { return ZEM::ResultTypeSuccess; }, round - 10 * 0.5, round - 10 * 2.0},
  };
  for (const ValueEdit& edit : edits) {
    SCOPED_TRACE(edit.name);
    m_body = edit.body();
    const int face = edit.face(m_body);
    ASSERT_NE(face, 0);
    ASSERT_NEAR(kwmtest::Volume(m_body), edit.before, 1e-6 * edit.before);
    const std::string start = PartitionText(m_body);
    for (bool abort : {true, false}) {
      ASSERT_EQ(edit.set(face), 0);
      ConfigureAndStart();
      ASSERT_EQ(edit.step(), 0);
      ZEM::ResultType result = ZEM::ResultTypeSuccess;
      EXPECT_EQ(Update(result), ZEM::UpdateStatusModelChanged);
      ASSERT_EQ(result, 0);
      EXPECT_TRUE(kwmtest::Valid(m_body));
      EXPECT_NEAR(kwmtest::Volume(m_body), edit.after, 1e-6 * edit.before);
      EXPECT_TRUE(Live(face)) << "the edited face keeps its tag";
      if (abort) {
        AbortToStart();
        EXPECT_EQ(PartitionText(m_body), start);
        EXPECT_NEAR(kwmtest::Volume(m_body), edit.before, 1e-9 * edit.before);
      } else {
        EndAndClear();
        EXPECT_NEAR(kwmtest::Volume(m_body), edit.after, 1e-6 * edit.before);
      }
    }
  }
}

// The evaluate operation: a distance made through the front between the ends of the block,
// driven from 100 to 104 and then 98, moves the ends apart (the volume by the end's area) and
// keeps the relation's value; an abort gives the partition back.
TEST_F(OperationsThroughFront, ADistanceMadeThroughTheFrontIsDriven) {
  UseBlock();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OptionSetConfigureAlgorithm(ZEM::ConfigureAlgorithm1, result);
  ASSERT_EQ(result, 0);
  const int left = session->CreateReference(m_left, 0, result);
  ASSERT_EQ(result, 0);
  const int right = session->CreateReference(m_right, 0, result);
  ASSERT_EQ(result, 0);
  const int relation = Raw<slots::CreateRelation>()(session->GetHandle(), ZEM::RelationTypeDistance,
                                                    Ints({left, right}), &result);
  ASSERT_EQ(result, 0);
  ASSERT_NEAR(Raw<slots::RelationGetValue>()(session->GetHandle(), relation, &result), 100, 1e-9);
  for (bool abort : {true, false}) {
    SCOPED_TRACE(abort ? "aborted" : "ended");
    session->OperationSetDragRelationValue(relation, result);
    ASSERT_EQ(result, 0);
    ConfigureAndStart();
    for (double value : {104.0, 98.0}) {
      session->OperationStepDragRelationValue(relation, value, result);
      ASSERT_EQ(result, 0);
      EXPECT_EQ(Update(result), ZEM::UpdateStatusModelChanged);
      ASSERT_EQ(result, 0);
      ExpectBlockOf(value * 60 * 40);
    }
    if (abort) {
      AbortToStart();
      ExpectBlockOf(100.0 * 60 * 40);
    } else {
      EndAndClear();
      ExpectBlockOf(98.0 * 60 * 40);
      EXPECT_NEAR(Raw<slots::RelationGetValue>()(session->GetHandle(), relation, &result), 98, 1e-9);
    }
  }
}

// Bad input to the value edits' set calls gets its code and sets nothing.
TEST_F(OperationsThroughFront, TheValueEditSetCallsRefuseInputThatDoesNotFit) {
  UseBlock();
  const int dead = fx::Block(1, 1, 1, fx::Vec(500, 0, 0));
  const int deadFace = fx::Faces(dead).front();
  ASSERT_EQ(LX_ENTITY_delete(1, &dead), 0);
  const double centre[3] = {50, 30, 20};
  const std::string before = PartitionText(m_body);
  auto chamferOn = [&](int face) {
    ZEM::ChamferData chamfer;
    chamfer.SetChamferFace(face);
    chamfer.SetChamferType(ZEM::ChamferTypeEdgeOffset);
    chamfer.SetUnders(Groups({{m_top}, {m_left}}));
    chamfer.SetParams(Doubles({2, 2}));
    ZEM::Array<ZEM::ChamferData> chain;
    chain.Add(chamfer);
    ZEM::Array<ZEM::Array<ZEM::ChamferData>> chains;
    chains.Add(chain);
    return chains;
  };
  const std::vector<RefusedCall> rows = {
      {"scale: no entities", [&](ZEM::ResultType& r) { session->OperationSetDragScaleValue(Ints({}), centre, r); }, kValuesDoNotFit},
      {"scale: a dead face", [&](ZEM::ResultType& r) { session->OperationSetDragScaleValue(Ints({deadFace}), centre, r); }, kValuesDoNotFit},
      {"scale: no centre", [&](ZEM::ResultType& r) { session->OperationSetDragScaleValue(Ints({m_top}), nullptr, r); }, kValuesDoNotFit},
      {"blend radius: a face that is no blend", [&](ZEM::ResultType& r) { session->OperationSetDragBlendRadius(Ints({m_top}), r); }, kValuesDoNotFit},
      {"blend radius: a dead face", [&](ZEM::ResultType& r) { session->OperationSetDragBlendRadius(Ints({deadFace}), r); }, kValuesDoNotFit},
      {"blend radius: no faces", [&](ZEM::ResultType& r) { session->OperationSetDragBlendRadius(Ints({}), r); }, kValuesDoNotFit},
      {"chamfers: none", [&](ZEM::ResultType& r) { session->OperationSetEditChamfers(ZEM::Array<ZEM::Array<ZEM::ChamferData>>(), 0, r); }, kValuesDoNotFit},
      {"chamfers: a dead face", [&](ZEM::ResultType& r) { session->OperationSetEditChamfers(chamferOn(deadFace), 0, r); }, kValuesDoNotFit},
      {"neutral factor: no connectors", [&](ZEM::ResultType& r) { session->OperationSetChangeConnectorNeutralFactor(Ints({}), Doubles({}), r); }, kValuesDoNotFit},
      {"neutral factor: a face for a connector", [&](ZEM::ResultType& r) { session->OperationSetChangeConnectorNeutralFactor(Ints({m_top}), Doubles({0.4}), r); }, kValuesDoNotFit},
      {"neutral factor: a factor short", [&](ZEM::ResultType& r) { session->OperationSetChangeConnectorNeutralFactor(Ints({m_top, m_left}), Doubles({0.4}), r); }, kValuesDoNotFit},
      {"corners: a face for a corner", [&](ZEM::ResultType& r) { session->OperationSetEditCorners(Ints({m_top}), r); }, ZEM::ResultTypeObjectNotFound},
      {"corners: none", [&](ZEM::ResultType& r) { session->OperationSetEditCorners(Ints({}), r); }, kValuesDoNotFit},
  };
  ExpectEachRefused(rows, before);
}


// On real models a straight hole or boss between two planes square to it is scaled by 1.05
// about a point of its axis: the volume changes by pi r^2 (1.05^2 - 1) h, or the change is
// refused with the body untouched; never an invalid body. The abort gives the partition back.
TEST_F(OperationsThroughFront, AStraightCylinderOfRealModelsScaled) {
  int scaled = 0;
  for (const char* name : {"Axis_of_bearing", "CrankArm", "Pump_Nut", "linkrods"}) {
    SCOPED_TRACE(name);
    std::vector<LX_TAG_t> bodies;
    ASSERT_NO_FATAL_FAILURE(Import(name, bodies));
    StraightCylinder cylinder;
    m_body = 0;
    for (LX_TAG_t body : bodies)
      if (m_body == 0 && FindStraightCylinder(body, cylinder)) m_body = body;
    if (m_body == 0) continue;
    const double volume = kwmtest::Volume(m_body);
    const double change = kPi * cylinder.radius * cylinder.radius * (1.05 * 1.05 - 1) * cylinder.height;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OperationSetDragScaleValue(Ints({cylinder.face}), cylinder.centre, result);
    ASSERT_EQ(result, 0);
    ConfigureAndStart();
    session->OperationStepDragScaleValue(1.05, result);
    ASSERT_EQ(result, 0);
    if (UpdateByOrRefuseThenAbort(volume, change, cylinder.face)) ++scaled;
  }
  EXPECT_GE(scaled, 2) << "two models scale a cylinder";
}


// On real models the first straight quarter round that the front takes for a blend is made 10%
// larger: the section between its two planes changes by (1 - pi / 4) (r'^2 - r^2) over its
// length, or the change is refused with the body untouched; never an invalid body.
TEST_F(OperationsThroughFront, AStraightRoundOfRealModelsMadeLarger) {
  int changed = 0;
  for (const char* name : {"MODERN_Exhaust_1", "MODERN_Refrigerator_1", "MODERN_Sink_1"}) {
    SCOPED_TRACE(name);
    std::vector<LX_TAG_t> bodies;
    ASSERT_NO_FATAL_FAILURE(Import(name, bodies));
    StraightRound round;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    for (LX_TAG_t body : bodies) {
      for (const StraightRound& candidate : StraightRounds(body)) {
        session->OperationSetDragBlendRadius(Ints({candidate.face}), result);
        if (result != 0) continue;
        round = candidate;
        m_body = body;
        break;
      }
      if (round.face != 0) break;
    }
    if (round.face == 0) continue;
    const double volume = kwmtest::Volume(m_body), larger = 1.1 * round.radius;
    const double change =
        (1 - kPi / 4) * (larger * larger - round.radius * round.radius) * round.length;
    ConfigureAndStart();
    session->OperationStepDragBlendRadius(larger, result);
    ASSERT_EQ(result, 0);
    if (UpdateByOrRefuseThenAbort(volume, change, round.face)) ++changed;
  }
  EXPECT_GE(changed, 2) << "two models change a round";
}

}  // namespace

namespace {

// A boss of radius 10 on the block's top dragged 10 along x by a transform: the plain face change
// moves its faces in place; the automatic update cuts the boss out as one lump (the drag's rigid
// group), changes the rest and pastes it back moved, so its side and cap come back as new faces.
// Either way the body is valid, of its volume, with the boss about its new axis; the abort gives
// back the partition as it was before configure.
TEST_F(OperationsThroughFront, ABossDraggedUnderTheAutomaticUpdateIsCutAndPastedAsOneLump) {
  for (ZEM::UpdateMethod method : {ZEM::UpdateMethodFaceChange, ZEM::UpdateMethodAutomatic}) {
    SCOPED_TRACE(method);
    m_body = fx::BlockWithBoss(100, 60, 40, 10, 8);
    const double volume = 100.0 * 60 * 40 + kPi * 100 * 8;
    const int side = kwmtest::FaceNear(m_body, 50, 30, 44);
    const int cap = kwmtest::FaceNear(m_body, 50, 30, 48);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OptionSetUpdateMethod(method, result);
    ASSERT_EQ(result, 0);
    std::vector<int> references;
    for (int face : {side, cap}) {
      references.push_back(session->CreateReference(face, 0, result));
      ASSERT_EQ(result, 0);
      session->AddSelectedReference(references.back(), result);
      ASSERT_EQ(result, 0);
    }
    session->OperationSetDragByTransform(result);
    ASSERT_EQ(result, 0);
    ConfigureAndStart();
    const double move[4][4] = {{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    session->OperationStepDragByTransform(move, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(Update(result), ZEM::UpdateStatusModelChanged);
    ASSERT_EQ(result, 0);
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);
    kwmtest::ExpectCylinder(kwmtest::FaceNear(m_body, 60, 30, 44, LX_CLASS_cyl), 60, 30, 10);
    kwmtest::ExpectPlane(kwmtest::FaceNear(m_body, 60, 30, 48, LX_CLASS_plane), 0, 0, 1, 48);

    ZEM::UpdateInformation information;
    session->OperationGetUpdateInformation(information, result);
    ASSERT_EQ(result, 0);
    const ZEM::Array<ZEM::LumpUpdateInformation>& lumps =
        information.GetLumpUpdateInformationArray();
    if (method == ZEM::UpdateMethodFaceChange) {
      EXPECT_EQ(lumps.GetSize(), 0);
      EXPECT_TRUE(Live(side) && Live(cap)) << "changed in place";
    } else {
      ASSERT_EQ(lumps.GetSize(), 1);
      const ZEM::LumpUpdateInformation& lump = lumps.GetAt(0);
      ASSERT_EQ(lump.GetOriginalFaces().GetSize(), 2);
      EXPECT_EQ(std::set<int>({lump.GetOriginalFaces().GetAt(0), lump.GetOriginalFaces().GetAt(1)}),
                std::set<int>({side, cap}));
      ASSERT_EQ(lump.GetNewFaces().GetSize(), 2);
      for (int i = 0; i < 2; ++i) EXPECT_TRUE(Live(lump.GetNewFaces().GetAt(i)));
      const ZEM::Array<ZEM::AppliedUpdateMethod>& methods = lump.GetAppliedUpdateMethodArray();
      ASSERT_GT(methods.GetSize(), 0);
      for (int i = 0; i < methods.GetSize(); ++i) {
        EXPECT_EQ(methods.GetAt(i), ZEM::AppliedUpdateMethodCutAndPaste);
        EXPECT_EQ(lump.GetAppliedUpdateMethodResultArray().GetAt(i),
                  ZEM::AppliedUpdateMethodResultSucceeded);
      }
    }
    AbortToStart();
    EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);
    for (int reference : references) session->RemoveSelectedReference(reference, result);
  }
}

}  // namespace
