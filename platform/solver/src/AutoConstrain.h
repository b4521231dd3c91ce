// The auto-constrain module's state over one dimension-system model: its callback table, the
// relationship-finding options and its journal. Desired motions, relationship bonds and
// relationship finding are not part of this version of the library and answer "refused".
#pragma once

#include "DesiredMotion.h"
#include "Journal.h"

#include <array>

#include <tesk/tesk.h>

namespace TESK150101 {

class Model;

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

    // Records the drive of the next configure; non-zero when the node cannot take it.
    int addMotion(TESK_g node, DesiredMotion::Kind kind, const double* point, const double* direction);
};

} // namespace TESK150101
