// Equivalence classes and face patterns through the front's tables only. A same-axis class of the
// four coaxial hole faces of a slotted block is read, split, merged, emptied and filled again; a
// class seen through an instance of the block's part is a member pair of an assembly-level class;
// a 3 x 2 grid of holes answers its occurrences, the transform between two of them and its
// spacing behaviour. No call changes the body (it stays valid with its volume), and every refusal
// leaves the classes as they were.
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Ints;
using fronttest::Raw;

using fronttest::kPi;
// A tag the tests take to name nothing. It stands in turn for a missing class, member, instance,
// pattern and session, so it has to stay clear of the tags a test session really hands out.
constexpr int kDead = 987654;

// Copies a front array in order, so one EXPECT_EQ against a std::vector checks length, order and
// values together.
std::vector<int> ListOf(const ZEM::Array<int>& values) {
  std::vector<int> out;
  for (int i = 0; i < values.GetSize(); ++i) out.push_back(values.GetAt(i));
  return out;
}

// Holds one body, the part made of it and wrappers that check the result code of the calls they
// make. A derived fixture calls Use in its SetUp before it reads m_body or makes references,
// because the wrappers work on what Use leaves behind.
class EquivalenceClassesThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    // The base goes first: the next line already reads the tag of the session it provides.
    fronttest::KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
  }
  // The body goes while the base fixture is still up, and the base is torn down last. A zero
  // m_body is skipped, since TearDown also runs after a SetUp that stopped before a body was made.
  void TearDown() override {
    if (m_body != 0) LX_ENTITY_delete(1, &m_body);
    fronttest::KernelFront::TearDown();
  }
  // Takes over a body and puts it in a part. The caller works out the volume from the dimensions
  // instead of measuring it, so the first check tests the shape itself and later ones test that no
  // call altered it. It returns void because the ASSERT macros need that.
  void Use(int32_t body, double volume) {
    m_body = body;
    ASSERT_NE(m_body, 0);
    m_volume = volume;
    ExpectValidWithItsVolume();
    ZEM::Array<int> bodies;
    bodies.Add(m_body);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_part = Raw<slots::CreatePart>()(&m_handle, bodies, &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  // Gives the session's reference for a kernel face. Classes and patterns are built from these
  // references and not from the face tags themselves. The checks are EXPECTs because ASSERT cannot
  // be used in a function that returns a value.
  int Reference(int32_t face) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int reference = session->CreateReference(face, 0, result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_NE(reference, 0);
    return reference;
  }
  // Makes a class from members and, if given, a parallel list of instances: entry i of one belongs
  // to entry i of the other. Without the list the call gets a null pointer, which is not the same
  // as an empty array.
  int Class(ZEM::EquivalenceClassType type, const std::vector<int>& members,
            const std::vector<int>* instances = nullptr) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    // A named array, because its address is passed below and must stay good for the whole call.
    const ZEM::Array<int> in = instances != nullptr ? Ints(*instances) : ZEM::Array<int>();
    const int made = Raw<slots::CreateEquivalenceClass>()(&m_handle, type, Ints(members),
                                                          instances != nullptr ? &in : nullptr,
                                                          &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_NE(made, 0);
    return made;
  }
  // The member pairs of a class, and its count.
  std::vector<int> Members(int cls, std::vector<int>* instances = nullptr, int* count = nullptr) {
    ZEM::Array<int> members, in;
    // The -1 must be gone afterwards: a call that appended instead of replacing would leave it in
    // front and fail the comparisons made on the returned list.
    members.Add(-1);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int n = Raw<slots::EquivalenceClassGetMembers>()(&m_handle, cls, &members, &in, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    // The returned count and both array lengths have to agree, since the arrays are read as pairs.
    // Four members give 4, four members and four instances.
    EXPECT_EQ(n, members.GetSize());
    EXPECT_EQ(in.GetSize(), members.GetSize());
    if (instances != nullptr) *instances = ListOf(in);
    if (count != nullptr) *count = n;
    return ListOf(members);
  }
  // Asks which classes hold the object as a member, and through which instance. Both arrays start
  // with a -1 that the call has to clear, so an empty answer really shows that the old contents
  // were dropped.
  std::vector<int> UsingObjects(int object, std::vector<int>* instances = nullptr,
                                ZEM::ResultType expected = ZEM::ResultTypeSuccess) {
    ZEM::Array<int> classes, in;
    classes.Add(-1);
    in.Add(-1);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int n =
        Raw<slots::EquivalenceClassGetUsingObjects>()(&m_handle, object, &classes, &in, &result);
    EXPECT_EQ(result, expected);
    EXPECT_EQ(n, classes.GetSize());
    if (instances != nullptr) *instances = ListOf(in);
    return ListOf(classes);
  }
  // The tolerance is relative to the volume. For the comb's 19000 - 160 pi, about 18497.35, it is
  // about 0.00002, so even a slight change of a hole would show.
  void ExpectValidWithItsVolume() {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-9 * m_volume);
  }

  ZEM::SessionHandle m_handle;
  int32_t m_body = 0;
  int m_part = 0;
  // The volume the caller of Use worked out. It is never measured again and replaced, so a drift
  // over several calls cannot hide.
  double m_volume = 0;
};

// ---- A class of four coaxial holes ----

class EquivalenceClassesThroughFrontCoaxial : public EquivalenceClassesThroughFront {
 protected:
  void SetUp() override {
    EquivalenceClassesThroughFront::SetUp();
    // The expected volume is the solid's 19000 less 160 pi for the holes, about 18497.35.
    Use(fx::CoaxialHoleComb(), 19000 - 160 * kPi);
    // The heights rise by 20 and the references are stored in that order, so m_holes[0] is the
    // hole at z 5 and m_holes[3] the one at z 65. The tests pick members by these indices.
    for (double z : {5.0, 25.0, 45.0, 65.0}) {
      const int32_t hole = kwmtest::FaceNear(m_body, 12, 10, z, LX_CLASS_cyl);
      ASSERT_NE(hole, 0) << "a hole face at z " << z;
      m_holes.push_back(Reference(hole));
    }
    // The class is made in the order of m_holes, and the tests compare its members with that list
    // without sorting.
    m_axis = Class(ZEM::EquivalenceClassTypeSameAxis, m_holes);
  }
  // Passes both lists as they are, so a test can hand over lengths that do not match. The answer
  // is the tag of the new class, or 0 when the split is refused.
  int Split(int cls, const std::vector<int>& members, const std::vector<int>& instances,
            ZEM::ResultType expected) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int made = Raw<slots::EquivalenceClassSplit>()(&m_handle, cls, Ints(members),
                                                         Ints(instances), &result);
    EXPECT_EQ(result, expected);
    return made;
  }

  std::vector<int> m_holes;
  int m_axis = 0;
};

TEST_F(EquivalenceClassesThroughFrontCoaxial, ReadsItsMembersTypeAndUsers) {
  std::vector<int> instances;
  EXPECT_EQ(Members(m_axis, &instances), m_holes);
  // A member placed directly, not through an instance, reports instance 0. The array still has one
  // entry for each member.
  EXPECT_EQ(instances, std::vector<int>(4, 0));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::EquivalenceClassGetType>()(&m_handle, m_axis, &result),
            ZEM::EquivalenceClassTypeSameAxis);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // Without the members array only the count comes back, and the instances stay as they were.
  ZEM::Array<int> in;
  in.Add(7);
  EXPECT_EQ(Raw<slots::EquivalenceClassGetMembers>()(&m_handle, m_axis, nullptr, &in, &result), 4);
  EXPECT_EQ(ListOf(in), std::vector<int>{7});
  // A reference's using objects are the classes bound to it.
  EXPECT_EQ(UsingObjects(m_holes[2], &instances), std::vector<int>{m_axis});
  EXPECT_EQ(instances, std::vector<int>{0});
  // A class can itself be a member of another class, so the question is a valid one with a Success
  // code. Nothing holds m_axis here, hence the empty answer.
  EXPECT_TRUE(UsingObjects(m_axis).empty());
  // No non-persistent record is held outside a find: nothing, and the result untouched.
  ZEM::Array<int> classes;
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::EquivalenceClassGetUsingObjectsNonPersistent>()(&m_handle, m_holes[0],
                                                                       &classes, nullptr, &result),
            0);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(classes.GetSize(), 0);
  // No redundant members; a fourth argument is refused and the array left alone.
  ZEM::Array<int> redundant;
  // The 3 has to outlast both calls below. Even the successful one, which finds no redundant
  // member, leaves the array as it was, unlike the reads of members and users, which clear theirs
  // first.
  redundant.Add(3);
  EXPECT_EQ(Raw<slots::EquivalenceClassGetRedundantMembers>()(&m_handle, m_axis, &redundant,
                                                              nullptr, &result),
            0);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // The value is 0 on purpose: passing any pointer here is enough for a refusal, whatever it
  // points to.
  const int reserved = 0;
  EXPECT_EQ(Raw<slots::EquivalenceClassGetRedundantMembers>()(&m_handle, m_axis, &redundant,
                                                              &reserved, &result),
            0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(ListOf(redundant), std::vector<int>{3});
  ExpectValidWithItsVolume();
}

TEST_F(EquivalenceClassesThroughFrontCoaxial, SplitsAndRefusesMismatchedArrays) {
  // Arrays of other lengths are refused before any member is read.
  EXPECT_EQ(Split(m_axis, {m_holes[0], m_holes[1]}, {0}, ZEM::ResultTypeObjectNotFound), 0);
  // All the tags here are good, so the lengths alone cause the refusal: two members with one
  // instance above, one member with two instances here.
  EXPECT_EQ(Split(m_axis, {m_holes[0]}, {0, 0}, ZEM::ResultTypeObjectNotFound), 0);
  // An empty list, a dead tag, a repeated member and an object that is no member: 5.
  EXPECT_EQ(Split(m_axis, {}, {}, ZEM::ResultTypeFailure), 0);
  EXPECT_EQ(Split(m_axis, {m_holes[0], kDead}, {0, 0}, ZEM::ResultTypeFailure), 0);
  EXPECT_EQ(Split(m_axis, {m_holes[0], m_holes[0]}, {0, 0}, ZEM::ResultTypeFailure), 0);
  // A live reference to a plane face that was never put in the class. It tests membership, where
  // kDead tests only whether the tag exists.
  const int other = Reference(kwmtest::FaceNear(m_body, 10, 20, 5, LX_CLASS_plane));
  EXPECT_EQ(Split(m_axis, {other}, {0}, ZEM::ResultTypeFailure), 0);
  // A bad class tag answers ObjectNotFound, while a bad member answers Failure. The next row
  // passes a live reference as the class and gets the same answer as a dead tag.
  EXPECT_EQ(Split(kDead, {m_holes[0]}, {0}, ZEM::ResultTypeObjectNotFound), 0);
  EXPECT_EQ(Split(m_holes[0], {m_holes[0]}, {0}, ZEM::ResultTypeObjectNotFound), 0);
  EXPECT_EQ(Members(m_axis), m_holes) << "every refusal keeps the class whole";

  // The members are named in reverse, 3 before 1. The new class keeps the order of the request,
  // and the old one keeps holes 0 and 2 in their former order.
  const int split = Split(m_axis, {m_holes[3], m_holes[1]}, {0, 0}, ZEM::ResultTypeSuccess);
  ASSERT_NE(split, 0);
  EXPECT_EQ(Members(m_axis), (std::vector<int>{m_holes[0], m_holes[2]}));
  EXPECT_EQ(Members(split), (std::vector<int>{m_holes[3], m_holes[1]}));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::EquivalenceClassGetType>()(&m_handle, split, &result),
            ZEM::EquivalenceClassTypeSameAxis);
  // The member has moved and was not copied: hole 1 is now used by the new class alone.
  EXPECT_EQ(UsingObjects(m_holes[1]), std::vector<int>{split});
  ExpectValidWithItsVolume();
}

TEST_F(EquivalenceClassesThroughFrontCoaxial, MergesOrRollsBack) {
  // Leaves holes 0 and 1 in m_axis and puts holes 2 and 3 in the new class. Each refused merge
  // below must keep exactly this division.
  const int split = Split(m_axis, {m_holes[2], m_holes[3]}, {0, 0}, ZEM::ResultTypeSuccess);
  ASSERT_NE(split, 0);
  // A class of another type, for the row in which both tags are good classes but their types do
  // not match.
  const int plane = Class(ZEM::EquivalenceClassTypeSamePlane,
                          {Reference(kwmtest::FaceNear(m_body, 10, 20, 5, LX_CLASS_plane))});
  struct Case {
    int cls, other;
    ZEM::ResultType code;
  };
  // Merging a class with itself or with one of another type is a Failure. A tag that is no class,
  // whether dead or a reference, is ObjectNotFound on either side.
  for (const Case& row : {Case{m_axis, m_axis, ZEM::ResultTypeFailure},
                          Case{m_axis, plane, ZEM::ResultTypeFailure},
                          Case{m_axis, kDead, ZEM::ResultTypeObjectNotFound},
                          Case{kDead, split, ZEM::ResultTypeObjectNotFound},
                          Case{m_axis, m_holes[2], ZEM::ResultTypeObjectNotFound}}) {
    // Set afresh for each row. As no row expects Success, a call that never wrote its result would
    // fail.
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Raw<slots::EquivalenceClassMerge>()(&m_handle, row.cls, row.other, &result);
    EXPECT_EQ(result, row.code) << row.cls << " with " << row.other;
    // Both classes are read after each refusal, because a merge stopped halfway could have changed
    // either of them.
    EXPECT_EQ(Members(m_axis), (std::vector<int>{m_holes[0], m_holes[1]}));
    EXPECT_EQ(Members(split), (std::vector<int>{m_holes[2], m_holes[3]}));
  }
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Raw<slots::EquivalenceClassMerge>()(&m_handle, m_axis, split, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // Both lists are sorted, so the test leaves the order after a merge open. A lost or doubled
  // member would still show.
  std::vector<int> members = Members(m_axis);
  std::sort(members.begin(), members.end());
  std::vector<int> all = m_holes;
  std::sort(all.begin(), all.end());
  EXPECT_EQ(members, all);
  ExpectValidWithItsVolume();
}

TEST_F(EquivalenceClassesThroughFrontCoaxial, RemovesAndAddsMembersAndMakesTheHead) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // This has to run before any GetHeadReference, since that call makes the head. Having none yet
  // is no error: the answer is 0 with Success.
  EXPECT_EQ(Raw<slots::EquivalenceClassGetHeadReferenceIfExists>()(&m_handle, m_axis, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // Refusals: a dead class, a class tag of another kind, a dead member, a non-member.
  struct Case {
    int cls, member, instance;
    ZEM::ResultType code;
  };
  const int other = Reference(kwmtest::FaceNear(m_body, 10, 20, 5, LX_CLASS_plane));
  // The last row names a real member with a dead instance and is refused, so a member is matched
  // as a pair of object and instance and not by its object alone.
  for (const Case& row : {Case{kDead, m_holes[0], 0, ZEM::ResultTypeObjectNotFound},
                          Case{m_holes[1], m_holes[0], 0, ZEM::ResultTypeObjectNotFound},
                          Case{m_axis, kDead, 0, ZEM::ResultTypeFailure},
                          Case{m_axis, other, 0, ZEM::ResultTypeFailure},
                          Case{m_axis, m_holes[0], kDead, ZEM::ResultTypeFailure}}) {
    result = ZEM::ResultTypeSuccess;
    Raw<slots::EquivalenceClassRemoveMember>()(&m_handle, row.cls, row.member, row.instance,
                                               &result);
    EXPECT_EQ(result, row.code) << row.cls << " without " << row.member;
    EXPECT_EQ(Members(m_axis), m_holes);
  }
  // Adding follows the same split of codes: a missing class is ObjectNotFound, while a member or
  // instance that cannot be resolved is a Failure. The class is compared after each row.
  for (const Case& row : {Case{kDead, m_holes[0], 0, ZEM::ResultTypeObjectNotFound},
                          Case{m_axis, kDead, 0, ZEM::ResultTypeFailure},
                          Case{m_axis, m_holes[0], kDead, ZEM::ResultTypeFailure}}) {
    result = ZEM::ResultTypeSuccess;
    Raw<slots::EquivalenceClassAddMember>()(&m_handle, row.cls, row.member, row.instance, &result);
    EXPECT_EQ(result, row.code) << row.cls << " with " << row.member;
    EXPECT_EQ(Members(m_axis), m_holes);
  }

  // The loop runs over the test's own list and not over the class, so removing members does not
  // disturb it.
  for (int hole : m_holes) {
    result = ZEM::ResultTypeSuccess;
    Raw<slots::EquivalenceClassRemoveMember>()(&m_handle, m_axis, hole, 0, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  }
  int count = -1;
  // An emptied class is still a live object: it is read with Success here and takes new members
  // further down.
  EXPECT_TRUE(Members(m_axis, nullptr, &count).empty());
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(UsingObjects(m_holes[0]).empty());
  // An empty class has no head to make.
  EXPECT_EQ(Raw<slots::EquivalenceClassGetHeadReference>()(&m_handle, m_axis, &result), 0);
  // An empty class has a code of its own, which tells it apart from a class that is not found.
  EXPECT_EQ(result, ZEM::ResultTypeEquivalenceClassEmpty);
  // Clears the code left by the call above. Unlike GetHeadReference, the IfExists form treats an
  // empty class as a normal case with the answer 0.
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::EquivalenceClassGetHeadReferenceIfExists>()(&m_handle, m_axis, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);

  // Added in the order 2, 0 so that the comparison below can tell order of adding from the
  // original order, which would give 0, 2.
  for (int hole : {m_holes[2], m_holes[0]}) {
    result = ZEM::ResultTypeSuccess;
    Raw<slots::EquivalenceClassAddMember>()(&m_handle, m_axis, hole, 0, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  }
  EXPECT_EQ(Members(m_axis), (std::vector<int>{m_holes[2], m_holes[0]}));
  // The head is the axis of the holes, made once.
  const int head = Raw<slots::EquivalenceClassGetHeadReference>()(&m_handle, m_axis, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_NE(head, 0);
  // A second request gives back the same tag, and the IfExists form now finds it too. The 0 it
  // gave earlier came from there being no head yet.
  EXPECT_EQ(Raw<slots::EquivalenceClassGetHeadReference>()(&m_handle, m_axis, &result), head);
  EXPECT_EQ(Raw<slots::EquivalenceClassGetHeadReferenceIfExists>()(&m_handle, m_axis, &result),
            head);
  ExpectValidWithItsVolume();
}

// A class of the part seen through an instance of it is a pair (class, instance) of an
// assembly-level class, and the class's user is that class through the instance.
TEST_F(EquivalenceClassesThroughFrontCoaxial, NestsAClassThroughAnInstance) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The instance is made from the body that Use put in a part.
  const int instance = session->CreateInstance(m_body, ZEM::Double4x4(), result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  const std::vector<int> through{instance};
  // The member here is the class m_axis itself and not a reference, paired with the instance it is
  // seen through.
  const int assembly = Class(ZEM::EquivalenceClassTypeSameAxis, {m_axis}, &through);
  std::vector<int> instances;
  EXPECT_EQ(Members(assembly, &instances), std::vector<int>{m_axis});
  EXPECT_EQ(instances, through);
  EXPECT_EQ(UsingObjects(m_axis, &instances), std::vector<int>{assembly});
  EXPECT_EQ(instances, through);

  // Removed through the instance, then added again: the pair comes back.
  Raw<slots::EquivalenceClassRemoveMember>()(&m_handle, assembly, m_axis, instance, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // Only the pair is gone. The class m_axis lives on, which is why the same tag can be added again
  // below.
  EXPECT_TRUE(UsingObjects(m_axis).empty());
  result = ZEM::ResultTypeSuccess;
  Raw<slots::EquivalenceClassAddMember>()(&m_handle, assembly, m_axis, instance, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Members(assembly, &instances), std::vector<int>{m_axis});
  EXPECT_EQ(instances, through);

  // A member that is no class, or an instance of another part, cannot be placed: 5.
  int32_t block = fx::Block();
  ZEM::Array<int> bodies;
  bodies.Add(block);
  Raw<slots::CreatePart>()(&m_handle, bodies, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  const int elsewhere = session->CreateInstance(block, ZEM::Double4x4(), result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // The three pairs are a class with an instance of the wrong part, a reference where a class is
  // needed, and a class with a reference in place of the instance. Every tag is live, so the
  // refusals come from what the tags are.
  for (const auto& [member, in] : {std::pair{m_axis, elsewhere}, std::pair{m_holes[0], instance},
                                   std::pair{m_axis, m_holes[0]}}) {
    result = ZEM::ResultTypeSuccess;
    Raw<slots::EquivalenceClassAddMember>()(&m_handle, assembly, member, in, &result);
    EXPECT_EQ(result, ZEM::ResultTypeFailure) << member << " in " << in;
    result = ZEM::ResultTypeSuccess;
    // Splitting off the same pair fails as well, as none of the three is a member of the assembly
    // class.
    EXPECT_EQ(Split(assembly, {member}, {in}, ZEM::ResultTypeFailure), 0);
  }
  // Another member removed through an instance that holds no reference of it: 5.
  result = ZEM::ResultTypeSuccess;
  // The class m_axis is a member, but through the other instance. If the match looked at the
  // member alone, this call would remove it and the read below would come back empty.
  Raw<slots::EquivalenceClassRemoveMember>()(&m_handle, assembly, m_axis, elsewhere, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  EXPECT_EQ(Members(assembly, &instances), std::vector<int>{m_axis});
  // This block belongs to the test alone. The fixture's TearDown deletes only m_body.
  LX_ENTITY_delete(1, &block);
  ExpectValidWithItsVolume();
}

TEST_F(EquivalenceClassesThroughFrontCoaxial, RefusesWhatIsNotItsOwn) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // A second live session, so that the handle itself is good and only the owner of the class
  // differs.
  ZEM::Interface* second = NewSession(result);
  ASSERT_NE(second, nullptr);
  ZEM::SessionHandle other = HandleFor(second->GetTag());
  // The first session's class is not found through the second.
  EXPECT_EQ(Raw<slots::EquivalenceClassGetMembers>()(&other, m_axis, nullptr, nullptr, &result),
            0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  result = ZEM::ResultTypeSuccess;
  Raw<slots::EquivalenceClassAddMember>()(&other, m_axis, m_holes[0], 0, &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  // Using objects of an object that is neither class nor reference: 1 and the arrays emptied.
  ZEM::Array<int> classes, in;
  classes.Add(1);
  in.Add(1);
  EXPECT_EQ(Raw<slots::EquivalenceClassGetUsingObjects>()(&m_handle, m_part, &classes, &in,
                                                          &result),
            0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  // Both arrays held a 1 before the call, so a sum of 0 shows that the refusal cleared both.
  EXPECT_EQ(classes.GetSize() + in.GetSize(), 0);
  // A destroyed session's handle.
  ZEM::SessionHandle gone = HandleFor(kDead);
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::EquivalenceClassGetHeadReference>()(&gone, m_axis, &result), 0);
  // An unknown session is a Failure, while a class missing from a live session, as above, is
  // ObjectNotFound.
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  // The attempt to add a member through the second session must not have reached the class in the
  // first.
  EXPECT_EQ(Members(m_axis), m_holes);
  ExpectValidWithItsVolume();
}

// ---- A grid of holes as a face pattern ----

class EquivalenceClassesThroughFrontGrid : public EquivalenceClassesThroughFront {
 protected:
  // The tests derive their expected counts, indices and shifts from these figures: 3 columns and 2
  // rows give 6 occurrences, numbered 0 to 5.
  static constexpr int kColumns = 3, kRows = 2;
  static constexpr double kPitch = 10, kRadius = 2, kDepth = 30;

  void SetUp() override {
    EquivalenceClassesThroughFront::SetUp();
    // The block measures 30 x 20 x 30, which is 18000. Six holes of radius 2 and depth 30 take
    // away 720 pi, leaving about 15738.05.
    Use(fx::BlockWithHoleGrid(kColumns, kRows, kPitch, kRadius, kDepth),
        kColumns * kPitch * kRows * kPitch * kDepth -
            kColumns * kRows * kPi * kRadius * kRadius * kDepth);
    ZEM::Array<ZEM::Array<int>> occurrences;
    // Rows are the outer loop, so occurrence k is y * 3 + x: column 1 of row 1 is number 4. The
    // transform test counts on this order.
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        // The probe point lies on the wall of the hole, one radius from its centre along x and
        // halfway down. For column 2, row 1 it is (27, 15, 15).
        const int32_t hole = kwmtest::FaceNear(m_body, (x + 0.5) * kPitch + kRadius,
                                               (y + 0.5) * kPitch, kDepth / 2, LX_CLASS_cyl);
        ASSERT_NE(hole, 0);
        m_refs.push_back(Reference(hole));
        // Each occurrence is a list of its own, here with a single face.
        ZEM::Array<int> one;
        one.Add(m_refs.back());
        occurrences.Add(one);
      }
    // The plane faces at the far ends of the grid, at x 30 and y 20. They are passed to the
    // pattern as references, just like the holes.
    const int xEnd = Reference(kwmtest::FaceNear(m_body, kColumns * kPitch, 5, 5, LX_CLASS_plane));
    const int yEnd = Reference(kwmtest::FaceNear(m_body, 5, kRows * kPitch, 5, LX_CLASS_plane));
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_grid = Raw<slots::CreateRectangularPattern>()(&m_handle, occurrences, kColumns, kRows, kPitch,
                                                    kPitch, xEnd, yEnd, &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_NE(m_grid, 0);
  }
  // The behaviour call is given no result argument, so a problem could be seen only in the value
  // that comes back.
  ZEM::FacePatternSpacingBehaviourType Spacing() {
    ZEM::RectangularFacePatternBehaviourData data;
    Raw<slots::RectangularPatternGetBehaviour>()(&m_handle, m_grid, data);
    return data.GetSpacingBehaviour();
  }
  ZEM::StructureObjectBehaviourType Structure() {
    int leading = 0;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const ZEM::StructureObjectBehaviourType type =
        Raw<slots::StructureObjectGetStructureObjectBehaviour>()(&m_handle, m_grid, leading,
                                                                 &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return type;
  }

  std::vector<int> m_refs;
  int m_grid = 0;
};

TEST_F(EquivalenceClassesThroughFrontGrid, ReadsItsOccurrences) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::FacePatternGetOccurrenceCount>()(&m_handle, m_grid, &result),
            kColumns * kRows);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  for (int k = 0; k < kColumns * kRows; ++k) {
    ZEM::Array<int> objects;
    Raw<slots::FacePatternGetOccurrence>()(&m_handle, m_grid, k, objects, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    // Reading occurrence k must give the reference stored at k, which ties the pattern's numbering
    // to the loop order in SetUp.
    EXPECT_EQ(ListOf(objects), std::vector<int>{m_refs[k]}) << k;
    // Both arrays start with a -1. The second has to come back empty, so the call must clear it
    // even when it has nothing to put in.
    ZEM::Array<int> all, patterned;
    all.Add(-1);
    patterned.Add(-1);
    Raw<slots::FacePatternGetClassifiedOccurrence>()(&m_handle, m_grid, k, all, patterned,
                                                     &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(ListOf(all), std::vector<int>{m_refs[k]});
    EXPECT_EQ(patterned.GetSize(), 0) << "the holes are not ignored faces";
  }
  // Occurrences outside the pattern, a dead pattern and a tag of another kind.
  for (int k : {-1, kColumns * kRows}) {
    ZEM::Array<int> objects;
    objects.Add(5);
    result = ZEM::ResultTypeSuccess;
    Raw<slots::FacePatternGetOccurrence>()(&m_handle, m_grid, k, objects, &result);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
    result = ZEM::ResultTypeSuccess;
    // One array serves as both outputs. As the 5 is still there afterwards, the refused call has
    // written to neither.
    Raw<slots::FacePatternGetClassifiedOccurrence>()(&m_handle, m_grid, k, objects, objects,
                                                     &result);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
    EXPECT_EQ(ListOf(objects), std::vector<int>{5});
  }
  for (int tag : {kDead, m_refs[0]}) {
    result = ZEM::ResultTypeSuccess;
    // For a tag that is no pattern, the count and the rigid query answer Failure, whereas reading
    // an occurrence answers ObjectNotFound.
    EXPECT_EQ(Raw<slots::FacePatternGetOccurrenceCount>()(&m_handle, tag, &result), 0);
    EXPECT_EQ(result, ZEM::ResultTypeFailure);
    result = ZEM::ResultTypeSuccess;
    EXPECT_FALSE(Raw<slots::FacePatternGetRigidOccurrences>()(&m_handle, tag, &result));
    EXPECT_EQ(result, ZEM::ResultTypeFailure);
    ZEM::Array<int> objects;
    result = ZEM::ResultTypeSuccess;
    Raw<slots::FacePatternGetOccurrence>()(&m_handle, tag, 0, objects, &result);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  }
  ExpectValidWithItsVolume();
}

TEST_F(EquivalenceClassesThroughFrontGrid, GivesTheTransformBetweenOccurrences) {
  // Left unset, because the call fills it. The ASSERT on the result stops the test before an
  // unwritten entry could be read.
  double m[4][4];
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // From the first hole to the last: one row up and two columns along.
  Raw<slots::FacePatternGetOccurrenceTransform>()(&m_handle, m_grid, 0, kColumns * kRows - 1, m,
                                                  &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // The upper 3 x 3 part must be the identity: occurrences of a rectangular pattern differ by a
  // shift without rotation.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[i][j], i == j ? 1 : 0, 1e-12);
  // The shift is in the last column. From occurrence 0 at column 0, row 0 to occurrence 5 at
  // column 2, row 1 it is (20, 10, 0).
  EXPECT_NEAR(m[0][3], 2 * kPitch, 1e-9);
  EXPECT_NEAR(m[1][3], kPitch, 1e-9);
  EXPECT_NEAR(m[2][3], 0, 1e-9);
  EXPECT_EQ(m[3][3], 1);
  // Indices outside the occurrences: 1 and the matrix not written; a dead pattern: 5.
  struct Case {
    int pattern, from, to;
    ZEM::ResultType code;
  };
  for (const Case& row : {Case{m_grid, -1, 0, ZEM::ResultTypeObjectNotFound},
                          Case{m_grid, 0, kColumns * kRows, ZEM::ResultTypeObjectNotFound},
                          Case{kDead, 0, 1, ZEM::ResultTypeFailure}}) {
    // Sets the first entry to 7 and all others to 0. The two entries checked below are one of the
    // rotation part and the shift along x.
    double untouched[4][4] = {{7}};
    result = ZEM::ResultTypeSuccess;
    Raw<slots::FacePatternGetOccurrenceTransform>()(&m_handle, row.pattern, row.from, row.to,
                                                    untouched, &result);
    EXPECT_EQ(result, row.code) << row.from << " to " << row.to;
    EXPECT_EQ(untouched[0][0], 7);
    EXPECT_EQ(untouched[0][3], 0);
  }
  ExpectValidWithItsVolume();
}

TEST_F(EquivalenceClassesThroughFrontGrid, SetsWhetherItsSpacingMayChange) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(Raw<slots::FacePatternGetRigidOccurrences>()(&m_handle, m_grid, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // A pattern's leaf shapes change by default; allowed, the spacing changes instead.
  ASSERT_EQ(Structure(), ZEM::StructureObjectBehaviourTypeChangeLeafShape);
  Raw<slots::FacePatternSetChangeSpacing>()(&m_handle, m_grid, true, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Spacing(), ZEM::FacePatternSpacingBehaviourTypeFixedIfPossible);
  EXPECT_EQ(Structure(), ZEM::StructureObjectBehaviourTypeChangeSpacing);
  // Refused: fixed spacing, and the leaf shapes change again.
  Raw<slots::FacePatternSetChangeSpacing>()(&m_handle, m_grid, false, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Spacing(), ZEM::FacePatternSpacingBehaviourTypeFixed);
  EXPECT_EQ(Structure(), ZEM::StructureObjectBehaviourTypeChangeLeafShape);
  // On an all-rigid pattern only the spacing behaviour changes.
  Raw<slots::StructureObjectSetStructureObjectBehaviourType>()(
      &m_handle, m_grid, 0, ZEM::StructureObjectBehaviourTypeAllRigid, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // The same call turned the structure behaviour to ChangeSpacing earlier. Now it moves the
  // spacing from Fixed to FixedIfPossible and leaves AllRigid in place.
  Raw<slots::FacePatternSetChangeSpacing>()(&m_handle, m_grid, true, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Spacing(), ZEM::FacePatternSpacingBehaviourTypeFixedIfPossible);
  EXPECT_EQ(Structure(), ZEM::StructureObjectBehaviourTypeAllRigid);
  Raw<slots::FacePatternSetChangeSpacing>()(&m_handle, kDead, true, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  ExpectValidWithItsVolume();
}

}  // namespace
