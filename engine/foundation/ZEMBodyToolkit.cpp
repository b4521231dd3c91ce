// The toolkit's data on one body: construction bodies, relations, plates, joints and features
// found by identifier, blend identification on the whole body, coincident face groups and edge
// offsets; and the session's parts that are not construction bodies.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <set>

#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMBlendIdentifyResult.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Lets each method report a result without asking whether the caller wants one.
void Write(ZEM::ResultType* result, ZEM::ResultType value) {
  if (result) *result = value;
}

// FindItemsById calls the toolkit directly and not through a KWMUtils wrapper that takes the
// version, so the version word has to be filled in here.
KWM_options_s Record(int32_t format, ZEM::Version version) {
  return KWM_options_s{format, KWMUtils::ToolkitVersion(version)};
}

int32_t RelationStatus(ZEM::Version version, int32_t body) {
  KWM_options_s options{1, 0};
  int status = KWM_relations_none_c;
  // A failed ask may have changed the status, so it is set back to none. ExtractRelations and
  // RestoreRelations then behave as for a body without relations.
  if (KWMUtils::BodyHasRelations(version, body, &options, &status) != 0)
    status = KWM_relations_none_c;
  return status;
}

using FindById = KWM_error_t (*)(int, int, const KWM_options_s*, int*, int**);

// The shared body of the plate and joint searches, which differ only in the toolkit function
// passed as call. The result starts as failure and is replaced on each way out. The found items
// replace the contents of out; when the toolkit returns no array out stays as it was, so go by the
// returned count.
int32_t FindItemsById(ZEM::Version version, int32_t body, int32_t identifier,
                      std::vector<int32_t>* out, ZEM::ResultType* result, FindById call) {
  Write(result, ZEM::ResultTypeFailure);
  if (body == 0) {
    Write(result, ZEM::ResultTypeObjectNotFound);
    return 0;
  }
  KWM_options_s options = Record(1, version);
  int count = 0;
  int* items = nullptr;
  const int32_t code = call(body, identifier, &options, &count, &items);
  if (code != 0) {
    if (items) LX_MEMORY_free(items);
    Write(result, KWMUtils::ResultFromKWMError(code));
    return 0;
  }
  Write(result, ZEM::ResultTypeSuccess);
  if (out && items) {
    out->clear();
    // The helper frees the array as well as copying it, so only the branch without an output list
    // frees it here.
    LXUtils::CopyAndFreeArray(count, items, out);
  } else if (items) {
    LX_MEMORY_free(items);
  }
  return count;
}

}  // namespace

// Appends to out, unlike the searches by identifier, which replace its contents. A construction
// body has none by definition here and gives 0. The result is written only on a toolkit error, so
// a caller that reads it sets it beforehand.
int32_t ZEMBody::GetConstructions(ZEM::Version version, std::vector<int32_t>* out, bool flag,
                                  ZEM::ResultType* result) const {
  if (IsConstruction(version)) return 0;
  KWM_BODY_ask_construction_o_s options{2, 0, 0, static_cast<KWM_logical_t>(flag ? 1 : 0)};
  int count = 0;
  int* bodies = nullptr;
  const int32_t code = KWMUtils::BodyAskConstruction(version, m_tag, &options, &count, &bodies);
  if (code != 0) {
    if (bodies) LX_MEMORY_free(bodies);
    Write(result, KWMUtils::ResultFromKWMError(code));
    return 0;
  }
  // Collected apart from out so that the returned number covers the new bodies alone: with two
  // already in out and three found, out holds five and the answer is 3.
  std::vector<int32_t> found;
  LXUtils::CopyAndFreeArray(count, bodies, &found);
  if (out) out->insert(out->end(), found.begin(), found.end());
  return static_cast<int32_t>(found.size());
}

void ZEMBody::ContractConstructions(ZEM::Version version, ZEM::ResultType* result) const {
  KWM_options_s options{1, 0};
  Write(result, KWMUtils::ResultFromKWMError(
                    KWMUtils::BodyContractConstruction(version, m_tag, &options)));
}

void ZEMBody::DetachConstructions(ZEM::Version, bool keep, ZEM::ResultType* result) const {
  // The toolkit reads no version word in this record.
  KWM_BODY_detach_constr_o_s options{1, keep ? KWM_constr_keep_c : KWM_constr_delete_c};
  const int bodies[1] = {m_tag};
  Write(result, KWMUtils::ResultFromKWMError(KWM_BODY_detach_constr(1, bodies, &options)));
}

ZEM::ResultType ZEMBody::AddConstruction(ZEM::Version version, int32_t construction) const {
  KWM_options_s options{1, 0};
  return KWMUtils::ResultFromKWMError(
      KWMUtils::BodyAddConstruction(version, m_tag, construction, &options));
}

bool ZEMBody::IsPasteTool(ZEM::Version version, const KWM_options_s* record) const {
  // Works on a copy, so the caller's record is not changed by the call. A toolkit error gives the
  // same answer as a body that is not a paste tool.
  KWM_options_s options = record ? *record : KWM_options_s{2, 0};
  KWM_logical_t answer = 0;
  return KWMUtils::BodyIsPasteTool(version, m_tag, &options, &answer) == 0 && answer == 1;
}

// A completed extraction returns 1 when the record stores the relations and 2 when it does not; a
// body without relations gives the same numbers. 3 means they were already extracted. A failed
// extraction also returns 1, so only the result tells it from a stored success.
int32_t ZEMBody::ExtractRelations(ZEM::Version version, KWM_BODY_extract_relations_o_s* record,
                                  ZEM::ResultType* result) const {
  KWM_BODY_extract_relations_o_s built{4, 0, 1, 0, nullptr};
  KWM_BODY_extract_relations_o_s* used = record ? record : &built;
  const bool keep = used->store != 0;
  Write(result, ZEM::ResultTypeSuccess);
  const int32_t status = RelationStatus(version, m_tag);
  if (status == KWM_relations_none_c) return keep ? 1 : 2;
  if (status != KWM_relations_live_c && status != KWM_relations_extracted_c) return 1;
  // Relations that are already out are extracted again only for a caller's record that does not
  // store them.
  if (status == KWM_relations_extracted_c && (!record || keep)) return 3;
  LXUtils lx;
  const int32_t mark =
      lx.PartitionMakePmark(GetEntityPartition(m_tag), nullptr, nullptr, nullptr, false, false,
                            false);
  int32_t answer = keep ? 1 : 2;
  // On failure the body goes back to the mark. A mark of 0 does not stop the extraction; the
  // return and the deletion are then left out.
  if (KWMUtils::BodyExtractRelations(version, m_tag, used) != 0) {
    if (mark != 0) lx.PmarkGoto(mark, nullptr, nullptr, nullptr);
    Write(result, ZEM::ResultTypeFailure);
    answer = 1;
  }
  if (mark != 0) lx.PmarkDelete(mark);
  return answer;
}

// Only extracted relations can be restored. Live or absent ones give 2 and leave the body alone.
// The other cases give 1, whether the restoring worked or not, so the result has to be read.
int32_t ZEMBody::RestoreRelations(ZEM::Version version, const KWM_options_s* record,
                                  ZEM::ResultType* result) const {
  Write(result, ZEM::ResultTypeSuccess);
  const int32_t status = RelationStatus(version, m_tag);
  if (status == KWM_relations_live_c || status == KWM_relations_none_c) return 2;
  if (status != KWM_relations_extracted_c) return 1;
  LXUtils lx;
  const int32_t mark =
      lx.PartitionMakePmark(GetEntityPartition(m_tag), nullptr, nullptr, nullptr, false, false,
                            false);
  KWM_options_s options = record ? *record : KWM_options_s{2, 0};
  if (KWMUtils::BodyRestoreRelations(version, m_tag, &options) != 0) {
    if (mark != 0) lx.PmarkGoto(mark, nullptr, nullptr, nullptr);
    Write(result, ZEM::ResultTypeFailure);
  }
  if (mark != 0) lx.PmarkDelete(mark);
  return 1;
}

int32_t ZEMBody::FindPlatesById(ZEM::Version version, int32_t identifier,
                                std::vector<int32_t>* out, ZEM::ResultType* result) const {
  return FindItemsById(version, m_tag, identifier, out, result, KWM_BODY_find_plates_by_id);
}

int32_t ZEMBody::FindJointsById(ZEM::Version version, int32_t identifier,
                                std::vector<int32_t>* out, ZEM::ResultType* result) const {
  return FindItemsById(version, m_tag, identifier, out, result, KWM_BODY_find_joints_by_id);
}

bool ZEMBody::FindFeatures(ZEM::Version, FeatureMultipleBodyParameters& params,
                           std::vector<int32_t>& out, int32_t identifier) const {
  return KWMUtils::PartFindCanonicalFeats(m_tag, identifier, out, params);
}

bool ZEMBody::FindFeaturesOfType(ZEM::Version version, int32_t identifier, int32_t type,
                                 FeatureMultipleBodyParameters& params,
                                 std::vector<int32_t>& out) const {
  return KWMUtils::PartFindFeatsOfType(version, m_tag, identifier, type, params, out);
}

uint64_t ZEMBody::IdentifyBlends(ZEM::Version version, KWMBlendIdentifyResult* record,
                                 ZEM::ResultType* result) const {
  Write(result, ZEM::ResultTypeFailure);
  if (m_tag == 0) {
    Write(result, ZEM::ResultTypeObjectNotFound);
    return 0;
  }
  std::vector<int32_t> faces;
  GetFaces(version, &faces);
  // Set before the call because FaceIdentifyBlends receives the same pointer and may replace it
  // with its own code.
  Write(result, ZEM::ResultTypeSuccess);
  KWMIdentifyBlendsOptions options(version, 1e-8, false, true, true, false, 50880, 0, nullptr, 0,
                                   false, 51130);
  options.m_toolkitFlag = true;
  // The call fills a list of faces that this method does not pass on.
  std::vector<int32_t> kept;
  return KWMUtils::FaceIdentifyBlends(options, faces, 50600, record, &kept, result);
}

// Takes the lowest remaining face, asks for its coincident faces and strikes them from the set, so
// none of them starts a group again. With faces 11, 12, 13 where 11 answers 11 and 13, one group
// is stored and only 12 is still asked about. A body that is not live gives no groups.
int32_t ZEMBody::GetCoincidentFaceGroups(ZEM::Version version,
                                         std::vector<std::vector<int32_t>>& groups) const {
  groups.clear();
  std::set<int32_t> remaining;
  if (IsLiveEntity(*this)) AddFacesToSet(version, remaining);
  while (!remaining.empty()) {
    const int32_t face = *remaining.begin();
    std::vector<int32_t> coincident;
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    KWMUtils::FaceAskCoincident(version, face, &coincident, &code);
    // The face asked about always leaves, so the walk ends whatever the toolkit answers.
    remaining.erase(face);
    if (code != ZEM::ResultTypeSuccess || coincident.empty()) continue;
    // Has to run before the list is moved into groups. Erasing a face that has already left the
    // set does nothing.
    for (int32_t other : coincident) remaining.erase(other);
    groups.push_back(std::move(coincident));
  }
  return static_cast<int32_t>(groups.size());
}

// Appends to out and returns its whole size, so entries that were there before the call are
// counted too.
int32_t ZEMBody::GetFaceEdgeOffsets(ZEM::Version version,
                                    std::vector<KWMEdgeOffsetArray>& out) const {
  std::vector<int32_t> faces;
  GetOwnFaces(faces);
  for (int32_t face : faces) {
    KWMEdgeOffsetArray fresh;
    if (KWMUtils::EntityAskEdgeOffsets(version, face, fresh) && fresh.count > 0) {
      // The fresh record is released at the end of each pass, also when the ask failed. What goes
      // into out therefore has to be a copy made by CopyEdgeOffsetArray, not the fresh record
      // itself.
      KWMEdgeOffsetArray copy;
      KWMUtils::CopyEdgeOffsetArray(copy, fresh);
      out.push_back(copy);
    }
    FreeKWMRecordArray(fresh);
  }
  return static_cast<int32_t>(out.size());
}

// Appends to out and returns only the number added. Parts of other classes are kept without a
// question, and a body is left out only when the toolkit clearly says it is a construction; a
// failed ask keeps it.
int32_t GetSessionPartsExceptConstructions(ZEM::Version version, std::vector<int32_t>& out) {
  int count = 0;
  LX_TAG_t* parts = nullptr;
  if (LX_SESSION_ask_parts(&count, &parts) != 0) {
    if (parts) LX_MEMORY_free(parts);
    return 0;
  }
  std::vector<int32_t> all;
  LXUtils::CopyAndFreeArray(count, parts, &all);
  LXUtils lx;
  int32_t appended = 0;
  for (int32_t part : all) {
    LX_LOGICAL_t live = 0;
    if (LX_ENTITY_is(part, &live) == 0 && live && lx.EntityAskClass(part) == LX_CLASS_body) {
      KWM_options_s options{1, 0};
      KWM_logical_t construction = 0;
      int owner = 0;
      if (KWMUtils::BodyIsConstruction(version, part, &options, &construction, &owner) == 0 &&
          construction == 1)
        continue;
    }
    out.push_back(part);
    ++appended;
  }
  return appended;
}

}  // namespace ZEMUNIT015
