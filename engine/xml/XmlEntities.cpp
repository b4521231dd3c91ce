#include "xml/XmlEntities.h"

#include "xml/XmlParseResult.h"
#include "xml/XmlTextEncoding.h"

namespace ZEMUNIT015 {

namespace {

struct XmlEntity {
  std::string_view text;
  char character;
};

// In this order; the decoder compares ignoring letter case.
constexpr XmlEntity kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

bool MatchesNoCase(std::string_view text, size_t at, std::string_view entity) {
  if (text.size() - at < entity.size()) return false;
  for (size_t i = 0; i < entity.size(); ++i) {
    if (XmlLowerAscii(text[at + i]) != entity[i]) return false;
  }
  return true;
}

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Above this no value is a character; scanning further digits cannot bring one back.
constexpr unsigned kLastCodePoint = 0x10FFFF;

// The code point as UTF-8, or nothing for a surrogate half.
std::optional<std::string> Utf8Of(unsigned value) {
  if (value >= 0xD800 && value <= 0xDFFF) return std::nullopt;
  std::string out;
  if (value < 0x800) {
    out += static_cast<char>(0xC0 | (value >> 6));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | (value >> 12));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (value >> 18));
    out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (value & 0x3F));
  return out;
}

// "&#...;" at `at`: the text it stands for and the length of the reference, or nothing when it
// is malformed. A value from 1 to 255 is that one byte. A larger one does not fit a byte: in
// UTF-8 text it is the character's UTF-8 bytes, otherwise (or when it names no character) the
// reference stays as written, so that the document still reads and nothing of it is lost.
std::optional<std::pair<std::string, size_t>> NumericReference(std::string_view text, size_t at) {
  size_t i = at + 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const unsigned base = hex ? 16 : 10;
  unsigned value = 0;
  const size_t firstDigit = i;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i], hex);
    if (d < 0) break;
    // Saturates past the last code point, so that a long run of digits cannot wrap.
    if (value <= kLastCodePoint) value = value * base + static_cast<unsigned>(d);
  }
  if (i == firstDigit || i >= text.size() || text[i] != ';') return std::nullopt;
  if (value == 0) return std::nullopt;
  const size_t length = i + 1 - at;
  if (value <= 255) return std::make_pair(std::string(1, static_cast<char>(value)), length);
  if (value <= kLastCodePoint && GetXmlEncoding() == XmlTextEncoding::Utf8) {
    if (auto utf8 = Utf8Of(value)) return std::make_pair(std::move(*utf8), length);
  }
  return std::make_pair(std::string(text.substr(at, length)), length);
}

}  // namespace

void AppendEscapedXmlText(std::string& out, std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    bool escaped = false;
    for (const XmlEntity& e : kEntities) {
      if (*p == e.character) {
        out += e.text;
        escaped = true;
        break;
      }
    }
    if (escaped) {
      ++p;
      continue;
    }
    const char* next = XmlNextChar(p, end);
    out.append(p, next);
    p = next;
  }
}

std::string EscapeXmlText(const char* text) {
  std::string out;
  if (text != nullptr) AppendEscapedXmlText(out, text);
  return out;
}

bool DecodeXmlEntitiesInto(std::string_view text, std::string& out, size_t* failedAt) {
  out.clear();
  out.reserve(text.size());
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* p = begin;
  while (p < end) {
    if (*p != '&') {
      const char* next = XmlNextChar(p, end);
      out.append(p, next);
      p = next;
      continue;
    }
    const size_t at = static_cast<size_t>(p - begin);
    if (at + 1 < text.size() && text[at + 1] == '#') {
      if (auto ref = NumericReference(text, at)) {
        out += ref->first;
        p += ref->second;
        continue;
      }
    } else {
      bool found = false;
      for (const XmlEntity& e : kEntities) {
        if (MatchesNoCase(text, at, e.text)) {
          out += e.character;
          p += e.text.size();
          found = true;
          break;
        }
      }
      if (found) continue;
    }
    if (failedAt != nullptr) *failedAt = at;
    return false;
  }
  return true;
}

std::optional<std::string> DecodeXmlEntities(const char* text, size_t length, int* state) {
  std::string out;
  const bool ok = text == nullptr || DecodeXmlEntitiesInto({text, length}, out, nullptr);
  if (state != nullptr) *state = ok ? XmlResultOk : XmlResultBadEntity;
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace ZEMUNIT015
