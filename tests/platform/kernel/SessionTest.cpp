/*
 * Drives the kernel's C session and memory calls and judges them by their return codes. Queries
 * succeed only between a start and a stop, and a second start is refused while one runs. Blocks
 * are counted as a change from the starting figure, so those already held do not matter.
 */
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

TEST(KernelSession, StartStopAndNoSession) {
  double p = 0;
  EXPECT_NE(LX_SESSION_ask_precision(&p), 0);
  ASSERT_EQ(LX_SESSION_start(nullptr), 0);
  EXPECT_NE(LX_SESSION_start(nullptr), 0);
  ASSERT_EQ(LX_SESSION_ask_precision(&p), 0);
  EXPECT_EQ(p, 1e-8);
  ASSERT_EQ(LX_SESSION_stop(), 0);
  EXPECT_NE(LX_SESSION_ask_precision(&p), 0);
  // The session is stopped by now, so this refusal comes from the options and not from a session
  // already running.
  LX_SESSION_start_o_t o;
  o.o_t_version = 7;
  EXPECT_EQ(LX_SESSION_start(&o), LX_ERROR_bad_option);
}

TEST(KernelSession, MemoryRegistryCountsBlocks) {
  long before = LXT_memory_outstanding();
  void *a = nullptr, *b = nullptr;
  ASSERT_EQ(LX_MEMORY_alloc(16, &a), 0);
  // A request for zero bytes succeeds with a null pointer and registers no block, so the two calls
  // raise the count by one.
  ASSERT_EQ(LX_MEMORY_alloc(0, &b), 0);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(LXT_memory_outstanding(), before + 1);
  int local = 0;
  EXPECT_EQ(LX_MEMORY_free(&local), LX_ERROR_bad_argument);
  EXPECT_EQ(LX_MEMORY_free(nullptr), 0);
  EXPECT_EQ(LX_MEMORY_free(a), 0);
  EXPECT_EQ(LX_MEMORY_free(a), LX_ERROR_bad_argument);
  EXPECT_EQ(LXT_memory_outstanding(), before);
  EXPECT_EQ(LX_MEMORY_alloc(-1, &a), LX_ERROR_bad_argument);
}
