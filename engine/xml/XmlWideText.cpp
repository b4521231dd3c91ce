/*
 * Recognises UTF-16 bytes and turns them into the multi-byte text the engine works on. UTF-8
 * output is built here unit by unit, while the two code pages go through iconv. Both routes take a
 * count of 16-bit units rather than bytes, and both give up at the first character they cannot
 * convert.
 */
#include "xml/XmlWideText.h"

#include <iconv.h>

namespace ZEMUNIT015 {

namespace {

// Joins the bytes by value, so neither the alignment of the buffer nor the byte order of the
// machine matters: 41 00 read as little-endian is 0x41.
unsigned Unit(const unsigned char* p, bool bigEndian) {
  return bigEndian ? (unsigned(p[0]) << 8 | p[1]) : (unsigned(p[1]) << 8 | p[0]);
}

// Expects a code point with surrogates already resolved and does not check for them. U+20AC falls
// in the three-byte range and becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool Utf16ToUtf8(const unsigned char* bytes, size_t units, bool bigEndian, std::string& out) {
  out.clear();
  out.reserve(units);
  for (size_t i = 0; i < units; ++i) {
    unsigned u = Unit(bytes + 2 * i, bigEndian);
    if (u >= 0xDC00 && u <= 0xDFFF) return false;  // a low surrogate without its high one
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 >= units) return false;
      const unsigned low = Unit(bytes + 2 * (i + 1), bigEndian);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      // The low half is used up here; otherwise the next turn would reject it as unpaired.
      ++i;
    }
    AppendUtf8(out, u);
  }
  return true;
}

bool Utf16ToCodePage(const unsigned char* bytes, size_t units, bool bigEndian, const char* codePage,
                     std::string& out) {
  iconv_t cd = iconv_open(codePage, bigEndian ? "UTF-16BE" : "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.assign(units * 2 + 16, '\0');  // at most two bytes per unit in either code page
  char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
  size_t inLeft = units * 2;
  char* dst = out.data();
  size_t outLeft = out.size();
  const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1) || inLeft != 0) return false;
  // iconv has lowered outLeft by what it wrote, so the difference is the length of the text, and
  // the zero filling behind it is cut off.
  out.resize(out.size() - outLeft);
  return true;
}

}  // namespace

// The mark is tested before the parity, so a marked text of odd length still passes. Without a
// mark only little-endian text is found: 3C 00 3F 00 has two zero high bytes in two units and
// passes, while 00 3C 00 3F has none and fails.
bool IsTextUnicode(const unsigned char* bytes, size_t length) {
  if (bytes == nullptr || length < 2) return false;
  if ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)) return true;
  if (length % 2 != 0) return false;
  size_t zeroHigh = 0;
  const size_t units = length / 2;
  for (size_t i = 0; i < units; ++i) {
    const unsigned char lo = bytes[2 * i], hi = bytes[2 * i + 1];
    if (lo == 0 && hi == 0) return false;
    if (hi == 0) ++zeroHigh;
  }
  return zeroHigh * 2 >= units;
}

bool WideCharToMultiByte(const unsigned char* bytes, size_t length, bool bigEndian,
                         XmlTextEncoding target, std::string& out) {
  const size_t units = length / 2;  // an odd last byte is no character
  switch (target) {
    case XmlTextEncoding::SingleByte:
      return Utf16ToCodePage(bytes, units, bigEndian, "WINDOWS-1252", out);
    case XmlTextEncoding::ShiftJis:
      return Utf16ToCodePage(bytes, units, bigEndian, "SHIFT_JIS", out);
    // Every other target, None included, gives UTF-8.
    default:
      return Utf16ToUtf8(bytes, units, bigEndian, out);
  }
}

}  // namespace ZEMUNIT015
