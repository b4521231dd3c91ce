#include "foundation/Orderings.h"

#include "foundation/Dir.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"
#include "model/objects/PatternPosition.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "configure/base/SectionClusterData.h"
#include "solver/dimsys/Node.h"
#include "solver/operations/BendRadiusChangeData.h"
#include "edits/Section.h"

namespace ZEMUNIT015 {

namespace {

// Two-sided comparison of object pointers by tag: 1 when a orders first, -1 when b does,
// 0 when the next key decides (both null, or equal tags).
int TwoSided(const TaggedEntity* a, const TaggedEntity* b) {
  if (b != nullptr) {
    if (a == nullptr) return 1;
    if (a->GetTag() < b->GetTag()) return 1;
  }
  if (a != nullptr) {
    if (b == nullptr) return -1;
    if (b->GetTag() < a->GetTag()) return -1;
  }
  return 0;
}

bool NullFirstByTag(const TaggedEntity* a, const TaggedEntity* b) {
  if (b == nullptr) return false;
  if (a == nullptr) return true;
  return a->GetTag() < b->GetTag();
}

}  // namespace

bool DoubleLessThan::operator()(double a, double b) const { return !DoubleEqual(a, b) && a < b; }

bool DirLessThan::operator()(const Dir& a, const Dir& b) const {
  if (!DoubleEqual(a.x, b.x)) return a.x < b.x;
  if (!DoubleEqual(a.y, b.y)) return a.y < b.y;
  if (!DoubleEqual(a.z, b.z)) return a.z < b.z;
  return false;
}

bool FlaggedValueLessThan::operator()(const std::pair<double, bool>& a,
                                      const std::pair<double, bool>& b) const {
  if (DoubleEqual(a.first, b.first)) return a.second && !b.second;
  return a.first < b.first;
}

bool RefDefPairLessThan::operator()(const RefDefPair& a, const RefDefPair& b) const {
  if (a.first < b.first) return true;
  if (a.first != b.first) return false;
  return NullFirstByTag(a.second, b.second);
}

bool RefDefSubtypePairLessThan::operator()(const std::pair<RefDefPair, int32_t>& a,
                                           const std::pair<RefDefPair, int32_t>& b) const {
  if (RefDefPairLessThan()(a.first, b.first)) return true;
  if (a.first.first != b.first.first || a.first.second != b.first.second) return false;
  return a.second < b.second;
}

bool SymmetryPlaneDefPairLessThan::operator()(const std::pair<RefDefPair, Instance*>& a,
                                              const std::pair<RefDefPair, Instance*>& b) const {
  if (a.first.first != b.first.first) return a.first.first < b.first.first;
  const int first = TwoSided(a.first.second, b.first.second);
  if (first != 0) return first > 0;
  return NullFirstByTag(a.second, b.second);
}

bool ECRefDefPairLessThan::operator()(const std::pair<EquivalenceClass*, Instance*>& a,
                                      const std::pair<EquivalenceClass*, Instance*>& b) const {
  const int first = TwoSided(a.first, b.first);
  if (first != 0) return first > 0;
  return NullFirstByTag(a.second, b.second);
}

bool TaggedEntityIntPairLessThan::operator()(const std::pair<TaggedEntity*, int32_t>& a,
                                             const std::pair<TaggedEntity*, int32_t>& b) const {
  const int first = TwoSided(a.first, b.first);
  if (first != 0) return first > 0;
  return a.second < b.second;
}

bool NodePtrLessThan::operator()(const Node* a, const Node* b) const {
  if (b == nullptr) return false;
  if (a == nullptr) return true;
  return a->GetCreationId() < b->GetCreationId();
}

bool NodeTripleLessThan::operator()(const Node* const (&a)[3], const Node* const (&b)[3]) const {
  for (int i = 0; i < 3; ++i)
    if (a[i] != b[i]) return NodePtrLessThan()(a[i], b[i]);
  return false;
}

bool NodeListsLessThan::operator()(Key a, Key b) const {
  if (a.node != b.node) return NodePtrLessThan()(a.node, b.node);
  if (a.a != b.a) return a.a < b.a;
  return a.b < b.b;
}

bool PatternPositionLessThan::operator()(const PatternPosition& a,
                                         const PatternPosition& b) const {
  if (a.GetPattern() == b.GetPattern()) {
    if (a.GetOccurrenceIndex() != b.GetOccurrenceIndex())
      return a.GetOccurrenceIndex() < b.GetOccurrenceIndex();
    return a.GetFaceIndex() < b.GetFaceIndex();
  }
  return NullFirstByTag(a.GetPattern(), b.GetPattern());
}

bool BendRadiusChangeDataLessThan::operator()(const BendRadiusChangeData& a,
                                              const BendRadiusChangeData& b) const {
  const int first = TwoSided(a.relation, b.relation);
  if (first != 0) return first > 0;
  if (a.connector != b.connector) return a.connector < b.connector;
  return a.inner && !b.inner;
}

bool SectionClusterDataLessThan::operator()(const SectionClusterData& a,
                                            const SectionClusterData& b) const {
  if (a.GetEntity() != b.GetEntity()) return a.GetEntity() < b.GetEntity();
  // By tag rather than by address, so that the order is the same from run to run.
  const int section = TwoSided(a.GetSection(), b.GetSection());
  if (section != 0) return section > 0;
  return NullFirstByTag(a.GetCutInstance(), b.GetCutInstance());
}

bool EntityLessThanById::operator()(int32_t a, int32_t b) const {
  LXUtils lx;
  return lx.EntityAskIdentifier(a) < lx.EntityAskIdentifier(b);
}

bool FeatureLessThanById::operator()(int32_t a, int32_t b) const {
  const int32_t ia = KWMUtils::FeatAskIdentifier(a);
  const int32_t ib = KWMUtils::FeatAskIdentifier(b);
  if (ia != ib) return ia < ib;
  return a < b;
}

RecreateFeaturePriorityLessThan::RecreateFeaturePriorityLessThan(const Interaction& session)
    : m_session(session.GetTag()), m_priority(session.GetComplexFeaturePriorityCallback()) {}

bool RecreateFeaturePriorityLessThan::operator()(int32_t a, int32_t b) const {
  if (a == b) return false;
  constexpr int kNoOpinion = 2;
  if (m_priority != nullptr) {
    const int ab = static_cast<int>(m_priority(m_session, a, b));
    if (ab != kNoOpinion) {
      const int ba = static_cast<int>(m_priority(m_session, b, a));
      const bool aFirst = ab == 0;
      // No opinion the other way round stands for the opposite of the first answer.
      const bool bFirst = ba == kNoOpinion ? !aFirst : ba == 0;
      if (aFirst != bFirst) return aFirst;
      // Neither first: equivalent. Both first: a contradiction, left to the identifiers.
      if (!aFirst) return false;
    }
  }
  return KWMUtils::FeatAskIdentifier(a) < KWMUtils::FeatAskIdentifier(b);
}

bool EntityOrderLessThan::operator()(int32_t a, int32_t b) const {
  return CompareEntities(m_options, a, b) < 0;
}

bool PointOrderLessThan::operator()(const Vec& a, const Vec& b) const {
  return ComparePointsTolerant(a, b) < 0;
}

bool Matrix4x4LessThan::operator()(const double (&a)[16], const double (&b)[16]) const {
  return (*this)(&a[0], &b[0]);
}

bool Matrix4x4LessThan::operator()(const double* a, const double* b) const {
  for (int i = 0; i < 16; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  return false;
}

}  // namespace ZEMUNIT015
