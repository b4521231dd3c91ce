#include "finders/patterns/NotchBlendFinder.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool NotchBlendFinder::FaceIsNotchBlend(int32_t, BlendDataUnit*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
