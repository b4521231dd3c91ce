// What the host reads and replaces of a found relationship while the finder reports it: the
// found-relationship callback of a real find on a boss row, where the three tops make one class,
// read and regrouped through the front; the information's records read and checked on their own;
// and the codes of every entry for bad input.
#include <zem/RelationshipMemberData.h>
#include <zem/RelationshipSymmetryData.h>
#include <zem/Slots.h>

#include <algorithm>
#include <functional>
#include <set>

#include "FrontTestSupport.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometricFinderCache.h"
#include "finders/relationships/MissedRelationshipsOptions.h"
#include "finders/relationships/RelationshipFinder.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Raw;
using Members = ZEM::Array<ZEM::RelationshipMemberData>;
using Groupings = ZEM::Array<Members>;
using SymmetryRecords = ZEM::Array<ZEM::RelationshipSymmetryData>;

constexpr ZEM::ResultType kUntouched = ZEM::ResultTypeKernelRollbackOff;

ZEM::Array<ZEM::Array<int>> SeedOf(int32_t body, int32_t face) {
  ZEM::Array<int> item;
  item.Add(body);
  item.Add(face);
  ZEM::Array<ZEM::Array<int>> seeds;
  seeds.Add(item);
  return seeds;
}

class FoundRelationshipInformationTest : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_engine = Engine(session);
    ASSERT_NE(m_engine, nullptr);
    m_handle = HandleFor(session->GetTag());
    m_options = m_engine->GetGeometricFindOptions();
    ASSERT_NE(m_options, nullptr);
    fronttest::FindIdenticalPlanesOnly(*m_options);
    m_options->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
    m_body = fx::BlockWithBossRow(3);
    m_tops = fronttest::BossTops(m_body);
    ASSERT_EQ(m_tops.size(), 3u);
    s_current = this;
  }
  void TearDown() override {
    s_current = nullptr;
    LXUtils().EntityDelete(m_body);
    KernelFront::TearDown();
  }

  // The host's found-relationship callback: counts the calls and runs the test's host.
  static void HostCallback(int sessionTag, int information) {
    FoundRelationshipInformationTest* test = s_current;
    if (test == nullptr || sessionTag != test->session->GetTag()) return;
    ++test->m_calls;
    if (test->m_host) test->m_host(information);
  }

  // Finds from the first top with the host's callback; the classes found, by their members.
  std::vector<std::set<int32_t>> FindClasses() {
    m_options->SetFoundRelationshipCallback(&HostCallback);
    ZEM::ResultType result = kUntouched;
    Raw<slots::FindGeometricRelations>()(&m_handle, SeedOf(m_body, m_tops[0]),
                                         ZEM::Array<ZEM::Array<int>>(), &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    ZEM::Array<int> found;
    Raw<slots::GetFoundRelations>()(&m_handle, &found, &result);
    std::vector<std::set<int32_t>> classes;
    for (int i = 0; i < found.GetSize(); ++i) {
      auto* equivalence = dynamic_cast<EquivalenceClass*>(
          m_engine->GetTagManager()->FindTaggedEntityFromTag(found[i]));
      if (equivalence == nullptr) continue;
      std::set<int32_t> members;
      for (Object* member : equivalence->GetMembers())
        if (auto* reference = dynamic_cast<Reference*>(member))
          members.insert(reference->GetRefDefPair().first);
      classes.push_back(members);
    }
    return classes;
  }

  int ReferenceOn(int32_t face) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int reference = session->CreateReference(face, 0, result);
    EXPECT_EQ(result, 0);
    return reference;
  }

  static inline FoundRelationshipInformationTest* s_current = nullptr;
  Interaction* m_engine = nullptr;
  ZEM::SessionHandle m_handle{};
  GeometricFindOptions* m_options = nullptr;
  int32_t m_body = 0;
  std::vector<int32_t> m_tops;
  int m_calls = 0;
  std::function<void(int)> m_host;
};

Members MembersOf(std::initializer_list<int32_t> faces) {
  Members members;
  for (int32_t face : faces)
    members.Add(ZEM::RelationshipMemberData(face, 0, ZEM::RelationshipMemberTypeEntity));
  return members;
}

// Inside the callback the host sees the candidate of the three tops: its kind, one grouping of
// the three entities, one index for it, no coplaxis plane, no auxiliary entities and no
// symmetry; the find answers as proposed.
TEST_F(FoundRelationshipInformationTest, TheHostReadsTheCandidateInsideTheCallback) {
  bool read = false;
  m_host = [&](int information) {
    ZEM::ResultType result = kUntouched;
    if (session->FoundRelationshipInformationGetType(information, result) !=
        ZEM::GeometricFindRelationshipTypeIdentical)
      return;
    EXPECT_EQ(result, 0);
    Groupings groupings;
    groupings.Add(MembersOf({-1}));
    session->FoundRelationshipInformationGetMemberGroupings(information, groupings, result);
    EXPECT_EQ(result, 0);
    if (groupings.GetSize() != 1 || groupings[0].GetSize() != 3) return;
    std::set<int32_t> faces;
    for (int m = 0; m < 3; ++m) {
      EXPECT_EQ(groupings[0][m].GetInstance(), 0);
      EXPECT_EQ(groupings[0][m].GetType(), ZEM::RelationshipMemberTypeEntity);
      faces.insert(groupings[0][m].GetIndex());
    }
    EXPECT_EQ(faces, std::set<int32_t>(m_tops.begin(), m_tops.end()));

    ZEM::Array<int> indices;
    session->FoundRelationshipInformationGetFoundRelationshipIndices(information, indices, result);
    EXPECT_EQ(indices.GetSize(), 1);
    EXPECT_FALSE(session->FoundRelationshipInformationGetIsPreConfigureFind(information));

    double origin[3] = {7, 7, 7}, direction[3] = {7, 7, 7};
    session->FoundRelationshipInformationGetCoplaxisPlaneData(information, origin, direction,
                                                              result);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound) << "not a coplaxis candidate";
    EXPECT_EQ(origin[0], 7.0);

    ZEM::Array<int> auxiliary;
    auxiliary.Add(-1);
    session->FoundRelationshipInformationGetAuxiliaryInfo(information, auxiliary, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(auxiliary.GetSize(), 0);

    SymmetryRecords symmetry;
    symmetry.Add(ZEM::RelationshipSymmetryData(-1, 0, 0, 0));
    session->FoundRelationshipInformationGetSymmetryInfoData(information, symmetry, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(symmetry.GetSize(), 1) << "without records the array is left as it was";
    read = true;
  };
  const auto classes = FindClasses();
  EXPECT_GE(m_calls, 1);
  EXPECT_TRUE(read);
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes[0], std::set<int32_t>(m_tops.begin(), m_tops.end()));
}

// The host's regrouping is what the finder makes: two tops kept together and the third alone,
// or no groupings at all, which leaves every top alone; a top alone makes no class. Each
// grouping, and without groupings each member, takes one relationship index.
TEST_F(FoundRelationshipInformationTest, TheHostsRegroupingDecidesTheClasses) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> groups;  // positions of the tops
    size_t classes;
    size_t firstClassSize;
    int indices;
  };
  const Case cases[] = {
      {"two and one", {{0, 1}, {2}}, 1, 2, 2},
      {"none", {}, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> indicesSeen;
    m_host = [&](int information) {
      ZEM::ResultType kindResult = kUntouched;
      if (session->FoundRelationshipInformationGetType(information, kindResult) !=
          ZEM::GeometricFindRelationshipTypeIdentical)
        return;
      Groupings groupings;
      for (const std::vector<int>& group : c.groups) {
        Members members;
        for (int position : group)
          members.Add(ZEM::RelationshipMemberData(m_tops[position], 0,
                                                  ZEM::RelationshipMemberTypeEntity));
        groupings.Add(members);
      }
      ZEM::ResultType result = kUntouched;
      session->FoundRelationshipInformationSetMemberGroupings(information, groupings, result);
      EXPECT_EQ(result, 0);
      Groupings back;
      session->FoundRelationshipInformationGetMemberGroupings(information, back, result);
      EXPECT_EQ(back, groupings);
      ZEM::Array<int> indices;
      session->FoundRelationshipInformationGetFoundRelationshipIndices(information, indices,
                                                                       result);
      indicesSeen.push_back(indices.GetSize());
    };
    const auto classes = FindClasses();
    ASSERT_EQ(classes.size(), c.classes);
    if (c.classes > 0) {
      EXPECT_EQ(classes[0].size(), c.firstClassSize);
      EXPECT_EQ(classes[0].count(m_tops[2]), 0u);
    }
    ASSERT_EQ(indicesSeen.size(), 1u);
    EXPECT_EQ(indicesSeen[0], c.indices);
  }
}

// A later candidate holds the class of the tops as a nested member, named by its index among
// the finder's found relationships: the host reads that relationship's kind and members by the
// index; an index outside them answers 1.
TEST_F(FoundRelationshipInformationTest, NestedMembersReadByIndexInsideTheCallback) {
  bool read = false;
  m_host = [&](int information) {
    ZEM::ResultType result = kUntouched;
    Groupings groupings;
    session->FoundRelationshipInformationGetMemberGroupings(information, groupings, result);
    if (read || groupings.GetSize() != 1 || groupings[0].GetSize() != 1 ||
        groupings[0][0].GetType() != ZEM::RelationshipMemberTypeFoundRelationship)
      return;
    read = true;
    const int index = groupings[0][0].GetIndex();
    EXPECT_EQ(groupings[0][0].GetInstance(), 0);
    EXPECT_EQ(session->FoundRelationshipGetType(index, result),
              ZEM::GeometricFindRelationshipTypeIdentical);
    EXPECT_EQ(result, 0);
    Members members = MembersOf({-1});
    session->FoundRelationshipGetMemberData(index, members, result);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(members.GetSize(), 4) << "appended";
    std::set<int32_t> faces;
    for (int m = 1; m < 4; ++m) {
      EXPECT_EQ(members[m].GetType(), ZEM::RelationshipMemberTypeEntity);
      EXPECT_EQ(members[m].GetInstance(), 0);
      faces.insert(members[m].GetIndex());
    }
    EXPECT_EQ(faces, std::set<int32_t>(m_tops.begin(), m_tops.end()));

    const int count = static_cast<int>(
        m_engine->GetRelationshipFinder().GetGeometricFinder()->GetFoundRelationships().size());
    for (int outside : {-1, count}) {
      members.RemoveAll();
      EXPECT_EQ(session->FoundRelationshipGetType(outside, result),
                ZEM::GeometricFindRelationshipTypeMax);
      EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
      session->FoundRelationshipGetMemberData(outside, members, result);
      EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
      EXPECT_EQ(members.GetSize(), 0);
    }
  };
  EXPECT_EQ(FindClasses().size(), 1u);
  EXPECT_TRUE(read);
}

// The records of an information read through the front: the symmetry planes and auxiliary
// entities as the session's one reference for each, stopping at one with none; the coplaxis
// plane of a coplaxis candidate.
TEST_F(FoundRelationshipInformationTest, RecordsReadAsReferences) {
  const int plane = ReferenceOn(m_tops[0]);
  const int other = ReferenceOn(m_tops[1]);
  FoundRelationshipInformation* information = m_engine->CreateFoundRelationshipInformation();
  ASSERT_NE(information, nullptr);
  const int tag = information->GetTag();
  SymmetricMembersInfo first, unreferenced;
  first.firstMember = 0;
  first.secondMember = 1;
  first.symmetryPlane = {{m_tops[0], nullptr}, nullptr};
  unreferenced.symmetryPlane = {{m_tops[2], nullptr}, nullptr};
  information->SetSymmetryInfoData({first, unreferenced});
  information->SetAuxiliaryInfo({{m_tops[1], nullptr}, {m_tops[2], nullptr}});

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  SymmetryRecords symmetry;
  session->FoundRelationshipInformationGetSymmetryInfoData(tag, symmetry, result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "the second plane has no reference";
  ASSERT_EQ(symmetry.GetSize(), 1);
  int reference = 0, instance = -1;
  symmetry[0].GetSymmetryPlane(reference, instance);
  EXPECT_EQ(reference, plane);
  EXPECT_EQ(instance, 0);
  EXPECT_EQ(symmetry[0].GetMemberGroupIdSideOne(), 0);
  EXPECT_EQ(symmetry[0].GetMemberGroupIdSideTwo(), 1);

  ZEM::Array<int> auxiliary;
  session->FoundRelationshipInformationGetAuxiliaryInfo(tag, auxiliary, result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  ASSERT_EQ(auxiliary.GetSize(), 1);
  EXPECT_EQ(auxiliary[0], other);

  information->SetFoundRelationshipType(ZEM::GeometricFindRelationshipTypeCoplaxis);
  information->SetCoplaxisPlaneData(Vec(1, 2, 3), Dir(0, 0, 1));
  double origin[3], direction[3];
  session->FoundRelationshipInformationGetCoplaxisPlaneData(tag, origin, direction, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(origin[1], 2.0);
  EXPECT_EQ(direction[2], 1.0);
  session->FoundRelationshipInformationGetCoplaxisPlaneData(tag, nullptr, direction, result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound) << "no place for the origin";
  EXPECT_FALSE(session->FoundRelationshipInformationGetIsPreConfigureFind(tag)) << "no finder";
}

// The host may reorder the symmetry records, swap their sides and drop those of a group with
// itself; anything else answers 1 and leaves the records as they were.
TEST_F(FoundRelationshipInformationTest, SymmetryRecordsReplacedOnlyByTheSameRecords) {
  const int plane = ReferenceOn(m_tops[0]);
  const int otherPlane = ReferenceOn(m_tops[1]);
  FoundRelationshipInformation* information = m_engine->CreateFoundRelationshipInformation();
  const int tag = information->GetTag();
  SymmetricMembersInfo pair, self;
  pair.firstMember = 0;
  pair.secondMember = 1;
  pair.symmetryPlane = {{m_tops[0], nullptr}, nullptr};
  self.firstMember = self.secondMember = 2;
  self.symmetryPlane = pair.symmetryPlane;
  const std::vector<SymmetricMembersInfo> current{pair, self};

  using R = ZEM::RelationshipSymmetryData;
  struct Case {
    const char* what;
    std::vector<R> records;
    ZEM::ResultType code;
  };
  const Case cases[] = {
      {"reordered, sides swapped", {R(plane, 0, 2, 2), R(plane, 0, 1, 0)}, ZEM::ResultTypeSuccess},
      {"the self record dropped", {R(plane, 0, 0, 1)}, ZEM::ResultTypeSuccess},
      {"the pair dropped", {R(plane, 0, 2, 2)}, ZEM::ResultTypeObjectNotFound},
      {"a record added", {R(plane, 0, 0, 1), R(plane, 0, 2, 2), R(plane, 0, 3, 4)},
       ZEM::ResultTypeObjectNotFound},
      {"another plane", {R(otherPlane, 0, 0, 1)}, ZEM::ResultTypeObjectNotFound},
      {"reference tag 0", {R(0, 0, 0, 1)}, ZEM::ResultTypeObjectNotFound},
      {"a tag naming no reference", {R(m_body, 0, 0, 1)}, ZEM::ResultTypeObjectNotFound},
      {"a tag naming no instance", {R(plane, plane, 0, 1)}, ZEM::ResultTypeObjectNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    information->SetSymmetryInfoData(current);
    SymmetryRecords records;
    for (const R& r : c.records) records.Add(r);
    ZEM::ResultType result = kUntouched;
    session->FoundRelationshipInformationSetSymmetryInfoData(tag, records, result);
    EXPECT_EQ(result, c.code);
    std::vector<SymmetricMembersInfo> after;
    information->GetSymmetryInfoData(after);
    if (c.code != 0) {
      EXPECT_EQ(after, current);
      continue;
    }
    ASSERT_EQ(after.size(), c.records.size());
    EXPECT_EQ(after[0].firstMember, c.records[0].GetMemberGroupIdSideOne());
  }
}

// Bad input: no session, a tag naming nothing or another kind of object, no information behind
// the index entries; every entry answers its code and changes nothing.
TEST_F(FoundRelationshipInformationTest, BadInputAnswersItsCode) {
  const int reference = ReferenceOn(m_tops[0]);
  for (int handleTag : {0, session->GetTag()}) {
    const bool noSession = handleTag == 0;
    ZEM::SessionHandle handle = HandleFor(handleTag);
    for (int tag : {0, m_body, reference}) {
      SCOPED_TRACE(testing::Message() << "session " << handleTag << " tag " << tag);
      ZEM::ResultType result = kUntouched;
      ZEM::Array<int> ints;
      ints.Add(-1);
      Members members = MembersOf({-1});
      Groupings groupings;
      groupings.Add(members);
      SymmetryRecords symmetry;
      symmetry.Add(ZEM::RelationshipSymmetryData(reference, 0, 0, 1));
      double point[3] = {7, 7, 7};

      auto expectFive = [&](const char* entry) {
        EXPECT_EQ(result, ZEM::ResultTypeFailure) << entry;
        result = kUntouched;
      };
      EXPECT_EQ(Raw<slots::FoundRelationshipInformationGetType>()(&handle, tag, &result),
                ZEM::GeometricFindRelationshipTypeMax);
      expectFive("type");
      Raw<slots::FoundRelationshipInformationGetAuxiliaryInfo>()(&handle, tag, ints, &result);
      expectFive("auxiliary");
      Raw<slots::FoundRelationshipInformationGetCoplaxisPlaneData>()(&handle, tag, point, point,
                                                                     &result);
      expectFive("coplaxis");
      Raw<slots::FoundRelationshipInformationGetFoundRelationshipIndices>()(&handle, tag, ints,
                                                                            &result);
      expectFive("indices");
      Raw<slots::FoundRelationshipInformationGetMemberGroupings>()(&handle, tag, groupings,
                                                                   &result);
      expectFive("groupings");
      Raw<slots::FoundRelationshipInformationSetMemberGroupings>()(&handle, tag, groupings,
                                                                   &result);
      expectFive("set groupings");
      Raw<slots::FoundRelationshipInformationGetSymmetryInfoData>()(&handle, tag, symmetry,
                                                                    &result);
      expectFive("symmetry");
      Raw<slots::FoundRelationshipInformationSetSymmetryInfoData>()(&handle, tag, symmetry,
                                                                    &result);
      expectFive("set symmetry");
      EXPECT_FALSE(Raw<slots::FoundRelationshipInformationGetIsPreConfigureFind>()(&handle, tag));
      // Without information, the index entries have no finder to read.
      EXPECT_EQ(Raw<slots::FoundRelationshipGetType>()(&handle, 0, &result),
                ZEM::GeometricFindRelationshipTypeMax);
      expectFive("type by index");
      Raw<slots::FoundRelationshipGetMemberData>()(&handle, 0, members, &result);
      expectFive("members by index");
      EXPECT_EQ(ints.GetSize(), 1);
      EXPECT_EQ(ints[0], -1);
      EXPECT_EQ(groupings.GetSize(), 1);
      EXPECT_EQ(members.GetSize(), 1);
      EXPECT_EQ(symmetry.GetSize(), 1);
      EXPECT_EQ(point[0], 7.0);
      if (noSession) break;
    }
  }
  EXPECT_EQ(m_engine->GetFoundRelationshipInformation(), nullptr) << "nothing was made";
}

// The missed find reports to the host through a finder of its own, which goes when the find
// ends: the session's information is then left without a finder, and the host's later reads
// answer as for none instead of reaching it.
TEST_F(FoundRelationshipInformationTest, TheMissedFindLeavesTheInformationWithoutItsFinder) {
  FindClasses();
  const int before = m_calls;
  // The seed of a configure, which the missed find starts from.
  RelationshipFinder& sessionFinder = m_engine->GetRelationshipFinder();
  sessionFinder.TestVisitSeed({m_tops[0], nullptr});
  // A session object, which the session destroys.
  const auto* options = new MissedRelationshipsOptions(m_engine);
  std::vector<MissedRelationshipRecord> missed;
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  EXPECT_TRUE(sessionFinder.FindMissedRelationships(options, missed, code));
  ASSERT_GT(m_calls, before) << "the missed find reports to the host";
  const FoundRelationshipInformation* information = m_engine->GetFoundRelationshipInformation();
  ASSERT_NE(information, nullptr);
  EXPECT_EQ(information->GetGeometricFinder(), nullptr);
  EXPECT_FALSE(session->FoundRelationshipInformationGetIsPreConfigureFind(information->GetTag()));
  ZEM::ResultType result = kUntouched;
  EXPECT_EQ(session->FoundRelationshipGetType(0, result), ZEM::GeometricFindRelationshipTypeMax);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
}

}  // namespace
