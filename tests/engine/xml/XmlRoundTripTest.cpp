// parse(write(t)) == t over generated trees: nesting, attributes with and without values,
// entities, raw parts and multi-byte text in each of the three encodings.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "XmlTestSupport.h"
#include "xml/XmlParser.h"
#include "xml/XmlWriter.h"

namespace ZEMUNIT015::test {
namespace {

// Characters of each encoding, whole, including the five that need entities.
const std::vector<std::string>& Alphabet(XmlTextEncoding encoding) {
  // None of these characters spells a closing marker alone, but drawn in a row they can, as "]",
  // "]", ">" do. That is why raw parts are filtered further down.
  static const std::vector<std::string> common = {"a", "Z", "0", " ", "&", "<", ">",  "\"", "'",
                                                  "=", "/", "?", "]", "-", "!", "\t", ";",  "#"};
  static const std::vector<std::string> utf8 = [] {
    auto v = common;
    for (const char* c : {"\xC3\xA9", "\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "\xD0\x96"})
      v.push_back(c);
    return v;
  }();
  // These bytes each stand for one character here, although "\xC3" would open a two-byte sequence
  // in UTF-8.
  static const std::vector<std::string> singleByte = [] {
    auto v = common;
    for (const char* c : {"\xE9", "\x80", "\xFF", "\xC3"}) v.push_back(c);
    return v;
  }();
  // The trail bytes 0x5C, 0x7C and 0x40 read as a backslash, a bar and an at sign in ASCII, while
  // "\xB1" is a character of one byte. Code that steps byte by byte would go wrong on the pairs.
  static const std::vector<std::string> shiftJis = [] {
    auto v = common;
    // Two-byte characters, some with trail bytes that are ASCII symbols elsewhere.
    for (const char* c : {"\x82\xA0", "\x8A\xBF", "\x83\x5C", "\x95\x7C", "\xE0\x40", "\xB1"}) {
      v.push_back(c);
    }
    return v;
  }();
  switch (encoding) {
    case XmlTextEncoding::SingleByte:
      return singleByte;
    case XmlTextEncoding::ShiftJis:
      return shiftJis;
    default:
      return utf8;
  }
}

class TreeGenerator {
 public:
  // The alphabet is a function-local static, so the reference kept here outlives the generator.
  TreeGenerator(unsigned seed, XmlTextEncoding encoding, bool edgesMayBeSpace)
      : m_random(seed), m_alphabet(Alphabet(encoding)), m_edgesMayBeSpace(edgesMayBeSpace) {}

  XmlNodeRef Tree() {
    XmlNodeRef root = CreateRootElement(Name().c_str(), false);
    Fill(root, 0);
    return root;
  }

 private:
  // n must be above zero. The result runs from 0 to n - 1, and a bare remainder keeps the draws
  // for a seed the same with any standard library, which the std distributions do not promise.
  int Below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

  std::string Name() {
    static const char* names[] = {"a", "Item", "NODE", "x.y", "b-c", "Node_1", "ZEMXML", "p"};
    return names[Below(8)];
  }

  // maxLength counts characters, not bytes: three draws of "\xE6\xBC\xA2" give nine bytes.
  std::string Chars(int maxLength) {
    std::string s;
    const int n = 1 + Below(maxLength);
    for (int i = 0; i < n; ++i) s += m_alphabet[Below(static_cast<int>(m_alphabet.size()))];
    // Looking at single bytes is enough, as no multi-byte character in the alphabets starts or
    // ends with the byte of a space or tab.
    if (!m_edgesMayBeSpace) {
      // With white space dropped on reading, text has none at its ends.
      while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(0, 1);
      while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
      // Blanks alone, such as " \t", trim down to nothing, and an empty text would leave no trace
      // in the output to read back.
      if (s.empty()) s = "k";
    }
    return s;
  }

  // Content that cannot hold the part's own closing marker.
  std::string RawContent(const char* closing) {
    // Erasing one byte can join a new marker, so the search starts over: "]]]>>" becomes "]]>>"
    // and then "]>>". A marker is longer than one byte, so the content never ends up empty.
    std::string s = Chars(12);
    for (size_t at; (at = s.find(closing)) != std::string::npos;) s.erase(at, 1);
    return s;
  }

  // Recursion ends by depth: a node at depth 5 gets attributes, texts and raw parts but no
  // children.
  void Fill(const XmlNodeRef& node, int depth) {
    // The counter goes into the name as its last digit, so up to three attributes of a node differ
    // even when Name() repeats, as in "a2" and "a1".
    for (int i = Below(4); i > 0; --i) {
      AddAttribute(node, (Name() + std::to_string(i)).c_str(),
                   Below(4) == 0 ? nullptr : (Below(5) == 0 ? "" : Chars(10).c_str()));
    }
    bool lastWasText = false;  // two texts in a row read back as one
    // The root draws 4 to 9 entries, depths 1 to 3 draw 0 to 5, and deeper nodes 0 to 2. These are
    // upper limits, since a second text in a row or a child at depth 5 is skipped.
    for (int i = depth == 0 ? 4 + Below(6) : Below(depth < 4 ? 6 : 3); i > 0; --i) {
      switch (Below(5)) {
        case 0:
        case 4:
          if (depth < 5) {
            Fill(CreateChildElement(node, Name().c_str(), false), depth + 1);
            // Cleared only when a child was really added; a skipped one puts nothing between two
            // texts.
            lastWasText = false;
          }
          break;
        case 1:
          if (!lastWasText) {
            AddText(node, Chars(16).c_str());
            lastWasText = true;
          }
          break;
        default: {
          // The comparison includes the markers letter for letter, so "<Script>" has to come back
          // in this mixed case.
          static const char* markers[][2] = {{"<![CDATA[", "]]>"},
                                             {"<!--", "-->"},
                                             {"<PRE>", "</PRE>"},
                                             {"<Script>", "</Script>"}};
          const auto& m = markers[Below(4)];
          AddRawPart(node, RawContent(m[1]).c_str(), m[0], m[1]);
          lastWasText = false;
        }
      }
    }
  }

  std::mt19937 m_random;
  const std::vector<std::string>& m_alphabet;
  bool m_edgesMayBeSpace;
};

struct RoundTripCase {
  XmlTextEncoding encoding;
  bool format;  // formatted output, read back with white space dropped
};

class XmlRoundTrip : public XmlOptionsTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(XmlRoundTrip, ParseOfWriteGivesTheTreeBack) {
  const RoundTripCase c = GetParam();
  SetXmlGlobalOptions(c.encoding, true, c.format);
  for (unsigned seed = 1; seed <= 300; ++seed) {
    // Blank edges are generated only when the reader keeps white space; with formatting on they
    // would be dropped and the trees would differ.
    TreeGenerator generator(seed, c.encoding, !c.format);
    XmlNodeRef tree = generator.Tree();
    const std::string text = CreateXmlText(tree, c.format);
    XmlParseResult r;
    XmlNodeRef back = ParseXmlText(text.c_str(), GetName(tree), &r);
    // The result code comes before the comparison so that a parse error shows its line and column.
    // The first failing seed ends the case, and its text is printed.
    ASSERT_EQ(r.code, XmlResultOk)
        << "seed " << seed << " line " << r.line << " column " << r.column << "\n"
        << text;
    ASSERT_EQ(DescribeTree(back), DescribeTree(tree)) << "seed " << seed << "\n" << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Generated, XmlRoundTrip,
                         ::testing::Values(RoundTripCase{XmlTextEncoding::Utf8, false},
                                           RoundTripCase{XmlTextEncoding::Utf8, true},
                                           RoundTripCase{XmlTextEncoding::SingleByte, false},
                                           RoundTripCase{XmlTextEncoding::ShiftJis, false},
                                           RoundTripCase{XmlTextEncoding::ShiftJis, true}));

}  // namespace
}  // namespace ZEMUNIT015::test
