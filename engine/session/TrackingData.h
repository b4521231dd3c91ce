// One tracking record handed to the host. Declared ahead of its own Part.
#pragma once

#include "model/base/Entity.h"

namespace ZEMUNIT015 {

class TrackingData : public Entity {
 public:
  ~TrackingData() override;
};

}  // namespace ZEMUNIT015
