// The sanitizer runtimes' default options for every test program of the sanitizer build, so
// that a test run by hand behaves as under CTest; the environment variables still override.
// Built into each test program with its own definitions (cmake/ZemTargets.cmake).

#ifndef ZEM_SANITIZER_SUPPRESSIONS
#error "ZEM_SANITIZER_SUPPRESSIONS names the leak suppression file"
#endif

extern "C" {

// Allocation stacks are unwound by frame pointers: Open CASCADE is built without them, so a
// stack stops at the first frame in there (unwinding through it made the heaviest tests tens
// of times slower). What third-party code keeps for good is made with the leak check looking
// away where we call it (the kernel's STEP translator tables), or suppressed by the name of the
// third-party function that allocated it.
const char* __asan_default_options() { return "detect_leaks=1"; }

const char* __lsan_default_options() {
  return "suppressions=" ZEM_SANITIZER_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() { return "print_stacktrace=1"; }

}  // extern "C"
