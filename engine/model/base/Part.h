// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>

#include "foundation/ZEMBody.h"

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Profile;
class ThreeDSketch;

class Part : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypePart;

  explicit Part(Interaction* session) : SerializableObject(session) {}

  void RemoveProfile(Profile* profile);
  void RemoveSketch(ThreeDSketch* sketch);
  void SwapToAlternate(const std::map<ZEMBody, ZEMBody>& alternates);
};

}  // namespace ZEMUNIT015
