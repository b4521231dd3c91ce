/*
 * Folds successive changes of the same entities into one record, then carries it out on the
 * references added to it. The tag lists may hold zeros and duplicates until Merge sorts them for
 * its set arithmetic. Normalize and Tidy ask the kernel which new tags still live, so their
 * outcome depends on when they run. Apply retags or resets references itself but leaves those to
 * be destroyed in the caller's set.
 */
#include "edits/ReferenceChangeRecord.h"

#include <algorithm>
#include <iterator>

#include "edits/Model.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "session/TrackingData.h"

namespace ZEMUNIT015 {

namespace {

using Tags = std::vector<int32_t>;

// The sort must precede unique, which removes neighbouring duplicates only; Union, Minus and the
// binary searches rely on the order. {7, 0, 3, 7} gives {3, 7}.
Tags SortedWithoutZero(Tags tags) {
  tags.erase(std::remove(tags.begin(), tags.end(), 0), tags.end());
  std::sort(tags.begin(), tags.end());
  tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
  return tags;
}

Tags Union(const Tags& a, const Tags& b) {
  Tags out;
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

Tags Minus(const Tags& a, const Tags& b) {
  Tags out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

bool MapHas(const Model* guard, int32_t tag) {
  std::vector<Reference*> filed;
  return guard != nullptr && guard->GetEntityReferences(tag, filed) && !filed.empty();
}

// Users of a reference that merged away go over to the survivor's reference.
bool SwitchReferenceUsers(Reference* from, Reference* to) {
  // Copies first: each swap takes the user off the lost reference's lists.
  std::vector<Relation*> relations;
  from->GetRelations(relations);
  for (Relation* relation : relations)
    if (!relation->SwapReference(from, to)) return false;
  std::vector<EquivalenceClass*> classes;
  from->GetEquivalenceClasses(classes);
  for (EquivalenceClass* equivalenceClass : classes)
    if (!equivalenceClass->SwapReference(from, to)) return false;
  return true;
}

}  // namespace

// The reference list starts empty, so Apply moves or destroys no reference until AddReference has
// filled it.
ReferenceChangeRecord::ReferenceChangeRecord(const TrackingData& tracking, Model* guard)
    : m_kind(tracking.GetType()),
      m_old(tracking.GetOldTags()),
      m_new(tracking.GetNewTags()),
      m_guard(guard) {}

std::vector<int32_t> ReferenceChangeRecord::GetAllTags() const {
  return Union(SortedWithoutZero(m_old), SortedWithoutZero(m_new));
}

bool ReferenceChangeRecord::Merge(const ReferenceChangeRecord& later) {
  const int32_t kind = later.m_kind;
  // Tested before the lists are sorted, so a refused record leaves this one exactly as it was.
  if (kind < 1 || kind > 6) return false;
  m_old = SortedWithoutZero(m_old);
  m_new = SortedWithoutZero(m_new);
  const Tags lOld = SortedWithoutZero(later.m_old);
  const Tags lNew = SortedWithoutZero(later.m_new);
  auto copyLater = [&] {
    m_kind = kind;
    m_old = lOld;
    m_new = lNew;
  };
  if (m_kind == 1) return true;
  // An empty record takes over any later one whole. A modify gives way to delete, merge, copy and
  // split, but stays a modify when a replace follows.
  if (m_kind == 0 || m_kind == 6) {
    if (kind <= 4 || m_kind == 0) copyLater();
    return true;
  }
  if (kind == 5 || kind == 6) return true;
  // E is now a merge (2), copy (3), split (4) or replace (5).
  switch (kind) {
    case 1: {
      // Tags the deletion names leave both lists. A split with old {10} and new {10, 11} stays a
      // split when 11 is deleted; deleting 10 and 11 empties the new list and the kind becomes 0.
      m_old = Minus(m_old, lOld);
      m_new = Minus(m_new, lOld);
      if (!m_new.empty()) return true;
      // With no product left, a merge or replace becomes a deletion of the old tags the kernel no
      // longer knows; a copy or split comes to nothing.
      if (m_kind == 2 || m_kind == 5) {
        LXUtils lx;
        Tags dead;
        for (int32_t tag : m_old)
          if (!lx.EntityIs(tag)) dead.push_back(tag);
        m_kind = 1;
        m_old = dead;
      } else {
        m_kind = 0;
        m_old.clear();
      }
      return true;
    }
    case 2:
      if (m_kind == 2) {
        m_new = Union(m_new, lNew);
      } else {
        // Entities the merge consumed move from new to old. After a copy with new {20, 21},
        // merging both into 20 loses 21: new is {20}, old gains 21.
        const Tags lost = Minus(lOld, lNew);
        m_kind = 5;
        m_new = Minus(m_new, lost);
        m_old = Union(m_old, lost);
      }
      return true;
    case 3:
      m_kind = 5;
      m_new = Union(m_new, lNew);
      return true;
    case 4:
      if (m_kind == 4) {
        m_new = Union(m_new, lNew);
      } else if (m_kind == 2) {
        m_kind = 5;
        m_old = Union(m_old, lOld);
        m_new = Union(m_new, lNew);
      } else {
        m_kind = 5;
        // A tag present at the start is no product: old {10}, new {20} and a split yielding {10,
        // 21} leave new {20, 21}.
        m_new = Minus(Union(m_new, lNew), m_old);
      }
      return true;
    default:
      return true;
  }
}

void ReferenceChangeRecord::Normalize() {
  LXUtils lx;
  m_new.erase(std::remove_if(m_new.begin(), m_new.end(),
                             [&lx](int32_t tag) { return !lx.EntityIs(tag); }),
              m_new.end());
  if (m_kind != 1) {
    // A merge needs two old entities. With fewer, old tags that live on as new ones are dropped
    // and the rest decides: old {11}, new {10} is a replace, old {11} without new a deletion, old
    // {10}, new {10} nothing.
    if (m_kind == 2 && m_old.size() < 2) {
      const Tags kept = SortedWithoutZero(m_new);
      m_old.erase(std::remove_if(m_old.begin(), m_old.end(),
                                 [&kept](int32_t tag) {
                                   return std::binary_search(kept.begin(), kept.end(), tag);
                                 }),
                  m_old.end());
      if (m_old.size() == 1 && m_new.size() == 1)
        m_kind = 5;
      else if (m_old.size() == 1 && m_new.empty())
        m_kind = 1;
      else
        m_kind = 0;
    }
    // The kind is tested again because the step above may just have made it a deletion, which
    // stands without new tags.
    if (m_kind != 1 && m_new.empty()) m_kind = 0;
  }
  if (m_old.empty() && m_new.empty()) m_kind = 0;
}

bool ReferenceChangeRecord::Apply(std::set<TaggedEntity*>& destroy) const {
  switch (m_kind) {
    case 1:
      destroy.insert(m_references.begin(), m_references.end());
      return true;
    case 2:
      return ApplyMerge(destroy);
    case 3:
      DropCopiedReferenceAttributes();
      return true;
    case 4:
      for (Reference* reference : m_references) reference->ResetGroup();
      return true;
    case 5:
      return ApplyReplace(destroy);
    default:
      return true;
  }
}

bool ReferenceChangeRecord::ApplyMerge(std::set<TaggedEntity*>& destroy) const {
  if (m_new.size() != 1) return false;
  const int32_t survivor = m_new.front();
  for (Reference* reference : m_references) {
    if (reference->GetEntityTag() == survivor) continue;
    std::vector<Reference*> filed;
    // The guard's references take precedence. The lost reference goes even when none of them
    // shares its instance; only a match takes over its relations and classes.
    if (MapHas(m_guard, survivor)) {
      m_guard->GetEntityReferences(survivor, filed);
      destroy.insert(reference);
      Reference* target = nullptr;
      for (Reference* other : filed)
        if (other->GetInstance() == reference->GetInstance()) target = other;
      if (target != nullptr && !SwitchReferenceUsers(reference, target)) return false;
      continue;
    }
    std::vector<Reference*> existing;
    Reference::FindInteractionReferences(reference->GetInteraction(), survivor, existing, false);
    const bool sameInstance =
        std::any_of(existing.begin(), existing.end(), [reference](const Reference* other) {
          return other != reference && other->GetInstance() == reference->GetInstance();
        });
    // Retagging here would put two references of one instance on the survivor.
    if (sameInstance)
      destroy.insert(reference);
    else
      reference->ReplaceEntityTag(survivor);
  }
  return true;
}

bool ReferenceChangeRecord::ApplyReplace(std::set<TaggedEntity*>& destroy) const {
  LXUtils lx;
  for (Reference* reference : m_references) {
    // A living entity keeps its reference. A dead one's reference moves only to a sole new entity
    // for which the guard files nothing; otherwise it is destroyed.
    if (lx.EntityIs(reference->GetEntityTag())) {
      reference->ResetGroup();
      DropCopiedReferenceAttributes();
    } else if (m_new.size() == 1 && !MapHas(m_guard, m_new.front())) {
      reference->ReplaceEntityTag(m_new.front());
    } else {
      destroy.insert(reference);
    }
  }
  return true;
}

void ReferenceChangeRecord::DropCopiedReferenceAttributes() const {
  Interaction* session = m_guard != nullptr ? m_guard->GetInteraction() : nullptr;
  if (session == nullptr) return;
  LXUtils lx;
  for (int32_t attdef : {session->GetReferenceAttDefTag(), session->GetReferenceTrackingAttdef()}) {
    if (attdef == 0) continue;
    for (int32_t entity : m_new) {
      std::vector<int32_t> attributes;
      lx.EntityAskAttribs(entity, attdef, attributes);
      for (int32_t attribute : attributes) lx.EntityDelete(attribute);
    }
  }
}

void ReferenceChangeRecord::RemoveSharedTags() {
  // set_intersection needs sorted input, and its sorted result serves the binary search in drop.
  std::sort(m_old.begin(), m_old.end());
  std::sort(m_new.begin(), m_new.end());
  std::vector<int32_t> shared;
  std::set_intersection(m_old.begin(), m_old.end(), m_new.begin(), m_new.end(),
                        std::back_inserter(shared));
  auto drop = [&shared](std::vector<int32_t>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&shared](int32_t tag) {
                                return std::binary_search(shared.begin(), shared.end(), tag);
                              }),
               list.end());
  };
  drop(m_old);
  drop(m_new);
}

void ReferenceChangeRecord::Tidy() {
  LXUtils lx;
  m_new.erase(std::remove_if(m_new.begin(), m_new.end(),
                             [&lx](int32_t tag) { return !lx.EntityIs(tag); }),
              m_new.end());
  if (m_old.empty() && m_new.empty()) m_kind = 0;
}

}  // namespace ZEMUNIT015
