// The geometry an equivalence class stands for, its head reference and its representative.
#include <lithocore/lx.h>

#include <algorithm>

#include "foundation/BcurveData.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Means that no geometry is known. The kernel query can also answer 0, so MakeHeadReference tests
// for both.
constexpr int32_t kNone = LX_CLASS_null;

// Compares the stored object type before casting, so an object whose type differs from T's own
// gives null even if it derives from T. Null input gives null.
template <class T>
T* OfType(Object* object) {
  return object != nullptr && object->GetObjectType() == T::kObjectType ? dynamic_cast<T*>(object)
                                                                        : nullptr;
}

// Writes out in both outcomes. Ellipses and B-curves have no entry, so they give DimSysGTypeSet
// and false; GetQSMGType uses the value and ignores the flag, while GetRepresentativeRefDef gives
// up on false.
bool KindToGType(int32_t kind, DimSysGType& out) {
  switch (kind) {
    case LX_CLASS_point:
      out = DimSysGTypePoint;
      return true;
    case LX_CLASS_line:
      out = DimSysGTypeLine;
      return true;
    case LX_CLASS_circle:
      out = DimSysGTypeCircle;
      return true;
    case LX_CLASS_plane:
      out = DimSysGTypePlane;
      return true;
    case LX_CLASS_cyl:
      out = DimSysGTypeCylinder;
      return true;
    case LX_CLASS_sphere:
      out = DimSysGTypeSphere;
      return true;
    case LX_CLASS_torus:
      out = DimSysGTypeTorus;
      return true;
    case LX_CLASS_cone:
      out = DimSysGTypeCone;
      return true;
    default:
      out = DimSysGTypeSet;
      return false;
  }
}

}  // namespace

// The kind a class stands for by its type alone, used when no geometry can be read. Identical and
// shape classes have none, because theirs depends on the members.
int32_t EquivalenceClass::DefaultKind() const {
  switch (m_type) {
    case ZEM::EquivalenceClassTypeSamePlane:
      return LX_CLASS_plane;
    case ZEM::EquivalenceClassTypeSameAxis:
    case ZEM::EquivalenceClassTypeSameDirection:
      return LX_CLASS_line;
    case ZEM::EquivalenceClassTypeSameCentre:
      return LX_CLASS_point;
    default:
      return kNone;
  }
}

int32_t EquivalenceClass::GetGeometryDefinition(const Xform* transform, Vec* position,
                                                Dir* direction, double* radius, double* halfAngle,
                                                double* minorRadius, Dir* referenceDirection,
                                                BcurveData* bcurve, ZEMBody* body,
                                                int32_t* partition) const {
  // A new list for each query, so one call cannot make another see a class as already visited.
  std::vector<const EquivalenceClass*> visited;
  return Definition(transform, position, direction, radius, halfAngle, minorRadius,
                    referenceDirection, bcurve, body, partition, visited);
}

// Takes the geometry from the head, else from the first member, going down through classes and
// class references until a reference turns up. Later members are not consulted. The outputs are
// filled where the geometry is found, while the returned kind may be changed on the way back up.
// described, if given, turns true only when a geometry was really read.
int32_t EquivalenceClass::Definition(const Xform* transform, Vec* position, Dir* direction,
                                     double* radius, double* halfAngle, double* minorRadius,
                                     Dir* referenceDirection, BcurveData* bcurve, ZEMBody* body,
                                     int32_t* partition,
                                     std::vector<const EquivalenceClass*>& visited,
                                     bool* described) const {
  Reference* geometry = m_headReference;
  if (geometry == nullptr && !m_members.empty()) geometry = OfType<Reference>(m_members.front());
  // Without a head or members there is not even a default kind, unlike the other fallbacks. The
  // test also guarantees that m_members.front() exists further down.
  if (geometry == nullptr && m_members.empty()) return kNone;
  // A class that reaches itself again describes nothing.
  if (std::find(visited.begin(), visited.end(), this) != visited.end()) return DefaultKind();
  // Entries are not removed again. That is enough here, because the walk follows a single chain of
  // first members and meets a class twice only in a cycle.
  visited.push_back(this);
  if (geometry != nullptr) {
    // A geometry seen through an instance is not read: the caller gets the default kind and the
    // outputs stay as they were.
    if (geometry->GetInstance() != nullptr) return DefaultKind();
    LXUtils lx;
    const int32_t entity = geometry->GetEntityTag();
    int32_t kind = lx.GetAnalyticData(entity, nullptr, transform, position, direction, radius,
                                      halfAngle, minorRadius, referenceDirection, nullptr);
    // The analytic query gives 0 for a B-curve, so the class is asked for separately and the curve
    // data is taken from the entity itself.
    if (kind == 0 && lx.EntityAskGeometryClass(entity) == LX_CLASS_bcurve) {
      kind = LX_CLASS_bcurve;
      if (bcurve != nullptr) *bcurve = BcurveData(entity);
    }
    if (described != nullptr && kind != 0) *described = true;
    Interaction* session = GetInteraction();
    // Body and partition tell MakeHeadReference where to create the new geometry.
    if (body != nullptr && session != nullptr) *body = session->EntityGetParentBody(entity);
    if (partition != nullptr) *partition = lx.EntityAskPartition(entity);
    return kind;
  }
  Object* first = m_members.front();
  if (auto* member = OfType<EquivalenceClass>(first)) {
    // The same transform: an instance's placement reaches the classes below its class too.
    const int32_t kind =
        member->Definition(transform, position, direction, radius, halfAngle, minorRadius,
                           referenceDirection, bcurve, body, partition, visited, described);
    // A shape class passes on the kind of its member, the others answer with their own. A SameAxis
    // class over an identical cylinder class returns LX_CLASS_line, yet position and direction
    // come from the cylinder.
    return m_type == ZEM::EquivalenceClassTypeSameShape ? kind : DefaultKind();
  }
  if (auto* reference = OfType<EquivalenceClassReference>(first)) {
    EquivalenceClass* target = reference->GetEquivalenceClass();
    Instance* instance = reference->GetInstance();
    if (target != nullptr && instance != nullptr) {
      const int32_t kind = target->Definition(&instance->GetXform(), position, direction, radius,
                                              halfAngle, minorRadius, referenceDirection, bcurve,
                                              nullptr, partition, visited, described);
      // The body belongs to the geometry behind the instance, so it is neither asked for nor left
      // over from the caller. MakeHeadReference then finds it invalid and creates the geometry
      // without a body.
      if (body != nullptr) body->Reset();
      return kind;
    }
  }
  return DefaultKind();
}

// Passes null for each output because only the kind is needed. An empty class ends as
// DimSysGTypeSet.
DimSysGType EquivalenceClass::GetQSMGType() const {
  DimSysGType gtype = DimSysGTypeSet;
  KindToGType(GetGeometryDefinition(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr),
              gtype);
  return gtype;
}

// A subtype is needed where the geometry is not itself what the class shares. A SamePlane class on
// a circle gives GeometrySubtype3, on a plane none; a SameCentre class on a circle gives
// GeometrySubtype1, on a point or sphere none.
GeometrySubtype EquivalenceClass::GetGeometrySubtype(ZEM::EquivalenceClassType type,
                                                     DimSysGType gtype) {
  switch (type) {
    case ZEM::EquivalenceClassTypeSamePlane:
      return gtype == DimSysGTypeCircle || gtype == DimSysGTypeTorus ? GeometrySubtype3
                                                                     : GeometrySubtypeNone;
    case ZEM::EquivalenceClassTypeSameCentre:
      return gtype == DimSysGTypePoint || gtype == DimSysGTypeSphere ? GeometrySubtypeNone
                                                                     : GeometrySubtype1;
    default:
      return GeometrySubtypeNone;
  }
}

// The result can be null even with make set, since MakeHeadReference gives up quietly when no
// geometry is described.
Reference* EquivalenceClass::GetOrMakeHeadReference(bool make) {
  if (make) MakeHeadReference();
  return m_headReference;
}

// Does nothing if a head exists, so repeated calls are harmless. The geometry is described first,
// then created as a new entity, and only then wrapped in a reference; each failure before that
// leaves the class unchanged.
void EquivalenceClass::MakeHeadReference() {
  if (m_headReference != nullptr || m_members.empty()) return;
  Vec position;
  Dir direction;
  double radius = 0;
  double halfAngle = 0;
  double minorRadius = 0;
  Dir referenceDirection;
  BcurveData bcurve;
  ZEMBody body;
  int32_t partition = 0;
  std::vector<const EquivalenceClass*> visited;
  bool described = false;
  int32_t kind = Definition(nullptr, &position, &direction, &radius, &halfAngle, &minorRadius,
                            &referenceDirection, &bcurve, &body, &partition, visited, &described);
  // Only a description taken from a real geometry makes a head: a member seen through an
  // instance, an empty member class or a cycle would give a default geometry from nothing.
  if (!described) kind = kNone;
  if (kind == kNone || kind == 0) return;
  LXUtils lx;
  const ZEMBody* bodyArg = body.IsValid() ? &body : nullptr;
  // A B-curve has no analytic values to build from, so it is recreated from the data copied out of
  // the member's curve.
  const int32_t made =
      kind == LX_CLASS_bcurve
          ? bcurve.CreateCurve(partition, bodyArg)
          : lx.CreateGeometry(kind, partition, bodyArg, &position, &direction, &radius, &halfAngle,
                              &minorRadius, &referenceDirection);
  if (made == 0) return;
  Reference* head = Reference::Create(GetInteraction(), made, nullptr, nullptr, nullptr);
  if (head == nullptr) {
    // No reference took over the new entity, so it has to be deleted here or it would stay in the
    // kernel unused.
    lx.EntityDelete(made);
    return;
  }
  ObjectModified();
  // The link is set on both sides: the class keeps the head, and the head is told about the class.
  m_headReference = head;
  static_cast<ReferenceBase*>(head)->AddObject(this);
}

// Answers for identical classes only, with the first member that is a reference, is not relaxed
// and lies on an entity that is not plain geometry. If there is none, out is left alone.
bool EquivalenceClass::GetRepresentativeMember(RefDefPair& out) {
  if (!IsIdenticalClass()) return false;
  LXUtils lx;
  for (Object* member : m_members) {
    if (FoundDataMember::IsMembershipRelaxed(member, this)) continue;
    auto* reference = OfType<Reference>(member);
    if (reference == nullptr) continue;
    const int32_t entity = reference->GetEntityTag();
    // The tag is checked for existence first, since a member may refer to an entity that is gone.
    if (lx.EntityIs(entity) && !lx.EntityIsGeom(entity)) {
      out = reference->GetRefDefPair();
      return true;
    }
  }
  return false;
}

// The pair is found first, then its geometry is mapped to a subtype using this class's own type,
// not that of the class the pair came from. If the geometry has no matching type the result is
// false although out and behaviour are already written, so they count only on true.
bool EquivalenceClass::GetRepresentativeRefDef(RefDefPair& out, ZEM::ReferenceBehaviour& behaviour,
                                               GeometrySubtype& subtype, bool useHead) {
  std::vector<const EquivalenceClass*> visited;
  if (!RepresentativeRefDef(out, behaviour, useHead, visited)) return false;
  LXUtils lx;
  DimSysGType gtype = DimSysGTypeSet;
  if (!KindToGType(lx.GetAnalyticData(out.first, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr),
                   gtype))
    return false;
  subtype = GetGeometrySubtype(m_type, gtype);
  return true;
}

// Searches the members depth first and stops at the first usable reference. Unlike Definition it
// goes on to later members when the first leads nowhere.
bool EquivalenceClass::RepresentativeRefDef(RefDefPair& out, ZEM::ReferenceBehaviour& behaviour,
                                            bool useHead,
                                            std::vector<const EquivalenceClass*>& visited) {
  // useHead is handed down, so a member class with a head answers with it before its own members
  // are looked at.
  if (useHead && m_headReference != nullptr) {
    std::tie(out, behaviour) = m_headReference->GetRefDefBehaviourPair();
    return true;
  }
  // Ends cycles. A class reached a second time by another route is skipped too, which loses
  // nothing because its first search found no reference.
  if (std::find(visited.begin(), visited.end(), this) != visited.end()) return false;
  visited.push_back(this);
  for (Object* member : m_members) {
    if (FoundDataMember::IsMembershipRelaxed(member, this)) continue;
    if (auto* reference = OfType<Reference>(member)) {
      std::tie(out, behaviour) = reference->GetRefDefBehaviourPair();
      return true;
    }
    if (auto* below = OfType<EquivalenceClass>(member)) {
      if (below->RepresentativeRefDef(out, behaviour, useHead, visited)) return true;
    } else if (auto* classReference = OfType<EquivalenceClassReference>(member)) {
      EquivalenceClass* target = classReference->GetEquivalenceClass();
      if (target != nullptr && target->RepresentativeRefDef(out, behaviour, useHead, visited)) {
        // The target knows nothing of the instance it is seen through, so the instance is put in
        // on the way back. With nested class references the outermost is written last and stays.
        out.second = classReference->GetInstance();
        return true;
      }
    }
  }
  return false;
}

}  // namespace ZEMUNIT015
