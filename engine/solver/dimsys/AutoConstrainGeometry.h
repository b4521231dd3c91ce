// The geometry ends of a relationship that the solver's auto-constrain module hands over: new
// construction geometry it made itself, or an existing geometry node of the running system.
#pragma once

#include <tesk/tesk.h>

namespace ZEMUNIT015 {

class GeometryBase;

// Record kind 3 makes new geometry (also stored through created); any other kind answers the
// existing node it names. Null when neither can be had.
GeometryBase* GetGeometryFromAutoConstrainRecord(const TESK150101::TESK_geometry_record& record,
                                                 GeometryBase** created);
// A point, line, circle or plane in the running auto-constrain call's system, adopting the
// module's handle; null for any other geometry kind.
GeometryBase* CreateAutoConstrainGeometry(const TESK150101::TESK_geometry_record& record);

}  // namespace ZEMUNIT015
