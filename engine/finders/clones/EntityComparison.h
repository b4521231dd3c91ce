// One exact comparison of a sample face or edge with its matched candidate entity.
#pragma once

#include "finders/clones/EntityReference.h"

namespace ZEMUNIT015 {

struct EntityComparison {
  EntityReference sampleEntity;
  EntityReference candidateEntity;
  // 0 for a face, 1 for an edge.
  int isEdge = 0;
  // The class of the sample entity's geometry.
  int geometryClass = 0;
  bool sameGeometryClass = false;
  // A plane, cylinder, cone, sphere or torus.
  bool analytic = false;
};

}  // namespace ZEMUNIT015
