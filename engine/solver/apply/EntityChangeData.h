// What the last solution did to one entity or object, as the caller's report gives it: a
// transform and changes of radii, half angle and blend radius, and whether a chamfer edit or an
// offset changed it.
#pragma once

namespace ZEMUNIT015 {

class EntityChangeData {
 public:
  EntityChangeData();

  // Each setter sets its flag with its value.
  void SetTransform(const double matrix[4][4]);
  void SetMajorRadiusChange(double change);
  void SetMinorRadiusChange(double change);
  void SetHalfAngleChange(double change);
  void SetReblend(double initialRadius, double change);
  void SetChamferEdited() { chamferEdited = true; }
  void SetOffsetChanged() { offsetChanged = true; }
  void GetTransform(double out[4][4]) const;

  // Combines later into earlier: transforms compose with later applied first, changes add up,
  // and the initial blend radius stays that of the first re-blend.
  static void Accumulate(EntityChangeData& earlier, const EntityChangeData& later);

  bool transformed = false;
  bool majorRadiusChanged = false;
  bool minorRadiusChanged = false;
  bool reblended = false;
  bool chamferEdited = false;
  bool halfAngleChanged = false;
  bool offsetChanged = false;
  double transform[4][4];
  double majorRadiusChange = 0.0;
  double minorRadiusChange = 0.0;
  double reblendRadiusChange = 0.0;
  double reblendInitialRadius = 0.0;
  double halfAngleChange = 0.0;
};

}  // namespace ZEMUNIT015
