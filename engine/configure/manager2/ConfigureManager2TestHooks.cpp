// The hooks through which tests drive single stages of the configure and read its bookkeeping;
// those with a few lines of their own.
#include <lithocore/lx.h>

#include <map>
#include <set>
#include <vector>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/OffsetData.h"
#include "configure/base/ReblendChain.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

namespace {

// The behaviour class of the keep-ellipse-shape cluster; the cluster enumeration names none.
constexpr auto kKeepEllipseShapeClusterClass =
    static_cast<ConfigureRuleCluster::ClusterBehaviourClass>(22);

}  // namespace

// ---- Purity manager ----

bool ConfigureManager2::TestEntityIsImpure(int entity, int plate, bool acceptSupportedEndData,
                                           bool checkSubEntities) {
  bool impure = false;
  m_purityManager.EntityIsImpure(entity, impure, plate, acceptSupportedEndData, checkSubEntities,
                                 true, true);
  return impure;
}

bool ConfigureManager2::TestIsPureZEMEntity(int entity, bool strict, Object* excludedOwner,
                                            bool checkDependentBlends, int plate,
                                            bool acceptSupportedEndData, bool checkSubEntities,
                                            bool acceptConnectable) {
  return m_purityManager.IsPureZEMEntity(entity, strict, excludedOwner, checkDependentBlends,
                                         plate, acceptSupportedEndData, checkSubEntities,
                                         acceptConnectable);
}

bool ConfigureManager2::TestIsPureZEMEntityObjectCheck(int entity, bool strict) {
  return m_purityManager.IsPureZEMEntityObjectCheck(entity, strict, nullptr, false, true, 0);
}

void ConfigureManager2::TestProfileVertexGetEquivalentPurityEntities(int vertex,
                                                                     std::vector<int>& out) {
  m_purityManager.ProfileVertexGetEquivalentPurityEntities(vertex, out);
}

bool ConfigureManager2::TestIsPureDependentFacePatternPosition(const PatternPosition& position) {
  return !m_purityManager.IsImpureDependentFacePatternPosition(position);
}

PureConnectionSearcher* ConfigureManager2::TestGetPureConnectionSearcher() {
  return m_purityManager.TestGetPureConnectionSearcher();
}

const std::set<int>& ConfigureManager2::TestGetProcessedForDependentBlends() const {
  return m_purityManager.TestGetProcessedForDependentBlends();
}

std::set<int> ConfigureManager2::TestGetProcessedForPureExpansion() const {
  return m_purityManager.TestGetProcessedForPureExpansion();
}

void ConfigureManager2::TestUpdateDependentChamferData(int entity, std::vector<int>& next) {
  m_purityManager.TestUpdateDependentChamferData(entity, next);
}

// ---- Stages ----

int ConfigureManager2::TestAddDNMToFeatureUnderSet(ZEM::Version version, int feature,
                                                   int under) {
  const size_t before = m_rules.GetRuleVector().size();
  AddDNMToFeatureUnderSet(version, feature, under);
  const size_t after = m_rules.GetRuleVector().size();
  return after == before + 1 ? static_cast<int>(before) : -1;
}

void ConfigureManager2::TestAddRadiusChangingPlatesFromFramework(int face, std::set<int>& plates) {
  std::vector<int> candidates;
  WalkedClasses walked;
  AddFrameworkFoundCandidatesForBehaviourGroup(face, false, true, candidates, walked);
  plates.insert(candidates.begin(), candidates.end());
}

void ConfigureManager2::TestExhaustiveRigidAndInstancePropagation(
    const RefDefPair& seed, std::vector<RefDefPair>& reached, std::vector<RefDefPair>* processed) {
  ExhaustiveRigidAndInstancePropagation(seed, reached);
  if (processed != nullptr)
    processed->assign(m_processedRefsForRigidExpansion.begin(),
                      m_processedRefsForRigidExpansion.end());
}

void ConfigureManager2::TestDefineRuleClusterAndAddRules(ConfigureRuleCluster* cluster) {
  DefineRuleCluster(cluster);
  ConfigureRule* first = cluster->GetRule(0);
  if (first == nullptr) return;
  int position = -1;
  if (!ConfigureManagerBase::AddRule(*first, position, nullptr) || position < 0) return;
  AddRuleToSolver(m_rules.GetRuleVector()[static_cast<size_t>(position)]);
}

void ConfigureManager2::TestAddConnectedEllipseKeepShapeConstruction(int entity) {
  Interaction* session = GetInteraction();
  if (session->GetProfiles().empty() && session->GetSketches().empty()) return;
  LXUtils lx;
  if (!lx.EntityIsEdge(entity) || lx.EntityAskGeometryClass(entity) != LX_CLASS_ellipse) return;
  ConfigureRule rule = ConfigureRule::CreateKeepEllipseShapeRule({entity, nullptr});
  AddRule(rule);
  DefineRuleCluster(new ConfigureRuleCluster(kKeepEllipseShapeClusterClass, rule));
}

void ConfigureManager2::TestAddOffsetData(const OffsetData& offset) {
  TestGetConfigureConnectionArray()->AddOffsetData(offset);
}

void ConfigureManager2::TestAddDependentChain(int entity, std::vector<int> faces) {
  // The array makes the chain of the faces with radius 0 itself.
  TestGetConfigureConnectionArray()->AddDependentReblendChain(entity, faces);
}

// ---- Bookkeeping ----

std::vector<int> ConfigureManager2::TestGetDefiningEndsForProfileEdge(int edge) const {
  auto entry = m_definingEndsForProfileEdge.find(edge);
  return entry != m_definingEndsForProfileEdge.end() ? entry->second : std::vector<int>();
}

std::set<int> ConfigureManager2::TestGetEffectivelySelectedEntities() const {
  std::set<int> tags;
  for (const RefDefPair& pair : m_effectivelySelected) tags.insert(pair.first);
  return tags;
}

namespace {

// Calls visit with each impure dependent connection of the kind under a configure connections'
// face.
template <class Visit>
void ForEachImpureDependentOfType(ConfigureConnectionArray& connections,
                                  ConfigureConnectionType type, const Visit& visit) {
  std::vector<int32_t> faces;
  connections.GetAllFaces(faces);
  for (int32_t face : faces) {
    ConfigureConnectionArray::ConnectionList dependents;
    connections.GetDependentObjectsOfType(face, type, &dependents);
    for (const ConfigureConnection* connection : dependents)
      if (connection != nullptr &&
          connection->GetPurity() == ConfigureConnectionPurityStatusImpure)
        visit(face, *connection);
  }
}

}  // namespace

std::set<int> ConfigureManager2::TestGetConnectingShellFaces() {
  std::set<int> shell;
  ForEachImpureDependentOfType(*TestGetConfigureConnectionArray(), ConfigureConnectionTypeOffset,
                               [&](int32_t, const ConfigureConnection& connection) {
                                 std::vector<int32_t> faces;
                                 connection.GetEntities(faces);
                                 shell.insert(faces.begin(), faces.end());
                               });
  return shell;
}

void ConfigureManager2::TestGetConnectingUnderBlendMap(std::map<int, std::set<int>>& out) {
  out.clear();
  ForEachImpureDependentOfType(
      *TestGetConfigureConnectionArray(), ConfigureConnectionTypeDependentBlend,
      [&](int32_t face, const ConfigureConnection& connection) {
        std::vector<int32_t> blends;
        connection.GetEntities(blends);
        for (int32_t blend : blends) {
          out[face].insert(blend);
          out[blend].insert(face);
        }
      });
}

// ---- Profile entities and the solver ----

std::vector<int> ConfigureManager2::TestProfileEntityGetGeometricallyRelatedEntities(
    int entity, ZEM::GeometricFindRelationshipType type) {
  std::vector<int> related;
  LXUtils lx;
  Interaction* session = GetInteraction();
  if (lx.EntityIsVertex(entity)) {
    if (type == ZEM::GeometricFindRelationshipTypeIdentical) {
      std::vector<int32_t> identical;
      session->GetIdenticalEntityCache().GetIdenticalEntities(entity, identical);
      related.assign(identical.begin(), identical.end());
    } else if (type == ZEM::GeometricFindRelationshipTypeLiesOnEdge) {
      std::vector<int32_t> partners;
      session->GetIdenticalEntityCache().CollectIdenticalEntities(entity, partners, nullptr);
      related.assign(partners.begin(), partners.end());
    } else if (type == ZEM::GeometricFindRelationshipTypeTangentAtEdge) {
      std::set<int> edges;
      ProfileVertexGetGeometricallyRelatedEntities(entity, false, &edges);
      related.assign(edges.begin(), edges.end());
    }
  } else if (lx.EntityIsEdge(entity) && type == ZEM::GeometricFindRelationshipTypeTangentAtEdge) {
    ProfileEdgeGetGeometricallyRelatedEntities(entity, true, related, nullptr, nullptr);
  }
  return related;
}

DimSysConfigureResult ConfigureManager2::TestKSVConfigure(ConfigureCallbackHandler* handler) {
  return m_solver->KSVConfigure(*handler);
}

}  // namespace ZEMUNIT015
