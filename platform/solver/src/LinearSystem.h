// One component's linearised system in scaled unknowns z = W x: hard rows S z ~ -F and, for a
// "possible" drag, the drag rows that are honoured as far as the hard rows allow.
#pragma once

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include <memory>
#include <utility>
#include <vector>

namespace TESK150101 {

class RowSpace;

struct LinearSystem {
    Eigen::SparseMatrix<double> S;       // hard Jacobian
    Eigen::VectorXd F;                   // hard residuals
    std::vector<char> angular;           // per hard row: an angle (scaled by the model size)
    Eigen::MatrixXd AD;                  // drag Jacobian (possible drag only: a few rows)
    Eigen::VectorXd FD;
    std::vector<char> shape;             // per column: a shape scalar, changed only where motion cannot do
    std::vector<char> rotation;          // per column: a rotation (scaled by the model size)
    std::vector<int> block;              // per column: its block in the component, -1 for none
    std::vector<std::pair<int, int>> ranges;   // first hard row and row count of each hard group
    // The factorisation of S at the solver's rank threshold, once one is made (else null): it
    // goes with S, so whoever refills S drops it.
    std::shared_ptr<RowSpace> space;
    bool hasDrag() const { return FD.size() > 0; }
};

} // namespace TESK150101
