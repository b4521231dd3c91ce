// A configure handler base for solver tests: the sheet-metal and pattern requests succeed
// without doing anything, and no pair counts as expanded.
#pragma once

#include "configure/base/ConfigureCallbackHandler.h"

namespace ZEMUNIT015 {

class PassiveCallbackHandler : public ConfigureCallbackHandler {
 public:
  bool AddSupportsFromConnector(Connector*) override { return true; }
  bool AddSupportsFromPlateDirectionGeometry(Plate2*) override { return true; }
  bool AddSupportsFromCFConstructionGeometry(Plate2*, ContourFlange*) override { return true; }
  bool AddSupportsFromPlateConnector(Plate2*, int32_t) override { return true; }
  bool AddSupportsFromFacePatternPosition(Pattern*, int32_t) override { return true; }
  bool CheckSeedProcessedByAddSupports(const RefDefPair&) override { return false; }
};

}  // namespace ZEMUNIT015
