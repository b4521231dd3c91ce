// Kernel access: ranges, boxes and parameters of positions.
#include "foundation/Tolerances.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"
#include "kernel/LXUtilsInternal.h"

namespace ZEMUNIT015 {

using lxdetail::FreeKernel;
using lxdetail::ToKernel;
using lxdetail::ToVec;

// ---------------------------------------------------------------------------------------------
// Ranges, boxes and parameters of positions

// The nearest of the kernel's local ranges of the position over the geometry.
static bool NearestLocalRange(int32_t geometry, const Vec& position, int32_t option,
                              LX_range_1_r_t& nearest);

bool LXUtils::GeomRangeVector(int32_t geometry, const Vec& position, double& distance,
                              const double* maximumDistance, bool flag, Vec* closest,
                              double* parameters) {
  LX_GEOM_range_vector_o_t options;
  LX_GEOM_range_vector_o_m(&options);
  options.o_t_version = 2;
  if (maximumDistance) {
    options.have_bound = 1;
    options.bound = *maximumDistance;
  }
  options.tolerance_kind = LX_range_tolerance_c;
  options.option = flag ? LX_range_option_b_c : LX_range_option_a_c;
  const LX_VECTOR_t p = ToKernel(position);
  LX_range_1_r_t range{};
  range.result = LX_range_unset_c;
  if (LX_GEOM_range_vector(geometry, &p, &options, &range) != 0 || range.result != LX_range_found_c)
    return false;
  distance = range.distance;
  if (closest) *closest = ToVec(range.end.position);
  if (parameters) {
    parameters[0] = range.end.parameters[0];
    parameters[1] = range.end.parameters[1];
    GetEllipseDataCache()->ParameterToEngine(geometry, parameters[0]);
  }
  return true;
}

double LXUtils::SurfRangeInUVBox(int32_t a, int32_t b, bool global) {
  LX_GEOM_range_o_t options;
  LX_GEOM_range_o_m(&options);
  options.o_t_version = 3;
  options.have_tolerance = 1;
  options.tolerance = LooseTolerance;
  options.tolerance_kind_1 = LX_range_tolerance_c;
  options.tolerance_kind_2 = LX_range_tolerance_c;
  options.bound_1 = LX_range_bound_t{0, LX_range_bound_none_c, {{0, 0, 0, 0}}};
  options.bound_2 = LX_range_bound_t{0, LX_range_bound_none_c, {{0, 0, 0, 0}}};
  options.option = LX_range_option_a_c;
  options.scope = global ? LX_range_global_c : LX_range_local_c;
  if (!global && EntityIsSurf(a) && EntityIsSurf(b)) {
    const int32_t surfaces[2] = {a, b};
    LX_range_bound_t* bounds[2] = {&options.bound_1, &options.bound_2};
    for (int i = 0; i < 2; ++i) {
      bounds[i]->have_bound = 1;
      bounds[i]->kind = LX_range_bound_uvbox_c;
      LX_SURF_ask_uvbox(surfaces[i], &bounds[i]->uvbox);
    }
  }
  LX_range_2_r_t range{};
  range.result = LX_range_unset_c;
  range.distance = 0.0;
  LX_GEOM_range(a, b, &options, &range);
  return range.distance;
}

bool LXUtils::GeomRangeLocal(int32_t a, int32_t b, std::vector<double>* distances,
                             std::vector<Vec>* onA, std::vector<Vec>* onB) {
  if (distances) distances->clear();
  if (onA) onA->clear();
  if (onB) onB->clear();
  LX_GEOM_range_local_o_t options;
  LX_GEOM_range_local_o_m(&options);
  options.o_t_version = 2;
  options.option = LX_range_option_a_c;
  int n = 0;
  LX_range_2_r_t* ranges = nullptr;
  const bool found = LX_GEOM_range_local(a, b, &options, &n, &ranges) == 0 && n > 0;
  for (int i = 0; found && ranges && i < n; ++i) {
    if (distances) distances->push_back(ranges[i].distance);
    if (onA) onA->push_back(ToVec(ranges[i].ends[0].position));
    if (onB) onB->push_back(ToVec(ranges[i].ends[1].position));
  }
  FreeKernel(ranges);
  return found;
}

namespace {

// The nearest point of a surface to a position off it.
bool NearestOnSurface(int32_t surface, const LX_VECTOR_t& position, LX_range_1_r_t& found) {
  LX_GEOM_range_vector_o_t options;
  LX_GEOM_range_vector_o_m(&options);
  options.o_t_version = 2;
  options.tolerance_kind = LX_range_tolerance_c;
  options.option = LX_range_option_a_c;
  found = LX_range_1_r_t{};
  found.result = LX_range_unset_c;
  return LX_GEOM_range_vector(surface, &position, &options, &found) == 0 &&
         found.result == LX_range_found_c;
}

}  // namespace

bool LXUtils::EntityParameteriseVector(int32_t entity, const Vec& position, double* first,
                                       double* second, bool range) {
  if (EntityAskClass(entity) == LX_CLASS_null) return false;
  const int32_t geometry = EntityAskGeometry(entity);
  LX_LOGICAL_t isSurface = 0;
  LX_LOGICAL_t isCurve = 0;
  LX_ENTITY_is_surf(geometry, &isSurface);
  LX_ENTITY_is_curve(geometry, &isCurve);
  const LX_VECTOR_t p = ToKernel(position);
  if (isSurface) {
    LX_UV_t uv{};
    const LX_ERROR_t code = LX_SURF_parameterise_vector(geometry, &p, &uv);
    if (code == 0) {
      if (first) *first = uv.param[0];
      if (second) *second = uv.param[1];
      return true;
    }
    if (code != LX_ERROR_not_on_surf || !range) return false;
    LX_range_1_r_t found{};
    if (!NearestOnSurface(geometry, p, found)) return false;
    if (first) *first = found.end.parameters[0];
    if (second) *second = found.end.parameters[1];
    return true;
  }
  if (isCurve) {
    if (second) *second = 0.0;
    if (CurveParameteriseVector(geometry, position, first, nullptr)) return true;
    LX_range_1_r_t nearest{};
    if (!NearestLocalRange(geometry, position, LX_range_option_a_c, nearest) ||
        nearest.end.kind != 0)
      return false;
    double t = nearest.end.parameters[0];
    GetEllipseDataCache()->ParameterToEngine(geometry, t);
    if (first) *first = t;
    return true;
  }
  return false;
}

bool LXUtils::FaceParameteriseVector(int32_t face, const Vec& position, Vec* out) {
  const int32_t surface = TopolAskGeometry(face);
  LX_LOGICAL_t isSurface = 0;
  if (surface == 0 || LX_ENTITY_is_surf(surface, &isSurface) != 0 || !isSurface) return false;
  const LX_VECTOR_t p = ToKernel(position);
  LX_UV_t uv{};
  const LX_ERROR_t code = LX_SURF_parameterise_vector(surface, &p, &uv);
  if (out != nullptr) *out = position;
  if (code != LX_ERROR_not_on_surf) return true;
  LX_range_1_r_t found{};
  if (NearestOnSurface(surface, p, found) && out != nullptr) *out = ToVec(found.end.position);
  return true;
}

bool LXUtils::TopolDetachGeom(int32_t topol) { return LX_TOPOL_detach_geom(topol) == 0; }

bool LXUtils::TopolFindBox(int32_t topol, LX_BOX_t& box) {
  return LX_TOPOL_find_box(topol, &box) == 0;
}

bool LXUtils::TopolFindNabox(int32_t topol, const LX_TAG_t* transforms,
                             const LX_TOPOL_find_nabox_o_t& options, LX_nabox_t& result) {
  return LX_TOPOL_find_nabox(1, &topol, transforms, &options, &result) == 0;
}

bool LXUtils::TopolsFindNaboxInFrame(const std::vector<int32_t>& topols, const LX_TAG_t* transforms,
                                     const Vec& location, const Dir& axis,
                                     const Dir& referenceDirection, LX_nabox_t& result) {
  LX_TOPOL_find_nabox_o_t options;
  LX_TOPOL_find_nabox_o_m(&options);
  options.o_t_version = 1;
  options.have_axes = 1;
  options.location = ToKernel(location);
  options.axis = ToKernel(axis);
  options.ref_direction = ToKernel(referenceDirection);
  return LX_TOPOL_find_nabox(static_cast<int>(topols.size()), topols.data(), transforms, &options,
                             &result) == 0;
}

int32_t LXUtils::TopolDeleteRedundant(std::vector<int32_t> topols, LX_TOPOL_track_r_s* tracking) {
  LX_TOPOL_delete_redundant_o_t options;
  LX_TOPOL_delete_redundant_o_m(&options);
  options.o_t_version = 2;
  options.what = LX_redundant_vertices_c;
  options.where = LX_redundant_given_c;
  options.accept = LX_range_accept_c;
  options.reserved_1 = 0;
  options.reserved_2 = 0.0;
  options.reserved_3 = 0;
  options.reserved_4 = nullptr;
  return LX_TOPOL_delete_redundant_2(static_cast<int>(topols.size()), topols.data(), &options,
                                     tracking);
}

namespace {

bool RangeFromTopol(int32_t topol, const Vec& position, LX_range_1_r_t& range) {
  LX_TOPOL_range_vector_o_t options;
  LX_TOPOL_range_vector_o_m(&options);
  options.o_t_version = 3;
  options.tolerance_kind = LX_range_tolerance_c;
  options.option = LX_range_option_a_c;
  options.topol_kind = LX_range_topol_c;
  const LX_VECTOR_t p = ToKernel(position);
  range = LX_range_1_r_t{};
  range.result = LX_range_unset_c;
  return LX_TOPOL_range_vector(topol, &p, &options, &range) == 0 &&
         range.result == LX_range_found_c;
}

}  // namespace

bool LXUtils::TopolRangeVector(int32_t topol, const Vec& position, double& distance) {
  LX_range_1_r_t range;
  if (!RangeFromTopol(topol, position, range)) return false;
  distance = range.distance;
  return true;
}

int32_t LXUtils::TopolRangeVectorWithin(int32_t topol, const Vec& position, double bound,
                                        Vec* closest, int32_t* entity) {
  LX_range_1_r_t range;
  if (!RangeFromTopol(topol, position, range)) return 0;
  if (closest) *closest = ToVec(range.end.position);
  if (entity) *entity = range.end.entity;
  return bound > range.distance ? 1 : 0;
}

bool LXUtils::TopolRangeArray(const std::vector<int32_t>& first, const std::vector<int32_t>& second,
                              double& distance, int32_t ends[2]) {
  distance = 0.0;
  ends[0] = ends[1] = 0;
  LX_TOPOL_range_array_o_t options;
  LX_TOPOL_range_array_o_m(&options);
  options.o_t_version = 3;
  options.scope = LX_range_global_c;
  options.option = LX_range_option_a_c;
  LX_range_2_r_t range{};
  if (LX_TOPOL_range_array(static_cast<int>(first.size()), first.data(),
                           static_cast<int>(second.size()), second.data(), &options, &range) != 0)
    return false;
  distance = range.distance;
  ends[0] = range.ends[0].entity;
  ends[1] = range.ends[1].entity;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Local ranges, oriented boxes and intersections of curves; surface discontinuities

namespace {

// The kernel's local ranges of the position over the geometry, nearest first; released.
bool LocalRanges(int32_t geometry, const Vec& position, int32_t option,
                 std::vector<LX_range_1_r_t>& ranges) {
  LX_GEOM_range_local_vector_o_t options;
  LX_GEOM_range_local_vector_o_m(&options);
  options.o_t_version = 2;
  options.have_bound = 0;
  options.bound = 0.0;
  options.option = option;
  const LX_VECTOR_t p = ToKernel(position);
  int n = 0;
  LX_range_1_r_t* found = nullptr;
  const bool asked = LX_GEOM_range_local_vector(geometry, &p, &options, &n, &found) == 0;
  for (int i = 0; asked && found && i < n; ++i) ranges.push_back(found[i]);
  FreeKernel(found);
  return asked;
}

void TakeNabox(const LX_geom_nabox_t& box, Vec* centre, std::vector<Dir>* axes,
               std::vector<double>* extents, int32_t* result) {
  if (centre) *centre = ToVec(box.centre);
  if (axes) {
    axes->resize(3);
    for (int i = 0; i < 3; ++i) (*axes)[i] = Dir::FromVec(ToVec(box.axes[i]));
  }
  if (extents) extents->assign(box.extents, box.extents + 3);
  if (result) *result = box.result;
}

}  // namespace

static bool NearestLocalRange(int32_t geometry, const Vec& position, int32_t option,
                              LX_range_1_r_t& nearest) {
  std::vector<LX_range_1_r_t> ranges;
  if (!LocalRanges(geometry, position, option, ranges) || ranges.empty()) return false;
  nearest = ranges[0];
  return true;
}

bool LXUtils::CurveRangeLocalVector(int32_t curve, const Vec& position, double& distance) {
  if (!EntityIsCurve(curve)) return false;
  std::vector<LX_range_1_r_t> ranges;
  if (!LocalRanges(curve, position, LX_range_option_b_c, ranges)) return false;
  bool found = false;
  for (const LX_range_1_r_t& range : ranges) {
    if (range.end.entity != curve) continue;
    if (!found || range.distance < distance) distance = range.distance;
    found = true;
  }
  return found;
}

bool LXUtils::CurveRangeLocalVectorMapped(int32_t curve, const Vec& position, double* parameter) {
  if (!EntityIsCurve(curve)) return false;
  LX_range_1_r_t nearest{};
  if (!NearestLocalRange(curve, position, LX_range_option_a_c, nearest) || nearest.end.kind != 0)
    return false;
  double t = nearest.end.parameters[0];
  GetEllipseDataCache()->ParameterToEngine(curve, t);
  if (parameter) *parameter = t;
  return true;
}

bool LXUtils::CurveFindNonAlignedBox(int32_t curve, const double* interval, Vec* centre,
                                     std::vector<Dir>* axes, std::vector<double>* extents,
                                     int32_t* result) {
  LX_INTERVAL_t range{};
  if (interval) {
    range = LX_INTERVAL_t{{interval[0], interval[1]}};
  } else {
    LX_PARAM_sf_t param{};
    if (LX_CURVE_ask_param(curve, &param) != 0) return false;
    range = param.bounds;
  }
  LX_geom_nabox_t box{};
  if (LX_CURVE_find_non_aligned_box(curve, range, &box) != 0) return false;
  TakeNabox(box, centre, axes, extents, result);
  return true;
}

bool LXUtils::CurveIntersectCurve(int32_t a, int32_t b, const double* intervalA,
                                  const double* intervalB, int32_t option, std::vector<Vec>* points,
                                  std::vector<double>* onA, std::vector<double>* onB) {
  if (!EntityIsCurve(a) || !EntityIsCurve(b)) return false;
  EllipseDataCache& cache = *GetEllipseDataCache();
  auto rangeOf = [&cache](int32_t curve, const double* given, LX_INTERVAL_t& range) {
    if (!given) return LX_CURVE_ask_interval(curve, &range) == 0;
    range = LX_INTERVAL_t{{given[0], given[1]}};
    cache.IntervalToKernel(curve, range.value[0], range.value[1]);
    return true;
  };
  LX_INTERVAL_t rangeA{};
  LX_INTERVAL_t rangeB{};
  if (!rangeOf(a, intervalA, rangeA) || !rangeOf(b, intervalB, rangeB)) return false;
  LX_CURVE_intersect_curve_o_t options;
  LX_CURVE_intersect_curve_o_m(&options);
  options.o_t_version = 1;
  options.reserved = option;
  int n = 0;
  LX_VECTOR_t* found = nullptr;
  double* paramsA = nullptr;
  double* paramsB = nullptr;
  int* types = nullptr;
  const bool met = LX_CURVE_intersect_curve(a, rangeA, b, rangeB, &options, &n, &found, &paramsA,
                                            &paramsB, &types) == 0;
  if (met) {
    if (points) points->clear();
    if (onA) onA->clear();
    if (onB) onB->clear();
    for (int i = 0; i < n; ++i) {
      if (points && found) points->push_back(ToVec(found[i]));
      if (onA && paramsA) onA->push_back(paramsA[i]);
      if (onB && paramsB) onB->push_back(paramsB[i]);
    }
    if (onA) cache.ParametersToEngine(a, *onA);
    if (onB) cache.ParametersToEngine(b, *onB);
  }
  FreeKernel(found);
  FreeKernel(paramsA);
  FreeKernel(paramsB);
  FreeKernel(types);
  return met;
}

bool LXUtils::SurfFindNonAlignedBox(int32_t surface, const LX_UVBOX_t* uvbox, Vec* centre,
                                    std::vector<Dir>* axes, std::vector<double>* extents,
                                    int32_t* count) {
  LX_UVBOX_t box{};
  if (uvbox)
    box = *uvbox;
  else if (LX_SURF_ask_uvbox(surface, &box) != 0)
    return false;
  LX_geom_nabox_t found{};
  if (LX_SURF_find_non_aligned_box(surface, box, &found) != 0) return false;
  TakeNabox(found, centre, axes, extents, count);
  return true;
}

bool LXUtils::SurfFindDiscontinuity(int32_t surface, int32_t* total, int32_t* uCount,
                                    int32_t* vCount, double* uParameters, int32_t uCapacity,
                                    double* vParameters, int32_t vCapacity) {
  if (total) *total = 0;
  if (uCount) *uCount = 0;
  if (vCount) *vCount = 0;
  const int32_t classCode = EntityAskClass(surface);
  if (classCode == LX_CLASS_blendsf || classCode == LX_CLASS_offset) return false;
  LX_GEOM_find_discontinuity_o_t options;
  LX_GEOM_find_discontinuity_o_m(&options);
  options.o_t_version = 1;
  options.level = LX_discontinuity_g1_c;
  int n = 0;
  double* params = nullptr;
  int* directions = nullptr;
  int* levels = nullptr;
  const bool asked =
      LX_SURF_find_discontinuity(surface, &options, &n, &params, &directions, &levels) == 0;
  int32_t us = 0;
  int32_t vs = 0;
  for (int i = 0; asked && params && directions && i < n; ++i) {
    if (directions[i] == LX_PARAM_direction_u_c) {
      if (uParameters && us < uCapacity) uParameters[us] = params[i];
      ++us;
    } else {
      if (vParameters && vs < vCapacity) vParameters[vs] = params[i];
      ++vs;
    }
  }
  FreeKernel(params);
  FreeKernel(directions);
  FreeKernel(levels);
  if (!asked) return false;
  if (total) *total = n;
  if (uCount) *uCount = us;
  if (vCount) *vCount = vs;
  return n > 0;
}

}  // namespace ZEMUNIT015
