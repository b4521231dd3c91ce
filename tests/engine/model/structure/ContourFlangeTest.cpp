// Contour flanges on the labelled box corner (a base plate with two flanges bent up along two
// adjacent edges and mitred with a gap): the creation checks, the grid and its lists for
// configure, the geometry of base edges, mitre and end planes and column transforms, the cache,
// rollback, reference removal, validity and the snapshot element.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cmath>
#include <numbers>
#include <string>

#include "../base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ContourFlangeDataCache.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "solver/constructions/BendConstruction.h"
#include "toolkit/KWMUtils.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

// Absolute tolerance for point distances and single coordinates; volumes are compared with
// relative tolerances instead.
constexpr double kTol = 1e-7;

bool Near(const Vec& a, const Vec& b) { return Vec::DistanceTo(a, b) < kTol; }

// Builds a new labelled box corner for each test and keeps one Reference for each face that the
// grids use. Flanges made by a test are destroyed by that test; the body is checked and deleted in
// TearDown.
class ContourFlanges : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_corner = kwmtest::LabelBoxCorner();
    ASSERT_NE(m_corner.body, 0);
    ASSERT_NE(m_corner.jointA, 0);
    ASSERT_NE(m_corner.jointB, 0);
    // The session is told of the body before the references to its faces are created.
    m_session->EntitySeen(m_corner.body);
    m_volume = kwmtest::Volume(m_corner.body);
    const kwmtest::BoxCornerFaces& f = m_corner.f;
    base = Ref(f.baseTop);
    baseBottom = Ref(f.baseBottom);
    aInner = Ref(f.aInner);
    aOuter = Ref(f.aOuter);
    aTop = Ref(f.aTop);
    bInner = Ref(f.bInner);
    bTop = Ref(f.bTop);
  }
  // Runs after each test, so creating, querying, rolling back or refusing a flange must leave the
  // solid valid and its volume unchanged. The body is deleted while the session still exists.
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_corner.body));
    const double volume = kwmtest::BoxCornerVolume();
    EXPECT_NEAR(kwmtest::Volume(m_corner.body), volume, 1e-6 * volume);
    LXUtils().EntityDelete(m_corner.body);
    SessionTest::TearDown();
  }
  Reference* Ref(int32_t face) {
    EXPECT_NE(face, 0);
    return Reference::TestCreate(m_session, face, nullptr);
  }
  ContourFlange* Make(const ContourFlange::ReferenceGrid& columns,
                      const ContourFlange::ReferenceGrid& tops, std::vector<Reference*> bases,
                      bool open, ZEM::ResultType& result) {
    // Preset to failure, whatever the caller had in it, so a success seen afterwards was really
    // set by Create.
    result = ZEM::ResultTypeFailure;
    return ContourFlange::Create(m_session, columns, tops, bases, open, &result);
  }
  // The box corner as an open flange of two columns and one row on the shared base face.
  ContourFlange* MakeCorner(bool open = true) {
    // Column 0 is A and column 1 is B; the tests count on this order for mitre directions,
    // connectors and row lists.
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    ContourFlange* flange = Make({{aInner}, {bInner}}, {{aTop}, {bTop}}, {base}, open, result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return flange;
  }
  // Counts how often the object is listed as a user of the reference: 0 means released, 1 bound,
  // and more would show a duplicate binding.
  static long Bindings(Reference* reference, Object* object) {
    std::vector<Object*> users;
    reference->GetObjects(users);
    return std::count(users.begin(), users.end(), object);
  }
  // Keeps only the face of each pair and preserves the order, since the tests compare the order as
  // well.
  static std::vector<int> Faces(const std::vector<RefDefPair>& pairs) {
    std::vector<int> faces;
    for (const RefDefPair& pair : pairs) faces.push_back(pair.first);
    return faces;
  }
  // Asks the plate itself for its layer faces, which gives expected lists that do not depend on
  // the flange under test.
  std::vector<int> LayerFaces(int plate) {
    std::vector<int32_t> faces;
    KWMUtils::PlateAskLayerFaces(m_session->GetVersion(), plate, faces, nullptr);
    return faces;
  }

  kwmtest::LabelledBoxCorner m_corner;
  double m_volume = 0.0;
  Reference* base = nullptr;
  Reference* baseBottom = nullptr;
  Reference* aInner = nullptr;
  Reference* aOuter = nullptr;
  Reference* aTop = nullptr;
  Reference* bInner = nullptr;
  Reference* bTop = nullptr;
};

TEST_F(ContourFlanges, TheFixtureHasItsShape) {
  EXPECT_NEAR(m_volume, kwmtest::BoxCornerVolume(), 1e-6 * kwmtest::BoxCornerVolume());
  const kwmtest::BoxCornerFaces& f = m_corner.f;
  for (int face : {f.baseTop, f.baseBottom, f.aInner, f.aOuter, f.aTop, f.bInner, f.bOuter, f.bTop,
                   f.aBendInner, f.aBendOuter, f.bBendInner, f.bBendOuter, f.aMitre, f.bMitre})
    EXPECT_NE(face, 0);
  // The two mitre faces are separate because of the gap between the flanges.
  EXPECT_NE(f.aMitre, f.bMitre);
}

TEST_F(ContourFlanges, CreationChecksRefuseWhatCannotBeAFlange) {
  int32_t other = kwmtest::BoxCorner();
  ASSERT_NE(other, 0);
  kwmtest::BoxCornerFaces of = kwmtest::FacesOfBoxCorner(other);
  int otherPlate = 0;
  // Makes the foreign face part of a real plate, so the cell is not refused merely for lacking
  // one.
  ASSERT_EQ(KWM_FACE_make_plate(1, &of.aInner, 1, &of.aOuter, 0, nullptr, &otherPlate), 0);
  m_session->EntitySeen(other);
  Reference* foreign = Ref(of.aInner);

  struct Case {
    const char* what;
    ContourFlange::ReferenceGrid columns, tops;
    std::vector<Reference*> bases;
  };
  // The outer list runs over columns and the inner one over rows from the base upwards; the top
  // lists hold the thickness faces of each column. {{aInner}, {bInner}} is therefore two columns
  // of one row, and {{aInner}, {}} has unequal rows.
  const std::vector<Case> cases = {
      {"one column", {{aInner}}, {{aTop}}, {base}},
      {"three base faces for two columns", {{aInner}, {bInner}}, {{aTop}, {bTop}},
       {base, base, base}},
      {"the base plate's two layers as two base faces", {{aInner}, {bInner}}, {{aTop}, {bTop}},
       {base, baseBottom}},
      {"a plate in two cells", {{aInner}, {aOuter}}, {{aTop}, {aTop}}, {base}},
      {"the base plate as a row plate", {{aInner}, {baseBottom}}, {{aTop}, {}}, {base}},
      {"a cell on another body", {{aInner}, {foreign}}, {{aTop}, {}}, {base}},
      {"a thickness face as a cell", {{aInner}, {bTop}}, {{aTop}, {}}, {base}},
      {"unequal rows", {{aInner}, {}}, {{aTop}, {}}, {base}},
      {"no base face", {{aInner}, {bInner}}, {{aTop}, {bTop}}, {nullptr}},
      {"a top face of the other column", {{aInner}, {bInner}}, {{bTop}, {aTop}}, {base}},
      {"a top face repeated", {{aInner}, {bInner}}, {{aTop, aTop}, {bTop}}, {base}},
      {"a layer face as a top face", {{aInner}, {bInner}}, {{aOuter}, {bTop}}, {base}},
      {"fewer top lists than columns", {{aInner}, {bInner}}, {{aTop}}, {base}},
  };
  for (const Case& row : cases) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Make(row.columns, row.tops, row.bases, true, result), nullptr) << row.what;
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound) << row.what;
  }
  // None of the refused attempts may leave a flange registered in the session.
  EXPECT_TRUE(m_session->GetContourFlanges().empty());

  // Empty top lists and a base face repeated for every column are accepted.
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ContourFlange* flange = Make({{aInner}, {bInner}}, {{}, {}}, {base, base}, false, result);
  ASSERT_NE(flange, nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Bindings(base, flange), 1) << "a repeated base face is bound once";
  EXPECT_TRUE(flange->IsSingleBasePlateContourFlange());
  flange->Destroy();
  // Destroying the flange has to release its references, or the base would keep a user that no
  // longer exists.
  EXPECT_EQ(Bindings(base, flange), 0);
  LXUtils().EntityDelete(other);
}

TEST_F(ContourFlanges, ABendWithoutACylinderPairIsRefusedWith138) {
  // The true argument gives the corner whose bends lack the inner and outer cylinder faces;
  // everything else in the grid is acceptable, so the specific result code is reached.
  kwmtest::LabelledBoxCorner sharp = kwmtest::LabelBoxCorner(true);
  ASSERT_NE(sharp.body, 0);
  m_session->EntitySeen(sharp.body);
  const double volume = kwmtest::Volume(sharp.body);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Make({{Ref(sharp.f.aInner)}, {Ref(sharp.f.bInner)}}, {{}, {}},
                 {Ref(sharp.f.baseTop)}, true, result),
            nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeBendWithoutInnerAndOuterFaces);
  EXPECT_TRUE(kwmtest::Valid(sharp.body));
  // The refusal must not have altered the body, hence a tighter relative tolerance than in
  // TearDown.
  EXPECT_NEAR(kwmtest::Volume(sharp.body), volume, 1e-9 * volume);
  LXUtils().EntityDelete(sharp.body);
}

TEST_F(ContourFlanges, OnlyTheMasterColumnsBendsMayBelongToABendConstruction) {
  // Column 0's bend may be driven by its own construction; the other columns' follow it.
  BendConstruction* master = BendConstruction::Create(m_session, m_corner.jointA);
  ASSERT_NE(master, nullptr);
  ContourFlange* flange = MakeCorner();
  ASSERT_NE(flange, nullptr);
  flange->Destroy();
  // Joint B is the bend of column 1, which may not have a construction of its own.
  BendConstruction* follower = BendConstruction::Create(m_session, m_corner.jointB);
  ASSERT_NE(follower, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Make({{aInner}, {bInner}}, {{aTop}, {bTop}}, {base}, true, result), nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  // In the other order the bend held by a construction is the second column's.
  EXPECT_EQ(Make({{bInner}, {aInner}}, {{bTop}, {aTop}}, {base}, true, result), nullptr);
  follower->Destroy();
  flange = Make({{bInner}, {aInner}}, {{bTop}, {aTop}}, {base}, true, result);
  EXPECT_EQ(flange, nullptr) << "column 1's bend (A) is still held";
  // With both constructions gone the same swapped grid is accepted, which shows that nothing else
  // in it was refused.
  master->Destroy();
  flange = Make({{bInner}, {aInner}}, {{bTop}, {aTop}}, {base}, true, result);
  ASSERT_NE(flange, nullptr);
  flange->Destroy();
}

TEST_F(ContourFlanges, GridQueriesAndListsForConfigure) {
  ContourFlange* flange = MakeCorner();
  ASSERT_NE(flange, nullptr);
  EXPECT_EQ(flange->GetNumColumns(), 2);
  EXPECT_EQ(flange->GetNumRows(), 1);
  EXPECT_TRUE(flange->GetIsOpen());
  EXPECT_EQ(flange->GetReference(1, 0), bInner);
  // Indices outside the grid are answered with null or 0, not treated as errors: there is one row,
  // so row 1 is already outside.
  EXPECT_EQ(flange->GetReference(1, 1), nullptr);
  EXPECT_EQ(flange->GetReference(2, 0), nullptr);
  EXPECT_EQ(flange->GetPlate(0, 0), m_corner.a);
  EXPECT_EQ(flange->GetPlate(1, 0), m_corner.b);
  EXPECT_EQ(flange->GetPlate(5, 5), 0);
  EXPECT_EQ(flange->GetBaseFaceReferenceForColumn(1), base);
  EXPECT_EQ(flange->GetBaseFaceReferenceForColumn(2), nullptr);
  EXPECT_EQ(flange->GetBaseFaceForColumn(0), m_corner.f.baseTop);
  EXPECT_EQ(flange->GetColumnBasePlate(1), m_corner.base);
  EXPECT_EQ(flange->GetBody(), ZEMBody(m_corner.body));
  EXPECT_EQ(flange->GetColumnForPlate(m_corner.b), 1);
  EXPECT_EQ(flange->GetColumnForPlate(m_corner.base), -1);
  // Starts at 7, a value that is neither expected answer, so both the 0 and the -1 below must have
  // been written by the call.
  int row = 7;
  std::vector<int> rowPlates;
  flange->GetRowForPlate(m_corner.b, row, rowPlates);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(rowPlates, (std::vector<int>{m_corner.a, m_corner.b}));
  flange->GetRowForPlate(m_corner.base, row, rowPlates);
  EXPECT_EQ(row, -1);
  // The entry 99 has to survive: the column plates are appended to the list and do not replace it.
  std::vector<std::vector<int>> plates{{99}};
  flange->GetColumnPlates(plates);
  EXPECT_EQ(plates, (std::vector<std::vector<int>>{{99}, {m_corner.a}, {m_corner.b}}));
  std::vector<int> tops;
  flange->GetTopRowThicknessFaceTagsForColumn(1, tops);
  // Column 2 does not exist, so this call adds nothing and also keeps the face already found for
  // column 1.
  flange->GetTopRowThicknessFaceTagsForColumn(2, tops);
  EXPECT_EQ(tops, std::vector<int>{m_corner.f.bTop});
  EXPECT_TRUE(flange->IsBaseFaceReference(base));
  EXPECT_FALSE(flange->IsBaseFaceReference(aInner));

  // The bend between the shared base plate and a column's row 0 belongs to that column.
  EXPECT_EQ(flange->GetColumnForRowConnector(m_corner.jointA), 0);
  EXPECT_EQ(flange->GetColumnForRowConnector(m_corner.jointB), 1);
  EXPECT_EQ(flange->GetColumnForRowConnector(0), -1);
  std::vector<int> connectors;
  // Asking with the bend of one column returns the bends of the whole row in column order,
  // including the one asked with.
  flange->GetAllConnectorsInSameRowAs(m_corner.jointB, connectors);
  EXPECT_EQ(connectors, (std::vector<int>{m_corner.jointA, m_corner.jointB}));

  std::vector<RefDefPair> pairs;
  // With both flags set the order is the layers of the column's plates, its top thickness face,
  // then the layers of its base plate.
  flange->InsertColumnRDPs(1, pairs, true, true);
  std::vector<int> expected = LayerFaces(m_corner.b);
  expected.push_back(m_corner.f.bTop);
  for (int face : LayerFaces(m_corner.base)) expected.push_back(face);
  EXPECT_EQ(Faces(pairs), expected);
  pairs.clear();
  flange->InsertColumnRDPs(2, pairs, true, true);
  EXPECT_TRUE(pairs.empty());
  flange->InsertRowRDPs(0, pairs);
  expected = LayerFaces(m_corner.a);
  for (int face : LayerFaces(m_corner.b)) expected.push_back(face);
  EXPECT_EQ(Faces(pairs), expected);
  pairs.clear();
  // The index equal to the number of rows stands for the top thickness faces: with one row, 0
  // gives the plates, 1 the top faces and 2 nothing.
  flange->InsertRowRDPs(1, pairs);
  EXPECT_EQ(Faces(pairs), (std::vector<int>{m_corner.f.aTop, m_corner.f.bTop}));
  pairs.clear();
  flange->InsertRowRDPs(2, pairs);
  EXPECT_TRUE(pairs.empty());
  flange->InsertBasePlateRDPs(pairs);
  EXPECT_EQ(Faces(pairs), LayerFaces(m_corner.base));
  flange->Destroy();
}

TEST_F(ContourFlanges, BaseEdgesMitreAndEndPlanesAndColumnTransform) {
  ContourFlange* flange = MakeCorner();
  ASSERT_NE(flange, nullptr);
  // The mitre between the flanges is the plane x = y, its normal from A towards B.
  Vec point;
  Dir normal;
  bool flipped = false;
  ASSERT_TRUE(flange->CalculateSymmetryPlane(0, 1, point, normal, &flipped));
  EXPECT_TRUE(Dir::IsParallel(normal, Dir(-1, 1, 0)));
  // The sign matters as well as the line: a positive product means that the normal points from A's
  // side to B's.
  EXPECT_GT(Vec::Dot(normal, Vec(-1, 1, 0)), 0.0);
  EXPECT_NEAR(point.x - point.y, 0.0, kTol);
  Vec back;
  Dir reverse;
  bool reverseFlipped = false;
  ASSERT_TRUE(flange->CalculateSymmetryPlane(1, 0, back, reverse, &reverseFlipped));
  // Swapping the two columns gives the same plane with the opposite normal.
  EXPECT_NEAR(Vec::Dot(normal, reverse), -1.0, kTol);
  // Both raw differences point from the second face's side: both are negated.
  EXPECT_TRUE(flipped);
  EXPECT_TRUE(reverseFlipped);

  // Open: column 0 starts at A's far end, column 1 ends at B's, both normals running on.
  ASSERT_TRUE(flange->CalculateOpenStartPlane(point, normal));
  // A runs along x and ends at x = 60; its base edge lies at y = 2 on the top of the base plate, z
  // = 2. The normal points into the corner, the way the columns are walked.
  EXPECT_TRUE(Near(point, Vec(60, 2, 2)));
  EXPECT_TRUE(Vec::IsEqual(normal, Vec(-1, 0, 0)));
  ASSERT_TRUE(flange->CalculateOpenEndPlane(point, normal));
  EXPECT_TRUE(Near(point, Vec(2, 40, 2)));
  EXPECT_TRUE(Vec::IsEqual(normal, Vec(0, 1, 0)));

  Vec start;
  Vec end;
  Dir direction;
  ASSERT_TRUE(flange->CalculateBaseEdge(0, start, end, direction));
  EXPECT_TRUE(Near(start, Vec(60, 2, 2)));
  // The edges chain in column order: column 0 ends at (2, 2, 2), where column 1 starts.
  EXPECT_TRUE(Near(end, Vec(2, 2, 2)));
  Vec start1;
  Vec end1;
  Dir direction1;
  ASSERT_TRUE(flange->CalculateBaseEdge(1, start1, end1, direction1));
  EXPECT_TRUE(Near(start1, Vec(2, 2, 2)));
  EXPECT_TRUE(Near(end1, Vec(2, 40, 2)));
  // start and direction still hold the values of column 0 for the transform checks below, so this
  // refused call must leave them as they are.
  EXPECT_FALSE(flange->CalculateBaseEdge(2, start, direction));

  Xform x;
  ASSERT_TRUE(flange->CalculateColumnXform(0, x));
  EXPECT_TRUE(Xform::IsIdentity(x));
  ASSERT_TRUE(flange->CalculateColumnXform(1, x));
  // Edge midpoints are matched, not end points, because the edges are 58 and 38 long: (31, 2, 2)
  // goes to (2, 21, 2).
  EXPECT_TRUE(Near(Xform::TransformedPoint(x, (start + end) * 0.5), (start1 + end1) * 0.5));
  EXPECT_TRUE(Vec::IsEqual(Xform::RotateVec(x, direction), direction1));
  Xform same;
  ASSERT_TRUE(flange->CalculateColumnXform(1, 1, same));
  EXPECT_TRUE(Xform::IsIdentity(same));
  Xform there;
  // The form with one index measures from column 0, so it must equal the transform from 0 to 1.
  ASSERT_TRUE(flange->CalculateColumnXform(0, 1, there));
  EXPECT_TRUE(Xform::IsEqual(there, x));
  EXPECT_FALSE(flange->CalculateColumnXform(2, x));

  ASSERT_TRUE(flange->CalculateContourFlangePlane(point, normal));
  // The flange plane is the top of the base plate, at height 2 with its normal upwards.
  EXPECT_NEAR(point.z, 2.0, kTol);
  EXPECT_TRUE(Vec::IsEqual(normal, Vec(0, 0, 1)));
  // The first top face is column 0's own.
  ASSERT_TRUE(flange->GetMasterColumnTopRowThicknessPosition(point, normal));
  // The flange's upper end is at height 30, and the thickness face there looks upwards.
  EXPECT_NEAR(point.z, 30.0, kTol);
  EXPECT_TRUE(Vec::IsEqual(normal, Vec(0, 0, 1)));
  flange->Destroy();
}

// In a closed flange the last column is followed by the first, so with two columns the start of
// column 0 and the end of column 1 are the same mitre.
TEST_F(ContourFlanges, AClosedFlangeMitresBothEndsWithTheSamePlane) {
  ContourFlange* flange = MakeCorner(false);
  ASSERT_NE(flange, nullptr);
  Vec mitre;
  Dir mitreNormal;
  // The order is last column, then first; asking for (0, 1) would give the opposite normal and the
  // comparisons below would fail.
  ASSERT_TRUE(flange->CalculateSymmetryPlane(1, 0, mitre, mitreNormal, nullptr));
  Vec point;
  Dir normal;
  // A closed flange has no free ends, so both open-end queries fail.
  EXPECT_FALSE(flange->CalculateOpenStartPlane(point, normal));
  EXPECT_FALSE(flange->CalculateOpenEndPlane(point, normal));
  ASSERT_TRUE(flange->CalculateStartPlane(0, point, normal));
  EXPECT_TRUE(Near(point, mitre));
  EXPECT_TRUE(Vec::IsEqual(normal, mitreNormal));
  ASSERT_TRUE(flange->CalculateEndPlane(1, point, normal));
  EXPECT_TRUE(Vec::IsEqual(normal, mitreNormal));
  flange->Destroy();
}

TEST_F(ContourFlanges, LayerOrderForCornerGapsAndTheCache) {
  ContourFlange* flange = MakeCorner();
  ASSERT_NE(flange, nullptr);
  int first = 0;
  int second = 0;
  const Xform& identity = Xform::Identity();
  // A's inner face faces +y: measured along +y it comes first, against it second.
  ASSERT_TRUE(flange->DeterminePlateLayerForCornerGapMeasurement(0, 0, Dir(0, 1, 0), identity,
                                                                 identity, first, second));
  EXPECT_EQ(first, m_corner.f.aInner);
  EXPECT_EQ(second, m_corner.f.aOuter);
  ASSERT_TRUE(flange->DeterminePlateLayerForCornerGapMeasurement(0, 0, Dir(0, -1, 0), identity,
                                                                 identity, first, second));
  EXPECT_EQ(first, m_corner.f.aOuter);
  EXPECT_EQ(second, m_corner.f.aInner);
  // Row 3 does not exist. The outputs still hold faces from the call before, so the zeros below
  // show that a failed call clears them.
  EXPECT_FALSE(flange->DeterminePlateLayerForCornerGapMeasurement(0, 3, Dir(0, 1, 0), identity,
                                                                  identity, first, second));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  // This direction runs along A's layers and not across them, so the checks below accept either
  // order but insist on both faces of A's plate.
  ASSERT_TRUE(flange->DeterminePlateLayerForClosedCornerGapMeasurement(0, 0, Dir(-1, 0, 0),
                                                                       identity, first, second));
  EXPECT_NE(first, second);
  EXPECT_TRUE((first == m_corner.f.aInner && second == m_corner.f.aOuter) ||
              (first == m_corner.f.aOuter && second == m_corner.f.aInner));

  Dir side;
  // Column 0's base edge runs along x, and the side direction has to lie on the same line.
  ASSERT_TRUE(ContourFlange::ComputeColumnBaseModelEdgeAlignedDirForSingleBaseNearFarSideDetermination(
      flange, 0, side));
  EXPECT_TRUE(Dir::IsParallel(side, Dir::XAxis()));
  // Both columns stand on one base plate, so the variant for several base plates refuses.
  EXPECT_FALSE(ContourFlange::ComputeBasePlateNormalForMultiBaseNearFarSideDetermination(
      flange, 0, side));

  ContourFlangeDataCache cache;
  flange->BuildCachedData(cache);
  using Position = ContourFlangeDataCache::Position;
  // Positions are column and row. A top face gets the row after the last plate, so B's top is {1,
  // 1} while its plate is {1, 0}.
  EXPECT_EQ(cache.thicknessFacePositions[m_corner.f.bTop],
            (std::vector<Position>{{flange, {1, 1}}}));
  EXPECT_EQ(cache.platePositions[m_corner.a], (std::vector<Position>{{flange, {0, 0}}}));
  EXPECT_EQ(cache.platePositions[m_corner.b], (std::vector<Position>{{flange, {1, 0}}}));
  ASSERT_EQ(cache.rowBends.size(), 1u);
  const std::vector<int32_t>& rowBends = cache.rowBends.begin()->second;
  // One bend per column, indexed by column; entry 1 must lead back to position {1, 0} through
  // bendPositions.
  ASSERT_EQ(rowBends.size(), 2u);
  EXPECT_NE(rowBends[0], 0);
  EXPECT_NE(rowBends[1], 0);
  EXPECT_NE(rowBends[0], rowBends[1]);
  EXPECT_EQ(cache.bendPositions[rowBends[1]], (std::vector<Position>{{flange, {1, 0}}}));
  // A base plate shared by several columns is listed once for each of them.
  EXPECT_EQ(cache.basePlatesForColumns[m_corner.base],
            (std::vector<ContourFlangeDataCache::FlangeIndex>{{flange, 0}, {flange, 1}}));
  ASSERT_EQ(cache.columnSideDirections.size(), 2u);
  for (const auto& [key, direction] : cache.columnSideDirections)
    EXPECT_GT(Vec::Length(direction), 0.5) << "column " << key.second;
  flange->Destroy();
}

TEST_F(ContourFlanges, RollbackRemovalAndValidity) {
  ContourFlange* flange = MakeCorner();
  ASSERT_NE(flange, nullptr);
  // The mark has to precede both removals, so that a single roll restores them together.
  const int32_t mark = m_session->CreateMark();
  // Losing a top face costs only that entry: the list of column 1 becomes empty but stays in
  // place, and both columns remain.
  flange->RemoveReference(bTop);
  EXPECT_EQ(flange->GetTopRowThicknessFaces(),
            (ContourFlange::ReferenceGrid{{aTop}, {}}));
  EXPECT_EQ(Bindings(bTop, flange), 0);
  EXPECT_EQ(flange->GetNumColumns(), 2);
  // Losing a plate face of the grid empties the whole flange, and the references that were not
  // removed are released as well.
  flange->RemoveReference(aInner);
  EXPECT_EQ(flange->GetNumColumns(), 0);
  EXPECT_EQ(flange->GetNumRows(), 0);
  EXPECT_EQ(flange->GetBaseFaceReferenceForColumn(0), nullptr);
  EXPECT_EQ(Bindings(base, flange), 0);
  EXPECT_EQ(Bindings(bInner, flange), 0);
  m_session->RollToMark(mark);
  m_session->DeleteMark(mark);
  // The same object is filled again by the roll, bindings included, so the pointer can still be
  // used.
  EXPECT_EQ(flange->GetNumColumns(), 2);
  EXPECT_EQ(flange->GetTopRowThicknessFaces(),
            (ContourFlange::ReferenceGrid{{aTop}, {bTop}}));
  EXPECT_EQ(Bindings(base, flange), 1);

  std::vector<TaggedEntity*> bad;
  std::vector<ZEM::InvalidityType> kinds;
  EXPECT_TRUE(flange->CheckValidity(bad, kinds));
  // Each kind of damage gets its own flange, while the intact one stays alive beside it on the
  // same corner.
  for (int which : {0, 1, 2}) {
    ContourFlange* broken = MakeCorner();
    ASSERT_NE(broken, nullptr);
    broken->TestMakeInvalid(which);
    bad.clear();
    kinds.clear();
    EXPECT_FALSE(broken->CheckValidity(bad, kinds)) << which;
    EXPECT_EQ(bad, std::vector<TaggedEntity*>{broken});
    EXPECT_EQ(kinds, std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeUnknownReference});
    // The same number must be passed as when breaking it, so that the matching damage is dealt
    // with before the flange goes.
    broken->TestDestroyInvalid(which);
  }
  flange->TestSetIsOpen();
  flange->Destroy();
}

TEST_F(ContourFlanges, SnapshotElementReadsBackEqualAndRefusesBadLists) {
  ContourFlange* flange = MakeCorner();
  ASSERT_NE(flange, nullptr);
  SnapshotXMLIO out("ZEMXML", false, false);
  // The flange is written inside an Objects element because the reader below steps through ZEMXML
  // and Objects before it creates anything.
  ASSERT_TRUE(out.BeginElement("Objects", -1));
  ASSERT_TRUE(flange->Serialize(out));
  out.EndElement(true, true);
  std::string text;
  out.GetXMLString(text);
  // Loads the text into a new reader each time and returns the flange made from it, or null when
  // the content is refused.
  auto read = [&](const std::string& xml) -> ContourFlange* {
    SnapshotXMLIO in("ZEMXML", true, false);
    EXPECT_TRUE(in.LoadNodeFromString(xml.c_str(), "ZEMXML"));
    EXPECT_TRUE(in.BeginElement("ZEMXML", -1));
    EXPECT_TRUE(in.BeginElement("Objects", -1));
    return static_cast<ContourFlange*>(ContourFlange::CreateFromXML(m_session, in));
  };
  // Changes the first occurrence in a copy of the original text, so each variant starts from the
  // unmodified snapshot.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string copy = text;
    const size_t at = copy.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) copy.replace(at, from.size(), to);
    return copy;
  };
  // Ids are unique per session: the copy takes a fresh one.
  const std::string id = "id=\"id" + std::to_string(flange->GetEntityId()) + "\"";
  std::string fresh = replaced(id, "id=\"id777777\"");
  ContourFlange* copy = read(fresh);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetColumns(), flange->GetColumns());
  EXPECT_EQ(copy->GetTopRowThicknessFaces(), flange->GetTopRowThicknessFaces());
  EXPECT_TRUE(copy->GetIsOpen());
  // The copy must bind the base reference itself and not rely on the binding of the original.
  EXPECT_EQ(Bindings(base, copy), 1);
  // Comparison by content ignores the ids, which differ here.
  EXPECT_EQ(copy->Compare(flange, TaggedEntity::CompareModeByContent), 0);
  copy->Destroy();

  // Without "isOpen" the flange is closed.
  fresh = replaced(id, "id=\"id777778\"");
  const size_t open = fresh.find(" isOpen=\"");
  ASSERT_NE(open, std::string::npos);
  // The searched text is 9 characters long, so the search for the closing quote starts at the
  // first character of the value, and the erased range includes that quote.
  fresh.erase(open, fresh.find('"', open + 9) + 1 - open);
  copy = read(fresh);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->GetIsOpen());
  EXPECT_NE(copy->Compare(flange, TaggedEntity::CompareModeByContent), 0);
  copy->Destroy();

  // A thickness-face list less than columns, a flange id in a reference slot and an unknown id.
  const size_t tops = text.rfind("<ColumnTopRowThicknessFaces");
  ASSERT_NE(tops, std::string::npos);
  std::string fewer = replaced(id, "id=\"id777779\"");
  // Looked up again in the changed copy, because a new id of another length shifts the offsets.
  // The last list belongs to column 1, so one list remains for two columns.
  const size_t from = fewer.rfind("<ColumnTopRowThicknessFaces");
  const size_t to = fewer.find("</ColumnTopRowThicknessFaces>", from);
  fewer.erase(from, to + std::string("</ColumnTopRowThicknessFaces>").size() - from);
  const size_t before = m_session->GetContourFlanges().size();
  EXPECT_EQ(read(fewer), nullptr);
  const std::string row = "referenceRef=\"id" + std::to_string(bInner->GetEntityId()) + "\"";
  std::string wrongClass = replaced(id, "id=\"id777780\"");
  // The id exists in the session but names a flange, so finding an object is not enough: its class
  // must fit too.
  wrongClass.replace(wrongClass.find(row), row.size(),
                     "referenceRef=\"id" + std::to_string(flange->GetEntityId()) + "\"");
  EXPECT_EQ(read(wrongClass), nullptr);
  std::string unknown = replaced(id, "id=\"id777781\"");
  unknown.replace(unknown.find(row), row.size(), "referenceRef=\"id999999\"");
  EXPECT_EQ(read(unknown), nullptr);
  // A refused read must not leave a half-built flange in the session, nor, as the next check
  // shows, disturb the binding of the original.
  EXPECT_EQ(m_session->GetContourFlanges().size(), before);
  EXPECT_EQ(Bindings(bInner, flange), 1);
  flange->Destroy();
}

}  // namespace
}  // namespace modeltest
