// Found-data processing: the pairwise tests' found data of a seed becomes found relationships
// in the cache, equivalence classes nested identical class first, and every pair worked on is
// marked complete for its kind so that nothing is done twice.
#include <algorithm>
#include <map>
#include <set>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "foundation/Assertions.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/Instance.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindRelationshipType;

// Turns a kind into its place in a mask, so kind 3 becomes 8.
constexpr FindRelationshipTypes Bit(int kind) { return 1u << kind; }

Kind AsKind(int kind) { return static_cast<Kind>(kind); }

// Null when the map holds nothing for the kind, which callers take to mean that no partner was
// found. The pointer is into the map and lasts only as long as the entry.
const FoundDataEntry* FirstEntry(const FoundDataMap& found, int kind) {
  const auto it = found.find(kind);
  return it == found.end() ? nullptr : &it->second;
}

void Append(std::vector<FoundRelationship*>& to, const std::vector<FoundRelationship*>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// With a subtype, asks only about that part of the kind, such as directions shared through axes;
// without one, asks about the kind as a whole.
bool GeometricFinder::IsCompletedForKind(const RefDefPair& pair, int kind,
                                         const GeometrySubtype* subtype) const {
  if (subtype != nullptr)
    return m_cache.IsRefDefPairGeometrySubtypeCompletedForRelationshipType(pair, *subtype,
                                                                           AsKind(kind));
  return m_cache.IsRefDefPairCompletedForRelationshipType(pair, AsKind(kind));
}

// Looks first in the fresh found data, then in the cache, and otherwise returns the seed as a
// class of its own. The output is cleared first, so a caller must use one result before asking for
// the next with the same vector. Kinds beyond same shape are refused with an empty output.
void GeometricFinder::GetFoundEquivalentRefDefPairs(const FoundDataMap& foundData,
                                                    const RefDefPair& seed, int kind,
                                                    std::vector<RefDefPair>& out) {
  out.clear();
  if (kind < 0 || kind > ZEM::GeometricFindRelationshipTypeSameShape) {
    Assertions::Check(false, "GetFoundEquivalentRefDefPairs: an equivalence kind");
    return;
  }
  if (const FoundDataEntry* entry = FirstEntry(foundData, kind)) {
    out = entry->targets;
    return;
  }
  std::vector<FoundRelationship*> relationships;
  m_cache.GetFoundRelationships(seed, AsKind(kind), relationships);
  if (relationships.empty()) {
    out.push_back(seed);
    return;
  }
  std::vector<RefDefPair> members;
  for (const FoundRelationship* relationship : relationships) {
    relationship->GetMembers(members);
    out.insert(out.end(), members.begin(), members.end());
  }
}

// Turns one seed's found data for an equivalence kind into classes. When there is no data, the
// seed and the pairs known to be equivalent to it in a finer kind are marked complete, so that
// later requests are answered from the cache.
bool GeometricFinder::ProcessEquivalenceFoundData(const RefDefPair& seed, FoundDataMap& foundData,
                                                  int kind) {
  switch (kind) {
    case ZEM::GeometricFindRelationshipTypeIdentical:
      if (const FoundDataEntry* entry = FirstEntry(foundData, kind))
        return CompleteEquivalenceClasses(entry->targets, kind, nullptr, nullptr);
      m_cache.SetRefDefPairCompletedForRelationshipType(seed, AsKind(kind), nullptr);
      return true;
    case ZEM::GeometricFindRelationshipTypeSamePlane:
    case ZEM::GeometricFindRelationshipTypeSameAxis:
    case ZEM::GeometricFindRelationshipTypeSameCentre:
    case ZEM::GeometricFindRelationshipTypeSameShape: {
      if (const FoundDataEntry* entry = FirstEntry(foundData, kind))
        return CompleteEquivalenceClasses(entry->targets, kind, nullptr, nullptr);
      // Whatever is identical to the seed has no partner of this kind either.
      std::vector<RefDefPair> identical;
      // Relies on identical having been looked for in the same run or before; otherwise only the
      // seed itself comes back and is marked.
      GetFoundEquivalentRefDefPairs(foundData, seed, ZEM::GeometricFindRelationshipTypeIdentical,
                                    identical);
      if (!identical.empty())
        m_cache.SetRefDefPairsCompletedForRelationshipType(identical, AsKind(kind), nullptr);
      return true;
    }
    case ZEM::GeometricFindRelationshipTypeSameDirection: {
      if (const FoundDataEntry* direction = FirstEntry(foundData, kind)) {
        const FoundDataEntry* axis = FirstEntry(foundData, ZEM::GeometricFindRelationshipTypeSameAxis);
        const FoundDataEntry* plane =
            FirstEntry(foundData, ZEM::GeometricFindRelationshipTypeSamePlane);
        const size_t count = direction->targets.size();
        // A direction shared only through axes (or only through planes) leaves the other part
        // of the kind to a later request.
        GeometrySubtype subtype = GeometrySubtypeNone;
        const GeometrySubtype* selector = nullptr;
        // With four direction targets, four axis targets and no plane entry, only the axis part is
        // completed. With two axis targets against four direction targets the selector stays null
        // and the whole kind is completed.
        if (axis != nullptr && plane == nullptr && axis->targets.size() == count) {
          subtype = GeometrySubtypeAxis;
          selector = &subtype;
        } else if (plane != nullptr && axis == nullptr && plane->targets.size() == count) {
          subtype = GeometrySubtypePlane;
          selector = &subtype;
        }
        return CompleteEquivalenceClasses(direction->targets, kind, selector, nullptr);
      }
      // Without a direction entry, nothing shares the direction beyond the seed's own axis and
      // plane classes, so both of those are marked as done.
      std::vector<RefDefPair> pairs;
      GetFoundEquivalentRefDefPairs(foundData, seed, ZEM::GeometricFindRelationshipTypeSameAxis,
                                    pairs);
      if (!pairs.empty())
        m_cache.SetRefDefPairsCompletedForRelationshipType(pairs, AsKind(kind), nullptr);
      GetFoundEquivalentRefDefPairs(foundData, seed, ZEM::GeometricFindRelationshipTypeSamePlane,
                                    pairs);
      if (!pairs.empty())
        m_cache.SetRefDefPairsCompletedForRelationshipType(pairs, AsKind(kind), nullptr);
      return true;
    }
    default:
      Assertions::Check(false, "ProcessEquivalenceFoundData: an equivalence kind");
      return true;
  }
}

// Makes the classes of one kind for the given pairs and marks the pairs complete. It calls itself
// for the definitions behind an instance and calls CompleteSeedForRelationshipType for the finer
// classes to nest. With an output, it also hands over the classes already cached for the pairs;
// without one, it only fills the cache.
bool GeometricFinder::CompleteEquivalenceClasses(const std::vector<RefDefPair>& pairs, int kind,
                                                 const GeometrySubtype* subtype,
                                                 std::vector<FoundRelationship*>* out) {
  if (pairs.empty()) {
    Assertions::Check(false, "CompleteEquivalenceClasses: pairs to complete");
    return false;
  }
  std::vector<RefDefPair> work;
  if (out == nullptr) {
    // Without an output the pairs are taken as one class, which is marked as a whole, so the first
    // pair answers for all.
    if (!IsCompletedForKind(pairs.front(), kind, subtype)) work = pairs;
  } else {
    // Here the pairs may belong to different classes and may be partly done. If A and B are
    // complete in one class and C is not, that class is handed over once and only C remains as
    // work.
    std::set<FoundRelationship*> taken;
    std::vector<FoundRelationship*> cached;
    for (const RefDefPair& pair : pairs) {
      m_cache.GetFoundRelationshipData(pair);  // made when missing
      if (!IsCompletedForKind(pair, kind, subtype)) {
        work.push_back(pair);
        continue;
      }
      m_cache.GetFoundRelationships(pair, AsKind(kind), cached);
      for (FoundRelationship* relationship : cached)
        if (taken.insert(relationship).second) out->push_back(relationship);
    }
  }
  if (work.empty()) return true;

  std::map<Instance*, std::vector<RefDefPair>, TaggedEntityPtrLessThan> byInstance;
  // The instance is stripped so that the recursion works in the space of the definitions. Pairs
  // (f1, I), (f2, I) and (f3, null) give f1 and f2 under I, and f3 under null.
  for (const RefDefPair& pair : work) byInstance[pair.second].emplace_back(pair.first, nullptr);

  if (kind < 0 || kind > ZEM::GeometricFindRelationshipTypeSameShape) {
    Assertions::Check(false, "CompleteEquivalenceClasses: an equivalence kind");
    return false;
  }

  bool ok = true;
  std::vector<FoundRelationship*> made;
  std::vector<FoundRelationshipMember> members;
  if (kind == ZEM::GeometricFindRelationshipTypeIdentical) {
    for (const auto& [instance, definitions] : byInstance) {
      // Pairs without an instance become plain members. This also ends the recursion, which passes
      // only such pairs.
      if (instance == nullptr) {
        for (const RefDefPair& pair : definitions) members.emplace_back(pair);
        continue;
      }
      // Pairs seen through an instance are the identical class of their definitions, seen
      // through that instance.
      std::vector<FoundRelationship*> classes;
      // For (f1, I), (f2, I) and (f3, null) this call makes the class of f1 and f2, and the outer
      // class then holds that class seen through I, next to f3.
      ok = CompleteEquivalenceClasses(definitions, kind, nullptr, &classes);
      if (ok)
        for (FoundRelationship* nested : classes) members.emplace_back(nested, instance);
    }
    if (ok) ok = MakeFoundRelationships(members, kind, nullptr, &made);
  } else {
    // Classes of the finer kind, gathered per instance. The set beside it is keyed by class and
    // instance, because each member of a class leads back to the same class: if a and b are
    // identical, both seeds return one class, and it must be listed once.
    std::map<Instance*, std::vector<FoundRelationship*>, TaggedEntityPtrLessThan> classesOf;
    std::set<std::pair<FoundRelationship*, Instance*>> seen;
    std::vector<FoundRelationship*> classes;
    for (size_t i = 0; i < work.size() && ok; ++i) {
      const RefDefPair& pair = work[i];
      // Earlier pairs were already tested against this one when they were seeds, so only this pair
      // and later ones are targets. The list is rebuilt for each seed because the callee takes it
      // as changeable.
      std::vector<RefDefPair> targets(work.begin() + static_cast<std::ptrdiff_t>(i), work.end());
      classes.clear();
      // Same direction nests same axis and same plane classes; a subtype leaves out the part not
      // asked for. The other kinds nest identical classes.
      if (kind == ZEM::GeometricFindRelationshipTypeSameDirection) {
        if (subtype == nullptr || *subtype != GeometrySubtypePlane)
          ok = CompleteSeedForRelationshipType(pair, &targets,
                                               ZEM::GeometricFindRelationshipTypeSameAxis, &classes);
        if (subtype == nullptr || *subtype != GeometrySubtypeAxis)
          ok = CompleteSeedForRelationshipType(
              pair, &targets, ZEM::GeometricFindRelationshipTypeSamePlane, &classes);
      } else {
        ok = CompleteSeedForRelationshipType(pair, &targets,
                                             ZEM::GeometricFindRelationshipTypeIdentical, &classes);
      }
      for (FoundRelationship* found : classes)
        if (seen.emplace(found, pair.second).second) classesOf[pair.second].push_back(found);
    }
    for (auto it = classesOf.begin(); it != classesOf.end() && ok; ++it) {
      Instance* instance = it->first;
      const std::vector<FoundRelationship*>& list = it->second;
      if (instance == nullptr) {
        for (FoundRelationship* found : list) members.emplace_back(found, nullptr);
      } else if (list.size() == 1 && list.front()->GetMemberCount() > 1) {
        // This class was found for pairs that already carry the instance, so it is added without
        // one. The call after it completes the same kind among the bare definitions, for the cache
        // alone.
        members.emplace_back(list.front(), nullptr);
        ok = CompleteEquivalenceClasses(byInstance[instance], kind, subtype, nullptr);
      } else {
        Assertions::Check(false, "CompleteEquivalenceClasses: one class per instance");
        // The fallback asks for the classes of the bare definitions instead, and carries each
        // through the instance.
        std::vector<FoundRelationship*> nested;
        ok = CompleteEquivalenceClasses(byInstance[instance], kind, subtype, &nested);
        for (FoundRelationship* found : nested) members.emplace_back(found, instance);
      }
    }
    if (ok) ok = MakeFoundRelationships(members, kind, nullptr, &made);
  }

  // Marked even on failure, so that a failing class is not tried again and again.
  m_cache.SetRefDefPairsCompletedForRelationshipType(work, AsKind(kind), subtype);
  // A nested class can bring in pairs that were not in the work list. If a is the work and its
  // identical class also holds b, then b belongs to the new relationship and must be marked as
  // well, or it would be worked on again.
  std::vector<RefDefPair> memberPairs;
  for (const FoundRelationship* relationship : made) {
    relationship->GetMembers(memberPairs);
    m_cache.SetRefDefPairsCompletedForRelationshipType(memberPairs, AsKind(kind), subtype);
  }
  if (out != nullptr) Append(*out, made);
  return ok;
}

// Completes one kind for one seed on demand: it answers from the cache if it can, and otherwise
// runs the pairwise tests and processes their data. The output is added to, not replaced, and gets
// nothing on failure.
bool GeometricFinder::CompleteSeedForRelationshipType(const RefDefPair& seed,
                                                      std::vector<RefDefPair>* targets, int kind,
                                                      std::vector<FoundRelationship*>* out) {
  std::vector<FoundRelationship*> relationships;
  // The range is checked before the cache is asked, so a kind outside it falls through to the
  // switch and is refused there.
  if (kind >= 0 && kind < kRelationshipKindCount &&
      m_cache.IsRefDefPairCompletedForRelationshipType(seed, AsKind(kind))) {
    if (out != nullptr) {
      m_cache.GetFoundRelationships(seed, AsKind(kind), relationships);
      Append(*out, relationships);
    }
    return true;
  }

  FindRelationshipTypes mask = 0;
  switch (kind) {
    case ZEM::GeometricFindRelationshipTypeIdentical:
      mask = Bit(kind);
      break;
    case ZEM::GeometricFindRelationshipTypeSamePlane:
    case ZEM::GeometricFindRelationshipTypeSameAxis:
    case ZEM::GeometricFindRelationshipTypeSameCentre:
    case ZEM::GeometricFindRelationshipTypeSameShape:
    case ZEM::GeometricFindRelationshipTypeSymmetric:
    case ZEM::GeometricFindRelationshipTypeTangentAtEdge:
    case ZEM::GeometricFindRelationshipTypeOffset:
    case ZEM::GeometricFindRelationshipTypeLiesOnEdge:
      // Identical is always looked for too, because relationships of these kinds are built from
      // identical classes.
      mask = Bit(kind) | Bit(ZEM::GeometricFindRelationshipTypeIdentical);
      break;
    case ZEM::GeometricFindRelationshipTypeSameDirection:
      // Same direction is built from same axis and same plane classes, and those in turn from
      // identical ones, so the tests must cover all four kinds.
      mask = Bit(ZEM::GeometricFindRelationshipTypeIdentical) |
             Bit(ZEM::GeometricFindRelationshipTypeSamePlane) |
             Bit(ZEM::GeometricFindRelationshipTypeSameAxis) | Bit(kind);
      break;
    default:
      Assertions::Check(false, "CompleteSeedForRelationshipType: a kind completed on demand");
      return true;
  }

  FoundDataMap found;
  FindRelationshipsFromSeed(seed, targets, mask, found);
  bool ok = true;
  if (kind <= ZEM::GeometricFindRelationshipTypeSameShape) {
    ok = ProcessEquivalenceFoundData(seed, found, kind);
  } else {
    // The identical classes must be settled before the kind itself is processed, as they become
    // its members. No identical entry means the seed has no identical partner, which is recorded
    // so that it is not tested again.
    if (const FoundDataEntry* identical =
            FirstEntry(found, ZEM::GeometricFindRelationshipTypeIdentical))
      ok = CompleteEquivalenceClasses(identical->targets,
                                      ZEM::GeometricFindRelationshipTypeIdentical, nullptr,
                                      nullptr);
    else
      m_cache.SetRefDefPairCompletedForRelationshipType(
          seed, ZEM::GeometricFindRelationshipTypeIdentical, nullptr);
    if (ok && FirstEntry(found, kind) != nullptr) ok = ProcessFoundData(seed, found, kind);
  }
  if (ok && out != nullptr) {
    // Read back from the cache rather than collected on the way, because the processing steps
    // above return only success or failure.
    m_cache.GetFoundRelationships(seed, AsKind(kind), relationships);
    Append(*out, relationships);
  }
  return ok;
}

bool GeometricFinder::TestCompleteSeedForRelationshipType(const RefDefPair& seed,
                                                          std::vector<RefDefPair>* targets,
                                                          int kind,
                                                          std::vector<FoundRelationship*>* out) {
  return CompleteSeedForRelationshipType(seed, targets, kind, out);
}

// Handles the kinds beyond the equivalence kinds, whose relationships join two sides or a set of
// axes instead of forming one class.
bool GeometricFinder::ProcessFoundData(const RefDefPair& seed, FoundDataMap& foundData, int kind) {
  switch (kind) {
    case ZEM::GeometricFindRelationshipTypePerpendicular: {
      // What is perpendicular to the seed is perpendicular to everything sharing its direction, so
      // the whole direction class acts as the seed side. It is marked complete even when no target
      // was found, but not after a failure.
      std::vector<RefDefPair> sameDirection;
      GetFoundEquivalentRefDefPairs(foundData, seed, ZEM::GeometricFindRelationshipTypeSameDirection,
                                    sameDirection);
      bool ok = true;
      const auto entry = foundData.find(kind);
      if (entry != foundData.end())
        ok = CreateFoundRelationshipsForTargets(sameDirection, entry->second.targets, kind,
                                                nullptr, nullptr);
      if (ok)
        m_cache.SetRefDefPairsCompletedForRelationshipType(sameDirection, AsKind(kind), nullptr);
      return ok;
    }
    case ZEM::GeometricFindRelationshipTypeLiesOnPlane:
      return ProcessFoundDataLiesOnPlane(seed, foundData);
    case ZEM::GeometricFindRelationshipTypeLiesOnAxis:
      return ProcessFoundDataLiesOnAxis(seed, foundData);
    case ZEM::GeometricFindRelationshipTypeCoplaxis:
      return ProcessFoundDataCoplaxis(seed, foundData);
    case ZEM::GeometricFindRelationshipTypeSymmetric:
      return ProcessFoundDataSymmetric(seed, foundData);
    case ZEM::GeometricFindRelationshipTypeTangent:
      return ProcessFoundDataTangent(seed, foundData);
    case ZEM::GeometricFindRelationshipTypeTangentAtEdge:
      return ProcessFoundDataTangentAtEdge(seed, foundData);
    case ZEM::GeometricFindRelationshipTypeOffset:
      return ProcessFoundDataOffset(seed, foundData);
    case ZEM::GeometricFindRelationshipTypeLiesOnEdge:
      return ProcessFoundDataLiesOnEdge(seed, foundData);
    default:
      Assertions::Check(false, "ProcessFoundData: a kind beyond the equivalence kinds");
      return true;
  }
}

// The common path for two-sided kinds and coplaxis: a preparer turns both sides into classes, or
// into members for coplaxis, and the relationships are then made from those. Both sides must be
// non-empty.
bool GeometricFinder::CreateFoundRelationshipsForTargets(const std::vector<RefDefPair>& seedSide,
                                                         const std::vector<RefDefPair>& targets,
                                                         int kind, FoundRelationshipAuxInfo* info,
                                                         std::vector<FoundRelationship*>* out) {
  if (seedSide.empty() || targets.empty()) {
    Assertions::Check(false, "CreateFoundRelationshipsForTargets: both sides");
    return false;
  }
  // The seed side is equivalent and is completed together, so one completed pair means all the
  // work is done. The cached relationships of the first pair are then handed over.
  for (const RefDefPair& pair : seedSide) {
    if (!m_cache.IsRefDefPairCompletedForRelationshipType(pair, AsKind(kind))) continue;
    if (out != nullptr) {
      std::vector<FoundRelationship*> cached;
      m_cache.GetFoundRelationships(seedSide.front(), AsKind(kind), cached);
      Append(*out, cached);
    }
    return true;
  }

  std::vector<FoundRelationship*> seedClasses, targetClasses;
  std::vector<FoundRelationshipMember> members;
  bool ok = false;
  bool asMembers = false;
  switch (kind) {
    case ZEM::GeometricFindRelationshipTypePerpendicular:
      ok = PreparePerpendicularClasses(seedSide, targets, seedClasses, targetClasses);
      break;
    case ZEM::GeometricFindRelationshipTypeLiesOnPlane:
      ok = PrepareLiesOnPlaneClasses(seedSide, targets, info, seedClasses, targetClasses);
      break;
    case ZEM::GeometricFindRelationshipTypeLiesOnAxis:
      ok = PrepareLiesOnAxisClasses(seedSide, targets, info, seedClasses, targetClasses);
      break;
    case ZEM::GeometricFindRelationshipTypeCoplaxis:
      ok = PrepareCoplaxisMembers(seedSide, targets, members);
      // Coplaxis puts its axes side by side in one relationship, so its members go straight to
      // MakeFoundRelationships instead of being paired class by class.
      asMembers = true;
      break;
    case ZEM::GeometricFindRelationshipTypeSymmetric:
      ok = PrepareSymmetricClasses(seedSide, targets, info, seedClasses, targetClasses);
      break;
    case ZEM::GeometricFindRelationshipTypeTangent:
    case ZEM::GeometricFindRelationshipTypeTangentAtEdge:
      ok = PrepareTangentClasses(seedSide, targets, info, seedClasses, targetClasses);
      break;
    case ZEM::GeometricFindRelationshipTypeLiesOnEdge:
      ok = PrepareLiesOnEdgeClasses(seedSide, targets, info, seedClasses, targetClasses);
      break;
    default:
      Assertions::Check(false, "CreateFoundRelationshipsForTargets: a kind with a preparer");
      return false;
  }
  if (!ok) return false;
  std::vector<FoundRelationship*> made;
  // Members give one call for the whole set, while classes are joined one to one: two seed classes
  // and three target classes give up to six relationships.
  ok = asMembers ? MakeFoundRelationships(members, kind, info, &made)
                 : MakeFoundRelationshipsBetweenClasses(kind, seedClasses, targetClasses, info,
                                                        made);
  if (ok && out != nullptr) Append(*out, made);
  return ok;
}

// Joins each seed class with each target class. An empty side is a success with nothing to make,
// and the first failure stops both loops.
bool GeometricFinder::MakeFoundRelationshipsBetweenClasses(
    int kind, const std::vector<FoundRelationship*>& seedClasses,
    const std::vector<FoundRelationship*>& targetClasses, FoundRelationshipAuxInfo* info,
    std::vector<FoundRelationship*>& out) {
  if (seedClasses.empty() || targetClasses.empty()) return true;
  bool ok = true;
  std::vector<RefDefPair> pairs;
  // Used for classes inside an instance: the same definitions can come up again through another
  // instance, and a relationship between them must be made only once.
  const auto anyCompleted = [&](const FoundRelationship* relationship) {
    relationship->GetMembers(pairs);
    return std::any_of(pairs.begin(), pairs.end(), [&](const RefDefPair& pair) {
      return m_cache.IsRefDefPairCompletedForRelationshipType(pair, AsKind(kind));
    });
  };
  for (FoundRelationship* b : seedClasses) {
    if (!ok) break;
    // The nested classes of this seed class by the instance they are seen through, for finding an
    // instance shared with a target class.
    std::map<Instance*, std::vector<FoundRelationship*>, TaggedEntityPtrLessThan> nestedOf;
    for (const FoundRelationshipMember& member : b->GetMembers())
      if (member.relationship != nullptr && member.relationshipInstance != nullptr)
        nestedOf[member.relationshipInstance].push_back(member.relationship);
    for (FoundRelationship* c : targetClasses) {
      if (!ok) break;
      FoundRelationshipMember first, second;
      if (kind != ZEM::GeometricFindRelationshipTypeSymmetric) {
        const FoundRelationshipMember* shared = nullptr;
        for (const FoundRelationshipMember& member : c->GetMembers()) {
          if (member.relationship == nullptr || member.relationshipInstance == nullptr) continue;
          if (nestedOf.count(member.relationshipInstance) == 0) continue;
          shared = &member;
          break;
        }
        if (shared != nullptr) {
          // Two classes seen through one instance relate inside it.
          FoundRelationship* inner = nestedOf[shared->relationshipInstance].front();
          if (anyCompleted(inner) || anyCompleted(shared->relationship)) continue;
          first = FoundRelationshipMember(inner, nullptr);
          second = FoundRelationshipMember(shared->relationship, nullptr);
        } else {
          first = FoundRelationshipMember(b, nullptr);
          second = FoundRelationshipMember(c, nullptr);
        }
      } else {
        // Symmetry depends on where the instance puts the entity, so nothing is moved inside a
        // shared instance. A class that only wraps one nested class seen through an instance is
        // replaced by that member, which keeps the instance and drops the extra level.
        const auto sideOf = [](FoundRelationship* side) {
          const std::vector<FoundRelationshipMember>& members = side->GetMembers();
          if (members.size() == 1 && members.front().relationship != nullptr &&
              members.front().relationshipInstance != nullptr)
            return members.front();
          return FoundRelationshipMember(side, nullptr);
        };
        first = sideOf(b);
        second = sideOf(c);
      }
      ok = MakeFoundRelationships({first, second}, kind, info, &out);
    }
  }
  return ok;
}

// Every relationship of this file is made here. The members may be split into several groups, each
// becoming a relationship of its own. If the grouping fails, nothing is made and neither the cache
// nor the output changes.
bool GeometricFinder::MakeFoundRelationships(const std::vector<FoundRelationshipMember>& members,
                                             int kind, FoundRelationshipAuxInfo* info,
                                             std::vector<FoundRelationship*>* out) {
  // Stands in when the caller has no auxiliary data, since the grouping and the rejection step
  // both need an object to work with.
  FoundRelationshipAuxInfo fallback(AsKind(kind), -1);
  if (info == nullptr) info = &fallback;
  std::vector<std::vector<FoundRelationshipMember>> groups;
  if (!FinaliseFoundRelationshipGroups(members, kind, *info, groups)) return false;

  std::vector<FoundRelationship*> made;
  for (const auto& group : groups)
    if (!group.empty()) made.push_back(FoundRelationship::Create(AsKind(kind), group, info));
  // From here the cache owns the new relationships; the vectors passed around hold plain pointers.
  m_cache.AddFoundRelationships(made);
  CreateRejectedRelationship(members, kind, *info, groups);
  // Self-symmetric relationships go into the cache but not into the output, so a caller sees only
  // what it asked for.
  if (m_selfSymmetricBehaviour == ZEM::SelfSymmetricBehaviourTypeAutomatic) {
    std::vector<FoundRelationship*> selfSymmetric;
    FindSelfSymmetricRelationships(groups, made, *info, selfSymmetric);
    if (!selfSymmetric.empty()) m_cache.AddFoundRelationships(selfSymmetric);
  }
  // Done last, when all new relationships, the self-symmetric ones included, are already in the
  // cache.
  for (FoundRelationship* relationship : made) relationship->UpdateCoplaxisRedundancy();
  if (out != nullptr) Append(*out, made);
  return true;
}

// Keeps a record of members that the grouping turned away. There is nothing to record for a single
// member, without reasons, or when one group kept all members unchanged, and kinds that are not
// enabled are not reported.
void GeometricFinder::CreateRejectedRelationship(
    const std::vector<FoundRelationshipMember>& members, int kind,
    const FoundRelationshipAuxInfo& info,
    const std::vector<std::vector<FoundRelationshipMember>>& groups) {
  if (members.size() == 1 || info.memberRejectionReasons.empty()) return;
  if (groups.size() == 1 && groups.front() == members) return;
  if ((m_enabledTypes & Bit(kind)) == 0) return;
  std::vector<FoundRelationshipMember> split;
  for (const FoundRelationshipMember& member : members) {
    // Only members with reason 1 or 2 count. If b and c out of a, b and c have one of these, the
    // rejected relationship holds b and c; if only c has, none is made, since it needs at least
    // two members.
    const auto it = info.memberRejectionReasons.find(member);
    if (it != info.memberRejectionReasons.end() &&
        (it->second.count(1) != 0 || it->second.count(2) != 0))
      split.push_back(member);
  }
  if (split.size() < 2) return;
  (void)FoundRelationship::ValidateMembers(AsKind(kind), split, &info);
  // The cache takes ownership and keeps it in a list apart from the found ones, so it does not
  // show up as a found relationship.
  m_cache.AddRejectedRelationship(FoundRelationship::CreateRejected(AsKind(kind), split, &info));
}

}  // namespace ZEMUNIT015
