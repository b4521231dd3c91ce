// A fillet face dragged through the front: the blend keeps its radius and stays tangent to the
// faces it rests on, so the drag moves those faces as far as the tangency asks and the blends
// are rebuilt between them. Every call goes through the front; the body is read through the
// kernel alone.
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Corpus.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

std::string Text(int32_t body) {
  LX_TAG_t partition = 0;
  if (LX_ENTITY_ask_partition(body, &partition) != 0) return "";
  std::string text = fx::Describe(partition);
  const size_t at = text.find(" next_id=");
  if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
  return text;
}

// The surface of a cylindrical face, false for any other face.
bool CylinderOf(int32_t face, LX_CYL_sf_t& cylinder) {
  LX_TAG_t surface = 0;
  int surfaceClass = 0;
  return LX_FACE_ask_surf(face, &surface) == 0 &&
         LX_ENTITY_ask_class(surface, &surfaceClass) == 0 && surfaceClass == LX_CLASS_cyl &&
         LX_CYL_ask(surface, &cylinder) == 0;
}

// The distance of a point from the cylinder's axis line.
double DistanceFromAxis(const LX_CYL_sf_t& cylinder, const double point[3]) {
  const double* o = cylinder.basis_set.location.coord;
  const double* d = cylinder.basis_set.axis.coord;
  double v[3] = {point[0] - o[0], point[1] - o[1], point[2] - o[2]};
  const double along = v[0] * d[0] + v[1] * d[1] + v[2] * d[2];
  for (int i = 0; i < 3; ++i) v[i] -= along * d[i];
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// The block 100 x 60 x 40 whose four top edges are rounded by 5, with its side y = 0 moved to
// -dy and its top to 40 + dz: the box less the four fillet prisms (cross-section
// r^2 (1 - pi / 4) along each top edge), where the prisms of two edges meeting at a corner
// overlap by r^3 (5/3 - pi/2).
double BlockVolume(double dy, double dz) {
  const double a = 100, b = 60 + dy, c = 40 + dz, r = 5;
  const double section = r * r * (1 - kPi / 4);
  return a * b * c - section * 2 * (a + b) + 4 * r * r * r * (5.0 / 3 - kPi / 2);
}

// The corpus table: a slab 3 thick whose top, at z = 60, is the rectangle x in [150, 250],
// y in [164.3, 264.3] with its two corners at the high y cut along lines of slope 2 (a section
// of 8,750), its six top edges rounded by 1, on four legs. Its fillet along the edge y = 264.3
// dragged up by dz raises the top (the sides stand upright); dragged out by dy it moves the
// side y = 264.3, whose edge of 50 shortens by dy between the cut sides, which lengthen by
// dy sqrt(5) / 2 each: the slab gains 3 (50 dy - dy^2 / 2) less the fillet section along the
// edges' gain (mitred corners stay the same).
double TableVolumeChange(double dy, double dz) {
  const double section = 1 - kPi / 4;
  return 8750 * dz + 3 * (50 * dy - dy * dy / 2) - section * (std::sqrt(5.0) - 1) * dy;
}

enum class Part { Block, Table };

struct Case {
  const char* name;
  Part part;
  ZEM::GeometricFindAlgorithm algorithm;
  double dy, dz;  // the fillet's drag across its axis: out from its side face, and up
  bool abort;
};

class FilletDrag : public fronttest::KernelFront, public ::testing::WithParamInterface<Case> {
 protected:
  // The part of the case and the fillet to drag, with a point on it and the direction out of
  // its side face.
  void Load(Part part) {
    if (part == Part::Block) {
      m_body = fx::FilletedTopBlock(100, 60, 40, 5);
      const double s = 5 * (1 - std::sqrt(0.5));
      m_point[0] = 50, m_point[1] = s, m_point[2] = 40 - s;
      m_out = -1;
    } else {
      const fx::CorpusModel model = fx::CorpusModelNamed("MODERN_Table_1");
      ASSERT_TRUE(fx::CorpusModelPresent(model))
          << model.path << " is missing: install occt-misc (scripts/deps.txt)";
      int n = 0;
      LX_TAG_t* bodies = nullptr;
      ASSERT_EQ(LXT_import_brep(model.path.c_str(), &n, &bodies), 0);
      for (LX_TAG_t body : fx::Take(n, bodies))
        if (m_body == 0 || fx::Faces(body).size() > fx::Faces(m_body).size()) m_body = body;
      ASSERT_EQ(fx::Faces(m_body).size(), 22u);
      const double s = std::sqrt(0.5);
      m_point[0] = 200, m_point[1] = 263.299 + s, m_point[2] = 59 + s;
      m_out = 1;
    }
    ASSERT_NE(m_body, 0);
    m_fillet = kwmtest::FaceNear(m_body, m_point[0], m_point[1], m_point[2], LX_CLASS_cyl);
    ASSERT_NE(m_fillet, 0);
  }

  int32_t m_body = 0, m_fillet = 0;
  double m_point[3] = {0, 0, 0};
  double m_out = 1;  // the sign of y out of the fillet's side face
};

// The fillet dragged in two steps: its unders follow as the tangency asks, the fillet keeps its
// radius on the moved axis, every face keeps its tag and the body is valid with the volume of
// the moved part; an abort gives back the partition as at the start.
TEST_P(FilletDrag, TheUndersFollowTheFillet) {
  const Case& c = GetParam();
  Load(c.part);
  if (HasFatalFailure()) return;
  const std::vector<LX_TAG_t> faces = fx::Faces(m_body);
  const double before = kwmtest::Volume(m_body);
  if (c.part == Part::Block) { ASSERT_NEAR(before, BlockVolume(0, 0), 1e-9 * before); }
  LX_CYL_sf_t start;
  ASSERT_TRUE(CylinderOf(m_fillet, start));
  const double radius = start.radius;

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OptionSetGeometricFindAlgorithm(c.algorithm, result);
  ASSERT_EQ(result, 0);
  const double move[3] = {0, m_out * c.dy, c.dz};
  const double length = std::hypot(c.dy, c.dz);
  const double direction[3] = {0, move[1] / length, move[2] / length};
  StartDragLinear(m_fillet, m_point, direction, false);
  if (HasFatalFailure()) return;
  const std::string atStart = Text(m_body);
  for (double step : {0.5, 1.0}) {
    const double to[3] = {m_point[0], m_point[1] + step * move[1], m_point[2] + step * move[2]};
    session->OperationStepDragLinear(to, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    ASSERT_EQ(result, 0) << "step " << step;
  }
  EXPECT_TRUE(kwmtest::Valid(m_body));
  const double volume = c.part == Part::Block ? BlockVolume(c.dy, c.dz)
                                              : before + TableVolumeChange(c.dy, c.dz);
  EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);
  EXPECT_EQ(fx::Faces(m_body), faces) << "every face keeps its tag";
  LX_CYL_sf_t moved;
  ASSERT_TRUE(CylinderOf(m_fillet, moved));
  EXPECT_NEAR(moved.radius, radius, 1e-9);
  const double* o = start.basis_set.location.coord;
  const double axis[3] = {o[0] + move[0], o[1] + move[1], o[2] + move[2]};
  EXPECT_NEAR(DistanceFromAxis(moved, axis), 0, 1e-9);
  if (c.abort) {
    session->OperationAbort(result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Text(m_body), atStart);
  }
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  const double kept = c.abort ? before : volume;
  EXPECT_NEAR(kwmtest::Volume(m_body), kept, 1e-9 * kept);
}

// Top's fin round (radius 1 between the fin's top and its front) dragged out across its axis by
// 0.855 in two steps: both faces it rests on move in, its rounds are rolled again, and the
// free-form corner patches at its far end, between rounds rolled again and faces that stay, are
// reshaped. Their solve stalls twice just past what their edges keep (2.1e-7 against 1.5e-7 mm,
// every angle kept) and goes on to converge. Each step and the end: the body's faults as read
// (the file's own), every face keeps its tag, the round keeps its radius on the moved axis, and
// the body loses between the two planes' areas times their move and twice that (the rounds on
// top); an abort gives back the partition as at the start.
class FilletDragOnTop : public fronttest::KernelFront {};

TEST_F(FilletDragOnTop, TheCornerPatchesAtTheFinRoundsEndAreReshaped) {
  const std::vector<LX_TAG_t> read = fronttest::ImportCorpusModel("Top");
  ASSERT_EQ(read.size(), 1u);
  const int32_t body = read[0];
  const int32_t fillet = kwmtest::FaceNear(body, -63.0449, -97.8784, 47.2071, LX_CLASS_cyl);
  const int32_t top = kwmtest::FaceNear(body, -63.0449, -93.1713, 47.5, LX_CLASS_plane);
  const int32_t front = kwmtest::FaceNear(body, -62.9652, -98.1713, 42.1961, LX_CLASS_plane);
  LX_CYL_sf_t start;
  ASSERT_TRUE(CylinderOf(fillet, start));
  ASSERT_NEAR(start.radius, 1, 1e-6);
  LX_VECTOR_t inside{};
  ASSERT_EQ(LX_FACE_find_interior_vec(fillet, nullptr, &inside), 0);
  const double* point = inside.coord;
  // Across the axis, from it through the point: between the top's and the front's normals.
  const double* o = start.basis_set.location.coord;
  const double* a = start.basis_set.axis.coord;
  double out[3] = {point[0] - o[0], point[1] - o[1], point[2] - o[2]};
  const double along = out[0] * a[0] + out[1] * a[1] + out[2] * a[2];
  for (int i = 0; i < 3; ++i) out[i] -= along * a[i];
  const double radial = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
  for (double& c : out) c /= radial;
  const double d = 0.855497;
  const double planes = kwmtest::Amount(top, 1e-6) + kwmtest::Amount(front, 1e-6);
  const double in = d / std::sqrt(2.0);  // each plane's move along its normal
  const std::vector<LX_TAG_t> faces = fx::Faces(body);
  const std::vector<std::pair<int, int>> asRead = kwmtest::BodyFaults(body);
  const double before = kwmtest::Volume(body);
  StartDragLinear(fillet, point, out);
  if (HasFatalFailure()) return;
  const std::string atStart = Text(body);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  for (double step : {0.5, 1.0}) {
    SCOPED_TRACE("step " + std::to_string(step));
    const double to[3] = {point[0] + step * d * out[0], point[1] + step * d * out[1], point[2] + step * d * out[2]};
    session->OperationStepDragLinear(to, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(kwmtest::BodyFaults(body), asRead);
    EXPECT_EQ(fx::Faces(body), faces) << "every face keeps its tag";
    LX_CYL_sf_t moved;
    ASSERT_TRUE(CylinderOf(fillet, moved));
    EXPECT_NEAR(moved.radius, start.radius, 1e-9);
    const double axis[3] = {o[0] + step * d * out[0], o[1] + step * d * out[1], o[2] + step * d * out[2]};
    EXPECT_NEAR(DistanceFromAxis(moved, axis), 0, 1e-7);
    const double lost = before - kwmtest::Volume(body);
    EXPECT_GT(lost, planes * step * in);
    EXPECT_LT(lost, 2 * planes * step * in);
  }
  session->OperationAbort(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Text(body), atStart);
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);
  EXPECT_NEAR(kwmtest::Volume(body), before, 1e-9 * before);
}

constexpr ZEM::GeometricFindAlgorithm kNoFind = ZEM::GeometricFindAlgorithmNone;
constexpr ZEM::GeometricFindAlgorithm kClassFind = ZEM::GeometricFindAlgorithmEquivalenceClassBased;

INSTANTIATE_TEST_SUITE_P(
    Drags, FilletDrag,
    ::testing::Values(Case{"BlockOutNoFind", Part::Block, kNoFind, 2, 0, false},
                      Case{"BlockUpNoFind", Part::Block, kNoFind, 0, 3, false},
                      Case{"BlockDiagonalNoFind", Part::Block, kNoFind, 2, 2, false},
                      Case{"BlockDiagonalNoFindAborted", Part::Block, kNoFind, 2, 2, true},
                      Case{"BlockOutClassFind", Part::Block, kClassFind, 2, 0, false},
                      Case{"BlockDiagonalClassFindAborted", Part::Block, kClassFind, 2, 2, true},
                      Case{"TableUpNoFind", Part::Table, kNoFind, 0, 0.5, false},
                      Case{"TableOutNoFind", Part::Table, kNoFind, 0.5, 0, false},
                      Case{"TableOutNoFindAborted", Part::Table, kNoFind, 0.5, 0, true},
                      Case{"TableUpClassFind", Part::Table, kClassFind, 0, 0.5, false},
                      Case{"TableOutClassFindAborted", Part::Table, kClassFind, 0.5, 0, true}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

class FilletDragOnARealPart : public fronttest::KernelFront {};

// What the kernel's check says of a body: nothing where it is valid.
std::string Faults(LX_TAG_t body) {
  char* message = nullptr;
  const int code = LXT_validate(body, &message);
  std::string out = code != 0 ? "invalid: " + std::string(message ? message : "") : "";
  if (message) LX_MEMORY_free(message);
  return out;
}

}  // namespace

// A round of radius 1 along a corner of the corpus model Top dragged across its axis, into the
// corner, in three steps: its two unders follow, and the free-form corner pieces at its ends,
// patches of degree two across their edges, are reshaped between the moved faces and those that
// stay. The round keeps its radius on the moved axis, every face its tag, and the body its
// validity; the volume grows as a smooth function of the drag (the second difference of the
// first two steps foretells the third). Before, a corner piece stalled short of its neighbours'
// tangency and the second step was refused as a lost tangency.
TEST_F(FilletDragOnARealPart, CornerPiecesOfDegreeTwoFollowARoundDraggedIntoItsCorner) {
  const std::vector<LX_TAG_t> bodies = fronttest::ImportCorpusModel("Top");
  ASSERT_EQ(bodies.size(), 1u);
  const LX_TAG_t body = bodies[0];
  ASSERT_EQ(Faults(body), "");
  const int32_t fillet = kwmtest::FaceNear(body, -63.044918, -97.878404, -47.207107, LX_CLASS_cyl);
  ASSERT_NE(fillet, 0);
  LX_CYL_sf_t start;
  ASSERT_TRUE(CylinderOf(fillet, start));
  // From a point inside the face towards the axis (a share of the model's size, as the table of
  // real parts drags it).
  LX_VECTOR_t inside{};
  ASSERT_EQ(LX_FACE_find_interior_vec(fillet, nullptr, &inside), 0);
  const double* o = start.basis_set.location.coord;
  const double* a = start.basis_set.axis.coord;
  double out[3] = {inside.coord[0] - o[0], inside.coord[1] - o[1], inside.coord[2] - o[2]};
  const double along = out[0] * a[0] + out[1] * a[1] + out[2] * a[2];
  for (int i = 0; i < 3; ++i) out[i] -= along * a[i];
  const double r = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
  const double direction[3] = {-out[0] / r, -out[1] / r, -out[2] / r};
  constexpr double kDrag = 0.855497;
  const std::vector<LX_TAG_t> faces = fx::Faces(body);
  const double before = kwmtest::Volume(body);
  StartDragLinear(fillet, inside.coord, direction, true);
  if (HasFatalFailure()) return;
  const std::string atStart = Text(body);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<double> grown;
  for (double step : {0.5, 1.0, 1.5}) {
    double to[3];
    for (int i = 0; i < 3; ++i) to[i] = inside.coord[i] + step * kDrag * direction[i];
    session->OperationStepDragLinear(to, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    ASSERT_EQ(result, 0) << "step " << step;
    EXPECT_EQ(Faults(body), "") << "step " << step;
    grown.push_back(kwmtest::Volume(body) - before);
  }
  EXPECT_EQ(fx::Faces(body), faces) << "every face keeps its tag";
  LX_CYL_sf_t moved;
  ASSERT_TRUE(CylinderOf(fillet, moved));
  EXPECT_NEAR(moved.radius, start.radius, 1e-9);
  const double axis[3] = {o[0] + 1.5 * kDrag * direction[0], o[1] + 1.5 * kDrag * direction[1],
                          o[2] + 1.5 * kDrag * direction[2]};
  EXPECT_NEAR(DistanceFromAxis(moved, axis), 0, 1e-9);
  // Into the corner the unders move out of the body: it grows, by the parabola through no drag,
  // the half and the whole at one and a half (its cubic term a ten-thousandth of the growth).
  EXPECT_GT(grown[0], 0);
  const double b = 2 * (grown[1] - 2 * grown[0]), c = grown[1] - b;
  EXPECT_NEAR(grown[2], 1.5 * c + 2.25 * b, 1e-3 * grown[2])
      << grown[0] << " " << grown[1] << " " << grown[2];
  session->OperationAbort(result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Text(body) == atStart) << "the abort gives back the partition as at the start";
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);
  EXPECT_NEAR(kwmtest::Volume(body), before, 1e-9 * before);
}
