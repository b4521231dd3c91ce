// Procedural features turned into found data, once per configure. A complex feature first runs
// the host's construction callback: the objects it reports are recorded with the references they
// lead to, its rules and equations are taken over, and the thickness faces its construction
// touches are held in place. A rigid feature is held by its owning rigid feature.
#include <lithocore/lx.h>

#include <set>
#include <utility>
#include <vector>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"
#include "toolkit/KWMUtils.h"

#include <zem/Array.h>

namespace ZEMUNIT015 {

namespace {

void AppendIfPresent(Reference* reference, std::vector<Reference*>& out) {
  if (reference != nullptr) out.push_back(reference);
}

// The thickness faces at a vertex, along an edge, or the face itself.
void CollectTouchedThicknessFaces(Interaction* session, LXUtils& lx, int32_t entity,
                                  std::set<int32_t>& out) {
  // An entity that is not a vertex, edge or face leaves this list empty, so nothing is added for
  // it.
  std::vector<int32_t> faces;
  switch (lx.EntityAskClass(entity)) {
    case LX_CLASS_vertex:
      lx.VertexAskFaces(entity, faces);
      break;
    case LX_CLASS_edge:
      lx.EdgeAskFaces(entity, faces);
      break;
    case LX_CLASS_face:
      faces.push_back(entity);
      break;
    default:
      break;
  }
  // Tag 0 is skipped, and the set drops repeats. A vertex where three thickness faces meet and an
  // edge between two of them offer five entries but leave three faces.
  for (int32_t face : faces)
    if (face != 0 && session->FaceIsThicknessFace(face)) out.insert(face);
}

}  // namespace

// Stores the datum first and then passes the stored entry to the solver. False means either step
// refused it; the configure result is set here only for a solver refusal.
bool ConfigureManager2::AddFoundDataThenAddToSolver(const ConfigureFoundData& datum) {
  if (!TestAddFoundData(datum)) return false;
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  // TestAddFoundData has just returned true, so the entry at the back is taken to be this datum.
  // Nothing may be added between the two calls, or the solver would receive another entry.
  if (m_solver->AddFoundData(m_foundData.GetDataVector().back(), &code))
    return true;
  SetConfigureResult(code);
  return false;
}

// Runs the callback if it is allowed, sorts the reported objects by type while gathering their
// references, then applies rules, equations and held faces in that order, and last of all adds the
// feature's own datum. True also covers a feature whose processing has already begun. False comes
// from a failed callback, an object of an unexpected type or equations that could not be stored.
bool ConfigureManager2::ProcessComplexProceduralFeature(int feature) {
  // Inserted before the callback, so that a re-entrant call does not run the feature twice.
  if (!m_processedCPFs.insert(feature).second) return true;
  Interaction* session = GetInteraction();

  // A feature whose callback is not allowed skips straight to its datum and still becomes found
  // data.
  if (IsCPFConstructionCallbackAllowed(feature)) {
    ZEM::Array<int> entities;
    ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>> equations;
    const ZEM::ResultType callbackResult = CPFConstructionCallback(feature, entities, equations);
    // The callback's own code becomes the configure result, and none of the lists it filled are
    // read.
    if (callbackResult != ZEM::ResultTypeSuccess) {
      SetConfigureResult(callbackResult);
      return false;
    }

    if (entities.GetSize() != 0) {
      // Null parameters leave bendFaces empty, which counts as a feature without bend faces.
      FeatureMultipleBodyParameters* parameters = session->GetFeatureMultipleBodyParameters(feature);
      std::vector<int32_t> bendFaces;
      if (parameters != nullptr)
        KWMUtils::FeatFindBendFaces(session->GetVersion(), feature, *parameters, bendFaces, nullptr,
                                    nullptr);
      // The objects are handed over only for a feature with bend faces, but the rebuild below is
      // requested for a callback that reported at least one entity. The hand-over comes first so
      // that the request follows the new objects.
      if (!bendFaces.empty()) m_ortholockFaceExcluder.AddConstructionCallbackObjects(entities);
      m_ortholockFaceExcluder.RequestRebuildAndClearExcludedList();
    }

    // Both lists are only filled in the loop and used after it, so an unexpected object ends the
    // call before a rule is mapped or a face is held.
    std::vector<Reference*> references;
    std::vector<Rule*> rules;
    for (int i = 0; i < entities.GetSize(); ++i) {
      TaggedEntity* object = session->GetTagManager()->FindTaggedEntityFromTag(entities[i]);
      // A tag that finds no object gets type 0 instead of being dereferenced.
      const uint32_t type = object != nullptr ? object->GetObjectType() : 0;
      switch (type) {
        case Relation::kObjectType: {
          auto* relation = static_cast<Relation*>(object);
          session->AddCallbackCreatedObject(relation);
          // Ties the relation to the feature whose callback reported it.
          relation->SetCPF(feature);
          references.insert(references.end(), relation->GetReferences().begin(),
                            relation->GetReferences().end());
          break;
        }
        case Rule::kObjectType: {
          auto* rule = static_cast<Rule*>(object);
          // Kept for one MapExistingRules call after the loop, so the rules are mapped together
          // and not one at a time.
          rules.push_back(rule);
          session->AddCallbackCreatedObject(rule);
          references.insert(references.end(), rule->GetReferences().begin(),
                            rule->GetReferences().end());
          break;
        }
        case CoordinateSystem::kObjectType: {
          auto* system = static_cast<CoordinateSystem*>(object);
          session->AddCallbackCreatedObject(system);
          // An origin or axis may be absent; the helper keeps null pointers out of the list.
          AppendIfPresent(system->GetOrigin(), references);
          AppendIfPresent(system->GetXAxis(), references);
          AppendIfPresent(system->GetYAxis(), references);
          AppendIfPresent(system->GetZAxis(), references);
          break;
        }
        case BendConstruction::kObjectType: {
          auto* bend = static_cast<BendConstruction*>(object);
          session->AddCallbackCreatedObject(bend);
          // The map holds one bend per feature, the last one reported, whereas plates are appended
          // to a list per feature.
          m_featureBendConstructions[feature] = bend;
          AppendIfPresent(bend->GetInnerGeometry(), references);
          AppendIfPresent(bend->GetOuterGeometry(), references);
          break;
        }
        case PlateConstruction::kObjectType: {
          auto* plate = static_cast<PlateConstruction*>(object);
          session->AddCallbackCreatedObject(plate);
          m_featurePlateConstructions[feature].push_back(plate);
          // The heal plane depends on the connector determined for this feature, so it is looked
          // up per feature and may be null.
          AppendIfPresent(plate->GetHealPlane(session->DetermineConnectorForCPF(feature)),
                          references);
          break;
        }
        default:
          // One object of another type ends the whole feature with this result, even if the
          // objects before it were accepted.
          SetConfigureResult(ZEM::ResultTypeCallbackObjectNotRelationOrRule);
          return false;
      }
    }

    MapExistingRules(rules, false, -1);
    if (!StoreRelationEquations(equations)) return false;

    LXUtils lx;
    std::set<int32_t> thicknessFaces;
    for (Reference* reference : references) {
      // The helper filtered its own additions, but the lists copied from relations and rules come
      // in whole, so null is tested again here.
      if (reference == nullptr) continue;
      // The pair is recorded for every non-null reference, including those to entities that are
      // not topology. Only vertices, edges and faces go on to the thickness face search.
      m_cpfConstructionEntities[feature].insert(reference->GetRefDefPair());
      const int32_t entity = reference->GetEntityTag();
      if (lx.EntityIsVertexEdgeOrFace(entity))
        CollectTouchedThicknessFaces(session, lx, entity, thicknessFaces);
    }
    // Faces were gathered over all references first, so a face touched by several of them gets one
    // rule.
    for (int32_t face : thicknessFaces) {
      ConfigureRule rule(RefDefPair(face, nullptr), ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), -1,
                               RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
      int position = -1;
      bool redundant = false;
      // A cluster is defined only for a rule that was added and is not redundant. A refused or
      // redundant rule leaves its face without a new cluster.
      if (AddRule(rule, position, &redundant) && !redundant)
        DefineRuleCluster(
            new ConfigureRuleCluster(ConfigureRuleCluster::RuleBehaviourClassTipping, rule));
    }
  }

  ConfigureFoundData datum(ConfigureFoundDataTypeFeature, feature, false, 0);
  // Indexing the map creates an empty set when the callback did not run or led to no references.
  // The set is attached before the datum is handed over, because the stored entry is what the
  // solver receives.
  datum.SetEntitiesUsedInFeatureCallback(m_cpfConstructionEntities[feature]);
  AddFoundDataThenAddToSolver(datum);
  return true;
}

// Adds the feature as found data and then, if it has an owning rigid feature, holds that owner
// with a hidden rule. A repeat call does nothing, and there is no result to report to the caller.
void ConfigureManager2::ProcessRigidProceduralFeature(int feature) {
  if (!m_processedRPFs.insert(feature).second) return;
  ConfigureFoundData datum(ConfigureFoundDataTypeFeature, feature, false, 0);
  // The flag records whether the feature is among the implied patterns; it is read back below and
  // passed on to the construction face set-up.
  datum.SetFoundSolverFlag(m_impliedPatterns.count(feature) != 0);
  datum.SetDefineRPFUnderRigidity(false);
  const bool implied = datum.GetFoundSolverFlag();
  // The graph learns of the feature before its datum goes to the solver, and keeps it even if the
  // datum is refused.
  GetBehaviourGraph()->AddRigidProceduralFeature(feature);
  if (!AddFoundDataThenAddToSolver(datum)) return;

  int32_t owner = 0;
  // Without an owner there is nothing to hold, so the feature ends as found data alone.
  if (!GetInteraction()->HasOwningRigidFeature(feature, &owner, nullptr, nullptr)) return;
  std::vector<RefDefPair> pairs{RefDefPair(owner, nullptr)};
  ConfigureRule rule(pairs, ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), -1, RuleData::CSysRuleTypeNone);
  // Both flags are set before AddRule and before the rule is copied into the vector below; set
  // later, they would be missing from the cluster's copy.
  rule.SetIsExternallyVisible(false);
  rule.SetIsForAsymmetricBond(true);
  AddRule(rule);
  std::vector<ConfigureRule> rules{rule};
  DefineRuleCluster(new ConfigureRuleCluster(
      ConfigureRuleCluster::RuleBehaviourClassAsymmetricActivation_RPF, rules));
  // Runs after the owner's rule and cluster are in place, and uses the owner found above.
  SetUpCPFConstructionFace(owner, feature, implied);
  GenerateRigidFeatureCSysRules(feature, owner, 0);
}

}  // namespace ZEMUNIT015
