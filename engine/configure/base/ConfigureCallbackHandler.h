// What the running configure answers when the solver's own configure asks it: the supports and
// direct conditions of what it reaches, and the order of the rules to assess.
#pragma once

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class Instance;
class RuleNode;

class ConfigureCallbackHandler {
 public:
  virtual ~ConfigureCallbackHandler() = default;
  virtual bool AddSupportsFromRefDefPair(const RefDefPair& pair) = 0;
  virtual bool AddSupportsFromInstance(Instance* instance) = 0;
  virtual bool AddDirectConditionsFromRefDefPair(const RefDefPair& pair) = 0;
  virtual void RuleAssessmentBegin() = 0;
  virtual void RuleAssessmentEnd() = 0;
  // Null when no rule is left.
  virtual RuleNode* NextRule() = 0;
};

}  // namespace ZEMUNIT015
