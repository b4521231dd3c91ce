// The base of every geometry node (g node): sets, relative transforms, patterns, equal-distance
// nodes and all geometry. It keeps what the solver core decided the geometry is for and the
// constructions that answer its supports.
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "solver/dimsys/Node.h"

namespace ZEMUNIT015 {

class DimSysGNodeUser;

class GNode : public Node {
 public:
  explicit GNode(DimSys* dimSys) : Node(dimSys) {}
  ~GNode() override = default;

  DimSysNodeType GetDimSysNodeType() const override { return DimSysNodeTypeGNode; }
  bool IsConfigured() override;
  std::string ToString() const override { return "GNode"; }
  virtual bool GetGType(DimSysGType& type) const = 0;
  // Calls the solver only when the fixed state must change.
  virtual void Fix(bool fix);
  virtual bool AddSupports() { return true; }
  virtual bool AddDirectConditions() { return true; }
  virtual void AddUser(DimSysGNodeUser* user) { m_users.push_back(user); }

  const std::vector<DimSysGNodeUser*>& GetUsers() const { return m_users; }
  GeometryPurpose GetGeometryPurpose() const { return m_purpose; }
  void SetGeometryPurpose(GeometryPurpose purpose) { m_purpose = purpose; }
  bool GetSupportsAdded() const { return m_supportsAdded; }
  void SetSupportsAdded() { m_supportsAdded = true; }

  bool IsFixed();
  bool GetGStatus(DimSysGNodeStatus& status);
  DimSysFreedomExcitationStatus GetExcitationStatus();
  bool IsAbleToMove(bool& able, bool* configured);
  bool GetQSMChange(bool& changed, double (*transform)[4], double* value1, double* value2);
  bool UpdateInputStatus(ZEM::SolveStatus& status);

 private:
  bool m_supportsAdded = false;
  GeometryPurpose m_purpose = GeometryPurpose0;
  std::vector<DimSysGNodeUser*> m_users;
};

}  // namespace ZEMUNIT015
