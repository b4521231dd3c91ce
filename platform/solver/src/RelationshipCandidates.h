// The pairs a relationship find needs to test, found by buckets instead of by every pair: planes by
// normal (either sense) and offset, axes by direction and the foot of the line, radii and half
// angles by value, directions by cell (parallel) and by class (perpendicular), round surfaces
// against planes by offset along the plane's direction class and against each other by the cells
// of their centres. Every bucket is queried with a margin that covers the tolerance of the test
// and the rounding of the key, so the candidates hold every pair the test would accept; the test
// itself stays the one of the pair-by-pair search.
#pragma once

#include "BucketGrid.h"
#include "FindEntity.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace TESK150101 {

class RelationshipCandidates {
public:
    // Cell sizes: powers of two, so that round coordinates and axis directions sit on cell edges.
    static constexpr double kDirectionCell = 1.0 / (1 << 20);
    static constexpr double kLengthCell = 1.0 / 1024;
    // Tolerances the cells are made for; coarser ones are searched pair by pair.
    static bool usable(double linear, double angular) { return linear <= 1e-5 && angular <= 1e-8; }

    // Over the "to" entities (those marked in skip take part in nothing); extent bounds the
    // distance from the origin of every location of the find.
    RelationshipCandidates(const std::vector<FindEntity>& to, const std::vector<char>& skip,
                           const std::vector<FindEntity>& planes, const std::vector<FindEntity>& references, double linear,
                           double angular, double extent, const std::array<bool, 9>& kinds, bool matchAxes);
    ~RelationshipCandidates();

    // The candidates of a "from" entity as codes (to index * 16 + find kind), ascending.
    void of(const FindEntity& a, std::vector<uint64_t>& out);

private:
    using Key3 = BucketGrid<3>::Key;
    struct Discs;
    struct DirectionClass {
        Vec3<double> centre;
        std::vector<int> planes, axes, cylinders;
        std::vector<std::pair<double, int>> offsets;   // planes by their own offset, ascending
        std::unique_ptr<Discs> discs;                   // cylinders by the foot of the axis, on first use
    };
    using Sorted = std::vector<std::pair<double, int>>;
    struct KeyClassHash {
        size_t operator()(const std::pair<Key3, int>& k) const { return BucketGrid<3>::Hash()(k.first) ^ size_t(k.second + 1) * 0x9e3779b9u; }
    };

    bool wild(const FindEntity& x) const;
    void all(int kind, std::vector<uint64_t>& out) const;
    std::vector<int> parallelClasses(const Vec3<double>& d, bool& ok) const;
    const std::vector<int>& orthogonalClasses(const Key3& cell);
    const std::vector<int>& coplaxisClasses(const Key3& cell);
    const Sorted& projection(const Key3& cell, int cls);
    Discs& discsOf(int cls);
    Discs& sphereDiscs();
    void tangent(const FindEntity& a, const Key3& cell, const std::vector<int>& parallel, std::vector<uint64_t>& out);
    void symmetric(const FindEntity& a, std::vector<uint64_t>& out) const;
    bool coplanarNear(const Vec3<double>& d, const Vec3<double>& p, int kind, std::vector<uint64_t>& out) const;
    bool coaxialNear(const Vec3<double>& d, const Vec3<double>& p, int kind, std::vector<uint64_t>& out) const;
    Discs makeDiscs(const std::vector<int>& members, const Vec3<double>* axis) const;

    const std::vector<FindEntity>& to_;
    const std::vector<FindEntity>& planes_;
    const std::vector<FindEntity>& references_;
    double angular_;
    std::array<bool, 9> kinds_;
    bool matchAxes_;
    // Margins: of a direction's components, of a plane's offset, of an axis foot, of a centre, and
    // of the projections made with a class centre in place of the entity's own direction.
    double direction_, offset_, foot_, point_, projected_, discMargin_;

    std::vector<int> valid_, wild_, spheres_;
    BucketGrid<4> planeGrid_;     // normal, offset
    BucketGrid<6> axisGrid_;      // direction, foot of the axis line
    BucketGrid<3> pointGrid_;     // centres of spheres and points
    BucketGrid<3> similarGrid_;   // kind, radius or half angle, minor radius
    BucketGrid<6> similarAxisGrid_;   // the same and the direction, when similar shapes must be parallel
    BucketGrid<3> classGrid_;     // direction cell -> class
    std::vector<DirectionClass> classes_;
    std::unique_ptr<Discs> sphereDiscs_;
    std::unordered_map<Key3, std::vector<int>, BucketGrid<3>::Hash> orthogonal_, coplaxis_;
    std::unordered_map<std::pair<Key3, int>, Sorted, KeyClassHash> projections_;
};

} // namespace TESK150101
