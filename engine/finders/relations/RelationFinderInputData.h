// Declared ahead of its own subsystem: one side of a solver-based relation finding (the
// environment, or the entities to vary). The class's contents come with it.
#pragma once

namespace ZEMUNIT015 {

class RelationFinderInputData {};

}  // namespace ZEMUNIT015
