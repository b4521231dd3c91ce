// The general bond: a kind of dimension (d-type) with a value and a rigid flag, and what the
// solver may ask per geometry: half spaces, dimension-to components, minor-radius flags and
// help data that says where on curved geometry the dimension acts.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "foundation/Vec.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/HelpData.h"

namespace ZEMUNIT015 {

class PNode;
class RuleNode;
struct DimSysRuleData;

class TypedBond : public Bond {
 public:
  // A non-null solver node is an existing solver node that the bond adopts. A help point sets
  // help parameters on the geometries that need them.
  static TypedBond* Create(DimSys* dimSys, DimSysDType type,
                           const std::vector<GeometryBase*>& geoms, double value, Vec* helpPoint,
                           void* solverNode);
  static TypedBond* Create(DimSys* dimSys, DimSysDType type, GeometryBase* g1, GeometryBase* g2,
                           double value, Vec* helpPoint);
  // The hard bond that stands for one rule; null for rule types that have none.
  static TypedBond* Create(DimSys* dimSys, DimSysRuleData& ruleData);
  // The current value of such a dimension as the solver measures it, through a bond and a
  // value node made for the purpose and taken out of the solver again; false, value unchanged,
  // when the solver takes neither.
  static bool MeasureBondValue(DimSys* dimSys, DimSysDType type,
                               const std::vector<GeometryBase*>& geoms, double& value);
  ~TypedBond() override = default;

  DimSysNodeType GetDimSysNodeType() const override;
  bool AddToQSM() override;
  // Reads the solved help points and parameters back.
  void UpdateFromQSM() override;
  std::string ToString() const override;
  bool SetValue(double value) override {
    m_value = value;
    return true;
  }
  bool GetDType(DimSysDType& type) const override {
    type = m_type;
    return true;
  }
  bool GetValue(double& value) const override {
    value = m_value;
    return true;
  }
  bool SetRigid(bool rigid) override {
    m_rigid = rigid;
    return true;
  }
  bool GetRigid(bool& rigid) const override {
    rigid = m_rigid;
    return true;
  }
  bool SetAsymmetricGeom(GeometryBase* geometry) override;
  bool IsAsymmetric() const override { return m_asymmetricIndex != -1; }
  bool GetAsymmetricGeom(GeometryBase*& geometry) const override;

  bool SetHalfSpaceForGeom(int i, DimSysHalfSpace halfSpace);
  bool SetDimToComponentForGeom(int i, DimSysDimensionTo component);
  bool GetHalfSpaceForGeom(int i, DimSysHalfSpace& out) const;
  bool GetHalfSpaceForGeom(GeometryBase* geometry, DimSysHalfSpace& out) const;
  bool GetDimToComponentForGeom(int i, DimSysDimensionTo& out) const;
  bool GetDimToComponentForGeom(GeometryBase* geometry, DimSysDimensionTo& out) const;
  bool SetEqualRadiusMinorRadiusForGeom(int i);
  bool GetEqualRadiusMinorRadiusForGeom(int i) const;
  bool GetEqualRadiusMinorRadiusForGeom(GeometryBase* geometry) const;
  RuleNode* GetOwningRuleNode() const { return m_owningRuleNode; }
  void SetOwningRuleNode(RuleNode* rule) { m_owningRuleNode = rule; }

  // Help data.
  static bool DoesGeometryRequireHelpDataForAnyBondTypes(DimSysGType type);
  static bool DoesGeometryRequireRequireHelpDataForBond(DimSysGType type, DimSysDType dType,
                                                        DimSysGType other);
  static bool DoesGeometryRequireRequireHelpDataForBond(GeometryBase* geometry, DimSysDType dType,
                                                        GeometryBase* other);
  static bool ComputeHelpDataForBondGeometries(DimSysDType type, GeometryBase* g1, GeometryBase* g2,
                                               std::map<GeometryBase*, HelpData>& out);
  void EnsureHelpData();
  bool DoesGeometryHaveHelpData(GeometryBase* geometry) const {
    return m_helpData.count(geometry) != 0;
  }
  void SetHelpData(std::map<GeometryBase*, HelpData>& data, bool clearFirst);
  bool SetHelpParams(GeometryBase* geometry, double first, double second, bool fixed);
  bool SetHelpParams(int i, double first, double second, bool fixed);
  bool GetHelpData(GeometryBase* geometry, HelpData& out) const;
  bool GetHelpParams(GeometryBase* geometry, double* first, double* second) const;
  bool GetHelpPoint(GeometryBase* geometry, double point[3]) const;
  void FixHelpParam(int i);
  // The fixed help-parameter nodes by geometry position; empty until the first is fixed.
  const std::vector<PNode*>& GetFixedHelpParams() const { return m_fixedHelpParams; }

 protected:
  TypedBond(DimSys* dimSys, DimSysDType type, const std::vector<GeometryBase*>& geoms, double value,
            void* solverNode);
  // Help parameters at the point for each geometry that needs them.
  void SetHelpParamsFromPoint(const Vec& point);

 private:
  // Entry i of a per-geometry vector made on first use; false when i is out of range.
  template <typename T>
  bool SetEntry(std::unique_ptr<std::vector<T>>& entries, int i, T value);
  template <typename T>
  bool GetEntry(const std::unique_ptr<std::vector<T>>& entries, int i, T& out) const;

  DimSysDType m_type;
  double m_value;
  bool m_rigid = true;
  std::unique_ptr<std::vector<bool>> m_equalRadiusMinor;
  std::unique_ptr<std::vector<DimSysHalfSpace>> m_halfSpaces;
  std::unique_ptr<std::vector<DimSysDimensionTo>> m_dimToComponents;
  std::vector<PNode*> m_fixedHelpParams;
  std::map<GeometryBase*, HelpData> m_helpData;
  RuleNode* m_owningRuleNode = nullptr;
};

}  // namespace ZEMUNIT015
