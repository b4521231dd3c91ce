// The face-level views of a pattern on real bodies: a fillet that rests partly outside its
// occurrence is not patterned, filtered views leave it out, and the redundant data configure
// collects: faces repeated from a master occurrence and rigid features implied on a shared under.
#include <kwm/kwm.h>

#include <cmath>

#include "PatternTestSupport.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// A rigid procedural feature owning the faces, sitting on the unders.
int32_t RigidFeature(const std::vector<int>& faces, const std::vector<int>& unders) {
  // The options point into the caller's list of unders, which must stay alive until the feature is
  // made.
  KWM_TOPOL_make_feat_o_s options{4, 0, static_cast<int>(unders.size()), unders.data(), nullptr,
                                  0, KWM_feat_rigid_c, 0, nullptr, nullptr};
  std::vector<int> labels(faces.size());
  // Labels count from 1, one for each face: two faces get 1 and 2.
  for (size_t i = 0; i < labels.size(); ++i) labels[i] = static_cast<int>(i) + 1;
  int feature = 0;
  EXPECT_EQ(KWM_TOPOL_make_feat(static_cast<int>(faces.size()), faces.data(), labels.data(), 0, 0,
                                &options, &feature),
            0);
  return feature;
}

// The fixture keeps real bodies alive for a test and builds patterns over their faces. Bodies
// handed to Keep are deleted in TearDown, but patterns are the test's own to destroy.
class PatternFaces : public ReferenceSessionTest {
 protected:
  void TearDown() override {
    for (LX_TAG_t body : m_bodies) m_lx.EntityDelete(body);
    ReferenceSessionTest::TearDown();
  }
  // Besides noting the body for TearDown, this reports it to the session. Bodies used by the tests
  // should come through here, so that both steps happen.
  LX_TAG_t Keep(LX_TAG_t body) {
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    m_session->BodySeen(ZEMBody(body));
    return body;
  }
  Reference* Ref(int32_t face) { return Reference::TestCreate(m_session, face, nullptr); }
  // A reference whose entity the kernel no longer holds.
  Reference* DeadRef() {
    // The reference has to be made while the face still exists. The block doesn't go through Keep,
    // because TearDown would then delete it a second time.
    const LX_TAG_t block = fx::Block();
    Reference* reference = Ref(fx::Faces(block).front());
    m_lx.EntityDelete(block);
    return reference;
  }
  // The holes of a block with a 3 x 2 grid of holes, in occurrence order, and its top face.
  void HoleGrid() {
    const LX_TAG_t block = Keep(fx::BlockWithHoleGrid(3, 2));
    m_holes.assign(6, 0);
    for (LX_TAG_t face : fx::Faces(block)) {
      Vec position;
      Dir direction;
      const int32_t kind = m_lx.GetAnalyticData(face, nullptr, nullptr, &position, &direction,
                                                nullptr, nullptr, nullptr, nullptr, nullptr);
      if (kind == LX_CLASS_cyl) {
        // Hole axes lie at 5, 15, 25 in x and 5, 15 in y. A hole at (25, 15) gives x = 2 and y =
        // 1, so it lands at 1 * 3 + 2 = 5. Rounding absorbs small errors in the kernel's
        // coordinates.
        const int x = static_cast<int>(std::lround((position.x - 5) / 10));
        const int y = static_cast<int>(std::lround((position.y - 5) / 10));
        m_holes[y * 3 + x] = face;
      } else if (kind == LX_CLASS_plane && std::fabs(direction.z) > 0.5) {
        (position.z > 15 ? m_top : m_bottom) = face;
      }
    }
    ASSERT_NE(m_top, 0);
    ASSERT_NE(m_bottom, 0);
  }
  // A 3 x 2 grid whose occurrences are the lists given.
  RectangularPattern* Grid(const Lists& occurrences, int x = 3, int y = 2) {
    std::vector<Object*> none;
    RectangularPattern* grid =
        RectangularPattern::Create(m_session, none, x, y, 10, 10, nullptr, nullptr);
    // The grid is made without a seed, so occurrence 0 is set here like the others. Numbers run
    // along x first: with x = 3, n = 4 is column 1, row 1.
    for (int n = 0; n < static_cast<int>(occurrences.size()); ++n) {
      std::vector<Object*> members = occurrences[n];
      EXPECT_TRUE(grid->SetOccurrence(members, n % x, n / x));
    }
    return grid;
  }

  std::vector<LX_TAG_t> m_bodies;
  std::vector<int32_t> m_holes;
  int32_t m_top = 0, m_bottom = 0;
};

TEST_F(PatternFaces, AFilletWithAnUnderOutsideItsOccurrenceIsNotPatterned) {
  const LX_TAG_t block = Keep(fx::FilletedBlock(2));
  const int32_t fillet = fx::FaceOfClass(block, LX_CLASS_cyl);
  std::vector<int32_t> unders;
  ASSERT_TRUE(m_session->EntityGetBlendUnders(fillet, unders));
  ASSERT_EQ(unders.size(), 2u);
  int32_t other = 0;
  // Picks a face that is neither the fillet nor one of its two unders. If several qualify, the
  // last one is kept.
  for (int32_t face : fx::Faces(block))
    if (face != fillet && std::count(unders.begin(), unders.end(), face) == 0) other = face;
  Reference* f = Ref(fillet);
  Reference* a = Ref(unders[0]);
  Reference* b = Ref(unders[1]);
  Reference* x = Ref(other);

  auto* pattern = new TestPattern(m_session);
  pattern->Place({{f, a, b}});
  struct Row {
    const char* what;
    std::vector<Object*> occurrence;
    int type;
  };
  // The rows run in this order on one pattern and depend on it. Type 2 means patterned and 1
  // ignored. The third row turns the type to 1, and the fourth shows that a complete occurrence
  // doesn't turn it back.
  const std::vector<Row> rows = {
      {"both unders in the occurrence", {f, a, b}, 2},
      {"neither under in it", {f, x, nullptr}, 2},
      {"one under in, one out", {f, a, x}, 1},
      {"once ignored, always ignored", {f, a, b}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_TRUE(pattern->TestIdentifyPatternFaceTypes(row.occurrence, 0));
    EXPECT_EQ(pattern->GetPatternFaceType(0), row.type);
  }
  // The list has positions 0 to 2, so 3 is refused. A null entry is refused too, while position 1
  // is an ordinary face and keeps type 2.
  EXPECT_FALSE(pattern->TestIdentifyPatternFaceTypes({f, a, b}, 3)) << "outside the occurrence";
  EXPECT_FALSE(pattern->TestIdentifyPatternFaceTypes({f, a, nullptr}, 2)) << "no reference";
  EXPECT_TRUE(pattern->TestIdentifyPatternFaceTypes({f, a, x}, 1)) << "a plain face";
  EXPECT_EQ(pattern->GetPatternFaceType(1), 2);

  // A fillet that belongs to a rigid feature repeats with it.
  RigidFeature({fillet}, {unders[0]});
  // A fresh pattern is needed, because the first one remembers that position 0 is ignored. The
  // same occurrence that gave 1 above gives 2 now that the fillet belongs to a feature.
  auto* rigid = new TestPattern(m_session);
  rigid->Place({{f, a, x}});
  EXPECT_TRUE(rigid->TestIdentifyPatternFaceTypes({f, a, x}, 0));
  EXPECT_EQ(rigid->GetPatternFaceType(0), 2);

  // The ignored fillet is left out of every filtered view.
  pattern->Place({{f, a}, {x, b}});
  // The type belongs to the position and not to the face, so ignoring position 0 drops both the
  // fillet in occurrence 0 and the plain face in occurrence 1. Nulls take their places, which
  // keeps the other positions aligned.
  pattern->SetPatternFaceType(1, 0);
  Lists filtered;
  EXPECT_TRUE(pattern->TestGetFilteredOccurrences(filtered));
  EXPECT_EQ(filtered, (Lists{{nullptr, a}, {nullptr, b}}));
  std::vector<Reference*> faces = {f};
  pattern->GetFilteredFaces(faces);
  EXPECT_EQ(faces, (std::vector<Reference*>{a, b})) << "replaced";
  // Three default pairs go in and two come out, so this form replaces the content of the list as
  // well.
  std::vector<RefDefBehaviourPair> pairs(3);
  pattern->GetFilteredFaces(pairs);
  EXPECT_EQ(pairs, (std::vector<RefDefBehaviourPair>{a->GetRefDefBehaviourPair(),
                                                     b->GetRefDefBehaviourPair()}));
  Lists used;
  pattern->GetUsedFilteredOccurrences(used);
  EXPECT_EQ(used, filtered);
  int position = 5;
  std::vector<Reference*> images;
  // An ignored face has no images: the call fails, resets the position from 5 to -1 and leaves the
  // list empty.
  EXPECT_FALSE(pattern->GetPatternedFaces(fillet, position, images, true));
  EXPECT_EQ(position, -1);
  EXPECT_TRUE(images.empty());
  pattern->SetPatternFaceType(2, 0);
  // The return value says whether anything was filtered out. The list is filled in either case.
  EXPECT_FALSE(pattern->TestGetFilteredOccurrences(filtered)) << "nothing ignored: a copy";
  EXPECT_EQ(filtered, pattern->GetOccurrences());
  rigid->Destroy();
  pattern->Destroy();
}

TEST_F(PatternFaces, RedundantFacesRepeatTheMasterOccurrence) {
  HoleGrid();
  std::vector<Reference*> h;
  for (int32_t hole : m_holes) h.push_back(Ref(hole));
  Reference* dead = DeadRef();
  // Turns hole numbers into the set of entity tags that the pattern is expected to report.
  auto tags = [&h](std::initializer_list<int> indices) {
    std::set<int32_t> out;
    for (int i : indices) out.insert(h[i]->GetEntityTag());
    return out;
  };
  struct Row {
    const char* what;
    Lists occurrences;
    bool firstIsMaster;
    std::set<int32_t> faces;
  };
  // The faces of the master occurrence are kept and those repeating them elsewhere are redundant.
  // With a dead face in occurrence 0, the most complete master is occurrence 1, so h0, h4 and h5
  // are listed. If occurrence 0 must stay master, its dead position 1 has nothing to repeat, and
  // only h2 and h4 remain. Dead faces are never listed themselves.
  const std::vector<Row> rows = {
      {"most complete", {{h[0], h[1]}, {h[2], h[3]}, {h[4], dead}}, false, tags({2, 3, 4})},
      {"first", {{h[0], h[1]}, {h[2], h[3]}, {h[4], dead}}, true, tags({2, 3, 4})},
      {"most complete after a dead seed face", {{h[0], dead}, {h[2], h[3]}, {h[4], h[5]}}, false,
       tags({0, 4, 5})},
      {"first with a dead seed face", {{h[0], dead}, {h[2], h[3]}, {h[4], h[5]}}, true,
       tags({2, 4})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RectangularPattern* grid = Grid(row.occurrences, 3, 1);
    grid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1);
    // The value 7 is there beforehand to show that the call adds to the set and doesn't clear it.
    std::set<int32_t> faces = {7};
    grid->TestInsertRedundantRuleFaces(row.firstIsMaster, faces);
    std::set<int32_t> expected = row.faces;
    expected.insert(7);
    EXPECT_EQ(faces, expected) << "added to";
    grid->Destroy();
  }

  // A circular pattern whose occurrences move rigidly names no redundant faces.
  std::vector<Object*> seed = {h[0]};
  CircularPattern* rigid = CircularPattern::CreateOpen(m_session, seed, 2, 1.0, nullptr);
  std::vector<Object*> second = {h[1]};
  rigid->SetOccurrence(second, 1);
  // The holes alone would make h1 redundant. The rigid behaviour is what keeps the set empty.
  rigid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, -1);
  std::set<int32_t> faces;
  rigid->TestInsertRedundantRuleFaces(false, faces);
  EXPECT_TRUE(faces.empty());

  // A pattern of patterns: every occurrence but the master gives its child's filtered faces.
  RectangularPattern* childA = Grid({{h[0]}, {h[1]}}, 2, 1);
  RectangularPattern* childB = Grid({{h[3]}, {h[4]}}, 2, 1);
  std::vector<Object*> none;
  RectangularPattern* parent =
      RectangularPattern::Create(m_session, none, 1, 2, 10, 10, nullptr, nullptr);
  std::vector<Object*> a = {childA}, b = {childB};
  parent->SetOccurrence(a, 0, 0);
  parent->SetOccurrence(b, 0, 1);
  faces.clear();
  // Child A stands in the master occurrence, so only the two holes of child B are reported.
  parent->TestInsertRedundantRuleFaces(false, faces);
  EXPECT_EQ(faces, tags({3, 4}));
  // The parent goes before its children, so that no child is destroyed while a pattern still holds
  // it.
  for (TaggedEntity* object : std::vector<TaggedEntity*>{parent, childA, childB, rigid})
    object->Destroy();
}

TEST_F(PatternFaces, RigidFeaturesOnACommonUnderAreImpliedInTheOtherOccurrences) {
  HoleGrid();
  std::vector<int32_t> features;
  // Each hole gets a feature of its own, and all six rest on the top face, which makes that face
  // the common under.
  for (int32_t hole : m_holes) features.push_back(RigidFeature({hole}, {m_top}));
  Lists occurrences;
  for (int32_t hole : m_holes) occurrences.push_back({Ref(hole)});
  RectangularPattern* grid = Grid(occurrences);
  grid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1);

  std::vector<int32_t> unders = {9};
  // Occurrences 0 and 5 are compared over one member position. The 9 already in the list stays,
  // and the under found is added behind it.
  EXPECT_TRUE(grid->TestFindCommonRPFUnders({0, 5}, 1, unders));
  EXPECT_EQ(unders, (std::vector<int32_t>{9, m_top})) << "appended";
  unders.clear();
  // With no occurrences to compare, each of the two member positions still adds an entry, 0 for
  // none found, so the list stays in step with the positions.
  EXPECT_FALSE(grid->TestFindCommonRPFUnders({}, 2, unders));
  EXPECT_EQ(unders, (std::vector<int32_t>{0, 0}));

  // The samples are occurrences 0 and 5 (another column and row); 1 to 4 are implied.
  std::set<int32_t> faces;
  // Two results are filled side by side: a map from each implied feature to the pattern that
  // implies it, and for each pattern the pairs of feature and occurrence number.
  Pattern::ImpliedFeatures implied;
  Pattern::PatternFeatures patternFeatures;
  grid->InsertRedundantData(false, faces, implied, patternFeatures);
  std::map<int32_t, Pattern*> expectedImplied;
  std::set<std::pair<int32_t, int>> expectedPairs;
  // Occurrences 0 and 5 are left out because the samples must keep their own features; the others
  // can be derived from them.
  for (int n = 1; n <= 4; ++n) {
    expectedImplied[features[n]] = grid;
    expectedPairs.insert({features[n], n});
  }
  EXPECT_EQ(implied, expectedImplied);
  ASSERT_EQ(patternFeatures.count(grid), 1u);
  EXPECT_EQ(patternFeatures[grid], expectedPairs);

  // A second pattern implying the same features lists them too, but the first stays mapped.
  RectangularPattern* again = Grid(occurrences);
  again->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1);
  // The same two maps are passed again on purpose. A feature keeps the pattern that claimed it
  // first, while the second pattern gets its own full list of pairs.
  again->InsertRedundantData(false, faces, implied, patternFeatures);
  EXPECT_EQ(implied, expectedImplied);
  EXPECT_EQ(patternFeatures[again], expectedPairs);
  again->Destroy();

  // An occurrence's features count only on the common under.
  Pattern::ImpliedFeatures some;
  Pattern::PatternFeatures listed;
  // The hole's feature rests on the top face, so asking for the bottom adds nothing to either map.
  grid->TestInsertRPFsInOccurrence(3, occurrences[3], {m_bottom}, some, listed);
  EXPECT_TRUE(some.empty());
  grid->TestInsertRPFsInOccurrence(3, occurrences[3], {m_top}, some, listed);
  EXPECT_EQ(some, (Pattern::ImpliedFeatures{{features[3], grid}}));
  grid->Destroy();
}

TEST_F(PatternFaces, ACommonUnderMustBeAmongEveryReferenceOccurrencesUnders) {
  HoleGrid();
  Lists occurrences;
  for (int32_t hole : m_holes) occurrences.push_back({Ref(hole)});
  RigidFeature({m_holes[0]}, {m_top});
  // The second feature rests on both faces, so what it shares with the first is the top alone,
  // although the bottom is listed first.
  RigidFeature({m_holes[1]}, {m_bottom, m_top});
  RigidFeature({m_holes[2]}, {m_bottom});
  RectangularPattern* grid = Grid(occurrences);
  std::vector<int32_t> unders;
  EXPECT_TRUE(grid->TestFindCommonRPFUnders({0, 1}, 1, unders));
  EXPECT_EQ(unders, std::vector<int32_t>{m_top});
  unders.clear();
  // The top of hole 0 and the bottom of hole 2 have nothing in common. The call fails but still
  // writes a 0 for the member position.
  EXPECT_FALSE(grid->TestFindCommonRPFUnders({0, 2}, 1, unders));
  EXPECT_EQ(unders, std::vector<int32_t>{0});
  unders.clear();
  EXPECT_FALSE(grid->TestFindCommonRPFUnders({0, 3}, 1, unders)) << "hole 3 has no feature";
  grid->Destroy();
}

}  // namespace
}  // namespace modeltest
