// The relations two-sided, then the connectors; equal: an inner record first.
#pragma once

namespace ZEMUNIT015 {

struct BendRadiusChangeData;

struct BendRadiusChangeDataLessThan {
  bool operator()(const BendRadiusChangeData& a, const BendRadiusChangeData& b) const;
};

}  // namespace ZEMUNIT015
