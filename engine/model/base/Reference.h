// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"

#include "model/base/ReferenceBase.h"

namespace ZEMUNIT015 {

class Section;
class VirtualVertex;

class Reference : public ReferenceBase {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeReference;

  explicit Reference(Interaction* session) : ReferenceBase(session) {}
  int32_t GetEntityTag() const;
  int32_t GetAttTag() const;

  static Reference* Create(Interaction* session, int32_t entity, Instance* instance,
                           ZEM::ResultType* result = nullptr);
  void SwapToAlternate() override;
  RefDefPair GetRefDefPair() const;
  bool GetIsDangling() const;
  Section* DoesReferToSections() const;
  bool IsVirtualVertexPointReference(std::vector<VirtualVertex*>& vertices) const;
  static void FindInteractionReferences(Interaction* session, int32_t entity,
                                        std::vector<Reference*>& out, bool firstOnly);
  static void FindInteractionReferencesForBody(Interaction* session, const ZEMBody& body,
                                               std::vector<Reference*>& out);
};

}  // namespace ZEMUNIT015
