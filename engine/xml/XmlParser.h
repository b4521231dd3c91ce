// Parsing XML text and files into document trees. The parser is lenient (mismatched end tags
// give a warning result and still deliver the tree) and keeps verbatim sections opaque, with no
// entity expansion beyond the five entities and small numeric references. The input is outside
// data: nesting depth and text size are limited, and every failure answers a result code.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "xml/XmlNodeRef.h"
#include "xml/XmlParseResult.h"

namespace ZEMUNIT015 {

class XmlElementNode;

// The tokenizer and the element parser over one zero-terminated text, filling the content of a
// nameless top node.
class XmlParser {
 public:
  XmlParser(const char* text, size_t length);
  int Parse(XmlElementNode* top);
  // Where the result code was found (the end of the text when there is none).
  size_t ErrorOffset() const { return static_cast<size_t>(m_errorAt - m_text); }

 private:
  enum class TokenKind {
    End,
    RawOpen,
    Quoted,
    ShortClose,
    EndTagOpen,
    DeclOpen,
    TagOpen,
    Equals,
    TagClose,
    Text
  };
  struct Token {
    TokenKind kind = TokenKind::End;
    const char* begin = nullptr;       // where the token starts
    const char* valueBegin = nullptr;  // quoted or plain text, without quotes
    const char* valueEnd = nullptr;
    size_t rawMarker = 0;
  };
  enum class TagEnd { Content, Ended, Stopped };

  Token NextToken();
  void ParseElement(XmlElementNode* node, int depth);
  TagEnd ParseTag(XmlElementNode* node);
  void ParseContent(XmlElementNode* node, int depth);
  bool StoreText(XmlElementNode* node, const char* begin, const char* end);
  bool ReadRawPart(XmlElementNode* node, const Token& opening);
  const char* Find(const char* from, std::string_view marker) const;
  void AddParsedAttribute(XmlElementNode* node, std::string name, std::optional<std::string> value);
  void Fail(int code, const char* at);
  void Warn(const char* at);
  bool Stopped() const { return m_failed || m_finished; }

  const char* m_text;
  const char* m_end;
  const char* m_p;
  int m_code = XmlResultOk;
  const char* m_errorAt;
  bool m_failed = false;                       // a result of 2 or more: nothing more is read
  bool m_finished = false;                     // the end of the text was reached
  std::optional<std::string> m_pendingEndTag;  // a mismatched end tag asking the ancestors
};

// Parses `text`. With a non-empty `tagName` the element of that name is delivered: the
// document's single element, or the first child of that name, looking inside a declaration
// that comes first. Results 0 and 1 deliver a tree; 2 and above the empty handle.
XmlNodeRef ParseXmlText(const char* text, const char* tagName, XmlParseResult* result);
// The same for a file, read whole; a UTF-16 file is converted to the current encoding first.
XmlNodeRef ParseXmlFile(const char* path, const char* tagName, XmlParseResult* result);

}  // namespace ZEMUNIT015
