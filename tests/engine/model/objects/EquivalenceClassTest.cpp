// Equivalence classes over references of real faces and over other classes: creation, member
// and parent upkeep with the bindings on both sides, walks, labels, comparison, validity,
// destruction and rollback.
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "../base/ModelTestSupport.h"
#include "ObjectsReader.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/base/RollbackAction.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundData.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

using Type = ZEM::EquivalenceClassType;

class Classes : public PartFaceReferenceTest {
 protected:
  // Reads the binding from the member's side. The class's own list is the other side, and the
  // tests check both, since an operation that changes one has to change the other.
  static std::vector<EquivalenceClass*> Bound(Reference* reference) {
    std::vector<EquivalenceClass*> out;
    reference->GetEquivalenceClasses(out);
    return out;
  }
  EquivalenceClass* Identical(std::vector<Reference*> references) {
    return EquivalenceClass::Create(m_session, references);
  }
};

TEST_F(Classes, CreationRefusesWhatCannotMakeAClass) {
  std::vector<Object*> one{m_refs[0]};
  std::vector<EquivalenceClass*> none;
  // Each row holds a call to one overload of Create and whether it should make a class, so that
  // the result code can be checked the same way for all of them.
  struct Row {
    const char* name;
    std::function<EquivalenceClass*(ZEM::ResultType*)> make;
    bool made;
  } rows[] = {
      {"no session", [&](auto* r) { return EquivalenceClass::Create(nullptr, {m_refs[0]}, r); },
       false},
      {"no references",
       [&](auto* r) { return EquivalenceClass::Create(m_session, std::vector<Reference*>{}, r); },
       false},
      {"classes of the identical type",
       [&](auto* r) {
         // The inner class is a good one, so the refusal comes from the pairing: an identical
         // class is not made from other classes.
         return EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeIdentical,
                                         std::vector<EquivalenceClass*>{Identical({m_refs[1]})}, r);
       },
       false},
      {"no classes",
       [&](auto* r) {
         return EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane, none, r);
       },
       false},
      {"objects of any type",
       [&](auto* r) {
         // The overload that takes plain objects accepts a reference directly under a type other
         // than Identical. Many tests below use this to build a class without an identical class
         // in between.
         return EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSameAxis, one, r);
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // 99 is neither of the two expected codes, so a Create that forgets to write the result fails
    // in both directions: 0 is expected when a class was made and 5 when it was refused.
    ZEM::ResultType result = static_cast<ZEM::ResultType>(99);
    EquivalenceClass* made = row.make(&result);
    EXPECT_EQ(made != nullptr, row.made);
    EXPECT_EQ(static_cast<int>(result), row.made ? 0 : 5);
  }
}

TEST_F(Classes, MembersBindBothWaysAndOtherKindsAreSkipped) {
  EquivalenceClass* c = Identical({m_refs[0]});
  EXPECT_EQ(c->GetType(), ZEM::EquivalenceClassTypeIdentical);
  EXPECT_EQ(Bound(m_refs[0]), std::vector<EquivalenceClass*>{c});
  Instance* instance = Instance::Create(m_session, m_part, nullptr);
  // The return value does not say whether anything was added: it is true for an instance, which is
  // passed over. A caller that needs to know has to look at the member count.
  EXPECT_TRUE(c->AddMember(instance));
  EXPECT_EQ(c->GetMemberCount(), 1) << "an instance is no member kind";
  EXPECT_TRUE(c->AddMember(m_refs[1]));
  // Duplicates are kept. The list now has m_refs[1] at 1 and at 2, so -1 and 3 are the nearest
  // indexes outside it, and FindMember gives the first match, 1.
  EXPECT_TRUE(c->AddMember(m_refs[1]));
  EXPECT_EQ(c->GetMembers(), (std::vector<Object*>{m_refs[0], m_refs[1], m_refs[1]}));
  EXPECT_EQ(c->GetMember(-1), nullptr);
  EXPECT_EQ(c->GetMember(3), nullptr);
  EXPECT_EQ(c->FindMember(m_refs[2]), -1);
  EXPECT_EQ(c->FindMember(m_refs[1]), 1);
  EXPECT_FALSE(c->HasMember(nullptr));

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(c->RemoveMember(m_refs[2], &result));
  EXPECT_EQ(static_cast<int>(result), 5);
  // Takes one of the two equal entries and leaves {m_refs[0], m_refs[1]}, so the reference is
  // still a member and has to stay bound.
  EXPECT_TRUE(c->RemoveMember(m_refs[1], &result));
  EXPECT_EQ(Bound(m_refs[1]), std::vector<EquivalenceClass*>{c}) << "one binding per entry";
  // ReplaceMember returns the member it pushed out, so null means that nothing changed, whether
  // the same object was passed in or the index was outside the list. Index 2 is outside here
  // because the removal above left two entries.
  EXPECT_EQ(c->ReplaceMember(0, m_refs[0]), nullptr) << "unchanged";
  EXPECT_EQ(c->ReplaceMember(2, m_refs[2]), nullptr) << "outside";
  EXPECT_EQ(c->ReplaceMember(0, m_refs[2]), m_refs[0]);
  // The replaced member is unbound and the new one is bound in the same call.
  EXPECT_TRUE(Bound(m_refs[0]).empty());
  EXPECT_EQ(Bound(m_refs[2]), std::vector<EquivalenceClass*>{c});
}

TEST_F(Classes, EmptyingAMemberClassEmptiesItsOnlyParentInOneCall) {
  // The classes form a diamond: top holds direction and plane, direction holds plane as well, and
  // plane holds the one face. Everything below plane can thus be reached by two ways, which shows
  // whether a walk visits it twice.
  EquivalenceClass* plane = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                     std::vector<Object*>{m_refs[0]});
  EquivalenceClass* direction = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSameDirection, std::vector<EquivalenceClass*>{plane});
  EquivalenceClass* top =
      EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSameShape,
                               std::vector<EquivalenceClass*>{direction, plane});
  std::vector<EquivalenceClass*> parents;
  std::vector<Instance*> instances;
  plane->GetParents(parents, instances);
  EXPECT_EQ(parents, (std::vector<EquivalenceClass*>{direction, top}));
  EXPECT_EQ(instances, (std::vector<Instance*>{nullptr, nullptr}));
  std::vector<EquivalenceClass*> ancestors;
  plane->GetAncestors(ancestors);
  // The three are plane itself, direction and top. Top is reached both directly and through
  // direction but is listed once.
  EXPECT_EQ(ancestors.size(), 3u) << "each class once";
  std::vector<Object*> all;
  top->GetAllMembers(all);
  EXPECT_EQ(all.size(), 4u) << "top's two, direction's one and plane's one: plane walked once";
  std::vector<RefDefPair> pairs;
  top->GetAllReferences(pairs, true);
  // One face gives one pair, although top reaches plane twice.
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{{m_refs[0]->GetEntityTag(), nullptr}}));

  const int32_t mark = m_session->CreateMark();
  // Removing the last member sets off a chain. Plane becomes empty and leaves direction and top;
  // direction is then empty too and leaves top; top loses both members. A caller that removes a
  // member has to expect classes further up to change as well.
  EXPECT_TRUE(plane->RemoveMember(m_refs[0]));
  EXPECT_TRUE(plane->IsMemberListEmpty());
  EXPECT_EQ(plane->GetParentCount(), 0);
  EXPECT_TRUE(direction->IsMemberListEmpty()) << "emptiness goes up";
  EXPECT_EQ(direction->GetParentCount(), 0);
  EXPECT_EQ(top->GetMembers(), std::vector<Object*>{}) << "both members left it";
  EXPECT_TRUE(Bound(m_refs[0]).empty());

  // One roll has to restore the whole chain, in both directions: the member lists in their old
  // order, the parent counts and the binding on the face.
  m_session->RollToMark(mark);
  EXPECT_EQ(plane->GetMembers(), std::vector<Object*>{m_refs[0]});
  EXPECT_EQ(top->GetMembers(), (std::vector<Object*>{direction, plane}));
  EXPECT_EQ(plane->GetParentCount(), 2);
  EXPECT_EQ(Bound(m_refs[0]), std::vector<EquivalenceClass*>{plane});
  m_session->DeleteMark(mark);
}

TEST_F(Classes, DestroyUnbindsAndRollbackRefiles) {
  EquivalenceClass* c = Identical({m_refs[0], m_refs[1]});
  EquivalenceClass* parent = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                      std::vector<EquivalenceClass*>{c});
  // The tag is kept aside because the class is looked up by it after Destroy, when the object
  // itself should no longer be asked.
  const int32_t tag = c->GetTag();
  const int32_t mark = m_session->CreateMark();
  c->Destroy();
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(tag), nullptr);
  EXPECT_TRUE(Bound(m_refs[0]).empty());
  EXPECT_TRUE(parent->IsMemberListEmpty());
  m_session->RollToMark(mark);
  // Rollback brings back the very same object, not a copy, so pointers taken before the mark are
  // good again. The tag finds it, its members are bound to it, and its parent lists it once more.
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(tag), c);
  EXPECT_EQ(Bound(m_refs[1]), std::vector<EquivalenceClass*>{c});
  EXPECT_EQ(parent->GetMembers(), std::vector<Object*>{c});
  m_session->DeleteMark(mark);
}

TEST_F(Classes, OwningPartLabelsAndCyclesThatEnd) {
  EquivalenceClass* plane = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                     std::vector<Object*>{m_refs[0]});
  EXPECT_EQ(plane->GetOwningPart().GetPart(), m_part);
  EXPECT_FALSE(plane->IsOwningPartNull());
  std::vector<Instance*> instances;
  EXPECT_EQ(plane->GetInstances(instances), 0);
  const std::string id = std::to_string(plane->GetEntityId());
  // The label is in lower case for a class that belongs to a part. A class of the assembly gets
  // the same letters in upper case, as the assembly test further down shows.
  EXPECT_EQ(EquivalenceClass::ToString(plane), "sp(id:" + id + ")");

  // A class made a member of itself, as a broken file can: the walks still end.
  EquivalenceClass* loop = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSameAxis,
                                                    std::vector<EquivalenceClass*>{plane});
  // Create needs an existing member, so the loop is closed by putting the class in its own place
  // afterwards. Every walk called below has to remember where it has been, or it would never
  // return.
  loop->ReplaceMember(0, loop);
  // The walk for the owning part finds no face to ask, just the class again, so there is no owner.
  EXPECT_TRUE(loop->IsOwningPartNull());
  std::vector<Object*> all;
  loop->GetAllMembers(all);
  EXPECT_EQ(all, std::vector<Object*>{loop});
  std::vector<EquivalenceClass*> ancestors;
  loop->GetAncestors(ancestors);
  // The class is its own parent here and still appears once.
  EXPECT_EQ(ancestors, std::vector<EquivalenceClass*>{loop});
  EXPECT_EQ(loop->GetInstances(instances), 0);
  EXPECT_EQ(loop->GetQSMGType(), DimSysGTypeLine) << "the default kind; the walk ends";
  EXPECT_EQ(loop->GetOrMakeHeadReference(true), nullptr) << "no line from an empty description";
  // Opens the loop again, so that the session is not torn down with a class that holds itself.
  loop->RemoveAllMembers();
}

TEST_F(Classes, CompareByTypeMembersAndUsers) {
  EquivalenceClass* a = Identical({m_refs[0]});
  EquivalenceClass* b = Identical({m_refs[0], m_refs[1]});
  EquivalenceClass* axis = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSameAxis,
                                                    std::vector<Object*>{m_refs[0]});
  EXPECT_EQ(a->Compare(a, TaggedEntity::CompareModeByContent), 0);
  EXPECT_NE(a->Compare(b, TaggedEntity::CompareModeByContent), 0) << "member count";
  EXPECT_NE(a->Compare(axis, TaggedEntity::CompareModeByContent), 0) << "type";
  // Comparing with another kind of object must give a difference, whichever sign it has.
  EXPECT_EQ(a->Compare(m_refs[0], TaggedEntity::CompareModeByContent) != 0, true);
  // By content the head does not count.
  EquivalenceClass* plane = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                     std::vector<Object*>{m_refs[2]});
  EquivalenceClass* headed = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                      std::vector<Object*>{m_refs[2]});
  // Both classes hold the same face, and one of them now has a head as well. Content comparison
  // has to pass over that difference.
  ASSERT_NE(headed->GetOrMakeHeadReference(true), nullptr);
  EXPECT_EQ(plane->Compare(headed, TaggedEntity::CompareModeByContent), 0);
  std::vector<Object*> one{a};
  std::vector<Object*> two{a, b};
  // The shorter list comes first: one entry against two gives -1.
  EXPECT_EQ(EquivalenceClass::SortAndCompareObjects(one, two, TaggedEntity::CompareModeById, true),
            -1);
  std::vector<Object*> nulls{nullptr, a};
  std::vector<Object*> reversed{a, nullptr};
  // The lists hold the same two entries in opposite order. They are equal only if both are sorted
  // before being compared and if null has a fixed place in that order.
  EXPECT_EQ(
      EquivalenceClass::SortAndCompareObjects(nulls, reversed, TaggedEntity::CompareModeById, true),
      0)
      << "nulls sort first";
}

TEST_F(Classes, AClassMadeWithoutMembersGoesWithARollbackPastIt) {
  // As the reader makes classes; the journal must own it, or the class is left behind.
  const int32_t mark = m_session->CreateMark();
  // Created after the mark and without members, so no binding to another object is recorded for
  // it. Its own creation has to be in the journal for the roll to take it away.
  EquivalenceClass* read = new EquivalenceClass(m_session, ZEM::EquivalenceClassTypeSamePlane);
  read->RegisterWithInteraction();
  // Taken before the roll, because the object cannot be used after it.
  const int32_t tag = read->GetTag();
  m_session->RollToMark(mark);
  m_session->DeleteMark(mark);
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(tag), nullptr);
}

TEST_F(Classes, ValidityStopsAtAMemberTheSessionDoesNotHold) {
  // A class without members is valid, so an empty list must not be reported as a fault.
  EquivalenceClass* empty = new EquivalenceClass(m_session, ZEM::EquivalenceClassTypeSamePlane);
  empty->RegisterWithInteraction();
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  EXPECT_TRUE(empty->CheckValidity(objects, codes)) << "no members";
  // The bad member comes first and a good one follows, so the check has to stop at the first
  // problem. The finding names the class, not the member, which may be null, and is added just
  // once.
  for (Object* bad : {static_cast<Object*>(nullptr), static_cast<Object*>(m_part)}) {
    EquivalenceClass* c = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                   std::vector<Object*>{bad, m_refs[0]});
    objects.clear();
    codes.clear();
    EXPECT_FALSE(c->CheckValidity(objects, codes));
    EXPECT_EQ(objects, std::vector<TaggedEntity*>{c});
    EXPECT_EQ(codes, std::vector<ZEM::InvalidityType>{static_cast<ZEM::InvalidityType>(32)});
  }
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

class ClassGeometry : public Classes {
 protected:
  // Asks for the class code alone and passes null for the rest. The numbers compared with it below
  // are these codes; the table of curved faces, for instance, has 4003 for a cone, 4004 for a
  // sphere and 4005 for a torus.
  int32_t Kind(int32_t entity) {
    return m_lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr);
  }
};

TEST_F(ClassGeometry, HeadGeometryFollowsTheFirstMemberAndGoesWithTheClass) {
  EquivalenceClass* plane = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                     std::vector<Object*>{m_refs[0]});
  Vec origin;
  Dir normal;
  EXPECT_EQ(plane->GetGeometryDefinition(nullptr, &origin, &normal, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr),
            4001);
  EXPECT_EQ(plane->GetQSMGType(), DimSysGTypePlane);
  Reference* head = plane->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);
  // A second call returns the existing head. Were it to make another, relations bound to the first
  // would no longer be found from the class.
  EXPECT_EQ(plane->GetOrMakeHeadReference(true), head) << "made once";
  const int32_t geometry = head->GetEntityTag();
  EXPECT_EQ(Kind(geometry), 4001);
  Vec headOrigin;
  Dir headNormal;
  m_lx.GetAnalyticData(geometry, nullptr, nullptr, &headOrigin, &headNormal, nullptr, nullptr,
                       nullptr, nullptr, nullptr);
  EXPECT_TRUE(Dir::IsParallel(headNormal, normal));
  // The head plane need not share its origin with the face: any point of the same plane will do,
  // together with a parallel normal.
  EXPECT_TRUE(IsPointOnPlane(headOrigin, origin, normal));
  std::vector<EquivalenceClass*> bound;
  head->GetEquivalenceClasses(bound);
  EXPECT_EQ(bound, std::vector<EquivalenceClass*>{plane});
  // Relations bind to the head, and the class finds them there.
  std::vector<Reference*> onHead{head};
  std::vector<Reference*> withFace{head, m_refs[1]};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Relation* fixed = Relation::Create(m_session, ZEM::RelationTypeFixed, onHead, &result);
  Relation* parallel = Relation::Create(m_session, ZEM::RelationTypeParallel, withFace, &result);
  ASSERT_NE(fixed, nullptr);
  ASSERT_NE(parallel, nullptr);
  // The null entry shows how the list is treated. After the second search it holds exactly the
  // parallel relation, so FindRelations starts the list anew instead of adding to it.
  std::vector<Relation*> relations{nullptr};
  EXPECT_EQ(plane->FindRelations(relations), 2);
  EXPECT_EQ(plane->FindRelations(relations, ZEM::RelationTypeParallel), 1);
  EXPECT_EQ(relations, std::vector<Relation*>{parallel});
  EXPECT_FALSE(plane->IsOwningPartNull()) << "by the head's body";

  // The tag was saved earlier because the head goes together with the class, and the kernel is
  // then asked whether the plane still exists.
  plane->Destroy();
  EXPECT_FALSE(m_lx.EntityIs(geometry)) << "the head geometry is deleted with the class";
}

TEST_F(ClassGeometry, SameAxisOverACylinderClassMakesALine) {
  const int32_t holed = fx::BlockWithHole();
  int32_t cylinder = 0;
  for (int32_t face : fx::Faces(holed))
    if (Kind(face) == 4002) cylinder = face;
  ASSERT_NE(cylinder, 0);
  Reference* reference = Reference::TestCreate(m_session, cylinder, nullptr);
  EquivalenceClass* identical = Identical({reference});
  EquivalenceClass* axis = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSameAxis,
                                                    std::vector<EquivalenceClass*>{identical});
  // An identical class takes the kind of its face, while a same-axis class over it takes the kind
  // of what is shared, a line.
  EXPECT_EQ(identical->GetQSMGType(), DimSysGTypeCylinder);
  EXPECT_EQ(axis->GetQSMGType(), DimSysGTypeLine);
  Reference* head = axis->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(Kind(head->GetEntityTag()), 3001);
  // Goes from user to used: the axis class, the class it holds, the reference and last the body
  // whose face the reference names.
  axis->Destroy();
  identical->Destroy();
  reference->Destroy();
  m_lx.EntityDelete(holed);
}

TEST_F(ClassGeometry, AssemblyClassIsPlacedByTheInstanceAllTheWayDown) {
  const int32_t holed = fx::BlockWithHole();
  Part* holedPart = Part::Create(m_session, {ZEMBody(holed)});
  const int32_t cylinder = fx::FaceOfClass(holed, LX_CLASS_cyl);
  ASSERT_NE(cylinder, 0);
  Reference* reference = Reference::TestCreate(m_session, cylinder, nullptr);
  EquivalenceClass* identical = Identical({reference});
  EquivalenceClass* axis = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSameAxis,
                                                    std::vector<EquivalenceClass*>{identical});
  // The position is taken inside the part first, so that the assembly's answer can be compared
  // with it instead of with fixed coordinates.
  Vec own;
  Dir ownDirection;
  ASSERT_EQ(axis->GetGeometryDefinition(nullptr, &own, &ownDirection, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr),
            3001);
  // Moves the part by 100 along x and leaves its directions alone.
  const double moved[4][4] = {{1, 0, 0, 100}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  Instance* placed = Instance::Create(m_session, holedPart, moved);
  // The assembly class does not hold the part's class itself but a reference to it through the
  // instance. Going down from there, the walk passes the reference, the axis class and the
  // identical class before it meets the cylinder, and it has to carry the transform along all of
  // them.
  EquivalenceClassReference* seen =
      EquivalenceClassReference::Create(m_session, axis, placed, nullptr);
  ASSERT_NE(seen, nullptr);
  EquivalenceClass* assembly = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSameAxis, std::vector<Object*>{seen});

  // The instance's transform reaches the cylinder below the part's axis class.
  Vec position;
  Dir direction;
  // Filled with a real body beforehand, so the check that it is invalid afterwards proves that the
  // call cleared it.
  ZEMBody body(m_body);
  EXPECT_EQ(assembly->GetGeometryDefinition(nullptr, &position, &direction, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, &body, nullptr),
            3001);
  EXPECT_FALSE(body.IsValid()) << "no body for a class of the assembly";
  EXPECT_NEAR(position.x - own.x, 100, 1e-9);
  EXPECT_NEAR(position.y, own.y, 1e-9);
  EXPECT_NEAR(position.z, own.z, 1e-9);
  EXPECT_TRUE(Dir::IsParallel(direction, ownDirection));

  Reference* head = assembly->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);
  const int32_t line = head->GetEntityTag();
  EXPECT_EQ(Kind(line), 3001);
  // The line lies in the assembly, so it hangs on no part's body.
  EXPECT_FALSE(m_session->EntityGetParentBody(line).IsValid());
  Vec onLine;
  Dir along;
  m_lx.GetAnalyticData(line, nullptr, nullptr, &onLine, &along, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
  EXPECT_TRUE(Dir::IsParallel(along, ownDirection));
  // Only x and y are compared. The axis runs along z, so every point on it shares those two, while
  // the point the kernel reports may lie at any height.
  EXPECT_NEAR(onLine.x - own.x, 100, 1e-9) << "the axis runs along z through the moved hole";
  EXPECT_NEAR(onLine.y, own.y, 1e-9);
  assembly->Destroy();
  // With no owning body to take the line along, the class has to delete it.
  EXPECT_FALSE(m_lx.EntityIs(line));
  m_lx.EntityDelete(holed);
}

TEST_F(ClassGeometry, DestroyTakesTheHeadsReferencesInEveryInstanceAndItsGeometryOnce) {
  EquivalenceClass* plane = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                     std::vector<Object*>{m_refs[0]});
  Reference* head = plane->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);
  const int32_t geometry = head->GetEntityTag();
  Instance* left = Instance::Create(m_session, m_part, nullptr);
  Instance* right = Instance::Create(m_session, m_part, nullptr);
  // Two more references to the head's geometry, one through each instance. Together with the head
  // itself, three references now name one tag.
  ASSERT_NE(Reference::Create(m_session, geometry, left, nullptr, nullptr), nullptr);
  ASSERT_NE(Reference::Create(m_session, geometry, right, nullptr, nullptr), nullptr);
  ASSERT_EQ(Found(m_session, geometry).size(), 3u);
  const int32_t mark = m_session->CreateMark();
  // All three references have to go before the tag can be reused, yet the geometry they share is
  // one entity and can be deleted one time only.
  plane->Destroy();
  EXPECT_TRUE(Found(m_session, geometry).empty()) << "the head and both seen through instances";
  EXPECT_FALSE(m_lx.EntityIs(geometry));
  EXPECT_TRUE(Bound(m_refs[0]).empty());
  // The class gets back the same head object and its member.
  m_session->RollToMark(mark);
  EXPECT_EQ(plane->GetHeadReference(), head);
  EXPECT_EQ(plane->GetMembers(), std::vector<Object*>{m_refs[0]});
  m_session->DeleteMark(mark);
}

// Two blocks whose holes, of radii 2 and 3, run down one vertical axis.
TEST_F(ClassGeometry, CoaxialHolesShareTheHeadAxisAndARepresentative) {
  // Both blocks have the same 10 by 20 footprint, so their holes share one axis. Heights of 30 and
  // 60 and radii of 2 and 3 keep the two cylinders different, so nothing but the axis can be
  // common.
  const int32_t shallow = fx::BlockWithHole(10, 20, 30, 2);
  const int32_t deep = fx::BlockWithHole(10, 20, 60, 3);
  Part::Create(m_session, {ZEMBody(shallow), ZEMBody(deep)});
  const int32_t holeA = fx::FaceOfClass(shallow, LX_CLASS_cyl);
  const int32_t holeB = fx::FaceOfClass(deep, LX_CLASS_cyl);
  Reference* a = Reference::TestCreate(m_session, holeA, nullptr);
  Reference* b = Reference::TestCreate(m_session, holeB, nullptr);
  EquivalenceClass* sameA = Identical({a});
  EquivalenceClass* sameB = Identical({b});
  EquivalenceClass* axis = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSameAxis,
                                                    std::vector<EquivalenceClass*>{sameA, sameB});
  Reference* head = axis->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);
  Vec onAxis;
  Dir along;
  ASSERT_EQ(m_lx.GetAnalyticData(head->GetEntityTag(), nullptr, nullptr, &onAxis, &along, nullptr,
                                 nullptr, nullptr, nullptr, nullptr),
            3001);
  // The head is built from the class as a whole, so it has to fit the second hole as well as the
  // first: parallel to both and running through a centre of each.
  for (int32_t hole : {holeA, holeB}) {
    Vec centre;
    Dir direction;
    ASSERT_EQ(Kind(hole), 4002);
    m_lx.GetAnalyticData(hole, nullptr, nullptr, &centre, &direction, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    EXPECT_TRUE(Dir::IsParallel(direction, along));
    EXPECT_TRUE(IsPointOnLine(centre, onAxis, along)) << "hole " << hole;
  }

  RefDefPair pair;
  // Both start at values other than the ones expected, so the later check for GeometrySubtypeNone
  // proves that the call wrote the subtype.
  ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
  GeometrySubtype subtype = GeometrySubtype3;
  EXPECT_FALSE(axis->GetRepresentativeMember(pair)) << "identical classes only";
  ASSERT_TRUE(sameA->GetRepresentativeMember(pair));
  EXPECT_EQ(pair, a->GetRefDefPair());
  // With true the head itself stands for the class. With false the search passes over the head and
  // goes down into the member classes, in order, until one of them offers a reference.
  ASSERT_TRUE(axis->GetRepresentativeRefDef(pair, behaviour, subtype, true));
  EXPECT_EQ(pair, head->GetRefDefPair());
  ASSERT_TRUE(axis->GetRepresentativeRefDef(pair, behaviour, subtype, false));
  EXPECT_EQ(pair, a->GetRefDefPair()) << "down through the first member class";
  EXPECT_EQ(subtype, GeometrySubtypeNone);

  // A relaxed class lets go of its members: the axis is represented by the other hole.
  ASSERT_NE(FoundData::Create(m_session, ZEM::FoundDataTypeEquivalenceClass,
                              ZEM::FoundDataStateRelax, sameA, 0, true),
            nullptr);
  // Sets off the fallback: sameA still is the first member but offers nothing, so the search goes
  // on to sameB and returns the other hole.
  EXPECT_FALSE(sameA->GetRepresentativeMember(pair));
  ASSERT_TRUE(axis->GetRepresentativeRefDef(pair, behaviour, subtype, false));
  EXPECT_EQ(pair, b->GetRefDefPair());

  // The centre of a hole's rim circle is a point the solver derives: subtype 1.
  Reference* rim = nullptr;
  // Uses the last circular edge found. Any rim serves, as the class holds this one reference and
  // the test compares with the same one.
  for (int32_t edge : fx::Edges(shallow))
    if (Kind(edge) == 3002) rim = Reference::TestCreate(m_session, edge, nullptr);
  ASSERT_NE(rim, nullptr);
  EquivalenceClass* centre = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSameCentre, std::vector<Object*>{rim});
  ASSERT_TRUE(centre->GetRepresentativeRefDef(pair, behaviour, subtype, false));
  EXPECT_EQ(pair, rim->GetRefDefPair());
  // Matches the table of subtypes in the test of empty classes, where a circle under a same-centre
  // class gives GeometrySubtype1. The earlier None came from a cylinder under a same-axis class,
  // whose line needs no such point.
  EXPECT_EQ(subtype, GeometrySubtype1);
  // Classes that hold others are destroyed ahead of their members, and the bodies are deleted
  // after the last class.
  for (EquivalenceClass* c : {centre, axis, sameA, sameB}) c->Destroy();
  m_lx.EntityDelete(shallow);
  m_lx.EntityDelete(deep);
}

// A class over an identical class of one curved face: the head takes the kind of the class type,
// or the face's own kind for a same-shape class.
TEST_F(ClassGeometry, HeadKindFollowsTheClassTypeOverCurvedFaces) {
  struct Row {
    const char* name;
    // A function and not a finished body, so each row makes its body when its turn comes and
    // deletes it before the next one starts.
    std::function<int32_t()> body;
    int surface;
    ZEM::EquivalenceClassType type;
    int32_t kind;
    DimSysGType gtype;
  } rows[] = {
      {"same shape, sphere", [] { return fx::Sphere(); }, LX_CLASS_sphere,
       ZEM::EquivalenceClassTypeSameShape, 4004, DimSysGTypeSphere},
      {"same shape, torus", [] { return fx::Torus(); }, LX_CLASS_torus,
       ZEM::EquivalenceClassTypeSameShape, 4005, DimSysGTypeTorus},
      {"same shape, cone", [] { return fx::Cone(); }, LX_CLASS_cone,
       ZEM::EquivalenceClassTypeSameShape, 4003, DimSysGTypeCone},
      {"same centre, sphere", [] { return fx::Sphere(); }, LX_CLASS_sphere,
       ZEM::EquivalenceClassTypeSameCentre, 2501, DimSysGTypePoint},
      {"same axis, torus", [] { return fx::Torus(); }, LX_CLASS_torus,
       ZEM::EquivalenceClassTypeSameAxis, 3001, DimSysGTypeLine},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int32_t body = row.body();
    Part::Create(m_session, {ZEMBody(body)});
    const int32_t face = fx::FaceOfClass(body, row.surface);
    ASSERT_NE(face, 0);
    EquivalenceClass* identical = Identical({Reference::TestCreate(m_session, face, nullptr)});
    EquivalenceClass* c =
        EquivalenceClass::Create(m_session, row.type, std::vector<EquivalenceClass*>{identical});
    // The kind is asked before and after the head is made, because the answer comes from a
    // different source each time: from the type and the member's face first, from the head
    // afterwards. For a torus under a same-axis class both have to say line.
    EXPECT_EQ(c->GetQSMGType(), row.gtype);
    Reference* head = c->GetOrMakeHeadReference(true);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(Kind(head->GetEntityTag()), row.kind);
    EXPECT_EQ(c->GetQSMGType(), row.gtype) << "described by its head now";
    c->Destroy();
    identical->Destroy();
    m_lx.EntityDelete(body);
  }
}

TEST_F(ClassGeometry, EmptyClassesDescribeNothingAndSubtypesFollowTheTable) {
  EquivalenceClass* empty = new EquivalenceClass(m_session, ZEM::EquivalenceClassTypeSamePlane);
  empty->RegisterWithInteraction();
  // With no member to look at, the kind falls back to a set, even though the type is same plane.
  EXPECT_EQ(empty->GetQSMGType(), DimSysGTypeSet);
  EXPECT_EQ(empty->GetOrMakeHeadReference(true), nullptr);
  // A first member seen through an instance describes nothing: the kind is the type's, and no
  // plane is made from an empty description.
  Instance* instance = Instance::Create(m_session, m_part, nullptr);
  // The reference is a good one, but its face is seen through an instance. The class can still
  // tell its kind from its type, yet it has no plane to build a head from, so asking for one gives
  // null instead of a plane in a wrong place.
  Reference* seen =
      Reference::Create(m_session, m_refs[0]->GetEntityTag(), instance, nullptr, nullptr);
  ASSERT_NE(seen, nullptr);
  EquivalenceClass* placed = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                      std::vector<Object*>{seen});
  EXPECT_EQ(placed->GetQSMGType(), DimSysGTypePlane);
  EXPECT_EQ(placed->GetOrMakeHeadReference(true), nullptr);
  // The subtype says how the shared feature is derived from the member's own shape. A torus under
  // a same-plane class gives GeometrySubtype3 because its plane has to be worked out, while a
  // plane gives None because it already is one.
  struct Row {
    ZEM::EquivalenceClassType type;
    DimSysGType gtype;
    GeometrySubtype subtype;
  } rows[] = {
      {ZEM::EquivalenceClassTypeSamePlane, DimSysGTypeTorus, GeometrySubtype3},
      {ZEM::EquivalenceClassTypeSamePlane, DimSysGTypeCircle, GeometrySubtype3},
      {ZEM::EquivalenceClassTypeSamePlane, DimSysGTypePlane, GeometrySubtypeNone},
      {ZEM::EquivalenceClassTypeSameCentre, DimSysGTypeSphere, GeometrySubtypeNone},
      {ZEM::EquivalenceClassTypeSameCentre, DimSysGTypeCircle, GeometrySubtype1},
      {ZEM::EquivalenceClassTypeSameAxis, DimSysGTypeCircle, GeometrySubtypeNone},
  };
  for (const Row& row : rows)
    EXPECT_EQ(EquivalenceClass::GetGeometrySubtype(row.type, row.gtype), row.subtype)
        << row.type << " " << row.gtype;
}

}  // namespace
}  // namespace modeltest

#include "model/objects/EquivalenceClassReference.h"

namespace modeltest {
namespace {

// A part's same-plane class placed twice in an assembly.
class AssemblyClasses : public Classes {
 protected:
  // Both instances are made without a transform, so they lie in one place. The tests tell them
  // apart by pointer, not by position.
  void SetUp() override {
    Classes::SetUp();
    m_plane = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                       std::vector<Object*>{m_refs[0]});
    m_left = Instance::Create(m_session, m_part, nullptr);
    m_right = Instance::Create(m_session, m_part, nullptr);
  }
  // Takes the base class so that one helper serves face references and class references alike.
  static bool HasClass(ReferenceBase* reference, EquivalenceClass* c) {
    std::vector<EquivalenceClass*> holders;
    reference->GetEquivalenceClasses(holders);
    return std::find(holders.begin(), holders.end(), c) != holders.end();
  }

  EquivalenceClass* m_plane = nullptr;
  Instance* m_left = nullptr;
  Instance* m_right = nullptr;
};

// Each member kind through adding, replacing, removing and removing all: the member's side of
// the binding follows the class's member list.
TEST_F(AssemblyClasses, EveryMemberKindIsBoundWhileItIsAMember) {
  // A class and an instance share a single class reference, so m_plane yields two, one for each
  // instance. The third member of that row needs a second class.
  EquivalenceClass* other = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                     std::vector<Object*>{m_refs[1]});
  auto plane = [&](Reference* reference) -> Object* {
    return EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                    std::vector<Object*>{reference});
  };
  auto seen = [&](EquivalenceClass* target, Instance* instance) -> Object* {
    return EquivalenceClassReference::Create(m_session, target, instance, nullptr);
  };
  struct Row {
    const char* kind;
    std::vector<Object*> members;  // three of the kind
    // Asks the member whether it is bound to the class, in the way that suits its kind. The
    // class's own list is checked directly in the loop.
    std::function<bool(Object*, EquivalenceClass*)> bound;
  } rows[] = {
      {"reference",
       {m_refs[2], m_refs[3], m_refs[4]},
       [](Object* m, EquivalenceClass* c) { return HasClass(dynamic_cast<Reference*>(m), c); }},
      {"class",
       {plane(m_refs[2]), plane(m_refs[3]), plane(m_refs[4])},
       [](Object* m, EquivalenceClass* c) {
         return dynamic_cast<EquivalenceClass*>(m)->HasParent(c);
       }},
      {"class reference",
       {seen(m_plane, m_left), seen(m_plane, m_right), seen(other, m_left)},
       [](Object* m, EquivalenceClass* c) {
         auto* reference = dynamic_cast<EquivalenceClassReference*>(m);
         const bool held = HasClass(reference, c);
         // A class reference has a second link: the class it points to counts it as a parent only
         // while some class holds it. Just creating the reference does not bind it there.
         const bool using_ = reference->GetEquivalenceClass()->HasParent(reference);
         EXPECT_EQ(held, using_) << "both sides of a class reference move together";
         return held;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    Object* first = row.members[0];
    Object* second = row.members[1];
    Object* third = row.members[2];
    // The list goes through {first}, {first, second}, {third, second}, {second} and {}. After each
    // step the member that came or went is asked, so a binding that is left over or missing shows
    // at the step that caused it.
    EquivalenceClass* c = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSameShape,
                                                   std::vector<Object*>{first});
    EXPECT_TRUE(row.bound(first, c));
    c->AddMember(second);
    EXPECT_TRUE(row.bound(second, c));
    EXPECT_EQ(c->ReplaceMember(0, third), first);
    EXPECT_FALSE(row.bound(first, c));
    EXPECT_TRUE(row.bound(third, c));
    EXPECT_TRUE(c->RemoveMember(third));
    EXPECT_FALSE(row.bound(third, c));
    EXPECT_EQ(c->GetMembers(), std::vector<Object*>{second});
    EXPECT_TRUE(c->RemoveAllMembers());
    EXPECT_FALSE(row.bound(second, c));
    EXPECT_TRUE(c->IsMemberListEmpty());
  }
}

TEST_F(AssemblyClasses, OneReferencePerClassAndInstanceOfItsPart) {
  bool existed = false;
  EquivalenceClassReference* first =
      EquivalenceClassReference::Create(m_session, m_plane, m_left, nullptr, &existed);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(existed);
  // Asking again for the same pair returns the existing reference and says so through the last
  // argument. The instance still lists it once.
  EXPECT_EQ(EquivalenceClassReference::Create(m_session, m_plane, m_left, nullptr, &existed),
            first);
  EXPECT_TRUE(existed);
  EXPECT_EQ(m_left->GetEquivalenceClassReferences(),
            std::vector<EquivalenceClassReference*>{first});

  const int32_t loose = fx::Block(3, 3, 3, fx::Vec(0, 60, 0));
  // This instance places a loose body, so it does not show the part that m_plane belongs to, and
  // the pairing is refused. No instance at all is refused too.
  Instance* elsewhere = Instance::Create(m_session, ZEMBody(loose), nullptr);
  EXPECT_EQ(EquivalenceClassReference::Create(m_session, m_plane, elsewhere, nullptr), nullptr)
      << "an instance of another part";
  EXPECT_EQ(EquivalenceClassReference::Create(m_session, m_plane, nullptr, nullptr), nullptr);
  // The instance goes before the body that it places.
  elsewhere->Destroy();
  m_lx.EntityDelete(loose);
}

TEST_F(AssemblyClasses, AssemblyClassWalksThroughItsInstancesAndGoesWithThem) {
  EquivalenceClassReference* left =
      EquivalenceClassReference::Create(m_session, m_plane, m_left, nullptr);
  EquivalenceClassReference* right =
      EquivalenceClassReference::Create(m_session, m_plane, m_right, nullptr);
  EquivalenceClass* assembly = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSamePlane, std::vector<Object*>{left, right});
  // The members lie in two instances, so no single part owns the class.
  EXPECT_TRUE(assembly->IsOwningPartNull());
  EXPECT_EQ(EquivalenceClass::ToString(assembly),
            "SP(id:" + std::to_string(assembly->GetEntityId()) + ")");
  std::vector<Instance*> instances;
  EXPECT_EQ(assembly->GetInstances(instances), 2);
  EXPECT_EQ(instances, (std::vector<Instance*>{m_left, m_right}));
  std::vector<EquivalenceClass*> parents;
  // The vector still holds the two instances from the call above, and the list of parents has to
  // be matched against a clean one.
  instances.clear();
  m_plane->GetParents(parents, instances);
  // Here the parent is named twice, once for each instance it is reached through. The two lists
  // run in parallel: entry 0 is the assembly class by way of m_left and entry 1 the same class by
  // way of m_right.
  EXPECT_EQ(parents, (std::vector<EquivalenceClass*>{assembly, assembly}));
  EXPECT_EQ(instances, (std::vector<Instance*>{m_left, m_right}));
  EXPECT_EQ(m_plane->GetUsingReferenceCount(), 2);
  std::vector<RefDefPair> pairs;
  assembly->GetAllReferences(pairs, false);
  const int32_t face = m_refs[0]->GetEntityTag();
  // The same face appears twice, since a pair is a face together with the instance it is seen
  // through.
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{{face, m_left}, {face, m_right}}));
  EXPECT_EQ(left->GetParentEquivalenceClass(), assembly);

  const int32_t mark = m_session->CreateMark();
  // Destroying the instance takes its class reference along, which leaves the assembly class with
  // {right} and m_plane with one user. The assembly class survives because it still has a member.
  m_left->Destroy();
  EXPECT_EQ(assembly->GetMembers(), std::vector<Object*>{right}) << "its reference went with it";
  EXPECT_EQ(m_plane->GetUsingObjectCount(), 1);
  // Now the target of the remaining reference goes. The reference cannot outlive it, so it leaves
  // the assembly class, which ends up empty, and the instance, which ends up with no class
  // references.
  m_plane->Destroy();
  EXPECT_TRUE(assembly->IsMemberListEmpty()) << "the class takes its references in every instance";
  EXPECT_TRUE(m_right->GetEquivalenceClassReferences().empty());
  // A single roll undoes both destructions, the later one first. The lookup by class and instance
  // has to be filed again as well, or a later Create would make a second reference for the same
  // pair.
  m_session->RollToMark(mark);
  EXPECT_EQ(assembly->GetMembers(), (std::vector<Object*>{left, right}));
  EXPECT_EQ(m_plane->GetUsingObjectCount(), 2);
  EXPECT_EQ(m_session->FindInEquivalenceClassReferenceMap(m_plane, m_left), left);
  m_session->DeleteMark(mark);
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

TEST_F(AssemblyClasses, SnapshotElementFillsTheMemberPlaceLeftForIt) {
  EquivalenceClassReference* left =
      EquivalenceClassReference::Create(m_session, m_plane, m_left, nullptr);
  SnapshotXMLIO out("ZEMXML", false, false);
  ASSERT_TRUE(out.BeginElement("Objects", -1));
  // Writes the reference alone, so its class and instance have to be found in the live session by
  // their ids when it is read.
  ASSERT_TRUE(left->Serialize(out));
  out.EndElement(true, true);
  std::string text;
  out.GetXMLString(text);
  const std::string instanceId = std::to_string(m_left->GetEntityId());
  EXPECT_NE(text.find("instance=\"id" + instanceId + "\""), std::string::npos) << text;

  // An assembly class read before the reference kept its place empty.
  EquivalenceClass* assembly = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSamePlane, std::vector<Object*>{nullptr});
  ObjectsReader reader(text);
  // The waiting entry is filed under the ids of the target class and the instance, not under an id
  // of the reference, and names place 0 of the assembly class, where the null stands.
  reader.io.AddPendingClassMember(assembly->GetEntityId(),
                                  {m_plane->GetEntityId(), m_left->GetEntityId()}, 0);
  auto* read = dynamic_cast<EquivalenceClassReference*>(
      EquivalenceClassReference::CreateFromXML(m_session, reader.io));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetEquivalenceClass(), m_plane);
  EXPECT_EQ(read->GetInstance(), m_left);
  // Reading the reference puts it in the waiting place and binds it, and the entry is gone
  // afterwards.
  EXPECT_EQ(assembly->GetMembers(), std::vector<Object*>{read});
  EXPECT_EQ(read->GetParentEquivalenceClass(), assembly);
  EXPECT_FALSE(reader.io.HasPendingReferences());
  // Reading makes a new reference even though one exists for this pair, unlike Create, which
  // returns the existing one. The instance therefore lists both.
  EXPECT_EQ(m_left->GetEquivalenceClassReferenceCount(), 2);

  ObjectsReader bad(
      "<ZEMXML><Objects><EquivalenceClassReference id=\"id900\" instance=\"id899\" "
      "equivalenceClass=\"null\"/></Objects></ZEMXML>");
  EXPECT_EQ(EquivalenceClassReference::CreateFromXML(m_session, bad.io), nullptr);
  // The element was refused, but its id is entered in the map all the same.
  EXPECT_EQ(bad.io.GetIdMap().at(900), 3);
}

}  // namespace
}  // namespace modeltest
