// What configure hands the solver for one mirror: symmetric pairs of references, pairs of
// reference groups held symmetric as rigid wholes, and groups of one mirrored side.
#pragma once

#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class Mirror;
class Reference;

// The two references ordered by ascending entity ID.
using MirrorSymmetryPairRecord = std::pair<Mirror*, std::pair<Reference*, Reference*>>;
using MirrorRigidSymmetryPairRecord =
    std::pair<Mirror*, std::pair<std::vector<Reference*>, std::vector<Reference*>>>;
using MirrorRigidGroupRecord = std::vector<Reference*>;

// Named lists, so that headers passing them by pointer need only declare them.
class MirrorSymmetryPairList : public std::vector<MirrorSymmetryPairRecord> {
 public:
  using std::vector<MirrorSymmetryPairRecord>::vector;
};

class MirrorRigidSymmetryPairList : public std::vector<MirrorRigidSymmetryPairRecord> {
 public:
  using std::vector<MirrorRigidSymmetryPairRecord>::vector;
};

class MirrorRigidGroupList : public std::vector<MirrorRigidGroupRecord> {
 public:
  using std::vector<MirrorRigidGroupRecord>::vector;
};

}  // namespace ZEMUNIT015
