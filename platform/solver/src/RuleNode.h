// A rule node: one or several rule records imposed or dropped together.
#pragma once

#include "Node.h"

#include <vector>

#include <tesk/tesk.h>

namespace TESK150101 {

struct RuleNode : Node {
    std::vector<TESK_rule_record> records;
    bool composite = false;
    double order = 0;
    int status = 0;                        // TESK_rule_status
};

} // namespace TESK150101
