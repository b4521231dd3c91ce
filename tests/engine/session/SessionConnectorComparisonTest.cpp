// The connectors' part of the comparison of two sessions' toolkit attributes, on bent plates
// with one joint each.
#include "../model/base/ModelTestSupport.h"
#include "../toolkit/PlateSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConnectorProperties.h"

namespace modeltest {
namespace {

// Two bent plates, one per session, each with one joint through its bend: the joints' stored
// properties decide once the joints pair up.
TEST_F(TwoSessionTest, ConnectorPropertiesOfPairedJointsDecide) {
  const toolkittest::LabelledPlate mine = toolkittest::LabelBentPlate();
  const toolkittest::LabelledPlate theirs = toolkittest::LabelBentPlate();
  ASSERT_TRUE(mine.joint != 0 && theirs.joint != 0);
  const ZEMBody a(mine.body), b(theirs.body);
  const auto difference = [&] {
    std::string message;
    return m_session->CompareKWMAttributes(a, b, message, m_other) ? "" : message;
  };
  EXPECT_EQ(difference(), "") << "no properties on either joint";
  ASSERT_TRUE(ConnectorProperties(m_session, mine.joint).SetConnectorNeutralFactor(0.4));
  EXPECT_EQ(difference(), "Connector property differs");
  ASSERT_TRUE(ConnectorProperties(m_other, theirs.joint).SetConnectorNeutralFactor(0.45));
  EXPECT_EQ(difference(), "Connector property differs") << "factors are compared exactly";
  ASSERT_TRUE(ConnectorProperties(m_other, theirs.joint).SetConnectorNeutralFactor(0.4));
  EXPECT_EQ(difference(), "");
  double factor = 0;
  ASSERT_TRUE(ConnectorProperties(m_session, mine.joint).GetConnectorNeutralFactor(factor));
  EXPECT_EQ(factor, 0.4) << "the comparison leaves the attributes as they were";
  EXPECT_TRUE(kwmtest::Valid(mine.body) && kwmtest::Valid(theirs.body));
}

}  // namespace
}  // namespace modeltest
