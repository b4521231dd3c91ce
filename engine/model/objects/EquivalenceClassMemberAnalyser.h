// Declared ahead of its own subsystem: vets proposed members of a class of one type.
#pragma once

#include <zem/Enums.h>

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
};

}  // namespace ZEMUNIT015
