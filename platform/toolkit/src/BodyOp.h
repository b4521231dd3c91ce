// What the topology-changing body and face operations share: the body's shape
// and its subshapes by tag, the check of a result before anything is committed,
// the commit through the kernel's pipeline with its tracking turned into the
// toolkit's records, new bodies made from shapes, and the tracking answer.
#pragma once

#include "Toolkit.h"

#include <BRepTools_History.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <map>
#include <utility>
#include <vector>

namespace kwm {

// Tokens of the operations' option records.
enum : int {
    kHealAuto = 50760,
    kHealNone = 50761,
    kHealPlanarCap = 50762,
    kHealCapOnly = 50763,
    kHealLaminar = 50764,
    kBlendCapKeepNo = 50920,
    kBlendCapKeepYes = 50921,
};

// One toolkit tracking record (section codes 50000 to 50006).
struct Track {
    int code = 0;
    std::vector<int> sources, products;
};

class BodyOp {
public:
    static TopoDS_Shape Shape(int body);
    static TopoDS_Shape SubShape(int body, int tag);
    // The faces of one body (its tag answered), each live and given once.
    static int RequireFaces(const std::vector<int> &faces);
    // The body's faces, in the kernel's order.
    static std::vector<int> FacesOf(int body);

    // 18037 unless the result is a valid shape; a solid also needs a positive volume.
    static void Check(const TopoDS_Shape &result, bool solid);
    static double Volume(const TopoDS_Shape &shape);
    // The pairs of the shape's subshapes that interfere where they share nothing. With
    // meetings, for each pair the points sampled along where two faces were found to meet
    // (their section curves and touching points); none for other pairs, or when unknown.
    // Without facesOnThemselves no face is looked at for crossing itself (on free-form faces
    // that look costs about what the pairs do); the pairs of two subshapes are the same.
    // With failed, whether the check ended in an error: its pairs are then only those found
    // before it stopped, and no interference is ruled out.
    static std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>>
    SelfInterferences(const TopoDS_Shape &shape, std::vector<std::vector<gp_Pnt>> *meetings = nullptr,
                      bool facesOnThemselves = true, bool *failed = nullptr);

    // Replaces the body's shape; the kernel's tracking comes back as toolkit records.
    static void Commit(int body, const TopoDS_Shape &result, const Handle(BRepTools_History) & history,
                       std::vector<Track> *tracks);
    // The same for a result made from the target's and the tool's shapes: the
    // tool's entities that reach it come in with their attributes and groups,
    // each tool tag mapped to the target's tags it became.
    static void CommitPaste(int target, int tool, const TopoDS_Shape &result, const Handle(BRepTools_History) & history,
                            std::vector<Track> *tracks, std::map<int, std::vector<int>> *toolMap);
    // A new body of the shape's own type in the current partition.
    static int NewBody(const TopoDS_Shape &shape);
    // Where a face, edge or vertex lies: its centre of mass and its measure.
    struct Where {
        gp_Pnt centre;
        double measure = 0;
    };
    static Where WhereIs(const TopoDS_Shape &shape);
    static bool Same(const Where &a, const Where &b);
    // Whether two shapes have a vertex in common.
    static bool ShareVertex(const TopoDS_Shape &a, const TopoDS_Shape &b);
    // The tag of the body's face lying where each given face lies (same area and
    // centre of area), 0 when none does.
    static std::vector<int> MatchFaces(int body, const std::vector<TopoDS_Shape> &faces);

    // Moves the relations held on faces (labels, coincidence, offsets) onto the
    // faces that the map gives them on another body; items stay where they are.
    static void Carry(int from, int to, const std::map<int, int> &faceMap);
    // The face's shapes, and a shape of them: a solid when they close, else a
    // shell; a copy, or the faces themselves when not copied.
    static std::vector<TopoDS_Shape> FaceShapes(int body, const std::vector<int> &faces);
    static TopoDS_Shape Assemble(const std::vector<TopoDS_Shape> &faces, bool copy = true);

    // Hands the records out in kernel memory (all or nothing).
    static void Answer(const std::vector<Track> &tracks, KWM_ENTITY_track_r_s *out);
};

} // namespace kwm
