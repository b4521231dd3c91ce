// An equation over variables: sum of coefficient * variable plus a constant.
#pragma once

#include "Node.h"

#include <vector>

namespace TESK150101 {

struct VNode;

struct ENode : Node {
    struct Term {
        double coefficient = 0;
        void* coefficientObject = nullptr;   // asked for its value at each evaluation
        VNode* v = nullptr;
    };
    bool hasConstant = false;
    double constant = 0;
    std::vector<Term> terms;
};

} // namespace TESK150101
