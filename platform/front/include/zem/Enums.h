// The front's public enumerations, declared from the one list in EnumList.inc.
#pragma once

#include <cstdint>

namespace ZEM {

#define ZEM_ENUM_BEGIN(E, D) enum E : int32_t {
#define ZEM_ENUM_VALUE(E, V, N) N = V,
#define ZEM_ENUM_END(E) \
  }                     \
  ;
#define ZEM_PLAIN_BEGIN(E, D) ZEM_ENUM_BEGIN(E, D)
#define ZEM_PLAIN_VALUE(E, V, N) ZEM_ENUM_VALUE(E, V, N)
#define ZEM_PLAIN_END(E) ZEM_ENUM_END(E)
#include <zem/EnumList.inc>

// Texts for diagnostics: the enumerator name, or "" for a value without a member.
const char* RelationTypeToString(RelationType value);
const char* RuleTypeToString(RuleType value);
const char* FacePatternSpacingBehaviourTypeToString(FacePatternSpacingBehaviourType value);
const char* PatternShapeToString(PatternShape value);

}  // namespace ZEM
