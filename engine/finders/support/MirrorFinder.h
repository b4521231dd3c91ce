// Turns the symmetric relationships found about up to three perpendicular symmetry planes into
// nested mirror objects: one mirror per plane level, the references of the mirrored entities at
// the innermost level, aligned across every side by position. One finder serves one session,
// one geometric finder and one set of find options.
#pragma once

#include <map>
#include <vector>

#include "foundation/Orderings.h"
#include "zem/Enums.h"

namespace ZEMUNIT015 {

class GeometricFinder;
class GeometricFindOptions;
class Interaction;
class Mirror;
class Object;
class Reference;
class SymmetryChain;

class MirrorFinder {
 public:
  MirrorFinder(Interaction& session, GeometricFinder& finder, GeometricFindOptions& options);
  MirrorFinder(const MirrorFinder&) = delete;
  MirrorFinder& operator=(const MirrorFinder&) = delete;

  // True when the options name at least one symmetry plane and their planes are perpendicular.
  bool TestGetIsMirrorFindingSupported() const { return m_supported; }
  // Finds the seed's symmetry chain; with createObjects, makes or extends its mirrors once.
  void FindObjectBasedGeometricMirrors(const RefDefPair& seed, bool createObjects,
                                       ZEM::ResultType& result);

 private:
  using SignTable = std::map<std::vector<int>, int>;
  using MirrorGroups = std::vector<std::vector<RefDefPair>>;
  using OctantCache = std::map<RefDefPair, int>;

  bool ProcessSymmetryChain(SymmetryChain* chain, std::vector<Mirror*>& mirrors,
                            std::vector<Mirror*>& created, ZEM::ResultType* result);
  void SortSymmetryPlanesByAxis(const std::vector<RefDefPair>& planes,
                                std::vector<RefDefPair>& ordered);
  bool BuildMirrorGroups(SymmetryChain* chain, const std::vector<RefDefPair>& ordered,
                         SignTable& signs, MirrorGroups& groups);
  void ClassifyMirrorEntity(const RefDefPair& entity, const std::vector<RefDefPair>& ordered,
                            const SignTable& signs, OctantCache& octants,
                            const std::map<RefDefPair, int>& groupOf, int& octant, int& group);
  bool MatchesMirrorPlanes(Mirror* mirror, const std::vector<Reference*>& planes);
  void BuildMirrorSides(const std::vector<int>& path, const std::vector<Reference*>& planes,
                        const SignTable& signs, const MirrorGroups& groups,
                        std::vector<Object*>& side1, std::vector<Object*>& side2,
                        ZEM::ResultType* result);

  Interaction& m_session;
  GeometricFinder& m_finder;
  GeometricFindOptions& m_options;
  bool m_supported = false;
};

}  // namespace ZEMUNIT015
