#include "foundation/NotBuilt.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

bool Interaction::IsProfileOrSketchEntity(int32_t) { ZEM_NOT_BUILT(); }
int32_t Interaction::GetFeaturePropertiesAttDefTag() { ZEM_NOT_BUILT(); }
ZEM::OperationType Interaction::GetOperationType() const { ZEM_NOT_BUILT(); }
int Interaction::FindPatternsByFace(int32_t, std::vector<Pattern*>&) { ZEM_NOT_BUILT(); }
bool Interaction::IsBodyInstanced(const ZEMBody&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
