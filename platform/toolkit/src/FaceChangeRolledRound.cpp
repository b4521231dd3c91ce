// A free-form round (a rolling-ball blend held as a b-spline) rolled again between the moved
// face and the other face it rests on: the ball's centre found anew section by section, the
// new surface swept by its arcs, and the curves where it touches its supports and the rounds
// it runs into kept for its edges.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Mat.hxx>

#include <algorithm>
#include <cmath>

namespace kwm {

using namespace facechange;

namespace {

// Sections taken along the round: the swept surface interpolates their arcs, and its error
// between them falls with the fourth power of their spacing (at 40, 7.3e-4 off a cone the
// round rests on, where its edge held 1e-6: a gap the edge's tolerance would have to cover).
constexpr int kSections = 120;
// Sections of the first look, which tells most faces that are no such round.
constexpr int kSurvey = 4;
// The widest arc a section may span (a single rational quadratic arc stays well shaped).
constexpr double kWidestArc = 0.95 * M_PI;
// Sections past each end, reaching past it by this share of the round's length, or by this
// share of the moved face's own move where that is more: the faces across a short round's ends
// go on with the move, and a round that stops short of them leaves them nothing to meet.
constexpr int kPast = 3;
constexpr double kReach = 0.15;
constexpr double kReachOfMove = 1.5;
// The share by which a round's radius may vary along it as read from its curvature.
constexpr double kRadiusShare = 1e-2;
// The largest cosine between a support's normal and the spine where the ball touches it.
constexpr double kAcross = 1e-3;
constexpr int kNewtonSteps = 30;

// The surface's signed distance at p along its own normal, with the foot and the normal.
bool Signed(const Handle(Geom_Surface) &s, const gp_Pnt &p, double &d, gp_Pnt &foot, gp_Dir &n)
{
    if (!Project(s, p, foot) || !NormalAt(s, foot, n))
        return false;
    d = gp_Vec(foot, p).Dot(gp_Vec(n));
    return true;
}

// One section of the ball: its centre and where it touches each support.
struct Section {
    gp_Pnt centre, a, b;
    double u = 0; // of the old round's surface, where it touches the moved face
};

} // namespace

bool FaceChangeBody::RollFreeForm(int moved, int round)
{
    // Of the faces it touches smoothly but the moved one, all but one (its other support) must
    // be free-form rounds on the moved face too, rolled with it: a rebuilt round could meet no
    // other face smoothly (a corner patch, a round that slides).
    int supports = 0, acrossEnds = 0;
    // Pieces of its own surface met across its contact's ends that rest on its other support alone
    // are none either: they roll with it. Nor, worked out again so, corner patches across a
    // strip's ends.
    for (int g : TangentNeighbours(round))
        if (g != moved && !(IsFreeForm(SurfaceOfFace(m_ix->oriented[g])) && (SharesAnEdge(g, moved) || RidesAlong(round, moved, g))) &&
            !(PatchAcrossStripEnd(round, moved, g) && ++acrossEnds) && ++supports > 1)
            return false;
    if (acrossEnds > 0 && !RollsAcrossStripEnds(round)) {
        if (RollFreeForm(moved, round, kSurvey, true))
            m_stripEndsDeclined.insert(round);
        return false;
    }
    // A look at a few sections next: most faces asked about are no such round.
    return RollFreeForm(moved, round, kSurvey, true) && RollFreeForm(moved, round, kSections, false);
}

bool FaceChangeBody::RollFreeForm(int moved, int round, int sections, bool survey)
{
    const TopoDS_Face &face = m_ix->oriented[round];
    const Handle(Geom_Surface) old = SurfaceOfFace(face);
    if (!IsFreeForm(old) || St(round).changed)
        return false;
    // The edge along which it rests on the moved face: one, open.
    std::vector<int> withMoved;
    for (TopExp_Explorer x(m_ix->faces(round), TopAbs_EDGE); x.More(); x.Next()) {
        int e = m_ix->edges.FindIndex(x.Current());
        const std::vector<int> &fs = FacesOfEdge(e);
        if (fs.size() == 2 && (fs[0] == moved || fs[1] == moved) &&
            std::find(withMoved.begin(), withMoved.end(), e) == withMoved.end())
            withMoved.push_back(e);
    }
    if (withMoved.size() != 1)
        return false;
    const TopoDS_Edge &contact = TopoDS::Edge(m_ix->edges(withMoved[0]));
    double t0, t1;
    Handle(Geom_Curve) along = BRep_Tool::Curve(contact, t0, t1);
    if (along.IsNull() || BRep_Tool::Degenerated(contact))
        return false;
    // A ring round touches the moved face along a closed edge: its sections close up.
    TopoDS_Vertex ends[2];
    TopExp::Vertices(contact, ends[0], ends[1]);
    const bool ring = ends[0].IsSame(ends[1]);
    // A ring keeps its round's parameters along it (u), so that its seam's parameter curves
    // stay a period apart.
    if (ring && !old->IsUPeriodic())
        return false;
    const Handle(Geom_Surface) wasA = SurfaceOfFace(m_ix->oriented[moved]), nowA = St(moved).surface;

    // Where each section meets the contact.
    auto at = [&](int i) { return t0 + (t1 - t0) * i / sections; };
    // The old ball, section by section along the contact: its radius from the round's
    // curvature across the contact, one for all (to a share that tells a round from a wall).
    std::vector<Section> was(sections + 1);
    std::vector<double> radii;
    for (int i = 0; i <= sections; ++i) {
        const double t = at(i);
        gp_Pnt p, q;
        gp_Vec tangent;
        along->D1(t, p, tangent);
        double u = 0, v = 0;
        if (tangent.Magnitude() <= gp::Resolution() || !Project(old, p, q, &u, &v) ||
            p.Distance(q) > 10 * m_tol + 1e-6)
            return false;
        GeomLProp_SLProps props(old, u, v, 2, Precision::Confusion());
        if (!props.IsCurvatureDefined() || !props.IsNormalDefined())
            return false;
        // The principal curvature across the contact, not the one along it.
        gp_Dir dmax, dmin;
        props.CurvatureDirections(dmax, dmin);
        const gp_Vec along1 = tangent.Normalized();
        const double k = std::abs(gp_Vec(dmax).Dot(along1)) < std::abs(gp_Vec(dmin).Dot(along1)) ? props.MaxCurvature()
                                                                                                : props.MinCurvature();
        if (std::abs(k) <= 1e-12)
            return false;
        radii.push_back(1 / std::abs(k));
        was[i].a = p;
        was[i].u = u;
        was[i].centre = q.Translated(gp_Vec(props.Normal()) / k); // refined below
    }
    std::vector<double> sorted = radii;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double r = sorted[sorted.size() / 2];
    for (double ri : radii)
        if (std::abs(ri - r) > kRadiusShare * r)
            return false;
    // How far the old round's points may stray from a rolling ball's.
    const double fit = std::max(1e-3 * r, 100 * m_tol);
    // Centres the radius off the moved face's old surface, on the side of the round's
    // curvature, and the radius from the round itself.
    double sideA = 0;
    for (Section &s : was) {
        double d;
        gp_Pnt foot;
        gp_Dir n;
        if (!Signed(wasA, s.a, d, foot, n))
            return false;
        const double side = gp_Vec(s.a, s.centre).Dot(gp_Vec(n)) >= 0 ? 1 : -1;
        if (sideA != 0 && side != sideA)
            return false;
        sideA = side;
        s.centre = foot.Translated(gp_Vec(n) * sideA * r);
        if (std::abs(Distance(old, s.centre) - r) > fit)
            return false;
    }
    // The old spine's tangents, from centres a little either side of each: each new centre
    // stays in its old section's plane, which holds the normals of both supports where the
    // ball touches them.
    auto centreAt = [&](double t, gp_Pnt &c) {
        double d;
        gp_Pnt foot;
        gp_Dir n;
        if (!Signed(wasA, along->Value(t), d, foot, n))
            return false;
        c = foot.Translated(gp_Vec(n) * sideA * r);
        return true;
    };
    const double h = 1e-4 * (t1 - t0);
    std::vector<gp_Vec> spine(sections + 1);
    for (int i = 0; i <= sections; ++i) {
        const double t = at(i);
        gp_Pnt before, after;
        gp_Dir n;
        if (!centreAt(t - h, before) || !centreAt(t + h, after))
            return false;
        gp_Vec d(before, after);
        if (d.Magnitude() <= gp::Resolution() || !NormalAt(wasA, was[i].centre, n) ||
            std::abs(gp_Vec(n).Dot(d.Normalized())) > kAcross)
            return false;
        spine[i] = d.Normalized();
    }
    // The other support: the one tangent neighbour every old centre is the radius from.
    int other = 0;
    double sideB = 0;
    for (int g : TangentNeighbours(round)) {
        if (g == moved)
            continue;
        const Handle(Geom_Surface) s = SurfaceOfFace(m_ix->oriented[g]);
        bool all = true;
        double side = 0;
        for (int i = 0; i <= sections && all; ++i) {
            double d;
            gp_Dir n;
            all = Signed(s, was[i].centre, d, was[i].b, n) && std::abs(std::abs(d) - r) <= fit &&
                  (side == 0 || side * d > 0) && std::abs(gp_Vec(n).Dot(spine[i])) <= kAcross;
            side = d >= 0 ? 1 : -1;
        }
        if (!all)
            continue;
        // A face met only across the contact's ends whose surface runs on past them (a piece of
        // the same blend beyond an end) is no support where another face is one.
        if (other != 0 && MetAcrossEnds(round, moved, other) != MetAcrossEnds(round, moved, g)) {
            if (MetAcrossEnds(round, moved, other)) {
                other = g;
                sideB = side;
            }
            continue;
        }
        if (other != 0)
            return false; // two faces it could rest on: not a round of two supports
        other = g;
        sideB = side;
    }
    if (other == 0 || St(other).changed)
        return false;
    // The pieces that roll with it rest on its other support (or on nothing but the round).
    std::vector<int> riding;
    for (int g : TangentNeighbours(round)) {
        if (g == moved || g == other || !RidesAlong(round, moved, g))
            continue;
        for (int h : TangentNeighbours(g))
            if (h != round && h != moved && h != other)
                return false;
        if (St(g).changed)
            return false;
        riding.push_back(g);
    }
    if (survey)
        return true;
    // Where the old ball touched the other support, section by section.
    std::vector<gp_Pnt> wasB(sections + 1);
    {
        const Handle(Geom_Surface) s = SurfaceOfFace(m_ix->oriented[other]);
        for (int i = 0; i <= sections; ++i) {
            double d;
            gp_Dir n;
            if (!Signed(s, was[i].centre, d, wasB[i], n))
                return false;
        }
    }
    const Handle(Geom_Surface) nowB = St(other).surface;
    // Anchors of the new sections: the old centres, and past each end a few more along the
    // spine, so that the new surface reaches past the faces across its ends.
    double oldLength = 0;
    for (int i = 1; i <= sections; ++i)
        oldLength += was[i].centre.Distance(was[i - 1].centre);
    double reach = kReach * oldLength;
    if (const auto &moves = St(moved).trsf)
        reach = std::max(reach, kReachOfMove * moves->TranslationPart().Modulus());
    const int past = ring ? 0 : PastSections(round, moved, kPast, reach, oldLength / sections);
    const double step = past > 0 ? reach / past : 0;
    std::vector<std::pair<gp_Pnt, gp_Vec>> anchors;
    for (int j = past; j >= 1; --j)
        anchors.emplace_back(was[0].centre.Translated(spine[0] * (-step * j)), spine[0]);
    for (int i = 0; i <= sections; ++i)
        anchors.emplace_back(was[i].centre, spine[i]);
    for (int j = 1; j <= past; ++j)
        anchors.emplace_back(was[sections].centre.Translated(spine[sections] * (step * j)), spine[sections]);
    // The new centres: the radius from each new support on its old side (Newton on the two
    // distances and the section's plane), each begun where the last one went.
    std::vector<Section> now(anchors.size());
    auto solveIn = [&](const gp_Pnt &anchor, const gp_Vec &dir, gp_Pnt c, Section &s) {
        c.Translate(dir * gp_Vec(c, anchor).Dot(dir));
        for (int k = 0; k < kNewtonSteps; ++k) {
            double da, db;
            gp_Dir na, nb;
            if (!Signed(nowA, c, da, s.a, na) || !Signed(nowB, c, db, s.b, nb))
                return false;
            gp_Mat m(gp_Vec(na).XYZ(), gp_Vec(nb).XYZ(), dir.XYZ());
            m.Transpose(); // rows: the two normals and the spine
            if (std::abs(m.Determinant()) < kAcross)
                return false;
            const gp_XYZ rhs(sideA * r - da, sideB * r - db, gp_Vec(c, anchor).Dot(dir));
            const gp_XYZ move = m.Inverted() * rhs;
            c.Translate(gp_Vec(move));
            if (move.Modulus() < 1e-3 * m_tol && std::abs(rhs.X()) < 1e-2 * m_tol && std::abs(rhs.Y()) < 1e-2 * m_tol) {
                s.centre = c;
                return true;
            }
        }
        return false;
    };
    auto solve = [&](size_t i, const gp_Pnt &c) { return solveIn(anchors[i].first, anchors[i].second, c, now[i]); };
    const size_t firstOld = past, lastOld = past + sections;
    for (size_t i = firstOld; i <= lastOld; ++i) {
        gp_Pnt from = i > firstOld ? now[i - 1].centre.Translated(gp_Vec(anchors[i - 1].first, anchors[i].first))
                                   : anchors[i].first;
        if (!solve(i, from))
            return false;
    }
    // Past the ends as far as the supports reach.
    size_t lo = firstOld, hi = lastOld;
    while (lo > 0 && solve(lo - 1, now[lo].centre.Translated(gp_Vec(anchors[lo].first, anchors[lo - 1].first))))
        --lo;
    while (hi + 1 < anchors.size() &&
           solve(hi + 1, now[hi].centre.Translated(gp_Vec(anchors[hi].first, anchors[hi + 1].first))))
        ++hi;
    if (ring)
        now[lastOld] = now[firstOld]; // closed exactly
    now = std::vector<Section>(now.begin() + lo, now.begin() + hi + 1);
    const int endAt[2] = {static_cast<int>(firstOld - lo), static_cast<int>(lastOld - lo)};
    // Each section's arc, from the moved support to the other, as a rational quadratic: its
    // ends' weights 1, its middle's the cosine of half its angle.
    const int n = static_cast<int>(now.size());
    TColgp_Array2OfPnt homogeneous(1, 3, 1, n); // weighted poles
    TColStd_Array2OfReal weights(1, 3, 1, n);
    Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, n);
    double length = 0;
    for (int i = 0; i < n; ++i) {
        const Section &s = now[i];
        gp_Vec ca(s.centre, s.a), cb(s.centre, s.b);
        double angle = ca.Angle(cb);
        if (angle <= 1e-6 || angle > kWidestArc)
            return false;
        gp_Vec bisector = ca + cb;
        if (bisector.Magnitude() <= gp::Resolution())
            return false;
        double w = std::cos(angle / 2);
        gp_Pnt mid = s.centre.Translated(bisector.Normalized() * (r / w));
        homogeneous(1, i + 1) = s.a;
        homogeneous(2, i + 1) = gp_Pnt(mid.XYZ() * w);
        homogeneous(3, i + 1) = s.b;
        weights(1, i + 1) = 1, weights(2, i + 1) = w, weights(3, i + 1) = 1;
        if (i > 0)
            length += s.centre.Distance(now[i - 1].centre);
        params->SetValue(i + 1, length);
    }
    if (ring) {
        // The old parameters along the ring, unwrapped, rising over one period.
        const double period = old->UPeriod();
        double u = was[0].u;
        params->SetValue(1, u);
        for (int i = 1; i < n; ++i) {
            double step = std::remainder(was[i].u - was[i - 1].u, period);
            if (step <= 0)
                return false;
            u += step;
            params->SetValue(i + 1, u);
        }
        if (std::abs(u - was[0].u - period) > 1e-9 * period)
            return false;
    }
    if (length <= 10 * m_tol)
        return false;
    // Each row of poles (its weights along) interpolated over the sections, all at the same
    // parameters, so that the rows share one knot vector: u runs along the spine, v across.
    Handle(Geom_BSplineSurface) swept;
    try {
        std::vector<Handle(Geom_BSplineCurve)> rows, rowWeights;
        // A ring's rows are periodic: its last section, the first again, is left out. The
        // weights ride as x beside a coordinate that tells the sections apart.
        const int count = ring ? n - 1 : n;
        for (int row = 1; row <= 3; ++row) {
            Handle(TColgp_HArray1OfPnt) pts = new TColgp_HArray1OfPnt(1, count), ws = new TColgp_HArray1OfPnt(1, count);
            for (int i = 1; i <= count; ++i) {
                const double turn = 2 * M_PI * (params->Value(i) - params->Value(1)) / (params->Value(n) - params->Value(1));
                pts->SetValue(i, homogeneous(row, i));
                ws->SetValue(i, ring ? gp_Pnt(weights(row, i), std::cos(turn), std::sin(turn))
                                     : gp_Pnt(weights(row, i), params->Value(i), 0));
            }
            GeomAPI_Interpolate ip(pts, params, ring, Precision::Confusion());
            GeomAPI_Interpolate iw(ws, params, ring, Precision::Confusion());
            ip.Perform();
            iw.Perform();
            if (!ip.IsDone() || !iw.IsDone())
                return false;
            rows.push_back(ip.Curve());
            rowWeights.push_back(iw.Curve());
        }
        const Handle(Geom_BSplineCurve) &first = rows[0];
        const int m = first->NbPoles();
        TColgp_Array2OfPnt poles(1, m, 1, 3);
        TColStd_Array2OfReal w(1, m, 1, 3);
        for (int row = 0; row < 3; ++row) {
            if (rows[row]->NbPoles() != m || rowWeights[row]->NbPoles() != m)
                return false;
            for (int j = 1; j <= m; ++j) {
                double wj = rowWeights[row]->Pole(j).X();
                if (wj <= 1e-6)
                    return false;
                poles(j, row + 1) = gp_Pnt(rows[row]->Pole(j).XYZ() / wj);
                w(j, row + 1) = wj;
            }
        }
        TColStd_Array1OfReal vKnots(1, 2), uKnots(1, first->NbKnots());
        TColStd_Array1OfInteger vMults(1, 2), uMults(1, first->NbKnots());
        vKnots(1) = 0, vKnots(2) = 1, vMults(1) = vMults(2) = 3;
        first->Knots(uKnots);
        first->Multiplicities(uMults);
        swept = new Geom_BSplineSurface(poles, w, uKnots, vKnots, uMults, vMults, first->Degree(), 2, ring);
    } catch (const Standard_Failure &) {
        return false;
    }
    if (swept.IsNull())
        return false;
    // The new surface faces the way the old one did.
    {
        const Section &s = was[sections / 2];
        gp_Dir nOld, nNew;
        // A point of each arc's middle: the centre moved a radius towards both contacts.
        gp_Vec out = gp_Vec(s.centre, s.a).Normalized() + gp_Vec(s.centre, s.b).Normalized();
        if (out.Magnitude() <= gp::Resolution())
            return false;
        gp_Pnt p = s.centre.Translated(out.Normalized() * r);
        const Section &t = now[(endAt[0] + endAt[1]) / 2];
        gp_Vec outNew = gp_Vec(t.centre, t.a).Normalized() + gp_Vec(t.centre, t.b).Normalized();
        gp_Pnt pNew = t.centre.Translated(outNew.Normalized() * r);
        if (!NormalAt(old, p, nOld) || !NormalAt(swept, pNew, nNew))
            return false;
        if (gp_Vec(nOld).Dot(gp_Vec(nNew)) < 0)
            swept->VReverse();
    }
    // The curves its edges take: along each support its boundary there, across an end
    // tangent to another round the section's arc.
    double u0, u1, v0, v1;
    swept->Bounds(u0, u1, v0, v1);
    Handle(Geom_Curve) iso0 = swept->VIso(v0), iso1 = swept->VIso(v1);
    const gp_Pnt aMid = now[(endAt[0] + endAt[1]) / 2].a;
    double ta, da, tb, db;
    if (!ProjectOnCurve(iso0, aMid, ta, da) || !ProjectOnCurve(iso1, aMid, tb, db))
        return false;
    const Handle(Geom_Curve) onA = da <= db ? iso0 : iso1, onB = da <= db ? iso1 : iso0;
    std::map<int, Handle(Geom_Curve)> curves;
    const std::vector<int> touching = TangentNeighbours(round);
    auto arc = [&](const Section &s) -> Handle(Geom_Curve) {
        gp_Vec ca(s.centre, s.a), cb(s.centre, s.b);
        gp_Vec normal = ca.Crossed(cb);
        if (normal.Magnitude() <= gp::Resolution())
            return nullptr;
        return new Geom_Circle(gp_Ax2(s.centre, gp_Dir(normal), gp_Dir(ca)), r);
    };
    for (TopExp_Explorer x(m_ix->faces(round), TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Edge &e = TopoDS::Edge(x.Current());
        int ei = m_ix->edges.FindIndex(e);
        const std::vector<int> &fs = FacesOfEdge(ei);
        if (BRep_Tool::Degenerated(e))
            continue;
        if (fs.size() == 1 && ring && BRep_Tool::IsClosed(e, TopoDS::Face(m_ix->faces(round)))) {
            // The ring's seam: the section where its contact starts and ends.
            if (Handle(Geom_Curve) c = arc(now[endAt[0]]))
                curves[ei] = c;
            continue;
        }
        if (fs.size() != 2)
            continue;
        int g = fs[0] == round ? fs[1] : fs[0];
        if (g == moved) {
            curves[ei] = onA;
        } else if (g == other) {
            curves[ei] = onB;
        } else if (std::find(touching.begin(), touching.end(), g) != touching.end()) {
            // The end section at the contact's end it starts from, when the old edge is that
            // section's arc.
            TopoDS_Vertex v0e, v1e;
            TopExp::Vertices(e, v0e, v1e);
            int end = -1;
            for (int k = 0; k < 2; ++k)
                if (ends[k].IsSame(v0e) || ends[k].IsSame(v1e))
                    end = k;
            if (end < 0)
                continue;
            const gp_Pnt v = BRep_Tool::Pnt(ends[end]);
            const int i = v.Distance(was[0].a) <= v.Distance(was[sections].a) ? 0 : sections;
            if (std::abs(EdgeMid(e).Distance(was[i].centre) - r) > fit)
                continue;
            // At the moved face's seam, the section the seam's motion carries the old one to.
            Section at = now[endAt[i == 0 ? 0 : 1]];
            if (const auto carried = SeamEndMotion(moved, ends[end], was[i].centre, spine[i], fit))
                if (!solveIn(was[i].centre.Transformed(*carried), spine[i].Transformed(*carried), at.centre, at))
                    return false;
            if (Handle(Geom_Curve) c = arc(at))
                curves[ei] = c;
        }
    }
    // The pieces that ride along take the new surface: their edges along the supports the new
    // contacts, and those with the round where each of their points goes, at the same share of
    // its section's arc (the section found by its ball's centre).
    auto carry = [&](const gp_Pnt &p, gp_Pnt &q) {
        gp_Dir normal;
        if (!NormalAt(old, p, normal))
            return false;
        double best = 1e100, t = 0;
        int at = -1;
        gp_Pnt centre;
        for (double side : {1.0, -1.0}) {
            const gp_Pnt c = p.Translated(gp_Vec(normal) * (side * r));
            for (int i = 0; i < sections; ++i) {
                const gp_Vec seg(was[i].centre, was[i + 1].centre);
                const double len2 = seg.SquareMagnitude();
                if (len2 <= gp::Resolution())
                    continue;
                const double ti = std::clamp(gp_Vec(was[i].centre, c).Dot(seg) / len2, 0.0, 1.0);
                const double d = c.Distance(was[i].centre.Translated(seg * ti));
                if (d < best)
                    best = d, t = ti, at = i, centre = c;
            }
        }
        if (at < 0 || best > 10 * fit)
            return false;
        auto lerp = [&](const gp_Pnt &a, const gp_Pnt &b) { return gp_Pnt(a.XYZ() * (1 - t) + b.XYZ() * t); };
        const gp_Vec ca(centre, lerp(was[at].a, was[at + 1].a)), cb(centre, lerp(wasB[at], wasB[at + 1]));
        const double whole = ca.Angle(cb);
        if (whole <= 1e-9)
            return false;
        const double share = ca.Angle(gp_Vec(centre, p)) / whole;
        const int j = static_cast<int>(firstOld + at - lo);
        if (j < 0 || j + 1 >= n)
            return false;
        const gp_Pnt c = lerp(now[j].centre, now[j + 1].centre);
        const gp_Vec na(c, lerp(now[j].a, now[j + 1].a)), nb(c, lerp(now[j].b, now[j + 1].b));
        const gp_Vec axis = na.Crossed(nb);
        if (axis.Magnitude() <= gp::Resolution() || na.Magnitude() <= gp::Resolution())
            return false;
        const gp_Pnt guess = c.Translated(na.Normalized().Rotated(gp_Ax1(gp::Origin(), gp_Dir(axis)), share * na.Angle(nb)) * r);
        return Project(swept, guess, q);
    };
    std::map<int, Handle(Geom_Curve)> pieceCurves;
    for (int piece : riding)
        for (int e : m_ix->faceEdges[piece]) {
            const std::vector<int> &fs = FacesOfEdge(e);
            const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
            if (fs.size() != 2 || BRep_Tool::Degenerated(edge))
                continue;
            const int g = fs[0] == piece ? fs[1] : fs[0];
            if (g == moved || g == other) {
                pieceCurves[e] = g == moved ? onA : onB;
                continue;
            }
            if (g != round && !Smooth(e))
                continue; // a sharp edge: cut again where its faces cross
            if (g != round)
                return false;
            double f0, f1;
            Handle(Geom_Curve) was3d = BRep_Tool::Curve(edge, f0, f1);
            if (was3d.IsNull())
                return false;
            constexpr int kAlong = 24;
            TColgp_Array1OfPnt points(1, kAlong + 1);
            TColStd_Array1OfReal at(1, kAlong + 1);
            for (int k = 0; k <= kAlong; ++k) {
                at(k + 1) = f0 + (f1 - f0) * k / kAlong;
                gp_Pnt q;
                if (!carry(was3d->Value(at(k + 1)), q))
                    return false;
                points(k + 1) = q;
            }
            GeomAPI_PointsToBSpline fitted(points, at, 3, 8, GeomAbs_C2, 1e-9);
            if (!fitted.IsDone())
                return false;
            // On the new surface between the points too.
            for (int k = 0; k < kAlong; ++k)
                if (Distance(swept, fitted.Curve()->Value(0.5 * (at(k + 1) + at(k + 2)))) > 10 * m_tol + 1e-7)
                    return false;
            pieceCurves[e] = fitted.Curve();
        }
    for (int piece : riding) {
        FaceState &ps = St(piece);
        ps.changed = true;
        ps.trsf.reset();
        ps.surface = swept;
        ps.blendParams = {r, r};
        m_mod->surfaces.Bind(m_ix->faces(piece), swept);
    }
    for (const auto &[e, c] : pieceCurves)
        curves[e] = c;
    FaceState &st = St(round);
    st.changed = true;
    st.trsf.reset(); // not a rigid motion
    st.surface = swept;
    st.blendParams = {r, r};
    m_mod->surfaces.Bind(m_ix->faces(round), swept);
    for (const auto &[e, c] : curves)
        m_rolled[e] = c;
    return true;
}

} // namespace kwm
