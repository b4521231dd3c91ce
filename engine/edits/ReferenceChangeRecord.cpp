#include "edits/ReferenceChangeRecord.h"

#include <algorithm>
#include <iterator>

#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

void ReferenceChangeRecord::RemoveSharedTags() {
  std::sort(m_old.begin(), m_old.end());
  std::sort(m_new.begin(), m_new.end());
  std::vector<int32_t> shared;
  std::set_intersection(m_old.begin(), m_old.end(), m_new.begin(), m_new.end(),
                        std::back_inserter(shared));
  auto drop = [&shared](std::vector<int32_t>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&shared](int32_t tag) {
                                return std::binary_search(shared.begin(), shared.end(), tag);
                              }),
               list.end());
  };
  drop(m_old);
  drop(m_new);
}

void ReferenceChangeRecord::Tidy() {
  LXUtils lx;
  m_new.erase(std::remove_if(m_new.begin(), m_new.end(),
                             [&lx](int32_t tag) { return !lx.EntityIs(tag); }),
              m_new.end());
  if (m_old.empty() && m_new.empty()) m_kind = 0;
}

}  // namespace ZEMUNIT015
