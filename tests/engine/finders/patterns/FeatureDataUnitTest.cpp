// The record of one recognised feature: when two records are the same feature, what a kernel
// face array adds, and what reaches the front's record.
#include <gtest/gtest.h>
#include <lithocore/lx_ops.h>
#include <zem/FeatureData.h>

#include "finders/patterns/FeatureDataUnit.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {
namespace {

// The least that makes a concrete record: one fixed kind and an override that accepts every
// orientation, so what the tests measure is the code of FeatureDataUnit itself.
class Feature : public FeatureDataUnit {
 public:
  Feature() = default;
  // The two lists have the same type, so swapping them would compile without a word; unders come
  // before faces here.
  Feature(const Vec& origin, const Dir& z, const Dir& x, std::vector<int> unders,
          std::vector<int> faces)
      : FeatureDataUnit(ZEM::FindGeometricFeatureTypeCloneFeature, origin, z, x,
                        std::move(unders), std::move(faces)) {}
  bool ConfirmOrientation(const Xform&, const FeatureDataUnit*) const override { return true; }
};

TEST(FeatureDataUnit, EqualityTestsKindAxesOriginAndListsInOrder) {
  // Each row differs from this record in a known way. The origin has a tolerance: 5e-9 off still
  // matches and 2e-8 off does not. The axes are held tighter, as a turn of 1e-10 already breaks
  // equality.
  const Feature base({1, 2, 3}, Dir(0, 0, 1), Dir(1, 0, 0), {7, 8}, {4, 5, 6});
  struct Case {
    const char* what;
    Feature other;
    bool equal;
  } cases[] = {
      {"the same values", Feature({1, 2, 3}, Dir(0, 0, 1), Dir(1, 0, 0), {7, 8}, {4, 5, 6}), true},
      {"origin 5e-9 off", Feature({1 + 5e-9, 2, 3}, Dir(0, 0, 1), Dir(1, 0, 0), {7, 8}, {4, 5, 6}),
       true},
      {"origin 2e-8 off", Feature({1, 2 + 2e-8, 3}, Dir(0, 0, 1), Dir(1, 0, 0), {7, 8}, {4, 5, 6}),
       false},
      {"z axis 1e-10 turned", Feature({1, 2, 3}, Dir(0, 1e-10, 1), Dir(1, 0, 0), {7, 8}, {4, 5, 6}),
       false},
      {"x axis turned", Feature({1, 2, 3}, Dir(0, 0, 1), Dir(1, 1e-10, 0), {7, 8}, {4, 5, 6}),
       false},
      {"faces in another order", Feature({1, 2, 3}, Dir(0, 0, 1), Dir(1, 0, 0), {7, 8}, {6, 5, 4}),
       false},
      {"unders differ", Feature({1, 2, 3}, Dir(0, 0, 1), Dir(1, 0, 0), {7}, {4, 5, 6}), false},
      {"another kind", Feature(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(base == c.other, c.equal) << c.what;
  Feature patterned({1, 2, 3}, Dir(0, 0, 1), Dir(1, 0, 0), {7, 8}, {4, 5, 6});
  patterned.SetPatternDataType(static_cast<ZEM::PatternDataType>(1));
  EXPECT_TRUE(base == patterned) << "the pattern data type takes no part";
  Feature odd;
  Dir raw;
  // A test that took the dot product of the two axes and expected 1 would get at least 5 * 5 = 25
  // here and reject the record against itself.
  raw.z = 5;  // not a unit vector: the record is still equal to itself
  odd.SetZAxis(raw);
  EXPECT_TRUE(odd == odd);
}

TEST(FeatureDataUnit, KernelFaceArraysAppend) {
  Feature feature;
  LX_TAG_t tags[3] = {11, 12, 13};
  const LX_FACE_array_s array{3, tags};
  feature.SetFaces(array);
  // The same array again: the faces are neither replaced nor stripped of duplicates, so 3 + 3 = 6
  // tags remain in call order.
  feature.SetFaces(array);
  EXPECT_EQ(feature.GetFaces(), (std::vector<int>{11, 12, 13, 11, 12, 13}));
  // The pointer still leads to three tags, so only the length of 0 can keep them out.
  feature.SetFaces(LX_FACE_array_s{0, tags});
  EXPECT_EQ(feature.GetFaces().size(), 6u) << "an empty array adds nothing";
}

TEST(FeatureDataUnit, FrontRecordGetsFacesUndersAndPlacement) {
  struct Case {
    const char* what;
    Feature feature;
    // Faces come first here but second in the constructor: {7}, {4, 5} goes in and {4, 5}, {7} is
    // expected. The axes are crossed over in the same way, z before x there and x before z here.
    std::vector<int> faces, unders;
    double origin[3], x[3], z[3];
  } cases[] = {
      {"default", Feature(), {}, {}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
      {"placed", Feature({1, 2, 3}, Dir(0, 1, 0), Dir(0, 0, 1), {7}, {4, 5}), {4, 5}, {7},
       {1, 2, 3}, {0, 0, 1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    ZEM::FeatureData data;
    // Set before the call to a kind other than the one the placed record carries, so that
    // PopulateFeatureData overwriting it would show in the last check.
    data.SetType(ZEM::FindGeometricFeatureTypePattern);
    c.feature.PopulateFeatureData(data);
    std::vector<int> faces(data.GetFaces().GetData(),
                           data.GetFaces().GetData() + data.GetFaces().GetSize());
    std::vector<int> unders(data.GetUnders().GetData(),
                            data.GetUnders().GetData() + data.GetUnders().GetSize());
    EXPECT_EQ(faces, c.faces) << c.what;
    EXPECT_EQ(unders, c.unders) << c.what;
    double origin[3], x[3], z[3];
    data.GetOrigin(origin);
    data.GetXAxis(x);
    data.GetZAxis(z);
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(origin[i], c.origin[i]) << c.what;
      EXPECT_DOUBLE_EQ(x[i], c.x[i]) << c.what;
      EXPECT_DOUBLE_EQ(z[i], c.z[i]) << c.what;
    }
    EXPECT_EQ(data.GetType(), ZEM::FindGeometricFeatureTypePattern) << "the kind is not set here";
  }
}

}  // namespace
}  // namespace ZEMUNIT015
