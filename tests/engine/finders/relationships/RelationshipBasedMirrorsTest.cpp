// Relationship-based mirrors on real bodies: two small blocks mirrored about x = 10, the
// construction lines of their rigid groups, the rigid and symmetric relations made for them and
// found again, and the modes that do nothing.
#include <zem/StaticData.h>

#include <cmath>
#include <vector>

#include "FinderOptionsSessionTest.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/RedundantCondition.h"
#include "finders/support/RedundantDataManager.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Groups = std::vector<std::vector<RefDefPair>>;

class RelationshipBasedMirrorsTest : public FinderOptionsSessionTest {
 protected:
  void SetUp() override {
    FinderOptionsSessionTest::SetUp();
    m_options->SetFindGeometricMirrorsMode(ZEM::FindGeometricMirrorsModeRelationshipBased);
    // Blocks of 2 x 2 x 2 at x = 0..2 and x = 18..20, mirrored about x = 10; three small blocks
    // whose faces give the planes x = 10, y = 10 and z = 0.
    const int32_t left = fx::Block(2, 2, 2, fx::Vec(0, 0, 0));
    const int32_t right = fx::Block(2, 2, 2, fx::Vec(18, 0, 0));
    const int32_t alongX = fx::Block(1, 1, 1, fx::Vec(10, 40, 0));
    const int32_t alongY = fx::Block(1, 1, 1, fx::Vec(40, 10, 0));
    const int32_t below = fx::Block(1, 1, 1, fx::Vec(40, 40, -1));
    m_bodies = {left, right, alongX, alongY, below};
    Part::Create(m_session,
                 {ZEMBody(left), ZEMBody(right), ZEMBody(alongX), ZEMBody(alongY), ZEMBody(below)});
    m_planeX = {PlanarFaceAt(alongX, 0, 10.0), nullptr};
    m_planeY = {PlanarFaceAt(alongY, 1, 10.0), nullptr};
    m_planeZ = {PlanarFaceAt(below, 2, 0.0), nullptr};
    // Each block's top and its outer side, in that order.
    m_groups = {{{PlanarFaceAt(left, 2, 2.0), nullptr}, {PlanarFaceAt(left, 0, 0.0), nullptr}},
                {{PlanarFaceAt(right, 2, 2.0), nullptr}, {PlanarFaceAt(right, 0, 20.0), nullptr}}};
    m_finder.SetInteraction(m_session);
    m_finder.Initialise(m_options);
  }
  void TearDown() override {
    m_finder.ClearFoundRelationships();
    FinderOptionsSessionTest::TearDown();
  }
  RelationshipFinder::MirrorPlanePairs AboutX() const { return {{m_planeX, {{0, 1}}}}; }
  static bool SameLine(const GeometryData& a, const GeometryData& b) {
    return AreLinesCoincident(a.point, a.direction, b.point, b.direction);
  }

  RelationshipFinder m_finder;
  RefDefPair m_planeX{0, nullptr}, m_planeY{0, nullptr}, m_planeZ{0, nullptr};
  Groups m_groups;
};

TEST_F(RelationshipBasedMirrorsTest, ConstructionLinesFollowThePlanesTheyMeetIn) {
  ASSERT_NE(m_planeX.first, 0);
  ASSERT_NE(m_planeY.first, 0);
  ASSERT_NE(m_planeZ.first, 0);
  const GeometryData profile = GeometryData::CreatePlane(Vec(0, 0, 0), Dir(0, 0, 1));
  struct Row {
    const char* name;
    RelationshipFinder::MirrorPlanePairs planes;
    const GeometryData* profile;
    Vec point;
    Dir first;
  };
  const std::vector<Row> rows{
      // One plane: through the origin's foot on it, the first line along its normal.
      {"one plane", AboutX(), nullptr, Vec(10, 0, 0), Dir(1, 0, 0)},
      // Two planes meeting in a line: the line first, through the origin's foot on it.
      {"two planes",
       {{m_planeX, {{0, 1}}}, {m_planeY, {{0, 1}}}},
       nullptr,
       Vec(10, 10, 0),
       Dir(0, 0, 1)},
      // Three planes meeting in a point: the point, the first line along the first normal.
      {"three planes",
       {{m_planeX, {{0, 1}}}, {m_planeY, {{0, 1}}}, {m_planeZ, {{0, 1}}}},
       nullptr,
       Vec(10, 10, 0),
       Dir(0, 0, 0)},
      // One plane and a profile: both lines in the profile's plane.
      {"plane and profile", AboutX(), &profile, Vec(10, 0, 0), Dir(0, 1, 0)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<GeometryData> lines;
    ASSERT_TRUE(m_finder.ComputeConstructionLines(row.planes, row.profile, lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Vec::IsEqual(lines[0].point, row.point));
    EXPECT_TRUE(Vec::IsEqual(lines[1].point, row.point));
    EXPECT_NEAR(std::fabs(Vec::Dot(lines[0].direction, lines[1].direction)), 0.0, 1e-12)
        << "the two lines are perpendicular";
    if (row.planes.size() < 3) {
      EXPECT_TRUE(Dir::IsParallel(lines[0].direction, row.first));
    }
    if (row.profile != nullptr) {
      for (const GeometryData& line : lines)
        EXPECT_TRUE(IsLineInPlane(line.point, line.direction, profile.point, profile.direction));
    }
  }
}

TEST_F(RelationshipBasedMirrorsTest, MirroredGroupsGetMirroredLines) {
  std::vector<std::vector<GeometryData>> geometries;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_finder.ComputeMirrorConstructionGeometries(m_groups, AboutX(), geometries, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_EQ(geometries.size(), 2u);
  std::vector<GeometryData> seed;
  m_finder.ComputeConstructionLines(AboutX(), nullptr, seed);
  ASSERT_EQ(geometries[0].size(), 2u);
  ASSERT_EQ(geometries[1].size(), 2u);
  const GeometryData plane(m_planeX);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_TRUE(SameLine(geometries[0][k], seed[k])) << k;
    EXPECT_TRUE(SameLine(geometries[1][k], geometries[0][k].Mirror(plane))) << k;
  }
}

TEST_F(RelationshipBasedMirrorsTest, RelationsAreMadeOnceAndFoundAfterwards) {
  // The symmetry plane has its reference, as the find options' planes do.
  ASSERT_NE(Reference::Create(m_session, m_planeX.first, nullptr, nullptr, nullptr), nullptr);
  std::vector<Object*> objects, created;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_finder.CreateMirrorRelations(m_groups, AboutX(), objects, created, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // Two rigid relations, then one symmetric relation per construction line.
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(created.size(), 4u);
  std::vector<Relation*> rigid;
  for (Object* object : objects) {
    auto* relation = dynamic_cast<Relation*>(object);
    ASSERT_NE(relation, nullptr);
    if (relation->GetType() == ZEM::RelationTypeRigid)
      rigid.push_back(relation);
    else
      EXPECT_EQ(relation->GetType(), ZEM::RelationTypeSymmetric);
  }
  ASSERT_EQ(rigid.size(), 2u);
  for (size_t g = 0; g < 2; ++g) {
    SCOPED_TRACE(g);
    // Two construction lines first, then the group's faces.
    ASSERT_EQ(rigid[g]->GetReferences().size(), 4u);
    EXPECT_EQ(m_lx.EntityAskGeometryClass(rigid[g]->GetReference(0)->GetEntityTag()),
              LX_CLASS_line);
    EXPECT_EQ(rigid[g]->GetReference(2)->GetEntityTag(), m_groups[g][0].first);
    EXPECT_EQ(Relation::FindRigidRelationForGeometricMirror(m_session, m_groups[g]), rigid[g]);
  }
  const NonPersistentObjectManager& registry = m_session->GetNonPersistentObjectManager();
  for (Object* object : objects) EXPECT_TRUE(registry.IsFoundRelation(object));

  // Found already in this session: nothing is added.
  std::vector<Object*> again, againCreated;
  ASSERT_TRUE(m_finder.CreateMirrorRelations(m_groups, AboutX(), again, againCreated, result));
  EXPECT_TRUE(again.empty());
  EXPECT_TRUE(againCreated.empty());

  // A fresh find reuses the relations and the symmetric relations between their lines.
  m_session->GetNonPersistentObjectManager().ClearFoundLevels();
  ASSERT_TRUE(m_finder.CreateMirrorRelations(m_groups, AboutX(), again, againCreated, result));
  EXPECT_TRUE(againCreated.empty());
  EXPECT_EQ(again.size(), 4u);
}

TEST_F(RelationshipBasedMirrorsTest, OtherModesAndGlobalSeedsFindNothing) {
  for (const auto mode :
       {ZEM::FindGeometricMirrorsModeOff, ZEM::FindGeometricMirrorsModeObjectBased}) {
    SCOPED_TRACE(mode);
    m_options->SetFindGeometricMirrorsMode(mode);
    std::vector<Object*> objects{nullptr};
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_TRUE(
        m_finder.FindRelationshipBasedGeometricMirrors(m_groups[0][0], true, objects, result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(objects.size(), 1u) << "left as it was";
    Groups groups{{}};
    RelationshipFinder::MirrorPlanePairs planes;
    std::vector<FoundRelationship*> symmetric;
    EXPECT_FALSE(m_finder.TestFindMirroredRigidGroups(m_groups[0][0], groups, planes, symmetric));
    EXPECT_TRUE(groups.empty());
  }
  m_options->SetFindGeometricMirrorsMode(ZEM::FindGeometricMirrorsModeRelationshipBased);
  // A seed of no body is global.
  const Vec origin(0, 0, 0);
  const Dir along(1, 0, 0);
  const int32_t loose = m_lx.CreateLine(&origin, &along, nullptr);
  ASSERT_NE(loose, 0);
  Groups groups;
  RelationshipFinder::MirrorPlanePairs planes;
  std::vector<FoundRelationship*> symmetric;
  EXPECT_FALSE(m_finder.TestFindMirroredRigidGroups({loose, nullptr}, groups, planes, symmetric));
  m_lx.EntityDelete(loose);
}

// A rigid selection of the left block's top and side: the search finds the right block's
// mirrored faces about x = 10, records each group and the two sides as redundant conditions,
// and a second search for the seed reads the sides back.
TEST_F(RelationshipBasedMirrorsTest, ASelectedGroupFindsItsMirrorImage) {
  SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
  for (auto kind :
       {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindRelationshipTypeSymmetric})
    m_options->SetFindLevel(kind, ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelAll);
  std::vector<Reference*> planes{
      Reference::Create(m_session, m_planeX.first, nullptr, nullptr, nullptr)};
  m_options->SetSymmetryPlanes(planes);
  m_finder.Initialise(m_options);
  RedundantDataManager* redundant = m_finder.TestGetRedundantDataManager();
  ASSERT_NE(redundant, nullptr);
  auto* selection = new RedundantCondition(RedundantConditionTypeRigidSelection, m_groups[0], -1);
  selection->SetValidForAllTypes();
  redundant->AddRedundantCondition(selection);

  Groups groups;
  RelationshipFinder::MirrorPlanePairs pairs;
  std::vector<FoundRelationship*> symmetric;
  ASSERT_TRUE(m_finder.TestFindMirroredRigidGroups(m_groups[0][0], groups, pairs, symmetric));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_FALSE(symmetric.empty());
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs.begin()->first, m_planeX);
  for (const std::vector<RefDefPair>& group : groups) {
    ASSERT_FALSE(group.empty());
    EXPECT_NE(redundant->GetFirstRedundantConditionOfType(group.front(),
                                                          RedundantConditionTypeMirrorPairs),
              nullptr);
  }
  RedundantCondition* sides = redundant->GetFirstRedundantConditionOfType(
      m_groups[0][0], RedundantConditionTypeMirrorSides);
  ASSERT_NE(sides, nullptr);
  EXPECT_FALSE(sides->IsValidForRelationshipType(ZEM::GeometricFindRelationshipTypeSymmetric));
  EXPECT_TRUE(sides->IsValidForRelationshipType(ZEM::GeometricFindRelationshipTypeIdentical));

  Groups again;
  ASSERT_TRUE(m_finder.TestFindMirroredRigidGroups(m_groups[0][0], again, pairs, symmetric));
  EXPECT_EQ(again, groups);
  EXPECT_TRUE(pairs.empty()) << "read back from the sides alone";
}

}  // namespace
}  // namespace modeltest
