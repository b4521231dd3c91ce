// The second configure's answers to the configure-manager interface: purity through the purity
// manager, fixed references, whether found data and rules are configured, the blend radius
// change rules of one entity and the dependent chains.
#include "configure/base/ConfigureRuleClusterBlendBehaviour.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/FoundDataMember.h"
#include "model/base/VirtualVertex.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/RuleNode.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The configure statuses the solver gives a rule it took up.
bool IsTakenUpStatus(int32_t status) { return status == 2 || status == 4; }

ConfigureRule DoNotMove(const RefDefPair& pair) {
  return ConfigureRule(pair, ZEM::RuleTypeDoNotMove, Vec(), -1, RuleData::CSysRuleTypeNone,
                       RuleData::PatternRuleTypeNone);
}

}  // namespace

bool ConfigureManager2::IsDependentBlendPure(int32_t face, double* radius) {
  return m_purityManager.IsPureDependentBlend(face, radius);
}

bool ConfigureManager2::IsDependentChamferPure(int32_t face) {
  return m_purityManager.IsPureDependentChamfer(face);
}

bool ConfigureManager2::ComparePurity(int32_t entity, const std::vector<int32_t>& first,
                                      const std::vector<int32_t>& second) {
  return m_purityManager.AreFaceListsPure(entity, &first, &second);
}

bool ConfigureManager2::IsFixedReference(const RefDefPair& pair) {
  std::vector<Reference*> references;
  GetInteraction()->FindInReferenceMap(pair.first, pair.second, references);
  if (references.size() != 1 || references[0] == nullptr) return false;
  Reference* reference = references[0];
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  for (Relation* relation : relations) {
    if (relation == nullptr || FoundDataMember::IsMembershipRelaxed(reference, relation)) continue;
    if (relation->GetType() == ZEM::RelationTypeFixed &&
        relation->GetRelationSubtype(reference) == ZEM::RelationSubtypeBoundary)
      return true;
  }
  return DetermineSupportingReferenceBehaviour(reference, nullptr) ==
         ZEM::RelationEndBehaviourTypeFixed;
}

bool ConfigureManager2::IsFoundDataInSolver(const ConfigureFoundData& datum, bool& inSolver,
                                            bool& answered) {
  answered = true;
  if (datum.GetSkipSolverCheck()) {
    inSolver = true;
    return true;
  }
  if (datum.GetType() == ConfigureFoundDataTypeVirtualVertex) {
    auto* vertex = dynamic_cast<VirtualVertex*>(datum.GetZEMObject());
    if (vertex == nullptr || m_tippingData.count(vertex->GetVirtualPointEntityTag()) != 0) {
      inSolver = false;
      return true;
    }
  }
  if (!m_solver->GetKSVConfigureStatusIsAvailable()) {
    inSolver = datum.IsEffectivelyInSolver(m_solver);
    return true;
  }
  ConfigureFoundData asked = datum;
  answered = m_purityManager.IsFoundDataConfiguredByConnections(&asked, inSolver);
  if (answered) datum.IsConfigured(*m_solver, inSolver);
  return true;
}

bool ConfigureManager2::GetRuleInSolverStatus(const ConfigureRule& rule, bool& configured) {
  int position = -1;
  if (!GetRulePosition(rule, position) || position < 0) return false;
  const ConfigureRule& added = m_rules.GetAddedRule(rule);
  const int32_t status = m_solver->GetConfigureRuleStatus(added);
  if (m_solver->GetKSVConfigureStatusIsAvailable()) {
    RuleNode* node = IsTakenUpStatus(status) ? m_solver->FindRuleNode(added) : nullptr;
    configured = node != nullptr && node->IsConfigured();
  } else {
    configured = IsTakenUpStatus(status);
  }
  return true;
}

void ConfigureManager2::FixEntity(int32_t tag) {
  auto found = m_blendRadiusChangeRuleFaces.find(tag);
  if (found == m_blendRadiusChangeRuleFaces.end() || found->second.made) return;
  BlendRadiusChangeRuleData& data = found->second;
  const RefDefPair pair(tag, nullptr);
  if (!data.blends.empty()) {
    ConfigureRule rule = DoNotMove(pair);
    if (data.onChain) {
      rule.SetIsHardRule(true);
      AddRule(rule);
    } else {
      std::vector<ConfigureRule> rules{rule};
      AddRule(rule);
      for (int32_t blend : data.blends)
        DefineRuleCluster(new ConfigureRuleClusterBlendBehaviour(
            ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_BlendRadius, rules, blend));
    }
    data.made = true;
  }
  if (data.blend != 0) {
    // The blend's axis stays; its radius is free to change.
    ConfigureRule rule = DoNotMove(pair);
    rule.SetRefDefGeometrySubType(pair, GeometrySubtypeAxis);
    std::vector<ConfigureRule> rules{rule};
    auto* cluster = new ConfigureRuleClusterBlendBehaviour(
        ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_BlendRadius, rules, data.blend);
    AddRule(rule);
    DefineRuleCluster(cluster);
    data.made = true;
  }
}

bool ConfigureManager2::IsMultipleBodyFeatureEntity(ZEM::Version version, int face, int entity) {
  const ZEMBody body = m_interaction->EntityGetParentBody(entity);
  FeatureMultipleBodyParameters* parameters = m_interaction->GetFeatureMultipleBodyParameters(entity);
  // The toolkit's queries name the face they found; only the answer counts here.
  int32_t found = face;
  if (body.FindPlatesById(version, 0, nullptr) > 0)
    return parameters != nullptr &&
           KWMUtils::FeatsOfTypeForFace(version, entity, *parameters, found);
  if (m_interaction->GetLXUtils().EntityIsPlanarFace(face))
    return parameters != nullptr &&
           KWMUtils::FeatUndersOfPlanarFaces(version, entity, *parameters, found);
  return false;
}

void ConfigureManager2::MergeDependentChains() {
  const std::set<int> configured = m_allConfiguredFaces;
  for (int entity : configured) FindDependentChain(entity, nullptr);
}

// The base's walk through the entity's dependent features, sharing its visited set: a chain of
// more than one entity joins the dependent chains.
void ConfigureManager2::FindDependentChain(int entity, std::set<int>* out) {
  std::set<int> chain;
  CollectFacesWithCoincidentUnders(entity, chain);
  if (out != nullptr) out->insert(chain.begin(), chain.end());
  if (chain.size() > 1) m_dependentChains.emplace_back(chain.begin(), chain.end());
}

}  // namespace ZEMUNIT015
