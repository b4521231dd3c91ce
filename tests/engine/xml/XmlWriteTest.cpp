// Writing: escaping, formatting, and files with their headers, appending and UTF-16 input.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "XmlTestSupport.h"
#include "xml/XmlEntities.h"
#include "xml/XmlParser.h"
#include "xml/XmlWriter.h"

namespace ZEMUNIT015::test {
namespace {

// Gives each test an empty folder of its own under the system's temporary directory, on top of the
// option reset of the base class.
class XmlFiles : public XmlOptionsTest {
 protected:
  void SetUp() override {
    // This override hides the base version, so the options are reset only because it is called
    // here.
    XmlOptionsTest::SetUp();
    m_dir = std::filesystem::temp_directory_path() /
            ("zem_xml_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left the folder behind, and a leftover file would turn a
    // test of creating into one of appending.
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(m_dir);
    XmlOptionsTest::TearDown();
  }
  std::string PathOf(const char* name) const { return (m_dir / name).string(); }
  static std::string ReadAll(const std::string& path) {
    // Binary mode keeps line ends and marks as they are on disk, so tests can compare exact bytes.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteAll(const std::string& path, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before a parser opens it. Existing content is replaced, which lets loops reuse one
    // name.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::filesystem::path m_dir;
};

// Holds the five characters that need entities in both a value and a text, an attribute without a
// value, and a raw part whose "&" and angle brackets must stay as they are.
XmlNodeRef SampleTree() {
  XmlNodeRef root = CreateRootElement("R", false);
  AddAttribute(root, "a", "x<y&'\"");
  AddAttribute(root, "bare", nullptr);
  CreateChildElement(root, "E", false);
  AddText(root, "t&'\"<>");
  AddRawPart(root, "<raw&>", nullptr, nullptr);
  return root;
}

using XmlWrite = XmlOptionsTest;

TEST_F(XmlWrite, EscapesValuesAndTextButNotRawParts) {
  EXPECT_EQ(CreateXmlText(SampleTree(), false),
            "<R a=\"x&lt;y&amp;&apos;&quot;\" bare><E/>t&amp;&apos;&quot;&lt;&gt;"
            "<![CDATA[<raw&>]]></R>");
  // Bytes of a multi-byte character pass through; only the "&" after them is replaced.
  EXPECT_EQ(EscapeXmlText("\xE6\xBC\xA2&"), "\xE6\xBC\xA2&amp;");
  EXPECT_EQ(EscapeXmlText(nullptr), "");
}

TEST_F(XmlWrite, FormatsOnlyWhenWhiteSpaceIsDropped) {
  XmlNodeRef root = CreateRootElement("R", false);
  XmlNodeRef a = CreateChildElement(root, "A", false);
  AddText(a, "text");
  CreateChildElement(root, "B", false);
  size_t length = 0;
  EXPECT_EQ(CreateXmlText(root, true, &length), "<R>\n\t<A>\n\t\ttext\n\t</A>\n\t<B/>\n</R>\n");
  // The length is in bytes without the ending zero; the six lines take 4 + 5 + 7 + 6 + 6 + 5 = 33.
  EXPECT_EQ(length, 33u);
  // With white space kept on reading, added tabs and line ends would come back as text, so the
  // request to format has no effect.
  KeepWhiteSpace();
  EXPECT_EQ(CreateXmlText(root, true), "<R><A>text</A><B/></R>");
}

TEST_F(XmlWrite, DeclarationsHaveNoEndTag) {
  XmlNodeRef n = ParseXmlText("<?xml version=\"1.0\"?><Root><x/></Root>", nullptr, nullptr);
  // The declaration closes with "?>" and no "</xml>" follows, so the text comes out as it went in.
  EXPECT_EQ(CreateXmlText(n, false), "<?xml version=\"1.0\"?><Root><x/></Root>");
}

TEST_F(XmlFiles, NewFileGetsMarkAndHeaderAppendGetsNeither) {
  const std::string path = PathOf("doc.xml");
  XmlNodeRef root = CreateRootElement("Doc", false);
  AddAttribute(root, "n", "1");
  EXPECT_EQ(WriteXmlFile(root, path.c_str(), "utf-8", false, true), 0) << "no file: created";
  // The last argument asks for appending. On the second call the file exists, so only an empty
  // line and the element are added, with no second mark or header in the middle.
  EXPECT_EQ(WriteXmlFile(root, path.c_str(), "utf-8", false, true), 0);
  EXPECT_EQ(
      ReadAll(path),
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Doc n=\"1\"/>\n\n<Doc n=\"1\"/>");
  XmlParseResult r;
  // The file now has two top-level elements, and reading by name still succeeds.
  XmlNodeRef first = ParseXmlFile(path.c_str(), "Doc", &r);
  EXPECT_EQ(r.code, XmlResultOk);
  EXPECT_STREQ(GetAttribute(first, "n"), "1");
}

TEST_F(XmlFiles, HeaderNamesTheEncoding) {
  const std::string path = PathOf("enc.xml");
  XmlNodeRef root = CreateRootElement("D", false);
  SetXmlGlobalOptions(XmlTextEncoding::SingleByte, true, true);
  // Without a name the single-byte encoding is announced as ISO-8859-1, while a given name is
  // written as it stands. No mark goes in front in either case, and each call replaces the file.
  EXPECT_EQ(WriteXmlFile(root, path.c_str(), nullptr, false, false), 0);
  EXPECT_EQ(ReadAll(path), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<D/>");
  EXPECT_EQ(WriteXmlFile(root, path.c_str(), "windows-1252", false, false), 0);
  EXPECT_EQ(ReadAll(path), "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<D/>");
  SetXmlGlobalOptions(XmlTextEncoding::ShiftJis, true, true);
  // For Shift-JIS the given name "x" is not used; the header names the encoding that is set.
  EXPECT_EQ(WriteXmlFile(root, path.c_str(), "x", false, false), 0);
  EXPECT_EQ(ReadAll(path), "<?xml version=\"1.0\" encoding=\"SHIFT-JIS\"?>\n<D/>");
}

TEST_F(XmlFiles, TreeWithDeclarationGetsOnlyTheMark) {
  const std::string path = PathOf("decl.xml");
  XmlNodeRef n = ParseXmlText("<?xml version=\"1.0\"?><A/>", nullptr, nullptr);
  // The tree brings its own declaration, and a second header in front of it would not be
  // well-formed XML.
  EXPECT_EQ(WriteXmlFile(n, path.c_str(), "utf-8", false, false), 0);
  EXPECT_EQ(ReadAll(path), "\xEF\xBB\xBF<?xml version=\"1.0\"?><A/>");
}

TEST_F(XmlFiles, WriteFailuresGiveCodes) {
  XmlNodeRef root = CreateRootElement("D", false);
  // An empty handle counts as success with nothing to do, so no file may appear, not even an empty
  // one.
  EXPECT_EQ(WriteXmlFile(XmlNodeRef(), PathOf("none.xml").c_str(), "utf-8", false, false), 0);
  EXPECT_FALSE(std::filesystem::exists(PathOf("none.xml")));
  EXPECT_EQ(WriteXmlFile(root, PathOf("no/such/dir.xml").c_str(), "utf-8", false, false),
            XmlResultCannotCreate);
  EXPECT_EQ(WriteXmlFile(root, nullptr, "utf-8", false, false), XmlResultCannotCreate);
  // This Linux device can be opened but refuses the data written to it, which reaches the failure
  // after a successful open. Other systems lack it, hence the check.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(WriteXmlFile(root, "/dev/full", "utf-8", false, false), XmlResultWriteFailed);
  }
}

TEST_F(XmlFiles, ReadFailuresGiveCodes) {
  XmlParseResult r;
  EXPECT_TRUE(IsEmpty(ParseXmlFile(PathOf("missing.xml").c_str(), nullptr, &r)));
  EXPECT_EQ(r.code, XmlResultCannotOpen);
  EXPECT_TRUE(IsEmpty(ParseXmlFile(nullptr, nullptr, &r)));
  EXPECT_EQ(r.code, XmlResultCannotOpen);
  // On some systems a folder can be opened for reading and fails only at the first read, yet it
  // must give the same code as a missing file.
  EXPECT_TRUE(IsEmpty(ParseXmlFile(m_dir.string().c_str(), nullptr, &r)));
  EXPECT_EQ(r.code, XmlResultCannotOpen) << "a folder";
  WriteAll(PathOf("empty.xml"), "");
  EXPECT_TRUE(IsEmpty(ParseXmlFile(PathOf("empty.xml").c_str(), nullptr, &r)));
  EXPECT_EQ(r.code, XmlResultEmptyFile);
}

TEST_F(XmlFiles, TextEndsAtAZeroByte) {
  // The length is given because a string built from the bare literal would stop at the zero: 4 + 1
  // + 4 = 9 bytes.
  WriteAll(PathOf("nul.xml"), std::string("<a/>\0<b/>", 9));
  XmlParseResult r;
  EXPECT_EQ(DescribeTree(ParseXmlFile(PathOf("nul.xml").c_str(), nullptr, &r)), "a\n");
  EXPECT_EQ(r.code, XmlResultOk);
}

// Writes each 16-bit unit as two bytes: U+6F22 gives 22 6F in little-endian order and 6F 22 in
// big-endian. Characters above U+FFFF are already surrogate pairs in the input, and each half is
// swapped on its own.
std::string Utf16(const std::u16string& s, bool bigEndian, bool mark) {
  std::string out;
  if (mark) out += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : s) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

TEST_F(XmlFiles, WideCharacterFilesAreConverted) {
  const std::u16string doc = u"<A v='\u00e9\u6f22'>\U0001F600</A>";
  struct Row {
    bool bigEndian, mark;
  };
  // The last row has no mark, so the byte order must be worked out from the content.
  for (Row row : {Row{false, true}, Row{true, true}, Row{false, false}}) {
    WriteAll(PathOf("w.xml"), Utf16(doc, row.bigEndian, row.mark));
    XmlParseResult r;
    XmlNodeRef n = ParseXmlFile(PathOf("w.xml").c_str(), "A", &r);
    EXPECT_EQ(r.code, XmlResultOk) << row.bigEndian << row.mark;
    // The characters take two, three and four bytes in UTF-8; the last one also needs its
    // surrogate pair joined.
    EXPECT_EQ(DescribeTree(n), "A [v=\xC3\xA9\xE6\xBC\xA2]\n  text{\xF0\x9F\x98\x80}\n");
  }
  // To the single-byte code page when that is the current encoding.
  SetXmlGlobalOptions(XmlTextEncoding::SingleByte, true, true);
  // The same U+00E9 that took two bytes in UTF-8 becomes the single byte E9.
  WriteAll(PathOf("w.xml"), Utf16(u"<A>\u00e9</A>", false, true));
  EXPECT_EQ(DescribeTree(ParseXmlFile(PathOf("w.xml").c_str(), nullptr, nullptr)),
            "A\n  text{\xE9}\n");
}

TEST_F(XmlFiles, WideConversionFailuresGive15) {
  XmlParseResult r;
  // The bytes 00 D8 are the unit D800 in little-endian order, a first half that is followed by "<"
  // instead of its second half. The closing part is built without a mark, since a mark belongs
  // only at the start.
  WriteAll(PathOf("bad.xml"),
           Utf16(u"<A>", false, true) + std::string("\x00\xD8", 2) + Utf16(u"</A>", false, false));
  EXPECT_TRUE(IsEmpty(ParseXmlFile(PathOf("bad.xml").c_str(), nullptr, &r)));
  EXPECT_EQ(r.code, XmlResultWideConversion) << "an unpaired surrogate";
  // UTF-8 can hold any valid character, so a missing one can be shown only with the single-byte
  // encoding.
  SetXmlGlobalOptions(XmlTextEncoding::SingleByte, true, true);
  WriteAll(PathOf("bad.xml"), Utf16(u"<A>\u6f22</A>", false, true));
  EXPECT_TRUE(IsEmpty(ParseXmlFile(PathOf("bad.xml").c_str(), nullptr, &r)));
  EXPECT_EQ(r.code, XmlResultWideConversion) << "a character the code page lacks";
}

TEST_F(XmlFiles, WideGuessCanBeSwitchedOff) {
  SetXmlGlobalOptions(XmlTextEncoding::Utf8, false, true);
  // The file starts FF FE 3C 00, so as plain bytes the text is three bytes long and no element A
  // is found.
  WriteAll(PathOf("w.xml"), Utf16(u"<A/>", false, true));
  XmlParseResult r;
  EXPECT_TRUE(IsEmpty(ParseXmlFile(PathOf("w.xml").c_str(), "A", &r)));
  EXPECT_NE(r.code, XmlResultOk) << "read as bytes, the text ends at the first zero";
}

TEST_F(XmlFiles, Utf8MarkIsSkipped) {
  // The mark must not count as text in front of the element.
  WriteAll(PathOf("m.xml"), "\xEF\xBB\xBF<A/>");
  XmlParseResult r;
  EXPECT_EQ(DescribeTree(ParseXmlFile(PathOf("m.xml").c_str(), nullptr, &r)), "A\n");
}

}  // namespace
}  // namespace ZEMUNIT015::test
