// What the numerical table says about one dimension, read once per evaluation.
#pragma once

namespace TESK150101 {

struct GNode;

struct BondData {
    int kind = -1;
    double value = 0;
    bool rigid = true;
    GNode* planarReference = nullptr;
    GNode* directedGeometry = nullptr;
    int halfSpace[4] = {0, 0, 0, 0};
    int dimensionTo[4] = {0, 0, 0, 0};
    bool minorRadius[4] = {false, false, false, false};
    bool hasHelp[4] = {false, false, false, false};     // a help point given for the geometry
    double help[4][3] = {};
};

} // namespace TESK150101
