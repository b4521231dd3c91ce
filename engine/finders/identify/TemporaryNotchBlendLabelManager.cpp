#include "finders/identify/TemporaryNotchBlendLabelManager.h"

#include <algorithm>

#include "foundation/Assertions.h"
#include "foundation/NotBuilt.h"
#include "foundation/ZEMBody.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

TemporaryNotchBlendLabelManager::~TemporaryNotchBlendLabelManager() { Clear(); }

void TemporaryNotchBlendLabelManager::Clear() {
  for (int32_t tag : m_bodies) {
    ZEMBody body(tag);
    Assertions::Check(body.Delete(m_interaction->GetVersion()),
                      "a temporary notch-blend body could not be deleted");
  }
  m_bodies.clear();
}

bool TemporaryNotchBlendLabelManager::ContainsBody(int32_t body) const {
  return std::find(m_bodies.begin(), m_bodies.end(), body) != m_bodies.end();
}

bool TemporaryNotchBlendLabelManager::LabelNotches(std::vector<BlendDataUnit>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
