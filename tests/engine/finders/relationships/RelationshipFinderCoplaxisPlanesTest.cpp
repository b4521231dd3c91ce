// Coplaxis planes made from found relationships on a real block with a row of holes: the found
// coplaxis relationship becomes one plane, Perpendicular to the end face and Coincident with
// each hole's class head, made once; a second relationship of the same plane and holes reuses it
// and adds its own direction; a redundant one makes no plane and takes back the references it
// made; wrong kinds and non-plane geometry fail; a Fixed relation makes a pair fixed.
#include <algorithm>
#include <cmath>
#include <memory>

#include "FinderOptionsSessionTest.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using R = ZEM::GeometricFindRelationshipType;
using Owned = std::unique_ptr<FoundRelationship>;

constexpr R kCoplaxis = ZEM::GeometricFindRelationshipTypeCoplaxis;

// Shared set-up for the tests. FindHoleRow builds the block, sets the find levels and runs the
// finder, so the face tags and m_endReference mean nothing before it. Like and Heads work from the
// relationship it returns, and Configure is called only by the test that needs a configure
// manager.
class RelationshipFinderCoplaxisPlanesTest : public FinderOptionsSessionTest {
 protected:
  // The update manager was handed a raw pointer to m_manager, so it is detached before the manager
  // is destroyed. The base class comes last because the session is still used here. When Configure
  // never ran, m_manager is null and nothing is detached.
  void TearDown() override {
    if (m_manager != nullptr) m_session->GetUpdateManager()->SetConfigureManager(nullptr);
    m_manager.reset();
    FinderOptionsSessionTest::TearDown();
  }
  // A configure of a drag of the block's top, running as far as the finder can tell.
  void Configure() {
    // The drag starts at a point of the plane z = 30, where FindHoleRow looks for the top, and
    // goes along +z.
    double point[3] = {10, 5, 30}, up[3] = {0, 0, 1};
    EXPECT_EQ(m_session->OperationSetDragLinear(point, up, point), 0);
    // On failure ASSERT leaves this method only and m_manager stays null. The calling test goes
    // on, which is why it checks Finder().GetConfigureManager() itself.
    ASSERT_TRUE(m_session->CreateUpdateManager());
    UpdateManager* update = m_session->GetUpdateManager();
    m_manager = std::make_unique<ConfigureManager>(m_session, update,
                                                   m_session->GetOperationsManager(), nullptr);
    update->SetConfigureManager(m_manager.get());
  }
  RelationshipFinder& Finder() { return m_session->GetRelationshipFinder(); }
  GeometricFinder& Geometric() { return *Finder().GetGeometricFinder(); }

  // The coplaxis relationship of a block's two holes across its end face x = 0, as found.
  FoundRelationship* FindHoleRow() {
    const ZEMBody body = Body(fx::BlockWithHoleGrid(2, 1));
    m_block = body.GetTag();
    m_holes.clear();
    for (int32_t face : fx::Faces(m_block))
      if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_cyl) m_holes.push_back(face);
    // The second argument is the axis, 0 for x and 2 for z, and the third the position along it:
    // the end lies at x = 0, the top at z = 30.
    m_end = PlanarFaceAt(m_block, 0, 0.0);
    m_top = PlanarFaceAt(m_block, 2, 30.0);
    EXPECT_EQ(m_holes.size(), 2u);
    // One zero tag makes the product zero, so a single check covers both faces.
    EXPECT_NE(m_end * m_top, 0);
    // The end is the only candidate direction given to the finder. The top takes part only where a
    // test names it through Like.
    m_endReference = Reference::Create(m_session, m_end, nullptr, nullptr, nullptr);
    std::vector<Reference*> candidates{m_endReference};
    m_options->SetCoplaxisReferences(candidates);
    // Everything is switched off first so that only the kinds named below can be found. The
    // equivalence kinds are needed too: Heads reads each hole's class from the relationship its
    // member stands on.
    SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
    for (R kind : {ZEM::GeometricFindRelationshipTypeIdentical,
                   ZEM::GeometricFindRelationshipTypeSameAxis, kCoplaxis})
      m_options->SetFindLevel(kind, ZEM::GeometricFindGeometryTypeCylinder,
                              ZEM::GeometricFindLevelAll);
    m_options->SetFindLevel(kCoplaxis, ZEM::GeometricFindGeometryTypeLine,
                            ZEM::GeometricFindLevelAll);
    // Levels and coplaxis references are set before this call, so that the finder starts from the
    // complete options.
    Finder().Initialise(m_options);
    std::vector<RefDefPair> targets{{m_holes[0], nullptr}, {m_holes[1], nullptr}};
    EXPECT_TRUE(Geometric().CompleteSeed({m_holes[0], nullptr}, true, &targets));
    std::vector<FoundRelationship*> found;
    // The search also leaves the holes' equivalence relationships in this list, so the coplaxis
    // one is picked out by kind.
    for (FoundRelationship* relationship : Geometric().GetFoundRelationships())
      if (relationship->GetType() == kCoplaxis) found.push_back(relationship);
    // Null for no row and also for more than one. The EXPECT checks above do not stop the method,
    // so callers must test the pointer before using it.
    return found.size() == 1 ? found.front() : nullptr;
  }
  // The found row with its plane made; null unless its objects are the plane and three relations.
  FoundRelationship* MakeRowPlane(std::vector<Object*>& objects) {
    FoundRelationship* row = FindHoleRow();
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    if (row == nullptr || !Finder().CreateOrGetFrameworkObjects(*row, result)) return nullptr;
    objects = row->GetFrameworkObjects();
    // Four is the plane, one Perpendicular for the single direction and one Coincident for each of
    // the two holes, in that order; the tests index the list by it.
    return objects.size() == 4 ? row : nullptr;
  }
  // The same holes and plane with other coplaxis references.
  Owned Like(FoundRelationship& found, const std::vector<RefDefPair>& references) {
    // The new relationship takes over the found one's members, and with them the same underlying
    // relationships. Classes and heads made through one are therefore seen through the other. An
    // empty reference list is allowed.
    FoundRelationshipAuxInfo aux(kCoplaxis, 0, found.GetAuxiliaryGeomery(),
                                 {references.begin(), references.end()});
    return Owned(FoundRelationship::TestCreate(kCoplaxis, found.GetMembers(), &aux, false));
  }
  // The heads of the holes' classes, in member order.
  static std::vector<Reference*> Heads(FoundRelationship& found) {
    std::vector<Reference*> heads;
    for (const FoundRelationshipMember& member : found.GetMembers()) {
      const std::vector<Object*>& objects = member.relationship->GetFrameworkObjects();
      // A member whose class has not been made yet gives a null entry, so the result keeps one
      // entry per member. The cast relies on a member's single object being its equivalence class.
      heads.push_back(objects.size() == 1
                          ? static_cast<EquivalenceClass*>(objects[0])->GetHeadReference()
                          : nullptr);
    }
    return heads;
  }
  // Gives null for a null object, another object type or another relation type. The object type is
  // tested before the cast, so callers need only one null check.
  static Relation* AsRelation(Object* object, ZEM::RelationType type) {
    if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeRelation) return nullptr;
    auto* relation = static_cast<Relation*>(object);
    return relation->GetType() == type ? relation : nullptr;
  }

  int32_t m_block = 0, m_end = 0, m_top = 0;
  std::vector<int32_t> m_holes;
  Reference* m_endReference = nullptr;
  std::unique_ptr<ConfigureManager> m_manager;
};

TEST_F(RelationshipFinderCoplaxisPlanesTest, AFoundHoleRowBecomesOnePlaneBoundToHolesAndEnd) {
  FoundRelationship* row = FindHoleRow();
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->GetMemberCount(), 2);
  ASSERT_EQ(row->GetAuxiliarRefDefPairArray(), (std::vector<RefDefPair>{{m_end, nullptr}}));

  std::vector<Object*> created, objects;
  std::vector<ConfigureRuleCluster> clusters;
  // An odd start value: the later check for success then shows that the call really wrote the
  // result.
  ZEM::ResultType result = static_cast<ZEM::ResultType>(77);
  ASSERT_TRUE(Finder().TestCreateOrGetFrameworkObjects(*row, created, objects, clusters, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(clusters.empty()) << "outside configure every direction is a relation";
  ASSERT_EQ(objects.size(), 4u) << "the plane, one Perpendicular, two Coincident";
  ASSERT_EQ(objects[0]->GetObjectType(), ZEM::ObjectTypeCoplaxisPlane);
  auto* plane = static_cast<CoplaxisPlane*>(objects[0]);
  Reference* planeReference = plane->GetPlaneReference();
  ASSERT_NE(planeReference, nullptr);
  EXPECT_EQ(plane->GetDirectionReferences(), std::vector<Reference*>{m_endReference});

  Relation* across = AsRelation(objects[1], ZEM::RelationTypePerpendicular);
  ASSERT_NE(across, nullptr);
  // The plane comes first and the thing it is bound to second, in both kinds of relation.
  EXPECT_EQ(across->GetReferences(), (std::vector<Reference*>{planeReference, m_endReference}));
  const std::vector<Reference*> heads = Heads(*row);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(heads[i], nullptr);
    // The plane and one Perpendicular take indices 0 and 1, so the relation for heads[0] is at 2
    // and the one for heads[1] at 3.
    Relation* on = AsRelation(objects[2 + i], ZEM::RelationTypeCoincident);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->GetReferences(), (std::vector<Reference*>{planeReference, heads[i]}));
  }
  std::vector<Reference*> members;
  plane->GetMemberReferences(members);
  // The comparison is about which references belong to the plane, not their order, so both lists
  // are sorted. A copy of the heads is used to leave the member order intact.
  std::sort(members.begin(), members.end());
  std::vector<Reference*> sortedHeads = heads;
  std::sort(sortedHeads.begin(), sortedHeads.end());
  EXPECT_EQ(members, sortedHeads);
  for (Object* object : objects)
    EXPECT_NE(std::find(created.begin(), created.end(), object), created.end())
        << "the plane and its relations are recorded as created";

  // Asked again: the same objects, nothing made.
  ASSERT_TRUE(Finder().TestCreateOrGetFrameworkObjects(*row, created, objects, clusters, result));
  EXPECT_EQ(objects, row->GetFrameworkObjects());
  EXPECT_EQ(objects[0], plane);
  // The vector still held the first call's objects, so an empty one shows that the call resets it
  // instead of adding to it.
  EXPECT_TRUE(created.empty());
}

// A second relationship of the plane and the holes finds the plane through their heads; the
// plane gains the new direction once, and the members' relations are the ones made before.
TEST_F(RelationshipFinderCoplaxisPlanesTest, ASecondRelationshipOfThePlaneReusesIt) {
  std::vector<Object*> first;
  FoundRelationship* row = MakeRowPlane(first);
  ASSERT_NE(row, nullptr);
  auto* plane = static_cast<CoplaxisPlane*>(first[0]);
  ZEM::ResultType result = static_cast<ZEM::ResultType>(77);

  // The end is a direction the plane already has and the top is a new one, so one call covers both
  // reuse and extension.
  const Owned again = Like(*row, {{m_end, nullptr}, {m_top, nullptr}});
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*again, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  const std::vector<Object*>& second = again->GetFrameworkObjects();
  // One plane, two Perpendicular and two Coincident. The extra direction moves the members'
  // relations up by one, so second[3] answers to first[2].
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second[0], plane);
  EXPECT_EQ(second[1], first[1]) << "the end's Perpendicular found, not made";
  Relation* up = AsRelation(second[2], ZEM::RelationTypePerpendicular);
  ASSERT_NE(up, nullptr);
  // The test made no reference for the top itself, so the one looked up here is the one the call
  // left in the session's map.
  Reference* topReference = m_session->FindInReferenceMap(m_top, nullptr);
  EXPECT_EQ(up->GetReference(1), topReference);
  EXPECT_EQ(second[3], first[2]);
  EXPECT_EQ(second[4], first[3]);
  EXPECT_EQ(plane->GetDirectionReferences(),
            (std::vector<Reference*>{m_endReference, topReference}));
}

// Redundant, with no plane to join: nothing is made, and the heads made for the holes go again.
TEST_F(RelationshipFinderCoplaxisPlanesTest, ARedundantRelationshipMakesNoPlane) {
  FoundRelationship* row = FindHoleRow();
  ASSERT_NE(row, nullptr);
  // A separate relationship is marked redundant, so that the found row stays usable for the last
  // step of the test.
  const Owned redundant = Like(*row, {{m_end, nullptr}});
  redundant->SetAsRedundant();
  NonPersistentObjectManager& objects = m_session->GetNonPersistentObjectManager();
  ZEM::ResultType result = static_cast<ZEM::ResultType>(77);
  ASSERT_TRUE(Finder().CreateOrGetRelation(*redundant, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(redundant->GetFrameworkObjects().empty());
  for (TaggedEntity* object : objects.GetCreatedObjects())
    EXPECT_NE(static_cast<Object*>(object)->GetObjectType(), ZEM::ObjectTypeCoplaxisPlane);
  for (const FoundRelationshipMember& member : row->GetMembers()) {
    const std::vector<Object*>& own = member.relationship->GetFrameworkObjects();
    ASSERT_EQ(own.size(), 1u) << "the holes' classes stay";
    // The classes were made on the way and remain, but without a head: the reference each was
    // given for the plane has been taken back.
    EXPECT_EQ(static_cast<EquivalenceClass*>(own[0])->GetHeadReference(), nullptr);
  }
  // The found relationship itself still makes its plane afterwards.
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*row, result));
  ASSERT_EQ(row->GetFrameworkObjects().size(), 4u);
}

// During configure two fixed directions that are not parallel would hold the plane twice: the
// one not yet related gets a relative-angle rule on the plane instead of a Perpendicular
// relation; the end, related before, keeps its relation.
TEST_F(RelationshipFinderCoplaxisPlanesTest, DuringConfigureFixedDirectionsGiveRulesUnlessRelated) {
  std::vector<Object*> first;
  // The plane is made before anything is fixed and before configure starts, so the end already has
  // its Perpendicular when the second request comes.
  FoundRelationship* row = MakeRowPlane(first);
  ASSERT_NE(row, nullptr);
  auto* plane = static_cast<CoplaxisPlane*>(first[0]);
  ZEM::ResultType result = static_cast<ZEM::ResultType>(77);
  Reference* topReference = Reference::Create(m_session, m_top, nullptr, nullptr, nullptr);
  ASSERT_NE(topReference, nullptr);
  ASSERT_NE(Relation::CreateUnary(m_session, ZEM::RelationTypeFixed, m_endReference), nullptr);
  ASSERT_NE(Relation::CreateUnary(m_session, ZEM::RelationTypeFixed, topReference), nullptr);
  Configure();
  ASSERT_NE(Finder().GetConfigureManager(), nullptr);
  ASSERT_TRUE(Finder().IsRefDefPairFixed({m_top, nullptr}));
  ASSERT_TRUE(Finder().IsRefDefPairFixed({m_end, nullptr}));

  const Owned again = Like(*row, {{m_end, nullptr}, {m_top, nullptr}});
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*again, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // Still the same four objects: the top adds no fifth one, although the plane records it as a
  // direction below.
  EXPECT_EQ(again->GetFrameworkObjects(), first) << "no Perpendicular to the top";
  EXPECT_EQ(plane->GetDirectionReferences(),
            (std::vector<Reference*>{m_endReference, topReference}));
  const std::vector<ConfigureRuleCluster>& clusters = again->GetConfigureRuleClusters();
  ASSERT_EQ(clusters.size(), 1u);
  EXPECT_EQ(clusters[0].GetBehaviourClass(), ConfigureRuleCluster::RuleBehaviourClassCoplaxisPlane);
  ASSERT_EQ(clusters[0].GetRules().size(), 1u);
  const ConfigureRule& rule = clusters[0].GetRules()[0];
  EXPECT_EQ(rule.GetType(), ZEM::RuleTypeRelativeAngle);
  EXPECT_EQ(rule.GetRefDefPair(), plane->GetPlaneReference()->GetRefDefPair());
  const Vec direction = rule.GetTranslateDirOrAxis();
  // The normal may point either way, so (0, 0, 1) and (0, 0, -1) both pass.
  EXPECT_NEAR(std::abs(direction.z), 1.0, 1e-12) << "the top's normal";
  EXPECT_TRUE(rule.IsRelationshipFinderRule());
}

TEST_F(RelationshipFinderCoplaxisPlanesTest, WrongKindsAndGeometriesFail) {
  FoundRelationship* row = FindHoleRow();
  ASSERT_NE(row, nullptr);
  std::vector<ConfigureRuleCluster> clusters;
  // Starts as success, so that the first failing call has to change it.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Not coplaxis.
  const Owned perpendicular(FoundRelationship::TestCreate(
      ZEM::GeometricFindRelationshipTypePerpendicular, row->GetMembers(), nullptr, false));
  EXPECT_FALSE(Finder().CreateOrGetCoplaxisPlane(perpendicular.get(), clusters, &result));
  EXPECT_EQ(result, static_cast<ZEM::ResultType>(5));
  EXPECT_FALSE(Finder().CreateOrGetCoplaxisPlane(nullptr, clusters, &result));
  EXPECT_EQ(result, static_cast<ZEM::ResultType>(5));
  // A line where the plane should be.
  FoundRelationshipAuxInfo line(kCoplaxis, 0, GeometryData::CreateLine(Vec(0, 5, 0), Dir(0, 0, 1)),
                                {{m_end, nullptr}});
  // Kind, members and references are all valid here, which leaves the line geometry as the only
  // cause of the failure.
  const Owned notPlane(FoundRelationship::TestCreate(kCoplaxis, row->GetMembers(), &line, false));
  EXPECT_FALSE(Finder().CreateOrGetCoplaxisPlane(notPlane.get(), clusters, &result));
  EXPECT_EQ(result, static_cast<ZEM::ResultType>(5));
  // No coplaxis references: nothing to do.
  const Owned bare = Like(*row, {});
  ASSERT_TRUE(Finder().CreateOrGetCoplaxisPlane(bare.get(), clusters, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(bare->GetFrameworkObjects().empty());
  // The same vector went through every call above, so this covers the failing calls as well.
  EXPECT_TRUE(clusters.empty());
  // Not even the holes' classes exist, which is why this test starts from FindHoleRow and not from
  // MakeRowPlane.
  for (const FoundRelationshipMember& member : row->GetMembers())
    EXPECT_TRUE(member.relationship->GetFrameworkObjects().empty()) << "nothing was made";
}

TEST_F(RelationshipFinderCoplaxisPlanesTest, AFixedRelationFixesAPair) {
  const ZEMBody body = Body(fx::Block());
  const int32_t top = PlanarFaceAt(body.GetTag(), 2, 30.0), side = PlanarFaceAt(body.GetTag(), 0, 0.0);
  ASSERT_NE(top * side, 0);
  Finder().Initialise(m_options);
  EXPECT_FALSE(Finder().IsRefDefPairFixed({top, nullptr})) << "no reference at all";
  Reference* reference = Reference::Create(m_session, top, nullptr, nullptr, nullptr);
  ASSERT_NE(reference, nullptr);
  // Having a reference is not enough; the pair counts as fixed only once the unary Fixed relation
  // below is on it.
  EXPECT_FALSE(Finder().IsRefDefPairFixed({top, nullptr}));
  ASSERT_NE(Relation::CreateUnary(m_session, ZEM::RelationTypeFixed, reference), nullptr);
  EXPECT_TRUE(Finder().IsRefDefPairFixed({top, nullptr}));
  // Fixing holds for the one face, not for the whole body: the side of the same block stays free.
  EXPECT_FALSE(Finder().IsRefDefPairFixed({side, nullptr}));
}

}  // namespace
}  // namespace modeltest
