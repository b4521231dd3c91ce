// Every drag kind through the front, on the block 100 x 60 x 40 and on two real models: the
// largest planar face dragged within a plane along its normal, turned about a line in it and
// moved by a transform. Each drag is configured, started, stepped and updated: the body stays
// valid, its volume changes as the motion says (or the refusal leaves it as it was), the face
// keeps its tag, and the abort gives the body back as it was.
#include <lithocore/lx_testing.h>
#include <zem/Slots.h>

#include <cmath>
#include <string>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"

namespace {

namespace fx = zem::fixtures;
using ZEMUNIT015::Dir;
using ZEMUNIT015::LXUtils;
using ZEMUNIT015::Vec;

// Parameterized test in which Load picks the body and face, and the test body then derives a small
// motion from the face's own size and normal. The kind is read twice, to set the operation and to
// step it, and both branches have to agree because a step belongs to the drag that was set. The
// update's result splits the checks: a success is measured against a closed-form change, a refusal
// against the starting volume. Both paths end in the abort. The enumerators' order matters, since
// NameOf uses their values as indices into its name table.
enum class Kind { Planar, Rotate, ByTransform };

struct Case {
  const char* body;  // "Block" or a corpus model
  Kind kind;
};

std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
  const char* kinds[] = {"Planar", "Rotate", "ByTransform"};
  return std::string(info.param.body) + "_" + kinds[static_cast<int>(info.param.kind)];
}

// Holds what Load found; a zero m_face means no planar face was met, and m_area is the largest
// area so far.
class DragsThroughFront : public fronttest::KernelFront,
                          public ::testing::WithParamInterface<Case> {
 protected:
  // The body of the case and its largest planar face.
  void Load() {
    const std::string name = GetParam().body;
    std::vector<LX_TAG_t> bodies;
    if (name == "Block")
      bodies = {fx::Block(100, 60, 40)};
    else
      bodies = fronttest::ImportCorpusModel(name.c_str());
    ASSERT_FALSE(bodies.empty());
    for (LX_TAG_t b : bodies)
      for (LX_TAG_t f : fx::Faces(b)) {
        double a = 0;
        // The class test comes first, so areas are computed only for planes, and a is read only
        // after the call has filled it. The strict comparison keeps the first of equal faces, such
        // as the block's two of 100 x 60.
        if (m_lx.TopolAskGeometryClass(f) == LX_CLASS_plane && m_lx.FaceEvalMassProps(f, a, 1e-9) &&
            a > m_area)
          m_body = b, m_face = f, m_area = a;
      }
    ASSERT_NE(m_face, 0);
  }

  LXUtils m_lx;
  int32_t m_body = 0, m_face = 0;
  double m_area = 0;
};

TEST_P(DragsThroughFront, TheLargestPlaneDragsAndTheAbortGivesTheBodyBack) {
  Load();
  const double volume = kwmtest::Volume(m_body);
  const Dir normal = m_lx.PlaneAskOrientedNormal(m_face);
  Vec at;
  Dir outward;
  m_lx.FaceEvalMidPointAndNormal(m_face, at, outward);
  // Being square to the normal, this direction serves two kinds: it is the line in the face to
  // turn about, and the plane square to it contains the move from point to to.
  const Dir across = Dir::AnyPerpendicular(normal);
  // Scales the move to the face: on the block, sqrt(6000) is about 77.46, so the face moves about
  // 0.775.
  const double distance = 0.01 * std::sqrt(m_area);
  const double point[3] = {at.x, at.y, at.z};
  const double along[3] = {across.x, across.y, across.z};
  const double to[3] = {at.x + distance * normal.x, at.y + distance * normal.y,
                        at.z + distance * normal.z};
  const double angle = 0.005;

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // With no find, only the selected face moves, which the expected volumes rely on.
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
  session->AddSelectedReference(session->CreateReference(m_face, 0, result), result);
  ASSERT_EQ(result, 0);
  const Kind kind = GetParam().kind;
  if (kind == Kind::Planar)
    session->OperationSetDragPlanar(point, along, point, result);
  else if (kind == Kind::Rotate)
    session->OperationSetDragRotate(point, along, result);
  else
    session->OperationSetDragByTransform(result);
  ASSERT_EQ(result, 0);
  ASSERT_TRUE(session->OperationConfigure(result)) << result;
  session->OperationStart(result);
  ASSERT_EQ(result, 0);
  // Taken after the start and before the step, so the abort is compared with the state at the
  // start.
  const std::string text = fx::Describe(m_lx.EntityAskPartition(m_body));

  if (kind == Kind::Planar) {
    session->OperationStepDragPlanar(to, result);
  } else if (kind == Kind::Rotate) {
    session->OperationStepDragRotate(angle, result);
  } else {
    const double move[4][4] = {{1, 0, 0, distance * normal.x},
                               {0, 1, 0, distance * normal.y},
                               {0, 0, 1, distance * normal.z},
                               {0, 0, 0, 1}};
    session->OperationStepDragByTransform(move, result);
  }
  ASSERT_EQ(result, 0);
  const ZEM::UpdateStatus status = session->OperationUpdate(result);
  EXPECT_TRUE(kwmtest::Valid(m_body)) << "never an invalid body";
  if (result == 0) {
    EXPECT_EQ(status, ZEM::UpdateStatusModelChanged);
    const std::vector<LX_TAG_t> faces = fx::Faces(m_body);
    EXPECT_NE(std::find(faces.begin(), faces.end(), m_face), faces.end()) << "the tag is kept";
    if (kind == Kind::Rotate) {
      const Dir turned = m_lx.PlaneAskOrientedNormal(m_face);
      // Rounding can put the dot product just above 1, where acos would give NaN.
      EXPECT_NEAR(std::acos(std::min(1.0, Vec::Dot(turned, normal))), angle, 1e-9);
      // Turning about the middle of a rectangle gains on one side the wedge it loses on the other;
      // a real model's face need not be so symmetric.
      if (GetParam().body == std::string("Block")) {
        EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume)
            << "the top turned about its middle line";
      }
    } else {
      // The face sweeps a prism: 6000 x 0.775, about 4648, on the block.
      EXPECT_NEAR(kwmtest::Volume(m_body) - volume, m_area * distance, 1e-6 * volume);
    }
  } else {
    EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume) << "refused: " << result;
    EXPECT_NE(GetParam().body, std::string("Block")) << "the block's top always moves";
  }
  session->OperationAbort(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(fx::Describe(m_lx.EntityAskPartition(m_body)), text) << "the abort restores";
  EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);
}

INSTANTIATE_TEST_SUITE_P(Bodies, DragsThroughFront,
                         ::testing::Values(Case{"Block", Kind::Planar}, Case{"Block", Kind::Rotate},
                                           Case{"Block", Kind::ByTransform},
                                           Case{"MODERN_Refrigerator_1", Kind::Planar},
                                           Case{"MODERN_Refrigerator_1", Kind::Rotate},
                                           Case{"MODERN_Refrigerator_1", Kind::ByTransform},
                                           Case{"MODERN_Table_1", Kind::Planar},
                                           Case{"MODERN_Table_1", Kind::Rotate},
                                           Case{"MODERN_Table_1", Kind::ByTransform}),
                         NameOf);

}  // namespace
