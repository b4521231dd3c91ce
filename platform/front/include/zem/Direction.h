// A vector: three components, stored as given (not normalised).
#pragma once

#include <zem/detail/Vector3.h>

namespace ZEM {

class Direction : public detail::Vector3 {
 public:
  using Vector3::Vector3;
};

}  // namespace ZEM
