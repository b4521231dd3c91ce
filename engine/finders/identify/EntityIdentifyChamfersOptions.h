// The options handed down to one chamfer identification: the interface version and length
// tolerance, which chamfers are identified (geometrically, unlabelled, labelled), the chamfer
// type whose parameters are measured, whether chains are kept as found and whether sheet-metal
// faces may be chamfers, and the accepted ranges. A value of -1.0 leaves a bound unset. Callers
// read and write the fields directly.
#pragma once

#include <zem/Enums.h>

namespace ZEMUNIT015 {

class EntityIdentifyChamfersOptions {
 public:
  EntityIdentifyChamfersOptions(ZEM::Version version, double tolerance,
                                bool findGeometricChamfers, bool identifyUnlabelledChamfers,
                                bool identifyLabelledChamfers, ZEM::ChamferType offsetChamferType,
                                double underAngleMin, double underAngleMax, double offsetMin,
                                double offsetMax, double minUnderRatio, bool keepChamferChains,
                                bool findChamfersOnSheetMetal);
  EntityIdentifyChamfersOptions(const EntityIdentifyChamfersOptions&) = default;
  EntityIdentifyChamfersOptions& operator=(const EntityIdentifyChamfersOptions&) = default;

  ZEM::Version m_version;
  double m_tolerance;
  bool m_findGeometricChamfers;
  bool m_identifyUnlabelledChamfers;
  bool m_identifyLabelledChamfers;
  ZEM::ChamferType m_offsetChamferType;
  bool m_keepChamferChains;
  bool m_findChamfersOnSheetMetal;
  double m_underAngleMin;
  double m_underAngleMax;
  double m_offsetMin;
  double m_offsetMax;
  double m_minUnderRatio;
};

}  // namespace ZEMUNIT015
