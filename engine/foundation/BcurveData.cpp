/*
 * Copies a kernel b-curve into plain vectors and builds new kernel curves from them. Reading
 * divides weighted coordinates by their weight and writes repeated knots out one by one;
 * CreateCurve reverses both steps, so the points can be edited in Cartesian form in between. A
 * record that could not be filled stays invalid, and GetInterval and CreateCurve test for that
 * before using it.
 */
#include "foundation/BcurveData.h"

#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "kernel/ScopedPartition.h"

namespace ZEMUNIT015 {

// Each early return leaves the default record, whose degree of 0 makes IsValid false.
BcurveData::BcurveData(int32_t tag) {
  LXUtils lx;
  if (!lx.EntityIs(tag)) return;
  int32_t curve = 0;
  double range[2] = {0.0, 0.0};
  if (lx.EntityIsEdge(tag)) {
    if (!lx.EdgeAskCurveInterval(tag, range, &curve)) return;
  } else if (lx.EntityIsCurve(tag)) {
    curve = tag;
    if (!lx.CurveAskInterval(curve, range)) return;
  }
  LX_BCURVE_sf_t description{};
  if (curve == 0 || !lx.BcurveAsk(curve, description)) return;
  SetFromStandardForm(description, range);
  // SetFromStandardForm has copied the arrays by now, so the blocks can be released. The
  // description started zeroed, so an array that was never filled in is null and skipped.
  for (void* block : {static_cast<void*>(description.vertex),
                      static_cast<void*>(description.knot_mult),
                      static_cast<void*>(description.knot)})
    if (block) LX_MEMORY_free(block);
}

void BcurveData::Clear() { *this = BcurveData(); }

bool BcurveData::SetFromStandardForm(const LX_BCURVE_sf_t& d, const double* range) {
  degree = d.degree;
  rational = d.is_rational == 1;
  vertices.clear();
  weights.clear();
  // Rational vertices hold weighted coordinates with the weight last: {2, 4, 6, 2} becomes the
  // point (1, 2, 3) with weight 2. A zero weight skips the division, and a missing third
  // coordinate stays 0.
  for (int i = 0; d.vertex && i < d.n_vertices; ++i) {
    const double* v = d.vertex + static_cast<size_t>(i) * d.vertex_dim;
    double c[3] = {0.0, 0.0, 0.0};
    const int coordinates = rational ? d.vertex_dim - 1 : d.vertex_dim;
    for (int k = 0; k < coordinates && k < 3; ++k) c[k] = v[k];
    if (rational) {
      const double w = v[d.vertex_dim - 1];
      weights.push_back(w);
      if (w != 0.0)
        for (double& x : c) x /= w;
    }
    vertices.emplace_back(c[0], c[1], c[2]);
  }
  periodic = d.is_periodic == 1;
  closed = d.is_closed == 1;
  knots.clear();
  for (int i = 0; d.knot && d.knot_mult && i < d.n_knots; ++i)
    for (int m = 0; m < d.knot_mult[i]; ++m) knots.push_back(d.knot[i]);
  form = d.form;
  if (range) {
    interval[0] = range[0];
    interval[1] = range[1];
  } else if (!knots.empty()) {
    interval[0] = knots.front();
    interval[1] = knots.back();
  } else {
    interval[0] = interval[1] = 0.0;
  }
  return IsValid();
}

bool BcurveData::IsValid() const { return degree >= 1 && !vertices.empty() && !knots.empty(); }

bool BcurveData::GetInterval(double out[2]) const {
  if (!IsValid()) return false;
  out[0] = interval[0];
  out[1] = interval[1];
  return true;
}

bool BcurveData::SetVertices(const std::vector<Vec>& points) {
  // A different count would no longer match the weights and knots, which stay as they are.
  if (points.size() != vertices.size()) return false;
  vertices = points;
  return true;
}

int32_t BcurveData::CreateCurve(int32_t partition, const ZEMBody* body) const {
  if (!IsValid()) return 0;
  std::vector<double> coordinates;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const double w = rational && i < weights.size() ? weights[i] : 1.0;
    const Vec& p = vertices[i];
    if (rational)
      coordinates.insert(coordinates.end(), {w * p.x, w * p.y, w * p.z, w});
    else
      coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
  }
  std::vector<double> distinct;
  std::vector<int> multiplicities;
  // Only exactly equal neighbours merge: 0, 0, 0, 0, 1, 1, 1, 1 becomes the knots 0, 1 with
  // multiplicities 4, 4.
  for (double k : knots) {
    if (!distinct.empty() && distinct.back() == k) {
      ++multiplicities.back();
    } else {
      distinct.push_back(k);
      multiplicities.push_back(1);
    }
  }
  // The description points into the local vectors, which must not be resized or destroyed before
  // BcurveCreate returns.
  LX_BCURVE_sf_t d{};
  d.degree = degree;
  d.n_vertices = static_cast<int>(vertices.size());
  d.vertex_dim = rational ? 4 : 3;
  d.is_rational = rational ? 1 : 0;
  d.vertex = coordinates.data();
  d.form = form;
  d.n_knots = static_cast<int>(distinct.size());
  d.knot_mult = multiplicities.data();
  d.knot = distinct.data();
  d.is_periodic = periodic ? 1 : 0;
  d.is_closed = closed ? 1 : 0;

  LXUtils lx;
  if (partition == 0 && body && body->IsValid()) partition = GetEntityPartition(body->GetTag());
  int32_t curve = 0;
  {
    // The block ends the guard's life before the curve is attached to the part.
    const ScopedPartition current(partition);
    curve = lx.BcurveCreate(d);
  }
  if (curve != 0 && body && body->IsValid()) AddGeomsToPart(*body, curve);
  return curve;
}

}  // namespace ZEMUNIT015
