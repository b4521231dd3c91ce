/*
 * Gives the membership test and the two parent queries of EquivalenceClassMemberAnalyser bodies
 * that consist of ZEM_NOT_BUILT(), so the code here fills neither output vector.
 */
#include "foundation/NotBuilt.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"

namespace ZEMUNIT015 {

bool EquivalenceClassMemberAnalyser::IsExistingMembership(const Object*, const Object*, bool) {
  ZEM_NOT_BUILT();
}
int EquivalenceClassMemberAnalyser::GetAllParents(const Object*, std::vector<Object*>&) {
  ZEM_NOT_BUILT();
}
bool EquivalenceClassMemberAnalyser::GetDirectParents(const Object*, std::vector<Object*>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
