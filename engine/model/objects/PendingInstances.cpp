/*
 * Defines the constructor, destructor, setter and AddMember of EquivalenceClassMemberAnalyser. The
 * destructor is the ordinary member-wise one, generated in this file; the other three hold
 * ZEM_NOT_BUILT() and leave their parameters unnamed.
 */
#include "foundation/NotBuilt.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundDataMember.h"

namespace ZEMUNIT015 {

EquivalenceClassMemberAnalyser::EquivalenceClassMemberAnalyser(ZEM::EquivalenceClassType) {
  ZEM_NOT_BUILT();
}
EquivalenceClassMemberAnalyser::~EquivalenceClassMemberAnalyser() = default;
void EquivalenceClassMemberAnalyser::SetIgnoreSameTypeParent(bool) { ZEM_NOT_BUILT(); }
bool EquivalenceClassMemberAnalyser::AddMember(Object*, Instance*, ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
