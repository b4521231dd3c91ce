/*
 * Lets callers of these profile, sketch, vertex and selection members link by giving each a body
 * of ZEM_NOT_BUILT alone; Profile.cpp defines Profile::SetPart as well, so the two cannot share a
 * program.
 */
#include "foundation/NotBuilt.h"
#include "model/base/Profile.h"
#include "model/base/SelectionManager.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/VirtualVertex.h"

namespace ZEMUNIT015 {

Part* Profile::GetPart() const { ZEM_NOT_BUILT(); }
void Profile::SetPart(Part*) { ZEM_NOT_BUILT(); }
const std::vector<ZEMBody>& Profile::GetWireBodies() const { ZEM_NOT_BUILT(); }
Part* ThreeDSketch::GetPart() const { ZEM_NOT_BUILT(); }
// Reading a part calls this for each sketch it resolves, before the sketch joins the part's list.
void ThreeDSketch::SetPart(Part*) { ZEM_NOT_BUILT(); }
const std::vector<ZEMBody>& ThreeDSketch::GetWireBodies() const { ZEM_NOT_BUILT(); }
Reference* VirtualVertex::GetPointReference() const { ZEM_NOT_BUILT(); }
bool SelectionManager::AddSelectedReference(Reference*, ZEM::ResultType*) { ZEM_NOT_BUILT(); }
void SelectionManager::RemoveSelectedReference(Reference*, ZEM::ResultType*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
