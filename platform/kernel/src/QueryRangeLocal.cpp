// Local minima of the distance between two geometries: seeds (the global
// minimum, the curve pairs' extrema, or the caller's guess) are walked down by
// alternating local projections, each side's step being the local minimum of
// the point range nearest where that side stood.
#include <lithocore/lx_query.h>

#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Arrays.h"
#include "Boundary.h"
#include "Convert.h"
#include "GeomStore.h"
#include "Session.h"

using namespace lxk;

namespace {

constexpr int kMaxSteps = 200;

double Dist(const LX_VECTOR_t& a, const LX_VECTOR_t& b) {
  return ToPnt(a).Distance(ToPnt(b));
}

// The local minimum of the distance from `from` over the geometry nearest the
// point `near` (where that side stood).
LX_range_end_t Step(LX_TAG_t geom, const LX_VECTOR_t& from, const LX_VECTOR_t& near) {
  LX_GEOM_range_local_vector_o_t o;
  int n = 0;
  LX_range_1_r_t* rs = nullptr;
  LX_ERROR_t e = LX_GEOM_range_local_vector(geom, &from, &o, &n, &rs);
  if (e != LX_ERROR_none) Fail(e);
  std::vector<LX_range_1_r_t> all(rs, rs + n);
  LX_MEMORY_free(rs);
  Require(!all.empty(), LX_ERROR_not_found);
  auto best = std::min_element(all.begin(), all.end(), [&](const auto& a, const auto& b) {
    return Dist(a.end.position, near) < Dist(b.end.position, near);
  });
  return best->end;
}

// Walks the pair (p1 on geom 1, p2 on geom 2) down to a local minimum.
LX_range_2_r_t Descend(LX_TAG_t g1, LX_TAG_t g2, LX_VECTOR_t p1, LX_VECTOR_t p2) {
  double tol = std::max(Session::Get().precision, 1e-9) * 1e-3;
  LX_range_end_t e1 = Step(g1, p2, p1);
  LX_range_end_t e2 = Step(g2, e1.position, p2);
  for (int i = 0; i < kMaxSteps; ++i) {
    LX_range_end_t n1 = Step(g1, e2.position, e1.position);
    LX_range_end_t n2 = Step(g2, n1.position, e2.position);
    double moved = Dist(n1.position, e1.position) + Dist(n2.position, e2.position);
    e1 = n1, e2 = n2;
    if (moved <= tol) break;
  }
  LX_range_2_r_t r{};
  r.result = LX_range_found_c;
  r.distance = Dist(e1.position, e2.position);
  r.ends[0] = e1;
  r.ends[1] = e2;
  r.ends[0].entity = g1;
  r.ends[1].entity = g2;
  return r;
}

}  // namespace

extern "C" {

LX_ERROR_t LX_GEOM_range_local(LX_TAG_t geom_1, LX_TAG_t geom_2,
                               const LX_GEOM_range_local_o_t* options, int* n_ranges,
                               LX_range_2_r_t** ranges) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_ranges && ranges, LX_ERROR_bad_argument);
    LX_GEOM_range_local_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 2 &&
                (o.option == LX_range_option_a_c || o.option == LX_range_option_b_c),
            LX_ERROR_bad_option);
    const Geom& a = GeomStore::Get(geom_1);
    const Geom& b = GeomStore::Get(geom_2);
    for (const Geom* g : {&a, &b})
      Require(g->IsPoint() || g->IsCurve() || g->IsSurface(), LX_ERROR_wrong_class);
    std::vector<std::pair<LX_VECTOR_t, LX_VECTOR_t>> seeds;
    if (o.have_guess) {
      seeds.push_back({o.guess_1, o.guess_2});
    } else {
      LX_GEOM_range_o_t go;
      LX_range_2_r_t global{};
      LX_ERROR_t e = LX_GEOM_range(geom_1, geom_2, &go, &global);
      if (e != LX_ERROR_none) Fail(e);
      seeds.push_back({global.ends[0].position, global.ends[1].position});
      // Against a point, every local minimum of the point range is a seed.
      for (int side = 0; side < 2; ++side) {
        const Geom& pt = side == 0 ? a : b;
        if (!pt.IsPoint()) continue;
        LX_GEOM_range_local_vector_o_t vo;
        LX_VECTOR_t at = FromPnt(pt.location);
        int n = 0;
        LX_range_1_r_t* rs = nullptr;
        e = LX_GEOM_range_local_vector(side == 0 ? geom_2 : geom_1, &at, &vo, &n, &rs);
        if (e != LX_ERROR_none) Fail(e);
        for (int i = 0; i < n; ++i)
          seeds.push_back(side == 0 ? std::pair{at, rs[i].end.position}
                                    : std::pair{rs[i].end.position, at});
        LX_MEMORY_free(rs);
      }
      if (a.IsCurve() && b.IsCurve()) {
        double s0 = 0, s1 = 0, t0 = 0, t1 = 0;
        a.Interval(s0, s1);
        b.Interval(t0, t1);
        GeomAPI_ExtremaCurveCurve ext(a.Curve(), b.Curve(), s0, s1, t0, t1);
        if (!ext.Extrema().IsParallel())
          for (int i = 1; i <= ext.NbExtrema(); ++i) {
            gp_Pnt p, q;
            ext.Points(i, p, q);
            seeds.push_back({FromPnt(p), FromPnt(q)});
          }
      }
    }
    double same = std::max(Session::Get().precision, 1e-9) * 10;
    std::vector<LX_range_2_r_t> out;
    for (const auto& [p1, p2] : seeds) {
      LX_range_2_r_t r = Descend(geom_1, geom_2, p1, p2);
      bool known = std::any_of(out.begin(), out.end(), [&](const LX_range_2_r_t& k) {
        return Dist(k.ends[0].position, r.ends[0].position) <= same &&
               Dist(k.ends[1].position, r.ends[1].position) <= same;
      });
      if (!known) out.push_back(r);
    }
    std::stable_sort(out.begin(), out.end(), [](const LX_range_2_r_t& x, const LX_range_2_r_t& y) {
      return x.distance < y.distance;
    });
    HandOut(out, n_ranges, ranges);
    return LX_ERROR_none;
  });
}

}  // extern "C"
