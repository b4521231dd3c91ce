// The toolkit face change inside the model guard, on real blocks: the body, the references on
// its faces, the session's tracking and the guard's process-wide state afterwards.
#include <gtest/gtest.h>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "edits/MappingData.h"
#include "edits/Model.h"
#include "edits/ReferenceChangeRecord.h"
#include "toolkit/KWMUtils.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"

namespace {

using namespace ZEMUNIT015;
using kwmtest::BlockWithHole;
using kwmtest::FaceNear;
using kwmtest::Transform;
using kwmtest::Translation;

// Fixture for face changes made through the static Model entry points or through a guard built by
// hand. Each test starts with a fresh 100 x 60 x 40 block and the tag of its top face, and most
// change that block and then read back its geometry, the session's tracking data and its
// references. The guard keeps process-wide state, so the teardown checks that no guard and no
// armed callback outlived the test.
class ModelFaceChangeTest : public modeltest::ReferenceSessionTest {
 protected:
  // The base class comes first because the session read on the next line is its work. A failed
  // assertion here makes gtest skip the test body, so no test meets a null tracking manager.
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_tracking = m_session->GetTrackingManager();
    ASSERT_NE(m_tracking, nullptr);
    m_block = zem::fixtures::Block(100, 60, 40);
    m_top = FaceNear(m_block, 50, 30, 40);
  }
  // The two checks stand before the reset so that they see what the test itself left behind. The
  // session goes down last.
  void TearDown() override {
    EXPECT_EQ(Model::TestGuardCount(), 0u);
    EXPECT_FALSE(Model::TestCallbacksArmed());
    Model::ResetStaticData();
    ReferenceSessionTest::TearDown();
  }
  // One transform for the top face.
  int MoveTop(double dz, bool* changed = nullptr) { return MoveTopBy(Translation(0, 0, dz), changed); }
  // The three lists belong together: one face, one index, and index 0 picks the only entry of the
  // changes. On success the caller owns what lands in m_result and frees it with
  // KWM_ENTITY_track_r_f.
  int MoveTopBy(int transform, bool* changed = nullptr) {
    std::vector<int> faces{m_top}, indices{0};
    std::vector<KWM_FACE_change_s> changes{Transform(transform)};
    std::set<ZEMBody> bodies{ZEMBody(m_block)};
    KWM_FACE_change_o_s options{};
    options.format = 8;
    return Model::FaceChange(m_session, faces, indices, bodies, changes, 1e-6, &options,
                             &m_result, true, nullptr, nullptr, nullptr, changed, nullptr,
                             nullptr);
  }
  std::vector<int> TrackedTypes() const {
    std::vector<int> types;
    for (const TrackingData* data : m_tracking->GetLithocoreMapData())
      types.push_back(data->GetType());
    return types;
  }
  // The partition's text without the body's identifier counter: the tracking attribute is
  // made before the mark, so its identifier stays used after the roll back.
  std::string Text() {
    std::string text = zem::fixtures::Describe(m_lx.EntityAskPartition(m_block));
    const size_t at = text.find(" next_id=");
    // Cuts from the blank before the counter up to the line's end and keeps the newline, so "x
    // next_id=12" followed by a newline becomes "x" and the newline. With no newline after it, the
    // count is clamped and the rest of the text goes.
    if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
    return text;
  }
  // Counts the reference tracking attributes on the block alone; zero after a change means the
  // guard took its temporary ones off again.
  int TrackingAttributes() {
    std::vector<int32_t> attributes;
    ZEMBody(m_block).GetAttribsOfDef(m_session->GetReferenceTrackingAttdef(), attributes);
    return static_cast<int>(attributes.size());
  }

  TrackingManager* m_tracking = nullptr;
  // Filled by MoveTopBy and reused by each call, so a test frees it before it makes another
  // successful change.
  KWM_ENTITY_track_r_s m_result{};
  LX_TAG_t m_block = 0;
  LX_TAG_t m_top = 0;
};

TEST_F(ModelFaceChangeTest, TopFaceMovesUpKeepingItsTagAndReference) {
  Reference* onTop = Reference::TestCreate(m_session, m_top, nullptr);
  bool changed = false;
  // Moving the top from z = 40 to z = 50 makes the volume 100 * 60 * 50 = 300000; the tolerance
  // below is a billionth of that, 0.0003.
  ASSERT_EQ(MoveTop(10, &changed), 0);
  // Can be freed this early because the checks below read the body, the session and the tracking
  // manager, not the toolkit's own result.
  KWM_ENTITY_track_r_f(&m_result);

  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 50, 1e-9 * 300000);
  EXPECT_EQ(FaceNear(m_block, 50, 30, 50), m_top);
  kwmtest::ExpectPlane(m_top, 0, 0, 1, 50);
  EXPECT_FALSE(changed) << "no face was made or lost";
  EXPECT_EQ(onTop->GetEntityTag(), m_top);
  EXPECT_EQ(Found(m_session, m_top).size(), 1u);
  // Only modifications: the top and the faces and edges around it.
  const std::vector<int> types = TrackedTypes();
  // Without this the loop after it would pass on an empty list.
  ASSERT_FALSE(types.empty());
  for (int type : types) EXPECT_EQ(type, ZEM::TrackingDataTypeModified);
  EXPECT_EQ(TrackingAttributes(), 0) << "tracking attributes left behind";
  bool unchanged = false;
  // The answer 0 means that the partition stands at no mark. The flag is an output the call takes
  // and is not checked.
  EXPECT_EQ(m_lx.PartitionAskPmark(m_lx.EntityAskPartition(m_block), &unchanged), 0)
      << "the guard's mark was left in the kernel";
}

TEST_F(ModelFaceChangeTest, FailedChangeLeavesTheBodyAndTheSessionAsTheyWere) {
  Reference::TestCreate(m_session, m_top, nullptr);
  // The transform is made before the text is taken, so whatever it adds to the partition is in
  // both texts. Moving the top down by 50 on a block 40 high would put it at z = -10, below the
  // bottom face, which the toolkit has to refuse.
  const int down = Translation(0, 0, -50);
  const std::string before = Text();
  const int result = MoveTopBy(down);
  EXPECT_NE(result, 0);
  EXPECT_EQ(Text(), before);
  EXPECT_TRUE(m_tracking->GetLithocoreMapData().empty());
  EXPECT_EQ(TrackingAttributes(), 0);
  EXPECT_EQ(Found(m_session, m_top).size(), 1u);
}

// A toolkit face delete run through a guard by hand, the way the frame's other operations run:
// the kernel's delete callback reaches the guard and the reference on the hole goes.
TEST_F(ModelFaceChangeTest, ReferenceOnADeletedFaceIsDestroyed) {
  const LX_TAG_t body = BlockWithHole();
  const int hole = kwmtest::FacesOfClass(body, LX_CLASS_cyl).at(0);
  // Only the tag is kept, since the object behind it is destroyed by the delete; the tag manager
  // is asked for it later instead of touching a dead pointer.
  const int32_t gone = Reference::TestCreate(m_session, hole, nullptr)->GetTag();
  Reference* kept = Reference::TestCreate(m_session, FaceNear(body, 50, 30, 0), nullptr);
  KWM_ENTITY_track_r_s tracking{};
  {
    // The block ends the guard's life before the checks on the session, and the order inside
    // matters: tracking is attached and marks are made before the kernel edit, the result is
    // handled and the toolkit's tracking recorded after it, and the attributes come off before
    // PostModelChange closes the change.
    Model guard(m_session, true, nullptr);
    ASSERT_TRUE(guard.AttachReferenceTracking(0));
    ASSERT_TRUE(guard.CreatePMarks(1, &hole));
    const int result = KWMUtils::FaceDelete(m_session->GetVersion(), 1, &hole, nullptr, &tracking);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(guard.HandleKWMError(result));
    ASSERT_TRUE(guard.RecordFaceChangeTracking(&tracking, nullptr));
    bool deleteHeard = false;
    // Looks for one record of kind 1 whose old entities are exactly the hole; a record that lists
    // further entities would not count.
    for (const auto& record : guard.GetCallbackRecords())
      deleteHeard = deleteHeard || (record->GetKind() == 1 &&
                                    record->GetOldEntities() == std::vector<int32_t>{hole});
    EXPECT_TRUE(deleteHeard);
    EXPECT_TRUE(guard.RemoveReferenceTrackingAttribs());
    EXPECT_TRUE(guard.PostModelChange());
    EXPECT_TRUE(guard.GetMarks().empty());
  }
  KWM_ENTITY_track_r_f(&tracking);
  EXPECT_TRUE(kwmtest::Valid(body));
  // Deleting the hole's face closes the gap, so the volume is that of the full block, 240000, with
  // nothing left out for the hole.
  EXPECT_NEAR(kwmtest::Volume(body), 100.0 * 60 * 40, 1e-9 * 240000);
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(gone), nullptr);
  EXPECT_TRUE(Found(m_session, hole).empty());
  EXPECT_EQ(Found(m_session, kept->GetEntityTag()).size(), 1u);
  bool holeDeleted = false;
  // The empty test stands before front(), which is undefined on an empty vector; a record of type
  // 1 counts only when the hole is its first old tag.
  for (const TrackingData* data : m_tracking->GetLithocoreMapData())
    holeDeleted = holeDeleted || (data->GetType() == 1 && !data->GetOldTags().empty() &&
                                  data->GetOldTags().front() == hole);
  EXPECT_TRUE(holeDeleted);
  std::vector<int32_t> attributes;
  ZEMBody(body).GetAttribsOfDef(m_session->GetReferenceTrackingAttdef(), attributes);
  EXPECT_TRUE(attributes.empty());
}

// The tracking switch affects the records only: the top still rises by 10 and the volume is
// 300000.
TEST_F(ModelFaceChangeTest, TrackChangesOffRecordsNothingButStillChanges) {
  m_tracking->SetTrackChanges(false);
  ASSERT_EQ(MoveTop(10), 0);
  KWM_ENTITY_track_r_f(&m_result);
  EXPECT_TRUE(m_tracking->GetLithocoreMapData().empty());
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 50, 1e-9 * 300000);
}

TEST_F(ModelFaceChangeTest, EmptyFaceListTouchesNothing) {
  // The 7 is planted as a marker. If the call with no faces recorded its own parameters, the check
  // below would no longer find it.
  Interaction::AddFaceChangeParameters(m_session, {7}, {0}, {7});
  std::vector<int> faces, indices;
  std::vector<KWM_FACE_change_s> changes;
  std::set<ZEMBody> bodies{ZEMBody(m_block)};
  EXPECT_EQ(Model::FaceChange(m_session, faces, indices, bodies, changes, 1e-6, nullptr,
                              &m_result, true, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr),
            0);
  EXPECT_EQ(m_session->GetTestData().faceChangeParameters[0], std::vector<int32_t>{7});
  // Starts at 7 so that the 0 expected below must have been written by EdgeChange.
  ZEM::ResultType result = ZEM::ResultType(7);
  EXPECT_TRUE(Model::EdgeChange(m_session, {}, {}, bodies, {}, {}, result));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(m_tracking->GetLithocoreMapData().empty());
}

// The pairs are added with keys 3, 4, 2 and read back as 2, 3, 4, so entries stand in key order.
// Source 11 becomes 21 in the first entry that holds it, key 3, while key 4 keeps 11; source 12
// becomes 22; source 13 has no product and moves nothing.
TEST_F(ModelFaceChangeTest, MappingValuesFollowTheToolkitsMapRecords) {
  auto* mapping = new MappingData(m_session, nullptr);
  ASSERT_EQ(mapping->AddEntry(3, 11, false), 0);
  ASSERT_EQ(mapping->AddEntry(4, 11, false), 0);
  ASSERT_EQ(mapping->AddEntry(2, 12, false), 0);
  int sources[] = {11, 12, 13};
  int products[] = {21, 22};
  // The record points at the local arrays above and owns nothing, so it must not go to the
  // toolkit's free function.
  KWM_ENTITY_track_record_r_s record{50005, 50021, 3, sources, nullptr, 2, products};
  KWM_ENTITY_track_r_s tracking{1, &record, 0, nullptr, nullptr};
  mapping->UpdateFromTracking(tracking);
  // One entry moves per source; the lists are walked only as far as both go.
  std::vector<std::pair<int, int>> entries;
  for (int i = 0; i < mapping->GetCount(); ++i) {
    int key = 0, value = 0;
    ASSERT_TRUE(mapping->GetEntry(i, &key, &value));
    entries.emplace_back(key, value);
  }
  EXPECT_EQ(entries, (std::vector<std::pair<int, int>>{{2, 22}, {3, 21}, {4, 11}}));
  EXPECT_FALSE(mapping->GetEntry(3, nullptr, nullptr));
  EXPECT_TRUE(mapping->GetEntry(0, nullptr, nullptr));
  mapping->Destroy();
}

TEST_F(ModelFaceChangeTest, SessionSettingsGiveTheOptionTokens) {
  const struct {
    // Grow types 1 to 5 give 50439 plus the type, so 3 gives 50442, while 0 and 6 leave the
    // caller's 1. Repair modes 0 and 1 give 50770 and 50771, mode 2 leaves the 1, and only mode 1
    // also turns the clash check to 50081.
    int grow, repair;
    int growToken, repairToken, clashCheck;
  } cases[] = {{1, 0, 50440, 50770, 1}, {2, 1, 50441, 50771, 50081}, {3, 0, 50442, 50770, 1},
               {4, 0, 50443, 50770, 1}, {5, 1, 50444, 50771, 50081}, {0, 2, 1, 1, 1},
               {6, 0, 1, 50770, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grow);
    m_session->SetGrowFaceType(static_cast<ZEM::GrowFaceType>(c.grow));
    // Shows that the setter stores even 0 and 6 as given, so it is SetFaceChangeOptions that
    // passes over them.
    ASSERT_EQ(m_session->GetGrowFaceType(), c.grow);
    m_session->SetRepairDistantClashMode(static_cast<ZEM::RepairDistantClashMode>(c.repair));
    // Every field the session sets starts at a caller's value of 1.
    KWM_FACE_change_o_s options{};
    options.grow_token = options.repair_token = options.clash_check = options.profile_token = 1;
    Model::SetFaceChangeOptions(m_session, m_top, options);
    EXPECT_EQ(options.grow_token, c.growToken);
    EXPECT_EQ(options.repair_token, c.repairToken);
    EXPECT_EQ(options.clash_check, c.clashCheck);
    EXPECT_EQ(options.profile_token, 1) << "no profile holds the block";
    EXPECT_EQ(options.clash_callback, &Model::FaceClashCallback);
  }
}

// The host's clash callback as a table: what it answered, what it was told.
struct HostAnswer {
  // The state is static because the session takes a plain function pointer. A test sets the
  // behaviour and clears the count before each call, then reads what Answer noted.
  static inline int s_behaviour = 0;
  static inline int s_calls = 0;
  static inline int s_type = 0;
  static void Answer(int, ZEM::ClashType type, ZEM::Array<int>&, ZEM::Array<int>&,
                     ZEM::Array<int>&, void*, ZEM::ClashCallbackBehaviour* behaviour) {
    ++s_calls;
    s_type = static_cast<int>(type);
    *behaviour = static_cast<ZEM::ClashCallbackBehaviour>(s_behaviour);
  }
};

TEST_F(ModelFaceChangeTest, ClashCallbackAnswersFromTheHostOrTheDefault) {
  int answer = 0;
  const int group[] = {m_top};
  Model::FaceClashCallback(50740, 1, group, 0, nullptr, 0, nullptr, nullptr, &answer);
  EXPECT_EQ(answer, 50726) << "no guard alive";
  {
    Model guard(m_session, true, nullptr);
    // The second group has a count of -3 and a null list, so this also shows that a negative count
    // is survived.
    Model::FaceClashCallback(50740, 1, group, -3, nullptr, 0, nullptr, nullptr, &answer);
    EXPECT_EQ(answer, 50726) << "no host callback";
  }
  m_session->SetClashCallback(&HostAnswer::Answer, nullptr, "host");
  const struct {
    // Behaviours 1 to 6 answer 50720 plus the behaviour, so 3 gives 50723; 7 falls back to the
    // default 50726. Token 50741 is told to the host as type 2, and 50740 and the unknown 12345 as
    // type 1.
    int token, behaviour, answer, type;
  } cases[] = {{50740, 1, 50721, 1}, {50741, 2, 50722, 2}, {50740, 3, 50723, 1},
               {50740, 4, 50724, 1}, {50740, 5, 50725, 1}, {50740, 6, 50726, 1},
               {50740, 7, 50726, 1}, {12345, 1, 50721, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // A new guard for each row, since the callback asks the host only while a guard is alive.
    Model guard(m_session, true, nullptr);
    HostAnswer::s_behaviour = c.behaviour;
    HostAnswer::s_calls = 0;
    Model::FaceClashCallback(c.token, 1, group, 0, nullptr, 0, nullptr, nullptr, &answer);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(HostAnswer::s_calls, 1);
    EXPECT_EQ(HostAnswer::s_type, c.type);
  }
}

}  // namespace

namespace {

// Free geometry moved under the guard: all of it, or, when the kernel refuses one entry,
// none of it (rolled back) with the kernel failure code.
TEST_F(ModelFaceChangeTest, GeomTransformMovesFreeGeometryOrNothing) {
  auto plane = [](double z) {
    LX_PLANE_sf_t sf{{{{0, 0, z}}, {{0, 0, 1}}, {{1, 0, 0}}}};
    LX_TAG_t tag = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &tag), 0);
    return tag;
  };
  auto height = [](LX_TAG_t tag) {
    LX_PLANE_sf_t sf{};
    EXPECT_EQ(LX_PLANE_ask(tag, &sf), 0);
    return sf.basis_set.location.coord[2];
  };
  // Two planes, so that success has to reach past the first entry of the list: 70 becomes 75 and
  // 90 becomes 95.
  const LX_TAG_t a = plane(70), b = plane(90);
  EXPECT_EQ(Model::GeomTransform(m_session, {a, b}, Translation(0, 0, 5), nullptr, true, nullptr),
            0);
  EXPECT_NEAR(height(a), 75, 1e-12);
  EXPECT_NEAR(height(b), 95, 1e-12);
  // A face is no free geometry: the kernel refuses the list and the planes stay.
  const int up = Translation(0, 0, 5);
  const std::string before = Text();
  // The valid plane stands first in the list. If it were moved before the face is refused and not
  // rolled back, its height would read 80 and not 75.
  EXPECT_EQ(Model::GeomTransform(m_session, {a, m_top}, up, nullptr, true, nullptr),
            Model::kKernelFailed);
  EXPECT_NEAR(height(a), 75, 1e-12);
  EXPECT_EQ(Text(), before);
  // A null session answers the same failure code instead of being dereferenced.
  EXPECT_EQ(Model::GeomTransform(nullptr, {a}, up, nullptr, true, nullptr), Model::kKernelFailed);
}

}  // namespace
