/*
 * Reverses a hole signature and compares two signatures, using fixed tolerances for lengths and
 * angles.
 */
#include "finders/patterns/HoleSignatureUnit.h"

#include <algorithm>
#include <cmath>

namespace ZEMUNIT015 {

namespace {

constexpr double kLinear = 1e-8;
constexpr double kAngular = 1e-11;

// The same shape seen from the other end of the hole; false for a kind outside the table.
bool Partner(ZEM::HoleSignatureComponentType type, ZEM::HoleSignatureComponentType& out) {
  static constexpr int kPartner[] = {0, 2, 1, 4, 3, 6, 5, 8, 7};
  const int k = static_cast<int>(type);
  if (k < 0 || k > 8) return false;
  out = static_cast<ZEM::HoleSignatureComponentType>(kPartner[k]);
  return true;
}

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

}  // namespace

bool HoleSignatureUnit::Flip() {
  if (m_components.empty()) return true;
  // Read before the reversal, while the last component still holds the whole depth.
  const double total = m_components.back().GetDepth();
  std::reverse(m_components.begin(), m_components.end());
  for (size_t i = 0; i < m_components.size(); ++i) {
    HoleSignatureComponentUnit& c = m_components[i];
    // The next component has not been rewritten yet, so its old depth is where this piece now
    // ends. Depths 5, 5, 12 become 7, 7, 12. Lengths and ending marks travel with their components
    // unchanged.
    c.SetDepth(i + 1 < m_components.size() ? total - m_components[i + 1].GetDepth() : total);
    ZEM::HoleSignatureComponentType partner;
    if (!Partner(c.GetType(), partner)) return false;
    c.SetType(partner);
  }
  return true;
}

bool HoleSignatureUnit::IsEqual(const HoleSignatureUnit& other) const {
  if (m_components.size() != other.m_components.size()) return false;
  for (size_t k = 0; k < m_components.size(); ++k) {
    const HoleSignatureComponentUnit& c = m_components[k];
    const HoleSignatureComponentUnit& d = other.m_components[k];
    if (!Near(c.GetAngle(), d.GetAngle(), kAngular)) return false;
    // The length of an ending component is ignored, so two holes that differ just in how far that
    // piece runs still count as equal.
    if (!Near(c.GetLength(), d.GetLength(), kLinear) && !c.GetIsEndingComponent()) return false;
    if (!Near(c.GetRadius(), d.GetRadius(), kLinear) || c.GetType() != d.GetType()) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
