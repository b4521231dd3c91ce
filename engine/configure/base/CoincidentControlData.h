// A set of coincident faces that must stay coincident through an edit. It checks that its faces
// are still a valid set (all blends or chamfers, or none, resting between the same two sides),
// hands a face's change on to the other faces, and keeps the rules configure found for it.
#pragma once

#include <zem/Enums.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureRule.h"

namespace ZEMUNIT015 {

class ConfigureManagerBase;

class CoincidentControlData : public OldConfigureConnection {
 public:
  CoincidentControlData();
  explicit CoincidentControlData(std::vector<int32_t> faces);
  // A new connection over the same faces: the base starts afresh, no rules, no interaction.
  CoincidentControlData(const CoincidentControlData& other);
  // The faces only.
  CoincidentControlData& operator=(const CoincidentControlData& other);
  ~CoincidentControlData() override = default;

  bool operator==(const CoincidentControlData& other) const { return m_faces == other.m_faces; }
  bool operator!=(const CoincidentControlData& other) const { return !(*this == other); }

  const std::vector<int32_t>& GetCoincidentFaces() const { return m_faces; }
  // Keeps the interaction for the model queries of the checks.
  bool AreFacesValidForConfigure(Interaction* interaction);
  // A rule already made for a face of the set that stands for the rule; kept per rule type.
  bool FindExistingRule(ConfigureManagerBase* manager, const ConfigureRule& rule,
                        ConfigureRule& out) const;

  void GetEntities(std::vector<int32_t>& out) const override;
  void ConfigureConnectionKWMPropagationWithoutDependentOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  void ConfigureConnectionKWMPropagationWithoutChainOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  bool ConfigureConnectionGetNextSteps(int32_t, std::vector<int32_t>&,
                                       ConfigureManager2*) const override {
    return false;
  }
  bool ConfigureConnectionIsConfigured(Solver*) const override { return false; }
  bool ConfigureConnectionIsRelaxed(Interaction*) const override { return false; }
  bool IsSupportedForPathEvaluation() const override { return false; }
  bool IsSupportedForRedundancySearch() const override { return false; }

 private:
  friend class CoincidentControlDataTester;

  // Each face's coincident-control faces go into side.
  void AddCoiFacesToSideSet(const std::vector<int32_t>& faces, std::set<int32_t>& side) const;
  void AddExistingRuleOfTypeToCache(ZEM::RuleType type, const ConfigureRule& rule) const;
  bool CheckClusterCacheForRuleOfType(ZEM::RuleType type, ConfigureRule& out) const;
  bool AreBlendsValid(size_t& blendCount) const;
  bool AreChamfersValid(size_t& chamferCount) const;
  bool AreBlendUndersValid(std::vector<int32_t>& blends) const;
  bool AreChamferUndersValid(const std::vector<int32_t>& chamfers) const;
  void GetFacesetsOfBlend(int32_t blend, std::vector<int32_t>& side1,
                          std::vector<int32_t>& side2) const;
  void GetFacesetsOfChamfer(int32_t chamfer, std::vector<int32_t>& side1,
                            std::vector<int32_t>& side2) const;
  void DivideUndersOfBlendIntoSets(int32_t blend, std::set<int32_t>& side1,
                                   std::set<int32_t>& side2) const;
  void DivideUndersOfChamfersIntoSets(int32_t chamfer, std::set<int32_t>& side1,
                                      std::set<int32_t>& side2) const;
  static bool IsFacesetRepresentedBySideSet(const std::vector<int32_t>& faces,
                                            const std::set<int32_t>& side);
  int FindBlendFaces(std::vector<int32_t>& out) const;
  // The face's two under lists, each with their coincident-control faces.
  void DivideUndersIntoSets(int32_t face, bool chamfer, std::set<int32_t>& side1,
                            std::set<int32_t>& side2) const;
  // The unders of every further blend or chamfer must touch the sides of the first one.
  bool AreUndersValid(const std::vector<int32_t>& faces, bool chamfers) const;
  // Both propagations: every other live face of the set gets a copy of the request.
  void KWMPropagationGeneric(FaceChanger& changer, int32_t face, KWMFaceChangeData* request,
                             std::vector<int32_t>& faces, std::vector<KWMFaceChangeData*>& requests,
                             ConfigureConnectionArray& connections, FaceSetMap& groups) const;
  // False, with the assertion, while no interaction is set.
  bool HasInteraction() const;

  std::vector<int32_t> m_faces;
  mutable std::map<ZEM::RuleType, ConfigureRule> m_ruleCache;
  Interaction* m_interaction = nullptr;
};

}  // namespace ZEMUNIT015
