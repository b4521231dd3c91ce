/*
 * Builds and runs face-change calls for the tests here, and measures a body before and after them.
 * The long runners share one path: faces are looked up by point, baselines are read and keyed by
 * tag, a partition mark is made, then each step fills a ChangeCall, runs it, compares the body
 * with the baselines and goes back to the mark. Baselines must be read before the change, and stay
 * usable only while the tags live, which AllLive checks. An ASSERT in a helper leaves that helper
 * alone, so its caller goes on unless it looks for the failure.
 */
#include "FaceChangeSupportTest.h"

#include <cstring>
#include <functional>
#include <set>

#include "fixtures/Corpus.h"
#include "fixtures/Fixtures.h"

#include <lithocore/lx_query.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepGProp.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Edge.hxx>
#include <GeomLProp_SLProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <GProp_GProps.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kwmtest {

// Run passes this same options object by address each time, so what is set here holds for each run
// of the call unless a test alters it in between.
ChangeCall::ChangeCall()
{
    options.format = 8;
    options.version = KWM_VERSION;
    options.clash_check = 50081;
    options.grow_token = 50440;
    options.repair_token = 50770;
    options.profile_token = 51140;
    options.word_1 = 50100;
}

// Goes through AddShared with a single face, so two faces added one by one get two entries in
// changes even where the changes are equal.
void ChangeCall::Add(int face, const KWM_FACE_change_s &change) { AddShared({face}, change); }

// faces and index run in parallel: index[i] is the place in changes of the change for faces[i].
// Adding A to f1, then sharing B between f2 and f3, gives faces {f1, f2, f3}, index {0, 1, 1} and
// changes {A, B}.
void ChangeCall::AddShared(const std::vector<int> &fs, const KWM_FACE_change_s &change)
{
    for (int f : fs) {
        faces.push_back(f);
        // The change is appended only after the loop, so the size read here is the place it is
        // about to take. Appending it first would make each index one too high.
        index.push_back(int(changes.size()));
    }
    changes.push_back(change);
}

// Hands back the code without judging it, so a test can expect a refusal as well as a success. The
// tracking record is expected to be empty either way.
int ChangeCall::Run(double tolerance)
{
    KWM_ENTITY_track_r_s track{};
    int code = KWM_FACE_change(int(faces.size()), faces.data(), index.data(), int(changes.size()), changes.data(),
                               tolerance, &options, &track);
    // An EXPECT, not an ASSERT, so that the record is still freed below when this fails.
    EXPECT_EQ(track.n_track_records, 0);
    KWM_ENTITY_track_r_f(&track);
    return code;
}

// Returns true only for a change that was expected and came back with code 0, so a caller can stop
// when there is no changed body to look at. A body that fails the validity or tag check is
// recorded as a failure but does not alter the result. With made false the result is false
// whatever the code was.
bool ChangeCall::RunExpecting(bool made, int body)
{
    const std::vector<int> tags = AllTags(body);
    // Taken before the run, since the whole description is compared after a refusal.
    const std::string before = Partition();
    const int code = Run();
    if (!made) {
        EXPECT_NE(code, 0);
        EXPECT_EQ(Partition(), before) << "a refusal changes nothing";
        return false;
    }
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    return code == 0;
}

// The structure starts zeroed, so a field its caller leaves alone is zero or null, the options
// pointer included. Transform, Offset and Replace all start from it.
KWM_FACE_change_s Kind(int kind)
{
    KWM_FACE_change_s c{};
    c.kind = kind;
    return c;
}

// Fields not set here stay zero from the initialiser.
KWM_FACE_change_blend_o_s RollingBall(double radius)
{
    KWM_FACE_change_blend_o_s o{};
    o.format = 3;
    o.version = KWM_VERSION;
    o.radius = radius;
    o.word = KWM_blend_change_word_c;
    o.cross_section = KWM_xsection_rolling_ball_c;
    o.parameter_type = KWM_param_none_c;
    return o;
}

// The surface must be a cylinder. A failed call is recorded but does not stop the test, which goes
// on with whatever c then holds. TorusOf and SphereOf work in the same way.
LX_CYL_sf_t CylinderOf(int face)
{
    LX_TAG_t surf = 0;
    LX_CYL_sf_t c{};
    EXPECT_EQ(LX_FACE_ask_surf(face, &surf), 0);
    EXPECT_EQ(LX_CYL_ask(surf, &c), 0);
    return c;
}

LX_TORUS_sf_t TorusOf(int face)
{
    LX_TAG_t surf = 0;
    LX_TORUS_sf_t t{};
    EXPECT_EQ(LX_FACE_ask_surf(face, &surf), 0);
    EXPECT_EQ(LX_TORUS_ask(surf, &t), 0);
    return t;
}

LX_SPHERE_sf_t SphereOf(int face)
{
    LX_TAG_t surf = 0;
    LX_SPHERE_sf_t s{};
    EXPECT_EQ(LX_FACE_ask_surf(face, &surf), 0);
    EXPECT_EQ(LX_SPHERE_ask(surf, &s), 0);
    return s;
}

KWM_FACE_change_s Transform(int transf)
{
    KWM_FACE_change_s c = Kind(50043);
    c.data.transform.transform = transf;
    return c;
}

// The change keeps only the pointer to the options, so they must outlive each run of the call it
// is added to. The cast is there because the field is not a pointer to const; null leaves the
// change without options.
KWM_FACE_change_s Offset(double d, const KWM_FACE_change_offset_o_s *options)
{
    KWM_FACE_change_s c = Kind(50041);
    c.data.offset.distance = d;
    c.options = const_cast<KWM_FACE_change_offset_o_s *>(options);
    return c;
}

KWM_FACE_change_s Replace(int surface, bool sense)
{
    KWM_FACE_change_s c = Kind(50044);
    c.data.replace.surface = surface;
    c.data.replace.sense = sense;
    return c;
}

int Translation(double x, double y, double z)
{
    LX_VECTOR_t v = zem::fixtures::Vec(x, y, z);
    int t = 0;
    EXPECT_EQ(LX_TRANSF_create_translation(&v, &t), 0);
    return t;
}

// solved holds three rows of four, the turning part in columns 0 to 2 and the translation in
// column 3, so row 1 column 3 is solved[7]. Only the translation is scaled by k: a 0.5 there
// becomes 1 at k = 2, while the turning part is taken as it is. This gives k times the motion only
// where that part is the identity but for rounding, as in the motions of this file. A refused
// matrix gives 0 with no failure recorded, so callers must check.
int SolvedMotion(const std::array<double, 12> &solved, double k)
{
    LX_TRANSF_sf_t sf{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            sf.matrix[r][c] = solved[size_t(4 * r + c)] * (c == 3 ? k : 1);
    sf.matrix[3][3] = 1;
    int t = 0;
    return LX_TRANSF_create(&sf, &t) == 0 ? t : 0;
}

// The result runs in parallel with entries. An entry whose class has no face in the body leaves a
// 0 in its place and keeps the rest aligned, so the caller must look for zeros.
std::vector<int> SolvedEntryFaces(int body, std::span<const SolvedEntry> entries)
{
    std::vector<int> faces;
    for (const SolvedEntry &e : entries)
        faces.push_back(FaceNear(body, e.at[0], e.at[1], e.at[2], e.cls));
    return faces;
}

// faces must come from SolvedEntryFaces for the same entries, since the two are read by the same
// index. A moved of 0 or more picks the motion in solved; a negative one marks a face whose blend
// is made again. The faces enter the call in the order of the entries.
void AddSolvedEntries(ChangeCall &call, const std::vector<int> &faces, std::span<const SolvedEntry> entries,
                      std::span<const std::array<double, 12>> solved, double k, const Reblend &again)
{
    for (size_t i = 0; i < faces.size(); ++i)
        if (entries[i].moved >= 0)
            call.Add(faces[i], Transform(SolvedMotion(solved[size_t(entries[i].moved)], k)));
        else
            call.Add(faces[i], again.change);
}

// The angle is in radians, about the line through p along d. gp_Dir normalises d, so it need not
// have unit length but must not be zero.
int Rotation(LX_VECTOR_t p, LX_VECTOR_t d, double angle)
{
    gp_Trsf r;
    r.SetRotation(gp_Ax1(gp_Pnt(p.coord[0], p.coord[1], p.coord[2]), gp_Dir(d.coord[0], d.coord[1], d.coord[2])),
                  angle);
    LX_TRANSF_sf_t sf{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            sf.matrix[i][j] = r.Value(i + 1, j + 1);
    sf.matrix[3][3] = 1;
    int t = 0;
    EXPECT_EQ(LX_TRANSF_create(&sf, &t), 0);
    return t;
}

// Measured on the mirror shape. Where there is none the result is -1 and no failure is recorded
// here, so a comparison by the caller is what shows it.
double Volume(int body)
{
    TopoDS_Shape s;
    if (LXT_mirror_of(body, &s) != 0)
        return -1;
    GProp_GProps props;
    BRepGProp::VolumeProperties(s, props);
    return props.Mass();
}

// True when the validation gives code 0 and the mirror shape is valid as well. A message that is
// not empty, or one that comes with an error code, is also recorded as a test failure, so the
// reason shows in the log even where the caller only looks at the result.
bool Valid(int body)
{
    char *message = nullptr;
    int code = LXT_validate(body, &message);
    if (message) {
        if (code != 0 || message[0])
            ADD_FAILURE() << message;
        LX_MEMORY_free(message);
    }
    LX_LOGICAL_t valid = 0;
    // The mirror is asked only once the validation has passed.
    return code == 0 && LXT_mirror_is_valid(body, &valid) == 0 && valid;
}

// True when the face has loops and each of them winds round the surface. A face with no loops
// gives false. The class of the surface is not looked at, so the caller must know the face is a
// cylinder.
bool FullCylinder(int face)
{
    std::vector<int> loops = zem::fixtures::Loops(face);
    if (loops.empty())
        return false;
    for (int l : loops) {
        int type = 0;
        LX_LOOP_ask_type(l, &type);
        if (type != LX_LOOP_type_winding_c)
            return false;
    }
    return true;
}

// Lists the body, its regions and shells, then each face followed by its loops and their fins,
// then the edges and vertices. Edges and vertices are asked of the body and not through the faces,
// where a shared one would come up once for each face. Tests compare the size of this list, and
// hand it to AllLive after a change.
std::vector<int> AllTags(int body)
{
    std::vector<int> out{body};
    for (auto ask : {LX_BODY_ask_regions, LX_BODY_ask_shells}) {
        int n = 0;
        int *tags = nullptr;
        EXPECT_EQ(ask(body, &n, &tags), 0);
        for (int t : zem::fixtures::Take(n, tags))
            out.push_back(t);
    }
    for (int f : zem::fixtures::Faces(body)) {
        out.push_back(f);
        for (int l : zem::fixtures::Loops(f)) {
            out.push_back(l);
            for (int fin : zem::fixtures::Fins(l))
                out.push_back(fin);
        }
    }
    for (auto f : {zem::fixtures::Edges, zem::fixtures::Vertices})
        for (int t : f(body))
            out.push_back(t);
    return out;
}

// Stops at the first dead tag, so the log names one even where several are gone. An empty list
// passes.
bool AllLive(const std::vector<int> &tags)
{
    for (int t : tags) {
        LX_LOGICAL_t is = 0;
        if (LX_ENTITY_is(t, &is) != 0 || !is) {
            ADD_FAILURE() << "tag " << t << " is dead";
            return false;
        }
    }
    return true;
}

// Picks the face whose centre, as Centre gives it, lies nearest the point; the point need not be
// on the face. There is no limit on the distance, so a point that is far off still finds some
// face, and 0 comes back only when the body has none of the class asked. A class of 0 takes any.
// On a tie the face listed first stays. Look faces up before a change moves their centres.
int FaceNear(int body, double x, double y, double z, int surfaceClass)
{
    int best = 0;
    double bestD = 1e100;
    for (int f : zem::fixtures::Faces(body)) {
        if (surfaceClass && SurfaceClass(f) != surfaceClass)
            continue;
        LX_VECTOR_t c = Centre(f);
        double d = std::hypot(c.coord[0] - x, c.coord[1] - y, c.coord[2] - z);
        if (d < bestD) {
            bestD = d;
            best = f;
        }
    }
    return best;
}

// Gives the plane as normal . p = offset with the normal turned to the face's side. For a plane at
// z = 40 whose axis is (0, 0, -1) and whose face runs against it, s is -1, the normal becomes (0,
// 0, 1) and the offset 40. A face that is not planar fails the ASSERT and leaves both outputs as
// they were.
void FacePlane(int face, LX_VECTOR_t *normal, double *offset)
{
    int surf = 0;
    LX_LOGICAL_t orient = 1;
    ASSERT_EQ(LX_FACE_ask_oriented_surf(face, &surf, &orient), 0);
    LX_PLANE_sf_t sf{};
    ASSERT_EQ(LX_PLANE_ask(surf, &sf), 0);
    double s = orient ? 1 : -1;
    for (int i = 0; i < 3; ++i)
        normal->coord[i] = s * sf.basis_set.axis.coord[i];
    *offset = 0;
    for (int i = 0; i < 3; ++i)
        *offset += normal->coord[i] * sf.basis_set.location.coord[i];
}

// The offset is measured along the face's own normal, so its sign depends on the side: a face at x
// = 5 looking along -x has the normal (-1, 0, 0) and the offset -5. Both start at zero here, so
// the comparisons read defined values even if FacePlane stops early.
void ExpectPlane(int face, double nx, double ny, double nz, double offset)
{
    LX_VECTOR_t n{};
    double d = 0;
    FacePlane(face, &n, &d);
    EXPECT_NEAR(n.coord[0], nx, 1e-9);
    EXPECT_NEAR(n.coord[1], ny, 1e-9);
    EXPECT_NEAR(n.coord[2], nz, 1e-9);
    EXPECT_NEAR(d, offset, 1e-7);
}

// For cylinders along z only. The axis may point either way, hence the absolute value. The z of
// the location is not compared, as it may lie anywhere along the axis.
void ExpectCylinder(int face, double x, double y, double radius)
{
    int surf = 0;
    ASSERT_EQ(LX_FACE_ask_surf(face, &surf), 0);
    LX_CYL_sf_t sf{};
    ASSERT_EQ(LX_CYL_ask(surf, &sf), 0);
    EXPECT_NEAR(sf.radius, radius, 1e-9);
    EXPECT_NEAR(std::abs(sf.basis_set.axis.coord[2]), 1, 1e-12);
    EXPECT_NEAR(sf.basis_set.location.coord[0], x, 1e-9);
    EXPECT_NEAR(sf.basis_set.location.coord[1], y, 1e-9);
}

// Gives the first edge of a that b also bounds, or 0 where they share none. Where they share
// several, which one comes back depends on the order of a's edges.
int EdgeBetween(int a, int b)
{
    for (int e : zem::fixtures::FaceEdges(a)) {
        int n = 0;
        int *fs = nullptr;
        LX_EDGE_ask_faces(e, &n, &fs);
        for (int f : zem::fixtures::Take(n, fs))
            if (f == b)
                return e;
    }
    return 0;
}

// Makes a translation by (x, y, z) whose matrix carries rounding in its turning part, by turning
// back, moving and turning forward again. The move in the middle is (x, y, z) turned by -0.7, and
// the last turn brings it round to (x, y, z).
int TurnedTranslation(double x, double y, double z)
{
    const LX_VECTOR_t at = zem::fixtures::Vec(3, -2, 1), axis = zem::fixtures::Vec(1, 2, 2);
    const int turn = Rotation(at, axis, 0.7), back = Rotation(at, axis, -0.7);
    // (the move turned against the turn, so that the whole moves by (x, y, z))
    gp_Trsf un;
    // The axis may pass through the origin here although the turns above go through another point,
    // because a vector takes only the turning part of a transformation.
    un.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 2, 2)), -0.7);
    const gp_Vec v = gp_Vec(x, y, z).Transformed(un);
    int first = 0, whole = 0;
    EXPECT_EQ(LX_TRANSF_transform(back, Translation(v.X(), v.Y(), v.Z()), &first), 0);
    EXPECT_EQ(LX_TRANSF_transform(first, turn, &whole), 0);
    LX_TRANSF_sf_t sf{};
    EXPECT_EQ(LX_TRANSF_ask(whole, &sf), 0);
    bool rounded = false;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(sf.matrix[i][j], i == j ? 1 : 0, 1e-15);
            rounded = rounded || sf.matrix[i][j] != (i == j ? 1 : 0);
        }
        EXPECT_NEAR(sf.matrix[i][3], i == 0 ? x : i == 1 ? y : z, 1e-14 * std::max(1.0, v.Magnitude()));
    }
    // At least one entry must differ from the exact identity; otherwise the motion would be no
    // different from what Translation gives and a test using it would prove nothing.
    EXPECT_TRUE(rounded);
    return whole;
}

// Describes the current partition as text, so that two descriptions taken around a refused call
// can be compared as a whole. The body under test must be in that partition for the comparison to
// say anything about it.
std::string Partition()
{
    int p = 0;
    EXPECT_EQ(LX_SESSION_ask_curr_partition(&p), 0);
    return zem::fixtures::Describe(p);
}

// Call this just before the run whose report is wanted: ReportedExtensions gathers records from
// the whole report, and LastReport would find an older refusal if the new run wrote none.
void ClearReport()
{
    int report = -1;
    ASSERT_EQ(KWM_REPORT_identify(&report), 0);
    ASSERT_EQ(LX_REPORT_clear(report), 0);
}

// Says whether a cause recorded in the report belongs with the error code returned. Several causes
// fit the topology code and two the clash code; a code with no case of its own fits only the
// request cause.
bool CauseFits(int code, int cause)
{
    switch (code) {
    case KWM_ERROR_topology:
        return cause == KWM_cause_edge_vanishes_c || cause == KWM_cause_face_vanishes_c ||
               cause == KWM_cause_new_edge_c || cause == KWM_cause_tangency_lost_c || cause == KWM_cause_edge_lost_c ||
               cause == KWM_cause_surface_bound_c || cause == KWM_cause_body_empties_c ||
               cause == KWM_cause_face_turned_c;
    case KWM_ERROR_clash:
        return cause == KWM_cause_clash_distant_c || cause == KWM_cause_clash_neighbour_c;
    case KWM_ERROR_invalid_result:
        return cause == KWM_cause_invalid_face_c;
    case KWM_ERROR_no_geometry:
        return cause == KWM_cause_no_geometry_c;
    case KWM_ERROR_unsupported:
        return cause == KWM_cause_unsupported_c;
    case KWM_ERROR_non_positive:
        return cause == KWM_cause_non_positive_c;
    default:
        return cause == KWM_cause_request_c;
    }
}

// Walks the records from the newest back to the first that holds integer lists. Where the report
// cannot be read or has no such record, the default record comes back with no failure noted, so
// the caller's check of the cause has to show it.
ReportRecord LastReport()
{
    ReportRecord out;
    int report = -1;
    if (KWM_REPORT_identify(&report) != 0)
        return out;
    LX_REPORT_r_s r{};
    if (LX_REPORT_ask(report, &r) != 0)
        return out;
    // The last refusal: extension entries are another kind of record.
    for (int i = r.n_records - 1; i >= 0; --i) {
        // The type must be tested before the cast below, since it decides what data points to.
        if (r.records[i].type != LX_REPORT_record_int_lists_c)
            continue;
        auto *d = static_cast<LX_REPORT_int_lists_t *>(r.records[i].data);
        out.value = d->value;
        // The lists are copied because the report's memory is freed before the return.
        out.a.assign(d->a, d->a + d->n_a);
        out.b.assign(d->b, d->b + d->n_b);
        out.cause = d->cause;
        break;
    }
    LX_REPORT_r_f(&r);
    return out;
}

// Reads the body's state, runs the call, and expects the topology error with the given cause and a
// body just as it was. Faults are compared with those found before and not required to be absent,
// so a body that fails the check as read can be used too. named looks at what the report lists; it
// runs before the state is compared, and a fatal failure inside it does not skip those
// comparisons.
void ExpectRefusedAsBefore(int body, ChangeCall &call, int cause, const std::function<void(const ReportRecord &)> &named)
{
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> faults = BodyFaults(body);
    const double volume = Volume(body);
    const std::string before = Partition();
    ClearReport();
    ASSERT_EQ(call.Run(), KWM_ERROR_topology);
    const ReportRecord report = LastReport();
    EXPECT_EQ(report.cause, cause);
    named(report);
    EXPECT_EQ(Partition(), before);
    EXPECT_EQ(BodyFaults(body), faults);
    EXPECT_TRUE(AllLive(tags));
    EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
}

void ExpectRefusedNaming(int body, ChangeCall &call, int cause, int edge, int faceA, int faceB)
{
    // The edge, then its two faces.
    ExpectRefusedAsBefore(body, call, cause, [&](const ReportRecord &report) {
        // The size comes first because the entries below are read by index. The edge must lead the
        // list; its two faces are compared as a set, so their order does not matter.
        ASSERT_EQ(report.a.size(), 3u);
        EXPECT_EQ(report.a[0], edge);
        EXPECT_EQ(std::set<int>(report.a.begin() + 1, report.a.end()), (std::set<int>{faceA, faceB}));
    });
}

// The first list of the report must hold this edge and nothing else.
void ExpectRefusedNamingEdge(int body, ChangeCall &call, int cause, int edge)
{
    ExpectRefusedAsBefore(body, call, cause,
                          [&](const ReportRecord &report) { EXPECT_EQ(report.a, std::vector<int>{edge}); });
}

// Gathers an entry for each group in each surface-extended record, in the report's order. Bounds
// are read only for the groups that have a wide list: with three groups and two wide lists, the
// third entry has empty bounds.
std::vector<ExtensionEntry> ReportedExtensions()
{
    std::vector<ExtensionEntry> out;
    int report = -1;
    LX_REPORT_r_s r{};
    if (KWM_REPORT_identify(&report) != 0 || LX_REPORT_ask(report, &r) != 0)
        return out;
    for (int i = 0; i < r.n_records; ++i) {
        if (r.records[i].type != LX_REPORT_record_nested_lists_c)
            continue;
        auto *d = static_cast<LX_REPORT_nested_lists_t *>(r.records[i].data);
        if (d->value != LX_REPORT_surface_extended_c)
            continue;
        for (int g = 0; g < d->n_lists_a; ++g) {
            ExtensionEntry e;
            e.group.assign(d->lists_a[g].values, d->lists_a[g].values + d->lists_a[g].n);
            if (g < d->n_wide)
                for (int k = 0; k < d->wide[g].n; ++k) {
                    double v = 0;
                    // The slot holds the bits of a double, so they are copied as they are. A cast
                    // would convert the slot's integer value instead: the bits of 1.0 would read
                    // as about 4.6e18.
                    std::memcpy(&v, &d->wide[g].values[k], sizeof v);
                    e.bounds.push_back(v);
                }
            out.push_back(std::move(e));
        }
    }
    LX_REPORT_r_f(&r);
    return out;
}

// Reads the model with the STEP or the BREP reader, as its entry says, and returns the tags of the
// bodies read. A missing file is recorded as a failure and gives an empty list, which is why
// callers check the count before they take the first body.
std::vector<int> CorpusBodies(const char *name)
{
    const zem::fixtures::CorpusModel model = zem::fixtures::CorpusModelNamed(name);
    if (!zem::fixtures::CorpusModelPresent(model)) {
        ADD_FAILURE() << model.path << " is missing";
        return {};
    }
    int n = 0;
    LX_TAG_t *read = nullptr;
    EXPECT_EQ(model.step ? LXT_import_step(model.path.c_str(), &n, &read) : LXT_import_brep(model.path.c_str(), &n, &read),
              0);
    std::vector<int> out(read, read + n);
    LX_MEMORY_free(read);
    return out;
}

// What the body check finds, as (state, entity) pairs: a part that comes in failing the check
// keeps its faults, and a change adds none.
std::vector<std::pair<int, int>> BodyFaults(int body)
{
    LX_BODY_check_o_t options{};
    // At most this many faults are asked for, so two lists are compared up to this length.
    options.max_faults = 100;
    int n = 0;
    LX_check_fault_t *faults = nullptr;
    EXPECT_EQ(LX_BODY_check(body, &options, &n, &faults), 0);
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(faults[i].state, faults[i].entity_1);
    if (faults)
        LX_MEMORY_free(faults);
    // Sorted so that lists taken before and after a change compare equal whatever order the check
    // reports in.
    std::sort(out.begin(), out.end());
    return out;
}

// Three points on each edge, at a tenth, half and nine tenths of its interval: for an interval
// from 2 to 12 the parameters are 3, 7 and 11. The ends are left out, so the points are not at
// vertices, where other edges meet.
std::vector<LX_VECTOR_t> EdgePoints(int face)
{
    std::vector<LX_VECTOR_t> out;
    for (int e : zem::fixtures::FaceEdges(face))
        for (double share : {0.1, 0.5, 0.9}) {
            LX_INTERVAL_t range{};
            int curve = 0;
            EXPECT_EQ(LX_EDGE_ask_curve(e, &curve), 0);
            EXPECT_EQ(LX_EDGE_find_interval(e, &range), 0);
            LX_VECTOR_t p{};
            EXPECT_EQ(LX_CURVE_eval(curve, range.value[0] + share * (range.value[1] - range.value[0]), 0, &p), 0);
            out.push_back(p);
        }
    return out;
}

double Amount(int topol, double accuracy)
{
    double a = 0;
    EXPECT_EQ(LX_TOPOL_eval_mass_props(1, &topol, accuracy, nullptr, &a, nullptr, nullptr, nullptr, nullptr), 0);
    return a;
}

// A face that has no mirror shape is recorded as a failure and gives a null TopoDS_Face.
TopoDS_Face FaceShape(int body, int face)
{
    TopoDS_Shape s;
    EXPECT_EQ(LXT_mirror_subshape(body, face, &s), 0);
    return s.IsNull() ? TopoDS_Face() : TopoDS::Face(s);
}

// The last argument asks for integration to that relative error instead of a fixed number of
// points, which matters on free-form faces.
double Area(const TopoDS_Face &f)
{
    GProp_GProps props;
    BRepGProp::SurfaceProperties(f, props, 1e-10);
    return props.Mass();
}

// The integral of the face's normal over its area, found from the boundary alone as half the sum
// of p x q over short chords round each wire. The unit square in the xy plane gives 0, 1, 1 and 0
// from its sides, so (0, 0, 1). Its dot product with a translation is the volume the face sweeps,
// for a curved face too. Wires of holes run the other way and take their share off. Each edge is
// cut into 400 chords, so a curved edge is approximated.
gp_Vec AreaVector(const TopoDS_Face &face)
{
    gp_Vec sum;
    for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next())
        for (BRepTools_WireExplorer x(TopoDS::Wire(w.Current()), face); x.More(); x.Next()) {
            const BRepAdaptor_Curve c(x.Current());
            // The curve's parameter runs against a reversed edge, so the chord's ends are swapped
            // to keep going round the wire one way.
            const bool reversed = x.Current().Orientation() == TopAbs_REVERSED;
            const double a = c.FirstParameter(), b = c.LastParameter();
            constexpr int kSteps = 400;
            for (int k = 0; k < kSteps; ++k) {
                const double t0 = a + (b - a) * k / kSteps, t1 = a + (b - a) * (k + 1) / kSteps;
                const gp_Vec p(c.Value(t0).XYZ()), q(c.Value(t1).XYZ());
                sum += (reversed ? q.Crossed(p) : p.Crossed(q)) / 2;
            }
        }
    return face.Orientation() == TopAbs_REVERSED ? -sum : sum;
}

namespace {

// Whether a surface closes to a point where these are its derivatives: its normal there depends on
// the way in. A row a file closes to a point may keep a few millionths of its length: along one of
// Bottom's corner patches the derivative is 6e-7 to 1.4e-6 of the one across, so a point found on
// that row read either side of a millionth, with normals 2 rad apart.
bool AtAPole(const gp_Vec &su, const gp_Vec &sv)
{
    // The shorter derivative is compared with the longer, so the test does not depend on the
    // surface's size. At 1.4e-6 of the longer one the point counts as a pole. With two zero
    // derivatives it does too, because the comparison allows equality.
    return std::min(su.Magnitude(), sv.Magnitude()) <= 1e-5 * std::max(su.Magnitude(), sv.Magnitude());
}

} // namespace

// Walks 21 points along a shared edge's curve, drops each onto both faces' surfaces, and keeps the
// largest distance and the largest angle between the normals there. A default Meeting comes back
// when the faces share no edge with a curve, or when a point cannot be projected or has no normal
// away from a pole.
Meeting Along(const TopoDS_Face &a, const TopoDS_Face &b)
{
    TopTools_IndexedMapOfShape ea, eb;
    TopExp::MapShapes(a, TopAbs_EDGE, ea);
    TopExp::MapShapes(b, TopAbs_EDGE, eb);
    Meeting m;
    for (int i = 1; i <= ea.Extent(); ++i) {
        if (!eb.Contains(ea(i)))
            continue;
        const TopoDS_Edge &e = TopoDS::Edge(ea(i));
        double f, l;
        Handle(Geom_Curve) c = BRep_Tool::Curve(e, f, l);
        if (c.IsNull())
            continue;
        m = Meeting{0, 0};
        for (int k = 0; k <= 20; ++k) {
            const gp_Pnt p = c->Value(f + (l - f) * k / 20);
            gp_Dir n[2];
            int side = 0;
            bool pole = false; // where a surface closes to a point its normal depends on the way in
            for (const TopoDS_Face *face : {&a, &b}) {
                Handle(Geom_Surface) s = BRep_Tool::Surface(*face);
                GeomAPI_ProjectPointOnSurf proj(p, s);
                if (proj.NbPoints() == 0)
                    return Meeting{};
                m.off = std::max(m.off, proj.LowerDistance());
                double u, v;
                proj.LowerDistanceParameters(u, v);
                gp_Pnt at;
                gp_Vec su, sv;
                s->D1(u, v, at, su, sv);
                // Kept over both faces: a pole on either one makes the angle at this point
                // meaningless, while the distance still counts.
                pole = pole || AtAPole(su, sv);
                GeomLProp_SLProps props(s, u, v, 1, 1e-9);
                if (!props.IsNormalDefined() && pole) {
                    ++side; // no normal at the point a row closes to: only the distance is read there
                    continue;
                }
                if (!props.IsNormalDefined())
                    return Meeting{};
                n[side++] = props.Normal();
            }
            // The surfaces' own normals may point to opposite sides at a smooth joint, so an angle
            // past a right angle is folded back: 3.1 rad becomes about 0.04.
            if (!pole)
                m.angle = std::max(m.angle, n[0].Angle(n[1]) > M_PI / 2 ? M_PI - n[0].Angle(n[1]) : n[0].Angle(n[1]));
        }
    }
    return m;
}

// Finds the pairs that meet smoothly as read, with their angles, as a baseline for later
// comparisons. One face of each pair is a B-spline; the other may be of any class. Less than 1e-3
// rad counts as smooth, and sharper pairs are left out, so later checks ask nothing of them.
std::map<std::pair<int, int>, double> SmoothFreeFormPairs(int body)
{
    std::map<std::pair<int, int>, double> pairs;
    for (int f : zem::fixtures::Faces(body)) {
        if (SurfaceClass(f) != LX_CLASS_bsurf)
            continue;
        for (int e : zem::fixtures::FaceEdges(f)) {
            int n = 0;
            LX_TAG_t *fs = nullptr;
            LX_EDGE_ask_faces(e, &n, &fs);
            for (int g : zem::fixtures::Take(n, fs)) {
                // The key holds the smaller tag first, so a pair reached from either face is
                // stored once. A seam edge can name the same face on both sides, which is no pair.
                if (g == f || pairs.count({std::min(f, g), std::max(f, g)}))
                    continue;
                const Meeting m = Along(FaceShape(body, f), FaceShape(body, g));
                if (m.angle < 1e-3)
                    pairs[{std::min(f, g), std::max(f, g)}] = m.angle;
            }
        }
    }
    return pairs;
}

// The angle may grow by 1e-4 rad over what it was, so a pair read at 3e-4 may reach 4e-4. The
// distance has a fixed limit that does not depend on the body as read. The pairs are tags, so the
// body must still have these faces.
void ExpectAsSmooth(int body, const std::map<std::pair<int, int>, double> &pairs)
{
    for (const auto &[pair, was] : pairs) {
        const Meeting m = Along(FaceShape(body, pair.first), FaceShape(body, pair.second));
        EXPECT_LE(m.angle, was + 1e-4) << pair.first << " " << pair.second;
        EXPECT_LE(m.off, 1e-4) << pair.first << " " << pair.second;
    }
}

namespace {

// The largest angle between the normals of two faces at the parameter curves of the edges they
// share (infinite where they share none).
double AngleByCurves(const TopoDS_Face &a, const TopoDS_Face &b, int points)
{
    TopTools_IndexedMapOfShape ea, eb;
    TopExp::MapShapes(a, TopAbs_EDGE, ea);
    TopExp::MapShapes(b, TopAbs_EDGE, eb);
    double angle = INFINITY;
    for (int i = 1; i <= ea.Extent(); ++i) {
        if (!eb.Contains(ea(i)))
            continue;
        const TopoDS_Edge &e = TopoDS::Edge(ea(i));
        double f[2], l[2];
        // The points come from each face's own parameter curve and not from projection, so no
        // search is needed and thousands of points are affordable. Each curve is walked over its
        // own range, and points at the same share of the two ranges are taken to match.
        const Handle(Geom2d_Curve) pc[2] = {BRep_Tool::CurveOnSurface(e, a, f[0], l[0]), BRep_Tool::CurveOnSurface(e, b, f[1], l[1])};
        const Handle(Geom_Surface) s[2] = {BRep_Tool::Surface(a), BRep_Tool::Surface(b)};
        // A missing parameter curve gives infinity, which fails a comparison with a finite
        // baseline.
        if (pc[0].IsNull() || pc[1].IsNull())
            return INFINITY;
        // Infinity stands for no shared edge found yet; the first one sets the angle to 0 so that
        // the maximum below can work.
        if (std::isinf(angle))
            angle = 0;
        for (int k = 0; k <= points; ++k) {
            gp_Vec n[2];
            bool pole = false; // where a surface closes to a point its normal depends on the way in
            for (int side = 0; side < 2; ++side) {
                const gp_Pnt2d q = pc[side]->Value(f[side] + (l[side] - f[side]) * k / points);
                gp_Pnt at;
                gp_Vec su, sv;
                s[side]->D1(q.X(), q.Y(), at, su, sv);
                n[side] = su.Crossed(sv);
                // A normal of no length is treated as a pole as well, since gp_Vec::Angle throws
                // for a null vector.
                pole = pole || AtAPole(su, sv) || n[side].Magnitude() <= 1e-300;
            }
            if (!pole) {
                const double t = n[0].Angle(n[1]);
                angle = std::max(angle, t > M_PI / 2 ? M_PI - t : t);
            }
        }
    }
    return angle;
}

} // namespace

// Only the keys of pairs are used; the angles stored with them, which Along found by projection,
// are replaced by angles read at the parameter curves. The baseline then compares like with like
// in ExpectAsSmoothByCurves.
std::map<std::pair<int, int>, double> AnglesByCurves(int body, const std::map<std::pair<int, int>, double> &pairs,
                                                     int points)
{
    std::map<std::pair<int, int>, double> out;
    for (const auto &[pair, was] : pairs)
        out[pair] = AngleByCurves(FaceShape(body, pair.first), FaceShape(body, pair.second), points);
    return out;
}

// Read the baseline at the same number of points where possible, since a denser reading can find a
// larger angle on an unchanged face. A pair whose baseline is infinite passes whatever it reads
// now.
void ExpectAsSmoothByCurves(int body, const std::map<std::pair<int, int>, double> &asRead, int points)
{
    for (const auto &[pair, was] : asRead)
        EXPECT_LE(AngleByCurves(FaceShape(body, pair.first), FaceShape(body, pair.second), points), was + 1e-4)
            << pair.first << " " << pair.second;
}

// Measures 11 points of each edge's curve against the nearest points of its faces' surfaces and
// keeps the largest distance, with the edge's tolerance beside it. A point that cannot be
// projected counts as an infinite gap. Edges without a curve get no entry. CoverOf compares points
// at equal parameters instead, which is a stricter measure.
std::map<int, EdgeGap> EdgeGaps(int body)
{
    // One projector a face, set up once (the search's set-up is most of its cost).
    std::map<int, std::unique_ptr<GeomAPI_ProjectPointOnSurf>> onFace;
    // The projectors live for one call only, because they hold the surfaces the faces have now and
    // a change may replace those. References into the map stay valid as more faces are added.
    auto projector = [&](int face) -> GeomAPI_ProjectPointOnSurf & {
        std::unique_ptr<GeomAPI_ProjectPointOnSurf> &p = onFace[face];
        if (!p) {
            const Handle(Geom_Surface) s = BRep_Tool::Surface(FaceShape(body, face));
            double u0, u1, v0, v1;
            s->Bounds(u0, u1, v0, v1);
            p = std::make_unique<GeomAPI_ProjectPointOnSurf>();
            p->Init(s, u0, u1, v0, v1);
        }
        return *p;
    };
    std::map<int, EdgeGap> gaps;
    for (int e : zem::fixtures::Edges(body)) {
        TopoDS_Shape shape;
        EXPECT_EQ(LXT_mirror_subshape(body, e, &shape), 0);
        double f = 0, l = 0;
        const Handle(Geom_Curve) c = shape.IsNull() ? nullptr : BRep_Tool::Curve(TopoDS::Edge(shape), f, l);
        if (c.IsNull())
            continue;
        int n = 0;
        LX_TAG_t *fs = nullptr;
        EXPECT_EQ(LX_EDGE_ask_faces(e, &n, &fs), 0);
        double worst = 0;
        for (int face : zem::fixtures::Take(n, fs))
            for (int k = 0; k <= 10; ++k) {
                GeomAPI_ProjectPointOnSurf &p = projector(face);
                p.Perform(c->Value(f + (l - f) * k / 10));
                worst = std::max(worst, p.NbPoints() > 0 ? p.LowerDistance() : INFINITY);
            }
        gaps[e] = {worst, BRep_Tool::Tolerance(TopoDS::Edge(shape))};
    }
    return gaps;
}

// An edge may part from its faces by twice the gap it had or by the tolerance it had, whichever is
// more. With 2.5e-7 and 1.2e-6 as read the limit is 1.2e-6, so a gap of 2e-6 fails however far the
// edge's own tolerance has grown. An edge that was not in the baseline stops the check.
void ExpectGapsAsRead(int body, const std::map<int, EdgeGap> &read)
{
    for (const auto &[e, now] : EdgeGaps(body)) {
        const auto was = read.find(e);
        ASSERT_NE(was, read.end()) << e;
        EXPECT_LE(now.gap, std::max(2 * was->second.gap, was->second.tolerance))
            << "edge " << e << " as read " << was->second.gap << " (tolerance " << was->second.tolerance << "), its tolerance now "
            << now.tolerance;
    }
}

// Each entry is a point and a surface class for FaceNear, which takes the face with the nearest
// centre. The points belong to the model as read, so look them up before the body is changed. The
// other tables of rounds below are used in the same way.
const std::vector<RoundAt> &BottomFloorRounds()
{
    static const std::vector<RoundAt> rounds = {
        {{-63.049542428, -177.120400764, -40.868777916}, LX_CLASS_cyl},
        {{-98.017084792, -176.603310527, -0.018522905}, LX_CLASS_torus},
        {{-28.074232427, -176.601353775, -0.019291520}, LX_CLASS_torus},
        {{-81.626264688, -178.434904966, 22.763605341}, LX_CLASS_cyl},
        {{-85.530847890, -177.120413100, 40.831763324}, LX_CLASS_cyl},
        {{-70.378004783, -178.464187315, -22.792892612}, LX_CLASS_cyl},
        {{-40.554340416, -177.120413100, 40.831773511}, LX_CLASS_cyl},
        {{-64.837809653, -178.464186433, -28.986421679}, LX_CLASS_cyl},
        {{-44.463560499, -178.434904966, 22.763602535}, LX_CLASS_cyl},
        {{-63.044916948, -178.443455309, -35.790642273}, LX_CLASS_cyl},
        {{-61.252023215, -178.464186433, -28.986421941}, LX_CLASS_cyl},
        {{-55.711827150, -178.464187315, -22.792893719}, LX_CLASS_cyl}};
    return rounds;
}

// Two of these, at x -85.53 and -40.55, are also in BottomFloorRounds, so joining the two tables
// would add the same faces to a call twice.
const std::vector<RoundAt> &BottomStepFloorRounds()
{
    static const std::vector<RoundAt> rounds = {{{-63.039871322, -114.222195562, 48.444468621}, LX_CLASS_cyl},
                                                {{-85.530847890, -177.120413100, 40.831763324}, LX_CLASS_cyl},
                                                {{-40.554340416, -177.120413100, 40.831773511}, LX_CLASS_cyl},
                                                {{-61.252017581, -153.702807332, 44.229464393}, LX_CLASS_cyl},
                                                {{-63.044910668, -139.950891180, 45.218107555}, LX_CLASS_cyl},
                                                {{-64.837803940, -153.702806557, 44.229463515}, LX_CLASS_cyl}};
    return rounds;
}

// ExpectBottomRibEndDragKeepsShape puts these ahead of a drag's own rounds.
const std::vector<RoundAt> &BottomConeFloorRounds()
{
    static const std::vector<RoundAt> rounds = {
        {{-113.736961227, -164.525714512, -15.321952272}, LX_CLASS_cyl},
        {{-114.890602029, -142.030887387, -15.311369683}, LX_CLASS_cyl},
        {{-110.063929721, -162.711328202, -14.725585277}, LX_CLASS_cyl},
        {{-115.337800462, -159.578434166, -14.725586017}, LX_CLASS_cyl},
        {{-114.986345491, -161.549604996, -14.702402311}, LX_CLASS_torus},
        {{-118.367551841, -153.171299838, -15.956677315}, LX_CLASS_torus},
        {{-115.337800440, -146.764165553, -14.725584061}, LX_CLASS_cyl},
        {{-114.986345535, -144.792994700, -14.702399890}, LX_CLASS_torus},
        {{-122.752013870, -153.171299809, -15.311373146}, LX_CLASS_cyl},
        {{-111.021263884, -143.800075437, -14.725582636}, LX_CLASS_cyl}};
    return rounds;
}

// None of the three lookups is checked here, so a caller must look for zeros before using the
// tags.
TopVault TopVaultAndRounds(int body)
{
    TopVault out;
    out.vault = FaceNear(body, -62.991885045, -68.990692081, 19.999929697, LX_CLASS_cyl);
    out.rounds = {FaceNear(body, -72.995879566, -68.465042926, 17.629248866, LX_CLASS_cyl),
                  FaceNear(body, -52.994133384, -68.465043044, 17.572586767, LX_CLASS_cyl)};
    return out;
}

// Overlaps BottomStepFloorRounds in the round at (-61.25, -153.70, 44.23).
const std::vector<RoundAt> &BottomBossRounds()
{
    static const std::vector<RoundAt> rounds = {{{-48.809366951, -192.881417533, 23.329490625}, LX_CLASS_torus},
                                                {{-61.298948168, -200.571321881, 39.753751218}, LX_CLASS_cyl},
                                                {{-61.298947033, -165.771273295, 54.784493012}, LX_CLASS_cyl},
                                                {{-64.790874321, -200.571321881, 39.753751481}, LX_CLASS_cyl},
                                                {{-77.212229980, -192.984133241, 23.307919517}, LX_CLASS_torus},
                                                {{-64.790873186, -165.771273295, 54.784492488}, LX_CLASS_cyl},
                                                {{-61.252017581, -153.702807332, 44.229464393}, LX_CLASS_cyl},
                                                {{-61.837803223, -153.148050559, 56.178814140}, LX_CLASS_cyl}};
    return rounds;
}

const std::vector<RoundAt> &TopRimPlaneRounds()
{
    static const std::vector<RoundAt> rounds = {{{-92.036797579, -97.936983027, 36.326472587}, LX_CLASS_cyl},
                                                {{-93.397396408, -97.719852811, 37.694083897}, LX_CLASS_torus},
                                                {{-94.632876073, -97.908054209, 37.851150488}, LX_CLASS_torus},
                                                {{-98.143264865, -97.735917161, 38.405518440}, LX_CLASS_torus},
                                                {{-108.948605316, -97.448055543, 0.000069661}, LX_CLASS_torus},
                                                {{-98.143176658, -97.735928519, -38.405469849}, LX_CLASS_torus},
                                                {{-94.771684576, -97.916120274, -37.827361309}, LX_CLASS_torus},
                                                {{-93.676381844, -97.716745316, -37.624553594}, LX_CLASS_torus},
                                                {{-92.281811131, -97.936983027, -36.215785944}, LX_CLASS_cyl},
                                                {{-101.098009159, -97.781676623, 19.823165033}, LX_CLASS_torus},
                                                {{-101.201178686, -97.803623939, -19.739777085}, LX_CLASS_torus}};
    return rounds;
}

// solved[i] belongs to moved[i] and carries the same translation in its last column, apart from
// rounding: 0.381 along z for the first plane and along x for the second. Keep the two in step,
// because RunFacesDrag moves the faces by solved but works out the swept volume from by.
FacesDrag BottomRibFootRoundDrag()
{
    FacesDrag drag;
    drag.movedClass = LX_CLASS_plane;
    drag.moved = {{{-70.687454019, -187.451540766, -22.499999423}, {2.8796662832064612e-08, 0, 0.38142331607228641}},
                  {{-64.544915952, -199.671294987, -22.601650482}, {0.38142331607210167, 0, -2.8796617641370532e-08}}};
    drag.solved = {{1, 3.8983159579138347e-23, 6.8846346738304658e-17, 2.8796662832064612e-08, -3.8983159543589699e-23,
                    1, -5.1634760053726253e-16, 0, -6.8846346738304658e-17, 5.1634760053726253e-16, 1,
                    0.38142331607228641},
                   {1, -5.163476005372717e-16, -6.4715565933996229e-16, 0.38142331607210167, 5.163476005372717e-16, 1,
                    -3.8983159569941185e-23, 2.8421709430404007e-14, 6.4715565933996229e-16, 3.8983159235783911e-23,
                    1, -2.8796617641370532e-08}};
    drag.rounds = {{{-70.378004783, -178.464187315, -22.792892612}, LX_CLASS_cyl},
                   {{-75.690172952, -192.260242673, -22.006645713}, LX_CLASS_torus},
                   {{-64.837809185, -187.451540766, -22.792893083}, LX_CLASS_cyl},
                   {{-64.837809653, -178.464186433, -28.986421679}, LX_CLASS_cyl},
                   {{-64.252023644, -187.799240306, -34.666992862}, LX_CLASS_cyl},
                   {{-64.798375743, -204.169048503, -12.615228576}, LX_CLASS_cyl},
                   {{-64.761541416, -211.002842904, -10.108907015}, LX_CLASS_cyl},
                   {{-64.837808352, -217.878402598, -11.753078851}, LX_CLASS_cyl},
                   {{-64.781134542, -219.671296569, -14.163094088}, LX_CLASS_cyl},
                   {{-64.252022234, -220.878404369, -15.983622032}, LX_CLASS_cyl},
                   {{-64.272084288, -198.450639773, -33.810114541}, LX_CLASS_torus},
                   {{-64.402683468, -218.195892619, -21.919621505}, LX_CLASS_torus},
                   {{-64.252023259, -207.741185780, -29.563653364}, LX_CLASS_cyl}};
    return drag;
}

const std::vector<RoundAt> &TopRoofRounds()
{
    static const std::vector<RoundAt> rounds = {
        {{-114.545955559, -88.639046551, -0.000060695}, LX_CLASS_torus},
        {{-99.266132908, -88.427065494, -50.227900326}, LX_CLASS_torus},
        {{-99.297594732, -88.454652012, 50.191849000}, LX_CLASS_torus},
        {{-63.049912736, -88.317744198, -52.353553390}, LX_CLASS_cyl},
        {{-63.039914905, -88.317744198, 52.353553390}, LX_CLASS_cyl},
        {{-26.803367209, -88.454487226, -50.192473494}, LX_CLASS_torus},
        {{-26.781402277, -88.454811973, 50.191236666}, LX_CLASS_torus},
        {{-11.543876767, -88.639121487, -0.004560141}, LX_CLASS_torus},
        {{-33.256584040, -88.464190807, 37.863722137}, LX_CLASS_cyl},
        {{-36.225524974, -87.433716567, 36.696476340}, LX_CLASS_cyl},
        {{-32.693294748, -88.512367338, 38.296378900}, LX_CLASS_torus},
        {{-36.122564296, -88.901247617, 40.508791745}, LX_CLASS_torus},
        {{-31.277166490, -88.447551603, 38.350126029}, LX_CLASS_torus},
        {{-36.526516003, -88.182918448, 43.562078204}, LX_CLASS_torus},
        {{-28.169343938, -88.242573831, 39.088701327}, LX_CLASS_torus},
        {{-37.377159563, -88.427727448, 47.348565478}, LX_CLASS_torus},
        {{-63.044910637, -88.464190807, 47.792893219}, LX_CLASS_cyl},
        {{-15.539770176, -89.070024872, 0.004466606}, LX_CLASS_torus},
        {{-89.071865867, -88.194766285, 47.625373011}, LX_CLASS_torus},
        {{-89.488356471, -88.191498955, 43.674113001}, LX_CLASS_torus},
        {{-28.174445301, -88.243685218, -39.083675307}, LX_CLASS_torus},
        {{-90.459029345, -88.220621642, 40.672091630}, LX_CLASS_torus},
        {{-31.408417628, -88.440814177, -38.373093141}, LX_CLASS_torus},
        {{-89.811050796, -88.464190807, 39.976496945}, LX_CLASS_cyl},
        {{-32.956411752, -88.523020957, -38.363934989}, LX_CLASS_torus},
        {{-89.656800159, -87.433716567, 36.847232510}, LX_CLASS_cyl},
        {{-33.510945527, -88.464190807, -37.977507365}, LX_CLASS_cyl},
        {{-92.578882964, -88.464190807, 37.977507365}, LX_CLASS_cyl},
        {{-36.433028333, -87.433716567, -36.847232510}, LX_CLASS_cyl},
        {{-93.133416739, -88.523020957, 38.363934989}, LX_CLASS_torus},
        {{-36.278777695, -88.464190807, -39.976496945}, LX_CLASS_cyl},
        {{-94.681410863, -88.440814177, 38.373093141}, LX_CLASS_torus},
        {{-36.067652641, -88.506967008, -40.690780149}, LX_CLASS_torus},
        {{-97.917967982, -88.243121640, 39.086222861}, LX_CLASS_torus},
        {{-36.601472020, -88.191498955, -43.674113001}, LX_CLASS_torus},
        {{-37.605571636, -88.938363182, -47.147940610}, LX_CLASS_torus},
        {{-110.550061950, -89.069962949, 0.000066590}, LX_CLASS_torus},
        {{-63.044917854, -88.464190807, -47.792893219}, LX_CLASS_cyl},
        {{-89.033460458, -88.203659972, -47.613914642}, LX_CLASS_torus},
        {{-97.917901671, -88.243137352, -39.086146395}, LX_CLASS_torus},
        {{-89.123999041, -88.361816479, -43.529522895}, LX_CLASS_torus},
        {{-94.812662001, -88.447551603, -38.350126029}, LX_CLASS_torus},
        {{-90.242584707, -88.445123085, -40.511790416}, LX_CLASS_torus},
        {{-93.396533743, -88.512367338, -38.296378900}, LX_CLASS_torus},
        {{-89.865145550, -87.433990353, -36.696413998}, LX_CLASS_cyl},
        {{-92.833244451, -88.464190807, -37.863722137}, LX_CLASS_cyl},
        {{-30.544910848, -88.421297588, 44.999997546}, LX_CLASS_torus},
        {{-95.544910848, -88.421297588, 45.000002454}, LX_CLASS_torus},
        {{-95.544917643, -88.421297588, -44.999997546}, LX_CLASS_torus},
        {{-30.544917643, -88.421297588, -45.000002454}, LX_CLASS_torus}};
    return rounds;
}

const std::vector<RoundAt> &BottomSidePlaneRounds()
{
    static const std::vector<RoundAt> rounds = {{{-61.252023215, -178.464186433, -28.986421949}, LX_CLASS_cyl},
                                                {{-61.837810082, -187.799240306, -34.666993044}, LX_CLASS_cyl},
                                                {{-61.837810020, -198.356836716, -33.856255954}, LX_CLASS_torus},
                                                {{-61.291454806, -204.169048675, -12.615422999}, LX_CLASS_cyl},
                                                {{-61.308659773, -219.671296569, -14.163332677}, LX_CLASS_cyl},
                                                {{-61.837808671, -220.878404369, -15.983762862}, LX_CLASS_cyl},
                                                {{-61.252021914, -217.878402598, -11.753436364}, LX_CLASS_cyl},
                                                {{-61.837809150, -219.384774358, -22.332330787}, LX_CLASS_torus},
                                                {{-61.328240319, -211.002842904, -10.109234810}, LX_CLASS_cyl},
                                                {{-61.837809696, -207.741185780, -29.563653546}, LX_CLASS_cyl},
                                                {{-61.252022748, -187.451540766, -22.792893354}, LX_CLASS_cyl}};
    return rounds;
}

// Reads the model once and takes the baselines once, then tries each drag at each of its steps.
// Each step starts from the body as read, because the partition goes back to the mark after it: a
// step of 2 is twice the motion from there, not a second move on top of the first.
void ExpectBottomDragsKeepShape(const std::vector<BottomDrag> &drags)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::vector<int> tags = AllTags(body);
    // Reading the gaps means projecting onto the faces of each edge, so it is done only when some
    // drag asks for the comparison.
    const bool asked = std::any_of(drags.begin(), drags.end(), [](const BottomDrag &d) { return d.gapsAsRead; });
    const std::map<int, EdgeGap> gaps = asked ? EdgeGaps(body) : std::map<int, EdgeGap>();
    int points = 0;
    for (const BottomDrag &d : drags)
        points = std::max(points, d.curvePoints);
    const std::map<std::pair<int, int>, double> fine =
        points > 0 ? AnglesByCurves(body, smooth, points) : std::map<std::pair<int, int>, double>();
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    // Read at 256 points because ExpectEdgesCoverTheirGaps reads the changed body at 256.
    const std::map<int, EdgeCover> dense = EdgeCovers(body, 256);
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    for (const BottomDrag &drag : drags) {
        SCOPED_TRACE(drag.what);
        const int plane = FaceNear(body, drag.plane[0], drag.plane[1], drag.plane[2], LX_CLASS_plane);
        ASSERT_NE(plane, 0);
        std::vector<int> rounds;
        for (const RoundAt &r : drag.rounds) {
            rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
            ASSERT_NE(rounds.back(), 0);
        }
        // The plane's outward normal along the translation: the share of the plane's area
        // swept out of the body (a volume it gains) or into it.
        LX_VECTOR_t normal;
        double offset = 0;
        FacePlane(plane, &normal, &offset);
        const double along = normal.coord[0] * drag.by[0] + normal.coord[1] * drag.by[1] + normal.coord[2] * drag.by[2];
        const double area = Area(FaceShape(body, plane));
        ASSERT_GT(area, 0);
#if defined(__SANITIZE_ADDRESS__)
        // Under the address sanitizer only the first step runs, so put the step that matters most
        // first.
        const std::vector<double> steps{drag.steps.front()};
#else
        const std::vector<double> &steps = drag.steps;
#endif
        // The cylinders' axes are recorded when the check is built, so it has to be built here,
        // before the first change. An empty function stands for a drag that does not ask for it.
        const std::function<void()> keepsBoss =
            drag.keepsBoss ? CylindersStayOnTheirAxes(BottomBoss(body)) : std::function<void()>();
        std::vector<double> grown, made;
        for (double k : steps) {
            SCOPED_TRACE("step " + std::to_string(k));
            ClearReport();
            const std::map<int, EdgeCover> asRead = EdgeCovers(body);
            ChangeCall call;
            call.Add(plane, Transform(Translation(k * drag.by[0], k * drag.by[1], k * drag.by[2])));
            for (int r : rounds)
                call.Add(r, reblend);
            const int rc = call.Run();
            // The step is looked up by exact equality, so mayRefuse must hold the very value
            // written in steps. A refusal that is allowed has to leave the volume and the tags as
            // they were, so there is nothing to roll back, and the step goes into neither grown
            // nor made.
            if (rc != 0 && std::find(drag.mayRefuse.begin(), drag.mayRefuse.end(), k) != drag.mayRefuse.end()) {
                EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
                EXPECT_TRUE(AllLive(tags));
                continue;
            }
            ASSERT_EQ(rc, 0) << LastReport().cause;
            EXPECT_TRUE(Valid(body));
            EXPECT_TRUE(AllLive(tags));
            ExpectAsSmooth(body, smooth);
            if (drag.curvePoints > 0)
                ExpectAsSmoothByCurves(body, fine, drag.curvePoints);
            ExpectNoGapPastWhatItHeld(body, asRead);
            ExpectEdgesCoverTheirGaps(body, dense);
            if (drag.gapsAsRead)
                ExpectGapsAsRead(body, gaps);
            if (keepsBoss)
                keepsBoss();
            grown.push_back(Volume(body) - volume);
            // Kept in parallel with grown, because refused steps are skipped and the index into
            // steps no longer fits.
            made.push_back(k);
            // Goes back to the body as read before the next step; the volume check after it shows
            // that the return worked.
            ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
            EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
        }
        // The plane moves out of the body or into it, and what follows it (its rounds, the faces
        // they carry, the patches between) with it: the body grows or shrinks as the plane's
        // swept volume says, in proportion to how far within a hundredth (the patches' share
        // bends it by a few thousandths over these steps).
        for (size_t i = 0; i < grown.size(); ++i) {
            // The area is positive, so this asks that the change in volume has the sign of the
            // plane's motion along its outward normal.
            EXPECT_GT(grown[i] * area * along, 0) << grown[i] << " " << area * along;
            // Scaled from the first step that was made: with steps 2 and 1.9 the second is
            // expected at 0.95 of the first.
            const double share = made[i] / made[0] * grown[0];
            EXPECT_NEAR(grown[i], share, 1e-2 * std::abs(share)) << grown[i] << " " << grown[0];
        }
    }
}

std::vector<int> BottomBoss(int body)
{
    return {FaceNear(body, -53.044082163, -209.575655395, -0.018509928, LX_CLASS_cyl),
            FaceNear(body, -63.044082163, -221.171297588, -0.018511399, LX_CLASS_cyl)};
}

// Places the second moved face just before rounds[before], which lets a test set the order of
// faces in the call. With rounds {r0, r1, r2} and before = 1 the order is first, r0, second, r1,
// r2. before must be less than the number of rounds, or the second face is not added.
void AddMovedAndRounds(ChangeCall &call, int first, int firstMotion, int second, int secondMotion,
                       const std::vector<int> &rounds, size_t before, const Reblend &again)
{
    // SolvedMotion gives 0 for a matrix that is refused, without recording it, so it is caught
    // here.
    ASSERT_NE(firstMotion, 0);
    ASSERT_NE(secondMotion, 0);
    call.Add(first, Transform(firstMotion));
    for (size_t i = 0; i < rounds.size(); ++i) {
        if (i == before)
            call.Add(second, Transform(secondMotion));
        call.Add(rounds[i], again.change);
    }
}

std::vector<int> BottomBossAndHalfCylinder(int body)
{
    return {FaceNear(body, -46.213, -195.403, 3.500, LX_CLASS_cyl), FaceNear(body, -53.044, -209.576, -0.019, LX_CLASS_cyl)};
}

// The last field is the index of the face's motion for AddSolvedEntries, or -1 for a round to be
// made again. Only the plane moves here.
std::vector<SolvedEntry> BottomUpperSidePlaneAndRounds()
{
    const int P = LX_CLASS_plane, C = LX_CLASS_cyl;
    return {{{-61.544911728, -210.699725751, 33.350664239}, P, 0}, {{-61.298948168, -200.571321881, 39.753751218}, C, -1},
            {{-61.252019306, -201.973477387, 22.792893083}, C, -1}, {{-61.291452385, -204.169048391, 16.096913835}, C, -1},
            {{-62.041617729, -210.783399052, 42.230220451}, C, -1}, {{-61.328238240, -211.002844408, 10.072214123}, C, -1},
            {{-61.837805941, -220.878404364, 20.107060865}, C, -1}, {{-61.252020142, -217.878406141, 11.716414290}, C, -1},
            {{-61.308657637, -219.671298607, 14.126310070}, C, -1}};
}

// Two faces move, the cylinder by motion 0 and the plane by motion 1 of TopBossAndEndPlaneMotions.
// The order of the motions there must match these indices.
std::vector<SolvedEntry> TopBossAndEndPlane()
{
    const int P = LX_CLASS_plane, C = LX_CLASS_cyl, T = LX_CLASS_torus;
    return {{{-63.044914246, -46.977160697, 0.000000000}, C, 0},  {{-50.832999949, -51.516621143, 12.925032517}, C, -1},
            {{-71.540702149, -51.516621143, 15.602714818}, C, -1}, {{-50.906478667, -51.516621143, -12.994525116}, C, -1},
            {{-75.183349264, -51.516618508, 12.994533117}, C, -1}, {{-54.549126743, -51.516621143, -15.602714726}, C, -1},
            {{-75.256828298, -51.516618754, -12.925036291}, C, -1}, {{-54.460820593, -51.516621143, 15.554321828}, C, -1},
            {{-71.629003532, -51.516621143, -15.554320851}, C, -1}, {{-63.044914246, -28.421297588, 0.000000000}, T, -1},
            {{-80.767678340, -32.109101793, 1.484246849}, T, -1},  {{-80.767678558, -32.109101783, -1.484244137}, T, -1},
            {{-80.279787961, -49.304850700, 4.203169093}, C, -1},  {{-80.279788596, -49.304850700, -4.203166491}, C, -1},
            {{-81.345282807, -49.304850700, 4.000001382}, P, 1},   {{-82.455462685, -49.304850666, 3.760887376}, C, -1},
            {{-81.345282830, -32.731296931, 3.707108175}, C, -1}};
}

// Three rows of four each, as SolvedMotion reads them. The last column moves the cylinder by about
// (0.328, 0, -0.087) and the plane by about -0.341 along z; the turning parts are the identity but
// for rounding.
const std::array<std::array<double, 12>, 2> &TopBossAndEndPlaneMotions()
{
    static const std::array<std::array<double, 12>, 2> solved{
        {{1, 9.5491982204019208e-16, -5.2305526278964178e-31, 0.32769503494979801, -9.5491982204019208e-16, 1,
          -7.2407099738878281e-16, -5.6843418860808015e-14, -1.6837448518131911e-31, 7.2407099738878281e-16, 1,
          -0.08684460891033427},
         {1, 5.4665843022477041e-23, -5.2030708746452905e-15, -2.5732965827101906e-08, -5.4665846789870137e-23, 1,
          -7.2407106948321284e-16, 3.1086244689504383e-15, 5.2030708746452905e-15, 7.2407106948321284e-16, 1,
          -0.34084376584742682}}};
    return solved;
}

std::vector<SolvedEntry> TopLowerRibSideAndRounds()
{
    return {{{-81.345283411, -49.304850700, -3.999998618}, LX_CLASS_plane, 0},
            {{-80.279788596, -49.304850700, -4.203166491}, LX_CLASS_cyl, -1},
            {{-82.455463253, -49.304850666, -3.760884445}, LX_CLASS_cyl, -1},
            {{-81.345283389, -32.731296919, -3.707105400}, LX_CLASS_cyl, -1}};
}

// The one motion that TopLowerRibSideAndRounds refers to by index 0: about -0.428 along z, with no
// turn.
const std::array<double, 12> &TopLowerRibSideMotion()
{
    static const std::array<double, 12> solved = {1, 0, 0, -3.2294111792081801e-08, 0, 1, 0, 7.909515111349453e-24,
                                                  0, 0, 1, -0.42774847994094412};
    return solved;
}

// Records the axes and radii now and returns a check to be run after a change, so it must be
// called on the body as read. The copies live inside the returned function, but the tags must
// still be live when it runs.
std::function<void()> CylindersStayOnTheirAxes(const std::vector<int> &faces)
{
    std::vector<LX_CYL_sf_t> asRead;
    for (int f : faces) {
        EXPECT_NE(f, 0);
        asRead.push_back(CylinderOf(f));
    }
    return [faces, asRead] {
        for (size_t i = 0; i < faces.size(); ++i) {
            const LX_CYL_sf_t now = CylinderOf(faces[i]);
            const auto &was = asRead[i].basis_set;
            const gp_Vec axis(was.axis.coord[0], was.axis.coord[1], was.axis.coord[2]);
            const gp_Vec off(gp_Pnt(was.location.coord[0], was.location.coord[1], was.location.coord[2]),
                             gp_Pnt(now.basis_set.location.coord[0], now.basis_set.location.coord[1],
                                    now.basis_set.location.coord[2]));
            // The axis has unit length, so the cross product measures how far the new location
            // lies from the old axis. A location that slid by 5 along the axis gives 0 and passes;
            // one that is 0.001 to the side fails. The direction may also be reversed, as the
            // absolute value below allows.
            EXPECT_LT(off.Crossed(axis).Magnitude(), 1e-9) << "face " << faces[i];
            const gp_Vec nowAxis(now.basis_set.axis.coord[0], now.basis_set.axis.coord[1], now.basis_set.axis.coord[2]);
            EXPECT_NEAR(std::abs(axis.Dot(nowAxis)), 1, 1e-12) << "face " << faces[i];
            EXPECT_NEAR(now.radius, asRead[i].radius, 1e-12) << "face " << faces[i];
        }
    };
}

// Runs a drag of several planar faces at each step and goes back to the body as read after each
// change made. With made null a refusal fails the test. With made given, a refused step records
// false and a growth of 0, so steps, grown and made stay aligned. A fatal failure ends the run
// early with grown shorter than steps, so callers check its size.
void RunFacesDrag(int body, const FacesDrag &drag, const std::vector<double> &steps, std::vector<double> *grown,
                  double *swept, std::vector<bool> *made)
{
    std::vector<int> faces, rounds;
    for (const FacesDrag::Moved &m : drag.moved) {
        faces.push_back(FaceNear(body, m.at[0], m.at[1], m.at[2], drag.movedClass));
        ASSERT_NE(faces.back(), 0);
    }
    for (const RoundAt &r : drag.rounds) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    const std::vector<int> tags = AllTags(body);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    // By curves at the points asked, and at 512 too where more are asked.
    std::map<int, std::map<std::pair<int, int>, double>> byCurves;
    // The map is keyed by the number of points, so each reading is later compared with its own
    // baseline. A drag asking for 2048 gets baselines at 512 and 2048, one asking for 300 only
    // that one, and one asking for 0 none.
    if (drag.curvePoints > 0)
        byCurves[drag.curvePoints] = AnglesByCurves(body, smooth, drag.curvePoints);
    if (drag.curvePoints > 512)
        byCurves[512] = AnglesByCurves(body, smooth, 512);
    const double volume = Volume(body);
    *swept = 0;
    // The volume swept at step 1, as the sum of each plane's area times its motion along the
    // outward normal: positive where the body should gain. FacePlane needs planar faces, so the
    // moved class must be plane.
    for (size_t i = 0; i < faces.size(); ++i) {
        LX_VECTOR_t normal;
        double offset = 0;
        FacePlane(faces[i], &normal, &offset);
        const std::array<double, 3> &by = drag.moved[i].by;
        *swept += Area(FaceShape(body, faces[i])) *
                  (normal.coord[0] * by[0] + normal.coord[1] * by[1] + normal.coord[2] * by[2]);
    }
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const std::map<int, EdgeCover> dense = EdgeCovers(body, 256);
    const Reblend again;
    grown->clear();
    if (made)
        made->clear();
    for (double k : steps) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        const std::map<int, EdgeCover> asRead = EdgeCovers(body);
        ChangeCall call;
        for (size_t i = 0; i < faces.size(); ++i) {
            const std::array<double, 3> &by = drag.moved[i].by;
            int motion = 0;
            // A solved matrix is used where the drag has one for this face, otherwise the plain
            // translation. Solved motions may therefore be given for only the first few faces.
            if (i < drag.solved.size()) {
                motion = SolvedMotion(drag.solved[i], k);
                ASSERT_NE(motion, 0);
            } else
                motion = Translation(k * by[0], k * by[1], k * by[2]);
            call.Add(faces[i], Transform(motion));
        }
        for (int r : rounds)
            call.Add(r, again.change);
        const int rc = call.Run();
        if (made) {
            made->push_back(rc == 0);
            if (rc != 0) {
                EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
                EXPECT_TRUE(AllLive(tags));
                grown->push_back(0);
                continue;
            }
        }
        ASSERT_EQ(rc, 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmooth(body, smooth);
        for (const auto &[points, asReadByCurves] : byCurves)
            ExpectAsSmoothByCurves(body, asReadByCurves, points);
        ExpectNoGapPastWhatItHeld(body, asRead);
        ExpectEdgesCoverTheirGaps(body, dense);
        // Has to run before the return to the mark below, while the change still stands.
        if (drag.onMade)
            drag.onMade();
        grown->push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
}

// As RunFacesDrag, but the caller fills the call, and the body may have faults as read: these are
// compared with the check's list from before instead of asking for a valid body. The caller's
// function gets a fresh ChangeCall and the step's factor, and must scale its motions itself.
void RunCorpusSteps(int body, const std::vector<double> &steps, const std::function<void(ChangeCall &, double)> &call,
                    std::vector<double> *grown, bool faultsMayGo, const std::function<void()> &onMade)
{
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> faults = BodyFaults(body);
    const std::map<std::pair<int, int>, double> pairs = SmoothFreeFormPairs(body);
    ASSERT_FALSE(pairs.empty());
    // Each density has its own baseline, so neither reading is judged against angles found at
    // other points.
    const std::map<std::pair<int, int>, double> smooth = AnglesByCurves(body, pairs, 512);
    const std::map<std::pair<int, int>, double> fine = AnglesByCurves(body, pairs, 2048);
    const std::map<int, EdgeCover> dense = EdgeCovers(body, 256);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    grown->clear();
    for (double k : steps) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        const std::map<int, EdgeCover> covers = EdgeCovers(body);
        ChangeCall change;
        call(change, k);
        ASSERT_EQ(change.Run(), 0) << LastReport().cause;
        // With faultsMayGo set, a fault present as read may disappear but no new one may come.
        // Otherwise the two lists must be equal, so a fault that disappears fails as well.
        if (faultsMayGo) {
            for (const std::pair<int, int> &fault : BodyFaults(body))
                EXPECT_NE(std::find(faults.begin(), faults.end(), fault), faults.end()) << fault.first << " " << fault.second;
        } else
            EXPECT_EQ(BodyFaults(body), faults);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmoothByCurves(body, smooth, 512);
        ExpectAsSmoothByCurves(body, fine, 2048);
        ExpectNoGapPastWhatItHeld(body, covers);
        ExpectEdgesCoverTheirGaps(body, dense);
        if (onMade)
            onMade();
        grown->push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
}

// The translations in moved repeat the last columns of solved, as in BottomRibFootRoundDrag, and
// must be changed together with them. Two more rounds follow the six of the step floor.
FacesDrag BottomStepFloorAndRibTopDrag()
{
    FacesDrag drag;
    drag.solved = {{1, -2.646434644442153e-17, 3.0248522609146132e-16, 1.1205196415176033e-07, 2.6464346444421894e-17, 1,
                    -1.205459128928012e-15, 0.043283077207348697, -3.0248522609146128e-16, 1.205459128928012e-15, 1,
                    -0.49472699038906143},
                   {1, -1.9902408129633353e-16, -2.2931800695808486e-16, -2.8316236466707778e-08, 1.9902408129633395e-16, 1,
                    1.8451966287223304e-15, -0.32551249116701797, 2.2931800695808452e-16, -1.8451966287223304e-15, 1,
                    -0.37505977908409704}};
    drag.moved = {{{-63.039871031, -145.671304302, 44.638118522}, {1.1205196415176033e-07, 0.043283077207348697, -0.49472699038906143}},
                  {{-63.044909988, -152.951267844, 56.395847510}, {-2.8316236466707778e-08, -0.32551249116701797, -0.37505977908409704}}};
    drag.rounds = BottomStepFloorRounds();
    drag.rounds.push_back({{-61.837803223, -153.148050559, 56.178814140}, LX_CLASS_cyl});
    drag.rounds.push_back({{-64.252016785, -153.148050503, 56.178814274}, LX_CLASS_cyl});
    return drag;
}

// The drag is taken by value so that its onMade can be set here without touching the caller's; one
// the caller had set is replaced. The check is built before the drag runs, while the boss is as
// read.
void RunBottomDragKeepingItsBoss(FacesDrag drag, const std::vector<double> &steps, std::vector<double> *grown,
                                 double *swept, std::vector<bool> *made)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    drag.onMade = CylindersStayOnTheirAxes(BottomBoss(bodies[0]));
    RunFacesDrag(bodies[0], drag, steps, grown, swept, made);
}

// Fits V = a t + b t^2 through the first two volumes and expects the third on it, so the steps
// must be a half, 1 and 2. Volumes of 5.25, 11 and 24 give b = 22 - 21 = 1 and a = 10, and the
// curve gives 20 + 4 = 24 at 2.
void ExpectOnTrend(const std::vector<double> &grown, double share)
{
    ASSERT_EQ(grown.size(), 3u);
    const double b = 2 * grown[1] - 4 * grown[0], a = grown[1] - b;
    EXPECT_NEAR(grown[2], 2 * a + 4 * b, share * std::abs(grown[2])) << a << " " << b;
}

// The growth is divided by the swept volume, so one pair of limits serves a body that grows and
// one that shrinks. square limits the part that is not proportional to the motion, as a share of
// the growth at the second step.
void ExpectBottomTwoSteps(const FacesDrag &drag, double square)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const std::vector<double> steps{1, 2};
    std::vector<double> grown;
    double swept = 0;
    RunFacesDrag(bodies[0], drag, steps, &grown, &swept);
    // An ASSERT that failed inside RunFacesDrag only left that function, so the test has to be
    // stopped here.
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_NE(swept, 0);
    ASSERT_EQ(grown.size(), steps.size());
    EXPECT_GT(grown[0] / swept, 1) << grown[0] << " " << swept;
    EXPECT_LT(grown[0] / swept, 2) << grown[0] << " " << swept;
    EXPECT_NEAR(grown[1], 2 * grown[0], square * std::abs(grown[1]));
}

// Puts the rounds of the cone floor before the drag's own, which also sets their order in the
// call.
void ExpectBottomRibEndDragKeepsShape(FacesDrag drag)
{
    std::vector<RoundAt> rounds = BottomConeFloorRounds();
    rounds.insert(rounds.end(), drag.rounds.begin(), drag.rounds.end());
    drag.rounds = rounds;
    ExpectBottomTwoSteps(drag, 2e-2);
}

namespace {

// The edge's tolerance and the widest gap it covers, read at `points` + 1 points of each of its
// faces' parameter curves.
EdgeCover CoverOf(int body, int tag, int points)
{
    EdgeCover cover;
    TopoDS_Shape shape;
    EXPECT_EQ(LXT_mirror_subshape(body, tag, &shape), 0);
    const TopoDS_Edge &e = TopoDS::Edge(shape);
    cover.tolerance = BRep_Tool::Tolerance(e);
    double first = 0, last = 0;
    const Handle(Geom_Curve) c = BRep_Tool::Curve(e, first, last);
    // An edge without a curve is returned with its tolerance and its starting gap, so EdgeCovers
    // still has an entry for it.
    if (c.IsNull())
        return cover;
    int m = 0;
    LX_TAG_t *faces = nullptr;
    EXPECT_EQ(LX_EDGE_ask_faces(tag, &m, &faces), 0);
    for (int f : zem::fixtures::Take(m, faces)) {
        const TopoDS_Face face = FaceShape(body, f);
        const Handle(Geom_Surface) s = BRep_Tool::Surface(face);
        // A seam edge has two parameter curves on its face, one for each orientation, and both are
        // measured. For an ordinary edge the two give the same curve, which changes nothing in the
        // maximum.
        for (TopAbs_Orientation o : {TopAbs_FORWARD, TopAbs_REVERSED}) {
            double a = 0, b = 0;
            const Handle(Geom2d_Curve) on = BRep_Tool::CurveOnSurface(TopoDS::Edge(e.Oriented(o)), face, a, b);
            if (on.IsNull())
                continue;
            for (int k = 0; k <= points; ++k) {
                // Both curves are read at the same parameter over the edge's own range, since this
                // is the distance the edge's tolerance has to cover. A parameter curve that has
                // drifted along the edge shows here even where the nearest points would agree.
                const double t = first + (last - first) * k / points;
                const gp_Pnt2d uv = on->Value(t);
                cover.gap = std::max(cover.gap, s->Value(uv.X(), uv.Y()).Distance(c->Value(t)));
            }
        }
    }
    return cover;
}

// The edges of the faces, each once.
std::set<int> EdgesOf(const std::vector<int> &faces)
{
    std::set<int> out;
    for (int f : faces) {
        int n = 0;
        LX_TAG_t *edges = nullptr;
        EXPECT_EQ(LX_FACE_ask_edges(f, &n, &edges), 0);
        for (int e : zem::fixtures::Take(n, edges))
            out.insert(e);
    }
    return out;
}

} // namespace

std::map<int, EdgeCover> EdgeCovers(int body, int points)
{
    std::map<int, EdgeCover> out;
    int n = 0;
    LX_TAG_t *edges = nullptr;
    EXPECT_EQ(LX_BODY_ask_edges(body, &n, &edges), 0);
    for (int tag : zem::fixtures::Take(n, edges))
        out[tag] = CoverOf(body, tag, points);
    return out;
}

// Records the gaps of the faces' edges now and returns a check for after a change. The check asks
// for the edges again, so an edge the change added is held to its own tolerance alone. An edge
// that was there may also keep the gap it had, even where its tolerance does not cover it.
std::function<void()> EdgesStateWhatTheyCover(int body, const std::vector<int> &faces)
{
    constexpr int kPoints = 4096;
    std::map<int, EdgeCover> asRead;
    for (int e : EdgesOf(faces))
        asRead[e] = CoverOf(body, e, kPoints);
    return [body, faces, asRead] {
        for (int e : EdgesOf(faces)) {
            const EdgeCover now = CoverOf(body, e, kPoints);
            const auto was = asRead.find(e);
            EXPECT_LE(now.gap, std::max(now.tolerance, was == asRead.end() ? 0.0 : was->second.gap))
                << "edge " << e << ": tolerance " << now.tolerance;
        }
    };
}

// An edge may gap by twice its present tolerance or by what it gapped as read, whichever is more.
// With a tolerance of 1e-6 and a gap of 5e-6 as read, 5e-6 still passes. The baseline should be
// read at 256 points too, as the callers here do; a sparser one could miss the widest gap.
void ExpectEdgesCoverTheirGaps(int body, const std::map<int, EdgeCover> &asRead)
{
    for (const auto &[edge, now] : EdgeCovers(body, 256)) {
        const auto was = asRead.find(edge);
        ASSERT_NE(was, asRead.end()) << "edge " << edge;
        EXPECT_LE(now.gap, std::max(2 * now.tolerance, was->second.gap))
            << "edge " << edge << ": tolerance " << now.tolerance << ", as read " << was->second.tolerance << " covering "
            << was->second.gap;
    }
}

// The larger of the tolerances of each edge's two end vertices. A ring edge has no vertices and so
// gets no entry.
std::map<int, double> EndTolerances(int body)
{
    std::map<int, double> out;
    for (int e : zem::fixtures::Edges(body)) {
        LX_TAG_t ends[2] = {0, 0};
        EXPECT_EQ(LX_EDGE_ask_vertices(e, ends), 0);
        for (LX_TAG_t v : ends) {
            TopoDS_Shape shape;
            if (v && LXT_mirror_subshape(body, v, &shape) == 0)
                out[e] = std::max(out[e], BRep_Tool::Tolerance(TopoDS::Vertex(shape)));
        }
    }
    return out;
}

// Compares the gap now with the tolerance before the change, so an edge cannot pass by having its
// tolerance raised to cover a new gap; ExpectEdgesCoverTheirGaps looks at the present tolerance
// instead. With ends given, the tolerance the edge's vertices had also counts as held. The
// allowance on top is 1e-5.
void ExpectNoGapPastWhatItHeld(int body, const std::map<int, EdgeCover> &before, const std::map<int, double> *ends)
{
    for (const auto &[edge, now] : EdgeCovers(body)) {
        const auto was = before.find(edge);
        ASSERT_NE(was, before.end()) << "edge " << edge;
        double held = was->second.tolerance;
        if (ends) {
            const auto end = ends->find(edge); // (a ring edge has none)
            held = std::max(held, end == ends->end() ? 0.0 : end->second);
        }
        EXPECT_LE(now.gap, held + 1e-5)
            << "edge " << edge << ": tolerance " << was->second.tolerance << " before, now " << now.tolerance;
    }
}

void ExpectBetweenOnceAndTwiceSwept(const std::vector<double> &grown, const std::vector<double> &steps, double swept)
{
    ASSERT_EQ(grown.size(), steps.size());
    for (size_t i = 0; i < grown.size(); ++i) {
        // The smaller and larger limits are sorted out below because swept may be negative: at
        // step 1 with -3 swept, the growth must lie between -6 and -3. The limits themselves are
        // excluded, so a swept volume of 0 always fails.
        const double once = steps[i] * swept, twice = 2 * once;
        EXPECT_GT(grown[i], std::min(once, twice)) << grown[i] << " " << swept;
        EXPECT_LT(grown[i], std::max(once, twice)) << grown[i] << " " << swept;
    }
}

} // namespace kwmtest
