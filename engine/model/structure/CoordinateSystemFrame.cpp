// The frame of a coordinate system (an origin point and axis lines in the body's part) and the
// upkeep of the attribute that keeps a rigid feature's frame on the feature.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cmath>

#include "edits/Model.h"
#include "foundation/Assertions.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/CSysAttribData.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Joint positions are kept within this box; a joint outside gets the middle of its axis there.
constexpr double kJointBox = 500.0;

// The joint axis kind asked of the toolkit: the inner bend face offset by the joint radius.
constexpr ZEM::ConnectorAxisType kJointAxisKind = ZEM::ConnectorAxisTypeInsidePlusOffset;

// The limits themselves count as inside: a coordinate of 500.0 passes, 500.1 on a single axis is
// enough to be outside.
bool OutsideJointBox(const Vec& p) {
  return p.x < -kJointBox || p.x > kJointBox || p.y < -kJointBox || p.y > kJointBox ||
         p.z < -kJointBox || p.z > kJointBox;
}

}  // namespace

// The descriptor receives only pointers to the arrays, so they are static and outlive the call.
// The two counts are written by hand and must match them: 11 owner classes and 4 fields, with
// types and names in the same order.
void CoordinateSystem::FillAttribDefinition(KWM_ATTDEF_sf_s& definition) {
  static const int owners[] = {KWM_CLASS_plate, KWM_CLASS_joint, KWM_CLASS_feat,
                               LX_CLASS_body,   LX_CLASS_region, LX_CLASS_shell,
                               LX_CLASS_face,   LX_CLASS_loop,   LX_CLASS_edge,
                               LX_CLASS_vertex, LX_CLASS_group};
  static const int fieldTypes[] = {LX_ATTRIB_field_integer_c, LX_ATTRIB_field_integer_c,
                                   LX_ATTRIB_field_real_c, LX_ATTRIB_field_string_c};
  static const char* fieldNames[] = {"version", "integers", "doubles", "strings"};
  definition.name = GetAttribDefinitionName();
  definition.attdef_class = 5801;
  definition.n_owner_classes = 11;
  definition.owner_classes = owners;
  definition.n_fields = 4;
  definition.field_types = fieldTypes;
  definition.field_names = fieldNames;
  definition.flag = 0;
}

// A body answers 0 without a search. Callers read 0 as no stored frame, so an ambiguous set of
// attributes ends the same way as none, after the whole set is deleted.
int32_t CoordinateSystem::FindTagFromAttribute(Interaction* session, int32_t entity) {
  LXUtils lx;
  if (session == nullptr || lx.EntityIsBody(entity)) return 0;
  std::vector<int32_t> attribs;
  lx.EntityAskAttribs(entity, session->GetCoordinateSystemAttDefTag(), attribs);
  if (attribs.size() == 1) return attribs.front();
  if (!attribs.empty()) {
    Assertions::Check(false, "CoordinateSystem::FindTagFromAttribute",
                      "several coordinate-system attributes");
    lx.EntityDeleteAll(attribs);
  }
  return 0;
}

// ---- The first frame ----

bool CoordinateSystem::Initialise(int kind, int32_t underFace) {
  switch (kind) {
    case kJoint:
      return InitialiseJoint();
    case kRigidFeature:
      return InitialiseRigidFeature(underFace);
    // A body's system starts without origin or axes, and that counts as success.
    case kBody:
      return true;
    default:
      return Assertions::Check(false, "CoordinateSystem::Initialise", "unknown kind");
  }
}

bool CoordinateSystem::InitialiseJoint() {
  Interaction* session = GetInteraction();
  FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(m_entity);
  // Starts as failure, so a joint without parameters skips every step below and gets no frame.
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  Vec position;
  Dir direction;
  if (params != nullptr) {
    KWMUtils::JointAskGeometry(*params, m_entity, kJointAxisKind, position, direction, &code, true,
                               nullptr);
    // The middle of the joint along its axis; a failure there is the joint's failure too, or
    // the frame would sit at the world origin.
    ZEM::ResultType middle = ZEM::ResultTypeSuccess;
    if (code == ZEM::ResultTypeSuccess) {
      position = KWMUtils::JointAskAxis(*params, m_entity, kJointAxisKind, &middle);
      if (middle != ZEM::ResultTypeSuccess) code = middle;
    }
  }
  // Only the axis line can bring the position back into the box. An axis along x at y = 600 cannot
  // meet it, and then the joint gets no frame rather than a far-off one.
  if (code == ZEM::ResultTypeSuccess && OutsideJointBox(position)) {
    const double box[6] = {-kJointBox, kJointBox, -kJointBox, kJointBox, -kJointBox, kJointBox};
    Vec cut;
    if (IntersectLineWithBox(box, position, direction, cut))
      position = cut;
    else
      code = ZEM::ResultTypeFailure;
  }
  bool ok = false;
  // The origin must come first, since SetAxisDirections refuses to work without one. The joint's
  // direction becomes the x axis, and y and z stay unset. Neither call writes, because a joint has
  // no attribute to keep.
  if (code == ZEM::ResultTypeSuccess)
    ok = SetOrigin(position, false) && SetAxisDirections(&direction, nullptr, nullptr, false);
  // Joints keep no stored frame.
  if (const int32_t attrib = FindTagFromAttribute(session, m_entity)) {
    Assertions::Check(false, "CoordinateSystem::Initialise", "attribute on a joint");
    LXUtils().EntityDelete(attrib);
  }
  return ok;
}

// Rebuilds the frame from the attribute on the feature. True does not mean that there is a frame:
// with no usable attribute the system is left without an origin, and IsStale answers true until an
// origin and a live attribute exist.
bool CoordinateSystem::InitialiseRigidFeature(int32_t underFace) {
  m_attrib = FindTagFromAttribute(GetInteraction(), m_entity);
  CSysAttribData data(this);
  bool read = false;
  if (m_attrib != 0) {
    data.Reset();
    // The version has to be read first, as the other three reads take it to interpret their
    // fields. The chain stops at the first failure, so ValidateData sees only completely read
    // data.
    read = data.ReadWriteAttributeVersion(true) &&
           data.ReadWriteAttributeIntegers(data.version, true) &&
           data.ReadWriteAttributeDoubles(data.version, true) &&
           data.ReadWriteAttributeString(data.version, true) && data.ValidateData(underFace);
  }
  if (!read) {
    DeleteAttrib();
    return true;
  }
  Vec origin = data.origin;
  // Origin and axes are set without writing, because the constraining type is taken over only
  // afterwards. The single write at the end then stores the whole state, in the current version
  // whichever version was read.
  SetOrigin(origin, false);
  Dir x = Dir::FromVec(data.xDir);
  Dir y = Dir::FromVec(data.yDir);
  Dir z = Dir::FromVec(data.zDir);
  SetAxisDirections(data.xFlag != 0 ? &x : nullptr, data.yFlag != 0 ? &y : nullptr,
                    data.zFlag != 0 ? &z : nullptr, false);
  m_constrainingType = static_cast<ZEM::CoordinateSystemConstrainingType>(data.constrainingType);
  WriteAttrib(GetCurrentAttribVersion(), false, false);
  return true;
}

// ---- Origin and axes ----

Reference* CoordinateSystem::BindNewReference(int32_t entity) {
  // Lets callers pass the result of a creation call directly: a failed creation gives 0 here and
  // null back.
  if (entity == 0) return nullptr;
  Reference* reference = Reference::Create(GetInteraction(), entity, nullptr, nullptr, nullptr);
  if (reference == nullptr) {
    // Without a reference nothing in this object could find the new entity again, so it is not
    // left behind in the part.
    LXUtils().EntityDelete(entity);
    return nullptr;
  }
  reference->AddObject(this);
  return reference;
}

// The first call creates the point; later calls move the whole frame. With the origin at (1, 2, 3)
// and a new point (4, 2, 3), the translation (3, 0, 0) is applied to the origin and every set axis
// line, so they stay together.
bool CoordinateSystem::SetOrigin(Vec& point, bool write) {
  LXUtils lx;
  bool ok = false;
  if (m_origin == nullptr) {
    // Reported before the slot changes, the order also kept in SetAxisDirections,
    // CreateEmptyAttrib and DeleteAttrib.
    ObjectModified();
    const ZEMBody body = GetBody();
    m_origin = BindNewReference(lx.CreatePoint(&point, body.IsValid() ? &body : nullptr));
    ok = Assertions::Check(m_origin != nullptr, "CoordinateSystem::SetOrigin", "no origin made");
  } else {
    Vec current;
    const int32_t transform = GetOriginVec(current) ? lx.TransfCreateTranslation(point - current) : 0;
    if (transform != 0) {
      std::vector<int> entities;
      AppendReferenceEntities(entities);
      ok = Model::GeomTransform(GetInteraction(), entities, transform, nullptr, true, nullptr) == 0;
      // The transform is a temporary entity and goes whether or not the move succeeded.
      lx.EntityDelete(transform);
    }
  }
  if (write && m_origin != nullptr) WriteAttrib(GetCurrentAttribVersion(), false, false);
  return ok;
}

// The three arguments describe the complete set of axes: a null one deletes the existing axis, so
// passing only x drops y and z. Perpendicularity is tested on each given pair before anything is
// changed, so a refusal leaves the frame as it was.
bool CoordinateSystem::SetAxisDirections(Dir* x, Dir* y, Dir* z, bool write) {
  if (m_origin == nullptr) return false;
  Dir* directions[3] = {x, y, z};
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (directions[i] != nullptr && directions[j] != nullptr &&
          !Dir::IsPerpendicular(*directions[i], *directions[j]))
        return false;
  ObjectModified();
  Interaction* session = GetInteraction();
  LXUtils lx;
  Vec origin;
  bool ok = GetOriginVec(origin);
  const ZEMBody body = GetBody();
  Reference** slots[3] = {&m_xAxis, &m_yAxis, &m_zAxis};
  // Stops at the first failure; axes handled before it keep their new lines.
  for (int i = 0; i < 3 && ok; ++i) {
    // A reference to the member pointer, so assigning to it fills the axis slot of this object.
    Reference*& slot = *slots[i];
    if (directions[i] == nullptr) {
      // Destroying the line's reference takes it out of the slot (RemoveReference).
      if (slot != nullptr) DeleteEntityAndReferences(slot->GetEntityTag());
      continue;
    }
    const int32_t line = lx.CreateLine(&origin, directions[i], body.IsValid() ? &body : nullptr);
    if (line == 0) {
      ok = false;
      break;
    }
    if (slot == nullptr) {
      slot = BindNewReference(line);
      ok = slot != nullptr;
      continue;
    }
    // An existing axis keeps its Reference object and only the entity behind it is exchanged, so
    // other holders of that reference follow to the new line. All of them must be moved before the
    // old line is deleted, or they would name a dead entity.
    const int32_t old = slot->GetEntityTag();
    std::vector<Reference*> references;
    Reference::FindInteractionReferences(session, old, references, false);
    for (Reference* reference : references) reference->ReplaceEntityTag(line);
    if (!Assertions::Check(slot->GetEntityTag() == line, "CoordinateSystem::SetAxisDirections",
                           "axis reference not moved"))
      slot->ReplaceEntityTag(line);
    lx.EntityDelete(old);
  }
  if (write && ok) WriteAttrib(GetCurrentAttribVersion(), false, false);
  return ok;
}

bool CoordinateSystem::SetDirections(Dir* x, Dir* y, Dir* z) {
  return SetAxisDirections(x, y, z, true);
}

// Tests without storing: the point is put into a copy of the attribute data and checked against
// the under face. Joints and bodies accept every point. Constraining data already loaded is used
// as it is, so after a change to the feature it must be reloaded first.
bool CoordinateSystem::ValidateOriginToSet(Vec& point) {
  if (!m_constraining.loaded && !LoadConstrainingData()) return false;
  if (m_constraining.kind != kRigidFeature) return true;
  CSysAttribData data(this);
  data.origin = point;
  return data.ValidateData(m_constraining.underFace);
}

bool CoordinateSystem::ValidateAndSetOrigin(Vec& point, bool write) {
  return ValidateOriginToSet(point) && SetOrigin(point, write);
}

// ---- The attribute ----

void CoordinateSystem::CreateEmptyAttrib() {
  Interaction* session = GetInteraction();
  if (m_attrib != 0 || m_origin == nullptr || session == nullptr) return;
  ObjectModified();
  int32_t attrib = 0;
  KWMUtils::AttribCreateEmpty(session->GetVersion(), m_entity,
                              session->GetCoordinateSystemAttDefTag(), attrib);
  m_attrib = attrib;
}

// Ends with an attribute that matches the object or, on most failures, with none. With validate
// set, the constraining data is reloaded and the origin and axes must still fit the under face.
void CoordinateSystem::WriteAttrib(int version, bool clearObjectTag, bool validate) {
  if (m_origin == nullptr || !IsRigidFeatureCoordinateSystem(validate)) {
    DeleteAttrib();
    return;
  }
  LXUtils lx;
  if (m_attrib != 0 && !lx.EntityIs(m_attrib)) {
    Assertions::Check(false, "CoordinateSystem::WriteAttrib", "attribute no longer live");
    ObjectModified();
    m_attrib = 0;
    return;
  }
  if (m_attrib == 0) CreateEmptyAttrib();
  CSysAttribData data(this);
  // Cleared only in the data about to be written; the object itself is not changed.
  if (clearObjectTag) data.objectTag = 0;
  if (validate) {
    if (!m_constraining.loaded) LoadConstrainingData();
    if (!m_constraining.loaded || !data.ValidateData(m_constraining.underFace)) {
      DeleteAttrib();
      return;
    }
  }
  if (!data.WriteAttributeData(version)) {
    Assertions::Check(false, "CoordinateSystem::WriteAttrib", "attribute not written");
    DeleteAttrib();
  }
}

// Never creates a first attribute: a system without one is left alone, even if it has a frame.
void CoordinateSystem::RefreshAttrib() {
  if (m_attrib == 0) return;
  if (IsRigidFeatureCoordinateSystem(true))
    WriteAttrib(GetCurrentAttribVersion(), false, true);
  else
    DeleteAttrib();
}

void CoordinateSystem::DeleteAttrib() {
  LXUtils lx;
  if (m_attrib == 0 || !lx.EntityIs(m_attrib)) return;
  ObjectModified();
  lx.EntityDelete(m_attrib);
  m_attrib = 0;
}

void CoordinateSystem::RemoveAttrib() {
  if (m_attrib == 0 && !m_mainBody.IsValid()) return;
  ObjectModified();
  DeleteAttrib();
}

// A system with neither an attribute nor a valid main body returns before its frame is touched.
void CoordinateSystem::Unset() {
  if (m_attrib == 0 && !m_mainBody.IsValid()) return;
  ObjectModified();
  DeleteAttrib();
  DeleteGeometry(true);
}

// ---- Deleting the frame ----

void CoordinateSystem::DeleteGeometry(bool clearSlots) {
  Reference** slots[4] = {&m_xAxis, &m_yAxis, &m_zAxis, &m_origin};
  // This object is unbound from all four references before any is destroyed, so their destruction
  // does not call back into the slots while the loop below walks them.
  for (Reference** slot : slots)
    if (*slot != nullptr) (*slot)->RemoveObject(this);
  for (Reference** slot : slots) {
    if (*slot == nullptr) continue;
    DeleteEntityAndReferences((*slot)->GetEntityTag());
    // When the slots are not cleared they still hold pointers to destroyed references and must not
    // be followed afterwards.
    if (clearSlots) *slot = nullptr;
  }
}

void CoordinateSystem::DeleteEntityAndReferences(int32_t entity) {
  if (LXUtils().EntityIs(entity)) Reference::DestroyEntityReferences(GetInteraction(), entity);
}

bool CoordinateSystem::IsRigidFeatureCoordinateSystem(bool reload) {
  if (!LXUtils().EntityIs(m_entity)) return false;
  // The result of the load is not used here; the loaded flag tested below carries it.
  if (reload || !m_constraining.loaded) LoadConstrainingData();
  return m_constraining.loaded && m_constraining.kind == kRigidFeature;
}

// ---- After the feature's unders changed ----

void CoordinateSystem::UpdateFromFeature() {
  // The unders decide the under face, so the kind and under face are read anew.
  Vec origin;
  // The order matters: the first call reloads the constraining data, and ValidateOriginToSet then
  // tests against the new under face.
  if (IsRigidFeatureCoordinateSystem(true) && GetOriginVec(origin) &&
      !ValidateOriginToSet(origin)) {
    // An origin left off the new under face goes to its nearest point on it.
    LXUtils lx;
    const int32_t surface = lx.EntityAskGeometry(m_constraining.underFace);
    double distance = 0.0;
    Vec onUnder;
    // The nearest point is found on the face's surface, which can reach beyond the face itself, so
    // it is validated again before the move. If it fails, the frame stays where it is and
    // RefreshAttrib deletes the attribute.
    if (surface != 0 && lx.GeomRangeVector(surface, origin, distance, nullptr, false, &onUnder,
                                           nullptr) &&
        ValidateOriginToSet(onUnder))
      SetOrigin(onUnder, false);
  }
  // Written again from the frame, or deleted when it no longer fits the feature.
  RefreshAttrib();
}

// Reloads the constraining data on each call. Joints and bodies are stale only when that fails; a
// rigid feature also needs an origin and a live attribute.
bool CoordinateSystem::IsStale() {
  if (!LoadConstrainingData()) return true;
  if (m_constraining.kind != kRigidFeature) return false;
  if (m_origin == nullptr || m_attrib == 0) return true;
  return !LXUtils().EntityIs(m_attrib);
}

}  // namespace ZEMUNIT015
