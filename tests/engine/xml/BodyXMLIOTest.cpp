// Bodies inside snapshots and kernel entities found again through the body table, on real
// bodies of the kernel and toolkit stand-ins.
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include "SnapshotTestSupport.h"
#include "fixtures/Fixtures.h"
#include "foundation/PartTransmit.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"
#include "xml/BodyXMLIO.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotPartRecord.h"
#include "xml/XmlBase64Buffer.h"

namespace snapshottest {
namespace {

namespace fx = zem::fixtures;
// Writing and reading share this one version, so the round trips below compare like with like and
// do not cover a read under a different version.
const ZEM::Version kVersion = ZEM::InterfaceManager::GetCurrentVersion();

std::string Text(const SnapshotXMLIO& io) {
  std::string text;
  io.GetXMLString(text);
  return text;
}

// A reader over the text, its cursor on the text's root element.
bool Open(SnapshotXMLIO& reader, const std::string& text) {
  // BeginElement leaves the root open, so the reads that follow look among its children. If the
  // text does not load, && stops before the cursor is moved.
  return reader.LoadNodeFromString(text.c_str(), "ZEMXML") && reader.BeginElement("ZEMXML");
}

// ASSERT_TRUE leaves just this helper when it fails. The calling test goes on, and its own asserts
// on the reader stop it.
void ReadBack(const SnapshotXMLIO& writer, SnapshotXMLIO& reader) {
  ASSERT_TRUE(Open(reader, Text(writer)));
}

// The one "Body" element of the writer's document read back; its id goes out.
ZEMBody ReadBodyBack(const SnapshotXMLIO& writer, SnapshotXMLIO& reader, int& id) {
  // The function returns a value, so the fatal ASSERT macros cannot be used here. After a failed
  // read the body is still returned, and callers have to check it themselves.
  ZEMBody body;
  id = 0;
  EXPECT_TRUE(Open(reader, Text(writer)));
  EXPECT_TRUE(reader.DoIOBody(kVersion, &body, id, false, nullptr, nullptr));
  return body;
}

// The result is the length of the text Describe gives for the current partition, not a number of
// entities. Use it to compare the partition before and after a step, and do not expect it to rise
// by one per body.
int EntityCount() {
  LX_TAG_t partition = 0;
  LX_SESSION_ask_curr_partition(&partition);
  return static_cast<int>(fx::Describe(partition).size());
}

// The cast is unchecked, so BodyTable must stay the type behind GetBodyTable. The size is that of
// the current id context: it drops to 0 after BeginBodyIdContext.
int TableSize(SnapshotXMLIO& io) {
  return static_cast<int>(static_cast<SnapshotXMLIO::BodyTable*>(io.GetBodyTable())->size());
}

class BodyXMLIOTest : public KernelSessionTest {};

// The construction numbers of a body's constructions, in the table's order.
std::vector<int> ConstructionNumbers(SnapshotXMLIO& io, const ZEMBody& body) {
  std::vector<int> numbers;
  for (int32_t construction : body.GetConstructions(kVersion)) {
    // second starts at -1 so that the expected 0 has to come from the lookup. A lookup that finds
    // nothing also sets both numbers to 0, which is why the return value is checked too.
    int first = 0, second = -1;
    EXPECT_TRUE(XMLObjectFindMappedIds(io, construction, first, second));
    EXPECT_EQ(second, 0);
    numbers.push_back(first);
  }
  return numbers;
}

// Writing goes through the live body, so the test first records how the body and its constructions
// look, then compares after the write, and last reads the text into a second body in the same
// session.
TEST_F(BodyXMLIOTest, BlockWithConstructionsTravelsAndWritingChangesNothing) {
  ZEMBody block(fx::Block());
  ASSERT_EQ(KWMUtils::BodyAddConstruction(kVersion, block.GetTag(),
                                          fx::Block(1, 1, 1, fx::Vec(50, 0, 0)), nullptr),
            0);
  ASSERT_EQ(KWMUtils::BodyAddConstruction(kVersion, block.GetTag(), fx::SolidCylinder(), nullptr),
            0);
  const std::string before = fx::Describe(block.GetTag());
  // The order is kept as well as the tags, because the descriptions taken before and after the
  // write are matched by position.
  const std::vector<int32_t> constructions = block.GetConstructions(kVersion);
  std::vector<std::string> constructionsBefore;
  for (int32_t construction : constructions)
    constructionsBefore.push_back(fx::Describe(construction));

  SnapshotXMLIO writer;
  // The id goes in by reference and becomes the first number of the body's record, with 0 as the
  // second. The body is therefore looked up as 3, 0 in the writer and again in the reader.
  int id = 3;
  ASSERT_TRUE(writer.DoIOBody(kVersion, &block, id, false, nullptr, nullptr));
  // Stamps, contraction and removed entities are all undone.
  EXPECT_EQ(fx::Describe(block.GetTag()), before);
  // Fatal on a mismatch, since the loop below indexes both lists by the same position.
  ASSERT_EQ(block.GetConstructions(kVersion), constructions);
  for (size_t i = 0; i < constructions.size(); ++i)
    EXPECT_EQ(fx::Describe(constructions[i]), constructionsBefore[i]);
  // One record per construction, each with a number of its own, then the body's.
  EXPECT_EQ(TableSize(writer), 3);
  // Two constructions and the body make the three records counted above. This lookup shows that
  // the constructions did not take number 3 from the body.
  EXPECT_EQ(XMLObjectFindMappedTag(writer, 3, 0, nullptr), block.GetTag());
  const std::vector<int> numbers = ConstructionNumbers(writer, block);
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_GT(numbers[0], 0);
  EXPECT_GT(numbers[1], 0);
  EXPECT_NE(numbers[0], numbers[1]);
  EXPECT_NE(Text(writer).find("partitionTag"), std::string::npos);

  SnapshotXMLIO reader;
  int readId = 0;
  const ZEMBody copy = ReadBodyBack(writer, reader, readId);
  EXPECT_EQ(readId, 3);
  ASSERT_TRUE(copy.IsBody());
  // The original is still alive while the text is read, so the read must make a new body and not
  // hand back the old tag.
  EXPECT_NE(copy, block);
  EXPECT_EQ(fx::Faces(copy.GetTag()).size(), fx::Faces(block.GetTag()).size());
  EXPECT_EQ(XMLObjectFindMappedTag(reader, 3, 0, nullptr), copy.GetTag());
  // The constructions come back with their numbers, each stamped on its region alone.
  const std::vector<int32_t> readConstructions = copy.GetConstructions(kVersion);
  // Guards the loop below, which uses one index for the read constructions, their numbers and the
  // original constructions.
  ASSERT_EQ(readConstructions.size(), 2u);
  EXPECT_EQ(TableSize(reader), 3);
  EXPECT_EQ(ConstructionNumbers(reader, copy), numbers);
  EXPECT_EQ(copy.GetFaces(kVersion, nullptr, false), block.GetFaces(kVersion, nullptr, false));
  for (size_t i = 0; i < readConstructions.size(); ++i) {
    const ZEMBody construction(readConstructions[i]);
    EXPECT_TRUE(construction.IsConstruction(kVersion));
    EXPECT_EQ(XMLObjectFindMappedTag(reader, numbers[i], 0, nullptr), construction.GetTag());
    EXPECT_EQ(fx::Faces(construction.GetTag()).size(), fx::Faces(constructions[i]).size());
    std::vector<int32_t> crefs;
    // The construction's number in the table is also the id of a cref on the construction body, so
    // the number can be found from the kernel side. Exactly one cref may carry it.
    KWMUtils::BodyFindCrefsById(kVersion, construction.GetTag(), numbers[i], nullptr, &crefs,
                                nullptr);
    ASSERT_EQ(crefs.size(), 1u);
    EXPECT_EQ(KWMUtils::CrefAskType(kVersion, crefs[0], nullptr), 1);
    std::vector<int32_t> stamped;
    KWMUtils::CrefAskEntities(kVersion, crefs[0], &stamped, nullptr);
    EXPECT_EQ(stamped, std::vector<int32_t>{construction.GetFirstRegion()});
  }
}

TEST_F(BodyXMLIOTest, IdZeroWritesNoIdAndNoRecord) {
  ZEMBody block(fx::Block());
  SnapshotXMLIO writer;
  // This short form takes no id.
  ASSERT_TRUE(writer.DoIOBody(kVersion, &block, false));
  // The leading space makes the search match an attribute called exactly id, and not the tail of a
  // longer name such as bodyId.
  EXPECT_EQ(Text(writer).find(" id="), std::string::npos);
  EXPECT_NE(Text(writer).find("partitionTag"), std::string::npos);
  EXPECT_EQ(TableSize(writer), 0);
}

TEST_F(BodyXMLIOTest, LooseCurveTravelsThroughItsCarrier) {
  LXUtils lx;
  const Vec origin(0, 0, 0);
  const Dir axis(1, 0, 0);
  ZEMBody curve(lx.CreateLine(&origin, &axis, nullptr));
  ASSERT_TRUE(lx.EntityIsCurve(curve.GetTag()));
  // Counted after the line is created, so the curve is in both figures and a difference can come
  // from the write alone.
  const int entitiesBefore = EntityCount();
  SnapshotXMLIO writer;
  int id = 5;
  ASSERT_TRUE(writer.DoIOBody(kVersion, &curve, id, false, nullptr, nullptr));
  EXPECT_EQ(EntityCount(), entitiesBefore) << "the carrier is gone again";
  EXPECT_NE(Text(writer).find("isVirtualGeomPart=\"true\""), std::string::npos);

  SnapshotXMLIO reader;
  int readId = 0;
  const ZEMBody read = ReadBodyBack(writer, reader, readId);
  EXPECT_EQ(readId, 5);
  EXPECT_TRUE(lx.EntityIsCurve(read.GetTag()));
  EXPECT_EQ(GetOwningBodyTag(read.GetTag()), 0) << "no carrier body is left";
  // Starts as false, so the true checked below has to come from the reader's table, which must
  // keep the flag along with the tag.
  bool isVirtual = false;
  EXPECT_EQ(XMLObjectFindMappedTag(reader, 5, 0, &isVirtual), read.GetTag());
  EXPECT_TRUE(isVirtual);
}

TEST_F(BodyXMLIOTest, FailedReadsLeaveNoKernelEntities) {
  ZEMBody block(fx::Block());
  ZEMBody sheet(fx::Sheet(false));
  std::string twoParts;
  // Both bodies go into one transmit. The data is well formed, yet a Body element must hold a
  // single part, so the read has to refuse it.
  ASSERT_TRUE(TransmitBodiesToBuffer({block.GetTag(), sheet.GetTag()}, twoParts));
  XmlBase64Buffer buffer;
  const std::string twoPartsText = Base64Encode(
      buffer, reinterpret_cast<const unsigned char*>(twoParts.data()), twoParts.size(), true);
  struct Row {
    const char* name;
    std::string body;
  };
  // The rows fail at later and later points of the read. The last one matters most for the entity
  // count: its data can really be received, so parts made on the way to the failure must be gone
  // again.
  const Row rows[] = {
      {"no text", "<Body partitionTag=\"1\"/>"},
      {"not base64", "<Body partitionTag=\"1\">!!!not*base64!!!</Body>"},
      {"not a transmit", "<Body partitionTag=\"1\">QUJDREVGR0g=</Body>"},
      {"two parts", "<Body partitionTag=\"1\">" + twoPartsText + "</Body>"},
  };
  for (const Row& row : rows) {
    const int before = EntityCount();
    SnapshotXMLIO reader;
    ASSERT_TRUE(Open(reader, "<ZEMXML>" + row.body + "</ZEMXML>"))
        << row.name;
    // The body starts out valid, so IsValid turning false shows that a failed read clears what it
    // was given. The block itself stays in the partition, as the unchanged count shows.
    ZEMBody read(block.GetTag());
    EXPECT_FALSE(reader.DoIOBody(kVersion, &read, false)) << row.name;
    EXPECT_FALSE(read.IsValid()) << row.name;
    EXPECT_EQ(EntityCount(), before) << row.name;
  }
}

// DoIOPartRecord serves both directions: it writes with a fresh SnapshotXMLIO and reads with one
// opened on a text. In both, the record's id becomes the body's number in the table, here 4 with
// second number 0.
TEST_F(BodyXMLIOTest, PartRecordHoldsOneInlineBody) {
  SnapshotPartRecord record;
  record.m_id = 4;
  record.m_bodies.push_back(ZEMBody(fx::Block()));
  SnapshotXMLIO writer;
  ASSERT_TRUE(DoIOPartRecord(record, kVersion, writer, nullptr));
  EXPECT_EQ(XMLObjectFindMappedTag(writer, 4, 0, nullptr), record.m_bodies[0].GetTag());

  SnapshotXMLIO reader;
  ReadBack(writer, reader);
  SnapshotPartRecord read;
  ASSERT_TRUE(DoIOPartRecord(read, kVersion, reader, nullptr));
  EXPECT_EQ(read.m_id, 4);
  ASSERT_EQ(read.m_bodies.size(), 1u);
  EXPECT_TRUE(read.m_bodies[0].IsBody());
  EXPECT_EQ(XMLObjectFindMappedTag(reader, 4, 0, nullptr), read.m_bodies[0].GetTag());

  // A named part file: the "Body" child is not read.
  SnapshotXMLIO named;
  ASSERT_TRUE(Open(named,
                   "<ZEMXML><Part id=\"id6\" name=\"a.xmt_bin\"><Body>QUJD</Body></Part></ZEMXML>"));
  SnapshotPartRecord file;
  // A record with a name reads successfully without bodies, so callers must not take true to mean
  // that m_bodies holds anything.
  EXPECT_TRUE(DoIOPartRecord(file, kVersion, named, nullptr));
  EXPECT_EQ(file.m_name, "a.xmt_bin");
  EXPECT_TRUE(file.m_bodies.empty());
}

// The tags 11, 12 and 13 are plain numbers, not bodies made here; the test is about the table's
// bookkeeping alone.
TEST_F(BodyXMLIOTest, BodyTableAndItsContexts) {
  SnapshotXMLIO io;
  EXPECT_TRUE(XMLObjectAddMappedBody(io, kVersion, 11, 1, 0, false));
  EXPECT_TRUE(XMLObjectAddMappedBody(io, kVersion, 11, 1, 0, false)) << "same tag, same numbers";
  EXPECT_FALSE(XMLObjectAddMappedBody(io, kVersion, 12, 1, 0, false)) << "numbers taken";
  EXPECT_EQ(TableSize(io), 1);
  // A new context starts with an empty table and hides the outer records, so number 1 finds
  // nothing until the context ends and tag 11 is back.
  io.BeginBodyIdContext();
  EXPECT_EQ(TableSize(io), 0);
  EXPECT_EQ(XMLObjectFindMappedTag(io, 1, 0, nullptr), 0);
  io.EndBodyIdContext();
  EXPECT_EQ(XMLObjectFindMappedTag(io, 1, 0, nullptr), 11);
  EXPECT_TRUE(XMLObjectAddMappedBody(io, kVersion, 13, 5, 2, true));
  ZEM::SnapshotRepresentation representation;
  EXPECT_TRUE(ExportBodyTable(io, representation));
  const ZEM::SnapshotEntityDataArray& rows = representation.GetSnapshotEntityDataArray();
  // The refused tag 12 left no row: the two are 11 under 1, 0 and 13 under 5, 2.
  ASSERT_EQ(rows.GetSize(), 2);
  EXPECT_EQ(rows.GetAt(1).GetTag(), 13);
  EXPECT_EQ(rows.GetAt(1).GetFirstNumber(), 5);
  EXPECT_EQ(rows.GetAt(1).GetSecondNumber(), 2);
  EXPECT_TRUE(rows.GetAt(1).GetIsVirtualGeometryPart());
  // Both start at -1 to show that a failed lookup overwrites them with 0 and does not leave them
  // alone.
  int first = -1, second = -1;
  EXPECT_FALSE(XMLObjectFindMappedIds(io, 99, first, second));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
}

// ---- entities ----

TEST_F(BodyXMLIOTest, FaceOfTheSecondBodyOfARecord) {
  const ZEMBody first(fx::Block());
  const ZEMBody second(fx::SolidCylinder());
  std::string bytes;
  ASSERT_TRUE(TransmitBodiesToBuffer({first.GetTag(), second.GetTag()}, bytes));
  int32_t face = fx::Faces(second.GetTag())[1];

  SnapshotXMLIO writer;
  // Both bodies share the first number 7, and the second number tells them apart. For the face of
  // the second body that number 1 is what appears as bodyIndex in the text.
  XMLObjectAddMappedBody(writer, kVersion, first.GetTag(), 7, 0, false);
  XMLObjectAddMappedBody(writer, kVersion, second.GetTag(), 7, 1, false);
  ASSERT_TRUE(writer.BeginElement("Seed"));
  // With nullptr as element name the attributes go on the element already open, so Seed has to be
  // begun first. Given a name, as in the Missing read further down, the call looks for a child
  // element.
  ASSERT_TRUE(DoIOEntity(writer, face, nullptr, "id", "class", "bodyId", false));
  writer.EndElement();
  const std::string text = Text(writer);
  EXPECT_NE(text.find("bodyIndex=\"1\""), std::string::npos);
  EXPECT_NE(text.find("LX_CLASS_face"), std::string::npos);

  // Into received copies, which keep the kernel identifiers.
  LX_MEMORY_block_s block{};
  block.n_bytes = static_cast<int>(bytes.size());
  // The block points into the string and holds no copy, so bytes must stay alive and unchanged
  // until the parts are received.
  block.bytes = bytes.data();
  std::vector<int32_t> parts;
  ASSERT_EQ(ReceivePartsFromBuffer(block, parts), 2);
  SnapshotXMLIO reader;
  ReadBack(writer, reader);
  // The numbers must match those used for writing and follow the order of transmission. Swapping
  // the two parts would send the search for the face to the wrong body.
  XMLObjectAddMappedBody(reader, kVersion, parts[0], 7, 0, false);
  XMLObjectAddMappedBody(reader, kVersion, parts[1], 7, 1, false);
  ASSERT_TRUE(reader.BeginElement("Seed"));
  int32_t read = 0;
  ASSERT_TRUE(DoIOEntity(reader, read, nullptr, "id", "class", "bodyId", false));
  reader.EndElement();
  LXUtils lx;
  // The face is found by body and identifier, not by tag: it belongs to the received copy although
  // the original cylinder still exists.
  EXPECT_EQ(GetOwningBodyTag(read), parts[1]);
  EXPECT_EQ(lx.EntityAskIdentifier(read), lx.EntityAskIdentifier(face));
  EXPECT_TRUE(lx.EntityIsFace(read));
}

TEST_F(BodyXMLIOTest, DeadAndMissingEntities) {
  const ZEMBody block(fx::Block());
  std::vector<int32_t> faces = fx::Faces(block.GetTag());
  SnapshotXMLIO writer;
  XMLObjectAddMappedBody(writer, kVersion, block.GetTag(), 2, 0, false);
  int32_t deadTag = 0;
  {
    ZEMBody doomed(fx::Block());
    // The tag has to be taken while the body lives; after Delete it names an entity that is gone.
    deadTag = fx::Faces(doomed.GetTag())[0];
    doomed.Delete(kVersion);
  }
  // Without force an unknown body fails; with force a dead entity is written as null.
  ASSERT_TRUE(writer.BeginElement("Dead"));
  // DoIOEntity takes the entity by reference, as it also reads into it, so a copy is passed and
  // deadTag stays as it was for the list below.
  int32_t copy = deadTag;
  EXPECT_FALSE(DoIOEntity(writer, copy, nullptr, "id", "class", "bodyId", false));
  EXPECT_TRUE(DoIOEntity(writer, copy, nullptr, "id", "class", "bodyId", true));
  writer.EndElement();
  EXPECT_NE(Text(writer).find("LX_CLASS_null"), std::string::npos);
  // A list writes only the live entries.
  std::vector<int32_t> list{faces[1], deadTag, faces[2]};
  ASSERT_TRUE(writer.BeginElement("List"));
  // Unlike the single write without force, the dead entry does not fail the list. It is skipped,
  // so three entries go in and two come back, in their order.
  ASSERT_TRUE(DoIOEntityArray(writer, "Item", list, false));
  writer.EndElement();

  SnapshotXMLIO reader;
  ReadBack(writer, reader);
  XMLObjectAddMappedBody(reader, kVersion, block.GetTag(), 2, 0, false);
  ASSERT_TRUE(reader.BeginElement("Dead"));
  // Any value other than 0 would do: it shows that reading a null entity sets the result and does
  // not just leave it.
  int32_t read = 123;
  EXPECT_TRUE(DoIOEntity(reader, read, nullptr, "id", "class", "bodyId", false));
  EXPECT_EQ(read, 0);
  read = 123;
  EXPECT_TRUE(DoIOEntity(reader, read, "Missing", "id", "class", "bodyId", false));
  EXPECT_EQ(read, 0) << "a missing element reads as 0";
  reader.EndElement();
  ASSERT_TRUE(reader.BeginElement("List"));
  std::vector<int32_t> readList;
  ASSERT_TRUE(DoIOEntityArray(reader, "Item", readList, false));
  reader.EndElement();
  EXPECT_EQ(readList, (std::vector<int32_t>{faces[1], faces[2]}));
}

TEST_F(BodyXMLIOTest, EntityWithoutClassReadsAsFace) {
  const ZEMBody block(fx::Block());
  LXUtils lx;
  const int32_t face = fx::Faces(block.GetTag())[3];
  // The text is written by hand to leave out both the class and the body index. Body id2 is
  // matched by the record with first number 2 and second number 0.
  const std::string text = "<ZEMXML><E id=\"" + std::to_string(lx.EntityAskIdentifier(face)) +
                           "\" bodyId=\"id2\"/></ZEMXML>";
  SnapshotXMLIO reader;
  ASSERT_TRUE(Open(reader, text));
  XMLObjectAddMappedBody(reader, kVersion, block.GetTag(), 2, 0, false);
  int32_t read = 0;
  ASSERT_TRUE(DoIOEntity(reader, read, "E", "id", "class", "bodyId", false));
  EXPECT_EQ(read, face);
}

TEST_F(BodyXMLIOTest, RefDefPairsWithoutInstances) {
  const ZEMBody block(fx::Block());
  std::vector<RefDefPair> pairs;
  for (int32_t edge : fx::Edges(block.GetTag())) pairs.emplace_back(edge, nullptr);
  // Cuts the block's edges down to the first three, which is enough for a list longer than one.
  pairs.resize(3);
  SnapshotXMLIO writer;
  XMLObjectAddMappedBody(writer, kVersion, block.GetTag(), 2, 0, false);
  // Lists of different lengths show that the nesting is kept, and the first pair appears in both
  // to show that a repeat across lists is not merged.
  std::vector<std::vector<RefDefPair>> lists{pairs, {pairs[0]}};
  ASSERT_TRUE(DoIORefDefPairArrayArray(nullptr, writer, "Outer", "List", "Pair", lists));

  SnapshotXMLIO reader;
  ReadBack(writer, reader);
  // The table must be filled before the pairs are read, because their edges are looked up through
  // the body's number.
  XMLObjectAddMappedBody(reader, kVersion, block.GetTag(), 2, 0, false);
  std::vector<std::vector<RefDefPair>> read;
  ASSERT_TRUE(DoIORefDefPairArrayArray(nullptr, reader, "Outer", "List", "Pair", read));
  EXPECT_EQ(read, lists);

  // A body the table does not hold fails the write.
  const ZEMBody other(fx::Block());
  RefDefPair unknown(fx::Faces(other.GetTag())[0], nullptr);
  // This writer's table is left empty, so the face's owning body has no number to be written with.
  SnapshotXMLIO failing;
  EXPECT_FALSE(DoIORefDefPair(nullptr, failing, "Pair", unknown));
}

}  // namespace
}  // namespace snapshottest
