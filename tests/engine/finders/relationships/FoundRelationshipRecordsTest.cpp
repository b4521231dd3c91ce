// The small records of found relationships on a real holed block seen through instances: the
// order and equality of members, redundant groups and effective members, the distance order
// of index lists, auxiliary information with its copies and comparisons, and the per-pair
// completion marks of the finder cache.
#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "finders/relationships/RedundantGroup.h"
#include "model/objects/Instance.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Member = FoundRelationshipMember;

// The tests build the finder's small records by hand and check the order, equality and completion
// rules that the records keep. A member stands for an entity seen through an instance, or for a
// nested relationship; redundant groups hold copies of members, auxiliary information files data
// under members and symmetry planes, and the per-pair data marks which relationship kinds are
// done. All of them draw on one holed block, its faces sorted by tag, and two instances sorted by
// tag, because expected orders are written out in terms of those. The matrix here takes (x, y, z)
// to (5 - y, x, z - 2), so (1, 2, 3) lands on (3, 1, 1) and no point stays in place.
const double kPlaced[4][4] = {{0, -1, 0, 5}, {1, 0, 0, 0}, {0, 0, 1, -2}, {0, 0, 0, 1}};

class FoundRelationshipRecords : public SessionTest {
 protected:
  // Sorting the faces makes m_faces[0] the smaller tag of any two, and the swap does the same for
  // the instances. Tests that write out an expected order rest on both.
  void SetUp() override {
    SessionTest::SetUp();
    m_body = fx::BlockWithHole(10, 20, 30, 2);
    m_faces = fx::Faces(m_body);
    std::sort(m_faces.begin(), m_faces.end());
    // Named by tag order, which the member order follows.
    m_first = Instance::Create(m_session, ZEMBody(m_body), kPlaced);
    m_second = Instance::Create(m_session, ZEMBody(m_body), nullptr);
    ASSERT_TRUE(m_first && m_second);
    if (m_second->GetTag() < m_first->GetTag()) std::swap(m_first, m_second);
  }
  // Gives the nth face of the block with the given surface class, looked up through the fixture
  // rather than in m_faces, so its n is unrelated to the sorted positions.
  int32_t FaceOfClass(int cls, int n = 0) { return fx::FaceOfClass(m_body, cls, n); }

  LX_TAG_t m_body = 0;
  std::vector<int32_t> m_faces;
  Instance* m_first = nullptr;   // the smaller tag
  Instance* m_second = nullptr;  // the larger tag
};

// Members order by tag, then by instance tag with none first; nested members by their
// relationships' cache numbers, whatever their addresses; the redundant group takes no part.
TEST_F(FoundRelationshipRecords, MemberOrderAndEquality) {
  // The numbers run against the addresses: nested[1] lies higher in memory but has the smaller
  // number 1. An order by address would therefore put these members the wrong way round.
  FoundRelationship nested[2];
  nested[0].SetIdentifier(5);
  nested[1].SetIdentifier(1);
  const int32_t a = m_faces[0], b = m_faces[1];
  // Expected order, smallest first.
  const std::vector<Member> ordered{
      Member(&nested[1], nullptr),     Member(&nested[1], m_first),
      Member(&nested[1], m_second),    Member(&nested[0], nullptr),
      Member(RefDefPair(a, nullptr)),  Member(RefDefPair(a, m_first)),
      Member(RefDefPair(a, m_second)), Member(RefDefPair(b, nullptr)),
  };
  // Comparing all 64 pairs both ways also covers a member against itself, where less must be false
  // and equality true, as an ordered set requires.
  for (size_t i = 0; i < ordered.size(); ++i) {
    for (size_t j = 0; j < ordered.size(); ++j) {
      SCOPED_TRACE(::testing::Message() << i << " against " << j);
      EXPECT_EQ(ordered[i] < ordered[j], i < j);
      EXPECT_EQ(ordered[i] == ordered[j], i == j);
    }
  }
  RedundantGroup group;
  Member grouped(RefDefPair(a, m_first));
  grouped.SetRedundantGroup(&group);
  EXPECT_EQ(grouped, ordered[5]);
  EXPECT_FALSE(grouped < ordered[5] || ordered[5] < grouped);
  // The set is filled from largest to smallest, so the result cannot owe its order to insertion.
  // The grouped member is equivalent to ordered[5] and is dropped, leaving eight.
  std::set<Member> set(ordered.rbegin(), ordered.rend());
  set.insert(grouped);
  EXPECT_EQ(std::vector<Member>(set.begin(), set.end()), ordered);

  // A pair member with tag 0 is neither kind of member.
  const Member empty(RefDefPair(0, m_first));
  EXPECT_FALSE(empty.IsRefDefPairMember());
  EXPECT_EQ(empty.GetMemberRelationship(), nullptr);
  // The filler entry 7 shows that GetMembers replaces the list it is given, even when the member
  // has nothing to put in it.
  std::vector<RefDefPair> pairs{{7, nullptr}};
  EXPECT_EQ(empty.GetMembers(pairs), 0);
  EXPECT_TRUE(pairs.empty());
  std::vector<Instance*> instances;
  // A member without an instance still counts as one, reported as null. The next call starts the
  // list afresh, so only m_second is left in it.
  EXPECT_EQ(Member().CollectMemberInstances(instances), 1);
  EXPECT_EQ(instances, std::vector<Instance*>{nullptr});
  EXPECT_EQ(ordered[6].CollectMemberInstances(instances), 1);
  EXPECT_EQ(instances, std::vector<Instance*>{m_second});
  EXPECT_EQ(ordered[2].GetMemberInstance(), m_second);

  RefDefPair pair;
  FoundRelationshipMember::NestedPair nestedPair;
  // The overload must match the kind of member: a pair member fills a RefDefPair and refuses a
  // NestedPair, which is left holding two nulls, and a nested member does the reverse.
  EXPECT_TRUE(ordered[5].GetMemberData(pair));
  EXPECT_EQ(pair, RefDefPair(a, m_first));
  EXPECT_FALSE(ordered[5].GetMemberData(nestedPair));
  EXPECT_EQ(nestedPair, FoundRelationshipMember::NestedPair(nullptr, nullptr));
  EXPECT_TRUE(ordered[1].GetMemberData(nestedPair));
  EXPECT_FALSE(ordered[1].GetMemberData(pair));

  // Unlike GetMembers, this call appends: entry 7 stays in front, the member with tag 0 adds
  // nothing, and a and b follow in the order given.
  std::vector<RefDefPair> all{{7, nullptr}};
  FoundRelationshipMember::GetAllMembers({ordered[4], empty, ordered[7]}, all);
  EXPECT_EQ(all, (std::vector<RefDefPair>{{7, nullptr}, {a, nullptr}, {b, nullptr}}));
}

// Only a group's first member is effective; the test hooks read and reorder the group.
TEST_F(FoundRelationshipRecords, RedundantGroupsAndEffectiveMembers) {
  RedundantGroup group;
  Member none;
  EXPECT_FALSE(group.GetGroupRepresentative(none)) << "an empty group has no representative";
  const Member first(RefDefPair(m_faces[0], m_first));
  const Member second(RefDefPair(m_faces[1], m_first));
  const Member third(RefDefPair(m_faces[2], nullptr));
  group.SetMembers({first, second, third});
  // The group holds its own copies, so the back pointer is set on those. The local third keeps no
  // group and therefore counts as effective below, although its copy in the group is not the
  // first.
  for (Member* m : {&group.members[0], &group.members[1], &group.members[2]})
    m->SetRedundantGroup(&group);
  EXPECT_TRUE(group.members[0].IsEffective());
  EXPECT_FALSE(group.members[1].IsEffective());
  EXPECT_TRUE(third.IsEffective()) << "a member of no group";
  Member representative;
  ASSERT_TRUE(group.GetGroupRepresentative(representative));
  EXPECT_EQ(representative, first);
  EXPECT_TRUE(group.TestGroupRepresentative(first));
  EXPECT_FALSE(group.TestGroupRepresentative(second));

  // The list starts with one member and ends with four, yet the call returns 3: the result counts
  // the group's members, not the length of the list.
  std::vector<Member> copies{third};
  EXPECT_EQ(group.TestGetRedudantGroupMembers(&copies), 3);
  EXPECT_EQ(copies.size(), 4u) << "appended";
  EXPECT_EQ(group.TestGetRedudantGroupMembers(nullptr), 3);
  // With false the distinct members are compared in any order, so a repeated first does no harm
  // but a missing second does. With true the number of entries decides: four against three fails,
  // while three times third passes.
  EXPECT_TRUE(group.TestRedundantGroupMembers({third, first, second}, false));
  EXPECT_TRUE(group.TestRedundantGroupMembers({third, first, second, first}, false))
      << "duplicates collapse";
  EXPECT_FALSE(group.TestRedundantGroupMembers({third, first, second, first}, true));
  EXPECT_TRUE(group.TestRedundantGroupMembers({third, third, third}, true));
  EXPECT_FALSE(group.TestRedundantGroupMembers({third, first}, false));

  // Naming a representative moves that member to the front and shifts the others back without
  // reordering them: first, second, third becomes third, first, second. A member outside the group
  // is refused and the group keeps its three.
  EXPECT_TRUE(group.TestSpecifyGroupRepresentative(third));
  EXPECT_EQ(group.members, (std::vector<Member>{third, first, second}));
  EXPECT_FALSE(group.TestSpecifyGroupRepresentative(Member(RefDefPair(m_faces[3], nullptr))));
  EXPECT_EQ(group.members.size(), 3u);
  EXPECT_FALSE(group.members[1].IsEffective()) << "the old representative no longer is";
}

// A pair member's geometry is its entity's, through its instance; a member of nothing has none.
TEST_F(FoundRelationshipRecords, MemberGeometry) {
  const int32_t hole = FaceOfClass(LX_CLASS_cyl);
  // The output starts as a point at (1, 2, 3) so that leftovers would show. The first call must
  // overwrite it with the hole's geometry, and the call on an empty member must reset it to no
  // type and tag 0.
  GeometryData out = GeometryData::CreatePoint(Vec(1, 2, 3));
  Member(RefDefPair(hole, m_first)).GetGeometryData(out);
  const GeometryData expected(RefDefPair(hole, m_first));
  EXPECT_EQ(out.instance, m_first);
  EXPECT_TRUE(CompareGeometryData(out, expected, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(Vec::IsEqual(out.point, GeometryData(RefDefPair(hole, nullptr)).point));
  Member().GetGeometryData(out);
  EXPECT_EQ(out.geometryType, ZEM::GeometricFindGeometryTypeMax);
  EXPECT_EQ(out.tag, 0);
}

// Distance weighs each entry's absolute difference by a power of ten, the last entry by 1. From
// {1, 2}, the list {0, 0} is 1 * 10 + 2 = 12 away, {2, 2} is 10 away and {1, 3} only 1, so a
// difference in an early entry outweighs a small one further back.
TEST_F(FoundRelationshipRecords, DistanceOrderOfIndexLists) {
  const ReferenceDistanceLess less({1, 2});
  EXPECT_TRUE(less({1, 3}, {2, 2}));
  EXPECT_FALSE(less({2, 2}, {1, 3}));
  EXPECT_EQ(less.Distance({1, 2}), 0);
  EXPECT_EQ(less.Distance({0, 0}), 12);

  // Ten entries still fit the small sums; eleven and wide differences saturate instead of
  // overflowing, and keep the order wherever the sum fits.
  for (size_t n : {10u, 11u, 25u}) {
    SCOPED_TRACE(n);
    const std::vector<int32_t> reference(n, 0);
    const ReferenceDistanceLess order(reference);
    // A 9 in the last place gives 9, while a 1 in the first place gives 10 to the power n - 1,
    // which is already 10^10 for eleven entries. The extreme values in huge make differences whose
    // weighted sum would overflow without a limit.
    std::vector<int32_t> last(n, 0), first(n, 0), huge(n, 0);
    last[n - 1] = 9;
    first[0] = 1;
    huge[0] = INT32_MAX;
    huge[n - 1] = INT32_MIN;
    EXPECT_EQ(order.Distance(last), 9);
    EXPECT_TRUE(order(last, first));
    EXPECT_FALSE(order(huge, first));
    // Only the two nearest lists are checked after sorting, since huge and first may tie once both
    // sums have saturated. Such a tie is also why huge is only required not to come before first.
    std::vector<std::vector<int32_t>> lists{huge, first, reference, last};
    std::stable_sort(lists.begin(), lists.end(), order);
    EXPECT_EQ(lists.front(), reference);
    EXPECT_EQ(lists[1], last);
  }
}

// Copies own their geometry and start without the member maps; equality by the left kind.
TEST_F(FoundRelationshipRecords, AuxiliaryInformation) {
  using Aux = FoundRelationshipAuxInfo;
  const Aux unset;
  EXPECT_EQ(unset.type, ZEM::GeometricFindRelationshipTypeMax);
  EXPECT_EQ(unset.variant, -1);
  EXPECT_EQ(unset.geometry, nullptr);
  EXPECT_TRUE(unset == Aux());

  const GeometryData hole(RefDefPair(FaceOfClass(LX_CLASS_cyl), nullptr));
  const RefDefPair plane(FaceOfClass(LX_CLASS_plane), nullptr);
  const RefDefPair otherPlane(FaceOfClass(LX_CLASS_plane, 1), nullptr);
  // Only the address of this variable matters: it serves as a context that differs from null in
  // the symmetric rows.
  int context = 0;
  auto offset = [](double value) {
    Aux aux(ZEM::GeometricFindRelationshipTypeOffset, 0);
    aux.value = value;
    return aux;
  };
  struct Row {
    const char* name;
    Aux a, b;
    bool equal;
  };
  // Each kind compares its own fields. Perpendicular ignores the variant, lies on plane tells 2
  // from 3, symmetric looks at both the plane and the context, and offsets compare their values
  // within a tolerance that lies between 5e-9 and 2e-8.
  const Row rows[] = {
      {"perpendicular, other variants", Aux(ZEM::GeometricFindRelationshipTypePerpendicular, 0),
       Aux(ZEM::GeometricFindRelationshipTypePerpendicular, 3), true},
      {"identical and same axis", Aux(ZEM::GeometricFindRelationshipTypeIdentical, 0),
       Aux(ZEM::GeometricFindRelationshipTypeSameAxis, 0), false},
      {"lies on plane, other variants", Aux(ZEM::GeometricFindRelationshipTypeLiesOnPlane, 2),
       Aux(ZEM::GeometricFindRelationshipTypeLiesOnPlane, 3), false},
      {"lies on axis, one variant", Aux(ZEM::GeometricFindRelationshipTypeLiesOnAxis, 1),
       Aux(ZEM::GeometricFindRelationshipTypeLiesOnAxis, 1), true},
      {"coplaxis, other planes", Aux(ZEM::GeometricFindRelationshipTypeCoplaxis, 0, hole, {}),
       Aux(ZEM::GeometricFindRelationshipTypeCoplaxis, 1, hole, {}), false},
      {"symmetric, one plane",
       Aux(ZEM::GeometricFindRelationshipTypeSymmetric, plane, &context, false),
       Aux(ZEM::GeometricFindRelationshipTypeSymmetric, plane, &context, false), true},
      {"symmetric, other planes", Aux(ZEM::GeometricFindRelationshipTypeSymmetric, plane, 0),
       Aux(ZEM::GeometricFindRelationshipTypeSymmetric, otherPlane, 0), false},
      {"symmetric, other contexts",
       Aux(ZEM::GeometricFindRelationshipTypeSymmetric, plane, &context, false),
       Aux(ZEM::GeometricFindRelationshipTypeSymmetric, plane, nullptr, false), false},
      {"symmetric and another kind", Aux(ZEM::GeometricFindRelationshipTypeSymmetric, plane, 0),
       Aux(ZEM::GeometricFindRelationshipTypeTangent, 0), false},
      {"offsets 5e-9 apart", offset(1.0), offset(1.0 + 5e-9), true},
      {"offsets 2e-8 apart", offset(1.0), offset(1.0 + 2e-8), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.a == row.b, row.equal);
  }

  const Member first(RefDefPair(m_faces[0], nullptr)), second(RefDefPair(m_faces[1], nullptr));
  const Aux::PlaneKey key(plane, nullptr);
  // Held by pointer so that the source can be destroyed before the copy's geometry is read; a copy
  // that shared the geometry without owning it would be caught there.
  auto source = std::make_unique<Aux>(ZEM::GeometricFindRelationshipTypeTangent, hole);
  source->AddMemberRejectionReason(first, 2);
  source->AddMemberRejectionReason(first, 0);
  source->AddMemberRejectionReason(first, 2);
  source->AddSymmetricMemberSense(first, 1, key);
  source->AddSymmetricMemberSense(first, -1, key);
  // Reasons gather in a set, so 2, 0, 2 leaves {0, 2}. Senses are filed by plane and then by
  // member, and a second sense for the same pair is ignored rather than replacing the first.
  EXPECT_EQ(source->memberRejectionReasons.at(first), (std::set<int32_t>{0, 2}));
  EXPECT_EQ(source->memberSenses.at(key).at(first), 1) << "the first sense stays";
  Aux copy(*source);
  ASSERT_NE(copy.geometry, nullptr);
  EXPECT_NE(copy.geometry.get(), source->geometry.get());
  EXPECT_TRUE(copy.memberSenses.empty() && copy.memberRejectionReasons.empty());
  source.reset();
  EXPECT_EQ(copy.geometry->tag, hole.tag) << "the copy's geometry outlives its source";

  Aux target(ZEM::GeometricFindRelationshipTypeCoplaxis, 4, hole, {plane});
  target.AddMemberRejectionReason(second, 1);
  // Assignment takes over the type, the geometry and the pair list, here clearing the last two
  // because an offset has neither. The member maps are left as they were, unlike in a copy, which
  // starts with them empty.
  target = offset(3.0);
  EXPECT_EQ(target.type, ZEM::GeometricFindRelationshipTypeOffset);
  EXPECT_EQ(target.geometry, nullptr);
  EXPECT_TRUE(target.refDefPairs.empty());
  EXPECT_EQ(target.memberRejectionReasons.size(), 1u) << "assignment keeps the target's maps";
}

// A member counts as on the plane when it is paired with itself or has sense 0. The planes p and q
// differ in the instance half of their key as well, and each holds such entries, so a removal that
// ignored the given planes would show.
TEST_F(FoundRelationshipRecords, OnPlaneMembersAreRemovedOnlyForTheGivenPlanes) {
  using Aux = FoundRelationshipAuxInfo;
  const Member a(RefDefPair(m_faces[0], nullptr)), b(RefDefPair(m_faces[1], nullptr));
  const Aux::PlaneKey p(RefDefPair(m_faces[2], nullptr), nullptr);
  const Aux::PlaneKey q(RefDefPair(m_faces[3], nullptr), m_first);
  Aux aux(ZEM::GeometricFindRelationshipTypeSymmetric, p.first, 0);
  aux.symmetricMemberPairs[p] = {{a, a}, {a, b}};
  aux.symmetricMemberPairs[q] = {{b, b}};
  aux.AddSymmetricMemberSense(a, 0, p);
  aux.AddSymmetricMemberSense(b, 1, p);
  aux.AddSymmetricMemberSense(a, 0, q);

  const auto pairsBefore = aux.symmetricMemberPairs;
  // An empty list means no plane, not every plane, so nothing may change.
  aux.RemoveOnPlaneMembers({});
  EXPECT_EQ(aux.symmetricMemberPairs, pairsBefore);

  // For p the pair {a, a} and the 0 sense of a go, while {a, b} and the sense 1 of b stay. The
  // self-pair {b, b} under q is left alone because q was not given.
  aux.RemoveOnPlaneMembers({p});
  EXPECT_EQ(aux.symmetricMemberPairs.at(p), (Aux::MemberPairs{{a, b}}));
  EXPECT_EQ(aux.symmetricMemberPairs.at(q).size(), 1u) << "another plane keeps its pairs";
  EXPECT_EQ(aux.memberSenses.at(p), (Aux::MemberSenses{{b, 1}}));
  EXPECT_EQ(aux.memberSenses.at(q).size(), 1u);

  // Everything under q was on the plane, so its key leaves both maps and not just its entries.
  // Naming p a second time is harmless: its remaining entries were never on the plane.
  aux.RemoveOnPlaneMembers({p, q});
  EXPECT_EQ(aux.symmetricMemberPairs.count(q), 0u) << "an emptied plane goes";
  EXPECT_EQ(aux.memberSenses.count(q), 0u);
  EXPECT_EQ(aux.memberSenses.count(p), 1u);
}

// Per-subtype completion for circles and tori, at once for anything else.
TEST_F(FoundRelationshipRecords, CompletionPerSubtype) {
  const int32_t hole = FaceOfClass(LX_CLASS_cyl);
  int32_t circle = 0;
  for (LX_TAG_t edge : fx::FaceEdges(hole))
    if (m_session->GetLXUtils().TopolAskGeometryClass(edge) == LX_CLASS_circle) circle = edge;
  const LX_TAG_t torus = fx::Torus(10, 2);
  const GeometrySubtype centre = GeometrySubtypeCentre, axis = GeometrySubtypeAxis,
                        plane = GeometrySubtypePlane;
  // Relationship kinds serve as bit positions: completing kind k sets 1u << k in the mask the
  // checks below read.
  constexpr int kOnPlane = ZEM::GeometricFindRelationshipTypeLiesOnPlane;
  constexpr int kOnAxis = ZEM::GeometricFindRelationshipTypeLiesOnAxis;
  constexpr int kDirection = ZEM::GeometricFindRelationshipTypeSameDirection;

  FoundRelationshipData edge(m_session, RefDefPair(circle, nullptr));
  ASSERT_EQ(edge.GetGeometry().geometryType, ZEM::GeometricFindGeometryTypeCircle);
  // A circle is done with a kind only after centre, axis and plane have each been marked. Two
  // centres and an axis make two of the three, so the mask stays 0 until the plane is added.
  edge.SetRelationshipTypeCompleted(kOnPlane, &centre);
  edge.SetRelationshipTypeCompleted(kOnPlane, &centre);
  edge.SetRelationshipTypeCompleted(kOnPlane, &axis);
  EXPECT_EQ(edge.TestGetCompletedRelationshipTypes(), 0u) << "the same subtype twice counts once";
  EXPECT_TRUE(edge.IsGeometrySubtypeCompletedForRelationshipType(kOnPlane, axis));
  EXPECT_FALSE(edge.IsGeometrySubtypeCompletedForRelationshipType(kOnPlane, plane));
  edge.SetRelationshipTypeCompleted(kOnPlane, nullptr);
  EXPECT_EQ(edge.TestGetCompletedRelationshipTypes(), 0u) << "no subtype changes nothing";
  edge.SetRelationshipTypeCompleted(kOnPlane, &plane);
  EXPECT_EQ(edge.TestGetCompletedRelationshipTypes(), 1u << kOnPlane);
  // A different order of subtypes on another kind: the marks are kept per kind, so those made for
  // kOnPlane do not help kOnAxis.
  edge.SetRelationshipTypeCompleted(kOnAxis, &plane);
  edge.SetRelationshipTypeCompleted(kOnAxis, &centre);
  EXPECT_FALSE(edge.IsGeometrySubtypeCompletedForRelationshipType(kOnAxis, axis));
  edge.SetRelationshipTypeCompleted(kOnAxis, &axis);
  EXPECT_TRUE(edge.IsGeometrySubtypeCompletedForRelationshipType(kOnAxis, plane)) << "whole kind";

  FoundRelationshipData ring(m_session,
                             RefDefPair(fx::FaceOfClass(torus, LX_CLASS_torus), nullptr));
  // A torus too can be finished without a subtype for this kind, whereas the circle above ignored
  // a null subtype for lies on plane.
  ring.SetRelationshipTypeCompleted(kDirection, nullptr);
  EXPECT_EQ(ring.TestGetCompletedRelationshipTypes(), 1u << kDirection) << "at once";
  ring.SetRelationshipTypeCompleted(ZEM::GeometricFindRelationshipTypeSymmetric, nullptr);
  // No symmetry plane was ever added to this record; completing the symmetric kind as a whole
  // answers for every plane.
  EXPECT_TRUE(ring.IsSymmetryPlaneCompleted(RefDefPair(m_faces[0], nullptr)));

  FoundRelationshipData face(m_session, RefDefPair(FaceOfClass(LX_CLASS_plane), nullptr));
  face.SetRelationshipTypeCompleted(kOnPlane, nullptr);
  EXPECT_EQ(face.TestGetCompletedRelationshipTypes(), 1u << kOnPlane) << "one mark for a plane";
  EXPECT_FALSE(face.IsGeometrySubtypeCompletedForRelationshipType(kOnAxis, centre));
  // A bit added straight to the mask counts as the whole kind, so a query about any subtype must
  // now answer yes.
  face.AddCompletedRelationshipTypes(1u << kOnAxis);
  EXPECT_TRUE(face.IsGeometrySubtypeCompletedForRelationshipType(kOnAxis, centre));
  EXPECT_FALSE(face.IsSymmetryPlaneCompleted(RefDefPair(m_faces[1], m_first)));
  // Symmetry planes are told apart by instance as well as by tag: marking the face seen through
  // m_first says nothing about the same face without an instance.
  face.AddCompletedSymmetryPlane(RefDefPair(m_faces[1], m_first));
  EXPECT_TRUE(face.IsSymmetryPlaneCompleted(RefDefPair(m_faces[1], m_first)));
  EXPECT_FALSE(face.IsSymmetryPlaneCompleted(RefDefPair(m_faces[1], nullptr)));

  // The null entry shows that the list is replaced, not extended. Rejected relationships come back
  // in the order they were added, and asking for found ones of a kind that has none empties the
  // list again.
  std::vector<FoundRelationship*> rejected{nullptr};
  FoundRelationship one, two;
  face.AddRejectedRelationship(&one);
  face.AddRejectedRelationship(&two);
  EXPECT_EQ(face.GetRejectedRelationships(rejected), 2);
  EXPECT_EQ(rejected, (std::vector<FoundRelationship*>{&one, &two}));
  EXPECT_EQ(face.GetFoundRelationships(3, rejected), 0);
  EXPECT_TRUE(rejected.empty());
}

// A coplaxis reference whose direction is not the entity's counts as complete at once; one
// along it records each plane, turned to the side of its point.
TEST_F(FoundRelationshipRecords, CoplaxisDirections) {
  const int32_t hole = FaceOfClass(LX_CLASS_cyl);
  RefDefPair along{0, nullptr}, across{0, nullptr};
  // The hole runs along z, so a face with its normal along z serves as the reference that fits,
  // and one with its normal along x as the one that does not.
  for (int32_t f : m_faces) {
    const GeometryData r(RefDefPair(f, nullptr));
    if (r.geometryType != ZEM::GeometricFindGeometryTypePlane) continue;
    if (std::abs(r.direction.z) == 1.0) along = RefDefPair(f, nullptr);
    if (std::abs(r.direction.x) == 1.0) across = RefDefPair(f, nullptr);
  }
  ASSERT_TRUE(along.first && across.first);
  FoundRelationshipData data(m_session, RefDefPair(hole, nullptr));
  const std::vector<FoundRelationshipData::PlaneRecord>* planes = nullptr;
  // With nothing recorded the answer is no, and the output pointer stays null, so a caller must
  // check it before reading the planes.
  EXPECT_FALSE(data.IsRefDefPairCompletedForCoplaxisDir(along, &planes));
  EXPECT_EQ(planes, nullptr);

  // The point (0, 0, -4) lies on the negative side of the normal +z, giving -4. The record
  // therefore turns the direction to -z and keeps 4. The second plane passes through the origin,
  // where the side decides nothing, and its direction -y is turned to +y.
  const GeometryData below = GeometryData::CreatePlane(Vec(0, 0, -4), Dir(0, 0, 1));
  const GeometryData through = GeometryData::CreatePlane(Vec(3, 0, 0), Dir(0, -1, 0));
  data.AddCoplaxisDirections(below, {along, across});
  data.AddCoplaxisDirections(through, {along, across});
  ASSERT_FALSE(data.IsRefDefPairCompletedForCoplaxisDir(along, &planes));
  ASSERT_NE(planes, nullptr);
  ASSERT_EQ(planes->size(), 2u);
  EXPECT_TRUE(Vec::IsEqual((*planes)[0].dir, Dir(0, 0, -1))) << "turned to its point's side";
  EXPECT_DOUBLE_EQ((*planes)[0].cosine, 4.0);
  EXPECT_TRUE(Vec::IsEqual((*planes)[1].dir, Dir(0, 1, 0))) << "through the origin: +y";
  EXPECT_EQ((*planes)[1].cosine, 0.0);
  // The x reference became complete with the first plane, so it holds that one alone while the z
  // reference holds two. The list is handed out even when the answer is yes.
  EXPECT_TRUE(data.IsRefDefPairCompletedForCoplaxisDir(across, &planes));
  EXPECT_EQ(planes->size(), 1u) << "later planes are not recorded";

  // Once the whole coplaxis kind is marked, even the z reference is complete, and later calls to
  // AddCoplaxisDirections record nothing: its list stays at two. The planes argument may be null
  // when only the answer is wanted.
  data.AddCompletedRelationshipTypes(1u << ZEM::GeometricFindRelationshipTypeCoplaxis);
  EXPECT_TRUE(data.IsRefDefPairCompletedForCoplaxisDir(along, nullptr));
  data.AddCoplaxisDirections(below, {along});
  data.IsRefDefPairCompletedForCoplaxisDir(along, &planes);
  EXPECT_EQ(planes->size(), 2u) << "nothing recorded once the kind is complete";
}

}  // namespace
}  // namespace modeltest
