// What the fake engine saw: shared by the fake engine library and the tests that load it.
#pragma once

#include <string>
#include <vector>

namespace FakeEngine {

struct Call {
  std::string entryPoint;
  // Read from the raw bytes of the handle, as the engine reads them.
  int tag = -1;
  int keep = -1;
  int track = -1;
  int resultOnEntry = -1;
  int version = 0;
  std::string text;  // file name or XML text
  int arraySizeOnEntry = -1;
};

struct Log {
  int registrations = 0;
  void** tableA = nullptr;
  void** tableB = nullptr;
  void** tableC = nullptr;
  std::vector<Call> calls;
};

}  // namespace FakeEngine

// Exported by the fake engine library.
extern "C" FakeEngine::Log* FakeEngineLog();
