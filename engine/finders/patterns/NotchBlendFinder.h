// Tells notch blends: blends whose under on one side is a construction made for them. Declared
// ahead of its own subsystem.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class BlendDataUnit;
class Interaction;

class NotchBlendFinder {
 public:
  explicit NotchBlendFinder(Interaction& session) : m_interaction(&session) {}

  // Fills the record when the face is a notch blend.
  bool FaceIsNotchBlend(int32_t face, BlendDataUnit* record);
  // The chains of the notch blends among the faces; their number.
  uint64_t IdentifyNotchBlendsAndTheirChains(const std::vector<int>& faces,
                                             std::vector<std::vector<BlendDataUnit>>& chains);
  // The chains of the notch blends that depend on the faces; their number.
  uint64_t IdentifyDependentNotchBlends(const std::vector<int>& faces,
                                        std::vector<std::vector<BlendDataUnit>>& chains);
  // Withdraws the faces: they answer as no notch blends from now on.
  void RemoveNotchBlends(const std::set<int>& faces);

 private:
  Interaction* m_interaction;
};

}  // namespace ZEMUNIT015
