// Merging, splitting and lookup of classes over real faces: parents that become one, relations
// that follow the head geometry, splits that leave the class as it was when refused.
#include <algorithm>

#include "../base/ModelTestSupport.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundData.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

using Type = ZEM::EquivalenceClassType;

// Works on the faces of the base fixture and adds only helpers that build classes and read them
// back. The tests change classes by merging, splitting, swapping or destroying them, then check
// both sides of the change: the members of each class, the parents above it, and the objects that
// follow along, such as relations, tracking records and the update manager. Member lists are
// compared in order, so the position a member takes after a change is part of what is checked.
class ClassMerge : public PartFaceReferenceTest {
 protected:
  EquivalenceClass* Identical(std::vector<Reference*> references) {
    return EquivalenceClass::Create(m_session, references);
  }
  // Takes classes only. Where a member is a class reference, the tests call Create with a list of
  // objects instead.
  EquivalenceClass* Of(Type type, std::vector<EquivalenceClass*> classes) {
    return EquivalenceClass::Create(m_session, type, classes);
  }
  static std::vector<Object*> Members(const EquivalenceClass* c) { return c->GetMembers(); }
  static int Result(ZEM::ResultType r) { return static_cast<int>(r); }
};

TEST_F(ClassMerge, RefusedMergesChangeNothingAndAnEmptyOneIsDoneAtOnce) {
  EquivalenceClass* a = Identical({m_refs[0]});
  EquivalenceClass* plane = Of(ZEM::EquivalenceClassTypeSamePlane, {Identical({m_refs[1]})});
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The three refused partners are the class itself, a class of another type and null. The cast
  // gives the null the type of the other two, without which the type of the braced list could not
  // be deduced.
  for (EquivalenceClass* other : {a, plane, static_cast<EquivalenceClass*>(nullptr)}) {
    EXPECT_FALSE(a->Merge(other, &result));
    EXPECT_EQ(Result(result), 5);
  }
  // Checked after all three attempts, so that a refusal which had already moved something would
  // show here.
  EXPECT_EQ(Members(a), std::vector<Object*>{m_refs[0]});
  auto* empty = new EquivalenceClass(m_session, ZEM::EquivalenceClassTypeIdentical);
  empty->RegisterWithInteraction();
  // A value the merge does not return here, so that the 0 below shows the result was written.
  result = static_cast<ZEM::ResultType>(9);
  EXPECT_TRUE(a->Merge(empty, &result));
  EXPECT_EQ(Result(result), 0);
  EXPECT_EQ(Members(a), std::vector<Object*>{m_refs[0]});
}

// Two stacked blocks: the top of the lower and the bottom of the upper are one plane with
// opposite normals. Their identical classes merge; their same-plane parents merge first; an
// Offset relation on the upper class's head moves to the lower class's head, its sense turned.
TEST_F(ClassMerge, TouchingFacesOfStackedBlocksMergeWithTheirParentsAndHeadRelations) {
  // One part, so that a relation may join the two.
  const int32_t lower = fx::Block();
  const int32_t upper = fx::Block(10, 20, 30, fx::Vec(0, 0, 30));
  // Turned over about its own centre line along x: its bottom plane's normal points down.
  LX_TRANSF_sf_t turn{{{1, 0, 0, 0}, {0, -1, 0, 20}, {0, 0, -1, 90}, {0, 0, 0, 1}}};
  // The matrix turns z into 90 - z: the plane at 30 goes to 60 and the one at 60 goes to 30. The
  // block therefore still fills the space from 30 to 60, with its planes reversed.
  LX_TAG_t transform = 0;
  ASSERT_EQ(LX_TRANSF_create(&turn, &transform), 0);
  LX_BODY_transform_o_t options;
  ASSERT_EQ(LX_BODY_transform_2(upper, transform, 1e-8, &options, nullptr, nullptr), 0);
  // The transform is an entity of its own beside the body it was applied to, and is no longer
  // needed after that.
  m_lx.EntityDelete(transform);
  Part::Create(m_session, {ZEMBody(lower), ZEMBody(upper)});
  // By the plane's own normal, which need not be the face's.
  const auto faceAt = [&](int32_t body, double z, double nz) {
    // Gives the first face whose plane has the wanted height and direction, within 1e-9, or 0 when
    // none has. Comparing normal.z with plus or minus 1 leaves only planes square to z, for which
    // the height of any point is the height of the plane.
    for (int32_t face : fx::Faces(body)) {
      Vec position;
      Dir normal;
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &position, &normal, nullptr, nullptr,
                               nullptr, nullptr, nullptr) == 4001 &&
          std::abs(normal.z - nz) < 1e-9 && std::abs(position.z - z) < 1e-9)
        return face;
    }
    return 0;
  };
  // A 0 from the search is no face, so all three are confirmed before references are made from
  // them.
  ASSERT_NE(faceAt(lower, 30, 1), 0);
  ASSERT_NE(faceAt(upper, 30, -1), 0);
  // Both horizontal planes of the upper block are searched with -1, its top included, since the
  // turned block's plane at 60 also has a normal pointing down.
  ASSERT_NE(faceAt(upper, 60, -1), 0);
  Reference* lowerTop = Reference::TestCreate(m_session, faceAt(lower, 30, 1), nullptr);
  Reference* upperBottom = Reference::TestCreate(m_session, faceAt(upper, 30, -1), nullptr);
  Reference* upperTop = Reference::TestCreate(m_session, faceAt(upper, 60, -1), nullptr);
  EquivalenceClass* a = Identical({lowerTop});
  EquivalenceClass* b = Identical({upperBottom});
  EquivalenceClass* planeA = Of(ZEM::EquivalenceClassTypeSamePlane, {a});
  EquivalenceClass* planeB = Of(ZEM::EquivalenceClassTypeSamePlane, {b});
  // Only b is given a head here. None is asked for on a, so that the merge itself has to make one
  // when the relation arrives.
  b->MakeHeadReference();
  Reference* headB = b->GetHeadReference();
  ASSERT_NE(headB, nullptr);
  // Made with its value, so that nothing measures it.
  Relation* offset = Relation::TestCreateInvalid(0, m_session, ZEM::RelationTypeOffset, 30.0,
                                                 headB, upperTop, nullptr);
  offset->RegisterWithInteraction();
  // Read before the merge, because afterwards headB is no longer one of the relation's references.
  const bool senseBefore = offset->GetReferenceSense(headB);

  ZEM::ResultType result = static_cast<ZEM::ResultType>(9);
  // The class the call is made on survives and the argument is emptied. The members of a keep
  // their place and those of b follow.
  ASSERT_TRUE(a->Merge(b, &result));
  EXPECT_EQ(Result(result), 0);
  EXPECT_EQ(Members(a), (std::vector<Object*>{lowerTop, upperBottom}));
  EXPECT_TRUE(b->IsMemberListEmpty());
  // Nothing holds b any more: planeB has been emptied into planeA, and planeA lists a once rather
  // than both a and b.
  EXPECT_EQ(b->GetUsingObjectCount(), 0);
  EXPECT_EQ(Members(planeA), std::vector<Object*>{a});
  EXPECT_TRUE(planeB->IsMemberListEmpty());
  EXPECT_EQ(b->GetHeadReference(), headB) << "the absorbed class keeps its head";

  Reference* headA = a->GetHeadReference();
  ASSERT_NE(headA, nullptr) << "made to take the relation";
  EXPECT_EQ(offset->GetReferences(), (std::vector<Reference*>{headA, upperTop}));
  // The two planes have opposite normals, so keeping the old sense on the new head would turn the
  // offset to the other side.
  EXPECT_EQ(offset->GetReferenceSense(headA), !senseBefore);

  // The records are checked only when the session has a tracking manager.
  if (TrackingManager* tracking = m_session->GetTrackingManager()) {
    ASSERT_FALSE(tracking->GetZEMData().empty());
    // The last record is that of a and b, since their parents were merged before them. It names
    // the absorbed class first and the survivor second as old tags, and the survivor alone as the
    // new one.
    const TrackingData* record = tracking->GetZEMData().back();
    EXPECT_EQ(record->GetOldTags(), (std::vector<int32_t>{b->GetTag(), a->GetTag()}));
    EXPECT_EQ(record->GetNewTags(), std::vector<int32_t>{a->GetTag()});
  }
  // Both bodies were made by this test, so it deletes them itself.
  m_lx.EntityDelete(upper);
  m_lx.EntityDelete(lower);
}

// A held by P and B by Q, both same-direction classes without instance: P absorbs Q first.
TEST_F(ClassMerge, ParentsOfOneTypeBecomeOneAndKeepTheirOtherMembers) {
  EquivalenceClass* a = Of(ZEM::EquivalenceClassTypeSamePlane, {Identical({m_refs[0]})});
  EquivalenceClass* b = Of(ZEM::EquivalenceClassTypeSamePlane, {Identical({m_refs[1]})});
  // Gives q a member that has nothing to do with the merge, to show that the whole content of q
  // moves to p and not only b.
  EquivalenceClass* other = Of(ZEM::EquivalenceClassTypeSameAxis, {Identical({m_refs[2]})});
  EquivalenceClass* p = Of(ZEM::EquivalenceClassTypeSameDirection, {a});
  EquivalenceClass* q = Of(ZEM::EquivalenceClassTypeSameDirection, {b, other});
  ASSERT_TRUE(a->Merge(b, nullptr));
  // p held a and took over b and other from q. With b absorbed into a, the list comes down to a
  // followed by other.
  EXPECT_EQ(Members(p), (std::vector<Object*>{a, other}));
  EXPECT_TRUE(q->IsMemberListEmpty());
  EXPECT_TRUE(b->IsMemberListEmpty());
  // The two members are the identical classes that a and b held before; they are moved as they are
  // and not merged with each other.
  EXPECT_EQ(a->GetMemberCount(), 2);

  // Both held by one parent: it holds the survivor once.
  EquivalenceClass* c = Of(ZEM::EquivalenceClassTypeSamePlane, {Identical({m_refs[3]})});
  EquivalenceClass* d = Of(ZEM::EquivalenceClassTypeSamePlane, {Identical({m_refs[4]})});
  EquivalenceClass* both = Of(ZEM::EquivalenceClassTypeSameDirection, {c, d});
  // Here both sides have the same parent, so there are no two parents to join; d only has to leave
  // the list.
  ASSERT_TRUE(c->Merge(d, nullptr));
  EXPECT_EQ(Members(both), std::vector<Object*>{c});
  EXPECT_EQ(d->GetUsingObjectCount(), 0);
}

// A same-plane class of three identical classes, held directly by a same-direction class and
// through an instance by an assembly class.
TEST_F(ClassMerge, SplitsGoToDirectParentsOnlyAndARefusedOneChangesNothing) {
  EquivalenceClass* i0 = Identical({m_refs[0]});
  EquivalenceClass* i1 = Identical({m_refs[1]});
  EquivalenceClass* i2 = Identical({m_refs[2]});
  EquivalenceClass* plane = Of(ZEM::EquivalenceClassTypeSamePlane, {i0, i1, i2});
  EquivalenceClass* direction = Of(ZEM::EquivalenceClassTypeSameDirection, {plane});
  Instance* instance = Instance::Create(m_session, m_part, nullptr);
  // The assembly class holds this class reference and not plane itself, which makes it a parent
  // through an instance.
  auto* seen = EquivalenceClassReference::Create(m_session, plane, instance, nullptr);
  EquivalenceClass* assembly = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSamePlane, std::vector<Object*>{seen});

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // In turn: an object that is no member, a member given twice, a null, and an empty list. The
  // first three begin with the valid i2, so a split that took members out before checking them all
  // would leave plane without i2.
  const std::vector<std::vector<Object*>> refused = {
      {i2, m_refs[5]}, {i2, i2}, {i2, nullptr}, {}};
  for (const std::vector<Object*>& objects : refused) {
    EXPECT_EQ(plane->Split(objects, &result), nullptr);
    EXPECT_EQ(Result(result), 5);
    EXPECT_EQ(Members(plane), (std::vector<Object*>{i0, i1, i2})) << "left as it was";
  }

  // The new class has the type of the old one and takes the objects in the order given. It is
  // added to direction behind plane, so that the direct parent still covers all three identical
  // classes.
  EquivalenceClass* split = plane->Split({i0, i1}, &result);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(Result(result), 0);
  EXPECT_EQ(split->GetType(), ZEM::EquivalenceClassTypeSamePlane);
  EXPECT_EQ(Members(split), (std::vector<Object*>{i0, i1}));
  EXPECT_TRUE(i0->HasParent(split));
  EXPECT_EQ(Members(plane), std::vector<Object*>{i2});
  EXPECT_EQ(Members(direction), (std::vector<Object*>{plane, split}));
  EXPECT_EQ(Members(assembly), std::vector<Object*>{seen}) << "class references get nothing";

  // Taking every member out empties the class first: it leaves its parent, the new class has none.
  EquivalenceClass* rest = plane->Split({i2}, &result);
  // In contrast to the first split, plane has already left direction when the new class would look
  // for parents to join. The members taken out are then no longer covered by direction, which
  // keeps only the earlier split.
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->GetUsingObjectCount(), 0);
  EXPECT_EQ(Members(direction), std::vector<Object*>{split});
}

TEST_F(ClassMerge, SwappingAReferenceForOneOfAnotherClassMergesIt) {
  EquivalenceClass* a = Identical({m_refs[0]});
  // m_refs[1] is in no class yet, so it simply takes the place of m_refs[0].
  EXPECT_TRUE(a->SwapReference(m_refs[0], m_refs[1]));
  EXPECT_EQ(Members(a), std::vector<Object*>{m_refs[1]});
  EXPECT_FALSE(a->SwapReference(m_refs[2], m_refs[3])) << "no member";
  EquivalenceClass* b = Identical({m_refs[2]});
  // m_refs[2] is the only member of b. The swap takes over b as a whole and leaves it empty, and a
  // still lists m_refs[2] only once.
  EXPECT_TRUE(a->SwapReference(m_refs[1], m_refs[2]));
  EXPECT_EQ(Members(a), std::vector<Object*>{m_refs[2]});
  EXPECT_TRUE(b->IsMemberListEmpty());
}

TEST_F(ClassMerge, ExistingClassesOfObjects) {
  EquivalenceClass* same = Identical({m_refs[0]});
  EquivalenceClass* plane = Of(ZEM::EquivalenceClassTypeSamePlane, {same});
  Instance* instance = Instance::Create(m_session, m_part, nullptr);
  auto* seen = EquivalenceClassReference::Create(m_session, plane, instance, nullptr);
  EquivalenceClass* assembly = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSamePlane, std::vector<Object*>{seen});
  // References are looked up under the identical type, where a class reference also yields the
  // class that holds it, here assembly, although that one is a same-plane class. The repeated
  // m_refs[0] adds no second entry. One object of an unsuitable kind makes the whole answer empty:
  // m_refs[0] would find same, but together with the part nothing is found.
  struct Row {
    const char* name;
    std::vector<Object*> objects;
    Type type;
    std::vector<EquivalenceClass*> found;
  } rows[] = {
      {"a reference and a class reference", {m_refs[0], seen, m_refs[0]},
       ZEM::EquivalenceClassTypeIdentical, {same, assembly}},
      {"a class by its parent of the type", {same}, ZEM::EquivalenceClassTypeSamePlane, {plane}},
      {"a reference, another type", {seen, m_refs[0]}, ZEM::EquivalenceClassTypeSamePlane, {}},
      {"another kind of object", {m_refs[0], m_part}, ZEM::EquivalenceClassTypeIdentical, {}},
  };
  for (const Row& row : rows) {
    // Starts with an entry of its own, so that a lookup which added to the list instead of
    // replacing it would fail the comparison below.
    std::vector<EquivalenceClass*> out{plane};
    EXPECT_EQ(EquivalenceClass::FindExistingEquivalenceClasses(row.objects, row.type, out),
              static_cast<int>(row.found.size()))
        << row.name;
    // For an empty answer only the count is checked, not what is left in the list.
    if (row.found.empty()) continue;
    EXPECT_EQ(out, row.found) << row.name;
  }
  std::vector<EquivalenceClass*> byPairs;
  // The pair of m_refs[1] belongs to no class and is passed over without spoiling the answer for
  // the other, unlike the unsuitable object in the table above.
  EXPECT_EQ(EquivalenceClass::FindExistingEquivalenceClassesForRefDefPairs(
                m_session, {m_refs[0]->GetRefDefPair(), m_refs[1]->GetRefDefPair()}, byPairs),
            1);
  EXPECT_EQ(byPairs, std::vector<EquivalenceClass*>{same});
}

// A class that goes takes its head entity with it, and the session's update manager learns of
// that entity; the members' faces stay.
TEST_F(ClassMerge, ADestroyedClassTellsTheUpdateManagerOfItsDeletedHeadEntity) {
  EquivalenceClass* same = Identical({m_refs[0], m_refs[1]});
  same->MakeHeadReference();
  Reference* head = same->GetHeadReference();
  ASSERT_NE(head, nullptr);
  // The tag is read while the head still exists, because Destroy takes the head entity away and
  // the tag is needed for the checks after it.
  const int32_t entity = head->GetEntityTag();
  ASSERT_TRUE(m_lx.EntityIs(entity));
  // The manager has to exist before the class is destroyed, otherwise nobody would receive the
  // deleted tag. Its list is confirmed to be empty first, so the one entry found later comes from
  // Destroy.
  ASSERT_TRUE(m_session->CreateUpdateManager());
  const UpdateManager* update = m_session->GetUpdateManager();
  ASSERT_NE(update, nullptr);
  EXPECT_TRUE(update->TestGetDeletedEntities().empty());
  same->Destroy();
  EXPECT_FALSE(m_lx.EntityIs(entity));
  EXPECT_EQ(update->TestGetDeletedEntities(), std::set<int32_t>{entity});
  for (int i : {0, 1}) EXPECT_TRUE(m_lx.EntityIs(m_refs[i]->GetEntityTag()));
}

TEST_F(ClassMerge, IdenticalClassOfAPairAndItsMembersNotRelaxed) {
  EquivalenceClass* same = Identical({m_refs[0], m_refs[1]});
  same->MakeHeadReference();
  Reference* head = same->GetHeadReference();
  ASSERT_NE(head, nullptr);
  EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                           std::vector<Object*>{m_refs[4]});
  // Starts as true, so that the false expected for a member shows the flag was written.
  bool isHead = true;
  std::vector<RefDefPair> pairs;
  EXPECT_EQ(EquivalenceClass::RefDefPairGetUsingIdenticalClass(m_session, m_refs[0]->GetRefDefPair(),
                                                               &isHead, &pairs),
            same);
  EXPECT_FALSE(isHead);
  // The pairs are those of the members alone; the pair of the head, which the class also owns, is
  // not among them.
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{m_refs[0]->GetRefDefPair(),
                                            m_refs[1]->GetRefDefPair()}));
  // The head's pair leads to the same class as a member's pair, and only the flag tells the two
  // apart. Either output may be null when the caller does not want it.
  EXPECT_EQ(EquivalenceClass::RefDefPairGetUsingIdenticalClass(m_session, head->GetRefDefPair(),
                                                               &isHead, nullptr),
            same);
  EXPECT_TRUE(isHead);
  // Neither has an identical class: m_refs[4] was only offered to a same-plane class, and
  // m_refs[5] to none.
  for (Reference* none : {m_refs[4], m_refs[5]})
    EXPECT_EQ(EquivalenceClass::RefDefPairGetUsingIdenticalClass(m_session, none->GetRefDefPair(),
                                                                 nullptr, nullptr),
              nullptr);

  FoundData* record = FoundData::Create(m_session, ZEM::FoundDataTypeEquivalenceClass,
                                        ZEM::FoundDataStateApply, same, 0, true);
  ZEM::ResultType result = static_cast<ZEM::ResultType>(9);
  // Relaxing a member in the record hides the class from a lookup by that member's pair, and takes
  // the pair out of the list obtained through the head.
  ASSERT_TRUE(record->SetMemberState(m_refs[1], ZEM::FoundDataStateRelax, &result));
  EXPECT_EQ(Result(result), 0);
  EXPECT_EQ(EquivalenceClass::RefDefPairGetUsingIdenticalClass(m_session, m_refs[1]->GetRefDefPair(),
                                                               nullptr, nullptr),
            nullptr)
      << "relaxed";
  // Emptied so that the pairs of the first lookup cannot count towards the last one.
  pairs.clear();
  EquivalenceClass::RefDefPairGetUsingIdenticalClass(m_session, head->GetRefDefPair(), nullptr,
                                                     &pairs);
  EXPECT_EQ(pairs, std::vector<RefDefPair>{m_refs[0]->GetRefDefPair()});
}

}  // namespace
}  // namespace modeltest
