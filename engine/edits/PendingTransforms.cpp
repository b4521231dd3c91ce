// The body and geometry transforms of the model's operations, which the post-solve steps call.
#include "edits/Model.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// Free geometry moved by a kernel transform under marks on the geometries' partitions: rolled
// back on failure; the owned marks deleted either way. The kernel's own option record is used.
int Model::GeomTransform(Interaction* session, const std::vector<int>& geometries, int transform,
                         LX_GEOM_transform_o_s*, bool ownsMarks, std::vector<int>* marksOut) {
  if (session == nullptr) return kKernelFailed;
  Model guard(session, ownsMarks, nullptr);
  if (!guard.CreatePMarks(static_cast<int>(geometries.size()), geometries.data()))
    return kKernelFailed;
  const bool moved = session->GetLXUtils().GeomTransformForModel(geometries, transform);
  if (guard.m_ownsMarks) {
    if (!moved) RollPartitions(guard.m_marks);
    RemovePMarks(guard.m_marks);
    guard.m_partitionMarks.clear();
  } else if (!moved && marksOut != nullptr) {
    marksOut->insert(marksOut->end(), guard.m_marks.begin(), guard.m_marks.end());
  }
  return moved ? 0 : kKernelFailed;
}

}  // namespace ZEMUNIT015
