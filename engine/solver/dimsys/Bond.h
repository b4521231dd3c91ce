// A dimension or constraint between one, two or three geometry nodes. In the solver it is one
// d node (between geometries) or r node (on one geometry); the solver asks it for its value and
// flags while it evaluates.
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "solver/dimsys/Node.h"

namespace ZEMUNIT015 {

class GNode;
class GeometryBase;

class Bond : public Node {
 public:
  ~Bond() override = default;

  bool IsConfigured() override;
  std::string ToString() const override { return "Bond"; }
  // Shared by every bond class: the library's status of the bond's d or r node.
  virtual DimSysDNodeStatus GetQSMStatus();
  virtual bool SetValue(double) { return false; }
  virtual bool GetDType(DimSysDType&) const { return false; }
  virtual bool GetValue(double&) const { return false; }
  virtual bool SetRigid(bool) { return false; }
  virtual bool GetRigid(bool&) const { return false; }
  virtual bool SetAsymmetricGeom(GeometryBase*) { return false; }
  virtual bool IsAsymmetric() const { return false; }
  virtual bool GetAsymmetricGeom(GeometryBase*& geometry) const;
  virtual std::string ToStringWithGeoms() const;

  GeometryBase* GetGeom(int i) const;
  int GetGeoms(std::vector<GeometryBase*>* out) const;
  int GetNumGeoms() const { return static_cast<int>(m_geometries.size()); }
  // Appends the geometries the add-supports pass has already seen.
  bool GeomsHaveBeenProcessedForAddSupports(std::vector<GeometryBase*>& out) const;
  // Folds this bond into a solve status; false when it has no solved status.
  bool UpdateInputStatus(ZEM::SolveStatus& status);

 protected:
  Bond(DimSys* dimSys, const std::vector<GeometryBase*>& geometries)
      : Node(dimSys), m_geometries(geometries) {}
  const std::vector<GeometryBase*>& Geometries() const { return m_geometries; }
  // The first position of the geometry among the bond's; -1 when it is not one.
  int IndexOf(const GeometryBase* geometry) const;
  // Once: adds the two geometries, then this bond as a d node over them and the node, which
  // the caller adds first.
  bool AddPairOverNode(GNode* node);

  int m_asymmetricIndex = -1;

 private:
  std::vector<GeometryBase*> m_geometries;
};

}  // namespace ZEMUNIT015
