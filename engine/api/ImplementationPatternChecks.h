// Table-A checks of plate thickness changes, circular and rectangular pattern definitions (also
// of patterns used as occurrences), contour flange references and face pattern edits. No
// session: 1 and nothing else.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationPatternChecks : public ImplementationBase {
 public:
  // These clear the result once the session is found (the first before it is looked for) and
  // store their refusal.
  static void ValidateChangedPlateThickness(ZEM::Interface* iface, const ZEM::Array<int>& bodies,
                                            const ZEM::Array<double>& thicknesses, int trailing,
                                            ZEM::ResultType* result);
  static void ValidateContourFlangeReferences(ZEM::Interface* iface,
                                              const ZEM::Array<ZEM::Array<int>>& columns,
                                              const ZEM::Array<ZEM::Array<int>>& topRowThickness,
                                              const ZEM::Array<int>& baseFaces, bool open,
                                              ZEM::ResultType* result);
  static void ValidateEditCircularFacePattern(ZEM::Interface* iface, int pattern,
                                              const ZEM::EditCircularFacePatternData& data,
                                              int trailing, ZEM::ResultType* result);
  // These write only refusals, the nested checks storing their verdicts.
  static void ValidateCircularPatternDefinition(ZEM::Interface* iface,
                                                const ZEM::Array<ZEM::Array<int>>& occurrences,
                                                int count, bool closed, double angle,
                                                int axisReference, ZEM::ResultType* result);
  static void ValidateEditRectangularFacePattern(ZEM::Interface* iface, int pattern,
                                                 const ZEM::EditRectangularFacePatternData& data,
                                                 int trailing, ZEM::ResultType* result);
  // The spacings are not read.
  static void ValidateSimpleRectangularPattern(ZEM::Interface* iface,
                                               const ZEM::Array<ZEM::Array<int>>& occurrences,
                                               int firstCount, int secondCount,
                                               double firstSpacing, double secondSpacing,
                                               int firstDirection, int secondDirection,
                                               ZEM::ResultType* result);

  // Patterns used as occurrences: one tag per occurrence, none twice, all congruent. The
  // running body is written back, also after a refusal (not without a session).
  static void ValidateChildPatterns(ZEM::Interface* iface,
                                    const ZEM::Array<ZEM::Array<int>>& occurrences,
                                    int axisReference, double angle, int& body,
                                    ZEM::ResultType* result);
  // Circular patterns used as occurrences are congruent, each turned from the first by the
  // angle times its distance in the outer array; 1 stored when not.
  static void ValidateCircularPatternChain(Interaction& session,
                                           const ZEM::Array<ZEM::Array<int>>& occurrences,
                                           int axisReference, double angle, int& body,
                                           ZEM::ResultType& result);
};

}  // namespace ZEMUNIT015
