#include "solver/apply/KWMFaceChangeData.h"

#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <cstring>
#include <new>

#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"

namespace ZEMUNIT015 {

namespace {

template <class T>
T* CopyArray(const T* source, int count) {
  if (source == nullptr || count < 1) return nullptr;
  T* copy = new (std::nothrow) T[count];
  if (copy != nullptr) std::memcpy(copy, source, sizeof(T) * count);
  return copy;
}

int32_t KernelClassForAlternates(LXUtils& lx, int32_t entity) {
  if (lx.EntityIsEdge(entity)) return LX_CLASS_edge;
  if (lx.EntityIsVertex(entity)) return LX_CLASS_vertex;
  if (lx.EntityIsFace(entity)) return LX_CLASS_face;
  return lx.EntityAskClass(entity);
}

}  // namespace

FaceControlEntry::FaceControlEntry(int32_t face, int32_t argumentValue, double toleranceValue)
    : entities{face}, argument(argumentValue), tolerance(toleranceValue) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) matrix[row][column] = row == column ? 1.0 : 0.0;
}

// ---- Construction and ownership ----

KWMFaceChangeData::KWMFaceChangeData(FaceChanger& owner) : faceChanger(owner) {
  // The kind data is zeroed so that no kind ever reads stray bytes.
  std::memset(&faceChange, 0, sizeof faceChange);
  faceChange.kind = KWMFaceChangeKindNone;
}

KWMFaceChangeData* KWMFaceChangeData::Create(FaceChanger& faceChanger) {
  auto* operation = new KWMFaceChangeData(faceChanger);
  faceChanger.operations.push_back(operation);
  return operation;
}

KWMFaceChangeData::KWMFaceChangeData(const KWMFaceChangeData& other)
    : faceChanger(other.faceChanger) {
  std::memset(&faceChange, 0, sizeof faceChange);
  faceChange.kind = KWMFaceChangeKindNone;
  CopyFrom(other);
}

KWMFaceChangeData::~KWMFaceChangeData() {
  CleanupOperation(this);
  if (ownedTransform != 0) {
    // A copy may outlive the face changer it names, so the kernel is reached directly.
    LXUtils lx;
    if (lx.EntityIs(ownedTransform)) lx.EntityDelete(ownedTransform);
  }
}

void KWMFaceChangeData::CopyFrom(const KWMFaceChangeData& other) {
  type = other.type;
  entityChange = other.entityChange;
  sourceConnection = other.sourceConnection;
  faceChange = other.faceChange;
  controlEntries = other.controlEntries;
  DeepCopyOptions();
  SetIsFromZEMOperation(other.isFromZEMOperation);
  if (faceChange.kind == KWMFaceChangeKindTransform && faceChange.data.transform.transform != 0) {
    // The copy owns a transform of its own, so that neither deletes the other's.
    LXUtils& lx = faceChanger.GetInteraction()->GetLXUtils();
    ownedTransform = lx.EntityCopy(faceChange.data.transform.transform);
    faceChange.data.transform.transform = ownedTransform;
  }
}

KWMFaceChangeData* KWMFaceChangeData::DuplicateOperation(FaceChanger& faceChanger,
                                                         KWMFaceChangeData* source) {
  if (source == nullptr) return nullptr;
  KWMFaceChangeData* operation = Create(faceChanger);
  operation->type = source->type;
  operation->entityChange = source->entityChange;
  operation->sourceConnection = source->sourceConnection;
  operation->faceChange = source->faceChange;
  operation->controlEntries = source->controlEntries;
  operation->DeepCopyOptions();
  return operation;
}

void KWMFaceChangeData::DeepCopyOptions() {
  void* const source = faceChange.options;
  faceChange.options = nullptr;
  switch (faceChange.kind) {
    case KWMFaceChangeKindOffset:
      if (source != nullptr) {
        auto* copy = NewOffsetOptions();
        *copy = *static_cast<const KWM_FACE_change_offset_o_s*>(source);
        faceChange.options = copy;
      }
      break;
    case KWMFaceChangeKindTaper: {
      KWM_FACE_change_data_taper_s& taper = faceChange.data.taper;
      taper.references =
          taper.n_references >= 1 ? CopyArray(taper.references, taper.n_references) : nullptr;
      if (taper.references == nullptr) taper.n_references = 0;
      if (source != nullptr) {
        auto* copy = NewTaperOptions();
        *copy = *static_cast<const KWM_FACE_change_taper_o_s*>(source);
        faceChange.options = copy;
      }
      break;
    }
    case KWMFaceChangeKindTransform:
      if (source != nullptr) {
        auto* copy = NewTransformOptions();
        *copy = *static_cast<const KWM_FACE_change_transform_o_s*>(source);
        faceChange.options = copy;
      }
      break;
    case KWMFaceChangeKindReplace:
      if (source != nullptr) {
        auto* copy = NewReplaceOptions();
        *copy = *static_cast<const KWM_FACE_change_replace_o_s*>(source);
        faceChange.options = copy;
      }
      break;
    case KWMFaceChangeKindBlend:
      if (source != nullptr) {
        const auto& from = *static_cast<const KWM_FACE_change_blend_o_s*>(source);
        auto* copy = NewBlendOptions();
        *copy = from;
        copy->unders = CopyArray(from.unders, from.n_unders);
        copy->orientations = CopyArray(from.orientations, from.n_unders);
        copy->parameters = CopyArray(from.parameters, from.n_parameters);
        faceChange.options = copy;
      }
      break;
    case KWMFaceChangeKindPatch:
      if (source != nullptr) {
        auto* copy = NewPatchOptions();
        CopyPatchOptions(*copy, *static_cast<const KWM_FACE_change_patch_o_s*>(source));
        faceChange.options = copy;
      }
      break;
    case KWMFaceChangeKindNone:
    case KWMFaceChangeKindBend:
      // No option record of their own: the pointer stays as copied.
      faceChange.options = source;
      break;
    default:
      // Nothing of another kind is owned, so nothing is shared either.
      break;
  }
}

void KWMFaceChangeData::CleanupOperation(KWMFaceChangeData* operation) {
  if (operation == nullptr) return;
  KWM_FACE_change_s& change = operation->faceChange;
  switch (change.kind) {
    case KWMFaceChangeKindOffset:
      delete static_cast<KWM_FACE_change_offset_o_s*>(change.options);
      break;
    case KWMFaceChangeKindTransform:
      delete static_cast<KWM_FACE_change_transform_o_s*>(change.options);
      break;
    case KWMFaceChangeKindReplace:
      delete static_cast<KWM_FACE_change_replace_o_s*>(change.options);
      break;
    case KWMFaceChangeKindTaper:
      if (change.data.taper.n_references > 0) delete[] change.data.taper.references;
      change.data.taper.references = nullptr;
      change.data.taper.n_references = 0;
      delete static_cast<KWM_FACE_change_taper_o_s*>(change.options);
      break;
    case KWMFaceChangeKindBlend:
      if (auto* options = static_cast<KWM_FACE_change_blend_o_s*>(change.options)) {
        delete[] options->unders;
        delete[] options->orientations;
        delete[] options->parameters;
        delete options;
      }
      break;
    case KWMFaceChangeKindPatch:
      if (auto* options = static_cast<KWM_FACE_change_patch_o_s*>(change.options)) {
        delete[] options->model_entities;
        delete[] options->sheet_entities;
        delete options;
      }
      break;
    default:
      // No change and bend own nothing, nor does any other kind.
      return;
  }
  change.options = nullptr;
}

void KWMFaceChangeData::ResetToNoChange() {
  CleanupOperation(this);
  std::memset(&faceChange, 0, sizeof faceChange);
  faceChange.kind = KWMFaceChangeKindNone;
}

void KWMFaceChangeData::SetIsFromZEMOperation(bool fromOperation) {
  if (!isFromZEMOperation) isFromZEMOperation = fromOperation;
}

int32_t KWMFaceChangeData::GetReplacementSurface() const {
  return faceChange.kind == KWMFaceChangeKindReplace ? faceChange.data.replace.surface : 0;
}

int32_t KWMFaceChangeData::GetOffsetReferenceFace() const {
  if (faceChange.kind != KWMFaceChangeKindOffset || faceChange.options == nullptr) return 0;
  return static_cast<const KWM_FACE_change_offset_o_s*>(faceChange.options)->reference_face;
}

int32_t KWMFaceChangeData::GetOffsetSide() const {
  if (faceChange.kind != KWMFaceChangeKindOffset || faceChange.options == nullptr) return 0;
  return static_cast<const KWM_FACE_change_offset_o_s*>(faceChange.options)->side;
}

bool KWMFaceChangeData::OperationTypeLessThan(const KWMFaceChangeData* a,
                                              const KWMFaceChangeData* b) {
  return a->type < b->type;
}

// ---- Option records ----

KWM_FACE_change_offset_o_s* KWMFaceChangeData::NewOffsetOptions() {
  return new KWM_FACE_change_offset_o_s{3, 0, 51080, KWM_alignment_opposed_c};
}

KWM_FACE_change_taper_o_s KWMFaceChangeData::DefaultTaperOptions() {
  KWM_FACE_change_taper_o_s options{};
  options.format = 3;
  options.method = 50120;
  options.laminar = 50140;
  options.boundary_step = 50960;
  options.internal_step = 50960;
  return options;
}

KWM_FACE_change_taper_o_s* KWMFaceChangeData::NewTaperOptions() {
  return new KWM_FACE_change_taper_o_s(DefaultTaperOptions());
}

KWM_FACE_change_transform_o_s* KWMFaceChangeData::NewTransformOptions() {
  auto* options = new KWM_FACE_change_transform_o_s{};
  options->format = 3;
  options->step_token = 50300;
  options->word = 51180;
  return options;
}

KWM_FACE_change_replace_o_s* KWMFaceChangeData::NewReplaceOptions() {
  return new KWM_FACE_change_replace_o_s{2, 50160, 50700};
}

KWM_FACE_change_blend_o_s* KWMFaceChangeData::NewBlendOptions() {
  auto* options = new KWM_FACE_change_blend_o_s{};
  options->format = 3;
  options->word = KWM_blend_change_word_c;
  options->cross_section = 50621;
  options->parameter_type = 50640;
  return options;
}

KWM_FACE_change_patch_o_s* KWMFaceChangeData::NewPatchOptions() {
  auto* options = new KWM_FACE_change_patch_o_s{};
  options->format = 3;
  options->token = KWM_patch_whole_c;
  options->word = 50820;
  return options;
}

void KWMFaceChangeData::CopyPatchOptions(KWM_FACE_change_patch_o_s& destination,
                                         const KWM_FACE_change_patch_o_s& source) {
  destination = source;
  destination.model_entities = nullptr;
  destination.sheet_entities = nullptr;
  const int count = source.n_matches;
  destination.n_matches = 0;
  if (count < 1) return;
  int* sheet = new (std::nothrow) int[count];
  int* model = new (std::nothrow) int[count];
  if (sheet == nullptr || model == nullptr || source.sheet_entities == nullptr ||
      source.model_entities == nullptr) {
    delete[] sheet;
    delete[] model;
    destination.token = KWM_patch_whole_c;
    return;
  }
  LXUtils lx;
  std::vector<int> alternates;
  for (int i = 0; i < count; ++i) {
    const int32_t entity = source.sheet_entities[i];
    ZEM::StaticData::GetAlternateEntities(entity, KernelClassForAlternates(lx, entity), alternates);
    sheet[i] = alternates.size() == 1 ? alternates.front() : entity;
    model[i] = source.model_entities[i];
  }
  destination.sheet_entities = sheet;
  destination.model_entities = model;
  destination.n_matches = count;
}

}  // namespace ZEMUNIT015
