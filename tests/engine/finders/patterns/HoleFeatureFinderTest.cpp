// The hole finder on real holes: each kind of hole becomes its record and signature, seeds keep
// only their holes and turn through holes to start at them, through holes between the same two
// faces are made to start alike, bad input answers its code, and the body is left as it was.
#include <gtest/gtest.h>
#include <lithocore/lx_testing_holes.h>

#include <cmath>
#include <string>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/patterns/FeatureFinder.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "fixtures/Corpus.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class HoleFeatureFinderTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_finder = std::make_unique<FeatureFinder>(*m_session);
    m_options = new FindGeometricHoleFeaturesOptions(m_session);
  }
  void TearDown() override {
    m_finder.reset();
    m_options->Destroy();
    SessionTest::TearDown();
  }
  int32_t Find(const std::vector<int32_t>& bodies, ZEM::ResultType& result) {
    std::vector<ZEMBody> list(bodies.begin(), bodies.end());
    result = ZEM::ResultTypeSuccess;
    return m_finder->FindHoles(list, m_options, m_holes, result);
  }
  // The face of the body whose plane lies at that height, normal along z.
  int32_t PlaneAtZ(int32_t body, double z) {
    for (int32_t face : fx::Faces(body)) {
      Vec p;
      Dir d;
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &p, &d, nullptr, nullptr, nullptr, nullptr,
                             nullptr) == LX_CLASS_plane &&
          std::fabs(std::fabs(d.z) - 1) < 1e-9 && std::fabs(p.z - z) < 1e-9)
        return face;
    }
    return 0;
  }
  static std::vector<int> Kinds(const HoleFeatureDataUnit& hole) {
    std::vector<int> out;
    for (const auto& c : hole.GetHoleSignature().GetHoleSignatureComponentArray())
      out.push_back(c.GetType());
    return out;
  }

  std::unique_ptr<FeatureFinder> m_finder;
  FindGeometricHoleFeaturesOptions* m_options = nullptr;
  std::vector<HoleFeatureDataUnit*> m_holes;
  LXUtils m_lx;
};

TEST_F(HoleFeatureFinderTest, EachKindOfHoleGivesItsRecord) {
  struct Row {
    const char* what;
    LXT_hole_t hole;
    ZEM::HoleFeatureType type;
    std::vector<int> kinds;
    std::vector<double> lengths;
    double originBlend, openEndBlend;
    size_t faces;  // the hole's faces that its components hold
  } rows[] = {
      {"blind flat", {LXT_hole_blind_flat, 2, 10, 0, 0, 0, 0}, ZEM::HoleFeatureTypeBlind,
       {0, 7}, {10, 0}, 0, 0, 2},
      {"blind drilled", {LXT_hole_blind_drilled, 2, 10, 0, 0, 0, 0}, ZEM::HoleFeatureTypeBlind,
       {0, 1}, {10, 2 / std::tan(59.0 * M_PI / 180.0)}, 0, 0, 2},
      {"counterbored", {LXT_hole_counterbored, 2, 0, 4, 5, 0, 0}, ZEM::HoleFeatureTypeThrough,
       {0, 7, 0}, {5, 0, 25}, 0, 0, 3},
      {"countersunk", {LXT_hole_countersunk, 2, 0, 4, 0, 0, 0}, ZEM::HoleFeatureTypeThrough,
       {1, 0}, {2, 28}, 0, 0, 2},
      // The blends become radii of the record, not components.
      {"entry blend", {LXT_hole_through_blended, 2, 0, 0, 0, 1, 0}, ZEM::HoleFeatureTypeThrough,
       {0}, {30}, 1, 0, 1},
      {"both ends blended", {LXT_hole_through_blended, 2, 0, 0, 0, 1, 0.5},
       ZEM::HoleFeatureTypeThrough, {0}, {30}, 1, 0.5, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    LX_TAG_t body = 0;
    ASSERT_EQ(LXT_block_with_hole(20, 20, 30, &row.hole, &body), 0);
    const double volume = kwmtest::Volume(body);
    ZEM::ResultType result;
    ASSERT_EQ(Find({body}, result), 1);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_EQ(m_holes.size(), 1u);
    const HoleFeatureDataUnit& hole = *m_holes[0];
    EXPECT_EQ(hole.GetHoleType(), row.type);
    EXPECT_EQ(Kinds(hole), row.kinds);
    const auto& components = hole.GetHoleSignature().GetHoleSignatureComponentArray();
    ASSERT_EQ(components.size(), row.lengths.size());
    for (size_t k = 0; k < components.size(); ++k) {
      EXPECT_NEAR(components[k].GetLength(), row.lengths[k], 1e-9) << k;
      const bool ending = k == 0 || (k + 1 == components.size() && row.type == 1);
      EXPECT_EQ(components[k].GetIsEndingComponent(), ending) << k;
      EXPECT_NE(components[k].GetSurface(), 0) << k;
    }
    EXPECT_EQ(hole.GetFaces().size(), row.faces);
    EXPECT_NEAR(hole.GetOriginBlendRadius(), row.originBlend, 1e-12);
    EXPECT_NEAR(hole.GetOpenEndBlendRadius(), row.openEndBlend, 1e-12);
    // Enters at the top, down the block.
    EXPECT_EQ(hole.GetUnder(), PlaneAtZ(body, 30));
    EXPECT_TRUE(Vec::IsEqual(hole.GetOrigin(), Vec(10, 10, 30)));
    EXPECT_TRUE(Vec::IsEqual(hole.GetZAxis(), Vec(0, 0, -1)));
    EXPECT_EQ(hole.GetProfile(), 0);
    if (row.type == ZEM::HoleFeatureTypeThrough) {
      EXPECT_EQ(hole.GetOpenEndUnder(), PlaneAtZ(body, 0));
      EXPECT_TRUE(Vec::IsEqual(hole.GetOpenEndOrigin(), Vec(10, 10, 0)));
      EXPECT_NEAR(components.back().GetDepth(), 30, 1e-9);
    } else {
      EXPECT_EQ(hole.GetOpenEndUnder(), 0);
      EXPECT_EQ(hole.CalculateRadiusAtHoleEnd(true), 0.0);
    }
    // The kernel's component groups are gone and the body is whole.
    EXPECT_TRUE(kwmtest::Valid(body));
    EXPECT_NEAR(kwmtest::Volume(body), volume, 1e-9 * volume);
    EXPECT_EQ(m_lx.EntityAskClass(components[0].GetSurface()) / 1000, 4) << "a surface";
  }
}

// The wider end of a through hole is its entry; with equal ends, a planar entry is preferred
// to a round one.
TEST_F(HoleFeatureFinderTest, ThroughHolesStartAtTheWiderOrThePlanarEnd) {
  const int32_t bar = fx::HalfRoundBarWithHole();
  const int32_t plate = fx::PlateWithMixedHoles("b");
  ASSERT_NE(bar * plate, 0);
  ZEM::ResultType result;
  ASSERT_EQ(Find({bar, plate}, result), 2);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  const HoleFeatureDataUnit& drilled = *m_holes[0];
  EXPECT_EQ(drilled.GetUnder(), PlaneAtZ(bar, 0)) << "starts on the flat base";
  EXPECT_TRUE(Vec::IsEqual(drilled.GetZAxis(), Vec(0, 0, 1)));
  EXPECT_EQ(m_lx.EntityAskGeometryClass(drilled.GetOpenEndUnder()), LX_CLASS_cyl);
  EXPECT_FALSE(drilled.MayThroughHoleBeFlipped({})) << "one planar end and one round";
  const HoleFeatureDataUnit& counterbored = *m_holes[1];
  EXPECT_EQ(counterbored.GetUnder(), PlaneAtZ(plate, 0)) << "the counterbore's end";
  EXPECT_EQ(Kinds(counterbored), (std::vector<int>{0, 7, 0}));
  EXPECT_NEAR(counterbored.CalculateRadiusAtHoleEnd(false), 4, 1e-12);
  EXPECT_NEAR(counterbored.CalculateRadiusAtHoleEnd(true), 2, 1e-12);
  for (int32_t body : {bar, plate}) EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(plate), fx::PlateWithMixedHolesVolume("b"), 1e-6);
}

// Through holes between the same two faces start alike: the ones that may start at either end
// follow the first hole's entry, unless fewer than half of the fixed ones start there.
TEST_F(HoleFeatureFinderTest, ThroughHolesBetweenTheSameFacesStartAlike) {
  struct Row {
    const char* holes;
    double entryZ;  // where the plain holes end up starting
  } rows[] = {
      {"ppp", -1},   // all at one end, whichever the first one starts at
      {"tttbp", 10}, // three of four fixed holes start at the top
      {"tbbbp", 0},
      {"tbbbpp", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.holes);
    const int32_t plate = fx::PlateWithMixedHoles(row.holes);
    ASSERT_NE(plate, 0);
    const int32_t top = PlaneAtZ(plate, 10), bottom = PlaneAtZ(plate, 0);
    ZEM::ResultType result;
    const std::string holes = row.holes;
    ASSERT_EQ(Find({plate}, result), static_cast<int32_t>(holes.size()));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    std::set<int> plainEntries;
    for (const HoleFeatureDataUnit* hole : m_holes) {
      ASSERT_EQ(hole->GetHoleType(), ZEM::HoleFeatureTypeThrough);
      const bool plain = hole->GetHoleSignature().GetHoleSignatureComponentArray().size() == 1;
      const bool fromTop = hole->GetUnder() == top;
      EXPECT_EQ(hole->GetOpenEndUnder(), fromTop ? bottom : top);
      EXPECT_TRUE(Vec::IsEqual(hole->GetZAxis(), Vec(0, 0, fromTop ? -1 : 1)));
      EXPECT_NEAR(hole->GetOrigin().z, fromTop ? 10 : 0, 1e-9);
      EXPECT_NEAR(hole->GetOpenEndOrigin().z, fromTop ? 0 : 10, 1e-9);
      if (plain) plainEntries.insert(hole->GetUnder());
      // A counterbored hole always starts at its counterbore.
      if (!plain) {
        EXPECT_EQ(hole->GetHoleSignature().GetHoleSignatureComponentArray()[0].GetRadius(), 4);
      }
    }
    EXPECT_EQ(plainEntries.size(), 1u) << "every plain hole starts at one face";
    if (row.entryZ >= 0) {
      EXPECT_EQ(*plainEntries.begin(), row.entryZ > 0 ? top : bottom);
    }
    EXPECT_TRUE(kwmtest::Valid(plate));
    EXPECT_NEAR(kwmtest::Volume(plate), fx::PlateWithMixedHolesVolume(row.holes), 1e-6);
  }
}

TEST_F(HoleFeatureFinderTest, SeedsKeepTheirHolesAndTurnThemToTheSeed) {
  const int32_t grid = fx::BlockWithHoleGrid(3, 2);
  ASSERT_NE(grid, 0);
  const int32_t top = PlaneAtZ(grid, 30), bottom = PlaneAtZ(grid, 0);
  ZEM::ResultType result;
  ASSERT_EQ(Find({grid}, result), 6);
  const std::vector<int> oneHole = m_holes[2]->GetFaces();

  m_options->SetSeedFaces(oneHole);
  ASSERT_EQ(Find({grid}, result), 1);
  EXPECT_EQ(m_holes[0]->GetFaces().size(), oneHole.size());
  EXPECT_EQ(std::set<int>(m_holes[0]->GetFaces().begin(), m_holes[0]->GetFaces().end()),
            std::set<int>(oneHole.begin(), oneHole.end()));

  m_options->SetSeedFaces({});
  for (int32_t seed : {top, bottom}) {
    m_options->SetSeedUnders({seed});
    ASSERT_EQ(Find({grid}, result), 6);
    for (const HoleFeatureDataUnit* hole : m_holes) {
      EXPECT_EQ(hole->GetUnder(), seed);
      EXPECT_FALSE(hole->MayThroughHoleBeFlipped({seed}));
      EXPECT_FALSE(hole->ShouldThroughHoleBeFlipped({seed}));
    }
  }
  // A side face is no end of any hole.
  int32_t side = 0;
  for (int32_t face : fx::Faces(grid))
    if (face != top && face != bottom && m_lx.EntityAskGeometryClass(face) == LX_CLASS_plane)
      side = face;
  m_options->SetSeedUnders({side});
  EXPECT_EQ(Find({grid}, result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(grid));
  EXPECT_NEAR(kwmtest::Volume(grid), 30.0 * 20 * 30 - 6 * M_PI * 4 * 30, 1e-6);
}

TEST_F(HoleFeatureFinderTest, BadInputAnswersItsCode) {
  const int32_t grid = fx::BlockWithHoleGrid(2, 1);
  const int32_t block = fx::Block();
  ASSERT_NE(grid * block, 0);
  ZEM::ResultType result;
  ASSERT_EQ(Find({grid}, result), 2);
  // No options: the earlier records are gone.
  std::vector<ZEMBody> bodies{ZEMBody(grid)};
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(m_finder->FindHoles(bodies, nullptr, m_holes, result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_TRUE(m_holes.empty());
  // A body without holes finds none; a dead tag fails, and no hole is made after it.
  EXPECT_EQ(Find({block}, result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  const int32_t dead = fx::Block();
  ASSERT_TRUE(m_lx.EntityDelete(dead));
  for (const std::vector<int32_t>& list : {std::vector<int32_t>{dead}, {dead, grid}, {fx::Faces(grid)[0], grid}}) {
    EXPECT_EQ(Find(list, result), 0);
    EXPECT_EQ(result, ZEM::ResultTypeFailure);
    EXPECT_TRUE(m_holes.empty());
  }
  EXPECT_TRUE(kwmtest::Valid(grid));
  EXPECT_NEAR(kwmtest::Volume(grid), 20.0 * 10 * 30 - 2 * M_PI * 4 * 30, 1e-6);
}

// The corpus's cover plate and its base: four bolt holes of radius 4 on the corners of a 65 by
// 90 rectangle, drilled through the cover along y and blind into the base; the base's two
// through bores are holes of their own.
TEST_F(HoleFeatureFinderTest, FindsTheBoltHolesOfACorpusCoverAndBase) {
  struct Row {
    const char* model;
    int32_t holes;
    ZEM::HoleFeatureType boltType;
  } rows[] = {{"Top", 4, ZEM::HoleFeatureTypeThrough}, {"Bottom", 6, ZEM::HoleFeatureTypeBlind}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    const fx::CorpusModel model = fx::CorpusModelNamed(row.model);
    ASSERT_TRUE(fx::CorpusModelPresent(model)) << model.path << " is missing: install occt-misc";
    int n = 0;
    LX_TAG_t* tags = nullptr;
    ASSERT_EQ(LXT_import_brep(model.path.c_str(), &n, &tags), 0);
    const std::vector<LX_TAG_t> bodies = fx::Take(n, tags);
    ASSERT_EQ(bodies.size(), 1u);
    const double volume = kwmtest::Volume(bodies[0]);
    const bool valid = kwmtest::Valid(bodies[0]);
    ZEM::ResultType result;
    ASSERT_EQ(Find(bodies, result), row.holes);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    std::vector<const HoleFeatureDataUnit*> bolts;
    for (const HoleFeatureDataUnit* hole : m_holes)
      if (std::fabs(hole->CalculateRadiusAtHoleEnd(false) - 4) < 1e-6) bolts.push_back(hole);
    ASSERT_EQ(bolts.size(), 4u);
    std::set<std::pair<long, long>> corners;
    for (const HoleFeatureDataUnit* bolt : bolts) {
      EXPECT_EQ(bolt->GetHoleType(), row.boltType);
      EXPECT_TRUE(Vec::IsCoincident(bolt->GetZAxis(), Vec(0, -1, 0), 1e-6));
      // The base is drawn to about 1e-5.
      EXPECT_TRUE(bolt->GetHoleSignature().IsEqual(bolts[0]->GetHoleSignature()));
      EXPECT_EQ(bolt->GetUnder(), bolts[0]->GetUnder()) << "one entry face";
      EXPECT_NEAR(bolt->GetOrigin().y, bolts[0]->GetOrigin().y, 1e-4);
      corners.insert({std::lround(bolt->GetOrigin().x - bolts[0]->GetOrigin().x),
                      std::lround(bolt->GetOrigin().z - bolts[0]->GetOrigin().z)});
    }
    std::set<long> dx, dz;
    for (const auto& [x, z] : corners) dx.insert(x), dz.insert(z);
    EXPECT_EQ(corners.size(), 4u);
    EXPECT_EQ(*dx.rbegin() - *dx.begin(), 65);
    EXPECT_EQ(*dz.rbegin() - *dz.begin(), 90);
    EXPECT_EQ(kwmtest::Valid(bodies[0]), valid) << "as valid as it came";
    EXPECT_NEAR(kwmtest::Volume(bodies[0]), volume, 1e-9 * volume);
  }
}

}  // namespace
}  // namespace modeltest
