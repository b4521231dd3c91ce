// Configure algorithm 2: equivalence classes and relations reached by the expansion, and the
// small tests on them that other expansion steps use.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <set>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/Instance.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

// The first class directly above the object; null when none holds it.
EquivalenceClass* FirstDirectParentClass(const Object* object) {
  // Parents are tried in the order GetDirectParents lists them, so an object held by several
  // classes yields the first of them, whatever its class type.
  std::vector<Object*> parents;
  if (object == nullptr || !EquivalenceClassMemberAnalyser::GetDirectParents(object, parents))
    return nullptr;
  for (Object* parent : parents)
    if (parent != nullptr && parent->GetObjectType() == ZEM::ObjectTypeEquivalenceClass)
      return static_cast<EquivalenceClass*>(parent);
  return nullptr;
}

}  // namespace

// Climbs from each of the relation's first two references to the class that holds it, then looks
// for a tangent relation between the two class heads. Both classes must be of the identical type
// and have a head. For references held by classes headed by hA and hB, a tangent stored as (hA,
// hB) or as (hB, hA) gives true.
bool ConfigureManager2::TangentBetweenIdenticalClassHeads(Relation* relation) {
  if (relation == nullptr) return false;
  EquivalenceClass* first = FirstDirectParentClass(relation->GetReference(0));
  EquivalenceClass* second = FirstDirectParentClass(relation->GetReference(1));
  if (first == nullptr || second == nullptr) return false;
  for (EquivalenceClass* cls : {first, second})
    if (cls->GetType() != ZEM::EquivalenceClassTypeIdentical || cls->GetHeadReference() == nullptr)
      return false;
  Reference* headA = first->GetHeadReference();
  Reference* headB = second->GetHeadReference();
  std::vector<Relation*> tangents;
  // Asking one head is enough, because a tangent between the two heads must reference headA as
  // well. Either head may be stored first, so the pair is compared both ways round.
  headA->GetRelationsOfType(ZEM::RelationTypeTangent, tangents);
  for (Relation* tangent : tangents) {
    Reference* a = tangent->GetReference(0);
    Reference* b = tangent->GetReference(1);
    if ((a == headA && b == headB) || (a == headB && b == headA)) return true;
  }
  return false;
}

bool ConfigureManager2::EquivalentECRelationExists(Relation* relation) {
  return TangentBetweenIdenticalClassHeads(relation);
}

// Follows the former members of an emptied class to the class that holds them now. The session's
// non-persistent record of ec still lists them, and only the first one is followed, to a direct
// parent of the same type as ec. With recorded members [m, n] and m now held by F of that type,
// the result is F and n is not consulted. Null comes back when ec still has members, has no record
// with members, or no parent matches.
EquivalenceClass* ConfigureManager2::EmptyClassReplacement(Interaction* session,
                                                           EquivalenceClass* ec) {
  if (session == nullptr || ec == nullptr || !ec->GetMembers().empty()) return nullptr;
  auto* record =
      dynamic_cast<EquivalenceClass*>(session->GetNonPersistentObjectManager().GetObjectRecord(ec));
  if (record == nullptr || record->GetMembers().empty()) return nullptr;
  Object* first = record->GetMembers().front();
  if (first != nullptr && first->GetObjectType() == ZEM::ObjectTypeEquivalenceClass) {
    // The recorded member can be a class that was emptied too, so it is resolved first. Without a
    // replacement the search goes on from the recorded class itself.
    EquivalenceClass* replaced =
        EmptyClassReplacement(session, static_cast<EquivalenceClass*>(first));
    if (replaced != nullptr) first = replaced;
  }
  std::vector<Object*> parents;
  if (first == nullptr || !EquivalenceClassMemberAnalyser::GetDirectParents(first, parents))
    return nullptr;
  for (Object* parent : parents)
    if (parent != nullptr && parent->GetObjectType() == ZEM::ObjectTypeEquivalenceClass &&
        static_cast<EquivalenceClass*>(parent)->GetType() == ec->GetType())
      return static_cast<EquivalenceClass*>(parent);
  return nullptr;
}

EquivalenceClass* ConfigureManager2::EmptyEquivalenceClassGetReplacement(EquivalenceClass* ec) {
  return EmptyClassReplacement(GetInteraction(), ec);
}

// Collects entity tags from the relation's references and returns the first nonzero continuation
// found for them, or 0 when there is none. A reference that heads a class is exchanged for the
// class's unrelaxed reference members, so the head's own tag is asked only if it is among those
// members' tags.
int32_t ConfigureManager2::SmoothContinuationOfRelation(Interaction* session, Relation* relation) {
  if (session == nullptr || relation == nullptr) return 0;
  LXUtils lx;
  // The set drops duplicates and fixes the order of the queries: if tags 12 and 30 both have a
  // continuation, the one of 12 is returned.
  std::set<int32_t> tags;
  for (Reference* reference : relation->GetReferences()) {
    if (reference == nullptr) continue;
    EquivalenceClass* cls = nullptr;
    if (!session->IsEntityReferenceEquivalenceClassHead(reference->GetEntityTag(), &cls) ||
        cls == nullptr) {
      tags.insert(reference->GetEntityTag());
      continue;
    }
    for (Object* member : cls->GetMembers()) {
      if (member == nullptr || member->GetObjectType() != ZEM::ObjectTypeReference ||
          IsEquivalenceClassMemberRelaxed(member))
        continue;
      const int32_t tag = static_cast<Reference*>(member)->GetEntityTag();
      if (!lx.EntityIsGeom(tag)) tags.insert(tag);
    }
  }
  for (int32_t tag : tags)
    if (int32_t smooth = lx.EdgeAskSmoothContinuation(tag)) return smooth;
  return 0;
}

int32_t ConfigureManager2::DoesRelationHaveSmoothContinuation(Relation* relation) {
  return SmoothContinuationOfRelation(GetInteraction(), relation);
}

// Appends to out what the relation connects to the seed. Skipped relations return true as well, so
// the result does not tell whether out has grown.
bool ConfigureManager2::AddRelationConnectedEntities(Relation* relation, Reference* seed,
                                                     std::vector<RefDefPair>& out) {
  if (relation == nullptr) return true;
  // The insertion is test and mark in one: a rigid relation already in the set is not expanded
  // again. The mark is set before the tests below, so it also stays on a rigid relation that they
  // turn away.
  if (relation->GetType() == ZEM::RelationTypeRigid &&
      !m_handledRigidRelations.insert(relation).second)
    return true;
  if (relation->GetIsDangling() || !relation->IsReferenceCombinationValid() ||
      relation->IsRelaxed())
    return true;
  OperationsManager* operations = GetOperationsManager();
  // A relation bound to an empty class is followed only while it is being edited; without an
  // operations manager it counts as not edited.
  if (relation->IsBoundToEmptyEquivalenceClass() &&
      (operations == nullptr || !operations->IsRelationBeingEdited(relation)))
    return true;
  if (seed != nullptr && FoundDataMember::IsMembershipRelaxed(seed, relation)) return true;

  const int32_t seedEntity = seed != nullptr ? seed->GetEntityTag() : 0;
  // The seed is not filtered out, so its own pair is appended too unless its membership is
  // relaxed. With addClasses set, a reference that heads a class also pulls that class in, which
  // can start a further round of expansion through AddEquivalenceClass.
  auto appendUnrelaxed = [&](bool addClasses) {
    for (Reference* reference : relation->GetReferences()) {
      if (reference == nullptr || FoundDataMember::IsMembershipRelaxed(reference, relation))
        continue;
      out.push_back(reference->GetRefDefPair());
      EquivalenceClass* headed = nullptr;
      if (addClasses && EquivalenceClass::IsHeadReference(reference, &headed) && headed != nullptr)
        AddEquivalenceClass(headed);
    }
  };
  // The partner of the seed's entity in each pair of the two lists.
  auto appendPartners = [&](const std::vector<RefDefPair>& a, const std::vector<RefDefPair>& b) {
    // The lists are matched by index, and a longer tail is ignored. For seed entity 7 with a = {7,
    // 9} and b = {12, 7}, index 0 appends 12 and index 1 appends 9.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      if (a[i].first == seedEntity)
        out.push_back(b[i]);
      else if (b[i].first == seedEntity)
        out.push_back(a[i]);
    }
  };

  switch (relation->GetType()) {
    // A coincident relation passes on just the partners of the seed, and only when it involves
    // profile entities and lies on an edge; otherwise nothing is appended.
    case ZEM::RelationTypeCoincident: {
      if (!relation->ContainsProfileEntities()) break;
      std::vector<RefDefPair> a, b;
      if (relation->IsLiesOnEdgeRelation(a, b)) appendPartners(a, b);
      break;
    }
    case ZEM::RelationTypeOffset: {
      if (!relation->ContainsProfileEntities()) break;
      // Offsets append their references without adding the classes these head, and then the
      // entities paired with the seed.
      appendUnrelaxed(false);
      std::vector<RefDefPair> a, b;
      GetOffsetRelationEntityPairs(relation, a, b);
      appendPartners(a, b);
      break;
    }
    default:
      appendUnrelaxed(true);
      break;
  }
  return true;
}

// Collects the shared edges of two planar faces that run along the line where the planes meet,
// together with the end vertices of those edges. The callback decides whether an entity has impure
// connections, which keeps this search independent of the manager's state.
void ConfigureManager2::EdgesOnPlaneIntersection(
    int face1, int face2, const std::function<bool(int32_t)>& hasImpureConnections,
    std::map<RefDefPair, RefDefPair, RefDefPairLessThan>& out) {
  LXUtils lx;
  Vec point1, point2, linePoint;
  Dir normal1, normal2, lineDirection;
  if (lx.GetAnalyticData(face1, nullptr, nullptr, &point1, &normal1, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_plane ||
      lx.GetAnalyticData(face2, nullptr, nullptr, &point2, &normal2, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_plane)
    return;
  // Without an intersection line there is nothing to compare the edges with, so out stays as it
  // was.
  if (!IntersectPlanes(point1, normal1, point2, normal2, &linePoint, &lineDirection)) return;
  std::vector<int32_t> edges;
  lx.FaceFindEdgesCommon(face1, face2, edges);
  for (int32_t edge : edges) {
    if (lx.EdgeIsTolerant(edge)) continue;
    Vec edgePoint;
    Dir edgeDirection;
    // Sharing both faces is not enough: the edge must itself be a straight line that coincides
    // with the computed intersection.
    if (lx.GetAnalyticData(edge, nullptr, nullptr, &edgePoint, &edgeDirection, nullptr, nullptr,
                           nullptr, nullptr, nullptr) != LX_CLASS_line ||
        !AreLinesCoincident(edgePoint, edgeDirection, linePoint, lineDirection) ||
        !hasImpureConnections(edge))
      continue;
    // Each entity is mapped to itself, and emplace leaves an entry that is already present
    // unchanged. If edge 40 qualifies and only vertex 41 of its vertices 41 and 42 has impure
    // connections, 40 and 41 are added. Vertices of a rejected edge are not looked at.
    out.emplace(RefDefPair(edge, nullptr), RefDefPair(edge, nullptr));
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(edge, vertices);
    for (int32_t vertex : vertices)
      if (vertex != 0 && !lx.VertexIsTolerant(vertex) && hasImpureConnections(vertex))
        out.emplace(RefDefPair(vertex, nullptr), RefDefPair(vertex, nullptr));
  }
}

// The result points into the found data vector, so it must be used before an addition can make the
// vector grow and move its elements. The object must not be null.
ConfigureFoundData* ConfigureManager2::FindObjectFoundData(const TaggedEntity* object) {
  const auto& index = m_foundData.GetObjectIndex();
  const auto entry = index.find(object->GetTag());
  if (entry == index.end()) return nullptr;
  return &m_foundData.GetDataVector()[static_cast<size_t>(entry->second)];
}

// Brings a class into the configure: found data, solver and behaviour graph first, then its
// members, then its parents, and last the relations of its head. It calls itself for nested,
// referred and parent classes, and m_addedEquivalenceClasses keeps that recursion from repeating
// finished work.
bool ConfigureManager2::AddEquivalenceClass(EquivalenceClass* ec) {
  if (ec == nullptr) return false;
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionSeedPair, abort);
  if (abort) {
    SetConfigureResult(ZEM::ResultTypeAborted);
    return false;
  }
  std::vector<WrapCut*> wrapCuts;
  ec->FindAllWrapCuts(wrapCuts);
  for (WrapCut* wrapCut : wrapCuts)
    if (!ProcessWrapCut(wrapCut)) return false;
  if (GetGeometricFindAlgorithm() == ZEM::GeometricFindAlgorithmEquivalenceClassBased &&
      !IsEquivalenceClassFound(ec))
    return false;

  bool result = true;
  Reference* head = ec->GetHeadReference();
  bool headAddedNow = false;
  bool fixedMember = false;
  bool handledBefore = false;
  // The map stores whether the class had a head when it was last processed. A class first met
  // without one is entered as false; once a head exists, the next call sets true and processes the
  // class again with headAddedNow. Later calls count as handled before. The entry is written
  // before the recursion below, which can come back to this class.
  auto added = m_addedEquivalenceClasses.find(ec);
  if (added == m_addedEquivalenceClasses.end()) {
    m_addedEquivalenceClasses.emplace(ec, head != nullptr);
  } else if (!added->second && head != nullptr) {
    added->second = true;
    headAddedNow = true;
    // The class waits in the found data for the solver: the head goes with it.
    ConfigureFoundData* datum = FindObjectFoundData(ec);
    if (datum != nullptr && !datum->WasAddedToSolver()) return true;
  } else {
    handledBefore = true;
    // The member walk is skipped for a handled class, so its fixed state is read from what the
    // earlier walk recorded.
    fixedMember = m_fixedEquivalenceClasses.count(ec) != 0;
  }

  std::set<Object*, TaggedEntityPtrLessThan> evaluated;
  if (OperationsManager* operations = GetOperationsManager())
    evaluated = operations->GetEvaluatedObjects();
  // A class that is being evaluated does not become fixed through its members, so their fixed
  // state is not consulted for it below.
  const bool isEvaluated = evaluated.count(ec) != 0;

  if (!handledBefore) {
    bool addToGraph = true;
    ConfigureFoundData* existing = FindObjectFoundData(ec);
    const ConfigureConnection* connection = nullptr;
    // Only an identical class that already has found data can be represented by a connection; in
    // the other cases the class gets a datum of its own.
    if (existing != nullptr && ec->GetType() == ZEM::EquivalenceClassTypeIdentical) {
      ConfigureConnectionArray* connections = m_purityManager.TestGetConfigureConnectionArray();
      if (connections != nullptr)
        connection = connections->GetConfigureConnectionRepresentingIdenticalEquivalentClass(ec);
    }
    if (connection != nullptr) {
      ConfigureFoundData* datum = existing;
      // A newly gained head needs a datum that says so. If that datum is accepted it takes the
      // place of the existing one in the steps below.
      if (headAddedNow &&
          TestAddFoundData(ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, ec, true,
                                              false, 0)))
        datum = &m_foundData.GetDataVector().back();
      // A pure connection is marked on the datum and kept out of both the solver and the behaviour
      // graph; an impure one goes to both.
      if (connection->IsPure()) {
        datum->SetIsPure(true);
        addToGraph = false;
      } else {
        ZEM::ResultType code = ZEM::ResultTypeSuccess;
        result = m_solver->AddFoundData(*datum, &code);
      }
    } else if (!TestAddFoundData(ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, ec,
                                                    headAddedNow, false, 0))) {
      result = false;
    } else {
      ZEM::ResultType code = ZEM::ResultTypeSuccess;
      result = m_solver->AddFoundData(m_foundData.GetDataVector().back(), &code);
      if (!result) SetConfigureResult(code);
    }
    if (addToGraph) m_behaviourGraph->AddECObject(ec, headAddedNow);

    // Nested additions may change the members: walk a copy.
    const std::vector<Object*> members = ec->GetMembers();
    for (Object* member : members) {
      if (member == nullptr || IsEquivalenceClassMemberRelaxed(member)) continue;
      if (member->GetObjectType() == ZEM::ObjectTypeEquivalenceClass) {
        auto* nested = static_cast<EquivalenceClass*>(member);
        // The nested class is added before its fixed state is read, because that call is what
        // enters it in m_fixedEquivalenceClasses. One fixed member is enough to make this class
        // fixed.
        AddEquivalenceClass(nested);
        if (!isEvaluated && !fixedMember)
          fixedMember = m_fixedEquivalenceClasses.count(nested) != 0;
      } else if (member->GetObjectType() == ZEM::ObjectTypeEquivalenceClassReference) {
        auto* seen = static_cast<EquivalenceClassReference*>(member);
        EquivalenceClass* referred = seen->GetEquivalenceClass();
        if (referred == nullptr) continue;
        AddEquivalenceClass(referred);
        Instance* instance = seen->GetInstance();
        // A class seen through an instance passes its fixed state on only if the instance's part
        // is one being modelled.
        if (!isEvaluated && !fixedMember && instance != nullptr &&
            IsModellingZEMPart(instance->GetZEMPart()))
          fixedMember = m_fixedEquivalenceClasses.count(referred) != 0;
      }
    }
  }

  // A relaxed class stops here: its data has been added, but neither its parents nor the relations
  // of its head are followed.
  if (IsEquivalenceClassRelaxed(ec)) return result;
  if (fixedMember && !isEvaluated) {
    m_fixedEquivalenceClasses.insert(ec);
    // A fixed class of another part still passes upwards while a class above it has no owner.
    const ZEMPart owner = ec->GetOwningPart();
    if (owner.IsNull() || IsModellingZEMPart(owner)) return result;
    std::vector<EquivalenceClass*> ancestors;
    ec->GetAncestors(ancestors);
    // An empty ancestor list also satisfies none_of, so a fixed class with nothing above it ends
    // the expansion here.
    if (std::none_of(ancestors.begin(), ancestors.end(), [](EquivalenceClass* ancestor) {
          return ancestor != nullptr && ancestor->IsOwningPartNull();
        }))
      return result;
  }

  std::vector<EquivalenceClass*> parents;
  std::vector<Instance*> instances;
  ec->GetParents(parents, instances);
  for (EquivalenceClass* parent : parents) {
    if (parent == nullptr) continue;
    auto known = m_addedEquivalenceClasses.find(parent);
    // A known parent is visited again only when it was recorded without a head and has gained one
    // since.
    if (known != m_addedEquivalenceClasses.end() &&
        (known->second || parent->GetHeadReference() == nullptr))
      continue;
    AddEquivalenceClass(parent);
  }
  // The relations are followed last, when the class and its parents are already registered and a
  // path leading back here finds them as known.
  if (head != nullptr) AddConnectedRelationData(head->GetRefDefPair(), false, nullptr);
  return result;
}

// Supplies the purity manager's test as the callback, so only edges and vertices with impure
// connections are collected.
void ConfigureManager2::AddEdgesOnPlaneIntersection(
    int face1, int face2, std::map<RefDefPair, RefDefPair, RefDefPairLessThan>& out) {
  EdgesOnPlaneIntersection(
      face1, face2,
      [this](int32_t entity) { return m_purityManager.EntityHasImpureConnections(entity); }, out);
}

}  // namespace ZEMUNIT015
