// Whole-body operations the kernel offers through ZEMBody: partitions, types, checks, regions,
// imprint, sweep, thicken, transform and sheet bodies from faces.
#include "ToolkitTestSupport.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"

namespace toolkittest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

class BodyKernelOperations : public ToolkitTest {};

int32_t TypeOf(int32_t body) {
  int type = 0;
  EXPECT_EQ(LX_BODY_ask_type(body, &type), 0);
  return type;
}

TEST_F(BodyKernelOperations, PartitionTypeAndCheck) {
  const ZEMBody block(fx::Block());
  // A valid block: no fault, and the count is left as it was.
  int32_t count = -1;
  LX_check_fault_t* faults = nullptr;
  EXPECT_TRUE(block.CheckValidity(&count, &faults));
  EXPECT_EQ(count, -1);
  EXPECT_EQ(faults, nullptr);
  // A type the contents do not fit is refused; general always fits.
  EXPECT_FALSE(block.SetType(5604));
  EXPECT_TRUE(block.SetType(5605));
  EXPECT_EQ(TypeOf(block.GetTag()), 5605);

  LX_TAG_t partition = 0;
  ASSERT_EQ(LX_PARTITION_create_empty(&partition), 0);
  EXPECT_TRUE(block.ChangePartition(kVersion, partition));
  LX_TAG_t now = 0;
  EXPECT_EQ(LX_ENTITY_ask_partition(block.GetTag(), &now), 0);
  EXPECT_EQ(now, partition);
  // A tag that is no body answers true without a call.
  EXPECT_TRUE(ZEMBody(fx::Faces(block.GetTag()).front()).ChangePartition(kVersion, partition));
}

TEST_F(BodyKernelOperations, ImprintSweepThickenTransform) {
  const ZEMBody block(fx::Block());
  LX_PLANE_sf_t plane{fx::Axes(fx::Vec(5, 0, 0))};
  plane.basis_set.axis = fx::Vec(1, 0, 0);
  plane.basis_set.ref_direction = fx::Vec(0, 1, 0);
  LX_TAG_t cutter = 0;
  ASSERT_EQ(LX_PLANE_create(&plane, &cutter), 0);
  EXPECT_TRUE(block.ImprintPlane(cutter));
  EXPECT_GT(fx::Faces(block.GetTag()).size(), 6u);

  // Each edge of the wire with the face it swept, along direction * distance.
  const ZEMBody wire(fx::LWire());
  std::vector<std::pair<int32_t, int32_t>> pairs;
  EXPECT_TRUE(wire.Sweep(Vec(0, 0, 2), 3, pairs));
  EXPECT_EQ(pairs.size(), 3u);
  for (const auto& [edge, face] : pairs) {
    int edgeClass = 0;
    int faceClass = 0;
    EXPECT_EQ(LX_ENTITY_ask_class(edge, &edgeClass), 0);
    EXPECT_EQ(LX_ENTITY_ask_class(face, &faceClass), 0);
    EXPECT_EQ(edgeClass, LX_CLASS_edge);
    EXPECT_EQ(faceClass, LX_CLASS_face);
  }

  const ZEMBody sheet(fx::Sheet(false));
  EXPECT_TRUE(sheet.Thicken(2, 0, 1e-6));
  EXPECT_EQ(TypeOf(sheet.GetTag()), 5601);

  const std::vector<LX_TAG_t> faces = fx::Faces(block.GetTag());
  LX_VECTOR_t shift = fx::Vec(1, 0, 0);
  LX_TAG_t translation = 0;
  ASSERT_EQ(LX_TRANSF_create_translation(&shift, &translation), 0);
  EXPECT_TRUE(block.Transform(translation, 1e-6));
  EXPECT_EQ(fx::Faces(block.GetTag()), faces);
  EXPECT_FALSE(ZEMBody(999999).Transform(translation, 1e-6));
}

TEST_F(BodyKernelOperations, SheetBodiesFromFacesAndRegions) {
  const ZEMBody block(fx::Block());
  const std::vector<LX_TAG_t> faces = fx::Faces(block.GetTag());
  std::vector<ZEMBody> sheets;
  EXPECT_FALSE(MakeSheetBodiesFromFaces({}, nullptr, nullptr, sheets));
  EXPECT_TRUE(sheets.empty());
  EXPECT_TRUE(MakeSheetBodiesFromFaces({faces[0]}, nullptr, nullptr, sheets));
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(TypeOf(sheets[0].GetTag()), 5602);
  EXPECT_EQ(fx::Faces(block.GetTag()), faces) << "the faces stay where they were";
  const ZEMBody one = MakeSheetBodyFromFace(faces[1]);
  EXPECT_TRUE(one.IsValid());
  EXPECT_FALSE(MakeSheetBodyFromFace(999999).IsValid());

  // A minimum body takes in a wire through its region.
  LX_POINT_sf_t point{fx::Vec(50, 0, 0)};
  LX_TAG_t p = 0;
  ASSERT_EQ(LX_POINT_create(&point, &p), 0);
  const ZEMBody minimum = MakeMinimumBodyFromPoint(p);
  ASSERT_TRUE(minimum.IsValid());
  EXPECT_TRUE(minimum.CombineRegions(kVersion, fx::LWire()));
  EXPECT_FALSE(ZEMBody(999999).CombineRegions(kVersion, fx::LWire()));
}

}  // namespace
}  // namespace toolkittest
