// The plate of configure algorithm 1: built from the plate's found data (its layer faces and the
// thickness faces configure found rigid or not), and fixed in space on request.
#pragma once

#include "solver/constructions/Plate.h"

namespace ZEMUNIT015 {

class Plate1 : public Plate {
 public:
  static Plate1* CreatePlate1(int plateTag, Solver* solver);
  ~Plate1() override = default;

  bool MakeNonRigidThicknessFaceConstraints(Interaction* session, int face) override;
  bool AddData(Interaction* session, ConfigureFoundData* data) override;
  bool AddData(Interaction*) override { return false; }
  // The face joins the plate's rigid group.
  void MakeRigidThicknessFaceConstraints(Interaction* session, int face) override;
  bool GetFaceGeometry(int face, GeometryBase*& geometry) override;
  bool GetThicknessFaceAndCopy(int, GeometryBase*&, GeometryBase*&) override { return false; }

  // Three fixed, mutually perpendicular planes in the plate set hold the whole plate.
  void FixPlate(Interaction* session);
  bool ProcessThicknessFaces(Interaction* session, ConfigureFoundData* data);
  bool IsFixed() const { return m_fixed; }

 private:
  Plate1(int plateTag, Solver* solver) : Plate(plateTag, solver) {}

  bool m_fixed = false;
};

}  // namespace ZEMUNIT015
