// Parsing: result codes and the trees delivered, names, entities, raw parts and declarations.
#include <gtest/gtest.h>

#include "XmlTestSupport.h"
#include "xml/XmlParser.h"
#include "xml/XmlWriter.h"

namespace ZEMUNIT015::test {
namespace {

// One row of the table: the input, the element asked for and what must come back. A null tagName
// asks for no particular element.
struct ParseCase {
  const char* what;
  const char* text;
  const char* tagName;
  int code;
  const char* tree;  // DescribeTree of the delivered node; null when none is delivered
};

class XmlParseTable : public XmlOptionsTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(XmlParseTable, GivesCodeAndTree) {
  const ParseCase& c = GetParam();
  XmlParseResult r;
  XmlNodeRef n = ParseXmlText(c.text, c.tagName, &r);
  EXPECT_EQ(r.code, c.code) << c.what;
  if (c.tree == nullptr) {
    // Code and tree are checked separately, because a code other than 0 doesn't rule out a tree:
    // the rows with code 1 deliver one.
    EXPECT_TRUE(IsEmpty(n)) << c.what;
  } else {
    EXPECT_EQ(DescribeTree(n), c.tree) << c.what;
    // A requested element may sit deep in the text, like Root inside Doc. It must come back cut
    // loose from its former parent.
    EXPECT_EQ(GetParentNode(n).Get(), nullptr) << "a delivered element stands alone";
  }
}

// In the expected trees two spaces mark a level, attributes stand in square brackets, and raw
// parts show opening, content and closing split by bars. Codes 0 and 1 deliver a tree, the others
// none. Without a requested name a single top part is delivered itself, while several parts, or
// none, come under "(top)". What follows an xml declaration is its child, so a request for Root
// has to look inside it. One input is split into two literals because two question marks followed
// by > form a trigraph in older C++ modes.
const ParseCase kParseCases[] = {
    {"well formed", "<a><b></b></a>", nullptr, 0, "a\n  b\n"},
    {"end tag of the parent closes the child", "<A><B></A>", nullptr, 1, "A\n  B\n"},
    {"end tag names match ignoring case", "<Root></ROOT>", nullptr, 0, "Root\n"},
    {"end tag alone", "</A>", nullptr, 7, nullptr},
    {"end tag of no open element", "<a></b>", nullptr, 7, nullptr},
    {"text ends inside an element", "<A><B/>", nullptr, 1, "A\n  B\n"},
    {"text ends inside an element keeps its text", "<A>tail", nullptr, 1, "A\n  text{tail}\n"},
    {"no name after <", "<>", nullptr, 4, nullptr},
    {"no name after <?",
     "<?"
     "?>",
     nullptr, 4, nullptr},
    {"= then >", "<A b=>", nullptr, 9, nullptr},
    {"= without a name", "<A ='x'>", nullptr, 9, nullptr},
    {"quoted text without a name", "<A 'x'>", nullptr, 9, nullptr},
    {"tag inside a tag", "<A <B>", nullptr, 9, nullptr},
    {"end tag without >", "<a></a b>", nullptr, 5, nullptr},
    {"end tag without name", "<a></>", nullptr, 5, nullptr},
    {"all quoting forms", "<A x='1' y=\"2\" z=3 w/>", nullptr, 0, "A [x=1] [y=2] [z=3] [w]\n"},
    {"quote inside the other quote", "<A x=\"it's\" y='say \"hi\"'/>", nullptr, 0,
     "A [x=it's] [y=say \"hi\"]\n"},
    {"entities in text", "<A>&lt;&AMP;&#65;&#x42;</A>", nullptr, 0, "A\n  text{<&AB}\n"},
    {"entities in attribute values", "<A v='&quot;&apos;&gt;'/>", nullptr, 0, "A [v=\"'>]\n"},
    {"unknown entity", "<A>&foo;</A>", nullptr, 14, nullptr},
    {"character data and comments stay verbatim", "<A><![CDATA[ a<b&c ]]><!-- &x; <y> --></A>",
     nullptr, 0, "A\n  raw{<![CDATA[| a<b&c |]]>}\n  raw{<!--| &x; <y> |-->}\n"},
    {"literal-text tags", "<A><PRE>x<y</PRE><Script>if (a<b)</Script></A>", nullptr, 0,
     "A\n  raw{<PRE>|x<y|</PRE>}\n  raw{<Script>|if (a<b)|</Script>}\n"},
    {"document type with internal subset ends at ]>", "<!DOCTYPE x [<!ENTITY e \"v\">]><x/>",
     nullptr, 0, "(top)\n  raw{<!DOCTYPE| x [<!ENTITY e \"v\">|]>}\n  x\n"},
    {"document type without subset ends at >", "<!DOCTYPE html><x/>", "x", 0, "x\n"},
    {"requested element inside the declaration", "<?xml version=\"1.0\"?>\n<Root a='1'/>", "Root",
     0, "Root [a=1]\n"},
    {"requested element that is nowhere", "<?xml version=\"1.0\"?><Root/>", "Other", 13, nullptr},
    {"requested name matches ignoring case", "<Root><x/></Root>", "root", 0, "Root\n  x\n"},
    {"requested child of the single element", "<Doc><A/><Root/></Doc>", "Root", 0, "Root\n"},
    {"declaration without a requested name", "<?xml version='1.0' ?><R/>", nullptr, 0,
     "?xml [version=1.0]\n  R\n"},
    {"unquoted declaration value", "<?xml version=1.0?><R/>", nullptr, 0,
     "?xml [version=1.0]\n  R\n"},
    {"several top parts deliver the top", "<a/>text<b/>", nullptr, 0,
     "(top)\n  a\n  text{text}\n  b\n"},
    {"white space is dropped", "<a>\n  <b/>  x  \n</a>", nullptr, 0, "a\n  b\n  text{x}\n"},
    {"a quote without its pair starts a text", "<a>\"x<b/>\"</a>", nullptr, 0,
     "a\n  text{\"x}\n  b\n  text{\"}\n"},
    {"empty text", "", nullptr, 0, "(top)\n"},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, XmlParseTable, ::testing::ValuesIn(kParseCases));

using XmlParse = XmlOptionsTest;

TEST_F(XmlParse, NullTextGives11) {
  XmlParseResult r;
  // Null text is an error of its own, unlike empty text, which parses to an empty top. The result
  // pointer may be null too, as the last call shows.
  EXPECT_TRUE(IsEmpty(ParseXmlText(nullptr, nullptr, &r)));
  EXPECT_EQ(r.code, XmlResultNoText);
  EXPECT_TRUE(IsEmpty(ParseXmlText(nullptr, nullptr, nullptr)));
}

TEST_F(XmlParse, ErrorPlaceCountsLinesAndCharacters) {
  XmlParseResult r;
  ParseXmlText("<a>\n  <b c=>", nullptr, &r);
  EXPECT_EQ(r.code, XmlResultUnexpectedToken);
  EXPECT_EQ(r.line, 2);
  // Counting starts at 1 and tells the place of the offending token: two spaces, then "<b c=" fill
  // columns 1 to 7, so the > stands at 8.
  EXPECT_EQ(r.column, 8);
  ParseXmlText("<a>\xC3\xA9\xE6\xBC\xA2<>", nullptr, &r);  // two multi-byte characters
  EXPECT_EQ(r.code, XmlResultNoElementName);
  EXPECT_EQ(r.line, 1);
  // Columns count characters, not bytes. The start tag takes 1 to 3, the two characters 4 and 5,
  // and < is 6, so > is 7. Counted in bytes it would be 10.
  EXPECT_EQ(r.column, 7);
  ParseXmlText("<a>\n<b></a>", nullptr, &r);  // the mismatched end tag's place
  EXPECT_EQ(r.code, XmlResultMismatchedEnd);
  EXPECT_EQ(r.line, 2);
  EXPECT_EQ(r.column, 4);
}

TEST_F(XmlParse, WhiteSpaceKeptWhenNotDropped) {
  // Must come before the parse, because white space is dropped while the tree is built, not when
  // it is printed.
  KeepWhiteSpace();
  XmlNodeRef n = ParseXmlText("<a>\n  <b/> x </a>", nullptr, nullptr);
  // The line break and indentation before b become a text node of their own, and the blanks around
  // x survive. With dropping on, the first would vanish and the second shrink to x.
  EXPECT_EQ(DescribeTree(n), "a\n  text{\n  }\n  b\n  text{ x }\n");
}

TEST_F(XmlParse, LookupsIgnoreLetterCase) {
  XmlNodeRef n = ParseXmlText("<Root Name='v'><Item/><ITEM/><other/></Root>", nullptr, nullptr);
  ASSERT_FALSE(IsEmpty(n));
  EXPECT_STREQ(GetAttribute(n, "name"), "v");
  EXPECT_EQ(GetChildCount(n, "item"), 2);
  int position = 0;
  // The search takes any letter case, but the name returned is the one written in the text. A
  // match moves the position on, so the same call finds the next sibling of that name.
  EXPECT_STREQ(GetName(GetChildNode(n, "iTeM", &position)), "Item");
  EXPECT_STREQ(GetName(GetChildNode(n, "item", &position)), "ITEM");
  EXPECT_EQ(position, 2);
  EXPECT_TRUE(IsEmpty(GetChildNode(n, "item", &position)));
  // Because a failed search doesn't reset the position, a loop can end on the empty answer without
  // starting over.
  EXPECT_EQ(position, 2) << "a failed search leaves the position";
}

TEST_F(XmlParse, RawPartsAreWrittenBackUnchanged) {
  // The raw parts hold references on purpose. Decoding would fail on the unknown one in the
  // comment and turn the one in PRE into a plain <, so equal text shows that neither reading nor
  // writing touches raw content.
  const char* text =
      "<A><![CDATA[ a<b&c ]]><!-- &x; --><PRE>&lt;</PRE><!DOCTYPE d [<!ENTITY e 'v'>]></A>";
  XmlNodeRef n = ParseXmlText(text, nullptr, nullptr);
  EXPECT_EQ(CreateXmlText(n, false), text);
}

}  // namespace
}  // namespace ZEMUNIT015::test
