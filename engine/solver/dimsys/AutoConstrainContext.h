// The context of the running auto-constrain call, which the library's callbacks read: the
// dimension system, the list that receives the bonds it makes with their label, and the list
// that receives found relationships. Process-wide, so only one such call runs at a time.
#pragma once

#include <vector>

#include "solver/dimsys/DimSysRecords.h"

namespace ZEMUNIT015 {

class Bond;
class DimSys;

struct AutoConstrainContext {
  DimSys* dimSys = nullptr;
  std::vector<Bond*>* bonds = nullptr;
  const char* bondLabel = nullptr;
  std::vector<BRLFoundRelationship>* found = nullptr;

  static AutoConstrainContext& Current();
};

// Saves the context and the kernel's two error-counting switches, sets what its kind sets,
// switches counting off, and restores all six on leaving, also when an exception passes.
class AutoConstrainContextGuard {
 public:
  // Plain.
  AutoConstrainContextGuard();
  // Current.
  explicit AutoConstrainContextGuard(DimSys* dimSys);
  // Bonds.
  AutoConstrainContextGuard(DimSys* dimSys, std::vector<Bond*>* bonds, const char* label);
  // Found.
  AutoConstrainContextGuard(DimSys* dimSys, std::vector<BRLFoundRelationship>* found);
  ~AutoConstrainContextGuard();
  AutoConstrainContextGuard(const AutoConstrainContextGuard&) = delete;
  AutoConstrainContextGuard& operator=(const AutoConstrainContextGuard&) = delete;

 private:
  AutoConstrainContext m_saved;
  bool m_countArgumentErrors;
  bool m_countOtherErrors;
};

}  // namespace ZEMUNIT015
