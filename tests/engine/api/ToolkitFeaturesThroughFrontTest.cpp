// The toolkit's procedural features on a block read and changed by the host through the front's
// slots: their types, identifiers, topologies and unders, dormancy, deletion, the dependants in
// removal order and dependency cycles, the dependants of each of a body's features, the rigid
// feature's properties, the contour-flange bend positions outside configure and the recreate
// callback's transforms; bad input answers its code with the block as it was.
#include <kwm/kwm.h>

#include <algorithm>
#include <memory>
#include <cmath>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "../edits/BlockFeatures.h"
#include "configure/base/FeatureProcedureRecreateCallbackInformation.h"
#include "configure/manager1/ConfigureManager.h"
#include "fixtures/Fixtures.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "model/base/Part.h"
#include "update/UpdateManager.h"

namespace {

using namespace fronttest;
namespace slots = ZEM::slots;

constexpr auto kOk = ZEM::ResultTypeSuccess;
// The same code, 1, also stands for a missing session in some slots, as NoSession checks.
constexpr auto kNotRigid = ZEM::ResultTypeObjectNotFound;
constexpr auto kFailed = ZEM::ResultTypeFailure;
// The 10 x 20 x 30 block's volume, 6000, which TearDown expects unchanged.
constexpr double kVolume = 10.0 * 20.0 * 30.0;

// Copies a front array into a vector, so that a whole list can be compared and printed in one
// expectation.
std::vector<int> Values(const ZEM::Array<int>& in) {
  std::vector<int> out;
  for (int i = 0; i < in.GetSize(); ++i) out.push_back(in[i]);
  return out;
}

// The tests put features on the faces of one block and name the faces by their index in m_faces.
// Features group faces without reshaping them, so TearDown can hold every test to the same rule:
// the block is valid and has its first volume.
class ToolkitFeaturesThroughFront : public KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_block = zem::fixtures::Block(10, 20, 30);
    m_faces = zem::fixtures::Faces(m_block);
  }
  void TearDown() override {
    // Checked before the base fixture is torn down, as the block's tag must still be alive for
    // these calls.
    EXPECT_EQ(LXT_validate(m_block, nullptr), 0);
    EXPECT_NEAR(kwmtest::Volume(m_block), kVolume, 1e-6 * kVolume);
    KernelFront::TearDown();
  }
  // A feature owning the faces of the indices, standing on the faces of the under indices.
  int Feature(int type, int identifier, const std::vector<int>& owned,
              const std::vector<int>& unders = {}, const std::vector<int>& variational = {}) {
    return featuretest::MakeBlockFeature(m_faces, type, identifier, owned, unders, variational);
  }
  // Resets the result before asking, so the code a caller sees comes from this call and not from
  // an earlier one.
  ZEM::FeatureType Type(int tag, ZEM::ResultType& result) {
    result = kOk;
    return Raw<slots::FeatureGetType>()(&m_handle, tag, &result);
  }
  // The given tags fill the output array before the call. Callers use them to see whether the slot
  // rewrote the array or left it alone. The generic flag chooses between the two dependants slots,
  // which take the same arguments.
  std::vector<int> Dependants(int feature, ZEM::ResultType& result, bool generic = false,
                              std::vector<int> given = {}) {
    ZEM::Array<int> out;
    for (int tag : given) out.Add(tag);
    result = kOk;
    if (generic)
      Raw<slots::FeatureGetDependentFeaturesGeneric>()(&m_handle, feature, out, &result);
    else
      Raw<slots::FeatureGetDependentFeatures>()(&m_handle, feature, out, &result);
    return Values(out);
  }

  ZEM::SessionHandle m_handle{};
  int m_block = 0;
  std::vector<int> m_faces;
};

// A feature of a kind the front does not name, a face and a body all answer None with code 5, so
// the answer does not tell a plain feature from a tag that is no feature.
TEST_F(ToolkitFeaturesThroughFront, TypesOfFeaturesAndOtherTags) {
  struct Case {
    int tag;
    ZEM::FeatureType type;
    ZEM::ResultType result;
  };
  const int rigid = Feature(KWM_feat_rigid_c, 1, {0});
  const int complex = Feature(KWM_feat_complex_c, 2, {1});
  const int plain = Feature(KWM_feat_plain_c, 3, {2});
  for (const Case& c : {Case{rigid, ZEM::FeatureTypeRigid, kOk},
                        Case{complex, ZEM::FeatureTypeComplex, kOk},
                        Case{plain, ZEM::FeatureTypeNone, kFailed},
                        Case{m_faces[3], ZEM::FeatureTypeNone, kFailed},
                        Case{m_block, ZEM::FeatureTypeNone, kFailed}}) {
    ZEM::ResultType result = kOk;
    EXPECT_EQ(Type(c.tag, result), c.type) << c.tag;
    EXPECT_EQ(result, c.result) << c.tag;
  }
}

TEST_F(ToolkitFeaturesThroughFront, TopologiesUndersAndLabels) {
  // Owns faces 0 and 1 and stands on faces 2 and 3, with face 1 marked variational. The checks
  // below read these same facts back through different slots.
  const int feature = Feature(KWM_feat_complex_c, 4, {0, 1}, {2, 3}, {1});
  ZEM::ResultType result = kOk;
  ZEM::Array<int> topols;
  ZEM::Array<int> values;
  // A stale entry: the slot must replace the contents, not add to them.
  topols.Add(99);
  Raw<slots::FeatureGetTopols>()(&m_handle, feature, topols, values, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Values(topols), (std::vector<int>{m_faces[0], m_faces[1]})) << "rewritten";
  // The owned faces are numbered from 1, in the order in which they were given.
  EXPECT_EQ(Values(values), (std::vector<int>{1, 2}));

  ZEM::Array<int> unders;
  ZEM::Array<int> labels;
  Raw<slots::FeatureGetUnders>()(&m_handle, feature, unders, labels, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Values(unders), (std::vector<int>{m_faces[2], m_faces[3]}));

  ZEM::Array<int> labelled;
  ZEM::Array<ZEM::FeatureLabelVariationalType> types;
  // Returns the number of labelled faces. The arrays run in parallel, so types[1] belongs to
  // labelled[1], which is face 1.
  EXPECT_EQ(Raw<slots::FeatureGetLabelledTopols>()(&m_handle, feature, &labelled, nullptr,
                                                    &types, &result),
            2);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Values(labelled), (std::vector<int>{m_faces[0], m_faces[1]}));
  ASSERT_EQ(types.GetSize(), 2);
  EXPECT_EQ(types[0], ZEM::FeatureLabelVariationalTypeNotVariational);
  EXPECT_EQ(types[1], ZEM::FeatureLabelVariationalTypeRemainVariational);
  EXPECT_EQ(Raw<slots::FeatureGetLabelledTopols>()(&m_handle, feature, nullptr, nullptr, nullptr,
                                                    &result),
            2)
      << "every output may be left out";

  // Asked face by face, the slot must agree with the types array above.
  for (int i : {0, 1}) {
    result = kOk;
    EXPECT_EQ(Raw<slots::FeatureGetVariationalType>()(&m_handle, feature, m_faces[i], &result),
              i == 1 ? ZEM::FeatureLabelVariationalTypeRemainVariational
                     : ZEM::FeatureLabelVariationalTypeNotVariational);
    EXPECT_EQ(result, kOk) << i;
  }

  // Starts at -1, a value no count can have, so the 2 below must have been written by the slot.
  int count = -1;
  int canonical = -1;
  Raw<slots::FeatureGetCanonicalTopols>()(&m_handle, feature, count, canonical, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(Raw<slots::FeatureIsComplete>()(&m_handle, feature));
  ZEM::Array<int> broken;
  EXPECT_TRUE(Raw<slots::FeatureIsPristine>()(&m_handle, feature, broken, &result));
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(broken.GetSize(), 0);

  ZEM::Array<int> bodies;
  // Another stale entry to be replaced. The return value is the number of bodies, here the one
  // block.
  bodies.Add(77);
  EXPECT_EQ(Raw<slots::FeatureGetBodies>()(&m_handle, feature, nullptr, &bodies, &result), 1);
  EXPECT_EQ(Values(bodies), std::vector<int>{m_block});
}

TEST_F(ToolkitFeaturesThroughFront, IdentifierDormancyAndDeletion) {
  const int feature = Feature(KWM_feat_complex_c, 5, {0});
  ZEM::ResultType result = kOk;
  EXPECT_EQ(Raw<slots::FeatureGetIdentifier>()(&m_handle, feature, &result), 5);
  Raw<slots::FeatureSetIdentifier>()(&m_handle, feature, 12, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::FeatureGetIdentifier>()(&m_handle, feature, &result), 12);

  EXPECT_FALSE(Raw<slots::FeatureIsDormant>()(&m_handle, feature, &result));
  Raw<slots::FeatureSetDormant>()(&m_handle, feature, true, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_TRUE(Raw<slots::FeatureIsDormant>()(&m_handle, feature, &result));
  Raw<slots::FeatureSetDormant>()(&m_handle, feature, false, &result);
  EXPECT_FALSE(Raw<slots::FeatureIsDormant>()(&m_handle, feature, &result));

  // Deletes the feature but not its faces: TearDown still finds the block valid and at full
  // volume.
  Raw<slots::FeatureDeleteWithSiblings>()(&m_handle, feature, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Type(feature, result), ZEM::FeatureTypeNone);
  EXPECT_EQ(result, kFailed) << "the deleted feature is gone";
  // The result already holds the failure code from the check above. Without this reset the next
  // expectation would pass even if the slot wrote nothing.
  result = kOk;
  Raw<slots::FeatureDeleteWithSiblings>()(&m_handle, feature, &result);
  EXPECT_EQ(result, kFailed) << "a dead tag";
  result = kOk;
  Raw<slots::FeatureSetIdentifier>()(&m_handle, feature, 3, &result);
  EXPECT_EQ(result, kFailed);
}

// Builds a chain: middle stands on face 0, which base owns, and top stands on face 1, which middle
// owns. Removal must therefore begin with top, since nothing stands on it.
TEST_F(ToolkitFeaturesThroughFront, DependantsComeInRemovalOrder) {
  const int base = Feature(KWM_feat_complex_c, 1, {0});
  const int middle = Feature(KWM_feat_complex_c, 2, {1}, {0});
  const int top = Feature(KWM_feat_complex_c, 3, {2}, {1});
  ZEM::ResultType result = kOk;
  // The toolkit's closure holds the feature itself, removed last.
  EXPECT_EQ(Dependants(base, result, false, {42}), (std::vector<int>{top, middle, base}));
  EXPECT_EQ(result, kOk);
  // Nothing stands on top, so its closure is just itself.
  EXPECT_EQ(Dependants(top, result), std::vector<int>{top});
  EXPECT_EQ(result, kOk);

  ZEM::Array<int> features;
  ZEM::Array<ZEM::Array<int>> cycles;
  // A stale entry: with no cycle to report, the array must come back empty and not as it was.
  features.Add(7);
  EXPECT_FALSE(
      Raw<slots::FeatureFindCircularDependency>()(&m_handle, base, features, cycles, &result));
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(features.GetSize(), 0) << "rewritten with the search's output";
}

// Uses the same chain as the test before, plus a feature with no link to it. Unlike the closure of
// a single feature, a group here leaves out the feature it belongs to.
TEST_F(ToolkitFeaturesThroughFront, TheBodysFeaturesListTheirDependants) {
  const int base = Feature(KWM_feat_complex_c, 1, {0});
  const int middle = Feature(KWM_feat_complex_c, 2, {1}, {0});
  const int top = Feature(KWM_feat_complex_c, 3, {2}, {1});
  const int apart = Feature(KWM_feat_complex_c, 4, {3});
  // The tag array goes both ways: it carries the features asked for and comes back with those that
  // were answered. Group i holds the dependants of tag i.
  auto ask = [&](std::vector<int> asked, ZEM::Array<ZEM::Array<int>>& groups,
                 ZEM::ResultType& result) {
    ZEM::Array<int> tags;
    for (int t : asked) tags.Add(t);
    result = kOk;
    EXPECT_TRUE(Raw<slots::BodyFeatureDependencies>()(&m_handle, m_block, tags, groups, &result));
    return Values(tags);
  };
  ZEM::Array<ZEM::Array<int>> groups;
  ZEM::ResultType result = kOk;
  // Asked for some: the body's among them, each once, with what stands on them.
  EXPECT_EQ(ask({middle, static_cast<int>(m_faces[4]), base, middle}, groups, result),
            (std::vector<int>{middle, base}));
  EXPECT_EQ(result, kOk);
  ASSERT_EQ(groups.GetSize(), 2);
  EXPECT_EQ(Values(groups[0]), std::vector<int>{top});
  // A group is expected in ascending tag order. The expected list is sorted because the order of
  // the tags of middle and top is not assumed.
  std::vector<int> onBase = {middle, top};
  std::sort(onBase.begin(), onBase.end());
  EXPECT_EQ(Values(groups[1]), onBase);
  // Asked for none: every feature of the body, the one apart with no dependants.
  std::vector<int> all = ask({}, groups, result);
  ASSERT_EQ(all.size(), 4u);
  ASSERT_EQ(groups.GetSize(), 4);
  // No order is assumed for the body's features, so the two without dependants are found by tag.
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == apart || all[i] == top) { EXPECT_EQ(groups[static_cast<int>(i)].GetSize(), 0); }
  // A tag that is no body: refused, the arrays as they were.
  ZEM::Array<int> tags;
  tags.Add(base);
  result = kOk;
  EXPECT_FALSE(Raw<slots::BodyFeatureDependencies>()(&m_handle, static_cast<int>(m_faces[0]),
                                                     tags, groups, &result));
  EXPECT_NE(result, kOk);
  // The array comes back holding the tag that was put in, so a refused call has not cleared it.
  EXPECT_EQ(Values(tags), std::vector<int>{base});
}

// Each feature owns the face the other stands on, so neither can be removed first.
TEST_F(ToolkitFeaturesThroughFront, FeaturesStandingOnEachOtherAreACycle) {
  const int a = Feature(KWM_feat_complex_c, 1, {0}, {1});
  const int b = Feature(KWM_feat_complex_c, 2, {1}, {0});
  ZEM::ResultType result = kOk;
  for (bool generic : {false, true}) {
    // Both slots refuse and leave 5 and 6 in place. In the chain test, where the call succeeds,
    // the given tag is replaced.
    EXPECT_EQ(Dependants(a, result, generic, {5, 6}), (std::vector<int>{5, 6})) << "unchanged";
    EXPECT_EQ(result, ZEM::ResultTypeFeatureDependencyCycle) << generic;
  }
  ZEM::Array<int> features;
  ZEM::Array<ZEM::Array<int>> cycles;
  result = kOk;
  // For this slot a cycle is a finding and not an error: it returns true with a result of success
  // and lists the features involved.
  EXPECT_TRUE(
      Raw<slots::FeatureFindCircularDependency>()(&m_handle, a, features, cycles, &result));
  EXPECT_EQ(result, kOk);
  const std::vector<int> found = Values(features);
  EXPECT_NE(std::find(found.begin(), found.end(), b), found.end());
}

// The property flag and the find inclusion are stored per rigid feature and must not overwrite
// each other. They also differ in when they may be used: a set operation blocks the inclusion but
// not the flag.
TEST_F(ToolkitFeaturesThroughFront, RigidFeaturePropertiesAndFindInclusion) {
  const int rigid = Feature(KWM_feat_rigid_c, 1, {0});
  const int complex = Feature(KWM_feat_complex_c, 2, {1});
  ZEM::ResultType result = kOk;
  EXPECT_FALSE(Raw<slots::FeatureIsPropertyFlagSet>()(&m_handle, rigid, &result));
  EXPECT_EQ(result, kOk) << "no attribute yet reads as unset";
  Raw<slots::FeatureSetPropertyFlag>()(&m_handle, rigid, true, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_TRUE(Raw<slots::FeatureIsPropertyFlagSet>()(&m_handle, rigid, &result));

  EXPECT_EQ(Raw<slots::FeatureGetFindInclusion>()(&m_handle, rigid, &result), 0);
  Raw<slots::FeatureSetFindInclusion>()(&m_handle, rigid, 1, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::FeatureGetFindInclusion>()(&m_handle, rigid, &result), 1);
  EXPECT_TRUE(Raw<slots::FeatureIsPropertyFlagSet>()(&m_handle, rigid, &result))
      << "the flag kept";

  // Not rigid: a complex feature, a face.
  for (int tag : {complex, m_faces[2]}) {
    result = kOk;
    Raw<slots::FeatureSetPropertyFlag>()(&m_handle, tag, true, &result);
    EXPECT_EQ(result, kNotRigid) << tag;
    result = kOk;
    Raw<slots::FeatureSetFindInclusion>()(&m_handle, tag, 1, &result);
    EXPECT_EQ(result, kNotRigid) << tag;
    result = kOk;
    // Reading the flag of something that is not rigid answers a code, while a rigid feature with
    // no flag yet reads as false with success.
    EXPECT_FALSE(Raw<slots::FeatureIsPropertyFlagSet>()(&m_handle, tag, &result));
    EXPECT_EQ(result, kNotRigid) << tag;
  }

  // While an operation is set the find inclusion is refused, even to read; the flag is not.
  const double point[3] = {0, 0, 0};
  const double direction[3] = {0, 0, 1};
  result = kOk;
  session->AddSelectedReference(session->CreateReference(m_faces[3], 0, result), result);
  // Setting up a drag of face 3 is enough to have an operation set. No step is taken, so the block
  // keeps its shape.
  session->OperationSetDragLinear(point, direction, point, result);
  ASSERT_EQ(result, kOk);
  // The 0 comes with a refusal and is not the stored value, which is 1 and is read again once the
  // operation is cleared.
  EXPECT_EQ(Raw<slots::FeatureGetFindInclusion>()(&m_handle, rigid, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeOperationSet);
  result = kOk;
  Raw<slots::FeatureSetFindInclusion>()(&m_handle, rigid, 0, &result);
  EXPECT_EQ(result, ZEM::ResultTypeOperationSet);
  result = kOk;
  // The flag is written while the operation is still set; the last line of the test shows that
  // this write lasted.
  Raw<slots::FeatureSetPropertyFlag>()(&m_handle, rigid, false, &result);
  EXPECT_EQ(result, kOk);
  session->OperationClear(result);
  ASSERT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::FeatureGetFindInclusion>()(&m_handle, rigid, &result), 1);
  EXPECT_FALSE(Raw<slots::FeatureIsPropertyFlagSet>()(&m_handle, rigid, &result));
}

// Rigid features of one identifier on the bodies of a part are siblings: each carries what is
// written on one.
TEST_F(ToolkitFeaturesThroughFront, PropertiesGoOnEverySibling) {
  ZEM::ResultType result = kOk;
  // Turned on before the part is made and the properties are written, since the test relies on
  // support for features across several bodies.
  session->OptionSetMultibodyRPFFeaturesSupport(true, result);
  ASSERT_EQ(result, kOk);
  std::vector<int> bodies{m_block};
  std::vector<int> siblings{Feature(KWM_feat_rigid_c, 7, {0})};
  // The blocks are 10 wide and start at x = 0, 20 and 40, so gaps of 10 keep them apart. Each has
  // its own rigid feature with identifier 7.
  for (double x : {20.0, 40.0}) {
    const int body = zem::fixtures::Block(10, 20, 30, zem::fixtures::Vec(x, 0, 0));
    bodies.push_back(body);
    siblings.push_back(
        featuretest::MakeBlockFeature(zem::fixtures::Faces(body), KWM_feat_rigid_c, 7, {0}));
  }
  // Lies on the first body, which is in the part, but has identifier 8. It shows that a write
  // spreads by identifier and not to every rigid feature of the part.
  const int other = Feature(KWM_feat_rigid_c, 8, {1});
  std::vector<ZEMUNIT015::ZEMBody> parts;
  for (int body : bodies) parts.emplace_back(body);
  ASSERT_NE(ZEMUNIT015::Part::Create(Engine(session), parts), nullptr);

  // Written on the second of the three, so the value has to reach a sibling on either side of it
  // in the list.
  Raw<slots::FeatureSetPropertyFlag>()(&m_handle, siblings[1], true, &result);
  Raw<slots::FeatureSetFindInclusion>()(&m_handle, siblings[1], 1, &result);
  ASSERT_EQ(result, kOk);
  for (int feature : siblings) {
    EXPECT_TRUE(Raw<slots::FeatureIsPropertyFlagSet>()(&m_handle, feature, &result)) << feature;
    EXPECT_EQ(Raw<slots::FeatureGetFindInclusion>()(&m_handle, feature, &result), 1) << feature;
  }
  EXPECT_FALSE(Raw<slots::FeatureIsPropertyFlagSet>()(&m_handle, other, &result));
  EXPECT_EQ(result, kOk);
  // TearDown covers the first block alone, so the other two are validated here.
  for (size_t i = 1; i < bodies.size(); ++i) EXPECT_EQ(LXT_validate(bodies[i], nullptr), 0);
}

// Three ways to have no rigid position: a rigid feature that stands on nothing, a feature that has
// an under but is not rigid, and a tag that is a face. All answer 1.
TEST_F(ToolkitFeaturesThroughFront, RigidPositionRefusals) {
  struct Case {
    int feature;
    ZEM::ResultType result;
  };
  const int alone = Feature(KWM_feat_rigid_c, 1, {0});
  const int complex = Feature(KWM_feat_complex_c, 2, {1}, {2});
  for (const Case& c : {Case{alone, kNotRigid}, Case{complex, kNotRigid},
                        Case{m_faces[4], kNotRigid}}) {
    double position[3] = {7, 7, 7};
    ZEM::ResultType result = kOk;
    Raw<slots::FeatureComputeRigidPosition>()(&m_handle, c.feature, position, &result);
    EXPECT_EQ(result, c.result) << c.feature;
    EXPECT_EQ(position[0], 7) << "left as it was";
  }
}

// Asks for no exact point. The position must lie within the block and have at least one coordinate
// on a limit of the box, which means on its boundary.
TEST_F(ToolkitFeaturesThroughFront, RigidPositionLiesOnTheUnder) {
  const int rigid = Feature(KWM_feat_rigid_c, 3, {3}, {2});
  // These start values lie outside the block, so an output that was never written fails the range
  // checks.
  double p[3] = {-1, -1, -1};
  ZEM::ResultType result = kOk;
  Raw<slots::FeatureComputeRigidPosition>()(&m_handle, rigid, p, &result);
  ASSERT_EQ(result, kOk);
  const double size[3] = {10, 20, 30};
  int onBoundary = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(p[i], -1e-9);
    EXPECT_LE(p[i], size[i] + 1e-9);
    // A point on an edge counts twice and one on a corner three times, so the check below asks for
    // at least one.
    if (std::abs(p[i]) < 1e-9 || std::abs(p[i] - size[i]) < 1e-9) ++onBoundary;
  }
  EXPECT_GE(onBoundary, 1) << "on a face of the block";
}

// With no configure running there is no record to look in. The slot answers with its own code for
// this and leaves the outputs alone.
TEST_F(ToolkitFeaturesThroughFront, BendPositionOutsideConfigureIsNotConfigured) {
  int flange = -1;
  int first = -1;
  int second = -1;
  ZEM::ResultType result = kOk;
  EXPECT_FALSE(Raw<slots::FeatureGetContourFlangeBendPosition>()(&m_handle, m_faces[0], flange,
                                                                 first, second, &result));
  EXPECT_EQ(result, ZEM::ResultTypeOperationNotConfigured);
  EXPECT_EQ(flange, -1);
}

// The host asks for the bend positions of a key from inside its contour-flange construction
// callback: the configure manager's record when it holds exactly one.
struct BendAsk {
  ZEM::SessionHandle* handle = nullptr;
  int key = 0;
  bool found = false;
  int flange = -1, first = -1, second = -1;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
};
// The callback's parameters have no place for the test's data, so the question and the answer pass
// through this global.
BendAsk g_bend;

// Runs as the host's construction callback, ignores its arguments and asks for the key in g_bend.
// The result starts as failure, so a success seen by the test was written by the slot.
ZEM::FeatureProcedureCallbackStatus AskBend(int, int, int, int, ZEM::Array<int>&,
                                            ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>>&) {
  g_bend.result = ZEM::ResultTypeFailure;
  g_bend.found = Raw<slots::FeatureGetContourFlangeBendPosition>()(
      g_bend.handle, g_bend.key, g_bend.flange, g_bend.first, g_bend.second, &g_bend.result);
  return static_cast<ZEM::FeatureProcedureCallbackStatus>(0);
}

// Builds by hand the state the slot needs during a configure: an operation, an update manager and
// a configure manager with a filled map. It then fires the callback itself for three keys.
TEST_F(ToolkitFeaturesThroughFront, BendPositionInsideTheConstructionCallback) {
  using ZEMUNIT015::ContourFlangeDataCache;
  const int feature = Feature(KWM_feat_complex_c, 1, {0});
  const double point[3] = {0, 0, 0};
  const double direction[3] = {0, 0, 1};
  ZEM::ResultType result = kOk;
  session->AddSelectedReference(session->CreateReference(m_faces[3], 0, result), result);
  session->OperationSetDragLinear(point, direction, point, result);
  session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, &AskBend, result);
  ASSERT_EQ(result, kOk);
  ZEMUNIT015::Interaction* engine = Engine(session);
  ASSERT_TRUE(engine->CreateUpdateManager());
  ZEMUNIT015::UpdateManager* update = engine->GetUpdateManager();
  auto manager = std::make_unique<ZEMUNIT015::ConfigureManager>(
      engine, update, engine->GetOperationsManager(), nullptr);
  // The update manager gets a plain pointer; the test keeps ownership and must detach the manager
  // before destroying it.
  update->SetConfigureManager(manager.get());
  auto& positions = manager->GetContourFlangeBendPositionMap();
  // Key 11 has one record and can be answered with 3 and 4. Key 12 has two, so no single answer
  // exists, and key 13 has none. The last two both count as not found.
  positions[11] = {ContourFlangeDataCache::Position{nullptr, {3, 4}}};
  positions[12] = {ContourFlangeDataCache::Position{nullptr, {1, 2}},
                   ContourFlangeDataCache::Position{nullptr, {5, 6}}};
  struct Case {
    int key;
    bool found;
  };
  for (const Case& c : {Case{11, true}, Case{12, false}, Case{13, false}}) {
    // A fresh record for each key puts the outputs back to -1, so the numbers found for key 11
    // cannot show up under 12 or 13.
    g_bend = BendAsk{&m_handle, c.key};
    ZEM::Array<int> entities;
    ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>> equations;
    EXPECT_EQ(manager->TestCPFConstructionCallback(feature, entities, equations), 0);
    EXPECT_EQ(g_bend.found, c.found) << c.key;
    // Not finding a single record is still a success here, in contrast to the same question asked
    // outside a configure.
    EXPECT_EQ(g_bend.result, kOk) << c.key;
    if (c.found) {
      EXPECT_EQ(g_bend.first, 3);
      EXPECT_EQ(g_bend.second, 4);
    } else {
      EXPECT_EQ(g_bend.first, -1) << "left as it was";
    }
  }
  // Detached first, then destroyed; the other way round the update manager would hold a pointer to
  // a dead object.
  update->SetConfigureManager(nullptr);
  manager.reset();
  session->OperationClear(result);
  EXPECT_EQ(result, kOk);
}

// The information object maps feature tags to transforms. The slot is asked for a mapped feature,
// for a tag that is not in the map and for tags that name no such object.
TEST_F(ToolkitFeaturesThroughFront, RecreateCallbackTransforms) {
  using ZEMUNIT015::FeatureProcedureRecreateCallbackInformation;
  using ZEMUNIT015::Xform;
  const int feature = Feature(KWM_feat_rigid_c, 1, {0});
  FeatureProcedureRecreateCallbackInformation* information =
      FeatureProcedureRecreateCallbackInformation::Create(Engine(session));
  ASSERT_NE(information, nullptr);
  using ZEMUNIT015::Dir;
  // A quarter turn about z with an offset of 1, 2, 3. The axes given are (0,1,0), (-1,0,0) and
  // (0,0,1), a right-handed frame. The turn is not symmetric, so a transposed matrix would not
  // compare equal.
  const Xform moved = Xform::FromFrame(ZEMUNIT015::Vec{1, 2, 3}, Dir(0, 1, 0), Dir(-1, 0, 0),
                                       Dir(0, 0, 1));
  information->SetFeatureTagToXformMap({{feature, moved}});
  double expected[16];
  // Made with the engine's own conversion, so the numbers can be compared exactly, without a
  // tolerance.
  Xform::ToMatrix4x4(moved, expected);
  double identity[16];
  Xform::ToMatrix4x4(Xform(), identity);

  double matrix[16] = {};
  ZEM::ResultType result = kOk;
  auto get = Raw<slots::FeatureProcedureRecreateCallbackInformationGetTransform>();
  EXPECT_TRUE(get(&m_handle, information->GetTag(), feature, matrix, &result));
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(std::vector<double>(matrix, matrix + 16), std::vector<double>(expected, expected + 16));
  // A tag missing from the map gives false, but with success and the identity written over the
  // matrix of the previous call.
  EXPECT_FALSE(get(&m_handle, information->GetTag(), m_faces[1], matrix, &result));
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(std::vector<double>(matrix, matrix + 16), std::vector<double>(identity, identity + 16));

  // A tag naming no information, or another kind of object.
  for (int tag : {0, m_block, feature}) {
    result = kOk;
    EXPECT_FALSE(get(&m_handle, tag, feature, matrix, &result));
    EXPECT_EQ(result, kFailed) << tag;
  }
  // The test created this object and removes it itself, after the last query that uses its tag.
  information->Destroy();
}

// The slots do not share one answer for a missing session: some write 5, one writes 1 and one
// leaves the result untouched. Each is pinned separately, so a common check placed in front of
// them would break this test.
TEST_F(ToolkitFeaturesThroughFront, NoSession) {
  const int feature = Feature(KWM_feat_rigid_c, 1, {0});
  ZEM::SessionHandle none = HandleFor(0);
  ZEM::Array<int> bodies;
  // Put in so that the slot has something to empty.
  bodies.Add(5);
  ZEM::ResultType result = kOk;
  EXPECT_EQ(Raw<slots::FeatureGetBodies>()(&none, feature, nullptr, &bodies, &result), 0);
  EXPECT_EQ(result, kFailed);
  EXPECT_EQ(bodies.GetSize(), 0) << "emptied also without a session";
  result = kOk;
  int flange = 0, first = 0, second = 0;
  EXPECT_FALSE(Raw<slots::FeatureGetContourFlangeBendPosition>()(&none, 1, flange, first, second,
                                                                 &result));
  EXPECT_EQ(result, kNotRigid) << "1 without a session";
  result = kOk;
  int count = 3, canonical = 3;
  // This slot reports nothing at all: the success set before the call is still there, so a caller
  // cannot tell from the result that the session was missing.
  Raw<slots::FeatureGetCanonicalTopols>()(&none, feature, count, canonical, &result);
  EXPECT_EQ(result, kOk) << "nothing stored";
  // Has no result argument, so false is the sole sign of a missing session.
  EXPECT_FALSE(Raw<slots::FeatureIsComplete>()(&none, feature));
  result = kOk;
  Raw<slots::FeatureSetPropertyFlag>()(&none, feature, true, &result);
  EXPECT_EQ(result, kFailed);
}

}  // namespace
