#include <zem/APISupport.h>

#include <atomic>

namespace ZEM {
namespace {
std::atomic<int> g_apiLevel{APISupport::DefaultApiLevel};
}

int APISupport::GetApiLevel() { return g_apiLevel.load(); }
void APISupport::SetApiLevel(int level) { g_apiLevel.store(level); }
void APISupport::ResetToDefaults() { g_apiLevel.store(DefaultApiLevel); }

}  // namespace ZEM
