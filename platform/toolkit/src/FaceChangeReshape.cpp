// Free-form patches reshaped among their moved neighbours: a b-spline face the request leaves,
// beside faces the change moves or makes again, keeps its kind and parameters while its poles
// move so that it meets each neighbour along the same edge (on the neighbour's new surface, and
// tangent to it where it was); its edges are then taken from the new surface along their
// parameter curves.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <BSplCLib.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS.hxx>
#include <math_Gauss.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

// The displacement is a smooth field over the face's parameter box, held at a grid of nodes
// this many a side at most; the poles take it at their Greville points.
constexpr int kGrid = 6;
// Poles the box holds along each direction before the field is laid on them (knots are put in
// where it holds fewer, so that rows near opposite sides move apart).
constexpr int kPolesInBox = 8;
constexpr int kSamplesPerEdge = 16;
constexpr int kRounds = 10;
// Normals of faces tangent along an edge agree this closely once reshaped (or as closely as
// they did as read).
constexpr double kTangent = 1e-7;
// The new surface turns no normal further than this from the old one: a reshape, not a fold.
constexpr double kTurn = 0.5;

// The clamped b-spline basis of the field along one direction: degree up to 3 on `nodes` values
// spread evenly over [a, b], at the parameter t (clamped to the interval).
void FieldBasis(int nodes, double a, double b, double t, std::vector<double> &out)
{
    out.assign(nodes, 0.0);
    if (nodes == 1) {
        out[0] = 1;
        return;
    }
    const int degree = std::min(3, nodes - 1);
    const int spans = nodes - degree;
    TColStd_Array1OfReal flat(1, nodes + degree + 1);
    for (int i = 1; i <= nodes + degree + 1; ++i) {
        const int k = std::clamp(i - degree - 1, 0, spans);
        flat(i) = a + (b - a) * k / spans;
    }
    t = std::clamp(t, a, b);
    math_Matrix basis(1, 1, 1, degree + 1);
    int first = 0;
    if (BSplCLib::EvalBsplineBasis(0, degree + 1, flat, t, first, basis) != 0)
        return;
    for (int k = 0; k <= degree; ++k)
        if (first - 1 + k >= 0 && first - 1 + k < nodes)
            out[first - 1 + k] = basis(1, k + 1);
}

// The point of the surface nearest p and the surface's normal there, by Newton's steps from
// (u, v), which keep where they end for the next call (a search of the whole surface when
// they do not settle: far from the answer).
bool Nearest(const Handle(Geom_Surface) &s, const gp_Pnt &p, double &u, double &v, gp_Pnt &q, gp_Dir &n)
{
    for (int k = 0; k < 12; ++k) {
        gp_Pnt x;
        gp_Vec su, sv, suu, svv, suv;
        s->D2(u, v, x, su, sv, suu, svv, suv);
        const gp_Vec r(p, x);
        const double a = su.Dot(su) + r.Dot(suu), b = su.Dot(sv) + r.Dot(suv), c = sv.Dot(sv) + r.Dot(svv);
        const double det = a * c - b * b;
        if (!(std::abs(det) > 1e-300))
            break;
        const double du = -(c * r.Dot(su) - b * r.Dot(sv)) / det, dv = -(a * r.Dot(sv) - b * r.Dot(su)) / det;
        u += du;
        v += dv;
        if (std::abs(du) * su.Magnitude() + std::abs(dv) * sv.Magnitude() < 1e-13 * (1 + p.XYZ().Modulus())) {
            s->D1(u, v, q, su, sv);
            const gp_Vec m = su.Crossed(sv);
            if (m.Magnitude() > 1e-300) {
                n = gp_Dir(m);
                return true;
            }
            break;
        }
    }
    return Project(s, p, q, &u, &v) && NormalAt(s, q, n);
}

// The Greville points of the poles along one direction.
std::vector<double> Greville(const Handle(Geom_BSplineSurface) &s, bool alongU)
{
    const int n = alongU ? s->NbUPoles() : s->NbVPoles();
    const int degree = alongU ? s->UDegree() : s->VDegree();
    TColStd_Array1OfReal flat(1, n + degree + 1);
    if (alongU)
        s->UKnotSequence(flat);
    else
        s->VKnotSequence(flat);
    std::vector<double> out(n);
    for (int i = 1; i <= n; ++i) {
        double g = 0;
        for (int k = 1; k <= degree; ++k)
            g += flat(i + k);
        out[i - 1] = g / degree;
    }
    return out;
}

// The number of poles whose Greville point lies in [a, b] along one direction.
int PolesWithin(const Handle(Geom_BSplineSurface) &s, bool alongU, double a, double b)
{
    const std::vector<double> at = Greville(s, alongU);
    return int(std::count_if(at.begin(), at.end(), [&](double g) { return g >= a - 1e-12 && g <= b + 1e-12; }));
}

// Knots put in across [a, b] (the middle of its widest span each time) until the box holds
// enough poles along the direction.
void Refine(const Handle(Geom_BSplineSurface) &s, bool alongU, double a, double b)
{
    for (int k = 0; k < 2 * kPolesInBox && PolesWithin(s, alongU, a, b) < kPolesInBox; ++k) {
        const int n = alongU ? s->NbUKnots() : s->NbVKnots();
        double widest = 0, at = 0.5 * (a + b);
        for (int i = 1; i < n; ++i) {
            const double k0 = std::max(a, alongU ? s->UKnot(i) : s->VKnot(i));
            const double k1 = std::min(b, alongU ? s->UKnot(i + 1) : s->VKnot(i + 1));
            if (k1 - k0 > widest) {
                widest = k1 - k0;
                at = 0.5 * (k0 + k1);
            }
        }
        if (widest <= 1e-9 * std::max(1.0, b - a))
            return;
        if (alongU)
            s->InsertUKnot(at, 1, 1e-12);
        else
            s->InsertVKnot(at, 1, 1e-12);
    }
}

// One point of an edge on the patch where the patch must meet a neighbour.
struct Sample {
    double u = 0, v = 0;   // on the patch
    double cu = 0, cv = 0; // a direction across the edge, in the patch's parameters
    int target = 0;        // the neighbour face's index
    double tu = 0, tv = 0; // on the neighbour, as read
    gp_Dir wasNormal;      // the neighbour's there, as read
    bool tangent = false;
    double wasAngle = 0; // between the normals as read
    // The field's weights at the point: of the surface's displacement and of its derivatives
    // along u and v, one per grid node.
    std::vector<double> g, gu, gv;
};

} // namespace

void FaceChangeBody::ReshapePatches()
{
    m_reshaped.clear();
    std::vector<int> changed;
    for (const auto &[i, st] : m_state)
        if (st.changed)
            changed.push_back(i);
    std::set<int> beside;
    for (int i : changed)
        for (int e : m_ix->faceEdges[i])
            for (int g : FacesOfEdge(e))
                if (g != i)
                    beside.insert(g);
    for (int p : beside) {
        if (m_unshapeable.count(p) || St(p).changed || Basis(SurfaceOfFace(m_ix->oriented[p]))->DynamicType() != STANDARD_TYPE(Geom_BSplineSurface))
            continue;
        // Only a patch that a changed smooth neighbour has left: its old edge no longer on that
        // face (across a sharp edge the two are cut again where they cross).
        bool left = false;
        for (int e : m_ix->faceEdges[p]) {
            const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
            if (BRep_Tool::Degenerated(edge) || left)
                continue;
            for (int g : FacesOfEdge(e))
                if (g != p && St(g).changed && !left &&
                    Distance(St(g).surface, EdgeMid(edge)) > Carried(std::max(m_tol, 1e-7), edge))
                    left = BRep_Tool::Continuity(edge, TopoDS::Face(m_ix->faces(p)), TopoDS::Face(m_ix->faces(g))) !=
                               GeomAbs_C0 ||
                           TangentAsRead(e);
        }
        if (!left)
            continue;
        bool done = false;
        try {
            done = ReshapePatch(p);
        } catch (const Standard_Failure &) {
        }
        // Left as it was, the later checks answer as before; the change worked out again (once a
        // face has grown) asks it no more.
        if (!done)
            m_unshapeable.insert(p);
    }
}

bool FaceChangeBody::ReshapePatch(int p)
{
    const TopoDS_Face &face = m_ix->oriented[p];
    auto was = Handle(Geom_BSplineSurface)::DownCast(Basis(SurfaceOfFace(face)));
    if (was.IsNull())
        return false;
    // The face's box in its parameters, from its edges' parameter curves.
    double u0 = 1e100, u1 = -1e100, v0 = 1e100, v1 = -1e100;
    struct Side {
        int edge, target;
        Handle(Geom2d_Curve) pc, there; // on the patch and on the neighbour
        double first, last;
    };
    std::vector<Side> sides;
    for (int e : m_ix->faceEdges[p]) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        double f, l;
        Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, face, f, l);
        if (pc.IsNull())
            return false;
        for (int k = 0; k <= 8; ++k) {
            const gp_Pnt2d q = pc->Value(f + (l - f) * k / 8);
            u0 = std::min(u0, q.X());
            u1 = std::max(u1, q.X());
            v0 = std::min(v0, q.Y());
            v1 = std::max(v1, q.Y());
        }
        if (BRep_Tool::Degenerated(edge))
            continue;
        const std::vector<int> &fs = FacesOfEdge(e);
        if (fs.size() != 2 || fs[0] == fs[1])
            return false; // a seam or a free edge: not a patch among neighbours
        const int target = fs[0] == p ? fs[1] : fs[0];
        double tf, tl;
        Handle(Geom2d_Curve) there = BRep_Tool::CurveOnSurface(edge, m_ix->oriented[target], tf, tl);
        if (there.IsNull() || std::abs(tf - f) > 1e-9 * (1 + std::abs(f)) || std::abs(tl - l) > 1e-9 * (1 + std::abs(l)))
            return false;
        sides.push_back({e, target, pc, there, f, l});
    }
    if (sides.empty() || u1 - u0 <= Precision::PConfusion() || v1 - v0 <= Precision::PConfusion())
        return false;
    // A periodic surface is held open at its own seam (its geometry and parameters kept): the
    // face must lie within one period.
    Handle(Geom_BSplineSurface) s = Handle(Geom_BSplineSurface)::DownCast(was->Copy());
    if (s->IsUPeriodic())
        s->SetUNotPeriodic();
    if (s->IsVPeriodic())
        s->SetVNotPeriodic();
    {
        double a0, a1, b0, b1;
        s->Bounds(a0, a1, b0, b1);
        const double slack = 1e-9 * std::max(1.0, std::max(a1 - a0, b1 - b0));
        if (u0 < a0 - slack || u1 > a1 + slack || v0 < b0 - slack || v1 > b1 + slack)
            return false;
    }
    Refine(s, true, u0, u1);
    Refine(s, false, v0, v1);
    const int nu = s->NbUPoles(), nv = s->NbVPoles();
    const int gu = std::min(kGrid, std::max(2, PolesWithin(s, true, u0, u1)));
    const int gv = std::min(kGrid, std::max(2, PolesWithin(s, false, v0, v1)));
    const int nodes = gu * gv;
    // Each pole's weights over the grid nodes: the field at its Greville point.
    const std::vector<double> xu = Greville(s, true), xv = Greville(s, false);
    std::vector<std::vector<double>> au(nu), av(nv);
    for (int i = 0; i < nu; ++i)
        FieldBasis(gu, u0, u1, xu[i], au[i]);
    for (int j = 0; j < nv; ++j)
        FieldBasis(gv, v0, v1, xv[j], av[j]);
    TColStd_Array1OfReal fu(1, nu + s->UDegree() + 1), fv(1, nv + s->VDegree() + 1);
    s->UKnotSequence(fu);
    s->VKnotSequence(fv);
    const double size = gp_Pnt(s->Value(u0, v0)).Distance(s->Value(u1, v1)) + s->Value(u0, v1).Distance(s->Value(u1, v0));
    // The samples, with the field's weights at each (rational: the weights' quotient rule).
    std::vector<Sample> samples;
    for (const Side &side : sides) {
        const int edge = side.edge;
        // Tangent as the edge says, or as its faces' normals agree along it (within what the
        // files' own smooth edges keep).
        bool tangent = BRep_Tool::Continuity(TopoDS::Edge(m_ix->edges(edge)), TopoDS::Face(m_ix->faces(p)),
                                             TopoDS::Face(m_ix->faces(side.target))) != GeomAbs_C0;
        const Handle(Geom_Surface) thereWas = SurfaceOfFace(m_ix->oriented[side.target]);
        const size_t firstSample = samples.size();
        bool agree = true;
        for (int k = 0; k <= kSamplesPerEdge; ++k) {
            const double t = side.first + (side.last - side.first) * k / kSamplesPerEdge;
            gp_Pnt2d q;
            gp_Vec2d d;
            side.pc->D1(t, q, d);
            if (d.Magnitude() <= Precision::PConfusion())
                continue;
            Sample smp;
            smp.u = q.X();
            smp.v = q.Y();
            smp.cu = -d.Y() / d.Magnitude();
            smp.cv = d.X() / d.Magnitude();
            smp.target = side.target;
            const gp_Pnt2d tq = side.there->Value(t);
            smp.tu = tq.X();
            smp.tv = tq.Y();
            {
                gp_Pnt at, tat;
                gp_Vec su, sv, tu, tv;
                was->D1(smp.u, smp.v, at, su, sv);
                thereWas->D1(smp.tu, smp.tv, tat, tu, tv);
                const gp_Vec np = su.Crossed(sv), nt = tu.Crossed(tv);
                if (np.Magnitude() <= 0 || nt.Magnitude() <= 0)
                    return false;
                smp.wasNormal = gp_Dir(nt);
                smp.wasAngle = np.Normalized().Crossed(nt.Normalized()).Magnitude();
                agree = agree && smp.wasAngle <= kTangentAsRead;
            }
            math_Matrix bu(1, 2, 1, s->UDegree() + 1), bv(1, 2, 1, s->VDegree() + 1);
            int iu = 0, iv = 0;
            if (BSplCLib::EvalBsplineBasis(1, s->UDegree() + 1, fu, smp.u, iu, bu) != 0 ||
                BSplCLib::EvalBsplineBasis(1, s->VDegree() + 1, fv, smp.v, iv, bv) != 0)
                return false;
            // The rational basis R = w N M / W and its derivatives, pole by pole.
            double W = 0, Wu = 0, Wv = 0;
            for (int a = 1; a <= s->UDegree() + 1; ++a)
                for (int b = 1; b <= s->VDegree() + 1; ++b) {
                    const double w = s->Weight(iu - 1 + a, iv - 1 + b);
                    W += w * bu(1, a) * bv(1, b);
                    Wu += w * bu(2, a) * bv(1, b);
                    Wv += w * bu(1, a) * bv(2, b);
                }
            if (std::abs(W) <= 1e-300)
                return false;
            smp.g.assign(nodes, 0.0);
            smp.gu.assign(nodes, 0.0);
            smp.gv.assign(nodes, 0.0);
            for (int a = 1; a <= s->UDegree() + 1; ++a)
                for (int b = 1; b <= s->VDegree() + 1; ++b) {
                    const int i = iu - 2 + a, j = iv - 2 + b; // 0-based pole
                    const double w = s->Weight(i + 1, j + 1);
                    const double r = w * bu(1, a) * bv(1, b) / W;
                    const double ru = (w * bu(2, a) * bv(1, b) * W - w * bu(1, a) * bv(1, b) * Wu) / (W * W);
                    const double rv = (w * bu(1, a) * bv(2, b) * W - w * bu(1, a) * bv(1, b) * Wv) / (W * W);
                    for (int x = 0; x < gu; ++x)
                        for (int y = 0; y < gv; ++y) {
                            const double m = au[i][x] * av[j][y];
                            if (m == 0)
                                continue;
                            smp.g[x * gv + y] += r * m;
                            smp.gu[x * gv + y] += ru * m;
                            smp.gv[x * gv + y] += rv * m;
                        }
                }
            samples.push_back(std::move(smp));
        }
        for (size_t k = firstSample; k < samples.size(); ++k)
            samples[k].tangent = tangent || agree;
    }
    // Where two tangent edges to neighbours carried by different rigid motions (or one left)
    // meet, the patch's normal there is theirs: the corner can go to neither's place unless the
    // two motions agree along it. No reshape keeps both; their corner needs more than this face.
    for (size_t a = 0; a < samples.size(); ++a)
        for (size_t b = a + 1; b < samples.size(); ++b) {
            const Sample &sa = samples[a], &sb = samples[b];
            if (sa.target == sb.target || !sa.tangent || !sb.tangent || !St(sa.target).trsf || !St(sb.target).trsf ||
                std::abs(sa.u - sb.u) > 1e-6 * (u1 - u0) || std::abs(sa.v - sb.v) > 1e-6 * (v1 - v0))
                continue;
            const gp_Pnt at = was->Value(sa.u, sa.v);
            const gp_Vec apart(at.Transformed(*St(sa.target).trsf), at.Transformed(*St(sb.target).trsf));
            if (std::abs(apart.Dot(gp_Vec(sa.wasNormal))) > std::max(m_tol, 1e-7))
                return false;
        }
    // The field's smoothness: neighbouring nodes alike (and a little held to none at all).
    const int unknowns = 3 * nodes;
    math_Matrix smooth(1, unknowns, 1, unknowns, 0.0);
    auto couple = [&](int a, int b) {
        for (int c = 0; c < 3; ++c) {
            smooth(3 * a + c + 1, 3 * a + c + 1) += 1;
            smooth(3 * b + c + 1, 3 * b + c + 1) += 1;
            smooth(3 * a + c + 1, 3 * b + c + 1) -= 1;
            smooth(3 * b + c + 1, 3 * a + c + 1) -= 1;
        }
    };
    for (int x = 0; x < gu; ++x)
        for (int y = 0; y < gv; ++y) {
            if (x + 1 < gu)
                couple(x * gv + y, (x + 1) * gv + y);
            if (y + 1 < gv)
                couple(x * gv + y, x * gv + y + 1);
        }
    for (int k = 1; k <= unknowns; ++k)
        smooth(k, k) += 1e-3;
    std::vector<gp_Vec> field(nodes, gp_Vec(0, 0, 0));
    TColgp_Array2OfPnt poles(1, nu, 1, nv);
    s->Poles(poles);
    Handle(Geom_BSplineSurface) now = Handle(Geom_BSplineSurface)::DownCast(s->Copy());
    auto place = [&]() {
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j) {
                gp_Vec d(0, 0, 0);
                for (int x = 0; x < gu; ++x)
                    for (int y = 0; y < gv; ++y)
                        if (double m = au[i][x] * av[j][y])
                            d += field[x * gv + y] * m;
                now->SetPole(i + 1, j + 1, poles(i + 1, j + 1).Translated(d));
            }
    };
    // Where each sample must go on its neighbour's new surface: at first where the neighbour's
    // motion takes its old point (a face carried rigidly, or one that stays), then the nearest
    // point of that surface to where the sample has got to.
    std::vector<gp_Pnt> aim(samples.size());
    std::vector<gp_Dir> aimNormal(samples.size());
    std::vector<gp_Pnt2d> on(samples.size()); // each sample's last nearest point on its neighbour
    for (size_t k = 0; k < samples.size(); ++k) {
        const Sample &smp = samples[k];
        const gp_Pnt old = was->Value(smp.u, smp.v);
        const FaceState &ts = St(smp.target);
        // A neighbour carried rigidly (or left) keeps its parameters: the point goes with it.
        if (ts.trsf) {
            aim[k] = old.Transformed(*ts.trsf);
            aimNormal[k] = smp.wasNormal.Transformed(*ts.trsf);
            on[k].SetCoord(smp.tu, smp.tv);
            continue;
        }
        double u = 0, v = 0;
        if (!Project(ts.surface, old, aim[k], &u, &v))
            return false;
        on[k].SetCoord(u, v);
        gp_Pnt q;
        if (!Nearest(ts.surface, aim[k], u, v, q, aimNormal[k]))
            return false;
    }
    double reach = 0; // the furthest an aim lies from its sample as read
    for (size_t k = 0; k < samples.size(); ++k)
        reach = std::max(reach, aim[k].Distance(was->Value(samples[k].u, samples[k].v)));
    const double edgeTol = std::max(m_tol, 1e-7);
    double worstDistance = 0, worstAngle = 0;
    // The equations of the samples against the poles as they stand (with the sum of squares of
    // what they miss by); aimed, against the first aims.
    math_Matrix normal(1, unknowns, 1, unknowns, 0.0);
    math_Vector rhs(1, unknowns, 0.0);
    std::vector<double> row(unknowns);
    auto equations = [&](bool aimed, bool build, double &sum) {
        if (build) {
            normal.Init(0.0);
            rhs.Init(0.0);
        }
        sum = 0;
        worstDistance = 0;
        worstAngle = 0;
        auto add = [&](double b) {
            sum += b * b;
            if (!build)
                return;
            for (int r = 0; r < unknowns; ++r) {
                if (row[r] == 0)
                    continue;
                rhs(r + 1) += row[r] * b;
                for (int c = 0; c < unknowns; ++c)
                    if (row[c] != 0)
                        normal(r + 1, c + 1) += row[r] * row[c];
            }
        };
        for (size_t k = 0; k < samples.size(); ++k) {
            const Sample &smp = samples[k];
            gp_Pnt at, onto = aim[k];
            gp_Vec su, sv;
            gp_Dir nd = aimNormal[k];
            now->D1(smp.u, smp.v, at, su, sv);
            const Handle(Geom_Surface) &target = St(smp.target).surface;
            gp_Pnt near;
            gp_Dir nn;
            double tu = on[k].X(), tv = on[k].Y();
            const bool found = Nearest(target, at, tu, tv, near, nn);
            on[k].SetCoord(tu, tv);
            if (!found)
                return false;
            if (!aimed) {
                onto = near;
                nd = nn;
            }
            worstDistance = std::max(worstDistance, at.Distance(near));
            const gp_Vec n(nd);
            std::fill(row.begin(), row.end(), 0.0);
            for (int j = 0; j < nodes; ++j)
                for (int c = 0; c < 3; ++c)
                    row[3 * j + c] = smp.g[j] * n.Coord(c + 1);
            add(-gp_Vec(onto, at).Dot(n));
            if (!smp.tangent)
                continue;
            const gp_Vec across = su * smp.cu + sv * smp.cv;
            const double length = across.Magnitude();
            const gp_Vec np = su.Crossed(sv);
            if (length <= 0 || np.Magnitude() <= 0)
                return false;
            worstAngle = std::max(worstAngle, np.Normalized().Crossed(gp_Vec(nn)).Magnitude() - smp.wasAngle);
            // The derivative across, held in the neighbour's tangent plane (as an angle, times
            // the patch's size so that it weighs as a distance does).
            const double scale = size / length;
            std::fill(row.begin(), row.end(), 0.0);
            for (int j = 0; j < nodes; ++j)
                for (int c = 0; c < 3; ++c)
                    row[3 * j + c] = scale * (smp.gu[j] * smp.cu + smp.gv[j] * smp.cv) * n.Coord(c + 1);
            add(-scale * across.Dot(n));
        }
        return true;
    };
    // Damped steps (the field's smoothness weighs against each step, less as the steps succeed):
    // the field ends where the samples meet their neighbours, smooth between.
    bool met = false;
    double damping = 1e-4, lastMisfit = 1e100;
    for (int round = 0; round < kRounds && !met; ++round) {
        const bool aimed = round == 0;
        double sum = 0;
        if (!equations(aimed, true, sum))
            return false;
        if (!aimed && worstDistance <= 0.1 * edgeTol && worstAngle <= kTangent) {
            met = true;
            break;
        }
        // Where the neighbours ask what no reshape gives, the misfit stops falling fast: give up.
        const double misfit = std::max(worstDistance, worstAngle * size);
        if (round > 1 && misfit > 0.5 * lastMisfit)
            return false;
        lastMisfit = misfit;
        const std::vector<gp_Vec> from = field;
        bool better = false;
        for (int attempt = 0; attempt < 6 && !better; ++attempt, damping *= 10) {
            math_Matrix damped = normal;
            for (int r = 1; r <= unknowns; ++r)
                for (int c = 1; c <= unknowns; ++c)
                    damped(r, c) += damping * smooth(r, c);
            math_Gauss solve(damped);
            if (!solve.IsDone())
                continue;
            math_Vector step(1, unknowns);
            solve.Solve(rhs, step);
            for (int k = 0; k < nodes; ++k)
                field[k] = from[k] + gp_Vec(step(3 * k + 1), step(3 * k + 2), step(3 * k + 3));
            place();
            double after = 0;
            better = equations(aimed, false, after) && after < sum;
        }
        if (!better)
            return false;
        // The first step answers the aims as well as any smooth field can, but for how the
        // surfaces curve: what it still misses is what neighbours that ask for more than a
        // reshape leave (corners they take apart).
        if (aimed && worstDistance > 1e-3 * reach + edgeTol)
            return false;
        damping = std::max(damping / 1000, 1e-14);
    }
    if (!met) {
        double sum = 0;
        if (!equations(false, false, sum) || worstDistance > 0.1 * edgeTol || worstAngle > kTangent)
            return false;
    }
    // Between the samples too, each edge lies on its neighbour and keeps its tangency.
    for (const Side &side : sides) {
        const bool tangent = std::any_of(samples.begin(), samples.end(),
                                         [&](const Sample &smp) { return smp.target == side.target && smp.tangent; });
        const Handle(Geom_Surface) &target = St(side.target).surface;
        for (int k = 0; k < kSamplesPerEdge; ++k) {
            const gp_Pnt2d q = side.pc->Value(side.first + (side.last - side.first) * (k + 0.5) / kSamplesPerEdge);
            gp_Pnt at, near;
            gp_Vec su, sv;
            gp_Dir nn;
            now->D1(q.X(), q.Y(), at, su, sv);
            double tu = on[0].X(), tv = on[0].Y();
            if (!Project(target, at, near, &tu, &tv) || !Nearest(target, at, tu, tv, near, nn) ||
                at.Distance(near) > 0.5 * edgeTol)
                return false;
            const gp_Vec np = su.Crossed(sv);
            if (tangent && (np.Magnitude() <= 0 || np.Normalized().Crossed(gp_Vec(nn)).Magnitude() > kTangentAsRead))
                return false;
        }
    }
    // A reshape, not a fold: the normals over the box stay near the old ones.
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            const double u = u0 + (u1 - u0) * i / 8, v = v0 + (v1 - v0) * j / 8;
            gp_Pnt a, b;
            gp_Vec au_, av_, bu_, bv_;
            was->D1(u, v, a, au_, av_);
            now->D1(u, v, b, bu_, bv_);
            const gp_Vec na = au_.Crossed(av_), nb = bu_.Crossed(bv_);
            if (na.Magnitude() <= 0 || nb.Magnitude() <= 0)
                continue;
            if (na.Normalized().Crossed(nb.Normalized()).Magnitude() > kTurn || na.Dot(nb) <= 0)
                return false;
        }
    // The edges along their parameter curves on the new surface: the iso-curve itself where the
    // curve is one, otherwise fitted through points of it.
    std::map<int, Handle(Geom_Curve)> curves;
    for (const Side &side : sides) {
        Handle(Geom_Curve) c;
        // An iso-curve of the patch (its parameter curve at one u or one v throughout).
        double lowU = 1e100, highU = -1e100, lowV = 1e100, highV = -1e100;
        for (int k = 0; k <= 16; ++k) {
            const gp_Pnt2d q = side.pc->Value(side.first + (side.last - side.first) * k / 16);
            lowU = std::min(lowU, q.X());
            highU = std::max(highU, q.X());
            lowV = std::min(lowV, q.Y());
            highV = std::max(highV, q.Y());
        }
        if (highU - lowU <= 1e-12 * std::max(1.0, u1 - u0))
            c = now->UIso(0.5 * (lowU + highU));
        else if (highV - lowV <= 1e-12 * std::max(1.0, v1 - v0))
            c = now->VIso(0.5 * (lowV + highV));
        else {
            constexpr int kFit = 60;
            TColgp_Array1OfPnt points(1, kFit + 1);
            TColStd_Array1OfReal params(1, kFit + 1);
            for (int k = 0; k <= kFit; ++k) {
                params(k + 1) = side.first + (side.last - side.first) * k / kFit;
                const gp_Pnt2d q = side.pc->Value(params(k + 1));
                points(k + 1) = now->Value(q.X(), q.Y());
            }
            GeomAPI_PointsToBSpline fit(points, params, 3, 8, GeomAbs_C2, 1e-9);
            if (!fit.IsDone())
                return false;
            c = fit.Curve();
            for (int k = 0; k < kFit; ++k) {
                const double t = side.first + (side.last - side.first) * (k + 0.5) / kFit;
                const gp_Pnt2d q = side.pc->Value(t);
                if (c->Value(t).Distance(now->Value(q.X(), q.Y())) > 0.1 * Carried(edgeTol, m_ix->edges(side.edge)))
                    return false;
            }
        }
        curves[side.edge] = c;
    }
    FaceState &st = St(p);
    st.changed = true;
    st.trsf.reset();
    st.surface = now;
    m_mod->surfaces.Bind(m_ix->faces(p), now);
    for (const auto &[e, c] : curves)
        m_reshaped[e] = c;
    return true;
}

} // namespace kwm
