// Ortholocking: which faces and edges get a rule keeping them square to the reference
// directions, of which kind, and about which direction.
#include <lithocore/lx_tokens.h>

#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/RigidCollections.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Compares each reference's own direction with a set of reference directions and turns the number
// of perpendicular matches into a rule type or none. Rigid collections go first, sharing one
// context per collection so that equivalent rules are not repeated, and the remaining pairs follow
// without a context. The direction set lives on the manager and can be replaced midway by a
// profile's frame, so the order of the pairs affects the result. References are also recorded as
// canted along the way, whether or not they got a rule.
ZEM::OrthoLockingMode OrthoLockingModeOf(Interaction* session) {
  const ConfigureOptions* options = session->GetConfigureOptions();
  return options != nullptr ? options->GetOrthoLockingMode() : ZEM::OrthoLockingModeOff;
}

}  // namespace

// Fills the directions only while both containers are empty, so a profile frame written into the
// first one later survives further calls. The order Z, X, Y matters: slot 0 is the normal and
// slots 1 and 2 are the in-plane directions, as the profile code also assumes.
void ConfigureManagerBase::InitialiseOrtholockDirections() {
  if (!m_ortholockDirections.empty() || !m_ortholockBodyDirections.empty()) return;
  m_ortholockDirections = {Dir::ZAxis(), Dir::XAxis(), Dir::YAxis()};
  const ConfigureOptions* options = m_interaction->GetConfigureOptions();
  if (options == nullptr) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  for (const Reference* reference : options->GetPrinciplePlanes()) {
    if (reference->GetInstance() != nullptr) continue;
    const int32_t entity = reference->GetEntityTag();
    Dir direction;
    if (lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, &direction, nullptr, nullptr,
                           nullptr, nullptr, nullptr) == 0)
      continue;
    // Grouped by body, so that in principle plane mode an entity is measured only against planes
    // of its own body.
    m_ortholockBodyDirections[m_interaction->EntityGetParentBody(entity)].push_back(direction);
  }
}

void ConfigureManagerBase::RecordReferenceWithoutCantedRule(const RefDefPair& pair,
                                                            ZEM::Version version) {
  const int32_t entity = pair.first;
  if (!m_interaction->GetLXUtils().EntityIsFace(entity)) {
    m_cantedReferences.insert(pair);
    return;
  }
  // Thickness faces are left out here; the rule step inserts the planar ones itself.
  if (m_interaction->FaceIsThicknessFace(entity)) return;
  if (m_interaction->FaceIsLayerFace(entity) && !IsInitialSeedConnectedEntity(entity, true, false)) {
    // A layer face stands for its whole plate.
    std::vector<int32_t> faces;
    KWMUtils::PlateAskAllFaces(version, m_interaction->FaceGetPlate(entity), faces);
    for (int32_t face : faces) m_cantedReferences.emplace(face, pair.second);
    return;
  }
  m_cantedReferences.insert(pair);
}

void ConfigureManagerBase::GenerateCantedRules(std::vector<RefDefPair>& pairs,
                                               RigidCollections* collections) {
  const ZEM::OrthoLockingMode mode = OrthoLockingModeOf(m_interaction);
  if (mode == ZEM::OrthoLockingModeOff) return;
  InitialiseOrtholockDirections();
  RefDefPairSet handled;
  // Pairs settled through a collection, which the last loop must not treat again.
  const bool relationshipBased = mode == ZEM::OrthoLockingModeLocalXYZRelationshipBased;
  if ((mode == ZEM::OrthoLockingModeLocalXYZ || relationshipBased) && collections != nullptr) {
    const auto& data = collections->GetData();
    for (size_t index = 0; index < data.size(); ++index) {
      if (collections->IsCollectionIndexProcessedForOrtholocking(index)) continue;
      // A copy: the rule steps may add collections.
      std::vector<RefDefPair> collection = data[index];
      // Shared by both passes over this collection, so relationship-based rules claim their
      // direction slots before the ordinary ones.
      CantedRuleContext context;
      if (relationshipBased) {
        for (RefDefPair& pair : collection) {
          // False means the pair does not qualify for this pass and stays open for the next one.
          if (GenerateCantedRule(pair, m_ortholockBodyDirections, m_ortholockDirections, true,
                                 &context))
            handled.insert(pair);
        }
      }
      for (RefDefPair& pair : collection) {
        if (handled.count(pair) != 0) continue;
        GenerateCantedRule(pair, m_ortholockBodyDirections, m_ortholockDirections, false,
                           &context);
        handled.insert(pair);
      }
      // The mark lasts beyond this call, so a later call with the same collections skips this one.
      collections->SetCollectionIndexProcessedForOrtholocking(index);
    }
  }
  for (RefDefPair& pair : pairs) {
    if (handled.count(pair) != 0) continue;
    GenerateCantedRule(pair, m_ortholockBodyDirections, m_ortholockDirections, false, nullptr);
  }
}

// Returns false only when the relationship-based pass meets a pair that does not qualify. True
// means the pair is dealt with, which includes getting no rule at all, so callers must not read it
// as a rule having been added.
bool ConfigureManagerBase::GenerateCantedRule(RefDefPair& pair,
                                              std::map<ZEMBody, std::vector<Dir>>& bodyDirections,
                                              std::vector<Dir>& directions,
                                              bool relationshipBasedPass,
                                              CantedRuleContext* context) {
  const ZEM::OrthoLockingMode mode = OrthoLockingModeOf(m_interaction);
  const ZEM::Version version = m_interaction->GetInterfaceVersion();
  if (!ShouldGenerateCantedRule(pair)) {
    RecordReferenceWithoutCantedRule(pair, version);
    return true;
  }
  const int32_t entity = pair.first;
  Profile* profile = nullptr;
  if (mode == ZEM::OrthoLockingModeLocalXYZ && m_interaction->IsProfileWireEntity(entity, &profile) &&
      profile != nullptr && directions.size() >= 3) {
    // Later pairs of the configure are measured against the profile's frame.
    directions[0] = profile->GetPlaneNormal();
    directions[1] = profile->GetPlaneXDirection();
    directions[2] = Dir::UnitNormal(directions[0], directions[1]);
  }
  std::vector<Dir> references;
  if (mode == ZEM::OrthoLockingModePrinciplePlanes) {
    auto entry = bodyDirections.find(m_interaction->EntityGetParentBody(entity));
    // A body without principle planes leaves the list empty, so the count stays 0 and no rule is
    // wanted.
    if (entry != bodyDirections.end()) references = entry->second;
  } else {
    references = directions;
  }

  LXUtils& lx = m_interaction->GetLXUtils();
  Dir own;
  const int32_t geometryClass = lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, &own,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
  std::vector<bool> perpendicular(references.size(), false);
  int count = 0;
  Dir lastPerpendicular;
  for (size_t i = 0; i < references.size(); ++i) {
    // The tolerance is very tight, so a face that is only roughly square to a direction does not
    // count.
    if (Dir::IsPerpendicular(references[i], own, 1e-11)) {
      perpendicular[i] = true;
      ++count;
      lastPerpendicular = references[i];
    }
  }

  ZEM::RuleType type = static_cast<ZEM::RuleType>(0);
  bool wanted = false;
  // Against Z, X, Y, a plane with normal (0.6, 0.8, 0) is perpendicular to Z alone, so the count
  // is 1 and it gets an angle rule about Z. A plane with normal X is perpendicular to Z and Y, so
  // the count is 2 and its rotation is locked. A normal slanted to all three gives 0 and no rule.
  if (count == 1 &&
      (geometryClass == LX_CLASS_plane ||
       (geometryClass == LX_CLASS_line && m_interaction->IsSketchEntity(entity, nullptr)))) {
    type = ZEM::RuleTypeRelativeAngle;
    wanted = true;
  } else if (count == 2 &&
             !(pair.second == nullptr && m_redundantRuleFaces.count(entity) != 0)) {
    type = ZEM::RuleTypeDoNotRotate;
    wanted = true;
  }

  const bool relationshipBased =
      mode == ZEM::OrthoLockingModeLocalXYZRelationshipBased &&
      !m_ortholockFaceExcluder.IsExcluded(pair, m_interaction);
  // Leaves before any slot is claimed or reference recorded, so the second pass starts this pair
  // afresh.
  if (relationshipBasedPass && !relationshipBased) return false;

  if (wanted && context != nullptr) {
    const bool angle = type == ZEM::RuleTypeRelativeAngle;
    for (size_t i = 0; i < references.size() && i < 3; ++i) {
      // Finds the slot that identifies the rule: for an angle rule the direction it is
      // perpendicular to, for a rotation lock the first direction it is not perpendicular to. A
      // normal along X gives true, false, true, so slot 1 is claimed, and a second such face in
      // the collection gets no rule. Angle and rotation slots are counted separately.
      if (perpendicular[i] != angle) continue;
      bool& used = angle ? context->angleUsed[i] : context->orientationUsed[i];
      if (used)
        wanted = false;
      else
        used = true;
      break;
    }
  }

  // An ordinary rotation lock keeps the default vector; only the relationship-based one carries
  // the entity's own direction.
  Vec ruleDirection;
  if (type == ZEM::RuleTypeRelativeAngle)
    ruleDirection = lastPerpendicular;
  else if (relationshipBased)
    ruleDirection = own;

  const bool thicknessFace =
      lx.EntityIsFace(entity) && m_interaction->FaceIsThicknessFace(entity);
  if (wanted && thicknessFace && m_coincidentThicknessFaces.count(entity) != 0 &&
      (geometryClass == LX_CLASS_plane || geometryClass == LX_CLASS_cyl)) {
    // Kept per plate on the manager, so the limit of one rule per parallel direction also holds
    // across collections and calls.
    std::vector<Dir>& locked = m_plateCantedDirections[m_interaction->FaceGetPlate(entity)];
    for (const Dir& direction : locked) {
      if (Dir::IsParallel(direction, own)) {
        wanted = false;
        break;
      }
    }
    if (wanted) locked.push_back(own);
  }

  if (wanted) {
    ConfigureRule rule(pair, type, ruleDirection, -1, RuleData::CSysRuleTypeNone,
                       RuleData::PatternRuleType(0));
    if (!relationshipBased) {
      int position = -1;
      bool redundant = false;
      // A cluster is defined only for a rule that was really added and is not redundant.
      if (AddRule(rule, position, &redundant) && !redundant)
        DefineRuleCluster(
            new ConfigureRuleCluster(ConfigureRuleCluster::RuleBehaviourClassOrtholocking, rule));
    } else {
      // Relationship-based rules are hard and get no cluster here; the entity is reported to the
      // interaction instead.
      rule.SetIsHardRule(true);
      AddRule(rule);
      m_interaction->AddRelationshipOrtholockedEntity(entity);
    }
  }

  // Needed because the call below returns early for thickness faces.
  if (thicknessFace && geometryClass == LX_CLASS_plane) m_cantedReferences.insert(pair);
  RecordReferenceWithoutCantedRule(pair, version);
  return true;
}

}  // namespace ZEMUNIT015
