// Fuzzes the road of outside snapshots and call journals into the engine: the text of a session
// held by the front, and a file rooted "ZEMXML" (snapshots) or "ZEMJournal" (call journals)
// loaded as one session or as all of its sessions. The first byte picks the road, the rest is
// the document. Besides the sanitizers' checks it asserts that a session is handed back exactly
// when the call answers success, and that every session read goes again with nothing of it left
// in the set of sessions.
#include <lithocore/lx.h>
#include <unistd.h>
#include <zem/Array.h>
#include <zem/SessionHandle.h>
#include <zem/SnapshotRepresentation.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "api/Implementation.h"
#include "model/base/TagManager.h"

using namespace ZEMUNIT015;

namespace {

// One kernel session for the whole run, with rollback on as a host starts it.
bool StartKernel() {
  static const bool started = LX_SESSION_start(nullptr) == 0;
  return started;
}

// A folder of this process: part files named by a snapshot are looked for beside it, and none is
// there.
const std::string& DocumentPath() {
  static const std::string path = [] {
    char folder[] = "/tmp/zem_fuzz_snapshot_XXXXXX";
    const char* made = mkdtemp(folder);
    return std::string(made != nullptr ? made : "/tmp") + "/document.xml";
  }();
  return path;
}

bool Write(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

void Destroy(int tag) {
  if (tag == 0) return;
  ZEM::SessionHandle handle;
  handle.tag = tag;
  Implementation::DestroyInteraction(&handle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || !StartKernel()) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const int sessions = TagManager::GetThisUnitInteractionCount();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  switch (data[0] % 3) {
    case 0: {
      ZEM::SnapshotRepresentation representation;
      representation.SetCharRep(text.c_str());
      representation.SetIsJournalling((data[0] & 4) != 0);
      const int tag =
          Implementation::CreateInteractionFromXML(ZEM::Version_15_03, representation, &result);
      if (tag != 0 && result != ZEM::ResultTypeSuccess) __builtin_trap();
      Destroy(tag);
      break;
    }
    case 1: {
      if (!Write(DocumentPath(), text)) return 0;
      const int tag = Implementation::DebugLoadInteractionFromFile(ZEM::Version_15_03,
                                                                   DocumentPath().c_str(), &result);
      if ((tag != 0) != (result == ZEM::ResultTypeSuccess)) __builtin_trap();
      Destroy(tag);
      break;
    }
    default: {
      if (!Write(DocumentPath(), text)) return 0;
      ZEM::Array<int> tags;
      Implementation::DebugLoadInteractionsFromFile(ZEM::Version_15_03, DocumentPath().c_str(),
                                                    tags, &result);
      if ((tags.GetSize() != 0) != (result == ZEM::ResultTypeSuccess)) __builtin_trap();
      for (int i = 0; i < tags.GetSize(); ++i) Destroy(tags.GetAt(i));
      break;
    }
  }
  if (TagManager::GetThisUnitInteractionCount() != sessions) __builtin_trap();
  return 0;
}
