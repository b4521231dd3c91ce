// The walk through a face's owners: relations, structures, constructions and sections.
#include <lithocore/lx.h>

#include <algorithm>

#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ECWalker.h"
#include "configure/base/ECWalkerDataCollector.h"
#include "configure/base/ECWalkerNextStep.h"
#include "edits/Section.h"
#include "finders/support/MirrorManager.h"
#include "finders/support/OrtholockFaceExcluder.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Mirror.h"
#include "model/objects/ObjectOrderings.h"
#include "model/objects/Pattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {
constexpr int kMemberObjectTypePattern = 1;
constexpr int kCoordinateSystemOnBody = 3;

// Null is accepted so that callers can pass on the result of a getter without testing it.
void AppendReference(const Reference* reference, std::vector<RefDefPair>& out) {
  if (reference != nullptr) out.push_back(reference->GetRefDefPair());
}

// Equality is derived from the ordering that the excluded set uses, so a match here means the same
// pair there.
bool SamePair(const RefDefPair& a, const RefDefPair& b) {
  RefDefPairLessThan less;
  return !less(a, b) && !less(b, a);
}

// An unrelaxed Fixed relation holding the reference by its boundary or axis pins it, so nothing
// reaches further through its owners.
bool IsPinnedByFixedRelation(Reference* reference, const std::vector<Object*>& owners) {
  for (const Object* owner : owners) {
    const Relation* relation = ObjectAs<Relation>(owner);
    if (relation == nullptr || relation->GetType() != ZEM::RelationTypeFixed) continue;
    // A relaxed membership does not pin, so the search goes on to the next owner.
    if (FoundDataMember::IsMembershipRelaxed(reference, relation)) continue;
    const ZEM::RelationSubtype subtype = relation->GetRelationSubtype(reference);
    if (subtype == ZEM::RelationSubtypeBoundary || subtype == ZEM::RelationSubtypeAxis)
      return true;
  }
  return false;
}

// Types whose result depends on the face through which they are reached. ExpandFaceThroughOwners
// does not mark them as processed, so a second face can still expand them. An owner type that
// answers differently for different faces must be listed here, or just the first face to reach it
// would count.
bool IsGuardedPerFace(uint32_t type) {
  switch (type) {
    case ZEM::ObjectTypeUserDefinedPattern:
    case ZEM::ObjectTypeRectangularPattern:
    case ZEM::ObjectTypeCircularPattern:
    case ZEM::ObjectTypePlateConstruction:
    case ZEM::ObjectTypeContourFlange:
    case ZEM::ObjectTypeMirror:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Appends what the pair reaches through slotdogs, corners, symmetry, owners and sections. The
// first three handlers run even when the pair has no reference in the model; the rest needs one.
void OrtholockFaceExcluder::ExpandFaceThroughOwners(const RefDefPair& face, Pairs& out) {
  HandleGeneralCorners(face, out);
  HandleSlotdogs(face, out);
  HandleSelfSymmetricRelationships(face, out);
  Reference* reference = m_interaction->FindInReferenceMap(face.first, face.second);
  if (reference == nullptr) return;
  std::vector<Object*> owners;
  reference->GetObjects(owners);
  // Null owners are dropped once here, so the loops below can dereference freely.
  owners.erase(std::remove(owners.begin(), owners.end(), nullptr), owners.end());
  // Pinning stops the walk through the owners alone; the section step further down still runs.
  if (!IsPinnedByFixedRelation(reference, owners)) {
    for (Object* owner : owners) {
      const uint32_t type = owner->GetObjectType();
      // The order of the two tests matters. Guarded types must not be inserted here, because
      // HandlePattern inserts rigid patterns into the same set and would take an earlier entry to
      // mean that the pattern is already done.
      if (!IsGuardedPerFace(type) && !m_processedObjects.insert(owner).second) continue;
      switch (type) {
        case ZEM::ObjectTypeRelation:
          HandleRelation(ObjectAs<Relation>(owner), face, out);
          break;
        case ZEM::ObjectTypeUserDefinedPattern:
        case ZEM::ObjectTypeRectangularPattern:
        case ZEM::ObjectTypeCircularPattern:
          HandlePatternOwner(owner, face, out);
          break;
        case ZEM::ObjectTypeCoordinateSystem:
          HandleCoordinateSystem(ObjectAs<CoordinateSystem>(owner), out);
          break;
        case ZEM::ObjectTypeEquivalenceClass:
          HandleEquivalenceClass(ObjectAs<EquivalenceClass>(owner), out);
          break;
        case ZEM::ObjectTypeBendConstruction:
          HandleBendConstruction(owner, out);
          break;
        case ZEM::ObjectTypePlateConstruction:
          HandlePlateConstruction(ObjectAs<PlateConstruction>(owner), face, out);
          break;
        case ZEM::ObjectTypeContourFlange:
          HandleContourFlange(ObjectAs<ContourFlange>(owner), face, out);
          break;
        case ZEM::ObjectTypeMirror:
          HandleMirror(ObjectAs<Mirror>(owner), face, out);
          break;
        default:
          break;
      }
    }
  }
  // A face produced by a section leads back to the entities it was cut from. Each source is added
  // twice, once with the cut instance and once with none, so that a query in either form finds it.
  if (Section* section = reference->DoesReferToSections()) {
    Instance* cut = section->GetCutInstance(face.second);
    std::vector<int32_t> sources;
    section->GetSourceEntities(cut, face.first, sources);
    for (int32_t source : sources) {
      out.emplace_back(source, cut);
      out.emplace_back(source, nullptr);
    }
  }
}

// Decides by type whether the relation carries exclusion from one of its references to the others.
// Types not listed, such as Fixed, carry nothing. When it is followed, all its references are
// appended, including the face that led here, which the excluded set then filters out.
void OrtholockFaceExcluder::HandleRelation(Relation* relation, const RefDefPair& face,
                                           Pairs& out) {
  if (relation == nullptr) return;
  bool followed = false;
  switch (relation->GetType()) {
    case ZEM::RelationTypePlanarAngle:
    case ZEM::RelationTypeParallel:
    case ZEM::RelationTypeSymmetric:
    case ZEM::RelationTypeCoPlanar:
    case ZEM::RelationTypeRigid:
    case ZEM::RelationTypeOffset:
      followed = true;
      break;
    case ZEM::RelationTypePerpendicular:
      // Construction callbacks make perpendicular relations that must not lock plate bends.
      followed = (m_interaction->GetLXUtils().EntityIsFace(face.first) &&
                  m_interaction->FaceIsLayerFace(face.first)) ||
                 m_callbackObjectTags.count(relation->GetTag()) == 0;
      break;
    // A plane coincident with a point or sphere is not followed. The classes are gathered over all
    // references first, so their order does not matter: plane and point gives false, while plane
    // and plane, or point and sphere, gives true.
    case ZEM::RelationTypeCoincident: {
      bool plane = false, pointOrSphere = false;
      for (const Reference* reference : relation->GetReferences()) {
        if (reference == nullptr) continue;
        const int32_t geometryClass =
            m_interaction->GetLXUtils().EntityAskGeometryClass(reference->GetEntityTag());
        plane = plane || geometryClass == LX_CLASS_plane;
        pointOrSphere =
            pointOrSphere || geometryClass == LX_CLASS_point || geometryClass == LX_CLASS_sphere;
      }
      followed = !(plane && pointOrSphere);
      break;
    }
    default:
      break;
  }
  if (!followed) return;
  // A planar angle also reaches the supports of its ends, which are not among its references, but
  // just those whose behaviour is Moving.
  if (relation->GetType() == ZEM::RelationTypePlanarAngle)
    for (const auto& [end, data] : relation->GetEndDataMap())
      for (const auto& [support, behaviour] : data.supportingBehaviours)
        if (behaviour == ZEM::RelationEndBehaviourTypeMoving) AppendReference(support, out);
  for (const Reference* reference : relation->GetReferences()) AppendReference(reference, out);
}

// Finds which patterns the face should be expanded in when patterns are nested, then hands each to
// HandlePattern. A pattern with parents is handled through the parents' members, a pattern of
// patterns through its children, and a plain pattern directly.
void OrtholockFaceExcluder::HandlePatternOwner(Object* owner, const RefDefPair& face,
                                               Pairs& out) {
  Pattern* pattern = dynamic_cast<Pattern*>(owner);
  if (pattern == nullptr) return;
  const std::vector<StructureObject*>& parents = pattern->GetStructureObjectParents();
  if (parents.empty()) {
    if (pattern->GetMemberObjectType() != kMemberObjectTypePattern) {
      HandlePattern(pattern, face, out);
      return;
    }
    for (const std::vector<Object*>& occurrence : pattern->GetStructureMembers())
      for (Object* member : occurrence)
        if (Pattern* child = dynamic_cast<Pattern*>(member)) HandlePattern(child, face, out);
    return;
  }
  for (StructureObject* parentObject : parents) {
    Pattern* parent = dynamic_cast<Pattern*>(parentObject);
    if (parent == nullptr) continue;
    // Stays at -1 unless the parent changes leaf shape and the face is found in one of its
    // occurrences. Its sign alone is used below: negative passes the face itself to the children,
    // otherwise each child gets its own counterpart of the face.
    int position = -1;
    std::vector<Reference*> patterned;
    if (parent->GetStructureObjectBehaviour().first ==
        ZEM::StructureObjectBehaviourTypeChangeLeafShape) {
      int patternedPosition = -1;
      parent->GetPatternedFaces(face.first, patternedPosition, patterned, false);
      int occurrence = -1;
      if (!parent->GetOccurrenceIndex(face.first, occurrence, &position, nullptr)) position = -1;
    }
    size_t k = 0;
    for (const std::vector<Object*>& occurrence : parent->GetStructureMembers()) {
      for (Object* member : occurrence) {
        // Counts members across all occurrences, and before the cast, so that members which are
        // not patterns still take a slot. With two occurrences of two members, the first member of
        // the second occurrence has index 2 and is paired with patterned[2].
        const size_t index = k++;
        Pattern* child = dynamic_cast<Pattern*>(member);
        if (child == nullptr) continue;
        if (position < 0) {
          // The face is offered to all children; the guards in HandlePattern keep repeated visits
          // cheap.
          HandlePattern(child, face, out);
        } else if (index < patterned.size() && patterned[index] != nullptr) {
          // A child with no counterpart, through a short list or a null entry, is skipped.
          HandlePattern(child, patterned[index]->GetRefDefPair(), out);
        }
      }
    }
  }
}

// A rigid pattern moves as a whole, so one face brings in all its occurrences and its direction or
// axis references. Any other pattern brings in just the counterparts of the face that was reached.
void OrtholockFaceExcluder::HandlePattern(Pattern* pattern, const RefDefPair& face, Pairs& out) {
  if (pattern->GetRigidOccurrences()) {
    // One visit per build is enough here, since the result does not depend on the face. The cached
    // pairs outlive the build, whereas this guard is cleared with it.
    if (!m_processedObjects.insert(pattern).second) return;
    auto cached = m_rigidPatternCache.find(pattern);
    if (cached == m_rigidPatternCache.end()) {
      std::vector<Reference*> references;
      for (int i = 0; i < pattern->GetOccurrenceCount(); ++i) {
        std::vector<Object*> objects;
        pattern->GetOccurrence(i, objects, true);
        for (Object* object : objects)
          if (Reference* reference = ObjectAs<Reference>(object)) references.push_back(reference);
      }
      // These references may be null; AppendReference drops them when the pairs are made.
      if (auto* rectangular = ObjectAs<RectangularPattern>(pattern)) {
        references.push_back(rectangular->GetXDirectionReference());
        references.push_back(rectangular->GetYDirectionReference());
      } else if (auto* circular = ObjectAs<CircularPattern>(pattern)) {
        references.push_back(circular->GetAxisReference());
      }
      Pairs pairs;
      for (const Reference* reference : references) AppendReference(reference, pairs);
      cached = m_rigidPatternCache.emplace(pattern, std::move(pairs)).first;
    }
    out.insert(out.end(), cached->second.begin(), cached->second.end());
    return;
  }
  // The guard is by tag, without the instance, so the same face reached through another instance
  // is not expanded again in this pattern.
  if (!m_patternFaceTags[pattern].insert(face.first).second) return;
  std::vector<Reference*> patterned;
  int patternedPosition = -1;
  pattern->GetPatternedFaces(face.first, patternedPosition, patterned, false);
  for (const Reference* reference : patterned) {
    if (reference == nullptr) continue;
    out.push_back(reference->GetRefDefPair());
    // Counterparts are marked as done as well. If face 5 yields 6 and 7, their later visits return
    // at once instead of asking for the same group again.
    m_patternFaceTags[pattern].insert(reference->GetEntityTag());
  }
}

// Called both for owners and from HandleRigidFeatures. The latter bypasses the processed-object
// guard, so the cache is what avoids repeated queries there, and it is kept across rebuilds.
void OrtholockFaceExcluder::HandleCoordinateSystem(CoordinateSystem* system, Pairs& out) {
  if (system == nullptr) return;
  auto cached = m_coordinateSystemCache.find(system);
  if (cached == m_coordinateSystemCache.end()) {
    Pairs pairs;
    system->AppendReferenceRefDefPairs(pairs);
    system->AppendAuxiliaryBodyFaceRefDefPairs(pairs);
    int kind = 0;
    // In this case the system also brings in its body's rigid topology and geometry. These come as
    // bare tags and are therefore added without an instance.
    if (system->GetConstrainingData(kind) && kind == kCoordinateSystemOnBody) {
      std::vector<int32_t> entities;
      system->AppendMainBodyRigidTopolsAndGeoms(entities);
      system->AppendReferenceEntities(entities);
      for (int32_t entity : entities) pairs.emplace_back(entity, nullptr);
    }
    cached = m_coordinateSystemCache.emplace(system, std::move(pairs)).first;
  }
  out.insert(out.end(), cached->second.begin(), cached->second.end());
}

void OrtholockFaceExcluder::HandleEquivalenceClass(EquivalenceClass* equivalenceClass,
                                                   Pairs& out) {
  if (equivalenceClass == nullptr) return;
  auto cached = m_equivalenceClassCache.find(equivalenceClass);
  if (cached == m_equivalenceClassCache.end()) {
    // The walk crosses to neighbouring classes of these four types alone. Other kinds of class do
    // not spread exclusion.
    ECWalkerFilteredNeighbours next;
    next.KeepECType(ZEM::EquivalenceClassTypeIdentical);
    next.KeepECType(ZEM::EquivalenceClassTypeSameDirection);
    next.KeepECType(ZEM::EquivalenceClassTypeSamePlane);
    next.KeepECType(ZEM::EquivalenceClassTypeSameAxis);
    ECWalkerReferencesCollector collector(true, true);
    ECWalker(next, collector).Walk(equivalenceClass);
    // Stored under the class where the walk started, not under the classes it passed through.
    cached = m_equivalenceClassCache.emplace(equivalenceClass, collector.GetRDPs()).first;
  }
  out.insert(out.end(), cached->second.begin(), cached->second.end());
}

// Leads from a bend to its inner and outer geometry and to the heal planes that the adjoining
// plates hold for its connector. HandlePlateConstruction makes the reverse step.
void OrtholockFaceExcluder::HandleBendConstruction(Object* owner, Pairs& out) {
  const BendConstruction* bend = ObjectAs<BendConstruction>(owner);
  if (bend == nullptr) return;
  AppendReference(bend->GetInnerGeometry(), out);
  AppendReference(bend->GetOuterGeometry(), out);
  // Zero means no plate. A slot that the query leaves untouched is skipped below.
  int32_t plates[2] = {0, 0};
  KWMUtils::JointAskPlates(m_interaction->GetVersion(), bend->GetConnector(), plates[0],
                           &plates[1], nullptr);
  Interaction* session = bend->GetInteraction();
  if (session == nullptr) return;
  for (int32_t plate : plates) {
    if (plate == 0) continue;
    if (const PlateConstruction* construction = session->FindPlateConstruction(plate))
      AppendReference(construction->GetHealPlane(bend->GetConnector()), out);
  }
}

// Leads from a heal plane back to the bend geometry at the same connector. A face for which the
// construction gives no connector adds nothing.
void OrtholockFaceExcluder::HandlePlateConstruction(PlateConstruction* construction,
                                                    const RefDefPair& face, Pairs& out) {
  if (construction == nullptr) return;
  // Keyed by construction and face, because each heal plane may belong to a different connector.
  if (!m_processedPlateConstructionFaces.insert({construction, face}).second) return;
  const int32_t connector = construction->GetConnectorForHealPlaneRDP(face);
  Interaction* session = construction->GetInteraction();
  if (connector == 0 || session == nullptr) return;
  if (const BendConstruction* bend = session->FindBendConstruction(connector)) {
    AppendReference(bend->GetInnerGeometry(), out);
    AppendReference(bend->GetOuterGeometry(), out);
  }
}

// Brings in the column of the flange that holds the face. It applies just to flanges listed in the
// configure manager's edit types with value 1; all others add nothing.
void OrtholockFaceExcluder::HandleContourFlange(ContourFlange* flange, const RefDefPair& face,
                                                Pairs& out) {
  if (flange == nullptr) return;
  if (!m_processedContourFlangeFaces.insert({flange, face}).second) return;
  // The edit types are reached through the update manager, so one is created on demand. A query
  // for an excluded face can therefore have this side effect on the interaction.
  if (m_interaction->GetUpdateManager() == nullptr) m_interaction->CreateUpdateManager();
  UpdateManager* update = m_interaction->GetUpdateManager();
  ConfigureManagerBase* configure = update != nullptr ? update->GetConfigureManager() : nullptr;
  if (configure == nullptr) return;
  const auto& editTypes = configure->GetContourFlangeEditTypes();
  auto editType = editTypes.find(flange);
  if (editType == editTypes.end() || static_cast<int>(editType->second) != 1) return;
  // For a flange with a single base plate the base face takes no part: it neither selects a column
  // nor is added with one.
  const bool includeBase = !flange->IsSingleBasePlateContourFlange();
  const std::vector<std::vector<Reference*>>& columns = flange->GetColumns();
  for (size_t c = 0; c < columns.size(); ++c) {
    const Reference* base = flange->GetBaseFaceReferenceForColumn(static_cast<int>(c));
    const bool matches =
        (includeBase && base != nullptr && SamePair(base->GetRefDefPair(), face)) ||
        std::any_of(columns[c].begin(), columns[c].end(), [&face](const Reference* reference) {
          return reference != nullptr && SamePair(reference->GetRefDefPair(), face);
        });
    // The first matching column wins and the method returns after it. With columns (a, b) and (c,
    // d), face c adds c and d and leaves a and b out.
    if (!matches) continue;
    for (const Reference* reference : columns[c]) {
      if (reference == nullptr) continue;
      out.push_back(reference->GetRefDefPair());
      // The rest of the column is marked as processed, since visiting those faces would give this
      // column again.
      m_processedContourFlangeFaces.insert({flange, reference->GetRefDefPair()});
    }
    if (includeBase && base != nullptr) {
      out.push_back(base->GetRefDefPair());
      m_processedContourFlangeFaces.insert({flange, base->GetRefDefPair()});
    }
    return;
  }
}

// Leads from a reference to its counterpart on the other side of the mirror and to the rigid
// groups it belongs to. There is no guard, so it runs for each pair that reaches the mirror.
void OrtholockFaceExcluder::HandleMirror(Mirror* mirror, const RefDefPair& face, Pairs& out) {
  if (mirror == nullptr) return;
  std::vector<Reference*> references;
  m_interaction->FindInReferenceMap(face.first, face.second, references);
  // An ambiguous pair with several references is skipped, since the side index below is looked up
  // for one reference.
  if (references.size() != 1 || references.front() == nullptr) return;
  Reference* reference = references.front();
  if (m_mirrorManager != nullptr) {
    std::vector<MirrorManager::RigidGroupSymmetry> symmetries;
    std::vector<MirrorManager::ReferenceGroup> groups;
    m_mirrorManager->FindRigidGroupsAndSymmetriesForSolver(reference, symmetries, groups);
    // The call may return groups that do not hold the reference; these are passed over. The
    // symmetries are filled by the same call but not read.
    for (const MirrorManager::ReferenceGroup& group : groups) {
      if (std::find(group.begin(), group.end(), reference) == group.end()) continue;
      for (const Reference* member : group) AppendReference(member, out);
    }
  }
  // A negative index means that the reference is on neither side. For index 2, entry 2 of both
  // sides is appended; one of them may be the reference itself, which the excluded set filters
  // out.
  const int index = mirror->GetMirrorSideArrayIndexFromObject(reference);
  if (index < 0) return;
  AppendReference(mirror->GetSide1ReferenceAt(index), out);
  AppendReference(mirror->GetSide2ReferenceAt(index), out);
}

}  // namespace ZEMUNIT015
