// What the clone search stands on besides the graph: the options object (rollback, comparison,
// snapshot texts), the frame-to-frame transform and the small utilities, the orientation of
// edges in the loops of a real block, and bodies placed as several instances.
#include <zem/Enums.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "CloneTestSupport.h"
#include "finders/clones/AlignedBox.h"
#include "finders/clones/BodyInstanceManager.h"
#include "finders/clones/CloneFeatureCandidate.h"
#include "finders/clones/CloneFeatureFindingEnvironment.h"
#include "finders/clones/CloneFeatureFinderUtils.h"
#include "finders/clones/FindGeometricCloneFeaturesOptions.h"
#include "foundation/Predicates.h"
#include "foundation/ProcessUtilities.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Utils = CloneFeatureFinderUtils;
using Options = FindGeometricCloneFeaturesOptions;

using clonetest::Placement;

// The fixture adds two helpers for the options test: Changed asks the session which objects were
// altered since a mark, and Read turns a snapshot text into an options object or null. The other
// tests call the utilities, the instance manager and the finding environment directly, on plain
// numbers or on a small block. Expected positions come from applying the same rigid motion to
// known points. Tests that build a block delete it on their last line, since the class has no
// tear-down of its own.
class CloneSupportTest : public SessionTest {
 protected:
  // The session fills a map keyed by object, so an object without a recorded change is simply
  // absent from it.
  bool Changed(int32_t mark, RollableEntity* object) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }
  Options* Read(const std::string& text) {
    SnapshotXMLIO reader;
    // The root element has to be entered before the options are read, as they are its child; a
    // text that does not load or has another root gives null.
    if (!reader.LoadNodeFromString(text.c_str(), "ZEMXML") || !reader.BeginElement("ZEMXML"))
      return nullptr;
    return static_cast<Options*>(Options::CreateFromXML(m_session, reader));
  }
  LXUtils m_lx;
};

// One mark is taken before the setter and one after it, so the object can be rolled back to its
// default and forward again. The copy has no session and stays at Exact throughout, which makes it
// a fixed value to compare with.
TEST_F(CloneSupportTest, OptionsRollBackCompareAndReadTheirTexts) {
  auto* options = new Options(m_session);
  EXPECT_EQ(options->GetBoundaryMatchType(), ZEM::BoundaryMatchTypeAuto);
  SnapshotXMLIO writer;
  ASSERT_TRUE(options->Serialize(writer));
  std::string text;
  writer.GetXMLString(text);
  EXPECT_NE(text.find("boundaryMatchType=\"BoundaryMatchTypeAuto\""), std::string::npos) << text;

  const int32_t start = m_session->CreateMark();
  // Built without a session, so that writing to it leaves no entry among the session's changes.
  auto* copy = new Options(nullptr);
  options->SetBoundaryMatchType(ZEM::BoundaryMatchTypeExact);
  options->CopyTo(*copy);
  EXPECT_TRUE(Changed(start, options)) << "the setter is recorded";
  EXPECT_FALSE(Changed(start, copy)) << "a copy is not";
  EXPECT_EQ(copy->GetBoundaryMatchType(), ZEM::BoundaryMatchTypeExact);
  EXPECT_EQ(options->Compare(copy, TaggedEntity::CompareModeByContent), 0);
  // This mark keeps the changed state reachable; the roll forward below returns to it.
  const int32_t end = m_session->CreateMark();
  m_session->RollToMark(start);
  EXPECT_EQ(options->GetBoundaryMatchType(), ZEM::BoundaryMatchTypeAuto) << "rolled back";
  // Compare gives 0 for equal content; here the options are back at Auto while the copy is still
  // Exact, so it gives 1.
  EXPECT_EQ(options->Compare(copy, TaggedEntity::CompareModeByContent), 1);
  m_session->RollToMark(end);
  EXPECT_EQ(options->GetBoundaryMatchType(), ZEM::BoundaryMatchTypeExact) << "rolled forward";
  m_session->DeleteMark(end);
  m_session->DeleteMark(start);
  copy->Release();

  struct Row { const char* text; ZEM::BoundaryMatchType type; };
  // The name is accepted with or without its prefix and in any letter case, and an unknown word
  // such as Loose falls back to Auto instead of failing.
  for (const Row& row : {Row{"BoundaryMatchTypeExact", ZEM::BoundaryMatchTypeExact},
                         Row{"exact", ZEM::BoundaryMatchTypeExact},
                         Row{"EXACT", ZEM::BoundaryMatchTypeExact},
                         Row{"boundarymatchtypeexact", ZEM::BoundaryMatchTypeExact},
                         Row{"Loose", ZEM::BoundaryMatchTypeAuto},
                         Row{"", ZEM::BoundaryMatchTypeAuto}}) {
    // Each text is tried twice, by the parser alone and as the attribute of a whole snapshot, so
    // both ways have to agree.
    EXPECT_EQ(Options::BoundaryMatchTypeFromText(row.text), row.type) << row.text;
    Options* read = Read(std::string("<ZEMXML><FindGeometricCloneFeaturesOptions id=\"id9\" "
                                     "boundaryMatchType=\"") +
                         row.text + "\"/></ZEMXML>");
    ASSERT_NE(read, nullptr) << row.text;
    EXPECT_EQ(read->GetBoundaryMatchType(), row.type) << row.text;
  }
  EXPECT_EQ(Read("<ZEMXML><FindGeometricChamfersOptions id=\"id9\"/></ZEMXML>"), nullptr)
      << "another element";
  options->Destroy();
}

// The transform between two frames, for frames related by rigid motions, and its refusals.
TEST_F(CloneSupportTest, FrameToFrameTransform) {
  const Vec o1(1, 2, 3);
  const Dir z1(0, 0, 1), x1(1, 0, 0);
  Xform t;
  ASSERT_TRUE(Utils::CalculateTransform(t, o1, o1, z1, z1, x1, x1));
  EXPECT_TRUE(Xform::IsIdentity(t));

  // A quarter turn, a turn about a slanted axis and a half turn. The half turn about y sends z1
  // and x1 to their opposites, where a cross product of old and new direction vanishes and gives
  // no rotation axis.
  for (const Xform& motion : {Placement(Dir(0, 0, 1), M_PI / 2, Vec(10, 0, 0)),
                              Placement(Dir(1, 1, 0), 2.0, Vec(-3, 4, 5)),
                              Placement(Dir(0, 1, 0), M_PI, Vec(0, 0, 0))}) {
    // The second frame is the first one moved, so the transform found must be the motion itself.
    // The quarter turn, for example, takes the origin (1, 2, 3) to (-2, 1, 3) and then to (8, 1,
    // 3).
    const Vec o2 = Xform::TransformedPoint(motion, o1);
    const Dir z2 = Xform::RotateDir(motion, z1), x2 = Xform::RotateDir(motion, x1);
    ASSERT_TRUE(Utils::CalculateTransform(t, o1, o2, z1, z2, x1, x2));
    EXPECT_TRUE(Xform::IsEqual(t, motion)) << Xform::ToString(t);
    Xform back, identity;
    Utils::InvertTransform(t, back);
    // A transform followed by its inverse has to leave everything in place, which checks the
    // inversion without a second expected value.
    Xform::Compose(identity, back, t);
    EXPECT_TRUE(Xform::IsIdentity(identity));
  }
  // An x axis that is not square to z: the frames agree only when the angles do.
  const Dir slanted(1, 0, 1);
  EXPECT_TRUE(Utils::CalculateTransform(t, o1, o1, z1, z1, slanted, slanted));
  // The first x axis is 45 degrees from z and the second about 79, so no rigid motion can carry
  // one pair of axes onto the other.
  EXPECT_FALSE(Utils::CalculateTransform(t, o1, o1, z1, z1, slanted, Dir(1, 0, 0.2)));

  // A recognisable value goes in first, so that a refused call which still wrote to its output
  // would show. The refusal comes from an x axis opposite to z, 180 degrees away, against one at
  // 90 degrees.
  const Xform before = Placement(Dir(0, 0, 1), 1.0, Vec(7, 7, 7));
  t = before;
  EXPECT_FALSE(Utils::CalculateTransform(t, o1, o1, z1, z1, Dir(0, 0, -1), x1));
  EXPECT_TRUE(Xform::IsEqual(t, before)) << "left as it was";
}

TEST_F(CloneSupportTest, SmallUtilities) {
  struct Cycle { int edge; bool include; std::vector<int> out; };
  // The list is turned round until the given edge leads, and that edge is dropped when include is
  // false: 3 gives 3, 4, 1, 2 or just 4, 1, 2. Edges 1 and 4 cover a list that needs no turning
  // and a start at the last entry.
  for (const Cycle& c : {Cycle{3, true, {3, 4, 1, 2}}, Cycle{3, false, {4, 1, 2}},
                         Cycle{1, true, {1, 2, 3, 4}}, Cycle{4, false, {1, 2, 3}}}) {
    // The function edits the list in place, so each row starts from a new one.
    std::vector<int> edges{1, 2, 3, 4};
    Utils::CycleEdgeArrayToBeginWithEdge(c.edge, edges, c.include);
    EXPECT_EQ(edges, c.out) << c.edge << (c.include ? " with" : " without");
  }
  // Each filter drops its own marker only and keeps the order of the rest: zeros survive the first
  // and minus ones the second.
  EXPECT_EQ(Utils::RemoveMinusOnesFromArray({0, -1, 5, -1}), (std::vector<int>{0, 5}));
  EXPECT_EQ(Utils::RemoveZerosFromArray({0, -1, 5, 0}), (std::vector<int>{-1, 5}));
  const int32_t block = fx::Block();
  const int32_t face = fx::Faces(block).at(0);
  const std::string text = Utils::GetDebugStringForPair({face, 2});
  // The ending is 19 characters long for an index of one digit; the text must also begin with the
  // description of the face itself.
  EXPECT_EQ(text.substr(text.size() - 19), "(instance index: 2)") << text;
  EXPECT_EQ(text.rfind(DescribeEntity(face), 0), 0u) << text;
  ZEM::ResultType ok = ZEM::ResultTypeSuccess, failed = ZEM::ResultTypeFailure;
  EXPECT_TRUE(Utils::ResultOk(ok));
  EXPECT_FALSE(Utils::ResultOk(failed));
  m_lx.EntityDelete(block);
}

// Round a face's loop, each edge starts where the one before ends, and its oriented direction
// points along the loop; a vertex seen from the face across the edge swaps ends.
TEST_F(CloneSupportTest, EdgesInTheLoopsOfARealBlock) {
  const int32_t block = fx::BlockWithHole();
  for (int32_t face : fx::Faces(block)) {
    if (m_lx.EntityAskGeometryClass(face) != LX_CLASS_plane) continue;
    const std::vector<int32_t> fins = fx::Fins(fx::Loops(face).at(0));
    // A loop of one ring edge has no vertices to start or end at, so the walk is made only on
    // loops of three or more edges.
    if (fins.size() < 3) continue;
    for (size_t i = 0; i < fins.size(); ++i) {
      const int32_t edge = m_lx.FinAskEdge(fins[i]);
      // The modulo makes the last edge be followed by the first, so the closing corner of the loop
      // is checked too.
      const int32_t next = m_lx.FinAskEdge(fins[(i + 1) % fins.size()]);
      Vec start, nextStart;
      Utils::EdgeGetStartingVertexPosition(face, edge, start);
      Utils::EdgeGetStartingVertexPosition(face, next, nextStart);
      std::vector<int32_t> vertices;
      m_lx.EdgeAskVertices(edge, vertices);
      ASSERT_EQ(vertices.size(), 2u);
      // The edge lists its vertices in its own direction, which may run against the loop, so the
      // position decides which of the two is the start.
      const bool startsAtFirst = Vec::IsEqual(m_lx.VertexAskPosition(vertices[0]), start);
      const int32_t startVertex = vertices[startsAtFirst ? 0 : 1];
      const Vec end = m_lx.VertexAskPosition(vertices[startsAtFirst ? 1 : 0]);
      EXPECT_TRUE(Vec::IsEqual(end, nextStart)) << "face " << face << " fin " << i;
      Dir along;
      Utils::EdgeGetOrientedDirection(face, edge, startVertex, along);
      EXPECT_TRUE(Vec::IsEqual(along, Dir::FromVec(end - start))) << "face " << face;
      // Two faces that meet at an edge run along it in opposite directions, so vertex 0 seen from
      // this face corresponds to vertex 1 seen from the other.
      const int32_t across = m_lx.EdgeAskOtherFace(face, edge);
      EXPECT_EQ(Utils::GetCandidateEquivalentVertex(face, edge, 0, face, edge), vertices[0]);
      EXPECT_EQ(Utils::GetCandidateEquivalentVertex(face, edge, 0, across, edge), vertices[1]);
    }
  }
  const int32_t hole = fx::FaceOfClass(block, LX_CLASS_cyl);
  const int32_t ring = fx::FaceEdges(hole).at(0);
  const int32_t top = m_lx.EdgeAskOtherFace(hole, ring);
  // Takes the first straight edge round the hole's ring face and the face beyond it; once side is
  // set, later edges are passed over.
  int32_t side = 0, line = 0;
  for (int32_t edge : fx::FaceEdges(top))
    if (side == 0 && m_lx.TopolAskGeometryClass(edge) == LX_CLASS_line) {
      line = edge;
      side = m_lx.EdgeAskOtherFace(top, edge);
    }
  EXPECT_EQ(Utils::GetCandidateEquivalentVertex(top, line, 0, hole, ring), 0)
      << "a ring edge has no vertex";

  // The top and one side: their common edge is internal, every other edge of theirs boundary.
  ASSERT_NE(side, 0);
  std::set<EntityReference> internal, boundary;
  // The 3 is an instance index and must come back on every edge reported. The ring of the hole
  // counts as boundary, since the cylinder behind it is not among the two faces.
  Utils::IdentifyInternalAndBoundaryEdges({3, {top, side}}, internal, boundary);
  const int32_t common = m_lx.FaceFindFirstCommonEdge(top, side);
  EXPECT_EQ(internal, (std::set<EntityReference>{{common, 3}}));
  std::set<EntityReference> expected;
  for (int32_t face : {top, side})
    for (int32_t edge : fx::FaceEdges(face))
      if (edge != common) expected.insert({edge, 3});
  EXPECT_EQ(boundary, expected);
  m_lx.EntityDelete(block);
}

// One body placed twice, the second turned a quarter about z and moved: each instance answers
// the positions and directions of the same tags in its own placement.
TEST_F(CloneSupportTest, BodyPlacedTwiceAnswersGlobalGeometry) {
  const int32_t block = fx::BlockWithHole(10, 20, 30, 2);
  const Xform turn = Placement(Dir(0, 0, 1), M_PI / 2, Vec(100, 0, 0));
  const BodyInstanceManager single(block);
  ASSERT_EQ(single.GetCount(), 1);
  // A single body gets one instance with an identity placement. An index outside the range is
  // answered with body 0 or a null transform, as the next lines show for 1 and -1.
  EXPECT_TRUE(Xform::IsIdentity(*single.GetInstanceTransform(0)));
  EXPECT_EQ(single.GetBody(1), 0);
  EXPECT_EQ(single.GetInstanceTransform(-1), nullptr);
  EXPECT_EQ(single.GetEntityInstanceTransform({block, 1}), nullptr);

  const BodyInstanceManager twice({block, block}, {Xform(), turn});
  // The 7 put in beforehand must be gone afterwards: the call replaces the contents of the list
  // instead of adding to it.
  std::vector<int> indices{7};
  twice.GetAllInstanceIndices(indices);
  EXPECT_EQ(indices, (std::vector<int>{0, 1}));
  EXPECT_EQ(twice.GetBody(1), block);

  const int32_t hole = fx::FaceOfClass(block, LX_CLASS_cyl);
  Vec centre[2];
  for (int i = 0; i < 2; ++i) {
    // Starts as true, so the check for false holds only if the call writes the flag.
    bool circle = true;
    int kind = 0;
    ASSERT_TRUE(twice.GetEntityGlobalBoxCentre({hole, i}, centre[i], circle, kind));
    EXPECT_FALSE(circle);
    EXPECT_EQ(kind, LX_CLASS_cyl);
  }
  EXPECT_TRUE(Vec::IsEqual(centre[0], Vec(5, 10, 15))) << "the hole is down the block's middle";
  EXPECT_TRUE(Vec::IsEqual(centre[1], Xform::TransformedPoint(turn, centre[0])));

  Vec point;
  Dir axis;
  double radius = 0;
  EXPECT_EQ(twice.GetEntityGlobalGeometry({hole, 1}, nullptr, &point, &axis, &radius),
            LX_CLASS_cyl);
  EXPECT_DOUBLE_EQ(radius, 2.0);
  EXPECT_TRUE(Dir::IsParallel(axis, Dir(0, 0, 1)));
  // The point returned may lie anywhere on the axis, so it is tested against the line and not
  // against one position. The turn takes (5, 10, 0) to (90, 5, 0).
  EXPECT_TRUE(IsPointOnLine(Xform::TransformedPoint(turn, Vec(5, 10, 0)), point, axis));

  // A circular edge answers its centre, a straight one the middle of its box.
  const int32_t ring = fx::FaceEdges(hole).at(0);
  Vec ringCentre;
  bool isCircle = false;
  int kind = 0;
  ASSERT_TRUE(twice.GetEdgeGlobalPosition({ring, 1}, ringCentre, isCircle, kind));
  EXPECT_TRUE(isCircle);
  EXPECT_EQ(kind, LX_CLASS_circle);
  // The ring may be at either end of the hole, so its height is taken from the answer; the motion
  // turns about z and moves along x, which leaves z as it was.
  const double z = ringCentre.z;
  EXPECT_TRUE(Vec::IsEqual(ringCentre, Xform::TransformedPoint(turn, Vec(5, 10, z))));
  int32_t line = 0;
  // Keeps the last straight edge found; which one does not matter, as the expected middle is
  // worked out from its own end points.
  for (int32_t edge : fx::Edges(block))
    if (m_lx.TopolAskGeometryClass(edge) == LX_CLASS_line) line = edge;
  std::vector<Vec> ends;
  m_lx.EdgeAskVertexPositions(line, ends);
  ASSERT_TRUE(twice.GetEdgeGlobalPosition({line, 1}, point, isCircle, kind));
  EXPECT_FALSE(isCircle);
  EXPECT_TRUE(Vec::IsEqual(point, Xform::TransformedPoint(turn, (ends[0] + ends[1]) / 2)));
  EXPECT_FALSE(twice.GetEdgeGlobalPosition({hole, 0}, point, isCircle, kind)) << "not an edge";
  m_lx.EntityDelete(block);
}

// Where a search looks: all faces of the chosen instances in search order, filtered to the root
// face's class with one candidate per edge; or an explicit face list; boxes in global space.
TEST_F(CloneSupportTest, FindingEnvironmentCandidates) {
  const int32_t block = fx::BlockWithHole(10, 20, 30, 2);
  const Xform turn = Placement(Dir(0, 0, 1), M_PI / 2, Vec(100, 0, 0));
  const BodyInstanceManager instances({block, block}, {Xform(), turn});
  const std::vector<int32_t> faces = fx::Faces(block);
  const int32_t hole = fx::FaceOfClass(block, LX_CLASS_cyl);
  const std::vector<int32_t> holeEdges = fx::FaceEdges(hole);

  CloneFeatureFindingEnvironment environment(*m_session);
  std::vector<CloneFeatureCandidate> candidates;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Before any configuration the call has to report failure and leave the list empty.
  environment.GetAllCandidatesFromEntities(candidates, result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "not configured with entities";
  EXPECT_TRUE(candidates.empty());

  // The instances are given in reverse, so a list in plain index order would not pass for one in
  // the configured order.
  environment.ConfigureEnvironmentUsingBodyTagArray(instances, {1, 0});
  std::vector<EntityReference> listed;
  environment.GetAllCandidates(listed);
  std::vector<EntityReference> expected;
  for (int instance : {1, 0})
    for (int32_t face : faces) expected.push_back({face, instance});
  EXPECT_EQ(listed, expected) << "instances as configured, faces in kernel order";
  // Only the hole has the wanted class, so each instance gives one candidate per edge of the hole.
  // With two rings, candidates 0 and 1 belong to instance 1 and candidates 2 and 3 to instance 0.
  environment.FilterCandidates(LX_CLASS_cyl, listed, candidates);
  ASSERT_EQ(candidates.size(), 2 * holeEdges.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    const int instance = i < holeEdges.size() ? 1 : 0;
    EXPECT_EQ(candidates[i].face, (EntityReference{hole, instance}));
    EXPECT_EQ(candidates[i].edge, (EntityReference{holeEdges[i % holeEdges.size()], instance}));
  }
  environment.GetAllCandidatesFromEntities(candidates, result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "a body-tag environment";

  const int32_t top = m_lx.EdgeAskOtherFace(hole, holeEdges[0]);
  // Configuring again replaces the body setup; the candidates now come from the listed faces
  // alone, here both in instance 1.
  environment.ConfigureEnvironmentUsingEntityArray(instances, {{top, 1}, {hole, 1}});
  candidates.clear();
  // The result still holds the failure of the previous call and the list its candidates, so both
  // are reset to let the checks below see this call alone.
  result = ZEM::ResultTypeSuccess;
  environment.GetAllCandidatesFromEntities(candidates, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // No class filter applies here, so the edges of both faces add up: a top with four straight
  // edges and a ring, and a hole with two rings, give 5 + 2 = 7.
  EXPECT_EQ(candidates.size(), fx::FaceEdges(top).size() + holeEdges.size());
  std::vector<CloneFeatureCandidate> all;
  environment.GetAllFaceEdgeCandidates(all);
  EXPECT_EQ(all, candidates);

  AlignedBox box;
  ASSERT_TRUE(environment.GetEntityGlobalBox({block, 1}, box));
  // The block [0, 10] x [0, 20] x [0, 30] turned a quarter about z and moved 100 along x.
  EXPECT_NEAR(box.minX, 80, 1e-6);
  // The motion sends (x, y) to (100 - y, x), so y from 0 to 20 becomes x from 80 to 100, and x
  // from 0 to 10 becomes y from 0 to 10; z keeps its range.
  EXPECT_NEAR(box.maxX, 100, 1e-6);
  EXPECT_NEAR(box.minY, 0, 1e-6);
  EXPECT_NEAR(box.maxY, 10, 1e-6);
  EXPECT_NEAR(box.maxZ, 30, 1e-6);
  m_lx.EntityDelete(block);
}

}  // namespace
}  // namespace modeltest
