/*
 * Looks up surfaces through the recorded sheet faces and disposes of the sheet bodies behind them.
 * The map holds faces only, so the destructor finds each body again from its face.
 */
#include "solver/operations/SheetReplacementFaces.h"

#include <set>

#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

SheetReplacementFaces::~SheetReplacementFaces() {
  LXUtils lx;
  // Read before any deletion, so that the partition can be put back afterwards.
  const int32_t partition = lx.GetCurrentPartition();
  std::set<int32_t> deleted;
  for (const auto& [face, sheetFace] : m_faces) {
    ZEMBody body = ZEMBody::FromEntity(sheetFace);
    // Several sheet faces may lie on one body; the failed insert on the second meeting prevents a
    // double delete.
    if (!body.IsValid() || !lx.EntityIs(body.GetTag()) || !deleted.insert(body.GetTag()).second)
      continue;
    body.Delete(m_session != nullptr ? m_session->GetVersion() : ZEM::Version{});
  }
  if (partition != 0) lx.PartitionSetCurrent(partition);
}

int32_t SheetReplacementFaces::SurfaceOf(int32_t face) const {
  auto found = m_faces.find(face);
  if (found == m_faces.end() || found->second == 0) return 0;
  int32_t surface = 0;
  LXUtils().GetAnalyticData(found->second, &surface, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr);
  return surface;
}

void SheetReplacementFaces::Keep(const ZEMBody& sheet) const {
  if (m_session != nullptr && sheet.IsValid())
    sheet.ChangePartition(m_session->GetVersion(), m_session->GetZEMPartition(true));
}

void SheetReplacementFaces::AppendReplacements(
    const std::vector<int32_t>& faces, std::vector<int32_t>& outFaces,
    std::vector<std::pair<int32_t, ZEMBody>>& replacements) const {
  for (int32_t face : faces) {
    outFaces.push_back(face);
    // Pushed even when the surface is 0, so both lists gain one entry per face.
    replacements.emplace_back(SurfaceOf(face), ZEMBody());
  }
}

}  // namespace ZEMUNIT015
