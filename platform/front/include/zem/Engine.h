// The engine behind the front: loaded once per process, registered into the front's four
// tables, and the one place the front looks up an entry point before calling it.
#pragma once

#include <zem/Enums.h>
#include <zem/FunctionTables.h>

#include <string>

namespace ZEM {

class Engine {
 public:
  Engine() = delete;

  // Environment setting that names the engine library file to load in place of the default.
  static constexpr const char* LibraryVariable = "ZEM_ENGINE_LIBRARY";
  static constexpr const char* LibraryFileName = "libZEMUNIT015.so";

  // Opens the engine library and calls its RegisterImplementation once. The library is the file
  // named, else the one ZEM_ENGINE_LIBRARY names, else libZEMUNIT015.so in the front's folder.
  // 0 when loaded (also when an engine is loaded already); 9998 when the file does not open,
  // 9997 when it is no engine or its registration writes outside its slots. Every failure
  // writes one line on the standard error stream and leaves no engine loaded.
  static ResultType Load(const char* library = nullptr);
  // The same for an engine linked into the program.
  static ResultType Register(void (*registerImplementation)(void**));
  static bool IsLoaded();
  // Clears the engine's sessions and the front's interfaces, empties the tables, closes the
  // library.
  static void Unload();

  // The file Load opens when given none.
  static std::string DefaultLibraryPath();
  // The file loaded; empty when none is, or when the engine was registered directly.
  static std::string LibraryPath();

  static const FunctionTables& Tables();

  // The entry of a slot. A null entry writes one line on the standard error stream naming the
  // table, the slot and the entry point, so a host sees which call the engine lacks.
  static void* Find(SlotTable table, int slot, const char* entryPoint);

  // The typed entry of a row of <zem/Slots.inc> (a ZEM::slots descriptor), null when unfilled.
  template <class Row>
  static typename Row::Function Find() {
    return reinterpret_cast<typename Row::Function>(Find(Row::table, Row::slot, Row::entryPoint));
  }
  template <class Row>
  static typename Row::Function FindQuietly() {
    return reinterpret_cast<typename Row::Function>(Tables().Get(Row::table, Row::slot));
  }
};

}  // namespace ZEM
