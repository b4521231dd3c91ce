// The rule an offset or coincident set already has for a new rule on one of its faces: the
// same rule moved onto a face of the set, as the rule array or the model holds it. What was
// found is kept per rule type, so each type is looked up once per set.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "configure/base/ConfigureRule.h"

namespace ZEMUNIT015 {

class ConfigureManagerBase;

using RuleTypeCache = std::map<ZEM::RuleType, ConfigureRule>;

bool FindExistingRuleOnFaces(ConfigureManagerBase* manager, const ConfigureRule& rule,
                             const std::vector<const std::vector<int32_t>*>& faceLists,
                             RuleTypeCache& cache, ConfigureRule& out);

}  // namespace ZEMUNIT015
