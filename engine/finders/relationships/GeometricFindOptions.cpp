/*
 * Keeps the settings that steer a geometric find and answers the finder's questions about them.
 * The constructor fills two tables: find levels by relationship and geometry type, and options by
 * relation and ordered pair of geometry types. In both, a marker value closes the combinations
 * that are not offered, and the setters leave those closed. Reference lists limit which planes,
 * axes and virtual geometry take part. CopyTo carries the settings for rollback in both
 * directions, while Compare decides whether two sets of options match.
 */
#include "finders/relationships/GeometricFindOptions.h"

#include <algorithm>
#include <cmath>

#include "foundation/Tolerances.h"
#include "model/base/ObjectComparison.h"
#include "session/FeatureProperties.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

using L = ZEM::GeometricFindLevel;
constexpr L N = ZEM::GeometricFindLevelNone;
// One-letter names keep the preset table below readable as a grid.
constexpr L S = ZEM::GeometricFindLevelNotSupported;

// Rows: relationship types; columns: Plane Cylinder Cone Torus Sphere Line Circle Point BCurve
// Ellipse. S marks the combinations the finder has no notion of.
constexpr L kFindLevelPreset[GeometricFindOptions::kRelationshipTypes]
                            [GeometricFindOptions::kGeometryTypes] = {
    {N, N, N, N, N, N, N, N, N, N},  // Identical
    {N, S, S, N, S, S, N, S, S, S},  // SamePlane
    {S, N, N, N, S, N, N, S, S, N},  // SameAxis
    {S, S, S, N, N, S, N, N, S, N},  // SameCentre
    {N, N, N, N, S, N, N, S, S, S},  // SameDirection
    {S, N, N, N, N, S, N, S, S, S},  // SameShape
    {N, N, N, N, S, N, N, S, S, S},  // Perpendicular
    {N, N, N, N, N, N, N, N, S, S},  // LiesOnPlane
    {S, N, N, N, N, N, N, N, S, S},  // LiesOnAxis
    {S, N, N, N, S, N, N, S, S, S},  // Coplaxis
    {N, N, N, N, N, N, N, N, S, N},  // Symmetric
    {N, N, N, N, N, N, N, S, S, S},  // Tangent
    {N, N, N, N, N, N, N, S, N, N},  // TangentAtEdge
    {N, N, N, N, N, N, N, S, S, S},  // Offset
    {S, S, S, S, S, N, N, N, S, N},  // LiesOnEdge
};

using G = ZEM::FindGeometryType;
// The full range of geometry types used as targets below; full and partial forms are separate
// entries, and a torus appears under both its major and its minor form.
const std::vector<G> kAllGeometries = {
    ZEM::FindGeometryTypePlane,           ZEM::FindGeometryTypeCylinderFull,
    ZEM::FindGeometryTypeCylinderPartial, ZEM::FindGeometryTypeConeFull,
    ZEM::FindGeometryTypeConePartial,     ZEM::FindGeometryTypeTorusMajorFull,
    ZEM::FindGeometryTypeTorusMajorPartial, ZEM::FindGeometryTypeTorusMinorFull,
    ZEM::FindGeometryTypeTorusMinorPartial, ZEM::FindGeometryTypeLinearEdge,
    ZEM::FindGeometryTypeCircularEdge,    ZEM::FindGeometryTypeSphereFull,
    ZEM::FindGeometryTypeSpherePartial};
// Holds the major form of the torus only; the minor form is opened separately, where a relation
// accepts it.
const std::vector<G> kAxial = {
    ZEM::FindGeometryTypeCylinderFull,   ZEM::FindGeometryTypeCylinderPartial,
    ZEM::FindGeometryTypeConeFull,       ZEM::FindGeometryTypeConePartial,
    ZEM::FindGeometryTypeTorusMajorFull, ZEM::FindGeometryTypeTorusMajorPartial};
const std::vector<G> kSpheres = {ZEM::FindGeometryTypeSphereFull,
                                 ZEM::FindGeometryTypeSpherePartial};
const std::vector<G> kEdges = {ZEM::FindGeometryTypeLinearEdge, ZEM::FindGeometryTypeCircularEdge};

// Concatenates without removing repeats, which does no harm because opening a cell twice stores
// the same 0.
std::vector<G> Join(std::initializer_list<std::vector<G>> parts) {
  std::vector<G> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Together with kFilteredClasses this fixes the keys of the two filter maps. The setters refuse a
// key that is not listed, so a new type must be added here before it can be switched on.
const ZEM::RelationType kFilteredRelationTypes[] = {
    ZEM::RelationTypeDistance,    ZEM::RelationTypeAngle,         ZEM::RelationTypeHalfAngle,
    ZEM::RelationTypeRadius,      ZEM::RelationTypeMinorRadius,   ZEM::RelationTypeEqualRadius,
    ZEM::RelationTypeParallel,    ZEM::RelationTypePerpendicular, ZEM::RelationTypeCoincident,
    ZEM::RelationTypeConcentric,  ZEM::RelationTypeTangent,       ZEM::RelationTypeFixed};
const int kFilteredClasses[] = {2501, 3001, 3002, 3003, 4001, 4002, 4003, 4004, 4005};

// Erases one occurrence and tells whether there was one.
bool RemoveFirst(std::vector<Reference*>& list, Reference* reference) {
  auto found = std::find(list.begin(), list.end(), reference);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

bool Contains(const std::vector<Reference*>& list, Reference* reference) {
  return std::find(list.begin(), list.end(), reference) != list.end();
}

// The list grows during the loop, so repeats within the new references are caught as well: {A}
// extended by {B, A, B} becomes {A, B}.
void AppendMissing(std::vector<Reference*>& list, const std::vector<Reference*>& references) {
  for (Reference* reference : references)
    if (!Contains(list, reference)) list.push_back(reference);
}

// Null entries are dropped before comparing, so {A, null} matches whatever {A} matches.
bool CompareReferenceLists(const std::vector<Reference*>& a, const std::vector<Reference*>& b,
                           TaggedEntity::CompareMode mode) {
  std::vector<TaggedEntity*> first;
  std::vector<TaggedEntity*> second;
  for (Reference* r : a)
    if (r != nullptr) first.push_back(r);
  for (Reference* r : b)
    if (r != nullptr) second.push_back(r);
  // Two empty lists cannot differ.
  if (first.empty() && second.empty()) return true;
  return CompareObjectLists(first, second, mode);
}

}  // namespace

// A null session is allowed and is how rollback states are made; such an object reports neither
// its creation nor its changes nor its deletion. Both tables start from their presets in either
// case.
GeometricFindOptions::GeometricFindOptions(Interaction* session) : m_session(session) {
  if (m_session != nullptr) m_session->ObjectCreated(this);
  AddRef();
  InitialiseRelationGeometryOptions();
  InitialiseFindLevels(m_findLevels);
}

GeometricFindOptions::~GeometricFindOptions() {
  // Balances the ObjectCreated call of the constructor, under the same condition.
  if (m_session != nullptr) m_session->ObjectDeleted(this);
}

RollableEntity* GeometricFindOptions::RollbackCreateState() {
  auto* state = new GeometricFindOptions(nullptr);
  CopyToState(state);
  return state;
}

void GeometricFindOptions::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void GeometricFindOptions::CopyToState(RollableEntity* state) {
  // The cast gives null for a state of another class, and CopyTo then does nothing.
  CopyTo(dynamic_cast<GeometricFindOptions*>(state));
}

void GeometricFindOptions::RestoreState(RollableEntity* state) {
  // The roles are reversed here: the saved state is the source and this object the target, which
  // keeps its own session.
  if (auto* source = dynamic_cast<GeometricFindOptions*>(state)) source->CopyTo(this);
}

void GeometricFindOptions::ReportModified() {
  if (m_session != nullptr) m_session->ObjectModified(this);
}

void GeometricFindOptions::SetSimilarMatchAxes(bool v) { SetAlways(m_similarMatchAxes, v); }
void GeometricFindOptions::SetSymmetryMatchExact(bool v) { SetAlways(m_symmetryMatchExact, v); }
void GeometricFindOptions::SetPreferSymmetry(bool v) { SetAlways(m_preferSymmetry, v); }
void GeometricFindOptions::SetSymmetryPlanes(std::vector<Reference*>& r) {
  SetAlways(m_symmetryPlanes, r);
}
void GeometricFindOptions::SetCoplaxisReferences(std::vector<Reference*>& r) {
  SetAlways(m_coplaxisReferences, r);
}
void GeometricFindOptions::SetFindConnectedCoplaxis(bool v) {
  SetAlways(m_findConnectedCoplaxis, v);
}
void GeometricFindOptions::SetShellLikeMode(ZEM::ShellLikeMode v) { SetAlways(m_shellLikeMode, v); }
void GeometricFindOptions::SetFindRPFTopols(bool v) { SetAlways(m_findRPFTopols, v); }
void GeometricFindOptions::SetUseAllVirtualGeoms(bool v) { SetAlways(m_useAllVirtualGeoms, v); }
void GeometricFindOptions::SetLocalVirtualGeoms(std::vector<Reference*>& r) {
  SetAlways(m_localVirtualGeoms, r);
}
void GeometricFindOptions::SetGlobalVirtualGeoms(std::vector<Reference*>& r) {
  SetAlways(m_globalVirtualGeoms, r);
}
void GeometricFindOptions::SetFindAcceptRelationCallback(ZEM::AcceptRelationCallback c) {
  SetOnChange(m_acceptRelation, c);
}
void GeometricFindOptions::SetFoundRelationshipCallback(ZEM::FoundRelationshipCallback c) {
  SetOnChange(m_foundRelationship, c);
}
void GeometricFindOptions::SetCreateRelations(bool v) { SetAlways(m_createRelations, v); }
void GeometricFindOptions::SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithm v) {
  SetAlways(m_algorithm, v);
}
void GeometricFindOptions::SetSelfSymmetricBehaviour(ZEM::SelfSymmetricBehaviourType v) {
  SetOnChange(m_selfSymmetric, v);
}
void GeometricFindOptions::SetFindGeometricMirrorsMode(ZEM::FindGeometricMirrorsMode v) {
  SetOnChange(m_mirrorsMode, v);
}
void GeometricFindOptions::SetFindGeometricChamfers(bool v) {
  SetOnChange(m_findGeometricChamfers, v);
}
void GeometricFindOptions::SetFindGeometricChamfersMinUnderRatio(double v) {
  SetAlways(m_chamfersMinUnderRatio, v);
}
void GeometricFindOptions::SetMinimumOffsetSizeRatio(double v) {
  SetAlways(m_minimumOffsetSizeRatio, v);
}
void GeometricFindOptions::SetFindRectangularPatternOccurrencesType(
    ZEM::FindRectangularPatternOccurrencesType v) {
  SetOnChange(m_rectangularOccurrences, v);
}
void GeometricFindOptions::SetIgnoreProfileVertexSymmetry(bool v) {
  SetAlways(m_ignoreProfileVertexSymmetry, v);
}
void GeometricFindOptions::SetFindGeometricSlotdogsMode(int v) { SetOnChange(m_slotdogsMode, v); }

ZEM::GeometricFindLevel GeometricFindOptions::GetFindLevel(
    ZEM::GeometricFindRelationshipType relationship,
    ZEM::GeometricFindGeometryType geometry) const {
  // Both values index the table directly, so they must lie below kRelationshipTypes and
  // kGeometryTypes; an end marker is not a valid argument.
  return m_findLevels[relationship][geometry];
}

// Closed cells stay closed and open cells cannot be closed. For SamePlane with Cylinder, marked S
// in the preset, any level is accepted with true but not stored, so a caller can set a whole row
// without knowing the gaps. For SamePlane with Plane, asking for NotSupported returns false and
// changes nothing.
bool GeometricFindOptions::SetFindLevel(ZEM::GeometricFindRelationshipType relationship,
                                        ZEM::GeometricFindGeometryType geometry,
                                        ZEM::GeometricFindLevel level) {
  if (m_findLevels[relationship][geometry] == ZEM::GeometricFindLevelNotSupported) return true;
  if (level == ZEM::GeometricFindLevelNotSupported) return false;
  SetAlways(m_findLevels[relationship][geometry], level);
  return true;
}

// Only construction restores these presets; ResetAllRelationGeometryOptions leaves the levels as
// they are.
void GeometricFindOptions::InitialiseFindLevels(FindLevelTable& table) {
  for (int r = 0; r < kRelationshipTypes; ++r)
    for (int g = 0; g < kGeometryTypes; ++g) table[r][g] = kFindLevelPreset[r][g];
}

// Builds the option table in two steps: close everything with -1, then open the offered pairs with
// 0. A 0 means offered but switched off, and IsGeometryTypeWanted counts a pair from 1 upwards.
// Both filter maps go back to false as well.
void GeometricFindOptions::InitialiseRelationGeometryOptions() {
  for (ZEM::RelationType type : kFilteredRelationTypes) m_relationTypeFilter[type] = false;
  for (int code : kFilteredClasses) m_classFilter[code] = false;
  // Must run before the enable calls, which write only the cells they open; on a reset, levels set
  // earlier would otherwise remain.
  for (auto& plane : m_relationGeometry)
    for (auto& row : plane)
      for (auto& cell : row) cell = -1;
  // Opens one direction only, from the first list to the second. Coplaxis from a linear edge to a
  // plane is opened, for example, while from a plane to a linear edge it stays -1. A relation
  // needed both ways must have both directions covered by its lists.
  auto enable = [this](ZEM::FindRelationType relation, const std::vector<G>& from,
                       const std::vector<G>& to) {
    for (G a : from)
      for (G b : to) m_relationGeometry[relation][a][b] = 0;
  };
  const std::vector<G> axialAndEdges = Join({kAxial, kEdges});
  const std::vector<G> plane = {ZEM::FindGeometryTypePlane};
  // The minor torus forms act as planes here and may be the starting side, with each listed
  // geometry type as target.
  enable(ZEM::FindRelationTypeCoPlanar,
         {ZEM::FindGeometryTypePlane, ZEM::FindGeometryTypeTorusMinorFull,
          ZEM::FindGeometryTypeTorusMinorPartial},
         kAllGeometries);
  // Spheres are added on the target side only, so no concentric pair starts from a sphere.
  enable(ZEM::FindRelationTypeConcentric, axialAndEdges, Join({axialAndEdges, kSpheres}));
  enable(ZEM::FindRelationTypeParallel, plane, Join({plane, axialAndEdges}));
  enable(ZEM::FindRelationTypePerpendicular, plane, Join({plane, axialAndEdges}));
  enable(ZEM::FindRelationTypeCoPlaxis, axialAndEdges, kAllGeometries);
  // Leaves 11 of the 13 types, the two minor torus forms being taken out. Edges remain, so they
  // can be tangent targets although no tangent pair starts from an edge.
  std::vector<G> tangentTo;
  for (G g : kAllGeometries)
    if (g != ZEM::FindGeometryTypeTorusMinorFull && g != ZEM::FindGeometryTypeTorusMinorPartial)
      tangentTo.push_back(g);
  enable(ZEM::FindRelationTypeTangent, Join({plane, kAxial, kSpheres}), tangentTo);
  // Two calls, because one side must always be axial. Plane to cylinder and cylinder to plane are
  // both opened, as is cylinder to cone, but plane to plane, plane to sphere and sphere to sphere
  // stay closed.
  enable(ZEM::FindRelationTypeTangentAtEdge, Join({plane, kSpheres}), kAxial);
  enable(ZEM::FindRelationTypeTangentAtEdge, kAxial, Join({plane, kAxial, kSpheres}));
  // Each group joins the full and partial forms of one shape. Pairs are opened within a group and
  // not across groups: a full cylinder can be symmetric or similar to a partial cylinder, but not
  // to a cone.
  const std::vector<std::vector<G>> cylinders = {
      {ZEM::FindGeometryTypeCylinderFull, ZEM::FindGeometryTypeCylinderPartial},
      {ZEM::FindGeometryTypeConeFull, ZEM::FindGeometryTypeConePartial},
      {ZEM::FindGeometryTypeTorusMajorFull, ZEM::FindGeometryTypeTorusMajorPartial},
      kSpheres};
  for (const auto& group : cylinders) {
    enable(ZEM::FindRelationTypeSymmetric, group, group);
    enable(ZEM::FindRelationTypeSimilar, group, group);
  }
  // Planes and edges are opened for symmetry but not for similarity, and each kind pairs only with
  // itself, so a linear edge is never matched with a circular one.
  enable(ZEM::FindRelationTypeSymmetric, plane, plane);
  enable(ZEM::FindRelationTypeSymmetric, {ZEM::FindGeometryTypeLinearEdge},
         {ZEM::FindGeometryTypeLinearEdge});
  enable(ZEM::FindRelationTypeSymmetric, {ZEM::FindGeometryTypeCircularEdge},
         {ZEM::FindGeometryTypeCircularEdge});
}

// Returns -1 both for values outside the table and for pairs that are not offered, so callers need
// only one test.
int GeometricFindOptions::GetRelationGeometryOption(ZEM::FindRelationType relation,
                                                    ZEM::FindGeometryType from,
                                                    ZEM::FindGeometryType to) const {
  // The end markers, and anything past them, are outside the table.
  if (relation < 0 || relation >= ZEM::FindRelationTypeMax || from < 0 ||
      from >= ZEM::FindGeometryTypeMax || to < 0 || to >= ZEM::FindGeometryTypeMax)
    return -1;
  return m_relationGeometry[relation][from][to];
}

int GeometricFindOptions::SetRelationGeometryOption(ZEM::FindRelationType relation,
                                                    ZEM::FindGeometryType from,
                                                    ZEM::FindGeometryType to, int level) {
  // Covers the range check too, so the indexing below is reached only for an open cell inside the
  // table. The -1 returned tells the caller that nothing was stored.
  if (GetRelationGeometryOption(relation, from, to) == -1) return -1;
  SetAlways(m_relationGeometry[relation][from][to], level);
  return level;
}

// Puts the relation and class filters back to false together with the option table. The change is
// reported even when everything already had its preset value.
void GeometricFindOptions::ResetAllRelationGeometryOptions() {
  ReportModified();
  InitialiseRelationGeometryOptions();
}

bool GeometricFindOptions::GetFindZEMRelationType(ZEM::RelationType type, bool& value) const {
  auto found = m_relationTypeFilter.find(type);
  // An unknown type leaves the output untouched, so the caller must look at the return value
  // before using it.
  if (found == m_relationTypeFilter.end()) return false;
  value = found->second;
  return true;
}

bool GeometricFindOptions::GetFindZEMGeometryType(int classCode, bool& value) const {
  auto found = m_classFilter.find(classCode);
  if (found == m_classFilter.end()) return false;
  value = found->second;
  return true;
}

bool GeometricFindOptions::SetFindZEMRelationType(ZEM::RelationType type, bool value) {
  auto found = m_relationTypeFilter.find(type);
  if (found == m_relationTypeFilter.end()) return false;
  // Writes through the iterator to an existing entry; using the subscript operator without the
  // lookup would insert unknown types and widen the fixed set of keys.
  SetAlways(found->second, value);
  return true;
}

bool GeometricFindOptions::SetFindZEMGeometryType(int classCode, bool value) {
  // Same rule as for relation types: a class code outside kFilteredClasses is refused, not added.
  auto found = m_classFilter.find(classCode);
  if (found == m_classFilter.end()) return false;
  SetAlways(found->second, value);
  return true;
}

bool GeometricFindOptions::IsFindZEMRelationType(ZEM::RelationType type) const {
  bool value = false;
  // A type the filter does not know counts as off, the same as one set to false.
  return GetFindZEMRelationType(type, value) && value;
}

bool GeometricFindOptions::IsFindZEMGeometryType(int classCode) const {
  bool value = false;
  return GetFindZEMGeometryType(classCode, value) && value;
}

// Tells whether some relation is switched on between the geometry types of one class, and
// remembers the answer per class code. Both ends of the pair must belong to the class: for 4002, a
// level of 1 from full to partial cylinder counts, but a level of 1 from full cylinder to plane
// does not.
bool GeometricFindOptions::IsGeometryTypeWanted(int classCode) {
  auto known = m_geometryWanted.find(classCode);
  if (known != m_geometryWanted.end()) return known->second;
  std::vector<G> types;
  switch (classCode) {
    case 4001: types = {ZEM::FindGeometryTypePlane}; break;
    case 4002:
      types = {ZEM::FindGeometryTypeCylinderPartial, ZEM::FindGeometryTypeCylinderFull};
      break;
    case 4003: types = {ZEM::FindGeometryTypeConePartial, ZEM::FindGeometryTypeConeFull}; break;
    case 4004: types = kSpheres; break;
    case 4005:
      // A torus class covers all four forms, so a level set on either its major or its minor form
      // makes it wanted.
      types = {ZEM::FindGeometryTypeTorusMinorPartial, ZEM::FindGeometryTypeTorusMinorFull,
               ZEM::FindGeometryTypeTorusMajorPartial, ZEM::FindGeometryTypeTorusMajorFull};
      break;
    case 3002: types = {ZEM::FindGeometryTypeCircularEdge}; break;
    case 3001: types = {ZEM::FindGeometryTypeLinearEdge}; break;
    // Other codes leave the type list empty, so the loops find nothing and the answer is false.
    default: break;
  }
  bool wanted = false;
  for (int r = 0; r < kFindRelationTypes && !wanted; ++r)
    for (G a : types)
      for (G b : types)
        if (m_relationGeometry[r][a][b] >= 1) wanted = true;
  // Stored for negative answers too, so a second question about the same code skips the search.
  m_geometryWanted[classCode] = wanted;
  return wanted;
}

void GeometricFindOptions::SetTagsOfEntitiesToExcludeFromFind(
    const std::vector<std::vector<int>>& lists) {
  SetOnChange(m_entitiesToExclude, lists);
}

void GeometricFindOptions::GetTagsOfEntitiesToExcludeFromFind(
    std::vector<std::vector<int>>& out) const {
  out = m_entitiesToExclude;
}

// The first entry of each list is not handed out: {7, 12, 15} adds 12 and 15, and {7} adds
// nothing. The empty check is needed because begin() + 1 is not valid on an empty vector. Results
// are added to the set without clearing it, so callers can collect from several sources.
void GeometricFindOptions::GetGeometricEntitiesToExclude(std::set<int>& out) const {
  for (const auto& list : m_entitiesToExclude)
    if (!list.empty()) out.insert(list.begin() + 1, list.end());
}

void GeometricFindOptions::AddSymmetryPlanes(std::vector<Reference*>& references) {
  AppendMissing(m_symmetryPlanes, references);
}

void GeometricFindOptions::AddCoplaxisReferences(std::vector<Reference*>& references) {
  AppendMissing(m_coplaxisReferences, references);
}

void GeometricFindOptions::RemoveReference(Reference* reference) {
  // One reference may stand in several of the four lists, so all are searched. A list without it
  // is skipped before anything is reported, and a reference found in none causes no report.
  for (auto* list : {&m_symmetryPlanes, &m_coplaxisReferences, &m_localVirtualGeoms,
                     &m_globalVirtualGeoms}) {
    if (!Contains(*list, reference)) continue;
    ReportModified();
    RemoveFirst(*list, reference);
  }
}

bool GeometricFindOptions::IsSymmetryPlaneReference(Reference* reference) {
  // Membership first: a pointer that is not listed is never dereferenced.
  return m_session != nullptr && Contains(m_symmetryPlanes, reference) &&
         m_session->GetLXUtils().EntityIsOfClass(reference->GetEntityTag(), 4001);
}

// Accepts two classes, 4001 as for symmetry planes and also 3001, the class that
// IsGeometryTypeWanted maps to the linear edge. As there, membership is tested before the
// reference is read, and without a session the answer is false.
bool GeometricFindOptions::IsCoplaxisReference(Reference* reference) {
  if (m_session == nullptr || !Contains(m_coplaxisReferences, reference)) return false;
  const int32_t entity = reference->GetEntityTag();
  LXUtils& lx = m_session->GetLXUtils();
  return lx.EntityIsOfClass(entity, 4001) || lx.EntityIsOfClass(entity, 3001);
}

// The general setting m_findRPFTopols applies unless the topol belongs to a rigid feature whose
// properties say otherwise. With the setting off, a feature marked for inclusion is still found;
// with it on, a feature marked for exclusion is not.
bool GeometricFindOptions::ShouldFindIncludeRPFTopol(int topol) {
  if (m_session == nullptr) return m_findRPFTopols;
  const int32_t feature = m_session->TopolGetRigidFeature(topol);
  // Zero means the topol has no rigid feature, so there are no properties to consult.
  if (feature == 0) return m_findRPFTopols;
  // The feature's own choice, when its properties carry one.
  const FeatureProperties properties(m_session->GetFeaturePropertiesAttDefTag(),
                                     m_session->GetVersion(), feature);
  switch (properties.GetFindMode()) {
    case FeatureProperties::FindModeExclude:
      return false;
    case FeatureProperties::FindModeInclude:
      return true;
    default:
      return m_findRPFTopols;
  }
}

// Only simple geometry is restricted; anything else passes, as does everything when
// m_useAllVirtualGeoms is set or there is no session. The remaining cases need a reference that
// one of the two virtual geometry lists holds.
bool GeometricFindOptions::ShouldFindIncludeVirtualGeom(int tag, Instance* instance) {
  if (m_useAllVirtualGeoms) return true;
  if (m_session == nullptr) return true;
  LXUtils& lx = m_session->GetLXUtils();
  if (!lx.EntityIsSimpleGeom(tag, true)) return true;
  std::vector<Reference*> references;
  m_session->FindInReferenceMap(tag, instance, references);
  // The reference has to be unambiguous: with none, or with two or more for the same tag and
  // instance, the geometry is left out.
  if (references.size() != 1) return false;
  Reference* reference = references.front();
  if (!lx.EntityIsSimpleGeom(reference->GetEntityTag(), true)) return false;
  // Being listed either locally or globally is enough.
  return Contains(m_localVirtualGeoms, reference) || Contains(m_globalVirtualGeoms, reference);
}

// Cheap flags are compared before tables and lists, and the first difference ends the comparison.
// The mode affects only the four reference lists; everything else is compared by value.
bool GeometricFindOptions::Compare(GeometricFindOptions* other, TaggedEntity::CompareMode mode) {
  if (other == nullptr || m_similarMatchAxes != other->m_similarMatchAxes) return false;
  if (m_symmetryMatchExact != other->m_symmetryMatchExact) return false;
  if (m_relationTypeFilter != other->m_relationTypeFilter) return false;
  if (m_useAllVirtualGeoms != other->m_useAllVirtualGeoms ||
      m_selfSymmetric != other->m_selfSymmetric || m_mirrorsMode != other->m_mirrorsMode ||
      m_findGeometricChamfers != other->m_findGeometricChamfers)
    return false;
  // This ratio must match exactly, while the offset ratio below is compared with DoubleEqual.
  if (!(m_chamfersMinUnderRatio == other->m_chamfersMinUnderRatio)) return false;
  if (!DoubleEqual(m_minimumOffsetSizeRatio, other->m_minimumOffsetSizeRatio)) return false;
  if (m_rectangularOccurrences != other->m_rectangularOccurrences ||
      m_ignoreProfileVertexSymmetry != other->m_ignoreProfileVertexSymmetry)
    return false;
  // Treats the three-dimensional table as one run of cells, so its length is the product of the
  // three dimensions and must follow any change to them.
  if (!std::equal(&m_relationGeometry[0][0][0],
                  &m_relationGeometry[0][0][0] +
                      kFindRelationTypes * kFindGeometryTypes * kFindGeometryTypes,
                  &other->m_relationGeometry[0][0][0]))
    return false;
  if (!CompareReferenceLists(m_coplaxisReferences, other->m_coplaxisReferences, mode) ||
      !CompareReferenceLists(m_symmetryPlanes, other->m_symmetryPlanes, mode) ||
      !CompareReferenceLists(m_localVirtualGeoms, other->m_localVirtualGeoms, mode) ||
      !CompareReferenceLists(m_globalVirtualGeoms, other->m_globalVirtualGeoms, mode))
    return false;
  if (!std::equal(&m_findLevels[0][0], &m_findLevels[0][0] + kRelationshipTypes * kGeometryTypes,
                  &other->m_findLevels[0][0]))
    return false;
  if (m_slotdogsMode != other->m_slotdogsMode) return false;
  // Order matters here, both among the lists and within each one: {{7, 12}} and {{7, 12, 15}}
  // differ, and so do {{7, 12, 15}} and {{7, 15, 12}}.
  return m_entitiesToExclude == other->m_entitiesToExclude;
}

// Both saving and restoring a rollback state go through here, so a new setting must be added to
// the list or it will not survive a rollback. The self check also keeps std::copy from being given
// the same range as source and target.
void GeometricFindOptions::CopyTo(GeometricFindOptions* target) const {
  if (target == nullptr || target == this) return;
  // Field by field, so that neither side reports and the target keeps its session and memo.
  target->m_similarMatchAxes = m_similarMatchAxes;
  target->m_symmetryMatchExact = m_symmetryMatchExact;
  target->m_preferSymmetry = m_preferSymmetry;
  // The reference lists are copied as pointers, so source and target refer to the same Reference
  // objects.
  target->m_symmetryPlanes = m_symmetryPlanes;
  target->m_coplaxisReferences = m_coplaxisReferences;
  target->m_findConnectedCoplaxis = m_findConnectedCoplaxis;
  target->m_shellLikeMode = m_shellLikeMode;
  target->m_findRPFTopols = m_findRPFTopols;
  target->m_useAllVirtualGeoms = m_useAllVirtualGeoms;
  target->m_localVirtualGeoms = m_localVirtualGeoms;
  target->m_globalVirtualGeoms = m_globalVirtualGeoms;
  target->m_acceptRelation = m_acceptRelation;
  target->m_foundRelationship = m_foundRelationship;
  target->m_createRelations = m_createRelations;
  std::copy(&m_relationGeometry[0][0][0],
            &m_relationGeometry[0][0][0] +
                kFindRelationTypes * kFindGeometryTypes * kFindGeometryTypes,
            &target->m_relationGeometry[0][0][0]);
  target->m_relationTypeFilter = m_relationTypeFilter;
  target->m_classFilter = m_classFilter;
  target->m_algorithm = m_algorithm;
  // The closed cells are copied along with the levels, so the target offers the same combinations
  // as the source.
  std::copy(&m_findLevels[0][0], &m_findLevels[0][0] + kRelationshipTypes * kGeometryTypes,
            &target->m_findLevels[0][0]);
  target->m_entitiesToExclude = m_entitiesToExclude;
  target->m_selfSymmetric = m_selfSymmetric;
  target->m_mirrorsMode = m_mirrorsMode;
  target->m_findGeometricChamfers = m_findGeometricChamfers;
  target->m_chamfersMinUnderRatio = m_chamfersMinUnderRatio;
  target->m_minimumOffsetSizeRatio = m_minimumOffsetSizeRatio;
  target->m_rectangularOccurrences = m_rectangularOccurrences;
  target->m_ignoreProfileVertexSymmetry = m_ignoreProfileVertexSymmetry;
  target->m_slotdogsMode = m_slotdogsMode;
}

}  // namespace ZEMUNIT015
