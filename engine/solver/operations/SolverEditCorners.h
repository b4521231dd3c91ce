// Re-solves the model around sheet-metal corners whose parameters changed: the corners'
// variational thickness faces seed configure, and the CPF features depending on the corners go
// to configure so that they are rebuilt.
#pragma once

#include <vector>

#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

class Corner;

class SolverEditCorners : public SolverEvaluate {
 public:
  SolverEditCorners(Interaction* session, const std::vector<Corner*>& corners);

  // Replaces the caller's seeds by the corners' seeds.
  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  // The feature and seed lists made again from the corners.
  void ResetConfigure() override;
  void GetSeedCPFs(std::vector<int32_t>& cpfs) override;
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeEditCorners; }

  const std::vector<Corner*>& GetCorners() const { return m_corners; }
  const std::vector<int32_t>& TestGetCornerFeatures() const { return m_cornerFeatures; }

 private:
  // Each corner's CPF, the features depending on it and those related to these, ascending.
  void CollectCornerFeatures();
  void CollectCornerSeeds();

  // Not owned.
  std::vector<Corner*> m_corners;
  std::vector<int32_t> m_cornerFeatures;
  std::vector<RefDefPair> m_seeds;
};

}  // namespace ZEMUNIT015
