// The debug comparison of two bodies: retries with a growing fault limit, the fault report
// judged with tolerances, and a report of the bodies written when they differ.
#include <lithocore/lx.h>

#include "foundation/BodyCompare.h"
#include "foundation/NotBuilt.h"
#include "foundation/PartTransmit.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/ZEMBody.h"
#include "kernel/CallJournal.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

bool Tolerated(const LX_compare_fault_t& fault, double tolerance) {
  const int32_t kind = fault.kind;
  if (tolerance > 0.0 && (kind == 21950 || kind == 21951 || kind == 21952) &&
      fault.value_1 < tolerance)
    return true;
  if (kind == 21949 || kind == 21959) return true;
  if ((kind == 21951 || kind == 21952 || kind == 21955) && !(fault.value_1 > 1e-6)) return true;
  if (kind == 21956 && (!(fault.value_2 > fault.value_1) || !(fault.value_2 > 1e-6))) return true;
  return false;
}

LX_DEBUG_BODY_compare_o_t CompareOptions(int32_t limit) {
  LX_DEBUG_BODY_compare_o_t options;
  options.o_t_version = 1;
  options.fault_limit = limit;
  for (LX_LOGICAL_t& check : options.check) check = 1;
  return options;
}

}  // namespace

int32_t LXUtils::CheckBodyCompareResult(const LX_DEBUG_BODY_compare_r_s& result,
                                        const LX_DEBUG_BODY_compare_o_t& options,
                                        double tolerance,
                                        std::vector<std::pair<int32_t, int32_t>>* differences) {
  if (result.geometry == 21931) return 1;
  if (result.n_entries <= 0 || !result.entries) return 0;
  bool counted = false;
  for (int32_t e = 0; e < result.n_entries; ++e) {
    const LX_compare_entry_t& entry = result.entries[e];
    for (int32_t f = 0; entry.faults && f < entry.n_faults; ++f) {
      const LX_compare_fault_t& fault = entry.faults[f];
      if (Tolerated(fault, tolerance)) continue;
      if (!differences) return 0;
      counted = true;
      differences->emplace_back(fault.entity_1, fault.entity_2);
    }
    if (differences) differences->emplace_back(entry.entity_a, entry.entity_b);
  }
  if (counted) return 0;
  return result.n_entries == options.fault_limit ? 2 : 1;
}

bool LXUtils::BodiesAreEqual(ZEM::Version version, int32_t a, int32_t b, bool report,
                             const char* reportFile, double tolerance, bool attachedGeometry,
                             bool byIdentifier, bool matching,
                             std::vector<std::pair<int32_t, int32_t>>* differences) {
  if (!BodiesHaveComparableTypes(a, b)) return false;
  int32_t limit = 10;
  bool same = false;
  std::vector<std::pair<int32_t, int32_t>> found;
  for (int32_t attempt = 0; attempt < 3; ++attempt) {
    found.clear();
    const LX_DEBUG_BODY_compare_o_t options = CompareOptions(limit);
    LX_DEBUG_BODY_compare_r_s result{};
    ZEM::ResultType code = ZEM::ResultTypeFailure;
    CompareBodies(version, a, b, options, result, &code);
    bool again = false;
    same = code == ZEM::ResultTypeSuccess && result.topology == 21921 &&
           (!attachedGeometry || CompareAttachedGeometries(version, a, b, byIdentifier));
    if (same && result.geometry != 21931) {
      const int32_t verdict = CheckBodyCompareResult(result, options, tolerance, &found);
      same = verdict != 0;
      again = verdict == 2;
    }
    LX_DEBUG_BODY_compare_r_f(&result);
    if (!same || !again) break;
    limit += 10;
  }
  if (!same) {
    if (differences) differences->insert(differences->end(), found.begin(), found.end());
    if (report && reportFile) {
      std::string bodies;
      // A cut path would name another file: then no part file is written.
      if (TryFormatString(bodies, "%sDebugBodyCompare_bodies.q_t", JournalPrefixText().c_str()))
        TransmitBodiesToFile(version, {a, b}, bodies);
      LX_DEBUG_report_start_o_t reportOptions;
      reportOptions.o_t_version = 4;
      reportOptions.report_calls = 1;
      reportOptions.report_results = 1;
      reportOptions.session_content = 23140;
      reportOptions.report_form = 24490;
      const bool started = LX_DEBUG_report_start(reportFile, &reportOptions) == 0;
      LX_DEBUG_BODY_compare_r_s rerun{};
      CompareBodies(version, a, b, CompareOptions(9999), rerun, nullptr);
      if (attachedGeometry) CompareAttachedGeometries(version, a, b, byIdentifier);
      LX_DEBUG_BODY_compare_r_f(&rerun);
      if (started) LX_DEBUG_report_stop();
    }
    return false;
  }
  const ZEMBody body(a);
  if (body.IsOfType5604() || body.IsOfType5605())
    return CompareBodiesByVerticesAndEdges(version, a, b, matching, differences);
  return true;
}

bool LXUtils::CompareBodiesByVerticesAndEdges(ZEM::Version, int32_t, int32_t, bool,
                                              std::vector<std::pair<int32_t, int32_t>>*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
