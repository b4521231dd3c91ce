// The whole-body operations of ZEMBody that the kernel and the toolkit offer: copy, delete,
// solid cylinders, minimum bodies and offsets through the toolkit under partition marks.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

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
  CurrentPartitionScope(LXUtils& lx, int32_t partition)
      : m_lx(lx), m_previous(lx.GetCurrentPartition()) {
    if (partition != 0) m_lx.PartitionSetCurrent(partition);
  }
  ~CurrentPartitionScope() { m_lx.PartitionSetCurrent(m_previous); }
  CurrentPartitionScope(const CurrentPartitionScope&) = delete;
  CurrentPartitionScope& operator=(const CurrentPartitionScope&) = delete;

 private:
  LXUtils& m_lx;
  int32_t m_previous;
};

bool RefusesConstructions(const ZEMBody& body, ZEM::Version version) {
  if (body.IsConstruction(version)) return true;
  return !body.GetConstructions(version).empty();
}

}  // namespace

ZEMBody ZEMBody::Copy(ZEM::Version version) const {
  if (!IsBody() || RefusesConstructions(*this, version)) return ZEMBody();
  LX_TAG_t copy = 0;
  return LX_ENTITY_copy(m_tag, &copy) == 0 ? ZEMBody(copy) : ZEMBody();
}

bool ZEMBody::Delete(ZEM::Version version, ZEM::ResultType* error) {
  if (!IsValid()) return false;
  if (!KWMUtils::EntityDelete(version, m_tag, error)) return false;
  m_tag = 0;
  return true;
}

ZEMBody ZEMBody::CreateSolidCylinder(const Vec& position, const Vec& axis,
                                     const Vec& referenceDirection, double radius, double height) {
  const LX_AXIS2_sf_t basis{ToKernelVector(position), ToKernelVector(axis),
                            ToKernelVector(referenceDirection)};
  LX_TAG_t body = 0;
  return LX_BODY_create_solid_cyl(radius, height, &basis, &body) == 0 ? ZEMBody(body) : ZEMBody();
}

ZEMBody ZEMBody::MakeMinimumBodyWithGeoms(const std::vector<int32_t>& geometries) {
  if (geometries.empty()) return ZEMBody();
  LXUtils lx;
  CurrentPartitionScope scope(lx, lx.EntityAskPartition(geometries.front()));
  const LX_POINT_sf_t origin{LX_VECTOR_t{0, 0, 0}};
  LX_TAG_t point = 0;
  if (LX_POINT_create(&origin, &point) != 0) return ZEMBody();
  LX_TAG_t body = 0;
  if (LX_POINT_make_minimum_body(point, &body) != 0) {
    lx.EntityDelete(point);
    return ZEMBody();
  }
  if (LX_PART_add_geoms(body, static_cast<int>(geometries.size()), geometries.data()) != 0) {
    lx.EntityDelete(body);
    if (lx.EntityIs(point)) lx.EntityDelete(point);
    return ZEMBody();
  }
  return ZEMBody(body);
}

ZEMBody ZEMBody::MakeMinimumBodyWithGeom(int32_t geometry) {
  return MakeMinimumBodyWithGeoms(std::vector<int32_t>{geometry});
}

ZEMBody MakeMinimumBodyFromPoint(int32_t point) {
  LXUtils lx;
  CurrentPartitionScope scope(lx, lx.EntityAskPartition(point));
  LX_TAG_t body = 0;
  return LX_POINT_make_minimum_body(point, &body) == 0 ? ZEMBody(body) : ZEMBody();
}

bool MakeOffsetsOfType(const ZEMBody& body, ZEM::Version version,
                       const std::vector<std::vector<int32_t>>& firstFaces,
                       const std::vector<std::vector<int32_t>>& secondFaces,
                       const std::vector<double>& values, const std::vector<int32_t>& relations,
                       double tolerance, double maxDeviation, int32_t kind,
                       ZEM::ResultType* result) {
  ZEM::ResultType local = ZEM::ResultTypeFailure;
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
    if (firstFaces[i].empty() && secondFaces[i].empty()) continue;
    KWM_offset_record_s record{static_cast<int>(firstFaces[i].size()),
                               firstFaces[i].empty() ? nullptr : firstFaces[i].data(),
                               static_cast<int>(secondFaces[i].size()),
                               secondFaces[i].empty() ? nullptr : secondFaces[i].data(),
                               values[i],
                               relations[i]};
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
  if (error == 0 && !batch2.empty())
    error = KWMUtils::BodyMakeOffset(version, body.GetTag(), static_cast<int32_t>(batch2.size()),
                                     batch2.data(), &options);
  if (error != 0) lx.PmarkGoto(pmark, nullptr, nullptr, nullptr);
  lx.PmarkDelete(pmark);
  code = KWMUtils::ResultFromKWMError(error);
  return error == 0;
}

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
  for (size_t i = 0; i < n && i < firstFaces.size() && i < secondFaces.size() &&
                     i < values.size() && i < relations.size();
       ++i) {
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
  const int32_t pmark = lx.PartitionMakePmark(GetEntityPartition(body.GetTag()), nullptr, nullptr,
                                              nullptr, false, false, false);
  if (pmark == 0) {
    if (error) *error = ZEM::ResultTypeFailure;
    return false;
  }
  bool ok = true;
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
