// Building the sheet-metal objects of the behaviour graph: plates, joints, contour flanges,
// general corners and slots or dogs. Several kinds are extended step by step, so each has a
// find-or-create rule keyed on the model object it stands for.
#include <zem/Enums.h>

#include <algorithm>
#include <functional>

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphConnector.h"
#include "configure/behaviour/BehaviourGraphContourFlange.h"
#include "configure/behaviour/BehaviourGraphGeneralCorner.h"
#include "configure/behaviour/BehaviourGraphPlate.h"
#include "configure/behaviour/BehaviourGraphSlotdog.h"
#include "configure/behaviour/BehaviourGraphTester.h"
#include "finders/patterns/Slotdog.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

template <typename T>
T* FirstOf(const std::vector<BehaviourGraphObject*>& objects,
           BehaviourGraphObject::BehaviourGraphObjectType type, const std::function<bool(T*)>& match) {
  for (BehaviourGraphObject* object : objects)
    if (object->GetObjectType() == type && match(static_cast<T*>(object)))
      return static_cast<T*>(object);
  return nullptr;
}

}  // namespace

void BehaviourGraph::AddPlate(int plate) {
  const ZEM::Version version = GetVersion();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<int32_t> layer, border;
  KWMUtils::PlateAskLayerFaces(version, plate, layer, &result);
  result = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskBorderFaces(version, plate, &border, &result);
  std::vector<BehaviourNode*> layerNodes, borderNodes, healNodes;
  for (int32_t face : layer) layerNodes.push_back(FindOrCreateBehaviourNode(RefDefPair(face, nullptr)));
  for (int32_t face : border)
    borderNodes.push_back(FindOrCreateBehaviourNode(RefDefPair(face, nullptr)));
  Interaction* session = GetInteraction();
  if (PlateConstruction* construction =
          session != nullptr ? session->FindPlateConstruction(plate) : nullptr) {
    std::vector<Reference*> healPlanes;
    construction->GetHealPlanes(healPlanes);
    for (Reference* reference : healPlanes)
      if (reference != nullptr)
        healNodes.push_back(FindOrCreateBehaviourNode(reference->GetRefDefPair()));
  }
  CreateBehaviourGraphPlate(plate, layerNodes, borderNodes, healNodes);
}

BehaviourGraphPlate* BehaviourGraph::CreateBehaviourGraphPlate(
    int plate, const std::vector<BehaviourNode*>& layer,
    const std::vector<BehaviourNode*>& thickness, const std::vector<BehaviourNode*>& healPlanes) {
  auto* object = new BehaviourGraphPlate(this, plate, layer, thickness, healPlanes);
  AddObject(object);
  RegisterObject(plate, object);
  return object;
}

void BehaviourGraph::AddHealPlaneToPlate(int plate, Reference* healPlane) {
  if (healPlane == nullptr) return;
  BehaviourNode* node = FindOrCreateBehaviourNode(healPlane->GetRefDefPair());
  for (BehaviourGraphObject* object : m_allObjects)
    if (object->GetObjectType() == BehaviourGraphObject::BehaviourGraphObjectTypePlate &&
        static_cast<BehaviourGraphPlate*>(object)->GetPlateTag() == plate)
      static_cast<BehaviourGraphPlate*>(object)->AddHealPlaneNode(node);
}

void BehaviourGraph::AddThicknessFace(
    int plate, int face, BehaviourGraphPlate::BehaviourGraphThicknessFaceRigidity rigidity) {
  auto* object = FirstOf<BehaviourGraphPlate>(
      m_allObjects, BehaviourGraphObject::BehaviourGraphObjectTypePlate,
      [plate](BehaviourGraphPlate* p) { return p->GetPlateTag() == plate; });
  if (object == nullptr) return;
  if (BehaviourNode* node = FindBehaviourNode(RefDefPair(face, nullptr)))
    object->UpdateThicknessFaceRigidity(node, rigidity);
}

void BehaviourGraph::AddConnector(int connector, bool updateAxisOffset, CoordinateSystem* system,
                                  bool flag) {
  const ZEM::Version version = GetVersion();
  auto nodesOf = [this](const std::vector<int32_t>& tags, std::vector<BehaviourNode*>& out) {
    for (int32_t tag : tags) out.push_back(FindOrCreateBehaviourNode(RefDefPair(tag, nullptr)));
  };
  auto addReference = [this](Reference* reference, std::vector<BehaviourNode*>& out) {
    if (reference != nullptr) out.push_back(FindOrCreateBehaviourNode(reference->GetRefDefPair()));
  };
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  int32_t plates[2] = {0, 0};
  KWMUtils::JointAskPlates(version, connector, plates[0], &plates[1], &result);
  std::vector<BehaviourNode*> plateFaces, csysGeoms, bendGeoms, healPlanes;
  for (int32_t plate : plates) {
    if (plate == 0) continue;
    std::vector<int32_t> side1, side2;
    result = ZEM::ResultTypeSuccess;
    KWMUtils::PlateAskLayerFacesBySide(version, plate, &side1, &side2, &result);
    nodesOf(side1, plateFaces);
    nodesOf(side2, plateFaces);
  }
  if (system != nullptr) {
    addReference(system->GetOrigin(), csysGeoms);
    addReference(system->GetXAxis(), csysGeoms);
    addReference(system->GetYAxis(), csysGeoms);
    addReference(system->GetZAxis(), csysGeoms);
  }
  if (Interaction* session = GetInteraction()) {
    if (BendConstruction* bend = session->FindBendConstruction(connector)) {
      addReference(bend->GetInnerGeometry(), bendGeoms);
      addReference(bend->GetOuterGeometry(), bendGeoms);
    }
    for (int32_t plate : plates)
      if (PlateConstruction* construction = plate != 0 ? session->FindPlateConstruction(plate) : nullptr)
        addReference(construction->GetHealPlane(connector), healPlanes);
  }
  CreateBehaviourGraphConnector(connector, plateFaces, csysGeoms, bendGeoms, healPlanes,
                                updateAxisOffset, system, flag);
}

BehaviourGraphConnector* BehaviourGraph::CreateBehaviourGraphConnector(
    int connector, const std::vector<BehaviourNode*>& plateFaces,
    const std::vector<BehaviourNode*>& csysGeoms, const std::vector<BehaviourNode*>& bendGeoms,
    const std::vector<BehaviourNode*>& healPlanes, bool bendRadiusLinkedToAxisOffset,
    CoordinateSystem* system, bool update) {
  if (update) {
    auto* object = FirstOf<BehaviourGraphConnector>(
        m_allObjects, BehaviourGraphObject::BehaviourGraphObjectTypeConnector,
        [connector](BehaviourGraphConnector* c) { return c->GetConnectorTag() == connector; });
    if (object != nullptr) {
      object->UpdateConnector(plateFaces, csysGeoms, bendGeoms, healPlanes,
                              bendRadiusLinkedToAxisOffset, system);
      return object;
    }
  }
  auto* object = new BehaviourGraphConnector(this, connector, plateFaces, csysGeoms, bendGeoms,
                                             healPlanes, bendRadiusLinkedToAxisOffset, system);
  RegisterObject(connector, object);
  AddObject(object);
  return object;
}

namespace {

void MapLayerFaces(BehaviourGraph& graph, ZEM::Version version, int32_t plate, int column, int row,
                   BehaviourGraph::ContourFlangeFaceMap& faces) {
  if (plate == 0) return;
  std::vector<int32_t> layer;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskLayerFaces(version, plate, layer, &result);
  for (int32_t face : layer)
    faces[graph.FindOrCreateBehaviourNode(RefDefPair(face, nullptr))] = {column, row};
}

}  // namespace

void BehaviourGraph::AddContourFlange(ContourFlange* flange) {
  if (flange == nullptr) return;
  const ZEM::Version version = GetVersion();
  ContourFlangeFaceMap faces;
  const int columns = flange->GetNumColumns();
  const int rows = flange->GetNumRows();
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) MapLayerFaces(*this, version, flange->GetPlate(c, r), c, r, faces);
  const int baseColumns = flange->IsSingleBasePlateContourFlange() ? std::min(columns, 1) : columns;
  for (int c = 0; c < baseColumns; ++c)
    MapLayerFaces(*this, version, flange->GetColumnBasePlate(c), c, -1, faces);
  FindOrCreateContourFlangeObject(flange, faces, 2);
}

void BehaviourGraph::AddContourFlangeColumn(ContourFlange* flange, int column) {
  if (flange == nullptr) return;
  const ZEM::Version version = GetVersion();
  ContourFlangeFaceMap faces;
  const int rows = flange->GetNumRows();
  for (int r = flange->IsSingleBasePlateContourFlange() ? 0 : -1; r < rows; ++r) {
    const int32_t plate = r == -1 ? flange->GetColumnBasePlate(column) : flange->GetPlate(column, r);
    MapLayerFaces(*this, version, plate, column, r, faces);
  }
  FindOrCreateContourFlangeObject(flange, faces, 1);
}

void BehaviourGraph::AddContourFlangeRow(ContourFlange* flange, int row) {
  if (flange == nullptr) return;
  const ZEM::Version version = GetVersion();
  ContourFlangeFaceMap faces;
  const int rows = flange->GetNumRows();
  for (int c = 0; c < flange->GetNumColumns(); ++c) {
    if (row == rows) {
      std::vector<int> tags;
      flange->GetTopRowThicknessFaceTagsForColumn(c, tags);
      for (int tag : tags) faces[FindOrCreateBehaviourNode(RefDefPair(tag, nullptr))] = {c, row};
    } else {
      MapLayerFaces(*this, version, flange->GetPlate(c, row), c, row, faces);
    }
  }
  FindOrCreateContourFlangeObject(flange, faces, 0);
}

BehaviourGraphContourFlange* BehaviourGraph::FindOrCreateContourFlangeObject(
    ContourFlange* flange, const ContourFlangeFaceMap& faces, int editType) {
  auto* object = FirstOf<BehaviourGraphContourFlange>(
      m_allObjects, BehaviourGraphObject::BehaviourGraphObjectTypeContourFlange,
      [flange](BehaviourGraphContourFlange* f) { return f->GetContourFlange() == flange; });
  if (object != nullptr) {
    object->AddContourFlangeFaceNodes(faces);
    return object;
  }
  return CreateBehaviourGraphContourFlange(flange, faces, editType);
}

BehaviourGraphContourFlange* BehaviourGraph::CreateBehaviourGraphContourFlange(
    ContourFlange* flange, const ContourFlangeFaceMap& faces, int editType) {
  auto* object = new BehaviourGraphContourFlange(this, flange, faces, editType);
  AddObject(object);
  if (flange != nullptr) RegisterObject(flange->GetTag(), object);
  return object;
}

void BehaviourGraph::AddGeneralCornerRow(const std::pair<Corner*, int>& key,
                                         const std::pair<int, int>& entities) {
  const ZEM::Version version = GetVersion();
  std::vector<BehaviourNode*> nodes;
  for (int32_t plate : {entities.first, entities.second}) {
    std::vector<int32_t> layer;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    KWMUtils::PlateAskLayerFaces(version, plate, layer, &result);
    for (int32_t face : layer) nodes.push_back(FindOrCreateBehaviourNode(RefDefPair(face, nullptr)));
  }
  FindOrCreateGeneralCornerObject(key, nodes, {});
}

void BehaviourGraph::AddGeneralCornerRowFaces(const std::pair<Corner*, int>& key,
                                              const std::vector<int>& faces) {
  std::vector<BehaviourNode*> nodes;
  for (int face : faces) nodes.push_back(FindOrCreateBehaviourNode(RefDefPair(face, nullptr)));
  FindOrCreateGeneralCornerObject(key, {}, nodes);
}

BehaviourGraphGeneralCorner* BehaviourGraph::FindOrCreateGeneralCornerObject(
    const std::pair<Corner*, int>& key, const std::vector<BehaviourNode*>& plateFaces,
    const std::vector<BehaviourNode*>& otherFaces) {
  Corner* corner = key.first;
  auto* object = FirstOf<BehaviourGraphGeneralCorner>(
      m_allObjects, BehaviourGraphObject::BehaviourGraphObjectTypeGeneralCorner,
      [corner](BehaviourGraphGeneralCorner* g) { return g->GetCorner() == corner; });
  if (object == nullptr) return CreateBehaviourGraphGeneralCorner(key, plateFaces, otherFaces);
  if (!plateFaces.empty())
    object->AddGeneralCornerFaceNodes(key.second, plateFaces,
                                      BehaviourGraphGeneralCorner::FaceTypeFirstPlate);
  if (!otherFaces.empty())
    object->AddGeneralCornerFaceNodes(key.second, otherFaces,
                                      BehaviourGraphGeneralCorner::FaceTypeSecondPlate);
  return object;
}

BehaviourGraphGeneralCorner* BehaviourGraph::CreateBehaviourGraphGeneralCorner(
    const std::pair<Corner*, int>& key, const std::vector<BehaviourNode*>& plateFaces,
    const std::vector<BehaviourNode*>& otherFaces) {
  auto* object = new BehaviourGraphGeneralCorner(this, key, plateFaces, otherFaces);
  AddObject(object);
  if (key.first != nullptr) RegisterObject(key.first->GetTag(), object);
  return object;
}

void BehaviourGraph::AddSlotdog(Slotdog* slotdog) {
  if (slotdog == nullptr || slotdog->GetAxialEnds().size() < 2) return;
  auto nodesOf = [this](const std::vector<int32_t>& tags) {
    std::vector<BehaviourNode*> nodes;
    for (int32_t tag : tags) nodes.push_back(FindOrCreateBehaviourNode(RefDefPair(tag, nullptr)));
    return nodes;
  };
  std::vector<int32_t> side0, side1;
  slotdog->GetPlaneConnectors(side0, side1);
  auto* object = new BehaviourGraphSlotdog(this, nodesOf(slotdog->GetAxialEnds()), nodesOf(side0),
                                           nodesOf(side1), slotdog);
  AddObject(object);
  RegisterSlotdogObject(slotdog->GetIndex(), object);
}

BehaviourGraphObject* BehaviourGraphTester::TestFindConnector(BehaviourGraph* graph, int connector) {
  return FirstOf<BehaviourGraphConnector>(
      graph->m_allObjects, BehaviourGraphObject::BehaviourGraphObjectTypeConnector,
      [connector](BehaviourGraphConnector* c) { return c->GetConnectorTag() == connector; });
}

BehaviourGraphObject* BehaviourGraphTester::TestFindPlate(BehaviourGraph* graph, int plate) {
  return FirstOf<BehaviourGraphPlate>(
      graph->m_allObjects, BehaviourGraphObject::BehaviourGraphObjectTypePlate,
      [plate](BehaviourGraphPlate* p) { return p->GetPlateTag() == plate; });
}

}  // namespace ZEMUNIT015
