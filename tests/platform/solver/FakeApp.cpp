/*
 * Answers the solver library's callbacks from plain Geo and Bond records, and gives tests short
 * calls to build geometry, constraints, rules and drags. A factory method stores a record on the
 * heap and passes its address to the library as the owner; the library hands that address back to
 * the free functions in the unnamed namespace, which cast it and read the fields. The constructor
 * installs those functions in four callback tables, so a test steers the solver by changing fields
 * of a record or of FakeApp. Callbacks that get only a geometry or bond reach the application
 * through the file-wide pointer current, while others cast the application pointer they are given.
 */
#include "FakeApp.h"

#include <cmath>

namespace solvertest {

namespace {

// The newest FakeApp takes this over in its constructor, and the destructor clears it only while
// it still points to that object. Callbacks that use it test it for null first, so they still give
// an answer when no application exists.
FakeApp* current = nullptr;   // the application of the running test (callbacks take owners only)

void out3(double o[3], const V& v) { o[0] = v.x; o[1] = v.y; o[2] = v.z; }
// The cast holds only because each geometry is registered with the address of its Geo as owner;
// any other owner would be read as a Geo.
Geo* geo(void* owner) { return static_cast<Geo*>(owner); }
Bond* bnd(void* owner) { return static_cast<Bond*>(owner); }
// Only callbacks that call this, or push to calls themselves, show up in the record; rad and
// coneData, for instance, answer without leaving a trace.
void note(const char* what) { if (current) current->calls.push_back(what); }

int gType(void* g) { note("g_type"); return geo(g)->kind; }
void loc(double o[3], void* g) { note("location"); out3(o, geo(g)->p); }
void dir(double o[3], void* g) { note("direction"); out3(o, geo(g)->d); }
double rad(void* g) { return geo(g)->r; }
// The cone goes out as the sine and cosine of its half angle, not the angle itself: a stored half
// angle of pi/6 gives 0.5 and about 0.866.
void coneData(void* g, double o[3], double a[3], double* r, double* s, double* c)
{
    out3(o, geo(g)->p); out3(a, geo(g)->d); *r = geo(g)->r;
    *s = std::sin(geo(g)->halfAngle); *c = std::cos(geo(g)->halfAngle);
}
// r holds the major radius and rm the minor one, as FakeApp::torus stores them; ellipseData uses
// the same two fields for the ellipse's two radii.
void torusData(void* g, double c[3], double a[3], double* r, double* rm, int* flag)
{
    out3(c, geo(g)->p); out3(a, geo(g)->d); *r = geo(g)->r; *rm = geo(g)->rm; *flag = 0;
}
void ellipseData(void* g, double c[3], double a[3], double u[3], double* r, double* rm)
{
    out3(c, geo(g)->p); out3(a, geo(g)->d); out3(u, geo(g)->u); *r = geo(g)->r; *rm = geo(g)->rm;
}
int dType(void* b) { note("d_type"); return bnd(b)->kind; }
double value(void* b) { note("value"); return bnd(b)->value; }
TESK_g planarRef(void* b) { return bnd(b)->planarReference ? bnd(b)->planarReference->handle : nullptr; }
// Finds a geometry by address, so its place in the bond's geos is also its index into half, dimTo,
// hasHelpPoint and helpParams. A geometry listed twice gives its first place, and one that is not
// in the bond gives -1.
int indexOf(Bond* b, void* g)
{
    for (size_t i = 0; i < b->geos.size(); ++i)
        if (b->geos[i] == g) return int(i);
    return -1;
}
// Reads the bond at each call, so a test can set half after bond() has returned and the next query
// sees it. A geometry outside the bond gets 0, the same answer as an entry left at its default.
int half(void* b, void* g) { const int i = indexOf(bnd(b), g); return i < 0 ? 0 : bnd(b)->half[i]; }
int dimTo(void* b, void* g) { const int i = indexOf(bnd(b), g); return i < 0 ? 0 : bnd(b)->dimTo[i]; }
int rigid(void* b) { return bnd(b)->rigid; }
// Returns 0 when a point was written and 3 when there is none. Help data exists for the first two
// geometries only, hence the test i > 1, which keeps a third one from reading past the arrays.
int helpPoint(double o[3], void* b, void* g)
{
    const int i = indexOf(bnd(b), g);
    if (i < 0 || i > 1 || !bnd(b)->hasHelpPoint[i]) return 3;
    out3(o, bnd(b)->helpPoint[i]);
    return 0;
}
// Leaves o untouched for a geometry outside the bond or in third place; otherwise it copies both
// numbers without looking at nHelpParams.
void helpParams(double o[2], void* b, void* g)
{
    const int i = indexOf(bnd(b), g);
    if (i < 0 || i > 1) return;
    o[0] = bnd(b)->helpParams[i][0]; o[1] = bnd(b)->helpParams[i][1];
}
// The answer is inverted against the usual sense: 1 means no parameter, 0 means one was written to
// o. Only the first parameter is passed on here, even when nHelpParams is 2.
int helpParamAbsent(void* b, void* g, double* o)
{
    const int i = indexOf(bnd(b), g);
    if (i < 0 || i > 1 || !bnd(b)->nHelpParams[i]) return 1;
    *o = bnd(b)->helpParams[i][0];
    return 0;
}
// The flags ku and kv are 0 for a periodic direction and 1 for one that is not; the low and high
// limits are filled in either way. sweepLimits uses the same convention as its return value.
void surfaceLimits(void* g, int* ku, double* ul, double* uh, int* kv, double* vl, double* vh)
{
    const Geo* s = geo(g);
    *ku = s->periodic[0] ? 0 : 1; *ul = s->low[0]; *uh = s->high[0];
    *kv = s->periodic[1] ? 0 : 1; *vl = s->low[1]; *vh = s->high[1];
}
// The surface function fills all six vectors in the order S, Su, Sv, Suu, Suv, Svv, and only those
// with a non-null slot are copied out. A test's function must therefore set each of the six,
// whatever is asked for.
void surfaceEval(double* out[6], void* g, double u, double v)
{
    V r[6];
    geo(g)->surface(u, v, r);
    for (int k = 0; k < 6; ++k)
        if (out[k]) out3(out[k], r[k]);
}
int sweepLimits(double o[2], void* g) { o[0] = geo(g)->low[0]; o[1] = geo(g)->high[0]; return geo(g)->periodic[0] ? 0 : 1; }
void sweepEval(double p[3], double d1[3], double d2[3], void* g, double t)
{
    V r[3];
    geo(g)->profile(t, r);
    if (p) out3(p, r[0]);
    if (d1) out3(d1, r[1]);
    if (d2) out3(d2, r[2]);
}
void sweepDirection(double o[3], void* g) { out3(o, geo(g)->d); }
// Returns 0 and leaves h alone when the bond has no directed geometry. With one, it returns 2 and
// gives that geometry's handle; the array of three doubles is not written in either case.
int directed(void* b, double[3], TESK_g* h)
{
    if (!bnd(b)->directed) return 0;
    *h = bnd(b)->directed->handle;
    return 2;
}
// Counts before it compares, so abortAt is 1-based: with abortAt 3 the first two checks continue,
// and the third and each later one abort. The leading test on abortAt makes 0 mean never.
int abortCheck(void* app, int)
{
    auto* a = static_cast<FakeApp*>(app);
    a->calls.push_back("abort_check");
    ++a->abortChecks;
    return a->abortAt && a->abortChecks >= a->abortAt ? TESK_abort : TESK_continue;
}

// Same counting as abortCheck but with its own limit and counter, so a test can stop one kind of
// check without touching the other. The code goes into the call record as text.
int ksvAbort(void* app, int code)
{
    auto* a = static_cast<FakeApp*>(app);
    a->calls.push_back("ksv_abort_check " + std::to_string(code));
    ++a->ksvAbortChecks;
    return a->ksvAbortAt && a->ksvAbortChecks >= a->ksvAbortAt ? TESK_abort : TESK_continue;
}
// With no onSupports set the answer is 0, so a test that doesn't care about this step needs no
// handler. The geometry's name is part of the record, so name the Geo when the order of calls
// matters.
int supports(void* g)
{
    if (current) current->calls.push_back("supports " + geo(g)->name);
    return current && current->onSupports ? current->onSupports(geo(g)) : 0;
}
int directConditions(void* g, void*, void*, void*)
{
    if (current) current->calls.push_back("direct_conditions " + geo(g)->name);
    return current && current->onDirectConditions ? current->onDirectConditions(geo(g)) : 0;
}
void assessmentBegin(void* app) { static_cast<FakeApp*>(app)->calls.push_back("rule_begin"); }
void assessmentEnd(void* app) { static_cast<FakeApp*>(app)->calls.push_back("rule_end"); }
TESK_rule nextRule(void* app)
{
    auto* a = static_cast<FakeApp*>(app);
    a->calls.push_back("next_rule");
    // Runs before the list is looked at, so the hook may still append to nextRules and have the
    // new rule offered by this same call.
    if (a->onNextRule) a->onNextRule();
    // The index moves on only when a rule is handed out. With two rules the calls give the first,
    // the second, then null for each further call until the list grows or nextRuleIndex is set
    // back.
    return a->nextRuleIndex < a->nextRules.size() ? a->nextRules[a->nextRuleIndex++] : nullptr;
}

void rtStart(double out[16], void* g) { for (int i = 0; i < 16; ++i) out[i] = geo(g)->xf[size_t(i)]; }
// The sign follows the order of the arguments: with steps 3 on a bond of A and B, asking for (A,
// B) gives 3 and (B, A) gives -3. Any other pair gives 0.
int patternSteps(void* b, void* g1, void* g2)
{
    Bond* bd = bnd(b);
    if (bd->geos.size() < 2) return 0;
    if (bd->geos[0] == g1 && bd->geos[1] == g2) return bd->steps;
    if (bd->geos[0] == g2 && bd->geos[1] == g1) return -bd->steps;
    return 0;
}
int patternValue(double* out, void* g) { *out = geo(g)->value; return 1; }
double edValue(void* g) { return geo(g)->value; }
double eConstant(void*) { return 0.0; }
// The coefficient's owner is itself the address of a double, so a test can change the number in
// place, and that double must outlive the library's use of it.
double coefficient(void*, void*, void* c) { return *static_cast<double*>(c); }

// Returns 1 and leaves out unset when there is no application or no record. Otherwise the adopted
// Bond becomes the owner for the new constraint, which is why adopt must return an address that
// stays valid.
int makeBond(const TESK_dimension_record* rec, void** out)
{
    if (!current || !rec) return 1;
    *out = current->adopt(*rec);
    return 0;
}

// The request's third word is the address of an instance transform (a 4x4 of the test).
void requestTransform(const TESK_request_record* r, double out[16])
{
    if (!r || !r->transform) return;
    const auto* m = static_cast<const std::array<double, 16>*>(r->transform);
    for (size_t i = 0; i < 16; ++i) out[i] = (*m)[i];
}
void relationshipFound(const TESK_found_record* f) { if (current && f) current->found.push_back(*f); }

// Needs a vector of non-zero length, since the division is not guarded. The factories for lines,
// planes, circles and the like pass their directions through it, so tests may give an axis such as
// (0, 0, 2).
V unit(V v)
{
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

} // namespace

// The matrix is row-major with the translation in elements 3, 7 and 11, the layout that
// translation() and rotation() build. With translation({1, 2, 3}) the origin goes to (1, 2, 3).
V Change::apply(const V& p) const
{
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}
// Leaves out elements 3, 7 and 11, because a direction does not change when a body is shifted.
V Change::turn(const V& d) const
{
    return {m[0] * d.x + m[1] * d.y + m[2] * d.z, m[4] * d.x + m[5] * d.y + m[6] * d.z, m[8] * d.x + m[9] * d.y + m[10] * d.z};
}

FakeApp::FakeApp()
{
    // Set before the managers exist, so that a callback made while they are being built or set up
    // already finds the application.
    current = this;
    u_ = std::make_unique<TESK_KSV_dimension_system_manager>(this, 510301);
    // Built on *u_, so u_ must come first here and go last in the destructor.
    a_ = std::make_unique<TESK_BRL_system_manager>(this, 510301, *u_);
    TESK_QSM3_frustum_functions q;
    // Each table is read from the library before some of its entries are replaced and it is
    // registered again. Positions not assigned here thus keep what the enquiry gave them; skipping
    // the enquiry would change those too.
    u_->enquire_frustum_functions(&q);
    q.pos0_g_type = gType;
    q.pos1_point_location = q.pos2_line_location = q.pos4_circle_location = q.pos8_plane_location =
        q.pos9_cylinder_location = q.pos12_sphere_location = loc;
    q.pos3_line_direction = q.pos5_circle_axis = q.pos7_plane_normal = q.pos10_cylinder_axis = dir;
    q.pos6_circle_radius = q.pos11_cylinder_radius = q.pos13_sphere_radius = rad;
    q.pos14_cone_data = coneData;
    q.pos15_torus_data = torusData;
    q.pos16_ellipse_data = ellipseData;
    q.pos29_help_point = helpPoint;
    q.pos33_help_parameters = helpParams;
    q.pos35_help_parameter_absent = helpParamAbsent;
    q.pos45_sweep_limits = sweepLimits;
    q.pos46_sweep_evaluator = sweepEval;
    q.pos47_sweep_direction = sweepDirection;
    q.pos60_parametric_surface_limits = surfaceLimits;
    q.pos61_parametric_surface_evaluator = surfaceEval;
    q.pos18_d_type = dType;
    q.pos19_value = value;
    q.pos21_planar_angle_reference = planarRef;
    q.pos24_half_space = half;
    q.pos28_dimension_to = dimTo;
    q.pos36_rigid = rigid;
    q.pos37_directed_distance = directed;
    q.pos81_abort_check = abortCheck;
    q.pos75_e_constant = eConstant;
    q.pos77_coefficient_value = coefficient;
    u_->register_frustum_functions(&q);
    TESK_WNF_frustum_functions w;
    u_->enquire_frustum_functions(&w);
    w.pos0_rt_initial_transform = rtStart;
    w.pos1_pattern_steps = patternSteps;
    w.pos3_pattern_value = patternValue;
    w.pos5_equal_distance_value = edValue;
    // The same function serves the half space here and in the first table, so both read
    // Bond::half.
    w.pos7_equal_distance_half_space = half;
    u_->register_frustum_functions(&w);
    TESK_KSV_frustum_functions k;
    u_->enquire_frustum_functions(&k);
    k.pos1_abort_check = ksvAbort;
    k.pos3_add_supports = supports;
    k.pos6_add_direct_conditions = directConditions;
    k.pos15_rule_assessment_begin = assessmentBegin;
    k.pos16_rule_assessment_end = assessmentEnd;
    k.pos17_next_rule = nextRule;
    u_->register_frustum_functions(&k);
    TESK_BRL_frustum_functions b;
    a_->enquire_frustum_functions(&b);
    b.pos1_make_bond = makeBond;
    b.pos6_request_transform = requestTransform;
    b.pos8_relationship_found = relationshipFound;
    a_->register_frustum_functions(&b);
    a_->initialise();
}

FakeApp::~FakeApp()
{
    // a_ refers to u_ and so is destroyed before it. Both go while geos_ and bonds_ are still
    // alive, so owner addresses remain valid for callbacks made during the teardown.
    a_.reset();
    u_.reset();
    if (current == this) current = nullptr;
}

// The Geo is moved to its own heap block before it is registered, because its address becomes the
// owner. Growth of geos_ moves only the smart pointers, not the records.
Geo* FakeApp::add(Geo g)
{
    geos_.push_back(std::make_unique<Geo>(g));
    Geo* r = geos_.back().get();
    r->handle = u_->add_g(r);
    return r;
}

Geo* FakeApp::point(V p) { Geo g; g.kind = TESK_g_point; g.p = p; return add(g); }
Geo* FakeApp::line(V p, V d) { Geo g; g.kind = TESK_g_line; g.p = p; g.d = unit(d); return add(g); }
Geo* FakeApp::plane(V p, V n) { Geo g; g.kind = TESK_g_plane; g.p = p; g.d = unit(n); return add(g); }
Geo* FakeApp::circle(V c, V a, double r) { Geo g; g.kind = TESK_g_circle; g.p = c; g.d = unit(a); g.r = r; return add(g); }
Geo* FakeApp::cylinder(V p, V a, double r) { Geo g; g.kind = TESK_g_cylinder; g.p = p; g.d = unit(a); g.r = r; return add(g); }
Geo* FakeApp::sphere(V c, double r) { Geo g; g.kind = TESK_g_sphere; g.p = c; g.r = r; return add(g); }
Geo* FakeApp::cone(V o, V a, double r, double h) { Geo g; g.kind = TESK_g_cone; g.p = o; g.d = unit(a); g.r = r; g.halfAngle = h; return add(g); }
Geo* FakeApp::torus(V c, V a, double r, double rm) { Geo g; g.kind = TESK_g_torus; g.p = c; g.d = unit(a); g.r = r; g.rm = rm; return add(g); }
Geo* FakeApp::set() { Geo g; g.kind = TESK_g_set; return add(g); }
Geo* FakeApp::ellipse(V c, V a, V major, double ra, double rb)
{
    Geo g; g.kind = TESK_g_ellipse; g.p = c; g.d = unit(a); g.u = unit(major); g.r = ra; g.rm = rb;
    return add(g);
}
Geo* FakeApp::parametric(std::function<void(double, double, V[6])> f, const double low[2], const double high[2], const bool periodic[2])
{
    Geo g; g.kind = TESK_g_parametric_surface; g.surface = std::move(f);
    for (int k = 0; k < 2; ++k) { g.low[k] = low[k]; g.high[k] = high[k]; g.periodic[k] = periodic[k]; }
    return add(g);
}
// Unlike the other factories, this one keeps the direction as given, without scaling it to unit
// length. Only entry 0 of low, high and periodic is used for a sweep.
Geo* FakeApp::swept(std::function<void(double, V[3])> profile, V direction, double low, double high, bool periodic)
{
    Geo g; g.kind = TESK_g_sweep_surface; g.profile = std::move(profile); g.d = direction;
    g.low[0] = low; g.high[0] = high; g.periodic[0] = periodic;
    return add(g);
}
// Stores the record without a handle; the caller registers it and sets the handle. The points are
// appended to flat as x, y, z, so four points give twelve numbers, and flat must live until the
// library call that reads it is over.
Geo* FakeApp::splineGeo(int kind, const std::vector<V>& points, std::vector<double>& flat)
{
    geos_.push_back(std::make_unique<Geo>());
    Geo* g = geos_.back().get();
    g->kind = kind;
    for (const V& p : points) { flat.push_back(p.x); flat.push_back(p.y); flat.push_back(p.z); }
    return g;
}
Geo* FakeApp::spline(int degree, std::vector<double> knots, std::vector<V> points, int* status)
{
    std::vector<double> cp;
    Geo* g = splineGeo(TESK_g_spline_curve, points, cp);
    TESK_bcurve_record rec;
    rec.degree = degree;
    rec.n_knots = int(knots.size());
    rec.n_control_points = int(points.size());
    rec.knots = knots.data();
    rec.control_points = cp.data();
    int st = 4;
    // The record points into knots and cp, which are local to this call. The Geo is returned
    // whatever the status is, so a test of bad input should pass status and check it before using
    // the handle.
    g->handle = u_->add_spline_g(g, &rec, &st);
    if (status) *status = st;
    return g;
}
Geo* FakeApp::splineSurface(int degreeU, int degreeV, std::vector<double> knotsU, std::vector<double> knotsV, int nU, int nV,
                            std::vector<V> points)
{
    std::vector<double> cp;
    Geo* g = splineGeo(TESK_g_spline_surface, points, cp);
    TESK_bsurface_record rec;
    rec.degree_u = degreeU; rec.degree_v = degreeV;
    rec.n_knots_u = int(knotsU.size()); rec.n_knots_v = int(knotsV.size());
    rec.knots_u = knotsU.data(); rec.knots_v = knotsV.data();
    rec.n_u = nU; rec.n_v = nV;
    rec.control_points = cp.data();
    int st = 4;
    g->handle = u_->add_spline_surface_g(g, &rec, &st);
    // Null tells the test that the library refused the surface; the Geo itself stays in geos_
    // until the application goes.
    return st == TESK_bs_ok ? g : nullptr;
}
TESK_p FakeApp::parameterNode(Geo* g, Bond* b) { return u_->parameter_node(b, g->handle, b->d); }

// For nodes without a geometry kind, marked by -1. The record is stored first, then make fills its
// fields and registers it; the callers set value or xf before the library call, so a callback
// during that call reads the right data.
Geo* FakeApp::special(const std::function<TESK_g(Geo*)>& make)
{
    geos_.push_back(std::make_unique<Geo>());
    Geo* g = geos_.back().get();
    g->kind = -1;
    g->handle = make(g);
    return g;
}

Geo* FakeApp::pattern(Geo* base, int kind, double step)
{
    return special([&](Geo* g) { g->value = step; return u_->add_pattern(g, base->handle, kind); });
}

Geo* FakeApp::relativeTransform(const std::array<double, 16>& start)
{
    return special([&](Geo* g) { g->xf = start; return u_->add_relative_transform(g); });
}

Geo* FakeApp::equalDistance(double value)
{
    return special([&](Geo* g) { g->value = value; return u_->add_equal_distance_node(g); });
}

// Turns a constraint proposed by the library into a Bond of this application. Ends are taken in
// order, three at most, so a geometry's place in geos matches its end in the record.
Bond* FakeApp::adopt(const TESK_dimension_record& rec)
{
    auto b = std::make_unique<Bond>();
    b->kind = rec.kind;
    b->value = rec.value;
    b->rigid = rec.rigid;
    for (int i = 0; i < rec.n_ends && i < 3; ++i) {
        const TESK_geometry_record& g = rec.end[i].geometry;
        if (g.record_kind == 3) {   // geometry the library made: adopted with its handle
            Geo c;
            // The record numbers its kinds differently: 3 becomes a plane and 1 a line, while any
            // other number is kept as it is.
            c.kind = g.geometry_kind == 3 ? TESK_g_plane : g.geometry_kind == 1 ? TESK_g_line : g.geometry_kind;
            c.p = {g.position[0], g.position[1], g.position[2]};
            c.d = {g.direction[0], g.direction[1], g.direction[2]};
            c.handle = g.handle;
            c.name = "made";
            geos_.push_back(std::make_unique<Geo>(c));
            b->geos.push_back(geos_.back().get());
        } else {
            // Here the owner must be a Geo registered earlier by this application; it is shared
            // with the new bond, not copied.
            b->geos.push_back(static_cast<Geo*>(g.owner));
        }
    }
    b->d = static_cast<TESK_d>(rec.node);
    bonds_.push_back(std::move(b));
    handedOver.push_back(bonds_.back().get());
    return bonds_.back().get();
}

int FakeApp::relate(int kind, std::vector<Geo*> geos)
{
    TESK_relationship_record rec;
    rec.kind = kind;
    rec.n_ends = int(geos.size());
    for (size_t i = 0; i < geos.size() && i < 3; ++i) { rec.end[i].g = geos[i]->handle; rec.end[i].owner = geos[i]; }
    const int r = a_->add_bonds(&rec, 1, nullptr, 0);
    // Fetching the bonds is what leads to makeBond and adopt, which fill handedOver. It happens
    // only if add_bonds returned 0, whereas the changes are reset in both cases.
    if (r == 0) a_->get_bonds(this);
    a_->reset_changes();
    return r;
}

TESK_v FakeApp::valueNode(Bond* b)
{
    // Made once and kept in the bond, so later calls return the same node. While it exists,
    // measured() reads it instead of making a temporary one.
    if (!b->v) b->v = b->d ? u_->add_v(b, b->d) : u_->add_v(b, b->r);
    return b->v;
}

TESK_rule FakeApp::rule(int kind, std::vector<Geo*> geos, double order, V direction)
{
    TESK_rule_record rec;
    for (size_t i = 0; i < geos.size() && i < 3; ++i) rec.g[i] = geos[i]->handle;
    rec.kind = kind;
    const double d[3] = {direction.x, direction.y, direction.z};
    // One direction argument serves two fields: a relative-angle rule takes it as its axis, the
    // other kinds as their direction. composite() sets neither.
    for (int k = 0; k < 3; ++k) (kind == TESK_rule_relative_angle ? rec.axis : rec.direction)[k] = d[k];
    return u_->add_rule(this, &rec, order);
}

TESK_rule FakeApp::composite(std::vector<std::pair<int, std::vector<Geo*>>> entries, double order)
{
    std::vector<TESK_rule_record> recs;
    for (const auto& [kind, geos] : entries) {
        TESK_rule_record rec;
        rec.kind = kind;
        for (size_t i = 0; i < geos.size() && i < 3; ++i) rec.g[i] = geos[i]->handle;
        recs.push_back(rec);
    }
    return u_->add_composite_rule(this, int(recs.size()), recs.data(), order);
}

Bond* FakeApp::bond(int kind, std::vector<Geo*> geos, double value, int rigidFlag)
{
    auto b = std::make_unique<Bond>();
    b->kind = kind;
    b->value = value;
    b->rigid = rigidFlag;
    b->geos = geos;
    // These kinds concern a single geometry and get an r node on geos[0]; further geometries are
    // not passed on. The rest get a d node from two or three geometries. Later calls tell the two
    // apart by whether d is null.
    const bool rnode = kind == TESK_d_radius || kind == TESK_d_major_radius || kind == TESK_d_minor_radius ||
                       kind == TESK_d_half_angle || kind >= TESK_d_lock_whole;
    if (rnode) {
        // The fields are filled before this call so that callbacks made during it see the finished
        // bond. The address passed stays the same when the smart pointer is moved into bonds_.
        b->r = u_->add_r(b.get(), geos[0]->handle);
    } else if (geos.size() == 2) {
        b->d = u_->add_d(b.get(), geos[0]->handle, geos[1]->handle);
    } else if (geos.size() == 3) {
        b->d = u_->add_d(b.get(), geos[0]->handle, geos[1]->handle, geos[2]->handle);
    }
    bonds_.push_back(std::move(b));
    return bonds_.back().get();
}

double FakeApp::measured(Bond* b)
{
    // A variable of its own frees the bond's value, so one made only to read it goes again.
    if (b->v) return u_->value(b->v);
    TESK_v v = b->d ? u_->add_v(b, b->d) : u_->add_v(b, b->r);
    const double value = u_->value(v);
    u_->erase(v);
    return value;
}

int FakeApp::satisfied(Bond* b, double t, double ratio) { return b->d ? u_->satisfied(b->d, t, ratio) : u_->satisfied(b->r, t, ratio); }
int FakeApp::status(Bond* b) { return b->d ? u_->status(b->d) : u_->status(b->r); }

Change FakeApp::change(Geo* g)
{
    Change c;
    c.code = u_->transform(g->handle, c.m.data(), &c.v1, &c.v2);
    return c;
}

int FakeApp::drag(Geo* g, const std::array<double, 16>& m, int option, int kind)
{
    // Stays -1 if the library writes no result, so a test can tell that case from a reported one.
    int result = -1;
    TESK_g h = g->handle;
    u_->dynamic_evaluate(1, &h, m.data(), &result, kind, 2, option);
    return result;
}

std::array<double, 16> FakeApp::translation(V t)
{
    return {1, 0, 0, t.x, 0, 1, 0, t.y, 0, 0, 1, t.z, 0, 0, 0, 1};
}

// Builds the rotation about the unit axis, then adds p - R p so that the given point stays fixed.
// For p = (1, 0, 0) and a quarter turn about z, R p is (0, 1, 0) and the translation is (1, -1,
// 0), which brings p back to (1, 0, 0). The angle is in radians.
std::array<double, 16> FakeApp::rotation(V p, V axis, double angle)
{
    const V a = unit(axis);
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const double R[9] = {t * a.x * a.x + c, t * a.x * a.y - s * a.z, t * a.x * a.z + s * a.y,
                         t * a.x * a.y + s * a.z, t * a.y * a.y + c, t * a.y * a.z - s * a.x,
                         t * a.x * a.z - s * a.y, t * a.y * a.z + s * a.x, t * a.z * a.z + c};
    const V Rp{R[0] * p.x + R[1] * p.y + R[2] * p.z, R[3] * p.x + R[4] * p.y + R[5] * p.z, R[6] * p.x + R[7] * p.y + R[8] * p.z};
    return {R[0], R[1], R[2], p.x - Rp.x, R[3], R[4], R[5], p.y - Rp.y, R[6], R[7], R[8], p.z - Rp.z, 0, 0, 0, 1};
}

} // namespace solvertest
