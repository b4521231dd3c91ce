/*
 * Keeps a node's reference count in step with the handles on it: each non-null handle accounts for
 * one reference, through copy, move and release.
 */
#include "xml/XmlNodeRef.h"

#include <utility>

#include "xml/XmlElementNode.h"

namespace ZEMUNIT015 {

XmlNodeRef::XmlNodeRef(XmlElementNode* node) : m_node(node) {
  if (m_node != nullptr) m_node->AddReference();
}

XmlNodeRef::XmlNodeRef(const XmlNodeRef& other) : XmlNodeRef(other.m_node) {}

XmlNodeRef::XmlNodeRef(XmlNodeRef&& other) noexcept
    : m_node(std::exchange(other.m_node, nullptr)) {}

XmlNodeRef& XmlNodeRef::operator=(const XmlNodeRef& other) {
  if (other.m_node != m_node) {
    // The copy takes its reference before the swap; its destructor then releases the node held
    // until now.
    XmlNodeRef copy(other);
    std::swap(m_node, copy.m_node);
  }
  return *this;
}

XmlNodeRef& XmlNodeRef::operator=(XmlNodeRef&& other) noexcept {
  if (this != &other) {
    Reset();
    m_node = std::exchange(other.m_node, nullptr);
  }
  return *this;
}

XmlNodeRef::~XmlNodeRef() { Reset(); }

void XmlNodeRef::Reset() { XmlElementNode::ReleaseReference(std::exchange(m_node, nullptr)); }

}  // namespace ZEMUNIT015
