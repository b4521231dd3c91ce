// Conversions between the C records of blends and chamfers and the stored
// labels, and the release of identification results by walking their layout.
#pragma once

#include "BodyData.h"

#include <kwm/kwm.h>

#include <vector>

namespace kwm {

// A chain of the answer: its faces and, per face, the blend data.
struct Chain {
    std::vector<int> faces;
    std::vector<Label> details;
};

class Records {
public:
    // Checked copies (18062 for empty face sets or counts that do not match).
    static Label FromBlend(const KWM_blend_data_s &data);
    static Label FromChamfer(const KWM_chamfer_data_s &data);
    // Fills a 64-byte detail record with kernel memory.
    static void ToDetail(const Label &label, KWM_blend_data_s &out);
    static void FreeDetail(KWM_blend_data_s &detail);
    // The whole answer, all or nothing.
    static void ToResult(const std::vector<Chain> &chains, bool details, KWM_FACE_identify_blends_r_s &out);
    static void FreeResult(KWM_FACE_identify_blends_r_s &result);
};

} // namespace kwm
