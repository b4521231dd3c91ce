// The model linearised at its start (every unknown zero), in scaled unknowns: what configure and
// autodefine decide on. Hard rows, the rows of one rule under assessment, the drives (each a row
// set and the change it asks for) and the observable rows of every geometry that can move.
#pragma once

#include <Eigen/Dense>

#include <utility>
#include <vector>

namespace TESK150101 {

struct GNode;

struct Linearisation {
    Eigen::MatrixXd H, R;
    Eigen::VectorXd FH, FR;
    struct Drive {
        Eigen::MatrixXd rows;
        Eigen::VectorXd target;
    };
    std::vector<Drive> drives;
    std::vector<std::pair<const GNode*, Eigen::MatrixXd>> observables;   // movable geometry and sets
    std::vector<const GNode*> locked;                                    // fixed geometry and sets
};

} // namespace TESK150101
