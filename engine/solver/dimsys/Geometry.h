// The geometry node of a model entity: a kernel face, edge or vertex (or a kernel geometry)
// seen through an instance. Every query asks the kernel about the entity's geometry, unless a
// substitute record, a frustum geometry or an alternate entity stands in for it.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

class Instance;

// Given answers in place of the kernel's; each field counts only when its flag is set.
struct SubstituteGeomProperties {
  void SetCylinder(const Dir& cylinderAxis, const Vec& cylinderLocation, double cylinderRadius);

  int classCode = 0;
  Dir direction;
  Dir axis;
  Dir normal;
  Vec location;
  double radius = 0.0;
  bool hasClass = false;
  bool hasDirection = false;
  bool hasAxis = false;
  bool hasNormal = false;
  bool hasLocation = false;
  bool hasRadius = false;
};

class Geometry : public GeometryBase {
 public:
  // The entity seen without an instance; the node owns props. Null when not acceptable.
  static Geometry* Create(DimSys* dimSys, int entity, const Xform& transform, bool orientedNormal,
                          SubstituteGeomProperties* props);
  static Geometry* Create(DimSys* dimSys, int entity, void* instance, const Xform* transform,
                          bool orientedNormal, bool allowFrustumClasses,
                          SubstituteGeomProperties* props);
  ~Geometry() override = default;

  // A vertex, edge or face answers for its point, curve or surface; any other entity for
  // itself. Accepted classes are the point, the line, circle, ellipse and b-curve, and the five
  // analytic surfaces; either out may be null, and both are 0 when not accepted.
  static bool FindConstrainableGeomClassFromEntity(int entity, int* geomClass, int* geomTag);
  // The same test with the other surface classes (4006 to 4010) accepted too.
  static bool GetValidFrustrumGeomClassFromEntity(int entity, int* geomClass, int* geomTag);
  static bool IsGeneralGeomClassEntity(int entity);
  static bool IsGeneralCurveClassEntity(int entity);
  static bool IsSimpleSurfaceEntity(int entity);
  // A kernel class code as a dimension-system geometry kind; false (type 0) for others.
  static bool MapClassToGType(int classCode, DimSysGType& type);

  bool AddToQSM() override;
  void UpdateFromQSM() override {}
  std::string ToString() const override;
  bool GetGType(DimSysGType& type) const override;
  bool AddSupports() override;
  bool AddDirectConditions() override;
  bool GetLocation(Vec& location, bool placed) override;
  bool GetDirection(Dir& direction, bool placed) override;
  bool GetRadius(double& radius) override;
  bool GetMinorRadius(double& radius) override;
  bool GetAxis(Dir& axis, bool placed) override;
  bool GetNormal(Dir& normal, bool placed) override;
  int GetFrustumGeomTag() const override;
  bool GetConeData(Vec& location, Dir& axis, double& radius, double& halfAngle,
                   bool placed) override;
  bool GetEllipseData(Vec& centre, Dir& axis, Dir& majorDirection, double& majorRadius,
                      double& minorRadius, bool placed) override;
  bool GetTorusData(Vec& centre, Dir& axis, double& majorRadius, double& minorRadius,
                    bool placed) override;
  bool GetBcurveData(DimSysBcurveData& data, bool placed) override;
  void ReplaceGeometryData(const GeometryData& data) override;
  virtual int GetGeomTag() const;
  void AddUser(DimSysGNodeUser* user) override;

  int GetAltGeomTag() const;
  void SetFrustumGeomTag(int tag) { m_frustumGeomTag = tag; }
  void SetAltFEVTag(int tag);
  void ReplaceEntityTag(int tag);
  void AddEntityTag(int tag) { m_entityTags.insert(tag); }
  bool RemoveEntityTag(int tag) { return m_entityTags.erase(tag) > 0; }
  void GetEntityTags(std::vector<int>& tags) const {
    tags.assign(m_entityTags.begin(), m_entityTags.end());
  }
  void SetFaceCentreAsLocation() { m_locationMode = 3; }
  int GetEntityTag() const { return m_entityTag; }
  Instance* GetInstance() const { return m_instance; }
  const SubstituteGeomProperties* GetSubstitute() const { return m_substitute.get(); }

 protected:
  Geometry(DimSys* dimSys, int entity, Instance* instance, const Xform* transform,
           bool orientedNormal);
  // No entity, no instance, no transform: the late node's start.
  explicit Geometry(DimSys* dimSys);
  void SetEntityTagOnly(int tag) { m_entityTag = tag; }

 private:
  static bool AcceptsEntity(int entity);
  // The class of the frustum geometry, or the substitute's class when it has one.
  int FrustumClass() const;
  bool IsBsurface() const;
  bool AddBsurfaceNode();

  int m_frustumGeomTag = 0;
  int m_altFEVTag = 0;
  std::set<int> m_entityTags;
  bool m_orientedNormal = false;
  int m_locationMode = 0;
  Vec m_faceCentre;
  std::unique_ptr<SubstituteGeomProperties> m_substitute;
  int m_entityTag = 0;
  Instance* m_instance = nullptr;
};

}  // namespace ZEMUNIT015
