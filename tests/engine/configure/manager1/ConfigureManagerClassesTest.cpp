// The algorithm-1 manager with equivalence classes, on a block 100 x 60 x 40 with two bosses of
// radius 10 whose tops are coplanar at z = 50: the class handler's data, fixedness and reach,
// the tipping records of reached entities, and the class-based relation step of a configure.
#include <gtest/gtest.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "../../model/objects/PatternTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/TippingData.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Part.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Kind = ConfigureFoundDataType;

class ConfigureManagerClassesTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10);
    Part::Create(m_session, {ZEMBody(m_body)});
    ASSERT_TRUE(kwmtest::Valid(m_body));
    m_tops[0] = kwmtest::FaceNear(m_body, 25, 30, 50, LX_CLASS_plane);
    m_tops[1] = kwmtest::FaceNear(m_body, 75, 30, 50, LX_CLASS_plane);
    ASSERT_TRUE(m_tops[0] != 0 && m_tops[1] != 0 && m_tops[0] != m_tops[1]);
    m_manager = NewManager(nullptr);
  }
  void TearDown() override {
    m_manager.reset();
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  std::unique_ptr<ConfigureManager> NewManager(UpdateManager* update) {
    return std::make_unique<ConfigureManager>(m_session, update,
                                              m_session->GetOperationsManager(), nullptr);
  }
  std::vector<const ConfigureFoundData*> Data(Kind kind) {
    std::vector<const ConfigureFoundData*> out;
    for (const ConfigureFoundData& datum : m_manager->TestGetFoundDataArray().GetDataVector())
      if (datum.GetType() == kind) out.push_back(&datum);
    return out;
  }
  // An identical class of the two tops.
  EquivalenceClass* TopsClass() {
    std::vector<Reference*> references;
    for (int32_t top : m_tops) references.push_back(Reference::TestCreate(m_session, top, nullptr));
    EquivalenceClass* tops = EquivalenceClass::Create(m_session, references);
    EXPECT_NE(tops, nullptr);
    return tops;
  }
  bool Holds(const std::vector<RefDefPair>& list, int32_t tag) {
    return std::find(list.begin(), list.end(), RefDefPair(tag, nullptr)) != list.end();
  }
  void Fix(int32_t entity) {
    m_manager->TestGetFixedReferenceCache().AddFixedByConfigure(RefDefPair(entity, nullptr));
  }

  int32_t m_body = 0;
  int32_t m_tops[2] = {0, 0};
  std::unique_ptr<ConfigureManager> m_manager;
  std::vector<RefDefPair> m_work, m_seeds;
};

// Reached from one top, the class becomes one datum at the level and hands on both tops for
// propagation and relation finding; reached again from the other top, it adds nothing.
TEST_F(ConfigureManagerClassesTest, AClassReachedFromOneTopHandsOnBoth) {
  EquivalenceClass* tops = TopsClass();
  m_manager->AddReferenceEquivalenceClasses(2, RefDefPair(m_tops[0], nullptr), m_work, m_seeds,
                                            true);
  const auto classes = Data(ConfigureFoundDataTypeEquivalenceClass);
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes[0]->GetZEMObject(), tops);
  EXPECT_EQ(classes[0]->GetFoundLevel(), 2);
  EXPECT_FALSE(classes[0]->IsHeadReferenceOnly());
  for (int32_t top : m_tops) {
    EXPECT_TRUE(Holds(m_work, top)) << top;
    EXPECT_TRUE(Holds(m_seeds, top)) << top;
  }
  EXPECT_TRUE(m_manager->TestGetFixedEquivalenceClasses().empty());
  const size_t reached = m_work.size();
  m_manager->AddReferenceEquivalenceClasses(2, RefDefPair(m_tops[1], nullptr), m_work, m_seeds,
                                            true);
  EXPECT_EQ(Data(ConfigureFoundDataTypeEquivalenceClass).size(), 1u);
  EXPECT_EQ(m_work.size(), reached) << "a repeated visit hands nothing on";
}

// A class with a fixed member is held and does not go on to the class above it; held, an
// identical class also fixes its representative, a same-plane class does not. Unheld, the class
// above is handled too.
TEST_F(ConfigureManagerClassesTest, AFixedMemberHoldsTheClassAndStopsAtIt) {
  struct Row {
    const char* what;
    ZEM::EquivalenceClassType type;
    bool fixMember;
  } rows[] = {{"identical, fixed", ZEM::EquivalenceClassTypeIdentical, true},
              {"same plane, fixed", ZEM::EquivalenceClassTypeSamePlane, true},
              {"identical, free", ZEM::EquivalenceClassTypeIdentical, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    m_manager = NewManager(nullptr);
    std::vector<Object*> members;
    for (int32_t top : m_tops) members.push_back(Reference::TestCreate(m_session, top, nullptr));
    EquivalenceClass* inner = EquivalenceClass::Create(m_session, row.type, members);
    ASSERT_NE(inner, nullptr);
    EquivalenceClass* outer = EquivalenceClass::Create(
        m_session, ZEM::EquivalenceClassTypeSamePlane, std::vector<EquivalenceClass*>{inner});
    ASSERT_NE(outer, nullptr);
    if (row.fixMember) Fix(m_tops[1]);
    m_work.clear();
    EXPECT_TRUE(m_manager->AddEquivalenceClassData(1, inner, m_work, m_seeds, true));
    EXPECT_EQ(m_manager->TestGetFixedEquivalenceClasses().count(inner), row.fixMember ? 1u : 0u);
    const auto classes = Data(ConfigureFoundDataTypeEquivalenceClass);
    ASSERT_EQ(classes.size(), row.fixMember ? 1u : 2u);
    if (!row.fixMember) { EXPECT_EQ(classes[1]->GetZEMObject(), outer); }
    RefDefPair representative;
    ZEM::ReferenceBehaviour behaviour{};
    GeometrySubtype subtype{};
    ASSERT_TRUE(inner->GetRepresentativeRefDef(representative, behaviour, subtype, false));
    const bool representativeFixed =
        row.fixMember && row.type == ZEM::EquivalenceClassTypeIdentical;
    EXPECT_EQ(m_manager->TestGetFixedReferenceCache().IsFixedByConfigure(representative),
              representativeFixed);
    EXPECT_FALSE(m_manager->AddEquivalenceClassData(1, inner, m_work, m_seeds, true))
        << "a repeated visit adds no datum";
    outer->RemoveAllMembers();
    inner->RemoveAllMembers();
  }
}

// With the class-based find, a class the find has not reached makes no datum, and brings its
// pairs only when reached through its head; once found it is handled and takes the level.
TEST_F(ConfigureManagerClassesTest, ClassBasedFindFollowsAnUnfoundClassOnlyFromItsHead) {
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
      ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  EquivalenceClass* tops = TopsClass();
  m_manager->AddReferenceEquivalenceClasses(1, RefDefPair(m_tops[0], nullptr), m_work, m_seeds,
                                            true);
  EXPECT_TRUE(m_work.empty());
  Reference* head = tops->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);
  m_manager->AddReferenceEquivalenceClasses(1, head->GetRefDefPair(), m_work, m_seeds, true);
  EXPECT_TRUE(Holds(m_work, m_tops[0]) && Holds(m_work, m_tops[1]));
  EXPECT_TRUE(Data(ConfigureFoundDataTypeEquivalenceClass).empty());

  NonPersistentObjectManager& objects = m_session->GetNonPersistentObjectManager();
  objects.AddCreatedFoundObject(tops, 0);
  m_manager->AddReferenceEquivalenceClasses(3, RefDefPair(m_tops[1], nullptr), m_work, m_seeds,
                                            true);
  EXPECT_EQ(Data(ConfigureFoundDataTypeEquivalenceClass).size(), 1u);
  EXPECT_EQ(objects.GetFoundObjects().at(tops), 3);
}

// A class handled before it had a head, whose datum is not yet in the solver, answers true
// again once it has one and adds nothing.
TEST_F(ConfigureManagerClassesTest, AClassThatGainedAHeadWhilePendingChangesNothing) {
  EquivalenceClass* tops = TopsClass();
  ASSERT_EQ(tops->GetHeadReference(), nullptr);
  EXPECT_TRUE(m_manager->AddEquivalenceClassData(1, tops, m_work, m_seeds, true));
  ASSERT_NE(tops->GetOrMakeHeadReference(true), nullptr);
  const size_t reached = m_work.size();
  EXPECT_TRUE(m_manager->AddEquivalenceClassData(1, tops, m_work, m_seeds, true));
  EXPECT_EQ(Data(ConfigureFoundDataTypeEquivalenceClass).size(), 1u);
  EXPECT_EQ(m_work.size(), reached);
}

// A reached face of a pattern whose occurrences are rigid brings the pattern once, and every
// face of it; reached again through another face, the pattern adds nothing.
TEST_F(ConfigureManagerClassesTest, ARigidPatternOfBossesIsReachedThroughAFace) {
  const int32_t sides[2] = {kwmtest::FaceNear(m_body, 25, 30, 45, LX_CLASS_cyl),
                            kwmtest::FaceNear(m_body, 75, 30, 45, LX_CLASS_cyl)};
  ASSERT_TRUE(sides[0] != 0 && sides[1] != 0);
  std::vector<Object*> faces[2];
  for (int i = 0; i < 2; ++i)
    for (int32_t face : {m_tops[i], sides[i]})
      faces[i].push_back(Reference::TestCreate(m_session, face, nullptr));
  auto* bosses = new modeltest::TestPattern(m_session);
  bosses->Place({faces[0], faces[1]});
  bosses->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, 1);
  ASSERT_TRUE(bosses->GetRigidOccurrences());
  m_manager->AddPatternData(1, RefDefPair(m_tops[0], nullptr), m_work, m_seeds, true);
  const auto patterns = Data(ConfigureFoundDataTypePattern);
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_EQ(patterns[0]->GetZEMObject(), bosses);
  EXPECT_EQ(patterns[0]->GetFoundLevel(), 1);
  for (int32_t face : {m_tops[1], sides[0], sides[1]}) {
    EXPECT_TRUE(Holds(m_work, face)) << face;
    EXPECT_TRUE(Holds(m_seeds, face)) << face;
  }
  m_manager->AddPatternData(1, RefDefPair(sides[1], nullptr), m_work, m_seeds, true);
  EXPECT_EQ(Data(ConfigureFoundDataTypePattern).size(), 1u);
}

// One record per reached entity, by kind; an entity of the dragged top, or next to it, may not
// move; a fixed vertex may tip but not move. Only movable vertices go to the tipping points,
// and only against faces already passed to relation finding.
TEST_F(ConfigureManagerClassesTest, TippingRecordsOfReachedEntities) {
  // The block's top around the bosses is the dragged face here.
  const int32_t deck = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
  const int32_t side = kwmtest::FaceNear(m_body, 50, 0, 20, LX_CLASS_plane);
  ASSERT_NE(deck, 0);
  std::vector<int32_t> topVertices, sideVertices, below;
  m_lx.FaceAskVertices(deck, topVertices);
  m_lx.FaceAskVertices(side, sideVertices);
  for (int32_t vertex : sideVertices)
    if (std::find(topVertices.begin(), topVertices.end(), vertex) == topVertices.end())
      below.push_back(vertex);
  ASSERT_FALSE(topVertices.empty());
  ASSERT_EQ(below.size(), 2u) << deck << " " << side << " " << topVertices.size() << " "
                              << sideVertices.size();
  sideVertices = below;
  const int32_t surface = m_lx.TopolAskGeometry(m_tops[1]);
  std::vector<int32_t> sideEdges;
  m_lx.FaceAskEdges(side, sideEdges);
  ASSERT_FALSE(sideEdges.empty());
  m_manager->TestSetInitialSeedEntities({{deck, nullptr}});
  Fix(sideVertices[1]);
  struct Row {
    int32_t entity;
    int kind;
    bool mayMove;
    bool tipping;
  } rows[] = {{deck, 1, false, false},          {side, 1, true, false},
              {surface, 4, true, false},        {topVertices[0], 2, false, false},
              {sideVertices[0], 2, true, false}, {sideVertices[1], 2, false, true},
              {sideEdges[0], 0, false, false}};
  std::vector<int> entities;
  for (const Row& row : rows) entities.push_back(row.entity);
  std::vector<TippingData> tipping;
  m_manager->CreateTippingData(entities, tipping);
  ASSERT_EQ(tipping.size(), std::size(rows));
  for (size_t i = 0; i < tipping.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tipping[i].kind, rows[i].kind);
    EXPECT_EQ(tipping[i].entity, rows[i].kind == 0 ? 0 : rows[i].entity);
    EXPECT_EQ(tipping[i].entityMayMove, rows[i].mayMove);
    EXPECT_EQ(tipping[i].tippingAllowed, rows[i].tipping);
  }

  m_manager->AddEntityToRelationSeeds(side, nullptr, m_seeds);
  m_manager->AddTippingData(1, tipping);
  const auto points = Data(ConfigureFoundDataTypeTippingPoint);
  ASSERT_EQ(points.size(), 1u) << "the movable side vertex against the side face";
  EXPECT_EQ(points[0]->GetTippingPointData().GetFixedEntity(), sideVertices[0]);
  EXPECT_EQ(points[0]->GetTippingPointData().GetSupportingFace(), side);
  EXPECT_EQ(tipping[4].tippingPointIndices, std::vector<int>{0});
  m_manager->AddTippingData(1, tipping);
  EXPECT_EQ(Data(ConfigureFoundDataTypeTippingPoint).size(), 1u) << "each pair tips once";
}

// The configure of a drag of the first top with the class-based find and identical planes at
// level one: the found class reaches the second top, whose node the solver shares; a second
// configure in the session finds the class's persistent datum again.
class ConfigureManagerClassDragTest : public ConfigureManagerClassesTest {
 protected:
  void SetUp() override {
    ConfigureManagerClassesTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(m_session->TestAddSelectedReference(
        Reference::TestCreate(m_session, m_tops[0], nullptr)));
    GeometricFindOptions* options = m_session->GetGeometricFindOptions();
    options->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
    ASSERT_TRUE(options->SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                                      ZEM::GeometricFindGeometryTypePlane,
                                      ZEM::GeometricFindLevelOne));
    double point[3] = {25, 30, 50}, up[3] = {0, 0, 1}, to[3] = {25, 30, 60};
    ASSERT_EQ(m_session->OperationSetDragLinear(point, up, to), 0);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    m_update->CreateSolver();
    m_manager = NewManager(m_update);
  }
  void TearDown() override {
    ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionNone, 0);
    ConfigureManagerClassesTest::TearDown();
  }
  UpdateManager* m_update = nullptr;
};

TEST_F(ConfigureManagerClassDragTest, TheFoundClassBringsTheOtherTop) {
  ASSERT_TRUE(m_manager->Configure()) << m_manager->GetConfigureResult();
  const auto classes = Data(ConfigureFoundDataTypeEquivalenceClass);
  ASSERT_EQ(classes.size(), 1u);
  auto* found = static_cast<EquivalenceClass*>(classes[0]->GetZEMObject());
  EXPECT_EQ(classes[0]->GetFoundLevel(), 1);
  std::vector<RefDefPair> members;
  found->GetAllReferences(members, false);
  EXPECT_TRUE(Holds(members, m_tops[0]) && Holds(members, m_tops[1]));
  EXPECT_EQ(m_manager->TestGetRelationSeedEntities().count(m_tops[1]), 1u);
  Solver* solver = m_update->GetSolver();
  EXPECT_TRUE(solver->IsEffectivelyInSolver(RefDefPair(m_tops[1], nullptr)));
  EXPECT_NE(found->GetFoundData(), nullptr) << "the configure made the class's found data";
}

// An abort before a seed's relationships ends the configure with 91; nothing is found.
TEST_F(ConfigureManagerClassDragTest, AnAbortBeforeASeedEndsTheConfigure) {
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionEquivalenceClassSeed, 1);
  EXPECT_FALSE(m_manager->Configure());
  EXPECT_EQ(m_manager->GetConfigureResult(), 91);
  EXPECT_TRUE(Data(ConfigureFoundDataTypeEquivalenceClass).empty());
}

}  // namespace
}  // namespace modeltest
