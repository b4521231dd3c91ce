#include <zem/EnumTraits.h>

namespace ZEM {

const char* RelationTypeToString(RelationType value) { return EnumText(value); }
const char* RuleTypeToString(RuleType value) { return EnumText(value); }
const char* FacePatternSpacingBehaviourTypeToString(FacePatternSpacingBehaviourType value) {
  return EnumText(value);
}
const char* PatternShapeToString(PatternShape value) { return EnumText(value); }

}  // namespace ZEM
