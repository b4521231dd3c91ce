// Kernel access: curves (b-curves and b-surfaces, evaluation, projection, discontinuities and
// intersections).
#include <algorithm>

#include "foundation/Predicates.h"
#include "foundation/ProcessUtilities.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"
#include "kernel/LXUtilsInternal.h"
#include "kernel/ScopedPartition.h"

namespace ZEMUNIT015 {

using lxdetail::BoolToLogicalValue;
using lxdetail::FreeKernel;
using lxdetail::TakeInterval;
using lxdetail::ToKernel;
using lxdetail::ToVec;

// ---------------------------------------------------------------------------------------------
// B-curves and b-surfaces

namespace {

void ReleaseBcurve(LX_BCURVE_sf_t& sf) {
  FreeKernel(sf.vertex);
  FreeKernel(sf.knot_mult);
  FreeKernel(sf.knot);
  sf.vertex = nullptr;
  sf.knot_mult = nullptr;
  sf.knot = nullptr;
}

// Control point i in Cartesian form.
Vec ControlPoint(const LX_BCURVE_sf_t& sf, int i) {
  const double* v = sf.vertex + static_cast<size_t>(i) * sf.vertex_dim;
  double c[3] = {0.0, 0.0, 0.0};
  const int coordinates = sf.is_rational ? sf.vertex_dim - 1 : sf.vertex_dim;
  for (int k = 0; k < coordinates && k < 3; ++k) c[k] = v[k];
  if (sf.is_rational && v[sf.vertex_dim - 1] != 0.0)
    for (double& x : c) x /= v[sf.vertex_dim - 1];
  return Vec(c[0], c[1], c[2]);
}

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

bool LXUtils::BcurveAsk(int32_t curve, LX_BCURVE_sf_t& description) {
  description = LX_BCURVE_sf_t{};
  return LX_BCURVE_ask(curve, &description) == 0;
}

int32_t LXUtils::BcurveCreate(const LX_BCURVE_sf_t& description) {
  LX_TAG_t curve = 0;
  return LX_BCURVE_create(&description, &curve) == 0 ? curve : 0;
}

int32_t LXUtils::BcurveCopy(int32_t curve) {
  LX_BCURVE_sf_t sf{};
  if (LX_BCURVE_ask(curve, &sf) != 0) {
    ReleaseBcurve(sf);
    return 0;
  }
  const int32_t copy = BcurveCreate(sf);
  ReleaseBcurve(sf);
  return copy;
}

bool LXUtils::BcurveDescribe(int32_t entity, int32_t* curveOut, uint32_t* degree,
                             std::vector<Vec>* vertices, std::vector<double>* weights,
                             std::vector<double>* knots, bool* rational, bool* periodic,
                             bool* closed, std::string* text) {
  LX_TAG_t curve = 0;
  if (EntityAskClass(entity) == LX_CLASS_edge) {
    if (LX_EDGE_ask_curve(entity, &curve) != 0) curve = 0;
  } else {
    LX_LOGICAL_t isGeom = 0;
    if (LX_ENTITY_is_geom(entity, &isGeom) != 0 || !isGeom) return false;
    curve = entity;
  }
  if (curveOut) *curveOut = curve;
  if (curve == 0 || EntityAskClass(curve) != LX_CLASS_bcurve) return false;
  LX_BCURVE_sf_t sf{};
  if (LX_BCURVE_ask(curve, &sf) != 0) {
    ReleaseBcurve(sf);
    return false;
  }
  const bool isRational = sf.is_rational == 1;
  if (degree) *degree = static_cast<uint32_t>(sf.degree);
  if (vertices) {
    vertices->clear();
    for (int i = 0; i < sf.n_vertices; ++i) vertices->push_back(ControlPoint(sf, i));
  }
  if (weights) {
    weights->clear();
    for (int i = 0; isRational && i < sf.n_vertices; ++i)
      weights->push_back(sf.vertex[static_cast<size_t>(i) * sf.vertex_dim + sf.vertex_dim - 1]);
  }
  std::vector<double> expanded;
  for (int i = 0; i < sf.n_knots; ++i)
    for (int m = 0; m < sf.knot_mult[i]; ++m) expanded.push_back(sf.knot[i]);
  if (knots) *knots = expanded;
  if (rational) *rational = isRational;
  if (periodic) *periodic = sf.is_periodic == 1;
  if (closed) *closed = sf.is_closed == 1;
  if (text) {
    std::string& t = *text;
    t.clear();
    t += FormatString("    degree:  %u\n", static_cast<unsigned>(sf.degree));
    t += std::string("    is_rational:  ") + TrueFalse(isRational) + "\n";
    t += std::string("    is_periodic:  ") + TrueFalse(sf.is_periodic == 1) + "\n";
    t += std::string("    is_closed:    ") + TrueFalse(sf.is_closed == 1) + "\n";
    t += FormatString("    ctrl_points[%u]:  \n", static_cast<unsigned>(sf.n_vertices));
    const int coordinates = isRational ? sf.vertex_dim - 1 : sf.vertex_dim;
    for (int i = 0; i < sf.n_vertices; ++i) {
      const double* v = sf.vertex + static_cast<size_t>(i) * sf.vertex_dim;
      t += "    ";
      for (int k = 0; k < coordinates; ++k) t += FormatString("    %.16g", v[k]);
      if (isRational)
        t += FormatString("    [w:%.16g]\n", v[sf.vertex_dim - 1]);
      else
        t += "\n";
    }
    t += FormatString("    knots[%u]:      \n", static_cast<unsigned>(expanded.size()));
    t += "    ";
    for (double k : expanded) t += FormatString("    %.16g", k);
    t += "\n";
  }
  ReleaseBcurve(sf);
  return true;
}

bool LXUtils::BcurvesAreEqual(int32_t a, int32_t b) {
  uint32_t degrees[2] = {0, 0};
  std::vector<Vec> vertices[2];
  std::vector<double> weights[2];
  std::vector<double> knots[2];
  bool flags[2][3] = {};
  const int32_t entities[2] = {a, b};
  for (int i = 0; i < 2; ++i)
    if (!BcurveDescribe(entities[i], nullptr, &degrees[i], &vertices[i], &weights[i], &knots[i],
                        &flags[i][0], &flags[i][1], &flags[i][2], nullptr))
      return false;
  if (degrees[0] != degrees[1] || flags[0][0] != flags[1][0] || flags[0][1] != flags[1][1] ||
      flags[0][2] != flags[1][2])
    return false;
  if (vertices[0].size() != vertices[1].size() || weights[0].size() != weights[1].size() ||
      knots[0].size() != knots[1].size())
    return false;
  for (size_t i = 0; i < vertices[0].size(); ++i)
    if (!Vec::IsEqual(vertices[0][i], vertices[1][i])) return false;
  for (size_t i = 0; i < weights[0].size(); ++i)
    if (!DoubleEqual(weights[0][i], weights[1][i])) return false;
  for (size_t i = 0; i < knots[0].size(); ++i)
    if (!DoubleEqual(knots[0][i], knots[1][i])) return false;
  return true;
}

bool LXUtils::BcurveIsInPlane(int32_t curve, int32_t entity) {
  std::vector<Vec> vertices;
  if (!BcurveDescribe(curve, nullptr, nullptr, &vertices, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr))
    return false;
  Vec position;
  Dir direction;
  GetAnalyticData(entity, nullptr, nullptr, &position, &direction, nullptr, nullptr, nullptr,
                  nullptr, nullptr);
  for (const Vec& v : vertices)
    if (!IsPointOnPlane(v, position, direction)) return false;
  return true;
}

bool LXUtils::BcurveIsPeriodic(int32_t curve) {
  bool periodic = false;
  return BcurveDescribe(curve, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &periodic,
                        nullptr, nullptr) &&
         periodic;
}

int32_t LXUtils::BcurveRebuild(int32_t curve, const double* start, const double* end) {
  if (!start && !end) return 0;
  if (start && end && !(*start < *end)) return 0;
  double interval[2];
  if (!CurveAskInterval(curve, interval)) return 0;
  if ((start && *start < interval[0]) || (end && *end > interval[1])) return 0;

  LX_BCURVE_sf_t sf{};
  if (LX_BCURVE_ask(curve, &sf) != 0) {
    ReleaseBcurve(sf);
    return 0;
  }
  int32_t atStart = start ? sf.degree : 0;
  int32_t atEnd = end ? sf.degree : 0;
  for (int i = 0; i < sf.n_knots; ++i) {
    if (start && DoubleEqual(sf.knot[i], *start))
      atStart = std::max(0, sf.degree - sf.knot_mult[i]);
    if (end && DoubleEqual(sf.knot[i], *end)) {
      atEnd = std::max(0, sf.degree - sf.knot_mult[i]);
      break;
    }
  }

  int32_t worked = curve;
  int32_t copy = 0;
  auto finish = [&](int32_t result) {
    ReleaseBcurve(sf);
    if (copy != 0) EntityDelete(copy);
    return result;
  };
  if (atStart > 0 || atEnd > 0) {
    {
      const ScopedPartition partition(EntityAskPartition(curve));
      copy = BcurveCreate(sf);
    }
    if (copy == 0) return finish(0);
    for (int32_t i = 0; i < atStart; ++i)
      if (LX_BCURVE_add_knot(copy, *start) != 0) return finish(0);
    for (int32_t i = 0; i < atEnd; ++i)
      if (LX_BCURVE_add_knot(copy, *end) != 0) return finish(0);
    ReleaseBcurve(sf);
    if (LX_BCURVE_ask(copy, &sf) != 0) return finish(0);
    worked = copy;
  }

  auto knotIndex = [&sf](double t) {
    for (int i = 0; i < sf.n_knots; ++i)
      if (DoubleEqual(sf.knot[i], t)) return i;
    return -1;
  };
  const int first = start ? knotIndex(*start) : 0;
  const int last = end ? knotIndex(*end) : sf.n_knots - 1;
  if (first < 0 || last < 0 || last <= first) return finish(0);

  auto controlPointAt = [&](double t) {
    LX_VECTOR_t p{};
    if (LX_CURVE_eval(worked, t, 0, &p) != 0) return -1;
    for (int i = 0; i < sf.n_vertices; ++i)
      if (Vec::IsEqual(ControlPoint(sf, i), ToVec(p))) return i;
    return -1;
  };
  const int firstVertex = first == 0 ? 0 : controlPointAt(*start);
  const int lastVertex = last == sf.n_knots - 1 ? sf.n_vertices - 1 : controlPointAt(*end);
  if (firstVertex < 0 || lastVertex < firstVertex) return finish(0);

  std::vector<int> multiplicities(sf.knot_mult + first, sf.knot_mult + last + 1);
  multiplicities.front() = sf.degree + 1;
  multiplicities.back() = sf.degree + 1;
  LX_BCURVE_sf_t piece = sf;
  piece.n_vertices = lastVertex - firstVertex + 1;
  piece.vertex = sf.vertex + static_cast<size_t>(firstVertex) * sf.vertex_dim;
  piece.n_knots = last - first + 1;
  piece.knot_mult = multiplicities.data();
  piece.knot = sf.knot + first;
  // A piece has clamped ends, so it is no longer periodic.
  piece.is_periodic = 0;
  int32_t result = 0;
  {
    const ScopedPartition partition(EntityAskPartition(worked));
    result = BcurveCreate(piece);
  }
  return finish(result);
}

bool LXUtils::BsurfAsk(int32_t surface, LX_BSURF_sf_t& description) {
  description = LX_BSURF_sf_t{};
  return LX_BSURF_ask(surface, &description) == 0;
}

bool LXUtils::BsurfAskValue(int32_t surface, int32_t& form) {
  LX_BSURF_sf_t sf{};
  const bool read = LX_BSURF_ask(surface, &sf) == 0;
  FreeKernel(sf.vertex);
  FreeKernel(sf.u_knot_mult);
  FreeKernel(sf.v_knot_mult);
  FreeKernel(sf.u_knot);
  FreeKernel(sf.v_knot);
  if (read) form = sf.form;
  return read;
}

// ---------------------------------------------------------------------------------------------
// Curves

bool LXUtils::CurveEval(int32_t curve, double parameter, int32_t derivatives,
                        std::vector<Vec>& values) {
  if (derivatives < 0 || derivatives > 3) return false;
  GetEllipseDataCache()->ParameterToKernel(curve, parameter);
  LX_VECTOR_t p[4];
  if (LX_CURVE_eval(curve, parameter, derivatives, p) != 0) return false;
  values.clear();
  for (int32_t i = 0; i <= derivatives; ++i) values.push_back(ToVec(p[i]));
  return true;
}

bool LXUtils::CurveEvalCurvature(int32_t curve, double parameter, Vec* position, Vec* tangent,
                                 double* curvature) {
  if (!position && !tangent && !curvature) return false;
  GetEllipseDataCache()->ParameterToKernel(curve, parameter);
  bool answer = false;
  if (position || tangent) {
    LX_VECTOR_t p[2];
    if (LX_CURVE_eval(curve, parameter, tangent ? 1 : 0, p) == 0) {
      if (position) *position = ToVec(p[0]);
      if (tangent) *tangent = ToVec(p[1]);
      answer = true;
    }
  }
  if (curvature) {
    LX_VECTOR_t t{};
    LX_VECTOR_t n{};
    LX_VECTOR_t b{};
    double k = 0.0;
    if (LX_CURVE_eval_curvature(curve, parameter, &t, &n, &b, &k) == 0) {
      *curvature = k;
      answer = true;
    }
  }
  return answer;
}

bool LXUtils::CurveEvalHanded(int32_t curve, double parameter, int32_t derivatives, bool rightHand,
                              std::vector<Vec>& values) {
  if (derivatives < 0 || derivatives > 3) return false;
  GetEllipseDataCache()->ParameterToKernel(curve, parameter);
  LX_VECTOR_t p[4];
  if (LX_CURVE_eval_handed(curve, parameter, derivatives,
                           rightHand ? LX_hand_right_c : LX_hand_left_c, p) != 0)
    return false;
  values.clear();
  for (int32_t i = 0; i <= derivatives; ++i) values.push_back(ToVec(p[i]));
  return true;
}

bool LXUtils::CurveAskInterval(int32_t curve, double interval[2]) {
  LX_INTERVAL_t kernel{};
  if (LX_CURVE_ask_interval(curve, &kernel) != 0) return false;
  TakeInterval(*GetEllipseDataCache(), curve, kernel, interval);
  return true;
}

bool LXUtils::CurveAskParam(int32_t curve, double interval[2], bool* periodic) {
  LX_PARAM_sf_t param{};
  if (LX_CURVE_ask_param(curve, &param) != 0) return false;
  TakeInterval(*GetEllipseDataCache(), curve, param.bounds, interval);
  if (periodic) *periodic = param.periodic != LX_PARAM_periodic_no_c;
  return true;
}

bool LXUtils::CurveParameteriseVector(int32_t curve, const Vec& position, double* parameter,
                                      int32_t* code) {
  const LX_VECTOR_t p = ToKernel(position);
  double t = 0.0;
  const LX_ERROR_t error = LX_CURVE_parameterise_vector(curve, &p, &t);
  if (code) *code = error;
  if (error != 0) return false;
  GetEllipseDataCache()->ParameterToEngine(curve, t);
  if (parameter) *parameter = t;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Curve projection

bool LXUtils::CurveProject(int32_t curve, const double interval[2], int32_t face, int32_t option,
                           std::vector<int32_t>* edges) {
  LX_CURVE_project_o_t options;
  LX_CURVE_project_o_m(&options);
  options.option = option;
  options.tolerance = 1e-6;
  const LX_INTERVAL_t range{{interval[0], interval[1]}};
  ScopedKernelRecord<LX_CURVE_project_r_s> result(LX_CURVE_project_r_f);
  ScopedKernelRecord<LX_ENTITY_track_r_s> tracking(LX_ENTITY_track_r_f);
  if (LX_CURVE_project(1, &curve, &range, 1, &face, &options, &result.Get(), &tracking.Get()) != 0)
    return false;
  if (!edges) return true;
  edges->clear();
  const LX_ENTITY_track_r_s& t = tracking.Get();
  for (int i = 0; t.records && i < t.n_records; ++i) {
    const LX_ENTITY_track_record_r_s& r = t.records[i];
    if (r.track != LX_track_projection_c || r.n_sources != 2 || !r.sources) continue;
    if (r.sources[0] != face && r.sources[1] != face) continue;
    for (int k = 0; r.products && k < r.n_products; ++k)
      if (EntityAskClass(r.products[k]) == LX_CLASS_edge) edges->push_back(r.products[k]);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Discontinuities and intersections

namespace {

// The kernel's discontinuities of the curve at the level (inside the interval when given), both
// arrays released.
bool AskDiscontinuities(int32_t curve, int32_t level, const double* interval,
                        std::vector<double>& parameters) {
  LX_GEOM_find_discontinuity_o_t options;
  LX_GEOM_find_discontinuity_o_m(&options);
  options.o_t_version = 1;
  options.have_interval = BoolToLogicalValue(interval != nullptr);
  options.level = level;
  if (interval) options.interval = LX_INTERVAL_t{{interval[0], interval[1]}};
  options.reserved_1 = 0;
  options.reserved_2 = 1.0;
  int n = 0;
  double* found = nullptr;
  int* levels = nullptr;
  const bool asked = LX_CURVE_find_discontinuity(curve, &options, &n, &found, &levels) == 0;
  for (int i = 0; asked && found && i < n; ++i) parameters.push_back(found[i]);
  FreeKernel(found);
  FreeKernel(levels);
  return asked;
}

}  // namespace

bool LXUtils::CurveFindDiscontinuity(int32_t entity, int32_t* count, double* parameters,
                                     int32_t capacity) {
  if (count) *count = 0;
  const int32_t curve = EntityIsEdge(entity) ? EdgeAskGeometry(entity) : entity;
  const int32_t classCode = EntityAskClass(curve);
  if (classCode >= LX_CLASS_line && classCode <= LX_CLASS_ellipse) return true;
  std::vector<double> found;
  if (!AskDiscontinuities(curve, LX_discontinuity_g1_c, nullptr, found)) return false;
  const int32_t n = static_cast<int32_t>(found.size());
  for (int32_t i = 0; parameters && i < n && i < capacity; ++i) parameters[i] = found[i];
  if (count) *count = n;
  return n > 0;
}

bool LXUtils::CurveFindDiscontinuities(int32_t curve, const double* interval,
                                       std::vector<double>* parameters) {
  if (parameters) parameters->clear();
  std::vector<double> found;
  AskDiscontinuities(curve, LX_discontinuity_g2_c, interval, found);
  if (parameters) *parameters = found;
  return found.empty();
}

bool LXUtils::SurfIntersectSurf(int32_t a, int32_t b, std::vector<int32_t>& curves,
                                std::vector<std::pair<double, double>>& intervals,
                                std::vector<int32_t>* types, std::vector<Vec>* points) {
  curves.clear();
  intervals.clear();
  if (types) types->clear();
  if (points) points->clear();
  LX_SURF_intersect_surf_o_t options;
  LX_SURF_intersect_surf_o_m(&options);
  options.o_t_version = 1;
  options.reserved_1 = 0;
  options.reserved_2 = 0;
  int nCurves = 0;
  LX_TAG_t* found = nullptr;
  LX_INTERVAL_t* ranges = nullptr;
  int* kinds = nullptr;
  int nPoints = 0;
  LX_VECTOR_t* isolated = nullptr;
  const bool met = LX_SURF_intersect_surf(a, b, &options, &nCurves, &found, &ranges, &kinds,
                                          &nPoints, &isolated) == 0;
  for (int i = 0; met && found && i < nCurves; ++i) {
    curves.push_back(found[i]);
    if (ranges) intervals.emplace_back(ranges[i].value[0], ranges[i].value[1]);
    if (types && kinds) types->push_back(kinds[i]);
  }
  for (int i = 0; met && points && isolated && i < nPoints; ++i)
    points->push_back(ToVec(isolated[i]));
  FreeKernel(found);
  FreeKernel(ranges);
  FreeKernel(kinds);
  FreeKernel(isolated);
  return met;
}

bool LXUtils::SurfIntersectCurve(int32_t curve, int32_t surface, double low, double high,
                                 int32_t& count, std::vector<Vec>& points,
                                 std::vector<std::pair<double, double>>& uvs) {
  LX_SURF_intersect_curve_o_t options;
  LX_SURF_intersect_curve_o_m(&options);
  options.o_t_version = 1;
  options.reserved = 0;
  int n = 0;
  LX_VECTOR_t* found = nullptr;
  LX_UV_t* params = nullptr;
  double* curveParams = nullptr;
  int* kinds = nullptr;
  const bool met = LX_SURF_intersect_curve(surface, curve, LX_INTERVAL_t{{low, high}}, &options, &n,
                                           &found, &params, &curveParams, &kinds) == 0;
  if (met) {
    count = n;
    for (int i = 0; found && i < n; ++i) points.push_back(ToVec(found[i]));
    for (int i = 0; params && i < n; ++i) uvs.emplace_back(params[i].param[0], params[i].param[1]);
  }
  FreeKernel(found);
  FreeKernel(params);
  FreeKernel(curveParams);
  FreeKernel(kinds);
  return met;
}

// ---------------------------------------------------------------------------------------------
// Circles

double LXUtils::EdgeEvalAngleOfCircle(int32_t edge) {
  double interval[2] = {0.0, 0.0};
  int32_t curve = 0;
  if (!EdgeAskCurveInterval(edge, interval, &curve) || EntityAskClass(curve) != LX_CLASS_circle)
    return 0.0;
  // A circle's parameter is its angle.
  return interval[1] - interval[0];
}

}  // namespace ZEMUNIT015
