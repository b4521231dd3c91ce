// The connector and plate options: the connector's setters and their journal, its snapshot and
// comparison, an axis-type text that names no type, and the plate options' fixed record.
#include <gtest/gtest.h>

#include <string>

#include "../model/base/ModelTestSupport.h"
#include "OptionsXMLSupport.h"
#include "edits/ConnectorOptions.h"
#include "edits/PlateOptions.h"

namespace modeltest {
namespace {

// Runs connector and plate options through a live session to show what survives setters, a roll
// back and a written snapshot. Each test makes an options object in the session, writes it to text
// with the editstest helpers, reads that text into a second object and compares the two by
// content. The objects, read or made, are released with Destroy before the test ends.
class SheetMetalOptionsTest : public ReferenceSessionTest {};

TEST_F(SheetMetalOptionsTest, ConnectorOptionsKeepTheirAxisThroughSettersAndASnapshot) {
  auto* options = new ConnectorOptions(m_session);
  EXPECT_EQ(options->GetRecord().token, 50480) << "the call's token is set only by the driver";
  EXPECT_EQ(options->GetRecord().axis_token, 50660);
  const int32_t mark = m_session->CreateMark();
  // The setter answers 1 for a refused type and 0 for an accepted one. Here 5 and -1 are refused
  // and the type stays at its starting 0, while 3 and 4 are accepted below.
  EXPECT_EQ(options->SetAxisType(5), 1);
  EXPECT_EQ(options->SetAxisType(-1), 1);
  EXPECT_EQ(options->GetAxisType(), 0) << "kept";
  EXPECT_EQ(options->SetAxisType(3), 0);
  options->SetAxisOffset(1.25);
  m_session->RollToMark(mark);
  EXPECT_EQ(options->GetAxisType(), 0) << "rolled back";
  EXPECT_EQ(options->GetAxisOffset(), 0.0);
  m_session->DeleteMark(mark);

  ASSERT_EQ(options->SetAxisType(4), 0);
  // As a double the sum is 0.30000000000000004, which needs seventeen digits, so a text of sixteen
  // can bring back a neighbouring value. The check below therefore allows 1e-15, and the content
  // comparison must still give 0.
  options->SetAxisOffset(0.1 + 0.2);
  const std::string text = editstest::WriteOptions(*options);
  EXPECT_NE(text.find("axisType=\"ConnectorAxisTypeOutsidePlusOffset\""), std::string::npos)
      << text;
  ConnectorOptions* read = editstest::ReadOptions<ConnectorOptions>(m_session, text);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetAxisType(), 4);
  EXPECT_NEAR(read->GetAxisOffset(), 0.3, 1e-15) << "sixteen digits";
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  read->SetAxisOffset(2.0);
  EXPECT_NE(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  read->Destroy();

  // A text that names no type reads as Inside.
  std::string odd = text;
  // Only the type's name is exchanged, so the rest of the snapshot still reads. If the name were
  // not in the text, replace would throw std::out_of_range.
  odd.replace(odd.find("ConnectorAxisTypeOutsidePlusOffset"),
              std::string("ConnectorAxisTypeOutsidePlusOffset").size(), "Sideways");
  read = editstest::ReadOptions<ConnectorOptions>(m_session, odd);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetAxisType(), 1);
  read->Destroy();
  options->Destroy();
}

TEST_F(SheetMetalOptionsTest, PlateOptionsCarryTheirRecordThroughASnapshot) {
  auto* options = new PlateOptions(m_session);
  EXPECT_EQ(options->GetRecord().format, 1);
  const std::string text = editstest::WriteOptions(*options);
  EXPECT_NE(text.find("<PlateOptions"), std::string::npos) << text;
  PlateOptions* read = editstest::ReadOptions<PlateOptions>(m_session, text);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetRecord().format, 1);
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  read->Destroy();
  options->Destroy();
}

}  // namespace
}  // namespace modeltest
