/*
 * Decides whether two kernel bodies match, choosing the method by body kind. Two mesh bodies match
 * when the positions of each lie on the other; other pairs go through the kernel's comparison and
 * then have their construction bodies paired off. Each construction pair goes back through
 * CompareBodies, so a mesh construction gets the mesh treatment too. Attached geometry is a
 * separate check that the body comparison does not call.
 */
#include "foundation/BodyCompare.h"

#include <lithocore/lx.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// A failed query reads as type 5603, so callers need no error path of their own.
int32_t BodyType(int32_t body) {
  int type = 5603;
  if (LX_BODY_ask_type(body, &type) != 0) type = 5603;
  return type;
}

bool IsLive(int32_t tag) {
  LX_LOGICAL_t live = 0;
  return LX_ENTITY_is(tag, &live) == 0 && live;
}

bool IsMeshBody(int32_t body) {
  // The type is tested first, so the geometry category is asked only of a 5601 body.
  return BodyType(body) == 5601 && ZEMBody(body).GetGeomCategory() == LX_GEOM_category_mesh_c;
}

void Write(ZEM::ResultType* code, ZEM::ResultType value) {
  if (code) *code = value;
}

std::vector<int32_t> Constructions(ZEM::Version version, int32_t body) {
  std::vector<int32_t> out;
  ZEMBody(body).GetConstructions(version, &out, false, nullptr);
  return out;
}

}  // namespace

// The type of a selects the rule: 5602 needs 5602, 5601 needs 5601 with the same geometry
// category, and a live 5604 needs a live 5604. With another type, such as 5603, a accepts any b.
bool BodiesHaveComparableTypes(int32_t a, int32_t b) {
  const int32_t typeA = BodyType(a);
  const int32_t typeB = BodyType(b);
  if (typeA == 5602) return typeB == 5602;
  if (typeA == 5601)
    return typeB == 5601 && ZEMBody(a).GetGeomCategory() == ZEMBody(b).GetGeomCategory();
  if (!IsLive(a) || typeA != 5604) return true;
  return IsLive(b) && typeB == 5604;
}

bool CompareBodies(ZEM::Version version, int32_t a, int32_t b,
                   const LX_DEBUG_BODY_compare_o_t& options, LX_DEBUG_BODY_compare_r_s& result,
                   ZEM::ResultType* code) {
  if (IsMeshBody(a) && IsMeshBody(b)) {
    result = LX_DEBUG_BODY_compare_r_s{LX_compare_topology_same_c, 0, LX_compare_geometry_same_c,
                                       nullptr};
    // Both directions are needed: if a held only some of the positions of b, the first call alone
    // could still succeed.
    const bool same = MeshPositionsLieOnBody(version, a, b) && MeshPositionsLieOnBody(version, b, a);
    Write(code, same ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure);
    return same;
  }
  return CompareBodiesByKernel(version, a, b, options, result, code);
}

bool CompareBodiesByKernel(ZEM::Version version, int32_t a, int32_t b,
                           const LX_DEBUG_BODY_compare_o_t& options,
                           LX_DEBUG_BODY_compare_r_s& result, ZEM::ResultType* code) {
  if (LX_DEBUG_BODY_compare(a, b, &options, &result) != 0) {
    Write(code, ZEM::ResultTypeFailure);
    return false;
  }
  LXUtils lx;
  // This case and a full match both write Success, so only the return value tells them apart.
  if (result.topology != LX_compare_topology_same_c ||
      lx.CheckBodyCompareResult(result, options, 0.0, nullptr) != 1) {
    Write(code, ZEM::ResultTypeSuccess);
    return false;
  }
  std::vector<int32_t> mine = Constructions(version, a);
  std::vector<int32_t> theirs = Constructions(version, b);
  if (mine.size() != theirs.size()) {
    Write(code, ZEM::ResultTypeFailure);
    return false;
  }
  // Each match uses up one entry of theirs, so two equal constructions in a need two in b. As the
  // counts are equal, matching all of mine leaves none over. The erase invalidates the iterator,
  // hence the break.
  for (int32_t construction : mine) {
    bool matched = false;
    for (auto it = theirs.begin(); it != theirs.end(); ++it) {
      // Every pairing gets its own result, released at once, so the caller's result keeps the
      // answer for the outer bodies.
      LX_DEBUG_BODY_compare_r_s fresh{};
      const bool same = CompareBodies(version, construction, *it, options, fresh, nullptr);
      LX_DEBUG_BODY_compare_r_f(&fresh);
      if (same) {
        theirs.erase(it);
        matched = true;
        break;
      }
    }
    if (!matched) {
      Write(code, ZEM::ResultTypeFailure);
      return false;
    }
  }
  Write(code, ZEM::ResultTypeSuccess);
  return true;
}

bool MeshPositionsLieOnBody(ZEM::Version version, int32_t a, int32_t b) {
  std::vector<int32_t> faces;
  ZEMBody(a).GetFaces(version, &faces);
  LXUtils lx;
  for (int32_t face : faces) {
    std::vector<Vec> positions;
    lx.MeshAskPositions(lx.TopolAskGeometry(face), positions);
    for (const Vec& position : positions)
      if (lx.TopolRangeVectorWithin(b, position, 1e-8, nullptr, nullptr) != 1) return false;
  }
  return true;
}

bool CompareAttachedGeometries(ZEM::Version version, int32_t a, int32_t b, bool byIdentifier) {
  std::vector<int32_t> geometriesA;
  std::vector<int32_t> geometriesB;
  ZEMBody(a).GetGeoms(version, geometriesA);
  ZEMBody(b).GetGeoms(version, geometriesB);
  if (geometriesA.size() != geometriesB.size()) return false;
  LXUtils lx;
  std::multimap<int32_t, int32_t> byIdA;
  std::multimap<int32_t, int32_t> byIdB;
  for (int32_t g : geometriesA) byIdA.emplace(lx.EntityAskIdentifier(g), g);
  for (int32_t g : geometriesB) byIdB.emplace(lx.EntityAskIdentifier(g), g);
  // Both maps run in identifier order and have equal sizes, so ib stays in step with ia. With
  // identifiers {3, 7} and {3, 9} the second pair fails at once if byIdentifier is set; otherwise
  // 7 and 9 are compared by geometry.
  for (auto ia = byIdA.begin(), ib = byIdB.begin(); ia != byIdA.end(); ++ia, ++ib) {
    const bool match =
        !(byIdentifier && ia->first != ib->first) && lx.CompareGeometry(ia->second, ib->second, byIdentifier);
    if (match) continue;
    // Both descriptions go into the debug report.
    std::string first;
    std::string second;
    lx.GetAnalyticData(ia->second, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &first);
    lx.GetAnalyticData(ib->second, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &second);
    return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
