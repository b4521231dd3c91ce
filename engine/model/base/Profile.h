// Profile: a 2D profile of a part.
#pragma once

#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

class Profile : public TaggedEntity {};

}  // namespace ZEMUNIT015
