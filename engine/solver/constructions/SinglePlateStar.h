// The star of one non-base plate of a wrap cut: its centre stands for the plate where it is, its
// second element, through an RT node, for the plate rolled out into the wrap cut's flattened
// space over every bend between it and the base plate.
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "foundation/Xform.h"
#include "solver/constructions/Star.h"

namespace ZEMUNIT015 {

class GeometryBase;
class SolverWrapCut;

class SinglePlateStar : public Star {
 public:
  explicit SinglePlateStar(Solver* solver) : Star(solver) {}
  ~SinglePlateStar() override;

  // Makes the two elements from the link whose child is this plate; reports nothing of its own.
  void Build(ZEM::ResultType& result);
  StarElement* GetStarCentre() override { return m_centre; }

  void SetOwner(SolverWrapCut* owner) { m_owner = owner; }
  void SetPlate(int plate) { m_plate = plate; }
  int GetPlate() const { return m_plate; }
  StarElement* GetFlattenedElement() const { return m_flattenedElement; }
  // The initial transform of the flattened element's RT node; the identity without one.
  Xform GetFlattenedTransform() const;
  // The flattened copies made for this plate, in order of making; not owned.
  std::vector<GeometryBase*>& GetFlattenedGeometries() { return m_flattenedGeometries; }

 private:
  SolverWrapCut* m_owner = nullptr;
  int m_plate = 0;
  std::vector<GeometryBase*> m_flattenedGeometries;
  StarElement* m_centre = nullptr;
  StarElement* m_flattenedElement = nullptr;
};

}  // namespace ZEMUNIT015
