// Declared ahead of its own subsystem: vets proposed members of a class of one type.
#pragma once

#include <zem/Enums.h>

#include <vector>

namespace ZEMUNIT015 {

class Instance;
class Object;

class EquivalenceClassMemberAnalyser {
 public:
  explicit EquivalenceClassMemberAnalyser(ZEM::EquivalenceClassType type);
  ~EquivalenceClassMemberAnalyser();
  void SetIgnoreSameTypeParent(bool ignore);
  // Whether the member was newly recorded; the refusal code goes to out when given.
  bool AddMember(Object* member, Instance* instance, ZEM::ResultType* out);

  static bool IsExistingMembership(const Object* container, const Object* object, bool direct);
  // The number appended.
  static int GetAllParents(const Object* object, std::vector<Object*>& out);
  // Whether out is non-empty.
  static bool GetDirectParents(const Object* object, std::vector<Object*>& out);
};

}  // namespace ZEMUNIT015
