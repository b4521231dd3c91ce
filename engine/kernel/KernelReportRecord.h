// The engine's copy of one record of a kernel report: its first integer and its lists, copied
// as the kernel hands them over.
#pragma once

#include <lithocore/lx.h>

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class KernelReportRecord {
 public:
  KernelReportRecord() = default;
  // Copies a record of type 23850 or 23852; any other type gives value -1 and empty lists.
  explicit KernelReportRecord(const LX_REPORT_record_t& record);
  KernelReportRecord(KernelReportRecord&& other) noexcept;
  KernelReportRecord& operator=(KernelReportRecord&& other) noexcept;
  KernelReportRecord(const KernelReportRecord&) = default;
  KernelReportRecord& operator=(const KernelReportRecord&) = default;
  ~KernelReportRecord() = default;

  int32_t value = -1;
  std::vector<std::vector<int32_t>> intListsA;  // type 23852
  std::vector<std::vector<int32_t>> intListsB;  // type 23852
  std::vector<std::vector<int64_t>> wideLists;  // type 23852
  std::vector<int32_t> intsA;                   // type 23850
  std::vector<int32_t> intsB;                   // type 23850
  int32_t cause = 0;                            // type 23850: why, as its writer's token
};

}  // namespace ZEMUNIT015
