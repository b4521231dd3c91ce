// What the algorithm-2 configure reads of the solver: the sheet-metal thickness faces it starts
// from, and the pairs the solver's configure configured.
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

void Solver::CollectSheetMetalThicknessFaces(Interaction* session) {
  m_sheetMetalThicknessFaces.clear();
  if (session == nullptr) return;
  for (ContourFlange* flange : session->GetContourFlanges()) {
    if (flange == nullptr) continue;
    for (int column = 0; column < flange->GetNumColumns(); ++column) {
      std::vector<int> tags;
      flange->GetTopRowThicknessFaceTagsForColumn(column, tags);
      for (int tag : tags)
        if (tag != 0) m_sheetMetalThicknessFaces.insert(tag);
    }
  }
  for (Corner* corner : session->GetCorners()) {
    if (corner == nullptr) continue;
    std::vector<int> faces;
    corner->GetVariationalThicknessFaces(faces);
    for (int face : faces)
      if (face != 0) m_sheetMetalThicknessFaces.insert(face);
  }
}

void Solver::GetConfiguredAndAbleToMoveRefDefPairs(
    std::set<RefDefPair, RefDefPairLessThan>& configured,
    std::set<RefDefPair, RefDefPairLessThan>& able) {
  configured.clear();
  able.clear();
  for (const auto& [pair, node] : m_refDefPairToGeometry) {
    if (node == nullptr) continue;
    bool canMove = false;
    bool wasConfigured = false;
    if (!node->IsAbleToMove(canMove, &wasConfigured)) continue;
    if (canMove) able.insert(pair);
    if (canMove || wasConfigured) configured.insert(pair);
  }
}

}  // namespace ZEMUNIT015
