/*
 * Copies a kernel report into the engine's own strings and vectors, taking a null name as empty
 * and a null record array as no records.
 */
#include "kernel/KernelReport.h"

namespace ZEMUNIT015 {

void CopyKernelReport(KernelReport& report, const LX_REPORT_r_s& kernel) {
  report.name = kernel.name ? kernel.name : "";
  report.records.clear();
  if (kernel.n_records < 1 || !kernel.records) return;
  report.records.reserve(kernel.n_records);
  for (int i = 0; i < kernel.n_records; ++i) report.records.emplace_back(kernel.records[i]);
}

}  // namespace ZEMUNIT015
