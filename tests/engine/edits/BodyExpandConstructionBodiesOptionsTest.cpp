// The options of the construction-body expansion: the flag written to a snapshot and read back,
// false when the element lacks it, and compared only by entity.
#include <gtest/gtest.h>

#include <string>

#include "../model/base/ModelTestSupport.h"
#include "OptionsXMLSupport.h"
#include "edits/BodyExpandConstructionBodiesOptions.h"

namespace modeltest {
namespace {

using Options = ZEMUNIT015::BodyExpandConstructionBodiesOptions;

class BodyExpandConstructionBodiesOptionsTest : public SessionTest {};

TEST_F(BodyExpandConstructionBodiesOptionsTest, TheFlagReadsBackAndCountsOnlyByEntity) {
  auto* options = new Options(m_session);
  EXPECT_FALSE(options->GetKeepDisconnected());
  options->SetKeepDisconnected(true);
  const std::string text = editstest::WriteOptions(*options);
  ASSERT_NE(text.find("KeepDisconnected"), std::string::npos) << text;
  Options* read = editstest::ReadOptions<Options>(m_session, text);
  ASSERT_NE(read, nullptr) << text;
  EXPECT_TRUE(read->GetKeepDisconnected());
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeById), 0);
  read->SetKeepDisconnected(false);
  EXPECT_NE(read->Compare(options, TaggedEntity::CompareModeById), 0);
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  read->Destroy();

  // An element without the attribute reads as false.
  std::string bare = text;
  const size_t at = bare.find("KeepDisconnected");
  const size_t end = bare.find('"', bare.find('"', at) + 1);
  bare.erase(at, end + 1 - at);
  Options* plain = editstest::ReadOptions<Options>(m_session, bare);
  ASSERT_NE(plain, nullptr) << bare;
  EXPECT_FALSE(plain->GetKeepDisconnected());
  plain->Destroy();
  options->Destroy();
}

}  // namespace
}  // namespace modeltest
