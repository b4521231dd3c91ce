// Byte-based character handling of the XML document engine: the process-wide encoding with its
// table of character lengths by lead byte, the other process-wide options, and the guess of a
// text's encoding from its first bytes. Multi-byte characters are stepped over whole, never split.
#pragma once

#include <cstddef>

namespace ZEMUNIT015 {

enum class XmlTextEncoding : int {
  None = 0,  // no guess
  Utf8 = 1,
  SingleByte = 2,
  ShiftJis = 3,
};

// Stores both flags; for encodings 1 to 3 also the encoding and its table, and answers false.
// Any other encoding leaves encoding and table as they are and answers true.
bool SetXmlGlobalOptions(XmlTextEncoding encoding, bool guessWideChars, bool dropWhiteSpace);
XmlTextEncoding GetXmlEncoding();
bool GetXmlGuessWideChars();
bool GetXmlDropWhiteSpace();

// Bytes of the character whose lead byte is `lead`; byte 0 counts 0 (it ends a text).
int XmlCharLength(unsigned char lead);
int XmlCharLength(unsigned char lead, XmlTextEncoding encoding);

// The start of the character after the one at `p`, never beyond the terminating zero, so that a
// lead byte announcing more bytes than the text holds cannot carry a scan past its end.
const char* XmlNextChar(const char* p);
// The same within [p, end): never beyond `end` nor a zero byte.
const char* XmlNextChar(const char* p, const char* end);

// ASCII letters folded to lower case; every other byte unchanged.
inline char XmlLowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The white space the engine skips and trims: space, tab, LF and CR.
inline bool XmlIsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// ASCII letters compared ignoring case; null equals only null.
bool XmlNamesEqual(const char* a, const char* b);

// The encoding of a text judged from its first bytes (the reader passes at most 200), and with
// `useDeclaration` from the "encoding" of its XML declaration. None when it cannot tell.
XmlTextEncoding GuessXmlEncoding(const unsigned char* bytes, size_t length, bool useDeclaration);

}  // namespace ZEMUNIT015
