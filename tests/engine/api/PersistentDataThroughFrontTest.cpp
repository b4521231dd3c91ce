// The body persistent-data requests through the front's tables only, on a block with rounded top
// edges whose fillet along one side is labelled as a blend: the extraction runs with its default
// options, keeps only the chosen kinds when relations are not stored, and refuses a choice that
// does not fit the store flag, a tag that is no body and options of another kind; the options'
// accessors keep what they are told; the restore, the face-shell removal and the paste-tool
// question take their options objects. Every call leaves the block valid with its volume.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/APISupport.h>
#include <zem/Slots.h>

#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Raw;

constexpr ZEM::ResultType kOk = ZEM::ResultTypeSuccess;
constexpr ZEM::ResultType kNotFound = ZEM::ResultTypeObjectNotFound;
constexpr int kDead = 987654;

class PersistentDataThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_body = fx::FilletedTopBlock(100, 60, 40, 5);
    ASSERT_NE(m_body, 0);
    m_volume = kwmtest::Volume(m_body);
    ZEM::Array<int> bodies;
    bodies.Add(m_body);
    ZEM::ResultType result = kOk;
    Raw<slots::CreatePart>()(&m_handle, bodies, &result);
    ASSERT_EQ(result, kOk);
    // The round along the side y = 0, on the top and that side.
    m_fillet = kwmtest::FaceNear(m_body, 50, 5 - 5 * M_SQRT1_2, 35 + 5 * M_SQRT1_2, LX_CLASS_cyl);
    ASSERT_NE(m_fillet, 0);
    int unders[2] = {kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane),
                     kwmtest::FaceNear(m_body, 50, 0, 20, LX_CLASS_plane)};
    ASSERT_NE(unders[0], 0);
    ASSERT_NE(unders[1], 0);
    KWM_face_list_s sets[2] = {{&unders[0], 1}, {&unders[1], 1}};
    int orient[2] = {KWM_orientation_behind_c, KWM_orientation_behind_c};
    double params[2] = {5, 5};
    KWM_blend_data_s label{2, sets, orient, KWM_param_face_offset_c, 2, params,
                           KWM_xsection_rolling_ball_c, KWM_convexity_convex_c, 0, 0};
    ASSERT_EQ(KWM_FACE_set_blend(m_fillet, &label, nullptr), 0);
  }
  void TearDown() override {
    if (m_body != 0) LX_ENTITY_delete(1, &m_body);
    fronttest::KernelFront::TearDown();
  }
  void ExpectValidWithItsVolume() {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-9 * m_volume);
  }
  // How many relations the toolkit holds on the fillet.
  int FilletRelations() {
    KWM_ENTITY_ask_relations_r_s found{};
    EXPECT_EQ(KWM_ENTITY_ask_relations(m_fillet, nullptr, &found), 0);
    const int n = found.n_relations;
    KWM_ENTITY_ask_relations_r_f(&found);
    return n;
  }
  int Options(const std::vector<ZEM::BodyPersistentDataType>& kept, bool store) {
    ZEM::ResultType result = kOk;
    const int options = session->CreateExtractBodyPersistentDataOptions(result);
    EXPECT_EQ(result, kOk);
    for (ZEM::BodyPersistentDataType type : kept)
      Raw<slots::ExtractBodyPersistentDataOptionsSetRetainDataType>()(&m_handle, options, type,
                                                                     true, &result);
    Raw<slots::ExtractBodyPersistentDataOptionsSetStoreRelations>()(&m_handle, options, store,
                                                                   &result);
    EXPECT_EQ(result, kOk);
    return options;
  }
  int Extract(int body, int options, ZEM::ResultType& result) {
    result = kOk;
    return Raw<slots::ExtractBodyPersistentData>()(&m_handle, body, options, &result);
  }

  ZEM::SessionHandle m_handle;
  int32_t m_body = 0;
  int32_t m_fillet = 0;
  double m_volume = 0;
};

TEST_F(PersistentDataThroughFront, TheExtractionRunsAndKeepsTheChosenKinds) {
  ASSERT_EQ(FilletRelations(), 1);
  ZEM::ResultType result = kOk;
  // Default options: relations stored, the data left as they are.
  EXPECT_EQ(Extract(m_body, Options({}, true), result), 1);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(FilletRelations(), 1);
  // Not stored, four kinds kept with the blends among them: the blend stays.
  using T = ZEM::BodyPersistentDataType;
  EXPECT_EQ(Extract(m_body,
                    Options({T::BodyPersistentDataTypeBlend, T::BodyPersistentDataTypeChamfer,
                             T::BodyPersistentDataTypeOffset, T::BodyPersistentDataTypePaste},
                            false),
                    result),
            2);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(FilletRelations(), 1);
  // Only chamfers kept: the blend goes.
  EXPECT_EQ(Extract(m_body, Options({T::BodyPersistentDataTypeChamfer}, false), result), 2);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(FilletRelations(), 0);
  ExpectValidWithItsVolume();
}

TEST_F(PersistentDataThroughFront, AChoiceThatDoesNotFitTheFlagOrABadTagIsRefused) {
  using T = ZEM::BodyPersistentDataType;
  ZEM::ResultType result = kOk;
  const std::vector<T> all = {T::BodyPersistentDataTypeBlend, T::BodyPersistentDataTypeChamfer,
                              T::BodyPersistentDataTypeCoincident,
                              T::BodyPersistentDataTypeOffset, T::BodyPersistentDataTypePaste};
  struct Case {
    const char* what;
    int body;
    int options;
  } cases[] = {
      {"stored relations with a kept kind", m_body, Options({T::BodyPersistentDataTypeOffset}, true)},
      {"all five kinds kept", m_body, Options(all, false)},
      {"a face for the body", m_fillet, Options({}, false)},
      {"a dead body", kDead, Options({}, false)},
      {"no options", m_body, 0},
      {"options of another kind", m_body, session->CreateRestoreBodyPersistentDataOptions(result)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Extract(c.body, c.options, result), 1);
    EXPECT_EQ(result, kNotFound);
    EXPECT_EQ(FilletRelations(), 1) << "no toolkit extraction";
  }
  ExpectValidWithItsVolume();
}

TEST_F(PersistentDataThroughFront, TheOptionsKeepTheirKindsAndThePasteQuestionItsOptions) {
  using T = ZEM::BodyPersistentDataType;
  ZEM::ResultType result = kOk;
  const int options = Options({T::BodyPersistentDataTypeCoincident}, false);
  auto kept = [&](int tag, T type) {
    return Raw<slots::ExtractBodyPersistentDataOptionsGetRetainDataType>()(&m_handle, tag, type,
                                                                          &result);
  };
  EXPECT_TRUE(kept(options, T::BodyPersistentDataTypeCoincident));
  EXPECT_FALSE(kept(options, T::BodyPersistentDataTypeBlend));
  Raw<slots::ExtractBodyPersistentDataOptionsSetRetainDataType>()(
      &m_handle, options, T::BodyPersistentDataTypeCoincident, false, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_FALSE(kept(options, T::BodyPersistentDataTypeCoincident));
  // A tag of no such options: refused, nothing read or written.
  for (int tag : {0, kDead, m_body}) {
    SCOPED_TRACE(tag);
    EXPECT_FALSE(kept(tag, T::BodyPersistentDataTypeBlend));
    EXPECT_EQ(result, kNotFound);
    result = kOk;
    Raw<slots::ExtractBodyPersistentDataOptionsSetStoreRelations>()(&m_handle, tag, true, &result);
    EXPECT_EQ(result, kNotFound);
  }
  // Without a session the getter answers false.
  ZEM::SessionHandle gone = HandleFor(kDead);
  EXPECT_FALSE(kept(options, T::BodyPersistentDataTypeBlend));
  result = kOk;
  EXPECT_FALSE(Raw<slots::ExtractBodyPersistentDataOptionsGetRetainDataType>()(
      &gone, options, T::BodyPersistentDataTypeCoincident, &result));
  EXPECT_NE(result, kOk);

  // The restore and the face-shell removal with their options objects.
  result = kOk;
  const int restore = session->CreateRestoreBodyPersistentDataOptions(result);
  ASSERT_EQ(result, kOk);
  session->RestoreBodyPersistentData(m_body, restore, result);
  EXPECT_EQ(result, kOk);
  const int shell = session->CreateRemoveFaceShellPersistentDataOptions(result);
  ASSERT_EQ(result, kOk);
  session->RemoveFaceShellPersistentData(m_fillet, shell, result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(FilletRelations(), 1) << "the fillet's blend is no face-shell relation";

  // The paste question with its own options object: no paste tool.
  result = kOk;
  const int paste = session->CreateBodyIsPasteToolOptions(result);
  ASSERT_EQ(result, kOk);
  EXPECT_FALSE(Raw<slots::BodyIsPasteTool>()(&m_handle, m_body, paste, &result));
  EXPECT_EQ(result, kOk);
  ExpectValidWithItsVolume();
}

}  // namespace
