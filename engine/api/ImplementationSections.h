// Sections: their geometry generated or added for a cut instance, the mapping from source to
// section entities read back, the cut instances and the plane, and the faces or part bodies of
// the options that steer both.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

// Gives the host static calls that carry section geometry both ways. The Generate calls and
// SectionGetSectionMapping hand back a section instance with its source and section entities
// through reference parameters, while the Add calls take those same three as input. The options
// calls read or replace the bodies and faces of an options object, named by the integer that
// SectionAddGeometry or SectionGenerateGeometry then takes. The class holds no state of its own,
// so whatever lasts between two calls is reached through the session handle.
class ImplementationSections : public ImplementationBase {
 public:
  // ---- Sections and their geometry options ----
  static bool SectionAddGeometry(ZEM::SessionHandle* handle, int section, int cutInstance,
                                 int sectionInstance, const ZEM::Array<int>& sources,
                                 const ZEM::Array<int>& sectionEntities, int options,
                                 ZEM::ResultType* result);
  // Same inputs as SectionAddGeometry less the options integer, for a caller that has no options
  // object to name.
  static bool SectionAddGeometryNoOptions(ZEM::SessionHandle* handle, int section, int cutInstance,
                                          int sectionInstance, const ZEM::Array<int>& sources,
                                          const ZEM::Array<int>& sectionEntities,
                                          ZEM::ResultType* result);
  // The getters take the array by pointer and return an int beside it; the setters take a const
  // reference, so a setter needs a real array even when it is empty.
  static int SectionAddGeometryOptionsGetBodies(ZEM::SessionHandle* handle, int options,
                                                ZEM::Array<int>* bodies, ZEM::ResultType* result);
  static int SectionAddGeometryOptionsGetFaces(ZEM::SessionHandle* handle, int options,
                                               ZEM::Array<int>* faces, ZEM::ResultType* result);
  static void SectionAddGeometryOptionsSetBodies(ZEM::SessionHandle* handle, int options,
                                                 const ZEM::Array<int>& bodies,
                                                 ZEM::ResultType* result);
  static void SectionAddGeometryOptionsSetFaces(ZEM::SessionHandle* handle, int options,
                                                const ZEM::Array<int>& faces,
                                                ZEM::ResultType* result);
  // The last three values before the result are non-const references: the caller must own a
  // variable for each, and cannot pass null to skip one.
  static bool SectionGenerateGeometry(ZEM::SessionHandle* handle, int section, int options,
                                      int cutInstance, int& sectionInstance,
                                      ZEM::Array<int>& sources, ZEM::Array<int>& sectionEntities,
                                      ZEM::ResultType* result);
  static bool SectionGenerateGeometryNoOptions(ZEM::SessionHandle* handle, int section,
                                               int cutInstance, int& sectionInstance,
                                               ZEM::Array<int>& sources,
                                               ZEM::Array<int>& sectionEntities,
                                               ZEM::ResultType* result);
  // The options integer here is the one meant for SectionGenerateGeometry; the adding side has its
  // own four calls, so the two kinds are not to be mixed.
  static int SectionGenerateGeometryOptionsGetBodies(ZEM::SessionHandle* handle, int options,
                                                     ZEM::Array<int>* bodies,
                                                     ZEM::ResultType* result);
  static int SectionGenerateGeometryOptionsGetFaces(ZEM::SessionHandle* handle, int options,
                                                    ZEM::Array<int>* faces,
                                                    ZEM::ResultType* result);
  static void SectionGenerateGeometryOptionsSetBodies(ZEM::SessionHandle* handle, int options,
                                                      const ZEM::Array<int>& bodies,
                                                      ZEM::ResultType* result);
  static void SectionGenerateGeometryOptionsSetFaces(ZEM::SessionHandle* handle, int options,
                                                     const ZEM::Array<int>& faces,
                                                     ZEM::ResultType* result);
  // The list comes back by reference and nothing is returned, unlike the options getters, so the
  // number of cut instances has to be read from the array.
  static void SectionGetCutInstances(ZEM::SessionHandle* handle, int section,
                                     ZEM::Array<int>& cutInstances, ZEM::ResultType* result);
  // The outputs follow the order and types of SectionAddGeometry's inputs, so a mapping read here
  // can be passed on there argument for argument.
  static bool SectionGetSectionMapping(ZEM::SessionHandle* handle, int section, int cutInstance,
                                       int& sectionInstance, ZEM::Array<int>& sources,
                                       ZEM::Array<int>& sectionEntities, ZEM::ResultType* result);
  static int SectionGetSectionPlane(ZEM::SessionHandle* handle, int section,
                                    ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
