#include "configure/base/ECWalkerDataCollector.h"

#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"

namespace ZEMUNIT015 {

void ECWalkerECCollector::GatherData(const EquivalenceClass* equivalenceClass) {
  if (equivalenceClass != nullptr)
    m_classes.push_back(const_cast<EquivalenceClass*>(equivalenceClass));
}

void ECWalkerMemberCollector::GatherData(const EquivalenceClass* equivalenceClass) {
  if (equivalenceClass == nullptr) return;
  const std::vector<Object*>& members = equivalenceClass->GetMembers();
  m_members.insert(m_members.end(), members.begin(), members.end());
}

void ECWalkerReferencesCollector::GatherData(const EquivalenceClass* equivalenceClass) {
  if (equivalenceClass == nullptr) return;
  if (m_includeMembers) {
    for (Object* member : equivalenceClass->GetMembers()) {
      if (member == nullptr) continue;
      if (member->GetObjectType() == Reference::kObjectType) {
        if (auto* reference = dynamic_cast<Reference*>(member)) {
          m_references.push_back(reference);
          m_pairs.push_back(reference->GetRefDefPair());
        }
      } else if (member->GetObjectType() == EquivalenceClassReference::kObjectType) {
        if (auto* holder = dynamic_cast<EquivalenceClassReference*>(member))
          holder->GetReferences(m_includeHead, m_pairs);
      }
    }
  }
  if (m_includeHead) {
    if (Reference* head = equivalenceClass->GetHeadReference()) {
      m_references.push_back(head);
      m_pairs.push_back(head->GetRefDefPair());
    }
  }
}

}  // namespace ZEMUNIT015
