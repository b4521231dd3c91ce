// Entry points of free construction geometry, wire bodies, curve parameters and the direct face
// edits that need no solve. Geometry is made in the caller's kernel partition only (155 while
// the session's own is current); option objects are looked up by class, so a tag of nothing or
// of another kind answers 1 and the model stays as it was.
#include <lithocore/lx.h>

#include <utility>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChainArray.h"
#include "edits/CopyOptions.h"
#include "edits/CreateOffsetOptions.h"
#include "edits/CutOptions.h"
#include "edits/FaceEditDrivers.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/ChamferChainArray.h"
#include "finders/identify/DoChangeBlends.h"
#include "finders/identify/LaminarEdgeControlDataUnit.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "foundation/BcurveData.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"

namespace ZEMUNIT015 {

namespace {

// The session's geometry maker run on the record's values; 0 without a session.
template <class Make>
int MakeGeometry(ZEM::SessionHandle* handle, ZEM::ResultType* result, Make make) {
  // The maker is handed the frame's result by reference, so a code it stores becomes the code of
  // the entry point. What it returns is only the tag, cast to the front's int. Without a session
  // the maker is not run at all.
  ImplementationFrame frame(handle, result);
  if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
  return static_cast<int>(make(*frame.GetSession(), frame.Result()));
}

// Copies the front's spline record into the engine's curve data field by field. Nothing here
// checks that the degree, points, knots and weights fit each other, so a mismatch travels on to
// the session's CreateSplineCurve.
BcurveData ToBcurveData(const ZEM::SplineCurveData& spline) {
  BcurveData data;
  data.Clear();
  data.degree = spline.GetDegree();
  data.periodic = spline.GetIsPeriodic();
  // Closed follows the periodic flag alone. A curve whose first and last control points coincide
  // but which is not periodic is still passed on as not closed.
  data.closed = spline.GetIsPeriodic();
  const ZEM::Array<ZEM::Position>& points = spline.GetControlPoints();
  for (int i = 0; i < points.GetSize(); ++i)
    data.vertices.emplace_back(points[i].GetX(), points[i].GetY(), points[i].GetZ());
  data.knots = FrontArrays::ToVector<double>(spline.GetKnotVector());
  data.weights = FrontArrays::ToVector<double>(spline.GetWeights());
  // Rational depends on weights being present, not on their values. Four points with an empty
  // weight list make a non-rational curve; the same points with four weights of 1.0 make a
  // rational one.
  data.rational = !data.weights.empty();
  return data;
}

// Set i of the result is set i of the input, and an empty set stays as an empty entry, so the
// positions of the sets do not shift.
std::vector<std::vector<int32_t>> ToSets(const ZEM::Array<ZEM::Array<int>>& sets) {
  std::vector<std::vector<int32_t>> out;
  out.reserve(static_cast<size_t>(sets.GetSize()));
  for (int i = 0; i < sets.GetSize(); ++i) out.push_back(FrontArrays::ToVector<int32_t>(sets[i]));
  return out;
}

// Replaces the whole content of the outer array. The inner array is declared inside the loop, so
// each set is filled into a fresh one and nothing of the previous set can carry over.
void RefillSets(const std::vector<std::vector<int32_t>>& sets, ZEM::Array<ZEM::Array<int>>& out) {
  out.RemoveAll();
  for (const std::vector<int32_t>& set : sets) {
    ZEM::Array<int> inner;
    FrontArrays::Refill(set, inner);
    out.Add(inner);
  }
}

// Cut and copy: the faces (and the cut's entity) processed, the options of class T looked up,
// the driver run; the instance's tag only when the driver answers 0.
template <class T, class Drive>
int FacesToInstance(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                    const int* entity, int options, ZEM::ResultType* result, Drive drive) {
  // Shared path of Cut and Copy. T picks the class of options the tag must name, and the drive
  // callback holds the one call that differs between the two. A null entity means that there is no
  // further tag to process.
  ImplementationFrame frame(handle, result);
  if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
  // The input tags are processed ahead of the options lookup, so this step has already run when
  // the options turn out to be refused.
  frame.Inputs().ProcessInputLithocoreTags(faces);
  if (entity != nullptr) frame.Inputs().ProcessInputLithocoreTags(*entity);
  // LookupAs has stored the code when it answers null, so the return needs none of its own.
  T* found = frame.LookupAs<T>(options);
  if (found == nullptr) return 0;
  Instance* instance = nullptr;
  frame.Result() = drive(*frame.GetSession(), FrontArrays::ToVector<int32_t>(faces), *found,
                         &instance);
  // A driver that answers success without giving an instance also ends in 0, with the result still
  // at success. A caller therefore has to read the tag as well as the code.
  if (frame.Result() != ZEM::ResultTypeSuccess || instance == nullptr) return 0;
  return static_cast<int>(instance->GetTag());
}

}  // namespace

// The pattern of the six geometry makers: Guarded gets the entry point's name and 0 as the value
// to fall back on, MakeGeometry finds the session, and the lambda unpacks the record into the
// session's call. The reference captures hold because the tag is needed, and so the lambda is run,
// before this function returns.
int ImplementationConstruction::CreatePoint(ZEM::SessionHandle* handle, const ZEM::PointData& data,
                                            ZEM::ResultType* result) {
  return Guarded("CreatePoint", result, 0, [&] {
    return MakeGeometry(handle, result, [&](Interaction& session, ZEM::ResultType& code) {
      return session.CreatePoint(data.GetPosition().GetData(), code);
    });
  });
}

int ImplementationConstruction::CreateLine(ZEM::SessionHandle* handle, const ZEM::LineData& data,
                                           ZEM::ResultType* result) {
  return Guarded("CreateLine", result, 0, [&] {
    return MakeGeometry(handle, result, [&](Interaction& session, ZEM::ResultType& code) {
      // The direction is handed on as the record holds it; its length is neither tested nor
      // normalised at this level.
      return session.CreateLine(data.GetPosition().GetData(), data.GetDirection().GetData(),
                                code);
    });
  });
}

int ImplementationConstruction::CreatePlane(ZEM::SessionHandle* handle, const ZEM::PlaneData& data,
                                            ZEM::ResultType* result) {
  return Guarded("CreatePlane", result, 0, [&] {
    return MakeGeometry(handle, result, [&](Interaction& session, ZEM::ResultType& code) {
      // Only a position and a normal go in. Unlike the circle and the ellipse, no X axis is taken
      // from the caller, so the record gives no say in how the plane is turned about its normal.
      return session.CreatePlane(data.GetPosition().GetData(), data.GetNormal().GetData(), code);
    });
  });
}

int ImplementationConstruction::CreateCircle(ZEM::SessionHandle* handle,
                                             const ZEM::CircleData& data,
                                             ZEM::ResultType* result) {
  return Guarded("CreateCircle", result, 0, [&] {
    return MakeGeometry(handle, result, [&](Interaction& session, ZEM::ResultType& code) {
      // The radius comes before the X axis here, while CreateEllipse passes the X axis before its
      // radii. Keep this in mind when copying one call to the other.
      return session.CreateCircle(data.GetCentre().GetData(), data.GetAxis().GetData(),
                                  data.GetRadius(), data.GetXAxis().GetData(), code);
    });
  });
}

int ImplementationConstruction::CreateEllipse(ZEM::SessionHandle* handle,
                                              const ZEM::EllipseData& data,
                                              ZEM::ResultType* result) {
  return Guarded("CreateEllipse", result, 0, [&] {
    return MakeGeometry(handle, result, [&](Interaction& session, ZEM::ResultType& code) {
      // Major radius first, then minor. Both are plain numbers, so swapping them would still
      // compile and would only show in the geometry.
      return session.CreateEllipse(data.GetCentre().GetData(), data.GetAxis().GetData(),
                                   data.GetXAxis().GetData(), data.GetMajorRadius(),
                                   data.GetMinorRadius(), code);
    });
  });
}

int ImplementationConstruction::CreateSplineCurve(ZEM::SessionHandle* handle,
                                                  const ZEM::SplineCurveData& data,
                                                  ZEM::ResultType* result) {
  return Guarded("CreateSplineCurve", result, 0, [&] {
    return MakeGeometry(handle, result, [&](Interaction& session, ZEM::ResultType& code) {
      // The converted data is a temporary that lives until the end of this call.
      return session.CreateSplineCurve(ToBcurveData(data), code);
    });
  });
}

// Makes wire bodies from curves, each interval giving a pair of parameters. The outputs are filled
// only when the session's call succeeds. The number of intervals is not compared with the number
// of curves here.
void ImplementationConstruction::CreateWireBodies(
    ZEM::SessionHandle* handle, const ZEM::Array<int>& curves,
    const ZEM::Array<ZEM::DoubleDoublePair>& intervals, const void*, ZEM::Array<int>& bodies,
    ZEM::Array<int>& edges, ZEM::ResultType* result) {
  Guarded<int>("CreateWireBodies", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(curves);
    // Success is stored before the call, which is given the address of the result and can replace
    // it. Its false answer adds no further code below.
    frame.Result() = ZEM::ResultTypeSuccess;
    // Both outputs are emptied up front, so a failed call leaves them empty and not with the
    // caller's earlier content. The curves are read after this, so they must not be the same array
    // as either output.
    bodies.RemoveAll();
    edges.RemoveAll();
    // Value1 becomes the first and Value2 the second of each pair, without sorting: an interval of
    // 2.5 and 0.0 goes on as (2.5, 0.0).
    std::vector<std::pair<double, double>> ranges;
    ranges.reserve(static_cast<size_t>(intervals.GetSize()));
    for (int i = 0; i < intervals.GetSize(); ++i)
      ranges.emplace_back(intervals[i].GetValue1(), intervals[i].GetValue2());
    std::vector<int32_t> made, madeEdges;
    Interaction* session = frame.GetSession();
    if (!session->CreateWireBodyFromCurves(FrontArrays::ToVector<int32_t>(curves), ranges, true,
                                           made, madeEdges, &frame.Result()))
      return 0;
    FrontArrays::Refill(made, bodies);
    // Reached only after success, so the session is told of bodies that were really made.
    session->AddSeenBodies(made, true);
    FrontArrays::Refill(madeEdges, edges);
    return 0;
  });
}

// Finds the parameter of a position on a curve. 0.0 is both a possible parameter and the answer on
// failure, so the caller has to look at the result to tell them apart.
double ImplementationConstruction::CurveParameteriseVector(ZEM::SessionHandle* handle, int curve,
                                                           const ZEM::Position& position,
                                                           ZEM::ResultType* result) {
  return Guarded("CurveParameteriseVector", result, 0.0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0.0;
    frame.Inputs().ProcessInputLithocoreTags(curve);
    double parameter = 0.0;
    // Read only after the call has answered false, to choose between the three codes below.
    int32_t code = 0;
    const Vec at(position.GetX(), position.GetY(), position.GetZ());
    // On success the result is left as the frame has it; no code is stored on this path.
    if (frame.GetSession()->GetLXUtils().CurveParameteriseVector(curve, at, &parameter, &code))
      return parameter;
    // Two kernel errors keep a meaning of their own, a tag that is no curve and a curve of an
    // unsupported class. Every other error is folded into the general failure.
    if (code == LX_ERROR_not_a_curve)
      frame.Result() = ZEM::ResultTypeWrongEntityClass;
    else if (code == LX_ERROR_unsupported_curve)
      frame.Result() = ZEM::ResultTypeUnsupportedCurveClass;
    else
      frame.Result() = ZEM::ResultTypeFailure;
    // Still 0.0 unless the call wrote a value before it failed.
    return parameter;
  });
}

// Turns the records into units in the caller's order and leaves the whole change to
// DoChangeBlends, whose answer becomes the result. An empty array is not stopped here; it reaches
// the driver as an empty list.
void ImplementationConstruction::CreateBlends(ZEM::SessionHandle* handle,
                                              const ZEM::Array<ZEM::BlendData>& blends,
                                              ZEM::ResultType* result) {
  Guarded<int>("CreateBlends", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(blends);
    std::vector<BlendDataUnit> units;
    units.reserve(static_cast<size_t>(blends.GetSize()));
    for (int i = 0; i < blends.GetSize(); ++i) units.emplace_back(blends[i]);
    frame.Result() = DoChangeBlends(*frame.GetSession(), units);
    return 0;
  });
}

// Works in two stages: every control is checked and gathered first, then one FaceChanger applies
// them together.
void ImplementationConstruction::CreateLaminarEdgeChanges(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::LaminarEdgeControlData>& controls,
    const void*, ZEM::ResultType* result) {
  Guarded<int>("CreateLaminarEdgeChanges", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(controls);
    Interaction* session = frame.GetSession();
    LaminarEdgeControlDataUnitArray laminarEdges;
    for (int i = 0; i < controls.GetSize(); ++i) {
      const LaminarEdgeControlDataUnit unit(controls[i]);
      // One edge that fails the test refuses the whole request. With three controls and the second
      // one failing, the first is already in the local array, but that array is dropped on return
      // and no changer has been built.
      if (!session->GetLXUtils().EdgeIsWire(unit.GetEdge())) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return 0;
      }
      laminarEdges.Add(unit);
    }
    // The loop returns at once on its own refusal, so this stops on a code that was in the result
    // for another reason.
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    // The changer takes the controls of every kind of change, so the kinds not used here are
    // passed as empty arrays. Being declared before the changer, they are also destroyed after it.
    ReblendChainArray reblends;
    OffsetDataArray offsets;
    ChamferChainArray chamfers;
    CoincidentControlDataArray coincident;
    FaceChanger changer(session, false, nullptr, reblends, offsets, chamfers, laminarEdges,
                        coincident, session->GetStepFaceTypeDragging(), session->GetStepFaceType(),
                        false);
    // The laminar controls are set up on the changer before the change is called for.
    changer.SetupLaminarEdgeControls();
    // The changer answers a number; anything but 0 becomes the general failure, and the number
    // itself is not passed on.
    if (changer.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr) != 0)
      frame.Result() = ZEM::ResultTypeFailure;
    return 0;
  });
}

// The three arrays are taken by non-const reference and are written again after the driver has
// run, whether or not it succeeded.
void ImplementationConstruction::CreateOffsetFaces(ZEM::SessionHandle* handle,
                                                   ZEM::Array<ZEM::Array<int>>& faceSets,
                                                   ZEM::Array<ZEM::Array<int>>& secondFaceSets,
                                                   ZEM::Array<double>& offsets, int options,
                                                   ZEM::ResultType* result) {
  Guarded<int>("CreateOffsetFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(faceSets);
    frame.Inputs().ProcessInputLithocoreTags(secondFaceSets);
    // A refused options tag returns before the arrays are copied or refilled, so they keep the
    // caller's content.
    CreateOffsetOptions* found = frame.LookupAs<CreateOffsetOptions>(options);
    if (found == nullptr) return 0;
    const std::vector<std::vector<int32_t>> sets = ToSets(faceSets);
    const std::vector<std::vector<int32_t>> secondSets = ToSets(secondFaceSets);
    const std::vector<double> values = FrontArrays::ToVector<double>(offsets);
    frame.Result() = DoCreateOffsetFaces(frame.GetSession(), sets, secondSets, values, *found);
    RefillSets(sets, faceSets);
    RefillSets(secondSets, secondFaceSets);
    FrontArrays::Refill(values, offsets);
    return 0;
  });
}

int ImplementationConstruction::Cut(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                    int entity, int options, ZEM::ResultType* result) {
  return Guarded("Cut", result, 0, [&] {
    // The entity goes in twice: by address, so that the helper processes it as an input tag, and
    // through the capture, so that the driver receives it.
    return FacesToInstance<CutOptions>(
        handle, faces, &entity, options, result,
        [&](Interaction& session, const std::vector<int32_t>& tags, CutOptions& with,
            Instance** instance) { return DoCutFaces(&session, tags, entity, with, instance); });
  });
}

int ImplementationConstruction::Copy(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                     int setting, int options, ZEM::ResultType* result) {
  return Guarded("Copy", result, 0, [&] {
    // The null stands for the entity that only Cut has. The setting is a plain number and not a
    // tag: it is not processed as an input and reaches DoCopyFaces unchanged.
    return FacesToInstance<CopyOptions>(
        handle, faces, nullptr, options, result,
        [&](Interaction& session, const std::vector<int32_t>& tags, CopyOptions& with,
            Instance** instance) { return DoCopyFaces(&session, tags, setting, with, instance); });
  });
}

}  // namespace ZEMUNIT015
