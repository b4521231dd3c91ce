// The ellipse data of one LXUtils instance. The kernel stores an ellipse with equal radii as a
// circle, and one whose minor radius exceeds its major radius with the radii exchanged and the
// reference direction turned a quarter turn; either carries an attribute of the definition
// "KALORIS/ZEM_ELLIPSEDATA" so that the engine still sees the ellipse it asked for. On a labelled
// kernel ellipse the engine's parameter is the kernel's plus a quarter turn, in [0, 2pi).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ZEMBody.h"
#include "kernel/EllipseData.h"

namespace ZEMUNIT015 {

class Dir;
class LXUtils;
class Vec;
class Xform;

class EllipseDataCache {
 public:
  static constexpr const char* AttdefName = "KALORIS/ZEM_ELLIPSEDATA";

  explicit EllipseDataCache(LXUtils* owner);
  EllipseDataCache(const EllipseDataCache&) = delete;
  EllipseDataCache& operator=(const EllipseDataCache&) = delete;

  // The definition's tag, 0 when the kernel has none. A definition may appear after an earlier
  // lookup found none (another instance labels a curve, or parts are received), so an absent
  // definition is looked up again.
  int32_t AskAttdef();
  // The entity's first attribute of the definition; 0 when there is no definition or none.
  int32_t AskFirstAttrib(int32_t entity);
  // Fields 0 and 1 are appended to the record: give it a fresh one.
  bool Read(int32_t entity, EllipseData& data);
  bool Write(int32_t entity, const EllipseData& data);

  // The quarter-turn shifts, brought into [0, 2pi).
  static void ToEngineParameter(double& parameter);
  static void ToKernelParameter(double& parameter);

  // Labels the curve as an ellipse; the geometric inputs are not stored. Always true.
  bool Label(int32_t curve, const Vec& centre, const Dir& axis, const Dir& referenceDirection,
             double majorRadius, double minorRadius);
  // The class of the tag, 3003 for a labelled circle; knownClass (when not 0) spares the kernel
  // call.
  int32_t AskClass(int32_t tag, int32_t knownClass = 0);
  void ParameterToEngine(int32_t curve, double& parameter);
  void ParameterToKernel(int32_t curve, double& parameter);
  void ParametersToEngine(int32_t curve, std::vector<double>& parameters);
  void IntervalToEngine(int32_t curve, double& start, double& end);
  void IntervalToKernel(int32_t curve, double& start, double& end);
  // The minimum body made to carry the labelled curve alone, or the null body.
  ZEMBody CarrierBody(int32_t curve);
  // Describes a labelled circle or any kernel ellipse; the value outputs are never transformed,
  // the transform serves the text only. True when the curve was described.
  bool Describe(int32_t curve, const Xform* transform, Vec* centre, Dir* axis,
                Dir* referenceDirection, double* majorRadius, double* minorRadius,
                std::string* text);

 private:
  // Whether the curve is a kernel ellipse carrying ellipse data: only then are parameters shifted.
  bool HasShiftedParameters(int32_t curve);
  // Finds or creates the definition.
  int32_t FindOrCreateAttdef();

  LXUtils* m_owner;
  int32_t m_attdef = -1;  // -1 until looked up, 0 when absent
};

}  // namespace ZEMUNIT015
