/*
 * Builds and keeps a corner between two plates as a kernel feature made from thickness faces,
 * which are grouped by side and by level. Creation checks the faces, makes the feature, attaches
 * an attribute to it, and then fills, binds and registers the object. The attribute holds the tags
 * of the corner and its session, which is how a feature leads back to its Corner. The object keeps
 * the feature's tag and one base plate layer face per side. The tag can outlive the feature, so
 * most methods go through GetCPF, which returns 0 once the feature no longer exists.
 */
#include "model/structure/Corner.h"

#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <cmath>
#include <set>
#include <vector>

#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "session/FilterCornerCPFs.h"
#include "session/Interaction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Written into field 0 of each corner attribute, and the lowest value accepted when
// GetInteractionTagFromAttribute reads it back.
constexpr int32_t kAttributeVersion = 2;
// The result code both flared checks give when a face does not lie in the required plane.
constexpr int32_t kFlaredFacesOffPlane = 142;
constexpr int32_t kVariationalRole = 50681;
constexpr double kCompareTolerance = 1e-8;

void Store(ZEM::ResultType& result, int32_t code) { result = static_cast<ZEM::ResultType>(code); }

// These are the types for which Create must find the faces of a joint between the two plates.
bool IsDynamicOrFlared(ZEM::CornerType type) {
  return type == ZEM::CornerTypeDynamicGapSize || type == ZEM::CornerTypeFlared;
}

// Accepts only faces whose analytic class is a plane, so a curved face is refused even if it
// yields a point and a normal.
bool PlaneOfFace(LXUtils& lx, int32_t face, Vec& point, Dir& normal) {
  return lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == LX_CLASS_plane;
}

int32_t PlateOfReference(Interaction* session, const Reference* reference) {
  if (session == nullptr || reference == nullptr) return 0;
  return session->FaceGetPlate(reference->GetEntityTag());
}

}  // namespace

Corner::Corner(Interaction* session) : SerializableObject(session) {
  SetObjectType(kObjectType);
  // The gap starts at ten times the modelling tolerance, so a tolerance of 1e-5 gives 1e-4.
  // Rollback states are made without a session and get their gap from CopyToState.
  if (session != nullptr) m_gapSize = 10.0 * session->GetModellingTolerance();
}

ZEM::Version Corner::Version() const {
  // An object without a session gets a default version instead of a null dereference.
  Interaction* session = GetInteraction();
  return session != nullptr ? session->GetVersion() : ZEM::Version{};
}

// ---- Creation ----

bool Corner::CheckCornerFaces(Interaction* session,
                              const std::vector<std::vector<int>>& side1Levels,
                              const std::vector<std::vector<int>>& side2Levels,
                              ZEM::CornerType type, bool& referencedFaces,
                              ZEM::ResultType& result) {
  // Expects a valid session. Besides the verdict it reports whether a face is already referenced,
  // which Create uses to limit the permitted cases.
  referencedFaces = false;
  LXUtils& lx = session->GetLXUtils();
  // If the session has no corners, no face can belong to one, and the scan is skipped.
  if (!session->GetCorners().empty()) {
    // A face already in another corner's feature cannot be taken again.
    FilterCornerCPFs unfiltered(session, false);
    const int32_t attDef = session->GetCornerAttDefTag();
    for (const auto* levels : {&side1Levels, &side2Levels})
      for (const std::vector<int>& level : *levels)
        for (int face : level) {
          const int32_t feature = session->TopolGetComplexFeature(face);
          if (feature != 0 && KWMUtils::EntityHasAttribs(feature, attDef)) return false;
        }
  }
  // The two sides are paired by level index, and Create reads both lists with the count from side
  // 1. A level without faces on one side must therefore still be present as an empty list.
  if (side1Levels.size() != side2Levels.size()) return false;

  // One set per side catches a face listed twice on that side. The two sets are compared with each
  // other at the end.
  std::set<int32_t> faces[2];
  ZEMBody body;
  bool anyFace = false;
  for (int side = 0; side < 2; ++side) {
    const auto& levels = side == 0 ? side1Levels : side2Levels;
    // For a flared corner this plane is carried over from level to level, so all faces of one side
    // have to share it. Other types need a common plane only within a level.
    bool haveSidePlane = false;
    Vec sidePoint;
    Dir sideNormal;
    for (const std::vector<int>& level : levels) {
      Vec levelPoint;
      Dir levelNormal;
      int32_t levelPlate = 0;
      for (size_t i = 0; i < level.size(); ++i) {
        const int32_t face = level[i];
        if (!faces[side].insert(face).second) return false;
        if (!lx.EntityIsFace(face) || !session->FaceIsThicknessFace(face)) return false;
        Vec point;
        Dir normal;
        if (!PlaneOfFace(lx, face, point, normal)) return false;
        const int32_t plate = session->FaceGetPlate(face);
        // The first face of a level sets its plane and plate. Each later face must lie in that
        // plane and belong to that plate.
        if (i == 0) {
          levelPoint = point;
          levelNormal = normal;
          levelPlate = plate;
          if (type == ZEM::CornerTypeFlared) {
            if (!haveSidePlane) {
              sidePoint = point;
              sideNormal = normal;
              haveSidePlane = true;
            } else if (!ArePlanesCoincident(sidePoint, sideNormal, point, normal)) {
              // The only failure here that sets a code. For the others, Create fills in its
              // general one.
              Store(result, kFlaredFacesOffPlane);
              return false;
            }
          }
        } else if (!ArePlanesCoincident(levelPoint, levelNormal, point, normal) ||
                   plate != levelPlate) {
          return false;
        }
        // Once one face is found to be referenced, the search, which also covers edges and
        // vertices, is not repeated for the rest.
        if (!referencedFaces) referencedFaces = IsFaceReferenced(session, face);
        const ZEMBody owner = ZEMBody::FromEntity(face);
        // The body is carried across levels and sides, so all faces of the corner must belong to a
        // single body. The flag lets the first face through while there is nothing to compare
        // with.
        if (anyFace && owner != body) return false;
        body = owner;
        anyFace = true;
      }
    }
  }
  // One side may be entirely empty, but not both. Create relies on this when it takes the front of
  // the collected faces.
  if (faces[0].empty() && faces[1].empty()) return false;
  for (int32_t face : faces[0])
    if (faces[1].count(face) != 0) return false;
  return true;
}

// Compares each side with the heal plane computed from its plate's layers and the outer bend face.
// Runs after CheckCornerFaces, which has already put all faces of a flared side in one plane.
bool Corner::CheckFlaredCornerFaces(Interaction* session, int32_t plate1, int32_t plate2,
                                    int32_t outerBendFace,
                                    const std::vector<std::vector<int>>& side1Levels,
                                    const std::vector<std::vector<int>>& side2Levels,
                                    ZEM::ResultType& result) {
  LXUtils& lx = session->GetLXUtils();
  for (int side = 0; side < 2; ++side) {
    const auto& levels = side == 0 ? side1Levels : side2Levels;
    int32_t first = 0;
    // Because the faces of a side share a plane, its first face stands for all of them. Empty
    // levels are passed over to find it.
    for (const std::vector<int>& level : levels)
      if (!level.empty()) {
        first = level.front();
        break;
      }
    // A side without faces has nothing to compare and passes.
    if (first == 0) continue;
    std::vector<int32_t> layers;
    KWMUtils::PlateAskLayerFaces(session->GetVersion(), side == 0 ? plate1 : plate2, layers,
                                 nullptr);
    Vec healPoint, point;
    Dir healNormal, normal;
    if (!PlateConstruction::ComputeHealPlaneForPlanarPlate(layers, outerBendFace, healPoint,
                                                           healNormal) ||
        !PlaneOfFace(lx, first, point, normal) ||
        !ArePlanesCoincident(healPoint, healNormal, point, normal)) {
      Store(result, kFlaredFacesOffPlane);
      return false;
    }
  }
  return true;
}

Corner* Corner::Create(Interaction* session, const std::vector<std::vector<int>>& side1Levels,
                       const std::vector<std::vector<int>>& side2Levels,
                       Reference* side1BasePlateLayerFace, Reference* side2BasePlateLayerFace,
                       ZEM::CornerType type, ZEM::ResultType* resultOut) {
  ZEM::ResultType local = ZEM::ResultTypeSuccess;
  // Gives the checks a place to write their code even when the caller passes no result pointer.
  ZEM::ResultType& result = resultOut != nullptr ? *resultOut : local;
  auto fail = [&result]() -> Corner* {
    // A specific code set by one of the checks is kept. Only a value still reading success is
    // replaced.
    if (result == ZEM::ResultTypeSuccess) result = ZEM::ResultTypeObjectNotFound;
    return nullptr;
  };
  if (session == nullptr) return fail();
  bool referencedFaces = false;
  if (!CheckCornerFaces(session, side1Levels, side2Levels, type, referencedFaces, result))
    return fail();

  LXUtils& lx = session->GetLXUtils();
  // Both layer faces must be present and still be faces in the kernel before their plates are
  // looked up.
  if (side1BasePlateLayerFace == nullptr || side2BasePlateLayerFace == nullptr ||
      !lx.EntityIsFace(side1BasePlateLayerFace->GetEntityTag()) ||
      !lx.EntityIsFace(side2BasePlateLayerFace->GetEntityTag()))
    return fail();
  const int32_t p1 = PlateOfReference(session, side1BasePlateLayerFace);
  const int32_t p2 = PlateOfReference(session, side2BasePlateLayerFace);
  if (p1 == 0 || p2 == 0) return fail();

  const ZEM::Version version = session->GetVersion();
  int32_t outerBendFace = 0;
  // The outer bend face is needed by the flared check below. If no joint is found between the two
  // plates, neither a dynamic nor a flared corner can be made.
  if (IsDynamicOrFlared(type)) {
    int32_t inner = 0;
    FeatureMultipleBodyParameters& params = *session->GetFeatureMultipleBodyParameters(p1);
    if (KWMUtils::JointFacesFeature(version, p1, p2, params, &inner, &outerBendFace) == 0)
      return fail();
  }
  const size_t levelCount = side1Levels.size();
  // Faces that are already referenced are allowed only in the simplest case: one plate, one level,
  // and a type that is neither dynamic nor flared.
  if (referencedFaces && (IsDynamicOrFlared(type) || p1 != p2 || levelCount != 1)) return fail();
  if (type == ZEM::CornerTypeFlared &&
      !CheckFlaredCornerFaces(session, p1, p2, outerBendFace, side1Levels, side2Levels, result))
    return fail();

  // Faces and labels run in parallel. The label is the level number from 1, positive for side 1
  // and negative for side 2. With levels {10},{11} on side 1 and {20},{} on side 2, the faces are
  // 10, 20, 11 and the labels 1, -1, 2.
  std::vector<int32_t> faces, labels;
  int32_t count = 0;
  for (size_t i = 0; i < levelCount; ++i) {
    const int label = static_cast<int>(i) + 1;
    for (int side = 0; side < 2; ++side) {
      const std::vector<int>& level = side == 0 ? side1Levels[i] : side2Levels[i];
      // Counts the levels that hold faces, not the faces themselves. In the example above that
      // makes 3, as the empty level adds nothing.
      if (!level.empty()) ++count;
      for (int face : level) {
        faces.push_back(face);
        labels.push_back(side == 0 ? label : -label);
      }
    }
  }
  const std::vector<int32_t> roles(faces.size(), kVariationalRole);
  KWM_TOPOL_make_feat_o_s options{4,       KWMUtils::ToolkitVersion(version),
                                  0,       nullptr,
                                  nullptr, 0,
                                  KWM_feat_complex_c, 0,
                                  nullptr, nullptr};
  if (p1 == p2 && levelCount == 1) {
    // Only a corner with one plate and one level fills these options. They point into the local
    // vectors, which must stay alive and unchanged until the feature has been made.
    options.n_variational = static_cast<int>(faces.size());
    options.variational_labels = labels.data();
    options.partner_types = roles.data();
  }
  FeatureMultipleBodyParameters& params = *session->GetFeatureMultipleBodyParameters(faces.front());
  // The identifier is negative and leaves the session's counter where it is.
  const int32_t identifier = ~session->GetEntityIdCounter();
  const int32_t feature =
      KWMUtils::TopolMakeFeat(params, faces, labels, count, identifier, &options);
  if (feature == 0) return fail();
  int32_t attribute = 0;
  KWMUtils::AttribCreateEmpty(version, feature, session->GetCornerAttDefTag(), attribute);
  if (attribute == 0) {
    // A feature without its attribute could not be traced back to a corner, so it is removed again
    // before failing.
    KWMUtils::FeatDelete(feature);
    return fail();
  }

  auto* corner = new Corner(session);
  corner->m_cornerType = type;
  corner->m_cpf = feature;
  corner->m_side1BasePlateLayerFace = side1BasePlateLayerFace;
  corner->m_side2BasePlateLayerFace = side2BasePlateLayerFace;
  corner->ObjectCreated();
  corner->BindReferences();
  corner->RegisterWithInteraction();
  // The attribute was created empty above. Until this call it does not lead from the feature to
  // the corner.
  corner->WriteCornerAttribute(attribute);
  return corner;
}

// ---- The corner attribute ----

void Corner::InitAttDefDescriptor(KWM_ATTDEF_sf_s& definition) {
  // The arrays are static because the descriptor keeps pointers to them after this function has
  // returned.
  static const int owners[] = {KWM_CLASS_feat};
  static const int fieldTypes[] = {LX_ATTRIB_field_integer_c, LX_ATTRIB_field_integer_c,
                                   LX_ATTRIB_field_real_c, LX_ATTRIB_field_string_c};
  // The order fixes the field numbers: the code that reads and writes the attribute uses 0 for the
  // version and 1 for the integers.
  static const char* const fieldNames[] = {"version", "integers", "doubles", "strings"};
  definition = KWM_ATTDEF_sf_s{};
  definition.name = GetAttDefName();
  definition.attdef_class = 5801;
  definition.n_owner_classes = 1;
  definition.owner_classes = owners;
  definition.n_fields = 4;
  definition.field_types = fieldTypes;
  definition.field_names = fieldNames;
  definition.flag = 0;
}

int32_t Corner::GetAttributeFromCPF(Interaction* session, int32_t cpf) {
  if (session == nullptr || cpf == 0) return 0;
  std::vector<int32_t> attributes;
  if (!session->GetLXUtils().EntityAskAttribs(cpf, session->GetCornerAttDefTag(), attributes))
    return 0;
  // The feature must carry exactly one corner attribute. None or several both give 0.
  return attributes.size() == 1 ? attributes.front() : 0;
}

// Goes from a feature to its object: the first integer in field 1 is the corner's tag, which the
// tag manager turns into an entity. An entity of another type gives null.
Corner* Corner::GetCornerFromCPF(Interaction* session, int32_t cpf) {
  const int32_t attribute = GetAttributeFromCPF(session, cpf);
  if (attribute == 0) return nullptr;
  std::vector<int32_t> integers;
  if (!session->GetLXUtils().AttribAskInts(attribute, 1, integers) || integers.empty())
    return nullptr;
  TagManager* tags = session->GetTagManager();
  TaggedEntity* found = tags != nullptr ? tags->FindTaggedEntityFromTag(integers.front()) : nullptr;
  if (found == nullptr || found->GetObjectType() != kObjectType) return nullptr;
  return dynamic_cast<Corner*>(found);
}

int32_t Corner::GetInteractionTagFromAttribute(int32_t attDef, int32_t attribute) {
  LXUtils lx;
  // The definition is checked before any field is read, so an attribute of another kind is not
  // interpreted by this layout.
  if (attribute == 0 || lx.AttribAskAttdef(attribute) != attDef) return 0;
  // Field 0 holds the layout version, at least 2; field 1 the corner's integers, the second
  // being the session's tag.
  std::vector<int32_t> version, integers;
  if (!lx.AttribAskInts(attribute, 0, version) || version.size() != 1 ||
      version[0] < kAttributeVersion)
    return 0;
  if (!lx.AttribAskInts(attribute, 1, integers) || integers.size() < 2) return 0;
  return integers[1];
}

void Corner::WriteCornerAttribute(int32_t attribute) {
  Interaction* session = GetInteraction();
  if (attribute == 0 || session == nullptr) return;
  LXUtils& lx = session->GetLXUtils();
  const int32_t version = kAttributeVersion;
  lx.AttribSetInts(attribute, 0, 1, &version);
  // The order matters to the readers: GetCornerFromCPF takes the first integer and
  // GetInteractionTagFromAttribute the second.
  lx.AttribSetInts(attribute, 1, {GetTag(), session->GetTag()});
}

// ---- Fields ----

void Corner::SetCornerType(ZEM::CornerType type) {
  // The change is reported before the assignment, as in the other setters. A rollback state copies
  // the fields as they stand, so one taken after the assignment would hold the new value.
  ObjectModified();
  m_cornerType = type;
}

void Corner::SetGapSize(double gap) {
  ObjectModified();
  m_gapSize = gap;
}

void Corner::SetOverlapRatio(double ratio) {
  ObjectModified();
  m_overlapRatio = ratio;
}

void Corner::GetBasePlateLayerReferences(Reference*& side1, Reference*& side2) const {
  side1 = m_side1BasePlateLayerFace;
  side2 = m_side2BasePlateLayerFace;
}

// Sides are numbered 1 and 2. Any other number gives 0, the same as a side whose plate cannot be
// found.
int32_t Corner::GetBasePlate(int side) const {
  if (side == 1) return PlateOfReference(GetInteraction(), m_side1BasePlateLayerFace);
  if (side == 2) return PlateOfReference(GetInteraction(), m_side2BasePlateLayerFace);
  return 0;
}

// Two sides that both resolve to no plate give 0 and 0, and so count as the same.
bool Corner::AreBasePlatesTheSame() const { return GetBasePlate(1) == GetBasePlate(2); }

// Filters the stored tag: a feature that has since disappeared from the kernel is reported as 0,
// although m_cpf still holds the old value.
int32_t Corner::GetCPF() const {
  return m_cpf != 0 && KWMUtils::ItemIs(Version(), m_cpf) ? m_cpf : 0;
}

ZEMBody Corner::GetBody() const {
  const int32_t cpf = GetCPF();
  return cpf != 0 ? ZEMBody::FromEntity(cpf) : ZEMBody();
}

bool Corner::IsFaceReferenced(Interaction* session, int32_t face) {
  // The list starts with the face itself, so a reference to the face counts as much as one to its
  // edges or vertices.
  std::vector<int32_t> topols{face};
  session->GetLXUtils().FaceAskEdgesAndVertices(face, topols);
  for (int32_t topol : topols) {
    std::vector<Reference*> references;
    Reference::FindInteractionReferences(session, topol, references, true);
    if (!references.empty()) return true;
  }
  return false;
}

bool Corner::AreFacesReferenced(Interaction* session, const std::vector<int32_t>& faces) {
  for (int32_t face : faces)
    if (IsFaceReferenced(session, face)) return true;
  return false;
}

void Corner::TestSetBaseRefs(Reference* side1, Reference* side2) {
  // The old references are unbound while the fields still point to them. After the assignment they
  // could no longer be reached from here.
  UnbindReferences();
  ObjectModified();
  m_side1BasePlateLayerFace = side1;
  m_side2BasePlateLayerFace = side2;
  BindReferences();
}

// ---- Bindings and the feature ----

void Corner::BindReferences() {
  if (m_side1BasePlateLayerFace != nullptr) m_side1BasePlateLayerFace->AddObject(this);
  // If one reference serves both sides, it is told about the corner once. UnbindReferences makes
  // the same test, so the two stay in balance.
  if (m_side2BasePlateLayerFace != nullptr &&
      m_side2BasePlateLayerFace != m_side1BasePlateLayerFace)
    m_side2BasePlateLayerFace->AddObject(this);
}

void Corner::UnbindReferences() {
  if (m_side1BasePlateLayerFace != nullptr) m_side1BasePlateLayerFace->RemoveObject(this);
  if (m_side2BasePlateLayerFace != nullptr &&
      m_side2BasePlateLayerFace != m_side1BasePlateLayerFace)
    m_side2BasePlateLayerFace->RemoveObject(this);
}

// Leaves m_cpf as it is. A caller that keeps the corner in use has to clear the tag itself, as
// RemoveReference does.
void Corner::DeleteCPF() {
  if (GetCPF() != 0) KWMUtils::FeatDelete(m_cpf);
}

// ---- Persistent slots ----

bool Corner::CheckValidity(std::vector<TaggedEntity*>& objects,
                           std::vector<ZEM::InvalidityType>& kinds) {
  SerializableObject::CheckValidity(objects, kinds);
  if (GetObjectType() != kObjectType) {
    // Objects and kinds are filled in pairs, so equal positions in the two lists belong together.
    objects.push_back(this);
    kinds.push_back(ZEM::InvalidityTypeInvalidObject);
  }
  // Tests the stored tag directly, since GetCPF would turn a dead feature into 0 and hide which
  // tag was held.
  if (!LXUtils().EntityIs(m_cpf)) {
    objects.push_back(this);
    kinds.push_back(ZEM::InvalidityTypeDeadEntity);
  }
  if (m_side1BasePlateLayerFace != nullptr)
    m_side1BasePlateLayerFace->CheckValidity(objects, kinds);
  if (m_side2BasePlateLayerFace != nullptr)
    m_side2BasePlateLayerFace->CheckValidity(objects, kinds);
  return objects.empty();
}

RollableEntity* Corner::RollbackCreateState() {
  auto* state = new Corner(nullptr);
  CopyToState(state);
  return state;
}

void Corner::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<Corner*>(state) != nullptr) RestoreState(state);
}

void Corner::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<Corner*>(state)) {
    copy->m_cornerType = m_cornerType;
    copy->m_cpf = m_cpf;
    copy->m_gapSize = m_gapSize;
    copy->m_overlapRatio = m_overlapRatio;
    // The references are copied as plain pointers. The state is not bound to them, and they do not
    // know about it.
    copy->m_side1BasePlateLayerFace = m_side1BasePlateLayerFace;
    copy->m_side2BasePlateLayerFace = m_side2BasePlateLayerFace;
  }
}

// Puts the fields back without binding references or touching the feature in the kernel.
void Corner::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<Corner*>(state)) {
    m_cornerType = copy->m_cornerType;
    m_cpf = copy->m_cpf;
    m_gapSize = copy->m_gapSize;
    m_overlapRatio = copy->m_overlapRatio;
    m_side1BasePlateLayerFace = copy->m_side1BasePlateLayerFace;
    m_side2BasePlateLayerFace = copy->m_side2BasePlateLayerFace;
  }
}

void Corner::Destroy() {
  // The feature goes first: checking whether it still exists asks the session for its version, so
  // this runs before the base class ends the object.
  DeleteCPF();
  UnbindReferences();
  SerializableObject::Destroy();
}

void Corner::RemoveReference(Reference* reference) {
  // A reference this corner does not hold is ignored, so the feature is not lost because of it.
  if (reference == nullptr ||
      (reference != m_side1BasePlateLayerFace && reference != m_side2BasePlateLayerFace))
    return;
  ObjectModified();
  DeleteCPF();
  m_cpf = 0;
  // Losing either reference gives up both. They are unbound while the fields still hold them, and
  // the corner remains as an object without feature or base faces.
  UnbindReferences();
  m_side1BasePlateLayerFace = nullptr;
  m_side2BasePlateLayerFace = nullptr;
}

void Corner::SwapToAlternate() {
  // Features with an identifier of 0 or more are left alone, since the matching below relies on
  // the negative identifiers Create assigns.
  if (m_cpf == 0 || KWMUtils::FeatAskIdentifier(m_cpf) >= 0) return;
  Interaction* session = GetInteraction();
  const ZEMBody body = ZEMBody::FromEntity(m_cpf);
  if (session == nullptr || !body.IsValid()) return;
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(body.GetTag(), LX_CLASS_body, alternates);
  // The swap is made only if it is unambiguous: exactly one alternate body and, below, exactly one
  // feature in it with the same identifier. Otherwise the corner is left unchanged.
  if (alternates.size() != 1) return;
  const ZEMBody alternate(alternates.front());
  std::vector<int32_t> features;
  if (!alternate.FindFeatures(session->GetVersion(),
                              *session->GetFeatureMultipleBodyParameters(alternate), features,
                              KWMUtils::FeatAskIdentifier(m_cpf)) ||
      features.size() != 1)
    return;
  // Reported only after a single match is certain, so an attempt that finds none does not mark the
  // corner as modified.
  ObjectModified();
  m_cpf = features.front();
}

int Corner::Compare(TaggedEntity* other, CompareMode mode) {
  int r = SerializableObject::Compare(other, mode);
  if (r != 0) return r;
  auto* corner =
      other->GetObjectType() == kObjectType ? dynamic_cast<Corner*>(other) : nullptr;
  if (corner == nullptr) return 1;
  if (m_cornerType != corner->m_cornerType)
    return static_cast<int>(m_cornerType) - static_cast<int>(corner->m_cornerType);
  // Gap and ratio differences give 1 whichever side is larger, so they show inequality, not order.
  // Gaps of 0.001 and 0.001000001 differ by 1e-9 and count as equal.
  if (std::fabs(m_gapSize - corner->m_gapSize) >= kCompareTolerance) return 1;
  if (std::fabs(m_overlapRatio - corner->m_overlapRatio) >= kCompareTolerance) return 1;
  const int32_t mine = GetCPF();
  const int32_t theirs = corner->GetCPF();
  // A live feature on just one side is a difference. If both are 0, the faces are skipped and the
  // base references decide.
  if ((mine == 0) != (theirs == 0)) return 1;
  if (mine != 0) {
    std::vector<std::vector<int32_t>> a1, a2, b1, b2;
    const bool gotA = GetThicknessFaces(a1, a2);
    const bool gotB = corner->GetThicknessFaces(b1, b2);
    if (gotA != gotB) return 1;
    auto compareLevels = [](const std::vector<std::vector<int32_t>>& a,
                            const std::vector<std::vector<int32_t>>& b) {
      // Sizes are compared before contents, for the number of levels and then for each level. Two
      // levels against three gives -1 without looking at a face.
      if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
      for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return a[i].size() < b[i].size() ? -1 : 1;
        if (const int c = CompareTagLists(a[i], b[i], true); c != 0) return c;
      }
      return 0;
    };
    // Side 1 is compared with side 1 and side 2 with side 2, so the order in which a corner lists
    // its sides matters.
    if ((r = compareLevels(a1, b1)) != 0) return r;
    if ((r = compareLevels(a2, b2)) != 0) return r;
  }
  r = CompareObjectPointers(m_side1BasePlateLayerFace, corner->m_side1BasePlateLayerFace, mode);
  if (r != 0) return r;
  return CompareObjectPointers(m_side2BasePlateLayerFace, corner->m_side2BasePlateLayerFace, mode);
}

}  // namespace ZEMUNIT015
