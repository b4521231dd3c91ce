/*
 * Reads two lists of geometry entities into one placed form, tests pairs of them for geometric
 * relationships within a linear and an angular tolerance, and passes each match to the
 * application's callback. The work is driven by run: bodies are expanded into faces, each distinct
 * listed entity is read once and given an id, and the pairs come either from a plain double loop
 * or from the buckets of RelationshipCandidates. Both routes end in the same test, holds, so the
 * buckets only narrow what is tried. Ids weed out self pairs, repeated entities and relationships
 * already reported the other way round.
 */
#include "RelationshipFinder.h"

#include "AutoConstrain.h"
#include "KernelAccess.h"
#include "Model.h"
#include "RelationshipCandidates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>
#include <unordered_set>

namespace TESK150101 {

namespace {
bool axial(int k) { return isAxial(k); }
// Find types of geometry the application knows as g nodes, when the kernel is out of reach.
int typeOfKind(int k)
{
    switch (k) {
    case TESK_g_plane: return KernelAccess::Plane;
    case TESK_g_cylinder: return KernelAccess::CylinderFull;
    case TESK_g_cone: return KernelAccess::ConeFull;
    case TESK_g_sphere: return KernelAccess::SphereFull;
    case TESK_g_torus: return KernelAccess::TorusMajorFull;
    case TESK_g_line: return KernelAccess::LinearEdge;
    case TESK_g_circle: return KernelAccess::CircularEdge;
    // Kinds without a case of their own, points among them, are matched against the find options
    // as Other.
    default: return KernelAccess::Other;
    }
}
}

int RelationshipFinder::brlKind(int findKind)
{
    // The position in this table is the find kind, the same number that holds switches on and that
    // the candidate codes carry in their low four bits, so the order here cannot change alone.
    static const int map[9] = {TESK_rel_coplanar, TESK_rel_coaxial, TESK_rel_parallel, TESK_rel_perpendicular,
                               TESK_rel_coplaxis, TESK_rel_tangent, TESK_rel_tangent_at_edge, TESK_rel_symmetric,
                               TESK_rel_similar};
    return findKind >= 0 && findKind < 9 ? map[findKind] : TESK_rel_unknown;
}

// Geometry from the kernel still has to be moved by the instance's matrix, while geometry from the
// application's own nodes returns early because it is placed already. A failed read comes back
// with ok false, and run leaves such an entity out of every pair.
RelationshipFinder::Entity RelationshipFinder::read(const KernelAccess& kernel, const TESK_entity_pointer& e) const
{
    Entity out;
    out.e = e;
    if (kernel.available()) {
        out.ok = kernel.read(e.type, out.g, out.type);
    } else if (module_.table.pos4_find_geometry) {
        // Only the tag: the pointers of these lists are not the application's instances.
        GNode* g = module_.model.g(module_.table.pos4_find_geometry(e.type, nullptr));
        out.ok = g && module_.model.readGeometry(g, out.g);
        out.type = typeOfKind(out.g.kind);
        return out;   // already placed
    }
    if (!out.ok || !e.pointer || !module_.table.pos6_request_transform) return out;
    TESK_request_record request;
    request.transform = e.pointer;
    // Starts as the identity, so entries the callback leaves alone have no effect.
    double M[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    module_.table.pos6_request_transform(&request, M);
    // One infinite or not-a-number entry rejects the entity, since its location could not be
    // compared with anything.
    for (double v : M) out.ok = out.ok && std::isfinite(v);
    // The matrix is stored by rows with the translation in entries 3, 7 and 11, and h switches
    // that translation on. With M[3] = 5 the point (1, 0, 0) goes to (6, 0, 0), while a direction,
    // taken with h = 0, is only turned. Radii and the half angle stay as read, which suits a
    // matrix without scale.
    const auto apply = [&M](const Vec3<double>& x, double h) {
        return Vec3<double>(M[0] * x.x + M[1] * x.y + M[2] * x.z + h * M[3], M[4] * x.x + M[5] * x.y + M[6] * x.z + h * M[7],
                            M[8] * x.x + M[9] * x.y + M[10] * x.z + h * M[11]);
    };
    out.g.p = apply(out.g.p, 1);
    out.g.d = normalised(apply(out.g.d, 0));
    return out;
}

bool RelationshipFinder::parallel(const Vec3<double>& a, const Vec3<double>& b) const
{
    // For unit vectors this is the sine of the angle between them, so opposite directions count as
    // parallel too.
    return norm(cross(a, b)) <= angular_;
}

bool RelationshipFinder::coplanar(const Entity& a, const Entity& b) const
{
    // The offset of b's point is measured along a's normal; the normals may point opposite ways.
    return a.g.kind == TESK_g_plane && b.g.kind == TESK_g_plane && parallel(a.g.d, b.g.d) &&
           std::fabs(dot(a.g.d, b.g.p - a.g.p)) <= linear_;
}

bool RelationshipFinder::coaxial(const Entity& a, const Entity& b) const
{
    // With a unit direction, the length of the cross product is the distance of b's point from a's
    // line, wherever along the axis the two points lie.
    return axial(a.g.kind) && axial(b.g.kind) && parallel(a.g.d, b.g.d) && norm(cross(b.g.p - a.g.p, a.g.d)) <= linear_;
}

bool RelationshipFinder::mirrored(const Entity& a, const Entity& b, const Entity& m) const
{
    if (m.g.kind != TESK_g_plane || a.g.kind != b.g.kind) return false;
    const Vec3<double> n = m.g.d;
    // Reflects the point by taking away twice its signed distance from the plane: for the plane x
    // = 0, (3, 1, 0) becomes (3 - 6, 1, 0) = (-3, 1, 0). The direction below has no location, so
    // the plane's point plays no part in it.
    const Vec3<double> p = a.g.p - (2.0 * dot(n, a.g.p - m.g.p)) * n;
    const Vec3<double> d = a.g.d - (2.0 * dot(n, a.g.d)) * n;
    Entity image = a;
    image.g.p = p;
    image.g.d = d;
    if (a.g.kind == TESK_g_plane) return coplanar(image, b);
    if (axial(a.g.kind)) return coaxial(image, b) && std::fabs(a.g.r - b.g.r) <= linear_;
    if (a.g.kind == TESK_g_sphere || a.g.kind == TESK_g_point)
        return norm(p - b.g.p) <= linear_ && std::fabs(a.g.r - b.g.r) <= linear_;
    return false;
}

// Expects unit directions and readable a and b. Only kinds 4 and 7 write to other, giving the
// reference or symmetry plane that made the relationship true.
bool RelationshipFinder::holds(int kind, const Entity& a, const Entity& b, const std::vector<Entity>& planes,
                               const std::vector<Entity>& references, bool matchAxes, Entity* other) const
{
    const int ka = a.g.kind, kb = b.g.kind;
    const bool da = hasDirection(ka), db = hasDirection(kb);
    // A plane against an axis: "parallel" means the axis lies along the plane.
    const bool mixed = (ka == TESK_g_plane) != (kb == TESK_g_plane);
    switch (kind) {
    case 0: return coplanar(a, b);
    case 1: return coaxial(a, b);
    case 2:
        // Coplanar planes and coaxial axes are parallel as well; they are left to kinds 0 and 1,
        // whether or not the options ask for those.
        if (!da || !db || coplanar(a, b) || coaxial(a, b)) return false;
        return mixed ? std::fabs(dot(a.g.d, b.g.d)) <= angular_ : parallel(a.g.d, b.g.d);
    case 3:
        if (!da || !db) return false;
        return mixed ? parallel(a.g.d, b.g.d) : std::fabs(dot(a.g.d, b.g.d)) <= angular_;
    case 5: {   // tangent: a plane against a round surface, or two round surfaces
        const Entity& pl = ka == TESK_g_plane ? a : b;
        const Entity& rd = ka == TESK_g_plane ? b : a;
        if (mixed && (rd.g.kind == TESK_g_cylinder || rd.g.kind == TESK_g_sphere)) {
            if (rd.g.kind == TESK_g_cylinder && std::fabs(dot(pl.g.d, rd.g.d)) > angular_) return false;
            // The distance of the axis or centre from the plane must equal the radius, on either
            // side: a cylinder of radius 5 touches a plane 5 away from its axis. The check above
            // has made sure that the axis runs along the plane, without which this distance would
            // depend on the point chosen.
            return std::fabs(std::fabs(dot(pl.g.d, rd.g.p - pl.g.p)) - rd.g.r) <= linear_;
        }
        const bool roundA = ka == TESK_g_cylinder || ka == TESK_g_sphere, roundB = kb == TESK_g_cylinder || kb == TESK_g_sphere;
        if (!roundA || !roundB || ka != kb) return false;
        double dist = norm(b.g.p - a.g.p);
        if (ka == TESK_g_cylinder) {
            if (!parallel(a.g.d, b.g.d)) return false;
            dist = norm(cross(b.g.p - a.g.p, a.g.d));
        }
        // Touching from outside puts the centres at the sum of the radii, from inside at their
        // difference: radii 5 and 3 touch at 8 and at 2. The dist > linear_ condition keeps out
        // equal radii on one centre or axis, where the difference and the distance are both zero
        // and the surfaces coincide.
        return std::fabs(dist - (a.g.r + b.g.r)) <= linear_ || (dist > linear_ && std::fabs(dist - std::fabs(a.g.r - b.g.r)) <= linear_);
    }
    case 4: {   // coplaxis: two axes in one plane, that plane perpendicular to a reference plane
        if (!axial(ka) || !axial(kb) || coaxial(a, b)) return false;
        Vec3<double> n = cross(a.g.d, b.g.d);
        // Parallel directions have no usable cross product, so the common plane is taken from one
        // axis and the vector between the two. Otherwise that vector's part along the normal is
        // the gap between the lines, and a gap over the tolerance means they do not meet.
        if (norm(n) <= angular_) n = cross(a.g.d, b.g.p - a.g.p);
        else if (std::fabs(dot(b.g.p - a.g.p, normalised(n))) > linear_) return false;   // skew
        if (norm(n) <= linear_) return false;
        n = normalised(n);
        for (const Entity& r : references)
            if (r.ok && r.g.kind == TESK_g_plane && std::fabs(dot(n, r.g.d)) <= angular_) { *other = r; return true; }
        return false;
    }
    case 7:
        // The first plane that mirrors a onto b is the one reported; later ones are not looked at.
        for (const Entity& m : planes)
            if (m.ok && mirrored(a, b, m)) { *other = m; return true; }
        return false;
    case 8: {   // similar: the same shape
        if (ka != kb || !(hasRadius(ka) || hasHalfAngle(ka))) return false;
        if (matchAxes && (!da || !parallel(a.g.d, b.g.d))) return false;
        // Cones are compared by half angle alone, so the radius at their reference point does not
        // matter.
        if (ka == TESK_g_cone) return std::fabs(a.g.a - b.g.a) <= angular_;
        return std::fabs(a.g.r - b.g.r) <= linear_ && std::fabs(a.g.rm - b.g.rm) <= linear_;
    }
    default: return false;   // tangent at an edge: found as Tangent where the faces touch
    }
}

namespace {
// An entity pair as the application gave it, for the hash sets of processed and reported ones.
struct EntityKey {
    int32_t type;
    const void* pointer;
    bool operator==(const EntityKey& o) const { return type == o.type && pointer == o.pointer; }
    bool operator<(const EntityKey& o) const { return type != o.type ? type < o.type : std::less<const void*>()(pointer, o.pointer); }
};
EntityKey keyOf(const TESK_entity_pointer& e) { return {e.type, e.pointer}; }
// The result depends on the order of the two values, so type and pointer cannot cancel out as they
// might in a plain exclusive or.
size_t mix(size_t h, size_t v) { return (h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2))) * 0xbf58476d1ce4e5b9ull; }
struct EntityKeyHash {
    size_t operator()(const EntityKey& k) const { return mix(size_t(uint32_t(k.type)), std::hash<const void*>()(k.pointer)); }
};
}

int RelationshipFinder::run(const TESK_find_options* options, const TESK_entity_pointer* from, int nFrom,
                            const TESK_entity_pointer* to, int nTo, const TESK_entity_pointer* third, int nThird)
{
    TESK_frustum_functions general;
    enquire_frustum_functions(&general);
    const KernelAccess kernel(general.pos0_load_library);
    const auto read = [&](const TESK_entity_pointer& e) { return this->read(kernel, e); };
    // One id per entity pair as given, so that a pair given twice is one entity, read once.
    std::unordered_map<EntityKey, uint32_t, EntityKeyHash> ids;
    std::vector<Entity> a, b, planes, references, distinct;
    // Returns a copy, because distinct may reallocate when the next entity is added. The id is the
    // entity's index in distinct.
    const auto entity = [&](const TESK_entity_pointer& e) {
        const auto [it, fresh] = ids.try_emplace(keyOf(e), uint32_t(distinct.size()));
        if (fresh) {
            distinct.push_back(read(e));
            distinct.back().id = it->second;
        }
        return distinct[it->second];
    };
    // A body stands for its faces, each with the body's pointer.
    const auto expand = [&kernel](const TESK_entity_pointer* list, int n) {
        std::vector<TESK_entity_pointer> out;
        out.reserve(size_t(std::max(n, 0)));
        std::vector<int> faces;
        for (int i = 0; list && i < n; ++i) {
            faces.clear();
            if (!kernel.bodyFaces(list[i].type, faces)) {
                out.push_back(list[i]);
                continue;
            }
            for (int face : faces) out.push_back({face, list[i].pointer});
        }
        return out;
    };
    const std::vector<TESK_entity_pointer> fromList = expand(from, nFrom), toList = expand(to, nTo),
                                           thirdList = expand(third, nThird);
    a.reserve(fromList.size());
    b.reserve(toList.size());
    for (const TESK_entity_pointer& e : fromList) a.push_back(entity(e));
    for (const TESK_entity_pointer& e : toList) b.push_back(entity(e));
    if (options)
        for (int i = 0; options->symmetry_planes && i < options->n_symmetry_planes; ++i)
            planes.push_back(read(options->symmetry_planes[i]));
    if (options)
        for (int i = 0; options->coplaxis_references && i < options->n_coplaxis_references; ++i)
            references.push_back(read(options->coplaxis_references[i]));
    const bool matchAxes = options && options->similar_match_axes;
    std::unordered_set<EntityKey, EntityKeyHash> done;
    // The third list was expanded as well, so a body in it excludes each of its faces from both
    // sides.
    for (const TESK_entity_pointer& e : thirdList) done.insert(keyOf(e));
    const auto processed = [&](const TESK_entity_pointer& e) { return !done.empty() && done.count(keyOf(e)) != 0; };
    // A relationship is reported once, not both ways: one reported while b's turn as a from entity
    // is still to come is kept with b, as (a's id, kind), and that turn skips it.
    std::vector<std::vector<uint64_t>> reportedWith(distinct.size());
    std::vector<char> turned(distinct.size());
    std::vector<uint64_t> mine;
    std::unordered_set<uint64_t> everyPairReported;   // the reference search's own record
    // Opens ea's turn as a from entity. The list is moved out and sorted for the binary search in
    // consider; a second turn for the same id would find it empty and report again, which is why
    // repeats are removed from the from list first.
    const auto turn = [&](const Entity& ea) {
        mine = std::move(reportedWith[ea.id]);
        std::sort(mine.begin(), mine.end());
        turned[ea.id] = 1;
    };
    int count = 0;
    const bool everyPair = module_.allPairsSearch || !RelationshipCandidates::usable(linear_, angular_);
    // The test of one (from, to, kind), in the order of the search of every pair.
    const auto consider = [&](const Entity& ea, const Entity& eb, int kind) {
        // The options may name the two types in either order, and one order allowing the kind is
        // enough.
        if (!module_.option(kind, ea.type, eb.type) && !module_.option(kind, eb.type, ea.type)) return;
        Entity other;
        if (everyPair) {
            // Packs the pair without regard to order: kind in the low 4 bits, the larger id in the
            // next 30, the smaller above. Ids must stay below 2^30 for the fields not to overlap.
            // Only successes are recorded, so a pair that failed one way is still tried the other
            // way.
            const uint64_t x = std::min(ea.id, eb.id), y = std::max(ea.id, eb.id);
            if (everyPairReported.count(x << 34 | y << 4 | uint64_t(kind)) ||
                !holds(kind, ea, eb, planes, references, matchAxes, &other))
                return;
            everyPairReported.insert(x << 34 | y << 4 | uint64_t(kind));
        } else {
            if (std::binary_search(mine.begin(), mine.end(), uint64_t(eb.id) << 4 | uint64_t(kind)) ||
                !holds(kind, ea, eb, planes, references, matchAxes, &other))
                return;
            // If A (id 0) reports kind 2 with B (id 1), the value 0 * 16 + 2 = 2 is stored with B,
            // and B's turn then skips A for that kind. Once B has had its turn nobody would read
            // the entry.
            if (!turned[eb.id]) reportedWith[eb.id].push_back(uint64_t(ea.id) << 4 | uint64_t(kind));
        }
        TESK_found_record rec;
        rec.kind = brlKind(kind);
        rec.entity[0] = ea.e;
        rec.entity[1] = eb.e;
        if (kind == 7 || kind == 4) rec.entity[2] = other.e;
        ++count;
        if (module_.journal.attached()) module_.journal.write("found " + std::to_string(rec.kind));
        if (module_.table.pos8_relationship_found) module_.table.pos8_relationship_found(&rec);
    };
    // A kind is on when at least one pair of types allows it; the candidate search leaves out the
    // others altogether.
    std::array<bool, 9> kinds{};
    for (int kind = 0; kind < 9; ++kind)
        for (int t1 = 0; t1 < AutoConstrain::kGeometryKinds && !kinds[size_t(kind)]; ++t1)
            for (int t2 = 0; t2 < AutoConstrain::kGeometryKinds; ++t2) kinds[size_t(kind)] = kinds[size_t(kind)] || module_.option(kind, t1, t2);
    if (everyPair) {
        for (const Entity& ea : a) {
            if (!ea.ok || processed(ea.e)) continue;
            for (const Entity& eb : b) {
                if (!eb.ok || ea.id == eb.id || processed(eb.e)) continue;
                for (int kind = 0; kind < 9; ++kind) consider(ea, eb, kind);
            }
        }
        return count;
    }
    // The largest finite distance from the origin, at least 1. The bucket margins grow with it,
    // because rounding and small differences in direction shift offsets more the further out the
    // geometry lies.
    double extent = 1;
    for (const std::vector<Entity>* list : {&a, &b})
        for (const Entity& x : *list)
            if (x.ok && std::isfinite(norm(x.g.p))) extent = std::max(extent, norm(x.g.p));
    // An entity given again in one list is tested again with the same answers: only its first
    // place can report anything.
    const auto firstPlaces = [&distinct](std::vector<Entity>& list) {
        std::vector<char> seen(distinct.size());
        // The flags are captured by reference, so copies of the predicate made by the algorithm
        // share them.
        list.erase(std::remove_if(list.begin(), list.end(), [&seen](const Entity& x) { return std::exchange(seen[x.id], 1) != 0; }),
                   list.end());
    };
    firstPlaces(a);
    firstPlaces(b);
    // Indexed like b, so it has to be filled after the repeats are gone.
    std::vector<char> skip(b.size());
    for (size_t j = 0; j < b.size(); ++j) skip[j] = processed(b[j].e);
    // Keeps references to b, planes and references, and its codes hold indices into b, so none of
    // these may change while it is in use.
    RelationshipCandidates candidates(b, skip, planes, references, linear_, angular_, extent, kinds, matchAxes);
    std::vector<uint64_t> codes;
    for (const Entity& ea : a) {
        if (!ea.ok || processed(ea.e)) continue;
        turn(ea);
        candidates.of(ea, codes);
        for (uint64_t c : codes) {
            // A code of 83 is 5 * 16 + 3: entity b[5], kind 3. Codes come in ascending order, so b
            // and the kinds are visited in the same order as in the double loop above.
            const Entity& eb = b[size_t(c >> 4)];
            // An entity in both lists can turn up as its own candidate.
            if (ea.id != eb.id) consider(ea, eb, int(c & 15));
        }
    }
    return count;
}

} // namespace TESK150101
