// What the drag benchmarks share: milliseconds since a time point (on the wall and of the
// thread's processor, which wavers far less on a shared machine), and one edit run from a mark
// of the body's partition so that the next edit starts from the body as built.
#pragma once

#include <lithocore/lx.h>

#include <chrono>
#include <ctime>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

namespace dragbench {

using Clock = std::chrono::steady_clock;

inline double Millis(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The calling thread's processor time in ms.
inline double ProcessorMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

// A time point on both clocks.
struct Since {
  Clock::time_point wall = Clock::now();
  double processor = ProcessorMs();
};

// Under callgrind run with --instr-atstart=no, only the edits are instrumented, not the bodies'
// making (minutes there at 10,000 faces), and the counts of each body's edits are dumped apart;
// natively nothing.
struct Instrumented {
#ifdef CALLGRIND_START_INSTRUMENTATION
  Instrumented() { CALLGRIND_START_INSTRUMENTATION; }
  ~Instrumented() {
    CALLGRIND_DUMP_STATS_AT("edits of one body");
    CALLGRIND_STOP_INSTRUMENTATION;
  }
#endif
};

// False, running nothing, when no mark could be made.
template <class Edit>
bool FromMark(LX_TAG_t body, Edit edit) {
  LX_TAG_t partition = 0, mark = 0;
  if (LX_ENTITY_ask_partition(body, &partition) != 0 ||
      LX_PARTITION_make_pmark(partition, &mark) != 0)
    return false;
  edit();
  LX_PMARK_goto_2(mark, nullptr, nullptr);
  int n = 0;
  LX_TAG_t* left = nullptr;
  LX_PMARK_delete(1, &mark, &n, &left);
  LX_MEMORY_free(left);
  return true;
}

}  // namespace dragbench
