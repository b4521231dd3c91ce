// Single toolkit items: construction references, item classes, edge offsets and relation repair
// of entities, body disjoin, the identification report and the corner feature and joint that
// sheet-metal faces share.
#include <lithocore/lx.h>

#include "foundation/Tolerances.h"
#include "kernel/KernelReport.h"
#include "kernel/LXUtils.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMBlendIdentifyResult.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

using kwmdetail::FreeArray;
using kwmdetail::Options1;
using kwmdetail::ScopedCallJournal;
using kwmdetail::TakeArray;

namespace {

// Wraps single toolkit queries and changes, turning C arrays and return codes into vectors, flags
// and result values. The cref queries go through AskList or AskValue, which write the caller's
// result only on failure, so it must be preset. The class tests all rest on ItemAskClass, compared
// with this constant or a class token. The two corner lookups find a joint's inner and outer faces
// and pass them to SharedComplexFeature, while FeatAskPlatesAndJoints goes the other way, from a
// feature to its plates and joint.
constexpr int32_t kUnknownItem = 500;

// A list query of an item: the count, the list replaced on success, 5 on failure only.
template <typename Call>
int32_t AskList(int32_t item, const KWM_options_s* options, std::vector<int32_t>* out,
                ZEM::ResultType* result, Call call) {
  int count = 0;
  int* array = nullptr;
  const int32_t code = call(item, options, &count, &array);
  // Taken before the code is checked, so an array handed out by a failing call is freed too.
  std::vector<int32_t> found = TakeArray(count, array);
  if (code != 0) {
    if (result) *result = ZEM::ResultTypeFailure;
    return 0;
  }
  // A null out still gets the count as return value; on failure the caller's list keeps its old
  // contents.
  if (out) *out = std::move(found);
  return count;
}

template <typename Call>
int32_t AskValue(ZEM::Version version, int32_t item, ZEM::ResultType* result, Call call) {
  KWM_options_s options = Options1(version);
  int value = 0;
  // A returned 0 may be a failure or a real value; only result tells them apart.
  if (call(item, &options, &value) != 0) {
    if (result) *result = ZEM::ResultTypeFailure;
    return 0;
  }
  return value;
}

// The one complex feature owning both faces, or 0.
int32_t SharedComplexFeature(FeatureMultipleBodyParameters& params, int32_t inner, int32_t outer) {
  // A face that was not found arrives as 0 and ends the search before any query.
  if (inner == 0 || outer == 0) return 0;
  std::vector<int32_t> a;
  std::vector<int32_t> b;
  KWMUtils::TopolAskFeatsOfType(params.m_version, inner, KWM_feat_complex_c, params, a);
  KWMUtils::TopolAskFeatsOfType(params.m_version, outer, KWM_feat_complex_c, params, b);
  // Ambiguity counts as no match: lists {7} and {7} give 7, but {7, 9} and {7} give 0.
  return a.size() == 1 && b.size() == 1 && a[0] == b[0] ? a[0] : 0;
}

}  // namespace

int32_t KWMUtils::CrefAskEntities(ZEM::Version version, int32_t cref, std::vector<int32_t>* out,
                                  ZEM::ResultType* result) {
  KWM_options_s options = Options1(version);
  return AskList(cref, &options, out, result, KWM_CREF_ask_entities);
}

int32_t KWMUtils::CrefAskIdentifier(ZEM::Version version, int32_t cref, ZEM::ResultType* result) {
  return AskValue(version, cref, result, KWM_CREF_ask_identifier);
}

int32_t KWMUtils::CrefAskType(ZEM::Version version, int32_t cref, ZEM::ResultType* result) {
  return AskValue(version, cref, result, KWM_CREF_ask_type);
}

int32_t KWMUtils::EntityAskCrefs(ZEM::Version version, int32_t entity, KWM_options_s* options,
                                 std::vector<int32_t>* out, ZEM::ResultType* result) {
  KWM_options_s local = Options1(version);
  KWM_options_s* used = options ? options : &local;
  // A caller's own options are modified too: their version word is overwritten, the other fields
  // stay.
  kwmdetail::WriteVersion(version, used);
  return AskList(entity, used, out, result, KWM_ENTITY_ask_crefs);
}

bool KWMUtils::ItemIs(ZEM::Version version, int32_t item) {
  return ItemAskClass(version, item) != kUnknownItem;
}

bool KWMUtils::ItemIsOfClass(ZEM::Version version, int32_t item, int32_t itemClass) {
  return ItemAskClass(version, item) == itemClass;
}

bool KWMUtils::ItemIsPlate(ZEM::Version version, int32_t item) {
  return ItemIsOfClass(version, item, KWM_CLASS_plate);
}

bool KWMUtils::ItemIsConnector(ZEM::Version version, int32_t item) {
  return ItemIsOfClass(version, item, KWM_CLASS_joint);
}

bool KWMUtils::ItemIsFeature(ZEM::Version version, int32_t item) {
  return ItemIsOfClass(version, item, KWM_CLASS_feat);
}

bool KWMUtils::EntityAskEdgeOffsets(ZEM::Version version, int32_t entity,
                                    KWMEdgeOffsetArray& out) {
  KWM_options_s options = Options1(version);
  int count = 0;
  KWM_edge_offset_s* records = nullptr;
  const int32_t code = KWM_ENTITY_ask_edge_offsets(entity, &options, &count, &records);
  // Count and records are stored before the code is judged, so out changes even when false is
  // returned. The records are passed on, not freed here.
  out.count = count;
  out.records = records;
  return code == 0;
}

bool KWMUtils::EntityHasAttribs(int32_t entity, int32_t attDef) {
  // The kernel hands the list out with the count; it refuses a call without a place for it.
  std::vector<int32_t> attribs;
  return LXUtils().EntityAskAttribs(entity, attDef, attribs) && !attribs.empty();
}

bool KWMUtils::EntityRepairRelations(ZEM::Version version, const std::vector<int32_t>& entities,
                                     KWM_options_s* options, std::vector<int32_t>& flags,
                                     ZEM::ResultType& result) {
  // One byte per entity, in the order of entities; the toolkit writes through the raw pointer, so
  // the size must match the count passed below.
  std::vector<KWM_logical_t> repaired(entities.size(), 0);
  if (entities.empty()) {
    result = ZEM::ResultTypeObjectNotFound;
    return false;
  }
  kwmdetail::WriteVersion(version, options);
  int32_t code = 0;
  {
    ScopedCallJournal journal("KWM_ENTITY_repair_relations");
    code = KWM_ENTITY_repair_relations(static_cast<int>(entities.size()), entities.data(),
                                       options, repaired.data());
  }
  if (code != 0) {
    result = ZEM::ResultTypeFailure;
    return false;
  }
  // Flags are replaced only on success, and result is not written then. Bytes {0, 1, 0} give flags
  // {0, 1, 0} and true; {0, 0} gives two zeros and false, so false alone does not mean failure.
  flags.clear();
  bool any = false;
  for (KWM_logical_t byte : repaired) {
    flags.push_back(byte != 0 ? 1 : 0);
    any = any || byte != 0;
  }
  return any;
}

bool KWMUtils::BodyDisjoin(const ZEMBody& body, const KWM_options_s* options,
                           std::vector<int32_t>& out) {
  int count = 0;
  int* bodies = nullptr;
  int32_t code = 0;
  {
    ScopedCallJournal journal("KWM_BODY_disjoin");
    code = KWM_BODY_disjoin(body.GetTag(), options, &count, &bodies);
  }
  std::vector<int32_t> found = TakeArray(count, bodies);
  if (code != 0) return false;
  // Appends to what the caller already has, and leaves out untouched on failure. The options go
  // through as given, with no version written.
  out.insert(out.end(), found.begin(), found.end());
  return true;
}

bool KWMUtils::ReportClear() {
  int tag = -1;
  // Without an identified report there is no tag to clear, so the call ends here with false.
  if (KWM_REPORT_identify(&tag) != 0) return false;
  return LXUtils().ReportClear(tag);
}

bool KWMUtils::ReportIdentifyRecords(KernelReport& report) {
  int tag = -1;
  KWM_REPORT_identify(&tag);
  LXUtils lx;
  LX_REPORT_r_s record{};
  const bool read = lx.ReportAsk(tag, record);
  // The copy has to come before the release of the record's contents. Both run even after a failed
  // read, when the zeroed start of the record gives them defined fields.
  CopyKernelReport(report, record);
  LX_REPORT_r_f(&record);
  return read;
}

const char* KWMUtils::ModuleName() { return "ZEMUNIT015"; }

int32_t KWMUtils::JointFindCornerFeature(int32_t joint, FeatureMultipleBodyParameters& params) {
  int32_t plate1 = 0, plate2 = 0;
  // For joint 0 both plates stay 0 and the search goes on with them; faces left at 0 then yield
  // feature 0.
  if (joint != 0) JointAskPlates(params.m_version, joint, plate1, &plate2, nullptr);
  int32_t inner = 0, outer = 0;
  std::vector<int32_t> edges;
  JointFindInnerAndOuterFaces(params.m_version, plate1, plate2, inner, outer, edges);
  return SharedComplexFeature(params, inner, outer);
}

int32_t KWMUtils::JointFacesFeature(ZEM::Version version, int32_t plate1, int32_t plate2,
                                    FeatureMultipleBodyParameters& params, int32_t* innerOut,
                                    int32_t* outerOut) {
  int32_t inner = 0, outer = 0;
  std::vector<int32_t> edges;
  // The face search uses the version argument, whereas the feature lookup below uses
  // params.m_version.
  JointFindInnerAndOuterFaces(version, plate1, plate2, inner, outer, edges);
  const int32_t feature = SharedComplexFeature(params, inner, outer);
  // The face outputs are written only when a shared feature exists, so callers must preset them.
  if (feature != 0) {
    if (innerOut) *innerOut = inner;
    if (outerOut) *outerOut = outer;
  }
  return feature;
}

int32_t KWMUtils::FeatAskPlatesAndJoints(int32_t feature, FeatureMultipleBodyParameters& params,
                                         std::vector<int32_t>* plates) {
  const ZEM::Version version = params.m_version;
  std::vector<int32_t> unders;
  FeatAskUnders(feature, params, unders, nullptr);
  KWM_options_s options = Options1(version);
  int32_t found[2] = {0, 0};
  for (int32_t under : unders) {
    KWM_logical_t layer = 0;
    // Zero tags, failed queries and faces that are not layer faces are passed over without ending
    // the search.
    if (under == 0 || KWM_FACE_is_layer_face(under, &options, &layer) != 0 || layer != 1) continue;
    int plate = 0;
    if (KWM_FACE_ask_plate(under, &options, &plate) != 0 || plate == 0) continue;
    // Several faces may lie on one plate: faces on plates 11, 11, 12 give the pair {11, 12}. Plate
    // 0 was dropped above, so an empty slot cannot match here.
    if (plate == found[0] || plate == found[1]) continue;
    if (found[0] == 0) {
      found[0] = plate;
    } else if (found[1] == 0) {
      found[1] = plate;
    } else {
      // A third distinct plate leaves no unique pair; plates 11, 12, 13 clear both slots and the
      // method returns 0.
      found[0] = found[1] = 0;
      break;
    }
  }
  if (found[0] == 0 || found[1] == 0) return 0;
  int32_t joint = 0;
  std::vector<int32_t> joints;
  PlateAskJoints(version, found[0], &joints, nullptr);
  for (int32_t candidate : joints) {
    int32_t p1 = 0, p2 = 0;
    JointAskPlates(version, candidate, p1, &p2, nullptr);
    // The joint may list its plates in either order, so both are tried; the first matching joint
    // wins.
    if ((p1 == found[0] && p2 == found[1]) || (p1 == found[1] && p2 == found[0])) {
      joint = candidate;
      break;
    }
  }
  // The pair is appended even when no joint links the plates, so a return of 0 can come with two
  // new entries.
  if (plates) plates->insert(plates->end(), found, found + 2);
  return joint;
}

bool KWMUtils::SnapshotEntryEqual(const KWM_blend_data_s* a, const KWM_blend_data_s* b) {
  // Two null entries count as different, not equal.
  if (!a || !b) return false;
  if (a->n_parameters != b->n_parameters) return false;
  if (a->n_parameters > 0 && (!a->parameters || !b->parameters)) return false;
  for (int32_t i = 0; i < a->n_parameters; ++i)
    if (!DoubleEqual(a->parameters[i], b->parameters[i])) return false;
  // Face sets are compared by number only, not by their contents.
  return a->parameter_type == b->parameter_type && a->n_face_sets == b->n_face_sets;
}

}  // namespace ZEMUNIT015
