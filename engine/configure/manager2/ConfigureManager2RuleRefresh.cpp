// Two small steps of algorithm 2's expansion: handing a rule the solver holds back to it with
// its current priority, and dropping from a face list the faces of a face's rigid feature.
#include <algorithm>
#include <vector>

#include "configure/base/ConfigureRule.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The solver's own query for this set is not declared yet; it reads the faces its thin-wall
// thickness offsets consult.
bool IsTrackedLayerFace(const Solver* solver, int32_t face) { return solver->IsThinWallFace(face); }

}  // namespace

void ConfigureManager2::ReAddRuleToSolver(ConfigureRule& rule) {
  Solver* solver = GetSolver();
  if (solver->FindRuleNode(rule) == nullptr) return;
  int position = -1;
  ConfigureRule* equivalent = nullptr;
  if (IsAddedEquivalentRule(rule, &position))
    equivalent = &GetRules().GetRuleVector()[position];
  solver->AddOrUpdateRule(rule, Solver::RuleUpdateBehaviourRebuild,
                          rule.GetExplicitRulePriority(), equivalent);
}

void ConfigureManager2::RemoveFacesOfSameRigidFeature(int face, std::vector<int>& faces) {
  LXUtils kernel;
  if (!kernel.EntityIsFace(face)) return;
  auto given = std::find(faces.begin(), faces.end(), face);
  if (given != faces.end()) faces.erase(given);
  Interaction* session = GetInteraction();
  const int32_t feature = session->TopolGetRigidFeature(face);
  if (feature == 0) return;

  Solver* solver = GetSolver();
  const ZEM::Version version = session->GetVersion();
  // A layer face the solver does not track stands for every layer face of its plate.
  auto candidates = [&](int other) {
    std::vector<int32_t> out;
    if (session->FaceIsLayerFace(other) && solver != nullptr &&
        !IsTrackedLayerFace(solver, other))
      KWMUtils::PlateAskLayerFaces(version, session->FaceGetPlate(other), out, nullptr);
    else
      out.push_back(other);
    return out;
  };
  auto sameFeature = [&](int other) {
    if (!kernel.EntityIsFace(other)) return false;
    if (session->TopolGetRigidFeature(other) == feature) return true;
    for (int32_t candidate : candidates(other)) {
      std::vector<int32_t> dependents;
      session->EntityGetDependentRigidFeatures(candidate, dependents);
      for (int32_t dependent : dependents)
        if (dependent == feature &&
            IsConstructionCallbackAllowed(candidate, feature, true, true))
          return true;
    }
    return false;
  };
  faces.erase(std::remove_if(faces.begin(), faces.end(), sameFeature), faces.end());
}

}  // namespace ZEMUNIT015
