// The ordering functors: tolerances, null pointers and tie-breaks, case by case.
#include <algorithm>
#include <set>

#include "ModelTestSupport.h"
#include "configure/base/SectionClusterData.h"
#include "configure/base/SectionClusterDataLessThan.h"
#include "edits/Section.h"
#include "foundation/Dir.h"
#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"
#include "model/objects/PatternPosition.h"
#include "model/objects/PatternPositionLessThan.h"
#include "model/structure/Relation.h"
#include "session/RecreateFeaturePriorityLessThan.h"
#include "solver/operations/BendRadiusChangeData.h"
#include "solver/operations/BendRadiusChangeDataLessThan.h"

namespace modeltest {
namespace {

// Pointers of the classes the functors take, standing for test objects with known tags: the
// functors read only the tag through the TaggedEntity base.
template <class T>
T* As(TestObject& object) {
  // The pointer is first brought to the TaggedEntity base and then relabelled, so it leads back to
  // the tag only if that base lies at the start of T. Nothing else of T exists behind it.
  return reinterpret_cast<T*>(static_cast<TaggedEntity*>(&object));
}

// Hand-set tags that name nothing in the kernel, which refuses to delete them at the end.
// Hand-set tags that name nothing in the kernel, which refuses to delete them at the end.
class Orderings : public KernelTest {
 protected:
  // The base set-up runs first because it starts the kernel session and resets the live count to
  // 0; objects created earlier would escape that count. With a null session the constructor does
  // not announce them as created.
  void SetUp() override {
    KernelTest::SetUp();
    m_lowObject = new TestObject(nullptr);
    m_highObject = new TestObject(nullptr);
    m_lowObject->SetTag(kUnused);
    m_highObject->SetTag(kUnused + 4);
  }
  // Both objects are released before the base tear-down, which expects no live object to remain.
  void TearDown() override {
    m_lowObject->Release();
    m_highObject->Release();
    KernelTest::TearDown();
  }
  // The two tags lie 4 apart, which leaves room for the neighbours kUnused - 1 and kUnused + 1
  // used in the pair tests.
  static constexpr int32_t kUnused = 1 << 30;
  TestObject* m_lowObject = nullptr;
  TestObject* m_highObject = nullptr;
};

TEST(OrderingsPlain, DoublesAndDirectionsWithinTheTolerance) {
  const DoubleLessThan less;
  EXPECT_FALSE(less(1.0, 1.0 + 5e-9));
  EXPECT_FALSE(less(1.0 + 5e-9, 1.0));
  EXPECT_TRUE(less(1.0, 1.0 + 2e-8));
  // The set takes 1.0 and 1.0 + 5e-9 as one key and keeps the one inserted first, which leaves 1.0
  // and 2.0.
  std::set<double, DoubleLessThan> values{1.0, 1.0 + 5e-9, 2.0};
  EXPECT_EQ(values.size(), 2u);
  EXPECT_EQ(*values.begin(), 1.0);

  const DirLessThan dirs;
  Dir up, nearlyZero;
  up.x = 0, up.y = 1, up.z = 0;
  // The x values differ by 1e-9, which is within the tolerance, so y decides with 0 before 1. An
  // exact comparison of x would give the opposite order.
  nearlyZero.x = 1e-9, nearlyZero.y = 0, nearlyZero.z = 0;
  EXPECT_FALSE(dirs(up, nearlyZero));
  EXPECT_TRUE(dirs(nearlyZero, up));
  EXPECT_FALSE(dirs(up, up));

  // Values within the tolerance tie, and then a set flag comes before an unset one. The flag never
  // outweighs a real difference in value, as the last case shows with 1.0 before 2.0.
  const FlaggedValueLessThan flagged;
  EXPECT_TRUE(flagged({2.0, true}, {2.0 + 1e-9, false}));
  EXPECT_FALSE(flagged({2.0 + 1e-9, false}, {2.0, true}));
  EXPECT_FALSE(flagged({2.0, true}, {2.0 + 1e-9, true}));
  EXPECT_FALSE(flagged({2.0 + 1e-9, true}, {2.0, true}));
  EXPECT_TRUE(flagged({1.0, false}, {2.0, true}));

  const Matrix4x4LessThan matrices;
  double a[16] = {}, b[16] = {};
  // Matrices are compared without the tolerance used above: a difference of 1e-15 in a single cell
  // already orders them.
  b[7] = 1e-15;
  EXPECT_TRUE(matrices(a, b));
  EXPECT_FALSE(matrices(b, a));
  EXPECT_FALSE(matrices(a, a));

  const PointOrderLessThan points;
  EXPECT_FALSE(points(Vec(1, 2, 3), Vec(1, 2, 3 + 1e-10)));
  // Only a strict order is required here: exactly one of the two directions must hold, whichever
  // it is.
  EXPECT_TRUE(points(Vec(0, 2, 3), Vec(1, 2, 3)) != points(Vec(1, 2, 3), Vec(0, 2, 3)));
}

// Null sorts before any object and ties with itself. Neither null case may reach for a tag.
TEST_F(Orderings, TaggedPointersNullFirstThenTag) {
  const TaggedEntityPtrLessThan less;
  EXPECT_FALSE(less(nullptr, nullptr));
  EXPECT_TRUE(less(nullptr, m_lowObject));
  EXPECT_FALSE(less(m_lowObject, nullptr));
  EXPECT_TRUE(less(m_lowObject, m_highObject));
  EXPECT_FALSE(less(m_highObject, m_lowObject));
  EXPECT_FALSE(less(m_lowObject, m_lowObject));
}

TEST_F(Orderings, ReferenceDefinitionPairs) {
  Instance* low = As<Instance>(*m_lowObject);
  Instance* high = As<Instance>(*m_highObject);
  // The tag of the pair decides first, then the definition, with null ahead of any object. So
  // kUnused - 1 with a definition precedes kUnused without one.
  const RefDefPairLessThan less;
  EXPECT_TRUE(less({kUnused, nullptr}, {kUnused, low}));
  EXPECT_FALSE(less({kUnused, low}, {kUnused, nullptr}));
  EXPECT_TRUE(less({kUnused - 1, low}, {kUnused, nullptr}));
  EXPECT_FALSE(less({kUnused + 1, nullptr}, {kUnused, low}));
  EXPECT_TRUE(less({kUnused, low}, {kUnused, high}));
  EXPECT_FALSE(less({kUnused, low}, {kUnused, low}));

  // The subtype counts only when the whole pair ties: a null definition with subtype 9 still
  // precedes a real one with subtype 0.
  const RefDefRelSubtypePairLessThan subtypes;
  EXPECT_TRUE(subtypes({{kUnused, low}, 3}, {{kUnused, low}, 4}));
  EXPECT_FALSE(subtypes({{kUnused, low}, 4}, {{kUnused, low}, 3}));
  EXPECT_TRUE(subtypes({{kUnused, nullptr}, 9}, {{kUnused, low}, 0}));
  EXPECT_FALSE(subtypes({{kUnused, low}, 0}, {{kUnused, nullptr}, 9}));

  // The inner pair is settled first. In the first case its null definition wins although the outer
  // member is the high object; the outer member decides only in the third case, null first again.
  const SymmetryPlaneDefPairLessThan planes;
  EXPECT_TRUE(planes({{kUnused, nullptr}, high}, {{kUnused, low}, nullptr}));
  EXPECT_FALSE(planes({{kUnused, low}, nullptr}, {{kUnused, nullptr}, high}));
  EXPECT_TRUE(planes({{kUnused, low}, nullptr}, {{kUnused, low}, low}));
  EXPECT_TRUE(planes({{kUnused - 1, high}, high}, {{kUnused, low}, low}));

  // The pointer decides before the number, so the low object with 9 precedes the high one with 0.
  const TaggedEntityIntPairLessThan withInt;
  EXPECT_TRUE(withInt({nullptr, 9}, {m_lowObject, 0}));
  EXPECT_FALSE(withInt({m_lowObject, 0}, {nullptr, 9}));
  EXPECT_TRUE(withInt({m_lowObject, 1}, {m_lowObject, 2}));
  EXPECT_TRUE(withInt({m_lowObject, 9}, {m_highObject, 0}));
  EXPECT_FALSE(withInt({nullptr, 3}, {nullptr, 3}));
}

TEST_F(Orderings, BendRadiusRecordsAndSectionClusters) {
  Relation* low = As<Relation>(*m_lowObject);
  Relation* high = As<Relation>(*m_highObject);
  // The relation is compared first with null in front, then the number. Last comes the first flag,
  // where true precedes false, the reverse of the usual order of bools.
  const BendRadiusChangeDataLessThan bends;
  EXPECT_TRUE(bends({9, nullptr, false, false}, {1, low, false, false}));
  EXPECT_FALSE(bends({1, low, false, false}, {9, nullptr, false, false}));
  EXPECT_TRUE(bends({9, low, false, false}, {1, high, false, false}));
  EXPECT_TRUE(bends({1, low, false, false}, {2, low, false, false}));
  EXPECT_TRUE(bends({1, low, true, false}, {1, low, false, false}));
  EXPECT_FALSE(bends({1, low, false, false}, {1, low, true, false}));
  EXPECT_FALSE(bends({1, low, true, true}, {1, low, true, false}));  // primary takes no part

  Section* first = As<Section>(*m_lowObject);
  Section* second = As<Section>(*m_highObject);
  Instance* instance = As<Instance>(*m_lowObject);
  // The number decides first, although it is the last member of the record: the second section
  // with 3 precedes the first with 4. Then come the section's tag and finally the instance, with
  // none before one.
  const SectionClusterDataLessThan clusters;
  EXPECT_TRUE(clusters({second, nullptr, 3}, {first, nullptr, 4}));
  EXPECT_TRUE(clusters({first, nullptr, 3}, {second, nullptr, 3}));
  EXPECT_FALSE(clusters({second, nullptr, 3}, {first, nullptr, 3}));
  EXPECT_TRUE(clusters({first, nullptr, 3}, {first, instance, 3}));
  EXPECT_FALSE(clusters({first, instance, 3}, {first, instance, 3}));

  const PatternPositionLessThan positions;
  // Two default positions must tie, as a strict order never puts an item before its equal.
  EXPECT_FALSE(positions(PatternPosition(), PatternPosition()));
}

TEST_F(KernelTest, EntitiesByIdentifierAndTolerantOrder) {
  const LX_TAG_t block = zem::fixtures::Block();
  const std::vector<LX_TAG_t> faces = zem::fixtures::Faces(block);
  ASSERT_GE(faces.size(), 2u);
  const EntityLessThanById byId;
  // The kernel assigns the identifiers, so the test asks only that one direction holds and not
  // both or neither.
  EXPECT_NE(byId(faces[0], faces[1]), byId(faces[1], faces[0]));
  EXPECT_FALSE(byId(faces[0], faces[0]));
  const EntityOrderLessThan byGeometry(EntityCompareOptions(0, 0));
  EXPECT_FALSE(byGeometry(faces[0], faces[0]));
  // Two distinct faces of the block must not tie under the geometric order either; which one comes
  // first is left open.
  EXPECT_NE(byGeometry(faces[0], faces[1]), byGeometry(faces[1], faces[0]));
}

// The host's priorities between features 11, 12 and 13: 11 before 12 as both answers agree,
// 12 and 13 each claim to come first, 11 and 13 have no opinion.
ZEM::FeaturePriority HostPriority(int, int a, int b) {
  // Answer 0 puts the first feature ahead, 1 puts the second ahead, and 2 expresses no preference.
  auto answer = [](int x, int y) {
    if (x == 11 && y == 12) return 0;
    if (x == 12 && y == 11) return 1;
    // Both argument orders get the answer 0, so the host contradicts itself for this pair. The
    // functor must not pass that on to a sort.
    if ((x == 12 && y == 13) || (x == 13 && y == 12)) return 0;
    return 2;
  };
  return static_cast<ZEM::FeaturePriority>(answer(a, b));
}

TEST_F(SessionTest, FeatureOrdersStayStrictWhateverTheHostAnswers) {
  // Tags that are no toolkit features share one identifier, so ties go by tag.
  const FeatureLessThanById byId;
  EXPECT_TRUE(byId(11, 12));
  EXPECT_FALSE(byId(12, 11));
  EXPECT_FALSE(byId(12, 12));

  // Made before any host callback is set, this order has no opinion and treats all features as
  // equivalent.
  const RecreateFeaturePriorityLessThan none(*m_session);
  EXPECT_FALSE(none(11, 12));
  EXPECT_FALSE(none(12, 11));

  m_session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, &HostPriority, nullptr);
  // A new functor is made once the callback is in place, so its answers for 11 and 12 can be told
  // from those of the one above.
  const RecreateFeaturePriorityLessThan order(*m_session);
  EXPECT_TRUE(order(11, 12));
  EXPECT_FALSE(order(12, 11));
  EXPECT_FALSE(order(12, 12));
  // Contradicting answers fall back to the identifiers: never both ways true.
  EXPECT_FALSE(order(12, 13) && order(13, 12));
  // Without an opinion from the host neither direction holds: the identifiers are not used as a
  // tie-break here, only for contradictions.
  EXPECT_FALSE(order(11, 13));
  EXPECT_FALSE(order(13, 11));
  // The duplicate 12 makes the sort meet equal features as well. Only the number of entries is
  // checked afterwards, not their order.
  std::vector<int32_t> features = {13, 12, 11, 12};
  std::stable_sort(features.begin(), features.end(), order);
  EXPECT_EQ(features.size(), 4u);
}

}  // namespace
}  // namespace modeltest
