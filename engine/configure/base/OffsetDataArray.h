// The offsets of a configure, owned, with a face index for each of the two toolkit offset types.
// A face is indexed to the offset added last that holds it, under each type.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class ConfigureConnectionArray;
class Interaction;
class OffsetData;

class OffsetDataArray {
 public:
  OffsetDataArray();
  OffsetDataArray(const OffsetDataArray& other);
  OffsetDataArray& operator=(const OffsetDataArray& other);
  ~OffsetDataArray();

  void Clear();
  // out (when given) is emptied, then receives the offset of the face under each type.
  bool GetOffsetDataConst(int32_t face, std::vector<const OffsetData*>* out) const;
  // out (when given) is emptied, then receives the offset of the face under each type.
  bool GetOffsetDataPointers(int32_t face, std::vector<OffsetData*>* out);
  // out becomes the sorted faces, without repeats, of the offsets of the face.
  bool GetOffsetsFaces(int32_t face, std::vector<int32_t>& out) const;
  // out (when given) is replaced by all offsets in order; the number of offsets.
  int GetOffsetDataArray(std::vector<const OffsetData*>* out) const;
  int GetTotalFaceCount() const {
    return static_cast<int>(m_opposedIndex.size() + m_alignedIndex.size());
  }
  // The offset indexed for the face under the alignment's type; null when none.
  OffsetData* GetOffsetDataOfType(int32_t face, int32_t alignment);
  // out becomes the sorted faces, without repeats, of all offsets.
  void GetAllOffsetFaces(std::vector<int32_t>& out) const;
  // out becomes the faces of every offset that is not pure.
  void GetFacesOfImpureOffsets(std::set<int32_t>& out) const;
  // A copy is kept and indexed; the connection array, when given, registers it.
  void AddOffsetData(const OffsetData& data, ConfigureConnectionArray* connections);
  // The session's offsets of each face not yet indexed, other than those between two of the
  // faces; the number added.
  int FindAndAddOffsetData(Interaction* interaction, const std::vector<int32_t>& faces);

 private:
  std::map<int32_t, int>& IndexOfType(int32_t alignment);
  const std::map<int32_t, int>& IndexOfType(int32_t alignment) const;

  std::vector<OffsetData*> m_offsets;
  // Face to the position of the offset last added holding it, per toolkit offset type.
  std::map<int32_t, int> m_alignedIndex;
  std::map<int32_t, int> m_opposedIndex;
};

}  // namespace ZEMUNIT015
