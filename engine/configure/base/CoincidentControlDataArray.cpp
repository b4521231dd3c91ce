/*
 * Owns deep copies of coincident face sets and finds the set of a face through a map from face tag
 * to position in the vector. Positions stay valid because sets are appended one at a time and
 * dropped together. Assignment duplicates the sets but registers none of the copies with a
 * connection array; ConfigureConnectionArray does that for its own copy afterwards.
 */
#include "configure/base/CoincidentControlDataArray.h"

#include "configure/base/CoincidentControlData.h"
#include "configure/base/ConfigureConnectionArray.h"

namespace ZEMUNIT015 {

CoincidentControlDataArray::CoincidentControlDataArray() { m_data.reserve(50); }

CoincidentControlDataArray::CoincidentControlDataArray(const CoincidentControlDataArray& other)
    : CoincidentControlDataArray() {
  *this = other;
}

CoincidentControlDataArray& CoincidentControlDataArray::operator=(
    const CoincidentControlDataArray& other) {
  // Without this test a self-assignment would delete the sets it is about to copy.
  if (this == &other) return *this;
  Clear();
  // Copied in the same order, so the positions in the copied face index still fit.
  for (const CoincidentControlData* data : other.m_data)
    m_data.push_back(new CoincidentControlData(*data));
  m_faceIndex = other.m_faceIndex;
  return *this;
}

CoincidentControlDataArray::~CoincidentControlDataArray() { Clear(); }

void CoincidentControlDataArray::Clear() {
  for (CoincidentControlData* data : m_data) delete data;
  m_data.clear();
  m_faceIndex.clear();
}

bool CoincidentControlDataArray::operator==(const CoincidentControlDataArray& other) const {
  if (m_faceIndex != other.m_faceIndex || m_data.size() != other.m_data.size()) return false;
  for (size_t i = 0; i < m_data.size(); ++i)
    if (*m_data[i] != *other.m_data[i]) return false;
  return true;
}

CoincidentControlData* CoincidentControlDataArray::GetCoincidentControlDataOfFace(
    int32_t face) const {
  auto entry = m_faceIndex.find(face);
  return entry == m_faceIndex.end() ? nullptr : m_data[entry->second];
}

bool CoincidentControlDataArray::ContainsFace(int32_t face,
                                              const CoincidentControlData** data) const {
  auto entry = m_faceIndex.find(face);
  if (entry == m_faceIndex.end()) return false;
  if (data != nullptr) *data = m_data[entry->second];
  return true;
}

void CoincidentControlDataArray::AddCoincidentControlData(const CoincidentControlData& data,
                                                          ConfigureConnectionArray* connections) {
  // Taken before the push, so it is the index the copy will have: with two sets stored, the new
  // one gets 2.
  const int position = static_cast<int>(m_data.size());
  CoincidentControlData* copy = new CoincidentControlData(data);
  m_data.push_back(copy);
  // The connection array gets the owned copy, not the caller's object, and must drop that pointer
  // before Clear deletes it.
  if (connections != nullptr) connections->RegisterConnection(copy);
  for (int32_t face : data.GetCoincidentFaces()) m_faceIndex[face] = position;
}

}  // namespace ZEMUNIT015
