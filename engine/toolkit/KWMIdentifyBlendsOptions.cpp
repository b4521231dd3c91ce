/*
 * Fills the options record from the caller's values and does no checking. Members without a
 * parameter keep the defaults given in the class.
 */
#include "toolkit/KWMIdentifyBlendsOptions.h"

namespace ZEMUNIT015 {

// The parameters put keptBlendTest before optionCode, while the members are declared the other way
// round; the initialisers follow the members. Only the pointer of fieldName is stored, so its text
// must outlive this object.
KWMIdentifyBlendsOptions::KWMIdentifyBlendsOptions(const ZEM::Version& version, double distance,
                                                   bool includeMutuallyDependent, bool labelled,
                                                   bool unlabelled, bool keptBlendTest,
                                                   int32_t optionCode, int32_t attDef,
                                                   const char* fieldName, int32_t fieldIndex,
                                                   bool useRadiusRatio, int32_t optimiseChainCode)
    : m_version(version),
      m_distance(distance),
      m_includeMutuallyDependentBlends(includeMutuallyDependent),
      m_identifyLabelledBlends(labelled),
      m_identifyUnlabelledBlends(unlabelled),
      m_optionCode(optionCode),
      m_keptBlendTest(keptBlendTest),
      m_attDef(attDef),
      m_fieldName(fieldName),
      m_fieldIndex(fieldIndex),
      m_useRadiusRatioForMutualDependency(useRadiusRatio),
      m_optimiseChainCode(optimiseChainCode) {}

}  // namespace ZEMUNIT015
