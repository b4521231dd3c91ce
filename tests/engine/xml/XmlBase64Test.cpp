// Base64 coding of binary element text: every length round trips, lines are 72 characters, and
// bad texts give their codes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "xml/XmlBase64Buffer.h"
#include "xml/XmlParseResult.h"

namespace ZEMUNIT015::test {
namespace {

// Copies the coded text into a string of its own, so a result stays valid when the same buffer is
// used for the next call. A null answer becomes "(null)", which no coded text can equal because
// brackets are outside the Base64 alphabet.
std::string Encode(XmlBase64Buffer& buffer, const std::string& bytes, bool lineBreaks) {
  const char* text = Base64Encode(buffer, reinterpret_cast<const unsigned char*>(bytes.data()),
                                  bytes.size(), lineBreaks);
  return text ? text : "(null)";
}

TEST(XmlBase64, StandardVectors) {
  XmlBase64Buffer buffer;
  // Lengths 0 to 6 meet each remainder of a division by three twice or more: one byte left over
  // gives two padding characters, two bytes give one, and none gives no padding.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, coded] : vectors) EXPECT_EQ(Encode(buffer, plain, false), coded);
  // The bytes FB FF 00 split into the six-bit values 62, 63, 60 and 0, which reach both special
  // characters, + and /. The explicit length 3 keeps the zero byte in the string.
  EXPECT_EQ(Encode(buffer, std::string("\xFB\xFF\x00", 3), false), "+/8A");
}

TEST(XmlBase64, EveryLengthUpTo300RoundTrips) {
  // A fixed seed gives the same bytes in each run, so a failing length can be repeated.
  std::mt19937 random(300);
  XmlBase64Buffer encoder, decoder;  // reused across all lengths, as the body writer does
  for (size_t length = 0; length <= 300; ++length) {
    std::string bytes(length, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    for (bool lineBreaks : {false, true}) {
      const std::string text = Encode(encoder, bytes, lineBreaks);
      const size_t groups = (length + 2) / 3;
      // A line holds 18 groups, that is 54 bytes, and a full last line gets its break too: 54
      // bytes give 72 + 1 characters, 55 bytes give 76 + 1.
      ASSERT_EQ(text.size(), groups * 4 + (lineBreaks ? groups / 18 : 0)) << length;
      if (lineBreaks) {
        size_t lineStart = 0;
        // The index runs one past the last character so that a final line without a break is
        // measured as well. After a closing break that line is empty.
        for (size_t i = 0; i <= text.size(); ++i) {
          if (i == text.size() || text[i] == '\n') {
            EXPECT_LE(i - lineStart, 72u) << length;
            if (i < text.size()) {
              EXPECT_EQ(i - lineStart, 72u) << "full lines before a break";
            }
            lineStart = i + 1;
          }
        }
      } else {
        EXPECT_EQ(text.find('\n'), std::string::npos);
      }
      // Starts at a value that is not the expected one, so a 0 afterwards shows that the call
      // wrote it.
      int error = -1;
      EXPECT_EQ(Base64DecodedSize(text.c_str(), &error), length);
      EXPECT_EQ(error, 0);
      size_t decodedLength = 0;
      unsigned char* decoded = Base64Decode(decoder, text.c_str(), &decodedLength, &error);
      ASSERT_NE(decoded, nullptr) << length;
      EXPECT_EQ(error, 0);
      EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), decodedLength), bytes) << length;
    }
  }
}

TEST(XmlBase64, DecodingSkipsWhiteSpaceAnywhere) {
  XmlBase64Buffer buffer;
  size_t length = 0;
  int error = -1;
  // White space stands inside a group and on both sides of the padding here, not just between
  // lines.
  unsigned char* out = Base64Decode(buffer, " Zm9v\r\nYm\tE = \n", &length, &error);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), length), "fooba");
  EXPECT_EQ(Base64DecodedSize("Zm9v\nYmE=\n  ", &error), 5u);
  out = Base64Decode(buffer, "", &length, &error);
  // Empty text is a success with length 0, so a null pointer can be read as failure alone.
  EXPECT_NE(out, nullptr);
  EXPECT_EQ(length, 0u);
}

TEST(XmlBase64, ErrorCodes) {
  struct Row {
    const char* text;
    int sizeError;    // of Base64DecodedSize
    int decodeError;  // of Base64Decode, which then answers null
  };
  // The size function checks the alphabet and the number of characters, while decoding also checks
  // where padding stands. "QQ==QUJD" has eight allowed characters and so passes the first, but its
  // padding ends the first of two groups and the second refuses it.
  const Row rows[] = {
      {"QUJ", XmlResultBase64Length, XmlResultBase64Truncated},
      {"QUJDR", XmlResultBase64Length, XmlResultBase64Truncated},
      {"QU*D", XmlResultBase64Character, XmlResultBase64Character},
      {"QUJD\x80", XmlResultBase64Character, XmlResultBase64Character},
      {"QQ==QUJD", 0, XmlResultBase64Truncated},  // padding before the last group
      {"QQ=A", 0, XmlResultBase64Truncated},
      {"Q===", 0, XmlResultBase64Truncated},
      {"====", 0, XmlResultBase64Truncated},
      {"=QUJ", 0, XmlResultBase64Truncated},
  };
  for (const Row& r : rows) {
    int error = -1;
    Base64DecodedSize(r.text, &error);
    EXPECT_EQ(error, r.sizeError) << r.text;
    XmlBase64Buffer buffer;
    size_t length = 99;
    EXPECT_EQ(Base64Decode(buffer, r.text, &length, &error), nullptr) << r.text;
    EXPECT_EQ(error, r.decodeError) << r.text;
    EXPECT_EQ(length, 99u) << "no length on failure";
    EXPECT_EQ(Base64Decode(buffer, r.text, nullptr, nullptr), nullptr) << "no out-parameters";
  }
  int error = -1;
  // A bad character gives size 0, but a wrong length does not: the three characters of "QUJ" carry
  // 18 bits, which hold two whole bytes.
  EXPECT_EQ(Base64DecodedSize("QU*D", &error), 0u);
  EXPECT_EQ(Base64DecodedSize("QUJ", &error), 2u) << "the size is still computed";
}

}  // namespace
}  // namespace ZEMUNIT015::test
