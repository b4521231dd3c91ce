// Which faces count as b-surface blends: a b-surface face with two blend unders only. A block
// whose faces are all b-surfaces has none (no blend between them), and neither a plane, a
// cylinder fillet nor an edge is one; the outputs are left as they were.
#include <gtest/gtest.h>

#include <lithocore/lx.h>

#include <vector>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"
#include "model/base/Part.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

TEST_F(SessionTest, OnlyABsurfaceWithTwoBlendUndersIsABsurfaceBlend) {
  const int32_t nurbs = kwmtest::NurbsBlock();
  const int32_t filleted = fx::FilletedBlock(5);
  ASSERT_TRUE(nurbs != 0 && filleted != 0);
  Part::Create(m_session, {ZEMBody(nurbs), ZEMBody(filleted)});
  const std::vector<int32_t> freeForm = kwmtest::FacesOfClass(nurbs, LX_CLASS_bsurf);
  ASSERT_EQ(freeForm.size(), 6u);
  const std::vector<int32_t> fillets = kwmtest::FacesOfClass(filleted, LX_CLASS_cyl);
  const std::vector<int32_t> planes = kwmtest::FacesOfClass(filleted, LX_CLASS_plane);
  ASSERT_TRUE(!fillets.empty() && !planes.empty());
  std::vector<int32_t> unders{7};
  double radius = -1;
  for (int32_t entity : {freeForm[0], freeForm[5], fillets[0], planes[0], fx::Edges(nurbs)[0]}) {
    SCOPED_TRACE(entity);
    EXPECT_FALSE(m_session->IsBsurfaceBlendFace(entity, &unders, &radius));
    EXPECT_EQ(unders, std::vector<int32_t>{7});
    EXPECT_EQ(radius, -1);
  }
  for (int32_t body : {nurbs, filleted}) EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(nurbs), 100.0 * 60 * 40, 1e-3);
  LXUtils lx;
  lx.EntityDelete(nurbs);
  lx.EntityDelete(filleted);
}

}  // namespace
}  // namespace modeltest
