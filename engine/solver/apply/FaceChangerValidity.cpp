// Dropping the entries of a submitted packet that refer to faces the rigid-feature stage
// removed, so that the same face changer can be submitted again.
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace ZEMUNIT015 {

namespace {

// False at the first removed tag of the list; an empty or negative count is valid.
bool ListValid(int count, const int* list, const std::set<int32_t>& removed) {
  // A null list counts as valid even when the count is positive, so callers can pass optional
  // arrays without checking them first.
  if (count <= 0 || list == nullptr) return true;
  for (int i = 0; i < count; ++i)
    if (removed.count(list[i]) != 0) return false;
  return true;
}

}  // namespace

// The offset data is left unnamed because only the options can name a face. With no options there
// is nothing to look up and the operation stays valid.
bool FaceChanger::OffsetOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_offset_s&, const KWM_FACE_change_offset_o_s* options,
    const std::set<int32_t>& removed) {
  return options == nullptr || removed.count(options->reference_face) == 0;
}

// References come from the required data and are checked before the options, so a removed
// reference rejects the taper even when options is null. The three edge lists are then checked in
// turn, stopping at the first hit.
bool FaceChanger::TaperOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_taper_s& data, const KWM_FACE_change_taper_o_s* options,
    const std::set<int32_t>& removed) {
  if (!ListValid(data.n_references, data.references, removed)) return false;
  if (options == nullptr) return true;
  return ListValid(options->n_tapered_edges, options->tapered_edges, removed) &&
         ListValid(options->n_normal_edges, options->normal_edges, removed) &&
         ListValid(options->n_parting_edges, options->parting_edges, removed);
}

// The transform data is not inspected; the verdict rests on the entity list in the options alone,
// and null options pass.
bool FaceChanger::TransformOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_transf_s&, const KWM_FACE_change_transform_o_s* options,
    const std::set<int32_t>& removed) {
  return options == nullptr || ListValid(options->n_entities, options->entities, removed);
}

// The options play no part here. The replacement surface is matched by tag against the removed
// set, so a surface whose tag is not in the set passes.
bool FaceChanger::ReplaceOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_replace_s& data, const KWM_FACE_change_replace_o_s*,
    const std::set<int32_t>& removed) {
  return removed.count(data.surface) == 0;
}

// The data argument is an opaque pointer that is never read, so it may be null. Only the unders
// list can make a blend invalid.
bool FaceChanger::BlendOperationParamsAndOptionsValidWithFacesRemoved(
    void* const&, const KWM_FACE_change_blend_o_s* options, const std::set<int32_t>& removed) {
  return options == nullptr || ListValid(options->n_unders, options->unders, removed);
}

bool FaceChanger::BendOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_bend_s& data, const KWM_FACE_change_bend_o_s*,
    const std::set<int32_t>& removed) {
  return removed.count(data.face) == 0;
}

// The sheet face is required data and is tested first, whatever the options hold.
bool FaceChanger::PatchOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_patch_s& data, const KWM_FACE_change_patch_o_s* options,
    const std::set<int32_t>& removed) {
  if (removed.count(data.sheet_face) != 0) return false;
  if (options == nullptr) return true;
  // One count, n_matches, governs both model_entities and sheet_entities, so each non-null array
  // must hold at least that many tags. A removed tag on either side of a match rejects the whole
  // patch, not just that pair.
  return ListValid(options->n_matches, options->model_entities, removed) &&
         ListValid(options->n_matches, options->sheet_entities, removed) &&
         ListValid(options->n_other, options->other, removed);
}

bool FaceChanger::DeformOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_deform_s&, const KWM_FACE_change_deform_o_s* options,
    const std::set<int32_t>& removed) {
  return options == nullptr || ListValid(options->n_entities, options->entities, removed);
}

// Rewrites operationPacket in place and returns true only if at least one face entry was dropped.
// An operation is judged once per face that uses it and is kept or dropped whole, never trimmed.
// removedFaces and keptFaces must be different sets, because keptFaces is cleared before
// removedFaces is read.
bool FaceChanger::RemoveInvalidOperationsWithFacesRemoved(const std::set<int32_t>& removedFaces,
                                                          std::set<int32_t>& keptFaces) {
  keptFaces.clear();
  // With nothing removed the packet stays untouched and keptFaces stays empty, so an empty
  // keptFaces together with a false result does not mean that all faces were lost.
  if (removedFaces.empty()) return false;
  OperationPacket& packet = operationPacket;
  LXUtils& lx = interaction->GetLXUtils();
  std::vector<int32_t> faces;
  std::vector<int32_t> entries;
  std::vector<KWMFaceChangeData*> kept;
  for (size_t i = 0; i < packet.faces.size(); ++i) {
    const int32_t face = packet.faces[i];
    // A face with no matching index gets operations.size(), which the range test below rejects. A
    // negative index turns into a huge size_t in the cast and is rejected the same way.
    const size_t entry = i < packet.entryIndices.size()
                             ? static_cast<size_t>(packet.entryIndices[i])
                             : packet.operations.size();
    if (entry >= packet.operations.size() || packet.operations[entry] == nullptr) continue;
    // A face is also dropped when EntityIs denies its tag, even if removedFaces does not list it.
    if (removedFaces.count(face) != 0 || !lx.EntityIs(face)) continue;
    KWMFaceChangeData* operation = packet.operations[entry];
    const KWM_FACE_change_s& change = operation->GetFaceChange();
    // Starts false so that a kind the switch does not handle drops its face.
    bool valid = false;
    // The kind decides both which data member is read and which type the options pointer is cast
    // to, so a new case must keep the two in step.
    switch (change.kind) {
      // No parameters are looked at for this kind, so only the checks on the face itself apply.
      case KWMFaceChangeKindNone:
        valid = true;
        break;
      case KWMFaceChangeKindOffset:
        valid = OffsetOperationParamsAndOptionsValidWithFacesRemoved(
            change.data.offset, static_cast<const KWM_FACE_change_offset_o_s*>(change.options),
            removedFaces);
        break;
      case KWMFaceChangeKindTaper:
        valid = TaperOperationParamsAndOptionsValidWithFacesRemoved(
            change.data.taper, static_cast<const KWM_FACE_change_taper_o_s*>(change.options),
            removedFaces);
        break;
      case KWMFaceChangeKindTransform:
        valid = TransformOperationParamsAndOptionsValidWithFacesRemoved(
            change.data.transform,
            static_cast<const KWM_FACE_change_transform_o_s*>(change.options), removedFaces);
        break;
      case KWMFaceChangeKindReplace:
        valid = ReplaceOperationParamsAndOptionsValidWithFacesRemoved(
            change.data.replace, static_cast<const KWM_FACE_change_replace_o_s*>(change.options),
            removedFaces);
        break;
      case KWMFaceChangeKindBlend:
        valid = BlendOperationParamsAndOptionsValidWithFacesRemoved(
            change.data.blend, static_cast<const KWM_FACE_change_blend_o_s*>(change.options),
            removedFaces);
        break;
      case KWMFaceChangeKindBend:
        valid = BendOperationParamsAndOptionsValidWithFacesRemoved(
            change.data.bend, static_cast<const KWM_FACE_change_bend_o_s*>(change.options),
            removedFaces);
        break;
      case KWMFaceChangeKindPatch:
        valid = PatchOperationParamsAndOptionsValidWithFacesRemoved(
            change.data.patch, static_cast<const KWM_FACE_change_patch_o_s*>(change.options),
            removedFaces);
        break;
      case KWMFaceChangeKindDeform:
        valid = DeformOperationParamsAndOptionsValidWithFacesRemoved(
            change.data.deform, static_cast<const KWM_FACE_change_deform_o_s*>(change.options),
            removedFaces);
        break;
      default:
        break;
    }
    if (!valid) continue;
    faces.push_back(face);
    // Indices are renumbered to match the compacted list, one operation slot per kept face. Faces
    // 10, 11, 12 with indices 0, 0, 1 and face 11 removed become faces 10, 12 with indices 0, 1.
    // If 10 and 11 share operation 0 and both stay, they get indices 0 and 1, and both slots hold
    // the same pointer.
    entries.push_back(static_cast<int32_t>(kept.size()));
    kept.push_back(operation);
  }
  // Must be computed before the moves below replace packet.faces. Each pass adds one face or skips
  // it, so the sizes differ exactly when something was skipped.
  const bool dropped = faces.size() != packet.faces.size();
  packet.faces = std::move(faces);
  packet.entryIndices = std::move(entries);
  packet.operations = std::move(kept);
  // Reads the packet after the move, since the local faces vector has been moved from by then.
  // Being a set, keptFaces holds a face listed twice only once.
  keptFaces.insert(packet.faces.begin(), packet.faces.end());
  return dropped;
}

// This and the Test methods that follow forward their arguments unchanged, so each returns exactly
// what its counterpart does and needs no edit when a check changes.
bool FaceChanger::TestBendOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_bend_s& data, const KWM_FACE_change_bend_o_s* options,
    const std::set<int32_t>& removed) {
  return BendOperationParamsAndOptionsValidWithFacesRemoved(data, options, removed);
}

bool FaceChanger::TestBlendOperationParamsAndOptionsValidWithFacesRemoved(
    void* const& data, const KWM_FACE_change_blend_o_s* options, const std::set<int32_t>& removed) {
  return BlendOperationParamsAndOptionsValidWithFacesRemoved(data, options, removed);
}

bool FaceChanger::TestDeformOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_deform_s& data, const KWM_FACE_change_deform_o_s* options,
    const std::set<int32_t>& removed) {
  return DeformOperationParamsAndOptionsValidWithFacesRemoved(data, options, removed);
}

bool FaceChanger::TestOffsetOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_offset_s& data, const KWM_FACE_change_offset_o_s* options,
    const std::set<int32_t>& removed) {
  return OffsetOperationParamsAndOptionsValidWithFacesRemoved(data, options, removed);
}

bool FaceChanger::TestPatchOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_patch_s& data, const KWM_FACE_change_patch_o_s* options,
    const std::set<int32_t>& removed) {
  return PatchOperationParamsAndOptionsValidWithFacesRemoved(data, options, removed);
}

// The options are passed on but do not affect the result, because the replace check ignores them.
bool FaceChanger::TestReplaceOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_replace_s& data, const KWM_FACE_change_replace_o_s* options,
    const std::set<int32_t>& removed) {
  return ReplaceOperationParamsAndOptionsValidWithFacesRemoved(data, options, removed);
}

bool FaceChanger::TestTaperOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_taper_s& data, const KWM_FACE_change_taper_o_s* options,
    const std::set<int32_t>& removed) {
  return TaperOperationParamsAndOptionsValidWithFacesRemoved(data, options, removed);
}

bool FaceChanger::TestTransformOperationParamsAndOptionsValidWithFacesRemoved(
    const KWM_FACE_change_data_transf_s& data, const KWM_FACE_change_transform_o_s* options,
    const std::set<int32_t>& removed) {
  return TransformOperationParamsAndOptionsValidWithFacesRemoved(data, options, removed);
}

}  // namespace ZEMUNIT015
