// Interfaces of sessions, usage policies, journal replay notices and the versioned kernel call.
#include <gtest/gtest.h>
#include <zem/InterfaceManager.h>
#include <zem/JournalReplay.h>
#include <zem/StaticData.h>
#include <zem/VersionedLX.h>

#include <lithocore/lx.h>

#include <string>

#include "fixtures/Fixtures.h"

namespace {

using ZEM::InterfaceManager;

class InterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { ZEM::StaticData::ResetToDefaults(); }
  void TearDown() override {
    InterfaceManager::ClearInterfaces();
    ZEM::StaticData::ResetToDefaults();
  }
};

TEST_F(InterfaceTest, LiveEndedAndForeignPointers) {
  ZEM::Interface* a = InterfaceManager::CreateInterface(10, ZEM::Version_14_05);
  ZEM::Interface* b = InterfaceManager::CreateInterface(11, ZEM::Version_15_03);
  EXPECT_EQ(a->GetTag(), 10);
  EXPECT_EQ(a->GetVersion(), ZEM::Version_14_05);
  EXPECT_EQ(InterfaceManager::FindInterface(11), b);
  EXPECT_EQ(InterfaceManager::FindInterface(12), nullptr);
  EXPECT_TRUE(InterfaceManager::IsInterfacePointer(a));

  InterfaceManager::DestroyInterface(a);
  EXPECT_FALSE(InterfaceManager::IsInterfacePointer(a));
  EXPECT_EQ(InterfaceManager::FindInterface(10), nullptr);
  EXPECT_TRUE(InterfaceManager::IsInterfacePointer(b));
  InterfaceManager::DestroyInterface(a);  // twice: nothing more happens

  // An ended interface's memory is not handed to a new one.
  ZEM::Interface* c = InterfaceManager::CreateInterface(10, ZEM::Version_15_03);
  EXPECT_NE(c, a);
  int foreign = 0;
  EXPECT_FALSE(InterfaceManager::IsInterfacePointer(&foreign));
  EXPECT_FALSE(InterfaceManager::IsInterfacePointer(nullptr));

  // A new interface for a live tag ends the earlier one.
  ZEM::Interface* d = InterfaceManager::CreateInterface(11, ZEM::Version_15_03);
  EXPECT_FALSE(InterfaceManager::IsInterfacePointer(b));
  EXPECT_EQ(InterfaceManager::FindInterface(11), d);

  InterfaceManager::ClearInterfaces();
  EXPECT_EQ(InterfaceManager::FindInterface(10), nullptr);
  EXPECT_EQ(InterfaceManager::GetCurrentVersion(), ZEM::Version_15_03);
}

TEST_F(InterfaceTest, CheckFlagStartsFromTheProcessDefault) {
  EXPECT_TRUE(InterfaceManager::CreateInterface(1, ZEM::Version_15_03)->GetCheckArguments());
  ZEM::StaticData::SetCheckArgumentsDefault(false);
  ZEM::Interface* i = InterfaceManager::CreateInterface(2, ZEM::Version_15_03);
  EXPECT_FALSE(i->GetCheckArguments());
  i->SetCheckArguments(true);
  EXPECT_TRUE(i->GetCheckArguments());
}

TEST_F(InterfaceTest, UsagePoliciesAndSeenBodies) {
  EXPECT_EQ(InterfaceManager::CheckEntityForInteractionUsage(1, 500), ZEM::ResultTypeSuccess);
  InterfaceManager::SetEntityUsageCheck([](int session, int entity) {
    return entity == 501 && session == 1 ? ZEM::ResultTypeObjectNotFound : ZEM::ResultTypeSuccess;
  });
  EXPECT_EQ(InterfaceManager::CheckEntityForInteractionUsage(1, 500), ZEM::ResultTypeSuccess);
  EXPECT_EQ(InterfaceManager::CheckEntityForInteractionUsage(1, 501),
            ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(InterfaceManager::CheckPartitionForInteractionUsage(1, 501), ZEM::ResultTypeSuccess);

  EXPECT_FALSE(InterfaceManager::IsSeenBody(7));
  InterfaceManager::SetSeenBody(7, true);
  EXPECT_TRUE(InterfaceManager::IsSeenBody(7));
  InterfaceManager::SetSeenBody(7, false);
  EXPECT_FALSE(InterfaceManager::IsSeenBody(7));
}

TEST_F(InterfaceTest, JournalReplayNoticesAndAlternates) {
  EXPECT_EQ(ZEM::JournalReplay::CreateMark(0), 0);
  ZEM::JournalReplay::CreateMark(5);
  ZEM::JournalReplay::RollToMark(5);
  EXPECT_EQ(ZEM::JournalReplay::GetCreatedMarks(), (std::vector<int>{0, 5}));
  EXPECT_EQ(ZEM::JournalReplay::GetRolledToMarks(), (std::vector<int>{5}));

  ZEM::JournalReplay::SetAlternateBodies(20, {21, 22});
  ZEM::JournalReplay::SetAlternateBodies(30, {});
  const auto& map = ZEM::JournalReplay::GetBodyToAllAleternateBodyInLoadOrderMap();
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.at(20), (std::vector<int>{21, 22}));
}

TEST_F(InterfaceTest, VersionedEdgeDeletionIsTheKernelsOwn) {
  zem::fixtures::KernelSession session;
  const LX_TAG_t block = zem::fixtures::Block();
  const std::string before = zem::fixtures::Describe(block);
  const LX_TAG_t edge = zem::fixtures::Edges(block).front();
  // A block edge joins two faces on different planes: the kernel refuses and changes nothing.
  EXPECT_EQ(ZEM::VersionedLX::LX_EDGE_delete(ZEM::Version_15_03, 1, &edge, nullptr, nullptr,
                                             nullptr),
            LX_EDGE_delete(1, &edge, nullptr, nullptr, nullptr));
  EXPECT_NE(ZEM::VersionedLX::LX_EDGE_delete(ZEM::Version_15_03, 1, &edge, nullptr, nullptr,
                                             nullptr),
            0);
  EXPECT_EQ(zem::fixtures::Describe(block), before);
}

}  // namespace
