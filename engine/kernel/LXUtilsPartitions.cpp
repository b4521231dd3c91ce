// Kernel access: partitions and partition marks.
#include "kernel/LXUtils.h"
#include "kernel/LXUtilsInternal.h"

namespace ZEMUNIT015 {

using lxdetail::FreeKernel;
using lxdetail::ReleasePmarkLists;
using lxdetail::TakePmarkLists;

// ---------------------------------------------------------------------------------------------
// Partitions and partition marks

int32_t LXUtils::PartitionCreateEmpty() {
  LX_TAG_t partition = 0;
  return LX_PARTITION_create_empty(&partition) == 0 ? partition : 0;
}

bool LXUtils::PartitionDelete(int32_t partition) {
  LX_PARTITION_delete_o_t options;
  LX_PARTITION_delete_o_m(&options);
  options.o_t_version = 1;
  options.delete_non_empty = 1;
  return LX_PARTITION_delete(partition, &options) == 0;
}

void LXUtils::PartitionSetCurrent(int32_t partition) { LX_PARTITION_set_current(partition); }

int32_t LXUtils::PartitionAskPmark(int32_t partition, bool* unchanged) {
  LX_TAG_t pmark = 0;
  LX_LOGICAL_t flag = 1;
  const bool ok = LX_PARTITION_ask_pmark(partition, &pmark, &flag) == 0;
  if (unchanged) *unchanged = ok ? flag != 0 : true;
  return ok ? pmark : 0;
}

bool LXUtils::PartitionAskGeoms(int32_t partition, std::vector<int32_t>& geometries) {
  geometries.clear();
  int n = 0;
  LX_TAG_t* array = nullptr;
  const bool ok = LX_PARTITION_ask_geoms(partition, &n, &array) == 0;
  CopyAndFreeArray(n, array, ok ? &geometries : nullptr);
  return ok;
}

int32_t LXUtils::PartitionMakePmark(int32_t partition, std::vector<int32_t>* created,
                                    std::vector<int32_t>* modified, std::vector<int32_t>* deleted,
                                    bool faces, bool edges, bool vertices) {
  int classes[3];
  int n = 0;
  if (faces) classes[n++] = LX_CLASS_face;
  if (edges) classes[n++] = LX_CLASS_edge;
  if (vertices) classes[n++] = LX_CLASS_vertex;
  const LX_PMARK_filter_t filter = {n, n > 0 ? classes : nullptr};

  LX_PARTITION_make_pmark_o_t options;
  LX_PARTITION_make_pmark_o_m(&options);
  options.o_t_version = 3;
  options.lists_since_previous = 1;
  options.want_new = BoolToLogical(created != nullptr);
  options.want_modified = BoolToLogical(modified != nullptr);
  options.want_deleted = BoolToLogical(deleted != nullptr);
  options.want_modified_attribs = BoolToLogical(modified != nullptr);
  options.new_filter = filter;
  options.modified_filter = filter;
  options.deleted_filter = filter;

  LX_TAG_t pmark = 0;
  LX_PMARK_lists_t lists{};
  if (LX_PARTITION_make_pmark_2(partition, &options, &pmark, &lists) != 0) {
    ReleasePmarkLists(lists);
    return 0;
  }
  TakePmarkLists(lists, created, modified, deleted);
  return pmark;
}

int32_t LXUtils::PmarkGoto(int32_t pmark, std::vector<int32_t>* created,
                           std::vector<int32_t>* modified, std::vector<int32_t>* deleted) {
  LX_PMARK_goto_o_t options;
  LX_PMARK_goto_o_m(&options);
  options.o_t_version = 6;
  options.restore_exactly = 1;
  options.want_new = BoolToLogical(created != nullptr);
  options.want_modified = BoolToLogical(modified != nullptr);
  options.want_deleted = BoolToLogical(deleted != nullptr);
  options.want_modified_attribs = BoolToLogical(modified != nullptr);
  options.new_filter = LX_PMARK_filter_t{0, nullptr};
  options.modified_filter = LX_PMARK_filter_t{0, nullptr};
  options.deleted_filter = LX_PMARK_filter_t{0, nullptr};
  options.goto_mode = LX_PMARK_goto_exact_c;

  LX_PMARK_lists_t lists{};
  if (LX_PMARK_goto_2(pmark, &options, &lists) != 0) {
    ReleasePmarkLists(lists);
    return 0;
  }
  TakePmarkLists(lists, created, modified, deleted);
  return 1;
}

bool LXUtils::PmarkAskEntities(int32_t pmark, std::vector<int32_t>* created,
                               std::vector<int32_t>* modified, std::vector<int32_t>* deleted) {
  LX_PMARK_ask_entities_o_t options;
  LX_PMARK_ask_entities_o_m(&options);
  options.o_t_version = 1;
  options.want_new = BoolToLogical(created != nullptr);
  options.want_modified = BoolToLogical(modified != nullptr);
  options.want_deleted = BoolToLogical(deleted != nullptr);

  LX_PMARK_lists_t lists{};
  if (LX_PMARK_ask_entities(pmark, &options, &lists) != 0) {
    ReleasePmarkLists(lists);
    return false;
  }
  TakePmarkLists(lists, created, modified, deleted);
  return true;
}

bool LXUtils::PmarkIs(int32_t tag) {
  LX_LOGICAL_t isPmark = 0;
  return LX_PMARK_is(tag, &isPmark) == 0 && isPmark;
}

bool LXUtils::PmarkDelete(int32_t pmark) {
  int n = 0;
  LX_TAG_t* notPmarks = nullptr;
  const bool ok = LX_PMARK_delete(1, &pmark, &n, &notPmarks) == 0;
  FreeKernel(notPmarks);
  return ok;
}

bool LXUtils::PmarkDeleteAll(const std::vector<int32_t>& pmarks) {
  int n = 0;
  LX_TAG_t* notPmarks = nullptr;
  const bool ok = LX_PMARK_delete(static_cast<int>(pmarks.size()),
                                  pmarks.empty() ? nullptr : pmarks.data(), &n, &notPmarks) == 0;
  FreeKernel(notPmarks);
  return ok && n == 0;
}

}  // namespace ZEMUNIT015
