/*
 * Answers, for each kind of key, whether the first argument sorts strictly before the second;
 * equivalent arguments give false both ways, which ordered containers read as the same key.
 * Numeric orderings settle tolerant equality before they use less-than, while entity and point
 * orderings take the sign of a three-way comparison. Identifiers are asked for at every
 * comparison, so they must not change while a container is keyed by them.
 */
#include "foundation/Orderings.h"

#include "foundation/Dir.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"
namespace ZEMUNIT015 {

bool DoubleLessThan::operator()(double a, double b) const { return !DoubleEqual(a, b) && a < b; }

bool DirLessThan::operator()(const Dir& a, const Dir& b) const {
  if (!DoubleEqual(a.x, b.x)) return a.x < b.x;
  if (!DoubleEqual(a.y, b.y)) return a.y < b.y;
  if (!DoubleEqual(a.z, b.z)) return a.z < b.z;
  return false;
}

bool FlaggedValueLessThan::operator()(const std::pair<double, bool>& a,
                                      const std::pair<double, bool>& b) const {
  if (DoubleEqual(a.first, b.first)) return a.second && !b.second;
  return a.first < b.first;
}

bool EntityLessThanById::operator()(int32_t a, int32_t b) const {
  LXUtils lx;
  return lx.EntityAskIdentifier(a) < lx.EntityAskIdentifier(b);
}

bool FeatureLessThanById::operator()(int32_t a, int32_t b) const {
  const int32_t ia = KWMUtils::FeatAskIdentifier(a);
  const int32_t ib = KWMUtils::FeatAskIdentifier(b);
  // The tag breaks ties, so two distinct features never merge into one key.
  if (ia != ib) return ia < ib;
  return a < b;
}

bool EntityOrderLessThan::operator()(int32_t a, int32_t b) const {
  return CompareEntities(m_options, a, b) < 0;
}

bool PointOrderLessThan::operator()(const Vec& a, const Vec& b) const {
  return ComparePointsTolerant(a, b) < 0;
}

bool Matrix4x4LessThan::operator()(const double (&a)[16], const double (&b)[16]) const {
  return (*this)(&a[0], &b[0]);
}

bool Matrix4x4LessThan::operator()(const double* a, const double* b) const {
  for (int i = 0; i < 16; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  return false;
}

}  // namespace ZEMUNIT015
