// Entry points that tell the host which faces are blends or chamfers, in chains, and the
// accessors of the options that steer the identification. The session's identify operations use
// its installed model data cache, brought up to date, or a temporary cache for the one call; the
// facade never touches a cache itself. An options accessor finds its object by tag and kind: a
// tag naming nothing or another kind answers 1 and the row's neutral value.
#include <zem/BlendData.h>
#include <zem/ChamferData.h>

#include <set>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "finders/identify/BlendChainDataUnit.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/IdentifyBlendsOptions.h"
#include "finders/identify/IdentifyChamfersOptions.h"
#include "finders/patterns/FeatureFinder.h"
#include "session/Interaction.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"

namespace ZEMUNIT015 {
namespace {

// A getter of one option: the value, or the neutral value with 1 for a tag naming no options.
template <class Options, class Value, class Getter>
Value OptionRow(ZEM::SessionHandle* handle, int options, ZEM::ResultType* result, Value neutral,
                Getter&& get, bool storeSuccess = false) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return neutral;
  // The chamfer accessors ask for this, the blend accessors do not. It has to come before the
  // lookup, so that a refusal the lookup stores for a wrong tag is not overwritten by success.
  if (storeSuccess) frame.Result() = ZEM::ResultTypeSuccess;
  const Options* found = frame.LookupAs<Options>(options);
  return found != nullptr ? get(*found) : neutral;
}

// A setter of one option; a value outside its enumeration answers 1 and changes nothing.
template <class Options, class Setter>
void OptionSetRow(ZEM::SessionHandle* handle, int options, ZEM::ResultType* result, bool valid,
                  Setter&& set, bool storeSuccess = false) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return;
  // Success is written ahead of both refusals below, the lookup's and the one for a bad value;
  // moved further down it would hide them.
  if (storeSuccess) frame.Result() = ZEM::ResultTypeSuccess;
  Options* found = frame.LookupAs<Options>(options);
  if (found == nullptr) return;
  // The value is judged after the tag, so `set` runs only when the session, the object and the
  // value have all passed. On each refusal the option keeps its old value.
  if (!valid) {
    frame.Result() = ZEM::ResultTypeObjectNotFound;
    return;
  }
  set(*found);
}

// Keeps the order and number of the chains: an empty chain still adds an empty inner array. Chains
// of 2, 0 and 1 units give three inner arrays with 2, 0 and 1 records, so index i means the same
// chain on both sides.
void ChainsToArrays(const std::vector<std::vector<ChamferDataUnit>>& chains,
                    ZEM::Array<ZEM::Array<ZEM::ChamferData>>& out) {
  out.RemoveAll();
  out.Reserve(static_cast<int>(chains.size()));
  for (const std::vector<ChamferDataUnit>& chain : chains) {
    ZEM::Array<ZEM::ChamferData> records;
    records.Reserve(static_cast<int>(chain.size()));
    for (const ChamferDataUnit& unit : chain) {
      ZEM::ChamferData record;
      unit.PopulateChamferData(record);
      records.Add(record);
    }
    out.Add(records);
  }
}

}  // namespace

// Runs the session's blend search with settings layered in two steps, the session's defaults and
// then the options object, and hands back the count the session returned rather than the size of
// `chains`. Without a session it returns 0 and `chains` is not touched.
int ImplementationSessionQueries::IdentifyBlends(ZEM::SessionHandle* handle,
                                                 const ZEM::Array<int>& faces,
                                                 ZEM::BlendIdentifyType type, int options,
                                                 ZEM::Array<ZEM::Array<ZEM::BlendData>>& chains,
                                                 ZEM::ResultType* result) {
  return Guarded("IdentifyBlends", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    for (int i = 0; i < faces.GetSize(); ++i) frame.Inputs().ProcessInputLithocoreTags(faces[i]);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    // The defaults must be fetched first, because the options object below writes over them; the
    // other order would discard what the host asked for.
    KWMIdentifyBlendsOptions settings = session->GetDefaultFaceIdentifyBlendsOptions();
    // A tag naming no options object leaves the session's defaults.
    const TagManager* tags = session->GetTagManager();
    // Tag 0 means no options and skips the lookup. This is more lenient than IdentifyChamfers,
    // where a tag that finds no options object ends the call with a failure.
    if (options != 0 && tags != nullptr)
      if (const auto* found =
              dynamic_cast<const IdentifyBlendsOptions*>(tags->FindTaggedEntityFromTag(options)))
        found->GetOptions(settings);
    BlendChainDataUnit found;
    // The session writes its code straight into the frame's result; nothing here tests it before
    // the chains are copied, so a host has to read the result code as well as the count.
    const uint64_t n = session->FaceIdentifyBlendsForAPI(
        &settings, FrontArrays::ToVector<int32_t>(faces), type, &found, nullptr, &frame.Result());
    found.PopulateBlendData(chains);
    return static_cast<int>(n);
  });
}

ZEM::BlendRecognitionMethod
ImplementationSessionQueries::IdentifyBlendsOptionsGetBlendRecognitionMethod(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  const ZEM::BlendRecognitionMethod neutral = ZEM::BlendRecognitionMethodNormal;
  return Guarded("IdentifyBlendsOptionsGetBlendRecognitionMethod", result, neutral, [&] {
    return OptionRow<IdentifyBlendsOptions>(
        handle, options, result, neutral,
        [](const IdentifyBlendsOptions& o) { return o.GetBlendRecognitionMethod(); });
  });
}

// The neutral value is true, so a wrong tag looks like an option that is switched on; only the
// result code tells the two apart.
bool ImplementationSessionQueries::IdentifyBlendsOptionsGetIdentifyLabelledBlends(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("IdentifyBlendsOptionsGetIdentifyLabelledBlends", result, true, [&] {
    return OptionRow<IdentifyBlendsOptions>(
        handle, options, result, true,
        [](const IdentifyBlendsOptions& o) { return o.GetIdentifyLabelledBlends(); });
  });
}

bool ImplementationSessionQueries::IdentifyBlendsOptionsGetIdentifyUnLabelledBlends(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("IdentifyBlendsOptionsGetIdentifyUnLabelledBlends", result, true, [&] {
    return OptionRow<IdentifyBlendsOptions>(
        handle, options, result, true,
        [](const IdentifyBlendsOptions& o) { return o.GetIdentifyUnLabelledBlends(); });
  });
}

ZEM::IdentifyBlendsOptimiseChainType
ImplementationSessionQueries::IdentifyBlendsOptionsGetOptimiseChainType(ZEM::SessionHandle* handle,
                                                                        int options,
                                                                        ZEM::ResultType* result) {
  const ZEM::IdentifyBlendsOptimiseChainType neutral = ZEM::IdentifyBlendsOptimiseChainTypeNo;
  return Guarded("IdentifyBlendsOptionsGetOptimiseChainType", result, neutral, [&] {
    return OptionRow<IdentifyBlendsOptions>(
        handle, options, result, neutral,
        [](const IdentifyBlendsOptions& o) { return o.GetOptimiseChainType(); });
  });
}

bool ImplementationSessionQueries::IdentifyBlendsOptionsGetUseRadiusRatioForMutualDependency(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("IdentifyBlendsOptionsGetUseRadiusRatioForMutualDependency", result, true, [&] {
    return OptionRow<IdentifyBlendsOptions>(
        handle, options, result, true,
        [](const IdentifyBlendsOptions& o) { return o.GetUseRadiusRatioForMutualDependency(); });
  });
}

void ImplementationSessionQueries::IdentifyBlendsOptionsSetBlendRecognitionMethod(
    ZEM::SessionHandle* handle, int options, int method, ZEM::ResultType* result) {
  Guarded<int>("IdentifyBlendsOptionsSetBlendRecognitionMethod", result, 0, [&] {
    // The method arrives as an int, so a number outside the enumeration can be recognised here.
    // The test lists the accepted enumerators, and a new one has to be added before the setter
    // lets it through.
    const bool valid = method == ZEM::BlendRecognitionMethodNormal ||
                       method == ZEM::BlendRecognitionMethodInferConsumedUnders;
    OptionSetRow<IdentifyBlendsOptions>(
        handle, options, result, valid, [method](IdentifyBlendsOptions& o) {
          o.SetBlendRecognitionMethod(static_cast<ZEM::BlendRecognitionMethod>(method));
        });
    return 0;
  });
}

void ImplementationSessionQueries::IdentifyBlendsOptionsSetIdentifyLabelledBlends(
    ZEM::SessionHandle* handle, int options, bool on, ZEM::ResultType* result) {
  Guarded<int>("IdentifyBlendsOptionsSetIdentifyLabelledBlends", result, 0, [&] {
    // Both values of a bool are allowed, so `valid` is simply true and only the session or the tag
    // can cause a refusal.
    OptionSetRow<IdentifyBlendsOptions>(
        handle, options, result, true,
        [on](IdentifyBlendsOptions& o) { o.SetIdentifyLabelledBlends(on); });
    return 0;
  });
}

void ImplementationSessionQueries::IdentifyBlendsOptionsSetIdentifyUnLabelledBlends(
    ZEM::SessionHandle* handle, int options, bool on, ZEM::ResultType* result) {
  Guarded<int>("IdentifyBlendsOptionsSetIdentifyUnLabelledBlends", result, 0, [&] {
    OptionSetRow<IdentifyBlendsOptions>(
        handle, options, result, true,
        [on](IdentifyBlendsOptions& o) { o.SetIdentifyUnLabelledBlends(on); });
    return 0;
  });
}

void ImplementationSessionQueries::IdentifyBlendsOptionsSetOptimiseChainType(
    ZEM::SessionHandle* handle, int options, int type, ZEM::ResultType* result) {
  Guarded<int>("IdentifyBlendsOptionsSetOptimiseChainType", result, 0, [&] {
    const bool valid = type == ZEM::IdentifyBlendsOptimiseChainTypeNo ||
                       type == ZEM::IdentifyBlendsOptimiseChainTypeForDelete;
    OptionSetRow<IdentifyBlendsOptions>(
        handle, options, result, valid, [type](IdentifyBlendsOptions& o) {
          o.SetOptimiseChainType(static_cast<ZEM::IdentifyBlendsOptimiseChainType>(type));
        });
    return 0;
  });
}

void ImplementationSessionQueries::IdentifyBlendsOptionsSetUseRadiusRatioForMutualDependency(
    ZEM::SessionHandle* handle, int options, bool on, ZEM::ResultType* result) {
  Guarded<int>("IdentifyBlendsOptionsSetUseRadiusRatioForMutualDependency", result, 0, [&] {
    OptionSetRow<IdentifyBlendsOptions>(
        handle, options, result, true,
        [on](IdentifyBlendsOptions& o) { o.SetUseRadiusRatioForMutualDependency(on); });
    return 0;
  });
}

// Takes one of two ways to the chains: the geometric recogniser when unlabelled chamfers are
// wanted and the session has profiles, the session's own operation otherwise. Which chamfers to
// look for comes from the options object, so unlike IdentifyBlends this call needs a valid options
// tag.
int ImplementationSessionQueries::IdentifyChamfers(ZEM::SessionHandle* handle,
                                                   const ZEM::Array<int>& entities,
                                                   ZEM::ChamferIdentifyType type, int options,
                                                   ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chains,
                                                   ZEM::ResultType* result) {
  return Guarded("IdentifyChamfers", result, 0, [&] {
    // Cleared before anything can refuse, so an early return leaves the host an empty list and not
    // the chains of a former call.
    chains.RemoveAll();
    const std::vector<int32_t> seeds = FrontArrays::ToVector<int32_t>(entities);
    ImplementationFrame frame(handle, result);
    for (int32_t seed : seeds) frame.Inputs().ProcessInputLithocoreTags(seed);
    Interaction* session = frame.GetSession();
    if (session == nullptr) return 0;
    const TagManager* tags = session->GetTagManager();
    // Tag 0 gets no special treatment here; it is looked up like any other number. The cast gives
    // null both for a tag that finds nothing and for an object of another kind.
    const auto* found =
        tags != nullptr
            ? dynamic_cast<const IdentifyChamfersOptions*>(tags->FindTaggedEntityFromTag(options))
            : nullptr;
    // A code other than success already in the frame's result also stops the call here, and the
    // general failure replaces it.
    if (frame.Result() != ZEM::ResultTypeSuccess || found == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    // Both flags are read out now because `found` is declared again in the branch below, where it
    // names the recogniser's chains and hides this pointer.
    const bool labelled = found->GetIdentifyLabelledChamfers();
    const bool unlabelled = found->GetIdentifyUnlabelledChamfers();
    const int kind = static_cast<int>(type);
    if (unlabelled && !session->GetProfiles().empty()) {
      // Unlabelled chamfers of a session with profiles come from the geometric recogniser, one
      // record per chain.
      if (kind == 2 || kind == 3) {
        // Types 2 and 3 are known but not served together with unlabelled chamfers, so they get
        // their own code. They must be tested before the range check that follows, which would
        // refuse them as unknown: type 3 gives NotApplicable, type 7 ObjectNotFound.
        frame.Result() = ZEM::ResultTypeNotApplicable;
        return 0;
      }
      if (kind != 0 && kind != 1) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return 0;
      }
      FeatureFinder finder(*session);
      FeatureFinder::ChamferChains found;
      finder.IdentifyChamfers(*session, seeds, type, std::set<int32_t>(), found, frame.Result());
      if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
      int counted = 0;
      for (const std::vector<ChamferDataUnit*>& chain : found) {
        // A chain that does not hold exactly one unit is left out and turns the result into a
        // failure, but the loop goes on. For chains of 1, 2 and 1 units the host gets two chains,
        // the count 2 and a failure code.
        if (chain.size() != 1 || chain.front() == nullptr) {
          frame.Result() = ZEM::ResultTypeFailure;
          continue;
        }
        ZEM::ChamferData record;
        chain.front()->PopulateChamferData(record);
        // The single record is wrapped in an array of its own, so both ways of IdentifyChamfers
        // hand out the same shape, a list of chains.
        ZEM::Array<ZEM::ChamferData> one;
        one.Add(record);
        chains.Add(one);
        ++counted;
      }
      return counted;
    }
    // The switch settles the chain setting and refuses unsuitable types in one place. The setting
    // turns false in one case only, type 1 with unlabelled chamfers wanted: type 1 with labelled
    // ones alone leaves it true, and so does type 0 with either flag.
    bool keepChains = true;
    switch (kind) {
      case 0:
        break;
      case 1:
        keepChains = !unlabelled;
        break;
      case 2:
      case 3:
        // Types 2 and 3 pass only when unlabelled chamfers are off. The refusal is stored without
        // returning, since the test after the switch catches it together with the default case.
        if (unlabelled) frame.Result() = ZEM::ResultTypeNotApplicable;
        break;
      default:
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        break;
    }
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    // Starts from the session's defaults, so settings other than the four assigned below keep the
    // session's values.
    EntityIdentifyChamfersOptions settings = session->GetDefaultEntityIdentifyChamfersOptions();
    settings.m_findGeometricChamfers = false;
    settings.m_identifyUnlabelledChamfers = unlabelled;
    settings.m_identifyLabelledChamfers = labelled;
    settings.m_keepChamferChains = keepChains;
    std::vector<int32_t> chamferFaces;
    std::vector<std::vector<ChamferDataUnit>> units;
    const uint64_t n = session->EntityIdentifyChamfers(seeds, type, settings, &chamferFaces, &units,
                                                       &frame.Result());
    ChainsToArrays(units, chains);
    return static_cast<int>(n);
  });
}

bool ImplementationSessionQueries::IdentifyChamfersOptionsGetIdentifyLabelledChamfers(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("IdentifyChamfersOptionsGetIdentifyLabelledChamfers", result, true, [&] {
    return OptionRow<IdentifyChamfersOptions>(
        handle, options, result, true,
        [](const IdentifyChamfersOptions& o) { return o.GetIdentifyLabelledChamfers(); }, true);
  });
}

bool ImplementationSessionQueries::IdentifyChamfersOptionsGetIdentifyUnlabelledChamfers(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("IdentifyChamfersOptionsGetIdentifyUnlabelledChamfers", result, true, [&] {
    return OptionRow<IdentifyChamfersOptions>(
        handle, options, result, true,
        [](const IdentifyChamfersOptions& o) { return o.GetIdentifyUnlabelledChamfers(); }, true);
  });
}

void ImplementationSessionQueries::IdentifyChamfersOptionsSetIdentifyLabelledChamfers(
    ZEM::SessionHandle* handle, int options, bool on, ZEM::ResultType* result) {
  Guarded<int>("IdentifyChamfersOptionsSetIdentifyLabelledChamfers", result, 0, [&] {
    OptionSetRow<IdentifyChamfersOptions>(
        handle, options, result, true,
        [on](IdentifyChamfersOptions& o) { o.SetIdentifyLabelledChamfers(on); }, true);
    return 0;
  });
}

// IdentifyChamfers reads this flag to choose between the recogniser and the session's operation,
// so setting it can change which types are accepted and whether the returned count is the chains
// added or the number the session reports.
void ImplementationSessionQueries::IdentifyChamfersOptionsSetIdentifyUnlabelledChamfers(
    ZEM::SessionHandle* handle, int options, bool on, ZEM::ResultType* result) {
  Guarded<int>("IdentifyChamfersOptionsSetIdentifyUnlabelledChamfers", result, 0, [&] {
    OptionSetRow<IdentifyChamfersOptions>(
        handle, options, result, true,
        [on](IdentifyChamfersOptions& o) { o.SetIdentifyUnlabelledChamfers(on); }, true);
    return 0;
  });
}

}  // namespace ZEMUNIT015
