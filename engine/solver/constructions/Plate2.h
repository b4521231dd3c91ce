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

  // Hands the request for a thickness-face copy, the plate direction geometry, a connector's
  // axis plane or a contour flange's orientation line to the configure callback handler.
  bool AddSupports(GNode* node) override;
  // Concentric layers for a cylindrical plate in a thickness edit or changing radius, else as
  // the base.
  bool AddLayerRigidGroups(Interaction* session) override;
  bool MakeNonRigidThicknessFaceConstraints(Interaction* session, int face) override;
  // The found data is not used.
  bool AddData(Interaction* session, ConfigureFoundData*) override { return AddData(session); }
  bool AddData(Interaction* session) override;
  // The face coincident with its copy in the plate set.
  void MakeRigidThicknessFaceConstraints(Interaction* session, int face) override;
  void MakeConnectorConstructionGeometry(Interaction* session, Connector* connector) override;
  // By the class of the face's surface: a plane or cylinder is the solver's node of the face,
  // other analytic surfaces the node made for the face.
  bool GetFaceGeometry(int face, GeometryBase*& geometry) override;
  bool GetThicknessFaceAndCopy(int face, GeometryBase*& faceGeometry, GeometryBase*& copy) override;
  // Null when the face has no copy.
  GeometryBase* GetThicknessFaceCopy(int face) const;
  // Leaves the pair untouched when the flange has none.
  void GetContourFlangeOrientationLines(ContourFlange* flange,
                                        std::pair<GLine*, GLine*>& lines) const;

  void AddHealPlaneConstraints(Interaction* session);
  void AddHealPlaneConstraint(Reference* healPlane);
  bool AddThicknessFaces(Interaction* session);
  bool AddThicknessFaceCopy(Interaction* session, int face);
  GeometryBase* MakeCopyOfGeneralThicknessFace(int face);
  bool MakeNonRigidThicknessFaceConstraintsForPlanarPlate(Interaction* session, int face);
  bool MakeNonRigidThicknessFaceConstraintsForCylindricalPlate(Interaction* session, int face);
  bool AddContourFlangeOrientationLines(Interaction* session);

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
