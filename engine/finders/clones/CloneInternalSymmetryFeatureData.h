// The preferred frame of a sample feature and the transforms of its internal symmetry: what
// every unit of a clone search takes its transforms, directions and face mappings from.
#pragma once

#include <vector>

#include "finders/clones/EntityReference.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

// 0 ignores internal symmetry in the search; 1 uses it, lets the origin move to the common point
// of the symmetry axes and lets a single-face sample carry its reversal as a second transform.
enum CloneInternalSymmetryType : int {
  CloneInternalSymmetryTypeIgnore = 0,
  CloneInternalSymmetryTypeUse = 1,
};

struct CloneInternalSymmetryFeatureData {
  Vec preferredOrigin{0, 0, 0};
  Dir preferredZAxis;
  Dir preferredXAxis;
  // The x and z axes carried by each symmetry transform.
  std::vector<Dir> preferredXDirections;
  std::vector<Dir> preferredZDirections;
  // The identity first.
  std::vector<Xform> preferredTransforms;
  std::vector<EntityReference> sampleEntities;
  // Per transform, for each sample entity position the position it is carried onto.
  std::vector<std::vector<int>> preferredFaceMappings;
  CloneInternalSymmetryType internalSymmetryType = CloneInternalSymmetryTypeIgnore;
};

}  // namespace ZEMUNIT015
