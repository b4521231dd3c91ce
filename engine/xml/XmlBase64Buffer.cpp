#include "xml/XmlBase64Buffer.h"

#include <array>
#include <new>

#include "xml/XmlParseResult.h"

namespace ZEMUNIT015 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kGroupsPerLine = 18;  // 72 characters

constexpr int kSkip = -1, kPad = -2, kInvalid = -3;

constexpr std::array<signed char, 256> MakeDecodeTable() {
  std::array<signed char, 256> t{};
  for (auto& v : t) v = kInvalid;
  for (int i = 0; i < 64; ++i)
    t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
  t[' '] = t['\t'] = t['\n'] = t['\r'] = kSkip;
  t['='] = kPad;
  return t;
}

constexpr std::array<signed char, 256> kDecode = MakeDecodeTable();

int Lookup(char c) { return kDecode[static_cast<unsigned char>(c)]; }

void SetError(int* errorCode, int code) {
  if (errorCode != nullptr) *errorCode = code;
}

}  // namespace

unsigned char* XmlBase64Buffer::Reserve(size_t size) {
  try {
    if (m_bytes.size() < size) m_bytes.resize(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return m_bytes.data();
}

void XmlBase64Buffer::Free() { std::vector<unsigned char>().swap(m_bytes); }

const char* Base64Encode(XmlBase64Buffer& buffer, const unsigned char* bytes, size_t length,
                         bool lineBreaks) {
  if (bytes == nullptr) length = 0;
  // Sized exactly: four characters per group, a line break after every 18th group, the zero.
  const size_t groups = length / 3 + (length % 3 != 0);
  if (groups > (static_cast<size_t>(-1) - 2) / 5) return nullptr;
  const size_t size = groups * 4 + (lineBreaks ? groups / kGroupsPerLine : 0) + 1;
  unsigned char* out = buffer.Reserve(size);
  if (out == nullptr) return nullptr;
  size_t o = 0;
  for (size_t g = 0; g < groups; ++g) {
    const size_t i = g * 3;
    const size_t n = length - i < 3 ? length - i : 3;
    const unsigned v = unsigned(bytes[i]) << 16 | (n > 1 ? unsigned(bytes[i + 1]) << 8 : 0) |
                       (n > 2 ? unsigned(bytes[i + 2]) : 0);
    out[o++] = kAlphabet[(v >> 18) & 63];
    out[o++] = kAlphabet[(v >> 12) & 63];
    out[o++] = n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
    out[o++] = n > 2 ? kAlphabet[v & 63] : '=';
    if (lineBreaks && (g + 1) % kGroupsPerLine == 0) out[o++] = '\n';
  }
  out[o] = 0;
  return reinterpret_cast<const char*>(out);
}

size_t Base64DecodedSize(const char* text, int* errorCode) {
  SetError(errorCode, XmlResultOk);
  size_t count = 0, padding = 0;
  for (const char* p = text; p != nullptr && *p != 0; ++p) {
    const int v = Lookup(*p);
    if (v == kSkip) continue;
    if (v == kInvalid) {
      SetError(errorCode, XmlResultBase64Character);
      return 0;
    }
    ++count;
    padding = v == kPad ? padding + 1 : 0;  // only the trailing run counts
  }
  if (count % 4 != 0) SetError(errorCode, XmlResultBase64Length);
  const size_t n = count - padding;
  return n / 4 * 3 + n % 4 * 3 / 4;  // n * 3 / 4 without the overflow of n * 3
}

unsigned char* Base64Decode(XmlBase64Buffer& buffer, const char* text, size_t* length,
                            int* errorCode) {
  int sizeError = XmlResultOk;
  const size_t size = Base64DecodedSize(text, &sizeError);
  if (sizeError == XmlResultBase64Character) {
    SetError(errorCode, sizeError);
    return nullptr;
  }
  unsigned char* out = buffer.Reserve(size + 1);
  if (out == nullptr) {
    SetError(errorCode, XmlResultBase64Overflow);
    return nullptr;
  }
  size_t written = 0;
  const char* p = text != nullptr ? text : "";
  bool padded = false;  // a group with padding must be the last
  for (;;) {
    int values[4];
    int have = 0, pads = 0;
    while (have < 4 && *p != 0) {
      const int v = Lookup(*p++);
      if (v == kSkip) continue;
      if (v == kInvalid) {
        SetError(errorCode, XmlResultBase64Character);
        return nullptr;
      }
      if (v == kPad) {
        ++pads;
      } else if (pads > 0) {
        SetError(errorCode, XmlResultBase64Truncated);  // data after padding
        return nullptr;
      }
      values[have++] = v;
    }
    if (have == 0) break;
    if (have < 4 || padded || pads > 2) {
      SetError(errorCode, XmlResultBase64Truncated);
      return nullptr;
    }
    padded = pads > 0;
    const unsigned v = unsigned(values[0]) << 18 | unsigned(values[1]) << 12 |
                       unsigned(pads < 2 ? values[2] : 0) << 6 | unsigned(pads < 1 ? values[3] : 0);
    const size_t n = 3 - static_cast<size_t>(pads);
    if (written + n > size) {
      SetError(errorCode, XmlResultBase64Overflow);
      return nullptr;
    }
    const unsigned char decoded[3] = {static_cast<unsigned char>(v >> 16),
                                      static_cast<unsigned char>(v >> 8),
                                      static_cast<unsigned char>(v)};
    for (size_t k = 0; k < n; ++k) out[written++] = decoded[k];
  }
  if (length != nullptr) *length = written;
  SetError(errorCode, XmlResultOk);
  return out;
}

}  // namespace ZEMUNIT015
