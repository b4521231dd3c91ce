#include "configure/base/SectionClusterDataLessThan.h"

#include "configure/base/SectionClusterData.h"
#include "edits/Section.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/Instance.h"

namespace ZEMUNIT015 {

bool SectionClusterDataLessThan::operator()(const SectionClusterData& a,
                                            const SectionClusterData& b) const {
  if (a.GetEntity() != b.GetEntity()) return a.GetEntity() < b.GetEntity();
  // By tag rather than by address, so that the order is the same from run to run.
  const int section = CompareTaggedEntitiesTwoSided(a.GetSection(), b.GetSection());
  if (section != 0) return section > 0;
  return TaggedEntityPtrLessThan()(a.GetCutInstance(), b.GetCutInstance());
}

}  // namespace ZEMUNIT015
