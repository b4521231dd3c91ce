// The builders of redundant conditions on real bodies: an identical relationship asking every
// kind, pattern occurrences, plates, fixed entities and coplanar profile edges.
#include <kwm/kwm.h>

#include <algorithm>
#include <map>
#include <string>

#include "../../model/objects/PatternTestSupport.h"
#include "../../solver/operations/OperationsTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/support/RedundantCondition.h"
#include "finders/support/RedundantDataManager.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/structure/Relation.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

using Subsets = RedundantCondition::Subsets;
// Bits 0 to 14 are set, and each relationship type owns the bit at its own number, as in 1u <<
// type. A condition with this mask is therefore open to types 0 to 14, and a test narrows it by
// clearing single bits.
constexpr uint32_t kAllTypes = 0x7FFF;

// The pairs keep the order of the tags and have a null instance. The order matters because the
// subsets are vectors and are compared element by element.
std::vector<RefDefPair> Pairs(std::initializer_list<int32_t> tags) {
  std::vector<RefDefPair> out;
  for (int32_t tag : tags) out.emplace_back(tag, nullptr);
  return out;
}

// The faces of a body whose planes lie at the height with the normal's z sign.
std::vector<int32_t> PlanarFacesAt(LXUtils& lx, int32_t body, double z, double sign) {
  std::vector<int32_t> out;
  for (int32_t face : zem::fixtures::Faces(body)) {
    Dir normal;
    Vec origin;
    // The plane query comes first, so the origin and normal are read only when it succeeds. With
    // sign 1 the normal needs z above 0.5, with sign -1 it needs z below -0.5. This also drops
    // vertical sides, whose plane origin may happen to lie at the wanted height.
    if (lx.FaceAskPlaneNormal(face, normal, &origin) && std::abs(origin.z - z) < 1e-9 &&
        normal.z * sign > 0.5)
      out.push_back(face);
  }
  return out;
}

using BuildersTest = SessionTest;

// An identical relationship of two faces facing the same way asks every kind of both. With no
// finder, operations, structures or configure data nothing binds the faces of the plain
// fixtures; the toolkit's offset relation of the block's top and bottom gives each a condition.
TEST_F(BuildersTest, IdenticalRelationshipAsksEveryKind) {
  LXUtils& lx = m_session->GetLXUtils();
  struct Row {
    const char* name;
    int32_t body;
    double top;   // the height of the faces
    bool offset;  // the first face and the bottom made offset through the toolkit
  };
  const int32_t block = zem::fixtures::Block(100, 60, 40);
  const int32_t bosses = zem::fixtures::BlockWithBossRow(3);
  const int32_t filleted = zem::fixtures::FilletedBlock();
  // The block is 40 high and raised by 100, so its bottom lies at 100 and its top at 140, the
  // height given in its row.
  const int32_t offsetBlock = zem::fixtures::Block(100, 60, 40, zem::fixtures::Vec(0, 0, 100));
  const Row rows[] = {{"block", block, 40, false},
                      {"boss row", bosses, 34, false},
                      {"filleted block", filleted, 30, false},
                      {"offset block", offsetBlock, 140, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<int32_t> faces = PlanarFacesAt(lx, row.body, row.top, 1);
    ASSERT_GE(faces.size(), 1u);
    // Measured before the offset is made, so that the volume afterwards can be held against it.
    const double volume = kwmtest::Volume(row.body);
    if (row.offset) {
      // For the raised block this looks for the downward face at 140 - 40 = 100.
      const int32_t low = PlanarFacesAt(lx, row.body, row.top - 40, -1).at(0);
      int first = faces[0], second = low;
      // The distance of 40 is the one the two faces already have, so making the offset must leave
      // the body as it is. The volume check below relies on that.
      KWM_offset_record_s record{1, &first, 1, &second, 40, KWM_offset_first_c};
      KWM_BODY_make_offset_o_s options{3, KWM_VERSION, 1e-6, 0, 51001, KWM_alignment_opposed_c};
      ASSERT_EQ(KWM_BODY_make_offset(row.body, 1, &record, &options), 0);
      EXPECT_TRUE(kwmtest::Valid(row.body));
      EXPECT_NEAR(kwmtest::Volume(row.body), volume, 1e-9 * volume) << "at its distance";
      // The block has a single top, so the bottom becomes faces[1] and is the second member of the
      // relationship.
      faces.push_back(low);
    }
    // A body with one face at the height borrows its bottom at z = 0, whose normal points the
    // other way. The offset block must already have two faces here: its bottom is at 100, so the
    // search at 0 would be empty and at(0) would throw.
    if (faces.size() < 2) faces.push_back(PlanarFacesAt(lx, row.body, 0, -1).at(0));
    RedundantDataManager manager(m_session, nullptr);
    std::vector<FoundRelationshipMember> members{FoundRelationshipMember({faces[0], nullptr}),
                                                 FoundRelationshipMember({faces[1], nullptr})};
    std::vector<RedundantCondition*> made;
    int pairCount = 0;
    manager.TestFindRedundantConditions(members, made, pairCount);
    if (!row.offset) {
      EXPECT_TRUE(made.empty());
    } else {
      // The first face's condition holds the second, which is then examined for kind 0.
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(made[0]->GetType(), RedundantConditionTypeOffsetFaces);
      // Each face stands in a subset of its own, that of the first member leading.
      EXPECT_EQ(made[0]->GetRefDefPairSubsets(), (Subsets{Pairs({faces[0]}), Pairs({faces[1]})}));
      EXPECT_EQ(made[0]->GetValidRelationshipTypes(), kAllTypes);
      // The preferred subset is an index into the subsets, and -1 means that none is preferred.
      EXPECT_EQ(made[0]->GetPreferredSubsetID(), -1);
      EXPECT_EQ(pairCount, 2);
    }
    // Every kind was examined for both faces: asking again makes nothing new.
    for (int32_t face : {faces[0], faces[1]})
      for (RedundantConditionType kind :
           {RedundantConditionTypePatternOccurrences, RedundantConditionTypePlateBorderFaces,
            RedundantConditionTypeCoincidentControlFaces, RedundantConditionTypeProfileLines,
            RedundantConditionTypeContourFlange, RedundantConditionTypeOffsetSides,
            RedundantConditionTypeSlotdogs, RedundantConditionTypeOffsetValueSeeds,
            RedundantConditionTypeScaleValueSeeds, RedundantConditionTypeImpliedRigidGroups})
        EXPECT_TRUE(
            manager.IsRefDefPairProcessedForRedundantConditionsOfType({face, nullptr}, kind))
            << kind;
    // The copy is needed because the next call gets the same vector again. Pointers are compared,
    // so for the offset block the second call has to end with the very same condition object,
    // neither a duplicate nor an empty list.
    const std::vector<RedundantCondition*> first = made;
    manager.TestFindRedundantConditions(members, made, pairCount);
    EXPECT_EQ(made, first);
  }
  for (int32_t body : {block, bosses, filleted, offsetBlock}) lx.EntityDelete(body);
}

// Patterns over the tops and sides of three bosses, one occurrence per boss.
class PatternConditionsTest : public ReferenceSessionTest {
 protected:
  // The base class is set up first and torn down last, so the body is made and deleted while the
  // session is in use.
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = zem::fixtures::BlockWithBossRow(3);
    LXUtils& lx = m_session->GetLXUtils();
    const std::vector<int32_t> tops = PlanarFacesAt(lx, m_body, 34, 1);
    ASSERT_EQ(tops.size(), 3u);
    std::vector<int32_t> sides;
    for (int32_t face : zem::fixtures::Faces(m_body))
      if (lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr) == 4002)
        sides.push_back(face);
    ASSERT_EQ(sides.size(), 3u);
    // Each boss's side is the cylinder that shares an edge with its top.
    auto touches = [](int32_t a, int32_t b) {
      // Two faces touch when they have an edge tag in common. The plain nested search is enough
      // for the few edges of a boss.
      const std::vector<LX_TAG_t> ea = zem::fixtures::FaceEdges(a),
                                  eb = zem::fixtures::FaceEdges(b);
      for (LX_TAG_t edge : ea)
        if (std::find(eb.begin(), eb.end(), edge) != eb.end()) return true;
      return false;
    };
    for (int32_t top : tops)
      for (int32_t side : sides)
        if (touches(top, side)) {
          // The top and its side are appended in the same step, so that one index names the same
          // boss in both vectors. The tests build their occurrences on this.
          m_top.push_back(Reference::TestCreate(m_session, top, nullptr));
          m_side.push_back(Reference::TestCreate(m_session, side, nullptr));
        }
    // Nine combinations of top and side are tried, and three of them must match.
    ASSERT_EQ(m_top.size(), 3u);
  }
  void TearDown() override {
    m_session->GetLXUtils().EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  RefDefPair Top(int i) const { return m_top[i]->GetRefDefPair(); }
  RefDefPair Side(int i) const { return m_side[i]->GetRefDefPair(); }

  int32_t m_body = 0;
  // Parallel vectors: entry i of each belongs to boss i.
  std::vector<Reference*> m_top, m_side;
};

TEST_F(PatternConditionsTest, SubsetsByRigidityCompletenessAndParents) {
  constexpr auto kAllRigid = ZEM::StructureObjectBehaviourTypeAllRigid;
  constexpr auto kLeafShape = ZEM::StructureObjectBehaviourTypeChangeLeafShape;
  struct Row {
    const char* name;
    ZEM::StructureObjectBehaviourType own;
    // The first occurrence then gets a null in place of its top and holds one member instead of
    // two.
    bool firstTopMissing;
    bool parent;  // a parent pattern holds the pattern
    ZEM::StructureObjectBehaviourType parentBehaviour;
    Subsets subsets;
    // Index into the subsets above, or -1 when no occurrence is kept together.
    int32_t preferred;
  };
  // All rigid splits the pattern into one subset per face. With changing leaf shape the most
  // complete occurrence stays whole, moves to the front and is preferred as subset 0, while the
  // rest is split. Occurrences 1 and 2 tie when the first lacks its top, and the earlier one wins;
  // the missing top is left out, so five faces remain. A rigid parent splits everything although
  // the pattern's own behaviour would not.
  const Row rows[] = {
      {"rigid",
       kAllRigid,
       false,
       false,
       kAllRigid,
       {{Side(0)}, {Top(0)}, {Side(1)}, {Top(1)}, {Side(2)}, {Top(2)}},
       -1},
      {"complete first",
       kLeafShape,
       false,
       false,
       kAllRigid,
       {{Side(0), Top(0)}, {Side(1)}, {Top(1)}, {Side(2)}, {Top(2)}},
       0},
      {"most complete second",
       kLeafShape,
       true,
       false,
       kAllRigid,
       {{Side(1), Top(1)}, {Side(0)}, {Side(2)}, {Top(2)}},
       0},
      {"rigid parent",
       kLeafShape,
       false,
       true,
       kAllRigid,
       {{Side(0)}, {Top(0)}, {Side(1)}, {Top(1)}, {Side(2)}, {Top(2)}},
       -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* pattern = new TestPattern(m_session);
    // Each inner list is one occurrence, with the side at position 0 and the top at position 1.
    pattern->Place({{m_side[0], row.firstTopMissing ? nullptr : m_top[0]},
                    {m_side[1], m_top[1]},
                    {m_side[2], m_top[2]}});
    pattern->SetStructureObjectBehaviourType(row.own, -1);
    TestPattern* parent = nullptr;
    if (row.parent) {
      parent = new TestPattern(m_session);
      // The parent has a single occurrence whose only member is the pattern itself, so the faces
      // reach it through the pattern alone.
      parent->Place({{pattern}});
      parent->SetStructureObjectBehaviourType(row.parentBehaviour, -1);
    }
    RedundantDataManager manager(m_session, nullptr);
    std::vector<RedundantCondition*> out;
    // The seed is the top of the last boss, which is present in all rows. The expected subsets
    // still start with another occurrence, so the choice follows completeness and not the seed.
    manager.TestFindRedundantConditionsOfType(Top(2), RedundantConditionTypePatternOccurrences,
                                              &out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->GetRefDefPairSubsets(), row.subsets);
    EXPECT_EQ(out[0]->GetPreferredSubsetID(), row.preferred);
    EXPECT_EQ(out[0]->GetValidRelationshipTypes(), kAllTypes);
    // The parent refers to the pattern and goes first. Both have to go before the next row, which
    // places a new pattern over the same references.
    if (parent != nullptr) parent->Destroy();
    pattern->Destroy();
  }
}

TEST_F(PatternConditionsTest, NothingWithoutPattern) {
  RedundantDataManager manager(m_session, nullptr);
  std::vector<RedundantCondition*> out;
  manager.TestFindRedundantConditionsOfType(Top(0), RedundantConditionTypePatternOccurrences, &out);
  EXPECT_TRUE(out.empty()) << "no pattern holds the face";
  // A kind that found nothing is still marked as processed for the pair, so an empty answer is
  // remembered as well.
  EXPECT_TRUE(manager.IsRefDefPairProcessedForRedundantConditionsOfType(
      Top(0), RedundantConditionTypePatternOccurrences));
  std::vector<RedundantCondition*> all;
  manager.GetAllRedundantConditions(all);
  EXPECT_TRUE(all.empty());
}

// A plate of the block's top and bottom with two sides as borders: the layer faces one by one,
// then borders and layers as two groups for same-direction and perpendicular finds only. The
// plate's faces get no offset-face condition though the toolkit knows them as offset.
TEST_F(BuildersTest, PlateLayersAndBorders) {
  LXUtils& lx = m_session->GetLXUtils();
  const int32_t block = zem::fixtures::Block(100, 60, 10);
  // The top and bottom are told apart by height and normal; at(0) throws if the fixture lacks such
  // a face.
  const int top = PlanarFacesAt(lx, block, 10, 1).at(0);
  const int bottom = PlanarFacesAt(lx, block, 0, -1).at(0);
  // The four sides stay in the order of the body's faces. The first two become borders later, and
  // the other two must not turn up in any condition.
  std::vector<int> sides;
  for (int32_t face : zem::fixtures::Faces(block))
    if (face != top && face != bottom) sides.push_back(face);
  ASSERT_EQ(sides.size(), 4u);

  int first = top, second = bottom;
  // The distance equals the block's height of 10, so the offset changes no geometry and the volume
  // stays 100 x 60 x 10 = 60000.
  KWM_offset_record_s record{1, &first, 1, &second, 10, KWM_offset_first_c};
  KWM_BODY_make_offset_o_s options{3, KWM_VERSION, 1e-6, 0, 51001, KWM_alignment_opposed_c};
  ASSERT_EQ(KWM_BODY_make_offset(block, 1, &record, &options), 0);
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 10, 1e-9 * 60000);
  RedundantDataManager manager(m_session, nullptr);
  std::vector<RedundantCondition*> out;
  manager.TestFindRedundantConditionsOfType({top, nullptr}, RedundantConditionTypeOffsetFaces,
                                            &out);
  ASSERT_EQ(out.size(), 1u) << "offset faces before the plate";

  int plate = 0;
  ASSERT_EQ(KWM_FACE_make_plate(1, &top, 1, &bottom, 0, nullptr, &plate), 0);
  // Each change to the plate gets a new manager. A manager keeps its conditions and its marks of
  // processed pairs, so the earlier one would still hold the offset condition made before the
  // plate existed.
  RedundantDataManager plated(m_session, nullptr);
  // The vector still holds the condition from the query before. The call replaces its contents,
  // which is why it can be expected empty afterwards.
  plated.TestFindRedundantConditionsOfType({bottom, nullptr}, RedundantConditionTypeOffsetFaces,
                                           &out);
  EXPECT_TRUE(out.empty()) << "a plate face";
  plated.TestFindRedundantConditionsOfType({bottom, nullptr},
                                           RedundantConditionTypePlateBorderFaces, &out);
  ASSERT_EQ(out.size(), 1u) << "no border faces: the layers alone";
  // Without borders there is one subset holding both layer faces, unlike the layer condition
  // further down, which gives each face its own.
  EXPECT_EQ(out[0]->GetRefDefPairSubsets(), (Subsets{Pairs({top, bottom})}));

  ASSERT_EQ(KWM_PLATE_add_border_faces(plate, 2, sides.data(), nullptr), 0);
  RedundantDataManager bordered(m_session, nullptr);
  bordered.TestFindRedundantConditionsOfType({top, nullptr}, RedundantConditionTypePlateBorderFaces,
                                             &out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->GetRefDefPairSubsets(),
            (Subsets{Pairs({sides[0], sides[1]}), Pairs({top, bottom})}));
  // Exactly two bits are set, so the grouping of borders against layers does not apply to finds of
  // other types.
  EXPECT_EQ(out[0]->GetValidRelationshipTypes(),
            (1u << ZEM::GeometricFindRelationshipTypeSameDirection) |
                (1u << ZEM::GeometricFindRelationshipTypePerpendicular));
  std::vector<RedundantCondition*> all;
  bordered.GetAllRedundantConditions(all);
  // Asking for the border kind makes two conditions, the layer condition first, but the answer
  // above lists only the one of the requested kind.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->GetType(), RedundantConditionTypePlateLayerFaces);
  EXPECT_EQ(all[0]->GetRefDefPairSubsets(), (Subsets{Pairs({top}), Pairs({bottom})}));
  EXPECT_EQ(all[0]->GetValidRelationshipTypes(), kAllTypes);
  lx.EntityDelete(block);
}

// The fixed condition is made once and grows with the pairs of later fixed relations.
using FixedConditionTest = PartFaceReferenceTest;

TEST_F(FixedConditionTest, SharedAndGrowing) {
  ASSERT_NE(Relation::CreateBinary(m_session, ZEM::RelationTypeFixed, m_refs[0], m_refs[1]),
            nullptr);
  // The pairs are taken once from the references, since the conditions hold pairs and not
  // references.
  const RefDefPair face0 = m_refs[0]->GetRefDefPair(), face1 = m_refs[1]->GetRefDefPair(),
                   face2 = m_refs[2]->GetRefDefPair(), face3 = m_refs[3]->GetRefDefPair();
  RedundantDataManager manager(m_session, nullptr);
  std::vector<RedundantCondition*> out;
  manager.TestFindRedundantConditionsOfType(face0, RedundantConditionTypeFixed, &out);
  ASSERT_EQ(out.size(), 1u);
  // Kept so that later queries can be checked for returning this same object and not an equal one.
  RedundantCondition* shared = out[0];
  // Face 0 alone was asked about, yet face 1 is included because the same relation fixes it.
  EXPECT_EQ(shared->GetRefDefPairSubsets(), (Subsets{{face0}, {face1}}));
  EXPECT_EQ(shared->GetValidRelationshipTypes(), kAllTypes);
  // The fixed axis is a kind of its own. The answer vector is emptied by the call, so the
  // condition found before does not linger in it.
  manager.TestFindRedundantConditionsOfType(face0, RedundantConditionTypeFixedAxis, &out);
  EXPECT_TRUE(out.empty()) << "boundary fixing holds no axis";

  // This relation is created after the condition exists and shares no face with the first one, so
  // faces 2 and 3 can only come in by growth.
  ASSERT_NE(Relation::CreateBinary(m_session, ZEM::RelationTypeFixed, m_refs[2], m_refs[3]),
            nullptr);
  manager.TestFindRedundantConditionsOfType(face2, RedundantConditionTypeFixed, &out);
  std::vector<RedundantCondition*> all;
  manager.GetAllRedundantConditions(all);
  EXPECT_EQ(all, (std::vector<RedundantCondition*>{shared})) << "no second condition";
  // New pairs are appended behind the old ones, one subset each, and those already present keep
  // their places.
  EXPECT_EQ(shared->GetRefDefPairSubsets(), (Subsets{{face0}, {face1}, {face2}, {face3}}));
  for (const RefDefPair& pair : {face2, face3})
    EXPECT_EQ(manager.GetFirstRedundantConditionOfType(pair, RedundantConditionTypeFixed), shared);

  // A face fixed twice over comes twice from its relations and is listed under the kind once.
  ASSERT_NE(Relation::CreateBinary(m_session, ZEM::RelationTypeFixed, m_refs[4], m_refs[0]),
            nullptr);
  ASSERT_NE(Relation::CreateBinary(m_session, ZEM::RelationTypeFixed, m_refs[4], m_refs[5]),
            nullptr);
  const RefDefPair face4 = m_refs[4]->GetRefDefPair(), face5 = m_refs[5]->GetRefDefPair();
  manager.TestFindRedundantConditionsOfType(face4, RedundantConditionTypeFixed, &out);
  // Face 4 leads to face 0 through one relation and to face 5 through the other. Face 0 is already
  // there, so the four subsets grow by two to six.
  EXPECT_EQ(shared->GetRefDefPairSubsets(),
            (Subsets{{face0}, {face1}, {face2}, {face3}, {face4}, {face5}}));
  std::vector<RedundantCondition*> listed;
  manager.GetRedundantConditionsOfTypeForRefDefPair(face4, RedundantConditionTypeFixed, listed);
  EXPECT_EQ(listed, (std::vector<RedundantCondition*>{shared}));
}

// Faces the toolkit holds as coincident belong together; a face of a plain block has none.
TEST_F(BuildersTest, CoincidentControlFaces) {
  const int32_t block = zem::fixtures::Block(10, 20, 30);
  // Shifting the second block by its width of 10 along x lays its -x side onto the +x side of the
  // first. The two loops below pick out these sides by the sign of the normal.
  const int32_t touching = zem::fixtures::Block(10, 20, 30, zem::fixtures::Vec(10, 0, 0));
  LXUtils& lx = m_session->GetLXUtils();
  int coincident[2] = {0, 0};
  for (int32_t face : zem::fixtures::Faces(block)) {
    Dir normal;
    Vec origin;
    if (lx.FaceAskPlaneNormal(face, normal, &origin) && normal.x > 0.5) coincident[0] = face;
  }
  for (int32_t face : zem::fixtures::Faces(touching)) {
    Dir normal;
    Vec origin;
    if (lx.FaceAskPlaneNormal(face, normal, &origin) && normal.x < -0.5) coincident[1] = face;
  }
  ASSERT_EQ(KWM_FACE_set_coincident(2, coincident, nullptr), 0);
  // The top of the first block takes no part in the coincidence and serves as the seed without a
  // result.
  const int32_t other = PlanarFacesAt(lx, block, 30, 1).at(0);

  RedundantDataManager manager(m_session, nullptr);
  std::vector<RedundantCondition*> out;
  manager.TestFindRedundantConditionsOfType({other, nullptr},
                                            RedundantConditionTypeCoincidentControlFaces, &out);
  EXPECT_TRUE(out.empty());
  manager.TestFindRedundantConditionsOfType({coincident[0], nullptr},
                                            RedundantConditionTypeCoincidentControlFaces, &out);
  ASSERT_EQ(out.size(), 1u);
  std::vector<RefDefPair> pairs;
  // This flattens the subsets into one list, so the test checks the faces and their order but not
  // how they are grouped.
  out[0]->GetAllRefDefPairs(pairs);
  EXPECT_EQ(pairs, Pairs({coincident[0], coincident[1]})) << "the seed is in its own set";
  EXPECT_EQ(out[0]->GetValidRelationshipTypes(), kAllTypes);
  lx.EntityDelete(touching);
  lx.EntityDelete(block);
}

// The sides of offset and symmetric relationships are asked of the finder only when it looks for
// that type, and symmetric sides not at all for a seed that mirror data already covers.
TEST_F(BuildersTest, SidesOnlyForTheTypesTheFinderLooksFor) {
  const int32_t block = zem::fixtures::Block(100, 60, 40);
  const RefDefPair seed(zem::fixtures::Faces(block).at(0), nullptr);
  GeometricFinder finder(m_session, true, false);
  // The mask is returned by reference, so the assignment changes the finder itself. All types stay
  // on except offset and symmetric.
  finder.GetFindRelationshipTypeMask() = kAllTypes &
                                         ~(1u << ZEM::GeometricFindRelationshipTypeOffset) &
                                         ~(1u << ZEM::GeometricFindRelationshipTypeSymmetric);
  RedundantDataManager manager(m_session, &finder);
  std::vector<RedundantCondition*> out;
  for (RedundantConditionType kind :
       {RedundantConditionTypeOffsetSides, RedundantConditionTypeSymmetricSides}) {
    manager.TestFindRedundantConditionsOfType(seed, kind, &out);
    EXPECT_TRUE(out.empty()) << kind;
  }
  // The pair counts as processed for offset sides although the finder was not looking for that
  // type.
  EXPECT_TRUE(manager.IsRefDefPairProcessedForRedundantConditionsOfType(
      seed, RedundantConditionTypeOffsetSides));

  // With the full mask the relationship type no longer rules the sides out, which leaves the
  // mirror condition added below as the case under examination.
  finder.GetFindRelationshipTypeMask() = kAllTypes;
  auto* mirrored =
      new RedundantCondition(RedundantConditionTypeMirrorSidesAndPatternOccurrences,
                             Subsets{{seed}, Pairs({zem::fixtures::Faces(block).at(1)})}, -1);
  // The condition is handed over as a raw pointer that the test does not delete. It covers the
  // seed from here on, as the seed is in its first subset.
  manager.AddRedundantCondition(mirrored);
  manager.TestFindRedundantConditionsOfType(seed, RedundantConditionTypeSymmetricSides, &out);
  EXPECT_TRUE(out.empty());
  std::vector<RedundantCondition*> all;
  manager.GetAllRedundantConditions(all);
  // The only condition in the manager is the one put in by hand, so the symmetric query has added
  // nothing.
  EXPECT_EQ(all, (std::vector<RedundantCondition*>{mirrored}));
  m_session->GetLXUtils().EntityDelete(block);
}

// The seeds of every offset-value, shell-thickness or scale-value operation belong together
// for a topology seed of one of them; a face that seeds none gets nothing.
TEST_F(BuildersTest, OperationSeedsOfTheirKind) {
  const int32_t block = zem::fixtures::Block(100, 60, 40);
  const std::vector<LX_TAG_t> f = zem::fixtures::Faces(block);
  ASSERT_EQ(f.size(), 6u);
  OperationsManager* operations = m_session->GetOperationsManager();
  ASSERT_NE(operations, nullptr);
  // Each call adds one operation of the given type. The seeds are moved into it, and the
  // operations stay with the manager until they are cleared at the end of the test.
  auto add = [&](ZEM::OperationType type, std::vector<RefDefPair> seeds) {
    auto* operation = new ProbeOperation(m_session, type);
    operation->seeds = std::move(seeds);
    operations->Add(operation, 0);
  };
  // The seeds are given out of face order and spread over two operations with a shell thickness
  // between them. This shows whether the order is kept and the kinds stay apart.
  add(ZEM::OperationTypeOffsetFaces, Pairs({f[2], f[0]}));
  add(ZEM::OperationTypeOffsetFacesShellThickness, Pairs({f[3]}));
  add(ZEM::OperationTypeOffsetFaces, Pairs({f[1]}));
  add(ZEM::OperationTypeDragScaleValue, Pairs({f[5], f[4]}));
  struct Row {
    RedundantConditionType kind;
    int32_t seed;
    std::vector<RefDefPair> pairs;  // empty: no condition
  };
  // Offset seeds come in the order of operations and then of seeds: f[2] and f[0] from the first,
  // f[1] from the last. f[3] seeds only the shell thickness and gets nothing as an offset. The
  // scale pair is expected by ascending tag, though it was added as f[5], f[4], hence the
  // comparison in its row.
  const Row rows[] = {
      {RedundantConditionTypeOffsetValueSeeds, f[0], Pairs({f[2], f[0], f[1]})},
      {RedundantConditionTypeOffsetValueSeeds, f[3], {}},
      {RedundantConditionTypeShellThicknessSeeds, f[3], Pairs({f[3]})},
      {RedundantConditionTypeShellThicknessSeeds, f[4], {}},
      {RedundantConditionTypeScaleValueSeeds, f[5],
       f[4] < f[5] ? Pairs({f[4], f[5]}) : Pairs({f[5], f[4]})},
      {RedundantConditionTypeScaleValueSeeds, f[0], {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    // A new manager for each row keeps conditions and processed marks of one kind from reaching
    // the next.
    RedundantDataManager manager(m_session, nullptr);
    std::vector<RedundantCondition*> out;
    manager.TestFindRedundantConditionsOfType({row.seed, nullptr}, row.kind, &out);
    if (row.pairs.empty()) {
      EXPECT_TRUE(out.empty());
      // Without a condition there is no out[0] to look at.
      continue;
    }
    ASSERT_EQ(out.size(), 1u);
    std::vector<RefDefPair> pairs;
    out[0]->GetAllRefDefPairs(pairs);
    EXPECT_EQ(pairs, row.pairs);
    EXPECT_EQ(out[0]->GetRefDefPairSubsets().size(), row.pairs.size()) << "one pair per subset";
    EXPECT_EQ(out[0]->GetValidRelationshipTypes(), kAllTypes);
  }
  // The operations name faces of the block as seeds, so they are cleared before the block is
  // deleted.
  operations->Clear();
  m_session->GetLXUtils().EntityDelete(block);
}

// Straight edges of the coplanar profiles of a part, without instances; a circle asks for none.
TEST_F(BuildersTest, CoplanarProfileLines) {
  const int32_t first = zem::fixtures::TriangleWire();
  const int32_t second = zem::fixtures::TriangleWire();
  Profile* a =
      Profile::Create(m_session, {ZEMBody(first)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis());
  // The normal is opposite to that of the first profile. Both planes pass through the origin, and
  // profiles that face opposite ways still count as coplanar.
  Profile* b =
      Profile::Create(m_session, {ZEMBody(second)}, Vec(0, 0, 0), -Dir::ZAxis(), Dir::XAxis());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Both profiles have to be in one part, because the lines are gathered from the coplanar
  // profiles of the seed's part.
  ASSERT_NE(Part::Create(m_session, {}, {a, b}), nullptr);
  const std::vector<LX_TAG_t> edges = zem::fixtures::Edges(first);
  ASSERT_EQ(edges.size(), 3u);
  std::vector<RefDefPair> expected;
  // Three edges from each triangle make six pairs, the seed's own edge included.
  for (int32_t wire : {first, second})
    for (LX_TAG_t edge : zem::fixtures::Edges(wire)) expected.emplace_back(edge, nullptr);

  RedundantDataManager manager(m_session, nullptr);
  std::vector<RedundantCondition*> out;
  manager.TestFindRedundantConditionsOfType({edges[0], nullptr},
                                            RedundantConditionTypeProfileCircles, &out);
  EXPECT_TRUE(out.empty()) << "a straight seed";
  manager.TestFindRedundantConditionsOfType({edges[0], nullptr}, RedundantConditionTypeProfileLines,
                                            &out);
  ASSERT_EQ(out.size(), 1u);
  std::vector<RefDefPair> pairs;
  out[0]->GetAllRefDefPairs(pairs);
  // Both lists are sorted because the order in which the edges are gathered is not part of what is
  // tested.
  std::sort(pairs.begin(), pairs.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(pairs, expected);
  // Only a single bit is set here, in contrast to the conditions that are open to all types.
  EXPECT_EQ(out[0]->GetValidRelationshipTypes(), 1u << ZEM::GeometricFindRelationshipTypeCoplaxis);
  EXPECT_NE(out[0]->GetConditionGeometry(), nullptr);
}

}  // namespace
}  // namespace modeltest
