// A coordinate frame of solver geometry for one rigid procedural feature: its own coordinate
// system, or the frame that seats it on its under face.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class CoordinateSystem;
class GeometryBase;
class Interaction;
class Reference;
class Set;
class Solver;
class SolverRigidFeature;
class TypedBond;

class RigidFeatureCSys {
 public:
  // Null without a solver, for a feature that is no rigid procedural feature, or when the frame
  // cannot be built. An unreadable or unfitting coordinate-system attribute is deleted.
  static RigidFeatureCSys* CreateRigidFeatureCSys(Interaction* interaction, Solver* solver,
                                                  SolverRigidFeature* owner,
                                                  CoordinateSystem* system);
  static RigidFeatureCSys* CreateRigidFeatureNCS(Interaction* interaction, Solver* solver,
                                                 SolverRigidFeature* owner);

  // Where on the under face the feature stands; false without a seed or on an under of an
  // unsupported surface class.
  static bool ComputePosition(Interaction* interaction, int under, int featureTag, Vec& position);
  // The first cylinder or cone of the faces, meeting the under at a shared edge, whose axis
  // stands normal to the under; every face is listed in adjacent once per shared edge seen.
  static bool FindNormalIntersectingCylinderOrCone(int under, int& face, int& edge,
                                                   const std::vector<int>& faces,
                                                   std::vector<int>& adjacent);
  // The first cylinder or cone of the faces whose axis stands normal to a plane or cylinder
  // under.
  static bool FindNormalCylinderOrCone(int under, const std::vector<int>& faces, int& face);
  // Appends the positions of the vertices the faces share with the under, each once.
  static void GetIntersectionVertices(int under, const std::vector<int>& faces,
                                      std::vector<Vec>& positions);
  // The surface classes of an under on which the frame's origin is parameterised.
  static bool IsGeneralSurfaceUnderType(int surfaceClass);

  explicit RigidFeatureCSys(SolverRigidFeature* owner) : m_owner(owner) {}
  RigidFeatureCSys(const RigidFeatureCSys&) = delete;
  RigidFeatureCSys& operator=(const RigidFeatureCSys&) = delete;
  // The nodes belong to the dimension system; only the list is the frame's.
  ~RigidFeatureCSys() = default;

  // A frame of a model coordinate system answers the solver's node of that system's axis
  // reference, null without one; any other frame its own line.
  GeometryBase* GetXAxis() const;
  GeometryBase* GetYAxis() const;
  GeometryBase* GetZAxis() const;
  // The shared origin of the coordinate system, else the frame's own point; may be null.
  GeometryBase* GetOrigin() const { return m_origin; }
  GeometryBase* GetTangentPlane() const { return m_tangentPlane; }
  TypedBond* GetOriginBond() const { return m_originBond; }
  // The rigid set of the first of the X, Y, Z axes and the origin that exists.
  Set* GetCSysSet() const;
  int GetFeatureTag() const;
  int GetUnder() const;
  // The coordinate system's attribute, else the attribute this frame was read from.
  int GetCSysAttribute() const;
  ZEM::CoordinateSystemConstrainingType GetConstrainingType() const {
    return static_cast<ZEM::CoordinateSystemConstrainingType>(m_constrainingType);
  }
  const std::vector<GeometryBase*>& GetConstructionGeometry() const {
    return m_constructionGeometry;
  }
  // The cylinder under's axis line that an NCS's Z axis meets; null for any other frame.
  GeometryBase* GetConstructionZAxis() const { return m_constructionZAxis; }
  // The model coordinate system the frame stands for; null for a frame of its own.
  CoordinateSystem* GetCoordinateSystem() const { return m_coordinateSystem; }

 private:
  bool SetUpCSys(Interaction* interaction, Solver* solver, CoordinateSystem* system);
  // Reads the frame from the feature's coordinate-system attribute into the target set.
  bool SetUpCSysFromAttribute(Interaction* interaction, Solver* solver, int32_t attribute);
  void MakeOriginOnUnderBond(Solver* solver, GeometryBase* origin, int under);
  bool SetUpNCSGeometry(Interaction* interaction, Solver* solver);
  bool ConstrainNCS(Interaction* interaction, Solver* solver);
  // A line on the axis of a cylinder or cone node, concentric with it.
  bool MakeAxisLine(Solver* solver, GeometryBase* node, GeometryBase*& line);
  GeometryBase* AxisOf(Reference* reference, GeometryBase* own) const;

  SolverRigidFeature* m_owner = nullptr;
  GeometryBase* m_origin = nullptr;
  GeometryBase* m_ownPoint = nullptr;
  GeometryBase* m_xAxis = nullptr;
  GeometryBase* m_yAxis = nullptr;
  GeometryBase* m_zAxis = nullptr;
  std::vector<GeometryBase*> m_constructionGeometry;
  GeometryBase* m_constructionZAxis = nullptr;
  GeometryBase* m_tangentPlane = nullptr;
  TypedBond* m_originBond = nullptr;
  CoordinateSystem* m_coordinateSystem = nullptr;
  int32_t m_attributeTag = 0;
  int m_constrainingType = 0;
};

}  // namespace ZEMUNIT015
