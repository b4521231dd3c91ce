// The behaviour graph's pattern and mirror objects, built through the graph's operations from
// real patterns and mirrors over a block with a 4 by 2 grid of through holes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../../model/structure/StructureTestSupport.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphMirror.h"
#include "configure/behaviour/BehaviourGraphPattern.h"
#include "configure/behaviour/BehaviourGraphTester.h"
#include "configure/behaviour/BehaviourNode.h"
#include "model/objects/PatternPosition.h"
#include "model/objects/RectangularPattern.h"

namespace behaviourtest {
namespace {

using namespace ZEMUNIT015;
using Pairs = std::vector<std::pair<BehaviourNode*, int>>;

constexpr auto kAllRigid = ZEM::StructureObjectBehaviourTypeAllRigid;
constexpr auto kLeafShape = ZEM::StructureObjectBehaviourTypeChangeLeafShape;
constexpr auto kSpacing = ZEM::StructureObjectBehaviourTypeChangeSpacing;

class PatternMirrorGraph : public modeltest::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    m_graph = BehaviourGraphTester::TestBehaviourGraph();
  }
  void TearDown() override {
    delete m_graph;
    StructureTest::TearDown();
  }
  BehaviourNode* Node(Reference* reference) {
    return m_graph->FindOrCreateBehaviourNode(reference->GetRefDefPair());
  }
  BehaviourNode* Node(int32_t entity) {
    return m_graph->FindOrCreateBehaviourNode(RefDefPair(entity, nullptr));
  }
  static Pairs Expand(BehaviourGraphObject* object, BehaviourNode* from) {
    Pairs out;
    const int count = object->GetConnectedNodes(from, out);
    EXPECT_EQ(count, static_cast<int>(out.size()));
    return out;
  }
  BehaviourGraphPattern* PatternObject(Pattern* pattern) const {
    return static_cast<BehaviourGraphPattern*>(
        m_graph->FindObject(pattern->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypePattern));
  }
  // Two occurrences of two holes along x: (H00, H10) and (H20, H30), x direction from x = 10.
  RectangularPattern* FacePattern() {
    std::vector<Object*> seed = {H(0, 0), H(1, 0)};
    RectangularPattern* grid =
        RectangularPattern::Create(m_session, seed, 2, 1, 20, 0, m_px10, nullptr);
    std::vector<Object*> next = {H(2, 0), H(3, 0)};
    EXPECT_TRUE(grid->SetOccurrence(next, 1, 0));
    return grid;
  }
  // Each row of four holes a pattern along x; the rows the two occurrences of a pattern along y.
  RectangularPattern* PatternOfRows() {
    std::vector<RectangularPattern*> rows;
    for (int j = 0; j < 2; ++j) {
      std::vector<Object*> seed = {H(0, j)};
      RectangularPattern* row =
          RectangularPattern::Create(m_session, seed, 4, 1, 10, 0, m_px10, nullptr);
      for (int i = 1; i < 4; ++i) {
        std::vector<Object*> next = {H(i, j)};
        EXPECT_TRUE(row->SetOccurrence(next, i, 0));
      }
      rows.push_back(row);
    }
    std::vector<Object*> none;
    RectangularPattern* parent =
        RectangularPattern::Create(m_session, none, 1, 2, 0, 10, nullptr, m_py);
    for (int j = 0; j < 2; ++j) {
      std::vector<Object*> row = {rows[j]};
      EXPECT_TRUE(parent->SetOccurrence(row, 0, j));
    }
    EXPECT_EQ(parent->GetMemberObjectType(), 1);
    return parent;
  }

  BehaviourGraph* m_graph = nullptr;
};

TEST_F(PatternMirrorGraph, FacePatternLinksOccurrencesByItsBehaviour) {
  RectangularPattern* grid = FacePattern();
  m_graph->AddFixedOccurencePattern(grid, {H(0, 0), H(1, 0), H(2, 0), H(3, 0)});
  BehaviourGraphPattern* object = PatternObject(grid);
  ASSERT_NE(object, nullptr);
  BehaviourNode* f1 = Node(H(0, 0));
  BehaviourNode* f2 = Node(H(1, 0));
  BehaviourNode* f3 = Node(H(2, 0));
  BehaviourNode* f4 = Node(H(3, 0));
  BehaviourNode* d = Node(m_px10);
  EXPECT_EQ(object->GetPattern(), grid);
  EXPECT_EQ(object->CountAllConnectedNodes(), 5u);
  EXPECT_EQ(object->LookUpOccurrence(f3), 1);
  EXPECT_EQ(object->LookUpFaceIndex(f4), 1);
  EXPECT_EQ(object->LookUpOccurrence(Node(H(0, 1))), -1);

  // Rigid occurrences: the own occurrence at 0, the others at 1; the defining node first.
  grid->SetStructureObjectBehaviourType(kAllRigid, -1);
  ASSERT_TRUE(grid->GetRigidOccurrences());
  EXPECT_EQ(Expand(object, f1), (Pairs{{d, 1}, {f2, 0}, {f3, 1}, {f4, 1}}));
  EXPECT_EQ(Expand(object, d), (Pairs{{f1, 1}, {f2, 1}, {f3, 1}, {f4, 1}}));
  f3->SetBFSStatus(BehaviourGraphObject::BFSStatusProcessed);
  EXPECT_EQ(Expand(object, f1), (Pairs{{d, 1}, {f2, 0}, {f4, 1}}));

  // Changing leaf shape: a face follows the face at its position in the other occurrence.
  grid->SetStructureObjectBehaviourType(kLeafShape, -1);
  ASSERT_FALSE(grid->GetRigidOccurrences());
  EXPECT_EQ(Expand(object, f2), (Pairs{{d, 1}, {f4, 0}}));
  EXPECT_EQ(Expand(object, f1), (Pairs{{d, 1}}));  // its counterpart is processed
  object->TestResetBFSNodeStatus();
  EXPECT_EQ(f3->GetBFSStatus(), BehaviourGraphObject::BFSStatusUnvisited);
  EXPECT_EQ(Expand(object, f1), (Pairs{{d, 1}, {f3, 0}}));
  // A node the pattern does not hold gets nothing.
  EXPECT_TRUE(Expand(object, Node(H(0, 1))).empty());
}

TEST_F(PatternMirrorGraph, PatternOfPatternsModes) {
  RectangularPattern* parent = PatternOfRows();
  BehaviourNode* a0 = Node(H(0, 0));
  BehaviourNode* a1 = Node(H(1, 0));
  BehaviourNode* b0 = Node(H(0, 1));
  BehaviourNode* b1 = Node(H(1, 1));
  BehaviourNode* d = Node(m_py);
  BehaviourGraph::NodeIntMap occurrences{{a0, 0}, {a1, 0}, {b0, 1}, {b1, 1}};
  BehaviourGraph::NodeIntMap indices{{a0, 0}, {a1, 1}, {b0, 0}, {b1, 1}};
  BehaviourGraphPattern* object =
      m_graph->CreateBehaviourGraphPattern(occurrences, indices, {d}, parent);
  EXPECT_EQ(PatternObject(parent), object);

  struct Row {
    ZEM::StructureObjectBehaviourType behaviour;
    int level;
    Pairs fromA0;
  };
  const std::vector<Row> rows = {
      {kAllRigid, -1, {{d, 1}, {a1, 0}, {b0, 0}, {b1, 0}}},
      {kSpacing, 2, {{d, 1}, {a1, 0}, {b0, 1}, {b1, 1}}},
      {kSpacing, 1, {{d, 1}, {b0, 0}}},
      {kLeafShape, -1, {{d, 1}, {b0, 0}}},
      {kSpacing, 0, {{d, 1}}},
  };
  for (const Row& row : rows) {
    parent->SetStructureObjectBehaviourType(row.behaviour, row.level);
    EXPECT_EQ(Expand(object, a0), row.fromA0) << row.behaviour << " level " << row.level;
  }
}

TEST_F(PatternMirrorGraph, FixedOccurrencesNumberChildOccurrencesWithinTheParent) {
  RectangularPattern* parent = PatternOfRows();
  m_graph->AddFixedOccurencePattern(parent, {H(1, 1), H(3, 0), m_px20});
  BehaviourGraphPattern* object = PatternObject(parent);
  ASSERT_NE(object, nullptr);
  // Occurrence 1 of the second row's child: 1 * 4 + 1.
  EXPECT_EQ(object->LookUpOccurrence(Node(H(1, 1))), 5);
  EXPECT_EQ(object->LookUpOccurrence(Node(H(3, 0))), 3);
  EXPECT_EQ(object->LookUpFaceIndex(Node(H(1, 1))), 0);
  // A reference outside the pattern gets no node at all.
  EXPECT_EQ(m_graph->FindBehaviourNode(m_px20->GetRefDefPair()), nullptr);
  EXPECT_EQ(object->GetDefiningNodes(), BehaviourNodeSet{Node(m_py)});

  // A later addition keeps the values a node already has.
  object->AddOccurrenceNodes({{Node(H(1, 1)), 0}, {Node(H(2, 1)), 2}}, {{Node(H(1, 1)), 3}});
  EXPECT_EQ(object->LookUpOccurrence(Node(H(1, 1))), 5);
  EXPECT_EQ(object->LookUpFaceIndex(Node(H(1, 1))), 0);
  EXPECT_EQ(object->LookUpOccurrence(Node(H(2, 1))), 2);
  EXPECT_EQ(object->GetPatternFaceNodes().size(), 3u);
}

TEST_F(PatternMirrorGraph, FacePatternPositions) {
  RectangularPattern* grid = FacePattern();
  // An axis position reaches the pattern's object with its defining node only.
  m_graph->AddFacePatternPosition(PatternPosition(grid, PatternPosition::kFirstAxis, -1));
  BehaviourGraphPattern* object = PatternObject(grid);
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->GetPatternFaceNodes().empty());
  EXPECT_EQ(object->GetDefiningNodes(), BehaviourNodeSet{Node(m_px10)});

  // A whole occurrence: its members by index; one face: that face at the position's index.
  m_graph->AddFacePatternPosition(PatternPosition(grid, 1, -1));
  m_graph->AddFacePatternPosition(PatternPosition(grid, 0, 1));
  EXPECT_EQ(object->LookUpOccurrence(Node(H(2, 0))), 1);
  EXPECT_EQ(object->LookUpFaceIndex(Node(H(3, 0))), 1);
  EXPECT_EQ(object->LookUpOccurrence(Node(H(1, 0))), 0);
  EXPECT_EQ(object->LookUpFaceIndex(Node(H(1, 0))), 1);
  EXPECT_EQ(object->LookUpOccurrence(Node(H(0, 0))), -1);
  EXPECT_EQ(object->GetPatternFaceNodes().size(), 3u);
  // A face index past the occurrence names a missing entry: no node stands for it.
  m_graph->AddFacePatternPosition(PatternPosition(grid, 0, 5));
  EXPECT_EQ(m_graph->FindBehaviourNode(RefDefPair(0, nullptr)), nullptr);
  EXPECT_EQ(object->GetPatternFaceNodes().size(), 3u);
  std::vector<BehaviourGraphObject*> patterns;
  m_graph->GetAllObjectsOfType(patterns, BehaviourGraphObject::BehaviourGraphObjectTypePattern);
  EXPECT_EQ(patterns.size(), 1u);

  // A pattern of patterns: the filtered faces of the occurrence's child.
  RectangularPattern* parent = PatternOfRows();
  m_graph->AddFacePatternPosition(PatternPosition(parent, 1, -1));
  BehaviourGraphPattern* rows = PatternObject(parent);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->GetPatternFaceNodes().size(), 4u);
  EXPECT_EQ(rows->LookUpOccurrence(Node(H(3, 1))), 1);
  EXPECT_EQ(rows->LookUpFaceIndex(Node(H(3, 1))), -1);
}

TEST_F(PatternMirrorGraph, RigidOccurrencePatterns) {
  RectangularPattern* grid = FacePattern();
  // Changing leaf shape: no rigid occurrences, nothing added.
  m_graph->AddRigidOccurencePattern(grid, false);
  EXPECT_EQ(PatternObject(grid), nullptr);

  grid->SetStructureObjectBehaviourType(kAllRigid, -1);
  BehaviourGraphTester::TestAddRigidOccurencePattern(m_graph, grid);
  BehaviourGraphPattern* object = PatternObject(grid);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->LookUpOccurrence(Node(H(3, 0))), 1);
  EXPECT_EQ(object->LookUpFaceIndex(Node(H(3, 0))), 1);
  EXPECT_EQ(object->CountAllConnectedNodes(), 5u);
  // Each call makes an object; the first keeps the tag.
  m_graph->AddRigidOccurencePattern(grid, false);
  std::vector<BehaviourGraphObject*> patterns;
  m_graph->GetAllObjectsOfType(patterns, BehaviourGraphObject::BehaviourGraphObjectTypePattern);
  EXPECT_EQ(patterns.size(), 2u);
  EXPECT_EQ(PatternObject(grid), object);

  // A pattern of rows, all rigid: every face maps to its row; with spacing edited only the
  // first row, one face of each child occurrence.
  RectangularPattern* parent = PatternOfRows();
  parent->SetStructureObjectBehaviourType(kAllRigid, -1);
  ASSERT_TRUE(parent->GetRigidOccurrences());
  m_graph->AddRigidOccurencePattern(parent, true);
  BehaviourGraphPattern* rows = PatternObject(parent);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->GetPatternFaceNodes().size(), 4u);
  EXPECT_EQ(rows->LookUpOccurrence(Node(H(2, 0))), 0);
  EXPECT_EQ(m_graph->FindBehaviourNode(H(0, 1)->GetRefDefPair()), nullptr);
}

TEST_F(PatternMirrorGraph, VertexGroupsAndVertexOccurrences) {
  RectangularPattern* grid = FacePattern();
  m_graph->AddFixedOccurencePattern(grid, {H(0, 0), H(1, 0), H(2, 0), H(3, 0)});
  BehaviourGraphPattern* object = PatternObject(grid);
  ASSERT_NE(object, nullptr);
  const std::vector<LX_TAG_t> vertices = zem::fixtures::Vertices(m_block);
  ASSERT_GE(vertices.size(), 8u);
  BehaviourNode* v0 = Node(vertices[0]);
  BehaviourNode* v1 = Node(vertices[1]);
  BehaviourNode* v2 = Node(vertices[2]);

  m_graph->AddPatternNodes(grid, {vertices[0], 0, vertices[1]});
  // v1 is a vertex node already: v2 joins the vertex nodes but no group.
  m_graph->AddPatternNodes(grid, {vertices[1], vertices[2]});
  EXPECT_EQ(object->GetVertexNodes().size(), 3u);
  EXPECT_EQ(m_graph->FindBehaviourNode(RefDefPair(0, nullptr)), nullptr);
  grid->SetStructureObjectBehaviourType(kLeafShape, -1);
  EXPECT_EQ(Expand(object, v0), (Pairs{{v1, 0}}));
  EXPECT_TRUE(Expand(object, v2).empty());

  // Rigid occurrences: a vertex moves with the faces and vertices of its occurrence.
  BehaviourNode* v3 = Node(vertices[3]);
  BehaviourNode* v4 = Node(vertices[4]);
  BehaviourNode* v5 = Node(vertices[5]);
  object->AddVertexOccurrenceNodes({{v3, 1}, {v4, 1}, {v5, 0}, {v0, 1}});
  grid->SetStructureObjectBehaviourType(kAllRigid, -1);
  EXPECT_EQ(Expand(object, v3), (Pairs{{v4, 0}, {Node(H(2, 0)), 0}, {Node(H(3, 0)), 0}}));
  EXPECT_TRUE(Expand(object, v0).empty());  // a vertex node before: no occurrence
  const Pairs fromFace = Expand(object, Node(H(0, 0)));
  EXPECT_EQ(fromFace.back(), std::make_pair(v5, 0));
  EXPECT_EQ(object->CountAllConnectedNodes(), 5u + 6u);

  // Resetting the node statuses leaves the vertices of the occurrence map alone.
  v5->SetBFSStatus(BehaviourGraphObject::BFSStatusProcessed);
  v0->SetBFSStatus(BehaviourGraphObject::BFSStatusProcessed);
  object->TestResetBFSNodeStatus();
  EXPECT_EQ(v5->GetBFSStatus(), BehaviourGraphObject::BFSStatusProcessed);
  EXPECT_EQ(v0->GetBFSStatus(), BehaviourGraphObject::BFSStatusUnvisited);
}

TEST_F(PatternMirrorGraph, PatternObjectWithoutPatternLinksNothing) {
  BehaviourNode* a = Node(H(0, 0));
  BehaviourNode* b = Node(H(1, 0));
  BehaviourGraphPattern* object =
      m_graph->CreateBehaviourGraphPattern({{a, 0}, {b, 1}}, {{a, 0}, {b, 0}}, {}, nullptr);
  EXPECT_EQ(object->GetPattern(), nullptr);
  EXPECT_TRUE(Expand(object, a).empty());
  EXPECT_EQ(object->CountAllConnectedNodes(), 2u);
  m_graph->AddPatternNodes(nullptr, {H(2, 0)->GetEntityTag()});
  EXPECT_EQ(m_graph->FindBehaviourNode(H(2, 0)->GetRefDefPair()), nullptr);
}

TEST_F(PatternMirrorGraph, MirrorPlaneObjectLinksSymmetricGroups) {
  Mirror* mirror = Make(m_px20, {H(0, 0), H(1, 0), H(1, 1)}, {H(3, 0), H(2, 0), H(2, 1)});
  ASSERT_NE(mirror, nullptr);
  // Two calls for one mirror: one object with two pairs.
  m_graph->AddMirrorSymmetries({Sym(mirror, H(0, 0), H(3, 0))});
  m_graph->AddMirrorGroupSymmetries({{mirror, {{H(1, 0), H(1, 1)}, {H(2, 0), H(2, 1)}}}},
                                    {mirror});
  std::vector<BehaviourGraphObject*> mirrors;
  m_graph->GetAllObjectsOfType(mirrors, BehaviourGraphObject::BehaviourGraphObjectTypeMirror);
  ASSERT_EQ(mirrors.size(), 1u);
  auto* object = static_cast<BehaviourGraphMirror*>(mirrors.front());
  EXPECT_EQ(BehaviourGraphTester::TestFindMirror(m_graph, mirror), object);
  EXPECT_EQ(object->GetMirror(), mirror);

  BehaviourNode* plane = Node(m_px20);
  BehaviourNode* a1 = Node(H(0, 0));
  BehaviourNode* b1 = Node(H(3, 0));
  BehaviourNode* a2 = Node(H(1, 0));
  BehaviourNode* a3 = Node(H(1, 1));
  BehaviourNode* b2 = Node(H(2, 0));
  BehaviourNode* b3 = Node(H(2, 1));
  EXPECT_EQ(object->GetPlaneNode(), plane);
  EXPECT_EQ(object->CountAllConnectedNodes(), 7u);
  EXPECT_EQ(Expand(object, a2), (Pairs{{plane, 1}, {a3, 0}, {b2, 1}, {b3, 1}}));
  EXPECT_EQ(Expand(object, b3), (Pairs{{plane, 1}, {a2, 1}, {a3, 1}, {b2, 0}}));
  EXPECT_EQ(Expand(object, plane),
            (Pairs{{a1, 1}, {b1, 1}, {a2, 1}, {a3, 1}, {b2, 1}, {b3, 1}}));
  EXPECT_TRUE(Expand(object, Node(H(0, 1))).empty());

  int index = -1;
  bool onSideA = true;
  EXPECT_TRUE(object->GetSymmetryGroupIndex(b2, index, &onSideA));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(onSideA);
  EXPECT_TRUE(object->GetSymmetryGroupIndex(a1, index, &onSideA));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(onSideA);
  EXPECT_FALSE(object->GetSymmetryGroupIndex(Node(H(0, 1)), index));
  EXPECT_EQ(index, 0);
}

TEST_F(PatternMirrorGraph, MirrorGroupObjectsAndMalformedGroups) {
  Mirror* inner = Make(m_px10, {H(0, 0)}, {H(1, 0)});
  Mirror* outer = Make(m_px20, {H(0, 1)}, {H(3, 1)});
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(outer, nullptr);
  // A record without its partner ties nothing.
  m_graph->AddMirrorSymmetries({Sym(outer, H(0, 1), nullptr)});
  EXPECT_EQ(BehaviourGraphTester::TestFindMirror(m_graph, outer), nullptr);
  // A group whose sides differ in length ends the operation: no objects at all.
  m_graph->AddMirrorGroupSymmetries({{outer, {{H(0, 1)}, {}}}}, {inner});
  EXPECT_EQ(BehaviourGraphTester::TestFindMirror(m_graph, inner), nullptr);
  EXPECT_EQ(BehaviourGraphTester::TestFindMirror(m_graph, outer), nullptr);

  m_graph->AddMirrorGroupSymmetries({}, {inner});
  auto* group =
      static_cast<BehaviourGraphMirror*>(BehaviourGraphTester::TestFindMirror(m_graph, inner));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetPlaneNode(), nullptr);
  EXPECT_EQ(group->CountAllConnectedNodes(), 2u);
  EXPECT_EQ(Expand(group, Node(H(0, 0))), (Pairs{{Node(H(1, 0)), 0}}));
  // A mirror already present is left as it is.
  m_graph->AddMirrorGroupSymmetries({}, {inner});
  std::vector<BehaviourGraphObject*> mirrors;
  m_graph->GetAllObjectsOfType(mirrors, BehaviourGraphObject::BehaviourGraphObjectTypeMirror);
  EXPECT_EQ(mirrors.size(), 1u);
}

}  // namespace
}  // namespace behaviourtest
