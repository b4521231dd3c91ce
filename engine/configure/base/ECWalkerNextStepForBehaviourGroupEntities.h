// The walk of a blend's behaviour group through identical and same-shape classes: up, down,
// through member class references, and across the symmetric relations of identical classes.
#pragma once

#include "configure/base/ECWalkerNextStep.h"

namespace ZEMUNIT015 {

class ECWalkerNextStepForBehaviourGroupEntities : public ECWalkerNextStep {
 public:
  void NextECs(const EquivalenceClass* equivalenceClass,
               std::vector<EquivalenceClass*>& out) override;
};

}  // namespace ZEMUNIT015
