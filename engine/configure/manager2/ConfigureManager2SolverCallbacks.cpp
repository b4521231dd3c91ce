// What configure algorithm 2 answers while the solver runs its own configure: supports and
// direct conditions expanded on request, and every rule handed to the solver as it is added.
#include <zem/StaticData.h>

#include <exception>
#include <vector>

#include "configure/base/BlendRadiusChangeRuleData.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/manager2/ConfigureManager2.h"
#include "model/base/Reference.h"
#include "model/structure/CoordinateSystem.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Instance.h"
#include "model/objects/PatternPosition.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/Plate2.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GeometryBase.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Answers the callback; an escaping error must not cross the solver's frames, so it answers as
// a failure with result 5.
template <typename Answer>
bool Guarded(ConfigureManagerBase& manager, Answer&& answer) {
  try {
    return answer();
  } catch (const std::exception&) {
    manager.SetConfigureResult(ZEM::ResultTypeFailure);
    return false;
  }
}

bool ProcessWrapCuts(ConfigureManager2& manager, const std::vector<WrapCut*>& wrapCuts) {
  for (WrapCut* wrapCut : wrapCuts)
    if (!manager.ProcessWrapCut(wrapCut)) return false;
  return true;
}

}  // namespace

// ---- Adding rules ----

bool ConfigureManager2::AddRule(const ConfigureRule& rule, int& position, bool* addedRedundant) {
  if (!ConfigureManagerBase::AddRule(rule, position, addedRedundant)) return false;
  ConfigureRule passed = rule;
  AddRuleToSolver(passed);
  return true;
}

void ConfigureManager2::AddRuleToSolver(ConfigureRule& rule) {
  if (m_solver->FindSolverRule(rule.GetRuleData()) != nullptr) return;
  GetBehaviourGraph()->AddRule(rule);
  int position = -1;
  ConfigureRule* equivalentRule = nullptr;
  ConfigureRule equivalent = rule;
  if (IsAddedEquivalentRule(rule, &position)) {
    // Checked: a position outside the array is an error, never a read past it.
    equivalent = GetRules().GetRuleVector().at(static_cast<size_t>(position));
    equivalentRule = &equivalent;
  }
  const double priority = rule.GetExplicitRulePriority();
  m_solver->AddOrUpdateRule(rule, Solver::RuleUpdateBehaviourUpdateOrder, priority, equivalentRule);
}

// ---- Supports and direct conditions ----

bool ConfigureManager2::AddSupportsFromRefDefPair(const RefDefPair& pair) {
  return Guarded(*this, [&] { return ExpandData({pair}); });
}

bool ConfigureManager2::AddSupportsFromInstance(Instance* instance) {
  if (instance == nullptr) return false;
  return Guarded(*this, [&] {
    if (!m_processedObjects.insert(instance).second) return true;
    std::vector<RefDefPair> pairs;
    CollectBodyReferencePairs(0, instance, pairs);
    return ExpandData(pairs);
  });
}

bool ConfigureManager2::IsClassFixedAsWhole(ZEM::EquivalenceClassType type,
                                            ZEM::RelationSubtype subtype) {
  switch (type) {
    case ZEM::EquivalenceClassTypeIdentical:
    case ZEM::EquivalenceClassTypeSamePlane:
      return subtype == ZEM::RelationSubtypeBoundary;
    case ZEM::EquivalenceClassTypeSameAxis:
      return subtype == ZEM::RelationSubtypeBoundary || subtype == ZEM::RelationSubtypeAxis;
    case ZEM::EquivalenceClassTypeSameCentre:
      return subtype == ZEM::RelationSubtypeBoundary || subtype == ZEM::RelationSubtypeCentre;
    default:
      return false;
  }
}

void ConfigureManager2::AddFixedReferenceData(Reference* reference) {
  AddFoundDataAndToSolver(ConfigureFoundData(ConfigureFoundDataTypeFixedEntity, reference, false, 0));
}

bool ConfigureManager2::AddDirectConditionsFromRefDefPair(const RefDefPair& pair) {
  return Guarded(*this, [&] {
    bool result = AddAllCPFsThatShareSeedGeometry(pair.first);
    std::vector<RefDefPair> pairs;
    CollectRefDefPairsForEntity(pair, pairs, false);
    for (const RefDefPair& collected : pairs) {
      std::vector<Reference*> references;
      GetInteraction()->FindInReferenceMap(collected.first, collected.second, references);
      if (references.size() != 1) {
        result = true;
        break;
      }
      bool abort = false;
      ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionDirectConditionsCheck,
                                                       abort);
      if (abort) {
        SetConfigureResult(ZEM::ResultTypeAborted);
        result = false;
        break;
      }
      Reference* reference = references.front();
      std::vector<Relation*> relations;
      reference->GetRelations(relations);
      for (Relation* relation : relations)
        if (relation != nullptr && relation->GetType() == ZEM::RelationTypeFixed &&
            !FoundDataMember::IsMembershipRelaxed(reference, relation))
          ProcessRelation(relation, nullptr);
      if (DetermineSupportingReferenceBehaviour(reference, nullptr) ==
          ZEM::RelationEndBehaviourTypeFixed)
        AddFixedReferenceData(reference);
      EquivalenceClass* ec = nullptr;
      if (reference->IsEquivalenceClassHeadReference(&ec) && ec != nullptr) {
        ZEM::RelationSubtype subtype = ZEM::RelationSubtypeBoundary;
        std::vector<Relation*> fixing;
        if (IsLockedByFixedRelations(ec, subtype, &fixing) &&
            IsClassFixedAsWhole(ec->GetType(), subtype)) {
          AddFixedReferenceData(reference);
          if (ec->GetType() == ZEM::EquivalenceClassTypeIdentical &&
              subtype == ZEM::RelationSubtypeBoundary) {
            m_fixedEquivalenceClasses.insert(ec);
            m_fixedEquivalenceClassRelations.insert(m_fixedEquivalenceClassRelations.end(),
                                                    fixing.begin(), fixing.end());
          }
        }
      }
      const auto& blendData = TestGetBlendRadiusChangeRuleData();
      auto found = blendData.find(collected.first);
      if (found != blendData.end() && !found->second.made && found->second.onChain)
        FixEntity(collected.first);
    }
    return result;
  });
}

bool ConfigureManager2::CheckSeedProcessedByAddSupports(const RefDefPair& pair) {
  return m_processedForExpandData.count(pair) != 0;
}

// ---- Sheet metal ----

bool ConfigureManager2::AddSupportsFromConnector(Connector* connector) {
  if (connector == nullptr) return false;
  return Guarded(*this, [&] { return SupportsFromConnector(*connector); });
}

bool ConfigureManager2::SupportsFromConnector(Connector& connector) {
  Interaction* session = GetInteraction();
  const int tag = connector.GetConnectorTag();
  bool result = true;
  if (connector.GetBendlessConnectorPlane() == nullptr) {
    // 2. What the connector lacks.
    GeometryBase* cylinders[2] = {connector.GetInnerCylinderGeometry(),
                                  connector.GetOuterCylinderGeometry()};
    bool missing[2];
    for (int i = 0; i < 2; ++i)
      missing[i] = cylinders[i] != nullptr && cylinders[i]->GetFrustumGeomTag() == 0;
    int plates[2] = {0, 0};
    ZEM::ResultType asked = ZEM::ResultTypeSuccess;
    KWMUtils::JointAskPlates(session->GetVersion(), tag, plates[0], &plates[1], &asked);
    if (asked != ZEM::ResultTypeSuccess) plates[0] = plates[1] = 0;  // a joint without plates
    PlateConstruction* constructions[2] = {nullptr, nullptr};
    Reference* healPlanes[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
      if (plates[i] == 0) continue;
      constructions[i] = session->FindPlateConstruction(plates[i]);
      if (constructions[i] != nullptr) healPlanes[i] = constructions[i]->GetHealPlane(tag);
    }
    CoordinateSystem* system = session->FindCoordinateSystem(tag, nullptr);

    // 3 and 4. The connector's feature makes what is missing.
    bool changed = false;
    if (missing[0] || missing[1] || healPlanes[0] == nullptr || healPlanes[1] == nullptr ||
        system == nullptr) {
      const int feature = session->DetermineCPFForConnector(tag);
      if (feature != 0 && m_processedCPFs.count(feature) == 0) {
        result = ProcessComplexProceduralFeature(feature);
        if (result) {
          std::vector<RefDefPair> made;
          for (int i = 0; i < 2; ++i)
            if (missing[i] && cylinders[i]->GetFrustumGeomTag() != 0)
              made.emplace_back(cylinders[i]->GetFrustumGeomTag(), nullptr);
          for (const RefDefPair& pair : made) {
            result = AddSupportsFromRefDefPair(pair);
            if (!result) break;
          }
          if (!made.empty()) changed = true;
        }
      }
    }

    // 5. Heal-plane conditions not made yet.
    for (int i = 0; i < 2; ++i) {
      if (healPlanes[i] != nullptr &&
          connector.GetHealPlaneAxisCoincidentConstraintForPlate(plates[i]) != nullptr)
        continue;
      Reference* healPlane = healPlanes[i];
      if (healPlane == nullptr) {
        PlateConstruction* construction = constructions[i];
        if (construction == nullptr && plates[i] != 0)
          construction = session->FindPlateConstruction(plates[i]);
        if (construction == nullptr) continue;
        healPlane = construction->GetHealPlane(tag);
      }
      if (healPlane == nullptr) continue;
      changed = true;
      connector.MakeHealPlaneAxisCoincidentConstraint(plates[i], healPlane);
    }

    // 6 and 7. The coordinate-system construction, then the graph.
    system = session->FindCoordinateSystem(tag, nullptr);
    if (system != nullptr && system->GetXAxis() != nullptr && !connector.GetIsCSysConstructionDone()) {
      connector.MakeCSysConstraints(system, plates[0], plates[1]);
    } else if (!changed) {
      if (!result) return result;
      return AddConnectorDataAndWrapCuts(tag);
    }
    GetBehaviourGraph()->AddConnector(tag, connector.GetUpdateAxisOffsetRequired(), system, true);
    if (!result) return result;
  }
  return AddConnectorDataAndWrapCuts(tag);
}

bool ConfigureManager2::AddConnectorDataAndWrapCuts(int connector) {
  if (!AddConnectorData(connector)) return false;
  std::vector<WrapCut*> wrapCuts;
  GetInteraction()->ConnectorGetWrapCuts(connector, wrapCuts);
  return ProcessWrapCuts(*this, wrapCuts);
}

bool ConfigureManager2::AddSupportsFromPlateDirectionGeometry(Plate2* plate) {
  if (plate == nullptr) return false;
  return Guarded(*this, [&] {
    Interaction* session = GetInteraction();
    const int tag = plate->GetPlateTag();
    PlateConstruction* construction = session->FindPlateConstruction(tag);
    std::vector<int32_t> joints;
    ZEM::ResultType asked = ZEM::ResultTypeSuccess;
    KWMUtils::PlateAskJoints(session->GetVersion(), tag, &joints, &asked);
    if (asked != ZEM::ResultTypeSuccess) joints.clear();
    for (int32_t joint : joints) {
      const int feature = session->DetermineCPFForConnector(joint);
      if (feature == 0 || m_processedCPFs.count(feature) != 0) continue;
      if (construction != nullptr && construction->GetHealPlane(joint) != nullptr) continue;
      if (!ProcessComplexProceduralFeature(feature)) return false;
    }
    if (construction == nullptr) construction = session->FindPlateConstruction(tag);
    if (construction != nullptr) {
      std::vector<Reference*> healPlanes;
      construction->GetHealPlanes(healPlanes);
      for (Reference* healPlane : healPlanes) {
        plate->AddHealPlaneConstraint(healPlane);
        GetBehaviourGraph()->AddHealPlaneToPlate(tag, healPlane);
      }
    }
    std::vector<WrapCut*> wrapCuts;
    session->PlateGetWrapCuts(tag, wrapCuts);
    return ProcessWrapCuts(*this, wrapCuts);
  });
}

bool ConfigureManager2::AddSupportsFromCFConstructionGeometry(Plate2* plate, ContourFlange* flange) {
  if (flange == nullptr) return false;
  return Guarded(*this, [&] {
    if (plate == nullptr)
      return ProcessContourFlangePosition(FlangePosition(flange, {0, flange->GetNumRows()}));
    ContourFlangePositions* positions = nullptr;
    if (!GetContourFlangePlatePosition(plate->GetPlateTag(), &positions) || positions == nullptr)
      return true;
    // By index: processing a position may add positions.
    for (size_t i = 0; i < positions->size(); ++i) {
      const FlangePosition position = (*positions)[i];
      if (position.first == flange && ProcessContourFlangePosition(position)) return true;
    }
    return false;
  });
}

bool ConfigureManager2::AddSupportsFromPlateConnector(Plate2*, int32_t connector) {
  return Guarded(*this, [&] {
    std::vector<WrapCut*> wrapCuts;
    GetInteraction()->ConnectorGetWrapCuts(connector, wrapCuts);
    return ProcessWrapCuts(*this, wrapCuts);
  });
}

bool ConfigureManager2::AddSupportsFromFacePatternPosition(Pattern* pattern, int32_t position) {
  if (pattern == nullptr) return false;
  return Guarded(*this, [&] {
    if (!GetInteraction()->IsStructureSupportedForSparseSolving(pattern)) return true;
    ProcessFacePatternPosition(PatternPosition(pattern, position, -1));
    return true;
  });
}

}  // namespace ZEMUNIT015
