#include "configure/base/OffsetDataArray.h"

#include <algorithm>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/OffsetData.h"
#include "finders/identify/ZEMOffsetData.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

OffsetDataArray::OffsetDataArray() { m_offsets.reserve(50); }

OffsetDataArray::OffsetDataArray(const OffsetDataArray& other) : OffsetDataArray() {
  *this = other;
}

OffsetDataArray& OffsetDataArray::operator=(const OffsetDataArray& other) {
  if (this == &other) return *this;
  Clear();
  for (const OffsetData* offset : other.m_offsets) m_offsets.push_back(new OffsetData(*offset));
  m_alignedIndex = other.m_alignedIndex;
  m_opposedIndex = other.m_opposedIndex;
  return *this;
}

OffsetDataArray::~OffsetDataArray() { Clear(); }

void OffsetDataArray::Clear() {
  for (OffsetData* offset : m_offsets) delete offset;
  m_offsets.clear();
  m_alignedIndex.clear();
  m_opposedIndex.clear();
}

std::map<int32_t, int>& OffsetDataArray::IndexOfType(int32_t alignment) {
  return alignment == KWM_alignment_opposed_c ? m_opposedIndex : m_alignedIndex;
}

const std::map<int32_t, int>& OffsetDataArray::IndexOfType(int32_t alignment) const {
  return alignment == KWM_alignment_opposed_c ? m_opposedIndex : m_alignedIndex;
}

bool OffsetDataArray::GetOffsetDataConst(int32_t face,
                                         std::vector<const OffsetData*>* out) const {
  if (out != nullptr) out->clear();
  bool found = false;
  for (const std::map<int32_t, int>* index : {&m_opposedIndex, &m_alignedIndex}) {
    auto entry = index->find(face);
    if (entry == index->end()) continue;
    found = true;
    if (out != nullptr) out->push_back(m_offsets[entry->second]);
  }
  return found;
}

OffsetData* OffsetDataArray::GetOffsetDataOfType(int32_t face, int32_t alignment) {
  const std::map<int32_t, int>& index = IndexOfType(alignment);
  auto entry = index.find(face);
  return entry == index.end() ? nullptr : m_offsets[entry->second];
}

void OffsetDataArray::GetAllOffsetFaces(std::vector<int32_t>& out) const {
  out.clear();
  for (const OffsetData* offset : m_offsets) offset->GetAllFaces(out);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void OffsetDataArray::GetFacesOfImpureOffsets(std::set<int32_t>& out) const {
  out.clear();
  for (const OffsetData* offset : m_offsets) {
    if (offset->IsPure()) continue;
    std::vector<int32_t> faces;
    offset->GetAllFaces(faces);
    out.insert(faces.begin(), faces.end());
  }
}

bool OffsetDataArray::GetOffsetDataPointers(int32_t face, std::vector<OffsetData*>* out) {
  if (out != nullptr) out->clear();
  bool found = false;
  for (const std::map<int32_t, int>* index : {&m_opposedIndex, &m_alignedIndex}) {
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
  for (const std::map<int32_t, int>* index : {&m_opposedIndex, &m_alignedIndex}) {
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

void OffsetDataArray::AddOffsetData(const OffsetData& data, ConfigureConnectionArray* connections) {
  const int position = static_cast<int>(m_offsets.size());
  OffsetData* copy = new OffsetData(data);
  m_offsets.push_back(copy);
  std::map<int32_t, int>& index = IndexOfType(copy->GetAlignment());
  for (int32_t face : copy->GetSide1Faces()) index[face] = position;
  for (int32_t face : copy->GetSide2Faces()) index[face] = position;
  if (connections != nullptr) connections->RegisterConnection(copy);
}

int OffsetDataArray::FindAndAddOffsetData(Interaction* interaction,
                                          const std::vector<int32_t>& faces) {
  if (interaction == nullptr) return 0;
  int added = 0;
  for (int32_t face : faces) {
    if (m_opposedIndex.count(face) != 0 || m_alignedIndex.count(face) != 0) continue;
    std::vector<ZEMOffsetData> records;
    if (!interaction->FaceGetOffsetData(face, records)) continue;
    for (const ZEMOffsetData& record : records) {
      std::vector<int32_t> side1;
      std::vector<int32_t> side2;
      record.GetFaces(face, side1, side2);
      // No offset is added between two of the given faces.
      const bool between = std::any_of(faces.begin(), faces.end(), [&](int32_t given) {
        return std::find(side2.begin(), side2.end(), given) != side2.end();
      });
      if (between) continue;
      AddOffsetData(OffsetData(side1, side2, record.GetThickness(),
                               KWMUtils::OffsetTypeToKWM(record.GetAllignmentType())),
                    nullptr);
      ++added;
    }
  }
  return added;
}

}  // namespace ZEMUNIT015
