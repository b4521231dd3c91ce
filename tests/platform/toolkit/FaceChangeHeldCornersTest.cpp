// Corners of a group of reshaped patches that the patches' own edges do not pin, the faces there
// tangent to each other: a face outside the group meets the corner but borders none of its
// patches there, or the corner ends an edge the change keeps between two faces outside. The
// corner stays on that face, or on that edge's curve; before, it slid along the faces it was held
// to (5e-5 mm off a face a corner patch closes to a point on, 4.5e-4 mm off the edge of two faces
// that stay, 1.9e-3 mm off a cone's edge with a torus) and the change was refused as needing a
// new edge. And a group's patch whose edge runs along the end of its neighbour's surface stays
// on that surface, not on its continuation past the end.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kwmtest;

namespace {

const std::vector<BottomDrag> kDrags = {
    // A boss's top pulled down: a corner patch between two rounds closes to a point on a face
    // it only touches there, and another group's corner lies on the edge of two faces that stay.
    {"corner on a face it only touches",
     {-74.195285287, -190.945530608, 22.500000842},
     {-4.0724626291466408e-08, 9.9743266008932549e-24, -0.53941402659460636},
     {{{-81.626264688, -178.434904966, 22.763605341}, LX_CLASS_cyl},
      {{-78.350766429, -194.106590332, 21.589643315}, LX_CLASS_torus},
      {{-77.212229980, -192.984133241, 23.307919517}, LX_CLASS_torus},
      {{-64.837805744, -201.973477387, 22.792893354}, LX_CLASS_cyl}},
     // The edge between two of the patches the change reshapes together parts from one of them
     // by up to 7e-6 mm (1e-7 as read) and its tolerance grows to cover it: not asked yet.
     {1, 2, 0.5},
     false},
};

// A floor of Bottom's pulled down with its rounds made again: the corner patches between the
// rounds and the wall close to a point on the edge of a cone and a torus that stay, tangent to
// each other there, and that point slides along the edge as the patches follow.
const std::vector<BottomDrag> kAlongKeptEdges = {
    {"corners on the edge of a cone and a torus that stay",
     {-63.049949224, -145.671290816, -44.675118522},
     {8.606097878782748e-08, -0.033243170333079775, -0.37997184753550783},
     {{{-63.044917184, -147.027196434, -44.232247429}, LX_CLASS_cyl},
      {{-80.837810566, -134.263014021, -45.379203737}, LX_CLASS_cyl},
      {{-62.044917350, -121.438662892, -46.531468507}, LX_CLASS_cyl},
      {{-63.049948933, -114.222180927, -48.481459124}, LX_CLASS_cyl},
      {{-63.049542428, -177.120400764, -40.868777916}, LX_CLASS_cyl}},
     // At twice the motion the patches lose their tangency to the rounds.
     {1, 0.5}},
};

// The plane across Bottom's middle pushed along its normal with the rounds at its ends made
// again: the corner patch beside it is reshaped with the long patch behind it, whose far edge runs
// along its neighbour's surface bound. Read past that bound the neighbour's surface runs on: the
// group solve slid the edge onto that continuation (1.2e-3 mm off the face) and the reshape's own
// check read it there too; the corner where the plane meets its torus came off their contact, and
// the change was refused as a new edge. Read within the bound, the group fits no reshape and its
// member that may stay is left as it is.
const std::vector<BottomDrag> kAlongNeighbourBounds = {
    {"patches reshaped beside a neighbour's surface bound",
     {-63.044910090, -113.171297588, -0.018495092},
     {0, -0.53941402659459925, -8.1449251990232166e-08},
     {{{-63.049948933, -114.222180927, -48.481459124}, LX_CLASS_cyl},
      {{-110.628692207, -115.390132617, -0.018563427}, LX_CLASS_torus},
      {{-15.736322919, -116.110369717, -0.021045350}, LX_CLASS_torus},
      {{-63.039871322, -114.222195562, 48.444468621}, LX_CLASS_cyl}}},
};

} // namespace

TEST_F(ToolkitTest, CorpusGroupCornersStayOnTheFacesTheyOnlyTouch)
{
    ExpectBottomDragsKeepShape(kDrags);
}

TEST_F(ToolkitTest, CorpusGroupCornersStayOnTheEdgesTheChangeKeeps)
{
    ExpectBottomDragsKeepShape(kAlongKeptEdges);
}

TEST_F(ToolkitTest, CorpusGroupPatchesStayWithinTheirNeighboursBounds)
{
    ExpectBottomDragsKeepShape(kAlongNeighbourBounds);
}
