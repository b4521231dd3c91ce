// The plates whose bend radius changes, as the second configure hands them to the solver, on the
// labelled bent plate: the solver's set replaced as a whole, and an abort at a layer face.
#include <gtest/gtest.h>

#include <zem/StaticData.h>

#include <set>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverEvaluate.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

// An evaluate operation that names the plates whose radius it changes.
class NamingPlates : public SolverEvaluate {
 public:
  NamingPlates(Interaction* session, std::set<int32_t> plates)
      : SolverEvaluate(session), m_plates(std::move(plates)) {}
  void GetPlatesChangingRadius(std::set<int32_t>& plates) override {
    plates.insert(m_plates.begin(), m_plates.end());
  }

 private:
  std::set<int32_t> m_plates;
};

class PlatesChangingRadius : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    Start(m_plate.body, kwmtest::BentPlateVolume());
  }
  void TearDown() override {
    ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionNone, 0);
    m_session->GetOperationsManager()->Clear();
    ManagerTwoTest::TearDown();
  }
  void Name(std::set<int32_t> plates) {
    m_session->GetOperationsManager()->Add(new NamingPlates(m_session, std::move(plates)), 0);
  }
  std::set<int32_t>& SolverPlates() { return m_manager->GetSolver()->GetPlatesChangingRadius(); }

  kwmtest::LabelledPlate m_plate;
};

TEST_F(PlatesChangingRadius, NoPlatesEmptyTheSolversSet) {
  SolverPlates() = {m_plate.flat};
  ZEM::StaticData::ResetCodePositionCounts();
  EXPECT_TRUE(m_manager->TestSetPlatesChangingRadius());
  EXPECT_TRUE(SolverPlates().empty());
  EXPECT_EQ(ZEM::StaticData::GetCodePositionCount(ZEM::CodePositionLayerFace), 0);
}

TEST_F(PlatesChangingRadius, AbortAtALayerFaceLeavesTheSolverAlone) {
  std::vector<int32_t> layers;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskLayerFaces(m_session->GetVersion(), m_plate.flat, layers, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_FALSE(layers.empty());

  Name({m_plate.flat});
  SolverPlates() = {m_plate.upright};
  ZEM::StaticData::ResetCodePositionCounts();
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionLayerFace, 1);
  EXPECT_FALSE(m_manager->TestSetPlatesChangingRadius());
  EXPECT_EQ(SolverPlates(), std::set<int32_t>{m_plate.upright});
  EXPECT_EQ(ZEM::StaticData::GetCodePositionCount(ZEM::CodePositionLayerFace), 1);
}

}  // namespace
}  // namespace modeltest
