// Wide-character files: the Linux equivalents of the two Windows services the document engine
// uses to read UTF-16 files, detection of UTF-16 text and its conversion to multi-byte text.
#pragma once

#include <cstddef>
#include <string>

#include "xml/XmlTextEncoding.h"

namespace ZEMUNIT015 {

// Whether the bytes look like UTF-16: a byte-order mark FF FE or FE FF, or, at even length,
// ASCII-range text in UTF-16LE (a zero high byte in at least half the units, no zero unit).
bool IsTextUnicode(const unsigned char* bytes, size_t length);

// Converts UTF-16 text without its byte-order mark (`bigEndian` gives the byte order) to UTF-8,
// or to the code page of `target` when that is the single-byte or Shift-JIS encoding. False on
// an unpaired surrogate or a character the target cannot hold; `out` is then unspecified.
bool WideCharToMultiByte(const unsigned char* bytes, size_t length, bool bigEndian,
                         XmlTextEncoding target, std::string& out);

}  // namespace ZEMUNIT015
