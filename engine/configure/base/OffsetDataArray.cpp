#include "configure/base/OffsetDataArray.h"

#include <algorithm>

#include "configure/base/OffsetData.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

OffsetDataArray::OffsetDataArray() { m_offsets.reserve(50); }

OffsetDataArray::OffsetDataArray(const OffsetDataArray& other) : OffsetDataArray() {
  *this = other;
}

OffsetDataArray& OffsetDataArray::operator=(const OffsetDataArray& other) {
  if (this == &other) return *this;
  Clear();
  for (const OffsetData* offset : other.m_offsets) m_offsets.push_back(new OffsetData(*offset));
  m_index51121 = other.m_index51121;
  m_index51120 = other.m_index51120;
  return *this;
}

OffsetDataArray::~OffsetDataArray() { Clear(); }

void OffsetDataArray::Clear() {
  for (OffsetData* offset : m_offsets) delete offset;
  m_offsets.clear();
  m_index51121.clear();
  m_index51120.clear();
}

bool OffsetDataArray::GetOffsetDataConst(int32_t face, const OffsetData** data) const {
  for (const std::map<int32_t, int>* index : {&m_index51120, &m_index51121}) {
    auto entry = index->find(face);
    if (entry == index->end()) continue;
    if (data != nullptr) *data = m_offsets[entry->second];
    return true;
  }
  return false;
}

bool OffsetDataArray::GetOffsetDataPointers(int32_t face, std::vector<OffsetData*>* out) {
  if (out != nullptr) out->clear();
  bool found = false;
  for (const std::map<int32_t, int>* index : {&m_index51120, &m_index51121}) {
    auto entry = index->find(face);
    if (entry == index->end()) continue;
    found = true;
    if (out != nullptr) out->push_back(m_offsets[entry->second]);
  }
  return found;
}

bool OffsetDataArray::GetOffsetsFaces(int32_t face, std::vector<int32_t>& out) const {
  out.clear();
  bool found = false;
  for (const std::map<int32_t, int>* index : {&m_index51120, &m_index51121}) {
    auto entry = index->find(face);
    if (entry == index->end()) continue;
    found = true;
    m_offsets[entry->second]->GetAllFaces(out);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return found;
}

int OffsetDataArray::GetOffsetDataArray(std::vector<const OffsetData*>* out) const {
  if (out != nullptr) out->assign(m_offsets.begin(), m_offsets.end());
  return static_cast<int>(m_offsets.size());
}

void OffsetDataArray::AddOffsetData(const OffsetData&, ConfigureConnectionArray*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
