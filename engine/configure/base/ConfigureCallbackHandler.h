// What the running configure answers when the solver's own configure asks it: the supports and
// direct conditions of what it reaches, and the order of the rules to assess.
#pragma once

#include <cstdint>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class Connector;
class ContourFlange;
class Instance;
class Pattern;
class Plate2;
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
  virtual bool AddSupportsFromConnector(Connector* connector) = 0;
  virtual bool AddSupportsFromPlateDirectionGeometry(Plate2* plate) = 0;
  // The plate may be null: the flange's own construction is asked for.
  virtual bool AddSupportsFromCFConstructionGeometry(Plate2* plate, ContourFlange* flange) = 0;
  virtual bool AddSupportsFromPlateConnector(Plate2* plate, int32_t connector) = 0;
  virtual bool AddSupportsFromFacePatternPosition(Pattern* pattern, int32_t position) = 0;
  // Whether the pair was expanded already; asks nothing of the model.
  virtual bool CheckSeedProcessedByAddSupports(const RefDefPair& pair) = 0;
};

}  // namespace ZEMUNIT015
