// The one-shot edits driven by the host through the front alone: faces deleted and healed, a
// blend radius and a chamfer changed, faces offset, a side tapered, faces replaced by a surface
// and by a sheet, on bodies made for them and on real models: each valid with the volume its
// faces give and its faces' tags kept, and a roll to the mark made before it gives the partition
// back. Bad input to every entry point answers its code and leaves the model as it was.
#include <lithocore/lx_testing.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Corpus.h"
#include "fixtures/Fixtures.h"

namespace {

using namespace fronttest;

constexpr auto kRefused = ZEM::ResultTypeObjectNotFound;

// A sheet square to z at the height, larger than the faces it replaces.
int SheetAt(double x, double y, double z, double size) {
  const int sheet = fx::Sheet(false, size, size);
  LX_BODY_transform_o_t options;
  EXPECT_EQ(LX_BODY_transform_2(sheet, kwmtest::Translation(x - size / 2, y - size / 2, z), 1e-8,
                                &options, nullptr, nullptr),
            0);
  return sheet;
}

// The centre of the face.
LX_VECTOR_t Centre(int face) {
  double area = 0;
  LX_VECTOR_t centre{};
  LX_TOPOL_eval_mass_props_o_t options;
  EXPECT_EQ(
      LX_TOPOL_eval_mass_props(1, &face, 1.0, &options, &area, nullptr, &centre, nullptr, nullptr),
      0);
  return centre;
}

// A square sheet of the size on the plane through the point with the normal, centred there.
int SheetOnPlane(const LX_VECTOR_t& point, const LX_VECTOR_t& normal, double size) {
  const int sheet = fx::Sheet(false, size, size);
  // u square to the normal, v = n x u, so that the sheet's own z goes to the normal.
  const bool alongZ = std::fabs(normal.coord[2]) > 0.9;
  LX_VECTOR_t u = fx::Vec(alongZ ? 1 : 0, 0, alongZ ? 0 : 1);
  const double d = Dot(u, normal);
  double length = 0;
  for (int i = 0; i < 3; ++i) u.coord[i] -= d * normal.coord[i], length += u.coord[i] * u.coord[i];
  for (int i = 0; i < 3; ++i) u.coord[i] /= std::sqrt(length);
  const LX_VECTOR_t v = fx::Vec(normal.coord[1] * u.coord[2] - normal.coord[2] * u.coord[1],
                                normal.coord[2] * u.coord[0] - normal.coord[0] * u.coord[2],
                                normal.coord[0] * u.coord[1] - normal.coord[1] * u.coord[0]);
  LX_TRANSF_sf_t sf{};
  for (int i = 0; i < 3; ++i) {
    sf.matrix[i][0] = u.coord[i];
    sf.matrix[i][1] = v.coord[i];
    sf.matrix[i][2] = normal.coord[i];
    sf.matrix[i][3] = point.coord[i] - size / 2 * (u.coord[i] + v.coord[i]);
  }
  sf.matrix[3][3] = 1;
  int transform = 0;
  EXPECT_EQ(LX_TRANSF_create(&sf, &transform), 0);
  LX_BODY_transform_o_t options;
  EXPECT_EQ(LX_BODY_transform_2(sheet, transform, 1e-8, &options, nullptr, nullptr), 0);
  return sheet;
}

class EditsThroughFront : public fronttest::KernelFront {
 public:
  void SetUp() override {
    KernelFront::SetUp();
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    ASSERT_EQ(result, 0);
  }
  // An option object of the session made through the front.
  int Options(int (ZEM::Interface::*create)(ZEM::ResultType&), ZEM::Interface* in = nullptr) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ZEM::Interface* target = session;
    if (in != nullptr) target = in;
    const int tag = (target->*create)(result);
    EXPECT_EQ(result, 0);
    EXPECT_NE(tag, 0);
    return tag;
  }
  // A mark, the edit, and a roll back to the mark: the edit answers 0 with the body valid, its
  // volume changed by the amount and the faces alive; the roll gives the partition back.
  void ExpectEditThenRollBack(int body, const std::function<ZEM::ResultType()>& edit, double change,
                              const std::vector<int>& kept) {
    const double volume = kwmtest::Volume(body);
    const std::string before = PartitionText(body);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int mark = session->CreateMark(result);
    ASSERT_EQ(result, 0);
    ASSERT_EQ(edit(), 0);
    EXPECT_TRUE(kwmtest::Valid(body));
    EXPECT_NEAR(kwmtest::Volume(body) - volume, change, 1e-6 * volume);
    for (int face : kept) EXPECT_TRUE(Live(face)) << face << " keeps its tag";
    session->RollToMark(mark, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(PartitionText(body), before);
    EXPECT_NEAR(kwmtest::Volume(body), volume, 1e-9 * volume);
  }
  // The same on a real model, where the edit may be refused: then the body stays as it was.
  // True when the edit was made.
  bool EditOrRefuseThenRollBack(int body, const std::function<ZEM::ResultType()>& edit,
                                double change, const std::vector<int>& kept) {
    const double volume = kwmtest::Volume(body);
    const std::string before = PartitionText(body);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int mark = session->CreateMark(result);
    EXPECT_EQ(result, 0);
    const ZEM::ResultType code = edit();
    EXPECT_TRUE(kwmtest::Valid(body)) << "never an invalid body";
    if (code == 0) {
      // The volume of a real model's free-form faces is integrated to about 1e-6 of the whole.
      EXPECT_NEAR(kwmtest::Volume(body) - volume, change, 1e-5 * volume);
      for (int face : kept) EXPECT_TRUE(Live(face)) << face << " keeps its tag";
    } else {
      EXPECT_EQ(PartitionText(body), before) << "refused: " << code;
    }
    session->RollToMark(mark, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(PartitionText(body), before);
    return code == 0;
  }
  ZEM::ResultType DeleteFaces(const std::vector<int>& faces) {
    const int options = Options(&ZEM::Interface::CreateDeleteFacesOptions);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->DeleteFaces(Ints(faces), options, result);
    return result;
  }
  ZEM::ResultType BlendRadius(int face, double radius) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const ZEM::UpdateStatus status = session->EditBlendRadius(Ints({face}), radius, result);
    EXPECT_EQ(status, result == 0 ? ZEM::UpdateStatusModelChanged : status);
    return result;
  }
  ZEM::ResultType ReplaceByPlane(int face, int plane) {
    ZEM::Array<int> faces = Ints({face}), planes = Ints({plane}), senses = Ints({1});
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->ReplaceFaces(faces, planes, senses, Options(&ZEM::Interface::CreateReplaceOptions),
                          result);
    return result;
  }
  ZEM::ResultType ReplaceBySheet(int face, int sheet) {
    ZEM::Array<int> faces = Ints({face});
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->ReplaceFacesWithSheet(
        faces, sheet, Options(&ZEM::Interface::CreateReplaceFacesWithSheetOptions), result);
    return result;
  }
  ZEM::ResultType Taper(int face, int hinge, const double pull[3], double angle) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->TaperFaces(Ints({face}), pull, angle, Groups({{hinge}}),
                        Options(&ZEM::Interface::CreateTaperOptions), result);
    return result;
  }
  ZEM::ResultType Shell(int body, double thickness, int options) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->ShellBody(thickness, body, options, result);
    return result;
  }
  // The chamfer of the block of ChamferedBlock made the distance on both sides.
  ZEM::ResultType Rechamfer(int body, int face, double distance) {
    ZEM::ChamferData chamfer;
    chamfer.SetChamferFace(face);
    chamfer.SetChamferType(ZEM::ChamferTypeEdgeOffset);
    chamfer.SetUnders(
        Groups({{kwmtest::FaceNear(body, 5, 10, 30)}, {kwmtest::FaceNear(body, 5, 0, 15)}}));
    ZEM::Array<ZEM::ChamferOrientationType> orientations;
    orientations.Add(ZEM::ChamferOrientationTypeSide0);
    orientations.Add(ZEM::ChamferOrientationTypeSide1);
    chamfer.SetOrientations(orientations);
    chamfer.SetParams(Doubles({distance, distance}));
    ZEM::Array<ZEM::ChamferData> chain;
    chain.Add(chamfer);
    ZEM::Array<ZEM::Array<ZEM::ChamferData>> chains;
    chains.Add(chain);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->EditChamfers(chains, Options(&ZEM::Interface::CreateEditChamfersOptions), result);
    return result;
  }
  // The bodies of the corpus model.
  std::vector<LX_TAG_t> Import(const char* name) { return ImportCorpusModel(name); }
};

// The faces of the bodies made for the edits: the round or the hole, the chamfer, the top of the
// 100 x 60 x 40 block, and its bottom and two sides.
int Round(int body) { return fx::FaceOfClass(body, LX_CLASS_cyl); }
int Chamfer(int body) { return kwmtest::FaceNear(body, 5, 0.5, 29.5); }
int Top(int body) { return kwmtest::FaceNear(body, 50, 30, 40); }
std::vector<int> Corners(int body) {
  return {kwmtest::FaceNear(body, 50, 30, 0), kwmtest::FaceNear(body, 0, 30, 20),
          kwmtest::FaceNear(body, 100, 30, 20)};
}

// One edit of a body made for it, with the volume change its faces give in closed form.
struct FixtureEdit {
  const char* what;
  std::function<int()> body;
  // The edit of the body with the tool through the fixture, answering its code; the faces whose
  // tags it keeps.
  std::function<ZEM::ResultType(EditsThroughFront&, int, int)> edit;
  std::function<std::vector<int>(int)> kept;
  double change;
  // The geometry the edit takes, made before the mark as a host makes it; none by default.
  std::function<int()> tool = [] { return 0; };
};

TEST_F(EditsThroughFront, EachEditOfABodyMadeForItGivesItsVolumeAndRollsBack) {
  // The round of radius 2 along the 10 x 20 x 30 block's edge of length 10, the hole of radius 5
  // through the 100 x 60 x 40 block, the chamfer of 1 on the 10 x 20 x 30 block.
  constexpr double kRoundSection = 1 - kPi / 4, kAngle = 1 * kPi / 180;
  auto block = [] { return fx::Block(100, 60, 40); };
  const std::vector<FixtureEdit> edits = {
      {"the round deleted, its corner healed sharp", [] { return fx::FilletedBlock(2); },
       [](EditsThroughFront& f, int body, int) { return f.DeleteFaces({Round(body)}); },
       [](int body) { return std::vector<int>{kwmtest::FaceNear(body, 5, 10, 30)}; },
       10 * 4 * kRoundSection},
      {"the hole deleted, the block healed whole", [] { return fx::BlockWithHole(100, 60, 40, 5); },
       [](EditsThroughFront& f, int body, int) { return f.DeleteFaces({Round(body)}); }, Corners,
       kPi * 25 * 40},
      {"the round made 3", [] { return fx::FilletedBlock(2); },
       [](EditsThroughFront& f, int body, int) { return f.BlendRadius(Round(body), 3); },
       [](int body) { return std::vector<int>{Round(body)}; }, -10 * (9 - 4) * kRoundSection},
      {"the chamfer made 2", [] { return fx::ChamferedBlock(1); },
       [](EditsThroughFront& f, int body, int) { return f.Rechamfer(body, Chamfer(body), 2); },
       [](int body) { return std::vector<int>{Chamfer(body)}; }, -10 * (2.0 - 0.5)},
      {"a side tapered in about its bottom edge", block,
       [](EditsThroughFront& f, int body, int) {
         const int side = kwmtest::FaceNear(body, 0, 30, 20);
         const double pull[3] = {0, 0, 1};
         return f.Taper(side, kwmtest::EdgeBetween(side, kwmtest::FaceNear(body, 50, 30, 0)), pull,
                        kAngle);
       },
       Corners, -60 * 40 * 40 * std::tan(kAngle) / 2},
      {"the top replaced by a plane 5 above", block,
       [](EditsThroughFront& f, int body, int plane) { return f.ReplaceByPlane(Top(body), plane); },
       [](int body) { return std::vector<int>{Top(body)}; }, 100 * 60 * 5,
       [] {
         const double point[3] = {0, 0, 45};
         return PlaneThrough(point, fx::Vec(0, 0, 1));
       }},
      {"the top replaced by a sheet 5 above", block,
       [](EditsThroughFront& f, int body, int sheet) { return f.ReplaceBySheet(Top(body), sheet); },
       [](int body) { return std::vector<int>{Top(body)}; }, 100 * 60 * 5,
       [] { return SheetAt(50, 30, 45, 200); }},
  };
  for (const FixtureEdit& edit : edits) {
    SCOPED_TRACE(edit.what);
    const int body = edit.body();
    ASSERT_NE(body, 0);
    const int tool = edit.tool();
    ExpectEditThenRollBack(
        body, [&] { return edit.edit(*this, body, tool); }, edit.change, edit.kept(body));
  }
}

// The block 10 x 20 x 30 shelled by 1 through the front: open at its top, inwards, its cavity is
// 8 x 18 x 29; closed, the void is 8 x 18 x 28; outwards the block grows to 12 x 22 x 31 round
// it. A shell type outside 1 to 3 answers 28 and shells nothing.
TEST_F(EditsThroughFront, ABlockShelledEachWayGivesItsVolumeAndRollsBack) {
  const double block = 10.0 * 20 * 30;
  const struct {
    ZEM::ShellType type;
    bool open;
    double volume;
  } rows[] = {
      {ZEM::ShellTypeInwards, true, block - 8.0 * 18 * 29},
      {ZEM::ShellTypeInwards, false, block - 8.0 * 18 * 28},
      {ZEM::ShellTypeOutwards, true, 12.0 * 22 * 31 - block},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    const int body = fx::Block(10, 20, 30);
    const int top = kwmtest::FaceNear(body, 5, 10, 30);
    const int options = Options(&ZEM::Interface::CreateShellOptions);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->ShellOptionsSetShellType(options, row.type, result);
    ASSERT_EQ(result, 0);
    if (row.open) session->ShellOptionsSetPierceFaces(options, Ints({top}), result);
    ASSERT_EQ(result, 0);
    ExpectEditThenRollBack(
        body, [&] { return Shell(body, 1.0, options); }, row.volume - block,
        row.open ? std::vector<int>{} : std::vector<int>{top});
  }
  const int body = fx::Block(10, 20, 30);
  const int options = Options(&ZEM::Interface::CreateShellOptions);
  const std::string before = PartitionText(body);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->ShellOptionsSetShellType(options, static_cast<ZEM::ShellType>(0), result);
  EXPECT_EQ(Shell(body, 1.0, options), 28);
  EXPECT_EQ(PartitionText(body), before);
}

// The wall of the block shelled open by 1 made 2 thick at its inner side face through the front:
// the body gains 1 x 18 x 29 of the cavity; the same thickness again changes nothing and updates
// nothing.
TEST_F(EditsThroughFront, AWallOfAShelledBlockOffsetToItsNewThickness) {
  const double block = 10.0 * 20 * 30;
  const int body = fx::Block(10, 20, 30);
  const int options = Options(&ZEM::Interface::CreateShellOptions);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->ShellOptionsSetPierceFaces(options, Ints({kwmtest::FaceNear(body, 5, 10, 30)}), result);
  ASSERT_EQ(Shell(body, 1.0, options), 0);
  const int inner = kwmtest::FaceNear(body, 9, 10, 15);
  ASSERT_NE(inner, 0);
  ExpectEditThenRollBack(body,
                         [&] {
                           ZEM::ResultType code = ZEM::ResultTypeSuccess;
                           EXPECT_EQ(session->EditOffsetFaces(Ints({inner}), 2.0, false, code),
                                     ZEM::UpdateStatusModelChanged);
                           return code;
                         },
                         1.0 * 18 * 29, {inner});
  const std::string before = PartitionText(body);
  EXPECT_EQ(session->EditOffsetFaces(Ints({inner}), 1.0, false, result),
            ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(PartitionText(body), before) << "the wall has that thickness";
  EXPECT_NEAR(kwmtest::Volume(body), block - 8.0 * 18 * 29, 1e-6 * block);
}

// One instance's block pasted into another's: added, their overlap of 20 x 20 x 5 counts once;
// subtracted, it is cut away. The tool's instance is moved up by 5 against the target's, so the
// relative transform puts the tool block from z 35 to z 55 over the target's top at 40.
TEST_F(EditsThroughFront, OneInstancesBodyPastedIntoAnothers) {
  const double overlap = 20.0 * 20 * 5;
  const struct {
    ZEM::PasteType type;
    double change;
  } rows[] = {{ZEM::PasteTypeAdd, 20.0 * 20 * 20 - overlap}, {ZEM::PasteTypeSubtract, -overlap}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    const int target = fx::Block(100, 60, 40);
    const int tool = fx::Block(20, 20, 20, fx::Vec(40, 20, 30));
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ZEM::Double4x4 up;
    up.Set(2, 3, 5);
    const int toolInstance = session->CreateInstance(tool, up, result);
    ASSERT_EQ(result, 0);
    const int targetInstance = session->CreateInstance(target, ZEM::Double4x4(), result);
    ASSERT_EQ(result, 0);
    const int options = Options(&ZEM::Interface::CreatePasteOptions);
    session->PasteOptionsSetPasteType(options, row.type, result);
    ASSERT_EQ(result, 0);
    const std::vector<int> kept = {kwmtest::FaceNear(target, 50, 30, 0)};
    ExpectEditThenRollBack(
        target,
        [&] {
          ZEM::ResultType code = ZEM::ResultTypeSuccess;
          session->Paste(toolInstance, targetInstance, options, code);
          return code;
        },
        row.change, kept);
  }
}

// The replacing sheet goes once the replacement is made; a refused one stays with the caller.
TEST_F(EditsThroughFront, TheReplacingSheetGoesOnlyWithASuccessfulReplacement) {
  const int body = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(body, 50, 30, 40);
  const int below = SheetAt(50, 30, -10, 200);
  EXPECT_NE(ReplaceBySheet(top, below), 0) << "the top below the bottom";
  EXPECT_TRUE(Live(below));
  EXPECT_NEAR(kwmtest::Volume(body), 240000, 1e-9 * 240000);
  const int above = SheetAt(50, 30, 45, 200);
  ASSERT_EQ(ReplaceBySheet(top, above), 0);
  EXPECT_FALSE(Live(above));
}

// On real models: a straight hole deleted and healed (the body gains pi r^2 h), a straight round
// deleted (it gains (1 - pi / 4) r^2 over its length) and made 10% larger, the largest planar
// face replaced by its plane and by a sheet moved out by 1% of its size, and a square neighbour
// tapered about their common edge. Each is made, or refused with the body untouched, and rolled
// back; every kind is made on two models at least.
TEST_F(EditsThroughFront, EachEditOfRealModelsGivesItsVolumeOrIsRefusedAndRollsBack) {
  int holes = 0, deletedRounds = 0, largerRounds = 0;
  for (const char* name : {"Axis_of_bearing", "CrankArm", "Pump_Nut", "linkrods",
                           "MODERN_Exhaust_1", "MODERN_Refrigerator_1", "MODERN_Sink_1"}) {
    SCOPED_TRACE(name);
    const std::vector<LX_TAG_t> bodies = Import(name);
    ASSERT_FALSE(bodies.empty());
    for (LX_TAG_t body : bodies) {
      StraightCylinder cylinder;
      if (FindStraightCylinder(body, cylinder)) {
        int surface = 0;
        LX_LOGICAL_t sense = 1;
        ASSERT_EQ(LX_FACE_ask_oriented_surf(cylinder.face, &surface, &sense), 0);
        // A hole: its face looks at the axis.
        if (!sense &&
            EditOrRefuseThenRollBack(body, [&] { return DeleteFaces({cylinder.face}); },
                                     kPi * cylinder.radius * cylinder.radius * cylinder.height, {}))
          ++holes;
      }
      for (const StraightRound& round : StraightRounds(body)) {
        // A convex round (its face looking away from the axis) took material away.
        int surface = 0;
        LX_LOGICAL_t sense = 1;
        ASSERT_EQ(LX_FACE_ask_oriented_surf(round.face, &surface, &sense), 0);
        const double convex = sense ? 1 : -1, larger = 1.1 * round.radius;
        const bool deleted = EditOrRefuseThenRollBack(
            body, [&] { return DeleteFaces({round.face}); },
            convex * (1 - kPi / 4) * round.radius * round.radius * round.length, {});
        const bool made = EditOrRefuseThenRollBack(
            body, [&] { return BlendRadius(round.face, larger); },
            -convex * (1 - kPi / 4) * (larger * larger - round.radius * round.radius) *
                round.length,
            {round.face});
        deletedRounds += deleted ? 1 : 0;
        largerRounds += made ? 1 : 0;
        if (deleted || made) break;
      }
    }
  }
  EXPECT_GE(holes, 2) << "two models lose a hole";
  EXPECT_GE(deletedRounds, 2) << "two models lose a round";
  EXPECT_GE(largerRounds, 2) << "two models change a round";
}

// On real models the largest planar face is replaced by its plane and by a sheet on it, each
// moved out by 1% of the face's size (the body gains the face's area times that), and a square
// neighbour along a straight edge is tapered by 1 degree about that edge (it leans by h tan a over
// its height h: a prism of w h^2 tan(a) / 2 when it is a w by h rectangle). Each is made, or
// refused with the body untouched, and rolled back; every kind is made on two models at least.
TEST_F(EditsThroughFront, TheLargestPlanarFaceOfRealModelsReplacedAndItsNeighbourTapered) {
  int planes = 0, sheets = 0, tapers = 0;
  for (const char* name :
       {"MODERN_Refrigerator_1", "MODERN_Table_1", "MODERN_Sink_1", "MODERN_Cooker_1"}) {
    SCOPED_TRACE(name);
    const std::vector<LX_TAG_t> bodies = Import(name);
    int body = 0, face = 0;
    double area = 0;
    for (LX_TAG_t candidate : bodies)
      for (LX_TAG_t f : fx::Faces(candidate))
        if (IsPlanar(f) && Area(f) > area) body = candidate, face = f, area = Area(f);
    ASSERT_NE(face, 0);
    LX_VECTOR_t normal{};
    double offset = 0;
    kwmtest::FacePlane(face, &normal, &offset);
    const double distance = 0.01 * std::sqrt(area);
    LX_VECTOR_t out = Centre(face);
    for (int i = 0; i < 3; ++i) out.coord[i] += distance * normal.coord[i];
    const int plane = PlaneThrough(out.coord, normal);
    if (EditOrRefuseThenRollBack(body, [&] { return ReplaceByPlane(face, plane); }, area * distance,
                                 {face}))
      ++planes;
    const int sheet = SheetOnPlane(out, normal, 10 * std::sqrt(area));
    if (EditOrRefuseThenRollBack(body, [&] { return ReplaceBySheet(face, sheet); }, area * distance,
                                 {face}))
      ++sheets;
    const double angle = 1 * kPi / 180;
    for (LX_TAG_t side : fx::Faces(body)) {
      const int edge = kwmtest::EdgeBetween(side, face);
      int curve = 0, kind = 0;
      if (side == face || edge == 0 || !IsPlanar(side) || LX_EDGE_ask_curve(edge, &curve) != 0 ||
          LX_ENTITY_ask_class(curve, &kind) != 0 || kind != LX_CLASS_line)
        continue;
      LX_VECTOR_t other{};
      double otherOffset = 0;
      kwmtest::FacePlane(side, &other, &otherOffset);
      const double width = Area(edge), height = Area(side) / width;
      // A w by h rectangle square to the face.
      if (std::fabs(Dot(other, normal)) > 1e-12 || fx::FaceEdges(side).size() != 4) continue;
      const double pull[3] = {normal.coord[0], normal.coord[1], normal.coord[2]};
      // Pulled along the face's normal about their common edge, the side leans out of the body.
      if (EditOrRefuseThenRollBack(body, [&] { return Taper(side, edge, pull, angle); },
                                   width * height * height * std::tan(angle) / 2, {side, face}))
        ++tapers;
      break;
    }
  }
  EXPECT_GE(planes, 2) << "two models replace a face by a plane";
  EXPECT_GE(sheets, 2) << "two models replace a face by a sheet";
  EXPECT_GE(tapers, 2) << "two models taper a face";
}

// A call given input that does not fit, and the code it answers.
struct BadCall {
  const char* what;
  std::function<void(ZEM::ResultType&)> call;
  ZEM::ResultType code;
};

// With the front's argument checks off, so that the engine's own checks answer: dead tags, tags
// of another kind or of another session, null and mismatched arrays each get their code and
// leave the body, the options and the session's marks as they were.
TEST_F(EditsThroughFront, EveryEntryPointAnswersBadInputWithItsCodeAndChangesNothing) {
  const int body = fx::FilletedBlock(2);
  const int fillet = fx::FaceOfClass(body, LX_CLASS_cyl);
  const int top = kwmtest::FaceNear(body, 5, 10, 30);
  const int dead = fx::Block(1, 1, 1, fx::Vec(500, 0, 0));
  LX_ENTITY_delete(1, &dead);
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  ZEM::Interface* other = NewSession(made);
  ASSERT_NE(other, nullptr);
  const int deleteOptions = Options(&ZEM::Interface::CreateDeleteFacesOptions);
  const int taperOptions = Options(&ZEM::Interface::CreateTaperOptions);
  const int replaceOptions = Options(&ZEM::Interface::CreateReplaceOptions);
  const int chamferOptions = Options(&ZEM::Interface::CreateEditChamfersOptions);
  const int sheetOptions = Options(&ZEM::Interface::CreateReplaceFacesWithSheetOptions);
  const int pasteOptions = Options(&ZEM::Interface::CreatePasteOptions);
  const int shellOptions = Options(&ZEM::Interface::CreateShellOptions);
  const int foreignDelete = Options(&ZEM::Interface::CreateDeleteFacesOptions, other);
  const double up[3] = {0, 0, 1};
  const int plane = PlaneThrough(up, fx::Vec(0, 0, 1));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int reference = session->CreateReference(top, 0, result);
  ASSERT_EQ(result, 0);
  ZEM::Array<int> none, faces = Ints({top}), two = Ints({top, fillet}), one = Ints({1});
  ZEM::Array<ZEM::Position> noPoints;
  ZEM::Array<double> tolerances = Doubles({1e-6});
  session->SetCheckArguments(false);
  const std::vector<BadCall> rows = {
      {"delete: consumed unders inferred without the automatic heal",
       [&](auto& r) {
         session->DeleteFacesOptionsSetBlendRecognitionMethod(
             deleteOptions, ZEM::BlendRecognitionMethodInferConsumedUnders, r);
         session->DeleteFacesOptionsSetHealAction(deleteOptions,
                                                  ZEM::DeleteFacesOptionsHealActionCapOnly, r);
         session->DeleteFaces(faces, deleteOptions, r);
       },
       ZEM::ResultTypeInconsistentOptions},
      {"delete options: mappings without methods",
       [&](auto& r) { session->DeleteFacesOptionsSetMappings(deleteOptions, one, none, r); },
       kRefused},
      {"laminar-edge controls: none given",
       [&](auto& r) { session->DeleteLaminarEdgeControls(none, nullptr, r); },
       ZEM::ResultTypeFailure},
      {"laminar-edge controls: an entity of no body",
       [&](auto& r) { session->DeleteLaminarEdgeControls(Ints({dead}), nullptr, r); },
       ZEM::ResultTypeFailure},
      {"destroy: a reference", [&](auto& r) { session->DestroyObject(reference, r); }, kRefused},
      {"destroy: a dead tag", [&](auto& r) { session->DestroyObject(dead, r); }, kRefused},
      {"destroy: another session's object",
       [&](auto& r) { session->DestroyObject(foreignDelete, r); }, kRefused},
      {"blend radius: no blends", [&](auto& r) { session->EditBlendRadius(none, 3, r); }, kRefused},
      {"blend radius: a plane", [&](auto& r) { session->EditBlendRadius(faces, 3, r); }, kRefused},
      {"blend radius: not finite",
       [&](auto& r) { session->EditBlendRadius(Ints({fillet}), std::nan(""), r); }, kRefused},
      {"blend radius: a dead face", [&](auto& r) { session->EditBlendRadius(Ints({dead}), 3, r); },
       kRefused},
      {"chamfer options: a face that is no chamfer",
       [&](auto& r) { session->EditChamfersOptionsSetChamferFaces(chamferOptions, faces, r); },
       kRefused},
      {"offset: a face given twice",
       [&](auto& r) {
         session->EditOffsetFaces(Ints({top, top}), 5, false, r);
       },
       ZEM::ResultTypeAlreadyMapped},
      {"taper: no direction",
       [&](auto& r) { session->TaperFaces(faces, nullptr, 0.1, Groups({{}}), taperOptions, r); },
       kRefused},
      {"replace: two faces, one plane",
       [&](auto& r) {
         ZEM::Array<int> planes = Ints({plane}), senses = Ints({1});
         session->ReplaceFaces(two, planes, senses, replaceOptions, r);
       },
       kRefused},
      {"replace by a sheet: a sheet the session refers to",
       [&](auto& r) { session->ReplaceFacesWithSheet(faces, body, sheetOptions, r); },
       ZEM::ResultTypeBodyNotBare},
      {"replace options: three vertices, no points",
       [&](auto& r) {
         session->ReplaceOptionsSetVertexData(replaceOptions, Ints({1, 2, 3}), noPoints, tolerances,
                                              r);
       },
       kRefused},
      {"paste: an options tag for an instance",
       [&](auto& r) { session->Paste(sheetOptions, sheetOptions, pasteOptions, r); }, kRefused},
      {"shell: a thickness that is no number",
       [&](auto& r) { session->ShellBody(std::nan(""), body, shellOptions, r); }, kRefused},
      {"instance: a tag of no body and no part",
       [&](auto& r) { session->CreateInstance(dead, ZEM::Double4x4(), r); }, kRefused},
      {"replace flags: taper options",
       [&](auto& r) { session->ReplaceOptionsGetReplaceFlags(taperOptions, nullptr, r); },
       kRefused},
      {"replace flags: a tag of nothing leaves the result as it was",
       [&](auto& r) { session->ReplaceOptionsGetReplaceFlags(dead, nullptr, r); },
       ZEM::ResultTypeSuccess},
      {"rejoin: nothing", [&](auto& r) { session->RejoinBodies(none, r); }, kRefused},
      {"rejoin: a body of the session's references",
       [&](auto& r) { session->RejoinBodies(Ints({body}), r); }, kRefused},
  };
  const std::string before = PartitionText(body);
  for (const BadCall& row : rows) {
    SCOPED_TRACE(row.what);
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    row.call(code);
    EXPECT_EQ(code, row.code);
    EXPECT_EQ(PartitionText(body), before);
  }
  EXPECT_EQ(session->DeleteFacesOptionsGetHealAction(deleteOptions, result),
            ZEM::DeleteFacesOptionsHealActionCapOnly)
      << "set before the refusal";
  ZEM::Array<int> mappings, methods;
  session->DeleteFacesOptionsGetMappings(deleteOptions, mappings, methods, result);
  EXPECT_EQ(mappings.GetSize() + methods.GetSize(), 0) << "the refused mappings are not kept";
  ZEM::Array<int> chamfers;
  EXPECT_EQ(session->EditChamfersOptionsGetChamferFaces(chamferOptions, chamfers, result), 0);
}

// While an operation is set, a mark is neither deleted nor rolled to; once it is cleared, the
// roll gives the partition of the mark back.
TEST_F(EditsThroughFront, MarksStayWhileAnOperationIsSet) {
  const int body = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(body, 50, 30, 40);
  const double above[3] = {0, 0, 45};
  const int plane = PlaneThrough(above, fx::Vec(0, 0, 1));
  const std::string before = PartitionText(body);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int mark = session->CreateMark(result);
  ASSERT_EQ(result, 0);
  ASSERT_EQ(ReplaceByPlane(top, plane), 0);
  const int reference = session->CreateReference(top, 0, result);
  session->AddSelectedReference(reference, result);
  const double point[3] = {50, 30, 45}, direction[3] = {0, 0, 1};
  session->OperationSetDragLinear(point, direction, point, result);
  ASSERT_EQ(result, 0);
  session->DeleteMark(mark, result);
  EXPECT_EQ(result, ZEM::ResultTypeOperationSet);
  session->RollToMark(mark, result);
  EXPECT_EQ(result, ZEM::ResultTypeOperationSet);
  EXPECT_NEAR(kwmtest::Volume(body), 270000, 1e-6 * 270000) << "not rolled";
  session->OperationClear(result);
  ASSERT_EQ(result, 0);
  session->RollToMark(mark, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(PartitionText(body), before);
  session->DeleteMark(mark, result);
  EXPECT_EQ(result, 0);
}

// An entry point that takes an option object's tag, called with the tag given.
struct TagCall {
  const char* what;
  std::function<void(int, ZEM::ResultType&)> call;
};

// The entry points of one class of option objects, and the call that makes one.
struct OptionFamily {
  const char* what;
  int (ZEM::Interface::*create)(ZEM::ResultType&);
  std::vector<TagCall> calls;
};

// Every entry point that takes an option object, with the front's checks off, given a dead tag,
// a tag of another class and the tag of an object of its class in another session: 1 each time,
// with the body and the session's own object of the class unchanged.
TEST_F(EditsThroughFront, EveryOptionTagOfAnotherKindOrSessionOrNoneAnswersOne) {
  const int body = fx::FilletedBlock(2);
  const int fillet = fx::FaceOfClass(body, LX_CLASS_cyl);
  const int top = kwmtest::FaceNear(body, 5, 10, 30);
  const int dead = fx::Block(1, 1, 1, fx::Vec(500, 0, 0));
  LX_ENTITY_delete(1, &dead);
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  ZEM::Interface* other = NewSession(made);
  ASSERT_NE(other, nullptr);
  const int cut = Options(&ZEM::Interface::CreateCutOptions);
  const ZEM::Array<int> faces = Ints({top}), fillets = Ints({fillet});
  const ZEM::Array<double> values = Doubles({0.1});
  const double up[3] = {0, 0, 1};
  const int plane = PlaneThrough(up, fx::Vec(0, 0, 1));
  ZEM::Array<int> out, more;
  ZEM::Array<ZEM::Array<int>> nested;
  ZEM::Array<double> outValues;
  ZEM::Array<ZEM::BlendCapData> caps;
  ZEM::Array<ZEM::BlendData> blends;
  ZEM::Array<ZEM::EdgeChangeData> edgeData;
  ZEM::Array<ZEM::Position> points;
  points.Add(ZEM::Position(1, 2, 3));
  int partingBody = 0;
  const int sheet = SheetAt(5, 10, 35, 100);
  ZEM::ResultType instanced = ZEM::ResultTypeSuccess;
  const int instance =
      session->CreateInstance(fx::Block(5, 5, 5, fx::Vec(200, 0, 0)), ZEM::Double4x4(), instanced);
  ASSERT_EQ(instanced, 0);
  ZEM::Interface* s = session;
  const std::vector<OptionFamily> families = {
      {"delete faces",
       &ZEM::Interface::CreateDeleteFacesOptions,
       {{"DeleteFaces", [&](int t, auto& r) { s->DeleteFaces(fillets, t, r); }},
        {"GetAllowNegated", [&](int t, auto& r) { s->DeleteFacesOptionsGetAllowNegated(t, r); }},
        {"GetBlendCaps", [&](int t, auto& r) { s->DeleteFacesOptionsGetBlendCaps(t, caps, r); }},
        {"GetBlendData", [&](int t, auto& r) { s->DeleteFacesOptionsGetBlendData(t, &blends, r); }},
        {"GetBlendFaces", [&](int t, auto& r) { s->DeleteFacesOptionsGetBlendFaces(t, out, r); }},
        {"GetBlendRecognitionMethod",
         [&](int t, auto& r) { s->DeleteFacesOptionsGetBlendRecognitionMethod(t, r); }},
        {"GetCappingSurfaces",
         [&](int t, auto& r) { s->DeleteFacesOptionsGetCappingSurfaces(t, out, nested, r); }},
        {"GetHealAction", [&](int t, auto& r) { s->DeleteFacesOptionsGetHealAction(t, r); }},
        {"GetIncludeDependentBlends",
         [&](int t, auto& r) { s->DeleteFacesOptionsGetIncludeDependentBlends(t, r); }},
        {"GetMappings", [&](int t, auto& r) { s->DeleteFacesOptionsGetMappings(t, out, more, r); }},
        {"GetReportMethods", [&](int t, auto& r) { s->DeleteFacesOptionsGetReportMethods(t, r); }},
        {"SetAllowNegated",
         [&](int t, auto& r) { s->DeleteFacesOptionsSetAllowNegated(t, true, r); }},
        {"SetBlendCaps", [&](int t, auto& r) { s->DeleteFacesOptionsSetBlendCaps(t, caps, r); }},
        {"SetBlendData", [&](int t, auto& r) { s->DeleteFacesOptionsSetBlendData(t, blends, r); }},
        {"SetBlendFaces",
         [&](int t, auto& r) { s->DeleteFacesOptionsSetBlendFaces(t, fillets, r); }},
        {"SetBlendRecognitionMethod",
         [&](int t, auto& r) {
           s->DeleteFacesOptionsSetBlendRecognitionMethod(
               t, ZEM::BlendRecognitionMethodInferConsumedUnders, r);
         }},
        {"SetCappingSurfaces",
         [&](int t, auto& r) { s->DeleteFacesOptionsSetCappingSurfaces(t, faces, nested, r); }},
        {"SetHealAction (first slot)",
         [&](int t, auto& r) {
           s->DeleteFacesOptionsSetHealActionFirstSlot(t, ZEM::DeleteFacesOptionsHealActionNo, r);
         }},
        {"SetHealAction",
         [&](int t, auto& r) {
           s->DeleteFacesOptionsSetHealAction(t, ZEM::DeleteFacesOptionsHealActionNo, r);
         }},
        {"SetIncludeDependentBlends",
         [&](int t, auto& r) { s->DeleteFacesOptionsSetIncludeDependentBlends(t, false, r); }},
        {"SetMappings",
         [&](int t, auto& r) { s->DeleteFacesOptionsSetMappings(t, faces, faces, r); }},
        {"SetReportMethods",
         [&](int t, auto& r) { s->DeleteFacesOptionsSetReportMethods(t, true, r); }}}},
      {"edit chamfers",
       &ZEM::Interface::CreateEditChamfersOptions,
       {{"EditChamfers", [&](int t, auto& r) { s->EditChamfers({}, t, r); }},
        {"GetChamferFaces",
         [&](int t, auto& r) { s->EditChamfersOptionsGetChamferFaces(t, out, r); }},
        {"GetMaintainShell", [&](int t, auto& r) { s->EditChamfersOptionsGetMaintainShell(t, r); }},
        {"GetReblendFaces",
         [&](int t, auto& r) { s->EditChamfersOptionsGetReblendFaces(t, out, r); }},
        {"SetChamferFaces",
         [&](int t, auto& r) { s->EditChamfersOptionsSetChamferFaces(t, {}, r); }},
        {"SetMaintainShell",
         [&](int t, auto& r) { s->EditChamfersOptionsSetMaintainShell(t, false, r); }},
        {"SetReblendFaces",
         [&](int t, auto& r) { s->EditChamfersOptionsSetReblendFaces(t, fillets, r); }}}},
      {"taper",
       &ZEM::Interface::CreateTaperOptions,
       {{"TaperFaces", [&](int t, auto& r) { s->TaperFaces(faces, up, 0.1, Groups({{}}), t, r); }},
        {"GetBoundaryStepFaceType",
         [&](int t, auto& r) { s->TaperOptionsGetBoundaryStepFaceType(t, r); }},
        {"GetInternalStepFaceType",
         [&](int t, auto& r) { s->TaperOptionsGetInternalStepFaceType(t, r); }},
        {"GetPartingBodyAndEdges",
         [&](int t, auto& r) { s->TaperOptionsGetPartingBodyAndEdges(t, partingBody, out, r); }},
        {"GetRechamferFaces",
         [&](int t, auto& r) { s->TaperOptionsGetRechamferFaces(t, &out, r); }},
        {"GetTaperAngles",
         [&](int t, auto& r) { s->TaperOptionsGetTaperAngles(t, &outValues, r); }},
        {"SetBoundaryStepFaceType",
         [&](int t, auto& r) {
           s->TaperOptionsSetBoundaryStepFaceType(t, ZEM::StepFaceOnAllEdges, r);
         }},
        {"SetInternalStepFaceType",
         [&](int t, auto& r) {
           s->TaperOptionsSetInternalStepFaceType(t, ZEM::StepFaceOnAllEdges, r);
         }},
        {"SetMaintainShell", [&](int t, auto& r) { s->TaperOptionsSetMaintainShell(t, false, r); }},
        {"SetNormalEdges", [&](int t, auto& r) { s->TaperOptionsSetNormalEdges(t, {}, r); }},
        {"SetPartingBodyAndEdges",
         [&](int t, auto& r) { s->TaperOptionsSetPartingBodyAndEdges(t, body, {}, r); }},
        {"SetReblendFaces", [&](int t, auto& r) { s->TaperOptionsSetReblendFaces(t, fillets, r); }},
        {"SetRechamferFaces",
         [&](int t, auto& r) { s->TaperOptionsSetRechamferFaces(t, faces, r); }},
        {"SetTaperAngles", [&](int t, auto& r) { s->TaperOptionsSetTaperAngles(t, values, r); }},
        {"SetTaperEdges", [&](int t, auto& r) { s->TaperOptionsSetTaperEdges(t, {}, r); }},
        {"SetTaperLaminarEdgeType",
         [&](int t, auto& r) {
           s->TaperOptionsSetTaperLaminarEdgeType(t, ZEM::TaperLaminarEdgeTypeDraw, r);
         }},
        {"SetTaperMethodType",
         [&](int t, auto& r) {
           s->TaperOptionsSetTaperMethodType(t, ZEM::TaperMethodTypeNormal, r);
         }}}},
      {"replace",
       &ZEM::Interface::CreateReplaceOptions,
       {{"ReplaceFaces",
         [&](int t, auto& r) {
           ZEM::Array<int> f = faces, p = Ints({plane}), v = Ints({1});
           s->ReplaceFaces(f, p, v, t, r);
         }},
        {"GetEdgeData", [&](int t, auto& r) { s->ReplaceOptionsGetEdgeData(t, edgeData, r); }},
        {"GetRechamferFaces",
         [&](int t, auto& r) { s->ReplaceOptionsGetRechamferFaces(t, &out, r); }},
        {"SetEdgeData", [&](int t, auto& r) { s->ReplaceOptionsSetEdgeData(t, edgeData, r); }},
        {"SetEdges",
         [&](int t, auto& r) { s->ReplaceOptionsSetEdges(t, {}, {}, outValues, 1, r); }},
        {"SetHelpEdges",
         [&](int t, auto& r) {
           ZEM::Array<int> one = Ints({top});
           s->ReplaceOptionsSetHelpEdges(t, one, points, r);
         }},
        {"SetMaintainShell",
         [&](int t, auto& r) { s->ReplaceOptionsSetMaintainShell(t, false, r); }},
        {"SetReblendFaces",
         [&](int t, auto& r) {
           ZEM::Array<int> f = fillets;
           s->ReplaceOptionsSetReblendFaces(t, f, r);
         }},
        {"SetRechamferFaces",
         [&](int t, auto& r) { s->ReplaceOptionsSetRechamferFaces(t, faces, r); }},
        {"SetReplaceFlags",
         [&](int t, auto& r) {
           ZEM::Array<int> f = Ints({1});
           s->ReplaceOptionsSetReplaceFlags(t, f, r);
         }},
        {"SetReplaceMergeType",
         [&](int t, auto& r) {
           s->ReplaceOptionsSetReplaceMergeType(t, ZEM::ReplaceMergeTypeOut, r);
         }},
        {"SetVertexData",
         [&](int t, auto& r) {
           ZEM::Array<double> tolerance = Doubles({1e-6});
           s->ReplaceOptionsSetVertexData(t, Ints({top}), points, tolerance, r);
         }},
        {"SetVertexHelpPoints",
         [&](int t, auto& r) {
           ZEM::Array<int> one = Ints({top});
           s->ReplaceOptionsSetVertexHelpPoints(t, one, points, r);
         }}}},
      {"shell",
       &ZEM::Interface::CreateShellOptions,
       {{"ShellBody", [&](int t, auto& r) { s->ShellBody(1.0, body, t, r); }},
        {"SetLocalFaces", [&](int t, auto& r) { s->ShellOptionsSetLocalFaces(t, faces, 1, r); }},
        {"SetOffsetInFaces",
         [&](int t, auto& r) { s->ShellOptionsSetOffsetInFaces(t, faces, values, r); }},
        {"SetOffsetOutFaces",
         [&](int t, auto& r) { s->ShellOptionsSetOffsetOutFaces(t, faces, values, r); }},
        {"SetPierceFaces", [&](int t, auto& r) { s->ShellOptionsSetPierceFaces(t, faces, r); }},
        {"SetShellType",
         [&](int t, auto& r) { s->ShellOptionsSetShellType(t, ZEM::ShellTypeOutwards, r); }}}},
      {"paste",
       &ZEM::Interface::CreatePasteOptions,
       {{"Paste", [&](int t, auto& r) { s->Paste(instance, instance, t, r); }},
        {"SetPasteType",
         [&](int t, auto& r) { s->PasteOptionsSetPasteType(t, ZEM::PasteTypeAdd, r); }},
        {"SetReblend", [&](int t, auto& r) { s->PasteOptionsSetReblend(t, true, r); }}}},
      {"reorder blends",
       &ZEM::Interface::CreateReorderBlendsOptions,
       {{"ReorderBlends",
         [&](int t, auto& r) {
           ZEM::Array<int> first = fillets, second = faces;
           s->ReorderBlends(first, second, t, r);
         }}}},
      {"replace with a sheet",
       &ZEM::Interface::CreateReplaceFacesWithSheetOptions,
       {{"ReplaceFacesWithSheet",
         [&](int t, auto& r) {
           ZEM::Array<int> f = faces;
           s->ReplaceFacesWithSheet(f, sheet, t, r);
         }}}},
      {"restore persistent data",
       &ZEM::Interface::CreateRestoreBodyPersistentDataOptions,
       {{"RestoreBodyPersistentData",
         [&](int t, auto& r) { s->RestoreBodyPersistentData(body, t, r); }}}},
      {"remove shell persistent data",
       &ZEM::Interface::CreateRemoveFaceShellPersistentDataOptions,
       {{"RemoveFaceShellPersistentData",
         [&](int t, auto& r) { s->RemoveFaceShellPersistentData(top, t, r); }}}},
  };
  session->SetCheckArguments(false);
  const std::string before = PartitionText(body);
  for (const OptionFamily& family : families) {
    SCOPED_TRACE(family.what);
    // A class whose objects cannot be made yet is tried with the tags of no object of it.
    std::vector<int> tags = {dead, cut};
    if (family.create != nullptr) {
      EXPECT_NE(Options(family.create), 0) << "the session holds an object of the class";
      tags.push_back(Options(family.create, other));
    }
    for (const TagCall& row : family.calls)
      for (int tag : tags) {
        SCOPED_TRACE(row.what);
        ZEM::ResultType code = ZEM::ResultTypeSuccess;
        row.call(tag, code);
        EXPECT_EQ(code, kRefused) << "tag " << tag;
        EXPECT_EQ(PartitionText(body), before);
      }
  }
}

// With the front's argument checks on, a face replacement's lists must pair up and the options'
// face flags, when there are any, be one per replacement; otherwise the call answers 1 before
// the engine is reached.
TEST_F(EditsThroughFront, TheFrontRefusesAReplacementWhoseListsDoNotPairUp) {
  const int body = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(body, 50, 30, 40);
  const int options = Options(&ZEM::Interface::CreateReplaceOptions);
  const double point[3] = {0, 0, 45};
  const int plane = PlaneThrough(point, fx::Vec(0, 0, 1));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Array<int> flags = Ints({0, 1});
  session->ReplaceOptionsSetReplaceFlags(options, flags, result);
  ASSERT_EQ(result, 0);
  const std::string before = PartitionText(body);
  session->SetCheckArguments(true);
  {
    ZEM::Array<int> faces = Ints({top}), planes = Ints({plane}), senses = Ints({1});
    session->ReplaceFaces(faces, planes, senses, options, result);
    EXPECT_EQ(result, kRefused) << "two flags for one replacement";
  }
  {
    ZEM::Array<int> faces = Ints({top}), planes = Ints({plane}), senses;
    session->ReplaceFaces(faces, planes, senses, 0, result);
    EXPECT_EQ(result, kRefused) << "no sense";
  }
  EXPECT_EQ(PartitionText(body), before);
  ZEM::Array<int> oneFlag = Ints({0});
  session->ReplaceOptionsSetReplaceFlags(options, oneFlag, result);
  ZEM::Array<int> faces = Ints({top}), planes = Ints({plane}), senses = Ints({1});
  session->ReplaceFaces(faces, planes, senses, options, result);
  EXPECT_EQ(result, 0);
  EXPECT_NEAR(kwmtest::Volume(body), 270000, 1e-6 * 270000);
}



double WireLength(int wire) {
  double total = 0;
  for (int edge : fx::Edges(wire)) {
    LX_INTERVAL_t interval{};
    LX_TAG_t curve = 0;
    double length = 0;
    EXPECT_EQ(LX_EDGE_find_interval(edge, &interval), 0);
    EXPECT_EQ(LX_EDGE_ask_curve(edge, &curve), 0);
    EXPECT_EQ(LX_CURVE_find_length(curve, interval, &length), 0);
    total += length;
  }
  return total;
}


// The chamfer edge of a rectangle profile deleted through the front without healing: the wire
// valid without the chamfer's length, rolled back to the mark as it was; the options read back
// as set. Options of nothing, of another kind or of another session answer 5 in all five entry
// points, and a heal action the deletion does not know 1, the options and the wire unchanged.
TEST_F(EditsThroughFront, ProfileEdgesDeletedWithTheirOptions) {
  const int wire = fx::ChamferedRectangleProfile();
  const int chamfer = fx::Edges(wire).front();
  const double length = WireLength(wire);
  const int options = Options(&ZEM::Interface::CreateDeleteProfileEdgesOptions);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_EQ(session->DeleteProfileEdgesOptionsGetHealAction(options, result),
            ZEM::DeleteProfileEdgesOptionsHealActionAuto);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(session->DeleteProfileEdgesOptionsGetIncludeDependentBlends(options, result));
  session->DeleteProfileEdgesOptionsSetHealAction(
      options, ZEM::DeleteProfileEdgesOptionsHealActionDoNotHeal, result);
  EXPECT_EQ(result, 0);
  session->DeleteProfileEdgesOptionsSetIncludeDependentBlends(options, false, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(session->DeleteProfileEdgesOptionsGetHealAction(options, result),
            ZEM::DeleteProfileEdgesOptionsHealActionDoNotHeal);
  EXPECT_FALSE(session->DeleteProfileEdgesOptionsGetIncludeDependentBlends(options, result));

  const std::string before = PartitionText(wire);
  const int mark = session->CreateMark(result);
  session->DeleteProfileEdges(Ints({chamfer}), options, result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(kwmtest::Valid(wire));
  EXPECT_EQ(fx::Edges(wire).size(), 4u);
  EXPECT_NEAR(WireLength(wire), length - std::sqrt(13.0), 1e-9 * length);
  session->RollToMark(mark, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(PartitionText(wire), before);

  const int dead = fx::Block(1, 1, 1, fx::Vec(500, 0, 0));
  LX_ENTITY_delete(1, &dead);
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  ZEM::Interface* other = NewSession(made);
  ASSERT_NE(other, nullptr);
  const int foreign = Options(&ZEM::Interface::CreateDeleteProfileEdgesOptions, other);
  const int faceOptions = Options(&ZEM::Interface::CreateDeleteFacesOptions);
  ZEM::Interface* s = session;
  const ZEM::Array<int> edges = Ints({chamfer});
  const std::vector<TagCall> calls = {
      {"DeleteProfileEdges", [&](int t, auto& r) { s->DeleteProfileEdges(edges, t, r); }},
      {"GetHealAction", [&](int t, auto& r) { s->DeleteProfileEdgesOptionsGetHealAction(t, r); }},
      {"GetIncludeDependentBlends",
       [&](int t, auto& r) { s->DeleteProfileEdgesOptionsGetIncludeDependentBlends(t, r); }},
      {"SetHealAction",
       [&](int t, auto& r) {
         s->DeleteProfileEdgesOptionsSetHealAction(
             t, ZEM::DeleteProfileEdgesOptionsHealActionLinearCapOnly, r);
       }},
      {"SetIncludeDependentBlends",
       [&](int t, auto& r) { s->DeleteProfileEdgesOptionsSetIncludeDependentBlends(t, true, r); }},
  };
  for (const TagCall& row : calls)
    for (int tag : {0, dead, faceOptions, foreign}) {
      SCOPED_TRACE(std::string(row.what) + " " + std::to_string(tag));
      ZEM::ResultType code = ZEM::ResultTypeSuccess;
      row.call(tag, code);
      EXPECT_EQ(code, ZEM::ResultTypeFailure);
      EXPECT_EQ(PartitionText(wire), before);
    }
  session->DeleteProfileEdgesOptionsSetHealAction(
      options, static_cast<ZEM::DeleteProfileEdgesOptionsHealAction>(3), result);
  EXPECT_EQ(result, kRefused);
  EXPECT_EQ(session->DeleteProfileEdgesOptionsGetHealAction(options, result),
            ZEM::DeleteProfileEdgesOptionsHealActionDoNotHeal);
  EXPECT_FALSE(session->DeleteProfileEdgesOptionsGetIncludeDependentBlends(options, result));
}

}  // namespace
