// Entities at constant distances from each other, with their offset pairs. Declared ahead of
// its own work: the finder cache owns and deletes these.
#pragma once

namespace ZEMUNIT015 {

class OffsetEntityGroup {};

}  // namespace ZEMUNIT015
