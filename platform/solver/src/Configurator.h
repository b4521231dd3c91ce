// Configure and autodefine: which geometry the drive excites (asking the application for its
// supports and direct conditions), which rules to impose, in the order given, and the final
// evaluation with its statuses.
#pragma once

#include "Linearisation.h"

namespace TESK150101 {

class Model;
struct RuleNode;

class Configurator {
public:
    explicit Configurator(Model& model) : model_(model) {}

    int configure();    // TESK_configure_result
    int autodefine();   // TESK_autodefine_result

private:
    // The rule's decision against the model with the rules imposed so far (TESK_rule_status).
    int assess(RuleNode* rule);
    // Excitation of every geometry under the drives; false when a drive cannot be met.
    bool excite(const Linearisation& lin, bool anyDrive);
    int finish(int success);
    int fail(int result, int nodeKind, void* owner);

    Model& model_;
};

} // namespace TESK150101
