// What one evaluation leaves behind: solved geometry, changes, statuses, excitation and the
// over-defined regions. Dropping it is the whole of undo.
#pragma once

#include "Change.h"
#include "Geometry.h"
#include "Region.h"
#include "Choice.h"

#include <map>
#include <unordered_map>
#include <vector>

#include <tesk/tesk.h>

namespace TESK150101 {

struct Node;
struct GNode;

struct Solution {
    bool refused = false;                                   // a specific drag the model refused
    std::unordered_map<const GNode*, Geometry<double>> geometry;   // solved state of plain geometry
    std::unordered_map<const GNode*, Change> changes;
    std::unordered_map<const Node*, int> status;
    std::unordered_map<const Node*, int> excitation;
    std::unordered_map<const Node*, double> values;         // values of the dimensions used
    std::unordered_map<const Node*, Choice> choices;        // senses chosen at the start
    std::vector<Region> regions;
    // Where each dimension now acts on a geometry: its parameters (curved geometry) and point.
    struct Help { double parameter[2] = {0, 0}; Vec3<double> point; bool hasParameter = false; };
    std::map<std::pair<const GNode*, const Node*>, Help> help;
    std::unordered_map<const GNode*, std::vector<double>> controlPoints;   // reshaped spline curves
    bool regionsUnidentified = false;                       // a conflict the bounded search could not isolate
};

} // namespace TESK150101
