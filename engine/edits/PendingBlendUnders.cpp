// Edits of other work, declared so that their callers can be built.
#include "edits/Model.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

int Model::FaceMakeBlendUnders(Interaction*, int, int*, KWM_blend_data_s*,
                               KWM_FACE_make_blend_unders_o_s*, int*, int**,
                               KWM_ENTITY_track_r_s*, bool, std::vector<int>*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
