// Free-form patches reshaped among their moved neighbours: a b-spline face the request leaves,
// beside faces the change moves or makes again, keeps its kind and parameters while its poles
// move so that it meets each neighbour along the same edge (on the neighbour's new surface, and
// tangent to it where it was); its edges are then taken from the new surface along their
// parameter curves. Patches that meet smoothly (a round split in two, a corner patch between
// rounds) are reshaped together where none fits alone, their shared edges kept and tangent.
#include "FaceChangeBody.h"

#include "FaceChangeCheckUnits.h"
#include "FaceChangePinchedRows.h"
#include "FaceChangeFieldBasis.h"
#include "FaceChangeGroupCorners.h"
#include "FaceChangeGroupMembers.h"
#include "FaceChangeGroupPatch.h"
#include "FaceChangeGroupReadings.h"
#include "FaceChangeGroupRows.h"
#include "FaceChangeGroupSolve.h"
#include "FaceChangeKnotReadings.h"
#include "FaceChangeReshapedEdges.h"
#include "FaceChangeRigidAims.h"
#include "FaceChangeSense.h"
#include "FaceChangeSliverSpans.h"
#include "FaceChangeSpanSamples.h"
#include "FaceChangeThinEndRows.h"
#include "FaceChangeThinSides.h"
#include "FaceChangeTilt.h"
#include "FaceChangeTools.h"
#include "FaceChangeTurnsAboutEdge.h"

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
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <math_Matrix.hxx>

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
// The same for each patch of a group of two or more, which its neighbours in the group share.
constexpr int kGroupGrid = 4;
// Poles the box holds along each direction before the field is laid on them (knots are put in
// where it holds fewer, so that rows near opposite sides move apart).
constexpr int kPolesInBox = 8;
constexpr int kSamplesPerEdge = 16;
// Where an edge misses its neighbour between samples, samples go in between, halving the spacing
// there (see ReshapeGroup), this many times at most: an edge's places are counted in units of
// 1 / kUnits of a first sample's spacing.
constexpr size_t kMoreSamples = 3;
// Points missed between samples past which more of them than the round before is a spreading miss.
constexpr size_t kSpreading = 4;
constexpr int kUnits = 16;
constexpr int kRounds = 10;
// Where the plain solve of a group stalls, it may be tried once more with each row weighed by
// what its sample keeps: a distance row by this over its edge's keep, a tangency row by this over
// the tangency a file's smooth edges keep, so that every row weighs as its share of what it may
// miss (the plain rows weigh 1 a mm and the patch's size a radian, and misses of 1e-7 mm at a
// corner are hardly seen beside angles). The tangency is then held along the edge as well as
// across it (a twist of the patch's normal about the across direction, which the samples' own
// distances hold only between them), on twice as many samples an edge (beside a corner the
// twist builds between samples).
constexpr double kByKeep = 1e-5;
constexpr int kSamplesByKeep = 32;
// Where that stalls on angle alone, once more on this many (see FaceChangeDenseByKeep.cpp).
constexpr int kSamplesByKeepDensely = 48;
// Normals of faces tangent along an edge agree this closely once reshaped (or as closely as
// they did as read).
constexpr double kTangent = 1e-7;
// The new surface turns no normal further than this from the old one: a reshape, not a fold.
constexpr double kTurn = 0.5;
// Faces whose normals part by less than this at a corner (and more than a smooth edge keeps)
// meet near tangent there.
constexpr double kNearTangent = 0.1;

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

// Where the solve stalls short of what the edges keep, the field is made finer once: poles about
// the samples that miss by at least this share of the worst get nodes of their own, a ring of
// this many poles about each sample's own, while the group's nodes stay within this many. (A
// second time, traced on real parts, takes the stall no lower.)
constexpr double kWorstShare = 0.1;
constexpr int kRing = 1;
constexpr int kFineNodes = 1200;
// Times knots may go in where the field made finer still stalls.
constexpr int kKnotRounds = 1;

} // namespace

bool FaceChangeBody::SolveGroupAfresh(const std::vector<int> &faces, bool raised, bool byKeep, const GroupStall *from)
{
    ++m_solves;
    m_stall = {};
    m_againByKeep.clear();
    // Going on from a stall: each patch from where it stood then (its knots as put in, its
    // degree as raised), the field starting from nothing over it.
    const bool resumed = from && from->faces == faces && from->shapes.size() == faces.size();
    std::vector<Patch> patches(faces.size());
    std::map<int, int> placeOf; // face index -> its place in the group
    for (size_t k = 0; k < faces.size(); ++k)
        placeOf[faces[k]] = int(k);
    int nodes = 0;
    for (size_t k = 0; k < faces.size(); ++k) {
        Patch &P = patches[k];
        P.face = faces[k];
        const TopoDS_Face &face = m_ix->oriented[P.face];
        P.was = Handle(Geom_BSplineSurface)::DownCast(Basis(SurfaceOfFace(face)));
        if (P.was.IsNull())
            return false;
        // The face's box in its parameters, from its edges' parameter curves.
        for (int e : m_ix->faceEdges[P.face]) {
            const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
            double f, l;
            Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, face, f, l);
            if (pc.IsNull())
                return false;
            for (int i = 0; i <= 8; ++i) {
                const gp_Pnt2d q = pc->Value(f + (l - f) * i / 8);
                P.u0 = std::min(P.u0, q.X());
                P.u1 = std::max(P.u1, q.X());
                P.v0 = std::min(P.v0, q.Y());
                P.v1 = std::max(P.v1, q.Y());
            }
            if (BRep_Tool::Degenerated(edge))
                continue;
            const std::vector<int> &fs = FacesOfEdge(e);
            if (fs.size() != 2 || fs[0] == fs[1])
                return false; // a seam or a free edge: not a patch among neighbours
            const int target = fs[0] == P.face ? fs[1] : fs[0];
            double tf, tl;
            Handle(Geom2d_Curve) there = BRep_Tool::CurveOnSurface(edge, m_ix->oriented[target], tf, tl);
            if (there.IsNull() || std::abs(tf - f) > 1e-9 * (1 + std::abs(f)) || std::abs(tl - l) > 1e-9 * (1 + std::abs(l)))
                return false;
            const auto in = placeOf.find(target);
            P.sides.push_back({e, target, in == placeOf.end() ? -1 : in->second, pc, there, f, l});
        }
        if (P.sides.empty() || P.u1 - P.u0 <= Precision::PConfusion() || P.v1 - P.v0 <= Precision::PConfusion())
            return false;
        // A periodic surface is held open at its own seam (its geometry and parameters kept): the
        // face must lie within one period.
        Handle(Geom_BSplineSurface) s = Handle(Geom_BSplineSurface)::DownCast((resumed ? from->shapes[k] : P.was)->Copy());
        if (s->IsUPeriodic())
            s->SetUNotPeriodic();
        if (s->IsVPeriodic())
            s->SetVNotPeriodic();
        {
            double a0, a1, b0, b1;
            s->Bounds(a0, a1, b0, b1);
            const double slack = 1e-9 * std::max(1.0, std::max(a1 - a0, b1 - b0));
            if (P.u0 < a0 - slack || P.u1 > a1 + slack || P.v0 < b0 - slack || P.v1 > b1 + slack)
                return false;
        }
        if (!resumed && m_liftLone)
            s = MergeSliverSpans(s, std::max(m_tol, 1e-7));
        if (!resumed && raised && (s->UDegree() < 3 || s->VDegree() < 3))
            s->IncreaseDegree(std::max(3, s->UDegree()), std::max(3, s->VDegree()));
        Refine(s, true, P.u0, P.u1);
        Refine(s, false, P.v0, P.v1);
        P.now = s;
        P.nu = s->NbUPoles();
        P.nv = s->NbVPoles();
        const int grid = m_fineGrid > 0 ? m_fineGrid : faces.size() > 1 ? kGroupGrid : kGrid;
        P.gu = std::min(grid, std::max(2, PolesWithin(s, true, P.u0, P.u1)));
        P.gv = std::min(grid, std::max(2, PolesWithin(s, false, P.v0, P.v1)));
        P.base = nodes;
        nodes += P.Nodes();
        TakePoles(P, s);
        if (ClosesToAPoint(P.face))
            P.as = PolesMovingAsOne(P.poles, P.nu, P.nv);
        if (m_thinEndsWhole) {
            const double box[4] = {P.u0, P.u1, P.v0, P.v1};
            P.as = ThinEndsAsOne(s, box, P.as);
        }
        P.now = Handle(Geom_BSplineSurface)::DownCast(s->Copy());
        P.size = gp_Pnt(s->Value(P.u0, P.v0)).Distance(s->Value(P.u1, P.v1)) +
                 s->Value(P.u0, P.v1).Distance(s->Value(P.u1, P.v0));
    }
    if (m_holdStaying && !HoldStayingSides(patches))
        return false;
    // The samples along each edge: once for an edge between two patches of the group.
    std::vector<Sample> samples;
    const int perEdge = !byKeep ? kSamplesPerEdge
                        : m_samplesByKeep > 0 ? m_samplesByKeep : m_denseByKeep ? kSamplesByKeepDensely : kSamplesByKeep;
    // Whether, at a corner of an edge to a face outside the group, another face outside meets
    // that one near tangent but not tangent: the patch's normal there turns between the two, and
    // a tangency asked at the corner itself is no measure.
    auto nearTangentCorner = [&](int target, int vi, const gp_Pnt &at, const gp_Vec &nt) {
        if (vi <= 0)
            return false;
        for (int h : FacesOfVertex(vi)) {
            gp_Dir n;
            if (h == target || placeOf.count(h) || !NormalAt(SurfaceOfFace(m_ix->oriented[h]), at, n))
                continue;
            const double angle = nt.Normalized().Crossed(gp_Vec(n)).Magnitude();
            if (angle > kTangentAsRead && angle < kNearTangent)
                return true;
        }
        return false;
    };
    // A sample of patch k's side at this many units along it (kUnits a sample's spacing as first
    // laid): 1 laid, 0 none there (the curve stands still), -1 no reshape.
    auto sampleAt = [&](size_t k, const Patch::Side &side, double tol, int unit,
                        std::vector<std::pair<double, double>> *readings) {
        const Patch &P = patches[k];
        const Patch *O = side.other >= 0 ? &patches[side.other] : nullptr;
        const Handle(Geom_Surface) thereWas = SurfaceOfFace(m_ix->oriented[side.target]);
        TopoDS_Vertex ends[2];
        TopExp::Vertices(TopoDS::Edge(m_ix->edges(side.edge)), ends[0], ends[1]);
        const bool end = unit == 0 || unit == perEdge * kUnits;
        const double t = side.first + (side.last - side.first) * unit / (perEdge * kUnits);
        gp_Pnt2d q, tq;
        gp_Vec2d d, td;
        side.pc->D1(t, q, d);
        side.there->D1(t, tq, td);
        if (d.Magnitude() <= Precision::PConfusion() || (O && td.Magnitude() <= Precision::PConfusion()))
            return 0;
        Sample smp;
        smp.patch = int(k);
        smp.u = q.X();
        smp.v = q.Y();
        smp.cu = -d.Y() / d.Magnitude();
        smp.cv = d.X() / d.Magnitude();
        smp.target = side.target;
        smp.other = side.other;
        smp.tol = tol;
        smp.keep = KeptDistance(BRep_Tool::Tolerance(TopoDS::Edge(m_ix->edges(side.edge))), std::max(m_tol, 1e-7));
        if (byKeep && m_aimInside)
            smp.keep *= kAimedInside;
        smp.tu = tq.X();
        smp.tv = tq.Y();
        smp.from = m_ix->vertices.FindIndex(ends[0]);
        smp.to = m_ix->vertices.FindIndex(ends[1]);
        smp.along = double(unit) / (perEdge * kUnits);
        smp.edge = side.edge;
        if (O) {
            smp.ocu = -td.Y() / td.Magnitude();
            smp.ocv = td.X() / td.Magnitude();
        }
        {
            gp_Pnt at, tat;
            gp_Vec su, sv, tu, tv;
            P.was->D1(smp.u, smp.v, at, su, sv);
            thereWas->D1(smp.tu, smp.tv, tat, tu, tv);
            const gp_Vec np = su.Crossed(sv), nt = tu.Crossed(tv);
            if (np.Magnitude() <= 0 || nt.Magnitude() <= 0) {
                // A point where either surface closes (a point corner): no normal to
                // hold, only the point.
                if (np.Magnitude() <= 0 && nt.Magnitude() <= 0)
                    return -1;
                smp.wasNormal = gp_Dir(nt.Magnitude() > 0 ? nt : np);
                smp.spread = 0;
                samples.push_back(std::move(smp));
                return 1;
            }
            smp.wasNormal = gp_Dir(nt);
            smp.wasAngle = np.Normalized().Crossed(nt.Normalized()).Magnitude();
            smp.sense = SenseOf(np, nt);
            smp.spread = (su * smp.cu + sv * smp.cv).Magnitude();
            smp.wasSin = Across(su * smp.cu + sv * smp.cv, nt);
            smp.alongSin = Across(su * smp.cv - sv * smp.cu, nt);
            smp.wasAbout = AboutEdge(np, nt, su * smp.cv - sv * smp.cu);
            // Beside a face outside the group made anew, creased as read (see
            // FaceChangeCreasedByKeep.cpp).
            smp.creased = m_holdCreased && byKeep && !O && St(side.target).changed && smp.wasAngle > kTangentAsRead;
            if (smp.creased)
                smp.squareSin = Across(SquareToEdge(su * smp.cu + sv * smp.cv, su * smp.cv - sv * smp.cu), nt);
            if (m_squareTilt && !O) {
                smp.edgeWas = su * smp.cv - sv * smp.cu;
                smp.tilted = TiltAgainst(su, sv, smp.sense, gp_Dir(nt), smp.edgeWas, smp.tilt);
            }
            if (O) {
                // The neighbouring patch's normal where its field runs the check.
                gp_Pnt oat;
                gp_Vec ou, ov;
                O->was->D1(smp.tu, smp.tv, oat, ou, ov);
                smp.sense = SenseOf(np, ou.Crossed(ov));
                smp.spread = std::min(smp.spread, (tu * smp.ocu + tv * smp.ocv).Magnitude());
                smp.owasSin = Across(tu * smp.ocu + tv * smp.ocv, np);
            }
            // At a corner where a member closes to a point; by keep, where the patch or its neighbour
            // in the group does (another member's point leaves both normals a measure, held there as
            // the fold check by keep reads them).
            const int corner = unit == 0 ? smp.from : smp.to;
            const bool point = end && (byKeep ? corner > 0 && (ClosesToAPoint(P.face, corner) || (O && ClosesToAPoint(O->face, corner)))
                                              : PointOfAMember(corner, faces));
            if (point && !byKeep)
                m_againByKeep = faces;
            const bool measure = WellDefinedNormal(su, sv) && WellDefinedNormal(tu, tv) && !NearlyClosing(su, sv) &&
                                 !NearlyClosing(tu, tv) && !(!O && end && nearTangentCorner(side.target, corner, at, nt));
            smp.pointSpread = point && measure ? smp.spread : 0;
            if (!measure || point)
                smp.spread = 0; // held by the samples beside
            else if (readings)
                readings->emplace_back(smp.wasAngle, smp.spread);
        }
        samples.push_back(std::move(smp));
        return 1;
    };
    // Each edge's samples: the patch and side that lays them, the tolerance of the edge and its
    // ends, whether they hold its tangency, and the widest derivative across it as read.
    struct SampledEdge {
        int patch = 0, side = 0;
        double tol = 0;
        bool tangent = false;
        double widest = 0;
    };
    std::map<int, SampledEdge> edgeOf;
    for (size_t k = 0; k < patches.size(); ++k) {
        const Patch &P = patches[k];
        for (const Patch::Side &side : P.sides) {
            if (side.other == int(k))
                return false;
            if (side.other >= 0 && side.other < int(k))
                continue;
            // Tangent as the edge says, or as its faces' normals agree along it (within what the
            // files' own smooth edges keep).
            const bool tangent = BRep_Tool::Continuity(TopoDS::Edge(m_ix->edges(side.edge)), TopoDS::Face(m_ix->faces(P.face)),
                                                       TopoDS::Face(m_ix->faces(side.target))) != GeomAbs_C0;
            const size_t firstSample = samples.size();
            std::vector<std::pair<double, double>> readings; // (angle, spread) where the normals are a measure
            double tol = BRep_Tool::Tolerance(TopoDS::Edge(m_ix->edges(side.edge)));
            for (TopExp_Explorer x(m_ix->edges(side.edge), TopAbs_VERTEX); x.More(); x.Next())
                tol = std::max(tol, BRep_Tool::Tolerance(TopoDS::Vertex(x.Current())));
            for (int i = 0; i <= perEdge; ++i)
                if (sampleAt(k, side, tol, i * kUnits, &readings) < 0)
                    return false;
            // On the square-frame try by keep on the finer field, a sample at each pole row along
            // the edge that has none.
            for (int unit : m_poleRows ? PoleRowUnits(P.now, side.pc, side.first, side.last, perEdge * kUnits, kUnits) : std::vector<int>())
                if (sampleAt(k, side, tol, unit, &readings) < 0)
                    return false;
            // Where a patch closes to a point (a corner patch of three sides), its derivative
            // across the edge falls to nothing and its normal is no measure: its tangency there is
            // held by the samples beside.
            double widest = 0;
            for (size_t i = firstSample; i < samples.size(); ++i)
                widest = std::max(widest, samples[i].spread);
            const bool agree = NormalsAgreeAsRead(readings, widest);
            // An edge whose faces meet nearly smooth as read (a file's smooth edge marked sharp,
            // its normals a few tenths of a milliradian apart) keeps its angle as read, as the
            // result check asks; by keep, any edge whose faces meet near tangent does: the rows
            // weighed by keep would otherwise kink it.
            const auto within = [&](double angle) {
                return !readings.empty() && std::all_of(readings.begin(), readings.end(), [&](const auto &r) {
                    return r.first < angle;
                });
            };
            const bool smooth = within(kNearlySmooth), near = byKeep ? within(kNearTangent) : smooth;
            for (size_t i = firstSample; i < samples.size(); ++i) {
                const bool laid = samples[i].spread > 0.05 * widest;
                samples[i].tangent = (tangent || agree || near) && laid;
                samples[i].smoothAsRead = (tangent || agree || smooth) && laid;
            }
            edgeOf[side.edge] = {int(k), int(&side - P.sides.data()), tol, tangent || agree || near, widest};
        }
    }
    // Where two tangent edges to neighbours outside the group carried by different rigid motions
    // (or one left) meet, on one patch or on two meeting smoothly there, the normal there is
    // theirs: the corner can go to neither's place unless the two motions agree along it. No
    // reshape keeps both. Tangent as the plain solves read them: an edge whose faces meet only
    // near tangent keeps its angle by keep, but holds no normal at its ends.
    std::vector<gp_Pnt> asRead(samples.size()); // each sample's point as read
    {
        std::vector<gp_Pnt> &at = asRead;
        std::vector<gp_Dir> facing(samples.size());
        for (size_t k = 0; k < samples.size(); ++k) {
            gp_Vec su, sv;
            patches[samples[k].patch].was->D1(samples[k].u, samples[k].v, at[k], su, sv);
            if (su.Crossed(sv).Magnitude() > 0)
                facing[k] = gp_Dir(su.Crossed(sv));
        }
        const double near = std::max(m_tol, 1e-7);
        for (size_t a = 0; a < samples.size(); ++a)
            for (size_t b = a + 1; b < samples.size(); ++b) {
                const Sample &sa = samples[a], &sb = samples[b];
                if (sa.other >= 0 || sb.other >= 0 || sa.target == sb.target || !sa.smoothAsRead || !sb.smoothAsRead ||
                    !St(sa.target).trsf || !St(sb.target).trsf || at[a].Distance(at[b]) > std::max({near, sa.tol, sb.tol}))
                    continue;
                if (sa.patch != sb.patch && gp_Vec(facing[a]).Crossed(gp_Vec(facing[b])).Magnitude() > kTangentAsRead)
                    continue;
                const gp_Vec apart(at[a].Transformed(*St(sa.target).trsf), at[a].Transformed(*St(sb.target).trsf));
                if (std::abs(apart.Dot(gp_Vec(sa.wasNormal))) > near &&
                    !SlidCorner(sa.Corner(), sa.target, sb.target, sa.wasNormal))
                    return false;
            }
    }
    // The field's weights at each sample (and at its place on a neighbouring patch), and the
    // step's system laid over the nodes they tie, with the field's smoothness: neighbouring
    // nodes of a patch alike (and a little held to none). Laid again where poles get nodes of
    // their own.
    GroupSystem system;
    std::vector<gp_Vec> field(nodes, gp_Vec(0, 0, 0));
    auto layField = [&]() {
        std::vector<std::vector<int>> ties(nodes);
        std::vector<int> reached;
        for (Sample &smp : samples) {
            if (!FieldWeights(patches[smp.patch], smp.u, smp.v, smp.g, smp.gu, smp.gv) ||
                (smp.other >= 0 && !FieldWeights(patches[smp.other], smp.tu, smp.tv, smp.og, smp.ogu, smp.ogv)))
                return false;
            reached.clear();
            auto reach = [&](const Patch &P, const std::vector<double> &g, const std::vector<double> &gu,
                             const std::vector<double> &gv) {
                for (int j = 0; j < P.Nodes(); ++j)
                    if (g[j] != 0 || gu[j] != 0 || gv[j] != 0)
                        reached.push_back(P.base + j);
            };
            reach(patches[smp.patch], smp.g, smp.gu, smp.gv);
            if (smp.other >= 0)
                reach(patches[smp.other], smp.og, smp.ogu, smp.ogv);
            for (int a : reached)
                ties[a].insert(ties[a].end(), reached.begin(), reached.end());
        }
        std::vector<std::pair<int, int>> couples;
        for (const Patch &P : patches) {
            for (int x = 0; x < P.gu; ++x)
                for (int y = 0; y < P.gv; ++y) {
                    if (x + 1 < P.gu)
                        couples.emplace_back(P.base + x * P.gv + y, P.base + (x + 1) * P.gv + y);
                    if (y + 1 < P.gv)
                        couples.emplace_back(P.base + x * P.gv + y, P.base + x * P.gv + y + 1);
                }
            for (int i = 0; i < P.nu && P.extras; ++i)
                for (int j = 0; j < P.nv; ++j) {
                    const int e = P.extra[i * P.nv + j], base = P.base + P.gu * P.gv;
                    if (e < 0)
                        continue;
                    if (i + 1 < P.nu && P.extra[(i + 1) * P.nv + j] >= 0 && P.extra[(i + 1) * P.nv + j] != e)
                        couples.emplace_back(base + e, base + P.extra[(i + 1) * P.nv + j]);
                    if (j + 1 < P.nv && P.extra[i * P.nv + j + 1] >= 0 && P.extra[i * P.nv + j + 1] != e)
                        couples.emplace_back(base + e, base + P.extra[i * P.nv + j + 1]);
                }
        }
        for (const auto &[a, b] : couples)
            ties[a].push_back(b);
        system.Lay(nodes, ties);
        for (const auto &[a, b] : couples)
            for (int c = 0; c < 3; ++c) {
                system.AddSmooth(3 * a + c, 3 * a + c, 1);
                system.AddSmooth(3 * b + c, 3 * b + c, 1);
                system.AddSmooth(3 * a + c, 3 * b + c, -1);
            }
        for (int k = 0; k < 3 * nodes; ++k)
            system.AddSmooth(k, k, 1e-3);
        return true;
    };
    if (!layField())
        return false;
    auto place = [&]() {
        for (Patch &P : patches)
            for (int i = 0; i < P.nu; ++i)
                for (int j = 0; j < P.nv; ++j) {
                    if (P.Held(i, j))
                        continue;
                    gp_Vec d(0, 0, 0);
                    const int k = P.As(i, j), ki = k / P.nv, kj = k % P.nv;
                    for (int x = 0; x < P.gu; ++x)
                        for (int y = 0; y < P.gv; ++y)
                            if (double m = P.au[ki][x] * P.av[kj][y])
                                d += field[P.base + x * P.gv + y] * m;
                    if (const int e = P.extras ? P.extra[k] : -1; e >= 0)
                        d += field[P.base + P.gu * P.gv + e];
                    P.now->SetPole(i + 1, j + 1, P.poles[i * P.nv + j].Translated(d));
                }
    };
    // Where each sample must go on its neighbour's new surface: at first where the neighbour's
    // motion takes its old point (a face carried rigidly, or one that stays), then the nearest
    // point of that surface to where the sample has got to. Between two patches of the group,
    // the point each has got to.
    std::vector<gp_Pnt> aim(samples.size());
    std::vector<gp_Dir> aimNormal(samples.size());
    std::vector<gp_Pnt2d> on(samples.size()); // each sample's last nearest point on its neighbour
    std::vector<char> rigid(samples.size(), 0); // aimed at its point as its neighbour carries it
    double reach = 0;                         // the furthest an aim lies from its sample as read
    // Where a face outside the group meeting a corner was made again, the corner's place on the
    // new surfaces that meet there: the edges' aims slide with their ends.
    std::map<int, gp_Pnt> corners; // vertex index -> its new place
    const std::set<int> inGroup(faces.begin(), faces.end());
    for (const Sample &smp : samples)
        for (int vi : {smp.from, smp.to}) {
            if (smp.other >= 0 || vi <= 0 || corners.count(vi))
                continue;
            if (!CornerToPlace(vi, inGroup))
                continue;
            if (!GroupCorner(vi, inGroup, corners[vi]))
                return false;
        }
    // A corner's samples are held each to its own edge's neighbour only: a face outside the group
    // that meets the corner but borders none of its patches there holds nothing, and where the
    // faces are tangent there the corner slides along them by the square root of what the samples
    // keep (a corner patch's point 5e-5 off a face between two rounds, or off the edge of two
    // faces that stay). Past the first step such a corner is held on every face outside at once,
    // at their point nearest where it has got to (along a contact they share, where the patches
    // put it), or where no such point is near (faces touching only about where they did as
    // read), at its first place.
    // A corner whose faces outside each border a patch there is held by its samples along their
    // normals only; where it also ends an edge the change keeps between two of them tangent to
    // each other, it slides off that edge's curve within their tangent plane (0.43 mm along a
    // cone's edge with a torus, 1.9e-3 off it against 1e-5). Such a corner is held across those
    // curves, once the solve has met its aims without it (below).
    std::map<int, HeldCorner> held; // vertex index -> the faces outside there, its first place
    std::map<int, std::set<int>> bordered; // vertex index -> the faces outside its samples are held to
    for (const Sample &smp : samples)
        if (const int vi = smp.Corner(); smp.other < 0 && vi > 0)
            bordered[vi].insert(smp.target);
    for (const auto &[vi, targets] : bordered) {
        CornerFaces there = CornerFacesAt(vi, inGroup);
        if (there.surfaces.size() <= targets.size()) {
            if (std::vector<KeptCurve> kept = KeptCurvesAt(vi, inGroup); !kept.empty())
                held[vi].kept = std::move(kept);
            continue;
        }
        gp_Pnt first;
        if (corners.count(vi))
            first = corners[vi];
        else if (!GroupCorner(vi, inGroup, first))
            return false;
        HeldCorner &h = held[vi];
        h.faces = std::move(there);
        h.first = first;
    }
    const double still = 0.1 * std::max(m_tol, 1e-7);
    auto aimFor = [&](size_t k) {
        const Sample &smp = samples[k];
        if (smp.other >= 0)
            return true;
        const gp_Pnt old = patches[smp.patch].was->Value(smp.u, smp.v);
        const FaceState &ts = St(smp.target);
        // How far each end goes past where the neighbour's motion takes it (a face made again
        // takes nothing along: its ends' motions are the corners').
        auto slide = [&](int vi) {
            if (!corners.count(vi))
                return gp_Vec(0, 0, 0);
            gp_Pnt v = BRep_Tool::Pnt(TopoDS::Vertex(m_ix->vertices(vi)));
            if (ts.trsf)
                v.Transform(*ts.trsf);
            return gp_Vec(v, corners[vi]);
        };
        const gp_Vec a = slide(smp.from), b = slide(smp.to);
        // A neighbour carried rigidly (or left) whose corners go with it keeps its parameters:
        // the point goes with it.
        if (ts.trsf && a.Magnitude() <= still && b.Magnitude() <= still) {
            aim[k] = old.Transformed(*ts.trsf);
            rigid[k] = 1;
            aimNormal[k] = smp.wasNormal.Transformed(*ts.trsf);
            on[k].SetCoord(smp.tu, smp.tv);
        } else {
            // Otherwise the point taken as its ends go, onto the neighbour's new surface.
            gp_Pnt guess = ts.trsf ? old.Transformed(*ts.trsf) : old;
            guess.Translate(a * (1 - smp.along) + b * smp.along);
            double u = 0, v = 0;
            if (!Project(ts.surface, guess, aim[k], &u, &v))
                return false;
            on[k].SetCoord(u, v);
            gp_Pnt q;
            if (!Nearest(ts.surface, aim[k], u, v, q, aimNormal[k]))
                return false;
        }
        reach = std::max(reach, aim[k].Distance(old));
        return true;
    };
    for (size_t k = 0; k < samples.size(); ++k)
        if (!aimFor(k))
            return false;
    const double edgeTol = std::max(m_tol, 1e-7);
    // What the first aimed step may still miss by: a group's fields, tied along their shared
    // edges, take more steps to settle than a lone patch's. The lone bound only cuts short a first
    // try (the patch is tried again with those it meets smoothly); a patch solved alone once the
    // patches are gathered is at its last try, where giving up refuses the change, and its first
    // step is judged as a group's.
    const double firstMiss = (patches.size() > 1 || byKeep || m_gathered ? 0.1 : 1e-3) * reach + edgeTol;
    // Sure before any step: where two tangent edges to neighbours outside the group meet at a
    // corner and the neighbours were tangent to each other there, the corner lies on both new
    // surfaces only where their aims agree along the normal. Where one of them was made again
    // (pairs carried rigidly are judged above) and the aims part by more than twice what the
    // first step may miss each by, with a margin, the first step cannot meet both.
    for (size_t a = 0; a < samples.size(); ++a) {
        const Sample &sa = samples[a];
        if (sa.other >= 0 || !sa.tangent)
            continue;
        for (size_t b = a + 1; b < samples.size(); ++b) {
            const Sample &sb = samples[b];
            if (sb.other >= 0 || !sb.tangent || sb.target == sa.target || (St(sa.target).trsf && St(sb.target).trsf) ||
                gp_Vec(sa.wasNormal).Crossed(gp_Vec(sb.wasNormal)).Magnitude() > 10 * kTangentAsRead ||
                asRead[b].Distance(asRead[a]) > std::max({m_tol, 1e-7, sa.tol, sb.tol}))
                continue;
            if (std::abs(gp_Vec(aim[a], aim[b]).Dot(gp_Vec(aimNormal[a]))) > 4 * firstMiss)
                return false;
        }
    }
    double worstDistance = 0, worstAngle = 0;
    size_t worstAngleAt = 0; // the sample turned most
    // Corners on curves the change keeps: how far the worst is off its curve over what the edge's
    // end keeps, and whether they are held there yet.
    double worstOff = 0, worstSeamOff = 0;
    bool onCurves = false;
    double worstShare = 0; // the worst of a sample's distance over what its edge keeps
    // Each sample's miss as the equations last found it, against what its edge keeps (over 1
    // misses): where the field is made finer.
    std::vector<double> missAt(samples.size(), 0.0);
    std::vector<double> offAt(samples.size(), 0.0); // and its distance alone
    // What a sample's turn may come to (aimed inside it on the try so, see
    // FaceChangeTurnsAimedInside.cpp).
    const double turnKeep = byKeep && m_turnsAimedInside ? kAimedInside * kTangentAsRead : kTangentAsRead;
    // Whether the worst sample is within what its edge keeps, its turn read against turnKeep.
    auto keptAsAimed = [&] { return Kept(worstShare, worstAngle * kTangentAsRead / turnKeep); };
    auto miss = [&](size_t k, double distance, double angle) {
        missAt[k] = std::max(distance / samples[k].keep, angle / turnKeep);
        offAt[k] = distance;
    };
    // The equations of the samples against the poles as they stand (with the sum of squares of
    // what they miss by); aimed, against the first aims. Each row's few nodes are listed, so
    // that a group's solve costs what its patches' do.
    std::vector<std::pair<int, double>> row;
    bool laid = true; // every row within the ties laid
    // A distance row's weight, and a tangency row's per radian (see kByKeep).
    auto distanceWeight = [&](const Sample &smp) { return byKeep ? kByKeep / smp.keep : 1.0; };
    auto angleWeight = [&](const Patch &P) { return byKeep ? kByKeep / kTangentAsRead : P.size; };
    auto equations = [&](bool aimed, bool build, double &sum) {
        if (build)
            system.Zero();
        sum = 0;
        worstDistance = 0;
        worstAngle = 0;
        worstAngleAt = 0;
        worstShare = 0;
        worstOff = worstSeamOff = 0;
        auto add = [&](double b) {
            sum += b * b;
            if (build)
                laid = system.AddRow(row, b) && laid;
        };
        // A row over a patch's nodes: its weights times a direction (or one coordinate).
        auto put = [&](const Patch &P, const std::vector<double> &w, double scale, const gp_Vec &n) {
            for (int j = 0; j < P.Nodes(); ++j)
                if (w[j] != 0)
                    for (int c = 0; c < 3; ++c)
                        if (n.Coord(c + 1) != 0)
                            row.emplace_back(3 * (P.base + j) + c, scale * w[j] * n.Coord(c + 1));
        };
        for (size_t k = 0; k < samples.size(); ++k) {
            const Sample &smp = samples[k];
            const Patch &P = patches[smp.patch];
            gp_Pnt at;
            gp_Vec su, sv;
            P.now->D1(smp.u, smp.v, at, su, sv);
            const gp_Vec np = su.Crossed(sv);
            const gp_Vec across = su * smp.cu + sv * smp.cv;
            if (smp.tangent && (across.Magnitude() <= 0 || np.Magnitude() <= 0))
                return false;
            const double scale = smp.tangent ? angleWeight(P) / across.Magnitude() : 0;
            gp_Vec turnU, turnV; // how the normal turns with the derivatives (a patch's own)
            if (smp.other >= 0) {
                // Two patches of the group: at one point, and tangent where they were.
                const Patch &O = patches[smp.other];
                gp_Pnt oat;
                gp_Vec ou, ov;
                O.now->D1(smp.tu, smp.tv, oat, ou, ov);
                const gp_Vec on_ = ou.Crossed(ov), oacross = ou * smp.ocu + ov * smp.ocv;
                if (smp.tangent && (oacross.Magnitude() <= 0 || on_.Magnitude() <= 0))
                    return false;
                const gp_Vec apart(oat, at);
                worstDistance = std::max(worstDistance, apart.Magnitude());
                worstShare = std::max(worstShare, apart.Magnitude() / smp.keep);
                miss(k, apart.Magnitude(), 0);
                const double w = distanceWeight(smp);
                for (int c = 0; c < 3; ++c) {
                    gp_Vec axis(0, 0, 0);
                    axis.SetCoord(c + 1, 1);
                    row.clear();
                    put(P, smp.g, w, axis);
                    put(O, smp.og, -w, axis);
                    add(-w * apart.Coord(c + 1));
                }
                if (!smp.tangent)
                    continue;
                const gp_Vec na = np.Normalized(), nb = on_.Normalized();
                double turnedBy = TurnInSense(na, nb, smp.sense) - smp.wasAngle;
                if (byKeep && m_turnsAboutEdge)
                    turnedBy = std::max(turnedBy, AboutEdge(na, nb, su * smp.cv - sv * smp.cu) - smp.wasAbout);
                if (turnedBy > worstAngle) {
                    worstAngle = turnedBy;
                    worstAngleAt = k;
                }
                miss(k, apart.Magnitude(), turnedBy);
                const double oscale = angleWeight(O) / oacross.Magnitude();
                // Each derivative across held at its angle to the other's tangent plane as read,
                // the other's normal turning with its field.
                row.clear();
                put(P, smp.gu, scale * smp.cu, nb);
                put(P, smp.gv, scale * smp.cv, nb);
                NormalTurnOfDerivatives(ou, ov, across, turnU, turnV);
                put(O, smp.ogu, scale, turnU);
                put(O, smp.ogv, scale, turnV);
                add(-scale * (across.Dot(nb) - across.Magnitude() * smp.wasSin));
                row.clear();
                put(O, smp.ogu, oscale * smp.ocu, na);
                put(O, smp.ogv, oscale * smp.ocv, na);
                NormalTurnOfDerivatives(su, sv, oacross, turnU, turnV);
                put(P, smp.gu, oscale, turnU);
                put(P, smp.gv, oscale, turnV);
                add(-oscale * (oacross.Dot(na) - oacross.Magnitude() * smp.owasSin));
                // Held so, the derivative along the edge too, at its angle to the other's tangent
                // plane as read (see FaceChangeCrossedEdges.cpp).
                const gp_Vec along = su * smp.cv - sv * smp.cu;
                if (!byKeep || !m_alongInGroup || along.Magnitude() <= 0)
                    continue;
                const double ascale = angleWeight(P) / along.Magnitude();
                row.clear();
                put(P, smp.gu, ascale * smp.cv, nb);
                put(P, smp.gv, -ascale * smp.cu, nb);
                NormalTurnOfDerivatives(ou, ov, along, turnU, turnV);
                put(O, smp.ogu, ascale, turnU);
                put(O, smp.ogv, ascale, turnV);
                add(-ascale * (along.Dot(nb) - along.Magnitude() * smp.alongSin));
                continue;
            }
            gp_Pnt onto = aim[k];
            gp_Dir nd = aimNormal[k];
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
            worstShare = std::max(worstShare, at.Distance(near) / smp.keep);
            miss(k, at.Distance(near), 0);
            // The neighbour's normal as its surface runs now, turned the way it faced as read.
            const gp_Dir ref = St(smp.target).trsf ? smp.wasNormal.Transformed(*St(smp.target).trsf) : smp.wasNormal;
            const bool turned = gp_Vec(nd).Dot(gp_Vec(ref)) < 0;
            const gp_Vec n(Facing(nd, ref));
            const double w = distanceWeight(smp);
            row.clear();
            put(P, smp.g, w, n);
            add(-w * gp_Vec(onto, at).Dot(n));
            // A thin side's sample held where its neighbour carries it, without the corners' slides.
            const bool thin = aimed && m_thinSidesHeld && SkewSine(P.was, smp.u, smp.v, smp.cu, smp.cv) < kThinSide;
            const gp_Pnt heldAt = thin && !rigid[k] && St(smp.target).trsf
                                      ? P.was->Value(smp.u, smp.v).Transformed(*St(smp.target).trsf)
                                      : onto;
            if (gp_Vec t[2]; aimed && ((m_rigidAims && rigid[k]) || thin) && AcrossNormal(n, t))
                for (const gp_Vec &d : t) {
                    row.clear();
                    put(P, smp.g, w, d);
                    add(-w * gp_Vec(heldAt, at).Dot(d));
                }
            // Beside a face that stays, at its surface's bound: held across its tangent plane at
            // the nearest point within the bounds too (see FaceChangeHeldAtBounds.cpp).
            if (gp_Vec t[2]; m_holdAtBounds && byKeep && !aimed && !St(smp.target).changed &&
                             AtSurfaceBound(target, smp.tu, smp.tv) && AcrossNormal(n, t)) {
                double wu = tu, wv = tv;
                gp_Pnt within;
                gp_Dir nw;
                if (NearestWithin(target, at, wu, wv, within, nw))
                    for (const gp_Vec &d : t) {
                        row.clear();
                        put(P, smp.g, w, d);
                        add(-w * gp_Vec(within, at).Dot(d));
                    }
            }
            if (const int vi = smp.Corner(); !aimed && held.count(vi) && !held.at(vi).kept.empty()) {
                for (const KeptCurve &c : held.at(vi).kept) {
                    double t = 0, d = 0;
                    gp_Pnt foot;
                    gp_Vec along;
                    if (!ProjectOnCurve(c.curve, at, t, d))
                        continue;
                    // Across the curve within the faces' tangent plane: the samples hold the
                    // rest, and a curve as kept may lie a hair off a free-form face.
                    c.curve->D1(t, foot, along);
                    gp_Vec across = along.Crossed(n);
                    if (across.Magnitude() <= 1e-12 * along.Magnitude())
                        continue;
                    across.Normalize();
                    // Weighed so that what the edge's end keeps counts as what the sample keeps.
                    const double off = gp_Vec(foot, at).Dot(across), allowed = 0.5 * c.tolerance;
                    const double weight = smp.keep / allowed;
                    worstOff = std::max(worstOff, std::abs(off) / allowed);
                    if (c.seam)
                        worstSeamOff = std::max(worstSeamOff, std::abs(off) / allowed);
                    if (!onCurves)
                        continue;
                    worstDistance = std::max(worstDistance, std::abs(off) * weight);
                    worstShare = std::max(worstShare, std::abs(off) / allowed);
                    missAt[k] = std::max(missAt[k], std::abs(off) / allowed);
                    row.clear();
                    put(P, smp.g, weight, across);
                    add(-off * weight);
                }
            } else if (const int vi = smp.Corner(); !aimed && held.count(vi)) {
                const gp_Pnt corner = HeldAt(held.at(vi), at, edgeTol);
                const gp_Vec apart(corner, at);
                worstDistance = std::max(worstDistance, apart.Magnitude());
                worstShare = std::max(worstShare, apart.Magnitude() / smp.keep);
                missAt[k] = std::max(missAt[k], apart.Magnitude() / smp.keep);
                for (int c = 0; c < 3; ++c) {
                    gp_Vec axis(0, 0, 0);
                    axis.SetCoord(c + 1, 1);
                    row.clear();
                    put(P, smp.g, w, axis);
                    add(-w * apart.Coord(c + 1));
                }
            }
            if (!smp.tangent)
                continue;
            // In the sense as read, the neighbour's normal facing the way it did; where asked, its
            // turn about the edge too.
            double turnedBy = TurnInSense(np, gp_Vec(Facing(nn, ref)), smp.sense) - smp.wasAngle;
            if (byKeep && m_turnsAboutEdge)
                turnedBy = std::max(turnedBy, AboutEdge(np, gp_Vec(Facing(nn, ref)), su * smp.cv - sv * smp.cu) - smp.wasAbout);
            if (turnedBy > worstAngle) {
                worstAngle = turnedBy;
                worstAngleAt = k;
            }
            missAt[k] = std::max(missAt[k], turnedBy / turnKeep);
            // Holding the normal itself past the first step: the tilt as read in the square frame
            // the edge lays, carried as the neighbour is (the aimed step takes the sines: far from
            // its aims, the normal's linear part can turn a short derivative over).
            if (gp_Vec t[2]; byKeep && !aimed && smp.tilted && WellDefinedNormal(su, sv) &&
                             TiltFrame(St(smp.target).trsf ? smp.edgeWas.Transformed(*St(smp.target).trsf) : smp.edgeWas, gp_Dir(n), t)) {
                for (int i = 0; i < 2; ++i) {
                    TiltRow r;
                    TiltRowAlong(su, sv, smp.sense, t[i], target, tu, tv, turned, r);
                    row.clear();
                    put(P, smp.gu, angleWeight(P), r.a);
                    put(P, smp.gv, angleWeight(P), r.b);
                    if (r.slides)
                        put(P, smp.g, angleWeight(P), r.w);
                    add(-angleWeight(P) * (r.now - smp.tilt[i]));
                }
                continue;
            }
            // The derivative across, held at its angle to the neighbour's tangent plane as read
            // (as an angle, times the patch's size so that it weighs as a distance does); past
            // the first step, the neighbour's normal at the foot turning as the foot slides.
            row.clear();
            put(P, smp.gu, scale * smp.cu, n);
            put(P, smp.gv, scale * smp.cv, n);
            gp_Vec turn;
            if (!aimed && NormalTurn(target, tu, tv, across, turn))
                put(P, smp.g, turned ? -scale : scale, turn);
            add(-scale * (across.Dot(n) - (smp.creased ? AcrossHeld(across, su * smp.cv - sv * smp.cu, smp.squareSin, smp.alongSin)
                                                         : across.Magnitude() * smp.wasSin)));
            if (!byKeep)
                continue;
            // The derivative along the edge, held at its angle to the neighbour's tangent plane
            // as read the same way.
            const gp_Vec along = su * smp.cv - sv * smp.cu;
            if (along.Magnitude() <= 0)
                continue;
            const double ascale = angleWeight(P) / along.Magnitude();
            row.clear();
            put(P, smp.gu, ascale * smp.cv, n);
            put(P, smp.gv, -ascale * smp.cu, n);
            if (!aimed && NormalTurn(target, tu, tv, along, turn))
                put(P, smp.g, turned ? -ascale : ascale, turn);
            add(-ascale * (along.Dot(n) - along.Magnitude() * smp.alongSin));
        }
        return true;
    };
    double size = 0;
    for (const Patch &P : patches)
        size = std::max(size, P.size);
    // Where the solve stalls short of what the edges keep, the field is made finer where the
    // samples miss most (beside corners, where two neighbours' aims meet): each pole whose basis
    // reaches such a sample, and a ring about them, gets a node of its own beside the grid's (on
    // both patches of a shared edge), and the solve goes on from where the field stands. The
    // grid's field is kept wherever it converges. Where that stalls too (along a whole edge: the
    // patch's own poles are too few there), knots go in at the spans holding the samples that
    // miss most, the patches are taken afresh from where they stand (the field starts from
    // nothing over them), and the poles about those samples get nodes of their own again.
    bool finer = false; // made finer already
    int knotted = 0;    // times knots were put in
    auto knotsWhereTheyMiss = [&](double worst) {
        std::vector<std::vector<std::pair<double, double>>> at(patches.size());
        for (size_t k = 0; k < samples.size(); ++k)
            if (missAt[k] > 1 && missAt[k] >= kWorstShare * worst) {
                at[samples[k].patch].emplace_back(samples[k].u, samples[k].v);
                if (samples[k].other >= 0)
                    at[samples[k].other].emplace_back(samples[k].tu, samples[k].tv);
            }
        bool any = false;
        for (size_t p = 0; p < patches.size(); ++p)
            any = (!at[p].empty() && KnotsAt(patches[p], at[p], m_thinEndsWhole)) || any;
        if (!any)
            return false;
        // Every patch taken afresh from where it stands: its poles, their weights over the grid,
        // the flat knots and the poles moving as one, none with a node of its own.
        nodes = 0;
        for (Patch &P : patches) {
            TakePoles(P, P.now);
            if (!P.as.empty())
                P.as = ClosesToAPoint(P.face) ? PolesMovingAsOne(P.poles, P.nu, P.nv) : std::vector<int>();
            if (m_thinEndsWhole) {
                const double box[4] = {P.u0, P.u1, P.v0, P.v1};
                P.as = ThinEndsAsOne(P.now, box, P.as);
            }
            P.extra.clear();
            P.extras = 0;
            P.base = nodes;
            nodes += P.Nodes();
        }
        field.assign(nodes, gp_Vec(0, 0, 0));
        ++knotted;
        finer = false;
        return true;
    };
    auto refine = [&]() {
        double worst = 0;
        for (double m : missAt)
            worst = std::max(worst, m);
        if ((finer && knotted >= kKnotRounds) || !(worst > 1))
            return false;
        if (finer && !knotsWhereTheyMiss(worst))
            return false;
        std::vector<std::set<int>> freed(patches.size());
        auto free = [&](int p, double u, double v) {
            const Patch &P = patches[p];
            int i0 = 0, j0 = 0;
            if (!FirstPoles(P, u, v, i0, j0))
                return;
            for (int i = std::max(0, i0 - kRing); i <= std::min(P.nu - 1, i0 + P.now->UDegree() + kRing); ++i)
                for (int j = std::max(0, j0 - kRing); j <= std::min(P.nv - 1, j0 + P.now->VDegree() + kRing); ++j)
                    if ((P.extra.empty() || P.extra[P.As(i, j)] < 0) && !P.Held(i, j))
                        freed[p].insert(P.As(i, j));
        };
        for (size_t k = 0; k < samples.size(); ++k)
            if (missAt[k] > 1 && missAt[k] >= kWorstShare * worst) {
                free(samples[k].patch, samples[k].u, samples[k].v);
                if (samples[k].other >= 0)
                    free(samples[k].other, samples[k].tu, samples[k].tv);
            }
        size_t more = 0;
        for (const std::set<int> &f : freed)
            more += f.size();
        if (more == 0 || nodes + more > size_t(kFineNodes))
            return false;
        std::vector<gp_Vec> now;
        now.reserve(nodes + more);
        for (size_t p = 0; p < patches.size(); ++p) {
            Patch &P = patches[p];
            now.insert(now.end(), field.begin() + P.base, field.begin() + P.base + P.Nodes());
            if (P.extra.empty())
                P.extra.assign(P.nu * P.nv, -1);
            const double box[4] = {P.u0, P.u1, P.v0, P.v1};
            const int added = GiveOwnNodes(P.now, box, !P.as.empty(), m_tieThinEnds, freed[p], P.extra, P.extras, m_thinEndsFreed);
            P.base = int(now.size()) - (P.Nodes() - added);
            now.resize(P.base + P.Nodes(), gp_Vec(0, 0, 0));
        }
        nodes = int(now.size());
        field = now;
        finer = true;
        return layField();
    };
    // Damped steps (the field's smoothness weighs against each step, less as the steps succeed):
    // the field ends where the samples meet their neighbours, smooth between.
    bool met = false;
    double damping = 1e-4, lastMisfit = 1e100;
    double lastShare = 1e100; // the worst share of a keep the round before
    int rounds = kRounds;
    // The field made finer, the solve goes on from where it stands with rounds of its own.
    auto refined = [&](int round) {
        if (!refine())
            return false;
        lastMisfit = 1e100;
        damping = 1e-4;
        rounds = round + 1 + kRounds;
        return true;
    };
    // Where it stops short: after the first step, with the worst misses then.
    auto stalled = [&] {
        m_stall.stage = GroupStall::kStalled;
        m_stall.share = worstShare;
        m_stall.angle = worstAngle;
        m_stall.faces = faces;
        m_stall.shapes.clear();
        for (const Patch &P : patches)
            m_stall.shapes.push_back(Handle(Geom_BSplineSurface)::DownCast(P.now->Copy()));
        if (const auto w = std::max_element(missAt.begin(), missAt.end()); w != missAt.end()) {
            const Sample &smp = samples[w - missAt.begin()];
            if (smp.other >= 0 && smp.tangent) {
                gp_Pnt at;
                gp_Vec su, sv, ou, ov;
                patches[smp.patch].now->D1(smp.u, smp.v, at, su, sv);
                patches[smp.other].now->D1(smp.tu, smp.tv, at, ou, ov);
                m_stall.crossed = CrossedAt(su.Crossed(sv), ou.Crossed(ov), su * smp.cv - sv * smp.cu);
            }
            NoteStall(smp.edge, *w);
        }
        return false;
    };
    auto solve = [&](int start) {
        for (int round = start; round < rounds && !met; ++round) {
            const bool aimed = round == 0;
            double sum = 0;
            if (!equations(aimed, true, sum))
                return false;
            if (!aimed && worstDistance <= 0.1 * edgeTol && worstAngle <= kTangent) {
                met = true;
                break;
            }
            // Where the neighbours ask what no reshape gives, the misfit stops falling fast: give up,
            // unless it has stopped within what the edges keep (the least squares' own floor), or it
            // still closes in on that (the misfit then held up by angles already kept).
            // By keep, both as shares of what they keep, as the rows weigh them.
            const double misfit =
                byKeep ? std::max(worstShare, worstAngle / turnKeep) : std::max(worstDistance, worstAngle * size);
            const bool closing = byKeep ? StillClosing(misfit, lastShare, 0) : StillClosing(worstShare, lastShare, worstAngle);
            lastShare = byKeep ? misfit : worstShare;
            // By keep, a misfit within twice what the edges keep that still falls by a twentieth a
            // round goes on within its rounds: a fine field closes in on its keep slowly.
            const bool creeping = byKeep && misfit < 2 && misfit < 0.95 * lastMisfit;
            if (round > 1 && misfit > 0.5 * lastMisfit && !closing && !creeping) {
                met = keptAsAimed();
                if (!met && refined(round))
                    continue;
                if (!met)
                    return stalled();
                break;
            }
            lastMisfit = misfit;
            const bool folded = FoldedOver(worstAngle);
            const std::vector<gp_Vec> from = field;
            bool better = false, foldedOnly = false;
            for (int attempt = 0; attempt < 6 && !better; ++attempt, damping *= 10) {
                std::vector<double> step;
                if (!laid || !system.Solve(damping, step))
                    continue;
                for (int k = 0; k < nodes; ++k)
                    field[k] = from[k] + gp_Vec(step[3 * k], step[3 * k + 1], step[3 * k + 2]);
                place();
                double after = 0;
                // A step that folds the patch over at an edge is no better: the tangency rows
                // hold a derivative across turned back through the neighbour's plane as well.
                const bool fits = equations(aimed, false, after) && after < sum;
                better = fits && (folded || !FoldedOver(worstAngle));
                foldedOnly = foldedOnly || (fits && !better);
                // Where the first aimed step folds a patch over at every damping, the edge it
                // folds at names the group (see FaceChangeFoldedGroups.cpp).
                if (aimed && fits && !better)
                    m_stall.foldEdge = samples[worstAngleAt].edge;
            }
            if (better)
                m_stall.foldEdge = -1;
            if (!better) {
                // No step does better than where the field stands: done if that is within what the
                // edges keep.
                field = from;
                place();
                double now = 0;
                const bool judged = !aimed && equations(false, false, now);
                if (judged && !keptAsAimed() && refined(round))
                    continue;
                m_stall.folded = aimed && foldedOnly;
                if (!judged)
                    return false;
                if (!keptAsAimed())
                    return stalled();
                met = true;
                break;
            }
            // The first step answers the aims as well as any smooth field can, but for how the
            // surfaces curve: what it still misses is what neighbours that ask for more than a
            // reshape leave (corners they take apart). A group's fields, tied along their shared
            // edges, take more steps to settle: only a first step that misses by a good share of the
            // motion gives up at once (by keep, unless asked to go on: see FaceChangePastFirstStep.cpp).
            if (aimed && worstDistance > firstMiss && !(byKeep && m_pastFirstStep)) {
                m_stall.stage = GroupStall::kFirstStep;
                if (const auto w = std::max_element(missAt.begin(), missAt.end()); w != missAt.end()) {
                    NoteStall(samples[w - missAt.begin()].edge, *w);
                    m_stall.rigidWorst = rigid[w - missAt.begin()];
                    m_stall.edgeOff = 0;
                    for (size_t k = 0; k < samples.size(); ++k)
                        if (samples[k].edge == m_stall.edge)
                            m_stall.edgeOff = std::max(m_stall.edgeOff, offAt[k]);
                }
                return false;
            }
            damping = std::max(damping / 1000, 1e-14);
        }
        if (!met) {
            double sum = 0;
            if (!equations(false, false, sum))
                return false;
            if (!keptAsAimed())
                return stalled();
        }
        return true;
    };
    // Held across their curves from the first round past the aimed step, on the last try by keep.
    onCurves = byKeep && m_heldFirstByKeep;
    if (!solve(resumed ? 1 : 0))
        return false;
    // A corner on a curve the change keeps may have slid off it within the tangent plane of its
    // faces, which nothing held: where one is past what the edge's end keeps, the solve goes on
    // from where it stands with such corners held across their curves (held from the start, the
    // corners pull the solve off its path and groups that met their aims stall). Where that
    // fails, the field as it was.
    if (double sum = 0; equations(false, false, sum) && worstOff > 1) {
        std::vector<Patch> before = patches;
        for (Patch &P : before)
            P.now = Handle(Geom_BSplineSurface)::DownCast(P.now->Copy());
        const std::vector<gp_Vec> fieldBefore = field;
        const int nodesBefore = nodes;
        onCurves = true;
        met = false;
        lastMisfit = lastShare = 1e100;
        damping = 1e-4;
        rounds = 1 + kRounds;
        if (!solve(1)) {
            patches = std::move(before);
            field = fieldBefore;
            nodes = nodesBefore;
            // A corner still off a seam past what the seam's end keeps: the seam cannot end there.
            if (equations(false, false, sum) && worstSeamOff > 2)
                return stalled();
            // A corner still off a kept curve: the second try solves the group again by keep.
            if (!byKeep && worstOff > 2)
                m_againByKeep = faces;
        }
    }
    // Between the samples too (see CheckUnits), each edge lies on its neighbour and keeps its
    // tangency.
    // Its tangency no worse than as read there, where both normals are a measure: not where the
    // patch as read faced its neighbour against the sense the edge's samples read (folded there, a
    // derivative nearly gone, its normal's sense noise).
    auto keptTangent = [&](const Patch &P, const Patch::Side &side, const gp_Pnt2d &q, const gp_Pnt2d &tq,
                           const gp_Vec &su, const gp_Vec &sv, const gp_Dir &nn, double edgeSense, double share,
                           const gp_Vec2d &dq) {
        if (!WellDefinedNormal(su, sv))
            return true;
        gp_Pnt a, b;
        gp_Vec wu, wv, tu, tv;
        P.was->D1(q.X(), q.Y(), a, wu, wv);
        const Handle(Geom_Surface) thereWas =
            side.other >= 0 ? Handle(Geom_Surface)(patches[side.other].was) : SurfaceOfFace(m_ix->oriented[side.target]);
        thereWas->D1(tq.X(), tq.Y(), b, tu, tv);
        if (!WellDefinedNormal(wu, wv) || !WellDefinedNormal(tu, tv))
            return true;
        // In the sense as read, the neighbour's normal facing the way it did.
        const gp_Vec wn = wu.Crossed(wv), tn = tu.Crossed(tv);
        const double sense = SenseOf(wn, tn), was = TurnInSense(wn, tn, sense);
        if (sense * edgeSense < 0)
            return true;
        const gp_Dir ref = side.other < 0 && St(side.target).trsf ? gp_Dir(tn).Transformed(*St(side.target).trsf) : gp_Dir(tn);
        if (TurnInSense(su.Crossed(sv), gp_Vec(Facing(nn, ref)), sense) > was + share * turnKeep)
            return false;
        // Where asked, its turn about the edge too (dq: the edge's way in the patch's parameters).
        return !(byKeep && m_turnsAboutEdge) ||
               AboutEdge(su.Crossed(sv), gp_Vec(Facing(nn, ref)), su * dq.X() + sv * dq.Y()) <=
                   AboutEdge(wn, tn, wu * dq.X() + wv * dq.Y()) + share * turnKeep;
    };
    // Where samples were put in between along an edge: the units along it (see kUnits).
    std::map<int, std::set<int>> between;
    // The units along an edge its samples lie at, as first laid and put in between.
    auto unitsOf = [&](int edge) {
        std::vector<int> units;
        const auto in = between.find(edge);
        for (int i = 0; i <= perEdge; ++i) {
            units.push_back(i * kUnits);
            if (in != between.end() && i < perEdge)
                for (auto x = in->second.upper_bound(i * kUnits); x != in->second.end() && *x < (i + 1) * kUnits; ++x)
                    units.push_back(*x);
        }
        return units;
    };
    // Each point midway between two samples along each edge (edge, unit) where it misses; false
    // where a point has no foot on the neighbour.
    auto missesBetween = [&](std::set<std::pair<int, int>> &missed) {
        for (size_t k = 0; k < patches.size(); ++k) {
            const Patch &P = patches[k];
            for (const Patch::Side &side : P.sides) {
                const bool tangent = std::any_of(samples.begin(), samples.end(), [&](const Sample &smp) {
                    return smp.target == side.target && smp.tangent &&
                           (smp.patch == int(k) || (smp.other == int(k) && smp.patch == side.other));
                });
                const Handle(Geom_Surface) target =
                    side.other >= 0 ? Handle(Geom_Surface)(patches[side.other].now) : St(side.target).surface;
                // As far off as the samples may stop, or half the change's tolerance where that is more.
                const double allowed =
                    std::max(0.5 * edgeTol, KeptDistance(BRep_Tool::Tolerance(TopoDS::Edge(m_ix->edges(side.edge))), edgeTol));
                const std::vector<int> units = unitsOf(side.edge);
                const SampledEdge &e = edgeOf.at(side.edge);
                double edgeSense = 0; // most of its samples' where the normals are a measure
                for (const Sample &smp : samples)
                    if (smp.edge == side.edge && smp.patch == int(k) && smp.spread > 0)
                        edgeSense += smp.sense;
                // Whether the patch's sample at the edge's first or last end meets the test.
                auto endSample = [&](bool first, auto &&test) {
                    return tangent && std::any_of(samples.begin(), samples.end(), [&](const Sample &smp) {
                        return smp.edge == side.edge && smp.patch == int(k) && (first ? smp.along <= 0 : smp.along >= 1) &&
                               test(smp);
                    });
                };
                auto pointEnd = [&](bool first) {
                    return endSample(first, [&](const Sample &smp) { return e.tangent && smp.pointSpread > 0.05 * e.widest; });
                };
                // Where the patch closes to a point at the end of a tangent edge, its sample there holds no
                // tangency and the samples beside it little: the end is read as one that holds it.
                auto holdsAtEnd = [&](bool first) {
                    return endSample(first, [&](const Sample &smp) {
                        return smp.tangent || (e.tangent && ClosesToAPoint(P.face, smp.Corner()));
                    });
                };
                std::vector<CheckReading> readings =
                    CheckUnits(units, pointEnd(true), pointEnd(false), kUnits, holdsAtEnd(true), holdsAtEnd(false));
                AddKnotReadings(P.now, side.pc, side.first, side.last, units, perEdge * kUnits, readings);
                for (const CheckReading &r : readings) {
                    const double t = side.first + (side.last - side.first) * r.unit / (perEdge * kUnits);
                    gp_Pnt2d q;
                    gp_Vec2d dq;
                    side.pc->D1(t, q, dq);
                    gp_Pnt at, near;
                    gp_Vec su, sv;
                    gp_Dir nn;
                    P.now->D1(q.X(), q.Y(), at, su, sv);
                    const gp_Pnt2d tq = side.there->Value(t);
                    double tu = tq.X(), tv = tq.Y();
                    if (side.other < 0 && !Project(target, at, near, &tu, &tv))
                        return false;
                    // Within the neighbour's bounds: where the edge runs along a bounded surface's
                    // end, the solve's nearest points may have slid onto its continuation past it.
                    // So too on a patch of the group, whose edges may run along its surface's ends
                    // (beside a corner a partner's edge lay 8e-5 off it, read on its continuation).
                    const bool found = NearestWithin(target, at, tu, tv, near, nn);
                    if (!found)
                        return false;
                    const double share = TurnShareBetween(byKeep, r.unit, perEdge * kUnits, kUnits);
                    if (at.Distance(near) > allowed || (tangent && !keptTangent(P, side, q, tq, su, sv, nn, edgeSense, share, dq)))
                        missed.emplace(side.edge, r.span);
                }
            }
        }
        return true;
    };
    // Samples put in at each point missed and midway along the spans beside it on its edge
    // (misses between samples run along a stretch of the edge), laid as the first were.
    // False where none goes in, or where a sample finds no reshape.
    auto sampleBetween = [&](const std::set<std::pair<int, int>> &missed) {
        std::map<int, std::set<int>> more;
        for (const auto &[edge, unit] : missed) {
            const std::vector<int> units = unitsOf(edge);
            const size_t i = std::upper_bound(units.begin(), units.end(), unit) - units.begin();
            if (i == 0 || i >= units.size())
                continue;
            for (size_t j = i > 1 ? i - 2 : 0; j <= i && j + 1 < units.size(); ++j)
                if (units[j + 1] - units[j] >= 2)
                    more[edge].insert((units[j] + units[j + 1]) / 2);
        }
        const size_t first = samples.size();
        for (const auto &[edge, units] : more) {
            const SampledEdge &e = edgeOf.at(edge);
            const Patch::Side &side = patches[e.patch].sides[e.side];
            for (int unit : units) {
                const size_t at = samples.size();
                const int laid = sampleAt(e.patch, side, e.tol, unit, nullptr);
                if (laid < 0)
                    return false;
                if (laid > 0)
                    samples[at].tangent = e.tangent && e.widest > 0 && samples[at].spread > 0.05 * e.widest;
                between[edge].insert(unit);
            }
        }
        if (samples.size() == first)
            return false;
        aim.resize(samples.size());
        aimNormal.resize(samples.size());
        on.resize(samples.size());
        rigid.resize(samples.size(), 0);
        missAt.resize(samples.size(), 0.0);
        offAt.resize(samples.size(), 0.0);
        for (size_t k = first; k < samples.size(); ++k)
            if (!aimFor(k))
                return false;
        return layField();
    };
    // Where the edges miss between samples, samples go in there and the solve goes on from where
    // it stands, with the same checks after. Where the misses spread as samples go in (more than a
    // few, and more than the round before: 13, 25, 51, 102 along a pair of Bottom's patches), the
    // edge misses along a stretch that no finer spacing mends.
    for (size_t round = 0, before = 0;; ++round) {
        std::set<std::pair<int, int>> missed;
        if (!missesBetween(missed))
            return false;
        if (missed.empty())
            break;
        m_stall.stage = GroupStall::kBetweenSamples;
        if (round == kMoreSamples || (round > 0 && missed.size() > std::max(kSpreading, before)) ||
            !sampleBetween(missed)) {
            NoteStall(MostMissedEdge(missed), double(missed.size()));
            return false;
        }
        before = missed.size();
        met = false;
        lastMisfit = lastShare = 1e100;
        damping = 1e-4;
        rounds = 1 + kRounds;
        if (!solve(1))
            return false;
    }
    for (const Patch &P : patches)
        TurnPinchedRows(P.was, P.now);
    // A reshape, not a fold: the normals over each box stay near the old ones.
    for (const Patch &P : patches)
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j) {
                const double u = P.u0 + (P.u1 - P.u0) * i / 8, v = P.v0 + (P.v1 - P.v0) * j / 8;
                gp_Pnt a, b;
                gp_Vec au_, av_, bu_, bv_;
                P.was->D1(u, v, a, au_, av_);
                P.now->D1(u, v, b, bu_, bv_);
                const gp_Vec na = au_.Crossed(av_), nb = bu_.Crossed(bv_);
                if (na.Magnitude() <= 0 || nb.Magnitude() <= 0 || NearlyClosing(au_, av_) || NearlyClosing(bu_, bv_))
                    continue;
                if (na.Normalized().Crossed(nb.Normalized()).Magnitude() > kTurn || na.Dot(nb) <= 0) {
                    NoteFolded(P.face);
                    return false;
                }
            }
    // The edges along their parameter curves on the new surface: the iso-curve itself where the
    // curve is one, otherwise fitted through points of it (an edge between two patches, once).
    std::map<int, Handle(Geom_Curve)> curves;
    for (const Patch &P : patches)
        for (const Patch::Side &side : P.sides) {
            if (curves.count(side.edge))
                continue;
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
            if (highU - lowU <= 1e-12 * std::max(1.0, P.u1 - P.u0))
                c = P.now->UIso(0.5 * (lowU + highU));
            else if (highV - lowV <= 1e-12 * std::max(1.0, P.v1 - P.v0))
                c = P.now->VIso(0.5 * (lowV + highV));
            else {
                constexpr int kFit = 60;
                TColgp_Array1OfPnt points(1, kFit + 1);
                TColStd_Array1OfReal params(1, kFit + 1);
                for (int k = 0; k <= kFit; ++k) {
                    params(k + 1) = side.first + (side.last - side.first) * k / kFit;
                    const gp_Pnt2d q = side.pc->Value(params(k + 1));
                    points(k + 1) = P.now->Value(q.X(), q.Y());
                }
                GeomAPI_PointsToBSpline fit(points, params, 3, 8, GeomAbs_C2, 1e-9);
                const double near = 0.1 * Carried(edgeTol, m_ix->edges(side.edge));
                if (fit.IsDone())
                    c = fit.Curve();
                for (int k = 0; k < kFit && !c.IsNull(); ++k) {
                    const double t = side.first + (side.last - side.first) * (k + 0.5) / kFit;
                    const gp_Pnt2d q = side.pc->Value(t);
                    if (c->Value(t).Distance(P.now->Value(q.X(), q.Y())) > near)
                        c.Nullify();
                }
                // A curve the fit through those points does not follow (a mitre, curving
                // where the points are too few): approximated along the surface, span by span.
                if (c.IsNull())
                    c = CurveAlong(P.now, side.pc, side.first, side.last, near);
                if (c.IsNull())
                    return false;
            }
            curves[side.edge] = c;
        }
    if (m_rigidAims && !m_rigidTry)
        return true; // a trial: it went through, and nothing is written
    for (const Patch &P : patches) {
        FaceState &st = St(P.face);
        st.changed = true;
        st.trsf.reset();
        st.surface = P.now;
        m_mod->surfaces.Bind(m_ix->faces(P.face), P.now);
    }
    for (const auto &[e, c] : curves)
        m_reshaped[e] = c;
    return true;
}

} // namespace kwm
