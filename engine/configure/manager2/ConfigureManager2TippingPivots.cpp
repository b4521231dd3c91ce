// Tipping pivots: where two entity lists touch, the vertex a tipping rule turns about (an
// existing vertex or a virtual vertex made for it), and the clean-up of the virtual pivot
// vertices whose rules the solver left unsolved.
#include <algorithm>

#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Tolerances.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"
#include "solver/constructions/VirtualVertexFoundation.h"
#include "solver/core/Solver.h"
#include "zem/StaticData.h"

namespace ZEMUNIT015 {

namespace {

// Where b touches a: the first common edge of two faces, the common vertex or first contact
// point of two edges; 0 when they do not touch.
int32_t ContactOf(LXUtils& lx, int32_t a, int32_t b) {
  if (lx.EntityIsFace(a) && lx.EntityIsFace(b)) return lx.FaceFindFirstCommonEdge(a, b);
  // A face paired with an edge ends here with 0, so mixed pairs never count as touching.
  if (!lx.EntityIsEdge(a) || !lx.EntityIsEdge(b)) return 0;
  // A shared vertex is preferred because it is found without the contact search, which runs only
  // when the edges have no vertex in common.
  if (const int32_t vertex = lx.EdgeFindCommonVertex(a, b); vertex != 0) return vertex;
  std::vector<int32_t> contacts;
  lx.EdgeFindContactPoints(a, b, contacts);
  return contacts.empty() ? 0 : contacts.front();
}

}  // namespace

// Returns 0 only when no entity of a touches one of b, and then leaves every output as it was. Any
// other outcome returns 1, including an abort and the case where no pivot survives, so a caller
// has to look at vertex, virtualVertex and result to learn whether a pivot was set up.
int ConfigureManager2::SetUpTippingPivot(const std::vector<int>& a, const std::vector<int>& b,
                                         int& vertex, std::vector<RefDefPair>& tipping,
                                         VirtualVertex*& virtualVertex, ZEM::ResultType* result) {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  std::vector<std::pair<int, int>> touching;
  // Each entity of a adds at most one contact, the first met in the order of b. If 10 touches both
  // 20 and 21 and b is {20, 21}, only the contact with 20 is recorded, paired with 10.
  for (int moving : a)
    for (int other : b)
      if (const int32_t contact = ContactOf(lx, moving, other); contact != 0) {
        touching.emplace_back(contact, moving);
        break;
      }
  if (touching.empty()) return 0;

  std::vector<PivotVertexData> pivots;
  bool usable = VirtualVertexFoundation::s_findPivotPoints(session, &m_purityManager, touching,
                                                           pivots) &&
                FilterPivotVerticesOnReplacedFaces(GetOperationsManager(), pivots);
  if (usable && !pivots.empty()) {
    // Pivots as near as the first whose vertex the solver already tips about win.
    const double nearest = pivots.front().GetDistance();
    // Later matches overwrite earlier ones, so the last tied pivot with tipping data is chosen.
    // With distances 2, 2, 2, 5 and tipping data at positions 1 and 2, first ends as 2 and the
    // erase brings that pivot to the front. With no match it stays 0 and nothing is erased.
    size_t first = 0;
    for (size_t i = 0; i < pivots.size(); ++i)
      if (DoubleEqual(pivots[i].GetDistance(), nearest) && m_solver != nullptr &&
          pivots[i].GetVertex() != 0 && !m_solver->GetTippingPointDataForVertex(pivots[i].GetVertex()).empty())
        first = i;
    pivots.erase(pivots.begin(), pivots.begin() + static_cast<std::ptrdiff_t>(first));
  }

  // The outputs are cleared before the abort check, so an aborted call leaves no stale pivot
  // behind. The clearing of tipping matters further on too, since SetUpTippingPivotVertex only
  // appends to it.
  vertex = 0;
  tipping.clear();
  virtualVertex = nullptr;
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionPivotSetUp, abort);
  if (abort) {
    if (result != nullptr) *result = ZEM::ResultTypeAborted;
    return 1;
  }
  if (usable && !pivots.empty()) {
    // The entities of a act as seeds: the pivot's other entities become the tipping pairs.
    const std::set<int> seeds(a.begin(), a.end());
    SetUpTippingPivotVertex(pivots.front(), seeds, true, vertex, virtualVertex, tipping, result);
  }
  return 1;
}

// Outputs are written only once a pivot is settled. The early returns leave vertex and
// virtualVertex untouched and tipping without additions, so the caller must initialise them.
void ConfigureManager2::SetUpTippingPivotVertex(PivotVertexData& pivot, const std::set<int>& seeds,
                                                bool keep, int& vertex,
                                                VirtualVertex*& virtualVertex,
                                                std::vector<RefDefPair>& tipping,
                                                ZEM::ResultType* result) {
  if (!pivot.IsNewPointNeeded()) {
    vertex = pivot.GetVertex();
    for (int entity : pivot.GetEntities())
      if (seeds.count(entity) == 0) tipping.emplace_back(entity, nullptr);
    return;
  }
  Interaction* session = GetInteraction();
  std::vector<Reference*> references;
  std::vector<Reference*> others;
  bool touchesSeed = false;
  for (int entity : pivot.GetEntities()) {
    Reference* reference = Reference::Create(session, entity, nullptr, nullptr, nullptr);
    // An entity without a reference is dropped entirely: it neither counts as a touched seed nor
    // yields a tipping pair.
    if (reference == nullptr) continue;
    references.push_back(reference);
    if (seeds.count(entity) != 0)
      touchesSeed = true;
    else
      others.push_back(reference);
  }
  // A new point is made only if at least one seed entity takes part in it. This exit does not
  // write to result.
  if (!touchesSeed) return;

  NonPersistentObjectManager& objects = session->GetNonPersistentObjectManager();
  const std::vector<ReferenceBase*> bases(references.begin(), references.end());
  const Vec& position = pivot.GetPosition();
  // A virtual vertex already present for these references and this position is reused; only a
  // newly created one is registered as a found object.
  VirtualVertex* made = session->FindExistingVirtualVertex(bases, &position);
  if (made == nullptr) {
    const double at[3] = {position.x, position.y, position.z};
    ZEM::ResultType created = ZEM::ResultTypeSuccess;
    made = VirtualVertex::Create(session, references, at, created);
    if (made == nullptr) {
      if (result != nullptr) *result = created;
      return;
    }
    objects.AddCreatedFoundObject(made, 0);
  }
  vertex = made->GetVirtualPointEntityTag();
  // This applies to a reused vertex as well as a new one, as long as the object manager lists it
  // as created. With keep false the vertex is also remembered in m_createdTippingVirtualVertices.
  if (objects.IsCreatedRelation(made)) {
    objects.SetFoundLevel(made, 0);
    if (!keep) m_createdTippingVirtualVertices.insert(made);
  }
  virtualVertex = made;
  for (Reference* reference : others) tipping.push_back(reference->GetRefDefPair());
}

void ConfigureManager2::CreatePivotVirtualVertex(PivotVertexData& pivot,
                                                 const std::set<int>& excluded, bool flag,
                                                 int& vertex, VirtualVertex*& virtualVertex,
                                                 std::vector<RefDefPair>& adjacent, int& error) {
  // The callee writes to result only when creation fails, so starting from success makes error
  // well defined on every path. Success therefore does not prove that a virtual vertex was set.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  SetUpTippingPivotVertex(pivot, excluded, flag, vertex, virtualVertex, adjacent, &result);
  error = static_cast<int>(result);
}

// The solver's configure status of the rule: the in-solver status query answers it.
bool ConfigureManager2::IsRuleConfigured(const ConfigureRule& rule, bool& configured) {
  return GetRuleInSolverStatus(rule, configured);
}

// Works in two passes: the first destroys vertices group by group, the second purges records in
// all groups, solved ones included, that still point to a destroyed vertex.
void ConfigureManager2::RemoveUnsolvedTippingVertices() {
  Interaction* session = GetInteraction();
  const std::vector<ConfigureRule>& rules = GetRules().GetRuleVector();
  std::vector<VirtualVertex*> destroyed;
  for (auto& [key, records] : m_tippingData) {
    bool solved = false;
    for (const TippingData& record : records) {
      // A position off the array counts as unsolved.
      if (record.GetIndex() < 0 || static_cast<size_t>(record.GetIndex()) >= rules.size())
        continue;
      const ConfigureRule& rule = rules[static_cast<size_t>(record.GetIndex())];
      bool configured = false;
      bool wasSolved = false;
      if (IsRuleConfigured(rule, configured) && WasRuleSolved(rule, configured, wasSolved) &&
          wasSolved)
        solved = true;
    }
    // One solved record is enough to pass over the group: with records for rules 3 and 7, a solved
    // 7 outweighs an unsolved 3.
    if (solved) continue;
    for (const TippingData& record : records) {
      // The record carries the vertex pointer as an integer. Several records may hold the same
      // one, so the destroyed list is searched before any check that is handed the vertex.
      auto* vertex = reinterpret_cast<VirtualVertex*>(static_cast<intptr_t>(record.GetValue()));
      if (vertex == nullptr ||
          std::find(destroyed.begin(), destroyed.end(), vertex) != destroyed.end() ||
          !IsVirtualVertexCreated(vertex) || !m_purityManager.IsPureVirtualVertex(vertex))
        continue;
      // The vertex is detached from its holders while it still exists, since GetTag needs a live
      // object. Destroy comes last, and afterwards the pointer is only compared.
      session->GetRelationFinder().RemoveVirtualVertex(vertex);
      session->GetNonPersistentObjectManager().RemoveObject(vertex);
      if (ConfigureFoundData* datum = GetFoundData().FindByObjectTag(vertex->GetTag()))
        datum->SetZEMObject(nullptr);
      m_createdTippingVirtualVertices.erase(vertex);
      destroyed.push_back(vertex);
      vertex->Destroy();
    }
  }
  // A destroyed vertex must not be met again through its records.
  for (auto entry = m_tippingData.begin(); entry != m_tippingData.end();) {
    std::erase_if(entry->second, [&](const TippingData& record) {
      auto* vertex = reinterpret_cast<VirtualVertex*>(static_cast<intptr_t>(record.GetValue()));
      return std::find(destroyed.begin(), destroyed.end(), vertex) != destroyed.end();
    });
    // Erasing yields the next entry, which keeps the iteration valid while empty groups are
    // dropped.
    entry = entry->second.empty() ? m_tippingData.erase(entry) : std::next(entry);
  }
}

// True as soon as one face of the vertex leads to exactly one tipping condition and that condition
// is of the tangent topology type. The count is per face, not a total over the vertex.
bool ConfigureManager2::IsSingleTippingConditionVertex(int vertex) {
  Interaction* session = GetInteraction();
  const ZEMBody body = ZEMBody::FromEntity(vertex);
  if (body.IsValid() && body.IsConstruction(session->GetVersion())) return false;
  LXUtils& lx = session->GetLXUtils();
  std::vector<int32_t> faces;
  lx.VertexAskFaces(vertex, faces);
  std::vector<RefDefPair> pairs;
  for (int32_t face : faces) {
    // A single reblend or chamfer face rules out the whole vertex, whatever its other faces would
    // give.
    if (IsReblend(face, nullptr, nullptr) || session->EntityIsChamfer(face, nullptr)) return false;
    pairs.emplace_back(face, nullptr);
  }
  FindEquivalenceClassesAndRelations(pairs);
  RelationshipFinder& finder = session->GetRelationshipFinder();
  for (const RefDefPair& face : pairs) {
    EquivalenceClass* cls = finder.RedundantRefDefPairGetOwningEC(face);
    Object* member = cls != nullptr ? cls->GetTrueMemberForRefDefPair(face) : nullptr;
    if (cls == nullptr) {
      // Without an owning class for the pair, the face's mapped reference and its first class are
      // tried instead, and only a class of type 0 is accepted.
      Reference* reference = session->FindInReferenceMap(face, false);
      cls = reference != nullptr ? reference->GetEquivalenceClass(0) : nullptr;
      if (cls == nullptr || cls->GetType() != 0) continue;
      member = reference;
    }
    // A member whose membership is relaxed cannot answer through its class. The head is exempt
    // from this test.
    if (member != cls->GetHeadReference() && FoundDataMember::IsMembershipRelaxed(member, cls))
      continue;
    Reference* head = cls->GetHeadReference();
    if (head == nullptr) continue;
    std::vector<TippingCondition> conditions;
    // Conditions are collected for the head of the class, not for the face itself, so a face is
    // judged by what its head carries.
    CollectTippingConditions(head->GetRefDefPair(), conditions);
    if (conditions.size() == 1 && conditions.front().GetType() == TippingCondition::TippingConditionTypeTangentTopology) return true;
  }
  return false;
}

}  // namespace ZEMUNIT015
