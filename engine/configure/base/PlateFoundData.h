// The plate payload of a found datum: its thickness faces that stay rigid and those that do
// not, and whether the plate was reached through a layer face.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class PlateFoundData {
 public:
  PlateFoundData() = default;

  void AddRigidPlateThicknessFace(const int& face) { m_rigid.push_back(face); }
  void AddNonRigidPlateThicknessFace(const int& face) { m_nonRigid.push_back(face); }
  // The list's size; out, when given, is replaced by the list unless the list is empty.
  int GetRigidPlateThicknessFaces(std::vector<int>* out) const { return Copy(m_rigid, out); }
  int GetNonRigidPlateThicknessFaces(std::vector<int>* out) const { return Copy(m_nonRigid, out); }
  bool GetWasFoundViaLayerFace() const { return m_wasFoundViaLayerFace; }
  void SetWasFoundViaLayerFace(bool viaLayerFace) { m_wasFoundViaLayerFace = viaLayerFace; }

 private:
  static int Copy(const std::vector<int32_t>& faces, std::vector<int>* out) {
    if (out != nullptr && !faces.empty()) *out = faces;
    return static_cast<int>(faces.size());
  }

  std::vector<int32_t> m_rigid;
  std::vector<int32_t> m_nonRigid;
  bool m_wasFoundViaLayerFace = false;
};

}  // namespace ZEMUNIT015
