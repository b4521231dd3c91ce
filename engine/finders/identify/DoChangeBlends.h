// Rewrites blend faces with new blend data (parameters, convexity, unders); whatever depends on
// the blends follows through the face changer. 50 when a coincident control no longer holds and
// none of the blends is in it, 5 when the face change fails.
#pragma once

#include <zem/Enums.h>

#include <vector>

namespace ZEMUNIT015 {

class BlendDataUnit;
class Interaction;

ZEM::ResultType DoChangeBlends(Interaction& session, const std::vector<BlendDataUnit>& blends);

}  // namespace ZEMUNIT015
