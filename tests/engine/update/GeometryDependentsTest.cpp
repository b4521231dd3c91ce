// A solved change of a surface of a block 10 x 20 x 30 passed on along the connections configure
// kept: offset relations in a chain, a mirror pair seen in its plane at x = 5, nothing through an
// impure connection, and a class head's change handed to the member faces without one.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "UpdateTestSupport.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/base/ConfigureConnectionMirrorSymmetryPair.h"
#include "configure/base/ConfigureConnectionOffsetRelation.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Mirror.h"
#include "model/structure/Relation.h"
#include "solver/apply/EntityChanges.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

class GeometryDependentsTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::Block();
    ASSERT_NE(m_body, 0);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    ASSERT_NE(m_update, nullptr);
  }
  void TearDown() override {
    m_lx.EntityDelete(m_body);
    for (int32_t geometry : m_free) m_lx.EntityDelete(geometry);
    ReferenceSessionTest::TearDown();
  }
  int32_t Face(double x, double y, double z) { return kwmtest::FaceNear(m_body, x, y, z); }
  int32_t Surface(double x, double y, double z) { return m_lx.EntityAskGeometry(Face(x, y, z)); }
  Reference* RefOf(int32_t entity) {
    EXPECT_NE(entity, 0);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Reference* reference = Reference::Create(m_session, entity, nullptr, &result, nullptr);
    EXPECT_NE(reference, nullptr) << result;
    return reference;
  }
  // An offset relation between the two entities, kept by configure with the given purity.
  void Offset(int32_t a, int32_t b, bool pure) {
    auto* relation = new Relation(m_session, ZEM::RelationTypeOffset, {RefOf(a), RefOf(b)});
    relation->RegisterWithInteraction();
    auto* connection = new ConfigureConnectionOffsetRelation(relation);
    connection->SetPurity(pure);
    m_update->GetConfigureConnections().AddConfigureConnectionOffsetRelation(connection, relation);
  }
  void Run() {
    m_update->TestVirtualGeometryDependentChanges(m_geometry, m_faces, m_profile, m_changes);
  }
  static ChangedGeomData Moved(double dx, double dy, double dz) {
    Xform shift;
    shift.t[0] = dx;
    shift.t[1] = dy;
    shift.t[2] = dz;
    return updatetest::TransformChange(shift);
  }
  Vec Shift(int32_t entity) const {
    const auto& m = m_geometry.at(entity).GetTransform().matrix;
    return Vec(m[0][3], m[1][3], m[2][3]);
  }

  LX_TAG_t m_body = 0;
  UpdateManager* m_update = nullptr;
  std::vector<int32_t> m_free;
  std::map<int32_t, ChangedGeomData> m_geometry;
  std::set<int32_t> m_faces;
  std::set<int32_t> m_profile;
  EntityChanges m_changes;
};

// g -> e1 -> e2 through pure offset relations: both get g's change; e3 beyond an impure one
// gets nothing; without connections nothing changes.
TEST_F(GeometryDependentsTest, OffsetRelationsCarryTheStartsChangeAlongAChain) {
  const int32_t g = Surface(5, 10, 30), e1 = Surface(5, 10, 0), e2 = Surface(0, 10, 15),
                e3 = Surface(10, 10, 15);
  m_geometry[g] = Moved(0, 0, 4);
  Run();
  EXPECT_EQ(m_geometry.size(), 1u) << "no connections, no dependents";

  Offset(g, e1, true);
  Offset(e1, e2, true);
  Offset(e2, e3, false);
  Run();
  ASSERT_EQ(m_geometry.count(e1), 1u);
  ASSERT_EQ(m_geometry.count(e2), 1u);
  EXPECT_EQ(m_geometry.count(e3), 0u) << "an impure connection passes nothing on";
  EXPECT_TRUE(Shift(e1) == Vec(0, 0, 4));
  EXPECT_TRUE(Shift(e2) == Vec(0, 0, 4));
  EXPECT_TRUE(m_faces.empty());
  EXPECT_TRUE(m_profile.empty());
}

// The left side moved by -2 along x: its mirror image about x = 5 moves by +2.
TEST_F(GeometryDependentsTest, AMirrorPairTakesTheChangeSeenInTheMirrorPlane) {
  const int32_t left = Surface(0, 10, 15), right = Surface(10, 10, 15);
  const Vec at(5, 0, 0);
  const Dir along(1, 0, 0);
  const int32_t plane = m_lx.CreatePlane(&at, &along, nullptr, nullptr);
  ASSERT_NE(plane, 0);
  m_free.push_back(plane);
  Reference* leftRef = RefOf(left);
  Reference* rightRef = RefOf(right);
  std::vector<Object*> side1{leftRef}, side2{rightRef};
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  Mirror* mirror = Mirror::Create(m_session, RefOf(plane), side1, side2, &result);
  ASSERT_NE(mirror, nullptr) << result;
  const ConfigureConnectionMirrorSymmetryPair::Key key{mirror, {leftRef, rightRef}};
  auto* pair = new ConfigureConnectionMirrorSymmetryPair(key);
  pair->SetPurity(true);
  m_update->GetConfigureConnections().AddConfigureConnectionMirrorSymmetryPair(pair, key);

  m_geometry[left] = Moved(-2, 0, 0);
  Run();
  ASSERT_EQ(m_geometry.count(right), 1u);
  const Vec shift = Shift(right);
  EXPECT_NEAR(shift.x, 2, 1e-9);
  EXPECT_NEAR(shift.y, 0, 1e-9);
  EXPECT_NEAR(shift.z, 0, 1e-9);
}

// A class head's change reaches the member faces through a pure identical-class connection;
// a member that already has a change keeps it and stays out of the profile entities.
TEST_F(GeometryDependentsTest, AClassHeadsChangeReachesMembersWithoutOne) {
  const int32_t top = Face(5, 10, 30), bottom = Face(5, 10, 0);
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, {RefOf(top), RefOf(bottom)});
  ASSERT_NE(cls, nullptr);
  Reference* head = cls->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);
  const int32_t headEntity = head->GetEntityTag();
  ASSERT_TRUE(m_session->IsEntityReferenceEquivalenceClassHead(headEntity, nullptr));
  for (bool pure : {false, true}) {
    SCOPED_TRACE(pure);
    auto* connection = new ConfigureConnectionIdenticalEC(cls);
    connection->SetPurity(pure);
    m_update->GetConfigureConnections().AddConfigureConnectionIdenticalEquivalenceClass(connection,
                                                                                        cls);
    m_geometry = {{headEntity, Moved(0, 0, 1)}};
    m_faces = {bottom};
    m_profile.clear();
    m_changes = EntityChanges();
    Run();
    const ZEMBody body = m_session->EntityGetParentBody(headEntity);
    EXPECT_FALSE(m_changes.EntityHasAChange(body, bottom, nullptr));
    EXPECT_EQ(m_profile.count(bottom), 0u);
    if (!pure) {
      EXPECT_FALSE(m_changes.EntityHasAChange(body, top, nullptr));
      EXPECT_TRUE(m_profile.empty());
      continue;
    }
    ChangedGeomData change;
    ASSERT_TRUE(m_changes.EntityHasAChange(body, top, &change));
    EXPECT_NEAR(change.GetTransform().matrix[2][3], 1, 1e-12);
    EXPECT_EQ(m_profile, std::set<int32_t>{top});
    EXPECT_EQ(m_faces, (std::set<int32_t>{top, bottom}));
  }
  cls->RemoveAllMembers();
}

}  // namespace
