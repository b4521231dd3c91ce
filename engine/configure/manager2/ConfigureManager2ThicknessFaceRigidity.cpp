// Thickness-face rigidity in the second configure: the contour flanges sharing top-row thickness
// faces and the rigidity recorded for them, a column's thickness faces, the rules and clusters
// that keep thickness faces rigid to their plate or to their wrap cut's connector, and what the
// solve decided for them.
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterThicknessFaceRigidity.h"
#include "configure/base/ConfigureRuleClusterWrapCutConnectorRigidity.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Pattern.h"
#include "model/objects/WrapCut.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The flanges reached from the faces through shared top-row thickness faces; the rigidity
// recorded for the first of them in the set's order, when there is one.
template <typename FlangeSet, typename RigidityMap>
void CollectTopRowFlanges(ConfigureManagerBase& manager, const RigidityMap& recorded,
                          const std::vector<int>& faces, FlangeSet& flanges,
                          ThicknessFacesRigidity& rigidity) {
  // With no contour flanges in the interaction there is nothing to walk, and both outputs keep
  // what the caller put in them.
  if (manager.GetInteraction()->GetContourFlanges().empty()) return;
  // The walk goes outwards layer by layer, and these two sets are what make it end: a flange can
  // hand back the very faces it was reached from. If face 10 leads to a flange whose columns give
  // 10 and 11, the next layer holds both, 10 is dropped here and only 11 is looked up.
  std::set<int> seenFaces;
  std::set<ContourFlange*> seenFlanges;
  std::vector<int> layer = faces;
  while (!layer.empty()) {
    std::vector<int> next;
    for (int face : layer) {
      if (!seenFaces.insert(face).second) continue;
      ConfigureManagerBase::ContourFlangePositions* positions = nullptr;
      // A face without a recorded position in a contour flange ends its branch; the other faces of
      // the layer still go on.
      if (!manager.GetContourFlangeThicknessFacePosition(face, &positions) || positions == nullptr)
        continue;
      for (const auto& position : *positions) {
        ContourFlange* flange = position.first;
        if (flange == nullptr || !seenFlanges.insert(flange).second) continue;
        flanges.insert(flange);
        // The top-row faces of all columns are gathered, not just those of the column the face was
        // found in, so the decision spreads along the whole flange.
        for (int column = 0; column < flange->GetNumColumns(); ++column)
          flange->GetTopRowThicknessFaceTagsForColumn(column, next);
      }
    }
    layer.swap(next);
  }
  if (flanges.empty()) return;
  // ProcessThicknessFacesRigidity records one value under every flange of a group, so the first
  // member stands for the rest. When nothing is recorded, rigidity is left alone, and the caller
  // recognises that by its own starting value.
  auto found = recorded.find(*flanges.begin());
  if (found != recorded.end()) rigidity = found->second;
}

}  // namespace

void ConfigureManager2::DetermineContourFlangesForTopRowThicknessRigidityDecision(
    std::vector<int>& faces, std::set<ContourFlange*, TaggedEntityPtrLessThan>& flanges,
    ThicknessFacesRigidity& rigidity) {
  CollectTopRowFlanges(*this, m_contourFlangeThicknessFacesRigidity, faces, flanges, rigidity);
}

void ConfigureManager2::DetermineContourFlangesForTopRowThicknessRigidityDecision(
    std::vector<int>& faces, std::set<ContourFlange*>& flanges, ThicknessFacesRigidity& rigidity) {
  CollectTopRowFlanges(*this, m_contourFlangeThicknessFacesRigidity, faces, flanges, rigidity);
}

// Asks the purity manager about one column's top-row faces together with the faces coincident with
// them. A column without such faces is a success that leaves *rigidity untouched, so the caller
// must set a starting value first.
bool ConfigureManager2::DetermineContourFlangeColumnThicknessFacesRigidity(
    ContourFlange* flange, int column, int tag, ThicknessFacesRigidity* rigidity) {
  if (flange == nullptr || rigidity == nullptr) return false;
  std::vector<int> faces;
  flange->GetTopRowThicknessFaceTagsForColumn(column, faces);
  if (faces.empty()) return true;
  const ZEM::Version version = GetInteraction()->GetVersion();
  // The count is fixed before the loop because the list grows inside it. Only the column's own
  // faces are searched for coincident ones: two own faces with one new coincident face each give
  // two searches and four faces in the question.
  const size_t own = faces.size();
  for (size_t i = 0; i < own; ++i) {
    std::vector<int32_t> coincident;
    KWMUtils::FaceFindCoincidentFaces(version, faces[i], coincident, false, true);
    // A coincident face already in the list is not added again, which also covers two own faces
    // that coincide with each other.
    for (int32_t face : coincident)
      if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
  }
  return m_purityManager.DetermineThicknessFacesRigidity(faces, tag, *rigidity);
}

void ConfigureManager2::AddCoincidentThicknessFaceConnections(const std::vector<int>& faces,
                                                              int plate) {
  m_coincidentThicknessFaces.insert(faces.begin(), faces.end());
  ProcessThicknessFacesRigidity(faces, plate);
}

// Serves the deferred outcome of ProcessThicknessFacesRigidity: rather than fixing the faces now,
// each analytic face gets a rule to stay rigid to its plate, wrapped in a cluster, and the solve
// settles it.
void ConfigureManager2::CreateThicknessFaceRigidityClusters(const std::vector<int>& faces,
                                                            int plate) {
  Interaction* session = GetInteraction();
  LXUtils lx;
  const ConfigureOptions* options = session->GetConfigureOptions();
  const bool behaviourOn =
      options != nullptr &&
      options->GetRuleBehaviour(ZEM::ConfigureRuleBehaviourTypeThicknessFaceRigidity);
  for (int face : faces) {
    if (!lx.FaceIsAnalytic(face)) continue;
    std::vector<RefDefPair> group{RefDefPair(face, nullptr)};
    std::vector<Reference*> references;
    session->FindInReferenceMap(face, nullptr, references);
    // Patterned thickness faces join the group only with the behaviour on and exactly one
    // reference to the face. Otherwise the group stays the single face.
    if (behaviourOn && references.size() == 1) {
      std::vector<Pattern*> patterns;
      references.front()->GetFilteredFacePatterns(patterns);
      for (Pattern* pattern : patterns) {
        std::vector<int32_t> patterned;
        pattern->GetFilteredFaces(patterned);
        for (int32_t other : patterned)
          if (other != face && session->FaceIsThicknessFace(other))
            group.emplace_back(other, nullptr);
      }
    }
    // The set collects the distinct owning plates and keeps the solver from being asked twice
    // about one. For owners 5, 5 and 7 it is asked about 5 and 7; once an answer is no, the
    // remaining owners are collected but not asked about.
    std::set<int> plates;
    bool usable = true;
    for (const RefDefPair& member : group) {
      const int owner = session->FaceGetPlate(member.first);
      if (!plates.insert(owner).second || !usable) continue;
      usable = m_solver->IsPlateInSolver(owner);
    }
    // One plate outside the solver drops the rule for the whole group, not just for the faces on
    // that plate.
    if (!usable) continue;
    ConfigureRule rule = ConfigureRule::CreateKeepThicknessFaceRigidToPlateRule(group);
    // A cluster is defined only for a rule that AddRule accepted.
    if (!AddRule(rule)) continue;
    std::vector<ConfigureRule> rules{rule};
    DefineRuleCluster(new ConfigureRuleClusterThicknessFaceRigidity(
        ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_SMThicknessFaceRigidity, rules,
        group, plates));
  }
  // Runs once for the plate passed in, even when no face above produced a rule.
  AddContourFlangePlateDoNotMove(plate);
}

// Works in two passes: a rule for each analytic cut face towards the connector, then one rule for
// each distinct wrap cut and connector. Only the first wrap cut of a face and the first connector
// of that wrap cut are used.
void ConfigureManager2::CreateWrapCutRigidityClusters(const std::vector<int>& faces) {
  Interaction* session = GetInteraction();
  LXUtils lx;
  // Being a set, this folds the faces of one wrap cut together. Three faces of wrap cut 40 with
  // first connector 8 give three face rules but a single entry (40, 8).
  std::set<std::pair<int, int>> pending;
  for (int face : faces) {
    std::vector<WrapCut*> wrapCuts;
    if (!lx.FaceIsAnalytic(face) || !session->FaceGetWrapCuts(face, wrapCuts) ||
        wrapCuts.empty() || wrapCuts.front() == nullptr)
      continue;
    WrapCut* wrapCut = wrapCuts.front();
    std::vector<int32_t> connectors;
    wrapCut->GetConnectors(connectors);
    if (connectors.empty()) continue;
    ConfigureRule rule = ConfigureRule::CreateKeepThicknessFaceRigidToConnectorRule(
        {RefDefPair(face, nullptr)}, connectors.front(), wrapCut->GetTag());
    // A face whose rule is not accepted adds nothing to pending, so a wrap cut none of whose faces
    // got a rule gets no connector rule from this call either.
    if (!AddRule(rule)) continue;
    DefineRuleCluster(new ConfigureRuleCluster(
        ConfigureRuleCluster::ClusterBehaviourClassObjectBehaviour_WrapCutFaceRigidity, rule));
    pending.emplace(wrapCut->GetTag(), connectors.front());
  }
  for (const std::pair<int, int>& entry : pending) {
    // The member set remembers pairs between calls, so a later call with other faces of the same
    // wrap cut does not make the connector rule again.
    if (!m_wrapCutConnectors.insert(entry).second) continue;
    ConfigureRule rule = ConfigureRule::CreateKeepWrapCutRigidToConnectorRule(entry.first,
                                                                              entry.second);
    rule.SetIsExternallyVisible(false);
    if (!AddRule(rule)) continue;
    DefineRuleCluster(new ConfigureRuleClusterWrapCutConnectorRigidity(
        ConfigureRuleCluster::ClusterBehaviourClassObjectBehaviour_WrapCutConnectorRigidity,
        rule));
  }
}

// Carries the solver's verdict on the keep-rigid rules back to the faces. The internal rule type
// decides whether the result is stored as that of a wrap cut face or of a plate's thickness face.
void ConfigureManager2::StoreThicknessFaceRigidityResults() {
  Interaction* session = GetInteraction();
  Solver* solver = GetSolver();
  for (const ConfigureRule& rule : GetRules().GetRuleVector()) {
    if (rule.GetType() != ZEM::RuleTypeKeepRigid) continue;
    const bool toConnector =
        rule.GetInternalRuleType() == RuleData::InternalRuleTypeThicknessFaceRigidToConnector;
    for (const RuleData::RefDefGeometryPair& entry : rule.GetRefDefPairs()) {
      const int face = entry.first.first;
      // A keep-rigid rule can hold pairs that are not thickness faces; these are passed over.
      if (!LXUtils().EntityIsFace(face) || !session->FaceIsThicknessFace(face)) continue;
      bool configured = false;
      // A rule that was not configured says nothing about the face, so its stored result is left
      // as it was.
      if (!IsRuleConfigured(rule, configured) || !configured) continue;
      // Failure is stored as well as success, so the face ends up with the outcome of this solve
      // either way.
      const bool solved = rule.WasSolved(solver);
      if (toConnector)
        Interaction::SetRigidIfPossibleWrapCutFace(session, face, solved);
      else
        Interaction::SetRigidIfPossibleThicknessFace(session, face, solved);
    }
  }
}

}  // namespace ZEMUNIT015
