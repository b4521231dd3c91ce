// The rigid-feature information the host fills when a rigid feature is removed and recreated from
// a tool body, and the read-outs of virtual vertices and wrap cuts.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationRPFInformation : public ImplementationBase {
 public:
  // ---- Rigid-feature information (D-539 to D-544, D-792, D-793) ----
  // A tag naming no information answers 1 on every row.
  static bool RPFInformationGetForceRemoveRecreate(ZEM::SessionHandle* handle, int information,
                                                   ZEM::ResultType* result);
  static void RPFInformationSetForceRemoveRecreate(ZEM::SessionHandle* handle, int information,
                                                   bool force, ZEM::ResultType* result);
  // The outputs are emptied even without a session; every pair's type is the default.
  static void RPFInformationGetLabelRelationships(
      ZEM::SessionHandle* handle, int information, ZEM::Array<int>& targetLabels,
      ZEM::Array<int>& toolLabels, ZEM::Array<ZEM::RPFLabelRelationshipType>& types,
      ZEM::ResultType* result);
  static void RPFInformationGetLabelShells(ZEM::SessionHandle* handle, int information,
                                           ZEM::Array<int>& targetLabels,
                                           ZEM::Array<int>& toolShells, ZEM::ResultType* result);
  static int RPFInformationGetToolBody(ZEM::SessionHandle* handle, int information,
                                       ZEM::ResultType* result);
  // A refused filling leaves no relationships: 58 without a tool body, else the first refusal
  // of a pair.
  static void RPFInformationSetLabelRelationships(
      ZEM::SessionHandle* handle, int information, const ZEM::Array<int>& targetLabels,
      const ZEM::Array<int>& toolLabels, const ZEM::Array<ZEM::RPFLabelRelationshipType>& types,
      ZEM::ResultType* result);
  // 58, the map as it was, without a tool body; else a refusal (52 a shell of another body, 51,
  // 49, 57 not every target label mapped) leaves the map empty.
  static void RPFInformationSetLabelShells(ZEM::SessionHandle* handle, int information,
                                           const ZEM::Array<int>& targetLabels,
                                           const ZEM::Array<int>& toolShells,
                                           ZEM::ResultType* result);
  // The setter's code; a refusal keeps the previous tool body.
  static void RPFInformationSetToolBody(ZEM::SessionHandle* handle, int information, int body,
                                        ZEM::ResultType* result);

  // ---- Virtual vertices and wrap cuts (D-142, D-143, D-898) ----
  // Appends the defining references' tags; 5 for a tag naming no virtual vertex.
  static void VirtualVertexGetDefiningReferences(ZEM::SessionHandle* handle, int vertex,
                                                 ZEM::Array<int>& references,
                                                 ZEM::ResultType* result);
  // 5 when the vertex has no point entity (or the tag names no virtual vertex).
  static int VirtualVertexGetPointEntity(ZEM::SessionHandle* handle, int vertex,
                                         ZEM::ResultType* result);
  // The number of cut-face references, their tags appended when the array is given; 1 for a
  // tag naming no wrap cut.
  static int WrapCutGetCutFaceRefs(ZEM::SessionHandle* handle, int wrapCut,
                                   ZEM::Array<int>* references, ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
