// A small application over the solver: it owns plain geometry and bond records, answers the
// callback tables the way the engine's dimension system does, and records what it was asked.
#pragma once

#include <tesk/tesk.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace solvertest {

using namespace TESK150101;

struct V { double x = 0, y = 0, z = 0; };

struct Geo {
    int kind = 0;              // library geometry kind
    V p, d{0, 0, 1}, u{1, 0, 0};
    double r = 0, rm = 0, halfAngle = 0;
    TESK_g handle = nullptr;
    std::string name;          // for the callback record
    double value = 0;          // pattern step or shared distance
    std::array<double, 16> xf{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};   // relative transform at the start
    // A parametric surface: S, Su, Sv, Suu, Suv, Svv at (u, v), and its ranges; a swept surface:
    // its profile (point, first and second derivative at t) and direction.
    std::function<void(double u, double v, V out[6])> surface;
    std::function<void(double t, V out[3])> profile;
    double low[2] = {0, 0}, high[2] = {1, 1};
    bool periodic[2] = {false, false};
};

struct Bond {
    int kind = 0;              // library dimension kind
    double value = 0;
    int rigid = 1;
    std::vector<Geo*> geos;
    int half[4] = {0, 0, 0, 0};
    int dimTo[4] = {0, 0, 0, 0};
    Geo* planarReference = nullptr;
    Geo* directed = nullptr;
    TESK_d d = nullptr;
    TESK_r r = nullptr;
    TESK_v v = nullptr;        // value node, made on request
    int steps = 0;             // pattern constraint: steps from the first geometry to the second
    // Help data per geometry (by position): a point, or one or two parameters.
    bool hasHelpPoint[2] = {false, false};
    V helpPoint[2];
    int nHelpParams[2] = {0, 0};
    double helpParams[2][2] = {};
};

// The change the solver reports for one geometry.
struct Change {
    int code = 0;
    std::array<double, 16> m{};
    double v1 = 0, v2 = 0;
    V apply(const V& p) const;       // a point
    V turn(const V& d) const;        // a direction
};

class FakeApp {
public:
    FakeApp();
    ~FakeApp();

    TESK_KSV_dimension_system_manager& U() { return *u_; }
    TESK_BRL_system_manager& A() { return *a_; }

    Geo* point(V p);
    Geo* line(V p, V d);
    Geo* plane(V p, V n);
    Geo* circle(V c, V axis, double r);
    Geo* cylinder(V p, V axis, double r);
    Geo* sphere(V c, double r);
    Geo* cone(V origin, V axis, double r, double halfAngle);
    Geo* torus(V centre, V axis, double major, double minor);
    Geo* set();
    Geo* ellipse(V centre, V axis, V major, double a, double b);
    Geo* parametric(std::function<void(double, double, V[6])> s, const double low[2], const double high[2], const bool periodic[2]);
    Geo* swept(std::function<void(double, V[3])> profile, V direction, double low, double high, bool periodic);
    // A B-spline curve through add_spline_g; its status in `status`.
    Geo* spline(int degree, std::vector<double> knots, std::vector<V> points, int* status = nullptr);
    // A B-spline surface through add_spline_surface_g: control points u-major.
    Geo* splineSurface(int degreeU, int degreeV, std::vector<double> knotsU, std::vector<double> knotsV, int nU, int nV,
                       std::vector<V> points);
    TESK_p parameterNode(Geo* g, Bond* b);
    Geo* pattern(Geo* base, int kind, double step);
    Geo* relativeTransform(const std::array<double, 16>& start);
    Geo* equalDistance(double value);
    TESK_v valueNode(Bond* b);

    Bond* bond(int kind, std::vector<Geo*> geos, double value = 0, int rigid = 1);
    double measured(Bond* b);               // value of the bond's v node (a passing one when it has none)
    int satisfied(Bond* b, double tolerance = 1e-8, double ratio = 1000.0000000000001);
    int status(Bond* b);
    int status(Geo* g) { return u_->status(g->handle); }
    void fix(Geo* g) { u_->fix(g->handle); }
    bool moveToSet(Geo* g, Geo* s) { return u_->move_to_set(g->handle, s ? s->handle : nullptr) == 1; }
    Change change(Geo* g);
    int excitation(Geo* g) { return u_->freedom_excitation_status(g->handle); }

    // Drags: translation (kind 0) or the given transform (kind 2), possible (0) or specific (1).
    int drag(Geo* g, const std::array<double, 16>& m, int option, int kind = TESK_drag_general);
    static std::array<double, 16> translation(V t);
    static std::array<double, 16> rotation(V point, V axis, double angle);

    // Rules: one entry, or several imposed or dropped together.
    TESK_rule rule(int kind, std::vector<Geo*> geos, double order, V direction = {});
    TESK_rule composite(std::vector<std::pair<int, std::vector<Geo*>>> entries, double order);

    // Configure answers: what "supports" and "direct conditions" of a geometry do and answer
    // (0 ok), and the rules "next rule" offers in turn (null when the list runs out).
    std::function<int(Geo*)> onSupports, onDirectConditions;
    std::function<void()> onNextRule;   // what the application reads before it offers a rule
    std::vector<TESK_rule> nextRules;
    size_t nextRuleIndex = 0;
    int ksvAbortAt = 0;               // abort at the n-th dimension-system check; 0 never
    int ksvAbortChecks = 0;

    // Abort at the n-th numerical check (counting from 1); 0 never.
    int abortAt = 0;
    int abortChecks = 0;
    std::vector<std::string> calls;   // callbacks received, in order
    std::vector<Bond*> handedOver;    // bonds the auto-constrain module had made (BRL position 1)
    std::vector<TESK_found_record> found;   // relationships reported (BRL position 8)
    // Hands a relationship of these geometries to add_bonds and takes the bonds it makes.
    int relate(int kind, std::vector<Geo*> geos);
    Bond* adopt(const TESK_dimension_record& rec);

private:
    Geo* add(Geo g);
    Geo* special(const std::function<TESK_g(Geo*)>& make);   // pattern, relative-transform, equal-distance
    Geo* splineGeo(int kind, const std::vector<V>& points, std::vector<double>& flat);   // its record's points, flat
    std::vector<std::unique_ptr<Geo>> geos_;
    std::vector<std::unique_ptr<Bond>> bonds_;
    std::unique_ptr<TESK_KSV_dimension_system_manager> u_;
    std::unique_ptr<TESK_BRL_system_manager> a_;
};

} // namespace solvertest
