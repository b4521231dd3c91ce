/*
 * Turns the engine's tags into OCCT surfaces, curves and transforms, and compares transforms and
 * axes within small tolerances. A tag is first checked to be live and its class read; that class
 * picks which ask call fills a plain struct, from which the OCCT object is built. Refusals leave
 * by exception, so a caller gets a usable object or none: a failed ask counts as not live, and
 * numbers OCCT will not build from count as inconsistent. The two comparisons work on OCCT values
 * alone and read no tags.
 */
#include "FaceChangeGeometry.h"

#include "Toolkit.h"

#include <lithocore/lx_state_occt.h>

#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax3.hxx>
#include <gp_Lin.hxx>

#include <bit>
#include <cmath>
#include <cstdint>

namespace kwm {

namespace {

gp_Pnt P(const LX_VECTOR_t &v) { return gp_Pnt(v.coord[0], v.coord[1], v.coord[2]); }
// gp_Dir scales the vector to unit length and throws on a zero one, so this must run inside the
// callers' try blocks.
gp_Dir D(const LX_VECTOR_t &v) { return gp_Dir(v.coord[0], v.coord[1], v.coord[2]); }
// The reference direction need not be exactly square to the axis: gp_Ax3 keeps the axis and takes
// the part of the reference across it as X. It throws when the two are parallel.
gp_Ax3 Frame(const LX_AXIS2_sf_t &b) { return gp_Ax3(P(b.location), D(b.axis), D(b.ref_direction)); }
gp_Ax2 Frame2(const LX_AXIS2_sf_t &b) { return gp_Ax2(P(b.location), D(b.axis), D(b.ref_direction)); }

int LiveClass(int tag)
{
    // Zero is ruled out before the lookup, and the class is asked only of a live tag.
    Require(tag != 0 && Toolkit::IsLive(tag), KWM_ERROR_not_live);
    return Toolkit::ClassOf(tag);
}

} // namespace

Handle(Geom_Surface) FaceChangeGeometry::Surface(int tag)
{
    int cls = LiveClass(tag);
    try {
        switch (cls) {
        case LX_CLASS_plane: {
            LX_PLANE_sf_t sf{};
            Require(LX_PLANE_ask(tag, &sf) == 0, KWM_ERROR_not_live);
            return new Geom_Plane(Frame(sf.basis_set));
        }
        case LX_CLASS_cyl: {
            LX_CYL_sf_t sf{};
            Require(LX_CYL_ask(tag, &sf) == 0, KWM_ERROR_not_live);
            return new Geom_CylindricalSurface(Frame(sf.basis_set), sf.radius);
        }
        case LX_CLASS_cone: {
            LX_CONE_sf_t sf{};
            Require(LX_CONE_ask(tag, &sf) == 0, KWM_ERROR_not_live);
            // OCCT takes the angle before the radius here, and the radius is the one at the
            // frame's location.
            return new Geom_ConicalSurface(Frame(sf.basis_set), sf.semi_angle, sf.radius);
        }
        case LX_CLASS_sphere: {
            LX_SPHERE_sf_t sf{};
            Require(LX_SPHERE_ask(tag, &sf) == 0, KWM_ERROR_not_live);
            return new Geom_SphericalSurface(Frame(sf.basis_set), sf.radius);
        }
        case LX_CLASS_torus: {
            LX_TORUS_sf_t sf{};
            Require(LX_TORUS_ask(tag, &sf) == 0, KWM_ERROR_not_live);
            return new Geom_ToroidalSurface(Frame(sf.basis_set), sf.major_radius, sf.minor_radius);
        }
        case LX_CLASS_bsurf:
        case LX_CLASS_offset:
        case LX_CLASS_swept:
        case LX_CLASS_spun: {
            Handle(Geom_Surface) s;
            // A zero status is not enough: a null handle is refused too, so callers need not test
            // for one.
            Require(lxs::SurfaceOfTag(tag, &s) == 0 && !s.IsNull(), KWM_ERROR_not_live);
            return s;
        }
        default:
            break;
        }
    } catch (const Standard_Failure &) {
        Fail(KWM_ERROR_inconsistent);
    }
    // Relies on the surface classes being numbered in one run from plane to fsurf: a class inside
    // it is a surface with no case above, one outside it is no surface.
    Fail(cls >= LX_CLASS_plane && cls <= LX_CLASS_fsurf ? KWM_ERROR_unsupported : KWM_ERROR_wrong_class);
}

Handle(Geom_Curve) FaceChangeGeometry::Curve(int tag)
{
    int cls = LiveClass(tag);
    try {
        switch (cls) {
        case LX_CLASS_line: {
            LX_LINE_sf_t sf{};
            Require(LX_LINE_ask(tag, &sf) == 0, KWM_ERROR_not_live);
            // The direction is made unit length, so the line's parameter measures distance from
            // its location.
            return new Geom_Line(P(sf.basis_set.location), D(sf.basis_set.axis));
        }
        case LX_CLASS_circle: {
            LX_CIRCLE_sf_t sf{};
            Require(LX_CIRCLE_ask(tag, &sf) == 0, KWM_ERROR_not_live);
            return new Geom_Circle(Frame2(sf.basis_set), sf.radius);
        }
        case LX_CLASS_ellipse: {
            LX_ELLIPSE_sf_t sf{};
            Require(LX_ELLIPSE_ask(tag, &sf) == 0, KWM_ERROR_not_live);
            // OCCT wants the major radius first and throws if it is the smaller, which ends as
            // inconsistent.
            return new Geom_Ellipse(Frame2(sf.basis_set), sf.R1, sf.R2);
        }
        case LX_CLASS_bcurve: {
            // Free-form: the kernel's own curve.
            Handle(Geom_Curve) c;
            Require(lxs::CurveOfTag(tag, &c) == 0 && !c.IsNull(), KWM_ERROR_not_live);
            return c;
        }
        default:
            break;
        }
    } catch (const Standard_Failure &) {
        Fail(KWM_ERROR_inconsistent);
    }
    Fail(KWM_ERROR_unsupported);
}

gp_Trsf FaceChangeGeometry::Transform(int tag)
{
    // A transform tag of 0 is no identity: the engine sends it when it could not
    // make the transform it meant.
    Require(tag != 0, KWM_ERROR_inconsistent);
    Require(LiveClass(tag) == LX_CLASS_transf, KWM_ERROR_wrong_class);
    LX_TRANSF_sf_t sf{};
    Require(LX_TRANSF_ask(tag, &sf) == 0, KWM_ERROR_not_live);
    const auto &m = sf.matrix;
    double s = m[3][3];
    // The bottom row must be 0 0 0 s with s positive, so no perspective gets through; a NaN fails
    // these comparisons as well.
    Require(s > 0 && std::abs(m[3][0]) + std::abs(m[3][1]) + std::abs(m[3][2]) < 1e-12, KWM_ERROR_inconsistent);
    gp_Trsf t;
    try {
        // Dividing by s makes the last entry 1: with s = 2, a diagonal of 2 and an X shift of 10
        // become 1 and 5. SetValues takes the scale from the determinant, throws when that is
        // zero, and gives a mirror a negative scale, which IsNegative then reads.
        t.SetValues(m[0][0] / s, m[0][1] / s, m[0][2] / s, m[0][3] / s, m[1][0] / s, m[1][1] / s, m[1][2] / s,
                    m[1][3] / s, m[2][0] / s, m[2][1] / s, m[2][2] / s, m[2][3] / s);
    } catch (const Standard_Failure &) {
        Fail(KWM_ERROR_inconsistent);
    }
    // A reflection would turn the faces inside out.
    Require(!t.IsNegative(), KWM_ERROR_unsupported);
    return t;
}

bool FaceChangeGeometry::SameTransform(const gp_Trsf &a, const gp_Trsf &b)
{
    if (&a == &b)
        return true;
    // The same scale and matrix (a translation's, mostly): only the parts apart can differ.
    // (the nine entries read where the matrix holds them, row by row: no bounds check nor row
    // copied an entry)
    const double *m = &a.HVectorialPart().Value(1, 1), *n = &b.HVectorialPart().Value(1, 1);
    // Bit for bit the same (the most of them, the answer the same as entry by entry: where an
    // entry is not a number, the entries' differences below pass it just the same), else
    // entry by entry.
    auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
    std::uint64_t apart = bits(a.ScaleFactor()) ^ bits(b.ScaleFactor());
    // Differences are gathered with OR, so apart stays 0 only if the scale and all nine entries
    // match in every bit.
    for (int k = 0; k < 9; ++k)
        apart |= bits(m[k]) ^ bits(n[k]);
    bool sameMatrix = apart == 0;
    if (!sameMatrix) {
        // Bits can differ where values do not: 0.0 and -0.0 are equal here.
        sameMatrix = a.ScaleFactor() == b.ScaleFactor();
        for (int k = 0; k < 9 && sameMatrix; ++k)
            sameMatrix = m[k] == n[k];
    }
    if (sameMatrix) {
        const gp_XYZ &u = a.TranslationPart(), &v = b.TranslationPart();
        return !(std::abs(u.X() - v.X()) > 1e-14) && !(std::abs(u.Y() - v.Y()) > 1e-14) &&
               !(std::abs(u.Z() - v.Z()) > 1e-14);
    }
    // Value multiplies the scale into columns 1 to 3 and gives the translation in column 4, so the
    // transforms are compared by their effect, however scale and matrix share it.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j)
            if (std::abs(a.Value(i, j) - b.Value(i, j)) > 1e-14)
                return false;
    return true;
}

bool FaceChangeGeometry::Coaxial(const gp_Ax1 &a, const gp_Ax1 &b, double tol)
{
    // Opposite directions count as parallel. For a Z axis through the origin, an axis at (0, 0, 5)
    // pointing down is coaxial, while one at (0.1, 0, 5) is 0.1 off and fails a tol of 0.01.
    return a.IsParallel(b, 1e-7) && gp_Lin(a).Distance(b.Location()) < tol;
}

} // namespace kwm
