#include "finders/identify/TemporaryNotchBlendLabelManager.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool TemporaryNotchBlendLabelManager::IsLabelledBody(int32_t) const { ZEM_NOT_BUILT(); }
bool TemporaryNotchBlendLabelManager::LabelNotches(std::vector<BlendDataUnit>&) {
  ZEM_NOT_BUILT();
}
void TemporaryNotchBlendLabelManager::CleanUp() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
