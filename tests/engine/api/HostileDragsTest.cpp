// A host that misbehaves, through the front only: two sessions on one body, a selection left
// from the last drag, references to what is no entity, sessions that go mid-drag, values that
// are not numbers, a body deleted under the drag, steps that change nothing and a refused
// snapshot. Each case runs the host's calls on a block 100 x 60 x 40 and is checked for the codes
// the calls answered and for the block after them: valid and of the volume expected, or gone.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <zem/SnapshotRepresentation.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kBlock = 100.0 * 60 * 40;
// The volume of a case whose block the host deleted.
constexpr double kGone = -1.0;

class HostileDrags;

struct Case {
  const char* name;
  // The host's calls; each call it makes adds "name=code" to the log.
  std::function<void(HostileDrags&)> run;
  std::string log;
  double volume;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HostileDrags : public fronttest::KernelFront, public ::testing::WithParamInterface<Case> {
 public:
  void SetUp() override {
    KernelFront::SetUp();
    block = fx::Block(100, 60, 40);
    top = kwmtest::FaceNear(block, 50, 30, 40);
    bottom = kwmtest::FaceNear(block, 50, 30, 0);
    ASSERT_NE(top, 0);
    ASSERT_NE(bottom, 0);
    a = session;
    b = NewSession(result);
    ASSERT_EQ(result, 0);
  }

  void Log(const std::string& call, int code) {
    log += (log.empty() ? "" : " ") + call + "=" + std::to_string(code);
  }
  // A reference of the session to the entity, selected unless told otherwise; its tag.
  int Select(ZEM::Interface* s, const char* name, int entity, bool select = true) {
    const int reference = s->CreateReference(entity, 0, result);
    Log(std::string(name) + ".reference", result);
    if (select && reference != 0) {
      s->AddSelectedReference(reference, result);
      Log(std::string(name) + ".select", result);
    }
    return reference;
  }
  // A linear drag of what is selected, set, configured and started without a find.
  void Start(ZEM::Interface* s, const char* name, const double point[3],
             const double direction[3]) {
    const std::string n(name);
    s->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    s->OperationSetDragLinear(point, direction, point, result);
    Log(n + ".set", result);
    if (result != 0) return;
    s->OperationConfigure(result);
    Log(n + ".configure", result);
    s->OperationStart(result);
    Log(n + ".start", result);
  }
  // The top of the block selected and dragged along z.
  void StartTop(ZEM::Interface* s, const char* name) {
    Select(s, name, top);
    Start(s, name, kTopPoint, kUp);
  }
  // The started drag stepped to z, updated and ended.
  void FinishAt(ZEM::Interface* s, const char* name, double z) {
    Step(s, name, 50, 30, z);
    Update(s, name);
    End(s, name);
  }
  // The bottom selected and dragged down by 10, cleared first of the edit before.
  void DragBottomDown(ZEM::Interface* s, const char* name) {
    s->OperationClear(result);
    Log(std::string(name) + ".clear", result);
    Select(s, name, bottom);
    const double at[3] = {50, 30, 0}, down[3] = {0, 0, -1};
    Start(s, name, at, down);
    FinishAt(s, name, -10);
  }
  void Step(ZEM::Interface* s, const char* name, double x, double y, double z) {
    const double to[3] = {x, y, z};
    s->OperationStepDragLinear(to, result);
    Log(std::string(name) + ".step", result);
  }
  // The update's result and status, as "result/status".
  void Update(ZEM::Interface* s, const char* name) {
    const ZEM::UpdateStatus status = s->OperationUpdate(result);
    log += std::string(log.empty() ? "" : " ") + name + ".update=" + std::to_string(result) + "/" +
           std::to_string(status);
  }
  void End(ZEM::Interface* s, const char* name) {
    s->OperationEnd(result);
    Log(std::string(name) + ".end", result);
  }
  void Abort(ZEM::Interface* s, const char* name) {
    s->OperationAbort(result);
    Log(std::string(name) + ".abort", result);
  }

  static constexpr double kTopPoint[3] = {50, 30, 40};
  static constexpr double kUp[3] = {0, 0, 1};

  int32_t block = 0, top = 0, bottom = 0;
  ZEM::Interface* a = nullptr;  // the test's session
  ZEM::Interface* b = nullptr;  // a second session of the same process
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::string log;
};

TEST_P(HostileDrags, AnswersItsCodesAndLeavesTheBlockAsExpected) {
  const Case& c = GetParam();
  c.run(*this);
  EXPECT_EQ(log, c.log);
  if (c.volume == kGone) {
    EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 0), 0) << "the deleted block stays deleted";
    return;
  }
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), c.volume, 1e-9 * c.volume);
}

// A direction or point of the drag with one bad coordinate, given at the set.
Case BadSet(const char* name, int which, double value) {
  return {name,
          [which, value](HostileDrags& h) {
            h.Select(h.a, "a", h.top);
            double point[3] = {50, 30, 40}, direction[3] = {0, 0, 1}, dragPoint[3] = {50, 30, 40};
            double* inputs[3] = {point, direction, dragPoint};
            inputs[which][2] = value;
            h.a->OperationSetDragLinear(point, direction, dragPoint, h.result);
            h.Log("a.set", h.result);
            h.a->OperationConfigure(h.result);
            h.Log("a.configure", h.result);
          },
          "a.reference=0 a.select=0 a.set=1 a.configure=29", kBlock};
}

// The top dragged along the direction to one position, updated (to the status given) and ended.
Case OneStep(const char* name, std::array<double, 3> direction, std::array<double, 3> to,
             int status, double volume) {
  return {name,
          [direction, to](HostileDrags& h) {
            h.Select(h.a, "a", h.top);
            h.Start(h.a, "a", HostileDrags::kTopPoint, direction.data());
            h.Step(h.a, "a", to[0], to[1], to[2]);
            h.Update(h.a, "a");
            h.End(h.a, "a");
          },
          "a.reference=0 a.select=0 a.set=0 a.configure=0 a.start=0 a.step=0 a.update=0/" +
              std::to_string(status) + " a.end=0",
          volume};
}

// The top front edge, or its vertex at the origin's side, dragged up by 10: the top follows, and
// no old tag is lost.
Case TopologyDrag(const char* name, bool vertex) {
  return {name,
          [vertex](HostileDrags& h) {
            const std::vector<int> tags = kwmtest::AllTags(h.block);
            const int front = kwmtest::FaceNear(h.block, 50, 0, 20);
            const int left = kwmtest::FaceNear(h.block, 0, 30, 20);
            const int edge = kwmtest::EdgeBetween(h.top, front);
            ASSERT_NE(edge, 0);
            int entity = edge;
            if (vertex) {
              LX_TAG_t ends[2] = {0, 0}, others[2] = {0, 0};
              ASSERT_EQ(LX_EDGE_ask_vertices(edge, ends), 0);
              ASSERT_EQ(LX_EDGE_ask_vertices(kwmtest::EdgeBetween(h.top, left), others), 0);
              entity = ends[0] == others[0] || ends[0] == others[1] ? ends[0] : ends[1];
            }
            const double at[3] = {vertex ? 0.0 : 50.0, 0, 40};
            h.Select(h.a, "a", entity);
            h.Start(h.a, "a", at, HostileDrags::kUp);
            h.Step(h.a, "a", at[0], 0, 50);
            h.Update(h.a, "a");
            h.End(h.a, "a");
            EXPECT_TRUE(kwmtest::AllLive(tags));
            kwmtest::ExpectPlane(h.top, 0, 0, 1, 50);
          },
          "a.reference=0 a.select=0 a.set=0 a.configure=0 a.start=0 a.step=0 a.update=0/3 a.end=0",
          100.0 * 60 * 50};
}

const Case kCases[] = {
    // Two sessions on one body: the second start waits for the first edit to end, so that no
    // abort rolls back the other session's work.
    {"SecondSessionStartsWhileTheFirstDrags",
     [](HostileDrags& h) {
       h.StartTop(h.a, "a");
       h.StartTop(h.b, "b");
       h.FinishAt(h.a, "a", 50);
       h.Abort(h.b, "b");
     },
     "a.reference=0 a.select=0 a.set=0 a.configure=0 a.start=0 b.reference=0 b.select=0 b.set=0 "
     "b.configure=0 b.start=30 a.step=0 a.update=0/3 a.end=0 b.abort=31",
     100.0 * 60 * 50},
    {"SecondSessionAbortsOnlyItsOwnDrag",
     [](HostileDrags& h) {
       h.StartTop(h.a, "a");
       h.FinishAt(h.a, "a", 50);
       h.Select(h.b, "b", h.top);
       const double at[3] = {50, 30, 50};
       h.Start(h.b, "b", at, HostileDrags::kUp);
       h.Step(h.b, "b", 50, 30, 70);
       h.Update(h.b, "b");
       h.Abort(h.b, "b");
     },
     "a.reference=0 a.select=0 a.set=0 a.configure=0 a.start=0 a.step=0 a.update=0/3 a.end=0 "
     "b.reference=0 b.select=0 b.set=0 b.configure=0 b.start=0 b.step=0 b.update=0/3 b.abort=0",
     100.0 * 60 * 50},
    // The selection outlives the edit: the next drag moves what is still selected, unless the
    // host removes it first.
    {"SecondDragMovesWhatIsStillSelected",
     [](HostileDrags& h) {
       h.StartTop(h.a, "a");
       h.FinishAt(h.a, "a", 50);
       h.DragBottomDown(h.a, "a");
     },
     "a.reference=0 a.select=0 a.set=0 a.configure=0 a.start=0 a.step=0 a.update=0/3 a.end=0 "
     "a.clear=0 a.reference=0 a.select=0 a.set=0 a.configure=0 a.start=0 a.step=0 a.update=0/3 "
     "a.end=0",
     100.0 * 60 * 50},
    {"SecondDragAfterTheFirstSelectionIsRemoved",
     [](HostileDrags& h) {
       const int reference = h.Select(h.a, "a", h.top);
       h.Start(h.a, "a", HostileDrags::kTopPoint, HostileDrags::kUp);
       h.FinishAt(h.a, "a", 50);
       h.a->RemoveSelectedReference(reference, h.result);
       h.Log("a.remove", h.result);
       h.a->RemoveSelectedReference(reference, h.result);
       h.Log("a.removeAgain", h.result);
       h.DragBottomDown(h.a, "a");
     },
     "a.reference=0 a.select=0 a.set=0 a.configure=0 a.start=0 a.step=0 a.update=0/3 a.end=0 "
     "a.remove=0 a.removeAgain=0 a.clear=0 a.reference=0 a.select=0 a.set=0 a.configure=0 "
     "a.start=0 a.step=0 a.update=0/3 a.end=0",
     100.0 * 60 * 60},
    // A reference stands on topology or geometry; the partition and the session's own tag are
    // neither. The body itself may be referenced.
    {"ReferencesToWhatIsNoEntity",
     [](HostileDrags& h) {
       LX_TAG_t partition = 0;
       ASSERT_EQ(LX_ENTITY_ask_partition(h.block, &partition), 0);
       EXPECT_EQ(h.Select(h.a, "partition", partition, false), 0);
       EXPECT_EQ(h.Select(h.a, "session", h.a->GetTag(), false), 0);
       EXPECT_EQ(h.Select(h.a, "otherSession", h.b->GetTag(), false), 0);
       EXPECT_NE(h.Select(h.a, "body", h.block, false), 0);
     },
     "partition.reference=1 session.reference=1 otherSession.reference=1 body.reference=0", kBlock},
    // A session that goes mid-drag takes its edit with it; so does clearing every session.
    {"SessionDestroyedMidDrag",
     [](HostileDrags& h) {
       h.StartTop(h.b, "b");
       h.Step(h.b, "b", 50, 30, 50);
       h.Update(h.b, "b");
       h.b->DestroyInteraction();
       h.b = nullptr;
     },
     "b.reference=0 b.select=0 b.set=0 b.configure=0 b.start=0 b.step=0 b.update=0/3", kBlock},
    {"SessionsClearedMidDrag",
     [](HostileDrags& h) {
       h.StartTop(h.b, "b");
       h.Step(h.b, "b", 50, 30, 50);
       h.Update(h.b, "b");
       ZEM::Interface::ClearInteractions();
       h.a = h.b = nullptr;
     },
     "b.reference=0 b.select=0 b.set=0 b.configure=0 b.start=0 b.step=0 b.update=0/3", kBlock},
    // Values that are no numbers, or whose length overflows, are refused at the set and at the
    // step; the drag keeps its last position.
    BadSet("NaNDirection", 1, kNaN),
    BadSet("InfiniteDirection", 1, kInf),
    BadSet("HugeDirection", 1, 1e300),
    BadSet("NaNLinePoint", 0, kNaN),
    BadSet("InfiniteDragPoint", 2, -kInf),
    {"NaNAndInfiniteSteps",
     [](HostileDrags& h) {
       h.StartTop(h.a, "a");
       h.Step(h.a, "a", 50, 30, kNaN);
       h.Step(h.a, "a", kInf, 30, 50);
       double position[3] = {0, 0, 0};
       h.a->OperationGetDragPosition(position, h.result);
       EXPECT_EQ(position[2], 40.0) << "the drag kept its position";
       h.Abort(h.a, "a");
     },
     "a.reference=0 a.select=0 a.set=0 a.configure=0 a.start=0 a.step=1 a.step=1 a.abort=0",
     kBlock},
    // A zero direction is the z axis, as every direction made from a zero vector.
    OneStep("ZeroDirectionIsTheZAxis", {0, 0, 0}, {50, 30, 45}, 3, 100.0 * 60 * 45),
    // The host deletes the block mid-drag: the drag answers that its face is gone, and no update
    // brings the block back.
    {"BodyDeletedMidDrag",
     [](HostileDrags& h) {
       h.StartTop(h.a, "a");
       h.Step(h.a, "a", 50, 30, 50);
       h.Update(h.a, "a");
       ASSERT_EQ(LX_ENTITY_delete(1, &h.block), 0);
       h.Step(h.a, "a", 50, 30, 60);
       h.Update(h.a, "a");
       h.End(h.a, "a");
     },
     "a.reference=0 a.select=0 a.set=0 a.configure=0 a.start=0 a.step=0 a.update=0/3 a.step=64 "
     "a.update=64/0 a.end=0",
     kGone},
    // Updates that change nothing say so; one that takes the model back to its start changes it.
    {"StepToTheStartPosition",
     [](HostileDrags& h) {
       h.StartTop(h.a, "a");
       h.Step(h.a, "a", 50, 30, 40);
       h.Update(h.a, "a");
       h.End(h.a, "a");
     },
     "a.reference=0 a.select=0 a.set=0 a.configure=0 a.start=0 a.step=0 a.update=0/2 a.end=0",
     kBlock},
    {"StepBackToTheStart",
     [](HostileDrags& h) {
       h.StartTop(h.a, "a");
       h.Step(h.a, "a", 50, 30, 50);
       h.Update(h.a, "a");
       h.Step(h.a, "a", 50, 30, 40);
       h.Update(h.a, "a");
       h.Update(h.a, "a");
       h.End(h.a, "a");
     },
     "a.reference=0 a.select=0 a.set=0 a.configure=0 a.start=0 a.step=0 a.update=0/3 a.step=0 "
     "a.update=0/3 a.update=0/2 a.end=0",
     kBlock},
    OneStep("DragAlongTheFacesOwnPlane", {1, 0, 0}, {60, 30, 40}, 2, kBlock),
    // An edge or a vertex of the top dragged up: it stays on the faces that meet there, so the
    // top rises with it.
    TopologyDrag("EdgeDragged", false),
    TopologyDrag("VertexDragged", true),
    // A free plane, no face of the block, dragged up: the plane moves and the block stays.
    {"FreeSurfaceDragged",
     [](HostileDrags& h) {
       LX_PLANE_sf_t sf{{{{0, 0, 70}}, {{0, 0, 1}}, {{1, 0, 0}}}};
       LX_TAG_t plane = 0;
       ASSERT_EQ(LX_PLANE_create(&sf, &plane), 0);
       const double at[3] = {0, 0, 70};
       h.Select(h.a, "a", plane);
       h.Start(h.a, "a", at, HostileDrags::kUp);
       h.Step(h.a, "a", 0, 0, 80);
       h.Update(h.a, "a");
       h.End(h.a, "a");
       LX_PLANE_sf_t moved{};
       ASSERT_EQ(LX_PLANE_ask(plane, &moved), 0);
       EXPECT_NEAR(moved.basis_set.location.coord[2], 80, 1e-9);
       kwmtest::ExpectPlane(h.top, 0, 0, 1, 40);
     },
     "a.reference=0 a.select=0 a.set=0 a.configure=0 a.start=0 a.step=0 a.update=0/3 a.end=0",
     kBlock},
    // A refused snapshot is logged as one line of bounded length, not as its whole text.
    {"RefusedSnapshotIsLoggedBounded",
     [](HostileDrags& h) {
       ZEM::SnapshotRepresentation text;
       text.SetCharRep(("<Interaction " + std::string(100000, 'x')).c_str());
       ::testing::internal::CaptureStderr();
       ZEM::Interface* made =
           ZEM::Interface::CreateInteractionFromXML(ZEM::Version_15_03, text, h.result);
       const std::string logged = ::testing::internal::GetCapturedStderr();
       h.Log("load", h.result);
       EXPECT_EQ(made, nullptr);
       EXPECT_NE(logged.find("occurred parsing XML string '<Interaction xxx"), std::string::npos)
           << logged;
       EXPECT_LT(logged.size(), 400u);
     },
     "load=5", kBlock},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileDrags, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
