// A counted handle on a node of an XML document tree. Copying adds a reference, releasing
// drops one, and the last reference to go frees the node with everything below it.
#pragma once

namespace ZEMUNIT015 {

class XmlElementNode;

class XmlNodeRef {
 public:
  XmlNodeRef() = default;
  explicit XmlNodeRef(XmlElementNode* node);  // takes a reference of its own
  XmlNodeRef(const XmlNodeRef& other);
  XmlNodeRef(XmlNodeRef&& other) noexcept;
  XmlNodeRef& operator=(const XmlNodeRef& other);
  XmlNodeRef& operator=(XmlNodeRef&& other) noexcept;
  ~XmlNodeRef();

  XmlElementNode* Get() const { return m_node; }
  XmlElementNode* operator->() const { return m_node; }
  explicit operator bool() const { return m_node != nullptr; }
  bool operator==(const XmlNodeRef& other) const { return m_node == other.m_node; }

  // Drops this handle's reference and empties the handle.
  void Reset();

 private:
  XmlElementNode* m_node = nullptr;
};

}  // namespace ZEMUNIT015
