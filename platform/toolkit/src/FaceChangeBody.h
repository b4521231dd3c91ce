// The face change of one body, keeping its topology: every changed face gets
// its new surface, every edge around it a new curve and every vertex of those
// edges a new point; the candidate is checked and only then committed, so a
// failure leaves the body as it was.
#pragma once

#include <kwm/kwm.h>

#include "FaceBoxes.h"
#include "FaceChangeImages.h"
#include "FaceChangeModification.h"
#include "Toolkit.h"

#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <NCollection_DataMap.hxx>
#include <NCollection_Map.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <lithocore/lx_arena_allocator.h>
#include <lithocore/lx_shape_hasher.h>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kwm {

namespace facechange {
struct CornerFaces;
struct KeptCurve;
struct Patch;
}

// Clash checks and answers of the face change.
enum {
    KWM_clash_check_off_c = 50080,
    KWM_clash_distant_c = 50740,
    KWM_clash_neighbour_c = 50741,
    KWM_clash_answer_default_c = 50726,
    KWM_profile_self_intersect_c = 51141,
};

class FaceChangeBody {
public:
    FaceChangeBody(int body, double tolerance, const KWM_FACE_change_o_s *options);
    // Blends tangent to a moved plane move with it (a face change; an offset of
    // plate sides keeps its bends as they are).
    void FollowTangentBlends() { m_followBlends = true; }
    void Add(int face, const KWM_FACE_change_s &change);
    // Computes and checks the candidate; a failure throws with its report.
    void Compute();
    // Hands the candidate to the kernel, tags kept, and brings labels up to date.
    void Commit();
    int Body() const { return m_body; }
    std::vector<int> Faces() const { return Changed(); }

private:
    // The candidate under one reading of the walls beside free-form faces (m_freeFormWalls).
    void ComputeReading();
    struct FaceOp {
        int tag = 0;
        const KWM_FACE_change_s *change = nullptr;
        int index = 0; // in m_ix->faces
    };
    struct FaceState {
        bool changed = false;
        std::optional<gp_Trsf> trsf; // unchanged faces: identity
        Handle(Geom_Surface) surface;  // new surface (old when unchanged)
        std::vector<double> blendParams; // rebuilt blends and chamfers: their new label parameters
    };

    void Load();
    void NewSurfaces();
    // A blend given a new radius takes along the blends of its old radius it
    // runs into (appended to m_chain, rebuilt after the asked faces).
    void BlendChains();
    void TangentFollowers();
    // A blend the request asked again, rolled before the followers carried one of its unders:
    // where both its unders now go by one translation, it goes by that translation too.
    void CarryBlendsWithUnders();
    // Balls at corners of rounds that the change leaves while a face they touch smoothly changed
    // move to where they touch all those faces as before (a ball of the same radius rolled on).
    void PlaceCornerBalls();
    // A moved ball's pole (a degenerate edge) spans between the longitudes at which the edges
    // made again now reach it, so that its loop closes on the sphere.
    void CloseBallLoops();
    // B-spline faces the request leaves, whose neighbours the change has moved off them, are
    // reshaped to meet them as before: their poles move by a smooth field so that along each edge
    // the face lies on its neighbour's new surface, tangent to it where it was; the edges follow
    // the new surface along their parameter curves (kept in m_reshaped).
    void ReshapePatches();
    // Corner patches that are a ball's path on a face and along a straight sharp edge, between
    // rounds at its ends, rolled again on their new surfaces (see FaceChangeRolledCorners.cpp).
    void RollCornerPatches();
    // One such face; false (the face left as it was) when no reshape meets every neighbour.
    bool ReshapePatch(int face);
    // Those no reshape of their own fits are reshaped with the patches they meet across smooth
    // edges, left beside the change too or carried by the followers' translations (undone first):
    // each group's fields solved at once, their shared edges kept and tangent; a group that no
    // reshape fits is left as it was, carried patches carried again.
    void ReshapeGroups(const std::vector<int> &failed);
    // The faces (indices) reshaped together; false (all left as they were) when no reshape meets
    // every neighbour outside the group and keeps every edge between them.
    // Raised: each patch's directions of degree below three raised to three first. By keep: each
    // row weighed by what its sample keeps and the tangency held along the edges too (see
    // FaceChangeReshape.cpp). Where it fails, m_stall says how. From: a stall of the same faces
    // to go on from (its patches as they stood), with no first aimed step.
    // Where the first aimed step of a group of two or more missed by a good share of the motion
    // at a sample beside a face carried rigidly (or left), the group is solved once more with such
    // samples held at their aims along those faces' tangent planes too, in that step (see
    // FaceChangeRigidAims.h): a trial in the change's first working out, for good in its second
    // (see ComputeRigidHeld); failing so, it fails as first found.
    struct GroupStall;
    bool ReshapeGroup(const std::vector<int> &faces, bool raised = false, bool byKeep = false,
                      const GroupStall *from = nullptr);
    // Where every step of a group of two or more that did better at its first aimed round folded a
    // patch over, the group is solved once more with its thin sides held (see
    // FaceChangeThinSides.h): while it runs, m_thinSidesHeld.
    bool SolveThinSidesHeld(const std::vector<int> &faces, bool raised, bool byKeep, const GroupStall *from);
    bool m_thinSidesHeld = false;
    // One solve of the group, as ReshapeGroup has it: taken as found where this change asked the
    // same solve before (see FaceChangeSolvesFound.cpp).
    bool SolveGroup(const std::vector<int> &faces, bool raised, bool byKeep, const GroupStall *from);
    // The solve itself.
    bool SolveGroupAfresh(const std::vector<int> &faces, bool raised, bool byKeep, const GroupStall *from);
    // Everything a group solve reads, written out bit for bit: what it is asked, the switches of
    // the try that asks it as the solve reads them, and the state of every face at a corner of a
    // member but the members (taken as read).
    std::string SolveKey(const std::vector<int> &faces, bool raised, bool byKeep, const GroupStall *from) const;
    // The same once more with each patch's directions of degree below three raised to three (the
    // same surfaces, more poles), by keep where asked: false at once where every patch is of
    // degree three or more.
    bool ReshapeRaised(const std::vector<int> &faces, bool byKeep = false);
    // Whether at a corner of the group two faces outside it, tangent to it there and to each
    // other, are carried apart along their normal (no reshape of the group keeps both), or, where
    // a face it meets was made again, a corner there has no place on the new surfaces. Where
    // asked, the first two carried apart: the member's edge to the one asked for, the member, it.
    bool TornCorner(const std::vector<int> &faces, std::vector<TopoDS_Shape> *apart = nullptr) const;
    // The patches (indices) the change leaves that a group must take in: met across a smooth edge
    // at a corner where a face outside the group tangent to them is carried away along their
    // normal (left out, no reshape of the group keeps both there).
    std::vector<int> PatchesCarriedApartFrom(const std::vector<int> &group) const;
    // The group (indices) less the patches it may leave as they are: left by the change, not
    // carried, with every neighbour outside the group left too (a fillet between two faces that
    // stay, whose end the group's moved corner only slides along). Empty where there is none, or
    // nothing else.
    std::vector<int> WithoutStillMembers(const std::vector<int> &group) const;
    // Whether the face (an index) closes to a point: it has a degenerate edge, at the vertex
    // (an index) where one is given.
    bool ClosesToAPoint(int face, int vertex = 0) const;
    // Whether a face of the group closes to a point at the vertex (an index): the normal of that
    // face is no measure there, and nor is the tangency of the patches meeting it at that corner.
    bool PointOfAMember(int vertex, const std::vector<int> &group) const;
    // Whether a B-spline patch the followers carried by a translation (not asked for) is torn by
    // it off a neighbour across a smooth edge: that neighbour's new surface no longer holds the
    // carried edge. Such a patch is taken back and reshaped from where it was, alone or with its
    // group.
    bool TornCarried(int face) const;
    // Whether the face (an index) is a B-spline patch the followers carried by a translation, not
    // asked for and not given up on: one the reshape may take back to where it was.
    bool CarriedPatch(int face) const;
    // Where the vertex (an index) of a group goes: on the new surface of every face outside the
    // group that meets there, near where their motions take it; false when there is no such place.
    bool GroupCorner(int vertex, const std::set<int> &group, gp_Pnt &at) const;
    // The faces outside the group that meet at the vertex (an index), as GroupCorner places the
    // corner on them.
    facechange::CornerFaces CornerFacesAt(int vertex, const std::set<int> &group) const;
    // What an open corner's point of touch is judged against there: see CornerFaces.
    void TouchAllowances(int vertex, const std::set<int> &group, facechange::CornerFaces &faces) const;
    // Their indices, each once, in the order the vertex meets them.
    std::vector<int> FacesOutsideAt(int vertex, const std::set<int> &group) const;
    // The curves of the edges that end at the vertex (an index) of a group with both their faces
    // outside it, so that the vertex must stay on them: as read where both faces are left, the
    // new contact where smooth ones move or are made again (NewContactOf); and of the seams of
    // faces outside it there (SeamCurveOf).
    std::vector<facechange::KeptCurve> KeptCurvesAt(int vertex, const std::set<int> &group) const;
    // The new curve of a smooth edge (an index) between two faces with elementary new surfaces,
    // one at least moved or made again, as the edge's new curve is found; null elsewhere.
    Handle(Geom_Curve) NewContactOf(int edge) const;
    // The curve of a seam (an index) of a face that stays or is carried rigidly, as the seam's new
    // curve is found; null for other edges and faces.
    Handle(Geom_Curve) SeamCurveOf(int edge) const;
    // The edge's old curve carried by the motion of one of its faces (the first, in their order,
    // that carries it onto every one of their new surfaces within tol, and between two faces
    // tangent as read onto their contact: see OnTheirContact), untrimmed; that motion in *by. Null
    // where none does.
    Handle(Geom_Curve) CarriedOnAll(const TopoDS_Edge &edge, const std::vector<int> &faces, double tol,
                                    const gp_Trsf **by = nullptr) const;
    // Whether a curve (over [first, last]) on both new surfaces of an edge's two faces, tangent as
    // read, lies on their contact within tol: true where theirs is not known in closed form (see
    // TangentContact), or the edge is no such edge.
    bool OnTheirContact(const TopoDS_Edge &edge, const std::vector<int> &faces, const Handle(Geom_Curve) &c, double first,
                        double last, double tol) const;
    // Whether the vertex (an index) of a group must be placed by GroupCorner for the aims of its
    // edges to agree there: a face outside the group meeting it was made again, or the faces
    // outside go by different rigid motions.
    bool CornerToPlace(int vertex, const std::set<int> &group) const;
    // Where a group's solve met every sample but missed between them most along an edge that
    // stays, once more with the poles that carry its patches' edges that stay held where they are
    // (see FaceChangeHeldSides.cpp): while it runs, m_holdStaying. Failing so, as first found.
    bool SolveGroupHeld(const std::vector<int> &faces, bool raised, bool byKeep, const GroupStall *from);
    // Whether a group's edge (an index) to a face outside it stays: that face and every face
    // outside the group at both its ends are left as read.
    bool EdgeStays(int edge, const std::set<int> &group) const;
    // The patches' sides held so laid; false where none is.
    bool HoldStayingSides(std::vector<facechange::Patch> &patches) const;
    bool m_holdStaying = false;
    // Whether at the vertex (an index) two faces outside a group, tangent there (normal as read)
    // and carried apart along it by their rigid motions, still touch near it: the contact went
    // along both (a fillet slid about a curved face), and the corner goes with it.
    bool SlidCorner(int vertex, int a, int b, const gp_Dir &normal) const;
    // Whether the edge is between two faces meeting smoothly: so marked, or their normals
    // agreeing along it as read.
    bool Smooth(int edge) const;
    // Whether a sharp edge's faces meet so near tangent as read that the changed face's new cut
    // with the other lies farther across than the edge is long (see FaceChangeFarCuts.cpp).
    bool CutFarOff(int edge, int changed) const;
    // A round spanning the gap between the moved plane and one facing it
    // follows the plane; false when the face is no such round.
    bool FullRound(int moved, int round);
    // A cylinder round tangent to two planar walls that nearly face each other, made again across
    // the gap they now leave (by face index): its axis kept along the walls and taken across to
    // where it lies as far from both, that distance its radius; null when it is no such round.
    Handle(Geom_CylindricalSurface) SpanningRound(int round, int under0, int under1) const;
    // Whether a round of the walls (by face index) put at the point has rolled along them farther
    // than either reaches from where it was.
    bool RollsOffItsWalls(int round, int under0, int under1, const gp_Pnt &at) const;
    // A round following the moved wall across a gap that the walls leave at a new width, where
    // they are not parallel or both moved their own ways: it spans the gap anew (tori at its
    // ends along); false when it is no such round.
    bool SpanAnew(int moved, int round, int other);
    // The round (index) given the surface made to span its gap, the tori at its ends along.
    void Span(int round, const Handle(Geom_Surface) &made, const Handle(Geom_Surface) &was);
    // A cylinder round given a new radius and axis by the faces it spans: the tori coaxial with
    // it that it runs into at its ends (the corners of a slot's rounded end) go with its axis
    // and change their major radius by as much. The edges they share tell whether they still
    // touch their other neighbours.
    void CarryEndTori(int round, const Handle(Geom_Surface) &was);
    // The face as a torus coaxial with a cylinder that was and is now, gone with its axis and
    // its major radius changed by as much as the cylinder's radius; null when the face is no
    // such torus or has changed already.
    Handle(Geom_ToroidalSurface) CoaxialTorus(int face, const Handle(Geom_CylindricalSurface) &was,
                                              const Handle(Geom_CylindricalSurface) &now) const;
    // The same for a torus the change has moved already only along its axis (a corner round
    // asked again as a blend while the round it runs into was still as it was, so that it only
    // followed its moved floor): taken on from where it went; null for any other face.
    Handle(Geom_ToroidalSurface) LiftedTorus(int face, const Handle(Geom_CylindricalSurface) &was,
                                             const Handle(Geom_CylindricalSurface) &now) const;
    // A round tangent to the moved face and to one other face that the motion
    // does not carry is rebuilt on the two at its radius (a rolling ball);
    // false when it is no round of a pair the rebuild knows.
    bool Reroll(int moved, int round);
    // A free-form round resting on the moved face and on one other face the
    // motion leaves rolls again between the two at its radius: a new swept
    // surface, and the curves its edges take kept in m_rolled.
    bool RollFreeForm(int moved, int round);
    // The same over the given number of sections; with survey, only whether the
    // face is such a round.
    bool RollFreeForm(int moved, int round, int sections, bool survey);
    // The ends of the round's one contact with the moved face: false where it has none, more
    // than one, or a closed one.
    bool ContactEnds(int round, int moved, TopoDS_Vertex &a, TopoDS_Vertex &b) const;
    // Whether the face shares an edge with the other.
    bool SharesAnEdge(int face, int other) const;
    // Whether the round meets the face only across the ends of its one open contact with the
    // moved face: every edge they share starts or ends at an end of that contact.
    bool MetAcrossEnds(int round, int moved, int face) const;
    // Whether the piece, met so, lies on the round's own surface (split off it), touches the moved
    // face at a point at most and rests on nothing but the round's other support: rolled with the
    // round, it takes the round's new surface.
    bool RidesAlong(int round, int moved, int piece) const;
    // Whether the patch is a free-form corner patch met only across an end of a round that runs
    // as a strip from its contact with the moved face to its far side, touching the moved face at
    // a point at most: where the change is worked out again so, solved to the rolled round after
    // rather than counted as a face the round rests on (see FaceChangeStripEnds.cpp).
    bool PatchAcrossStripEnd(int round, int moved, int patch) const;
    // The sections a rolled round takes past each end of its contact: more where corner patches
    // across a strip's ends are solved to it, which meet it past those ends.
    int PastSections(int round, int moved, int fewest, double reach, double spacing) const;
    // Where the contact of a rolled round ends at a vertex on a seam of the moved face that the
    // end section's old plane (through the centre, across the spine) holds to within the fit:
    // the moved face's motion, which carries that plane with the seam; none elsewhere, or where
    // it carries the plane along the round as far as a contact with the moved face ending there
    // is long.
    std::optional<gp_Trsf> SeamEndMotion(int moved, const TopoDS_Vertex &end, const gp_Pnt &centre, const gp_Vec &spine,
                                         double fit) const;
    // The translation t that takes a round along with the moved face (moved by
    // v) while every other face it touches stays: those are planes and
    // cylinders that t leaves as they are. False when there is none.
    bool Slide(int moved, int round, const gp_Vec &v, gp_Vec &t) const;
    // Followers moved by translations settle on the one that keeps every face each touches
    // smoothly as it touches it (a corner among rounds that slid their own ways); a face whose
    // neighbours ask no one translation is left as it was followed.
    void SettleFollowers(const std::vector<int> &followed);
    // A face's translation: none moved, its transform's, or a rebuilt round's that only moved;
    // none when it changed otherwise.
    std::optional<gp_Vec> TranslationOf(int face) const;
    // Whether the face is a cylinder wall the round rests on rather than a round it runs into:
    // its radius several times the round's (a stadium's arc beside its corner rounds), or beside
    // a free-form round or patch several times its sharpest bend there (while m_freeFormWalls).
    bool Wall(int face, int round) const;
    // Whether a plane piece tangent to a round that follows the moved plane lies on the moved
    // plane's own level as read, and meets every face but those two only where the motion leaves
    // that face as it is (stays) or where it changes anyway: moved along with the round, it keeps
    // every edge it has.
    bool OnMovedLevel(int moved, int round, int piece, const std::function<bool(int)> &stays) const;
    // Whether carrying the round (an index, not free-form) by v from a free-form face it follows
    // (a corner patch carried before it) takes it off a smooth neighbour, not free-form, that the
    // change already moved by another translation, one whose share past v runs along neither (as
    // `along` tells): see FaceChangeCarriedOff.cpp.
    bool CarriedOffMoved(int round, int from, const gp_Vec &v, const std::function<bool(int, const gp_Vec &)> &along) const;
    // The radius of the free-form face's sharpest bend where it meets the face beside (indices);
    // zero for a face that is not free-form or meets it nowhere.
    double FreeFormBend(int face, int beside) const;
    // Whether the cylinder (an index) stands as a wall beside a free-form face: it is the wall of
    // a round of a radius among its other tangent neighbours.
    bool FreeFormWall(int cylinder, int beside) const;
    // The faces a round rolls on: its tangent neighbours, less those it runs
    // into at its ends when it has more than two.
    std::vector<int> RollingUnders(int round) const;
    // A free-form face the change leaves (a slot's wall through a bend) whose moved neighbours
    // are planes that one translation along the axis of its kept cylinder neighbours carries
    // onto their new places, while its other neighbours stay under it: it goes by that
    // translation, exactly.
    void TranslatedBetweenMovedPlanes();
    // A free-form wall between a bend's kept coaxial cylinders, a helicoid about their axis (a
    // slot straight in the flat pattern), whose ends the change turns or moves (the bend's angle
    // changed): it grows again as the helicoid between where its ends now lie.
    void RegrowBendWalls();
    // The faces across the face's smooth edges.
    std::vector<int> TangentNeighbours(int face) const;
    Handle(Geom_Surface) NewSurface(const FaceOp &op, FaceState &st);
    // A rebuilt blend that is the old one moved straight: that translation.
    std::optional<gp_Trsf> Slid(const Handle(Geom_Surface) &was, const Handle(Geom_Surface) &now) const;
    Handle(Geom_Surface) Offset(int index, double distance, int reference);
    Handle(Geom_Surface) Blend(const FaceOp &op, FaceState &st);
    Handle(Geom_Surface) ConicalChamfer(const FaceOp &op, FaceState &st, const Handle(Geom_ConicalSurface) &old,
                                        const int *unders);
    Handle(Geom_Surface) CylinderBlend(const FaceOp &op, FaceState &st, const int *unders);
    Handle(Geom_Surface) FreeFormBlend(const FaceOp &op, FaceState &st, const int *unders);
    Handle(Geom_Surface) PlaneCylinderBlend(const FaceOp &op, FaceState &st, const int *unders);
    Handle(Geom_Surface) TorusBlend(const FaceOp &op, FaceState &st, const Handle(Geom_ToroidalSurface) &old,
                                    const int *unders);
    Handle(Geom_Surface) Chamfer(const FaceOp &op, FaceState &st, const gp_Pln *now, const gp_Pln *was);
    Handle(Geom_Surface) Taper(const FaceOp &op);
    // A blend's or chamfer's two unders: the options', its label's or recognised.
    std::vector<int> Unders(const FaceOp &op);
    // A chamfer's two supports found by its geometry; empty when not one pair.
    std::vector<int> ChamferSupports(int index) const;
    int IndexOf(int faceTag) const;
    // Free-form faces that the change found short of where their edges must go
    // take their surfaces extended (as the grow token lets them); a face with
    // its own new surface grows that one.
    void GrowFaces();
    // How far a face grows past its domain: as far as the changed faces' vertices move, and as
    // far again.
    double GrowthLength() const;
    // A free-form round the change leaves, resting on two faces it leaves too, its surface grown
    // by the length past both ends of its spine as the round it is (its ball rolled on between
    // them), and across as any face grows; null where it is no such round (see
    // FaceChangeRolledGrowth.cpp).
    Handle(Geom_Surface) RolledOn(int round, double length) const;
    // A free-form round's ball as read: its two supports (indices), the side of each its centre
    // lies, its curvature across (signed by the face's normal) and whether its spine runs along u.
    struct RoundBall {
        int support[2] = {0, 0};
        double side[2] = {1, 1};
        double k = 0, r = 0;
        bool spineInU = true;
    };
    bool RoundSupports(int round, RoundBall &ball) const;
    // Whether a support (an index) goes with a round (an index) moved so (identity: left): left
    // itself, or by the same translation, or left where the round's contact with it, carried,
    // still lies on it with the same normal.
    bool KeepsUnder(int round, int support, const gp_Trsf &moved) const;
    bool HoldsCarriedContact(int round, int support, const gp_Vec &v) const;
    // Whether a free-form round (an index) carried by v still rests on a support of its ball
    // left in place (see FaceChangeCarriedRounds.cpp).
    bool RestsCarried(int round, int support, const gp_Vec &v) const;
    // Whether a patch the followers carried by a translation is a round carried whole: both its
    // supports go with it, and every smooth neighbour the translation tears it off is a free-form
    // patch the change leaves, to be reshaped to meet it (see FaceChangeCarriedRounds.cpp).
    bool RoundCarriedWhole(int face) const;
    // The report entry of the grown faces (face and surface as the body held
    // them before the commit): per face the surface, the face, and the old
    // and new parameter bounds. The surface's tag is the one a roll back of
    // the change brings back.
    void ReportGrown(const std::vector<std::pair<int, int>> &grown) const;
    // Whether the edge's two faces were tangent along it as read, within the angle the files'
    // own smooth edges keep (looser than the change's test for a kept tangency).
    bool TangentAsRead(int edge) const;
    // The widest sine between the edge's two faces' normals as read, at samples inside its ends
    // (where a patch closing to a point reads no normal), read no further once past `past`; -1
    // where it cannot be read.
    double WidestAsRead(int edge, double past) const;
    double WidestAsReadAfresh(int edge, double past) const;
    // A failure to find an edge's curve, with nothing left to grow, at an edge whose faces were
    // tangent: those faces come apart, and the refusal says so.
    void RefuseTangentApart(const Failure &f) const;
    // A smooth edge (an index) whose faces' new surfaces keep no tangent contact: refused as losing
    // tangency there, or where its faces are blends made again, at the smooth edge between their
    // unders that came apart (see FaceChangeUndersApart.cpp).
    [[noreturn]] void FailTangencyLost(int edge, double tol) const;
    // A smooth edge (an index) between two faces made again that lay on one surface as read and
    // lie on one again: its new surface's iso-curve where it was (see FaceChangeOneSurface.cpp).
    Handle(Geom_Curve) EdgeOnOneSurface(int edge, double tol) const;
    // The faces (indices) a face follows: its unders where it is a blend made again, else itself.
    std::vector<int> FollowedFaces(int face, bool &madeAgain) const;
    // A failure to find an edge's curve between faces on elementary surfaces whose new surfaces
    // meet nowhere: the edge goes, and the refusal says so.
    void RefuseFacesApart(const Failure &f) const;
    // A failure to place a vertex whose edge ends at another corner of the same three faces, the
    // edge's new curve crossing the third nowhere about its span: the two corners have met and
    // gone, so the edge vanishes, and the refusal says so.
    void RefuseCornersMet(const Failure &f) const;
    // The edges out of the corner a NewEdge failure names, where it and the edge's far corner
    // each hold three faces: each edge (index) with its two faces, its far corner and the third
    // face at either end.
    struct CornerEdge {
        int edge = 0;
        const std::vector<int> *own = nullptr; // the edge's two faces
        TopoDS_Vertex near, far;
        std::vector<int> nearFaces;            // the failed corner's three, sorted
        int third = 0, farThird = 0;
    };
    void ForEachCornerEdge(const Failure &f, const std::function<void(const CornerEdge &)> &each) const;
    // The edge's new curve and the range over its span and as far again each way, which a bounded
    // curve must hold (a degenerate edge, or one whose curve does not, has none).
    Handle(Geom_Curve) CurveAbout(const TopoDS_Edge &edge, double &lo, double &hi) const;
    // A failure to place a corner at an edge between two corners of two shared faces, each with
    // a third face of its own, where one corner's curve (its third face on a shared one) misses
    // the other shared face and leaves through the far corner's third face on its side: the
    // corner ran past the far one, so the edge vanishes, and the refusal says so; so too where
    // the edge's new curve lies wholly beyond the failed corner's third face (the far corner ran
    // past it).
    void RefuseCornerRunOff(const Failure &f) const;
    // A failure to place a corner on a moved plane at the end of an edge between faces the change
    // leaves, running out from the plane to a corner among faces it leaves, where the plane's new
    // place lies past the whole edge: the edge vanishes, and the refusal says so (see
    // FaceChangeSwallowedEdges.cpp).
    void RefuseSwallowedEdges(const Failure &f) const;
    // A straight edge between faces on elementary surfaces, every face at its ends on one too, that
    // the new surfaces turn over along its line: refused as vanishing before any patch is solved
    // (see FaceChangeTurnedLines.cpp).
    void RefuseLinesTurnedOver() const;
    // Whether a face the change leaves, not on an elementary surface, borders a changed one.
    bool PatchesBeside() const;
    // A vertex where the faces on settled elementary surfaces meet off a face no change reaches,
    // even grown: refused as a new edge before any patch is solved (see
    // FaceChangeCornersOffStaying.cpp).
    void RefuseCornersOffStayingFaces() const;
    // Whether the face (an index) is one no change reaches: unchanged, and no patch across smooth
    // edges from it beside a changed face.
    bool Unreached(int face) const;
    // Whether the faces (indices) lie on elementary surfaces, as read and as changed, none resting
    // on a free-form patch the change leaves.
    bool SettledAt(const std::vector<int> &faces) const;
    // Whether each face (an index) lies on an elementary surface, as read and as changed.
    bool SettledElementary(const std::vector<int> &faces) const;
    // The straight edge's (an index) new line, found as its new curve is; null where it is no line.
    Handle(Geom_Curve) SettledLine(int edge) const;
    // Where the vertex (an index) at an end of the edge goes along the edge's new line: its cut by
    // the vertex's other faces on all of them, nearest where their motions take it.
    std::optional<gp_Pnt> SettledEnd(const Handle(Geom_Curve) &line, int edge, int vertex) const;
    // Where a pass last found a vertex off one of its faces: the vertex and the face (indices),
    // the point and the vertex's tolerance.
    struct VertexMiss {
        int vertex = 0, face = 0;
        gp_Pnt at;
        double tol = 0;
    };
    // The failure of the pass before faces were grown to mend it: how far that pass got (its
    // curves 1, its points 2, their ranges 3) and where it found a vertex off a face.
    struct BeforeGrowing {
        Failure failure;
        std::vector<TopoDS_Shape> at;
        int stage = 0;
        VertexMiss miss;
    };
    // A pass on grown faces that finds no curve or point (f, at stage) short of where the pass
    // before them found a vertex off a face, and with that face grown still off the vertex's
    // point, mended nothing that pass found: the change is refused for that vertex, as before.
    void RefuseAsBeforeGrowing(const Failure &f, int stage, const std::optional<BeforeGrowing> &before) const;
    // Whether the corner's curve between shared and third crosses missed nowhere about its span
    // and leaves through farThird towards the point given.
    bool CornerRunsOff(const TopoDS_Vertex &corner, int shared, int missed, int third, int farThird,
                       const gp_Pnt &towards) const;
    // Whether the edge's new curve clears the face (index, one the change keeps) by a gap about
    // its span, on the other side of it than the edge ran.
    bool EdgeCurveBeyond(int edge, int third) const;
    // How far the crossing of two faces (indices) at a point of their edge moves when the
    // change moves the edge's point by motion: farther the shallower they meet (as read, or on
    // their new surfaces).
    double EdgeReach(int face0, int face1, const gp_Pnt &at, double motion, bool onNew = false) const;
    // How the change moves a round rolled again (an index; its contacts' new curves in m_rolled)
    // about a point of it as read: as its contact with a support nearest the point moved there,
    // from its point nearest to its new curve (no move for a face not rolled so).
    gp_Vec RolledMove(int face, const gp_Pnt &p) const;
    // Points along the edge (an index) as read, at the middles of equal pieces of it.
    std::vector<gp_Pnt> EdgeSamples(int edge) const;
    // Whether the crossing of the edge's new surfaces runs alongside the edge (an index) as read,
    // each point of it within the reach its faces' displacement there gives (plus the tolerance).
    bool CrossingBeside(int edge, const Handle(Geom_Curve) &crossing, double tolerance) const;
    // Of the crossings of two faces (indices) that the change moves rigidly or keeps, the one the
    // crossing at from (on both as read) reaches when followed along their motions (within the
    // tolerance); null when it cannot be followed or reaches none.
    Handle(Geom_Curve) FollowedCrossing(int face0, int face1, const gp_Pnt &from,
                                        const std::vector<Handle(Geom_Curve)> &crossings, double tolerance) const;
    // The free-form faces at the entities of a failure that have not grown
    // yet; each is marked to grow. False when there is none, or when the grow
    // token lets none grow (a failure then says so).
    bool MarkGrowing();
    // Whether the call's grow token lets the face (an index) grow: 50443 and 50444 let none,
    // 50441 only those the request asks for.
    bool MayGrow(int face) const;
    void NewCurves();
    // Edge curves the options give (edge index -> curve).
    std::map<int, Handle(Geom_Curve)> GivenCurves() const;
    void NewPoints();
    // Whether the edge (an index) is the seam of a cylinder or cone moved rigidly (or left as it
    // is) that may turn about its new axis: one end a vertex of the body, the other only where the
    // seam meets a ring.
    bool SeamMayTurn(int edge) const;
    // Such seams turned through the body's vertex at their end where the moved line misses it,
    // the ring's end going round with them (see FaceChangeTurnedSeams.cpp).
    void TurnSeams();
    // Whether the edge (an index), a seam running on from the vertex from, is one of a face made
    // again about the axis, so that it turns with a seam turned about it; its other end in far.
    bool SeamTurnsWith(int edge, const gp_Ax1 &axis, const TopoDS_Vertex &from, TopoDS_Vertex &far) const;
    // Seams between rings on faces the change leaves, bent on the face to an end placed off them
    // (see FaceChangeBentSeams.cpp).
    void BendSeams();
    // The period of the edge's curve as read, in its own parameters; where it has none, the
    // given one (a ring's new curve need not be parameterised as the old one was).
    static double OldPeriod(const TopoDS_Edge &edge, double period);
    // Where such a vertex (an index), placed on the carried seam of the face (an index) but off
    // another of its curves, lies instead: the cut of one of its other curves by the face nearest
    // it that lies on every face and every other curve there. False where there is none.
    bool OffSeamCut(int vertex, int face, const std::vector<int> &others, double tol, gp_Pnt &at) const;
    // The farthest p lies off the new curves of the edges (indices): a vertex's reach among them.
    double ReachOfCurves(const std::vector<int> &edges, const gp_Pnt &p) const;
    // A vertex among edges taken from reshaped surfaces, cut on its faces (within the tolerance)
    // but past kVertexReach off some of their curves: moved to where the curves come nearest on
    // every face (a reshaped curve's end, a foot on a curve, or the mean of its feet). True where
    // that lies within kVertexReach of every curve (p moved there).
    bool OntoReshapedCurves(const std::vector<int> &edges, const std::vector<int> &faces, double tolerance,
                            gp_Pnt &p) const;
    // Each crossing of two of the edges' (indices) new curves near p (a local search from their feet
    // on them, their ends among reshaped curves), within the tolerance of each other and of every
    // face (indices): the sine of the curves' angle there, and the point.
    void ForEachCrossing(const std::vector<int> &edges, const std::vector<int> &faces, const gp_Pnt &p, double tolerance,
                         bool amongReshaped, const std::function<void(double, const gp_Pnt &)> &each) const;
    // A vertex cut where a curve grazes a face (the sine of their angle given), which no two of its
    // curves crossing squarely placed better: moved to where the two crossing most squarely (ten
    // times the cut's at least) meet near it on every face. True where it moved.
    bool OntoShallowCrossing(const std::vector<int> &edges, const std::vector<int> &faces, double tolerance,
                             double crossing, bool amongReshaped, gp_Pnt &p) const;
    // Of the curves where an edge's two faces now cross, the one through both its new vertices
    // (within the tolerance), run the way the edge ran; null when none is, or the edge is no
    // such crossing.
    Handle(Geom_Curve) CrossingThrough(int edge, const gp_Pnt &first, const gp_Pnt &last, double tolerance) const;
    // The circle or line a kept free-form curve of the edge is (within the tolerance), when its
    // new vertices lie on it and so does its span between them on every face of the edge, run
    // the way the edge ran; null otherwise.
    Handle(Geom_Curve) AnalyticReach(int edge, const gp_Pnt &first, const gp_Pnt &last, double tolerance) const;
    // Whether the face keeps its place and shape: unchanged, or only grown past its bounds.
    bool Still(int face) const;
    // The translation that carries a vertex along, when every changed face round it moves by it,
    // every other face there lies on a surface it maps onto itself and every edge there is carried
    // by it or runs along it on a line; null otherwise.
    const gp_Trsf *CarriedAlong(int vertex) const;
    // The one translation every face of the list that does not stay moves by, when every face
    // that stays lies on a surface it maps onto itself; null otherwise.
    const gp_Trsf *CommonTranslation(const std::vector<int> &faces) const;
    // The translation that carries an edge whole, when every changed face of it moves by it and
    // every other one stays on a surface it maps onto itself; null otherwise.
    const gp_Trsf *EdgeCarriedAlong(int edge) const;
    // Of the faces' translations, one that each other face goes by up to a slide along its own
    // surface (within the tolerance off it), a face that stays taken as moved by none; null when
    // none is.
    const gp_Trsf *TranslationUpToSlides(const std::vector<int> &faces) const;
    // That translation of an edge's faces: it carries the edge's old curve onto every new surface.
    const gp_Trsf *EdgeCarriedWithSlides(int edge) const;
    // That translation of a vertex's faces, where the vertex so moved also lies on each new curve
    // there within the tolerance: it carries the vertex.
    const gp_Trsf *VertexCarriedWithSlides(int vertex, double tolerance) const;
    // Whether of two neighbours one stays on a surface a translation maps onto itself and the other
    // is carried whole by it, along every edge they share: the moved one then meets the still one's
    // surface only where it met it, moved along it, so the two cannot cross.
    bool SlidAlongStill(int a, int b) const;
    // Whether an edge's faces all stay, so that its old curve (a bounded free-form one too) is
    // still where they meet, its vertices at most sliding along it.
    bool HeldStill(int edge) const;
    // A new curve whose parameters run against the edge's way while its vertices keep their
    // order along it is reversed (tf, tl given again); false when the edge really turned over
    // or shrank, or its curve is kept.
    bool RunAsBefore(const TopoDS_Edge &edge, Handle(Geom_Curve) &curve, const gp_Pnt &first, const gp_Pnt &last,
                     double &tf, double &tl);
    // Whether a new arc of the edge, its span (tf, tl) far from the old one's (of, ol), is the
    // old arc carried on: each end moved less than a quarter turn and the span left between
    // them is the one found, neither closed up nor gone round.
    bool ArcGoesOn(const TopoDS_Edge &edge, const Handle(Geom_Curve) &curve, double of, double ol, double tf,
                   double tl) const;
    // Whether a loop of the face (index) fails its check only by an edge crossing itself that
    // crossed itself on the face as read and that the change carries whole by a rigid motion,
    // the rest of the loop crossing nowhere: the file's fault, carried along.
    bool CrossedItselfAsRead(int face, const TopoDS_Face &part, const TopoDS_Wire &wire) const;
    void Ranges();
    // Every re-made edge of a candidate that passed the check, its tolerance raised past what the
    // body held there (its tolerance as read, and ten times the change's tolerance that making it
    // again may add), must cover no wider gap than that: its curve and its faces' parameter curves
    // meet as closely. A grown tolerance calls any gap closed. Fails naming the edge: its faces
    // come apart (tangent ones: the tangency is lost), or, where its curve still lies on both,
    // a parameter curve could not be made.
    void RefuseCoveredGaps() const;
    // Each edge on a new curve whose parameter curves were agreed afresh (the input's edges), read
    // densely on each of its faces: a parameter curve straying past the edge's tolerance is
    // projected again where that lies closer, and the tolerance grows to what is left (see
    // FaceChangeDenseTolerance.cpp).
    void CoverDenseGaps(const std::vector<TopoDS_Shape> &edges);
    // The widest gap the candidate's edge (the image of the edge index) covers: how far its curve
    // strays from its faces' surfaces at their parameter curves, or, offSurfaces, from those
    // surfaces themselves; at its two ends (which its vertices' tolerances cover) into atEnds.
    double GapAlong(const TopoDS_Edge &edge, int index, double &atEnds, bool offSurfaces = false) const;
    void Check();
    // Refused where an edge along a reshaped patch folds: its faces' normals part, at samples
    // along it, by what they did not as read (worked out again by keep, where they meet less
    // smoothly or farther apart than as read).
    void NoFoldAlongPatches() const;
    // Where a group solved by keep slid a corner along an edge past the end of a free-form face's
    // surface (every other reading of the edge kept), that face grows and the change is worked
    // out again, once (see FaceChangeShortAtEnds.cpp): the check throws ShortAtEnds with the faces
    // in m_shortAtEnds, and the reading takes it up in place of its refusal at the edge.
    struct ShortAtEnds {};
    void GrowShortAtEnds(int edge, const TopoDS_Shape &is, const TopoDS_Shape &isA, const TopoDS_Shape &isB) const;
    void ComputeGrownAtEnds();
    // The edges of the faces grown so that were smooth as read, and those at the corners the
    // groups moved, each once: the fold check reads them too.
    std::vector<int> EdgesGrownAtEnds() const;
    mutable std::vector<int> m_shortAtEnds;
    mutable std::vector<TopoDS_Shape> m_shortAt; // the edge and its two faces, refused there where growing fails
    bool m_grownAtEnds = false;                  // worked out again so, and not grown so once more
    std::vector<int> m_grownShort;               // the faces it grew
    // Refused where a reshaped patch's inside moves off its surface as read farther than its own
    // edges' motions take it (see FaceChangePatchBulge.h).
    void NoBulgeInsidePatches() const;
    // The body's own edges and vertices among what the modification made (kept in re-trimmed
    // loops, shared with the body), each with its tolerance as it stands.
    std::vector<std::pair<TopoDS_Shape, double>> SharedTolerances() const;
    // Gives each its tolerance back (the body's own, raised in place for a refused candidate).
    static void RestoreTolerances(const std::vector<std::pair<TopoDS_Shape, double>> &asRead);
    // A re-trimmed neighbour with only the loops that can have begun to cross.
    // Made once per check and kept.
    TopoDS_Shape Retrimmed(int index) const;
    TopoDS_Shape RetrimmedPart(int index) const;
    // Whether every loop of a re-trimmed neighbour that the check leaves out
    // still lies inside its outer loop, when that one was re-trimmed (a loop
    // left behind by a moving boundary crosses nothing, so only a point of it
    // tells). Asked after Retrimmed.
    bool LoopsInside(int index) const;
    // An edge of the face's outer loop (of its first, without one); null for none.
    TopoDS_Shape OuterEdge(int face) const;
    // The face's loops that the other face lacks, on the face's surface.
    static TopoDS_Shape Loops(const TopoDS_Face &face, const TopoDS_Face &other);
    // The faces the check looks at: the touched ones and those the changed
    // faces' boxes reach (as the body held them), by index, each once.
    std::vector<int> Near(FaceBoxes &boxes) const;
    void Clash(const std::vector<int> &near);
    // Whether the changed face comes out as it was moved by its transform:
    // every edge's curve the old one so moved, every vertex so moved.
    bool CarriedWhole(int face) const;
    // The new face's box where the change tells it without walking the face's surface: a face
    // carried whole by a translation takes its kept box moved, a cylinder's band between two whole
    // circles the box of the two; otherwise the general box.
    Bnd_Box KnownBox(int face) const;
    // The share of the volume of a changed face on a plane that a translation carried whole, from
    // its share before (was); false for any other face.
    bool MovedShare(int face, double was, double &is) const;
    // The share of a re-trimmed neighbour's loops (is) that are all of a new face found a band
    // when its box was made: from its rims, in closed form; false for any other.
    bool BandShare(int face, const TopoDS_Face &is, double &share) const;
    // And by a motion that keeps its size, its parameter curves the old ones.
    bool CarriedExactly(int face) const;
    // The edges of a touched face's new face as a walk of it meets them, made once a change for a
    // face of many loops (the reading, the exact-carry check and the moved box each ask of a
    // plate's top); null for a face of a few edges, walked where asked.
    const std::vector<TopoDS_Edge> *NewEdges(int face) const;
    // A re-trimmed band of a cylinder (a hole's or a boss's side) whose two rims only slid along
    // the axis and kept their order: valid as it was, so its shape check is not needed.
    bool SlidBand(int face) const;
    // A re-trimmed face of one loop of a few parameter lines on a plane or a cylinder short of a
    // turn (a pocket's wall, a corner round's quarter) whose loop is still a simple polygon in
    // the parameters, bounding on the side it did, every edge on its parameter curve and every
    // vertex at its edges' ends: valid, so the general shape check is not needed.
    bool StraightLoopHolds(int face) const;
    // Whether a re-made edge agrees with its parameter curves as the old one did, with no
    // need to make them agree again: moved rigidly with its range, its parameter curves the
    // old ones kept or shifted; or a straight edge on kept faces whose ends only moved along it.
    bool KeepsSameParameter(const TopoDS_Shape &was, const TopoDS_Edge &now) const;
    // Whether each of the re-made edges holds its faces' tolerance and its vertices its own.
    bool TolerancesFollow(const NCollection_Map<TopoDS_Shape, lxs::ShapeHasher> &edges) const;

    // The box of the face as the change leaves it, made once after the change's tolerances are
    // settled (the check, the clash pairs and the kept boxes all ask it).
    const Bnd_Box &NewBox(int face) const;
    // A face's state, made when first asked (asked many times a change for each face: found by
    // index, not hashed).
    FaceState &St(int face) const
    {
        if (face > 0 && size_t(face) < m_stateAt.size() && m_stateAt[size_t(face)])
            return *m_stateAt[size_t(face)];
        return FirstState(face);
    }
    FaceState &FirstState(int face) const;
    // The face as the change leaves it.
    const TopoDS_Shape &NewFace(int face) const
    {
        const TopoDS_Shape &made = SlotOf(m_newFaces, face);
        return made.IsNull() ? m_ix->faces(face) : made;
    }
    const std::vector<int> &EdgesOfVertex(int vertex) const { return m_ix->vertexEdges[vertex]; }
    // The edge's vertices as TopExp::Vertices finds them on it forward (each as the index holds it).
    void EndsOfEdge(int edge, TopoDS_Vertex &first, TopoDS_Vertex &last) const;
    // The same as the index holds them, not copied (held keeps the ones walked where it lacks one).
    void EndsOfEdge(int edge, const TopoDS_Vertex *ends[2], TopoDS_Vertex held[2]) const;
    const std::vector<int> &FacesOfVertex(int vertex) const { return m_ix->vertexFaces[vertex]; }
    // The faces the change will make anew: the changed ones and every face
    // holding an edge or vertex with new geometry.
    std::vector<int> Touched() const;
    // The modification applied to the touched faces only (of a face whose
    // surface stays, only to its loops with new geometry); the result is the
    // body's shape with those faces put in.
    void Modify();
    // A closed edge that its face's loop runs once (a boolean leaves one on a
    // torus's seam circle) is no seam once it has a new curve: it keeps only
    // the parameter curve the loop runs along, the other being the old one.
    void SingleParameterCurves();
    int Tag(const TopoDS_Shape &s) const;
    // Whether the body tags the vertex (an index), asked of the body once for the kept topology.
    bool Tagged(int vertex) const;
    std::vector<int> Changed() const;
    // Whether the request asks for the face (an index).
    bool Asked(int face) const;
    // Fails naming the entities at fault and why (a KWM_cause token; 0 gives the code's).
    [[noreturn]] void FailAt(int code, const std::vector<TopoDS_Shape> &at, int cause = 0) const;
    // Where a point of the faces should go: moved with their transforms, then
    // settled onto their new surfaces.
    gp_Pnt Predict(const std::vector<int> &faces, const gp_Pnt &p) const;
    const std::vector<int> &FacesOfEdge(int edge) const { return m_ix->edgeFaces[edge]; }
    // The face's surface as loaded (SurfaceOfFace of its shape), read once a load: many passes of
    // a change ask it of the same faces.
    const Handle(Geom_Surface) &WasSurface(int face) const
    {
        Handle(Geom_Surface) &s = m_wasSurface[size_t(face)];
        if (s.IsNull())
            s = FaceChangeModification::OldSurface(m_ix->oriented[face]);
        return s;
    }

    int m_body;
    double m_tol;
    bool m_followBlends = false;
    bool m_freeFormWalls = true;           // cylinders beside free-form faces may be walls (Wall)
    mutable bool m_freeFormWalled = false; // and one was, in the reading computed
    KWM_FACE_change_o_s m_options{};
    bool m_hasOptions = false;
    std::vector<FaceOp> m_ops;
    // Blends of a chain rebuilt with an asked one, each with its own record
    // naming its own unders.
    struct ChainMember {
        KWM_FACE_change_s change{};
        KWM_FACE_change_blend_o_s options{};
        int unders[2] = {0, 0};
        FaceOp op;
    };
    std::deque<ChainMember> m_chain;
    std::map<int, std::vector<int>> m_unders;
    std::map<int, Handle(Geom_Curve)> m_rolled; // edge index -> its curve, of rounds rolled again
    std::set<int> m_regrown; // of those, the edges of walls regrown through a bend (not tangent)
    std::map<int, Handle(Geom_Curve)> m_reshaped; // edge index -> its curve, of patches reshaped
    // How the last group solve that failed stopped: before any step (a corner no reshape keeps),
    // at its first aimed step (neighbours asking more than a reshape gives), stalled after it
    // (with its worst distance over what it keeps and worst angle past as read), or between the
    // samples once met.
    struct GroupStall {
        enum Stage { kBefore, kFirstStep, kStalled, kBetweenSamples };
        Stage stage = kBefore;
        double share = 0, angle = 0;
        // At its first step: whether the sample missed most lies beside a face carried rigidly, and
        // how far the samples along the edge missed most are off their aims at most.
        bool rigidWorst = false;
        double edgeOff = 0;
        // Before any step: every step of the first aimed round that did better folded a patch over.
        bool folded = false;
        // Past the first step: the faces solved (the group, or it without the members that may
        // stay) and their patches where the solve stopped, to go on from.
        std::vector<int> faces;
        std::vector<Handle(Geom_BSplineSurface)> shapes;
        // Where it missed most (an edge index, -1 where none was read), and by how much: over
        // what that edge keeps at the samples, or between them the points missed (see
        // FaceChangeGroupRefusals.cpp).
        int edge = -1;
        double misfit = 0;
        // Before any step, where the first aimed step folded a patch over at every damping: the
        // edge (an index) whose sample turned most at the last of them; -1 where none folded.
        int foldEdge = -1;
        // Past the first step: the sample missed most lies on an edge between two members, whose
        // normals part there about the derivative across (see FaceChangeCrossedEdges.cpp).
        bool crossed = false;
    };
    GroupStall m_stall;
    // A group solve as found, to be taken again: its answer, its stall, the stalls and folds it
    // noted, whether it freed a thin end's rows, and what it wrote (copies, handed out as copies).
    struct SolveFound {
        bool went = false, thinFreed = false;
        GroupStall stall;
        std::vector<int> againByKeep;
        std::vector<GroupStall> notes;
        std::vector<int> folded;
        std::vector<std::pair<int, Handle(Geom_Surface)>> surfaces;
        std::vector<std::pair<int, Handle(Geom_Curve)>> curves;
    };
    // The group solves of this change, by SolveKey: every try of the change works it out from the
    // start, and asks the solves of the groups its switch leaves alone again.
    std::map<std::string, SolveFound> m_solvesFound;
    const void *m_solvesIndex = nullptr; // the index they were found on
    // WidestAsRead by edge and bound, on the index they were read on.
    mutable std::map<std::pair<int, double>, double> m_widestAsRead;
    mutable const void *m_widestIndex = nullptr;
    std::vector<int> *m_foldsNoted = nullptr; // where set, the patches NoteFolded is told of
    // The last solve's stall missed most at the edge (an index) by the misfit; the closest stall
    // since m_closest was cleared is kept there (see FaceChangeGroupRefusals.cpp).
    void NoteStall(int edge, double misfit);
    GroupStall m_closest;
    // Of the (edge, unit) pairs missed between samples, the edge missed at most of them.
    static int MostMissedEdge(const std::set<std::pair<int, int>> &missed);
    // Refuses a group no try fits as a lost tangency at the edge the stall missed most, with its
    // two faces; where it read none, at the edge its first aimed step folded at; else unnamed.
    [[noreturn]] void FailGroup(const GroupStall &stall);
    // Whether a later try's failure is such a refusal of a group with the code and cause of the
    // earlier failure: where it is, it names where the tangency was lost in place of the earlier.
    bool GroupRefusalStands(const Failure &later, const std::exception_ptr &earlier) const;
    // Whether a later failure names entities with the code and cause of the earlier one.
    static bool SameRefusal(const Failure &later, const std::exception_ptr &earlier);
    // Whether the pass by keep's failure names its refusal over the plain pass's: a group no try
    // fits, or a check after every group was met (the plain pass gave groups up before it).
    bool ByKeepRefusalStands(const Failure &later, const std::exception_ptr &plain) const;
    // Whether the other reading's failure names the refusal over the walls reading's: that one
    // names nothing, and the other names entities with its code and cause.
    static bool OtherReadingNames(const Failure &other, const std::exception_ptr &walls);
    // A group given up with no try by keep to come (a lone patch cut short at its first step,
    // one found so before): the first such, which names the refusal where the pass by keep
    // gives up at once (see FaceChangeGroupRefusals.cpp).
    void NoteGivenUp(const GroupStall &stall);
    // How the lone try of a patch (an index) stopped (none where it was not tried).
    GroupStall LoneStall(int patch) const;
    GroupStall m_givenUp;
    // Refuses the pass by keep at once: at the first group given up, or where none was, at the
    // first stalled group no retry by keep is for.
    [[noreturn]] void FailGivenUp(bool lost, const std::vector<std::pair<std::vector<int>, GroupStall>> &stalled);
    // Where the plain pass's groups, none lost, get no retry by keep because the first group no
    // retry is for folded over at its first aimed step, that group and the patches the groups
    // gave up (see FaceChangeFoldedGroups.cpp).
    void NoteFoldWithheld(bool lost, bool retry, const std::vector<std::pair<std::vector<int>, GroupStall>> &stalled);
    // A lost tangency at a patch so given up is refused where that group folded.
    void RefuseWhereGroupFolded(const Failure &f);
    struct FoldWithheld {
        GroupStall stall;
        std::set<int> givenUp; // patches (indices)
    };
    std::optional<FoldWithheld> m_foldWithheld;
    std::vector<std::vector<int>> m_groupRefusals; // the entities each FailGroup named
    // Whether a group whose plain solve stopped so may meet its neighbours with its rows weighed
    // by what they keep.
    bool RetryByKeep(const GroupStall &stall) const;
    // The same for a group (indices) as the pass that stalled it weighs it: a group of several
    // patches whose plain first step missed may yet meet its neighbours by keep.
    bool RetryGroupByKeep(const std::vector<int> &group, const GroupStall &stall) const;
    // Whether the lone try of a patch (an index) that gathered no group stands as its try as a
    // group: it stalled past its first step, where the lone bound no longer counts; with how it
    // stopped (see FaceChangeLonePatches.cpp).
    bool LoneTryStands(int patch, GroupStall &stall) const;
    // Whether the lone try of a patch (an index) was cut short by the lone bound at its first
    // step: gathering no group, it is solved once more alone as a group (see
    // FaceChangeLonePatches.cpp).
    bool LoneCutAtFirstStep(int patch) const;
    // A group solved by keep that met every distance but still turns past its tangency at some
    // samples is solved by keep once more on more samples an edge (see FaceChangeDenseByKeep.cpp).
    static bool TwistedAtSamples(const GroupStall &byKeep);
    bool ReshapeByKeepDensely(const std::vector<int> &faces);
    bool m_denseByKeep = false; // the solve by keep takes more samples an edge
    // A group no solve by keep fits with its tangency held as sines along the patch's derivatives
    // is solved by keep once more holding each sample's normal itself, from as read and from the
    // plain solve's stall (see FaceChangeSquareTilt.cpp).
    bool ReshapeByKeepSquarely(const std::vector<int> &group, const GroupStall &stall);
    bool m_squareTilt = false; // the solve by keep holds the normal in a square frame
    // A group solved by keep once more, as the flags set stand, from as read (where it stalled
    // whole) and from its plain solve's stall.
    bool ReshapeByKeepAgain(const std::vector<int> &group, const GroupStall &stall);
    // Where every try by keep fails, once more with the corners on kept curves held across them
    // from the first round (see FaceChangeHeldFirstByKeep.cpp).
    bool ReshapeByKeepHeldFirst(const std::vector<int> &faces);
    // A group whose tries by keep went on from the whole group, and whose members that move
    // stalled past their first step solved without the members that may stay, is solved by keep
    // once more from where those stalled (see FaceChangeApartByKeep.cpp).
    bool ReshapeApartByKeep(const GroupStall &whole, const GroupStall &apart);
    // Where every try by keep fails, the square-frame solve by keep once more on a finer field,
    // and then the plain solve by keep on a finer field still (see FaceChangeFineByKeep.cpp).
    bool ReshapeByKeepFinely(const std::vector<int> &group, const GroupStall &stall);
    bool ReshapeByKeepFiner(const std::vector<int> &group, const GroupStall &stall);
    // Where every try by keep fails and a member is of degree below three, the group solved by
    // keep once more with its members raised (see FaceChangeRaisedByKeep.cpp).
    bool ReshapeByKeepRaised(const std::vector<int> &group);
    // Where every try by keep fails on a group with a patch of more poles a side than the samples
    // an edge those tries lay, the group solved by keep once more on twice its poles an edge, from
    // the patches as read where the plain solve stalled on the whole group (see
    // FaceChangePolesByKeep.cpp).
    bool ReshapeByKeepAtPoles(const std::vector<int> &group, const GroupStall &stall);
    // Where every try by keep fails and the closest missed most along a smooth edge to a patch the
    // change leaves, the group solved by keep once more with that patch drawn in; the group is then
    // that (see FaceChangeGrownByKeep.cpp).
    bool ReshapeByKeepGrown(std::vector<int> &group);
    // The unchanged b-spline patch across the smooth edge the closest try missed most along, where
    // the group holds the edge's other face only; -1 where there is none.
    int PatchMissedAcross(const GroupStall &closest, const std::vector<int> &group) const;
    // Where the first try by keep of a group holding a patch the followers carried (its stall
    // given) met every sample but missed between them most along a smooth edge to a b-spline
    // patch the change leaves, every face it meets outside the group left too: the group solved
    // by keep again at once with that patch drawn in, and on more samples an edge where that
    // bends off a neighbour along a smooth edge; the group grown so where that went through (see
    // FaceChangeKeptPatchesByKeep.cpp).
    bool ReshapeByKeepWithKept(std::vector<int> &group, const GroupStall &first);
    // Whether the group's reshaped patches meet their neighbours along each smooth edge, read
    // along the whole edge (as the fold check reads it), within a tangent plane's turn of the
    // widest as read; edges to a face made again at other parameters are not read.
    bool SmoothAsReadAlong(const std::vector<int> &group) const;
    // Where the group's plain first step missed its smooth edge to a patch the change leaves by the
    // whole of a motion its carried members go by (the edge taken along, its neighbour staying),
    // that patch (see FaceChangeLeftBehind.cpp); -1 where there is none.
    int PatchLeftBehind(const std::vector<int> &group, const GroupStall &first, const std::vector<gp_Trsf> &carried) const;
    // Where the closest try missed along no such edge: the patch across the edge of the closest
    // stall past its first step, of every try since m_closest was cleared, that has one; -1 where
    // none has (see FaceChangeGrownAtPoles.cpp).
    int PatchMissedAcrossAny(const std::vector<int> &group) const;
    // The grown group, drawn in across another try's stall and its solve held first stalled past
    // its first step, solved by keep once more at its poles.
    bool SolveGrownAtPoles(const std::vector<int> &grown);
    // The samples an edge a solve at a group's poles lays; 0 where the tries by keep lay as many.
    int SamplesAtPoles(const std::vector<int> &group) const;
    // The most pole rows along a side of any b-spline member of the group (indices); 0 for none.
    int MostPoleRows(const std::vector<int> &group) const;
    // How close a stall came: between samples once met 0, stalled past the first step 1, else 2.
    static int Closeness(const GroupStall &stall);
    std::vector<GroupStall> m_stallsNoted; // each stall at an edge since m_closest was cleared
    void NoteEdgeStall(); // m_stall's stage, edge and misfit, into m_stallsNoted
    // What a try that fails puts back as it found it: the closest and the last stall, the stalls
    // noted and the faces to solve again by keep.
    struct StallsAsFound {
        GroupStall closest, stall;
        std::vector<GroupStall> noted;
        std::vector<int> againByKeep;
    };
    StallsAsFound StallsNow() const;
    void PutBack(const StallsAsFound &found);
    // Where every try by keep fails, the grown try too, and a member has more pole rows along a
    // side than the samples an edge, the group solved by keep once more on the finer field with a
    // sample at each pole row along its edges (see FaceChangeFinerByPoleRows.cpp); failing, the
    // stalls as they were.
    bool ReshapeByKeepFinerAtPoleRows(const std::vector<int> &group);
    // Where that try stalled past its first step on angle alone along a face outside the group, the
    // group (indices) solved so once more with its directions of degree below three raised to three
    // (see FaceChangeRaisedAtPoleRows.cpp); false at once otherwise or where none is below three.
    bool SolveRaisedAtPoleRows(const std::vector<int> &group, const GroupStall &stall);
    // Whether the closest try by keep missed between samples along the group's edge to a face
    // that stays, whose surface ends along that edge: every try is then made once more with the
    // samples at such bounds held there (see FaceChangeHeldAtBounds.cpp).
    bool SlidPastBound(const std::vector<int> &group) const;
    // Whether the edge (an index) runs along a bound of the surface of its face (an index) that is
    // not periodic there, as read.
    bool AlongSurfaceBound(int edge, int face) const;
    // Whether (u, v) lies on a bound of the surface that is not periodic there.
    static bool AtSurfaceBound(const Handle(Geom_Surface) &s, double u, double v);
    bool m_holdAtBounds = false;
    // Whether a group's try by keep from the patches as read gave up at its first aimed step:
    // every try by keep is then made once more going on past it (see FaceChangePastFirstStep.cpp).
    static bool StoppedAtFirstStep(const GroupStall &byKeep);
    bool m_pastFirstStep = false; // the solve by keep goes on past a first step that misses
    // Whether a member of the group (indices) meets a face outside it made anew along an edge
    // creased as read past what the files' smooth edges keep: every try by keep is then made once
    // more with such creases held at their normals' angle (see FaceChangeCreasedByKeep.cpp).
    bool CreasedBesideMadeAnew(const std::vector<int> &group) const;
    bool m_holdCreased = false;
    // Whether two patches' normals at one point of their shared edge (the first's derivative along
    // it given) part more about the derivative across than about the edge: the two edges cross
    // there (see FaceChangeCrossedEdges.cpp).
    static bool CrossedAt(const gp_Vec &na, const gp_Vec &nb, const gp_Vec &along);
    // Since m_closest was cleared, whether a stall was so crossed; while set, the solve by keep
    // holds the derivative along each edge between two members too.
    bool m_crossedSeen = false;
    bool m_alongInGroup = false;
    int m_samplesByKeep = 0; // where set, the samples an edge the solve by keep lays
    int m_fineGrid = 0; // where set, the nodes a side of the field the solve by keep lays
    bool m_poleRows = false; // where set, an edge along a patch's parameter is sampled at every pole row
    bool m_heldFirstByKeep = false;
    // A reshape as found, asked once a change under each reading of the walls (the growing
    // rounds, and the reading by keep, give the patches the same neighbours): whether one fits
    // (and whether by keep was tried, with how the plain solve stopped), then each patch's new
    // surface and each edge's curve.
    struct GroupReshape {
        bool done = false, tried = false, byKeepTried = false;
        GroupStall stall;
        GroupStall apart; // of its members that move, solved without those that may stay
        std::vector<std::pair<int, Handle(Geom_Surface)>> surfaces;
        std::vector<std::pair<int, Handle(Geom_Curve)>> curves;
        // The faces of a plain solve the second try solves again by keep (see m_againByKeep), and
        // whether it has.
        std::vector<int> againByKeep;
        bool againTried = false;
        // The patch it left behind, drawn in (see FaceChangeLeftBehind.cpp), or -1.
        int drawn = -1;
    };
    std::map<std::vector<int>, GroupReshape> m_groupReshapes[2]; // groups, by their faces sorted
    std::map<int, GroupReshape> m_loneReshapes[2];                // patches reshaped alone
    // The reshape just made of the faces (indices), and the same taken again.
    void FoundReshape(const std::vector<int> &faces, GroupReshape &into) const;
    void TakeReshape(const GroupReshape &found);
    // The faces of the last plain solve that stood with a corner off a kept curve, or that held
    // no tangency at a corner where a member closes to a point, or none; on the second try such a
    // reshape is solved again by keep, taken where that fits (see FaceChangeAgainByKeep.cpp).
    std::vector<int> m_againByKeep;
    bool RetakenByKeep(const std::vector<int> &group, GroupReshape &found);
    // Whether groups may be solved again by keep (the change's second try), and whether the
    // reading had groups that stalled where that may help.
    bool m_byKeep = false;
    bool m_byKeepWorth = false;
    // Whether the reading worked out last got past its patches' reshape (every group met).
    bool m_pastGroups = false;
    // While the patches that fit nowhere alone are solved gathered (see ReshapeGroups): a patch
    // solved alone then is at its last try, and its first step is judged as a group's.
    bool m_gathered = false;
    // Whether a lone patch was cut short at its first step and given up; and whether the change
    // is worked out once more, where it failed so, with such a patch solved as a group (see
    // LoneCutAtFirstStep). Then the fold check by keep reads each reshaped edge's ends against
    // its faces' bounds too, and a patch's sliver end spans are merged before it is reshaped.
    bool m_loneCut = false;
    bool m_liftLone = false;
    // A face's state as the repeat compares it: whether it changed, and whether it moves and
    // where to (two alike where their transforms' entries, scale taken in, are equal).
    struct LoneState {
        int face = 0;
        bool changed = false, moved = false;
        gp_Trsf trsf;
        bool operator==(const LoneState &o) const;
    };
    // The first working out's readings, and its one reading where that solved nothing but lone tries
    // none of which met (none before its groups, none in its rounds grown): the patches tried, the
    // faces' states then, and its failure; the lifted try's readings. A lifted try whose first
    // reading reshapes nothing from the same states is that reading again, to the same failure (see
    // FaceChangeLoneRepeat.cpp).
    struct LoneReading {
        int readings = 0;
        bool plain = false, pastGroups = false;
        int solves = 0;
        std::vector<int> tried;
        std::vector<LoneState> states; // by face ascending
        std::exception_ptr failure;
    };
    LoneReading m_loneReading;
    int m_liftedReadings = 0;
    int m_solves = 0, m_solvesBeforeGroups = 0; // group solves so far, and before the groups
    void BeginReading();
    // After the first round's reshapes: noted in the first working out, and in the lifted try,
    // the first reading's failure thrown where this reading repeats it.
    void LoneReshaped();
    void LoneReadingFailed();
    std::vector<int> TriedAlone() const;
    std::vector<LoneState> LoneStates() const;
    // The free-form rounds that declined to roll only for the corner patches across their strip's
    // ends; whether a solve of one of them by keep folded it over; and whether the change is
    // worked out once more, where it failed so, with those rounds rolled and their corner patches
    // solved to them (see FaceChangeStripEnds.cpp).
    std::set<int> m_stripEndsDeclined;
    bool m_stripRoundFolded = false;
    bool m_rollStripEnds = false;
    // Of those rounds, the ones the first working out folded: the only ones rolled once more.
    std::set<int> m_stripRoundsFolded;
    bool RollsAcrossStripEnds(int round) const;
    // Notes a patch a group solve folded over (the fold check's refusal).
    void NoteFolded(int patch);
    // ComputeRigidHeld, once more so where it fails so.
    void ComputeStripEndsRolled();
    // Whether the finer field freed pole rows of a patch's thin end span; and whether the change
    // is worked out once more, where it failed so, with such rows moving as one (see
    // FaceChangeThinEndRows.h).
    bool m_thinEndsFreed = false;
    bool m_tieThinEnds = false;
    // Whether, where that fails too, it is worked out once more with such spans moving wholly as
    // their end rows, no knot put in them.
    bool m_thinEndsWhole = false;
    // Compute but for the try with thin end spans' rows moving as one.
    void ComputeLoneLifted();
    // ComputeLoneLifted, then with thin end spans moving wholly as one where that fails.
    void ComputeThinTied();
    // Runs `compute`; where it fails with `worth` set, runs it once more from the start with
    // `again` set, what the first found alone or by groups forgotten. Where that fails too, the
    // first failure stands, unless `laterNames` and the second refuses a group no try fits with
    // the same cause (a second try with more freedom names where the tangency is lost).
    void OnceMore(const bool &worth, bool &again, void (FaceChangeBody::*compute)(), bool laterNames);
    void ForgetReshapes();
    // Whether the fold check by keep refused an edge on its gap alone, a hair past what the edge
    // allows; and whether the change is worked out once more, where it failed so, with the
    // samples by keep aimed inside what their edges keep (see FaceChangeAimedInside.cpp).
    mutable bool m_gapByAHair = false;
    bool m_aimInside = false;
    // ComputeTurnsAimedInside, once more aimed inside where it fails so.
    void ComputeAimedInside();
    // Whether the fold check by keep refused an edge, its gap kept, on turns a hair past what it
    // allows; and whether the change is worked out once more, where it failed so, with the turns
    // of the samples by keep aimed inside their keep (see FaceChangeTurnsAimedInside.cpp).
    mutable bool m_turnByAHair = false;
    bool m_turnsAimedInside = false;
    // Whether the fold check by keep refused an edge, its gap and every sample's whole angle kept,
    // on its turns about the edge alone; and whether, on the turns' retry where it did, the solves
    // by keep read each sample's turn about its edge too (see FaceChangeTurnsAboutEdge.cpp).
    mutable bool m_turnPastAboutEdge = false;
    bool m_turnsAboutEdge = false;
    // ComputeLoneLifted, the turns about the edge read where the retry asks.
    void ComputeTurnsAboutEdge();
    // ComputeLoneLifted, once more with the turns aimed inside where it fails so.
    void ComputeTurnsAimedInside();
    // A group of two or more whose first aimed step missed by a good share of the motion, most at
    // a sample beside a face carried rigidly (or left), is solved at once again holding such
    // samples along those faces' tangent planes too (see FaceChangeRigidAims.h), as a trial that
    // writes nothing. While such a solve runs, m_rigidAims; whether one went through, the groups
    // (their faces sorted) whose trial failed, and whether the change's passes are worked out once
    // more (where they failed having had a trial go through), with such groups solved so for good.
    bool m_rigidAims = false;
    bool m_rigidWent = false;
    std::vector<std::vector<int>> m_rigidFailed;
    bool m_rigidTry = false;
    // Compute's passes, once more so where they failed so; what the first left, kept meanwhile.
    void ComputeRigidHeld();
    struct FirstTry;
    // Compute's two passes, plain and by keep.
    void ComputePasses();
    // The readings of the walls beside free-form faces, the second where the first walled one.
    void ComputeReadings();
    // Whether of the pairs (changed, other) that cross as faces one is a face the request moves
    // by its own transform or offset and the other a face no reading changes (changed in neither
    // this one nor the walls reading's `m_wallsChanged`): a crossing every reading meets (see
    // FaceChangeRequestClash.cpp).
    bool RequestCrosses(const std::set<std::pair<int, int>> &crossing) const;
    std::set<int> m_wallsChanged;  // faces the walls reading changed, by index, where it failed
    bool m_requestClash = false;   // the clash refused last is one RequestCrosses finds
    std::map<int, double> m_vertexReach; // vertex index -> how far off its reshaped edges' curves it lies
    std::set<int> m_unshapeable; // patches no reshape fits, by index (asked once a change)
    mutable std::map<int, bool> m_smooth; // edge index -> Smooth(edge), while the patches are reshaped
    std::set<int> m_pcurvesRemade; // faces given a parameter curve made anew (no longer carried exactly)
    std::set<int> m_growing;                       // free-form faces grown past their domain, by index
    mutable std::vector<TopoDS_Shape> m_failedAt; // where the last failure was found
    VertexMiss m_vertexMiss;                      // the pass's vertex found off a face, if any

    TopoDS_Shape m_shape;
    const FaceBoxes::Topology *m_ix = nullptr; // the body's, kept with its shape
    // The body's boxes while the check runs, asked once (the check asks those of no other shape
    // of the body, so they stay the ones asked last); null otherwise.
    FaceBoxes *m_checking = nullptr;
    FaceBoxes &Boxes() const { return m_checking ? *m_checking : FaceBoxes::Of(m_body, m_shape); }
    // The records by face index below, kept for one change and dropped whole with it: their
    // nodes from one arena (a step's change of hundreds of faces makes thousands).
    template <class V>
    using ByIndex = std::unordered_map<int, V, std::hash<int>, std::equal_to<int>,
                                       lxs::ArenaAllocator<std::pair<const int, V>>>;
    template <class V>
    ByIndex<V> Indexed() const
    {
        return ByIndex<V>(0, std::hash<int>(), std::equal_to<int>(),
                          lxs::ArenaAllocator<std::pair<const int, V>>(m_indexArena));
    }
    Handle(NCollection_BaseAllocator) m_indexArena = new NCollection_IncAllocator();
    mutable ByIndex<FaceState> m_state = Indexed<FaceState>(); // by face index, made when first asked
    mutable std::vector<FaceState *> m_stateAt; // the same (null until made), looked up by face index
    mutable std::vector<Handle(Geom_Surface)> m_wasSurface; // WasSurface's, by face index (null until read)
    std::pair<int, gp_Trsf> m_transformRead{0, gp_Trsf()}; // the last transform tag read, and its transform
    Handle(FaceChangeModification) m_mod;
    TopoDS_Shape m_result;
    std::vector<int> m_touched; // faces whose shape the change made anew
    double m_volumeChange = 0;  // of the candidate from the body
    // by old face index, of the touched faces (null: not touched); read for every face asked of
    // the new body, a slot each in place of a hashed node
    std::vector<TopoDS_Shape> m_newFaces;
    // (each with the new face it was walked from, held: another face is walked again)
    mutable ByIndex<std::pair<TopoDS_Shape, std::vector<TopoDS_Edge>>> m_newEdges =
        Indexed<std::pair<TopoDS_Shape, std::vector<TopoDS_Edge>>>();
    // touched faces whose surface stayed, by face index (null: none such): the loops re-trimmed,
    // and what they became (each a face on the surface)
    std::vector<TopoDS_Shape> m_oldLoops, m_newLoops;
    // A face's slot in one of those, null past their end (before the first modification).
    static const TopoDS_Shape &SlotOf(const std::vector<TopoDS_Shape> &byFace, int face)
    {
        static const TopoDS_Shape none;
        return size_t(face) < byFace.size() ? byFace[size_t(face)] : none;
    }
    // (each list in the same arena as the maps' nodes: a plane's hundreds of walls hold one apiece)
    using LoopPlaces = std::vector<int, lxs::ArenaAllocator<int>>;
    ByIndex<LoopPlaces> m_retrimmed = Indexed<LoopPlaces>(); // the same, as the faces' loop places
    ByIndex<FaceBoxes::RemadeLoops> m_remade = Indexed<FaceBoxes::RemadeLoops>(); // and the loops put there
    FaceChangeImages m_images; // faces, edges and vertices made anew, old -> new (listed and looked up)
    // The body's own edges and vertices the candidate keeps whose tolerances it raised in place,
    // each with its tolerance before (the commit tells the kernel, which gives them back on a roll).
    std::vector<std::pair<TopoDS_Shape, double>> m_raised;
    TopoDS_Shape m_modified; // what the modification made: changed faces whole, re-trimmed loops
    std::vector<char> m_reached;                 // by face index: within the changed faces' boxes
    std::vector<int> m_reachedList;              // the same faces, listed
    size_t m_reachedEdges = 0;                   // and how many edges they hold between them
    mutable ByIndex<TopoDS_Shape> m_parts = Indexed<TopoDS_Shape>(); // re-trimmed neighbours as the check takes them
    // A record by face index, a slot each (looked up far more than made), for the loaded body's
    // faces (fitted to them when it is loaded): the slots are made whole when the first is set,
    // so that none moves (NewBox hands out references) until the next clear.
    template <class V> struct FaceSlots {
        std::vector<V> values;
        std::vector<char> made;
        const V *Seek(int face) const
        {
            return size_t(face) < made.size() && made[size_t(face)] ? &values[size_t(face)] : nullptr;
        }
        V &Set(int face, const V &v)
        {
            if (size_t(face) >= made.size())
                made.resize(size_t(face) + 1, 0);
            if (values.size() < made.size())
                values.resize(made.size());
            made[size_t(face)] = 1;
            return values[size_t(face)] = v;
        }
        void Clear(size_t faces) { made.assign(faces, 0); }
        void Fit(size_t faces) // (what is made stays)
        {
            if (made.size() < faces)
                made.resize(faces, 0);
        }
    };
    void ClearFaceSlots() const;
    mutable FaceSlots<Bnd_Box> m_newBoxes;   // of NewFace; made in and after the check
    mutable FaceSlots<char> m_carriedWhole;  // once asked after the modification (as bools)
    mutable FaceSlots<char> m_bandSense;     // new faces found bands by their boxes: their lower rims' sense
    mutable FaceSlots<double> m_bandShare;   // and their shares of the volume, held forward
    mutable std::map<int, std::vector<int>> m_tangentNeighbours; // of faces of the loaded body, once asked
};

} // namespace kwm
