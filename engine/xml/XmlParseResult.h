// Result codes of the XML document engine, and the record of a parse's outcome.
#pragma once

namespace ZEMUNIT015 {

enum XmlResultCode : int {
  XmlResultOk = 0,
  XmlResultMismatchedEnd = 1,  // mismatched end tag or missing end tag; the tree is delivered
  XmlResultEmptyFile = 2,
  XmlResultNoElementName = 4,    // "<" or "<?" not followed by a name
  XmlResultBadEndTag = 5,        // "</" not followed by a name and ">"
  XmlResultUnmatchedEnd = 7,     // an end tag that matches no open element
  XmlResultUnclosedRaw = 8,      // a raw part without its closing marker
  XmlResultUnexpectedToken = 9,  // inside a tag
  XmlResultNoText = 11,
  XmlResultCannotOpen = 12,
  XmlResultNoSuchElement = 13,
  XmlResultBadEntity = 14,
  XmlResultWideConversion = 15,
  XmlResultCannotCreate = 16,
  XmlResultWriteFailed = 17,
  XmlResultBase64Length = 18,
  XmlResultBase64Character = 19,
  XmlResultBase64Truncated = 20,
  XmlResultBase64Overflow = 21,
  // Limits on outside data, beyond which a document is refused rather than parsed.
  XmlResultTooDeep = 22,   // elements nested deeper than kXmlMaxDepth
  XmlResultTooLarge = 23,  // a text or file larger than kXmlMaxTextSize
};

// Deep enough for every document the engine writes, shallow enough for the parser's recursion.
constexpr int kXmlMaxDepth = 256;
// Keeps every offset, line, column and count of a parsed document within an int.
constexpr unsigned long long kXmlMaxTextSize = 1ull << 30;

struct XmlParseResult {
  int code = XmlResultOk;
  int line = 0;    // from 1, where the error was found; 0 when there is none
  int column = 0;  // from 1, multi-byte characters counting one
};

}  // namespace ZEMUNIT015
