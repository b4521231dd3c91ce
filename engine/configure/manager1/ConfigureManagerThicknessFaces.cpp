// The rigidity decision for the thickness faces of the plates that propagation reached: at the
// end of each level, the faces whose decision is due stay rigid to their plate (plate data that
// lists them) or follow its layer face (a keep-rigid rule, and a do-not-move rule on the plate
// unless a layer face of it is fixed); the faces that are ready go to the rule steps.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "configure/base/ConfigureRule.h"
#include "configure/manager1/ConfigureManager.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

ConfigureRule ThicknessFaceRule(std::vector<RefDefPair> pairs, ZEM::RuleType type, int level) {
  ConfigureRule rule(pairs, type, Vec(0, 0, 0), -1, RuleData::CSysRuleTypeNone);
  rule.SetFoundLevel(level);
  rule.SetIsExternallyVisible(false);
  return rule;
}

}  // namespace

void ConfigureManager::ProcessPendingThicknessFaces(int level) {
  // Nothing pending decides nothing and readies nothing.
  if (m_pendingThicknessFaces.empty()) return;
  const ZEM::Version version = m_interaction->GetVersion();
  LXUtils& lx = m_interaction->GetLXUtils();
  const EntityLevels dependents(this);
  auto pendingLevel = [this](int32_t face) {
    const auto entry = m_pendingThicknessFaces.find(face);
    return entry != m_pendingThicknessFaces.end() ? entry->second : 0;
  };
  auto isReady = [&](int32_t face) {
    return dependents.AreDependentFeaturesIn(face, m_processedProceduralFeatures);
  };
  auto isWaiting = [&](int32_t face) {
    const int met = pendingLevel(face);
    return met == level || (met == level - 1 && !isReady(face));
  };
  auto isPlaneOrCylinder = [&](int32_t face) {
    const int32_t surfaceClass = lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr);
    return surfaceClass == LX_CLASS_plane || surfaceClass == LX_CLASS_cyl;
  };
  auto pureEnough = [&](int32_t face, int32_t plate) {
    return IsThicknessFacePureEnoughToBeRigidToPlate(face, plate, false, true, false);
  };

  std::set<int> decided;
  std::map<int, std::vector<int>> rigidFaces;
  std::map<int, int> rigidLevels;
  std::map<int, std::vector<int>> nonRigidFaces;
  std::vector<RefDefPair> ready;
  std::vector<int> faces;
  for (const auto& entry : m_pendingThicknessFaces) faces.push_back(entry.first);
  for (int32_t face : faces) {
    if (decided.count(face) != 0) continue;
    const int32_t plate = m_interaction->FaceGetPlate(face);
    std::vector<int32_t> group;
    if (!KWMUtils::FaceFindCoincidentFaces(version, face, group, true, true)) {
      const int met = pendingLevel(face);
      const bool faceReady = isReady(face);
      if (!faceReady && met == level - 1) {
        decided.insert(face);
        continue;
      }
      if (met != level) {
        if (pureEnough(face, plate) && IsPureZEMEntity(face, true, nullptr, true, plate, true, false)) {
          rigidFaces[plate].push_back(face);
          rigidLevels[plate] = met;
        } else if (isPlaneOrCylinder(face)) {
          nonRigidFaces[plate].push_back(face);
        }
        m_pendingThicknessFaces.erase(face);
      }
      if (faceReady) ready.emplace_back(face, nullptr);
      decided.insert(face);
      continue;
    }
    // The group decides for the face too, so the face must be in it or it stays pending.
    if (std::find(group.begin(), group.end(), face) == group.end())
      group.insert(std::lower_bound(group.begin(), group.end(), face), face);
    const bool waits = std::any_of(group.begin(), group.end(), isWaiting);
    for (int32_t member : group)
      if (isReady(member)) ready.emplace_back(member, nullptr);
    if (!waits) {
      bool rigid = std::all_of(group.begin(), group.end(),
                               [&](int32_t member) { return pureEnough(member, plate); });
      std::set<int> impure;
      for (size_t i = 0; rigid && i < group.size(); ++i)
        rigid = IsPureWithCoincidentFaces(group[i], impure, true, true, true, true, false, nullptr,
                                          plate);
      const int firstLevel = pendingLevel(group.front());
      if (rigid) {
        rigidFaces[plate].insert(rigidFaces[plate].end(), group.begin(), group.end());
        rigidLevels[plate] = firstLevel;
      } else if (isPlaneOrCylinder(group.front())) {
        nonRigidFaces[plate].insert(nonRigidFaces[plate].end(), group.begin(), group.end());
      }
      for (int32_t member : group) m_pendingThicknessFaces.erase(member);
      if (!rigid) MarkOffsetAndCoincidentFoundDataImpure(group);
    }
    decided.insert(group.begin(), group.end());
  }

  for (const auto& [plate, rigid] : rigidFaces) {
    ConfigureFoundData datum(ConfigureFoundDataTypePlate, plate, false, rigidLevels[plate]);
    PlateFoundData& data = datum.GetPlateData();
    data.SetWasFoundViaLayerFace(false);
    for (int32_t face : rigid) {
      data.AddRigidPlateThicknessFace(face);
      Interaction::AddNonRigidThicknessFace(m_interaction, face);
    }
    m_foundData.AddData(datum);
  }

  std::vector<int> plates;
  for (const auto& entry : nonRigidFaces) plates.push_back(entry.first);
  std::map<int, std::pair<int, int>> dependencyLevels;
  for (const auto& [plate, record] : m_featureDependencyRecords)
    dependencyLevels[plate] = {record.level, record.pass};
  std::sort(plates.begin(), plates.end(),
            CompareByDependencyLevel{&dependencyLevels, m_propagationLevel});
  for (auto plate = plates.rbegin(); plate != plates.rend(); ++plate) {
    int position = -1;
    if (!HasFixedLayerFace(*plate) && m_featureDependenciesDone.insert(*plate).second)
      AddRule(ThicknessFaceRule({RefDefPair(*plate, nullptr)}, ZEM::RuleTypeDoNotMove, level),
              position, nullptr);
    std::vector<int32_t> side1;
    KWMUtils::PlateAskLayerFacesBySide(version, *plate, &side1, nullptr, nullptr);
    // The toolkit reports layer faces on both sides of a plate; without one on side one there
    // is nothing to keep the face rigid to.
    if (side1.empty()) continue;
    for (int32_t face : nonRigidFaces[*plate]) {
      position = -1;
      AddRule(ThicknessFaceRule({RefDefPair(face, nullptr), RefDefPair(side1.front(), nullptr)},
                                ZEM::RuleTypeKeepRigid, level),
              position, nullptr);
    }
  }

  ApplyRuleToUnfixedEntities(ready);
  // Algorithm 1 has no behaviour graph: no rigid collections are looked for.
  GenerateCantedRules(ready, nullptr);
}

}  // namespace ZEMUNIT015
