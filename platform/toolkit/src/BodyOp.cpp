/*
 * Takes shapes and subshapes out of bodies by tag, vets a modelling result, puts it back through
 * the kernel and turns the kernel's tracking into toolkit records. Check stands apart from Commit,
 * CommitPaste and NewBody, which do not call it, so a caller runs it before them. Faces are
 * recognised across bodies by position rather than identity: MatchFaces pairs shapes with tags
 * through WhereIs and Same, and a tag map of that kind is what Carry uses to bring relations to
 * another body. The functions hold no state of their own; what lasts is in the kernel's bodies and
 * in the payload reached through Toolkit.
 */
#include "BodyOp.h"

#include <lithocore/lx_state_occt.h>
#include <lithocore/lx_testing_occt.h>

#include <BOPAlgo_Alerts.hxx>
#include <BOPAlgo_CheckerSI.hxx>
#include <BOPAlgo_SectionAttribute.hxx>
#include <Standard_ErrorHandler.hxx>
#include <BOPDS_DS.hxx>
#include <BOPDS_MapOfPair.hxx>
#include <BOPDS_Curve.hxx>
#include <BOPDS_Interf.hxx>
#include <BOPDS_Point.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Curve.hxx>
#include <IntTools_Curve.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <map>
#include <set>

namespace kwm {


// The measure is 0 for a vertex, the length for an edge and the area for a face, so two results
// compare meaningfully only when both shapes are of the same kind.
BodyOp::Where BodyOp::WhereIs(const TopoDS_Shape &shape)
{
    if (shape.ShapeType() == TopAbs_VERTEX)
        return {BRep_Tool::Pnt(TopoDS::Vertex(shape)), 0};
    GProp_GProps g;
    if (shape.ShapeType() == TopAbs_EDGE)
        BRepGProp::LinearProperties(shape, g);
    else
        BRepGProp::SurfaceProperties(shape, g);
    return {g.CentreOfMass(), g.Mass()};
}

// Distance between centres and difference in measure are added and held to one tolerance, which
// grows with the square root of a's measure, that is with linear size for a face. For an area of
// 10000 it is 1e-6 * (1 + 100), about 1e-4; for a vertex it stays 1e-6.
bool BodyOp::Same(const Where &a, const Where &b)
{
    double tol = 1e-6 * (1 + std::sqrt(std::abs(a.measure)));
    return a.centre.Distance(b.centre) + std::abs(a.measure - b.measure) <= tol;
}

// The map compares by identity and location, ignoring orientation. Two separate vertices at the
// same point therefore do not count as shared.
bool BodyOp::ShareVertex(const TopoDS_Shape &a, const TopoDS_Shape &b)
{
    TopTools_IndexedMapOfShape va;
    TopExp::MapShapes(a, TopAbs_VERTEX, va);
    for (TopExp_Explorer x(b, TopAbs_VERTEX); x.More(); x.Next())
        if (va.Contains(x.Current()))
            return true;
    return false;
}

TopoDS_Shape BodyOp::Shape(int body)
{
    TopoDS_Shape s;
    Require(lxs::BodyShape(body, &s) == 0 && !s.IsNull(), KWM_ERROR_not_live);
    return s;
}

TopoDS_Shape BodyOp::SubShape(int body, int tag)
{
    TopoDS_Shape s;
    Require(lxs::ShapeOfTag(body, tag, &s) == 0 && !s.IsNull(), KWM_ERROR_not_live);
    return s;
}

// While body is 0 no face has been accepted yet, so the first face sets the body that the others
// must match. An empty list fails as bad input, and a repeated face is reported with its tag.
int BodyOp::RequireFaces(const std::vector<int> &faces)
{
    Require(!faces.empty(), KWM_ERROR_bad_input);
    int body = 0;
    std::set<int> seen;
    for (int f : faces) {
        int b = Toolkit::RequireFace(f);
        Require(body == 0 || b == body, KWM_ERROR_other_body);
        if (!seen.insert(f).second)
            FailReported(KWM_ERROR_repeated, {f});
        body = b;
    }
    return body;
}

// The sign follows the orientation: a solid whose faces point inwards gives a negative volume.
// Check and Assemble both rely on that sign.
double BodyOp::Volume(const TopoDS_Shape &shape)
{
    GProp_GProps g;
    BRepGProp::VolumeProperties(shape, g);
    return g.Mass();
}

namespace {

// The self-interference check as the full one runs it but for its look at each free-form face
// against itself: the subshapes intersected, the pairs found so far cleared (as that look begins
// by doing), the subshapes against solids, and the pairs gathered again from all that was found.
class PairChecker : public BOPAlgo_CheckerSI {
public:
    // Errors are added to the algorithm's own report rather than thrown, so SelfInterferences
    // learns of them through HasErrors. Each later step is skipped once an error is present.
    void Perform(const Message_ProgressRange &range = Message_ProgressRange()) override
    {
        try {
            OCC_CATCH_SIGNALS
            if (myArguments.Extent() != 1) {
                AddError(new BOPAlgo_AlertMultipleArguments);
                return;
            }
            // The qualified call runs only the general intersection step. Calling
            // BOPAlgo_CheckerSI::Perform here would bring back the look at each face against
            // itself that this class leaves out.
            BOPAlgo_PaveFiller::Perform(range);
            const_cast<BOPDS_MapOfPair &>(myDS->Interferences()).Clear();
            if (!HasErrors())
                PerformVZ(Message_ProgressRange());
            if (!HasErrors())
                PerformEZ(Message_ProgressRange());
            if (!HasErrors())
                PerformFZ(Message_ProgressRange());
            if (!HasErrors())
                PerformZZ(Message_ProgressRange());
            // Refills the pair map emptied above from the interference tables; without it the
            // caller would find no pairs from the subshape intersections.
            if (!HasErrors())
                PostTreat();
        } catch (Standard_Failure const &) {
            AddError(new BOPAlgo_AlertIntersectionFailed);
        }
    }
};

} // namespace

// When meetings is given, one list is appended to it for each pair returned, so an initially empty
// vector has the same indices as the result. Perform is virtual, so the reference to the chosen
// checker runs the right variant.
std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> BodyOp::SelfInterferences(const TopoDS_Shape &shape,
                                                                          std::vector<std::vector<gp_Pnt>> *meetings,
                                                                          bool facesOnThemselves, bool *failed)
{
    BOPAlgo_CheckerSI full;
    PairChecker pairs;
    BOPAlgo_CheckerSI &checker = facesOnThemselves ? full : pairs;
    TopTools_ListOfShape args;
    args.Append(shape);
    checker.SetArguments(args);
    checker.SetRunParallel(false);
    // The pairs' section curves kept as the walks through their meeting points lay them, not
    // fitted: whether and where two faces meet is the walk's answer, and fitting the walk along
    // a tangent seam costs most of the check.
    if (!facesOnThemselves)
        checker.SetSectionAttribute(BOPAlgo_SectionAttribute(false, true, true));
    checker.Perform();
    // Set before the early return below, so a check that stopped without data is still told apart
    // from one that found nothing.
    if (failed)
        *failed = checker.HasErrors() || !checker.PDS();
    std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> out;
    if (!checker.PDS())
        return out; // stopped before its data was made
    BOPDS_DS &ds = *checker.PDS();
    // Where each two faces meet: points along every span of their section curves, and
    // the points they touch at.
    std::map<std::pair<int, int>, std::vector<gp_Pnt>> faceMeetings;
    if (meetings) {
        BOPDS_VectorOfInterfFF &ff = ds.InterfFF();
        for (int k = 0; k < ff.Length(); ++k) {
            int i1, i2;
            ff(k).Indices(i1, i2);
            // The key holds the smaller index first, because the pair map read later may give the
            // same two faces in the other order. The lookup there builds its key the same way.
            std::vector<gp_Pnt> &points = faceMeetings[{std::min(i1, i2), std::max(i1, i2)}];
            const BOPDS_VectorOfCurve &curves = ff(k).Curves();
            for (int c = 0; c < curves.Length(); ++c) {
                const Handle(Geom_Curve) &g = curves(c).Curve().Curve();
                if (g.IsNull())
                    continue;
                std::vector<std::pair<double, double>> spans;
                // Pave blocks are the pieces of the curve left after splitting, so sampling their
                // ranges keeps to the parts that were retained. The curve's own bounds serve only
                // when it has no blocks.
                for (BOPDS_ListOfPaveBlock::Iterator it(curves(c).PaveBlocks()); it.More(); it.Next()) {
                    double t1, t2;
                    it.Value()->Range(t1, t2);
                    spans.emplace_back(t1, t2);
                }
                double t1, t2;
                gp_Pnt p1, p2;
                if (spans.empty() && curves(c).Curve().Bounds(t1, t2, p1, p2))
                    spans.emplace_back(t1, t2);
                if (spans.empty()) {
                    points.clear(); // a curve of unknown reach: where the faces meet is not known
                    break;
                }
                // A walk's points, where a curve is one, lie on both faces; between them only its chords.
                const Handle(Geom_BSplineCurve) walk = Handle(Geom_BSplineCurve)::DownCast(g);
                for (const auto &[a, b] : spans) {
                    // A degree 1 spline passes through its knots' points, so these are taken
                    // exactly, with the two ends of the span added. With knots 1 to 5 and a span
                    // from 1.5 to 4, the parameters are 1.5, 2, 3 and 4; the strict comparisons
                    // keep an end that falls on a knot from appearing twice.
                    if (!walk.IsNull() && walk->Degree() == 1) {
                        points.push_back(g->Value(a));
                        for (int j = 1; j <= walk->NbKnots(); ++j)
                            if (walk->Knot(j) > a && walk->Knot(j) < b)
                                points.push_back(walk->Value(walk->Knot(j)));
                        points.push_back(g->Value(b));
                        continue;
                    }
                    // Nine evenly spaced points with both ends included: a span from 0 to 4 is
                    // sampled at 0, 0.5, 1 and so on up to 4.
                    for (int j = 0; j <= 8; ++j)
                        points.push_back(g->Value(a + (b - a) * j / 8));
                }
            }
            const BOPDS_VectorOfPoint &touches = ff(k).Points();
            for (int c = 0; c < touches.Length(); ++c)
                points.push_back(touches(c).Pnt());
        }
    }
    for (BOPDS_MapOfPair::Iterator it(ds.Interferences()); it.More(); it.Next()) {
        int i1, i2;
        it.Value().Indices(i1, i2);
        // Indices from NbSourceShapes upwards belong to shapes the intersection itself made, such
        // as section vertices and edges. They are not subshapes of the input, so their pairs are
        // dropped.
        if (i1 < ds.NbSourceShapes() && i2 < ds.NbSourceShapes()) {
            out.push_back({ds.Shape(i1), ds.Shape(i2)});
            if (meetings) {
                // A pair that is not two faces, an edge and a face for example, has no entry and
                // gets an empty list, which keeps meetings in step with out.
                auto m = faceMeetings.find({std::min(i1, i2), std::max(i1, i2)});
                meetings->push_back(m == faceMeetings.end() ? std::vector<gp_Pnt>() : m->second);
            }
        }
    }
    return out;
}

// An open shell or a single face passes when solid is false. With solid set, at least one solid
// must be present, and the volume tested is that of the whole result, not of each solid.
void BodyOp::Check(const TopoDS_Shape &result, bool solid)
{
    Require(!result.IsNull() && BRepCheck_Analyzer(result).IsValid(), KWM_ERROR_invalid_result);
    if (!solid)
        return;
    int solids = 0;
    for (TopExp_Explorer x(result, TopAbs_SOLID); x.More(); x.Next())
        ++solids;
    Require(solids > 0 && Volume(result) > 0, KWM_ERROR_invalid_result);
}

namespace {

// The kernel's tracking as toolkit records; the kernel's record is released.
void Convert(LX_TOPOL_track_r_s &kt, std::vector<Track> *tracks)
{
    // A null tracks skips the conversion but still reaches the release at the end, so callers that
    // want no tracking may pass null.
    for (int i = 0; i < kt.n_track_records && tracks; ++i) {
        const LX_TOPOL_track_record_r_s &r = kt.track_records[i];
        std::vector<int> from = Toolkit::List(r.n_originals, r.originals), to = Toolkit::List(r.n_products, r.products);
        switch (r.track) {
        case LX_TOPOL_track_delete_c:
            tracks->push_back({KWM_track_deleted_c, from, {}});
            break;
        case LX_TOPOL_track_merge_c:
            tracks->push_back({KWM_track_merged_c, from, to});
            break;
        case LX_TOPOL_track_split_c:
        case LX_TOPOL_track_replace_c:
            tracks->push_back({KWM_track_mapped_c, from, to});
            break;
        // Originals {7} with products {12, 13} become two records, 7 to 12 and 7 to 13. A creation
        // with no original, or with several, yields no record.
        case LX_TOPOL_track_create_c:
            // Only what came from an entity is worth telling; one record per product.
            if (from.size() == 1)
                for (int p : to)
                    tracks->push_back({KWM_track_created_from_c, from, {p}});
            break;
        default:
            break;
        }
    }
    LX_TOPOL_track_r_f(&kt);
}

} // namespace

// The history ties the old subshapes to those of the result, and the kernel's tracking is derived
// during the replacement. New records are appended, so tracks may already hold some from an
// earlier step.
void BodyOp::Commit(int body, const TopoDS_Shape &result, const Handle(BRepTools_History) & history,
                    std::vector<Track> *tracks)
{
    LX_TOPOL_track_r_s kt{};
    Require(lxs::ReplaceBodyShape(body, result, history, &kt) == 0, KWM_ERROR_invalid_result);
    Convert(kt, tracks);
}

void BodyOp::CommitPaste(int target, int tool, const TopoDS_Shape &result, const Handle(BRepTools_History) & history,
                         std::vector<Track> *tracks, std::map<int, std::vector<int>> *toolMap)
{
    LX_TOPOL_track_r_s kt{};
    Require(lxs::PasteBodyShape(target, tool, result, history, toolMap, &kt) == 0, KWM_ERROR_invalid_result);
    Convert(kt, tracks);
}

// A tag of 0 counts as failure even when the call itself reports success, so the caller always
// receives a usable tag.
int BodyOp::NewBody(const TopoDS_Shape &shape)
{
    int body = 0;
    Require(LXT_body_from_shape(shape, 0, &body) == 0 && body != 0, KWM_ERROR_invalid_result);
    return body;
}

std::vector<int> BodyOp::FacesOf(int body)
{
    int n = 0;
    int *tags = nullptr;
    Require(LX_BODY_ask_faces(body, &n, &tags) == 0, KWM_ERROR_not_live);
    std::vector<int> out = Toolkit::List(n, tags);
    Toolkit::Free(tags);
    return out;
}

// The answer has one entry per given face, in the same order. Each body face is handed out once,
// so two given faces lying in the same place get two different tags if the body has two such
// faces, and the second gets 0 if it has only one.
std::vector<int> BodyOp::MatchFaces(int body, const std::vector<TopoDS_Shape> &faces)
{
    std::vector<int> mine = FacesOf(body);
    std::vector<Where> at;
    // Mass properties are integrals and costly, so each body face is measured once here instead of
    // once for every comparison.
    for (int t : mine)
        at.push_back(WhereIs(SubShape(body, t)));
    std::vector<int> out;
    std::set<int> taken;
    for (const TopoDS_Shape &f : faces) {
        Where w = WhereIs(f);
        int best = 0;
        double bestD = 1e300;
        for (size_t i = 0; i < mine.size(); ++i) {
            double d = at[i].centre.Distance(w.centre) + std::abs(at[i].measure - w.measure);
            // Same decides whether a face is a candidate at all; the distance only ranks the
            // candidates. On an exact tie the face earlier in the kernel's order wins.
            if (Same(w, at[i]) && d < bestD && !taken.count(mine[i])) {
                bestD = d;
                best = mine[i];
            }
        }
        if (best)
            taken.insert(best);
        out.push_back(best);
    }
    return out;
}

// The source body's own data is left as it is; the relations are copied, retagged and added to the
// target.
void BodyOp::Carry(int from, int to, const std::map<int, int> &faceMap)
{
    auto source = Toolkit::Data(from);
    BodyData moved;
    moved.blends = source->blends;
    moved.chamfers = source->chamfers;
    moved.coincidence = source->coincidence;
    moved.offsets = source->offsets;
    moved.MapTags([&](int tag, std::vector<int> &out) {
        auto it = faceMap.find(tag);
        // A face missing from the map, or mapped to 0 as MatchFaces answers for no match, adds
        // nothing to out. MapTags takes that as gone and drops the label keyed by it.
        if (it != faceMap.end() && it->second)
            out.push_back(it->second);
    });
    // With nothing left to carry, the target's payload is not edited or published.
    if (!moved.HasRelations())
        return;
    auto data = Toolkit::Edit(to);
    // Inserting into a map keeps an existing entry, so a label the target face already has wins
    // over the carried one. Coincidence groups and offsets are appended without looking for equal
    // ones.
    data->blends.insert(moved.blends.begin(), moved.blends.end());
    data->chamfers.insert(moved.chamfers.begin(), moved.chamfers.end());
    data->coincidence.insert(data->coincidence.end(), moved.coincidence.begin(), moved.coincidence.end());
    data->offsets.insert(data->offsets.end(), moved.offsets.begin(), moved.offsets.end());
    Toolkit::Publish(to, data);
}

std::vector<TopoDS_Shape> BodyOp::FaceShapes(int body, const std::vector<int> &faces)
{
    std::vector<TopoDS_Shape> out;
    for (int f : faces)
        out.push_back(SubShape(body, f));
    return out;
}

// Six faces of a box sharing their edges give 12 edges with two faces each, hence a solid; without
// the lid, four edges have one face and the result is an open shell. Sharing means the same edge,
// not merely edges in the same place. With copy false the result shares its faces with the shapes
// given.
TopoDS_Shape BodyOp::Assemble(const std::vector<TopoDS_Shape> &faces, bool copy)
{
    BRep_Builder b;
    TopoDS_Shell shell;
    b.MakeShell(shell);
    for (const TopoDS_Shape &f : faces)
        b.Add(shell, f);
    // Closed when every edge is shared by two of the faces.
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndAncestors(shell, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    // Without any edge there is nothing to prove closure, so an empty face list ends as an open
    // shell.
    bool closed = edgeFaces.Extent() > 0;
    // A degenerated edge, such as the pole of a sphere, borders one face only and is exempt. A
    // seam edge occurs twice in its face, which is therefore listed twice and counts as two.
    for (int i = 1; i <= edgeFaces.Extent() && closed; ++i)
        closed = BRep_Tool::Degenerated(TopoDS::Edge(edgeFaces.FindKey(i))) || edgeFaces(i).Extent() == 2;
    shell.Closed(closed);
    TopoDS_Shape out = shell;
    if (closed) {
        TopoDS_Solid solid;
        b.MakeSolid(solid);
        b.Add(solid, shell);
        // The faces keep the orientation they came with, which may enclose the solid inside out;
        // reversing it makes the volume positive, as Check demands.
        if (Volume(solid) < 0)
            solid.Reverse();
        out = solid;
    }
    return copy ? BRepBuilderAPI_Copy(out).Shape() : out;
}

void BodyOp::Answer(const std::vector<Track> &tracks, KWM_ENTITY_track_r_s *out)
{
    if (!out)
        return;
    // Records are built in a local that starts zeroed and reaches the caller only on the last
    // line. After a failure the caller's record is untouched.
    KWM_ENTITY_track_r_s r{};
    try {
        r.track_records = Toolkit::Alloc<KWM_ENTITY_track_record_r_s>(tracks.size());
        for (size_t i = 0; i < tracks.size(); ++i) {
            KWM_ENTITY_track_record_r_s &rec = r.track_records[i];
            const Track &t = tracks[i];
            rec.track = t.code;
            // One source and one product, {5} to {9}, is a map record; a deletion with no products
            // or a split into two is a label record.
            rec.record_class = t.sources.size() == 1 && t.products.size() == 1 ? KWM_track_record_map_c
                                                                                : KWM_track_record_label_c;
            rec.sources = Toolkit::HandOut(t.sources);
            rec.n_sources = int(t.sources.size());
            rec.products = Toolkit::HandOut(t.products);
            rec.n_products = int(t.products.size());
            // Raised only once the entry's lists and counts are set, so the count never covers an
            // entry still being filled when an allocation throws.
            r.n_track_records = int(i + 1);
        }
    } catch (...) {
        KWM_ENTITY_track_r_f(&r);
        throw;
    }
    *out = r;
}

} // namespace kwm
