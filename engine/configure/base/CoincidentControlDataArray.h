// The coincident face groups of a configure, owned, with the group that holds each face. Built
// so far: the storage, the lookup by face and adding a group that no connection array registers.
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

  void Clear();
  int Size() const { return static_cast<int>(m_data.size()); }
  // True when a group holds the face; the group goes out when asked for.
  bool ContainsFace(int32_t face, const CoincidentControlData** data) const;
  void AddCoincidentControlData(const CoincidentControlData& data,
                                ConfigureConnectionArray* connections);

 private:
  std::vector<CoincidentControlData*> m_data;
  std::map<int32_t, int> m_faceIndex;
};

}  // namespace ZEMUNIT015
