// The record through which the host hands back a new tool body for a rigid procedural feature
// that an edit moves: the target feature and its labels, the tool body and its feature's labels,
// the host's mapping of target labels to tool shells and tool labels, and whether the feature
// must be removed and recreated. Every setter checks what it is given against the target
// feature and answers a result code, changing nothing on a refusal.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>

#include "foundation/ZEMBody.h"
#include "model/base/Object.h"

namespace ZEMUNIT015 {

class RPFInformation : public Object {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRPFInformation;

  // With the flag set, the tool's first canonical count may differ from the target's.
  RPFInformation(Interaction* session, bool allowDifferingCanonicalCounts);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;

  // A different feature is stored and, unless it is 0, its labels are collected anew.
  void SetTargetFeature(int32_t feature);
  int32_t GetTargetFeature() const { return m_target; }
  // 55 for a body of another partition, of the wrong type or whose faces do not match, 53 for
  // one not holding exactly the target's feature, 54 and 50 for canonical counts that differ,
  // 51 for tool labels that do not cover the tool's topology.
  void SetToolBody(ZEMBody body, ZEM::ResultType& result);
  ZEMBody GetToolBody() const { return m_tool; }
  // 51 for a label not of the target, 49 for a label that has a shell already.
  void SetTargetLabelToolShell(int targetLabel, int toolShell, ZEM::ResultType& result);
  // 1, and 0, for a label without a shell.
  int GetTargetLabelToolShell(int targetLabel, ZEM::ResultType& result) const;
  // 51 for a label not of the target or not of the tool, 4 for a type other than the default,
  // 49 for a target label related already.
  void SetTargetToToolLabelRelationship(int targetLabel, int toolLabel,
                                        ZEM::RPFLabelRelationshipType type,
                                        ZEM::ResultType& result);
  // 1, tool label 0 and the type left, for a target label without one.
  void GetTargetToToolLabelRelationship(int targetLabel, int& toolLabel,
                                        ZEM::RPFLabelRelationshipType& type,
                                        ZEM::ResultType& result) const;
  void SetForceRemoveRecreate(bool force);
  bool GetForceRemoveRecreate() const { return m_force; }
  // Everything but the construction flag back to its start.
  void Clear();
  void ClearRelationshipData();
  void ClearShellData();

  bool GetAllowDifferingCanonicalCounts() const { return m_allowDiffering; }
  // Target label to the tool shell its face goes on, and target label to tool label.
  const std::map<int, int>& GetTargetLabelToolShells() const { return m_labelShells; }
  const std::map<int, int>& GetTargetToToolLabels() const { return m_labelRelationships; }
  const std::set<int>& GetTargetLabels() const { return m_targetLabels; }
  const std::set<int>& GetToolLabels() const { return m_toolLabels; }
  // The labels of the feature's topology and its siblings'; a zero feature changes nothing.
  void CollectFeatureLabels(int32_t feature, std::set<int>& labels);

 private:
  void CopyFields(RPFInformation& to) const;

  int32_t m_target = 0;
  bool m_allowDiffering = false;
  ZEMBody m_tool;
  std::map<int, int> m_labelRelationships;
  std::map<int, int> m_labelShells;
  std::set<int> m_targetLabels;
  std::set<int> m_toolLabels;
  bool m_force = false;
};

}  // namespace ZEMUNIT015
