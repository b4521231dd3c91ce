// A contour flange a test owns: only its identity is read, nothing of it is rolled back.
#pragma once

#include "model/structure/ContourFlange.h"

namespace ZEMUNIT015 {

class KeyFlange : public ContourFlange {
 public:
  using ContourFlange::ContourFlange;
  RollableEntity* RollbackCreateState() override { return nullptr; }
  void RollbackRestoreState(RollableEntity*) override {}
  void CopyToState(RollableEntity*) override {}
  void RestoreState(RollableEntity*) override {}
};

}  // namespace ZEMUNIT015
