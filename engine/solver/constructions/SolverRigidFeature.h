// The solver's record of one rigid procedural feature: the rigid group of its faces (and, when
// asked, its unders and coordinate-system entities) and its two frames, the feature's own
// coordinate system and the frame that keeps it on its under face.
#pragma once

#include <zem/Enums.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class CoordinateSystem;
class GeometryBase;
class Instance;
class Interaction;
class RigidFeatureCSys;
class RigidGroup;
class Set;
class Solver;

class SolverRigidFeature {
 public:
  // Null when the tag is no rigid procedural feature or its toolkit data cannot be read.
  static SolverRigidFeature* CreateSolverRigidFeature(Interaction* interaction, Solver* solver,
                                                      int featureTag, bool includeUnders);

  SolverRigidFeature(Solver* solver, int featureTag, Interaction* interaction)
      : m_solver(solver), m_featureTag(featureTag), m_interaction(interaction) {}
  SolverRigidFeature(const SolverRigidFeature&) = delete;
  SolverRigidFeature& operator=(const SolverRigidFeature&) = delete;
  // The frames are the record's; the rigid group is the solver's.
  ~SolverRigidFeature();

  // Axis kind 1 the X axis, 3 the Z axis of the frame on the under face; null for another tag,
  // another kind or without that frame.
  GeometryBase* GetNCSAxis(int tag, int axisKind) const;
  // A keep-rigid rule takes kind 1 or 3 of the frame on the under face; any other rule kinds 1
  // to 3 of the feature's own coordinate system, or kind 4, that frame's origin with the
  // direction of its Z axis. Null for another tag or a missing frame.
  GeometryBase* GetRuleGeometry(int tag, int axisKind, Vec& direction, ZEM::RuleType ruleType) const;
  Solver* GetSolver() const { return m_solver; }
  Interaction* GetInteraction() const { return m_interaction; }
  int GetFeatureTag() const { return m_featureTag; }
  // The single under face; 0 without one.
  int GetUnder() const { return m_under; }
  // Null when the feature had no entities.
  RigidGroup* GetRigidGroup() const { return m_rigidGroup; }
  // The feature's own coordinate system; null when none could be built.
  RigidFeatureCSys* GetRigidFeatureFCS() const { return m_csys; }
  // The frame on the under face; null until made, or when it cannot be.
  RigidFeatureCSys* GetRigidFeatureNCS() const { return m_ncs; }
  // The rigid set that stands for the feature: its group's set for the coordinate-system body
  // instance, else the set of the frame on the under face; null without either.
  Set* GetFeatureSet() const;
  // The null body when nothing follows the feature's transform.
  ZEMBody GetAuxiliaryBodyToTransform() const { return m_auxiliaryBodyToTransform; }
  // The feature's unders and the toolkit's second array of the same query (a local one when
  // not asked for); false when the query fails.
  bool GetUnders(std::vector<int>& unders, std::vector<int>* second) const;
  // The frame that seats the feature on its single under, built once; stays null when there is
  // no single under or the frame cannot be built.
  void MakeRigidFeatureNCS(Interaction* interaction, Solver* solver);

 private:
  // Steps 7 to 9 of the factory: the group of the entities, with instances when the coordinate
  // system has both; own counts the feature's entities, withSystem those and the system's.
  bool MakeRigidGroup(CoordinateSystem* system, std::vector<int>& entities, size_t own,
                      size_t withSystem);

  Solver* m_solver = nullptr;
  int m_featureTag = 0;
  RigidGroup* m_rigidGroup = nullptr;
  RigidFeatureCSys* m_csys = nullptr;
  RigidFeatureCSys* m_ncs = nullptr;
  int m_under = 0;
  Instance* m_csysBodyInstance = nullptr;
  ZEMBody m_auxiliaryBodyToTransform;
  Interaction* m_interaction = nullptr;
};

}  // namespace ZEMUNIT015
