// Relations of found relationships: the references that stand for their nested members.
#include <vector>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "finders/relationships/RelationshipFinder.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/CoplaxisPlane.h"

namespace ZEMUNIT015 {

namespace {

constexpr ZEM::ResultType kNotNested = static_cast<ZEM::ResultType>(5);
constexpr ZEM::ResultType kSeveralObjects = static_cast<ZEM::ResultType>(4);

void Report(ZEM::ResultType* result, ZEM::ResultType code) {
  if (result != nullptr) *result = code;
}

}  // namespace

// A nested equivalence kind stands by its class's head reference (seen through the member's
// instance when it has one); a nested coplaxis relationship by its plane's reference.
Reference* RelationshipFinder::GetMemberReference(const FoundRelationshipMember& member,
                                                  std::vector<Object*>& created,
                                                  ZEM::ResultType* result) {
  Report(result, ZEM::ResultTypeSuccess);
  FoundRelationship* nested = member.GetMemberRelationship();
  if (nested == nullptr) {
    Report(result, kNotNested);
    return nullptr;
  }
  if (CreateOrGetEquivalenceClass(nested, result)) {
    const std::vector<Object*>& objects = nested->GetFrameworkObjects();
    if (objects.size() > 1) {
      Report(result, kSeveralObjects);
      return nullptr;
    }
    auto* equivalenceClass = objects.empty() ? nullptr : dynamic_cast<EquivalenceClass*>(objects[0]);
    if (equivalenceClass == nullptr) return nullptr;
    const bool hadHead = equivalenceClass->GetHeadReference() != nullptr;
    Reference* head = equivalenceClass->GetOrMakeHeadReference(true);
    if (head == nullptr) return nullptr;
    if (!hadHead) created.push_back(head);
    Instance* instance = member.GetMemberInstance();
    if (instance == nullptr) return head;
    bool existed = false;
    Reference* seen =
        Reference::Create(m_interaction, head->GetEntityTag(), instance, result, &existed);
    if (seen != nullptr && !existed) created.push_back(seen);
    return seen;
  }
  ZEM::ResultType own = ZEM::ResultTypeSuccess;
  CreateOrGetRelation(*nested, own);
  Report(result, own);
  for (Object* object : nested->GetFrameworkObjects()) {
    if (auto* plane = dynamic_cast<CoplaxisPlane*>(object)) return plane->GetPlaneReference();
  }
  return nullptr;
}

}  // namespace ZEMUNIT015
