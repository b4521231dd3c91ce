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

// "&#..." at `at`: the byte it names and the length of the reference, or nothing.
std::optional<std::pair<char, size_t>> NumericReference(std::string_view text, size_t at) {
  size_t i = at + 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const int base = hex ? 16 : 10;
  unsigned value = 0;
  const size_t firstDigit = i;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i], hex);
    if (d < 0) break;
    value = value * base + d;
    if (value > 255) return std::nullopt;  // checked per digit, so it cannot wrap
  }
  if (i == firstDigit || i >= text.size() || text[i] != ';') return std::nullopt;
  if (value == 0) return std::nullopt;
  return std::make_pair(static_cast<char>(value), i + 1 - at);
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
