/*
 * Records which faces and feature topology the given operations replace, then strips the model of
 * references that cannot follow. BuildReplacementData fills the tables,
 * ProcessFacesForReplacementLimitations walks them afterwards, and
 * IsDependentOffsetOfEntityBeingReplaced answers true just for faces that walk has noted. Some
 * replacement surfaces are not known at build time: asking for one through IsBeingReplaced
 * generates and stores it, so even a question can change the tables and call the operations.
 * Whether a relation, class or pattern keeps its reference rests largely on the surface class
 * before and after.
 */
#include "solver/core/ReplacementLookup.h"

#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>

#include "edits/Section.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/structure/ReferenceAnalyser.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/FeatureProperties.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

// The outputs are all null because only the returned class is wanted. Two surfaces of one class
// can still differ in size and position.
int32_t SurfaceClassOf(LXUtils& lx, int32_t entity) {
  return lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr);
}

}  // namespace

void ReplacementLookup::Clear() {
  m_operations = nullptr;
  m_replacements.clear();
  m_replacedFeatures.clear();
  m_deferredFaces.clear();
  m_entitiesBeingReplaced.clear();
}

// Without operations there is nothing to replace, and the empty tables count as success. A failure
// at any later step clears the replacement tables again, so a caller never works with half of
// them.
bool ReplacementLookup::BuildReplacementData(Interaction* interaction,
                                             OperationsManager* operations,
                                             const std::map<int32_t, int32_t>& featureToToolBody) {
  Clear();
  m_interaction = interaction;
  m_operations = operations;
  if (operations == nullptr) return true;
  std::vector<int32_t> features;
  std::vector<int32_t> faces;
  std::vector<Replacement> replacements;
  bool built = operations->GetReplacementData(features, faces, replacements);
  if (built) {
    std::set<int> types;
    operations->GetOperationTypes(types);
    // Each type goes over the same feature list. Only the plate-thickness type adds a test of its
    // own; a further round writes the same keys again instead of refusing them.
    for (int type : types)
      if (!AddFeatureReplacements(type, features, featureToToolBody)) {
        built = false;
        break;
      }
  }
  // Faces come after features because AddFaceReplacements refuses a face that already has an
  // entry. That is how a face claimed by both a feature and a face operation is caught.
  if (built) built = AddFaceReplacements(faces, replacements);
  if (!built) Clear();
  return built;
}

bool ReplacementLookup::AddFeatureReplacements(
    int type, const std::vector<int32_t>& features,
    const std::map<int32_t, int32_t>& featureToToolBody) {
  // Every given feature is noted here, also one that is not rigid and so gets no topology entries
  // below.
  m_replacedFeatures.insert(features.begin(), features.end());
  for (int32_t feature : features)
    if (!AddFeatureReplacement(type, feature, featureToToolBody)) return false;
  return true;
}

// Pairs the topology of a rigid feature with that of its counterpart in the tool body. A feature
// of another type passes with no entry, while a rigid one without parameters or without a tool
// body fails the whole build.
bool ReplacementLookup::AddFeatureReplacement(
    int type, int32_t feature, const std::map<int32_t, int32_t>& featureToToolBody) {
  if (m_interaction == nullptr) return false;
  const ZEM::Version version = m_interaction->GetVersion();
  if (KWMUtils::FeatAskType(version, feature) != KWM_feat_rigid_c) return true;
  FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(feature);
  if (params == nullptr) return false;
  if (type == ZEM::OperationTypeOffsetFacesPlateThickness) {
    const FeatureProperties properties(KWMUtils::FeaturePropertiesAttDefOf(*params), version,
                                       feature);
    if (!Assertions::Check(properties.GetFirstFlag(), "a feature offset by plate thickness"))
      return false;
  }
  std::vector<int32_t> topols;
  std::vector<int32_t> values;
  KWMUtils::FeatAskTopols(feature, *params, topols, values);
  const int32_t identifier = KWMUtils::FeatAskIdentifier(feature);
  auto tool = featureToToolBody.find(feature);
  if (tool == featureToToolBody.end()) return false;
  const ZEMBody toolBody(tool->second);
  std::vector<int32_t> toolFeatures;
  toolBody.FindFeatures(version, *params, toolFeatures, identifier);
  // The counterpart is searched by identifier. With none or several, nothing tells which topology
  // corresponds, so the build fails.
  if (toolFeatures.size() != 1) return false;
  std::vector<int32_t> toolTopols;
  std::vector<int32_t> toolValues;
  KWMUtils::FeatAskTopols(toolFeatures.front(), *params, toolTopols, toolValues);
  // Keyed by value so that the feature's own topols can look up their partners. A value that
  // occurs twice in the tool feature would make the partner ambiguous and is refused.
  std::map<int32_t, int32_t> toolTopolOfValue;
  // The toolkit's two arrays run in parallel; a shorter second array pairs no further topol.
  for (std::size_t i = 0; i < toolTopols.size() && i < toolValues.size(); ++i)
    if (!toolTopolOfValue.emplace(toolValues[i], toolTopols[i]).second) return false;
  // With own topols 41 and 42 of values 1 and 2, and tool topols 90 and 91 of values 2 and 3,
  // topol 42 gets 90 and topol 41 gets 0. Topol 41 still counts as being replaced and still
  // carries the tool body, but relations on it are refused because no entity takes its place.
  for (std::size_t i = 0; i < topols.size(); ++i) {
    int32_t replacement = 0;
    if (i < values.size()) {
      auto found = toolTopolOfValue.find(values[i]);
      if (found != toolTopolOfValue.end()) replacement = found->second;
    }
    m_replacements[topols[i]] = {replacement, toolBody};
    m_entitiesBeingReplaced.insert(topols[i]);
  }
  return true;
}

bool ReplacementLookup::AddFaceReplacements(const std::vector<int32_t>& faces,
                                            const std::vector<Replacement>& replacements) {
  // Parallel lists from the operations: a face without its pair is refused, never read past.
  if (faces.size() != replacements.size()) return false;
  LXUtils lx;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const int32_t face = faces[i];
    if (!Assertions::Check(m_replacements.count(face) == 0, "a face replaced twice")) return false;
    const Replacement& pair = replacements[i];
    // Neither an entity nor a body means that the surface has still to be made. The face counts as
    // replaced from now on, and its surface is generated at the first request.
    if (pair.first == 0 && !pair.second.IsValid()) {
      m_deferredFaces.insert(face);
    } else {
      // An entity that is neither face nor surface is stored as 0, and a body that fails its tests
      // as an empty one. The face has an entry all the same, so no surface is generated for it
      // later.
      const int32_t entity =
          lx.EntityIsFace(pair.first) || lx.EntityIsSurf(pair.first) ? pair.first : 0;
      const ZEMBody body =
          pair.second.IsBody() && pair.second.IsOfType5602() ? pair.second : ZEMBody();
      m_replacements[face] = {entity, body};
    }
    m_entitiesBeingReplaced.insert(face);
  }
  return true;
}

// With both outputs null this is a plain membership test that generates nothing. A deferred face
// has its surface made only when the replacement is asked for; asked for the body alone, it
// answers true and leaves the body as it was.
bool ReplacementLookup::IsBeingReplaced(int32_t entity, int32_t* replacement, ZEMBody* body) {
  if (replacement == nullptr && body == nullptr) return m_entitiesBeingReplaced.count(entity) != 0;
  auto found = m_replacements.find(entity);
  if (found != m_replacements.end()) {
    if (replacement != nullptr) *replacement = found->second.first;
    if (body != nullptr) *body = found->second.second;
    return true;
  }
  if (m_deferredFaces.count(entity) == 0) return false;
  if (replacement == nullptr) return true;
  const int32_t surface =
      m_operations != nullptr ? m_operations->GenerateReplacementSurfaceForFace(entity) : 0;
  *replacement = surface;
  // Storing the result and taking the face off the deferred set keeps generation to one call for
  // the face, even when that call gives 0.
  m_replacements[entity] = {surface, ZEMBody()};
  m_deferredFaces.erase(entity);
  return true;
}

// Zero means either that the entity is not being replaced or that nothing usable replaces it. A
// caller that must tell these apart looks in m_entitiesBeingReplaced first.
int32_t ReplacementLookup::ReplacementOf(int32_t entity) {
  int32_t replacement = 0;
  IsBeingReplaced(entity, &replacement, nullptr);
  return replacement;
}

bool ReplacementLookup::IsDependentOffsetOfEntityBeingReplaced(int32_t face, bool* cannotFollow) {
  auto entry = m_dependentOffsets.find(face);
  if (entry == m_dependentOffsets.end()) return false;
  if (cannotFollow == nullptr) return true;
  // The first flag tells whether the answer was worked out, the second is the answer. Without
  // operations or an interaction the stored answer is returned as it stands.
  std::pair<bool, bool>& cached = entry->second;
  if (cached.first || m_operations == nullptr || m_interaction == nullptr) {
    *cannotFollow = cached.second;
    return true;
  }
  std::vector<int32_t> first;
  std::vector<int32_t> second;
  bool result = false;
  if (Assertions::Check(m_interaction->FaceGetOffsetFaces(face, first, second),
                        "the offset faces of a dependent offset")) {
    LXUtils lx;
    // One face without a replacement, or with one of another surface class, is enough to say that
    // the offset cannot follow. A cylinder replaced by a wider cylinder passes; one replaced by a
    // cone does not.
    for (int32_t side : second) {
      const int32_t replacement = ReplacementOf(side);
      if (replacement == 0 || SurfaceClassOf(lx, replacement) != SurfaceClassOf(lx, side)) {
        result = true;
        break;
      }
    }
  }
  cached = {true, result};
  *cannotFollow = result;
  return true;
}

// A relation with no replaced reference is accepted without further tests, and one whose replaced
// reference has no entity to move to is refused. The rest go to the overload below, with 0
// standing for a reference that keeps its entity.
bool ReplacementLookup::IsSupportedRelation(ZEM::Version version, Relation* relation) {
  if (relation == nullptr) return false;
  const std::vector<Reference*>& references = relation->GetReferences();
  std::vector<Replacement> replacements(references.size(), Replacement(0, ZEMBody()));
  bool replacing = false;
  bool lost = false;
  for (std::size_t i = 0; i < references.size(); ++i) {
    if (references[i] == nullptr) continue;
    const int32_t entity = references[i]->GetEntityTag();
    if (m_entitiesBeingReplaced.count(entity) == 0) continue;
    replacing = true;
    const int32_t replacement = ReplacementOf(entity);
    if (replacement == 0) lost = true;
    else replacements[i].first = replacement;
  }
  if (!replacing) return true;
  if (lost) return false;
  return IsSupportedRelation(version, relation, replacements);
}

// Judges the relation as it would be after the exchange. The replacements run parallel to the
// references, and a pair of 0 and an invalid body leaves that reference on its own entity.
bool ReplacementLookup::IsSupportedRelation(ZEM::Version, Relation* relation,
                                            const std::vector<Replacement>& replacements) {
  if (relation == nullptr) return false;
  const std::vector<Reference*>& references = relation->GetReferences();
  if (replacements.size() != references.size() || relation->GetIsDangling() ||
      !relation->IsReferenceCombinationValid())
    return false;
  LXUtils lx;
  std::vector<ReferenceAnalyser::ReferenceInfo> described;
  int changes = 0;
  int keptClass = 0;
  for (std::size_t i = 0; i < references.size(); ++i) {
    Reference* reference = references[i];
    if (reference == nullptr) return false;
    const int32_t ownClass = SurfaceClassOf(lx, reference->GetEntityTag());
    const Replacement& pair = replacements[i];
    if (pair.first == 0 && !pair.second.IsValid()) {
      // The first kept class suffices, because the cases below that use it have two references
      // with one of them changed. When every reference is replaced it stays 0, and those cases
      // fail.
      if (keptClass == 0) keptClass = ownClass;
      described.emplace_back(reference);
      continue;
    }
    // A skipped reference leaves the described list shorter than the references, so the size test
    // after the loop refuses the relation. A pair that has only a body ends here too.
    if (!lx.EntityIsFace(pair.first) && !lx.EntityIsSurf(pair.first)) continue;
    described.emplace_back(pair.first, reference->GetInstance(), reference->GetBehaviour());
    if (SurfaceClassOf(lx, pair.first) != ownClass) {
      ++changes;
      // A reference with a nonzero subtype can take a replacement of its own class only.
      if (relation->GetRelationSubtype(reference) != 0) return false;
    }
  }
  if (described.size() != references.size() || references.empty()) return false;
  const ZEM::RelationType type = relation->GetType();
  if (references.size() == 1) {
    // With a single reference only a fixed relation can stay, whether or not the class changes.
    if (type != ZEM::RelationTypeFixed) return false;
  } else if (changes > 0) {
    // A point coincident with a plane that becomes a cylinder has one change and a kept class of
    // point, so it goes on to the analyser. If a plane were kept instead of the point, the
    // coincidence would be refused. A distance goes on with one or both classes changed.
    if (references.size() != 2) return false;
    const bool distance = type == ZEM::RelationTypeDistance && changes <= 2;
    const bool coincident =
        type == ZEM::RelationTypeCoincident && changes == 1 && keptClass == LX_CLASS_point;
    const bool tangent =
        type == ZEM::RelationTypeTangent && changes == 1 && keptClass == LX_CLASS_plane;
    if (!distance && !coincident && !tangent) return false;
  }
  const ReferenceAnalyser analyser(relation->GetInteraction(), described);
  return analyser.WouldReferenceCombinationBeValid(type, false, nullptr);
}

// Tries a replacement that need not be in the tables. Each reference to the face gets it, so a
// relation that names the face twice is tested with both changed. A null reference gets an empty
// pair and is refused by the overload.
bool ReplacementLookup::IsSupportedRelation(ZEM::Version version, Relation* relation,
                                            int32_t entity, int32_t replacement) {
  if (relation == nullptr) return false;
  LXUtils lx;
  if (!lx.EntityIsFace(entity)) return false;
  const std::vector<Reference*>& references = relation->GetReferences();
  std::vector<Replacement> replacements;
  replacements.reserve(references.size());
  for (Reference* reference : references)
    replacements.emplace_back(
        reference != nullptr && reference->GetEntityTag() == entity ? replacement : 0, ZEMBody());
  return IsSupportedRelation(version, relation, replacements);
}

// Each replaced member must move to a surface of the class of the shared geometry definition. Only
// the class is compared, so a plane replaced by a shifted plane passes.
bool ReplacementLookup::IsSupportedEquivalenceClass(ZEM::Version,
                                                    EquivalenceClass* equivalenceClass) {
  if (equivalenceClass == nullptr) return false;
  if (!Assertions::Check(equivalenceClass->GetType() == ZEM::EquivalenceClassTypeIdentical,
                         "only identical classes follow a replacement"))
    return false;
  const int32_t geometryClass = equivalenceClass->GetGeometryDefinition(
      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::vector<RefDefPair> references;
  equivalenceClass->GetAllReferences(references, true);
  LXUtils lx;
  for (const RefDefPair& reference : references) {
    if (m_entitiesBeingReplaced.count(reference.first) == 0) continue;
    const int32_t replacement = ReplacementOf(reference.first);
    if (replacement == 0 || SurfaceClassOf(lx, replacement) != geometryClass) return false;
  }
  return true;
}

// A pattern without rigid occurrences keeps the face whatever replaces it. A rigid one needs a
// plate-thickness offset among the operations, and one surface class across the whole occurrence.
bool ReplacementLookup::PatternKeepsReplacedFace(Interaction* interaction, Pattern* pattern,
                                                 int32_t entity) {
  if (!pattern->GetRigidOccurrences()) return true;
  if (m_operations == nullptr ||
      !m_operations->HasOperationsOfType(ZEM::OperationTypeOffsetFacesPlateThickness))
    return false;
  LXUtils& lx = interaction->GetLXUtils();
  const int32_t replacement = ReplacementOf(entity);
  // A replacement that is a face and not a bare surface counts as 0 here. The range test below
  // relies on the numeric order of the class tokens from plane to torus.
  const int32_t kind = replacement != 0 && lx.EntityIsSurf(replacement)
                           ? SurfaceClassOf(lx, replacement)
                           : 0;
  if (kind < LX_CLASS_plane || kind > LX_CLASS_torus) return false;
  std::vector<Reference*> occurrence;
  int patternedPosition = -1;
  pattern->GetPatternedFaces(entity, patternedPosition, occurrence, false);
  for (const Reference* other : occurrence) {
    if (other == nullptr || other->GetEntityTag() == entity) continue;
    const int32_t face = other->GetEntityTag();
    // Members that are being replaced themselves are judged by their new surface, the others by
    // their present one, so the comparison is of the occurrence as it will be.
    const int32_t otherClass = m_entitiesBeingReplaced.count(face) != 0
                                   ? SurfaceClassOf(lx, ReplacementOf(face))
                                   : SurfaceClassOf(lx, face);
    if (otherClass != kind) return false;
  }
  return true;
}

void ReplacementLookup::ProcessFacesForReplacementLimitations(Interaction* interaction) {
  if (interaction == nullptr) return;
  LXUtils& lx = interaction->GetLXUtils();
  const ZEM::Version version = interaction->GetVersion();
  // A copy, so the walk does not depend on the member set while the calls below change the model
  // and the lookup.
  const std::set<int32_t> replaced = m_entitiesBeingReplaced;
  for (int32_t entity : replaced) {
    // The owners of references to the entity that cannot follow the replacement lose them.
    std::vector<Reference*> references;
    Reference::FindInteractionReferences(interaction, entity, references, false);
    for (Reference* reference : references) {
      std::vector<Object*> owners;
      reference->GetObjects(owners);
      for (Object* owner : owners) {
        if (auto* relation = dynamic_cast<Relation*>(owner)) {
          if (!IsSupportedRelation(version, relation)) relation->RemoveReference(reference);
        } else if (auto* equivalenceClass = dynamic_cast<EquivalenceClass*>(owner)) {
          if (!IsSupportedEquivalenceClass(version, equivalenceClass))
            equivalenceClass->RemoveReference(reference);
        } else if (auto* rule = dynamic_cast<Rule*>(owner)) {
          // Rules lose the reference without any test of the replacement.
          rule->RemoveReference(reference);
        } else if (auto* pattern = dynamic_cast<Pattern*>(owner)) {
          if (PatternKeepsReplacedFace(interaction, pattern, entity)) continue;
          std::vector<Reference*> occurrence;
          int patternedPosition = -1;
          pattern->GetPatternedFaces(entity, patternedPosition, occurrence, false);
          // The occurrence is removed as a whole, since one member less would leave it incomplete.
          // The reference in hand is added when the pattern did not list it.
          if (std::find(occurrence.begin(), occurrence.end(), reference) == occurrence.end())
            occurrence.push_back(reference);
          for (Reference* face : occurrence)
            if (face != nullptr) pattern->RemoveReference(face);
        } else {
          Assertions::Check(dynamic_cast<Section*>(owner) == nullptr,
                            "a section owns a reference to a replaced face");
        }
      }
    }
    // Sections made from the entity go when its replacement is of another class.
    const int32_t replacement = ReplacementOf(entity);
    if (SurfaceClassOf(lx, replacement) != SurfaceClassOf(lx, entity)) {
      for (Section* section : interaction->GetSections()) {
        if (section == nullptr || !section->IsASourceEntityForSection(entity)) continue;
        std::vector<int32_t> made;
        section->GetSectionEntities(entity, made);
        // References to the entities the section made are destroyed; the section itself is not
        // removed here.
        for (int32_t tag : made) Reference::DestroyEntityReferences(interaction, tag);
      }
    }
    // The blends and offsets that depend on the entity.
    std::vector<int32_t> dependents;
    interaction->EntityGetDependentBlends(entity, dependents);
    std::vector<int32_t> first, second;
    if (interaction->FaceGetOffsetFaces(entity, first, second)) {
      dependents.insert(dependents.end(), first.begin(), first.end());
      dependents.insert(dependents.end(), second.begin(), second.end());
      // Two false flags mean that the answer is not worked out yet. An entry that is already there
      // keeps its flags, since emplace does not overwrite.
      for (int32_t face : second) m_dependentOffsets.emplace(face, std::make_pair(false, false));
    }
    // Dependents lose their references whatever the class of the replacement, and rigid features
    // resting on them lose them as unders.
    for (int32_t dependent : dependents) {
      Reference::DestroyEntityReferences(interaction, dependent);
      std::vector<int32_t> features;
      interaction->EntityGetDependentRigidFeatures(dependent, features);
      for (int32_t feature : features) DropRigidFeatureUnder(interaction, feature, dependent);
    }
  }
}

void ReplacementLookup::DropRigidFeatureUnder(Interaction* interaction, int32_t feature,
                                              int32_t under) {
  FeatureMultipleBodyParameters* params = interaction->GetFeatureMultipleBodyParameters(feature);
  std::vector<int32_t> unders, groups;
  if (params == nullptr || !KWMUtils::FeatAskUnders(feature, *params, unders, &groups)) return;
  auto found = std::find(unders.begin(), unders.end(), under);
  if (!Assertions::Check(found != unders.end(), "a dependent entity outside its feature's unders") ||
      groups.size() != unders.size())
    return;
  const int32_t group = groups[static_cast<std::size_t>(found - unders.begin())];
  // Unders are deleted by group label, which would take every under of the group. With unders 7,
  // 8, 9 in groups 1, 2, 2, under 7 can go, while 8 stays because 9 shares its label.
  if (std::count(groups.begin(), groups.end(), group) != 1) return;
  KWM_FEAT_set_unders_o_s options{};
  options.format = 1;
  options.n_delete_labels = 1;
  // The options only point at the local group, which has to live until the call returns.
  options.delete_labels = &group;
  KWMUtils::FeatSetUnders(interaction->GetVersion(), feature, 0, *params, &options, nullptr);
}

}  // namespace ZEMUNIT015
