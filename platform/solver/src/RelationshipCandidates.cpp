#include "RelationshipCandidates.h"

#include <algorithm>
#include <cmath>

namespace TESK150101 {

namespace {
using P3 = std::array<double, 3>;
P3 arr(const Vec3<double>& v) { return {v.x, v.y, v.z}; }
Vec3<double> vec(const P3& a) { return {a[0], a[1], a[2]}; }
bool finite(const Vec3<double>& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// A direction further than this from unit length has no reliable cell.
constexpr double kUnitSlack = 1e-12;
// Locations further out than this are kept aside and paired with everything.
constexpr double kFarOut = 1e12;
// Rounding of a dot product of coordinates of size 1, as a share of the extent.
constexpr double kRounding = 1e-13;
// Below this sine two direction classes count as parallel for coplaxis.
constexpr double kNearParallel = 1e-3;
// A round surface this many times the median radius of its class is paired with all of the class.
constexpr double kBigRadius = 4;
bool unit(const Vec3<double>& d) { return std::fabs(norm(d) - 1) <= kUnitSlack; }
// The point of the line nearest the origin.
Vec3<double> foot(const Vec3<double>& d, const Vec3<double>& p) { return p - dot(p, d) * d; }
uint64_t code(int j, int kind) { return uint64_t(j) << 4 | uint64_t(kind); }
void range(const std::vector<std::pair<double, int>>& sorted, double lo, double hi, int kind, std::vector<uint64_t>& out)
{
    auto it = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(lo, -1));
    for (; it != sorted.end() && it->first <= hi; ++it) out.push_back(code(it->second, kind));
}
}

struct RelationshipCandidates::Discs {
    explicit Discs(double cell) : grid({cell, cell, cell}) {}
    Vec3<double> e1, e2;
    bool planar = false;   // centres projected along the class direction, or in space
    BucketGrid<3> grid;
    std::vector<int> members, big;
    double small = 0;      // the largest radius of those in the grid
    P3 place(const Vec3<double>& p) const { return planar ? P3{dot(p, e1), dot(p, e2), 0} : arr(p); }
};

RelationshipCandidates::~RelationshipCandidates() = default;

RelationshipCandidates::RelationshipCandidates(const std::vector<FindEntity>& to, const std::vector<char>& skip,
                                               const std::vector<FindEntity>& planes, const std::vector<FindEntity>& references,
                                               double linear, double angular, double extent, const std::array<bool, 9>& kinds,
                                               bool matchAxes)
    : to_(to), planes_(planes), references_(references), angular_(angular), kinds_(kinds),
      matchAxes_(matchAxes),
      planeGrid_({kDirectionCell, kDirectionCell, kDirectionCell, kLengthCell}),
      axisGrid_({kDirectionCell, kDirectionCell, kDirectionCell, kLengthCell, kLengthCell, kLengthCell}),
      pointGrid_({kLengthCell, kLengthCell, kLengthCell}), similarGrid_({1, kLengthCell, kLengthCell}),
      similarAxisGrid_({1, kLengthCell, kLengthCell, kDirectionCell, kDirectionCell, kDirectionCell}),
      classGrid_({kDirectionCell, kDirectionCell, kDirectionCell})
{
    // Two unit vectors parallel within the angular tolerance differ by about that much in each
    // component; the rest covers directions a little off unit length.
    direction_ = 2 * angular + 1e-11;
    // Offsets and feet are measured with each entity's own direction, which differs from the
    // other's by the direction margin over the extent.
    offset_ = 1.01 * linear + direction_ * extent + kRounding * extent;
    foot_ = 3 * linear + 6 * direction_ * extent + kRounding * extent;
    point_ = 1.01 * linear + kRounding * extent;
    // A class centre lies within the cell of every member's direction.
    projected_ = 1.01 * linear + kDirectionCell * extent + kRounding * extent;
    discMargin_ = 1.01 * linear + 4 * (kDirectionCell + direction_) * extent + kRounding * extent;

    std::unordered_map<Key3, int, BucketGrid<3>::Hash> classOf;
    for (int j = 0; j < int(to.size()); ++j) {
        const FindEntity& b = to[j];
        if (!b.ok || skip[size_t(j)]) continue;
        valid_.push_back(j);
        if (wild(b)) {
            wild_.push_back(j);
            continue;
        }
        const Geometry<double>& g = b.g;
        if (g.kind == TESK_g_plane) planeGrid_.insert({g.d.x, g.d.y, g.d.z, dot(g.d, g.p)}, j);
        if (isAxial(g.kind)) {
            const Vec3<double> q = foot(g.d, g.p);
            axisGrid_.insert({g.d.x, g.d.y, g.d.z, q.x, q.y, q.z}, j);
        }
        if (g.kind == TESK_g_sphere || g.kind == TESK_g_point) pointGrid_.insert(arr(g.p), j);
        if (g.kind == TESK_g_sphere) spheres_.push_back(j);
        if (hasHalfAngle(g.kind) || hasRadius(g.kind)) {
            const bool cone = hasHalfAngle(g.kind);
            const double v = cone ? g.a : g.r, w = cone ? 0 : g.rm;
            similarGrid_.insert({g.kind + 0.5, v, w}, j);
            if (hasDirection(g.kind)) similarAxisGrid_.insert({g.kind + 0.5, v, w, g.d.x, g.d.y, g.d.z}, j);
        }
        if (hasDirection(g.kind)) {
            const Key3 k = classGrid_.keyOf(arr(g.d));
            auto [it, fresh] = classOf.try_emplace(k, int(classes_.size()));
            if (fresh) {
                classes_.emplace_back();
                classes_.back().centre = vec(classGrid_.centre(k));
                classGrid_.insert(arr(g.d), it->second);
            }
            DirectionClass& c = classes_[size_t(it->second)];
            (g.kind == TESK_g_plane ? c.planes : c.axes).push_back(j);
            if (g.kind == TESK_g_plane) c.offsets.emplace_back(dot(g.d, g.p), j);
            if (g.kind == TESK_g_cylinder) c.cylinders.push_back(j);
        }
    }
    for (DirectionClass& c : classes_) std::sort(c.offsets.begin(), c.offsets.end());
}

// Entities whose keys cannot be trusted are paired with everything.
bool RelationshipCandidates::wild(const FindEntity& x) const
{
    const Geometry<double>& g = x.g;
    if (!finite(g.p) || !finite(g.d) || !std::isfinite(g.r) || !std::isfinite(g.rm) || !std::isfinite(g.a)) return true;
    if (norm(g.p) > kFarOut || std::fabs(g.r) > kFarOut || std::fabs(g.rm) > kFarOut) return true;
    if (hasDirection(g.kind) && !unit(g.d)) return true;
    const Vec3<double> q = foot(g.d, g.p);
    return !planeGrid_.fits({g.d.x, g.d.y, g.d.z, dot(g.d, g.p)}) || !axisGrid_.fits({g.d.x, g.d.y, g.d.z, q.x, q.y, q.z}) ||
           !similarGrid_.fits({g.kind + 0.5, g.r, g.rm + std::fabs(g.a)});
}

void RelationshipCandidates::all(int kind, std::vector<uint64_t>& out) const
{
    for (int j : valid_) out.push_back(code(j, kind));
}

std::vector<int> RelationshipCandidates::parallelClasses(const Vec3<double>& d, bool& ok) const
{
    std::vector<int> out;
    const P3 m{direction_, direction_, direction_};
    const auto add = [&out](int c) { out.push_back(c); };
    ok = classGrid_.near(arr(d), m, add) && classGrid_.near(arr(-d), m, add);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Classes whose directions may be perpendicular to those of the cell: both directions lie within
// their cells, so the centres' dot product is off by at most about a cell.
const std::vector<int>& RelationshipCandidates::orthogonalClasses(const Key3& cell)
{
    auto [it, fresh] = orthogonal_.try_emplace(cell);
    if (fresh) {
        const Vec3<double> c = vec(classGrid_.centre(cell));
        for (int k = 0; k < int(classes_.size()); ++k)
            if (std::fabs(dot(c, classes_[size_t(k)].centre)) <= angular_ + 2 * kDirectionCell + 1e-11) it->second.push_back(k);
    }
    return it->second;
}

// Classes of axes that may lie in one plane with an axis of the cell, that plane perpendicular to
// a reference plane. Near-parallel classes are taken whole: their common plane depends on where
// the axes are, not on their directions.
const std::vector<int>& RelationshipCandidates::coplaxisClasses(const Key3& cell)
{
    auto [it, fresh] = coplaxis_.try_emplace(cell);
    if (!fresh) return it->second;
    const Vec3<double> c = vec(classGrid_.centre(cell));
    for (int k = 0; k < int(classes_.size()); ++k) {
        const DirectionClass& dc = classes_[size_t(k)];
        if (dc.axes.empty()) continue;
        const Vec3<double> n = cross(c, dc.centre);
        const double s = norm(n);
        bool take = s <= kNearParallel;
        const double slack = angular_ + 8 * kDirectionCell / std::max(s, kNearParallel) + 1e-11;
        for (size_t r = 0; !take && r < references_.size(); ++r) {
            const FindEntity& ref = references_[r];
            if (!ref.ok || ref.g.kind != TESK_g_plane) continue;
            take = !(std::fabs(dot((1 / s) * n, ref.g.d)) > slack);
        }
        if (take) it->second.push_back(k);
    }
    return it->second;
}

// Round surfaces of a class (or the spheres, cls -1) by where a plane of the cell's direction
// touches them: the centre's offset along the cell centre, less and plus the radius.
const RelationshipCandidates::Sorted& RelationshipCandidates::projection(const Key3& cell, int cls)
{
    auto [it, fresh] = projections_.try_emplace(std::make_pair(cell, cls));
    if (fresh) {
        const Vec3<double> c = vec(classGrid_.centre(cell));
        for (int j : cls < 0 ? spheres_ : classes_[size_t(cls)].cylinders) {
            const double o = dot(c, to_[size_t(j)].g.p), r = to_[size_t(j)].g.r;
            it->second.emplace_back(o - r, j);
            it->second.emplace_back(o + r, j);
        }
        std::sort(it->second.begin(), it->second.end());
    }
    return it->second;
}

RelationshipCandidates::Discs RelationshipCandidates::makeDiscs(const std::vector<int>& members, const Vec3<double>* axis) const
{
    std::vector<double> radii;
    for (int j : members) radii.push_back(std::fabs(to_[size_t(j)].g.r));
    std::vector<double> sorted = radii;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double limit = kBigRadius * (sorted.empty() ? 0 : sorted[sorted.size() / 2]);
    double small = 0;
    for (double r : radii)
        if (r <= limit) small = std::max(small, r);
    Discs out(std::max(2 * small + discMargin_, kLengthCell));
    out.small = small;
    out.members = members;
    if (axis) {
        out.planar = true;
        orthonormalPair(*axis, out.e1, out.e2);
    }
    for (size_t i = 0; i < members.size(); ++i)
        if (radii[i] > limit || !out.grid.insert(out.place(to_[size_t(members[i])].g.p), members[i])) out.big.push_back(members[i]);
    return out;
}

RelationshipCandidates::Discs& RelationshipCandidates::discsOf(int cls)
{
    DirectionClass& c = classes_[size_t(cls)];
    if (!c.discs) c.discs = std::make_unique<Discs>(makeDiscs(c.cylinders, &c.centre));
    return *c.discs;
}

RelationshipCandidates::Discs& RelationshipCandidates::sphereDiscs()
{
    if (!sphereDiscs_) sphereDiscs_ = std::make_unique<Discs>(makeDiscs(spheres_, nullptr));
    return *sphereDiscs_;
}

// Tangency of a plane with cylinders and spheres, and of cylinders or spheres with each other.
void RelationshipCandidates::tangent(const FindEntity& a, const Key3& cell, const std::vector<int>& parallel,
                                     std::vector<uint64_t>& out)
{
    constexpr int kind = 5;
    const Geometry<double>& g = a.g;
    if (g.kind == TESK_g_plane) {
        const double o = dot(g.d, g.p);
        for (int k : orthogonalClasses(cell))
            if (!classes_[size_t(k)].cylinders.empty()) range(projection(cell, k), o - projected_, o + projected_, kind, out);
        if (!spheres_.empty()) range(projection(cell, -1), o - projected_, o + projected_, kind, out);
        return;
    }
    if (g.kind != TESK_g_cylinder && g.kind != TESK_g_sphere) return;
    // Against planes: the plane's offset is the centre's along its normal, less or plus the radius.
    const auto planesOf = [&](int k) {
        const DirectionClass& c = classes_[size_t(k)];
        const double o = dot(c.centre, g.p);
        range(c.offsets, o - g.r - projected_, o - g.r + projected_, kind, out);
        range(c.offsets, o + g.r - projected_, o + g.r + projected_, kind, out);
    };
    if (g.kind == TESK_g_cylinder)
        for (int k : orthogonalClasses(cell)) planesOf(k);
    else
        for (int k = 0; k < int(classes_.size()); ++k) planesOf(k);
    // Against each other: touching discs have centres at most the sum of the radii apart.
    const auto touching = [&](Discs& discs) {
        const double reach = std::fabs(g.r) + discs.small + discMargin_;
        const P3 x = discs.place(g.p);
        const P3 m{reach, reach, discs.planar ? 0.0 : reach};
        const auto add = [&out](int j) { out.push_back(code(j, kind)); };
        if (!discs.grid.fits(x) || !discs.grid.near(x, m, add))
            for (int j : discs.members) add(j);
        for (int j : discs.big) add(j);
    };
    if (g.kind == TESK_g_cylinder) {
        for (int k : parallel)
            if (!classes_[size_t(k)].cylinders.empty()) touching(discsOf(k));
    } else if (!spheres_.empty()) {
        touching(sphereDiscs());
    }
}

bool RelationshipCandidates::coplanarNear(const Vec3<double>& d, const Vec3<double>& p, int kind,
                                          std::vector<uint64_t>& out) const
{
    const double o = dot(d, p);
    const std::array<double, 4> m{direction_, direction_, direction_, offset_};
    const auto add = [&out, kind](int j) { out.push_back(code(j, kind)); };
    return planeGrid_.near({d.x, d.y, d.z, o}, m, add) && planeGrid_.near({-d.x, -d.y, -d.z, -o}, m, add);
}

bool RelationshipCandidates::coaxialNear(const Vec3<double>& d, const Vec3<double>& p, int kind,
                                         std::vector<uint64_t>& out) const
{
    const Vec3<double> q = foot(d, p);
    const std::array<double, 6> m{direction_, direction_, direction_, foot_, foot_, foot_};
    const auto add = [&out, kind](int j) { out.push_back(code(j, kind)); };
    return axisGrid_.near({d.x, d.y, d.z, q.x, q.y, q.z}, m, add) && axisGrid_.near({-d.x, -d.y, -d.z, q.x, q.y, q.z}, m, add);
}

// The image of the entity in each symmetry plane, looked up as a plane, an axis or a centre.
void RelationshipCandidates::symmetric(const FindEntity& a, std::vector<uint64_t>& out) const
{
    constexpr int kind = 7;
    const Geometry<double>& g = a.g;
    const bool plane = g.kind == TESK_g_plane, axis = isAxial(g.kind), centre = g.kind == TESK_g_sphere || g.kind == TESK_g_point;
    if (!plane && !axis && !centre) return;
    for (const FindEntity& m : planes_) {
        if (!m.ok || m.g.kind != TESK_g_plane) continue;
        const Vec3<double> n = m.g.d;
        const Vec3<double> p = g.p - (2.0 * dot(n, g.p - m.g.p)) * n;
        const Vec3<double> d = g.d - (2.0 * dot(n, g.d)) * n;
        bool ok = finite(p) && finite(d) && norm(p) <= kFarOut && (centre || unit(d));
        if (ok && plane) ok = coplanarNear(d, p, kind, out);
        else if (ok && axis) ok = coaxialNear(d, p, kind, out);
        else if (ok) ok = pointGrid_.near(arr(p), {point_, point_, point_}, [&out](int j) { out.push_back(code(j, kind)); });
        if (!ok) return all(kind, out);
    }
}

void RelationshipCandidates::of(const FindEntity& a, std::vector<uint64_t>& out)
{
    out.clear();
    const auto on = [this](int kind) { return kinds_[size_t(kind)]; };
    if (wild(a)) {
        for (int kind = 0; kind < 9; ++kind)
            if (on(kind)) all(kind, out);
        return;
    }
    for (int j : wild_)
        for (int kind = 0; kind < 9; ++kind)
            if (on(kind)) out.push_back(code(j, kind));
    const Geometry<double>& g = a.g;
    const bool directed = hasDirection(g.kind), isPlane = g.kind == TESK_g_plane;
    if (on(0) && isPlane && !coplanarNear(g.d, g.p, 0, out)) all(0, out);
    if (on(1) && isAxial(g.kind) && !coaxialNear(g.d, g.p, 1, out)) all(1, out);
    bool parallelOk = true;
    const std::vector<int> parallel = directed ? parallelClasses(g.d, parallelOk) : std::vector<int>{};
    const Key3 cell = classGrid_.keyOf(arr(g.d));
    // Parallel: directions along each other, or a plane's normal across an axis; perpendicular
    // the other way round.
    for (const int kind : {2, 3}) {
        if (!on(kind) || !directed) continue;
        if (!parallelOk) {
            all(kind, out);
            continue;
        }
        const bool along = kind == 2;
        for (int k : along ? parallel : orthogonalClasses(cell))
            for (int j : isPlane ? classes_[size_t(k)].planes : classes_[size_t(k)].axes) out.push_back(code(j, kind));
        for (int k : along ? orthogonalClasses(cell) : parallel)
            for (int j : isPlane ? classes_[size_t(k)].axes : classes_[size_t(k)].planes) out.push_back(code(j, kind));
    }
    if (on(4) && isAxial(g.kind) && !references_.empty())
        for (int k : coplaxisClasses(cell))
            for (int j : classes_[size_t(k)].axes) out.push_back(code(j, 4));
    if (on(5)) {
        if (parallelOk) tangent(a, cell, parallel, out);
        else all(5, out);
    }
    if (on(7) && !planes_.empty()) symmetric(a, out);
    if (on(8) && (hasRadius(g.kind) || hasHalfAngle(g.kind))) {
        const bool cone = hasHalfAngle(g.kind);
        const double v = cone ? g.a : g.r, w = cone ? 0 : g.rm;
        const double mv = cone ? 1.01 * angular_ + 1e-15 : point_ + 1e-15 * std::fabs(g.r);
        const double mw = cone ? 0 : point_ + 1e-15 * std::fabs(g.rm);
        const auto add = [&out](int j) { out.push_back(code(j, 8)); };
        bool ok = true;
        if (matchAxes_ && directed) {
            const std::array<double, 6> m{0.25, mv, mw, direction_, direction_, direction_};
            ok = similarAxisGrid_.near({g.kind + 0.5, v, w, g.d.x, g.d.y, g.d.z}, m, add) &&
                 similarAxisGrid_.near({g.kind + 0.5, v, w, -g.d.x, -g.d.y, -g.d.z}, m, add);
        } else if (!matchAxes_) {
            ok = similarGrid_.near({g.kind + 0.5, v, w}, {0.25, mv, mw}, add);
        }
        if (!ok) all(8, out);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace TESK150101
