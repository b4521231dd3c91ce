// Two spline faces sharing an edge shown to come near each other only beside that edge: the clash
// check's walk along a tangent seam between two rounds' pieces, or a patch and the round it
// continues, takes up to seconds a pair, where halving the two faces' pieces takes a fraction.
#include "FaceChangeTools.h"

#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box2d.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <GeomConvert_BSplineSurfaceToBezierSurface.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Curve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColGeom_Array2OfBezierSurface.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

namespace kwm::facechange {

namespace {

// A rational Bezier piece of a face's surface (poles row by row, n along u, m along v, weights
// positive: the piece lies in its poles' hull) over its parameter box.
struct Piece {
    std::vector<gp_XYZ> poles;
    std::vector<double> weights;
    int n = 0, m = 0;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    gp_XYZ centre;
    double radius = 0; // of the poles about their centre
    gp_XYZ low, high;  // the poles' box
    const gp_XYZ &At(int i, int j) const { return poles[size_t(i * m + j)]; }
    void Measure()
    {
        centre = gp_XYZ(0, 0, 0);
        for (const gp_XYZ &p : poles)
            centre += p;
        centre /= double(poles.size());
        radius = 0;
        low = high = poles.front();
        for (const gp_XYZ &p : poles) {
            radius = std::max(radius, (p - centre).Modulus());
            for (int k = 1; k <= 3; ++k) {
                low.SetCoord(k, std::min(low.Coord(k), p.Coord(k)));
                high.SetCoord(k, std::max(high.Coord(k), p.Coord(k)));
            }
        }
    }
};

// The two halves of a piece at the middle of u (alongU) or of v: de Casteljau on the weighted poles.
void Halve(const Piece &q, bool alongU, Piece &a, Piece &b)
{
    a = q, b = q;
    const int len = alongU ? q.n : q.m, other = alongU ? q.m : q.n;
    std::vector<gp_XYZ> p(static_cast<size_t>(len));
    std::vector<double> w(static_cast<size_t>(len));
    for (int o = 0; o < other; ++o) {
        auto index = [&](int k) { return size_t(alongU ? k * q.m + o : o * q.m + k); };
        for (int k = 0; k < len; ++k)
            w[size_t(k)] = q.weights[index(k)], p[size_t(k)] = q.poles[index(k)] * w[size_t(k)];
        for (int k = 0; k < len; ++k) {
            const size_t last = size_t(len - 1 - k);
            a.weights[index(k)] = w[0], a.poles[index(k)] = p[0] / w[0];
            b.weights[index(len - 1 - k)] = w[last], b.poles[index(len - 1 - k)] = p[last] / w[last];
            for (size_t i = 0; i < last; ++i)
                p[i] = 0.5 * (p[i] + p[i + 1]), w[i] = 0.5 * (w[i] + w[i + 1]);
        }
    }
    if (alongU)
        a.u1 = b.u0 = 0.5 * (q.u0 + q.u1);
    else
        a.v1 = b.v0 = 0.5 * (q.v0 + q.v1);
    a.Measure();
    b.Measure();
}

// The Bezier pieces of a face's non-periodic b-spline surface over the face's parameter box;
// false for other surfaces or weights that are not positive.
bool PiecesOf(const TopoDS_Face &face, std::vector<Piece> &out)
{
    auto spline = Handle(Geom_BSplineSurface)::DownCast(Basis(BRep_Tool::Surface(face)));
    if (spline.IsNull() || spline->IsUPeriodic() || spline->IsVPeriodic())
        return false;
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    return EachBezierPatch(spline, u0, u1, v0, v1,
                           [&](const Handle(Geom_BezierSurface) &z, double p0, double p1, double q0, double q1) {
                               Piece p;
                               p.n = z->NbUPoles(), p.m = z->NbVPoles();
                               for (int s = 1; s <= p.n; ++s)
                                   for (int t = 1; t <= p.m; ++t) {
                                       const double w = z->Weight(s, t);
                                       if (!(w > 0))
                                           return false;
                                       p.poles.push_back(z->Pole(s, t).XYZ());
                                       p.weights.push_back(w);
                                   }
                               p.u0 = p0, p.u1 = p1, p.v0 = q0, p.v1 = q1;
                               p.Measure();
                               out.push_back(std::move(p));
                               return true;
                           });
}

// Where a face's boundary runs in its parameters (boxes of its edges' parameter curves, piece by
// piece), to drop pieces of its surface that lie wholly outside it.
class Outline {
public:
    explicit Outline(const TopoDS_Face &face) : m_inside(face, Precision::PConfusion())
    {
        constexpr int kSpans = 64;
        for (TopExp_Explorer x(face, TopAbs_EDGE); x.More(); x.Next()) {
            double t0, t1;
            const Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(TopoDS::Edge(x.Current()), face, t0, t1);
            if (c.IsNull()) {
                m_known = false;
                continue;
            }
            Edge spans;
            for (int k = 0; k < kSpans; ++k) {
                Bnd_Box2d box;
                BndLib_Add2dCurve::Add(c, t0 + (t1 - t0) * k / kSpans, t0 + (t1 - t0) * (k + 1) / kSpans,
                                       Precision::PConfusion(), box);
                if (box.IsVoid())
                    continue;
                std::array<double, 4> b;
                box.Get(b[0], b[1], b[2], b[3]);
                spans.spans.push_back(b);
                for (int i = 0; i < 2; ++i)
                    spans.all[size_t(i)] = std::min(spans.all[size_t(i)], b[size_t(i)]),
                    spans.all[size_t(i + 2)] = std::max(spans.all[size_t(i + 2)], b[size_t(i + 2)]);
            }
            m_edges.push_back(std::move(spans));
        }
    }
    bool Outside(const Piece &q)
    {
        if (!m_known)
            return false;
        auto meets = [&](const std::array<double, 4> &b) {
            return !(b[2] < q.u0 || b[0] > q.u1 || b[3] < q.v0 || b[1] > q.v1);
        };
        for (const Edge &e : m_edges)
            if (meets(e.all))
                for (const std::array<double, 4> &b : e.spans)
                    if (meets(b))
                        return false;
        return m_inside.Perform(gp_Pnt2d(0.5 * (q.u0 + q.u1), 0.5 * (q.v0 + q.v1))) == TopAbs_OUT;
    }

private:
    // Boxes as umin, vmin, umax, vmax: of an edge's spans, and of them all.
    struct Edge {
        std::vector<std::array<double, 4>> spans;
        std::array<double, 4> all{Precision::Infinite(), Precision::Infinite(), -Precision::Infinite(),
                                  -Precision::Infinite()};
    };
    BRepTopAdaptor_FClass2d m_inside;
    std::vector<Edge> m_edges;
    bool m_known = true;
};

// Chords of the shared edges, each with the reach within which a point near it is taken to lie
// on the edge: the band less how far the edge strays from the chord.
struct Chord {
    gp_XYZ from, to;
    double reach = 0;
    double Distance(const gp_XYZ &p) const
    {
        const gp_XYZ d = to - from;
        const double l2 = d.SquareModulus();
        const double t = l2 > 0 ? std::clamp((p - from).Dot(d) / l2, 0.0, 1.0) : 0.0;
        return (p - (from + t * d)).Modulus();
    }
};

// A face's pieces and their halves, each halved once however many pairs ask: halves wholly outside
// the face are left out.
class PieceTree {
public:
    PieceTree(const TopoDS_Face &face, std::vector<Piece> roots, double smallest)
        : m_outline(face), m_smallest(smallest)
    {
        for (Piece &p : roots)
            if (!m_outline.Outside(p))
                m_roots.push_back(Add(std::move(p)));
    }
    const std::vector<int> &Roots() const { return m_roots; }
    const Piece &At(int i) const { return m_pieces[size_t(i)]; }
    // Whether the piece was halved before (its halves then come the same way whatever is asked).
    bool Halved(int i) const { return m_way[size_t(i)] >= 0; }
    // The halves of a piece, null when it is too small to halve: across the direction whose rows
    // run most nearly along the given one (a unit vector; none: the longer way), unless that
    // direction's own rows are what is long.
    const std::vector<int> *Halves(int i, const gp_XYZ *along)
    {
        if (m_way[size_t(i)] >= 0)
            return &m_halves[size_t(i)];
        const Piece &q = m_pieces[size_t(i)];
        double lu, lv;
        PoleLegs(q.poles, q.n, q.m, lu, lv);
        if (!(std::max(lu, lv) > m_smallest))
            return nullptr;
        bool alongU = lu >= lv;
        if (along) {
            gp_XYZ eu(0, 0, 0), ev(0, 0, 0);
            for (int c = 0; c < q.m; ++c)
                eu += q.At(q.n - 1, c) - q.At(0, c);
            for (int r = 0; r < q.n; ++r)
                ev += q.At(r, q.m - 1) - q.At(r, 0);
            const double su = std::abs(eu.Dot(*along)) / std::max(eu.Modulus(), 1e-300);
            const double sv = std::abs(ev.Dot(*along)) / std::max(ev.Modulus(), 1e-300);
            // u rows run along the edge where sv < su: halved across them (in v) while v is long.
            const bool vAcross = su >= sv;
            const double across = vAcross ? lv : lu, other = vAcross ? lu : lv;
            alongU = vAcross ? !(across > m_smallest && across * (q.m - 1) >= 0.25 * other * (q.n - 1))
                             : (across > m_smallest && across * (q.n - 1) >= 0.25 * other * (q.m - 1));
        }
        Piece h[2];
        Halve(m_pieces[size_t(i)], alongU, h[0], h[1]);
        std::vector<int> made;
        for (Piece &p : h)
            if (!m_outline.Outside(p))
                made.push_back(Add(std::move(p)));
        m_halves[size_t(i)] = std::move(made);
        m_way[size_t(i)] = alongU ? 0 : 1;
        return &m_halves[size_t(i)];
    }

private:
    int Add(Piece p)
    {
        m_pieces.push_back(std::move(p));
        m_halves.emplace_back();
        m_way.push_back(-1);
        return int(m_pieces.size()) - 1;
    }
    Outline m_outline;
    double m_smallest;
    std::deque<Piece> m_pieces;
    std::deque<std::vector<int>> m_halves;
    std::vector<int> m_way; // halved in u (0), in v (1), not yet (-1)
    std::vector<int> m_roots;
};

} // namespace

bool EachBezierPatch(const Handle(Geom_BSplineSurface) &spline, double u0, double u1, double v0, double v1,
                     const std::function<bool(const Handle(Geom_BezierSurface) &, double, double, double, double)> &visit)
{
    auto segment = Handle(Geom_BSplineSurface)::DownCast(spline->Copy());
    segment->Segment(u0, u1, v0, v1);
    GeomConvert_BSplineSurfaceToBezierSurface split(segment);
    TColGeom_Array2OfBezierSurface patches(1, split.NbUPatches(), 1, split.NbVPatches());
    split.Patches(patches);
    TColStd_Array1OfReal uKnots(1, split.NbUPatches() + 1), vKnots(1, split.NbVPatches() + 1);
    split.UKnots(uKnots);
    split.VKnots(vKnots);
    for (int i = 1; i <= patches.ColLength(); ++i)
        for (int j = 1; j <= patches.RowLength(); ++j)
            if (!visit(patches(i, j), uKnots(i), uKnots(i + 1), vKnots(j), vKnots(j + 1)))
                return false;
    return true;
}

void PoleLegs(const std::vector<gp_XYZ> &poles, int n, int m, double &lu, double &lv)
{
    lu = lv = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) {
            const gp_XYZ &p = poles[size_t(i * m + j)];
            if (i + 1 < n)
                lu = std::max(lu, (poles[size_t((i + 1) * m + j)] - p).Modulus());
            if (j + 1 < m)
                lv = std::max(lv, (poles[size_t(i * m + j + 1)] - p).Modulus());
        }
}

// Pairs of pieces, one of each face, are halved (the larger) until each pair's poles lie apart by
// more than the reach and the faces' tolerances along the line between their centres or an axis
// (their hulls, which hold the pieces, then do), or lie together within the band about one chord
// of a shared edge: every point a chord's band holds lies within the band of the edge (the edge
// between a chord's ends strays from it by less than the band's share kept for that, and passes
// through every plane across the chord between them). Pieces wholly outside their face drop out.
// The band is a hundred times what the walk takes for the edge (its tolerance and the reach): the
// two may touch or cross there, as they may within the tube's band of a tangent torus.
bool SplineNeighboursApart(const TopoDS_Face &a, const TopoDS_Face &b, const std::vector<TopoDS_Edge> &shared,
                           double reach)
{
    constexpr double kBand = 100;      // the band in what the walk takes for the edge
    constexpr long kMostPairs = 200000; // looked at before the walk is left to answer
    for (const TopoDS_Face *f : {&a, &b})
        if (Handle(Geom_BSplineSurface)::DownCast(Basis(BRep_Tool::Surface(*f))).IsNull())
            return false;
    try {
        std::vector<Piece> pa, pb;
        if (!PiecesOf(a, pa) || !PiecesOf(b, pb))
            return false;
        // Each shared edge in chords halved until the edge strays from each (read at seven points
        // between its ends, taken twice) by at most an eighth of the band.
        std::vector<Chord> chords;
        for (const TopoDS_Edge &e : shared) {
            if (BRep_Tool::Degenerated(e))
                continue;
            double f, l;
            const Handle(Geom_Curve) curve = BRep_Tool::Curve(e, f, l);
            if (curve.IsNull())
                return false;
            const double band = kBand * (BRep_Tool::Tolerance(e) + reach);
            std::vector<std::pair<double, double>> spans{{f, l}};
            while (!spans.empty()) {
                const auto [t0, t1] = spans.back();
                spans.pop_back();
                Chord c{curve->Value(t0).XYZ(), curve->Value(t1).XYZ(), 0};
                double stray = 0;
                for (int k = 1; k < 8; ++k)
                    stray = std::max(stray, c.Distance(curve->Value(t0 + k * (t1 - t0) / 8).XYZ()));
                if (2 * stray > band / 8) {
                    if (chords.size() + spans.size() > 4096)
                        return false;
                    spans.emplace_back(0.5 * (t0 + t1), t1);
                    spans.emplace_back(t0, 0.5 * (t0 + t1));
                    continue;
                }
                c.reach = band - 2 * stray;
                chords.push_back(c);
            }
        }
        if (chords.empty())
            return false;
        const double gap = reach + BRep_Tool::Tolerance(a) + BRep_Tool::Tolerance(b);
        PieceTree treeA(a, std::move(pa), gap), treeB(b, std::move(pb), gap);
        std::vector<std::pair<int, int>> stack;
        for (int x : treeA.Roots())
            for (int y : treeB.Roots())
                stack.emplace_back(x, y);
        auto apart = [&](const Piece &x, const Piece &y) {
            const gp_XYZ d = y.centre - x.centre;
            const double length = d.Modulus();
            auto along = [&](const gp_XYZ &dir) {
                double x0 = Precision::Infinite(), x1 = -x0, y0 = x0, y1 = -x0;
                for (const gp_XYZ &p : x.poles)
                    x0 = std::min(x0, p.Dot(dir)), x1 = std::max(x1, p.Dot(dir));
                for (const gp_XYZ &p : y.poles)
                    y0 = std::min(y0, p.Dot(dir)), y1 = std::max(y1, p.Dot(dir));
                return y0 - x1 > gap || x0 - y1 > gap;
            };
            for (int k = 1; k <= 3; ++k)
                if (y.low.Coord(k) - x.high.Coord(k) > gap || x.low.Coord(k) - y.high.Coord(k) > gap)
                    return true;
            return length > 0 && along(d / length);
        };
        // Whether both pieces' poles lie within one chord's band (chords near their middle tried).
        double widest = 0;
        for (const Chord &c : chords)
            widest = std::max(widest, c.reach);
        auto banded = [&](const Piece &x, const Piece &y) {
            const gp_XYZ middle = 0.5 * (x.centre + y.centre);
            const double spread = std::max(x.radius, y.radius) + 0.5 * (x.centre - y.centre).Modulus();
            if (spread > 2 * widest)
                return false;
            for (const Chord &c : chords) {
                if (c.Distance(middle) + spread > 2 * c.reach)
                    continue;
                bool within = true;
                for (const Piece *q : {&x, &y})
                    for (size_t i = 0; i < q->poles.size() && within; ++i)
                        within = c.Distance(q->poles[i]) <= c.reach;
                if (within)
                    return true;
            }
            return false;
        };
        long looked = 0;
        while (!stack.empty()) {
            if (++looked > kMostPairs)
                return false;
            const auto [x, y] = stack.back();
            stack.pop_back();
            const Piece &px = treeA.At(x), &py = treeB.At(y);
            if (apart(px, py) || banded(px, py))
                continue;
            // The larger piece halved; one too small to halve is not shown.
            const bool first = px.radius >= py.radius;
            // Beside a chord, halved across it.
            const Piece &q = first ? px : py;
            PieceTree &tree = first ? treeA : treeB;
            const Chord *near = nullptr;
            if (!tree.Halved(first ? x : y))
                for (const Chord &c : chords)
                    if (c.Distance(q.centre) <= q.radius + c.reach &&
                        (!near || c.Distance(q.centre) < near->Distance(q.centre)))
                        near = &c;
            gp_XYZ along;
            if (near)
                along = (near->to - near->from).Normalized();
            const std::vector<int> *halves = tree.Halves(first ? x : y, near ? &along : nullptr);
            if (!halves)
                return false;
            for (int h : *halves)
                stack.emplace_back(first ? h : x, first ? y : h);
        }
    } catch (const Standard_Failure &) {
        return false;
    }
    return true;
}

} // namespace kwm::facechange
