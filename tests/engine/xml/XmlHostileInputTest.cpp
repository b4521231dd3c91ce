// Outside data: each hostile input is answered by a result code, never by a crash, a hang or a
// read past the text. Run under the address sanitizer to see the last.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "XmlTestSupport.h"
#include "xml/XmlParseResult.h"
#include "xml/XmlParser.h"

namespace ZEMUNIT015::test {
namespace {

// Reserves the full size first, so the long inputs are built without repeated copying. n must not
// be negative, since it is converted to an unsigned size in the multiplication.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * n);
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// One input and the result code it must give. The text is a std::string because many rows are
// built at run time, but it is parsed through c_str(), so a zero byte in a row would end it early.
struct HostileCase {
  const char* what;
  std::string text;
  int code;
};

class XmlHostileInput : public XmlOptionsTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(XmlHostileInput, AnsweredByACode) {
  const HostileCase& c = GetParam();
  // The count is compared with its value before the parse rather than with zero, so nodes held
  // elsewhere in the process don't disturb the check.
  const long before = XmlElementNode::TestLiveNodeCount();
  const auto start = std::chrono::steady_clock::now();
  {
    // The result and the node live in an inner scope. The node reference must be gone before the
    // live nodes are counted again, or a delivered tree would look like a leak.
    XmlParseResult r;
    XmlNodeRef n = ParseXmlText(c.text.c_str(), nullptr, &r);
    EXPECT_EQ(r.code, c.code) << c.what;
    // Codes from XmlResultEmptyFile upward deliver no node. Codes below it, such as
    // XmlResultMismatchedEnd for text that ends inside an element, still deliver the tree read so
    // far.
    EXPECT_EQ(IsEmpty(n), r.code >= XmlResultEmptyFile) << c.what;
    if (r.code != XmlResultOk) {
      EXPECT_GE(r.line, 1) << c.what;
    }
  }
  EXPECT_EQ(XmlElementNode::TestLiveNodeCount(), before) << c.what << ": nothing left behind";
  // The bound is generous for work that grows in step with the input, but catches work that grows
  // with its square on rows of 100000 parts. It covers freeing the tree as well as parsing.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
}

// Three rows pin the depth limit from both sides: kXmlMaxDepth open elements merely lack their end
// tags, the same number closed is fine, and one more is too deep. Whatever follows a declaration
// becomes its child, so 1000 declarations in a row nest as well, and that row needs a limit below
// 1000. Rows that end in a lead byte promise bytes that don't follow, so a parser trusting the
// promised length would step over the terminator.
const HostileCase kHostileCases[] = {
    {"nesting far too deep", Repeat("<a>", 100000), XmlResultTooDeep},
    {"nesting at the limit", Repeat("<a>", kXmlMaxDepth), XmlResultMismatchedEnd},
    {"nesting one beyond the limit", Repeat("<a>", kXmlMaxDepth + 1), XmlResultTooDeep},
    {"closed nesting at the limit", Repeat("<a>", kXmlMaxDepth) + Repeat("</a>", kXmlMaxDepth),
     XmlResultOk},
    {"declarations nest too", Repeat("<?x?>", 1000), XmlResultTooDeep},
    {"a reference to 0", "<a>&#0;</a>", XmlResultBadEntity},
    {"a reference above 255", "<a>&#256;</a>", XmlResultOk},
    {"a reference that overflows", "<a>&#99999999999999999999999999;</a>", XmlResultOk},
    {"a hexadecimal reference above 255", "<a v='&#x10000041;'/>", XmlResultOk},
    {"a reference without digits", "<a>&#x;</a>", XmlResultBadEntity},
    {"a reference without ;", "<a>&#65</a>", XmlResultBadEntity},
    {"an entity of the document type", "<!DOCTYPE a [<!ENTITY e 'boom'>]><a>&e;</a>",
     XmlResultBadEntity},
    {"a bare ampersand at the end", "<a>&", XmlResultBadEntity},
    {"cut in a tag", "<a b='x", XmlResultUnexpectedToken},
    {"cut after a name", "<a", XmlResultUnexpectedToken},
    {"cut after =", "<a b=", XmlResultUnexpectedToken},
    {"cut after <", "<a><", XmlResultNoElementName},
    {"cut after <?", "<?", XmlResultNoElementName},
    {"cut after </", "<a></", XmlResultBadEndTag},
    {"cut in an end tag", "<a></a", XmlResultBadEndTag},
    {"cut in content", "<a><b>text", XmlResultMismatchedEnd},
    {"cut in character data", "<a><![CDATA[xx]]", XmlResultUnclosedRaw},
    {"cut in a comment", "<a><!-- x --", XmlResultUnclosedRaw},
    {"cut in a document type", "<!DOCTYPE x [ <!ENTITY e 'v'>", XmlResultUnclosedRaw},
    {"cut in a literal-text tag", "<PRE>abc</PR", XmlResultUnclosedRaw},
    {"a lead byte at the very end", "<a>\xF0", XmlResultMismatchedEnd},
    {"a lead byte at the end of a tag", "<a\xE0", XmlResultUnexpectedToken},
    {"a lead byte at the end of a quote", "<a b='\xF4", XmlResultUnexpectedToken},
    {"a lead byte in an end tag", "<a></\xC3", XmlResultBadEndTag},
    {"many attributes", "<a" + Repeat(" x='1'", 100000) + "/>", XmlResultOk},
    {"many unmatched quotes", "<a " + Repeat("\"", 100001), XmlResultUnexpectedToken},
    {"many children", "<a>" + Repeat("<b/>", 200000) + "</a>", XmlResultOk},
    {"many raw parts", "<a>" + Repeat("<!---->", 100000) + "</a>", XmlResultOk},
    {"many stray end tags", Repeat("</a>", 100000), XmlResultUnmatchedEnd},
    {"end tags that close nothing below the top", "<a>" + Repeat("</b>", 1000),
     XmlResultUnmatchedEnd},
    {"control bytes", std::string("<a>\x01\x02\x7F\xFF</a>"), XmlResultOk},
};

// Makes a separate test of each row, numbered from 0 in table order. Inserting a row therefore
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, XmlHostileInput, ::testing::ValuesIn(kHostileCases));

using XmlHostileFiles = XmlOptionsTest;

TEST_F(XmlHostileFiles, FileLargerThanTheLimitIsRefusedUnread) {
  // The process id keeps test processes that run at the same time from sharing the file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zem_xml_huge_" + std::to_string(getpid()) + ".xml"))
                               .string();
  // Creates the file empty. It is closed again before its size is set through the path, one byte
  // above the limit.
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // A sparse file: no disk space and no reading needed to see its size.
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kXmlMaxTextSize + 1)), 0);
  XmlParseResult r;
  // An expectation that fails doesn't leave the test, so the file is still removed below.
  EXPECT_TRUE(IsEmpty(ParseXmlFile(path.c_str(), nullptr, &r)));
  EXPECT_EQ(r.code, XmlResultTooLarge);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace ZEMUNIT015::test
