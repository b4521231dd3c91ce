#include "configure/base/ECWalkerNextStepForBehaviourGroupEntities.h"

#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/Instance.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

namespace {

bool IsGroupedType(const EquivalenceClass* cls) {
  return cls->GetType() == ZEM::EquivalenceClassTypeIdentical ||
         cls->GetType() == ZEM::EquivalenceClassTypeSameShape;
}

// The identical classes that hold the other end of each symmetric relation of the head.
void AppendSymmetricPartners(const EquivalenceClass* cls, std::vector<EquivalenceClass*>& out) {
  Reference* head = cls->GetHeadReference();
  if (head == nullptr) return;
  std::vector<Object*> owners;
  head->GetObjects(owners);
  for (Object* owner : owners) {
    if (owner == nullptr || owner->GetObjectType() != ZEM::ObjectTypeRelation) continue;
    auto* relation = static_cast<Relation*>(owner);
    if (relation->GetType() != ZEM::RelationTypeSymmetric) continue;
    for (Reference* other : relation->GetReferences()) {
      if (other == nullptr || other == head) continue;
      std::vector<Object*> holders;
      other->GetObjects(holders);
      for (Object* holder : holders) {
        if (holder == nullptr || holder->GetObjectType() != ZEM::ObjectTypeEquivalenceClass)
          continue;
        auto* partner = static_cast<EquivalenceClass*>(holder);
        if (partner->GetType() == ZEM::EquivalenceClassTypeIdentical) out.push_back(partner);
      }
    }
  }
}

}  // namespace

void ECWalkerNextStepForBehaviourGroupEntities::NextECs(const EquivalenceClass* equivalenceClass,
                                                        std::vector<EquivalenceClass*>& out) {
  if (equivalenceClass == nullptr || !IsGroupedType(equivalenceClass)) return;
  std::vector<Instance*> instances;
  equivalenceClass->GetParents(out, instances);
  for (Object* member : equivalenceClass->GetMembers()) {
    if (member == nullptr) continue;
    if (member->GetObjectType() == ZEM::ObjectTypeEquivalenceClass) {
      out.push_back(static_cast<EquivalenceClass*>(member));
    } else if (member->GetObjectType() == ZEM::ObjectTypeEquivalenceClassReference) {
      EquivalenceClass* inner = static_cast<EquivalenceClassReference*>(member)->GetEquivalenceClass();
      if (inner != nullptr) out.push_back(inner);
    }
  }
  if (equivalenceClass->GetType() == ZEM::EquivalenceClassTypeIdentical)
    AppendSymmetricPartners(equivalenceClass, out);
}

}  // namespace ZEMUNIT015
