#include "configure/base/ECWalkerNextStep.h"

#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"

namespace ZEMUNIT015 {

namespace {

void AppendMemberClasses(const EquivalenceClass* equivalenceClass,
                         std::vector<EquivalenceClass*>& out) {
  for (Object* member : equivalenceClass->GetMembers())
    if (member != nullptr && member->GetObjectType() == EquivalenceClass::kObjectType)
      if (auto* below = dynamic_cast<EquivalenceClass*>(member)) out.push_back(below);
}

}  // namespace

void ECWalkerDownwards::NextECs(const EquivalenceClass* equivalenceClass,
                                std::vector<EquivalenceClass*>& out) {
  if (equivalenceClass != nullptr) AppendMemberClasses(equivalenceClass, out);
}

void ECWalkerUpwards::NextECs(const EquivalenceClass* equivalenceClass,
                              std::vector<EquivalenceClass*>& out) {
  if (equivalenceClass == nullptr) return;
  std::vector<Instance*> instances;
  equivalenceClass->GetParents(out, instances);
}

void ECWalkerFilteredNeighbours::NextECs(const EquivalenceClass* equivalenceClass,
                                         std::vector<EquivalenceClass*>& out) {
  if (equivalenceClass == nullptr) return;
  std::vector<EquivalenceClass*> neighbours;
  std::vector<Instance*> instances;
  equivalenceClass->GetParents(neighbours, instances);
  AppendMemberClasses(equivalenceClass, neighbours);
  for (EquivalenceClass* neighbour : neighbours)
    if (neighbour != nullptr && m_kept.count(neighbour->GetType()) != 0) out.push_back(neighbour);
}

}  // namespace ZEMUNIT015
