// Equivalence classes in snapshots: a session written and read back, members read after their
// class, type texts, and element forms that must fail.
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "../../xml/SnapshotTestSupport.h"
#include "ObjectsReader.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/Instance.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XMLDataFactory.h"

namespace snapshottest {
namespace {

namespace fx = zem::fixtures;

// Entity ids tie the written session to the one read back. The read session has objects of its
// own, so the tests never expect equal pointers across the two: they look up the counterpart by id
// and compare by content.
class ClassSnapshot : public LoadingSessionTest {
 protected:
  // The session written to a file and read into a new one; null when either step fails.
  Interaction* SaveAndLoad() {
    // A function that returns a value cannot use ASSERT, so a failed save is recorded with
    // ADD_FAILURE and passed on as null. Callers have to check for null before they touch the read
    // session; they print m_errors for a failure in Load.
    const std::string path = m_folder.File("session.xml");
    XMLData data;
    if (!data.SaveToFile(m_session, path.c_str())) {
      ADD_FAILURE() << ::testing::PrintToString(data.GetErrors());
      return nullptr;
    }
    return Load(path);
  }
  // Asking the result with [] for an id that is not there adds a null entry, which is why the
  // tests check a looked-up class for null before using it. Two classes with one id would collapse
  // into one entry, so a size check on the map also covers duplicates.
  static std::map<int, EquivalenceClass*> ById(Interaction* session) {
    std::map<int, EquivalenceClass*> out;
    for (EquivalenceClass* c : session->GetEquivalenceClasses()) out[c->GetEntityId()] = c;
    return out;
  }
};

TEST_F(ClassSnapshot, ClassesAndRedundantGroupsReadBackByContent) {
  const LX_TAG_t block = fx::Block();
  Part::Create(m_session, {ZEMBody(block)});
  const std::vector<int32_t> faces = fx::Faces(block);
  std::vector<Reference*> refs;
  for (int i = 0; i < 3; ++i) refs.push_back(Reference::TestCreate(m_session, faces[i], nullptr));
  EquivalenceClass* grouped = EquivalenceClass::Create(m_session, {refs[0], refs[1]});
  // The group under refs[0] holds one extra face, and the one under refs[1] is left without any.
  // Both kinds have to survive the file, and together they make the single redundant member
  // counted after loading.
  grouped->AddRedundantGroup(refs[0], {RefDefPair(faces[4], nullptr)});
  grouped->AddRedundantGroup(refs[1]);
  EquivalenceClass* plain = EquivalenceClass::Create(m_session, {refs[2]});
  EquivalenceClass* plane =
      EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                               std::vector<EquivalenceClass*>{grouped, plain});

  Interaction* read = SaveAndLoad();
  ASSERT_NE(read, nullptr) << ::testing::PrintToString(m_errors);

  auto byId = ById(read);
  ASSERT_EQ(byId.size(), 3u);
  // The parent class is compared along with its two members, so a mistake in the links between
  // classes shows as well as one inside a class.
  for (EquivalenceClass* mine : {grouped, plain, plane}) {
    EquivalenceClass* theirs = byId[mine->GetEntityId()];
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->Compare(theirs, TaggedEntity::CompareModeByContent), 0) << mine->GetEntityId();
  }
  EquivalenceClass* readGrouped = byId[grouped->GetEntityId()];
  EXPECT_TRUE(readGrouped->GetRedundantGroupsValid());
  std::vector<RefDefPair> redundant;
  ASSERT_EQ(readGrouped->GetRedundantMembers(redundant), 1);
  // The read session's own face, seen through no instance.
  EXPECT_NE(redundant[0].first, faces[4]);
  EXPECT_EQ(redundant[0].second, nullptr);
  // Written without a map, the class cannot vouch for one.
  EXPECT_FALSE(byId[plain->GetEntityId()]->GetRedundantGroupsValid());
  EXPECT_EQ(byId[plane->GetEntityId()]->GetMembers(),
            (std::vector<Object*>{readGrouped, byId[plain->GetEntityId()]}));
  // The parent link is not just a matter of the member list: the member class has to know its
  // parent again after loading.
  EXPECT_EQ(readGrouped->GetParentCount(), 1);
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  EXPECT_TRUE(read->CheckValidity(objects, codes));
}

// The coplanar boss tops of a block in one class with its head plane, the class placed twice in
// an assembly: heads, class references and the walks through them come back from a file.
TEST_F(ClassSnapshot, HeadsAndClassesSeenThroughInstancesReadBack) {
  const LX_TAG_t bosses = fx::BlockWithBossRow(2);
  Part* part = Part::Create(m_session, {ZEMBody(bosses)});
  LXUtils lx;
  // Each top is a class of its own; the plane class holds the two.
  std::vector<EquivalenceClass*> tops;
  // Picks the boss tops by geometry: planar faces whose origin lies at z = 34 within 1e-9. The
  // class test comes first in the condition, so the origin is looked at only for planes. The count
  // of 2 checked after the loop guards against a fixture whose height has changed.
  for (int32_t face : fx::Faces(bosses)) {
    Vec origin;
    Dir normal;
    if (lx.GetAnalyticData(face, nullptr, nullptr, &origin, &normal, nullptr, nullptr, nullptr,
                           nullptr, nullptr) == LX_CLASS_plane &&
        std::fabs(origin.z - 34) < 1e-9)
      tops.push_back(
          EquivalenceClass::Create(m_session, {Reference::TestCreate(m_session, face, nullptr)}));
  }
  ASSERT_EQ(tops.size(), 2u);
  EquivalenceClass* coplanar =
      EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane, tops);
  // The head has to exist before the session is saved, since the checks on the read head and the
  // count of six references below depend on it.
  ASSERT_NE(coplanar->GetOrMakeHeadReference(true), nullptr);
  // The shift of 50 runs along x, inside the plane z = 34. Both placements of the class therefore
  // still lie in one plane, and the assembly class describes a plane at z = 34 whichever instance
  // it is taken from.
  const double shifted[4][4] = {{1, 0, 0, 50}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  Instance* left = Instance::Create(m_session, part, nullptr);
  Instance* right = Instance::Create(m_session, part, shifted);
  EquivalenceClass* assembly = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSamePlane,
      std::vector<Object*>{EquivalenceClassReference::Create(m_session, coplanar, left, nullptr),
                           EquivalenceClassReference::Create(m_session, coplanar, right, nullptr)});

  Interaction* read = SaveAndLoad();
  ASSERT_NE(read, nullptr) << ::testing::PrintToString(m_errors);
  auto byId = ById(read);
  EquivalenceClass* readCoplanar = byId[coplanar->GetEntityId()];
  EquivalenceClass* readAssembly = byId[assembly->GetEntityId()];
  ASSERT_NE(readCoplanar, nullptr);
  ASSERT_NE(readAssembly, nullptr);
  EXPECT_EQ(coplanar->Compare(readCoplanar, TaggedEntity::CompareModeByContent), 0);
  EXPECT_EQ(assembly->Compare(readAssembly, TaggedEntity::CompareModeByContent), 0);

  // The head is the read session's own plane, bound to the read class, through both tops.
  Reference* head = readCoplanar->GetHeadReference();
  ASSERT_NE(head, nullptr);
  EquivalenceClass* headed = nullptr;
  // IsHeadReference also hands back the class that the head stands for, which must be the class of
  // the read session and not the one that was saved.
  ASSERT_TRUE(EquivalenceClass::IsHeadReference(head, &headed));
  EXPECT_EQ(headed, readCoplanar);
  Vec headOrigin;
  Dir headNormal;
  ASSERT_EQ(lx.GetAnalyticData(head->GetEntityTag(), nullptr, nullptr, &headOrigin, &headNormal,
                               nullptr, nullptr, nullptr, nullptr, nullptr),
            LX_CLASS_plane);
  EXPECT_NEAR(headOrigin.z, 34, 1e-9);
  EXPECT_TRUE(Dir::IsParallel(headNormal, Dir::ZAxis()));

  std::vector<Instance*> instances;
  ASSERT_EQ(readAssembly->GetInstances(instances), 2);
  // Instances come in the order of the members, so index 1 is the shifted one, and its x
  // translation shows that the transform was read too.
  EXPECT_EQ(instances[1]->GetXform().t[0], 50);
  std::vector<RefDefPair> pairs;
  readAssembly->GetAllReferences(pairs, true);
  ASSERT_EQ(pairs.size(), 6u) << "the head and two tops, through each instance";
  // The list is grouped by instance with the head in front: entries 0 to 2 belong to the first
  // instance and 3 to 5 to the second, so the heads stand at 0 and 3.
  EXPECT_EQ(pairs[0], RefDefPair(head->GetEntityTag(), instances[0]));
  EXPECT_EQ(pairs[3], RefDefPair(head->GetEntityTag(), instances[1]));
  std::vector<EquivalenceClass*> ancestors;
  readCoplanar->GetAncestors(ancestors);
  // The walk up starts with the class itself and names the assembly class once, although it is
  // reached through two instances.
  EXPECT_EQ(ancestors, (std::vector<EquivalenceClass*>{readCoplanar, readAssembly}));
  Vec placed;
  Dir placedNormal;
  EXPECT_EQ(readAssembly->GetGeometryDefinition(nullptr, &placed, &placedNormal, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, nullptr),
            LX_CLASS_plane);
  EXPECT_NEAR(placed.z, 34, 1e-9);
}

TEST_F(ClassSnapshot, MembersAndGroupKeysWrittenBeforeTheirClassesFindThemOnLoad) {
  const LX_TAG_t block = fx::Block();
  Part::Create(m_session, {ZEMBody(block)});
  const std::vector<int32_t> faces = fx::Faces(block);
  EquivalenceClass* first =
      EquivalenceClass::Create(m_session, {Reference::TestCreate(m_session, faces[0], nullptr)});
  EquivalenceClass* plane = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                     std::vector<EquivalenceClass*>{first});
  // Made after the class that takes it, so written after it.
  EquivalenceClass* later =
      EquivalenceClass::Create(m_session, {Reference::TestCreate(m_session, faces[1], nullptr)});
  // By now plane has its place in the session ahead of later, so its element names an id that the
  // reader has not met yet, once as a member and once as the key of a redundant group. The two are
  // resolved separately and are checked separately below.
  plane->AddMember(later);
  plane->AddRedundantGroup(later, {RefDefPair(faces[3], nullptr)});

  const std::string path = m_folder.File("session.xml");
  XMLData data;
  ASSERT_TRUE(data.SaveToFile(m_session, path.c_str()));
  std::ifstream file(path);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The closing quote is part of the search text, so id 9 cannot be found inside id 90.
  auto element = [&](EquivalenceClass* c) {
    return text.find("<EquivalenceClass id=\"id" + std::to_string(c->GetEntityId()) + "\"");
  };
  ASSERT_NE(element(later), std::string::npos);
  // Without this order in the file the test would pass and prove nothing about late members. A
  // missing plane element fails here too, because npos is the largest position there is.
  ASSERT_LT(element(plane), element(later));
  Interaction* read = Load(path);
  ASSERT_NE(read, nullptr) << ::testing::PrintToString(m_errors);
  auto byId = ById(read);
  EquivalenceClass* readPlane = byId[plane->GetEntityId()];
  EquivalenceClass* readLater = byId[later->GetEntityId()];
  ASSERT_NE(readPlane, nullptr);
  // The late member has to land in its own place behind first, not merely somewhere in the list.
  EXPECT_EQ(readPlane->GetMembers(), (std::vector<Object*>{byId[first->GetEntityId()], readLater}));
  EXPECT_TRUE(readLater->HasParent(readPlane));
  ASSERT_EQ(readPlane->TestGetRedundantGroups().count(readLater), 1u);
  EXPECT_EQ(readPlane->TestGetRedundantGroups().at(readLater).size(), 1u);
  EXPECT_EQ(plane->Compare(readPlane, TaggedEntity::CompareModeByContent), 0);
}

TEST_F(ClassSnapshot, GroupWaitingForATrueMemberThatNeverComesFailsTheObjects) {
  SnapshotXMLIO io("ZEMXML", false, false);
  // The group's key names id999, which no element here defines, so it is still waiting when the
  // objects end. The member array is left empty on purpose: nothing but the key can make the
  // reading fail.
  ASSERT_TRUE(io.LoadNodeFromString(
      "<ZEMXML><Objects><EquivalenceClass id=\"id900\" type=\"SamePlane\" "
      "headReference=\"null\"><MemberArray/><trueMemberToRedundantGroupsMap><mapElement>"
      "<SingletonList><TrueMember equivalenceClass=\"id999\"/></SingletonList>"
      "<RedundantGroup/></mapElement></trueMemberToRedundantGroupsMap></EquivalenceClass>"
      "</Objects></ZEMXML>",
      "ZEMXML"));
  ASSERT_TRUE(io.BeginElement("ZEMXML", -1));
  ASSERT_TRUE(io.BeginElement("Objects", -1));
  EXPECT_FALSE(CreateObjectsFromXML(m_session, io));
  // Group keys and members wait in separate lists. Only the first has something left, so a check
  // of pending references alone would miss this file.
  EXPECT_TRUE(io.HasPendingTrueMembers());
  EXPECT_FALSE(io.HasPendingReferences());
}

TEST_F(ClassSnapshot, SessionlessFormResolvesWithoutBinding) {
  const LX_TAG_t block = fx::Block();
  Part::Create(m_session, {ZEMBody(block)});
  Reference* face = Reference::TestCreate(m_session, fx::Faces(block)[0], nullptr);
  EquivalenceClass* member = EquivalenceClass::Create(m_session, {face});
  EquivalenceClass* plane = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                     std::vector<EquivalenceClass*>{member});

  // The class is written by itself, without the plane class that uses it, and is read back while
  // the originals are still in the session. The copy can therefore resolve its face to the live
  // object.
  SnapshotXMLIO out("ZEMXML", false, false);
  ASSERT_TRUE(out.BeginElement("Objects", -1));
  ASSERT_TRUE(member->SerializeNonPersistent(m_session, out));
  out.EndElement(true, true);
  std::string text;
  out.GetXMLString(text);

  ObjectsReader reader(text);
  EquivalenceClass* copy = EquivalenceClass::CreateNonPersistentFromXML(m_session, reader.io);
  ASSERT_NE(copy, nullptr) << text;
  EXPECT_EQ(copy->GetInteraction(), nullptr);
  EXPECT_EQ(copy->GetMembers(), std::vector<Object*>{face});
  std::vector<Object*> users;
  copy->GetUsingObjects(users);
  // The copy knows plane as its user, but plane goes on listing the original alone. The link runs
  // one way, so no list in the session points at the copy.
  EXPECT_EQ(users, std::vector<Object*>{plane});
  std::vector<EquivalenceClass*> bound;
  face->GetEquivalenceClasses(bound);
  EXPECT_EQ(bound, std::vector<EquivalenceClass*>{member}) << "the copy binds nothing";
  EXPECT_EQ(plane->GetMembers(), std::vector<Object*>{member});
  // Destroying the copy must not undo bindings that it never made: plane keeps member, checked
  // before and after.
  copy->Destroy();
  EXPECT_EQ(plane->GetMembers(), std::vector<Object*>{member});

  std::string broken = text;
  // The search text is 18 characters long, so the attribute goes in directly behind the element
  // name and its space. It names found data that does not exist, and a dangling id has to fail the
  // whole read instead of being dropped.
  broken.insert(broken.find("<EquivalenceClass ") + 18, "foundData=\"id12345\" ");
  ObjectsReader bad(broken);
  EXPECT_EQ(EquivalenceClass::CreateNonPersistentFromXML(m_session, bad.io), nullptr) << broken;
  // The failed read may not leave a second parent on member.
  EXPECT_EQ(member->GetParentCount(), 1);
}

TEST_F(ClassSnapshot, TypeTextsReadWithoutPrefixOrCase) {
  // The prefix may be missing and case does not matter. A text that matches no type does not fail
  // but gives Identical, so a misspelt type in a file goes unnoticed at this step.
  const struct {
    const char* text;
    ZEM::EquivalenceClassType type;
  } rows[] = {
      {"EquivalenceClassTypeSamePlane", ZEM::EquivalenceClassTypeSamePlane},
      {"SameAxis", ZEM::EquivalenceClassTypeSameAxis},
      {"equivalenceclasstypesameaxis", ZEM::EquivalenceClassTypeSameAxis},
      {"NoSuchType", ZEM::EquivalenceClassTypeIdentical},
      {"", ZEM::EquivalenceClassTypeIdentical},
  };
  for (const auto& row : rows)
    EXPECT_EQ(EquivalenceClass::GetTypeFromText(row.text), row.type) << row.text;
}

TEST_F(ClassSnapshot, MemberClassReadLaterFillsItsPlace) {
  ObjectsReader reader(
      "<ZEMXML><Objects>"
      "<EquivalenceClass id=\"id900\" type=\"SameDirection\" headReference=\"null\">"
      "<MemberArray><Member equivalenceClass=\"id901\"/></MemberArray></EquivalenceClass>"
      "<EquivalenceClass id=\"id901\" type=\"SamePlane\" headReference=\"null\">"
      "<MemberArray/></EquivalenceClass>"
      "</Objects></ZEMXML>");
  // Each call reads one element and moves on to the next. The parent comes first, and its member
  // id901 is not known yet.
  auto* parent =
      dynamic_cast<EquivalenceClass*>(EquivalenceClass::CreateFromXML(m_session, reader.io));
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->GetType(), ZEM::EquivalenceClassTypeSameDirection);
  // A null keeps the place, so the member can be put at its own index later. Code that walks
  // members has to expect such nulls while a file is being read.
  EXPECT_EQ(parent->GetMembers(), std::vector<Object*>{nullptr});
  EXPECT_TRUE(reader.io.HasPendingReferences());
  auto* member =
      dynamic_cast<EquivalenceClass*>(EquivalenceClass::CreateFromXML(m_session, reader.io));
  ASSERT_NE(member, nullptr);
  // Reading the second element fills the gap without any further call on the parent, sets the
  // member's parent and clears the pending entry.
  EXPECT_EQ(parent->GetMembers(), std::vector<Object*>{member});
  EXPECT_TRUE(member->HasParent(parent));
  EXPECT_FALSE(reader.io.HasPendingReferences());
}

TEST_F(ClassSnapshot, BrokenElementsFail) {
  const LX_TAG_t block = fx::Block();
  Part::Create(m_session, {ZEMBody(block)});
  Reference* face = Reference::TestCreate(m_session, fx::Faces(block)[0], nullptr);
  // The id belongs to a live reference, so this row cannot fail for a missing object, only for the
  // type of the class.
  const std::string faceMember =
      "<EquivalenceClass id=\"id900\" type=\"SamePlane\" headReference=\"null\"><MemberArray>"
      "<Member reference=\"id" +
      std::to_string(face->GetEntityId()) + "\"/></MemberArray></EquivalenceClass>";
  const std::string rows[] = {
      // Only a class of the identical type holds references.
      faceMember,
      // A class naming itself as member would make every walk below it endless.
      "<EquivalenceClass id=\"id900\" type=\"SamePlane\" headReference=\"null\">"
      "<MemberArray><Member equivalenceClass=\"id900\"/></MemberArray></EquivalenceClass>",
      // A member item of no kind.
      "<EquivalenceClass id=\"id900\" type=\"SamePlane\" headReference=\"null\">"
      "<MemberArray><Member/></MemberArray></EquivalenceClass>",
      // A head that names nothing.
      "<EquivalenceClass id=\"id900\" type=\"Identical\" headReference=\"id12345\">"
      "<MemberArray/></EquivalenceClass>",
  };
  for (const std::string& row : rows) {
    // A fresh reader for each row keeps ids and waiting entries of one failure out of the next;
    // the rows share id900.
    ObjectsReader reader(std::string("<ZEMXML><Objects>") + row + "</Objects></ZEMXML>");
    EXPECT_EQ(EquivalenceClass::CreateFromXML(m_session, reader.io), nullptr) << row;
  }
  // A refused element must leave nothing behind: no half-built class in the session, and no
  // binding on the face that the first row had named.
  EXPECT_TRUE(m_session->GetEquivalenceClasses().empty());
  std::vector<EquivalenceClass*> bound;
  face->GetEquivalenceClasses(bound);
  EXPECT_TRUE(bound.empty());
}

}  // namespace
}  // namespace snapshottest
