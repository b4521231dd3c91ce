// The plate of configure algorithm 2: built from the toolkit's view of the plate alone, with a
// copy of every thickness face in the plate set.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "model/base/TaggedEntityPtrLessThan.h"
#include "solver/constructions/Plate.h"
#include "solver/dimsys/NodeOrderings.h"

namespace ZEMUNIT015 {

class ContourFlange;
class GLine;
class Reference;

class Plate2 : public Plate {
 public:
  static Plate2* CreatePlate2(int plateTag, Solver* solver);
  ~Plate2() override = default;

  // By the class of the face's surface: a plane or cylinder is the solver's node of the face,
  // other analytic surfaces the node made for the face.
  bool GetFaceGeometry(int face, GeometryBase*& geometry) override;
  bool GetThicknessFaceAndCopy(int face, GeometryBase*& faceGeometry, GeometryBase*& copy) override;
  // Null when the face has no copy.
  GeometryBase* GetThicknessFaceCopy(int face) const;

 private:
  Plate2(int plateTag, Solver* solver) : Plate(plateTag, solver) {}

  std::map<GeometryBase*, int, NodePtrLessThan> m_thicknessFaceOfCopy;
  std::map<int, GeometryBase*> m_thicknessFaceCopies;
  std::map<int, GeometryBase*> m_generalFaceGeometries;
  std::set<Reference*, TaggedEntityPtrLessThan> m_healPlanesDone;
  std::map<ContourFlange*, std::pair<GLine*, GLine*>, TaggedEntityPtrLessThan>
      m_contourFlangeOrientationLines;
};

}  // namespace ZEMUNIT015
