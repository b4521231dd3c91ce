/*
 * Gives the mirror constructions null-tolerant helpers that look up a reference's solver geometry,
 * fix a mirror's plane through its reference, and format an object's tag and id for texts.
 */
#include "solver/constructions/MirrorConstructionSupport.h"

#include "foundation/ProcessUtilities.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

namespace mirrorconstruction {

Geometry* GeometryOf(Solver* solver, Reference* reference) {
  if (solver == nullptr || reference == nullptr) return nullptr;
  // Entered before the lookup, so that FindGeometry runs with the reference already in the body
  // star map.
  solver->AddToBodyStarMap(reference, GeometrySubtypeNone);
  return solver->FindGeometry(reference, false);
}

void FixMirrorPlane(Solver* solver, Mirror* mirror) {
  if (solver != nullptr && mirror != nullptr)
    solver->FixReference(mirror->GetMirrorPlaneReference(), nullptr);
}

std::string TagAndId(const TaggedEntity* object) {
  // An object with tag 12 and id 34 gives "(12)[34]".
  return FormatString("(%d)[%d]", object != nullptr ? static_cast<int>(object->GetTag()) : 0,
                      object != nullptr ? static_cast<int>(object->GetEntityId()) : 0);
}

}  // namespace mirrorconstruction

}  // namespace ZEMUNIT015
