// The offsets of a configure, owned, with a face index for each of the two toolkit offset types.
// Built so far: the storage and the lookups by face; adding an offset comes with its own part.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace ZEMUNIT015 {

class ConfigureConnectionArray;
class OffsetData;

class OffsetDataArray {
 public:
  OffsetDataArray();
  OffsetDataArray(const OffsetDataArray& other);
  OffsetDataArray& operator=(const OffsetDataArray& other);
  ~OffsetDataArray();

  void Clear();
  // True when an offset holds the face; the offset goes out when asked for.
  bool GetOffsetDataConst(int32_t face, const OffsetData** data) const;
  // out (when given) is emptied, then receives the offset of the face under each type.
  bool GetOffsetDataPointers(int32_t face, std::vector<OffsetData*>* out);
  // out becomes the sorted faces, without repeats, of the offsets of the face.
  bool GetOffsetsFaces(int32_t face, std::vector<int32_t>& out) const;
  // out (when given) is replaced by all offsets in order; the number of offsets.
  int GetOffsetDataArray(std::vector<const OffsetData*>* out) const;
  int GetTotalFaceCount() const {
    return static_cast<int>(m_index51120.size() + m_index51121.size());
  }
  void AddOffsetData(const OffsetData& data, ConfigureConnectionArray* connections);

 private:
  std::vector<OffsetData*> m_offsets;
  // Face to the position of the offset last added holding it, per toolkit offset type.
  std::map<int32_t, int> m_index51121;
  std::map<int32_t, int> m_index51120;
};

}  // namespace ZEMUNIT015
