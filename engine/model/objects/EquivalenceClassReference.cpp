#include "model/objects/EquivalenceClassReference.h"

#include "foundation/ObjectComparison.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

EquivalenceClassReference::EquivalenceClassReference(Interaction* session,
                                                     EquivalenceClass* equivalenceClass,
                                                     Instance* instance)
    : ReferenceBase(session, instance), m_class(equivalenceClass) {
  SetObjectType(kObjectType);
  if (session != nullptr && (equivalenceClass != nullptr || instance != nullptr)) ObjectCreated();
}

EquivalenceClassReference* EquivalenceClassReference::Create(Interaction* session,
                                                             EquivalenceClass* equivalenceClass,
                                                             Instance* instance,
                                                             ZEM::ResultType*, bool* existed) {
  if (session == nullptr || equivalenceClass == nullptr || instance == nullptr ||
      instance->GetInteraction() != session ||
      instance->GetZEMPart() != equivalenceClass->GetOwningPart())
    return nullptr;
  std::vector<EquivalenceClassReference*> found;
  session->FindInEquivalenceClassReferenceMap(equivalenceClass, instance, found);
  if (!found.empty()) {
    if (existed != nullptr) *existed = true;
    return found.front();
  }
  auto* reference = new EquivalenceClassReference(session, equivalenceClass, instance);
  reference->RegisterWithInteraction();
  instance->AddEquivalenceClassReference(reference);
  return reference;
}

RollableEntity* EquivalenceClassReference::RollbackCreateState() {
  auto* state = new EquivalenceClassReference(nullptr);
  CopyToState(state);
  return state;
}

void EquivalenceClassReference::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<EquivalenceClassReference*>(state) != nullptr) RestoreState(state);
}

void EquivalenceClassReference::CopyToState(RollableEntity* state) {
  ReferenceBase::CopyToState(state);
  if (auto* copy = dynamic_cast<EquivalenceClassReference*>(state)) copy->m_class = m_class;
}

void EquivalenceClassReference::RestoreState(RollableEntity* state) {
  ReferenceBase::RestoreState(state);
  if (auto* copy = dynamic_cast<EquivalenceClassReference*>(state)) m_class = copy->m_class;
}

void EquivalenceClassReference::Destroy() {
  std::vector<EquivalenceClass*> holders;
  GetEquivalenceClasses(holders);
  for (EquivalenceClass* holder : holders)
    if (holder->HasMember(this)) holder->RemoveMember(this);
  if (Instance* instance = GetInstance()) instance->RemoveEquivalenceClassReference(this);
  ReferenceBase::Destroy();
}

int EquivalenceClassReference::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* reference = other != nullptr && other->GetObjectType() == kObjectType
                        ? dynamic_cast<EquivalenceClassReference*>(other)
                        : nullptr;
  if (reference == nullptr) return 1;
  r = CompareObjectPointers(GetInstance(), reference->GetInstance(), mode);
  if (r == 0) r = CompareObjectPointers(m_class, reference->m_class, mode);
  return r;
}

EquivalenceClass* EquivalenceClassReference::GetParentEquivalenceClass() const {
  std::vector<EquivalenceClass*> holders;
  GetEquivalenceClasses(holders);
  return holders.size() == 1 ? holders.front() : nullptr;
}

void EquivalenceClassReference::GetParentEquivalenceClasses(
    std::vector<EquivalenceClass*>& out) const {
  GetEquivalenceClasses(out);
}

void EquivalenceClassReference::GetReferences(bool includeHead,
                                              std::vector<RefDefPair>& out) const {
  if (m_class == nullptr) return;
  std::vector<RefDefPair> pairs;
  m_class->GetAllReferences(pairs, includeHead);
  for (RefDefPair& pair : pairs) out.emplace_back(pair.first, GetInstance());
}

RefDefPair EquivalenceClassReference::GetRefDefPair() const {
  return RefDefPair(m_class != nullptr ? m_class->GetTag() : 0, GetInstance());
}

}  // namespace ZEMUNIT015
