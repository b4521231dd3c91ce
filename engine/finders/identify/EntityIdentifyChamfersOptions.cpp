#include "finders/identify/EntityIdentifyChamfersOptions.h"

namespace ZEMUNIT015 {

EntityIdentifyChamfersOptions::EntityIdentifyChamfersOptions(
    ZEM::Version version, double tolerance, bool findGeometric, bool findGeometricChains,
    bool identifyLabelled, ZEM::ChamferType type, double minimumAngle, double maximumAngle,
    double firstRatio, double secondRatio, double minimumUnderRatio, bool firstFurtherFlag,
    bool secondFurtherFlag)
    : m_version(version),
      m_tolerance(tolerance),
      m_findGeometric(findGeometric),
      m_findGeometricChains(findGeometricChains),
      m_identifyLabelled(identifyLabelled),
      m_type(type),
      m_minimumAngle(minimumAngle),
      m_maximumAngle(maximumAngle),
      m_firstRatio(firstRatio),
      m_secondRatio(secondRatio),
      m_minimumUnderRatio(minimumUnderRatio),
      m_firstFurtherFlag(firstFurtherFlag),
      m_secondFurtherFlag(secondFurtherFlag) {}

}  // namespace ZEMUNIT015
