#include "solver/dimsys/Geometry.h"

#include <lithocore/lx.h>

#include <cmath>
#include <new>

#include "finders/relationships/GeometryData.h"
#include "foundation/Assertions.h"
#include "foundation/BcurveData.h"
#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSysUserExtension.h"

namespace ZEMUNIT015 {

namespace {

bool IsFrustumOnlyClass(int32_t classCode) {
  return classCode >= LX_CLASS_bsurf && classCode <= LX_CLASS_spun;
}

bool ClassAndTag(int entity, bool acceptFrustumClasses, int* geomClass, int* geomTag) {
  LXUtils lx;
  int32_t classCode = 0;
  int32_t tag = 0;
  const int32_t entityClass = lx.EntityAskClass(entity);
  if (entityClass == LX_CLASS_vertex || entityClass == LX_CLASS_edge ||
      entityClass == LX_CLASS_face) {
    classCode = lx.TopolAskGeometryClass(entity);
    tag = lx.TopolAskGeometry(entity);
  } else {
    classCode = entityClass;
    tag = entity;
  }
  const bool classAccepted = LXUtils::ClassIsSimpleGeometry(classCode) ||
                             (acceptFrustumClasses && IsFrustumOnlyClass(classCode));
  const bool accepted = classAccepted && classCode != 0 && tag != 0;
  if (geomClass != nullptr) *geomClass = accepted ? classCode : 0;
  if (geomTag != nullptr) *geomTag = accepted ? tag : 0;
  return accepted;
}

// The class of the entity's geometry: topology answers its geometry's, geometry its own.
int32_t GeometryClassOf(int entity) {
  LXUtils lx;
  if (lx.EntityIsTopol(entity)) return lx.TopolAskGeometryClass(entity);
  return lx.EntityAskClass(entity);
}

// Distinct knots repeated by their multiplicities.
std::vector<double> ExpandKnots(int count, const double* knots, const int* multiplicities) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i)
    for (int m = 0; m < (multiplicities != nullptr ? multiplicities[i] : 1); ++m)
      out.push_back(knots[i]);
  return out;
}

}  // namespace

void SubstituteGeomProperties::SetCylinder(const Dir& cylinderAxis, const Vec& cylinderLocation,
                                           double cylinderRadius) {
  classCode = LX_CLASS_cyl;
  axis = cylinderAxis;
  location = cylinderLocation;
  radius = cylinderRadius;
  hasClass = hasAxis = hasLocation = hasRadius = true;
}

Geometry::Geometry(DimSys* dimSys, int entity, Instance* instance, const Xform* transform,
                   bool orientedNormal)
    : GeometryBase(dimSys, transform, nullptr),
      m_orientedNormal(orientedNormal),
      m_entityTag(entity),
      m_instance(instance) {
  if (entity != 0) m_entityTags.insert(entity);
}

Geometry::Geometry(DimSys* dimSys) : Geometry(dimSys, 0, nullptr, nullptr, false) {}

bool Geometry::AcceptsEntity(int entity) {
  return FindConstrainableGeomClassFromEntity(entity, nullptr, nullptr);
}

Geometry* Geometry::Create(DimSys* dimSys, int entity, const Xform& transform, bool orientedNormal,
                           SubstituteGeomProperties* props) {
  std::unique_ptr<SubstituteGeomProperties> owned(props);
  if (owned == nullptr && !AcceptsEntity(entity)) return nullptr;
  Geometry* node = new (std::nothrow) Geometry(dimSys, entity, nullptr, &transform, orientedNormal);
  if (node != nullptr) node->m_substitute = std::move(owned);
  return node;
}

Geometry* Geometry::Create(DimSys* dimSys, int entity, void* instance, const Xform* transform,
                           bool orientedNormal, bool allowFrustumClasses,
                           SubstituteGeomProperties* props) {
  std::unique_ptr<SubstituteGeomProperties> owned(props);
  const bool accepted =
      owned != nullptr ||
      (allowFrustumClasses && GetValidFrustrumGeomClassFromEntity(entity, nullptr, nullptr)) ||
      AcceptsEntity(entity);
  if (!accepted) return nullptr;
  Geometry* node = new (std::nothrow)
      Geometry(dimSys, entity, static_cast<Instance*>(instance), transform, orientedNormal);
  if (node != nullptr) node->m_substitute = std::move(owned);
  return node;
}

bool Geometry::FindConstrainableGeomClassFromEntity(int entity, int* geomClass, int* geomTag) {
  return ClassAndTag(entity, false, geomClass, geomTag);
}

bool Geometry::GetValidFrustrumGeomClassFromEntity(int entity, int* geomClass, int* geomTag) {
  return ClassAndTag(entity, true, geomClass, geomTag);
}

bool Geometry::IsGeneralGeomClassEntity(int entity) {
  const int32_t classCode = GeometryClassOf(entity);
  return IsFrustumOnlyClass(classCode) || classCode == LX_CLASS_bcurve;
}

bool Geometry::IsGeneralCurveClassEntity(int entity) {
  const int32_t classCode = GeometryClassOf(entity);
  return classCode == LX_CLASS_curve ||
         (classCode >= LX_CLASS_ellipse && classCode <= LX_CLASS_trcurve);
}

bool Geometry::IsSimpleSurfaceEntity(int entity) {
  LXUtils lx;
  const int32_t classCode = lx.EntityAskClass(entity);
  return lx.EntityIsSurf(entity) && classCode >= LX_CLASS_plane && classCode <= LX_CLASS_torus;
}

bool Geometry::MapClassToGType(int classCode, DimSysGType& type) {
  switch (classCode) {
    case 2501:
      type = DimSysGTypePoint;
      return true;
    case 3001:
      type = DimSysGTypeLine;
      return true;
    case 3002:
      type = DimSysGTypeCircle;
      return true;
    case 3003:
      type = DimSysGTypeEllipse;
      return true;
    case 3005:
      type = DimSysGTypeSplineCurve;
      return true;
    case 4001:
      type = DimSysGTypePlane;
      return true;
    case 4002:
      type = DimSysGTypeCylinder;
      return true;
    case 4003:
      type = DimSysGTypeCone;
      return true;
    case 4004:
      type = DimSysGTypeSphere;
      return true;
    case 4005:
      type = DimSysGTypeTorus;
      return true;
    case 4006:
      type = DimSysGTypeSplineSurface;
      return true;
    case 4007:
    case 4008:
    case 4010:
      type = DimSysGTypeParametricSurface;
      return true;
    case 4009:
      type = DimSysGTypeSweepSurface;
      return true;
    default:
      type = DimSysGTypePoint;
      return false;
  }
}

int Geometry::GetGeomTag() const {
  int tag = 0;
  GetValidFrustrumGeomClassFromEntity(m_entityTag, nullptr, &tag);
  return tag;
}

int Geometry::GetAltGeomTag() const {
  if (m_altFEVTag == 0) return 0;
  int tag = 0;
  GetValidFrustrumGeomClassFromEntity(m_altFEVTag, nullptr, &tag);
  return tag;
}

int Geometry::GetFrustumGeomTag() const {
  if (m_frustumGeomTag != 0) return m_frustumGeomTag;
  if (m_altFEVTag != 0) return GetAltGeomTag();
  return GetGeomTag();
}

void Geometry::SetAltFEVTag(int tag) {
  m_altFEVTag = 0;
  LXUtils lx;
  if (tag != 0 && lx.EntityIs(tag) && lx.EntityIsTopol(tag) &&
      GetValidFrustrumGeomClassFromEntity(tag, nullptr, nullptr))
    m_altFEVTag = tag;
}

void Geometry::ReplaceEntityTag(int tag) {
  m_entityTags.erase(m_entityTag);
  m_entityTags.insert(tag);
  m_entityTag = tag;
}

int Geometry::FrustumClass() const {
  if (m_substitute != nullptr && m_substitute->hasClass) return m_substitute->classCode;
  return GeometryClassOf(GetFrustumGeomTag());
}

bool Geometry::GetGType(DimSysGType& type) const {
  const bool known = MapClassToGType(FrustumClass(), type);
  Assertions::Check(known, "Geometry::GetGType: a class without a geometry kind");
  return known;
}

bool Geometry::GetLocation(Vec& location, bool placed) {
  LXUtils lx;
  if (m_locationMode == 3) {
    m_locationMode = 1;
    if (m_frustumGeomTag == 0 && m_altFEVTag == 0 && lx.EntityIsTopol(m_entityTag) &&
        lx.TopolAskGeometryClass(m_entityTag) == LX_CLASS_plane) {
      Dir normal;
      lx.FaceEvalMidPointAndNormal(m_entityTag, m_faceCentre, normal);
      m_locationMode = 2;
    }
  }
  if (m_locationMode == 0) m_locationMode = 1;
  if (m_locationMode == 2) {
    location = m_faceCentre;
  } else if (m_substitute != nullptr && m_substitute->hasLocation) {
    location = m_substitute->location;
  } else {
    const int tag = GetFrustumGeomTag();
    switch (FrustumClass()) {
      case LX_CLASS_line: {
        // An edge answers its middle; a kernel line its own position.
        const int described =
            m_frustumGeomTag != 0 ? 0 : (m_altFEVTag != 0 ? m_altFEVTag : m_entityTag);
        if (described != 0 && lx.EntityIsEdge(described)) {
          if (lx.EdgeEvalMidPoint(described, &location) == 0) return false;
        } else if (lx.GetAnalyticData(tag, nullptr, nullptr, &location, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr) == 0) {
          return false;
        }
        break;
      }
      case LX_CLASS_point:
      case LX_CLASS_circle:
      case LX_CLASS_ellipse:
      case LX_CLASS_plane:
      case LX_CLASS_cyl:
      case LX_CLASS_sphere:
        if (lx.GetAnalyticData(tag, nullptr, nullptr, &location, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr) == 0)
          return false;
        break;
      default:
        Assertions::Check(false, "Geometry::GetLocation: a class without a location");
        return false;
    }
  }
  Place(location, placed);
  return true;
}

bool Geometry::GetDirection(Dir& direction, bool placed) {
  if (m_substitute != nullptr && m_substitute->hasDirection) {
    direction = m_substitute->direction;
  } else {
    const int classCode = FrustumClass();
    if (classCode != LX_CLASS_line && classCode != LX_CLASS_ellipse) return false;
    LXUtils lx;
    if (lx.GetAnalyticData(GetFrustumGeomTag(), nullptr, nullptr, nullptr, &direction, nullptr,
                           nullptr, nullptr, nullptr, nullptr) == 0)
      return false;
  }
  Place(direction, placed);
  return true;
}

bool Geometry::GetAxis(Dir& axis, bool placed) {
  if (m_substitute != nullptr && m_substitute->hasAxis) {
    axis = m_substitute->axis;
  } else {
    switch (FrustumClass()) {
      case LX_CLASS_circle:
      case LX_CLASS_ellipse:
      case LX_CLASS_cyl:
      case LX_CLASS_cone:
      case LX_CLASS_torus:
        break;
      default:
        return false;
    }
    LXUtils lx;
    if (lx.GetAnalyticData(GetFrustumGeomTag(), nullptr, nullptr, nullptr, &axis, nullptr, nullptr,
                           nullptr, nullptr, nullptr) == 0)
      return false;
  }
  Place(axis, placed);
  return true;
}

bool Geometry::GetNormal(Dir& normal, bool placed) {
  if (FrustumClass() != LX_CLASS_plane) return false;
  LXUtils lx;
  if (m_substitute != nullptr && m_substitute->hasNormal) {
    normal = m_substitute->normal;
  } else if (m_frustumGeomTag == 0 && m_altFEVTag == 0 && m_orientedNormal &&
             lx.EntityIsFace(m_entityTag)) {
    normal = lx.PlaneAskOrientedNormal(m_entityTag);
  } else {
    normal = lx.PlaneAskNormal(GetFrustumGeomTag());
  }
  Place(normal, placed);
  return true;
}

bool Geometry::GetRadius(double& radius) {
  if (m_substitute != nullptr && m_substitute->hasRadius) {
    radius = m_substitute->radius;
    return true;
  }
  switch (FrustumClass()) {
    case LX_CLASS_circle:
    case LX_CLASS_ellipse:
    case LX_CLASS_cyl:
    case LX_CLASS_sphere:
      break;
    default:
      return false;
  }
  LXUtils lx;
  return lx.GetAnalyticData(GetFrustumGeomTag(), nullptr, nullptr, nullptr, nullptr, &radius,
                            nullptr, nullptr, nullptr, nullptr) != 0;
}

bool Geometry::GetMinorRadius(double& radius) {
  if (m_substitute != nullptr && m_substitute->hasRadius) return false;
  const int classCode = FrustumClass();
  if (classCode != LX_CLASS_ellipse && classCode != LX_CLASS_torus) return false;
  LXUtils lx;
  return lx.GetAnalyticData(GetFrustumGeomTag(), nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, &radius, nullptr, nullptr) != 0;
}

bool Geometry::GetConeData(Vec& location, Dir& axis, double& radius, double& halfAngle,
                           bool placed) {
  if (FrustumClass() != LX_CLASS_cone) return false;
  LXUtils lx;
  if (lx.GetAnalyticData(GetFrustumGeomTag(), nullptr, nullptr, &location, &axis, &radius,
                         &halfAngle, nullptr, nullptr, nullptr) == 0)
    return false;
  Place(location, placed);
  Place(axis, placed);
  return true;
}

bool Geometry::GetEllipseData(Vec& centre, Dir& axis, Dir& majorDirection, double& majorRadius,
                              double& minorRadius, bool placed) {
  if (FrustumClass() != LX_CLASS_ellipse) return false;
  LXUtils lx;
  if (lx.GetAnalyticData(GetFrustumGeomTag(), nullptr, nullptr, &centre, &axis, &majorRadius,
                         nullptr, &minorRadius, &majorDirection, nullptr) == 0)
    return false;
  Place(centre, placed);
  Place(axis, placed);
  Place(majorDirection, placed);
  return true;
}

bool Geometry::GetTorusData(Vec& centre, Dir& axis, double& majorRadius, double& minorRadius,
                            bool placed) {
  if (FrustumClass() != LX_CLASS_torus) return false;
  LXUtils lx;
  if (lx.GetAnalyticData(GetFrustumGeomTag(), nullptr, nullptr, &centre, &axis, &majorRadius,
                         nullptr, &minorRadius, nullptr, nullptr) == 0)
    return false;
  majorRadius = std::fabs(majorRadius);
  Place(centre, placed);
  Place(axis, placed);
  return true;
}

bool Geometry::GetBcurveData(DimSysBcurveData& data, bool placed) {
  BcurveData curve(GetFrustumGeomTag());
  if (!curve.IsValid()) return false;
  if (placed && GetXform() != nullptr)
    for (Vec& point : curve.vertices) Xform::TransformPoint(*GetXform(), point);
  data = DimSysBcurveData(curve);
  return true;
}

bool Geometry::IsBsurface() const {
  if (m_substitute != nullptr && m_substitute->hasClass && m_substitute->classCode != 0)
    return m_substitute->classCode == LX_CLASS_bsurf;
  LXUtils lx;
  const int tag = GetFrustumGeomTag();
  return lx.EntityIsSurf(tag) && lx.EntityAskClass(tag) == LX_CLASS_bsurf;
}

bool Geometry::AddBsurfaceNode() {
  DimSysBsSurfaceData surface;
  LXUtils lx;
  LX_BSURF_sf_t form{};
  if (lx.BsurfAsk(GetFrustumGeomTag(), form)) {
    surface.periodicU = form.is_u_periodic ? DimSysBsPeriodicityYes : DimSysBsPeriodicityNo;
    surface.periodicV = form.is_v_periodic ? DimSysBsPeriodicityYes : DimSysBsPeriodicityNo;
    surface.rational = form.is_rational ? DimSysBsRationalityYes : DimSysBsRationalityNo;
    surface.degreeU = form.u_degree;
    surface.degreeV = form.v_degree;
    surface.knotsU = ExpandKnots(form.n_u_knots, form.u_knot, form.u_knot_mult);
    surface.knotsV = ExpandKnots(form.n_v_knots, form.v_knot, form.v_knot_mult);
    surface.countU = form.n_u_vertices;
    surface.countV = form.n_v_vertices;
    const int dimension = form.vertex_dim;
    const int count = form.n_u_vertices * form.n_v_vertices;
    for (int i = 0; form.vertex != nullptr && i < count; ++i) {
      const double* v = form.vertex + static_cast<ptrdiff_t>(i) * dimension;
      const double w = dimension == 4 ? v[3] : 1.0;
      surface.controlPoints.emplace_back(v[0] / w, v[1] / w, v[2] / w);
      if (dimension == 4) surface.weights.push_back(w);
    }
  }
  LXUtils::ReportRecordFreeAll(form);
  DimSysBsStatus status = DimSysBsStatusFailed;
  SetQSMNode(GetDimSys()->AddSplineSurfaceGNode(Owner(), surface, status));
  return DoesQSMNodeExist();
}

bool Geometry::AddToQSM() {
  if (!CheckAndSetAddToQSMFlag()) return DoesQSMNodeExist();
  if (!DoesQSMNodeExist()) {
    if (IsBsurface()) {
      AddBsurfaceNode();
    } else if (GeometryClassOf(GetFrustumGeomTag()) == LX_CLASS_bcurve) {
      DimSysBcurveData curve;
      GetBcurveData(curve, true);
      DimSysBsStatus status = DimSysBsStatusFailed;
      SetQSMNode(GetDimSys()->AddSplineGNode(Owner(), curve, status));
    } else {
      SetQSMNode(GetDimSys()->AddGNode(Owner()));
    }
    if (DoesQSMNodeExist() && GetDimSys()->GetUserExtension() != nullptr)
      GetDimSys()->GetUserExtension()->GNodeAdded(this);
  }
  return DoesQSMNodeExist();
}

bool Geometry::AddSupports() {
  DimSysUserExtension* extension = GetDimSys()->GetUserExtension();
  return extension == nullptr || extension->AddSupports(this);
}

bool Geometry::AddDirectConditions() {
  DimSysUserExtension* extension = GetDimSys()->GetUserExtension();
  return extension == nullptr || extension->AddDirectConditions(this);
}

void Geometry::ReplaceGeometryData(const GeometryData& data) {
  m_entityTag = data.tag;
  m_instance = data.instance;
  SetXform(data.instance != nullptr ? &data.instance->GetXform() : nullptr);
}

void Geometry::AddUser(DimSysGNodeUser*) {
  Assertions::Check(false, "Geometry::AddUser: a model geometry takes no users");
}

std::string Geometry::ToString() const {
  static const std::string kIndent(48, ' ');
  std::string text = "Geometry " + DescribeEntity(m_entityTag);
  for (int tag : m_entityTags) {
    if (tag == m_entityTag) continue;
    text += "\n" + kIndent + DescribeEntity(tag);
    if (text.size() > 512) {
      text += "\n" + kIndent + "......";
      break;
    }
  }
  if (m_frustumGeomTag != 0)
    text += " -> " + DescribeEntity(m_frustumGeomTag);
  else if (m_altFEVTag != 0)
    text += " -> " + DescribeEntity(m_altFEVTag);
  return text;
}

}  // namespace ZEMUNIT015
