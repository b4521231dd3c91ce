// Planes, surfaces, kernel records and session queries.
#include <numbers>

#include "KernelTestSupport.h"
#include "kernel/KernelReport.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using Surfaces = KernelTest;

TEST_F(Surfaces, PlanesOfFaces) {
  LXUtils lx;
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "plain");
    const LX_TAG_t face = fx::Faces(fx::Sheet(reversed))[0];
    LX_TAG_t plane = 0;
    LX_LOGICAL_t sense = 1;
    ASSERT_EQ(LX_FACE_ask_oriented_surf(face, &plane, &sense), 0);
    const Dir own = lx.PlaneAskNormal(plane);
    // The face's normal is that of its surface, turned round when the sense is false. The next
    // check compares the same answer with fixed directions, independently of the sense.
    ExpectVecNear(lx.PlaneAskOrientedNormal(face), sense ? own : -own);
    ExpectVecNear(lx.PlaneAskOrientedNormal(face), reversed ? Dir(0, 0, -1) : Dir(0, 0, 1));
    Dir n;
    Dir x;
    Vec location;
    lx.PlaneAskBasis(plane, n, x, location);
    ExpectVecNear(n, own);
    EXPECT_NEAR(Vec::Dot(n, x), 0.0, 1e-12);
    ExpectVecNear(lx.PlaneAskLocation(plane), location);
    ExpectVecNear(lx.PlaneAskLocationOfFace(face), location);
    Dir faceNormal;
    lx.PlaneAskBasisOfFace(face, &faceNormal, nullptr, nullptr);
    // Despite being asked through the face, the basis keeps the plane's own normal and ignores the
    // sense. Code that needs the face's side has to use PlaneAskOrientedNormal.
    ExpectVecNear(faceNormal, own);
  }
  // A face without a plane: the zeroed record.
  Dir n(1, 0, 0);
  Vec location(1, 1, 1);
  // The outputs are overwritten and not kept: the result looks like a plane through the origin
  // with its normal along z, so the caller must know beforehand that the face is planar.
  lx.PlaneAskBasisOfFace(fx::FaceOfClass(fx::SolidCylinder(), LX_CLASS_cyl), &n, nullptr,
                         &location);
  ExpectVecNear(n, Dir(0, 0, 1));
  ExpectVecNear(location, Vec());
  EXPECT_TRUE(LXUtils::LogicalToBool(1));
  // Only some values count as true; 2 is not taken as true merely for being non-zero.
  EXPECT_FALSE(LXUtils::LogicalToBool(2));
}

TEST_F(Surfaces, EvaluationAndParameters) {
  LXUtils lx;
  const LX_TAG_t side = fx::FaceOfClass(fx::SolidCylinder(2, 5), LX_CLASS_cyl);
  const int32_t cylinder = lx.TopolAskGeometry(side);
  double u[2];
  double v[2];
  bool uPeriodic = false;
  bool vPeriodic = true;
  // Both flags start with the opposite of what is expected, so each must really be written: round
  // the axis the surface repeats, along it not.
  ASSERT_TRUE(lx.SurfAskParams(cylinder, u, v, uPeriodic, vPeriodic));
  EXPECT_TRUE(uPeriodic);
  EXPECT_FALSE(vPeriodic);
  LX_UVBOX_t box{};
  EXPECT_TRUE(lx.SurfAskUVBox(cylinder, box));
  std::vector<int32_t> faces{3};
  EXPECT_EQ(lx.SurfAskFaces(cylinder, &faces), 1);
  // The one face is appended after the stale 3, which makes 2 entries; the caller has to clear the
  // list when it wants the faces alone.
  EXPECT_EQ(faces.size(), 2u);
  EXPECT_EQ(lx.SurfAskFaces(cylinder, nullptr), 1);

  double pu = -1;
  double pv = -1;
  // The point is at radius 2 and therefore on the surface. Its parameters are checked by
  // evaluating them again, where the normal must point away from the axis.
  ASSERT_TRUE(lx.SurfParameteriseVector(cylinder, Vec(0, 2, 1), &pu, &pv));
  const double uv[2] = {pu, pv};
  Vec p;
  Dir n;
  ASSERT_TRUE(lx.SurfEvalWithNormal(cylinder, uv, p, &n));
  ExpectVecNear(p, Vec(0, 2, 1), 1e-9);
  ExpectVecNear(n, Dir(0, 1, 0), 1e-9);
  Vec plain;
  ASSERT_TRUE(lx.SurfEvalWithNormal(cylinder, uv, plain, nullptr));
  ExpectVecNear(plain, p);
  // A point off the surface is refused here and not projected.
  EXPECT_FALSE(lx.SurfParameteriseVector(cylinder, Vec(9, 9, 9), &pu, &pv));

  // The triangle of derivatives: as many vectors as the kernel writes, for every order.
  for (int32_t order : {0, 1, 2, 3}) {
    SCOPED_TRACE(order);
    std::vector<Vec> values{Vec(7, 7, 7)};
    ASSERT_TRUE(lx.SurfEvalDerivatives(cylinder, uv, order, values));
    // Orders 0, 1, 2 and 3 give 1, 3, 6 and 10 vectors. The exact size also shows that the stale
    // entry was replaced.
    EXPECT_EQ(values.size(), static_cast<size_t>((order + 1) * (order + 2) / 2));
    ExpectVecNear(values[0], p, 1e-9);
    ASSERT_TRUE(lx.SurfEvalHanded(cylinder, uv, order, true, false, values));
    EXPECT_EQ(values.size(), static_cast<size_t>((order + 1) * (order + 2) / 2));
  }
  std::vector<Vec> values;
  ASSERT_TRUE(lx.SurfEvalDerivatives(cylinder, uv, 2, values));
  // S, Su, Suu, Sv, Suv, Svv: along the axis only Sv is not zero.
  ExpectVecNear(values[3], Vec(0, 0, 1), 1e-9);
  ExpectVecNear(values[5], Vec(), 1e-9);
  // The accepted orders end at 3; 4 and -1 are refused.
  EXPECT_FALSE(lx.SurfEvalDerivatives(cylinder, uv, 4, values));
  EXPECT_FALSE(lx.SurfEvalDerivatives(cylinder, uv, -1, values));
}

TEST_F(Surfaces, SweptAndSpun) {
  LXUtils lx;
  const LX_TAG_t line = MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0));
  const int32_t swept = lx.SweptCreate(line, Vec(0, 0, 5));
  ASSERT_NE(swept, 0);
  Dir direction;
  int32_t profile = 0;
  lx.SweptAsk(swept, direction, profile);
  // The sweep was given a vector of length 5, but only its unit direction comes back, so the
  // length cannot be recovered from the surface.
  ExpectVecNear(direction, Dir(0, 0, 1));
  EXPECT_NE(profile, 0);
  // A dead profile gives 0, the null tag.
  EXPECT_EQ(lx.SweptCreate(DeadTag(), Vec(0, 0, 1)), 0);
  Vec position(4, 4, 4);
  Dir axis(1, 0, 0);
  lx.SpunAsk(swept, position, axis);  // not spun: the outputs stay
  ExpectVecNear(position, Vec(4, 4, 4));
  ExpectVecNear(axis, Dir(1, 0, 0));
}

TEST_F(Surfaces, RecordsReportsAndSession) {
  LXUtils lx;
  EXPECT_TRUE(LXUtils::TrackingRecordFree(nullptr));
  EXPECT_TRUE(LXUtils::LocalCheckFree(nullptr));
  LX_TOPOL_track_r_s empty{};
  EXPECT_TRUE(LXUtils::TrackingRecordFree(&empty));

  LX_BCURVE_sf_t sf{};
  const LX_TAG_t edge = fx::Edges(fx::Block())[0];
  // The edge of a block lies on a line, not a B-curve, so there is no record to fill. Freeing the
  // zeroed one afterwards still succeeds.
  EXPECT_FALSE(lx.BcurveAsk(lx.EdgeAskGeometry(edge), sf));
  EXPECT_TRUE(LXUtils::ReportRecordFree(sf));
  LX_BSURF_sf_t surface{};
  EXPECT_TRUE(LXUtils::ReportRecordFreeAll(surface));
  EXPECT_EQ(surface.vertex, nullptr);

  EXPECT_TRUE(lx.SessionIsRollbackOn());
  EXPECT_TRUE(lx.SessionAskPrecision());
  int32_t version[3] = {-1, -1, -1};
  lx.SessionAskKernelVersion(version);
  EXPECT_GE(version[0], 0);

  // A report record of the first type, copied with the report's name.
  int a[] = {1, 2};
  int b[] = {3};
  // The value 7 is followed by two lists, each given as a length and a pointer: two numbers in a
  // and one in b.
  LX_REPORT_int_lists_t lists{7, 2, a, 1, b, 0};
  LX_REPORT_record_t records[] = {{23850, &lists}, {1, nullptr}};
  char name[] = "report";
  const LX_REPORT_r_s kernel{name, 2, records};
  KernelReport report;
  // Five old records must shrink to the two of the source, so copying replaces what the report
  // held before.
  report.records.resize(5);
  CopyKernelReport(report, kernel);
  EXPECT_EQ(report.name, "report");
  ASSERT_EQ(report.records.size(), 2u);
  EXPECT_EQ(report.records[0].value, 7);
  EXPECT_EQ(report.records[0].intsA, (std::vector<int32_t>{1, 2}));
  // The second record carries no data, and its value is then -1.
  EXPECT_EQ(report.records[1].value, -1);
}

}  // namespace
}  // namespace kerneltest
