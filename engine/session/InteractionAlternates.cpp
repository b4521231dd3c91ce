// Moving the session's objects onto the host's alternate bodies, and the one-shot update.
#include <zem/JournalReplay.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <map>
#include <set>

#include "edits/Section.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"
#include "model/objects/WrapCut.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {
namespace {

ZEMBody AlternateOf(ZEM::AlternateBodyCallback callback, const ZEMBody& body) {
  int alternate = 0;
  callback(body.GetTag(), alternate);
  return ZEMBody(alternate);
}

// Source body to alternate for the parent bodies that have one.
std::map<ZEMBody, ZEMBody> MapAlternates(ZEM::AlternateBodyCallback callback,
                                         const std::vector<ZEMBody>& bodies) {
  std::map<ZEMBody, ZEMBody> alternates;
  for (const ZEMBody& body : bodies) {
    const ZEMBody alternate = AlternateOf(callback, body);
    if (alternate.IsValid()) alternates[body] = alternate;
  }
  return alternates;
}

template <class T>
void SwapAll(const std::vector<T*>& objects) {
  const std::vector<T*> copy = objects;
  for (T* object : copy)
    if (object != nullptr) object->SwapToAlternate();
}

}  // namespace

void Interaction::SwapToAlternate() {
  const ZEM::AlternateBodyCallback callback = ZEM::StaticData::GetGetAlternateBodyCallback();
  if (callback == nullptr) return;
  const std::map<int, std::vector<int>> loadOrder =
      ZEM::JournalReplay::GetBodyToAllAleternateBodyInLoadOrderMap();

  // Parts swap once, whether met through an instance or a seen body.
  std::set<Part*> handled;
  for (Instance* instance : std::vector<Instance*>(m_instances)) {
    const ZEMPart value = instance->GetZEMPart();
    Part* part = value.GetPart();
    if (part != nullptr && !handled.insert(part).second) continue;
    const std::map<ZEMBody, ZEMBody> alternates =
        MapAlternates(callback, value.GetParentBodies());
    if (alternates.empty()) continue;
    if (!IsTheInstanceSectioned(instance)) {
      if (part != nullptr) {
        part->SwapToAlternate(alternates);
      } else {
        const ZEMBody& first = alternates.begin()->second;
        instance->ReplaceBody(first);
      }
    }
    for (const auto& entry : alternates) m_seenBodies.erase(entry.first);
  }
  const std::set<ZEMBody> seen = m_seenBodies;
  for (const ZEMBody& body : seen) {
    const ZEMPart value(this, body, false);
    Part* part = value.GetPart();
    if (part != nullptr && !handled.insert(part).second) continue;
    const std::map<ZEMBody, ZEMBody> alternates =
        MapAlternates(callback, value.GetParentBodies());
    if (alternates.empty()) continue;
    if (part != nullptr)
      part->SwapToAlternate(alternates);
    else
      AddSeenBody(alternates.begin()->second);
    for (const auto& entry : alternates) m_seenBodies.erase(entry.first);
  }

  SwapAll(m_sections);
  for (CoordinateSystem* system : std::vector<CoordinateSystem*>(m_coordinateSystems)) {
    const ZEMBody body = ZEMBody::FromEntity(system->GetCoordinateSystemEntity());
    const ZEMBody alternate = body.IsValid() ? AlternateOf(callback, body) : ZEMBody();
    if (alternate.IsValid() && alternate != body) system->SwapToAlternate();
  }
  SwapAll(m_bendConstructions);
  SwapAll(m_plateConstructions);
  SwapAll(m_corners);
  SwapAll(m_wrapCuts);
  std::vector<TaggedEntity*> options;
  if (m_tagManager != nullptr) m_tagManager->GetTaggedEntities(options);
  for (TaggedEntity* object : options) {
    const uint32_t type = object != nullptr ? object->GetObjectType() : 0;
    if (type == ZEM::ObjectTypeSectionGenerateGeometryOptions ||
        type == ZEM::ObjectTypeSectionAddGeometryOptions)
      object->SwapToAlternate();
  }

  const std::set<Reference*> references = GetAllReferences();
  for (Reference* reference : references)
    if (reference->DoesReferToSections() == nullptr) reference->SwapToAlternate();
  // Of references that now stand on the same pair the smallest entity id stays.
  std::map<RefDefPair, Reference*, RefDefPairLessThan> kept;
  std::vector<Reference*> duplicates;
  for (Reference* reference : GetAllReferences()) {
    auto [entry, inserted] = kept.emplace(reference->GetRefDefPair(), reference);
    if (inserted) continue;
    if (reference->GetEntityId() < entry->second->GetEntityId()) std::swap(entry->second, reference);
    duplicates.push_back(reference);
  }
  for (Reference* reference : duplicates) reference->Destroy();

  std::vector<ZEMBody> superseded;
  for (const auto& [source, alternates] : loadOrder) {
    if (alternates.empty()) continue;
    std::vector<int> gone(alternates.begin(), alternates.end() - 1);
    gone.insert(gone.begin(), source);
    for (int tag : gone) {
      const ZEMBody body(tag);
      m_seenBodies.erase(body);
      if (m_lxUtils.EntityIsBody(tag)) superseded.push_back(body);
    }
  }
  for (ZEMBody& body : superseded) body.Delete(m_interfaceVersion);

  std::vector<Reference*> dangling;
  for (Reference* reference : GetAllReferences())
    if (reference->GetIsDangling()) dangling.push_back(reference);
  for (Reference* reference : dangling) reference->Destroy();
}

ZEM::UpdateStatus Interaction::Update(OperationsManager* operations) {
  EnsureClearedUpdateManager();
  if (IsOperationSet()) return static_cast<ZEM::UpdateStatus>(1);
  if (operations == nullptr) {
    operations = m_operationsManager;
    operations->CreateSolverEvaluate(this);
  }
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const ZEM::UpdateStatus status = m_updateManager->Update(operations, result);
  if (status != static_cast<ZEM::UpdateStatus>(3) && GetPreviewMode() == ZEM::PreviewModeOff) {
    m_updateManager->Abort();
    m_updateManager->Clear();
  }
  m_updateManager->Clear();
  operations->Clear();
  DestroyCallbackCreatedObjects();
  SwapToAlternate();
  return status;
}

}  // namespace ZEMUNIT015
