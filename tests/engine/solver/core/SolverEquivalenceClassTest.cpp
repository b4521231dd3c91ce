// Equivalence classes of real faces in a real solver: the tops of bosses in one class solve as
// one plane (through a shared node or tied nodes, led by the class's head geometry when it has
// one), a member split from its shared node stays tied to the class, same-shape classes tie radii
// or half-angles, and classes that cannot be built leave no solver form behind.
#include <algorithm>
#include <string>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "SolverBlockTest.h"
#include "configure/base/ConfigureFoundData.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "solver/core/SolverEquivalenceClass.h"
#include "solver/dimsys/Geometry.h"

namespace {

using namespace solvertest;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 3.0;
constexpr double kTop = 34.0;

class SolverEquivalenceClassTest : public SolverBlockTest {
 protected:
  // A block of n cells 20 wide (40 deep, 30 high), a boss of radius 3 and height 4 on each: the
  // boss tops lie at z = 34.
  void MakeBosses(int n) {
    m_bosses = fx::BlockWithBossRow(n, 20, kRadius, 4, 30);
    m_bodies.push_back(m_bosses);
    Session()->BodySeen(ZEMBody(m_bosses));
    // References are found on their entities through the session's front interface.
    ZEM::InterfaceManager::CreateInterface(m_session->GetTag(), m_session->GetVersion());
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    for (int i = 0; i < n; ++i) {
      const LX_TAG_t top = kwmtest::FaceNear(m_bosses, 10 + 20 * i, 20, kTop);
      ASSERT_NE(top, 0);
      m_tops.push_back(top);
      ZEM::ResultType result = ZEM::ResultTypeSuccess;
      m_topReferences.push_back(Reference::Create(m_session, top, nullptr, &result, nullptr));
      ASSERT_NE(m_topReferences.back(), nullptr) << result;
    }
    m_volume = kwmtest::Volume(m_bosses);
    ASSERT_TRUE(kwmtest::Valid(m_bosses)) << "before";
  }
  void TearDown() override {
    SolverBlockTest::TearDown();
    ZEM::InterfaceManager::ClearInterfaces();
  }
  // The next row of a table starts from a new session.
  void EndRow() {
    m_solver.reset();
    m_session->Destroy();
    m_session = nullptr;
    ZEM::InterfaceManager::ClearInterfaces();
    m_tops.clear();
    m_topReferences.clear();
  }
  EquivalenceClass* ClassOfTops(ZEM::EquivalenceClassType type, size_t count) {
    std::vector<Object*> members(m_topReferences.begin(), m_topReferences.begin() + count);
    return EquivalenceClass::Create(m_session, type, members);
  }
  Geometry* NodeOf(LX_TAG_t entity) {
    return m_solver->FindGeometry(RefDefPair(entity, nullptr), true);
  }
  // The translation the last solve gave the node; its turn must be none.
  Vec MoveOf(GNode* node) {
    double m[4][4] = {};
    double v1 = 0.0;
    double v2 = 0.0;
    EXPECT_NE(Sys()->GetTransform(node, m, v1, v2), 0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[i][j], i == j ? 1.0 : 0.0, 1e-9);
    return Vec(m[0][3], m[1][3], m[2][3]);
  }
  // The solved moves of the faces written into the body in one call, as an edit does; the
  // body must stay valid.
  void ApplyMoves(const std::vector<LX_TAG_t>& faces) {
    kwmtest::ChangeCall call;
    for (LX_TAG_t face : faces) {
      const Vec move = MoveOf(NodeOf(face));
      call.Add(face, kwmtest::Transform(kwmtest::Translation(move.x, move.y, move.z)));
    }
    ASSERT_EQ(call.Run(), 0);
    EXPECT_TRUE(kwmtest::Valid(m_bosses));
  }

  LX_TAG_t m_bosses = 0;
  std::vector<LX_TAG_t> m_tops;
  std::vector<Reference*> m_topReferences;
  double m_volume = 0.0;
};

TEST_F(SolverEquivalenceClassTest, BossTopsOfOneClassSolveAsOnePlane) {
  struct Case {
    ZEM::EquivalenceClassType type;
    // A class found by the finder leads with its head geometry.
    bool head;
    // An identical class shares one node; a same-plane class ties two by a coincidence; the
    // head geometry is tied to them the same way.
    size_t nodes;
    size_t bonds;
  } cases[] = {{ZEM::EquivalenceClassTypeSamePlane, false, 2, 1},
               {ZEM::EquivalenceClassTypeIdentical, false, 1, 0},
               {ZEM::EquivalenceClassTypeSamePlane, true, 3, 2},
               {ZEM::EquivalenceClassTypeIdentical, true, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.head ? " with head" : ""));
    MakeBosses(2);
    EquivalenceClass* tops = ClassOfTops(c.type, 2);
    ASSERT_NE(tops, nullptr);
    if (c.head) tops->MakeHeadReference();
    Reference* head = tops->GetHeadReference();
    ASSERT_EQ(head != nullptr, c.head);
    const int32_t leader = c.head ? head->GetEntityTag() : m_tops[0];
    ConfigureFoundData datum(ConfigureFoundDataTypeEquivalenceClass, tops, false, false, 0);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ASSERT_TRUE(m_solver->AddFoundData(datum, &result));
    EXPECT_TRUE(datum.WasAddedToSolver());

    SolverEquivalenceClass* solverClass = m_solver->FindSolverEquivalenceClass(tops);
    ASSERT_NE(solverClass, nullptr);
    EXPECT_EQ(solverClass->GetMemberGeometries().size(), c.nodes);
    ASSERT_EQ(solverClass->TestGetBonds().size(), c.bonds);
    for (Bond* bond : solverClass->TestGetBonds()) {
      DimSysDType type = DimSysDTypeDistance;
      ASSERT_TRUE(bond->GetDType(type));
      EXPECT_EQ(type, DimSysDTypeCoincident);
    }
    int32_t tag = 0;
    Instance* instance = nullptr;
    GeometrySubtype subtype = GeometrySubtype3;
    ASSERT_TRUE(m_solver->GetEquivalenceClassRepresentative(tops, tag, instance, subtype));
    EXPECT_EQ(tag, leader);
    EXPECT_EQ(subtype, GeometrySubtypeNone);
    ASSERT_NE(NodeOf(leader), nullptr);
    EXPECT_EQ(solverClass->GetMemberGeometries().front(), NodeOf(leader));
    EXPECT_EQ(m_solver->GetOrMakeEquivalenceClassGeom(tops), NodeOf(leader));
    EXPECT_EQ(m_solver->TestGetEquivalenceClassGeom(tops), NodeOf(leader));
    ASSERT_NE(m_solver->GetEquivalenceClassBonds(tops), nullptr);
    EXPECT_EQ(m_solver->GetEquivalenceClassBonds(tops)->size(), c.bonds);
    ASSERT_NE(m_solver->GetEquivalenceClassMemberGeoms(tops), nullptr);
    EXPECT_EQ(m_solver->GetEquivalenceClassMemberGeoms(tops)->size(), c.nodes);
    // Only bonds the solver library holds are watched between fixed geometry.
    m_solver->TestGetECBondsForBetweenStatusCheck().clear();
    m_solver->SetECNodesForBetweenStatusCheck(tops);
    EXPECT_EQ(m_solver->TestGetECBondsForBetweenStatusCheck().size(), c.bonds);
    Geometry* first = NodeOf(m_tops[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(NodeOf(m_tops[1]) == first, c.type == ZEM::EquivalenceClassTypeIdentical);
    // The head-reference pass ties nothing more: the head is the class's own geometry.
    const int64_t live = DimSys::TestGetLiveNodeCount();
    EXPECT_TRUE(m_solver->AddEquivalenceClass(tops, true));
    EXPECT_EQ(solverClass->TestGetBonds().size(), c.bonds);
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), live);

    // Dragging the first top lifts the second with it.
    ASSERT_TRUE(first->AddToQSM());
    ASSERT_EQ(m_solver->TestDragByTranslation(first, Vec(0, 0, 10)), 1);
    const Vec second = MoveOf(NodeOf(m_tops[1]));
    EXPECT_NEAR(second.z, 10.0, 1e-9);
    ApplyMoves(m_tops);
    EXPECT_NEAR(kwmtest::Volume(m_bosses), m_volume + 2 * kPi * kRadius * kRadius * 10,
                1e-9 * m_volume);
    EXPECT_EQ(m_solver->TestGetSolverResult(), 0);

    EndRow();
  }
}

TEST_F(SolverEquivalenceClassTest, IdenticalTopsShareTheNodeOneOfThemHadAlready) {
  MakeBosses(3);
  Geometry* second = m_solver->GetOrMakeGeometry(RefDefPair(m_tops[1], nullptr), true, false);
  ASSERT_NE(second, nullptr);
  EquivalenceClass* tops = ClassOfTops(ZEM::EquivalenceClassTypeIdentical, 3);
  ASSERT_TRUE(m_solver->AddEquivalenceClass(tops, false));
  SolverEquivalenceClass* solverClass = m_solver->FindSolverEquivalenceClass(tops);
  ASSERT_NE(solverClass, nullptr);
  ASSERT_EQ(solverClass->GetMemberGeometries(), std::vector<GeometryBase*>{second});
  EXPECT_TRUE(solverClass->TestGetBonds().empty());
  for (LX_TAG_t top : m_tops) EXPECT_EQ(NodeOf(top), second) << top;
  std::vector<int> tags;
  second->GetEntityTags(tags);
  for (LX_TAG_t top : m_tops) EXPECT_EQ(std::count(tags.begin(), tags.end(), top), 1) << top;
  EXPECT_EQ(second->GetEntityTag(), m_tops[1]);

  // Added again, it is the same solver form with nothing more made.
  const int64_t live = DimSys::TestGetLiveNodeCount();
  ASSERT_TRUE(m_solver->AddEquivalenceClass(tops, false));
  EXPECT_EQ(m_solver->FindSolverEquivalenceClass(tops), solverClass);
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), live);

  ASSERT_TRUE(second->AddToQSM());
  ASSERT_EQ(m_solver->TestDragByTranslation(second, Vec(0, 0, 5)), 1);
  ApplyMoves(m_tops);
  EXPECT_NEAR(kwmtest::Volume(m_bosses), m_volume + 3 * kPi * kRadius * kRadius * 5,
              1e-9 * m_volume);
}

TEST_F(SolverEquivalenceClassTest, AMemberSplitFromTheSharedNodeStaysTiedThroughTheClass) {
  MakeBosses(2);
  EquivalenceClass* tops = ClassOfTops(ZEM::EquivalenceClassTypeIdentical, 2);
  ASSERT_TRUE(m_solver->AddEquivalenceClass(tops, false));
  SolverEquivalenceClass* solverClass = m_solver->FindSolverEquivalenceClass(tops);
  ASSERT_NE(solverClass, nullptr);
  Geometry* shared = NodeOf(m_tops[0]);
  ASSERT_EQ(NodeOf(m_tops[1]), shared);
  ASSERT_TRUE(shared->AddToQSM());

  // Asking for the second top's own node splits it off, tied by a coincidence the class keeps.
  Geometry* own = m_solver->GetOrMakeGeometry(RefDefPair(m_tops[1], nullptr), true, false);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->GetEntityTag(), m_tops[1]);
  ASSERT_EQ(solverClass->TestGetBonds().size(), 1u);
  EXPECT_TRUE(m_solver->AlreadyHasBondBetween(shared, own, DimSysDTypeCoincident));
  EXPECT_EQ(solverClass->GetMemberGeometries(), (std::vector<GeometryBase*>{shared, own}));
  std::vector<Bond*> listed;
  EXPECT_FALSE(solverClass->HasBonds());
  solverClass->ListBonds(listed);
  EXPECT_EQ(listed.size(), 1u);
  EXPECT_TRUE(solverClass->HasBonds());

  ASSERT_EQ(m_solver->TestDragByTranslation(shared, Vec(0, 0, -2)), 1);
  EXPECT_NEAR(MoveOf(own).z, -2.0, 1e-9);
  bool configured = false;
  EXPECT_TRUE(solverClass->IsConfigured(configured));
  ApplyMoves(m_tops);
  EXPECT_NEAR(kwmtest::Volume(m_bosses), m_volume - 2 * kPi * kRadius * kRadius * 2,
              1e-9 * m_volume);
}

TEST_F(SolverEquivalenceClassTest, ClassesThatCannotBeBuiltLeaveNoSolverForm) {
  MakeBosses(3);
  const int64_t live = DimSys::TestGetLiveNodeCount();
  EXPECT_FALSE(m_solver->AddEquivalenceClass(nullptr, false));
  // A head-reference call before the class has its solver form builds nothing.
  EquivalenceClass* tops = ClassOfTops(ZEM::EquivalenceClassTypeSamePlane, 2);
  EXPECT_TRUE(m_solver->AddEquivalenceClass(tops, true));
  EXPECT_EQ(m_solver->FindSolverEquivalenceClass(tops), nullptr);
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), live);

  // A type the solver has no bond for fails the build with 4; the nodes made stay.
  EquivalenceClass* unknown = ClassOfTops(ZEM::EquivalenceClassType(9), 2);
  ASSERT_NE(unknown, nullptr);
  EXPECT_FALSE(m_solver->AddEquivalenceClass(unknown, false));
  EXPECT_EQ(m_solver->FindSolverEquivalenceClass(unknown), nullptr);
  EXPECT_EQ(m_solver->TestGetSolverResult(), 4);
  EXPECT_EQ(m_solver->GetOrMakeEquivalenceClassGeom(unknown), nullptr);
  EXPECT_EQ(m_solver->TestGetEquivalenceClassGeom(unknown), nullptr);
  EXPECT_EQ(m_solver->GetEquivalenceClassBonds(unknown), nullptr);
  EXPECT_EQ(m_solver->GetEquivalenceClassMemberGeoms(unknown), nullptr);
  m_solver->SetECNodesForBetweenStatusCheck(unknown);
  EXPECT_TRUE(m_solver->TestGetECBondsForBetweenStatusCheck().empty());

  // Classes nesting in a cycle end: the class met again while its members are added gives no
  // representative, and the outer class is built from the rest.
  m_solver->TestResetSolverResult();
  EquivalenceClass* inner = ClassOfTops(ZEM::EquivalenceClassTypeSamePlane, 2);
  EquivalenceClass* outer = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSamePlane,
      std::vector<Object*>{inner, m_topReferences[2]});
  ASSERT_NE(outer, nullptr);
  ASSERT_TRUE(inner->AddMember(outer));
  ASSERT_TRUE(m_solver->AddEquivalenceClass(outer, false));
  SolverEquivalenceClass* solvedOuter = m_solver->FindSolverEquivalenceClass(outer);
  SolverEquivalenceClass* solvedInner = m_solver->FindSolverEquivalenceClass(inner);
  ASSERT_NE(solvedOuter, nullptr);
  ASSERT_NE(solvedInner, nullptr);
  EXPECT_EQ(solvedInner->GetMemberGeometries().size(), 2u);
  int32_t tag = 0;
  Instance* instance = nullptr;
  GeometrySubtype subtype = GeometrySubtypeNone;
  ASSERT_TRUE(solvedOuter->GetRepresentative(tag, instance, subtype));
  EXPECT_EQ(tag, m_tops[0]) << "the inner class's representative leads";
  EXPECT_EQ(m_solver->TestGetSolverResult(), 0);
  inner->RemoveMember(outer);
}

TEST_F(SolverEquivalenceClassTest, SameShapeClassesTieRadiiOrHalfAngles) {
  struct Case {
    std::string name;
    LX_TAG_t (*make)();
    int surfaceClass;
    // Per bond: its type and whether it compares minor radii.
    std::vector<std::pair<DimSysDType, bool>> bonds;
  } cases[] = {
      {"cylinders", [] { return fx::SolidCylinder(2, 5); }, 4002,
       {{DimSysDTypeEqualRadius, false}}},
      {"cones", [] { return fx::Cone(2, 2); }, 4003, {{DimSysDTypeEqualHalfAngle, false}}},
      {"tori", [] { return fx::Torus(10, 2); }, 4005,
       {{DimSysDTypeEqualRadius, false}, {DimSysDTypeEqualRadius, true}}},
  };
  m_solver = std::make_unique<Solver>(Session(), nullptr, false, 510301);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Object*> faces;
    for (int i = 0; i < 2; ++i) {
      const LX_TAG_t body = c.make();
      m_bodies.push_back(body);
      m_session->BodySeen(ZEMBody(body));
      const LX_TAG_t face = fx::FaceOfClass(body, c.surfaceClass);
      ASSERT_NE(face, 0);
      faces.push_back(Reference::TestCreate(m_session, face, nullptr));
    }
    EquivalenceClass* shapes =
        EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSameShape, faces);
    ASSERT_TRUE(m_solver->AddEquivalenceClass(shapes, false));
    SolverEquivalenceClass* solverClass = m_solver->FindSolverEquivalenceClass(shapes);
    ASSERT_NE(solverClass, nullptr);
    EXPECT_EQ(solverClass->GetMemberGeometries().size(), 2u);
    ASSERT_EQ(solverClass->TestGetBonds().size(), c.bonds.size());
    size_t i = 0;
    for (Bond* bond : solverClass->TestGetBonds()) {
      auto* typed = dynamic_cast<TypedBond*>(bond);
      ASSERT_NE(typed, nullptr);
      DimSysDType type = DimSysDTypeDistance;
      ASSERT_TRUE(typed->GetDType(type));
      EXPECT_EQ(type, c.bonds[i].first) << i;
      EXPECT_EQ(typed->GetEqualRadiusMinorRadiusForGeom(0), c.bonds[i].second) << i;
      EXPECT_EQ(typed->GetEqualRadiusMinorRadiusForGeom(1), c.bonds[i].second) << i;
      EXPECT_TRUE(typed->DoesQSMNodeExist()) << i;
      ++i;
    }
  }
}

TEST_F(SolverEquivalenceClassTest, ClassesOfFixedMembersReadAsSolvedBetweenFixedGeometry) {
  struct Case {
    std::string name;
    ZEM::EquivalenceClassType type;
    size_t fixedMembers;
    // The read-back looks only at classes whose bonds were listed.
    bool listed;
    int32_t solved;
    bool classAnswers;
    ZEM::SolveStatus classStatus;
  } cases[] = {
      // A well-defined tie adds nothing to the class's status.
      {"free", ZEM::EquivalenceClassTypeSamePlane, 0, true, 1, true, ZEM::SolveStatusNone},
      {"one fixed", ZEM::EquivalenceClassTypeSamePlane, 1, true, 1, true, ZEM::SolveStatusNone},
      {"all fixed", ZEM::EquivalenceClassTypeSamePlane, 2, true, 8, true,
       ZEM::SolveStatusNotChanged},
      {"all fixed, bonds never listed", ZEM::EquivalenceClassTypeSamePlane, 2, false, 1, true,
       ZEM::SolveStatusNotChanged},
      // One shared node in the solver and no tie.
      {"identical", ZEM::EquivalenceClassTypeIdentical, 0, true, 1, true, ZEM::SolveStatusNone},
      {"identical, all fixed", ZEM::EquivalenceClassTypeIdentical, 2, true, 1, true,
       ZEM::SolveStatusNotChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeBosses(2);
    for (size_t i = 0; i < c.fixedMembers; ++i)
      ASSERT_NE(Relation::CreateUnary(m_session, ZEM::RelationTypeFixed, m_topReferences[i]),
                nullptr);
    EquivalenceClass* tops = ClassOfTops(c.type, 2);
    ZEM::SolveStatus status = ZEM::SolveStatusNone;
    EXPECT_FALSE(m_solver->ComputeSolveStatus(tops, status)) << "no solver form yet";
    ASSERT_TRUE(m_solver->AddEquivalenceClass(tops, false));
    std::vector<Bond*> bonds;
    if (c.listed) m_solver->FindSolverEquivalenceClass(tops)->ListBonds(bonds);
    // The fixed relations are not in the solver: only the read-back reads them.
    Geometry* first = NodeOf(m_tops[0]);
    ASSERT_TRUE(first->AddToQSM());
    EXPECT_EQ(m_solver->TestDragByTranslation(first, Vec(0, 0, 10)), c.solved);
    EXPECT_EQ(m_solver->GetSolvedStatus(), c.solved);
    EXPECT_EQ(m_solver->ComputeSolveStatus(tops, status), c.classAnswers);
    EXPECT_EQ(status, c.classStatus);

    EndRow();
  }
}

// A class with no solver form of its own whose head geometry is fixed solves as the relations on
// its head do; a head left free gives no answer.
TEST_F(SolverEquivalenceClassTest, AFixedHeadSolvesAsTheRelationsOnIt) {
  for (const bool fixHead : {true, false}) {
    SCOPED_TRACE(fixHead);
    MakeBosses(2);
    EquivalenceClass* tops = ClassOfTops(ZEM::EquivalenceClassTypeSamePlane, 1);
    ASSERT_NE(tops, nullptr);
    tops->MakeHeadReference();
    Reference* headReference = tops->GetHeadReference();
    ASSERT_NE(headReference, nullptr);
    // The other top stays parallel to the head and is lifted.
    Relation* parallel = Relation::CreateBinary(m_session, ZEM::RelationTypeParallel,
                                                headReference, m_topReferences[1]);
    ASSERT_NE(parallel, nullptr);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ASSERT_TRUE(m_solver->AddRelation(parallel, false, nullptr, &result));
    Geometry* head = NodeOf(headReference->GetEntityTag());
    Geometry* other = NodeOf(m_tops[1]);
    ASSERT_TRUE(head != nullptr && other != nullptr);
    ASSERT_TRUE(head->AddToQSM());
    ASSERT_TRUE(other->AddToQSM());
    if (fixHead) head->Fix(true);
    EXPECT_EQ(m_solver->TestDragByTranslation(other, Vec(0, 0, 2)), 1);
    ZEM::SolveStatus status = ZEM::SolveStatusNone;
    EXPECT_EQ(m_solver->ComputeSolveStatus(tops, status), fixHead);
    EXPECT_EQ(status, fixHead ? ZEM::SolveStatusChanged : ZEM::SolveStatusNone);
    EndRow();
  }
}

}  // namespace
