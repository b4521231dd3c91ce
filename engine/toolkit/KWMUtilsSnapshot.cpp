// The toolkit snapshot of a body and the comparison of two snapshots.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMBodySnapshot.h"
#include "toolkit/KWMOffsetData.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMFeatureSiblings.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

using kwmdetail::FreeArray;
using kwmdetail::Options1;
using kwmdetail::TakeArray;

namespace {

constexpr double kTolerance = 1e-8;

bool Near(double a, double b) { return std::abs(a - b) < kTolerance; }

// Match looks for the first identifier not below the wanted one, which finds the right entry only
// in an ascending list, so each vector handed to Match is sorted here first. The stable sort keeps
// entries that share an identifier in the order they were gathered.
template <typename Entry>
void SortByIdentifier(std::vector<Entry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.identifier < b.identifier; });
}

// Two passes: equal identifiers passing the entry test leave both sides; what is left pairs
// off by the leftover test. Matched when nothing is left.
template <typename Entry, typename EntryTest, typename LeftoverTest>
bool Match(const std::vector<Entry>& first, const std::vector<Entry>& second, EntryTest entryTest,
           LeftoverTest leftoverTest) {
  // Both passes erase from these copies, so the snapshots stay unchanged and the loop over first
  // is not disturbed while a shrinks.
  std::vector<Entry> a = first;
  std::vector<Entry> b = second;
  for (const Entry& entry : first) {
    // The search stops at the first remaining entry that is not below the identifier; if that one
    // is larger, the identifier is absent from b. With 3, 7, 7 in b and identifier 5 it stops at
    // 7, and the entry is left for the second pass.
    auto it = std::find_if(b.begin(), b.end(),
                           [&](const Entry& e) { return e.identifier >= entry.identifier; });
    if (it == b.end() || it->identifier != entry.identifier || !entryTest(entry, *it)) continue;
    // When several entries of first share an identifier and one has passed, the later ones no
    // longer find it in b and are skipped. They have left a by then too.
    const int32_t identifier = entry.identifier;
    auto same = [&](const Entry& e) { return e.identifier == identifier; };
    a.erase(std::remove_if(a.begin(), a.end(), same), a.end());
    b.erase(std::remove_if(b.begin(), b.end(), same), b.end());
  }
  // The second pass is greedy: an entry takes the first partner that passes, and neither is
  // offered again. If a keeps identifier 4 with value 1.5, b keeps identifier 9 with value 1.5,
  // and the test ignores identifiers, the two pair off, so a renumbered entity need not make the
  // snapshots differ.
  for (auto ai = a.begin(); ai != a.end();) {
    auto bi = std::find_if(b.begin(), b.end(), [&](const Entry& e) { return leftoverTest(*ai, e); });
    if (bi == b.end()) {
      ++ai;
      continue;
    }
    b.erase(bi);
    // erase returns the next entry, so the iterator is advanced by hand only in the branch that
    // found no partner.
    ai = a.erase(ai);
  }
  return a.empty() && b.empty();
}

// The result is a set, so neither the order of the faces nor a repeated face counts in a
// comparison. A list without a face array gives an empty set, whatever its n_faces says.
std::set<int32_t> IdentifiersOf(const KWM_face_list_s& list) {
  LXUtils lx;
  std::set<int32_t> out;
  for (int32_t i = 0; list.faces && i < list.n_faces; ++i)
    out.insert(lx.EntityAskIdentifier(list.faces[i]));
  return out;
}

// The strict test for the first pass of Match: same identifier, equal detail, and face sets that
// agree index by index on the identifiers of their faces. The leftover test for blends looks at
// the detail through SnapshotEntryEqual alone.
bool BlendEntryEqual(const KWMBodySnapshot::BlendFaceEntry& a,
                     const KWMBodySnapshot::BlendFaceEntry& b) {
  if (a.identifier != b.identifier || !KWMUtils::SnapshotEntryEqual(a.detail, b.detail))
    return false;
  if (a.detail->n_face_sets != b.detail->n_face_sets) return false;
  // A positive count without an array on either side counts as a difference, which also keeps the
  // loop below from indexing a null pointer.
  if (a.detail->n_face_sets > 0 && (!a.detail->face_sets || !b.detail->face_sets)) return false;
  for (int32_t g = 0; g < a.detail->n_face_sets; ++g)
    if (IdentifiersOf(a.detail->face_sets[g]) != IdentifiersOf(b.detail->face_sets[g]))
      return false;
  return true;
}

// The identifier is left out on purpose of the leftover pass, where renumbered entries must still
// pair off. BodySnapshotsEqual adds the identifier check for the first pass.
bool OffsetValuesEqual(const KWMBodySnapshot::OffsetEntry& a,
                       const KWMBodySnapshot::OffsetEntry& b) {
  return a.firstCount == b.firstCount && a.secondCount == b.secondCount &&
         a.relationType == b.relationType && a.kind == b.kind && Near(a.value, b.value);
}

bool EdgeOffsetValuesEqual(const KWMBodySnapshot::EdgeOffsetEntry& a,
                           const KWMBodySnapshot::EdgeOffsetEntry& b) {
  return a.count == b.count && a.flag == b.flag && Near(a.value, b.value);
}

bool GroupsMatch(const std::vector<std::vector<int32_t>>& a,
                 const std::vector<std::vector<int32_t>>& b) {
  if (a.size() != b.size()) return false;
  std::vector<bool> used(b.size(), false);
  for (const auto& group : a) {
    bool found = false;
    for (size_t i = 0; i < b.size() && !found; ++i)
      if (!used[i] && b[i].size() == group.size()) used[i] = found = true;
    if (!found) return false;
  }
  return true;
}

}  // namespace

// Reduces a plate to its identifier and three face counts: one for each side and one for the
// border. Which faces they are is not recorded.
void KWMUtils::PlateSnapshotEntry(KWMBodySnapshot::PlateEntry& entry, ZEM::Version version,
                                  int32_t plate) {
  // The reset comes before the zero test, so a zero plate gives a default entry and a reused entry
  // carries nothing over.
  entry = KWMBodySnapshot::PlateEntry{};
  if (plate == 0) return;
  entry.identifier = PlateAskIdentifier(version, plate, nullptr);
  std::vector<int32_t> side1;
  std::vector<int32_t> side2;
  PlateAskLayerFacesBySide(version, plate, &side1, &side2, nullptr);
  entry.side1 = static_cast<int64_t>(side1.size());
  entry.side2 = static_cast<int64_t>(side2.size());
  std::vector<int32_t> borders;
  PlateAskBorderFaces(version, plate, &borders, nullptr);
  entry.borders = static_cast<int64_t>(borders.size());
}

// Identifier, type, canonical data and completeness are asked for the feature itself. Roles, under
// groups and the pristine state are gathered over the list that kwmdetail::Siblings returns, or
// over the feature alone when that list is empty.
void KWMUtils::FeatureSnapshotEntry(KWMBodySnapshot::FeatureEntry& entry,
                                    FeatureMultipleBodyParameters& params, int32_t feature) {
  const ZEM::Version version = params.m_version;
  entry = KWMBodySnapshot::FeatureEntry{};
  int identifier = 0;
  KWM_FEAT_ask_identifier(feature, &identifier);
  entry.identifier = identifier;
  entry.type = FeatAskType(version, feature);
  FeatAskCanonical(version, feature, params, entry.canonical, entry.canonicalUnders, nullptr);
  std::vector<int32_t> features = kwmdetail::Siblings(params, feature);
  if (features.empty()) features.push_back(feature);
  KWM_FEAT_ask_topols_2_o_s options{1, ToolkitVersion(version), 1, 1, 1};
  for (int32_t f : features) {
    int count = 0;
    int* topols = nullptr;
    int* values = nullptr;
    int* roles = nullptr;
    const int32_t code = KWM_FEAT_ask_topols_2(f, &options, &count, &topols, &values, &roles);
    // Only values and roles go into the entry, so the topol array is given up without being read.
    FreeArray(topols);
    const std::vector<int32_t> v = TakeArray(count, values);
    const std::vector<int32_t> r = TakeArray(count, roles);
    // A sibling that cannot be read is left out here and the others still count. In the next loop
    // the first failure ends the gathering and keeps the groups found up to then.
    if (code != 0) continue;
    // Values and roles are parallel arrays, so the index stops at the shorter of the two.
    for (size_t i = 0; i < v.size() && i < r.size(); ++i) entry.valuesAndRoles.insert({v[i], r[i]});
  }
  for (int32_t f : features) {
    int count = 0;
    int* unders = nullptr;
    int* groups = nullptr;
    const int32_t code = KWM_FEAT_ask_unders(f, &count, &unders, &groups);
    FreeArray(unders);
    const std::vector<int32_t> g = TakeArray(count, groups);
    if (code != 0) break;
    entry.underGroups.insert(g.begin(), g.end());
  }
  // Starts true and can only fall: one sibling that is not pristine, or one failed query, settles
  // it for the whole entry. Siblings reporting 0, 2 and 1 entries, the second of them not
  // pristine, add 3 to pristineEntries and leave pristine false.
  entry.pristine = true;
  for (int32_t f : features) {
    KWM_logical_t pristine = 0;
    int count = 0;
    int* entities = nullptr;
    const int32_t code = KWM_FEAT_is_pristine(f, &pristine, &count, &entities);
    FreeArray(entities);
    if (code != 0) {
      entry.pristine = false;
      break;
    }
    entry.pristineEntries += count;
    if (pristine != 1) entry.pristine = false;
  }
  entry.complete = FeatIsComplete(feature, params);
}

// Equality is derived from the ordering, so a field added to FeatureSnapshotLess takes part in
// both.
bool KWMUtils::FeatureSnapshotEntriesEqual(const KWMBodySnapshot::FeatureEntry& a,
                                           const KWMBodySnapshot::FeatureEntry& b) {
  return !FeatureSnapshotLess(a, b) && !FeatureSnapshotLess(b, a);
}

// Fields are compared in the order listed and the first difference decides. Both tie lists must
// name the same fields in the same order, or the result is no longer a valid ordering.
bool KWMUtils::FeatureSnapshotLess(const KWMBodySnapshot::FeatureEntry& a,
                                   const KWMBodySnapshot::FeatureEntry& b) {
  return std::tie(a.identifier, a.type, a.canonical, a.canonicalUnders, a.valuesAndRoles,
                  a.underGroups, a.pristine, a.pristineEntries, a.complete) <
         std::tie(b.identifier, b.type, b.canonical, b.canonicalUnders, b.valuesAndRoles,
                  b.underGroups, b.pristine, b.pristineEntries, b.complete);
}

// Expects a fresh snapshot, because entries are added and earlier ones are not cleared. Plates,
// joints, features and blends are all queried before the first entry is stored.
void KWMUtils::BuildBodySnapshot(KWMBodySnapshot& snapshot, ZEM::Version version, int32_t tag) {
  const ZEMBody body(tag);
  FeatureMultipleBodyParameters params(body, version, 0, false, true);
  std::vector<int32_t> plates;
  std::vector<int32_t> joints;
  std::vector<int32_t> features;
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  body.FindPlatesById(version, 0, &plates, &code);
  if (code != ZEM::ResultTypeSuccess) return;
  body.FindJointsById(version, 0, &joints, &code);
  if (code != ZEM::ResultTypeSuccess) return;
  if (!body.FindFeatures(version, params, features, 0)) return;
  body.IdentifyBlends(version, &snapshot.m_blendResult, &code);
  if (code != ZEM::ResultTypeSuccess) return;
  std::vector<int32_t> faces;
  body.GetFaces(version, &faces);

  for (int32_t plate : plates) {
    KWMBodySnapshot::PlateEntry entry;
    PlateSnapshotEntry(entry, version, plate);
    snapshot.m_plates.insert(entry);
  }
  for (int32_t joint : joints) {
    KWMBodySnapshot::JointEntry entry;
    entry.identifier = joint == 0 ? 0 : JointAskIdentifier(version, joint, nullptr);
    entry.radius = JointAskRadius(version, joint, nullptr);
    entry.axisKind = JointAskAxisType(version, joint, nullptr);
    snapshot.m_joints.insert(entry);
  }
  for (int32_t feature : features) {
    KWMBodySnapshot::FeatureEntry entry;
    FeatureSnapshotEntry(entry, params, feature);
    snapshot.m_features.insert(entry);
  }
  LXUtils lx;
  // Each face of a chain gets its own entry, so a chain of three faces gives three. The detail is
  // looked up in m_blendResult, which must therefore be filled first.
  for (const std::vector<int32_t>& chain : snapshot.m_blendResult.m_chains)
    for (int32_t face : chain)
      snapshot.m_blendFaces.push_back({lx.EntityAskIdentifier(face),
                                       ChamferResultEntry(snapshot.m_blendResult, face)});
  SortByIdentifier(snapshot.m_blendFaces);

  for (int32_t face : faces) {
    std::vector<KWMOffsetData> records;
    FaceFindOffsetRelationRecords(version, face, &records, &code);
    if (code != ZEM::ResultTypeSuccess) {
      // The offsets gathered so far are sorted on this early way out too, because
      // BodySnapshotsEqual hands them to Match.
      SortByIdentifier(snapshot.m_offsets);
      return;
    }
    // A face with several records gives several entries under one identifier. The two face lists
    // of a record survive only as counts.
    for (const KWMOffsetData& data : records)
      snapshot.m_offsets.push_back({lx.EntityAskIdentifier(face),
                                    static_cast<int64_t>(data.m_firstFaces.size()),
                                    static_cast<int64_t>(data.m_secondFaces.size()), data.m_offset,
                                    data.m_relationType, data.m_offsetKind});
  }
  SortByIdentifier(snapshot.m_offsets);

  std::vector<KWMEdgeOffsetArray> arrays;
  body.GetFaceEdgeOffsets(version, arrays);
  for (KWMEdgeOffsetArray& array : arrays) {
    // The fields are copied out before the array goes to FreeKWMRecordArray. A null records
    // pointer skips the reading, but the array is still passed on to be freed.
    for (int32_t i = 0; array.records && i < array.count; ++i) {
      const KWM_edge_offset_s& record = array.records[i];
      snapshot.m_edgeOffsets.push_back(
          {lx.EntityAskIdentifier(record.entity), record.n_values, record.value, record.flag == 1});
    }
    FreeKWMRecordArray(array);
  }
  SortByIdentifier(snapshot.m_edgeOffsets);
  body.GetCoincidentFaceGroups(version, snapshot.m_coincidentGroups);
}

// Plates, joints and features are compared position by position in container order, while blend
// faces and both kinds of offsets go through Match, which can pair entries whose identifiers
// differ. The size tests must stay in front of std::equal: it reads as many elements from the
// second range as the first one has and would run past a shorter one.
bool KWMUtils::BodySnapshotsEqual(const KWMBodySnapshot& a, const KWMBodySnapshot& b) {
  if (a.m_plates.size() != b.m_plates.size() ||
      !std::equal(a.m_plates.begin(), a.m_plates.end(), b.m_plates.begin(),
                  [](const auto& x, const auto& y) {
                    // Neither plate is less than the other, which makes them equal under their own
                    // ordering.
                    return !(x < y) && !(y < x);
                  }))
    return false;
  if (a.m_joints.size() != b.m_joints.size() ||
      !std::equal(a.m_joints.begin(), a.m_joints.end(), b.m_joints.begin(),
                  [](const auto& x, const auto& y) {
                    return x.identifier == y.identifier && Near(x.radius, y.radius) &&
                           x.axisKind == y.axisKind;
                  }))
    return false;
  if (a.m_features.size() != b.m_features.size() ||
      !std::equal(a.m_features.begin(), a.m_features.end(), b.m_features.begin(),
                  FeatureSnapshotEntriesEqual))
    return false;
  if (a.m_blendFaces.size() != b.m_blendFaces.size() ||
      !Match(a.m_blendFaces, b.m_blendFaces, BlendEntryEqual, [](const auto& x, const auto& y) {
        return SnapshotEntryEqual(x.detail, y.detail);
      }))
    return false;
  if (a.m_offsets.size() != b.m_offsets.size() ||
      !Match(a.m_offsets, b.m_offsets,
             [](const auto& x, const auto& y) {
               return x.identifier == y.identifier && OffsetValuesEqual(x, y);
             },
             OffsetValuesEqual))
    return false;
  if (a.m_edgeOffsets.size() != b.m_edgeOffsets.size() ||
      !Match(a.m_edgeOffsets, b.m_edgeOffsets,
             [](const auto& x, const auto& y) {
               return x.identifier == y.identifier && EdgeOffsetValuesEqual(x, y);
             },
             EdgeOffsetValuesEqual))
    return false;
  return GroupsMatch(a.m_coincidentGroups, b.m_coincidentGroups);
}

// Snapshots are built only after LXUtils::BodiesAreEqual has said yes, so toolkit data can turn
// equal into different but not the reverse. The report and the differences are handed to that
// kernel comparison alone; a mismatch in toolkit data shows only in the return value.
bool KWMUtils::BodiesAreEqualWithToolkitData(
    ZEM::Version version, int32_t a, int32_t b, ZEM::ResultType* result, bool report,
    const char* reportFile, double tolerance, bool attachedGeometry, bool byIdentifier,
    bool matching, std::vector<std::pair<int32_t, int32_t>>* differences) {
  LXUtils lx;
  bool equal = lx.BodiesAreEqual(version, a, b, report, reportFile, tolerance, attachedGeometry,
                                 byIdentifier, matching, differences);
  if (equal) {
    KWMBodySnapshot first;
    KWMBodySnapshot second;
    BuildBodySnapshot(first, version, a);
    BuildBodySnapshot(second, version, b);
    equal = BodySnapshotsEqual(first, second);
  }
  if (result) *result = ZEM::ResultTypeSuccess;
  return equal;
}

}  // namespace ZEMUNIT015
