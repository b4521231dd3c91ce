// Helpers shared by the sources of KWMUtils: the version word of options records, the journal
// bracket as a scope guard, and copies of toolkit arrays.
#pragma once

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/CallJournal.h"
#include "kernel/LXUtils.h"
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

// The result out-parameter convention: 5 first, 1 for a missing required input, 0 on success.
// Without a caller's parameter it writes into a local.
struct ResultOut {
  explicit ResultOut(ZEM::ResultType* given, ZEM::ResultType start = ZEM::ResultTypeFailure)
      : out(given ? given : &local) {
    *out = start;
  }
  void Set(ZEM::ResultType value) { *out = value; }
  ZEM::ResultType Get() const { return *out; }
  bool Ok() const { return *out == ZEM::ResultTypeSuccess; }
  ZEM::ResultType local = ZEM::ResultTypeFailure;
  ZEM::ResultType* out;
};

// A one-value query of a plate or joint: tag 0 gives 1 and the preset value without a call.
template <typename Value, typename Call>
Value AskOfTag(ZEM::Version version, int32_t tag, ZEM::ResultType* result, Value preset,
               Call call) {
  ResultOut r(result);
  if (tag == 0) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return preset;
  }
  KWM_options_s options = Options1(version);
  Value value = preset;
  if (call(tag, &options, &value) != 0) return preset;
  r.Set(ZEM::ResultTypeSuccess);
  return value;
}

// A journalled change of a plate or joint: a missing input gives 1 without a call.
template <typename Call>
void ChangeOfTag(ZEM::Version version, bool missing, const char* name, ZEM::ResultType* result,
                 Call call) {
  ResultOut r(result);
  if (missing) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return;
  }
  KWM_options_s options = Options1(version);
  ScopedCallJournal journal(name);
  if (call(&options) == 0) r.Set(ZEM::ResultTypeSuccess);
}

// The analytic class, point, direction and radius of a face, edge or geometry.
struct AnalyticData {
  int32_t kind = 0;
  Vec position;
  Dir direction;
  double radius = 0.0;
};

inline AnalyticData AnalyticOf(int32_t tag) {
  LXUtils lx;
  AnalyticData a;
  a.kind = lx.GetAnalyticData(tag, nullptr, nullptr, &a.position, &a.direction, &a.radius,
                              nullptr, nullptr, nullptr, nullptr);
  return a;
}

}  // namespace ZEMUNIT015::kwmdetail
