// Building the behaviour graph from what the expansion finds: equivalence classes, relations,
// blends, offsets, topology, virtual vertices, sections and rigid procedural features. Every
// node is found or created; each operation appends one object and files most kinds by tag.
#include <zem/Enums.h>

#include <set>

#include "configure/base/SectionClusterData.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphBlend.h"
#include "configure/behaviour/BehaviourGraphBodyCoordinate.h"
#include "configure/behaviour/BehaviourGraphECObject.h"
#include "configure/behaviour/BehaviourGraphOffsetCluster.h"
#include "configure/behaviour/BehaviourGraphRPF.h"
#include "configure/behaviour/BehaviourGraphRPFCsys.h"
#include "configure/behaviour/BehaviourGraphRelation.h"
#include "configure/behaviour/BehaviourGraphRelationMostNormal.h"
#include "edits/Section.h"
#include "finders/support/MostNormal.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The first identical class among the objects bound to a reference.
EquivalenceClass* FirstIdenticalClass(const ReferenceBase& reference) {
  // When several identical classes are bound to the reference, the order given by GetObjects
  // decides which one is used.
  std::vector<Object*> objects;
  reference.GetObjects(objects);
  for (Object* object : objects) {
    EquivalenceClass* cls = ObjectAs<EquivalenceClass>(object);
    if (cls != nullptr && cls->IsIdenticalClass()) return cls;
  }
  return nullptr;
}

// A node list in which each node stands once, in first-seen order.
class NodeList {
 public:
  // The set only tests for membership; the order comes from the vector, so it does not depend on
  // node addresses.
  void Add(BehaviourNode* node) {
    if (m_seen.insert(node).second) m_nodes.push_back(node);
  }
  const std::vector<BehaviourNode*>& Nodes() const { return m_nodes; }

 private:
  std::vector<BehaviourNode*> m_nodes;
  std::set<BehaviourNode*> m_seen;
};

}  // namespace

// Appends to the list without clearing it, and adds nothing when there is no session or the pair
// has no reference in its map.
void BehaviourGraph::CollectIdenticalRefDefPairs(const RefDefPair& pair,
                                                 std::vector<RefDefPair>& out) const {
  Interaction* session = GetInteraction();
  Reference* reference = session != nullptr ? session->FindInReferenceMap(pair, false) : nullptr;
  if (reference == nullptr) return;
  std::vector<Object*> owners;
  reference->GetObjects(owners);
  for (Object* owner : owners) {
    EquivalenceClass* cls = ObjectAs<EquivalenceClass>(owner);
    if (cls == nullptr || !cls->IsIdenticalClass()) continue;
    // A pair without an instance is settled by the first identical class found, so later owners
    // are not looked at.
    if (pair.second == nullptr) {
      cls->GetAllReferences(out, true);
      return;
    }
    // For an instanced pair the search climbs one level: from the class to the class references
    // that use it, and from each of those to the first identical class bound to it. Several
    // classes can contribute, so a pair may be appended more than once.
    std::vector<Object*> users;
    cls->GetUsingObjects(users);
    for (Object* user : users) {
      auto* classReference = ObjectAs<EquivalenceClassReference>(user);
      if (classReference == nullptr) continue;
      if (EquivalenceClass* above = FirstIdenticalClass(*classReference))
        above->GetAllReferences(out, true);
    }
  }
}

// Compares whole pairs but stores only tags. For the pair (7, A), a class member (7, B) therefore
// still puts 7 in the set, while repeated tags collapse into one entry.
void BehaviourGraph::FindIdenticalRDPs(const RefDefPair& pair, std::set<int>& out) {
  std::vector<RefDefPair> identical;
  CollectIdenticalRefDefPairs(pair, identical);
  for (const RefDefPair& other : identical)
    if (other != pair) out.insert(other.first);
}

// Works in two independent halves: a class that no other class uses gets an object of its own, and
// then, with addHead, the head joins the parents' objects. A class with a parent skips the first
// half but can still take part in the second.
void BehaviourGraph::AddECObject(EquivalenceClass* ec, bool addHead) {
  if (ec == nullptr) return;
  std::vector<Object*> users;
  ec->GetUsingObjects(users);
  bool hasParentClass = false;
  for (Object* user : users)
    if (ObjectAs<EquivalenceClass>(user) != nullptr) hasParentClass = true;
  if (!hasParentClass) {
    std::vector<RefDefPair> pairs;
    ec->GetAllReferences(pairs, true);
    NodeList nodes;
    for (const RefDefPair& pair : pairs) nodes.Add(FindOrCreateBehaviourNode(pair));
    // A single node has nothing to be tied to, so no object is made; the node itself stays in the
    // graph.
    if (nodes.Nodes().size() >= 2) {
      auto* object = new BehaviourGraphECObject(this, nodes.Nodes(), ec);
      AddObject(object);
      RegisterObject(ec->GetTag(), object);
    }
  }
  if (!addHead || ec->GetHeadReference() == nullptr) return;
  BehaviourNode* head = FindOrCreateBehaviourNode(ec->GetHeadReference()->GetRefDefPair());
  std::set<Object*> parents;
  EquivalenceClassMemberAnalyser::CollectParentClasses(ec, parents);
  for (Object* parent : parents) {
    if (ObjectAs<EquivalenceClass>(parent) == nullptr) continue;
    // The cast holds because FindObject checks the type first. Parents must have been entered
    // before this call: one without a filed object is passed over, and the head is not joined to
    // it later by itself.
    auto* object = static_cast<BehaviourGraphECObject*>(
        FindObject(parent->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypeEquivalenceClass));
    if (object != nullptr) object->AddHeadReference(head);
  }
}

void BehaviourGraph::AddBlend(int blend, const std::vector<int>& faces) {
  BehaviourNode* blendNode = FindOrCreateBehaviourNode(RefDefPair(blend, nullptr));
  std::vector<BehaviourNode*> faceNodes;
  // Leaving out the blend keeps its node from being linked to itself.
  for (int face : faces)
    if (face != blend) faceNodes.push_back(FindOrCreateBehaviourNode(RefDefPair(face, nullptr)));
  auto* object = new BehaviourGraphBlend(this, blendNode, faceNodes);
  AddObject(object);
  RegisterObject(blend, object);
}

// The object is not filed under any key, so it is reached through its nodes or the lists of all
// objects. An instanced pair also brings its definition node into the graph, but only the pair's
// own node joins this set unless the definition is listed too.
void BehaviourGraph::AddBodyCoordinate(const std::vector<RefDefPair>& pairs) {
  BehaviourNodeSet nodes;
  for (const RefDefPair& pair : pairs) nodes.insert(FindOrCreateBehaviourNode(pair));
  AddObject(new BehaviourGraphBodyCoordinate(this, nodes));
}

// Sides {4, 5} and {9} give the nodes 4, 5, 9 in that order. Nothing marks where side 1 ends, and
// a face present on both sides appears twice.
void BehaviourGraph::AddOffsetCluster(const std::vector<int>& side1, const std::vector<int>& side2,
                                      int alignment) {
  std::vector<BehaviourNode*> nodes;
  for (const std::vector<int>* side : {&side1, &side2})
    for (int face : *side) nodes.push_back(FindOrCreateBehaviourNode(RefDefPair(face, nullptr)));
  AddObject(new BehaviourGraphOffsetCluster(this, nodes, alignment));
}

void BehaviourGraph::AddRelation(Relation* relation) {
  if (relation == nullptr) return;
  std::vector<EquivalenceClass*> classes;
  const bool betweenClasses = relation->IsBetweenEquivalenceClasses(&classes);
  NodeList nodes;
  auto addClass = [&](EquivalenceClass* cls) {
    if (cls == nullptr) return;
    std::vector<RefDefPair> pairs;
    cls->GetAllReferences(pairs, true);
    for (const RefDefPair& pair : pairs) nodes.Add(FindOrCreateBehaviourNode(pair));
  };
  // The relation's own references are used unless it lies between exactly two classes; in that
  // case the references of the classes stand for them. References whose membership is relaxed are
  // left out, so they get no tie through this path.
  if (!betweenClasses || classes.size() != 2) {
    for (Reference* reference : relation->GetReferences())
      if (reference != nullptr && !FoundDataMember::IsMembershipRelaxed(reference, relation))
        nodes.Add(FindOrCreateBehaviourNode(reference->GetRefDefPair()));
  }
  // Runs in both cases, so classes reported by the relation are expanded even when its own
  // references were added above. NodeList drops the nodes met twice.
  for (EquivalenceClass* cls : classes) addClass(cls);
  CreateBehaviourGraphRelation(nodes.Nodes(), relation);
  RefDefPair o1, o2, o3, o4;
  if (MostNormal::GetMostNormalFaces(relation, o1, o2, o3, o4))
    AddRelationMostNormal(relation, o1, o2, o3, o4);
}

void BehaviourGraph::AddRelationMostNormal(Relation* relation, const RefDefPair& face1,
                                           const RefDefPair& mostNormal1, const RefDefPair& face2,
                                           const RefDefPair& mostNormal2) {
  // The node order differs from the argument order: positions 0 and 1 hold the most-normal faces
  // and positions 2 and 3 the faces they belong to, so 0 goes with 2 and 1 with 3.
  const std::vector<BehaviourNode*> nodes = {
      FindOrCreateBehaviourNode(mostNormal1), FindOrCreateBehaviourNode(mostNormal2),
      FindOrCreateBehaviourNode(face1), FindOrCreateBehaviourNode(face2)};
  // Left unfiled, so a lookup by the relation's tag still gives the relation object.
  AddObject(new BehaviourGraphRelationMostNormal(this, nodes, relation));
}

// For entity 10 with tags {10, 11, 12} and filter {12}, the neighbours are 11 and 12 and only 12
// is attached; with two neighbours the object is filed under 10. Without a filter nothing is
// attached.
void BehaviourGraph::AddTopological(int entity, const std::vector<int>& tags,
                                    const std::set<int>* filter) {
  BehaviourNode* entityNode = FindOrCreateBehaviourNode(RefDefPair(entity, nullptr));
  std::vector<BehaviourNode*> nodes;
  BehaviourNodeSet attached;
  for (int tag : tags) {
    if (tag == entity) continue;
    BehaviourNode* node = FindOrCreateBehaviourNode(RefDefPair(tag, nullptr));
    nodes.push_back(node);
    if (filter != nullptr && filter->count(tag) != 0) attached.insert(node);
  }
  CreateBehaviourGraphTopological(entityNode, nodes, attached);
}

// Treats the virtual point as an entity whose neighbours are the references that define it, none
// of them attached. The point is always entered without an instance, while the references keep
// theirs.
void BehaviourGraph::AddVirtualVertex(VirtualVertex* vertex) {
  if (vertex == nullptr) return;
  const int32_t point = vertex->GetVirtualPointEntityTag();
  BehaviourNode* pointNode = FindOrCreateBehaviourNode(RefDefPair(point, nullptr));
  std::vector<BehaviourNode*> nodes;
  for (Reference* reference : vertex->GetDefiningReferenceArray())
    if (reference != nullptr && reference->GetEntityTag() != point)
      nodes.push_back(FindOrCreateBehaviourNode(reference->GetRefDefPair()));
  CreateBehaviourGraphTopological(pointNode, nodes, BehaviourNodeSet());
}

void BehaviourGraph::AddSectionCluster(const SectionClusterData& data) {
  Section* section = data.GetSection();
  // Without a section or its plane there is no cluster to tie.
  if (section == nullptr || section->GetSectionPlane() == nullptr) return;
  const int32_t entity = data.GetEntity();
  Instance* cutInstance = data.GetCutInstance();
  Instance* sectionInstance = section->GetSectionInstance(cutInstance);
  // The key is marked as seen before any node is made, so a repeat returns without touching the
  // graph. It uses the section instance rather than the cut instance, so two cuts that resolve to
  // the same section instance give one cluster per entity.
  if (!m_sectionClustersSeen.insert(RefDefPair(entity, sectionInstance)).second) return;
  BehaviourNode* entityNode = FindOrCreateBehaviourNode(RefDefPair(entity, sectionInstance));
  std::vector<int32_t> sources;
  section->GetSourceEntities(sectionInstance, entity, sources);
  std::vector<BehaviourNode*> sourceNodes;
  // Sources live in the cut instance, whereas the section entity lives in the section instance;
  // mixing them up would tie nodes of the wrong occurrence.
  for (int32_t source : sources)
    sourceNodes.push_back(FindOrCreateBehaviourNode(RefDefPair(source, cutInstance)));
  BehaviourNode* plane = FindOrCreateBehaviourNode(section->GetSectionPlane()->GetRefDefPair());
  CreateBehaviourGraphSectionCluster(entityNode, sourceNodes, plane);
}

// Gathers two separate node sets, what the feature owns and what lies under it, and joins them in
// one object. A coordinate system found for the feature either adds its geometry to the first set
// or gets an object of its own.
void BehaviourGraph::AddRigidProceduralFeature(int feature) {
  Interaction* session = GetInteraction();
  const ZEM::Version version = GetVersion();
  // Default parameters serve when there is no session or it holds none for this feature; otherwise
  // the session's are copied over them.
  FeatureMultipleBodyParameters params(ZEMBody(), version, 0, false, false);
  if (session != nullptr)
    if (FeatureMultipleBodyParameters* own = session->GetFeatureMultipleBodyParameters(feature))
      params.CopyFrom(*own);
  BehaviourNodeSet featureNodes;
  auto addTags = [this](const std::vector<int32_t>& tags, BehaviourNodeSet& nodes) {
    for (int32_t tag : tags) nodes.insert(FindOrCreateBehaviourNode(RefDefPair(tag, nullptr)));
  };
  std::vector<int32_t> topols;
  // Tags are used only when the callback reports success, so a failure leaves the set empty and
  // building goes on.
  if (KWMUtils::FeatAskTopolsCallback(version, feature, params, topols))
    addTags(topols, featureNodes);

  CoordinateSystem* system =
      session != nullptr ? session->FindCoordinateSystem(feature, nullptr) : nullptr;
  if (system != nullptr) {
    auto nodeOf = [this](Reference* reference) {
      return reference != nullptr ? FindOrCreateBehaviourNode(reference->GetRefDefPair())
                                  : nullptr;
    };
    auto addAuxiliaryFaces = [&] {
      const ZEMBody body = system->GetAuxiliaryBody();
      if (!body.IsValid()) return;
      std::vector<int32_t> faces;
      body.GetFaces(version, &faces);
      addTags(faces, featureNodes);
    };
    BehaviourNode* origin = nodeOf(system->GetOrigin());
    // With no origin there is nothing to hang axes on, so only the faces of the auxiliary body
    // represent the system.
    if (origin == nullptr) {
      addAuxiliaryFaces();
    } else {
      // The origin belongs to the feature in both cases below, which is what links a separate
      // coordinate system object to the feature's object.
      featureNodes.insert(origin);
      BehaviourNode* axes[3] = {nodeOf(system->GetXAxis()), nodeOf(system->GetYAxis()),
                                nodeOf(system->GetZAxis())};
      // A system rigid to its NCS cannot turn relative to the feature, so its axes and auxiliary
      // faces join the feature's own nodes. Otherwise the axes go only to the separate object,
      // where an absent axis is passed as null.
      if (system->GetConstrainingType() == ZEM::CoordinateSystemConstrainingTypeRigidToNCS) {
        for (BehaviourNode* axis : axes)
          if (axis != nullptr) featureNodes.insert(axis);
        addAuxiliaryFaces();
      } else {
        auto* object =
            new BehaviourGraphRPFCsys(this, feature, system, origin, axes[0], axes[1], axes[2]);
        AddObject(object);
        RegisterObject(system->GetTag(), object);
      }
    }
  }

  BehaviourNodeSet underNodes;
  std::vector<int32_t> unders;
  if (KWMUtils::FeatAskUndersCallback(version, feature, params, unders)) addTags(unders, underNodes);
  // Made even when both sets are empty, so the feature's tag is filed unless another object
  // already holds it.
  auto* object = new BehaviourGraphRPF(this, feature, featureNodes, underNodes);
  AddObject(object);
  RegisterObject(feature, object);
}

}  // namespace ZEMUNIT015
