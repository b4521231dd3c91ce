// Relationship finding between kernel entities: every (from, to) pair whose kinds are switched
// on is tested for each relationship kind and reported once through BRL position 8, with the
// entity pointers exactly as given, in the order of the from entities, then the to entities, then
// the kinds. Geometry comes from the kernel (KernelAccess) in the entity's own frame, placed by
// the transform BRL position 6 gives for its pointer. The pairs to test come from buckets
// (RelationshipCandidates); the search of every pair stays as the reference they answer like.
#pragma once

#include "FindEntity.h"

#include <tesk/tesk.h>

#include <vector>

namespace TESK150101 {

class AutoConstrain;
class KernelAccess;

class RelationshipFinder {
public:
    RelationshipFinder(AutoConstrain& module, double linear, double angular)
        : module_(module), linear_(linear), angular_(angular) {}
    // Answers the number of relationships reported.
    int run(const TESK_find_options* options, const TESK_entity_pointer* from, int nFrom, const TESK_entity_pointer* to,
            int nTo, const TESK_entity_pointer* third, int nThird);

    // Find relationship kinds and the auto-constrain kinds they are reported as.
    static int brlKind(int findKind);

private:
    using Entity = FindEntity;
    Entity read(const KernelAccess& kernel, const TESK_entity_pointer& e) const;
    bool holds(int kind, const Entity& a, const Entity& b, const std::vector<Entity>& planes,
               const std::vector<Entity>& references, bool matchAxes, Entity* other) const;
    bool parallel(const Vec3<double>& a, const Vec3<double>& b) const;
    bool coplanar(const Entity& a, const Entity& b) const;
    bool coaxial(const Entity& a, const Entity& b) const;
    bool mirrored(const Entity& a, const Entity& b, const Entity& plane) const;

    AutoConstrain& module_;
    double linear_, angular_;
};

} // namespace TESK150101
