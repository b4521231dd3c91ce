// What follows a successful application of the solution: the connectors' radii and neutral
// factors, the patterns' spacings and occurrence transforms, and the host's view of how the
// rigid procedural features moved.
#include <zem/StaticData.h>

#include <cmath>
#include <set>

#include "foundation/NotBuilt.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/Pattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/EntityPatternStarBase.h"
#include "solver/constructions/StarElement.h"
#include "solver/dimsys/RTNode.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverEditPattern.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// A grid takes the operation's two lists (columns, rows); every other kind one action per
// occurrence, the first list.
bool ApplyEditActions(Pattern* pattern, std::vector<ZEM::EditFacePatternActionType> first,
                      std::vector<ZEM::EditFacePatternActionType> second) {
  if (auto* grid = dynamic_cast<RectangularPattern*>(pattern))
    return grid->ApplyEditPatternActions(first, second);
  return pattern->ApplyEditPatternActions(first);
}

Xform XformOfChange(const ChangedGeomData& change) {
  double matrix[4][4];
  change.GetTransform(matrix);
  return Xform::FromMatrix4x4(&matrix[0][0]);
}

// The nested pattern that is the single member of the occurrence; null otherwise.
Pattern* SingleNestedPattern(const std::vector<Object*>& members) {
  return members.size() == 1 ? dynamic_cast<Pattern*>(members.front()) : nullptr;
}

}  // namespace

bool PatternOccurrenceIndexPairLessThan::operator()(const std::pair<Pattern*, int>& a,
                                                    const std::pair<Pattern*, int>& b) const {
  const TaggedEntityPtrLessThan less;
  if (less(a.first, b.first)) return true;
  if (less(b.first, a.first)) return false;
  return a.second < b.second;
}

bool UpdateManager::GetAlternateTarget(int32_t entity, int32_t& target) {
  target = entity;
  if (ZEM::StaticData::GetGetAlternateEntitiesCallback() == nullptr) return true;
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(entity, m_session->GetLXUtils().EntityAskClass(entity),
                                        alternates);
  if (alternates.size() != 1) return false;
  target = alternates.front();
  return true;
}

void UpdateManager::UpdateConnectorBendRadii() {
  LXUtils& lx = m_session->GetLXUtils();
  const ZEM::Version version = m_session->GetVersion();
  const std::map<int32_t, Connector*>& connectors = m_solver->GetConnectorMap();
  auto setRadius = [&](int32_t entity, double radius) {
    int32_t target = entity;
    if (GetAlternateTarget(entity, target)) KWMUtils::JointSetRadius(version, target, radius, nullptr);
  };
  for (const auto& [tag, connector] : connectors) {
    if (connector == nullptr || !lx.EntityIs(tag)) continue;
    double radius = 0.0;
    if (!connector->GetSolvedBendRadius(m_session, radius)) continue;
    setRadius(tag, radius);
    const auto dependents = m_connectorDependentBends.find(tag);
    if (dependents == m_connectorDependentBends.end()) continue;
    for (int32_t bend : dependents->second)
      if (connectors.count(bend) == 0) setRadius(bend, radius);
  }
}

void UpdateManager::UpdateConnectorNeutralFactors(OperationsManager* operations,
                                                  ZEM::ResultType& result) {
  std::vector<std::pair<int32_t, double>> factors;
  operations->GetConnectorNeutralFactors(factors);
  for (const auto& [connector, factor] : factors) {
    int32_t target = connector;
    if (!GetAlternateTarget(connector, target)) target = connector;
    m_session->ConnectorSetNeutralFactor(target, factor, result);
  }
}

bool UpdateManager::UpdatePatternSpacing(Pattern* pattern, EntityPatternStarBase* star,
                                         Pattern* edited) {
  // A solved spacing within this of the stored one is the stored one.
  constexpr double kSpacingTolerance = 1e-8;
  if (auto* rectangular = dynamic_cast<RectangularPattern*>(pattern)) {
    if (star == nullptr) return true;
    bool answer = true;
    double x = 0.0, y = 0.0;
    if (rectangular->GetXDirectionReference() != nullptr) {
      star->GetXSpacing(x);
      if (rectangular->GetRigidOccurrences() ||
          std::fabs(rectangular->GetXSpacing() - x) < kSpacingTolerance)
        rectangular->SetXSpacing(x);
      else
        answer = false;
    }
    if (rectangular->GetYDirectionReference() != nullptr) {
      star->GetYSpacing(y);
      if (rectangular->GetRigidOccurrences() ||
          std::fabs(rectangular->GetYSpacing() - y) < kSpacingTolerance)
        rectangular->SetYSpacing(y);
      else
        answer = false;
    }
    return answer;
  }
  if (auto* circular = dynamic_cast<CircularPattern*>(pattern)) {
    if (star == nullptr || circular->GetAxisReference() == nullptr) return true;
    double angle = 0.0;
    star->GetAxisSpacing(angle);
    if (!circular->IsClosed() || circular == edited ||
        std::fabs(circular->GetSpacing() - angle) < kSpacingTolerance) {
      circular->SetSpacing(angle);
      return true;
    }
    return false;
  }
  return true;
}

bool UpdateManager::UpdatePatterns() {
  bool flag = true;
  Pattern* edited = nullptr;
  if (SolverOperation* operation = m_session->GetOperation()) {
    const ZEM::OperationType type = operation->GetType();
    auto* edit = dynamic_cast<SolverEditPattern*>(operation);
    if (type == ZEM::OperationTypeEditPattern && edit != nullptr && edit->GetPattern() != nullptr) {
      edited = edit->GetPattern();
      const auto& first = edit->GetPatternActions();
      const auto& second = edit->GetSecondPatternActions();
      flag = ApplyEditActions(edited, first, second);
      for (StructureObject* parent : edited->GetStructureObjectParents())
        for (const std::vector<Object*>& members : parent->GetStructureMembers()) {
          Pattern* nested = SingleNestedPattern(members);
          if (!flag) break;
          if (nested != nullptr && nested != edited)
            flag = ApplyEditActions(nested, first, second);
        }
    } else if (type == ZEM::OperationTypeRectangularPatternXSpacing ||
               type == ZEM::OperationTypeRectangularPatternYSpacing ||
               type == ZEM::OperationTypeCircularPatternSpacing) {
      if (auto* spacing = dynamic_cast<SolverEditPatternSpacing*>(operation))
        edited = spacing->GetPattern();
    }
  }
  for (Pattern* pattern : m_session->GetPatterns()) {
    if (!flag) break;
    EntityPatternStarBase* star = m_solver->GetEntityPatternStar(pattern);
    if (auto* userDefined = dynamic_cast<UserDefinedPattern*>(pattern)) {
      // Each occurrence's solved transform comes from its star element's relative-transform
      // node.
      for (int i = 0; star != nullptr && i < pattern->GetOccurrenceCount(); ++i) {
        StarElement* element = star->GetStarElement(i);
        GNode* node = element != nullptr ? element->GetRTNode() : nullptr;
        if (node == nullptr) continue;
        bool moved = false;
        double matrix[4][4] = {};
        node->GetQSMChange(moved, matrix, nullptr, nullptr);
        if (!moved) continue;
        if (!userDefined->GetRigidOccurrences()) {
          flag = false;
          break;
        }
        // The node reports the change of the relative transform it started from (the
        // occurrence's stored one), not the transform itself: the solved one is the change
        // after the stored one.
        const Xform* stored = userDefined->GetOccurrenceXform(i);
        if (stored == nullptr) continue;
        Xform solved;
        Xform::Compose(solved, Xform::FromMatrix4x4(&matrix[0][0]), *stored);
        userDefined->SetOccurrenceXform(i, solved);
      }
    } else if (star != nullptr && (dynamic_cast<RectangularPattern*>(pattern) != nullptr ||
                                   dynamic_cast<CircularPattern*>(pattern) != nullptr)) {
      flag = UpdatePatternSpacing(pattern, star, edited);
    }
    if (pattern->GetMemberObjectType() != 1) continue;
    // The outer pattern's own spacing failure does not stop its nested patterns.
    flag = true;
    if (star == nullptr) continue;
    bool holdsEdited = false;
    for (const std::vector<Object*>& members : pattern->GetOccurrences())
      if (SingleNestedPattern(members) == edited && edited != nullptr) holdsEdited = true;
    const auto behaviour = pattern->GetStructureObjectBehaviour();
    if (holdsEdited || behaviour.first != ZEM::StructureObjectBehaviourTypeChangeSpacing ||
        behaviour.second != 1)
      continue;
    EntityPatternStarBase* nestedStar = nullptr;
    for (const std::vector<Object*>& members : pattern->GetOccurrences()) {
      Pattern* nested = SingleNestedPattern(members);
      if (nested == nullptr) continue;
      nestedStar = m_solver->GetEntityPatternStar(nested);
      if (nestedStar != nullptr) break;
    }
    for (const std::vector<Object*>& members : pattern->GetOccurrences())
      if (Pattern* nested = SingleNestedPattern(members))
        flag = UpdatePatternSpacing(nested, nestedStar, edited);
  }
  return flag;
}

void UpdateManager::PatternResetOccurrenceXforms(Pattern* pattern) {
  for (int i = 0; i < pattern->GetOccurrenceCount(); ++i)
    if (!pattern->IsOccurrenceMissing(i)) m_patternOccurrenceXformMap[{pattern, i}] = Xform();
}

void UpdateManager::PatternUpdateOccurrenceXformsFromChanges(Pattern* pattern,
                                                             const EntityChanges& changes,
                                                             bool same) {
  // The transform of the first filtered face of the occurrence that has a change.
  auto changeOf = [&](int occurrence, Xform& out) {
    std::vector<Reference*> faces;
    pattern->GetFilteredFacesFromOccurrence(occurrence, faces);
    for (Reference* face : faces) {
      if (face == nullptr) continue;
      const int32_t tag = face->GetEntityTag();
      ChangedGeomData change;
      if (!changes.EntityHasAChange(m_session->EntityGetParentBody(tag), tag, &change)) continue;
      out = XformOfChange(change);
      return true;
    }
    return false;
  };
  const int count = pattern->GetOccurrenceCount();
  Xform shared;
  if (same)
    for (int i = 0; i < count; ++i)
      if (changeOf(i, shared)) break;
  for (int i = 0; i < count; ++i) {
    if (pattern->IsOccurrenceMissing(i)) continue;
    Xform xform = shared;
    if (!same && !changeOf(i, xform)) xform = Xform();
    m_patternOccurrenceXformMap[{pattern, i}] = xform;
  }
}

void UpdateManager::PatternUpdateOccurrenceXforms(const EntityChanges& changes) {
  for (Pattern* pattern : m_session->GetPatterns()) {
    const bool hasParents = !pattern->GetStructureObjectParents().empty();
    if (pattern->GetMemberObjectType() == 0 && !hasParents) {
      if (!pattern->GetRigidOccurrences()) {
        PatternResetOccurrenceXforms(pattern);
      } else {
        const bool fixed =
            pattern->GetSpacingBehaviour(nullptr) == ZEM::FacePatternSpacingBehaviourTypeFixed;
        PatternUpdateOccurrenceXformsFromChanges(pattern, changes, fixed);
      }
      continue;
    }
    if (pattern->GetMemberObjectType() != 1) continue;
    const auto [type, level] = pattern->GetStructureObjectBehaviour();
    // How each (behaviour, level) treats the nested patterns and then the pattern itself:
    // 0 reset, 1 from changes with one transform, 2 from changes per occurrence.
    int nestedWay = -1, ownWay = -1;
    if (type == ZEM::StructureObjectBehaviourTypeChangeLeafShape) {
      nestedWay = 0;
      ownWay = 0;
    } else if (type == ZEM::StructureObjectBehaviourTypeAllRigid) {
      nestedWay = 1;
      ownWay = 1;
    } else if (type == ZEM::StructureObjectBehaviourTypeChangeSpacing && level == 1) {
      nestedWay = 2;
      ownWay = 0;
    } else if (type == ZEM::StructureObjectBehaviourTypeChangeSpacing && level == 2) {
      nestedWay = 1;
      ownWay = 2;
    }
    auto apply = [&](Pattern* target, int way) {
      if (way == 0)
        PatternResetOccurrenceXforms(target);
      else if (way > 0)
        PatternUpdateOccurrenceXformsFromChanges(target, changes, way == 1);
    };
    for (const std::vector<Object*>& members : pattern->GetOccurrences()) {
      if (members.empty()) continue;
      if (auto* nested = dynamic_cast<Pattern*>(members.front())) apply(nested, nestedWay);
    }
    apply(pattern, ownWay);
  }
}

bool UpdateManager::GetOccurrenceTransform(Pattern* pattern, int index, Xform& out) const {
  const auto entry = m_patternOccurrenceXformMap.find({pattern, index});
  if (entry == m_patternOccurrenceXformMap.end()) return false;
  out = entry->second;
  return true;
}

void UpdateManager::NotifyFeatureTransformCallbacks() {
  const ZEM::FeatureTransformCallback moveCallback = m_session->GetFeatureTransformCallback();
  const bool postApply = m_session->GetFeaturePostApplyCallback() != nullptr;
  if (moveCallback == nullptr && !postApply) return;
  auto reportedTag = [this](int32_t feature) {
    const auto recreated = m_recreatedFeatureTags.find(feature);
    return recreated != m_recreatedFeatureTags.end() ? recreated->second : feature;
  };
  auto toolBodyOf = [this](int32_t feature) {
    const auto data = m_mappingDataOfFeatures.find(feature);
    return data != m_mappingDataOfFeatures.end() ? data->second.toolBody.GetTag() : 0;
  };
  std::set<int32_t> features;
  for (const auto& entry : m_solver->GetRigidFeatureMap()) features.insert(entry.first);
  for (const auto& entry : m_pureConfiguredRPFRepresentativeFace) features.insert(entry.first);
  for (int32_t feature : features) {
    const int32_t reported = reportedTag(feature);
    Xform xform;
    bool moved = false;
    GetRPFTransform(feature, xform, &moved);
    if (moveCallback != nullptr && !Xform::IsIdentity(xform)) {
      double flat[16];
      Xform::ToMatrix4x4(xform, flat);
      double matrix[4][4];
      for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = flat[i];
      ZEM::ResultType code = ZEM::ResultTypeSuccess;
      moveCallback(m_session->GetTag(), reported, matrix, code);
    }
    if (postApply)
      m_session->CallFeaturePostApplyCallback(reported, toolBodyOf(feature), xform, moved);
  }
  if (!postApply) return;
  for (const auto& entry : m_mappingDataOfFeatures) {
    if (features.count(entry.first) != 0) continue;
    Xform xform;
    bool moved = false;
    m_solver->GetFeatureTransform(entry.first, xform, &moved);
    m_session->CallFeaturePostApplyCallback(reportedTag(entry.first),
                                            entry.second.toolBody.GetTag(), xform, moved);
  }
}

}  // namespace ZEMUNIT015
