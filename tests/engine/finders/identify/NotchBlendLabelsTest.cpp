// Temporary notch-blend labels on a filleted block whose fillet is told to have lost one under:
// the toolkit builds the missing under on a construction body, the engine places it in the
// blend's data and labels the fillet, and the manager deletes that body when it is cleared.
#include <kwm/kwm.h>

#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/BuildBlendUndersPostProcess.h"
#include "finders/identify/TemporaryNotchBlendLabelManager.h"
#include "foundation/Dir.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Holds one filleted block for a test, with the fillet and the two faces it blends between.
// TearDown checks validity and volume, so a test must leave m_body alive and its shape unchanged.
class NotchBlendLabelsTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_body = fx::FilletedBlock(2);
    ASSERT_NE(m_body, 0);
    Dir axis;
    // The fillet is recognised by the analytic class code 4002 of its surface. Should several
    // faces answer with it, the last one found is kept.
    for (int32_t face : fx::Faces(m_body))
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &axis, nullptr, nullptr, nullptr,
                               nullptr, nullptr) == 4002)
        m_fillet = face;
    ASSERT_NE(m_fillet, 0);
    // The loop above overwrote axis with the data of whichever face came last, so the fillet is
    // asked again before its axis is used.
    m_lx.GetAnalyticData(m_fillet, nullptr, nullptr, nullptr, &axis, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    std::vector<int32_t> adjacent;
    m_lx.FaceAskAdjacentFacesSorted(m_fillet, adjacent);
    for (int32_t face : adjacent) {
      Dir normal;
      m_lx.PlaneAskBasisOfFace(face, &normal, nullptr, nullptr);
      // The fillet also touches the two end faces, whose normals run along its axis. With an axis
      // along z, an end face with normal z is skipped and sides with normals x and y are kept,
      // which leaves the two unders.
      if (!Dir::IsParallel(normal, axis)) m_unders.push_back(face);
    }
    ASSERT_EQ(m_unders.size(), 2u);
    m_volume = kwmtest::Volume(m_body);
  }
  // The checks need the body, so they run before it is deleted, and the base class's TearDown
  // comes last.
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-9 * m_volume) << "labels change no shape";
    m_lx.EntityDelete(m_body);
    SessionTest::TearDown();
  }
  // The fillet as a notch that lost its first under and keeps the second.
  BlendDataUnit Notch() const {
    BlendDataUnit notch;
    notch.SetBlendFace(m_fillet);
    notch.SetIsNotchBlend(true);
    // One live under is given for a blend that has two sides. The side without a face then reads
    // as tag 0 in face set 0 of GetBlendUnders, and the live under stands in face set 1.
    notch.SetNotchBlendLiveUnders({{m_unders[1]}});
    notch.SetBlendParameterType(ZEM::BlendParameterTypeFaceOffset);
    notch.SetBlendParameters(2.0);
    notch.SetBlendConvexityType(ZEM::BlendConvexityTypeAny);
    notch.SetBlendOrientationTypes(
        {ZEM::BlendOrientationTypeBehind, ZEM::BlendOrientationTypeBehind});
    return notch;
  }
  bool Live(int32_t tag) { return m_lx.EntityIs(tag); }
  // Asks the toolkit directly and not the engine, so it shows what labelling left on the face
  // itself. The number of chains is read before the result is freed: one chain means the face is
  // known as a blend.
  static bool Labelled(int face) {
    KWM_FACE_identify_blends_o_s o{4, KWM_VERSION, KWM_convexity_any_c, 0, 0, 1, 0, 1e-6, 51130};
    KWM_FACE_identify_blends_r_s r{};
    EXPECT_EQ(KWM_FACE_identify_blends(1, &face, KWM_identify_is_blend_c, &o, &r), 0);
    const bool yes = r.n_chains == 1;
    KWM_FACE_identify_blends_r_f(&r);
    return yes;
  }
  // Lists the parts of the whole session, so a body that the manager does not list would show up
  // too.
  static std::vector<int> Parts() {
    int n = 0;
    LX_TAG_t* parts = nullptr;
    EXPECT_EQ(LX_SESSION_ask_parts(&n, &parts), 0);
    return fx::Take(n, parts);
  }

  LXUtils m_lx;
  int32_t m_body = 0, m_fillet = 0;
  std::vector<int32_t> m_unders;
  double m_volume = 0;
};

TEST_F(NotchBlendLabelsTest, TheBuiltUnderIsPlacedLabelledAndDeletedByClear) {
  TemporaryNotchBlendLabelManager manager(*m_session);
  std::vector<BlendDataUnit> chain{Notch()};
  // The toolkit must not know the fillet beforehand, or the check after LabelNotches would prove
  // nothing.
  ASSERT_FALSE(Labelled(m_fillet));
  ASSERT_TRUE(manager.LabelNotches(chain));
  // LabelNotches writes its result into the chain it is given: face set 0, which held tag 0, now
  // holds the built face.
  const int32_t built = chain[0].GetBlendUnders().at(0).at(0);
  ASSERT_NE(built, 0) << "the virtual under was replaced by the built face";
  EXPECT_EQ(chain[0].GetBlendUnders().at(1), std::vector<int32_t>{m_unders[1]});
  // The body is looked up from the built face while both still exist. After Clear its tag serves
  // just to ask whether anything lives under it.
  const ZEMBody construction = ZEMBody::FromEntity(built);
  EXPECT_TRUE(construction.IsConstruction(m_session->GetVersion()));
  EXPECT_EQ(manager.GetVirtualUnderBody(chain), construction.GetTag());
  EXPECT_TRUE(manager.ContainsBody(construction.GetTag()));
  EXPECT_TRUE(Labelled(m_fillet)) << "the toolkit now knows the fillet by its label";
  manager.Clear();
  EXPECT_FALSE(Live(construction.GetTag()));
  EXPECT_FALSE(manager.ContainsBody(construction.GetTag()));
  manager.Clear();  // an empty list makes no call
}

TEST_F(NotchBlendLabelsTest, ForgottenBodiesOutliveTheManager) {
  // Declared outside the block so that the tag can still be checked once the manager has been
  // destroyed.
  int32_t construction = 0;
  {
    TemporaryNotchBlendLabelManager manager(*m_session);
    std::vector<BlendDataUnit> chain{Notch()};
    ASSERT_TRUE(manager.LabelNotches(chain));
    construction = manager.GetVirtualUnderBody(chain);
    // From here the manager no longer owns the body, and whoever forgets it must delete it, as the
    // end of this test does.
    manager.ForgetBodies();
    EXPECT_FALSE(manager.ContainsBody(construction));
  }
  EXPECT_TRUE(Live(construction)) << "the destructor deletes only listed bodies";
  m_lx.EntityDelete(construction);
}

// A blend with both unders present has nothing to build: nothing is labelled or kept.
TEST_F(NotchBlendLabelsTest, AChainWithNoMissingUnderLabelsNothing) {
  TemporaryNotchBlendLabelManager manager(*m_session);
  BlendDataUnit whole = Notch();
  // Fills both sides, replacing the 0 that Notch left in face set 0, so no side counts as missing.
  whole.SetBlendUnders({{m_unders[0]}, {m_unders[1]}});
  std::vector<BlendDataUnit> chain{whole};
  EXPECT_FALSE(manager.LabelNotches(chain));
  EXPECT_EQ(chain[0].GetBlendUnders(), whole.GetBlendUnders());
  EXPECT_FALSE(Labelled(m_fillet));
  // A body that was built and then abandoned would make this list longer than the single block.
  EXPECT_EQ(Parts(), std::vector<int>{m_body}) << "no construction body left behind";
}

// The matching of tracking records to blends, on hand-made tracking results.
TEST_F(NotchBlendLabelsTest, TrackingRecordsArePlacedByTheirBlendFace) {
  // Owns the arrays that the toolkit's plain record structures point into.
  struct Track {
    int type;
    std::vector<int> sources, products;
  };
  const int32_t other = m_unders[0];
  // The answer ok does not say that something was placed. In the first row one record has type
  // 50003 and the other has two products, so both are passed over, the face set stays {0} and the
  // match still succeeds. A record whose source is no blend face makes it fail. With the fillet
  // listed twice, 77 goes to the second entry and the first keeps its 0.
  struct Case {
    const char* what;
    std::vector<Track> tracks;
    bool twoBlends;  // the same fillet listed twice
    bool ok;
    std::vector<int32_t> first0, second0;  // face set 0 of each blend afterwards
  } cases[] = {
      {"no record qualifies", {{50003, {m_fillet}, {77}}, {50002, {m_fillet}, {77, 78}}},
       false, true, {0}, {}},
      {"a record fills the missing under", {{50002, {m_fillet}, {77}}}, false, true, {77}, {}},
      {"two products of one source in order",
       {{50002, {m_fillet}, {77}}, {50002, {m_fillet}, {78}}}, false, true, {77, 78}, {}},
      {"a source that is no blend", {{50002, {other}, {77}}}, false, false, {0}, {}},
      {"the later of two equal blends", {{50002, {m_fillet}, {77}}}, true, true, {0}, {77}},
  };
  for (const Case& c : cases) {
    std::vector<BlendDataUnit> blends{Notch()};
    if (c.twoBlends) blends.push_back(Notch());
    std::vector<KWM_ENTITY_track_record_r_s> records;
    // A copy that can be written to, since the records take non-const pointers. It must live until
    // the match is done, and the loop below goes by reference so that the pointers lead into this
    // copy and not into a loop variable.
    std::vector<Track> tracks = c.tracks;
    for (Track& t : tracks) {
      KWM_ENTITY_track_record_r_s r{};
      r.track = t.type;
      r.n_sources = static_cast<int>(t.sources.size());
      r.sources = t.sources.data();
      r.n_products = static_cast<int>(t.products.size());
      r.products = t.products.data();
      records.push_back(r);
    }
    KWM_ENTITY_track_r_s tracking{};
    tracking.n_track_records = static_cast<int>(records.size());
    // The pointer is taken once all records are in, because a later push_back could move the
    // array.
    tracking.track_records = records.data();
    BuildBlendUndersPostProcess post(m_session->GetVersion(), blends, &tracking);
    // The match edits the blends passed to the constructor, so its effect is read from that vector
    // below.
    EXPECT_EQ(post.MatchNotchBlendsToMissingUnders(), c.ok) << c.what;
    EXPECT_EQ(blends[0].GetBlendUnders()[0], c.first0) << c.what;
    if (c.twoBlends) {
      EXPECT_EQ(blends[1].GetBlendUnders()[0], c.second0) << c.what;
    }
  }
  std::vector<BlendDataUnit> blends{Notch()};
  // A null tracking result fails the match, whereas a result whose records are all passed over
  // succeeds.
  BuildBlendUndersPostProcess none(m_session->GetVersion(), blends, nullptr);
  EXPECT_FALSE(none.MatchNotchBlendsToMissingUnders()) << "no tracking result";
}

// A built face for a blend with no missing under and no real face it coincides with.
TEST_F(NotchBlendLabelsTest, ABuiltFaceWithNoPlaceFailsTheMatch) {
  BlendDataUnit whole = Notch();
  whole.SetBlendUnders({{m_unders[0]}, {m_unders[1]}});
  std::vector<BlendDataUnit> blends{whole};
  int source = m_fillet, product = m_unders[0];
  KWM_ENTITY_track_record_r_s r{};
  // The same kind of record that fills a missing under in the test above: type 50002 with one
  // source and one product. The difference lies in the blend, which has no face set left at 0.
  r.track = 50002;
  r.n_sources = 1;
  r.sources = &source;
  r.n_products = 1;
  r.products = &product;
  KWM_ENTITY_track_r_s tracking{};
  tracking.n_track_records = 1;
  tracking.track_records = &r;
  BuildBlendUndersPostProcess post(m_session->GetVersion(), blends, &tracking);
  EXPECT_FALSE(post.MatchNotchBlendsToMissingUnders());
  // A failed match leaves the blend's unders as they were.
  EXPECT_EQ(blends[0].GetBlendUnders(), whole.GetBlendUnders());
}

}  // namespace
}  // namespace modeltest
