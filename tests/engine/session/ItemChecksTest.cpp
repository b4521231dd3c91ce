// The item checks' walk over caller-given maps, and the structure test before sparse solving:
// the paths that end before the per-class checks and the pattern kinds' own answers are asked.
#include "../model/base/ModelTestSupport.h"
#include "model/objects/Mirror.h"
#include "model/objects/CircularPattern.h"

namespace modeltest {
namespace {

using ItemChecks = SessionTest;

// Keys the checks do not know, and objects they must not touch, add nothing.
TEST_F(ItemChecks, UnknownKeysAndForeignObjectsAreSkipped) {
  // Filed in the session under the corner type code, but not a corner.
  auto* impostor = new TestObject(m_session, ZEM::ObjectTypeCorner);
  TestObject unfiled(nullptr, ZEM::ObjectTypeWrapCut);
  alignas(TestObject) unsigned char junk[sizeof(TestObject)] = {};
  auto* bogus = reinterpret_cast<Object*>(junk);

  struct Row {
    const char* what;
    std::map<ZEM::CheckItemType, std::vector<int32_t>> tagItems;
    std::map<ZEM::CheckItemType, std::vector<Object*>> objectItems;
  };
  const auto key = [](int value) { return static_cast<ZEM::CheckItemType>(value); };
  const std::vector<Row> rows = {
      {"tag items under object keys and unknown keys", {{key(2), {1, 2}}, {key(6), {3}}}, {}},
      {"empty lists under the tag keys", {{key(0), {}}, {key(1), {}}}, {}},
      {"object items under tag keys and unknown keys",
       {},
       {{key(0), {impostor}}, {key(7), {impostor}}}},
      {"null, unfiled and never-made objects",
       {},
       {{key(3), {nullptr, &unfiled}}, {key(4), {bogus}}, {key(5), {bogus, nullptr}}}},
      {"a filed object of another class than its key", {}, {{key(2), {impostor}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<int32_t> tags{9};
    std::vector<ZEM::InvalidityType> codes{ZEM::InvalidityTypeNone};
    EXPECT_EQ(m_session->CheckItems(row.tagItems, row.objectItems, tags, codes), 0u);
    EXPECT_TRUE(tags.empty());
    EXPECT_TRUE(codes.empty());
  }
  std::vector<TaggedEntity*> dead{impostor};
  DestroyObjectsAndReleaseTags(m_session, dead);
}

// A structure object of the given kind, outside any session, with no rollback state.
template <class Kind>
class Unfiled : public Kind {
 public:
  Unfiled() : Kind(nullptr) {}
  RollableEntity* RollbackCreateState() override { return nullptr; }
  void RollbackRestoreState(RollableEntity*) override {}
  void CopyToState(RollableEntity*) override {}
  void RestoreState(RollableEntity*) override {}
};

// A pattern whose own answer is no; it records the flags it was asked with.
class AnsweringPattern : public Unfiled<CircularPattern> {
 public:
  bool IsSupportedForSparseSolving(bool firstOnly, bool inRigid) override {
    asked.emplace_back(firstOnly, inRigid);
    return false;
  }
  std::vector<std::pair<bool, bool>> asked;
};

TEST(SparseSolving, ThePatternIsAskedWithItsPlaceInTheTwoLists) {
  AnsweringPattern pattern;
  AnsweringPattern other;
  struct Row {
    std::vector<StructureObject*> edited, rigid;
    bool firstOnly, inRigid;
  };
  const std::vector<Row> rows = {
      {{}, {}, true, false},
      {{&other, &pattern}, {}, false, false},
      {{&other}, {&pattern}, true, true},
      {{&pattern}, {&other, &pattern}, false, true},
  };
  for (const Row& row : rows) {
    pattern.asked.clear();
    EXPECT_FALSE(CheckPatternSupportsSparseSolving(&pattern, row.edited, row.rigid));
    ASSERT_EQ(pattern.asked.size(), 1u);
    EXPECT_EQ(pattern.asked[0], std::make_pair(row.firstOnly, row.inRigid));
  }
  EXPECT_TRUE(other.asked.empty());
}

// A pattern whose own answer is yes.
class WillingPattern : public Unfiled<CircularPattern> {
 public:
  bool IsSupportedForSparseSolving(bool, bool) override { return true; }
};

// A pattern of faces passes only while its reference list has fewer than two entries.
TEST(SparseSolving, AFacePatternPassesOnlyWithFewerThanTwoReferenceEntries) {
  WillingPattern pattern;
  ASSERT_EQ(pattern.GetMemberObjectType(), 0);
  pattern.GetOccurrences().resize(1);
  EXPECT_TRUE(CheckPatternSupportsSparseSolving(&pattern, {}, {}));
  pattern.GetOccurrences().resize(6);
  EXPECT_FALSE(CheckPatternSupportsSparseSolving(&pattern, {}, {}));
}

TEST(SparseSolving, OnlyPatternsCanBeSolvedSparsely) {
  Unfiled<Mirror> mirror;
  EXPECT_FALSE(CheckPatternSupportsSparseSolving(nullptr, {}, {}));
  EXPECT_FALSE(CheckPatternSupportsSparseSolving(&mirror, {}, {&mirror}));
}

}  // namespace
}  // namespace modeltest
