// The behaviour-graph object of a pattern's faces, by occurrence.
#pragma once

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class Pattern;

class BehaviourGraphPattern : public BehaviourGraphObject {
 public:
  // May be null.
  Pattern* GetPattern() const;
};

}  // namespace ZEMUNIT015
