// The first edit through the front with the relationship finder on: the block 100 x 60 x 40
// with two bosses of radius 10 and height 10, whose tops are coplanar at z = 50; one boss top
// goes up by 10 and, found identical (class-based find) or coplanar (relation-based find) to
// it, the other top goes with it.
#include <lithocore/lx_testing.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../PartitionTextSupport.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/structure/Relation.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

using partitiontest::Text;

struct Case {
  const char* name;
  ZEM::GeometricFindAlgorithm algorithm;
  bool abort;
  int drags;
  bool bothRise;
  // Coplanar planes asked of the relation-based find at level one.
  bool coplanarRelations = false;
};

class DragMilestoneC : public fronttest::KernelFront, public ::testing::WithParamInterface<Case> {
 protected:
  // The host lets the solver read the kernel's geometry, as the relation-based find needs.
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    ZEM::StaticData::SetLoadLibraryCallback(&ZEM::StaticData::LoadLibrarySymbol);
  }
  void TearDown() override {
    ZEM::StaticData::SetLoadLibraryCallback(nullptr);
    fronttest::KernelFront::TearDown();
  }
  // The selected top from 50 up by 10, every call through the front with its result checked;
  // a repeated drag configures the operation set for the first again.
  void Drag(bool repeated, bool abort) {
    const double point[3] = {25, 30, 50}, up[3] = {0, 0, 1}, to[3] = {25, 30, 60};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    if (!repeated) session->OperationSetDragLinear(point, up, point, result);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(session->OperationConfigure(result));
    ASSERT_EQ(result, 0);
    session->OperationStart(result);
    ASSERT_EQ(result, 0);
    m_atStart = Text(m_block);
    session->OperationStepDragLinear(to, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    ASSERT_EQ(result, 0);
    if (abort) {
      session->OperationAbort(result);
      EXPECT_EQ(result, 0);
    }
    session->OperationEnd(result);
    EXPECT_EQ(result, 0);
  }
  // Each top at its height with its tag, and the body valid of the volume they give.
  void ExpectTops(double dragged, double other) {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    const double volume = 100.0 * 60 * 40 + 100 * kPi * ((dragged - 40) + (other - 40));
    EXPECT_NEAR(kwmtest::Volume(m_block), volume, 1e-9 * volume);
    LXUtils lx;
    for (int i = 0; i < 2; ++i) {
      Vec point;
      Dir normal;
      ASSERT_EQ(lx.GetAnalyticData(m_tops[i], nullptr, nullptr, &point, &normal, nullptr,
                                   nullptr, nullptr, nullptr, nullptr),
                LX_CLASS_plane);
      EXPECT_NEAR(std::fabs(normal.z), 1, 1e-12);
      EXPECT_NEAR(point.z, i == 0 ? dragged : other, 1e-9) << "top " << i;
    }
  }

  int32_t m_block = 0;
  int32_t m_tops[2] = {0, 0};
  std::string m_atStart;
};

// Configured with the case's find and stepped to 10 up, the update moves the dragged top and,
// with identical planes found at level one, the other top too; a second drag finds the class's
// persistent datum again; aborted, the partition's text is as at the start. No kernel memory is
// left once the session goes.
TEST_P(DragMilestoneC, CoplanarBossTopsMoveTogether) {
  const Case& c = GetParam();
  const long memory = LXT_memory_outstanding();
  m_block = fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10);
  ASSERT_NE(m_block, 0);
  m_tops[0] = kwmtest::FaceNear(m_block, 25, 30, 50, LX_CLASS_plane);
  m_tops[1] = kwmtest::FaceNear(m_block, 75, 30, 50, LX_CLASS_plane);
  ASSERT_NE(m_tops[0], 0);
  ASSERT_NE(m_tops[1], 0);

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OptionSetGeometricFindAlgorithm(c.algorithm, result);
  ASSERT_EQ(result, 0);
  ZEM::GeometricFindData levels;
  session->OptionGetGeometricFindData(levels, result);
  ASSERT_EQ(result, 0);
  levels.SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                      ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelOne);
  session->OptionSetGeometricFindData(levels, result);
  ASSERT_EQ(result, 0);
  if (c.coplanarRelations) {
    session->OptionSetFindRelationGeometryOption(ZEM::FindRelationTypeCoPlanar,
                                                 ZEM::FindGeometryTypePlane,
                                                 ZEM::FindGeometryTypePlane, 1, result);
    ASSERT_EQ(result, 0);
  }
  ZEM::GeometricFindData back;
  session->OptionGetGeometricFindData(back, result);
  EXPECT_EQ(back.GetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                              ZEM::GeometricFindGeometryTypePlane),
            ZEM::GeometricFindLevelOne);
  const int reference = session->CreateReference(m_tops[0], 0, result);
  ASSERT_EQ(result, 0);
  session->AddSelectedReference(reference, result);
  ASSERT_EQ(result, 0);
  for (int drag = 0; drag < c.drags; ++drag) {
    SCOPED_TRACE(drag);
    Drag(drag > 0, c.abort);
    if (HasFatalFailure()) return;
  }
  const double dragged = c.abort ? 50 : 50 + 10 * c.drags;
  ExpectTops(dragged, c.bothRise ? dragged : 50);
  if (c.abort) {
    EXPECT_EQ(Text(m_block), m_atStart);
  }
  if (c.drags > 1 && c.algorithm == ZEM::GeometricFindAlgorithmEquivalenceClassBased) {
    std::vector<EquivalenceClass*> classes;
    Reference* top = Engine(session)->FindInReferenceMap(m_tops[0], nullptr);
    ASSERT_NE(top, nullptr);
    top->GetEquivalenceClasses(classes);
    ASSERT_EQ(classes.size(), 1u);
    ASSERT_NE(classes[0]->GetFoundData(), nullptr);
    EXPECT_TRUE(classes[0]->GetFoundData()->GetFoundInLastConfigure());
  }
  if (c.drags > 1 && c.algorithm == ZEM::GeometricFindAlgorithmRelationBased) {
    // The second configure finds the coplanar relation of the two tops again.
    const auto& found = Engine(session)->GetRelationFinder().GetFoundRelations();
    ASSERT_EQ(found.size(), 1u);
    Relation* relation = found.begin()->first;
    EXPECT_EQ(relation->GetType(), ZEM::RelationTypeCoPlanar);
    std::vector<int32_t> ends;
    for (Reference* end : relation->GetReferences()) ends.push_back(end->GetEntityTag());
    std::sort(ends.begin(), ends.end());
    std::vector<int32_t> tops(m_tops, m_tops + 2);
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(ends, tops);
  }

  session->DestroyInteraction();
  session = nullptr;
  LXUtils().EntityDelete(m_block);
  EXPECT_EQ(LXT_memory_outstanding(), memory);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& i) { return i.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Finds, DragMilestoneC,
    ::testing::Values(
        Case{"ClassBasedFindsTheOtherTop", ZEM::GeometricFindAlgorithmEquivalenceClassBased,
             false, 1, true},
        Case{"ClassBasedTwiceInOneSession", ZEM::GeometricFindAlgorithmEquivalenceClassBased,
             false, 2, true},
        Case{"ClassBasedAborted", ZEM::GeometricFindAlgorithmEquivalenceClassBased, true, 1,
             true},
        Case{"WithoutAFindOnlyTheDraggedTopRises", ZEM::GeometricFindAlgorithmNone, false, 1,
             false},
        Case{"RelationBasedFindsTheOtherTop", ZEM::GeometricFindAlgorithmRelationBased, false, 1,
             true, true},
        Case{"RelationBasedTwiceInOneSession", ZEM::GeometricFindAlgorithmRelationBased, false,
             2, true, true},
        Case{"RelationBasedAborted", ZEM::GeometricFindAlgorithmRelationBased, true, 1, true,
             true},
        // The relation-based find reads the relation-geometry table, not the find levels.
        Case{"RelationBasedWithTheFindLevelsOnlyFindsNothing",
             ZEM::GeometricFindAlgorithmRelationBased, false, 1, false}),
    CaseName);

}  // namespace
