#include "xml/XmlWriter.h"

#include <cstdio>
#include <new>
#include <vector>

#include "xml/XmlElementNode.h"
#include "xml/XmlEntities.h"
#include "xml/XmlParseResult.h"
#include "xml/XmlTextEncoding.h"

namespace ZEMUNIT015 {

void XmlWriter::Indent(int level) {
  if (m_format) m_text.append(static_cast<size_t>(level), '\t');
}

void XmlWriter::NewLine() {
  if (m_format) m_text += '\n';
}

bool XmlWriter::OpenTag(const XmlElementNode& node, int level) {
  // The name and the attributes.
  Indent(level);
  m_text += node.m_isDeclaration ? "<?" : "<";
  m_text += *node.m_name;
  for (const XmlAttribute& a : node.m_attributes) {
    m_text += ' ';
    m_text += a.name;
    if (a.value) {
      m_text += "=\"";
      AppendEscapedXmlText(m_text, *a.value);
      m_text += '"';
    }
  }
  // How the tag closes.
  if (node.m_isDeclaration) {
    m_text += "?>";
  } else {
    m_text += node.HasContent() ? ">" : "/>";
  }
  NewLine();
  return node.HasContent();
}

void XmlWriter::Write(const XmlElementNode& root) {
  struct Frame {
    const XmlElementNode* node;
    int level;       // of the node's own tags
    int innerLevel;  // of its content
    size_t next;     // the next entry of its document order
  };
  std::vector<Frame> stack;
  auto enter = [&](const XmlElementNode& node, int level) {
    if (!node.m_name) {
      stack.push_back({&node, level, level, 0});
    } else if (OpenTag(node, level)) {
      // A declaration has no end tag; what follows it stays at its level.
      stack.push_back({&node, level, node.m_isDeclaration ? level : level + 1, 0});
    }
  };
  enter(root, 0);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == f.node->m_order.size()) {
      // The end tag.
      const Frame done = f;
      stack.pop_back();
      if (done.node->m_name && !done.node->m_isDeclaration) {
        Indent(done.level);
        m_text += "</";
        m_text += *done.node->m_name;
        m_text += '>';
        NewLine();
      }
      continue;
    }
    // The content in document order.
    const XmlContentEntry entry = f.node->m_order[f.next++];
    const int level = f.innerLevel;
    switch (entry.kind) {
      case XmlContentKind::Child:
        enter(*f.node->m_children[entry.index], level);  // may move `f`
        break;
      case XmlContentKind::Text:
        Indent(level);
        AppendEscapedXmlText(m_text, f.node->m_texts[entry.index]);
        NewLine();
        break;
      case XmlContentKind::Raw: {
        const XmlRawPart& raw = f.node->m_rawParts[entry.index];
        Indent(level);
        m_text += raw.openingMarker;
        m_text += raw.content;
        m_text += raw.closingMarker;
        NewLine();
        break;
      }
    }
  }
}

namespace {

// False only when the text does not fit in memory.
bool WriteText(const XmlNodeRef& node, bool format, std::string& text) {
  text.clear();
  if (!node) return true;
  try {
    XmlWriter writer(format && GetXmlDropWhiteSpace());
    writer.Write(*node.Get());
    text = std::move(writer.Text());
    return true;
  } catch (const std::bad_alloc&) {
    text.clear();
    return false;
  }
}

bool StartsWithDeclaration(const XmlElementNode& node) {
  if (node.m_name) return node.m_isDeclaration;
  return !node.m_children.empty() && node.m_children[0]->m_isDeclaration;
}

bool FileExists(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

}  // namespace

std::string CreateXmlText(const XmlNodeRef& node, bool format, size_t* length) {
  std::string text;
  WriteText(node, format, text);  // a text too large for memory comes out empty
  if (length != nullptr) *length = text.size();
  return text;
}

int WriteXmlFile(const XmlNodeRef& node, const char* path, const char* encodingName, bool format,
                 bool append) {
  // Nothing to write.
  if (!node) return XmlResultOk;
  // Append to an existing file, or create it.
  if (path == nullptr) return XmlResultCannotCreate;
  append = append && FileExists(path);
  FILE* f = std::fopen(path, append ? "ab" : "wb");
  if (f == nullptr) return XmlResultCannotCreate;
  // The header.
  const bool utf8 = GetXmlEncoding() == XmlTextEncoding::Utf8;
  std::string header;
  // A byte-order mark belongs at the start of a file only, never in an appended document.
  if (utf8 && !append) header = "\xEF\xBB\xBF";
  if (!StartsWithDeclaration(*node.Get())) {
    const char* name = utf8                                            ? "utf-8"
                       : GetXmlEncoding() == XmlTextEncoding::ShiftJis ? "SHIFT-JIS"
                       : encodingName != nullptr                       ? encodingName
                                                                       : "ISO-8859-1";
    if (append) {
      header += "\n\n";
    } else {
      header += "<?xml version=\"1.0\" encoding=\"";
      header += name;
      header += "\"?>\n";
    }
  }
  // The document.
  std::string text;
  bool ok = WriteText(node, format, text);
  ok = ok && std::fwrite(header.data(), 1, header.size(), f) == header.size();
  ok = ok && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = (std::fclose(f) == 0) && ok;
  return ok ? XmlResultOk : XmlResultWriteFailed;
}

}  // namespace ZEMUNIT015
