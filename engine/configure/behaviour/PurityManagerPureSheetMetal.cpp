// The sheet-metal builders of the pure expansion: the master dependencies of a contour flange's
// columns on its first column, and the thickness-face connections of general corners.
#include <algorithm>
#include <set>
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ContourFlangeMasterDependency.h"
#include "configure/base/CornerDataCache.h"
#include "configure/base/CornerThicknessFaceConnection.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// For each contour flange position of the plate, ties the faces of columns 1 and up to those of
// column 0 in the same row. The column stored in the position is not used, because the whole row
// is handled at once.
void PurityManager::ExpandPureContourFlangePositions(int face, int plate, std::vector<int>& next) {
  ConfigureManagerBase::ContourFlangePositions* positions = nullptr;
  // A plate can have no position entry at all, and then nothing is built and next stays as it was.
  if (!m_manager->GetContourFlangePlatePosition(plate, &positions) || positions == nullptr) return;
  const ZEM::Version version = m_interaction->GetVersion();
  const bool layer = m_interaction->FaceIsLayerFace(face);
  ConfigureManagerBase::CornerEntry* corners = nullptr;
  const bool hasCorners = m_manager->GetCornerEntryForEntity(face, &corners) && corners != nullptr;
  // Copied: the manager's map may grow while the connections are made.
  const ConfigureManagerBase::ContourFlangePositions walk = *positions;
  for (const ContourFlangeDataCache::Position& position : walk) {
    ContourFlange* flange = position.first;
    // Only flanges whose edit type is None get master dependencies; one with any other edit type
    // is passed over, as is a null entry.
    if (flange == nullptr ||
        m_manager->GetContourFlangeEditType(flange) != ZEM::ContourFlangeEditTypeNone)
      continue;
    int row = position.second.second;
    bool top = false;
    // On the last plate row, a face with a corner entry for this flange stands for the top row,
    // which is numbered one past the last plate row. With 3 rows, row 2 becomes 3.
    // IsImpureContourFlangePosition uses the same number, so the keys must agree.
    if (row == flange->GetNumRows() - 1 && hasCorners)
      for (const auto& entry : *corners)
        if (entry.first == flange) {
          ++row;
          top = true;
          break;
        }
    std::vector<int> masters;
    if (top) {
      flange->GetTopRowThicknessFaceTagsForColumn(0, masters);
    } else if (layer) {
      std::vector<int32_t> faces;
      KWMUtils::PlateAskLayerFaces(version, flange->GetPlate(0, row), faces, nullptr);
      masters.assign(faces.begin(), faces.end());
    }
    // Masters stay empty for a face that is neither on the top row nor a layer face, or when
    // column 0 yields no faces. Without masters there is nothing for the other columns to depend
    // on.
    if (masters.empty()) continue;

    std::set<int> collected;
    // Starts at 1 because column 0 supplies the masters. A flange with a single column therefore
    // gets no dependency and adds nothing to the worklist.
    for (int column = 1; column < flange->GetNumColumns(); ++column) {
      const ConfigureConnectionArray::ContourFlangeKey key(flange, {column, row});
      // A key that already has a dependency is left alone, and its faces are not collected, so a
      // row built earlier does not feed the worklist again.
      if (m_connections->GetContourFlangeMasterDependency(key) != nullptr) continue;
      std::vector<int> dependents;
      if (top) {
        flange->GetTopRowThicknessFaceTagsForColumn(column, dependents);
      } else {
        // The two sides differ on purpose of the key row: masters are the layer faces of the plate
        // in column 0, while dependents are all faces of the plate in this column, less those in
        // the exclusion set.
        std::vector<int32_t> faces;
        KWMUtils::PlateAskAllFaces(version, flange->GetPlate(column, row), faces);
        dependents.assign(faces.begin(), faces.end());
        m_manager->FilterFacesInExclusionSet(dependents);
      }
      m_connections->AddContourFlangeMasterDependency(
          key, new ContourFlangeMasterDependency(m_interaction, masters, dependents, key));
      collected.insert(masters.begin(), masters.end());
      collected.insert(dependents.begin(), dependents.end());
    }
    // The masters are collected again for each column, so a set is used to pass each face on once.
    // The face being expanded is left out, as it is already in hand.
    for (int reached : collected)
      if (reached != face) next.push_back(reached);

    std::vector<RefDefPair> rowPairs;
    flange->InsertRowRDPs(row, rowPairs);
    for (const RefDefPair& pair : rowPairs) {
      ConfigureManagerBase::ContourFlangePositions* own = nullptr;
      const int32_t rowPlate = m_interaction->FaceGetPlate(pair.first);
      // Only a face whose plate has exactly one flange position is marked as done, since this row
      // covers that position. A plate with two positions can still have another one to walk, so
      // its faces stay unmarked.
      if (rowPlate != 0 && m_manager->GetContourFlangePlatePosition(rowPlate, &own) &&
          own != nullptr && own->size() == 1)
        m_processedForContourFlanges.insert(pair.first);
    }
  }
}

// First finds the corners the face stands for, by its plate if it is a layer face or by its label
// if it is a thickness face, then links each corner's representative pair to its labelled faces.
// Other kinds of face leave the list empty and nothing happens.
void PurityManager::ExpandPureCornersOfFace(int face, std::vector<int>& next) {
  auto& counts = m_manager->GetGeneralCornerMap();
  auto& representatives = m_manager->GetGeneralCornerRowRepresentatives();
  auto& labelFaces = m_manager->GetCornerLabelFaces();
  // A corner absent from the map counts as 0. That passes the layer face test, which rejects only
  // counts above 1, but not the thickness face test, which wants exactly 1.
  auto countOf = [&](Corner* corner) {
    auto found = counts.find(corner);
    return found != counts.end() ? found->second : 0;
  };
  std::vector<Corner*> corners;
  if (m_interaction->FaceIsLayerFace(face)) {
    const int32_t plate = m_interaction->FaceGetPlate(face);
    auto& plateCorners = m_manager->GetGeneralCornerPlateEntries();
    if (auto entry = plateCorners.find(plate); entry != plateCorners.end())
      for (const CornerDataCache::Position& position : entry->second) {
        Corner* corner = position.first;
        if (corner == nullptr || countOf(corner) > 1) continue;
        // A layer face stands for the corner only if it is one of the two representatives stored
        // under 0. Other layer faces of the same plate are passed over.
        auto rep = representatives.find({corner, 0});
        if (rep == representatives.end() ||
            (rep->second.first != face && rep->second.second != face))
          continue;
        // The plate may list a corner at several positions; the search keeps one entry for each
        // and preserves their order.
        if (std::find(corners.begin(), corners.end(), corner) == corners.end())
          corners.push_back(corner);
      }
  } else if (m_interaction->FaceIsThicknessFace(face)) {
    auto& labels = m_manager->GetFaceCornerLabels();
    if (auto entry = labels.find(face);
        entry != labels.end() && entry->second.first != nullptr &&
        countOf(entry->second.first) == 1)
      corners.push_back(entry->second.first);
  }

  for (Corner* corner : corners) {
    // The set outlives the call, so a corner reached from several faces is worked on only once.
    if (!m_processedForCorners.insert(corner).second) continue;
    std::vector<int> variational;
    corner->GetVariationalThicknessFaces(variational);
    auto rep = representatives.find({corner, 0});
    // The variational faces serve only as a condition here: a corner without them gets no
    // connection. The representative pair must also exist before it is read below.
    if (variational.empty() || rep == representatives.end()) continue;
    const int a = rep->second.first;
    const int b = rep->second.second;
    // Both conditions are needed: the overlap corner type and a right angle between the two
    // representatives. Otherwise only label 1 is handled and the loop ends at -1.
    const bool doubled = corner->GetCornerType() == ZEM::CornerTypeFixedGapSizeWithOverlap &&
                         Corner::IsRightAngleBetweenEntities(m_interaction, a, b, nullptr);
    std::set<int> reached;
    for (int label : {1, -1}) {
      if (label == -1 && !doubled) break;
      const CornerDataCache::Label key(corner, label);
      auto faces = labelFaces.find(key);
      ConfigureConnectionArray::ConnectionList existing;
      // A label that already has a connection is skipped, which keeps a second one from being
      // added for the same key.
      if (faces == labelFaces.end() ||
          m_connections->GetCornerThicknessFaceConnectionsForLabel(key, existing) >= 1)
        continue;
      const std::vector<int> labelled(faces->second.begin(), faces->second.end());
      m_connections->AddCornerThicknessFaceConnection(
          new CornerThicknessFaceConnection(key, {a, b}, labelled, nullptr));
      reached.insert({a, b});
      reached.insert(labelled.begin(), labelled.end());
      if (!doubled) continue;
      auto opposite = labelFaces.find({corner, -1});
      if (opposite == labelFaces.end()) continue;
      const std::vector<int> third(opposite->second.begin(), opposite->second.end());
      m_connections->AddCornerThicknessFaceConnection(
          new CornerThicknessFaceConnection(key, {}, labelled, &third));
      reached.insert(third.begin(), third.end());
    }
    // Collected in a set, so a face found under both labels is queued once, and the starting face
    // is not queued again.
    for (int entity : reached)
      if (entity != face) next.push_back(entity);
  }
}

}  // namespace ZEMUNIT015
