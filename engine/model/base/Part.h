// Part: the persistent object grouping the parent bodies of one modelled part.
#pragma once

#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

class Part : public TaggedEntity {};

}  // namespace ZEMUNIT015
