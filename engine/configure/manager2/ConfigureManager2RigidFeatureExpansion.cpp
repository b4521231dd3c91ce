// The stages of the data expansion that hold an entity rigid or tie it to others through a
// class: rigid procedural features, coordinate systems of listed bodies and of features, the
// scaled data of vertices, and the equivalence classes of an entity's reference.
#include <lithocore/lx.h>

#include <utility>
#include <vector>

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/CoordinateSystem.h"
#include "session/IdenticalEntityCache.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "toolkit/KWMUtils.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

using Collected = std::vector<std::pair<int, Instance*>>;

namespace {

// The toolkit's type of a rigid procedural feature.
constexpr int32_t kRigidFeatureType = 50521;

using Increment = bool (InfoCollector::*)(double, bool);

// Runs the step, then passes the elapsed seconds and the nested flag to the given counter of the
// collector. The step's result is held in a variable while the timer is read, so a step must
// return a value: the callers whose work yields nothing return true for that reason alone. A step
// that throws records no time.
template <typename Step>
auto Timed(InfoCollector& info, Increment increment, bool nested, Step&& step) {
  double timer = 0.0;
  Timer::Start(timer);
  auto result = step();
  (info.*increment)(Timer::ElapsedSeconds(timer), nested);
  return result;
}

}  // namespace

// Answers true when there is nothing to add, and false only when the found data or the solver
// refuses the datum. Each coordinate system is handled once, however many entities of its body
// arrive here.
bool ConfigureManager2::AddConnectedBodyCoordinateSystem(const RefDefPair& entity,
                                                         std::vector<RefDefPair>* collected) {
  CoordinateSystem* system = nullptr;
  if (!IsEntityOnListedBody(entity.first, &system) || system == nullptr) return true;
  // The insertion comes before the unconstrained test, so an unconstrained system is marked too
  // and later entities on its body stop here at once.
  if (!m_processedObjects.insert(system).second || system->IsUnconstrained()) return true;
  std::vector<int32_t> tags;
  system->AppendMainBodyRigidTopolsAndGeoms(tags);
  system->AppendReferenceEntities(tags);
  const ConfigureFoundData datum(ConfigureFoundDataTypeBodyCoordinateSystem, system,
                                 std::vector<int>(tags.begin(), tags.end()), false, 0);
  bool result = TestAddFoundData(datum);
  if (result) {
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    // The solver gets the copy stored at the back of the found data, not the local datum, so this
    // must directly follow the successful add, before another datum can become the last one.
    result = m_solver->AddFoundData(m_foundData.GetDataVector().back(), &code);
    if (!result) SetConfigureResult(code);
  }
  // The pairs go to the behaviour graph and the collection even when the datum was refused; only
  // the returned value tells the caller of the refusal.
  std::vector<RefDefPair> pairs;
  for (int32_t tag : tags) pairs.emplace_back(tag, nullptr);
  GetBehaviourGraph()->AddBodyCoordinate(pairs);
  if (collected != nullptr) collected->insert(collected->end(), pairs.begin(), pairs.end());
  return result;
}

// Processes the rigid feature of a topology only if the entity has impure connections, but
// collects the related features either way when a list is given. Each of the three steps is
// charged to its own counter.
void ConfigureManager2::AddConnectedRPFDataFromTopology(int entity, Collected* collected) {
  const int32_t rpf = GetInteraction()->TopolGetRigidFeature(entity);
  if (rpf == 0) return;
  InfoCollector& info = GetInteraction()->GetInfoCollector();
  const bool nested = NestedTiming();
  const bool impure =
      Timed(info, &InfoCollector::IncrementExpandRigidRPFDataFromTopologyShouldAddEntToSolverTime,
            nested, [&] { return m_purityManager.EntityHasImpureConnections(entity); });
  if (impure)
    Timed(info, &InfoCollector::IncrementExpandRigidRPFDataFromTopologyProcessRPFTime, nested,
          [&] {
            ProcessRigidProceduralFeature(rpf);
            return true;
          });
  if (collected != nullptr)
    Timed(info, &InfoCollector::IncrementExpandRigidRPFDataFromTopologyCollectAllRPFsTime, nested,
          [&] {
            CollectRPFs(rpf, *collected);
            return true;
          });
}

// Gathers the coordinate systems of the pair and processes those held rigid that stand for a rigid
// procedural feature. The collected list is filled in a second pass, after all the features have
// been processed.
void ConfigureManager2::AddConnectedRPFDataFromConnectedCSys(const std::pair<int, Instance*>& entity,
                                                             Collected* collected) {
  Interaction* session = GetInteraction();
  std::vector<CoordinateSystem*> systems;
  GetCoordinateSystemsOfRefDefPair(entity, systems);
  // A face is also tied to the systems filed under its parent body in the auxiliary map; other
  // classes of entity use only their own systems.
  if (LXUtils().EntityAskClass(entity.first) == LX_CLASS_face) {
    const auto& byBody = GetAuxiliaryBodyToCSysMap();
    if (const auto found = byBody.find(session->EntityGetParentBody(entity.first));
        found != byBody.end())
      systems.insert(systems.end(), found->second.begin(), found->second.end());
  }
  std::vector<int> rpfs;
  for (CoordinateSystem* system : systems) {
    if (system == nullptr) continue;
    int kind = 0;
    system->GetUpdatedConstrainingData(kind);
    if (system->GetConstrainingType() != ZEM::CoordinateSystemConstrainingTypeRigidToNCS) continue;
    const int32_t feature = system->GetCoordinateSystemEntity();
    if (feature == 0 || KWMUtils::FeatAskType(session->GetVersion(), feature) != kRigidFeatureType)
      continue;
    rpfs.push_back(feature);
    ProcessRigidProceduralFeature(feature);
  }
  if (collected != nullptr)
    for (int rpf : rpfs) CollectRPFs(rpf, *collected);
}

void ConfigureManager2::AddConnectedDependentRPFData(int entity) {
  std::vector<int32_t> features;
  GetInteraction()->EntityGetDependentRigidFeatures(entity, features);
  for (int32_t feature : features) ProcessRigidProceduralFeature(feature);
}

void ConfigureManager2::AddConnectedVertexData(int vertex) {
  // Marked before the scaling and selection tests, so a vertex that fails them is not tried again.
  if (!m_processedVertices.insert(vertex).second) return;
  const RefDefPair pair(vertex, nullptr);
  if (!IsEntityEffectivelyScaled(pair)) return;
  Interaction* session = GetInteraction();
  // A real vertex goes on only if at least one entity identical to it is effectively selected.
  // Tags that are not vertices skip this test.
  if (LXUtils().EntityIsVertex(vertex)) {
    std::vector<int32_t> identical;
    session->GetIdenticalEntityCache().GetIdenticalEntities(vertex, identical);
    bool selected = false;
    for (int32_t other : identical)
      if (IsEntitySelectedEffectively({other, nullptr})) selected = true;
    if (!selected) return;
  }

  // Looks for the class that will stand for the vertex. A relaxed membership counts as no class,
  // unless the member is the head, and the vertex is then added on its own. The reference map is
  // asked only when the finder gives no class, and there the class must also be of type 0.
  EquivalenceClass* cls = session->GetRelationshipFinder().RedundantRefDefPairGetOwningEC(pair);
  if (cls != nullptr) {
    Object* member = cls->GetTrueMemberForRefDefPair(pair);
    if (member != nullptr && member != cls->GetHeadReference() &&
        FoundDataMember::IsMembershipRelaxed(member, cls))
      cls = nullptr;
  } else if (Reference* reference = session->FindInReferenceMap(vertex, nullptr)) {
    cls = reference->GetEquivalenceClass(0);
    if (cls != nullptr &&
        (cls->GetType() != 0 || (cls->GetHeadReference() != reference &&
                                 FoundDataMember::IsMembershipRelaxed(reference, cls))))
      cls = nullptr;
  }
  // One datum is enough for a class: if vertices 7 and 9 share one, 7 adds its datum and 9 returns
  // here. A vertex without a class always goes on to add its own.
  if (cls != nullptr && !m_processedVertexClasses.insert(cls).second) return;
  AddFoundDataAndToSolver(
      ConfigureFoundData(ConfigureFoundDataTypeScaledEdgeOrVertex, vertex, false, 0));
}

bool ConfigureManager2::AddConnectedEquivalenceClassData(const std::pair<int, Instance*>& entity) {
  std::vector<Reference*> references;
  GetInteraction()->FindInReferenceMap(entity.first, entity.second, references);
  // With no reference, or with several, there is no single owner whose classes could be followed,
  // so the entity is passed over. This is not a failure: the method returns true on every path.
  if (references.size() != 1 || IsEquivalenceClassMemberRelaxed(references.front())) return true;
  std::vector<EquivalenceClass*> classes;
  references.front()->GetEquivalenceClasses(classes);
  for (EquivalenceClass* cls : classes) {
    if (cls == nullptr) continue;
    // An empty class may have a replacement, which is added in its place; the class itself is
    // added only while it has members.
    if (EquivalenceClass* replacement = EmptyEquivalenceClassGetReplacement(cls))
      AddEquivalenceClass(replacement);
    if (!cls->GetMembers().empty()) AddEquivalenceClass(cls);
  }
  return true;
}

}  // namespace ZEMUNIT015
