// A point: three coordinates.
#pragma once

#include <zem/detail/Vector3.h>

namespace ZEM {

class Position : public detail::Vector3 {
 public:
  using Vector3::Vector3;
};

}  // namespace ZEM
