#include "xml/XmlElementNode.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "xml/XmlTextEncoding.h"

namespace ZEMUNIT015 {

namespace {

const char kCDataOpening[] = "<![CDATA[";
const char kCDataClosing[] = "]]>";

long g_liveNodes = 0;

int CountOf(size_t n) { return n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n); }

// Makes room for one more entry first, so that the appends below cannot fail half-way and
// leave a node's lists and order out of step.
template <class Vector>
void MakeRoomForOne(Vector& v) {
  if (v.size() == v.capacity()) v.reserve(v.capacity() < 8 ? 8 : v.capacity() * 2);
}

bool InRange(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

}  // namespace

// ---- the node ----

XmlElementNode::XmlElementNode(std::optional<std::string> name, bool isDeclaration)
    : m_name(std::move(name)), m_isDeclaration(isDeclaration) {
  ++g_liveNodes;
}

XmlElementNode::~XmlElementNode() { --g_liveNodes; }

long XmlElementNode::TestLiveNodeCount() { return g_liveNodes; }

void XmlElementNode::ReleaseReference(XmlElementNode* node) {
  if (node == nullptr || --node->m_referenceCount > 0) return;
  // Freed with a work list rather than recursion, so that no tree is too deep to free.
  std::vector<XmlElementNode*> dead{node};
  while (!dead.empty()) {
    XmlElementNode* n = dead.back();
    dead.pop_back();
    for (XmlElementNode* child : n->m_children) {
      child->m_parent = nullptr;
      if (--child->m_referenceCount == 0) dead.push_back(child);
    }
    delete n;
  }
}

void XmlElementNode::AppendChild(XmlElementNode* child) {
  MakeRoomForOne(m_children);
  MakeRoomForOne(m_order);
  child->m_parent = this;
  child->AddReference();
  m_children.push_back(child);
  m_order.push_back({XmlContentKind::Child, m_children.size() - 1});
}

void XmlElementNode::AppendText(std::string text) {
  MakeRoomForOne(m_texts);
  MakeRoomForOne(m_order);
  m_texts.push_back(std::move(text));
  m_order.push_back({XmlContentKind::Text, m_texts.size() - 1});
}

void XmlElementNode::AppendRawPart(XmlRawPart part) {
  MakeRoomForOne(m_rawParts);
  MakeRoomForOne(m_order);
  m_rawParts.push_back(std::move(part));
  m_order.push_back({XmlContentKind::Raw, m_rawParts.size() - 1});
}

void XmlElementNode::AppendAttribute(std::string name, std::optional<std::string> value) {
  MakeRoomForOne(m_attributes);
  m_attributes.push_back({std::move(name), std::move(value)});
}

void XmlElementNode::RemoveOrderEntry(XmlContentKind kind, size_t index) {
  auto it = std::find_if(m_order.begin(), m_order.end(), [&](const XmlContentEntry& e) {
    return e.kind == kind && e.index == index;
  });
  if (it != m_order.end()) m_order.erase(it);
  for (XmlContentEntry& e : m_order) {
    if (e.kind == kind && e.index > index) --e.index;
  }
}

void XmlElementNode::DetachFromParent() {
  XmlElementNode* parent = m_parent;
  if (parent == nullptr) return;
  auto it = std::find(parent->m_children.begin(), parent->m_children.end(), this);
  if (it != parent->m_children.end()) {
    const size_t index = static_cast<size_t>(it - parent->m_children.begin());
    parent->m_children.erase(it);
    parent->RemoveOrderEntry(XmlContentKind::Child, index);
  }
  m_parent = nullptr;
  ReleaseReference(this);
}

void XmlElementNode::ClearContent() {
  std::vector<XmlElementNode*> children = std::move(m_children);
  m_children.clear();
  for (XmlElementNode* child : children) {
    child->m_parent = nullptr;
    ReleaseReference(child);
  }
  m_texts.clear();
  m_rawParts.clear();
  m_attributes.clear();
  m_order.clear();
}

void XmlElementNode::RemoveText(size_t index) {
  if (index >= m_texts.size()) return;
  m_texts.erase(m_texts.begin() + static_cast<std::ptrdiff_t>(index));
  RemoveOrderEntry(XmlContentKind::Text, index);
}

bool XmlElementNode::IsAncestorOf(const XmlElementNode* node) const {
  for (const XmlElementNode* n = node; n != nullptr; n = n->m_parent) {
    if (n == this) return true;
  }
  return false;
}

// ---- building ----

XmlNodeRef CreateRootElement(const char* name, bool isDeclaration) {
  if (name == nullptr) return {};
  return XmlNodeRef(new XmlElementNode(std::string(name), isDeclaration));
}

XmlNodeRef CreateChildElement(const XmlNodeRef& parent, const char* name, bool isDeclaration,
                              int /*position*/) {
  if (!parent || name == nullptr) return {};
  XmlNodeRef child(new XmlElementNode(std::string(name), isDeclaration));
  parent->AppendChild(child.Get());
  return child;
}

XmlNodeRef AttachChildNode(const XmlNodeRef& parent, const XmlNodeRef& node, int /*position*/) {
  if (!parent || !node || node->IsAncestorOf(parent.Get())) return {};
  node->DetachFromParent();  // safe: `node` holds a reference of its own
  parent->AppendChild(node.Get());
  return node;
}

void AddAttribute(const XmlNodeRef& node, const char* name, const char* value) {
  if (!node || name == nullptr) return;
  node->AppendAttribute(name, value ? std::optional<std::string>(value) : std::nullopt);
}

void AddText(const XmlNodeRef& node, const char* text, int /*position*/) {
  if (!node || text == nullptr) return;
  node->AppendText(text);
}

void AddRawPart(const XmlNodeRef& node, const char* content, const char* openingMarker,
                const char* closingMarker) {
  if (!node || content == nullptr) return;
  node->AppendRawPart({content, openingMarker ? openingMarker : kCDataOpening,
                       closingMarker ? closingMarker : kCDataClosing});
}

// ---- queries ----

const char* GetAttribute(const XmlNodeRef& node, const char* name, int* position) {
  if (!node || name == nullptr) return nullptr;
  const auto& attributes = node->m_attributes;
  const size_t start = (position != nullptr && *position > 0) ? static_cast<size_t>(*position) : 0;
  for (size_t i = start; i < attributes.size(); ++i) {
    if (XmlNamesEqual(attributes[i].name.c_str(), name)) {
      if (position != nullptr) *position = CountOf(i + 1);
      return attributes[i].value ? attributes[i].value->c_str() : nullptr;
    }
  }
  return nullptr;
}

XmlNodeRef GetChildNode(const XmlNodeRef& node, const char* name, int* position) {
  if (!node || name == nullptr) return {};
  const auto& children = node->m_children;
  const size_t start = (position != nullptr && *position > 0) ? static_cast<size_t>(*position) : 0;
  for (size_t i = start; i < children.size(); ++i) {
    const auto& childName = children[i]->m_name;
    if (childName && XmlNamesEqual(childName->c_str(), name)) {
      if (position != nullptr) *position = CountOf(i + 1);
      return XmlNodeRef(children[i]);
    }
  }
  return {};
}

XmlNodeRef GetChildNode(const XmlNodeRef& node, int index) {
  if (!node || !InRange(index, node->m_children.size())) return {};
  return XmlNodeRef(node->m_children[static_cast<size_t>(index)]);
}

XmlNodeRef GetParentNode(const XmlNodeRef& node) {
  return node ? XmlNodeRef(node->m_parent) : XmlNodeRef();
}

const char* GetName(const XmlNodeRef& node) {
  return (node && node->m_name) ? node->m_name->c_str() : nullptr;
}

bool IsDeclaration(const XmlNodeRef& node) { return node && node->m_isDeclaration; }

const char* GetText(const XmlNodeRef& node, int index) {
  if (!node || !InRange(index, node->m_texts.size())) return nullptr;
  return node->m_texts[static_cast<size_t>(index)].c_str();
}

int GetChildCount(const XmlNodeRef& node) { return node ? CountOf(node->m_children.size()) : 0; }

int GetChildCount(const XmlNodeRef& node, const char* name) {
  if (!node || name == nullptr) return 0;
  size_t n = 0;
  for (const XmlElementNode* child : node->m_children) {
    if (child->m_name && XmlNamesEqual(child->m_name->c_str(), name)) ++n;
  }
  return CountOf(n);
}

int GetTextCount(const XmlNodeRef& node) { return node ? CountOf(node->m_texts.size()) : 0; }

int GetRawPartCount(const XmlNodeRef& node) { return node ? CountOf(node->m_rawParts.size()) : 0; }

int GetAttributeCount(const XmlNodeRef& node) {
  return node ? CountOf(node->m_attributes.size()) : 0;
}

bool IsEmpty(const XmlNodeRef& handle) { return !handle; }

// ---- deletion ----

void DeleteAttribute(const XmlNodeRef& node, int index) {
  if (!node || !InRange(index, node->m_attributes.size())) return;
  node->m_attributes.erase(node->m_attributes.begin() + index);
}

void DeleteText(const XmlNodeRef& node, int index) {
  if (!node || index < 0) return;
  node->RemoveText(static_cast<size_t>(index));
}

void DeleteNode(XmlNodeRef& handle, bool force) {
  XmlElementNode* node = handle.Get();
  if (node == nullptr) return;
  if (force) {
    node->AddReference();  // keeps it alive through the detach
    node->DetachFromParent();
    node->ClearContent();
    handle.Reset();
    XmlElementNode::ReleaseReference(node);
  } else {
    handle.Reset();
  }
}

}  // namespace ZEMUNIT015
