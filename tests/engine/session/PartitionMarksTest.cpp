// Kernel partitions registered with the session move with its marks: back, forward and onto
// another branch, compared by the kernel's own text description of the partition.
#include "../model/base/ModelTestSupport.h"
#include "kernel/LXUtils.h"
#include "model/base/RollbackManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class PartitionMarks : public SessionTest {
 protected:
  // Runs the change with the partition current, then puts the current partition back.
  template <class F>
  void InPartition(F change) {
    const int32_t previous = m_lx.GetCurrentPartition();
    m_lx.PartitionSetCurrent(m_partition);
    change();
    m_lx.PartitionSetCurrent(previous);
  }
  std::string State() const { return fx::Describe(m_partition); }

  LXUtils m_lx;
  int32_t m_partition = 0;
};

TEST_F(PartitionMarks, FollowMarksBackForwardAndOntoAnotherBranch) {
  m_partition = m_lx.PartitionCreateEmpty();
  ASSERT_NE(m_partition, 0);
  LX_TAG_t block = 0;
  InPartition([&] { block = fx::Block(10, 20, 30); });
  m_session->RegisterRollingPartition(m_partition);
  EXPECT_TRUE(m_session->IsRollingPartition(m_partition));
  auto* object = new TestObject(m_session, ZEM::ObjectTypeCutOptions, 1);
  const int32_t tag = object->GetTag();

  const int32_t first = m_session->CreateMark();
  const std::string atFirst = State();

  // The model and the object change together.
  InPartition([&] {
    ASSERT_TRUE(m_lx.EntityDelete(block));
    fx::Block(5, 5, 5, fx::Vec(100, 0, 0));
  });
  Alive(tag)->SetValue(2);
  const int32_t second = m_session->CreateMark();
  const std::string atSecond = State();
  ASSERT_NE(atSecond, atFirst);

  m_session->RollToMark(first);
  EXPECT_EQ(State(), atFirst);
  EXPECT_EQ(Alive(tag)->GetValue(), 1);
  m_session->RollToMark(second);
  EXPECT_EQ(State(), atSecond);
  EXPECT_EQ(Alive(tag)->GetValue(), 2);

  // Another branch from the first mark replaces the second.
  m_session->RollToMark(first);
  InPartition([&] { fx::SolidCylinder(3, 7); });
  Alive(tag)->SetValue(3);
  const int32_t third = m_session->CreateMark();
  const std::string atThird = State();
  ASSERT_NE(atThird, atFirst);
  ASSERT_NE(atThird, atSecond);
  EXPECT_EQ(m_session->GetMarkByTag(second), nullptr);

  m_session->RollToMark(first);
  EXPECT_EQ(State(), atFirst);
  m_session->RollToMark(third);
  EXPECT_EQ(State(), atThird);
  EXPECT_EQ(Alive(tag)->GetValue(), 3);

  bool upToDate = false;
  EXPECT_EQ(m_session->GetCurrentMark(upToDate), third);
  EXPECT_TRUE(upToDate);
  InPartition([&] { fx::Sphere(1); });
  ASSERT_NE(State(), atThird);

  // Rolling to the current mark also puts the partition back.
  m_session->RollToMark(third);
  EXPECT_EQ(State(), atThird);

  Alive(tag)->Destroy();
  m_session->Destroy();
  m_session = nullptr;
  EXPECT_TRUE(m_lx.PartitionDelete(m_partition));
}

TEST_F(PartitionMarks, LaterRegisteredPartitionGoesToItsRegistrationMark) {
  const int32_t first = m_session->CreateMark();
  m_partition = m_lx.PartitionCreateEmpty();
  InPartition([&] { fx::Block(); });
  m_session->RegisterRollingPartition(m_partition);
  const std::string atRegistration = State();
  const int32_t second = m_session->CreateMark();
  InPartition([&] { fx::Sphere(2); });
  const std::string changed = State();

  // The first mark has no partition mark of its own: the registration mark stands in for it.
  m_session->RollToMark(first);
  EXPECT_EQ(State(), atRegistration);
  m_session->RollToMark(second);
  EXPECT_EQ(State(), atRegistration);
  EXPECT_NE(changed, atRegistration);

  std::vector<int32_t> rolling;
  m_session->GetRollbackManager()->GetRollingPartitions(rolling);
  EXPECT_EQ(rolling, std::vector<int32_t>{m_partition});
  m_session->Destroy();
  m_session = nullptr;
  EXPECT_TRUE(m_lx.PartitionDelete(m_partition));
}

}  // namespace
}  // namespace modeltest
