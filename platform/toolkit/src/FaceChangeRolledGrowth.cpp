// A free-form round the change leaves, resting on two faces it leaves too, grown past the ends of
// its spine as the round it is: its ball rolled on between the two supports, and new spans fitted
// to the arcs it sweeps, joined to the old surface with its tangent. Within its bounds the surface
// is the old one, pole for pole (its faces' parameter curves stay good). The surface's own
// extension goes on straight from its end, off supports that curve away (a rib's foot round along
// a cone: its normal 0.5-1.2 rad off the rib plane 0.35 past its end).
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BSplCLib.hxx>
#include <GeomLProp_SLProps.hxx>
#include <GeomLib.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Mat.hxx>
#include <math_Gauss.hxx>
#include <math_Matrix.hxx>

#include <algorithm>
#include <cmath>

namespace kwm {

using namespace facechange;

namespace {

constexpr int kNewtonSteps = 30;
// The largest cosine between a support's normal and the spine where the ball touches it.
constexpr double kAcross = 1e-3;
// Spans of the grown part: first tried, and at most (doubled while the fit misses); sections
// fitted per span, and points per pole across.
constexpr int kFirstSpans = 2, kMostSpans = 32, kSectionsPerSpan = 4, kPointsPerPole = 3;

// The surface's signed distance at p along its own normal, with the foot and the normal.
bool SignedAt(const Handle(Geom_Surface) &s, const gp_Pnt &p, double &d, gp_Pnt &foot, gp_Dir &n)
{
    if (!Project(s, p, foot) || !NormalAt(s, foot, n))
        return false;
    d = gp_Vec(foot, p).Dot(gp_Vec(n));
    return true;
}

// The ball's two supports and its radius, each support's side of the centre.
struct Ball {
    Handle(Geom_Surface) a, b;
    double sideA = 1, sideB = 1, r = 0;
};

// One section of the ball: its centre, where it touches each support, the way its centre goes
// (square to both supports' normals there), and its arc's frame: from the first contact about
// the axis by the angle to the second.
struct Section {
    gp_Pnt centre, a, b;
    gp_Dir spine, e, axis;
    double angle = 0;
    // The point at the share of its arc, the distance from its centre and the offset along.
    gp_Pnt At(double share, double radius, double along) const
    {
        return centre.Translated(gp_Vec(e).Rotated(gp_Ax1(gp::Origin(), axis), share * angle) * radius +
                                 gp_Vec(spine) * along);
    }
};

// The section the radius from both supports in the plane through anchor across dir, begun at c,
// its spine run the way of dir.
bool SolveSection(const Ball &ball, const gp_Pnt &anchor, const gp_Dir &dir, gp_Pnt c, double tol, Section &s)
{
    c.Translate(gp_Vec(dir) * gp_Vec(c, anchor).Dot(gp_Vec(dir)));
    for (int k = 0; k < kNewtonSteps; ++k) {
        double da, db;
        gp_Dir na, nb;
        if (!SignedAt(ball.a, c, da, s.a, na) || !SignedAt(ball.b, c, db, s.b, nb))
            return false;
        gp_Mat m(gp_Vec(na).XYZ(), gp_Vec(nb).XYZ(), dir.XYZ());
        m.Transpose(); // rows: the two normals and the spine
        if (std::abs(m.Determinant()) < kAcross)
            return false;
        const gp_XYZ rhs(ball.sideA * ball.r - da, ball.sideB * ball.r - db, gp_Vec(c, anchor).Dot(gp_Vec(dir)));
        const gp_XYZ move = m.Inverted() * rhs;
        c.Translate(gp_Vec(move));
        if (move.Modulus() < 1e-3 * tol && std::abs(rhs.X()) < 1e-2 * tol && std::abs(rhs.Y()) < 1e-2 * tol) {
            // The feet again from where the centre ended.
            if (!SignedAt(ball.a, c, da, s.a, na) || !SignedAt(ball.b, c, db, s.b, nb))
                return false;
            const gp_Vec t = gp_Vec(na).Crossed(gp_Vec(nb)), ca(c, s.a), cb(c, s.b), n = ca.Crossed(cb);
            if (t.Magnitude() <= kAcross || ca.Magnitude() <= gp::Resolution() || n.Magnitude() <= gp::Resolution())
                return false;
            s.centre = c;
            s.spine = gp_Dir(t.Dot(gp_Vec(dir)) >= 0 ? t : -t);
            s.e = gp_Dir(ca);
            s.axis = gp_Dir(n);
            s.angle = ca.Angle(cb);
            return s.angle > 1e-6;
        }
    }
    return false;
}

// A net of poles along the spine (rows) and across it, with its spine's degree and flat knots.
struct Net {
    std::vector<double> flat;
    std::vector<std::vector<gp_Pnt>> rows;
    std::vector<std::vector<double>> weights;
    // The same run the other way (its knots negated), so that its first end is its last.
    void Reverse()
    {
        std::reverse(flat.begin(), flat.end());
        for (double &k : flat)
            k = -k;
        std::reverse(rows.begin(), rows.end());
        std::reverse(weights.begin(), weights.end());
    }
};

// The non-zero basis functions of a degree-p b-spline at t (flat knots), with the first's index.
void Basis(const std::vector<double> &flat, int p, double t, std::vector<double> &values, int &first)
{
    TColStd_Array1OfReal knots(1, int(flat.size()));
    for (size_t i = 0; i < flat.size(); ++i)
        knots(int(i) + 1) = flat[i];
    math_Matrix m(1, 1, 1, p + 1);
    BSplCLib::EvalBsplineBasis(0, p + 1, knots, t, first, m);
    values.resize(size_t(p) + 1);
    for (int i = 0; i <= p; ++i)
        values[size_t(i)] = m(1, i + 1);
    first -= 1; // from zero
}

// Least squares of a few unknowns shared by the three coordinates: each row's terms (unknown,
// coefficient) and its target; false where they do not fix every unknown.
struct Squares {
    math_Matrix normal, rhs;
    explicit Squares(int unknowns) : normal(1, unknowns, 1, unknowns, 0.0), rhs(1, unknowns, 1, 3, 0.0) {}
    void Add(const std::vector<std::pair<int, double>> &terms, const gp_XYZ &target)
    {
        for (const auto &[a, ca] : terms) {
            for (const auto &[b, cb] : terms)
                normal(a, b) += ca * cb;
            for (int c = 1; c <= 3; ++c)
                rhs(a, c) += ca * target.Coord(c);
        }
    }
    bool Solve(std::vector<gp_XYZ> &x) const
    {
        math_Gauss lu(normal);
        if (!lu.IsDone())
            return false;
        const int n = normal.RowNumber();
        x.assign(size_t(n), gp_XYZ());
        for (int c = 1; c <= 3; ++c) {
            math_Vector b(1, n), s(1, n);
            for (int a = 1; a <= n; ++a)
                b(a) = rhs(a, c);
            lu.Solve(b, s);
            for (int a = 1; a <= n; ++a)
                x[size_t(a - 1)].SetCoord(c, s(a));
        }
        return true;
    }
};

} // namespace

bool FaceChangeBody::RoundSupports(int round, RoundBall &ball) const
{
    const Handle(Geom_BSplineSurface) was = As<Geom_BSplineSurface>(Basis(SurfaceOfFace(m_ix->oriented[round])));
    if (was.IsNull() || was->IsUPeriodic() || was->IsVPeriodic())
        return false;
    // The radius across the round and which parameter runs along it, at the face's middle.
    const TopoDS_Face &face = m_ix->oriented[round];
    gp_Pnt mid;
    double mu = 0, mv = 0;
    if (!Project(was, FacePoint(face), mid, &mu, &mv))
        return false;
    GeomLProp_SLProps props(was, mu, mv, 2, Precision::Confusion());
    if (!props.IsCurvatureDefined() || !props.IsNormalDefined())
        return false;
    const bool maxAcross = std::abs(props.MaxCurvature()) >= std::abs(props.MinCurvature());
    const double k = maxAcross ? props.MaxCurvature() : props.MinCurvature();
    if (std::abs(k) <= 1e-12)
        return false;
    gp_Dir dmax, dmin;
    props.CurvatureDirections(dmax, dmin);
    const gp_Vec spineAt(maxAcross ? dmin : dmax);
    ball.spineInU =
        std::abs(props.D1U().Normalized().Dot(spineAt)) >= std::abs(props.D1V().Normalized().Dot(spineAt));
    ball.k = k;
    ball.r = 1 / std::abs(k);
    const gp_Pnt midCentre = mid.Translated(gp_Vec(props.Normal()) / k);
    // How far the old round's points may stray from a rolling ball's.
    const double fit = std::max(1e-3 * ball.r, 100 * m_tol);
    // Its supports: the faces beside it the radius from that centre; where a free-form one is as
    // far too (a piece of the same blend past an end), the two others.
    std::vector<std::pair<int, double>> near;
    for (int g : TangentNeighbours(round)) {
        double d;
        gp_Pnt foot;
        gp_Dir n;
        if (SignedAt(SurfaceOfFace(m_ix->oriented[g]), midCentre, d, foot, n) && std::abs(std::abs(d) - ball.r) <= fit)
            near.emplace_back(g, d);
    }
    if (near.size() > 2)
        near.erase(std::remove_if(near.begin(), near.end(),
                                  [&](const auto &x) { return IsFreeForm(SurfaceOfFace(m_ix->oriented[x.first])); }),
                   near.end());
    if (near.size() != 2)
        return false;
    for (int i = 0; i < 2; ++i) {
        ball.support[i] = near[size_t(i)].first;
        ball.side[i] = near[size_t(i)].second >= 0 ? 1 : -1;
    }
    return true;
}

Handle(Geom_Surface) FaceChangeBody::RolledOn(int round, double length) const
{
    const FaceState &st = St(round);
    if (length <= 0)
        return nullptr;
    // Left, or carried whole by a translation (not asked for): grown in the frame it moved with.
    gp_Trsf moved;
    if (st.changed) {
        if (!CarriedPatch(round))
            return nullptr;
        moved = *st.trsf;
    }
    RoundBall supports;
    if (!RoundSupports(round, supports) || !KeepsUnder(round, supports.support[0], moved) ||
        !KeepsUnder(round, supports.support[1], moved))
        return nullptr;
    const Handle(Geom_BSplineSurface) was = As<Geom_BSplineSurface>(Basis(SurfaceOfFace(m_ix->oriented[round])));
    const bool spineInU = supports.spineInU;
    // Rolled between the supports as read, the motion the same for all three.
    Ball ball;
    ball.r = supports.r;
    ball.a = SurfaceOfFace(m_ix->oriented[supports.support[0]]);
    ball.b = SurfaceOfFace(m_ix->oriented[supports.support[1]]);
    ball.sideA = supports.side[0];
    ball.sideB = supports.side[1];
    const double k = supports.k, fit = std::max(1e-3 * ball.r, 100 * m_tol);

    // The net with its spine along u and of degree three at least (the same surface), its
    // across structure kept.
    Handle(Geom_BSplineSurface) bs = Handle(Geom_BSplineSurface)::DownCast(was->Copy());
    if (!spineInU)
        bs->ExchangeUV();
    if (bs->UDegree() < 3)
        bs->IncreaseDegree(3, bs->VDegree());
    const int p = bs->UDegree(), nv = bs->NbVPoles(), q = bs->VDegree();
    Net net;
    {
        TColStd_Array1OfReal flat(1, bs->NbUPoles() + p + 1);
        bs->UKnotSequence(flat);
        for (int i = flat.Lower(); i <= flat.Upper(); ++i)
            net.flat.push_back(flat(i));
    }
    for (int i = 1; i <= bs->NbUPoles(); ++i) {
        net.rows.emplace_back();
        net.weights.emplace_back();
        for (int j = 1; j <= nv; ++j) {
            net.rows.back().push_back(bs->Pole(i, j));
            net.weights.back().push_back(bs->Weight(i, j));
        }
    }
    std::vector<double> vFlat;
    {
        TColStd_Array1OfReal flat(1, nv + q + 1);
        bs->VKnotSequence(flat);
        for (int i = flat.Lower(); i <= flat.Upper(); ++i)
            vFlat.push_back(flat(i));
    }
    double u0, u1, v0, v1;
    bs->Bounds(u0, u1, v0, v1);
    // Points across, where each section is fitted, with the across basis there.
    const int across = kPointsPerPole * nv;
    std::vector<double> vs(size_t(across) + 1);
    std::vector<std::vector<double>> acrossBasis(vs.size());
    std::vector<int> acrossFirst(vs.size());
    for (size_t m = 0; m < vs.size(); ++m) {
        vs[m] = v0 + (v1 - v0) * double(m) / across;
        Basis(vFlat, q, vs[m], acrossBasis[m], acrossFirst[m]);
    }
    // The across rational basis at point m, as a row's terms from unknown index base + 1.
    auto acrossTerms = [&](size_t m, double scale, int base, std::vector<std::pair<int, double>> &out,
                           const std::vector<double> &w) {
        double sum = 0;
        for (int b = 0; b <= q; ++b)
            sum += acrossBasis[m][size_t(b)] * w[size_t(acrossFirst[m] + b)];
        for (int b = 0; b <= q; ++b) {
            const int j = acrossFirst[m] + b;
            out.emplace_back(base + j + 1, scale * acrossBasis[m][size_t(b)] * w[size_t(j)] / sum);
        }
    };

    // Each end grown in turn, the net run so that the end grown is its last.
    bool grewAny = false, rolledEnd[2] = {false, false};
    for (int end = 0; end < 2; ++end) {
        const bool last = end == 1;
        const double uEnd = last ? u1 : u0;
        // The ball at the end (in the plane across the spine at the end's middle), its spine
        // run outwards.
        Section atEnd;
        {
            GeomLProp_SLProps at(bs, uEnd, 0.5 * (v0 + v1), 1, Precision::Confusion());
            if (!at.IsNormalDefined() || at.D1U().Magnitude() <= gp::Resolution())
                continue;
            // (the exchanged net's normal is the old one's turned over)
            const gp_Pnt guess = at.Value().Translated(gp_Vec(at.Normal()) / (spineInU ? k : -k));
            const gp_Dir out(last ? at.D1U() : -at.D1U());
            if (!SolveSection(ball, guess, out, guess, m_tol, atEnd))
                continue;
        }
        // Each point across the end as the ball holds it: in the section whose arc's plane holds
        // it (an end cut aslant holds its points in sections of their own), at a share of that
        // arc and a distance from its centre; that section's centre at an offset along the end's
        // spine, by which it is found again on each section rolled on.
        std::vector<double> share(vs.size()), radius(vs.size()), along(vs.size());
        bool onBall = true;
        for (size_t m = 0; m < vs.size() && onBall; ++m) {
            const gp_Pnt x = bs->Value(uEnd, vs[m]);
            Section s = atEnd;
            double off = gp_Vec(atEnd.centre, x).Dot(gp_Vec(atEnd.spine));
            for (int k = 0; k < kNewtonSteps && onBall && std::abs(off) > 1e-3 * m_tol; ++k) {
                const Section from = s;
                onBall = SolveSection(ball, from.centre.Translated(gp_Vec(from.spine) * off), from.spine, from.centre, m_tol, s);
                off = onBall ? gp_Vec(s.centre, x).Dot(gp_Vec(s.spine)) : 0;
            }
            if (!onBall || std::abs(off) > 1e-3 * m_tol) {
                onBall = false;
                break;
            }
            const gp_Vec w(s.centre, x);
            along[m] = gp_Vec(atEnd.centre, s.centre).Dot(gp_Vec(atEnd.spine));
            radius[m] = w.Magnitude();
            onBall = std::abs(radius[m] - ball.r) <= fit;
            share[m] = gp_Vec(s.e).AngleWithRef(w, gp_Vec(s.axis)) / s.angle;
        }
        if (!onBall)
            continue;
        // The ball rolled on from the end, section by section, and each point across on the
        // section its own offset along from there.
        const int sections = kMostSpans * kSectionsPerSpan;
        const double step = length / sections;
        std::vector<Section> rolled{atEnd};
        std::vector<double> arc{0};
        std::vector<std::vector<gp_Pnt>> points(1);
        bool rolls = true;
        for (int i = 0; i <= sections && rolls; ++i) {
            if (i > 0) {
                const Section &prev = rolled.back();
                const gp_Pnt anchor = prev.centre.Translated(gp_Vec(prev.spine) * step);
                Section s;
                rolls = SolveSection(ball, anchor, prev.spine, anchor, m_tol, s) &&
                        gp_Vec(prev.centre, s.centre).Dot(gp_Vec(prev.spine)) > 0;
                if (!rolls)
                    break;
                arc.push_back(arc.back() + prev.centre.Distance(s.centre));
                rolled.push_back(s);
                points.emplace_back();
            }
            const Section &here = rolled.back();
            for (size_t m = 0; m < vs.size() && rolls; ++m) {
                Section s;
                rolls = SolveSection(ball, here.centre.Translated(gp_Vec(here.spine) * along[m]), here.spine,
                                     here.centre, m_tol, s);
                if (rolls)
                    points.back().push_back(s.At(share[m], radius[m], 0));
            }
        }
        if (!rolls)
            continue;
        // The spine's parameter at each section, going on at the end's pace: the end's speed in
        // u at its middle over how fast the middle goes as the centre rolls.
        const size_t middle = vs.size() / 2;
        gp_Pnt midPoint;
        gp_Vec midU, midV;
        bs->D1(uEnd, vs[middle], midPoint, midU, midV);
        const double ratio = points[0][middle].Distance(points[1][middle]) / arc[1];
        if (ratio <= gp::Resolution() || midU.Magnitude() <= gp::Resolution())
            continue;
        const double pace = midU.Magnitude() / ratio;
        std::vector<double> us(rolled.size());
        for (size_t i = 0; i < rolled.size(); ++i)
            us[i] = arc[i] / pace;
        const double reach = us.back();
        // The old round is a ball's only within what it was fitted to: its tangent at the end
        // parts a little from the rolled one's. The sections near the end are bent to leave it
        // along the old tangent, the bend fading out by half the reach (smooth to the second
        // derivative there), so that the new spans join the old with its tangent.
        {
            const double fade = 0.5 * reach;
            for (size_t m = 0; m < vs.size(); ++m) {
                gp_Pnt x;
                gp_Vec du, dv;
                bs->D1(uEnd, vs[m], x, du, dv);
                // The rolled sections' own tangent there, from the first three (second order).
                const double h1 = us[1], h2 = us[2];
                const gp_XYZ d0 = points[0][m].XYZ(), d1 = points[1][m].XYZ(), d2 = points[2][m].XYZ();
                const gp_XYZ rolledTangent = (d1 - d0) * (h2 / (h1 * (h2 - h1))) - (d2 - d0) * (h1 / (h2 * (h2 - h1)));
                const gp_XYZ bend = (last ? du : -du).XYZ() - rolledTangent;
                for (size_t i = 1; i < rolled.size() && us[i] < fade; ++i) {
                    const double t = 1 - us[i] / fade;
                    points[i][m].Translate(gp_Vec(bend * (us[i] * t * t * t)));
                }
            }
        }

        // New spans after the end, polynomial along (every row weighed as the end's, so that a
        // row's arc is one across): the first row the end's, the second giving the end's tangent
        // (fitted across), the rest fitted to the sections. Spans doubled while the fit misses.
        Net grown = net;
        if (!last)
            grown.Reverse();
        const double join = grown.flat.back();
        // Copies: the fitted rows are added to the net below.
        const std::vector<gp_Pnt> endRow = grown.rows.back();
        const std::vector<double> endWeights = grown.weights.back();
        bool fitted = false;
        for (int spans = kFirstSpans; spans <= kMostSpans && !fitted; spans *= 2) {
            const double width = reach / spans;
            // The new piece alone: its flat knots from the join, clamped at both ends.
            std::vector<double> piece(size_t(p) + 1, 0.0);
            for (int s = 1; s < spans; ++s)
                piece.push_back(width * s);
            piece.insert(piece.end(), size_t(p) + 1, reach);
            const int count = spans + p; // its rows, the first the end's
            std::vector<std::vector<gp_Pnt>> rows(size_t(count), endRow);
            // The second row: the end row moved by the end's tangent, at each point across.
            {
                Squares tangent(nv);
                std::vector<std::pair<int, double>> terms;
                for (size_t m = 0; m < vs.size(); ++m) {
                    gp_Pnt x;
                    gp_Vec du, dv;
                    bs->D1(uEnd, vs[m], x, du, dv);
                    terms.clear();
                    acrossTerms(m, 1, 0, terms, endWeights);
                    tangent.Add(terms, x.XYZ() + (last ? du : -du).XYZ() * (width / p));
                }
                std::vector<gp_XYZ> x;
                if (!tangent.Solve(x))
                    break;
                for (int j = 0; j < nv; ++j)
                    rows[1][size_t(j)] = gp_Pnt(x[size_t(j)]);
            }
            // The rest, by least squares over the sections past the end.
            const int unknowns = (count - 2) * nv;
            if (unknowns <= 0)
                break;
            std::vector<double> bu;
            int fu = 0;
            std::vector<std::pair<int, double>> terms;
            // At section i and point m across: the free rows' terms, the fixed rows' sum.
            auto termsAt = [&](size_t i, size_t m, gp_XYZ &fixed) {
                Basis(piece, p, us[i], bu, fu);
                terms.clear();
                fixed = gp_XYZ();
                for (int a = 0; a <= p; ++a) {
                    const int row = fu + a;
                    if (row < 2) {
                        std::vector<std::pair<int, double>> own;
                        acrossTerms(m, bu[size_t(a)], 0, own, endWeights);
                        for (const auto &[j, c] : own)
                            fixed += rows[size_t(row)][size_t(j - 1)].XYZ() * c;
                    } else {
                        acrossTerms(m, bu[size_t(a)], (row - 2) * nv, terms, endWeights);
                    }
                }
            };
            Squares squares(unknowns);
            for (size_t i = 1; i < rolled.size(); ++i)
                for (size_t m = 0; m < vs.size(); ++m) {
                    gp_XYZ fixed;
                    termsAt(i, m, fixed);
                    squares.Add(terms, points[i][m].XYZ() - fixed);
                }
            std::vector<gp_XYZ> x;
            if (!squares.Solve(x))
                continue;
            for (int a = 0; a < unknowns; ++a)
                rows[size_t(2 + a / nv)][size_t(a % nv)] = gp_Pnt(x[size_t(a)]);
            // Within half the tolerance of every section at every point across.
            double worst = 0;
            for (size_t i = 1; i < rolled.size(); ++i)
                for (size_t m = 0; m < vs.size(); ++m) {
                    gp_XYZ at;
                    termsAt(i, m, at);
                    for (const auto &[a, c] : terms)
                        at += x[size_t(a - 1)] * c;
                    worst = std::max(worst, (at - points[i][m].XYZ()).Modulus());
                }
            if (worst > 0.5 * m_tol)
                continue;
            // Joined: the end knot down to the degree, the piece's knots after it.
            grown.flat.pop_back();
            for (size_t s = size_t(p) + 1; s < piece.size(); ++s)
                grown.flat.push_back(join + piece[s]);
            for (int i = 1; i < count; ++i) {
                grown.rows.push_back(rows[size_t(i)]);
                grown.weights.push_back(endWeights);
            }
            fitted = true;
        }
        if (!fitted)
            continue;
        if (!last)
            grown.Reverse();
        net = std::move(grown);
        grewAny = rolledEnd[end] = true;
    }
    if (!grewAny)
        return nullptr;
    // Made again, then grown across as any free-form face grows, the same way round as the old.
    Handle(Geom_BSplineSurface) made;
    try {
        std::vector<double> knots;
        std::vector<int> mults;
        for (double t : net.flat)
            if (!knots.empty() && std::abs(t - knots.back()) <= 1e-12 * std::max(1.0, std::abs(t)))
                ++mults.back();
            else
                knots.push_back(t), mults.push_back(1);
        TColStd_Array1OfReal uk(1, int(knots.size()));
        TColStd_Array1OfInteger um(1, int(knots.size()));
        for (size_t i = 0; i < knots.size(); ++i)
            uk(int(i) + 1) = knots[i], um(int(i) + 1) = mults[i];
        TColStd_Array1OfReal vk(1, bs->NbVKnots());
        TColStd_Array1OfInteger vm(1, bs->NbVKnots());
        bs->VKnots(vk);
        bs->VMultiplicities(vm);
        TColgp_Array2OfPnt poles(1, int(net.rows.size()), 1, nv);
        TColStd_Array2OfReal w(1, int(net.rows.size()), 1, nv);
        for (size_t i = 0; i < net.rows.size(); ++i)
            for (int j = 0; j < nv; ++j) {
                poles(int(i) + 1, j + 1) = net.rows[i][size_t(j)];
                w(int(i) + 1, j + 1) = net.weights[i][size_t(j)];
            }
        made = new Geom_BSplineSurface(poles, w, uk, vk, um, vm, p, q);
        // An end it could not roll on from grows as any free-form face does; so does it across.
        Handle(Geom_BoundedSurface) sides = made;
        for (int end = 0; end < 2; ++end)
            if (!rolledEnd[end])
                GeomLib::ExtendSurfByLength(sides, length, 1, true, end == 1);
        for (bool after : {true, false})
            GeomLib::ExtendSurfByLength(sides, length, 1, false, after);
        made = Handle(Geom_BSplineSurface)::DownCast(sides);
        if (made.IsNull())
            return nullptr;
        if (!spineInU)
            made->ExchangeUV();
    } catch (const Standard_Failure &) {
        return nullptr;
    }
    // The old domain keeps its points at its parameters.
    double a0, a1, b0, b1;
    was->Bounds(a0, a1, b0, b1);
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            const double u = a0 + (a1 - a0) * i / 4, v = b0 + (b1 - b0) * j / 4;
            if (was->Value(u, v).Distance(made->Value(u, v)) > Precision::Confusion())
                return nullptr;
        }
    if (moved.Form() != gp_Identity)
        made->Transform(moved);
    return made;
}

} // namespace kwm
