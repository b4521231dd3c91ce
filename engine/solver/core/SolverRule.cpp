/*
 * Turns one configure rule into a node of the dimension system, keeps that node current and reads
 * its solve status back. The soft build settles the rule's internal type, lets the builder for
 * that type fill three parallel entry vectors, and makes the node from them; a hard rule is built
 * separately. The node pointer links these steps: while it is null, updates and removal do
 * nothing. A dual-condition tipping composite also enters itself in the rules of its vertices,
 * which consult it when asked for their own status.
 */
#include "solver/core/SolverRule.h"

#include "configure/base/ConfigureOptions.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/RuleNode.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

// The order matters only to a soft rule. On failure any node is withdrawn before the delete,
// because deleting the rule does not by itself take its node out of the dimension system.
SolverRule* SolverRule::Create(Solver* solver, const RuleData& data, double order) {
  auto* rule = new SolverRule(solver, data);
  const bool built = data.GetIsHardRule() ? rule->CreateHardRule() : rule->CreateRuleNode(order);
  if (built) return rule;
  rule->RemoveRuleNode();
  delete rule;
  return nullptr;
}

bool SolverRule::CreateRuleNode(double order) {
  // Leaving here keeps the configure status as it was; past this point it ends as 1 or 2.
  if (m_solver == nullptr || m_solver->GetInteraction() == nullptr) return false;
  // The answer gates only the standard build.
  const bool typeUpdated = UpdateInternalRuleType(m_ruleData);
  // The rule's entries.
  Entries entries;
  const bool built = BuildEntries(typeUpdated, entries);
  // Rules on a set are rebuilt when the set is merged into another.
  for (const std::vector<GNode*>& group : entries.geometries) {
    // Runs even when the build failed, since a builder may have appended groups before it gave up.
    for (GNode* node : group) {
      DimSysGType type = DimSysGTypePoint;
      if (node != nullptr && node->GetGType(type) && type == DimSysGTypeSet)
        m_solver->StoreRuleWaitingOnSet(m_ruleData, static_cast<Set*>(node));
    }
  }
  // One rule node over them.
  if (built) {
    m_ruleNode = RuleNode::Create(m_solver->GetDimSys(), entries.geometries, entries.types,
                                  entries.directions, order);
    if (m_ruleNode != nullptr) {
      // The node must be added first: the test below asks whether that addition produced a solver
      // node.
      m_ruleNode->AddToQSM();
      // The node stays registered with the dimension system's node list.
      if (!m_ruleNode->DoesQSMNodeExist()) m_ruleNode = nullptr;
    }
  }
  // The configure status: 2 built, 1 not.
  m_configureRuleStatus = m_ruleNode != nullptr ? 2 : 1;
  // Each vertex's do-not-move rule folds in this composite's status.
  if (m_ruleNode != nullptr &&
      m_ruleData.GetInternalRuleType() == RuleData::InternalRuleTypeDualConditionTippingComposite) {
    // The vertex rule is found by value: a do-not-move rule on the same reference, without
    // direction or special kinds, serves as the search key.
    for (const RuleData::RefDefGeometryPair& reference : m_ruleData.GetRefDefPairs()) {
      const RuleData vertexRule(ZEM::RuleTypeDoNotMove, {reference.first}, Vec(),
                                RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone, nullptr);
      if (SolverRule* user = m_solver->FindSolverRule(vertexRule))
        user->m_usingCompositeRules.push_back(this);
    }
  }
  // Tells whether the entries were built, not whether a node exists: with entries but no accepted
  // node the result is true and the status 1.
  return built;
}

bool SolverRule::BuildEntries(bool typeUpdated, Entries& entries) {
  switch (m_ruleData.GetInternalRuleType()) {
    case RuleData::InternalRuleTypeOrdinary:
      return typeUpdated && AddStandardRule(entries);
    case RuleData::InternalRuleTypeVertexTipping:
      return AddVertexTippingRule(entries);
    case RuleData::InternalRuleTypeRigidFeatureToUnder:
      return AddKeepRigidFeatureUnderRules(entries);
    case RuleData::InternalRuleTypeSpecialGeometryPair:
      return AddKeepCoincidentLineOrAxisRule(entries);
    case RuleData::InternalRuleTypePlate:
      return AddKeepCoincidentPlateConnectorRule(entries);
    case RuleData::InternalRuleTypeRigidFeatureUnderDoNotMove:
      return AddDoNotMoveRigidFeatureUnderRule(entries);
    case RuleData::InternalRuleTypeAxisLockingComposite:
      return AddAxisLockingCompositeRules(entries);
    case RuleData::InternalRuleTypeKeepCurveHeight:
      // A hard rule: it never reaches the soft build.
      return false;
    case RuleData::InternalRuleTypeProfileVertexRigidToEdge:
      return AddKeepProfileVertexRigidToEdgeRule(entries);
    case RuleData::InternalRuleTypeDualConditionTippingComposite:
      return AddDualConditionTippingCompositeRule(entries);
    case RuleData::InternalRuleTypeThicknessFacesRigidToPlate:
      return AddKeepThicknessFaceRigidToPlateRules(entries);
    case RuleData::InternalRuleTypeCornerRowConnectorDoNotRotate:
      return AddGeneralCornerRowConnectorPlaneRule(entries);
    case RuleData::InternalRuleTypePlanarAngleRelation:
      return AddPlanarAngleRelationRule(entries);
    case RuleData::InternalRuleTypeSlotdogConnectorsParallel:
      return AddSlotdogParallelRule(entries);
    case RuleData::InternalRuleTypeThicknessFaceRigidToConnector:
      return AddKeepThicknessFaceRigidToConnectorRule(entries);
    case RuleData::InternalRuleTypeWrapCutRigidToConnector:
      return AddKeepWrapCutRigidToConnectorRule(entries);
    case RuleData::InternalRuleTypePlateKeepDistance:
      return AddBendEndCapDistanceRule(entries);
    case RuleData::InternalRuleTypeKeepEllipseShape:
      return AddKeepEllipseShapeRule(entries);
    case RuleData::InternalRuleTypeConnectorDoNotMove:
      return AddDoNotMoveConnectorRule(entries);
  }
  return false;
}

void SolverRule::Update(int32_t behaviour, double order) {
  if (m_ruleNode == nullptr) return;
  switch (behaviour) {
    case Solver::RuleUpdateBehaviourRebuild:
      RemoveRuleNode();
      // A failed rebuild leaves the rule without node, status 1.
      CreateRuleNode(order);
      return;
    case Solver::RuleUpdateBehaviourUpdateOrder:
      // The node and its geometry stay as they are, unlike a rebuild, which reads the geometry
      // afresh.
      m_ruleNode->SetOrder(order);
      return;
    default:
      return;
  }
}

void SolverRule::RemoveRuleNode() {
  if (m_ruleNode == nullptr) return;
  m_ruleNode->RemoveFromQSM();
  m_ruleNode = nullptr;
}

// The rule's own node is asked first, and a true answer from it ends the search. Otherwise the
// composites using this rule are asked in turn, each through this same method, and their answers
// are folded into one status.
bool SolverRule::ComputeSolveStatus(ZEM::SolveStatus& status) const {
  status = ZEM::SolveStatusChanged;
  bool answer = false;
  // Configure algorithm 2 does not ask the solver about a node it has not configured.
  if (m_ruleNode != nullptr) {
    const ConfigureOptions* options =
        m_solver != nullptr && m_solver->GetInteraction() != nullptr
            ? m_solver->GetInteraction()->GetConfigureOptions()
            : nullptr;
    // Without options the first algorithm's behaviour applies, so the node is asked whether
    // configured or not.
    const bool secondAlgorithm =
        options != nullptr && options->GetConfigureAlgorithm() == ZEM::ConfigureAlgorithm2;
    if (!secondAlgorithm || m_ruleNode->IsConfigured()) {
      status = ZEM::SolveStatusNone;
      if (m_ruleNode->UpdateInputStatus(status)) return true;
    }
  }
  // 3, 4.
  for (SolverRule* composite : m_usingCompositeRules) {
    ZEM::SolveStatus local = ZEM::SolveStatusChanged;
    answer = composite->ComputeSolveStatus(local);
    if (!answer) continue;
    // A status of 1 gives way to whatever a composite answers, any other status only to 0.
    // Starting at 1 with composites answering 2 and then 0, the status goes 1, 2, 0 and the loop
    // ends there.
    if (status == 1) {
      status = local;
    } else if (local == 0) {
      status = local;
      return true;
    }
  }
  return answer;
}

}  // namespace ZEMUNIT015
