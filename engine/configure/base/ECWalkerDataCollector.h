// What an equivalence-class walk takes from each class it reaches: the class itself, its members,
// or its references and their ref-def pairs.
#pragma once

#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class EquivalenceClass;
class Object;
class Reference;

class ECWalkerDataCollector {
 public:
  virtual void GatherData(const EquivalenceClass* equivalenceClass) = 0;
  virtual ~ECWalkerDataCollector() = default;
};

class ECWalkerECCollector : public ECWalkerDataCollector {
 public:
  void GatherData(const EquivalenceClass* equivalenceClass) override;
  const std::vector<EquivalenceClass*>& GetUsingECs() const { return m_classes; }

 private:
  std::vector<EquivalenceClass*> m_classes;
};

class ECWalkerMemberCollector : public ECWalkerDataCollector {
 public:
  void GatherData(const EquivalenceClass* equivalenceClass) override;
  const std::vector<Object*>& GetMembers() const { return m_members; }

 private:
  std::vector<Object*> m_members;
};

// Member references go to both lists; a member class reference gives the pairs of the class it
// refers to, seen through its instance, to the pairs only.
class ECWalkerReferencesCollector : public ECWalkerDataCollector {
 public:
  ECWalkerReferencesCollector(bool includeHead, bool includeMembers)
      : m_includeHead(includeHead), m_includeMembers(includeMembers) {}
  void GatherData(const EquivalenceClass* equivalenceClass) override;
  const std::vector<Reference*>& GetReferences() const { return m_references; }
  const std::vector<RefDefPair>& GetRDPs() const { return m_pairs; }

 private:
  std::vector<Reference*> m_references;
  std::vector<RefDefPair> m_pairs;
  bool m_includeHead;
  bool m_includeMembers;
};

}  // namespace ZEMUNIT015
