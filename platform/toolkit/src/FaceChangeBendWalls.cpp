// A wall through a bend whose angle the change turns: a slot's or a notch's side between a bend's
// kept cylinders, straight in the bend's flat pattern, so a helicoid about the bend's axis (its
// rulings radial, its height along the axis growing as the angle). When the layers at one of its
// ends turn about the axis (the bend opens or closes) and the walls at its ends move with them,
// it grows again between where its ends now lie: from the angle where the layer planes touch the
// cylinders and the height where the end walls cross the ruling there. It keeps its pitch, so
// the slot stays straight in the flat pattern; ends that ask another pitch are left to refuse.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BSplCLib.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kStep = 0.02;    // radians between the fitted points of the rulings' circle
constexpr double kFit = 1e-11;    // how near the unit circle the fit passes them
constexpr double kMargin = 0.05;  // the new surface runs on past its ends by this share of its span
constexpr double kPitchFit = 1e-5; // how near the old wall must lie to a helicoid, per unit of radius

// Cylindrical coordinates about the bend's axis: the angle from e1 towards e2, the radius and the
// height along the axis.
struct Frame {
    gp_Pnt o;
    gp_Dir a, e1, e2;
    void At(const gp_Pnt &p, double &phi, double &rho, double &h) const
    {
        const gp_Vec v(o, p);
        h = v.Dot(gp_Vec(a));
        const double x = v.Dot(gp_Vec(e1)), y = v.Dot(gp_Vec(e2));
        rho = std::hypot(x, y);
        phi = std::atan2(y, x);
        if (phi < 0)
            phi += kTwoPi;
    }
    gp_Vec Radial(double phi) const { return gp_Vec(e1) * std::cos(phi) + gp_Vec(e2) * std::sin(phi); }
};

// The angle nearest the given one that differs from phi by whole turns.
double Unwound(double phi, double to)
{
    while (phi - to > std::numbers::pi)
        phi -= kTwoPi;
    while (to - phi > std::numbers::pi)
        phi += kTwoPi;
    return phi;
}

// The helicoid O + rho u(phi) + (h0 + pitch (phi - phi0)) a over the angles and radii given, as a
// surface of high degree in the angle and straight along its rulings: the rulings' unit circle is
// fitted against the angle and the height put on exactly, a B-spline reproducing its parameter.
Handle(Geom_BSplineSurface) Helicoid(const Frame &f, double phi0, double phi1, double h0, double pitch,
                                     double rho0, double rho1)
{
    const int n = std::max(16, int(std::ceil((phi1 - phi0) / kStep)) + 1);
    TColgp_Array1OfPnt points(1, n);
    TColStd_Array1OfReal params(1, n);
    for (int k = 1; k <= n; ++k) {
        const double phi = phi0 + (phi1 - phi0) * (k - 1) / (n - 1);
        points.SetValue(k, gp_Pnt(f.Radial(phi).XYZ()));
        params.SetValue(k, phi);
    }
    GeomAPI_PointsToBSpline fit(points, params, 6, 8, GeomAbs_C2, kFit);
    if (!fit.IsDone())
        return nullptr;
    const Handle(Geom_BSplineCurve) circle = fit.Curve();
    const int poles = circle->NbPoles(), degree = circle->Degree();
    TColStd_Array1OfReal flat(1, poles + degree + 1);
    circle->KnotSequence(flat);
    TColStd_Array1OfReal greville(1, poles);
    BSplCLib::BuildSchoenbergPoints(degree, flat, greville);
    TColgp_Array2OfPnt grid(1, poles, 1, 2);
    for (int i = 1; i <= poles; ++i) {
        const gp_Vec c(circle->Pole(i).XYZ());
        const gp_Vec up = gp_Vec(f.a) * (h0 + pitch * (greville(i) - phi0));
        grid.SetValue(i, 1, f.o.Translated(c * rho0 + up));
        grid.SetValue(i, 2, f.o.Translated(c * rho1 + up));
    }
    TColStd_Array1OfReal uKnots(1, circle->NbKnots()), vKnots(1, 2);
    TColStd_Array1OfInteger uMults(1, circle->NbKnots()), vMults(1, 2);
    circle->Knots(uKnots);
    circle->Multiplicities(uMults);
    vKnots(1) = rho0;
    vKnots(2) = rho1;
    vMults(1) = vMults(2) = 2;
    return new Geom_BSplineSurface(grid, uKnots, vKnots, uMults, vMults, degree, 1);
}

} // namespace

void FaceChangeBody::RegrowBendWalls()
{
    m_regrown.clear();
    auto kept = [&](int face) {
        auto it = m_state.find(face);
        return it == m_state.end() || !it->second.changed;
    };
    // The faces that share a corner with a changed face: only those can have had an end moved.
    // Gathered, then made each once (a plane of many loops meets each face round them at several
    // corners).
    std::vector<int> touching;
    for (const auto &[i, st] : m_state)
        if (st.changed)
            for (int e : m_ix->faceEdges[i])
                m_ix->EachVertex(e, [&](int v, const TopoDS_Shape &) {
                    for (int h : FacesOfVertex(v))
                        if (kept(h))
                            touching.push_back(h);
                });
    AscendingOnce(touching, m_ix->faces.Extent());
    for (int g : touching) {
        try {
            const TopoDS_Face &face = m_ix->oriented[g];
            const Handle(Geom_Surface) was = WasSurface(g);
            if (!IsFreeForm(was))
                continue;
            std::set<int> corners;
            for (int e : m_ix->faceEdges[g]) {
                TopoDS_Vertex v0, v1;
                TopExp::Vertices(TopoDS::Edge(m_ix->edges(e)), v0, v1);
                for (const TopoDS_Vertex &v : {v0, v1})
                    if (!v.IsNull())
                        corners.insert(m_ix->vertices.FindIndex(v));
            }
            corners.erase(0);
            if (corners.size() < 2)
                continue;
            // Its neighbours across its edges: kept coaxial cylinders, and planes.
            std::vector<Handle(Geom_CylindricalSurface)> cylinders;
            std::vector<std::pair<int, int>> planes; // (neighbour, edge)
            bool fits = true;
            for (int e : m_ix->faceEdges[g]) {
                if (BRep_Tool::Degenerated(TopoDS::Edge(m_ix->edges(e))))
                    continue;
                for (int h : FacesOfEdge(e)) {
                    if (h == g)
                        continue;
                    const Handle(Geom_Surface) s = Basis(SurfaceOfFace(m_ix->oriented[h]));
                    if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(s); !cy.IsNull() && kept(h))
                        cylinders.push_back(cy);
                    else if (!Handle(Geom_Plane)::DownCast(s).IsNull())
                        planes.emplace_back(h, e);
                    else
                        fits = false;
                }
            }
            if (!fits || cylinders.empty() || planes.empty())
                continue;
            const gp_Ax1 axis = cylinders.front()->Axis();
            double rhoLow = cylinders.front()->Radius(), rhoHigh = rhoLow;
            for (const auto &cy : cylinders) {
                if (!cy->Axis().Direction().IsParallel(axis.Direction(), kAngle) ||
                    gp_Lin(axis).Distance(cy->Location()) > m_tol)
                    fits = false;
                rhoLow = std::min(rhoLow, cy->Radius());
                rhoHigh = std::max(rhoHigh, cy->Radius());
            }
            if (!fits)
                continue;
            // The frame: e1 through the first corner, e2 the way the wall turns from it.
            Frame fr;
            fr.o = axis.Location();
            fr.a = axis.Direction();
            const gp_Pnt first = BRep_Tool::Pnt(TopoDS::Vertex(m_ix->vertices(*corners.begin())));
            gp_Vec out(fr.o, first);
            out -= gp_Vec(fr.a) * out.Dot(gp_Vec(fr.a));
            if (out.Magnitude() <= m_tol)
                continue;
            fr.e1 = gp_Dir(out);
            fr.e2 = fr.a.Crossed(fr.e1);
            struct Corner {
                int v;
                double phi, rho, h;
            };
            std::vector<Corner> at;
            auto read = [&] {
                at.clear();
                for (int v : corners) {
                    Corner c{v, 0, 0, 0};
                    fr.At(BRep_Tool::Pnt(TopoDS::Vertex(m_ix->vertices(v))), c.phi, c.rho, c.h);
                    if (c.phi > kTwoPi - 1e-9)
                        c.phi = 0;
                    at.push_back(c);
                }
            };
            read();
            double span = 0;
            for (const Corner &c : at)
                span = std::max(span, c.phi);
            double phiInside, rhoInside, hInside;
            fr.At(FacePoint(face), phiInside, rhoInside, hInside);
            if (phiInside > span) {
                fr.e2.Reverse();
                read();
                fr.At(FacePoint(face), phiInside, rhoInside, hInside);
                span = 0;
                for (const Corner &c : at)
                    span = std::max(span, c.phi);
            }
            // Two ends of radial rulings: corners at angle 0 and at the span, each end at one height.
            const double angleTol = m_tol / std::max(rhoLow, m_tol);
            int ends[2] = {0, 0};
            double heights[2] = {0, 0};
            for (const Corner &c : at) {
                const int k = std::abs(c.phi) <= angleTol ? 0 : (std::abs(c.phi - span) <= angleTol ? 1 : -1);
                if (k < 0 || (ends[k] > 0 && std::abs(c.h - heights[k]) > m_tol)) {
                    fits = false;
                    break;
                }
                heights[k] = c.h;
                ++ends[k];
            }
            if (!fits || ends[0] == 0 || ends[1] == 0 || span <= angleTol)
                continue;
            // The old wall must be that helicoid: its edges' middles at the height the angle gives.
            const double pitch = (heights[1] - heights[0]) / span;
            for (int e : m_ix->faceEdges[g]) {
                const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
                if (BRep_Tool::Degenerated(edge))
                    continue;
                double phi, rho, h;
                fr.At(EdgeMid(edge), phi, rho, h);
                if (phi > kTwoPi - 1e-9)
                    phi = 0;
                if (std::abs(h - heights[0] - pitch * phi) > kPitchFit * std::max(rho, 1.0))
                    fits = false;
            }
            if (!fits || std::abs(hInside - heights[0] - pitch * phiInside) > kPitchFit * std::max(rhoInside, 1.0))
                continue;
            // Each end's new angle: where a layer plane at its corners now touches a cylinder. Its
            // new height: where its end wall now crosses the ruling at that angle.
            double phiNow[2] = {0, span}, hNow[2] = {heights[0], heights[1]};
            std::map<int, int> endOf; // edge with an end wall -> its end
            for (int k = 0; k < 2 && fits; ++k) {
                std::optional<double> turned;
                bool endMoved = false;
                std::set<int> seen;
                for (const Corner &c : at) {
                    if ((k == 0) != (std::abs(c.phi) <= angleTol))
                        continue;
                    for (int h : FacesOfVertex(c.v)) {
                        if (h == g || !seen.insert(h).second)
                            continue;
                        endMoved = endMoved || !kept(h);
                        auto wasPlane = Handle(Geom_Plane)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[h])));
                        if (wasPlane.IsNull() || std::abs(wasPlane->Pln().Axis().Direction().Dot(fr.a)) > kAngle)
                            continue;
                        const double d = wasPlane->Pln().Distance(fr.o);
                        bool touches = false;
                        for (const auto &cy : cylinders)
                            touches = touches || std::abs(d - cy->Radius()) <= m_tol;
                        if (!touches)
                            continue;
                        auto nowPlane = Handle(Geom_Plane)::DownCast(Basis(St(h).surface));
                        if (nowPlane.IsNull() || std::abs(nowPlane->Pln().Axis().Direction().Dot(fr.a)) > kAngle ||
                            std::abs(nowPlane->Pln().Distance(fr.o) - d) > m_tol) {
                            fits = false; // the layer no longer touches its cylinder: no bend turned
                            break;
                        }
                        // The foot of the axis on the plane: the line where it touches.
                        const gp_Pln pl = nowPlane->Pln();
                        const gp_Vec n(pl.Axis().Direction());
                        const gp_Pnt foot = fr.o.Translated(n * -gp_Vec(pl.Location(), fr.o).Dot(n));
                        double phi, rho, h2;
                        fr.At(foot, phi, rho, h2);
                        phi = Unwound(phi, k == 0 ? 0.0 : span);
                        if (turned && std::abs(*turned - phi) > angleTol)
                            fits = false;
                        turned = phi;
                    }
                }
                // The value found at the end; the old one where nothing there moved, else none.
                auto settle = [&](const std::optional<double> &found, double &value) {
                    if (found)
                        value = *found;
                    return bool(found) || !endMoved;
                };
                if (!fits || !settle(turned, phiNow[k])) {
                    fits = false;
                    break;
                }
                // The end wall: the plane across the edge whose corners lie at this end.
                const double rhoMid = 0.5 * (rhoLow + rhoHigh);
                const gp_Vec u = fr.Radial(phiNow[k]);
                std::optional<double> height;
                for (const auto &[h, e] : planes) {
                    TopoDS_Vertex v0, v1;
                    TopExp::Vertices(TopoDS::Edge(m_ix->edges(e)), v0, v1);
                    bool atEnd = !v0.IsNull() && !v1.IsNull();
                    for (const TopoDS_Vertex &v : {v0, v1}) {
                        if (v.IsNull())
                            continue;
                        const int vi = m_ix->vertices.FindIndex(v);
                        for (const Corner &c : at)
                            if (c.v == vi && (k == 0) != (std::abs(c.phi) <= angleTol))
                                atEnd = false;
                    }
                    if (!atEnd)
                        continue;
                    auto plane = Handle(Geom_Plane)::DownCast(Basis(St(h).surface));
                    if (plane.IsNull()) {
                        fits = false;
                        break;
                    }
                    const gp_Pln pl = plane->Pln();
                    const gp_Vec n(pl.Axis().Direction());
                    // It must hold the ruling: cross the axis, its normal square to the radius.
                    if (std::abs(n.Dot(gp_Vec(fr.a))) <= kParallel || std::abs(n.Dot(u)) * (rhoHigh - rhoLow) > m_tol) {
                        fits = false;
                        break;
                    }
                    const gp_Pnt mid = fr.o.Translated(u * rhoMid);
                    const double hk = gp_Vec(mid, pl.Location()).Dot(n) / n.Dot(gp_Vec(fr.a));
                    if (height && std::abs(*height - hk) > m_tol)
                        fits = false;
                    height = hk;
                    endOf[e] = k;
                }
                if (!fits || !settle(height, hNow[k])) {
                    fits = false;
                    break;
                }
            }
            if (!fits || phiNow[1] - phiNow[0] <= angleTol || phiNow[1] - phiNow[0] >= kTwoPi - angleTol)
                continue;
            if (std::abs(phiNow[0]) <= angleTol && std::abs(phiNow[1] - span) <= angleTol &&
                std::abs(hNow[0] - heights[0]) <= m_tol && std::abs(hNow[1] - heights[1]) <= m_tol)
                continue; // the wall stays where it is
            // The wall stays straight in the flat pattern: it keeps its pitch (walls moved apart there
            // would need a kink at the bend's lines).
            const double newPitch = (hNow[1] - hNow[0]) / (phiNow[1] - phiNow[0]);
            if (std::abs(newPitch - pitch) * (phiNow[1] - phiNow[0]) > m_tol)
                continue;
            const double run = kMargin * (phiNow[1] - phiNow[0]);
            const double reach = 0.25 * std::max(rhoHigh - rhoLow, m_tol);
            const double phi0 = phiNow[0] - run;
            // A slot square to the bend has a plane for its wall, and circles for its rims.
            const bool flat = std::abs(newPitch) * (phiNow[1] - phiNow[0]) <= m_tol;
            Handle(Geom_Surface) made;
            Handle(Geom_BSplineSurface) helicoid;
            if (flat) {
                made = new Geom_Plane(fr.o.Translated(gp_Vec(fr.a) * hNow[0]), fr.a);
            } else {
                helicoid = Helicoid(fr, phi0, phiNow[1] + run, hNow[0] - newPitch * run, newPitch,
                                    std::max(0.0, rhoLow - reach), rhoHigh + reach);
                made = helicoid;
            }
            if (made.IsNull())
                continue;
            // The old surface's sense: compare the normals where the wall's inside point lies.
            gp_Dir nWas, nNow;
            const gp_Pnt inside = FacePoint(face);
            if (!NormalAt(was, inside, nWas))
                continue;
            // The same point of the flat pattern on the new wall: the same radius, the angle as far
            // along its span.
            const double share = phiInside / span;
            const double phiThere = phiNow[0] + share * (phiNow[1] - phiNow[0]);
            const gp_Pnt there = fr.o.Translated(fr.Radial(phiThere) * rhoInside +
                                                 gp_Vec(fr.a) * (hNow[0] + newPitch * (phiThere - phiNow[0])));
            if (!NormalAt(made, there, nNow))
                continue;
            // Compare in the frame that turns with the angle.
            const double turn = phiThere - phiInside;
            const gp_Vec nWasTurned = gp_Vec(nWas).Rotated(gp_Ax1(fr.o, fr.a), turn);
            const bool reversed = nWasTurned.Dot(gp_Vec(nNow)) < 0;
            if (reversed && flat)
                made = new Geom_Plane(fr.o.Translated(gp_Vec(fr.a) * hNow[0]), fr.a.Reversed());
            else if (reversed)
                helicoid->VReverse();
            // Its edges lie where it is made: the rulings at its ends and the helices on the
            // cylinders (where the surfaces only graze or coincide, no crossing finds them).
            std::map<int, Handle(Geom_Curve)> curves;
            for (int e : m_ix->faceEdges[g]) {
                if (auto k = endOf.find(e); k != endOf.end()) {
                    const gp_Pnt on = fr.o.Translated(gp_Vec(fr.a) * hNow[k->second]);
                    curves[e] = new Geom_Line(on, gp_Dir(fr.Radial(phiNow[k->second])));
                    continue;
                }
                for (int h : FacesOfEdge(e)) {
                    auto cy = Handle(Geom_CylindricalSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[h])));
                    if (h != g && !cy.IsNull()) {
                        const double r = cy->Radius();
                        if (flat)
                            curves[e] = new Geom_Circle(gp_Ax2(fr.o.Translated(gp_Vec(fr.a) * hNow[0]), fr.a, fr.e1), r);
                        else
                            curves[e] = helicoid->VIso(reversed ? helicoid->VReversedParameter(r) : r);
                    }
                }
            }
            FaceState &st = St(g);
            st.changed = true;
            st.trsf.reset(); // not a rigid motion
            st.surface = made;
            m_mod->surfaces.Bind(m_ix->faces(g), made);
            for (const auto &[e, c] : curves) {
                m_rolled[e] = c;
                m_regrown.insert(e);
            }
        } catch (const Standard_Failure &) {
            // Left as it was: the change then refuses as it would have.
        }
    }
}

} // namespace kwm
