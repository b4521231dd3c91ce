// The options of blend identification, in the order the toolkit layer reads them.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

namespace ZEMUNIT015 {

// A plain record with public fields: callers construct it with the common options and may then
// overwrite the members that have no parameter, such as m_blendRecognitionMethod.
class KWMIdentifyBlendsOptions {
 public:
  // The flags and codes convert into each other silently, so a swapped pair of arguments still
  // compiles; check the order at each call.
  KWMIdentifyBlendsOptions(const ZEM::Version& version, double distance,
                           bool includeMutuallyDependent, bool labelled, bool unlabelled,
                           bool keptBlendTest, int32_t optionCode, int32_t attDef,
                           const char* fieldName, int32_t fieldIndex, bool useRadiusRatio,
                           int32_t optimiseChainCode);

  ZEM::Version m_version;
  double m_distance;
  bool m_includeMutuallyDependentBlends;
  bool m_identifyLabelledBlends;
  bool m_identifyUnlabelledBlends;
  // Handed to the toolkit unchanged.
  bool m_toolkitFlag = false;
  int32_t m_optionCode;
  bool m_firstFurtherFlag = false;
  bool m_secondFurtherFlag = true;
  bool m_keptBlendTest;
  int32_t m_attDef;
  // Borrowed, not owned; copies of the record share the same text.
  const char* m_fieldName;
  int32_t m_fieldIndex;
  bool m_useRadiusRatioForMutualDependency;
  int32_t m_optimiseChainCode;
  int32_t m_blendRecognitionMethod = 1;
  bool m_blendCacheAllowed = true;
};

}  // namespace ZEMUNIT015
