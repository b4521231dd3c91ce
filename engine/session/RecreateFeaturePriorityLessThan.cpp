#include "session/RecreateFeaturePriorityLessThan.h"

#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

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

}  // namespace ZEMUNIT015
