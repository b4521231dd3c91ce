// Declared ahead of its own subsystem: the dimension system's name for reports. The class's own
// operations come with it.
#pragma once

#include <string>

namespace ZEMUNIT015 {

class DimSys {
 public:
  virtual ~DimSys() = default;
  virtual std::string GetDimSysName(bool shortForm) const = 0;
};

}  // namespace ZEMUNIT015
