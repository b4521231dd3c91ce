/*
 * Fills and reshapes an ordered array of entity tags, where an entry is either direct (null
 * instance) or seen through an instance. Additions end in Append, which keeps the entry list and
 * the lookup set in step. The usual order is to build the vary array from seeds or the selection
 * first, then the environment from it, because the kinds of entry in the vary array decide whether
 * instances, plain parts or both are brought in. Later steps derive further arrays by excluding
 * tags or pairs, and SetRepresentation drops the second form of a tag that is present in both.
 */
#include "finders/relations/RelationFinderInputData.h"

#include <map>

#include "configure/base/ConfigureOptions.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "model/structure/ReferenceAnalyser.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

int RelationFinderInputData::RepresentationFrom(bool plain, bool instanced) {
  if (plain && instanced) return InputRepresentationMixed;
  if (plain) return InputRepresentationPlain;
  if (instanced) return InputRepresentationInstanced;
  return InputRepresentationNone;
}

// Both flags keep what an earlier call set, so ReconcileRepresentations can pass the symmetry
// planes and then the coplaxis references and get the union. The caller must start them at false.
void RelationFinderInputData::AddReferenceKinds(Interaction* session,
                                                std::vector<Reference*> references, bool& bodies,
                                                bool& others) {
  const ReferenceAnalyser analyser(session, references);
  bodies = bodies || analyser.bodyCount > 0;
  others = others || analyser.instanceCount > 0 || analyser.bodilessCount > 0;
}

RelationFinderInputData& RelationFinderInputData::operator=(const RelationFinderInputData& other) {
  if (this == &other) return *this;
  if (other.m_interaction != nullptr) m_interaction = other.m_interaction;
  m_entries = other.m_entries;
  m_pairs = other.m_pairs;
  return *this;
}

void RelationFinderInputData::ClearData() {
  m_entries.clear();
  m_pairs.clear();
}

bool RelationFinderInputData::Contains(int32_t tag, Instance* instance) const {
  return m_pairs.count(RefDefPair(tag, instance)) != 0;
}

// The set decides and the vector keeps the order. Adding tag 7 directly twice gives one entry,
// while tag 7 through an instance is a second one. Both members must change together, or Contains
// would disagree with the entries.
void RelationFinderInputData::Append(int32_t tag, Instance* instance) {
  if (m_pairs.insert(RefDefPair(tag, instance)).second) m_entries.emplace_back(tag, instance);
}

// A tag that is not a body adds just itself. A body also brings in the parent bodies of its part,
// seen through the same instance.
void RelationFinderInputData::AddEntity(Instance* instance, int32_t tag) {
  Append(tag, instance);
  const ZEMBody body(tag);
  if (m_interaction == nullptr || !body.IsBody()) return;
  // A copy: the part's list may be rebuilt while bodies are added.
  const std::vector<ZEMBody> parents = ZEMPart(m_interaction, tag).GetParentBodies();
  for (const ZEMBody& parent : parents) AddBodyAndConstructions(instance, parent.GetTag());
}

void RelationFinderInputData::AddBodyAndConstructions(Instance* instance, int32_t body) {
  // This test ends the recursion: a body is appended before its constructions are visited, so one
  // reached again under the same instance returns here.
  if (Contains(body, instance)) return;
  Append(body, instance);
  if (m_interaction == nullptr) return;
  const ZEMBody value(body);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const bool construction = value.IsConstruction(m_interaction->GetVersion(), &result);
  // A body the toolkit cannot describe adds only itself.
  if (construction || result != ZEM::ResultTypeSuccess) return;
  for (int32_t child : value.GetConstructions(m_interaction->GetVersion()))
    AddBodyAndConstructions(instance, child);
}

// Both conditions must hold. A planar, cylindrical or conical face stays in even when the session
// calls it a blend, because IsNonAxialFace is false for it.
bool RelationFinderInputData::IsLeftOutAsBlend(int32_t tag) const {
  return RelationFinder::IsNonAxialFace(m_interaction, tag) && m_interaction->EntityIsBlend(tag);
}

// Without find options there is no filter and everything is wanted.
bool RelationFinderInputData::IsWanted(int32_t tag, Instance* instance) const {
  GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  return options == nullptr || options->ShouldFindIncludeVirtualGeom(tag, instance);
}

// An empty list stands for the whole instance and takes the parent bodies of its part. A list
// whose faces are all left out as blends adds nothing; it does not fall back to the whole part.
void RelationFinderInputData::AddEntities(Instance* instance, const std::vector<int32_t>& tags) {
  if (!tags.empty()) {
    for (int32_t tag : tags)
      if (!IsLeftOutAsBlend(tag)) AddEntity(instance, tag);
    return;
  }
  // With no tags and no instance there is nothing to expand, so the array stays as it is.
  if (instance == nullptr) return;
  const std::vector<ZEMBody> parents = instance->GetZEMPart().GetParentBodies();
  for (const ZEMBody& body : parents) AddBodyAndConstructions(instance, body.GetTag());
}

void RelationFinderInputData::AddEntities(const ZEMBody& body, const std::vector<int32_t>& tags) {
  if (!tags.empty()) {
    for (int32_t tag : tags)
      if (!IsLeftOutAsBlend(tag)) AddEntity(nullptr, tag);
    return;
  }
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const ZEMBody parent = m_interaction->GetParentBody(body, &result);
  // An invalid parent leaves the array unchanged.
  if (parent.IsValid()) AddBodyAndConstructions(nullptr, parent.GetTag());
}

void RelationFinderInputData::AddEntities(const ZEMPart& part, const std::vector<int32_t>& tags) {
  if (!tags.empty()) {
    for (int32_t tag : tags)
      if (!IsLeftOutAsBlend(tag)) AddEntity(nullptr, tag);
    return;
  }
  const std::vector<ZEMBody> parents = part.GetParentBodies();
  for (const ZEMBody& body : parents) AddBodyAndConstructions(nullptr, body.GetTag());
}

// Adds the tag directly and through the environment's instances of its part. If the tag lies in
// part P and the environment holds instances A and B of P and C of another part, the result is the
// direct entry, then A and B in tag order. Excluded or unwanted pairs are dropped one by one, so
// excluding the direct form does not block A.
void RelationFinderInputData::AddEntityInAllInstances(int32_t tag,
                                                      const RelationFinderInputData& environment,
                                                      const RelationFinderInputData& exclusion) {
  if (!exclusion.Contains(tag, nullptr) && IsWanted(tag, nullptr)) AddEntity(nullptr, tag);
  // By tag, never by address, so the next vary array has the same order in every run.
  std::set<Instance*, TaggedEntityPtrLessThan> instances;
  for (const DimSysEntityPointerPair& entry : environment.m_entries)
    if (entry.pointer != nullptr) instances.insert(InstanceOf(entry));
  if (instances.empty()) return;
  const ZEMPart part(m_interaction, tag);
  for (Instance* instance : instances) {
    if (!(instance->GetZEMPart() == part)) continue;
    if (!exclusion.Contains(tag, instance) && IsWanted(tag, instance)) AddEntity(instance, tag);
  }
}

// Collapses the source to direct entries: tag 40 seen through A and through B is added once, with
// a null instance. The exclusion is asked for the direct pair, so a pair of 40 with A does not
// stop it. The source must be a different array, since adding grows the list being walked.
void RelationFinderInputData::AddPlainEntitiesExcept(const RelationFinderInputData& source,
                                                     const RefDefPairSet& exclusion) {
  std::set<int32_t> seen;
  for (const DimSysEntityPointerPair& entry : source.m_entries) {
    if (!seen.insert(entry.type).second) continue;
    if (exclusion.count(RefDefPair(entry.type, nullptr)) == 0) AddEntity(nullptr, entry.type);
  }
}

// Here the instance of a fixed pair is ignored: fixing tag 40 through A also removes 40 through B
// and in its direct form. The source must not be this array, which grows during the loop.
void RelationFinderInputData::AddEntitiesExceptFixed(const RelationFinderInputData& source,
                                                     const RefDefPairSet& fixed) {
  std::set<int32_t> fixedTags;
  for (const RefDefPair& pair : fixed) fixedTags.insert(pair.first);
  for (const DimSysEntityPointerPair& entry : source.m_entries) {
    if (fixedTags.count(entry.type) != 0) continue;
    Append(entry.type, InstanceOf(entry));
    // An instanced entry is followed by its direct form, so the result can hold both forms until
    // SetRepresentation picks one.
    if (entry.pointer != nullptr) AddEntity(nullptr, entry.type);
  }
}

// A null pointer alone does not make an entry plain. Geometry without a parent body belongs to no
// part body, so it is counted with the instanced entries.
bool RelationFinderInputData::IsInstancedEntry(const DimSysEntityPointerPair& entry) const {
  if (entry.pointer != nullptr) return true;
  if (ZEMBody(entry.type).IsBody()) return false;
  return !m_interaction->EntityGetParentBody(entry.type).IsValid();
}

int RelationFinderInputData::GetRepresentation() const {
  bool plain = false;
  bool instanced = false;
  for (const DimSysEntityPointerPair& entry : m_entries) {
    (IsInstancedEntry(entry) ? instanced : plain) = true;
    if (plain && instanced) break;
  }
  return RepresentationFrom(plain, instanced);
}

// Removes a form only where the tag also has the other one, so no tag is lost. With 40 direct, 40
// through A and 41 direct, the instanced code leaves 40 through A and 41 direct; the plain code
// leaves 40 and 41 direct. The array may therefore still be mixed afterwards.
void RelationFinderInputData::SetRepresentation(int code) {
  if (code != InputRepresentationPlain && code != InputRepresentationInstanced) return;
  std::set<int32_t> withInstance;
  std::set<int32_t> without;
  for (const DimSysEntityPointerPair& entry : m_entries)
    (entry.pointer != nullptr ? withInstance : without).insert(entry.type);
  std::vector<DimSysEntityPointerPair> old;
  old.swap(m_entries);
  // The set must be emptied with the list, otherwise Append would take every old entry for a
  // duplicate and the array would end up empty.
  m_pairs.clear();
  for (const DimSysEntityPointerPair& entry : old) {
    if (code == InputRepresentationInstanced && entry.pointer == nullptr &&
        withInstance.count(entry.type) != 0)
      continue;
    if (code == InputRepresentationPlain && entry.pointer != nullptr &&
        without.count(entry.type) != 0)
      continue;
    Append(entry.type, InstanceOf(entry));
  }
}

int RelationFinderInputData::GetSelectionRepresentation() const {
  std::vector<Reference*> selected;
  m_interaction->GetSelectionManager().GetFilteredSelectedReferences(selected);
  bool bodies = false;
  bool others = false;
  AddReferenceKinds(m_interaction, selected, bodies, others);
  return RepresentationFrom(bodies, others);
}

// Seeds are added to whatever the array already holds and pass the option filter alone; the blend
// test of the selection overload is not applied to them.
ZEM::ResultType RelationFinderInputData::GenerateInitialBRLVaryArray(
    const std::vector<RefDefPair>& seeds) {
  for (const RefDefPair& seed : seeds)
    if (IsWanted(seed.first, seed.second)) AddEntity(seed.second, seed.first);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType RelationFinderInputData::GenerateInitialBRLVaryArray() {
  // A filled array is kept, so seeds win over the selection. Success does not promise content: an
  // empty selection also returns it.
  if (!m_entries.empty()) return ZEM::ResultTypeSuccess;
  std::vector<Reference*> selected;
  m_interaction->GetSelectionManager().GetFilteredSelectedReferences(selected);
  for (Reference* reference : selected) {
    const int32_t tag = reference->GetEntityTag();
    Instance* instance = reference->GetInstance();
    if (IsWanted(tag, instance) && !IsLeftOutAsBlend(tag)) AddEntity(instance, tag);
  }
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType RelationFinderInputData::GenerateInitialBRLEnvironmentArray(
    const RelationFinderInputData* vary) {
  if (!m_entries.empty()) return ZEM::ResultTypeSuccess;
  LXUtils& lx = m_interaction->GetLXUtils();
  GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  std::vector<Reference*> local;
  std::vector<Reference*> global;
  if (options == nullptr || options->GetUseAllVirtualGeoms()) {
    m_interaction->SplitVirtualGeometryReferences(global, local);
  } else {
    local = options->GetLocalVirtualGeoms();
    global = options->GetGlobalVirtualGeoms();
  }
  ConfigureOptions* configure = m_interaction->GetConfigureOptions();
  // Local virtual geometry is grouped by its body, so that addLocal can add it next to that body,
  // through the same instance.
  std::map<int32_t, std::vector<int32_t>> localByBody;
  for (Reference* reference : local) {
    if (configure != nullptr && configure->IsPrinciplePlane(reference)) continue;
    if (options != nullptr &&
        (options->IsSymmetryPlaneReference(reference) || options->IsCoplaxisReference(reference)))
      continue;
    const int32_t entity = reference->GetEntityTag();
    localByBody[ZEMBody::FromEntity(entity).GetTag()].push_back(entity);
  }
  const auto addLocal = [&](Instance* instance, int32_t body) {
    const auto found = localByBody.find(body);
    if (found == localByBody.end()) return;
    for (int32_t tag : found->second) AddEntity(instance, tag);
  };

  std::set<int32_t> freeGeometry;
  std::vector<int32_t> plainEntities;
  int code = InputRepresentationNone;
  if (vary != nullptr) {
    bool plain = false;
    bool instanced = false;
    for (const DimSysEntityPointerPair& entry : vary->m_entries) {
      if (entry.pointer != nullptr) {
        instanced = true;
      } else {
        // Free geometry counts as instanced although it has no instance, so that a vary array made
        // of nothing else still brings in the session's instances.
        if (lx.EntityIsGeom(entry.type)) {
          freeGeometry.insert(entry.type);
          instanced = true;
        } else {
          plain = true;
        }
      }
      if (plain && instanced) break;
    }
    // The free geometry of the whole array, past the entry that made it mixed.
    for (const DimSysEntityPointerPair& entry : vary->m_entries)
      if (entry.pointer == nullptr && lx.EntityIsGeom(entry.type)) freeGeometry.insert(entry.type);
    for (const DimSysEntityPointerPair& entry : vary->m_entries)
      if (entry.pointer == nullptr) plainEntities.push_back(entry.type);
    code = RepresentationFrom(plain, instanced);
  } else {
    std::vector<Reference*> selected;
    m_interaction->GetSelectionManager().GetFilteredSelectedReferences(selected);
    for (Reference* reference : selected) {
      // Instanced references give no plain tags, but they still count in the code, which
      // GetSelectionRepresentation works out from the selection again.
      if (reference->GetInstance() != nullptr) continue;
      plainEntities.push_back(reference->GetEntityTag());
      if (lx.EntityIsGeom(reference->GetEntityTag()))
        freeGeometry.insert(reference->GetEntityTag());
    }
    code = GetSelectionRepresentation();
  }

  // A mixed code runs this block and the next, so bodies can enter both through instances and
  // directly. ReconcileRepresentations narrows that down before a solver call.
  if (code == InputRepresentationMixed || code == InputRepresentationInstanced) {
    for (Instance* instance : m_interaction->GetInstances()) {
      const std::vector<ZEMBody> bodies = instance->GetZEMPart().GetParentBodies();
      for (const ZEMBody& body : bodies) {
        AddBodyAndConstructions(instance, body.GetTag());
        addLocal(instance, body.GetTag());
      }
    }
    // Global geometry that is itself free geometry of the vary side is left out, so it is not
    // added here as its own partner.
    for (Reference* reference : global)
      if (freeGeometry.count(reference->GetEntityTag()) == 0)
        AddEntity(nullptr, reference->GetEntityTag());
  }
  if (code == InputRepresentationMixed || code == InputRepresentationPlain) {
    // The set joins entities of the same part, so its bodies are expanded once. Tags without a
    // part are skipped.
    std::set<ZEMPart, ZEMPartLessThan> parts;
    for (int32_t tag : plainEntities) {
      ZEMPart part(m_interaction, tag);
      if (part.IsNotNull()) parts.insert(part);
    }
    for (const ZEMPart& part : parts) {
      const std::vector<ZEMBody> bodies = part.GetParentBodies();
      for (const ZEMBody& body : bodies) {
        AddBodyAndConstructions(nullptr, body.GetTag());
        addLocal(nullptr, body.GetTag());
      }
    }
  }
  // With no kind found neither block ran, and the failure tells the caller that the array was not
  // filled.
  return code == InputRepresentationNone ? ZEM::ResultTypeFailure : ZEM::ResultTypeSuccess;
}

}  // namespace ZEMUNIT015
