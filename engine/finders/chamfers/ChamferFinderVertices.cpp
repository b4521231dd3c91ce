// Vertex chamfers: the face cutting a corner where three equal two-under chamfers meet, each
// of them touching the face's neighbours pairwise at single vertices.
#include <algorithm>
#include <iterator>
#include <map>

#include "edits/ModelStageTimer.h"
#include "finders/chamfers/ChamferFinder.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

// The recognitions run on copies of the unit, so the caller's record changes only once every test
// has passed; a false return leaves it as it came. The face to test is the chamfer entity already
// set in it.
bool ChamferFinder::IsVertexChamfer(ZEM::Version version, ChamferDataUnit& unit) {
  ModelStageTimer whole(m_session, 301);
  LXUtils lx;
  const int32_t face = unit.GetChamferEntity();
  std::vector<int32_t> neighbours;
  lx.FaceAskOuterLoopNeighbours(face, neighbours);
  std::map<int32_t, double> offsets;
  std::map<int32_t, std::vector<int32_t>> undersOf;
  for (int32_t n : neighbours) {
    ModelStageTimer analysis(m_session, 302);
    ChamferDataUnit trial(unit);
    trial.SetChamferEntity(n);
    if (!ChamferRecognizePlaneChamferFace(version, trial) || !trial.IsEqualDistance()) continue;
    std::vector<int32_t> unders;
    trial.GetFlatUnders(unders);
    // A neighbour that has this face as one of its unders rests on the face instead of ending at
    // it, so it cannot count towards the corner.
    if (std::find(unders.begin(), unders.end(), face) != unders.end()) continue;
    offsets[n] = trial.GetParams()[0];
    undersOf[n] = unders;
  }
  if (offsets.size() < 3) return false;
  std::vector<int32_t> group;
  FindEqualOffsetChamferGroup(offsets, undersOf, group);

  if (group.size() > 2) {
    ModelStageTimer sharing(m_session, 303);
    std::map<int32_t, std::vector<int32_t>> vertsOf;
    for (int32_t member : group) {
      ModelStageTimer vertices(m_session, 304);
      std::vector<int32_t> common;
      lx.FaceFindEdgesCommon(member, face, common);
      std::vector<int32_t>& verts = vertsOf[member];
      for (int32_t edge : common) {
        std::vector<int32_t> ends;
        lx.EdgeAskVertices(edge, ends);
        verts.insert(verts.end(), ends.begin(), ends.end());
      }
    }
    std::set<int32_t> covered;
    // Take a triangular face with vertices 1, 2 and 3, whose members touch it along {1,2}, {2,3}
    // and {3,1}. The first two share only 2 and are both covered; the first and third share only
    // 1, which covers the third. Both loops stop as soon as every member is covered.
    for (auto m1 = vertsOf.begin(); m1 != vertsOf.end() && covered.size() < vertsOf.size();
         ++m1) {
      for (auto m2 = std::next(m1); m2 != vertsOf.end() && covered.size() < vertsOf.size();
           ++m2) {
        ModelStageTimer intersection(m_session, 305);
        std::vector<int32_t> a = m1->second, b = m2->second, shared;
        // Sorted copies are needed because set_intersection requires ordered input.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(shared));
        shared.erase(std::remove(shared.begin(), shared.end(), 0), shared.end());
        if (shared.size() == 1) {
          covered.insert(m1->first);
          covered.insert(m2->first);
        }
      }
    }
    if (covered.size() <= 2) return false;
  }
  // The group is either empty or has at least three members here, so this turns down both the lack
  // of a group and a group of four or more.
  if (group.size() != 3) return false;

  // A face that is itself a chamfer of the same size is no vertex chamfer.
  ChamferDataUnit itself(unit);
  if (ChamferRecognizePlaneChamferFace(version, itself) && itself.IsEqualDistance() &&
      DoubleEqual(itself.GetParams()[0], offsets.begin()->second))
    return false;

  unit.SetUnders(group);
  unit.SetParams(std::vector<double>{});
  unit.SetOrientations({});
  unit.SetChamferType(ZEM::ChamferTypeVertex);
  return true;
}

// Gives the first run of more than two chamfers with equal offsets, in tag order, or an empty
// group. Offsets of 2.0, 2.0, 3.0 and 2.0 for tags 10 to 13 give 10, 11 and 13, provided no two of
// them rest on each other.
void ChamferFinder::FindEqualOffsetChamferGroup(
    const std::map<int32_t, double>& offsets,
    const std::map<int32_t, std::vector<int32_t>>& undersOf, std::vector<int32_t>& group) {
  group.clear();
  std::set<int32_t> visited;
  auto undersHold = [&](int32_t chamfer, int32_t under) {
    auto found = undersOf.find(chamfer);
    return found != undersOf.end() &&
           std::find(found->second.begin(), found->second.end(), under) != found->second.end();
  };
  for (auto a = offsets.begin(); a != offsets.end(); ++a) {
    if (visited.count(a->first) != 0) continue;
    group = {a->first};
    for (auto b = std::next(a); b != offsets.end(); ++b) {
      // Each candidate is compared with the first member and not with the last one added, so small
      // differences within the tolerance cannot add up along the group.
      if (!DoubleEqual(b->second, a->second)) continue;
      // Two chamfers resting on each other end the scan.
      if (undersHold(a->first, b->first) && undersHold(b->first, a->first)) break;
      group.push_back(b->first);
    }
    if (group.size() > 2) return;
    // The members of a group that stayed too small are not tried again as a starting chamfer,
    // though a later scan may still add them to its own group.
    visited.insert(group.begin(), group.end());
    group.clear();
  }
}

}  // namespace ZEMUNIT015
