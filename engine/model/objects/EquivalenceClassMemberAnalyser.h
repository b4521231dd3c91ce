// Vets proposed members of a class of one type, member by member, and walks the containment
// between references, classes and relations.
#pragma once

#include <zem/Enums.h>

#include <map>
#include <set>
#include <vector>

#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/ZEMPart.h"

namespace ZEMUNIT015 {

class EquivalenceClass;
class Instance;
class Interaction;
class Object;
class Reference;

// A value made on the stack: no tag, no rollback, no snapshot.
class EquivalenceClassMemberAnalyser {
 public:
  explicit EquivalenceClassMemberAnalyser(ZEM::EquivalenceClassType type);
  // Starts from the members the class already has.
  explicit EquivalenceClassMemberAnalyser(EquivalenceClass& equivalenceClass);
  ~EquivalenceClassMemberAnalyser();
  void SetIgnoreSameTypeParent(bool ignore) { m_ignoreSameTypeParent = ignore; }
  // Whether the member was newly recorded; the refusal code goes to out when given.
  bool AddMember(Object* member, Instance* instance, ZEM::ResultType* out);

  static bool IsExistingMembership(const Object* container, const Object* object, bool direct);
  // The number appended.
  static int GetAllParents(const Object* object, std::vector<Object*>& out);
  // Whether out is non-empty.
  static bool GetDirectParents(const Object* object, std::vector<Object*>& out);
  // 0 with the class stored (when out is given) when an ancestor is a class, else 1.
  static int GetFirstParentClass(const Object* object, EquivalenceClass** out);
  // The top-level classes above the object; the object itself when none holds it.
  static void CollectParentClasses(const Object* object, std::set<Object*>& out);
  // The object the facade means by a member tag and an optional instance tag.
  static Object* FindMemberObject(Interaction* session, int memberTag, int instanceTag);

 private:
  using MemberSet = std::set<Object*, TaggedEntityPtrLessThan>;

  void Initialise(ZEM::EquivalenceClassType type);
  void Initialise(EquivalenceClass& equivalenceClass);
  bool HasMembers(bool forReference) const;
  bool AddReferenceMember(Reference* reference, ZEM::ResultType& code);
  bool AddClassMember(EquivalenceClass* member, Instance* instance, ZEM::ResultType& code);
  bool Insert(Instance* instance, Object* member);

  ZEM::EquivalenceClassType m_classType = ZEM::EquivalenceClassTypeIdentical;
  std::map<Instance*, MemberSet, TaggedEntityPtrLessThan> m_members;
  Reference* m_headReference = nullptr;
  ZEMPart m_part;
  int m_geometryClass = 500;
  bool m_ignoreSameTypeParent = false;
};

}  // namespace ZEMUNIT015
