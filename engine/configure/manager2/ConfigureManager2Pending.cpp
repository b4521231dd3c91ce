// Algorithm-2 steps the sheet-metal expansion calls, built with the manager's remaining stages.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void ConfigureManager2::DetermineContourFlangesForTopRowThicknessRigidityDecision(
    std::vector<int>&, std::set<ContourFlange*, TaggedEntityPtrLessThan>&,
    ThicknessFacesRigidity&) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::DetermineContourFlangeColumnThicknessFacesRigidity(
    ContourFlange*, int, int, ThicknessFacesRigidity*) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::CreateThicknessFaceRigidToPlateRules(const std::vector<int>&, int) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::CreateThicknessFaceRigidToConnectorRules(const std::vector<int>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::AddCoincidentThicknessFaceConnections(const std::vector<int>&, int) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::DetermineContourFlangesForTopRowThicknessRigidityDecision(
    std::vector<int>&, std::set<ContourFlange*>&, ThicknessFacesRigidity&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
