// Decides, when patterns behave automatically, whether each pattern reached from the seeds
// moves as a whole or per occurrence.
#pragma once

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class ConfigureManager2;

class PatternBehaviourDeterminer {
 public:
  explicit PatternBehaviourDeterminer(ConfigureManager2* manager);
  ~PatternBehaviourDeterminer();
  PatternBehaviourDeterminer(const PatternBehaviourDeterminer&) = delete;
  PatternBehaviourDeterminer& operator=(const PatternBehaviourDeterminer&) = delete;

  void Reset();
  // Only the pair's tag is used.
  void DeterminePatternBehaviour(const RefDefPair& seed);

 private:
  ConfigureManager2* m_manager;
};

}  // namespace ZEMUNIT015
