// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/ReferenceBase.h"

namespace ZEMUNIT015 {

class Reference : public ReferenceBase {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeReference;

  explicit Reference(Interaction* session) : ReferenceBase(session) {}
  int32_t GetEntityTag() const;
  int32_t GetAttTag() const;
  ZEM::ReferenceBehaviour GetBehaviour() const;
  // The session's references standing on the entity.
  static void FindInteractionReferences(Interaction* session, int32_t entity,
                                        std::vector<Reference*>& out, bool firstOnly);
};

}  // namespace ZEMUNIT015
