// The construction bodies that temporary notch-blend labels stand on: made for the virtual
// unders of notch blends and kept until the holder's work is over, when Clear deletes them.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class BlendDataUnit;
class Interaction;

class TemporaryNotchBlendLabelManager {
 public:
  explicit TemporaryNotchBlendLabelManager(Interaction& session) : m_interaction(&session) {}
  // Clear.
  ~TemporaryNotchBlendLabelManager();
  TemporaryNotchBlendLabelManager(const TemporaryNotchBlendLabelManager&) = delete;
  TemporaryNotchBlendLabelManager& operator=(const TemporaryNotchBlendLabelManager&) = delete;

  // Deletes every listed body (a failed deletion is still dropped from the list).
  void Clear();
  // Drops the list and deletes nothing: a roll back has already taken the bodies away.
  void ForgetBodies() { m_bodies.clear(); }
  bool ContainsBody(int32_t body) const;
  // Builds the missing unders of a chain of notch blends and labels each as a blend with its
  // completed data (the chain is updated); false when either fails.
  bool LabelNotches(std::vector<BlendDataUnit>& chain);
  // Has the toolkit build the chain's missing unders and places them in the chain's face sets.
  bool BuildBlendUnders(std::vector<BlendDataUnit>& chain);
  // The construction body holding the virtual under of the chain's first blend; 0 for none.
  int32_t GetVirtualUnderBody(const std::vector<BlendDataUnit>& chain) const;
  void TestAddConstructionBody(int32_t body) { m_bodies.push_back(body); }

 private:
  Interaction* m_interaction;
  std::vector<int32_t> m_bodies;
};

}  // namespace ZEMUNIT015
