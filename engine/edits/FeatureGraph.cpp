#include "edits/FeatureGraph.h"

#include <kwm/kwm.h>

#include "session/Interaction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

size_t FeatureGraph::GetAllChildren(int feature, std::set<int>& children) const {
  children.clear();
  const auto found = m_nodes.find(feature);
  if (found == m_nodes.end()) return 0;
  children = found->second.children;
  return children.size();
}

void FeatureGraph::GetOrphans(std::vector<int>& orphans) const {
  orphans.clear();
  for (const auto& [feature, node] : m_nodes)
    if (node.parents.empty()) orphans.push_back(feature);
}

void FeatureGraph::AddFeature(Interaction* session, int feature) {
  if (!m_nodes.emplace(feature, Node()).second) return;
  FeatureMultipleBodyParameters* parameters = session->GetFeatureMultipleBodyParameters(feature);
  if (parameters == nullptr) return;

  // Parents: the owners of the unders that do not stay variational.
  std::vector<int32_t> unders;
  KWMUtils::FeatAskUnders(feature, *parameters, unders, nullptr);
  for (int32_t under : unders) {
    const int32_t owner = session->TopolGetFeature(under);
    if (owner == 0 || session->TopolIsRemainVariational(under)) continue;
    m_nodes[feature].parents.insert(owner);
    AddFeature(session, owner);
  }

  // Children: the features that depend on the fixed topology. The toolkit lists a topology's
  // own feature among its dependants; a feature is not its own child.
  std::vector<int32_t> topols;
  KWMUtils::FeatAskTopolsOfRole(session->GetInterfaceVersion(), feature, KWM_role_fixed_c,
                                *parameters, topols);
  for (int32_t topol : topols) {
    std::vector<int32_t> dependants;
    session->EntityGetDependentFeatures(topol, dependants);
    for (int32_t dependant : dependants) {
      if (dependant == feature) continue;
      m_nodes[feature].children.insert(dependant);
      AddFeature(session, dependant);
    }
  }
}

void FeatureGraph::RemoveFeature(int feature, std::vector<int>& newOrphans) {
  const auto found = m_nodes.find(feature);
  if (found == m_nodes.end()) return;
  for (int child : found->second.children) {
    const auto node = m_nodes.find(child);
    if (node == m_nodes.end()) continue;
    // A child that never listed the feature as a parent was an orphan already.
    if (node->second.parents.erase(feature) != 0 && node->second.parents.empty())
      newOrphans.push_back(child);
  }
  found->second.children.clear();
}

}  // namespace ZEMUNIT015
