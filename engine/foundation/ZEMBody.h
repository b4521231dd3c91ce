// ZEMBody: the value for one kernel body, its tag; 0 is the null body. It owns nothing.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class ZEMBody {
 public:
  ZEMBody() = default;
  explicit ZEMBody(int32_t tag) : m_tag(tag) {}

  int32_t GetTag() const { return m_tag; }
  void Reset() { m_tag = 0; }
  bool IsValid() const { return m_tag != 0; }

  bool operator==(const ZEMBody& other) const { return m_tag == other.m_tag; }
  bool operator!=(const ZEMBody& other) const { return m_tag != other.m_tag; }
  bool operator<(const ZEMBody& other) const { return m_tag < other.m_tag; }

  // Kernel queries of the body.

  // The body owning the entity; the null body when the tag is not live.
  static ZEMBody FromEntity(int32_t tag);
  // The kernel's body type, 5603 when the question fails.
  int32_t GetType() const;
  bool IsOfType5602() const;

 private:
  int32_t m_tag = 0;
};

// Attaches one free geometry to the body's part; true on success.
bool AddGeomsToPart(const ZEMBody& body, int32_t geometry);
// The minimum body at the point, made in the point's partition; the null body on failure.
ZEMBody MakeMinimumBodyFromPoint(int32_t point);

}  // namespace ZEMUNIT015
