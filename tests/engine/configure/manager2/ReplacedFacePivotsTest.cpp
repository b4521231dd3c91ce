// Pivots on faces that the operations replace are dropped, on a real block under two probe
// operations; the answer is the operations' own, and the filtering happens either way.
#include <cmath>

#include "../../solver/operations/OperationsTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/manager2/ConfigureManager2.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

class ReplacedFacePivotsTest : public SelectedTopTest {
 protected:
  void TearDown() override {
    m_operations.Clear();
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), 10.0 * 20.0 * 30.0, 1e-6);
    SelectedTopTest::TearDown();
  }
  ProbeOperation* Add() {
    auto* operation = new ProbeOperation(m_session, ZEM::OperationTypeDragLinear);
    m_operations.Add(operation, 0);
    return operation;
  }
  std::vector<PivotVertexData> Pivots() const {
    std::vector<PivotVertexData> pivots(3);
    pivots[0].GetEntities() = {m_bottom};
    pivots[1].GetEntities() = {m_bottom, m_top};
    pivots[2].GetEntities() = {m_side};
    return pivots;
  }
  static std::vector<std::vector<int32_t>> Entities(const std::vector<PivotVertexData>& pivots) {
    std::vector<std::vector<int32_t>> out;
    for (const PivotVertexData& pivot : pivots) out.push_back(pivot.GetEntities());
    return out;
  }

  OperationsManager m_operations;
  int32_t m_side = 0;
};

TEST_F(ReplacedFacePivotsTest, PivotsOnReplacedFacesGoWhateverTheAnswer) {
  m_side = FaceAt(m_lx, m_body, 0, 0.0);
  ASSERT_NE(m_side, 0);
  ProbeOperation* first = Add();
  ProbeOperation* second = Add();
  first->replacedFaces = {m_top};
  second->replacedFaces = {m_side};
  std::vector<PivotVertexData> pivots = Pivots();
  EXPECT_TRUE(ConfigureManager2::FilterPivotVerticesOnReplacedFaces(&m_operations, pivots));
  EXPECT_EQ(Entities(pivots), (std::vector<std::vector<int32_t>>{{m_bottom}}));

  // The first operation refuses: its faces still count, the second is not asked.
  first->replacementAnswer = false;
  pivots = Pivots();
  EXPECT_FALSE(ConfigureManager2::FilterPivotVerticesOnReplacedFaces(&m_operations, pivots));
  EXPECT_EQ(Entities(pivots),
            (std::vector<std::vector<int32_t>>{{m_bottom}, {m_side}}));
}

}  // namespace
}  // namespace modeltest
