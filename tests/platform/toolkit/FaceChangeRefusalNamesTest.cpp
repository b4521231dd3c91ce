// A change refused after its groups of patches were solved by keep names where the try that
// decides it lost the tangency, not what the plain pass, having given a group up, ran into further
// on: the edge that try missed most (or where a check found it off), then its two faces.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

using namespace kwmtest;

namespace {

// One face of a corpus drag's call: found by its centre and class, moved as the solver moved it
// or, with no motion, a round made again on its unders.
struct CallFace {
    std::array<double, 3> at;
    int cls;
    std::optional<std::array<double, 12>> solved = std::nullopt;
};

// The faces that meet at the named edge, by centre and class; alone: the refusal names the edge
// only (as vanishing), else the edge and then the two faces.
struct EdgeAt {
    std::array<double, 3> a, b;
    int clsA, clsB;
    bool alone = false;
};

// Runs the call on the model's first body (of as many as given) and expects it refused with the
// cause, naming the edge the two faces share (and then the two faces, but where the edge alone is
// named), the body as before.
void ExpectRefusedAt(const char *model, const std::vector<CallFace> &faces, int cause, const EdgeAt &at,
                     size_t of = 1)
{
    const std::vector<int> bodies = CorpusBodies(model);
    ASSERT_EQ(bodies.size(), of);
    const int body = bodies[0];
    const int fa = FaceNear(body, at.a[0], at.a[1], at.a[2], at.clsA);
    const int fb = FaceNear(body, at.b[0], at.b[1], at.b[2], at.clsB);
    ASSERT_NE(fa, 0);
    ASSERT_NE(fb, 0);
    const int edge = EdgeBetween(fa, fb);
    ASSERT_NE(edge, 0);
    const Reblend again;
    ChangeCall call;
    for (const CallFace &f : faces) {
        const int face = FaceNear(body, f.at[0], f.at[1], f.at[2], f.cls);
        ASSERT_NE(face, 0);
        if (f.solved)
            call.Add(face, Transform(SolvedMotion(*f.solved, 1)));
        else
            call.Add(face, again.change);
    }
    if (at.alone)
        ExpectRefusedNamingEdge(body, call, cause, edge);
    else
        ExpectRefusedNaming(body, call, cause, edge, fa, fb);
}

} // namespace

// Top's upper side plane drawn in as the solver moves it, its rounds made again: the plain pass
// gives up groups and runs into the edge between the plane and a patch of its end. Worked out again
// by keep, the group at the plane's end corner, taken along with the round patch carried with the
// plane, draws in the side patch it left behind and fits; the group beside it fits held where its
// edges run along the bound of patches that stay (see FaceChangeHeldAtBounds.cpp); a group further
// on fits no try: the refusal names the edge between two of its patches, not either group's.
TEST_F(ToolkitTest, CorpusPlaneDrawnInRefusedByKeepNamesTheGroupNoTryFits)
{
    const std::array<double, 12> in{1, 0, 0, 0.34534196526522709, 0, 1, 0, -8.4581592981060983e-17,
                                    0, 0, 1, -0.25240382152127366};
    ExpectRefusedAt("Top",
                    {{{-45.112086888, -67.516621088, 27.925309371}, LX_CLASS_plane, in},
                     {{-46.496972002, -60.038727385, 25.519657348}, LX_CLASS_cyl},
                     {{-52.994133384, -68.465043044, 17.572586767}, LX_CLASS_cyl},
                     {{-37.542039977, -97.878404369, 38.779105047}, LX_CLASS_cyl},
                     {{-54.460820593, -51.516621143, 15.554321828}, LX_CLASS_cyl}},
                    KWM_cause_tangency_lost_c,
                    {{-52.685702862, -34.138429725, 14.164107415}, {-54.307637792, -35.862551267, 15.348886429}, LX_CLASS_bsurf, LX_CLASS_bsurf});
}

// Top's upper side plane and a cylinder beside it moved as the solver moves them at a drag's first
// step, the rounds between made again. The cone group at the plane's corner is thin along two of its
// edges, one to the plane (its derivative across them nearly along them): every aimed step that does
// better folds it over there, and the plain pass gave it up and ran into the edge between a round
// and a patch at its end. Solved again with its thin sides held where their neighbours carry them,
// it fits; worked out again by keep, the group beside it slides its edge past the end of the
// free-form face it runs along, a face that stays, and no try fits it: the refusal names that
// group's edge.
TEST_F(ToolkitTest, CorpusPlaneAndEndCylinderRefusedPastTheThinConeGroupNameTheGroupBeside)
{
    const std::array<double, 12> plane{1, 8.5147380999754429e-17, 2.7333007225015429e-15, 0.26105398781881206,
                                       -8.5147380999754602e-17, 1, 6.2232588328382928e-17, 0,
                                       -2.7333007225015429e-15, -6.223258832838315e-17, 1, -0.19079935477373056};
    const std::array<double, 12> cylinder{1, 1.5700738424727535e-16, -1.1671481382756548e-32, -0.15449178970339261,
                                          -1.5700738424727535e-16, 1, -3.6087138353616342e-17, -1.4210854715202004e-14,
                                          6.0055341848857205e-33, 3.6087138353616342e-17, 1, -0.28189224457590101};
    ExpectRefusedAt("Top",
                    {{{-45.112086888, -67.516621088, 27.925309371}, LX_CLASS_plane, plane},
                     {{-46.496972002, -60.038727385, 25.519657348}, LX_CLASS_cyl},
                     {{-52.994133384, -68.465043044, 17.572586767}, LX_CLASS_cyl},
                     {{-37.542039977, -97.878404369, 38.779105047}, LX_CLASS_cyl},
                     {{-54.460820593, -51.516621143, 15.554321828}, LX_CLASS_cyl},
                     {{-62.991885045, -68.990692081, 19.999929697}, LX_CLASS_cyl, cylinder},
                     {{-72.995879566, -68.465042926, 17.629248866}, LX_CLASS_cyl}},
                    KWM_cause_tangency_lost_c,
                    {{-53.015288578, -70.938832095, 17.564960275}, {-62.991287341, -70.961759109, 20.011632257}, LX_CLASS_bsurf,
                     LX_CLASS_bsurf});
}

// Top's upper side plane drawn in as the solver moves it, its rounds made again. A round between a
// plane and the moved one meets the moved one along a straight edge whose ends lie on rounds and
// corner tori only: where the new surfaces put them, the far end lies 0.019 mm behind the near one
// of an edge 0.161 long. No reshape of the patches beyond moves them, so the refusal names that
// edge as vanishing, found before any patch is solved (the tries by keep of the patches' groups
// otherwise refused them as losing tangency, in 15 to 30 s).
TEST_F(ToolkitTest, CorpusPlanesDrawnInPastTheirRoundsRefusedAsAStraightEdgeTurningOver)
{
    const std::array<double, 12> in{1, 0, 0, -0.34534196526522709, 0, 1, 0, 8.4581592981060983e-17,
                                    0, 0, 1, 0.25240382152127366};
    const std::vector<CallFace> upper{{{-41.807529315, -67.521621083, 25.667849441}, LX_CLASS_plane, in},
                                      {{-33.256584040, -88.464190807, 37.863722137}, LX_CLASS_cyl},
                                      {{-35.188414615, -87.449913846, 35.819086212}, LX_CLASS_torus},
                                      {{-32.520778637, -93.176297584, 38.100484024}, LX_CLASS_cyl},
                                      {{-43.752812809, -60.033197136, 23.479043636}, LX_CLASS_cyl},
                                      {{-49.355700352, -68.465043115, 14.936972940}, LX_CLASS_cyl},
                                      {{-33.766715288, -97.881333299, 36.177986405}, LX_CLASS_cyl},
                                      {{-50.832999949, -51.516621143, 12.925032517}, LX_CLASS_cyl}};
    ExpectRefusedAt("Top", upper, KWM_cause_edge_vanishes_c,
                    {{-41.807529315, -67.521621083, 25.667849441}, {-33.256584040, -88.464190807, 37.863722137},
                     LX_CLASS_plane, LX_CLASS_cyl, true});
    // The other pair of side planes drawn in together as the class find moves them (the one across
    // from the first plane by its mirror image of that motion), their rounds made again: the
    // mirror image of that edge turns over.
    const std::array<double, 12> mirrored{1, -5.1684226040226004e-21, 2.2097373641784399e-35, 0.3453419652652272,
                                     5.1684226040226004e-21, 1, 7.0714983974359603e-21, 0,
                                     -2.2097410190276561e-35, -7.0714983974359603e-21, 1, -0.25240382152127339};
    ExpectRefusedAt("Top",
                    {{{-45.112086888, -67.516621088, 27.925309371}, LX_CLASS_plane, mirrored},
                     {{-46.496972002, -60.038727385, 25.519657348}, LX_CLASS_cyl},
                     {{-52.994133384, -68.465043044, 17.572586767}, LX_CLASS_cyl},
                     {{-37.542039977, -97.878404369, 38.779105047}, LX_CLASS_cyl},
                     {{-54.460820593, -51.516621143, 15.554321828}, LX_CLASS_cyl},
                     {{-84.282299835, -67.616621112, -25.667850342}, LX_CLASS_plane, mirrored},
                     {{-92.833244451, -88.464190807, -37.863722137}, LX_CLASS_cyl},
                     {{-93.569049854, -93.271297612, -38.100484024}, LX_CLASS_cyl},
                     {{-90.901413876, -87.449913846, -35.819086212}, LX_CLASS_torus},
                     {{-82.211914989, -60.064331124, -23.925536132}, LX_CLASS_cyl},
                     {{-76.734125425, -68.603938380, -14.937009915}, LX_CLASS_cyl},
                     {{-92.281811131, -97.936983027, -36.215785944}, LX_CLASS_cyl},
                     {{-75.256828298, -51.516618754, -12.925036291}, LX_CLASS_cyl}},
                    KWM_cause_edge_vanishes_c,
                    {{-84.282299835, -67.616621112, -25.667850342}, {-92.833244451, -88.464190807, -37.863722137},
                     LX_CLASS_plane, LX_CLASS_cyl, true});
}

// Top's lower side plane and the round at its foot moved as the solver moves them, the rounds
// beside them made again: the round along the bottom plane meets it in a straight edge whose ends
// lie on rounds and tori only, and the new surfaces put its far end 0.212 mm behind the near one
// of an edge 0.027 long. Refused as that edge vanishing before any patch is solved (the pass by
// keep of the try that lifts a lone patch found it too, past its groups, but the first try's loss
// of tangency stood over it).
TEST_F(ToolkitTest, CorpusPlaneAndRoundMovedInRefusedAsTheBottomRoundsEdgeTurningOver)
{
    const std::array<double, 12> round{1, 3.5119449006891116e-17, 3.3869769377861405e-33, -0.075514310756908287,
                                       -3.5119449006891116e-17, 1, 1.2903703501767681e-17, 0,
                                       -2.9338059806557678e-33, -1.2903703501767681e-17, 1, 0.35003873372208716};
    const std::array<double, 12> plane{1, 1.6955854463886973e-17, 2.7753614732864864e-15, 0.28752386337355595,
                                       -1.6955854463886939e-17, 1, -1.2245892942731583e-17, 0,
                                       -2.7753614732864864e-15, 1.2245892942731536e-17, 1, 0.20765609051724709};
    ExpectRefusedAt("Top",
                    {{{-31.386683984, -93.176297584, -38.050798943}, LX_CLASS_cyl, round},
                     {{-31.408417628, -88.440814177, -38.373093141}, LX_CLASS_torus},
                     {{-32.794314751, -93.176297584, -38.172043145}, LX_CLASS_cyl},
                     {{-31.474235308, -97.853672893, -37.796342990}, LX_CLASS_torus},
                     {{-32.956411752, -88.523020957, -38.363934989}, LX_CLASS_torus},
                     {{-32.824542133, -97.818532123, -37.881305667}, LX_CLASS_torus},
                     {{-41.992637158, -67.521621083, -25.733372045}, LX_CLASS_plane, plane},
                     {{-33.510945527, -88.464190807, -37.977507365}, LX_CLASS_cyl},
                     {{-35.237069389, -87.566324149, -35.901187545}, LX_CLASS_torus},
                     {{-49.440610902, -68.465042928, -15.014829864}, LX_CLASS_cyl},
                     {{-34.011515288, -97.881333299, -36.288907720}, LX_CLASS_cyl},
                     {{-50.906478667, -51.516621143, -12.994525116}, LX_CLASS_cyl},
                     {{-44.013680092, -60.064849790, -24.034027867}, LX_CLASS_cyl}},
                    KWM_cause_edge_vanishes_c,
                    {{-63.044087975, -88.171297588, 0.000000000}, {-33.510945527, -88.464190807, -37.977507365},
                     LX_CLASS_plane, LX_CLASS_cyl, true});
}

// Two of Bottom's planes moved at a drag's second step as the class find moves them, the end wall
// pushed out 0.795 and the upper plane drawn down 0.792, their rounds made again: the plain pass
// leaves a group stalled and its curves find a smooth edge beside a round taken apart. Worked out
// again by keep, every group is met, and the curves then find two patches that met tangent with no
// tangent curve between their new surfaces: that names the refusal.
TEST_F(ToolkitTest, CorpusWallAndUpperPlaneRefusedByKeepPastTheGroupsNameWhatTheCurvesFind)
{
    GTEST_SKIP() << "the walls' edge 1186 now takes its vertex at its curve's end, and this drag is refused as the clash "
                    "its rounds make (FaceChangeClashByKeepTest)";
    ExpectRefusedAt("Bottom",
                    {{{-63.044910090, -113.171297588, -0.018495092}, LX_CLASS_plane,
                      {{1, 2.0168981552625633e-15, 3.0454315407762623e-22, 2.2737367544323206e-13, -2.0168981552625633e-15, 1,
                        4.3281754312538077e-15, 0.79539547300595359, -3.0454314534813716e-22, -4.3281754312538077e-15, 1,
                        1.2010088521960394e-07}}},
                     {{-63.049948933, -114.222180927, -48.481459124}, LX_CLASS_cyl},
                     {{-110.628692207, -115.390132617, -0.018563427}, LX_CLASS_torus},
                     {{-15.736322919, -116.110369717, -0.021045350}, LX_CLASS_torus},
                     {{-63.039871322, -114.222195562, 48.444468621}, LX_CLASS_cyl},
                     {{-63.039871031, -145.671304302, 44.638118522}, LX_CLASS_plane,
                      {{1, 1.2872582516242482e-16, -1.4713412012156117e-15, 1.7946571517768461e-07, -1.2872582516242526e-16, 1,
                        -3.1005708641539059e-16, 0.069323400860781703, 1.4713412012156117e-15, 3.1005708641539079e-16, 1,
                        -0.79236874280312009}}},
                     {{-85.530847890, -177.120413100, 40.831763324}, LX_CLASS_cyl},
                     {{-40.554340416, -177.120413100, 40.831773511}, LX_CLASS_cyl},
                     {{-61.252017581, -153.702807332, 44.229464393}, LX_CLASS_cyl},
                     {{-63.044910668, -139.950891180, 45.218107555}, LX_CLASS_cyl},
                     {{-64.837803940, -153.702806557, 44.229463515}, LX_CLASS_cyl}},
                    KWM_cause_tangency_lost_c,
                    {{-80.041637379, -178.555755950, 30.782165885}, {-80.208409557, -178.686149309, 22.820141601}, LX_CLASS_bsurf,
                     LX_CLASS_bsurf});
}

// Four of Bottom's cylinders moved across their axes as the class find moves them, their rounds made
// again. Under the reading of cylinders beside free-form faces as walls, the pass by keep gives up
// at once at a lone patch that found no reshape before its first step, so that refusal names
// nothing; under the other reading a group no try by keep fits is refused where its closest try
// missed (the fillet's upper corner patch against the round rolled along the moved half cylinder,
// creased as read). That names the refusal, not what the plain pass ran into having given a group
// up.
TEST_F(ToolkitTest, CorpusCylindersMovedAcrossRefusedUnnamedUnderTheWallsReadingNameTheOtherReadingsGroup)
{
    const std::array<double, 12> across{1, 1.0019541578072784e-31, 2.3261402770845342e-34, 0.53941402659460636,
                                        -1.0019541578072784e-31, 1, 3.4663103869039953e-24, 0,
                                        -2.3261402770845342e-34, -3.4663103869039953e-24, 1, 1.5513018757594421e-08};
    const std::array<double, 12> over{1, 9.989226527490126e-32, 1.5932285563636028e-38, 0.53941402659460636,
                                      -9.989226527490126e-32, 1, 3.4663103869039953e-24, 0,
                                      -1.5932285563636028e-38, -3.4663103869039953e-24, 1, 1.5513018758461783e-08};
    const std::array<double, 12> last{1, 9.985349000079803e-32, 1.5926430659784263e-38, 0.53941402659460636,
                                      -9.985349000079803e-32, 1, 3.4663103872141972e-24, 0,
                                      -1.5926430659784263e-38, -3.4663103872141972e-24, 1, 1.5513018758461783e-08};
    ExpectRefusedAt("Bottom",
                    {{{-53.044082163, -209.575655395, -0.018509928}, LX_CLASS_cyl, across},
                     {{-61.328239913, -211.002842904, -10.109234299}, LX_CLASS_cyl},
                     {{-61.328238240, -211.002844408, 10.072214123}, LX_CLASS_cyl},
                     {{-53.037646918, -217.284563111, -0.018511212}, LX_CLASS_torus},
                     {{-73.044082163, -209.578739770, -0.018509369}, LX_CLASS_cyl, across},
                     {{-64.761541416, -211.002842904, -10.108907015}, LX_CLASS_cyl},
                     {{-64.761539893, -211.002844334, 10.071887547}, LX_CLASS_cyl},
                     {{-73.050519622, -217.284582528, -0.018510641}, LX_CLASS_torus},
                     {{-63.044082163, -221.171297588, -0.018511399}, LX_CLASS_cyl, over},
                     {{-64.781134542, -219.671296569, -14.163094088}, LX_CLASS_cyl},
                     {{-61.308659773, -219.671296569, -14.163332677}, LX_CLASS_cyl},
                     {{-75.049391213, -219.068390284, -0.018510933}, LX_CLASS_torus},
                     {{-51.038774806, -219.068406643, -0.018511451}, LX_CLASS_torus},
                     {{-61.308657637, -219.671298607, 14.126310070}, LX_CLASS_cyl},
                     {{-64.781132406, -219.671298607, 14.126072005}, LX_CLASS_cyl},
                     {{-63.044082163, -211.323038574, -0.018509912}, LX_CLASS_cyl, last}},
                    KWM_cause_tangency_lost_c,
                    {{-61.3, -204.3, 10.2}, {-61.328238240, -211.002844408, 10.072214123}, LX_CLASS_bsurf, LX_CLASS_cyl});
}

// The sink's deck planes raised 0.37 together, as the class find moves them. A handle stands on
// the deck: its rounded end meets a free-form face in an edge 0.109 long that rises only 0.030
// off the deck to a corner the change leaves. The raised deck lies past the whole edge, so its
// corner on the deck would have to run past the far one: the edge goes, and the refusal names it
// (it named the corner on the deck as asking a new edge).
TEST_F(ToolkitTest, CorpusDeckRaisedPastAHandlesFootEdgeRefusedAsThatEdgeVanishing)
{
    const std::array<double, 12> up{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0.37040233925650057};
    ExpectRefusedAt("MODERN_Sink_1",
                    {{{173.730425407, 379.571747626, 87.0}, LX_CLASS_plane, up},
                     {{178.523279675, 380.675277861, 87.0}, LX_CLASS_plane, up},
                     {{172.784998589, 380.674583461, 87.0}, LX_CLASS_plane, up}},
                    KWM_cause_edge_vanishes_c,
                    {{172.129738001, 380.675277861, 87.349999988}, {172.981674522, 373.179012462, 92.159509608},
                     LX_CLASS_cyl, LX_CLASS_bsurf, true},
                    3);
}
