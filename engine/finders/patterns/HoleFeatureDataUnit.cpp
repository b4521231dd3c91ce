/*
 * Keeps the geometry of one hole and answers which way round a through hole should run. The radius
 * at either end is taken from the first or last signature component, and the two flip tests weigh
 * it together with the seed faces and the planarity of the end faces. Flip then exchanges the data
 * of both ends, so the faces, the signature and the end fields must describe the same direction
 * when it is called.
 */
#include "finders/patterns/HoleFeatureDataUnit.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/Xform.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr double kLinear = 1e-8;
constexpr double kAngular = 1e-11;

bool Near(double a, double b) { return std::fabs(a - b) <= kLinear; }

// Face 0 stands for no face and is answered without asking the kernel.
bool IsPlanar(int face) {
  return face != 0 && LXUtils().EntityAskGeometryClass(face) == LX_CLASS_plane;
}

// Measures match within the linear tolerance; surface, type and faces must match exactly, the
// faces in the same order.
bool SameComponent(const HoleSignatureComponentUnit& a, const HoleSignatureComponentUnit& b) {
  return Near(a.GetDepth(), b.GetDepth()) && Near(a.GetRadius(), b.GetRadius()) &&
         Near(a.GetAngle(), b.GetAngle()) && a.GetSurface() == b.GetSurface() &&
         a.GetType() == b.GetType() && a.GetFaces() == b.GetFaces();
}

}  // namespace

HoleFeatureDataUnit::HoleFeatureDataUnit() = default;

HoleFeatureDataUnit::HoleFeatureDataUnit(ZEM::HoleFeatureType holeType, const Vec& origin,
                                         const Dir& zAxis, const Dir& xAxis,
                                         const std::vector<int>& unders,
                                         const std::vector<int>& faces, int profile,
                                         const HoleSignatureUnit& signature,
                                         double originBlendRadius, double openEndBlendRadius,
                                         const Vec& openEndOrigin, int openEndUnder)
    : FeatureDataUnit(ZEM::FindGeometricFeatureTypeHole, origin, zAxis, xAxis, unders, faces),
      m_profile(profile),
      m_signature(signature),
      m_originBlendRadius(originBlendRadius),
      m_openEndBlendRadius(openEndBlendRadius),
      m_openEndOrigin(openEndOrigin),
      m_openEndUnder(openEndUnder),
      m_holeType(holeType) {}

bool HoleFeatureDataUnit::ConfirmOrientation(const Xform& transform,
                                             const FeatureDataUnit* other) const {
  if (other == nullptr) return false;
  return Vec::IsCoincident(Xform::RotateDir(transform, GetZAxis()), other->GetZAxis(), kAngular);
}

int HoleFeatureDataUnit::GetUnder() const {
  const std::vector<int>& unders = GetUnders();
  return unders.size() == 1 ? unders.front() : 0;
}

// Computed once from the present origin and z axis; a later change to either does not move the
// open end.
void HoleFeatureDataUnit::CalculateOpenEndOrigin(double depth) {
  m_openEndOrigin = GetOrigin() + GetZAxis() * depth;
}

double HoleFeatureDataUnit::CalculateRadiusAtHoleEnd(bool openEnd) const {
  if (openEnd && m_holeType == ZEM::HoleFeatureTypeBlind) return 0.0;
  const std::vector<HoleSignatureComponentUnit>& components =
      m_signature.GetHoleSignatureComponentArray();
  if (components.empty()) return 0.0;
  // Components run from the entry to the open end, so the front one belongs to the origin.
  const HoleSignatureComponentUnit& end = openEnd ? components.back() : components.front();
  if (end.GetSurface() == 0) return 0.0;
  LXUtils lx;
  double radius = 0.0;
  switch (lx.EntityAskGeometryClass(end.GetSurface())) {
    case LX_CLASS_cyl:
      radius = end.GetRadius();
      break;
    case LX_CLASS_cone:
      // A cone's radius changes along its axis, so it is taken at the end point itself. The open
      // end origin must therefore be set before the open end is asked for.
      if (!lx.ConeRadiusAtPoint(end.GetSurface(), openEnd ? m_openEndOrigin : GetOrigin(), radius))
        radius = 0.0;
      break;
    default:
      break;
  }
  return std::max(radius, 0.0);
}

// Each entry value trades places with its open end counterpart, and the orders and axes are
// reversed.
bool HoleFeatureDataUnit::Flip() {
  if (m_holeType != ZEM::HoleFeatureTypeThrough) return true;
  std::vector<int> faces = GetFaces();
  std::reverse(faces.begin(), faces.end());
  SetFaces(faces);
  if (!m_signature.Flip()) return false;
  std::swap(m_originBlendRadius, m_openEndBlendRadius);
  // Saved first, because SetOrigin overwrites the value that the open end has to receive.
  const Vec origin = GetOrigin();
  SetOrigin(m_openEndOrigin);
  m_openEndOrigin = origin;
  SetZAxis(Dir(-GetZAxis()));
  // Negating x along with z leaves their cross product unchanged, so the frame makes a half turn
  // about y and keeps its handedness.
  SetXAxis(Dir(-GetXAxis()));
  if (GetUnders().size() != 1) return false;
  // Read before SetUnders replaces it, for the same exchange as with the origins.
  const int under = GetUnder();
  SetUnders({m_openEndUnder});
  m_openEndUnder = under;
  return true;
}

bool HoleFeatureDataUnit::MayThroughHoleBeFlipped(const std::set<int>& seedUnders) const {
  if (m_holeType != ZEM::HoleFeatureTypeThrough) return false;
  if (!seedUnders.empty()) {
    const bool atOrigin = seedUnders.count(GetUnder()) != 0;
    const bool atOpenEnd = seedUnders.count(m_openEndUnder) != 0;
    // With the entry on face 7, the open end on face 9 and only 7 seeded, the seed fixes the
    // direction and the hole is not free to turn.
    if (atOrigin != atOpenEnd) return false;
  }
  if (!Near(CalculateRadiusAtHoleEnd(false), CalculateRadiusAtHoleEnd(true))) return false;
  if (GetUnders().size() != 1) return false;
  // Equality of the two answers accepts both planar and both not planar.
  return IsPlanar(GetUnder()) == IsPlanar(m_openEndUnder);
}

bool HoleFeatureDataUnit::ShouldThroughHoleBeFlipped(const std::set<int>& seedUnders) const {
  if (m_holeType != ZEM::HoleFeatureTypeThrough) return false;
  if (!seedUnders.empty() && seedUnders.count(GetUnder()) == 0 &&
      seedUnders.count(m_openEndUnder) != 0)
    return true;
  const double atOrigin = CalculateRadiusAtHoleEnd(false);
  const double atOpenEnd = CalculateRadiusAtHoleEnd(true);
  // Widths decide only when they differ by more than the tolerance: radius 3 at the entry and 5 at
  // the open end gives true, the reverse gives false.
  if (!Near(atOrigin, atOpenEnd)) return atOpenEnd > atOrigin;
  if (GetUnders().size() != 1) return false;
  return !IsPlanar(GetUnder()) && IsPlanar(m_openEndUnder);
}

bool HoleFeatureDataUnit::operator==(const HoleFeatureDataUnit& other) const {
  // Saves the component by component comparison when an object is compared with itself.
  if (this == &other) return true;
  if (!FeatureDataUnit::operator==(other) || m_profile != other.m_profile ||
      m_holeType != other.m_holeType || m_openEndUnder != other.m_openEndUnder ||
      !Vec::IsCoincident(m_openEndOrigin, other.m_openEndOrigin, kLinear) ||
      !Near(m_originBlendRadius, other.m_originBlendRadius) ||
      !Near(m_openEndBlendRadius, other.m_openEndBlendRadius))
    return false;
  const auto& mine = m_signature.GetHoleSignatureComponentArray();
  const auto& theirs = other.m_signature.GetHoleSignatureComponentArray();
  // The form with both end iterators also gives false when the signatures differ in length.
  return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(), SameComponent);
}

}  // namespace ZEMUNIT015
