/*
 * Turns XML text or a whole file into a tree of nodes and delivers the document, or one requested
 * element, as a counted handle with a result code and error place. Tokens are cut on demand at one
 * shared cursor, m_p: ParseTag consumes those of a tag, while ParseContent stores text and raw
 * parts and recurses through ParseElement for children. A mismatched end tag travels up that
 * recursion in m_pendingEndTag until an ancestor of its name takes it. Code 1 lets reading go on
 * and still delivers a tree; codes from 2 up deliver nothing.
 */
#include "xml/XmlParser.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <string_view>

#include "xml/XmlElementNode.h"
#include "xml/XmlEntities.h"
#include "xml/XmlTextEncoding.h"
#include "xml/XmlWideText.h"

namespace ZEMUNIT015 {

namespace {

struct RawMarker {
  const char* opening;
  const char* closing;
};

// Tested in this order, case-sensitively.
constexpr RawMarker kRawMarkers[] = {
    {"<![CDATA[", "]]>"},      {"<!DOCTYPE", ">"}, {"<PRE>", "</PRE>"},
    {"<Script>", "</Script>"}, {"<!--", "-->"},
};
constexpr size_t kDoctypeMarker = 1;

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && XmlIsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && XmlIsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A declaration's "?>" leaves a trailing "?" on the last name or value before it.
void StripDeclarationMark(std::string& s) {
  if (!s.empty() && s.back() == '?') s.pop_back();
}

}  // namespace

// ---- tokens ----

XmlParser::XmlParser(const char* text, size_t length)
    : m_text(text), m_end(text + length), m_p(text), m_errorAt(text + length) {}

// Leaves m_p just behind the token it answers. At the end of the text m_p stays on the zero byte,
// so further calls answer End again.
XmlParser::Token XmlParser::NextToken() {
  while (XmlIsSpace(*m_p)) ++m_p;
  Token t;
  const char* p = m_p;
  t.begin = p;
  if (*p == 0) {
    t.kind = TokenKind::End;
    return t;
  }
  if (*p == '<') {
    // The raw markers go first, since "<!--" or "<PRE>" would otherwise be taken for the start of
    // an ordinary tag.
    for (size_t i = 0; i < std::size(kRawMarkers); ++i) {
      const size_t n = std::strlen(kRawMarkers[i].opening);
      if (std::strncmp(p, kRawMarkers[i].opening, n) == 0) {
        t.kind = TokenKind::RawOpen;
        t.rawMarker = i;
        m_p = p + n;
        return t;
      }
    }
    if (p[1] == '/') {
      t.kind = TokenKind::EndTagOpen;
      m_p = p + 2;
    } else if (p[1] == '?') {
      t.kind = TokenKind::DeclOpen;
      m_p = p + 2;
    } else {
      t.kind = TokenKind::TagOpen;
      m_p = p + 1;
    }
    return t;
  }
  if (*p == '"' || *p == '\'') {
    const char* q = p + 1;
    while (*q != 0 && *q != *p && *q != '<') q = XmlNextChar(q);
    // For "x<b" in quotes the scan stops at "<", finds no closing quote, and falls through to a
    // plain text that includes the opening quote.
    if (*q == *p) {
      t.kind = TokenKind::Quoted;
      t.valueBegin = p + 1;
      t.valueEnd = q;
      m_p = q + 1;
      return t;
    }
    // No closing quote before "<" or the end: the quote starts an ordinary text.
  } else if (p[0] == '/' && p[1] == '>') {
    t.kind = TokenKind::ShortClose;
    m_p = p + 2;
    return t;
  } else if (*p == '=' || *p == '>') {
    t.kind = *p == '=' ? TokenKind::Equals : TokenKind::TagClose;
    m_p = p + 1;
    return t;
  }
  const char* q = p;
  // The first character is taken untested, so a text token is never empty and the cursor moves on.
  // "a/b" stays one token, while "a/>" ends before the "/".
  do {
    q = XmlNextChar(q);
  } while (*q != 0 && !XmlIsSpace(*q) && *q != '<' && *q != '=' && *q != '>' &&
           !(q[0] == '/' && q[1] == '>'));
  t.kind = TokenKind::Text;
  t.valueBegin = p;
  t.valueEnd = q;
  m_p = q;
  return t;
}

// ---- results ----

void XmlParser::Fail(int code, const char* at) {
  // The first failure wins, but it does replace an earlier warning, because Warn leaves m_failed
  // unset.
  if (m_failed) return;
  m_failed = true;
  m_code = code;
  m_errorAt = at;
}

void XmlParser::Warn(const char* at) {
  // Only the first warning keeps its code and place, and none can cover a failure.
  if (m_code != XmlResultOk) return;
  m_code = XmlResultMismatchedEnd;
  m_errorAt = at;
}

// ---- elements ----

int XmlParser::Parse(XmlElementNode* top) {
  ParseContent(top, 0);
  return m_code;
}

void XmlParser::ParseElement(XmlElementNode* node, int depth) {
  // After "/>" or a failure there is no content to read; the caller tells the two apart by
  // Stopped().
  if (ParseTag(node) == TagEnd::Content) ParseContent(node, depth);
}

void XmlParser::AddParsedAttribute(XmlElementNode* node, std::string name,
                                   std::optional<std::string> value) {
  if (node->m_isDeclaration) {
    StripDeclarationMark(name);
    // In <?xml version="1.0"?> the "?" after the quoted value arrives as a name of its own;
    // stripped, it is empty and must not become an attribute.
    if (name.empty()) return;
  }
  node->AppendAttribute(std::move(name), std::move(value));
}

// Step 1: inside the tag, after the name.
XmlParser::TagEnd XmlParser::ParseTag(XmlElementNode* node) {
  // Whether a name has a value shows only at the next token, so it is held back: <a b c="1"> gives
  // b without a value, then c with "1".
  std::string pending;  // an attribute name waiting for "=" or its end
  bool hasPending = false;
  auto addPending = [&] {
    if (hasPending) AddParsedAttribute(node, std::move(pending), std::nullopt);
    hasPending = false;
  };
  for (;;) {
    const Token t = NextToken();
    switch (t.kind) {
      case TokenKind::Text:
        addPending();
        pending.assign(t.valueBegin, t.valueEnd);
        hasPending = true;
        break;
      case TokenKind::Equals: {
        if (!hasPending) {
          Fail(XmlResultUnexpectedToken, t.begin);
          return TagEnd::Stopped;
        }
        const Token v = NextToken();
        if (v.kind != TokenKind::Quoted && v.kind != TokenKind::Text) {
          Fail(XmlResultUnexpectedToken, v.begin);
          return TagEnd::Stopped;
        }
        std::string raw(v.valueBegin, v.valueEnd);
        if (node->m_isDeclaration) StripDeclarationMark(raw);
        std::string value;
        size_t bad = 0;
        if (!DecodeXmlEntitiesInto(raw, value, &bad)) {
          // The offset counts from the start of raw, which is a copy of the token from valueBegin,
          // so it carries over to the parsed text.
          Fail(XmlResultBadEntity, v.valueBegin + bad);
          return TagEnd::Stopped;
        }
        AddParsedAttribute(node, std::move(pending), std::move(value));
        hasPending = false;
        break;
      }
      case TokenKind::TagClose:
        addPending();
        return TagEnd::Content;
      case TokenKind::ShortClose:
        addPending();
        return TagEnd::Ended;
      default:
        Fail(XmlResultUnexpectedToken, t.begin);
        return TagEnd::Stopped;
    }
  }
}

bool XmlParser::StoreText(XmlElementNode* node, const char* begin, const char* end) {
  std::string_view text(begin, static_cast<size_t>(end - begin));
  // Trimming comes before decoding, so a space written as "&#32;" survives at either end of the
  // text.
  if (GetXmlDropWhiteSpace()) text = Trimmed(text);
  if (text.empty()) return true;
  std::string decoded;
  size_t bad = 0;
  if (!DecodeXmlEntitiesInto(text, decoded, &bad)) {
    // Trimming only narrows the view, so text.data() still points into the parsed text and gives
    // the true place of the bad "&".
    Fail(XmlResultBadEntity, text.data() + bad);
    return false;
  }
  node->AppendText(std::move(decoded));
  return true;
}

// The first `marker` at or after `from`, or null; stops at the first hit, never scanning the
// rest of the text.
const char* XmlParser::Find(const char* from, std::string_view marker) const {
  const std::string_view rest(from, static_cast<size_t>(m_end - from));
  const size_t at = rest.find(marker);
  return at == std::string_view::npos ? nullptr : from + at;
}

// Expects m_p just behind the opening marker, where NextToken left it. The content is stored
// without decoding entities.
bool XmlParser::ReadRawPart(XmlElementNode* node, const Token& opening) {
  const RawMarker& marker = kRawMarkers[opening.rawMarker];
  const char* content = m_p;
  const char* close = nullptr;
  const char* closing = marker.closing;
  if (opening.rawMarker == kDoctypeMarker) {
    // Ends at the first ">", unless a "<" of an internal subset comes first: then at "]>".
    const char* p = content;
    while (*p != 0 && *p != '>' && *p != '<') ++p;
    if (*p == '>') {
      close = p;
    } else if (*p == '<') {
      close = Find(p, "]>");
      // <!DOCTYPE a [<!ELEMENT b ANY>]> meets "<" before any ">", so it ends at "]>". The closing
      // marker changes too, because it is stored with the part and its length moves the cursor.
      closing = "]>";
    }
  } else {
    close = Find(content, closing);
  }
  if (close == nullptr) {
    // Reported at the opening marker, as the search for the closing one ran to the end of the
    // text.
    Fail(XmlResultUnclosedRaw, opening.begin);
    return false;
  }
  node->AppendRawPart({std::string(content, close), marker.opening, closing});
  m_p = close + std::strlen(closing);
  return true;
}

// Step 2: the content, up to this element's end tag, an end tag that closes an ancestor, or
// the end of the text.
void XmlParser::ParseContent(XmlElementNode* node, int depth) {
  // Only the top node is nameless, since an element with an empty name is refused below before its
  // node is made.
  const bool isTop = !node->m_name.has_value();
  for (;;) {
    const char* textStart = m_p;
    const char* p = m_p;
    while (*p != 0 && *p != '<') p = XmlNextChar(p);
    if (!StoreText(node, textStart, p)) return;
    m_p = p;
    if (*p == 0) {
      // A declaration has no end tag: whatever follows it is read as its content, so reaching the
      // end of the text there is normal.
      if (!isTop && !node->m_isDeclaration) Warn(p);  // missing end tag
      // Makes the open ancestors return through Stopped(), so a text cut off inside nested
      // elements warns once, for the innermost.
      m_finished = true;
      return;
    }
    const Token t = NextToken();
    switch (t.kind) {
      case TokenKind::RawOpen:
        if (!ReadRawPart(node, t)) return;
        break;
      case TokenKind::TagOpen:
      case TokenKind::DeclOpen: {
        const bool isDeclaration = t.kind == TokenKind::DeclOpen;
        const Token nameToken = NextToken();
        std::string name;
        if (nameToken.kind == TokenKind::Text)
          name.assign(nameToken.valueBegin, nameToken.valueEnd);
        if (isDeclaration) StripDeclarationMark(name);
        // Covers "<" followed by something other than a name, and also "<?>", whose name is a lone
        // "?" until it is stripped.
        if (name.empty()) {
          Fail(XmlResultNoElementName, nameToken.begin);
          return;
        }
        // The top's content runs at depth 0, so 256 nested levels are accepted and the 257th is
        // refused before its node exists. Declarations count as levels too.
        if (depth >= kXmlMaxDepth) {
          Fail(XmlResultTooDeep, t.begin);
          return;
        }
        const XmlNodeRef child(new XmlElementNode(std::move(name), isDeclaration));
        node->AppendChild(child.Get());
        ParseElement(child.Get(), depth + 1);
        if (Stopped()) return;
        // In <a><b><c></b></a> the "</b>" ends c with a warning and stays pending; b finds its own
        // name, clears it and ends, and a reads on. A name that no open element bears reaches the
        // top and becomes a failure.
        if (m_pendingEndTag) {
          if (isTop) {
            Fail(XmlResultUnmatchedEnd, m_errorAt);
          } else if (XmlNamesEqual(m_pendingEndTag->c_str(), node->m_name->c_str())) {
            m_pendingEndTag.reset();
          }
          return;
        }
        break;
      }
      case TokenKind::EndTagOpen: {
        const Token nameToken = NextToken();
        // Without a name no further token is read; the wrong token then fails the check below.
        const Token close = nameToken.kind == TokenKind::Text ? NextToken() : nameToken;
        if (nameToken.kind != TokenKind::Text || close.kind != TokenKind::TagClose) {
          Fail(XmlResultBadEndTag, t.begin);
          return;
        }
        std::string name(nameToken.valueBegin, nameToken.valueEnd);
        if (isTop) {
          Fail(XmlResultUnmatchedEnd, t.begin);
        } else if (!XmlNamesEqual(name.c_str(), node->m_name->c_str())) {
          Warn(t.begin);
          m_pendingEndTag = std::move(name);
        }
        return;
      }
      default:  // only the kinds above start with "<"
        Fail(XmlResultUnexpectedToken, t.begin);
        return;
    }
  }
}

// ---- documents ----

namespace {

// The requested element: the candidate itself, or the first child of that name, continuing
// inside a declaration that comes first.
XmlElementNode* FindRequestedElement(XmlElementNode* candidate, const char* tagName) {
  if (candidate->m_name && XmlNamesEqual(candidate->m_name->c_str(), tagName)) return candidate;
  XmlElementNode* level = candidate;
  size_t i = 0;
  while (i < level->m_children.size()) {
    XmlElementNode* child = level->m_children[i];
    if (child->m_name && XmlNamesEqual(child->m_name->c_str(), tagName)) return child;
    // What follows a declaration was parsed as its content, so in <?xml version="1.0"?><a/> the
    // element a is found one level down. The search does not come back up.
    if (child->m_isDeclaration) {
      level = child;
      i = 0;
      continue;
    }
    ++i;
  }
  return nullptr;
}

void SetPlace(const char* text, size_t offset, XmlParseResult& result) {
  int line = 1, column = 1;
  const char* end = text + offset;
  for (const char* p = text; p < end;) {
    if (*p == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
    p = XmlNextChar(p, end);
  }
  result.line = line;
  result.column = column;
}

XmlNodeRef ParseXmlBufferOrThrow(const char* text, size_t length, const char* tagName,
                                 XmlParseResult& result) {
  // Parse into a nameless top node.
  XmlNodeRef top(new XmlElementNode(std::nullopt, false));
  XmlParser parser(text, length);
  result.code = parser.Parse(top.Get());
  size_t errorOffset = parser.ErrorOffset();
  XmlNodeRef delivered;
  if (result.code <= XmlResultMismatchedEnd) {
    // A lone element stands for the document.
    XmlElementNode* candidate = top.Get();
    // The child may stand in only if the top holds nothing else, or that other content would be
    // lost.
    if (top->m_children.size() == 1 && top->m_texts.empty() && top->m_rawParts.empty() &&
        top->m_attributes.empty()) {
      candidate = top->m_children[0];
    }
    // The requested element.
    if (tagName != nullptr && *tagName != 0) candidate = FindRequestedElement(candidate, tagName);
    if (candidate == nullptr) {
      result.code = XmlResultNoSuchElement;
      // A missing element has no place of its own, so the end of the text is reported.
      errorOffset = length;
    } else {
      delivered = XmlNodeRef(candidate);  // survives the top's release as a detached root
      delivered->DetachFromParent();
    }
  }
  // Failures deliver nothing; the top goes with its handle.
  // The place of the error.
  if (result.code != XmlResultOk) SetPlace(text, errorOffset, result);
  return delivered;
}

// A document too large for memory is refused like one beyond the size limit; the partial tree
// goes with its handles.
XmlNodeRef ParseXmlBuffer(const char* text, size_t length, const char* tagName,
                          XmlParseResult& result) {
  try {
    return ParseXmlBufferOrThrow(text, length, tagName, result);
  } catch (const std::bad_alloc&) {
    result = {XmlResultTooLarge, 0, 0};
    return {};
  }
}

// Reads the whole file, refusing one larger than the text limit. 0 or a result code.
int ReadWholeFile(const char* path, std::string& bytes) {
  if (path == nullptr) return XmlResultCannotOpen;
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return XmlResultCannotOpen;
  struct stat info {};
  if (fstat(fileno(f), &info) == 0 &&
      static_cast<unsigned long long>(info.st_size) > kXmlMaxTextSize) {
    std::fclose(f);
    return XmlResultTooLarge;
  }
  int code = XmlResultOk;
  char piece[1 << 16];
  for (;;) {
    const size_t n = std::fread(piece, 1, sizeof piece, f);
    // Checked again for each piece, because the size asked for above may be unavailable or differ
    // from what is read.
    if (bytes.size() + n > kXmlMaxTextSize) {
      code = XmlResultTooLarge;
      break;
    }
    bytes.append(piece, n);
    // A short piece means the end or an error, which ferror tells apart. A file of exactly 65536
    // bytes needs a second read, which gets 0.
    if (n < sizeof piece) {
      if (std::ferror(f)) code = XmlResultCannotOpen;  // a folder, or a read that failed
      break;
    }
  }
  std::fclose(f);
  return code;
}

}  // namespace

XmlNodeRef ParseXmlText(const char* text, const char* tagName, XmlParseResult* result) {
  XmlParseResult local;
  XmlParseResult& r = result != nullptr ? *result : local;
  r = {};
  // No text.
  if (text == nullptr) {
    r.code = XmlResultNoText;
    return {};
  }
  // Looks one byte past the limit at most: a result of limit + 1 already proves the text too long.
  const size_t length = strnlen(text, kXmlMaxTextSize + 1);
  if (length > kXmlMaxTextSize) {
    r.code = XmlResultTooLarge;
    return {};
  }
  return ParseXmlBuffer(text, length, tagName, r);
}

XmlNodeRef ParseXmlFile(const char* path, const char* tagName, XmlParseResult* result) {
  XmlParseResult local;
  XmlParseResult& r = result != nullptr ? *result : local;
  r = {};
  // Open and read the whole file.
  std::string bytes;
  // Declared out here because text may point into this buffer or into bytes until parsing is done.
  std::string converted;
  try {
    r.code = ReadWholeFile(path, bytes);
  } catch (const std::bad_alloc&) {
    r.code = XmlResultTooLarge;
  }
  if (r.code == XmlResultOk && bytes.empty()) r.code = XmlResultEmptyFile;
  if (r.code != XmlResultOk) return {};
  // Wide characters are converted; a UTF-8 byte-order mark is skipped.
  const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
  const char* text = bytes.c_str();
  if (GetXmlGuessWideChars() && IsTextUnicode(u, bytes.size())) {
    size_t skip = 0;
    bool bigEndian = false;
    if (bytes.size() >= 2 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xEF && u[1] == 0xFF))) {
      skip = 2;
    } else if (bytes.size() >= 2 && u[0] == 0xFE && u[1] == 0xFF) {
      skip = 2;
      bigEndian = true;
    }
    bool convertedOk = false;
    // Running out of memory leaves convertedOk false and so ends as a conversion error instead of
    // leaving the function.
    try {
      convertedOk = WideCharToMultiByte(u + skip, bytes.size() - skip, bigEndian, GetXmlEncoding(),
                                        converted);
    } catch (const std::bad_alloc&) {
    }
    if (!convertedOk || converted.size() > kXmlMaxTextSize) {
      r.code = XmlResultWideConversion;
      return {};
    }
    text = converted.c_str();
  } else if (bytes.size() >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
    // Error places count from the first character behind the mark, since parsing starts there.
    text += 3;
  }
  // Parse; the text ends at its first zero byte.
  return ParseXmlBuffer(text, std::strlen(text), tagName, r);
}

}  // namespace ZEMUNIT015
