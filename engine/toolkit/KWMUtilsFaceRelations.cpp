// Coincidence, offset relations and plate membership of faces. Toolkit arrays and offset
// results are released on every path.
#include <set>

#include "kernel/LXUtils.h"
#include "toolkit/KWMOffsetData.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

using kwmdetail::Options1;
using kwmdetail::ScopedCallJournal;
using kwmdetail::TakeArray;

namespace {

// Releases an offset-relation result when the scope ends.
class OffsetResult {
 public:
  OffsetResult() = default;
  ~OffsetResult() {
    // Either sign of content is enough to release. A result that was not filled in is skipped.
    if (m_result.n_relations > 0 || m_result.relations) KWM_FACE_find_offset_relns_r_f(&m_result);
  }
  // A copy would hold the same toolkit arrays and release them a second time.
  OffsetResult(const OffsetResult&) = delete;
  OffsetResult& operator=(const OffsetResult&) = delete;
  KWM_FACE_find_offset_relns_r_s* get() { return &m_result; }
  bool HasRelation() const { return m_result.n_relations > 0 && m_result.relations; }
  // Valid only after HasRelation answered true. The reference ends with this object, so callers
  // have to copy what they keep.
  const KWM_offset_reln_r_s& First() const { return m_result.relations[0]; }

 private:
  KWM_FACE_find_offset_relns_r_s m_result{0, nullptr};
};

// Makes an own copy, which outlives the release of the toolkit's result. A null list or a count of
// 0 or less gives an empty one.
std::vector<int32_t> ListOf(int count, const int* faces) {
  if (!faces || count <= 0) return {};
  return std::vector<int32_t>(faces, faces + count);
}

// One offset query of a kind; false for a failing call (code set), else whether a relation came.
struct OffsetAnswer {
  // With both flags false the query worked but there is no relation; data means something only
  // when found is set.
  bool failed = false;
  bool found = false;
  KWMOffsetData data;
};

OffsetAnswer AskOffset(ZEM::Version version, int32_t face, int32_t kind) {
  OffsetAnswer answer;
  KWM_FACE_find_offset_relns_o_s options{2, KWMUtils::ToolkitVersion(version), kind};
  OffsetResult result;
  if (KWM_FACE_find_offset_relns(face, &options, result.get()) != 0) {
    answer.failed = true;
    return answer;
  }
  if (!result.HasRelation()) return answer;
  // Just the first relation of a kind is used, even if the toolkit reports several.
  const KWM_offset_reln_r_s& first = result.First();
  answer.found = true;
  answer.data.m_offsetKind = kind;
  // Copied here because the arrays are released with the result at the end of this method.
  answer.data.m_firstFaces = ListOf(first.n_first, first.first);
  answer.data.m_secondFaces = ListOf(first.n_second, first.second);
  answer.data.m_offset = first.value;
  answer.data.m_relationType = first.type;
  return answer;
}

// Both kinds, the second skipped after a failure; the faces per side in kind order.
bool OffsetFacesOfBothKinds(ZEM::Version version, int32_t face, std::vector<int32_t>& first,
                            std::vector<int32_t>& second, bool& failed) {
  failed = false;
  bool found = false;
  // Found and failed are independent: if the opposed query gives faces and the aligned one then
  // fails, the answer is true, failed is set, and the lists hold the opposed faces.
  for (int32_t kind : {KWM_alignment_opposed_c, KWM_alignment_aligned_c}) {
    if (failed) break;
    OffsetAnswer answer = AskOffset(version, face, kind);
    if (answer.failed) failed = true;
    if (!answer.found) continue;
    found = true;
    first.insert(first.end(), answer.data.m_firstFaces.begin(), answer.data.m_firstFaces.end());
    second.insert(second.end(), answer.data.m_secondFaces.begin(),
                  answer.data.m_secondFaces.end());
  }
  return found;
}

// The coincident faces the toolkit reports; empty after a failure. The toolkit's code is kept.
std::vector<int32_t> AskCoincident(ZEM::Version version, int32_t face, int32_t& code) {
  KWM_options_s options = Options1(version);
  int count = 0;
  int* faces = nullptr;
  {
    ScopedCallJournal journal("KWM_FACE_ask_coincident", kwmdetail::VerboseToolkitJournalling());
    code = KWM_FACE_ask_coincident(face, &options, &count, &faces);
  }
  std::vector<int32_t> out = TakeArray(count, faces);
  // Nothing from a failed call may reach the callers, who merge the list without looking at the
  // code.
  if (code != 0) out.clear();
  return out;
}

// A face test with the result-code convention: 5 at start, 1 for face 0, 0 on success.
bool FaceLogical(ZEM::Version version, int32_t face, ZEM::ResultType* result,
                 KWM_error_t (*call)(int, const KWM_options_s*, KWM_logical_t*)) {
  if (result) *result = ZEM::ResultTypeFailure;
  if (face == 0) {
    if (result) *result = ZEM::ResultTypeObjectNotFound;
    return false;
  }
  KWM_options_s options = Options1(version);
  KWM_logical_t answer = 0;
  if (call(face, &options, &answer) != 0) return false;
  if (result) *result = ZEM::ResultTypeSuccess;
  // Success in result means that the question was answered, not that the answer is yes. A false
  // answer with success is a real no; with any other result it is unknown.
  return answer == 1;
}

bool IsBorderFace(ZEM::Version version, int32_t face, bool& failed) {
  KWM_options_s options = Options1(version);
  KWM_logical_t answer = 0;
  // The failure is reported apart from the answer, since a plain false would look like a face that
  // is no border face.
  failed = KWM_FACE_is_border_face(face, &options, &answer) != 0;
  return !failed && answer == 1;
}

// Adds the border faces adjacent to the face; false on an error (0 tag, failing query).
bool AddAdjacentBorderFaces(ZEM::Version version, int32_t face, std::set<int32_t>& out) {
  // Tests the neighbours, not the face itself. Border faces found before an error stay in the set.
  LXUtils lx;
  std::vector<int32_t> adjacent;
  lx.FaceAskAdjacentFaces(face, adjacent);
  for (int32_t candidate : adjacent) {
    if (candidate == 0) return false;
    bool failed = false;
    // Comes before the check of failed without harm, because a failed query answers false.
    if (IsBorderFace(version, candidate, failed)) out.insert(candidate);
    if (failed) return false;
  }
  return true;
}

template <typename Call>
void ChangeCall(ZEM::Version version, const std::vector<int32_t>& faces, const char* name,
                ZEM::ResultType* result, Call call) {
  // Shared by the changes that differ just in the toolkit function. An empty list is passed on
  // with a count of 0, whereas FaceRemoveFromPlate turns it away beforehand.
  KWM_options_s options = Options1(version);
  int32_t code = 0;
  {
    ScopedCallJournal journal(name);
    code = call(static_cast<int>(faces.size()), faces.data(), &options);
  }
  if (result) *result = KWMUtils::ResultFromKWMError(code);
}

}  // namespace

int32_t KWMUtils::FaceAskCoincident(ZEM::Version version, int32_t face,
                                    std::vector<int32_t>* out, ZEM::ResultType* result) {
  int32_t code = 0;
  std::vector<int32_t> faces = AskCoincident(version, face, code);
  if (result) *result = ResultFromKWMError(code);
  // Appends to what the caller has, while the return value counts the faces of this call alone. A
  // count of 0 can also come from a failure, which result shows.
  if (out) out->insert(out->end(), faces.begin(), faces.end());
  return static_cast<int32_t>(faces.size());
}

bool KWMUtils::FaceFindCoincidentFaces(ZEM::Version version, int32_t face,
                                       std::vector<int32_t>& out, bool withOffset,
                                       bool withCoincident) {
  // The set merges both sources, so a face that is both an offset and a coincident partner appears
  // once.
  std::set<int32_t> found;
  if (withOffset) {
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    FaceFindOffsetFaces(version, face, &first, &second, nullptr);
    found.insert(first.begin(), first.end());
    found.insert(second.begin(), second.end());
  }
  if (withCoincident) {
    int32_t code = 0;
    std::vector<int32_t> faces = AskCoincident(version, face, code);
    found.insert(faces.begin(), faces.end());
  }
  // The found faces go in front of the existing content: 9 in the list and 3 and 5 found give 3,
  // 5, 9. The answer looks at the whole list, so it is also true for earlier content alone.
  out.insert(out.begin(), found.begin(), found.end());
  return !out.empty();
}

void KWMUtils::FaceSetCoincident(ZEM::Version version, const std::vector<int32_t>& faces,
                                 ZEM::ResultType* result) {
  ChangeCall(version, faces, "KWM_FACE_set_coincident", result, KWM_FACE_set_coincident);
}

void KWMUtils::FaceRemoveCoiRelations(ZEM::Version version, const std::vector<int32_t>& faces,
                                      ZEM::ResultType* result) {
  ChangeCall(version, faces, "KWM_FACE_remove_coi_relns", result, KWM_FACE_remove_coi_relns);
}

bool KWMUtils::FaceFindOffsetFaces(ZEM::Version version, int32_t face,
                                   std::vector<int32_t>* first, std::vector<int32_t>* second,
                                   ZEM::ResultType* result) {
  if (first) first->clear();
  if (second) second->clear();
  if (result) *result = ZEM::ResultTypeSuccess;
  std::vector<int32_t> a;
  std::vector<int32_t> b;
  bool failed = false;
  const bool found = OffsetFacesOfBothKinds(version, face, a, b, failed);
  // Faces of the first kind are still handed over when the second query fails, so a true answer
  // can come with a failure in result.
  if (failed && result) *result = ZEM::ResultTypeFailure;
  if (first) *first = std::move(a);
  if (second) *second = std::move(b);
  return found;
}

bool KWMUtils::FaceFindOffsetRelations(ZEM::Version version, int32_t face, int32_t kind,
                                       std::vector<int32_t>* first, std::vector<int32_t>* second,
                                       double* offset, int32_t* relationType,
                                       ZEM::ResultType* result) {
  if (first) first->clear();
  if (second) second->clear();
  if (offset) *offset = 0.0;
  // These defaults are what the caller sees when there is no relation or the query fails: empty
  // lists, offset 0.0 and type 50500.
  if (relationType) *relationType = 50500;
  if (result) *result = ZEM::ResultTypeSuccess;
  OffsetAnswer answer = AskOffset(version, face, kind);
  if (answer.failed) {
    if (result) *result = ZEM::ResultTypeFailure;
    return false;
  }
  // No relation is not an error: the answer is false while result stays at success, unlike the
  // failure just above.
  if (!answer.found) return false;
  if (first) *first = std::move(answer.data.m_firstFaces);
  if (second) *second = std::move(answer.data.m_secondFaces);
  if (offset) *offset = answer.data.m_offset;
  if (relationType) *relationType = answer.data.m_relationType;
  return true;
}

// Adds at most one record per kind and returns the number of kinds with a relation, from 0 to 2.
// With a null out it just counts.
int32_t KWMUtils::FaceFindOffsetRelationRecords(ZEM::Version version, int32_t face,
                                                std::vector<KWMOffsetData>* out,
                                                ZEM::ResultType* result) {
  if (out) out->clear();
  int32_t kinds = 0;
  bool failed = false;
  for (int32_t kind : {KWM_alignment_opposed_c, KWM_alignment_aligned_c}) {
    OffsetAnswer answer = AskOffset(version, face, kind);
    if (answer.failed) {
      // The record of an earlier kind is kept, so a count of 1 can come together with a failure in
      // result.
      failed = true;
      break;
    }
    if (!answer.found) continue;
    ++kinds;
    if (out) out->push_back(std::move(answer.data));
  }
  if (result) *result = failed ? ZEM::ResultTypeFailure : ZEM::ResultTypeSuccess;
  return kinds;
}

// Collects the group in two steps: the offset partners of the face, or the face itself without
// any, and then, for a border face, the border faces around complex neighbours up to two steps
// away. The result is sorted and free of duplicates.
void KWMUtils::FindOffsetGroups(ZEM::Version version, int32_t face, std::vector<int32_t>& out) {
  out.clear();
  std::vector<int32_t> first;
  std::vector<int32_t> second;
  bool failed = false;
  std::set<int32_t> group;
  if (OffsetFacesOfBothKinds(version, face, first, second, failed)) {
    group.insert(first.begin(), first.end());
    group.insert(second.begin(), second.end());
  } else {
    group.insert(face);
  }
  bool borderFailed = false;
  // Face 0 skips the search and gives a group of just 0. A failing border query counts as no
  // border face.
  if (face != 0 && IsBorderFace(version, face, borderFailed)) {
    LXUtils lx;
    std::vector<int32_t> adjacent;
    lx.FaceAskAdjacentFaces(face, adjacent);
    std::vector<int32_t> complexFaces;
    // Neighbours with a complex feature are the bridges across which the group spreads.
    for (int32_t candidate : adjacent)
      if (TopolHasComplexFeatureOnOwnBody(version, candidate)) complexFaces.push_back(candidate);
    bool ok = true;
    // From each bridge l, its border neighbours join the group, then those of every neighbour c of
    // l that carries a complex feature too. The set absorbs faces reached on several ways, such as
    // the starting face.
    for (size_t i = 0; ok && i < complexFaces.size(); ++i) {
      const int32_t l = complexFaces[i];
      ok = AddAdjacentBorderFaces(version, l, group);
      if (!ok) break;
      std::vector<int32_t> around;
      lx.FaceAskAdjacentFaces(l, around);
      for (int32_t c : around) {
        // A 0 among the neighbours ends the whole search, not just this bridge; what was collected
        // until then is still returned.
        if (c == 0) {
          ok = false;
          break;
        }
        // Built for each face from its own owning body, since the feature question depends on the
        // body.
        FeatureMultipleBodyParameters params(ZEMBody(GetOwningBodyTag(c)), version, 0, false,
                                             true);
        if (!TopolHasFeatOfType(version, c, KWM_feat_complex_c, params)) continue;
        ok = AddAdjacentBorderFaces(version, c, group);
        if (!ok) break;
      }
    }
  }
  out.assign(group.begin(), group.end());
}

int32_t KWMUtils::FaceAskPlate(ZEM::Version version, int32_t face, ZEM::ResultType* result) {
  if (result) *result = ZEM::ResultTypeFailure;
  if (face == 0) {
    if (result) *result = ZEM::ResultTypeObjectNotFound;
    return 0;
  }
  KWM_options_s options = Options1(version);
  int plate = 0;
  // A return value of 0 stands for no plate as well as for a failed query; result separates the
  // two.
  if (KWM_FACE_ask_plate(face, &options, &plate) != 0) return 0;
  if (result) *result = ZEM::ResultTypeSuccess;
  return plate;
}

bool KWMUtils::FaceIsLayerFace(ZEM::Version version, int32_t face, ZEM::ResultType* result) {
  return FaceLogical(version, face, result, KWM_FACE_is_layer_face);
}

bool KWMUtils::FaceIsBorderFace(ZEM::Version version, int32_t face, ZEM::ResultType* result) {
  return FaceLogical(version, face, result, KWM_FACE_is_border_face);
}

// False covers several cases: a face on side 2, a face that is not on the plate, plate 0 and a
// failed query.
bool KWMUtils::PlateLayerFaceIsOnSide1(ZEM::Version version, int32_t face, int32_t plate) {
  if (plate == 0) return false;
  std::vector<int32_t> side1;
  std::vector<int32_t> side2;
  // Starts as a failure, so that the sides are searched only after the query has reported success.
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  PlateAskLayerFacesBySide(version, plate, &side1, &side2, &result);
  if (result != ZEM::ResultTypeSuccess) return false;
  for (int32_t candidate : side1)
    if (candidate == face) return true;
  return false;
}

void KWMUtils::FaceRemoveFromPlate(ZEM::Version version, const std::vector<int32_t>& faces,
                                   ZEM::ResultType* result) {
  if (result) *result = ZEM::ResultTypeFailure;
  // An empty list is answered with object not found, and the toolkit is not called.
  if (faces.empty()) {
    if (result) *result = ZEM::ResultTypeObjectNotFound;
    return;
  }
  KWM_options_s options = Options1(version);
  int32_t code = 0;
  {
    ScopedCallJournal journal("KWM_FACE_remove_from_plate");
    code = KWM_FACE_remove_from_plate(static_cast<int>(faces.size()), faces.data(), &options);
  }
  // The failure set at the start stands for every toolkit error; the particular code is not passed
  // on.
  if (code == 0 && result) *result = ZEM::ResultTypeSuccess;
}

// Returns the first plate found in the order of the edge's faces. Faces of 0, failing queries and
// faces without a plate are passed over: if the first face has none and the second lies on plate
// 12, the answer is 12.
int32_t KWMUtils::EdgeAskFacePlate(ZEM::Version version, int32_t edge) {
  LXUtils lx;
  std::vector<int32_t> faces;
  lx.EdgeAskFaces(edge, faces);
  for (int32_t face : faces) {
    if (face == 0) continue;
    KWM_options_s options = Options1(version);
    int plate = 0;
    if (KWM_FACE_ask_plate(face, &options, &plate) == 0 && plate != 0) return plate;
  }
  return 0;
}

void KWMUtils::FacesCollectAdjacentFaces(const std::vector<int32_t>& faces,
                                         std::vector<int32_t>& out) {
  LXUtils lx;
  for (int32_t face : faces) {
    std::vector<int32_t> adjacent;
    lx.FaceAskAdjacentFaces(face, adjacent);
    // Appends without merging, so a neighbour shared by two of the faces appears twice, and the
    // given faces themselves appear when they touch each other.
    out.insert(out.end(), adjacent.begin(), adjacent.end());
  }
}

}  // namespace ZEMUNIT015
