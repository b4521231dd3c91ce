// Building the behaviour graph on a real block through an algorithm-2 manager: the objects of
// equivalence classes (identical members at no step, others at one), blends, topology,
// relations and offset clusters, and the objects of a rigid procedural feature and of its
// coordinate system by constraining type.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "../../toolkit/FeatureSupport.h"
#include "../manager2/ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphBlend.h"
#include "configure/behaviour/BehaviourGraphECObject.h"
#include "configure/behaviour/BehaviourGraphOffsetCluster.h"
#include "configure/behaviour/BehaviourGraphRPF.h"
#include "configure/behaviour/BehaviourGraphRPFCsys.h"
#include "configure/base/SectionClusterData.h"
#include "configure/behaviour/BehaviourGraphRelation.h"
#include "configure/behaviour/BehaviourGraphSectionCluster.h"
#include "configure/behaviour/BehaviourGraphTester.h"
#include "configure/behaviour/BehaviourGraphTopological.h"
#include "configure/behaviour/BehaviourNode.h"
#include "foundation/Dir.h"
#include "edits/Section.h"
#include "foundation/Vec.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Type = BehaviourGraphObject::BehaviourGraphObjectType;
using Pairs = std::vector<BehaviourGraphObject::ConnectionPair>;
using toolkittest::MakeFeature;

// The graph comes from the manager that Start sets up. Tests either add objects through the graph
// and read them back by key and type, or build an object by hand and expand it from one node.
// Nodes are compared by pointer, which works because the graph keeps one node per face and
// instance.
class GraphBuilding : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    // The second argument is the volume of the block, 100 * 60 * 40 = 240000.
    Start(fx::Block(100, 60, 40), 100.0 * 60 * 40);
    m_faces = fx::Faces(m_body);
    ASSERT_EQ(m_faces.size(), 6u);
    m_graph = m_manager->GetBehaviourGraph();
    ASSERT_NE(m_graph, nullptr);
  }
  // Creates the node if it is missing, so even using this helper in an expectation can add to the
  // graph. Tests that count objects have to allow for that.
  BehaviourNode* Node(int32_t tag) { return m_graph->FindOrCreateBehaviourNode({tag, nullptr}); }
  BehaviourNode* Face(int i) { return Node(m_faces.at(i)); }
  // Returns the neighbours of a node, each with the number of steps that reaching it costs: 0 for
  // nodes held together, 1 for a real step.
  static Pairs Expand(BehaviourGraphObject* object, BehaviourNode* from) {
    Pairs out;
    object->GetConnectedNodes(from, out);
    return out;
  }
  EquivalenceClass* Identical(const std::vector<int>& faces) {
    std::vector<Reference*> references;
    for (int i : faces) references.push_back(Ref(m_faces.at(i)));
    EquivalenceClass* cls = EquivalenceClass::Create(m_session, references);
    EXPECT_NE(cls, nullptr);
    return cls;
  }

  std::vector<LX_TAG_t> m_faces;
  BehaviourGraph* m_graph = nullptr;
};

TEST_F(GraphBuilding, AClassObjectLinksIdenticalMembersAtNoStepAndOthersAtOne) {
  EquivalenceClass* cls = Identical({0, 1});
  ASSERT_NE(cls, nullptr);
  // Face 2 gets a reference but stays outside the class, so the object below can list a node that
  // is not identical to the others.
  Ref(m_faces[2]);
  BehaviourNode* n[4] = {Face(0), Face(1), Face(2), Face(3)};
  // Built directly instead of through AddECObject, so that the node list can include face 2, which
  // the class does not hold. The test owns the object.
  std::unique_ptr<BehaviourGraphECObject> object(
      new BehaviourGraphECObject(m_graph, {n[0], n[1], n[2]}, cls));
  // From face 0, face 1 costs nothing because the two share the identical class, while face 2
  // costs one step.
  EXPECT_EQ(Expand(object.get(), n[0]), (Pairs{{n[1], 0}, {n[2], 1}}));
  EXPECT_EQ(Expand(object.get(), n[2]), (Pairs{{n[0], 1}, {n[1], 1}})) << "not in the class";
  std::set<int> identical;
  // The result names the other identical faces by tag and leaves out the one asked about: face 1
  // yields just face 0.
  BehaviourGraphTester::TestFindIdenticalRDPs(m_graph, {m_faces[1], nullptr}, identical);
  EXPECT_EQ(identical, (std::set<int>{m_faces[0]}));
  identical.clear();
  BehaviourGraphTester::TestFindIdenticalRDPs(m_graph, {m_faces[2], nullptr}, identical);
  EXPECT_TRUE(identical.empty());

  object->AddHeadReference(n[1]);
  EXPECT_EQ(object->CountAllConnectedNodes(), 3u) << "already listed";
  // A node that is not yet listed raises the count from 3 to 4. It is reached at one step, since
  // face 3 is not a member of the identical class.
  object->AddHeadReference(n[3]);
  EXPECT_EQ(object->CountAllConnectedNodes(), 4u);
  EXPECT_EQ(Expand(object.get(), n[0]), (Pairs{{n[1], 0}, {n[2], 1}, {n[3], 1}}));
  // Counted at once: three of four processed is not complete.
  for (int i = 0; i < 3; ++i) object->RecordNodeAsProcessed(n[i]);
  EXPECT_FALSE(object->IsObjectBFSComplete());
  // The head node added later counts as well: the object is complete only at four processed nodes
  // out of four.
  object->RecordNodeAsProcessed(n[3]);
  EXPECT_TRUE(object->IsObjectBFSComplete());
}

TEST_F(GraphBuilding, ATopClassGetsOneObjectAndAChildHeadJoinsIt) {
  EquivalenceClass* single = Identical({4});
  m_graph->AddECObject(single, false);
  EXPECT_EQ(m_graph->FindObject(single->GetTag(), Type::BehaviourGraphObjectTypeEquivalenceClass),
            nullptr)
      << "one node makes no object";

  // Two identical classes are put under one class of another type, so that adding the parent has
  // to gather members from both children.
  EquivalenceClass* child = Identical({0, 1});
  EquivalenceClass* other = Identical({2});
  ASSERT_NE(child, nullptr);
  ASSERT_NE(other, nullptr);
  EquivalenceClass* parent =
      EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSameAxis,
                               std::vector<EquivalenceClass*>{child, other});
  ASSERT_NE(parent, nullptr);
  m_graph->AddECObject(parent, false);
  auto* object = static_cast<BehaviourGraphECObject*>(
      m_graph->FindObject(parent->GetTag(), Type::BehaviourGraphObjectTypeEquivalenceClass));
  ASSERT_NE(object, nullptr);
  // The parent's object lists the faces of its children directly, in child order and then member
  // order: {0, 1} followed by {2}.
  EXPECT_EQ(object->GetNodes(), (std::vector<BehaviourNode*>{Face(0), Face(1), Face(2)}));
  EXPECT_EQ(object->GetECObjectPointer(), parent);

  // The count is taken before the head exists, so that the last expectation can measure exactly
  // what adding it creates.
  std::vector<BehaviourGraphObject*> before;
  m_graph->GetAllObjects(before);
  Reference* head = child->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);
  // The child is passed with the flag set, and its head node ends up in the parent's object, which
  // is the one filed for the whole tree. That object grows from three nodes to four.
  m_graph->AddECObject(child, true);
  EXPECT_EQ(m_graph->FindObject(child->GetTag(), Type::BehaviourGraphObjectTypeEquivalenceClass),
            nullptr)
      << "a class under a class has no object of its own";
  // Uses the lookup that does not create, because Node or FindOrCreateBehaviourNode would make the
  // very node whose presence is being checked.
  BehaviourNode* headNode = m_graph->FindBehaviourNode(head->GetRefDefPair());
  ASSERT_NE(headNode, nullptr);
  EXPECT_EQ(object->GetNodes().back(), headNode);
  EXPECT_EQ(object->CountAllConnectedNodes(), 4u);
  std::vector<BehaviourGraphObject*> after;
  m_graph->GetAllObjects(after);
  // Nodes are counted among the graph's objects, so one new node and no new class object gives a
  // difference of one.
  EXPECT_EQ(after.size(), before.size() + 1) << "only the head's node is new";
}

TEST_F(GraphBuilding, BlendTopologyRelationAndOffsetObjects) {
  // The object is filed under the tag of the blend face, and that face is also put in the middle
  // of its own neighbour list to show that it is skipped there.
  m_graph->AddBlend(m_faces[0], {m_faces[1], m_faces[0], m_faces[2]});
  auto* blend = static_cast<BehaviourGraphBlend*>(
      m_graph->FindObject(m_faces[0], Type::BehaviourGraphObjectTypeBlend));
  ASSERT_NE(blend, nullptr);
  EXPECT_EQ(blend->GetBlendNode(), Face(0));
  EXPECT_EQ(blend->GetFaces(), (std::vector<BehaviourNode*>{Face(1), Face(2)}))
      << "the blend face gets no second place";

  std::vector<BehaviourGraphObject*> topological;
  m_graph->AddTopological(m_faces[3], {m_faces[4]});
  // With one neighbour the object does exist, but it can be found by type only. A lookup by key
  // returns null, which leaves the key of face 3 free for the larger object added below.
  m_graph->GetAllObjectsOfType(topological, Type::BehaviourGraphObjectTypeTopological);
  EXPECT_EQ(topological.size(), 1u);
  EXPECT_EQ(m_graph->FindObject(m_faces[3], Type::BehaviourGraphObjectTypeTopological), nullptr)
      << "one neighbour is not filed";
  // A neighbour in the filter is reached at no step and one outside it at one step: face 5 gives 0
  // and face 4 gives 1. Face 3, the centre, is dropped from its own neighbours.
  const std::set<int> filter = {m_faces[5]};
  m_graph->AddTopological(m_faces[3], {m_faces[3], m_faces[4], m_faces[5]}, &filter);
  BehaviourGraphObject* filed =
      m_graph->FindObject(m_faces[3], Type::BehaviourGraphObjectTypeTopological);
  ASSERT_NE(filed, nullptr);
  EXPECT_EQ(Expand(filed, Face(3)), (Pairs{{Face(4), 1}, {Face(5), 0}}));

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<Reference*> ends = {Ref(m_faces[0]), Ref(m_faces[1])};
  Relation* relation = Relation::Create(m_session, ZEM::RelationTypeParallel, ends, &result);
  ASSERT_NE(relation, nullptr) << static_cast<int>(result);
  m_graph->AddRelation(relation);
  auto* first = static_cast<BehaviourGraphRelation*>(
      m_graph->FindObject(relation->GetTag(), Type::BehaviourGraphObjectTypeRelation));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetNodes(), (std::vector<BehaviourNode*>{Face(0), Face(1)}));
  // Adding the same relation again must not replace the filed object, since callers may already
  // hold a pointer to it.
  m_graph->AddRelation(relation);
  EXPECT_EQ(m_graph->FindObject(relation->GetTag(), Type::BehaviourGraphObjectTypeRelation), first)
      << "the first object of a key stays filed";

  m_graph->AddOffsetCluster({m_faces[2]}, {m_faces[3], m_faces[4]}, 1);
  std::vector<BehaviourGraphObject*> clusters;
  m_graph->GetAllObjectsOfType(clusters, Type::BehaviourGraphObjectTypeOffsetCluster);
  // Checked with ASSERT because the next statement reads clusters[0]. The cluster joins its two
  // sides into one list, face 2 first and then faces 3 and 4.
  ASSERT_EQ(clusters.size(), 1u);
  EXPECT_EQ(static_cast<BehaviourGraphOffsetCluster*>(clusters[0])->GetNodes(),
            (std::vector<BehaviourNode*>{Face(2), Face(3), Face(4)}));
}

TEST_F(GraphBuilding, ASectionEntityIsClusteredOnce) {
  Section* section = Section::Create(m_session, Ref(m_faces[0]));
  ASSERT_NE(section, nullptr);
  const int32_t edge = fx::Edges(m_body).front();
  // The three roles use different entities so that they cannot be confused below: face 0 carries
  // the section plane, face 1 is the source geometry and the edge is the resulting entity.
  ASSERT_TRUE(section->AddSectionGeometry(nullptr, nullptr, {m_faces[1]}, {edge}));
  const SectionClusterData data(section, nullptr, edge);
  m_graph->AddSectionCluster(data);
  m_graph->AddSectionCluster(data);
  std::vector<BehaviourGraphObject*> clusters;
  m_graph->GetAllObjectsOfType(clusters, Type::BehaviourGraphObjectTypeSectionCluster);
  ASSERT_EQ(clusters.size(), 1u) << "the same data twice";
  auto* cluster = static_cast<BehaviourGraphSectionCluster*>(clusters[0]);
  EXPECT_EQ(cluster->GetEntityNode(), Node(edge));
  EXPECT_EQ(cluster->GetSourceNodes(), (std::vector<BehaviourNode*>{Face(1)}));
  EXPECT_EQ(cluster->GetPlaneNode(), Face(0));
}

// A coordinate system on the body with its origin and three axes.
class CoordinateSystemObjects : public GraphBuilding {
 protected:
  // A feature's origin must lie on its under face.
  CoordinateSystem* Frame(int32_t entity, Vec at) {
    // Returns null if the system cannot be created, and the callers assert on that. The origin is
    // set before the directions, and failures there are reported without stopping the test.
    CoordinateSystem* system = CoordinateSystem::Create(m_session, entity);
    if (system == nullptr) return nullptr;
    Dir x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    EXPECT_TRUE(system->ValidateAndSetOrigin(at, true));
    EXPECT_TRUE(system->SetDirections(&x, &y, &z));
    return system;
  }
  // A null reference gives a null node, so a missing axis fails as a mismatch instead of a crash.
  // For any other reference the node is created on demand.
  BehaviourNode* NodeOf(Reference* reference) {
    return reference != nullptr ? m_graph->FindOrCreateBehaviourNode(reference->GetRefDefPair())
                                : nullptr;
  }
};

TEST_F(CoordinateSystemObjects, OriginAndAxesAreHeldTogetherOnlyWhenRigid) {
  CoordinateSystem* system = Frame(m_body, Vec(1, 2, 3));
  ASSERT_NE(system, nullptr);
  BehaviourNode* origin = NodeOf(system->GetOrigin());
  BehaviourNode* x = NodeOf(system->GetXAxis());
  BehaviourNode* z = NodeOf(system->GetZAxis());
  ASSERT_NE(origin, nullptr);
  struct Row {
    bool withSystem;
    ZEM::CoordinateSystemConstrainingType type;
    int increment;
  };
  // Only the rigid type ties the origin and the axes together at no step. In the last row the type
  // is rigid too, but the object is given no system to read it from, so it falls back to one step.
  const Row rows[] = {{true, ZEM::CoordinateSystemConstrainingTypeFree, 1},
                      {true, ZEM::CoordinateSystemConstrainingTypeAxisLocking, 1},
                      {true, ZEM::CoordinateSystemConstrainingTypeRigidToNCS, 0},
                      {false, ZEM::CoordinateSystemConstrainingTypeRigidToNCS, 1}};
  for (const Row& row : rows) {
    ASSERT_TRUE(system->SetConstrainingType(row.type));
    // The Y axis is passed as null and is not counted, which is why three nodes are expected
    // instead of four.
    BehaviourGraphRPFCsys object(m_graph, 7, row.withSystem ? system : nullptr, origin, x, nullptr,
                                 z);
    EXPECT_EQ(object.CountAllConnectedNodes(), 3u);
    Pairs fromOrigin = Expand(&object, origin);
    ASSERT_EQ(fromOrigin.size(), 2u);
    for (const auto& pair : fromOrigin) EXPECT_EQ(pair.second, row.increment) << row.type;
    // The links form a star around the origin: the origin reaches both axes, but an axis reaches
    // the origin alone and not the other axis.
    EXPECT_EQ(Expand(&object, z), (Pairs{{origin, row.increment}}));
    EXPECT_TRUE(Expand(&object, Face(0)).empty()) << "not a member";
    EXPECT_EQ(object.GetYAxisNode(), nullptr);
  }
}

TEST_F(CoordinateSystemObjects, ARigidFeatureTiesItsFacesAndItsUnders) {
  // This feature gets no coordinate system, so its object holds faces only: two of its own and two
  // under faces, four nodes in total.
  const int feature =
      MakeFeature({static_cast<int>(m_faces[0]), static_cast<int>(m_faces[1])}, {1, 1}, 1, 0,
                  KWM_feat_rigid_c, {static_cast<int>(m_faces[2]), static_cast<int>(m_faces[3])},
                  {1, 1});
  ASSERT_NE(feature, 0);
  m_graph->AddRigidProceduralFeature(feature);
  auto* rpf = static_cast<BehaviourGraphRPF*>(
      m_graph->FindObject(feature, Type::BehaviourGraphObjectTypeRPF));
  ASSERT_NE(rpf, nullptr);
  EXPECT_EQ(rpf->GetFeatureFaces(), (BehaviourNodeSet{Face(0), Face(1)}));
  EXPECT_EQ(rpf->GetUnderFaces(), (BehaviourNodeSet{Face(2), Face(3)}));
  EXPECT_EQ(rpf->CountAllConnectedNodes(), 4u);
  // From an under face the feature's own faces cost no step, while the other under face costs one:
  // the feature is rigid in itself, but its under faces are not fixed to each other.
  EXPECT_EQ(Expand(rpf, Face(2)), (Pairs{{Face(0), 0}, {Face(1), 0}, {Face(3), 1}}));
}

TEST_F(CoordinateSystemObjects, AFeatureFrameIsItsOwnObjectUnlessRigid) {
  // Each feature stands on one under face, so that it can have a frame: the top and the bottom.
  const int top = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
  const int bottom = kwmtest::FaceNear(m_body, 50, 30, 0, LX_CLASS_plane);
  const int side = kwmtest::FaceNear(m_body, 0, 30, 20, LX_CLASS_plane);
  const int end = kwmtest::FaceNear(m_body, 100, 30, 20, LX_CLASS_plane);
  // All four lookups must succeed, since the two features are built on separate pairs of faces and
  // must not share any.
  ASSERT_TRUE(top != 0 && bottom != 0 && side != 0 && end != 0);
  const int rigid = MakeFeature({side}, {1}, 1, 0, KWM_feat_rigid_c, {top}, {1});
  const int free = MakeFeature({end}, {1}, 1, 0, KWM_feat_rigid_c, {bottom}, {1});
  // Each origin is the centre of the feature's under face: z = 40 for the one on the top, z = 0
  // for the one on the bottom.
  CoordinateSystem* rigidFrame = Frame(rigid, Vec(50, 30, 40));
  CoordinateSystem* freeFrame = Frame(free, Vec(50, 30, 0));
  ASSERT_NE(rigidFrame, nullptr);
  ASSERT_NE(freeFrame, nullptr);
  // The constraining types have to be set before the features are added, because adding a feature
  // is what decides whether its frame becomes a separate object.
  ASSERT_TRUE(rigidFrame->SetConstrainingType(ZEM::CoordinateSystemConstrainingTypeRigidToNCS));
  ASSERT_TRUE(freeFrame->SetConstrainingType(ZEM::CoordinateSystemConstrainingTypeFree));

  m_graph->AddRigidProceduralFeature(rigid);
  EXPECT_EQ(m_graph->FindObject(rigidFrame->GetTag(),
                                Type::BehaviourGraphObjectTypeRPFCoordinateSystem),
            nullptr);
  auto* rpf = static_cast<BehaviourGraphRPF*>(
      m_graph->FindObject(rigid, Type::BehaviourGraphObjectTypeRPF));
  ASSERT_NE(rpf, nullptr);
  // With a rigid frame, the origin and the three axes are listed among the feature's own faces,
  // beside the side face, so the whole frame moves with the feature.
  for (Reference* reference : {rigidFrame->GetOrigin(), rigidFrame->GetXAxis(),
                               rigidFrame->GetYAxis(), rigidFrame->GetZAxis()})
    EXPECT_EQ(rpf->GetFeatureFaces().count(NodeOf(reference)), 1u);
  EXPECT_EQ(rpf->GetFeatureFaces().count(Node(side)), 1u);
  EXPECT_EQ(rpf->GetUnderFaces(), (BehaviourNodeSet{Node(top)}));

  // The free frame is filed as an object of its own under the coordinate system's tag, while the
  // feature is still filed under the feature's tag.
  m_graph->AddRigidProceduralFeature(free);
  auto* csys = static_cast<BehaviourGraphRPFCsys*>(m_graph->FindObject(
      freeFrame->GetTag(), Type::BehaviourGraphObjectTypeRPFCoordinateSystem));
  ASSERT_NE(csys, nullptr);
  EXPECT_EQ(csys->GetOriginNode(), NodeOf(freeFrame->GetOrigin()));
  EXPECT_EQ(csys->GetAxisNodes().size(), 3u);
  rpf = static_cast<BehaviourGraphRPF*>(
      m_graph->FindObject(free, Type::BehaviourGraphObjectTypeRPF));
  ASSERT_NE(rpf, nullptr);
  // The whole set is compared, so an axis that slipped in would fail here. The origin sits in both
  // objects and is thus the node through which a walk passes from the feature to its axes.
  EXPECT_EQ(rpf->GetFeatureFaces(), (BehaviourNodeSet{Node(end), csys->GetOriginNode()}))
      << "the origin joins the feature, the axes do not";
}

}  // namespace
}  // namespace modeltest
