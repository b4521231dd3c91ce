// The order of rule clusters: seventeen keys, cheap ones first, each with a cached answer where
// it reaches into the kernel, the toolkit or the relations.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterBlendBehaviour.h"
#include "configure/base/ConfigureRuleClusterDualConditionTippingRule.h"
#include "configure/base/ConfigureRuleClusterSingleConditionTippingRule.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

using Compare = ConfigureRuleCluster::ClusterArrayCompareType;
constexpr Compare kA = ConfigureRuleCluster::ClusterArrayCompareTypeAFirst;
constexpr Compare kNone = ConfigureRuleCluster::ClusterArrayCompareTypeNoDecision;
constexpr Compare kB = ConfigureRuleCluster::ClusterArrayCompareTypeBFirst;

Compare Smaller(double a, double b) { return a < b ? kA : b < a ? kB : kNone; }
Compare Larger(double a, double b) { return a > b ? kA : b > a ? kB : kNone; }

// The caches are filled on first use; the order itself changes nothing the caller sees.
ConfigureRuleCluster* Mutable(const ConfigureRuleCluster* cluster) {
  return const_cast<ConfigureRuleCluster*>(cluster);
}

bool IsType(const ConfigureRuleCluster* cluster, ConfigureRuleCluster::ConfigureRuleClusterType type) {
  return cluster->GetConfigureRuleClusterType() == type;
}

const ConfigureRuleClusterDualConditionTippingRule* Dual(const ConfigureRuleCluster* cluster) {
  return IsType(cluster, ConfigureRuleCluster::ConfigureRuleClusterTypeDualConditionTippingRule)
             ? static_cast<const ConfigureRuleClusterDualConditionTippingRule*>(cluster)
             : nullptr;
}

bool BothTipping(const ConfigureRuleCluster* a, const ConfigureRuleCluster* b) {
  return a->GetBehaviourClass() == ConfigureRuleCluster::RuleBehaviourClassTipping &&
         b->GetBehaviourClass() == ConfigureRuleCluster::RuleBehaviourClassTipping;
}

Interaction* SessionOf(const ConfigureRuleCluster* cluster) {
  BehaviourGraph* graph = cluster->GetBehaviourGraph();
  return graph != nullptr ? graph->GetInteraction() : nullptr;
}

}  // namespace

ConfigureManager2* ConfigureRuleCluster::ManagerOfGraph(BehaviourGraph* graph) {
  Interaction* session = graph != nullptr ? graph->GetInteraction() : nullptr;
  UpdateManager* update = session != nullptr ? session->GetUpdateManager() : nullptr;
  return update != nullptr ? dynamic_cast<ConfigureManager2*>(update->GetConfigureManager())
                           : nullptr;
}

bool ConfigureRuleCluster::CompareCluster(const ConfigureRuleCluster* other) const {
  const ConfigureRuleCluster* a = this;
  const ConfigureRuleCluster* b = other;
  if (b == nullptr) return false;
  const ClusterBehaviourClass cls = a->m_behaviourClass;
  auto decided = [](Compare answer) { return answer != kNone; };

  // Behaviour class.
  if (Compare c = Smaller(cls, b->m_behaviourClass); decided(c)) return c == kA;

  // Relation end data: the larger status first.
  if (cls == RuleBehaviourClassRelationEndData) {
    const int sa = Mutable(a)->GetRelationEndDataBehaviourStatus();
    const int sb = Mutable(b)->GetRelationEndDataBehaviourStatus();
    if (Compare c = Larger(sa, sb); decided(c)) return c == kA;
  }

  // A vertex tipping cluster comes after a cluster its vertex is connected to.
  if (cls == RuleBehaviourClassTipping && a->GetSize() == 1 && b->GetSize() == 1) {
    auto vertex = [](const ConfigureRuleCluster* cluster) {
      return cluster->m_rules.front().GetIsVertexTipping() &&
             !IsType(cluster, ConfigureRuleClusterTypeDualConditionTippingRule);
    };
    const bool va = vertex(a), vb = vertex(b);
    if (vb && !va && IsVertexTippingRuleConnectedTo(a->m_graph, a->m_rules[0], b->m_rules[0]))
      return true;
    if (va && !vb && IsVertexTippingRuleConnectedTo(a->m_graph, b->m_rules[0], a->m_rules[0]))
      return false;
  }

  // Asymmetric activation: the rule for an asymmetric bond first.
  if (cls == RuleBehaviourClassAsymmetricActivation_SM && a->GetSize() == 1 && b->GetSize() == 1) {
    const bool fa = a->m_rules[0].GetIsForAsymmetricBond();
    const bool fb = b->m_rules[0].GetIsForAsymmetricBond();
    if (fa != fb) return fa;
  }

  // User-defined clusters by creation order, all others by depth.
  if (cls == RuleBehaviourClassUserDefined) {
    const int oa = Mutable(a)->GetRuleCreationOrderID();
    const int ob = Mutable(b)->GetRuleCreationOrderID();
    if (Compare c = Smaller(oa, ob); decided(c)) return c == kA;
  } else {
    if (cls == RuleBehaviourClassNotSet) Assertions::Check(false, "a cluster with no class");
    if (Compare c = ClusterArrayCompareDepth(a, b); decided(c)) return c == kA;
  }

  // A dual-condition tipping cluster before a vertex tipping one.
  if (cls == RuleBehaviourClassTipping) {
    if (IsType(a, ConfigureRuleClusterTypeDualConditionTippingRule) &&
        IsType(b, ConfigureRuleClusterTypeVertexTippingRule))
      return true;
    if (IsType(b, ConfigureRuleClusterTypeDualConditionTippingRule) &&
        IsType(a, ConfigureRuleClusterTypeVertexTippingRule))
      return false;
  }

  if (Compare c = ClusterArrayCompareDualConditionTipping(a, b); decided(c)) return c == kA;

  // Of two chained dual conditions, the one still to be attempted.
  if (cls == RuleBehaviourClassTipping) {
    const auto* da = Dual(a);
    const auto* db = Dual(b);
    if (da != nullptr && db != nullptr &&
        (da->GetSecondEntity() == db->GetFirstEntity() ||
         db->GetSecondEntity() == da->GetFirstEntity()) &&
        a->m_shouldBeAttempted != b->m_shouldBeAttempted)
      return a->m_shouldBeAttempted;
  }

  // First rule type rank.
  if (Compare c = Smaller(a->m_firstRuleTypeRank, b->m_firstRuleTypeRank); decided(c))
    return c == kA;

  if (Compare c = ClusterArrayCompareSpecialCase01a(a, b); decided(c)) return c == kA;

  // Coplanar axes by creation order.
  if (cls == RuleBehaviourClassCoplaxisPlane || cls == RuleBehaviourClassCoplaxisMember) {
    const int oa = Mutable(a)->GetRuleCreationOrderID();
    const int ob = Mutable(b)->GetRuleCreationOrderID();
    if (Compare c = Smaller(oa, ob); decided(c)) return c == kA;
  }

  // Blends by their kernel identifiers.
  if (IsType(a, ConfigureRuleClusterTypeBlendBehaviour) &&
      IsType(b, ConfigureRuleClusterTypeBlendBehaviour)) {
    std::set<int> ia, ib;
    static_cast<const ConfigureRuleClusterBlendBehaviour*>(a)->GetBlendIDs(ia);
    static_cast<const ConfigureRuleClusterBlendBehaviour*>(b)->GetBlendIDs(ib);
    if (Compare c = CompareIntSets(ia, ib); decided(c)) return c == kA;
  }

  // Plates whose connectors lie deeper first.
  {
    int da = a->GetClusterDepth(), db = b->GetClusterDepth();
    int pa = 0, pb = 0;
    const bool ra = Mutable(a)->ReduceDepthToPlateConnectors(da, pa);
    const bool rb = ra && Mutable(b)->ReduceDepthToPlateConnectors(db, pb);
    if (ra && rb) {
      if (Compare c = Larger(da, db); decided(c)) return c == kA;
    }
  }

  if (Compare c = ClusterArrayCompareContourFlangeThicknessFaces(a, b); decided(c)) return c == kA;

  // Single-condition tipping by weight.
  if (IsType(a, ConfigureRuleClusterTypeSingleConditionTippingRule) &&
      IsType(b, ConfigureRuleClusterTypeSingleConditionTippingRule)) {
    const double wa =
        static_cast<const ConfigureRuleClusterSingleConditionTippingRule*>(a)->GetRuleWeight();
    const double wb =
        static_cast<const ConfigureRuleClusterSingleConditionTippingRule*>(b)->GetRuleWeight();
    if (std::fabs(wa - wb) > 1e-11) return wa > wb;
  }

  // Identifiers, 17. tags.
  if (Compare c = CompareIntSets(Mutable(a)->GetClusterIDs(), Mutable(b)->GetClusterIDs());
      decided(c))
    return c == kA;
  return ClusterArrayCompareTags(a, b) == kA;
}

ConfigureRuleCluster::ClusterArrayCompareType ConfigureRuleCluster::ClusterArrayCompareDepth(
    const ConfigureRuleCluster* a, const ConfigureRuleCluster* b) {
  const int da = a->GetClusterDepth();
  const int db = b->GetClusterDepth();
  return a->GetRulePriorityIsDeepestFirst() ? Larger(da, db) : Smaller(da, db);
}

ConfigureRuleCluster::ClusterArrayCompareType ConfigureRuleCluster::ClusterArrayCompareTags(
    const ConfigureRuleCluster* a, const ConfigureRuleCluster* b) {
  std::set<int> ta, tb;
  a->GetClusterTags(ta);
  b->GetClusterTags(tb);
  return CompareIntSets(ta, tb);
}

ConfigureRuleCluster::ClusterArrayCompareType
ConfigureRuleCluster::ClusterArrayCompareSpecialCase01a(const ConfigureRuleCluster* a,
                                                        const ConfigureRuleCluster* b) {
  if (a->GetSize() != 1 || b->GetSize() != 1 ||
      a->m_behaviourClass != RuleBehaviourClassOrtholocking ||
      b->m_behaviourClass != RuleBehaviourClassOrtholocking)
    return kNone;
  const std::pair<int, Instance*> pa = a->m_rules[0].GetRefDefPair();
  const std::pair<int, Instance*> pb = b->m_rules[0].GetRefDefPair();
  const bool sa = Mutable(a)->IsASymmetricAboutB(pb, pa);
  const bool sb = Mutable(b)->IsASymmetricAboutB(pa, pb);
  return sa && !sb ? kA : sb && !sa ? kB : kNone;
}

ConfigureRuleCluster::ClusterArrayCompareType
ConfigureRuleCluster::ClusterArrayCompareDualConditionTipping(const ConfigureRuleCluster* a,
                                                              const ConfigureRuleCluster* b) {
  const auto* da = Dual(a);
  const auto* db = Dual(b);
  if (!BothTipping(a, b) || da == nullptr || db == nullptr) return kNone;
  if (da->GetFirstEntity() == db->GetFirstEntity() || !da->GetFirstEntityIsProfile() ||
      !db->GetFirstEntityIsProfile())
    return kNone;
  const bool points = da->GetFirstEntityGeometryClass() == LX_CLASS_point &&
                      db->GetFirstEntityGeometryClass() == LX_CLASS_point;
  if (points && da->GetTippingEntity() != db->GetTippingEntity()) {
    if (Compare c = ClusterArrayCompareTippingVertexCircles(a, b); c != kNone) return c;
  }
  LXUtils lx;
  if (lx.EntityIsVertex(da->GetFirstEntity()) && lx.EntityIsVertex(db->GetFirstEntity())) {
    Interaction* session = SessionOf(a);
    if (session != nullptr) {
      std::vector<int32_t> ia, ib;
      const size_t na = session->GetIdenticalEntityCache().GetIdenticalEntities(da->GetFirstEntity(), ia);
      const size_t nb = session->GetIdenticalEntityCache().GetIdenticalEntities(db->GetFirstEntity(), ib);
      if (Compare c = Larger(static_cast<double>(na), static_cast<double>(nb)); c != kNone) return c;
    }
  }
  if (Compare c = ClusterArrayCompareDualConditionDistances(a, b); c != kNone) return c;
  if (points) {
    const Vec& pa = da->GetPosition();
    const Vec& pb = db->GetPosition();
    const double ca[3] = {pa.x, pa.y, pa.z}, cb[3] = {pb.x, pb.y, pb.z};
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(ca[i] - cb[i]) < 1e-8) continue;
      return Smaller(ca[i], cb[i]);
    }
    for (int i = 0; i < 3; ++i)
      if (Compare c = Smaller(ca[i], cb[i]); c != kNone) return c;
  }
  return kNone;
}

ConfigureRuleCluster::ClusterArrayCompareType
ConfigureRuleCluster::ClusterArrayCompareTippingVertexCircles(const ConfigureRuleCluster* a,
                                                              const ConfigureRuleCluster* b) {
  const auto* da = Dual(a);
  const auto* db = Dual(b);
  Interaction* session = SessionOf(a);
  if (da == nullptr || db == nullptr || session == nullptr) return kNone;
  auto head = [session](int entity) -> Reference* {
    Reference* reference = session->FindInReferenceMap(entity, nullptr);
    EquivalenceClass* cls = reference != nullptr ? reference->GetEquivalenceClass(0) : nullptr;
    return cls != nullptr ? cls->GetHeadReference() : nullptr;
  };
  Reference* ha = head(da->GetTippingEntity());
  Reference* hb = head(db->GetTippingEntity());
  if (ha == nullptr || hb == nullptr || ha == hb) return kNone;
  const ZEM::RelationType offsetType = ZEM::RelationTypeOffset;
  Relation::RelationSet offsets;
  Relation::FindBetweenReferences(session, {ha->GetRefDefPair(), hb->GetRefDefPair()}, &offsetType,
                                  &offsets);
  if (offsets.empty()) return kNone;
  LXUtils lx;
  double ra = 0.0, rb = 0.0;
  const int ca = lx.GetAnalyticData(da->GetTippingEntity(), nullptr, nullptr, nullptr, nullptr,
                                    &ra, nullptr, nullptr, nullptr, nullptr);
  const int cb = lx.GetAnalyticData(db->GetTippingEntity(), nullptr, nullptr, nullptr, nullptr,
                                    &rb, nullptr, nullptr, nullptr, nullptr);
  if (ca == LX_CLASS_circle && cb == LX_CLASS_circle) return ra - rb > 1e-8 ? kA : kB;
  ConfigureManager2* manager = ManagerOfGraph(a->m_graph);
  if (manager == nullptr) return kNone;
  Relation* offset = *offsets.begin();
  const bool fa = manager->IsEntityOnSeedSideOfOffset(da->GetTippingEntity(), offset);
  const bool fb = manager->IsEntityOnSeedSideOfOffset(db->GetTippingEntity(), offset);
  return fa == fb ? kNone : fa ? kA : kB;
}

ConfigureRuleCluster::ClusterArrayCompareType
ConfigureRuleCluster::ClusterArrayCompareDualConditionDistances(const ConfigureRuleCluster* a,
                                                                const ConfigureRuleCluster* b) {
  if (!BothTipping(a, b) || Dual(a) == nullptr || Dual(b) == nullptr || a->GetSize() != 1 ||
      b->GetSize() != 1)
    return kNone;
  ConfigureManager2* manager = ManagerOfGraph(a->m_graph);
  if (manager == nullptr) return kNone;
  std::vector<TippingRuleDistances::CommonDistance> pairs;
  if (!manager->GetCommonTippingDistances(a->m_rules[0], b->m_rules[0], pairs)) {
    double least[2];
    if (manager->GetTippingRuleMinimumDistance(a->m_rules[0], &least[0]) &&
        manager->GetTippingRuleMinimumDistance(b->m_rules[0], &least[1]))
      pairs.push_back({0, least[0], least[1]});
  }
  return CompareDistancePairs(pairs);
}

ConfigureRuleCluster::ClusterArrayCompareType ConfigureRuleCluster::CompareDistancePairs(
    const std::vector<TippingRuleDistances::CommonDistance>& pairs) {
  Compare decision = kNone;
  bool first = true;
  for (const auto& pair : pairs) {
    const Compare c = std::fabs(pair.distanceA - pair.distanceB) < 1e-8 ? kNone
                      : pair.distanceA > pair.distanceB               ? kA
                                                                      : kB;
    if (first) {
      if (c == kNone) continue;
      decision = c;
      first = false;
    } else if (c != decision) {
      return kNone;
    }
  }
  return decision;
}

ConfigureRuleCluster::ClusterArrayCompareType
ConfigureRuleCluster::ClusterArrayCompareContourFlangeThicknessFaces(
    const ConfigureRuleCluster* a, const ConfigureRuleCluster* b) {
  Interaction* session = SessionOf(a);
  if (session == nullptr || session->GetContourFlanges().empty() || a->GetSize() != 1 ||
      b->GetSize() != 1 || !BothTipping(a, b))
    return kNone;
  const ConfigureRule& ra = a->m_rules[0];
  const ConfigureRule& rb = b->m_rules[0];
  if (ra.GetType() != ZEM::RuleTypeDoNotMove || rb.GetCSysRuleType() != 0 ||
      ra.GetInternalRuleType() == 10 || rb.GetInternalRuleType() == 10)
    return kNone;
  const int fa = ra.GetLXEntity(), fb = rb.GetLXEntity();
  if (!session->FaceIsThicknessFace(fa) || !session->FaceIsThicknessFace(fb)) return kNone;
  const int plateA = session->FaceGetPlate(fa), plateB = session->FaceGetPlate(fb);
  if (plateA == plateB) return kNone;
  ConfigureManager2* manager = ManagerOfGraph(a->m_graph);
  if (manager == nullptr) return kNone;
  auto isBase = [manager](int plate, int base) {
    ConfigureManagerBase::ContourFlangePositions* positions = nullptr;
    if (!manager->GetContourFlangePlatePosition(plate, &positions) || positions == nullptr)
      return false;
    for (const auto& [flange, cell] : *positions)
      if (flange != nullptr && flange->GetColumnBasePlate(cell.first) == base) return true;
    return false;
  };
  const bool aBase = isBase(plateA, plateB);
  const bool bBase = isBase(plateB, plateA);
  return aBase && !bBase ? kB : bBase && !aBase ? kA : kNone;
}

bool ConfigureRuleCluster::IsVertexTippingRuleConnectedTo(BehaviourGraph* graph,
                                                          const ConfigureRule& other,
                                                          const ConfigureRule& vertex) {
  if (!vertex.GetIsVertexTipping()) {
    Assertions::Check(false, "a vertex test on a rule that is not vertex tipping");
    return false;
  }
  if (graph == nullptr || other.GetRefDefPairs().empty() || vertex.GetRefDefPairs().empty())
    return false;
  BehaviourNode* otherNode = graph->FindBehaviourNode(other.GetRefDefPair());
  BehaviourNode* vertexNode = graph->FindBehaviourNode(vertex.GetRefDefPair());
  if (otherNode == nullptr || vertexNode == nullptr) return false;
  std::vector<BehaviourGraphObject*> owners;
  vertexNode->GetOwningObjects(owners);
  for (BehaviourGraphObject* owner : owners) {
    if (owner == nullptr ||
        owner->GetObjectType() != BehaviourGraphObject::BehaviourGraphObjectTypeTopological)
      continue;
    std::vector<std::pair<BehaviourNode*, int>> connected;
    owner->GetConnectedNodes(vertexNode, connected);
    return std::any_of(connected.begin(), connected.end(),
                       [otherNode](const auto& entry) { return entry.first == otherNode; });
  }
  return false;
}

int ConfigureRuleCluster::GetRelationEndDataBehaviourStatus() {
  if (m_relationEndDataStatus != -1) return m_relationEndDataStatus;
  Interaction* session = SessionOf(this);
  if (session == nullptr) return 0;
  LXUtils lx;
  int fixed = 0, other = 0;
  bool held = false;
  for (const ConfigureRule& rule : m_rules) {
    if (rule.GetRefDefPairs().empty() || !lx.EntityIsFace(rule.GetLXEntity())) continue;
    std::vector<int32_t> group;
    KWMUtils::FindOffsetGroups(session->GetVersion(), rule.GetLXEntity(), group);
    for (int32_t face : group) {
      std::vector<Reference*> references;
      session->FindInReferenceMap(face, nullptr, references);
      for (Reference* reference : references) {
        std::vector<Relation*> relations;
        reference->GetRelations(relations);
        for (Relation* relation : relations)
          if (relation != nullptr && relation->CountSupportingEndData(reference, fixed, other))
            held = true;
      }
    }
  }
  int status = 0;
  if (held && fixed != 0) status = other > 0 ? 1 : 2;
  if (held && fixed == 0 && other == 0)
    Assertions::Check(false, "relation end data with neither count");
  return m_relationEndDataStatus = status;
}

bool ConfigureRuleCluster::IsASymmetricAboutB(std::pair<int, Instance*> a,
                                              std::pair<int, Instance*> b) {
  if (m_symmetryRelationFlag == 0) return false;
  m_symmetryRelationFlag = 0;
  Interaction* session = SessionOf(this);
  if (session == nullptr) return false;
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(session, a.first, references, false);
  for (Reference* reference : references) {
    std::vector<Relation*> symmetric;
    reference->GetRelationsOfType(ZEM::RelationTypeSymmetric, symmetric);
    for (Relation* relation : symmetric) {
      m_symmetryRelationFlag = 1;
      const std::vector<Reference*>& ends = relation->GetReferences();
      if (ends.empty() || ends.back() == nullptr || ends.back()->GetEntityTag() != b.first)
        continue;
      for (size_t i = 0; i + 1 < ends.size(); ++i)
        if (ends[i] != nullptr && ends[i]->GetEntityTag() != a.first) return true;
    }
  }
  return false;
}

bool ConfigureRuleCluster::GetPlateAndConnectorObjects(
    int& plate, std::vector<BehaviourGraphObject*>& connectors) {
  if (m_plateTag == -2) {
    m_plateTag = -1;
    Interaction* session = SessionOf(this);
    if (session != nullptr) {
      const ZEM::Version version = session->GetVersion();
      std::set<int> tags;
      GetClusterTags(tags);
      if (m_clusterType == ConfigureRuleClusterTypePlateAsymmetricRule ||
          m_clusterType == ConfigureRuleClusterTypePlateSheetMetalRigidity) {
        if (tags.size() == 1 && KWMUtils::ItemIsPlate(version, *tags.begin()))
          m_plateTag = *tags.begin();
      } else if (GetSize() == 1 && m_firstRuleTypeRank == 6 && tags.size() == 1) {
        const int tag = *tags.begin();
        if (KWMUtils::ItemIs(version, tag) && KWMUtils::ItemIsPlate(version, tag)) {
          m_plateTag = tag;
        } else if (session->FaceIsLayerFace(tag)) {
          if (const int owner = session->FaceGetPlate(tag); owner != 0) m_plateTag = owner;
        }
      }
      if (m_plateTag >= 0) {
        std::vector<int32_t> joints;
        KWMUtils::PlateAskJoints(version, m_plateTag, &joints, nullptr);
        for (int32_t joint : joints)
          if (BehaviourGraphObject* object = m_graph->FindObject(
                  joint, BehaviourGraphObject::BehaviourGraphObjectTypeConnector))
            m_connectorObjects.push_back(object);
      }
    }
  }
  if (m_plateTag < 0) return false;
  plate = m_plateTag;
  connectors = m_connectorObjects;
  return true;
}

bool ConfigureRuleCluster::ReduceDepthToPlateConnectors(int& depth, int& plate) {
  if (depth <= 0) return false;
  std::vector<BehaviourGraphObject*> connectors;
  if (!GetPlateAndConnectorObjects(plate, connectors)) return false;
  bool reduced = false;
  for (BehaviourGraphObject* connector : connectors) {
    const int d = connector->GetMinDepthFromSeed();
    if (d < depth) {
      depth = d;
      reduced = true;
    }
  }
  return reduced;
}

ConfigureRuleCluster::ClusterArrayCompareType
ConfigureRuleClusterTester::TestClusterArrayCompareRelationEndData(ConfigureRuleCluster& a,
                                                                   ConfigureRuleCluster& b) {
  return Larger(a.GetRelationEndDataBehaviourStatus(), b.GetRelationEndDataBehaviourStatus());
}

int ConfigureRuleClusterTester::TestGetTag(const ConfigureRuleCluster& cluster) {
  if (!IsType(&cluster, ConfigureRuleCluster::ConfigureRuleClusterTypeBlendBehaviour)) return 0;
  return static_cast<const ConfigureRuleClusterBlendBehaviour&>(cluster).GetTag();
}

}  // namespace ZEMUNIT015
