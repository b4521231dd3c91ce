/*
 * Turns one kernel report record into vectors the engine owns, so the copy holds no pointer into
 * kernel memory. The constructor picks the layout by the record's type and fills only that
 * layout's members; the rest keep their defaults. Moving empties the source's lists but leaves its
 * two integers.
 */
#include "kernel/KernelReportRecord.h"

#include <utility>

namespace ZEMUNIT015 {

namespace {

template <typename T>
std::vector<T> CopyCounted(int n, const T* values) {
  if (n < 1 || !values) return {};
  return std::vector<T>(values, values + n);
}

// A list without values still gets its place, so indices match the kernel's: counts 2, 0, 1 give
// three lists, the middle one empty.
std::vector<std::vector<int32_t>> CopyIntLists(int n, const LX_REPORT_int_list_t* lists) {
  std::vector<std::vector<int32_t>> out;
  for (int i = 0; lists && i < n; ++i) out.push_back(CopyCounted(lists[i].n, lists[i].values));
  return out;
}

}  // namespace

KernelReportRecord::KernelReportRecord(const LX_REPORT_record_t& record) {
  if (!record.data) return;
  // The data pointer is untyped, so the type must be tested before the cast.
  if (record.type == LX_REPORT_record_nested_lists_c) {
    const auto* data = static_cast<const LX_REPORT_nested_lists_t*>(record.data);
    value = data->value;
    for (int i = 0; data->wide && i < data->n_wide; ++i)
      wideLists.push_back(CopyCounted(data->wide[i].n, data->wide[i].values));
    intListsA = CopyIntLists(data->n_lists_a, data->lists_a);
    intListsB = CopyIntLists(data->n_lists_b, data->lists_b);
  } else if (record.type == LX_REPORT_record_int_lists_c) {
    const auto* data = static_cast<const LX_REPORT_int_lists_t*>(record.data);
    value = data->value;
    intsA = CopyCounted(data->n_a, data->a);
    intsB = CopyCounted(data->n_b, data->b);
    cause = data->cause;
  }
}

// Being noexcept lets a growing vector move its records instead of copying them.
KernelReportRecord::KernelReportRecord(KernelReportRecord&& other) noexcept
    : value(other.value),
      intListsA(std::move(other.intListsA)),
      intListsB(std::move(other.intListsB)),
      wideLists(std::move(other.wideLists)),
      intsA(std::move(other.intsA)),
      intsB(std::move(other.intsB)),
      cause(other.cause) {
  // A moved-from vector has unspecified contents; clearing makes it surely empty.
  other.intListsA.clear();
  other.intListsB.clear();
  other.wideLists.clear();
  other.intsA.clear();
  other.intsB.clear();
}

KernelReportRecord& KernelReportRecord::operator=(KernelReportRecord&& other) noexcept {
  // Without this test, self-assignment would reach the clears below and lose the lists.
  if (this == &other) return *this;
  value = other.value;
  intListsA = std::move(other.intListsA);
  intListsB = std::move(other.intListsB);
  wideLists = std::move(other.wideLists);
  intsA = std::move(other.intsA);
  intsB = std::move(other.intsB);
  cause = other.cause;
  other.intListsA.clear();
  other.intListsB.clear();
  other.wideLists.clear();
  other.intsA.clear();
  other.intsB.clear();
  return *this;
}

}  // namespace ZEMUNIT015
