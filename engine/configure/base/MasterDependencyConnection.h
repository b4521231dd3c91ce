// What the four kinds in which faces depend on others share: they are never configured or
// relaxed of their own, take no part in path evaluation and, unless a kind says otherwise, ask
// the toolkit for no changes.
#pragma once

#include <cstdint>
#include <vector>

#include "configure/base/ConfigureConnection.h"

namespace ZEMUNIT015 {

class MasterDependencyConnection : public NewConfigureConnection {
 public:
  using NewConfigureConnection::NewConfigureConnection;

  void ConfigureConnectionKWMPropagationWithoutDependentOperations(
      FaceChanger&, int32_t, KWMFaceChangeData*, std::vector<int32_t>&,
      std::vector<KWMFaceChangeData*>&, ConfigureConnectionArray&, FaceSetMap&,
      FaceSetMap&) const override {}
  void ConfigureConnectionKWMPropagationWithoutChainOperations(
      FaceChanger&, int32_t, KWMFaceChangeData*, std::vector<int32_t>&,
      std::vector<KWMFaceChangeData*>&, ConfigureConnectionArray&, FaceSetMap&,
      FaceSetMap&) const override {}
  bool ConfigureConnectionIsConfigured(Solver*) const override { return false; }
  bool ConfigureConnectionIsRelaxed(Interaction*) const override { return false; }
  bool IsSupportedForPathEvaluation() const override { return false; }
  bool IsSupportedForRedundancySearch() const override { return false; }
};

}  // namespace ZEMUNIT015
