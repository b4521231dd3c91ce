// Transform creation, records, classification, composition and application.
#include <lithocore/lx_transf.h>

#include <cmath>
#include <vector>

#include "Arrays.h"
#include "Boundary.h"
#include "Convert.h"
#include "GeomStore.h"
#include "TransfStore.h"

using namespace lxk;

namespace {

// Finite values are checked first, since the later comparisons mean little on NaN. The bottom row
// must be 0 0 0 s with s above 0, which lets the rest of the code divide by m[15] and read a
// reflection from the sign of the determinant alone.
void CheckMatrix(const double m[16]) {
  for (int i = 0; i < 16; ++i) Require(std::isfinite(m[i]), LX_ERROR_bad_argument);
  Require(m[12] == 0.0 && m[13] == 0.0 && m[14] == 0.0 && m[15] > 0.0, LX_ERROR_bad_argument);
  Transf t;
  for (int i = 0; i < 16; ++i) t.m[i] = m[i];
  Require(std::abs(t.Determinant()) > 1e-300, LX_ERROR_bad_argument);
}

LX_ERROR_t MakeOut(const double m[16], LX_TAG_t* out) {
  CheckMatrix(m);
  *out = TransfStore::Make(m).tag;
  return LX_ERROR_none;
}

bool Near(double a, double b) { return std::abs(a - b) <= 1e-11; }

}  // namespace

extern "C" {

LX_ERROR_t LX_TRANSF_create(const LX_TRANSF_sf_t* sf, LX_TAG_t* transf) {
  return Call([&]() -> LX_ERROR_t {
    Require(sf != nullptr && transf != nullptr, LX_ERROR_bad_argument);
    return MakeOut(&sf->matrix[0][0], transf);
  });
}

LX_ERROR_t LX_TRANSF_create_translation(const LX_VECTOR_t* translation, LX_TAG_t* transf) {
  return Call([&]() -> LX_ERROR_t {
    Require(translation != nullptr && transf != nullptr, LX_ERROR_bad_argument);
    gp_Vec v = ToVec(*translation);
    // The matrix is stored by rows, so the translation goes in cells 3, 7 and 11.
    double m[16] = {1, 0, 0, v.X(), 0, 1, 0, v.Y(), 0, 0, 1, v.Z(), 0, 0, 0, 1};
    return MakeOut(m, transf);
  });
}

LX_ERROR_t LX_TRANSF_create_reflection(const LX_VECTOR_t* point, const LX_VECTOR_t* normal,
                                       LX_TAG_t* transf) {
  return Call([&]() -> LX_ERROR_t {
    Require(point != nullptr && normal != nullptr && transf != nullptr, LX_ERROR_bad_argument);
    gp_Pnt p = ToPnt(*point);
    gp_Dir n = ToDir(*normal);
    double nv[3] = {n.X(), n.Y(), n.Z()}, pv[3] = {p.X(), p.Y(), p.Z()};
    // The signed distance of the plane from the origin along the unit normal. A point p maps to p
    // - 2(p.n - d)n, which splits into the linear part I - 2nn' and the translation 2dn. For a
    // plane through (0,0,5) with normal (0,0,1), cell 10 is -1 and cell 11 is 10, so z = 7 goes to
    // 3.
    double d = p.XYZ().Dot(n.XYZ());
    double m[16] = {0};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) m[4 * i + j] = (i == j ? 1.0 : 0.0) - 2.0 * nv[i] * nv[j];
      m[4 * i + 3] = 2.0 * d * nv[i];
    }
    (void)pv;
    m[15] = 1.0;
    return MakeOut(m, transf);
  });
}

LX_ERROR_t LX_TRANSF_create_equal_scale(double factor, const LX_VECTOR_t* centre,
                                        LX_TAG_t* transf) {
  return Call([&]() -> LX_ERROR_t {
    Require(centre != nullptr && transf != nullptr, LX_ERROR_bad_argument);
    Require(std::isfinite(factor) && factor > 0.0, LX_ERROR_bad_argument);
    gp_Pnt c = ToPnt(*centre);
    // The scale sits in cell 15 (as 1/k), the only place callers look for it.
    double f = 1.0 / factor - 1.0;
    // The translation is divided by cell 15 too, hence centre * (1/k - 1) keeps the centre fixed.
    // For factor 2 about x = 3, cell 3 is -1.5 and cell 15 is 0.5: x = 3 gives 1.5 / 0.5 = 3 and x
    // = 4 gives 2.5 / 0.5 = 5.
    double m[16] = {1, 0, 0, c.X() * f, 0, 1, 0, c.Y() * f,
                    0, 0, 1, c.Z() * f, 0, 0, 0, 1.0 / factor};
    return MakeOut(m, transf);
  });
}

LX_ERROR_t LX_TRANSF_ask(LX_TAG_t transf, LX_TRANSF_sf_t* sf) {
  return Call([&]() -> LX_ERROR_t {
    Require(sf != nullptr, LX_ERROR_bad_argument);
    const Transf& t = TransfStore::Get(transf);
    for (int i = 0; i < 16; ++i) sf->matrix[i / 4][i % 4] = t.m[i];
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_TRANSF_classify(LX_TAG_t transf, const LX_TRANSF_classify_o_t* options,
                              LX_TRANSF_classify_r_t* result) {
  return Call([&]() -> LX_ERROR_t {
    Require(result != nullptr, LX_ERROR_bad_argument);
    if (options)
      Require(options->o_t_version == 1 && options->option == LX_TRANSF_classify_option_c,
              LX_ERROR_bad_option);
    const Transf& t = TransfStore::Get(transf);
    const double* m = t.m;
    // Filled locally and copied out at the end, so the caller's record is written only once the
    // classification is complete.
    LX_TRANSF_classify_r_t r{};
    bool conformal = t.IsConformal();
    double det = t.Determinant();
    r.is_conformal = conformal;
    // The sign of the determinant is enough, because CheckMatrix lets only a positive m[15]
    // through.
    r.is_reflecting = det < 0;
    r.scale = conformal ? t.Scale() : std::cbrt(std::abs(det)) / m[15];
    bool identityR = true;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        identityR = identityR && Near(m[4 * i + j] / m[15], i == j ? 1.0 : 0.0);
    bool noMove = Near(m[3], 0) && Near(m[7], 0) && Near(m[11], 0);
    // The order decides mixed cases. A mirror combined with a scale of 2 is reported as scaled,
    // with is_reflecting still set; only at unit scale does a negative determinant give the
    // reflection type. Identity and translation are told from rotation last, when scale and
    // reflection are already ruled out.
    if (!conformal)
      r.type = LX_TRANSF_type_general_c;
    else if (!Near(r.scale, 1.0))
      r.type = LX_TRANSF_type_scaled_c;
    else if (det < 0)
      r.type = LX_TRANSF_type_reflection_c, r.scale = 1.0;
    else if (identityR)
      r.type = noMove ? LX_TRANSF_type_identity_c : LX_TRANSF_type_translation_c;
    else
      r.type = LX_TRANSF_type_rotation_c;
    // Clears the rounding left within tolerance: a rotation whose scale came out as 1 + 5e-12 is
    // reported with exactly 1.
    if (r.type != LX_TRANSF_type_scaled_c && r.type != LX_TRANSF_type_general_c) r.scale = 1.0;
    *result = r;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_TRANSF_transform(LX_TAG_t transf_a, LX_TAG_t transf_b, LX_TAG_t* transf) {
  return Call([&]() -> LX_ERROR_t {
    Require(transf != nullptr, LX_ERROR_bad_argument);
    const Transf& a = TransfStore::Get(transf_a);
    const Transf& b = TransfStore::Get(transf_b);
    double m[16];
    // The product is b times a, so the result applies transf_a first and transf_b second. Cell 15
    // needs no special care: scales of 2 and 3 about the origin hold 1/2 and 1/3 there, their
    // product is 1/6, and the result scales by 6.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        double s = 0;
        for (int k = 0; k < 4; ++k) s += b.m[4 * i + k] * a.m[4 * k + j];
        m[4 * i + j] = s;
      }
    return MakeOut(m, transf);
  });
}

// The vector is treated as a position, so the translation applies to it as well as the linear
// part.
LX_ERROR_t LX_VECTOR_transform(const LX_VECTOR_t* position, LX_TAG_t transf, LX_VECTOR_t* result) {
  return Call([&]() -> LX_ERROR_t {
    Require(position != nullptr && result != nullptr, LX_ERROR_bad_argument);
    const Transf& t = TransfStore::Get(transf);
    *result = FromPnt(t.Apply(ToPnt(*position)));
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_GEOM_transform_2(int n_geoms, const LX_TAG_t* geoms, LX_TAG_t transf,
                               const LX_GEOM_transform_o_t* options, int* n_results,
                               LX_TAG_t** results) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_geoms >= 0 && (n_geoms == 0 || geoms != nullptr) && n_results && results,
            LX_ERROR_bad_argument);
    LX_GEOM_transform_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 1, LX_ERROR_bad_option);
    Require(o.mode == LX_GEOM_transform_in_place_c || o.mode == LX_GEOM_transform_copy_c,
            LX_ERROR_bad_option);
    const Transf& t = TransfStore::Get(transf);
    // All tags are resolved before the first geometry is changed, so a lookup that fails does so
    // before anything has moved. A tag listed twice in place is transformed twice.
    std::vector<Geom*> in;
    for (int i = 0; i < n_geoms; ++i) in.push_back(&GeomStore::Get(geoms[i]));
    std::vector<LX_TAG_t> out;
    for (Geom* g : in) {
      Geom& target = o.mode == LX_GEOM_transform_copy_c ? GeomStore::Copy(*g) : *g;
      if (o.mode == LX_GEOM_transform_copy_c && target.cls == LX_CLASS_offset) {
        // A copy must not move the original's underlying surface.
        Geom& base = GeomStore::Copy(GeomStore::Get(target.base));
        // TransfStore::Apply goes on to the geometry named by base, so the new tag has to be set
        // before that call.
        target.base = base.tag;
      }
      TransfStore::Apply(target, t);
      // Results follow the order of the input; in place they are the input tags themselves.
      out.push_back(target.tag);
    }
    HandOut(out, n_results, results);
    return LX_ERROR_none;
  });
}

}  // extern "C"
