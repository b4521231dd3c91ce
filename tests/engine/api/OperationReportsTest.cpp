// What the host is told of the updates of its drag: the small changes measured against its
// criteria, with their codes before the operation is configured or with reporting off, and the
// lumps the updates changed, only while the operation is started.
#include <zem/Slots.h>
#include <zemtest/RecordingTestDataHandler.h>

#include <set>
#include <string>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

const double kPoint[3] = {50, 30, 40};
const double kUp[3] = {0, 0, 1};

class OperationReports : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_block = fx::Block(100, 60, 40);
    m_top = kwmtest::FaceNear(m_block, 50, 30, 40);
    ASSERT_NE(m_top, 0);
    for (auto set : {&ZEM::SmallChangeData::SetDistance, &ZEM::SmallChangeData::SetAngle1,
                     &ZEM::SmallChangeData::SetAngle2, &ZEM::SmallChangeData::SetRadius1,
                     &ZEM::SmallChangeData::SetRadius2, &ZEM::SmallChangeData::SetHalfAngle})
      (m_criteria.*set)(1e-6);
  }
  // No find, the top selected and dragged; configured when asked, then started.
  void SetDrag() {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    ASSERT_EQ(result, 0);
    const int reference = session->CreateReference(m_top, 0, result);
    ASSERT_EQ(result, 0);
    session->AddSelectedReference(reference, result);
    ASSERT_EQ(result, 0);
    session->OperationSetDragLinear(kPoint, kUp, kPoint, result);
    ASSERT_EQ(result, 0);
  }
  void ConfigureAndStart() {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ASSERT_TRUE(session->OperationConfigure(result));
    ASSERT_EQ(result, 0);
    session->OperationStart(result);
    ASSERT_EQ(result, 0);
  }
  ZEM::ResultType SmallChanges(ZEM::SmallChangeReport& report) {
    ZEM::ResultType result = static_cast<ZEM::ResultType>(77);
    session->OperationGetSmallChangeReport(m_criteria, report, result);
    return result;
  }

  int32_t m_block = 0, m_top = 0;
  ZEM::SmallChangeData m_criteria;
};

// Reporting off: 5; on but not configured: 32. Once the top went up by 5e-7 the update reported
// its counts to the harness, and the query finds the one small distance of the top and makes it
// the face that moved.
TEST_F(OperationReports, TheSmallChangesOfTheDrag) {
  ZEM::SmallChangeReport report;
  EXPECT_EQ(SmallChanges(report), 5) << "reporting is off";
  Interaction* engine = Engine(session);
  engine->SetSmallChangeReportingFlag(true);
  SetDrag();
  EXPECT_EQ(SmallChanges(report), 32) << "not configured";
  ConfigureAndStart();
  const double to[3] = {50, 30, 40 + 5e-7};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OperationStepDragLinear(to, result);
  ASSERT_EQ(result, 0);
  ZEMTest::RecordingTestDataHandler harness;
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  ASSERT_EQ(result, 0);
  // The solve places the top within the modelling tolerance of the drag.
  const double moved = LXUtils().PlaneAskLocationOfFace(m_top).z - 40;
  EXPECT_NEAR(moved, 5e-7, 1e-6);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  // The kernel's volume is good to about 1e-3 here.
  const double volume = 100.0 * 60 * (40 + moved);
  EXPECT_NEAR(kwmtest::Volume(m_block), volume, 1e-7 * volume);
  ASSERT_EQ(harness.CountInfo(ZEM::TestDataCallbackHandler::TestInfoTypeSmallChangeCounts), 1);
  for (const auto& info : harness.Infos())
    if (info.type == ZEM::TestDataCallbackHandler::TestInfoTypeSmallChangeCounts) {
      EXPECT_EQ(info.texts, (std::vector<std::string>{"1", "0", "0", "0", "0", "0"}));
    }

  EXPECT_EQ(SmallChanges(report), 0);
  EXPECT_EQ(report.GetDistanceCount(), 1);
  EXPECT_EQ(report.GetAngle1Count() + report.GetAngle2Count() + report.GetRadius1Count() +
                report.GetRadius2Count() + report.GetHalfAngleCount(),
            0);
  ASSERT_EQ(report.GetSmallChangeDataArray().GetSize(), 1);
  const ZEM::SmallChangeData& change = report.GetSmallChangeDataArray().GetAt(0);
  EXPECT_EQ(change.GetOriginalEntityTag(), m_top);
  EXPECT_EQ(change.GetProductEntityTag(), m_top);
  EXPECT_NEAR(change.GetDistance(), moved, 1e-10);
  EXPECT_EQ(change.GetAngle1(), 0.0) << "a measure not reported reads 0";
  EXPECT_EQ(engine->GetFacesThatMoved(), std::set<int32_t>{m_top});
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);
}

// Not started: 31 and the record untouched. Started: the lumps of the last update, in order,
// their method pairs split into two arrays; an update empties them, and an earlier code stops
// the query.
TEST_F(OperationReports, TheLumpsOfTheUpdates) {
  SetDrag();
  ZEM::UpdateInformation information;
  ZEM::LumpUpdateInformation kept;
  kept.SetOriginalFaces(ZEM::Array<int>());
  ZEM::Array<ZEM::LumpUpdateInformation> one;
  one.Add(kept);
  information.SetLumpUpdateInformationArray(one);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OperationGetUpdateInformation(information, result);
  EXPECT_EQ(result, 31);
  EXPECT_EQ(information.GetLumpUpdateInformationArray().GetSize(), 1) << "untouched";

  ConfigureAndStart();
  LumpUpdateRecords& records = Engine(session)->GetUpdateManager()->GetLumpUpdateRecords();
  const auto method = static_cast<ZEM::AppliedUpdateMethod>(1);
  const auto outcome = static_cast<ZEM::AppliedUpdateMethodResult>(2);
  AppendLumpUpdateRecords(records, {{{m_top, 7}, {8}, {{method, outcome}, {method, outcome}}}});
  AppendLumpUpdateRecords(records, {{{9}, {}, {}}});
  session->OperationGetUpdateInformation(information, result);
  EXPECT_EQ(result, 0);
  const ZEM::Array<ZEM::LumpUpdateInformation>& lumps =
      information.GetLumpUpdateInformationArray();
  ASSERT_EQ(lumps.GetSize(), 2) << "both appends, in order";
  EXPECT_EQ(lumps.GetAt(0).GetOriginalFaces().GetSize(), 2);
  EXPECT_EQ(lumps.GetAt(0).GetOriginalFaces().GetAt(0), m_top);
  EXPECT_EQ(lumps.GetAt(0).GetNewFaces().GetAt(0), 8);
  ASSERT_EQ(lumps.GetAt(0).GetAppliedUpdateMethodArray().GetSize(), 2);
  EXPECT_EQ(lumps.GetAt(0).GetAppliedUpdateMethodArray().GetAt(1), method);
  EXPECT_EQ(lumps.GetAt(0).GetAppliedUpdateMethodResultArray().GetAt(1), outcome);
  EXPECT_EQ(lumps.GetAt(1).GetOriginalFaces().GetAt(0), 9);
  EXPECT_EQ(lumps.GetAt(1).GetAppliedUpdateMethodArray().GetSize(), 0);
  EXPECT_EQ(lumps.GetAt(1).GetAppliedUpdateMethodResultArray().GetSize(), 0);

  ZEM::ResultType earlier = static_cast<ZEM::ResultType>(12);
  ZEM::SessionHandle handle = HandleFor(session->GetTag());
  ZEM::UpdateInformation fresh;
  fronttest::Raw<ZEM::slots::OperationGetUpdateInformation>()(&handle, fresh, &earlier);
  EXPECT_EQ(fresh.GetLumpUpdateInformationArray().GetSize(), 0) << "a code already stored";

  const double to[3] = {50, 30, 50};
  session->OperationStepDragLinear(to, result);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  session->OperationGetUpdateInformation(information, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(information.GetLumpUpdateInformationArray().GetSize(), 0) << "no lump was cut";
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 50, 1e-9 * 300000);
  session->OperationEnd(result);
}

// A drag the toolkit refuses (the top taken below the bottom) tells the host why through the
// update information: one lump whose face change answers the toolkit's cause, naming the
// changed faces and the entities it speaks of; the block stays as it was.
TEST_F(OperationReports, ARefusedUpdateTellsItsCause) {
  SetDrag();
  ConfigureAndStart();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const double to[3] = {50, 30, -20};
  session->OperationStepDragLinear(to, result);
  ASSERT_EQ(result, 0);
  session->OperationUpdate(result);
  EXPECT_EQ(result, ZEM::ResultTypeTopologyChangeNeeded);
  ZEM::UpdateInformation information;
  ZEM::ResultType asked = ZEM::ResultTypeSuccess;
  session->OperationGetUpdateInformation(information, asked);
  EXPECT_EQ(asked, 0);
  const ZEM::Array<ZEM::LumpUpdateInformation>& lumps =
      information.GetLumpUpdateInformationArray();
  ASSERT_GE(lumps.GetSize(), 1);
  const ZEM::LumpUpdateInformation& lump = lumps.GetAt(0);
  ASSERT_EQ(lump.GetAppliedUpdateMethodArray().GetSize(), 1);
  EXPECT_EQ(lump.GetAppliedUpdateMethodArray().GetAt(0), ZEM::AppliedUpdateMethodFaceChange);
  const ZEM::AppliedUpdateMethodResult why = lump.GetAppliedUpdateMethodResultArray().GetAt(0);
  EXPECT_TRUE(why == ZEM::AppliedUpdateMethodResultEdgeVanishes ||
              why == ZEM::AppliedUpdateMethodResultFaceVanishes ||
              why == ZEM::AppliedUpdateMethodResultBodyEmpties)
      << "a cause the toolkit gives for a face taken past the body: " << why;
  bool top = false;
  for (int i = 0; i < lump.GetOriginalFaces().GetSize(); ++i)
    top = top || lump.GetOriginalFaces().GetAt(i) == m_top;
  EXPECT_TRUE(top) << "the changed faces behind the refusal";
  EXPECT_GE(lump.GetNewFaces().GetSize(), 1) << "the entities the refusal speaks of";
  session->OperationAbort(result);
  EXPECT_EQ(result, 0);
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-9 * 240000);
  session->OperationEnd(result);
}

}  // namespace
