// Blend and chamfer identification through the toolkit, filtered into chains with each kept
// face's detail record, and the calls that label faces as blends or chamfers.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <set>

#include "kernel/LXUtils.h"
#include "toolkit/KWMBlendIdentifyResult.h"
#include "toolkit/KWMBlendUndersRequest.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

using kwmdetail::Options1;
using kwmdetail::ScopedCallJournal;
using kwmdetail::TakeArray;

namespace {

// The face's coincident faces, or the face alone when there are none or the call fails.
std::vector<int32_t> CoincidentOrSelf(ZEM::Version version, int32_t face) {
  std::vector<int32_t> faces;
  KWMUtils::FaceAskCoincident(version, face, &faces, nullptr);
  if (faces.empty()) faces.push_back(face);
  return faces;
}

// Identification options of the nested questions: everything identified, mutually dependent
// blends included (this is what ends the recursion through the mutual-dependence test).
KWMIdentifyBlendsOptions NestedOptions(ZEM::Version version, double distance) {
  return KWMIdentifyBlendsOptions(version, distance, true, true, true, false, KWM_convexity_any_c,
                                  0, nullptr, 0, false, 51130);
}

std::vector<int32_t> FaceList(const KWM_face_list_s& list) {
  // A null array or a count of zero or less gives an empty list, so callers can loop without
  // checks. The face numbers are copied and stay usable after the toolkit record is released.
  if (!list.faces || list.n_faces <= 0) return {};
  return std::vector<int32_t>(list.faces, list.faces + list.n_faces);
}

// Details run parallel to the faces of a chain: position 2 is the record of the chain's third
// face. With n_details at 2, position 2 gives null instead of reading past the end. The chain
// index is not checked here, so it must be below the record's chain count. The returned pointer
// refers to memory of the record and dies with it.
const KWM_blend_data_s* DetailOf(const KWM_FACE_identify_blends_r_s& record, int32_t chain,
                                 int32_t position) {
  if (!record.details) return nullptr;
  const KWM_blend_details_s& details = record.details[chain];
  if (!details.details || position >= details.n_details) return nullptr;
  return &details.details[position];
}

bool NonVariationalComplex(ZEM::Version version, int32_t face) {
  return KWMUtils::TopolHasNonVariationalComplexFeature(version, face);
}

// A single matching face in any of the detail's face sets is enough. A face without a detail
// record or without face sets counts as not held, so it is not dropped on this ground.
bool UndersHeldNonVariational(ZEM::Version version, const KWM_blend_data_s* detail) {
  if (!detail || !detail->face_sets) return false;
  for (int32_t g = 0; g < detail->n_face_sets; ++g)
    for (int32_t under : FaceList(detail->face_sets[g]))
      if (NonVariationalComplex(version, under)) return true;
  return false;
}

// The geometry class is asked first, so the toolkit is only called for cylinders. A failed toolkit
// call answers false, which means the face is kept by the filter.
bool IsCylindricalLayerFace(ZEM::Version version, int32_t face) {
  LXUtils lx;
  if (lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_cyl)
    return false;
  KWM_options_s options = Options1(version);
  KWM_logical_t answer = 0;
  return KWM_FACE_is_layer_face(face, &options, &answer) == 0 && answer == 1;
}

// Decides whether one identified face stays in its chain. Every test can only reject, and the
// layer test comes last, so a mutually dependent blend that is let through can still be dropped
// there.
bool Survives(const KWMIdentifyBlendsOptions& options, int32_t face,
              const KWM_blend_data_s* detail) {
  LXUtils lx;
  if (!lx.EntityIsFace(face)) return false;
  const ZEM::Version version = options.m_version;
  if (NonVariationalComplex(version, face) || UndersHeldNonVariational(version, detail))
    return false;
  // This test starts further identifications through FaceIsMutuallyDependentBlend. Those run with
  // mutually dependent blends included, so they skip this branch and the nesting stops.
  if (!options.m_includeMutuallyDependentBlends &&
      KWMUtils::FaceIsMutuallyDependentBlend(
          KWMBlendUndersRequest{version, options.m_distance, true, true}, face)) {
    // A mutually dependent blend is dropped by default. It stays only when the options ask for the
    // extra test and KeepMutuallyDependentBlend then accepts it.
    if (!options.m_keptBlendTest ||
        !KWMUtils::KeepMutuallyDependentBlend(version, face, options.m_distance,
                                              options.m_attDef, options.m_fieldName,
                                              options.m_fieldIndex))
      return false;
  }
  return !IsCylindricalLayerFace(version, face);
}

bool IsBlendOrTorusClass(int32_t face) {
  LXUtils lx;
  const int32_t geometry = lx.EntityAskGeometryClass(face);
  return geometry == LX_CLASS_cyl || geometry == LX_CLASS_torus;
}

// The chamfer identification of one face; the result is released by the caller's scope.
class ChamferResult {
 public:
  // Runs on every return path of the callers, including after a failed identification. The record
  // starts zeroed, so its fields are defined even if the toolkit wrote nothing. Pass this object
  // by reference, as a copy would release the same record twice.
  ~ChamferResult() { KWM_FACE_identify_chamfers_r_f(&m_record); }
  KWM_FACE_identify_chamfers_r_s m_record{};
};

int32_t IdentifyChamfers(ZEM::Version version, int32_t face, bool details,
                         ChamferResult& result) {
  KWM_FACE_identify_chamfers_o_s options{1, KWMUtils::ToolkitVersion(version), 50463, 1e-6,
                                         static_cast<KWM_logical_t>(details ? 1 : 0), 0, 0.0};
  const int faces[1] = {face};
  return KWM_FACE_identify_chamfers(1, faces, KWM_identify_is_blend_c, &options, &result.m_record);
}

}  // namespace

// Makes one toolkit call for all faces, then filters each chain face by face through Survives. The
// return value counts surviving faces over all chains: chains of 3 and 2 faces that lose one each
// give 2 + 1 = 3. Survivors are appended to kept, which is not cleared first. An empty face list
// returns 0 before any output is touched.
uint64_t KWMUtils::FaceIdentifyBlends(const KWMIdentifyBlendsOptions& options,
                                      const std::vector<int32_t>& faces, int32_t kind,
                                      KWMBlendIdentifyResult* result, std::vector<int32_t>* kept,
                                      ZEM::ResultType* code) {
  if (faces.empty()) return 0;
  KWMBlendIdentifyResult local;
  // A caller that passes result also takes over the toolkit memory in it and must release it with
  // FreeBlendIdentifyResult, after its last use of the detail pointers.
  KWMBlendIdentifyResult& record = result ? *result : local;

  KWM_FACE_identify_blends_o_s raw{};
  raw.format = 4;
  raw.version = ToolkitVersion(options.m_version);
  raw.convexity = options.m_optionCode;
  raw.details = 1;
  raw.identify_chamfers = options.m_toolkitFlag ? 1 : 0;
  raw.labelled = options.m_identifyLabelledBlends ? 1 : 0;
  raw.unlabelled = options.m_identifyUnlabelledBlends ? 1 : 0;
  raw.distance = options.m_distance;
  raw.chain_code = 51130;
  int32_t status = 0;
  {
    // The inner block confines the journal object to the toolkit call, so it is gone before the
    // filtering below starts nested identifications that create their own.
    ScopedCallJournal journal("KWM_FACE_identify_blends", kwmdetail::VerboseToolkitJournalling());
    status = KWM_FACE_identify_blends(static_cast<int>(faces.size()), faces.data(), kind, &raw,
                                      &record.m_record);
  }
  uint64_t count = 0;
  if (status == 0) {
    const KWM_FACE_identify_blends_r_s& toolkit = record.m_record;
    for (int32_t chain = 0; toolkit.chains && chain < toolkit.n_chains; ++chain) {
      const std::vector<int32_t> chainFaces = FaceList(toolkit.chains[chain]);
      std::vector<int32_t> keptFaces;
      std::vector<const KWM_blend_data_s*> keptDetails;
      for (size_t i = 0; i < chainFaces.size(); ++i) {
        // The detail is looked up with the index in the unfiltered chain. The index in keptFaces
        // would be wrong as soon as one earlier face had been dropped.
        const KWM_blend_data_s* detail = DetailOf(toolkit, chain, static_cast<int32_t>(i));
        if (!Survives(options, chainFaces[i], detail)) continue;
        keptFaces.push_back(chainFaces[i]);
        // A null detail is stored too, which keeps both vectors the same length and index i of one
        // matching index i of the other.
        keptDetails.push_back(detail);
      }
      count += keptFaces.size();
      if (kept) kept->insert(kept->end(), keptFaces.begin(), keptFaces.end());
      // Must follow the count and the copy into kept, because the vectors are moved away here.
      // Chains with no survivors are skipped, so positions in the result can differ from the
      // toolkit's: if chain 1 of 0, 1, 2 is emptied, toolkit chain 2 comes second.
      if (result && !keptFaces.empty())
        BlendResultAppendChain(record, std::move(keptFaces), std::move(keptDetails));
    }
  }
  if (!result) FreeBlendIdentifyResult(local);
  if (code) *code = status == 0 ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
  // A failed toolkit call also yields 0; only code tells it apart from a search that kept nothing.
  return count;
}

// Asks the toolkit directly and does not apply Survives, so a face that FaceIdentifyBlends filters
// out can still be a blend here. A failed call answers false.
bool KWMUtils::FaceIsBlend(ZEM::Version version, int32_t face) {
  // The values are matched to fields by position, so this list depends on the declaration order of
  // the options struct.
  KWM_FACE_identify_blends_o_s raw{
      4, ToolkitVersion(version), KWM_convexity_any_c, 1, 0, 1, 0, 1e-8, 51130};
  KWM_FACE_identify_blends_r_s record{};
  const int faces[1] = {face};
  int32_t status = 0;
  {
    ScopedCallJournal journal("KWM_FACE_identify_blends", kwmdetail::VerboseToolkitJournalling());
    status = KWM_FACE_identify_blends(1, faces, KWM_identify_is_blend_c, &raw, &record);
  }
  // Released on failure too: the toolkit may have filled part of the record.
  const bool answer = status == 0 && record.n_chains > 0;
  KWM_FACE_identify_blends_r_f(&record);
  return answer;
}

// Collects the face sets recorded for the surviving blends, one group per set. The groups are
// copies, so they outlast the release at the end. When no blend survives, unders keeps what the
// caller had in it.
void KWMUtils::FaceAskBlendUnders(const KWMBlendUndersRequest& request, int32_t face,
                                  std::vector<std::vector<int32_t>>& unders) {
  const std::vector<int32_t> seeds =
      request.firstFlag ? CoincidentOrSelf(request.version, face) : std::vector<int32_t>{face};
  KWMBlendIdentifyResult result;
  InitResultRecord(result);
  const uint64_t count = FaceIdentifyBlends(NestedOptions(request.version, request.distance), seeds,
                                            KWM_identify_is_blend_c, &result, nullptr, nullptr);
  if (count > 0) {
    unders.clear();
    for (const std::vector<int32_t>& chain : result.m_chains)
      for (int32_t blend : chain) {
        auto entry = result.m_details.find(blend);
        // Without a detail record there are no face sets to read, so the blend adds no group.
        if (entry == result.m_details.end() || !entry->second) continue;
        const KWM_blend_data_s& detail = *entry->second;
        for (int32_t g = 0; detail.face_sets && g < detail.n_face_sets; ++g) {
          const std::vector<int32_t> group = FaceList(detail.face_sets[g]);
          if (!request.secondFlag) {
            unders.push_back(group);
            continue;
          }
          // Each face is replaced by its coincident faces within the same group, so the number and
          // order of groups do not change. If CoincidentOrSelf gives {7, 12} for 7 and {9} for 9,
          // the group {7, 9} becomes {7, 12, 9}. Duplicates are not removed.
          std::vector<int32_t> expanded;
          for (int32_t under : group) {
            const std::vector<int32_t> coincident = CoincidentOrSelf(request.version, under);
            expanded.insert(expanded.end(), coincident.begin(), coincident.end());
          }
          unders.push_back(std::move(expanded));
        }
      }
  }
  FreeBlendIdentifyResult(result);
}

// Looks for a loop of dependence: a blend among the faces under this one that in turn has this
// face among its own unders. If face 10 lies on 20 and 30, and 20 is a blend lying on 10, face 10
// is a match. With firstFlag set, the match must also pass the label checks in the loop below.
bool KWMUtils::FaceIsMutuallyDependentBlend(const KWMBlendUndersRequest& request, int32_t face) {
  if (!IsBlendOrTorusClass(face)) return false;
  const std::vector<int32_t> coincident = CoincidentOrSelf(request.version, face);
  // The first flag is off because the loop below already visits the coincident faces one by one.
  // The second is on so that unders are compared with their coincident faces included.
  const KWMBlendUndersRequest nested{request.version, request.distance, false, true};
  // The set removes duplicates, since several coincident faces can share the same unders.
  std::set<int32_t> candidates;
  for (int32_t c : coincident) {
    if (!IsBlendOrTorusClass(c)) continue;
    std::vector<std::vector<int32_t>> groups;
    FaceAskBlendUnders(nested, c, groups);
    for (const std::vector<int32_t>& group : groups) candidates.insert(group.begin(), group.end());
  }
  if (candidates.empty()) return false;

  KWMBlendIdentifyResult result;
  InitResultRecord(result);
  FaceIdentifyBlends(NestedOptions(request.version, request.distance),
                     std::vector<int32_t>(candidates.begin(), candidates.end()),
                     KWM_identify_is_blend_c, &result, nullptr, nullptr);
  // Asked once, only when a candidate blend needs it.
  int coincidentBlend = -1;
  bool answer = false;
  for (const std::vector<int32_t>& chain : result.m_chains) {
    for (int32_t b : chain) {
      std::vector<std::vector<int32_t>> groups;
      FaceAskBlendUnders(nested, b, groups);
      std::vector<int32_t> bUnders;
      FlattenVectorRecords(groups, bUnders);
      if (std::find(bUnders.begin(), bUnders.end(), face) == bUnders.end()) continue;
      bool qualifies = !request.firstFlag;
      if (!qualifies) {
        if (coincidentBlend < 0)
          coincidentBlend = std::any_of(coincident.begin(), coincident.end(), [&](int32_t c) {
            return FaceIsBlend(request.version, c);
          });
        // With firstFlag set, a match counts at once if FaceIsBlend is false for all the
        // coincident faces of the tested face. Otherwise the blend found, or a face coincident
        // with it, must itself pass FaceIsBlend.
        qualifies = coincidentBlend == 0;
      }
      if (!qualifies) {
        const std::vector<int32_t> d = CoincidentOrSelf(request.version, b);
        qualifies = std::any_of(d.begin(), d.end(),
                                [&](int32_t x) { return FaceIsBlend(request.version, x); });
      }
      if (qualifies) answer = true;
    }
    // Leaves the loop instead of returning, so that the result record is still released below.
    if (answer) break;
  }
  FreeBlendIdentifyResult(result);
  return answer;
}

bool KWMUtils::FaceIdentifyChamfers(ZEM::Version version, int32_t face, ZEM::ResultType* code) {
  if (code) *code = ZEM::ResultTypeSuccess;
  ChamferResult result;
  if (IdentifyChamfers(version, face, false, result) != 0) {
    if (code) *code = ZEM::ResultTypeFailure;
    return false;
  }
  return result.m_record.n_chains > 0;
}

// Returns true whenever a chain is found, but fills the outputs only for exactly one chain holding
// exactly one face. Two chains give true with groups, groupValues, kindCode and values unchanged.
// The vectors are appended to, not cleared.
bool KWMUtils::FaceIdentifyChamfersFull(ZEM::Version version, int32_t face,
                                        std::vector<std::vector<int32_t>>& groups,
                                        std::vector<int32_t>& groupValues, int32_t& kindCode,
                                        std::vector<double>& values, ZEM::ResultType* code) {
  if (code) *code = ZEM::ResultTypeSuccess;
  ChamferResult result;
  if (IdentifyChamfers(version, face, true, result) != 0) {
    if (code) *code = ZEM::ResultTypeFailure;
    return false;
  }
  const KWM_FACE_identify_chamfers_r_s& record = result.m_record;
  if (record.n_chains == 1 && record.chains && record.chains[0].n_faces == 1) {
    const KWM_blend_data_s* detail = DetailOf(record, 0, 0);
    if (detail) {
      for (int32_t g = 0; detail->face_sets && g < detail->n_face_sets; ++g) {
        groups.push_back(FaceList(detail->face_sets[g]));
        // When orientations exist, each call adds one value per group in step with groups. Without
        // them groupValues gets nothing, so check its size before indexing it by group.
        if (detail->orientations) groupValues.push_back(detail->orientations[g]);
      }
      kindCode = detail->parameter_type;
      for (int32_t i = 0; detail->parameters && i < detail->n_parameters; ++i)
        values.push_back(detail->parameters[i]);
    }
  }
  return record.n_chains > 0;
}

void KWMUtils::FaceSetBlend(ZEM::Version version, int32_t face, const KWM_blend_data_s& data,
                            ZEM::ResultType& code) {
  code = ZEM::ResultTypeSuccess;
  KWM_options_s options = Options1(version);
  ScopedCallJournal journal("KWM_FACE_set_blend");
  if (KWM_FACE_set_blend(face, &data, &options) != 0) code = ZEM::ResultTypeFailure;
}

void KWMUtils::FaceUnsetBlends(ZEM::Version version, const std::vector<int32_t>& faces,
                               ZEM::ResultType& code) {
  // With no faces the toolkit is not called and code keeps the caller's value.
  if (faces.empty()) return;
  code = ZEM::ResultTypeSuccess;
  KWM_options_s options = Options1(version);
  ScopedCallJournal journal("KWM_FACE_unset_blends");
  if (KWM_FACE_unset_blends(static_cast<int>(faces.size()), faces.data(), &options) != 0)
    code = ZEM::ResultTypeFailure;
}

void KWMUtils::FaceSetChamfer(ZEM::Version version, int32_t face, const KWM_chamfer_data_s& data,
                              ZEM::ResultType* code) {
  if (code) *code = ZEM::ResultTypeSuccess;
  KWM_options_s options = Options1(version);
  ScopedCallJournal journal("KWM_FACE_set_chamfer");
  const int32_t status = KWM_FACE_set_chamfer(face, &data, &options);
  // Translates the toolkit status into a specific result, where the other labelling calls here
  // report a plain failure.
  if (status != 0 && code) *code = ResultFromKWMError(status);
}

void KWMUtils::FaceUnsetChamfers(ZEM::Version version, const std::vector<int32_t>& faces,
                                 ZEM::ResultType* code) {
  if (code) *code = ZEM::ResultTypeSuccess;
  KWM_options_s options = Options1(version);
  ScopedCallJournal journal("KWM_FACE_unset_chamfers");
  // The toolkit call stands before the test of code, so the labels are removed even when the
  // caller passes no code.
  if (KWM_FACE_unset_chamfers(static_cast<int>(faces.size()), faces.data(), &options) != 0 &&
      code)
    *code = ZEM::ResultTypeFailure;
}

size_t KWMUtils::ChamferResultCount(const KWMBlendIdentifyResult& result) {
  return result.m_chains.size();
}

void KWMUtils::ChamferResultFaces(const KWMBlendIdentifyResult& result, std::vector<int32_t>& out,
                                  size_t chain) {
  // An index past the last chain leaves out as it was.
  if (chain < result.m_chains.size()) out = result.m_chains[chain];
}

// Null means either that the face is not in the result or that it was kept without a detail
// record. A non-null pointer is valid only until the result is released.
const KWM_blend_data_s* KWMUtils::ChamferResultEntry(const KWMBlendIdentifyResult& result,
                                                     int32_t face) {
  auto entry = result.m_details.find(face);
  return entry == result.m_details.end() ? nullptr : entry->second;
}

}  // namespace ZEMUNIT015
