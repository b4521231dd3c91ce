#include "finders/identify/EntityIdentifyChamfersOptions.h"

namespace ZEMUNIT015 {

EntityIdentifyChamfersOptions::EntityIdentifyChamfersOptions(
    ZEM::Version version, double tolerance, bool findGeometricChamfers,
    bool identifyUnlabelledChamfers, bool identifyLabelledChamfers,
    ZEM::ChamferType offsetChamferType, double underAngleMin, double underAngleMax,
    double offsetMin, double offsetMax, double minUnderRatio, bool keepChamferChains,
    bool findChamfersOnSheetMetal)
    : m_version(version),
      m_tolerance(tolerance),
      m_findGeometricChamfers(findGeometricChamfers),
      m_identifyUnlabelledChamfers(identifyUnlabelledChamfers),
      m_identifyLabelledChamfers(identifyLabelledChamfers),
      m_offsetChamferType(offsetChamferType),
      m_keepChamferChains(keepChamferChains),
      m_findChamfersOnSheetMetal(findChamfersOnSheetMetal),
      m_underAngleMin(underAngleMin),
      m_underAngleMax(underAngleMax),
      m_offsetMin(offsetMin),
      m_offsetMax(offsetMax),
      m_minUnderRatio(minUnderRatio) {}

}  // namespace ZEMUNIT015
