// Where an equivalence-class walk goes from a class: down to its member classes, up to its
// parents, or to the neighbours of chosen types in both directions.
#pragma once

#include <zem/Enums.h>

#include <set>
#include <vector>

namespace ZEMUNIT015 {

class EquivalenceClass;

class ECWalkerNextStep {
 public:
  // Appends the classes to walk next, in the order they are to be walked.
  virtual void NextECs(const EquivalenceClass* equivalenceClass,
                       std::vector<EquivalenceClass*>& out) = 0;
  virtual ~ECWalkerNextStep() = default;
};

// The members that are classes themselves, in member order.
class ECWalkerDownwards : public ECWalkerNextStep {
 public:
  void NextECs(const EquivalenceClass* equivalenceClass,
               std::vector<EquivalenceClass*>& out) override;
};

// The parent classes, a class seen through an instance giving the class that holds its reference.
class ECWalkerUpwards : public ECWalkerNextStep {
 public:
  void NextECs(const EquivalenceClass* equivalenceClass,
               std::vector<EquivalenceClass*>& out) override;
};

// Parents then member classes, only those of a kept type; with nothing kept the walk stays put.
class ECWalkerFilteredNeighbours : public ECWalkerNextStep {
 public:
  void KeepECType(ZEM::EquivalenceClassType type) { m_kept.insert(type); }
  void NextECs(const EquivalenceClass* equivalenceClass,
               std::vector<EquivalenceClass*>& out) override;

 private:
  std::set<ZEM::EquivalenceClassType> m_kept;
};

}  // namespace ZEMUNIT015
