// Shared helpers of the face change tests: one change call, and the checks each
// case makes (valid body, volume, every old tag live).
#pragma once

#include "ToolkitFixtures.h"

#include <kwm/kwm.h>

#include <TopoDS_Face.hxx>
#include <gp_Vec.hxx>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kwmtest {

// A request of one record per face.
struct ChangeCall {
    std::vector<int> faces;
    std::vector<int> index;
    std::vector<KWM_FACE_change_s> changes;
    KWM_FACE_change_o_s options{};
    ChangeCall();
    void Add(int face, const KWM_FACE_change_s &change);
    // Several faces sharing one record.
    void AddShared(const std::vector<int> &fs, const KWM_FACE_change_s &change);
    int Run(double tolerance = 1e-6);
    // Runs the call on the body as the case expects: refused, the partition as it was; made, the
    // body valid with every tag it had live. Whether the change was made.
    bool RunExpecting(bool made, int body);
};

KWM_FACE_change_s Transform(int transf);
KWM_FACE_change_s Offset(double d, const KWM_FACE_change_offset_o_s *options = nullptr);
KWM_FACE_change_s Replace(int surface, bool sense);
KWM_FACE_change_s Kind(int kind);
// A rolling-ball blend made again on its unders at the radius (0: the one it has).
KWM_FACE_change_blend_o_s RollingBall(double radius = 0);
// A rolling-ball blend made again on its unders at its own radius, as a change asks it (the
// options it points to held with it).
struct Reblend {
    KWM_FACE_change_blend_o_s options = RollingBall();
    KWM_FACE_change_s change{};
    Reblend()
    {
        change.kind = KWM_change_blend_c;
        change.options = &options;
    }
    Reblend(const Reblend &) = delete;
    Reblend &operator=(const Reblend &) = delete;
};

int Translation(double x, double y, double z);
// A motion as the solver gave it for a drag's first step (a 3 x 4 matrix by rows), its move scaled
// by the step k: 0 where the kernel refuses it.
int SolvedMotion(const std::array<double, 12> &solved, double k);
// A face of a drag's call as the solver asked it, in its order: the face's centre and class (0:
// any), and its motion's place in the drag's solved motions, or -1 for a round made again.
struct SolvedEntry {
    std::array<double, 3> at;
    int cls;
    int moved;
};
// The entries' faces of the body (FaceNear), 0 where none lies there.
std::vector<int> SolvedEntryFaces(int body, std::span<const SolvedEntry> entries);
// The call at k of the drag's step: each moved face by its solved motion (SolvedMotion), each
// round made again as `again` asks.
void AddSolvedEntries(ChangeCall &call, const std::vector<int> &faces, std::span<const SolvedEntry> entries,
                      std::span<const std::array<double, 12>> solved, double k, const Reblend &again);
// A rotation by the angle (radians) about the line through p along d.
int Rotation(LX_VECTOR_t p, LX_VECTOR_t d, double angle);
// A translation by (x, y, z) as a solved motion may come: a turn, the move and the turn back
// composed, its rotation the identity only to rounding (its form says nothing of a translation).
int TurnedTranslation(double x, double y, double z);

// The current partition's description, to compare states across a roll back.
std::string Partition();

double Volume(int body);
// Points of each edge of the face, at a tenth, half and nine tenths of its interval.
std::vector<LX_VECTOR_t> EdgePoints(int face);
// The volume of a body, the area of a face, the length of an edge (to the accuracy asked).
double Amount(int topol, double accuracy = 1.0);
bool Valid(int body);
// The body and all its topology: regions, shells, faces, loops, fins, edges, vertices.
std::vector<int> AllTags(int body);
bool AllLive(const std::vector<int> &tags);
// Whether the face is a whole cylinder (a hole or a boss): winding loops only.
bool FullCylinder(int face);
// The face whose centre lies nearest the point.
int FaceNear(int body, double x, double y, double z, int surfaceClass = 0);
// The plane of a planar face: normal (the face's outward one) and a point.
void FacePlane(int face, LX_VECTOR_t *normal, double *offset);
// The cylinder, the torus and the sphere a face lies on.
LX_CYL_sf_t CylinderOf(int face);
LX_TORUS_sf_t TorusOf(int face);
LX_SPHERE_sf_t SphereOf(int face);
// The planar face's outward normal and its offset along it.
void ExpectPlane(int face, double nx, double ny, double nz, double offset);
// A cylinder of the radius whose axis is vertical through (x, y).
void ExpectCylinder(int face, double x, double y, double radius);
// The edge the two faces share (0 when none).
int EdgeBetween(int a, int b);
// The last report record's value, entity lists and cause (value 0 when none).
struct ReportRecord {
    int value = 0;
    std::vector<int> a, b;
    int cause = 0;
};
void ClearReport();
ReportRecord LastReport();
// The groups of the report's surface-extension entries: each group the
// surface, then its faces, with its eight bounds (old u, v then new u, v).
struct ExtensionEntry {
    std::vector<int> group;
    std::vector<double> bounds;
};
std::vector<ExtensionEntry> ReportedExtensions();
// The bodies of the corpus model, read from its file (none, with a failure, when it is missing).
std::vector<int> CorpusBodies(const char *name);
// What the body check finds, as (state, entity) pairs: a part that comes in failing the check
// keeps its faults, and a change adds none.
std::vector<std::pair<int, int>> BodyFaults(int body);
// Whether a refusal's cause is one its code can have.
bool CauseFits(int code, int cause);
// Runs the call and expects it refused as a topology change with the cause, naming what `named`
// asks of the report, the body as before.
void ExpectRefusedAsBefore(int body, ChangeCall &call, int cause, const std::function<void(const ReportRecord &)> &named);
// Runs the call and expects it refused as a topology change with the cause, naming the edge and
// then its two faces, the body as before (its faults as read too, where it came in failing the
// check).
void ExpectRefusedNaming(int body, ChangeCall &call, int cause, int edge, int faceA, int faceB);
// The same, naming the edge alone (a refusal of the edge itself, as vanishing).
void ExpectRefusedNamingEdge(int body, ChangeCall &call, int cause, int edge);

// The face as the kernel holds it.
TopoDS_Face FaceShape(int body, int face);
// Along the edge two faces share: the largest angle between their normals (but where either
// closes to a point) and the largest distance of the edge from either surface (no shared edge:
// both infinite).
struct Meeting {
    double angle = INFINITY, off = INFINITY;
};
Meeting Along(const TopoDS_Face &a, const TopoDS_Face &b);
// A face's area.
double Area(const TopoDS_Face &f);
// A face's area as a vector (the integral of its outward normal), from its boundary: half the sum
// of p x dp around its loops.
gp_Vec AreaVector(const TopoDS_Face &face);
// The pairs of faces meeting smoothly along an edge with a free-form face among them, with the
// largest angle between their normals along it as read.
std::map<std::pair<int, int>, double> SmoothFreeFormPairs(int body);
// Every pair still meets on both faces (within 1e-4) and as smoothly as it was read (plus 1e-4).
void ExpectAsSmooth(int body, const std::map<std::pair<int, int>, double> &pairs);
// Each pair's largest angle between its faces' normals along the edges they share, read at the
// edges' parameter curves on both faces at `points` + 1 even parameters of each (its ends too),
// but where either face closes to a point: the 21 points of Along miss a twist near an edge's end.
std::map<std::pair<int, int>, double> AnglesByCurves(int body, const std::map<std::pair<int, int>, double> &pairs,
                                                     int points);
// Every pair as smooth as it was read so (plus 1e-4).
void ExpectAsSmoothByCurves(int body, const std::map<std::pair<int, int>, double> &asRead, int points);
// Each edge's largest distance from the surfaces of its faces (within their bounds), and its
// tolerance, by edge.
struct EdgeGap {
    double gap = 0, tolerance = 0;
};
std::map<int, EdgeGap> EdgeGaps(int body);
// No edge lies further off its faces than twice it did as read, or than its tolerance as read
// where that is more.
void ExpectGapsAsRead(int body, const std::map<int, EdgeGap> &read);

// A drag's step on Bottom as the front asks it: a plane translated, the rounds beside it
// (cylinders and tori, by centre and class) made again as blends on their unders.
struct RoundAt {
    std::array<double, 3> at;
    int cls;
};
// The twelve rounds along Bottom's floor (its fillets with the walls and the ribs' feet), which a
// drag of the floor makes again.
const std::vector<RoundAt> &BottomFloorRounds();
// The ten rounds about the lower floor beside the cone (its fillets with the walls and the ribs'
// feet there), which a drag of that floor makes again.
const std::vector<RoundAt> &BottomConeFloorRounds();
// The six rounds about Bottom's step floor (z = 44.64, beside the boss), which a drag of that floor
// makes again.
const std::vector<RoundAt> &BottomStepFloorRounds();
// The eleven rounds about a side plane of Bottom's (x = -61.54, facing -x), which a drag of that
// plane makes again.
const std::vector<RoundAt> &BottomSidePlaneRounds();
// Top's vault (a cylinder under its arch) and the two rounds at its ends, found on the body; a
// drag raising the vault makes the rounds again. Zero where a face is not found.
struct TopVault {
    int vault = 0;
    std::vector<int> rounds;
};
TopVault TopVaultAndRounds(int body);
// The eleven rounds about Top's lower rim plane at x -100.45 (y = -98.17): r 0.8 along its rim,
// the last two the halves of the r 5 round on the cone. A drag of that plane makes them again.
const std::vector<RoundAt> &TopRimPlaneRounds();
// The fifty rounds about Top's plane facing along y at y = -88.17, which a drag of it makes again.
const std::vector<RoundAt> &TopRoofRounds();
// The eight rounds about Bottom's boss (at x -45.8, y -183.2, its wall a cylinder) and the side
// plane at x -61.5: the boss's six first, the plane's two. A drag of the round between them makes
// them again.
const std::vector<RoundAt> &BottomBossRounds();
struct BottomDrag {
    const char *what;
    std::array<double, 3> plane; // the plane's centre
    std::array<double, 3> by;    // its translation
    std::vector<RoundAt> rounds;
    // Each step from the body as read, as the drag's two steps are (the first step and twice
    // it), and half the first; under the sanitizers the first of them alone.
    std::vector<double> steps{1, 2, 0.5};
    // Every edge no further off its faces than as read.
    bool gapsAsRead = true;
    // Where set, every smooth free-form pair as smooth as read at this many points an edge along
    // both faces' parameter curves too (see AnglesByCurves).
    int curvePoints = 0;
    // Steps that may be refused instead, with the body as before.
    std::vector<double> mayRefuse;
    // Where set, a step made keeps the boss where it was (see BottomBoss).
    bool keepsBoss = false;
};
// Each drag at each of its steps from Bottom as read: valid, every tag live, every smooth
// free-form pair as smooth as read, no edge covering a gap wider than it held nor one read densely
// past its own tolerance (ExpectEdgesCoverTheirGaps), the volume in proportion to the step (among
// the steps made, where some may be refused).
void ExpectBottomDragsKeepShape(const std::vector<BottomDrag> &drags);
// Faces a drag moves together, each by its centre and its translation at the drag's first step,
// with the rounds beside them made again.
struct FacesDrag {
    struct Moved {
        std::array<double, 3> at; // the face's centre
        std::array<double, 3> by; // its translation at the first step
    };
    std::vector<Moved> moved;
    int movedClass = 0; // the moved faces' surface class, where a centre alone is not enough
    // Where given, each moved face's motion at the first step as the solver gave it (a 3 x 4
    // matrix by rows, its turn the identity only to rounding); a step scales its move.
    std::vector<std::array<double, 12>> solved;
    std::vector<RoundAt> rounds;
    // Where set, every smooth free-form pair as smooth as read at this many points an edge along
    // both faces' parameter curves too (see AnglesByCurves), and at 512 where more are set.
    int curvePoints = 0;
    // Where given, the case's own checks of each step made, before the body is read back.
    std::function<void()> onMade;
};
// Bottom's round between the floor under a rib (z = -22.5) and the rib's side (x = -64.54) dragged
// as the solver moves it: both planes 0.381 into the body at the first step, the thirteen rounds
// about them made again (the round itself the third).
FacesDrag BottomRibFootRoundDrag();
// Bottom's boss: its channel (radius 10) and its end (radius 14), on one axis as read.
std::vector<int> BottomBoss(int body);
// A check for FacesDrag::onMade: each of these cylinders (live, each a face's tag) on its axis as
// read, of its radius as read (a face nothing asked to move stays, though it may be cut anew).
std::function<void()> CylindersStayOnTheirAxes(const std::vector<int> &faces);
// Bottom's boss (r 20.8, about z) and the rib's half cylinder (r 10, about y) the fillet between
// them joins, which the drags beside the rib keep on their axes: 0 where none lies there.
std::vector<int> BottomBossAndHalfCylinder(int body);
// A drag's first entries on Bottom, as the solver asks them: the rib's upper side plane, moved by
// the drag's first motion, and its eight rounds made again.
std::vector<SolvedEntry> BottomUpperSidePlaneAndRounds();
// Top's boss (a cylinder along y, its end a torus split in halves at z = 0) moved 0.34 across and
// its end plane 0.34 down, as the solver asks at the first step of a drag of one of its cylinders:
// the boss, thirteen rounds about them made again, the plane, its last two rounds (the solver's
// order), with their two motions (the boss's, the plane's).
std::vector<SolvedEntry> TopBossAndEndPlane();
const std::array<std::array<double, 12>, 2> &TopBossAndEndPlaneMotions();
// Top's lower rib side (z = -4) between the boss and the outer wall moved out half the way the
// solver moves it (its motion), with its three rounds made again: along the boss, along the outer
// wall, and across the rib's far end, as the front lists them.
std::vector<SolvedEntry> TopLowerRibSideAndRounds();
const std::array<double, 12> &TopLowerRibSideMotion();
// Adds to the call the first face moved by the first transform and the rounds made again, with
// the second face moved by the second transform before the round at `before` (the order the
// solver lists them).
void AddMovedAndRounds(ChangeCall &call, int first, int firstMotion, int second, int secondMotion,
                       const std::vector<int> &rounds, size_t before, const Reblend &again);
// The drag at each step from the body as read (each face by the step times its translation):
// valid, every tag live, every free-form pair as smooth as read, no edge covering a gap past what
// it held nor one read densely past its own tolerance, and the body as read again after each.
// Gives each step's volume change in `grown`, and in `swept` what the moved faces sweep at the
// first step (each face's area times its motion along its outward normal). Where `made` is
// given, a step may be refused instead, with the body as before: `made` says which steps were,
// and a refused step's volume change is 0.
void RunFacesDrag(int body, const FacesDrag &drag, const std::vector<double> &steps, std::vector<double> *grown,
                  double *swept, std::vector<bool> *made = nullptr);
// RunFacesDrag on Bottom as read, a step made checked to keep the boss where it was.
void RunBottomDragKeepingItsBoss(FacesDrag drag, const std::vector<double> &steps, std::vector<double> *grown,
                                 double *swept, std::vector<bool> *made);
// The body's change at three steps t, 2t and 4t (as RunCorpusSteps gives them) on the trend
// V = a t + b t^2 its first two give: the third within `share` of itself.
void ExpectOnTrend(const std::vector<double> &grown, double share);
// A drag of Bottom's planes in two steps, each as RunFacesDrag has it. The planes move the same
// way, out of the body or into it, their rounds with them: it changes by more than the planes sweep
// and less than twice that, and at the whole motion by twice as much, but for the square term of
// the corners the motions meet at (within `square` of it).
void ExpectBottomTwoSteps(const FacesDrag &drag, double square);
// Bottom's floor lowered and a rib's end moved along it, as the solver moves them (the two planes
// with their motions, and the rib end's own rounds), with the ten rounds about the lower floor
// beside the cone made again too: two steps as ExpectBottomTwoSteps has them, within a fiftieth.
void ExpectBottomRibEndDragKeepsShape(FacesDrag drag);
// Bottom's step floor and a rib's top at a drag's first step as the solver moves them, with the
// eight rounds about them made again: the floor's six listed first, then the rib top's two.
FacesDrag BottomStepFloorAndRibTopDrag();
// Each edge of the body by tag: its tolerance, and the widest gap it covers (how far its curve
// strays from its faces' surfaces at their parameter curves, at 33 points of each).
struct EdgeCover {
    double tolerance = 0, gap = 0;
};
// (read at `points` + 1 points along each edge)
std::map<int, EdgeCover> EdgeCovers(int body, int points = 32);
// No edge covers a gap, read at 256 points, past twice its own tolerance (an agreement reads its few
// points only, and a parameter curve may lag its curve between them), but where it did so as read.
void ExpectEdgesCoverTheirGaps(int body, const std::map<int, EdgeCover> &asRead);
// A check for onMade: each edge of the faces (live, each a face's tag) covers no gap, read at 4096
// points, past the tolerance it states, but where it did so as read (the gap the same edge covered
// then, where it was an edge of theirs).
std::function<void()> EdgesStateWhatTheyCover(int body, const std::vector<int> &faces);
// No edge covers a gap wider than the body held there before the change (its tolerance then) and
// what a change may add in making it again (1e-5, ten times the change's 1e-6). A tolerance grown
// to cover a gap passes the body check. Ends, where given: each edge's widest vertex tolerance as
// read (EndTolerances), which its ends held too.
void ExpectNoGapPastWhatItHeld(int body, const std::map<int, EdgeCover> &before,
                               const std::map<int, double> *ends = nullptr);
// Each edge's widest vertex tolerance, by edge.
std::map<int, double> EndTolerances(int body);
// A corpus drag's steps, each from the body as read, `call` adding the step k's records: its
// faults as read (where `faultsMayGo`, none but those, the change making the failing entity
// again), every tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge,
// no edge covering a gap past what it held nor one read densely past its own tolerance, and the
// body as read again after each. Gives each step's volume change in `grown`. Where given,
// `onMade` checks each step made before the body is read back.
void RunCorpusSteps(int body, const std::vector<double> &steps, const std::function<void(ChangeCall &, double)> &call,
                    std::vector<double> *grown, bool faultsMayGo = false, const std::function<void()> &onMade = {});
// That each step's volume change lies strictly between once and twice what its faces sweep at
// that step (`swept` at step 1, either sign): the rounds made again run on with the faces.
void ExpectBetweenOnceAndTwiceSwept(const std::vector<double> &grown, const std::vector<double> &steps, double swept);

} // namespace kwmtest
