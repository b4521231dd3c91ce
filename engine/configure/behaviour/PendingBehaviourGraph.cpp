// Behaviour-graph operations still to be written: the rule-cluster ordering, the sheet-metal,
// pattern and procedural-feature objects.
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphRPFCsys.h"
#include "configure/behaviour/BehaviourGraphPattern.h"
#include "configure/behaviour/BehaviourGraphTester.h"
#include "configure/behaviour/PurityManager.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void BehaviourGraph::AddPlate(int) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddContourFlange(ContourFlange*) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddContourFlangeColumn(ContourFlange*, int) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddContourFlangeRow(ContourFlange*, int) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddConnector(int, bool, CoordinateSystem*, bool) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddGeneralCornerRow(const std::pair<Corner*, int>&,
                                         const std::pair<int, int>&) {
  ZEM_NOT_BUILT();
}
void BehaviourGraph::AddGeneralCornerRowFaces(const std::pair<Corner*, int>&,
                                              const std::vector<int>&) {
  ZEM_NOT_BUILT();
}
void BehaviourGraph::AddHealPlaneToPlate(int, Reference*) { ZEM_NOT_BUILT(); }

// Lookups of the sheet-metal objects, and the debug file.
BehaviourGraphObject* BehaviourGraphTester::TestFindConnector(BehaviourGraph*, int) {
  ZEM_NOT_BUILT();
}
BehaviourGraphObject* BehaviourGraphTester::TestFindPlate(BehaviourGraph*, int) { ZEM_NOT_BUILT(); }
void BehaviourGraphTester::TestDebugGraphOutput(BehaviourGraph*, const char*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
