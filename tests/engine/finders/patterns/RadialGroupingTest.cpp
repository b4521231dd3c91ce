// Radial grouping of features: holes whose axes lie in one plane and meet in one point, at one
// distance from it, make one group; holes drilled radially into a real round bar; rings at two
// heights, great circles of a sphere, parallel and too few features; a through hole that fits
// only turned end for end stays turned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/patterns/FeatureFinder.h"
#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/patterns/HoleFeatureDataUnit.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Features = FeaturePatternFinder::Features;
using Groups = FeaturePatternFinder::Groups;

// Holes pointing from their origins along their axes.
struct Holes {
  std::vector<std::unique_ptr<HoleFeatureDataUnit>> owned;
  Features features;
  HoleFeatureDataUnit* Add(const Vec& origin, const Vec& axis,
                           ZEM::HoleFeatureType type = ZEM::HoleFeatureTypeBlind, double depth = 0) {
    owned.push_back(std::make_unique<HoleFeatureDataUnit>(
        type, origin, Dir(axis), Dir::AnyPerpendicular(axis), std::vector<int>{1},
        std::vector<int>{}, 0, HoleSignatureUnit(), 0.0, 0.0, origin + Dir(axis) * depth, 2));
    features.push_back(owned.back().get());
    return owned.back().get();
  }
  // n holes about the z axis at the height, pointing at it from the radius.
  void Ring(int n, double z, double radius = 10) {
    for (int k = 0; k < n; ++k) {
      const Vec out(std::cos(2 * M_PI * k / n), std::sin(2 * M_PI * k / n), 0);
      Add(Vec(0, 0, z) + out * radius, -out);
    }
  }
};

Groups Radial(const FeaturePatternFinder& finder, const Features& features) {
  Groups planes, groups;
  finder.GroupByCoplanarAxes({features}, planes);
  finder.GroupByCommonAxisPoint(planes, groups);
  return groups;
}

std::vector<size_t> Sizes(const Groups& groups) {
  std::vector<size_t> out;
  for (const Features& g : groups) out.push_back(g.size());
  return out;
}

TEST(RadialGrouping, AxesInOnePlaneMeetingInOnePoint) {
  FeaturePatternFinder finder(nullptr);
  struct Case {
    const char* what;
    std::function<void(Holes&)> make;
    std::vector<size_t> planes, groups;
  } cases[] = {
      {"a ring of eight", [](Holes& h) { h.Ring(8, 0); }, {8}, {8}},
      {"rings at two heights", [](Holes& h) { h.Ring(8, 0); h.Ring(8, 20); }, {8, 8}, {8, 8}},
      {"two rings of other radii at one height", [](Holes& h) { h.Ring(4, 0, 10); h.Ring(4, 0, 20); },
       {8}, {4, 4}},
      {"six about a sphere: three great circles",
       [](Holes& h) {
         for (const Vec& d : {Vec(1, 0, 0), Vec(-1, 0, 0), Vec(0, 1, 0), Vec(0, -1, 0), Vec(0, 0, 1), Vec(0, 0, -1)})
           h.Add(d * 5.0, -d);
       },
       {4, 4, 4}, {4, 4, 4}},
      {"three parallel", [](Holes& h) { for (int k = 0; k < 3; ++k) h.Add(Vec(k, 0, 0), Vec(0, 0, -1)); }, {}, {}},
      {"only two", [](Holes& h) { h.Add(Vec(10, 0, 0), Vec(-1, 0, 0)); h.Add(Vec(0, 10, 0), Vec(0, -1, 0)); }, {}, {}},
      {"three in a plane meeting in no one point",
       [](Holes& h) {
         h.Add(Vec(10, 0, 0), Vec(-1, 0, 0));
         h.Add(Vec(0, 10, 0), Vec(0, -1, 0));
         h.Add(Vec(10, 10, 0), Vec(-1, 1, 0));
       },
       {3}, {}},
  };
  for (const Case& c : cases) {
    Holes holes;
    c.make(holes);
    Groups planes, groups;
    EXPECT_EQ(finder.GroupByCoplanarAxes({holes.features}, planes), c.planes.size()) << c.what;
    EXPECT_EQ(Sizes(planes), c.planes) << c.what;
    EXPECT_EQ(finder.GroupByCommonAxisPoint(planes, groups), c.groups.size()) << c.what;
    EXPECT_EQ(Sizes(groups), c.groups) << c.what;
  }
}

TEST(RadialGrouping, AThroughHoleThatFitsOnlyTurnedStaysTurned) {
  FeaturePatternFinder finder(nullptr);
  Holes holes;
  for (int k = 0; k < 3; ++k) {
    const Vec out(std::cos(k * M_PI / 2), std::sin(k * M_PI / 2), 0);
    holes.Add(out * 10.0, -out, ZEM::HoleFeatureTypeThrough, 4);
  }
  // The fourth starts at the bore and points out.
  HoleFeatureDataUnit* odd = holes.Add(Vec(0, -6, 0), Vec(0, -1, 0), ZEM::HoleFeatureTypeThrough, 4);
  // And a blind one at that radius stays where it is and alone.
  holes.Add(Vec(-6, -6, 0) * (1 / std::sqrt(2.0)), Vec(1, 1, 0), ZEM::HoleFeatureTypeBlind);
  const Groups groups = Radial(finder, holes.features);
  ASSERT_EQ(Sizes(groups), (std::vector<size_t>{4}));
  EXPECT_NE(std::find(groups[0].begin(), groups[0].end(), odd), groups[0].end());
  EXPECT_TRUE(Vec::IsEqual(odd->GetOrigin(), Vec(0, -10, 0))) << "turned";
  EXPECT_TRUE(Vec::IsEqual(odd->GetZAxis(), Vec(0, 1, 0)));
  EXPECT_EQ(odd->GetUnder(), 2);
}

// Holes drilled into the four sides of a real block towards its axis: one radial group.
TEST_F(SessionTest, HolesDrilledIntoABlocksSidesMakeOneRadialGroup) {
  const int32_t block = fx::BlockWithSideHoles();
  ASSERT_NE(block, 0);
  FeatureFinder holeFinder(*m_session);
  auto* options = new FindGeometricHoleFeaturesOptions(m_session);
  std::vector<HoleFeatureDataUnit*> found;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_EQ(holeFinder.FindHoles({ZEMBody(block)}, options, found, result), 4);
  options->Destroy();
  FeaturePatternFinder finder(m_session);
  const Groups groups = Radial(finder, Features(found.begin(), found.end()));
  ASSERT_EQ(Sizes(groups), (std::vector<size_t>{4}));
  for (const FeatureDataUnit* hole : groups[0]) {
    EXPECT_NEAR(hole->GetOrigin().z, 10, 1e-9);
    EXPECT_NEAR(std::hypot(hole->GetOrigin().x, hole->GetOrigin().y), 20, 1e-9);
  }
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 32000 - 80 * M_PI, 1e-6);
}

}  // namespace
}  // namespace modeltest
