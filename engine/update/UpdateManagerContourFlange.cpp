// The contour-flange step of gathering the solved changes: the solver moves the row faces, and
// the heal faces, the plates' thickness faces and the corner faces between columns follow here.
#include <set>
#include <vector>

#include "foundation/Assertions.h"
#include "foundation/Predicates.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/constructions/ContourFlangeStar.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The heal entries of the plate filed for the flange and column.
std::vector<UpdateManager::HealPlanePosition> HealEntriesOf(
    const UpdateManager::HealPlanePositionMap& table, int32_t plate, ContourFlange* flange,
    int column) {
  // An entry holds the heal face, the flange, and a pair of column and heal position. One plate
  // can have entries for several flanges and columns, so both are compared. For column 2, an entry
  // with the pair (2, 1) is kept and one with (1, 1) is dropped. An unknown plate gives an empty
  // list.
  std::vector<UpdateManager::HealPlanePosition> out;
  const auto entries = table.find(plate);
  if (entries == table.end()) return out;
  for (const UpdateManager::HealPlanePosition& entry : entries->second)
    if (std::get<1>(entry) == flange && std::get<2>(entry).first == column) out.push_back(entry);
  return out;
}

// The face of the first entry at the heal position; 0 when there is none.
int32_t FirstHealFaceAt(const std::vector<UpdateManager::HealPlanePosition>& entries,
                        int position) {
  // The order of the entries decides when several share a position. Callers test for 0 before they
  // use the face.
  for (const UpdateManager::HealPlanePosition& entry : entries)
    if (std::get<2>(entry).second == position) return std::get<0>(entry);
  return 0;
}

// Carries a movement of the master column over to another column: back to the master by the
// inverse, the movement, then out again by the column's transform. If the column is turned by 90
// degrees anticlockwise about z, a master shift of 5 along x becomes a shift of 5 along y. An
// identity movement stays the identity.
Xform Conjugated(const Xform& column, const Xform& inverse, const Xform& transform) {
  Xform half, out;
  Xform::Compose(half, transform, inverse);
  Xform::Compose(out, column, half);
  return out;
}

}  // namespace

Xform UpdateManager::TransformOfChange(const ChangedGeomData& change) {
  double matrix[4][4];
  change.GetTransform(matrix);
  return Xform::FromMatrix4x4(&matrix[0][0]);
}

ChangedGeomData UpdateManager::RigidTransformChange(const Xform& transform) {
  ChangedGeomData change;
  change.SetChange(ChangedGeomData::kTransform);
  change.SetTransform(transform);
  return change;
}

// Gives false for a null node, for a node without a change and for one that did not move. In these
// cases out and value are not written, so callers can set their defaults beforehand. The optional
// value receives the scalar part of the change, which the bend code uses as a change of radius.
bool UpdateManager::SolvedTransformOf(GNode* node, Xform& out, double* value) {
  if (node == nullptr) return false;
  bool moved = false;
  double matrix[4][4] = {};
  double change = 0.0;
  if (!node->GetQSMChange(moved, matrix, &change, nullptr) || !moved) return false;
  out = Xform::FromMatrix4x4(&matrix[0][0]);
  if (value != nullptr) *value = change;
  return true;
}

// Handles the flanges one after another in a fixed order: the star files the changes from the
// solve, the heal faces follow, then the thickness faces. Later steps read the entries of earlier
// ones in changes, so the order matters. A face enters facesToTransform when it is claimed, and
// the steps here that find it already claimed leave its entry alone.
void UpdateManager::ContourFlangeGetTransforms(const BodyTransforms& bodies,
                                               std::set<int32_t>& facesToTransform,
                                               EntityChanges& changes) {
  const std::vector<ContourFlange*>& flanges = m_session->GetContourFlanges();
  if (flanges.empty()) return;
  CornerSet edited;
  std::set<ZEMBody> cornerBodies;
  std::set<int32_t> cornerPlates;
  // Collects the corners under edit with their bodies and plates. They matter further down for
  // flanges that the solve did not touch.
  if (OperationsManager* operations = m_session->GetOperationsManager()) {
    std::set<int32_t> tags;
    operations->GetCornersBeingEdited(tags);
    for (Corner* corner : m_session->GetCorners())
      if (corner != nullptr && tags.count(corner->GetTag()) != 0) {
        edited.insert(corner);
        cornerBodies.insert(corner->GetBody());
        corner->InsertPlates(cornerPlates);
      }
  }

  for (ContourFlange* flange : flanges) {
    const ZEMBody body = flange->GetBody();
    // The flanges of a body listed in bodies are left out altogether.
    if (bodies.count(body) != 0) continue;
    if (m_solver != nullptr)
      if (ContourFlangeStar* star = m_solver->GetContourFlangeStar(flange))
        star->DeterminePostSolveFacesToTransform(facesToTransform, changes);
    // Asked after the star has run, because the star may have added the first change of this body.
    const bool bodyChanged = changes.BodyHasChanges(body);
    const ZEM::ContourFlangeEditType type = m_contourFlangeEditTypes[flange];
    RowHealPlaneChanges rowChanges;
    bool anyHealPlane = false;
    // Worked out ahead of the branches, since a moved heal plane must be known even for a body
    // without changes, and both paths pass the row flags on.
    DetermineHealPlaneChangesForContourFlangeRows(flange, rowChanges, anyHealPlane);

    if (bodyChanged || anyHealPlane) {
      // Edit types 1 and 2 let the heal faces follow the plate's layer face in each column. The
      // other types carry the master column's heal changes over to the remaining columns.
      if (type == ZEM::ContourFlangeEditType1 || type == ZEM::ContourFlangeEditType2)
        DeterminePostSolveContourFlangeHealFacesToTransformForRigidEdit(flange, facesToTransform,
                                                                        changes, body);
      else
        DeterminePostSolveContourFlangeHealFacesToTransform(flange, facesToTransform, changes,
                                                            body);
      // For edit type 3 the thickness faces are skipped only when the session has exactly one
      // flange; with two flanges the step runs for this type as well.
      if (type != ZEM::ContourFlangeEditType3 || flanges.size() != 1)
        DeterminePostSolveContourFlangeThicknessFaceTransforms(
            flange, facesToTransform, changes, body, edited, cornerPlates, rowChanges);
      continue;
    }

    // An untouched flange still follows a corner being edited on its plates.
    if (cornerBodies.count(body) == 0) continue;
    // Sharing a body with an edited corner is not enough: one of the corner's plates must have a
    // position in this flange.
    bool touchesCorner = false;
    for (int32_t plate : cornerPlates) {
      const auto positions = m_contourFlangeCopies.platePositions.find(plate);
      if (positions == m_contourFlangeCopies.platePositions.end()) continue;
      for (const ContourFlangeDataCache::Position& position : positions->second)
        touchesCorner = touchesCorner || position.first == flange;
    }
    if (!touchesCorner) continue;
    // The changes are gathered apart and put in for the body as a whole. The body had no changes
    // when this path was chosen, so the replacement drops none. An empty gathering leaves changes
    // as it is.
    EntityChanges own;
    DeterminePostSolveContourFlangeThicknessFaceTransforms(flange, facesToTransform, own, body,
                                                           edited, cornerPlates, rowChanges);
    ZEMBody target = body;
    if (!own.GetBodies().empty()) changes.ReplaceAllChangesForBody(own, target);
  }
}

// Looks at the master column, column 0, and records for each row whether the solve moved its lower
// or upper heal plane. anyHealPlane is only ever raised here, so the caller has to start it at
// false.
void UpdateManager::DetermineHealPlaneChangesForContourFlangeRows(ContourFlange* flange,
                                                                  RowHealPlaneChanges& rowChanges,
                                                                  bool& anyHealPlane) {
  const ZEM::Version version = m_session->GetVersion();
  const int rows = flange->GetNumRows();
  std::vector<int32_t> plates(rows);
  for (int r = 0; r < rows; ++r) plates[r] = flange->GetPlate(0, r);
  // Below row 0 lies the base plate of the column; for later rows it is the plate of the row
  // before.
  int32_t previous = flange->GetColumnBasePlate(0);
  for (int r = 0; r < rows; ++r) {
    bool flags[2] = {false, false};  // lower, upper
    std::vector<int32_t> joints;
    KWMUtils::PlateAskJoints(version, plates[r], &joints, nullptr);
    PlateConstruction* construction = m_session->FindPlateConstruction(plates[r]);
    for (int32_t joint : joints) {
      int32_t plate1 = 0, plate2 = 0;
      KWMUtils::JointAskPlates(version, joint, plate1, &plate2, nullptr);
      // A joint counts as lower when it leads to the previous plate and as upper when it leads to
      // the next one. With base plate 10 and row plates 11, 12 and 13, row 1 finds its lower joint
      // between 11 and 12 and its upper one between 12 and 13. The last row has no upper joint,
      // and joints to other plates are ignored.
      int kind = -1;
      if (plate1 == previous || plate2 == previous)
        kind = 0;
      else if (r + 1 < rows && (plate1 == plates[r + 1] || plate2 == plates[r + 1]))
        kind = 1;
      if (kind < 0 || construction == nullptr || m_solver == nullptr) continue;
      Reference* healPlane = construction->GetHealPlane(joint);
      Geometry* geometry = healPlane == nullptr ? nullptr : m_solver->FindGeometry(healPlane, false);
      if (geometry == nullptr) continue;
      // A heal plane known to the solver is enough to raise this, even if it did not move; the
      // flags tell about movement.
      anyHealPlane = true;
      Xform moved;
      flags[kind] = SolvedTransformOf(geometry, moved, nullptr);
    }
    rowChanges[r] = {flags[0], flags[1]};
    previous = plates[r];
  }
}

// The master column's heal faces already have their changes. This method records them by row and
// gives the matching heal faces of columns 1 and up the same movement, carried over by the
// transform of the column.
void UpdateManager::DeterminePostSolveContourFlangeHealFacesToTransform(
    ContourFlange* flange, std::set<int32_t>& facesToTransform, EntityChanges& changes,
    const ZEMBody& body) {
  const int rows = flange->GetNumRows();
  // Row -1 stands for the base, whose plate is found through the column's base face.
  auto plateOf = [&](int column, int row) {
    return row < 0 ? m_session->FaceGetPlate(flange->GetBaseFaceForColumn(column))
                   : flange->GetPlate(column, row);
  };
  // Row -> the master column's changed lower and upper heal faces (0 for none).
  std::map<int, std::pair<int32_t, int32_t>> records;
  // Row r has its lower heal at position r and its upper heal at r + 1. With two rows, the base
  // has only an upper heal at 0, row 0 has a lower at 0 and an upper at 1, and row 1 has a lower
  // at 1. Rows without a changed heal face get no record.
  for (int r = -1; r < rows; ++r) {
    const auto entries =
        HealEntriesOf(m_contourFlangePlateHealPlanePositions, plateOf(0, r), flange, 0);
    int32_t lower = 0, upper = 0;
    if (r >= 0) {
      const int32_t face = FirstHealFaceAt(entries, r);
      if (face != 0 && changes.EntityHasAChange(body, face, nullptr)) lower = face;
    }
    if (r + 1 < rows) {
      const int32_t face = FirstHealFaceAt(entries, r + 1);
      if (face != 0 && changes.EntityHasAChange(body, face, nullptr)) upper = face;
    }
    if (lower != 0 || upper != 0) records[r] = {lower, upper};
  }

  // Face 0 gives the identity. That result is never applied, because the loop below tests for 0
  // before it uses the side.
  auto transformOf = [&](int32_t face) {
    ChangedGeomData change;
    if (face == 0 || !changes.EntityHasAChange(body, face, &change)) return Xform::Identity();
    return TransformOfChange(change);
  };
  for (int c = 1; c < flange->GetNumColumns(); ++c) {
    Xform column;
    // A column whose transform cannot be made keeps its heal faces to the other rules.
    if (!flange->CalculateColumnXform(c, column)) continue;
    const Xform inverse = Xform::GeneralInverse(column);
    for (const auto& [r, faces] : records) {
      const Xform lower = Conjugated(column, inverse, transformOf(faces.first));
      const Xform upper = Conjugated(column, inverse, transformOf(faces.second));
      for (const HealPlanePosition& entry :
           HealEntriesOf(m_contourFlangePlateHealPlanePositions, plateOf(c, r), flange, c)) {
        const int position = std::get<2>(entry).second;
        const bool atLower = faces.first != 0 && position == r;
        const bool atUpper = faces.second != 0 && position == r + 1;
        if (!atLower && !atUpper) continue;
        const int32_t face = std::get<0>(entry);
        // A face claimed earlier keeps its entry; only a newly claimed one gets the carried
        // movement.
        if (facesToTransform.insert(face).second)
          changes.AddOrUpdateEntityChange(body, face, RigidTransformChange(atLower ? lower : upper));
      }
    }
  }
}

// In a rigid edit the plate moves as one, so its heal faces take the movement of the plate's first
// layer face. Every column is read from its own layer faces, the master included, and no column
// transform is needed.
void UpdateManager::DeterminePostSolveContourFlangeHealFacesToTransformForRigidEdit(
    ContourFlange* flange, std::set<int32_t>& facesToTransform, EntityChanges& changes,
    const ZEMBody& body) {
  const ZEM::Version version = m_session->GetVersion();
  for (int c = 0; c < flange->GetNumColumns(); ++c)
    for (int r = -1; r < flange->GetNumRows(); ++r) {
      const int32_t healPlate = r < 0
                                    ? m_session->FaceGetPlate(flange->GetBaseFaceForColumn(c))
                                    : flange->GetPlate(c, r);
      // The base row borrows the layer face of row 0. For column 2 and row -1, the heal entries
      // come from the base plate and the movement from the plate at (2, 0).
      const int32_t layerPlate = flange->GetPlate(c, r < 0 ? 0 : r);
      std::vector<int32_t> layers;
      KWMUtils::PlateAskLayerFaces(version, layerPlate, layers, nullptr);
      ChangedGeomData change;
      // A plate without layer faces, or whose first layer face has no change, leaves its heal
      // faces where they are.
      if (layers.empty() || !changes.EntityHasAChange(body, layers.front(), &change)) continue;
      // Only the transform is handed on, in a fresh change, so nothing else held by the layer
      // face's change reaches the heal faces.
      const ChangedGeomData follow = RigidTransformChange(TransformOfChange(change));
      for (const HealPlanePosition& entry :
           HealEntriesOf(m_contourFlangePlateHealPlanePositions, healPlate, flange, c))
        if (facesToTransform.insert(std::get<0>(entry)).second)
          changes.AddOrUpdateEntityChange(body, std::get<0>(entry), follow);
    }
}

// Walks the plates by column and row. Corner faces are placed by the corner code, while plain
// border faces collect in border and move with the row face. Bends that need a new position are
// noted on the way and handled at the end.
void UpdateManager::DeterminePostSolveContourFlangeThicknessFaceTransforms(
    ContourFlange* flange, std::set<int32_t>& facesToTransform, EntityChanges& changes,
    const ZEMBody& body, const CornerSet& cornersBeingEdited,
    const std::set<int32_t>& cornerPlates, const RowHealPlaneChanges& rowChanges) {
  const ZEM::Version version = m_session->GetVersion();
  LXUtils& lx = m_session->GetLXUtils();
  const ZEM::ContourFlangeEditType type = m_contourFlangeEditTypes[flange];
  const int columns = flange->GetNumColumns();
  const int rows = flange->GetNumRows();
  // Shared by all plates of the flange: a corner lies between two columns and would otherwise be
  // computed again from the second one.
  std::set<int32_t> processed;
  CornerGapCache gaps;
  std::vector<std::pair<int, int>> bends;

  auto rowFaceOf = [&](int column, int row) {
    const Reference* reference = flange->GetReference(column, row);
    return reference == nullptr ? 0 : reference->GetEntityTag();
  };
  auto rowFaceChanged = [&](int column, int row) {
    const int32_t face = rowFaceOf(column, row);
    return face != 0 && changes.EntityHasAChange(body, face, nullptr);
  };
  // A row without a record counts as unmoved.
  auto flag = [&](int row, bool upper) {
    const auto found = rowChanges.find(row);
    return found != rowChanges.end() && (upper ? found->second.second : found->second.first);
  };

  for (int c = 0; c < columns; ++c) {
    // In a closed flange the column before 0 is the last one; in an open flange there is none.
    // With four columns this gives 3 for a closed flange and -1 for an open one.
    const int previous = c > 0 ? c - 1 : (flange->GetIsOpen() ? -1 : columns - 1);
    bool previousRowChanged = false;
    for (int r = 0; r < rows; ++r) {
      const int32_t rowFace = rowFaceOf(c, r);
      ChangedGeomData rowChange;
      const bool changed = rowFace != 0 && changes.EntityHasAChange(body, rowFace, &rowChange);
      const int32_t plate = flange->GetPlate(c, r);

      // A bend lies between row r - 1 and row r, so row 0 has none here. It is noted when either
      // row face changed, or when the heal plane on either side of it moved: the upper one of the
      // row below or the lower one of this row.
      if (m_session->GetPositionContourFlangeBends() && type == ZEM::ContourFlangeEditTypeNone &&
          r > 0 && (changed || previousRowChanged || flag(r - 1, true) || flag(r, false)))
        bends.emplace_back(c, r);

      std::vector<int32_t> border;
      auto throughCorners = [&] {
        DeterminePostSolveContourFlangePlateThicknessFaceTransforms(
            flange, r, c, previous, plate, facesToTransform, changes, cornersBeingEdited,
            cornerPlates, gaps, processed, border);
      };
      // The last column and edit type 2 take the whole border without the corner code. A corner of
      // the last column is reached from its neighbour instead: from the column before it, or in a
      // closed flange from column 0, whose previous column is the last.
      if (c == columns - 1 || type == ZEM::ContourFlangeEditType2) {
        KWMUtils::PlateAskBorderFaces(version, plate, &border, nullptr);
      } else if (changed || cornerPlates.count(plate) != 0) {
        throughCorners();
      } else if (type == ZEM::ContourFlangeEditType1) {
        // With edit type 1, a plate at rest still needs its corners when a neighbouring column
        // moved. Column c + 1 exists, because the last column took the first branch.
        if ((previous >= 0 && rowFaceChanged(previous, r)) || rowFaceChanged(c + 1, r))
          throughCorners();
      } else if (type != ZEM::ContourFlangeEditTypeNone) {
        throughCorners();
      }

      // Plain border faces move only with a changed row face. Corner faces were already placed
      // above, whether or not this row changed.
      if (changed) {
        const Xform transform = TransformOfChange(rowChange);
        for (int32_t face : border) {
          // Corner faces are left to the corner code, except in edit type 2, where they move with
          // the plate.
          if (type != ZEM::ContourFlangeEditType2 && m_session->IsCornerThicknessFace(face))
            continue;
          // A face that has a geometry in the solver is not moved from here.
          if (m_solver != nullptr && m_solver->FindGeometry(RefDefPair{face, nullptr}, false))
            continue;
          // The face is claimed before the plane test below, so a face that needs no entry still
          // counts as handled.
          if (!facesToTransform.insert(face).second) continue;
          Vec point;
          Dir normal;
          // A plane that the transform maps onto itself gets no entry: shifting the plane z = 0 by
          // 5 along x changes nothing. Faces that are not planes skip this test and get their
          // entry.
          if (lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr,
                                 nullptr, nullptr, nullptr) == LX_CLASS_plane &&
              ArePlanesCoincident(Xform::TransformedPoint(transform, point),
                                  Xform::RotateDir(transform, normal), point, normal))
            continue;
          changes.AddOrUpdateEntityChange(body, face, RigidTransformChange(transform));
        }
      }
      previousRowChanged = changed;
    }
  }

  // The bends wait until all plates are done, because they read the near-side faces from the
  // finished changes and the gaps that the corner code has cached.
  if (bends.empty()) return;
  std::vector<int32_t> before, after;
  DetermineContourFlangeMasterColumnPlateNearSide(flange, changes, body, before, after);
  for (const auto& [c, r] : bends) PositionContourFlangeBend(flange, c, r, changes, before, after, gaps);
}

// Sorts the border faces of one plate. Faces without a corner, or whose corner has no opposite
// side, go to plainBorderFaces for the caller to move; the others are placed here together with
// the faces across the corner.
void UpdateManager::DeterminePostSolveContourFlangePlateThicknessFaceTransforms(
    ContourFlange* flange, int row, int column, int previousColumn, int32_t plate,
    std::set<int32_t>& facesToTransform, EntityChanges& changes,
    const CornerSet& cornersBeingEdited, const std::set<int32_t>&, CornerGapCache& gapCache,
    std::set<int32_t>& processedCornerFaces, std::vector<int32_t>& plainBorderFaces) {
  const ZEMBody body = flange->GetBody();
  std::vector<int32_t> border;
  KWMUtils::PlateAskBorderFaces(m_session->GetVersion(), plate, &border, nullptr);
  const auto& labels = m_cornerCopies.FaceCornerLabels;
  const auto& labelFaces = m_cornerCopies.CornerFacesByLabel;
  for (int32_t face : border) {
    if (processedCornerFaces.count(face) != 0) continue;
    const auto label = labels.find(face);
    if (label == labels.end()) {
      plainBorderFaces.push_back(face);
      continue;
    }
    // A label is a corner with a signed level, and the faces across the corner carry the negated
    // level. For a face at level 2, the opposite list is filed under -2.
    Corner* corner = label->second.first;
    const int level = label->second.second;
    const auto own = labelFaces.find({corner, level});
    const auto opposite = labelFaces.find({corner, -level});
    Assertions::Check(own != labelFaces.end(), "a labelled corner face without its label's list");
    if (own == labelFaces.end()) continue;
    if (opposite == labelFaces.end()) {
      plainBorderFaces.push_back(face);
      continue;
    }
    if (corner == nullptr) continue;
    const bool edited = cornersBeingEdited.count(corner) != 0;
    // A flared corner is given its positive level first, whichever side the walk came from, so the
    // order of the two lists does not depend on the plate.
    if (corner->GetCornerType() == ZEM::CornerTypeFlared) {
      const bool positive = level > 0;
      ComputePositionsForFlaredCornerThicknessFaces(
          corner, body, positive ? own->second : opposite->second,
          positive ? opposite->second : own->second, facesToTransform, changes);
      continue;
    }
    if (opposite->second.empty()) continue;
    // The plate of one opposite face tells which neighbouring column the corner leads to.
    const int32_t oppositePlate = m_session->FaceGetPlate(opposite->second.front());
    int firstColumn = 0;
    const std::vector<int32_t>* first = nullptr;
    const std::vector<int32_t>* second = nullptr;
    // The lists are put in column order: first belongs to firstColumn and second to the column
    // after it. Seen from column 2 with its neighbour 1, firstColumn is 1 and the opposite faces
    // come first. In a closed flange of four columns, column 0 gives firstColumn 3. A corner that
    // leads to neither neighbour is skipped.
    if (previousColumn >= 0 && oppositePlate == flange->GetPlate(previousColumn, row)) {
      firstColumn = previousColumn;
      first = &opposite->second;
      second = &own->second;
    } else if (oppositePlate == flange->GetPlate(column + 1, row)) {
      firstColumn = column;
      first = &own->second;
      second = &opposite->second;
    } else {
      continue;
    }
    // The gap is measured once per corner and then reused, so both columns, all rows and the later
    // bend step work with the same number.
    auto gap = gapCache.find(corner);
    if (gap == gapCache.end())
      gap = gapCache.emplace(corner, DetermineGapSizeForCorner(corner, changes, body)).first;
    ComputePositionsForCFCornerThicknessFaces(flange, firstColumn, row, *first, *second,
                                              gap->second, facesToTransform, changes, body,
                                              edited);
    // Both sides are marked, so the walk over the neighbouring plate does not place this corner a
    // second time.
    processedCornerFaces.insert(first->begin(), first->end());
    processedCornerFaces.insert(second->begin(), second->end());
  }
}

}  // namespace ZEMUNIT015
