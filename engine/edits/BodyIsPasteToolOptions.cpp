/*
 * Carries the one member of the paste-tool options defined out of line.
 */
#include "edits/BodyIsPasteToolOptions.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

KWM_options_s BodyIsPasteToolOptions::GetOptions() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
