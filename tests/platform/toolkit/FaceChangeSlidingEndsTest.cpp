// Vertices sliding along a kept edge past the ends of its curve: the corpus motor's housing
// cut by a plane just off its axes, the plane moved across the axes. Where the cut meets a
// cylinder and a torus, the edge between those two keeps its place, and its curve, read as a
// bounded b-spline, is a circle: its vertex slides along the circle past the old end.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fixtures/Corpus.h"
#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

using FaceChangeSlidingEnds = ToolkitTest;

double Amount(int topol)
{
    double a = 0;
    EXPECT_EQ(LX_TOPOL_eval_mass_props(1, &topol, 1e-9, nullptr, &a, nullptr, nullptr, nullptr, nullptr), 0);
    return a;
}

// The body's planar face of the outward normal and offset.
int PlaneAt(int body, double nx, double ny, double nz, double offset)
{
    for (int f : zem::fixtures::Faces(body)) {
        if (SurfaceClass(f) != LX_CLASS_plane)
            continue;
        LX_VECTOR_t n{};
        double d = 0;
        FacePlane(f, &n, &d);
        if (n.coord[0] * nx + n.coord[1] * ny + n.coord[2] * nz > 1 - 1e-9 && std::abs(d - offset) < 1e-9)
            return f;
    }
    return 0;
}

TEST_F(FaceChangeSlidingEnds, ACutPlaneMovesAcrossTheAxesOfTheRoundsItCuts)
{
    const zem::fixtures::CorpusModel model = zem::fixtures::CorpusModelNamed("Motor-c");
    ASSERT_TRUE(zem::fixtures::CorpusModelPresent(model)) << model.path;
    int n = 0;
    LX_TAG_t *read = nullptr;
    ASSERT_EQ(model.step ? LXT_import_step(model.path.c_str(), &n, &read) : LXT_import_brep(model.path.c_str(), &n, &read),
              0);
    int body = 0, cut = 0;
    for (LX_TAG_t b : zem::fixtures::Take(n, read))
        if (int f = PlaneAt(b, 0, 1, 0, -0.1); f != 0 && !cut && std::abs(Amount(f) - 453.2) < 0.1)
            body = b, cut = f;
    ASSERT_NE(cut, 0);
    const double volume = Amount(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const std::string before = Partition();
    // The plane's area after a move by each distance, for the volume it sweeps.
    auto move = [&](double d, double &area) {
        ChangeCall call;
        call.Add(cut, Transform(Translation(0, d, 0)));
        const int code = call.Run();
        area = code == 0 ? Amount(cut) : 0;
        return code;
    };
    const double area0 = Amount(cut);
    // Past the axes (at y = 0) by more than the cut was short of them, and back the other way.
    for (double d : {1.48652, -1.48652}) {
        SCOPED_TRACE("by " + std::to_string(d));
        double half = 0, area1 = 0;
        ASSERT_EQ(move(d / 2, half), 0);
        EXPECT_TRUE(Valid(body));
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        ASSERT_EQ(move(d, area1), 0);
        EXPECT_TRUE(Valid(body));
        ExpectPlane(cut, 0, 1, 0, -0.1 + d);
        // Simpson's rule over the area, which the cut's moving edges change smoothly.
        const double swept = d * (area0 + 4 * half + area1) / 6;
        EXPECT_NEAR(Amount(body) - volume, swept, 1e-6 * std::abs(swept) + 1e-8 * volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_EQ(Partition(), before);
    }
    int left = 0;
    LX_TAG_t *kept = nullptr;
    EXPECT_EQ(LX_PMARK_delete(1, &mark, &left, &kept), 0);
    LX_MEMORY_free(kept);
    LX_MEMORY_free(read);
}

} // namespace
