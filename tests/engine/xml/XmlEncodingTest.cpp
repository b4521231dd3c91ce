// Character handling: the process-wide options, character lengths, the encoding guess, and
// entity decoding at the byte level.
#include <gtest/gtest.h>

#include <string>

#include "XmlTestSupport.h"
#include "xml/XmlEntities.h"
#include "xml/XmlParseResult.h"

namespace ZEMUNIT015::test {
namespace {

using XmlEncoding = XmlOptionsTest;

// Passes the byte count explicitly, so texts with zero bytes inside, such as the UTF-16 row, reach
// the guess whole.
XmlTextEncoding Guess(const std::string& bytes, bool useDeclaration = true) {
  return GuessXmlEncoding(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          useDeclaration);
}

std::string Padded(std::string s) {  // the guess wants at least 25 bytes
  // Plain spaces are valid in every encoding tested here and don't sway the guess. The resize
  // would also cut anything longer than 60 bytes, so inputs must stay below that.
  s.resize(60, ' ');
  return s;
}

TEST_F(XmlEncoding, GlobalOptionsAnswerFalseForAnEncodingTheyTake) {
  // The answer runs against habit: false means the encoding was taken, true that the old one was
  // kept. The calls in this test build on each other, so their order matters.
  EXPECT_FALSE(SetXmlGlobalOptions(XmlTextEncoding::ShiftJis, false, false));
  EXPECT_EQ(GetXmlEncoding(), XmlTextEncoding::ShiftJis);
  // Without an encoding argument the process-wide one applies, and under Shift-JIS 0x81 leads a
  // two-byte character.
  EXPECT_EQ(XmlCharLength(0x81), 2);
  EXPECT_TRUE(SetXmlGlobalOptions(XmlTextEncoding::None, true, true));
  EXPECT_EQ(GetXmlEncoding(), XmlTextEncoding::ShiftJis) << "no guess keeps the encoding";
  EXPECT_TRUE(GetXmlGuessWideChars());
  EXPECT_TRUE(GetXmlDropWhiteSpace());
  // An encoding value that isn't accepted leaves the encoding alone, yet the two flags of the same
  // call still take effect.
  EXPECT_TRUE(SetXmlGlobalOptions(static_cast<XmlTextEncoding>(7), false, true));
  EXPECT_EQ(GetXmlEncoding(), XmlTextEncoding::ShiftJis);
  EXPECT_FALSE(GetXmlGuessWideChars());
}

TEST_F(XmlEncoding, CharacterLengthTables) {
  struct Row {
    XmlTextEncoding encoding;
    unsigned char lead;
    int length;
  };
  // The rows sit on both sides of the range borders, such as C1 and C2 or F4 and F5 for UTF-8, and
  // 9F and A0 for Shift-JIS. A byte that can't lead a longer character has length 1, so a scan
  // still moves on, and the zero byte has length 0, so a scan stops there.
  const Row rows[] = {
      {XmlTextEncoding::Utf8, 0x00, 0},       {XmlTextEncoding::Utf8, 0x41, 1},
      {XmlTextEncoding::Utf8, 0xC1, 1},       {XmlTextEncoding::Utf8, 0xC2, 2},
      {XmlTextEncoding::Utf8, 0xDF, 2},       {XmlTextEncoding::Utf8, 0xE0, 3},
      {XmlTextEncoding::Utf8, 0xEF, 3},       {XmlTextEncoding::Utf8, 0xF0, 4},
      {XmlTextEncoding::Utf8, 0xF4, 4},       {XmlTextEncoding::Utf8, 0xF5, 1},
      {XmlTextEncoding::SingleByte, 0x00, 0}, {XmlTextEncoding::SingleByte, 0xE0, 1},
      {XmlTextEncoding::ShiftJis, 0x80, 1},   {XmlTextEncoding::ShiftJis, 0x81, 2},
      {XmlTextEncoding::ShiftJis, 0x9F, 2},   {XmlTextEncoding::ShiftJis, 0xA0, 1},
      {XmlTextEncoding::ShiftJis, 0xDF, 1},   {XmlTextEncoding::ShiftJis, 0xE0, 2},
      {XmlTextEncoding::ShiftJis, 0xEF, 2},   {XmlTextEncoding::ShiftJis, 0xF0, 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(XmlCharLength(r.lead, r.encoding), r.length) << int(r.encoding) << " " << int(r.lead);
  }
}

TEST_F(XmlEncoding, NextCharacterStopsAtTheEnd) {
  const char cut[] = "\xF0\x9F";  // a four-byte lead with one byte after it
  // The lead byte promises four bytes, but the terminator comes after two. The step must end on
  // the terminator, and a further step from there must stay put.
  EXPECT_EQ(XmlNextChar(cut), cut + 2);
  EXPECT_EQ(XmlNextChar(cut + 2), cut + 2);
  // With an explicit end the step stops at that end, even though another byte of the character
  // follows.
  EXPECT_EQ(XmlNextChar(cut, cut + 1), cut + 1);
}

TEST_F(XmlEncoding, GuessTable) {
  struct Row {
    const char* what;
    std::string bytes;
    bool useDeclaration;
    XmlTextEncoding guess;
  };
  // A declared name decides first, but a declared UTF-8 must also be borne out by the bytes,
  // otherwise there is no guess. Without a usable declaration the bytes decide: valid UTF-8, which
  // includes plain ASCII, gives Utf8, and anything else in these rows gives SingleByte. Declared
  // names outside the known spellings, such as shift_jis with an underscore, count as SingleByte.
  // The UTF-16 row needs its explicit length of 10 because its text contains zero bytes.
  const Row rows[] = {
      {"too short", "<a/>", true, XmlTextEncoding::None},
      {"byte-order mark", Padded("\xEF\xBB\xBF<?xml?>"), true, XmlTextEncoding::Utf8},
      {"plain ASCII", Padded("<?xml version='1.0'?><a>"), true, XmlTextEncoding::Utf8},
      {"valid UTF-8", Padded("<a>\xC3\xA9\xE6\xBC\xA2</a>"), false, XmlTextEncoding::Utf8},
      {"lead byte before ASCII",
       Padded("<a>\xC3"
              "A</a>"),
       false, XmlTextEncoding::SingleByte},
      {"declared utf-8, valid", Padded("<?xml encoding = ' UTF-8'?>"), true, XmlTextEncoding::Utf8},
      {"declared utf8, invalid bytes",
       Padded("<?xml encoding=\"utf8\"?>\xC3"
              "A"),
       true, XmlTextEncoding::None},
      {"declared shift-jis", Padded("<?xml encoding=\"shift-jis\"?>"), true,
       XmlTextEncoding::ShiftJis},
      {"declared SJIS", Padded("<?xml encoding='SJIS'?>"), true, XmlTextEncoding::ShiftJis},
      {"declared shift_jis", Padded("<?xml encoding=\"shift_jis\"?>"), true,
       XmlTextEncoding::SingleByte},
      {"declared latin", Padded("<?xml encoding=\"ISO-8859-1\"?>"), true,
       XmlTextEncoding::SingleByte},
      {"declaration ignored", Padded("<?xml encoding=\"ISO-8859-1\"?>"), false,
       XmlTextEncoding::Utf8},
      {"encoding without =", Padded("<?xml encoding 'sjis'?>"), true, XmlTextEncoding::Utf8},
      {"UTF-16 text", std::string("\xFF\xFE<\0a\0/\0>\0", 10) + std::string(40, ' '), true,
       XmlTextEncoding::None},
  };
  for (const Row& r : rows) EXPECT_EQ(Guess(r.bytes, r.useDeclaration), r.guess) << r.what;
}

TEST_F(XmlEncoding, DeclarationIsLookedForInTheFirst200Bytes) {
  // After 195 spaces just "encod" falls within the first 200 bytes, so the declaration goes unseen
  // and the ASCII bytes give Utf8. After 150 spaces the whole declaration ends at byte 165 and is
  // found.
  const std::string late = std::string(195, ' ') + "encoding='sjis'";
  EXPECT_EQ(Guess(late), XmlTextEncoding::Utf8);
  const std::string early = std::string(150, ' ') + "encoding='sjis'";
  EXPECT_EQ(Guess(early), XmlTextEncoding::ShiftJis);
}

TEST_F(XmlEncoding, EntityDecodingAtTheByteLevel) {
  struct Row {
    std::string in;
    int state;
    std::string out;
  };
  // State 0 means decoded and 14 a bad reference, in which case there is no text at all. Entity
  // names match in any letter case. Numbers 1 to 255 become that single raw byte, so 255 gives FF
  // rather than its two-byte UTF-8 form. From 256 on the character is coded in UTF-8: 256 is 4 *
  // 64 + 0, which gives C4 80.
  const Row rows[] = {
      {"a&amp;b&LT;&Gt;&quot;&apos;", 0, "a&b<>\"'"},
      {"&#65;&#x42;&#X43;&#255;&#1;", 0, std::string("ABC\xFF\x01", 5)},
      {"&#0065;", 0, "A"},
      {"&#0;", 14, ""},
      // Beyond a byte: the character in UTF-8, or the reference kept as written.
      {"&#256;", 0, "\xC4\x80"},
      {"&#x20AC;", 0, "\xE2\x82\xAC"},
      {"&#x1F600;a", 0,
       "\xF0\x9F\x98\x80"
       "a"},
      {"&#xD800;", 0, "&#xD800;"},  // a surrogate half names no character
      {"&#x110000;", 0, "&#x110000;"},
      {"&#4294967361;", 0, "&#4294967361;"},  // would wrap to 65 in 32 bits
      {"&#99999999999999999999;", 0, "&#99999999999999999999;"},
      {"&#65", 14, ""},
      {"&#6a;", 14, ""},
      {"&#;", 14, ""},
      {"&#x;", 14, ""},
      {"&nbsp;", 14, ""},
      {"&amp", 14, ""},
      {"a & b", 14, ""},
      {"&", 14, ""},
      {"\xE6\xBC\xA2&lt;", 0, "\xE6\xBC\xA2<"},
  };
  for (const Row& r : rows) {
    int state = -1;
    auto out = DecodeXmlEntities(r.in.data(), r.in.size(), &state);
    EXPECT_EQ(state, r.state) << r.in;
    EXPECT_EQ(out.has_value(), r.state == 0) << r.in;
    // For failing rows the expected text is not compared, as there is none to compare with.
    if (out) {
      EXPECT_EQ(*out, r.out) << r.in;
    }
  }
}

TEST_F(XmlEncoding, ReferencesBeyondAByteStayAsWrittenOutsideUtf8) {
  for (XmlTextEncoding encoding : {XmlTextEncoding::SingleByte, XmlTextEncoding::ShiftJis}) {
    // DecodeXmlEntities has no encoding parameter and follows the process-wide one, so it has to
    // be set before the call.
    SetXmlGlobalOptions(encoding, true, true);
    int state = -1;
    const std::string in = "x&#256;&#65;";
    auto out = DecodeXmlEntities(in.data(), in.size(), &state);
    EXPECT_EQ(state, 0);
    ASSERT_TRUE(out.has_value());
    // 65 fits in a byte and is decoded in any encoding. 256 does not, and outside UTF-8 its
    // reference is kept character for character instead of failing the text.
    EXPECT_EQ(*out, "x&#256;A");
  }
}

}  // namespace
}  // namespace ZEMUNIT015::test
