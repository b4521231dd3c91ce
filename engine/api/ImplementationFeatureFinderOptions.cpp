// The accessors of the feature finders' option objects: each finds its object by tag and class
// and calls the object's getter or setter of the same name; the setters record their change for
// rollback themselves. A tag naming nothing, or an object of another class, answers 5 and the
// row's neutral value, and changes nothing.
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/WithOptions.h"
#include "finders/chamfers/FindGeometricChamfersOptions.h"
#include "finders/clones/FindGeometricCloneFeaturesOptions.h"
#include "finders/patterns/FindGeometricFeaturePatternsOptions.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"

namespace ZEMUNIT015 {
namespace {

// The frame, the session (5 without one) and the options of class T (5 for a tag of nothing or
// of another class); the body runs on the options, else the neutral value is answered.
template <class T, class R, class Body>
R OnOptions(ZEM::SessionHandle* handle, int options, ZEM::ResultType* result, R neutral,
            Body&& body) {
  // The frame is built first because both checks that follow go through it: the session test here
  // and the tag lookup after it. Each of them is given the failure code to report, so a caller's
  // body needs no error handling of its own.
  ImplementationFrame frame(handle, result);
  if (frame.NoSession(ZEM::ResultTypeFailure)) return neutral;
  T* found = frame.LookupAs<T>(options, ZEM::ResultTypeFailure);
  if (found == nullptr) return neutral;
  // The body runs at most once, before OnOptions returns, and with a real object. That is why the
  // lambdas below may capture the host's arguments by reference and use their parameter without a
  // null test. R is deduced from neutral alone, so whatever the body returns is converted to the
  // type of the neutral value.
  return body(*found);
}

using Chamfers = FindGeometricChamfersOptions;
using Clones = FindGeometricCloneFeaturesOptions;
using Patterns = FindGeometricFeaturePatternsOptions;
using Holes = FindGeometricHoleFeaturesOptions;

// Answers the number of seeds whether or not the host passed an array. With three seeds and a null
// out it returns 3 and copies nothing, so a host can ask for the count alone.
int SeedsOut(const std::vector<int>& seeds, ZEM::Array<int>* out) {
  if (out != nullptr) FrontArrays::Refill(seeds, *out);
  return static_cast<int>(seeds.size());
}

}  // namespace

// The ratio travels through the reference, which is written inside the body alone. When the lookup
// fails, the host's variable keeps the value it had before the call, and the result code is the
// sign that it was not filled.
void ImplementationFeatureFinders::FindGeometricChamfersOptionsGetMinUnderRatio(
    ZEM::SessionHandle* handle, int options, double& ratio, ZEM::ResultType* result) {
  Guarded("FindGeometricChamfersOptionsGetMinUnderRatio", result, 0, [&] {
    return OnOptions<Chamfers>(handle, options, result, 0, [&](Chamfers& o) {
      ratio = o.GetMinUnderRatio();
      // Gives the lambda a value to return, since OnOptions returns an R and the neutral 0 makes
      // that int. The void method drops it.
      return 0;
    });
  });
}

// The neutral type is an ordinary enumerator and not an error mark, so a caller has to read the
// result code to tell a failed lookup from options that hold this type. The same neutral goes to
// Guarded and to OnOptions, which keeps both failure paths alike.
ZEM::ChamferType ImplementationFeatureFinders::FindGeometricChamfersOptionsGetOffsetChamferType(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("FindGeometricChamfersOptionsGetOffsetChamferType", result,
                 ZEM::ChamferTypeEdgeOffset, [&] {
                   return OnOptions<Chamfers>(handle, options, result, ZEM::ChamferTypeEdgeOffset,
                                              [](Chamfers& o) { return o.GetOffsetChamferType(); });
                 });
}

// False is the answer both for a failed lookup and for options with the preference off; the result
// code separates them. FindGeometricChamfers reads the same setting to leave out units whose
// offset chamfer configuration is 1.
bool ImplementationFeatureFinders::FindGeometricChamfersOptionsGetOffsetChamfersPreferOutside(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("FindGeometricChamfersOptionsGetOffsetChamfersPreferOutside", result, false, [&] {
    return OnOptions<Chamfers>(handle, options, result, false,
                               [](Chamfers& o) { return o.GetOffsetChamfersPreferOutside(); });
  });
}

// Both bounds are filled by one call on the options. After a failed lookup neither is touched, so
// min and max keep what the host had in them.
void ImplementationFeatureFinders::FindGeometricChamfersOptionsGetOffsetRange(
    ZEM::SessionHandle* handle, int options, double& min, double& max, ZEM::ResultType* result) {
  Guarded("FindGeometricChamfersOptionsGetOffsetRange", result, 0, [&] {
    return OnOptions<Chamfers>(handle, options, result, 0, [&](Chamfers& o) {
      o.GetOffsetRange(min, max);
      return 0;
    });
  });
}

// Works as the offset range getter does, on the separate pair of angle bounds.
// FindGeometricChamfers hands both pairs to the identify options for wires and faces.
void ImplementationFeatureFinders::FindGeometricChamfersOptionsGetUnderAngleRange(
    ZEM::SessionHandle* handle, int options, double& min, double& max, ZEM::ResultType* result) {
  Guarded("FindGeometricChamfersOptionsGetUnderAngleRange", result, 0, [&] {
    return OnOptions<Chamfers>(handle, options, result, 0, [&](Chamfers& o) {
      o.GetUnderAngleRange(min, max);
      return 0;
    });
  });
}

// The ratio is passed on as given, with no range test at this level. FindGeometricChamfers reads
// it back from the same tagged object, so a change takes effect at the next search with that tag.
void ImplementationFeatureFinders::FindGeometricChamfersOptionsSetMinUnderRatio(
    ZEM::SessionHandle* handle, int options, double ratio, ZEM::ResultType* result) {
  Guarded("FindGeometricChamfersOptionsSetMinUnderRatio", result, 0, [&] {
    return OnOptions<Chamfers>(handle, options, result, 0, [&](Chamfers& o) {
      o.SetMinUnderRatio(ratio);
      return 0;
    });
  });
}

// The type set here reaches the identify options that FindGeometricChamfers builds for profile
// wires and for faces. In the body branch the finder gets the whole options object instead.
void ImplementationFeatureFinders::FindGeometricChamfersOptionsSetOffsetChamferType(
    ZEM::SessionHandle* handle, int options, ZEM::ChamferType type, ZEM::ResultType* result) {
  Guarded("FindGeometricChamfersOptionsSetOffsetChamferType", result, 0, [&] {
    return OnOptions<Chamfers>(handle, options, result, 0, [&](Chamfers& o) {
      o.SetOffsetChamferType(type);
      return 0;
    });
  });
}

// Changes which units FindGeometricChamfers reports, not how its wire and face branches identify
// them: the preference is applied when the records are made, after the search.
void ImplementationFeatureFinders::FindGeometricChamfersOptionsSetOffsetChamfersPreferOutside(
    ZEM::SessionHandle* handle, int options, bool value, ZEM::ResultType* result) {
  Guarded("FindGeometricChamfersOptionsSetOffsetChamfersPreferOutside", result, 0, [&] {
    return OnOptions<Chamfers>(handle, options, result, 0, [&](Chamfers& o) {
      o.SetOffsetChamfersPreferOutside(value);
      return 0;
    });
  });
}

// The order is min, then max, and the two are neither swapped nor compared here. Both go over in
// one call, so the options never see a new lower bound beside an old upper one from this method.
void ImplementationFeatureFinders::FindGeometricChamfersOptionsSetOffsetRange(
    ZEM::SessionHandle* handle, int options, double min, double max, ZEM::ResultType* result) {
  Guarded("FindGeometricChamfersOptionsSetOffsetRange", result, 0, [&] {
    return OnOptions<Chamfers>(handle, options, result, 0, [&](Chamfers& o) {
      o.SetOffsetRange(min, max);
      return 0;
    });
  });
}

// Keeps the same min, max order as the offset range. The two setters have identical parameter
// types, so the compiler will not notice if one is called in place of the other.
void ImplementationFeatureFinders::FindGeometricChamfersOptionsSetUnderAngleRange(
    ZEM::SessionHandle* handle, int options, double min, double max, ZEM::ResultType* result) {
  Guarded("FindGeometricChamfersOptionsSetUnderAngleRange", result, 0, [&] {
    return OnOptions<Chamfers>(handle, options, result, 0, [&](Chamfers& o) {
      o.SetUnderAngleRange(min, max);
      return 0;
    });
  });
}

ZEM::BoundaryMatchType
ImplementationFeatureFinders::FindGeometricCloneFeaturesOptionsGetBoundaryMatchType(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  // Named once because it serves as the fallback of Guarded and of OnOptions. It has to carry the
  // enum type: a plain 0 would make R an int, which does not convert back to the enum on return.
  const auto neutral = static_cast<ZEM::BoundaryMatchType>(0);
  return Guarded("FindGeometricCloneFeaturesOptionsGetBoundaryMatchType", result, neutral, [&] {
    return OnOptions<Clones>(handle, options, result, neutral,
                             [](Clones& o) { return o.GetBoundaryMatchType(); });
  });
}

// Tells whether FindGeometricFeaturePatterns will run its second pass with these options. The
// defaults that method makes for tag 0 are local to its call and cannot be read here.
bool ImplementationFeatureFinders::FindGeometricFeaturePatternsOptionsGetFindPatternsOfPatterns(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded(
      "FindGeometricFeaturePatternsOptionsGetFindPatternsOfPatterns", result, false, [&] {
        return OnOptions<Patterns>(handle, options, result, false,
                                   [](Patterns& o) { return o.GetFindPatternsOfPatterns(); });
      });
}

// With true, the next FindGeometricFeaturePatterns on this tag also searches for patterns among
// the patterns it found, and divides the patterns of the first pass accordingly.
void ImplementationFeatureFinders::FindGeometricFeaturePatternsOptionsSetFindPatternsOfPatterns(
    ZEM::SessionHandle* handle, int options, bool value, ZEM::ResultType* result) {
  Guarded("FindGeometricFeaturePatternsOptionsSetFindPatternsOfPatterns", result, 0, [&] {
    return OnOptions<Patterns>(handle, options, result, 0, [&](Patterns& o) {
      o.SetFindPatternsOfPatterns(value);
      return 0;
    });
  });
}

double ImplementationFeatureFinders::FindGeometricHoleFeaturesOptionsGetAngularTolerance(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  // The neutral value must be written 0.0. R is deduced from it, so a plain 0 would make R an int
  // and a tolerance of 0.01 would come back as 0.
  return Guarded("FindGeometricHoleFeaturesOptionsGetAngularTolerance", result, 0.0, [&] {
    return OnOptions<Holes>(handle, options, result, 0.0,
                            [](Holes& o) { return o.GetAngularTolerance(); });
  });
}

bool ImplementationFeatureFinders::FindGeometricHoleFeaturesOptionsGetCreateProfile(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("FindGeometricHoleFeaturesOptionsGetCreateProfile", result, false, [&] {
    return OnOptions<Holes>(handle, options, result, false,
                            [](Holes& o) { return o.GetCreateProifile(); });
  });
}

// A return of 0 can mean no seeds or a failed lookup, and in the failed case the host's array is
// not touched and may still hold older tags. Check the result code before using the array.
int ImplementationFeatureFinders::FindGeometricHoleFeaturesOptionsGetSeedFaces(
    ZEM::SessionHandle* handle, int options, ZEM::Array<int>* faces, ZEM::ResultType* result) {
  return Guarded("FindGeometricHoleFeaturesOptionsGetSeedFaces", result, 0, [&] {
    return OnOptions<Holes>(handle, options, result, 0, [&](Holes& o) {
      // The options fill a local vector first, so the count is known even when the host passed no
      // array to fill.
      std::vector<int> seeds;
      o.GetSeedFaces(seeds);
      return SeedsOut(seeds, faces);
    });
  });
}

// Follows the seed faces getter in every respect, including the null array that asks for the count
// alone; the list read is the separate one of seed unders.
int ImplementationFeatureFinders::FindGeometricHoleFeaturesOptionsGetSeedUnders(
    ZEM::SessionHandle* handle, int options, ZEM::Array<int>* faces, ZEM::ResultType* result) {
  return Guarded("FindGeometricHoleFeaturesOptionsGetSeedUnders", result, 0, [&] {
    return OnOptions<Holes>(handle, options, result, 0, [&](Holes& o) {
      std::vector<int> seeds;
      o.GetSeedUnders(seeds);
      return SeedsOut(seeds, faces);
    });
  });
}

// A failed lookup reads as 0.0, which looks like any other number, so the result code decides
// whether the tolerance may be used.
double ImplementationFeatureFinders::FindGeometricHoleFeaturesOptionsGetTolerance(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("FindGeometricHoleFeaturesOptionsGetTolerance", result, 0.0, [&] {
    return OnOptions<Holes>(handle, options, result, 0.0,
                            [](Holes& o) { return o.GetTolerance(); });
  });
}

// Sets the angular tolerance alone; the other tolerance has its own setter below and is not
// adjusted to match.
void ImplementationFeatureFinders::FindGeometricHoleFeaturesOptionsSetAngularTolerance(
    ZEM::SessionHandle* handle, int options, double tolerance, ZEM::ResultType* result) {
  Guarded("FindGeometricHoleFeaturesOptionsSetAngularTolerance", result, 0, [&] {
    return OnOptions<Holes>(handle, options, result, 0, [&](Holes& o) {
      o.SetAngularTolerance(tolerance);
      return 0;
    });
  });
}

void ImplementationFeatureFinders::FindGeometricHoleFeaturesOptionsSetCreateProfile(
    ZEM::SessionHandle* handle, int options, bool value, ZEM::ResultType* result) {
  Guarded("FindGeometricHoleFeaturesOptionsSetCreateProfile", result, 0, [&] {
    return OnOptions<Holes>(handle, options, result, 0, [&](Holes& o) {
      o.SetCreateProfile(value);
      return 0;
    });
  });
}

void ImplementationFeatureFinders::FindGeometricHoleFeaturesOptionsSetSeedFaces(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& faces,
    ZEM::ResultType* result) {
  Guarded("FindGeometricHoleFeaturesOptionsSetSeedFaces", result, 0, [&] {
    return OnOptions<Holes>(handle, options, result, 0, [&](Holes& o) {
      // The tags are copied into a vector before they reach the options, so the host may reuse or
      // empty its array after the call. An empty array is passed on as an empty list.
      o.SetSeedFaces(FrontArrays::ToVector<int>(faces));
      return 0;
    });
  });
}

// The parameter is called faces, as in the seed faces setter, but the list goes to the seed
// unders. The two lists are set by separate calls, and neither call touches the other.
void ImplementationFeatureFinders::FindGeometricHoleFeaturesOptionsSetSeedUnders(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& faces,
    ZEM::ResultType* result) {
  Guarded("FindGeometricHoleFeaturesOptionsSetSeedUnders", result, 0, [&] {
    return OnOptions<Holes>(handle, options, result, 0, [&](Holes& o) {
      o.SetSeedUnders(FrontArrays::ToVector<int>(faces));
      return 0;
    });
  });
}

// The value goes to the options unchecked at this level, and FindGeometricHoleFeatures hands the
// same object to the finder, so it applies from the next hole search with this tag.
void ImplementationFeatureFinders::FindGeometricHoleFeaturesOptionsSetTolerance(
    ZEM::SessionHandle* handle, int options, double tolerance, ZEM::ResultType* result) {
  Guarded("FindGeometricHoleFeaturesOptionsSetTolerance", result, 0, [&] {
    return OnOptions<Holes>(handle, options, result, 0, [&](Holes& o) {
      o.SetTolerance(tolerance);
      return 0;
    });
  });
}

}  // namespace ZEMUNIT015
