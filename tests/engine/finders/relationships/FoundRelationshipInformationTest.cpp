// The candidate record the host's found-relationship callback reads and regroups, filled with
// the faces of a real holed block: relationship indices per valid grouping, the member
// comparison the finder makes after the callback, the modified mark, and what a clear and a
// rollback keep.
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFinder.h"
#include "model/objects/Instance.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Unit = RelationshipMemberDataUnit;
using Groupings = RelationshipMemberGroupings;
constexpr auto kEntity = ZEM::RelationshipMemberTypeEntity;
constexpr auto kNested = ZEM::RelationshipMemberTypeFoundRelationship;

class FoundRelationshipInformationTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_body = fx::BlockWithHole(10, 20, 30, 2);
    m_faces = fx::Faces(m_body);
    ASSERT_GE(m_faces.size(), 7u);
    m_info = m_session->CreateFoundRelationshipInformation();
    ASSERT_NE(m_info, nullptr);
  }
  Unit Face(int n, int32_t instance = 0, ZEM::RelationshipMemberType type = kEntity) const {
    return Unit(m_faces[n], instance, type);
  }
  // Groups of sizes 1, 2 and 3 over six distinct faces.
  Groupings OneTwoThree() const {
    return {{Face(0)}, {Face(1), Face(2)}, {Face(3), Face(4), Face(5)}};
  }

  LX_TAG_t m_body = 0;
  std::vector<int32_t> m_faces;
  FoundRelationshipInformation* m_info = nullptr;
};

TEST_F(FoundRelationshipInformationTest, FiledWithTheSessionOnceWithTheInitialValues) {
  EXPECT_EQ(FoundRelationshipInformation::Create(nullptr), nullptr);
  EXPECT_EQ(m_session->CreateFoundRelationshipInformation(), m_info);
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(m_info->GetTag()), m_info);
  EXPECT_EQ(m_info->GetObjectType(), ZEM::ObjectTypeFoundRelationshipInformation);
  EXPECT_EQ(m_info->GetFoundRelationshipType(), ZEM::GeometricFindRelationshipTypeMax);
  EXPECT_FALSE(m_info->IsModified() || m_info->IsCreated() || m_info->GetIsSelfSymmetry() ||
               m_info->GetIsInCallback());
  EXPECT_FALSE(m_info->GetIsPreConfigureFind());
  EXPECT_EQ(m_info->GetMaxIndex(), 0);
  Vec point(1, 1, 1);
  Dir normal;
  m_info->GetCoplaxisPlaneData(point, normal);
  EXPECT_EQ(point.x, 0.0);
  EXPECT_EQ(normal.x, 0.0);
  EXPECT_EQ(normal.y, 0.0);
  EXPECT_EQ(normal.z, 0.0);
}

// Indices start at maxIndex, one per grouping the kind accepts, and maxIndex stays; with a
// count below 1 the members described before are taken one by one.
TEST_F(FoundRelationshipInformationTest, RelationshipIndicesPerValidGrouping) {
  struct Case {
    ZEM::GeometricFindRelationshipType kind;
    int recount;  // indices when regrouped with count 0 after the six members
    std::vector<int32_t> indices;
  };
  const Case cases[] = {
      {ZEM::GeometricFindRelationshipTypePerpendicular, 0, {7}},
      {ZEM::GeometricFindRelationshipTypeSamePlane, 6, {7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    m_info->Clear();
    m_info->SetMaxIndex(7);
    m_info->SetMemberDataBeforeCallback(nullptr, OneTwoThree(), 6, c.kind, {});
    std::vector<int32_t> indices;
    m_info->GetRelationshipIndices(indices);
    EXPECT_EQ(indices, c.indices);
    EXPECT_TRUE(m_info->IsCreated());
    EXPECT_FALSE(m_info->IsModified());
    EXPECT_EQ(m_info->GetMaxIndex(), 7);
    EXPECT_EQ(m_info->GetNumberOfMemberData(), 6);

    m_info->SetMemberGroupings({}, 0);
    m_info->GetRelationshipIndices(indices);
    EXPECT_EQ(static_cast<int>(indices.size()), c.recount);
    if (c.recount > 0) { EXPECT_EQ(indices.front(), 7); }
    EXPECT_TRUE(m_info->IsModified());
    EXPECT_EQ(m_info->GetNumberOfMemberData(), 0);
    Groupings back;
    m_info->GetMemberGroupings(back);
    EXPECT_TRUE(back.empty());
  }
  // Its own groupings handed back keep their content.
  m_info->SetMemberDataBeforeCallback(nullptr, OneTwoThree(), 6,
                                      ZEM::GeometricFindRelationshipTypePerpendicular, {});
  Groupings own;
  m_info->GetMemberGroupings(own);
  m_info->SetMemberGroupings(own, 6);
  Groupings back;
  m_info->GetMemberGroupings(back);
  EXPECT_EQ(back, OneTwoThree());
}

TEST_F(FoundRelationshipInformationTest, MemberDataComparedAfterTheCallback) {
  Instance* instance = Instance::Create(m_session, ZEMBody(m_body), nullptr);
  ASSERT_NE(instance, nullptr);
  const int32_t it = instance->GetTag();
  // The same face in and out of the instance are two members; a type difference is not.
  m_info->SetMemberDataBeforeCallback(
      nullptr, {{Face(0), Face(0, it)}, {Face(1), Face(1, 0, kNested)}}, 3,
      ZEM::GeometricFindRelationshipTypeSameShape, {});
  struct Case {
    const char* name;
    RelationshipMemberDataUnitSet units;
    bool same;
    int result;
  };
  const Case cases[] = {
      {"same", {Face(0), Face(0, it), Face(1)}, true, 0},
      {"type differs", {Face(0), Face(0, it), Face(1, 0, kNested)}, false, 117},
      {"other face", {Face(0), Face(0, it), Face(2)}, false, 117},
      {"one fewer", {Face(0), Face(1)}, false, 5},
      {"none", {}, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZEM::ResultType result = static_cast<ZEM::ResultType>(-1);
    EXPECT_EQ(m_info->AreMemberDataIdenticalWith(c.units, &result), c.same);
    EXPECT_EQ(static_cast<int>(result), c.result);
    EXPECT_EQ(m_info->AreMemberDataIdenticalWith(c.units, nullptr), c.same);
  }
}

TEST_F(FoundRelationshipInformationTest, ModifiedOnlyByTheHost) {
  GeometricFinder finder(m_session, true, true);
  finder.SetIsPreConfigureFind(true);
  const std::vector<SymmetricMembersInfo> pairs{{0, 1, {{m_faces[6], nullptr}, nullptr}}};
  m_info->SetMemberDataBeforeCallback(&finder, OneTwoThree(), 6,
                                      ZEM::GeometricFindRelationshipTypeSymmetric, pairs);
  EXPECT_FALSE(m_info->IsModified());
  EXPECT_EQ(m_info->GetGeometricFinder(), &finder);
  EXPECT_TRUE(m_info->GetIsPreConfigureFind());
  std::vector<SymmetricMembersInfo> out{{}, {}};
  m_info->GetSymmetryInfoData(out);
  EXPECT_EQ(out, pairs);
  m_info->SetModified(true);
  EXPECT_TRUE(m_info->IsModified());
  m_info->SetModified(false);
  m_info->SetMemberGroupings(OneTwoThree(), 6);
  EXPECT_TRUE(m_info->IsModified());
}

// Clear keeps the coplaxis plane, the finder and the callback flag; a rollback state carries
// the candidate but not the created mark, the finder or the callback flag.
TEST_F(FoundRelationshipInformationTest, ClearAndRollbackKeepTheRunningFind) {
  GeometricFinder finder(m_session, true, true);
  const Vec point(1, 2, 3);
  const Dir normal(0, 1, 0);
  m_info->SetCoplaxisPlaneData(point, normal);
  m_info->SetIsInCallback(true);
  m_info->SetAuxiliaryInfo({{m_faces[6], nullptr}});
  m_info->SetIsSelfSymmetry(true);
  m_info->SetMaxIndex(4);
  m_info->SetMemberDataBeforeCallback(&finder, OneTwoThree(), 6,
                                      ZEM::GeometricFindRelationshipTypePerpendicular, {});

  std::unique_ptr<RollableEntity> state(m_info->RollbackCreateState());
  auto* copy = dynamic_cast<FoundRelationshipInformation*>(state.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetGeometricFinder(), nullptr);
  EXPECT_FALSE(copy->IsCreated());
  EXPECT_FALSE(copy->GetIsInCallback());
  EXPECT_EQ(copy->GetMaxIndex(), 4);
  EXPECT_TRUE(copy->GetIsSelfSymmetry());
  EXPECT_EQ(copy->GetAuxiliaryInfo().size(), 1u);

  m_info->Clear();
  Vec p;
  Dir n;
  m_info->GetCoplaxisPlaneData(p, n);
  EXPECT_EQ(p.y, 2.0);
  EXPECT_EQ(n.y, 1.0);
  EXPECT_EQ(m_info->GetGeometricFinder(), &finder);
  EXPECT_TRUE(m_info->GetIsInCallback());
  EXPECT_FALSE(m_info->IsCreated() || m_info->GetIsSelfSymmetry() || m_info->IsModified());
  EXPECT_EQ(m_info->GetMaxIndex(), 0);
  EXPECT_EQ(m_info->GetNumberOfMemberData(), 0);
  EXPECT_TRUE(m_info->GetAuxiliaryInfo().empty());
  EXPECT_EQ(m_info->GetFoundRelationshipType(), ZEM::GeometricFindRelationshipTypeMax);

  m_info->RollbackRestoreState(copy);
  Groupings back;
  m_info->GetMemberGroupings(back);
  EXPECT_EQ(back, OneTwoThree());
  EXPECT_EQ(m_info->GetMaxIndex(), 4);
  EXPECT_EQ(m_info->GetFoundRelationshipType(), ZEM::GeometricFindRelationshipTypePerpendicular);
  EXPECT_EQ(m_info->GetGeometricFinder(), &finder);
  EXPECT_TRUE(m_info->GetIsInCallback());
  // The finder goes first; the record must not keep pointing at it.
  m_info->SetGeometricFinder(nullptr);
}

}  // namespace
}  // namespace modeltest
