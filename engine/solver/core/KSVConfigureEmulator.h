// One way of doing the solver library's configure step in the program itself: it is given the
// geometry nodes and asks them for their supports.
#pragma once

#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class GNode;
class KSVEmulator;

class KSVConfigureEmulator {
 public:
  explicit KSVConfigureEmulator(KSVEmulator* holder) : m_holder(holder) {}
  KSVConfigureEmulator(const KSVConfigureEmulator&) = delete;
  KSVConfigureEmulator& operator=(const KSVConfigureEmulator&) = delete;
  virtual ~KSVConfigureEmulator() = default;

  virtual void AddNode(GNode* node) = 0;
  virtual DimSysConfigureResult Configure() = 0;

 protected:
  // Not owned.
  KSVEmulator* m_holder;
};

}  // namespace ZEMUNIT015
