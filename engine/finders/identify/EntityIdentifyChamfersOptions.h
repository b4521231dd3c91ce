// The options of chamfer identification, in the order of its constructor: the interface
// version, the length tolerance, three flags, the chamfer type sought, the angle window, three
// ratios (the last the minimum under ratio) and two further flags.
#pragma once

#include <zem/Enums.h>

namespace ZEMUNIT015 {

class EntityIdentifyChamfersOptions {
 public:
  EntityIdentifyChamfersOptions(ZEM::Version version, double tolerance, bool findGeometric,
                                bool findGeometricChains, bool identifyLabelled,
                                ZEM::ChamferType type, double minimumAngle, double maximumAngle,
                                double firstRatio, double secondRatio, double minimumUnderRatio,
                                bool firstFurtherFlag, bool secondFurtherFlag);

  ZEM::Version m_version;
  double m_tolerance;
  bool m_findGeometric;
  bool m_findGeometricChains;
  bool m_identifyLabelled;
  ZEM::ChamferType m_type;
  double m_minimumAngle;
  double m_maximumAngle;
  double m_firstRatio;
  double m_secondRatio;
  double m_minimumUnderRatio;
  bool m_firstFurtherFlag;
  bool m_secondFurtherFlag;
};

}  // namespace ZEMUNIT015
