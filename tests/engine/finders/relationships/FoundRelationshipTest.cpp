// Found relationships on real bodies: the common geometry each equivalence kind keeps, nesting
// and what destroying either side leaves, redundancy and redundant groups, pair tables, coplaxis
// redundancy on coaxial and parallel holes, and the finder cache that files and numbers them,
// with coplanar boss tops as its records.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "finders/relationships/GeometricFinderCache.h"
#include "finders/relationships/RedundantGroup.h"
#include "finders/support/SymmetryChain.h"
#include "foundation/Tolerances.h"
#include "model/objects/Instance.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Member = FoundRelationshipMember;
using Aux = FoundRelationshipAuxInfo;
using Owned = std::unique_ptr<FoundRelationship>;
using Entries = std::vector<FoundRelationship::OwnerEntry>;

constexpr auto kIdentical = ZEM::GeometricFindRelationshipTypeIdentical;
constexpr auto kSamePlane = ZEM::GeometricFindRelationshipTypeSamePlane;
constexpr auto kSameAxis = ZEM::GeometricFindRelationshipTypeSameAxis;
constexpr auto kSameCentre = ZEM::GeometricFindRelationshipTypeSameCentre;
constexpr auto kLiesOnAxis = ZEM::GeometricFindRelationshipTypeLiesOnAxis;
constexpr auto kCoplaxis = ZEM::GeometricFindRelationshipTypeCoplaxis;
constexpr auto kSymmetric = ZEM::GeometricFindRelationshipTypeSymmetric;
constexpr auto kOffset = ZEM::GeometricFindRelationshipTypeOffset;

// Shorthand for a tag seen through an instance, or on its own when the instance is null. The same
// tag with and without an instance makes two different pairs, which the nesting and cache tests
// rely on.
RefDefPair P(int32_t tag, Instance* instance = nullptr) { return RefDefPair(tag, instance); }

// Keeps the listed order and any repeats. The order matters to callers: equivalence kinds take
// their geometry from the first member, and pair tables and redundant groups name members by
// position.
std::vector<Member> Members(std::initializer_list<RefDefPair> pairs) {
  std::vector<Member> out;
  for (const RefDefPair& pair : pairs) out.emplace_back(pair);
  return out;
}

// Gives the first edge whose computed geometry type matches, or 0 when the body has none. The
// fixture's assertion turns that 0 into a failure.
int32_t EdgeOfKind(LX_TAG_t body, ZEM::GeometricFindGeometryType kind) {
  for (LX_TAG_t edge : fx::Edges(body))
    if (GeometryData(P(edge)).geometryType == kind) return edge;
  return 0;
}

// Gives each test the same small set of entities on one drilled block: a cylinder face, two planar
// faces, a circular edge and a straight edge. Many tests combine them without regard to whether
// they really are coaxial or coplanar, since they check the bookkeeping of relationships and not
// the geometric search.
class FoundRelationshipTest : public SessionTest {
 protected:
  // The base class goes first because the block is built in the session it prepares. The closing
  // assertion is fatal, so a tag left at 0 stops the test body from running on a missing entity.
  void SetUp() override {
    SessionTest::SetUp();
    m_block = fx::BlockWithHole(10, 20, 30, 2);
    m_hole = fx::FaceOfClass(m_block, LX_CLASS_cyl);
    m_plane = fx::FaceOfClass(m_block, LX_CLASS_plane);
    m_otherPlane = fx::FaceOfClass(m_block, LX_CLASS_plane, 1);
    m_circle = EdgeOfKind(m_block, ZEM::GeometricFindGeometryTypeCircle);
    m_line = EdgeOfKind(m_block, ZEM::GeometricFindGeometryTypeLine);
    ASSERT_TRUE(m_hole && m_plane && m_otherPlane && m_circle && m_line);
  }

  LX_TAG_t m_block = 0;
  int32_t m_hole = 0, m_plane = 0, m_otherPlane = 0, m_circle = 0, m_line = 0;
};

// Equivalence kinds keep their first member's geometry, turned to the derived geometry the
// kind relates; other kinds keep none.
TEST_F(FoundRelationshipTest, CommonGeometryByKind) {
  // One expectation: a relationship of this kind whose first member is this tag must keep that
  // tag, viewed as this subtype.
  struct Case {
    ZEM::GeometricFindRelationshipType kind;
    int32_t first;
    GeometrySubtype subtype;
  };
  // The circle shows that the kind picks the subtype: it becomes a plane under same plane, a
  // centre under same centre and an axis under same direction. An entity that already is the
  // related geometry, such as a plane under same plane or a line under same axis, stays a
  // boundary.
  const Case cases[] = {
      {kSamePlane, m_circle, GeometrySubtypePlane},   {kSamePlane, m_plane, GeometrySubtypeBoundary},
      {kSameAxis, m_line, GeometrySubtypeBoundary},   {kSameAxis, m_hole, GeometrySubtypeAxis},
      {kSameCentre, m_circle, GeometrySubtypeCentre}, {kIdentical, m_hole, GeometrySubtypeBoundary},
      {ZEM::GeometricFindRelationshipTypeSameDirection, m_circle, GeometrySubtypeAxis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " on " << c.first);
    // The second member is the same planar face in every case, even under same axis, so the
    // outcome can only come from the first.
    const Owned r(FoundRelationship::Create(c.kind, Members({P(c.first), P(m_otherPlane)}), nullptr));
    EXPECT_EQ(r->GetAuxiliaryGeomery().tag, c.first);
    EXPECT_EQ(r->GetAuxiliaryGeomery().GetSubType(), c.subtype);
    // A relationship has no number of its own until a cache files it; -1 marks that state.
    EXPECT_EQ(r->GetIdentifier(), -1);
    EXPECT_EQ(r->GetMemberCount(), 2);
  }
  // Offset is not an equivalence and gets no auxiliary info here, so the type stays at the Max
  // value that stands for no geometry.
  const Owned offset(FoundRelationship::Create(kOffset, Members({P(m_plane), P(m_otherPlane)}), nullptr));
  EXPECT_EQ(offset->GetAuxiliaryGeomery().geometryType, ZEM::GeometricFindGeometryTypeMax);
}

// A nested relationship knows its live owners; destroying either side keeps the other whole,
// and a rejected record touches nobody.
TEST_F(FoundRelationshipTest, NestingAndDestruction) {
  // The last column holds the translation, here 50 along z.
  const double placed[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 50}, {0, 0, 0, 1}};
  Instance* instance = Instance::Create(m_session, ZEMBody(m_block), placed);
  ASSERT_NE(instance, nullptr);
  // Raw pointers, because this test deletes the axis and its owner by hand in a chosen order; a
  // smart pointer would delete them a second time.
  FoundRelationship* axis = FoundRelationship::Create(
      kSameAxis, Members({P(m_hole), P(m_circle)}), nullptr);
  // The axis is listed three times, twice without an instance and once through the placed one, to
  // cover both a plain repeat and a second instance.
  FoundRelationship* owner = FoundRelationship::TestCreate(
      kCoplaxis, Entries{{axis, nullptr}, {axis, instance}, {axis, nullptr}}, nullptr, false);
  // Owners are recorded once for each distinct instance: null and the placed one give two entries,
  // although the owner lists three members.
  EXPECT_EQ(axis->GetOwningRelationships().size(), 2u) << "one entry per instance";

  std::vector<RefDefPair> pairs;
  // Members are expanded in order and repeats are not merged: three entries of two pairs each give
  // 6. Positions 2 and 3 therefore come from the second entry, the one with the instance.
  EXPECT_EQ(owner->GetMembers(pairs), 6);
  EXPECT_EQ(pairs[2], P(m_hole, instance)) << "the member's instance replaces the pair's";
  EXPECT_EQ(pairs[3], P(m_circle, instance));

  // The final true creates the record as already rejected. Had it registered itself with the axis,
  // the count below would be 3.
  const Owned rejected(FoundRelationship::TestCreate(kCoplaxis, Entries{{axis, nullptr}}, nullptr, true));
  EXPECT_TRUE(rejected->IsRedundant());
  EXPECT_EQ(axis->GetOwningRelationships().size(), 2u);

  // The owner loses every member naming the nested one, repeats included: a repeat left behind
  // would name a dead relationship.
  delete axis;
  // All three entries named the axis, so none remain. The owner itself is still alive and has to
  // be deleted separately.
  EXPECT_EQ(owner->GetMemberCount(), 0);
  delete owner;

  // The other way round: the owner dies first and the nested one forgets it.
  Owned nested(FoundRelationship::Create(kSameAxis, Members({P(m_hole), P(m_circle)}), nullptr));
  {
    // The holder lives only to the end of this block, so its destructor has run before the check
    // that follows.
    const Owned holder(FoundRelationship::TestCreate(kCoplaxis, Entries{{nested.get(), nullptr}}, nullptr, false));
    EXPECT_EQ(nested->GetOwningRelationships().size(), 1u);
  }
  EXPECT_TRUE(nested->GetOwningRelationships().empty());
}

// Redundancy depends on the current state, not just on how a relationship was built: the same
// object changes its answer here as owners come and turn redundant, and as members are put into
// groups.
TEST_F(FoundRelationshipTest, Redundancy) {
  // Identical: two effective members, or one with a live owner, keep it.
  const Owned pair(FoundRelationship::TestCreate({P(m_hole), P(m_circle)}));
  EXPECT_FALSE(pair->IsRedundant());
  // One member and no owner: it fails both ways of being kept.
  Owned single(FoundRelationship::Create(kIdentical, Members({P(m_hole)}), nullptr));
  EXPECT_TRUE(single->IsRedundant());
  {
    // The owner nests both relationships, which gives the single-member one the live owner it
    // lacks. The block ends its life before that of the relationships it names.
    const Owned owner(FoundRelationship::TestCreate(
        kLiesOnAxis, Entries{{single.get(), nullptr}, {pair.get(), nullptr}}, nullptr, false));
    EXPECT_FALSE(owner->IsRedundant());
    EXPECT_FALSE(single->IsRedundant()) << "a live owner";
    // The owner still exists and still lists the single relationship, but it no longer counts in
    // its favour, so the single member is judged alone again.
    owner->SetAsRedundant();
    EXPECT_TRUE(single->IsRedundant()) << "a redundant owner is not live";
  }

  // Coplaxis needs references as well as two members.
  const Owned bare(FoundRelationship::Create(kCoplaxis, Members({P(m_hole), P(m_circle)}), nullptr));
  EXPECT_TRUE(bare->IsRedundant());
  // Unlike the equivalence kinds, a coplaxis takes its common geometry from the auxiliary info:
  // below it reports the plane's tag, not that of the hole, its first member.
  Aux withReference(kCoplaxis, 0, GeometryData(P(m_plane)), {P(m_plane)});
  const Owned referenced(FoundRelationship::Create(kCoplaxis, Members({P(m_hole), P(m_circle)}),
                                                   &withReference));
  EXPECT_FALSE(referenced->IsRedundant());
  EXPECT_EQ(referenced->GetAuxiliarRefDefPairArray(), (std::vector<RefDefPair>{P(m_plane)}));
  EXPECT_EQ(referenced->GetAuxiliaryGeomery().tag, m_plane);

  // Self-symmetry wants three effective members and a first member outside any group.
  Aux self(kSymmetric, P(m_plane), nullptr, true);
  // The numbers are positions in the member list. The hole at 0 and the circle at 1 map to each
  // other, while the line at 2 stands in no pair.
  self.selfSymmetryPairTable = {{0, 1}, {1, 0}};
  Owned three(FoundRelationship::Create(
      kSymmetric, Members({P(m_hole), P(m_circle), P(m_line)}), &self));
  EXPECT_TRUE(three->IsSelfSymmetry());
  EXPECT_EQ(three->GetPairsThatSatisfyRelationship(), self.selfSymmetryPairTable);
  EXPECT_EQ(three->GetAuxiliarRefDefPair(0), P(m_plane));
  EXPECT_FALSE(three->IsRedundant());
  // The same auxiliary info with one member fewer: two is below the three that self-symmetry
  // needs.
  const Owned selfTwo(FoundRelationship::Create(kSymmetric, Members({P(m_hole), P(m_circle)}), &self));
  EXPECT_TRUE(selfTwo->IsRedundant());
  RedundantGroup group;
  // The group holds the second and third members and leaves the first, the hole, outside, so only
  // the count of effective members can make the relationship redundant.
  group.SetMembers(Members({P(m_circle), P(m_line)}));
  // A null group is refused and changes nothing; the return value tells whether a group was added.
  EXPECT_FALSE(three->TestAddRedundantGroup(nullptr));
  EXPECT_TRUE(three->TestAddRedundantGroup(&group));
  // The circle and the line now count as one, so three members shrink to the hole plus one
  // representative.
  EXPECT_TRUE(three->IsRedundant()) << "two effective members left";

  // Only position 0 holds an auxiliary pair. Positions on either side of it give the empty pair
  // instead of reading outside the array.
  for (int i : {-1, 1}) EXPECT_EQ(three->GetAuxiliarRefDefPair(i), P(0)) << i;
  three->SetSymmetryBetweenRigidGroups();
  EXPECT_TRUE(three->IsSymmetryBetweenRigidGroups());
  // On a relationship of another kind the setter has no effect, so callers may not assume that the
  // flag is set after the call.
  pair->SetSymmetryBetweenRigidGroups();
  EXPECT_FALSE(pair->IsSymmetryBetweenRigidGroups()) << "symmetric kinds only";
}

// New groups make their first listed member the representative and detach the others from
// their nested relationships; a second call undoes the first.
TEST_F(FoundRelationshipTest, RedundantGroups) {
  const Owned a(FoundRelationship::Create(kSameAxis, Members({P(m_hole), P(m_circle)}), nullptr));
  const Owned b(FoundRelationship::Create(kSamePlane, Members({P(m_plane), P(m_circle)}), nullptr));
  const Owned c(FoundRelationship::Create(kSameAxis, Members({P(m_line), P(m_circle)}), nullptr));
  const Owned owner(FoundRelationship::TestCreate(
      kCoplaxis, Entries{{a.get(), nullptr}, {b.get(), nullptr}, {c.get(), nullptr}}, nullptr, false));
  // Each key maps to positions in the member list. Key 7 lists 2 before 0, so the member at 2
  // represents the group although 0 comes earlier in the owner. Position 1 appears only under the
  // ignored key -1 and stays ungrouped.
  owner->SetRedundantGroups({{-1, {0, 1}}, {4, {2}}, {7, {2, 0}}});
  ASSERT_EQ(owner->GetRedundantGroups().size(), 1u) << "key -1 and single positions make none";
  // Holds the group until the test ends, beyond the later call that empties the owner's list of
  // groups.
  std::unique_ptr<RedundantGroup> group(owner->GetRedundantGroups().front());
  FoundRelationshipMember representative;
  ASSERT_TRUE(group->GetGroupRepresentative(representative));
  EXPECT_EQ(representative, Member(c.get(), nullptr));
  // The member at 0 lost to the one at 2: it is no longer effective and its nested relationship
  // forgets this owner, while the representative's relationship keeps its single entry.
  EXPECT_FALSE(owner->GetMembers()[0].IsEffective());
  EXPECT_TRUE(a->GetOwningRelationships().empty());
  EXPECT_EQ(c->GetOwningRelationships().size(), 1u);
  std::vector<Member> effective;
  // Three members less the one that gave way leave two. The representative moves up to position 0,
  // where the group's earliest member stood, and so comes before the member at 1.
  EXPECT_EQ(owner->GetEffectiveMembers(effective), 2);
  EXPECT_EQ(effective, (std::vector<Member>{Member(c.get(), nullptr), Member(b.get(), nullptr)}))
      << "the representative at the group's first member";
  std::vector<RefDefPair> pairs;
  // Pairs are not merged here: line and circle from one member, plane and circle from the other,
  // with the circle counted twice.
  EXPECT_EQ(owner->GetEffectiveMembers(pairs), 4);

  FoundRelationship::RefDefPairSetVec sets;
  FoundRelationship::ConstructFoundRelationshipRefDefPairSetVec(sets, {owner.get(), a.get()});
  ASSERT_EQ(sets.size(), 2u);
  // The set merges the circle that the list above counted twice. The hole is absent because its
  // relationship is not effective; counting all members would give 4.
  EXPECT_EQ(sets[0].second.size(), 3u) << "line, circle and plane, once each";

  // An empty map removes the existing groups and forms none, so every member becomes effective and
  // the detached relationship gets its owner back.
  owner->SetRedundantGroups({});
  EXPECT_TRUE(owner->GetRedundantGroups().empty());
  EXPECT_TRUE(owner->GetMembers()[0].IsEffective());
  EXPECT_EQ(a->GetOwningRelationships().size(), 1u) << "attached again";
}

// The pair table indexes each side's pairs; pairs the members lack are dropped, repeats kept.
TEST_F(FoundRelationshipTest, PairTable) {
  const Owned left(FoundRelationship::Create(kIdentical, Members({P(m_hole), P(m_circle)}), nullptr));
  Aux aux(kOffset, 0);
  aux.value = 2.5;
  // The line belongs to neither side, so its pair must be dropped. The circle and plane pair is
  // listed twice and must survive twice.
  aux.satisfyingPairs = {{P(m_circle), P(m_plane)}, {P(m_line), P(m_plane)}, {P(m_circle), P(m_plane)}};
  const Owned offset(FoundRelationship::Create(
      kOffset, {Member(left.get(), nullptr), Member(P(m_plane))}, &aux));
  EXPECT_EQ(offset->GetValue(), 2.5);
  // One row for each side and one column for each kept pair. The circle is at position 1 of the
  // nested relationship and the plane at position 0 of its own side, so two kept pairs give 1, 1
  // over 0, 0.
  EXPECT_EQ(offset->GetPairsThatSatisfyRelationship(),
            (std::vector<std::vector<int32_t>>{{1, 1}, {0, 0}}));
  std::vector<RefDefPair> first, second;
  // The two lists run in parallel: entry i of the first belongs with entry i of the second, and
  // the result is their common length.
  EXPECT_EQ(offset->GetPairsThatSatisfyRelationship(first, second), 2);
  EXPECT_EQ(first, (std::vector<RefDefPair>{P(m_circle), P(m_circle)}));
  EXPECT_EQ(second, (std::vector<RefDefPair>{P(m_plane), P(m_plane)}));
  const Owned none(FoundRelationship::Create(kOffset, Members({P(m_plane), P(m_otherPlane)}), nullptr));
  // Both lists still hold the previous answer, so this also shows that the call empties its
  // outputs when there are no pairs.
  EXPECT_EQ(none->GetPairsThatSatisfyRelationship(first, second), 0);
  EXPECT_TRUE(first.empty() && second.empty());

  std::set<int> kinds;
  EXPECT_EQ(left->GetMemberGeometryTypes(kinds), 1) << "identical: its first member only";
  EXPECT_EQ(*kinds.begin(), ZEM::GeometricFindGeometryTypeCylinder);
}

// Validation comes in two forms: the table tries the one that looks only at kind and number of
// members, and the nested relationships after it try the one that looks at the members themselves.
TEST_F(FoundRelationshipTest, MemberCounts) {
  struct Case {
    ZEM::GeometricFindRelationshipType kind;
    int count;
    bool self;
    bool valid;
  };
  // An equivalence may have a single member but not none; lies on axis takes two but not three;
  // symmetric takes three only as self-symmetry, which in turn refuses two. The Max value is no
  // kind and fails with any otherwise plausible count.
  const Case cases[] = {
      {kSamePlane, 1, false, true},  {kSamePlane, 0, false, false}, {kLiesOnAxis, 3, false, false},
      {kLiesOnAxis, 2, false, true}, {kSymmetric, 3, false, false}, {kSymmetric, 3, true, true},
      {kSymmetric, 2, true, false},  {kCoplaxis, 7, false, true},
      {ZEM::GeometricFindRelationshipTypeMax, 2, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FoundRelationship::ValidateMembers(c.kind, c.count, c.self), c.valid)
        << c.kind << " with " << c.count;
  // Lies on axis between two relationships that share a nested one relates a set to itself.
  const Owned shared(FoundRelationship::Create(kSameAxis, Members({P(m_hole), P(m_circle)}), nullptr));
  const Owned x(FoundRelationship::TestCreate(kCoplaxis, Entries{{shared.get(), nullptr}}, nullptr, false));
  const Owned y(FoundRelationship::TestCreate(kCoplaxis, Entries{{shared.get(), nullptr}}, nullptr, false));
  // This one nests x, and reaches the shared relationship only through it. Pairing it with x is
  // accepted below, so the check compares directly nested relationships and does not descend
  // further.
  const Owned z(FoundRelationship::TestCreate(kCoplaxis, Entries{{x.get(), nullptr}}, nullptr, false));
  EXPECT_FALSE(FoundRelationship::ValidateMembers(
      kLiesOnAxis, {Member(x.get(), nullptr), Member(y.get(), nullptr)}, nullptr));
  EXPECT_TRUE(FoundRelationship::ValidateMembers(
      kLiesOnAxis, {Member(x.get(), nullptr), Member(z.get(), nullptr)}, nullptr));
}

// Coaxial holes (through two instances along the axis) make a coplaxis redundant; parallel
// holes keep it with the references that are not parallel to their axes.
TEST_F(FoundRelationshipTest, CoplaxisOnCoaxialAndParallelHoles) {
  const LX_TAG_t grid = fx::BlockWithHoleGrid(2, 1);
  const int32_t holeA = fx::FaceOfClass(grid, LX_CLASS_cyl, 0);
  const int32_t holeB = fx::FaceOfClass(grid, LX_CLASS_cyl, 1);
  int32_t top = 0, side = 0;
  for (LX_TAG_t face : fx::Faces(grid)) {
    const GeometryData g(P(face));
    if (g.geometryType != ZEM::GeometricFindGeometryTypePlane) continue;
    // The absolute value accepts either end face, and the last one met wins. That is enough,
    // because only the direction of the normal matters to the checks below.
    if (std::abs(g.direction.z) > 0.5) top = face;
    if (std::abs(g.direction.y) > 0.5) side = face;
  }
  ASSERT_TRUE(holeA && holeB && top && side);
  // A shift of 40 along z slides the hole along its own axis, so the hole and its placed copy
  // share one line.
  const double up[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 40}, {0, 0, 0, 1}};
  Instance* above = Instance::Create(m_session, ZEMBody(grid), up);
  ASSERT_NE(above, nullptr);
  const GeometryData plane = GeometryData::CreatePlane(Vec(0, 0, 0), Dir(0, 1, 0));

  // The top's normal runs along the hole axes and the side's runs across them, so only the side
  // can serve as a reference for parallel holes.
  Aux references(kCoplaxis, 0, plane, {P(top), P(side)});
  const std::vector<Member> coaxial = Members({P(holeA), P(holeA, above)});
  // Coaxial members are degenerate whatever the references are: the usable side face does not save
  // them.
  EXPECT_TRUE(FoundRelationship::CheckDegenerateCoplaxis(kCoplaxis, coaxial, &references, nullptr));
  Owned stacked(FoundRelationship::Create(kCoplaxis, coaxial, &references));
  stacked->UpdateCoplaxisRedundancy();
  EXPECT_TRUE(stacked->IsMarkedRedundant());

  const std::vector<Member> parallel = Members({P(holeA), P(holeB)});
  // One usable reference is enough; the top beside it does no harm at this point.
  EXPECT_FALSE(FoundRelationship::CheckDegenerateCoplaxis(kCoplaxis, parallel, &references, nullptr));
  Aux topOnly(kCoplaxis, 0, plane, {P(top)});
  EXPECT_TRUE(FoundRelationship::CheckDegenerateCoplaxis(kCoplaxis, parallel, &topOnly, nullptr))
      << "every reference parallel to the axes";
  // The check concerns only coplaxis and needs references to judge. Another kind, or no auxiliary
  // info at all, is reported as not degenerate.
  EXPECT_FALSE(FoundRelationship::CheckDegenerateCoplaxis(kSameAxis, parallel, &topOnly, nullptr));
  EXPECT_FALSE(FoundRelationship::CheckDegenerateCoplaxis(kCoplaxis, parallel, nullptr, nullptr));
  Owned row(FoundRelationship::Create(kCoplaxis, parallel, &references));
  // The update also prunes: the top is removed as parallel to the axes and the side stays. A
  // coplaxis is marked only when nothing remains, as with the row built on the top alone.
  row->UpdateCoplaxisRedundancy();
  EXPECT_FALSE(row->IsMarkedRedundant());
  EXPECT_EQ(row->GetAuxiliarRefDefPairArray(), (std::vector<RefDefPair>{P(side)}));
  Owned topRow(FoundRelationship::Create(kCoplaxis, parallel, &topOnly));
  topRow->UpdateCoplaxisRedundancy();
  EXPECT_TRUE(topRow->IsMarkedRedundant()) << "no reference left";
}

// The cache numbers and files what it is given, hands new relationships over once, and
// reports what it found beyond another cache: here the coplanar tops of two bosses.
TEST_F(FoundRelationshipTest, CacheOnCoplanarBossTops) {
  const LX_TAG_t bosses = fx::BlockWithBossRow(2);
  std::vector<int32_t> tops;
  int32_t base = 0;
  for (LX_TAG_t face : fx::Faces(bosses)) {
    const GeometryData r(P(face));
    if (r.geometryType != ZEM::GeometricFindGeometryTypePlane || std::abs(r.direction.z) < 0.5)
      continue;
    // The heights come from the fixture's shape: boss tops at 34 and the block's own top at 30. If
    // the fixture changes, the assertions after the loop catch it.
    if (DoubleEqual(r.point.z, 34)) tops.push_back(face);
    if (DoubleEqual(r.point.z, 30)) base = face;
  }
  ASSERT_EQ(tops.size(), 2u);
  ASSERT_NE(base, 0);
  bool parallel = false;
  EXPECT_TRUE(GeometryDataPlanesCoincident(GeometryData(P(tops[0])), GeometryData(P(tops[1])),
                                           &parallel));
  // Planes at 34 and 30 are parallel but 4 apart, so the answer is no while the output flag still
  // reports them as parallel.
  EXPECT_FALSE(GeometryDataPlanesCoincident(GeometryData(P(tops[0])), GeometryData(P(base)),
                                            &parallel));
  EXPECT_TRUE(parallel);

  const double placed[4][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  Instance* instance = Instance::Create(m_session, ZEMBody(bosses), placed);
  ASSERT_NE(instance, nullptr);

  // The test never deletes the raw pointers it hands over from here on; the cache disposes of
  // them, at the latest when it is cleared.
  GeometricFinderCache cache(m_session);
  FoundRelationship* samePlane =
      FoundRelationship::Create(kSamePlane, Members({P(tops[0]), P(tops[1])}), nullptr);
  FoundRelationship* lone = FoundRelationship::Create(kSamePlane, Members({P(base)}), nullptr);
  FoundRelationship* owner = FoundRelationship::TestCreate(
      kCoplaxis, Entries{{samePlane, nullptr}, {samePlane, instance}}, nullptr, false);
  EXPECT_TRUE(cache.AddFoundRelationships({samePlane, lone}));
  cache.TestAddFoundRelationship(owner);
  // Numbers follow the order of filing, starting at 0: the boss tops get 0, the lone face 1 and
  // the owner 2.
  EXPECT_EQ(samePlane->GetIdentifier(), 0);
  EXPECT_EQ(owner->GetIdentifier(), 2);
  EXPECT_EQ(cache.TestGetFoundEquivalenceClass(P(tops[1]), kSamePlane), samePlane);
  EXPECT_EQ(cache.TestGetFoundEquivalenceClass(P(tops[1]), kCoplaxis), nullptr);
  std::vector<FoundRelationship*> list;
  // The boss tops are filed without an instance. Only the owner's second entry yields this top
  // through the instance, so the owner is the single result.
  EXPECT_EQ(cache.GetFoundRelationships(P(tops[0], instance), list), 1) << "filed through the owner";
  EXPECT_EQ(list.front(), owner);
  EXPECT_EQ(cache.GetFoundRelationshipsNotRedundant(list), 1)
      << "the lone top, and the coplaxis without references, are redundant";
  EXPECT_EQ(list.front(), samePlane);
  // The lookup is limited to non-equivalence kinds, so it finds nothing although this top does
  // belong to a same plane relationship; the equivalence lookup above is the one that finds it.
  EXPECT_EQ(cache.TestGetFoundRelations(P(tops[0]), kSamePlane, list), 0) << "relations only";

  // Redundant relationships are handed over too, hence 3 here against 1 from the filtered query.
  cache.GetFoundRelationshipsForRedundantData(list);
  EXPECT_EQ(list.size(), 3u);
  cache.GetFoundRelationshipsForRedundantData(list);
  EXPECT_TRUE(list.empty()) << "handed over once";

  // Completing through an instance completes the entity, except for the placed kinds.
  cache.SetRefDefPairCompletedForRelationshipType(P(tops[0], instance), kSamePlane, nullptr);
  cache.SetRefDefPairCompletedForRelationshipType(P(tops[0], instance), kCoplaxis, nullptr);
  EXPECT_TRUE(cache.IsRefDefPairCompletedForRelationshipType(P(tops[0]), kSamePlane));
  EXPECT_FALSE(cache.IsRefDefPairCompletedForRelationshipType(P(tops[0]), kCoplaxis));
  EXPECT_TRUE(cache.IsRefDefPairCompletedForRelationshipType(P(tops[0], instance), kCoplaxis));
  EXPECT_FALSE(cache.IsRefDefPairCompleted(P(tops[0])));
  // A pair counts as completed overall only after each required kind is marked; until now this one
  // had same plane alone. The bound is a literal and has to keep up with the kinds the cache
  // requires.
  for (int k = 0; k < 15; ++k)
    cache.TestSetRefDefPairCompletedForRelationshipType(
        P(tops[0]), static_cast<ZEM::GeometricFindRelationshipType>(k));
  EXPECT_TRUE(cache.IsRefDefPairCompleted(P(tops[0])));
  EXPECT_FALSE(cache.IsRefDefPairCompletedForRelationshipType(P(base, instance), kSamePlane))
      << "no data";

  // Another cache that holds the same tops: nothing is missed; one that does not: the tops are.
  std::vector<MissedRelationshipRecord> missed;
  GeometricFinderCache other(m_session);
  // The other cache is still empty, so the boss tops are reported as missed. The lone face and the
  // coplaxis add no record, which leaves one.
  cache.GetAdditionalRelationships(other, {P(tops[0]), P(base)}, missed);
  ASSERT_EQ(missed.size(), 1u);
  EXPECT_EQ(missed[0].kind, kSamePlane);
  EXPECT_EQ(missed[0].members.size(), 2u);
  // The members are listed in reverse order to show that the comparison does not depend on it.
  other.TestAddFoundRelationship(
      FoundRelationship::Create(kSamePlane, Members({P(tops[1]), P(tops[0])}), nullptr));
  // Without this, the record from the first call could still be there when the list is checked.
  missed.clear();
  cache.GetAdditionalRelationships(other, {P(tops[0]), P(base)}, missed);
  EXPECT_TRUE(missed.empty());

  // Symmetric members are recorded under the smaller one, first planes staying.
  const std::vector<SymmetryPlaneDef> planes{{P(base), nullptr}};
  cache.AddFoundRelationshipMemberSymmetryInfo(Member(P(tops[1])), Member(P(tops[0])), planes);
  // Swapped members and no planes: this must reach the record made just above and leave it alone.
  // If the order of the two counted, the lookup below, which uses this same order, would get the
  // empty list.
  cache.AddFoundRelationshipMemberSymmetryInfo(Member(P(tops[0])), Member(P(tops[1])), {});
  std::vector<SymmetryPlaneDef> got;
  EXPECT_TRUE(cache.GetFoundRelationshipMemberSymmetryInfo(Member(P(tops[0])), Member(P(tops[1])), got));
  EXPECT_EQ(got, planes);
  EXPECT_FALSE(cache.GetFoundRelationshipMemberSymmetryInfo(Member(P(tops[0])), Member(P(base)), got));

  // Owners die before what they hold.
  cache.Clear();
  // The relationships filed earlier are gone now, so the pointers to them must not be used past
  // this point.
  EXPECT_TRUE(cache.TestIsCleared());
  FoundRelationship* again = FoundRelationship::Create(kSamePlane, Members({P(tops[0])}), nullptr);
  cache.TestAddFoundRelationship(again);
  EXPECT_EQ(again->GetIdentifier(), 0) << "numbers start again";
}

// A chain names its distinct planes in the order first met and points its members at itself.
TEST_F(FoundRelationshipTest, SymmetryChainPlanes) {
  GeometricFinderCache cache(m_session);
  std::vector<FoundRelationship*> members;
  // Three relationships over the same two members, differing only in their symmetry plane, with
  // the first plane repeated.
  for (int32_t plane : {m_plane, m_plane, m_otherPlane}) {
    Aux aux(kSymmetric, P(plane), nullptr, false);
    members.push_back(FoundRelationship::Create(kSymmetric, Members({P(m_hole), P(m_circle)}), &aux));
  }
  // Filing comes before the chain is added: it creates the data for each member that the chain is
  // later read from, and it records the symmetry planes by itself, without a separate call.
  cache.AddFoundRelationships(members);
  SymmetryChain* chain = new SymmetryChain(members);
  cache.AddSymmetryChain(chain);
  EXPECT_EQ(chain->GetSymmetryPlanes(), (std::vector<RefDefPair>{P(m_plane), P(m_otherPlane)}));
  EXPECT_EQ(members[2]->GetSymmetryChain(), chain);
  // The result is dereferenced unchecked, which relies on the circle having been filed above.
  EXPECT_EQ(cache.TestGetFoundRelationshipData(P(m_circle))->GetSymmetryChain(), chain);
  std::vector<SymmetryPlaneDef> planes;
  EXPECT_TRUE(cache.GetFoundRelationshipMemberSymmetryInfo(Member(P(m_hole)), Member(P(m_circle)), planes));
  EXPECT_EQ(planes, (std::vector<SymmetryPlaneDef>{{P(m_plane), nullptr}})) << "the first plane stays";
  chain->frameworkCreated = true;
  // Clearing the framework objects leaves the flag alone, so it still reads true afterwards.
  chain->ClearFrameworkObjects();
  EXPECT_TRUE(chain->frameworkCreated);
}

}  // namespace
}  // namespace modeltest
