// Temporary notch-blend labels made for one blend identification and removed after it.
// Declared ahead of its own subsystem: the bodies it labelled and its clean-up.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class BlendDataUnit;
class Interaction;

class TemporaryNotchBlendLabelManager {
 public:
  explicit TemporaryNotchBlendLabelManager(Interaction* session) : m_interaction(session) {}

  bool IsLabelledBody(int32_t body) const;
  // Builds the missing unders of a chain of notch blends and labels each as a blend with its
  // completed data (the chain is updated); false when either fails.
  bool LabelNotches(std::vector<BlendDataUnit>& chain);
  // Removes the temporary labels from the model.
  void CleanUp();

 private:
  Interaction* m_interaction;
  std::vector<int32_t> m_bodies;
};

}  // namespace ZEMUNIT015
