// What a solve changed about one entity: a rigid transform, radius, minor-radius or half-angle
// changes, a reshaped b-curve, or a replacement of its surface, with the solver geometry it was
// read from. A plain value, copied freely; the kernel transform it hands out belongs to the
// update manager's cache and lives for one pass.
#pragma once

#include <lithocore/lx.h>

#include <cstdint>
#include <map>

#include "foundation/BcurveData.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class GeometryBase;
class UpdateManager;
class Xform;

// The b-curve share of a change: tangent directions and displacements at the curve's ends,
// keyed by the end entity, and the solved curve.
struct BcurveChangeData {
  std::map<int32_t, Dir> endTangentDirs;
  std::map<int32_t, Vec> endTransforms;
  BcurveData solvedBcurve;

  const std::map<int32_t, Vec>& GetBcurveEndEntityTransforms() const { return endTransforms; }
};

class ChangedGeomData {
 public:
  // Bits of the change.
  static constexpr int32_t kTransform = 1;
  static constexpr int32_t kRadius = 2;
  static constexpr int32_t kMinorRadius = 4;
  static constexpr int32_t kHalfAngle = 8;
  static constexpr int32_t kBcurve = 16;

  ChangedGeomData();

  int32_t GetChange() const { return change; }
  void SetChange(int32_t value) { change = value; }
  double GetRadius() const { return radius; }
  void SetRadius(double value) { radius = value; }
  double GetRadiusMinor() const { return radiusMinor; }
  void SetRadiusMinor(double value) { radiusMinor = value; }
  GeometryBase* GetSolverGeom() const { return solverGeom; }
  void SetSolverGeom(GeometryBase* geometry) { solverGeom = geometry; }
  const Vec& GetNewPos() const { return newPos; }
  void SetNewPos(const Vec& position) { newPos = position; }
  const Dir& GetNewDir() const { return newDir; }
  void SetNewDir(const Dir& direction) { newDir = direction; }
  BcurveChangeData& GetBcurveChangedData() { return bcurveChange; }
  const BcurveChangeData& GetBcurveChangedData() const { return bcurveChange; }

  // Non-zero: the face changer replaces the surface instead of moving it.
  bool UseReplacementForTransform() const { return useReplacementForTransform != 0; }
  int32_t GetReplacementKind() const { return useReplacementForTransform; }
  void SetReplacementKind(int32_t kind) { useReplacementForTransform = kind; }
  int32_t GetReplacementSurface() const { return replacementSurface; }
  void SetReplacementSurface(int32_t surface) { replacementSurface = surface; }
  bool GetReplacementSense() const { return replacementSense; }
  void SetReplacementSense(bool sense) { replacementSense = sense; }
  // Set on the faces of a repositioned contour-flange bend; read by the face changer.
  bool GetBend() const { return bend; }
  void SetBend(bool value) { bend = value; }
  bool GetAlternateReplaceToken() const { return alternateReplaceToken; }
  void SetAlternateReplaceToken(bool alternate) { alternateReplaceToken = alternate; }

  const LX_TRANSF_sf_t& GetTransform() const { return transform; }
  void GetTransform(double out[4][4]) const;
  // Both forget the kernel transform made before; the identity flag keeps its value until the
  // next GetLXTransformTag.
  void SetTransform(const LX_TRANSF_sf_t& matrix);
  void SetTransform(const Xform& value);

  // The kernel transform of the matrix from the update manager's cache, made on first use;
  // 0 without an update manager or when none could be made.
  int32_t GetLXTransformTag(UpdateManager* updateManager);
  bool IsLXTransformIdentity(UpdateManager* updateManager);
  // Exactly a transform: an identity transform still counts.
  bool IsTransformOnly() const;

  void SetBCurveEndEntityTangentDir(int32_t entity, const Dir& direction) {
    bcurveChange.endTangentDirs[entity] = direction;
  }
  void SetBcurveEndEntityTransform(int32_t entity, const Vec& displacement) {
    bcurveChange.endTransforms[entity] = displacement;
  }
  void SetSolvedBcurveData(const BcurveData& curve) { bcurveChange.solvedBcurve = curve; }

 private:
  int32_t change = 0;
  double radius = 0.0;
  double radiusMinor = 0.0;
  GeometryBase* solverGeom = nullptr;
  LX_TRANSF_sf_t transform;
  int32_t transformTag = 0;
  bool transformIsIdentity = false;
  // 0 transform; 1 plane through newPos normal to newDir; 2 replacementSurface; 3 a blend.
  int32_t useReplacementForTransform = 0;
  Vec newPos;
  Dir newDir;
  int32_t replacementSurface = 0;
  bool replacementSense = true;
  bool alternateReplaceToken = false;
  bool bend = false;
  BcurveChangeData bcurveChange;
};

}  // namespace ZEMUNIT015
