// Statuses at every size from the sparse rank-revealing factorisation: the same statuses and
// regions as the dense analysis below 1,000 unknowns, and a planted redundant and conflicting
// dimension found at every size, on chains, a grid and closed rings.
#include "FakeApp.h"

#include <tesk/tesk_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace solvertest;

namespace {

enum class Family { ChainOfPlanes, GridOfPoints, ChainOfCylinders, RingOfPlanes, RingOfCylinders };

// n geometries joined into one component, a redundant twin of one dimension near the start and a
// conflicting twin (another value) near the end, or across a ring from it. A ring closes on its
// first geometry, yet its loop is no dependency: the rows' pattern wraps round, the rank does not
// drop.
struct Model {
    FakeApp app;
    std::vector<Geo*> geos;
    std::vector<Bond*> bonds;
    Bond* redundant[2] = {nullptr, nullptr};
    Bond* conflict[2] = {nullptr, nullptr};

    Model(Family family, int n)
    {
        switch (family) {
        case Family::ChainOfPlanes:
            for (int i = 0; i < n; ++i) {
                geos.push_back(app.plane({0, 0, 10.0 * i}, {0, 0, 1}));
                if (i) bonds.push_back(app.bond(TESK_d_distance, {geos[size_t(i) - 1], geos.back()}, 10));
            }
            app.fix(geos[0]);
            twin(bonds[1], 10, redundant);
            twin(bonds[bonds.size() - 2], 11, conflict);
            break;
        case Family::GridOfPoints: {
            const int cols = 10, rows = std::max(1, n / cols);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    geos.push_back(app.point({10.0 * c, 10.0 * r, 0}));
                    if (c) bonds.push_back(app.bond(TESK_d_distance, {geos[geos.size() - 2], geos.back()}, 10));
                    if (r) bonds.push_back(app.bond(TESK_d_distance, {geos[geos.size() - 1 - cols], geos.back()}, 10));
                }
            app.fix(geos[0]);
            twin(bonds[2], 10, redundant);
            twin(bonds[bonds.size() - 3], 12, conflict);
            break;
        }
        case Family::ChainOfCylinders: {
            Geo* floor = app.plane({0, 0, 0}, {0, 0, 1});
            app.fix(floor);
            for (int i = 0; i < n; ++i) {
                geos.push_back(app.cylinder({0, 10.0 * i, 1}, {1, 0, 0}, 1));
                bonds.push_back(app.bond(TESK_d_tangent, {floor, geos.back()}));
                if (i) bonds.push_back(app.bond(TESK_d_parallel, {geos[size_t(i) - 1], geos.back()}));
            }
            app.fix(geos[0]);
            twin(bonds[3], 0, redundant);
            conflict[0] = app.bond(TESK_d_radius, {geos[geos.size() - 2]}, 3);
            conflict[1] = app.bond(TESK_d_radius, {geos[geos.size() - 2]}, 4);
            break;
        }
        case Family::RingOfPlanes: {
            // The faces of a pyramid, each at its angle to the next: their normals lie on a cone
            // (not a great circle, where the angles would have to sum to a full turn).
            const double tilt = M_PI / 4, R = 10.0 * n / (2 * M_PI);
            for (int i = 0; i < n; ++i) {
                const double phi = 2 * M_PI * i / n;
                geos.push_back(app.plane({R * std::cos(phi), R * std::sin(phi), 0},
                                         {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt)}));
            }
            for (int i = 0; i < n; ++i) {
                const V& a = geos[size_t(i)]->d;
                const V& b = geos[size_t((i + 1) % n)]->d;
                bonds.push_back(app.bond(TESK_d_angle, {geos[size_t(i)], geos[size_t((i + 1) % n)]},
                                         std::acos(a.x * b.x + a.y * b.y + a.z * b.z)));
            }
            app.fix(geos[0]);
            twin(bonds[1], bonds[1]->value, redundant);
            twin(bonds[size_t(n / 2)], 1.1 * bonds[size_t(n / 2)]->value, conflict);
            break;
        }
        case Family::RingOfCylinders: {
            // Cylinders along the rulings of a hyperboloid, each at a gap from the next: skew
            // neighbours, so a gap is one row on both poses and both radii.
            const double lean = M_PI / 6, R = 10.0 * n / (2 * M_PI), r = 1;
            for (int i = 0; i < n; ++i) {
                const double phi = 2 * M_PI * i / n;
                geos.push_back(app.cylinder({R * std::cos(phi), R * std::sin(phi), 0},
                                            {-std::sin(phi) * std::cos(lean), std::cos(phi) * std::cos(lean), std::sin(lean)}, r));
            }
            for (int i = 0; i < n; ++i) {
                const Geo* a = geos[size_t(i)];
                const Geo* b = geos[size_t((i + 1) % n)];
                const V c{a->d.y * b->d.z - a->d.z * b->d.y, a->d.z * b->d.x - a->d.x * b->d.z, a->d.x * b->d.y - a->d.y * b->d.x};
                const double across = std::fabs((b->p.x - a->p.x) * c.x + (b->p.y - a->p.y) * c.y + (b->p.z - a->p.z) * c.z) /
                                      std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
                bonds.push_back(app.bond(TESK_d_distance, {geos[size_t(i)], geos[size_t((i + 1) % n)]}, across - 2 * r));
            }
            app.fix(geos[0]);
            twin(bonds[1], bonds[1]->value, redundant);
            twin(bonds[size_t(n / 2)], 1.1 * bonds[size_t(n / 2)]->value, conflict);
            break;
        }
        }
    }

    void twin(Bond* b, double value, Bond* out[2])
    {
        out[0] = b;
        out[1] = app.bond(b->kind, b->geos, value);
    }

    bool planted(const Bond* b) const
    {
        return b == redundant[0] || b == redundant[1] || b == conflict[0] || b == conflict[1];
    }

    // Every status, then the region count, as one comparable text.
    std::string statuses()
    {
        std::string s;
        for (Geo* g : geos) s += std::to_string(app.status(g)) + " ";
        s += "| ";
        for (Bond* b : bonds) s += std::to_string(app.status(b)) + " ";
        for (Bond* b : {redundant[1], conflict[0], conflict[1]}) s += std::to_string(app.status(b)) + " ";
        int count = -1;
        s += "| regions " + std::to_string(app.U().overdefined_regions(&count)) + " " + std::to_string(count);
        return s;
    }
};

TEST(SolverRankAnalysis, SparseStatusesAgreeWithDenseAndFindThePlantedDimensionsAtEverySize)
{
    struct Row { const char* what; Family family; };
    const Row families[] = {{"chain of planes", Family::ChainOfPlanes},
                            {"grid of points", Family::GridOfPoints},
                            {"chain of cylinders", Family::ChainOfCylinders},
                            {"ring of planes", Family::RingOfPlanes},
                            {"ring of cylinders", Family::RingOfCylinders}};
    // The largest size only in optimised builds: under the sanitizers it alone took minutes.
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<int> sizes{10, 160, 170, 1000};
#else
    const std::vector<int> sizes{10, 160, 170, 1000, 4000};
#endif
    for (const Row& row : families)
        for (const int n : sizes) {
            SCOPED_TRACE(std::string(row.what) + " of " + std::to_string(n));
            Model m(row.family, n);
            TESK_testing::set_conflict_search_limit(m.app.U(), 600);   // slow builds must not run out of it
            ASSERT_EQ(m.app.U().re_evaluate(false, 2), TESK_ok);
            EXPECT_EQ(m.app.status(m.redundant[0]), TESK_d_status_redundant);
            EXPECT_EQ(m.app.status(m.redundant[1]), TESK_d_status_redundant);
            EXPECT_EQ(m.app.status(m.conflict[0]), TESK_d_status_over_defined);
            EXPECT_EQ(m.app.status(m.conflict[1]), TESK_d_status_over_defined);
            int count = -1;
            EXPECT_EQ(m.app.U().overdefined_regions(&count), TESK_regions_listed);
            EXPECT_EQ(count, 1);
            int others = 0;   // every other dimension independent (or between fixed geometry)
            for (Bond* b : m.bonds)
                if (!m.planted(b))
                    others += m.app.status(b) != TESK_d_status_well_defined && m.app.status(b) != TESK_d_status_between_fixed;
            EXPECT_EQ(others, 0);
            // The dense analysis below 1,000 unknowns (six or seven per free geometry): above, its
            // full SVD takes minutes in sanitizer builds.
            const bool cylinders = row.family == Family::ChainOfCylinders || row.family == Family::RingOfCylinders;
            if ((cylinders ? 7 : 6) * (n - 1) >= 1000) continue;
            Model dense(row.family, n);
            TESK_testing::set_dense_analysis(dense.app.U(), true);
            TESK_testing::set_conflict_search_limit(dense.app.U(), 600);
            ASSERT_EQ(dense.app.U().re_evaluate(false, 2), TESK_ok);
            EXPECT_EQ(m.statuses(), dense.statuses());
        }
}

TEST(SolverRankAnalysis, HundredDragStepsAlongAChainKeepEveryDimension)
{
    // A free chain carried and turned by its first plane: every step keeps every distance.
    Model m(Family::ChainOfPlanes, 60);
    m.app.U().fix(m.geos[0]->handle);   // toggled: free again
    m.app.U().erase(m.redundant[1]->d);
    m.app.U().erase(m.conflict[1]->d);
    Geo* last = m.geos.back();
    for (int k = 1; k <= 100; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        std::array<double, 16> T = FakeApp::rotation({0, 0, 0}, {1, 0, 0}, 0.002 * k);
        T[3] += 0.1 * k;
        ASSERT_EQ(m.app.drag(m.geos[0], T, TESK_drag_possible), TESK_drag_accepted);
        int violated = 0;
        for (Bond* b : m.bonds) violated += m.app.satisfied(b) != TESK_satisfied_yes;
        ASSERT_EQ(violated, 0);
        // The last plane went with the first: its normal turned by the same angle.
        const V n = m.app.change(last).turn(last->d);
        ASSERT_NEAR(n.y, -std::sin(0.002 * k), 1e-9);
    }
}

} // namespace
