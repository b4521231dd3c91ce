// The engine's copy of a kernel report: its name and its records.
#pragma once

#include <lithocore/lx.h>

#include <string>
#include <vector>

#include "kernel/KernelReportRecord.h"

namespace ZEMUNIT015 {

struct KernelReport {
  std::string name;
  std::vector<KernelReportRecord> records;
};

// Replaces the report's name and records by the kernel report's.
void CopyKernelReport(KernelReport& report, const LX_REPORT_r_s& kernel);

}  // namespace ZEMUNIT015
