// The order of (object, body) pairs, used to sort the pairs of two sessions side by side:
// objects of different sessions compare by their virtual Compare in the functor's mode.
#pragma once

#include <utility>

#include "foundation/ZEMBody.h"
#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

class TaggedEntityBodyPairLessThan {
 public:
  explicit TaggedEntityBodyPairLessThan(TaggedEntity::CompareMode mode) : m_mode(mode) {}
  bool operator()(const std::pair<TaggedEntity*, ZEMBody>& a,
                  const std::pair<TaggedEntity*, ZEMBody>& b) const;

 private:
  TaggedEntity::CompareMode m_mode;
};

}  // namespace ZEMUNIT015
