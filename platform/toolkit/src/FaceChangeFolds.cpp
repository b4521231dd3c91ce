// The angles along reshaped patches' edges: a reshape holds each edge on its neighbour, and
// tangent where its faces were, at its samples, but holds no angle along an edge that was not
// tangent, and between its samples a field that meets every row may still bend or fold. The
// result check compares the angle at which the faces meet, at samples along each such edge off
// the reshape's own and near its ends, with the angle as read there, and the widest angle along
// the whole edge with the widest as read.
#include "FaceChangeBody.h"

#include "FaceChangeCurvesMeeting.h"
#include "FaceChangeEndGaps.h"
#include "FaceChangeEndTurns.h"
#include "FaceChangeGroupMembers.h"
#include "FaceChangeGroupReadings.h"
#include "FaceChangeGroupRows.h"
#include "FaceChangeNearEnds.h"
#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

// Samples an edge, each shifted off the shares of its length the reshape samples (16 or 32 to
// an edge).
constexpr int kFoldSamples = 40;
constexpr double kFoldShift = 0.37;
// Any other edge's angle turns by no more than a reshape turns a normal (see the reshape's own
// fold test) between its faces.
constexpr double kFold = 0.5;
// How far past what an edge allows a gap by keep may lie and still be where the solve, aimed at
// its keep, landed a hair outside it between its samples.
constexpr double kByAHair = 1.1;

// Where the faces meet at the share s of the way along the edge, at its own point: the signed
// angle between their outward normals at the points of their surfaces nearest it (positive where
// the second turns about the first face's loop direction), the whole angle between them (a patch
// whose side leaves its neighbour at a slope turns its normal across the edge too, not only about
// it), and how far the farther of those points lies from it. Taken where each surface is nearest
// the edge's point (not at its parameter curve's, which the reshape holds): a reshaped patch may
// bend across a few ten-thousandths of a millimetre beside the curve. False where either normal is
// no measure (no parameter curve, a surface closing to a point, a seam).
bool MeetingAt(const TopoDS_Shape &a, const TopoDS_Shape &b, const TopoDS_Shape &edge, double s, double &angle, double &whole,
               double &gap)
{
    const TopoDS_Face &fa = TopoDS::Face(a), &fb = TopoDS::Face(b);
    const TopoDS_Edge ea = EdgeInFace(a, edge), eb = EdgeInFace(b, edge);
    if (ea.IsNull() || eb.IsNull() || BRep_Tool::IsClosed(ea, fa) || BRep_Tool::IsClosed(eb, fb))
        return false;
    double f1, l1, f2, l2, f3, l3;
    const Handle(Geom2d_Curve) ca = BRep_Tool::CurveOnSurface(ea, fa, f1, l1);
    const Handle(Geom2d_Curve) cb = BRep_Tool::CurveOnSurface(eb, fb, f2, l2);
    const Handle(Geom_Curve) c = BRep_Tool::Curve(ea, f3, l3);
    if (ca.IsNull() || cb.IsNull() || c.IsNull())
        return false;
    const Handle(Geom_Surface) sa = BRep_Tool::Surface(fa), sb = BRep_Tool::Surface(fb);
    gp_Pnt at;
    gp_Vec along;
    c->D1(f3 + (l3 - f3) * s, at, along);
    const gp_Pnt2d qa = ca->Value(f1 + (l1 - f1) * s), qb = cb->Value(f2 + (l2 - f2) * s);
    double ua = qa.X(), va = qa.Y(), ub = qb.X(), vb = qb.Y();
    gp_Pnt pa, pb;
    gp_Dir da, db;
    if (!Nearest(sa, at, ua, va, pa, da) || !Nearest(sb, at, ub, vb, pb, db))
        return false;
    gp_Pnt x;
    gp_Vec au, av, bu, bv;
    sa->D1(ua, va, x, au, av);
    sb->D1(ub, vb, x, bu, bv);
    if (!WellDefinedNormal(au, av) || !WellDefinedNormal(bu, bv) || NearlyClosing(au, av) || NearlyClosing(bu, bv) ||
        along.Magnitude() <= 0)
        return false;
    gp_Vec na(da), nb(db);
    if (fa.Orientation() == TopAbs_REVERSED)
        na.Reverse();
    if (fb.Orientation() == TopAbs_REVERSED)
        nb.Reverse();
    if (ea.Orientation() == TopAbs_REVERSED)
        along.Reverse();
    angle = std::atan2(na.Crossed(nb).Dot(along.Normalized()), na.Dot(nb));
    whole = std::atan2(na.Crossed(nb).Magnitude(), na.Dot(nb));
    gap = std::max(at.Distance(pa), at.Distance(pb));
    return true;
}

// Whether the edge as read runs on at the share s of the way along it: its tangent there along
// its way from the sample before to the one after. Where it doubles back between them (a read
// edge may zigzag within its tolerance, its patch's side folding with it, so that patch's normal
// turns over there), the faces' angle as read is no measure at that sample.
bool RunsOn(const TopoDS_Shape &edge, double s)
{
    double f = 0, l = 0;
    const Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(edge), f, l);
    if (c.IsNull())
        return true;
    const auto at = [&](double share) { return c->Value(f + (l - f) * std::clamp(share, 0.0, 1.0)); };
    gp_Pnt p;
    gp_Vec along;
    c->D1(f + (l - f) * s, p, along);
    const gp_Vec way(at(s - 1.0 / kFoldSamples), at(s + 1.0 / kFoldSamples));
    return along.Dot(way) >= 0;
}

// Where a reshape went past a lone patch it would have given up (see LoneCutAtFirstStep), its
// groups solved by keep may slide a corner off the end of a face's surface: past its bounds the
// surface runs on, and is no part of the face, though the nearest points above follow it there.
// So each end of the edge lies as near the faces within their bounds as it did, or within the
// edge's tolerance as read or the change's.
bool EndsKept(const TopoDS_Shape &wasA, const TopoDS_Shape &wasB, const TopoDS_Shape &was, const TopoDS_Shape &isA,
              const TopoDS_Shape &isB, const TopoDS_Shape &is, double tol)
{
    for (bool last : {false, true}) {
        const double endWas = std::max(EndPastBounds(TopoDS::Face(wasA), TopoDS::Edge(was), last),
                                       EndPastBounds(TopoDS::Face(wasB), TopoDS::Edge(was), last));
        const double endNow = std::max(EndPastBounds(TopoDS::Face(isA), TopoDS::Edge(is), last),
                                       EndPastBounds(TopoDS::Face(isB), TopoDS::Edge(is), last));
        if (endNow > std::max({2 * endWas, BRep_Tool::Tolerance(TopoDS::Edge(was)), tol}))
            return false;
    }
    return true;
}

} // namespace

void FaceChangeBody::NoFoldAlongPatches() const
{
    // The reshaped patches' edges, and those a face grown where a corner ran past its end brings
    // in (its surface runs on past the bounds it met its neighbours within).
    std::vector<int> edges;
    for (const auto &[e, curve] : m_reshaped)
        edges.push_back(e);
    for (int e : EdgesGrownAtEnds())
        edges.push_back(e);
    for (int e : edges) {
        const std::vector<int> &fs = FacesOfEdge(e);
        if (fs.size() != 2 || fs[0] == fs[1])
            continue;
        const TopoDS_Shape &was = m_ix->edges(e);
        if (BRep_Tool::Degenerated(TopoDS::Edge(was)))
            continue;
        const TopoDS_Shape *image = m_images.Seek(was);
        const TopoDS_Shape &is = image ? *image : was;
        const TopoDS_Shape wasA = m_ix->oriented[fs[0]], wasB = m_ix->oriented[fs[1]];
        const TopoDS_Shape isA = NewFace(fs[0]).Oriented(wasA.Orientation());
        const TopoDS_Shape isB = NewFace(fs[1]).Oriented(wasB.Orientation());
        std::vector<std::pair<double, double>> angles; // (as read, now) at each sample
        std::vector<std::pair<double, double>> wholes; // and the whole angles there
        double widest = 0, gapWas = 0, gapNow = 0;
        double wholeWas = 0, wholeNow = 0; // the widest whole angles, as read and now
        for (int i = 0; i < kFoldSamples; ++i) {
            const double s = (i + kFoldShift) / kFoldSamples;
            double before = 0, after = 0, wholeBefore = 0, wholeAfter = 0, gapBefore = 0, gapAfter = 0;
            if (!RunsOn(was, s) || !MeetingAt(wasA, wasB, was, s, before, wholeBefore, gapBefore) ||
                !MeetingAt(isA, isB, is, s, after, wholeAfter, gapAfter))
                continue;
            angles.emplace_back(before, after);
            wholes.emplace_back(wholeBefore, wholeAfter);
            widest = std::max(widest, std::abs(before));
            wholeWas = std::max(wholeWas, wholeBefore);
            wholeNow = std::max(wholeNow, wholeAfter);
            gapWas = std::max(gapWas, gapBefore);
            gapNow = std::max(gapNow, gapAfter);
        }
        // Near its ends too, past the samples' reach (see FaceChangeNearEnds.h): the whole angle.
        const CurvesMeeting meetingWas(wasA, wasB, was), meetingNow(isA, isB, is);
        for (double s : SharesNearEnds()) {
            const std::optional<double> before = meetingWas.AngleAt(s);
            const std::optional<double> after = meetingNow.AngleAt(s);
            if (before && after) {
                wholeWas = std::max(wholeWas, *before);
                wholeNow = std::max(wholeNow, *after);
            }
        }
        const bool nearlySmooth = widest < kNearlySmooth;
        // Along both faces' parameter curves too, the whole edge over and sought about its widest
        // (see FaceChangeCurvesMeeting.h): a bend between the samples above. Each reading no wider
        // than the same reading as read, and a tangent plane's turn.
        std::optional<double> curvesWas, curvesNow;
        if (nearlySmooth)
            std::tie(curvesWas, curvesNow) = CurvesMeeting::Widest(meetingWas, meetingNow);
        const bool curvesRead = curvesWas && curvesNow;
        // The faces' normals part along the edge, twist and all, by no more than they did anywhere
        // along it as read, and `past` (a tangent plane's turn, as the bend at each sample is held).
        auto wholeWithin = [&](double past) {
            return !nearlySmooth || (wholeNow <= wholeWas + past && (!curvesRead || *curvesNow <= *curvesWas + past));
        };
        // Worked out again by keep (see Compute), the faces meet as smoothly as read, but for
        // what a file's smooth edges keep, and no farther apart than the edge allowed as read (at
        // its ends too, where a lone patch went on as a group).
        if (m_byKeep) {
            const double allowed = std::max({2 * gapWas, BRep_Tool::Tolerance(TopoDS::Edge(was)), m_tol});
            const bool endsKept = !m_liftLone || EndsKept(wasA, wasB, was, isA, isB, is, m_tol);
            // The angles alone, and with the ends kept too.
            auto anglesWithin = [&](double past) {
                bool within = wholeWithin(past);
                for (const auto &[before, after] : angles)
                    within = within && (!nearlySmooth || std::abs(after) <= std::abs(before) + past);
                return within;
            };
            auto turnsWithin = [&](double past) { return anglesWithin(past) && endsKept; };
            const bool turnsKept = turnsWithin(kTangentAsRead);
            // The whole angle at each sample within what a smooth edge keeps, as the solve by keep
            // reads each of its samples' turns (between the normals, twist and all).
            auto wholeTurnsKept = [&] {
                bool within = wholeWithin(kTangentAsRead) && endsKept;
                for (const auto &[before, after] : wholes)
                    within = within && (!nearlySmooth || after <= before + kTangentAsRead);
                return within;
            };
            const bool kept = gapNow <= allowed && turnsKept;
            // Its angles and ends kept, a gap a hair past what the edge allows is where the solve
            // landed on its own keep, read at other points (see FaceChangeAimedInside.cpp); its
            // gap kept, so are turns a hair past what the edge allows (FaceChangeTurnsAimedInside.cpp),
            // and turns about the edge past it (by a hair or more) where every whole angle keeps
            // it, which the retry's solves then read too (FaceChangeTurnsAboutEdge.cpp): aimed a
            // tenth inside the whole angles they keep already, they would land where they did.
            m_gapByAHair = m_gapByAHair || (turnsKept && gapNow > allowed && gapNow <= kByAHair * allowed);
            const bool byAHair = turnsWithin(kByAHair * kTangentAsRead);
            const bool aboutEdge = wholeTurnsKept();
            m_turnByAHair = m_turnByAHair || (!turnsKept && gapNow <= allowed && (byAHair || aboutEdge));
            m_turnPastAboutEdge = m_turnPastAboutEdge || (!turnsKept && gapNow <= allowed && aboutEdge);
            // Only its ends off a face's bounds: a free-form face there may grow to hold them.
            if (!kept && gapNow <= allowed && !endsKept && anglesWithin(kTangentAsRead))
                GrowShortAtEnds(e, is, isA, isB);
            if (!kept)
                FailAt(KWM_ERROR_topology, {was, m_ix->faces(fs[0]), m_ix->faces(fs[1])}, KWM_cause_tangency_lost_c);
        }
        // At its ends too, which the samples above never reach. An edge no solve reshaped, read
        // for a face grown or a corner moved (see FaceChangeShortAtEnds.cpp), meets at each end as
        // it did there: only its corner moved, along faces that stay.
        const double endsWidest = m_reshaped.count(e) ? widest : 0;
        if (nearlySmooth && !EndsMeetAsRead(wasA, wasB, was, isA, isB, is, endsWidest, kTangentAsRead))
            FailAt(KWM_ERROR_topology, {was, m_ix->faces(fs[0]), m_ix->faces(fs[1])}, KWM_cause_tangency_lost_c);
        if (nearlySmooth && (wholeNow > std::max(kNearlySmooth, wholeWas + kTangentAsRead) ||
                             (curvesRead && *curvesNow > std::max(kNearlySmooth, *curvesWas + kTangentAsRead))))
            FailAt(KWM_ERROR_topology, {was, m_ix->faces(fs[0]), m_ix->faces(fs[1])}, KWM_cause_tangency_lost_c);
        for (const auto &[before, after] : angles) {
            const bool folds = nearlySmooth ? std::abs(after) > std::max(kNearlySmooth, std::abs(before) + kTangentAsRead)
                                            : std::abs(after - before) > kFold;
            if (!folds)
                continue;
            // Faces that met smoothly lose their tangency (a face between them would keep it);
            // any other fold is no reshape of the patch.
            if (nearlySmooth)
                FailAt(KWM_ERROR_topology, {was, m_ix->faces(fs[0]), m_ix->faces(fs[1])}, KWM_cause_tangency_lost_c);
            FailReported(KWM_ERROR_invalid_result, {Tag(m_ix->faces(fs[0])), Tag(m_ix->faces(fs[1]))}, Changed(),
                         KWM_cause_invalid_face_c);
        }
    }
}

} // namespace kwm
