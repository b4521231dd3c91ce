/*
 * Turns a record from the auto-constrain module into a geometry node. One path builds new geometry
 * around the module's handle, the other looks up a node that already lives in the running system.
 * Both take that system from the current context, so a guard that sets it must be active.
 */
#include "solver/dimsys/AutoConstrainGeometry.h"

#include "foundation/Assertions.h"
#include "solver/dimsys/AutoConstrainContext.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GCircle.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

GeometryBase* GetGeometryFromAutoConstrainRecord(const TESK150101::TESK_geometry_record& record,
                                                 GeometryBase** created) {
  if (record.record_kind == 3) {
    GeometryBase* geometry = CreateAutoConstrainGeometry(record);
    if (!Assertions::Check(geometry != nullptr, "auto-constrain geometry not built"))
      return nullptr;
    // It adopted the module's handle: this only marks it added.
    geometry->AddToQSM();
    if (created != nullptr) *created = geometry;
    return geometry;
  }
  // Records of existing nodes must carry flag 0; any other value is reported and gives null.
  if (!Assertions::Check(record.flag == 0, "auto-constrain record of an unknown node"))
    return nullptr;
  // The application pointer is taken only when it is a live geometry node of the running
  // system; any other address is never followed.
  DimSys* dimSys = AutoConstrainContext::Current().dimSys;
  // Without a running system the node is null, the cast keeps it null, and the failed check below
  // is reported while null is returned.
  Node* node = dimSys != nullptr ? dimSys->FindLiveNode(record.owner) : nullptr;
  auto* geometry = dynamic_cast<GeometryBase*>(node);
  Assertions::Check(geometry != nullptr, "auto-constrain record names no geometry node");
  return geometry;
}

// The kind switched on here is geometry_kind, not record_kind: a record with record_kind 3 and
// geometry_kind 0 builds a point. The radius is read only for a circle, and a point ignores the
// direction.
GeometryBase* CreateAutoConstrainGeometry(const TESK150101::TESK_geometry_record& record) {
  DimSys* dimSys = AutoConstrainContext::Current().dimSys;
  if (!Assertions::Check(dimSys != nullptr, "no auto-constrain call is running")) return nullptr;
  const Vec position(record.position[0], record.position[1], record.position[2]);
  const Dir direction =
      Dir::FromVec(Vec(record.direction[0], record.direction[1], record.direction[2]));
  void* handle = record.handle;
  GeometryBase* geometry = nullptr;
  switch (record.geometry_kind) {
    case 0:
      geometry = GPoint::Create(dimSys, position, nullptr, handle);
      break;
    case 1:
      geometry = GLine::Create(dimSys, position, direction, nullptr, handle);
      break;
    case 2:
      geometry = GCircle::Create(dimSys, position, record.radius, direction, nullptr, handle);
      break;
    case 3:
      geometry = GPlane::Create(dimSys, position, direction, nullptr, handle);
      break;
    default:
      Assertions::Check(false, "auto-constrain geometry of an unknown kind");
      return nullptr;
  }
  if (geometry == nullptr) return nullptr;
  Node* setNode = nullptr;
  // A nonzero answer means the module's geometry already sits in a set, so the Set object is told
  // of its new member. An unknown set is reported, but the geometry is still returned.
  if (dimSys->GetSetOfGNode(geometry, &setNode) != 0) {
    auto* set = dynamic_cast<Set*>(setNode);
    if (Assertions::Check(set != nullptr, "auto-constrain geometry in an unknown set"))
      set->AddGeometry(geometry);
  }
  return geometry;
}

}  // namespace ZEMUNIT015
