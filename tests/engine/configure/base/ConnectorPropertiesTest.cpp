// The neutral-factor attribute of a connector on the labelled bent plate: absent, written,
// read back by a fresh record, duplicates removed on reading, bad versions ignored, and the
// comparison of two records.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include "../../model/base/ModelTestSupport.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConnectorProperties.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

// Follows the neutral factor of a connector from a ConnectorProperties record into an attribute on
// the joint and back. Read builds a new record each time, so its answers come from what is stored
// on the joint and not from an earlier record, while Attribs counts the attributes actually there.
// SetUp must have labelled the plate before either is used.
class ConnectorAttribute : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_plate.joint, 0);
  }
  void TearDown() override {
    LX_TAG_t body = m_plate.body;
    LX_ENTITY_delete(1, &body);
    ReferenceSessionTest::TearDown();
  }
  std::vector<int32_t> Attribs() {
    std::vector<int32_t> out;
    m_lx.EntityAskAttribs(m_plate.joint, m_session->GetConnectorPropertiesAttDefTag(), out);
    return out;
  }
  ConnectorProperties Read() { return ConnectorProperties(m_session, m_plate.joint); }

  kwmtest::LabelledPlate m_plate;
};

TEST_F(ConnectorAttribute, AFactorIsWrittenOnceAndReadBack) {
  // 7 is a marker showing that a failed read leaves the caller's value alone.
  double factor = 7;
  EXPECT_FALSE(Read().GetConnectorNeutralFactor(factor));
  EXPECT_EQ(factor, 7) << "untouched";
  // Without an attribute the version is already 1 and the attribute tag 0.
  EXPECT_EQ(Read().GetVersion(), 1);
  EXPECT_EQ(Read().TestGetAttrib(), 0);

  ConnectorProperties written = Read();
  ASSERT_TRUE(written.SetConnectorNeutralFactor(0.4));
  ASSERT_EQ(Attribs().size(), 1u);
  std::vector<int32_t> versions;
  std::vector<double> reals;
  EXPECT_TRUE(m_lx.AttribAskNamedInts(Attribs().front(), "version", versions));
  EXPECT_EQ(versions, std::vector<int32_t>{1});
  EXPECT_TRUE(m_lx.AttribAskNamedDoubles(Attribs().front(), "real", reals));
  EXPECT_EQ(reals, std::vector<double>{0.4});
  ASSERT_TRUE(Read().GetConnectorNeutralFactor(factor));
  EXPECT_EQ(factor, 0.4);
  ASSERT_TRUE(Read().SetConnectorNeutralFactor(0.6));
  EXPECT_EQ(Attribs().size(), 1u) << "the attribute is reused";
  ASSERT_TRUE(Read().GetConnectorNeutralFactor(factor));
  EXPECT_EQ(factor, 0.6);

  // A stored version of 0 is not taken.
  const int32_t zero = 0;
  ASSERT_TRUE(m_lx.AttribSetInts(Attribs().front(), 0, 1, &zero));
  EXPECT_EQ(Read().GetVersion(), 1);

  // The record must be read while the attribute exists, since it deletes the one it found.
  ConnectorProperties deleted = Read();
  deleted.TestDelete();
  EXPECT_TRUE(Attribs().empty());
  EXPECT_FALSE(Read().GetConnectorNeutralFactor(factor));
}

TEST_F(ConnectorAttribute, TwoAttributesAreBothDeletedOnReading) {
  ASSERT_TRUE(Read().SetConnectorNeutralFactor(0.5));
  int32_t second = 0;
  // The second attribute is empty, yet its presence alone makes both count as unusable.
  KWMUtils::AttribCreateEmpty(m_session->GetVersion(), m_plate.joint,
                              m_session->GetConnectorPropertiesAttDefTag(), second);
  ASSERT_EQ(Attribs().size(), 2u);
  double factor = 0;
  // Building a record can change the model: this read finds two attributes, keeps neither and
  // reports no factor, so the 0.5 is lost.
  EXPECT_FALSE(Read().GetConnectorNeutralFactor(factor));
  EXPECT_TRUE(Attribs().empty());
}

TEST_F(ConnectorAttribute, RecordsCompareByFactorAndVersion) {
  ConnectorProperties a = Read();
  ConnectorProperties b = Read();
  EXPECT_TRUE(a.CompareReadWriteData(b, true)) << "both unset";
  a.SetConnectorNeutralFactor(0.5);
  // Factors are not matched within a tolerance of this size: a difference of 1e-12 already makes
  // the records unequal.
  b.SetConnectorNeutralFactor(0.5 + 1e-12);
  EXPECT_FALSE(a.CompareReadWriteData(b, false));
  b.SetConnectorNeutralFactor(0.5);
  EXPECT_TRUE(a.CompareReadWriteData(b, true));
}

}  // namespace
}  // namespace modeltest
