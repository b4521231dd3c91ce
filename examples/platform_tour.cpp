// Loads the engine and the four platform libraries it stands on, the way a host would, and says
// what each one is and whether it loaded. No edit can be run yet: the engine has no facade.
#include <dlfcn.h>

#include <cstdio>

namespace {

struct LibraryInfo {
  const char* file;
  const char* role;
};

const LibraryInfo kLibraries[] = {
    {"libZEM.so", "front library: public enumerations, records, settings and callbacks"},
    {"libLXKERNEL.so", "solid-modelling kernel stand-in (LX_ calls over Open CASCADE)"},
    {"libkwmtoolkit.so", "feature and plate toolkit stand-in (KWM_ calls on the kernel)"},
    {"libtesklib15.so", "3D constraint solver stand-in (TESK150101, on Eigen)"},
    {"libZEMUNIT015.so", "direct-editing engine"},
};

}  // namespace

int main() {
  int failures = 0;
  for (const LibraryInfo& lib : kLibraries) {
    void* handle = dlopen(lib.file, RTLD_NOW | RTLD_GLOBAL);
    std::printf("%-18s %-7s %s\n", lib.file, handle ? "loaded" : "MISSING", lib.role);
    if (!handle) {
      std::printf("  %s\n", dlerror());
      ++failures;
      continue;
    }
    if (void* reg = dlsym(handle, "RegisterImplementation")) {
      (void)reg;
      std::printf("  exports RegisterImplementation (no facade functions registered yet)\n");
    }
  }
  return failures == 0 ? 0 : 1;
}
