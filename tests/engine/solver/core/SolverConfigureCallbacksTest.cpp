// The solver's sheet-metal and pattern support requests on the labelled bent plate: each reaches
// the configure handler with the object it is about, and the handler's answer comes back.
#include <gtest/gtest.h>

#include <vector>

#include "FaceChangeSupportTest.h"
#include "PassiveCallbackHandler.h"
#include "SolverBlockTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureOptions.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/Plate2.h"
#include "solver/dimsys/GeometryBase.h"

namespace solvertest {
namespace {

// Records which request came with what, and answers as told.
class RecordingHandler : public PassiveCallbackHandler {
 public:
  // These six do nothing, go unrecorded and ignore the answer member, and the null from NextRule
  // offers no rule, so a test sees only the sheet-metal requests below.
  bool AddSupportsFromRefDefPair(const RefDefPair&) override { return true; }
  bool AddSupportsFromInstance(Instance*) override { return true; }
  bool AddDirectConditionsFromRefDefPair(const RefDefPair&) override { return true; }
  void RuleAssessmentBegin() override {}
  void RuleAssessmentEnd() override {}
  RuleNode* NextRule() override { return nullptr; }
  bool AddSupportsFromConnector(Connector* asked) override {
    connectors.push_back(asked);
    return answer;
  }
  bool AddSupportsFromPlateDirectionGeometry(Plate2* asked) override {
    directionPlates.push_back(asked);
    return answer;
  }
  bool AddSupportsFromPlateConnector(Plate2* asked, int32_t connector) override {
    plateConnectors.emplace_back(asked, connector);
    return answer;
  }
  // Counted without its arguments, because the test expects no such request to arrive.
  bool AddSupportsFromCFConstructionGeometry(Plate2*, ContourFlange*) override {
    ++flangeRequests;
    return answer;
  }
  std::vector<Connector*> connectors;
  std::vector<Plate2*> directionPlates;
  std::vector<std::pair<Plate2*, int32_t>> plateConnectors;
  int flangeRequests = 0;
  // The reply of the four recording methods. A fresh handler agrees, so a refusal seen with one
  // comes from the solver and not from here.
  bool answer = true;
};

class SolverConfigureCallbacksTest : public SolverOnBlockTest {
 protected:
  void SetUp() override {
    SolverOnBlockTest::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_plate.body, 0);
    // This also puts the body in m_bodies, which the base TearDown deletes, so a test must not
    // delete it itself.
    Seen(m_plate.body);
    // Taken before any request, so that TearDown can tell whether a request changed the body.
    m_volume = kwmtest::Volume(m_plate.body);
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  }
  void TearDown() override {
    // The handler is a local of the test and is already gone here, so the solver has to drop its
    // pointer before the base TearDown destroys the solver.
    if (m_solver != nullptr) m_solver->TestSetConfigureCallbackHandler(nullptr);
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    // Checked before the base TearDown deletes the body. The tolerance is relative: a volume of
    // 1000 may differ by 1e-6.
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), m_volume, 1e-9 * m_volume);
    SolverOnBlockTest::TearDown();
  }
  kwmtest::LabelledPlate m_plate;
  double m_volume = 0.0;
};

TEST_F(SolverConfigureCallbacksTest, SheetMetalRequestsReachTheHandlerWithTheirObject) {
  m_solver->AddPlate(m_plate.flat, m_session, nullptr);
  m_solver->AddConnector(m_plate.joint, m_session, nullptr);
  auto* plate = dynamic_cast<Plate2*>(m_solver->FindPlate(m_plate.flat));
  Connector* connector = m_solver->FindConnector(m_plate.joint);
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(connector, nullptr);
  // The geometry passed to AddSupports picks the request: this one leads to a direction request,
  // the axis plane to a request that carries the joint's tag.
  ASSERT_NE(plate->GetPlateDirectionGeometry(), nullptr);
  ASSERT_NE(plate->GetAxisPlane(m_plate.joint), nullptr);

  RecordingHandler handler;
  m_solver->TestSetConfigureCallbackHandler(&handler);
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    // Assigning in place empties the lists but keeps the address the solver was given, so the
    // handler need not be set again.
    handler = RecordingHandler();
    handler.answer = answer;
    EXPECT_EQ(connector->AddSupports(nullptr), answer);
    EXPECT_EQ(plate->AddSupports(plate->GetPlateDirectionGeometry()), answer);
    EXPECT_EQ(plate->AddSupports(plate->GetAxisPlane(m_plate.joint)), answer);
    // Comparing whole lists also shows that one call makes one request, even when the answer is
    // false.
    EXPECT_EQ(handler.connectors, std::vector<Connector*>{connector});
    EXPECT_EQ(handler.directionPlates, std::vector<Plate2*>{plate});
    ASSERT_EQ(handler.plateConnectors.size(), 1u);
    EXPECT_EQ(handler.plateConnectors[0].first, plate);
    EXPECT_EQ(handler.plateConnectors[0].second, m_plate.joint) << "the connector's tag";
  }

  // Requests about nothing, or about a flange the session does not hold, are refused here.
  handler = RecordingHandler();
  EXPECT_FALSE(m_solver->AddSupportsFromConnector(nullptr, false));
  EXPECT_FALSE(m_solver->AddSupportsFromPlateDirectionGeometry(nullptr, false));
  EXPECT_FALSE(m_solver->AddSupportsFromPlateAxisPlane(nullptr, m_plate.joint));
  // The plate is real but the joint's tag stands where a flange's is expected, so the refusal
  // comes before the handler is asked.
  EXPECT_FALSE(m_solver->AddSupportsFromCFConstructionGeometry(plate, m_plate.joint, false));
  EXPECT_FALSE(m_solver->AddSupportsFromStarElement(nullptr, 0, false));
  EXPECT_TRUE(handler.connectors.empty() && handler.directionPlates.empty() &&
              handler.plateConnectors.empty());
  EXPECT_EQ(handler.flangeRequests, 0);
}

}  // namespace
}  // namespace solvertest
