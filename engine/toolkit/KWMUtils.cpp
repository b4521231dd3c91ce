// The toolkit call frame (versions, result codes), the code conversions and the toolkit's body
// and face calls that need no mutex.
#include "toolkit/KWMUtils.h"

#include <zem/StaticData.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "kernel/LXUtils.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

namespace kwmdetail {

// Asked anew by each wrapper that passes the setting to its journal; nothing is cached here.
bool VerboseToolkitJournalling() { return ZEM::StaticData::IsVerbodyKWMJournalling(); }

}  // namespace kwmdetail

using kwmdetail::ScopedCallJournal;
using kwmdetail::WriteVersion;

namespace {

// The process-wide override of the toolkit version; -1 for none.
int32_t g_versionOverride = -1;
// Kept apart from the value, because -1 alone could mean either not yet read or read and absent.
bool g_versionOverrideRead = false;

// Leading decimal digits after an optional sign, clamped to 32 bits; no digits give 0.
int32_t ParseOverride(const char* text) {
  // strtol sets errno on overflow but never clears it, so a stale ERANGE would otherwise distort
  // the tests below.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // No digits were consumed. The 0 returned here is still an override, since only -1 stands for
  // none.
  if (end == text) return 0;
  // Both tests are needed: where long has 64 bits, 3000000000 parses without error and is caught
  // by the comparison; where it has 32, strtol itself stops at the limit and reports ERANGE.
  if (value > INT32_MAX || (errno == ERANGE && value > 0)) return INT32_MAX;
  if (value < INT32_MIN || (errno == ERANGE && value < 0)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Reads the environment variable once, on the first ToolkitVersion call; later changes to it go
// unnoticed. An unset or empty variable leaves the override at -1, and so does the text "-1".
void ReadVersionOverride() {
  if (g_versionOverrideRead) return;
  g_versionOverrideRead = true;
  const char* text = std::getenv("ZEM_DEBUG_KWM_VERSION");
  if (text && *text) g_versionOverride = ParseOverride(text);
}

// Maps API versions from atLeast upwards to one toolkit version, up to the bound of the row above
// it.
struct VersionRow {
  int32_t atLeast;
  int32_t toolkit;
};

// Tried from the top; not monotonic (13.05 to 13.07 lie above 14.00).
constexpr VersionRow kVersionTable[] = {
    {ZEM::Version_15_02, 300004}, {ZEM::Version_15_00, 300000}, {ZEM::Version_14_00, 290000},
    {ZEM::Version_13_05, 290100}, {ZEM::Version_13_02, 290000}, {ZEM::Version_13_00, 280100},
    {ZEM::Version_12_00, 280000}, {ZEM::Version_11_00, 270000}, {ZEM::Version_10_00, 260000},
    {ZEM::Version_08_00, 70000},  {ZEM::Version_07_02, 60001},  {ZEM::Version_07_00, 60000},
    {ZEM::Version_06_00, 50000},  {ZEM::Version_05_00, 40000},  {ZEM::Version_04_01, 30100},
    {ZEM::Version_04_00, 30000},  {ZEM::Version_03_00, 20000},  {ZEM::Version_02_02, 10300},
    {ZEM::Version_02_01, 10201},  {ZEM::Version_02_00, 10200},
};

// Pairs a toolkit error code with the number of the engine result it becomes.
struct ErrorRow {
  int32_t error;
  int32_t result;
};

// Searched from the front for an exact match, so the ascending order only helps the reader. The
// second number is cast straight to ZEM::ResultType and must therefore be one of its values.
constexpr ErrorRow kErrorTable[] = {
    {18001, 80}, {18026, 78}, {18027, 67},  {18028, 70}, {18034, 68}, {18036, 73},  {18037, 74},
    {18039, 75}, {18047, 50}, {18048, 137}, {18061, 44}, {18062, 89}, {18066, 100}, {18068, 99},
    {18500, 64}, {18502, 55}, {18505, 52},  {18507, 81}, {18508, 69}, {18509, 76},  {18510, 71},
    {18511, 97}, {18515, 95}, {18519, 63},  {18520, 65}, {18521, 79}, {18522, 77},  {18523, 72},
    {18524, 61}, {18525, 66}, {18531, 62},  {18555, 96},
};

// Engine joint axis values 0 to 4 in order; not ascending.
constexpr int32_t kJointAxisCodes[] = {50660, 50661, 50664, 50662, 50665};

}  // namespace

int32_t KWMUtils::ToolkitVersion(ZEM::Version version) {
  ReadVersionOverride();
  if (g_versionOverride != -1) return g_versionOverride;
  const int32_t api = static_cast<int32_t>(version);
  for (const VersionRow& row : kVersionTable)
    if (api >= row.atLeast) return row.toolkit;
  // Versions below 2.00 fall through the table; of these only 1.02 has a toolkit version, and the
  // rest give 0.
  return api == ZEM::Version_01_02 ? 10100 : 0;
}

// Zero is success, and a code missing from the table becomes the general failure. For example,
// 18047 gives result 50, while 18002 has no row and gives ResultTypeFailure.
ZEM::ResultType KWMUtils::ResultFromKWMError(int32_t error) {
  if (error == 0) return ZEM::ResultTypeSuccess;
  for (const ErrorRow& row : kErrorTable)
    if (row.error == error) return static_cast<ZEM::ResultType>(row.result);
  return ZEM::ResultTypeFailure;
}

// Looks the cause up in a local table. A cause without a row gives the general Failed result, so a
// new toolkit cause needs a row here before callers can tell it apart.
ZEM::AppliedUpdateMethodResult KWMUtils::UpdateResultFromKWMCause(int32_t cause) {
  struct CauseRow {
    int32_t cause;
    ZEM::AppliedUpdateMethodResult result;
  };
  static constexpr CauseRow kCauses[] = {
      {KWM_cause_edge_vanishes_c, ZEM::AppliedUpdateMethodResultEdgeVanishes},
      {KWM_cause_face_vanishes_c, ZEM::AppliedUpdateMethodResultFaceVanishes},
      {KWM_cause_new_edge_c, ZEM::AppliedUpdateMethodResultNewEdge},
      {KWM_cause_tangency_lost_c, ZEM::AppliedUpdateMethodResultTangencyLost},
      {KWM_cause_edge_lost_c, ZEM::AppliedUpdateMethodResultEdgeLost},
      {KWM_cause_surface_bound_c, ZEM::AppliedUpdateMethodResultSurfaceBound},
      {KWM_cause_body_empties_c, ZEM::AppliedUpdateMethodResultBodyEmpties},
      {KWM_cause_no_geometry_c, ZEM::AppliedUpdateMethodResultNoGeometry},
      {KWM_cause_unsupported_c, ZEM::AppliedUpdateMethodResultUnsupported},
      {KWM_cause_clash_distant_c, ZEM::AppliedUpdateMethodResultClashDistant},
      {KWM_cause_clash_neighbour_c, ZEM::AppliedUpdateMethodResultClashNeighbour},
      {KWM_cause_invalid_face_c, ZEM::AppliedUpdateMethodResultInvalidFace},
      {KWM_cause_non_positive_c, ZEM::AppliedUpdateMethodResultNonPositive},
      {KWM_cause_face_turned_c, ZEM::AppliedUpdateMethodResultFaceTurned},
      {KWM_cause_request_c, ZEM::AppliedUpdateMethodResultRequest},
  };
  for (const CauseRow& row : kCauses)
    if (row.cause == cause) return row.result;
  return ZEM::AppliedUpdateMethodResultFailed;
}

// ---- Code conversions ----

ZEM::AlignmentType KWMUtils::OffsetTypeFromKWM(int32_t code) {
  // Any code other than aligned reads as opposed, unknown ones included. Use
  // OffsetTypeFromKWMChecked where an unknown code must be noticed.
  return code == KWM_alignment_aligned_c ? ZEM::AlignmentTypeAligned : ZEM::AlignmentTypeOpposed;
}

int32_t KWMUtils::OffsetTypeToKWM(ZEM::AlignmentType type) {
  return type == ZEM::AlignmentTypeAligned ? KWM_alignment_aligned_c : KWM_alignment_opposed_c;
}

// Returns false for an unknown code and leaves type untouched, so the caller's earlier value
// survives.
bool KWMUtils::OffsetTypeFromKWMChecked(int32_t code, ZEM::AlignmentType& type) {
  if (code == KWM_alignment_opposed_c) {
    type = ZEM::AlignmentTypeOpposed;
  } else if (code == KWM_alignment_aligned_c) {
    type = ZEM::AlignmentTypeAligned;
  } else {
    return false;
  }
  return true;
}

// The strict counterpart of OffsetTypeToKWM: a type that is neither opposed nor aligned gives
// false and leaves code as it was.
bool KWMUtils::OffsetTypeToKWMChecked(ZEM::AlignmentType type, int32_t& code) {
  if (type == ZEM::AlignmentTypeOpposed) {
    code = KWM_alignment_opposed_c;
  } else if (type == ZEM::AlignmentTypeAligned) {
    code = KWM_alignment_aligned_c;
  } else {
    return false;
  }
  return true;
}

ZEM::OffsetDominanceType KWMUtils::OffsetRelationTypeFromKWM(int32_t code) {
  switch (code) {
    case KWM_offset_first_c:
      return ZEM::OffsetDominanceTypeFirst;
    case KWM_offset_second_c:
      return ZEM::OffsetDominanceTypeSecond;
    case KWM_offset_symmetric_c:
      return ZEM::OffsetDominanceTypeSymmetric;
    // Unknown codes read as no dominance, without any error signal.
    default:
      return ZEM::OffsetDominanceTypeNone;
  }
}

// Searches the code table and returns the position found, so 50664 gives the axis type with value
// 2. An unknown code gives the default type and sets error to 1; a caller that passes null for
// error cannot see that the default was a fallback.
ZEM::ConnectorAxisType KWMUtils::JointAxisTypeFromKWM(int32_t code, int32_t* error) {
  for (int32_t value = 0; value < 5; ++value) {
    if (kJointAxisCodes[value] == code) {
      if (error) *error = 0;
      return static_cast<ZEM::ConnectorAxisType>(value);
    }
  }
  if (error) *error = 1;
  return ZEM::ConnectorAxisTypeDefault;
}

// The inverse lookup uses the value as index: 3 gives 50662. The range test keeps other values
// from reading outside the five-entry table; they give the default axis code and error 1.
int32_t KWMUtils::JointAxisTypeToKWM(ZEM::ConnectorAxisType type, int32_t* error) {
  const int32_t value = static_cast<int32_t>(type);
  if (value >= 0 && value < 5) {
    if (error) *error = 0;
    return kJointAxisCodes[value];
  }
  if (error) *error = 1;
  return KWM_axis_default_c;
}

// ---- Unguarded body and face calls ----

int32_t KWMUtils::BodyAddConstruction(ZEM::Version version, int32_t body, int32_t construction,
                                      KWM_options_s* options) {
  // The wrappers below share this pattern: write the version into the caller's options, open the
  // journal entry, then return the toolkit's code unconverted. The journal is a local object, so
  // it lives until the toolkit call has returned.
  WriteVersion(version, options);
  ScopedCallJournal journal("KWM_BODY_add_construction");
  return KWM_BODY_add_construction(body, construction, options);
}

int32_t KWMUtils::BodyAskConstruction(ZEM::Version version, int32_t body,
                                      KWM_BODY_ask_construction_o_s* options, int* count,
                                      int** bodies) {
  // Queries that journal, like this one, also pass on the verbose setting; the editing calls leave
  // that argument out.
  const bool verbose = kwmdetail::VerboseToolkitJournalling();
  WriteVersion(version, options);
  ScopedCallJournal journal("KWM_BODY_ask_construction", verbose);
  return KWM_BODY_ask_construction(body, options, count, bodies);
}

int32_t KWMUtils::BodyContractConstruction(ZEM::Version version, int32_t body,
                                           KWM_options_s* options) {
  WriteVersion(version, options);
  ScopedCallJournal journal("KWM_BODY_contract_constr");
  return KWM_BODY_contract_constr(body, options);
}

int32_t KWMUtils::BodyExtractRelations(ZEM::Version version, int32_t body,
                                       KWM_BODY_extract_relations_o_s* options) {
  WriteVersion(version, options);
  ScopedCallJournal journal("KWM_BODY_extract_relations");
  return KWM_BODY_extract_relations(body, options);
}

int32_t KWMUtils::BodyHasRelations(ZEM::Version version, int32_t body, KWM_options_s* options,
                                   int* status) {
  // This call is not journalled, so it leaves no entry beside those of the other wrappers.
  WriteVersion(version, options);
  return KWM_BODY_has_relations(body, options, status);
}

int32_t KWMUtils::BodyIsConstruction(ZEM::Version version, int32_t body, KWM_options_s* options,
                                     KWM_logical_t* answer, int* owner) {
  const bool verbose = kwmdetail::VerboseToolkitJournalling();
  WriteVersion(version, options);
  ScopedCallJournal journal("KWM_BODY_is_construction", verbose);
  return KWM_BODY_is_construction(body, options, answer, owner);
}

int32_t KWMUtils::BodyIsPasteTool(ZEM::Version version, int32_t body, KWM_options_s* options,
                                  KWM_logical_t* answer) {
  WriteVersion(version, options);
  return KWM_BODY_is_paste_tool(body, options, answer);
}

int32_t KWMUtils::BodyMakeOffset(ZEM::Version version, int32_t body, int32_t count,
                                 const KWM_offset_record_s* records,
                                 KWM_BODY_make_offset_o_s* options) {
  WriteVersion(version, options);
  ScopedCallJournal journal("KWM_BODY_make_offset");
  return KWM_BODY_make_offset(body, count, records, options);
}

int32_t KWMUtils::BodyRestoreRelations(ZEM::Version version, int32_t body, KWM_options_s* options) {
  WriteVersion(version, options);
  ScopedCallJournal journal("KWM_BODY_restore_relations");
  return KWM_BODY_restore_relations(body, options);
}

int32_t KWMUtils::EdgeSetEdgeOffset(ZEM::Version version, int32_t edge, int32_t entity,
                                    double offset, KWM_options_s* options) {
  WriteVersion(version, options);
  ScopedCallJournal journal("KWM_EDGE_set_edge_offset");
  return KWM_EDGE_set_edge_offset(edge, entity, offset, options);
}

int32_t KWMUtils::EntityRemoveRelation(ZEM::Version version, int32_t entity, int32_t type,
                                       KWM_ENTITY_remove_relation_o_s* options) {
  WriteVersion(version, options);
  return KWM_ENTITY_remove_relation(entity, type, options);
}

int32_t KWMUtils::FaceIdentifyBlendsRaw(ZEM::Version version, int32_t count, const int* faces,
                                        int32_t kind, KWM_FACE_identify_blends_o_s* options,
                                        KWM_FACE_identify_blends_r_s* results) {
  const bool verbose = kwmdetail::VerboseToolkitJournalling();
  WriteVersion(version, options);
  ScopedCallJournal journal("KWM_FACE_identify_blends", verbose);
  return KWM_FACE_identify_blends(count, faces, kind, options, results);
}

int32_t KWMUtils::FaceMakeBlendUnders(ZEM::Version version, int32_t count, const int* faces,
                                      const KWM_blend_data_s* data,
                                      KWM_FACE_make_blend_unders_o_s* options, int* builtCount,
                                      int** built, KWM_ENTITY_track_r_s* tracking) {
  WriteVersion(version, options);
  ScopedCallJournal journal("KWM_FACE_make_blend_unders");
  return KWM_FACE_make_blend_unders(count, faces, data, options, builtCount, built, tracking);
}

int32_t KWMUtils::FaceFindShellSides(ZEM::Version, int32_t face, const KWM_options_s* options,
                                     int* count1, int** side1, int* count2, int** side2,
                                     double* thickness) {
  // The version is ignored here: the options are const and reach the toolkit exactly as the caller
  // filled them.
  return KWM_FACE_find_shell_sides(face, options, count1, side1, count2, side2, thickness);
}

// Returns the new tag, or 0 both for an empty list and for a failed call. Only the failed call
// writes to result, so the caller must set it beforehand to tell the two apart.
int32_t KWMUtils::EntityMakeCref(ZEM::Version version, const std::vector<int32_t>& entities,
                                 int32_t type, int32_t identifier, ZEM::ResultType* result) {
  if (entities.empty()) return 0;
  KWM_options_s options = kwmdetail::Options1(version);
  int cref = 0;
  int32_t code = 0;
  {
    // The inner block closes the journal entry before the code is examined.
    ScopedCallJournal journal("KWM_ENTITY_make_cref");
    code = KWM_ENTITY_make_cref(static_cast<int>(entities.size()), entities.data(), type,
                                identifier, &options, &cref);
  }
  if (code != 0) {
    if (result) *result = ZEM::ResultTypeFailure;
    return 0;
  }
  return cref;
}

bool KWMUtils::FaceRemoveShellRelations(ZEM::Version version, int32_t face,
                                        const void* callerRecord) {
  // Works on a local record, so the version written below never reaches the caller's record.
  KWM_options_s options{2, 0};
  // Copies the bytes untyped: callerRecord must point to at least sizeof options readable bytes
  // laid out as KWM_options_s.
  if (callerRecord) std::memcpy(&options, callerRecord, sizeof options);
  // Must follow the copy, which would otherwise overwrite the session's version with the caller's.
  WriteVersion(version, &options);
  ScopedCallJournal journal("KWM_FACE_remove_shell_relns");
  return KWM_FACE_remove_shell_relns(face, &options) == 0;
}

// Takes neither version nor options. An empty list still reaches the toolkit, as count 0 with a
// null array, and a failure returns 0 in place of a body tag.
int32_t KWMUtils::BodyRejoin(const std::vector<int32_t>& bodies) {
  int body = 0;
  ScopedCallJournal journal("KWM_BODY_rejoin");
  const int32_t code = KWM_BODY_rejoin(static_cast<int>(bodies.size()),
                                       bodies.empty() ? nullptr : bodies.data(), &body);
  return code == 0 ? body : 0;
}

// ---- Entities and the features of a body ----

bool KWMUtils::EntityDelete(ZEM::Version version, int32_t entity, ZEM::ResultType* result) {
  KWM_options_s options = kwmdetail::Options1(version);
  int32_t code = 0;
  {
    ScopedCallJournal journal("KWM_ENTITY_delete");
    code = KWM_ENTITY_delete(entity, &options);
  }
  // Written only on failure; after a successful delete, result keeps the value the caller gave it.
  if (code != 0 && result) *result = ZEM::ResultTypeFailure;
  return code == 0;
}

bool KWMUtils::PartFindFeats(int32_t body, int32_t identifier, std::vector<int32_t>& out) {
  int count = 0;
  int* features = nullptr;
  const int32_t code = KWM_PART_find_feats(body, identifier, &count, &features);
  // Taken before the code is tested, so the array goes through TakeArray on the failing path as
  // well.
  std::vector<int32_t> found = kwmdetail::TakeArray(count, features);
  if (code != 0) return false;
  // Replaces the caller's list, and only on success; a failed query leaves it unchanged.
  out = std::move(found);
  return true;
}

// Finds the body's features by identifier, then keeps those of the given type. Unlike
// PartFindFeats it appends to out, so a caller that wants only this query's features must pass an
// empty list. It returns true even when nothing matches.
bool KWMUtils::PartAskFeatsOfType(ZEM::Version version, int32_t body, int32_t identifier,
                                  int32_t type, std::vector<int32_t>& out) {
  std::vector<int32_t> features;
  if (!PartFindFeats(body, identifier, features)) return false;
  // A definition of 0 switches the corner filter below off.
  const int32_t corner = ZEM::StaticData::GetCornerCPFAttDefForFiltering();
  LXUtils lx;
  for (int32_t feature : features) {
    if (FeatAskType(version, feature) != type) continue;
    // Complex features carrying the corner attribute are left out: of three complex features with
    // one so marked, two are added. Other types skip the attribute query altogether.
    if (type == KWM_feat_complex_c && corner != 0) {
      // Declared inside the loop, so attributes found on one feature cannot exclude the next.
      std::vector<int32_t> attribs;
      lx.EntityAskAttribs(feature, corner, attribs);
      if (!attribs.empty()) continue;
    }
    out.push_back(feature);
  }
  return true;
}

}  // namespace ZEMUNIT015
