// The feature finders on the host's request: clone features (also across body instances),
// chamfer chains, patterns among holes and clone features, holes, and the grouping of features.
// Each converts the front's arrays and records into the engine's, applies the options the host
// tagged, runs the finder and turns its units into front records in the finder's order. Every
// output is emptied first and receives whatever the finder found, also when its code is not 0.
#include <zem/CloneFeatureData.h>
#include <zem/HoleFeatureData.h>
#include <zem/PatternData.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "api/MainFunctionTiming.h"
#include "finders/chamfers/FindGeometricChamfersOptions.h"
#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/clones/FindGeometricCloneFeaturesOptions.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/patterns/CircularPatternDataUnit.h"
#include "finders/patterns/FeatureFinder.h"
#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/FindGeometricFeaturePatternsOptions.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "finders/patterns/PatternDataUnit.h"
#include "finders/patterns/RectangularPatternDataUnit.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {
namespace {

// Stage timers of the diagnostics output.
constexpr int kCloneFindStage = 317;
// Lies within the time of kCloneFindStage, as kClonePopulateStage does. The inner two follow one
// another, so their times must not be added to that of the outer stage.
constexpr int kCloneFindClonesStage = 318;
constexpr int kClonePopulateStage = 330;
constexpr int kHoleFindStage = 331;
// Relates to kHoleFindStage as the clone stages do to theirs: the search and the filling of
// records are both timed inside the outer stage.
constexpr int kHoleFindHolesStage = 332;
constexpr int kHolePopulateStage = 337;

// Every pattern group and every indicator kind.
constexpr auto kAllGroups = static_cast<FeaturePatternFinder::PatternGroupType>(7);
constexpr auto kAllIndicators = static_cast<FeaturePatternFinder::PatternIndicatorType>(15);

// A stage of the session's collector, timed from construction to Stop or the scope's end.
class StageTimer {
 public:
  // Marks the stage as entered at once, while its time is added by Stop. The collector is held by
  // reference and must outlive the timer. The start time is taken before the count is raised, so
  // that small step falls within the measured time.
  StageTimer(InfoCollector& collector, int stage)
      : m_collector(collector), m_stage(stage), m_start(std::chrono::steady_clock::now()) {
    m_collector.IncrementNestedCallCount(m_stage);
  }
  // Covers early returns and exceptions: a timer not stopped by hand still reports its time when
  // its scope ends.
  ~StageTimer() { Stop(); }
  // A copy would report the same stage a second time from its own destructor.
  StageTimer(const StageTimer&) = delete;
  StageTimer& operator=(const StageTimer&) = delete;
  void Stop() {
    // Makes a second call do nothing. The finders call Stop by hand and the destructor calls it
    // again, and without this test the stage would be added twice.
    if (m_stopped) return;
    m_stopped = true;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_start;
    m_collector.AddOrUpdateGenericTimer(m_stage, elapsed.count(), 1);
  }

 private:
  InfoCollector& m_collector;
  int m_stage;
  std::chrono::steady_clock::time_point m_start;
  bool m_stopped = false;
};

// The options of class T that the tag names: none for tag 0, a tag of nothing or of another
// class (never cast on trust).
template <class T>
T* OptionsOf(Interaction* session, int tag) {
  // Tag 0 means that the host gave no options. What a null answer means is left to the caller: the
  // clone finders pass it on to the finder, while the chamfer, hole and pattern methods end with
  // an error code.
  if (tag == 0 || session == nullptr || session->GetTagManager() == nullptr) return nullptr;
  return dynamic_cast<T*>(session->GetTagManager()->FindTaggedEntityFromTag(tag));
}

// The bodies of the array without repeats, in first-seen order.
std::vector<ZEMBody> DistinctBodies(const ZEM::Array<int>& tags) {
  // The set decides whether a tag is new and the vector keeps the order, because a set alone would
  // sort the bodies. Tags 7, 3, 7 give the bodies 7, 3.
  std::vector<ZEMBody> bodies;
  std::set<int> seen;
  for (int i = 0; i < tags.GetSize(); ++i)
    if (seen.insert(tags[i]).second) bodies.emplace_back(tags[i]);
  return bodies;
}

// The parameter is really a pointer, so the compiler does not check the length; the caller must
// pass three doubles.
Vec VecOf(const double xyz[3]) { return Vec(xyz[0], xyz[1], xyz[2]); }

// Shared by both clone methods, which differ in the record type they report. Record needs a
// default constructor and an overload of PopulateCloneFeatureData that takes it.
template <class Record>
int CloneRecords(InfoCollector& collector, const std::vector<CloneFeatureDataUnit*>& units,
                 ZEM::Array<Record>& out) {
  StageTimer populate(collector, kClonePopulateStage);
  for (const CloneFeatureDataUnit* unit : units) {
    if (unit == nullptr) continue;
    Record record;
    unit->PopulateCloneFeatureData(record);
    out.Add(record);
  }
  // Equals the number of records added here because both callers emptied out beforehand. Null
  // units are skipped, so four units with one null among them give 3.
  return out.GetSize();
}

}  // namespace

// Searches for clones across body instances. The sample is described by faces, transforms and tag
// and index pairs, and the pairs are the part that may not be missing. The options are optional:
// with no usable tag the finder receives a null settings pointer.
int ImplementationFeatureFinders::FindGeometricAssemblyCloneFeatures(
    ZEM::SessionHandle* handle, const ZEM::Array<int>& sampleFaces,
    const ZEM::Array<ZEM::Double4x4>& transforms, const ZEM::Array<ZEM::TagIndexPair>& pairs,
    const ZEM::Array<int>& searchBodies, int options,
    ZEM::Array<ZEM::AssemblyCloneFeatureData>& out, ZEM::ResultType* result) {
  return Guarded("FindGeometricAssemblyCloneFeatures", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    out.RemoveAll();
    if (frame.NoSession()) return 0;
    for (int i = 0; i < sampleFaces.GetSize(); ++i)
      frame.Inputs().ProcessInputLithocoreTags(sampleFaces[i]);
    for (int i = 0; i < pairs.GetSize(); ++i)
      frame.Inputs().ProcessInputLithocoreTags(pairs[i].GetTag());
    Interaction* session = frame.GetSession();
    InfoCollector& collector = session->GetInfoCollector();
    MainFunctionTiming timing(collector, InfocollectorFindGeometricCloneFeatures);
    // Tested before the stage timer is made, so a request without pairs does not count as a run of
    // the find stage.
    if (pairs.GetSize() == 0) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    StageTimer whole(collector, kCloneFindStage);
    std::vector<int> faces = FrontArrays::ToVector<int>(sampleFaces);
    // Transforms are converted in order and none is dropped, so position i in xforms is still
    // position i in the host's array. The pairs below keep their order in the same way.
    std::vector<Xform> xforms;
    for (int i = 0; i < transforms.GetSize(); ++i)
      xforms.push_back(Xform::FromMatrix4x4(transforms[i].GetData()));
    std::vector<std::pair<int, int>> tagIndexPairs;
    for (int i = 0; i < pairs.GetSize(); ++i)
      tagIndexPairs.emplace_back(pairs[i].GetTag(), pairs[i].GetIndex());
    std::vector<int> search = FrontArrays::ToVector<int>(searchBodies);
    auto* settings = OptionsOf<FindGeometricCloneFeaturesOptions>(session, options);
    FeatureFinder finder(*session);
    std::vector<CloneFeatureDataUnit*> units;
    {
      // The inner scope ends the search timer before CloneRecords starts its own, so search and
      // filling are timed apart. The units are declared outside the scope because they are read
      // after it.
      StageTimer find(collector, kCloneFindClonesStage);
      finder.FindCloneFeatures(*session, faces, xforms, tagIndexPairs, search, settings,
                               static_cast<CloneInternalSymmetryType>(1), units, frame.Result());
    }
    // The records are filled while the finder is still in scope, and also when the search left an
    // error code in the frame's result.
    const int n = CloneRecords(collector, units, out);
    // The inner timer is stopped before the outer one, so the stage lies wholly within the time of
    // the main function. The destructor of whole then finds it already stopped.
    whole.Stop();
    timing.Stop();
    return n;
  });
}

// Runs the same steps as the assembly method on plain face tags. Here the sample faces are
// required, while an empty environment is passed on to the finder as it is. The symmetry argument
// differs too, 0 here and 1 there, so the two calls cannot simply be merged.
int ImplementationFeatureFinders::FindGeometricCloneFeatures(
    ZEM::SessionHandle* handle, const ZEM::Array<int>& sampleFaces,
    const ZEM::Array<int>& environmentFaces, int options, ZEM::Array<ZEM::CloneFeatureData>& out,
    ZEM::ResultType* result) {
  return Guarded("FindGeometricCloneFeatures", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    out.RemoveAll();
    if (frame.NoSession()) return 0;
    for (int i = 0; i < sampleFaces.GetSize(); ++i)
      frame.Inputs().ProcessInputLithocoreTags(sampleFaces[i]);
    for (int i = 0; i < environmentFaces.GetSize(); ++i)
      frame.Inputs().ProcessInputLithocoreTags(environmentFaces[i]);
    Interaction* session = frame.GetSession();
    InfoCollector& collector = session->GetInfoCollector();
    MainFunctionTiming timing(collector, InfocollectorFindGeometricCloneFeatures);
    if (sampleFaces.GetSize() == 0) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    StageTimer whole(collector, kCloneFindStage);
    const std::vector<int> samples = FrontArrays::ToVector<int>(sampleFaces);
    const std::vector<int> environment = FrontArrays::ToVector<int>(environmentFaces);
    auto* settings = OptionsOf<FindGeometricCloneFeaturesOptions>(session, options);
    FeatureFinder finder(*session);
    std::vector<CloneFeatureDataUnit*> units;
    {
      StageTimer find(collector, kCloneFindClonesStage);
      finder.FindCloneFeatures(*session, samples, environment, settings,
                               static_cast<CloneInternalSymmetryType>(0), units, frame.Result());
    }
    const int n = CloneRecords(collector, units, out);
    whole.Stop();
    timing.Stop();
    return n;
  });
}

// Works in three steps: the kind of the first entity picks the search, the units found are
// gathered as pointers in one list of chains, and the chains become arrays of records. Unlike the
// clone methods, it cannot run without options of the right class.
int ImplementationFeatureFinders::FindGeometricChamfers(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& entities,
    ZEM::Array<ZEM::Array<ZEM::ChamferData>>& out, ZEM::ResultType* result) {
  return Guarded("FindGeometricChamfers", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    out.RemoveAll();
    if (frame.NoSession()) return 0;
    for (int i = 0; i < entities.GetSize(); ++i)
      frame.Inputs().ProcessInputLithocoreTags(entities[i]);
    Interaction* session = frame.GetSession();
    MainFunctionTiming timing(session->GetInfoCollector(), InfocollectorFindGeometricChamfers);
    auto* settings = OptionsOf<FindGeometricChamfersOptions>(session, options);
    if (settings == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    // Written to the host's tagged object and not to a copy, so the setting remains after the
    // call. It also happens when the entity array turns out to be empty, since that is tested
    // further down.
    settings->SetFindChamfersOnSheetMetal(true);
    const bool preferOutside = settings->GetOffsetChamfersPreferOutside();
    if (entities.GetSize() == 0) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    FeatureFinder finder(*session);
    LXUtils lx;
    // The first entity speaks for the whole array: its kind chooses the branch, and the other
    // entities go along without a test of their own. Reading it relies on the test for an empty
    // array above.
    const int first = entities[0];
    // Builds the identify options for the wire and face branches, which differ in the profile wire
    // flag alone. The ranges are read from the settings when the lambda is called.
    auto identifyOptions = [&](bool profileWire) {
      double angleMin = 0, angleMax = 0, offsetMin = 0, offsetMax = 0;
      settings->GetUnderAngleRange(angleMin, angleMax);
      settings->GetOffsetRange(offsetMin, offsetMax);
      return EntityIdentifyChamfersOptions(
          session->GetVersion(), session->GetModellingTolerance(), profileWire, true, false,
          settings->GetOffsetChamferType(), angleMin, angleMax, offsetMin, offsetMax,
          settings->GetMinUnderRatio(), false, false);
    };
    // Chains of units, as pointers (finder-owned) or as values.
    std::vector<std::vector<const ChamferDataUnit*>> chains;
    // Like identified below, this must live as long as chains, which holds pointers and no copies.
    // At most one of the two is filled, found by the body and face branches and identified by the
    // wire branch.
    FeatureFinder::ChamferChains found;
    std::vector<std::vector<ChamferDataUnit>> identified;
    if (lx.EntityIsBody(first)) {
      // A body listed twice is searched once; otherwise its chamfers could be reported twice.
      std::vector<ZEMBody> bodies = DistinctBodies(entities);
      finder.FindBestChamferChains(*session, settings, bodies, found, frame.Result());
    } else if (session->IsProfileWireEntity(first, nullptr)) {
      EntityIdentifyChamfersOptions identify = identifyOptions(true);
      session->EntityIdentifyChamfers(FrontArrays::ToVector<int32_t>(entities),
                                      static_cast<ZEM::ChamferIdentifyType>(0), identify, nullptr,
                                      &identified, &frame.Result());
    } else if (lx.EntityIsFace(first)) {
      EntityIdentifyChamfersOptions identify = identifyOptions(false);
      // The finder needs somewhere to put the outside chains and the rejected faces, but neither
      // is reported to the host; the records come from found alone.
      FeatureFinder::ChamferChains outside;
      std::set<int32_t> rejected;
      finder.FindGeometricChamfersWithin(*session, &identify,
                                         FrontArrays::ToVector<int32_t>(entities), found, outside,
                                         rejected, frame.Result());
    } else {
      // An entity that is neither body, profile wire nor face yields no chains. This branch sets
      // no error code, so the host sees a count of 0.
      timing.Stop();
      return 0;
    }
    for (const auto& chain : found) chains.emplace_back(chain.begin(), chain.end());
    // Takes the addresses of units stored by value in identified. That vector must not grow or
    // change from here until the records are filled, or the pointers would dangle.
    for (const auto& chain : identified) {
      chains.emplace_back();
      for (const ChamferDataUnit& unit : chain) chains.back().push_back(&unit);
    }
    for (const auto& chain : chains) {
      ZEM::Array<ZEM::ChamferData> records;
      for (const ChamferDataUnit* unit : chain) {
        if (unit == nullptr) continue;
        // Drops single units and not whole chains, so with the preference on a chain can come out
        // shorter than the finder built it.
        if (preferOutside && unit->GetOffsetChamferConfiguration() == 1) continue;
        ZEM::ChamferData record;
        unit->PopulateChamferData(record);
        records.Add(record);
      }
      // A chain left without records is not reported, so position i in out need not be chain i.
      // Chains with 3, 0 and 2 records give two entries, and the method returns 2.
      if (records.GetSize() > 0) out.Add(records);
    }
    timing.Stop();
    return out.GetSize();
  });
}

// Turns a front hole record into an engine unit for the pattern search. On true the caller owns
// the new unit and must delete it; FindGeometricFeaturePatterns puts it in a unique_ptr at once.
// On false nothing was allocated and *unit is unchanged.
bool ImplementationFeatureFinders::HoleFeatureDataToUnit(const ZEM::HoleFeatureData* data,
                                                         HoleFeatureDataUnit** unit) {
  if (data == nullptr || unit == nullptr) return false;
  double origin[3], zAxis[3], xAxis[3], openEnd[3];
  data->GetOrigin(origin);
  data->GetZAxis(zAxis);
  data->GetXAxis(xAxis);
  data->GetOpenEndOrigin(openEnd);
  const Vec z = VecOf(zAxis), x = VecOf(xAxis);
  // An axis of almost no length has no direction to give, so the record is refused before Dir is
  // made from it.
  if (Vec::Length(z) <= 1e-8 || Vec::Length(x) <= 1e-8) return false;
  const ZEM::Array<ZEM::HoleSignatureComponent>& components =
      data->GetHoleSignature().GetHoleSignatureComponentArray();
  std::vector<HoleSignatureComponentUnit> units;
  const int n = components.GetSize();
  // The front stores depths measured from one start, and the unit also wants the step from the
  // component before. Depths 5, 12 and 20 give steps 5, 7 and 8. The first step equals the first
  // depth because this starts at 0.
  double previousDepth = 0.0;
  for (int i = 0; i < n; ++i) {
    const ZEM::HoleSignatureComponent& c = components[i];
    // Set for the first component, and for the last one too when the hole type is 1. Three
    // components give true, false, true for that type and true, false, false for the others.
    const bool flag = i == 0 || (data->GetHoleType() == 1 && i == n - 1);
    units.emplace_back(c.GetType(), c.GetDepth(), c.GetRadius(), c.GetAngle(), c.GetSurface(),
                       FrontArrays::ToVector<int>(c.GetFaces()), c.GetDepth() - previousDepth,
                       flag);
    previousDepth = c.GetDepth();
  }
  HoleSignatureUnit signature;
  signature.SetHoleSignatureComponentArray(units);
  *unit = new HoleFeatureDataUnit(
      data->GetHoleType(), VecOf(origin), Dir(z), Dir(x),
      FrontArrays::ToVector<int>(data->GetUnders()), FrontArrays::ToVector<int>(data->GetFaces()),
      data->GetProfile(), signature, data->GetOriginBlendRadius(), data->GetOpenEndBlendRadius(),
      VecOf(openEnd), data->GetOpenEndUnder());
  return true;
}

// The way back from unit to front record, used for the holes that the finder reports. The step
// between depths and the flag that HoleFeatureDataToUnit computes are not written, as the front's
// component is built from the other values.
void ImplementationFeatureFinders::HoleFeatureDataUnitToData(const HoleFeatureDataUnit& unit,
                                                             ZEM::HoleFeatureData& out) {
  ZEM::Array<ZEM::HoleSignatureComponent> components;
  for (const HoleSignatureComponentUnit& c :
       unit.GetHoleSignature().GetHoleSignatureComponentArray()) {
    ZEM::Array<int> faces;
    FrontArrays::Refill(c.GetFaces(), faces);
    components.Add(ZEM::HoleSignatureComponent(c.GetType(), c.GetDepth(), c.GetRadius(),
                                               c.GetAngle(), c.GetSurface(), faces));
  }
  ZEM::Array<int> unders;
  // The record always gets exactly one entry: the tag when the unit has a single under, and 0 when
  // it has none or several. Unders 11 and 12 therefore give 0, not the first of the two.
  unders.Add(unit.GetUnders().size() == 1 ? unit.GetUnders()[0] : 0);
  ZEM::Array<int> faces;
  FrontArrays::Refill(unit.GetFaces(), faces);
  const Vec& o = unit.GetOrigin();
  const Dir& z = unit.GetZAxis();
  const Dir& x = unit.GetXAxis();
  const Vec& e = unit.GetOpenEndOrigin();
  const double origin[3] = {o.x, o.y, o.z}, zAxis[3] = {z.x, z.y, z.z}, xAxis[3] = {x.x, x.y, x.z},
               openEnd[3] = {e.x, e.y, e.z};
  out = ZEM::HoleFeatureData(unit.GetHoleType(), origin, zAxis, xAxis, unders, faces,
                             unit.GetProfile(), ZEM::HoleSignature(components),
                             unit.GetOriginBlendRadius(), unit.GetOpenEndBlendRadius(), openEnd,
                             unit.GetOpenEndUnder());
}

// Builds the front record that fits the unit's type. It returns false, with out unchanged, for a
// type other than rectangular or circular, or when the object's class does not match its type. An
// index offset of 0 keeps the indices as they are.
bool ImplementationFeatureFinders::PatternDataUnitToPatternData(const PatternDataUnit& unit,
                                                                ZEM::PatternData& out,
                                                                int indexOffset) {
  ZEM::Array<int> indices;
  // An index of -1 is never shifted, so it keeps its special meaning. With an offset of 10, the
  // indices 2, -1, 4 become 12, -1, 14.
  for (int index : unit.GetIndices())
    indices.Add(indexOffset > 0 && index != -1 ? index + indexOffset : index);
  ZEM::Array<int> orientations;
  FrontArrays::Refill(unit.GetOrientationIndices(), orientations);
  // Fills the part that both kinds of pattern share. It takes the base class by reference, so it
  // can write into either record before the fields of its own kind are set.
  auto base = [&](ZEM::PatternData& record) {
    record.SetShape(unit.GetPatternShape());
    record.SetIndices(indices);
    record.SetOrientationIndices(orientations);
  };
  if (unit.GetType() == ZEM::PatternDataTypeRectangular) {
    const auto* grid = dynamic_cast<const RectangularPatternDataUnit*>(&unit);
    // The type value and the class are checked separately: a unit that calls itself rectangular
    // but is of another class is refused here and never read as a grid.
    if (grid == nullptr) return false;
    ZEM::RectangularPatternData record;
    base(record);
    record.SetXCount(grid->GetXCount());
    record.SetYCount(grid->GetYCount());
    const Dir& xd = grid->GetXDirection();
    const Dir& yd = grid->GetYDirection();
    record.SetXDirection(ZEM::Direction(xd.x, xd.y, xd.z));
    record.SetYDirection(ZEM::Direction(yd.x, yd.y, yd.z));
    record.SetXSpacing(grid->GetXSpacing());
    record.SetYSpacing(grid->GetYSpacing());
    out = record;
    return true;
  }
  if (unit.GetType() == ZEM::PatternDataTypeCircular) {
    const auto* circle = dynamic_cast<const CircularPatternDataUnit*>(&unit);
    if (circle == nullptr) return false;
    ZEM::CircularPatternData record;
    base(record);
    record.SetCount(circle->GetCount());
    const Dir& axis = circle->GetAxisDirection();
    const Vec& centre = circle->GetCentre();
    record.SetAxisDirection(ZEM::Direction(axis.x, axis.y, axis.z));
    record.SetCentre(ZEM::Position(centre.x, centre.y, centre.z));
    record.SetSpacing(circle->GetSpacing());
    record.SetCircularPatternSpacingType(circle->GetCircularPatternSpacingType());
    out = record;
    return true;
  }
  return false;
}

// Converts the features to units, looks for patterns among them and, if the options ask for it,
// looks for patterns among those patterns. Records of the first pass come first in out, followed
// by those of the second.
int ImplementationFeatureFinders::FindGeometricFeaturePatterns(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<ZEM::FeatureData>& features,
    ZEM::Array<ZEM::PatternData>& out, ZEM::ResultType* result) {
  return Guarded("FindGeometricFeaturePatterns", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    out.RemoveAll();
    // Reports its own code for a missing session, while the other finders of this file use the
    // default of NoSession.
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0;
    for (int i = 0; i < features.GetSize(); ++i) {
      frame.Inputs().ProcessInputLithocoreTags(features[i].GetFaces());
      frame.Inputs().ProcessInputLithocoreTags(features[i].GetUnders());
    }
    Interaction* session = frame.GetSession();
    MainFunctionTiming timing(session->GetInfoCollector(),
                              InfocollectorFindGeometricFeaturePatterns);
    // Declared outside the branch so that the default options live until the end of the call;
    // settings merely points at them. For the host's own options it stays empty and frees nothing.
    std::unique_ptr<FindGeometricFeaturePatternsOptions> defaults;
    FindGeometricFeaturePatternsOptions* settings = nullptr;
    if (options == 0) {
      // A default of no session: not a session object, so nothing records its creation.
      defaults = std::make_unique<FindGeometricFeaturePatternsOptions>(nullptr);
      settings = defaults.get();
    } else {
      settings = OptionsOf<FindGeometricFeaturePatternsOptions>(session, options);
      // Tag 0 asks for the defaults, but a tag that names no pattern options is an error and does
      // not fall back to them.
      if (settings == nullptr) {
        frame.Result() = ZEM::ResultTypeFailure;
        return 0;
      }
    }
    // The units made from the records, owned here.
    std::vector<std::unique_ptr<FeatureDataUnit>> owned;
    FeaturePatternFinder::Features units;
    bool failed = false;
    for (int i = 0; i < features.GetSize(); ++i) {
      const ZEM::FeatureData& feature = features[i];
      bool converted = false;
      if (feature.GetType() == ZEM::FindGeometricFeatureTypeHole) {
        HoleFeatureDataUnit* hole = nullptr;
        converted = HoleFeatureDataToUnit(feature.GetHoleFeatureData(), &hole);
        // Ownership passes to the list right after the conversion. The plain pointers in units
        // point to the same objects and must not be deleted.
        if (converted) owned.emplace_back(hole);
      } else if (feature.GetType() == ZEM::FindGeometricFeatureTypeCloneFeature) {
        CloneFeatureDataUnit* clone = nullptr;
        converted = CloneFeatureDataToUnit(feature.GetCloneFeatureData(), &clone);
        if (converted) owned.emplace_back(clone);
      }
      // One feature that cannot be converted cancels the search, though the loop still goes
      // through the rest. When the search does run, units[i] therefore stands for features[i], and
      // the indices in the records can name positions in the host's array.
      if (!converted) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        failed = true;
        continue;
      }
      units.push_back(owned.back().get());
    }
    int count = 0;
    if (!failed) {
      const bool ofPatterns = settings->GetFindPatternsOfPatterns();
      FeaturePatternFinder first(session);
      // Must be set before FindPatterns runs. The second finder gets false for the same option,
      // since no third pass follows.
      first.SetDivideFoundPatternsOption(ofPatterns);
      count = static_cast<int>(first.FindPatterns(units, kAllGroups, kAllIndicators));
      FeaturePatternFinder second(session);
      FeaturePatternFinder::Features patternUnits;
      std::vector<PatternDataUnit*> firstPatterns = first.GetFoundPatterns();
      // Only the patterns that give a record take part in the second pass, so that record i
      // stands for recorded[i]; a skew grid gives none and would shift the rest.
      std::vector<PatternDataUnit*> recorded =
          FeaturePatternFinder::PatternsGivingRecords(firstPatterns);
      bool secondPass = false;
      if (ofPatterns) {
        second.SetDivideFoundPatternsOption(false);
        // A false answer means that there is no second pass and leaves the result code alone: the
        // patterns of the first pass are still reported.
        secondPass =
            FeaturePatternFinder::PatternDataUnitToFeatureDataUnit(recorded, units, patternUnits);
        if (secondPass)
          count += static_cast<int>(second.FindPatterns(patternUnits, kAllGroups, kAllIndicators));
      }
      std::vector<PatternDataUnit*> secondPatterns = second.GetFoundPatterns();
      // Alignment works on the units themselves, so it has to come before the records are filled
      // from them. It runs without a second pass as well, to align the recorded patterns of the
      // first.
      PatternDataUnit::AlignPatterns(secondPatterns, recorded, patternUnits, units);
      // The others are aligned each on its own.
      const std::set<PatternDataUnit*> inRecords(recorded.begin(), recorded.end());
      std::vector<PatternDataUnit*> unrecorded;
      for (PatternDataUnit* pattern : firstPatterns)
        if (inRecords.count(pattern) == 0) unrecorded.push_back(pattern);
      std::vector<PatternDataUnit*> none;
      PatternDataUnit::AlignPatterns(none, unrecorded, {}, units);
      // A first-pass pattern that gives no record is passed over without an error. The count was
      // taken from the finders, so it can be larger than out: three patterns with one skew grid
      // among them give 3 and two records.
      for (const PatternDataUnit* pattern : firstPatterns) {
        ZEM::PatternData record;
        if (pattern != nullptr && PatternDataUnitToPatternData(*pattern, record, 0))
          out.Add(record);
      }
      if (secondPass)
        for (PatternDataUnit* pattern : secondPatterns) {
          // Its indices name places among the reported patterns of the first pass.
          if (pattern != nullptr)
            FeaturePatternFinder::RenumberPatternOfPatterns(pattern, recorded, firstPatterns);
          // The indices are shifted by the number of features, which keeps the two kinds apart.
          // With 10 features, an index below 10 names a feature and index 12 names the first-pass
          // pattern at place 2. Renumbering comes first because the shift applies to the final
          // places.
          ZEM::PatternData record;
          if (pattern != nullptr &&
              PatternDataUnitToPatternData(*pattern, record, static_cast<int>(units.size())))
            out.Add(record);
          else
            frame.Result() = ZEM::ResultTypeFailure;
        }
      // These units are owned here and go last, after the second search and the alignment have
      // used them. The loop is outside the test for the second pass, so units made by a conversion
      // that then returned false are freed too.
      for (FeatureDataUnit* unit : patternUnits) delete unit;
    }
    timing.Stop();
    return count;
  });
}

// Needs options of the right class and answers the failure code without them. An empty body array
// is not refused here: the finder is called with no bodies.
int ImplementationFeatureFinders::FindGeometricHoleFeatures(ZEM::SessionHandle* handle, int options,
                                                            const ZEM::Array<int>& bodies,
                                                            ZEM::Array<ZEM::HoleFeatureData>& out,
                                                            ZEM::ResultType* result) {
  return Guarded("FindGeometricHoleFeatures", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    out.RemoveAll();
    if (frame.NoSession()) return 0;
    for (int i = 0; i < bodies.GetSize(); ++i) frame.Inputs().ProcessInputLithocoreTags(bodies[i]);
    Interaction* session = frame.GetSession();
    InfoCollector& collector = session->GetInfoCollector();
    MainFunctionTiming timing(collector, InfocollectorFindGeometricHoleFeatures);
    auto* settings = OptionsOf<FindGeometricHoleFeaturesOptions>(session, options);
    if (settings == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    StageTimer whole(collector, kHoleFindStage);
    FeatureFinder finder(*session);
    std::vector<HoleFeatureDataUnit*> units;
    {
      StageTimer find(collector, kHoleFindHolesStage);
      // Repeated bodies are removed first, so a body listed twice does not have its holes searched
      // twice.
      finder.FindHoles(DistinctBodies(bodies), settings, units, frame.Result());
    }
    {
      StageTimer populate(collector, kHolePopulateStage);
      // Null units are skipped, so the number returned is that of the records in out and can be
      // smaller than the number of units.
      for (const HoleFeatureDataUnit* unit : units) {
        if (unit == nullptr) continue;
        ZEM::HoleFeatureData record;
        HoleFeatureDataUnitToData(*unit, record);
        out.Add(record);
      }
    }
    whole.Stop();
    timing.Stop();
    return out.GetSize();
  });
}

// Collects the tag and index pairs of the clone features, lets the finder compare them and hands
// back a status list and groups of indices. The pointer argument has no name because it is not
// read. There is no count to return; the size of groups tells the host how many there are.
void ImplementationFeatureFinders::GroupFeatures(ZEM::SessionHandle* handle,
                                                 const ZEM::Array<ZEM::FeatureData>& features,
                                                 const ZEM::Array<int>& first,
                                                 const ZEM::Array<int>& second, const void*,
                                                 ZEM::Array<ZEM::FeatureGroupStatus>& statuses,
                                                 ZEM::Array<ZEM::Array<int>>& groups,
                                                 ZEM::ResultType* result) {
  Guarded("GroupFeatures", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    statuses.RemoveAll();
    groups.RemoveAll();
    if (frame.NoSession()) return 0;
    for (int i = 0; i < features.GetSize(); ++i) {
      frame.Inputs().ProcessInputLithocoreTags(features[i].GetFaces());
      frame.Inputs().ProcessInputLithocoreTags(features[i].GetUnders());
    }
    if (features.GetSize() == 0) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    FeatureFinder::FeatureFaces faces;
    for (int i = 0; i < features.GetSize(); ++i) {
      // The cast gives null for a feature without clone data as well as for clone data of another
      // class, so one test below covers both.
      const auto* clone =
          dynamic_cast<const ZEM::AssemblyCloneFeatureData*>(features[i].GetCloneFeatureData());
      // Such a feature gets no list of faces but keeps its number. The full feature count is
      // passed to the finder, so with features 0, 1 and 2 and no faces on 1, the lists are stored
      // under 0 and 2.
      if (clone == nullptr || clone->GetFaces().GetSize() == 0) continue;
      std::vector<std::pair<int, int>>& list = faces[i];
      const ZEM::Array<ZEM::TagIndexPair>& pairs = clone->GetFaces();
      for (int k = 0; k < pairs.GetSize(); ++k)
        list.emplace_back(pairs[k].GetTag(), pairs[k].GetIndex());
    }
    std::vector<std::vector<int>> found;
    // The finder writes the statuses straight into the host's array, while the groups arrive as
    // vectors and are copied below in the same order.
    FeatureFinder::GetFeatureGroupStatus(features.GetSize(), faces,
                                         FrontArrays::ToVector<int>(first),
                                         FrontArrays::ToVector<int>(second), statuses, found);
    for (const std::vector<int>& group : found) {
      ZEM::Array<int> members;
      FrontArrays::Refill(group, members);
      groups.Add(members);
    }
    return 0;
  });
}

}  // namespace ZEMUNIT015
