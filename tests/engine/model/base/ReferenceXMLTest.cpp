// References and parts written to snapshot XML and read back, on real bodies: the entity found
// again by class and kernel identifier in a received copy of its body and anchored anew, a
// construction's face through its construction number, free geometry through its
// virtual-geometry record, the form the non-persistent manager keeps, the behaviour read in any
// letter case with or without its prefix, and the codes of a failed read.
#include <lithocore/lx.h>

#include <functional>

#include "ModelTestSupport.h"
#include "foundation/EnumTexts.h"
#include "foundation/PartTransmit.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "toolkit/KWMUtils.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotPartRecord.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// One version is used for both writing and reading, so the two sides of a round trip agree on the
// form.
const ZEM::Version kVersion = ZEM::InterfaceManager::GetCurrentVersion();

// A document of the part records (each body inline) followed by "Objects" holding what `write`
// writes; the writer's body table is given its extra records first.
std::string Document(std::vector<SnapshotPartRecord> records,
                     const std::function<bool(SnapshotXMLIO&)>& write,
                     const std::vector<SnapshotXMLIO::BodyRecord>& extra = {}) {
  SnapshotXMLIO out("ZEMXML", false, false);
  // These entries have to be in place before the objects are written, because a reference finds
  // the number for its partRef in this table. They let a test name a body without writing it
  // inline.
  for (const SnapshotXMLIO::BodyRecord& record : extra)
    XMLObjectAddMappedBody(out, kVersion, record.tag, record.firstNumber, record.secondNumber,
                           record.isVirtualGeomPart);
  // The loop passes the records by non-const reference, which is why the function takes its own
  // copy of the list.
  for (SnapshotPartRecord& record : records)
    EXPECT_TRUE(DoIOPartRecord(record, kVersion, out, nullptr));
  EXPECT_TRUE(out.BeginElement("Objects", -1));
  EXPECT_TRUE(write(out));
  out.EndElement(true, true);
  std::string text;
  out.GetXMLString(text);
  return text;
}

// A reader whose part records are read (their bodies received into the kernel) and whose cursor
// stands on "Objects".
struct Reader {
  // Repeats the order in which Document writes: the root, then the part records, then Objects.
  // Reading the records first is required, since that is what receives the bodies and enters them
  // in the table that a reference's partRef is looked up in.
  explicit Reader(const std::string& text) {
    EXPECT_TRUE(io.LoadNodeFromString(text.c_str(), "ZEMXML"));
    EXPECT_TRUE(io.BeginElement("ZEMXML", -1));
    // Zero when the text has no part records, as in the handwritten ones; the loop is then skipped
    // and the test calls Map for the bodies it needs.
    const int count = io.GetChildElementCount("Part");
    for (int i = 0; i < count; ++i) {
      SnapshotPartRecord record;
      EXPECT_TRUE(DoIOPartRecord(record, kVersion, io, nullptr));
      records.push_back(record);
    }
    EXPECT_TRUE(io.BeginElement("Objects", -1));
  }
  // Enters a body that is already in the kernel under a part number and an index within that part.
  // A partRef of id7 with bodyIndex 1 is found as (7, 1), and one without a bodyIndex as index 0.
  void Map(int32_t tag, int first, int second, bool isVirtual = false) {
    XMLObjectAddMappedBody(io, kVersion, tag, first, second, isVirtual);
  }
  SnapshotXMLIO io{"ZEMXML", false, false};
  std::vector<SnapshotPartRecord> records;
};

// Copies of transmitted bodies, which keep their kernel identifiers.
std::vector<int32_t> Received(std::string& bytes) {
  LX_MEMORY_block_s block{};
  // The block points into the caller's string and copies nothing, so the string has to stay alive
  // and unchanged until the parts are received.
  block.n_bytes = static_cast<int>(bytes.size());
  block.bytes = bytes.data();
  std::vector<int32_t> parts;
  ReceivePartsFromBuffer(block, parts);
  return parts;
}

// The id given here becomes the number in partRef: a record with id 5 is referred to as id5. For
// free geometry the tag goes in as the single body and the record is marked as virtual.
SnapshotPartRecord Record(int id, int32_t body, bool isVirtual = false) {
  SnapshotPartRecord record(isVirtual);
  record.m_id = id;
  record.m_bodies.push_back(ZEMBody(body));
  return record;
}

// The pointer is captured, not the reference's contents, so the reference must still exist when
// Document calls the function.
std::function<bool(SnapshotXMLIO&)> Persistent(Reference* reference) {
  return [reference](SnapshotXMLIO& out) { return reference->Serialize(out); };
}

// A plain substring search over the whole text, body records included. A negative check therefore
// says that the word occurs nowhere, not just that the reference element lacks it.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class ReferenceXML : public ReferenceSessionTest {
 protected:
  // A plane at the given height that belongs to no body. The test owns it until a carrier body or
  // a deletion takes it.
  int32_t PlaneAt(double z) {
    const Vec origin(0, 0, z);
    const Dir normal(0, 0, 1);
    return m_lx.CreatePlane(&origin, &normal, nullptr, nullptr);
  }
};

TEST_F(ReferenceXML, AFaceReadIntoANewSessionOverAReceivedCopyKeepsItsIdentifierAndGetsANewGroup) {
  const int32_t body = fx::Block();
  const int32_t face = fx::Faces(body)[2];
  Reference* reference = Reference::TestCreate(m_session, face, nullptr);
  reference->SetUsingFeaturesKWMIdentifiers({7, 2});
  const std::vector<int32_t> groups = OwningGroups(face);
  ASSERT_EQ(groups.size(), 1u);
  // Taken after the reference is anchored, so the comparison after writing also covers the group
  // on the face.
  const std::string before = fx::Describe(body);

  const std::string text = Document({Record(5, body)}, Persistent(reference));
  EXPECT_EQ(fx::Describe(body), before) << "writing leaves the body and its group as they were";
  EXPECT_TRUE(Has(text, "partRef=\"id5\"")) << text;
  EXPECT_FALSE(Has(text, "bodyIndex")) << "index 0 is not written";
  EXPECT_TRUE(Has(text, "class=\"LX_CLASS_face\""));
  // The kernel identifier is written and not the tag. Tags are given out anew when a body is
  // received, while the identifier goes along with the face.
  EXPECT_TRUE(Has(text, "entityID=\"" + std::to_string(m_lx.EntityAskIdentifier(face)) + "\""));
  EXPECT_TRUE(Has(text, "<KWMId>7</KWMId>"));

  // Reading goes into a second session, which can take over the reference's id without meeting the
  // original that is still filed in the first.
  Interaction* other = NewSession();
  Reader reader(text);
  ASSERT_EQ(reader.records.size(), 1u);
  ASSERT_EQ(reader.records[0].m_bodies.size(), 1u);
  const ZEMBody copy = reader.records[0].m_bodies[0];
  // The received body must be a different one, or the checks below could pass by finding the
  // original face.
  ASSERT_NE(copy.GetTag(), body);
  Reference* read = Reference::CreateFromXML(other, reader.io);
  ASSERT_NE(read, nullptr);
  const int32_t readFace = read->GetEntityTag();
  EXPECT_EQ(GetOwningBodyTag(readFace), copy.GetTag());
  EXPECT_EQ(m_lx.EntityAskClass(readFace), LX_CLASS_face);
  // Class and identifier together pick out the face. The identifier alone is not enough, as the
  // test of failing reads shows with the right number under the wrong class.
  EXPECT_EQ(m_lx.EntityAskIdentifier(readFace), m_lx.EntityAskIdentifier(face));
  EXPECT_EQ(read->GetEntityId(), reference->GetEntityId());
  EXPECT_EQ(read->GetUsingFeaturesKWMIdentifiers(), (std::vector<int32_t>{7, 2}));
  // The copy came without the writer's group; the new one holds the new reference.
  const std::vector<int32_t> readGroups = OwningGroups(readFace);
  ASSERT_EQ(readGroups.size(), 1u);
  // The attribute of the new reference has to hang on the one group the face is in; this ties the
  // reference's own record to what the kernel holds.
  EXPECT_EQ(m_lx.AttribAskOwner(read->GetAttTag()), readGroups[0]);
  EXPECT_EQ(Reference::GetReferenceFromAttribute(other, read->GetAttTag()), read);
  EXPECT_EQ(Found(other, readFace), std::vector<Reference*>{read});
  // The face of the copy is anchored for the reading session alone, so the writing session finds
  // nothing there.
  EXPECT_TRUE(Found(m_session, readFace).empty());
  EXPECT_EQ(other->FindInReferenceMap(readFace, nullptr), read);
  EXPECT_EQ(other->TestGetSeenBodies().count(copy), 1u);
  // The writer's reference is untouched.
  EXPECT_EQ(OwningGroups(face), groups);
  EXPECT_EQ(Found(m_session, face), std::vector<Reference*>{reference});
}

TEST_F(ReferenceXML, AFaceOfAConstructionTravelsThroughItsConstructionNumber) {
  const int32_t body = fx::Block();
  const int32_t construction = fx::Block(1, 1, 1, fx::Vec(50, 0, 0));
  ASSERT_EQ(KWMUtils::BodyAddConstruction(kVersion, body, construction, nullptr), 0);
  const int32_t face = fx::Faces(construction)[3];
  Reference* reference = Reference::TestCreate(m_session, face, nullptr);

  // Just the owning block gets a record. Its construction travels inside it, and the reference
  // must still name the construction and not the block.
  const std::string text = Document({Record(5, body)}, Persistent(reference));

  Interaction* other = NewSession();
  Reader reader(text);
  ASSERT_EQ(reader.records.size(), 1u);
  const ZEMBody copy = reader.records[0].m_bodies[0];
  std::vector<int32_t> constructions;
  // The call returns the number of constructions, which has to be 1 for the lookup of element 0
  // below.
  ASSERT_EQ(copy.GetConstructions(kVersion, &constructions, true, nullptr), 1);
  // The face is named through the number its construction kept across the write and read.
  int number = 0, index = -1;
  // Looks the received construction up in the reader's table. The number found must be the one the
  // writer put in partRef; if the two sides numbered constructions differently, the reference
  // would lead to another body or to none.
  ASSERT_TRUE(XMLObjectFindMappedIds(reader.io, constructions[0], number, index));
  EXPECT_GT(number, 0);
  EXPECT_TRUE(Has(text, "partRef=\"id" + std::to_string(number) + "\"")) << text;
  Reference* read = Reference::CreateFromXML(other, reader.io);
  ASSERT_NE(read, nullptr);
  const int32_t readFace = read->GetEntityTag();
  // The owner has to be the construction itself. The block has faces too, and one of those with a
  // matching identifier would be the wrong answer.
  EXPECT_EQ(GetOwningBodyTag(readFace), constructions[0]);
  EXPECT_EQ(m_lx.EntityAskClass(readFace), LX_CLASS_face);
  EXPECT_EQ(m_lx.EntityAskIdentifier(readFace), m_lx.EntityAskIdentifier(face));
  EXPECT_EQ(Found(other, readFace), std::vector<Reference*>{read});
}

TEST_F(ReferenceXML, FreeGeometryComesBackFreeWithoutAGroup) {
  // Through an inline virtual-geometry record the record itself holds the geometry.
  const int32_t plane = PlaneAt(0);
  Reference* reference = Reference::Create(m_session, plane, nullptr, nullptr, nullptr);
  ASSERT_NE(reference, nullptr);
  // The third argument marks the record as virtual geometry, so the plane is written in place of a
  // body.
  const std::string text = Document({Record(8, plane, true)}, Persistent(reference));
  EXPECT_TRUE(Has(text, "isVirtualGeomPart=\"true\"")) << text;
  EXPECT_TRUE(Has(text, "class=\"LX_CLASS_plane\""));

  Interaction* other = NewSession();
  Reader reader(text);
  ASSERT_EQ(reader.records.size(), 1u);
  const int32_t received = reader.records[0].m_bodies[0].GetTag();
  // The record's entry is the plane itself here and not a body around it, so its tag can be
  // compared directly with the entity of the reference.
  EXPECT_TRUE(m_lx.EntityIsGeom(received));
  Reference* read = Reference::CreateFromXML(other, reader.io);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetEntityTag(), received);
  EXPECT_EQ(read->GetAttTag(), 0);
  EXPECT_TRUE(OwningGroups(received).empty());
  EXPECT_EQ(other->FindInReferenceMap(received, nullptr), read);

  // A part file of free geometry is received as a carrier body: the entity is taken out of it.
  const ZEMBody carrier = ZEMBody::MakeMinimumBodyWithGeom(PlaneAt(3));
  std::vector<int32_t> held;
  // Asks the carrier for its geometry to get the tag and identifier that the text below needs; the
  // plane is the one thing it holds.
  ASSERT_TRUE(m_lx.PartAskGeoms(carrier.GetTag(), held));
  ASSERT_EQ(held.size(), 1u);
  Reader fromFile(
      "<ZEMXML><Objects><Reference id=\"id50\" behavior=\"Modelling\" "
      "partRef=\"id9\" class=\"LX_CLASS_plane\" entityID=\"" +
      std::to_string(m_lx.EntityAskIdentifier(held[0])) + "\"/></Objects></ZEMXML>");
  // The virtual flag is what marks the body as a mere carrier, for which the reader detaches the
  // geometry instead of anchoring it where it lies.
  fromFile.Map(carrier.GetTag(), 9, 0, true);
  Reference* taken = Reference::CreateFromXML(other, fromFile.io);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->GetEntityTag(), held[0]);
  EXPECT_EQ(taken->GetAttTag(), 0);
  EXPECT_TRUE(m_lx.EntityIs(held[0])) << "free again, not deleted";
  std::vector<int32_t> left;
  // The plane has left the carrier but kept its tag, so deleting the carrier at the end does not
  // take the plane along.
  m_lx.PartAskGeoms(carrier.GetTag(), left);
  EXPECT_TRUE(left.empty());
  EXPECT_EQ(other->TestGetSeenBodies().count(carrier), 0u) << "a carrier is not a seen body";
  m_lx.EntityDelete(carrier.GetTag());
}

TEST_F(ReferenceXML, ADeadEntityTravelsAsTheNullClassWithBehaviourAndIdentifiers) {
  const int32_t body = fx::Block();
  Reference* reference = Reference::TestCreate(m_session, fx::Faces(body)[0], nullptr);
  reference->SetBehaviour(ZEM::ReferenceBehaviourPositioning);
  reference->SetUsingFeaturesKWMIdentifiers({3, 9});
  // Kills the face under the reference before anything is written, so there is no class,
  // identifier or body left to name.
  m_lx.EntityDelete(body);
  const std::string text = Document({}, Persistent(reference));
  EXPECT_TRUE(Has(text, "class=\"LX_CLASS_null\"")) << text;
  EXPECT_TRUE(Has(text, "behavior=\"ReferenceBehaviourPositioning\"")) << text;
  EXPECT_FALSE(Has(text, "entityID")) << text;
  EXPECT_FALSE(Has(text, "partRef")) << text;
  EXPECT_FALSE(Has(text, "instanceRef")) << text;
  // The id is kept and the reference destroyed before reading, because the text is read back into
  // the same session and the new reference takes over this id.
  const int32_t id = reference->GetEntityId();
  reference->Destroy();

  Reader reader(text);
  Reference* read = Reference::CreateFromXML(m_session, reader.io);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetEntityId(), id);
  EXPECT_EQ(read->GetEntityTag(), 0);
  EXPECT_EQ(read->GetAttTag(), 0);
  EXPECT_EQ(read->GetBehaviour(), ZEM::ReferenceBehaviourPositioning);
  EXPECT_EQ(read->GetUsingFeaturesKWMIdentifiers(), (std::vector<int32_t>{3, 9}));
  // With no entity and no instance the key is the pair (0, null), and the reference is filed under
  // it like any other.
  EXPECT_EQ(m_session->FindInReferenceMap(0, nullptr), read) << "filed under the pair it has";
}

TEST_F(ReferenceXML, BehaviourTextsAreReadInAnyCaseWithOrWithoutThePrefix) {
  const struct {
    const char* text;
    ZEM::ReferenceBehaviour behaviour;
  } rows[] = {
      {"ReferenceBehaviourPositioning", ZEM::ReferenceBehaviourPositioning},
      {"Positioning", ZEM::ReferenceBehaviourPositioning},
      {"POSITIONING", ZEM::ReferenceBehaviourPositioning},
      {"referencebehaviourpositioning", ZEM::ReferenceBehaviourPositioning},
      {"referencebehaviourmodelling", ZEM::ReferenceBehaviourModelling},
      {"Modelling", ZEM::ReferenceBehaviourModelling},
      {"sideways", ZEM::ReferenceBehaviourModelling},
      {"", ZEM::ReferenceBehaviourModelling},
  };
  // Raised before each use, so the 8 rows read ids 101 to 108 and none repeats.
  int id = 100;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    Reader reader("<ZEMXML><Objects><Reference id=\"id" + std::to_string(++id) + "\" behavior=\"" +
                  row.text + "\" class=\"LX_CLASS_null\"/></Objects></ZEMXML>");
    Reference* read = Reference::CreateFromXML(m_session, reader.io);
    ASSERT_NE(read, nullptr);
    // A text that names no behaviour, such as sideways, does not fail the read; the reference
    // comes back as Modelling.
    EXPECT_EQ(read->GetBehaviour(), row.behaviour);
    EXPECT_TRUE(read->GetUsingFeaturesKWMIdentifiers().empty());
    read->Destroy();
  }
}

TEST_F(ReferenceXML, AReadThatFailsRecordsItsCodeAndLeavesNothing) {
  const int32_t body = fx::Block();
  const int32_t face = fx::Faces(body)[1];
  const std::string identifier = std::to_string(m_lx.EntityAskIdentifier(face));
  const int32_t gone = fx::Block(1, 1, 1);
  m_lx.EntityDelete(gone);
  // The map goes from object id to the code recorded for it, so {77, 3} means that the reference
  // with id 77 failed with code 3. The two rows whose identifier does not match are different: the
  // read still gives null, but the map stays empty. A caller has to test the pointer and not rely
  // on a code being there.
  const struct {
    const char* name;
    std::string attributes;
    std::map<int, int> codes;
  } rows[] = {
      {"an instance id naming nothing", "instanceRef=\"id999\" class=\"LX_CLASS_face\"", {{77, 3}}},
      {"a part record naming no body",
       "partRef=\"id4\" class=\"LX_CLASS_face\" entityID=\"" + identifier + "\"",
       {{77, 1}}},
      {"a part record whose body is gone",
       "partRef=\"id6\" class=\"LX_CLASS_face\" entityID=\"" + identifier + "\"",
       {{77, 1}}},
      {"an identifier the body lacks",
       "partRef=\"id2\" class=\"LX_CLASS_face\" entityID=\"99999\"",
       {}},
      {"an identifier of another class",
       "partRef=\"id2\" class=\"LX_CLASS_edge\" entityID=\"" + identifier + "\"",
       {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Reader reader("<ZEMXML><Objects><Reference id=\"id77\" behavior=\"Modelling\" " +
                  row.attributes + "/></Objects></ZEMXML>");
    // Number 2 leads to the live block and number 6 to a tag whose body was deleted. Number 4 is
    // entered nowhere, which is the case of a part record naming no body.
    reader.Map(body, 2, 0);
    reader.Map(gone, 6, 0);
    EXPECT_EQ(Reference::CreateFromXML(m_session, reader.io), nullptr);
    EXPECT_EQ(reader.io.GetIdMap(), row.codes);
    EXPECT_TRUE(m_session->GetAllReferences().empty()) << "the failed object is destroyed";
    // No face may be left with a group, which would be the trace of a read that anchored first and
    // failed afterwards.
    for (int32_t each : fx::Faces(body)) EXPECT_TRUE(OwningGroups(each).empty());
  }
  // The same text with the right class reads.
  Reader reader(
      "<ZEMXML><Objects><Reference id=\"id77\" behavior=\"Modelling\" partRef=\"id2\" "
      "class=\"LX_CLASS_face\" entityID=\"" +
      identifier + "\"/></Objects></ZEMXML>");
  reader.Map(body, 2, 0);
  // Differs from the last failing row in the class alone, which shows that the class made that row
  // fail and not the body, the number or the identifier.
  Reference* read = Reference::CreateFromXML(m_session, reader.io);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetEntityTag(), face);
}

// Compared with the persistent form, this one also writes which objects use the reference, and
// reading it gives an object outside any session. The test reads the same text twice, over the
// original body and over a copy, because the attribute is lent only in the first case.
TEST_F(ReferenceXML, TheNonPersistentFormCarriesTheBoundObjectsAndAnchorsNothing) {
  const int32_t body = fx::Block();
  const int32_t face = fx::Faces(body)[0];
  Reference* reference = Reference::TestCreate(m_session, face, nullptr);
  auto* first = new TestObject(m_session);
  auto* gone = new TestObject(m_session);
  reference->AddObject(first);
  reference->AddObject(gone);
  reference->AddObject(first);
  std::string bytes;
  // The bytes are taken now, from the same state of the body that the text is written from, and
  // received further down as the copy.
  ASSERT_TRUE(TransmitBodyToBuffer(body, bytes));
  // No part record is written; the body is just entered in the writer's table as number 3, index
  // 0. Each reader below maps its own body to that same number.
  const std::string text = Document(
      {}, [&](SnapshotXMLIO& out) { return reference->SerializeNonPersistent(m_session, out); },
      {{body, false, 3, 0}});
  EXPECT_TRUE(Has(text, "<UsingObjects")) << text;
  EXPECT_TRUE(Has(text, "objId=\"id" + std::to_string(gone->GetEntityId()) + "\""));
  EXPECT_TRUE(Has(text, std::string("objType=\"") + EnumToText(ZEM::ObjectTypeCutOptions)));
  EXPECT_FALSE(Has(text, "UsingFeaturesKWMIdentifiers"));
  // Unbound and then destroyed after the text was written, so the text still lists an object id
  // that the session can no longer resolve.
  reference->RemoveObject(gone);
  gone->Destroy();

  // Over the same body: the session's reference of that id lends its attribute.
  Reader same(text);
  same.Map(body, 3, 0);
  Reference* read = Reference::CreateNonPersistentFromXML(m_session, same.io);
  ASSERT_NE(read, nullptr);
  // Without a session the object is in no map and no rollback, which is why it is given up with
  // Release and not with Destroy.
  EXPECT_EQ(read->GetInteraction(), nullptr);
  EXPECT_EQ(read->GetEntityTag(), face);
  // The attribute is that of the session's own reference. Two objects now point to one anchoring,
  // and releasing the one that was read must not take the group away.
  EXPECT_EQ(read->GetAttTag(), reference->GetAttTag());
  std::vector<Object*> objects;
  read->GetObjects(objects);
  // The lost one reads as a null entry, which the getters leave out.
  EXPECT_EQ(objects, (std::vector<Object*>{first, first}));
  EXPECT_EQ(OwningGroups(face).size(), 1u) << "no group made";
  EXPECT_EQ(m_session->GetAllReferences(), std::set<Reference*>{reference}) << "nothing filed";
  read->Release();

  // Over a received copy the entity differs, so nothing is lent.
  const std::vector<int32_t> parts = Received(bytes);
  ASSERT_EQ(parts.size(), 1u);
  Reader copy(text);
  copy.Map(parts[0], 3, 0);
  read = Reference::CreateNonPersistentFromXML(m_session, copy.io);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(GetOwningBodyTag(read->GetEntityTag()), parts[0]);
  // The id in the text still matches the session's reference, but its entity is the original face
  // and not the one of the copy, so the attribute tag stays 0.
  EXPECT_EQ(read->GetAttTag(), 0);
  read->Release();
  // The object was bound twice and each call removes one binding, so two calls are needed before
  // it is destroyed.
  reference->RemoveObject(first);
  reference->RemoveObject(first);
  first->Destroy();
}

TEST_F(ReferenceXML, APartAndAFaceOfItsSecondBodyTravelThroughOnePartRecord) {
  const int32_t first = fx::Block();
  const int32_t second = fx::SolidCylinder();
  Part* part = Part::Create(m_session, {ZEMBody(first), ZEMBody(second)});
  ASSERT_NE(part, nullptr);
  part->SetApplicationString("bracket");
  const int32_t face = fx::Faces(second)[1];
  Reference* reference = Reference::TestCreate(m_session, face, nullptr);
  // One part file holding both bodies, as a loaded file records them.
  const std::vector<SnapshotXMLIO::BodyRecord> table{{first, false, 7, 0}, {second, false, 7, 1}};
  // The part is written first and the reference second, and the reader below has to create them in
  // that same order.
  const std::string text = Document(
      {}, [&](SnapshotXMLIO& out) { return part->Serialize(out) && reference->Serialize(out); },
      table);
  // Both bodies share number 7, so the index is what tells the cylinder from the block. Index 0 is
  // the default and is left out of the text.
  EXPECT_TRUE(Has(text, "bodyIndex=\"1\"")) << text;

  std::string bytes;
  ASSERT_TRUE(TransmitBodiesToBuffer({first, second}, bytes));
  const std::vector<int32_t> parts = Received(bytes);
  ASSERT_EQ(parts.size(), 2u);
  Interaction* other = NewSession();
  Reader reader(text);
  // Received bodies come in the order in which they were transmitted, so entry 0 is the block and
  // entry 1 the cylinder. Swapping the two indices would send the reference to the block.
  reader.Map(parts[0], 7, 0);
  reader.Map(parts[1], 7, 1);
  Part* readPart = Part::CreateFromXML(other, reader.io);
  ASSERT_NE(readPart, nullptr);
  EXPECT_STREQ(readPart->GetApplicationString(), "bracket");
  const std::vector<ZEMBody> expected{ZEMBody(parts[0]), ZEMBody(parts[1])};
  EXPECT_EQ(readPart->GetParentBodies(), expected);
  for (const ZEMBody& body : expected) {
    EXPECT_EQ(other->TestGetSeenBodies().count(body), 1u);
    // Finding the part from each of its bodies shows that the read also linked the bodies back to
    // it, not just listed them in it.
    EXPECT_EQ(other->GetPart(body, true), readPart);
  }
  Reference* read = Reference::CreateFromXML(other, reader.io);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(GetOwningBodyTag(read->GetEntityTag()), parts[1]);
  EXPECT_EQ(m_lx.EntityAskIdentifier(read->GetEntityTag()), m_lx.EntityAskIdentifier(face));
  EXPECT_EQ(Found(other, read->GetEntityTag()), std::vector<Reference*>{read});

  // The second body unknown to the reader, or a toolkit construction there: code 1 for the part.
  const ZEMBody construction(fx::Block(1, 1, 1, fx::Vec(0, 60, 0)));
  ASSERT_EQ(KWMUtils::BodyAddConstruction(kVersion, parts[0], construction.GetTag(), nullptr), 0);
  // Zero stands for a second body that is not entered at all; the other round enters a
  // construction as index 1. The first body is valid both times, so the part has to fail as a
  // whole even when some of its bodies are good.
  for (int32_t second : {0, construction.GetTag()}) {
    Reader failing(text);
    failing.Map(parts[0], 7, 0);
    if (second != 0) failing.Map(second, 7, 1);
    EXPECT_EQ(Part::CreateFromXML(other, failing.io), nullptr);
    EXPECT_EQ(failing.io.GetIdMap(), (std::map<int, int>{{part->GetEntityId(), 1}}));
    // The part read earlier must be the sole one left, so the failed one was taken out again.
    EXPECT_EQ(other->GetParts(), std::vector<Part*>{readPart});
  }
}

TEST_F(ReferenceXML, APartReadsBackItsFieldsAndAProfileIdNamingNothingFailsIt) {
  auto* part = new Part(m_session);
  // The constructor is used directly here instead of Part::Create, so this call is made by hand
  // before the part is used.
  part->ObjectCreated();
  part->SetApplicationString("left bracket");
  const std::string text =
      Document({}, [part](SnapshotXMLIO& out) { return part->Serialize(out); });
  // Destroyed before reading, so the session's count of parts in the loop covers just what was
  // read.
  part->Destroy();
  EXPECT_TRUE(Has(text, "<InteractionPart")) << text;

  for (bool broken : {false, true}) {
    SCOPED_TRACE(broken);
    // The broken text is a part whose Profile has an id that no object in the session bears. It is
    // handwritten because the writer puts out the profiles a part has.
    Reader reader(broken ? "<ZEMXML><Objects><InteractionPart id=\"id1\" applicationString=\"left "
                           "bracket\"><Profile id=\"id4242\"/></InteractionPart></Objects></ZEMXML>"
                         : text);
    Part* read = Part::CreateFromXML(m_session, reader.io);
    EXPECT_EQ(read == nullptr, broken);
    EXPECT_EQ(m_session->GetParts().size(), broken ? 0u : 1u);
    if (read == nullptr) continue;
    EXPECT_STREQ(read->GetApplicationString(), "left bracket");
    EXPECT_TRUE(read->GetParentBodies().empty());
    // Needed for the next round, which expects 0 parts after its failed read; a part left over
    // from this round would be counted there.
    read->Destroy();
  }
}

}  // namespace
}  // namespace modeltest
