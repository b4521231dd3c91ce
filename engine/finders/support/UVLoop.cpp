/*
 * Treats a closed polygon of angles as a path on a periodic surface, where a step of more than
 * half a turn is read as going the short way over the seam. Winding, insertion and splitting rest
 * on that decision, made in IsUSeamPosition: winding sums the crossing directions, insertion puts
 * points on both seam lines, and the splits cut there and sort the stretches by period. Work in v
 * swaps the coordinates and runs the u code. The splits work on copies, so the loop they are given
 * stays as it was.
 */
#include "finders/support/UVLoop.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;

bool OnTwoPi(double u) { return DoubleEqualTight(u, TwoPi); }
bool OnZero(double u) { return DoubleIsZeroTight(u); }

const UVPoint& Origin() {
  static const UVPoint origin{0.0, 0.0};
  return origin;
}

}  // namespace

const UVPoint& UVLoop::next(size_t i) const {
  if (m_points.empty()) return Origin();
  return m_points[(i + 1) % m_points.size()];
}

const UVPoint& UVLoop::prev(size_t i) const {
  if (m_points.empty()) return Origin();
  const size_t n = m_points.size();
  // Adding n before subtracting 1 keeps the unsigned value from wrapping: i = 0 with n = 4 gives
  // 3.
  return m_points[(i % n + n - 1) % n];
}

void UVLoop::SwapUVs() {
  for (UVPoint& p : m_points) std::swap(p.first, p.second);
}

void UVLoop::Shift(size_t k) {
  if (m_points.empty()) return;
  std::rotate(m_points.begin(), m_points.begin() + static_cast<long>(k % m_points.size()),
              m_points.end());
}

AlignedBox UVLoop::ComputeBoundingBox() const {
  AlignedBox box;
  ComputeBoundingBox(box.minX, box.minY, box.maxX, box.maxY);
  return box;
}

bool UVLoop::ComputeBoundingBox(double& minU, double& minV, double& maxU, double& maxV) const {
  if (IsEmpty()) return false;
  minU = maxU = m_points[0].first;
  minV = maxV = m_points[0].second;
  for (const UVPoint& p : m_points) {
    minU = std::min(minU, p.first);
    maxU = std::max(maxU, p.first);
    minV = std::min(minV, p.second);
    maxV = std::max(maxV, p.second);
  }
  return true;
}

bool UVLoop::IsExactJump(size_t i) const {
  const double ua = m_points[i].first;
  const double ub = next(i).first;
  return (OnTwoPi(ua) && OnZero(ub)) || (OnZero(ua) && OnTwoPi(ub));
}

bool UVLoop::IsUSeamPosition(size_t i) const {
  const size_t n = m_points.size();
  if (n < 2 || i >= n) return false;
  // Both positions of a two-point loop join the same points, so only one of them may count.
  if (n == 2) return i == 1 && IsExactJump(1);
  const size_t j = (i + 1) % n;
  const auto [ua, va] = m_points[i];
  const auto [ub, vb] = m_points[j];
  // A step from 6.0 to 0.2 differs by 5.8, more than pi, and crosses; a step of exactly pi does
  // not.
  if (!IsExactJump(i)) return std::fabs(ub - ua) > Pi + TightTolerance;
  if (std::fabs(vb - va) > TightTolerance) return true;
  // A jump at constant v: decided by the runs along the seam on either side.
  size_t s = i;
  for (size_t steps = 0; steps + 1 < n; ++steps) {
    const size_t before = (s + n - 1) % n;
    if (!DoubleEqualTight(m_points[before].first, ua)) break;
    s = before;
  }
  size_t e = j;
  for (size_t steps = 0; steps + 1 < n; ++steps) {
    const size_t after = (e + 1) % n;
    if (!DoubleEqualTight(m_points[after].first, ub)) break;
    e = after;
  }
  if (s == i || e == j) return true;
  // Runs that leave to the same side in v make the jump a full-width edge, not a crossing. In the
  // box (0, 0), (2 pi, 0), (2 pi, 1), (0, 1) position 0 has d1 = 1 and d2 = 1. A path that climbs
  // from v = 0 to 1 on one seam line and goes on to 2 on the other has -1 and 1, and crosses.
  const double d1 = m_points[s].second - va;
  const double d2 = m_points[e].second - vb;
  if (DoubleIsZeroTight(d1) || DoubleIsZeroTight(d2)) return false;
  return !(d1 / d2 > 0.0);
}

int32_t UVLoop::GetUSeamPositions(std::vector<UVSeamCrossing>& crossings) const {
  crossings.clear();
  for (size_t i = 0; i < m_points.size(); ++i)
    if (IsUSeamPosition(i))
      crossings.emplace_back(static_cast<int32_t>(i), m_points[i].first > next(i).first);
  return static_cast<int32_t>(crossings.size());
}

bool UVLoop::IsWindingInU(bool* positive) const {
  int balance = 0;
  for (size_t i = 0; i < m_points.size(); ++i)
    if (IsUSeamPosition(i)) balance += m_points[i].first > next(i).first ? 1 : -1;
  // A loop that crosses and comes back sums to 0 and does not wind; a sum beyond one in either
  // direction is turned down too.
  if (balance != 1 && balance != -1) return false;
  if (positive != nullptr) *positive = balance == 1;
  return true;
}

bool UVLoop::IsWindingInV(bool* positive) const {
  UVLoop swapped(*this);
  swapped.SwapUVs();
  return swapped.IsWindingInU(positive);
}

int32_t UVLoop::InsertSeamValuesInU(std::vector<UVSeamCrossing>* crossings) {
  // Collected apart from m_points, because the seam test and next have to read the unchanged loop
  // throughout.
  std::vector<UVPoint> points;
  std::vector<size_t> recorded;
  for (size_t i = 0; i < m_points.size(); ++i) {
    const auto [ui, vi] = m_points[i];
    const auto [uj, vj] = next(i);
    if (!IsUSeamPosition(i)) {
      points.push_back(m_points[i]);
    } else if (IsExactJump(i)) {
      points.push_back(m_points[i]);
      recorded.push_back(points.size() - 1);
    } else if (ui > uj) {
      // Example: u from 6.0 to 0.2 and v from 0 to 1. Unrolled, the step is 0.483 long with 0.283
      // of it before the seam, so vc is about 0.586. An end already on the seam lends its own v
      // and gets no extra point.
      const double vc = OnTwoPi(ui) ? vi
                        : OnZero(uj) ? vj
                                     : vi + (vj - vi) * (TwoPi - ui) / (uj + TwoPi - ui);
      points.push_back(m_points[i]);
      if (!OnTwoPi(ui)) points.emplace_back(TwoPi, vc);
      recorded.push_back(points.size() - 1);
      if (!OnZero(uj)) points.emplace_back(0.0, vc);
    } else {
      const double vc = OnZero(ui) ? vi
                        : OnTwoPi(uj) ? vj
                                      : vi + (vj - vi) * (-ui) / (uj - ui - TwoPi);
      points.push_back(m_points[i]);
      if (!OnZero(ui)) points.emplace_back(0.0, vc);
      recorded.push_back(points.size() - 1);
      if (!OnTwoPi(uj)) points.emplace_back(TwoPi, vc);
    }
  }
  m_points = std::move(points);
  if (crossings != nullptr) {
    crossings->clear();
    for (size_t k : recorded)
      crossings->emplace_back(static_cast<int32_t>(k), m_points[k].first > next(k).first);
  }
  return static_cast<int32_t>(recorded.size());
}

double UVLoop::FindMidParam(double a, double b, bool positive) {
  const double m = (a + b) / 2.0;
  if ((positive && a <= b) || (!positive && b <= a)) return m;
  // The way from a to b passes the seam, so its middle lies opposite the mean: a = 6 and b = 1,
  // positive, give 3.5 + pi, brought back to about 0.358.
  const double opposite = m + Pi;
  if (DoubleEqualTight(opposite, TwoPi)) return 0.0;
  return opposite > TwoPi ? opposite - TwoPi : opposite;
}

bool UVLoop::InsertUVBoxEdgeAtDegeneratePoint(UVLoop& loop, int32_t i, bool positive) {
  const size_t n = loop.m_points.size();
  if (i < 0 || static_cast<size_t>(i) >= n) return true;
  const size_t at = static_cast<size_t>(i);
  const double uPrev = loop.prev(at).first;
  const double uNext = loop.next(at).first;
  const double v = loop.m_points[at].second;
  // The middle point keeps both steps of the run within half a turn; a single wider step would be
  // read as a seam crossing.
  const double uMid = FindMidParam(uPrev, uNext, positive);
  loop.m_points[at] = {uPrev, v};
  loop.m_points.insert(loop.m_points.begin() + static_cast<long>(at) + 1,
                       {UVPoint{uMid, v}, UVPoint{uNext, v}});
  return true;
}

void UVLoop::SplitUVLoopAtUSeam(const UVLoop& loop, std::vector<UVLoop>& pieces) {
  std::vector<UVSeamCrossing> crossings;
  if (loop.GetUSeamPositions(crossings) == 0) {
    pieces.push_back(loop);
    return;
  }
  UVLoop copy(loop);
  if (copy.InsertSeamValuesInU(&crossings) == 0) {
    pieces.push_back(copy);
    return;
  }
  const size_t n = copy.size();
  std::map<int32_t, UVLoop> sheets;
  // Counts the periods travelled. With crossings after point 2 (wrapping to 0) and point 5 (back)
  // among 8 points, level 1 gets points 3 to 5 and level 0 gets 6, 7, 0, 1, 2. Stretches of the
  // same level join into one polygon.
  int32_t level = 0;
  for (size_t k = 0; k < crossings.size(); ++k) {
    level += crossings[k].second ? 1 : -1;
    const size_t last = static_cast<size_t>(crossings[(k + 1) % crossings.size()].first);
    UVLoop& piece = sheets[level];
    size_t at = (static_cast<size_t>(crossings[k].first) + 1) % n;
    for (size_t steps = 0; steps < n; ++steps) {
      piece.Append(copy[at]);
      if (at == last) break;
      at = (at + 1) % n;
    }
  }
  for (const auto& [sheet, piece] : sheets) {
    if (piece.IsEmpty()) continue;
    const AlignedBox box = piece.ComputeBoundingBox();
    if (DoubleIsZeroTight(box.Width()) || DoubleIsZeroTight(box.Height())) continue;
    pieces.push_back(piece);
  }
}

void UVLoop::SplitUVLoopAtVSeam(const UVLoop& loop, std::vector<UVLoop>& pieces) {
  UVLoop swapped(loop);
  swapped.SwapUVs();
  std::vector<UVLoop> made;
  SplitUVLoopAtUSeam(swapped, made);
  for (UVLoop& piece : made) {
    piece.SwapUVs();
    pieces.push_back(std::move(piece));
  }
}

void UVLoop::SplitUVLoopAtUSeamAndVSeam(const UVLoop& loop, std::vector<UVLoop>& pieces) {
  std::vector<UVLoop> uPieces;
  SplitUVLoopAtUSeam(loop, uPieces);
  for (UVLoop& piece : uPieces) {
    if (piece.size() < loop.size() && !piece.m_points.empty()) {
      const double u = piece.m_points.front().first;
      // The closing point goes halfway in v between the ends of the piece. If the piece then winds
      // in v, the way round the other side is taken: ends at 6.0 and 0.4 give 3.2, which moves to
      // about 0.058.
      double vm = (piece.m_points.back().second + piece.m_points.front().second) / 2.0;
      piece.Append({u, vm});
      if (piece.IsWindingInV()) {
        vm += Pi;
        if (vm > TwoPi) vm -= TwoPi;
        piece.m_points.back().second = vm;
      }
    }
    SplitUVLoopAtVSeam(piece, pieces);
  }
}

}  // namespace ZEMUNIT015
