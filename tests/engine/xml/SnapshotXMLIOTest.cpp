// The snapshot reader and writer: layout of what it writes, walks over what it reads, typed
// values, ids and references, and loading files and texts.
#include <zem/StaticData.h>

#include <chrono>
#include <climits>
#include <cstdio>

#include "SnapshotTestSupport.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "xml/DoIOObjectReference.h"
#include "xml/XmlTextEncoding.h"

namespace snapshottest {
namespace {

// The nested A checks that lookups stay on one level: the root has three A children and two B
// children, and "inner" can be reached only after entering the third A. The tests below quote
// these n values, so a change here changes their expectations.
const char kWalkDocument[] =
    "<ZEMXML>"
    "<A n=\"1\"/><B n=\"b1\"/><A n=\"2\"/><B n=\"b2\"/><A n=\"3\"><A n=\"inner\"/></A>"
    "</ZEMXML>";

// Call it only on a reader standing in an element. A missing attribute gives an empty string,
// which DeletingElementsAndContent uses to show that an attribute is gone.
std::string AttributeN(SnapshotXMLIO& io) {
  std::string n;
  io.DoIO("n", n);
  return n;
}

// The comparison is exact, so it fixes the blank lines too: one before the opening tag of
// Interaction and one before its closing tag. Interaction starts at column 0 although it is a
// child of the root; Obj is then indented by two spaces and C1 and C2 by four.
TEST(SnapshotXMLIOWrite, IndentsAndLineBreaksAreTheWritersOwnText) {
  SnapshotXMLIO io("ZEMXML", false, false);
  ASSERT_TRUE(io.BeginElement("Interaction", -1));
  ASSERT_TRUE(io.BeginElement("Obj", -1));
  for (const char* child : {"C1", "C2"}) {
    ASSERT_TRUE(io.BeginElement(child, -1));
    int one = 1;
    io.DoIO("a", one);
    io.EndElement(true, true);
  }
  io.EndElement(true, true);
  io.EndElement(true, true);
  EXPECT_EQ(RootText(io),
            "<ZEMXML>\n\n<Interaction>\n  <Obj>\n    <C1 a=\"1\"/>\n    <C2 a=\"1\"/>\n"
            "  </Obj>\n\n</Interaction>\n</ZEMXML>");
}

// Leaving out empty values works only because the reader fills in the same values for a missing
// attribute: "" for a text, 0 for a number, or the default the caller passes. Writer and reader
// have to keep agreeing on this.
TEST(SnapshotXMLIOWrite, EmptyValuesWriteNothingAndReadAsDefaults) {
  TempFolder folder;
  SnapshotXMLIO out("ZEMXML", false, false);
  ASSERT_TRUE(out.BeginElement("E", -1));
  // Success here means that there was nothing to write, not that an attribute exists; the
  // attribute count of 0 below tells the difference.
  EXPECT_TRUE(out.DoIO("s", ""));
  std::string empty;
  EXPECT_TRUE(out.DoIO("t", empty));
  EXPECT_TRUE(out.DoIO(nullptr, ""));
  out.EndElement(true, true);
  EXPECT_EQ(GetAttributeCount(GetChildNode(out.GetRoot(), "E", nullptr)), 0);
  ASSERT_TRUE(out.SaveToFile(folder.File("e.xml").c_str(), false));

  SnapshotXMLIO in("ZEMXML", false, false);
  ASSERT_TRUE(in.Load(folder.File("e.xml").c_str(), "ZEMXML"));
  ASSERT_TRUE(in.BeginElement("E", -1));
  // Each variable starts with something other than the expected result, so a read that left its
  // argument alone would fail. For a missing attribute the reader must overwrite the old value:
  // "old" becomes "" and 7 becomes 0.
  std::string s = "old";
  int i = 7;
  double d = 7.0, withDefault = 0.0;
  bool b = false;
  EXPECT_TRUE(in.DoIO("s", s));
  EXPECT_TRUE(in.DoIO("i", i));
  EXPECT_TRUE(in.DoIO("d", d, 16));
  EXPECT_TRUE(in.DoIO("d", withDefault, 2.5, 16));
  EXPECT_TRUE(in.DoIO("b", b, true));
  EXPECT_EQ(s, "");
  EXPECT_EQ(i, 0);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(withDefault, 2.5);
  EXPECT_TRUE(b);
  // Reading never writes.
  EXPECT_FALSE(in.DoIO("s", "x"));
  // The form for an element's text is refused on a reader in the same way as the one for an
  // attribute.
  EXPECT_FALSE(in.DoIO("x"));
}

// One third has no finite decimal form, and it is compared with EXPECT_EQ, so its text must keep
// enough digits to give back the same double; 17 significant digits are enough for any double. The
// vector, the direction and the transform are compared within tolerances.
TEST(SnapshotXMLIOWrite, NumbersAndTransformsComeBackExactly) {
  TempFolder folder;
  Xform x = Xform::FromFrame(Vec(1.25, -3.5e-7, 1e12), Dir::FromVec(Vec(0, 0, 1)),
                             Dir::FromVec(Vec(1, 0, 0)), Dir::FromVec(Vec(0, 1, 0)));
  Xform::SetRotationAngle(x, Vec(1, 2, 3), 0.3);
  double third = 1.0 / 3.0;
  int big = INT_MIN;
  Vec v(0.1, -0.2, 1e-300);
  Dir dir = Dir::FromVec(Vec(1, 1, 0));
  {
    SnapshotXMLIO out("ZEMXML", false, false);
    ASSERT_TRUE(out.BeginElement("N", -1));
    EXPECT_TRUE(out.DoIO("third", third, 17));
    EXPECT_TRUE(out.DoIO("big", big));
    EXPECT_TRUE(out.DoIO(v, "v", false));
    EXPECT_TRUE(out.DoIO(dir, "Dir", true));
    EXPECT_TRUE(out.DoIO(x, true));
    out.EndElement(true, true);
    ASSERT_TRUE(out.SaveToFile(folder.File("n.xml").c_str(), false));
  }
  SnapshotXMLIO in("ZEMXML", false, false);
  ASSERT_TRUE(in.Load(folder.File("n.xml").c_str(), "ZEMXML"));
  ASSERT_TRUE(in.BeginElement("N", -1));
  double thirdBack = 0;
  int bigBack = 0;
  Vec vBack;
  Dir dirBack;
  Xform xBack;
  // A start value unlike the stored one, so that a read that fills only the rotation does not
  // pass.
  xBack.t[0] = 99;
  EXPECT_TRUE(in.DoIO("third", thirdBack, 17));
  EXPECT_TRUE(in.DoIO("big", bigBack));
  EXPECT_TRUE(in.DoIO(vBack, "v", false));
  EXPECT_TRUE(in.DoIO(dirBack, "Dir", true));
  EXPECT_TRUE(in.DoIO(xBack, true));
  EXPECT_EQ(thirdBack, third);
  EXPECT_EQ(bigBack, INT_MIN);
  EXPECT_NEAR(vBack.x, v.x, 1e-16);
  // The tolerance has to follow the size of the value. v.z is 1e-300, so with the 1e-16 used for x
  // a z read back as 0 would pass.
  EXPECT_NEAR(vBack.z, v.z, 1e-310);
  EXPECT_NEAR(dirBack.x, dir.x, 1e-15);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(xBack.r[i], x.r[i], 1e-15) << i;
  // Rotation entries are at most 1 in size, so a fixed tolerance serves them. Translations can be
  // large, so theirs is relative: an entry of 1e12 may be off by 1e-3, while an entry of exactly 0
  // must come back as 0.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(xBack.t[i], x.t[i], std::abs(x.t[i]) * 1e-15) << i;

  // Missing elements read as the identity and the zero vector (a direction as (0, 0, 1)).
  Xform none;
  none.t[1] = 5;
  Dir noDir = Dir::FromVec(Vec(1, 0, 0));
  // N holds one Transform and the read of xBack has already entered it. The walk goes on from
  // there and finds no second one, so this read counts as missing although the element has a
  // Transform. Reads must therefore follow the order and number of the writes.
  EXPECT_TRUE(in.DoIO(none, true));
  EXPECT_TRUE(in.DoIO(noDir, "NoDir", true));
  EXPECT_TRUE(Xform::IsEqual(none, Xform::Identity()));
  EXPECT_EQ(noDir.z, 1.0);
}

// The text is four groups of four numbers, one for each column: three for the axes, each ending in
// 0, then the translation ending in 1. With t = (1, 2, 3) the last group is "1 2 3 1"; written row
// by row, the 1, 2 and 3 would stand at the fourth, eighth and twelfth places instead.
TEST(SnapshotXMLIOWrite, TransformTextIsTheMatrixColumnByColumn) {
  Xform x;
  x.t[0] = 1;
  x.t[1] = 2;
  x.t[2] = 3;
  SnapshotXMLIO out("ZEMXML", false, false);
  ASSERT_TRUE(out.DoIO(x, true));
  const XmlNodeRef transform = GetChildNode(out.GetRoot(), "Transform", nullptr);
  EXPECT_STREQ(GetText(transform, 0), "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1");
}

// ---- reading ----

class SnapshotXMLIORead : public ::testing::Test {
 protected:
  // The reader keeps its position and its running indexes, so each test loads the document anew
  // and starts on the root with no child entered.
  void SetUp() override { ASSERT_TRUE(LoadText(m_io, m_folder, kWalkDocument)); }
  TempFolder m_folder;
  SnapshotXMLIO m_io{"ZEMXML", false, false};
};

// An index of -1 asks for the next child of that name. The call that finds none returns false and
// enters nothing, so the loop ends without an EndElement for it; each successful BeginElement
// needs one.
TEST_F(SnapshotXMLIORead, WalksChildrenOfOneNameInOrder) {
  std::vector<std::string> seen;
  while (m_io.BeginElement("A", -1)) {
    seen.push_back(AttributeN(m_io));
    m_io.EndElement(true, true);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
  // The B children have a running index of their own.
  ASSERT_TRUE(m_io.BeginElement("B", -1));
  EXPECT_EQ(AttributeN(m_io), "b1");
  m_io.EndElement(true, true);
  // The count does not depend on how far a walk has gone: all three A children are counted after
  // the walk has used them up. It ignores case and leaves out the nested A.
  EXPECT_EQ(m_io.GetChildElementCount("a"), 3);
}

// Indexes count from 0, and an explicit index also moves the running one. Asking for index 1 gives
// the A with n = 2, so the next -1 gives 3 and not 1.
TEST_F(SnapshotXMLIORead, AnIndexSelectsAnOccurrenceAndTheWalkGoesOnFromThere) {
  ASSERT_TRUE(m_io.BeginElement("A", 1));
  EXPECT_EQ(AttributeN(m_io), "2");
  m_io.EndElement(true, true);
  ASSERT_TRUE(m_io.BeginElement("A", -1));
  EXPECT_EQ(AttributeN(m_io), "3");
  // Each level has its own indexes: the inner A is the first there.
  ASSERT_TRUE(m_io.BeginElement("A", -1));
  EXPECT_EQ(AttributeN(m_io), "inner");
  m_io.EndElement(true, true);
  m_io.EndElement(true, true);
  EXPECT_FALSE(m_io.BeginElement("A", -1));
  EXPECT_FALSE(m_io.BeginElement("A", 3));
}

// Occurrences asked for in any order, with a walk after each and a deletion between: each
// gives the child counted from the first, whatever was asked before.
TEST_F(SnapshotXMLIORead, OccurrencesInAnyOrderAreCountedFromTheFirstChild) {
  struct Step {
    const char* name;
    int index;
    const char* found;  // null: none
    const char* next;   // the child a walk enters after it; null: none
  };
  // The order of the rows matters, since one reader serves them all. They jump back (2, then 0),
  // repeat an index after a walk has moved on (1 twice), ask past the end (3 and 4), change the
  // spelling and the name, and then return to A. A position remembered from one lookup must not
  // leak into the next.
  const Step steps[] = {
      {"A", 2, "3", nullptr}, {"A", 0, "1", "2"},       {"A", 1, "2", "3"},
      {"A", 1, "2", "3"},     {"A", 3, nullptr, nullptr}, {"A", 4, nullptr, nullptr},
      {"a", 2, "3", nullptr}, {"B", 1, "b2", nullptr},  {"A", 2, "3", nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.name) + " " + std::to_string(step.index));
    const bool found = m_io.BeginElement(step.name, step.index);
    ASSERT_EQ(found, step.found != nullptr);
    // A failed lookup enters nothing, so there is no element to end and no walk to check.
    if (!found) continue;
    EXPECT_EQ(AttributeN(m_io), step.found);
    m_io.EndElement(true, true);
    const bool walked = m_io.BeginElement(step.name, -1);
    ASSERT_EQ(walked, step.next != nullptr);
    if (!walked) continue;
    EXPECT_EQ(AttributeN(m_io), step.next);
    m_io.EndElement(true, true);
  }
  // After the first A goes, the occurrences count from the new first.
  ASSERT_TRUE(m_io.DeleteElement("A", 0));
  ASSERT_TRUE(m_io.BeginElement("A", 1));
  EXPECT_EQ(AttributeN(m_io), "3");
  m_io.EndElement(true, true);
  // Two A children are left, so index 2, which named the last one before the deletion, is now past
  // the end.
  EXPECT_FALSE(m_io.BeginElement("A", 2));
}

// A document with many children of one name read by ascending occurrence, as the journal
// reader reads the arguments of a call: each lookup continues from the last, so the whole read
// takes time in proportion to the children (a search from the first child for every one took
// minutes here).
TEST(SnapshotXMLIOIndexedRead, ManyOccurrencesAreReadInLinearTime) {
  constexpr int kChildren = 100000;
  std::string text = "<ZEMXML>";
  // A B stands before each A, so A number i is the child at position 2i + 1. A lookup that took
  // the occurrence for a position among all children would give the wrong element.
  for (int i = 0; i < kChildren; ++i) text += "<B/><A n=\"" + std::to_string(i) + "\"/>";
  text += "</ZEMXML>";
  TempFolder folder;
  SnapshotXMLIO io("ZEMXML", false, false);
  ASSERT_TRUE(LoadText(io, folder, text));
  ASSERT_EQ(io.GetChildElementCount("A"), kChildren);
  // The clock starts after loading and counting, so that only the lookups are timed.
  const auto start = std::chrono::steady_clock::now();
  const auto seconds = [&start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  int read = 0;
  // The time limit is part of the loop, so a slow reader ends the test with the number it reached
  // instead of holding up the run. Searching from the first child each time would pass about 1e10
  // children in all: the sum of 2i + 2 for i up to 100000.
  for (; read < kChildren && seconds() < 10.0; ++read) {
    ASSERT_TRUE(io.BeginElement("A", read));
    ASSERT_EQ(AttributeN(io), std::to_string(read));
    io.EndElement(true, true);
  }
  EXPECT_EQ(read, kChildren) << "read in 10 s";
}

// The running index belongs to the spelling that was asked for, although both spellings find the
// same elements. A caller that changes the spelling in the middle of a walk starts again at the
// first child.
TEST_F(SnapshotXMLIORead, NamesMatchIgnoringCaseWithIndexesPerNameAsked) {
  ASSERT_TRUE(m_io.BeginElement("A", -1));
  m_io.EndElement(true, true);
  ASSERT_TRUE(m_io.BeginElement("a", -1));  // its own index: the first A again
  EXPECT_EQ(AttributeN(m_io), "1");
  m_io.EndElement(true, true);
}

// Rewind goes back by one entry, not to the start: after the first two A children were entered,
// the next walk gives 2 again. To repeat a longer walk it must be called once for each child
// entered.
TEST_F(SnapshotXMLIORead, RewindEntersTheSameChildAgain) {
  EXPECT_FALSE(m_io.Rewind("A"));  // never entered at this level
  ASSERT_TRUE(m_io.BeginElement("A", -1));
  m_io.EndElement(true, true);
  ASSERT_TRUE(m_io.BeginElement("A", -1));
  m_io.EndElement(true, true);
  EXPECT_TRUE(m_io.Rewind("A"));
  ASSERT_TRUE(m_io.BeginElement("A", -1));
  EXPECT_EQ(AttributeN(m_io), "2");
  m_io.EndElement(true, true);
  SnapshotXMLIO writer("ZEMXML", false, false);
  EXPECT_FALSE(writer.Rewind("A"));
}

TEST_F(SnapshotXMLIORead, DeletingElementsAndContent) {
  EXPECT_TRUE(m_io.DeleteElement("B", 1));
  EXPECT_EQ(m_io.GetChildElementCount("B"), 1);
  EXPECT_FALSE(m_io.DeleteElement("C", -1));
  ASSERT_TRUE(m_io.BeginElement("A", 2));
  // The element itself stays current, but its attributes go along with its children: n, which was
  // 3, then reads as empty.
  EXPECT_TRUE(m_io.DeleteChildNodes());
  EXPECT_EQ(m_io.GetChildElementCount("A"), 0);
  EXPECT_EQ(AttributeN(m_io), "");
}

TEST(SnapshotXMLIOValues, TextsAsTheReaderDeliversThem) {
  struct Row {
    const char* stored;
    const char* delivered;
  };
  // The replacement applies to one exact text. A longer text with the same beginning or one in
  // another case is delivered as stored, and the spaces around an attribute value are kept.
  const Row rows[] = {
      {"Version_09_00", "Version_10_00"},
      {"Version_09_001", "Version_09_001"},
      {"version_09_00", "version_09_00"},
      {"Version_10_00", "Version_10_00"},
      {" spaced ", " spaced "},
  };
  TempFolder folder;
  for (const Row& row : rows) {
    SnapshotXMLIO io("ZEMXML", false, false);
    ASSERT_TRUE(LoadText(io, folder, std::string("<ZEMXML v=\"") + row.stored + "\"/>"));
    std::string value;
    EXPECT_TRUE(io.DoIO("v", value));
    EXPECT_EQ(value, row.delivered) << row.stored;
  }
  SnapshotXMLIO io("ZEMXML", false, false);
  // Element text is treated differently from an attribute: the white space at both ends is cut
  // off, and only the text before the first child is taken, so "more" after X is not part of it.
  ASSERT_TRUE(LoadText(io, folder, "<ZEMXML>\n\t some text \r\n<X/>more</ZEMXML>"));
  std::string text;
  EXPECT_TRUE(io.DoIO(text));
  EXPECT_EQ(text, "some text");
}

TEST(SnapshotXMLIOValues, NumbersAndBooleansReadWithRangeChecks) {
  struct Row {
    const char* stored;
    int asInt;
    double asDouble;  // with default 9
    bool asBool;      // with default false
  };
  // Numbers are read as far as they parse, so "2.5e3" is 2 as an int and 2500 as a double, and
  // "1e999" is 1 as an int though it is beyond a double. What cannot be read or is out of range
  // gives 0, not the default 9, which is for a missing attribute. Only "true", in any case, is
  // true; "1" is not.
  const Row rows[] = {
      {"true", 0, 0.0, true},
      {"TRUE", 0, 0.0, true},
      {"True", 0, 0.0, true},
      {"1", 1, 1.0, false},
      {"  42abc", 42, 42.0, false},
      {"-17", -17, -17.0, false},
      {"+5", 5, 5.0, false},
      {"2.5e3", 2, 2500.0, false},
      {"abc", 0, 0.0, false},
      {"99999999999", 0, 99999999999.0, false},  // beyond an int
      {"-99999999999", 0, -99999999999.0, false},
      {"1e999", 1, 0.0, false},  // beyond a double
      {"nan", 0, 0.0, false},
      {"inf", 0, 0.0, false},
  };
  TempFolder folder;
  for (const Row& row : rows) {
    SnapshotXMLIO io("ZEMXML", false, false);
    ASSERT_TRUE(LoadText(io, folder, std::string("<ZEMXML v=\"") + row.stored + "\"/>"));
    // No row expects -1, so a number that was left unread shows up.
    int i = -1;
    double d = -1;
    bool b = true;
    EXPECT_TRUE(io.DoIO("v", i));
    EXPECT_TRUE(io.DoIO("v", d, 9.0, 16));
    EXPECT_TRUE(io.DoIO("v", b, false));
    EXPECT_EQ(i, row.asInt) << row.stored;
    EXPECT_EQ(d, row.asDouble) << row.stored;
    EXPECT_EQ(b, row.asBool) << row.stored;
  }
}

// ---- ids and references ----

TEST(SnapshotXMLIOIds, DuplicateAndMissingIds) {
  // Failed ids are kept in a map from the id to a code, and a missing or unusable id is entered
  // under key 0. The return value reports the single call; the map collects the failures for
  // whoever asks after the load or save.
  SnapshotXMLIO out("ZEMXML", false, false);
  int id = 12;
  ASSERT_TRUE(out.BeginElement("O", -1));
  EXPECT_TRUE(out.DoIOID(id, true));
  EXPECT_STREQ(GetAttribute(out.GetCurrent(), "id"), "id12");
  out.EndElement(true, true);
  ASSERT_TRUE(out.BeginElement("O", -1));
  EXPECT_FALSE(out.DoIOID(id, true));
  EXPECT_EQ(out.GetIdMap(), (std::map<int, int>{{12, 19}}));
  // The second argument asks for the check against ids already used. Without it a repeated 12
  // passes, but 0 is refused below even so.
  EXPECT_TRUE(out.DoIOID(id, false));  // unchecked
  int zero = 0;
  EXPECT_FALSE(out.DoIOID(zero, false));
  EXPECT_EQ(out.GetIdMap().at(0), 19);

  // Journalling documents take repeated ids.
  SnapshotXMLIO journal("Interaction", true, false);
  EXPECT_TRUE(journal.DoIOID(id, true));
  EXPECT_TRUE(journal.DoIOID(id, true));
  EXPECT_TRUE(journal.GetIdMap().empty());

  TempFolder folder;
  SnapshotXMLIO in("ZEMXML", false, false);
  ASSERT_TRUE(LoadText(in, folder,
                       "<ZEMXML><O id=\"id3\"/><O id=\"id3\"/><O/><O id=\"null\"/>"
                       "<O id=\"id99999999999\"/></ZEMXML>"));
  ASSERT_TRUE(in.BeginElement("O", -1));
  int read = 0;
  EXPECT_TRUE(in.DoIOID(read, true));
  EXPECT_EQ(read, 3);
  in.EndElement(true, true);
  ASSERT_TRUE(in.BeginElement("O", -1));
  EXPECT_FALSE(in.DoIOID(read, true));
  // A repeated id is not handed out a second time: the variable goes from 3 to 0, so the caller
  // cannot take the number of the first element by mistake.
  EXPECT_EQ(read, 0);
  EXPECT_EQ(in.GetIdMap(), (std::map<int, int>{{3, 19}}));
  in.EndElement(true, true);
  for (int i = 0; i < 3; ++i) {  // missing, "null", out of range
    ASSERT_TRUE(in.BeginElement("O", -1));
    // Resets the entry, because the pass before left 19 under key 0 and this pass could not show
    // that it records its own failure.
    in.SetIdMapEntry(0, 0);
    EXPECT_FALSE(in.DoIOID(read, true)) << i;
    EXPECT_EQ(in.GetIdMap().at(0), 19) << i;
    in.EndElement(true, true);
  }
}

TEST(SnapshotXMLIOIds, ReferenceTexts) {
  SnapshotXMLIO out("ZEMXML", false, false);
  int none = 0, some = 7;
  EXPECT_TRUE(out.DoIOIDReference("a", none));
  EXPECT_TRUE(out.DoIOIDReference("b", some));
  EXPECT_STREQ(GetAttribute(out.GetRoot(), "a"), "null");
  EXPECT_STREQ(GetAttribute(out.GetRoot(), "b"), "id7");

  TempFolder folder;
  SnapshotXMLIO in("ZEMXML", false, false);
  ASSERT_TRUE(LoadText(in, folder, "<ZEMXML a=\"null\" b=\"id7\" c=\"id\" d=\"x-42y\"/>"));
  // A reference is read more leniently than an id: the digits are found wherever they stand, so
  // "x-42y" gives 42 and the minus sign does not count. "null", a text without digits and a
  // missing attribute all give 0 with success, so a caller cannot tell them apart.
  const std::pair<const char*, int> rows[] = {{"a", 0}, {"b", 7}, {"c", 0}, {"d", 42}, {"e", 0}};
  for (const auto& [name, expected] : rows) {
    int id = -1;
    EXPECT_TRUE(in.DoIOIDReference(name, id));
    EXPECT_EQ(id, expected) << name;
  }
}

TEST(SnapshotXMLIOIds, ListsOfReferences) {
  TempFolder folder;
  // The 0 in the middle is a null reference and must keep its place, since the positions in the
  // list have to survive the round trip.
  std::vector<int> ids = {4, 0, 9};
  {
    SnapshotXMLIO out("ZEMXML", false, false);
    EXPECT_TRUE(out.DoIOObjectReferences("Item", "ref", ids));
    std::vector<int> empty;
    EXPECT_TRUE(out.DoIOObjectReferences("Other", "ref", empty));
    EXPECT_EQ(GetChildCount(out.GetRoot(), "Other"), 0);
    ASSERT_TRUE(out.SaveToFile(folder.File("l.xml").c_str(), false));
  }
  SnapshotXMLIO in("ZEMXML", false, false);
  ASSERT_TRUE(in.Load(folder.File("l.xml").c_str(), "ZEMXML"));
  // The old content is there to show that the reader replaces the list instead of adding to it. An
  // empty list leaves no elements, which is why "Missing" also succeeds and gives an empty list.
  std::vector<int> back = {1};
  EXPECT_TRUE(in.DoIOObjectReferences("Item", "ref", back));
  EXPECT_EQ(back, ids);
  EXPECT_TRUE(in.DoIOObjectReferences("Missing", "ref", back));
  EXPECT_TRUE(back.empty());
}

// An entry is identified by its referrer together with its target, so adding 5 for {9, 2} again
// changes slot 0 to 6 instead of making a second entry. Named references are asked for and removed
// through calls of their own.
TEST(SnapshotXMLIOIds, PendingForwardReferences) {
  SnapshotXMLIO io("ZEMXML", false, false);
  EXPECT_FALSE(io.HasPendingReferences());
  io.AddPendingClassMember(5, {9, 2}, 0);
  io.AddPendingClassMember(3, {9, 2}, 4);
  io.AddPendingClassMember(3, {9, 1}, 1);
  io.AddPendingClassMember(5, {9, 2}, 6);  // overwrites
  io.AddPendingNamedReference(8, {9, 2}, "left");
  std::vector<int> referrers, slots;
  // The two vectors run in parallel, ordered by referrer and not by time of adding: 3 goes with
  // slot 4 and 5 with slot 6. The entry for {9, 1} is left out because its target differs.
  io.GetPendingClassMembers({9, 2}, referrers, slots);
  EXPECT_EQ(referrers, (std::vector<int>{3, 5}));
  EXPECT_EQ(slots, (std::vector<int>{4, 6}));
  std::vector<std::string> keys;
  io.GetPendingNamedReferences({9, 2}, referrers, keys);
  EXPECT_EQ(referrers, (std::vector<int>{8}));
  EXPECT_EQ(keys, (std::vector<std::string>{"left"}));
  EXPECT_EQ(io.RemovePendingClassMember(5, {9, 2}), 6);
  // Removing hands back the slot. As 0 is a valid slot, -1 stands for an entry that is not there.
  EXPECT_EQ(io.RemovePendingClassMember(5, {9, 2}), -1);
  io.RemovePendingClassMember(3, {9, 2});
  io.RemovePendingClassMember(3, {9, 1});
  io.RemovePendingNamedReference(8, {9, 2});
  EXPECT_FALSE(io.HasPendingReferences());
  EXPECT_FALSE(io.HasPendingNamedReferences());
  io.Clear();  // the pending maps outlive a new document; only the ids and codes go
}

class SnapshotXMLIOObjects : public EditingSessionTest {};

// The same session serves for writing and reading, so the ids in the file lead back to the very
// objects that were written, and the lists can be compared by pointer.
TEST_F(SnapshotXMLIOObjects, ObjectsAndReferencesToThemRoundTrip) {
  TempFolder folder;
  auto* first = new ValueObject(m_session, 11);
  auto* second = new ValueObject(m_session, 22);
  {
    SnapshotXMLIO out;
    ASSERT_TRUE(out.BeginElement("Objects", -1));
    EXPECT_TRUE(first->Serialize(out));
    EXPECT_TRUE(second->Serialize(out));
    std::vector<SerializableObject*> list = {second, nullptr, first};
    EXPECT_TRUE(DoIOObjectReferenceVector(m_session, out, "Item", "ref", list));
    EXPECT_TRUE(DoIOObjectReferenceById(m_session, out, "first", first));
    out.EndElement(true, true);
    EXPECT_TRUE(out.GetIdMap().empty());
    ASSERT_TRUE(out.SaveToFile(folder.File("o.xml").c_str(), false));
  }
  SnapshotXMLIO in;
  ASSERT_TRUE(in.Load(folder.File("o.xml").c_str(), "ZEMXML"));
  ASSERT_TRUE(in.BeginElement("Objects", -1));
  ASSERT_EQ(in.GetChildElementCount("ValueObject"), 2);
  // Made without a session, so ObjectCreated is not called for it. It takes its id and value from
  // the file and ends up with the id of first without taking its place: the reference read below
  // still finds first.
  ValueObject copy(nullptr);
  ASSERT_TRUE(copy.Serialize(in));
  EXPECT_EQ(copy.GetEntityId(), first->GetEntityId());
  EXPECT_EQ(copy.m_value, 11);
  std::vector<SerializableObject*> list;
  EXPECT_TRUE(DoIOObjectReferenceVector(m_session, in, "Item", "ref", list));
  EXPECT_EQ(list, (std::vector<SerializableObject*>{second, nullptr, first}));
  ValueObject* found = nullptr;
  EXPECT_TRUE(DoIOObjectReferenceById(m_session, in, "first", found));
  EXPECT_EQ(found, first);

  // An id that names no live object fails and is recorded.
  const int gone = second->GetEntityId();
  second->Destroy();
  // The list read above entered three Item elements and each Rewind takes back one, so the next
  // read starts at the first Item again, which names the destroyed object.
  in.Rewind("Item");
  in.Rewind("Item");
  in.Rewind("Item");
  EXPECT_FALSE(DoIOObjectReferenceVector(m_session, in, "Item", "ref", list));
  // One dead reference empties the whole list, although first is still alive.
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(in.GetIdMap().at(gone), 19);
  first->Destroy();
}

// ---- files and texts ----

class SnapshotXMLIOLoad : public ::testing::Test {
 protected:
  // The switch is shared by the whole process, so its value is kept here and put back in TearDown.
  // The check of the file name's case is shared as well, but it is set to true afterwards,
  // whatever it was before.
  void SetUp() override { m_retry = ZEM::StaticData::GetTryOpeningFileMultipleTimes(); }
  void TearDown() override {
    ZEM::StaticData::SetTryOpeningFileMultipleTimes(m_retry);
    SnapshotXMLIO::s_setCheckFilenameCaseOnWin32(true);
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search resumes one character after each hit, so overlapping occurrences count as well:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  TempFolder m_folder;
  bool m_retry = false;
};

TEST_F(SnapshotXMLIOLoad, AMissingFileIsRetriedOnlyWithTheFrontsSwitch) {
  const std::string path = m_folder.File("missing.xml");
  for (bool retry : {true, false}) {
    ZEM::StaticData::SetTryOpeningFileMultipleTimes(retry);
    SnapshotXMLIO io;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(io.Load(path.c_str(), "ZEMXML"));
    const std::string messages = ::testing::internal::GetCapturedStderr();
    // With the switch on, each of the ten attempts leaves a message and a closing one sums them
    // up; with it off there is neither. The "File not found" message and code 14 come once in both
    // cases.
    EXPECT_EQ(Count(messages, ": Tried "), retry ? 10 : 0);
    EXPECT_EQ(Count(messages, "Tried 10 times"), retry ? 1 : 0);
    EXPECT_EQ(Count(messages, "**** File not found: " + path + "\n "), 1);
    EXPECT_EQ(io.GetIdMap(), (std::map<int, int>{{0, 14}}));
  }
}

TEST_F(SnapshotXMLIOLoad, BrokenDocumentsAndMissingRoots) {
  struct Row {
    const char* text;
    int code;
  };
  // Text that does not parse gives 14, and an empty file belongs there too. Text that parses but
  // has another root gives 20. The -1 marks the row that loads.
  const Row rows[] = {{"<ZEMXML><A></ZEMXML>", 14},
                      {"<ZEMXML", 14},
                      {"", 14},
                      {"<Other/>", 20},
                      {"<ZEMXML/>", -1}};
  for (const Row& row : rows) {
    SnapshotXMLIO io;
    ::testing::internal::CaptureStderr();
    const bool loaded = LoadText(io, m_folder, row.text);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(loaded, row.code < 0) << row.text;
    if (row.code < 0) continue;
    EXPECT_EQ(io.GetIdMap(), (std::map<int, int>{{0, row.code}})) << row.text;
    EXPECT_EQ(Count(messages, "occurred parsing XML string"), row.code == 14 ? 1 : 0);
    // Nothing to write into after a file that did not parse.
    EXPECT_FALSE(io.BeginElement("A", -1));
  }
}

TEST_F(SnapshotXMLIOLoad, CaseOfTheFileNameMustMatch) {
  const std::string stored = m_folder.File("Snap.xml");
  TempFolder::Write(stored, "<ZEMXML/>");
  const std::string asked = m_folder.File("snap.xml");
  {
    SnapshotXMLIO io;
    ::testing::internal::CaptureStdout();
    // This refusal differs from a missing file: the message goes to standard output and no code is
    // recorded, so a caller that looks only at the map would not notice it.
    EXPECT_FALSE(io.Load(asked.c_str(), "ZEMXML"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Failed to match case on filename\n");
    EXPECT_TRUE(io.GetIdMap().empty());
  }
  SnapshotXMLIO io;
  EXPECT_TRUE(io.Load(stored.c_str(), "ZEMXML"));
  SnapshotXMLIO::s_setCheckFilenameCaseOnWin32(false);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(io.Load(asked.c_str(), "ZEMXML"));  // not there under that name
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(io.GetIdMap(), (std::map<int, int>{{0, 14}}));
}

// Loading a text turns a writer into a reader but leaves its position alone: Holder stays current
// and the new element becomes its child, to be entered like any other.
TEST_F(SnapshotXMLIOLoad, TextsAreAppendedUnderTheCurrentElement) {
  SnapshotXMLIO io("ZEMXML", false, false);
  ASSERT_TRUE(io.BeginElement("Holder", -1));
  EXPECT_TRUE(io.LoadNodeFromString("<Interaction a=\"1\"><X/></Interaction>", "Interaction"));
  EXPECT_TRUE(io.IsReading());
  EXPECT_STREQ(GetName(io.GetCurrent()), "Holder");
  ASSERT_TRUE(io.BeginElement("Interaction", -1));
  int a = 0;
  EXPECT_TRUE(io.DoIO("a", a));
  EXPECT_EQ(a, 1);
  io.EndElement(true, true);

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(io.LoadNodeFromString("<Interaction>", "Interaction"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("occurred parsing XML string"),
            std::string::npos);
  EXPECT_FALSE(io.LoadNodeFromString("<Other/>", "Interaction"));
  // Neither failed text leaves a node behind: the count below is still 1. After both failures the
  // map holds a single entry, the 20 of the wrong root.
  EXPECT_EQ(io.GetIdMap(), (std::map<int, int>{{0, 20}}));
  EXPECT_EQ(io.GetChildElementCount("Interaction"), 1);

  std::string text;
  // This gives the text of the current element, not of the document, so the ZEMXML root is absent.
  io.GetXMLString(text);
  EXPECT_EQ(text, "<Holder>\n  <Interaction a=\"1\"><X/>\n  </Interaction>\n</Holder>");
}

TEST_F(SnapshotXMLIOLoad, SavingWritesTheWholeDocumentAndCanAppend) {
  const std::string path = m_folder.File("s.xml");
  SnapshotXMLIO io("ZEMDiagnostics", false, false);
  ASSERT_TRUE(io.BeginElement("Run", -1));
  io.EndElement(true, true);
  EXPECT_FALSE(io.SaveToFile(nullptr, false));
  ASSERT_TRUE(io.SaveToFile(path.c_str(), false));
  // Appending adds a second complete document to the file instead of merging the two. The result
  // has two roots, so it is no longer one well-formed XML document.
  ASSERT_TRUE(io.SaveToFile(path.c_str(), true));
  const std::string text = TempFolder::Read(path);
  EXPECT_EQ(Count(text, "<ZEMDiagnostics>"), 2);
  EXPECT_EQ(Count(text, "<Run/>"), 2);
  // Folders on the way are not created; the save fails instead.
  EXPECT_FALSE(io.SaveToFile(m_folder.File("no/such/folder.xml").c_str(), false));
}

TEST_F(SnapshotXMLIOLoad, ALoadedDocumentSavesAsItWasWritten) {
  const std::string first = m_folder.File("first.xml");
  const std::string second = m_folder.File("second.xml");
  {
    SnapshotXMLIO out;  // with the version information
    ASSERT_TRUE(out.BeginElement("Interaction", -1));
    ValueObject object(nullptr, 5);
    int id = 3;
    out.BeginElement("Item", -1);
    out.DoIOID(id, true);
    // The characters with a meaning in XML must be escaped on writing, unescaped on loading and
    // escaped in the same way again, or the two files would differ.
    out.DoIO("text", "a < b & \"c\"");
    out.EndElement(true, true);
    out.EndElement(true, true);
    ASSERT_TRUE(out.SaveToFile(first.c_str(), false));
  }
  SnapshotXMLIO in;
  ASSERT_TRUE(in.Load(first.c_str(), "ZEMXML"));
  // The line breaks and indents in the file must survive loading as text, because the comparison
  // below is byte for byte.
  EXPECT_FALSE(GetXmlDropWhiteSpace());
  ASSERT_TRUE(in.SaveToFile(second.c_str(), false));
  EXPECT_EQ(TempFolder::Read(second), TempFolder::Read(first));
}

TEST_F(SnapshotXMLIOLoad, TheEncodingIsTakenFromTheFile) {
  const std::string path = m_folder.File("sjis.xml");
  TempFolder::Write(path, "<?xml version=\"1.0\" encoding=\"Shift-JIS\"?><ZEMXML a=\"\x82\xa0\"/>");
  SnapshotXMLIO in;
  ASSERT_TRUE(in.Load(path.c_str(), "ZEMXML"));
  EXPECT_EQ(GetXmlEncoding(), XmlTextEncoding::ShiftJis);
  std::string a;
  EXPECT_TRUE(in.DoIO("a", a));
  // The value keeps the bytes of the file; it is not converted to UTF-8, in which these two bytes
  // would not be valid.
  EXPECT_EQ(a, "\x82\xa0");
  // The encoding is a setting outside the reader, so it has to be checked before this point: once
  // a new document has been made and saved, it is UTF-8 again.
  SnapshotXMLIO out("ZEMXML", false, false);
  ASSERT_TRUE(out.SaveToFile(m_folder.File("out.xml").c_str(), false));
  EXPECT_EQ(GetXmlEncoding(), XmlTextEncoding::Utf8);
}

}  // namespace
}  // namespace snapshottest
