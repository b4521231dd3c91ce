// Support of the comparison of two sessions: the entity pairs that a body comparison found to
// correspond, and the comparison of the toolkit attributes stored with two bodies.
#include "foundation/NotBuilt.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void Interaction::AddCorrespondingEntityPair(int32_t mine, int32_t theirs) {
  m_correspondingEntities.emplace_back(mine, theirs);
}

bool Interaction::CompareKWMAttributes(const ZEMBody&, const ZEMBody&, std::string&,
                                       Interaction*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
