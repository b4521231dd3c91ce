// A coordinate frame of solver geometry for one rigid procedural feature: its own coordinate
// system, or the frame that seats it on its under face.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class CoordinateSystem;
class GeometryBase;
class Interaction;
class Reference;
class Solver;
class SolverRigidFeature;
class TypedBond;

class RigidFeatureCSys {
 public:
  // Null without a solver, for a feature that is no rigid procedural feature, or when the frame
  // cannot be built.
  static RigidFeatureCSys* CreateRigidFeatureCSys(Interaction* interaction, Solver* solver,
                                                  SolverRigidFeature* owner,
                                                  CoordinateSystem* system);
  static RigidFeatureCSys* CreateRigidFeatureNCS(Interaction* interaction, Solver* solver,
                                                 SolverRigidFeature* owner);

  explicit RigidFeatureCSys(SolverRigidFeature* owner) : m_owner(owner) {}
  RigidFeatureCSys(const RigidFeatureCSys&) = delete;
  RigidFeatureCSys& operator=(const RigidFeatureCSys&) = delete;

  // A frame of a model coordinate system answers the solver's node of that system's axis
  // reference, null without one; any other frame its own line.
  GeometryBase* GetXAxis() const;
  GeometryBase* GetYAxis() const;
  GeometryBase* GetZAxis() const;
  // The shared origin of the coordinate system, else the frame's own point; may be null.
  GeometryBase* GetOrigin() const { return m_origin; }
  ZEM::CoordinateSystemConstrainingType GetConstrainingType() const {
    return static_cast<ZEM::CoordinateSystemConstrainingType>(m_constrainingType);
  }
  // The model coordinate system the frame stands for; null for a frame of its own.
  CoordinateSystem* GetCoordinateSystem() const { return m_coordinateSystem; }
  // The surface classes of an under on which the frame's origin is parameterised.
  static bool IsGeneralSurfaceUnderType(int surfaceClass);

 private:
  GeometryBase* AxisOf(Reference* reference, GeometryBase* own) const;

  SolverRigidFeature* m_owner = nullptr;
  GeometryBase* m_origin = nullptr;
  GeometryBase* m_ownPoint = nullptr;
  GeometryBase* m_xAxis = nullptr;
  GeometryBase* m_yAxis = nullptr;
  GeometryBase* m_zAxis = nullptr;
  // The nodes belong to the dimension system; only the list is the frame's.
  std::vector<GeometryBase*> m_constructionGeometry;
  GeometryBase* m_tangentPlane = nullptr;
  TypedBond* m_originBond = nullptr;
  CoordinateSystem* m_coordinateSystem = nullptr;
  int32_t m_attributeTag = 0;
  int m_constrainingType = 0;
};

}  // namespace ZEMUNIT015
