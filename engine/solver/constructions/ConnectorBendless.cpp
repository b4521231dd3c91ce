// Joints without bend faces: a construction plane through the junction instead of bend
// cylinders, and the conditions tying the two plates' faces to it and to each other.
#include <lithocore/lx.h>

#include <set>

#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/TypedBond.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

// The class code of the entity's geometry, with its point and direction.
int32_t Located(LXUtils& lx, int tag, Vec* point, Dir* direction) {
  // Point and direction may be null when only the class is wanted; FirstFaceClass relies on this.
  return lx.GetAnalyticData(tag, nullptr, nullptr, point, direction, nullptr, nullptr, nullptr,
                            nullptr, nullptr);
}

// The first face stands for the whole layer. An empty list gives class 0 and leaves the outputs
// untouched.
int32_t FirstFaceClass(LXUtils& lx, const std::vector<int>& faces, Vec* location = nullptr,
                       Dir* direction = nullptr) {
  return faces.empty() ? 0 : Located(lx, faces.front(), location, direction);
}

}  // namespace

// Finds a point p and normal n from the two layers' surfaces and makes a construction plane of
// them. Combinations without a case below, such as two planar layers, leave n zero and the
// connector without a plane.
void Connector::MakeBendlessConnectorPlane(std::vector<int>& layerFacesA,
                                           std::vector<int>& layerFacesB) {
  LXUtils lx;
  const int32_t classA = FirstFaceClass(lx, layerFacesA);
  const int32_t classB = FirstFaceClass(lx, layerFacesB);
  Vec n;
  Vec p;
  // The plane holds the cylinder's axis and stands square to the flat layer. With the axis along x
  // and the layer's normal along z, n lies along y, and p on the axis fixes the position.
  if ((classA == LX_CLASS_plane && classB == LX_CLASS_cyl) ||
      (classA == LX_CLASS_cyl && classB == LX_CLASS_plane)) {
    Vec k, m;
    Dir u, normal;
    FirstFaceClass(lx, classA == LX_CLASS_cyl ? layerFacesA : layerFacesB, &k, &u);
    FirstFaceClass(lx, classA == LX_CLASS_plane ? layerFacesA : layerFacesB, &m, &normal);
    p = k;
    n = Dir::UnitNormal(u, normal);
  } else if (classA == LX_CLASS_cyl && classB == LX_CLASS_cyl) {
    Vec ka, kb;
    Dir ua, ub;
    FirstFaceClass(lx, layerFacesA, &ka, &ua);
    FirstFaceClass(lx, layerFacesB, &kb, &ub);
    // For parallel axes the plane contains both: axes along z through (0,0,0) and (4,0,0) give a
    // normal along y. Axes that intersect are left without a plane.
    if (!DoLinesIntersect(ka, ua, kb, ub)) {
      p = ka;
      n = Dir::UnitNormal(ua, Dir::FromVec(kb - ka));
    }
  }
  if (Vec::IsZero(n)) return;
  GeometryBase* plane = m_solver->MakeConstructionGeometryFromDefinition(
      nullptr, LX_CLASS_plane, p, Dir(n), 0.0, 0.0, 0.0, true, nullptr);
  if (plane == nullptr) return;
  m_bendlessConnectorPlane = plane;
  // From here the plane refers to the connector, so m_isUser must be set for a later failure to
  // retire it and not delete it.
  plane->AddUser(this);
  m_isUser = true;
}

// Adds tangency between the plates' adjoining layer faces first, which needs no plane. Then it
// ties the bendless plane to heal planes and layers and collects thickness edges lying in it.
// MakeBendlessConnectorPlane must have run for this second part.
void Connector::MakeBendlessConnectorConstraintsForPlates(Interaction* session, int plateA,
                                                          int plateB) {
  if (session == nullptr) return;
  const ZEM::Version version = session->GetVersion();
  std::vector<int32_t> layersA, layersB;
  KWMUtils::PlateAskLayerFaces(version, plateA, layersA, nullptr);
  KWMUtils::PlateAskLayerFaces(version, plateB, layersB, nullptr);
  const std::set<int32_t> setB(layersB.begin(), layersB.end());
  LXUtils lx;
  for (int32_t a : layersA) {
    std::vector<int32_t> adjacent;
    lx.FaceAskAdjacentFaces(a, adjacent);
    for (int32_t f : adjacent) {
      // Only neighbours that are layer faces of plate B count, so each pair met here crosses the
      // junction.
      if (setB.count(f) == 0) continue;
      Geometry* nodeA = FaceNode(a);
      Geometry* nodeF = FaceNode(f);
      if (nodeA != nullptr && nodeF != nullptr)
        m_solver->AddTangencyToAdjacentFace(session, nodeA, f, false, nullptr);
    }
  }
  GeometryBase* plane = m_bendlessConnectorPlane;
  if (plane == nullptr) return;
  DimSys* dimSys = m_solver->GetDimSys();
  auto add = [this](TypedBond* bond) {
    if (bond != nullptr) m_solver->AddBondToQSM(bond);
  };

  // Each plate's heal plane at this joint, if it has one, is made to coincide with the bendless
  // plane, so the three move as one.
  for (int plate : {plateA, plateB}) {
    PlateConstruction* construction = session->FindPlateConstruction(plate);
    Reference* heal = construction != nullptr ? construction->GetHealPlane(m_connectorTag) : nullptr;
    Geometry* node = heal != nullptr ? m_solver->GetOrMakeGeometry(heal) : nullptr;
    if (node == nullptr) continue;
    node->AddToQSM();
    add(TypedBond::Create(dimSys, DimSysDTypeCoincident, plane, node, 0.0, nullptr));
  }

  const int32_t classA = FirstFaceClass(lx, layersA);
  const int32_t classB = FirstFaceClass(lx, layersB);
  Vec location;
  Dir normal;
  // The plane's position and normal are read once here for the edge test at the end.
  plane->GetLocation(location, true);
  plane->GetNormal(normal, true);

  // One perpendicular bond at most: plate A's first layer face if planar, else plate B's. 0 means
  // neither is planar.
  int32_t planar = 0;
  if (classA == LX_CLASS_plane && !layersA.empty())
    planar = layersA.front();
  else if (classB == LX_CLASS_plane && !layersB.empty())
    planar = layersB.front();
  if (planar != 0)
    if (Geometry* node = FaceNode(planar))
      add(TypedBond::Create(dimSys, DimSysDTypePerpendicular, plane, node, 0.0, nullptr));

  // Keeps the plane through the axis of each cylindrical layer, the same relation it was built
  // with. The pointer comparison tells which plate's class belongs to the list.
  for (const auto* layers : {&layersA, &layersB}) {
    const int32_t layerClass = layers == &layersA ? classA : classB;
    if (layerClass != LX_CLASS_cyl || layers->empty() || layers->front() == 0) continue;
    std::vector<GeometryBase*> axes;
    m_solver->GetOrMakeConstructionGeometry(GeometrySubtypeAxis,
                                            RefDefPair(layers->front(), nullptr), axes);
    if (!axes.empty() && axes.front() != nullptr)
      add(TypedBond::Create(dimSys, DimSysDTypeCoincident, plane, axes.front(), 0.0, nullptr));
  }

  std::vector<int32_t> bordersA, bordersB;
  KWMUtils::PlateAskBorderFaces(version, plateB, &bordersB, nullptr);
  KWMUtils::PlateAskBorderFaces(version, plateA, &bordersA, nullptr);
  const std::set<int32_t> setBordersB(bordersB.begin(), bordersB.end());
  // An edge can bound several thickness faces; it is examined only the first time it turns up.
  std::set<int32_t> seen;
  for (int32_t t : bordersA) {
    Vec pt;
    Dir nt;
    if (Located(lx, t, &pt, &nt) != LX_CLASS_plane)
      continue;
    std::vector<int32_t> edges;
    lx.FaceAskEdges(t, edges);
    for (int32_t e : edges) {
      if (!seen.insert(e).second) continue;
      Vec pe;
      Dir de;
      if (Located(lx, e, &pe, &de) != LX_CLASS_line)
        continue;
      std::vector<int32_t> faces;
      lx.EdgeAskFaces(e, faces);
      // The edge's faces include the one it was reached from; the test against plate B's border
      // faces keeps those across the junction.
      for (int32_t g : faces) {
        if (setBordersB.count(g) == 0) continue;
        Vec pg;
        Dir ng;
        if (Located(lx, g, &pg, &ng) != LX_CLASS_plane)
          continue;
        // Both must hold: the two thickness faces share a plane, and the edge between them lies in
        // the bendless plane. With that plane at x = 0 and both faces in z = 0, an edge along y
        // through the origin is kept, while one at x = 1 is not.
        if (ArePlanesCoincident(pt, nt, pg, ng) && IsLineInPlane(pe, de, location, normal)) {
          m_thicknessFaceEdgesToReplace[t].push_back(e);
          // Stops at the first matching face, so an edge is listed once under its thickness face.
          break;
        }
      }
    }
  }
}

}  // namespace ZEMUNIT015
