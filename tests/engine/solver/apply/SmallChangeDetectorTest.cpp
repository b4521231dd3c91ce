// The small-change detector on real faces and edges: the geometry it recorded is set off from
// the current one by a known amount, and the comparison reports what lies within the thresholds,
// counts every product that differs at all, and leaves what does not differ.
#include <gtest/gtest.h>
#include <zem/SmallChangeData.h>

#include <cmath>
#include <functional>
#include <set>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"
#include "solver/apply/SmallChangeDetector.h"
#include "solver/apply/SmallChangeDetectorTester.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// One number serves for the distance, both angles, both radii and the half angle, so a case that
// exceeds or meets its threshold does so whatever the measure.
SmallChangeReportDataUnit Thresholds(double value) {
  SmallChangeReportDataUnit t;
  t.distance = t.angle1 = t.angle2 = t.radius1 = t.radius2 = t.halfAngle = value;
  return t;
}

// The direction turned by angle about a perpendicular of it.
Dir Tilted(const Dir& d, double angle) {
  // The two directions are perpendicular, so the cosine and sine weights give a unit vector at
  // exactly the wanted angle from d.
  const Dir p = Dir::AnyPerpendicular(d);
  return Dir(std::cos(angle) * d + std::sin(angle) * p);
}

// The edit is applied to the recorded geometry and not to the body, so the sign is reversed:
// lowering the recorded z by 5e-7 makes the current plane appear to have moved up by 5e-7. The
// counts and the changed flag are separate expectations, since a product can differ without being
// reported. An empty list of counts means six zeros.
struct Case {
  const char* what;
  std::function<int32_t(int32_t& body)> entity;  // makes the body, answers the entity
  std::function<void(GeomData&)> before;         // how the recorded geometry stood
  int counts[6];                                 // distance, angle 1, angle 2, radius 1, 2, half
  bool changed;
};

// The top face of a block 100 x 60 x 40.
int32_t Top(int32_t& body) {
  body = fx::Block(100, 60, 40);
  // The point is the centre of the face at z = 40, which picks the top and none of the other five
  // faces.
  return kwmtest::FaceNear(body, 50, 30, 40);
}
// The body is made in the caller's argument list, inside the case's lambda, so it comes into being
// only when that case runs.
int32_t OfClass(int32_t& body, LX_TAG_t made, int kernelClass) {
  body = made;
  return fx::FaceOfClass(body, kernelClass, 0);
}
int32_t StraightEdge(int32_t& body) {
  body = fx::Block(100, 60, 40);
  // All the edges of a block are straight lines, so it does not matter which one comes first.
  return fx::Edges(body)[0];
}

class SmallChangeDetectorTest : public modeltest::KernelTest {};

TEST_F(SmallChangeDetectorTest, ReportsWhatLiesWithinTheThresholds) {
  // The cases cover three bands. A difference as small as 1e-9 in position counts as none; one up
  // to the threshold of 1e-6 is both reported and marked as changed; a larger one, such as 2e-6 on
  // the sphere's radius, is marked as changed but not reported. The cone's 5e-9 is marked but too
  // small to report. A recorded class that differs from the current one is neither reported nor
  // marked.
  const std::vector<Case> cases = {
      {"plane up by 5e-7", Top, [](GeomData& g) { g.position.z -= 5e-7; }, {1, 0, 0, 0, 0, 0},
       true},
      {"plane up by 1e-9", Top, [](GeomData& g) { g.position.z -= 1e-9; }, {}, false},
      {"plane tilted by 0.1", Top, [](GeomData& g) { g.direction = Tilted(g.direction, 0.1); },
       {}, true},
      {"plane tilted by 5e-7", Top,
       [](GeomData& g) { g.direction = Tilted(g.direction, 5e-7); }, {0, 1, 0, 0, 0, 0}, true},
      {"plane of another class", Top, [](GeomData& g) { g.geometryClass = LX_CLASS_cyl; }, {},
       false},
      {"cylinder radius by 1e-12",
       [](int32_t& b) { return OfClass(b, fx::BlockWithHole(10, 20, 30, 2), LX_CLASS_cyl); },
       [](GeomData& g) { g.radius -= 1e-12; }, {}, false},
      {"cylinder radius by 5e-7",
       [](int32_t& b) { return OfClass(b, fx::BlockWithHole(10, 20, 30, 2), LX_CLASS_cyl); },
       [](GeomData& g) { g.radius -= 5e-7; }, {0, 0, 0, 1, 0, 0}, true},
      {"cylinder axis aside by 5e-7",
       [](int32_t& b) { return OfClass(b, fx::BlockWithHole(10, 20, 30, 2), LX_CLASS_cyl); },
       [](GeomData& g) { g.position = g.position + 5e-7 * Dir::AnyPerpendicular(g.direction); },
       {1, 0, 0, 0, 0, 0}, true},
      {"cone half angle by 5e-9 (within the loose zero)",
       [](int32_t& b) { return OfClass(b, fx::Cone(2, 2), LX_CLASS_cone); },
       [](GeomData& g) { g.halfAngle -= 5e-9; }, {}, true},
      {"cone half angle by 5e-7",
       [](int32_t& b) { return OfClass(b, fx::Cone(2, 2), LX_CLASS_cone); },
       [](GeomData& g) { g.halfAngle -= 5e-7; }, {0, 0, 0, 0, 0, 1}, true},
      {"torus minor radius by 5e-7",
       [](int32_t& b) { return OfClass(b, fx::Torus(10, 2), LX_CLASS_torus); },
       [](GeomData& g) { g.radiusMinor -= 5e-7; }, {0, 0, 0, 0, 1, 0}, true},
      {"sphere radius by 2e-6 (past the threshold)",
       [](int32_t& b) { return OfClass(b, fx::Sphere(3), LX_CLASS_sphere); },
       [](GeomData& g) { g.radius -= 2e-6; }, {}, true},
      {"line aside by 5e-7", StraightEdge,
       [](GeomData& g) { g.position = g.position + 5e-7 * Dir::AnyPerpendicular(g.direction); },
       {1, 0, 0, 0, 0, 0}, true},
      {"line turned by 5e-7", StraightEdge,
       [](GeomData& g) { g.direction = Tilted(g.direction, 5e-7); }, {0, 1, 0, 0, 0, 0}, true},
  };
  LXUtils lx;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t body = 0;
    const int32_t entity = c.entity(body);
    ASSERT_NE(entity, 0);
    // A new detector for each case keeps records and changed entities of earlier bodies out of the
    // comparison.
    SmallChangeDetector detector;
    detector.RecordEntityData({entity}, nullptr);
    // Indexing the cache would quietly insert an empty record for a missing entity, so its
    // presence is asserted before the edit.
    ASSERT_EQ(detector.GetCache().count(entity), 1u);
    c.before(detector.GetCache()[entity]);
    SmallChangeReportData out;
    detector.ProcessEntities(Thresholds(1e-6), out);
    const int got[6] = {out.distanceCount, out.angle1Count,  out.angle2Count,
                        out.radius1Count,  out.radius2Count, out.halfAngleCount};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], c.counts[k]) << "measure " << k;
    const bool reported = out.distanceCount + out.angle1Count + out.angle2Count +
                              out.radius1Count + out.radius2Count + out.halfAngleCount >
                          0;
    // Each case disturbs one measure of one entity, so a report holds a single entry. With no
    // tracking data the entity is compared with itself, hence the same tag on both sides of the
    // entry.
    ASSERT_EQ(out.entries.size(), reported ? 1u : 0u);
    if (reported) {
      EXPECT_EQ(out.entries[0].recordedEntity, entity);
      EXPECT_EQ(out.entries[0].productEntity, entity);
    }
    // The changed set is checked apart from the report, because it also holds entities whose
    // difference lies past the threshold.
    EXPECT_EQ(detector.GetChangedEntities().count(entity), c.changed ? 1u : 0u);
    lx.EntityDelete(body);
  }
}

// The reported value is the one measured; the same entity recorded again keeps its first
// geometry, and Clear forgets it all.
TEST_F(SmallChangeDetectorTest, KeepsTheFirstRecordAndClears) {
  int32_t body = 0;
  const int32_t top = Top(body);
  SmallChangeDetector detector;
  detector.RecordEntityData({top}, nullptr);
  // The offset marks the first record. Were the second recording to overwrite it with the current
  // geometry, the offset would be lost and the comparison below would find nothing to report.
  detector.GetCache()[top].position.z -= 5e-7;
  detector.RecordEntityData({top, 0}, nullptr);
  EXPECT_EQ(detector.GetCache().size(), 1u) << "a dead tag is not recorded";
  SmallChangeReportData out;
  detector.ProcessEntities(Thresholds(1e-6), out);
  ASSERT_EQ(out.entries.size(), 1u);
  EXPECT_NEAR(out.entries[0].distance, 5e-7, 1e-12);
  EXPECT_TRUE(out.entries[0].distanceReported);
  EXPECT_FALSE(out.entries[0].angle1Reported);
  detector.Clear();
  EXPECT_TRUE(detector.GetCache().empty());
  // The report still holds the entry of the first run, so finding it empty afterwards also shows
  // that processing discards earlier entries.
  detector.ProcessEntities(Thresholds(1e-6), out);
  EXPECT_TRUE(out.entries.empty()) << "nothing recorded any more";
  LXUtils().EntityDelete(body);
}

// Tracking records are created on a session's tracking manager, so this test needs a session where
// the ones above need only the kernel.
class SmallChangeDetectorSessionTest : public modeltest::ReferenceSessionTest {};

// A tracking record of a change (kind 2) makes the bottom a product of the recorded top, so
// the bottom is compared and differs; a deletion record (kind 1) links nothing.
TEST_F(SmallChangeDetectorSessionTest, TrackingRecordsLinkProducts) {
  int32_t body = 0;
  const int32_t top = Top(body);
  const int32_t bottom = kwmtest::FaceNear(body, 50, 30, 0);
  const int32_t side = kwmtest::FaceNear(body, 0, 30, 20);
  ASSERT_NE(bottom, 0);
  ASSERT_NE(side, 0);
  SmallChangeDetectorTester tester;
  tester.TestRecordEntityData({top});
  TrackingManager& tracking = *m_session->GetTrackingManager();
  TrackingData* changed = TrackingData::CreateZEMData(&tracking, static_cast<ZEM::TrackingDataType>(2));
  changed->AddOldTag(top);
  // The bottom is added twice on purpose: the list of products must still name it once.
  changed->AddNewTag(bottom);
  changed->AddNewTag(bottom);
  // The deletion record has the same old tag but names the side face, so a link made regardless of
  // the kind would show up as a second product.
  TrackingData* deleted = TrackingData::CreateZEMData(&tracking, static_cast<ZEM::TrackingDataType>(1));
  deleted->AddOldTag(top);
  deleted->AddNewTag(side);
  tester.TestProcessTrackingData(tracking);
  // The cache is read after the tracking data was processed, since only then does the top's record
  // carry its products.
  const std::map<int, GeomData> cache = tester.GetGeomDataCache();
  ASSERT_EQ(cache.count(top), 1u);
  EXPECT_EQ(cache.at(top).productEntities, std::vector<int32_t>{bottom}) << "once, kind 2 only";

  // Thresholds from the front: a negative (unset) one becomes 0, the others are kept.
  ZEM::SmallChangeData criteria;
  // The top lies at z = 40 and the bottom at z = 0, so the distance of 40 is within 50 and gets
  // reported.
  criteria.SetDistance(50);
  tester.SetThresholds(criteria);
  SmallChangeReportData report;
  tester.TestProcessEntityForSmallChanges(top, cache.at(top), report);
  ASSERT_EQ(report.entries.size(), 1u) << "the bottom lies 40 below, within 50";
  EXPECT_EQ(report.entries[0].productEntity, bottom);
  EXPECT_NEAR(report.entries[0].distance, 40, 1e-9);
  // With the threshold raised from -1 to 0, the distance of 40 lies beyond it and no entry is
  // made.
  criteria.SetDistance(-1);
  tester.SetThresholds(criteria);
  // An empty report is used so that the entry of the first comparison cannot be taken for a result
  // of the second.
  report = SmallChangeReportData();
  tester.TestProcessEntityForSmallChanges(top, cache.at(top), report);
  EXPECT_TRUE(report.entries.empty());
  m_lx.EntityDelete(body);
}

}  // namespace
