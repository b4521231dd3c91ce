// Construction geometry derived from a reference's node by subtype (centre, axis, plane),
// made once per reference and subtype; copies of construction geometry; the section plane seen
// from a target instance; the plane of a profile.
#include <lithocore/lx.h>

#include <cmath>
#include <cstdio>

#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "model/objects/Instance.h"
#include "solver/constructions/GeometrySubtypeConstruction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GCircle.h"
#include "solver/dimsys/GCone.h"
#include "solver/dimsys/GCylinder.h"
#include "solver/dimsys/GEllipse.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/GSphere.h"
#include "solver/dimsys/GTorus.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

bool AppliesToKind(GeometrySubtype subtype, DimSysGType kind) {
  switch (subtype) {
    case GeometrySubtypeCentre:
    case GeometrySubtypeAxis:
      return kind == DimSysGTypeCircle || kind == DimSysGTypeCylinder ||
             kind == DimSysGTypeSphere || kind == DimSysGTypeTorus || kind == DimSysGTypeCone ||
             kind == DimSysGTypeEllipse;
    case GeometrySubtypePlane:
      return kind == DimSysGTypeCircle || kind == DimSysGTypeTorus;
    default:
      return false;
  }
}

}  // namespace

bool Solver::GetOrMakeConstructionGeometryForRefDef(GeometrySubtype subtype, const RefDefPair& pair,
                                                    Geometry*& node, GeometryBase*& main,
                                                    std::vector<GeometryBase*>& further) {
  // The pair's geometry.
  node = nullptr;
  main = nullptr;
  further.clear();
  Geometry* geometry = GetOrMakeGeometry(pair, true, false);
  if (geometry == nullptr) return false;
  geometry->AddToQSM();
  node = geometry;
  // A subtype made before is reused.
  const auto key = std::make_pair(pair, static_cast<int32_t>(subtype));
  auto recorded = m_subtypeGeometry.find(key);
  if (recorded != m_subtypeGeometry.end()) {
    for (size_t i = 0; i < recorded->second.size(); ++i) {
      GeometryBase* made = recorded->second[i];
      if (i == 0)
        main = made;
      else
        further.push_back(made);
      if (made != nullptr) made->AddToQSM();
    }
    return true;
  }
  // Else made now,
  GeometryBase* made = nullptr;
  std::vector<GeometryBase*> madeFurther;
  if (!MakeConstructionGeometryBasedonGeometrySubtype(geometry, subtype, made, madeFurther) ||
      made == nullptr)
    return false;
  // and recorded.
  std::vector<GeometryBase*>& entry = m_subtypeGeometry[key];
  entry.push_back(made);
  entry.insert(entry.end(), madeFurther.begin(), madeFurther.end());
  main = made;
  further = madeFurther;
  return true;
}

bool Solver::GetOrMakeConstructionGeometry(GeometrySubtype subtype, const RefDefPair& pair,
                                           std::vector<GeometryBase*>& out) {
  Geometry* node = nullptr;
  GeometryBase* main = nullptr;
  std::vector<GeometryBase*> further;
  const bool made = GetOrMakeConstructionGeometryForRefDef(subtype, pair, node, main, further);
  auto recorded = m_subtypeGeometry.find(std::make_pair(pair, static_cast<int32_t>(subtype)));
  if (recorded != m_subtypeGeometry.end())
    out.insert(out.end(), recorded->second.begin(), recorded->second.end());
  return made;
}

GeometryBase* Solver::GetConstructionGeometry(const RefDefPair& pair,
                                              GeometrySubtype subtype) const {
  auto recorded = m_subtypeGeometry.find(std::make_pair(pair, static_cast<int32_t>(subtype)));
  if (recorded == m_subtypeGeometry.end() || recorded->second.empty()) return nullptr;
  return recorded->second.front();
}

GeometryBase* Solver::TestFindConstructionGeometry(GeometryBase* source,
                                                   GeometrySubtype subtype) const {
  for (GeometrySubtypeConstruction* construction : m_geometrySubtypeConstructions)
    if (construction->GetSource() == source && construction->GetSubtype() == subtype)
      return construction->GetMainNode();
  return nullptr;
}

bool Solver::MakeConstructionGeometryBasedonGeometrySubtype(GeometryBase* source,
                                                            GeometrySubtype subtype,
                                                            GeometryBase*& main,
                                                            std::vector<GeometryBase*>& further) {
  // 1, 2.
  DimSysGType kind;
  if (source == nullptr || !source->GetGType(kind)) return true;
  if (!AppliesToKind(subtype, kind)) return true;
  // All the data first, so that a failed read makes nothing.
  Vec location;
  Dir axis;
  double radius = 0.0;
  double second = 0.0;
  bool read = false;
  const bool spine = kind == DimSysGTypeTorus;
  if (kind == DimSysGTypeTorus) {
    read = source->GetTorusData(location, axis, radius, second, false);
  } else if (kind == DimSysGTypeCone) {
    read = source->GetConeData(location, axis, radius, second, false);
  } else if (kind == DimSysGTypeSphere) {
    read = source->GetLocation(location, false) &&
           (subtype != GeometrySubtypeAxis || source->GetAxis(axis, false));
  } else {
    read = source->GetLocation(location, false) && source->GetAxis(axis, false);
  }
  if (!read) return false;

  const Xform* transform = source->GetXform();
  std::vector<GeometryBase*> made;
  std::vector<std::pair<DimSysDType, std::pair<GeometryBase*, GeometryBase*>>> bonds;
  auto point = [&](const Vec& at) {
    GPoint* node = GPoint::Create(m_dimSys, at, transform, nullptr);
    if (node != nullptr) node->AddToQSM();
    return node;
  };
  auto line = [&](GeometryPurpose purpose) {
    GLine* node = GLine::Create(m_dimSys, location, axis, transform, nullptr);
    if (node != nullptr) {
      if (purpose != GeometryPurpose0) node->SetGeometryPurpose(purpose);
      node->AddToQSM();
    }
    return node;
  };
  auto plane = [&](GeometryPurpose purpose) {
    GPlane* node = GPlane::Create(m_dimSys, location, axis, transform, nullptr);
    if (node != nullptr) {
      if (purpose != GeometryPurpose0) node->SetGeometryPurpose(purpose);
      node->AddToQSM();
    }
    return node;
  };
  auto spineCircle = [&]() {
    GCircle* node = GCircle::Create(m_dimSys, location, radius, axis, transform, nullptr);
    if (node != nullptr) node->AddToQSM();
    return node;
  };
  auto bond = [&](DimSysDType type, GeometryBase* a, GeometryBase* b) {
    bonds.push_back({type, {a, b}});
  };

  GeometryBase* mainNode = nullptr;
  if (subtype == GeometrySubtypeAxis ||
      (subtype == GeometrySubtypeCentre && kind == DimSysGTypeCylinder)) {
    mainNode = line(GeometryPurpose2);
    bond(DimSysDTypeConcentric, mainNode, source);
  } else if (subtype == GeometrySubtypeCentre && kind == DimSysGTypeSphere) {
    mainNode = point(location);
    bond(DimSysDTypeConcentric, mainNode, source);
  } else if (subtype == GeometrySubtypeCentre && kind == DimSysGTypeCone) {
    // The apex: the radius at the location shrinks to nothing along minus the axis.
    const Vec apex = location - axis * (radius / std::tan(second));
    mainNode = point(apex);
    GLine* axisLine = line(GeometryPurpose0);
    made.push_back(axisLine);
    bond(DimSysDTypeConcentric, axisLine, source);
    bond(DimSysDTypeCoincident, mainNode, source);
    bond(DimSysDTypeCoincident, mainNode, axisLine);
  } else if (subtype == GeometrySubtypeCentre && spine) {
    mainNode = point(location);
    GCircle* circle = spineCircle();
    GPlane* through = plane(GeometryPurpose0);
    made.push_back(circle);
    made.push_back(through);
    bond(DimSysDTypeCoincidentWithSpine, circle, source);
    bond(DimSysDTypeCoincident, circle, through);
    bond(DimSysDTypeCoincident, mainNode, through);
    bond(DimSysDTypeConcentric, mainNode, source);
  } else if (subtype == GeometrySubtypeCentre) {
    // A circle or an ellipse.
    mainNode = point(location);
    GPlane* through = plane(GeometryPurpose1);
    made.push_back(through);
    if (through != nullptr && through->DoesQSMNodeExist()) {
      bond(DimSysDTypeCoincident, through, source);
      bond(DimSysDTypeCoincident, mainNode, through);
    }
    bond(DimSysDTypeConcentric, mainNode, source);
  } else if (spine) {
    mainNode = plane(GeometryPurpose0);
    GCircle* circle = spineCircle();
    made.push_back(circle);
    bond(DimSysDTypeCoincidentWithSpine, circle, source);
    bond(DimSysDTypeCoincident, circle, mainNode);
  } else {
    mainNode = plane(GeometryPurpose0);
    bond(DimSysDTypeCoincident, source, mainNode);
  }
  for (const auto& [type, nodes] : bonds) {
    if (nodes.first == nullptr || nodes.second == nullptr) continue;
    AddBondToQSM(TypedBond::Create(m_dimSys, type, nodes.first, nodes.second, 0, nullptr));
  }
  if (mainNode == nullptr) return false;

  auto* construction = new GeometrySubtypeConstruction(this, source, subtype, mainNode, made);
  mainNode->AddUser(construction);
  for (GeometryBase* node : made)
    if (node != nullptr) node->AddUser(construction);
  m_geometrySubtypeConstructions.push_back(construction);
  main = mainNode;
  further.insert(further.end(), made.begin(), made.end());
  return true;
}

bool Solver::ConstructGeometryCopy(GeometryBase* source, GeometryBase*& out, const Xform* xform) {
  // The source's kind and placement.
  out = nullptr;
  DimSysGType kind;
  if (source == nullptr || !source->GetGType(kind)) return false;
  const Xform* own = source->GetXform();
  auto mapPoint = [xform](Vec p) {
    return xform != nullptr ? Xform::TransformedPoint(*xform, p) : p;
  };
  auto mapDir = [xform](const Dir& d) {
    return xform != nullptr ? Xform::RotateDir(*xform, d) : d;
  };
  // Its defining data.
  Vec location;
  Dir first;
  Dir second;
  double radius = 0.0;
  double other = 0.0;
  GeometryBase* made = nullptr;
  switch (kind) {
    case DimSysGTypePoint:
      source->GetLocation(location, false);
      made = GPoint::Create(m_dimSys, mapPoint(location), own, nullptr);
      break;
    case DimSysGTypeLine:
      source->GetLocation(location, false);
      source->GetDirection(first, false);
      made = GLine::Create(m_dimSys, mapPoint(location), mapDir(first), own, nullptr);
      break;
    case DimSysGTypeCircle:
      source->GetLocation(location, false);
      source->GetAxis(first, false);
      source->GetRadius(radius);
      made = GCircle::Create(m_dimSys, mapPoint(location), radius, mapDir(first), own, nullptr);
      break;
    case DimSysGTypePlane:
      source->GetLocation(location, false);
      source->GetNormal(first, false);
      made = GPlane::Create(m_dimSys, mapPoint(location), mapDir(first), own, nullptr);
      break;
    case DimSysGTypeCylinder:
      source->GetLocation(location, false);
      source->GetAxis(first, false);
      source->GetRadius(radius);
      made = GCylinder::Create(m_dimSys, mapPoint(location), mapDir(first), radius, own, nullptr);
      break;
    case DimSysGTypeSphere:
      source->GetLocation(location, false);
      source->GetRadius(radius);
      made = GSphere::Create(m_dimSys, mapPoint(location), radius, own, nullptr);
      break;
    case DimSysGTypeTorus:
      source->GetTorusData(location, first, radius, other, false);
      made =
          GTorus::Create(m_dimSys, mapPoint(location), mapDir(first), radius, other, own, nullptr);
      break;
    case DimSysGTypeCone:
      source->GetConeData(location, first, radius, other, false);
      made =
          GCone::Create(m_dimSys, mapPoint(location), mapDir(first), radius, other, own, nullptr);
      break;
    case DimSysGTypeEllipse:
      source->GetEllipseData(location, first, second, radius, other, false);
      made = GEllipse::Create(m_dimSys, mapPoint(location), radius, other, mapDir(first),
                              mapDir(second), own, nullptr);
      break;
    default:
      return false;
  }
  // 3, 4.
  out = made;
  if (made != nullptr) {
    made->SetInfoString("");
    made->AddToQSM();
  }
  return true;
}

GeometryBase* Solver::CreateSectionPlaneConstructionGeometry(const RefDefPair& plane,
                                                             Instance* target) {
  // The plane's node.
  Geometry* geometry = GetOrMakeGeometry(plane, true, false);
  if (geometry == nullptr) return nullptr;
  // The plane in its entity's own space; the pair's instance places it once, below.
  Vec point;
  Dir normal;
  geometry->GetLocation(point, false);
  geometry->GetNormal(normal, false);
  // Into the target instance's space.
  Xform m = target != nullptr ? Xform::GeneralInverse(target->GetXform()) : Xform();
  if (plane.second != nullptr) Xform::Compose(m, m, plane.second->GetXform());
  return GPlane::Create(m_dimSys, Xform::TransformedPoint(m, point), Xform::RotateDir(m, normal),
                        nullptr, nullptr);
}

void Solver::AddProfileBond(Object* profile, Bond* bond) { m_profileBonds[profile].push_back(bond); }

void Solver::AddBcurveTangentNode(GeometryBase* node) { m_bcurveTangentNodes.insert(node); }

GeometryBase* Solver::FindOrMakeProfilePlane(Profile* profile) {
  auto known = m_profilePlanes.find(profile);
  if (known != m_profilePlanes.end()) return known->second;
  GPlane* plane = GPlane::Create(m_dimSys, profile->GetPlanePosition(), profile->GetPlaneNormal(),
                                 nullptr, nullptr);
  m_profilePlanes[profile] = plane;
  if (plane == nullptr) return nullptr;
  plane->SetGeometryPurpose(GeometryPurpose1);
  plane->AddToQSM();
  if (plane->DoesQSMNodeExist()) {
    plane->Fix(true);
    char text[64];
    std::snprintf(text, sizeof text, "Profile Plane (%d)[%d]", static_cast<int>(profile->GetTag()),
                  static_cast<int>(profile->GetEntityId()));
    plane->SetInfoString(text);
  }
  return plane;
}

bool Solver::ConstructConstructionPoint(int32_t entity, GeometryBase*& out) {
  out = nullptr;
  LXUtils lx;
  const int32_t geometry = lx.EntityAskGeometry(entity);
  Vec location;
  const int32_t kind = lx.GetAnalyticData(geometry, nullptr, nullptr, &location, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr);
  if (kind < LX_CLASS_plane || kind > LX_CLASS_torus) return false;
  GPoint* point = GPoint::Create(m_dimSys, location, nullptr, nullptr);
  if (point != nullptr) {
    point->SetInfoString("");
    point->AddToQSM();
  }
  out = point;
  return true;
}

}  // namespace ZEMUNIT015
