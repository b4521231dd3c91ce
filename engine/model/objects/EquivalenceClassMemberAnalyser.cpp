/*
 * Decides whether an object may join an equivalence class and finds the classes and relations that
 * already hold an object. An analyser is filled from a bare type or an existing class; each
 * AddMember call is then checked against the members, part and geometry class gathered so far, and
 * an accepted member becomes part of that state for the next call. Members are grouped by the
 * instance they are seen through, with null for direct ones, and an empty group reserves its
 * instance. The membership and parent queries use none of this state: they walk upwards from an
 * object and guard against classes that contain themselves.
 */
#include "model/objects/EquivalenceClassMemberAnalyser.h"

#include <lithocore/lx.h>

#include <algorithm>

#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Held by m_geometryClass after a reset, until a first member or an existing class provides a real
// one.
constexpr int kNoGeometry = 500;

// Lets the checks below use plain numbers. A member is accepted with 0; the other numbers tell
// which check refused it.
ZEM::ResultType Code(int code) { return static_cast<ZEM::ResultType>(code); }

bool IsRigid(const Object* object) {
  const Relation* relation = ObjectAs<Relation>(object);
  return relation != nullptr && relation->GetType() == ZEM::RelationTypeRigid;
}

// Accepts null because the callers pass a class's head, which may not exist.
void AppendRelations(const Reference* reference, std::vector<Object*>& out) {
  if (reference == nullptr) return;
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  out.insert(out.end(), relations.begin(), relations.end());
}

// The classes of a reference that is no class head; a redundant pair answers for its true member
// when asked to.
void ReferenceClasses(const Reference* reference, bool mapRedundant, std::vector<Object*>& out) {
  // IsExistingMembership asks for the mapping, so a redundant reference is found where its true
  // member is. The parent queries look at the reference as it stands.
  const Reference* standIn = reference;
  Interaction* session = reference->GetInteraction();
  if (mapRedundant && session != nullptr)
    if (auto* trueMember = ObjectAs<Reference>(session->TranslateRedundantRefDefPair(
            reference->GetRefDefPair())))
      standIn = trueMember;
  // A head also has its class among its classes, but it represents that class and is not a member,
  // so it contributes nothing.
  if (standIn->IsEquivalenceClassHeadReference(nullptr)) return;
  std::vector<EquivalenceClass*> classes;
  standIn->GetEquivalenceClasses(classes);
  out.insert(out.end(), classes.begin(), classes.end());
}

// The parents of a class seen without an instance.
void UninstancedParents(const EquivalenceClass* cls, std::vector<Object*>& out) {
  std::vector<EquivalenceClass*> parents;
  std::vector<Instance*> instances;
  cls->GetParents(parents, instances);
  // The two lists run in parallel: instances[i] is the instance through which parents[i] holds the
  // class, null for direct membership.
  for (size_t i = 0; i < parents.size(); ++i)
    if (parents[i] != nullptr && instances[i] == nullptr) out.push_back(parents[i]);
}

// The containers IsExistingMembership looks at, in order.
std::vector<Object*> DirectContainers(const Object* object) {
  // One step upwards for each kind of object. A class also counts the relations on its head,
  // because they act on the class as a whole; a rigid relation leads to the relations reported for
  // a geometric mirror.
  std::vector<Object*> out;
  if (auto* reference = ObjectAs<Reference>(object)) {
    ReferenceClasses(reference, true, out);
    AppendRelations(reference, out);
  } else if (auto* classReference = ObjectAs<EquivalenceClassReference>(object)) {
    if (EquivalenceClass* parent = classReference->GetParentEquivalenceClass())
      out.push_back(parent);
  } else if (auto* cls = ObjectAs<EquivalenceClass>(object)) {
    UninstancedParents(cls, out);
    AppendRelations(cls->GetHeadReference(), out);
  } else if (IsRigid(object)) {
    std::vector<Relation*> relations;
    if (ObjectAs<Relation>(object)->IsRigidRelationForGeometricMirror(&relations))
      out.insert(out.end(), relations.begin(), relations.end());
  }
  return out;
}

// Each container searched once, so a class that holds itself (read from a file) ends the search.
bool IsMember(const Object* container, const Object* object, bool direct,
              std::set<const Object*>& searched) {
  // For a reference in an identical class that lies in an axis class, the first step finds only
  // the identical class and the second finds the axis class. The axis class is thus a container
  // when direct is false and not when it is true.
  if (!searched.insert(object).second) return false;
  const std::vector<Object*> containers = DirectContainers(object);
  if (std::find(containers.begin(), containers.end(), container) != containers.end()) return true;
  if (direct) return false;
  // Only classes and rigid relations are climbed further. Any other relation can match as the
  // container itself but leads nowhere higher.
  for (Object* above : containers)
    if ((ObjectAs<EquivalenceClass>(above) != nullptr || IsRigid(above)) &&
        IsMember(container, above, false, searched))
      return true;
  return false;
}

int AllParents(const Object* object, std::vector<Object*>& out,
               std::vector<const Object*>& path) {
  // A class on the path being walked again is a cycle: nothing more comes from it.
  if (std::find(path.begin(), path.end(), object) != path.end()) return 0;
  // Only the current path is remembered, and the entry is removed at the end. A class reached by
  // two separate branches is therefore listed twice, and the returned count includes both.
  path.push_back(object);
  std::vector<Object*> classes;
  std::vector<Object*> relations;
  if (auto* reference = ObjectAs<Reference>(object)) {
    ReferenceClasses(reference, false, classes);
  } else if (auto* classReference = ObjectAs<EquivalenceClassReference>(object)) {
    if (EquivalenceClass* parent = classReference->GetParentEquivalenceClass())
      classes.push_back(parent);
  } else if (auto* cls = ObjectAs<EquivalenceClass>(object)) {
    UninstancedParents(cls, classes);
    AppendRelations(cls->GetHeadReference(), relations);
  }
  const size_t before = out.size();
  out.insert(out.end(), classes.begin(), classes.end());
  out.insert(out.end(), relations.begin(), relations.end());
  for (Object* cls : classes) AllParents(cls, out, path);
  path.pop_back();
  return static_cast<int>(out.size() - before);
}

// Needed because parent lists can hold relations as well as classes.
bool HoldsClass(const std::vector<Object*>& objects) {
  return std::any_of(objects.begin(), objects.end(),
                     [](Object* o) { return ObjectAs<EquivalenceClass>(o) != nullptr; });
}

// Compares only whether both parts have a profile or both lack one, not which profile it is.
bool SameAuxiliaries(const ZEMPart& a, const ZEMPart& b) {
  return (a.GetProfile() == nullptr) == (b.GetProfile() == nullptr);
}

}  // namespace

EquivalenceClassMemberAnalyser::EquivalenceClassMemberAnalyser(ZEM::EquivalenceClassType type) {
  Initialise(type);
}

EquivalenceClassMemberAnalyser::EquivalenceClassMemberAnalyser(
    EquivalenceClass& equivalenceClass) {
  Initialise(equivalenceClass);
}

EquivalenceClassMemberAnalyser::~EquivalenceClassMemberAnalyser() = default;

// Clears all state, so one analyser can serve several classes. m_ignoreSameTypeParent goes back to
// false, so it has to be set after this call, not before.
void EquivalenceClassMemberAnalyser::Initialise(ZEM::EquivalenceClassType type) {
  m_classType = type;
  m_members.clear();
  m_part = ZEMPart();
  m_geometryClass = kNoGeometry;
  m_ignoreSameTypeParent = false;
  m_headReference = nullptr;
}

// Takes the members of an existing class as they are, without the checks of AddMember. Part and
// geometry class come from the class as a whole once the members are in.
void EquivalenceClassMemberAnalyser::Initialise(EquivalenceClass& equivalenceClass) {
  Initialise(equivalenceClass.GetType());
  m_headReference = equivalenceClass.GetHeadReference();
  for (Object* member : equivalenceClass.GetMembers()) {
    if (auto* reference = ObjectAs<Reference>(member)) {
      Insert(nullptr, reference);
    } else if (auto* cls = ObjectAs<EquivalenceClass>(member)) {
      if (!Insert(nullptr, cls)) continue;
      std::vector<Instance*> instances;
      cls->GetInstances(instances);
      // Creates an empty group for each instance of the member class. AddClassMember refuses an
      // instance that has a group, so the same instance cannot bring in another member later.
      for (Instance* instance : instances) m_members[instance];
    } else if (auto* classReference = ObjectAs<EquivalenceClassReference>(member)) {
      Insert(classReference->GetInstance(), classReference->GetEquivalenceClass());
    }
  }
  m_part = equivalenceClass.GetOwningPart();
  m_geometryClass = equivalenceClass.GetGeometryDefinition(nullptr, nullptr, nullptr, nullptr,
                                                           nullptr, nullptr, nullptr, nullptr,
                                                           nullptr, nullptr);
}

// False means that the member was already in the group. The group is created if it did not exist.
bool EquivalenceClassMemberAnalyser::Insert(Instance* instance, Object* member) {
  return m_members[instance].insert(member).second;
}

// References count the direct members only; classes count every entry, reserved ones too.
bool EquivalenceClassMemberAnalyser::HasMembers(bool forReference) const {
  // A class that has only a head is not empty: its geometry is fixed, and a new member has to
  // match it.
  if (m_headReference != nullptr) return true;
  if (!forReference) return !m_members.empty();
  // Uses find because indexing the map would create the null group, which a later
  // HasMembers(false) would count as an entry.
  const auto direct = m_members.find(nullptr);
  return direct != m_members.end() && !direct->second.empty();
}

// Sends the object to the check for its kind. A class reference is unpacked into its class and its
// own instance. The code starts at 1 and stays so for an object of any other kind; out may be
// null.
bool EquivalenceClassMemberAnalyser::AddMember(Object* member, Instance* instance,
                                               ZEM::ResultType* out) {
  ZEM::ResultType code = Code(1);
  bool added = false;
  if (auto* reference = ObjectAs<Reference>(member)) {
    added = AddReferenceMember(reference, code);
  } else if (auto* cls = ObjectAs<EquivalenceClass>(member)) {
    added = AddClassMember(cls, instance, code);
  } else if (auto* classReference = ObjectAs<EquivalenceClassReference>(member)) {
    if (instance == nullptr)
      added = AddClassMember(classReference->GetEquivalenceClass(),
                             classReference->GetInstance(), code);
    else
      code = Code(0);
  }
  if (out != nullptr) *out = code;
  return added;
}

// The checks run in a fixed order and the first that fails decides the code, so moving one changes
// what callers see for a member with several problems. Only a reference that passes them all is
// inserted.
bool EquivalenceClassMemberAnalyser::AddReferenceMember(Reference* reference,
                                                        ZEM::ResultType& code) {
  const auto direct = m_members.find(nullptr);
  const bool first = !HasMembers(true);
  if (!first && direct != m_members.end() && direct->second.count(reference) != 0) {
    code = Code(108);
    return false;
  }
  // Only identical classes hold references directly; the other types hold classes.
  if (m_classType != ZEM::EquivalenceClassTypeIdentical) {
    code = Code(112);
    return false;
  }
  if (reference->GetInstance() != nullptr) {
    code = Code(107);
    return false;
  }
  // Tested before the entity tag is used to find the part and the geometry.
  if (reference->GetIsDangling()) {
    code = Code(1);
    return false;
  }
  Interaction* session = reference->GetInteraction();
  const ZEMPart part(session, reference->GetEntityTag());
  if (first) {
    // The first member fixes the part for those that follow. If a later check refuses it, the set
    // is still empty and the next call overwrites this value.
    m_part = part;
  } else if (part != m_part || !SameAuxiliaries(part, m_part) ||
             (part.GetSketch() == nullptr) != (m_part.GetSketch() == nullptr)) {
    code = Code(107);
    return false;
  }
  LXUtils lx;
  const int geometry = session != nullptr
                           ? session->GetLXUtils().EntityAskGeometryClass(reference->GetEntityTag())
                           : lx.EntityAskGeometryClass(reference->GetEntityTag());
  // Only the first member is tested against the geometry allowed for the type. Later ones must
  // equal it: after a first member of class 4002, one of 4003 is refused with 112.
  if (first) {
    if (!EquivalenceClass::IsGeometryClassAllowed(m_classType, geometry)) {
      code = Code(112);
      return false;
    }
    m_geometryClass = geometry;
  } else if (geometry != m_geometryClass) {
    code = Code(112);
    // A B-curve is accepted only while there are no direct members, so a class with just a head
    // can still take one.
    return false;
  } else if (geometry == LX_CLASS_bcurve && direct != m_members.end() && !direct->second.empty()) {
    code = Code(4);
    return false;
  }
  std::vector<EquivalenceClass*> classes;
  reference->GetEquivalenceClasses(classes);
  // Normally a reference that already belongs to a class, as member or as head, is refused with
  // 109.
  if (!m_ignoreSameTypeParent && !classes.empty()) {
    code = Code(109);
    return false;
  }
  // With the flag set, the reference must belong to exactly one class and not be its head. The
  // size is tested first, so front() is not called on an empty list.
  if (m_ignoreSameTypeParent &&
      (classes.size() != 1 || classes.front()->GetHeadReference() == reference)) {
    code = Code(111);
    return false;
  }
  code = Code(0);
  return Insert(nullptr, reference);
}

// Direct members and members seen through an instance follow separate rules; the test for a parent
// of the same type is shared. As with references, the first failing check decides the code.
bool EquivalenceClassMemberAnalyser::AddClassMember(EquivalenceClass* member, Instance* instance,
                                                    ZEM::ResultType& code) {
  // A class without members is still usable if it has a head, since the head provides its
  // geometry.
  if (member == nullptr || (member->IsMemberListEmpty() && member->GetHeadReference() == nullptr)) {
    code = Code(110);
    return false;
  }
  const ZEMPart owning = member->GetOwningPart();
  const int kind = member->GetGeometryDefinition(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr, nullptr);
  if (instance == nullptr) {
    const auto direct = m_members.find(nullptr);
    if (direct != m_members.end() && direct->second.count(member) != 0) {
      code = Code(108);
      return false;
    }
    if (!EquivalenceClass::IsMemberClassAllowed(m_classType, member->GetType(), kind)) {
      code = Code(112);
      return false;
    }
    // The first direct member sets the part. Later ones must lie in the same part and agree on
    // having a profile.
    if (!HasMembers(false)) {
      m_part = owning;
    } else if (owning != m_part || !SameAuxiliaries(owning, m_part)) {
      code = Code(107);
      return false;
    }
    // With a null part, the member's instances are reserved as well, so the class cannot be taken
    // both directly and through one of them.
    if (m_part.IsNull()) {
      std::vector<Instance*> instances;
      member->GetInstances(instances);
      for (Instance* seen : instances) {
        if (m_members.count(seen) != 0) {
          code = Code(107);
          return false;
        }
        m_members[seen];
      }
    }
  } else {
    // Through an instance, a class can only join one of its own type, and it must belong to the
    // part that the instance places.
    if (member->GetType() != m_classType) {
      code = Code(112);
      return false;
    }
    if (owning != instance->GetZEMPart()) {
      code = Code(107);
      return false;
    }
    // Only identical and shape classes compare the geometry kind here. For plane, axis, centre and
    // direction classes the matching type is enough.
    if (m_classType == ZEM::EquivalenceClassTypeIdentical ||
        m_classType == ZEM::EquivalenceClassTypeSameShape) {
      if (!HasMembers(false)) {
        m_geometryClass = kind;
      } else if (kind != m_geometryClass) {
        code = Code(112);
        return false;
      }
    }
    // Each instance can provide one member, and groups that only reserve an instance count too.
    if (m_members.count(instance) != 0) {
      code = Code(107);
      return false;
    }
    // Members seen through instances need a null part. Once a direct member has set a real part,
    // they are refused with 107.
    if (!HasMembers(false)) {
      m_part = ZEMPart();
    } else if (!m_part.IsNull()) {
      code = Code(107);
      return false;
    }
  }
  // A class may lie in parents of different types, such as one axis class and one centre class,
  // but not in two of the type being built through the same instance. For a direct member the same
  // test compares null instances.
  if (!m_ignoreSameTypeParent) {
    std::vector<EquivalenceClass*> parents;
    std::vector<Instance*> instances;
    member->GetParents(parents, instances);
    for (size_t i = 0; i < parents.size(); ++i)
      if (parents[i] != nullptr && parents[i]->GetType() == m_classType &&
          instances[i] == instance) {
        code = Code(109);
        return false;
      }
  }
  code = Code(0);
  return Insert(instance, member);
}

// Tells whether container holds object, by one step when direct is set and at any depth otherwise.
// Null on either side gives false.
bool EquivalenceClassMemberAnalyser::IsExistingMembership(const Object* container,
                                                          const Object* object, bool direct) {
  if (container == nullptr || object == nullptr) return false;
  std::set<const Object*> searched;
  return IsMember(container, object, direct, searched);
}

// Adds to out without clearing it, and the result counts only the new entries. Null gives 0.
int EquivalenceClassMemberAnalyser::GetAllParents(const Object* object, std::vector<Object*>& out) {
  std::vector<const Object*> path;
  return object != nullptr ? AllParents(object, out, path) : 0;
}

// Clears out first, unlike GetAllParents, and lists classes only. For a class the parents are
// picked from the objects that use it.
bool EquivalenceClassMemberAnalyser::GetDirectParents(const Object* object,
                                                      std::vector<Object*>& out) {
  out.clear();
  if (auto* reference = ObjectAs<Reference>(object)) {
    ReferenceClasses(reference, false, out);
  } else if (auto* classReference = ObjectAs<EquivalenceClassReference>(object)) {
    if (EquivalenceClass* parent = classReference->GetParentEquivalenceClass())
      out.push_back(parent);
  } else if (auto* cls = ObjectAs<EquivalenceClass>(object)) {
    std::vector<Object*> users;
    cls->GetUsingObjects(users);
    for (Object* user : users)
      if (ObjectAs<EquivalenceClass>(user) != nullptr) out.push_back(user);
  }
  return !out.empty();
}

// Returns 0 when a class is found and 1 when there is none, so the result must not be read as a
// boolean. Direct parents come first in the list, so the answer is a class that holds the object
// directly if there is one.
int EquivalenceClassMemberAnalyser::GetFirstParentClass(const Object* object,
                                                        EquivalenceClass** out) {
  std::vector<Object*> parents;
  GetAllParents(object, parents);
  for (Object* parent : parents)
    if (auto* cls = ObjectAs<EquivalenceClass>(parent)) {
      if (out != nullptr) *out = cls;
      return 0;
    }
  return 1;
}

void EquivalenceClassMemberAnalyser::CollectParentClasses(const Object* object,
                                                          std::set<Object*>& out) {
  std::vector<Object*> parents;
  GetAllParents(object, parents);
  if (!HoldsClass(parents)) {
    out.insert(const_cast<Object*>(object));
    return;
  }
  for (Object* parent : parents) {
    if (ObjectAs<EquivalenceClass>(parent) == nullptr) continue;
    std::vector<Object*> above;
    GetAllParents(parent, above);
    if (!HoldsClass(above)) out.insert(parent);
  }
  if (!out.empty()) return;
  // Reached when each parent class has another above it, as when A and B hold each other. The
  // first one found then stands for the cycle, so the result is not empty.
  for (Object* parent : parents)
    if (ObjectAs<EquivalenceClass>(parent) != nullptr) {
      out.insert(parent);
      return;
    }
}

// Finds the object for a tag pair, where an instance tag of 0 means no instance. References and
// class references are accepted only without an instance; a class with an instance is looked up as
// the class reference that joins the two.
Object* EquivalenceClassMemberAnalyser::FindMemberObject(Interaction* session, int memberTag,
                                                         int instanceTag) {
  if (session == nullptr) return nullptr;
  TagManager* tags = session->GetTagManager();
  auto* object = dynamic_cast<Object*>(tags->FindTaggedEntityFromTag(memberTag));
  if (object == nullptr) return nullptr;
  Instance* instance = nullptr;
  if (instanceTag != 0) {
    instance = ObjectAs<Instance>(dynamic_cast<Object*>(tags->FindTaggedEntityFromTag(instanceTag)));
    // An instance tag that leads to no instance ends the search, so the class is not returned as
    // if no instance had been asked for.
    if (instance == nullptr) return nullptr;
  }
  if (ObjectAs<Reference>(object) != nullptr || ObjectAs<EquivalenceClassReference>(object) != nullptr)
    return instance == nullptr ? object : nullptr;
  if (auto* cls = ObjectAs<EquivalenceClass>(object)) {
    if (instance == nullptr) return cls;
    return session->FindInEquivalenceClassReferenceMap(cls, instance);
  }
  return nullptr;
}

}  // namespace ZEMUNIT015
