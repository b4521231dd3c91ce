// The kernel queries of ZEMBody: owners, kinds and the topology, geometry and attribute lists,
// with the toolkit's construction bodies included where the lists ask for them.
#include "foundation/ZEMBody.h"

#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Zero is turned away before the kernel is asked, and a failed query counts as not live, so
// callers need no error path of their own.
bool IsLive(int32_t tag) {
  LX_LOGICAL_t is = 0;
  return tag != 0 && LX_ENTITY_is(tag, &is) == 0 && is;
}

// A failed query reads as "no subclass", so a class code the kernel rejects falls through to the
// caller's last branch.
bool IsSubclass(int32_t classCode, int32_t superClass) {
  LX_LOGICAL_t is = 0;
  return LX_CLASS_is_subclass(classCode, superClass, &is) == 0 && is;
}

using BodyListCall = LX_ERROR_t (*)(LX_TAG_t, int*, LX_TAG_t**);

// Appends the kernel's list to out (when given); its count, 0 on failure.
int32_t AppendKernelList(BodyListCall call, int32_t tag, std::vector<int32_t>* out) {
  // The array comes from kernel memory and has to be released on both paths: directly when the
  // call fails, through CopyAndFreeArray when it succeeds. The count does not depend on out, so
  // passing null simply counts.
  int count = 0;
  LX_TAG_t* tags = nullptr;
  const LX_ERROR_t code = call(tag, &count, &tags);
  if (code != 0) {
    if (tags) LX_MEMORY_free(tags);
    return 0;
  }
  if (out && count > 0) out->reserve(out->size() + count);
  LXUtils::CopyAndFreeArray(count, tags, out);
  return count > 0 ? count : 0;
}

// The body's own list and, unless ownOnly, those of its construction bodies.
int32_t AppendWithConstructions(const ZEMBody& body, ZEM::Version version, BodyListCall call,
                                std::vector<int32_t>* out, bool ownOnly) {
  // The body's own entities go in first, and callers may rely on that order. A body with 6 faces
  // and two construction bodies with 4 and 1 gives 11; a construction body whose query fails adds
  // 0 and the rest still count.
  int32_t total = AppendKernelList(call, body.GetTag(), out);
  if (ownOnly) return total;
  for (int32_t construction : body.GetConstructions(version))
    total += AppendKernelList(call, construction, out);
  return total;
}

// Fills out when the kernel answers at least one entity.
int32_t FillOwn(BodyListCall call, int32_t tag, std::vector<int32_t>& out) {
  // Collecting into a local vector leaves the caller's list untouched on a failure or an empty
  // answer. On success the old contents are replaced, unlike in GetFaces and its siblings, which
  // append.
  std::vector<int32_t> found;
  const int32_t count = AppendKernelList(call, tag, &found);
  if (count > 0) out = std::move(found);
  return count;
}

int32_t AskAttribsOfDef(int32_t body, int32_t attDef, std::vector<int32_t>& out) {
  int count = 0;
  LX_TAG_t* attribs = nullptr;
  if (LX_PART_ask_all_attribs(body, attDef, &count, &attribs) != 0) {
    if (attribs) LX_MEMORY_free(attribs);
    return 0;
  }
  // The attributes are added behind what out already holds; GetAllAttribs depends on this to
  // gather several definitions in one vector.
  LXUtils::CopyAndFreeArray(count, attribs, &out);
  return count > 0 ? count : 0;
}

std::vector<int32_t> AskAttdefs(int32_t body) {
  int count = 0;
  LX_TAG_t* attdefs = nullptr;
  std::vector<int32_t> out;
  if (LX_PART_ask_all_attdefs(body, &count, &attdefs) == 0) {
    LXUtils::CopyAndFreeArray(count, attdefs, &out);
  } else if (attdefs) {
    LX_MEMORY_free(attdefs);
  }
  return out;
}

}  // namespace

// ---- Entity to body and part ----

int32_t GetOwningBodyTag(int32_t tag) {
  // Attributes are followed to their owners; a loop of owners cannot arise in the kernel.
  while (true) {
    // Each pass handles one entity, and only the attribute case goes round again. The liveness
    // test is inside the loop so that an owner reached through an attribute is checked as well.
    LXUtils lx;
    if (!lx.EntityIs(tag)) return 0;
    int32_t owner = 0;
    LX_ERROR_t code = 0;
    switch (lx.EntityAskClass(tag)) {
      case LX_CLASS_body:
        return tag;
      case LX_CLASS_region:
        code = LX_REGION_ask_body(tag, &owner);
        break;
      case LX_CLASS_group:
      // Toolkit items are groups of the kernel that answer their own class.
      case KWM_CLASS_plate:
      case KWM_CLASS_joint:
      case KWM_CLASS_feat:
      case KWM_CLASS_entity:
      case KWM_CLASS_attdef:
      case KWM_CLASS_cref:
        // This asks for a part, not a body, as do the curve, surface and point branches below. The
        // result may therefore be a part that is no body, which callers needing a body must test
        // with IsBody.
        code = LX_GROUP_ask_part(tag, &owner);
        break;
      case LX_CLASS_shell:
        code = LX_SHELL_ask_body(tag, &owner);
        break;
      case LX_CLASS_attrib:
        if (LX_ATTRIB_ask_owner(tag, &owner) != 0) return 0;
        // The continue restarts the while loop, not the switch. For an attribute on a face, the
        // first pass sets tag to the face and the second asks that face for its body.
        tag = owner;
        continue;
      case LX_CLASS_vertex:
        code = LX_VERTEX_ask_body(tag, &owner);
        break;
      case LX_CLASS_edge:
        code = LX_EDGE_ask_body(tag, &owner);
        break;
      case LX_CLASS_face:
        code = LX_FACE_ask_body(tag, &owner);
        break;
      default: {
        int classCode = 0;
        // Curves and surfaces come in many concrete classes, so they are matched through their
        // superclass instead of one case each. Any class that matches nothing here has no owner
        // and gives 0.
        if (LX_ENTITY_ask_class(tag, &classCode) != 0) return 0;
        if (IsSubclass(classCode, LX_CLASS_curve)) {
          code = LX_CURVE_ask_part(tag, &owner);
        } else if (IsSubclass(classCode, LX_CLASS_surf)) {
          code = LX_SURF_ask_part(tag, &owner);
        } else if (classCode == LX_CLASS_point) {
          code = LX_POINT_ask_part(tag, &owner);
        } else {
          return 0;
        }
      }
    }
    // The owner counts only when the query chosen above succeeded; 0 makes a null ZEMBody in the
    // callers.
    return code == 0 ? owner : 0;
  }
}

ZEMBody ZEMBody::FromEntity(int32_t tag) {
  LXUtils lx;
  if (!lx.EntityIs(tag)) return ZEMBody();
  return ZEMBody(GetOwningBodyTag(tag));
}

ZEMBody ResolveConstructionBody(const ZEMBody& body, ZEM::Version version,
                                std::map<int32_t, int32_t>* cache, ZEM::ResultType* result) {
  LXUtils lx;
  // Null, dead tags and parts that are no bodies come back unchanged. Testing this before the
  // cache keeps such tags out of it and stops an old entry from answering for a dead body.
  if (!IsLive(body.GetTag()) || lx.EntityAskClass(body.GetTag()) != LX_CLASS_body) return body;
  if (cache) {
    // A hit skips the toolkit and leaves result unwritten. Entries are taken as stored, so a cache
    // must not be kept across changes to the construction relations.
    auto found = cache->find(body.GetTag());
    if (found != cache->end()) return ZEMBody(found->second);
  }
  KWM_options_s options{1, 0};
  KWM_logical_t answer = 0;
  int owner = 0;
  const int32_t code =
      KWMUtils::BodyIsConstruction(version, body.GetTag(), &options, &answer, &owner);
  // On failure the body stands for itself and nothing is cached, so the next call asks again.
  // Since result is written only here, the caller has to initialise it.
  if (code != 0) {
    if (result) *result = KWMUtils::ResultFromKWMError(code);
    return body;
  }
  // The owner is used only when the answer is 1. Ordinary bodies are cached too, mapped to
  // themselves: if 40 is a construction body of 12, resolving both stores 40 to 12 and 12 to 12.
  const ZEMBody resolved = answer == 1 ? ZEMBody(owner) : body;
  if (cache) (*cache)[body.GetTag()] = resolved.GetTag();
  return resolved;
}

ZEMBody ZEMBody::FromEntityResolvingConstructions(ZEM::Version version, int32_t tag,
                                                  std::map<int32_t, int32_t>* cache,
                                                  ZEM::ResultType* result) {
  // Two steps are needed: a face of a construction body first leads to that construction body, and
  // only then to its main body.
  const ZEMBody owner(GetOwningBodyTag(tag));
  if (!owner.IsValid()) return ZEMBody();
  return ResolveConstructionBody(owner, version, cache, result);
}

int32_t GetEntityPartition(int32_t entity) {
  LX_TAG_t partition = 0;
  return LX_ENTITY_ask_partition(entity, &partition) == 0 ? partition : 0;
}

// ---- Liveness and kinds ----

bool IsLiveEntity(const ZEMBody& body) { return IsLive(body.GetTag()); }

bool ZEMBody::IsBody() const {
  LXUtils lx;
  return IsLive(m_tag) && lx.EntityAskClass(m_tag) == LX_CLASS_body;
}

int32_t ZEMBody::GetType() const {
  int type = 0;
  // The fallback type matches none of the four type tests below, so all of them answer false when
  // the query fails. From the value alone, a failure cannot be told from a real minimum body.
  return LX_BODY_ask_type(m_tag, &type) == 0 ? type : LX_BODY_type_minimum_c;
}

bool ZEMBody::IsOfType5601() const { return GetType() == 5601; }
bool ZEMBody::IsOfType5602() const { return GetType() == 5602; }
bool ZEMBody::IsOfType5605() const { return GetType() == 5605; }
bool ZEMBody::IsOfType5604() const { return IsLive(m_tag) && GetType() == 5604; }

bool IsBodyOfType5602(int32_t tag) { return ZEMBody(tag).IsBody() && ZEMBody(tag).IsOfType5602(); }

bool ZEMBody::IsOfType5602WithOneRegion(ZEM::Version version) const {
  // Regions of construction bodies count as well: one own region plus one in a construction body
  // makes 2, and the answer is false.
  return IsOfType5602() && GetRegions(version, nullptr) == 1;
}

int32_t ZEMBody::GetGeomCategory() const {
  LXUtils lx;
  int32_t category = 0;
  return lx.TopolCategoriseGeom(m_tag, 0, &category) ? category : LX_GEOM_category_classic_c;
}

bool ZEMBody::IsConstruction(ZEM::Version version, ZEM::ResultType* result) const {
  // A tag that is no live body gives false without writing result, so only a toolkit error reaches
  // the caller that way.
  if (!IsBody()) return false;
  KWM_options_s options{1, 0};
  KWM_logical_t answer = 0;
  int owner = 0;
  const int32_t code = KWMUtils::BodyIsConstruction(version, m_tag, &options, &answer, &owner);
  if (code != 0) {
    if (result) *result = KWMUtils::ResultFromKWMError(code);
    return false;
  }
  return answer == 1;
}

std::vector<int32_t> ZEMBody::GetConstructions(ZEM::Version version) const {
  // No result is passed, so a failed check reads as "not a construction body" and the list is
  // still asked for.
  if (IsConstruction(version)) return {};
  KWM_BODY_ask_construction_o_s options{2, 0, 0, 1};
  int count = 0;
  int* bodies = nullptr;
  const int32_t code = KWMUtils::BodyAskConstruction(version, m_tag, &options, &count, &bodies);
  std::vector<int32_t> out;
  // After an error the count is forced to 0 but the array is still handed over, so nothing is
  // copied while any memory returned is still released.
  LXUtils::CopyAndFreeArray(code == 0 ? count : 0, bodies, &out);
  return out;
}

// ---- Lists ----

int32_t ZEMBody::GetFaces(ZEM::Version version, std::vector<int32_t>* out, bool ownOnly) const {
  return AppendWithConstructions(*this, version, &LX_BODY_ask_faces, out, ownOnly);
}

int32_t ZEMBody::GetEdges(ZEM::Version version, std::vector<int32_t>* out, bool ownOnly) const {
  return AppendWithConstructions(*this, version, &LX_BODY_ask_edges, out, ownOnly);
}

int32_t ZEMBody::GetVertices(ZEM::Version version, std::vector<int32_t>* out, bool ownOnly) const {
  return AppendWithConstructions(*this, version, &LX_BODY_ask_vertices, out, ownOnly);
}

int32_t ZEMBody::GetRegions(ZEM::Version version, std::vector<int32_t>* out) const {
  // The fixed false means construction bodies are always included; GetFirstRegion is the query
  // limited to the body's own regions.
  return AppendWithConstructions(*this, version, &LX_BODY_ask_regions, out, false);
}

int32_t ZEMBody::GetShells(ZEM::Version version, std::vector<int32_t>* out) const {
  return AppendWithConstructions(*this, version, &LX_BODY_ask_shells, out, false);
}

int32_t ZEMBody::GetOwnFaces(std::vector<int32_t>& out) const {
  return FillOwn(&LX_BODY_ask_faces, m_tag, out);
}

int32_t ZEMBody::GetOwnEdges(std::vector<int32_t>& out) const {
  return FillOwn(&LX_BODY_ask_edges, m_tag, out);
}

int32_t ZEMBody::GetOwnVertices(std::vector<int32_t>& out) const {
  return FillOwn(&LX_BODY_ask_vertices, m_tag, out);
}

int32_t ZEMBody::GetFirstEdge() const {
  LX_TAG_t edge = 0;
  return LX_BODY_ask_first_edge(m_tag, &edge) == 0 ? edge : 0;
}

int32_t ZEMBody::GetFirstRegion() const {
  std::vector<int32_t> regions;
  AppendKernelList(&LX_BODY_ask_regions, m_tag, &regions);
  return regions.empty() ? 0 : regions.front();
}

int32_t ZEMBody::AddFacesToSet(ZEM::Version version, std::set<int32_t>& out) const {
  if (!IsLive(m_tag)) return 0;
  std::vector<int32_t> faces;
  // The count is the length of the list, not the growth of the set. If the set already holds 2 of
  // 6 faces, it grows by 4 and the answer is 6. AddEdgesToSet counts the same way.
  const int32_t count = GetFaces(version, &faces);
  out.insert(faces.begin(), faces.end());
  return count;
}

int32_t ZEMBody::AddEdgesToSet(ZEM::Version version, std::set<int32_t>& out) const {
  if (!IsLive(m_tag)) return 0;
  std::vector<int32_t> edges;
  const int32_t count = GetEdges(version, &edges);
  out.insert(edges.begin(), edges.end());
  return count;
}

bool ZEMBody::GetGeoms(ZEM::Version version, std::vector<int32_t>& out) const {
  out.clear();
  bool ok = true;
  // A failed query clears ok but does not stop the others, so a false answer can come with a
  // partly filled list. Nothing sets ok back to true.
  auto ask = [&](int32_t tag) {
    int count = 0;
    LX_TAG_t* geoms = nullptr;
    if (LX_PART_ask_geoms(tag, &count, &geoms) != 0) {
      if (geoms) LX_MEMORY_free(geoms);
      ok = false;
      return;
    }
    LXUtils::CopyAndFreeArray(count, geoms, &out);
  };
  ask(m_tag);
  for (int32_t construction : GetConstructions(version)) ask(construction);
  return ok;
}

int32_t ZEMBody::GetCylindricalFacesAndGeoms(ZEM::Version version,
                                             std::vector<int32_t>& out) const {
  LXUtils lx;
  int32_t count = 0;
  std::vector<int32_t> faces;
  // Results are appended to out and count covers only those added here. Faces with a cylindrical
  // surface come first, then the cylinders attached as geometry, so the caller must tell the two
  // kinds of tag apart by class.
  GetFaces(version, &faces);
  for (int32_t face : faces) {
    if (lx.TopolAskGeometryClass(face) == LX_CLASS_cyl) {
      out.push_back(face);
      ++count;
    }
  }
  std::vector<int32_t> geoms;
  GetGeoms(version, geoms);
  for (int32_t geom : geoms) {
    if (lx.EntityAskGeometryClass(geom) == LX_CLASS_cyl) {
      out.push_back(geom);
      ++count;
    }
  }
  return count;
}

int32_t ZEMBody::GetAttribsOfDef(int32_t attDef, std::vector<int32_t>& out) const {
  // The vector is emptied before the query, so a failure leaves it empty instead of holding an
  // earlier answer.
  out.clear();
  return AskAttribsOfDef(m_tag, attDef, out);
}

int32_t ZEMBody::GetAttribsOfDefIncludingConstructions(ZEM::Version version, int32_t attDef,
                                                       std::vector<int32_t>& out) const {
  out.clear();
  int32_t count = AskAttribsOfDef(m_tag, attDef, out);
  for (int32_t construction : GetConstructions(version))
    count += AskAttribsOfDef(construction, attDef, out);
  return count;
}

int32_t ZEMBody::GetAllAttribs(ZEM::Version version, bool ownOnly,
                               std::vector<int32_t>& out) const {
  const std::vector<int32_t> attdefs = AskAttdefs(m_tag);
  // The body's own definitions start out as handled because the loop below already collects them
  // from the construction bodies too. With 7 and 9 on the body and 9 and 11 on its one
  // construction body, the second part asks only for 11; asking for 9 again would list its
  // attributes twice.
  std::set<int32_t> handled(attdefs.begin(), attdefs.end());
  for (int32_t attDef : attdefs) {
    if (ownOnly) {
      AskAttribsOfDef(m_tag, attDef, out);
    } else {
      // The including form fills its vector: collect into a scratch one.
      std::vector<int32_t> scratch;
      GetAttribsOfDefIncludingConstructions(version, attDef, scratch);
      out.insert(out.end(), scratch.begin(), scratch.end());
    }
  }
  if (!ownOnly) {
    for (int32_t construction : GetConstructions(version)) {
      for (int32_t attDef : AskAttdefs(construction)) {
        if (!handled.insert(attDef).second) continue;
        AskAttribsOfDef(construction, attDef, out);
      }
    }
  }
  // This is the size of the whole vector, which is not cleared here, so it equals the number of
  // attributes found only if out came in empty.
  return static_cast<int32_t>(out.size());
}

int32_t ZEMBody::GetGroups(std::vector<int32_t>& out) const {
  return AppendKernelList(&LX_PART_ask_groups, m_tag, &out);
}

bool AddGeomsToPart(const ZEMBody& body, int32_t geometry) {
  const LX_TAG_t geometries[1] = {geometry};
  return LX_PART_add_geoms(body.GetTag(), 1, geometries) == 0;
}

// ---- Lookups by identifier ----

int32_t FindEntityByIdent(const ZEMBody& body, int32_t classCode, int32_t identifier) {
  // The search runs on a broader class than the one asked for: toolkit items as groups, concrete
  // curve and surface classes as their superclass. The entity found may thus be of another
  // concrete class, which a caller that cares must check. Other codes, such as LX_CLASS_face, pass
  // unchanged.
  int32_t searched = classCode;
  if (classCode == KWM_CLASS_plate || classCode == KWM_CLASS_joint || classCode == KWM_CLASS_feat) {
    searched = LX_CLASS_group;
  } else if (IsSubclass(classCode, LX_CLASS_curve)) {
    searched = LX_CLASS_curve;
  } else if (IsSubclass(classCode, LX_CLASS_surf)) {
    searched = LX_CLASS_surf;
  }
  LX_TAG_t entity = 0;
  return LX_PART_find_entity_by_ident(body.GetTag(), searched, identifier, &entity) == 0 ? entity
                                                                                         : 0;
}

int32_t ZEMBody::FindFaceByIdent(int32_t identifier) const {
  return FindEntityByIdent(*this, LX_CLASS_face, identifier);
}

}  // namespace ZEMUNIT015
