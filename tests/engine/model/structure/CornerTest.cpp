// Corners on the labelled box corner (a base plate with two flanges bent up along adjacent edges,
// mitred with a gap): creation and its refusals, the feature and its attribute, the thickness
// faces read back, the gap test, rollback, reference removal, the snapshot and the cache.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <set>
#include <string>

#include "../base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ContourFlangeDataCache.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureManagerFactory.h"
#include "configure/base/CornerDataCache.h"
#include "finders/support/OrtholockFaceExcluder.h"
#include "session/Interaction.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "solver/apply/EntityChanges.h"
#include "toolkit/KWMUtils.h"
#include "xml/XMLData.h"
#include <zem/StaticData.h>
#include <fstream>
#include <sstream>

namespace modeltest {
namespace {

// The mitre planes x - y = 1 and y - x = 1 lie 1/sqrt(2) from the line where the inner faces
// y = 2 and x = 2 meet.
const double kMeasuredGap = 1.0 / std::sqrt(2.0);

// Fixture shared by the tests: SetUp builds the labelled body, finds the two mitre faces and gives
// the plates their border faces; a test then calls Make for a corner on them. Whatever a test does
// to its corner, it must leave the body as it found it, because TearDown measures the body again.
class Corners : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    ASSERT_NE(m_box.body, 0);
    ASSERT_NE(m_box.jointA, 0);
    ASSERT_NE(m_box.jointB, 0);
    m_session->EntitySeen(m_box.body);
    // The mitres carry no label of their own, so they are found by position. A face in the plane x
    // - y = 1 has a centre with d = 1, for example (2, 1), and becomes side A; d = -1 gives side
    // B.
    for (int face : kwmtest::FacesOfClass(m_box.body, LX_CLASS_plane)) {
      const LX_VECTOR_t c = kwmtest::Centre(face);
      const double d = c.coord[0] - c.coord[1];
      if (std::abs(d - 1) < 1e-6) m_mitreA = face;
      if (std::abs(d + 1) < 1e-6) m_mitreB = face;
    }
    // The tags start at 0, so a mitre that no plane face matched stops the setup here and not
    // later inside Corner::Create.
    ASSERT_NE(m_mitreA, 0);
    ASSERT_NE(m_mitreB, 0);
    // The mitres are the flanges' thickness faces at the corner.
    ASSERT_EQ(KWM_PLATE_add_border_faces(m_box.a, 1, &m_mitreA, nullptr), 0);
    ASSERT_EQ(KWM_PLATE_add_border_faces(m_box.b, 1, &m_mitreB, nullptr), 0);
    m_base = Reference::TestCreate(m_session, m_box.f.baseTop, nullptr);
  }
  // Checks that the body is still valid and that its volume agrees to one part in a million with
  // the computed one. The body is deleted before the base class tears down.
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_box.body));
    const double volume = kwmtest::BoxCornerVolume();
    EXPECT_NEAR(kwmtest::Volume(m_box.body), volume, 1e-6 * volume);
    LXUtils().EntityDelete(m_box.body);
    ReferenceSessionTest::TearDown();
  }
  // Builds the smallest corner: one level with one face per side, mitre A as side 1 and mitre B as
  // side 2, and the same base reference for both. The result is checked with EXPECT because a
  // fatal assertion cannot be used in a function that returns a value, so callers must test the
  // pointer for null themselves.
  Corner* Make(ZEM::CornerType type = ZEM::CornerTypeFixedGapSize) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Corner* corner = Corner::Create(m_session, {{m_mitreA}}, {{m_mitreB}}, m_base, m_base, type,
                                    &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return corner;
  }
  // Counts how often the object stands in the reference's user list. A count shows a double
  // binding as 2, which a plain "is it there" test would miss.
  static long Bindings(Reference* reference, Object* object) {
    std::vector<Object*> users;
    reference->GetObjects(users);
    return std::count(users.begin(), users.end(), object);
  }

  kwmtest::LabelledBoxCorner m_box;
  // Tag of the face in the plane x - y = 1, or 0 until SetUp has found it.
  int m_mitreA = 0;
  int m_mitreB = 0;
  Reference* m_base = nullptr;
};

TEST_F(Corners, ACornerHoldsItsFeatureAttributeAndFaces) {
  Corner* corner = Make();
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(m_session->GetCorners(), std::vector<Corner*>{corner});
  EXPECT_EQ(corner->GetCornerType(), ZEM::CornerTypeFixedGapSize);
  // The default gap follows the session tolerance. The rollback test reads the same default as
  // 1e-5, which puts the tolerance at 1e-6.
  EXPECT_DOUBLE_EQ(corner->GetGapSize(), 10 * m_session->GetModellingTolerance());
  EXPECT_EQ(corner->GetOverlapRatio(), 0.0);
  Reference* one = nullptr;
  Reference* two = nullptr;
  corner->GetBasePlateLayerReferences(one, two);
  EXPECT_EQ(one, m_base);
  EXPECT_EQ(two, m_base);
  EXPECT_EQ(Bindings(m_base, corner), 1) << "one reference for both sides is bound once";
  EXPECT_EQ(corner->GetBasePlate(1), m_box.base);
  EXPECT_EQ(corner->GetBasePlate(2), m_box.base);
  // Sides are numbered 1 and 2; another number gives tag 0.
  EXPECT_EQ(corner->GetBasePlate(3), 0);
  EXPECT_TRUE(corner->AreBasePlatesTheSame());
  EXPECT_EQ(corner->GetBody().GetTag(), m_box.body);

  // The feature: a complex feature with a negative identifier, the labels +1 and -1.
  const int32_t cpf = corner->TestGetCPF();
  ASSERT_NE(cpf, 0);
  EXPECT_EQ(KWMUtils::FeatAskType(m_session->GetVersion(), cpf), KWM_feat_complex_c);
  // The sign matters later: SwapToAlternate leaves a feature alone when its identifier is not
  // negative.
  EXPECT_LT(KWMUtils::FeatAskIdentifier(cpf), 0);
  std::vector<std::vector<int32_t>> side1, side2;
  ASSERT_TRUE(corner->GetThicknessFaces(side1, side2));
  // The outer vector holds the levels and the inner one the faces of that level, in the same shape
  // that Create takes.
  EXPECT_EQ(side1, (std::vector<std::vector<int32_t>>{{m_mitreA}}));
  EXPECT_EQ(side2, (std::vector<std::vector<int32_t>>{{m_mitreB}}));
  std::set<int32_t> plates;
  corner->InsertPlates(plates);
  EXPECT_EQ(plates, (std::set<int32_t>{m_box.a, m_box.b}));
  // One level on one base plate: both faces are made variational.
  std::vector<int> variational;
  corner->GetVariationalThicknessFaces(variational);
  EXPECT_EQ(variational, (std::vector<int>{m_mitreA, m_mitreB}));

  // The attribute names the corner and its session.
  const int32_t attribute = corner->TestGetAttributeFromCPF();
  ASSERT_NE(attribute, 0);
  EXPECT_EQ(Corner::GetCornerFromCPF(m_session, cpf), corner);
  EXPECT_EQ(Corner::GetInteractionTagFromAttribute(m_session->GetCornerAttDefTag(), attribute),
            m_session->GetTag());
  // A bend is also a feature of the body but belongs to no corner, so the lookup must answer null
  // for it.
  EXPECT_EQ(Corner::GetCornerFromCPF(m_session, m_box.bendA), nullptr);

  std::vector<TaggedEntity*> bad;
  std::vector<ZEM::InvalidityType> kinds;
  EXPECT_TRUE(corner->CheckValidity(bad, kinds));
  corner->Destroy();
  // The tag was taken before Destroy, since the corner can no longer be asked for it. Destroying
  // must also release the base reference and take the corner out of the session's list.
  EXPECT_FALSE(KWMUtils::ItemIs(m_session->GetVersion(), cpf)) << "the feature goes with it";
  EXPECT_EQ(Bindings(m_base, corner), 0);
  EXPECT_TRUE(m_session->GetCorners().empty());
}

TEST_F(Corners, CreationRefusesWhatCannotBeACorner) {
  // A proper layer reference, but on flange A and not on the base plate. Paired with m_base it
  // gives a corner whose two base plates differ.
  Reference* layer = Reference::TestCreate(m_session, m_box.f.aInner, nullptr);
  // A reference on a bend face, so there is no plate it could name as a base.
  Reference* bend = Reference::TestCreate(m_session, m_box.f.aBendInner, nullptr);
  using Levels = std::vector<std::vector<int>>;
  struct Case {
    const char* what;
    Levels side1, side2;
    Reference* base1;
    Reference* base2;
    ZEM::CornerType type;
    int code;
  };
  // Each row starts from the arguments Make uses and spoils them in one respect, so the refusal
  // can be put down to that. The flared row has its own code, which tells its geometric refusal
  // from the refusals of the input.
  const Case cases[] = {
      {"levels of different counts", {{m_mitreA}}, {{m_mitreB}, {}}, m_base, m_base,
       ZEM::CornerTypeFixedGapSize, 1},
      {"a face twice on one side", {{m_mitreA, m_mitreA}}, {{m_mitreB}}, m_base, m_base,
       ZEM::CornerTypeFixedGapSize, 1},
      {"a face on both sides", {{m_mitreA}}, {{m_mitreA}}, m_base, m_base,
       ZEM::CornerTypeFixedGapSize, 1},
      {"a layer face", {{m_box.f.aInner}}, {{m_mitreB}}, m_base, m_base,
       ZEM::CornerTypeFixedGapSize, 1},
      {"a face off its level's plane", {{m_mitreA, m_box.f.aTop}}, {{m_mitreB}}, m_base, m_base,
       ZEM::CornerTypeFixedGapSize, 1},
      {"no faces", {{}}, {{}}, m_base, m_base, ZEM::CornerTypeFixedGapSize, 1},
      {"no base reference", {{m_mitreA}}, {{m_mitreB}}, nullptr, m_base,
       ZEM::CornerTypeFixedGapSize, 1},
      {"a base reference off any plate", {{m_mitreA}}, {{m_mitreB}}, bend, m_base,
       ZEM::CornerTypeFixedGapSize, 1},
      {"a flared corner whose faces are off the heal plane", {{m_mitreA}}, {{m_mitreB}}, m_base, layer,
       ZEM::CornerTypeFlared, 142},
  };
  for (const Case& c : cases) {
    // Set to success on each round, so a refusal that forgets to write its code is caught.
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Corner::Create(m_session, c.side1, c.side2, c.base1, c.base2, c.type, &result),
              nullptr)
        << c.what;
    EXPECT_EQ(static_cast<int>(result), c.code) << c.what;
    // A refused creation must leave no half-made corner registered in the session.
    EXPECT_TRUE(m_session->GetCorners().empty()) << c.what;
  }
  // A face already in a corner cannot be taken by another.
  Corner* corner = Make();
  ASSERT_NE(corner, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Side 2 is a face that is in no corner yet, so the shared mitre A is the reason left for the
  // refusal.
  EXPECT_EQ(Corner::Create(m_session, {{m_mitreA}}, {{m_box.f.bTop}}, m_base, m_base,
                           ZEM::CornerTypeFixedGapSize, &result),
            nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  // Frees both mitres; while this corner lives, the creations below would be refused for the
  // reason just tested.
  corner->Destroy();

  // Faces that carry a session reference: a one-level fixed corner on one base plate only.
  ZEM::ResultType referenced = ZEM::ResultTypeFailure;
  ASSERT_NE(Reference::Create(m_session, m_mitreA, nullptr, &referenced, nullptr), nullptr);
  // The overlap type counts as a fixed corner here too, so the referenced face is accepted as long
  // as both sides share one base plate.
  corner = Make(ZEM::CornerTypeFixedGapSizeWithOverlap);
  ASSERT_NE(corner, nullptr);
  corner->Destroy();
  result = ZEM::ResultTypeSuccess;
  // The same faces and a plain fixed type, but side 2 now names flange A as its base plate, which
  // is enough to refuse a face that carries a session reference.
  EXPECT_EQ(Corner::Create(m_session, {{m_mitreA}}, {{m_mitreB}}, m_base, layer,
                           ZEM::CornerTypeFixedGapSize, &result),
            nullptr)
      << "base plates differ";
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
}

TEST_F(Corners, AFixedGapHoldsWithin1e8) {
  Corner* corner = Make();
  ASSERT_NE(corner, nullptr);
  struct Case {
    double gap;
    bool holds;
  };
  // The measured gap is about 0.70711. Values 5e-9 to either side pass and 2e-8 fails, which
  // brackets the 1e-8 limit. The last row is the default gap of a new corner: it misses by about
  // 0.707, so a corner fresh from Make is not satisfied on this body.
  for (const Case& c : {Case{kMeasuredGap, true}, Case{kMeasuredGap + 5e-9, true},
                        Case{kMeasuredGap - 5e-9, true}, Case{kMeasuredGap + 2e-8, false},
                        Case{1e-5, false}}) {
    corner->SetGapSize(c.gap);
    // The return value and the result say different things. A gap that does not hold returns false
    // with a success result, because the test itself could be carried out.
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    int count = 0;
    std::vector<int32_t> tags;
    std::vector<ZEM::InvalidityType> kinds;
    EXPECT_EQ(corner->IsSatisfied(result, &count, &tags, &kinds), c.holds) << c.gap;
    EXPECT_EQ(result, ZEM::ResultTypeSuccess) << c.gap;
    EXPECT_EQ(count, c.holds ? 0 : 1) << c.gap;
    if (!c.holds) {
      EXPECT_EQ(tags, std::vector<int32_t>{corner->GetTag()});
      EXPECT_EQ(kinds, std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeCorner2});
    }
  }
  // With overlap and ratio 0 the side-1 plane must pass through the flange-face line.
  corner->SetCornerType(ZEM::CornerTypeFixedGapSizeWithOverlap);
  // This gap is the one the plain type accepted above, so the refusal comes from the overlap. The
  // flange-face line is x = y = 2, where x - y = 0, while the side-1 plane is x - y = 1; it misses
  // the line by 1/sqrt(2).
  corner->SetGapSize(kMeasuredGap);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  std::vector<ZEM::InvalidityType> kinds;
  // The count and tag outputs may be null; the kinds are still filled.
  EXPECT_FALSE(corner->IsSatisfied(result, nullptr, nullptr, &kinds));
  EXPECT_EQ(kinds, std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeCorner3});
  // A dynamic corner is no simple corner.
  corner->SetCornerType(ZEM::CornerTypeDynamicGapSize);
  EXPECT_FALSE(corner->IsSatisfied(result, nullptr, nullptr, nullptr));
  // False comes with a different result here: not a corner that misses its gap, but a type this
  // check does not cover.
  EXPECT_EQ(result, ZEM::ResultTypeNotApplicable);
  corner->Destroy();
}

TEST_F(Corners, AnglesAndBendsNextToTheCorner) {
  Corner* corner = Make();
  ASSERT_NE(corner, nullptr);
  // Receives half the angle between the two entities, also when the answer is false. Opposed
  // mitres give pi, so half is pi/2; 45 degrees gives pi/8; a right angle gives pi/4.
  double half = 0;
  // The mitres face each other; B's mitre and inner face make 45 degrees; A's inner and top
  // faces a right angle, which is not less than one.
  EXPECT_FALSE(Corner::IsRightAngleBetweenEntities(m_session, m_mitreA, m_mitreB, &half));
  EXPECT_NEAR(half, std::numbers::pi / 2, 1e-12);
  EXPECT_TRUE(Corner::IsRightAngleBetweenEntities(m_session, m_mitreB, m_box.f.bInner, &half));
  EXPECT_NEAR(half, std::numbers::pi / 8, 1e-12);
  EXPECT_FALSE(Corner::IsRightAngleBetweenEntities(m_session, m_box.f.aInner, m_box.f.aTop, &half));
  EXPECT_NEAR(half, std::numbers::pi / 4, 1e-12);
  // The directions are 45 degrees apart, which is 45 degrees short of a right angle, so the
  // deviation is pi/4.
  EXPECT_NEAR(Corner::ComputeDeviationFromRightAngle(Dir(1, 0, 0), Dir(1, 1, 0)),
              std::numbers::pi / 4, 1e-12);
  // The angle must fall short of pi/4 by more than a small margin. A shortfall of 2e-11 counts and
  // 5e-12 does not, so rounding noise at exactly pi/4 is not taken for a smaller angle.
  EXPECT_TRUE(Corner::IsAngleBelowQuarterPi(std::numbers::pi / 4 - 2e-11));
  EXPECT_FALSE(Corner::IsAngleBelowQuarterPi(std::numbers::pi / 4 - 5e-12));

  // In these arrays index 0 is side 1 and index 1 is side 2.
  const int32_t bases[2] = {m_box.base, m_box.base};
  const int32_t sides[2] = {m_box.a, m_box.b};
  int32_t inner[2], outer[2], on[2], off[2];
  ASSERT_TRUE(corner->CheckBendPair(bases, sides, inner, outer));
  EXPECT_EQ(inner[0], m_box.f.aBendInner);
  EXPECT_EQ(outer[1], m_box.f.bBendOuter);
  // Takes the inner bend faces that CheckBendPair has just filled, so the order of the two calls
  // matters. For each bend it gives the neighbouring layer face on the flange and the one on the
  // other plate; with one base plate both of the latter are the same face.
  ASSERT_TRUE(corner->FindAdjacentLayerFaces(sides, inner, on, off));
  EXPECT_EQ(on[0], m_box.f.aInner);
  EXPECT_EQ(on[1], m_box.f.bInner);
  EXPECT_EQ(off[0], m_box.f.baseTop);
  EXPECT_EQ(off[1], m_box.f.baseTop);

  // From A's top face only A's mitre is reached: the walk goes through unlabelled thickness
  // faces only, and counts only this corner's faces.
  Corner::FaceCornerLabelMap labels{{m_mitreA, {corner, 1}}, {m_mitreB, {corner, -1}}};
  std::set<int32_t> found;
  // The answer is false because one corner face is not "multiple"; the set still reports the face
  // that was reached.
  EXPECT_FALSE(corner->CanFindMultipleCornerThicknessFacesByAdjacencySearch(labels, m_box.f.aTop,
                                                                            found));
  EXPECT_EQ(found, std::set<int32_t>{m_mitreA});
  EXPECT_EQ(corner->FindTopRowThicknessFaceForGeneralCornerPlate(m_box.a, labels), m_box.f.aTop);
  EXPECT_EQ(corner->FindTopRowThicknessFaceForGeneralCornerPlate(m_box.b, labels), m_box.f.bTop);
  // Same face and same label, but owned by no corner. The search compares the owner, so the face
  // no longer counts.
  labels[m_mitreA] = {nullptr, 1};
  // Emptied so that the check below sees only what the next call adds.
  found.clear();
  EXPECT_FALSE(corner->CanFindMultipleCornerThicknessFacesByAdjacencySearch(labels, m_box.f.aTop,
                                                                            found));
  EXPECT_TRUE(found.empty()) << "another corner's face";
  // Without a face of this corner within reach of A's top face there is no top-row face, and the
  // answer is 0.
  EXPECT_EQ(corner->FindTopRowThicknessFaceForGeneralCornerPlate(m_box.a, labels), 0);

  Vec point;
  // An arbitrary direction that no symmetry plane of this box would give, so a write to the output
  // would show.
  Dir normal(1, 2, 3);
  EntityChanges none;
  EXPECT_FALSE(corner->ComputeBasePlateSymmetryPlane(none, point, normal));
  EXPECT_EQ(normal, Dir(1, 2, 3)) << "nothing written";
  corner->Destroy();
}

TEST_F(Corners, RollbackAndRemovalOfABaseReference) {
  Corner* corner = Make();
  ASSERT_NE(corner, nullptr);
  const int32_t cpf = corner->TestGetCPF();
  // Taken after creation, so rolling back restores the corner's values and does not undo the
  // corner itself.
  const int32_t mark = m_session->CreateMark();
  corner->SetGapSize(0.5);
  corner->SetOverlapRatio(0.25);
  corner->SetCornerType(ZEM::CornerTypeFixedGapSizeWithOverlap);
  m_session->RollToMark(mark);
  EXPECT_DOUBLE_EQ(corner->GetGapSize(), 1e-5);
  EXPECT_EQ(corner->GetOverlapRatio(), 0.0);
  EXPECT_EQ(corner->GetCornerType(), ZEM::CornerTypeFixedGapSize);

  // One reference serves both sides, so removing it clears both, and the corner loses its feature
  // with it. The corner object stays alive but is reported as a dead entity until the rollback.
  corner->RemoveReference(m_base);
  EXPECT_EQ(corner->TestGetCPF(), 0);
  std::vector<std::vector<int32_t>> side1, side2;
  EXPECT_FALSE(corner->GetThicknessFaces(side1, side2));
  std::set<int32_t> plates;
  corner->InsertPlates(plates);
  EXPECT_TRUE(plates.empty());
  EXPECT_FALSE(KWMUtils::ItemIs(m_session->GetVersion(), cpf));
  // Both start as a non-null pointer, so the null checks below prove that the getter writes them.
  Reference* one = m_base;
  Reference* two = m_base;
  corner->GetBasePlateLayerReferences(one, two);
  EXPECT_EQ(one, nullptr);
  EXPECT_EQ(two, nullptr);
  EXPECT_EQ(Bindings(m_base, corner), 0);
  std::vector<TaggedEntity*> bad;
  std::vector<ZEM::InvalidityType> kinds;
  EXPECT_FALSE(corner->CheckValidity(bad, kinds));
  EXPECT_EQ(kinds, std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeDeadEntity});
  // The feature comes back with the bodies' mark.
  m_session->RollToMark(mark);
  m_session->DeleteMark(mark);
  EXPECT_EQ(corner->TestGetCPF(), cpf);
  corner->GetBasePlateLayerReferences(one, two);
  EXPECT_EQ(one, m_base);
  corner->Destroy();
}

TEST_F(Corners, ASavedSessionReadsTheCornerBackAndRewritesItsAttribute) {
  Corner* corner = Make(ZEM::CornerTypeFixedGapSizeWithOverlap);
  ASSERT_NE(corner, nullptr);
  // Sixteen digits, compared exactly after reading, so a writer that shortens the number fails the
  // test.
  corner->SetGapSize(0.1234567890123456);
  corner->SetOverlapRatio(0.5);
  // The process id keeps test runs that share the temporary directory from overwriting each
  // other's file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zem_corner_" + std::to_string(::getpid()) + ".xml"))
                               .string();
  XMLData data;
  ASSERT_TRUE(data.SaveToFile(m_session, path.c_str()));
  Interaction* read = data.CreateInteractionFromFile(m_session->GetVersion(), path.c_str());
  // Removed before the assertion, so the file does not stay behind when reading fails.
  std::filesystem::remove(path);
  ASSERT_NE(read, nullptr) << ::testing::PrintToString(data.GetErrors());
  m_others.push_back(read);
  ASSERT_EQ(read->GetCorners().size(), 1u);
  Corner* copy = read->GetCorners().front();
  EXPECT_EQ(copy->GetCornerType(), ZEM::CornerTypeFixedGapSizeWithOverlap);
  EXPECT_EQ(copy->GetGapSize(), 0.1234567890123456);
  EXPECT_EQ(copy->GetOverlapRatio(), 0.5);
  // Equal by content although the two corners live in different sessions and hold different
  // features.
  EXPECT_EQ(copy->Compare(corner, TaggedEntity::CompareModeByContent), 0);
  const int32_t cpf = copy->TestGetCPF();
  ASSERT_NE(cpf, 0);
  EXPECT_NE(cpf, corner->TestGetCPF()) << "the feature of the received part";
  EXPECT_EQ(Corner::GetCornerFromCPF(read, cpf), copy);
  // The attribute must name the session that was read in. Had it been carried over unchanged, it
  // would still give the tag of the saved session.
  EXPECT_EQ(Corner::GetInteractionTagFromAttribute(read->GetCornerAttDefTag(),
                                                   copy->TestGetAttributeFromCPF()),
            read->GetTag());
  std::vector<std::vector<int32_t>> side1, side2;
  ASSERT_TRUE(copy->GetThicknessFaces(side1, side2));
  EXPECT_EQ(side1.size(), 1u);
  EXPECT_EQ(side2.size(), 1u);
  corner->Destroy();
}

TEST_F(Corners, ReadingTakesTheTypeTextInAnyCaseAndNeedsTheFeature) {
  Corner* corner = Make(ZEM::CornerTypeFixedGapSizeWithOverlap);
  ASSERT_NE(corner, nullptr);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zem_corner_text_" + std::to_string(::getpid()) + ".xml"))
                               .string();
  XMLData data;
  ASSERT_TRUE(data.SaveToFile(m_session, path.c_str()));
  std::stringstream buffer;
  buffer << std::ifstream(path).rdbuf();
  const std::string text = buffer.str();
  const std::string type = "cornerType=\"CornerTypeFixedGapSizeWithOverlap\"";
  ASSERT_NE(text.find(type), std::string::npos);
  // Reads a session from the saved text with the first occurrence of one piece replaced. It starts
  // from the unchanged text on each call, so edits do not add up, and it writes over the same
  // file.
  auto readBack = [&](const std::string& from, const std::string& to) -> Interaction* {
    std::string copy = text;
    const size_t at = copy.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT does not leave the lambda, and replacing at npos would throw, hence the guard.
    if (at != std::string::npos) copy.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // reader opens the file.
    std::ofstream(path) << copy;
    XMLData reader;
    Interaction* read = reader.CreateInteractionFromFile(m_session->GetVersion(), path.c_str());
    if (read != nullptr) m_others.push_back(read);
    return read;
  };
  struct Case {
    const char* text;
    ZEM::CornerType type;
  };
  // The short name without its prefix and the full name are both taken whatever their case.
  // Unknown text does not fail the read but gives the fixed gap type.
  for (const Case& c : {Case{"fLaReD", ZEM::CornerTypeFlared},
                        Case{"CORNERTYPEDYNAMICGAPSIZE", ZEM::CornerTypeDynamicGapSize},
                        Case{"Sideways", ZEM::CornerTypeFixedGapSize}}) {
    Interaction* read = readBack(type, std::string("cornerType=\"") + c.text + "\"");
    ASSERT_NE(read, nullptr) << c.text;
    ASSERT_EQ(read->GetCorners().size(), 1u) << c.text;
    EXPECT_EQ(read->GetCorners().front()->GetCornerType(), c.type) << c.text;
  }
  // Without its feature element the corner does not read.
  const size_t cpf = text.find("<CPF ");
  ASSERT_NE(cpf, std::string::npos);
  // The length runs through the closing "/>". With the element at 100 and "/>" at 140 it is 140 +
  // 2 - 100 = 42 characters.
  const std::string element = text.substr(cpf, text.find("/>", cpf) + 2 - cpf);
  Interaction* read = readBack(element, "");
  // Either outcome will do: the whole file is refused, or the session is read without the corner.
  EXPECT_TRUE(read == nullptr || read->GetCorners().empty());
  std::filesystem::remove(path);
  corner->Destroy();
}

// The tags the callback answers with. A test sets them before each call to SwapToAlternate.
std::vector<int> g_alternates;
// Stands in for the host: it ignores which entities are asked about and adds one list holding the
// tags of g_alternates.
void AnswerAlternates(ZEM::Array<int>&, int, ZEM::Array<ZEM::Array<int>>& alternates) {
  ZEM::Array<int> answer;
  for (int tag : g_alternates) answer.Add(tag);
  alternates.Add(answer);
}

TEST_F(Corners, TheFeatureMovesToTheHostsAlternateBody) {
  Corner* corner = Make();
  ASSERT_NE(corner, nullptr);
  const int32_t cpf = corner->TestGetCPF();
  const int32_t copy = ZEMBody(m_box.body).Copy(m_session->GetVersion()).GetTag();
  ASSERT_NE(copy, 0);
  ZEM::StaticData::SetGetAlternateEntitiesCallback(&AnswerAlternates);
  g_alternates = {copy};
  corner->SwapToAlternate();
  const int32_t moved = corner->TestGetCPF();
  EXPECT_NE(moved, cpf);
  EXPECT_EQ(corner->GetBody().GetTag(), copy);
  // The feature on the other body has its own tag but keeps the identifier, by which it can be
  // recognised as the same one.
  EXPECT_EQ(KWMUtils::FeatAskIdentifier(moved), KWMUtils::FeatAskIdentifier(cpf));
  // Two alternates, or a feature whose identifier is not negative: nothing changes.
  g_alternates = {m_box.body, copy};
  corner->SwapToAlternate();
  EXPECT_EQ(corner->TestGetCPF(), moved);
  // Gives the moved feature a positive identifier. The single alternate set next would otherwise
  // allow a move back to the first body, so the sign is what stops it.
  ASSERT_TRUE(KWMUtils::FeatSetIdentifier(m_session->GetVersion(), moved, 5,
                                          *m_session->GetFeatureMultipleBodyParameters(copy)));
  g_alternates = {m_box.body};
  corner->SwapToAlternate();
  EXPECT_EQ(corner->TestGetCPF(), moved);
  // The callback is static and would outlive this test, so it is taken out again.
  ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
  corner->Destroy();
  // TearDown deletes only the first body. The copy goes after the corner, whose feature sits on
  // it.
  LXUtils().EntityDelete(copy);
}

TEST_F(Corners, TheCacheHoldsTheLabelsAndTheGeneralCornerRow) {
  Corner* corner = Make();
  ASSERT_NE(corner, nullptr);
  CornerDataCache cache;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  // The first argument gives the plates' positions in contour flanges; it is empty here, so the
  // row counts as a general one.
  corner->BuildCachedData({}, cache, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  using Label = CornerDataCache::Label;
  EXPECT_EQ(cache.FaceCornerLabels[m_mitreA], (Label{corner, 1}));
  EXPECT_EQ(cache.FaceCornerLabels[m_mitreB], (Label{corner, -1}));
  EXPECT_EQ((cache.CornerFacesByLabel[{corner, -1}]), std::vector<int32_t>{m_mitreB});
  EXPECT_TRUE(cache.CornersByBaseBend.empty()) << "a fixed corner has no base bend";
  // Rows are keyed by corner and row number, counted from 0, and the pair holds side 1 and then
  // side 2.
  EXPECT_EQ((cache.GeneralCornerRowPlates[{corner, 0}]), (std::pair<int, int>{m_box.a, m_box.b}));
  EXPECT_EQ((cache.GeneralCornerRowBends[{corner, 0}]),
            (std::pair<int, int>{m_box.bendA, m_box.bendB}));
  EXPECT_EQ(cache.GeneralCornerRowCounts[corner], 1);
  EXPECT_EQ(cache.GeneralCornersByBasePlate[m_box.base], std::vector<Corner*>{corner});
  // A position is the corner followed by side and row. The side is 0 or 1 here, unlike the labels,
  // which use +1 and -1: plate B has label -1 and side 1.
  EXPECT_EQ(cache.GeneralCornerPlatePositions[m_box.b],
            (std::vector<CornerDataCache::Position>{{corner, {1, 0}}}));
  EXPECT_EQ(cache.GeneralCornerBendPositions[m_box.bendA],
            (std::vector<CornerDataCache::Position>{{corner, {0, 0}}}));
  EXPECT_EQ((cache.GeneralCornerRowRepresentatives[{corner, 0}]),
            (std::pair<int, int>{m_box.f.aInner, m_box.f.bInner}));
  // For each side, the thickness face of the top row together with the bend that joins its plate
  // to the base.
  EXPECT_EQ(cache.GeneralCornerTopRowThicknessFaces[corner],
            (std::pair<std::pair<int, int>, std::pair<int, int>>{{m_box.f.aTop, m_box.bendA},
                                                                  {m_box.f.bTop, m_box.bendB}}));
  // The base direction comes first, then a nested pair with one direction for each side.
  const auto& directions = cache.GeneralCornerInitialAlignmentDirections[corner];
  EXPECT_TRUE(Dir::IsParallel(directions.first, Dir(0, 0, 1))) << "the base plate's normal";
  EXPECT_TRUE(Dir::IsParallel(directions.second.first, Dir(1, 0, 0)));
  EXPECT_TRUE(Dir::IsParallel(directions.second.second, Dir(0, 1, 0)));

  // A dynamic corner on one base plate cannot be walked.
  corner->SetCornerType(ZEM::CornerTypeDynamicGapSize);
  CornerDataCache other;
  corner->BuildCachedData({}, other, result);
  EXPECT_EQ(result, ZEM::ResultTypeCornerNotFitting);
  // The labels are entered before the rows are walked, so a refusal leaves them in the cache along
  // with the base bend entry, but no general row. A caller has to look at the result, not at
  // whether the cache is empty.
  EXPECT_EQ(other.FaceCornerLabels.size(), 2u) << "the labels stay";
  ASSERT_EQ(other.CornersByBaseBend.size(), 1u);
  EXPECT_EQ(other.CornersByBaseBend.begin()->second, std::vector<Corner*>{corner});
  EXPECT_TRUE(other.GeneralCornerRowCounts.empty());
  corner->Destroy();
}

TEST_F(Corners, ConfigureGathersTheCornerAndHandsItsRowsToTheExcluder) {
  Corner* corner = Make();
  ASSERT_NE(corner, nullptr);
  std::unique_ptr<ConfigureManagerBase> manager(ConfigureManagerFactory::CreateConfigureManager(
      m_session, nullptr, m_session->GetOperationsManager(), ZEM::ConfigureAlgorithm1, nullptr));
  ASSERT_NE(manager, nullptr);
  // Creating the manager is enough to gather the corners; no configure call is made.
  EXPECT_EQ(manager->GetFaceCornerLabels().size(), 2u);
  // The map gives the number of rows for each general corner.
  EXPECT_EQ(manager->GetGeneralCornerMap().at(corner), 1);
  const OrtholockFaceExcluder& excluder = manager->TestGetOrtholockFaceExcluder();
  const GeneralCornerPlateRows& rows = excluder.TestGetGeneralCornerPlateRows();
  ASSERT_EQ(rows.count(m_box.a), 1u);
  ASSERT_EQ(rows.at(m_box.a).size(), 1u);
  EXPECT_EQ(rows.at(m_box.a).front().corner, corner);
  EXPECT_EQ(rows.at(m_box.a).front().row, 0);
  EXPECT_EQ(excluder.TestGetGeneralCornerRowPlates().at({corner, 0}),
            (std::pair<int32_t, int32_t>{m_box.a, m_box.b}));
  // The manager's maps hold the corner's address, so the manager goes before the corner does.
  manager.reset();
  corner->Destroy();
}

TEST_F(Corners, ARowInsideOneContourFlangeIsNoGeneralRow) {
  Reference* aInner = Reference::TestCreate(m_session, m_box.f.aInner, nullptr);
  Reference* bInner = Reference::TestCreate(m_session, m_box.f.bInner, nullptr);
  Reference* aTop = Reference::TestCreate(m_session, m_box.f.aTop, nullptr);
  Reference* bTop = Reference::TestCreate(m_session, m_box.f.bTop, nullptr);
  ZEM::ResultType made = ZEM::ResultTypeFailure;
  // One contour flange over both sides: two sections, A and B, each with its inner face as layer
  // and its top face as thickness, on the shared base.
  ContourFlange* flange = ContourFlange::Create(m_session, {{aInner}, {bInner}}, {{aTop}, {bTop}},
                                                {m_base}, true, &made);
  ASSERT_NE(flange, nullptr);
  ContourFlangeDataCache flanges;
  // The flange's data comes first, because the corner looks up its plates in these positions to
  // see whether both sides belong to one flange.
  flange->BuildCachedData(flanges);
  Corner* corner = Make();
  ASSERT_NE(corner, nullptr);
  // Both sides in the same flange: the corner keeps its labels and no general row.
  CornerDataCache cache;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  corner->BuildCachedData(flanges.platePositions, cache, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(cache.FaceCornerLabels.size(), 2u);
  EXPECT_TRUE(cache.GeneralCornerRowCounts.empty());
  EXPECT_TRUE(cache.GeneralCornerRowPlates.empty());
  // The overlap type may not sit inside one flange at its first row.
  corner->SetCornerType(ZEM::CornerTypeFixedGapSizeWithOverlap);
  CornerDataCache refused;
  corner->BuildCachedData(flanges.platePositions, refused, result);
  // The same geometry and the same flange positions were accepted for the plain fixed type above;
  // the type alone turns success into a refusal.
  EXPECT_EQ(result, ZEM::ResultTypeCornerNotFitting);
  corner->Destroy();
  flange->Destroy();
}

}  // namespace
}  // namespace modeltest
