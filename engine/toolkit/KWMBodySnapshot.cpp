/*
 * Defines the orders by which a snapshot's sets sort and merge entries, and ties the blend
 * result's set-up and release to the snapshot's lifetime.
 */
#include "toolkit/KWMBodySnapshot.h"

#include <tuple>

#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// Compares all four fields in turn, so plates that differ only in borders, say 3 and 4, stay
// separate entries.
bool KWMBodySnapshot::PlateEntry::operator<(const PlateEntry& other) const {
  return std::tie(identifier, side1, side2, borders) <
         std::tie(other.identifier, other.side1, other.side2, other.borders);
}

bool KWMBodySnapshot::JointEntry::operator<(const JointEntry& other) const {
  if (identifier != other.identifier) return identifier < other.identifier;
  // Radii within 1e-8 count as one.
  if (radius < other.radius - 1e-8) return true;
  if (other.radius < radius - 1e-8) return false;
  return axisKind < other.axisKind;
}

bool KWMBodySnapshot::FeatureLess::operator()(const FeatureEntry& a, const FeatureEntry& b) const {
  return KWMUtils::FeatureSnapshotLess(a, b);
}

KWMBodySnapshot::KWMBodySnapshot() { KWMUtils::InitResultRecord(m_blendResult); }

KWMBodySnapshot::~KWMBodySnapshot() { KWMUtils::FreeBlendIdentifyResult(m_blendResult); }

}  // namespace ZEMUNIT015
