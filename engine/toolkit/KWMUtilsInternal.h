// Helpers shared by the sources of KWMUtils: the version word of options records, the journal
// bracket as a scope guard, and copies of toolkit arrays.
#pragma once

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "kernel/CallJournal.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015::kwmdetail {

// Writes the toolkit version into the record's version word, when there is a record.
template <typename Options>
void WriteVersion(ZEM::Version version, Options* options) {
  if (options) options->version = KWMUtils::ToolkitVersion(version);
}

// The per-call journal bracket; closed when the scope ends, however it ends.
class ScopedCallJournal {
 public:
  explicit ScopedCallJournal(const char* name, bool open = true) : m_open(open) {
    if (m_open) StartCallJournal(name, false);
  }
  ~ScopedCallJournal() {
    if (m_open) StopCallJournal();
  }
  ScopedCallJournal(const ScopedCallJournal&) = delete;
  ScopedCallJournal& operator=(const ScopedCallJournal&) = delete;

 private:
  bool m_open;
};

// Bracketed only when the front asks for verbose toolkit journals; read once per call.
bool VerboseToolkitJournalling();

// Copies the kernel array into a vector (replacing its contents) and releases it.
inline std::vector<int32_t> TakeArray(int count, int* array) {
  std::vector<int32_t> out;
  if (array && count > 0) out.assign(array, array + count);
  if (array) LX_MEMORY_free(array);
  return out;
}

inline void FreeArray(int* array) {
  if (array) LX_MEMORY_free(array);
}

inline KWM_options_s Options1(ZEM::Version version) {
  return KWM_options_s{1, KWMUtils::ToolkitVersion(version)};
}

// The feature's siblings; none when the lookup fails.
inline std::vector<int32_t> Siblings(FeatureMultipleBodyParameters& params, int32_t feature) {
  std::vector<int32_t> siblings;
  if (!KWMUtils::FindRPFSiblingFeatures(params, feature, siblings)) siblings.clear();
  return siblings;
}

// The canonical count of one feature; a failing query counts as 0.
inline int32_t CanonicalCountOf(ZEM::Version version, int32_t feature) {
  int32_t count = 0;
  int32_t second = 0;
  KWMUtils::FeatAskNCanonical(version, feature, count, second, nullptr);
  return count;
}

}  // namespace ZEMUNIT015::kwmdetail
