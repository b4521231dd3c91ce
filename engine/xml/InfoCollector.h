// The session's diagnostics collector of stage timers and counters. Declared ahead of its own
// subsystem as a by-value member: cheap to make and copy, owning nothing.
#pragma once

namespace ZEMUNIT015 {

class InfoCollector {};

}  // namespace ZEMUNIT015
