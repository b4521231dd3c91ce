// One row of the fixed table of diagnostics stages: the "::" path of its name, the main
// functions that report it and whether its call count is reported.
#pragma once

namespace ZEMUNIT015 {

struct InfoCollectorStage {
  static constexpr int kCount = 339;

  const char* name;
  int mainFunctions;
  bool countReported;

  // Null outside 0 to 338.
  static const InfoCollectorStage* Find(int stage);
};

}  // namespace ZEMUNIT015
