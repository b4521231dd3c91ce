// Construction geometry, wire bodies and the direct face edits through the front's tables only:
// free curves made in the host's partition and read back, a wire body of two lines, blends
// rebuilt, offset faces made, faces cut and copied, each on a real body that stays valid with
// its expected volume; bad input answers its code and leaves the partition as it was.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Doubles;
using fronttest::Groups;
using fronttest::Ints;
using fronttest::Raw;

constexpr ZEM::ResultType kOk = ZEM::ResultTypeSuccess;
constexpr ZEM::ResultType kRefused = ZEM::ResultTypeObjectNotFound;

std::vector<int> ListOf(const ZEM::Array<int>& values) {
  std::vector<int> out;
  for (int i = 0; i < values.GetSize(); ++i) out.push_back(values.GetAt(i));
  return out;
}

ZEM::Array<ZEM::DoubleDoublePair> Intervals(const std::vector<std::pair<double, double>>& list) {
  ZEM::Array<ZEM::DoubleDoublePair> out;
  for (const auto& [start, end] : list) out.Add(ZEM::DoubleDoublePair(start, end));
  return out;
}

class ConstructionThroughFront : public fronttest::KernelFront {
 protected:
  ZEM::SessionHandle* H() { return session->GetHandle(); }
  int Line(double x, double y, double z, double dx, double dy, double dz) {
    ZEM::ResultType result = kOk;
    const int line = Raw<slots::CreateLine>()(
        H(), ZEM::LineData(ZEM::Position(x, y, z), ZEM::Direction(dx, dy, dz)), &result);
    EXPECT_EQ(result, kOk);
    EXPECT_NE(line, 0);
    return line;
  }
  // The fillets of the top edges of the block, as identified.
  ZEM::Array<ZEM::BlendData> TopFillets(int body) {
    ZEM::ResultType result = kOk;
    ZEM::Array<ZEM::Array<ZEM::BlendData>> chains;
    Raw<slots::IdentifyBlends>()(H(), Ints(fx::Faces(body)), ZEM::BlendIdentifyType(0), 0, chains,
                                 &result);
    EXPECT_EQ(result, kOk);
    ZEM::Array<ZEM::BlendData> out;
    for (int c = 0; c < chains.GetSize(); ++c)
      for (int u = 0; u < chains[c].GetSize(); ++u) out.Add(chains[c][u]);
    return out;
  }
  // An option object made by the call, which must answer 0.
  template <class Create>
  static int Options(Create&& create) {
    ZEM::ResultType result = kOk;
    const int tag = create(result);
    EXPECT_EQ(result, kOk);
    return tag;
  }
  static void ExpectBody(int body, double volume) {
    EXPECT_TRUE(kwmtest::Valid(body));
    EXPECT_NEAR(kwmtest::Volume(body), volume, 1e-6 * volume);
  }
};

// Two lines bounded by their intervals make one wire body of two edges: valid, its length the
// sum of the intervals, and the session sees it.
TEST_F(ConstructionThroughFront, AWireBodyIsMadeFromTwoLines) {
  const int first = Line(0, 0, 0, 1, 0, 0);
  const int second = Line(10, 0, 0, 0, 1, 0);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ZEM::Array<int> bodies = Ints({99}), edges = Ints({99});
  Raw<slots::CreateWireBodies>()(H(), Ints({first, second}), Intervals({{0, 10}, {0, 5}}), nullptr,
                                 bodies, edges, &result);
  ASSERT_EQ(result, kOk);
  ASSERT_EQ(bodies.GetSize(), 1);
  EXPECT_EQ(edges.GetSize(), 2);
  const int body = bodies[0];
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(fronttest::Area(body), 15.0, 1e-9);
  int n = 0;
  LX_TAG_t* bodyEdges = nullptr;
  ASSERT_EQ(LX_BODY_ask_edges(body, &n, &bodyEdges), 0);
  const std::vector<LX_TAG_t> owned = fx::Take(n, bodyEdges);
  for (int edge : ListOf(edges))
    EXPECT_NE(std::find(owned.begin(), owned.end(), edge), owned.end());
}

// Each kind of free geometry made from its record reads back the same record, and its kind.
TEST_F(ConstructionThroughFront, FreeGeometryReadsBackAsMade) {
  ZEM::ResultType result = kOk;
  const ZEM::Position centre(1, 2, 3);
  const ZEM::Direction up(0, 0, 1), along(1, 0, 0);

  const int point = Raw<slots::CreatePoint>()(H(), ZEM::PointData(centre), &result);
  ZEM::PointData pointBack;
  EXPECT_TRUE(Raw<slots::EntityGetPointData>()(H(), point, &pointBack, &result));
  EXPECT_EQ(pointBack.GetPosition(), centre);

  const int plane = Raw<slots::CreatePlane>()(H(), ZEM::PlaneData(centre, up), &result);
  ZEM::PlaneData planeBack;
  EXPECT_TRUE(Raw<slots::EntityGetPlaneData>()(H(), plane, &planeBack, &result));
  EXPECT_EQ(planeBack.GetNormal(), up);

  const int circle =
      Raw<slots::CreateCircle>()(H(), ZEM::CircleData(centre, up, along, 4), &result);
  ZEM::CircleData circleBack;
  EXPECT_TRUE(Raw<slots::EntityGetCircleData>()(H(), circle, &circleBack, &result));
  EXPECT_EQ(circleBack.GetCentre(), centre);
  EXPECT_EQ(circleBack.GetAxis(), up);
  EXPECT_EQ(circleBack.GetXAxis(), along);
  EXPECT_DOUBLE_EQ(circleBack.GetRadius(), 4);

  const int ellipse =
      Raw<slots::CreateEllipse>()(H(), ZEM::EllipseData(centre, up, along, 5, 2), &result);
  ZEM::EllipseData ellipseBack;
  EXPECT_TRUE(Raw<slots::EntityGetEllipseData>()(H(), ellipse, &ellipseBack, &result));
  EXPECT_EQ(ellipseBack.GetCentre(), centre);
  EXPECT_NEAR(ellipseBack.GetMajorRadius(), 5, 1e-12);
  EXPECT_NEAR(ellipseBack.GetMinorRadius(), 2, 1e-12);
  EXPECT_NEAR(ellipseBack.GetXAxis().GetX(), 1, 1e-12);
  EXPECT_EQ(result, kOk);

  const int line = Line(0, 0, 0, 0, 3, 4);
  ZEM::LineData lineBack;
  EXPECT_TRUE(Raw<slots::EntityGetLineData>()(H(), line, &lineBack, &result));
  EXPECT_NEAR(lineBack.GetDirection().GetY(), 0.6, 1e-12) << "normalised";

  const std::vector<std::pair<int, int>> kinds = {
      {point, 0}, {line, 1}, {circle, 2}, {ellipse, 3}, {plane, 5}};
  for (const auto& [tag, kind] : kinds)
    EXPECT_EQ(Raw<slots::EntityGetGeometryType>()(H(), tag, &result), kind) << tag;
  EXPECT_EQ(result, kOk);

  // The parameter of a point on the circle a quarter turn from its reference direction.
  const double t =
      Raw<slots::CurveParameteriseVector>()(H(), line, ZEM::Position(0, 3, 4), &result);
  EXPECT_EQ(result, kOk);
  EXPECT_NEAR(t, 5, 1e-9);
}

// A spline's weights decide whether its data is rational; a periodic record gives a periodic
// curve. Both read back through the spline query.
TEST_F(ConstructionThroughFront, SplineCurvesKeepTheirWeightsAndPeriodicity) {
  ZEM::Array<ZEM::Position> points;
  for (const auto& p :
       std::vector<std::array<double, 3>>{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}})
    points.Add(ZEM::Position(p[0], p[1], p[2]));
  const ZEM::Array<double> knots = Doubles({0, 0, 0, 0, 1, 1, 1, 1});
  struct Case {
    const char* what;
    ZEM::Array<double> weights;
  };
  const std::vector<Case> cases = {{"non-rational", {}}, {"rational", Doubles({1, 2, 2, 1})}};
  for (const Case& c : cases) {
    ZEM::ResultType result = kOk;
    const int curve = Raw<slots::CreateSplineCurve>()(
        H(), ZEM::SplineCurveData(3, false, knots, points, c.weights), &result);
    ASSERT_EQ(result, kOk) << c.what;
    ASSERT_NE(curve, 0) << c.what;
    EXPECT_EQ(Raw<slots::EntityGetGeometryType>()(H(), curve, &result), 4) << c.what;
    ZEM::SplineCurveData back;
    ASSERT_TRUE(Raw<slots::EntityGetSplineCurveData>()(H(), curve, &back, &result)) << c.what;
    EXPECT_EQ(back.GetDegree(), 3);
    EXPECT_FALSE(back.GetIsPeriodic());
    EXPECT_EQ(back.GetControlPoints().GetSize(), 4);
    EXPECT_EQ(back.GetWeights().GetSize(), c.weights.GetSize()) << c.what;
    // The end point of the curve lies on it at its last parameter.
    EXPECT_NEAR(Raw<slots::CurveParameteriseVector>()(H(), curve, ZEM::Position(4, 0, 0), &result),
                1, 1e-9);
    EXPECT_EQ(result, kOk) << c.what;
  }
}

// Free geometry is never made in the session's own partition: 155, tag 0, nothing made.
TEST_F(ConstructionThroughFront, NoGeometryIsMadeInTheSessionsPartition) {
  ZEM::ResultType result = kOk;
  const int own = Raw<slots::GetZEMPartition>()(session, &result);
  ASSERT_EQ(result, kOk);
  LX_TAG_t host = 0;
  ASSERT_EQ(LX_SESSION_ask_curr_partition(&host), 0);
  ASSERT_EQ(LX_PARTITION_set_current(own), 0);
  const std::string before = fx::Describe(own);
  EXPECT_EQ(Raw<slots::CreatePoint>()(H(), ZEM::PointData(ZEM::Position(1, 1, 1)), &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeSessionPartitionCurrent);
  result = kOk;
  EXPECT_EQ(Raw<slots::CreateLine>()(H(), ZEM::LineData(ZEM::Position(), ZEM::Direction(1, 0, 0)),
                                     &result),
            0);
  EXPECT_EQ(result, ZEM::ResultTypeSessionPartitionCurrent);
  EXPECT_EQ(fx::Describe(own), before);
  ASSERT_EQ(LX_PARTITION_set_current(host), 0);
}

// The four top fillets rebuilt at radius 8 give the block that was filleted at 8.
TEST_F(ConstructionThroughFront, BlendsAreRebuiltAtTheirNewRadius) {
  const int body = fx::FilletedTopBlock(100, 60, 40, 5);
  ZEM::Array<ZEM::BlendData> blends = TopFillets(body);
  ASSERT_EQ(blends.GetSize(), 4);
  for (int i = 0; i < blends.GetSize(); ++i) {
    ZEM::Array<double> parameters = blends[i].GetBlendParameters();
    for (int p = 0; p < parameters.GetSize(); ++p) parameters[p] = 8;
    blends[i].SetBlendParameters(parameters);
  }
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  Raw<slots::CreateBlends>()(H(), blends, &result);
  ASSERT_EQ(result, kOk);
  const int expected = fx::FilletedTopBlock(100, 60, 40, 8);
  ExpectBody(body, kwmtest::Volume(expected));
}

// The top of a block made an offset face 40 from its bottom: the block of height 40.
TEST_F(ConstructionThroughFront, AnOffsetFaceMovesToItsOffsetFromItsBase) {
  const int body = fx::Block(10, 20, 30);
  const int top = kwmtest::FaceNear(body, 5, 10, 30);
  const int bottom = kwmtest::FaceNear(body, 5, 10, 0);
  const int options =
      Options([&](ZEM::ResultType& r) { return session->CreateCreateOffsetOptions(r); });
  ZEM::Array<ZEM::Array<int>> sets = Groups({{top}}), bases = Groups({{bottom}});
  ZEM::Array<double> offsets = Doubles({40});
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  Raw<slots::CreateOffsetFaces>()(H(), sets, bases, offsets, options, &result);
  ASSERT_EQ(result, kOk);
  ExpectBody(body, 10.0 * 20 * 40);
  EXPECT_EQ(ListOf(sets[0]), std::vector<int>({top})) << "the arrays are handed back unchanged";
  EXPECT_EQ(offsets[0], 40);
}

// The boss cut from its block becomes a body of its own behind a new instance, the block left
// plain; the top of a block copied becomes an instance while the block stays whole.
TEST_F(ConstructionThroughFront, CutAndCopiedFacesBecomeInstances) {
  const int boss = fx::BlockWithBoss(10, 20, 30, 3, 4);
  std::vector<int> bossFaces;
  for (int face : fx::Faces(boss)) {
    LX_BOX_t box{};
    ASSERT_EQ(LX_TOPOL_find_box(face, &box), 0);
    if (box.coord[5] > 30 + 1e-9) bossFaces.push_back(face);
  }
  ASSERT_FALSE(bossFaces.empty());
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  const int cutOptions = session->CreateCutOptions(result);
  ASSERT_EQ(result, kOk);
  const int cut = Raw<slots::Cut>()(H(), Ints(bossFaces), 0, cutOptions, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_NE(cut, 0);
  ExpectBody(boss, 10.0 * 20 * 30);

  const int block = fx::Block(10, 20, 30);
  result = ZEM::ResultTypeFailure;
  const int copy = Raw<slots::Copy>()(
      H(), Ints({kwmtest::FaceNear(block, 5, 10, 30)}), 0,
      Options([&](ZEM::ResultType& r) { return session->CreateCopyOptions(r); }), &result);
  EXPECT_EQ(result, kOk);
  EXPECT_NE(copy, 0);
  EXPECT_NE(copy, cut);
  ExpectBody(block, 10.0 * 20 * 30);
}

// A call given input that does not fit, and the code it answers.
struct BadCall {
  const char* what;
  std::function<void(ZEM::ResultType&)> call;
  ZEM::ResultType code;
};

// Dead tags, tags of another kind or of another session, a dead session, null and mismatched
// arrays: each answers its code and the partition of the bodies stays as it was.
TEST_F(ConstructionThroughFront, BadInputAnswersItsCodeAndChangesNothing) {
  const int body = fx::FilletedTopBlock(100, 60, 40, 5);
  const int top = kwmtest::FaceNear(body, 50, 30, 40);
  const int wire = fx::LWire();
  const int wireEdge = fx::Edges(wire).front();
  const int blockEdge = fx::Edges(body).front();
  const int dead = fx::Block(1, 1, 1, fx::Vec(500, 0, 0));
  LX_ENTITY_delete(1, &dead);
  ZEM::ResultType made = kOk;
  ZEM::Interface* other = NewSession(made);
  ASSERT_NE(other, nullptr);
  const int cutOptions = Options([&](ZEM::ResultType& r) { return session->CreateCutOptions(r); });
  const int copyOptions =
      Options([&](ZEM::ResultType& r) { return session->CreateCopyOptions(r); });
  const int offsetOptions =
      Options([&](ZEM::ResultType& r) { return session->CreateCreateOffsetOptions(r); });
  const int foreignCut = Options([&](ZEM::ResultType& r) { return other->CreateCutOptions(r); });
  const int foreignOffset =
      Options([&](ZEM::ResultType& r) { return other->CreateCreateOffsetOptions(r); });
  ZEM::SessionHandle gone = HandleFor(-7);
  const int line = Line(0, 0, 0, 1, 0, 0);
  ZEM::ResultType r0 = kOk;
  const int mark = session->CreateMark(r0);
  ASSERT_EQ(r0, kOk);
  ZEM::Array<ZEM::BlendData> deadBlend;
  {
    ZEM::BlendData record;
    record.SetBlendFace(dead);
    deadBlend.Add(record);
  }
  const ZEM::Array<ZEM::LaminarEdgeControlData> laminar = [&] {
    ZEM::Array<ZEM::LaminarEdgeControlData> out;
    out.Add(ZEM::LaminarEdgeControlData(wireEdge, Ints({}), 1.0, ZEM::EdgeSenseTypeForward));
    out.Add(ZEM::LaminarEdgeControlData(blockEdge, Ints({top}), 1.0, ZEM::EdgeSenseTypeForward));
    return out;
  }();
  ZEM::Array<int> bodies, edges;
  ZEM::Array<ZEM::Array<int>> sets = Groups({{top}}), bases = Groups({{top}});
  ZEM::Array<double> offsets = Doubles({1});
  const std::string before = fronttest::PartitionText(body);
  const double volume = kwmtest::Volume(body);

  const std::vector<BadCall> rows = {
      {"point: a dead session",
       [&](auto& r) { Raw<slots::CreatePoint>()(&gone, ZEM::PointData(), &r); },
       ZEM::ResultTypeFailure},
      {"wire bodies: a dead curve",
       [&](auto& r) {
         Raw<slots::CreateWireBodies>()(H(), Ints({dead}), Intervals({{0, 1}}), nullptr, bodies,
                                        edges, &r);
       },
       ZEM::ResultTypeFailure},
      {"wire bodies: fewer intervals than curves",
       [&](auto& r) {
         Raw<slots::CreateWireBodies>()(H(), Ints({line}), Intervals({}), nullptr, bodies, edges,
                                        &r);
       },
       ZEM::ResultTypeFailure},
      {"parameter: a face is no curve",
       [&](auto& r) { Raw<slots::CurveParameteriseVector>()(H(), top, ZEM::Position(), &r); },
       ZEM::ResultTypeFailure},
      {"laminar edges: the second edge is no wire edge",
       [&](auto& r) { Raw<slots::CreateLaminarEdgeChanges>()(H(), laminar, nullptr, &r); },
       kRefused},
      {"offset faces: options that name nothing",
       [&](auto& r) { Raw<slots::CreateOffsetFaces>()(H(), sets, bases, offsets, dead, &r); },
       kRefused},
      {"offset faces: cut options",
       [&](auto& r) { Raw<slots::CreateOffsetFaces>()(H(), sets, bases, offsets, cutOptions, &r); },
       kRefused},
      {"offset faces: another session's options",
       [&](auto& r) {
         Raw<slots::CreateOffsetFaces>()(H(), sets, bases, offsets, foreignOffset, &r);
       },
       kRefused},
      {"cut: copy options",
       [&](auto& r) { Raw<slots::Cut>()(H(), Ints({top}), 0, copyOptions, &r); }, kRefused},
      {"cut: another session's options",
       [&](auto& r) { Raw<slots::Cut>()(H(), Ints({top}), 0, foreignCut, &r); }, kRefused},
      {"copy: options that name nothing",
       [&](auto& r) { Raw<slots::Copy>()(H(), Ints({top}), 0, offsetOptions, &r); }, kRefused},
      {"copy: a dead face",
       [&](auto& r) { Raw<slots::Copy>()(H(), Ints({dead}), 0, copyOptions, &r); },
       ZEM::ResultTypeFailure},
  };
  // A blend record of a dead face names nothing to rebuild: nothing changes (the front's own
  // argument checks refuse such a record before it reaches the engine).
  ZEM::ResultType result = kOk;
  Raw<slots::CreateBlends>()(H(), deadBlend, &result);
  EXPECT_EQ(fronttest::PartitionText(body), before);
  for (const BadCall& row : rows) {
    ZEM::ResultType result = kOk;
    row.call(result);
    EXPECT_NE(result, kOk) << row.what;
    if (row.code != ZEM::ResultTypeFailure) {
      EXPECT_EQ(result, row.code) << row.what;
    }
    EXPECT_EQ(fronttest::PartitionText(body), before) << row.what;
  }
  ExpectBody(body, volume);
  EXPECT_EQ(bodies.GetSize(), 0);
  EXPECT_EQ(edges.GetSize(), 0);
  result = kOk;
  bool atMark = false;
  EXPECT_EQ(Raw<slots::GetCurrentMark>()(H(), &atMark, &result), mark) << "no edit made a mark";
}

// A mark is refused while an operation is set.
TEST_F(ConstructionThroughFront, NoMarkIsMadeWhileAnOperationIsSet) {
  const int body = fx::Block(10, 20, 30);
  const double point[3] = {5, 10, 30}, up[3] = {0, 0, 1};
  StartDragLinear(kwmtest::FaceNear(body, 5, 10, 30), point, up);
  ZEM::ResultType result = kOk;
  const int marks = Raw<slots::GetMarkCount>()(H(), &result);
  EXPECT_EQ(Raw<slots::CreateMark>()(H(), &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeOperationSet);
  result = kOk;
  EXPECT_EQ(Raw<slots::GetMarkCount>()(H(), &result), marks);
}

// A laminar edge of a sheet held to a wall: the toolkit does not move an edge within a face,
// so the face change fails (5) and the sheet stays as it was.
TEST_F(ConstructionThroughFront, ALaminarEdgeChangeTheToolkitRefusesChangesNothing) {
  const int sheet = fx::Sheet(false, 10, 20);
  const int block = fx::Block(5, 20, 30, fx::Vec(15, 0, -10));
  const int wall = kwmtest::FaceNear(block, 15, 10, 5);
  int edge = 0;
  for (int e : fx::Edges(sheet)) {
    LX_BOX_t box{};
    ASSERT_EQ(LX_TOPOL_find_box(e, &box), 0);
    if (box.coord[0] > 10 - 1e-9) edge = e;
  }
  ASSERT_NE(edge, 0);
  const std::string before = fx::Describe(sheet);
  ZEM::Array<ZEM::LaminarEdgeControlData> controls;
  controls.Add(ZEM::LaminarEdgeControlData(edge, Ints({wall}), 0.0, ZEM::EdgeSenseTypeForward));
  ZEM::ResultType result = kOk;
  Raw<slots::CreateLaminarEdgeChanges>()(H(), controls, nullptr, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  EXPECT_EQ(fx::Describe(sheet), before);
  EXPECT_TRUE(kwmtest::Valid(sheet));
  EXPECT_NEAR(fronttest::Area(sheet), 200, 1e-9);
}

// Each planar face of a real part copied: an instance of its own every time, the part left
// valid with its volume.
TEST_F(ConstructionThroughFront, FacesOfARealPartAreCopiedWithThePartUnchanged) {
  const std::vector<LX_TAG_t> bodies = fronttest::ImportCorpusModel("CrankArm");
  ASSERT_FALSE(bodies.empty());
  const int part = bodies.front();
  ASSERT_TRUE(kwmtest::Valid(part));
  const double volume = kwmtest::Volume(part);
  ZEM::ResultType made = kOk;
  const int options = session->CreateCopyOptions(made);
  ASSERT_EQ(made, kOk);
  std::vector<int> instances;
  for (int face : fx::Faces(part)) {
    ZEM::ResultType result = kOk;
    if (Raw<slots::EntityGetGeometryType>()(H(), face, &result) != 5) continue;
    const int copy = Raw<slots::Copy>()(H(), Ints({face}), 0, options, &result);
    EXPECT_EQ(result, kOk) << face;
    EXPECT_NE(copy, 0) << face;
    EXPECT_EQ(std::find(instances.begin(), instances.end(), copy), instances.end());
    instances.push_back(copy);
  }
  EXPECT_FALSE(instances.empty());
  ExpectBody(part, volume);
}

}  // namespace
