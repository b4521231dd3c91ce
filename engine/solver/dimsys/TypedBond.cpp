/*
 * Describes a dimension or constraint of a given type on up to three geometries and enters it into
 * the solver. Help data, kept per geometry, says where on a curved shape the bond acts; it comes
 * from the caller, from a help point, or from the closest approach of the first two geometries.
 * AddToQSM adds the geometries, completes the help data, makes the solver node and only then fixes
 * the parameters marked as fixed. UpdateFromQSM later copies solved help values back. Hard bonds
 * for rules are built here too, measuring the present value through a temporary bond where needed.
 */
#include "solver/dimsys/TypedBond.h"

#include <cstdio>
#include <new>

#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/DimSysUtils.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/PNode.h"
#include "solver/dimsys/VNode.h"

namespace ZEMUNIT015 {

TypedBond::TypedBond(DimSys* dimSys, DimSysDType type, const std::vector<GeometryBase*>& geoms,
                     double value, void* solverNode)
    : Bond(dimSys, geoms), m_type(type), m_value(value) {
  // Only an equal radius bond gets these flags, one per geometry and all false. For other types
  // the pointer stays null, which the accessors take as "no such flag".
  if (type == DimSysDTypeEqualRadius)
    m_equalRadiusMinor = std::make_unique<std::vector<bool>>(geoms.size(), false);
  // A bond given an existing solver node is already in the solver, so AddToQSM makes no second
  // one.
  if (solverNode != nullptr) SetQSMNode(solverNode);
}

TypedBond* TypedBond::Create(DimSys* dimSys, DimSysDType type,
                             const std::vector<GeometryBase*>& geoms, double value, Vec* helpPoint,
                             void* solverNode) {
  auto* bond = new (std::nothrow) TypedBond(dimSys, type, geoms, value, solverNode);
  // Two geometries are required because SetHelpParamsFromPoint looks at the partner of each one.
  if (bond != nullptr && helpPoint != nullptr && geoms.size() >= 2)
    bond->SetHelpParamsFromPoint(*helpPoint);
  return bond;
}

TypedBond* TypedBond::Create(DimSys* dimSys, DimSysDType type, GeometryBase* g1, GeometryBase* g2,
                             double value, Vec* helpPoint) {
  return Create(dimSys, type, std::vector<GeometryBase*>{g1, g2}, value, helpPoint, nullptr);
}

// Builds the hard bond that holds what a rule asks for. Radii are read from the geometry,
// distances and angles are measured in the solver, and the lock, parallel and coincident types
// keep the value 0. Any missing geometry or failed measurement gives null.
TypedBond* TypedBond::Create(DimSys* dimSys, DimSysRuleData& ruleData) {
  // The cast gives null both for an empty place and for a node that is not a GeometryBase; the
  // checks further down catch either.
  auto* g0 = dynamic_cast<GeometryBase*>(ruleData.gnodes[0]);
  auto* g1 = dynamic_cast<GeometryBase*>(ruleData.gnodes[1]);
  DimSysDType type = DimSysDTypeDistance;
  std::vector<GeometryBase*> geoms;
  double value = 0.0;
  switch (ruleData.type) {
    case DimSysRuleTypeDoNotMove:
      type = DimSysDTypeLockWhole;
      geoms = {g0};
      break;
    case DimSysRuleTypeDoNotRotate:
      type = DimSysDTypeLockDirection;
      geoms = {g0};
      break;
    case DimSysRuleTypeRelativeAngle: {
      type = DimSysDTypeAngle;
      if (g0 == nullptr) return nullptr;
      // The rule holds its axis as a bare vector, so a line is made along it to give the angle
      // bond a second geometry.
      GLine* line = GLine::Create(dimSys, Vec(), Dir(ruleData.axis), nullptr, nullptr);
      geoms = {g0, line};
      if (!MeasureBondValue(dimSys, type, geoms, value)) return nullptr;
      break;
    }
    case DimSysRuleTypeKeepRadius: {
      type = DimSysDTypeRadius;
      DimSysGType gType = DimSysGTypePoint;
      // An ellipse has two radii, so keeping its radius means the major one; the minor one has a
      // rule type of its own.
      if (g0 != nullptr && g0->GetGType(gType) && gType == DimSysGTypeEllipse)
        type = DimSysDTypeMajorRadius;
      if (g0 != nullptr) g0->GetRadius(value);
      geoms = {g0};
      break;
    }
    case DimSysRuleTypeKeepMinorRadius:
      type = DimSysDTypeMinorRadius;
      if (g0 != nullptr) g0->GetMinorRadius(value);
      geoms = {g0};
      break;
    case DimSysRuleTypeKeepParallel:
      type = DimSysDTypeParallel;
      geoms = {g0, g1};
      break;
    case DimSysRuleTypeKeepCoincident:
      type = DimSysDTypeCoincident;
      geoms = {g0, g1};
      break;
    case DimSysRuleTypeKeepDistance:
      type = DimSysDTypeDistance;
      geoms = {g0, g1};
      if (g0 == nullptr || g1 == nullptr || !MeasureBondValue(dimSys, type, geoms, value))
        return nullptr;
      break;
    default:
      Assertions::Check(false, "a rule without a hard bond");
      return nullptr;
  }
  // Catches the cases that did not test their geometry, such as a parallel rule with only one
  // usable node.
  for (GeometryBase* g : geoms)
    if (g == nullptr) return nullptr;
  TypedBond* bond = Create(dimSys, type, geoms, value, nullptr, nullptr);
  if (bond != nullptr) bond->SetRigid(true);
  return bond;
}

// Finds the present value by letting the solver evaluate a temporary bond of the same type through
// a value node. The incoming value serves as that bond's initial value.
bool TypedBond::MeasureBondValue(DimSys* dimSys, DimSysDType type,
                                 const std::vector<GeometryBase*>& geoms, double& value) {
  TypedBond* bond = Create(dimSys, type, geoms, value, nullptr, nullptr);
  if (bond == nullptr) return false;
  // The bond goes in before the value node that reads it; removal below runs the other way round.
  bond->AddToQSM();
  VNode* measure = VNode::Create(dimSys, bond);
  if (measure == nullptr) return false;
  measure->AddToQSM();
  // A bond the solver refused has no value to read: a zero would pass for a measurement.
  const bool measured = measure->GetValue(value);
  // Both stay in the node list, which owns them; only the solver forgets them.
  measure->RemoveFromQSM();
  bond->RemoveFromQSM();
  return measured;
}

// Decided by bond type, not by the number of geometries: radius, half angle and lock types are r
// nodes, the rest d nodes.
DimSysNodeType TypedBond::GetDimSysNodeType() const {
  DimSysDType type = DimSysDTypeDistance;
  GetDType(type);
  switch (type) {
    case DimSysDTypeRadius:
    case DimSysDTypeMajorRadius:
    case DimSysDTypeMinorRadius:
    case DimSysDTypeHalfAngle:
    case DimSysDTypeLockWhole:
    case DimSysDTypeLockCentre:
    case DimSysDTypeLockDirection:
      return DimSysNodeTypeRNode;
    default:
      return DimSysNodeTypeDNode;
  }
}

// Enters the solver at most once: when the flag is already set or a node exists, the present state
// is returned. Otherwise the number of geometries, and for three of them the type, picks the
// solver call.
bool TypedBond::AddToQSM() {
  if (!CheckAndSetAddToQSMFlag() || DoesQSMNodeExist()) return DoesQSMNodeExist();
  const std::vector<GeometryBase*>& geoms = Geometries();
  for (GeometryBase* g : geoms)
    if (g != nullptr) g->AddToQSM();
  EnsureHelpData();
  // Being asked to join is not enough: a geometry counts only once it really has a solver node.
  auto in = [&](size_t i) { return geoms[i] != nullptr && geoms[i]->DoesQSMNodeExist(); };
  DimSys* dimSys = GetDimSys();
  void* handle = nullptr;
  bool refused = false;
  if (geoms.size() == 1 && in(0)) {
    handle = dimSys->AddRNode(Owner(), geoms[0]);
  } else if (geoms.size() == 2 && in(0) && in(1)) {
    handle = dimSys->AddDNode(Owner(), geoms[0], geoms[1]);
  } else if (geoms.size() == 3 && (m_type == DimSysDTypeDistance || m_type == DimSysDTypeAngle) &&
             in(0) && in(1)) {
    // The third, directing geometry reaches the solver through the callbacks.
    handle = dimSys->AddDNode(Owner(), geoms[0], geoms[1]);
  } else if (geoms.size() == 3 &&
             (m_type == DimSysDTypeMidpoint || m_type == DimSysDTypeSymmetric) && in(0) && in(1) &&
             in(2)) {
    handle = dimSys->AddDNode(Owner(), geoms[0], geoms[1], geoms[2]);
  } else {
    refused = true;
  }
  // This covers combinations that match no branch. A null handle returned by the solver is not
  // caught here but shows in the final return value.
  if (refused) {
    Assertions::Check(false, "a bond the solver cannot take");
    return false;
  }
  // Stored before any parameter is fixed, because PNode::AddToQSM calls this method again and
  // should find the bond in place.
  SetQSMNode(handle);
  // By position, not by address, so the parameter nodes come in the same order every run.
  for (int i = 0; i < GetNumGeoms(); ++i) {
    GeometryBase* geometry = geoms[static_cast<size_t>(i)];
    auto found = m_helpData.find(geometry);
    // IndexOf gives one position per geometry, so a geometry listed twice is handled once.
    if (found != m_helpData.end() && IndexOf(geometry) == i &&
        found->second.GetType() == ZEM::ReferenceHelpDataTypeFixedParameter)
      FixHelpParam(i);
  }
  return DoesQSMNodeExist();
}

std::string TypedBond::ToString() const {
  std::string text = DimSysUtils::DimSysTypeToString(m_type, true);
  if (IsAsymmetric()) text += " (ASYM)";
  if (DimSysUtils::DimSysDTypeIsValueType(m_type, nullptr)) {
    char value[64];
    std::snprintf(value, sizeof value, " %g", m_value);
    text += value;
  }
  if (m_owningRuleNode != nullptr) text += "(Rule)";
  // Pads to a 30 character column: a text of 12 gets 18 blanks, while a longer one is left whole.
  if (text.size() < 30) text.append(30 - text.size(), ' ');
  return text;
}

bool TypedBond::SetAsymmetricGeom(GeometryBase* geometry) {
  // Null clears the choice, and false here means that no geometry is marked. An unknown geometry
  // also gives false but leaves the earlier choice standing.
  if (geometry == nullptr) {
    m_asymmetricIndex = -1;
    return false;
  }
  const int i = IndexOf(geometry);
  if (i < 0) return false;
  m_asymmetricIndex = i;
  return true;
}

bool TypedBond::GetAsymmetricGeom(GeometryBase*& geometry) const {
  // The index -1 stands for no asymmetric geometry; the caller's pointer is then left untouched.
  if (m_asymmetricIndex == -1) return false;
  geometry = Geometries()[static_cast<size_t>(m_asymmetricIndex)];
  return true;
}

// Shared setter for the optional per-geometry arrays, which are allocated on the first valid write
// with default entries. With three geometries, writing entry 1 first gives {default, value,
// default}.
template <typename T>
bool TypedBond::SetEntry(std::unique_ptr<std::vector<T>>& entries, int i, T value) {
  if (i < 0 || i >= GetNumGeoms()) return false;
  if (!entries) entries = std::make_unique<std::vector<T>>(static_cast<size_t>(GetNumGeoms()));
  (*entries)[static_cast<size_t>(i)] = value;
  return true;
}

// The output is reset first, so it is defined even on failure. A valid index returns true although
// nothing was ever set, and then yields the default; the result does not tell the two apart.
template <typename T>
bool TypedBond::GetEntry(const std::unique_ptr<std::vector<T>>& entries, int i, T& out) const {
  out = T{};
  if (i < 0 || i >= GetNumGeoms()) return false;
  if (entries) out = (*entries)[static_cast<size_t>(i)];
  return true;
}

bool TypedBond::SetHalfSpaceForGeom(int i, DimSysHalfSpace halfSpace) {
  return SetEntry(m_halfSpaces, i, halfSpace);
}

bool TypedBond::SetDimToComponentForGeom(int i, DimSysDimensionTo component) {
  return SetEntry(m_dimToComponents, i, component);
}

bool TypedBond::GetHalfSpaceForGeom(int i, DimSysHalfSpace& out) const {
  return GetEntry(m_halfSpaces, i, out);
}

bool TypedBond::GetHalfSpaceForGeom(GeometryBase* geometry, DimSysHalfSpace& out) const {
  const int i = IndexOf(geometry);
  // Resets the output as GetEntry does, so both overloads behave alike on failure.
  if (i < 0) {
    out = DimSysHalfSpace{};
    return false;
  }
  return GetHalfSpaceForGeom(i, out);
}

bool TypedBond::GetDimToComponentForGeom(int i, DimSysDimensionTo& out) const {
  return GetEntry(m_dimToComponents, i, out);
}

bool TypedBond::GetDimToComponentForGeom(GeometryBase* geometry, DimSysDimensionTo& out) const {
  const int i = IndexOf(geometry);
  if (i < 0) {
    out = DimSysDimensionTo{};
    return false;
  }
  return GetDimToComponentForGeom(i, out);
}

bool TypedBond::SetEqualRadiusMinorRadiusForGeom(int i) {
  // Fails for a bond that is not of the equal radius type. A flag can be raised here but not
  // lowered.
  if (!m_equalRadiusMinor || i < 0 || i >= static_cast<int>(m_equalRadiusMinor->size()))
    return false;
  (*m_equalRadiusMinor)[static_cast<size_t>(i)] = true;
  return true;
}

bool TypedBond::GetEqualRadiusMinorRadiusForGeom(int i) const {
  if (!m_equalRadiusMinor || i < 0 || i >= static_cast<int>(m_equalRadiusMinor->size()))
    return false;
  return (*m_equalRadiusMinor)[static_cast<size_t>(i)];
}

bool TypedBond::GetEqualRadiusMinorRadiusForGeom(GeometryBase* geometry) const {
  // A geometry outside the bond has a negative index, which the range check of the other overload
  // turns into false.
  return GetEqualRadiusMinorRadiusForGeom(IndexOf(geometry));
}

// ---- Help data ----

bool TypedBond::DoesGeometryRequireHelpDataForAnyBondTypes(DimSysGType type) {
  switch (type) {
    case DimSysGTypeSweepSurface:
    case DimSysGTypeParametricSurface:
    case DimSysGTypeSplineCurve:
    case DimSysGTypeEllipse:
    case DimSysGTypeSplineSurface:
      return true;
    default:
      return false;
  }
}

bool TypedBond::DoesGeometryRequireRequireHelpDataForBond(DimSysGType type, DimSysDType dType,
                                                          DimSysGType other) {
  // The geometry's own type is tested first: a point or plane never needs help data, whatever the
  // bond.
  if (!DoesGeometryRequireHelpDataForAnyBondTypes(type)) return false;
  switch (dType) {
    case DimSysDTypeDistance:
    case DimSysDTypeTangent:
      return true;
    case DimSysDTypeCoincident:
      // Coincidence needs no place to act when both types are equal or a curve lies in a plane. An
      // ellipse on a plane gives false, an ellipse against a spline curve gives true.
      return !(other == type || (DimSysUtils::IsCurveType(type) && other == DimSysGTypePlane));
    default:
      return false;
  }
}

bool TypedBond::DoesGeometryRequireRequireHelpDataForBond(GeometryBase* geometry, DimSysDType dType,
                                                          GeometryBase* other) {
  DimSysGType type = DimSysGTypePoint;
  DimSysGType otherType = DimSysGTypePoint;
  if (geometry == nullptr || other == nullptr || !geometry->GetGType(type) ||
      !other->GetGType(otherType))
    return false;
  return DoesGeometryRequireRequireHelpDataForBond(type, dType, otherType);
}

// Finds for each geometry in need the point where the bond acts, then turns it into parameters on
// that geometry. False means that the data is missing or incomplete.
bool TypedBond::ComputeHelpDataForBondGeometries(DimSysDType type, GeometryBase* g1,
                                                 GeometryBase* g2,
                                                 std::map<GeometryBase*, HelpData>& out) {
  DimSysGType t1 = DimSysGTypePoint;
  DimSysGType t2 = DimSysGTypePoint;
  if (g1 == nullptr || g2 == nullptr || !g1->GetGType(t1) || !g2->GetGType(t2)) return false;
  const bool need1 = DoesGeometryRequireRequireHelpDataForBond(t1, type, t2);
  const bool need2 = DoesGeometryRequireRequireHelpDataForBond(t2, type, t1);
  if (!need1 && !need2) return false;
  std::vector<std::pair<GeometryBase*, Vec>> points;
  Vec location;
  // A point needs no search: its own location is the place to look up on the other geometry.
  if (t1 == DimSysGTypePoint) {
    if (g1->GetLocation(location, true)) points.emplace_back(g2, location);
  } else if (t2 == DimSysGTypePoint) {
    if (g2->GetLocation(location, true)) points.emplace_back(g1, location);
  } else {
    auto* e1 = dynamic_cast<Geometry*>(g1);
    auto* e2 = dynamic_cast<Geometry*>(g2);
    // Closest approach works on the kernel tags that Geometry carries, so both sides must be of
    // that class.
    if (e1 == nullptr || e2 == nullptr) return false;
    std::vector<double> distances;
    std::vector<Vec> on1;
    std::vector<Vec> on2;
    LXUtils lx;
    if (!lx.GeomRangeLocal(e1->GetFrustumGeomTag(), e2->GetFrustumGeomTag(), &distances, &on1,
                           &on2) ||
        distances.empty() || on1.size() != distances.size() || on2.size() != distances.size())
      return false;
    // The closest of the local minima.
    size_t best = 0;
    // The strict comparison keeps the first of equal minima: distances {3, 1, 1} select index 1.
    for (size_t i = 1; i < distances.size(); ++i)
      if (distances[i] < distances[best]) best = i;
    if (need1) points.emplace_back(g1, on1[best]);
    if (need2) points.emplace_back(g2, on2[best]);
  }
  LXUtils lx;
  for (const auto& [geometry, point] : points) {
    auto* entity = dynamic_cast<Geometry*>(geometry);
    if (entity == nullptr) continue;  // construction geometry takes no help data
    double u = 0.0;
    double v = 0.0;
    // Results written before a failure stay in the map, so a false return can still come with one
    // usable entry.
    if (!lx.EntityParameteriseVector(entity->GetEntityTag(), point, &u, &v, true)) return false;
    out[geometry] = HelpData(u, v);
  }
  return true;
}

// Fills gaps only: of the first two geometries, those that need help data and have none are
// computed. A third geometry is not considered.
void TypedBond::EnsureHelpData() {
  if (GetNumGeoms() < 2) return;
  GeometryBase* pair[2] = {Geometries()[0], Geometries()[1]};
  std::vector<GeometryBase*> collected;
  for (int i = 0; i < 2; ++i)
    if (!DoesGeometryHaveHelpData(pair[i]) &&
        DoesGeometryRequireRequireHelpDataForBond(pair[i], m_type, pair[1 - i]))
      collected.push_back(pair[i]);
  if (collected.empty()) return;
  std::map<GeometryBase*, HelpData> scratch;
  // Computed into a scratch map because the call may also produce a value for the geometry that
  // already has one, and that one must survive. The result is ignored, since the lookup below
  // takes whatever was found.
  ComputeHelpDataForBondGeometries(m_type, pair[0], pair[1], scratch);
  for (GeometryBase* g : collected) {
    auto found = scratch.find(g);
    if (found != scratch.end()) m_helpData[g] = found->second;
  }
}

void TypedBond::SetHelpParamsFromPoint(const Vec& point) {
  LXUtils lx;
  for (int i = 0; i < GetNumGeoms(); ++i) {
    GeometryBase* g = Geometries()[static_cast<size_t>(i)];
    // The first geometry is judged against the second, any later one against the first. This reads
    // index 1, hence the size check in Create.
    GeometryBase* other = Geometries()[i == 0 ? 1 : 0];
    auto* entity = dynamic_cast<Geometry*>(g);
    if (entity == nullptr || !DoesGeometryRequireRequireHelpDataForBond(g, m_type, other)) continue;
    double u = 0.0;
    double v = 0.0;
    // When the point cannot be placed on the geometry, the parameters fall back to 0, 0, so an
    // entry is stored all the same.
    if (!lx.EntityParameteriseVector(entity->GetEntityTag(), point, &u, &v, true)) u = v = 0.0;
    SetHelpParams(g, u, v, false);
  }
}

void TypedBond::SetHelpData(std::map<GeometryBase*, HelpData>& data, bool clearFirst) {
  if (clearFirst) m_helpData.clear();
  // A map insert does not overwrite, so without clearFirst an entry already present wins over the
  // new one.
  m_helpData.insert(data.begin(), data.end());
}

// The fixed argument counts only when the entry is new. An existing parameter entry keeps its type
// and takes the new values; an entry of another type, such as a position, is left alone and gives
// false.
bool TypedBond::SetHelpParams(GeometryBase* geometry, double first, double second, bool fixed) {
  auto found = m_helpData.find(geometry);
  if (found == m_helpData.end()) {
    HelpData data;
    data.SetTypeAndValues(
        fixed ? ZEM::ReferenceHelpDataTypeFixedParameter : ZEM::ReferenceHelpDataTypeParameter,
        {first, second});
    m_helpData[geometry] = data;
    return true;
  }
  const ZEM::ReferenceHelpDataType type = found->second.GetType();
  if (type != ZEM::ReferenceHelpDataTypeParameter &&
      type != ZEM::ReferenceHelpDataTypeFixedParameter)
    return false;
  found->second.SetTypeAndValues(type, {first, second});
  return true;
}

bool TypedBond::SetHelpParams(int i, double first, double second, bool fixed) {
  if (i < 0 || i >= GetNumGeoms()) return false;
  return SetHelpParams(Geometries()[static_cast<size_t>(i)], first, second, fixed);
}

bool TypedBond::GetHelpData(GeometryBase* geometry, HelpData& out) const {
  auto found = m_helpData.find(geometry);
  if (found == m_helpData.end()) return false;
  out = found->second;
  return true;
}

bool TypedBond::GetHelpParams(GeometryBase* geometry, double* first, double* second) const {
  auto found = m_helpData.find(geometry);
  if (found == m_helpData.end()) return false;
  const ZEM::ReferenceHelpDataType type = found->second.GetType();
  // Only the two parameter types hold parameters; for other entries the outputs stay untouched.
  if (type != ZEM::ReferenceHelpDataTypeParameter &&
      type != ZEM::ReferenceHelpDataTypeFixedParameter)
    return false;
  double a = 0.0;
  double b = 0.0;
  found->second.GetHelpParams(a, b);
  // Either pointer may be null when the caller wants just one of the two values.
  if (first != nullptr) *first = a;
  if (second != nullptr) *second = b;
  return true;
}

bool TypedBond::GetHelpPoint(GeometryBase* geometry, double point[3]) const {
  auto found = m_helpData.find(geometry);
  if (found == m_helpData.end() || found->second.GetType() != ZEM::ReferenceHelpDataTypePosition)
    return false;
  found->second.GetHelpPoint(point);
  return true;
}

void TypedBond::FixHelpParam(int i) {
  if (i < 0 || i >= GetNumGeoms()) return;
  const auto at = static_cast<size_t>(i);
  // A parameter node is made once per position. A position whose creation failed still holds null,
  // so a later call tries again.
  if (!m_fixedHelpParams.empty() && m_fixedHelpParams[at] != nullptr) return;
  if (m_fixedHelpParams.empty())
    m_fixedHelpParams.assign(static_cast<size_t>(GetNumGeoms()), nullptr);
  PNode* parameter = PNode::Create(GetDimSys(), Geometries()[at], this);
  m_fixedHelpParams[at] = parameter;
  // PNode::Create gives null for geometry without a usable parameter, and there is then nothing to
  // fix.
  if (parameter == nullptr) return;
  // Must come before Fix, which does nothing while the node is outside the solver.
  parameter->AddToQSM();
  parameter->Fix(true);
}

void TypedBond::UpdateFromQSM() {
  if (!DoesQSMNodeExist() || m_helpData.empty()) return;
  // Free parameters and positions are refreshed from the solver; fixed parameters match neither
  // branch and keep the values they were given.
  for (auto& [geometry, data] : m_helpData) {
    if (data.GetType() == ZEM::ReferenceHelpDataTypeParameter) {
      data.SetTypeAndValues(ZEM::ReferenceHelpDataTypeParameter,
                            {GetDimSys()->GetHelpParameter(this, geometry)});
    } else if (data.GetType() == ZEM::ReferenceHelpDataTypePosition) {
      double x = 0.0;
      double y = 0.0;
      double z = 0.0;
      GetDimSys()->GetHelpPoint(this, geometry, x, y, z);
      data.SetTypeAndValues(ZEM::ReferenceHelpDataTypePosition, {x, y, z});
    }
  }
}

}  // namespace ZEMUNIT015
