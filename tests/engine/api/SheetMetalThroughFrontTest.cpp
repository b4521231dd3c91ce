// Sheet metal end to end through the front's tables only: the labelled box corner made into a
// contour flange of two columns and read back, its mitres added to the flanges' borders and made
// into a corner whose gap, overlap and type are set and read; the labelled bent plate dragged by
// a face of either flange under either configure algorithm, its other layer and its bend
// following, a flat plate's half-round end dragged out under either algorithm, a slot wall of the
// wrap-cut plate dragged with its partner across the bend and its bend turned (the slot's walls
// in the bend grown again over the new angle), one bend of the slotted channel turned, the other
// left, the bent plate cut by the plane
// y = 20 into its L-shaped outline, mapped face by face, and its bend radius dragged through a
// radius relation on its bend construction and written back to its joint (with the wrap cut,
// refused while the host's bend stays in the body). Every call keeps the
// bodies valid with their volumes, and bad input gets its code with the model as it was.
#include <lithocore/lx.h>
#include <zem/APISupport.h>
#include <zem/Slots.h>
#include <zem/StaticData.h>
#include <zem/UpdateInformation.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "ToolkitFixtures.h"
#include "RoundEndPlateFixture.h"
#include "WrapCutFixture.h"
#include "fixtures/Fixtures.h"
#include "solver/apply/FaceChanger.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Groups;
using fronttest::Doubles;
using fronttest::Ints;
using fronttest::kPi;
using fronttest::Raw;
using fronttest::Values;

// The front stores 0 in the result before every call; the raw rows are called alike.
constexpr ZEM::ResultType kPreset = ZEM::ResultTypeSuccess;

std::vector<std::vector<int>> Lists(const ZEM::Array<ZEM::Array<int>>& lists) {
  std::vector<std::vector<int>> out;
  for (int i = 0; i < lists.GetSize(); ++i) out.push_back(Values(lists[i]));
  return out;
}

class SheetMetalThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
  }
  void TearDown() override {
    if (m_body != 0) {
      EXPECT_TRUE(kwmtest::Valid(m_body));
      EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-6 * m_volume);
      LX_TAG_t body = m_body;
      LX_ENTITY_delete(1, &body);
    }
    fronttest::KernelFront::TearDown();
  }
  // The body in a part of its own, with the volume it must keep.
  void Use(int body, double volume) {
    ASSERT_NE(body, 0);
    m_body = body;
    m_volume = volume;
    EXPECT_NEAR(kwmtest::Volume(body), volume, 1e-6 * volume);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_NE(Raw<slots::CreatePart>()(&m_handle, Ints({body}), &result), 0);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  // The reference to the inner geometry of a bend construction made on the joint; 0 on failure.
  // Outside a configure the construction and its geometry are made at the first API level only.
  int BendInnerGeometry(int joint) {
    ZEM::ResultType result = kPreset;
    const int level = ZEM::APISupport::GetApiLevel();
    ZEM::APISupport::SetApiLevel(1);
    const int bend = Raw<slots::CreateBendConstruction>()(&m_handle, joint, &result);
    const int axis = Raw<slots::BendConstructionCreateInnerGeometry>()(&m_handle, bend, &result);
    ZEM::APISupport::SetApiLevel(level);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_NE(bend, 0);
    return axis;
  }
  // A radius relation on the inner geometry of a bend construction on the joint, whose axis is
  // made to follow its radius (inside plus offset); 0 on failure. axis gets the geometry.
  int BendRadiusRelation(int joint, int& axis) {
    EXPECT_EQ(KWM_JOINT_set_axis_type(joint, KWM_axis_inside_plus_offset_c, nullptr), 0);
    axis = BendInnerGeometry(joint);
    EXPECT_NE(axis, 0);
    ZEM::ResultType result = kPreset;
    const int relation =
        Raw<slots::CreateRelation>()(&m_handle, ZEM::RelationTypeRadius, Ints({axis}), &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return axis != 0 ? relation : 0;
  }
  // The host that removes the bent plate's bend and rebends the plate as it stands (below), and
  // the second configure algorithm without a relationship find; and the host let go again.
  void UseRebendingHostUnderTheSecondAlgorithm(const kwmtest::LabelledPlate& plate);
  // The same host without the rebending: it recreates the features as the body stands, reading
  // the joint's radius.
  void UseRecreatingHostUnderTheSecondAlgorithm(int joint);
  // The relation's value dragged: configured and started, with the update manager and its
  // solver.
  void StartTheDragOf(int relation, ZEMUNIT015::UpdateManager*& update) {
    ZEM::ResultType result = kPreset;
    session->OperationSetDragRelationValue(relation, result);
    ASSERT_TRUE(session->OperationConfigure(result)) << result;
    session->OperationStart(result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    update = fronttest::KernelFront::Engine(session)->GetUpdateManager();
    ASSERT_NE(update, nullptr);
    ASSERT_NE(update->GetSolver(), nullptr);
  }
  void ReleaseTheHost();
  int Ref(int entity) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int reference = session->CreateReference(entity, 0, result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_NE(reference, 0);
    return reference;
  }

  // The wrap cut of the walls on the body, under the second configure algorithm (wrap cuts are
  // its own), each joint's neutral layer halfway through the sheet; the walls' references.
  ZEM::Array<int> WrapCutOf(int body, std::initializer_list<int> joints,
                            std::initializer_list<int> faces) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    session->OptionSetConfigureAlgorithm(ZEM::ConfigureAlgorithm2, result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    Use(body, kwmtest::Volume(body));
    ZEMUNIT015::Interaction* engine = Engine(session);
    engine->TestSetConnectorAxisType(ZEM::ConnectorAxisTypeInsidePlusOffset);
    for (int joint : joints) {
      engine->ConnectorSetNeutralFactor(joint, 0.5, result);
      EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    }
    ZEM::Array<int> walls;
    for (int face : faces) walls.Add(Ref(face));
    result = kPreset;
    EXPECT_NE(Raw<slots::CreateWrapCut>()(&m_handle, walls, &result), 0);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return walls;
  }
  // The selected reference dragged the distance along the direction from the point, updated:
  // the model changed, the body valid.
  void DragAndUpdate(int reference, const LX_VECTOR_t& point, const LX_VECTOR_t& direction,
                     double distance) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    double at[3] = {point.coord[0], point.coord[1], point.coord[2]};
    double along[3] = {direction.coord[0], direction.coord[1], direction.coord[2]};
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    session->AddSelectedReference(reference, result);
    session->OperationSetDragLinear(at, along, at, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_TRUE(session->OperationConfigure(result)) << result;
    session->OperationStart(result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    const double to[3] = {at[0] + distance * along[0], at[1] + distance * along[1],
                          at[2] + distance * along[2]};
    session->OperationStepDragLinear(to, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged) << result;
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(kwmtest::Valid(m_body));
  }
  // The drag aborted and cleared: the body as it was.
  void AbortDrag(int reference) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    session->OperationAbort(result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    session->OperationClear(result);
    session->RemoveSelectedReference(reference, result);
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-9 * m_volume) << "the abort restores";
  }
  // The selected reference turned by the angle about the axis through the point, updated: the
  // model changed, the body valid.
  void TurnAndUpdate(int reference, const double (&axisPoint)[3], const double (&axis)[3],
                     double angle) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    session->AddSelectedReference(reference, result);
    session->OperationSetDragRotate(axisPoint, axis, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_TRUE(session->OperationConfigure(result)) << result;
    session->OperationStart(result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    session->OperationStepDragRotate(angle, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged) << result;
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(kwmtest::Valid(m_body));
  }
  // A slot wall through a bend of inner radius 3 and outer 5 that turns by bend, read in the
  // bend's frame by inBend (a point's angle from the bend's start and its radius): its four
  // corners at the bend's two ends on both of its faces, and along the axis (y) as far apart as
  // the slot's slope over the developed length (radius 4) asks, so straight in the flat pattern.
  static void ExpectStraightThroughTheBend(
      LX_TAG_t wall, double bend, double slope,
      const std::function<void(const LX_VECTOR_t&, double&, double&)>& inBend) {
    std::set<LX_TAG_t> corners;
    for (LX_TAG_t edge : fx::FaceEdges(wall)) {
      LX_TAG_t ends[2] = {0, 0};
      ASSERT_EQ(LX_EDGE_ask_vertices(edge, ends), 0);
      corners.insert(ends, ends + 2);
    }
    ASSERT_EQ(corners.size(), 4u);
    double start = 0, end = 0;
    int atStart = 0, atEnd = 0;
    for (LX_TAG_t vertex : corners) {
      LX_TAG_t point = 0;
      LX_POINT_sf_t sf{};
      ASSERT_EQ(LX_VERTEX_ask_point(vertex, &point), 0);
      ASSERT_EQ(LX_POINT_ask(point, &sf), 0);
      double phi = 0, rho = 0;
      inBend(sf.position, phi, rho);
      EXPECT_TRUE(std::fabs(rho - 3) < 1e-7 || std::fabs(rho - 5) < 1e-7) << rho;
      if (std::fabs(phi) < 1e-7) {
        start = sf.position.coord[1];
        ++atStart;
      } else {
        EXPECT_NEAR(phi, bend, 1e-7);
        end = sf.position.coord[1];
        ++atEnd;
      }
    }
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 2);
    EXPECT_NEAR(end - start, -4 * slope * bend, 1e-7) << "straight in the flat pattern";
  }
  // A bend's faces, inner ones first, between radii 3 and 5, 40 long less the slot's 6, span
  // the angle.
  static void ExpectTheSlottedBendSpans(const std::vector<LX_TAG_t>& bends, double angle) {
    double inner = 0, outer = 0;
    for (size_t i = 0; i < bends.size(); ++i)
      (i < bends.size() / 2 ? inner : outer) += fronttest::Area(bends[i]);
    EXPECT_NEAR(inner, 3 * angle * (40 - 6), 1e-6 * inner);
    EXPECT_NEAR(outer, 5 * angle * (40 - 6), 1e-6 * outer);
  }
  // How far the face's centre went along the normal since it was before.
  static double MovedAlong(int face, const LX_VECTOR_t& before, const LX_VECTOR_t& normal) {
    const LX_VECTOR_t after = kwmtest::Centre(face);
    double moved = 0;
    for (int k = 0; k < 3; ++k) moved += (after.coord[k] - before.coord[k]) * normal.coord[k];
    return moved;
  }

  ZEM::SessionHandle m_handle;
  int m_body = 0;
  double m_volume = 0.0;
};

// ---- Contour flanges ----

TEST_F(SheetMetalThroughFront, TheBoxCornersFlangesAreMadeIntoAContourFlangeAndReadBack) {
  const kwmtest::LabelledBoxCorner box = kwmtest::LabelBoxCorner();
  Use(box.body, kwmtest::BoxCornerVolume());
  const int aInner = Ref(box.f.aInner), bInner = Ref(box.f.bInner);
  const int aTop = Ref(box.f.aTop), bTop = Ref(box.f.bTop);
  const int base = Ref(box.f.baseTop);

  // A tag that names no reference in a column.
  const int dead = base + 100000;
  ZEM::ResultType result = kPreset;
  EXPECT_EQ(Raw<slots::CreateContourFlange>()(&m_handle, Groups({{aInner}, {dead}}),
                                              Groups({{aTop}, {bTop}}), Ints({base}), true,
                                              &result),
            0);
  EXPECT_NE(result, ZEM::ResultTypeSuccess) << "a dead tag in a column";

  result = kPreset;
  const int flange = Raw<slots::CreateContourFlange>()(&m_handle, Groups({{aInner}, {bInner}}),
                                                       Groups({{aTop}, {bTop}}), Ints({base}),
                                                       true, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(flange, 0);

  ZEM::Array<ZEM::Array<int>> columns = Groups({{-1}}), tops = Groups({{-1}});
  result = kPreset;
  Raw<slots::ContourFlangeGetColumns>()(&m_handle, flange, columns, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Lists(columns), (std::vector<std::vector<int>>{{aInner}, {bInner}}));
  result = kPreset;
  Raw<slots::ContourFlangeGetTopRowThicknessFaces>()(&m_handle, flange, tops, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Lists(tops), (std::vector<std::vector<int>>{{aTop}, {bTop}}));
  result = kPreset;
  EXPECT_TRUE(Raw<slots::ContourFlangeGetIsOpen>()(&m_handle, flange, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // One base face serves every column; a column past the last has none.
  for (int column : {0, 1}) {
    result = kPreset;
    EXPECT_EQ(Raw<slots::ContourFlangeGetBaseFaceReferenceForColumn>()(&m_handle, flange, column,
                                                                       &result),
              base);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  }
  result = kPreset;
  EXPECT_EQ(
      Raw<slots::ContourFlangeGetBaseFaceReferenceForColumn>()(&m_handle, flange, 2, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  result = kPreset;
  EXPECT_EQ(Raw<slots::ContourFlangeGetEditType>()(&m_handle, flange, &result),
            ZEM::ContourFlangeEditTypeNone);
  EXPECT_EQ(result, ZEM::ResultTypeOperationNotConfigured) << "no edit configured yet";

  // A reference, a dead tag and no session: refused with the outputs as they were.
  for (int other : {base, flange + 100000}) {
    ZEM::Array<ZEM::Array<int>> kept = Groups({{-1}});
    result = kPreset;
    Raw<slots::ContourFlangeGetColumns>()(&m_handle, other, kept, &result);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
    EXPECT_EQ(Lists(kept), (std::vector<std::vector<int>>{{-1}}));
  }
  ZEM::SessionHandle gone = HandleFor(session->GetTag() + 100000);
  result = kPreset;
  EXPECT_FALSE(Raw<slots::ContourFlangeGetIsOpen>()(&gone, flange, &result));
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  // The flange still reads as it was.
  result = kPreset;
  Raw<slots::ContourFlangeGetColumns>()(&m_handle, flange, columns, &result);
  EXPECT_EQ(Lists(columns), (std::vector<std::vector<int>>{{aInner}, {bInner}}));
}

// ---- Corners ----

TEST_F(SheetMetalThroughFront, TheMitresBecomeBordersAndACornerWhoseValuesAreSetAndRead) {
  const kwmtest::LabelledBoxCorner box = kwmtest::LabelBoxCorner();
  Use(box.body, kwmtest::BoxCornerVolume());
  ZEM::ResultType result = kPreset;
  for (const auto& [plate, mitre] : {std::pair{box.a, box.f.aMitre}, {box.b, box.f.bMitre}}) {
    ZEM::Array<int> faces = Ints({static_cast<int>(mitre)});
    result = kPreset;
    Raw<slots::PlateAddBorderFaces>()(&m_handle, plate, faces, &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ZEM::Array<int> borders;
    result = kPreset;
    const int count = Raw<slots::PlateListBorderFaces>()(&m_handle, plate, &borders, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(count, borders.GetSize());
    const std::vector<int> listed = Values(borders);
    EXPECT_NE(std::find(listed.begin(), listed.end(), mitre), listed.end());
  }
  const int base = Ref(box.f.baseTop);
  const int aMitre = box.f.aMitre, bMitre = box.f.bMitre;
  result = kPreset;
  const int corner =
      Raw<slots::CreateCorner>()(&m_handle, Groups({{aMitre}}), Groups({{bMitre}}), base, base,
                                 ZEM::CornerTypeFixedGapSize, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(corner, 0);

  ZEM::Array<ZEM::Array<int>> side1, side2;
  result = kPreset;
  Raw<slots::CornerGetThicknessFaces>()(&m_handle, corner, side1, side2, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Lists(side1), (std::vector<std::vector<int>>{{aMitre}}));
  EXPECT_EQ(Lists(side2), (std::vector<std::vector<int>>{{bMitre}}));
  int first = -1, second = -1;
  result = kPreset;
  Raw<slots::CornerGetBasePlateLayerReferences>()(&m_handle, corner, first, second, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(first, base);
  EXPECT_EQ(second, base);

  auto gap = [&] {
    result = kPreset;
    const double value = Raw<slots::CornerGetGapSize>()(&m_handle, corner, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return value;
  };
  auto ratio = [&] {
    result = kPreset;
    const double value = Raw<slots::CornerGetOverlapRatio>()(&m_handle, corner, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return value;
  };
  const double tolerance = session->OptionGetModellingTolerance(result);
  EXPECT_DOUBLE_EQ(gap(), 10 * tolerance) << "a new corner's gap";
  // Gaps above 1e-8 are taken, the others refused with the gap kept.
  for (const auto& [asked, code, kept] :
       {std::tuple{2.0, ZEM::ResultTypeSuccess, 2.0}, {2e-8, ZEM::ResultTypeSuccess, 2e-8},
        {1e-8, ZEM::ResultTypeObjectNotFound, 2e-8}, {-1.0, ZEM::ResultTypeObjectNotFound, 2e-8}}) {
    SCOPED_TRACE(asked);
    result = kPreset;
    Raw<slots::CornerSetGapSize>()(&m_handle, corner, asked, &result);
    EXPECT_EQ(result, code);
    EXPECT_DOUBLE_EQ(gap(), kept);
  }
  for (const auto& [asked, code, kept] :
       {std::tuple{0.0, ZEM::ResultTypeSuccess, 0.0}, {1.0, ZEM::ResultTypeSuccess, 1.0},
        {-0.1, ZEM::ResultTypeObjectNotFound, 1.0}, {1.1, ZEM::ResultTypeObjectNotFound, 1.0},
        {0.25, ZEM::ResultTypeSuccess, 0.25}}) {
    SCOPED_TRACE(asked);
    result = kPreset;
    Raw<slots::CornerSetOverlapRatio>()(&m_handle, corner, asked, &result);
    EXPECT_EQ(result, code);
    EXPECT_DOUBLE_EQ(ratio(), kept);
  }
  result = kPreset;
  EXPECT_EQ(Raw<slots::CornerGetType>()(&m_handle, corner, &result), ZEM::CornerTypeFixedGapSize);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  result = kPreset;
  Raw<slots::CornerSetType>()(&m_handle, corner, ZEM::CornerTypeDynamicGapSize, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  result = kPreset;
  EXPECT_EQ(Raw<slots::CornerGetType>()(&m_handle, corner, &result), ZEM::CornerTypeDynamicGapSize);

  // A reference is no corner: refused, the outputs zeroed, the corner as it was.
  first = second = -1;
  result = kPreset;
  Raw<slots::CornerGetBasePlateLayerReferences>()(&m_handle, base, first, second, &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  result = kPreset;
  Raw<slots::CornerSetGapSize>()(&m_handle, base, 3.0, &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_DOUBLE_EQ(gap(), 2e-8);
  EXPECT_DOUBLE_EQ(ratio(), 0.25);
}

// ---- Drags ----

// A face of the bent plate dragged along a line: a border face lengthens its flange alone; a
// layer face moves its whole flange, the other layer and the bend with it at the thickness of 2,
// and the other flange takes up the difference. The abort gives the plate back.
// Each face of the labelled bent plate dragged under both configure algorithms.
class SheetMetalDragThroughFront : public SheetMetalThroughFront,
                                   public testing::WithParamInterface<ZEM::ConfigureAlgorithm> {};

TEST_P(SheetMetalDragThroughFront, AFlangeDraggedByAFaceTakesItsOtherLayerAndItsBendAlong) {
  ZEM::ResultType set = ZEM::ResultTypeFailure;
  session->OptionSetConfigureAlgorithm(GetParam(), set);
  ASSERT_EQ(set, ZEM::ResultTypeSuccess);
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Use(plate.body, kwmtest::BentPlateVolume());
  const kwmtest::BentPlateFaces& f = plate.f;
  struct Drag {
    const char* what;
    int face;
    double at[3], along[3];
    double distance;
    double volumeChange;  // each flange's cross-section is 2 by 40
    double flangeShift[3];  // how the bend (and a dragged layer's flange) moves
    bool upright;
  };
  const Drag drags[] = {
      {"the upright's end up", f.end2, {-4, 20, 35}, {0, 0, 1}, 5, 400, {0, 0, 0}, true},
      {"the flat flange's end out", f.end1, {50, 20, 1}, {1, 0, 0}, 5, 400, {0, 0, 0}, false},
      {"the upright's outer layer out", f.outer, {-5, 20, 20}, {-1, 0, 0}, 1, 80, {-1, 0, 0}, true},
      {"the upright's inner layer in", f.inner, {-3, 20, 20}, {1, 0, 0}, 1, -80, {1, 0, 0}, true},
      {"the flat flange's bottom down", f.bottom, {25, 20, 0}, {0, 0, -1}, 1, 80, {0, 0, -1}, false},
      {"the flat flange's top up", f.top, {25, 20, 2}, {0, 0, 1}, 1, -80, {0, 0, 1}, false},
  };
  auto centre = [](int face) {
    const LX_VECTOR_t c = kwmtest::Centre(face);
    return std::vector<double>{c.coord[0], c.coord[1], c.coord[2]};
  };
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.what);
    const std::vector<int> layers =
        d.upright ? std::vector<int>{f.inner, f.outer} : std::vector<int>{f.top, f.bottom};
    std::vector<std::vector<double>> before;
    for (int face : {layers[0], layers[1], f.bendInner, f.bendOuter}) before.push_back(centre(face));
    ZEM::ResultType result = kPreset;
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    const int reference = Ref(d.face);
    session->AddSelectedReference(reference, result);
    session->OperationSetDragLinear(d.at, d.along, d.at, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_TRUE(session->OperationConfigure(result)) << result;
    session->OperationStart(result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    const double to[3] = {d.at[0] + d.distance * d.along[0], d.at[1] + d.distance * d.along[1],
                          d.at[2] + d.distance * d.along[2]};
    session->OperationStepDragLinear(to, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(kwmtest::Valid(plate.body));
    EXPECT_NEAR(kwmtest::Volume(plate.body) - m_volume, d.volumeChange, 1e-6 * m_volume);
    // The bend moves with the flange; a dragged layer takes the other layer along at the
    // thickness of 2 (a border face leaves the layers' planes where they were).
    const bool border = d.face == f.end1 || d.face == f.end2;
    const int axis = std::abs(d.along[0]) > 0.5 ? 0 : (std::abs(d.along[1]) > 0.5 ? 1 : 2);
    const int faces[4] = {layers[0], layers[1], f.bendInner, f.bendOuter};
    for (int i = 0; i < 4; ++i) {
      const std::vector<double> after = centre(faces[i]);
      if (i >= 2) {
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(after[k] - before[i][k], d.flangeShift[k], 1e-6) << "bend face " << i;
      } else if (!border) {
        EXPECT_NEAR(after[axis] - before[i][axis], d.flangeShift[axis], 1e-6) << "layer " << i;
      }
    }
    EXPECT_NEAR(fronttest::Area(f.bendInner), kPi / 2 * 3 * 40, 1e-6);
    EXPECT_NEAR(fronttest::Area(f.bendOuter), kPi / 2 * 5 * 40, 1e-6);
    session->OperationAbort(result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    session->OperationClear(result);
    session->RemoveSelectedReference(reference, result);
    EXPECT_NEAR(kwmtest::Volume(plate.body), m_volume, 1e-9 * m_volume) << "the abort restores";
  }
}

INSTANTIATE_TEST_SUITE_P(BothAlgorithms, SheetMetalDragThroughFront,
                         testing::Values(ZEM::ConfigureAlgorithm1, ZEM::ConfigureAlgorithm2));

// The half-round end of a flat plate dragged along the plate under either algorithm: the round
// end moves out with its axis along the plate's normal, the sides lengthen, and the layers stay.
TEST_P(SheetMetalDragThroughFront, ARoundEndOfAPlateMovesOutAlongThePlate) {
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  session->OptionSetConfigureAlgorithm(GetParam(), result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  const kwmtest::LabelledRoundEndPlate plate = kwmtest::LabelRoundEndPlate();
  Use(plate.body, kwmtest::RoundEndPlateVolume());
  const kwmtest::RoundEndPlateFaces& f = plate.f;
  const int reference = Ref(f.round);
  DragAndUpdate(reference, LX_VECTOR_t{{50, 0, 1}}, LX_VECTOR_t{{1, 0, 0}}, 5);
  EXPECT_NEAR(kwmtest::Volume(plate.body) - m_volume, 5 * 20 * 2, 1e-6 * m_volume);
  const LX_VECTOR_t top = kwmtest::Centre(f.top);
  EXPECT_NEAR(top.coord[2], 2, 1e-9) << "the layers stay";
  AbortDrag(reference);
}

// A slot wall of the wrap-cut plate dragged 0.5 along its normal: the wrap cut's flattened space
// carries its partner on the other flange along, the wall through the bend follows, so the slot
// narrows (or widens) by as much everywhere in the flat pattern; the other walls and both
// flanges' layers stay, and the abort gives the plate back. Wrap cuts belong to the second
// configure algorithm.
TEST_F(SheetMetalThroughFront, ASlotWallOfTheWrapCutTakesItsPartnerAcrossTheBend) {
  const double slope = 0.2;
  const kwmtest::LabelledWrapCut plate = kwmtest::LabelWrapCutPlate(slope);
  ASSERT_NE(plate.body, 0);
  const kwmtest::WrapCutFaces& f = plate.f;
  const ZEM::Array<int> walls =
      WrapCutOf(plate.body, {plate.joint},
                {f.flatWall[0], f.flatWall[1], f.uprightWall[0], f.uprightWall[1]});

  // The walls' normals: y - slope x on the flat flange, y + slope z on the upright one.
  const double n = std::sqrt(1 + slope * slope);
  const LX_VECTOR_t flatNormal{{-slope / n, 1 / n, 0}}, uprightNormal{{0, 1 / n, slope / n}};
  const int faces[] = {f.flatWall[0], f.uprightWall[0], f.flatWall[1], f.uprightWall[1], f.top,
                       f.inner};
  const LX_VECTOR_t normals[] = {flatNormal, uprightNormal, flatNormal, uprightNormal,
                                 LX_VECTOR_t{{0, 0, 1}}, LX_VECTOR_t{{1, 0, 0}}};
  // The low flat wall dragged into the slot, then the high upright one out of it.
  struct Case {
    int dragged;       // in faces, and its reference in walls
    int reference;
    double narrower;   // +1 the slot narrows, -1 it widens
    double moves[6];
  };
  const Case cases[] = {{0, 0, 1, {0.5, 0.5, 0, 0, 0, 0}}, {3, 3, -1, {0, 0, 0.5, 0.5, 0, 0}}};
  for (const Case& d : cases) {
    SCOPED_TRACE(d.dragged);
    std::vector<LX_VECTOR_t> before;
    for (int face : faces) before.push_back(kwmtest::Centre(face));
    DragAndUpdate(walls[d.reference], before[d.dragged], normals[d.dragged], 0.5);
    // Narrower or wider by 0.5 n across the bend: 20 long and 2 thick on each flange, a quarter
    // of the ring between radii 3 and 5 in the bend.
    EXPECT_NEAR(kwmtest::Volume(plate.body) - m_volume,
                d.narrower * 0.5 * n * (2 * 20 * 2 + kPi * 4), 1e-6 * m_volume);
    for (size_t i = 0; i < std::size(faces); ++i)
      EXPECT_NEAR(MovedAlong(faces[i], before[i], normals[i]), d.moves[i], 1e-6) << "face " << i;
    AbortDrag(walls[d.reference]);
  }
}

// The channel's slot over two bends: its low wall on the flat flange dragged 0.5 into the slot
// takes the walls on the upright and on the top flange along through both bends, and the slot
// narrows by as much all the way.
TEST_F(SheetMetalThroughFront, ASlotWallOverTwoBendsTakesBothPartnersAlong) {
  const double slope = 0.2;
  const kwmtest::LabelledTwoBendWrapCut plate = kwmtest::LabelTwoBendWrapCutPlate(slope);
  ASSERT_NE(plate.body, 0);
  const kwmtest::TwoBendWrapCutFaces& f = plate.f;
  const ZEM::Array<int> walls =
      WrapCutOf(plate.body, {plate.lowerJoint, plate.upperJoint},
                {f.flatWall[0], f.flatWall[1], f.uprightWall[0], f.uprightWall[1], f.topWall[0],
                 f.topWall[1]});

  // The walls' normals into the slot: y - slope x, y + slope z, y + slope x.
  const double n = std::sqrt(1 + slope * slope);
  const int faces[] = {f.flatWall[0], f.uprightWall[0], f.topWall[0], f.flatWall[1],
                       f.uprightWall[1], f.topWall[1]};
  const LX_VECTOR_t flatNormal{{-slope / n, 1 / n, 0}}, uprightNormal{{0, 1 / n, slope / n}},
      topNormal{{slope / n, 1 / n, 0}};
  const LX_VECTOR_t normals[] = {flatNormal, uprightNormal, topNormal,
                                 flatNormal, uprightNormal, topNormal};
  const double moves[] = {0.5, 0.5, 0.5, 0, 0, 0};
  std::vector<LX_VECTOR_t> before;
  for (int face : faces) before.push_back(kwmtest::Centre(face));
  DragAndUpdate(walls[0], before[0], flatNormal, 0.5);
  // Flanges 20, 25 and 15 long, 2 thick; two quarter rings between radii 3 and 5.
  EXPECT_NEAR(kwmtest::Volume(plate.body) - m_volume,
              0.5 * n * (2 * (20 + 25 + 15) + 2 * kPi * 4), 1e-6 * m_volume);
  for (size_t i = 0; i < std::size(faces); ++i)
    EXPECT_NEAR(MovedAlong(faces[i], before[i], normals[i]), moves[i], 1e-6) << "face " << i;
  AbortDrag(walls[0]);
}

// The wrap-cut plate's upright flange turned about its bend's axis, closing the bend and opening
// it: the wrap cut's flattened space carries the upright's slot walls along the axis by the
// developed length's change at the slot's slope, and the walls through the bend grow again over
// its new angle, the helicoid of the same pitch, so the slot stays straight in the flat pattern.
// The bend's faces span the new angle; the flanges keep their volumes.
TEST_F(SheetMetalThroughFront, TurningTheBendOfTheWrapCutRegrowsTheSlotWallsOverTheNewAngle) {
  const double slope = 0.2;
  const kwmtest::LabelledWrapCut plate = kwmtest::LabelWrapCutPlate(slope);
  ASSERT_NE(plate.body, 0);
  const kwmtest::WrapCutFaces& f = plate.f;
  WrapCutOf(plate.body, {plate.joint},
            {f.flatWall[0], f.flatWall[1], f.uprightWall[0], f.uprightWall[1]});
  const int reference = Ref(f.outer);
  // A point's angle from the flat flange about the bend's axis (x = 0, z = 5), and its radius.
  auto inTheBend = [](const LX_VECTOR_t& p, double& phi, double& rho) {
    phi = std::atan2(-p.coord[0], 5 - p.coord[2]);
    rho = std::hypot(p.coord[0], 5 - p.coord[2]);
  };
#if defined(__SANITIZE_ADDRESS__)
  const double angles[] = {0.1};  // the drag takes minutes under the sanitizers
#else
  const double angles[] = {0.1, -0.15};
#endif
  for (const double angle : angles) {
    SCOPED_TRACE(angle);
    // Turning about +y takes the upright towards the flat flange: the bend closes.
    ASSERT_NO_FATAL_FAILURE(TurnAndUpdate(reference, {0, 20, 5}, {0, 1, 0}, angle));
    // The bend's ring between radii 3 and 5, 40 long less the slot's 6, over the angle more.
    const double bend = kPi / 2 + angle;
    EXPECT_NEAR(kwmtest::Volume(m_body) - m_volume, 8 * angle * (40 - 6), 1e-6 * m_volume);
    ExpectTheSlottedBendSpans(f.bends, bend);
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      ExpectStraightThroughTheBend(f.bendWall[k], bend, slope, inTheBend);
    }
    AbortDrag(reference);
  }
}

// The channel's top flange turned about its bend's axis, closing that bend and opening it: the
// walls through the upper bend grow again over its new angle, straight in the flat pattern; the
// lower bend, the flat flange and the upright stay as they were.
TEST_F(SheetMetalThroughFront, TurningOneBendOfTheChannelRegrowsItsSlotWallsAndLeavesTheOther) {
  const double slope = 0.2;
  const kwmtest::LabelledTwoBendWrapCut plate = kwmtest::LabelTwoBendWrapCutPlate(slope);
  ASSERT_NE(plate.body, 0);
  const kwmtest::TwoBendWrapCutFaces& f = plate.f;
  WrapCutOf(plate.body, {plate.lowerJoint, plate.upperJoint},
            {f.flatWall[0], f.flatWall[1], f.uprightWall[0], f.uprightWall[1], f.topWall[0],
             f.topWall[1]});
  const int reference = Ref(f.over);
  // A point's angle from the upright about the upper bend's axis (x = 0, z = 30), its radius.
  auto inTheUpperBend = [](const LX_VECTOR_t& p, double& phi, double& rho) {
    phi = std::atan2(p.coord[2] - 30, -p.coord[0]);
    rho = std::hypot(p.coord[0], p.coord[2] - 30);
  };
  // What stays: the lower bend's faces and walls, and the walls of the flat flange and the
  // upright (the faces of the lower bend in two pieces either side of the slot).
  std::vector<LX_TAG_t> kept(f.lowerBends.begin(), f.lowerBends.end());
  kept.insert(kept.end(), {f.lowerBendWall[0], f.lowerBendWall[1], f.flatWall[0],
                           f.flatWall[1], f.uprightWall[0], f.uprightWall[1]});
  std::vector<LX_VECTOR_t> before;
  for (LX_TAG_t face : kept) before.push_back(kwmtest::Centre(face));
  double lowerArea = 0;
  for (LX_TAG_t face : f.lowerBends) lowerArea += fronttest::Area(face);
#if defined(__SANITIZE_ADDRESS__)
  const double angles[] = {0.1};  // the drag takes minutes under the sanitizers
#else
  const double angles[] = {0.1, -0.15};
#endif
  for (const double angle : angles) {
    SCOPED_TRACE(angle);
    // Turning about +y takes the top flange down towards the flat one: the upper bend closes.
    ASSERT_NO_FATAL_FAILURE(TurnAndUpdate(reference, {0, 20, 30}, {0, 1, 0}, angle));
    const double bend = kPi / 2 + angle;
    EXPECT_NEAR(kwmtest::Volume(m_body) - m_volume, 8 * angle * (40 - 6), 1e-6 * m_volume);
    ExpectTheSlottedBendSpans(f.upperBends, bend);
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      ExpectStraightThroughTheBend(f.upperBendWall[k], bend, slope, inTheUpperBend);
    }
    double lowerNow = 0;
    for (LX_TAG_t face : f.lowerBends) lowerNow += fronttest::Area(face);
    EXPECT_NEAR(lowerNow, lowerArea, 1e-9 * lowerArea) << "the lower bend keeps its angle";
    // The slot keeps its shape there: its walls and the faces it cuts go, if at all, by one
    // shift along the bends' axes.
    const double shift = kwmtest::Centre(kept.front()).coord[1] - before.front().coord[1];
    for (size_t i = 0; i < kept.size(); ++i) {
      const LX_VECTOR_t now = kwmtest::Centre(kept[i]);
      EXPECT_NEAR(std::hypot(now.coord[0] - before[i].coord[0], now.coord[2] - before[i].coord[2]),
                  0, 1e-9)
          << "face " << i;
      EXPECT_NEAR(now.coord[1] - before[i].coord[1], (i < f.lowerBends.size() ? 1 : 2) * shift,
                  1e-9)
          << "face " << i;
    }
    AbortDrag(reference);
  }
}

// ---- Sections ----

TEST_F(SheetMetalThroughFront, TheBentPlateIsCutIntoItsLShapedOutlineFaceByFace) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Use(plate.body, kwmtest::BentPlateVolume());
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int cut = session->CreateInstance(plate.body, ZEM::Double4x4(), result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  const double at[3] = {0, 20, 0};
  const int planeEntity = fronttest::PlaneThrough(at, LX_VECTOR_t{{0, 1, 0}});
  const int plane = Ref(planeEntity);
  result = kPreset;
  const int section = Raw<slots::CreateSection>()(&m_handle, plane, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(section, 0);

  int made = -1;
  ZEM::Array<int> sources, sections;
  result = kPreset;
  ASSERT_TRUE(Raw<slots::SectionGenerateGeometryNoOptions>()(&m_handle, section, cut, made,
                                                             sources, sections, &result))
      << result;
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_NE(made, 0);
  // Every face the plane crosses has its own section edge: both flanges' layers and ends, and
  // the two bend cylinders.
  const std::vector<int> from = Values(sources);
  std::vector<int> expected{plate.f.top,   plate.f.bottom, plate.f.end1,      plate.f.inner,
                            plate.f.outer, plate.f.end2,   plate.f.bendInner, plate.f.bendOuter};
  std::vector<int> sorted = from;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
  ASSERT_EQ(sections.GetSize(), sources.GetSize());
  // The outline: layers 50 and 30 long twice, two ends of 2, quarter arcs of radius 3 and 5.
  double length = 0;
  for (int edge : Values(sections)) length += fronttest::Area(edge);
  const double outline = 2 * 50 + 2 * 30 + 2 * 2 + kPi / 2 * (3 + 5);
  EXPECT_NEAR(length, outline, 1e-6 * outline);

  // Read back alike; the plane and the cut instance are the section's.
  int read = -1;
  ZEM::Array<int> readSources, readSections;
  result = kPreset;
  EXPECT_TRUE(Raw<slots::SectionGetSectionMapping>()(&m_handle, section, cut, read, readSources,
                                                     readSections, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(read, made);
  EXPECT_EQ(Values(readSources), from);
  EXPECT_EQ(Values(readSections), Values(sections));
  result = kPreset;
  EXPECT_EQ(Raw<slots::SectionGetSectionPlane>()(&m_handle, section, &result), plane);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ZEM::Array<int> instances;
  result = kPreset;
  Raw<slots::SectionGetCutInstances>()(&m_handle, section, instances, &result);
  EXPECT_EQ(Values(instances), std::vector<int>{cut});

  // The instance is cut once: adding geometry for it again is refused and changes nothing.
  result = kPreset;
  EXPECT_FALSE(Raw<slots::SectionAddGeometryNoOptions>()(&m_handle, section, cut, made,
                                                         Ints({plate.f.top}), Ints({0}), &result));
  EXPECT_EQ(result, ZEM::ResultTypeInstanceAlreadyCut);
  // A plate is no section.
  read = -1;
  result = kPreset;
  EXPECT_FALSE(Raw<slots::SectionGetSectionMapping>()(&m_handle, plate.flat, cut, read,
                                                      readSources, readSections, &result));
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(read, 0);
  result = kPreset;
  Raw<slots::SectionGetSectionMapping>()(&m_handle, section, cut, read, readSources, readSections,
                                         &result);
  EXPECT_EQ(Values(readSources), from);
  LX_TAG_t planeTag = planeEntity;
  LX_ENTITY_delete(1, &planeTag);
}

// A smooth change of a relation on the bend's inner geometry walks through the bend to the layer
// faces next to it: a relation outside the named set on one of them ties the reference (59), one
// on a far end face is not reached by the walk, which ends short of the named face (57).
TEST_F(SheetMetalThroughFront, ASmoothRelationChangeWalksThroughTheBendToItsLayerFaces) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Use(plate.body, kwmtest::BentPlateVolume());
  const kwmtest::BentPlateFaces& f = plate.f;
  ZEM::ResultType result = kPreset;
  const int axis = BendInnerGeometry(plate.joint);
  ASSERT_NE(axis, 0);
  const int endRef = Ref(f.end1);
  const int relation = Raw<slots::CreateRelation>()(&m_handle, ZEM::RelationTypeDistance,
                                                    Ints({axis, endRef}), &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(relation, 0);
  const int inner = Ref(f.inner);
  auto check = [&](int from, int to) {
    const int outside = Raw<slots::CreateRelation>()(&m_handle, ZEM::RelationTypeDistance,
                                                     Ints({Ref(from), Ref(to)}), &result);
    EXPECT_NE(outside, 0);
    ZEM::ResultType code = kPreset;
    Raw<slots::ValidateSmoothRelationChange>()(session, relation, axis, Ints({}), Ints({inner}),
                                               nullptr, &code);
    return code;
  };
  EXPECT_EQ(check(f.end2, f.end1), ZEM::ResultTypeFacesNotReached);
  EXPECT_EQ(check(f.top, f.end2), ZEM::ResultTypeRelationOutsideSet);
}

// ---- Bend radii ----

// The procedural features the host was asked to remove.
std::vector<int> g_removedFeatures;
ZEM::FeatureProcedureCallbackStatus RemoveFeature(int, int feature, int, int, int, int) {
  g_removedFeatures.push_back(feature);
  return ZEM::FeatureProcedureCallbackStatusSuccess;
}
// The features the host was asked to recreate, with the joint's radius it rebuilt them at. The
// host rebends the plate as it stands then: its two bend faces become cylinders of the joint's
// radius (inner) and that plus the thickness (outer), tangent to the flanges' layers, through
// the toolkit's face change.
int g_joint = 0;
const kwmtest::BentPlateFaces* g_bendFaces = nullptr;
std::vector<std::pair<int, double>> g_recreatedFeatures;
ZEM::FeatureProcedureCallbackStatus RecreateFeature(int, int feature, int, int, int) {
  double radius = 0.0;
  if (KWM_JOINT_ask_radius(g_joint, nullptr, &radius) != 0)
    return ZEM::FeatureProcedureCallbackStatusRefused;
  g_recreatedFeatures.emplace_back(feature, radius);
  if (g_bendFaces == nullptr) return ZEM::FeatureProcedureCallbackStatusSuccess;
  const kwmtest::BentPlateFaces& f = *g_bendFaces;
  const double top = kwmtest::Centre(f.top).coord[2];
  const double inner = kwmtest::Centre(f.inner).coord[0];
  int faces[2] = {f.bendInner, f.bendOuter};
  int index[2] = {0, 1};
  KWM_FACE_change_s changes[2]{};
  KWM_FACE_change_replace_o_s replace{2, KWM_replace_merge_c, 50701};
  for (int i = 0; i < 2; ++i) {
    int surface = 0;
    LX_LOGICAL_t sense = 1;
    LX_CYL_sf_t cylinder{};
    if (LX_FACE_ask_oriented_surf(faces[i], &surface, &sense) != 0 ||
        LX_CYL_ask(surface, &cylinder) != 0)
      return ZEM::FeatureProcedureCallbackStatusRefused;
    cylinder.basis_set.location.coord[0] = inner + radius;
    cylinder.basis_set.location.coord[2] = top + radius;
    cylinder.radius = radius + 2.0 * i;
    int made = 0;
    if (LX_CYL_create(&cylinder, &made) != 0) return ZEM::FeatureProcedureCallbackStatusRefused;
    changes[i].kind = KWM_change_replace_c;
    changes[i].data.replace.surface = made;
    changes[i].data.replace.sense = sense;
    changes[i].options = &replace;
  }
  KWM_FACE_change_o_s options{};
  options.format = 8;
  options.version = KWM_VERSION;
  return KWM_FACE_change(2, faces, index, 2, changes, 1e-6, &options, nullptr) == 0
             ? ZEM::FeatureProcedureCallbackStatusSuccess
             : ZEM::FeatureProcedureCallbackStatusRefused;
}

void SheetMetalThroughFront::UseRebendingHostUnderTheSecondAlgorithm(
    const kwmtest::LabelledPlate& plate) {
  UseRecreatingHostUnderTheSecondAlgorithm(plate.joint);
  g_bendFaces = &plate.f;
}

void SheetMetalThroughFront::UseRecreatingHostUnderTheSecondAlgorithm(int joint) {
  g_joint = joint;
  g_bendFaces = nullptr;
  g_recreatedFeatures.clear();
  ZEM::ResultType result = kPreset;
  session->SetComplexProceduralFeatureCallbacks(&RemoveFeature, &RecreateFeature, nullptr,
                                                nullptr, result);
  session->OptionSetConfigureAlgorithm(ZEM::ConfigureAlgorithm2, result);
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
}

void SheetMetalThroughFront::ReleaseTheHost() {
  ZEM::ResultType result = kPreset;
  session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, nullptr, result);
  g_bendFaces = nullptr;
}

double JointRadius(int joint) {
  double radius = 0.0;
  EXPECT_EQ(KWM_JOINT_ask_radius(joint, nullptr, &radius), 0);
  return radius;
}

// The cylinder a reference's entity is, or the one a face lies on.
LX_CYL_sf_t CylinderAt(int entity) {
  LX_CYL_sf_t cylinder{};
  int kind = 0;
  EXPECT_EQ(LX_ENTITY_ask_class(entity, &kind), 0);
  if (kind == LX_CLASS_cyl)
    EXPECT_EQ(LX_CYL_ask(entity, &cylinder), 0);
  else
    EXPECT_TRUE(fronttest::CylinderOf(entity, cylinder));
  return cylinder;
}

// A radius relation on the bend construction's inner cylinder, its value dragged as a host
// drags a bend radius. The first algorithm takes no bend constructions (4). The second ties the
// cylinder tangent to both flanges' inner layers with its axis across their normals, which the
// plate as it stands satisfies, so the configure stands; the start hands the bend's procedural
// feature to the host for removal, and refuses (38) while the host gives no way to remove it.
// The joint's axis follows its radius (inside plus offset), so a step and an update write the
// solved radius back to the joint before the host recreates the bend at it. The model is as it
// was after each refusal and each abort.
TEST_F(SheetMetalThroughFront, ABendRadiusDragUnderTheSecondAlgorithmOnlyWritesTheRadiusBack) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Use(plate.body, kwmtest::BentPlateVolume());
  ZEM::ResultType result = kPreset;
  int axis = 0;
  const int relation = BendRadiusRelation(plate.joint, axis);
  ASSERT_NE(relation, 0);
  auto unchanged = [&](const char* after) {
    EXPECT_TRUE(kwmtest::Valid(plate.body)) << after;
    EXPECT_NEAR(kwmtest::Volume(plate.body), m_volume, 1e-9 * m_volume) << after;
    EXPECT_NEAR(fronttest::Area(plate.f.bendInner), kPi / 2 * 3 * 40, 1e-6) << after;
    EXPECT_NEAR(JointRadius(plate.joint), 3.0, 1e-9) << after;
    const int entity = Raw<slots::ReferenceGetEntity>()(&m_handle, axis, &result);
    EXPECT_NEAR(CylinderAt(entity).radius, 3.0, 1e-9) << after;
  };
  auto configure = [&](ZEM::ConfigureAlgorithm algorithm) {
    session->OptionSetConfigureAlgorithm(algorithm, result);
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    session->OperationSetDragRelationValue(relation, result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return session->OperationConfigure(result);
  };

  // The bend radius dragged from 3 to 4 and the model updated, before the caller aborts: the
  // joint takes the new radius before the host is asked to recreate the bend, and the bend
  // construction's cylinder has it, tangent to both flanges' inner layers; the flanges keep
  // their thickness, the host's bend faces lie on that cylinder and the body has its volume by
  // its shape.
  auto bent = [&] {
    const kwmtest::BentPlateFaces& f = plate.f;
    g_joint = plate.joint;
    g_bendFaces = &plate.f;
    g_recreatedFeatures.clear();
    session->OperationStepDragRelationValue(relation, 4.0, result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_NEAR(JointRadius(plate.joint), 4.0, 1e-9);
    ASSERT_EQ(g_recreatedFeatures.size(), 1u);
    EXPECT_EQ(g_recreatedFeatures[0].first, plate.bend);
    EXPECT_NEAR(g_recreatedFeatures[0].second, 4.0, 1e-9);

    const int entity = Raw<slots::ReferenceGetEntity>()(&m_handle, axis, &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    const LX_CYL_sf_t solved = CylinderAt(entity);
    EXPECT_NEAR(solved.radius, 4.0, 1e-9);
    const double* at = solved.basis_set.location.coord;
    EXPECT_NEAR(std::fabs(solved.basis_set.axis.coord[1]), 1.0, 1e-9);
    const double top = kwmtest::Centre(f.top).coord[2], bottom = kwmtest::Centre(f.bottom).coord[2];
    const double inner = kwmtest::Centre(f.inner).coord[0], outer = kwmtest::Centre(f.outer).coord[0];
    EXPECT_NEAR(at[2] - top, 4.0, 1e-6);
    EXPECT_NEAR(at[0] - inner, 4.0, 1e-6);
    EXPECT_NEAR(top - bottom, 2.0, 1e-6);
    EXPECT_NEAR(inner - outer, 2.0, 1e-6);

    const LX_CYL_sf_t bendInner = CylinderAt(f.bendInner), bendOuter = CylinderAt(f.bendOuter);
    EXPECT_NEAR(bendInner.radius, 4.0, 1e-9);
    EXPECT_NEAR(bendOuter.radius, 6.0, 1e-9);
    for (const LX_CYL_sf_t& face : {bendInner, bendOuter})
      for (int k : {0, 2}) EXPECT_NEAR(face.basis_set.location.coord[k], at[k], 1e-6);
    EXPECT_NEAR(fronttest::Area(f.bendInner), kPi / 2 * 4 * 40, 1e-6);
    EXPECT_TRUE(kwmtest::Valid(plate.body));
    // The flat flange from the bend's axis out to x = 50, the upright up to z = 35, the bend a
    // quarter ring from radius 4 to 6, all 40 deep.
    EXPECT_NEAR(kwmtest::Volume(plate.body),
                40 * (2 * (50 - at[0]) + 2 * (35 - at[2]) + kPi / 4 * (36.0 - 16.0)),
                1e-6 * m_volume);
  };

  EXPECT_FALSE(configure(ZEM::ConfigureAlgorithm1));
  EXPECT_EQ(result, ZEM::ResultTypeNotApplicable);
  session->OperationClear(result);
  unchanged("the first algorithm");

  for (const bool host : {false, true}) {
    SCOPED_TRACE(host ? "with the host's callbacks" : "without them");
    g_removedFeatures.clear();
    session->SetComplexProceduralFeatureCallbacks(host ? &RemoveFeature : nullptr,
                                                  host ? &RecreateFeature : nullptr, nullptr,
                                                  nullptr, result);
    ASSERT_TRUE(configure(ZEM::ConfigureAlgorithm2)) << result;
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    session->OperationStart(result);
    EXPECT_EQ(result, host ? ZEM::ResultTypeSuccess : ZEM::ResultTypeHostCallbackMissing);
    EXPECT_EQ(g_removedFeatures, host ? std::vector<int>{plate.bend} : std::vector<int>{});
    if (host) bent();
    session->OperationAbort(result);
    session->OperationClear(result);
    unchanged("the second algorithm");
  }
  session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, nullptr, result);
}

// What the update's face change was asked to do: each face and its transform, if one.
std::map<int32_t, LX_TRANSF_sf_t> g_requested;
void RecordTheRequest(ZEMUNIT015::FaceChanger* changer) {
  for (size_t i = 0; i < changer->TestGetOperationPacket().faces.size(); ++i) {
    KWM_FACE_change_s record{};
    const int32_t face = changer->GetFaceToChange(static_cast<int>(i), &record);
    LX_TRANSF_sf_t transform{};
    if (record.kind != KWM_change_transform_c ||
        LX_TRANSF_ask(record.data.transform.transform, &transform) != 0)
      transform.matrix[3][3] = 0;  // not a transform
    g_requested[face] = transform;
  }
}

// The bend radius of the wrap-cut plate dragged from 3 to 4 under the second algorithm. The
// wrap cut's flattened space asks the upright's slot walls to go along the bend's axis against
// the flat flange's by the slot's slope over the developed length's change, the bend's quarter
// turn at the neutral radius 1 longer less 1 off each flange, each wall by a translation along
// its normal. The bend is the host's procedural feature, to be rebent at the new radius after
// the update, and this host leaves it in the body meanwhile; so the update's face change finds
// the bend's cylinders kept and its walls' ends asked apart along the axis: the wall in the bend
// would have to twist to another pitch, kinking the slot in the flat pattern at the bend's lines.
// The face change refuses, naming the edge between a bend wall and a moved upright wall, before
// the host is asked to rebend; the body stays as it was, and the abort gives the radius back.
TEST_F(SheetMetalThroughFront, ABendRadiusDragOfTheWrapCutIsRefusedWhileTheHostsBendStays) {
  const double slope = 0.2;
  const kwmtest::LabelledWrapCut plate = kwmtest::LabelWrapCutPlate(slope);
  ASSERT_NE(plate.body, 0);
  const kwmtest::WrapCutFaces& f = plate.f;
  WrapCutOf(plate.body, {plate.joint},
            {f.flatWall[0], f.flatWall[1], f.uprightWall[0], f.uprightWall[1]});
  int axis = 0;
  const int relation = BendRadiusRelation(plate.joint, axis);
  ASSERT_NE(relation, 0);
  UseRecreatingHostUnderTheSecondAlgorithm(plate.joint);
  g_removedFeatures.clear();
  g_requested.clear();
  ZEMUNIT015::UpdateManager::SetDebugFaceChangerCallback(&RecordTheRequest);
  ZEMUNIT015::UpdateManager* update = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartTheDragOf(relation, update));
  EXPECT_EQ(g_removedFeatures, std::vector<int>{plate.bend});
  ZEM::ResultType result = kPreset;
  session->OperationStepDragRelationValue(relation, 4.0, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelUnchanged);
  EXPECT_EQ(result, ZEM::ResultTypeTopologyChangeNeeded);
  ZEMUNIT015::UpdateManager::SetDebugFaceChangerCallback(nullptr);
  EXPECT_TRUE(g_recreatedFeatures.empty()) << "refused before the host rebends";
  EXPECT_TRUE(kwmtest::Valid(plate.body));
  EXPECT_NEAR(kwmtest::Volume(plate.body), m_volume, 1e-9 * m_volume);

  // Asked: the four slot walls, each along its normal, the upright's against the flat's by the
  // slot's slope over 2 - pi/2 (read as the shift of each wall's plane along y).
  const std::vector<int32_t> walls = {f.flatWall[0], f.flatWall[1], f.uprightWall[0],
                                      f.uprightWall[1]};
  ASSERT_EQ(g_requested.size(), walls.size());
  const double normals[2][3] = {{-slope, 1, 0}, {0, 1, slope}};  // flat, upright
  double along[2][2] = {};
  for (size_t i = 0; i < walls.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "wall " << i);
    ASSERT_EQ(g_requested.count(walls[i]), 1u);
    const LX_TRANSF_sf_t& m = g_requested[walls[i]];
    ASSERT_EQ(m.matrix[3][3], 1.0) << "a rigid transform";
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.matrix[r][c], r == c ? 1 : 0, 1e-12);
    const double* n = normals[i / 2];
    const double t[3] = {m.matrix[0][3], m.matrix[1][3], m.matrix[2][3]};
    const double alongNormal = (t[0] * n[0] + t[1] * n[1] + t[2] * n[2]) / (1 + slope * slope);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(t[k], alongNormal * n[k], 1e-12) << "along its normal";
    along[i / 2][i % 2] = t[0] * n[0] + t[1] * n[1] + t[2] * n[2];
  }
  EXPECT_NEAR(along[0][0], along[0][1], 1e-12) << "the flat walls alike";
  EXPECT_NEAR(along[1][0], along[1][1], 1e-12) << "the upright walls alike";
  EXPECT_NEAR(along[1][0] - along[0][0], slope * (2 - kPi / 2), 1e-9);

  // The refusal: the face change's, at an edge between a wall in the bend and an upright wall.
  ZEM::UpdateInformation information;
  session->OperationGetUpdateInformation(information, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  const ZEM::Array<ZEM::LumpUpdateInformation>& lumps =
      information.GetLumpUpdateInformationArray();
  ASSERT_EQ(lumps.GetSize(), 1);
  const ZEM::LumpUpdateInformation& lump = lumps.GetAt(0);
  ASSERT_EQ(lump.GetAppliedUpdateMethodArray().GetSize(), 1);
  EXPECT_EQ(lump.GetAppliedUpdateMethodArray().GetAt(0), ZEM::AppliedUpdateMethodFaceChange);
  EXPECT_EQ(lump.GetAppliedUpdateMethodResultArray().GetAt(0),
            ZEM::AppliedUpdateMethodResultEdgeLost);
  ASSERT_EQ(lump.GetNewFaces().GetSize(), 1);
  int count = 0;
  LX_TAG_t* between = nullptr;
  ASSERT_EQ(LX_EDGE_ask_faces(lump.GetNewFaces().GetAt(0), &count, &between), 0);
  ASSERT_EQ(count, 2);
  const std::set<LX_TAG_t> sides(between, between + 2);
  LX_MEMORY_free(between);
  const bool named = std::any_of(std::begin(f.bendWall), std::end(f.bendWall), [&](LX_TAG_t w) {
    return sides.count(w) != 0 && (sides.count(f.uprightWall[0]) + sides.count(f.uprightWall[1])) == 1;
  });
  EXPECT_TRUE(named) << "the edge between a wall in the bend and a moved upright wall";

  session->OperationAbort(result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  session->OperationClear(result);
  ReleaseTheHost();
  EXPECT_NEAR(JointRadius(plate.joint), 3.0, 1e-9) << "the abort gives the radius back";
}

// The host's alternates: each entity is its own, except one that has two.
int g_twoAlternates = 0;
void Alternates(ZEM::Array<int>& entities, int, ZEM::Array<ZEM::Array<int>>& out) {
  for (int i = 0; i < entities.GetSize(); ++i) {
    ZEM::Array<int> own;
    own.Add(entities[i]);
    if (entities[i] == g_twoAlternates) own.Add(entities[i] + 1);
    out.Add(own);
  }
}

// The bends that depend on a connector take its solved radius with it: a second bent plate's
// joint, listed under the dragged bend's connector and not one of the solver's connectors, is
// set to the radius the drag solved, and not before the solve gives one; a listed bend that is
// itself a connector keeps its own; a connector the host gives two alternates gets none. The
// host rebends only the dragged plate; the abort gives both joints back.
TEST_F(SheetMetalThroughFront, ABendListedUnderAConnectorTakesItsSolvedRadius) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Use(plate.body, kwmtest::BentPlateVolume());
  const kwmtest::LabelledPlate other = kwmtest::LabelBentPlate();
  ASSERT_NE(other.body, 0);
  ZEM::ResultType result = kPreset;
  int axis = 0;
  const int relation = BendRadiusRelation(plate.joint, axis);
  ASSERT_NE(relation, 0);
  UseRebendingHostUnderTheSecondAlgorithm(plate);
  ZEMUNIT015::UpdateManager* update = nullptr;
  StartTheDragOf(relation, update);
  if (HasFatalFailure()) return;
  ASSERT_EQ(update->GetSolver()->GetConnectorMap().count(plate.joint), 1u);
  ASSERT_EQ(update->GetSolver()->GetConnectorMap().count(other.joint), 0u);
  update->GetConnectorDependentBends()[plate.joint] = {other.joint, plate.joint};

  // Nothing solved yet: the connector has no solved radius and its listed bend keeps its own.
  update->UpdateConnectorBendRadii();
  EXPECT_NEAR(JointRadius(other.joint), 3.0, 1e-9);
  EXPECT_NEAR(JointRadius(plate.joint), 3.0, 1e-9);

  session->OperationStepDragRelationValue(relation, 4.0, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_NEAR(JointRadius(plate.joint), 4.0, 1e-9);
  EXPECT_NEAR(JointRadius(other.joint), 4.0, 1e-9);
  ASSERT_EQ(g_recreatedFeatures.size(), 1u);
  EXPECT_NEAR(g_recreatedFeatures[0].second, 4.0, 1e-9);
  EXPECT_TRUE(kwmtest::Valid(plate.body));
  EXPECT_NEAR(fronttest::Area(plate.f.bendInner), kPi / 2 * 4 * 40, 1e-6);
  EXPECT_TRUE(kwmtest::Valid(other.body));
  EXPECT_NEAR(kwmtest::Volume(other.body), kwmtest::BentPlateVolume(), 1e-9 * m_volume)
      << "only the joint of the listed bend changes";

  // Under a host that gives the connector two alternates, the connector's own joint is left
  // alone; the listed bend, its own single alternate, still takes the solved radius.
  g_twoAlternates = plate.joint;
  for (int joint : {plate.joint, other.joint})
    ASSERT_EQ(KWM_JOINT_set_radius(joint, 3.0, nullptr), 0);
  ZEM::StaticData::SetGetAlternateEntitiesCallback(&Alternates);
  update->UpdateConnectorBendRadii();
  ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
  EXPECT_NEAR(JointRadius(plate.joint), 3.0, 1e-9);
  EXPECT_NEAR(JointRadius(other.joint), 4.0, 1e-9);

  session->OperationAbort(result);
  session->OperationClear(result);
  EXPECT_NEAR(JointRadius(plate.joint), 3.0, 1e-9);
  EXPECT_NEAR(JointRadius(other.joint), 3.0, 1e-9);
  ReleaseTheHost();
  LX_TAG_t body = other.body;
  LX_ENTITY_delete(1, &body);
}

// A row of a contour flange takes the radius dragged on one of its bends: the box corner's two
// flanges made the columns of an open contour flange on the base plate, the host's heal planes
// of the base and flange A at A's joint, and A's bend radius dragged from 3 to 4 under the
// second algorithm. The configure finds A's heal plane able to move, so the whole row is
// recreated and B's joint is listed under A's connector; the update gives B's joint the radius
// solved for A's, though B is none of the solver's connectors. The host recreates both bends
// and reshapes nothing; the solve carries the base down, the uprights stretching to it. The
// abort gives both joints back.
TEST_F(SheetMetalThroughFront, ARowOfAContourFlangeTakesTheRadiusDraggedOnOneOfItsBends) {
  const kwmtest::LabelledBoxCorner box = kwmtest::LabelBoxCorner();
  Use(box.body, kwmtest::BoxCornerVolume());
  const kwmtest::BoxCornerFaces& f = box.f;
  ZEM::ResultType result = kPreset;
  const int flange = Raw<slots::CreateContourFlange>()(
      &m_handle, Groups({{Ref(f.aInner)}, {Ref(f.bInner)}}),
      Groups({{Ref(f.aTop)}, {Ref(f.bTop)}}), Ints({Ref(f.baseTop)}), true, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(flange, 0);
  int axis = 0;
  const int relation = BendRadiusRelation(box.jointA, axis);
  ASSERT_NE(relation, 0);
  // Outside a configure the host's constructions are made at the first API level only.
  const int level = ZEM::APISupport::GetApiLevel();
  ZEM::APISupport::SetApiLevel(1);
  for (int plate : {box.base, box.a}) {
    const int construction = Raw<slots::CreatePlateConstruction>()(&m_handle, plate, &result);
    EXPECT_NE(Raw<slots::PlateConstructionCreateHealPlane>()(&m_handle, construction,
                                                             box.jointA, &result),
              0);
  }
  ZEM::APISupport::SetApiLevel(level);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  UseRecreatingHostUnderTheSecondAlgorithm(box.jointA);

  ZEMUNIT015::UpdateManager* update = nullptr;
  StartTheDragOf(relation, update);
  if (HasFatalFailure()) return;
  const std::map<int32_t, std::vector<int32_t>> listed{{box.jointA, {box.jointA, box.jointB}}};
  EXPECT_EQ(update->GetConnectorDependentBends(), listed);
  EXPECT_EQ(update->GetSolver()->GetConnectorMap().count(box.jointA), 1u);
  EXPECT_EQ(update->GetSolver()->GetConnectorMap().count(box.jointB), 0u);
  std::set<int> recreate;
  for (const ZEMUNIT015::FeatureBodyId& feature : update->GetRecreateFeatures())
    recreate.insert(feature.feature);
  EXPECT_EQ(recreate, std::set<int>({box.bendA, box.bendB}));

  session->OperationStepDragRelationValue(relation, 4.0, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_NEAR(JointRadius(box.jointA), 4.0, 1e-9);
  EXPECT_NEAR(JointRadius(box.jointB), 4.0, 1e-9);
  std::set<int> recreated;
  for (const auto& [feature, radius] : g_recreatedFeatures) recreated.insert(feature);
  EXPECT_EQ(recreated, recreate);
  // The base went down by the drop, flat, and each upright grew by it: its top's section.
  EXPECT_TRUE(kwmtest::Valid(box.body));
  const double drop = 2.0 - kwmtest::Centre(f.baseTop).coord[2];
  EXPECT_GT(drop, 0.1);
  EXPECT_NEAR(kwmtest::Centre(f.baseBottom).coord[2], -drop, 1e-9);
  EXPECT_NEAR(kwmtest::Volume(box.body) - m_volume,
              drop * (fronttest::Area(f.aTop) + fronttest::Area(f.bTop)), 1e-6 * m_volume);

  session->OperationAbort(result);
  session->OperationClear(result);
  EXPECT_NEAR(JointRadius(box.jointA), 3.0, 1e-9);
  EXPECT_NEAR(JointRadius(box.jointB), 3.0, 1e-9);
  ReleaseTheHost();
}

// A neutral factor asked of the bent plate's connector is written to it once the update has
// rewritten the bodies, the host rebending the plate as it stands; the abort gives the factor
// back, and the plate stays valid with its volume throughout.
TEST_F(SheetMetalThroughFront, AConnectorTakesItsNewNeutralFactorAfterTheUpdate) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Use(plate.body, kwmtest::BentPlateVolume());
  ZEMUNIT015::Interaction* engine = fronttest::KernelFront::Engine(session);
  ZEM::ResultType result = kPreset;
  // The labelled plate's joint carries no factor of its own until one is set.
  engine->ConnectorGetNeutralFactor(plate.joint, result);
  EXPECT_EQ(result, ZEM::ResultTypeNeutralFactorNotSet);
  result = kPreset;
  const double before = 0.5, asked = 0.3;
  engine->ConnectorSetNeutralFactor(plate.joint, before, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  UseRebendingHostUnderTheSecondAlgorithm(plate);
  session->OperationSetChangeConnectorNeutralFactor(Ints({plate.joint}), Doubles({asked}), result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_TRUE(session->OperationConfigure(result)) << result;
  session->OperationStart(result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_NEAR(engine->ConnectorGetNeutralFactor(plate.joint, result), before, 1e-12)
      << "not before the update";
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_NEAR(engine->ConnectorGetNeutralFactor(plate.joint, result), asked, 1e-12);
  EXPECT_TRUE(kwmtest::Valid(plate.body));
  EXPECT_NEAR(kwmtest::Volume(plate.body), m_volume, 1e-6 * m_volume);
  session->OperationAbort(result);
  session->OperationClear(result);
  EXPECT_NEAR(engine->ConnectorGetNeutralFactor(plate.joint, result), before, 1e-12);
  ReleaseTheHost();
}

}  // namespace
