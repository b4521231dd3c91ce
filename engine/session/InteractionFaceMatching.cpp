// Matching a rigid procedural feature's faces before an edit with the faces after it, and
// dividing them among the separate shells of the body that receives the feature back.
#include <algorithm>

#include <zem/StaticData.h>

#include "edits/MappingData.h"
#include "session/Interaction.h"
#include "session/RPFReintegrateData.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

void Interaction::FindConnectedFaces(int32_t face,
                                     const std::map<int32_t, int32_t>& faceIdentifiers,
                                     std::set<int32_t>& group) {
  if (faceIdentifiers.count(face) == 0) return;
  group.insert(face);
  std::vector<int32_t> edges;
  m_lxUtils.FaceAskEdges(face, edges);
  for (int32_t edge : edges) {
    std::vector<int32_t> faces;
    m_lxUtils.EdgeAskFaces(edge, faces);
    for (int32_t next : faces)
      if (group.count(next) == 0) FindConnectedFaces(next, faceIdentifiers, group);
  }
}

ZEM::ResultType Interaction::FindFeatureTopolShells(const RPFReintegrateData& data,
                                                    const std::vector<int32_t>& features,
                                                    std::map<int32_t, int32_t>& identifierShells,
                                                    std::set<int32_t>& shells) {
  if (!data.identifierShells.empty()) {
    identifierShells.insert(data.identifierShells.begin(), data.identifierShells.end());
    return ZEM::ResultTypeSuccess;
  }
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  for (int32_t feature : features) {
    FeatureMultipleBodyParameters parameters(std::vector<ZEMBody>(), m_interfaceVersion,
                                             GetFeaturePropertiesAttDefTag(),
                                             GetRPFFeaturesMultibodySupportFlag(), true);
    std::vector<int32_t> topols, identifiers;
    if (!KWMUtils::FeatAskTopols(feature, parameters, topols, identifiers) ||
        identifiers.size() < topols.size()) {
      result = ZEM::ResultTypeFailure;
      continue;
    }
    for (size_t i = 0; i < topols.size(); ++i) {
      if (!m_lxUtils.EntityIsFace(topols[i])) continue;
      int32_t sides[2] = {0, 0};
      m_lxUtils.FaceAskShells(topols[i], sides);
      for (int32_t shell : sides) {
        const auto [entry, inserted] = identifierShells.emplace(identifiers[i], shell);
        if (!inserted && entry->second != shell) {
          result = ZEM::ResultTypeFailure;
          break;
        }
        shells.insert(shell);
      }
    }
    if (result != ZEM::ResultTypeSuccess) return result;
  }
  return result;
}

ZEM::ResultType Interaction::MatchFaceGroupsToBodies(
    const std::vector<int32_t>& faces, const RPFReintegrateData& data,
    const std::map<int32_t, int32_t>& faceIdentifiers,
    const std::map<int32_t, int32_t>& identifierShells, std::set<int32_t>& shells,
    std::map<int32_t, std::vector<int32_t>>& shellFaces) {
  const bool preset = !data.identifierShells.empty();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::set<int32_t> visited;
  std::set<int32_t> unresolved;
  for (int32_t face : faces) {
    if (visited.count(face) != 0 || !m_lxUtils.EntityIsFace(face)) continue;
    std::set<int32_t> group;
    if (preset) {
      group.insert(face);
    } else {
      FindConnectedFaces(face, faceIdentifiers, group);
      visited.insert(group.begin(), group.end());
    }
    int32_t shell = 0;
    for (int32_t member : group) {
      auto identifier = faceIdentifiers.find(member);
      if (identifier == faceIdentifiers.end()) {
        result = ZEM::ResultTypeFailure;
        continue;
      }
      auto found = identifierShells.find(identifier->second);
      if (found == identifierShells.end()) continue;
      if (shell != 0 && found->second != shell) result = ZEM::ResultTypeFailure;
      shell = found->second;
    }
    if (result == ZEM::ResultTypeSuccess && shell != 0) {
      shells.erase(shell);
      std::vector<int32_t>& list = shellFaces[shell];
      list.insert(list.end(), group.begin(), group.end());
      continue;
    }
    if (preset || !unresolved.empty()) return ZEM::ResultTypeFailure;
    unresolved = group;
  }
  if (result != ZEM::ResultTypeSuccess) return result;
  if (!unresolved.empty() && shells.size() == 1) {
    std::vector<int32_t>& list = shellFaces[*shells.begin()];
    list.insert(list.end(), unresolved.begin(), unresolved.end());
  }
  return ZEM::ResultTypeSuccess;
}

void Interaction::MapFacesThroughMappings(const std::vector<int32_t>& faces,
                                          const std::map<int32_t, int32_t>& faceIdentifiers,
                                          const std::map<int32_t, int32_t>& identifierFaces,
                                          const RPFReintegrateData& data,
                                          std::map<int32_t, int32_t>& out,
                                          bool mapWithoutTranslation) {
  const std::map<int32_t, int32_t>& translation = data.identifierTranslation;
  if (translation.empty() && !mapWithoutTranslation) return;
  for (int32_t face : faces) {
    auto identifier = faceIdentifiers.find(face);
    if (identifier == faceIdentifiers.end()) continue;
    int32_t key = identifier->second;
    if (!translation.empty()) {
      auto translated = translation.find(key);
      if (translated == translation.end()) continue;
      key = translated->second;
    }
    auto after = identifierFaces.find(key);
    if (after != identifierFaces.end()) out[face] = after->second;
  }
}

bool Interaction::IsFeatureProcedureMappingOneToOne(int32_t mappingTag) {
  MappingData* mapping = FindMappingDataFromTag(mappingTag);
  if (mapping == nullptr) return true;
  for (int i = 0; i < mapping->GetCount(); ++i) {
    int32_t key = 0, value = 0;
    mapping->GetEntry(i, &key, &value);
    if ((key == 0 && m_lxUtils.EntityIs(value)) || (value == 0 && m_lxUtils.EntityIs(key)))
      return false;
  }
  return true;
}

ZEM::ResultType Interaction::GenerateAlternateMappingData(MappingData* source,
                                                          MappingData*& out) {
  if (ZEM::StaticData::GetGetAlternateEntitiesCallback() == nullptr)
    return ZEM::ResultTypeFailure;
  out = new MappingData(this, nullptr);
  if (source == nullptr) return ZEM::ResultTypeSuccess;
  const bool oneToOne = IsFeatureProcedureMappingOneToOne(source->GetTag());
  constexpr int kFaceClass = 5004;
  for (int i = 0; i < source->GetCount(); ++i) {
    int32_t key = 0, value = 0;
    source->GetEntry(i, &key, &value);
    if (!m_lxUtils.EntityIs(key)) {
      out->AddEntry(0, value, true);
      continue;
    }
    std::vector<int> alternates;
    ZEM::StaticData::GetAlternateEntities(key, kFaceClass, alternates);
    // Without a counterpart the entry keeps no key, as for a key that is gone.
    const int32_t counterpart = alternates.empty() ? 0 : alternates.front();
    out->AddEntry(counterpart, value, true);
    m_alternateMapping[key] = oneToOne ? counterpart : value;
  }
  return ZEM::ResultTypeSuccess;
}

}  // namespace ZEMUNIT015
