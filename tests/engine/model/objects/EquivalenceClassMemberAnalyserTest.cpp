// The member analyser over references of real faces and classes of them: the refusal codes member
// by member, the containment walks above references and classes, and the validity of classes it
// decides.
#include <algorithm>
#include <set>

#include "../base/ModelTestSupport.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

using Analyser = EquivalenceClassMemberAnalyser;
using Type = ZEM::EquivalenceClassType;

// Adds two bodies to the faces of the base fixture, each in a part of its own, and builds classes
// from them through two short helpers. The tests then ask the analyser about these objects: which
// members it takes and with what code, which classes lie above an object, and which object a pair
// of tags names. The references and classes belong to the session of the base fixture, while the
// two bodies made here are deleted here.
class MemberAnalyser : public PartFaceReferenceTest {
 protected:
  void SetUp() override {
    PartFaceReferenceTest::SetUp();
    // A second block of its own part, and a block with a hole for a cylinder.
    m_other = fx::Block(10, 20, 30, fx::Vec(50, 0, 0));
    // A part of its own puts this face outside the part of m_refs, which is what the row "a face
    // of another part" needs to get 107.
    Part::Create(m_session, {ZEMBody(m_other)});
    m_otherRef = Reference::TestCreate(m_session, fx::Faces(m_other)[0], nullptr);
    m_holed = fx::BlockWithHole();
    Part::Create(m_session, {ZEMBody(m_holed)});
    // The hole and the plane come from one body in one part, so the 112 for a cylinder after a
    // plane can only come from the geometry; faces of two parts would give 107 instead.
    m_hole = Reference::TestCreate(m_session, fx::FaceOfClass(m_holed, LX_CLASS_cyl), nullptr);
    m_holedPlane = Reference::TestCreate(m_session, fx::FaceOfClass(m_holed, LX_CLASS_plane),
                                         nullptr);
  }
  void TearDown() override {
    // The bodies go before the base fixture is taken down, since the deletion runs through its
    // m_lx.
    m_lx.EntityDelete(m_other);
    m_lx.EntityDelete(m_holed);
    PartFaceReferenceTest::TearDown();
  }
  EquivalenceClass* Identical(std::vector<Reference*> references) {
    return EquivalenceClass::Create(m_session, references);
  }
  EquivalenceClass* Of(Type type, std::vector<EquivalenceClass*> classes) {
    return EquivalenceClass::Create(m_session, type, classes);
  }

  int32_t m_other = 0;
  int32_t m_holed = 0;
  Reference* m_otherRef = nullptr;
  Reference* m_hole = nullptr;
  Reference* m_holedPlane = nullptr;
};

// Each row adds its members in order to a new analyser; the last one gives the answer.
TEST_F(MemberAnalyser, RefusalCodesMemberByMember) {
  // The class is not kept in a variable because the analyser has to find it from the reference:
  // m_refs[5] gives 109 with its class counted and 0 with that class ignored.
  Identical({m_refs[5]});
  EquivalenceClass* planeClass = Identical({m_refs[4]});
  EquivalenceClass* holeClass = Identical({m_hole});
  EquivalenceClass* inPlane = Identical({m_refs[3]});
  // Puts inPlane under a same-plane class, so that offering it to another one gives 109.
  // planeClass stays without a parent and is accepted with 0 by the same type.
  Of(ZEM::EquivalenceClassTypeSamePlane, {inPlane});
  // Built by the constructor and registered by hand, so that a class without members exists for
  // the row that expects 110.
  auto* empty = new EquivalenceClass(m_session, ZEM::EquivalenceClassTypeIdentical);
  empty->RegisterWithInteraction();
  Instance* instance = Instance::Create(m_session, m_part, nullptr);
  EquivalenceClass* plane = Of(ZEM::EquivalenceClassTypeSamePlane, {Identical({m_refs[2]})});
  // Stands for plane as seen through the instance. The rows offer the same thing in two forms, as
  // the class with the instance beside it and as this one object.
  auto* seen = EquivalenceClassReference::Create(m_session, plane, instance, nullptr);
  ASSERT_NE(seen, nullptr);
  const int32_t gone = fx::Block(1, 1, 1, fx::Vec(-50, 0, 0));
  // The reference has to be made while the block still exists, because its face is looked up
  // there; deleting the block afterwards leaves the reference without a face.
  Reference* dangling = Reference::TestCreate(m_session, fx::Faces(gone).front(), nullptr);
  m_lx.EntityDelete(gone);

  struct Row {
    const char* name;
    Type type;
    // When true, a parent of the analyser's own type no longer refuses a member but is required:
    // m_refs[5], which has one, gives 0, and m_refs[0], which has none, gives 111.
    bool ignoreSameTypeParent;
    std::vector<std::pair<Object*, Instance*>> members;
    int code;
    // Kept apart from the code because a zero code does not prove that the member was added: the
    // class reference offered together with an instance expects code 0 and false.
    bool added;
  };
  // Repeats are told apart by how the member came in: the same reference or class offered twice
  // directly gives 108, while the same class through the same instance twice gives 107. A direct
  // class after an instanced one gives 107 as well, so the two ways cannot be mixed in one
  // analyser.
  const Row rows[] = {
      {"a free face", Type::EquivalenceClassTypeIdentical, false, {{m_refs[0], nullptr}}, 0, true},
      {"the same reference twice", Type::EquivalenceClassTypeIdentical, false,
       {{m_refs[0], nullptr}, {m_refs[0], nullptr}}, 108, false},
      {"a reference in a same-plane class", Type::EquivalenceClassTypeSamePlane, false,
       {{m_refs[0], nullptr}}, 112, false},
      {"a face of another part", Type::EquivalenceClassTypeIdentical, false,
       {{m_refs[0], nullptr}, {m_otherRef, nullptr}}, 107, false},
      {"a cylinder after a plane", Type::EquivalenceClassTypeIdentical, false,
       {{m_holedPlane, nullptr}, {m_hole, nullptr}}, 112, false},
      {"a reference already in a class", Type::EquivalenceClassTypeIdentical, false,
       {{m_refs[5], nullptr}}, 109, false},
      {"the same, its class ignored", Type::EquivalenceClassTypeIdentical, true,
       {{m_refs[5], nullptr}}, 0, true},
      {"no class at all, classes ignored", Type::EquivalenceClassTypeIdentical, true,
       {{m_refs[0], nullptr}}, 111, false},
      {"no member", Type::EquivalenceClassTypeIdentical, false, {{nullptr, nullptr}}, 1, false},
      {"a dangling reference", Type::EquivalenceClassTypeIdentical, false, {{dangling, nullptr}},
       1, false},
      {"a part", Type::EquivalenceClassTypeIdentical, false, {{m_part, nullptr}}, 1, false},
      {"an identical class of a plane", Type::EquivalenceClassTypeSamePlane, false,
       {{planeClass, nullptr}}, 0, true},
      {"an identical class of a cylinder", Type::EquivalenceClassTypeSamePlane, false,
       {{holeClass, nullptr}}, 112, false},
      {"a class in an identical class", Type::EquivalenceClassTypeIdentical, false,
       {{planeClass, nullptr}}, 112, false},
      {"an empty class", Type::EquivalenceClassTypeSamePlane, false, {{empty, nullptr}}, 110,
       false},
      {"a class the type already holds", Type::EquivalenceClassTypeSamePlane, false,
       {{inPlane, nullptr}}, 109, false},
      {"the same class twice", Type::EquivalenceClassTypeSamePlane, false,
       {{planeClass, nullptr}, {planeClass, nullptr}}, 108, false},
      {"a class through an instance", Type::EquivalenceClassTypeSamePlane, false,
       {{plane, instance}}, 0, true},
      {"one instance twice", Type::EquivalenceClassTypeSamePlane, false,
       {{plane, instance}, {plane, instance}}, 107, false},
      {"direct after instanced", Type::EquivalenceClassTypeSamePlane, false,
       {{plane, instance}, {planeClass, nullptr}}, 107, false},
      {"instanced of another type", Type::EquivalenceClassTypeSameAxis, false,
       {{plane, instance}}, 112, false},
      {"a class reference", Type::EquivalenceClassTypeSamePlane, false, {{seen, nullptr}}, 0,
       true},
      {"a class reference with an instance", Type::EquivalenceClassTypeSamePlane, false,
       {{seen, instance}}, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Needs to be new for each row, since the analyser remembers its members; a shared one would
    // turn the many rows that start with m_refs[0] into duplicates.
    Analyser analyser(row.type);
    analyser.SetIgnoreSameTypeParent(row.ignoreSameTypeParent);
    // No row expects -1, so a call that leaves the code unwritten fails even where 0 is expected.
    ZEM::ResultType code = static_cast<ZEM::ResultType>(-1);
    bool added = false;
    // Code and flag are overwritten by each member, so the result of an earlier one is not checked
    // by itself. It shows indirectly: the second m_refs[0] can only give 108 if the first was
    // taken.
    for (const auto& [member, through] : row.members) added = analyser.AddMember(member, through, &code);
    EXPECT_EQ(static_cast<int>(code), row.code);
    EXPECT_EQ(added, row.added);
  }
}

// Two bosses on one block: the tops' identical classes under one same-plane class hold; a top
// taken into a second identical class makes the first class invalid, and so its parent.
TEST_F(MemberAnalyser, ValidityOfClassesOverCoplanarBossTops) {
  const int32_t row = fx::BlockWithBossRow(2);
  Part::Create(m_session, {ZEMBody(row)});
  std::vector<Reference*> tops;
  for (int32_t face : fx::Faces(row)) {
    Vec position;
    Dir normal;
    // Position and normal are looked at only after the class has matched, as && stops at the first
    // false term. For a plane square to z, every point on it has the same height, so the limit of
    // 32.0 does not depend on which point is returned.
    if (m_lx.GetAnalyticData(face, nullptr, nullptr, &position, &normal, nullptr, nullptr,
                             nullptr, nullptr, nullptr) == 4001 &&
        Dir::IsParallel(normal, Dir::ZAxis()) && position.z > 32.0)
      tops.push_back(Reference::TestCreate(m_session, face, nullptr));
  }
  // Has to stop the test when it fails, because tops[0] and tops[1] are read next.
  ASSERT_EQ(tops.size(), 2u);
  EquivalenceClass* left = Identical({tops[0]});
  EquivalenceClass* right = Identical({tops[1]});
  EquivalenceClass* plane = Of(ZEM::EquivalenceClassTypeSamePlane, {left, right});
  std::vector<TaggedEntity*> bad;
  std::vector<ZEM::InvalidityType> kinds;
  // The two lists are shared by the three calls, so the one check for emptiness below covers all
  // three classes.
  for (EquivalenceClass* c : {left, right, plane}) EXPECT_TRUE(c->CheckValidity(bad, kinds));
  EXPECT_TRUE(bad.empty());

  // The analyser seeded from the class refuses what the class already holds.
  Analyser seeded(*plane);
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  // The answer is 108, a repeated member, and not the 109 that a new analyser gives for a class
  // whose type already holds it. The members taken over from plane are therefore compared before
  // the parents of left.
  EXPECT_FALSE(seeded.AddMember(left, nullptr, &code));
  EXPECT_EQ(static_cast<int>(code), 108);

  EquivalenceClass* again = Identical({tops[0]});
  EXPECT_FALSE(left->CheckValidity(bad, kinds)) << "its top is now in two classes";
  // Only left was asked, so only left is listed, with one kind in the same position of the second
  // list.
  EXPECT_EQ(bad, std::vector<TaggedEntity*>{left});
  EXPECT_EQ(kinds, std::vector<ZEM::InvalidityType>{static_cast<ZEM::InvalidityType>(32)});
  // With the second class gone the top is in one class again and left passes: the answer follows
  // the present memberships and is not remembered from the failed check.
  again->Destroy();
  bad.clear();
  kinds.clear();
  EXPECT_TRUE(left->CheckValidity(bad, kinds));
  // This body is local to the test, and TearDown knows only the two bodies of the fixture.
  m_lx.EntityDelete(row);
}

// A same-direction class over a same-plane class over an identical class of a face.
TEST_F(MemberAnalyser, ContainmentAboveReferencesAndClasses) {
  EquivalenceClass* same = Identical({m_refs[0]});
  EquivalenceClass* plane = Of(ZEM::EquivalenceClassTypeSamePlane, {same});
  EquivalenceClass* direction = Of(ZEM::EquivalenceClassTypeSameDirection, {plane});

  // The last argument limits the search to direct members. m_refs[0] sits in same, and same sits
  // in plane, so plane answers false with true and true with false.
  EXPECT_TRUE(Analyser::IsExistingMembership(same, m_refs[0], true));
  EXPECT_FALSE(Analyser::IsExistingMembership(plane, m_refs[0], true)) << "only nested";
  EXPECT_TRUE(Analyser::IsExistingMembership(plane, m_refs[0], false));
  EXPECT_TRUE(Analyser::IsExistingMembership(direction, m_refs[0], false));
  EXPECT_FALSE(Analyser::IsExistingMembership(direction, m_refs[1], false));
  EXPECT_FALSE(Analyser::IsExistingMembership(nullptr, m_refs[0], false));

  std::vector<Object*> parents;
  // The return value is the number of classes found, and the list runs from the nearest to the
  // outermost: same, then plane, then direction.
  EXPECT_EQ(Analyser::GetAllParents(m_refs[0], parents), 3);
  EXPECT_EQ(parents, (std::vector<Object*>{same, plane, direction}));
  // The vector still holds the three classes from the walk above and ends up with plane alone, so
  // this call replaces the contents. It returns false for direction, which nothing holds.
  EXPECT_TRUE(Analyser::GetDirectParents(same, parents));
  EXPECT_EQ(parents, std::vector<Object*>{plane});
  EXPECT_FALSE(Analyser::GetDirectParents(direction, parents));

  EquivalenceClass* first = nullptr;
  // The return value is a status, not a count: 0 when a class was found and 1 when the reference
  // is in none.
  EXPECT_EQ(Analyser::GetFirstParentClass(m_refs[0], &first), 0);
  EXPECT_EQ(first, same);
  EXPECT_EQ(Analyser::GetFirstParentClass(m_refs[1], &first), 1);

  std::set<Object*> top;
  // Keeps only the outermost class of the chain; same and plane, which are passed on the way up,
  // do not appear.
  Analyser::CollectParentClasses(m_refs[0], top);
  EXPECT_EQ(top, std::set<Object*>{direction});
  // Emptied by the caller, so that direction from the first call cannot be mistaken for a result
  // of the second.
  top.clear();
  Analyser::CollectParentClasses(m_refs[1], top);
  EXPECT_EQ(top, std::set<Object*>{m_refs[1]}) << "in no class: itself";

  // A class two nested classes reach is listed once for each.
  EquivalenceClass* shape = Of(ZEM::EquivalenceClassTypeSameShape, {same});
  auto* shared = new EquivalenceClass(m_session, ZEM::EquivalenceClassTypeSameShape);
  shared->RegisterWithInteraction();
  // Closes a diamond: same is in plane and in shape, and both of these are in shared. The walk up
  // from same reaches shared by two paths.
  shared->AddMember(plane);
  shared->AddMember(shape);
  parents.clear();
  Analyser::GetAllParents(same, parents);
  // The list is not free of duplicates, so code that uses it must expect the same class more than
  // once or filter it itself.
  EXPECT_EQ(std::count(parents.begin(), parents.end(), shared), 2);
}

// An instance tag of 0 means a direct member. With an instance tag, a class resolves to the class
// reference made for that class and instance, not to the class itself, and a plain reference
// resolves to nothing.
TEST_F(MemberAnalyser, MemberObjectsByTag) {
  EquivalenceClass* plane = Of(ZEM::EquivalenceClassTypeSamePlane, {Identical({m_refs[0]})});
  Instance* instance = Instance::Create(m_session, m_part, nullptr);
  auto* seen = EquivalenceClassReference::Create(m_session, plane, instance, nullptr);
  const int32_t at = instance->GetTag();
  struct Row {
    const char* name;
    // A column of the table so that one row can pass null and expect null back.
    Interaction* session;
    int member;
    int instance;
    Object* found;
  } rows[] = {
      {"a reference", m_session, m_refs[1]->GetTag(), 0, m_refs[1]},
      {"a reference through an instance", m_session, m_refs[1]->GetTag(), at, nullptr},
      {"a class", m_session, plane->GetTag(), 0, plane},
      {"a class through an instance", m_session, plane->GetTag(), at, seen},
      {"a class reference", m_session, seen->GetTag(), 0, seen},
      {"an instance tag naming no instance", m_session, plane->GetTag(), m_refs[1]->GetTag(),
       nullptr},
      {"a part", m_session, m_part->GetTag(), 0, nullptr},
      {"no session", nullptr, m_refs[1]->GetTag(), 0, nullptr},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Analyser::FindMemberObject(row.session, row.member, row.instance), row.found)
        << row.name;
}

// Both functions are static and take plain values, so the tables run without a fixture or a
// session.
TEST(ClassAdmissibility, GeometryAndMemberClassTables) {
  using T = ZEM::EquivalenceClassType;
  // The answer depends on both columns together: 4001 is refused for the same-shape type and
  // allowed for the same-direction type, and 3003 is refused for same-plane and allowed for
  // same-axis.
  struct Geometry {
    T type;
    int geometry;
    bool allowed;
  } geometries[] = {
      {T::EquivalenceClassTypeSamePlane, 3003, false}, {T::EquivalenceClassTypeSameAxis, 3003, true},
      {T::EquivalenceClassTypeIdentical, 3005, true},  {T::EquivalenceClassTypeSameAxis, 3005, false},
      {T::EquivalenceClassTypeSameCentre, 2501, true}, {T::EquivalenceClassTypeSameShape, 4001, false},
      {T::EquivalenceClassTypeSameDirection, 4001, true}, {static_cast<T>(6), 4001, false},
  };
  for (const Geometry& row : geometries)
    EXPECT_EQ(EquivalenceClass::IsGeometryClassAllowed(row.type, row.geometry), row.allowed)
        << row.type << " " << row.geometry;
  // For an identical member class the third column takes part in the answer: 4002 is allowed under
  // a same-axis parent and refused under a same-plane one.
  struct Member {
    T parent;
    T member;
    int kind;
    bool allowed;
  } members[] = {
      {T::EquivalenceClassTypeSameDirection, T::EquivalenceClassTypeSameAxis, 500, true},
      {T::EquivalenceClassTypeSameDirection, T::EquivalenceClassTypeIdentical, 4001, false},
      {T::EquivalenceClassTypeSameAxis, T::EquivalenceClassTypeIdentical, 4002, true},
      {T::EquivalenceClassTypeSamePlane, T::EquivalenceClassTypeIdentical, 4002, false},
      {T::EquivalenceClassTypeIdentical, T::EquivalenceClassTypeIdentical, 4001, false},
  };
  for (const Member& row : members)
    EXPECT_EQ(EquivalenceClass::IsMemberClassAllowed(row.parent, row.member, row.kind), row.allowed)
        << row.parent << " " << row.member << " " << row.kind;
}

}  // namespace
}  // namespace modeltest
