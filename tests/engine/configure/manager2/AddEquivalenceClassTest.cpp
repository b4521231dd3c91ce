// Adding an equivalence class to the algorithm-2 expansion, on a real block: a pure identical
// class is recorded once and marked pure, a class that gains its head while waiting for the
// solver stops there, the walk reaches the classes above, and an abort or an unfound class stops
// before anything is recorded.
#include <gtest/gtest.h>

#include <zem/StaticData.h>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class AddEquivalenceClassTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(100, 60, 40), 100.0 * 60 * 40);
    const double at[3][3] = {{50, 30, 40}, {50, 30, 0}, {0, 30, 20}};
    for (int i = 0; i < 3; ++i) {
      m_faces[i] = kwmtest::FaceNear(m_body, at[i][0], at[i][1], at[i][2], LX_CLASS_plane);
      ASSERT_NE(m_faces[i], 0) << i;
    }
  }
  void TearDown() override {
    ZEM::StaticData::SetAbortQuery(nullptr, nullptr);
    ManagerTwoTest::TearDown();
  }
  // An identical class with no head, already among the found data and represented by a pure
  // connection: the form whose addition leaves the behaviour graph alone.
  EquivalenceClass* PureClass(std::vector<Object*> members) {
    EquivalenceClass* cls =
        EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeIdentical, members);
    EXPECT_NE(cls, nullptr);
    if (cls == nullptr) return nullptr;
    EXPECT_TRUE(m_manager->TestAddFoundData(
        ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, cls, false, false, 0)));
    auto* connection = new ConfigureConnectionIdenticalEC(cls);
    connection->SetPurity(true);
    m_manager->TestGetConfigureConnectionArray()->AddConfigureConnectionIdenticalEquivalenceClass(
        connection, cls);
    return cls;
  }
  const ConfigureFoundData* Datum(EquivalenceClass* cls) {
    return m_manager->FindObjectFoundData(cls);
  }

  int32_t m_faces[3] = {};
};

TEST_F(AddEquivalenceClassTest, APureIdenticalClassIsRecordedOnceAndMarkedPure) {
  EquivalenceClass* cls = PureClass({Ref(m_faces[0]), Ref(m_faces[1])});
  ASSERT_NE(cls, nullptr);
  const int before = m_manager->GetFoundDataCount();
  ASSERT_NE(Datum(cls), nullptr);
  EXPECT_FALSE(Datum(cls)->GetIsPure());

  EXPECT_TRUE(m_manager->AddEquivalenceClass(cls));
  EXPECT_TRUE(Datum(cls)->GetIsPure());
  EXPECT_FALSE(Datum(cls)->WasAddedToSolver()) << "a pure class stays out of the solver";
  EXPECT_EQ(m_manager->GetFoundDataCount(), before);
  const auto& added = m_manager->TestGetAddedEquivalenceClasses();
  ASSERT_EQ(added.count(cls), 1u);
  EXPECT_FALSE(added.at(cls)) << "no head yet";

  EXPECT_TRUE(m_manager->AddEquivalenceClass(cls)) << "handled before";
  EXPECT_EQ(m_manager->GetFoundDataCount(), before);

  // The head comes while the class's datum still waits for the solver: only the flag changes.
  cls->MakeHeadReference();
  ASSERT_NE(cls->GetHeadReference(), nullptr);
  EXPECT_TRUE(m_manager->AddEquivalenceClass(cls));
  EXPECT_TRUE(added.at(cls));
  EXPECT_EQ(m_manager->GetFoundDataCount(), before) << "no head datum while the class waits";
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
}

// Adding the inner class reaches the class that holds it; the outer class's walk of its members
// does not add the inner one again.
TEST_F(AddEquivalenceClassTest, TheClassAboveIsAddedOnce) {
  EquivalenceClass* inner = PureClass({Ref(m_faces[0]), Ref(m_faces[1])});
  ASSERT_NE(inner, nullptr);
  EquivalenceClass* outer = PureClass({inner, Ref(m_faces[2])});
  ASSERT_NE(outer, nullptr);
  std::vector<EquivalenceClass*> parents;
  std::vector<Instance*> instances;
  inner->GetParents(parents, instances);
  ASSERT_EQ(parents.size(), 1u);
  ASSERT_EQ(parents[0], outer);
  const int before = m_manager->GetFoundDataCount();

  EXPECT_TRUE(m_manager->AddEquivalenceClass(inner));
  const auto& added = m_manager->TestGetAddedEquivalenceClasses();
  EXPECT_EQ(added.size(), 2u);
  EXPECT_EQ(added.count(outer), 1u);
  EXPECT_TRUE(Datum(inner)->GetIsPure());
  EXPECT_TRUE(Datum(outer)->GetIsPure());
  EXPECT_EQ(m_manager->GetFoundDataCount(), before);
  EXPECT_TRUE(m_manager->AddEquivalenceClass(outer)) << "handled before";
  EXPECT_EQ(added.size(), 2u);
}

TEST_F(AddEquivalenceClassTest, AnAbortOrAnUnfoundClassStopsBeforeAnythingIsRecorded) {
  EquivalenceClass* cls = PureClass({Ref(m_faces[0]), Ref(m_faces[1])});
  ASSERT_NE(cls, nullptr);
  const int before = m_manager->GetFoundDataCount();

  ZEM::StaticData::SetAbortQuery(
      [](ZEM::CodePosition position, void*) { return position == ZEM::CodePositionSeedPair; },
      nullptr);
  EXPECT_FALSE(m_manager->AddEquivalenceClass(cls));
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeAborted);
  ZEM::StaticData::SetAbortQuery(nullptr, nullptr);
  m_manager->SetConfigureResult(ZEM::ResultTypeSuccess);

  GeometricFindOptions* find = m_session->GetGeometricFindOptions();
  ASSERT_NE(find, nullptr);
  find->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  EXPECT_FALSE(m_manager->AddEquivalenceClass(cls)) << "the class-based find did not find it";
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);

  EXPECT_TRUE(m_manager->TestGetAddedEquivalenceClasses().empty());
  EXPECT_FALSE(Datum(cls)->GetIsPure());
  EXPECT_EQ(m_manager->GetFoundDataCount(), before);
  EXPECT_FALSE(m_manager->AddEquivalenceClass(nullptr));
}

// The entities a relation ties to a seed: every reference of a rigid relation, once per configure;
// nothing of a coincident relation between faces of a solid.
TEST_F(AddEquivalenceClassTest, TheEntitiesARelationTiesToASeed) {
  auto make = [&](ZEM::RelationType type, std::vector<Reference*> references) {
    auto* relation = new Relation(m_session, type, references);
    relation->RegisterWithInteraction();
    return relation;
  };
  Reference* top = Ref(m_faces[0]);
  Reference* bottom = Ref(m_faces[1]);
  Reference* side = Ref(m_faces[2]);
  Relation* rigid = make(ZEM::RelationTypeRigid, {top, side});
  std::vector<RefDefPair> out;
  EXPECT_TRUE(m_manager->AddRelationConnectedEntities(rigid, top, out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], top->GetRefDefPair());
  EXPECT_EQ(out[1], side->GetRefDefPair());
  out.clear();
  EXPECT_TRUE(m_manager->AddRelationConnectedEntities(rigid, side, out));
  EXPECT_TRUE(out.empty()) << "a rigid relation met from its other seed";

  Relation* parallel = make(ZEM::RelationTypeParallel, {top, bottom});
  EXPECT_TRUE(m_manager->AddRelationConnectedEntities(parallel, top, out));
  EXPECT_EQ(out.size(), 2u);
  EXPECT_TRUE(m_manager->AddRelationConnectedEntities(parallel, bottom, out));
  EXPECT_EQ(out.size(), 4u) << "other relations are expanded from every seed";

  out.clear();
  Relation* coincident = make(ZEM::RelationTypeCoincident, {top, side});
  EXPECT_TRUE(m_manager->AddRelationConnectedEntities(coincident, top, out));
  EXPECT_TRUE(out.empty()) << "no profile entities";
  EXPECT_TRUE(m_manager->AddRelationConnectedEntities(nullptr, top, out));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(m_manager->TestGetAddedEquivalenceClasses().empty());
}

}  // namespace
}  // namespace modeltest
