// Operations of the finder's records and searches that later work builds.
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "finders/relationships/GeometricFinder.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

ZEM::GeometricFindRelationshipType FoundRelationship::GetType() const { ZEM_NOT_BUILT(); }
std::vector<FoundRelationshipMember>& FoundRelationship::GetMembers() { ZEM_NOT_BUILT(); }
int FoundRelationship::GetMembers(std::vector<RefDefPair>&) { ZEM_NOT_BUILT(); }
int FoundRelationship::GetEffectiveMembers(std::vector<RefDefPair>&) { ZEM_NOT_BUILT(); }
GeometryData& FoundRelationship::GetAuxiliaryGeomery() { ZEM_NOT_BUILT(); }
bool FoundRelationship::IsMarkedRedundant() const { ZEM_NOT_BUILT(); }
void FoundRelationship::AddOwningRelationship(FoundRelationship*, Instance*) { ZEM_NOT_BUILT(); }
int FoundRelationship::RemoveOwningRelationship(FoundRelationship*, Instance*) { ZEM_NOT_BUILT(); }
void FoundRelationship::ClearFrameworkObjects() { ZEM_NOT_BUILT(); }
void FoundRelationship::SetFrameworkCreationInProgress(bool) { ZEM_NOT_BUILT(); }

bool GeometricFinder::IsRefDefPairGlobal(const RefDefPair&, ZEMPart*) { ZEM_NOT_BUILT(); }
bool GeometricFinder::AugmentEdgesAcrossOffsetChamfers(std::vector<std::pair<int, int>>&) {
  ZEM_NOT_BUILT();
}
bool GeometricFinder::IgnoreEntityAsChamfer(int) { ZEM_NOT_BUILT(); }

void GeometricFinder::SymmetryFinder::ComputeSenseAboutSymmetryPlane(const std::vector<RefDefPair>&,
                                                                     const RefDefPair&,
                                                                     std::vector<int>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
