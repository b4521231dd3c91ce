// Relationship finding over real bodies of the kernel, reached through the front's
// load-library callback.
#include "FakeApp.h"

#include <fixtures/Fixtures.h>
#include <zem/StaticData.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

using namespace solvertest;
namespace fx = zem::fixtures;

namespace {

// The plane face of the body whose normal is along the axis (0 x, 1 y, 2 z) at that coordinate.
LX_TAG_t planeFace(LX_TAG_t body, int axis, double at)
{
    for (LX_TAG_t f : fx::Faces(body)) {
        LX_TAG_t surf = 0;
        int cls = 0;
        LX_PLANE_sf_t pl;
        if (LX_FACE_ask_surf(f, &surf) || LX_ENTITY_ask_class(surf, &cls) || cls != LX_CLASS_plane || LX_PLANE_ask(surf, &pl))
            continue;
        if (std::fabs(std::fabs(pl.basis_set.axis.coord[axis]) - 1) < 1e-12 && std::fabs(pl.basis_set.location.coord[axis] - at) < 1e-12)
            return f;
    }
    return 0;
}

struct Finder {
    fx::KernelSession session;
    FakeApp app;
    std::array<std::array<double, 16>, 4> xf;   // instance transforms the pointers name
    Finder()
    {
        for (auto& m : xf) m = FakeApp::translation({0, 0, 0});
        TESK_frustum_functions general{};
        general.pos0_load_library = ZEM::StaticData::LoadLibrarySymbol;
        register_frustum_functions(&general);
    }
    ~Finder()
    {
        TESK_frustum_functions none{};
        register_frustum_functions(&none);
    }
    void on(int kind, int g1, int g2, int flag = 1) { EXPECT_EQ(app.A().set_fr_option(kind, g1, g2, flag), 1); }
    std::vector<TESK_found_record> find(std::vector<TESK_entity_pointer> from, std::vector<TESK_entity_pointer> to,
                                        std::vector<TESK_entity_pointer> planes = {}, bool coplaxis = false)
    {
        app.found.clear();
        TESK_find_options o;
        (coplaxis ? o.coplaxis_references : o.symmetry_planes) = planes.empty() ? nullptr : planes.data();
        (coplaxis ? o.n_coplaxis_references : o.n_symmetry_planes) = int(planes.size());
        int a = 0, b = 0, c = 0;
        EXPECT_EQ(app.A().find_relationships(1e-8, 1e-11, &o, from.data(), int(from.size()), to.empty() ? nullptr : to.data(),
                                             int(to.size()), nullptr, 0, &a, &b, &c),
                  0);
        return app.found;
    }
};

TESK_entity_pointer at(LX_TAG_t tag, void* xf = nullptr) { return {tag, xf}; }

// Two bodies made by `make`, the second placed by `offset`; a and b their faces picked by `face`.
void twoBodies(Finder& f, const std::function<LX_TAG_t()>& make, V offset, const std::function<LX_TAG_t(LX_TAG_t)>& face,
               TESK_entity_pointer& a, TESK_entity_pointer& b)
{
    const LX_TAG_t b1 = make(), b2 = make();
    f.xf[1] = FakeApp::translation(offset);
    a = at(face(b1), &f.xf[0]);
    b = at(face(b2), &f.xf[1]);
}
LX_TAG_t top(LX_TAG_t body) { return planeFace(body, 2, 30); }
LX_TAG_t hole(LX_TAG_t body) { return fx::FaceOfClass(body, LX_CLASS_cyl); }
LX_TAG_t block() { return fx::Block(); }
LX_TAG_t holed() { return fx::BlockWithHole(); }

struct Row {
    const char* name;
    // Builds the pair (and symmetry planes), switches its option triples on and answers the
    // expected auto-constrain kind (-1 none).
    std::function<int(Finder&, TESK_entity_pointer& a, TESK_entity_pointer& b, std::vector<TESK_entity_pointer>& planes,
                      std::vector<std::array<int, 3>>& triples)>
        build;
};

TEST(SolverRelationshipFinding, KindsOnRealBodies)
{
    const std::vector<Row> rows = {
        {"top faces of two blocks 1e-9 apart are coplanar",
         [](Finder& f, auto& a, auto& b, auto&, auto& t) {
             twoBodies(f, block, {20, 0, 1e-9}, top, a, b);
             t = {{0, 0, 0}};
             return int(TESK_rel_coplanar);
         }},
        {"top faces 1e-7 apart are not",
         [](Finder& f, auto& a, auto& b, auto&, auto& t) {
             twoBodies(f, block, {20, 0, 1e-7}, top, a, b);
             t = {{0, 0, 0}};
             return -1;
         }},
        {"two holes on one axis are coaxial",
         [](Finder& f, auto& a, auto& b, auto&, auto& t) {
             twoBodies(f, holed, {0, 0, 40}, hole, a, b);
             t = {{1, 1, 1}};
             return int(TESK_rel_coaxial);
         }},
        {"opposite faces of a block are parallel, not coplanar",
         [](Finder&, auto& a, auto& b, auto&, auto& t) {
             LX_TAG_t b1 = fx::Block();
             a = at(planeFace(b1, 2, 30));
             b = at(planeFace(b1, 2, 0));
             t = {{2, 0, 0}, {0, 0, 0}};
             return int(TESK_rel_parallel);
         }},
        {"adjacent faces are perpendicular",
         [](Finder&, auto& a, auto& b, auto&, auto& t) {
             LX_TAG_t b1 = fx::Block();
             a = at(planeFace(b1, 2, 30));
             b = at(planeFace(b1, 0, 0));
             t = {{3, 0, 0}};
             return int(TESK_rel_perpendicular);
         }},
        {"two holes of one radius are similar",
         [](Finder& f, auto& a, auto& b, auto&, auto& t) {
             twoBodies(f, holed, {30, 0, 0}, hole, a, b);
             t = {{8, 1, 1}};
             return int(TESK_rel_similar);
         }},
        {"side faces symmetric about a listed plane",
         [](Finder&, auto& a, auto& b, auto& planes, auto& t) {
             LX_TAG_t b1 = fx::Block(), half = fx::Block(5, 20, 30);
             a = at(planeFace(b1, 0, 0));
             b = at(planeFace(b1, 0, 10));
             planes = {at(planeFace(half, 0, 5))};
             t = {{7, 0, 0}};
             return int(TESK_rel_symmetric);
         }},
        {"a block face touching a cylinder is tangent",
         [](Finder&, auto& a, auto& b, auto&, auto& t) {
             LX_TAG_t cyl = fx::SolidCylinder(2, 5);
             LX_TAG_t block = fx::Block(10, 20, 5, fx::Vec(2, -10, 0));
             a = at(planeFace(block, 0, 2));
             b = at(fx::FaceOfClass(cyl, LX_CLASS_cyl));
             t = {{5, 0, 1}};
             return int(TESK_rel_tangent);
         }},
        {"two parallel holes lie in a plane perpendicular to a listed reference (coplaxis)",
         [](Finder& f, auto& a, auto& b, auto& planes, auto& t) {
             twoBodies(f, holed, {30, 0, 0}, hole, a, b);
             planes = {at(top(fx::Block()))};
             t = {{4, 1, 1}};
             return int(TESK_rel_coplaxis);
         }},
        {"a fillet is tangent to a face it shares an edge with",
         [](Finder&, auto& a, auto& b, auto&, auto& t) {
             LX_TAG_t body = fx::FilletedBlock(2);
             a = at(planeFace(body, 2, 30));
             b = at(fx::FaceOfClass(body, LX_CLASS_cyl));
             t = {{5, 0, 2}, {5, 0, 1}};
             return int(TESK_rel_tangent);
         }},
    };
    for (const Row& row : rows)
        for (const bool on : {true, false}) {
            SCOPED_TRACE(testing::Message() << row.name << (on ? " (option on)" : " (option off)"));
            Finder f;
            TESK_entity_pointer a, b;
            std::vector<TESK_entity_pointer> planes;
            std::vector<std::array<int, 3>> triples;
            const int expected = row.build(f, a, b, planes, triples);
            ASSERT_NE(a.type, 0);
            ASSERT_NE(b.type, 0);
            // The first triple is the row's own kind; others stay on to show they are not reported.
            for (size_t i = 0; i < triples.size(); ++i) f.on(triples[i][0], triples[i][1], triples[i][2], on || i > 0);
            const bool coplaxis = !triples.empty() && triples[0][0] == 4;
            const auto found = f.find({a}, {b}, planes, coplaxis);
            if (!on || expected < 0) {
                EXPECT_TRUE(found.empty());
                continue;
            }
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].kind, expected);
            EXPECT_EQ(found[0].entity[0].type, a.type);
            EXPECT_EQ(found[0].entity[0].pointer, a.pointer);
            EXPECT_EQ(found[0].entity[1].type, b.type);
            EXPECT_EQ(found[0].entity[1].pointer, b.pointer);
            if (expected == TESK_rel_symmetric || expected == TESK_rel_coplaxis) {
                EXPECT_EQ(found[0].entity[2].type, planes[0].type);
            }
        }
}

TEST(SolverRelationshipFinding, EachRelationshipIsReportedOnce)
{
    Finder f;
    TESK_entity_pointer a, b;
    twoBodies(f, block, {20, 0, 0}, top, a, b);
    f.on(0, 0, 0);
    const auto found = f.find({a, b}, {b, a});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, TESK_rel_coplanar);
}

} // namespace
