// The finder's hand-over of candidate groups to the host's found-relationship callback, over the
// faces of a real holed block: what the host is shown, what comes back when it answers, regroups
// or names a member it was not shown, the self-symmetric candidate that never reaches it, and
// the symmetry records handed over and dropped.
#include <algorithm>
#include <functional>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Members = std::vector<FoundRelationshipMember>;
using Groups = std::vector<Members>;
constexpr auto kIdentical = ZEM::GeometricFindRelationshipTypeIdentical;

class GeometricFinderHostCallbackTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_body = fx::BlockWithHole(10, 20, 30, 2);
    m_faces = fx::Faces(m_body);
    ASSERT_GE(m_faces.size(), 7u);
    m_options = m_session->GetGeometricFindOptions();
    ASSERT_NE(m_options, nullptr);
    m_options->SetFoundRelationshipCallback(&Host);
    m_finder = std::make_unique<GeometricFinder>(m_session, false, false);
    m_finder->Initialise(false, m_options);
    s_current = this;
  }
  void TearDown() override {
    s_current = nullptr;
    m_finder.reset();
    SessionTest::TearDown();
  }
  static void Host(int sessionTag, int informationTag) {
    GeometricFinderHostCallbackTest* test = s_current;
    if (test == nullptr || sessionTag != test->m_session->GetTag()) return;
    ++test->m_calls;
    auto* information = dynamic_cast<FoundRelationshipInformation*>(
        test->m_session->GetTagManager()->FindTaggedEntityFromTag(informationTag));
    EXPECT_NE(information, nullptr);
    if (information == nullptr) return;
    EXPECT_TRUE(information->GetIsInCallback());
    if (test->m_host) test->m_host(*information);
  }
  FoundRelationshipMember Face(int n) const {
    return FoundRelationshipMember(RefDefPair(m_faces[n], nullptr));
  }
  RelationshipMemberDataUnit Unit(int n) const {
    return RelationshipMemberDataUnit(m_faces[n], 0, ZEM::RelationshipMemberTypeEntity);
  }

  static inline GeometricFinderHostCallbackTest* s_current = nullptr;
  LX_TAG_t m_body = 0;
  std::vector<int32_t> m_faces;
  GeometricFindOptions* m_options = nullptr;
  std::unique_ptr<GeometricFinder> m_finder;
  int m_calls = 0;
  std::function<void(FoundRelationshipInformation&)> m_host;
};

// The host sees the groups as member data with one index per group, the kind and the finder;
// by its answer the groups come back as they were, regrouped, one member a group, or without a
// member it was not shown. The indices handed out move the next index on.
TEST_F(GeometricFinderHostCallbackTest, TheHostsAnswerDecidesTheGroups) {
  const Groups groups{{Face(0), Face(1)}, {Face(2), Face(3), Face(4)}};
  struct Case {
    const char* what;
    bool modify;
    RelationshipMemberGroupings regrouped;
    Groups expected;
  };
  const Case cases[] = {
      {"unchanged", false, {}, groups},
      {"regrouped", true, {{Unit(4), Unit(0)}, {Unit(1), Unit(2), Unit(3)}},
       {{Face(4), Face(0)}, {Face(1), Face(2), Face(3)}}},
      {"no groupings", true, {}, {{Face(0)}, {Face(1)}, {Face(2)}, {Face(3)}, {Face(4)}}},
      {"a member not shown", true, {{Unit(0), Unit(5)}}, {{Face(0)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t maxBefore = -1;
    m_host = [&](FoundRelationshipInformation& information) {
      EXPECT_EQ(information.GetFoundRelationshipType(), kIdentical);
      EXPECT_EQ(information.GetGeometricFinder(), m_finder.get());
      EXPECT_EQ(information.GetNumberOfMemberData(), 5);
      RelationshipMemberGroupings shown;
      information.GetMemberGroupings(shown);
      EXPECT_EQ(shown, (RelationshipMemberGroupings{{Unit(0), Unit(1)},
                                                    {Unit(2), Unit(3), Unit(4)}}));
      std::vector<int32_t> indices;
      information.GetRelationshipIndices(indices);
      maxBefore = information.GetMaxIndex();
      EXPECT_EQ(indices, (std::vector<int32_t>{maxBefore, maxBefore + 1}));
      EXPECT_FALSE(information.IsModified());
      int count = 0;
      for (const auto& group : c.regrouped) count += static_cast<int>(group.size());
      if (c.modify) information.SetMemberGroupings(c.regrouped, count);
    };
    std::vector<SymmetricMembersInfo> symmetry;
    Groups answer{{Face(6)}};
    const int calls = m_calls;
    EXPECT_EQ(
        m_finder->CallFoundRelationshipCallback(groups, kIdentical, nullptr, symmetry, answer),
        c.modify);
    EXPECT_EQ(m_calls, calls + 1);
    EXPECT_EQ(answer, c.expected);
    const FoundRelationshipInformation* information = m_session->GetFoundRelationshipInformation();
    ASSERT_NE(information, nullptr);
    EXPECT_FALSE(information->GetIsInCallback());
    std::vector<int32_t> indices;
    information->GetRelationshipIndices(indices);
    if (!indices.empty()) {
      EXPECT_EQ(information->GetMaxIndex(),
                std::max(*std::max_element(indices.begin(), indices.end()), maxBefore) + 1);
    }
  }
}

// A self-symmetric symmetric candidate only takes an index; the host is not called.
TEST_F(GeometricFinderHostCallbackTest, ASelfSymmetricCandidateNeverReachesTheHost) {
  FoundRelationshipAuxInfo info(ZEM::GeometricFindRelationshipTypeSymmetric,
                                RefDefPair(m_faces[6], nullptr), nullptr, true);
  const Groups groups{{Face(0), Face(1), Face(2)}};
  std::vector<SymmetricMembersInfo> symmetry;
  Groups answer;
  EXPECT_FALSE(m_finder->CallFoundRelationshipCallback(
      groups, ZEM::GeometricFindRelationshipTypeSymmetric, &info, symmetry, answer));
  EXPECT_EQ(m_calls, 0);
  EXPECT_EQ(answer, groups);
  ASSERT_NE(m_session->GetFoundRelationshipInformation(), nullptr);
  EXPECT_EQ(m_session->GetFoundRelationshipInformation()->GetMaxIndex(), 1);
}

// For other kinds the host is shown the pairs, then the records of a member with itself about
// a plane some pair uses; a self record the host drops takes that plane's self pairs off the
// auxiliary information.
TEST_F(GeometricFinderHostCallbackTest, SymmetryRecordsHandedOverAndDropped) {
  const FoundRelationshipAuxInfo::PlaneKey plane{{m_faces[5], nullptr}, nullptr};
  const FoundRelationshipAuxInfo::PlaneKey lonely{{m_faces[6], nullptr}, nullptr};
  auto record = [](int a, int b, const FoundRelationshipAuxInfo::PlaneKey& key) {
    SymmetricMembersInfo r;
    r.firstMember = a;
    r.secondMember = b;
    r.symmetryPlane = key;
    return r;
  };
  std::vector<SymmetricMembersInfo> symmetry{record(2, 2, plane), record(3, 3, lonely),
                                             record(0, 1, plane)};
  FoundRelationshipAuxInfo info(kIdentical, 0);
  info.symmetricMemberPairs[plane] = {{Face(2), Face(2)}, {Face(0), Face(1)}};
  std::vector<SymmetricMembersInfo> shown;
  m_host = [&](FoundRelationshipInformation& information) {
    information.GetSymmetryInfoData(shown);
    information.SetSymmetryInfoData({record(1, 0, plane)});
  };
  const Groups groups{{Face(0), Face(1), Face(2), Face(3)}};
  Groups answer;
  m_finder->CallFoundRelationshipCallback(groups, kIdentical, &info, symmetry, answer);
  EXPECT_EQ(shown, (std::vector<SymmetricMembersInfo>{record(0, 1, plane), record(2, 2, plane)}));
  EXPECT_EQ(symmetry, std::vector<SymmetricMembersInfo>{record(0, 1, plane)});
  ASSERT_EQ(info.symmetricMemberPairs[plane].size(), 1u);
  EXPECT_EQ(info.symmetricMemberPairs[plane][0].first, Face(0));
}

// A coplaxis candidate shows its auxiliary pairs and its plane.
TEST_F(GeometricFinderHostCallbackTest, ACoplaxisCandidateShowsItsPlane) {
  GeometryData plane;
  plane.point = Vec(1, 2, 3);
  plane.direction = Dir(0, 0, 1);
  FoundRelationshipAuxInfo::RefDefPairSet pairs{{m_faces[5], nullptr}};
  FoundRelationshipAuxInfo info(ZEM::GeometricFindRelationshipTypeCoplaxis, 0, plane, pairs);
  bool seen = false;
  m_host = [&](FoundRelationshipInformation& information) {
    EXPECT_EQ(information.GetAuxiliaryInfo(), pairs);
    Vec point;
    Dir normal;
    information.GetCoplaxisPlaneData(point, normal);
    EXPECT_EQ(point.y, 2.0);
    EXPECT_EQ(normal.z, 1.0);
    seen = true;
  };
  std::vector<SymmetricMembersInfo> symmetry;
  Groups answer;
  m_finder->CallFoundRelationshipCallback({{Face(0), Face(1)}},
                                          ZEM::GeometricFindRelationshipTypeCoplaxis, &info,
                                          symmetry, answer);
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace modeltest
