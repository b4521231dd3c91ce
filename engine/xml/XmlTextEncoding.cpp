/*
 * Holds the process-wide XML text options and tells from them how many bytes a character takes, so
 * that callers can step over whole characters. Each encoding has a table of lengths by lead byte,
 * built at compile time; SetXmlGlobalOptions selects one and the stepping functions read through
 * that choice. GuessXmlEncoding judges raw bytes and only answers, leaving the options as they
 * are.
 */
#include "xml/XmlTextEncoding.h"

#include "foundation/TextCompare.h"

#include <array>
#include <cstring>

#include "xml/XmlWideText.h"

namespace ZEMUNIT015 {

namespace {

using CharLengthTable = std::array<unsigned char, 256>;

// Byte 0 keeps length 0, which the stepping functions test for. A byte that starts no multi-byte
// character counts 1, as 0xC0 does in UTF-8, so malformed text still moves on.
constexpr CharLengthTable MakeTable(XmlTextEncoding encoding) {
  CharLengthTable t{};
  for (int b = 1; b < 256; ++b) {
    unsigned char n = 1;
    if (encoding == XmlTextEncoding::Utf8) {
      if (b >= 0xC2 && b <= 0xDF)
        n = 2;
      else if (b >= 0xE0 && b <= 0xEF)
        n = 3;
      else if (b >= 0xF0 && b <= 0xF4)
        n = 4;
    } else if (encoding == XmlTextEncoding::ShiftJis) {
      if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF)) n = 2;
    }
    t[b] = n;
  }
  return t;
}

constexpr CharLengthTable kUtf8Table = MakeTable(XmlTextEncoding::Utf8);
constexpr CharLengthTable kSingleByteTable = MakeTable(XmlTextEncoding::SingleByte);
constexpr CharLengthTable kShiftJisTable = MakeTable(XmlTextEncoding::ShiftJis);

const CharLengthTable& TableOf(XmlTextEncoding encoding) {
  switch (encoding) {
    case XmlTextEncoding::SingleByte:
      return kSingleByteTable;
    case XmlTextEncoding::ShiftJis:
      return kShiftJisTable;
    // None and unknown values share the UTF-8 table.
    default:
      return kUtf8Table;
  }
}

// Process-wide and unguarded: every load and save sets them again before it starts.
struct XmlGlobalOptions {
  XmlTextEncoding encoding = XmlTextEncoding::Utf8;
  const CharLengthTable* table = &kUtf8Table;
  bool guessWideChars = true;
  bool dropWhiteSpace = true;
};

XmlGlobalOptions g_options;

// The prefix must be in lower case, as only the bytes are lowered. Bytes that run out first do not
// match.
bool StartsWithNoCase(const unsigned char* p, const unsigned char* end, const char* prefix) {
  for (; *prefix; ++prefix, ++p) {
    if (p >= end || XmlLowerAscii(static_cast<char>(*p)) != *prefix) return false;
  }
  return true;
}

// Whether every lead byte of a multi-byte UTF-8 character is followed by continuation bytes, as
// far as the bytes go (a prefix may cut the last character).
bool WalkAcceptsUtf8(const unsigned char* bytes, size_t length) {
  size_t i = 0;
  while (i < length) {
    const int n = kUtf8Table[bytes[i]];
    for (int k = 1; k < n && i + k < length; ++k) {
      // The bytes 0xE9 0x20 fail here: the lead asks for two continuation bytes and a space is
      // none.
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
    }
    // A zero byte has length 0 and must still advance by one, or the loop would not end.
    i += n > 0 ? static_cast<size_t>(n) : 1;
  }
  return true;
}

}  // namespace

bool SetXmlGlobalOptions(XmlTextEncoding encoding, bool guessWideChars, bool dropWhiteSpace) {
  // Both flags are stored even when the encoding is refused; the answer true means that the
  // previous encoding and table stay.
  g_options.guessWideChars = guessWideChars;
  g_options.dropWhiteSpace = dropWhiteSpace;
  switch (encoding) {
    case XmlTextEncoding::Utf8:
    case XmlTextEncoding::SingleByte:
    case XmlTextEncoding::ShiftJis:
      g_options.encoding = encoding;
      g_options.table = &TableOf(encoding);
      return false;
    default:
      return true;
  }
}

XmlTextEncoding GetXmlEncoding() { return g_options.encoding; }
bool GetXmlGuessWideChars() { return g_options.guessWideChars; }
bool GetXmlDropWhiteSpace() { return g_options.dropWhiteSpace; }

int XmlCharLength(unsigned char lead) { return (*g_options.table)[lead]; }

int XmlCharLength(unsigned char lead, XmlTextEncoding encoding) { return TableOf(encoding)[lead]; }

const char* XmlNextChar(const char* p) {
  const int n = XmlCharLength(static_cast<unsigned char>(*p));
  // Stays put on the terminating zero, so a loop has to test for it. A character cut short by that
  // zero ends there, never beyond it.
  if (n == 0) return p;
  int i = 1;
  while (i < n && p[i] != 0) ++i;
  return p + i;
}

// Moves at least one byte while p is before end, so loops over counted text finish even with zero
// bytes inside.
const char* XmlNextChar(const char* p, const char* end) {
  if (p >= end) return end;
  const int n = XmlCharLength(static_cast<unsigned char>(*p));
  if (n == 0) return p + 1;  // a zero byte inside a counted text is one byte
  int i = 1;
  while (i < n && p + i < end && p[i] != 0) ++i;
  return p + i;
}

bool XmlNamesEqual(const char* a, const char* b) {
  // Two missing names match, unlike in the general text compare.
  if (a == nullptr || b == nullptr) return a == b;
  return StringsEqualNoCase(a, b);
}

XmlTextEncoding GuessXmlEncoding(const unsigned char* bytes, size_t length, bool useDeclaration) {
  // Too short to judge, or wide characters.
  if (bytes == nullptr || length < 25) return XmlTextEncoding::None;
  if (g_options.guessWideChars && IsTextUnicode(bytes, length)) return XmlTextEncoding::None;
  // A UTF-8 byte-order mark.
  if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return XmlTextEncoding::Utf8;
  // Walk the bytes as UTF-8.
  const bool walkAccepted = WalkAcceptsUtf8(bytes, length);
  const XmlTextEncoding guess = walkAccepted ? XmlTextEncoding::Utf8 : XmlTextEncoding::SingleByte;
  if (!useDeclaration) return guess;
  // The declared encoding, within the first 200 bytes.
  const unsigned char* end = bytes + (length < 200 ? length : 200);
  static const char kKey[] = "encoding";
  const size_t keyLength = sizeof(kKey) - 1;
  const unsigned char* p = bytes;
  for (; p + keyLength <= end; ++p) {
    if (std::memcmp(p, kKey, keyLength) == 0) break;
  }
  // True only when the search ran out without finding the key.
  if (p + keyLength > end) return guess;
  p += keyLength;
  while (p < end && XmlIsSpace(static_cast<char>(*p))) ++p;
  if (p >= end || *p != '=') return guess;
  ++p;
  while (p < end && XmlIsSpace(static_cast<char>(*p))) ++p;
  if (p >= end || (*p != '"' && *p != '\'')) return guess;
  ++p;
  while (p < end && XmlIsSpace(static_cast<char>(*p))) ++p;
  if (StartsWithNoCase(p, end, "utf-8") || StartsWithNoCase(p, end, "utf8")) {
    // A declared UTF-8 that the bytes contradict gives no answer instead of a fallback.
    return walkAccepted ? XmlTextEncoding::Utf8 : XmlTextEncoding::None;
  }
  if (StartsWithNoCase(p, end, "shiftjis") || StartsWithNoCase(p, end, "shift-jis") ||
      StartsWithNoCase(p, end, "sjis")) {
    return XmlTextEncoding::ShiftJis;
  }
  // Another declared name, such as iso-8859-1, outweighs a walk that accepted the bytes as UTF-8.
  return XmlTextEncoding::SingleByte;
}

}  // namespace ZEMUNIT015
