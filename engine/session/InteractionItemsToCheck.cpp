// Turns a check request (entities and item kinds) into the plates, complex features, corners,
// wrap cuts, relations and equivalence classes to check: given directly, or lying on the faces
// of the given bodies and faces. Every item is reported once, whatever its kind. Also the
// entities of a configured edit by role.
#include <kwm/kwm.h>

#include <set>

#include "configure/base/ConfigureConnectionArray.h"
#include "model/base/Object.h"
#include "model/base/TagManager.h"
#include "model/objects/ObjectOrderings.h"
#include "model/objects/WrapCut.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {
// Kinds index the arrays below: 0 plate, 1 complex feature, 2 corner, 3 wrap cut, 4 relation, 5
// equivalence class. The values must agree with ZEM::CheckItemType, since the two are cast to each
// other.
constexpr int kKinds = 6;

}  // namespace

// Files the entities given directly first, while collecting faces, and then looks up what lies on
// those faces. Relations and equivalence classes are found only when given directly. For faces 7
// and 8 on plate 30 with only plates wanted, the plate is filed once and the result is 1.
uint64_t Interaction::FindItemsToCheck(
    const std::vector<int32_t>& entities, const std::vector<ZEM::CheckItemType>& types,
    std::map<ZEM::CheckItemType, std::vector<int32_t>>& tagItems,
    std::map<ZEM::CheckItemType, std::vector<Object*>>& objectItems, ZEM::ResultType& result) {
  if (types.empty()) return 0;
  bool wanted[kKinds] = {false, false, false, false, false, false};
  for (ZEM::CheckItemType type : types)
    if (static_cast<int>(type) >= 0 && static_cast<int>(type) < kKinds)
      wanted[static_cast<int>(type)] = true;

  std::set<int32_t> found;
  std::vector<int32_t> faces;
  bool bodyGiven = false;
  // Only kinds 0 and 1 are reported as tags, so fileTag must not be called with a higher kind.
  std::vector<int32_t> tagLists[2];
  std::vector<Object*> objectLists[kKinds];
  auto fileTag = [&](int kind, int32_t tag) {
    // The insert comes last so that an unwanted item is never recorded; otherwise it would be
    // counted in the return value.
    if (wanted[kind] && tag != 0 && found.insert(tag).second) tagLists[kind].push_back(tag);
  };
  auto fileObject = [&](int kind, Object* object) {
    if (wanted[kind] && object != nullptr && found.insert(object->GetTag()).second)
      objectLists[kind].push_back(object);
  };

  for (int32_t entity : entities) {
    if (m_lxUtils.EntityIsBody(entity)) {
      ZEMBody(entity).GetFaces(m_interfaceVersion, &faces);
      bodyGiven = true;
    } else if (m_lxUtils.EntityIsFace(entity)) {
      faces.push_back(entity);
    } else if (KWMUtils::ItemIsPlate(m_interfaceVersion, entity)) {
      fileTag(0, entity);
    } else if (KWMUtils::ItemIsFeature(m_interfaceVersion, entity) &&
               KWMUtils::FeatIsOfType(m_interfaceVersion, entity, KWM_feat_complex_c)) {
      fileTag(1, entity);
    } else {
      // What is left must be one of the engine's own objects. An unknown tag or another kind of
      // tagged entity ends up as kind -1.
      auto* object = dynamic_cast<Object*>(m_tagManager->FindTaggedEntityFromTag(entity));
      const int kind = object == nullptr                                            ? -1
                       : object->GetObjectType() == WrapCut::kObjectType            ? 3
                       : object->GetObjectType() == Corner::kObjectType             ? 2
                       : object->GetObjectType() == ZEM::ObjectTypeRelation         ? 4
                       : object->GetObjectType() == ZEM::ObjectTypeEquivalenceClass ? 5
                                                                                    : -1;
      // One unrecognised entity ends the whole request before either output map is written.
      if (kind < 0) {
        result = ZEM::ResultTypeObjectNotFound;
        return found.size();
      }
      fileObject(kind, object);
    }
  }

  std::map<int32_t, WrapCut*> faceWrapCuts;
  std::vector<WrapCut*> facelessWrapCuts;
  if (wanted[3])
    for (WrapCut* wrapCut : m_wrapCuts) {
      std::vector<int32_t> cutFaces;
      // A wrap cut without cut faces cannot be reached through a face, so it is set aside and
      // reported only if a whole body was requested.
      if (wrapCut->GetCutFaces(cutFaces) == 0) facelessWrapCuts.push_back(wrapCut);
      for (int32_t face : cutFaces) faceWrapCuts[face] = wrapCut;
    }
  std::map<int32_t, Corner*> faceCorners;
  if (wanted[2])
    for (Corner* corner : m_corners) {
      std::vector<std::vector<int32_t>> first, second;
      corner->GetThicknessFaces(first, second);
      // Both thickness sides lead to the corner, so a face from either one finds it.
      for (const auto* side : {&first, &second})
        for (const std::vector<int32_t>& group : *side)
          for (int32_t face : group) faceCorners[face] = corner;
    }

  std::set<int32_t> examined;
  for (int32_t face : faces) {
    // A face may be given directly and again through its body; it is looked up only once.
    if (!examined.insert(face).second) continue;
    if (wanted[0]) fileTag(0, FaceGetPlate(face));
    if (wanted[1]) fileTag(1, TopolGetComplexFeature(face));
    // The map is empty when wrap cuts are not wanted, so no separate test is needed; the same goes
    // for corners.
    if (auto cut = faceWrapCuts.find(face); cut != faceWrapCuts.end()) fileObject(3, cut->second);
    if (auto corner = faceCorners.find(face); corner != faceCorners.end())
      fileObject(2, corner->second);
  }
  if (bodyGiven)
    for (WrapCut* wrapCut : facelessWrapCuts) fileObject(3, wrapCut);

  // Kinds without items get no entry in the maps, so callers must not expect a key for each
  // requested type.
  for (int kind = 0; kind < 2; ++kind)
    if (!tagLists[kind].empty()) tagItems[static_cast<ZEM::CheckItemType>(kind)] = tagLists[kind];
  for (int kind = 2; kind < kKinds; ++kind)
    if (!objectLists[kind].empty())
      objectItems[static_cast<ZEM::CheckItemType>(kind)] = objectLists[kind];
  return found.size();
}

// Takes the pure entities that are not effectively in the solver as engine-only, extended across
// corners, and leaves active and inactive to the solver. All three sets are cleared first, so
// without a solver they come back empty.
void Interaction::GetConfiguredEntities(std::set<RefDefPair, RefDefPairLessThan>& engineOnly,
                                        std::set<RefDefPair, RefDefPairLessThan>& active,
                                        std::set<RefDefPair, RefDefPairLessThan>& inactive) {
  engineOnly.clear();
  active.clear();
  inactive.clear();
  if (m_updateManager == nullptr || m_updateManager->GetSolver() == nullptr) return;
  Solver& solver = *m_updateManager->GetSolver();
  std::set<RefDefPair, RefDefPairLessThan> pure;
  m_updateManager->GetConfigureConnections().GetAllPureEntities(pure);
  // Reduces the pairs to tags, so an entity present with several instances is handled once,
  // without an instance.
  std::set<int32_t> pureTags;
  for (const RefDefPair& pair : pure) pureTags.insert(pair.first);

  // Each thickness face of a corner maps to the faces across the same corner group.
  std::map<int32_t, std::set<int32_t>> partners;
  std::set<int32_t> cornerFaces;
  for (Corner* corner : m_corners) {
    std::vector<std::vector<int32_t>> first, second;
    corner->GetThicknessFaces(first, second);
    // Groups pair up by position, and a surplus group on one side is ignored. For {1, 2} against
    // {3}, faces 1 and 2 each get partner 3, and face 3 gets partners 1 and 2.
    for (size_t group = 0; group < first.size() && group < second.size(); ++group) {
      const std::set<int32_t> a(first[group].begin(), first[group].end());
      const std::set<int32_t> b(second[group].begin(), second[group].end());
      cornerFaces.insert(a.begin(), a.end());
      cornerFaces.insert(b.begin(), b.end());
      for (int32_t face : a) partners[face].insert(b.begin(), b.end());
      for (int32_t face : b) partners[face].insert(a.begin(), a.end());
    }
  }

  for (int32_t entity : pureTags) {
    if (solver.IsEffectivelyInSolver({entity, nullptr})) continue;
    engineOnly.insert({entity, nullptr});
    const int32_t plate = FaceGetPlate(entity);
    if (plate == 0) continue;
    std::vector<int32_t> borders;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    KWMUtils::PlateAskBorderFaces(m_interfaceVersion, plate, &borders, &result);
    // If the borders cannot be found, the entity itself remains engine-only and just the extension
    // is skipped.
    if (result != ZEM::ResultTypeSuccess) continue;
    for (int32_t border : borders) {
      // Only borders at a corner carry on to other faces. This is a single step: the plates of the
      // partners are not followed further.
      if (cornerFaces.count(border) == 0) continue;
      engineOnly.insert({border, nullptr});
      for (int32_t partner : partners[border]) engineOnly.insert({partner, nullptr});
    }
  }
  solver.GetConfiguredEntities(active, inactive);
}

}  // namespace ZEMUNIT015
