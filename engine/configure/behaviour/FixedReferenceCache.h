// Which ref-def pairs are held fixed for one relation subtype during one configure of
// algorithm 1: those configure fixed itself, and those found fixed through the model's fixed
// relations, with every answer remembered for the rest of the configure.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class ConfigureManager;
class Instance;
class Interaction;
class Reference;

class FixedReferenceCache {
 public:
  using RefDefPairSet = std::set<RefDefPair, RefDefPairLessThan>;

  // The owning manager is set by the manager once it is built.
  FixedReferenceCache(Interaction* interaction, ZEM::RelationSubtype subtype);
  ~FixedReferenceCache();
  FixedReferenceCache(const FixedReferenceCache&) = delete;
  FixedReferenceCache& operator=(const FixedReferenceCache&) = delete;

  void SetConfigureManager(ConfigureManager* owner) { m_owner = owner; }
  ConfigureManager* GetConfigureManager() const { return m_owner; }
  ZEM::RelationSubtype GetRelationSubtype() const { return m_subtype; }

  bool IsFixed(const RefDefPair& refDef);
  bool IsFixed(int32_t tag, Instance* instance) { return IsFixed(RefDefPair(tag, instance)); }
  bool IsFixed(const Reference* reference);
  bool IsFixedByConfigure(const RefDefPair& refDef) const {
    return m_fixedByConfigure.count(refDef) != 0;
  }
  void AddFixedByConfigure(const RefDefPair& refDef);
  // Both append: the pairs fixed by configure first, then those found fixed.
  void GetFixedRefDefPairs(RefDefPairSet& out) const;
  void GetEntitiesInFixedCache(std::set<int>& out) const;

 private:
  // Tag first, then the instance's address: never walked, so address order is harmless.
  struct AnswerKeyLessThan {
    bool operator()(const RefDefPair& a, const RefDefPair& b) const {
      if (a.first != b.first) return a.first < b.first;
      return std::less<Instance*>()(a.second, b.second);
    }
  };

  bool ComputeIsFixed(const RefDefPair& refDef);
  // The pair's own fixed relations of this subtype decide.
  bool IsFixedDirectly(const RefDefPair& refDef) const;

  Interaction* m_interaction;
  ConfigureManager* m_owner = nullptr;
  ZEM::RelationSubtype m_subtype;
  RefDefPairSet m_fixed;
  std::map<RefDefPair, bool, AnswerKeyLessThan> m_answers;
  RefDefPairSet m_fixedByConfigure;
};

}  // namespace ZEMUNIT015
