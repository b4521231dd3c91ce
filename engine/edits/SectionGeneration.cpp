// Making a cut instance's section: the plane brought into the instance's own coordinates cuts
// its bodies (or the chosen faces or bodies); the first run makes the section instance, later
// runs merge the new curves into its body so that the body keeps its tag, and the references
// to the old section edges and vertices move onto the new ones.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <map>
#include <set>

#include "edits/Model.h"
#include "edits/Section.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"

namespace ZEMUNIT015 {

namespace {

// Gives the null body for a null instance or one without parent bodies, so callers can test
// IsValid instead of checking each step. For a section instance this is the body that holds the
// section curves.
ZEMBody FirstParentBody(const Instance* instance) {
  if (instance == nullptr) return ZEMBody();
  const std::vector<ZEMBody>& parents = instance->GetZEMPart().GetParentBodies();
  return parents.empty() ? ZEMBody() : parents.front();
}

// Whether the host keeps an alternate for any parent body: the section then waits for the swap.
bool HasPendingAlternate(const Instance* cutInstance) {
  const ZEM::AlternateBodyCallback callback = ZEM::StaticData::GetGetAlternateBodyCallback();
  if (callback == nullptr) return false;
  for (const ZEMBody& body : cutInstance->GetZEMPart().GetParentBodies()) {
    // Reset for each body, so an answer for one cannot be mistaken for an answer about the next.
    int alternate = 0;
    callback(body.GetTag(), alternate);
    if (alternate != 0) return true;
  }
  return false;
}

// A copy of the plane in the cut instance's coordinates; 0 when it cannot be made.
int32_t MakeCuttingSurface(int32_t plane, const Xform& placement) {
  LXUtils lx;
  // The inverse placement takes the plane from the section's space into the instance's. For an
  // instance moved by 10 along z, a plane at z = 12 cuts the body at z = 2.
  const Xform inverse = Xform::GeneralInverse(placement);
  // Even without any movement a copy is made, because the caller deletes the surface afterwards
  // and the section's own plane must survive that.
  if (Xform::IsIdentityRotation(inverse, false) && Xform::HasNoTranslation(inverse))
    return lx.EntityCopy(plane);
  int32_t surface = 0;
  return lx.GeomTransform(plane, inverse, surface) ? surface : 0;
}

// Makes the partition of the entity current for the scope when it differs from the current one.
class PartitionScope {
 public:
  // Switches only for a nonzero partition other than the current one. With 3 current and 5 asked
  // for, 5 becomes current and 3 is remembered for the destructor; with 3 asked for, nothing
  // happens.
  explicit PartitionScope(int32_t partition) {
    LXUtils lx;
    const int32_t current = lx.GetCurrentPartition();
    if (partition != 0 && partition != current) {
      lx.PartitionSetCurrent(partition);
      m_previous = current;
    }
  }
  ~PartitionScope() {
    if (m_previous != 0) LXUtils().PartitionSetCurrent(m_previous);
  }
  // Not copyable: a second object with the same remembered partition would restore it twice,
  // perhaps in the middle of another scope.
  PartitionScope(const PartitionScope&) = delete;
  PartitionScope& operator=(const PartitionScope&) = delete;

 private:
  // Zero means that nothing was switched, so the destructor has nothing to restore.
  int32_t m_previous = 0;
};

// The first section body on success, the null body on failure.
bool TakeSectionBody(int code, const std::vector<ZEMBody>& made, ZEMBody& sectionBody) {
  // Success with no body is a result of its own: true with a null body means that the cut ran and
  // left nothing, false that the kernel reported an error.
  if (code != 0) {
    sectionBody = ZEMBody();
    return false;
  }
  sectionBody = made.empty() ? ZEMBody() : made.front();
  return true;
}

// Sets of tags let GetEntitiesToSection test membership in the parent bodies without searching the
// list for each face or body.
std::set<int32_t> ToSet(const std::vector<ZEMBody>& bodies) {
  std::set<int32_t> tags;
  for (const ZEMBody& body : bodies) tags.insert(body.GetTag());
  return tags;
}

}  // namespace

// Returns true on each path, so the result does not tell whether any curves were made. The surface
// is a temporary owned here; it has to live through the regeneration, where the tracking records
// are compared against it.
bool Section::GenerateSectionGeometry(Instance* cutInstance) {
  // Preconditions: a plane, and no alternate waiting for the cut instance's bodies.
  if (m_plane == nullptr || cutInstance == nullptr) return true;
  if (HasPendingAlternate(cutInstance)) return true;
  ObjectModified();
  const int32_t surface = MakeCuttingSurface(m_plane->GetEntityTag(), cutInstance->GetXform());
  if (surface != 0) RegenerateWithSurface(cutInstance, surface);
  LXUtils().EntityDelete(surface);
  return true;
}

// The order of steps carries the update: old lists are read before the mapping is removed,
// attributes are copied while the old entities still exist, and old edges go last. The body of an
// existing section instance is changed in place instead of being replaced.
void Section::RegenerateWithSurface(Instance* cutInstance, int32_t surface) {
  Interaction* session = GetInteraction();
  const ZEM::Version version = GetVersion();
  LXUtils lx;

  // What to cut, then the kernel's section.
  std::vector<int32_t> faces;
  std::vector<ZEMBody> bodies;
  // With nothing valid to cut, the function leaves before any change, so the previous section and
  // its mapping stay as they were.
  if (!GetEntitiesToSection(cutInstance, faces, bodies)) return;
  LX_TOPOL_track_r_s tracking{};
  ZEMBody sectionBody;
  // GetEntitiesToSection fills only one of the two lists, and chosen faces take precedence over
  // bodies.
  if (faces.empty())
    MakeSectionOfBodies(bodies, cutInstance, surface, tracking, sectionBody);
  else
    MakeSectionOfFaces(faces, cutInstance, surface, tracking, sectionBody);

  // The old and new lists; attributes carried from the old section entities to the new.
  Instance* sectionInstance = GetSectionInstance(cutInstance);
  std::pair<std::vector<int32_t>, std::vector<int32_t>> old;
  GetSrcSectionEntityMap(cutInstance, old);
  std::vector<int32_t> sources, sectionEntities;
  BuildSectionEntityLists(tracking, surface, sources, sectionEntities);
  // The lists now hold their own copies of the tags, so the kernel's tracking memory can be
  // released here, ahead of the early returns below.
  LX_TOPOL_track_r_f(&tracking);
  RemoveSectionMapping(cutInstance);
  TransferSectionEntityAttributes(old.first, old.second, sources, sectionEntities);

  // The section instance: made on first use, else its body takes in the new curves.
  std::vector<int32_t> oldEdges;
  int32_t acorn = 0;
  if (sectionInstance == nullptr) {
    // On a first run without a section body no instance is made and no mapping is recorded.
    if (!sectionBody.IsValid()) return;
    double matrix[4][4];
    // The curves were computed in the cut instance's coordinates, so the section instance takes
    // the same placement to appear where the plane cuts.
    Xform::ToMatrix4x4(cutInstance->GetXform(), &matrix[0][0]);
    sectionInstance = Instance::Create(session, sectionBody, matrix);
  } else {
    const ZEMBody oldBody = FirstParentBody(sectionInstance);
    // The old edges must be collected before the merge. If the body holds edges 21 and 22 and
    // takes in 31 and 32, it has four afterwards, and only this list tells which two to delete.
    oldBody.GetEdges(version, &oldEdges);
    GetSectionBodyAcornVertex(oldEdges, sectionInstance, sectionBody, acorn);
    // An invalid new body skips the merge but not the steps below: the instance stays, is recorded
    // again, and its old edges can still be removed.
    if (sectionBody.IsValid() && !oldBody.CombineRegions(version, sectionBody.GetTag())) return;
  }

  // Record, then move the references and drop the old edges (the swap does both itself).
  m_mappings[cutInstance] = Mapping{sectionInstance, sources, sectionEntities};
  if (ZEM::StaticData::GetGetAlternateBodyCallback() == nullptr) {
    // References move while the old edges still exist; the deletion follows only then. A nonzero
    // code from the deletion ends the run before the body type is adjusted.
    FixUpSectionReferences(cutInstance, sectionInstance, old.first, old.second, sources,
                           sectionEntities, FirstParentBody(sectionInstance));
    if (!oldEdges.empty() && lx.EdgeDeleteWireframe(oldEdges) != 0) return;
  }

  // The body's kernel type follows what it now holds.
  const ZEMBody body = FirstParentBody(sectionInstance);
  // The lone vertex of an earlier point section is removed only after the new curves have joined
  // the body.
  if (acorn != 0 && !lx.VertexDeleteAcorn(acorn)) return;
  // Edges are tested first because a body with edges can have vertices too. Edges make it a wire
  // body, vertices alone a minimum body, and a body with neither stays general.
  if (body.GetType() == LX_BODY_type_general_c) {
    if (body.GetEdges(version, nullptr) > 0)
      body.SetType(LX_BODY_type_wire_c);
    else if (body.GetVertices(version, nullptr) > 0)
      body.SetType(LX_BODY_type_minimum_c);
  }
}

// Decides between chosen faces, listed bodies and all parent bodies. False means that nothing is
// to be cut: a single entry from a foreign body or from another partition rejects the whole
// choice, because the kernel call runs in one partition.
bool Section::GetEntitiesToSection(Instance* cutInstance, std::vector<int32_t>& faces,
                                   std::vector<ZEMBody>& bodies) const {
  const std::vector<ZEMBody>& parentList = cutInstance->GetZEMPart().GetParentBodies();
  const std::set<int32_t> parents = ToSet(parentList);
  Interaction* session = GetInteraction();
  LXUtils lx;

  // An empty face choice counts as none and falls through to the bodies.
  auto chosen = m_facesToCut.find(cutInstance);
  if (chosen != m_facesToCut.end() && !chosen->second.empty()) {
    int32_t partition = 0;
    bool first = true;
    for (int32_t face : chosen->second) {
      // Dead faces are skipped in the checks but remain in the returned list; MakeSectionOfFaces
      // filters them out. If all are dead, the choice still stands and no section body results.
      if (!lx.EntityIs(face)) continue;
      const ZEMBody parent =
          session != nullptr ? session->EntityGetParentBody(face) : ZEMBody::FromEntity(face);
      if (parents.count(parent.GetTag()) == 0) return false;
      const int32_t facePartition = lx.EntityAskPartition(face);
      // The first live face sets the partition. Faces in partitions 3, 3 and 4 fail at the third.
      if (first) partition = facePartition;
      first = false;
      if (facePartition != partition) return false;
    }
    faces = chosen->second;
    return true;
  }

  // A body entry wins over the parent list even when it is empty, and an empty one then means that
  // nothing is cut.
  auto listed = m_bodiesToCut.find(cutInstance);
  const std::vector<ZEMBody>& candidates =
      listed != m_bodiesToCut.end() ? listed->second : parentList;
  if (candidates.empty()) return false;
  const int32_t partition = GetEntityPartition(candidates.front().GetTag());
  for (const ZEMBody& body : candidates)
    if (parents.count(body.GetTag()) == 0 || GetEntityPartition(body.GetTag()) != partition)
      return false;
  bodies = candidates;
  return true;
}

// On an empty list the tracking stays as the caller zeroed it, which BuildSectionEntityLists reads
// as no records. The first body's partition can stand for all, since GetEntitiesToSection admits
// only bodies of one partition.
bool Section::MakeSectionOfBodies(const std::vector<ZEMBody>& bodies, Instance*, int32_t surface,
                                  LX_TOPOL_track_r_s& tracking, ZEMBody& sectionBody) {
  sectionBody = ZEMBody();
  if (bodies.empty()) return false;
  PartitionScope scope(GetEntityPartition(bodies.front().GetTag()));
  std::vector<ZEMBody> made;
  const int code =
      Model::BodyMakeSection(GetInteraction(), bodies, {surface}, made, &tracking, true, nullptr);
  return TakeSectionBody(code, made, sectionBody);
}

// Repeats the liveness test because the list comes unfiltered from GetEntitiesToSection. The
// partition is taken from the first live face, as a dead one could not supply it.
bool Section::MakeSectionOfFaces(const std::vector<int32_t>& faces, Instance*, int32_t surface,
                                 LX_TOPOL_track_r_s& tracking, ZEMBody& sectionBody) {
  sectionBody = ZEMBody();
  LXUtils lx;
  std::vector<int32_t> live;
  for (int32_t face : faces)
    if (lx.EntityIs(face)) live.push_back(face);
  if (live.empty()) return false;
  PartitionScope scope(lx.EntityAskPartition(live.front()));
  std::vector<ZEMBody> made;
  const int code = Model::BodyMakeSectionOnFaceset(GetInteraction(), live, {surface}, made,
                                                   &tracking, true, nullptr);
  return TakeSectionBody(code, made, sectionBody);
}

// Turns the kernel's records into two lists matched by position. The member sets and the map are
// rebuilt as well, so they describe only the latest call, not every cut instance.
void Section::BuildSectionEntityLists(const LX_TOPOL_track_r_s& tracking, int32_t surface,
                                      std::vector<int32_t>& sources,
                                      std::vector<int32_t>& sectionEntities) {
  LXUtils lx;
  sources.clear();
  sectionEntities.clear();
  m_sourceEntities.clear();
  m_sectionEntities.clear();
  // Zeroed tracking from a cut that did not run passes through here and yields empty lists.
  for (int r = 0; r < tracking.n_track_records && tracking.track_records != nullptr; ++r) {
    const LX_TOPOL_track_record_r_s& record = tracking.track_records[r];
    for (int i = 0; i < record.n_originals; ++i) {
      const int32_t input = record.originals[i];
      // The cutting surface can be among the originals, but it is not a source of the section and
      // is deleted after the run.
      if (input == surface || !lx.EntityIs(input)) continue;
      std::vector<int32_t> contributed;
      // An edge that was cut stands for the faces beside it, so sources name faces instead of that
      // edge.
      if (lx.EntityIsEdge(input))
        lx.EdgeAskFaces(input, contributed);
      else
        contributed.push_back(input);
      for (int32_t source : contributed) {
        sources.push_back(source);
        m_sourceEntities.insert(source);
      }
    }
    for (int i = 0; i < record.n_products; ++i) {
      const int32_t product = record.products[i];
      std::vector<int32_t> productFaces;
      // A product edge with two faces is listed twice to keep pace with two sources. If original
      // edge 50 lies between faces 7 and 8 and yields such an edge 90, the lists are {7, 8} and
      // {90, 90}, and both faces map to 90.
      if (lx.EntityIsEdge(product) && lx.EdgeAskFaces(product, productFaces) == 2)
        sectionEntities.push_back(product);
      sectionEntities.push_back(product);
      m_sectionEntities.insert(product);
    }
  }
  m_sourceToSection.clear();
  for (size_t i = 0; i < PairCount(sources, sectionEntities); ++i)
    m_sourceToSection[sources[i]].insert(sectionEntities[i]);
}

// Matches old and new entities through their common source. One old entity passes its attributes
// to each new one, and several old ones pass theirs to a single new one. With old {21, 22} and new
// {31, 32} for the same source nothing is copied, as no pairing is known.
void Section::TransferSectionEntityAttributes(
    const std::vector<int32_t>& oldSources, const std::vector<int32_t>& oldSectionEntities,
    const std::vector<int32_t>& newSources, const std::vector<int32_t>& newSectionEntities) const {
  if (oldSectionEntities.empty() || newSources.empty()) return;
  using Made = std::map<int32_t, std::vector<int32_t>>;
  // Repeated pairs are kept, so a section entity listed twice for a source counts as two when the
  // case is chosen.
  auto byPosition = [](const std::vector<int32_t>& sources, const std::vector<int32_t>& made) {
    Made map;
    for (size_t i = 0; i < PairCount(sources, made); ++i) map[sources[i]].push_back(made[i]);
    return map;
  };
  const Made before = byPosition(oldSources, oldSectionEntities);
  const Made after = byPosition(newSources, newSectionEntities);
  LXUtils lx;
  auto copyAll = [&lx](int32_t from, int32_t onto) {
    std::vector<int32_t> attributes;
    lx.EntityAskAttribs(from, 0, attributes);
    for (int32_t attribute : attributes) lx.AttribCopy(attribute, onto);
  };
  for (const auto& [source, oldMade] : before) {
    // Sources that the running call has merged or mapped are left out of the transfer.
    if (IsTheFaceInTrackingType4(source, nullptr) ||
        IsTheFaceInTrackingType2(source, nullptr, nullptr))
      continue;
    auto found = after.find(source);
    if (found == after.end()) continue;
    const std::vector<int32_t>& newMade = found->second;
    if (oldMade.size() == 1 && !newMade.empty()) {
      for (int32_t entity : newMade) copyAll(oldMade.front(), entity);
    } else if (oldMade.size() > 1 && newMade.size() == 1) {
      for (int32_t entity : oldMade) copyAll(entity, newMade.front());
    }
  }
}

// Finds the vertex only if the old body was a minimum body without edges and a valid new body is
// about to replace the point. It must run before the merge, while the vertices of the body are
// still only the old ones. The caller goes by the vertex, where 0 means none.
bool Section::GetSectionBodyAcornVertex(const std::vector<int32_t>& oldEdges,
                                        Instance* sectionInstance, const ZEMBody& newSectionBody,
                                        int32_t& vertex) const {
  vertex = 0;
  const ZEMBody oldBody = FirstParentBody(sectionInstance);
  if (!oldEdges.empty() || !newSectionBody.IsValid() || !oldBody.IsValid() ||
      oldBody.GetType() != LX_BODY_type_minimum_c)
    return false;
  std::vector<int32_t> vertices;
  oldBody.GetVertices(GetVersion(), &vertices);
  if (vertices.empty()) return false;
  vertex = vertices.front();
  return true;
}

// ---- Tracking records of the running call ----

namespace {

// Null stands for no session or no tracking manager. The list belongs to the manager and is only
// borrowed here.
const std::vector<TrackingData*>* CallRecords(Interaction* session) {
  TrackingManager* manager = session != nullptr ? session->GetTrackingManager() : nullptr;
  return manager != nullptr ? &manager->GetLithocoreMapData() : nullptr;
}

// The first matching record in list order wins, and later records that list the same face are not
// consulted.
const TrackingData* FirstRecordListing(Interaction* session, int kind, int32_t face) {
  const std::vector<TrackingData*>* records = CallRecords(session);
  if (records == nullptr) return nullptr;
  for (const TrackingData* record : *records) {
    if (record == nullptr || static_cast<int>(record->GetType()) != kind) continue;
    const std::vector<int32_t>& old = record->GetOldTags();
    if (std::find(old.begin(), old.end(), face) != old.end()) return record;
  }
  return nullptr;
}

}  // namespace

// Both outputs are optional and stay untouched when no record lists the face. A record without new
// tags still counts as found and gives 0 as the first new tag.
bool Section::IsTheFaceInTrackingType2(int32_t face, std::vector<int32_t>* oldTags,
                                       int32_t* firstNewTag) const {
  const TrackingData* record =
      FirstRecordListing(GetInteraction(), ZEM::TrackingDataTypeMapped, face);
  if (record == nullptr) return false;
  if (oldTags != nullptr) *oldTags = record->GetOldTags();
  if (firstNewTag != nullptr)
    *firstNewTag = record->GetNewTags().empty() ? 0 : record->GetNewTags().front();
  return true;
}

// The counterpart for merged records; it hands out all new tags instead of the first.
// TransferSectionEntityAttributes passes null, as it needs only the yes or no.
bool Section::IsTheFaceInTrackingType4(int32_t face, std::vector<int32_t>* newTags) const {
  const TrackingData* record =
      FirstRecordListing(GetInteraction(), ZEM::TrackingDataTypeMerged, face);
  if (record == nullptr) return false;
  if (newTags != nullptr) *newTags = record->GetNewTags();
  return true;
}

}  // namespace ZEMUNIT015
