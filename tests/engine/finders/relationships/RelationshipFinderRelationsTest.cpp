// Relations made from found relationships on real bodies: a block corner found lying in the top
// face becomes one Coincident relation between the two classes' heads, made once; perpendicular
// and offset relationships bind their groups' heads (instances kept only across instances, the
// offset positive); relationships that are redundant, chained, already done or resolve to one
// reference make nothing; a symmetric relation keeps two faces coincident across its plane when
// the finder refused to call them identical or when they are thickness faces on one surface.
#include <kwm/kwm.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "FinderOptionsSessionTest.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometricFinderCache.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/SymmetryChain.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using R = ZEM::GeometricFindRelationshipType;
using G = ZEM::GeometricFindGeometryType;
using Owned = std::unique_ptr<FoundRelationship>;

constexpr auto kNotSet = static_cast<ZEM::ResultType>(77);

class RelationshipFinderRelationsTest : public FinderOptionsSessionTest {
 protected:
  RelationshipFinder& Finder() { return m_session->GetRelationshipFinder(); }
  GeometricFinder& Geometric() { return *Finder().GetGeometricFinder(); }

  // An identical group of one face, as a relation's member sees it.
  Owned Group(int32_t face) {
    return Owned(FoundRelationship::TestCreate(ZEM::GeometricFindRelationshipTypeIdentical,
                                               {FoundRelationshipMember(RefDefPair(face, nullptr))},
                                               nullptr, false));
  }
  Owned Between(R kind, const Owned& a, Instance* ia, const Owned& b, Instance* ib,
                const FoundRelationshipAuxInfo* aux = nullptr) {
    return Owned(FoundRelationship::TestCreate(
        kind, {FoundRelationshipMember(a.get(), ia), FoundRelationshipMember(b.get(), ib)}, aux,
        false));
  }
  static Relation* OnlyRelation(FoundRelationship& relationship) {
    const std::vector<Object*>& objects = relationship.GetFrameworkObjects();
    if (objects.size() != 1 || objects[0]->GetObjectType() != ZEM::ObjectTypeRelation)
      return nullptr;
    return static_cast<Relation*>(objects[0]);
  }
  static std::vector<RefDefPair> PairsOf(const Relation& relation) {
    std::vector<RefDefPair> pairs;
    for (Reference* reference : relation.GetReferences()) pairs.push_back(reference->GetRefDefPair());
    return pairs;
  }
  static Reference* HeadOf(const Owned& group) {
    const std::vector<Object*>& objects = group->GetFrameworkObjects();
    return objects.size() == 1 ? static_cast<EquivalenceClass*>(objects[0])->GetHeadReference()
                               : nullptr;
  }
};

// Found by the finder: the corner lies in the top face. Its relation binds the corner's class
// head and the top's class head; asked again, nothing new is made.
TEST_F(RelationshipFinderRelationsTest, AFoundCornerInTheTopFaceBecomesOneCoincidentRelation) {
  const R kind = ZEM::GeometricFindRelationshipTypeLiesOnPlane;
  const ZEMBody body = Body(fx::Block());
  const int32_t top = PlanarFaceAt(body.GetTag(), 2, 30.0);
  int32_t corner = 0;
  for (int32_t vertex : fx::Vertices(body.GetTag())) {
    Vec point;
    m_lx.GetAnalyticData(vertex, nullptr, nullptr, &point, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    if (Vec::Length(point - Vec(0, 0, 30)) < 1e-9) corner = vertex;
  }
  ASSERT_NE(top * corner, 0);
  SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
  for (R each : {ZEM::GeometricFindRelationshipTypeIdentical,
                 ZEM::GeometricFindRelationshipTypeSamePlane,
                 ZEM::GeometricFindRelationshipTypeSameCentre, kind})
    for (G geometry : {ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindGeometryTypePoint})
      m_options->SetFindLevel(each, geometry, ZEM::GeometricFindLevelAll);
  Finder().Initialise(m_options);
  std::vector<RefDefPair> targets{{top, nullptr}, {corner, nullptr}};
  ASSERT_TRUE(Geometric().CompleteSeed({top, nullptr}, true, &targets));
  std::vector<FoundRelationship*> found;
  for (FoundRelationship* relationship : Geometric().GetFoundRelationships())
    if (relationship->GetType() == kind) found.push_back(relationship);
  ASSERT_EQ(found.size(), 1u);
  FoundRelationship& lying = *found.front();

  std::vector<Object*> created, objects;
  std::vector<ConfigureRuleCluster> clusters;
  ZEM::ResultType result = kNotSet;
  ASSERT_TRUE(Finder().TestCreateOrGetFrameworkObjects(lying, created, objects, clusters, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  Relation* relation = OnlyRelation(lying);
  ASSERT_NE(relation, nullptr);
  EXPECT_EQ(relation->GetType(), ZEM::RelationTypeCoincident);
  ASSERT_EQ(relation->GetNumReferences(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    FoundRelationship* group = lying.GetMembers()[static_cast<size_t>(i)].relationship;
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetFrameworkObjects().size(), 1u);
    auto* equivalenceClass = static_cast<EquivalenceClass*>(group->GetFrameworkObjects()[0]);
    EXPECT_EQ(relation->GetReference(i), equivalenceClass->GetHeadReference());
    EXPECT_EQ(relation->GetReference(i)->GetInstance(), nullptr);
    EXPECT_NE(std::find(created.begin(), created.end(), relation->GetReference(i)), created.end())
        << "the head made for the relation is recorded as created";
  }
  EXPECT_NE(std::find(created.begin(), created.end(), relation), created.end());
  EXPECT_TRUE(clusters.empty());

  // Asked again, through the hook or the list dispatch: the same relation, nothing made.
  ASSERT_TRUE(Finder().TestCreateOrGetFrameworkObjects(lying, created, objects, clusters, result));
  EXPECT_EQ(objects, std::vector<Object*>{relation});
  EXPECT_TRUE(created.empty());
  std::vector<FoundRelationship*> list{&lying};
  const size_t before = m_session->GetNonPersistentObjectManager().GetCreatedObjects().size();
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(list, result));
  EXPECT_EQ(OnlyRelation(lying), relation);
  EXPECT_EQ(m_session->GetNonPersistentObjectManager().GetCreatedObjects().size(), before);
}

// Perpendicular groups seen through one instance are related within its definition; across two
// instances each reference keeps its own. Another relationship of the same groups finds the
// relation made before.
TEST_F(RelationshipFinderRelationsTest, PerpendicularGroupsKeepInstancesOnlyAcrossInstances) {
  const ZEMBody body = Body(fx::Block());
  const int32_t top = PlanarFaceAt(body.GetTag(), 2, 30.0),
                side = PlanarFaceAt(body.GetTag(), 0, 0.0);
  ASSERT_NE(top * side, 0);
  Instance* one = Instance::Create(m_session, body, nullptr);
  Instance* two = Instance::Create(m_session, body, nullptr);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  Finder().Initialise(m_options);
  const Owned a = Group(top), b = Group(side);
  const R kind = ZEM::GeometricFindRelationshipTypePerpendicular;

  const Owned within = Between(kind, a, one, b, one);
  ZEM::ResultType result = kNotSet;
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*within, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  Relation* relation = OnlyRelation(*within);
  ASSERT_NE(relation, nullptr);
  EXPECT_EQ(relation->GetType(), ZEM::RelationTypePerpendicular);
  const RefDefPair headA{HeadOf(a)->GetEntityTag(), nullptr}, headB{HeadOf(b)->GetEntityTag(), nullptr};
  EXPECT_EQ(PairsOf(*relation), (std::vector<RefDefPair>{headA, headB}));

  const Owned plain = Between(kind, a, nullptr, b, nullptr);
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*plain, result));
  EXPECT_EQ(OnlyRelation(*plain), relation) << "the same groups in the same space";

  const Owned across = Between(kind, a, one, b, two);
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*across, result));
  Relation* apart = OnlyRelation(*across);
  ASSERT_NE(apart, nullptr);
  EXPECT_NE(apart, relation);
  EXPECT_EQ(PairsOf(*apart), (std::vector<RefDefPair>{{headA.first, one}, {headB.first, two}}));
}

TEST_F(RelationshipFinderRelationsTest, AnOffsetFoundNegativeIsRelatedByItsSize) {
  const ZEMBody body = Body(fx::Block());
  const int32_t top = PlanarFaceAt(body.GetTag(), 2, 30.0),
                bottom = PlanarFaceAt(body.GetTag(), 2, 0.0);
  ASSERT_NE(top * bottom, 0);
  Finder().Initialise(m_options);
  FoundRelationshipAuxInfo aux(ZEM::GeometricFindRelationshipTypeOffset, 0);
  aux.value = -30.0;
  const Owned a = Group(top), b = Group(bottom);
  const Owned offset = Between(ZEM::GeometricFindRelationshipTypeOffset, a, nullptr, b, nullptr, &aux);
  ASSERT_DOUBLE_EQ(offset->GetValue(), -30.0);
  ZEM::ResultType result = kNotSet;
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*offset, result));
  Relation* relation = OnlyRelation(*offset);
  ASSERT_NE(relation, nullptr);
  EXPECT_EQ(relation->GetType(), ZEM::RelationTypeOffset);
  EXPECT_NEAR(relation->GetValue(), 30.0, 1e-9);
}

// Nothing is made, and success reported, for what has its objects already, what is redundant
// or chained, and two members that come to one reference; kinds of classes are not relations,
// and a member that is no group fails the relationship.
TEST_F(RelationshipFinderRelationsTest, WhatMakesNoRelation) {
  const ZEMBody body = Body(fx::Block());
  const int32_t top = PlanarFaceAt(body.GetTag(), 2, 30.0),
                side = PlanarFaceAt(body.GetTag(), 0, 0.0),
                end = PlanarFaceAt(body.GetTag(), 1, 0.0);
  ASSERT_NE(top * side * end, 0);
  Finder().Initialise(m_options);
  NonPersistentObjectManager& objects = m_session->GetNonPersistentObjectManager();
  const Owned a = Group(top), b = Group(side), again = Group(top);

  {
    SCOPED_TRACE("a rule cluster only: the result is left alone");
    const Owned done = Between(ZEM::GeometricFindRelationshipTypePerpendicular, a, nullptr, b, nullptr);
    std::vector<RefDefPair> pairs{{top, nullptr}, {side, nullptr}};
    ConfigureRule rule(pairs, ZEM::RuleTypeKeepCoincident, Vec(0, 0, 0), -1,
                       RuleData::CSysRuleTypeNone);
    done->SetConfigureRuleClusters(
        {ConfigureRuleCluster(ConfigureRuleCluster::RuleBehaviourClassSelfSymmetry, rule)});
    ZEM::ResultType result = kNotSet;
    EXPECT_TRUE(Finder().CreateOrGetRelation(*done, result));
    EXPECT_EQ(result, kNotSet);
    EXPECT_TRUE(done->GetFrameworkObjects().empty());
  }
  const size_t before = objects.GetCreatedObjects().size();
  {
    SCOPED_TRACE("one member is redundant");
    const Owned lone(FoundRelationship::TestCreate(ZEM::GeometricFindRelationshipTypePerpendicular,
                                                   {FoundRelationshipMember(a.get(), nullptr)},
                                                   nullptr, false));
    ASSERT_TRUE(lone->IsRedundant());
    ZEM::ResultType result = kNotSet;
    EXPECT_TRUE(Finder().CreateOrGetRelation(*lone, result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(lone->GetFrameworkObjects().empty());
  }
  {
    SCOPED_TRACE("a symmetric relationship of a chain");
    FoundRelationshipAuxInfo aux(ZEM::GeometricFindRelationshipTypeSymmetric, {end, nullptr}, 0);
    const Owned chained = Between(ZEM::GeometricFindRelationshipTypeSymmetric, a, nullptr, b,
                                  nullptr, &aux);
    SymmetryChain chain({chained.get()});
    ZEM::ResultType result = kNotSet;
    EXPECT_TRUE(Finder().CreateOrGetRelation(*chained, result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(chained->GetFrameworkObjects().empty());
    EXPECT_TRUE(chained->GetConfigureRuleClusters().empty());
  }
  EXPECT_EQ(objects.GetCreatedObjects().size(), before) << "nothing made so far";
  {
    SCOPED_TRACE("both members come to the top's class");
    const Owned same = Between(ZEM::GeometricFindRelationshipTypeLiesOnPlane, a, nullptr, again,
                               nullptr);
    ZEM::ResultType result = kNotSet;
    EXPECT_TRUE(Finder().CreateOrGetRelation(*same, result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(same->GetFrameworkObjects().empty());
    EXPECT_EQ(HeadOf(a), HeadOf(again));
  }
  {
    SCOPED_TRACE("a class kind");
    const Owned plane(FoundRelationship::TestCreate(
        ZEM::GeometricFindRelationshipTypeSamePlane,
        {FoundRelationshipMember(a.get(), nullptr), FoundRelationshipMember(b.get(), nullptr)},
        nullptr, false));
    ZEM::ResultType result = kNotSet;
    EXPECT_FALSE(Finder().CreateOrGetRelation(*plane, result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  }
  {
    SCOPED_TRACE("a face as a member");
    const Owned bare(FoundRelationship::TestCreate(
        ZEM::GeometricFindRelationshipTypePerpendicular,
        {FoundRelationshipMember(a.get(), nullptr), FoundRelationshipMember(RefDefPair(side, nullptr))},
        nullptr, false));
    ZEM::ResultType result = kNotSet;
    EXPECT_FALSE(Finder().CreateOrGetRelation(*bare, result));
    EXPECT_EQ(result, static_cast<ZEM::ResultType>(5));
    EXPECT_TRUE(bare->GetFrameworkObjects().empty());
  }
}

// Two faces the finder refused to call identical are kept coincident across the plane, stated
// by their heads without instances; two that it did not refuse are not.
TEST_F(RelationshipFinderRelationsTest, RefusedIdenticalMembersAreKeptCoincidentAcrossThePlane) {
  const ZEMBody body = Body(fx::Block());
  const int32_t low = PlanarFaceAt(body.GetTag(), 0, 0.0), high = PlanarFaceAt(body.GetTag(), 0, 10.0),
                plane = PlanarFaceAt(body.GetTag(), 2, 30.0);
  ASSERT_NE(low * high * plane, 0);
  Finder().Initialise(m_options);
  FoundRelationshipAuxInfo aux(ZEM::GeometricFindRelationshipTypeSymmetric, {plane, nullptr}, 0);
  const Owned a = Group(low), b = Group(high);

  const Owned plain = Between(ZEM::GeometricFindRelationshipTypeSymmetric, a, nullptr, b, nullptr, &aux);
  ZEM::ResultType result = kNotSet;
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*plain, result));
  Relation* relation = OnlyRelation(*plain);
  ASSERT_NE(relation, nullptr);
  EXPECT_EQ(relation->GetType(), ZEM::RelationTypeSymmetric);
  const RefDefPair headA{HeadOf(a)->GetEntityTag(), nullptr}, headB{HeadOf(b)->GetEntityTag(), nullptr};
  EXPECT_EQ(PairsOf(*relation), (std::vector<RefDefPair>{headA, headB, {plane, nullptr}}));
  EXPECT_TRUE(plain->GetConfigureRuleClusters().empty());

  Geometric().GetFoundData().TestAddRejectedRelationship(FoundRelationship::CreateRejected(
      ZEM::GeometricFindRelationshipTypeIdentical,
      {FoundRelationshipMember(RefDefPair(low, nullptr)), FoundRelationshipMember(RefDefPair(high, nullptr))},
      nullptr));
  const Owned refused = Between(ZEM::GeometricFindRelationshipTypeSymmetric, a, nullptr, b, nullptr, &aux);
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*refused, result));
  EXPECT_EQ(OnlyRelation(*refused), relation);
  const std::vector<ConfigureRuleCluster>& clusters = refused->GetConfigureRuleClusters();
  ASSERT_EQ(clusters.size(), 1u);
  EXPECT_EQ(clusters[0].GetBehaviourClass(),
            ConfigureRuleCluster::ClusterBehaviourClassKeepCoiAcrossSymmetryPlane);
  ASSERT_EQ(clusters[0].GetRules().size(), 1u);
  const ConfigureRule& rule = clusters[0].GetRules()[0];
  EXPECT_EQ(rule.GetType(), ZEM::RuleTypeKeepCoincident);
  std::vector<RefDefPair> pairs;
  rule.GetRefDefPairs(pairs);
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{headA, headB}));
  EXPECT_FALSE(rule.IsExternallyVisible());
  EXPECT_TRUE(rule.IsRelationshipFinderRule());

  // Seen through one instance the pair is stated within it; through two, nothing is kept.
  Instance* one = Instance::Create(m_session, body, nullptr);
  Instance* two = Instance::Create(m_session, body, nullptr);
  FoundRelationshipAuxInfo inOne(ZEM::GeometricFindRelationshipTypeSymmetric, {plane, one}, 0);
  const Owned within0 = Between(ZEM::GeometricFindRelationshipTypeSymmetric, a, one, b, one, &inOne);
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*within0, result));
  EXPECT_TRUE(within0->GetConfigureRuleClusters().empty()) << "refused in the model's space only";
  Geometric().GetFoundData().TestAddRejectedRelationship(FoundRelationship::CreateRejected(
      ZEM::GeometricFindRelationshipTypeIdentical,
      {FoundRelationshipMember(RefDefPair(low, one)), FoundRelationshipMember(RefDefPair(high, one))},
      nullptr));
  const Owned within = Between(ZEM::GeometricFindRelationshipTypeSymmetric, a, one, b, one, &inOne);
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*within, result));
  EXPECT_EQ(OnlyRelation(*within), relation) << "stated within the instance's definition";
  ASSERT_EQ(within->GetConfigureRuleClusters().size(), 1u);
  within->GetConfigureRuleClusters()[0].GetRules()[0].GetRefDefPairs(pairs);
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{headA, headB}));

  // Refused members whose pairs lie in two spaces are not kept.
  std::vector<FoundRelationshipMember> effective;
  within->GetEffectiveMembers(effective);
  std::vector<RefDefPair> members{{headA.first, one}, {headB.first, two}, {plane, one}}, kept;
  EXPECT_FALSE(Finder().ShouldKeepCoincidentAcrossSymmetryPlane(within.get(), relation, members,
                                                                effective, kept));
  EXPECT_TRUE(kept.empty());
  members[1].second = one;
  EXPECT_TRUE(Finder().ShouldKeepCoincidentAcrossSymmetryPlane(within.get(), relation, members,
                                                               effective, kept));
  EXPECT_EQ(kept, (std::vector<RefDefPair>{headA, headB}));
}

// A slot row's walls on one plane are mirrored across the block's middle: as thickness faces of
// the block's plate they are kept coincident; as plain faces not.
TEST_F(RelationshipFinderRelationsTest, MirroredThicknessFacesOnOneSurfaceAreKeptCoincident) {
  const ZEMBody body = Body(fx::BlockWithSlotRow(2));
  const std::vector<int32_t> walls = PlanarFacesAt(body.GetTag(), 1, 15.0);
  const int32_t top = PlanarFaceAt(body.GetTag(), 2, 20.0),
                bottom = PlanarFaceAt(body.GetTag(), 2, 0.0);
  ASSERT_EQ(walls.size(), 2u);
  ASSERT_NE(top * bottom, 0);
  Finder().Initialise(m_options);
  FoundRelationshipAuxInfo aux(ZEM::GeometricFindRelationshipTypeSymmetric, {top, nullptr}, 0);
  aux.satisfyingPairs = {{{walls[0], nullptr}, {walls[1], nullptr}}};
  const Owned left = Group(walls[0]), right = Group(walls[1]);

  const Owned plain = Between(ZEM::GeometricFindRelationshipTypeSymmetric, left, nullptr, right,
                              nullptr, &aux);
  ZEM::ResultType result = kNotSet;
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*plain, result));
  ASSERT_NE(OnlyRelation(*plain), nullptr);
  EXPECT_TRUE(plain->GetConfigureRuleClusters().empty());

  int plate = 0;
  ASSERT_EQ(KWM_FACE_make_plate(1, &top, 1, &bottom, 0, nullptr, &plate), 0);
  int borders[] = {walls[0], walls[1]};
  ASSERT_EQ(KWM_PLATE_add_border_faces(plate, 2, borders, nullptr), 0);
  ASSERT_TRUE(m_session->FaceIsThicknessFace(walls[0]));
  const Owned thick = Between(ZEM::GeometricFindRelationshipTypeSymmetric, left, nullptr, right,
                              nullptr, &aux);
  ASSERT_TRUE(Finder().CreateOrGetFrameworkObjects(*thick, result));
  EXPECT_EQ(OnlyRelation(*thick), OnlyRelation(*plain));
  const std::vector<ConfigureRuleCluster>& clusters = thick->GetConfigureRuleClusters();
  ASSERT_EQ(clusters.size(), 1u);
  EXPECT_EQ(clusters[0].GetBehaviourClass(),
            ConfigureRuleCluster::ClusterBehaviourClassKeepCoiAcrossSymmetryPlane);
  ASSERT_EQ(clusters[0].GetRules().size(), 1u);
  std::vector<RefDefPair> pairs;
  clusters[0].GetRules()[0].GetRefDefPairs(pairs);
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{{walls[0], nullptr}, {walls[1], nullptr}}));
}

}  // namespace
}  // namespace modeltest
