// The coincident face sets of a configure, owned, with the set that holds each face: a face
// added again later points to the later set.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace ZEMUNIT015 {

class CoincidentControlData;
class ConfigureConnectionArray;

class CoincidentControlDataArray {
 public:
  CoincidentControlDataArray();
  CoincidentControlDataArray(const CoincidentControlDataArray& other);
  CoincidentControlDataArray& operator=(const CoincidentControlDataArray& other);
  ~CoincidentControlDataArray();

  // The same face index and the sets pairwise equal.
  bool operator==(const CoincidentControlDataArray& other) const;
  bool operator!=(const CoincidentControlDataArray& other) const { return !(*this == other); }
  const CoincidentControlData* operator[](int index) const { return m_data[index]; }

  void Clear();
  int Size() const { return static_cast<int>(m_data.size()); }
  const std::vector<CoincidentControlData*>& GetAllCoincidentControlData() const { return m_data; }
  CoincidentControlData* GetCoincidentControlDataOfFace(int32_t face) const;
  // True when a group holds the face; the group goes out when asked for.
  bool ContainsFace(int32_t face, const CoincidentControlData** data) const;
  // A copy is kept, registered with the connection array when given, and indexed by face.
  void AddCoincidentControlData(const CoincidentControlData& data,
                                ConfigureConnectionArray* connections);

 private:
  std::vector<CoincidentControlData*> m_data;
  std::map<int32_t, int> m_faceIndex;
};

}  // namespace ZEMUNIT015
