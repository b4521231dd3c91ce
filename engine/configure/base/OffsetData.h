// One offset between two sides of faces at a constant distance, such as the two layers of a
// thin wall: the connection configure walks from one side to the other, and the payload of
// offset found data. With alignment 51121 the offset is directed: seen from side 2 the distance
// is the negated thickness.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureRule.h"

namespace ZEMUNIT015 {

class ConfigureManagerBase;
class SnapshotXMLIO;

class OffsetData : public OldConfigureConnection {
 public:
  OffsetData();
  OffsetData(const std::vector<int>& side1, const std::vector<int>& side2, double thickness,
             int alignment);
  // The connection's state starts afresh and the rule cache empty: a copy is a new connection.
  OffsetData(const OffsetData& other);
  // The rule cache and the base's flags other than its type and purity stay.
  OffsetData& operator=(const OffsetData& other);
  ~OffsetData() override = default;

  const std::vector<int32_t>& GetSide1Faces() const { return m_side1; }
  const std::vector<int32_t>& GetSide2Faces() const { return m_side2; }
  double GetThickness() const { return m_thickness; }
  int32_t GetAlignment() const { return m_alignment; }
  bool FixDominantSide() const { return m_fixDominantSide; }
  void ClearFixDominantSide() { m_fixDominantSide = false; }
  void SwapSides() { m_side1.swap(m_side2); }

  // Appends side 1, then side 2.
  void GetAllFaces(std::vector<int32_t>& out) const;
  // The same offset, sides in either order: thickness within 1e-8, alignment, and each side's
  // faces as a multiset.
  bool IsEqual(const OffsetData& other) const;
  bool FindExistingRule(ConfigureManagerBase* manager, const ConfigureRule& rule,
                        ConfigureRule& out);
  bool DoIO(SnapshotXMLIO& io);

  void GetEntities(std::vector<int32_t>& out) const override { GetAllFaces(out); }
  void ConfigureConnectionKWMPropagationWithoutDependentOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  void ConfigureConnectionKWMPropagationWithoutChainOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  // Every face of both sides but the one arrived at, side 1 first.
  bool ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                       ConfigureManager2* manager) const override;
  bool ConfigureConnectionIsConfigured(Solver* solver) const override;
  bool ConfigureConnectionIsRelaxed(Interaction* interaction) const override;
  bool IsSupportedForPathEvaluation() const override { return true; }
  bool IsFullyDefiningConnection() const override { return true; }
  bool IsOperationConnection(Interaction* interaction) const override;
  bool IsSupportedForRedundancySearch() const override { return false; }

 private:
  // Both toolkit propagations: the other side follows the changed one by the offset, and the
  // changed side is described from the other side as well.
  void Propagate(FaceChanger& changer, int32_t face, std::vector<int32_t>& faces,
                 std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
                 FaceSetMap& groups, FaceSetMap& partners) const;

  std::vector<int32_t> m_side1;
  std::vector<int32_t> m_side2;
  double m_thickness = 0.0;
  int32_t m_alignment = KWM_alignment_opposed_c;
  bool m_fixDominantSide = true;
  std::map<ZEM::RuleType, ConfigureRule> m_ruleCache;
};

}  // namespace ZEMUNIT015
