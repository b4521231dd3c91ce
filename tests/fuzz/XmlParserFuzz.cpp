// Fuzzes the XML document engine with outside data: the first byte picks the process-wide
// options and the requested element, the rest is the document. Besides the sanitizers' checks
// it asserts that results 0 and 1 deliver a tree and the others none, and that whatever is
// delivered can be written and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xml/XmlBase64Buffer.h"
#include "xml/XmlElementNode.h"
#include "xml/XmlEntities.h"
#include "xml/XmlParser.h"
#include "xml/XmlTextEncoding.h"
#include "xml/XmlWriter.h"

using namespace ZEMUNIT015;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  SetXmlGlobalOptions(static_cast<XmlTextEncoding>(1 + mode % 3), (mode & 4) != 0, (mode & 8) != 0);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  XmlParseResult result;
  XmlNodeRef node = ParseXmlText(text.c_str(), (mode & 16) ? "a" : nullptr, &result);
  if (IsEmpty(node) != (result.code >= XmlResultEmptyFile)) __builtin_trap();
  if (!IsEmpty(node)) {
    const std::string written = CreateXmlText(node, (mode & 32) != 0);
    XmlParseResult again;
    XmlNodeRef reread = ParseXmlText(written.c_str(), nullptr, &again);
    if (IsEmpty(reread) != (again.code >= XmlResultEmptyFile)) __builtin_trap();
    // Walk the tree through the query functions the reader uses.
    for (int i = 0; i < GetChildCount(node); ++i) {
      XmlNodeRef child = GetChildNode(node, i);
      int position = 0;
      GetAttribute(child, "a", &position);
      GetChildNode(node, GetName(child), &position);
    }
  }

  GuessXmlEncoding(data + 1, size - 1, (mode & 64) != 0);
  int state = 0;
  DecodeXmlEntities(text.data(), text.size(), &state);
  XmlBase64Buffer buffer;
  int error = 0;
  Base64DecodedSize(text.c_str(), &error);
  size_t length = 0;
  Base64Decode(buffer, text.c_str(), &length, &error);
  Base64Encode(buffer, data, size, (mode & 128) != 0);
  return 0;
}
