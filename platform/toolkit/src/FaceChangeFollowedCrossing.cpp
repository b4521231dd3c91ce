// The crossing of an edge's two faces followed along their motions, where the crossing nearest the
// edge's predicted middle lies past the reach their angle gives: two cylinders whose sides barely
// overlap cross at a shallow angle that closes as they near each other, so their crossing slides
// farther than the motion over the sine read at the edge. Followed in small steps from the old
// middle, the crossing stays on its own branch; the curve it ends on is the edge's.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <gp_TrsfNLerp.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>

namespace kwm {

using namespace facechange;

namespace {

constexpr int kFirstSteps = 16;    // steps of the motion at first
constexpr double kFinestStep = 1.0 / 4096;
constexpr int kCorrections = 30;   // iterations onto the crossing at each step
constexpr double kSettled = 1e-10; // a correction this small has reached the crossing
constexpr double kOn = 1e-8;       // a point reached lies this near both surfaces
// A step's move onto the crossing past this many times what the faces' motion over their sine
// gives has jumped to another branch: the step is halved.
constexpr double kJump = 4;
// Faces meeting shallower than this at a step (about half a degree) have closed: the branch ends.
constexpr double kClosed = 1e-2;

// A face's new surface taken back by the part of its motion not yet taken (as read at the start,
// grown where it grew).
struct Moving {
    Handle(Geom_Surface) surface;
    gp_TrsfNLerp along;
    gp_Trsf whole, at, back;
    void Take(double s)
    {
        along.Interpolate(s, at);
        at.Multiply(whole.Inverted());
        back = at.Inverted();
    }
    // The point of the moved surface nearest p, and its normal there.
    bool Nearest(const gp_Pnt &p, gp_Pnt &q, gp_Vec &n) const
    {
        gp_Pnt r;
        gp_Dir d;
        if (!Project(surface, p.Transformed(back), r) || !NormalAt(surface, r, d))
            return false;
        q = r.Transformed(at);
        n = gp_Vec(d).Transformed(at);
        return true;
    }
};

// Onto the crossing of the two moved surfaces from p, by the least move (Newton on the two
// planes tangent at the nearest points); the sine between the normals there.
bool OntoCrossing(const Moving &a, const Moving &b, gp_Pnt &p, double &sine)
{
    for (int k = 0; k < kCorrections; ++k) {
        gp_Pnt qa, qb;
        gp_Vec na, nb;
        if (!a.Nearest(p, qa, na) || !b.Nearest(p, qb, nb))
            return false;
        const double c = na.Dot(nb);
        sine = na.Crossed(nb).Magnitude();
        if (sine < kClosed)
            return false;
        const double ra = na.Dot(gp_Vec(p, qa)), rb = nb.Dot(gp_Vec(p, qb));
        const double det = 1 - c * c;
        const gp_Vec move = na * ((ra - c * rb) / det) + nb * ((rb - c * ra) / det);
        p.Translate(move);
        if (move.Magnitude() >= kSettled * std::max(1.0, p.XYZ().Modulus()))
            continue;
        // On both surfaces, not on a tangent plane at a bound of one (the crossing ran off it).
        return a.Nearest(p, qa, na) && b.Nearest(p, qb, nb) && p.Distance(qa) <= kOn && p.Distance(qb) <= kOn;
    }
    return false;
}

} // namespace

Handle(Geom_Curve) FaceChangeBody::FollowedCrossing(int face0, int face1, const gp_Pnt &from,
                                                   const std::vector<Handle(Geom_Curve)> &crossings,
                                                   double tolerance) const
{
    // Only faces the change moves rigidly, or keeps.
    Moving faces[2];
    const int index[2] = {face0, face1};
    for (int k = 0; k < 2; ++k) {
        const FaceState &st = St(index[k]);
        if (st.changed && !st.trsf)
            return nullptr;
        faces[k].surface = st.surface;
        faces[k].whole = st.changed ? *st.trsf : gp_Trsf();
        faces[k].along = gp_TrsfNLerp(gp_Trsf(), faces[k].whole);
        faces[k].Take(0);
    }
    gp_Pnt p = from;
    double sine = 0;
    if (!OntoCrossing(faces[0], faces[1], p, sine))
        return nullptr;
    double s = 0, h = 1.0 / kFirstSteps;
    while (s < 1) {
        const double next = std::min(1.0, s + h);
        // What the faces' motions alone move the point by over this step.
        double motion = 0;
        for (Moving &f : faces) {
            f.Take(s);
            const gp_Pnt was = p.Transformed(f.back);
            f.Take(next);
            motion = std::max(motion, p.Distance(was.Transformed(f.at)));
        }
        gp_Pnt q = p;
        double at = sine;
        if (OntoCrossing(faces[0], faces[1], q, at) && q.Distance(p) <= kJump * motion / std::min(at, sine) + tolerance) {
            p = q, sine = at, s = next;
            continue;
        }
        if (h <= kFinestStep)
            return nullptr;
        h /= 2;
        for (Moving &f : faces)
            f.Take(s);
    }
    Handle(Geom_Curve) on;
    double best = tolerance;
    for (const Handle(Geom_Curve) &c : crossings) {
        double t = 0, d = 0;
        if (ProjectOnCurve(c, p, t, d) && d <= best)
            best = d, on = c;
    }
    return on;
}

} // namespace kwm
