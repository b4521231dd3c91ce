// The quality thresholds a recognised chamfer must pass before it joins a chain: the offset and
// under-angle ranges, the share of the face its under edges span and, for profile chamfers, the
// under-to-chamfer length ratio. A bound is set when it is zero within 1e-8 or positive; -1.0
// leaves it unset. Body sizes are cached per body.
#pragma once

#include <cstdint>
#include <map>

namespace ZEMUNIT015 {

class Interaction;
class Profile;
class ZEMBody;

class ChamferChainFinderThresholdOptions {
 public:
  explicit ChamferChainFinderThresholdOptions(Interaction& session) : m_session(&session) {}

  bool GetEdgeFaceRatioThresholdShouldApply() const { return m_edgeFaceRatioApplies; }
  void SetEdgeFaceRatioThresholdShouldApply(bool value) { m_edgeFaceRatioApplies = value; }
  double GetEdgeFaceRatioThresholdMinimumValue() const { return m_edgeFaceRatioMinimum; }

  void SetOptionalThresholdOffsetRange(double min, double max) {
    m_offsetMin = min;
    m_offsetMax = max;
  }
  void SetOptionalThresholdUnderAngleRange(double min, double max) {
    m_underAngleMin = min;
    m_underAngleMax = max;
  }
  // Both flags start false; an unset bound leaves its value untouched.
  void GetOptionalThresholdOffsetRange(double& min, double& max, bool& hasMin, bool& hasMax) const;
  void GetOptionalThresholdUnderAngleRange(double& min, double& max, bool& hasMin,
                                           bool& hasMax) const;
  double GetMinUnderRatio() const { return m_minUnderRatio; }
  void SetMinUnderRatio(double ratio) { m_minUnderRatio = ratio; }

  // The largest extent of the body's box (of its profile's plane-aligned box for a profile
  // body), cached.
  double GetBodySize(const ZEMBody& body);
  double PrecalculateBodySizeForProfile(Profile* profile);

  // A bound of this value or above is set.
  static bool IsSet(double bound);

 private:
  Interaction* m_session;
  bool m_edgeFaceRatioApplies = true;
  double m_edgeFaceRatioMinimum = 0.9;
  double m_underAngleMin = -1.0;
  double m_underAngleMax = -1.0;
  double m_offsetMin = -1.0;
  double m_offsetMax = -1.0;
  double m_minUnderRatio = -1.0;
  std::map<int32_t, double> m_bodySizes;
};

}  // namespace ZEMUNIT015
