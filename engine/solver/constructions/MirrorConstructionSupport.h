// What the three mirror constructions share: a reference's geometry node, fixing the plane, and
// the "(tag)[id]" form their texts name objects by.
#pragma once

#include <string>

namespace ZEMUNIT015 {

class Geometry;
class Mirror;
class Reference;
class Solver;
class TaggedEntity;

namespace mirrorconstruction {

// The reference entered in the solver's body stars, then its node; null when it has none.
Geometry* GeometryOf(Solver* solver, Reference* reference);
void FixMirrorPlane(Solver* solver, Mirror* mirror);
// "(tag)[id]"; "(0)[0]" for null.
std::string TagAndId(const TaggedEntity* object);

}  // namespace mirrorconstruction

}  // namespace ZEMUNIT015
