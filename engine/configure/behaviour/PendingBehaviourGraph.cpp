// Behaviour-graph operations still to be written: the rule-cluster ordering, the sheet-metal,
// pattern and procedural-feature objects.
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphRPFCsys.h"
#include "configure/behaviour/BehaviourGraphPattern.h"
#include "configure/behaviour/BehaviourGraphTester.h"
#include "configure/behaviour/PurityManager.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

}  // namespace ZEMUNIT015
