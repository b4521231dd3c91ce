// Tells notch blends: blends whose under on one side is a construction made for them. Declared
// ahead of its own subsystem.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class BlendDataUnit;
class Interaction;

class NotchBlendFinder {
 public:
  explicit NotchBlendFinder(Interaction* session) : m_interaction(session) {}

  // Fills the record when the face is a notch blend.
  bool FaceIsNotchBlend(int32_t face, BlendDataUnit* record);

 private:
  Interaction* m_interaction;
};

}  // namespace ZEMUNIT015
