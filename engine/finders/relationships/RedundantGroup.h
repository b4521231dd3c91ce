// A group of found-relationship members that redundant conditions tie together. Declared ahead
// of its own work: the redundant-data manager owns and deletes these.
#pragma once

namespace ZEMUNIT015 {

class RedundantGroup {};

}  // namespace ZEMUNIT015
