#include "finders/patterns/PatternIndicator.h"

#include <algorithm>
#include <cmath>

#include "foundation/ProcessUtilities.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

namespace {

// Marks a grid cell claimed by two features while the cells are filled.
constexpr int kClaimedTwice = -2;
constexpr int kMissing = -1;
constexpr double kFullTurn = 2.0 * M_PI;

}  // namespace

bool FeatureInputOrder::operator()(const FeatureDataUnit* a, const FeatureDataUnit* b) const {
  if (index != nullptr) {
    const auto ia = index->find(const_cast<FeatureDataUnit*>(a));
    const auto ib = index->find(const_cast<FeatureDataUnit*>(b));
    const bool knownA = ia != index->end();
    const bool knownB = ib != index->end();
    if (knownA && knownB) {
      if (ia->second != ib->second) return ia->second < ib->second;
    } else if (knownA != knownB) {
      return knownA;
    }
  }
  return std::less<const FeatureDataUnit*>()(a, b);
}

void PatternIndicator::AddFeaturePosition(FeatureDataUnit* feature, const GridPosition& position) {
  m_featurePositions.emplace(feature, position);
}

void PatternIndicator::SetFeaturePosition(FeatureDataUnit* feature, const GridPosition& position) {
  m_featurePositions[feature] = position;
}

void PatternIndicator::SetFeatureOrder(const std::map<FeatureDataUnit*, int>* featureIndex) {
  FeaturePositions reordered(FeatureInputOrder{featureIndex});
  reordered.insert(m_featurePositions.begin(), m_featurePositions.end());
  m_featurePositions.swap(reordered);
}

FeatureDataUnit* PatternIndicator::GetFirstFeature() const {
  return m_featurePositions.empty() ? nullptr : m_featurePositions.begin()->first;
}

bool PatternIndicator::FillRectangularPatternIndices(
    const FeaturePositions& positions, const std::set<FeatureDataUnit*>& used,
    const std::map<FeatureDataUnit*, int>& groupIndex, int firstColumn, int firstRow, int xCount,
    std::vector<int>& cells) {
  for (const auto& [feature, position] : positions) {
    if (used.count(feature) != 0) continue;
    const auto found = groupIndex.find(feature);
    if (found == groupIndex.end()) return false;
    const long cell =
        static_cast<long>(position.second - firstRow) * xCount + (position.first - firstColumn);
    if (cell < 0 || cell >= static_cast<long>(cells.size())) return false;
    int& entry = cells[static_cast<size_t>(cell)];
    entry = entry == kMissing ? found->second : kClaimedTwice;
  }
  std::replace(cells.begin(), cells.end(), kClaimedTwice, kMissing);
  return true;
}

bool PatternIndicator::FillCircularPatternIndices(const PositionFeatures& positions,
                                                  const std::set<FeatureDataUnit*>& used,
                                                  const std::map<FeatureDataUnit*, int>& groupIndex,
                                                  int start, int count, std::vector<int>& cells) {
  for (const auto& [k, feature] : positions) {
    if (k >= count) return false;
    if (used.count(feature) != 0) continue;
    const auto found = groupIndex.find(feature);
    if (found == groupIndex.end()) return false;
    int cell = k - start;
    if (cell < 0) cell += count;
    if (cell < 0 || static_cast<size_t>(cell) >= cells.size()) return false;
    cells[static_cast<size_t>(cell)] = found->second;
  }
  return true;
}

void PatternIndicator::MakeCircularPositionMap(const FeaturePositions& positions,
                                               PositionFeatures& out) {
  out.clear();
  std::set<int> claimedTwice;
  for (const auto& [feature, position] : positions) {
    if (claimedTwice.count(position.first) != 0) continue;
    if (!out.emplace(position.first, feature).second) {
      out.erase(position.first);
      claimedTwice.insert(position.first);
    }
  }
}

bool PatternIndicator::GetCircularGridPosition(const Vec& point, const Vec& firstPoint,
                                               const Vec& centre, const Dir& axis, double radius,
                                               double spacing, int count, GridPosition& position) {
  if (Vec::IsEqual(point, firstPoint)) {
    position = GridPosition(0, 0);
    return true;
  }
  const Vec v = point - centre;
  if (!DoubleEqual(Vec::Length(v), radius)) return false;
  const Vec u = firstPoint - centre;
  const double cosine = Vec::Dot(u, v) / (Vec::Length(u) * Vec::Length(v));
  double theta = std::acos(std::clamp(cosine, -1.0, 1.0));
  const Vec c = Vec::Cross(u, v);
  bool positive = true;
  if (Vec::Length(c) < LooseTolerance) {
    theta = Vec::Length(v - u) < LooseTolerance ? 0.0 : M_PI;
  } else {
    positive = Vec::IsCoincident(Dir::FromVec(c), axis);
  }
  int32_t k = 0;
  int steps = 0;
  if (IsMultipleOfTight(theta, spacing, &k)) {
    steps = positive ? k : std::abs(k - count);
  } else if (IsMultipleOfTight(kFullTurn - theta, spacing, &k)) {
    steps = positive ? std::abs(k - count) : k;
  } else {
    return false;
  }
  position = GridPosition(steps, 0);
  return true;
}

bool PatternIndicator::IsCircularFeatureCompatible(const Vec& centre, const Dir& axis,
                                                   const FeatureDataUnit* exemplar,
                                                   const FeatureDataUnit* feature) {
  if (exemplar == nullptr || feature == nullptr) return false;
  const Dir from = Dir::FromVec(exemplar->GetOrigin() - centre);
  const Dir to = Dir::FromVec(feature->GetOrigin() - centre);
  Xform turn;
  Xform::RotationBetweenDirs(turn, from, to, &axis);
  // The translation that carries the exemplar's origin exactly onto the feature's.
  const Vec turned = Xform::RotateVec(turn, exemplar->GetOrigin());
  const Vec shift = feature->GetOrigin() - turned;
  turn.t[0] = shift.x;
  turn.t[1] = shift.y;
  turn.t[2] = shift.z;
  return exemplar->ConfirmOrientation(turn, feature);
}

std::string PatternIndicator::CircularText(const char* type, const char* centreLabel,
                                           const Vec& centre, const Dir& axis, double spacing) {
  std::string out = FormatString("Indicator Type: %s\n", type);
  out += FormatString("%s: [%g, %g, %g]\n", centreLabel, centre.x, centre.y, centre.z);
  out += FormatString("Circle Direction: [%g, %g, %g]\n", axis.x, axis.y, axis.z);
  out += FormatString("Angular Spacing: %g\n", spacing);
  return out;
}

}  // namespace ZEMUNIT015
