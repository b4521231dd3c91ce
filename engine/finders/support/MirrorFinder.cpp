/*
 * Builds or extends nested mirrors from a seed's symmetry chain. The chain's planes are put in a
 * fixed axis order, and each mirrored entity is given an octant, the number of its combination of
 * sides of those planes. Entities linked by symmetric pairs are gathered into groups with one slot
 * per octant, and a recursion over the planes turns the slots into the two sides of each mirror.
 * Plane order, sign lists and recursion path must all agree position by position. The chain's
 * frameworkCreated flag keeps a chain from being processed twice.
 */
#include "finders/support/MirrorFinder.h"

#include <cmath>
#include <cstddef>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "finders/support/SymmetryChain.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/objects/Mirror.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Planes whose normals meet at less than a right angle by this much are not perpendicular.
constexpr double kPerpendicularTolerance = 1e-11;

Mirror* AsMirrorObject(Object* object) { return dynamic_cast<Mirror*>(object); }

// The first plane takes the highest bit, and a set bit means the positive side. Octant 5 of three
// planes is binary 101 and gives {1, -1, 1}.
std::vector<int> SignsOfOctant(int octant, size_t levels) {
  std::vector<int> signs(levels);
  for (size_t k = 0; k < levels; ++k) signs[k] = (octant >> (levels - 1 - k)) & 1 ? 1 : -1;
  return signs;
}

}  // namespace

MirrorFinder::MirrorFinder(Interaction& session, GeometricFinder& finder,
                           GeometricFindOptions& options)
    : m_session(session), m_finder(finder), m_options(options) {
  const std::vector<Reference*>& planes = m_options.GetSymmetryPlanes();
  // Without planes m_supported keeps its false default. A single plane has no pair to compare and
  // is always supported.
  if (planes.empty()) return;
  m_supported = true;
  std::vector<Dir> directions;
  directions.reserve(planes.size());
  for (Reference* plane : planes)
    directions.push_back(plane != nullptr ? GeometryData(plane->GetRefDefPair()).direction : Dir());
  for (size_t i = 0; i < directions.size() && m_supported; ++i)
    for (size_t j = i + 1; j < directions.size() && m_supported; ++j)
      if (std::fabs(Vec::Dot(directions[i], directions[j])) >= kPerpendicularTolerance)
        m_supported = false;
}

void MirrorFinder::FindObjectBasedGeometricMirrors(const RefDefPair& seed, bool createObjects,
                                                   ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  if (!m_supported) return;
  // The chain is searched for even when no objects are wanted; createObjects only governs the
  // mirrors.
  SymmetryChain* chain = m_finder.FindSymmetryChain(seed);
  if (!createObjects) return;
  std::vector<Mirror*> mirrors, created;
  ProcessSymmetryChain(chain, mirrors, created, &result);
  NonPersistentObjectManager& objects = m_session.GetNonPersistentObjectManager();
  // Only a newly made outermost mirror is registered as created, while the found level is set on
  // an extended one as well.
  for (Mirror* mirror : created) objects.AddCreatedObject(mirror);
  for (Mirror* mirror : mirrors) objects.SetFoundLevelAndGet(mirror, 0);
}

bool MirrorFinder::ProcessSymmetryChain(SymmetryChain* chain, std::vector<Mirror*>& mirrors,
                                        std::vector<Mirror*>& created, ZEM::ResultType* result) {
  if (chain == nullptr || chain->frameworkCreated) return true;
  std::vector<RefDefPair> ordered;
  // From here on the order of this list gives the nesting: its first plane belongs to the
  // outermost mirror.
  SortSymmetryPlanesByAxis(chain->GetSymmetryPlanes(), ordered);
  if (ordered.empty()) {
    // No plane along a coordinate axis: nothing to nest the sides in. Processed all the same.
    chain->frameworkCreated = true;
    return true;
  }
  SignTable signs;
  MirrorGroups groups;
  BuildMirrorGroups(chain, ordered, signs, groups);

  std::vector<Reference*> planeReferences;
  planeReferences.reserve(ordered.size());
  for (const RefDefPair& plane : ordered)
    planeReferences.push_back(
        Reference::Create(&m_session, plane.first, plane.second, nullptr, nullptr));
  Reference* first = planeReferences.front();

  Mirror* existing = nullptr;
  if (first != nullptr) {
    std::vector<Object*> owners;
    first->GetObjects(owners);
    // A mirror to extend is sought among the owners of the first plane's reference, since the
    // outermost mirror has to use that plane.
    for (Object* owner : owners) {
      Mirror* mirror = AsMirrorObject(owner);
      if (mirror != nullptr && MatchesMirrorPlanes(mirror, planeReferences)) {
        existing = mirror;
        break;
      }
    }
  }
  std::vector<Object*> side1, side2;
  if (existing != nullptr) {
    side1 = existing->GetSide1Objects();
    side2 = existing->GetSide2Objects();
  }
  // The existing sides go in as input, so nested mirrors already there can be found and extended,
  // and come back as the lists to add or create from.
  BuildMirrorSides({}, planeReferences, signs, groups, side1, side2, result);
  if (existing != nullptr) {
    existing->AddMirrorObjects(side1, side2);
    mirrors.push_back(existing);
  } else if (Mirror* mirror = Mirror::Create(&m_session, first, side1, side2, result)) {
    created.push_back(mirror);
    mirrors.push_back(mirror);
  }
  chain->frameworkCreated = true;
  chain->SetFrameworkObjects(std::vector<Object*>(mirrors.begin(), mirrors.end()));
  return true;
}

void MirrorFinder::SortSymmetryPlanesByAxis(const std::vector<RefDefPair>& planes,
                                            std::vector<RefDefPair>& ordered) {
  // Each axis has one slot, so a later plane along the same axis replaces an earlier one. Planes
  // without analytic data or along no axis are left out.
  static const Dir kAxes[3] = {Dir(1.0, 0.0, 0.0), Dir(0.0, 1.0, 0.0), Dir(0.0, 0.0, 1.0)};
  RefDefPair byAxis[3] = {};
  bool present[3] = {false, false, false};
  LXUtils& lx = m_session.GetLXUtils();
  for (const RefDefPair& plane : planes) {
    Dir direction;
    const Xform* transform = plane.second != nullptr ? &plane.second->GetXform() : nullptr;
    if (lx.GetAnalyticData(plane.first, nullptr, transform, nullptr, &direction, nullptr, nullptr,
                           nullptr, nullptr, nullptr) == 0)
      continue;
    for (int axis = 0; axis < 3; ++axis) {
      if (Dir::IsParallel(direction, kAxes[axis])) {
        byAxis[axis] = plane;
        present[axis] = true;
        break;
      }
    }
  }
  ordered.clear();
  // Runs from z down to x, so planes with normals along x and z come out as z, then x, whatever
  // order the chain held them in.
  for (int axis = 2; axis >= 0; --axis)
    if (present[axis]) ordered.push_back(byAxis[axis]);
}

bool MirrorFinder::BuildMirrorGroups(SymmetryChain* chain, const std::vector<RefDefPair>& ordered,
                                     SignTable& signs, MirrorGroups& groups) {
  const size_t levels = ordered.size();
  const int octants = 1 << levels;
  // Gives each sign list its octant number: two planes make four entries, from {-1, -1} as 0 to
  // {1, 1} as 3.
  for (int i = 0; i < octants; ++i) signs[SignsOfOctant(i, levels)] = i;

  OctantCache octantOf;
  std::map<RefDefPair, int> groupOf;
  const RefDefPair empty(0, nullptr);
  // Pairs grow the groups step by step. With two planes, A in octant 0 paired with B in octant 2
  // starts {A, -, B, -}; a later pair of A and C in octant 1 makes it {A, C, B, -}.
  for (FoundRelationship* relationship : chain->GetMemberSymmetricRelationships()) {
    if (relationship == nullptr) continue;
    std::vector<RefDefPair> firsts, seconds;
    relationship->GetPairsThatSatisfyRelationship(firsts, seconds);
    const size_t count = std::min(firsts.size(), seconds.size());
    for (size_t k = 0; k < count; ++k) {
      const RefDefPair& e1 = firsts[k];
      const RefDefPair& e2 = seconds[k];
      int o1 = 0, g1 = -1, o2 = 0, g2 = -1;
      ClassifyMirrorEntity(e1, ordered, signs, octantOf, groupOf, o1, g1);
      ClassifyMirrorEntity(e2, ordered, signs, octantOf, groupOf, o2, g2);
      if (g1 >= 0 && g2 < 0) {
        groups[g1][o2] = e2;
        groupOf[e2] = g1;
      } else if (g2 >= 0 && g1 < 0) {
        groups[g2][o1] = e1;
        groupOf[e1] = g2;
      } else if (g1 < 0 && g2 < 0) {
        std::vector<RefDefPair> group(octants, empty);
        group[o2] = e2;
        group[o1] = e1;
        const int index = static_cast<int>(groups.size());
        groupOf[e1] = index;
        groupOf[e2] = index;
        groups.push_back(std::move(group));
      } else if (g1 != g2) {
        for (int j = 0; j < octants; ++j) {
          // Empty slots are passed over, so they cannot wipe out an entity the surviving group
          // already holds there.
          if (groups[g2][j].first == 0) continue;
          groups[g1][j] = groups[g2][j];
          groupOf[groups[g2][j]] = g1;
        }
        groups.erase(groups.begin() + g2);
        // Erasing a group moves the later ones down by one, so their recorded indices have to
        // follow. With groups 0 to 3, erasing 1 turns 2 into 1 and 3 into 2; g1 is corrected the
        // same way if it lay above g2.
        for (auto& [entity, index] : groupOf)
          if (index > g2) --index;
      }
    }
  }
  return true;
}

void MirrorFinder::ClassifyMirrorEntity(const RefDefPair& entity,
                                        const std::vector<RefDefPair>& ordered,
                                        const SignTable& signs, OctantCache& octants,
                                        const std::map<RefDefPair, int>& groupOf, int& octant,
                                        int& group) {
  // The octant of an entity does not change while groups are built, so it is computed once. Its
  // group can change with each pair and is looked up afresh.
  const auto cached = octants.find(entity);
  if (cached != octants.end()) {
    octant = cached->second;
  } else {
    std::vector<int> senses;
    m_finder.ComputeEntitySenses(entity, ordered, senses);
    // Guarantees one sense per plane, as the keys of signs have exactly that length; missing ones
    // become 0 and then count as positive.
    senses.resize(ordered.size(), 0);
    // Only sides of +1 and -1 name an octant: an entity on a plane counts on its positive side,
    // as the merging behaviour asks and as the automatic one needs to place it at all.
    for (int& sense : senses)
      if (sense == 0) sense = 1;
    const auto it = signs.find(senses);
    octant = it != signs.end() ? it->second : 0;
    octants[entity] = octant;
  }
  const auto known = groupOf.find(entity);
  group = known != groupOf.end() ? known->second : -1;
}

bool MirrorFinder::MatchesMirrorPlanes(Mirror* mirror, const std::vector<Reference*>& planes) {
  std::vector<Mirror*> parents;
  mirror->GetParentMirrors(parents);
  // Only an outermost mirror can stand for the whole nesting, so one with parents is refused.
  if (!parents.empty()) return false;
  std::vector<Reference*> found;
  std::vector<Mirror*> level = {mirror};
  while (!level.empty()) {
    Reference* plane = nullptr;
    // All mirrors at one depth must share a single plane reference, or the nesting does not follow
    // one plane per level.
    for (size_t i = 0; i < level.size(); ++i) {
      Reference* own = level[i]->GetMirrorPlaneReference();
      if (i == 0)
        plane = own;
      else if (own != plane)
        return false;
    }
    found.push_back(plane);
    std::vector<Mirror*> next;
    for (Mirror* current : level) {
      const std::vector<Object*>& side1 = current->GetSide1Objects();
      const std::vector<Object*>& side2 = current->GetSide2Objects();
      const size_t both = std::min(side1.size(), side2.size());
      for (size_t k = 0; k < both; ++k) {
        Mirror* a = side1[k] != nullptr ? AsMirrorObject(side1[k]) : nullptr;
        Mirror* b = side2[k] != nullptr ? AsMirrorObject(side2[k]) : nullptr;
        // Only positions where both sides hold a mirror lead a level deeper; entity references end
        // the descent.
        if (a == nullptr || b == nullptr) continue;
        next.push_back(a);
        next.push_back(b);
      }
    }
    level = std::move(next);
  }
  // Compares reference pointers in order, so the same planes nested differently, or a different
  // number of levels, do not match.
  return found == planes;
}

// path holds the sides chosen for the outer planes, so its length is the current depth. planes
// must not be empty, or the innermost case is never reached; ProcessSymmetryChain returns early
// for that.
void MirrorFinder::BuildMirrorSides(const std::vector<int>& path,
                                    const std::vector<Reference*>& planes, const SignTable& signs,
                                    const MirrorGroups& groups, std::vector<Object*>& side1,
                                    std::vector<Object*>& side2, ZEM::ResultType* result) {
  static const int kSides[2] = {-1, 1};
  if (path.size() + 1 == planes.size()) {
    for (int side : kSides) {
      std::vector<int> signPath = path;
      signPath.push_back(side);
      const auto it = signs.find(signPath);
      const int octant = it != signs.end() ? it->second : 0;
      std::vector<Object*>& list = side < 0 ? side1 : side2;
      list.clear();
      list.reserve(groups.size());
      for (const std::vector<RefDefPair>& group : groups) {
        const RefDefPair& slot = group[octant];
        // An empty slot still adds a null entry, so position k on every side belongs to group k.
        // Skipping it would pair entities of different groups.
        list.push_back(slot.first != 0 ? Reference::Create(&m_session, slot.first, slot.second,
                                                           nullptr, nullptr)
                                       : nullptr);
      }
    }
    return;
  }
  for (int side : kSides) {
    std::vector<int> subPath = path;
    subPath.push_back(side);
    // The child's path length is the index of its plane: below the outermost mirror subPath has
    // one entry and planes[1] is used.
    Reference* plane = planes[subPath.size()];
    std::vector<Object*>& container = side < 0 ? side1 : side2;
    Mirror* existing = nullptr;
    for (Object* object : container) {
      Mirror* mirror = object != nullptr ? AsMirrorObject(object) : nullptr;
      if (mirror != nullptr && mirror->GetMirrorPlaneReference() == plane) {
        existing = mirror;
        break;
      }
    }
    std::vector<Object*> sub1, sub2;
    if (existing != nullptr) {
      sub1 = existing->GetSide1Objects();
      sub2 = existing->GetSide2Objects();
    }
    BuildMirrorSides(subPath, planes, signs, groups, sub1, sub2, result);
    container.clear();
    if (existing != nullptr) {
      // An existing nested mirror is extended in place and not listed again, so the container
      // hands back only a newly made one.
      existing->AddMirrorObjects(sub1, sub2);
    } else if (Mirror* mirror = Mirror::Create(&m_session, plane, sub1, sub2, result)) {
      container.push_back(mirror);
    }
  }
}

}  // namespace ZEMUNIT015
