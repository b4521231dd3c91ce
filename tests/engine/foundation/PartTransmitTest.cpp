// Kernel parts written to files and buffers and read back; the format from the file name and the
// retries of a file that does not open at first.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "fixtures/Fixtures.h"
#include "foundation/PartTransmit.h"
#include "toolkit/KWMUtils.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
namespace fs = std::filesystem;

class PartTransmitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_memory = LXT_memory_outstanding();
    m_folder = fs::temp_directory_path() / ("zem_parts_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_folder);
  }
  void TearDown() override {
    EXPECT_EQ(LXT_memory_outstanding(), m_memory);
    fs::remove_all(m_folder);
  }
  std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

  fx::KernelSession m_session;

 private:
  long m_memory = 0;
  fs::path m_folder;
};

TEST(TransmitFormat, FromTheExtension) {
  struct Case {
    const char* name;
    int32_t expected;
  } cases[] = {
      {"a.q_t", 18220},      {"a.Q_T", 18220},        {"a.q_b", 18225},   {"a.qrk_bin", 18225},
      {"a.QRL_BIN", 18225},  {"a.qrk_txt", 18220},    {"a.qrl_txt", 18220}, {"a.q_tx", 18220},
      {"a.q_bin", 18225},    {"dir.q_b/a.step", 7},   {"a", 7},           {"a.txt", 7},
      {"a.q_b.q_t", 18220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t format = 7;
    TransmitFormatFromExtension(c.name, format);
    EXPECT_EQ(format, c.expected);
  }
}

TEST_F(PartTransmitTest, FilesInBothFormatsRoundTrip) {
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t cylinder = fx::SolidCylinder();
  for (const char* name : {"bodies.q_t", "bodies.QRK_BIN"}) {
    SCOPED_TRACE(name);
    const std::string path = PathOf(name);
    ASSERT_TRUE(TransmitBodiesToFile(ZEM::Version_15_03, {block, cylinder}, path));
    EXPECT_TRUE(fs::exists(path));
    std::vector<int32_t> parts{42};
    ReceivePartsFromFile(path, parts, nullptr, 1);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], 42);
    EXPECT_EQ(fx::Faces(parts[1]).size(), 6u);
    EXPECT_EQ(fx::Faces(parts[2]).size(), 3u);
  }
  EXPECT_TRUE(TransmitBodyToFile(ZEM::Version_15_03, block, PathOf("one.q_t")));
  EXPECT_FALSE(TransmitBodyToFile(ZEM::Version_15_03, 0, PathOf("none.q_t")));
  // The bodies written are left as they were.
  EXPECT_EQ(fx::Faces(block).size(), 6u);
}

// The toolkit's contraction takes the construction bodies away for the file; going back to the
// mark brings them back in the session.
TEST_F(PartTransmitTest, ConstructionBodiesComeBackAfterTheFileIsWritten) {
  const LX_TAG_t body = fx::Block();
  const LX_TAG_t construction = fx::Block(1, 1, 1, fx::Vec(50, 0, 0));
  KWM_options_s options{1, 0};
  ASSERT_EQ(KWMUtils::BodyAddConstruction(ZEM::Version_15_03, body, construction, &options), 0);
  const std::string path = PathOf("with_construction.q_t");
  ASSERT_TRUE(TransmitBodyToFile(ZEM::Version_15_03, body, path));
  // The session is as it was.
  EXPECT_EQ(fx::Faces(body).size(), 6u);
  LX_LOGICAL_t live = 0;
  EXPECT_EQ(LX_ENTITY_is(construction, &live), 0);
  EXPECT_TRUE(live);
  KWM_BODY_ask_construction_o_s ask{2, 0, 0, 0};
  int n = 0;
  int* constructions = nullptr;
  ASSERT_EQ(KWMUtils::BodyAskConstruction(ZEM::Version_15_03, body, &ask, &n, &constructions), 0);
  EXPECT_EQ(fx::TakeValues(n, constructions), (std::vector<int>{construction}));
  std::vector<int32_t> parts;
  ReceivePartsFromFile(path, parts, nullptr, 1);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(fx::Faces(parts[0]).size(), 6u);
}

TEST_F(PartTransmitTest, BuffersRoundTrip) {
  const LX_TAG_t block = fx::Block();
  std::string bytes = "old";
  ASSERT_TRUE(TransmitBodyToBuffer(block, bytes));
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(bytes.substr(0, 3), "old");
  LX_MEMORY_block_s piece{static_cast<int>(bytes.size()), bytes.data(), nullptr};
  std::vector<int32_t> parts;
  EXPECT_EQ(ReceivePartsFromBuffer(piece, parts), 1);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(fx::Faces(parts[0]).size(), 6u);

  std::string broken = "not a part";
  LX_MEMORY_block_s bad{static_cast<int>(broken.size()), broken.data(), nullptr};
  EXPECT_EQ(ReceivePartsFromBuffer(bad, parts), 0);
  EXPECT_EQ(parts.size(), 1u);
  EXPECT_FALSE(TransmitBodiesToBuffer({0}, bytes));
  EXPECT_TRUE(bytes.empty());
}

TEST_F(PartTransmitTest, AMissingFileIsNotRetriedWithOneAttempt) {
  std::vector<int32_t> parts;
  ::testing::internal::CaptureStderr();
  ReceivePartsFromFile(PathOf("missing.q_t"), parts, nullptr, 1);
  ReceivePartsFromFile(PathOf("missing.q_t"), parts, nullptr, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(parts.empty());
}

// Slow: one wait of ten seconds between the attempts.
TEST_F(PartTransmitTest, AFileThatAppearsDuringTheWaitIsReadOnTheNextAttempt) {
  const LX_TAG_t block = fx::Block();
  const std::string written = PathOf("written.q_t");
  ASSERT_TRUE(TransmitBodyToFile(ZEM::Version_15_03, block, written));
  const std::string late = PathOf("late.q_t");
  std::thread mover([&] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    fs::rename(written, late);
  });
  std::vector<int32_t> parts;
  ::testing::internal::CaptureStderr();
  ReceivePartsFromFile(late, parts, nullptr, 3);
  const std::string notices = ::testing::internal::GetCapturedStderr();
  mover.join();
  EXPECT_EQ(notices, "\n**** File not found: " + late + ": Tried 1 times \n");
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(fx::Faces(parts[0]).size(), 6u);
}

}  // namespace
