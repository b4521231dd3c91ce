// A hole's signature: its components in order from the entry to the far end.
#pragma once

#include <vector>

#include "finders/patterns/HoleSignatureComponentUnit.h"

namespace ZEMUNIT015 {

class HoleSignatureUnit {
 public:
  HoleSignatureUnit() = default;

  const std::vector<HoleSignatureComponentUnit>& GetHoleSignatureComponentArray() const {
    return m_components;
  }
  void GetHoleSignatureComponentArray(std::vector<HoleSignatureComponentUnit>& out) const {
    out = m_components;
  }
  void SetHoleSignatureComponentArray(const std::vector<HoleSignatureComponentUnit>& components) {
    m_components = components;
  }

  // The components end for end, each depth measured from the other end and each kind turned
  // into its partner; false when a kind has no partner (the walk stops after it).
  bool Flip();
  // Same kinds, radii and angles, and same lengths except where this signature's component ends
  // the hole; depths, surfaces and faces play no part. Not symmetric.
  bool IsEqual(const HoleSignatureUnit& other) const;

 private:
  std::vector<HoleSignatureComponentUnit> m_components;
};

}  // namespace ZEMUNIT015
