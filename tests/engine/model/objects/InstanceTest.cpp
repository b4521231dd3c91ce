// Instances of parts and bodies on real blocks: transforms, back-lists, validity, comparison,
// destruction with their references, rollback and the snapshot element.
#include <map>
#include <string>

#include "../base/ModelTestSupport.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/base/RollbackAction.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Translation (1, 2, 3) and a bottom row that must be ignored.
const double kMoved[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}, {7, 7, 7, 7}};
// The same transform as kMoved with a proper bottom row, which is what kMoved is expected to turn
// into.
const double kMovedClean[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}, {0, 0, 0, 1}};

// Provides two separate blocks as bodies, the second moved 40 along x, so that tests can tell
// instances of different bodies apart. The helpers return validity codes and tell whether an
// object changed since a mark.
class Instances : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_first = ZEMBody(fx::Block());
    m_second = ZEMBody(fx::Block(5, 5, 5, fx::Vec(40, 0, 0)));
  }
  void TearDown() override {
    // The blocks are made by this fixture and deleted by it, before the base class tears down what
    // m_lx needs.
    for (const ZEMBody& body : {m_first, m_second}) m_lx.EntityDelete(body.GetTag());
    ReferenceSessionTest::TearDown();
  }
  std::vector<ZEM::InvalidityType> Codes(Instance* instance) {
    std::vector<TaggedEntity*> objects;
    std::vector<ZEM::InvalidityType> codes;
    // The return value is dropped, since an empty list of codes already means that the instance is
    // valid.
    instance->CheckValidity(objects, codes);
    return codes;
  }
  bool Journalled(RollableEntity* object, int32_t mark) {
    std::map<RollableEntity*, RollbackAction*> changes;
    // Collects what the session recorded since the mark; an object missing from the map has
    // reported no change.
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }

  ZEMBody m_first, m_second;
};

TEST_F(Instances, BodyInstanceKeepsItsTransformAndIgnoresTheBottomRow) {
  Instance* instance = Instance::Create(m_session, m_first, kMoved);
  Instance* clean = Instance::Create(m_session, m_first, kMovedClean);
  EXPECT_EQ(instance->GetZEMPart().GetParentBodies(), std::vector<ZEMBody>{m_first});
  EXPECT_EQ(instance->TestGetPart(), nullptr);
  // Creating an instance straight from a body also makes that body known to the session.
  EXPECT_EQ(m_session->TestGetSeenBodies().count(m_first), 1u);
  double out[16];
  Xform::ToMatrix4x4(instance->GetXform(), out);
  // The output is row by row, so an entry sits at 4 * row + column: 3, 7 and 11 hold the
  // translation 1, 2, 3, and 12 starts the bottom row, where the 7 passed in has become 0.
  EXPECT_EQ(out[3], 1);
  EXPECT_EQ(out[7], 2);
  EXPECT_EQ(out[11], 3);
  EXPECT_EQ(out[12], 0);
  EXPECT_EQ(out[15], 1);
  EXPECT_TRUE(Xform::IsEqual(instance->GetXform(), clean->GetXform()));
  // Comparing by id must give 0 exactly when the ids match, so this holds whatever ids the session
  // hands out.
  EXPECT_EQ(instance->Compare(clean, TaggedEntity::CompareModeById) == 0,
            instance->GetEntityId() == clean->GetEntityId());
  EXPECT_TRUE(Codes(instance).empty());
}

TEST_F(Instances, ValidityCodesOfPartsBodiesAndLists) {
  Part* part = Part::Create(m_session, {m_first, m_second});
  Instance* ofPart = Instance::Create(m_session, part, nullptr);
  EXPECT_EQ(part->GetInstances(), std::vector<Instance*>{ofPart});
  EXPECT_TRUE(Codes(ofPart).empty()) << "a Part with two bodies";

  Reference* reference = Reference::TestCreate(m_session, fx::Faces(m_first.GetTag())[0], nullptr);
  // Each kind builds an instance with one defect or none. In these rows a bad type code, tag or
  // entity id gives 2, missing bodies give 5 and a null entry in the reference list gives 1.
  struct Row {
    const char* name;
    int kind;
    Reference* entry;
    std::vector<int> codes;
  } rows[] = {
      {"wrong type code", 1, nullptr, {2}},
      {"no bodies", 2, nullptr, {5}},
      {"plain", 3, nullptr, {}},
      {"a null reference entry", 4, nullptr, {1}},
      {"a live reference entry", 5, reference, {}},
      {"tag given back", 6, nullptr, {2}},
      {"entity id 0", 7, nullptr, {2}},
      {"entity id past the session's counter", 8, nullptr, {2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Instance* instance =
        Instance::TestCreateInvalid(row.kind, m_session, m_first, nullptr, row.entry);
    ASSERT_NE(instance, nullptr);
    std::vector<int> codes;
    for (ZEM::InvalidityType code : Codes(instance)) codes.push_back(static_cast<int>(code));
    EXPECT_EQ(codes, row.codes);
  }
  // A kind that the helper does not build gives null.
  EXPECT_EQ(Instance::TestCreateInvalid(11, m_session, m_first, nullptr, nullptr), nullptr);

  // A Part this session does not know.
  Part* foreign = Part::Create(NewSession(), {m_second});
  // The foreign Part belongs to another session, so the instance is reported with code 1, as for a
  // null entry in the table above.
  Instance* broken = Instance::TestCreateInvalid(10, m_session, part, foreign);
  EXPECT_EQ(Codes(broken), std::vector<ZEM::InvalidityType>{static_cast<ZEM::InvalidityType>(1)});
  // The broken instance is taken out of the Part's list before it is destroyed, so the Part keeps
  // no pointer to it.
  part->RemoveInstance(broken);
  broken->TestDestroyInvalid(0);
  Instance* dead = Instance::Create(m_session, ZEMBody(fx::Block(1, 1, 1)), nullptr);
  // Deletes the body behind the instance's back. The instance still holds the tag, but it no
  // longer names a live body, which gives the same code 5 as having no bodies. A block of its own
  // is used so that m_first stays usable.
  m_lx.EntityDelete(dead->TestGetFirstBody().GetTag());
  EXPECT_EQ(Codes(dead), std::vector<ZEM::InvalidityType>{static_cast<ZEM::InvalidityType>(5)});
}

TEST_F(Instances, BackListsRemoveTheFirstEntryAndReportOnlyWhenFound) {
  Instance* instance = Instance::Create(m_session, m_first, nullptr);
  const int32_t face = fx::Faces(m_first.GetTag())[0];
  Reference* a = Reference::TestCreate(m_session, face, nullptr);
  Reference* b = Reference::TestCreate(m_session, fx::Faces(m_first.GetTag())[1], nullptr);
  // Set after the creation, so that just the list changes count as journalled.
  const int32_t mark = m_session->CreateMark();
  instance->RemoveReference(a);
  EXPECT_FALSE(Journalled(instance, mark)) << "absent: nothing reported";
  instance->AddReference(a);
  instance->AddReference(b);
  // The list is now a, b, a. Removing a takes the first entry and leaves b, a, so the order tells
  // which of the two was removed.
  instance->AddReference(a);
  instance->RemoveReference(a);
  EXPECT_EQ(instance->GetReferences(), (std::vector<Reference*>{b, a}));
  EXPECT_TRUE(Journalled(instance, mark));
  m_session->RollToMark(mark);
  EXPECT_EQ(instance->GetReferenceCount(), 0);
  m_session->DeleteMark(mark);
}

TEST_F(Instances, DestroyTakesItsReferencesAndRollbackBringsAllBack) {
  Part* part = Part::Create(m_session, {m_first});
  Instance* instance = Instance::Create(m_session, part, kMoved);
  // The outer mark lies before the references are created and the inner one, before, after them.
  // Rolling to the inner mark undoes the destruction alone; rolling on to this one also removes
  // the references.
  const int32_t mark = m_session->CreateMark();
  std::vector<int32_t> faces = fx::Faces(m_first.GetTag());
  Reference* a = Reference::TestCreate(m_session, faces[0], instance);
  Reference* b = Reference::TestCreate(m_session, faces[1], instance);
  ASSERT_EQ(instance->GetReferences(), (std::vector<Reference*>{a, b}));
  EXPECT_EQ(a->GetInstance(), instance);
  // Saved now because the lookups after Destroy must go by tag.
  const int32_t tags[] = {instance->GetTag(), a->GetTag(), b->GetTag()};
  const int32_t before = m_session->CreateMark();

  instance->Destroy();
  for (int32_t tag : tags)
    EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(tag), nullptr);
  // The Part's list is emptied at once, while the instance keeps its own list of references.
  EXPECT_TRUE(part->GetInstances().empty());
  EXPECT_EQ(instance->GetReferences(), (std::vector<Reference*>{a, b})) << "kept for rollback";

  m_session->RollToMark(before);
  // The tag must lead to the same object again, so pointers held from before the destruction are
  // good once more.
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(tags[0]), instance);
  EXPECT_EQ(part->GetInstances(), std::vector<Instance*>{instance});
  EXPECT_EQ(instance->GetReferences(), (std::vector<Reference*>{a, b}));
  EXPECT_EQ(a->GetInstance(), instance);
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  // The whole session is checked, as a link restored on one side only would leave it inconsistent.
  EXPECT_TRUE(m_session->CheckValidity(objects, codes));

  m_session->RollToMark(mark);
  EXPECT_EQ(instance->GetReferenceCount(), 0);
  // The marks are deleted newest first.
  m_session->DeleteMark(before);
  m_session->DeleteMark(mark);
}

TEST_F(Instances, CompareByTransformThenReferencesThenPart) {
  Interaction* other = NewSession();
  Instance* mine = Instance::Create(m_session, m_first, kMovedClean);
  double nearly[4][4] = {{1, 0, 0, 1 + 1e-9}, {0, 1, 0, 2}, {0, 0, 1, 3}, {0, 0, 0, 1}};
  // Stands on another body in another session and still compares equal below, so by content the
  // body itself does not count. The x translations differ by 1e-9, within the tolerance.
  Instance* theirs = Instance::Create(other, m_second, nearly);
  EXPECT_EQ(mine->Compare(theirs, TaggedEntity::CompareModeByContent), 0)
      << "a translation within 1e-8 is equal";
  Instance* busy = Instance::Create(other, m_second, nullptr);
  EXPECT_NE(mine->Compare(busy, TaggedEntity::CompareModeByContent), 0) << "other transform";

  // A second instance without references. Its transform equals that of theirs within the
  // tolerance, so the comparison goes on to the reference counts, 0 against 1, and gives a
  // negative result.
  Instance* fresh = Instance::Create(m_session, m_first, kMovedClean);
  Reference::TestCreate(other, fx::Faces(m_second.GetTag())[0], theirs);
  EXPECT_LT(fresh->Compare(theirs, TaggedEntity::CompareModeByContent), 0) << "fewer references";
  Part* part = Part::Create(m_session, {m_first});
  Instance* ofPart = Instance::Create(m_session, part, kMovedClean);
  // Transforms and reference counts are equal here, so having a Part is what decides.
  EXPECT_NE(ofPart->Compare(mine, TaggedEntity::CompareModeByContent), 0) << "a Part against none";
}

TEST_F(Instances, ReplaceBodyMakesABodyInstanceAndIsUndone) {
  Part* part = Part::Create(m_session, {m_first});
  Instance* instance = Instance::Create(m_session, part, nullptr);
  const int32_t mark = m_session->CreateMark();
  // Drops the link to the Part, makes m_second the single body and registers it as seen. The roll
  // below brings the Part back.
  instance->ReplaceBody(m_second);
  EXPECT_EQ(instance->TestGetPart(), nullptr);
  EXPECT_EQ(instance->GetZEMPart().GetParentBodies(), std::vector<ZEMBody>{m_second});
  EXPECT_EQ(m_session->TestGetSeenBodies().count(m_second), 1u);
  m_session->RollToMark(mark);
  EXPECT_EQ(instance->TestGetPart(), part);
  m_session->DeleteMark(mark);
}

// Reads "Objects" of the text as the snapshot reader does for instances.
SerializableObject* ReadInstance(Interaction* session, const std::string& text, SnapshotXMLIO& io) {
  // Opens the two outer elements so that the reader stands inside Objects, where CreateFromXML
  // looks for its element. These are EXPECT checks because the ASSERT macros cannot be used in a
  // function that returns a value.
  EXPECT_TRUE(io.LoadNodeFromString(text.c_str(), "ZEMXML"));
  EXPECT_TRUE(io.BeginElement("ZEMXML", -1));
  EXPECT_TRUE(io.BeginElement("Objects", -1));
  return Instance::CreateFromXML(session, io);
}

TEST_F(Instances, SnapshotOfAPartInstanceReadsBackAndBadElementsFail) {
  Part* part = Part::Create(m_session, {m_first});
  Instance* instance = Instance::Create(m_session, part, kMoved);
  SnapshotXMLIO out("ZEMXML", false, false);
  // Opened by hand, since Serialize writes just the instance and ReadInstance expects it inside
  // Objects.
  ASSERT_TRUE(out.BeginElement("Objects", -1));
  ASSERT_TRUE(instance->Serialize(out));
  out.EndElement(true, true);
  std::string text;
  out.GetXMLString(text);
  // For a Part with entity id 12 this is interactionPartRef="id12". It is used again below to
  // build the element that must fail.
  const std::string idRef = "interactionPartRef=\"id" + std::to_string(part->GetEntityId()) + "\"";
  EXPECT_NE(text.find(idRef), std::string::npos) << text;
  // An instance of a Part is written with its Part's id and without a body index.
  EXPECT_EQ(text.find("bodyIndex"), std::string::npos);

  // Read back into the same session: the Part gains the read instance.
  {
    SnapshotXMLIO io("ZEMXML", false, false);
    auto* read = dynamic_cast<Instance*>(ReadInstance(m_session, text, io));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->TestGetPart(), part);
    EXPECT_TRUE(Xform::IsEqual(read->GetXform(), instance->GetXform()));
    // The read instance is appended after the original one, so the Part now has two.
    EXPECT_EQ(part->GetInstances(), (std::vector<Instance*>{instance, read}));
  }
  {
    SnapshotXMLIO io("ZEMXML", false, false);
    // A body index of -1 reads as an instance without bodies and is not an error.
    auto* empty = dynamic_cast<Instance*>(ReadInstance(
        m_session, "<ZEMXML><Objects><Instance id=\"id90\" bodyIndex=\"-1\"/></Objects></ZEMXML>",
        io));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->GetZEMPart().GetParentBodies().empty());
  }
  {
    SnapshotXMLIO io("ZEMXML", false, false);
    // Names the real Part but adds partRef and bodyIndex to it. The read must give null and also
    // leave the Part's list at the two instances it had, with no entry for the failed one.
    const std::string bad = "<ZEMXML><Objects><Instance id=\"id91\" " + idRef +
                            " partRef=\"id1\" bodyIndex=\"2\"/></Objects></ZEMXML>";
    EXPECT_EQ(ReadInstance(m_session, bad, io), nullptr);
    EXPECT_EQ(part->GetInstances().size(), 2u) << "the failed read left nothing with the Part";
  }
}

}  // namespace
}  // namespace modeltest
