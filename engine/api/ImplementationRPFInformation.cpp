// Entry points of the rigid-feature information the host fills for a feature removed and
// recreated from a tool body, and the read-outs of virtual vertices and wrap cuts.
#include "api/ImplementationRPFInformation.h"

#include <map>

#include "api/ImplementationFrame.h"
#include "edits/RPFInformation.h"
#include "foundation/ZEMBody.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/WrapCut.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

RPFInformation* FramedInformation(ImplementationFrame& frame, int tag) {
  if (frame.NoSession()) return nullptr;
  return frame.LookupAs<RPFInformation>(tag);
}

// One output array per column of a label map, emptied first and reserved to the map's size.
void RefillLabelMap(const std::map<int, int>& map, ZEM::Array<int>& keys, ZEM::Array<int>& values) {
  keys.Reserve(static_cast<int>(map.size()));
  values.Reserve(static_cast<int>(map.size()));
  for (const auto& [key, value] : map) {
    keys.Add(key);
    values.Add(value);
  }
}

}  // namespace

bool ImplementationRPFInformation::RPFInformationGetForceRemoveRecreate(
    ZEM::SessionHandle* handle, int information, ZEM::ResultType* result) {
  return Guarded("RPFInformationGetForceRemoveRecreate", result, false, [&] {
    ImplementationFrame frame(handle, result);
    const RPFInformation* found = FramedInformation(frame, information);
    return found != nullptr && found->GetForceRemoveRecreate();
  });
}

void ImplementationRPFInformation::RPFInformationSetForceRemoveRecreate(
    ZEM::SessionHandle* handle, int information, bool force, ZEM::ResultType* result) {
  Guarded("RPFInformationSetForceRemoveRecreate", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    RPFInformation* found = FramedInformation(frame, information);
    if (found != nullptr) found->SetForceRemoveRecreate(force);
    return 0;
  });
}

void ImplementationRPFInformation::RPFInformationGetLabelRelationships(
    ZEM::SessionHandle* handle, int information, ZEM::Array<int>& targetLabels,
    ZEM::Array<int>& toolLabels, ZEM::Array<ZEM::RPFLabelRelationshipType>& types,
    ZEM::ResultType* result) {
  Guarded("RPFInformationGetLabelRelationships", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    targetLabels.RemoveAll();
    toolLabels.RemoveAll();
    types.RemoveAll();
    const RPFInformation* found = FramedInformation(frame, information);
    if (found == nullptr) return 0;
    const std::map<int, int>& pairs = found->GetTargetToToolLabels();
    RefillLabelMap(pairs, targetLabels, toolLabels);
    types.Reserve(static_cast<int>(pairs.size()));
    for (size_t i = 0; i < pairs.size(); ++i) types.Add(ZEM::RPFLabelRelationshipTypeDefault);
    return 0;
  });
}

void ImplementationRPFInformation::RPFInformationGetLabelShells(ZEM::SessionHandle* handle,
                                                                int information,
                                                                ZEM::Array<int>& targetLabels,
                                                                ZEM::Array<int>& toolShells,
                                                                ZEM::ResultType* result) {
  Guarded("RPFInformationGetLabelShells", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    targetLabels.RemoveAll();
    toolShells.RemoveAll();
    const RPFInformation* found = FramedInformation(frame, information);
    if (found != nullptr) RefillLabelMap(found->GetTargetLabelToolShells(), targetLabels, toolShells);
    return 0;
  });
}

int ImplementationRPFInformation::RPFInformationGetToolBody(ZEM::SessionHandle* handle,
                                                           int information,
                                                           ZEM::ResultType* result) {
  return Guarded("RPFInformationGetToolBody", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const RPFInformation* found = FramedInformation(frame, information);
    return found != nullptr ? static_cast<int>(found->GetToolBody().GetTag()) : 0;
  });
}

void ImplementationRPFInformation::RPFInformationSetLabelRelationships(
    ZEM::SessionHandle* handle, int information, const ZEM::Array<int>& targetLabels,
    const ZEM::Array<int>& toolLabels, const ZEM::Array<ZEM::RPFLabelRelationshipType>& types,
    ZEM::ResultType* result) {
  Guarded("RPFInformationSetLabelRelationships", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    RPFInformation* found = FramedInformation(frame, information);
    if (found == nullptr) return 0;
    ZEM::ResultType& code = frame.Result();
    if (!found->GetToolBody().IsValid()) code = ZEM::ResultTypeToolBodyNotSet;
    found->ClearRelationshipData();
    // The tool label and the type of a pair are read at the target label's index: arrays of
    // other lengths are refused before any is read.
    if (code == ZEM::ResultTypeSuccess &&
        (toolLabels.GetSize() != targetLabels.GetSize() ||
         types.GetSize() != targetLabels.GetSize()))
      code = ZEM::ResultTypeObjectNotFound;
    for (int i = 0; code == ZEM::ResultTypeSuccess && i < targetLabels.GetSize(); ++i)
      found->SetTargetToToolLabelRelationship(targetLabels.GetAt(i), toolLabels.GetAt(i),
                                              types.GetAt(i), code);
    if (code != ZEM::ResultTypeSuccess) found->ClearRelationshipData();
    return 0;
  });
}

void ImplementationRPFInformation::RPFInformationSetLabelShells(ZEM::SessionHandle* handle,
                                                                int information,
                                                                const ZEM::Array<int>& targetLabels,
                                                                const ZEM::Array<int>& toolShells,
                                                                ZEM::ResultType* result) {
  Guarded("RPFInformationSetLabelShells", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(toolShells);
    RPFInformation* found = FramedInformation(frame, information);
    if (found == nullptr) return 0;
    ZEM::ResultType& code = frame.Result();
    const ZEMBody tool = found->GetToolBody();
    if (!tool.IsValid()) {
      code = ZEM::ResultTypeToolBodyNotSet;
      return 0;
    }
    found->ClearShellData();
    if (toolShells.GetSize() != targetLabels.GetSize()) code = ZEM::ResultTypeObjectNotFound;
    Interaction* session = frame.GetSession();
    for (int i = 0; code == ZEM::ResultTypeSuccess && i < targetLabels.GetSize(); ++i) {
      const int shell = toolShells.GetAt(i);
      if (session->EntityGetParentBody(shell) != tool) {
        code = ZEM::ResultTypeEntityOfOtherBody;
        break;
      }
      found->SetTargetLabelToolShell(targetLabels.GetAt(i), shell, code);
    }
    if (code == ZEM::ResultTypeSuccess &&
        found->GetTargetLabelToolShells().size() != found->GetTargetLabels().size())
      code = ZEM::ResultTypeFacesNotReached;
    if (code != ZEM::ResultTypeSuccess) found->ClearShellData();
    return 0;
  });
}

void ImplementationRPFInformation::RPFInformationSetToolBody(ZEM::SessionHandle* handle,
                                                            int information, int body,
                                                            ZEM::ResultType* result) {
  Guarded("RPFInformationSetToolBody", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(body);
    RPFInformation* found = FramedInformation(frame, information);
    if (found != nullptr) found->SetToolBody(ZEMBody(body), frame.Result());
    return 0;
  });
}

void ImplementationRPFInformation::VirtualVertexGetDefiningReferences(
    ZEM::SessionHandle* handle, int vertex, ZEM::Array<int>& references, ZEM::ResultType* result) {
  Guarded("VirtualVertexGetDefiningReferences", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const VirtualVertex* found =
        frame.Lookup(&TagManager::FindVirtualVertexFromTag, vertex, ZEM::ResultTypeFailure);
    if (found == nullptr) return 0;
    for (int i = 0; i < found->GetDefiningRefsCount(); ++i) {
      const Reference* reference = found->GetDefiningReference(i);
      references.Add(reference != nullptr ? static_cast<int>(reference->GetTag()) : 0);
    }
    return 0;
  });
}

int ImplementationRPFInformation::VirtualVertexGetPointEntity(ZEM::SessionHandle* handle,
                                                             int vertex, ZEM::ResultType* result) {
  return Guarded("VirtualVertexGetPointEntity", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const VirtualVertex* found =
        frame.Lookup(&TagManager::FindVirtualVertexFromTag, vertex, ZEM::ResultTypeFailure);
    const int entity = found != nullptr ? static_cast<int>(found->GetVirtualPointEntityTag()) : 0;
    if (entity == 0) frame.Result() = ZEM::ResultTypeFailure;
    return entity;
  });
}

int ImplementationRPFInformation::WrapCutGetCutFaceRefs(ZEM::SessionHandle* handle, int wrapCut,
                                                       ZEM::Array<int>* references,
                                                       ZEM::ResultType* result) {
  return Guarded("WrapCutGetCutFaceRefs", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const WrapCut* found = frame.LookupAs<WrapCut>(wrapCut);
    if (found == nullptr) return 0;
    const std::vector<Reference*>& cutFaces = found->GetCutFaceRefs();
    if (references != nullptr)
      for (const Reference* reference : cutFaces)
        references->Add(reference != nullptr ? static_cast<int>(reference->GetTag()) : 0);
    return static_cast<int>(cutFaces.size());
  });
}

}  // namespace ZEMUNIT015
