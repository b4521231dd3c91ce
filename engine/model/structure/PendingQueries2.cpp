#include "foundation/NotBuilt.h"
#include "model/structure/ContourFlange.h"

namespace ZEMUNIT015 {

}  // namespace ZEMUNIT015
