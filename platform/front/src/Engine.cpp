#include <dlfcn.h>
#include <zem/Engine.h>
#include <zem/InterfaceManager.h>
#include <zem/Slots.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "SlotCall.h"

namespace ZEM {
namespace {

const char* const kTableNames[] = {"A", "B", "C", "D"};

struct EngineState {
  std::mutex mutex;  // load and unload only; calls read the tables without it
  FunctionTables tables;
  void* library = nullptr;
  std::string path;
  std::atomic<bool> loaded{false};
};

EngineState& S() {
  static EngineState state;
  return state;
}

// Runs the engine's registration into fresh tables; on any fault the tables are left empty.
ResultType RegisterLocked(EngineState& st, void (*registerImplementation)(void**),
                          const std::string& what) {
  st.tables.Reset();
  try {
    registerImplementation(st.tables.TableD());
  } catch (...) {
    st.tables.Reset();
    std::fprintf(stderr, "ZEM: the registration of the engine %s threw an exception\n",
                 what.c_str());
    return ResultTypeEngineLibraryInvalid;
  }
  if (!st.tables.LinksIntact() || st.tables.CountStrayEntries() != 0) {
    st.tables.Reset();
    std::fprintf(stderr,
                 "ZEM: the engine %s wrote outside its slots of the function tables; it was "
                 "built for another front\n",
                 what.c_str());
    return ResultTypeEngineLibraryInvalid;
  }
  st.loaded = true;
  return ResultTypeSuccess;
}

std::string ChosenLibrary(const char* library) {
  if (library != nullptr && *library != '\0') return library;
  const char* named = std::getenv(Engine::LibraryVariable);
  if (named != nullptr && *named != '\0') return named;
  return Engine::DefaultLibraryPath();
}

}  // namespace

ResultType Engine::Load(const char* library) {
  EngineState& st = S();
  std::lock_guard<std::mutex> lock(st.mutex);
  if (st.loaded) return ResultTypeSuccess;
  const std::string path = ChosenLibrary(library);
  dlerror();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    std::fprintf(stderr, "ZEM: cannot open the engine library %s: %s\n", path.c_str(),
                 why != nullptr ? why : "unknown reason");
    return ResultTypeEngineLibraryNotOpened;
  }
  dlerror();
  void* symbol = dlsym(handle, "RegisterImplementation");
  if (symbol == nullptr) {
    dlclose(handle);
    std::fprintf(stderr, "ZEM: %s is not an engine library: it exports no RegisterImplementation\n",
                 path.c_str());
    return ResultTypeEngineLibraryInvalid;
  }
  const ResultType result = RegisterLocked(st, reinterpret_cast<void (*)(void**)>(symbol), path);
  if (result != ResultTypeSuccess) {
    dlclose(handle);
    return result;
  }
  st.library = handle;
  st.path = path;
  return ResultTypeSuccess;
}

ResultType Engine::Register(void (*registerImplementation)(void**)) {
  EngineState& st = S();
  std::lock_guard<std::mutex> lock(st.mutex);
  if (st.loaded) return ResultTypeSuccess;
  if (registerImplementation == nullptr) {
    std::fprintf(stderr, "ZEM: no registration function given for the engine\n");
    return ResultTypeEngineLibraryInvalid;
  }
  return RegisterLocked(st, registerImplementation, "linked into the program");
}

bool Engine::IsLoaded() { return S().loaded; }

void Engine::Unload() {
  EngineState& st = S();
  if (!st.loaded) return;
  // Outside the lock: the front holds none while the engine runs.
  detail::CallSlot<slots::ClearInteractions, detail::IfMissing::Skip>(nullptr);
  InterfaceManager::ClearInterfaces();
  std::lock_guard<std::mutex> lock(st.mutex);
  if (!st.loaded) return;
  st.tables.Reset();
  st.loaded = false;
  if (st.library != nullptr) dlclose(st.library);
  st.library = nullptr;
  st.path.clear();
}

std::string Engine::DefaultLibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&Engine::DefaultLibraryPath), &info) != 0 &&
      info.dli_fname != nullptr) {
    const std::filesystem::path front = std::filesystem::path(info.dli_fname).lexically_normal();
    if (front.has_parent_path()) return (front.parent_path() / LibraryFileName).string();
  }
  return LibraryFileName;
}

std::string Engine::LibraryPath() {
  EngineState& st = S();
  std::lock_guard<std::mutex> lock(st.mutex);
  return st.path;
}

const FunctionTables& Engine::Tables() { return S().tables; }

void* Engine::Find(SlotTable table, int slot, const char* entryPoint) {
  void* entry = S().tables.Get(table, slot);
  if (entry == nullptr) {
    std::fprintf(stderr, "ZEM: entry point %s-%d %s is not available%s\n",
                 kTableNames[static_cast<int>(table)], slot,
                 entryPoint != nullptr ? entryPoint : "", S().loaded ? "" : " (no engine loaded)");
  }
  return entry;
}

}  // namespace ZEM
