#include "FaceChangeCurvesMeeting.h"

#include "FaceChangeEndTurns.h"
#include "FaceChangeGroupMembers.h"
#include "FaceChangeGroupReadings.h"
#include "FaceChangeGroupRows.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kwm::facechange {

namespace {

// Where one derivative is this share of the other or less, the surface closes to a point: its
// normal there depends on the way in.
constexpr double kAtAPole = 1e-5;
// The shares read along the whole edge: a 512th of it apart, finer than the fold check's
// samples by a dozen, so that a bend of a few thousandths of the edge shows at one at least.
constexpr int kRow = 512;
// The largest of them, each sought between its neighbours by narrowing a bracket by the golden
// share: 24 steps narrow it to a ten-millionth of the edge.
constexpr int kSought = 4;
constexpr int kSteps = 24;

} // namespace

CurvesMeeting::CurvesMeeting(const TopoDS_Shape &a, const TopoDS_Shape &b, const TopoDS_Shape &edge)
{
    const TopoDS_Shape faces[2] = {a, b};
    for (int k = 0; k < 2; ++k) {
        const TopoDS_Face &face = TopoDS::Face(faces[k]);
        const TopoDS_Edge e = EdgeInFace(face, edge);
        if (e.IsNull() || BRep_Tool::IsClosed(e, face))
            return;
        Side &side = m_sides[k];
        side.curve = BRep_Tool::CurveOnSurface(e, face, side.first, side.last);
        side.surface = BRep_Tool::Surface(face);
        if (side.curve.IsNull() || side.surface.IsNull())
            return;
    }
    m_measured = true;
}

CurvesMeeting::CurvesMeeting(const TopoDS_Shape &a, const Handle(Geom_Surface) &onA, const TopoDS_Shape &b,
                             const Handle(Geom_Surface) &onB, const TopoDS_Shape &edge, int nearest)
    : CurvesMeeting(a, b, edge)
{
    m_nearest = nearest;
    if (onA.IsNull() || onB.IsNull())
        m_measured = false;
    m_sides[0].surface = onA;
    m_sides[1].surface = onB;
}

std::optional<double> CurvesMeeting::AngleAt(double share) const
{
    const std::optional<Reading> r = Read(share, false);
    return r ? std::optional<double>(r->angle) : std::nullopt;
}

std::optional<CurvesMeeting::Reading> CurvesMeeting::Read(double share, bool wellDefined) const
{
    if (!m_measured)
        return std::nullopt;
    gp_Vec n[2];
    gp_Pnt at[2];
    // The side read at its nearest point last, from the other's.
    const int order[2] = {m_nearest == 0 ? 1 : 0, m_nearest == 0 ? 0 : 1};
    for (int k : order) {
        const Side &side = m_sides[k];
        const gp_Pnt2d q = side.curve->Value(share <= 0   ? side.first
                                             : share >= 1 ? side.last
                                                          : side.first + (side.last - side.first) * share);
        double u = q.X(), v = q.Y();
        if (k == m_nearest) {
            gp_Pnt near;
            gp_Dir normal;
            if (!Nearest(side.surface, at[1 - k], u, v, near, normal))
                return std::nullopt;
        }
        gp_Vec su, sv;
        side.surface->D1(u, v, at[k], su, sv);
        const double lo = std::min(su.Magnitude(), sv.Magnitude()), hi = std::max(su.Magnitude(), sv.Magnitude());
        n[k] = su.Crossed(sv);
        if (lo <= kAtAPole * hi || n[k].Magnitude() <= 0)
            return std::nullopt;
        if (wellDefined && (!WellDefinedNormal(su, sv) || NearlyClosing(su, sv)))
            return std::nullopt;
    }
    const double t = n[0].Angle(n[1]);
    return Reading{std::min(t, M_PI - t), t <= M_PI / 2 ? 1 : -1};
}

std::pair<std::optional<double>, std::optional<double>> CurvesMeeting::Widest(const CurvesMeeting &asRead,
                                                                              const CurvesMeeting &now)
{
    if (!asRead.m_measured || !now.m_measured)
        return {};
    std::vector<std::optional<Reading>> was(kRow + 1), is(kRow + 1);
    int sense = 0; // as read, most of the edge's
    for (int i = 0; i <= kRow; ++i) {
        was[i] = asRead.Read(double(i) / kRow, true);
        is[i] = now.Read(double(i) / kRow, true);
        if (was[i])
            sense += was[i]->sense;
    }
    sense = sense >= 0 ? 1 : -1;
    // Both angles at the share, where both are a measure.
    const auto both = [&](const std::optional<Reading> &a, const std::optional<Reading> &b) {
        return a && b && a->sense == sense ? std::optional<std::pair<double, double>>({a->angle, b->angle})
                                           : std::nullopt;
    };
    std::vector<double> rows[2] = {std::vector<double>(kRow + 1, -1), std::vector<double>(kRow + 1, -1)};
    std::optional<double> widest[2];
    for (int i = 0; i <= kRow; ++i)
        if (const auto r = both(was[i], is[i])) {
            rows[0][i] = r->first;
            rows[1][i] = r->second;
            for (int k = 0; k < 2; ++k)
                widest[k] = std::max(widest[k].value_or(0.0), rows[k][i]);
        }
    if (!widest[0])
        return {};
    const double golden = (std::sqrt(5.0) - 1) / 2;
    for (int k = 0; k < 2; ++k) {
        const std::vector<double> &row = rows[k];
        // The row's peaks, largest first.
        std::vector<int> peaks;
        for (int i = 0; i <= kRow; ++i)
            if (row[i] >= 0 && (i == 0 || row[i] >= row[i - 1]) && (i == kRow || row[i] >= row[i + 1]))
                peaks.push_back(i);
        const size_t sought = std::min<size_t>(kSought, peaks.size());
        std::partial_sort(peaks.begin(), peaks.begin() + sought, peaks.end(),
                          [&](int x, int y) { return row[x] > row[y]; });
        const auto at = [&](double s) {
            const auto r = both(asRead.Read(s, true), now.Read(s, true));
            const double t = r ? (k == 0 ? r->first : r->second) : -1.0;
            widest[k] = std::max(*widest[k], t);
            return t;
        };
        for (size_t p = 0; p < sought; ++p) {
            double lo = double(std::max(peaks[p] - 1, 0)) / kRow, hi = double(std::min(peaks[p] + 1, kRow)) / kRow;
            double x1 = hi - golden * (hi - lo), x2 = lo + golden * (hi - lo);
            double t1 = at(x1), t2 = at(x2);
            for (int step = 0; step < kSteps; ++step) {
                if (t1 >= t2) {
                    hi = x2;
                    x2 = x1;
                    t2 = t1;
                    x1 = hi - golden * (hi - lo);
                    t1 = at(x1);
                } else {
                    lo = x1;
                    x1 = x2;
                    t1 = t2;
                    x2 = lo + golden * (hi - lo);
                    t2 = at(x2);
                }
            }
        }
    }
    return {widest[0], widest[1]};
}

} // namespace kwm::facechange
