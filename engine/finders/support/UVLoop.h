// A loop of a face mapped into the (u, v) plane of a reference surface: a closed polygon of
// parameter pairs, the last point joining the first. On periodic references u (and on a torus
// v) is an angle in [0, 2 pi], and u = 0 is the same surface line as u = 2 pi: the loop finds
// its crossings of that seam, tells whether it winds around the axis, puts points exactly on
// the seam, cuts itself into pieces that lie within one period, and draws a degenerate point
// (a pole or an apex) as a run along its v line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "finders/clones/AlignedBox.h"

namespace ZEMUNIT015 {

using UVPoint = std::pair<double, double>;
// The position of the point after which the loop crosses the u seam, and whether it wraps
// from 2 pi to 0 (the loop travelling towards increasing u).
using UVSeamCrossing = std::pair<int32_t, bool>;

class UVLoop {
 public:
  UVLoop() = default;
  explicit UVLoop(std::vector<UVPoint> points) : m_points(std::move(points)) {}

  void Append(const UVPoint& point) { m_points.push_back(point); }
  void Prepend(const UVPoint& point) { m_points.insert(m_points.begin(), point); }
  // Fewer than three points.
  bool IsEmpty() const { return m_points.size() < 3; }
  size_t size() const { return m_points.size(); }
  const std::vector<UVPoint>& GetPoints() const { return m_points; }
  const UVPoint& operator[](size_t i) const { return m_points[i]; }
  UVPoint& operator[](size_t i) { return m_points[i]; }
  // Cyclic; a loop without points answers (0, 0).
  const UVPoint& next(size_t i) const;
  const UVPoint& prev(size_t i) const;
  void SwapUVs();
  // Rotates left so that the point at k (modulo the count) comes first.
  void Shift(size_t k);
  // The zero box below three points.
  AlignedBox ComputeBoundingBox() const;
  bool ComputeBoundingBox(double& minU, double& minV, double& maxU, double& maxV) const;

  bool IsUSeamPosition(size_t i) const;
  int32_t GetUSeamPositions(std::vector<UVSeamCrossing>& crossings) const;
  // The flag is written only when the loop winds: true for the positive direction.
  bool IsWindingInU(bool* positive = nullptr) const;
  bool IsWindingInV(bool* positive = nullptr) const;
  // Afterwards every crossing steps between the two seam lines at one v.
  int32_t InsertSeamValuesInU(std::vector<UVSeamCrossing>* crossings = nullptr);

  static double FindMidParam(double a, double b, bool positive);
  static bool InsertUVBoxEdgeAtDegeneratePoint(UVLoop& loop, int32_t i, bool positive);
  // Append to pieces: in ascending sheet level, without slivers.
  static void SplitUVLoopAtUSeam(const UVLoop& loop, std::vector<UVLoop>& pieces);
  static void SplitUVLoopAtVSeam(const UVLoop& loop, std::vector<UVLoop>& pieces);
  static void SplitUVLoopAtUSeamAndVSeam(const UVLoop& loop, std::vector<UVLoop>& pieces);

  bool operator==(const UVLoop&) const = default;

 private:
  bool IsExactJump(size_t i) const;

  std::vector<UVPoint> m_points;
};

}  // namespace ZEMUNIT015
