// The XML document tree: one node per element (or the nameless top of a parsed document) with
// its text parts, verbatim raw parts, attributes and child elements in document order, and the
// free functions through which the reader and writer build and query it. Names compare
// ignoring letter case. Every function accepts the empty handle and then answers 0, null or
// the empty handle.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "xml/XmlNodeRef.h"

namespace ZEMUNIT015 {

// A verbatim section kept as it stands: character data, a document-type declaration, a
// comment, or one of the two literal-text tags; content without its markers.
struct XmlRawPart {
  std::string content;
  std::string openingMarker;
  std::string closingMarker;
};

struct XmlAttribute {
  std::string name;
  std::optional<std::string> value;  // none for an attribute written without "="
};

enum class XmlContentKind : int { Child = 0, Text = 2, Raw = 3 };

// One entry of a node's document order: the kind and the index within that kind's list.
struct XmlContentEntry {
  XmlContentKind kind;
  size_t index;
};

class XmlElementNode {
 public:
  XmlElementNode(std::optional<std::string> name, bool isDeclaration);
  XmlElementNode(const XmlElementNode&) = delete;
  XmlElementNode& operator=(const XmlElementNode&) = delete;

  // A node is held by its handles and by its parent; the last release frees the subtree.
  void AddReference() { ++m_referenceCount; }
  static void ReleaseReference(XmlElementNode* node);
  int ReferenceCount() const { return m_referenceCount; }
  // Nodes alive in the process, so tests can see that trees are freed.
  static long TestLiveNodeCount();

  void AppendChild(XmlElementNode* child);  // takes the parent's reference on the child
  void AppendText(std::string text);
  void AppendRawPart(XmlRawPart part);
  void AppendAttribute(std::string name, std::optional<std::string> value);
  // Removes this node from its parent's children and order; the parent's reference goes, so
  // the caller must hold one of its own.
  void DetachFromParent();
  // Releases every child and drops texts, raw parts, attributes and the order.
  void ClearContent();
  void RemoveText(size_t index);
  bool HasContent() const { return !m_order.empty(); }
  bool IsAncestorOf(const XmlElementNode* node) const;

  std::optional<std::string> m_name;  // none for the top of a parsed document
  bool m_isDeclaration = false;       // opened with "<?"
  XmlElementNode* m_parent = nullptr;
  std::vector<XmlElementNode*> m_children;
  std::vector<std::string> m_texts;  // entity-decoded
  std::vector<XmlRawPart> m_rawParts;
  std::vector<XmlAttribute> m_attributes;
  std::vector<XmlContentEntry> m_order;

 private:
  ~XmlElementNode();
  void RemoveOrderEntry(XmlContentKind kind, size_t index);

  int m_referenceCount = 0;
};

// Building.
XmlNodeRef CreateRootElement(const char* name, bool isDeclaration);
// `position` -1, the end, is the only place; no name gives the empty handle.
XmlNodeRef CreateChildElement(const XmlNodeRef& parent, const char* name, bool isDeclaration,
                              int position = -1);
// Moves `node` to the end of `parent`'s children, detaching it from a parent it has. The empty
// handle when `node` is `parent` or one of its ancestors, which would make a cycle.
XmlNodeRef AttachChildNode(const XmlNodeRef& parent, const XmlNodeRef& node, int position = -1);
// Appends a pair of copies; a null value makes an attribute without value, a null name nothing.
void AddAttribute(const XmlNodeRef& node, const char* name, const char* value);
void AddText(const XmlNodeRef& node, const char* text, int position = -1);
// Null markers stand for those of character data.
void AddRawPart(const XmlNodeRef& node, const char* content, const char* openingMarker,
                const char* closingMarker);

// Queries. The lookups by name start at the index `position` points to (0 without one) and,
// when they find one, set it to the found index plus one.
const char* GetAttribute(const XmlNodeRef& node, const char* name, int* position = nullptr);
XmlNodeRef GetChildNode(const XmlNodeRef& node, const char* name, int* position);
XmlNodeRef GetChildNode(const XmlNodeRef& node, int index);
XmlNodeRef GetParentNode(const XmlNodeRef& node);
const char* GetName(const XmlNodeRef& node);
bool IsDeclaration(const XmlNodeRef& node);
const char* GetText(const XmlNodeRef& node, int index);
int GetChildCount(const XmlNodeRef& node);
int GetChildCount(const XmlNodeRef& node, const char* name);
int GetTextCount(const XmlNodeRef& node);
int GetRawPartCount(const XmlNodeRef& node);
int GetAttributeCount(const XmlNodeRef& node);
bool IsEmpty(const XmlNodeRef& handle);

// Deletion.
void DeleteAttribute(const XmlNodeRef& node, int index);
void DeleteText(const XmlNodeRef& node, int index);
// Drops the handle's reference and empties it. When that was the last, or with `force`, the
// node leaves its parent and loses all its content. A node that other handles still hold stays
// allocated, empty and detached, so those handles never point at freed memory.
void DeleteNode(XmlNodeRef& handle, bool force);

}  // namespace ZEMUNIT015
