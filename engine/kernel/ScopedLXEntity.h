// ScopedLXEntity: throw-away geometry for the length of a scope (a plane through a point to
// intersect with, say). It is made in the current partition, attached to no body, and deleted at
// the end of the scope unless something deleted it first.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Dir;
class Vec;

class ScopedLXEntity {
 public:
  ScopedLXEntity(int32_t classCode, const Vec* position, const Dir* direction,
                 const double* radius = nullptr, const double* halfAngle = nullptr,
                 const double* minorRadius = nullptr);
  // Takes over an entity made elsewhere (0 for none).
  explicit ScopedLXEntity(int32_t adopted) : m_tag(adopted) {}
  ~ScopedLXEntity();
  ScopedLXEntity(const ScopedLXEntity&) = delete;
  ScopedLXEntity& operator=(const ScopedLXEntity&) = delete;

  // 0 when the creation failed.
  int32_t GetTag() const { return m_tag; }

 private:
  int32_t m_tag = 0;
};

}  // namespace ZEMUNIT015
