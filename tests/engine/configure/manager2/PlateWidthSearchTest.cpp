// Plate-width queries on the labelled bent plate (two plates, the bend cylinders as one complex
// feature, a joint through the inner bend face): the bend's end caps, the records that drop
// candidates which are no thickness faces of their plate, and the cache of adjacent end caps.
#include <cmath>
#include <numbers>

#include "../../model/base/ModelTestSupport.h"
#include "../../toolkit/PlateSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/manager2/PlateWidthSearch.h"
#include "finders/identify/ModelDataCache.h"
#include "kernel/LXUtils.h"

namespace modeltest {
namespace {

using namespace ZEMUNIT015;

class PlateWidthSearchTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_plate = toolkittest::LabelBentPlate();
    // The bend made again on the plates' inner layers, so that it finds its joint.
    ASSERT_EQ(KWM_FEAT_delete(m_plate.bend), 0);
    int bends[] = {m_plate.f.bendInner, m_plate.f.bendOuter};
    int unders[] = {m_plate.f.top, m_plate.f.inner};
    KWM_TOPOL_make_feat_o_s fo{4, KWM_VERSION, 2, unders, nullptr, 2, KWM_feat_complex_c, 0,
                               nullptr, nullptr};
    ASSERT_EQ(KWM_TOPOL_make_feat(2, bends, nullptr, 0, 0, &fo, &m_plate.bend), 0);
    // As during a configure: the model questions go through an installed cache.
    m_cache = m_session->MakeModelDataCache(false, true);
    m_search = std::make_unique<PlateWidthSearch>(m_session, &m_cornerLabels);
    for (int32_t face : zem::fixtures::Faces(m_plate.body)) {
      Dir normal;
      Vec origin;
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &origin, &normal, nullptr, nullptr,
                               nullptr, nullptr, nullptr) == LX_CLASS_plane &&
          std::fabs(normal.y) > 0.5)
        (origin.y < 20 ? m_side0 : m_side40) = face;
    }
  }
  void TearDown() override {
    // The queries leave the part as it was.
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), 40 * (160 + 4 * std::numbers::pi), 1e-6);
    m_search.reset();
    m_session->DeleteModelDataCache(m_cache);
    ReferenceSessionTest::TearDown();
  }
  PlateWidthConfiguration Make(int endCap0, int endCap1, int candidate0, int candidate1) {
    int endCaps[2] = {endCap0, endCap1};
    int candidates[2] = {candidate0, candidate1};
    return PlateWidthConfiguration(*m_search, endCaps, candidates);
  }
  static std::pair<int, int> Candidates(const PlateWidthConfiguration& configuration) {
    int out[2];
    configuration.GetThicknessFaceCandidates(out);
    return {out[0], out[1]};
  }

  LXUtils m_lx;
  ModelDataCache* m_cache = nullptr;
  toolkittest::LabelledPlate m_plate;
  PlateWidthSearch::CornerLabels m_cornerLabels;
  std::unique_ptr<PlateWidthSearch> m_search;
  int32_t m_side0 = 0, m_side40 = 0;
};

TEST_F(PlateWidthSearchTest, BendEndCapsAreTheBendFacesAlongTheAxisAskedOnce) {
  std::set<int> caps;
  Dir axis;
  ASSERT_TRUE(m_search->GetBendEndCapsForCPF(m_plate.bend, caps, axis));
  // The toolkit keeps the bend faces of the first one's radius: one of the two cylinders.
  ASSERT_EQ(caps.size(), 1u);
  EXPECT_TRUE(*caps.begin() == m_plate.f.bendInner || *caps.begin() == m_plate.f.bendOuter);
  EXPECT_TRUE(Dir::IsParallel(axis, Dir(0, 1, 0)));
  ASSERT_EQ(m_search->GetBendEndCapsMap().size(), 1u);
  std::set<int> again;
  Dir second;
  ASSERT_TRUE(m_search->GetBendEndCapsForCPF(m_plate.bend, again, second));
  EXPECT_EQ(again, caps);
  EXPECT_TRUE(Dir::IsParallel(second, axis));

  // A complex feature that no connector stands on has no end caps and is not cached.
  int end = m_plate.f.end1;
  int lone = 0;
  KWM_TOPOL_make_feat_o_s fo{4,       KWM_VERSION, 0, nullptr, nullptr, 0, KWM_feat_complex_c, 0,
                             nullptr, nullptr};
  ASSERT_EQ(KWM_TOPOL_make_feat(1, &end, nullptr, 0, 0, &fo, &lone), 0);
  std::set<int> none;
  EXPECT_FALSE(m_search->GetBendEndCapsForCPF(lone, none, axis));
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(m_search->GetBendEndCapsMap().size(), 1u);
}

TEST_F(PlateWidthSearchTest, CandidatesNextToAnotherBendOrInAFarLayerPlaneAreDropped) {
  ASSERT_NE(m_side0, 0);
  // The two bend faces share no edge: no intersection edge, no base plate. The top lies in the
  // plane of the flat plate's layer across the bend and goes; the flat end stays.
  PlateWidthConfiguration across = Make(m_plate.f.bendInner, m_plate.f.bendOuter, m_plate.f.top,
                                        m_plate.f.end1);
  EXPECT_EQ(across.GetIntersectionEdge(), 0);
  EXPECT_EQ(across.GetBasePlate(), 0);
  EXPECT_EQ(Candidates(across), std::make_pair(0, int(m_plate.f.end1)));
  EXPECT_TRUE(across.HasAThicknessFace());

  // The top meets the inner bend face along an edge whose vertices lie on the flat plate. A side
  // next to the bend goes for the top (no bend of its own) and stays for the bend face; the
  // top has no connector, so the bend face's candidate is not held against layer faces.
  PlateWidthConfiguration meeting = Make(m_plate.f.top, m_plate.f.bendInner, m_side0, m_side0);
  EXPECT_EQ(meeting.GetIntersectionEdge(),
            m_lx.FaceFindFirstCommonEdge(m_plate.f.top, m_plate.f.bendInner));
  EXPECT_NE(meeting.GetIntersectionEdge(), 0);
  EXPECT_EQ(meeting.GetBasePlate(), m_plate.flat);
  EXPECT_EQ(Candidates(meeting), std::make_pair(0, int(m_side0)));

  PlateWidthConfiguration none;
  EXPECT_FALSE(none.HasAThicknessFace());
}

TEST_F(PlateWidthSearchTest, AdjacentEndCapsAreCachedInEitherOrderAndEmptyOnesNotListed) {
  PlateWidthConfiguration first, second;
  m_search->FindConfigurationForAdjacentEndCaps(m_plate.f.bendInner, m_plate.f.top, first);
  ASSERT_EQ(m_search->GetConfigurations().size(), 1u);
  m_search->FindConfigurationForAdjacentEndCaps(m_plate.f.top, m_plate.f.bendInner, second);
  EXPECT_EQ(first, second);
  EXPECT_EQ(m_search->GetConfigurations().size(), 1u);
  int endCaps[2];
  first.GetEndCaps(endCaps);
  EXPECT_EQ(endCaps[0], std::min<int>(m_plate.f.top, m_plate.f.bendInner));
  EXPECT_EQ(endCaps[1], std::max<int>(m_plate.f.top, m_plate.f.bendInner));

  // The same end cap twice is refused and leaves the record alone.
  PlateWidthConfiguration untouched;
  m_search->FindConfigurationForAdjacentEndCaps(m_plate.f.top, m_plate.f.top, untouched);
  EXPECT_EQ(untouched, PlateWidthConfiguration());
  EXPECT_EQ(m_search->GetConfigurations().size(), 1u);

  // Seen from the plate face next to the bend's end cap (of no bend), the end cap belongs to
  // another feature; neither search finds a thickness face parallel to the bend, so the pair is
  // analysed and cached but not listed.
  std::set<int> caps;
  Dir axis;
  ASSERT_TRUE(m_search->GetBendEndCapsForCPF(m_plate.bend, caps, axis));
  const int cap = *caps.begin();
  const int next = cap == m_plate.f.bendInner ? m_plate.f.top : m_plate.f.bottom;
  std::vector<PlateWidthConfiguration> listed;
  m_search->FindConfigurationsForEndCap(0, next, listed);
  EXPECT_TRUE(listed.empty());
  EXPECT_EQ(m_search->GetConfigurations().count(std::minmax(cap, next)), 1u);
  listed.clear();
  m_search->FindConfigurationsForEndCap(m_plate.bend, next, listed);
  EXPECT_TRUE(listed.empty()) << "the end cap's own feature";
  EXPECT_EQ(m_search->FindThicknessFaceCandidate(m_plate.f.bendOuter, m_plate.bend), 0);
  m_search->ClearConfigurations();
  EXPECT_TRUE(m_search->GetConfigurations().empty());
}

// A thickness face parallel to the bend, facing the end cap's way, is found across the bend
// faces; a corner face is passed over.
TEST_F(PlateWidthSearchTest, ThicknessFaceAlongTheBendIsTheCandidate) {
  ASSERT_NE(m_side40, 0);
  ASSERT_EQ(KWM_PLATE_add_border_faces(m_plate.flat, 1, &m_side40, nullptr), 0);
  ASSERT_TRUE(m_session->FaceIsThicknessFace(m_side40));
  EXPECT_EQ(m_search->FindThicknessFaceCandidate(m_side40, m_plate.bend), m_side40);
  m_cornerLabels[m_side40] = {nullptr, 1};
  EXPECT_EQ(m_search->FindThicknessFaceCandidate(m_side40, m_plate.bend), 0);
}


// On the box corner two bends stand on the base: a base face next to both is no thickness face
// of either plate, a mitre face next to its own bend only stays.
class PlateWidthBoxCornerTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    m_volume = kwmtest::Volume(m_box.body);
    Rebend(m_box.bendA, m_box.f.aBendInner, m_box.f.aBendOuter, m_box.f.aInner);
    Rebend(m_box.bendB, m_box.f.bBendInner, m_box.f.bBendOuter, m_box.f.bInner);
    m_cache = m_session->MakeModelDataCache(false, true);
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_box.body));
    EXPECT_NEAR(kwmtest::Volume(m_box.body), m_volume, 1e-9);
    m_session->DeleteModelDataCache(m_cache);
    ReferenceSessionTest::TearDown();
  }
  // The bend made again on the layers it joins, so that it finds its joint.
  void Rebend(int& feature, int inner, int outer, int flangeInner) {
    ASSERT_EQ(KWM_FEAT_delete(feature), 0);
    int bends[] = {inner, outer};
    int unders[] = {m_box.f.baseTop, flangeInner};
    KWM_TOPOL_make_feat_o_s fo{4, KWM_VERSION, 2, unders, nullptr, 2, KWM_feat_complex_c, 0,
                               nullptr, nullptr};
    ASSERT_EQ(KWM_TOPOL_make_feat(2, bends, nullptr, 0, 0, &fo, &feature), 0);
  }

  kwmtest::LabelledBoxCorner m_box;
  double m_volume = 0;
  ModelDataCache* m_cache = nullptr;
};

TEST_F(PlateWidthBoxCornerTest, BaseFaceNextToTwoBendsIsCleared) {
  PlateWidthSearch search(m_session, nullptr);
  std::set<int> caps;
  Dir axis;
  ASSERT_TRUE(search.GetBendEndCapsForCPF(m_box.bendA, caps, axis));
  ASSERT_TRUE(search.GetBendEndCapsForCPF(m_box.bendB, caps, axis));
  int endCaps[2] = {m_box.f.aBendInner, m_box.f.bBendInner};
  int candidates[2] = {m_box.f.aMitre, m_box.f.baseTop};
  PlateWidthConfiguration configuration(search, endCaps, candidates);
  configuration.GetThicknessFaceCandidates(candidates);
  EXPECT_EQ(candidates[0], m_box.f.aMitre);
  EXPECT_EQ(candidates[1], 0);
  EXPECT_EQ(configuration.GetIntersectionEdge(), 0) << "the mitre gap parts the bends";
  EXPECT_EQ(configuration.GetBasePlate(), 0);
}

}  // namespace
}  // namespace modeltest
