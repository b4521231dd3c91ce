// Receives what a change of a body did to its faces, edges and vertices, in the
// order created, copied, modified, split, merged, deleted. The state half turns the
// events into tracking records and applies attribute and group rules.
#pragma once

#include <vector>

#include "Entity.h"

namespace lxk {

class TrackingSink {
 public:
  virtual ~TrackingSink() = default;
  // A new entity; origin is an old entity it was generated from, or 0.
  virtual void Created(Tag, Tag /*origin*/) {}
  // An entity of another body came in as the copy (new, or one it joined).
  virtual void Copied(Tag /*source*/, Tag /*copy*/) {}
  // A kept entity whose shape changed.
  virtual void Modified(Tag) {}
  // The original keeps its tag (it is the largest piece); pieces are the others.
  virtual void Split(Tag /*original*/, const std::vector<Tag>& /*pieces*/) {}
  // The survivor keeps the oldest tag; the others (already dead) are listed.
  virtual void Merged(const std::vector<Tag>& /*lost*/, Tag /*survivor*/) {}
  virtual void Deleted(Tag) {}
};

}  // namespace lxk
