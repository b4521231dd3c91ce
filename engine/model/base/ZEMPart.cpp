/*
 * Works out which Part, Profile or 3D sketch a kernel body or entity belongs to and packs the
 * answer into a value that can be compared and sorted. Construction from a body or entity goes
 * through SetFromBody, which finds the holder, and RecomputeBodies then fills the body list from
 * that holder. The feature, partition and comparison methods read the bodies through
 * GetParentBodies, so that one method decides whether the part's own list or the stored copy
 * counts.
 */
#include "model/base/ZEMPart.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/ThreeDSketch.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

const ZEMPart ZEMPart::ZEMPartNull;

namespace {

int32_t TagOf(const TaggedEntity* object) { return object != nullptr ? object->GetTag() : 0; }

void AppendWireBodies(std::vector<ZEMBody>& bodies, const std::vector<ZEMBody>& wires) {
  bodies.insert(bodies.end(), wires.begin(), wires.end());
}

}  // namespace

ZEMPart::ZEMPart(Interaction* session, const ZEMBody& body, bool bodyIsParent)
    : m_interaction(session) {
  SetFromBody(body, bodyIsParent);
}

ZEMPart::ZEMPart(Interaction* session, int32_t entity) : m_interaction(session) {
  if (session == nullptr) return;
  const ZEMBody parent = session->EntityGetParentBody(entity, nullptr);
  if (parent.IsValid()) SetFromBody(parent, true);
}

ZEMPart::ZEMPart(Part* part)
    : m_interaction(part != nullptr ? part->GetInteraction() : nullptr), m_part(part) {
  RecomputeBodies();
}

// A profile or sketch is looked for before a plain part and brings its own part along, so m_part
// may be set together with one of them. The lookup order matters: asking for the part first would
// lose the profile or sketch.
void ZEMPart::SetFromBody(const ZEMBody& body, bool bodyIsParent) {
  if (m_interaction == nullptr) return;
  if (Profile* profile = m_interaction->GetProfile(body, bodyIsParent)) {
    m_profile = profile;
    m_part = profile->GetPart();
  } else if (ThreeDSketch* sketch = m_interaction->GetSketch(body, bodyIsParent)) {
    m_sketch = sketch;
    m_part = sketch->GetPart();
  } else {
    m_part = m_interaction->GetPart(body, bodyIsParent);
    if (m_part == nullptr && body.IsValid()) {
      // A body without any holder is still remembered by its parent body, so that two unowned
      // parent bodies give different values instead of two null ones.
      const ZEMBody parent = bodyIsParent ? body : m_interaction->GetParentBody(body, nullptr);
      if (parent.IsValid()) m_bodies.push_back(parent);
    }
  }
  RecomputeBodies();
}

// The list is assigned before wires are appended, so a repeated call adds no duplicates. A part
// with one parent body and one profile of two wire bodies gives three entries, the parent body
// first. Without a holder the list stays as it was.
void ZEMPart::RecomputeBodies() {
  if (m_part != nullptr) {
    m_bodies = m_part->GetParentBodies();
    for (Profile* profile : m_part->GetProfiles())
      if (profile != nullptr) AppendWireBodies(m_bodies, profile->GetWireBodies());
    for (ThreeDSketch* sketch : m_part->GetSketches())
      if (sketch != nullptr) AppendWireBodies(m_bodies, sketch->GetWireBodies());
  } else if (m_profile != nullptr) {
    m_bodies = m_profile->GetWireBodies();
  } else if (m_sketch != nullptr) {
    m_bodies = m_sketch->GetWireBodies();
  }
}

ZEMPart ZEMPart::EntityGetZEMPart(Interaction* session, int32_t entity) {
  return ZEMPart(session, entity);
}

ZEMPart ZEMPart::FeatureGetZEMPart(Interaction* session, int32_t feature) {
  return ZEMPart(session, feature);
}

bool ZEMPart::FeatureGetBodies(Interaction* session, int32_t feature, std::vector<int32_t>& out) {
  if (session == nullptr) return false;
  FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(feature);
  if (params == nullptr) return false;
  std::set<int32_t> bodies;
  // The set drops repeated tags and sorts them; they are then appended, so earlier entries of out
  // stay.
  KWMUtils::FeatSiblingBodies(*params, bodies, feature);
  out.insert(out.end(), bodies.begin(), bodies.end());
  return true;
}

bool ZEMPart::FeatureGetBodiesInSameZEMPart(Interaction* session, int32_t feature,
                                            std::vector<ZEMBody>& out) {
  if (session == nullptr) return false;
  const ZEMPart part(session, feature);
  if (part == ZEMPartNull) return false;
  // This replaces the contents of out, whereas FeatureGetBodies appends.
  out = part.GetParentBodies();
  return true;
}

// The reference points into the Part or into this value, so it must not be kept beyond either. The
// part's own list shows later changes at once, while m_bodies is as old as the last
// RecomputeBodies.
const std::vector<ZEMBody>& ZEMPart::GetParentBodies() const {
  if (m_part != nullptr && m_part->GetProfiles().empty() && m_part->GetSketches().empty())
    return m_part->GetParentBodies();
  return m_bodies;
}

int ZEMPart::GetFeatures(std::vector<int32_t>& out) const {
  const std::vector<ZEMBody>& bodies = GetParentBodies();
  if (bodies.empty() || m_interaction == nullptr) return 0;
  ZEMBody first = bodies.front();
  // The parameters fetched for the first body serve the search in all the bodies.
  FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(first);
  if (params == nullptr) return 0;
  std::set<int32_t> features;
  for (const ZEMBody& body : bodies) {
    std::vector<int32_t> found;
    body.FindFeatures(m_interaction->GetVersion(), *params, found, 0);
    features.insert(found.begin(), found.end());
  }
  // Bodies with the features 7, 9 and 9, 12 append 7, 9, 12 and give 3. What out held before is
  // neither merged nor counted.
  out.insert(out.end(), features.begin(), features.end());
  return static_cast<int>(features.size());
}

void ZEMPart::GetPartitions(std::vector<int32_t>& partitions) const {
  LXUtils lx;
  std::vector<int32_t> seen;
  for (const ZEMBody& body : GetParentBodies()) {
    const int32_t partition = lx.EntityAskPartition(body.GetTag());
    // A partition of 0 is passed over. Repeats are checked against this call's own finds, not
    // against what the caller's list already held.
    if (partition == 0 || std::find(seen.begin(), seen.end(), partition) != seen.end()) continue;
    seen.push_back(partition);
    partitions.push_back(partition);
  }
}

// The session is not compared, so an empty value made with a session equals ZEMPartNull.
bool ZEMPart::operator==(const ZEMPart& other) const {
  if (m_part != other.m_part) return false;
  if (m_part == nullptr && m_profile != other.m_profile && m_sketch != other.m_sketch)
    return false;
  return GetParentBodies() == other.GetParentBodies();
}

bool ZEMPart::operator<(const ZEMPart& other) const {
  auto key = [](const ZEMPart& value) {
    return std::make_tuple(TagOf(value.m_part), TagOf(value.m_profile), TagOf(value.m_sketch));
  };
  // Tags decide first: the key (0, 5, 0) sorts before (3, 0, 0). Bodies count only when all three
  // tags tie, and then the shorter list comes first before any body is looked at.
  if (key(*this) != key(other)) return key(*this) < key(other);
  const std::vector<ZEMBody>& bodies = GetParentBodies();
  const std::vector<ZEMBody>& others = other.GetParentBodies();
  if (bodies == others) return false;
  if (bodies.size() != others.size()) return bodies.size() < others.size();
  for (size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i] != others[i]) return bodies[i] < others[i];
  return false;
}

bool ZEMPart::IsNull() const {
  return m_part == nullptr && m_profile == nullptr && m_sketch == nullptr && m_bodies.empty();
}

void ZEMPart::TestSetInvalidPartTag(Part* part) {
  m_part = part;
  RecomputeBodies();
}

}  // namespace ZEMUNIT015
