// The working record of one run of the propagation of profile and sketch edge changes: what
// was reached, which classes were handled, and the maps read and written.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "foundation/Orderings.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/apply/ChangedGeomData.h"

namespace ZEMUNIT015 {

class EquivalenceClass;
class TaggedEntity;
class FaceChanger;
class Interaction;
class UpdateManager;

struct EdgeChangePropagationContext {
  using ChangeMap = std::map<int32_t, ChangedGeomData>;

  Interaction* session = nullptr;
  UpdateManager* updateManager = nullptr;
  FaceChanger* faceChanger = nullptr;
  std::set<RefDefPair, RefDefPairLessThan> visited;
  std::set<EquivalenceClass*> processedClasses;
  ChangeMap* changes = nullptr;
  // The entities of the evaluate operations: relations among them are not followed.
  std::set<TaggedEntity*, TaggedEntityPtrLessThan> excluded;
  ChangeMap* extraChanges = nullptr;
};

}  // namespace ZEMUNIT015
