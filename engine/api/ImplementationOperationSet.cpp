// Entry points that set the operation of an edit: the front's arrays and tags become the
// engine's vectors and objects, and the session's operation of the same name answers.
#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/CreateOffsetOptions.h"
#include "edits/OffsetFacesOptions.h"
#include "edits/ReplaceOptions.h"
#include "edits/TaperOptions.h"
#include "finders/identify/ChamferDataUnit.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/RectangularPattern.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

// Three doubles of the front copied, so the engine never holds the host's pointer.
struct Three {
  explicit Three(const double* p) : v{p[0], p[1], p[2]} {}
  double v[3];
};

std::vector<std::vector<int32_t>> ToVectors(const ZEM::Array<ZEM::Array<int>>& groups) {
  std::vector<std::vector<int32_t>> out;
  out.reserve(static_cast<size_t>(groups.GetSize()));
  for (int i = 0; i < groups.GetSize(); ++i)
    out.push_back(FrontArrays::ToVector<int32_t>(groups.GetAt(i)));
  return out;
}

// An options tag names the options object or nothing (0): any other tag, or an object of another
// kind, is refused with 1 rather than handed on as options.
template <class T>
bool OptionsFound(ImplementationFrame& frame, int tag, T*& options) {
  options = nullptr;
  if (tag == 0) return true;
  options = frame.LookupAs<T>(tag);
  return options != nullptr;
}

// The new spacing the data asks for; null when it asks for none.
template <class Getter>
const double* NewSpacing(Getter get, double& spacing) {
  bool has = false;
  get(has, spacing);
  return has ? &spacing : nullptr;
}

// The spacing drags of a pattern: a tag naming no pattern of the kind answers 5.
template <class P>
void SetSpacingDrag(ZEM::SessionHandle* handle, ZEM::ResultType* result, int pattern,
                    ZEM::ResultType (Interaction::*set)(P*)) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return;
  P* found = frame.LookupAs<P>(pattern, ZEM::ResultTypeFailure);
  if (found != nullptr) frame.Result() = (frame.GetSession()->*set)(found);
}

}  // namespace

void ImplementationOperation::OperationSetChangeConnectorNeutralFactor(
    ZEM::SessionHandle* handle, const ZEM::Array<int>& entities, const ZEM::Array<double>& factors,
    const void*, ZEM::ResultType* result) {
  Guarded("OperationSetChangeConnectorNeutralFactor", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(entities);
    if (frame.NoSession()) return 0;
    frame.Result() = frame.GetSession()->OperationSetChangeConnectorNeutralFactor(
        FrontArrays::ToVector<int32_t>(entities), FrontArrays::ToVector<double>(factors));
    return 0;
  });
}

void ImplementationOperation::OperationSetChangeSheetMetalThicknessValues(
    ZEM::SessionHandle* handle, const ZEM::Array<int>& entities,
    const ZEM::Array<double>& thicknesses, const void*, ZEM::ResultType* result) {
  Guarded("OperationSetChangeSheetMetalThicknessValues", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(entities);
    if (frame.NoSession()) return 0;
    frame.Result() = frame.GetSession()->OperationSetChangeSheetMetalThicknessValues(
        FrontArrays::ToVector<int32_t>(entities), FrontArrays::ToVector<double>(thicknesses));
    return 0;
  });
}

void ImplementationOperation::OperationSetCreateOffset(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& firstGroups,
    const ZEM::Array<ZEM::Array<int>>& secondGroups, const ZEM::Array<double>& values, int options,
    ZEM::ResultType* result) {
  Guarded("OperationSetCreateOffset", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(firstGroups);
    frame.Inputs().ProcessInputLithocoreTags(secondGroups);
    if (frame.NoSession()) return 0;
    CreateOffsetOptions* found = nullptr;
    if (!OptionsFound(frame, options, found)) return 0;
    frame.Result() = frame.GetSession()->OperationSetCreateOffset(
        ToVectors(firstGroups), ToVectors(secondGroups), FrontArrays::ToVector<double>(values),
        found);
    return 0;
  });
}

void ImplementationOperation::OperationSetDragBlendRadius(ZEM::SessionHandle* handle,
                                                          const ZEM::Array<int>& blends,
                                                          ZEM::ResultType* result) {
  Guarded("OperationSetDragBlendRadius", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(blends);
    if (frame.NoSession()) return 0;
    frame.Result() =
        frame.GetSession()->OperationSetDragBlendRadius(FrontArrays::ToVector<int32_t>(blends));
    return 0;
  });
}

void ImplementationOperation::OperationSetDragByTransform(ZEM::SessionHandle* handle,
                                                          ZEM::ResultType* result) {
  Guarded("OperationSetDragByTransform", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    frame.Result() = frame.GetSession()->OperationSetDragByTransform();
    return 0;
  });
}

void ImplementationOperation::OperationSetDragCircularFacePatternSpacing(ZEM::SessionHandle* handle,
                                                                         int pattern,
                                                                         ZEM::ResultType* result) {
  Guarded("OperationSetDragCircularFacePatternSpacing", result, 0, [&] {
    SetSpacingDrag(handle, result, pattern,
                   &Interaction::OperationSetDragCircularFacePatternSpacing);
    return 0;
  });
}

void ImplementationOperation::OperationSetDragEqualRelationsValue(ZEM::SessionHandle* handle,
                                                                  const ZEM::Array<int>& relations,
                                                                  ZEM::ResultType* result) {
  Guarded("OperationSetDragEqualRelationsValue", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    std::vector<Relation*> found;
    found.reserve(static_cast<size_t>(relations.GetSize()));
    for (int i = 0; i < relations.GetSize(); ++i) {
      Relation* relation = frame.Lookup(&TagManager::FindRelationFromTag, relations.GetAt(i));
      if (relation == nullptr) return 0;
      found.push_back(relation);
    }
    frame.Result() = frame.GetSession()->OperationSetDragEqualRelationsValue(found);
    return 0;
  });
}

void ImplementationOperation::OperationSetDragLinear(ZEM::SessionHandle* handle,
                                                     const double* point, const double* direction,
                                                     const double* dragPoint,
                                                     ZEM::ResultType* result) {
  Guarded("OperationSetDragLinear", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.UnusableInputs({point, dragPoint}, {direction})) return 0;
    Three a(point), b(direction), c(dragPoint);
    frame.Result() = frame.GetSession()->OperationSetDragLinear(a.v, b.v, c.v);
    return 0;
  });
}

void ImplementationOperation::OperationSetDragOffsetValues(ZEM::SessionHandle* handle,
                                                           const ZEM::Array<int>& faces,
                                                           int options, ZEM::ResultType* result) {
  Guarded("OperationSetDragOffsetValues", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(faces);
    if (frame.NoSession()) return 0;
    OffsetFacesOptions* found = nullptr;
    if (!OptionsFound(frame, options, found)) return 0;
    frame.Result() = frame.GetSession()->OperationSetDragOffsetValues(
        FrontArrays::ToVector<int32_t>(faces), found);
    return 0;
  });
}

void ImplementationOperation::OperationSetDragPlanar(ZEM::SessionHandle* handle,
                                                     const double* point, const double* normal,
                                                     const double* dragPoint,
                                                     ZEM::ResultType* result) {
  Guarded("OperationSetDragPlanar", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.UnusableInputs({point, dragPoint}, {normal})) return 0;
    Three a(point), b(normal), c(dragPoint);
    frame.Result() = frame.GetSession()->OperationSetDragPlanar(a.v, b.v, c.v);
    return 0;
  });
}

void ImplementationOperation::OperationSetDragRectangularFacePatternXSpacing(
    ZEM::SessionHandle* handle, int pattern, ZEM::ResultType* result) {
  Guarded("OperationSetDragRectangularFacePatternXSpacing", result, 0, [&] {
    SetSpacingDrag(handle, result, pattern,
                   &Interaction::OperationSetDragRectangularFacePatternXSpacing);
    return 0;
  });
}

void ImplementationOperation::OperationSetDragRectangularFacePatternYSpacing(
    ZEM::SessionHandle* handle, int pattern, ZEM::ResultType* result) {
  Guarded("OperationSetDragRectangularFacePatternYSpacing", result, 0, [&] {
    SetSpacingDrag(handle, result, pattern,
                   &Interaction::OperationSetDragRectangularFacePatternYSpacing);
    return 0;
  });
}

void ImplementationOperation::OperationSetDragRelationValue(ZEM::SessionHandle* handle,
                                                            int relation, ZEM::ResultType* result) {
  Guarded("OperationSetDragRelationValue", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // The engine answers 5 for a missing relation; so does the lookup.
    Relation* found =
        frame.Lookup(&TagManager::FindRelationFromTag, relation, ZEM::ResultTypeFailure);
    if (found == nullptr) return 0;
    frame.Result() = frame.GetSession()->OperationSetDragRelationValue(found);
    return 0;
  });
}

void ImplementationOperation::OperationSetDragRotate(ZEM::SessionHandle* handle,
                                                     const double* axisPoint,
                                                     const double* axisDirection,
                                                     ZEM::ResultType* result) {
  Guarded("OperationSetDragRotate", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.UnusableInputs({axisPoint}, {axisDirection})) return 0;
    Three a(axisPoint), b(axisDirection);
    frame.Result() = frame.GetSession()->OperationSetDragRotate(a.v, b.v);
    return 0;
  });
}

void ImplementationOperation::OperationSetDragScaleValue(ZEM::SessionHandle* handle,
                                                         const ZEM::Array<int>& faces,
                                                         const double* point, const void*,
                                                         ZEM::ResultType* result) {
  Guarded("OperationSetDragScaleValue", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(faces);
    frame.Result() = ZEM::ResultTypeSuccess;
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound) || frame.UnusableInputs({point})) return 0;
    frame.Result() = frame.GetSession()->OperationSetDragScaleValue(
        FrontArrays::ToVector<int32_t>(faces), Vec(point[0], point[1], point[2]));
    return 0;
  });
}

void ImplementationOperation::OperationSetDragShellThickness(ZEM::SessionHandle* handle,
                                                             const ZEM::Array<int>& faces,
                                                             bool bothSides,
                                                             ZEM::ResultType* result) {
  Guarded("OperationSetDragShellThickness", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(faces);
    if (frame.NoSession()) return 0;
    frame.Result() = frame.GetSession()->OperationSetDragShellThickness(
        FrontArrays::ToVector<int32_t>(faces), bothSides);
    return 0;
  });
}

void ImplementationOperation::OperationSetEditChamfers(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chains, int kind,
    ZEM::ResultType* result) {
  Guarded("OperationSetEditChamfers", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(chains);
    if (frame.NoSession()) return 0;
    if (kind != 0) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    std::vector<std::vector<ChamferDataUnit>> units(static_cast<size_t>(chains.GetSize()));
    for (int i = 0; i < chains.GetSize(); ++i) {
      const ZEM::Array<ZEM::ChamferData>& chain = chains.GetAt(i);
      units[static_cast<size_t>(i)].reserve(static_cast<size_t>(chain.GetSize()));
      for (int j = 0; j < chain.GetSize(); ++j)
        units[static_cast<size_t>(i)].emplace_back(chain.GetAt(j));
    }
    frame.Result() = frame.GetSession()->OperationSetEditChamfers(units);
    return 0;
  });
}

void ImplementationOperation::OperationSetEditCircularFacePattern(
    ZEM::SessionHandle* handle, int pattern, const ZEM::EditCircularFacePatternData& data,
    const void*, ZEM::ResultType* result) {
  Guarded("OperationSetEditCircularFacePattern", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    CircularPattern* found = frame.LookupAs<CircularPattern>(pattern);
    if (found == nullptr) return 0;
    const std::vector<ZEM::EditFacePatternActionType> actions =
        FrontArrays::ToVector<ZEM::EditFacePatternActionType>(data.GetActions());
    double spacing = 0.0;
    const double* asked =
        NewSpacing([&](bool& has, double& value) { data.GetNewSpacing(has, value); }, spacing);
    // A spacing the pattern has already is no change.
    if (asked != nullptr && DoubleEqualTight(*asked, found->GetSpacing())) asked = nullptr;
    frame.Result() = frame.GetSession()->OperationSetEditCircularFacePattern(found, actions, asked);
    return 0;
  });
}

void ImplementationOperation::OperationSetEditCorners(ZEM::SessionHandle* handle,
                                                      const ZEM::Array<int>& corners, const void*,
                                                      ZEM::ResultType* result) {
  Guarded("OperationSetEditCorners", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Result() = ZEM::ResultTypeSuccess;
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0;
    std::vector<int32_t> found;
    found.reserve(static_cast<size_t>(corners.GetSize()));
    for (int i = 0; i < corners.GetSize(); ++i) {
      Corner* corner = frame.LookupAs<Corner>(corners.GetAt(i));
      if (corner == nullptr) return 0;
      found.push_back(corner->GetTag());
    }
    frame.Result() = frame.GetSession()->OperationSetEditCorners(found);
    return 0;
  });
}

void ImplementationOperation::OperationSetEditFeatures(ZEM::SessionHandle* handle,
                                                       const ZEM::Array<int>& faces, const void*,
                                                       ZEM::ResultType* result) {
  Guarded("OperationSetEditFeatures", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(faces);
    if (frame.NoSession()) return 0;
    frame.Result() =
        frame.GetSession()->OperationSetEditFeatures(FrontArrays::ToVector<int32_t>(faces));
    return 0;
  });
}

void ImplementationOperation::OperationSetEditRectangularFacePattern(
    ZEM::SessionHandle* handle, int pattern, const ZEM::EditRectangularFacePatternData& data,
    const void*, ZEM::ResultType* result) {
  Guarded("OperationSetEditRectangularFacePattern", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    RectangularPattern* found = frame.LookupAs<RectangularPattern>(pattern);
    if (found == nullptr) return 0;
    const std::vector<ZEM::EditFacePatternActionType> xActions =
        FrontArrays::ToVector<ZEM::EditFacePatternActionType>(data.GetXDirectionActions());
    const std::vector<ZEM::EditFacePatternActionType> yActions =
        FrontArrays::ToVector<ZEM::EditFacePatternActionType>(data.GetYDirectionActions());
    double xSpacing = 0.0, ySpacing = 0.0;
    const double* xAsked = NewSpacing(
        [&](bool& has, double& value) { data.GetNewXDirectionSpacing(has, value); }, xSpacing);
    const double* yAsked = NewSpacing(
        [&](bool& has, double& value) { data.GetNewYDirectionSpacing(has, value); }, ySpacing);
    // A spacing the pattern has already is no change.
    if (xAsked != nullptr && DoubleEqual(*xAsked, found->GetXSpacing())) xAsked = nullptr;
    if (yAsked != nullptr && DoubleEqual(*yAsked, found->GetYSpacing())) yAsked = nullptr;
    frame.Result() = frame.GetSession()->OperationSetEditRectangularFacePattern(
        *found, xActions, yActions, xAsked, yAsked);
    return 0;
  });
}

void ImplementationOperation::OperationSetNewEquivalenceClass(ZEM::SessionHandle* handle,
                                                              int equivalenceClass,
                                                              ZEM::ResultType* result) {
  Guarded("OperationSetNewEquivalenceClass", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    EquivalenceClass* found = frame.LookupAs<EquivalenceClass>(equivalenceClass);
    if (found == nullptr) return 0;
    frame.Result() = frame.GetSession()->OperationSetNewEquivalenceClass(found);
    return 0;
  });
}

void ImplementationOperation::OperationSetNewRelation(ZEM::SessionHandle* handle, int relation,
                                                      ZEM::ResultType* result) {
  Guarded("OperationSetNewRelation", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Relation* found = frame.Lookup(&TagManager::FindRelationFromTag, relation);
    if (found == nullptr) return 0;
    if (found->GetType() == ZEM::RelationTypeOffset && found->GetNumReferences() == 2) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    frame.Result() = frame.GetSession()->OperationSetNewRelation(found);
    return 0;
  });
}

void ImplementationOperation::OperationSetReplace(ZEM::SessionHandle* handle,
                                                  const ZEM::Array<int>& faces,
                                                  const ZEM::Array<int>& replacements,
                                                  const ZEM::Array<int>& thirdList, int options,
                                                  ZEM::ResultType* result) {
  Guarded("OperationSetReplace", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(faces);
    frame.Inputs().ProcessInputLithocoreTags(replacements);
    if (frame.NoSession()) return 0;
    ReplaceOptions* found = nullptr;
    if (!OptionsFound(frame, options, found)) return 0;
    frame.Result() = frame.GetSession()->OperationSetReplace(
        FrontArrays::ToVector<int32_t>(faces), FrontArrays::ToVector<int32_t>(replacements),
        FrontArrays::ToVector<int32_t>(thirdList), found);
    return 0;
  });
}

void ImplementationOperation::OperationSetTaper(ZEM::SessionHandle* handle,
                                                const ZEM::Array<int>& faces,
                                                const ZEM::Array<ZEM::Array<int>>& faceGroups,
                                                const ZEM::Array<double>& values,
                                                const double* direction, int options,
                                                ZEM::ResultType* result) {
  Guarded("OperationSetTaper", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(faces);
    frame.Inputs().ProcessInputLithocoreTags(faceGroups);
    if (frame.NoSession()) return 0;
    TaperOptions* found = nullptr;
    if (!OptionsFound(frame, options, found)) return 0;
    if (frame.UnusableInputs({}, {direction})) return 0;
    const Three copied(direction);
    frame.Result() = frame.GetSession()->OperationSetTaper(
        FrontArrays::ToVector<int32_t>(faces), ToVectors(faceGroups),
        FrontArrays::ToVector<double>(values), copied.v, found);
    return 0;
  });
}

}  // namespace ZEMUNIT015
