// The whole-body operations of ZEMBody that the kernel and the toolkit offer: copy, delete,
// solid cylinders, minimum bodies and offsets through the toolkit under partition marks.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cstring>

#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

LX_VECTOR_t ToKernelVector(const Vec& v) { return LX_VECTOR_t{v.x, v.y, v.z}; }

// Makes the partition current for the scope and puts the previous one back.
class CurrentPartitionScope {
 public:
  // The previous partition is read in the initialiser list, before the body switches, so the
  // destructor has the right one to restore. Partition 0 means no switch; the destructor then sets
  // the partition that was already current.
  CurrentPartitionScope(LXUtils& lx, int32_t partition)
      : m_lx(lx), m_previous(lx.GetCurrentPartition()) {
    if (partition != 0) m_lx.PartitionSetCurrent(partition);
  }
  ~CurrentPartitionScope() { m_lx.PartitionSetCurrent(m_previous); }
  // Copying is ruled out because each copy would restore the partition once more, perhaps after
  // another scope had already changed it.
  CurrentPartitionScope(const CurrentPartitionScope&) = delete;
  CurrentPartitionScope& operator=(const CurrentPartitionScope&) = delete;

 private:
  // Held by reference, so the LXUtils has to outlive the scope. The callers declare lx first,
  // which makes it the last of the two to be destroyed.
  LXUtils& m_lx;
  int32_t m_previous;
};

// True for a body that is a construction itself and for one that has constructions attached. Copy
// and ChangePartition turn both away before they call the kernel.
bool RefusesConstructions(const ZEMBody& body, ZEM::Version version) {
  if (body.IsConstruction(version)) return true;
  return !body.GetConstructions(version).empty();
}

}  // namespace

// An empty ZEMBody stands for a tag that is not a body, for a refused construction and for a
// kernel error alike, so a caller cannot tell these cases apart.
ZEMBody ZEMBody::Copy(ZEM::Version version) const {
  if (!IsBody() || RefusesConstructions(*this, version)) return ZEMBody();
  LX_TAG_t copy = 0;
  return LX_ENTITY_copy(m_tag, &copy) == 0 ? ZEMBody(copy) : ZEMBody();
}

bool ZEMBody::Delete(ZEM::Version version, ZEM::ResultType* error) {
  if (!IsValid()) return false;
  // The tag is cleared only after the toolkit has reported success. After a failure this object
  // still refers to the body, and the reason is whatever EntityDelete put in error; an invalid
  // body returns earlier and leaves error untouched.
  if (!KWMUtils::EntityDelete(version, m_tag, error)) return false;
  m_tag = 0;
  return true;
}

// The vectors go into the basis as given, in the order position, axis, reference direction.
// Nothing here normalises them or makes the reference perpendicular to the axis, so the caller has
// to pass what the kernel accepts.
ZEMBody ZEMBody::CreateSolidCylinder(const Vec& position, const Vec& axis,
                                     const Vec& referenceDirection, double radius, double height) {
  const LX_AXIS2_sf_t basis{ToKernelVector(position), ToKernelVector(axis),
                            ToKernelVector(referenceDirection)};
  LX_TAG_t body = 0;
  return LX_BODY_create_solid_cyl(radius, height, &basis, &body) == 0 ? ZEMBody(body) : ZEMBody();
}

// Gets its body by way of a temporary point at the origin: the point is turned into a minimum body
// and the geometries are then added to it. Each failure removes what was made so far and returns
// an empty ZEMBody.
ZEMBody ZEMBody::MakeMinimumBodyWithGeoms(const std::vector<int32_t>& geometries) {
  if (geometries.empty()) return ZEMBody();
  LXUtils lx;
  // The point and the body are made while the partition of the first geometry is current. The
  // partitions of the other geometries are not compared with it. The scope restores the former
  // partition on each return below.
  CurrentPartitionScope scope(lx, lx.EntityAskPartition(geometries.front()));
  const LX_POINT_sf_t origin{LX_VECTOR_t{0, 0, 0}};
  LX_TAG_t point = 0;
  if (LX_POINT_create(&origin, &point) != 0) return ZEMBody();
  LX_TAG_t body = 0;
  if (LX_POINT_make_minimum_body(point, &body) != 0) {
    // No body has taken the point over at this stage, so it has to be deleted by itself.
    lx.EntityDelete(point);
    return ZEMBody();
  }
  if (LX_PART_add_geoms(body, static_cast<int>(geometries.size()), geometries.data()) != 0) {
    lx.EntityDelete(body);
    // Deleting the body may have taken the point with it, so the tag is asked about before a
    // second delete.
    if (lx.EntityIs(point)) lx.EntityDelete(point);
    return ZEMBody();
  }
  return ZEMBody(body);
}

ZEMBody ZEMBody::MakeMinimumBodyWithGeom(int32_t geometry) {
  return MakeMinimumBodyWithGeoms(std::vector<int32_t>{geometry});
}

// Uses the caller's own point instead of a temporary one. When the kernel refuses, nothing is
// deleted and the point stays with the caller.
ZEMBody MakeMinimumBodyFromPoint(int32_t point) {
  LXUtils lx;
  CurrentPartitionScope scope(lx, lx.EntityAskPartition(point));
  LX_TAG_t body = 0;
  return LX_POINT_make_minimum_body(point, &body) == 0 ? ZEMBody(body) : ZEMBody();
}

// Row i of the four lists describes one offset, so they must have equal lengths. The rows become
// toolkit records that point into firstFaces and secondFaces, and up to two batches run under one
// mark. When each row is empty on both sides no batch runs, the error stays 0 and the answer is
// true.
bool MakeOffsetsOfType(const ZEMBody& body, ZEM::Version version,
                       const std::vector<std::vector<int32_t>>& firstFaces,
                       const std::vector<std::vector<int32_t>>& secondFaces,
                       const std::vector<double>& values, const std::vector<int32_t>& relations,
                       double tolerance, double maxDeviation, int32_t kind,
                       ZEM::ResultType* result) {
  ZEM::ResultType local = ZEM::ResultTypeFailure;
  // Binding to the local value when result is null lets the rest write the code without testing
  // the pointer. It starts as failure, which is what the early returns for unequal lengths and a
  // missing mark report.
  ZEM::ResultType& code = result ? *result : local;
  code = ZEM::ResultTypeFailure;
  if (firstFaces.empty() || secondFaces.empty()) {
    code = ZEM::ResultTypeObjectNotFound;
    return false;
  }
  const size_t n = firstFaces.size();
  if (secondFaces.size() != n || values.size() != n || relations.size() != n) return false;

  // Offsets of no dominance or of both sides are made twice: first as dominated by the first
  // side, then with their own code.
  std::vector<KWM_offset_record_s> batch1;
  std::vector<KWM_offset_record_s> batch2;
  for (size_t i = 0; i < n; ++i) {
    // Only a row without faces on both sides is dropped. A row with one empty side is kept, with
    // count 0 and a null pointer for that side.
    if (firstFaces[i].empty() && secondFaces[i].empty()) continue;
    KWM_offset_record_s record{static_cast<int>(firstFaces[i].size()),
                               firstFaces[i].empty() ? nullptr : firstFaces[i].data(),
                               static_cast<int>(secondFaces[i].size()),
                               secondFaces[i].empty() ? nullptr : secondFaces[i].data(),
                               values[i],
                               relations[i]};
    // The push copies the record, so changing the dominance afterwards affects batch1 alone. With
    // relations none, first, symmetric, batch2 holds rows 0 and 2 with their own codes, and batch1
    // holds all three rows, each as first.
    if (relations[i] == KWM_offset_none_c || relations[i] == KWM_offset_symmetric_c) {
      batch2.push_back(record);
      record.dominance = KWM_offset_first_c;
    }
    batch1.push_back(record);
  }

  KWM_BODY_make_offset_o_s options{3, 0, tolerance, maxDeviation, 51001, kind};
  LXUtils lx;
  const int32_t pmark = lx.PartitionMakePmark(GetEntityPartition(body.GetTag()), nullptr, nullptr,
                                              nullptr, false, false, false);
  // Without a mark a failing batch could not be undone.
  if (pmark == 0) return false;
  int32_t error = 0;
  if (!batch1.empty())
    error = KWMUtils::BodyMakeOffset(version, body.GetTag(), static_cast<int32_t>(batch1.size()),
                                     batch1.data(), &options);
  // The second batch runs only after the first one succeeded, or when there was no first one.
  if (error == 0 && !batch2.empty())
    error = KWMUtils::BodyMakeOffset(version, body.GetTag(), static_cast<int32_t>(batch2.size()),
                                     batch2.data(), &options);
  // The return to the mark has to come before its deletion. It undoes both batches, even when only
  // the second failed.
  if (error != 0) lx.PmarkGoto(pmark, nullptr, nullptr, nullptr);
  lx.PmarkDelete(pmark);
  code = KWMUtils::ResultFromKWMError(error);
  return error == 0;
}

// Sorts the rows by kind and hands each group to MakeOffsetsOfType, opposed before aligned. With
// neither kind present no run is made, the answer is true and error is left as it was.
bool MakeBodyOffsets(const ZEMBody& body, ZEM::Version version,
                     const std::vector<std::vector<int32_t>>& firstFaces,
                     const std::vector<std::vector<int32_t>>& secondFaces,
                     const std::vector<double>& values, const std::vector<int32_t>& relations,
                     const std::vector<int32_t>& kinds, double tolerance, double maxDeviation,
                     ZEM::ResultType* error) {
  struct Group {
    std::vector<std::vector<int32_t>> first, second;
    std::vector<double> values;
    std::vector<int32_t> relations;
  };
  Group opposed, aligned;
  const size_t n = kinds.size();
  // The shortest list sets the number of rows: four kinds with three values give three rows. The
  // groups are filled in step, so the equal lengths that MakeOffsetsOfType asks for are
  // guaranteed.
  for (size_t i = 0; i < n && i < firstFaces.size() && i < secondFaces.size() &&
                     i < values.size() && i < relations.size();
       ++i) {
    // A row of another kind gets no group and is passed over.
    Group* group = kinds[i] == KWM_alignment_opposed_c   ? &opposed
                   : kinds[i] == KWM_alignment_aligned_c ? &aligned
                                                         : nullptr;
    if (!group) continue;
    group->first.push_back(firstFaces[i]);
    group->second.push_back(secondFaces[i]);
    group->values.push_back(values[i]);
    group->relations.push_back(relations[i]);
  }

  // One mark around both runs: a failing second run takes the first one back too.
  LXUtils lx;
  // MakeOffsetsOfType sets a mark of its own, but that one covers a single run and is gone when
  // the run returns. Only this outer mark can undo a finished opposed run.
  const int32_t pmark = lx.PartitionMakePmark(GetEntityPartition(body.GetTag()), nullptr, nullptr,
                                              nullptr, false, false, false);
  if (pmark == 0) {
    if (error) *error = ZEM::ResultTypeFailure;
    return false;
  }
  bool ok = true;
  // Starts as success so that the aligned run is not held back when there are no opposed rows.
  ZEM::ResultType last = ZEM::ResultTypeSuccess;
  bool ran = false;
  if (!opposed.first.empty()) {
    ran = true;
    ok = MakeOffsetsOfType(body, version, opposed.first, opposed.second, opposed.values,
                           opposed.relations, tolerance, maxDeviation, KWM_alignment_opposed_c,
                           &last);
  }
  if (!aligned.first.empty() && ok && last == ZEM::ResultTypeSuccess) {
    ran = true;
    ok = MakeOffsetsOfType(body, version, aligned.first, aligned.second, aligned.values,
                           aligned.relations, tolerance, maxDeviation, KWM_alignment_aligned_c,
                           &last);
  }
  if (!ok) lx.PmarkGoto(pmark, nullptr, nullptr, nullptr);
  lx.PmarkDelete(pmark);
  if (error && ran) *error = last;
  return ok;
}

}  // namespace ZEMUNIT015

namespace ZEMUNIT015 {

// Something that is not a body counts as done and gives true, whereas a body with constructions
// gives false.
bool ZEMBody::ChangePartition(ZEM::Version version, int32_t partition) const {
  if (!IsBody()) return true;
  if (RefusesConstructions(*this, version)) return false;
  return LX_BODY_change_partition(m_tag, partition) == 0;
}

bool ZEMBody::SetType(int32_t bodyType) const {
  LX_BODY_set_type_o_t options;
  return LX_BODY_set_type(m_tag, bodyType, &options) == 0;
}

// True only when the check itself worked and no fault is left after the wire exceptions. The array
// put in faults belongs to the caller, who frees it with LX_MEMORY_free. When the kernel reports
// no fault neither output is written, so callers set both beforehand.
bool ZEMBody::CheckValidity(int32_t* faultCount, LX_check_fault_t** faults) const {
  // The kernel's check with the fixed options.
  LX_BODY_check_o_t options;
  int count = 0;
  LX_check_fault_t* found = nullptr;
  const bool checked = LX_BODY_check(m_tag, &options, &count, &found) == 0;
  if (count <= 0) {
    if (found != nullptr) LX_MEMORY_free(found);
    return checked;
  }
  // Wires forgive crossing and self-crossing curves.
  int type = 5603;
  // If the type cannot be asked the default is put back, so no fault is forgiven on a body of
  // unknown type.
  if (LX_BODY_ask_type(m_tag, &type) != 0) type = 5603;
  std::vector<LX_check_fault_t> remaining;
  for (int i = 0; i < count; ++i) {
    if (type == 5604 && (found[i].state == 13831 || found[i].state == 13805)) continue;
    remaining.push_back(found[i]);
  }
  // The remaining faults, in a kernel array of their own.
  if (faultCount != nullptr) *faultCount = static_cast<int32_t>(remaining.size());
  if (!remaining.empty()) {
    void* block = nullptr;
    const size_t bytes = remaining.size() * sizeof(LX_check_fault_t);
    // A failed allocation leaves the block null while faultCount keeps the number of faults, so
    // the pointer has to be tested before the faults are read.
    if (LX_MEMORY_alloc(static_cast<int>(bytes), &block) != 0) block = nullptr;
    if (block != nullptr) std::memcpy(block, remaining.data(), bytes);
    if (faults != nullptr) {
      *faults = static_cast<LX_check_fault_t*>(block);
    } else if (block != nullptr) {
      LX_MEMORY_free(block);
    }
  }
  LX_MEMORY_free(found);
  return checked && remaining.empty();
}

// The first region that GetRegions lists takes in the other body. A body without regions gives
// false before the kernel is called.
bool ZEMBody::CombineRegions(ZEM::Version version, int32_t other) const {
  std::vector<int32_t> regions;
  GetRegions(version, &regions);
  if (regions.empty()) return false;
  return LX_REGION_combine_bodies(regions.front(), 1, &other) == 0;
}

bool ZEMBody::ImprintPlane(int32_t plane) const {
  LX_BODY_imprint_plane_o_t options;
  // Zeroed first because it is released on both outcomes, also when the kernel call fails.
  LX_TOPOL_track_r_s tracking{};
  const bool ok = LX_BODY_imprint_plane_2(m_tag, plane, &options, &tracking) == 0;
  LX_TOPOL_track_r_f(&tracking);
  return ok;
}

bool ZEMBody::Sweep(const Vec& direction, double distance,
                    std::vector<std::pair<int32_t, int32_t>>& edgeFacePairs) const {
  // The path is the product, so distance is the true length only for a unit direction: (0,0,2)
  // with distance 5 sweeps by (0,0,10).
  const LX_VECTOR_t path = ToKernelVector(direction * distance);
  int count = 0;
  LX_TAG_t* faces = nullptr;
  LX_TAG_t* edges = nullptr;
  if (LX_BODY_sweep(m_tag, &path, &count, &faces, &edges) != 0) return false;
  // The kernel returns faces before edges, but each pair holds the edge first. Pairs are appended
  // to what the caller already has, and a failed sweep adds none.
  for (int i = 0; i < count; ++i) edgeFacePairs.emplace_back(edges[i], faces[i]);
  if (faces != nullptr) LX_MEMORY_free(faces);
  if (edges != nullptr) LX_MEMORY_free(edges);
  return true;
}

// A tracking or local record passed in is filled and stays the caller's to release. For a null one
// a record of this method's own takes its place and is released before the return, on failure too.
bool ZEMBody::Thicken(double front, double back, double tolerance, LX_TOPOL_track_r_s* tracking,
                      LX_TOPOL_local_r_s* local, const LX_BODY_thicken_o_t* options) const {
  LX_BODY_thicken_o_t record;
  if (options != nullptr) record = *options;
  LX_TOPOL_track_r_s ownTracking{};
  LX_TOPOL_local_r_s ownLocal{};
  const bool ok = LX_BODY_thicken_3(m_tag, front, back, tolerance, &record,
                                    tracking ? tracking : &ownTracking,
                                    local ? local : &ownLocal) == 0;
  if (tracking == nullptr) LX_TOPOL_track_r_f(&ownTracking);
  if (local == nullptr) LX_TOPOL_local_r_f(&ownLocal);
  return ok;
}

// Keeps the same ownership of tracking and local as Thicken. The caller's options are passed on
// directly, and the default record serves only when they are null.
bool ZEMBody::Transform(int32_t transform, double tolerance, const LX_BODY_transform_o_s* options,
                        LX_TOPOL_track_r_s* tracking, LX_TOPOL_local_r_s* local) const {
  LX_BODY_transform_o_s record;
  LX_TOPOL_track_r_s ownTracking{};
  LX_TOPOL_local_r_s ownLocal{};
  const bool ok = LX_BODY_transform_2(m_tag, transform, tolerance, options ? options : &record,
                                      tracking ? tracking : &ownTracking,
                                      local ? local : &ownLocal) == 0;
  if (tracking == nullptr) LX_TOPOL_track_r_f(&ownTracking);
  if (local == nullptr) LX_TOPOL_local_r_f(&ownLocal);
  return ok;
}

bool MakeSheetBodiesFromFaces(const std::vector<int32_t>& faces,
                              const LX_FACE_make_sheet_bodies_o_t* options,
                              LX_TOPOL_track_r_s* tracking, std::vector<ZEMBody>& bodies) {
  if (faces.empty()) return false;
  LX_TOPOL_track_r_s ownTracking{};
  int count = 0;
  LX_TAG_t* made = nullptr;
  const bool ok = LX_FACE_make_sheet_bodies(static_cast<int>(faces.size()), faces.data(), options,
                                            tracking ? tracking : &ownTracking, &count,
                                            &made) == 0;
  if (tracking == nullptr) LX_TOPOL_track_r_f(&ownTracking);
  // Bodies are appended only after success, but the kernel's array is freed either way.
  if (ok)
    for (int i = 0; i < count; ++i) bodies.emplace_back(made[i]);
  if (made != nullptr) LX_MEMORY_free(made);
  return ok;
}

ZEMBody MakeSheetBodyFromFace(int32_t face) {
  LX_TAG_t body = 0;
  return LX_FACE_make_sheet_body(face, &body) == 0 ? ZEMBody(body) : ZEMBody();
}

}  // namespace ZEMUNIT015
