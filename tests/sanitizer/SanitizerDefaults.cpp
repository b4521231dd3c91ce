// The sanitizer runtimes' default options for every test program of the sanitizer build, so
// that a test run by hand behaves as under CTest; the environment variables still override.
// Built into each test program with its own definitions (cmake/ZemTargets.cmake).

#ifndef ZEM_SANITIZER_SUPPRESSIONS
#error "ZEM_SANITIZER_SUPPRESSIONS names the leak suppression file"
#endif

extern "C" {

const char* __asan_default_options() {
#if ZEM_FULL_LEAK_STACKS
  // Allocation stacks through third-party code built without frame pointers, so that a
  // suppression can name a frame in there; several times slower.
  return "detect_leaks=1:fast_unwind_on_malloc=0";
#else
  return "detect_leaks=1";
#endif
}

const char* __lsan_default_options() {
  return "suppressions=" ZEM_SANITIZER_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() { return "print_stacktrace=1"; }

}  // extern "C"
