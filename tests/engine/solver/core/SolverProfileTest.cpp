// Profiles in the solver: the purposes of new geometry nodes, the bond that keeps a profile
// entity in its plane, and the bookkeeping and callbacks the solver's users call, on a triangle
// profile in z = 0 with construction geometry of its wire.
#include <lithocore/lx.h>
#include <tesk/tesk_testing.h>

#include <memory>
#include <set>
#include <vector>

#include "../../toolkit/PlateSupport.h"
#include "SolverBlockTest.h"
#include "PassiveCallbackHandler.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Profile.h"
#include "model/structure/CoordinateSystem.h"
#include "model/objects/EquivalenceClass.h"
#include "solver/core/TemporarySolver.h"
#include "solver/dimsys/DimSys3D.h"
#include "solver/dimsys/Geometry.h"
#include "update/UpdateManager.h"

namespace {

using namespace solvertest;

// Runs the solver on a triangle wire turned into a profile in the plane z = 0, beside the block
// the base fixture supplies. Small helpers make lines, circles and planes that belong to the wire,
// wrap entities in references, equivalence classes or geometry nodes, and the tests hand these to
// the solver and check its answer. What an entity gets depends on state that earlier lines of the
// same test build up: its references, the session's find options, its class, the configure
// manager. The order of statements inside a test therefore matters. The later tests follow bonds,
// callbacks, driving dimensions, body groups and snap relations in and out of the solver's own
// tables.
class SolverProfileTest : public SolverOnBlockTest {
 protected:
  // The base runs first because the profile is created in its session. A failed ASSERT here is
  // fatal, so the test body does not run and may rely on a valid wire and profile.
  void SetUp() override {
    SolverOnBlockTest::SetUp();
    m_wire = Seen(fx::TriangleWire());
    ASSERT_NE(m_wire, 0);
    m_profile = Profile::Create(m_session, {ZEMBody(m_wire)}, Vec(0, 0, 0), Dir::ZAxis(),
                                Dir::XAxis());
    ASSERT_NE(m_profile, nullptr);
  }
  // Construction geometry of the profile's wire.
  LX_TAG_t Attach(LX_TAG_t geometry) {
    // These checks are not fatal: a zero tag is reported, and the tag is still handed back to the
    // caller.
    EXPECT_NE(geometry, 0);
    EXPECT_EQ(LX_PART_add_geoms(m_wire, 1, &geometry), 0);
    return geometry;
  }
  LX_TAG_t Line(const Vec& p, const Vec& d) {
    LX_LINE_sf_t sf{{fx::Vec(p.x, p.y, p.z), fx::Vec(d.x, d.y, d.z)}};
    LX_TAG_t t = 0;
    LX_LINE_create(&sf, &t);
    return Attach(t);
  }
  // The axis is the circle's normal and ref gives its zero direction; the calls below pass the two
  // perpendicular. The radius stays 1, since the tests care about the circle's plane and not its
  // size.
  LX_TAG_t Circle(const Vec& c, const Vec& axis, const Vec& ref) {
    LX_CIRCLE_sf_t sf{fx::Axes(fx::Vec(c.x, c.y, c.z), fx::Vec(axis.x, axis.y, axis.z),
                               fx::Vec(ref.x, ref.y, ref.z)),
                      1.0};
    LX_TAG_t t = 0;
    LX_CIRCLE_create(&sf, &t);
    return Attach(t);
  }
  LX_TAG_t Plane(const Vec& p, const Vec& n, const Vec& ref) {
    LX_PLANE_sf_t sf{fx::Axes(fx::Vec(p.x, p.y, p.z), fx::Vec(n.x, n.y, n.z),
                              fx::Vec(ref.x, ref.y, ref.z))};
    LX_TAG_t t = 0;
    LX_PLANE_create(&sf, &t);
    return Attach(t);
  }
  // Giving an entity a reference changes how the solver classifies it, so some tests call this for
  // its effect and drop the result.
  Reference* RefOf(LX_TAG_t entity) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Reference* reference = Reference::Create(m_session, entity, nullptr, &result, nullptr);
    EXPECT_NE(reference, nullptr) << result;
    return reference;
  }
  Geometry* Node(LX_TAG_t entity) {
    return Geometry::Create(Sys(), entity, nullptr, nullptr, true, false, nullptr);
  }
  // The purpose a new node of the entity gets, from the preset 0.
  GeometryPurpose PurposeOf(LX_TAG_t entity, Solver* solver = nullptr) {
    Geometry* node = Node(entity);
    EXPECT_NE(node, nullptr);
    // EXPECT_NE does not leave the function, so a null node must be caught before it is used.
    // GeometryPurpose1 is expected by none of the callers, so their comparison fails too.
    if (node == nullptr) return GeometryPurpose1;
    (solver != nullptr ? solver : m_solver.get())->DetermineGeometryPurpose(node);
    return node->GetGeometryPurpose();
  }
  // Each member gets its reference here, in the order given. A null class is reported but still
  // returned, so callers assert on it before using it.
  EquivalenceClass* ClassOf(ZEM::EquivalenceClassType type, const std::vector<LX_TAG_t>& members) {
    std::vector<Object*> objects;
    for (LX_TAG_t member : members) objects.push_back(RefOf(member));
    EquivalenceClass* made = EquivalenceClass::Create(m_session, type, objects);
    EXPECT_NE(made, nullptr);
    return made;
  }
  // Hands out the session's own options by reference, so what a test sets stays in force for the
  // rest of that test.
  GeometricFindOptions& Options() { return *m_session->GetGeometricFindOptions(); }
  // The text is compared before and after a call, to show whether the call changed anything in the
  // dimension system. The cast needs the fixture's system to be a DimSys3D.
  std::string Dump() {
    return TESK150101::TESK_testing::dump(*static_cast<DimSys3D*>(Sys())->TestGetManager());
  }

  LX_TAG_t m_wire = 0;
  // Also the key under which the solver files its bonds and processed entities for this profile.
  Profile* m_profile = nullptr;
};

TEST_F(SolverProfileTest, PurposesOfNewNodes) {
  const Vec x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // Without a reference the profile's plane decides; topology is never labelled.
  const LX_TAG_t inPlane = Circle(Vec(1, 1, 0), z, x);
  // The centre lies in the profile's plane but the normal is 45 degrees off z, so a centre in the
  // plane is not enough for purpose 0.
  const LX_TAG_t tilted = Circle(Vec(1, 1, 0), Vec(0, 1, 1), x);
  const LX_TAG_t lineIn = Line(Vec(0, 1, 0), x);
  // Parallel to the profile's plane but 2 above it: the direction fits and the position does not,
  // which gives 7.
  const LX_TAG_t lineAbove = Line(Vec(0, 1, 2), x);
  EXPECT_EQ(PurposeOf(inPlane), GeometryPurpose0);
  EXPECT_EQ(PurposeOf(tilted), GeometryPurpose7);
  EXPECT_EQ(PurposeOf(lineIn), GeometryPurpose0);
  EXPECT_EQ(PurposeOf(lineAbove), GeometryPurpose7);
  EXPECT_EQ(PurposeOf(fx::Edges(m_wire).front()), GeometryPurpose0) << "an edge keeps its 0";
  EXPECT_EQ(PurposeOf(FaceFacing(m_block, kTop)), GeometryPurpose0) << "a face keeps its 0";
  // A circle with a reference that heads no class still takes the plane test.
  RefOf(inPlane);
  RefOf(tilted);
  EXPECT_EQ(PurposeOf(inPlane), GeometryPurpose0);
  EXPECT_EQ(PurposeOf(tilted), GeometryPurpose7);

  // Planes with a reference: symmetry before coplaxis; a plain one is 7 even in the profile plane.
  const LX_TAG_t plain = Plane(Vec(0, 0, 0), z, x);
  const LX_TAG_t both = Plane(Vec(5, 0, 0), x, y);
  const LX_TAG_t coplaxis = Plane(Vec(0, 5, 0), y, x);
  RefOf(plain);
  std::vector<Reference*> symmetry{RefOf(both)};
  // The same reference stands in both lists, so the answer 3 for it shows that the symmetry list
  // wins. The second plane is in the coplaxis list alone and gets 4.
  std::vector<Reference*> coplaxes{symmetry[0], RefOf(coplaxis)};
  Options().SetSymmetryPlanes(symmetry);
  Options().SetCoplaxisReferences(coplaxes);
  EXPECT_EQ(PurposeOf(plain), GeometryPurpose7);
  EXPECT_EQ(PurposeOf(both), GeometryPurpose3);
  EXPECT_EQ(PurposeOf(coplaxis), GeometryPurpose4);

  // Lines heading a class: same axis 2, same direction 0.
  const LX_TAG_t a = Line(Vec(0, 2, 0), x), b = Line(Vec(0, 2, 0), Vec(-1, 0, 0));
  const LX_TAG_t c = Line(Vec(0, 3, 0), x), d = Line(Vec(0, 4, 0), x);
  for (auto [type, members, purpose] :
       {std::tuple{ZEM::EquivalenceClassTypeSameAxis, std::vector<LX_TAG_t>{a, b}, GeometryPurpose2},
        std::tuple{ZEM::EquivalenceClassTypeSameDirection, std::vector<LX_TAG_t>{c, d},
                   GeometryPurpose0}}) {
    EquivalenceClass* made = ClassOf(type, members);
    ASSERT_NE(made, nullptr);
    Reference* head = made->GetOrMakeHeadReference(true);
    ASSERT_NE(head, nullptr);
    // The purpose is asked for the head's own entity, not for a member picked from the list,
    // because the class rule applies to the entity that heads the class.
    EXPECT_EQ(PurposeOf(head->GetEntityTag()), purpose) << type;
  }

  // A temporary solver labels nothing.
  TemporarySolver temporary(m_session, nullptr, true, 510301);
  // The nodes still come from the same system; just the solver that labels them differs. The
  // fixture's solver gave these two entities 7 and 3, so 0 here is the preset left alone.
  EXPECT_EQ(PurposeOf(tilted, &temporary), GeometryPurpose0);
  EXPECT_EQ(PurposeOf(both, &temporary), GeometryPurpose0);
}

TEST_F(SolverProfileTest, BondTypesOfProfileEntities) {
  const Vec x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const std::vector<LX_TAG_t> edges = fx::Edges(m_wire);
  // Radius is a type that no successful answer below gives. Presetting it before a call shows
  // whether the solver wrote the output, and after a refusal it must still be there.
  DimSysDType type = DimSysDTypeRadius;
  EXPECT_TRUE(m_solver->DetermineProfileEntityConstraintType(edges[0], type));
  EXPECT_EQ(type, DimSysDTypeCoincident);
  type = DimSysDTypeRadius;
  EXPECT_FALSE(m_solver->DetermineProfileEntityConstraintType(FaceFacing(m_block, kTop), type))
      << "a plane face gets no bond";
  // A B-curve edge is held in the plane like a line.
  LX_TAG_t curve = fx::QuadraticBcurve(fx::Vec(0, 0, 0), fx::Vec(1, 1, 0), fx::Vec(2, 0, 0));
  LX_INTERVAL_t interval{{0.0, 1.0}};
  LX_CURVE_make_wire_body_o_t options;
  LX_TAG_t bcurveWire = 0;
  ASSERT_EQ(LX_CURVE_make_wire_body_2(1, &curve, &interval, &options, &bcurveWire, nullptr,
                                      nullptr, nullptr),
            0);
  LX_ENTITY_delete(1, &curve);
  Seen(bcurveWire);
  type = DimSysDTypeRadius;
  EXPECT_TRUE(m_solver->DetermineProfileEntityConstraintType(fx::Edges(bcurveWire).front(), type));
  EXPECT_EQ(type, DimSysDTypeCoincident);
  const LX_TAG_t free = Line(Vec(0, 1, 0), x);
  type = DimSysDTypeRadius;
  EXPECT_TRUE(m_solver->DetermineProfileEntityConstraintType(free, type));
  EXPECT_EQ(type, DimSysDTypeCoincident);

  // Nor does one used as a relationship's reference geometry.
  const LX_TAG_t used = Line(Vec(0, 5, 0), x);
  // This line is of the same kind as the free one accepted above. Its entry in the coplaxis list
  // is what turns the answer to false.
  std::vector<Reference*> coplaxes{RefOf(used)};
  Options().SetCoplaxisReferences(coplaxes);
  type = DimSysDTypeRadius;
  EXPECT_FALSE(m_solver->DetermineProfileEntityConstraintType(used, type));
  EXPECT_EQ(type, DimSysDTypeRadius);

  // A fixed entity gets none.
  UpdateManager* update = m_session->GetUpdateManager();
  ASSERT_NE(update, nullptr) << "made on demand";
  ConfigureManager manager(m_session, update, m_session->GetOperationsManager(), nullptr);
  // One edge is fixed and the other is not. The unfixed edge must still get its bond while the
  // manager is set, so the refusal concerns the entity and not the whole profile.
  manager.AddFixedReference({edges[1], nullptr});
  m_solver->SetConfigureManager(&manager);
  type = DimSysDTypeRadius;
  EXPECT_FALSE(m_solver->DetermineProfileEntityConstraintType(edges[1], type));
  EXPECT_TRUE(m_solver->DetermineProfileEntityConstraintType(edges[0], type));
  // The manager is a local that dies before the solver does, so the solver must let go of it here.
  // The class checks below then run without fixed references.
  m_solver->SetConfigureManager(nullptr);

  // The class of a head decides: lines by class type, circles parallel, mixed kinds nothing.
  const LX_TAG_t l1 = Line(Vec(0, 2, 0), x), l2 = Line(Vec(0, 3, 0), x);
  const LX_TAG_t c1 = Circle(Vec(1, 1, 0), z, x), c2 = Circle(Vec(2, 1, 0), z, x);
  struct Case {
    ZEM::EquivalenceClassType classType;
    std::vector<LX_TAG_t> members;
    bool answer;
    DimSysDType type;
  };
  // Lines get Coincident from a same-plane class just as from a same-axis one. The last row shows
  // a limit for circles: a same-shape class is refused although its members are of one kind. Where
  // the answer is false, the expected type is the preset Radius.
  const std::vector<Case> cases{
      {ZEM::EquivalenceClassTypeSameAxis, {l1, l2}, true, DimSysDTypeCoincident},
      {ZEM::EquivalenceClassTypeSameDirection, {l1, l2}, true, DimSysDTypePerpendicular},
      {ZEM::EquivalenceClassTypeSameAxis, {c1, c2}, true, DimSysDTypeParallel},
      {ZEM::EquivalenceClassTypeSameDirection, {c1, c2}, true, DimSysDTypeParallel},
      {ZEM::EquivalenceClassTypeSameDirection, {l1, c1}, false, DimSysDTypeRadius},
      {ZEM::EquivalenceClassTypeSamePlane, {l1, l2}, true, DimSysDTypeCoincident},
      {ZEM::EquivalenceClassTypeSameShape, {c1, c2}, false, DimSysDTypeRadius},
  };
  for (const Case& c : cases) {
    EquivalenceClass* made = ClassOf(c.classType, c.members);
    ASSERT_NE(made, nullptr);
    type = DimSysDTypeRadius;
    EXPECT_EQ(m_solver->DetermineProfileClassConstraintType(made, type), c.answer) << c.classType;
    EXPECT_EQ(type, c.type) << c.classType;
  }
  // An entity heading a class takes the class's answer even when a relationship uses it.
  EquivalenceClass* sameDirection = ClassOf(ZEM::EquivalenceClassTypeSameDirection, {l1, l2});
  Reference* head = sameDirection->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);
  coplaxes.push_back(head);
  Options().SetCoplaxisReferences(coplaxes);
  // Without this precondition the answer below would prove nothing: the head has to count as used,
  // the state in which the plain line above was refused, for the class to be seen to win.
  ASSERT_TRUE(m_session->IsEntityUsedAsRelationshipReferenceGeometry(head->GetEntityTag()));
  type = DimSysDTypeRadius;
  EXPECT_TRUE(m_solver->DetermineProfileEntityConstraintType(head->GetEntityTag(), type));
  EXPECT_EQ(type, DimSysDTypePerpendicular);

  TemporarySolver temporary(m_session, nullptr, true, 510301);
  // The fixture's solver accepted this same edge at the start of the test.
  EXPECT_FALSE(temporary.DetermineProfileEntityConstraintType(edges[0], type));
}

TEST_F(SolverProfileTest, AProfileEntityGetsOneBondToItsPlane) {
  const std::vector<LX_TAG_t> edges = fx::Edges(m_wire);
  // Asking for the node is enough to create the bond; nothing else is called before the tables are
  // read.
  Geometry* edge = m_solver->GetOrMakeGeometry({edges[0], nullptr}, false, false);
  ASSERT_NE(edge, nullptr);
  // A reference to the solver's live table, so the size read after the second call would show a
  // duplicate bond.
  auto& bonds = m_solver->TestGetProfileBonds();
  ASSERT_EQ(bonds[m_profile].size(), 1u) << "made with the node";
  Bond* bond = bonds[m_profile].front();
  // The bond is filed twice, by profile and by entity, and both entries must be the same object. A
  // missing entity makes at() throw, which fails the test.
  EXPECT_EQ(m_solver->TestGetProfileEntityBonds().at(edges[0]), bond);
  EXPECT_TRUE(bond->DoesQSMNodeExist());
  EXPECT_TRUE(m_solver->AddProfileEntityConstraints(edges[0], edge)) << "seen before";
  EXPECT_EQ(bonds[m_profile].size(), 1u);
  EXPECT_EQ(m_solver->TestGetProfilePlanes().size(), 1u);
  const LX_TAG_t face = FaceFacing(m_block, kTop);
  // A block face needs no bond to the profile, and that counts as success even with a null node.
  // It must not be entered among the profile's processed entities.
  EXPECT_TRUE(m_solver->AddProfileEntityConstraints(face, nullptr));
  EXPECT_EQ(m_solver->TestGetProcessedProfileEntities()[m_profile].count(face), 0u);
}

// A handler that answers every request, and counts them.
class CountingHandler : public PassiveCallbackHandler {
 public:
  // Keeps the pairs in the order of the calls, so a test can check the sequence as well as the
  // number.
  bool AddSupportsFromRefDefPair(const RefDefPair& pair) override {
    pairs.push_back(pair);
    return true;
  }
  // The comma counts first and then answers true. The instance is never dereferenced, so the test
  // may pass null.
  bool AddSupportsFromInstance(Instance*) override { return ++instances, true; }
  bool AddDirectConditionsFromRefDefPair(const RefDefPair&) override { return ++direct, true; }
  void RuleAssessmentBegin() override {}
  void RuleAssessmentEnd() override {}
  RuleNode* NextRule() override { return nullptr; }
  std::vector<RefDefPair> pairs;
  int instances = 0, direct = 0;
};

TEST_F(SolverProfileTest, ConfigureCallbacksNeedTheHandler) {
  const std::vector<LX_TAG_t> edges = fx::Edges(m_wire);
  const RefDefPair pair{edges[0], nullptr};
  // With no handler set, each of these requests is refused, the null arguments included.
  EXPECT_FALSE(m_solver->AddSupports(pair));
  EXPECT_FALSE(m_solver->AddDirectConditions(pair));
  EXPECT_FALSE(m_solver->AddSupportsFromInstance(nullptr));
  EXPECT_FALSE(m_solver->AddSupportsFromConnector(nullptr, false));
  EXPECT_FALSE(m_solver->AddSupportsFromPlate(nullptr, 0, false));

  Geometry* node = m_solver->GetOrMakeGeometry(pair, false, false);
  ASSERT_NE(node, nullptr);
  // Makes one node stand for two edges, which is what gives the supports request a second pair to
  // pass on.
  ASSERT_TRUE(m_solver->AttachEquivalentEntity(edges[1], node));
  CountingHandler handler;
  m_solver->TestSetConfigureCallbackHandler(&handler);
  EXPECT_TRUE(m_solver->AddSupports(pair));
  // The pair, then the other entity the node stands for.
  EXPECT_EQ(handler.pairs, (std::vector<RefDefPair>{pair, {edges[1], nullptr}}));
  EXPECT_TRUE(m_solver->AddDirectConditions(pair));
  // The node stands for two edges, yet the handler is asked once: direct conditions are not spread
  // to the other entity as supports are.
  EXPECT_EQ(handler.direct, 1);
  // Journalling off, the supports leave the nodes unlabelled; on, they label them.
  const std::string before = Dump();
  EXPECT_TRUE(m_solver->AddSupportsFromInstance(nullptr));
  EXPECT_EQ(Dump(), before);
  ZEM::StaticData::SetOrbantJournalling(true);
  EXPECT_TRUE(m_solver->AddSupportsFromInstance(nullptr));
  // Counts the call with journalling off and the one with it on: the handler is asked both times,
  // and the switch affects just the labels. The refused call at the start came before this handler
  // was set.
  EXPECT_EQ(handler.instances, 2);
  EXPECT_NE(Dump(), before);
  // The handler is a local, so the solver must drop its pointer before the handler goes out of
  // scope.
  m_solver->TestSetConfigureCallbackHandler(nullptr);
}

TEST_F(SolverProfileTest, DrivingDimensionsGoInAndOut) {
  Geometry* top = m_solver->GetOrMakeGeometry({FaceFacing(m_block, kTop), nullptr}, false, false);
  Geometry* bottom =
      m_solver->GetOrMakeGeometry({FaceFacing(m_block, kBottom), nullptr}, false, false);
  ASSERT_TRUE(top != nullptr && bottom != nullptr);
  // Both faces' nodes go into the QSM before the bonds between them do.
  ASSERT_TRUE(top->AddToQSM() && bottom->AddToQSM());
  // 40 is the distance the two faces already have, so the dimension agrees with the block as it
  // stands.
  TypedBond* height = TypedBond::Create(Sys(), DimSysDTypeDistance, top, bottom, 40, nullptr);
  TypedBond* side = TypedBond::Create(Sys(), DimSysDTypeParallel, top, bottom, 0, nullptr);
  ASSERT_TRUE(height != nullptr && side != nullptr);
  m_solver->SetAddedDrivingDimensions({height, side});
  EXPECT_TRUE(m_solver->AddDrivingDimensionsToQSM());
  EXPECT_TRUE(height->DoesQSMNodeExist() && side->DoesQSMNodeExist());
  EXPECT_TRUE(m_solver->RemoveDrivingDimensionsFromQSM());
  // The or inside EXPECT_FALSE demands that both bonds are gone; one left behind fails the test.
  EXPECT_FALSE(height->DoesQSMNodeExist() || side->DoesQSMNodeExist());
}

TEST_F(SolverProfileTest, ABodyCoordinateSystemMakesOneGroupPerBody) {
  CoordinateSystem* system = CoordinateSystem::Create(m_session, m_block);
  ASSERT_NE(system, nullptr);
  int kind = 0;
  ASSERT_TRUE(system->GetConstrainingData(kind));
  ASSERT_EQ(kind, CoordinateSystem::kBody);
  const std::vector<int> top{static_cast<int>(FaceFacing(m_block, kTop))};
  const std::vector<int> side{static_cast<int>(FaceFacing(m_block, kRight))};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // A null system and an empty face list are both refused, and neither leaves an empty group
  // behind, as the check after them shows.
  EXPECT_FALSE(m_solver->AddBodyCoordinateSystem(nullptr, top, m_session, &result));
  EXPECT_FALSE(m_solver->AddBodyCoordinateSystem(system, {}, m_session, &result));
  EXPECT_TRUE(m_solver->TestGetBodyCSysRigidGroups().empty());
  EXPECT_TRUE(m_solver->AddBodyCoordinateSystem(system, top, m_session, &result)) << result;
  auto& groups = m_solver->TestGetBodyCSysRigidGroups();
  ASSERT_EQ(groups.size(), 1u);
  // Kept so that the second call, with another face of the same body, can be shown to reuse this
  // group and not swap in a new one of equal count.
  RigidGroup* first = groups.begin()->second;
  EXPECT_EQ(groups.begin()->first, ZEMBody(m_block));
  EXPECT_TRUE(m_solver->AddBodyCoordinateSystem(system, side, m_session, &result));
  EXPECT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.begin()->second, first) << "the body keeps its first group";

  // A joint's coordinate system does not constrain its body rigidly.
  const toolkittest::LabelledPlate plate = toolkittest::LabelBentPlate();
  Seen(plate.body);
  CoordinateSystem* joint = CoordinateSystem::Create(m_session, plate.joint);
  ASSERT_NE(joint, nullptr);
  ASSERT_TRUE(joint->GetConstrainingData(kind));
  // Makes sure the refusal below comes from the kind of the coordinate system, because a body kind
  // would be accepted.
  ASSERT_NE(kind, CoordinateSystem::kBody);
  EXPECT_FALSE(m_solver->AddBodyCoordinateSystem(joint, {plate.f.top}, m_session, &result));
  EXPECT_EQ(groups.size(), 1u);
}

TEST_F(SolverProfileTest, ASnapRelationReportsWhatItsReferencesLacked) {
  const LX_TAG_t top = FaceFacing(m_block, kTop), bottom = FaceFacing(m_block, kBottom);
  const LX_TAG_t right = FaceFacing(m_block, kRight);
  // The order of the faces matters: the first reference must already have a node in the solver,
  // and here neither face has one.
  Relation* free = MakeOn(ZEM::RelationTypeParallel, {right, top});
  std::vector<RefDefPair> missing;
  // Entries add up over the calls. The refused relation adds none and the two accepted ones add
  // two pairs each, so 0 + 2 + 2 = 4 at the end, with the top face listed twice.
  std::vector<std::pair<RefDefPair, GeometrySubtype>> constructions;
  std::map<RefDefPair, GeometryBase*, RefDefPairLessThan> replaced;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(m_solver->AddSnapRelation(free, missing, constructions, replaced, &result))
      << "the first reference is not in the solver";
  EXPECT_TRUE(missing.empty() && constructions.empty());

  Geometry* held = m_solver->GetOrMakeGeometry({top, nullptr}, false, false);
  ASSERT_TRUE(held != nullptr && held->AddToQSM());
  // This node is free and already in the QSM, so the right face later takes the replacement path,
  // while the bottom face, with no node, takes the missing path.
  Geometry* other = m_solver->GetOrMakeGeometry({right, nullptr}, false, false);
  ASSERT_TRUE(other != nullptr && other->AddToQSM());
  Relation* distance = MakeOn(ZEM::RelationTypeDistance, {top, bottom});
  Relation* parallel = MakeOn(ZEM::RelationTypeParallel, {top, right});
  EXPECT_TRUE(m_solver->AddSnapRelation(distance, missing, constructions, replaced, &result))
      << result;
  EXPECT_EQ(missing, (std::vector<RefDefPair>{{bottom, nullptr}}));
  Geometry* made = m_solver->FindGeometry({bottom, nullptr}, false);
  ASSERT_NE(made, nullptr);
  // The missing face is reported and also supplied: its new node is fixed and already in the QSM.
  EXPECT_TRUE(made->IsFixed() && made->DoesQSMNodeExist());
  // A reference with a free node of its own gets a fixed one in its place.
  EXPECT_TRUE(m_solver->AddSnapRelation(parallel, missing, constructions, replaced, &result));
  ASSERT_EQ(replaced.size(), 1u);
  // The map keeps the old free node under its pair, so a caller can still reach it, while a lookup
  // in the solver now finds the fixed one.
  EXPECT_EQ(replaced.begin()->second, other);
  Geometry* fixed = m_solver->FindGeometry({right, nullptr}, false);
  EXPECT_TRUE(fixed != nullptr && fixed != other && fixed->IsFixed());
  // Neither relation's references have construction geometry: each pair is listed.
  EXPECT_EQ(constructions.size(), 4u);
  EXPECT_FALSE(held->IsFixed()) << "the first reference stays free";
}

}  // namespace
