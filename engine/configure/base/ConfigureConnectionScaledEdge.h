// One edge that a scale operation scales: it links no other entity and propagates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "configure/base/ConfigureConnection.h"

namespace ZEMUNIT015 {

class ConfigureConnectionScaledEdge : public NewConfigureConnection {
 public:
  explicit ConfigureConnectionScaledEdge(int32_t edge)
      : NewConfigureConnection(ConfigureConnectionTypeScaledEdge), m_edge(edge) {}
  ConfigureConnectionScaledEdge(const ConfigureConnectionScaledEdge& other) = default;

  int32_t GetEdge() const { return m_edge; }

  // Appends without clearing, so entities already in the list stay there.
  void GetEntities(std::vector<int32_t>& out) const override { out.push_back(m_edge); }
  void GetAllMasterFaces(std::vector<int32_t>& out) const override { GetEntities(out); }
  // The empty body leaves faces, requests, groups and partners as they came in, so a change that
  // reaches the edge ends here.
  void ConfigureConnectionKWMPropagationWithoutDependentOperations(
      FaceChanger&, int32_t, KWMFaceChangeData*, std::vector<int32_t>&,
      std::vector<KWMFaceChangeData*>&, ConfigureConnectionArray&, FaceSetMap&,
      FaceSetMap&) const override {}
  void ConfigureConnectionKWMPropagationWithoutChainOperations(
      FaceChanger&, int32_t, KWMFaceChangeData*, std::vector<int32_t>&,
      std::vector<KWMFaceChangeData*>&, ConfigureConnectionArray&, FaceSetMap&,
      FaceSetMap&) const override {}
  // A walk arriving anywhere goes on to the edge.
  bool ConfigureConnectionGetNextSteps(int32_t, std::vector<int32_t>& next,
                                       ConfigureManager2*) const override {
    // The incoming entity is not compared with the edge: a walk standing on edge 7 of a connection
    // for edge 7 gets 7 back as its next step.
    next.push_back(m_edge);
    return true;
  }
  // The solver's answer for the edge without an instance.
  bool ConfigureConnectionIsConfigured(Solver* solver) const override;
  // A constant answer that does not look at the interaction, as the connection holds an edge tag
  // and no relation whose state could be read.
  bool ConfigureConnectionIsRelaxed(Interaction*) const override { return false; }
  bool IsSupportedForPathEvaluation() const override { return true; }
  bool IsFullyDefiningConnection() const override { return true; }
  bool IsOperationConnection(Interaction*) const override { return true; }
  bool IsSupportedForRedundancySearch() const override { return false; }
  void CloneInto(ConfigureConnectionArray& target) const override;

 private:
  // The tag the solver is asked about with a null instance, and the one CloneInto passes along
  // with the copy.
  int32_t m_edge = 0;
};

}  // namespace ZEMUNIT015
