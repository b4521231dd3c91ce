// Which entities the geometric find takes in: the faces of a rigid feature by the feature's own
// find mode or else the options' setting, and free geometry by the virtual-geometry references
// unless every one is admitted.
#include <gtest/gtest.h>

#include <lithocore/lx.h>

#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "../../toolkit/FeatureSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "fixtures/Fixtures.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "session/FeatureProperties.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// These tests turn the session's geometric find options one way and then the other, and ask after
// each change whether a given face or plane would be taken in. The fixture makes one 100 by 60 by
// 40 block into a part and takes the options from the session, so the tests and the code under
// test share one options object. Settings made in a test stay in force for its later checks, which
// makes the order of the steps matter. Planes made along the way are collected by tag and deleted
// with the block before the session is torn down.
class FindInclusionTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::Block(100, 60, 40);
    Part::Create(m_session, {ZEMBody(m_body)});
    m_options = m_session->GetGeometricFindOptions();
    ASSERT_NE(m_options, nullptr);
  }
  void TearDown() override {
    for (int32_t entity : m_entities) m_lx.EntityDelete(entity);
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  // Makes a plane at height z that bounds no body and notes its tag for TearDown. Nothing refers
  // to it until a test creates a Reference on it.
  int32_t FreePlane(double z) {
    LX_PLANE_sf_t sf{fx::Axes(fx::Vec(0, 0, z))};
    LX_TAG_t plane = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &plane), 0);
    m_entities.push_back(plane);
    return plane;
  }

  int32_t m_body = 0;
  std::vector<int32_t> m_entities;
  GeometricFindOptions* m_options = nullptr;
};

TEST_F(FindInclusionTest, ARigidFeaturesFacesFollowItsFindModeElseTheOptions) {
  const std::vector<int32_t> faces = fx::Faces(m_body);
  const int32_t featureFace = faces[0], plainFace = faces[1];
  const int feature = toolkittest::MakeFeature({featureFace}, {1}, 1, 7, KWM_feat_rigid_c);
  ASSERT_NE(feature, 0);
  // The rows mean something only if the session finds the feature from this face; otherwise
  // featureFace would act like plainFace and follow the options.
  ASSERT_EQ(m_session->TopolGetRigidFeature(featureFace), feature);
  FeatureProperties properties(m_session->GetFeaturePropertiesAttDefTag(), m_session->GetVersion(),
                               feature);
  // Include and Exclude are each paired with the opposite options setting, so a mode that was
  // ignored would show: Include with false must still give true, and Exclude with true must give
  // false.
  struct Row {
    int mode;
    bool optionsFind, expected;
  } rows[] = {{FeatureProperties::FindModeFollowOptions, true, true},
              {FeatureProperties::FindModeFollowOptions, false, false},
              {FeatureProperties::FindModeInclude, false, true},
              {FeatureProperties::FindModeExclude, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    ASSERT_TRUE(properties.SetFindMode(row.mode));
    m_options->SetFindRPFTopols(row.optionsFind);
    EXPECT_EQ(m_options->ShouldFindIncludeRPFTopol(featureFace), row.expected);
    // A face of no rigid feature follows the options alone.
    EXPECT_EQ(m_options->ShouldFindIncludeRPFTopol(plainFace), row.optionsFind);
  }
  // Marking the feature and switching its modes must leave the solid as built, 240000 in volume.
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), 100.0 * 60 * 40, 1e-6);
}

TEST_F(FindInclusionTest, FreeGeometryNeedsAVirtualGeometryReference) {
  const int32_t listed = FreePlane(50), unlisted = FreePlane(60), bare = FreePlane(70);
  Reference* listedRef = Reference::TestCreate(m_session, listed, nullptr);
  Reference* globalRef = Reference::TestCreate(m_session, unlisted, nullptr);
  ASSERT_TRUE(listedRef != nullptr && globalRef != nullptr);
  EXPECT_TRUE(m_options->ShouldFindIncludeVirtualGeom(bare, nullptr)) << "every one admitted";
  // From here a free plane needs a listed reference; until this call even the bare plane was
  // admitted.
  m_options->SetUseAllVirtualGeoms(false);
  std::vector<Reference*> local{listedRef};
  m_options->SetLocalVirtualGeoms(local);
  EXPECT_TRUE(m_options->ShouldFindIncludeVirtualGeom(listed, nullptr));
  EXPECT_FALSE(m_options->ShouldFindIncludeVirtualGeom(unlisted, nullptr)) << "not listed";
  EXPECT_FALSE(m_options->ShouldFindIncludeVirtualGeom(bare, nullptr)) << "no reference";
  std::vector<Reference*> global{globalRef};
  // The global list adds to the local one: the same plane was refused above, when only listedRef
  // was listed.
  m_options->SetGlobalVirtualGeoms(global);
  EXPECT_TRUE(m_options->ShouldFindIncludeVirtualGeom(unlisted, nullptr));
  // Geometry in use by the body is no free geometry: always taken in.
  const int32_t face = fx::Faces(m_body)[0];
  EXPECT_TRUE(m_options->ShouldFindIncludeVirtualGeom(m_lx.EntityAskGeometry(face), nullptr));
  EXPECT_TRUE(m_options->ShouldFindIncludeVirtualGeom(face, nullptr));
}

}  // namespace
}  // namespace modeltest
