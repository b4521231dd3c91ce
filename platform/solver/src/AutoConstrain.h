// The auto-constrain module's state over one dimension-system model: its callback table, the
// relationship-finding options and its journal. Desired motions, relationship bonds and
// relationship finding are not part of this version of the library and answer "refused".
#pragma once

#include "DesiredMotion.h"
#include "Journal.h"
#include "Vec3.h"

#include <array>
#include <vector>

#include <tesk/tesk.h>

namespace TESK150101 {

class Model;
struct GNode;

class AutoConstrain {
public:
    static constexpr int kRelationKinds = 10, kGeometryKinds = 14;

    AutoConstrain(void* application, Model& model) : application(application), model(model) {}

    void* application;
    Model& model;
    TESK_BRL_frustum_functions table{};
    bool initialised = false;
    std::array<char, kRelationKinds * kGeometryKinds * kGeometryKinds> findOptions{};
    Journal journal;
    // Relationship finding tests every pair instead of the bucketed candidates (the reference
    // the tests compare with).
    bool allPairsSearch = false;

    // Records the drive of the next configure and prepares the dimensions that get_bonds hands
    // over; non-zero when the node cannot take it.
    int addMotion(TESK_g node, DesiredMotion::Kind kind, const double* point, const double* direction);
    // Turns one relationship into dimensions to hand over; non-zero (nothing pending) when it cannot.
    int addRelationship(const TESK_relationship_record& rec);
    // Hands every pending dimension to the application (BRL position 1).
    int getBonds();

    struct PendingBond {
        int kind = 0;
        double value = 0;
        int rigid = 1;
        std::vector<GNode*> ends;
    };
    std::vector<PendingBond> pending;

    bool option(int relation, int g1, int g2) const
    {
        if (relation < 0 || relation >= kRelationKinds || g1 < 0 || g1 >= kGeometryKinds || g2 < 0 || g2 >= kGeometryKinds)
            return false;
        return findOptions[size_t((relation * kGeometryKinds + g1) * kGeometryKinds + g2)] != 0;
    }

private:
    GNode* construction(int kind, const Vec3<double>& p, const Vec3<double>& d, GNode* set, bool fixed);
};

} // namespace TESK150101
