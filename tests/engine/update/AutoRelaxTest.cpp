// What the auto-relax of an over-defined configure relaxes: the priority of each kind of found
// data on real faces, and in the over-defined group of a real solve on the block 100 x 60 x 40
// only the candidates of the least priority, never a relation the operation edits.
#include <gtest/gtest.h>

#include <vector>

#include "../solver/core/SolverBlockTest.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureManagerFactory.h"
#include "configure/base/OverdefinedGroupData.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Relation.h"
#include "update/UpdateManager.h"

namespace {

using namespace solvertest;

class AutoRelaxTest : public SolverOnBlockTest {
 protected:
  void SetUp() override {
    SolverOnBlockTest::SetUp();
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
  }
  FoundData* Found(Relation* relation) {
    return FoundData::Create(m_session, ZEM::FoundDataTypeRelation, ZEM::FoundDataStateApply,
                             relation, 0, false);
  }
  // A relation between faces of the block, in the solver, with its found data record.
  FoundData* Found(ZEM::RelationType type, const std::vector<Vec>& faces, double value,
                   Solver* solver = nullptr) {
    std::vector<LX_TAG_t> entities;
    for (const Vec& direction : faces) entities.push_back(FaceFacing(m_block, direction));
    Relation* relation = MakeOn(type, entities);
    relation->SetValue(value);
    EXPECT_TRUE((solver != nullptr ? solver : m_solver.get())
                    ->AddRelation(relation, false, nullptr, nullptr));
    return Found(relation);
  }
  std::vector<OverdefinedGroupData> SolvedGroup() {
    m_solver->SolveSystem(nullptr);
    std::vector<std::vector<OverdefinedGroupData>> regions;
    ZEM::ResultType code = ZEM::ResultTypeFailure;
    m_solver->GetOverdefinedRegions(regions, code);
    EXPECT_EQ(regions.size(), 1u);
    return regions.empty() ? std::vector<OverdefinedGroupData>{} : regions.front();
  }
  void ExpectBlockAsBuilt() {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-6);
  }

  UpdateManager* m_update = nullptr;
};

TEST_F(AutoRelaxTest, EachKindOfFoundDataHasItsPriority) {
  const LX_TAG_t cylinder = Seen(fx::SolidCylinder(5, 10));
  const LX_TAG_t side = fx::FaceOfClass(cylinder, LX_CLASS_cyl);
  ASSERT_NE(side, 0);
  const LX_TAG_t top = FaceFacing(m_block, kTop), bottom = FaceFacing(m_block, kBottom);
  struct Case {
    const char* name;
    ZEM::RelationType type;
    std::vector<LX_TAG_t> entities;
    int priority;
  } cases[] = {
      {"distance", ZEM::RelationTypeDistance, {top, bottom}, 0},
      {"directed distance", ZEM::RelationTypeDirectedDistance, {top, bottom, top}, 0},
      {"coincident planes", ZEM::RelationTypeCoincident, {top, bottom}, 1},
      {"coincident plane and cylinder", ZEM::RelationTypeCoincident, {top, side}, -1},
      {"concentric", ZEM::RelationTypeConcentric, {side, side}, 2},
      {"coplaxis", ZEM::RelationTypeCoPlaxis, {top, bottom}, 2},
      {"fixed", ZEM::RelationTypeFixed, {bottom}, 3},
      {"parallel", ZEM::RelationTypeParallel, {top, bottom}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m_update->FoundDataRelaxPriority(Found(MakeOn(c.type, c.entities))), c.priority);
  }
  EXPECT_EQ(m_update->FoundDataRelaxPriority(nullptr), -1);
  // A coincidence of a plane and a cylinder whose reference a coplaxis plane holds.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<Reference*> held{Reference::Create(m_session, side, nullptr, &result, nullptr)};
  ASSERT_NE(CoplaxisPlane::TestCreate(m_session, held, Vec(0, 0, 0), Dir::FromVec(Vec(0, 0, 1)), &result),
            nullptr);
  auto* onPlane = new Relation(
      m_session, ZEM::RelationTypeCoincident,
      {Reference::Create(m_session, top, nullptr, &result, nullptr), held.front()});
  onPlane->RegisterWithInteraction();
  EXPECT_EQ(m_update->FoundDataRelaxPriority(Found(onPlane)), 2);
  struct Kind {
    ZEM::FoundDataType type;
    int priority;
  } kinds[] = {{ZEM::FoundDataTypeShell, 21},
               {ZEM::FoundDataTypeOffset, 21},
               {ZEM::FoundDataTypeFeature, 22},
               {ZEM::FoundDataTypeCoplaxisPlane, 24},
               {ZEM::FoundDataTypeVirtualVertex, -1},
               {ZEM::FoundDataTypeChamferChain, -1},
               {ZEM::FoundDataTypeRelation, -1}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.type);
    FoundData* record = FoundData::Create(m_session, kind.type, ZEM::FoundDataStateApply,
                                          static_cast<Object*>(nullptr), 0, false);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(m_update->FoundDataRelaxPriority(record), kind.priority);
    EXPECT_EQ(m_update->FindBehaviourGraphDepth(record, nullptr), -1) << "no graph";
  }
  ExpectBlockAsBuilt();
}

TEST_F(AutoRelaxTest, OnlyTheLeastPriorityOfTheGroupIsRelaxed) {
  FoundData* fixed = Found(ZEM::RelationTypeFixed, {kBottom}, 0);
  FoundData* height = Found(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  FoundData* clash = Found(ZEM::RelationTypeDistance, {kTop, kBottom}, 70);
  const std::vector<OverdefinedGroupData> group = SolvedGroup();
  ASSERT_FALSE(group.empty());

  int priority = 7, depth = 7;
  m_update->GetRelaxPriorityAndDepth(group, nullptr, {}, &priority, &depth);
  EXPECT_EQ(priority, 0) << "the distances before the fixed bottom";
  EXPECT_EQ(depth, -1) << "no behaviour graph";

  std::vector<std::vector<OverdefinedGroupData>> relaxed;
  m_update->AutoRelaxGroup(group, nullptr, {}, &priority, &depth, relaxed, 1);
  EXPECT_EQ(height->GetState(), ZEM::FoundDataStateRelax);
  EXPECT_EQ(clash->GetState(), ZEM::FoundDataStateRelax);
  EXPECT_EQ(fixed->GetState(), ZEM::FoundDataStateApply);
  ASSERT_EQ(relaxed.size(), 1u);
  std::vector<FoundData*> records;
  for (const OverdefinedGroupData& chain : relaxed.front()) {
    EXPECT_EQ(chain.GetIterationNumber(), 1);
    records.insert(records.end(), chain.GetFoundData().begin(), chain.GetFoundData().end());
  }
  EXPECT_EQ(records.size(), 2u);

  // Relaxed records are no candidates: what is left is the fixed bottom.
  m_update->GetRelaxPriorityAndDepth(group, nullptr, {}, &priority, &depth);
  EXPECT_EQ(priority, 3);
  ExpectBlockAsBuilt();
}

TEST_F(AutoRelaxTest, NeitherAnEditedRelationNorAnUnrelaxableOneIsChosen) {
  FoundData* fixed = Found(ZEM::RelationTypeFixed, {kBottom}, 0);
  FoundData* height = Found(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  FoundData* clash = Found(ZEM::RelationTypeDistance, {kTop, kBottom}, 70);
  const std::vector<OverdefinedGroupData> group = SolvedGroup();
  ASSERT_FALSE(group.empty());

  // The operation edits both heights: only the fixed bottom is left to relax.
  const std::vector<Object*> edited{height->GetZEMObject(), clash->GetZEMObject()};
  int priority = -1, depth = -1;
  m_update->GetRelaxPriorityAndDepth(group, nullptr, edited, &priority, &depth);
  EXPECT_EQ(priority, 3);
  std::vector<std::vector<OverdefinedGroupData>> relaxed;
  m_update->AutoRelaxGroup(group, nullptr, edited, &priority, &depth, relaxed, 0);
  EXPECT_EQ(height->GetState(), ZEM::FoundDataStateApply);
  EXPECT_EQ(clash->GetState(), ZEM::FoundDataStateApply);
  EXPECT_EQ(fixed->GetState(), ZEM::FoundDataStateRelax);
  ASSERT_EQ(relaxed.size(), 1u);

  // A group of a plane-cylinder coincidence alone has nothing to relax.
  const LX_TAG_t cylinder = Seen(fx::SolidCylinder(5, 10));
  FoundData* coincident = Found(MakeOn(
      ZEM::RelationTypeCoincident,
      {FaceFacing(m_block, kTop), fx::FaceOfClass(cylinder, LX_CLASS_cyl)}));
  const std::vector<OverdefinedGroupData> unrelaxable{OverdefinedGroupData({coincident, nullptr})};
  m_update->GetRelaxPriorityAndDepth(unrelaxable, nullptr, {}, &priority, &depth);
  EXPECT_EQ(priority, -1);
  EXPECT_EQ(depth, -1);
  relaxed.clear();
  m_update->AutoRelaxGroup(unrelaxable, nullptr, {}, &priority, &depth, relaxed, 0);
  EXPECT_TRUE(relaxed.empty());
  EXPECT_EQ(coincident->GetState(), ZEM::FoundDataStateApply);
  ExpectBlockAsBuilt();
}

TEST_F(AutoRelaxTest, AClassIsRelaxedThroughItsMembersInItsRecord) {
  const LX_TAG_t cylinder = Seen(fx::SolidCylinder(5, 10));
  auto reference = [&](LX_TAG_t entity) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    return Reference::Create(m_session, entity, nullptr, &result, nullptr);
  };
  Reference* top = reference(FaceFacing(m_block, kTop));
  Reference* bottom = reference(FaceFacing(m_block, kBottom));
  EquivalenceClass* planes = EquivalenceClass::Create(m_session, {top, bottom});
  ASSERT_NE(planes, nullptr);
  ASSERT_EQ(planes->GetType(), ZEM::EquivalenceClassTypeIdentical);
  FoundData* record = FoundData::Create(m_session, ZEM::FoundDataTypeEquivalenceClass,
                                        ZEM::FoundDataStateApply, planes, 0, false);
  EXPECT_EQ(m_update->FoundDataRelaxPriority(record), 1) << "planar faces only";
  EquivalenceClass* mixed = EquivalenceClass::Create(
      m_session, {reference(FaceFacing(m_block, kRight)),
                  reference(fx::FaceOfClass(cylinder, LX_CLASS_cyl))});
  ASSERT_NE(mixed, nullptr);
  ASSERT_EQ(mixed->GetType(), ZEM::EquivalenceClassTypeIdentical);
  FoundData* mixedRecord = FoundData::Create(m_session, ZEM::FoundDataTypeEquivalenceClass,
                                             ZEM::FoundDataStateApply, mixed, 0, false);
  EXPECT_EQ(m_update->FoundDataRelaxPriority(mixedRecord), -1) << "a cylinder among the members";

  const std::vector<OverdefinedGroupData> group{OverdefinedGroupData({record})};
  int priority = -1, depth = -1;
  m_update->GetRelaxPriorityAndDepth(group, nullptr, {}, &priority, &depth);
  EXPECT_EQ(priority, 1);
  std::vector<std::vector<OverdefinedGroupData>> relaxed;
  m_update->AutoRelaxGroup(group, nullptr, {}, &priority, &depth, relaxed, 0);
  ASSERT_EQ(relaxed.size(), 1u);
  ASSERT_EQ(relaxed.front().size(), 1u);
  EXPECT_EQ(relaxed.front().front().GetFoundData(), std::vector<FoundData*>{record});
  EXPECT_EQ(relaxed.front().front().GetIterationNumber(), 0);
  for (Object* member : planes->GetMembers())
    EXPECT_EQ(record->GetMemberState(member), ZEM::FoundDataStateRelax);
  EXPECT_EQ(record->GetState(), ZEM::FoundDataStateRelax);
  ExpectBlockAsBuilt();
}

TEST_F(AutoRelaxTest, WithoutAManagerNothingIsRelaxed) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ConfigureManagerBase* manager = nullptr;
  EXPECT_FALSE(m_update->AutoRelaxOverdefined(nullptr, &manager, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess) << "untouched";
  EXPECT_FALSE(m_update->AutoRelaxOverdefined(nullptr, nullptr, nullptr));
  EXPECT_TRUE(m_update->GetOverdefinedRegions().empty());
  ExpectBlockAsBuilt();
}

TEST_F(AutoRelaxTest, WithoutABehaviourGraphAnOverdefinedConfigureFails) {
  // The update's own solver under the first configure algorithm, which keeps no graph.
  m_update->CreateSolver();
  Solver* solver = m_update->GetSolver();
  ASSERT_NE(solver, nullptr);
  ConfigureManagerBase* manager = ConfigureManagerFactory::CreateConfigureManager(
      m_session, m_update, nullptr, ZEM::ConfigureAlgorithm1,
      &m_update->GetConfigureConnections());
  ASSERT_NE(manager, nullptr);
  ConfigureManagerBase* given = manager;
  FoundData* fixed = Found(ZEM::RelationTypeFixed, {kBottom}, 0, solver);
  FoundData* height = Found(ZEM::RelationTypeDistance, {kTop, kBottom}, 40, solver);

  // Not over-defined: the configure stands as it was.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_TRUE(m_update->AutoRelaxOverdefined(nullptr, &manager, &result));
  EXPECT_EQ(manager, given);
  EXPECT_EQ(m_update->GetSolver(), solver);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "the count's code";

  // Over-defined: nothing can be chosen without the graph, and nothing was relaxed.
  FoundData* clash = Found(ZEM::RelationTypeDistance, {kTop, kBottom}, 70, solver);
  EXPECT_FALSE(m_update->AutoRelaxOverdefined(nullptr, &manager, &result));
  EXPECT_EQ(manager, given) << "the manager of the configure stays";
  EXPECT_EQ(m_update->GetSolver(), solver);
  EXPECT_TRUE(m_update->GetOverdefinedRegions().empty());
  for (FoundData* record : {fixed, height, clash})
    EXPECT_EQ(record->GetState(), ZEM::FoundDataStateApply);
  delete manager;
  EXPECT_EQ(m_update->GetConfigureManager(), nullptr);
  ExpectBlockAsBuilt();
}

}  // namespace
