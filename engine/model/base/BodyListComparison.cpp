/*
 * Tests two body lists for equality, first by length, then position by position through
 * CompareBodies, and stops at the first pair that does not match.
 */
#include "model/base/BodyListComparison.h"

#include <lithocore/lx.h>
#include <zem/InterfaceManager.h>

#include <algorithm>

#include "foundation/BodyCompare.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

int CompareBodyLists(Interaction* first, const std::vector<ZEMBody>& firstBodies,
                     Interaction* second, const std::vector<ZEMBody>& secondBodies, bool sort,
                     TaggedEntity::CompareMode) {
  if (firstBodies.size() != secondBodies.size())
    return static_cast<int>(firstBodies.size()) - static_cast<int>(secondBodies.size());
  std::vector<ZEMBody> a = firstBodies;
  std::vector<ZEMBody> b = secondBodies;
  // Only the copies are sorted, so the callers' lists keep their order.
  if (sort) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
  }
  // The first session given supplies the version; with two null sessions the current version is
  // used.
  const ZEM::Version version = first != nullptr    ? first->GetVersion()
                               : second != nullptr ? second->GetVersion()
                                                   : ZEM::InterfaceManager::GetCurrentVersion();
  for (size_t i = 0; i < a.size(); ++i) {
    // Bodies that are already equal need no kernel compare.
    if (a[i] == b[i]) continue;
    LX_DEBUG_BODY_compare_o_t options;
    options.o_t_version = 1;
    options.fault_limit = 1;
    for (LX_LOGICAL_t& check : options.check) check = 1;
    LX_DEBUG_BODY_compare_r_s result{};
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    const bool same = CompareBodies(version, a[i].GetTag(), b[i].GetTag(), options, result, &code);
    // The result goes to its _r_f call before the verdict is tested, so the early return cannot
    // skip it.
    LX_DEBUG_BODY_compare_r_f(&result);
    if (!same || code != ZEM::ResultTypeSuccess) return 1;
  }
  return 0;
}

}  // namespace ZEMUNIT015
