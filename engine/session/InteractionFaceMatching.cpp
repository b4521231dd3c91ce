// Matching a rigid procedural feature's faces before an edit with its faces after it, dividing
// them among the separate shells of the body that takes the feature back, and the feature
// mapping for a feature that lives on an alternate body.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <new>
#include <vector>

#include "edits/MappingData.h"
#include "session/Interaction.h"
#include "session/RPFReintegrateData.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

// Each group is appended in ascending order, but the whole vector is not sorted again: a vector
// holding 9 that receives the set 4, 6 becomes 9, 4, 6.
void AppendSorted(std::vector<int32_t>& to, const std::set<int32_t>& faces) {
  to.insert(to.end(), faces.begin(), faces.end());
}

}  // namespace

// Spreads from a face over shared edges to its neighbours, staying within the faces that have an
// identifier. A start face without one leaves an empty group, and MatchFaceGroupsToBodies depends
// on that to treat it alone.
void Interaction::FindConnectedFaces(int32_t face,
                                     const std::map<int32_t, int32_t>& faceIdentifiers,
                                     std::set<int32_t>& group) {
  // A work list rather than recursion: a large feature must not exhaust the stack. The group
  // is a set, so the order of the walk does not show.
  std::vector<int32_t> pending{face};
  while (!pending.empty()) {
    const int32_t current = pending.back();
    pending.pop_back();
    // The insert doubles as the visited mark. A face can be pending several times when it shares
    // several edges with the group, and the later copies are dropped here, which also ends the
    // walk on closed loops of faces.
    if (faceIdentifiers.count(current) == 0 || !group.insert(current).second) continue;
    std::vector<int32_t> edges;
    m_lxUtils.FaceAskEdges(current, edges);
    for (int32_t edge : edges) {
      std::vector<int32_t> faces;
      m_lxUtils.EdgeAskFaces(edge, faces);
      for (int32_t next : faces)
        if (group.count(next) == 0) pending.push_back(next);
    }
  }
}

// Builds the map from face identifier to shell that MatchFaceGroupsToBodies looks up, together
// with the set of shells found on the way.
ZEM::ResultType Interaction::FindFeatureTopolShells(const RPFReintegrateData& data,
                                                    const std::vector<int32_t>& features,
                                                    std::map<int32_t, int32_t>& identifierShells,
                                                    std::set<int32_t>& shells) {
  // Shells supplied with the data replace the search entirely. The features are not asked, and the
  // shells set is left as the caller passed it.
  if (!data.identifierShells.empty()) {
    identifierShells.insert(data.identifierShells.begin(), data.identifierShells.end());
    return ZEM::ResultTypeSuccess;
  }
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  if (features.empty()) return result;
  FeatureMultipleBodyParameters params(ZEMBody(), m_interfaceVersion,
                                       GetFeaturePropertiesAttDefTag(),
                                       GetRPFFeaturesMultibodySupportFlag(), true);
  for (int32_t feature : features) {
    std::vector<int32_t> topols;
    std::vector<int32_t> identifiers;
    if (!KWMUtils::FeatAskTopols(feature, params, topols, identifiers)) {
      result = ZEM::ResultTypeFailure;
      continue;
    }
    // Topols and identifiers are paired by index, so the walk stops at the shorter list. Topols
    // that are not faces are skipped without an error.
    for (size_t i = 0; i < topols.size() && i < identifiers.size(); ++i) {
      int32_t sides[2] = {0, 0};
      if (!m_lxUtils.EntityIsFace(topols[i]) || !m_lxUtils.FaceAskShells(topols[i], sides))
        continue;
      for (int32_t shell : sides) {
        // The emplace keeps the first shell recorded for an identifier, so meeting the same
        // identifier with a different shell is a conflict. If 7 was recorded with shell 40 and
        // then turns up with 41, the result is a failure.
        const auto entry = identifierShells.emplace(identifiers[i], shell);
        if (!entry.second && entry.first->second != shell) {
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

// Splits the faces into connected groups, finds the shell of each group through its members'
// identifiers, and files the group under that shell. One group may stay without a shell and is
// settled at the end by elimination.
ZEM::ResultType Interaction::MatchFaceGroupsToBodies(
    const std::vector<int32_t>& faces, const RPFReintegrateData& data,
    const std::map<int32_t, int32_t>& faceIdentifiers,
    const std::map<int32_t, int32_t>& identifierShells, std::set<int32_t>& shells,
    std::map<int32_t, std::vector<int32_t>>& shellFaces) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::set<int32_t> visited;
  std::set<int32_t> unresolved;
  bool haveUnresolved = false;
  for (int32_t face : faces) {
    if (visited.count(face) != 0 || !m_lxUtils.EntityIsFace(face)) continue;
    std::set<int32_t> group;
    // When the data supplies the shells, each face is looked up by itself and no connected group
    // is built.
    if (data.identifierShells.empty()) FindConnectedFaces(face, faceIdentifiers, group);
    // A face the map does not hold stands alone, so that its missing identifier is reported
    // rather than the face being dropped unseen.
    if (group.empty()) group.insert(face);
    // The whole group is marked, so its other faces are passed over when the outer loop reaches
    // them.
    visited.insert(group.begin(), group.end());

    int32_t shell = 0;
    for (int32_t member : group) {
      const auto identifier = faceIdentifiers.find(member);
      if (identifier == faceIdentifiers.end()) {
        result = ZEM::ResultTypeFailure;
        continue;
      }
      const auto found = identifierShells.find(identifier->second);
      // A member whose identifier has no shell is no error; the other members can still decide for
      // the group.
      if (found == identifierShells.end()) continue;
      // All members that do have a shell must agree on it. The failure is never reset, so one
      // disagreement makes the whole call fail.
      if (shell != 0 && found->second != shell) result = ZEM::ResultTypeFailure;
      shell = found->second;
    }
    if (result == ZEM::ResultTypeSuccess && shell != 0) {
      // Erasing leaves in the set only the shells no group has claimed. With shells 40 and 41, a
      // group that resolves to 40 leaves 41 for the unresolved one. A second group on 40 is still
      // appended to the same list.
      shells.erase(shell);
      AppendSorted(shellFaces[shell], group);
    } else {
      // Elimination can place only one group, so a second one without a shell fails at once. With
      // supplied shells there is no elimination, and the first such face fails.
      if (!data.identifierShells.empty() || haveUnresolved) return ZEM::ResultTypeFailure;
      unresolved = group;
      haveUnresolved = true;
    }
  }
  if (result != ZEM::ResultTypeSuccess) return result;
  if (haveUnresolved && shells.size() == 1) AppendSorted(shellFaces[*shells.begin()], unresolved);
  return ZEM::ResultTypeSuccess;
}

// Follows a face to its identifier, through the translation if there is one, and on to the face
// that has the resulting identifier. Face 12 with identifier 3, a translation of 3 to 8 and face
// 57 under 8 gives out[12] = 57. A face that drops out at any step gets no entry.
void Interaction::MapFacesThroughMappings(const std::vector<int32_t>& faces,
                                          const std::map<int32_t, int32_t>& faceIdentifiers,
                                          const std::map<int32_t, int32_t>& identifierFaces,
                                          const RPFReintegrateData& data,
                                          std::map<int32_t, int32_t>& out,
                                          bool mapWithoutTranslation) {
  const std::map<int32_t, int32_t>& translation = data.identifierTranslation;
  // An empty translation means no mapping at all unless the caller allows identifiers to be used
  // unchanged.
  if (translation.empty() && !mapWithoutTranslation) return;
  for (int32_t face : faces) {
    const auto identifier = faceIdentifiers.find(face);
    if (identifier == faceIdentifiers.end()) continue;
    int32_t after = identifier->second;
    if (!translation.empty()) {
      const auto translated = translation.find(after);
      if (translated == translation.end()) continue;
      after = translated->second;
    }
    const auto target = identifierFaces.find(after);
    if (target != identifierFaces.end()) out[face] = target->second;
  }
}

// Returns false as soon as one readable entry pairs 0 with an entity that still exists, on either
// side. Entries whose non-zero side is no longer an entity do not count against the mapping.
bool Interaction::IsFeatureProcedureMappingOneToOne(int32_t mappingTag) {
  // An unknown tag names no entries, and so nothing that maps to nothing.
  const MappingData* mapping = FindMappingDataFromTag(mappingTag);
  if (mapping == nullptr) return true;
  const int count = mapping->GetCount();
  for (int index = 0; index < count; ++index) {
    int key = 0;
    int value = 0;
    if (!mapping->GetEntry(index, &key, &value)) continue;
    if (key == 0 && m_lxUtils.EntityIs(value)) return false;
    if (value == 0 && m_lxUtils.EntityIs(key)) return false;
  }
  return true;
}

ZEM::ResultType Interaction::GenerateAlternateMappingData(MappingData* source, MappingData** out) {
  if (ZEM::StaticData::GetGetAlternateEntitiesCallback() == nullptr) return ZEM::ResultTypeFailure;
  // Nothing to read or nowhere to hand the new mapping: make none rather than lose it.
  if (source == nullptr || out == nullptr) return ZEM::ResultTypeFailure;
  // The pointer is handed out before it is tested, so after a failed allocation the caller's
  // pointer is null rather than left over from before. The earlier failures above do not touch it.
  MappingData* made = new (std::nothrow) MappingData(this, nullptr);
  *out = made;
  if (made == nullptr) return ZEM::ResultTypeFailure;
  // Asked once for the whole source mapping, as the answer decides what is recorded for every key
  // below.
  const bool oneToOne = IsFeatureProcedureMappingOneToOne(source->GetTag());
  const int count = source->GetCount();
  for (int index = 0; index < count; ++index) {
    int key = 0;
    int value = 0;
    if (!source->GetEntry(index, &key, &value)) continue;
    std::vector<int> alternates;
    if (m_lxUtils.EntityIs(key))
      ZEM::StaticData::GetAlternateEntities(key, LX_CLASS_face, alternates);
    // A key without a counterpart on the alternate body stays unmatched, as a dead key does.
    if (alternates.empty()) {
      // The value is kept under key 0, so the new mapping still has an entry for it, but nothing
      // is recorded in the alternate entity map for the old key.
      made->AddEntry(0, value, true);
      continue;
    }
    made->AddEntry(alternates.front(), value, true);
    // For key 12 with alternate 90 and value 30, the new mapping gets the entry 90 to 30. The
    // session's map then leads from 12 to 90 if the source is one to one, and from 12 to 30
    // otherwise. An earlier entry for the same key is overwritten.
    m_alternateBodyEntities[key] = oneToOne ? alternates.front() : value;
  }
  return ZEM::ResultTypeSuccess;
}

}  // namespace ZEMUNIT015
