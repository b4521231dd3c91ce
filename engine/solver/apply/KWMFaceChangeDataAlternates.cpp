// Operations repeated on the host's alternate entities.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <new>

#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace ZEMUNIT015 {

namespace {

// The entity's first alternate of its own kernel class; 0 when it has none.
int32_t FirstAlternate(int32_t entity, int32_t kernelClass) {
  if (entity == 0) return 0;
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(entity, kernelClass, alternates);
  return alternates.empty() ? 0 : alternates.front();
}

const int* MappedEdgeList(const int* edges, int count) {
  if (edges == nullptr || count < 1) return nullptr;
  int* mapped = new (std::nothrow) int[count];
  if (mapped == nullptr) return nullptr;
  for (int i = 0; i < count; ++i) mapped[i] = FirstAlternate(edges[i], LX_CLASS_edge);
  return mapped;
}

}  // namespace

KWMFaceChangeData* KWMFaceChangeData::CreateAlternateOperation(
    FaceChanger& faceChanger, const KWMFaceChangeData& source,
    std::vector<KWM_FACE_change_taper_o_s*>& copiedTapers) {
  KWMFaceChangeData* operation = Create(faceChanger);
  operation->CopyFrom(source);
  LXUtils& lx = faceChanger.GetInteraction()->GetLXUtils();
  KWM_FACE_change_s& change = operation->faceChange;
  switch (change.kind) {
    case KWMFaceChangeKindOffset:
      if (auto* options = static_cast<KWM_FACE_change_offset_o_s*>(change.options);
          options != nullptr && options->reference_face != 0)
        options->reference_face = FirstAlternate(options->reference_face, LX_CLASS_face);
      break;
    case KWMFaceChangeKindTaper: {
      KWM_FACE_change_data_taper_s& taper = change.data.taper;
      for (int i = 0; i < taper.n_references && taper.references != nullptr; ++i) {
        const int32_t entity = taper.references[i];
        const bool face = lx.EntityIsFace(entity), edge = lx.EntityIsEdge(entity);
        if (!face && !edge) continue;
        const int32_t alternate = FirstAlternate(entity, lx.EntityAskClass(entity));
        // A face or edge the host has no alternate for is left as it was.
        if (alternate != 0) taper.references[i] = alternate;
      }
      if (auto* options = static_cast<KWM_FACE_change_taper_o_s*>(change.options)) {
        options->tapered_edges = MappedEdgeList(options->tapered_edges, options->n_tapered_edges);
        if (options->tapered_edges == nullptr) options->n_tapered_edges = 0;
        options->normal_edges = MappedEdgeList(options->normal_edges, options->n_normal_edges);
        if (options->normal_edges == nullptr) options->n_normal_edges = 0;
        copiedTapers.push_back(options);
      }
      break;
    }
    default:
      // Transforms got their own kernel transform and patches their mapped entities in the
      // copy; replaces and blends carry no entity of the body.
      break;
  }
  return operation;
}

void KWMFaceChangeData::FreeAlternateTaperLists(
    std::vector<KWM_FACE_change_taper_o_s*>& copiedTapers) {
  for (KWM_FACE_change_taper_o_s* options : copiedTapers) {
    if (options == nullptr) continue;
    delete[] options->tapered_edges;
    delete[] options->normal_edges;
    options->tapered_edges = nullptr;
    options->normal_edges = nullptr;
    options->n_tapered_edges = 0;
    options->n_normal_edges = 0;
  }
  copiedTapers.clear();
}

}  // namespace ZEMUNIT015
