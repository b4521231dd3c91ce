// Symmetric relationships connected through their members. Declared ahead of its own work:
// the finder cache owns and deletes these.
#pragma once

namespace ZEMUNIT015 {

class SymmetryChain {};

}  // namespace ZEMUNIT015
