// Queries and edits of the model's structure: the bodies, profiles, sketches and features of a
// part, the wire bodies and plane of a profile, and the toolkit's sheet-metal plates with the
// plate constructions that stand for them in the solver.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationPartsAndPlates : public ImplementationBase {
 public:
  // ---- Parts (D-699, D-918, D-755, D-890) ----
  // The tags of the part's parent bodies, zeros skipped; 0 and the array untouched without a
  // session or part.
  static int PartGetBodies(ZEM::SessionHandle* handle, int part, ZEM::Array<int>& bodies);
  // The number of features of the part's bodies; the array, when given, holds them.
  static int PartGetFeatures(ZEM::SessionHandle* handle, int part, ZEM::Array<int>* features,
                             ZEM::ResultType* result);
  static int PartGetProfiles(ZEM::SessionHandle* handle, int part, ZEM::Array<int>& profiles);
  static int PartGetSketches(ZEM::SessionHandle* handle, int part, ZEM::Array<int>& sketches);

  // ---- Profiles and 3D sketches (D-753, D-889, D-754) ----
  // The wire bodies of a profile or of a 3D sketch, zeros skipped.
  static int ProfileGetBodies(ZEM::SessionHandle* handle, int profile, ZEM::Array<int>& bodies,
                              ZEM::ResultType* result);
  // Three doubles each; any output may be null.
  static void ProfileGetPlane(ZEM::SessionHandle* handle, int profile, double* position,
                              double* normal, double* xDirection, ZEM::ResultType* result);

  // ---- Plates (D-406 to D-420): toolkit failures answer the toolkit's code ----
  // The faces are written back as the toolkit left them.
  static void PlateAddBorderFaces(ZEM::SessionHandle* handle, int plate, ZEM::Array<int>& faces,
                                  ZEM::ResultType* result);
  // Removes every layer face from the plate and the engine objects that stood for it.
  static void PlateDelete(ZEM::SessionHandle* handle, int plate, ZEM::ResultType* result);
  static int PlateGetAllJoints(ZEM::SessionHandle* handle, int plate, ZEM::Array<int>* joints,
                               ZEM::ResultType* result);
  static int PlateGetFirstSideFaces(ZEM::SessionHandle* handle, int plate, ZEM::Array<int>* faces,
                                    ZEM::ResultType* result);
  static int PlateGetIdentifier(ZEM::SessionHandle* handle, int plate, ZEM::ResultType* result);
  // The number of layer faces of both sides.
  static int PlateGetLayerFaces(ZEM::SessionHandle* handle, int plate, ZEM::Array<int>* firstSide,
                                ZEM::Array<int>* secondSide, ZEM::ResultType* result);
  static double PlateGetThickness(ZEM::SessionHandle* handle, int plate, ZEM::ResultType* result);
  static int PlateListBorderFaces(ZEM::SessionHandle* handle, int plate, ZEM::Array<int>* faces,
                                  ZEM::ResultType* result);
  // Offsets the plate by its thickness from its second side when the faces are that side.
  static void PlateOffsetLayerFaces(ZEM::SessionHandle* handle, int plate,
                                    const ZEM::Array<int>& faces, ZEM::ResultType* result);
  static void PlateSetIdentifier(ZEM::SessionHandle* handle, int plate, int identifier,
                                 ZEM::ResultType* result);

  // ---- Plate constructions (D-738 to D-741): no session answers 1 ----
  // The tag of the construction's heal plane for the plate, made when missing and allowed.
  static int PlateConstructionCreateHealPlane(ZEM::SessionHandle* handle, int construction,
                                              int plate, ZEM::ResultType* result);
  static int PlateConstructionGetHealPlane(ZEM::SessionHandle* handle, int construction, int plate,
                                           ZEM::ResultType* result);
  static int PlateConstructionGetPlate(ZEM::SessionHandle* handle, int construction,
                                       ZEM::ResultType* result);
  static int PlateGetPlateConstruction(ZEM::SessionHandle* handle, int plate,
                                       ZEM::ResultType* result);

 private:
  template <class R, class Body>
  static R PlateRow(const char* name, ZEM::SessionHandle* handle, int plate,
                    ZEM::ResultType* result, R neutral, Body&& body);
  template <class Body>
  static int PartList(const char* name, ZEM::SessionHandle* handle, int part, Body&& body);
};

}  // namespace ZEMUNIT015
