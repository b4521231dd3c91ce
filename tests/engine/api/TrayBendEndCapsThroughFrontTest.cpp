// The rimmed tray's upper bends positioned in two half-bends through the front, inside the
// update: a return turned down past square about its bend's axis, so that each column's upper
// bend, one cap at each end before, becomes two half-bends meeting where the bend faces are
// level and the positioner splits its caps in the body across the sheet; and the tray with its
// returns already past square, whose caps are split there, a return dragged up or turned back,
// and every return lifted at once; with the host keeping a copy of the tray, the copy's caps
// split with the tray's and whole again after the abort.
#include <lithocore/lx.h>
#include <zem/EnumTraits.h>
#include <zem/JournalReplay.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <vector>

#include "TrayFlangeThroughFront.h"
#include "fixtures/Fixtures.h"
#include "fixtures/HostAlternates.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "update/UpdateManager.h"

namespace {

using ZEMUNIT015::Vec;

// Wall k's frame (x along the wall, y across it from its outer layer): the tray's walls are
// wall 0 turned k quarter turns about the base's centre (30, 30).
Vec InWallFrame(int k, const Vec& p) {
  double dx = p.x - 30, dy = p.y - 30;
  for (int i = 0; i < k; ++i) {
    const double t = dx;
    dx = dy;
    dy = -t;
  }
  return Vec(30 + dx, 30 + dy, p.z);
}

// What the positioner handed on, read as the face change begins.
struct Positioned {
  ZEMUNIT015::Interaction* engine = nullptr;
  std::map<int32_t, Vec> vertices, targets;  // replacement and own positions of each vertex
  std::map<int32_t, std::vector<int32_t>> capsOfBend;  // the caps each upper bend has then
  // Each edge given a curve whose ends are both moved: whether the curve is a line through the
  // ends' new positions.
  std::map<int32_t, bool> splitEdgeFits;
  // Each elliptic edge given a curve: that curve, the edge's ends and their distances from it.
  struct Elliptic {
    int32_t curve = 0;
    std::vector<int32_t> ends;
    std::vector<double> distances;
  };
  std::map<int32_t, Elliptic> ellipticCurves;
  std::set<int32_t> curveEdges;  // every edge given a curve
  std::map<int32_t, LX_TRANSF_sf_t> transforms;  // each face handed a transform, with it
  int32_t copy = 0;               // the host's copy of the tray, when it keeps one,
  size_t copyFaces = 0;           // and its faces then
};
Positioned* g_positioned = nullptr;
const kwmtest::LabelledRimmedTray* g_tray = nullptr;

void ReadPositioned(ZEMUNIT015::FaceChanger* changer) {
  if (g_positioned == nullptr || g_positioned->engine == nullptr) return;
  for (int i = 0; changer != nullptr && i < static_cast<int>(changer->GetNumberOfFacesToChange());
       ++i) {
    KWM_FACE_change_s record{};
    const int32_t face = changer->GetFaceToChange(i, &record);
    LX_TRANSF_sf_t matrix{};
    if (record.kind == 50043 &&
        ZEMUNIT015::LXUtils().TransfAsk(record.data.transform.transform, matrix))
      g_positioned->transforms[face] = matrix;
  }
  const ZEMUNIT015::UpdateManager* update = g_positioned->engine->GetUpdateManager();
  if (update == nullptr) return;
  ZEMUNIT015::LXUtils lx;
  for (const auto& [vertex, position] : update->GetBendVertexReplacementPositions()) {
    g_positioned->vertices[vertex] = position;
    g_positioned->targets[vertex] = lx.VertexAskPosition(vertex);
  }
  for (const auto& [edge, curve] : update->GetBendEdgeReplacementCurves()) {
    g_positioned->curveEdges.insert(edge);
    std::vector<int32_t> ends;
    lx.EdgeAskVertices(edge, ends);
    if (lx.TopolAskGeometryClass(edge) == LX_CLASS_ellipse) {
      Positioned::Elliptic& entry = g_positioned->ellipticCurves[edge];
      entry.curve = curve.first;
      entry.ends = ends;
      for (int32_t end : ends) {
        double distance = 1.0;
        if (!lx.GeomRangeVector(curve.first, lx.VertexAskPosition(end), distance, nullptr, false,
                                nullptr, nullptr))
          distance = 1.0;
        entry.distances.push_back(distance);
      }
    }
    if (ends.size() != 2 || g_positioned->vertices.count(ends[0]) == 0 ||
        g_positioned->vertices.count(ends[1]) == 0)
      continue;
    int curveClass = 0;
    LX_ENTITY_ask_class(curve.first, &curveClass);
    bool fits = curveClass == LX_CLASS_line;
    for (int32_t end : ends) {
      double distance = 1.0;
      fits = fits &&
             lx.GeomRangeVector(curve.first, g_positioned->vertices[end], distance, nullptr, false,
                                nullptr, nullptr) &&
             distance < 1e-9;
    }
    g_positioned->splitEdgeFits[edge] = fits;
  }
  if (g_positioned->copy != 0)
    g_positioned->copyFaces = zem::fixtures::Faces(g_positioned->copy).size();
  for (int k = 0; k < 4; ++k) {
    std::set<int32_t> caps;
    for (int32_t face : {g_tray->f.wall[k].rimBendInner, g_tray->f.wall[k].rimBendOuter}) {
      std::set<int32_t> around;
      lx.FaceAskAdjacentFaceSet(face, around);
      for (int32_t next : around)
        if (lx.TopolAskGeometryClass(next) == LX_CLASS_bsurf) caps.insert(next);
    }
    g_positioned->capsOfBend[k].assign(caps.begin(), caps.end());
  }
}

class TrayBendEndCapsThroughFront : public fronttest::TrayFlangeThroughFront {
 protected:
  void SetUp() override {
    fronttest::TrayFlangeThroughFront::SetUp();
    m_faces = zem::fixtures::Faces(m_tray.body).size();
    m_positioned.engine = Engine(session);
    ASSERT_NE(m_positioned.engine, nullptr);
    g_positioned = &m_positioned;
    g_tray = &m_tray;
    ZEMUNIT015::UpdateManager::SetDebugFaceChangerCallback(&ReadPositioned);
    MakeFlangeWithBendPositioning();
  }
  void TearDown() override {
    ZEMUNIT015::UpdateManager::SetDebugFaceChangerCallback(nullptr);
    g_positioned = nullptr;
    g_tray = nullptr;
    fronttest::TrayFlangeThroughFront::TearDown();
  }
  // The update: valid, and unchanged unless it changed the model; then the abort gives the
  // tray back with its caps as they were.
  void UpdateAndAbort() {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    const ZEM::UpdateStatus status = session->OperationUpdate(result);
    EXPECT_TRUE(kwmtest::Valid(m_tray.body));
    if (status != ZEM::UpdateStatusModelChanged) {
      EXPECT_NEAR(kwmtest::Volume(m_tray.body), m_volume, 1e-6 * m_volume);
    }
    session->OperationAbort(result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    session->OperationClear(result);
    EXPECT_EQ(zem::fixtures::Faces(m_tray.body).size(), m_faces) << "the caps as they were";
  }
  // Wall 0's return turned by the angle about its upper bend's axis, down from the upright's
  // side for a positive angle.
  void TurnTheFirstReturn(double angle) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    session->AddSelectedReference(Ref(m_tray.f.wall[0].rimInner), result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    const double axisPoint[3] = {30, 5, 25}, axis[3] = {-1, 0, 0};
    session->OperationSetDragRotate(axisPoint, axis, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_TRUE(session->OperationConfigure(result)) << result;
    session->OperationStart(result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    session->OperationStepDragRotate(angle, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  // A split corner of a return turned past square goes where the half-bends meet: level above
  // the axis, at the radius it had, on a mitre plane 1 off the diagonal.
  static void WhereTheHalfBendsMeet(int, const Vec& from, const Vec& at) {
    const double radius = std::hypot(from.y - 5, from.z - 25);
    EXPECT_TRUE(std::fabs(radius - 3) < 1e-6 || std::fabs(radius - 5) < 1e-6) << radius;
    EXPECT_NEAR(at.y, 5, 1e-9);
    EXPECT_NEAR(at.z - 25, radius, 1e-6);
    EXPECT_TRUE(std::fabs(at.x - at.y - 1) < 1e-9 || std::fabs(at.x + at.y - 59) < 1e-9)
        << "at x " << at.x;
  }
  // Which wall a point of an upper bend's cap belongs to (in its frame over the mitres' span).
  static int WallOf(const Vec& point) {
    for (int k = 0; k < 4; ++k) {
      const Vec p = InWallFrame(k, point);
      if (p.y > -0.5 && p.y < 15 && p.z > 24 && p.x - p.y > 0.5 && p.x + p.y < 59.5) return k;
    }
    return -1;
  }
  // Every upper bend had four caps as the face change began, and the four ends of its two
  // split edges were moved, each by the answer of where, and each split edge given a line
  // through its ends' new places.
  void ExpectFourCornersPerBend(const std::function<void(int, const Vec&, const Vec&)>& where) {
    ASSERT_EQ(m_positioned.capsOfBend.size(), 4u);
    for (const auto& [k, caps] : m_positioned.capsOfBend) {
      EXPECT_EQ(caps.size(), 4u) << "wall " << k;
    }
    EXPECT_EQ(m_positioned.vertices.size(), 4 * 4u);
    std::map<int, int> cornersOfWall;
    for (const auto& [vertex, to] : m_positioned.vertices) {
      const int wall = WallOf(m_positioned.targets[vertex]);
      ASSERT_GE(wall, 0) << "vertex " << vertex;
      ++cornersOfWall[wall];
      SCOPED_TRACE(testing::Message() << "vertex " << vertex << " of wall " << wall);
      where(wall, InWallFrame(wall, m_positioned.targets[vertex]), InWallFrame(wall, to));
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(cornersOfWall[k], 4) << "wall " << k;
    EXPECT_EQ(m_positioned.splitEdgeFits.size(), 4 * 2u);
    for (const auto& [edge, fits] : m_positioned.splitEdgeFits) EXPECT_TRUE(fits) << "edge " << edge;
  }

  // How far wall k's return, as the face change is handed it, is from where the master's motion
  // carried into its column puts it, at the middle of its inner layer.
  double ReturnOffItsCarriedPlace(int k) {
    const auto master = m_positioned.transforms.find(m_tray.f.wall[0].rimInner);
    const auto own = m_positioned.transforms.find(m_tray.f.wall[k].rimInner);
    if (master == m_positioned.transforms.end() || own == m_positioned.transforms.end())
      return -1.0;
    auto apply = [](const LX_TRANSF_sf_t& m, const Vec& p) {
      double q[3];
      for (int i = 0; i < 3; ++i)
        q[i] = m.matrix[i][0] * p.x + m.matrix[i][1] * p.y + m.matrix[i][2] * p.z + m.matrix[i][3];
      return Vec(q[0], q[1], q[2]);
    };
    const LX_VECTOR_t c = kwmtest::Centre(m_tray.f.wall[k].rimInner);
    const Vec q(c.coord[0], c.coord[1], c.coord[2]);
    const Vec carried = InWallFrame((4 - k) % 4, apply(master->second, InWallFrame(k, q)));
    return Vec::DistanceTo(carried, apply(own->second, q));
  }
  // The update of a drag of wall 0's return alone. The other columns' returns are pure positions
  // the star would carry after the solve, but their top rows are not (no top-row dependency is
  // built), so their rim ends are in the solve, rigid to their plates, which come in with them
  // held by nothing else; the solver moves them as little as the rim ends ask, and the star keeps
  // that. The face change, handed those returns off the bends the positioner carried from the
  // master, refuses: a return's inner layer no longer meets its bend, cap and mitre at the old
  // corner. The update says so by its code and the face change's result naming that corner, and
  // leaves the tray as it was. Answers how far each other return was handed from its carried
  // place, for the caller's closed forms.
  std::vector<double> ExpectRefusedWithTheOtherReturnsOffTheirBends(
      ZEM::AppliedUpdateMethodResult cause = ZEM::AppliedUpdateMethodResultNewEdge) {
    m_positioned.transforms.clear();
    const std::string before = fronttest::PartitionText(m_tray.body);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelUnchanged);
    EXPECT_EQ(result, ZEM::ResultTypeTopologyChangeNeeded);
    EXPECT_EQ(fronttest::PartitionText(m_tray.body), before) << "the tray as before";
    EXPECT_TRUE(kwmtest::Valid(m_tray.body));
    EXPECT_NEAR(kwmtest::Volume(m_tray.body), m_volume, 1e-6 * m_volume);
    std::vector<double> off;
    for (int k = 1; k < 4; ++k) off.push_back(ReturnOffItsCarriedPlace(k));
    // The cause: the face change's result, and what it names (a corner or an edge, by the faces
    // there, and faces) lies on one other column's return and upper bend, which was handed off
    // its place.
    ZEM::UpdateInformation information;
    ZEM::ResultType asked = ZEM::ResultTypeFailure;
    session->OperationGetUpdateInformation(information, asked);
    EXPECT_EQ(asked, ZEM::ResultTypeSuccess);
    const ZEM::Array<ZEM::LumpUpdateInformation>& lumps = information.GetLumpUpdateInformationArray();
    ZEMUNIT015::LXUtils lx;
    int refusals = 0;
    for (int i = 0; i < lumps.GetSize(); ++i) {
      const ZEM::LumpUpdateInformation& lump = lumps.GetAt(i);
      const auto& methods = lump.GetAppliedUpdateMethodArray();
      const auto& results = lump.GetAppliedUpdateMethodResultArray();
      for (int m = 0; m < methods.GetSize() && m < results.GetSize(); ++m) {
        if (methods.GetAt(m) != ZEM::AppliedUpdateMethodFaceChange) continue;
        ++refusals;
        EXPECT_EQ(results.GetAt(m), cause);
        std::set<int32_t> named;
        for (int e = 0; e < lump.GetNewFaces().GetSize(); ++e) {
          const int entity = lump.GetNewFaces().GetAt(e);
          std::vector<int32_t> faces;
          const int kind = lx.EntityAskClass(entity);
          if (kind == LX_CLASS_vertex)
            lx.VertexAskFaces(entity, faces);
          else if (kind == LX_CLASS_edge)
            lx.EdgeAskFaces(entity, faces);
          else
            faces.push_back(entity);
          named.insert(faces.begin(), faces.end());
        }
        EXPECT_FALSE(named.empty()) << "the refusal names where";
        int wall = -1;
        for (int k = 1; k < 4; ++k) {
          const kwmtest::RimmedTrayWallFaces& w = m_tray.f.wall[k];
          const std::set<int32_t> upper = {
              w.rimInner,     w.rimOuter,     w.rimEnd,          w.rimBendInner,
              w.rimBendOuter, w.rimMitre[0],  w.rimMitre[1],     w.rimBendCap[0],
              w.rimBendCap[1], w.rimBendCapBeyond[0], w.rimBendCapBeyond[1]};
          if (!named.empty() && std::all_of(named.begin(), named.end(), [&](int32_t f) {
                return upper.count(f) != 0;
              }))
            wall = k;
        }
        EXPECT_GE(wall, 1) << "what is named lies on another column's return and upper bend";
        if (wall >= 1) {
          EXPECT_GT(off[wall - 1], 0.1) << "wall " << wall << " handed off its place";
        }
      }
    }
    EXPECT_EQ(refusals, 1);
    session->OperationAbort(result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    session->OperationClear(result);
    EXPECT_EQ(zem::fixtures::Faces(m_tray.body).size(), m_faces) << "the caps as they were";
    return off;
  }

  size_t m_faces = 0;
  Positioned m_positioned;
};

// Wall 0's return turned 0.2 down about its bend's axis; the flange turns every column's return
// alike. The solved bend runs past square, so its near-side layers lie on different cylinders:
// the caps of every upper bend are split in two in the body, and the split's corners go to
// the corners where the half-bends meet: level above the axis, at the radius each had, on a
// mitre plane 1 off the diagonal. The update itself is refused, the other returns being handed
// off their bends.
TEST_F(TrayBendEndCapsThroughFront, TurningAReturnPastSquareSplitsEveryUpperBendsCaps) {
  ASSERT_NO_FATAL_FAILURE(TurnTheFirstReturn(0.2));
  for (double off : ExpectRefusedWithTheOtherReturnsOffTheirBends()) EXPECT_GT(off, 0.1);
  ExpectFourCornersPerBend(WhereTheHalfBendsMeet);
}

// The tray with its returns turned 0.6 of a half turn from the uprights, each upper bend in two
// half-bends with its caps split where its faces are level; wall 0's return dragged up by 1.
// The flange lifts every column's return; each upper bend stays two half-bends, and the
// corners of its caps' split go up by 1. Lifted alone, the return's update is refused, the
// other returns being handed off their bends.
class FoldedTrayBendEndCapsThroughFront : public TrayBendEndCapsThroughFront {
 protected:
  double RimTurn() const override { return 0.6 * std::numbers::pi; }
};

TEST_F(FoldedTrayBendEndCapsThroughFront, LiftingAReturnCarriesTheHalfBendsCornersUp) {
  const LX_VECTOR_t centre = kwmtest::Centre(m_tray.f.wall[0].rimInner);
  const double at[3] = {centre.coord[0], centre.coord[1], centre.coord[2]}, along[3] = {0, 0, 1},
               to[3] = {at[0], at[1], at[2] + 1};
  StartDragLinear(m_tray.f.wall[0].rimInner, at, along);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  session->OperationStepDragLinear(to, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // Each other return is handed only the part of the lift across its rim end, whose normal
  // lies 0.6 of a half turn from the lift: off its carried place by the sine of that.
  for (double off : ExpectRefusedWithTheOtherReturnsOffTheirBends())
    EXPECT_NEAR(off, std::sin(0.6 * std::numbers::pi), 1e-6);
  ExpectFourCornersPerBend([](int, const Vec& from, const Vec& at) {
    const double radius = std::hypot(from.y - 5, from.z - 25);
    EXPECT_TRUE(std::fabs(radius - 3) < 1e-6 || std::fabs(radius - 5) < 1e-6) << radius;
    EXPECT_NEAR(from.y, 5, 1e-6) << "the split is level above the axis";
    EXPECT_NEAR(std::hypot(at.x - from.x, at.y - from.y, at.z - from.z - 1), 0, 1e-6);
  });
}

// Wall 0's return of the folded tray turned back 0.5 about its bend's axis, so that the solved
// bend no longer runs past square: its near-side layers touch one cylinder again, and each
// upper bend, two half-bends with split caps, is to become one bend with whole caps. No corner
// is moved; each elliptic piece of a bend face's edge is laid on the one elliptic edge of the
// solved bend at its end, the two pieces at a split corner on the same one, which runs from
// where the piece meets the upright, still. The update is refused as the other single-return
// drags are, at another column's corner: the two halves of each cap there, made again onto one
// surface, keep the tangent edge between them.
TEST_F(FoldedTrayBendEndCapsThroughFront, TurningAReturnBackMergesEveryUpperBendsSplitCaps) {
  ASSERT_NO_FATAL_FAILURE(TurnTheFirstReturn(-0.5));
  for (double off : ExpectRefusedWithTheOtherReturnsOffTheirBends())
    EXPECT_GT(off, 0.1);

  ASSERT_EQ(m_positioned.capsOfBend.size(), 4u);
  for (const auto& [k, caps] : m_positioned.capsOfBend) {
    EXPECT_EQ(caps.size(), 4u) << "wall " << k;
  }
  EXPECT_TRUE(m_positioned.vertices.empty()) << "no corner is moved";
  EXPECT_TRUE(m_positioned.splitEdgeFits.empty());
  // The pieces by the curve they are laid on: two per curve, meeting at a split corner.
  std::map<int32_t, std::vector<int32_t>> piecesOfCurve;
  for (const auto& [edge, entry] : m_positioned.ellipticCurves)
    piecesOfCurve[entry.curve].push_back(edge);
  EXPECT_EQ(m_positioned.ellipticCurves.size(), 4 * 8u);
  EXPECT_EQ(piecesOfCurve.size(), 4 * 4u);
  ZEMUNIT015::LXUtils lx;
  for (const auto& [curve, pieces] : piecesOfCurve) {
    SCOPED_TRACE(testing::Message() << "curve " << curve);
    ASSERT_EQ(pieces.size(), 2u);
    const std::vector<int32_t>& a = m_positioned.ellipticCurves[pieces[0]].ends;
    const std::vector<int32_t>& b = m_positioned.ellipticCurves[pieces[1]].ends;
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    std::vector<int32_t> shared, ends;
    for (int32_t v : a) (std::find(b.begin(), b.end(), v) != b.end() ? shared : ends).push_back(v);
    for (int32_t v : b)
      if (std::find(a.begin(), a.end(), v) == a.end()) ends.push_back(v);
    ASSERT_EQ(shared.size(), 1u) << "the two pieces meet at a split corner";
    ASSERT_EQ(ends.size(), 2u);
    // The end on the upright, whose side of the bend stays, lies on the curve.
    int onCurve = 0;
    for (int32_t piece : pieces) {
      const Positioned::Elliptic& entry = m_positioned.ellipticCurves[piece];
      for (size_t i = 0; i < entry.ends.size(); ++i) {
        // On the upright's top: level with the axis, across from it by the radius.
        const Vec p = lx.VertexAskPosition(entry.ends[i]);
        bool onUpright = false;
        for (int k = 0; k < 4; ++k) {
          const Vec local = InWallFrame(k, p);
          onUpright = onUpright || (std::fabs(local.z - 25) < 1e-6 &&
                                    (std::fabs(local.y) < 1e-6 || std::fabs(local.y - 2) < 1e-6));
        }
        if (!onUpright) continue;
        EXPECT_LT(entry.distances[i], 1e-6) << "vertex " << entry.ends[i];
        ++onCurve;
      }
    }
    EXPECT_EQ(onCurve, 1);
  }
}

// Every return of the folded tray selected and lifted: the flange's columns are all in the
// solve, so each column's return goes up as the master's does and every upper bend, two
// half-bends with its caps split, is rebuilt there by the face change. The corners put the
// returns' ends where their gaps say; a second step lifts everything by 1 more, and the tray
// then gains exactly its four uprights' growth, 2 thick and 54 long.
TEST_F(FoldedTrayBendEndCapsThroughFront, LiftingEveryReturnRebuildsTheHalfBendsThere) {
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
  for (int k = 1; k < 4; ++k) {
    session->AddSelectedReference(Ref(m_tray.f.wall[k].rimInner), result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  const LX_VECTOR_t centre = kwmtest::Centre(m_tray.f.wall[0].rimInner);
  const double at[3] = {centre.coord[0], centre.coord[1], centre.coord[2]}, along[3] = {0, 0, 1};
  StartDragLinear(m_tray.f.wall[0].rimInner, at, along);
  ZEMUNIT015::LXUtils lx;
  double volume = 0.0;
  // Each step costs minutes under the sanitizers; there the first one alone.
#if defined(__SANITIZE_ADDRESS__)
  const std::vector<double> lifts = {1.0};
#else
  const std::vector<double> lifts = {1.0, 2.0};
#endif
  for (const double lift : lifts) {
    SCOPED_TRACE(testing::Message() << "lifted by " << lift);
    const double to[3] = {at[0], at[1], at[2] + lift};
    session->OperationStepDragLinear(to, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    m_positioned.vertices.clear();
    m_positioned.targets.clear();
    m_positioned.transforms.clear();
    EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_TRUE(kwmtest::Valid(m_tray.body));
    // Every return in the solve is handed the master's motion carried into its column.
    for (int k = 1; k < 4; ++k) EXPECT_NEAR(ReturnOffItsCarriedPlace(k), 0.0, 1e-9) << "wall " << k;
    // The half-bends' corners went up with the returns and are where the positioner put them.
    ExpectFourCornersPerBend([lift](int, const Vec& from, const Vec& at) {
      EXPECT_NEAR(from.y, 5, 1e-6) << "the split is level above the axis";
      EXPECT_NEAR(std::hypot(at.x - from.x, at.y - from.y, at.z - from.z - lift), 0, 1e-6);
    });
    for (const auto& [vertex, position] : m_positioned.vertices) {
      const Vec now = lx.VertexAskPosition(vertex);
      EXPECT_NEAR(Vec::DistanceTo(now, position), 0.0, 1e-6) << "vertex " << vertex;
    }
    // Each upright's top went up by the lift, its foot stayed.
    for (int k = 0; k < 4; ++k) {
      const LX_VECTOR_t c = kwmtest::Centre(m_tray.f.wall[k].inner);
      const Vec inner = InWallFrame(k, Vec(c.coord[0], c.coord[1], c.coord[2]));
      EXPECT_NEAR(inner.z, 15 + lift / 2, 1e-9) << "wall " << k;
      EXPECT_NEAR(inner.y, 2, 1e-9) << "wall " << k;
    }
    const double now = kwmtest::Volume(m_tray.body);
    if (volume > 0.0) {
      EXPECT_NEAR(now - volume, 4 * 2 * 54 * 1.0, 1e-6 * now);
    }
    volume = now;
  }
  session->OperationAbort(result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  session->OperationClear(result);
  EXPECT_EQ(zem::fixtures::Faces(m_tray.body).size(), m_faces) << "the caps as they were";
}


// The host keeps a copy of the tray, made the same way in a partition of its own, and answers
// each of the tray's entities with the copy's.
std::map<int, int>& g_copyOf = zem::fixtures::HostAlternates();

class HostCopyTrayBendEndCapsThroughFront : public TrayBendEndCapsThroughFront {
 protected:
  void SetUp() override {
    TrayBendEndCapsThroughFront::SetUp();
    ZEMUNIT015::LXUtils lx;
    const int32_t current = lx.GetCurrentPartition();
    if (CopyHasAPartitionOfItsOwn()) {
      m_partition = lx.PartitionCreateEmpty();
      ASSERT_NE(m_partition, 0);
      lx.PartitionSetCurrent(m_partition);
    }
    m_copy = kwmtest::LabelRimmedTray(RimTurn());
    lx.PartitionSetCurrent(current);
    ASSERT_NE(m_copy.body, 0);
    auto pair = [](const std::vector<LX_TAG_t>& own, const std::vector<LX_TAG_t>& copy) {
      ASSERT_EQ(own.size(), copy.size());
      for (size_t i = 0; i < own.size(); ++i) g_copyOf[own[i]] = copy[i];
    };
    g_copyOf[m_tray.body] = m_copy.body;
    pair(zem::fixtures::Faces(m_tray.body), zem::fixtures::Faces(m_copy.body));
    pair(zem::fixtures::Edges(m_tray.body), zem::fixtures::Edges(m_copy.body));
    pair(zem::fixtures::Vertices(m_tray.body), zem::fixtures::Vertices(m_copy.body));
    // Its plates, joints and bend features, made in the same order.
    for (int k = 0; k < 4; ++k) {
      g_copyOf[m_tray.wall[k]] = m_copy.wall[k];
      g_copyOf[m_tray.rim[k]] = m_copy.rim[k];
      g_copyOf[m_tray.joint[k]] = m_copy.joint[k];
      g_copyOf[m_tray.rimJoint[k]] = m_copy.rimJoint[k];
      g_copyOf[m_tray.bend[k]] = m_copy.bend[k];
      g_copyOf[m_tray.rimBend[k]] = m_copy.rimBend[k];
    }
    g_copyOf[m_tray.base] = m_copy.base;
    m_copyFaces = zem::fixtures::Faces(m_copy.body).size();
    m_positioned.copy = m_copy.body;
    ZEM::StaticData::SetGetAlternateBodyCallback(&zem::fixtures::AnswerHostAlternateBody);
    ZEM::StaticData::SetGetAlternateEntitiesCallback(&zem::fixtures::AnswerHostAlternates);
  }
  void TearDown() override {
    ZEM::StaticData::SetGetAlternateBodyCallback(nullptr);
    ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
    g_copyOf.clear();
    ZEMUNIT015::LXUtils lx;
    lx.EntityDelete(m_copy.body);
    if (m_partition != 0) lx.PartitionDelete(m_partition);
    TrayBendEndCapsThroughFront::TearDown();
  }
  // Where the host keeps its copy: a partition of its own, or the tray's.
  virtual bool CopyHasAPartitionOfItsOwn() const { return true; }
  int32_t m_partition = 0;
  kwmtest::LabelledRimmedTray m_copy;
  size_t m_copyFaces = 0;
};

// The return turned past square with the host's copy: the caps of every upper bend are split in
// the copy too, and what the positioner hands on names the copy's entities, the split's own
// corners among them, which the host does not know and the positioner found where it split.
TEST_F(HostCopyTrayBendEndCapsThroughFront, TurningAReturnPastSquareSplitsTheCopysCapsToo) {
  ASSERT_NO_FATAL_FAILURE(TurnTheFirstReturn(0.2));
  UpdateAndAbort();
  ExpectFourCornersPerBend(WhereTheHalfBendsMeet);
  std::set<int> known;
  for (const auto& [own, copy] : g_copyOf) known.insert(copy);
  for (const auto& [vertex, position] : m_positioned.vertices) {
    EXPECT_EQ(ZEMUNIT015::GetOwningBodyTag(vertex), m_copy.body) << "vertex " << vertex;
    EXPECT_EQ(known.count(vertex), 0u) << "a corner of the split, vertex " << vertex;
  }
  ASSERT_FALSE(m_positioned.curveEdges.empty());
  for (int32_t edge : m_positioned.curveEdges)
    EXPECT_EQ(ZEMUNIT015::GetOwningBodyTag(edge), m_copy.body) << "edge " << edge;
  EXPECT_EQ(m_positioned.copyFaces, m_copyFaces + 4 * 2)
      << "each upper bend's two caps split in the copy";
  EXPECT_TRUE(kwmtest::Valid(m_copy.body));
  EXPECT_NEAR(kwmtest::Volume(m_copy.body), m_volume, 1e-6 * m_volume);
}

// The session rolls back every partition it was given, so the abort gives the copy its whole caps
// back when the host keeps the copy in the tray's partition, or in one of its own whose body it
// handed to the front; the front's journal is told of the roll to the edit's start either way,
// which is how a host that keeps its copy elsewhere hears of it.
enum class CopyPlace { TheTraysPartition, ItsOwnPartitionHandedToTheFront };

class HostCopyAbortThroughFront : public HostCopyTrayBendEndCapsThroughFront,
                                  public testing::WithParamInterface<CopyPlace> {
 protected:
  bool CopyHasAPartitionOfItsOwn() const override {
    return GetParam() == CopyPlace::ItsOwnPartitionHandedToTheFront;
  }
};

TEST_P(HostCopyAbortThroughFront, TheAbortGivesTheCopyItsWholeCapsBack) {
  if (GetParam() == CopyPlace::ItsOwnPartitionHandedToTheFront) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;  // as the front presets it
    EXPECT_FALSE(fronttest::Raw<ZEM::slots::BodyIsConstruction>()(&m_handle, m_copy.body,
                                                                   nullptr, &result));
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  ZEM::JournalReplay::ResetToDefaults();
  ASSERT_NO_FATAL_FAILURE(TurnTheFirstReturn(0.2));
  const std::vector<int> made = ZEM::JournalReplay::GetCreatedMarks();
  ASSERT_FALSE(made.empty()) << "the edit's start mark";
  UpdateAndAbort();
  EXPECT_EQ(m_positioned.copyFaces, m_copyFaces + 4 * 2) << "the copy's caps split in the update";
  EXPECT_EQ(zem::fixtures::Faces(m_copy.body).size(), m_copyFaces) << "and whole again";
  EXPECT_TRUE(kwmtest::Valid(m_copy.body));
  EXPECT_NEAR(kwmtest::Volume(m_copy.body), m_volume, 1e-6 * m_volume);
  const std::vector<int>& rolled = ZEM::JournalReplay::GetRolledToMarks();
  EXPECT_NE(std::find(rolled.begin(), rolled.end(), made.back()), rolled.end())
      << "the front told of the roll to the start";
}

// Each update costs half a minute under the sanitizers; there the copy of its own alone.
INSTANTIATE_TEST_SUITE_P(WhereTheHostKeepsIt, HostCopyAbortThroughFront,
#if defined(__SANITIZE_ADDRESS__)
                         testing::Values(CopyPlace::ItsOwnPartitionHandedToTheFront),
#else
                         testing::Values(CopyPlace::TheTraysPartition,
                                         CopyPlace::ItsOwnPartitionHandedToTheFront),
#endif
                         [](const testing::TestParamInfo<CopyPlace>& info) {
                           return info.param == CopyPlace::TheTraysPartition
                                      ? "InTheTraysPartition"
                                      : "InItsOwnPartitionHandedToTheFront";
                         });
}  // namespace
