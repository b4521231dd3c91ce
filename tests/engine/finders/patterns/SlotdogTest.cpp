// Slot-and-dog records on a block with three rounded slots in a row: the second and third
// slots' side walls lie in the planes of the first slot's, so they can join its sides.
#include <gtest/gtest.h>
#include <lithocore/lx_testing.h>

#include <algorithm>

#include "../../model/base/ModelTestSupport.h"
#include "finders/patterns/CoplanarConnectorGroups.h"
#include "finders/patterns/FeatureFinder.h"
#include "finders/patterns/Slotdog.h"
#include "finders/patterns/SlotdogFinder.h"
#include "finders/patterns/SlotdogRingSearch.h"
#include "FaceChangeSupportTest.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

// One slot's faces: the ends at smaller and larger x, the walls at y = 15 and y = 25.
struct Slot {
  // A tag of 0 means that the face was not found.
  int32_t end0 = 0, end1 = 0, wall0 = 0, wall1 = 0;
  // The straight edges where a wall meets an end: wall 0 with end 0 and end 1, then wall 1.
  std::vector<int> edges;
};

// Builds a new block for each test and finds the slots' faces by geometry, so no test depends on
// the order in which the kernel hands out tags. The tags in m_slots are good only while m_body
// exists.
class SlotdogRecord : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    m_body = zem::fixtures::BlockWithSlotRow(3);
    ASSERT_NE(m_body, 0);
    // Six faces of the block and four for each of the three slots make 18.
    ASSERT_EQ(zem::fixtures::Faces(m_body).size(), 18u);
    for (int i = 0; i < 3; ++i) m_slots.push_back(FindSlot(i));
  }
  // The body goes first, while the base fixture is still set up.
  void TearDown() override {
    m_lx.EntityDelete(m_body);
    KernelTest::TearDown();
  }

  // Works in two passes, because the walls are reached through the ends: the ends are recognised
  // by their x, then the walls as neighbours of the ends. Slots repeat every 40 in x, so slot 0
  // has its ends at 10 and 30 and slot 1 at 50 and 70.
  Slot FindSlot(int i) {
    const double left = i * 40 + 10, right = (i + 1) * 40 - 10;
    Slot slot;
    for (int32_t face : zem::fixtures::Faces(m_body)) {
      Vec p;
      Dir d;
      double r = 0;
      const int32_t kind = m_lx.GetAnalyticData(face, nullptr, nullptr, &p, &d, &r, nullptr,
                                                nullptr, nullptr, nullptr);
      if (kind == 4002 && std::abs(p.x - left) < 1e-6) slot.end0 = face;
      if (kind == 4002 && std::abs(p.x - right) < 1e-6) slot.end1 = face;
    }
    // The walls are the planar faces sharing a straight edge with end 0.
    for (int32_t end : {slot.end0, slot.end1})
      for (int32_t edge : zem::fixtures::FaceEdges(end)) {
        // An edge of an end leads to the end itself and to one neighbour. Neighbours whose normal
        // has little y, such as the top and bottom, are passed over. What remains is wall 0 if it
        // lies at y = 15 and is otherwise taken as wall 1.
        std::vector<int32_t> faces;
        m_lx.EdgeAskFaces(edge, faces);
        for (int32_t face : faces) {
          Vec p;
          Dir n;
          if (face == end ||
              m_lx.GetAnalyticData(face, nullptr, nullptr, &p, &n, nullptr, nullptr, nullptr,
                                   nullptr, nullptr) != 4001 ||
              std::abs(n.y) < 0.5)
            continue;
          (std::abs(p.y - 15) < 1e-6 ? slot.wall0 : slot.wall1) = face;
        }
      }
    for (int32_t wall : {slot.wall0, slot.wall1})
      for (int32_t end : {slot.end0, slot.end1}) {
        std::vector<int32_t> common;
        m_lx.FaceFindEdgesCommon(wall, end, common);
        // A missing edge is stored as 0 rather than left out, so that the edge of wall w and end e
        // stays at index 2 * w + e, which the tests rely on.
        slot.edges.push_back(common.empty() ? 0 : common.front());
      }
    return slot;
  }

  // The record the finder would make from a slot's ring.
  Slotdog Record(const Slot& s) {
    std::vector<int> edges = s.edges;
    std::vector<Vec> points;
    std::vector<Dir> directions;
    // Points and directions are filled in step with the edges, so that entry i of all three lists
    // describes the same edge.
    for (int32_t edge : edges) {
      Vec p;
      Dir d;
      m_lx.GetAnalyticData(edge, nullptr, nullptr, &p, &d, nullptr, nullptr, nullptr, nullptr,
                           nullptr);
      points.push_back(p);
      directions.push_back(d);
    }
    // The 7 is an arbitrary index that a test reads back.
    return Slotdog(7, s.end0, s.end1, s.wall0, s.wall1, edges, points, directions);
  }

  LXUtils m_lx;
  int32_t m_body = 0;
  // Ordered by x, so slot i has its ends at 40 * i + 10 and 40 * i + 30.
  std::vector<Slot> m_slots;
};

TEST_F(SlotdogRecord, MadeFromARingListsEndsThenConnectorsAndReplacesTheCallersList) {
  const Slot& s = m_slots[0];
  // Zeros are ruled out first, since a record made from tags that were not found would still match
  // lists of the same zeros.
  for (int32_t tag : {s.end0, s.end1, s.wall0, s.wall1}) ASSERT_NE(tag, 0);
  for (int edge : s.edges) ASSERT_NE(edge, 0);
  const Slotdog record = Record(s);
  // Neither of these two values may survive the call, which shows that the list is replaced and
  // not appended to.
  std::vector<int32_t> faces{99, 98};
  EXPECT_EQ(record.GetAllFaces(faces), 4);
  EXPECT_EQ(faces, (std::vector<int32_t>{s.end0, s.end1, s.wall0, s.wall1}));
  std::vector<int32_t> side0, side1;
  record.GetPlaneConnectors(side0, side1);
  EXPECT_EQ(side0, std::vector<int32_t>{s.wall0});
  EXPECT_EQ(side1, std::vector<int32_t>{s.wall1});
  EXPECT_TRUE(record.HasParallelConnectors());
  EXPECT_TRUE(record.TestIsFaceAxialEnd(s.end1));
  EXPECT_FALSE(record.TestIsFaceAxialEnd(s.wall0));
  EXPECT_TRUE(record.TestIsFaceConnector(s.wall1));
  EXPECT_EQ(record.GetIndex(), 7);

  const Slotdog fresh;
  EXPECT_EQ(fresh.GetIndex(), -1);
  // The list still holds four faces from the call above, so a default record has to empty it.
  EXPECT_EQ(fresh.GetAllFaces(faces), 0);
  EXPECT_TRUE(faces.empty());
  EXPECT_FALSE(fresh.HasParallelConnectors());
}

// The answer of a merge follows the ends alone, in either order: it is true even when both new
// walls lie in one plane and neither joins. The walls have a rule of their own, one for each side,
// and are sorted to the sides by their planes and not by the order in which they are given.
TEST_F(SlotdogRecord, RingsMergeOnlyWhenTheyShareBothEndsAndConnectorsJoinTheirPlanes) {
  const Slot &a = m_slots[0], &b = m_slots[1], &c = m_slots[2];
  struct Row {
    const char* what;
    int32_t end0, end1, wall0, wall1;
    bool answer;
    std::vector<int32_t> side0, side1;
    size_t edges;
  };
  // Tag values are not known beforehand, so the expected lists are sorted; the record's own lists
  // are compared as they come and must therefore be in ascending order.
  auto sorted = [](std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  const std::vector<Row> rows = {
      {"the same ring", a.end0, a.end1, a.wall0, a.wall1, true, {a.wall0}, {a.wall1}, 4},
      {"one shared end", a.end0, b.end1, b.wall0, b.wall1, false, {a.wall0}, {a.wall1}, 4},
      {"new walls in both planes", a.end0, a.end1, b.wall0, b.wall1, true,
       sorted({a.wall0, b.wall0}), sorted({a.wall1, b.wall1}), 8},
      {"both new walls in the side-0 plane",
       a.end0,
       a.end1,
       b.wall0,
       c.wall0,
       true,
       {a.wall0},
       {a.wall1},
       8},
      {"walls crossed over", a.end1, a.end0, b.wall1, b.wall0, true, sorted({a.wall0, b.wall0}),
       sorted({a.wall1, b.wall1}), 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new record for each row keeps one merge from showing in the next.
    Slotdog record = Record(a);
    // Every row passes the second slot's four edges, so a count of 8 means they were added to the
    // record's own four and a count of 4 that they were not, as for the ring already known.
    EXPECT_EQ(record.MergeRing(row.end0, row.end1, row.wall0, row.wall1, b.edges), row.answer);
    std::vector<int32_t> side0, side1, edges;
    record.GetPlaneConnectors(side0, side1);
    EXPECT_EQ(side0, row.side0);
    EXPECT_EQ(side1, row.side1);
    record.GetTangentEdges(edges);
    EXPECT_EQ(edges.size(), row.edges);
  }

  Slotdog record = Record(a);
  // The second slot's wall lies in the plane y = 25, the same as the record's wall 1.
  EXPECT_EQ(record.ConnectorSide(b.wall1), 1);
  EXPECT_EQ(record.ConnectorSide(b.end0), -1) << "not a plane";
  // The block's bottom is parallel to neither wall; a wall-parallel face off the walls' planes
  // is the block's side at y = 0.
  for (int32_t face : zem::fixtures::Faces(m_body)) {
    Vec p;
    Dir n;
    if (m_lx.GetAnalyticData(face, nullptr, nullptr, &p, &n, nullptr, nullptr, nullptr, nullptr,
                             nullptr) == 4001 &&
        std::abs(n.y) > 0.5 && std::abs(p.y) < 1e-6) {
      // This face is 15 away from the plane of side 0, so having the same direction is not enough
      // to belong to a side.
      EXPECT_EQ(record.ConnectorSide(face), -1) << "parallel to a side, offset from it";
    }
  }
  EXPECT_FALSE(record.AddConnectorPair(b.wall0, c.wall0)) << "both on side 0";
}

TEST_F(SlotdogRecord, CoplanarGroupsAddTheirFacesAndEdgesToTheSideOfTheirFirstConnector) {
  const Slot &a = m_slots[0], &b = m_slots[1], &c = m_slots[2];
  CoplanarConnectorGroups groups;
  // The second slot's wall at y = 25 is left out on purpose of the second group, so it must not
  // turn up on side 1 although it lies in that plane.
  groups.groups = {{a.wall0, b.wall0, c.wall0}, {a.wall1, c.wall1}};
  // The map has to agree with the positions in the list of groups, as it is the way from a face to
  // its group.
  for (int32_t face : {a.wall0, b.wall0, c.wall0}) groups.faceToGroup[face] = 0;
  for (int32_t face : {a.wall1, c.wall1}) groups.faceToGroup[face] = 1;
  // Two of the added walls bring two edges each, at indices 0 and 1 for a wall 0 and 2 and 3 for a
  // wall 1. With the record's own four that makes the 8 expected below.
  groups.faceTangentEdges[b.wall0] = {b.edges[0], b.edges[1]};
  groups.faceTangentEdges[c.wall1] = {c.edges[2], c.edges[3]};
  Slotdog record = Record(a);
  record.AddCoplanarConnectors(groups);
  std::vector<int32_t> side0, side1, faces, edges;
  record.GetPlaneConnectors(side0, side1);
  auto sorted = [](std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(side0, sorted({a.wall0, b.wall0, c.wall0}));
  EXPECT_EQ(side1, sorted({a.wall1, c.wall1}));
  // Two ends, three walls on side 0 and two on side 1 make 7.
  EXPECT_EQ(record.GetAllFaces(faces), 7);
  record.GetTangentEdges(edges);
  EXPECT_EQ(edges.size(), 8u);
  record.AddCoplanarConnectors(groups);
  EXPECT_EQ(record.GetAllFaces(faces), 7) << "a second pass adds nothing";
}

// The joints of a slot's walls and ends, as the kernel orients them: each wall's own normal
// points into the slot, and its two tangent edges run against each other in the wall.
TEST_F(SlotdogRecord, WallNormalsAndTangentEdgeLinesFollowTheWallsOwnSense) {
  const Slot& a = m_slots[0];
  struct Case {
    int32_t wall;
    double normalY;
  } cases[] = {{a.wall0, 1}, {a.wall1, -1}};
  for (const Case& c : cases) {
    // The slot lies between y = 15 and y = 25, so a normal pointing into it is +y on wall 0 and -y
    // on wall 1.
    EXPECT_NEAR(Slotdog::FaceOutwardNormal(c.wall).y, c.normalY, 1e-12);
    int32_t toEnd0 = 0, toEnd1 = 0;
    Slotdog::FindConnectorEndEdges(c.wall, a.end0, a.end1, toEnd0, toEnd1);
    std::vector<int32_t> common;
    m_lx.FaceFindEdgesCommon(c.wall, a.end0, common);
    EXPECT_EQ(common, std::vector<int32_t>{toEnd0});
    // The argument empties the list before the call, so that the edge found for the first end
    // cannot be mistaken for this one.
    m_lx.FaceFindEdgesCommon(c.wall, a.end1, common = {});
    EXPECT_EQ(common, std::vector<int32_t>{toEnd1});
    Vec p0, p1;
    Dir u0, u1;
    Slotdog::EdgeLineInFace(c.wall, toEnd0, p0, u0);
    Slotdog::EdgeLineInFace(c.wall, toEnd1, p1, u1);
    EXPECT_NEAR(p0.x, 10, 1e-9);
    EXPECT_NEAR(p1.x, 30, 1e-9);
    EXPECT_NEAR(Vec::Dot(u0, u1), -1, 1e-12) << "the loop runs up one edge and down the other";
  }
  // Preset to -1 to show that the function itself writes 0 when a wall shares no edge with an end,
  // as here with a wall of another slot.
  int32_t none0 = -1, none1 = -1;
  Slotdog::FindConnectorEndEdges(m_slots[1].wall0, a.end0, a.end1, none0, none1);
  EXPECT_EQ(none0, 0);
  EXPECT_EQ(none1, 0);
}

// Ends of two different slots pass as well, so this check alone does not prove that two faces
// belong to one slot. An end paired with itself fails, because both then have the same axis line.
TEST_F(SlotdogRecord, EndsAreParallelCylindersOffTheirAxisLine) {
  const Slot &a = m_slots[0], &b = m_slots[1];
  SlotdogFinder finder;
  struct Case {
    const char* what;
    int32_t first, second;
    bool cylinders;
  } cases[] = {
      {"one slot's ends", a.end0, a.end1, true},
      {"ends of two slots", a.end0, b.end1, true},
      {"one axis line", a.end0, a.end0, false},
      {"a wall", a.end0, a.wall0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(finder.AreCylinderEnds(c.first, c.second), c.cylinders) << c.what;
    EXPECT_FALSE(finder.AreConeEnds(c.first, c.second)) << c.what;
  }
}

// Opposite directions are not sufficient. In the crossed case the line at x = 30 points to -x and
// the one at x = 10 to +x, so each runs towards the other.
TEST(SlotdogLines, LinesPointApartAndBoundTheFace) {
  const Vec p0(10, 15, 0), p1(30, 15, 0);
  const Dir out0(-1, 0, 0), out1(1, 0, 0);
  struct Case {
    const char* what;
    Vec q0, q1;
    Dir w0, w1;
    bool apart;
  } cases[] = {
      {"away from each other", p0, p1, out0, out1, true},
      {"the same way", p0, p1, out0, out0, false},
      {"towards each other", p0, p1, out1, out0, false},
      {"crossed over", p1, p0, out0, out1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SlotdogFinder::LinesPointApart(c.q0, c.w0, c.q1, c.w1), c.apart) << c.what;
}

TEST_F(SlotdogRecord, AWallLiesBetweenTheLinesOfItsOwnEdgesOnly) {
  const Slot& a = m_slots[0];
  const Dir out0(-1, 0, 0), out1(1, 0, 0);
  EXPECT_TRUE(SlotdogFinder::FaceLiesBetweenLines(a.wall0, {10, 15, 0}, out0, {30, 15, 0}, out1));
  EXPECT_TRUE(SlotdogFinder::FaceLiesBetweenLines(a.wall0, {10 - 1e-9, 15, 0}, out0,
                                                  {30, 15, 0}, out1))
      << "within the linear tolerance";
  // The wall reaches from x = 10 to x = 30, so a second line at x = 20 cuts through it.
  EXPECT_FALSE(SlotdogFinder::FaceLiesBetweenLines(a.wall0, {10, 15, 0}, out0, {20, 15, 0}, out1));
}

// The rings through a slot's faces, found from an end and from a wall.
TEST_F(SlotdogRecord, RingSearchClosesOnceRoundTheSlot) {
  const Slot& a = m_slots[0];
  SlotdogFinder finder;
  for (int32_t seed : {a.end0, a.wall0}) {
    SlotdogRingSearch search;
    search.finder = &finder;
    // A seed that is not planar must be entered as the first curved face, with its class, before
    // the search starts. A wall as seed leaves both fields at their defaults.
    if (finder.SurfaceClass(seed) != 4001) {
      search.curvedClass = finder.SurfaceClass(seed);
      search.firstCurvedFace = seed;
    }
    // The path keeps the order of the faces and the set the same faces for lookup, so both have to
    // start with the seed.
    search.path = {seed};
    search.pathSet = {seed};
    std::vector<SlotdogRingSearch> closed;
    SlotdogRingSearch::CompleteRings(search, closed);
    std::vector<std::vector<int32_t>> rings;
    for (const SlotdogRingSearch& ring : closed) {
      EXPECT_TRUE(ring.complete);
      rings.push_back(ring.path);
    }
    // From end 0 the ring can be walked by way of wall 0 or of wall 1, which gives the same four
    // faces in two orders. Removing duplicates then leaves one.
    EXPECT_EQ(rings.size(), 2u) << "one ring each way round";
    SlotdogFinder::RemoveDuplicateRings(rings);
    ASSERT_EQ(rings.size(), 1u);
    std::vector<int32_t> faces = rings[0];
    // Either walk may be the one that is kept, so the faces are compared as sorted lists and just
    // the seed's place at the front is checked separately.
    std::sort(faces.begin(), faces.end());
    std::vector<int32_t> slot{a.end0, a.end1, a.wall0, a.wall1};
    std::sort(slot.begin(), slot.end());
    EXPECT_EQ(faces, slot);
    EXPECT_EQ(rings[0].front(), seed);
  }
}

// Faces through which no ring can close answer nothing, and the empty answer is kept.
TEST_F(SlotdogRecord, FacesWithoutRingsAnswerNothingOnce) {
  SlotdogFinder finder;
  Interaction* session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  const int32_t sphere = zem::fixtures::Sphere(3);
  int32_t top = 0;
  for (int32_t face : zem::fixtures::Faces(m_body)) {
    Vec p;
    Dir n;
    // The top is told from the other faces by its upward normal and by having more than one loop,
    // since the slots open through it.
    if (m_lx.GetAnalyticData(face, nullptr, nullptr, &p, &n, nullptr, nullptr, nullptr, nullptr,
                             nullptr) == 4001 &&
        n.z > 0.5 && m_lx.FaceAskLoops(face, nullptr) > 1)
      top = face;
  }
  ASSERT_NE(top, 0);
  // Starts with a record in it to show that a search without a result empties the list.
  std::vector<Slotdog> found{Slotdog()};
  std::vector<int> cached;
  for (int32_t seed : {top, zem::fixtures::Faces(sphere).front()}) {
    EXPECT_EQ(finder.FindSlotdogs(*session, seed, found), 0u);
    EXPECT_TRUE(found.empty());
    // The lookup must succeed although the list is empty: a face that was searched in vain is
    // remembered, unlike the edge below, for which nothing is stored.
    ASSERT_TRUE(finder.TestGetCachedResultForFace(seed, cached));
    EXPECT_TRUE(cached.empty());
  }
  const int32_t edge = zem::fixtures::FaceEdges(top).front();
  EXPECT_EQ(finder.FindSlotdogs(*session, edge, found), 0u) << "an edge is no face";
  EXPECT_FALSE(finder.TestGetCachedResultForFace(edge, cached));
  EXPECT_TRUE(finder.TestGetRecords().empty());
  {
    FeatureFinder facade(*session);  // its own slot finder, reached through the facade
    EXPECT_EQ(facade.FindSlotdogs(*session, top, found), 0u);
  }
  // The fixture deletes only its own block, so the sphere is removed here.
  m_lx.EntityDelete(sphere);
  session->Destroy();
}

// Each slot is found from any of its faces as one record: its ends, a wall on either side, and
// the four straight edges where the walls run tangentially into the ends. Finding changes
// nothing.
TEST_F(SlotdogRecord, EachSlotIsFoundOnceFromAnyOfItsFaces) {
  Interaction* session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  LX_TAG_t body = m_body;
  // Taken before the searches, to be compared at the end with a tolerance relative to its size.
  const double volume = kwmtest::Volume(body);
  SlotdogFinder finder;
  for (size_t i = 0; i < m_slots.size(); ++i) {
    const Slot& s = m_slots[i];
    for (int32_t seed : {s.end0, s.wall1, s.end1}) {
      std::vector<Slotdog> found;
      ASSERT_EQ(finder.FindSlotdogs(*session, seed, found), 1u) << "slot " << i;
      std::vector<int32_t> faces;
      ASSERT_EQ(found[0].GetAllFaces(faces), 4);
      // Which end or wall comes first is left open, but ends come before walls. Sorting the two
      // halves separately keeps that boundary under test, which sorting the whole list would hide.
      std::sort(faces.begin(), faces.begin() + 2);
      std::sort(faces.begin() + 2, faces.end());
      std::vector<int32_t> ends{s.end0, s.end1}, walls{s.wall0, s.wall1};
      std::sort(ends.begin(), ends.end());
      std::sort(walls.begin(), walls.end());
      EXPECT_EQ(faces, (std::vector<int32_t>{ends[0], ends[1], walls[0], walls[1]}))
          << "ends first, then walls";
      std::vector<int32_t> edges, expected(s.edges.begin(), s.edges.end());
      found[0].GetTangentEdges(edges);
      std::sort(edges.begin(), edges.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(edges, expected);
      EXPECT_TRUE(found[0].HasParallelConnectors());
      std::vector<int32_t> side0, side1;
      found[0].GetPlaneConnectors(side0, side1);
      ASSERT_EQ(side0.size(), 1u);
      ASSERT_EQ(side1.size(), 1u);
      // Which wall becomes side 0 is left open too, so the two are compared as an unordered pair.
      EXPECT_EQ(std::minmax(side0[0], side1[0]), std::minmax(s.wall0, s.wall1))
          << "one wall on each side";
    }
  }
  // Three slots searched from three seeds each make nine searches but only three records, so a
  // later seed must lead to the record already made.
  EXPECT_EQ(finder.TestGetRecords().size(), m_slots.size()) << "one record a slot";
  {
    FeatureFinder facade(*session);
    std::vector<Slotdog> found;
    EXPECT_EQ(facade.FindSlotdogs(*session, m_slots[1].wall0, found), 1u);
  }
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), volume, 1e-9 * volume);
  session->Destroy();
}

TEST(CoplanarConnectorGroups, PairsJoinAndMergeGroups) {
  CoplanarConnectorGroups groups;
  groups.AddPair(1, 2, {11, 12}, {21, 22});
  // Face 2 is known already and comes with an empty edge list here, which must not wipe out its 21
  // and 22.
  groups.AddPair(2, 3, {}, {31, 32});
  groups.AddPair(4, 5, {41}, {51});
  // The new face comes first and the known one second, so joining has to work from either place.
  groups.AddPair(6, 4, {61}, {});
  EXPECT_EQ(groups.groups[0], (std::set<int32_t>{1, 2, 3}));
  EXPECT_EQ(groups.groups[1], (std::set<int32_t>{4, 5, 6}));
  EXPECT_EQ(groups.faceTangentEdges[2], (std::vector<int32_t>{21, 22})) << "kept on a join";
  EXPECT_EQ(groups.faceTangentEdges[3], (std::vector<int32_t>{31, 32}));
  EXPECT_EQ(groups.faceTangentEdges[6], (std::vector<int32_t>{61}));
  groups.AddPair(1, 3, {}, {});
  EXPECT_EQ(groups.groups.size(), 2u) << "a pair within one group changes nothing";
  // Face 3 is in group 0 and face 5 in group 1, so this pair merges two whole groups.
  groups.AddPair(3, 5, {}, {});
  EXPECT_EQ(groups.groups[0], (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
  // Faces 4, 5 and 6 pointed to group 1 before the merge and must all have been redirected to 0.
  for (int32_t face : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(groups.faceToGroup[face], 0) << face;
}

}  // namespace
}  // namespace modeltest
