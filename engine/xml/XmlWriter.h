// Writing document trees as XML text and files. Attribute values and text parts are escaped,
// raw parts written verbatim; with formatting, lines are indented by tabs.
#pragma once

#include <cstddef>
#include <string>

#include "xml/XmlNodeRef.h"

namespace ZEMUNIT015 {

class XmlElementNode;

// Writes one subtree into a text, without recursion, so no tree is too deep to write.
class XmlWriter {
 public:
  explicit XmlWriter(bool format) : m_format(format) {}
  void Write(const XmlElementNode& node);
  std::string& Text() { return m_text; }

 private:
  void Indent(int level);
  void NewLine();
  // Writes the opening tag; true when content and, for a normal element, an end tag follow.
  bool OpenTag(const XmlElementNode& node, int level);

  bool m_format;
  std::string m_text;
};

// The node's XML; formatted only when `format` is set and the drop-white-space option is on.
// A node without a name (a parsed top) writes only its content.
std::string CreateXmlText(const XmlNodeRef& node, bool format, size_t* length = nullptr);

// Writes the node to `path` behind a header (or, when appending to an existing file, behind two
// line breaks). 0 on success (also for the empty handle), 16 when the file cannot be opened,
// 17 when writing or closing fails.
int WriteXmlFile(const XmlNodeRef& node, const char* path, const char* encodingName, bool format,
                 bool append);

}  // namespace ZEMUNIT015
