// Finding and making transform entities, and transforming geometry records.
#pragma once

#include "Geom.h"
#include "Transf.h"

namespace lxk {

class TransfStore {
 public:
  static Transf& Make(const double m[16]);
  static Transf& Get(Tag tag);
  // Transforms a geometry's record in place (journalled); dependent profiles and
  // offset bases follow.
  static void Apply(Geom& g, const Transf& t);
};

}  // namespace lxk
