// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/ZEMBody.h"

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Part;

class Profile : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeProfile;

  explicit Profile(Interaction* session) : SerializableObject(session) {}
  Part* GetPart() const;
  const std::vector<ZEMBody>& GetWireBodies() const;
};

}  // namespace ZEMUNIT015
