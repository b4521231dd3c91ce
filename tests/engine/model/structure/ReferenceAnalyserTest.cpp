// The reference analyser on faces, edges and vertices of real bodies, free planes, references
// through an instance, a profile in a part, coplaxis planes and heads of equivalence classes:
// where the references lie, which relations and rules they may carry with which code, and the
// reference predicates.
#include "RelationTestSupport.h"
#include "foundation/Dir.h"
#include "model/base/Profile.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/ReferenceAnalyser.h"
#include "model/structure/Rule.h"
#include "solver/dimsys/Geometry.h"

namespace modeltest {
namespace {

using Info = ReferenceAnalyser::ReferenceInfo;

// Fixture with references of several sorts: on faces, an edge and a vertex of bodies, through an
// instance, on planes that belong to no body, and on a body itself. The tables combine them with
// m_refs, which lie on m_body.
class ReferenceAnalysis : public RelationSessionTest {
 protected:
  // The base set-up has to run first, as it supplies the session and m_body used below. The
  // instance is made of m_other and so comes after it, and the reference through the instance
  // comes after both.
  void SetUp() override {
    RelationSessionTest::SetUp();
    m_other = fx::Block(5, 5, 5, fx::Vec(40, 0, 0));
    m_holed = fx::BlockWithHole(10, 20, 30, 2);
    m_sphere = fx::Sphere();
    m_instance = Instance::Create(m_session, ZEMBody(m_other), nullptr);
    m_otherFace = On(fx::Faces(m_other)[0]);
    m_throughInstance = Reference::TestCreate(m_session, fx::Faces(m_other)[1], m_instance);
    m_free = On(FreePlane(0));
    m_freeToo = On(FreePlane(5));
    m_cylinder = On(fx::FaceOfClass(m_holed, 4002));
    m_holedTop = On(fx::FaceOfClass(m_holed, 4001));
    m_sphereFace = On(fx::Faces(m_sphere)[0]);
    m_vertex = On(fx::Vertices(m_body)[0]);
    m_edge = On(fx::Edges(m_body)[0]);
    m_bodyItself = On(m_body);
  }
  // The plane tags are read from their references, so this comes before the base tears down. The
  // free planes need a deletion of their own because no body owns them.
  void TearDown() override {
    for (int32_t entity :
         {m_other, m_holed, m_sphere, m_free->GetEntityTag(), m_freeToo->GetEntityTag()})
      m_lx.EntityDelete(entity);
    RelationSessionTest::TearDown();
  }
  Reference* On(int32_t entity) {
    Reference* reference = Reference::TestCreate(m_session, entity, nullptr);
    EXPECT_NE(reference, nullptr) << entity;
    return reference;
  }
  // The plane is created as bare geometry and attached to nothing, which is what makes references
  // to it count as bodiless.
  int32_t FreePlane(double z) {
    LX_PLANE_sf_t sf{fx::Axes(fx::Vec(0, 0, z))};
    LX_TAG_t plane = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &plane), 0);
    return plane;
  }
  // The head reference of a same-plane class over the face's reference.
  Reference* Head(Reference* member) {
    // A class of one member is enough to get a head. Null comes back when the class cannot be
    // made, so callers check the result before using it.
    EquivalenceClass* owner = EquivalenceClass::Create(
        m_session, ZEM::EquivalenceClassTypeSamePlane, std::vector<Object*>{member});
    EXPECT_NE(owner, nullptr);
    return owner != nullptr ? owner->GetOrMakeHeadReference(true) : nullptr;
  }

  int32_t m_other = 0, m_holed = 0, m_sphere = 0;
  Instance* m_instance = nullptr;
  Reference *m_otherFace = nullptr, *m_throughInstance = nullptr, *m_free = nullptr,
            *m_freeToo = nullptr, *m_cylinder = nullptr, *m_holedTop = nullptr,
            *m_sphereFace = nullptr, *m_vertex = nullptr, *m_edge = nullptr,
            *m_bodyItself = nullptr;
};

TEST_F(ReferenceAnalysis, WhereTheReferencesLie) {
  // Expected counts and flags for one list. bodies counts distinct bodies while bodiless counts
  // references: three references on m_body give 1, two free planes give 2.
  struct Row {
    const char* name;
    std::vector<Reference*> references;
    int bodies, instances, bodiless;
    bool onePart, onlyInstances, allBodiless, noDirectBody;
  };
  // A free plane among body faces is enough to make onePart false, while beside an instance face
  // it leaves onlyInstances true. The empty list gives false for all four flags, so allBodiless
  // and noDirectBody do not hold merely because there is nothing to contradict them.
  const Row rows[] = {
      {"faces of one body", {m_refs[0], m_refs[1], m_edge}, 1, 0, 0, true, false, false, false},
      {"two bodies", {m_refs[0], m_otherFace}, 2, 0, 0, false, false, false, false},
      {"a body and a free plane", {m_refs[0], m_free}, 1, 0, 1, false, false, false, false},
      {"through an instance", {m_throughInstance}, 0, 1, 0, false, true, false, true},
      {"instance and free plane", {m_throughInstance, m_free}, 0, 1, 1, false, true, false, true},
      {"free planes", {m_free, m_freeToo}, 0, 0, 2, false, false, true, true},
      {"nothing", {}, 0, 0, 0, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Reference*> references = row.references;
    const ReferenceAnalyser analyser(m_session, references);
    EXPECT_EQ(analyser.bodyCount, row.bodies);
    EXPECT_EQ(analyser.instanceCount, row.instances);
    EXPECT_EQ(analyser.bodilessCount, row.bodiless);
    EXPECT_EQ(analyser.positioningCount, 0);
    EXPECT_EQ(analyser.allInOnePart, row.onePart);
    EXPECT_EQ(analyser.onlyInstanceReferences, row.onlyInstances);
    EXPECT_EQ(analyser.allWithoutBody, row.allBodiless);
    EXPECT_EQ(analyser.noDirectBodyReference, row.noDirectBody);
    EXPECT_EQ(analyser.references.size(), references.size());
  }

  // The extra reference goes last; raw records carry no reference, and positioning ones keep
  // the references off one part.
  std::vector<Reference*> one{m_refs[0]};
  // With one reference in the list, the extra one sits at index 1 and takes part in the flags like
  // the rest: both faces lie on m_body, so allInOnePart holds.
  const ReferenceAnalyser extended(m_session, one, m_refs[1]);
  ASSERT_EQ(extended.references.size(), 2u);
  EXPECT_EQ(extended.references[1].reference, m_refs[1]);
  EXPECT_EQ(extended.references[1].entityTag, m_refs[1]->GetEntityTag());
  EXPECT_TRUE(extended.allInOnePart);
  // The face does lie on a body, so noDirectBodyReference stays false; it is the positioning
  // behaviour that takes allInOnePart away.
  const ReferenceAnalyser positioning(
      m_session, {Info(m_refs[0]->GetEntityTag(), nullptr, ZEM::ReferenceBehaviourPositioning)});
  EXPECT_EQ(positioning.positioningCount, 1);
  EXPECT_EQ(positioning.references[0].reference, nullptr);
  EXPECT_FALSE(positioning.allInOnePart);
  EXPECT_FALSE(positioning.noDirectBodyReference);
}

TEST_F(ReferenceAnalysis, RelationCombinationsAndTheirCodes) {
  // Two classes over different faces give two distinct heads, so the row that pairs them is
  // refused for holding two heads and not for repeating one entity.
  Reference* head = Head(m_refs[2]);
  Reference* otherHead = Head(m_refs[3]);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(otherHead, nullptr);
  const auto R = [](int type) { return static_cast<ZEM::RelationType>(type); };
  // The flag is the second argument of the question. The two rows on faces of two bodies show its
  // effect: with true they are refused with 62, with false accepted with 5.
  struct Row {
    const char* name;
    ZEM::RelationType type;
    std::vector<Reference*> references;
    bool flag;
    bool valid;
    // 5 goes with the accepted rows, 62 with refusals over count, place or geometry, 105 with
    // refusals over head references.
    int code;
  };
  // Many rows are near pairs. Radius takes the free plane but not the instance face, though Fixed
  // takes both. A body is refused for Parallel yet accepted for Rigid and Offset: Offset turns
  // down a plane with a cylinder but lets a body, which has no constrainable class, through.
  // Parallel takes one head and refuses two, while Angle refuses even one.
  const Row rows[] = {
      {"distance with three",
       ZEM::RelationTypeDistance,
       {m_refs[0], m_refs[1], m_refs[2]},
       true,
       false,
       62},
      {"radius of one cylinder", ZEM::RelationTypeRadius, {m_cylinder}, true, true, 5},
      {"fixed needs one at least", ZEM::RelationTypeFixed, {}, true, false, 62},
      {"rigid of many", ZEM::RelationTypeRigid, {m_refs[0], m_refs[1], m_refs[2]}, true, true, 5},
      {"a type past the table skips the count", R(21), {m_refs[0]}, true, true, 5},
      {"the same face twice", ZEM::RelationTypeParallel, {m_refs[0], m_refs[0]}, true, false, 62},
      {"faces of two bodies", ZEM::RelationTypeParallel, {m_refs[0], m_otherFace}, true, false, 62},
      {"faces of two bodies, unflagged",
       ZEM::RelationTypeParallel,
       {m_refs[0], m_otherFace},
       false,
       true,
       5},
      {"a body face and a free plane",
       ZEM::RelationTypeParallel,
       {m_refs[0], m_free},
       true,
       false,
       62},
      {"two free planes", ZEM::RelationTypeParallel, {m_free, m_freeToo}, true, true, 5},
      {"one free plane fixed", ZEM::RelationTypeFixed, {m_free}, true, true, 5},
      {"one free plane's radius", ZEM::RelationTypeRadius, {m_free}, true, true, 5},
      {"one instance face fixed", ZEM::RelationTypeFixed, {m_throughInstance}, true, true, 5},
      {"one instance face's radius", ZEM::RelationTypeRadius, {m_throughInstance}, true, false, 62},
      {"instance face and free plane",
       ZEM::RelationTypeCoPlanar,
       {m_throughInstance, m_free},
       true,
       true,
       5},
      {"a vertex and an edge", ZEM::RelationTypeCoincident, {m_vertex, m_edge}, true, true, 5},
      {"a body is no geometry",
       ZEM::RelationTypeParallel,
       {m_bodyItself, m_refs[0]},
       true,
       false,
       62},
      {"rigid takes a body", ZEM::RelationTypeRigid, {m_bodyItself, m_refs[0]}, true, true, 5},
      {"offset of plane and cylinder",
       ZEM::RelationTypeOffset,
       {m_holedTop, m_cylinder},
       true,
       false,
       62},
      {"offset of two planes", ZEM::RelationTypeOffset, {m_refs[0], m_refs[1]}, true, true, 5},
      {"offset with something unconstrainable",
       ZEM::RelationTypeOffset,
       {m_bodyItself, m_refs[0]},
       true,
       true,
       5},
      {"parallel to one head", ZEM::RelationTypeParallel, {head, m_refs[0]}, true, true, 5},
      {"parallel of two heads", ZEM::RelationTypeParallel, {head, otherHead}, true, false, 105},
      {"an angle never binds a head", ZEM::RelationTypeAngle, {head, m_refs[0]}, true, false, 105},
      {"a distance binds a same-plane head",
       ZEM::RelationTypeDistance,
       {head, m_refs[0]},
       true,
       true,
       5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Reference*> references = row.references;
    const ReferenceAnalyser analyser(m_session, references);
    // -1 is none of the expected codes, so a call that left the result unwritten would show up.
    ZEM::ResultType result = static_cast<ZEM::ResultType>(-1);
    EXPECT_EQ(analyser.WouldReferenceCombinationBeValid(row.type, row.flag, &result), row.valid);
    EXPECT_EQ(static_cast<int>(result), row.code);
    EXPECT_EQ(analyser.WouldReferenceCombinationBeValid(row.type, row.flag, nullptr), row.valid);
  }

  // A positioning record keeps a face off its part.
  const ReferenceAnalyser positioning(
      m_session, {Info(m_refs[0]->GetEntityTag(), nullptr, ZEM::ReferenceBehaviourPositioning),
                  Info(m_refs[1]->GetEntityTag(), nullptr, ZEM::ReferenceBehaviourModelling)});
  EXPECT_FALSE(
      positioning.WouldReferenceCombinationBeValid(ZEM::RelationTypeParallel, true, nullptr));
  EXPECT_TRUE(
      positioning.WouldReferenceCombinationBeValid(ZEM::RelationTypeParallel, false, nullptr));
}

TEST_F(ReferenceAnalysis, ProfileReferencesAndCoplaxisPlanesInOnePart) {
  const int32_t wire = fx::LWire();
  ASSERT_NE(wire, 0);
  m_session->BodySeen(ZEMBody(wire));
  Profile* profile =
      Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis());
  ASSERT_NE(profile, nullptr);
  // The part joins the block and the profile. The rows below ask with the flag set, so without a
  // shared part an edge and a block face could be refused merely for lying on two bodies.
  ASSERT_NE(Part::Create(m_session, {ZEMBody(m_body)}, {profile}), nullptr);
  const std::vector<int32_t> wireEdges = fx::Edges(wire);
  ASSERT_GE(wireEdges.size(), 2u);
  Reference* edge = On(wireEdges[0]);
  Reference* edgeToo = On(wireEdges[1]);
  std::vector<Reference*> directions{m_refs[0]};
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  CoplaxisPlane* coplaxis =
      CoplaxisPlane::Create(m_session, directions, Vec(0, 0, 0), Dir::ZAxis(), &made);
  ASSERT_NE(coplaxis, nullptr) << made;
  Reference* planeReference = coplaxis->GetPlaneReference();

  // The order matters, because the sets checked below hold positions in this list. The edge at 0
  // goes into profileReferences, the plane at 2 into coplaxisPlaneReferences, and the block face
  // at 1 into neither.
  std::vector<Reference*> mixed{edge, m_refs[1], planeReference};
  const ReferenceAnalyser analyser(m_session, mixed);
  EXPECT_TRUE(analyser.allInOnePart);
  EXPECT_EQ(analyser.profileReferences, std::set<int>{0});
  EXPECT_TRUE(analyser.sketchReferences.empty());
  EXPECT_EQ(analyser.coplaxisPlaneReferences, std::set<int>{2});

  struct Row {
    const char* name;
    ZEM::RelationType type;
    std::vector<Reference*> references;
    bool valid;
  };
  // A profile edge may be perpendicular to or coincident with a coplaxis plane but not parallel to
  // it, and it does not pair with a block face. In the symmetry row the block face stands third,
  // behind two profile edges, and is accepted there.
  const Row rows[] = {
      {"two profile edges", ZEM::RelationTypeParallel, {edge, edgeToo}, true},
      {"a profile edge and a block face", ZEM::RelationTypePerpendicular, {edge, m_refs[1]}, false},
      {"perpendicular to a coplaxis plane",
       ZEM::RelationTypePerpendicular,
       {edge, planeReference},
       true},
      {"coincident with a coplaxis plane",
       ZEM::RelationTypeCoincident,
       {edge, planeReference},
       true},
      {"parallel to a coplaxis plane", ZEM::RelationTypeParallel, {edge, planeReference}, false},
      {"the third of a symmetry is exempt",
       ZEM::RelationTypeSymmetric,
       {edge, edgeToo, m_refs[1]},
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Reference*> references = row.references;
    const ReferenceAnalyser check(m_session, references);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(check.WouldReferenceCombinationBeValid(row.type, true, &result), row.valid);
    EXPECT_EQ(static_cast<int>(result), row.valid ? 5 : 62);
  }

  // A rule refused on profile references says so with 62, elsewhere with 5.
  std::vector<Reference*> onProfile{edge, edgeToo, edgeToo};
  // Built in the same shape as onProfile, three entries with the last one repeated, so the two
  // refusals differ only in where the references lie.
  std::vector<Reference*> onBlock{m_refs[0], m_refs[1], m_refs[1]};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(Rule::IsValidReferenceCombination(m_session, onProfile, ZEM::RuleTypeKeepParallel,
                                                 ZEM::ReferenceSubtypeBoundary, &result));
  EXPECT_EQ(static_cast<int>(result), 62);
  // The result still holds 62 from the call before, so reading 5 shows that this refusal writes
  // its own code. A 5 from this function therefore does not mean the rule was accepted; the return
  // value has to be checked.
  EXPECT_FALSE(Rule::IsValidReferenceCombination(m_session, onBlock, ZEM::RuleTypeKeepParallel,
                                                 ZEM::ReferenceSubtypeBoundary, &result));
  EXPECT_EQ(static_cast<int>(result), 5);
  // Two entries are the right number for this rule, as the accepted pair of profile edges below
  // shows, so it is the mix of edge and block face that is refused.
  std::vector<Reference*> profileAndBlock{edge, m_refs[1]};
  EXPECT_FALSE(Rule::IsValidReferenceCombination(m_session, profileAndBlock,
                                                 ZEM::RuleTypeKeepParallel,
                                                 ZEM::ReferenceSubtypeBoundary, nullptr));
  std::vector<Reference*> edges{edge, edgeToo};
  EXPECT_TRUE(Rule::IsValidReferenceCombination(m_session, edges, ZEM::RuleTypeKeepParallel,
                                                ZEM::ReferenceSubtypeBoundary, nullptr));
  coplaxis->Destroy();
  m_lx.EntityDelete(wire);
}

// Unlike the relation question, the rule question takes no flag and gives no result code here:
// faces of two bodies are simply refused.
TEST_F(ReferenceAnalysis, RuleCombinations) {
  const auto T = [](int type) { return static_cast<ZEM::RuleType>(type); };
  struct Row {
    const char* name;
    ZEM::RuleType type;
    std::vector<Reference*> references;
    // 0 asks for the reference as it is, 1 for its centre, 2 for its axis; 3 serves as an unknown
    // value.
    int subtype;
    bool valid;
  };
  // KeepCoincident takes its plane in second place with a point and in first place with a line. A
  // subtype has to suit both geometry and rule: the axis of a cylinder passes for DoNotMove but
  // not for KeepRadius, the centre of a sphere for TranslateInDir but not for RelativeAngle.
  // KeepParallel refuses subtype 2 on the very pair it takes with 0.
  const Row rows[] = {
      {"pattern spacing never", ZEM::RuleTypeKeepPatternSpacing, {m_refs[0]}, 0, false},
      {"sliding never", ZEM::RuleTypeDoNotSlide, {m_refs[0], m_refs[1]}, 0, false},
      {"out of range", T(17), {m_refs[0]}, 0, false},
      {"treat as blend", ZEM::RuleTypeTreatAsBlend, {m_refs[0]}, 0, true},
      {"one rule, two references", ZEM::RuleTypeDoNotMove, {m_refs[0], m_refs[1]}, 0, false},
      {"keep parallel", ZEM::RuleTypeKeepParallel, {m_refs[0], m_refs[1]}, 0, true},
      {"the same face twice", ZEM::RuleTypeKeepParallel, {m_refs[0], m_refs[0]}, 0, false},
      {"a subtype on a two-reference rule",
       ZEM::RuleTypeKeepParallel,
       {m_refs[0], m_refs[1]},
       2,
       false},
      {"keep distance of point and cylinder",
       ZEM::RuleTypeKeepDistance,
       {On(fx::Vertices(m_holed)[0]), m_cylinder},
       0,
       false},
      {"keep distance of line and plane", ZEM::RuleTypeKeepDistance, {m_edge, m_refs[0]}, 0, true},
      {"keep coincident point and plane",
       ZEM::RuleTypeKeepCoincident,
       {m_vertex, m_refs[0]},
       0,
       true},
      {"keep coincident plane and line", ZEM::RuleTypeKeepCoincident, {m_refs[0], m_edge}, 0, true},
      {"keep rigid plane and cylinder", ZEM::RuleTypeKeepRigid, {m_holedTop, m_cylinder}, 0, false},
      {"keep parallel to a point", ZEM::RuleTypeKeepParallel, {m_vertex, m_refs[0]}, 0, false},
      {"planar angle of three",
       ZEM::RuleTypeKeepPlanarAngle,
       {m_refs[0], m_refs[1], m_edge},
       0,
       true},
      {"planar angle of two", ZEM::RuleTypeKeepPlanarAngle, {m_refs[0], m_refs[1]}, 0, false},
      {"axis of a cylinder", ZEM::RuleTypeDoNotMove, {m_cylinder}, 2, true},
      {"centre of a cylinder", ZEM::RuleTypeDoNotMove, {m_cylinder}, 1, false},
      {"centre of a sphere", ZEM::RuleTypeTranslateInDir, {m_sphereFace}, 1, true},
      {"centre for a relative angle", ZEM::RuleTypeRelativeAngle, {m_sphereFace}, 1, false},
      {"axis for a kept radius", ZEM::RuleTypeKeepRadius, {m_cylinder}, 2, false},
      {"an unknown subtype", ZEM::RuleTypeDoNotMove, {m_cylinder}, 3, false},
      {"faces of two bodies", ZEM::RuleTypeKeepParallel, {m_refs[0], m_otherFace}, 0, false},
      {"two free planes", ZEM::RuleTypeKeepParallel, {m_free, m_freeToo}, 0, true},
      {"one free plane", ZEM::RuleTypeDoNotMove, {m_free}, 0, true},
      {"one instance face", ZEM::RuleTypeDoNotMove, {m_throughInstance}, 0, true},
      {"instance face and free plane",
       ZEM::RuleTypeKeepParallel,
       {m_throughInstance, m_free},
       0,
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Reference*> references = row.references;
    const ReferenceAnalyser analyser(m_session, references);
    EXPECT_EQ(analyser.WouldReferenceCombinationBeValid(row.type, row.subtype), row.valid);
  }
}

TEST_F(ReferenceAnalysis, ConstrainableClassesAndReferencePredicates) {
  struct Row {
    const char* name;
    int32_t entity;
    // 0 means no constrainable class and also stands for an expected return of false.
    int geomClass;
    bool geometryIsItself;
  };
  const Row rows[] = {
      {"a vertex", m_vertex->GetEntityTag(), 2501, false},
      {"an edge", m_edge->GetEntityTag(), 3001, false},
      {"a cylinder face", m_cylinder->GetEntityTag(), 4002, false},
      {"a sphere face", m_sphereFace->GetEntityTag(), 4004, false},
      {"a free plane", m_free->GetEntityTag(), 4001, true},
      {"a body", m_body, 0, false},
      {"no entity", 0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both outputs start at -1, so the body and the zero entity, which must give 0 for each, show
    // that a refusal still writes them.
    int geomClass = -1;
    int geomTag = -1;
    EXPECT_EQ(Geometry::FindConstrainableGeomClassFromEntity(row.entity, &geomClass, &geomTag),
              row.geomClass != 0);
    EXPECT_EQ(geomClass, row.geomClass);
    // The tag has three outcomes: 0 on refusal, the entity itself when it already is geometry, and
    // otherwise the geometry under the vertex, edge or face.
    if (row.geomClass == 0)
      EXPECT_EQ(geomTag, 0);
    else if (row.geometryIsItself)
      EXPECT_EQ(geomTag, row.entity);
    else
      EXPECT_EQ(geomTag, m_lx.TopolAskGeometry(row.entity));
  }
  EXPECT_TRUE(
      Geometry::FindConstrainableGeomClassFromEntity(m_edge->GetEntityTag(), nullptr, nullptr));

  const int32_t face = m_refs[0]->GetEntityTag();
  // The pair is a tag and an instance. The same face passes with a null instance and fails with
  // one; a free plane fails for having no body, and tag 0 fails as well.
  EXPECT_TRUE(IsRefDefPairBodyEntityWithoutInstance({face, nullptr}));
  EXPECT_FALSE(IsRefDefPairBodyEntityWithoutInstance({face, m_instance}));
  EXPECT_FALSE(IsRefDefPairBodyEntityWithoutInstance({m_free->GetEntityTag(), nullptr}));
  EXPECT_FALSE(IsRefDefPairBodyEntityWithoutInstance({0, nullptr}));

  // A reference through an instance does not count as lying on the instanced body:
  // m_throughInstance names a face of m_other and still gives false. A null reference is accepted
  // as input and gives false too.
  EXPECT_TRUE(ReferenceIsOnBody(m_refs[0], ZEMBody(m_body)));
  EXPECT_FALSE(ReferenceIsOnBody(m_refs[0], ZEMBody(m_other)));
  EXPECT_FALSE(ReferenceIsOnBody(m_throughInstance, ZEMBody(m_other)));
  EXPECT_TRUE(ReferenceIsOnBody(m_free, ZEMBody())) << "free geometry is on the null body";
  EXPECT_FALSE(ReferenceIsOnBody(nullptr, ZEMBody(m_body)));

  // Being geometry is not enough to be free: the last reference is made straight on the surface
  // under a block face and is still refused.
  EXPECT_TRUE(ReferenceIsFreeSimpleGeometry(m_free));
  EXPECT_FALSE(ReferenceIsFreeSimpleGeometry(m_refs[0]));
  EXPECT_FALSE(ReferenceIsFreeSimpleGeometry(On(m_lx.TopolAskGeometry(face))))
      << "a surface that a face uses";
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// The head-reference table's rules that the analyser rows above do not reach.
TEST(HeadReferenceTable, RulesBeyondTheCounts) {
  // These are named locals because the rows store pointers to them, so they have to outlive the
  // table. A null pointer marks a reference that is no head.
  const ZEM::EquivalenceClassType identical = ZEM::EquivalenceClassTypeIdentical;
  const ZEM::EquivalenceClassType plane = ZEM::EquivalenceClassTypeSamePlane;
  const ZEM::EquivalenceClassType centre = ZEM::EquivalenceClassTypeSameCentre;
  const ZEM::EquivalenceClassType direction = ZEM::EquivalenceClassTypeSameDirection;
  using Heads = std::vector<ZEM::EquivalenceClassType const*>;
  struct Row {
    const char* name;
    ZEM::RelationType type;
    Heads heads;
    // Runs parallel to heads with one geometry class per reference; the places without a head are
    // given 500.
    std::vector<int> kinds;
    bool allowed;
  };
  // Place and kind both count. Two plane heads may coincide when their kinds are 4001 and 4002 but
  // not when both are 4001. In a symmetry the plane head is accepted in third place and refused in
  // first, where an identical head is accepted. Radius takes an identical head and refuses a plane
  // head.
  const Row rows[] = {
      {"no head: anything", ZEM::RelationTypeAngle, {nullptr, nullptr}, {500, 500}, true},
      {"past the table", static_cast<ZEM::RelationType>(21), {&plane}, {4001}, true},
      {"coincident heads of one type and kind",
       ZEM::RelationTypeCoincident,
       {&plane, &plane},
       {4001, 4001},
       false},
      {"coincident heads of one type, two kinds",
       ZEM::RelationTypeCoincident,
       {&plane, &plane},
       {4001, 4002},
       true},
      {"coincident with a direction head",
       ZEM::RelationTypeCoincident,
       {&direction, nullptr},
       {3001, 500},
       false},
      {"perpendicular to a centre head",
       ZEM::RelationTypePerpendicular,
       {&centre, nullptr},
       {2501, 500},
       false},
      {"directed distance with a head third",
       ZEM::RelationTypeDirectedDistance,
       {nullptr, nullptr, &plane},
       {500, 500, 4001},
       false},
      {"symmetry about a head",
       ZEM::RelationTypeSymmetric,
       {&identical, nullptr, &plane},
       {4001, 500, 4001},
       true},
      {"symmetry of a plane head",
       ZEM::RelationTypeSymmetric,
       {&plane, nullptr, nullptr},
       {4001, 500, 500},
       false},
      {"radius of an identical head", ZEM::RelationTypeRadius, {&identical}, {4002}, true},
      {"radius of a plane head", ZEM::RelationTypeRadius, {&plane}, {4001}, false},
      {"mid point of centre heads",
       ZEM::RelationTypeMidPoint,
       {&centre, &centre, &identical},
       {2501, 2501, 2501},
       true},
      {"offset of a centre head", ZEM::RelationTypeOffset, {&centre, nullptr}, {2501, 500}, false},
      {"fixed heads", ZEM::RelationTypeFixed, {&direction}, {3001}, true},
  };
  // The rule table is asked through a static method with plain values, so this test needs no
  // session and no bodies.
  for (const Row& row : rows)
    EXPECT_EQ(EquivalenceClass::IsRelationAllowedOnHeadReferences(row.type, row.heads, row.kinds),
              row.allowed)
        << row.name;
}

}  // namespace
}  // namespace modeltest
