// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/ZEMBody.h"

#include "model/base/ReferenceBase.h"

namespace ZEMUNIT015 {

class Pattern;

class Reference : public ReferenceBase {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeReference;

  explicit Reference(Interaction* session) : ReferenceBase(session) {}
  int32_t GetEntityTag() const;
  int32_t GetAttTag() const;
  // The session's references on a kernel entity.
  static void FindInteractionReferences(Interaction* session, int32_t entity,
                                        std::vector<Reference*>& out, bool firstOnly);
  // Appends the bound patterns, less those that ignore this reference's face.
  void GetFilteredFacePatterns(std::vector<Pattern*>& patterns) const;
  static void FindInteractionReferencesForBody(Interaction* session, const ZEMBody& body,
                                               std::vector<Reference*>& out);
  static void FindInteractionReferencesForConstructionBodiesOnly(Interaction* session,
                                                                 const ZEMBody& body,
                                                                 std::vector<Reference*>& out);
  static void FindInteractionReferencesGroupsForParentBodyOnly(Interaction* session,
                                                               const ZEMBody& body,
                                                               std::vector<int32_t>& out);
};

}  // namespace ZEMUNIT015
