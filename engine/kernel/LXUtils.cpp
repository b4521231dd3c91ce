// The frame of the kernel access layer: the ellipse cache, kernel arrays and track records,
// debug reports, kernel records and the session.
#include "kernel/LXUtils.h"

#include <algorithm>

#include "foundation/Tolerances.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtilsInternal.h"

namespace ZEMUNIT015 {

using lxdetail::FreeKernel;

namespace {

// The end of the stretch of a pool that a list uses, 0 for a list outside the pool.
int32_t ListEnd(const int* pool, const int* list, int32_t count) {
  // A list starting 4 entries into the pool with 3 entries ends at 7.
  if (!pool || !list || count < 1) return 0;
  return static_cast<int32_t>(list - pool) + count;
}

struct PoolExtents {
  int32_t originals = 0;
  int32_t classes = 0;
  int32_t products = 0;
};

// The track result gives no pool sizes here, so they are derived from the records: each extent is
// the furthest end of the lists in that pool. Pool entries past the last list are not counted and
// so not copied.
PoolExtents ExtentsOf(const LX_TOPOL_track_r_s& t) {
  PoolExtents e;
  for (int i = 0; t.track_records && i < t.n_track_records; ++i) {
    const LX_TOPOL_track_record_r_s& r = t.track_records[i];
    e.originals = std::max(e.originals, ListEnd(t.pool_1, r.originals, r.n_originals));
    e.classes = std::max(e.classes, ListEnd(t.pool_2, r.original_classes, r.n_originals));
    e.products = std::max(e.products, ListEnd(t.pool_3, r.products, r.n_products));
  }
  return e;
}

// A pool of both extents, the first result's stretch first; null for size 0.
bool JoinPools(const int* first, int32_t firstExtent, const int* second, int32_t secondExtent,
               int** out) {
  *out = nullptr;
  // With extents 5 and 3 the joined pool has 8 entries, and the second result's begin at index 5.
  // Both extents 0 is a success without a pool.
  const int32_t size = firstExtent + secondExtent;
  if (size < 1) return true;
  void* block = nullptr;
  if (LX_MEMORY_alloc(static_cast<int>(size * sizeof(int)), &block) != 0 || !block) return false;
  int* pool = static_cast<int*>(block);
  std::fill(pool, pool + size, 0);
  if (first && firstExtent > 0) std::copy(first, first + firstExtent, pool);
  if (second && secondExtent > 0) std::copy(second, second + secondExtent, pool + firstExtent);
  *out = pool;
  return true;
}

// Keeps the list's offset within its pool and adds the shift: offset 1 with shift 5 becomes offset
// 6 in the new pool.
int* Repoint(int* list, const int* oldPool, int* newPool, int32_t shift) {
  if (!list || !oldPool || !newPool) return nullptr;
  return newPool + shift + (list - oldPool);
}

void CopyTrackRecords(const LX_TOPOL_track_r_s& from, const PoolExtents& shift,
                      LX_TOPOL_track_r_s& to, int32_t at) {
  for (int i = 0; from.track_records && i < from.n_track_records; ++i) {
    // The record is copied by value before its lists are repointed, so the source's records go on
    // pointing into the source's own pools.
    LX_TOPOL_track_record_r_s r = from.track_records[i];
    r.originals = Repoint(r.originals, from.pool_1, to.pool_1, shift.originals);
    r.original_classes = Repoint(r.original_classes, from.pool_2, to.pool_2, shift.classes);
    r.products = Repoint(r.products, from.pool_3, to.pool_3, shift.products);
    to.track_records[at + i] = r;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Frame

LXUtils::LXUtils() = default;

// The destructor is defined here because the header only declares EllipseDataCache, and the
// unique_ptr needs the complete type to delete it.
LXUtils::~LXUtils() { m_ellipseDataCache.reset(); }

// The instance keeps ownership; the pointer is good only as long as the instance, which the cache
// refers back to.
EllipseDataCache* LXUtils::GetEllipseDataCache() {
  if (!m_ellipseDataCache) m_ellipseDataCache = std::make_unique<EllipseDataCache>(this);
  return m_ellipseDataCache.get();
}

LX_LOGICAL_t LXUtils::BoolToLogical(bool value) { return value ? 1 : 0; }

bool LXUtils::ClassIsSimpleGeometry(int32_t classCode) {
  switch (classCode) {
    case LX_CLASS_point:
    case LX_CLASS_line:
    case LX_CLASS_circle:
    case LX_CLASS_ellipse:
    case LX_CLASS_bcurve:
    case LX_CLASS_plane:
    case LX_CLASS_cyl:
    case LX_CLASS_cone:
    case LX_CLASS_sphere:
    case LX_CLASS_torus:
      return true;
    default:
      return false;
  }
}

// Takes over the array: it is released even when nothing is appended, so the caller must not use
// or free it afterwards.
void LXUtils::CopyAndFreeArray(int32_t count, int32_t* array, std::vector<int32_t>* out) {
  if (out && array && count > 0) out->insert(out->end(), array, array + count);
  FreeKernel(array);
}

// Builds a complete new result beside the old one and swaps it in as the last step, which is why a
// failure leaves the accumulated result as it was.
bool LXUtils::CombineTrackResults(ScopedKernelRecord<LX_TOPOL_track_r_s>& accumulated,
                                  const LX_TOPOL_track_r_s& further) {
  // Nothing to append counts as success.
  if (further.n_track_records < 1 || !further.track_records) return true;
  const LX_TOPOL_track_r_s& first = accumulated.Get();
  const PoolExtents a = ExtentsOf(first);
  const PoolExtents b = ExtentsOf(further);

  LX_TOPOL_track_r_s combined{};
  const int32_t firstCount = first.track_records ? std::max(first.n_track_records, 0) : 0;
  const int32_t count = firstCount + further.n_track_records;
  void* records = nullptr;
  // The steps stop at the first failure, so the later pools stay null.
  const bool built =
      JoinPools(first.pool_1, a.originals, further.pool_1, b.originals, &combined.pool_1) &&
      JoinPools(first.pool_2, a.classes, further.pool_2, b.classes, &combined.pool_2) &&
      JoinPools(first.pool_3, a.products, further.pool_3, b.products, &combined.pool_3) &&
      LX_MEMORY_alloc(static_cast<int>(count * sizeof(LX_TOPOL_track_record_r_s)), &records) == 0 &&
      records;
  // The record array is not yet attached to combined, so it is freed on its own; releasing
  // combined then covers the pools already built.
  if (!built) {
    FreeKernel(records);
    LX_TOPOL_track_r_f(&combined);
    return false;
  }
  combined.track_records = static_cast<LX_TOPOL_track_record_r_s*>(records);
  combined.n_track_records = count;
  // The first result's lists keep their offsets. The further one's are shifted by the first's
  // extents: with 2 first records and 5 originals, its record 0 goes to index 2 and its originals
  // start at 5.
  CopyTrackRecords(first, PoolExtents{}, combined, 0);
  CopyTrackRecords(further, a, combined, firstCount);
  // This must come last, as first refers to the record held by accumulated and is still read by
  // the copying above.
  accumulated.Replace(combined);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Debug reports

bool LXUtils::DebugReportStart(const std::string& fileName, bool includeSession) {
  LX_DEBUG_report_start_o_t options;
  // The defaults go in before the fields below, which they would otherwise overwrite.
  LX_DEBUG_report_start_o_m(&options);
  options.o_t_version = 4;
  options.report_calls = 1;
  options.report_results = 1;
  options.session_content = includeSession ? LX_DEBUG_report_session_c : LX_DEBUG_report_plain_c;
  options.report_form = LX_DEBUG_report_xml_c;
  return LX_DEBUG_report_start(fileName.c_str(), &options) == 0;
}

bool LXUtils::DebugReportStop() { return LX_DEBUG_report_stop() == 0; }

// Only 1 counts as true; any other value gives false.
bool LXUtils::LogicalToBool(LX_LOGICAL_t value) { return value == 1; }

// ---------------------------------------------------------------------------------------------
// Kernel records, reports and the session

bool LXUtils::ReportRecordFree(LX_BCURVE_sf_t& record) {
  FreeKernel(record.vertex);
  FreeKernel(record.knot_mult);
  FreeKernel(record.knot);
  // Clearing the record leaves null pointers instead of released ones, so a second call does not
  // free the arrays twice.
  record = LX_BCURVE_sf_t{};
  return true;
}

bool LXUtils::ReportRecordFreeAll(LX_BSURF_sf_t& record) {
  FreeKernel(record.vertex);
  FreeKernel(record.u_knot_mult);
  FreeKernel(record.v_knot_mult);
  FreeKernel(record.u_knot);
  FreeKernel(record.v_knot);
  record = LX_BSURF_sf_t{};
  record.self_intersection = 0.0;
  return true;
}

// The null test comes first, so a null record never reaches the kernel; the two functions below
// work the same way.
bool LXUtils::LocalCheckFree(LX_TOPOL_local_r_s* record) {
  return !record || LX_TOPOL_local_r_f(record) == 0;
}

bool LXUtils::TrackingRecordFree(LX_TOPOL_track_r_s* record) {
  return !record || LX_TOPOL_track_r_f(record) == 0;
}

bool LXUtils::FaceClassifyDetailsFree(LX_FACE_classify_details_r_s* record) {
  return !record || LX_FACE_classify_details_r_f(record) == 0;
}

bool LXUtils::ReportClear(int32_t report) { return LX_REPORT_clear(report) == 0; }

bool LXUtils::ReportAsk(int32_t report, LX_REPORT_r_s& record) {
  return LX_REPORT_ask(report, &record) == 0;
}

// False means either that rollback is off or that the kernel could not be asked.
bool LXUtils::SessionIsRollbackOn() {
  LX_LOGICAL_t on = 0;
  return LX_SESSION_is_rollback_on(&on) == 0 && on == 1;
}

// The answer goes through locals, and on failure the caller's array stays unwritten, so the caller
// should set it beforehand.
void LXUtils::SessionAskKernelVersion(int32_t version[3]) {
  int major = 0;
  int minor = 0;
  int build = 0;
  if (LX_SESSION_ask_kernel_version(&major, &minor, &build) != 0) return;
  version[0] = major;
  version[1] = minor;
  version[2] = build;
}

// The precision itself is discarded; only the success of the call is answered, as a sign that a
// session is there.
bool LXUtils::SessionAskPrecision() {
  double precision = 0.0;
  return LX_SESSION_ask_precision(&precision) == 0;
}

void LXUtils::SessionAskParts(std::vector<int32_t>& parts) {
  // Needed because CopyAndFreeArray appends: without it, parts from an earlier call would remain.
  parts.clear();
  int count = 0;
  LX_TAG_t* tags = nullptr;
  // On failure any array handed back is still released, and the list stays empty, just as for a
  // session without parts.
  if (LX_SESSION_ask_parts(&count, &tags) != 0) {
    FreeKernel(tags);
    return;
  }
  CopyAndFreeArray(count, tags, &parts);
}

// ---------------------------------------------------------------------------------------------
// Kernel memory

void LXUtils::MemoryFree(void* memory) { FreeKernel(memory); }

}  // namespace ZEMUNIT015
