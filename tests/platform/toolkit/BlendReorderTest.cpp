// Two sets of blends built again in a given order: the order they already
// have gives the body back with every tag kept, sets that do not meet change
// nothing, and what cannot be built is refused with the body as it was.
#include "BodyOpSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include "fixtures/Fixtures.h"


#include <algorithm>
#include <string>

using namespace kwmtest;
using zem::fixtures::Describe;
using zem::fixtures::Faces;

namespace {

// The rounded block's vertical blends, and the ring of blends round its top.
void Sets(int body, std::vector<int> *vertical, std::vector<int> *ring)
{
    for (int f : FacesOfClass(body, LX_CLASS_cyl))
        (Centre(f).coord[2] < 30 ? vertical : ring)->push_back(f);
    for (int f : FacesOfClass(body, LX_CLASS_torus))
        ring->push_back(f);
}

int Reorder(const std::vector<int> &first, const std::vector<int> &second, Tracking *t)
{
    KWM_FACE_reorder_blends_o_s o{2, 0, 1e-6};
    return KWM_FACE_reorder_blends(int(first.size()), first.data(), int(second.size()), second.data(), &o, &t->r);
}

} // namespace

TEST_F(ToolkitTest, BlendsInTheirOwnOrderGiveTheBodyBack)
{
    int body = RoundedBlock();
    std::vector<int> vertical, ring;
    Sets(body, &vertical, &ring);
    ASSERT_EQ(vertical.size(), 4u);
    ASSERT_EQ(ring.size(), 8u);
    std::vector<int> faces = Faces(body);
    double volume = Volume(body);
    std::string before = Describe(body);
    int mark = Mark();
    Tracking t;
    ASSERT_EQ(Reorder(vertical, ring, &t), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_NEAR(Volume(body), volume, 1e-6 * volume);
    std::vector<int> now = Faces(body);
    std::sort(now.begin(), now.end());
    std::sort(faces.begin(), faces.end());
    EXPECT_EQ(now, faces); // every face, the blends too, keeps its tag
    EXPECT_EQ(FacesOfClass(body, LX_CLASS_torus).size(), 4u);
    for (int f : ring)
        EXPECT_EQ(SurfaceClass(f), Has(FacesOfClass(body, LX_CLASS_torus), f) ? LX_CLASS_torus : LX_CLASS_cyl);
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_TRUE(Describe(body) == before);
}

TEST_F(ToolkitTest, ReorderingWhatCannotBeBuiltLeavesTheBodyAlone)
{
    int body = RoundedBlock();
    std::vector<int> vertical, ring;
    Sets(body, &vertical, &ring);
    int top = FaceNear(body, 50, 30, 40, LX_CLASS_plane);
    std::string before = Describe(body);
    struct Case {
        const char *what;
        std::vector<int> first, second;
        int code;
    } cases[] = {
        {"the ring's corners rest on the vertical blends", ring, vertical, KWM_ERROR_topology},
        {"a plane is no blend", {top}, vertical, KWM_ERROR_unsupported},
        {"a blend in both sets", {vertical[0]}, {vertical[0]}, KWM_ERROR_repeated},
        {"an empty set", {}, vertical, KWM_ERROR_bad_input},
    };
    for (const Case &c : cases) {
        Tracking t;
        EXPECT_EQ(Reorder(c.first, c.second, &t), c.code) << c.what;
        EXPECT_EQ(t.r.n_track_records, 0) << c.what;
        EXPECT_TRUE(Describe(body) == before) << c.what;
    }
    // Blends that do not meet come out the same in either order.
    int fillets = FilletedBlock();
    std::string plain = Describe(fillets);
    int a = FaceNear(fillets, 0, 0, 20, LX_CLASS_cyl), b = FaceNear(fillets, 100, 60, 20, LX_CLASS_cyl);
    Tracking t;
    EXPECT_EQ(Reorder({b}, {a}, &t), 0);
    EXPECT_EQ(t.r.n_track_records, 0);
    EXPECT_TRUE(Describe(fillets) == plain);
}
