// One blend face as identification describes it: the face, its unders in face sets (one per
// side), the side of each under it lies on, its convexity and cross-section, and its parameters.
// Mirrors the front's blend record and fills the toolkit's blend records.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

struct KWM_blend_data_s;
struct KWM_FACE_change_blend_o_s;
struct KWM_face_list_s;

namespace ZEM {
class BlendData;
}

namespace ZEMUNIT015 {

class SnapshotXMLIO;

class BlendDataUnit {
 public:
  BlendDataUnit() = default;
  BlendDataUnit(const BlendDataUnit&) = default;
  BlendDataUnit& operator=(const BlendDataUnit&) = default;
  explicit BlendDataUnit(const ZEM::BlendData& data);

  void PopulateBlendData(ZEM::BlendData& out) const;

  int32_t GetBlendFace() const { return m_blendFace; }
  void SetBlendFace(int32_t face) { m_blendFace = face; }
  const std::vector<std::vector<int32_t>>& GetBlendUnders() const { return m_unders; }
  void SetBlendUnders(const std::vector<std::vector<int32_t>>& unders) { m_unders = unders; }
  // n face sets copied from the toolkit's face lists.
  void SetBlendUnders(int n, const KWM_face_list_s* sets);
  // Size of face set i; 0 for an index out of range.
  int GetFacesetSize(int i) const;
  int GetNumberOfUnders() const { return static_cast<int>(m_unders.size()); }
  int GetNumberOfOrientations() const { return static_cast<int>(m_orientations.size()); }
  int GetNumberOfBlendParams() const { return static_cast<int>(m_parameters.size()); }

  const std::vector<ZEM::BlendOrientationType>& GetBlendOrientationTypes() const {
    return m_orientations;
  }
  void SetBlendOrientationTypes(const std::vector<ZEM::BlendOrientationType>& types) {
    m_orientations = types;
  }
  // From toolkit codes; a null pointer changes nothing.
  void SetBlendOrientationTypes(int n, const int* codes);
  int32_t GetBlendOrientationTypeInKWMFormat(int i) const;

  ZEM::BlendConvexityType GetBlendConvexityType() const { return m_convexity; }
  void SetBlendConvexityType(ZEM::BlendConvexityType type) { m_convexity = type; }
  void SetBlendConvexityType(int code);
  int32_t GetBlendConvexityTypeInKWMForamt() const;

  ZEM::BlendCrossSectionType GetBlendCrossSectionType() const { return m_crossSection; }
  void SetBlendCrossSectionType(ZEM::BlendCrossSectionType type) { m_crossSection = type; }
  // Every toolkit cross-section reads as conic.
  void SetBlendCrossSectionType(int code);
  int32_t GetBlendCrossSectionTypeInKWMFormat() const { return 50621; }

  ZEM::BlendParameterType GetBlendParameterType() const { return m_parameterType; }
  void SetBlendParameterType(ZEM::BlendParameterType type) { m_parameterType = type; }
  void SetBlendParameterType(int code);
  int32_t GetBlendParametersTypeInKWMFormat() const;

  const std::vector<double>& GetBlendParameters() const { return m_parameters; }
  void SetBlendParameters(const std::vector<double>& parameters) { m_parameters = parameters; }
  void SetBlendParameters(int n, const double* values);
  void SetBlendParameters(double radius) { m_parameters = {radius, radius}; }
  double GetBlendRadius() const { return m_parameters.empty() ? 0.0 : m_parameters.front(); }
  void GetFlatUnders(std::vector<int32_t>& out) const;

  bool IsNotchBlend() const { return m_isNotchBlend; }
  void SetIsNotchBlend(bool notch) { m_isNotchBlend = notch; }
  // Face set 0 becomes the missing virtual under (0), then the given live sets; every set is
  // sorted by kernel identifier.
  void SetNotchBlendLiveUnders(const std::vector<std::vector<int32_t>>& live);
  void GetNotchBlendLiveUnders(std::vector<std::vector<int32_t>>& out) const;
  void GetNotchBlendLiveUnderFaces(std::vector<int32_t>& out) const;
  int32_t GetNotchBlendVirtualUnder() const;
  void SetNotchBlendVirtualUnder(int32_t face);
  bool IsCylindricalOrToroidalNotch() const { return m_isNotchBlend && m_unders.size() == 2; }

  void Clear() { *this = BlendDataUnit(); }

  // The record's arrays for this unit, allocated with new[]; false when the record already
  // holds arrays that cannot be reused.
  bool AllocateKWMBlendStruct(KWM_blend_data_s& record) const;
  // Resets and fills the record; false (record reset) when allocation refuses.
  bool PopulateKWMBlendStruct(KWM_blend_data_s& record) const;
  // Always true. The under and orientation arrays (new[]) belong to the caller, who frees them
  // with delete[].
  bool PopulateKWMBlendStruct(KWM_FACE_change_blend_o_s& options) const;
  // Frees what PopulateKWMBlendStruct allocated and resets the record.
  static void ReleaseAllocatedMemory(KWM_blend_data_s& record);

  // XML form, one routine for both directions.
  static bool Serialize(SnapshotXMLIO& io, BlendDataUnit& unit);

  friend bool operator==(const BlendDataUnit& a, const BlendDataUnit& b);

 private:
  int32_t m_blendFace = 0;
  std::vector<std::vector<int32_t>> m_unders;
  std::vector<ZEM::BlendOrientationType> m_orientations;
  ZEM::BlendCrossSectionType m_crossSection = ZEM::BlendCrossSectionTypeConic;
  ZEM::BlendParameterType m_parameterType = ZEM::BlendParameterTypeNone;
  std::vector<double> m_parameters;
  ZEM::BlendConvexityType m_convexity = ZEM::BlendConvexityTypeConcave;
  bool m_isNotchBlend = false;
};

bool operator==(const BlendDataUnit& a, const BlendDataUnit& b);
inline bool operator!=(const BlendDataUnit& a, const BlendDataUnit& b) { return !(a == b); }

}  // namespace ZEMUNIT015
