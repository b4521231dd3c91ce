// Decides, when patterns behave automatically, whether each pattern reached from the seeds
// moves as a whole or per occurrence.
#pragma once

#include <zem/Enums.h>

#include <set>

#include "foundation/Orderings.h"
#include "model/base/TaggedEntityPtrLessThan.h"

namespace ZEMUNIT015 {

class ConfigureManager2;
class Pattern;
class StructureObject;

class PatternBehaviourDeterminer {
 public:
  explicit PatternBehaviourDeterminer(ConfigureManager2* manager);
  ~PatternBehaviourDeterminer();
  PatternBehaviourDeterminer(const PatternBehaviourDeterminer&) = delete;
  PatternBehaviourDeterminer& operator=(const PatternBehaviourDeterminer&) = delete;

  void Reset();
  // Only the pair's tag is used.
  void DeterminePatternBehaviour(const RefDefPair& seed);

  using PatternSet = std::set<Pattern*, TaggedEntityPtrLessThan>;

 private:
  // True when some pattern face is driven by a seed; the set grows by the related patterns.
  bool AnalysePatterns(PatternSet& patterns);
  void AnalyseChildPattern(Pattern* pattern);
  // 0 none, 1 some, 2 all of the occurrence's faces selected.
  int GetOccurrenceSelectionState(Pattern* pattern, int occurrence);
  bool FindDrivingSeed(const RefDefPair& face, RefDefPair& seed);
  bool CollectRelatedPatterns(const RefDefPair& face, PatternSet& found);
  bool DecideBehaviour(ZEM::StructureObjectBehaviourType& behaviour);
  void ApplyBehaviour(PatternSet patterns, ZEM::StructureObjectBehaviourType behaviour);

  std::set<StructureObject*, TaggedEntityPtrLessThan> m_processedStructureObjects;
  PatternSet m_seedRelatedPatterns;
  bool m_changeSpacingIndicated = false;
  bool m_allRigidIndicated = false;
  bool m_changeLeafShapeIndicated = false;
  bool m_changeSpacingParameterTwo = false;
  int m_childPatternCount = -1;
  int m_fullySelectedChildPatternCount = -1;
  ConfigureManager2* m_manager;
  std::set<int> m_patternSeedEntities;
  std::set<int> m_cachedSelection;
};

}  // namespace ZEMUNIT015
