// Changes the radius of one or more blend chains: the blend faces are its seeds, one radius
// dimension carries the new radius and every further blend is tied to it by an equal radius,
// and the faces under the blends are held unless their blend follows its unders.
#pragma once

#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

class Bond;
class ConfigureManagerBase;

class BlendRadiusOp : public SolverEvaluate {
 public:
  // Without a radius the current radius of the first blend face is taken.
  BlendRadiusOp(Interaction* session, const std::vector<int32_t>& faces, const double* radius);

  void AddSolverData(Solver* solver, bool allHaveGroups) override;
  void GetBlendData(std::set<int32_t>& blends, std::set<int32_t>& others) override;
  bool IsEntityBeingEditedAsBlend(int32_t face) override;
  void GetRefDefPairsToFix(std::vector<RefDefPair>& pairs) override;
  ZEM::ResultType SetNewValue(double value) override;
  ZEM::ResultType GetNewValue(double& value) override;
  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  void ResetConfigure() override;
  bool Reset() override;
  bool GetOperationFaces(std::vector<int32_t>& faces) override;
  void SetNodesForBetweenStatusCheck(Solver* solver) override;
  void GetBlendsForRadiusChangeBehaviourControl(std::vector<int32_t>& blends) override;
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeBlendRadius; }

  void ReadCurrentRadius();
  bool ShouldFixUnder(int32_t face) const;
  // Hands a blend of the operation to the solver once per configure; any other face only lets
  // the solver process its pending bond lists.
  void AddBlendRadiusData(Solver* solver, int32_t face, std::vector<int32_t>& unders,
                          std::vector<int32_t>& fixedUnders);
  // The unders of blends whose control behaviour lets them move are never held.
  void CollectBlendRadiusControlUnders(ConfigureManagerBase* configureManager);

  const std::vector<int32_t>& GetBlendFaces() const { return m_blendFaces; }
  const std::set<int32_t>& TestGetProcessedBlends() const { return m_processedBlends; }
  const std::set<int32_t>& TestGetFreeUnders() const { return m_freeUnders; }
  Bond* TestGetRadiusDimension() const { return m_radiusDimension; }

 private:
  bool IsBlendFace(int32_t face) const { return m_blendFaceSet.count(face) != 0; }

  std::vector<int32_t> m_blendFaces;
  std::unordered_set<int32_t> m_blendFaceSet;
  std::set<int32_t> m_processedBlends;
  std::unique_ptr<double> m_radius;
  // Made in the solver's dimension system; not owned.
  Bond* m_radiusDimension = nullptr;
  std::set<int32_t> m_freeUnders;
};

}  // namespace ZEMUNIT015
