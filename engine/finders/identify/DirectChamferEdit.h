// The direct edit of chamfer chains: the chamfers rebuilt with their new parameters in one
// toolkit face change, without configure or solve.
#pragma once

#include <zem/Enums.h>

#include <vector>

namespace ZEMUNIT015 {

class ChamferDataUnit;
class EditChamfersOptions;
class Interaction;

// 0, or 5 when the face change fails.
ZEM::ResultType DoEditChamfers(Interaction* session,
                               const std::vector<std::vector<ChamferDataUnit>>& chains,
                               EditChamfersOptions& options);

}  // namespace ZEMUNIT015
