/*
 * Supplies the function tables through which the solver library reads this program's geometry and
 * bonds and asks it to act. Register lists the system as alive, then fills and registers the
 * tables; Unregister takes it off the list. A typical callback receives an opaque owner pointer,
 * resolves it through AsNode against the live systems, narrows it by dynamic_cast and writes the
 * answer in the library's terms, falling back to a default when a step fails. Swept and parametric
 * surfaces go one step further, from the node's frustum tag to the kernel's curve and surface
 * queries. The auto-constrain callbacks depend on AutoConstrainContext::Current(), which has to
 * describe the running call.
 */
#include "solver/dimsys/DimSys3DCallbacks.h"

#include <zem/StaticData.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Assertions.h"
#include "foundation/Timer.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "solver/dimsys/AutoConstrainContext.h"
#include "solver/dimsys/AutoConstrainGeometry.h"
#include "solver/dimsys/DimSys3D.h"
#include "solver/dimsys/DimSysConvert.h"
#include "solver/dimsys/DimSysEquationCoefficient.h"
#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/DimSysUserExtension.h"
#include "solver/dimsys/DimSysUtils.h"
#include "solver/dimsys/DirectedDistanceBond.h"
#include "solver/dimsys/EqualDistanceConstraint.h"
#include "solver/dimsys/EqualDistanceNode.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/LinearEquation.h"
#include "solver/dimsys/PatternConstraint.h"
#include "solver/dimsys/PatternNode.h"
#include "solver/dimsys/PlanarAngleBond.h"
#include "solver/dimsys/RTConstraint.h"
#include "solver/dimsys/RTNode.h"
#include "solver/dimsys/RuleNode.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

using namespace TESK150101;

namespace {

// Adds the time spent inside the callback to the process-wide total of timed sections, also
// when an exception leaves it.
class CallbackTimer {
 public:
  // Declared as the first local of a callback, the timer is destroyed last, so the time taken to
  // destroy the other locals is counted too.
  CallbackTimer() { Timer::Start(m_start); }
  ~CallbackTimer() { Timer::AddElapsedToTotal(m_start); }
  // A copy would add the same stretch of time to the total twice.
  CallbackTimer(const CallbackTimer&) = delete;
  CallbackTimer& operator=(const CallbackTimer&) = delete;

 private:
  double m_start = 0.0;
};

// The dimension systems alive in the process, whose nodes the library may name.
std::vector<const DimSys3D*>& LiveSystems() {
  // Being local to the function, the list is built on first use, and handing it out by reference
  // lets Register and Unregister change the same list that the lookups read.
  static std::vector<const DimSys3D*> systems;
  return systems;
}

// An owner pointer the library hands back is taken only when it is a live node of one of the
// live systems; any other address is never followed.
Node* AsNode(void* owner) {
  if (owner == nullptr) return nullptr;
  // Systems are asked in the order they were registered and the first match wins. This runs on
  // nearly every query, so its cost grows with the number of live systems.
  for (const DimSys3D* dimSys : LiveSystems())
    if (Node* node = dimSys->FindLiveNode(owner)) return node;
  return nullptr;
}
// A null from AsNode passes through dynamic_cast as null, so callers see the same result for an
// unknown address and for a live node of another kind.
GeometryBase* AsGeometry(void* owner) { return dynamic_cast<GeometryBase*>(AsNode(owner)); }
Bond* AsBond(void* owner) { return dynamic_cast<Bond*>(AsNode(owner)); }
DimSysUserExtension* ExtensionOf(void* application) {
  // The application pointer is only compared, not followed. It must therefore be the address of
  // the DimSys3D itself, because the address of some other base subobject would not match.
  for (const DimSys3D* dimSys : LiveSystems())
    if (dimSys == application) return dimSys->GetUserExtension();
  return nullptr;
}

TESK_g HandleOf(const Node* node) {
  // A missing node becomes a null handle, which lets callers pass on the result of a lookup
  // without testing it first.
  return node != nullptr ? static_cast<TESK_g>(node->GetQSMNode()) : nullptr;
}

void Write(double out[3], const Vec& v) {
  // A null output is accepted, so the multi-output callbacks can pass on whatever pointers the
  // library gave.
  if (out == nullptr) return;
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// ---------------------------------------------------------------- numerical table

int GType(void* g) {
  CallbackTimer timer;
  auto* node = dynamic_cast<GNode*>(AsNode(g));
  // The starting kind is what goes back if the check fails and execution carries on, so the result
  // is defined even for an unknown node.
  DimSysGType type = DimSysGTypePoint;
  if (node == nullptr || !node->GetGType(type)) Assertions::Check(false, "no geometry kind");
  return DimSysConvert::ToLibrary(type);
}

void Location(double out[3], void* g) {
  CallbackTimer timer;
  Vec location;
  // One function serves the point, line, circle, plane, cylinder and sphere slots, since the node
  // itself knows its location. An unknown node still gets an output, the value of a newly made
  // Vec.
  if (GeometryBase* geometry = AsGeometry(g)) geometry->GetLocation(location, true);
  Write(out, location);
}

void Direction(double out[3], void* g) {
  CallbackTimer timer;
  Dir direction;
  if (GeometryBase* geometry = AsGeometry(g)) geometry->GetDirection(direction, true);
  Write(out, direction);
}

void Axis(double out[3], void* g) {
  CallbackTimer timer;
  Dir axis;
  if (GeometryBase* geometry = AsGeometry(g)) geometry->GetAxis(axis, true);
  Write(out, axis);
}

void Normal(double out[3], void* g) {
  CallbackTimer timer;
  Dir normal;
  if (GeometryBase* geometry = AsGeometry(g)) geometry->GetNormal(normal, true);
  Write(out, normal);
}

double Radius(void* g) {
  CallbackTimer timer;
  double radius = 0.0;
  GeometryBase* geometry = AsGeometry(g);
  // A node without a radius and a node that is not found both give 0.0, so zero does not prove
  // that a radius was read.
  if (geometry == nullptr || !geometry->GetRadius(radius)) return 0.0;
  return radius;
}

void ConeData(void* g, double origin[3], double axisOut[3], double* radius, double* sine,
              double* cosine) {
  CallbackTimer timer;
  Vec location;
  Dir axis;
  double r = 0.0;
  double halfAngle = 0.0;
  if (GeometryBase* geometry = AsGeometry(g))
    geometry->GetConeData(location, axis, r, halfAngle, true);
  Write(origin, location);
  Write(axisOut, axis);
  if (radius != nullptr) *radius = r;
  // The library takes the half angle as sine and cosine. A half angle of pi/6, for example, gives
  // 0.5 and about 0.866. With no geometry the angle stays 0.0, so the pair is 0 and 1 and still
  // describes a valid angle.
  if (sine != nullptr) *sine = std::sin(halfAngle);
  if (cosine != nullptr) *cosine = std::cos(halfAngle);
}

void TorusData(void* g, double centre[3], double axisOut[3], double* major, double* minor,
               int* flag) {
  CallbackTimer timer;
  Vec location;
  Dir axis;
  double first = 0.0;
  double second = 0.0;
  if (GeometryBase* geometry = AsGeometry(g))
    geometry->GetTorusData(location, axis, first, second, true);
  Write(centre, location);
  Write(axisOut, axis);
  if (major != nullptr) *major = first;
  if (minor != nullptr) *minor = second;
  if (flag != nullptr) *flag = 0;
}

void EllipseData(void* g, double centre[3], double axisOut[3], double majorDirection[3],
                 double* major, double* minor) {
  CallbackTimer timer;
  Vec location;
  Dir axis;
  Dir majorDir;
  double first = 0.0;
  double second = 0.0;
  if (GeometryBase* geometry = AsGeometry(g))
    geometry->GetEllipseData(location, axis, majorDir, first, second, true);
  Write(centre, location);
  Write(axisOut, axis);
  Write(majorDirection, majorDir);
  if (major != nullptr) *major = first;
  if (minor != nullptr) *minor = second;
}

bool DTypeOf(const Bond* bond, DimSysDType& type) {
  // The result has to be tested before type is read, because a null bond leaves type untouched.
  return bond != nullptr && bond->GetDType(type);
}

int DType(void* d) {
  CallbackTimer timer;
  DimSysDType type = DimSysDTypeCoincident;
  // The type is set again because a failed query may have changed it before giving up.
  if (!DTypeOf(AsBond(d), type)) type = DimSysDTypeCoincident;
  return DimSysConvert::ToLibrary(type);
}

double Value(void* d) {
  CallbackTimer timer;
  double value = 0.0;
  Bond* bond = AsBond(d);
  if (bond == nullptr || !bond->GetValue(value)) return 0.0;
  return value;
}

TESK_g PlanarAngleReference(void* d) {
  CallbackTimer timer;
  Bond* bond = AsBond(d);
  DimSysDType type;
  // The type has no starting value, so the order of the two tests matters: it is compared only
  // once DTypeOf has succeeded.
  if (!DTypeOf(bond, type) || type != DimSysDTypeAngle) return nullptr;
  auto* planar = dynamic_cast<PlanarAngleBond*>(bond);
  // An angle bond that is not a PlanarAngleBond has no reference geometry, and the library gets a
  // null handle for it.
  return planar != nullptr ? HandleOf(planar->GetPlaneGeom()) : nullptr;
}

int Zero(void*) { return 0; }

int SplineHint(void* d) {
  CallbackTimer timer;
  Bond* bond = AsBond(d);
  if (bond == nullptr) return 3;
  // One spline curve among the bond's geometries is enough to give 2. A bond with none, or an
  // unknown bond, gives 3.
  for (int i = 0; i < bond->GetNumGeoms(); ++i) {
    DimSysGType type;
    GeometryBase* geometry = bond->GetGeom(i);
    if (geometry != nullptr && geometry->GetGType(type) && type == DimSysGTypeSplineCurve)
      return 2;
  }
  return 3;
}

int HalfSpace(void* d, void* g) {
  CallbackTimer timer;
  Bond* bond = AsBond(d);
  GeometryBase* geometry = AsGeometry(g);
  DimSysHalfSpace halfSpace = DimSysHalfSpaceNone;
  // Typed bonds and equal-distance constraints are separate classes that each keep half spaces, so
  // both casts are tried. Any other bond reports DimSysHalfSpaceNone.
  if (auto* typed = dynamic_cast<TypedBond*>(bond))
    typed->GetHalfSpaceForGeom(geometry, halfSpace);
  else if (auto* equal = dynamic_cast<EqualDistanceConstraint*>(bond))
    equal->GetHalfSpaceForGeom(geometry, halfSpace);
  // The enum goes out as its bare number, without DimSysConvert, so its values must stay equal to
  // the library's. MakeBond relies on the same match in the other direction.
  return static_cast<int>(halfSpace);
}

int EqualRadiusComponent(void* d, void* g) {
  CallbackTimer timer;
  auto* typed = dynamic_cast<TypedBond*>(AsBond(d));
  // Major is the answer unless the bond has marked this geometry as minor, which MakeBond does for
  // torus ends of equal-radius bonds.
  const bool minor = typed != nullptr && typed->GetEqualRadiusMinorRadiusForGeom(AsGeometry(g));
  return DimSysConvert::ToLibrary(minor ? DimSysDTypeMinorRadius : DimSysDTypeMajorRadius);
}

int DimensionTo(void* d, void* g) {
  CallbackTimer timer;
  DimSysDimensionTo component = DimSysDimensionToDefault;
  if (auto* typed = dynamic_cast<TypedBond*>(AsBond(d)))
    typed->GetDimToComponentForGeom(AsGeometry(g), component);
  // This enum also crosses as its bare number, so renumbering DimSysDimensionTo would change what
  // the library reads.
  return static_cast<int>(component);
}

int HelpPoint(double out[3], void* d, void* g) {
  CallbackTimer timer;
  auto* typed = dynamic_cast<TypedBond*>(AsBond(d));
  GeometryBase* geometry = AsGeometry(g);
  // The point is read into a local first, so the caller's array keeps its contents when the bond
  // has no help point and 3 is returned.
  double point[3] = {0.0, 0.0, 0.0};
  if (typed == nullptr || geometry == nullptr || !typed->GetHelpPoint(geometry, point)) return 3;
  if (out != nullptr) std::copy(point, point + 3, out);
  return 0;
}

// Both help parameters, 0.0 where the bond keeps none.
bool HelpParams(void* d, void* g, double& first, double& second) {
  // Both values are cleared before any lookup, which is what allows HelpParameter and
  // HelpParameters to ignore the result.
  first = 0.0;
  second = 0.0;
  auto* typed = dynamic_cast<TypedBond*>(AsBond(d));
  GeometryBase* geometry = AsGeometry(g);
  // There is no timer here because the callers already run one; a second would count the same time
  // twice.
  return typed != nullptr && geometry != nullptr && typed->GetHelpParams(geometry, &first, &second);
}

double HelpParameter(void* d, void* g) {
  CallbackTimer timer;
  double first = 0.0;
  double second = 0.0;
  HelpParams(d, g, first, second);
  return first;
}

void HelpParameters(double out[2], void* d, void* g) {
  CallbackTimer timer;
  double first = 0.0;
  double second = 0.0;
  HelpParams(d, g, first, second);
  if (out == nullptr) return;
  out[0] = first;
  out[1] = second;
}

int HelpParameterAbsent(void* d, void* g, double* out) {
  CallbackTimer timer;
  double first = 0.0;
  double second = 0.0;
  // The result is inverted with respect to HelpParams: 1 means absent and 0 means present. This
  // lets the library tell a missing parameter from a stored 0.0, which HelpParameter alone cannot
  // show.
  if (!HelpParams(d, g, first, second)) return 1;
  if (out != nullptr) *out = first;
  return 0;
}

int Rigid(void* d) {
  CallbackTimer timer;
  bool rigid = false;
  Bond* bond = AsBond(d);
  // The whole chain of && is the condition of the ?: operator, so 1 needs a live bond, a
  // successful query and a true flag. The flag is read only after the query succeeded.
  return bond != nullptr && bond->GetRigid(rigid) && rigid ? 1 : 0;
}

// The direction is given as a geometry handle together with the result 2, and the unnamed array is
// left unwritten. The result 0 means the bond is not a directed distance, and then the handle is
// not written either.
int DirectedDistance(void* d, double[3], TESK_g* directionGeometry) {
  CallbackTimer timer;
  Bond* bond = AsBond(d);
  DimSysDType type;
  auto* directed = dynamic_cast<DirectedDistanceBond*>(bond);
  if (directed == nullptr || !DTypeOf(bond, type) || type != DimSysDTypeDistance) return 0;
  if (directionGeometry != nullptr) *directionGeometry = HandleOf(directed->GetDirectionGeom());
  return 2;
}

double EConstant(void* e) {
  CallbackTimer timer;
  auto* equation = dynamic_cast<LinearEquation*>(AsNode(e));
  return equation != nullptr ? equation->GetConstantValue() : 0.0;
}

double One(void*) { return 1.0; }

double CoefficientValue(void*, void*, void* coefficient) {
  CallbackTimer timer;
  // The coefficient does not go through AsNode, since it is no node of a system. Nothing here can
  // tell whether it still exists, so the object must outlive its use by the library.
  return coefficient != nullptr ? static_cast<DimSysEquationCoefficient*>(coefficient)->GetValue()
                                : 0.0;
}

int AbortCheck(void* application, int code, bool dimensionSystemCheck) {
  CallbackTimer timer;
  DimSysUserExtension* extension = ExtensionOf(application);
  // A system without a user extension cannot ask for an abort, so solving goes on.
  if (extension == nullptr) return TESK_continue;
  return DimSysConvert::ToLibrary(
      extension->AbortCheck(DimSysConvert::AbortCodeFromLibrary(code, dimensionSystemCheck)));
}

int NumericalAbortCheck(void* application, int code) {
  return AbortCheck(application, code, false);
}

int DimensionSystemAbortCheck(void* application, int code) {
  return AbortCheck(application, code, true);
}

// Fills notification slots that need a function but no action.
void Ignore(void*) {}

// ---------------------------------------------------------------- swept and parametric surfaces

// The frustum geometry's tag of the g node; 0 when the node is no geometry.
int FrustumTag(void* g) {
  GeometryBase* geometry = AsGeometry(g);
  return geometry != nullptr ? geometry->GetFrustumGeomTag() : 0;
}

// The sweep's direction and profile curve (0 when there is none).
int32_t SweepProfile(void* g, Dir& direction) {
  int32_t profile = 0;
  const int tag = FrustumTag(g);
  // The call's own result is not looked at: a profile that is still 0 is the sign of failure, both
  // for a missing tag and for a sweep that gave no curve.
  if (tag != 0) LXUtils().SweptAsk(tag, direction, profile);
  return profile;
}

// Through the node's own transform, when it has one.
void PlacePoint(void* g, Vec& point) {
  GeometryBase* geometry = AsGeometry(g);
  const Xform* transform = geometry != nullptr ? geometry->GetXform() : nullptr;
  // The point is changed in place. Without a transform it stays as the kernel gave it.
  if (transform != nullptr) Xform::TransformPoint(*transform, point);
}

void WriteCurveValues(void* g, std::vector<Vec>& values, double p[3], double d1[3], double d2[3]) {
  // Evaluation to second order needs a position and two derivatives, hence three values. With
  // fewer, the outputs keep what they held.
  if (values.size() < 3) return;
  PlacePoint(g, values[0]);
  Write(p, values[0]);
  Write(d1, values[1]);
  Write(d2, values[2]);
}

// Output 1 placed, outputs 2 to 6 the kernel's vectors in the order given (counting from 0).
void WriteSurfaceValues(void* g, std::vector<Vec>& values, double* out[6], const int order[5]) {
  // Second order on a surface means six vectors: the position, two first derivatives and three
  // second ones. The check also keeps the indices in order, which go up to 5, inside the vector.
  if (values.size() < 6 || out == nullptr) return;
  PlacePoint(g, values[0]);
  Write(out[0], values[0]);
  // The entry order[i] names the kernel vector that goes to out[i + 1]. If order[1] is 3, for
  // example, out[2] receives values[3].
  for (int i = 0; i < 5; ++i) Write(out[i + 1], values[static_cast<size_t>(order[i])]);
}

// ---------------------------------------------------------------- auto-constrain table

// An end the library filled: it names an existing node or carries geometry it made.
bool HasGeometryRecord(const TESK_geometry_record& record) {
  // Any one of the three signs is enough, so geometry without a handle or owner can still count.
  return record.handle != nullptr || record.owner != nullptr || record.record_kind == 3;
}

// The bond the library wants, made in the running auto-constrain call's system over its
// solver node.
int MakeBond(const TESK_dimension_record* dimension, void** bondOut) {
  CallbackTimer timer;
  // Cleared before anything can fail, so a return of 1 never leaves an old bond pointer with the
  // library.
  if (bondOut != nullptr) *bondOut = nullptr;
  if (dimension == nullptr) return 1;
  AutoConstrainContext& context = AutoConstrainContext::Current();
  const DimSysDType type = DimSysConvert::DTypeFromLibrary(dimension->kind);
  // The number of geometries the kind needs decides which ends are read, not what the record
  // happens to contain.
  const int count = DimSysUtils::NumberOfGeometries(type);
  std::vector<GeometryBase*> geometries;
  std::vector<int> ends;
  bool torus[2] = {false, false};
  auto addEnd = [&](int end) {
    GeometryBase* geometry =
        GetGeometryFromAutoConstrainRecord(dimension->end[end].geometry, nullptr);
    // An end without geometry is skipped rather than stored as null. The vectors geometries and
    // ends grow together, so ends[i] tells which end of the record geometries[i] came from.
    if (geometry == nullptr) return;
    geometries.push_back(geometry);
    ends.push_back(end);
  };
  if (count == 1) {
    addEnd(0);
  } else if (count == 2) {
    addEnd(0);
    addEnd(1);
    // A torus has two radii, so an equal-radius bond must know which one is meant. Torus ends are
    // noted here and marked as minor once the bond exists.
    if (type == DimSysDTypeEqualRadius) {
      for (size_t i = 0; i < ends.size(); ++i) {
        DimSysGType gType;
        torus[ends[i]] = geometries[i]->GetGType(gType) && gType == DimSysGTypeTorus;
      }
    }
  } else if (count == 3) {
    Assertions::Check(false, "the solver asked for a bond between three geometries");
    return 1;
  } else {
    Assertions::Check(false, "the solver asked for a bond of an unknown kind");
  }
  // An angle may carry a reference geometry as its third end. The record is tested first because a
  // plain angle leaves it empty, and it is added last so that the two measured geometries stay in
  // front.
  if (type == DimSysDTypeAngle && HasGeometryRecord(dimension->end[2].geometry)) addEnd(2);

  DimSys* dimSys = context.dimSys;
  if (!Assertions::Check(dimSys != nullptr, "no auto-constrain call is running")) return 1;
  TypedBond* bond = nullptr;
  // The choice goes by the geometries that were actually found. An angle whose third end gave none
  // has two entries and becomes an ordinary TypedBond.
  if (type == DimSysDTypeAngle && geometries.size() == 3) {
    bond = PlanarAngleBond::Create(dimSys, type, geometries, dimension->value, false,
                                   dimension->node);
  } else {
    bond = TypedBond::Create(dimSys, type, geometries, dimension->value, nullptr, dimension->node);
    if (bond != nullptr && type == DimSysDTypeEqualRadius) {
      for (int i = 0; i < 2; ++i)
        if (torus[i]) bond->SetEqualRadiusMinorRadiusForGeom(i);
    }
  }
  if (bond == nullptr) return 1;
  // An absent label and an empty one are treated alike: the bond keeps the information string it
  // was made with.
  if (context.bondLabel != nullptr && context.bondLabel[0] != '\0')
    bond->SetInfoString(context.bondLabel);
  const bool rigid = dimension->rigid == 1;
  bond->SetRigid(rigid);
  // Half spaces are copied only for non-rigid distances and angles, so other bonds keep what
  // Create gave them.
  if (!rigid && (type == DimSysDTypeDistance || type == DimSysDTypeAngle)) {
    // Here i counts the bond's geometries and ends[i] the ends of the record. If end 0 gave no
    // geometry, ends is {1} and geometry 0 takes the half space of end 1.
    for (size_t i = 0; i < ends.size(); ++i)
      bond->SetHalfSpaceForGeom(static_cast<int>(i),
                                static_cast<DimSysHalfSpace>(dimension->end[ends[i]].half_space));
  }
  // This is how the bond reaches the code that started the auto-constrain call. Without a list the
  // bond is still made, and only the library learns of it.
  if (context.bonds != nullptr) context.bonds->push_back(bond);
  // The cast to Node* comes before the change to void*, because owner addresses are looked up as
  // nodes and a base class can sit at another address than the TypedBond.
  if (bondOut != nullptr) *bondOut = static_cast<Node*>(bond);
  return 0;
}

// Takes up a slot of the auto-constrain table that has no work to do.
void Nothing() {}

TESK_g FindGeometryHandle(int type, void* pointer) {
  CallbackTimer timer;
  // No application pointer comes with this callback, so the system is taken from the running
  // auto-constrain call instead of ExtensionOf.
  DimSys* dimSys = AutoConstrainContext::Current().dimSys;
  DimSysUserExtension* extension = dimSys != nullptr ? dimSys->GetUserExtension() : nullptr;
  if (extension == nullptr) return nullptr;
  return HandleOf(extension->FindGeometry(type, pointer));
}

void RequestTransform(const TESK_request_record* request, double out[16]) {
  CallbackTimer timer;
  const auto* transform =
      request != nullptr ? static_cast<const Xform*>(request->transform) : nullptr;
  // A missing request or transform counts as the identity, so the output is filled in either case.
  // The untyped pointer in the request must be that of an Xform.
  Xform::ToMatrix4x4(transform != nullptr ? *transform : Xform::Identity(), out);
}

int SetEntities(int capacity, int* tags, void** pointers, void* set) {
  CallbackTimer timer;
  auto* rigidSet = dynamic_cast<Set*>(AsNode(set));
  if (rigidSet == nullptr) return 0;
  int count = 0;
  for (GeometryBase* member : rigidSet->GetGeometry()) {
    auto* geometry = dynamic_cast<Geometry*>(member);
    // Members that are not a Geometry have neither tag nor instance to give, so they are left out
    // of the count as well.
    if (geometry == nullptr) continue;
    // The library gives the room it made; nothing is written past it.
    if (tags != nullptr && pointers != nullptr && count < capacity) {
      tags[count] = geometry->GetEntityTag();
      pointers[count] = geometry->GetInstance();
    }
    // Counting goes on past the capacity, so the result tells how much room is needed. With five
    // geometries and a capacity of 3, three pairs are written and 5 is returned; with null arrays
    // the call only counts.
    ++count;
  }
  return count;
}

void RelationshipFound(const TESK_found_record* found) {
  CallbackTimer timer;
  std::vector<BRLFoundRelationship>* list = AutoConstrainContext::Current().found;
  // Without a running search that collects results there is nowhere to put the match, and it is
  // dropped.
  if (found == nullptr || list == nullptr) return;
  BRLFoundRelationship relationship;
  relationship.type = DimSysConvert::RelationshipTypeFromLibrary(found->kind);
  for (int i = 0; i < 3; ++i)
    relationship.entities[i] = DimSysEntityPointerPair(found->entity[i].type,
                                                       found->entity[i].pointer);
  list->push_back(relationship);
}

// ---------------------------------------------------------------- pattern table

void RTInitialTransform(double out[16], void* rt) {
  CallbackTimer timer;
  // Starting from the identity gives an unknown node a transform that moves nothing.
  double matrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  if (auto* node = dynamic_cast<RTNode*>(AsNode(rt))) node->GetInitialXform(matrix);
  // The matrix is laid out row by row, so matrix[1][3] lands in out[7]. The output is not tested
  // for null and needs room for 16 numbers.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[4 * i + j] = matrix[i][j];
}

int PatternSteps(void* d, void* g1, void* g2) {
  CallbackTimer timer;
  auto* pattern = dynamic_cast<PatternConstraint*>(AsBond(d));
  if (pattern == nullptr) return 0;
  GeometryBase* first = AsGeometry(g1);
  GeometryBase* second = AsGeometry(g2);
  // The sign carries the direction. With a step count of 3, asking from geometry 0 to geometry 1
  // gives 3 and asking the other way round gives -3.
  if (first == pattern->GetGeom(0) && second == pattern->GetGeom(1))
    return pattern->GetStepCount();
  if (first == pattern->GetGeom(1) && second == pattern->GetGeom(0))
    return -pattern->GetStepCount();
  // Any other pair, including one where an owner was not found, does not belong to the pattern and
  // gives 0 after the check.
  Assertions::Check(false, "pattern steps asked for geometries not of the pattern");
  return 0;
}

int RTFlag(void* d) {
  CallbackTimer timer;
  auto* constraint = dynamic_cast<RTConstraint*>(AsNode(d));
  return constraint != nullptr && constraint->GetFlag() ? 1 : 0;
}

int PatternValue(double* out, void* pattern) {
  CallbackTimer timer;
  auto* node = dynamic_cast<PatternNode*>(AsNode(pattern));
  if (out != nullptr) *out = node != nullptr ? node->GetStoredValue() : 0.0;
  return 1;
}

double EqualDistanceValue(void* ed) {
  CallbackTimer timer;
  auto* node = dynamic_cast<EqualDistanceNode*>(AsNode(ed));
  // This reads the value stored in the node and computes nothing, so the library sees whatever was
  // stored last.
  return node != nullptr ? node->GetStoredValue() : 0.0;
}

int EqualDistanceHalfSpace(void* d, void* g) {
  CallbackTimer timer;
  DimSysHalfSpace halfSpace = DimSysHalfSpaceNone;
  // Only equal-distance constraints are considered here, unlike in HalfSpace, which also tries
  // typed bonds.
  if (auto* equal = dynamic_cast<EqualDistanceConstraint*>(AsBond(d)))
    equal->GetHalfSpaceForGeom(AsGeometry(g), halfSpace);
  return static_cast<int>(halfSpace);
}

// ---------------------------------------------------------------- dimension-system table

int AddDirectConditions(void* g, void*, void*, void*) {
  CallbackTimer timer;
  auto* node = dynamic_cast<GNode*>(AsNode(g));
  // The library's convention is the reverse of the node's: 0 stands for conditions added, 1 for
  // none added or for an unknown node.
  return node != nullptr && node->AddDirectConditions() ? 0 : 1;
}

void RuleAssessmentBegin(void* application) {
  CallbackTimer timer;
  if (DimSysUserExtension* extension = ExtensionOf(application)) extension->RuleAssessmentBegin();
}

void RuleAssessmentEnd(void* application) {
  CallbackTimer timer;
  if (DimSysUserExtension* extension = ExtensionOf(application)) extension->RuleAssessmentEnd();
}

TESK_rule NextRule(void* application) {
  CallbackTimer timer;
  DimSysUserExtension* extension = ExtensionOf(application);
  // Having no extension and having no further rule look the same to the library, since both give a
  // null handle.
  RuleNode* rule = extension != nullptr ? extension->NextRule() : nullptr;
  return rule != nullptr ? static_cast<TESK_rule>(rule->GetQSMNode()) : nullptr;
}

void* LoadLibrary(const char* library, const char* symbol) {
  // The callback is fetched on each call, so one that is replaced or cleared after Register takes
  // effect at once.
  ZEM::LoadLibraryCallback callback = ZEM::StaticData::GetLoadLibraryCallback();
  return callback != nullptr ? callback(library, symbol) : nullptr;
}

}  // namespace

namespace DimSys3DCallbacks {

int add_supports_g(void* g) {
  CallbackTimer timer;
  auto* node = dynamic_cast<GNode*>(AsNode(g));
  if (node == nullptr) return 1;
  DimSys* dimSys = node->GetDimSys();
  // The node is made current before AddSupports runs, so that code called from there can ask the
  // system which node is being supported. It is cleared afterwards so that later additions are not
  // tied to this node.
  dimSys->SetCurrentAddSupportsGNode(node);
  const bool added = node->AddSupports();
  // The mark is set whether or not supports were added, so it records that the node has been
  // asked, not that it succeeded.
  node->SetSupportsAdded();
  dimSys->SetCurrentAddSupportsGNode(nullptr);
  return added ? 0 : 1;
}

TESK_g bond_cannot_drive_gnode(void* d) {
  CallbackTimer timer;
  Bond* bond = AsBond(d);
  GeometryBase* geometry = nullptr;
  // A null handle covers an unknown bond as well as one without an asymmetric geometry.
  if (bond == nullptr || !bond->GetAsymmetricGeom(geometry)) return nullptr;
  return HandleOf(geometry);
}

void sweep_direction(double out[3], void* g) {
  CallbackTimer timer;
  Dir direction;
  // Without a profile the output keeps its contents instead of receiving a default direction.
  if (SweepProfile(g, direction) != 0) Write(out, direction);
}

int sweep_n_discons(void* g) {
  CallbackTimer timer;
  Dir direction;
  const int32_t profile = SweepProfile(g, direction);
  if (!Assertions::Check(profile != 0, "swept surface without a profile curve")) return 0;
  int32_t count = 0;
  // A null buffer with capacity 0 makes this a counting call. The library can then size its array
  // for sweep_discon_values, which makes the same query with a buffer.
  LXUtils().CurveFindDiscontinuity(profile, &count, nullptr, 0);
  return count;
}

void sweep_discon_values(void* g, int capacity, double* out) {
  CallbackTimer timer;
  Dir direction;
  const int32_t profile = SweepProfile(g, direction);
  if (profile == 0 || out == nullptr) return;
  int32_t count = 0;
  // The capacity passes through to the kernel query. The count it returns is not needed here,
  // since sweep_n_discons reports it.
  LXUtils().CurveFindDiscontinuity(profile, &count, out, capacity);
}

int sweep_limits(double out[2], void* g) {
  CallbackTimer timer;
  Dir direction;
  const int32_t profile = SweepProfile(g, direction);
  if (!Assertions::Check(profile != 0, "swept surface without a profile curve")) return 1;
  double interval[2] = {0.0, 0.0};
  bool periodic = false;
  // The range goes into a local array, so the output is untouched when the query fails.
  if (!Assertions::Check(LXUtils().CurveAskParam(profile, interval, &periodic),
                         "no parameter range of a sweep's profile"))
    return 1;
  if (out != nullptr) {
    out[0] = interval[0];
    out[1] = interval[1];
  }
  // A periodic profile gives 0 and a bounded one gives 1.
  return periodic ? 0 : 1;
}

void sweep_evaluator(double p[3], double d1[3], double d2[3], void* g, double t) {
  CallbackTimer timer;
  Dir direction;
  const int32_t profile = SweepProfile(g, direction);
  std::vector<Vec> values;
  // Asking for derivatives up to order 2 is what gives the three vectors WriteCurveValues expects.
  if (profile == 0 || !LXUtils().CurveEval(profile, t, 2, values)) return;
  WriteCurveValues(g, values, p, d1, d2);
}

void sweep_discon_data(double p[3], double d1[3], double d2[3], void* g, int, double t,
                       int side) {
  CallbackTimer timer;
  Dir direction;
  const int32_t profile = SweepProfile(g, direction);
  std::vector<Vec> values;
  // At a discontinuity the derivatives depend on the side from which the curve is approached, so
  // the handed evaluation is used. The unnamed index is not needed, because t already gives the
  // place.
  if (profile == 0 || !LXUtils().CurveEvalHanded(profile, t, 2, side != 0, values)) return;
  WriteCurveValues(g, values, p, d1, d2);
}

void parametric_surface_limits(void* g, int* uKind, double* uLow, double* uHigh, int* vKind,
                               double* vLow, double* vHigh) {
  CallbackTimer timer;
  double u[2] = {0.0, 0.0};
  double v[2] = {0.0, 0.0};
  bool uPeriodic = false;
  bool vPeriodic = false;
  const int tag = FrustumTag(g);
  // The tag is tested first, so the kernel is not asked about a node without geometry. On failure
  // none of the six outputs is written.
  if (!Assertions::Check(tag != 0 && LXUtils().SurfAskParams(tag, u, v, uPeriodic, vPeriodic),
                         "no parameter box of a parametric surface"))
    return;
  // The kinds follow sweep_limits: 0 for a periodic direction and 1 for a bounded one, decided
  // separately for u and v.
  if (uKind != nullptr) *uKind = uPeriodic ? 0 : 1;
  if (uLow != nullptr) *uLow = u[0];
  if (uHigh != nullptr) *uHigh = u[1];
  if (vKind != nullptr) *vKind = vPeriodic ? 0 : 1;
  if (vLow != nullptr) *vLow = v[0];
  if (vHigh != nullptr) *vHigh = v[1];
}

void psurf_n_discons(void* g, int* uCount, int* vCount) {
  CallbackTimer timer;
  int32_t total = 0;
  int32_t nu = 0;
  int32_t nv = 0;
  const int tag = FrustumTag(g);
  // Null buffers with zero capacities ask for the counts only. Without a tag both counts remain 0,
  // so the library still gets defined numbers.
  if (tag != 0) LXUtils().SurfFindDiscontinuity(tag, &total, &nu, &nv, nullptr, 0, nullptr, 0);
  if (uCount != nullptr) *uCount = nu;
  if (vCount != nullptr) *vCount = nv;
}

void psurf_discon_values(void* g, int uCapacity, double* u, int vCapacity, double* v) {
  CallbackTimer timer;
  int32_t total = 0;
  int32_t nu = 0;
  int32_t nv = 0;
  const int tag = FrustumTag(g);
  if (tag == 0) return;
  // A capacity counts only when its buffer exists. With u null and uCapacity 4, the query is told
  // 0 for u while v is still filled.
  LXUtils().SurfFindDiscontinuity(tag, &total, &nu, &nv, u, u != nullptr ? uCapacity : 0, v,
                                  v != nullptr ? vCapacity : 0);
}

void parametric_surface_evaluator(double* out[6], void* g, double u, double v) {
  CallbackTimer timer;
  const int tag = FrustumTag(g);
  const double uv[2] = {u, v};
  std::vector<Vec> values;
  if (tag == 0 || !LXUtils().SurfEvalDerivatives(tag, uv, 2, values)) return;
  // The kernel gives S, Su, Suu, Sv, Suv, Svv.
  static const int kOrder[5] = {1, 3, 2, 4, 5};
  // With this order the outputs are S, Su, Sv, Suu, Suv and Svv: out[2] takes the kernel's vector
  // 3 and out[3] its vector 2.
  WriteSurfaceValues(g, values, out, kOrder);
}

void psurf_discon_data(double* out[6], void* g, int, int, double u, double v, int uSide,
                       int vSide) {
  CallbackTimer timer;
  const int tag = FrustumTag(g);
  const double uv[2] = {u, v};
  std::vector<Vec> values;
  if (tag == 0 || !LXUtils().SurfEvalHanded(tag, uv, 2, uSide != 0, vSide != 0, values)) return;
  static const int kOrder[5] = {1, 3, 2, 5, 4};
  WriteSurfaceValues(g, values, out, kOrder);
}

void Unregister(const DimSys3D& dimSys) {
  std::vector<const DimSys3D*>& systems = LiveSystems();
  // Removes all entries with this address, so a system registered twice is gone after one call,
  // and one that is not listed is no error.
  systems.erase(std::remove(systems.begin(), systems.end(), &dimSys), systems.end());
}

void Register(const DimSys3D& dimSys, TESK_KSV_dimension_system_manager& manager,
              TESK_BRL_system_manager& autoConstrain) {
  // The system is listed before its tables are registered, so a callback arriving from then on can
  // already resolve its nodes.
  LiveSystems().push_back(&dimSys);
  // The general table is touched only when the program provides a loader; otherwise the library
  // keeps its own. It goes through free functions, not through the manager of this system.
  if (ZEM::StaticData::GetLoadLibraryCallback() != nullptr) {
    TESK_frustum_functions general{};
    enquire_frustum_functions(&general);
    general.pos0_load_library = LoadLibrary;
    register_frustum_functions(&general);
  }

  TESK_QSM3_frustum_functions numerical{};
  // The table is enquired before any slot is set, so the slots not named here go back as the
  // library filled them. Enquiring after the assignments could overwrite them.
  manager.enquire_frustum_functions(&numerical);
  numerical.pos0_g_type = GType;
  // Slots for different geometry kinds share a function wherever the question is the same, so a
  // change to Location, Axis or Radius affects several kinds at once.
  numerical.pos1_point_location = Location;
  numerical.pos2_line_location = Location;
  numerical.pos3_line_direction = Direction;
  numerical.pos4_circle_location = Location;
  numerical.pos5_circle_axis = Axis;
  numerical.pos6_circle_radius = Radius;
  numerical.pos7_plane_normal = Normal;
  numerical.pos8_plane_location = Location;
  numerical.pos9_cylinder_location = Location;
  numerical.pos10_cylinder_axis = Axis;
  numerical.pos11_cylinder_radius = Radius;
  numerical.pos12_sphere_location = Location;
  numerical.pos13_sphere_radius = Radius;
  numerical.pos14_cone_data = ConeData;
  numerical.pos15_torus_data = TorusData;
  numerical.pos16_ellipse_data = EllipseData;
  numerical.pos18_d_type = DType;
  numerical.pos19_value = Value;
  numerical.pos21_planar_angle_reference = PlanarAngleReference;
  numerical.pos22 = Zero;
  numerical.pos23_spline_hint = SplineHint;
  numerical.pos24_half_space = HalfSpace;
  numerical.pos25 = Zero;
  numerical.pos26_equal_radius_component = EqualRadiusComponent;
  numerical.pos28_dimension_to = DimensionTo;
  numerical.pos29_help_point = HelpPoint;
  numerical.pos31_help_parameter = HelpParameter;
  numerical.pos33_help_parameters = HelpParameters;
  numerical.pos35_help_parameter_absent = HelpParameterAbsent;
  numerical.pos36_rigid = Rigid;
  numerical.pos37_directed_distance = DirectedDistance;
  numerical.pos45_sweep_limits = sweep_limits;
  numerical.pos46_sweep_evaluator = sweep_evaluator;
  numerical.pos47_sweep_direction = sweep_direction;
  numerical.pos48_sweep_n_discons = sweep_n_discons;
  numerical.pos49_sweep_discon_values = sweep_discon_values;
  numerical.pos50_sweep_discon_data = sweep_discon_data;
  numerical.pos60_parametric_surface_limits = parametric_surface_limits;
  numerical.pos61_parametric_surface_evaluator = parametric_surface_evaluator;
  numerical.pos62_psurf_n_discons = psurf_n_discons;
  numerical.pos63_psurf_discon_values = psurf_discon_values;
  numerical.pos64_psurf_discon_data = psurf_discon_data;
  numerical.pos71 = Zero;
  numerical.pos75_e_constant = EConstant;
  numerical.pos76 = One;
  numerical.pos77_coefficient_value = CoefficientValue;
  numerical.pos81_abort_check = NumericalAbortCheck;
  // The loop works on pointers to the slots, so a slot can be listed here only if it has the type
  // TESK_notification, which takes one pointer and returns nothing.
  for (TESK_notification* position :
       {&numerical.pos27, &numerical.pos30, &numerical.pos32, &numerical.pos34, &numerical.pos38,
        &numerical.pos39, &numerical.pos40, &numerical.pos41, &numerical.pos42, &numerical.pos43,
        &numerical.pos65, &numerical.pos67, &numerical.pos68, &numerical.pos69, &numerical.pos79,
        &numerical.pos87})
    *position = Ignore;
  manager.register_frustum_functions(&numerical);

  TESK_BRL_frustum_functions brl{};
  // This table belongs to the auto-constrain manager, so it is enquired and registered there and
  // not on the dimension-system manager.
  autoConstrain.enquire_frustum_functions(&brl);
  brl.pos1_make_bond = MakeBond;
  brl.pos2 = Nothing;
  brl.pos4_find_geometry = FindGeometryHandle;
  brl.pos6_request_transform = RequestTransform;
  brl.pos7_set_entities = SetEntities;
  brl.pos8_relationship_found = RelationshipFound;
  autoConstrain.register_frustum_functions(&brl);

  TESK_WNF_frustum_functions pattern{};
  // The type of the struct selects the overload, which is why the same two method names serve the
  // numerical, pattern and dimension-system tables of this manager.
  manager.enquire_frustum_functions(&pattern);
  pattern.pos0_rt_initial_transform = RTInitialTransform;
  pattern.pos1_pattern_steps = PatternSteps;
  pattern.pos2_rt_flag = RTFlag;
  pattern.pos3_pattern_value = PatternValue;
  pattern.pos5_equal_distance_value = EqualDistanceValue;
  pattern.pos7_equal_distance_half_space = EqualDistanceHalfSpace;
  manager.register_frustum_functions(&pattern);

  TESK_KSV_frustum_functions dimensionSystem{};
  manager.enquire_frustum_functions(&dimensionSystem);
  // The abort check is a different function from that of the numerical table, because the two
  // tables' codes are translated separately.
  dimensionSystem.pos1_abort_check = DimensionSystemAbortCheck;
  dimensionSystem.pos3_add_supports = add_supports_g;
  dimensionSystem.pos6_add_direct_conditions = AddDirectConditions;
  dimensionSystem.pos14_bond_cannot_drive = bond_cannot_drive_gnode;
  dimensionSystem.pos15_rule_assessment_begin = RuleAssessmentBegin;
  dimensionSystem.pos16_rule_assessment_end = RuleAssessmentEnd;
  dimensionSystem.pos17_next_rule = NextRule;
  manager.register_frustum_functions(&dimensionSystem);
}

}  // namespace DimSys3DCallbacks

}  // namespace ZEMUNIT015
