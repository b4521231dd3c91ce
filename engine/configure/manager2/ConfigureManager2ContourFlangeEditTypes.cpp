// How the current edit treats each contour flange of the session, decided before the solver's
// configure: for drags and offsets from the selection and the drag direction, for evaluations
// from the plates the evaluated objects reach and the directions of their relations.
#include <lithocore/lx.h>

#include <algorithm>
#include <set>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverOperation.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// During an evaluation these values have a second role: kType2 marks a flange that is still
// undecided, and kNone is a verdict that later objects cannot change.
constexpr auto kNone = ZEM::ContourFlangeEditTypeNone;
constexpr auto kType1 = ZEM::ContourFlangeEditType1;
constexpr auto kType2 = ZEM::ContourFlangeEditType2;
constexpr auto kType3 = ZEM::ContourFlangeEditType3;

// Whether a relation's direction lies as its type wants it against a flange's plane normal.
bool IsRelationDirectionInContourFlangePlane(const Dir& normal, Object* object,
                                             const Dir& direction) {
  auto* relation = ObjectAs<Relation>(object);
  if (relation == nullptr) return false;
  // For a plane normal of (0, 0, 1), a distance or symmetry along (1, 0, 0) passes because it acts
  // within the plane, and an angle passes with the direction (0, 0, 1). Other relation types fail
  // whatever their direction.
  switch (relation->GetType()) {
    case ZEM::RelationTypeDirectedDistance:
    case ZEM::RelationTypeSymmetric:
      return Dir::IsPerpendicular(normal, direction);
    case ZEM::RelationTypePlanarAngle:
      return Dir::IsParallel(normal, direction);
    default:
      return false;
  }
}

Dir FlangeNormal(ContourFlange* flange) {
  Vec point;
  Dir normal;
  flange->CalculateContourFlangePlane(point, normal);
  return normal;
}

// The direction moved by a flange's column transform between two of its columns.
Dir AcrossColumns(ContourFlange* flange, int from, int to, const Dir& direction) {
  // Only the rotation of the column transform is applied, as a direction has no position to move.
  Xform xform = Xform::Identity();
  flange->CalculateColumnXform(from, to, xform);
  return Xform::RotateDir(xform, direction);
}

// A linear drag must run within the flange plane, so its direction has to be perpendicular to the
// normal. For planar and rotating drags the direction has to be parallel to the normal instead.
// Any other kind, including no drag, fails.
bool PlaneTestHolds(int kind, const Dir& normal, const Dir& direction) {
  if (kind == ZEM::OperationTypeDragLinear) return Dir::IsPerpendicular(normal, direction);
  if (kind == ZEM::OperationTypeDragPlanar || kind == ZEM::OperationTypeDragRotate)
    return Dir::IsParallel(normal, direction);
  return false;
}

// Per flange, the columns one evaluated object reached as base plate and as position.
struct ReachedColumns {
  // Both maps are kept per object because the evaluation rules ask whether the same object reached
  // a flange in both ways.
  std::map<ContourFlange*, std::set<int>, TaggedEntityPtrLessThan> base;
  std::map<ContourFlange*, std::set<int>, TaggedEntityPtrLessThan> position;
};

}  // namespace

// Sets an edit type for each flange and stores the columns the edit touches. An evaluation as
// first operation goes to its own method; otherwise the first usable drag or thickness offset
// decides for all flanges.
void ConfigureManager2::DetermineContourFlangeEditTypes() {
  Interaction* session = GetInteraction();
  const std::vector<ContourFlange*>& flanges = session->GetContourFlanges();
  if (flanges.empty()) return;
  if (m_operationsManager->GetFirstOperationType() == ZEM::OperationTypeEvaluate) {
    DetermineContourFlangeEditTypesForEvaluate();
    return;
  }

  int kind = ZEM::OperationTypeNone;
  Dir direction;
  bool offset = false;
  std::set<ZEMBody> offsetBodies;
  for (int index = 0; index < m_operationsManager->Count(); ++index) {
    SolverOperation* operation = m_operationsManager->GetOperation(index);
    if (operation == nullptr) continue;
    const ZEM::OperationType type = operation->GetType();
    if (type == ZEM::OperationTypeDragLinear || type == ZEM::OperationTypeDragPlanar ||
        type == ZEM::OperationTypeDragRotate) {
      double along[3] = {0, 0, 0};
      // A drag that cannot give its direction is passed over, and the search goes on with the next
      // operation.
      if (operation->GetDirection(along) != ZEM::ResultTypeSuccess) continue;
      kind = type;
      direction = Dir(along[0], along[1], along[2]);
      std::set<int> flattened;
      // With nothing selected the method leaves at once, so the edit types and edit columns keep
      // their earlier values.
      if (GetFlattenedSelection(flattened) == 0) return;
      break;
    }
    if (type == ZEM::OperationTypeOffsetFacesPlateThickness) {
      m_operationsManager->GetBodies(offsetBodies);
      offset = true;
      break;
    }
  }
  const bool drag = kind != ZEM::OperationTypeNone;

  FlangeColumns selectedColumns;
  std::set<ContourFlange*, TaggedEntityPtrLessThan> singleBaseMet;
  if (drag) {
    // Collects the selected rows of each flange column, because a column reached through its row
    // plates counts as selected only when all its rows are.
    std::map<std::pair<ContourFlange*, int>, std::set<int>, TaggedFirstLessThan> rows;
    for (const RefDefPair& pair : GetCachedSelection()) {
      std::vector<int32_t> entities{pair.first};
      // A section entity is not itself a face of a plate, so its source entities are consulted.
      if (session->IsASectionEntity(pair.first)) session->GetSourceEntities(pair.first, entities);
      for (int32_t entity : entities) {
        const int32_t plate = session->FaceGetPlate(entity);
        if (plate == 0 || !session->FaceIsLayerFace(entity)) continue;
        ContourFlangePositions* positions = nullptr;
        if (GetContourFlangePlatePosition(plate, &positions))
          for (const ContourFlangeDataCache::Position& position : *positions)
            rows[{position.first, position.second.first}].insert(position.second.second);
        auto base = GetBasePlateForColumnsMap().find(plate);
        if (base == GetBasePlateForColumnsMap().end()) continue;
        for (const auto& [flange, column] : base->second) {
          // A single base plate is shared by the flange's columns and cannot name one of them, so
          // only the flange is noted. With separate base plates, selecting the plate selects its
          // column.
          if (flange->IsSingleBasePlateContourFlange())
            singleBaseMet.insert(flange);
          else
            selectedColumns[flange].insert(column);
        }
      }
    }
    for (const auto& [flangeColumn, selectedRows] : rows)
      if (static_cast<int>(selectedRows.size()) == flangeColumn.first->GetNumRows())
        selectedColumns[flangeColumn.first].insert(flangeColumn.second);
  }

  EditTypeMap& types = GetContourFlangeEditTypes();
  for (ContourFlange* flange : flanges) {
    types[flange] = kNone;
    // A thickness offset on the flange's body outranks the selection rules. The solver is told
    // that the thickness faces of the top row are being modified, column by column.
    if (offset && offsetBodies.count(flange->GetBody()) != 0) {
      types[flange] = kType3;
      for (int column = 0; column < flange->GetNumColumns(); ++column) {
        std::vector<int> faces;
        flange->GetTopRowThicknessFaceTagsForColumn(column, faces);
        m_solver->AddEntitiesBeingModified(std::vector<int32_t>(faces.begin(), faces.end()));
      }
      continue;
    }
    auto selected = selectedColumns.find(flange);
    const int count = selected != selectedColumns.end() ? static_cast<int>(selected->second.size())
                                                       : 0;
    const bool allColumns = count == flange->GetNumColumns();
    bool planeTest = false;
    // A flange met through its single base plate is of type 2 if the drag rotates or all its
    // columns are selected. In the other cases the drag direction has to decide.
    if (singleBaseMet.count(flange) != 0) {
      if (kind == ZEM::OperationTypeDragRotate || allColumns)
        types[flange] = kType2;
      else
        planeTest = true;
    } else if (flange->IsSingleBasePlateContourFlange() || !allColumns) {
      planeTest = true;
    } else {
      // All columns of a flange with separate base plates are selected here. A linear drag along
      // the plane normal leaves it at none, and any other drag makes it type 2.
      const bool alongNormal = kind == ZEM::OperationTypeDragLinear &&
                               Dir::IsParallel(FlangeNormal(flange), direction);
      types[flange] = alongNormal ? kNone : kType2;
    }
    // At least one selected column is required. With 2 of 4 columns selected and a normal of (0,
    // 0, 1), a linear drag along (1, 0, 0) gives type 1, and one along (0, 0, 1) leaves none.
    if (planeTest && count > 0 && PlaneTestHolds(kind, FlangeNormal(flange), direction))
      types[flange] = kType1;
  }

  // This must follow the loop, since it reads the types of both a flange and its neighbours and
  // acts only on those left at none.
  if (drag) ApplyEditTypeToIntersectingContourFlanges(selectedColumns, kind, direction);
  SetContourFlangeEditColumns(selectedColumns);
}

// Carries the drag over to flanges that meet the ends of a flange with selected columns. Source
// and neighbour must both still be at none, and the neighbour must have no selected columns. A
// neighbour changed here therefore never becomes a source itself, so the effect reaches one flange
// further and does not depend on the order of the flanges.
void ConfigureManager2::ApplyEditTypeToIntersectingContourFlanges(FlangeColumns& selectedColumns,
                                                                  int dragKind,
                                                                  Dir& dragDirection) {
  const std::vector<ContourFlange*>& flanges = GetInteraction()->GetContourFlanges();
  if (flanges.size() < 2 || selectedColumns.empty()) return;
  auto columnsOf = [&](ContourFlange* flange) -> const std::set<int>* {
    auto found = selectedColumns.find(flange);
    return found != selectedColumns.end() && !found->second.empty() ? &found->second : nullptr;
  };
  for (ContourFlange* flange : flanges) {
    const std::set<int>* columns = columnsOf(flange);
    if (GetContourFlangeEditType(flange) != kNone || columns == nullptr) continue;
    FlangeColumn first;
    FlangeColumn last;
    GetIntersectingContourFlanges(flange, first, last);
    // The first neighbour belongs to column 0 and the second to the last column, so the two arrays
    // must keep the same order.
    const int ends[2] = {0, flange->GetNumColumns() - 1};
    const FlangeColumn* neighbours[2] = {&first, &last};
    for (int side = 0; side < 2; ++side) {
      ContourFlange* neighbour = neighbours[side]->first;
      if (neighbour == nullptr || columnsOf(neighbour) != nullptr ||
          GetContourFlangeEditType(neighbour) != kNone)
        continue;
      // The drag direction is taken from the lowest selected column to the end column where the
      // neighbour meets, and is then tested against the neighbour's own normal. The set is not
      // empty here, because columnsOf returns null for an empty one.
      const Dir moved = AcrossColumns(flange, *columns->begin(), ends[side], dragDirection);
      if (PlaneTestHolds(dragKind, FlangeNormal(neighbour), moved))
        GetContourFlangeEditTypes()[neighbour] = kType1;
    }
  }
}

// Every flange starts undecided, each object may then settle the flanges its plates reach, and
// what is still open is finally judged by its neighbours. No flange leaves this method as type 2.
void ConfigureManager2::DetermineContourFlangeEditTypesForEvaluate() {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  const ZEM::Version version = session->GetVersion();
  const std::vector<ContourFlange*>& flanges = session->GetContourFlanges();

  std::vector<Object*> objects;
  const auto changed = m_operationsManager->GetRelationsToChange();
  // A single changed relation is looked at alone; with no changed relation, the added relations
  // and evaluated objects are used. Several changed relations leave the list empty, and then all
  // flanges end at none.
  if (changed.size() == 1) {
    objects.push_back(*changed.begin());
  } else if (changed.empty()) {
    for (Relation* relation : m_operationsManager->GetRelationsAdded()) objects.push_back(relation);
    for (Object* object : m_operationsManager->GetEvaluatedObjects()) objects.push_back(object);
  }

  FlangeDirections planeNormals;
  ObjectDirections objectDirections;
  ObjectPlates objectPlates;
  FlangeObjects directedObjects;
  FlangeColumns selectedColumns;
  EditTypeMap& types = GetContourFlangeEditTypes();
  for (ContourFlange* flange : flanges) {
    types[flange] = kType2;
    planeNormals[flange] = FlangeNormal(flange);
  }

  for (Object* object : objects) {
    std::vector<int32_t> entities;
    if (auto* relation = ObjectAs<Relation>(object); relation != nullptr) {
      // A relation with fewer than two references adds no entities and so has no influence on the
      // flanges.
      if (relation->GetNumReferences() > 1) {
        const ZEM::RelationType type = relation->GetType();
        if ((type == ZEM::RelationTypeDirectedDistance || type == ZEM::RelationTypePlanarAngle ||
             type == ZEM::RelationTypeSymmetric) &&
            relation->GetNumReferences() > 2) {
          Reference* third = relation->GetReference(2);
          std::vector<Relation*> fixed;
          // The relation has a usable direction only if its third reference is held by a fixed
          // relation. Without that the object counts as undirected, and the rules below rely on
          // the reached plates alone.
          if (third != nullptr && third->GetRelationsOfType(ZEM::RelationTypeFixed, fixed) > 0) {
            Dir along;
            lx.GetAnalyticData(third->GetEntityTag(), nullptr, nullptr, nullptr, &along, nullptr,
                               nullptr, nullptr, nullptr, nullptr);
            objectDirections[object] = along;
          }
        }
        // The entities come from the two ends of the relation: supporting references of kind 0,
        // the members of a class headed by the end, and the end's own entity.
        for (int index = 0; index < 2; ++index) {
          Reference* reference = relation->GetReference(index);
          if (reference == nullptr) continue;
          if (const Relation::EndData* end = relation->GetEndData(reference))
            for (const auto& [supporting, kind] : end->supportingBehaviours)
              if (supporting != nullptr && kind == 0) entities.push_back(supporting->GetEntityTag());
          EquivalenceClass* headed = nullptr;
          if (reference->IsEquivalenceClassHeadReference(&headed) && headed != nullptr) {
            std::vector<RefDefPair> members;
            headed->GetAllReferences(members, true);
            for (const RefDefPair& member : members) entities.push_back(member.first);
          }
          entities.push_back(reference->GetEntityTag());
        }
      }
    } else if (auto* cls = ObjectAs<EquivalenceClass>(object); cls != nullptr) {
      std::vector<RefDefPair> members;
      cls->GetAllReferences(members, true);
      for (const RefDefPair& member : members) entities.push_back(member.first);
    }

    auto directionOf = objectDirections.find(object);
    const bool directed = directionOf != objectDirections.end();
    ReachedColumns reached;
    // A flange whose type is still open takes what this object says of it.
    auto decide = [&](ContourFlange* flange, auto rule) {
      if (types[flange] == kNone) return;
      if (directed &&
          !IsRelationDirectionInContourFlangePlane(planeNormals[flange], object, directionOf->second))
        types[flange] = kNone;
      else
        rule();
    };
    for (int32_t entity : entities) {
      int32_t plate = 0;
      if (lx.EntityIsFace(entity)) {
        ContourFlangePositions* thickness = nullptr;
        if (GetContourFlangeThicknessFacePosition(entity, &thickness)) {
          // Reaching a thickness face closes the flange at once, even for an undirected object.
          // The face's plate is not recorded.
          for (const ContourFlangeDataCache::Position& position : *thickness)
            types[position.first] = kNone;
          continue;
        }
        if (session->FaceIsLayerFace(entity)) plate = session->FaceGetPlate(entity);
      } else if (lx.EntityIsEdge(entity)) {
        plate = KWMUtils::EdgeAskFacePlate(version, entity);
      } else if (lx.EntityIsVertex(entity)) {
        plate = KWMUtils::VertexAskPlate(version, entity);
      }
      if (plate == 0) continue;
      // Kept for the neighbour step, which uses an object's plates to find the column where it
      // acts.
      objectPlates[object].insert(plate);

      auto base = GetBasePlateForColumnsMap().find(plate);
      if (base != GetBasePlateForColumnsMap().end())
        for (const auto& [flange, column] : base->second) {
          // The column is recorded before the decision, because the position rule below checks
          // this map. Whichever way a one-row flange with separate base plates is reached first,
          // it becomes type 1, and reaching it the other way as well turns it to none.
          reached.base[flange].insert(column);
          if (directed) directedObjects[flange].insert(object);
          decide(flange, [&, flange = flange] {
            const bool single = flange->IsSingleBasePlateContourFlange();
            const bool positionReached = !reached.position[flange].empty();
            if (!single)
              types[flange] = positionReached ? kNone : kType1;
            else if (flange->GetNumRows() > 1)
              types[flange] = kNone;
            else if (directed)
              types[flange] = kType1;
            else if (positionReached)
              types[flange] = kNone;
          });
        }

      ContourFlangePositions* positions = nullptr;
      if (GetContourFlangePlatePosition(plate, &positions))
        for (const ContourFlangeDataCache::Position& position : *positions) {
          ContourFlange* flange = position.first;
          reached.position[flange].insert(position.second.first);
          if (directed) directedObjects[flange].insert(object);
          decide(flange, [&] {
            const bool single = flange->IsSingleBasePlateContourFlange();
            const bool oneRow = flange->GetNumRows() == 1;
            // A passing direction is enough here, even if the object reached the base plate too.
            // Without it, a one-row flange is type 1 only while its base plate is unreached by
            // this object, and more rows give none.
            if (single && oneRow && directed)
              types[flange] = kType1;
            else if (oneRow)
              types[flange] = reached.base[flange].empty() ? kType1 : kNone;
            else
              types[flange] = kNone;
          });
        }
    }
    for (const auto& [flange, columns] : reached.position)
      selectedColumns[flange].insert(columns.begin(), columns.end());
    // A single base plate stands under all columns, so reaching it must not mark them as selected.
    for (const auto& [flange, columns] : reached.base)
      if (!flange->IsSingleBasePlateContourFlange())
        selectedColumns[flange].insert(columns.begin(), columns.end());
  }

  FlangeColumns edited;
  for (ContourFlange* flange : flanges) {
    if (types[flange] == kType2)
      types[flange] = DetermineEvaluatedContourFlangeEditType(
          flange, planeNormals, objectDirections, objectPlates, directedObjects, selectedColumns);
    // Columns are stored only for flanges of type 1; the others get no entry.
    if (types[flange] == kType1) edited[flange] = selectedColumns[flange];
  }
  SetContourFlangeEditColumns(edited);
}

// Lets a flange that no object settled follow the flanges it meets. Only a flange with a single
// base plate and one row can become type 1 this way. Type 2 serves inside as "no verdict yet" and
// is returned as none.
ZEM::ContourFlangeEditType ConfigureManager2::DetermineEvaluatedContourFlangeEditType(
    ContourFlange* flange, FlangeDirections& planeNormals, ObjectDirections& objectDirections,
    ObjectPlates& objectPlates, FlangeObjects& directedObjects, FlangeColumns& selectedColumns) {
  if (!flange->IsSingleBasePlateContourFlange() || flange->GetNumRows() != 1) return kNone;
  FlangeColumn first;
  FlangeColumn last;
  GetIntersectingContourFlanges(flange, first, last);
  ZEM::ContourFlangeEditType result = kType2;
  for (const FlangeColumn* meeting : {&first, &last}) {
    // One failing direction outweighs those that passed, so both loops stop as soon as the result
    // is none.
    if (result == kNone) break;
    ContourFlange* neighbour = meeting->first;
    if (neighbour == nullptr || selectedColumns[neighbour].empty() ||
        GetContourFlangeEditType(neighbour) != kNone)
      continue;
    for (Object* object : directedObjects[neighbour]) {
      if (result == kNone) break;
      int column = -1;
      // The first plate of the object that has a position in the neighbour gives the starting
      // column. An object without such a plate is skipped and casts no verdict.
      for (int plate : objectPlates[object]) {
        ContourFlangePositions* positions = nullptr;
        if (!GetContourFlangePlatePosition(plate, &positions)) continue;
        auto inNeighbour = std::find_if(
            positions->begin(), positions->end(),
            [&](const ContourFlangeDataCache::Position& p) { return p.first == neighbour; });
        if (inNeighbour != positions->end()) {
          column = inNeighbour->second.first;
          break;
        }
      }
      if (column < 0) continue;
      // The direction is valid at the column where the object acts, so it is turned to the
      // neighbour's column at the meeting point before the test. If the object acts on column 1
      // and the flanges meet at column 3, the transform from 1 to 3 is applied. Directed objects
      // have an entry in objectDirections, so the lookup finds a real direction.
      const Dir moved = AcrossColumns(neighbour, column, meeting->second, objectDirections[object]);
      result = IsRelationDirectionInContourFlangePlane(planeNormals[flange], object, moved) ? kType1
                                                                                         : kNone;
    }
  }
  return result == kType2 ? kNone : result;
}

}  // namespace ZEMUNIT015
