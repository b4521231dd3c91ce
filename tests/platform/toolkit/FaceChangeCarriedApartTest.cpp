// A corner patch between a round the change makes again and one it leaves, tangent to each other
// at the patch's corner: the round made again rolls on the wall the tangent followers carry, so
// the two stay tangent there and the change is made. On Bottom, the rounds about the two short
// bosses beside the long slot, as the drags of the rounds at their feet move the slot's walls.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace kwmtest;

namespace {

// A face of the call by its centre and class: moved by its solved motion at the drag's first
// step, or (no motion) a round made again on its unders.
struct Asked {
    std::array<double, 3> at;
    int cls;
    std::array<double, 12> solved;
};

struct ApartCase {
    const char *what;
    std::vector<Asked> faces; // in the order the drag asks them
    std::array<double, 3> torus; // the round made again beside the patch
};

const std::array<double, 12> kAgain{};

} // namespace

// Each drag at its first step and at half of it, each from the body as read: faults as read,
// every tag live, as smooth as read at 512 and 2048 points, no gap past what an edge held, and
// half the motion changing the volume by half as much within 3%.
TEST_F(ToolkitTest, CorpusCornerPatchBetweenRoundsRolledOnTheCarriedWallIsMade)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const ApartCase cases[] = {
        {"upper boss's foot round dragged",
         {{{-113.967419318, -153.355969645, 14.981522035}, LX_CLASS_plane,
           {1, -2.5887282667908089e-24, 8.6421569055846613e-18, 8.6389974285339122e-08, 2.588728266839794e-24, 1,
            -5.6681438975299913e-18, 5.7593325664129225e-08, -8.6421569055846613e-18, 5.6681438975299913e-18, 1,
            -0.38142331607199509}},
          {{-113.653454657, -164.529860532, 15.274413638}, LX_CLASS_cyl, kAgain},
          {{-114.890648188, -142.030898923, 15.274416755}, LX_CLASS_cyl, kAgain},
          {{-110.063972529, -162.711326268, 14.688628288}, LX_CLASS_cyl, kAgain},
          {{-115.337807102, -146.764170070, 14.688629501}, LX_CLASS_cyl, kAgain},
          {{-115.035327549, -144.815012218, 14.688629864}, LX_CLASS_torus, kAgain},
          {{-118.697718297, -153.171304449, 15.420860820}, LX_CLASS_torus, kAgain},
          {{-111.021304852, -143.800085928, 14.688630926}, LX_CLASS_cyl, kAgain},
          {{-115.044910552, -159.779051444, -0.018479179}, LX_CLASS_plane,
           {1, -5.6682336597061169e-18, 7.6976926066339822e-16, -0.38142331607268432, 5.6682336597061169e-18, 1,
            1.2837926973451386e-24, 0, -7.6976926066339822e-16, -1.2837926929819065e-24, 1, -8.6390059550467413e-08}},
          {{-115.337807102, -159.578438608, 14.688627566}, LX_CLASS_cyl, kAgain},
          {{-114.810954996, -161.339326107, -0.018479361}, LX_CLASS_cyl, kAgain},
          {{-115.035327549, -161.527596459, 14.688627340}, LX_CLASS_torus, kAgain},
          {{-122.752020797, -153.171304427, 15.274413292}, LX_CLASS_cyl, kAgain},
          {{-115.337800440, -159.578434166, -14.725585996}, LX_CLASS_cyl, kAgain},
          {{-114.651121710, -157.848501277, -0.018478798}, LX_CLASS_cyl, kAgain},
          {{-114.651121710, -148.494102959, -0.018477386}, LX_CLASS_cyl, kAgain}},
         {-118.697718297, -153.171304449, 15.420860820}},
        {"lower boss's foot round dragged",
         {{{-113.967376320, -153.355965456, -15.018477965}, LX_CLASS_plane,
           {1, -1.1306229507320781e-24, 8.2068738957547379e-18, 8.6389974285339122e-08, 1.1306229507281437e-24, 1,
            4.7939757988807512e-19, 5.7593325664129225e-08, -8.2068738957547379e-18, -4.7939757988807512e-19, 1,
            -0.38142331607202529}},
          {{-113.653406100, -164.529863254, -15.311372800}, LX_CLASS_cyl, kAgain},
          {{-114.890602029, -142.030887387, -15.311369683}, LX_CLASS_cyl, kAgain},
          {{-110.063929702, -162.711328203, -14.725585275}, LX_CLASS_cyl, kAgain},
          {{-115.337800440, -159.578434166, -14.725585996}, LX_CLASS_cyl, kAgain},
          {{-115.035320887, -161.527592018, -14.725586222}, LX_CLASS_torus, kAgain},
          {{-118.697711304, -153.171299787, -15.457818837}, LX_CLASS_torus, kAgain},
          {{-115.044910552, -146.563552792, -0.018477183}, LX_CLASS_plane,
           {1, -4.7930871526086653e-19, -7.6382547765504209e-16, 0.38142331607210167, 4.7930871526086653e-19, 1,
            1.0858671339402964e-25, 0, 7.6382547765504209e-16, -1.0858671376013784e-25, 1, 8.6390059550467413e-08}},
          {{-115.337800440, -146.764165629, -14.725584061}, LX_CLASS_cyl, kAgain},
          {{-114.810954996, -145.003278130, -0.018476895}, LX_CLASS_cyl, kAgain},
          {{-115.035320887, -144.815007777, -14.725583698}, LX_CLASS_torus, kAgain},
          {{-122.752013870, -153.171299809, -15.311373146}, LX_CLASS_cyl, kAgain},
          {{-111.021263884, -143.800075437, -14.725582636}, LX_CLASS_cyl, kAgain},
          {{-115.337807102, -146.764170070, 14.688629501}, LX_CLASS_cyl, kAgain},
          {{-114.651121710, -148.494102959, -0.018477386}, LX_CLASS_cyl, kAgain},
          {{-114.651121710, -157.848501277, -0.018478798}, LX_CLASS_cyl, kAgain}},
         {-118.697711304, -153.171299787, -15.457818837}}};
    const Reblend again;
    for (const ApartCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> faces;
        for (const Asked &a : c.faces) {
            faces.push_back(FaceNear(body, a.at[0], a.at[1], a.at[2], a.cls));
            ASSERT_NE(faces.back(), 0);
        }
        ASSERT_NE(FaceNear(body, c.torus[0], c.torus[1], c.torus[2], LX_CLASS_torus), 0);
        const std::vector<double> steps = {0.5, 1.0};
        std::vector<double> grown;
        RunCorpusSteps(
            body, steps,
            [&](ChangeCall &call, double k) {
                for (size_t i = 0; i < faces.size(); ++i) {
                    if (c.faces[i].solved == kAgain)
                        call.Add(faces[i], again.change);
                    else
                        call.Add(faces[i], Transform(SolvedMotion(c.faces[i].solved, k)));
                }
            },
            &grown);
        ASSERT_EQ(grown.size(), steps.size());
        EXPECT_NE(grown[1], 0);
        EXPECT_NEAR(grown[0], 0.5 * grown[1], 0.03 * std::abs(0.5 * grown[1])) << grown[0] << " " << grown[1];
    }
}
