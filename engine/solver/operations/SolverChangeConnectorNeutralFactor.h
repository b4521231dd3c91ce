// Changes the neutral factor of sheet-metal connectors. It puts nothing into the solver: the
// connector constructions read the new factors through the operations manager. The operation
// seeds configure with the connectors' bends and wrap cuts and hands it their CPF features.
#pragma once

#include <utility>
#include <vector>

#include "solver/operations/SolverOperation.h"

namespace ZEMUNIT015 {

class WrapCut;

class SolverChangeConnectorNeutralFactor : public SolverOperation {
 public:
  // At least as many factors as connectors; each connector takes the factor at its position.
  SolverChangeConnectorNeutralFactor(Interaction* session, const std::vector<int32_t>& connectors,
                                     const std::vector<double>& factors);

  void AddSolverData(Solver*, bool) override {}
  void SetupForSolve(Solver*) override {}
  bool SolveSystem(Solver* solver) override;
  // The inner and outer geometry of each connector's bend, then every wrap cut's cut faces.
  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  void ResetConfigure() override {}
  // A CPF feature gone from the model empties the operation and asks for a new configure.
  bool Reset() override;
  bool GetOperationFaces(std::vector<int32_t>& faces) override {
    (void)faces;
    return false;
  }
  void GetSeedCPFs(std::vector<int32_t>& cpfs) override;
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeConnectorNeutralFactor; }

  const std::vector<std::pair<int32_t, double>>& GetConnectorFactors() const {
    return m_connectorFactors;
  }
  const std::vector<WrapCut*>& TestGetWrapCuts() const { return m_wrapCuts; }

 private:
  std::vector<int32_t> m_connectors;
  std::vector<double> m_factors;
  std::vector<std::pair<int32_t, double>> m_connectorFactors;
  std::vector<int32_t> m_cpfFeatures;
  // Not owned.
  std::vector<WrapCut*> m_wrapCuts;
};

}  // namespace ZEMUNIT015
