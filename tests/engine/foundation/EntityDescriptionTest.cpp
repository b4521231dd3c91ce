// Entity descriptions and the face-plane side test, on real bodies.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include "fixtures/Fixtures.h"
#include "foundation/Predicates.h"
#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// Every kernel array asked for is released again.
class KernelEntities : public ::testing::Test {
 protected:
  void SetUp() override { m_memory = LXT_memory_outstanding(); }
  void TearDown() override { EXPECT_EQ(LXT_memory_outstanding(), m_memory); }

  fx::KernelSession session;
  long m_memory = 0;
};

TEST_F(KernelEntities, DescribeEntity) {
  EXPECT_EQ(DescribeEntity(0), "Null");
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t face = fx::Faces(block).front();
  const std::string text = DescribeEntity(face);
  EXPECT_EQ(text.rfind("F(", 0), 0u) << text;
  EXPECT_NE(text.find("plane"), std::string::npos) << text;

  LXUtils lx;
  std::string kind, geometryName;
  int32_t identifier = -1, geometryTag = -1;
  DescribeEntityKind(face, kind, identifier, geometryName, geometryTag);
  EXPECT_EQ(geometryTag, lx.EntityAskGeometry(face));
  EXPECT_EQ(identifier, lx.EntityAskIdentifier(face));
  EXPECT_EQ(text, FormatString("F(%d)[%d]plane(%d)", face, identifier, geometryTag));

  DescribeEntityKind(block, kind, identifier, geometryName, geometryTag);
  EXPECT_EQ(kind, "B");
  EXPECT_EQ(geometryName, "null");
  EXPECT_EQ(geometryTag, 0);
  DescribeEntityKind(fx::Edges(block).front(), kind, identifier, geometryName, geometryTag);
  EXPECT_EQ(kind, "E");
  EXPECT_EQ(geometryName, "line");
  DescribeEntityKind(lx.EntityAskGeometry(face), kind, identifier, geometryName, geometryTag);
  EXPECT_EQ(kind, "C");
  EXPECT_EQ(geometryName, "plane");
  DescribeEntityKind(fx::Loops(face).front(), kind, identifier, geometryName, geometryTag);
  EXPECT_EQ(kind, "?");

  LX_TAG_t dead = fx::Block();
  ASSERT_EQ(LX_ENTITY_delete(1, &dead), 0);
  EXPECT_EQ(DescribeEntity(dead), "Null");
  geometryName.clear();
  DescribeEntityKind(dead, kind, identifier, geometryName, geometryTag);
  EXPECT_EQ(geometryName, "entity failed EntityIs test");
  EXPECT_EQ(identifier, 0);
}

TEST_F(KernelEntities, FacePlaneOnNormalSide) {
  // The block's faces at z = 0 (normal -z) and z = 30 (normal +z).
  const LX_TAG_t block = fx::Block(10, 20, 30);
  LXUtils lx;
  LX_TAG_t bottom = 0, top = 0;
  for (const LX_TAG_t face : fx::Faces(block)) {
    if (lx.EntityAskGeometryClass(face) != LX_CLASS_plane) continue;
    const Dir n = lx.PlaneAskOrientedNormal(face);
    if (n.z < -0.5) bottom = face;
    if (n.z > 0.5) top = face;
  }
  ASSERT_NE(bottom, 0);
  ASSERT_NE(top, 0);
  EXPECT_NEAR(lx.PlaneAskLocationOfFace(top).z, 30.0, 1e-12);
  EXPECT_TRUE(IsFacePlaneOnNormalSide(bottom, bottom));
  EXPECT_FALSE(IsFacePlaneOnNormalSide(bottom, top));
  EXPECT_TRUE(IsFacePlaneOnNormalSide(top, bottom) == false);
  // A reversed sheet's face runs against its plane.
  const LX_TAG_t down = fx::Faces(fx::Sheet(true)).front();
  EXPECT_LT(lx.PlaneAskOrientedNormal(down).z, 0.0);
  EXPECT_TRUE(IsFacePlaneOnNormalSide(down, bottom));
  EXPECT_FALSE(IsFacePlaneOnNormalSide(down, top));
}

}  // namespace
