// The base of every geometry node: an optional placement transform, the rigid set that holds
// the geometry, and the geometric queries that the solver's callbacks and the bonds ask. A
// query's bool asks for the answer in the placed frame.
#pragma once

#include <memory>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/GNode.h"

namespace ZEMUNIT015 {

class GeometryData;
class Set;

class GeometryBase : public GNode {
 public:
  // A non-null solver node is an existing solver g node that this geometry adopts.
  GeometryBase(DimSys* dimSys, const Xform* transform, void* solverNode);
  ~GeometryBase() override = default;

  bool AddToQSM() override;
  void UpdateFromQSM() override;
  std::string ToString() const override { return "GeometryBase"; }
  bool AddSupports() override;
  bool AddDirectConditions() override;
  virtual bool GetLocation(Vec& location, bool placed);
  virtual bool GetDirection(Dir& direction, bool placed);
  virtual bool GetRadius(double& radius);
  virtual bool GetMinorRadius(double& radius);
  virtual bool GetAxis(Dir& axis, bool placed);
  virtual bool GetNormal(Dir& normal, bool placed);
  virtual int GetFrustumGeomTag() const { return 0; }
  virtual bool GetConeData(Vec& location, Dir& axis, double& radius, double& halfAngle,
                           bool placed);
  virtual bool GetEllipseData(Vec& centre, Dir& axis, Dir& majorDirection, double& majorRadius,
                              double& minorRadius, bool placed);
  virtual bool GetTorusData(Vec& centre, Dir& axis, double& majorRadius, double& minorRadius,
                            bool placed);
  virtual bool GetBcurveData(DimSysBcurveData& data, bool placed);
  virtual const Xform* GetXform() const { return m_transform.get(); }
  virtual void ReplaceGeometryData(const GeometryData& data);

  Set* GetSet() const { return m_set; }
  void SetSet(Set* set) { m_set = set; }

  // Each side's direction is its placed direction, else normal, else axis.
  bool IsParallel(GeometryBase* other);
  bool IsPerpendicular(GeometryBase* other);

 protected:
  // Through the transform when placed and there is one.
  void Place(Vec& point, bool placed) const;
  void Place(Dir& direction, bool placed) const;
  // Copies the stored point or direction, placed when asked; true.
  bool Answer(Vec& out, const Vec& stored, bool placed) const;
  bool Answer(Dir& out, const Dir& stored, bool placed) const;
  void SetXform(const Xform* transform);
  // The solver's change of this node since the start of the evaluation; false when unchanged
  // or not in the solver.
  bool GetSolvedChange(Xform& change, double& value1, double& value2);

 private:
  bool PlacedDirection(Dir& direction);

  Set* m_set = nullptr;
  std::unique_ptr<Xform> m_transform;
};

}  // namespace ZEMUNIT015
