// The first edit through the front: the top face of a block 100 x 60 x 40 dragged up by 10, the
// host's calls in their order (find algorithm, reference, selection, linear drag, configure,
// start, step, update, end), checked on the body: valid, the top's tag kept at z = 50, the volume
// 300,000, the partition's text back after an abort, no kernel memory left outstanding.
#include <lithocore/lx_testing.h>
#include <zem/Slots.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../PartitionTextSupport.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Corpus.h"
#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

const double kPoint[3] = {50, 30, 40};
const double kUp[3] = {0, 0, 1};

// The partition's shape as a text that does not depend on which geometry entities carry it: the
// topology's lines (their tags are kept through an edit) with each geometry's description in
// place of its tag, kernel identifiers left out.
std::string Shape(const std::string& text) {
  std::map<std::string, std::string> geometry;
  std::vector<std::vector<std::string>> topology;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;)
      if (word.rfind("id=", 0) != 0) fields.push_back(word);
    if (fields.size() < 2 || fields[1].rfind("class=", 0) != 0) continue;
    if (std::stoi(fields[1].substr(6)) < 5000) {
      std::string rest;
      for (size_t i = 1; i < fields.size(); ++i) rest += " " + fields[i];
      geometry[fields[0]] = rest;
    } else {
      topology.push_back(fields);
    }
  }
  std::string out;
  for (const std::vector<std::string>& fields : topology) {
    for (const std::string& field : fields) {
      const size_t eq = field.find('=');
      const std::string key = eq == std::string::npos ? "" : field.substr(0, eq);
      const auto found = key == "point" || key == "curve" || key == "surf"
                             ? geometry.find(field.substr(eq + 1))
                             : geometry.end();
      out += " " + (found != geometry.end() ? key + "={" + found->second + "}" : field);
    }
    out += "\n";
  }
  return out;
}

class DragMilestoneA : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_block = fx::Block(100, 60, 40);
    m_top = kwmtest::FaceNear(m_block, 50, 30, 40);
    ASSERT_NE(m_top, 0);
    m_before = Text();
  }
  // The partition's description without its next free identifier, which a roll leaves moved.
  std::string Text() const { return partitiontest::Text(m_block); }
  // The host's calls up to the start: no find (or the session's default one), the top selected,
  // the drag set and configured.
  void ConfigureAndStart(bool noFind = true) {
    StartDragLinear(m_top, kPoint, kUp, noFind);
    m_atStart = Text();
  }
  void Step(double z) {
    const double to[3] = {50, 30, z};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OperationStepDragLinear(to, result);
    ASSERT_EQ(result, 0);
  }

  int32_t m_block = 0, m_top = 0;
  std::string m_before, m_atStart;
};

// Up to the update the road runs through the front: the drag configures and starts, the find
// algorithm may not change while it is set, the step is held as the drag's new position, and an
// abort then an end leave the block as it was, with no kernel memory left behind.
TEST_F(DragMilestoneA, TheRoadRunsToTheUpdateAndAbortsClean) {
  const long memory = LXT_memory_outstanding();
  ConfigureAndStart();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_TRUE(session->OperationGetConfigured(result));
  EXPECT_TRUE(session->OperationGetStarted(result));
  EXPECT_EQ(session->OperationGetType(result), ZEM::OperationTypeDragLinear);
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmRelationBased, result);
  EXPECT_EQ(result, 6);
  EXPECT_EQ(session->OptionGetGeometricFindAlgorithm(result), ZEM::GeometricFindAlgorithmNone);
  Step(50);
  double position[3] = {0, 0, 0};
  session->OperationGetDragPosition(position, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(position[2], 50.0);
  session->OperationAbort(result);
  EXPECT_EQ(result, 0);
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(session->OperationGetStarted(result));
  EXPECT_EQ(Text(), m_atStart);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-9 * 240000);
  EXPECT_EQ(kwmtest::FaceNear(m_block, 50, 30, 40), m_top);
  session->DestroyInteraction();
  session = nullptr;
  EXPECT_EQ(Text(), m_before) << "the session's reference anchoring gone with it";
  EXPECT_EQ(LXT_memory_outstanding(), memory);
}

// ---- The whole edit ----

// The body after the drag: valid, of the volume of a block 100 x 60 x z, its top's tag kept on
// the plane at z.
void ExpectTopAt(int32_t block, int32_t top, double z) {
  EXPECT_TRUE(kwmtest::Valid(block));
  const double volume = 100.0 * 60 * z;
  EXPECT_NEAR(kwmtest::Volume(block), volume, 1e-9 * volume);
  LXUtils lx;
  ASSERT_EQ(lx.TopolAskGeometryClass(top), LX_CLASS_plane);
  EXPECT_NEAR(lx.PlaneAskLocationOfFace(top).z, z, 1e-9);
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, z), top);
}

// The block as built and the block written to STEP and read back: the same edit, the same body.
class DragMilestoneABodies : public DragMilestoneA, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DragMilestoneA::SetUp();
    if (!GetParam()) return;
    m_block = fx::ReadBackFromStep(m_block);
    ASSERT_NE(m_block, 0);
    m_top = kwmtest::FaceNear(m_block, 50, 30, 40);
    m_before = Text();
  }
};

// One step of 10: the model changed by one face change of one transform; the top at z = 50 keeps
// its tag; ending keeps the body, and no kernel memory is left once the session goes.
TEST_P(DragMilestoneABodies, TheTopGoesUpBy10) {
  const long memory = LXT_memory_outstanding();
  ConfigureAndStart();
  Step(50);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  ExpectTopAt(m_block, m_top, 50);
  Interaction* engine = Engine(session);
  double seconds = 0;
  int calls = 0;
  engine->GetInfoCollector().GetGenericTimer(266, seconds, calls);
  EXPECT_EQ(calls, 1) << "one face change";
  EXPECT_EQ(engine->GetTestData().faceChangeParameters[0], std::vector<int32_t>{m_top});
  EXPECT_EQ(engine->GetTestData().faceChangeParameters[2].size(), 1u) << "of one transform";
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);
  ExpectTopAt(m_block, m_top, 50);
  session->DestroyInteraction();
  session = nullptr;
  EXPECT_EQ(LXT_memory_outstanding(), memory);
}

// With the session's default find, the solver-based one, configure finds the block's relations
// from the top level by level; the edit gives the same body.
// Stops at ConfigureManager::CreateTippingData and AddFoundRelations, not built yet.
TEST_F(DragMilestoneA, TheDefaultFindGivesTheSameBody) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_EQ(session->OptionGetGeometricFindAlgorithm(result),
            ZEM::GeometricFindAlgorithmRelationBased);
  ConfigureAndStart(false);
  Step(50);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  ExpectTopAt(m_block, m_top, 50);
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);
  ExpectTopAt(m_block, m_top, 50);
}

INSTANTIATE_TEST_SUITE_P(Bodies, DragMilestoneABodies, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "ReadBackFromStep" : "AsBuilt");
                         });

// Two steps, 5 then 10, give the body that one step of 10 gives; an abort puts back the
// partition's text at the start; exact dragging off gives the same body. Each edit is ended and
// cleared before the next is set.
TEST_F(DragMilestoneA, TwoStepsAbortAndExactDraggingOff) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ConfigureAndStart();
  Step(45);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  ExpectTopAt(m_block, m_top, 45);
  Step(50);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  ExpectTopAt(m_block, m_top, 50);
  const std::string twoSteps = Shape(Text());
  session->OperationAbort(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Text(), m_atStart);
  session->OperationEnd(result);
  session->OperationClear(result);
  ASSERT_EQ(result, 0);

  const auto oneStep = [&](bool exact) {
    ASSERT_EQ(Engine(session)->SetExactDragging(exact), 0);
    ConfigureAndStart();
    Step(50);
    EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    ASSERT_EQ(result, 0);
    ExpectTopAt(m_block, m_top, 50);
    EXPECT_EQ(Shape(Text()), twoSteps) << (exact ? "exact dragging on" : "exact dragging off");
    session->OperationAbort(result);
    EXPECT_EQ(Text(), m_atStart);
    session->OperationEnd(result);
    session->OperationClear(result);
  };
  oneStep(true);
  oneStep(false);
}

// The largest planar face of a real model, moved along its normal by 1% of its size: a valid
// body whose volume changed by the face's area times the distance, or the refusal with the body
// untouched; never an invalid body. These models' largest planar faces meet their neighbours at
// right angles; where neighbours lean (the bearing axis) the change is not the area times the
// distance.
class DragMilestoneAModels : public fronttest::KernelFront,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(DragMilestoneAModels, TheLargestPlanarFaceMovesByOnePercent) {
  const std::vector<LX_TAG_t> bodies = fronttest::ImportCorpusModel(GetParam());
  ASSERT_FALSE(bodies.empty());
  LXUtils lx;
  int32_t body = 0, face = 0;
  double area = 0;
  for (LX_TAG_t b : bodies)
    for (LX_TAG_t f : fx::Faces(b)) {
      double a = 0;
      if (lx.TopolAskGeometryClass(f) == LX_CLASS_plane && lx.FaceEvalMassProps(f, a, 1e-9) &&
          a > area)
        body = b, face = f, area = a;
    }
  ASSERT_NE(face, 0);
  const double volume = kwmtest::Volume(body);
  const Dir normal = lx.PlaneAskOrientedNormal(face);
  const Vec at = lx.PlaneAskLocationOfFace(face);
  const double distance = 0.01 * std::sqrt(area);
  const double point[3] = {at.x, at.y, at.z};
  const double direction[3] = {normal.x, normal.y, normal.z};
  const double to[3] = {at.x + distance * normal.x, at.y + distance * normal.y,
                        at.z + distance * normal.z};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
  session->AddSelectedReference(session->CreateReference(face, 0, result), result);
  session->OperationSetDragLinear(point, direction, point, result);
  ASSERT_EQ(result, 0);
  ASSERT_TRUE(session->OperationConfigure(result)) << result;
  session->OperationStart(result);
  ASSERT_EQ(result, 0);
  const std::string text = fx::Describe(lx.EntityAskPartition(body));
  session->OperationStepDragLinear(to, result);
  const ZEM::UpdateStatus status = session->OperationUpdate(result);
  EXPECT_TRUE(kwmtest::Valid(body)) << "never an invalid body";
  if (result == 0) {
    EXPECT_EQ(status, ZEM::UpdateStatusModelChanged);
    EXPECT_NEAR(kwmtest::Volume(body) - volume, area * distance, 1e-6 * volume);
  } else {
    EXPECT_NEAR(kwmtest::Volume(body), volume, 1e-9 * volume) << "refused: " << result;
    EXPECT_EQ(fx::Describe(lx.EntityAskPartition(body)), text);
  }
  session->OperationEnd(result);
}

INSTANTIATE_TEST_SUITE_P(Models, DragMilestoneAModels,
                         ::testing::Values("MODERN_Refrigerator_1", "MODERN_MVCooker_1",
                                           "MODERN_Table_1"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param);
                         });

}  // namespace
