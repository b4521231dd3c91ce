// Time of reading call journals whose one call has many arguments, through the engine's file
// reader: each argument is entered by its occurrence number. Linear reading keeps the time per
// argument flat as the count doubles. The journals pass no bodies, so no kernel is needed.
#include <zem/InterfaceManager.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "xml/XMLData.h"

int main() {
  using namespace ZEMUNIT015;
  const std::string path =
      (std::filesystem::temp_directory_path() / "zem_journal_read_benchmark.xml").string();
  std::printf("%10s %12s %16s\n", "arguments", "seconds", "microseconds/arg");
  for (int arguments = 20000; arguments <= 320000; arguments *= 2) {
    {
      std::ofstream out(path, std::ios::binary);
      out << "<ZEMJournal><Function name=\"call\">";
      for (int a = 0; a < arguments; ++a)
        out << "<Argument argType=\"input\" type=\"int\" value=\"" << a << "\"/>";
      out << "</Function></ZEMJournal>";
    }
    const auto start = std::chrono::steady_clock::now();
    XMLData data;
    data.CreateInteractionFromFile(ZEM::InterfaceManager::GetCurrentVersion(), path.c_str());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%10d %12.3f %16.3f\n", arguments, seconds, 1e6 * seconds / arguments);
    std::fflush(stdout);
  }
  std::filesystem::remove(path);
  return 0;
}
