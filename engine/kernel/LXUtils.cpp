#include "kernel/LXUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include <zem/VersionedLX.h>

#include "foundation/NotBuilt.h"
#include "foundation/Predicates.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "kernel/CallJournal.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/ScopedPartition.h"

namespace ZEMUNIT015 {

namespace {

// Radius at or below which a scaled geometry would vanish.
constexpr double MinimumScaledRadius = LooseTolerance;

LX_VECTOR_t ToKernel(const Vec& v) {
  LX_VECTOR_t out;
  out.coord[0] = v.x;
  out.coord[1] = v.y;
  out.coord[2] = v.z;
  return out;
}

Vec ToVec(const LX_VECTOR_t& v) { return Vec(v.coord[0], v.coord[1], v.coord[2]); }

// The kernel's direction as it stands, without renormalising.
Dir AsStoredDir(const LX_VECTOR_t& v) {
  Dir d;
  d.x = v.coord[0];
  d.y = v.coord[1];
  d.z = v.coord[2];
  return d;
}

void FreeKernel(void* block) {
  if (block) LX_MEMORY_free(block);
}

void AppendAndFree(int32_t count, LX_TAG_t* tags, std::vector<int32_t>* out) {
  LXUtils::CopyAndFreeArray(count, tags, out);
}

// Appends the kernel's list of the tag to the vector and releases it; the list's length, 0 when
// the call fails.
int32_t AppendKernelList(LX_ERROR_t (*ask)(LX_TAG_t, int*, LX_TAG_t**), int32_t tag,
                         std::vector<int32_t>* out) {
  int n = 0;
  LX_TAG_t* tags = nullptr;
  if (ask(tag, &n, &tags) != 0) n = 0;
  AppendAndFree(n, tags, out);
  return n > 0 ? n : 0;
}

// The three lists of a mark answer, appended to the lists given and released.
void TakePmarkLists(LX_PMARK_lists_t& lists, std::vector<int32_t>* created,
                    std::vector<int32_t>* modified, std::vector<int32_t>* deleted) {
  if (created && lists.n_new > 0) created->reserve(created->size() + lists.n_new);
  AppendAndFree(lists.n_new, lists.new_entities, created);
  if (modified && lists.n_modified > 0) modified->reserve(modified->size() + lists.n_modified);
  AppendAndFree(lists.n_modified, lists.modified, modified);
  if (deleted && lists.n_deleted > 0) deleted->reserve(deleted->size() + lists.n_deleted);
  AppendAndFree(lists.n_deleted, lists.deleted, deleted);
  lists = LX_PMARK_lists_t{};
}

void ReleasePmarkLists(LX_PMARK_lists_t& lists) {
  TakePmarkLists(lists, nullptr, nullptr, nullptr);
}

LX_LOGICAL_t BoolToLogicalValue(bool value) { return value ? 1 : 0; }

LX_TRANSF_sf_t ToMatrixRecord(const Xform& x) {
  LX_TRANSF_sf_t m;
  Xform::ToMatrix4x4(x, &m.matrix[0][0]);
  return m;
}

void AppendLine(std::string& text, const char* label, const std::string& values) {
  text += label;
  text += values;
  text += "\n";
}

// "pos" and, with a transform, "POS" lines.
void AppendPositionLines(std::string& text, const char* label, const char* movedLabel, const Vec& p,
                         const Xform* transform) {
  std::string values;
  AppendLine(text, label, FormatPositionText(values, p.x, p.y, p.z, nullptr));
  if (!transform) return;
  values.clear();
  AppendLine(text, movedLabel, FormatPositionText(values, p.x, p.y, p.z, transform));
}

void AppendDirectionLines(std::string& text, const char* label, const char* movedLabel,
                          const Vec& d, const Xform* transform) {
  std::string values;
  AppendLine(text, label, FormatDirectionText(values, d.x, d.y, d.z, nullptr));
  if (!transform) return;
  values.clear();
  AppendLine(text, movedLabel, FormatDirectionText(values, d.x, d.y, d.z, transform));
}

void AppendValueLine(std::string& text, const char* label, double value) {
  AppendLine(text, label, FormatString("%.16g", value));
}

// The end of the stretch of a pool that a list uses, 0 for a list outside the pool.
int32_t ListEnd(const int* pool, const int* list, int32_t count) {
  if (!pool || !list || count < 1) return 0;
  return static_cast<int32_t>(list - pool) + count;
}

struct PoolExtents {
  int32_t originals = 0;
  int32_t classes = 0;
  int32_t products = 0;
};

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

int* Repoint(int* list, const int* oldPool, int* newPool, int32_t shift) {
  if (!list || !oldPool || !newPool) return nullptr;
  return newPool + shift + (list - oldPool);
}

void CopyTrackRecords(const LX_TOPOL_track_r_s& from, const PoolExtents& shift,
                      LX_TOPOL_track_r_s& to, int32_t at) {
  for (int i = 0; from.track_records && i < from.n_track_records; ++i) {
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

LXUtils::~LXUtils() { m_ellipseDataCache.reset(); }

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

void LXUtils::CopyAndFreeArray(int32_t count, int32_t* array, std::vector<int32_t>* out) {
  if (out && array && count > 0) out->insert(out->end(), array, array + count);
  FreeKernel(array);
}

bool LXUtils::CombineTrackResults(ScopedKernelRecord<LX_TOPOL_track_r_s>& accumulated,
                                  const LX_TOPOL_track_r_s& further) {
  if (further.n_track_records < 1 || !further.track_records) return true;
  const LX_TOPOL_track_r_s& first = accumulated.Get();
  const PoolExtents a = ExtentsOf(first);
  const PoolExtents b = ExtentsOf(further);

  LX_TOPOL_track_r_s combined{};
  const int32_t firstCount = first.track_records ? std::max(first.n_track_records, 0) : 0;
  const int32_t count = firstCount + further.n_track_records;
  void* records = nullptr;
  const bool built =
      JoinPools(first.pool_1, a.originals, further.pool_1, b.originals, &combined.pool_1) &&
      JoinPools(first.pool_2, a.classes, further.pool_2, b.classes, &combined.pool_2) &&
      JoinPools(first.pool_3, a.products, further.pool_3, b.products, &combined.pool_3) &&
      LX_MEMORY_alloc(static_cast<int>(count * sizeof(LX_TOPOL_track_record_r_s)), &records) == 0 &&
      records;
  if (!built) {
    FreeKernel(records);
    LX_TOPOL_track_r_f(&combined);
    return false;
  }
  combined.track_records = static_cast<LX_TOPOL_track_record_r_s*>(records);
  combined.n_track_records = count;
  CopyTrackRecords(first, PoolExtents{}, combined, 0);
  CopyTrackRecords(further, a, combined, firstCount);
  accumulated.Replace(combined);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Debug reports

bool LXUtils::DebugReportStart(const std::string& fileName, bool includeSession) {
  LX_DEBUG_report_start_o_t options;
  LX_DEBUG_report_start_o_m(&options);
  options.o_t_version = 4;
  options.report_calls = 1;
  options.report_results = 1;
  options.session_content = includeSession ? LX_DEBUG_report_session_c : LX_DEBUG_report_plain_c;
  options.report_form = LX_DEBUG_report_xml_c;
  return LX_DEBUG_report_start(fileName.c_str(), &options) == 0;
}

bool LXUtils::DebugReportStop() { return LX_DEBUG_report_stop() == 0; }

// ---------------------------------------------------------------------------------------------
// Application items, attribute definitions and attributes

int32_t LXUtils::AppitemCreate(void* pointer) {
  LX_TAG_t item = 0;
  if (LX_APPITEM_create(pointer, &item) != 0) return 0;
  return item;
}

void* LXUtils::AppitemAsk(int32_t item) {
  void* pointer = nullptr;
  if (LX_APPITEM_ask(item, &pointer) != 0) return nullptr;
  return pointer;
}

bool LXUtils::AppitemIs(int32_t tag) {
  LX_LOGICAL_t isItem = 1;
  LX_APPITEM_is(tag, &isItem);
  return isItem != 0;
}

void LXUtils::AppitemDelete(int32_t item) { LX_APPITEM_delete(1, &item); }

void LXUtils::AppitemDeleteAll(const std::vector<int32_t>& items) {
  LX_APPITEM_delete(static_cast<int>(items.size()), items.empty() ? nullptr : items.data());
}

int32_t LXUtils::AttdefCreate(const LX_ATTDEF_sf_t& definition) {
  LX_TAG_t attdef = 0;
  if (LX_ATTDEF_create_2(&definition, &attdef) != 0) return 0;
  return attdef;
}

int32_t LXUtils::AttdefFind(const char* name) {
  LX_TAG_t attdef = 0;
  if (LX_ATTDEF_find(name, &attdef) != 0) return 0;
  return attdef;
}

bool LXUtils::AttdefRegisterCallbacks(int32_t attdef, const LX_ATTDEF_callbacks_t& callbacks,
                                      bool replace) {
  LX_ATTDEF_register_cb_o_t options;
  LX_ATTDEF_register_cb_o_m(&options);
  options.o_t_version = 1;
  options.registration = replace ? LX_ATTDEF_cb_replace_c : LX_ATTDEF_cb_keep_c;
  return LX_ATTDEF_register_cb(attdef, &callbacks, &options) == 0;
}

bool LXUtils::AttdefSetCallbackFlags(int32_t attdef, const LX_ATTDEF_callback_flags_t& flags) {
  return LX_ATTDEF_set_callback_flags(attdef, &flags) == 0;
}

bool LXUtils::AttribCreateEmpty(int32_t owner, int32_t attdef, int32_t& attrib) {
  attrib = 0;
  return LX_ATTRIB_create_empty(owner, attdef, &attrib) == 0;
}

int32_t LXUtils::AttribAskAttdef(int32_t attrib) {
  LX_TAG_t attdef = 0;
  if (LX_ATTRIB_ask_attdef(attrib, &attdef) != 0) return 0;
  return attdef;
}

int32_t LXUtils::AttribAskOwner(int32_t attrib) {
  LX_TAG_t owner = 0;
  if (LX_ATTRIB_ask_owner(attrib, &owner) != 0) return 0;
  return owner;
}

bool LXUtils::AttribAskNthInt(int32_t attrib, int32_t field, int32_t index, int32_t& value) {
  int answer = 0;
  if (LX_ATTRIB_ask_nth_int(attrib, field, index, &answer) != 0) return false;
  value = answer;
  return true;
}

bool LXUtils::AttribAskInts(int32_t attrib, int32_t field, std::vector<int32_t>& values) {
  int n = 0;
  int* array = nullptr;
  const bool ok = LX_ATTRIB_ask_ints(attrib, field, &n, &array) == 0;
  CopyAndFreeArray(n, array, ok ? &values : nullptr);
  return ok;
}

bool LXUtils::AttribAskNamedInts(int32_t attrib, const char* field, std::vector<int32_t>& values) {
  values.clear();
  int n = 0;
  int* array = nullptr;
  const bool ok = LX_ATTRIB_ask_named_ints(attrib, field, &n, &array) == 0;
  CopyAndFreeArray(n, array, ok ? &values : nullptr);
  return ok;
}

bool LXUtils::AttribAskNamedDoubles(int32_t attrib, const char* field,
                                    std::vector<double>& values) {
  values.clear();
  int n = 0;
  double* array = nullptr;
  const bool ok = LX_ATTRIB_ask_named_doubles(attrib, field, &n, &array) == 0;
  if (ok && array && n > 0) values.assign(array, array + n);
  FreeKernel(array);
  return ok;
}

int32_t LXUtils::AttribAskNamedPointers(int32_t attrib, const char* field,
                                        std::vector<void*>& values) {
  int n = 0;
  void** array = nullptr;
  const bool ok = LX_ATTRIB_ask_named_pointers(attrib, field, &n, &array) == 0;
  int32_t count = 0;
  if (ok && array && n > 0) {
    values.reserve(values.size() + n);
    values.insert(values.end(), array, array + n);
    count = n;
  }
  FreeKernel(array);
  return count;
}

std::string LXUtils::AttribAskNamedString(int32_t attrib, const char* field) {
  char* string = nullptr;
  const bool ok = LX_ATTRIB_ask_named_string(attrib, field, &string) == 0;
  std::string out = ok && string ? std::string(string) : std::string();
  FreeKernel(string);
  return out;
}

bool LXUtils::AttribSetInts(int32_t attrib, int32_t field, int32_t count, const int32_t* values) {
  return LX_ATTRIB_set_ints(attrib, field, count, values) == 0;
}

bool LXUtils::AttribSetInts(int32_t attrib, int32_t field, const std::vector<int32_t>& values) {
  return AttribSetInts(attrib, field, static_cast<int32_t>(values.size()),
                       values.empty() ? nullptr : values.data());
}

bool LXUtils::AttribSetDoubles(int32_t attrib, int32_t field, int32_t count, const double* values) {
  return LX_ATTRIB_set_doubles(attrib, field, count, values) == 0;
}

bool LXUtils::AttribSetNamedPointers(int32_t attrib, const char* field,
                                     const std::vector<void*>& values) {
  return LX_ATTRIB_set_named_pointers(attrib, field, static_cast<int>(values.size()),
                                      values.empty() ? nullptr : values.data()) == 0;
}

bool LXUtils::AttribSetNamedString(int32_t attrib, const char* field, const char* text) {
  return LX_ATTRIB_set_named_string(attrib, field, text) == 0;
}

namespace {

// Reads one field of the source and writes it to the target; the read's code when it failed,
// else the write's.
template <typename T, typename Ask, typename Set>
int32_t CopyCountedField(int32_t source, int32_t target, int field, Ask ask, Set set) {
  int n = 0;
  T* values = nullptr;
  int32_t code = ask(source, field, &n, &values);
  if (code == 0) code = set(target, field, n, values);
  FreeKernel(values);
  return code;
}

template <typename T, typename Ask, typename Set>
int32_t CopyStringField(int32_t source, int32_t target, int field, Ask ask, Set set) {
  T* text = nullptr;
  int32_t code = ask(source, field, &text);
  if (code == 0) code = set(target, field, text);
  FreeKernel(text);
  return code;
}

}  // namespace

int32_t LXUtils::AttribCopy(int32_t source, int32_t newOwner) {
  LX_TAG_t attdef = 0;
  int32_t code = LX_ATTRIB_ask_attdef(source, &attdef);
  if (code != 0) return code;
  LX_TAG_t target = 0;
  code = LX_ATTRIB_create_empty(newOwner, attdef, &target);
  if (code != 0) return code;
  LX_ATTDEF_desc_t description{};
  code = LX_ATTDEF_ask(attdef, &description);
  if (code != 0) return code;

  int32_t last = 0;
  for (int field = 0; description.field_types && field < description.n_fields; ++field) {
    switch (description.field_types[field]) {
      case LX_ATTRIB_field_integer_c:
        last = CopyCountedField<int>(source, target, field, LX_ATTRIB_ask_ints, LX_ATTRIB_set_ints);
        break;
      case LX_ATTRIB_field_real_c:
        last = CopyCountedField<double>(source, target, field, LX_ATTRIB_ask_doubles,
                                        LX_ATTRIB_set_doubles);
        break;
      case LX_ATTRIB_field_string_c:
        last = CopyStringField<char>(source, target, field, LX_ATTRIB_ask_string,
                                     LX_ATTRIB_set_string);
        break;
      case LX_ATTRIB_field_vector_c:
      case LX_ATTRIB_field_coordinate_c:
      case LX_ATTRIB_field_direction_c:
        last = CopyCountedField<LX_VECTOR_t>(source, target, field, LX_ATTRIB_ask_vectors,
                                             LX_ATTRIB_set_vectors);
        break;
      case LX_ATTRIB_field_axis_c:
        last = CopyCountedField<LX_AXIS1_sf_t>(source, target, field, LX_ATTRIB_ask_axes,
                                               LX_ATTRIB_set_axes);
        break;
      case LX_ATTRIB_field_pointer_c:
        last = CopyCountedField<void*>(source, target, field, LX_ATTRIB_ask_pointers,
                                       LX_ATTRIB_set_pointers);
        break;
      case LX_ATTRIB_field_ustring_c:
        last = CopyStringField<char16_t>(source, target, field, LX_ATTRIB_ask_ustring,
                                         LX_ATTRIB_set_ustring);
        break;
      default:
        break;
    }
  }
  LX_ATTDEF_desc_r_f(&description);
  return last;
}

// ---------------------------------------------------------------------------------------------
// Entities

bool LXUtils::EntityIs(int32_t tag) {
  LX_LOGICAL_t isEntity = 0;
  return LX_ENTITY_is(tag, &isEntity) == 0 && isEntity;
}

int32_t LXUtils::EntityAskClass(int32_t tag) {
  if (!EntityIs(tag)) return LX_CLASS_null;
  int classCode = LX_CLASS_null;
  if (LX_ENTITY_ask_class(tag, &classCode) != 0) return LX_CLASS_null;
  if (classCode != LX_CLASS_circle) return classCode;
  return GetEllipseDataCache()->AskFirstAttrib(tag) != 0 ? LX_CLASS_ellipse : LX_CLASS_circle;
}

bool LXUtils::EntityIsOfClass(int32_t tag, int32_t classCode) {
  return EntityAskClass(tag) == classCode;
}

bool LXUtils::EntityIsVertex(int32_t tag) { return EntityIsOfClass(tag, LX_CLASS_vertex); }
bool LXUtils::EntityIsEdge(int32_t tag) { return EntityIsOfClass(tag, LX_CLASS_edge); }
bool LXUtils::EntityIsFace(int32_t tag) { return EntityIsOfClass(tag, LX_CLASS_face); }
bool LXUtils::EntityIsBody(int32_t tag) { return EntityIsOfClass(tag, LX_CLASS_body); }

bool LXUtils::EntityIsVertexEdgeOrFace(int32_t tag) {
  const int32_t classCode = EntityAskClass(tag);
  return classCode == LX_CLASS_vertex || classCode == LX_CLASS_edge || classCode == LX_CLASS_face;
}

bool LXUtils::EntityIsTopol(int32_t tag) {
  LX_LOGICAL_t answer = 0;
  return LX_ENTITY_is_topol(tag, &answer) == 0 && answer;
}

bool LXUtils::EntityIsGeom(int32_t tag) {
  LX_LOGICAL_t answer = 0;
  return LX_ENTITY_is_geom(tag, &answer) == 0 && answer;
}

bool LXUtils::EntityIsCurve(int32_t tag) {
  LX_LOGICAL_t answer = 0;
  LX_ENTITY_is_curve(tag, &answer);
  return answer == 1;
}

bool LXUtils::EntityIsSurf(int32_t tag) {
  LX_LOGICAL_t answer = 0;
  LX_ENTITY_is_surf(tag, &answer);
  return answer == 1;
}

bool LXUtils::EntityIsPlanarFace(int32_t tag) {
  return EntityAskClass(tag) == LX_CLASS_face && EntityAskGeometryClass(tag) == LX_CLASS_plane;
}

bool LXUtils::EntityIsSimpleGeom(int32_t tag, bool checkInUse) {
  const int32_t classCode = EntityAskClass(tag);
  if (!ClassIsSimpleGeometry(classCode)) return false;
  if (!checkInUse) return true;
  switch (classCode) {
    case LX_CLASS_point: {
      LX_TAG_t vertex = 0;
      LX_POINT_ask_vertex(tag, &vertex);
      return vertex == 0;
    }
    case LX_CLASS_line:
    case LX_CLASS_circle: {
      int n = 0;
      LX_TAG_t* edges = nullptr;
      LX_CURVE_ask_edges(tag, &n, &edges);
      FreeKernel(edges);
      return n == 0;
    }
    case LX_CLASS_plane:
    case LX_CLASS_cyl:
    case LX_CLASS_cone:
    case LX_CLASS_sphere:
    case LX_CLASS_torus: {
      int n = 0;
      LX_TAG_t* faces = nullptr;
      LX_SURF_ask_faces(tag, &n, &faces);
      FreeKernel(faces);
      return n == 0;
    }
    default:
      return true;
  }
}

bool LXUtils::EntityAskGeomCategory(int32_t tag) {
  int category = LX_GEOM_category_classic_c;
  if (EntityIsTopol(tag)) {
    LX_TOPOL_categorise_geom_o_t options;
    LX_TOPOL_categorise_geom_o_m(&options);
    options.o_t_version = 1;
    options.option = LX_GEOM_categorise_option_c;
    if (LX_TOPOL_categorise_geom(tag, &options, 0, &category) != 0) return false;
  } else if (EntityIsGeom(tag)) {
    LX_GEOM_ask_geom_category_o_t options;
    LX_GEOM_ask_geom_category_o_m(&options);
    if (LX_GEOM_ask_geom_category(tag, &options, &category) != 0) return false;
  } else {
    return false;
  }
  return category == LX_GEOM_category_mesh_c;
}

bool LXUtils::BodyIsOfType5604(int32_t tag) {
  if (EntityAskClass(tag) != LX_CLASS_body) return false;
  int bodyType = 0;
  return LX_BODY_ask_type(tag, &bodyType) == 0 && bodyType == LX_BODY_type_wire_c;
}

bool LXUtils::FaceBodyIsOfType5602(int32_t tag) {
  if (EntityAskClass(tag) != LX_CLASS_face) return false;
  const ZEMBody body = ZEMBody::FromEntity(tag);
  return body.IsValid() && body.IsOfType5602();
}

int32_t LXUtils::TopolAskGeometry(int32_t tag) {
  LX_TAG_t geometry = 0;
  LX_LOGICAL_t orientation = 1;
  LX_INTERVAL_t interval{};
  switch (EntityAskClass(tag)) {
    case LX_CLASS_vertex:
      if (LX_VERTEX_ask_point(tag, &geometry) != 0) return 0;
      return geometry;
    case LX_CLASS_edge:
      if (LX_EDGE_ask_geometry(tag, 0, &geometry, &orientation, &interval) != 0) return 0;
      return geometry;
    case LX_CLASS_face:
      if (LX_FACE_ask_surf(tag, &geometry) != 0) return 0;
      return geometry;
    case LX_CLASS_fin:
      if (LX_FIN_ask_geometry(tag, &geometry, &orientation, &interval) != 0) return 0;
      return geometry;
    default:
      return 0;
  }
}

int32_t LXUtils::TopolAskGeometryClass(int32_t tag) {
  const int32_t topolClass = EntityAskClass(tag);
  if (topolClass != LX_CLASS_vertex && topolClass != LX_CLASS_edge && topolClass != LX_CLASS_face &&
      topolClass != LX_CLASS_fin)
    return LX_CLASS_null;
  const int32_t geometry = TopolAskGeometry(tag);
  if (geometry == 0) return LX_CLASS_null;
  if (topolClass == LX_CLASS_vertex) return LX_CLASS_point;
  if (topolClass == LX_CLASS_face) return EntityAskClass(geometry);
  int curveClass = LX_CLASS_null;
  if (LX_ENTITY_ask_class(geometry, &curveClass) != 0) return LX_CLASS_null;
  if (curveClass == LX_CLASS_circle || curveClass == LX_CLASS_ellipse)
    return GetEllipseDataCache()->AskClass(geometry, curveClass);
  return curveClass;
}

int32_t LXUtils::EntityAskGeometry(int32_t tag) {
  if (EntityIsTopol(tag)) return TopolAskGeometry(tag);
  LX_LOGICAL_t isGeom = 0;
  if (LX_ENTITY_is_geom(tag, &isGeom) != 0) return LX_CLASS_null;
  return isGeom ? tag : LX_CLASS_null;
}

int32_t LXUtils::EntityAskGeometryClass(int32_t tag) {
  if (EntityIsTopol(tag)) return TopolAskGeometryClass(tag);
  if (EntityIsGeom(tag)) return EntityAskClass(tag);
  return LX_CLASS_null;
}

bool LXUtils::EntityGeometryIsCoincident(int32_t a, int32_t b) {
  LX_LOGICAL_t coincident = 0;
  return LX_GEOM_is_coincident(EntityAskGeometry(a), EntityAskGeometry(b), &coincident) == 0 &&
         coincident == 1;
}

bool LXUtils::TopolsShareGeometry(const std::vector<int32_t>& entities) {
  if (entities.size() < 2) return true;
  auto geometryOf = [this](int32_t tag) -> int32_t {
    if (EntityIsTopol(tag)) return TopolAskGeometry(tag);
    if (EntityIsGeom(tag)) return tag;
    return LX_CLASS_null;
  };
  const int32_t first = geometryOf(entities.front());
  for (size_t i = 1; i < entities.size(); ++i) {
    LX_LOGICAL_t coincident = 0;
    if (LX_GEOM_is_coincident(first, geometryOf(entities[i]), &coincident) != 0 || coincident != 1)
      return false;
  }
  return true;
}

bool LXUtils::GeomFindTransformTo(int32_t a, int32_t b, const Xform& transform, bool& coincident,
                                  bool deleteCopy) {
  coincident = false;
  const int32_t classCode = EntityAskGeometryClass(a);
  if (classCode != EntityAskGeometryClass(b)) return true;

  int32_t geometryA = 0, geometryB = 0;
  Vec pa, pb;
  Dir da, db;
  double ra = 0.0, rb = 0.0, ha = 0.0, hb = 0.0, ma = 0.0, mb = 0.0;
  GetAnalyticData(a, &geometryA, nullptr, &pa, &da, &ra, &ha, &ma, nullptr, nullptr);
  GetAnalyticData(b, &geometryB, nullptr, &pb, &db, &rb, &hb, &mb, nullptr, nullptr);
  if (classCode >= LX_CLASS_plane && classCode <= LX_CLASS_torus) {
    AreSurfacesCoincidentAfterXform(classCode, pa, da, ra, ha, ma, pb, db, rb, hb, mb, transform,
                                    coincident);
    return true;
  }

  int32_t copy = 0;
  bool compared = false;
  const bool copyIsGeom =
      GeomTransform(EntityAskGeometry(b), transform, copy) && copy != 0 && EntityIsGeom(copy);
  if (copyIsGeom) {
    LX_LOGICAL_t answer = 0;
    coincident = LX_GEOM_is_coincident(EntityAskGeometry(a), copy, &answer) == 0 && answer == 1;
    compared = true;
  }
  if (!deleteCopy) return compared;
  const bool deleted = copyIsGeom && EntityDelete(copy);
  return deleted && compared;
}

int32_t LXUtils::EntityAskIdentifier(int32_t tag) {
  if (!EntityIs(tag)) return 0;
  int identifier = 0;
  if (LX_ENTITY_ask_identifier(tag, &identifier) != 0) return 0;
  return identifier;
}

int32_t LXUtils::EntityAskPartition(int32_t tag) {
  LX_TAG_t partition = 0;
  LX_ENTITY_ask_partition(tag, &partition);
  return partition;
}

bool LXUtils::EntityAskAttribs(int32_t tag, int32_t attdef, std::vector<int32_t>& attribs) {
  attribs.clear();
  if (!EntityIs(tag)) return false;
  int n = 0;
  LX_TAG_t* array = nullptr;
  const bool ok = LX_ENTITY_ask_attribs(tag, attdef, &n, &array) == 0;
  CopyAndFreeArray(n, array, ok ? &attribs : nullptr);
  return ok;
}

int32_t LXUtils::EntityAskFirstAttrib(int32_t tag, int32_t attdef) {
  LX_TAG_t attrib = 0;
  if (LX_ENTITY_ask_first_attrib(tag, attdef, &attrib) != 0) return 0;
  return attrib;
}

void LXUtils::EntityAskOwningGroups(int32_t tag, std::vector<int32_t>& groups) {
  if (!EntityIs(tag)) return;
  int n = 0;
  LX_TAG_t* array = nullptr;
  const bool ok = LX_ENTITY_ask_owning_groups(tag, &n, &array) == 0;
  CopyAndFreeArray(n, array, ok ? &groups : nullptr);
}

int32_t LXUtils::EntityFindOwningGroupWithAttrib(int32_t tag, int32_t attdef) {
  std::vector<int32_t> groups;
  EntityAskOwningGroups(tag, groups);
  for (const int32_t group : groups) {
    int n = 0;
    LX_TAG_t* attribs = nullptr;
    const bool ok = LX_ENTITY_ask_attribs(group, attdef, &n, &attribs) == 0;
    FreeKernel(attribs);
    if (ok && n == 1) return group;
  }
  return 0;
}

int32_t LXUtils::EntityCopy(int32_t tag) {
  LX_TAG_t copy = 0;
  if (LX_ENTITY_copy(tag, &copy) != 0) return 0;
  EllipseDataCache* cache = GetEllipseDataCache();
  EllipseData data;
  if (cache->Read(tag, data)) cache->Write(copy, data);
  return copy;
}

bool LXUtils::EntityDelete(int32_t tag) {
  if (EntityIs(tag) && EntityIsCurve(tag)) {
    const ZEMBody carrier = GetEllipseDataCache()->CarrierBody(tag);
    if (carrier.IsValid()) return EntityDelete(carrier.GetTag());
  }
  if (tag == 0) return false;
  return LX_ENTITY_delete(1, &tag) == 0;
}

bool LXUtils::EntityDeleteAll(const std::vector<int32_t>& tags) {
  if (tags.empty()) return true;
  return LX_ENTITY_delete(static_cast<int>(tags.size()), tags.data()) == 0;
}

// ---------------------------------------------------------------------------------------------
// Ellipse data, fins, geometry and parts

bool LXUtils::EntityCopyEllipseData(int32_t source, int32_t target, bool deleteSource) {
  EllipseDataCache* cache = GetEllipseDataCache();
  EllipseData data;
  if (cache->Read(source, data) && cache->Write(target, data) && deleteSource)
    EntityDelete(cache->AskFirstAttrib(source));
  return true;
}

void LXUtils::EllipseAsk(int32_t curve, Dir& direction, Dir& referenceDirection, Vec& centre,
                         double& minorRadius, double& radius) {
  GetEllipseDataCache()->Describe(curve, nullptr, &centre, &direction, &referenceDirection, &radius,
                                  &minorRadius, nullptr);
}

int32_t LXUtils::FinAskEdge(int32_t fin) {
  LX_TAG_t edge = 0;
  return LX_FIN_ask_edge(fin, &edge) == 0 ? edge : 0;
}

int32_t LXUtils::FinAskFace(int32_t fin) {
  LX_TAG_t face = 0;
  return LX_FIN_ask_face(fin, &face) == 0 ? face : 0;
}

int32_t LXUtils::FinAskLoop(int32_t fin) {
  LX_TAG_t loop = 0;
  return LX_FIN_ask_loop(fin, &loop) == 0 ? loop : 0;
}

int32_t LXUtils::FinAskNextInLoop(int32_t fin) {
  LX_TAG_t next = 0;
  return LX_FIN_ask_next_in_loop(fin, &next) == 0 ? next : 0;
}

int32_t LXUtils::FinAskPreviousInLoop(int32_t fin) {
  LX_TAG_t previous = 0;
  return LX_FIN_ask_previous_in_loop(fin, &previous) == 0 ? previous : 0;
}

bool LXUtils::FinIsPositive(int32_t fin) {
  LX_LOGICAL_t positive = 0;
  return LX_FIN_is_positive(fin, &positive) == 0 && positive == 1;
}

bool LXUtils::FinIsPositiveInFace(int32_t face, int32_t edge) {
  std::vector<int32_t> fins;
  EdgeAskFins(edge, fins);
  if (fins.empty()) return false;
  int32_t fin = fins[0];
  if (FinAskFace(fin) != face) {
    // An edge of the face has its fin there among the first two; anything else is no answer.
    if (fins.size() < 2) return false;
    fin = fins[1];
  }
  return FinIsPositive(fin);
}

bool LXUtils::FinIsPositiveInOrientedFace(int32_t face, int32_t edge) {
  const bool positive = FinIsPositiveInFace(face, edge);
  return TopolHasSameSense(edge) ? positive : !positive;
}

int32_t LXUtils::SurfEvalUVBoxGrid(int32_t surface, std::vector<Vec>& points) {
  LX_UVBOX_t box{};
  if (LX_SURF_ask_uvbox(surface, &box) != 0) return 0;
  const double corners[4][2] = {{box.param[0], box.param[1]},
                                {box.param[0], box.param[3]},
                                {box.param[2], box.param[1]},
                                {box.param[2], box.param[3]}};
  for (const auto& corner : corners) {
    LX_UV_t uv;
    uv.param[0] = corner[0];
    uv.param[1] = corner[1];
    LX_VECTOR_t p{};
    if (LX_SURF_eval(surface, uv, 0, 0, 0, &p) != 0) return 0;
    points.push_back(ToVec(p));
  }
  return 1;
}

bool LXUtils::EntityIsAnalyticGeom(int32_t tag) {
  if (!EntityIsGeom(tag)) return false;
  const int32_t classCode = EntityAskClass(tag);
  return classCode >= LX_CLASS_plane && classCode <= LX_CLASS_torus;
}

bool LXUtils::GeomAskUsers(int32_t geometry, std::vector<int32_t>* users) {
  int n = 0;
  LX_TAG_t* array = nullptr;
  if (EntityIsSurf(geometry)) {
    if (LX_SURF_ask_faces(geometry, &n, &array) != 0) n = 0;
  } else if (EntityIsCurve(geometry)) {
    if (LX_CURVE_ask_edges_nmnl(geometry, &n, &array) != 0) n = 0;
  } else if (EntityAskClass(geometry) == LX_CLASS_point) {
    LX_TAG_t vertex = 0;
    if (LX_POINT_ask_vertex(geometry, &vertex) == 0 && vertex != 0) {
      if (users) users->assign(1, vertex);
      return true;
    }
    if (users) users->clear();
    return false;
  }
  if (users) users->clear();
  CopyAndFreeArray(n, array, users);
  return n > 0;
}

namespace {

bool TransformGeometries(const std::vector<int32_t>& geometries, int32_t transform, int mode,
                         std::vector<int32_t>* results) {
  LX_GEOM_transform_o_t options;
  LX_GEOM_transform_o_m(&options);
  options.o_t_version = 1;
  options.mode = mode;
  options.flag1 = 1;
  options.flag2 = 1;
  int n = 0;
  LX_TAG_t* array = nullptr;
  const bool ok = LX_GEOM_transform_2(static_cast<int>(geometries.size()),
                                      geometries.empty() ? nullptr : geometries.data(), transform,
                                      &options, &n, &array) == 0;
  if (ok && results) results->clear();
  LXUtils::CopyAndFreeArray(n, array, ok ? results : nullptr);
  return ok;
}

}  // namespace

bool LXUtils::GeomTransformAll(const std::vector<int32_t>& geometries, int32_t transform,
                               std::vector<int32_t>& results) {
  return TransformGeometries(geometries, transform, LX_GEOM_transform_copy_c, &results);
}

bool LXUtils::GeomTransformForModel(const std::vector<int32_t>& geometries, int32_t transform) {
  return TransformGeometries(geometries, transform, LX_GEOM_transform_in_place_c, nullptr);
}

bool LXUtils::GeomTransformOne(int32_t geometry, int32_t transform) {
  return GeomTransformForModel(std::vector<int32_t>{geometry}, transform);
}

bool LXUtils::GeomTransform(int32_t geometry, const Xform& transform, int32_t& result) {
  const int32_t kernelTransform = TransfCreate(ToMatrixRecord(transform));
  if (kernelTransform == 0) return false;
  std::vector<int32_t> copies;
  const bool ok = GeomTransformAll(std::vector<int32_t>{geometry}, kernelTransform, copies) &&
                  copies.size() == 1;
  if (ok) result = copies.front();
  // Kept transforms would collect in the partition.
  LX_ENTITY_delete(1, &kernelTransform);
  return ok;
}

bool LXUtils::GeomIsCoincident(int32_t a, int32_t b) {
  LX_LOGICAL_t coincident = 0;
  return LX_GEOM_is_coincident(a, b, &coincident) == 0 && coincident == 1;
}

bool LXUtils::GeomsAreCoincident(const std::vector<int32_t>& geometries) {
  for (size_t i = 1; i < geometries.size(); ++i)
    if (!GeomIsCoincident(geometries.front(), geometries[i])) return false;
  return true;
}

bool LXUtils::GeomMoveToPart(int32_t geometry, const ZEMBody& target, int32_t* source,
                             bool deleteEmptiedSource) {
  const ZEMBody from = (source && *source != 0) ? ZEMBody(*source) : ZEMBody::FromEntity(geometry);
  if (!from.IsValid()) return AddGeomsToPart(target, geometry);

  EllipseDataCache* cache = GetEllipseDataCache();
  bool moved = false;
  if (cache->AskFirstAttrib(geometry) != 0) {
    EllipseData data;
    if (!cache->Read(geometry, data)) return false;
    const int32_t attrib = cache->AskFirstAttrib(geometry);
    if (attrib == 0 || !EntityDelete(attrib)) return false;
    moved = PartRemoveGeom(from.GetTag(), geometry) && AddGeomsToPart(target, geometry);
    // The data goes back on the geometry whatever happened, so a failed move loses nothing.
    const bool written = cache->Write(geometry, data);
    moved = moved && written;
  } else {
    moved = PartRemoveGeom(from.GetTag(), geometry) && AddGeomsToPart(target, geometry);
  }

  if (moved && deleteEmptiedSource && from.GetType() == LX_BODY_type_minimum_c) {
    int n = 0;
    LX_TAG_t* geometries = nullptr;
    const bool asked = LX_PART_ask_geoms(from.GetTag(), &n, &geometries) == 0;
    FreeKernel(geometries);
    if (asked && n == 0) {
      const int32_t body = from.GetTag();
      moved = LX_ENTITY_delete(1, &body) == 0;
      if (moved && source) *source = 0;
    }
  }
  return moved;
}

int32_t LXUtils::GetCurrentPartition() {
  LX_TAG_t partition = 0;
  return LX_SESSION_ask_curr_partition(&partition) == 0 ? partition : 0;
}

// ---------------------------------------------------------------------------------------------
// Analytic description

int32_t LXUtils::GetAnalyticData(int32_t tag, int32_t* geometryOut, const Xform* transform,
                                 Vec* position, Dir* direction, double* radius, double* halfAngle,
                                 double* minorRadius, Dir* referenceDirection, std::string* text) {
  int32_t geometry = 0;
  switch (EntityAskClass(tag)) {
    case LX_CLASS_vertex:
      LX_VERTEX_ask_point(tag, &geometry);
      break;
    case LX_CLASS_edge:
      LX_EDGE_ask_curve(tag, &geometry);
      break;
    case LX_CLASS_face:
      LX_FACE_ask_surf(tag, &geometry);
      break;
    default:
      break;
  }
  if (geometry == 0 && EntityIsGeom(tag)) geometry = tag;
  if (geometryOut) *geometryOut = geometry;
  if (geometry == 0) return 0;

  const int32_t classCode = EntityAskClass(geometry);
  if (!position && !direction && !radius && !halfAngle && !minorRadius && !referenceDirection &&
      !text)
    return classCode;

  // What the kernel record gives; written to the outputs given.
  Vec p;
  Dir d, ref;
  double r = 0.0, angle = 0.0, minor = 0.0;
  bool hasDir = false, hasRef = false, hasRadius = false, hasAngle = false, hasMinor = false;
  int32_t result = classCode;

  auto fromAxes = [&](const LX_AXIS2_sf_t& axes) {
    p = ToVec(axes.location);
    d = AsStoredDir(axes.axis);
    ref = AsStoredDir(axes.ref_direction);
    hasDir = hasRef = true;
  };

  bool describedByCache = false;
  // A geometry whose record cannot be read has no description.
  switch (classCode) {
    case LX_CLASS_point: {
      LX_POINT_sf_t sf{};
      if (LX_POINT_ask(geometry, &sf) != 0) return 0;
      p = ToVec(sf.position);
      break;
    }
    case LX_CLASS_line: {
      LX_LINE_sf_t sf{};
      if (LX_LINE_ask(geometry, &sf) != 0) return 0;
      p = ToVec(sf.basis_set.location);
      d = AsStoredDir(sf.basis_set.axis);
      hasDir = true;
      break;
    }
    case LX_CLASS_plane: {
      LX_PLANE_sf_t sf{};
      if (LX_PLANE_ask(geometry, &sf) != 0) return 0;
      fromAxes(sf.basis_set);
      break;
    }
    case LX_CLASS_cyl: {
      LX_CYL_sf_t sf{};
      if (LX_CYL_ask(geometry, &sf) != 0) return 0;
      fromAxes(sf.basis_set);
      r = sf.radius;
      hasRadius = true;
      break;
    }
    case LX_CLASS_cone: {
      LX_CONE_sf_t sf{};
      if (LX_CONE_ask(geometry, &sf) != 0) return 0;
      fromAxes(sf.basis_set);
      r = sf.radius;
      angle = sf.semi_angle;
      hasRadius = hasAngle = true;
      break;
    }
    case LX_CLASS_sphere: {
      LX_SPHERE_sf_t sf{};
      if (LX_SPHERE_ask(geometry, &sf) != 0) return 0;
      fromAxes(sf.basis_set);
      r = sf.radius;
      hasRadius = true;
      break;
    }
    case LX_CLASS_torus: {
      LX_TORUS_sf_t sf{};
      if (LX_TORUS_ask(geometry, &sf) != 0) return 0;
      fromAxes(sf.basis_set);
      r = sf.major_radius;
      minor = sf.minor_radius;
      hasRadius = hasMinor = true;
      break;
    }
    case LX_CLASS_circle:
    case LX_CLASS_ellipse: {
      Dir axis, reference;
      if (GetEllipseDataCache()->Describe(geometry, transform, &p, &axis, &reference, &r, &minor,
                                          text)) {
        d = axis;
        ref = reference;
        hasDir = hasRef = hasRadius = hasMinor = true;
        describedByCache = true;
        result = LX_CLASS_ellipse;
        break;
      }
      if (classCode == LX_CLASS_ellipse) return 0;
      LX_CIRCLE_sf_t sf{};
      if (LX_CIRCLE_ask(geometry, &sf) != 0) return 0;
      fromAxes(sf.basis_set);
      r = sf.radius;
      hasRadius = true;
      break;
    }
    default:
      return 0;
  }

  if (text && !describedByCache) {
    AppendPositionLines(*text, "    pos:    ", "    POS:    ", p, transform);
    if (hasDir) AppendDirectionLines(*text, "    dir:    ", "    DIR:    ", d, transform);
    if (hasRef) AppendDirectionLines(*text, "    refDir: ", "    refDIR: ", ref, transform);
    if (classCode == LX_CLASS_torus) {
      AppendValueLine(*text, "    maj:    ", r);
      AppendValueLine(*text, "    min:    ", minor);
    } else if (hasRadius) {
      AppendValueLine(*text, "    rad:    ", r);
    }
    if (hasAngle) AppendValueLine(*text, " 1/2Ang:    ", angle);
  }

  if (transform && !Xform::IsIdentity(*transform)) {
    p = Xform::TransformedPoint(*transform, p);
    if (hasDir) d = Xform::RotateDir(*transform, d);
    if (hasRef) ref = Xform::RotateDir(*transform, ref);
  }
  if (position) *position = p;
  if (direction && hasDir) *direction = d;
  if (referenceDirection && hasRef) *referenceDirection = ref;
  if (radius && hasRadius) *radius = r;
  if (halfAngle && hasAngle) *halfAngle = angle;
  if (minorRadius && hasMinor) *minorRadius = minor;
  return result;
}

// ---------------------------------------------------------------------------------------------
// Partitions and partition marks

int32_t LXUtils::PartitionCreateEmpty() {
  LX_TAG_t partition = 0;
  return LX_PARTITION_create_empty(&partition) == 0 ? partition : 0;
}

bool LXUtils::PartitionDelete(int32_t partition) {
  LX_PARTITION_delete_o_t options;
  LX_PARTITION_delete_o_m(&options);
  options.o_t_version = 1;
  options.delete_non_empty = 1;
  return LX_PARTITION_delete(partition, &options) == 0;
}

void LXUtils::PartitionSetCurrent(int32_t partition) { LX_PARTITION_set_current(partition); }

int32_t LXUtils::PartitionAskPmark(int32_t partition, bool* unchanged) {
  LX_TAG_t pmark = 0;
  LX_LOGICAL_t flag = 1;
  const bool ok = LX_PARTITION_ask_pmark(partition, &pmark, &flag) == 0;
  if (unchanged) *unchanged = ok ? flag != 0 : true;
  return ok ? pmark : 0;
}

bool LXUtils::PartitionAskGeoms(int32_t partition, std::vector<int32_t>& geometries) {
  geometries.clear();
  int n = 0;
  LX_TAG_t* array = nullptr;
  const bool ok = LX_PARTITION_ask_geoms(partition, &n, &array) == 0;
  CopyAndFreeArray(n, array, ok ? &geometries : nullptr);
  return ok;
}

int32_t LXUtils::PartitionMakePmark(int32_t partition, std::vector<int32_t>* created,
                                    std::vector<int32_t>* modified, std::vector<int32_t>* deleted,
                                    bool faces, bool edges, bool vertices) {
  int classes[3];
  int n = 0;
  if (faces) classes[n++] = LX_CLASS_face;
  if (edges) classes[n++] = LX_CLASS_edge;
  if (vertices) classes[n++] = LX_CLASS_vertex;
  const LX_PMARK_filter_t filter = {n, n > 0 ? classes : nullptr};

  LX_PARTITION_make_pmark_o_t options;
  LX_PARTITION_make_pmark_o_m(&options);
  options.o_t_version = 3;
  options.lists_since_previous = 1;
  options.want_new = BoolToLogical(created != nullptr);
  options.want_modified = BoolToLogical(modified != nullptr);
  options.want_deleted = BoolToLogical(deleted != nullptr);
  options.want_modified_attribs = BoolToLogical(modified != nullptr);
  options.new_filter = filter;
  options.modified_filter = filter;
  options.deleted_filter = filter;

  LX_TAG_t pmark = 0;
  LX_PMARK_lists_t lists{};
  if (LX_PARTITION_make_pmark_2(partition, &options, &pmark, &lists) != 0) {
    ReleasePmarkLists(lists);
    return 0;
  }
  TakePmarkLists(lists, created, modified, deleted);
  return pmark;
}

int32_t LXUtils::PmarkGoto(int32_t pmark, std::vector<int32_t>* created,
                           std::vector<int32_t>* modified, std::vector<int32_t>* deleted) {
  LX_PMARK_goto_o_t options;
  LX_PMARK_goto_o_m(&options);
  options.o_t_version = 6;
  options.restore_exactly = 1;
  options.want_new = BoolToLogical(created != nullptr);
  options.want_modified = BoolToLogical(modified != nullptr);
  options.want_deleted = BoolToLogical(deleted != nullptr);
  options.want_modified_attribs = BoolToLogical(modified != nullptr);
  options.new_filter = LX_PMARK_filter_t{0, nullptr};
  options.modified_filter = LX_PMARK_filter_t{0, nullptr};
  options.deleted_filter = LX_PMARK_filter_t{0, nullptr};
  options.goto_mode = LX_PMARK_goto_exact_c;

  LX_PMARK_lists_t lists{};
  if (LX_PMARK_goto_2(pmark, &options, &lists) != 0) {
    ReleasePmarkLists(lists);
    return 0;
  }
  TakePmarkLists(lists, created, modified, deleted);
  return 1;
}

bool LXUtils::PmarkAskEntities(int32_t pmark, std::vector<int32_t>* created,
                               std::vector<int32_t>* modified, std::vector<int32_t>* deleted) {
  LX_PMARK_ask_entities_o_t options;
  LX_PMARK_ask_entities_o_m(&options);
  options.o_t_version = 1;
  options.want_new = BoolToLogical(created != nullptr);
  options.want_modified = BoolToLogical(modified != nullptr);
  options.want_deleted = BoolToLogical(deleted != nullptr);

  LX_PMARK_lists_t lists{};
  if (LX_PMARK_ask_entities(pmark, &options, &lists) != 0) {
    ReleasePmarkLists(lists);
    return false;
  }
  TakePmarkLists(lists, created, modified, deleted);
  return true;
}

bool LXUtils::PmarkIs(int32_t tag) {
  LX_LOGICAL_t isPmark = 0;
  return LX_PMARK_is(tag, &isPmark) == 0 && isPmark;
}

bool LXUtils::PmarkDelete(int32_t pmark) {
  int n = 0;
  LX_TAG_t* notPmarks = nullptr;
  const bool ok = LX_PMARK_delete(1, &pmark, &n, &notPmarks) == 0;
  FreeKernel(notPmarks);
  return ok;
}

bool LXUtils::PmarkDeleteAll(const std::vector<int32_t>& pmarks) {
  int n = 0;
  LX_TAG_t* notPmarks = nullptr;
  const bool ok = LX_PMARK_delete(static_cast<int>(pmarks.size()),
                                  pmarks.empty() ? nullptr : pmarks.data(), &n, &notPmarks) == 0;
  FreeKernel(notPmarks);
  return ok && n == 0;
}

// ---------------------------------------------------------------------------------------------
// Topology and transforms

int32_t LXUtils::TopolAskOrientedGeometry(int32_t tag, bool& sense) {
  sense = true;
  LX_TAG_t geometry = 0;
  LX_LOGICAL_t orientation = 1;
  switch (EntityAskClass(tag)) {
    case LX_CLASS_edge: {
      LX_INTERVAL_t interval{};
      if (LX_EDGE_ask_geometry(tag, 0, &geometry, &orientation, &interval) != 0) return 0;
      break;
    }
    case LX_CLASS_face:
      if (LX_FACE_ask_oriented_surf(tag, &geometry, &orientation) != 0) return 0;
      break;
    default:
      return 0;
  }
  sense = orientation != 0;
  return geometry;
}

bool LXUtils::TopolHasSameSense(int32_t tag) {
  bool sense = true;
  TopolAskOrientedGeometry(tag, sense);
  return sense;
}

bool LXUtils::TopolCategoriseGeom(int32_t topol, int32_t value, int32_t* category) {
  LX_TOPOL_categorise_geom_o_t options;
  LX_TOPOL_categorise_geom_o_m(&options);
  options.o_t_version = 1;
  options.option = LX_GEOM_categorise_option_c;
  int answer = 0;
  if (LX_TOPOL_categorise_geom(topol, &options, value, &answer) != 0) return false;
  if (category) *category = answer;
  return true;
}

int32_t LXUtils::TransfCreate(const LX_TRANSF_sf_t& matrix) {
  LX_TAG_t transform = 0;
  return LX_TRANSF_create(&matrix, &transform) == 0 ? transform : 0;
}

int32_t LXUtils::TransfCreateTranslation(const Vec& translation) {
  const LX_VECTOR_t v = ToKernel(translation);
  LX_TAG_t transform = 0;
  return LX_TRANSF_create_translation(&v, &transform) == 0 ? transform : 0;
}

int32_t LXUtils::TransfCreateReflection(const Vec& planePoint, const Vec& normal) {
  const LX_VECTOR_t p = ToKernel(planePoint);
  const LX_VECTOR_t n = ToKernel(normal);
  LX_TAG_t transform = 0;
  return LX_TRANSF_create_reflection(&p, &n, &transform) == 0 ? transform : 0;
}

int32_t LXUtils::TransfCreateEqualScaleAt(double factor, const Vec& centre) {
  const LX_VECTOR_t c = ToKernel(centre);
  LX_TAG_t transform = 0;
  return LX_TRANSF_create_equal_scale(factor, &c, &transform) == 0 ? transform : 0;
}

int32_t LXUtils::TransfCreateEqualScale(int32_t entity, double radiusChange) {
  Vec position;
  double radius = 0.0;
  GetAnalyticData(entity, nullptr, nullptr, &position, nullptr, &radius, nullptr, nullptr, nullptr,
                  nullptr);
  // A geometry without a radius has no scale that changes it.
  if (radius + radiusChange < MinimumScaledRadius || radius == 0.0) return 0;
  return TransfCreateEqualScaleAt((radius + radiusChange) / radius, position);
}

bool LXUtils::TransfCreateTranslationFrom(int32_t transform, double factor, int32_t entity,
                                          int32_t& result) {
  Vec translation(0.0, 0.0, 0.0);
  if (!DoubleEqualTight(factor, 1.0)) {
    LX_TRANSF_sf_t matrix{};
    if (!TransfAsk(transform, matrix)) return false;
    const Vec t(matrix.matrix[0][3], matrix.matrix[1][3], matrix.matrix[2][3]);
    const double k = 1.0 / factor - 1.0;
    const Vec c(t.x / k, t.y / k, t.z / k);
    Vec p0(0.0, 0.0, 0.0);
    Dir n;
    n.x = n.y = n.z = 0.0;  // stays zero when the entity has no direction
    GetAnalyticData(entity, nullptr, nullptr, &p0, &n, nullptr, nullptr, nullptr, nullptr, nullptr);
    const double along = Vec::Dot(c - p0, n);
    const Vec q(c.x - along * n.x, c.y - along * n.y, c.z - along * n.z);
    const Vec qc = q - c;
    translation = Vec(qc.x * factor - qc.x, qc.y * factor - qc.y, qc.z * factor - qc.z);
  }
  result = TransfCreateTranslation(translation);
  return result != 0;
}

bool LXUtils::TransfAsk(int32_t transform, LX_TRANSF_sf_t& matrix) {
  LX_TRANSF_sf_t answer{};
  if (LX_TRANSF_ask(transform, &answer) != 0) return false;
  XformCopy(matrix, answer);
  return true;
}

bool LXUtils::TransfClassify(int32_t transform, double& scale) {
  scale = 0.0;
  LX_TRANSF_classify_o_t options;
  LX_TRANSF_classify_o_m(&options);
  options.o_t_version = 1;
  options.option = LX_TRANSF_classify_option_c;
  LX_TRANSF_classify_r_t result{};
  if (LX_TRANSF_classify(transform, &options, &result) != 0) return false;
  scale = result.scale;
  return true;
}

bool LXUtils::TransfIsScaled(int32_t transform) {
  LX_TRANSF_sf_t matrix;
  XformSetIdentity(matrix);
  TransfAsk(transform, matrix);
  return XformIsScaled(matrix);
}

bool LXUtils::XformIsScaled(const LX_TRANSF_sf_t& matrix) {
  return !DoubleEqualTight(matrix.matrix[3][3], 1.0);
}

bool LXUtils::XformIsIdentity(const LX_TRANSF_sf_t& matrix) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (!DoubleEqual(matrix.matrix[row][column], row == column ? 1.0 : 0.0)) return false;
  return true;
}

void LXUtils::XformSetIdentity(LX_TRANSF_sf_t& matrix) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) matrix.matrix[row][column] = row == column ? 1 : 0;
}

void LXUtils::XformCopy(LX_TRANSF_sf_t& out, const LX_TRANSF_sf_t& matrix) {
  std::memcpy(out.matrix, matrix.matrix, sizeof out.matrix);
}

int32_t LXUtils::TransfTransformTags(int32_t a, int32_t b) {
  LX_TAG_t transform = 0;
  return LX_TRANSF_transform(a, b, &transform) == 0 ? transform : 0;
}

namespace {

// The inverse of a reflection or rotation with its translation: R^-1 and -(R^-1 t).
Xform RigidInverse(const Xform& x) {
  Xform inverse;
  Xform::InverseRotation(x, inverse);
  const Vec t = Xform::RotateVec(inverse, Vec(x.t[0], x.t[1], x.t[2]));
  inverse.t[0] = -t.x;
  inverse.t[1] = -t.y;
  inverse.t[2] = -t.z;
  return inverse;
}

// The kernel transform of reflection after input after the reflection's inverse; 0 when a step
// fails. The intermediate kernel transforms are deleted.
int32_t MirrorKernelTransform(LXUtils& lx, int32_t input, const Xform& reflection) {
  const int32_t mirror = lx.TransfCreate(ToMatrixRecord(reflection));
  const int32_t inverse = lx.TransfCreate(ToMatrixRecord(RigidInverse(reflection)));
  int32_t first = 0, result = 0;
  if (mirror && inverse) {
    first = lx.TransfTransformTags(mirror, input);
    if (first) result = lx.TransfTransformTags(first, inverse);
  }
  std::vector<int32_t> scratch;
  for (const int32_t t : {mirror, inverse, first})
    if (t) scratch.push_back(t);
  lx.EntityDeleteAll(scratch);
  return result;
}

}  // namespace

bool LXUtils::TransfTransform(int32_t transform, const Vec& planePoint, const Vec& normal,
                              int32_t& result) {
  Xform reflection;
  if (!Xform::MakeReflection(reflection, planePoint, normal)) return true;
  const int32_t mirrored = MirrorKernelTransform(*this, transform, reflection);
  if (mirrored) result = mirrored;
  return true;
}

bool LXUtils::TransfCompose(const LX_TRANSF_sf_t& matrix, const Vec& planePoint, const Vec& normal,
                            LX_TRANSF_sf_t& out) {
  Xform reflection;
  Xform::MakeReflection(reflection, planePoint, normal);
  const int32_t input = TransfCreate(matrix);
  if (!input) return false;
  const int32_t mirrored = MirrorKernelTransform(*this, input, reflection);
  const bool ok = mirrored && TransfAsk(mirrored, out);
  std::vector<int32_t> scratch{input};
  if (mirrored) scratch.push_back(mirrored);
  EntityDeleteAll(scratch);
  return ok;
}

bool LXUtils::GeomIsInvariantUnderTransf(int32_t transform, int32_t geometry) {
  LX_GEOM_transform_o_t options;
  LX_GEOM_transform_o_m(&options);
  options.o_t_version = 1;
  options.tolerance = 0.0;
  options.mode = LX_GEOM_transform_copy_c;
  options.flag1 = 1;
  options.flag2 = 1;
  int n = 0;
  LX_TAG_t* copies = nullptr;
  bool invariant = false;
  if (LX_GEOM_transform_2(1, &geometry, transform, &options, &n, &copies) == 0 && copies && n > 0) {
    LX_LOGICAL_t coincident = 0;
    invariant = LX_GEOM_is_coincident(copies[0], geometry, &coincident) == 0 && coincident == 1;
    LX_ENTITY_delete(n, copies);
  }
  FreeKernel(copies);
  return invariant;
}

bool LXUtils::EntityIsInvariantUnderTransf(int32_t transform, int32_t entity) {
  double scale = 0.0;
  TransfClassify(transform, scale);
  if (DoubleEqualTight(scale, 1.0)) {
    bool coincident = false;
    // The compared copy is deleted again.
    return GeomFindTransformTo(entity, entity, Xform::FromTransfTag(transform), coincident, true) &&
           coincident;
  }
  return GeomIsInvariantUnderTransf(transform, EntityAskGeometry(entity));
}

bool LXUtils::EntityIsInvariantUnderMatrix(const LX_TRANSF_sf_t& matrix, int32_t entity) {
  if (!XformIsScaled(matrix)) {
    bool coincident = false;
    return GeomFindTransformTo(entity, entity, Xform::FromMatrix4x4(&matrix.matrix[0][0]),
                               coincident, true) &&
           coincident;
  }
  const int32_t transform = TransfCreate(matrix);
  if (!transform) return false;
  const bool invariant = GeomIsInvariantUnderTransf(transform, EntityAskGeometry(entity));
  EntityDelete(transform);
  return invariant;
}

// ---------------------------------------------------------------------------------------------
// Planes

void LXUtils::PlaneAskBasis(int32_t plane, Dir& normal, Dir& referenceDirection, Vec& location) {
  LX_PLANE_sf_t sf{};
  LX_PLANE_ask(plane, &sf);
  normal = Dir::FromVec(ToVec(sf.basis_set.axis));
  referenceDirection = Dir::FromVec(ToVec(sf.basis_set.ref_direction));
  location = ToVec(sf.basis_set.location);
}

void LXUtils::PlaneAskBasisOfFace(int32_t face, Dir* normal, Dir* referenceDirection,
                                  Vec* location) {
  if (!normal && !referenceDirection && !location) return;
  LX_TAG_t surface = 0;
  LX_FACE_ask_surf(face, &surface);
  LX_PLANE_sf_t sf{};
  LX_PLANE_ask(surface, &sf);
  if (normal) *normal = Dir::FromVec(ToVec(sf.basis_set.axis));
  if (referenceDirection) *referenceDirection = Dir::FromVec(ToVec(sf.basis_set.ref_direction));
  if (location) *location = ToVec(sf.basis_set.location);
}

Dir LXUtils::PlaneAskOrientedNormal(int32_t face) {
  LX_TAG_t surface = 0;
  LX_LOGICAL_t orientation = 1;
  LX_FACE_ask_oriented_surf(face, &surface, &orientation);
  const Dir normal = PlaneAskNormal(surface);
  return orientation ? normal : -normal;
}

Vec LXUtils::PlaneAskLocationOfFace(int32_t face) {
  LX_TAG_t surface = 0;
  LX_FACE_ask_surf(face, &surface);
  return PlaneAskLocation(surface);
}

Dir LXUtils::PlaneAskNormal(int32_t plane) {
  LX_PLANE_sf_t sf{};
  LX_PLANE_ask(plane, &sf);
  return Dir::FromVec(ToVec(sf.basis_set.axis));
}

Vec LXUtils::PlaneAskLocation(int32_t plane) {
  LX_PLANE_sf_t sf{};
  LX_PLANE_ask(plane, &sf);
  return ToVec(sf.basis_set.location);
}

bool LXUtils::LogicalToBool(LX_LOGICAL_t value) { return value == 1; }

// ---------------------------------------------------------------------------------------------
// Kernel records, reports and the session

bool LXUtils::ReportRecordFree(LX_BCURVE_sf_t& record) {
  FreeKernel(record.vertex);
  FreeKernel(record.knot_mult);
  FreeKernel(record.knot);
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

bool LXUtils::SessionIsRollbackOn() {
  LX_LOGICAL_t on = 0;
  return LX_SESSION_is_rollback_on(&on) == 0 && on == 1;
}

void LXUtils::SessionAskKernelVersion(int32_t version[3]) {
  int major = 0;
  int minor = 0;
  int build = 0;
  if (LX_SESSION_ask_kernel_version(&major, &minor, &build) != 0) return;
  version[0] = major;
  version[1] = minor;
  version[2] = build;
}

bool LXUtils::SessionAskPrecision() {
  double precision = 0.0;
  return LX_SESSION_ask_precision(&precision) == 0;
}

// ---------------------------------------------------------------------------------------------
// Surfaces

void LXUtils::SpunAsk(int32_t spun, Vec& axisPosition, Dir& axisDirection) {
  LX_TAG_t profile = 0;
  LX_AXIS1_sf_t axis{};
  if (LX_SPUN_ask(spun, &profile, &axis) != 0) return;
  axisPosition = ToVec(axis.location);
  axisDirection = Dir::FromVec(ToVec(axis.axis));
}

void LXUtils::SweptAsk(int32_t swept, Dir& direction, int32_t& profile) {
  LX_TAG_t curve = 0;
  LX_VECTOR_t d{};
  LX_SWEPT_ask(swept, &curve, &d);
  direction = Dir::FromVec(ToVec(d));
  profile = curve;
}

int32_t LXUtils::SweptCreate(int32_t curve, const Vec& sweep) {
  const LX_VECTOR_t d = ToKernel(sweep);
  LX_TAG_t swept = 0;
  return LX_SWEPT_create(curve, &d, &swept) == 0 ? swept : 0;
}

int32_t LXUtils::SurfAskFaces(int32_t surface, std::vector<int32_t>* faces) {
  return AppendKernelList(LX_SURF_ask_faces, surface, faces);
}

bool LXUtils::SurfAskUVBox(int32_t surface, LX_UVBOX_t& box) {
  return LX_SURF_ask_uvbox(surface, &box) == 0;
}

bool LXUtils::SurfAskParams(int32_t surface, double uInterval[2], double vInterval[2],
                            bool& uPeriodic, bool& vPeriodic) {
  LX_PARAM_sf_t u{};
  LX_PARAM_sf_t v{};
  if (LX_SURF_ask_params(surface, &u, &v) != 0) return false;
  uInterval[0] = u.bounds.value[0];
  uInterval[1] = u.bounds.value[1];
  vInterval[0] = v.bounds.value[0];
  vInterval[1] = v.bounds.value[1];
  uPeriodic = u.periodic != LX_PARAM_periodic_no_c;
  vPeriodic = v.periodic != LX_PARAM_periodic_no_c;
  return true;
}

bool LXUtils::SurfParameteriseVector(int32_t surface, const Vec& position, double* u, double* v) {
  const LX_VECTOR_t p = ToKernel(position);
  LX_UV_t uv{};
  if (LX_SURF_parameterise_vector(surface, &p, &uv) != 0) return false;
  if (u) *u = uv.param[0];
  if (v) *v = uv.param[1];
  return true;
}

bool LXUtils::SurfEvalWithNormal(int32_t surface, const double uv[2], Vec& position, Dir* normal) {
  const LX_UV_t at{{uv[0], uv[1]}};
  LX_VECTOR_t p{};
  if (!normal) {
    if (LX_SURF_eval(surface, at, 0, 0, 0, &p) != 0) return false;
    position = ToVec(p);
    return true;
  }
  LX_VECTOR_t n{};
  if (LX_SURF_eval_with_normal(surface, at, 0, 0, 0, &p, &n) != 0) return false;
  position = ToVec(p);
  *normal = Dir::FromVec(ToVec(n));
  return true;
}

namespace {

// The triangle of derivatives the kernel writes for order n.
constexpr int32_t MaximumSurfaceOrder = 3;
int32_t TriangleSize(int32_t order) { return (order + 1) * (order + 2) / 2; }

void TakeVectors(const std::vector<LX_VECTOR_t>& buffer, std::vector<Vec>& values) {
  values.clear();
  for (const LX_VECTOR_t& v : buffer) values.push_back(ToVec(v));
}

}  // namespace

bool LXUtils::SurfEvalDerivatives(int32_t surface, const double uv[2], int32_t order,
                                  std::vector<Vec>& values) {
  if (order < 0 || order > MaximumSurfaceOrder) return false;
  std::vector<LX_VECTOR_t> buffer(TriangleSize(order));
  if (LX_SURF_eval(surface, LX_UV_t{{uv[0], uv[1]}}, order, order, 1, buffer.data()) != 0)
    return false;
  TakeVectors(buffer, values);
  return true;
}

bool LXUtils::SurfEvalHanded(int32_t surface, const double uv[2], int32_t order, bool uRight,
                             bool vRight, std::vector<Vec>& values) {
  if (order < 0 || order > MaximumSurfaceOrder) return false;
  std::vector<LX_VECTOR_t> buffer(TriangleSize(order));
  if (LX_SURF_eval_handed(surface, LX_UV_t{{uv[0], uv[1]}}, order, order, 1,
                          LX_hand_left_c + (uRight ? 1 : 0), LX_hand_left_c + (vRight ? 1 : 0),
                          buffer.data()) != 0)
    return false;
  TakeVectors(buffer, values);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Edges

namespace {

constexpr double TwoPi = 6.283185307179586;

// The kernel's interval of the curve in engine parameters.
void TakeInterval(EllipseDataCache& cache, int32_t curve, const LX_INTERVAL_t& kernel,
                  double interval[2]) {
  interval[0] = kernel.value[0];
  interval[1] = kernel.value[1];
  cache.IntervalToEngine(curve, interval[0], interval[1]);
}

// Whether the topology's own precision exceeds half the session's; false when it cannot be read.
bool ExceedsHalfSessionPrecision(LX_ERROR_t (*ask)(LX_TAG_t, double*), int32_t topol) {
  double session = 0.0;
  double own = 0.0;
  LX_SESSION_ask_precision(&session);
  if (ask(topol, &own) != 0) return false;
  return own > 0.5 * session;
}

// The edge's two vertices, (0, 0) when they cannot be read.
bool AskEdgeVertexPair(int32_t edge, LX_TAG_t pair[2]) {
  pair[0] = pair[1] = 0;
  return LX_EDGE_ask_vertices(edge, pair) == 0;
}

// The point of a vertex; the origin when it cannot be read.
bool AskVertexPosition(int32_t vertex, Vec& position) {
  position = Vec();
  LX_TAG_t point = 0;
  LX_POINT_sf_t sf{};
  if (LX_VERTEX_ask_point(vertex, &point) != 0 || LX_POINT_ask(point, &sf) != 0) return false;
  position = ToVec(sf.position);
  return true;
}

// The vertex's edges with the kernel's start flags, both released.
bool AskOrientedEdges(int32_t vertex, std::vector<int32_t>& edges, std::vector<bool>& starts) {
  edges.clear();
  starts.clear();
  int n = 0;
  LX_TAG_t* tags = nullptr;
  LX_LOGICAL_t* flags = nullptr;
  if (LX_VERTEX_ask_oriented_edges(vertex, &n, &tags, &flags) != 0) {
    FreeKernel(tags);
    FreeKernel(flags);
    return false;
  }
  for (int i = 0; i < n && tags && flags; ++i) {
    edges.push_back(tags[i]);
    starts.push_back(flags[i] == 1);
  }
  FreeKernel(tags);
  FreeKernel(flags);
  return true;
}

bool EdgeTypeIs(int32_t edge, int32_t kind, int32_t open) {
  LX_EDGE_type_t type{};
  if (LX_EDGE_ask_type(edge, &type) != 0) return false;
  return (kind == 0 || type.kind == kind) && (open == 0 || type.open == open);
}

}  // namespace

int32_t LXUtils::EdgeAskFaces(int32_t edge, std::vector<int32_t>& faces) {
  AppendKernelList(LX_EDGE_ask_faces, edge, &faces);
  return static_cast<int32_t>(faces.size());
}

int32_t LXUtils::EdgeAskFins(int32_t edge, std::vector<int32_t>& fins) {
  AppendKernelList(LX_EDGE_ask_fins, edge, &fins);
  return static_cast<int32_t>(fins.size());
}

int32_t LXUtils::EdgeAskVertices(int32_t edge, std::vector<int32_t>& vertices) {
  vertices.clear();
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  vertices.assign(pair, pair + 2);
  return 2;
}

int32_t LXUtils::EdgeAskVertexCount(int32_t edge) {
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  return (pair[0] != 0 ? 1 : 0) + (pair[1] != 0 ? 1 : 0);
}

int32_t LXUtils::EdgeAskVertexPositions(int32_t edge, std::vector<Vec>& positions) {
  positions.clear();
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  for (LX_TAG_t vertex : pair) {
    if (vertex == 0) continue;
    Vec p;
    AskVertexPosition(vertex, p);
    positions.push_back(p);
  }
  return static_cast<int32_t>(positions.size());
}

int32_t LXUtils::EdgeAskEndPositions(int32_t edge, std::vector<Vec>& positions) {
  positions.clear();
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  for (LX_TAG_t vertex : pair) {
    Vec p;
    if (vertex != 0) AskVertexPosition(vertex, p);
    positions.push_back(p);
  }
  return 2;
}

void LXUtils::EdgeAskVertexFaces(int32_t edge, std::vector<int32_t>& faces) {
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return;
  for (LX_TAG_t vertex : pair) {
    if (vertex == 0) continue;
    std::vector<int32_t> found;
    VertexAskFaces(vertex, found);
    for (int32_t face : found)
      if (face != 0) faces.push_back(face);
  }
}

void LXUtils::TopolAskFaces(int32_t entity, std::vector<int32_t>& faces) {
  switch (EntityAskClass(entity)) {
    case LX_CLASS_edge:
      EdgeAskFaces(entity, faces);
      break;
    case LX_CLASS_vertex:
      VertexAskFaces(entity, faces);
      break;
    default:
      break;
  }
}

int32_t LXUtils::EdgeAskEdgesAtVertices(int32_t edge, std::vector<int32_t>& edges,
                                        std::vector<int32_t>* senses) {
  edges.clear();
  if (senses) senses->clear();
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  for (LX_TAG_t vertex : pair) {
    if (vertex == 0) continue;
    std::vector<int32_t> atVertex;
    std::vector<bool> starts;
    if (!AskOrientedEdges(vertex, atVertex, starts)) continue;
    bool ownStart = false;
    for (size_t i = 0; i < atVertex.size(); ++i)
      if (atVertex[i] == edge) ownStart = starts[i];
    for (size_t i = 0; i < atVertex.size(); ++i) {
      if (atVertex[i] == edge) continue;
      edges.push_back(atVertex[i]);
      if (senses) senses->push_back(starts[i] != ownStart ? 1 : -1);
    }
  }
  return static_cast<int32_t>(edges.size());
}

int32_t LXUtils::EdgeAskEdgesAtVerticesWithSense(
    int32_t edge, std::vector<std::pair<int32_t, int32_t>>& edges) {
  std::vector<int32_t> found;
  std::vector<int32_t> senses;
  EdgeAskEdgesAtVertices(edge, found, &senses);
  for (size_t i = 0; i < found.size(); ++i) edges.emplace_back(found[i], senses[i]);
  return static_cast<int32_t>(edges.size());
}

int32_t LXUtils::EdgeAskOtherEdgesAtVertex(int32_t edge, int32_t vertex,
                                           std::vector<int32_t>& edges) {
  edges.clear();
  std::vector<int32_t> atVertex;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, atVertex, starts)) return 0;
  if (std::find(atVertex.begin(), atVertex.end(), edge) == atVertex.end()) return 0;
  for (int32_t other : atVertex)
    if (other != edge) edges.push_back(other);
  return static_cast<int32_t>(edges.size());
}

void LXUtils::EdgeAskConnectedEdges(int32_t edge, std::vector<std::pair<int32_t, int32_t>>& edges) {
  edges.clear();
  edges.emplace_back(edge, 1);
  std::set<int32_t> visited{edge};
  std::vector<std::pair<int32_t, int32_t>> frontier{{edge, 1}};
  while (!frontier.empty()) {
    std::vector<std::pair<int32_t, int32_t>> next;
    for (const auto& [current, sense] : frontier) {
      std::vector<int32_t> met;
      std::vector<int32_t> relative;
      EdgeAskEdgesAtVertices(current, met, &relative);
      for (size_t i = 0; i < met.size(); ++i) {
        if (!visited.insert(met[i]).second) continue;
        const int32_t s = relative[i] * sense;
        next.emplace_back(met[i], s);
        edges.emplace_back(met[i], s);
      }
    }
    frontier.swap(next);
  }
}

int32_t LXUtils::EdgesAskSharedVertex(int32_t a, int32_t b) {
  LX_TAG_t first[2];
  LX_TAG_t second[2];
  if (!AskEdgeVertexPair(a, first) || !AskEdgeVertexPair(b, second)) return 0;
  auto inSecond = [&second](LX_TAG_t v) { return v == second[0] || v == second[1]; };
  if (inSecond(first[1])) return first[1];
  if (inSecond(first[0])) return first[0];
  return 0;
}

int32_t LXUtils::EdgeFindCommonVertex(int32_t a, int32_t b) {
  LX_TAG_t first[2];
  LX_TAG_t second[2];
  if (!AskEdgeVertexPair(a, first) || !AskEdgeVertexPair(b, second)) return 0;
  std::sort(first, first + 2);
  std::sort(second, second + 2);
  std::vector<int32_t> common;
  std::set_intersection(first, first + 2, second, second + 2, std::back_inserter(common));
  for (int32_t v : common)
    if (v != 0) return v;
  return 0;
}

bool LXUtils::EdgeHasFreeEnd(int32_t edge) {
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return false;
  if (pair[0] == 0 || pair[1] == 0 || pair[0] == pair[1]) return false;
  for (LX_TAG_t vertex : pair) {
    std::vector<int32_t> atVertex;
    std::vector<bool> starts;
    if (AskOrientedEdges(vertex, atVertex, starts) && atVertex.size() == 1 && atVertex[0] == edge)
      return true;
  }
  return false;
}

int32_t LXUtils::EdgeAskGeometry(int32_t edge) {
  LX_TAG_t curve = 0;
  LX_LOGICAL_t orientation = 1;
  LX_INTERVAL_t interval{};
  LX_EDGE_ask_geometry(edge, 0, &curve, &orientation, &interval);
  return curve;
}

bool LXUtils::EdgeAskCurveInterval(int32_t edge, double interval[2], int32_t* curveOut) {
  LX_TAG_t curve = 0;
  LX_LOGICAL_t orientation = 1;
  LX_INTERVAL_t kernel{};
  if (LX_EDGE_ask_geometry(edge, 1, &curve, &orientation, &kernel) != 0) return false;
  TakeInterval(*GetEllipseDataCache(), curve, kernel, interval);
  if (curveOut) *curveOut = curve;
  return true;
}

bool LXUtils::EdgeFindInterval(int32_t edge, double interval[2]) {
  LX_INTERVAL_t kernel{};
  if (LX_EDGE_find_interval(edge, &kernel) != 0) return false;
  TakeInterval(*GetEllipseDataCache(), EdgeAskGeometry(edge), kernel, interval);
  return true;
}

bool LXUtils::EdgeAskMidParameter(int32_t edge, double& parameter) {
  double interval[2] = {0.0, 0.0};
  if (!EdgeAskCurveInterval(edge, interval, nullptr)) return false;
  parameter = 0.5 * (interval[0] + interval[1]);
  if (DoubleEqualTight(parameter, TwoPi)) parameter = 0.0;
  return true;
}

int32_t LXUtils::EdgeEvalMidPoint(int32_t edge, Vec* position) {
  if (!position) return 0;
  int32_t curve = 0;
  GetAnalyticData(edge, &curve, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr);
  double t = 0.0;
  if (!EdgeAskMidParameter(edge, t)) return 0;
  GetEllipseDataCache()->ParameterToKernel(curve, t);
  LX_VECTOR_t p{};
  if (LX_CURVE_eval(curve, t, 0, &p) != 0) return 0;
  *position = ToVec(p);
  return 1;
}

bool LXUtils::EdgeEvalWithTangent(int32_t edge, Dir& tangent, Vec* position) {
  double t = 0.0;
  if (!EdgeAskMidParameter(edge, t)) return false;
  LX_TAG_t curve = 0;
  LX_LOGICAL_t orientation = 1;
  LX_INTERVAL_t interval{};
  if (LX_EDGE_ask_geometry(edge, 0, &curve, &orientation, &interval) != 0) return false;
  GetEllipseDataCache()->ParameterToKernel(curve, t);
  LX_VECTOR_t p{};
  LX_VECTOR_t d{};
  if (LX_CURVE_eval_with_tangent(curve, t, &p, &d) != 0) return false;
  tangent = Dir::FromVec(ToVec(d));
  if (!orientation) tangent = -tangent;
  if (position) *position = ToVec(p);
  return true;
}

int32_t LXUtils::EdgeEvalEndAndMidPoints(int32_t edge, Vec& start, Vec& middle, Vec& end) {
  LX_TAG_t curve = 0;
  LX_LOGICAL_t orientation = 1;
  LX_INTERVAL_t interval{};
  if (LX_EDGE_ask_geometry(edge, 1, &curve, &orientation, &interval) != 0) return 0;
  const double t0 = interval.value[0];
  const double t1 = interval.value[1];
  const double tm = 0.5 * (t0 + t1);
  if (DoubleEqual(t0, tm) || DoubleEqual(t1, tm)) return 0;
  LX_VECTOR_t p0{};
  LX_VECTOR_t pm{};
  LX_VECTOR_t p1{};
  if (LX_CURVE_eval(curve, t0, 0, &p0) != 0 || LX_CURVE_eval(curve, tm, 0, &pm) != 0 ||
      LX_CURVE_eval(curve, t1, 0, &p1) != 0)
    return 0;
  start = ToVec(p0);
  middle = ToVec(pm);
  end = ToVec(p1);
  return 1;
}

bool LXUtils::EdgeFindLength(int32_t edge, double& length) {
  length = 0.0;
  LX_INTERVAL_t interval{};
  if (LX_EDGE_find_interval(edge, &interval) != 0) return false;
  double found = 0.0;
  if (LX_CURVE_find_length(EdgeAskGeometry(edge), interval, &found) != 0) return false;
  length = found;
  return true;
}

int32_t LXUtils::EdgeAskLineLength(int32_t edge, double& length) {
  if (EntityAskGeometryClass(edge) != LX_CLASS_line) return 0;
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair) || pair[0] == 0 || pair[1] == 0) return 0;
  Vec a;
  Vec b;
  if (!AskVertexPosition(pair[0], a) || !AskVertexPosition(pair[1], b)) return 0;
  length = Vec::DistanceTo(a, b);
  return 1;
}

int32_t LXUtils::EdgeAskChordDirectionInFace(int32_t edge, int32_t face, Dir& direction) {
  std::vector<int32_t> fins;
  EdgeAskFins(edge, fins);
  int32_t fin = 0;
  for (int32_t candidate : fins)
    if (FinAskFace(candidate) == face) {
      fin = candidate;
      break;
    }
  if (fin == 0) return 0;
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair) || pair[0] == 0 || pair[1] == 0) return 0;
  Vec a;
  Vec b;
  if (GetAnalyticData(pair[0], nullptr, nullptr, &a, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr) == 0 ||
      GetAnalyticData(pair[1], nullptr, nullptr, &b, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr) == 0)
    return 0;
  direction = FinIsPositive(fin) ? Dir::FromVec(b - a) : Dir::FromVec(a - b);
  return 1;
}

int32_t LXUtils::EdgeFindContactPoints(int32_t a, int32_t b, std::vector<int32_t>& vertices) {
  vertices.clear();
  const int32_t pairs[2][2] = {{a, b}, {b, a}};
  for (const auto& [edge, other] : pairs) {
    LX_TAG_t ends[2];
    if (!AskEdgeVertexPair(edge, ends)) continue;
    for (LX_TAG_t vertex : ends) {
      if (vertex == 0 || std::find(vertices.begin(), vertices.end(), vertex) != vertices.end())
        continue;
      Vec p;
      AskVertexPosition(vertex, p);
      if (EdgeContainsVector(other, p, nullptr)) vertices.push_back(vertex);
    }
  }
  return static_cast<int32_t>(vertices.size());
}

bool LXUtils::EdgeFindEndTangents(int32_t edge, Dir& startTangent, Dir& endTangent, Vec* start,
                                  Vec* end) {
  LX_VECTOR_t p0{};
  LX_VECTOR_t t0{};
  LX_VECTOR_t p1{};
  LX_VECTOR_t t1{};
  if (LX_EDGE_find_end_tangents(edge, &p0, &t0, &p1, &t1) != 0) return false;
  startTangent = Dir::FromVec(ToVec(t0));
  endTangent = Dir::FromVec(ToVec(t1));
  if (start) *start = ToVec(p0);
  if (end) *end = ToVec(p1);
  return true;
}

bool LXUtils::EdgeAskEndTangents(int32_t edge, int32_t vertex, Dir& tangent, Vec* position) {
  LX_TAG_t ends[2];
  if (!AskEdgeVertexPair(edge, ends) || ends[0] == 0 || ends[1] == 0) return false;
  if (vertex != ends[0] && vertex != ends[1]) return false;
  Dir startTangent;
  Dir endTangent;
  Vec start;
  Vec end;
  if (!EdgeFindEndTangents(edge, startTangent, endTangent, &start, &end)) return false;
  const bool atStart = vertex == ends[0];
  tangent = atStart ? startTangent : endTangent;
  if (position) *position = atStart ? start : end;
  return true;
}

bool LXUtils::EdgeEvalCurvatureAtPoint(int32_t entity, const Vec& position, Dir& tangent,
                                       Dir& principalNormal) {
  int32_t curve = 0;
  GetAnalyticData(entity, &curve, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr);
  const bool isEdge = EntityAskClass(entity) == LX_CLASS_edge;
  const LX_VECTOR_t p = ToKernel(position);
  if (isEdge) {
    LX_TAG_t topol = 0;
    if (LX_EDGE_contains_vector(entity, &p, &topol) != 0 || topol == 0) return false;
  }
  double t = 0.0;
  if (LX_CURVE_parameterise_vector(curve, &p, &t) != 0) return false;
  LX_VECTOR_t d{};
  LX_VECTOR_t n{};
  LX_VECTOR_t b{};
  double k = 0.0;
  if (LX_CURVE_eval_curvature(curve, t, &d, &n, &b, &k) != 0) return false;
  Dir unit = Dir::FromVec(ToVec(d));
  if (isEdge) {
    LX_TAG_t edgeCurve = 0;
    LX_LOGICAL_t orientation = 1;
    if (LX_EDGE_ask_oriented_curve(entity, &edgeCurve, &orientation) == 0 && !orientation)
      unit = -unit;
  }
  tangent = unit;
  if (!Vec::IsNearZero(ToVec(n))) principalNormal = Dir::FromVec(ToVec(n));
  return true;
}

bool LXUtils::EdgeEvalCurvatureAtPointCallback(int32_t entity, const Vec& position, Dir& tangent) {
  Dir normal;
  return EdgeEvalCurvatureAtPoint(entity, position, tangent, normal);
}

int32_t LXUtils::EdgeOutputVectors(int32_t edge, std::vector<Vec>& points, double chordTolerance) {
  LX_TAG_t curve = 0;
  LX_LOGICAL_t orientation = 1;
  LX_INTERVAL_t interval{};
  if (LX_EDGE_ask_geometry(edge, 1, &curve, &orientation, &interval) != 0) return 0;
  LX_CURVE_output_vectors_o_t options;
  LX_CURVE_output_vectors_o_m(&options);
  options.want_params = 0;
  options.max_chord_length = 0.0;
  options.chord_tolerance = chordTolerance;
  options.angular_tolerance = 0.0;
  int n = 0;
  LX_VECTOR_t* vectors = nullptr;
  double* params = nullptr;
  const bool output =
      LX_CURVE_output_vectors(curve, interval, &options, &n, &vectors, &params) == 0;
  for (int i = 0; output && vectors && i < n; ++i) points.push_back(ToVec(vectors[i]));
  FreeKernel(vectors);
  FreeKernel(params);
  return output && n > 0 ? n : 0;
}

double LXUtils::EdgeMaxDistanceToPlane(int32_t edge, const Vec& planePoint, const Dir& normal) {
  std::vector<Vec> points;
  EdgeOutputVectors(edge, points, LooseTolerance);
  double largest = -1.0;
  for (const Vec& p : points) {
    const double d = DistancePointToPlane(p, planePoint, normal);
    if (largest < 0.0 || d > largest) largest = d;
  }
  return largest;
}

bool LXUtils::EdgeContainsVector(int32_t edge, const Vec& position, int32_t* topolOut) {
  const LX_VECTOR_t p = ToKernel(position);
  LX_TAG_t topol = 0;
  if (LX_EDGE_contains_vector(edge, &p, &topol) != 0 || topol == 0) return false;
  if (topolOut) *topolOut = topol;
  return true;
}

bool LXUtils::EdgeIsWire(int32_t entity) {
  return EntityAskClass(entity) == LX_CLASS_edge && EdgeTypeIs(entity, 0, LX_EDGE_open_yes_c);
}

bool LXUtils::TopolIsCircular(int32_t topol) {
  return TopolAskGeometryClass(topol) == LX_CLASS_circle;
}

bool LXUtils::TopolIsStraight(int32_t topol) {
  return TopolAskGeometryClass(topol) == LX_CLASS_line;
}

bool LXUtils::EdgeIsTolerant(int32_t edge) {
  return ExceedsHalfSessionPrecision(LX_EDGE_ask_precision, edge);
}

bool LXUtils::EdgeIsSmooth(int32_t edge, double angularTolerance) {
  LX_LOGICAL_t smooth = 0;
  return LX_EDGE_is_smooth(edge, angularTolerance, &smooth) == 0 && smooth == 1;
}

bool LXUtils::EdgeIsPlanar(int32_t edge, Vec* planePosition, Dir* planeNormal) {
  const bool wantPlane = planePosition || planeNormal;
  LX_LOGICAL_t planar = 0;
  LX_TAG_t plane = 0;
  if (LX_EDGE_is_planar(edge, BoolToLogical(wantPlane), &planar, &plane) != 0) return false;
  if (plane != 0) {
    GetAnalyticData(plane, nullptr, nullptr, planePosition, planeNormal, nullptr, nullptr, nullptr,
                    nullptr, nullptr);
    EntityDelete(plane);
  }
  return planar == 1;
}

int32_t LXUtils::EdgeAskConvexity(int32_t edge) {
  LX_EDGE_ask_convexity_o_t options;
  LX_EDGE_ask_convexity_o_m(&options);
  options.o_t_version = 1;
  options.use_tolerance = 1;
  options.angular_tolerance = TightTolerance;
  int convexity = LX_convexity_unknown_c;
  if (LX_EDGE_ask_convexity(edge, &options, &convexity) != 0) return LX_convexity_unknown_c;
  return convexity;
}

bool LXUtils::EntitiesShareGeometry(int32_t topol, int32_t geometry) {
  const int32_t own = TopolAskGeometry(topol);
  if (EntityAskGeometryClass(topol) == LX_CLASS_bcurve) return BcurvesAreEqual(own, geometry);
  LX_LOGICAL_t coincident = 0;
  if (LX_GEOM_is_coincident(own, geometry, &coincident) == 0 && coincident == 1) return true;
  Vec position;
  Dir direction;
  GetAnalyticData(geometry, nullptr, nullptr, &position, &direction, nullptr, nullptr, nullptr,
                  nullptr, nullptr);
  const double distance = EdgeMaxDistanceToPlane(topol, position, direction);
  return distance >= 0.0 && DoubleIsZero(distance);
}

bool LXUtils::CompareGeometry(int32_t a, int32_t b, bool analytic) {
  const Xform identity;
  Vec pa;
  Vec pb;
  Dir da;
  Dir db;
  double ra = 0.0;
  double rb = 0.0;
  double ha = 0.0;
  double hb = 0.0;
  const int32_t classA =
      GetAnalyticData(a, nullptr, &identity, &pa, &da, &ra, &ha, nullptr, nullptr, nullptr);
  const int32_t classB =
      GetAnalyticData(b, nullptr, &identity, &pb, &db, &rb, &hb, nullptr, nullptr, nullptr);
  if (!analytic) {
    LX_LOGICAL_t coincident = 0;
    return classA == classB && LX_GEOM_is_coincident(a, b, &coincident) == 0 && coincident == 1;
  }
  if (classA == 0 || classA == LX_CLASS_null) {
    if (EntityAskGeometryClass(a) == LX_CLASS_bcurve)
      return classA == classB && BcurvesAreEqual(a, b);
    return classA == classB;
  }
  return classA == classB && std::fabs(pa.x - pb.x) < LooseTolerance &&
         std::fabs(pa.y - pb.y) < LooseTolerance && std::fabs(pa.z - pb.z) < LooseTolerance &&
         Vec::IsCoincident(da, db) && std::fabs(ra - rb) < LooseTolerance &&
         std::fabs(ha - hb) < TightTolerance;
}

// ---------------------------------------------------------------------------------------------
// Vertices

Vec LXUtils::VertexAskPosition(int32_t vertex) {
  Vec p;
  AskVertexPosition(vertex, p);
  return p;
}

bool LXUtils::VertexAskPositionChecked(const int32_t& vertex, Vec& position) {
  Vec p;
  if (!AskVertexPosition(vertex, p)) return false;
  position = p;
  return true;
}

bool LXUtils::VertexAskPrecision(int32_t vertex, double& precision) {
  double value = 0.0;
  if (LX_VERTEX_ask_precision(vertex, &value) != 0) return false;
  precision = value;
  return true;
}

bool LXUtils::VertexIsTolerant(int32_t vertex) {
  return ExceedsHalfSessionPrecision(LX_VERTEX_ask_precision, vertex);
}

int32_t LXUtils::VertexAskEdges(int32_t vertex, std::vector<int32_t>& edges,
                                std::vector<int32_t>* senses) {
  edges.clear();
  if (senses) senses->clear();
  std::vector<int32_t> found;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, found, starts)) return 0;
  edges = found;
  if (senses)
    for (bool start : starts) senses->push_back(start ? 1 : -1);
  return static_cast<int32_t>(edges.size());
}

int32_t LXUtils::VertexAskEdgeSense(int32_t vertex, int32_t edge) {
  std::vector<int32_t> found;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, found, starts)) return 0;
  for (size_t i = 0; i < found.size(); ++i)
    if (found[i] == edge) return starts[i] ? 1 : -1;
  return 0;
}

int32_t LXUtils::VertexAskFaces(int32_t vertex, std::vector<int32_t>& faces) {
  AppendKernelList(LX_VERTEX_ask_faces, vertex, &faces);
  return static_cast<int32_t>(faces.size());
}

int32_t LXUtils::VertexAskBcurveEdges(int32_t vertex, std::vector<int32_t>& edges) {
  edges.clear();
  std::vector<int32_t> found;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, found, starts)) return 0;
  for (int32_t edge : found)
    if (TopolAskGeometryClass(edge) == LX_CLASS_bcurve) edges.push_back(edge);
  return static_cast<int32_t>(edges.size());
}

bool LXUtils::VertexAskWireEdges(int32_t tag, std::vector<int32_t>* edges) {
  if (EntityAskClass(tag) != LX_CLASS_vertex) return false;
  std::vector<int32_t> found;
  std::vector<bool> starts;
  if (!AskOrientedEdges(tag, found, starts)) return false;
  bool any = false;
  for (int32_t edge : found) {
    if (EntityAskClass(edge) != LX_CLASS_edge || !EdgeTypeIs(edge, 0, LX_EDGE_open_yes_c)) continue;
    any = true;
    if (!edges) break;
    edges->push_back(edge);
  }
  return any;
}

int32_t LXUtils::VertexAskWireEdgesOfFace(int32_t tag, int32_t face, std::vector<int32_t>& edges) {
  edges.clear();
  std::vector<int32_t> wires;
  if (!VertexAskWireEdges(tag, &wires)) return 0;
  for (int32_t edge : wires) {
    std::vector<int32_t> faces;
    EdgeAskFaces(edge, faces);
    if (std::find(faces.begin(), faces.end(), face) != faces.end()) edges.push_back(edge);
  }
  return static_cast<int32_t>(edges.size());
}

bool LXUtils::VertexAskEdgeOfType(int32_t vertex, int32_t* edgeOut) {
  std::vector<int32_t> found;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, found, starts)) return false;
  for (int32_t edge : found)
    if (EdgeTypeIs(edge, LX_EDGE_kind_wire_c, 0)) {
      if (edgeOut) *edgeOut = edge;
      return true;
    }
  return false;
}

int32_t LXUtils::VertexAskEdgeCount(const std::vector<int32_t>& vertices,
                                    std::set<int32_t>& edges) {
  for (int32_t vertex : vertices) {
    std::vector<int32_t> found;
    std::vector<bool> starts;
    if (AskOrientedEdges(vertex, found, starts)) edges.insert(found.begin(), found.end());
  }
  return static_cast<int32_t>(edges.size());
}

bool LXUtils::EdgeHasVertex(int32_t vertex, int32_t edge) {
  LX_TAG_t pair[2];
  return AskEdgeVertexPair(edge, pair) && (pair[0] == vertex || pair[1] == vertex);
}

int32_t LXUtils::VertexFindOnEdge(int32_t vertex, int32_t edge, int32_t* index) {
  if (index) *index = -1;
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  for (int32_t i = 0; i < 2; ++i)
    if (pair[i] == vertex) {
      if (index) *index = i;
      return vertex;
    }
  for (int32_t i = 0; i < 2; ++i) {
    LX_LOGICAL_t live = 0;
    if (LX_ENTITY_is(pair[i], &live) == 0 && live && EntityGeometryIsCoincident(pair[i], vertex)) {
      if (index) *index = i;
      return pair[i];
    }
  }
  return 0;
}

bool LXUtils::VertexIsOpenEnd(int32_t vertex, int32_t* edgeOut) {
  std::vector<int32_t> found;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, found, starts) || found.size() != 1) return false;
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(found[0], pair) || pair[0] == 0 || pair[1] == 0 || pair[0] == pair[1])
    return false;
  if (edgeOut) *edgeOut = found[0];
  return true;
}

int32_t LXUtils::EdgeAskOpenEndVertices(int32_t edge, std::vector<int32_t>& vertices) {
  vertices.clear();
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair) || pair[0] == pair[1]) return 0;
  for (LX_TAG_t vertex : pair)
    if (vertex != 0 && VertexIsOpenEnd(vertex, nullptr)) vertices.push_back(vertex);
  return static_cast<int32_t>(vertices.size());
}

bool LXUtils::VertexAttachPoint(int32_t vertex, int32_t point) {
  return LX_VERTEX_attach_points(1, &vertex, &point) == 0;
}

bool LXUtils::VertexHasSmoothCommonEdge(int32_t vertex, int32_t a, int32_t b) {
  std::vector<int32_t> common;
  if (FaceFindEdgesCommon(a, b, common) == 0) return false;
  std::vector<int32_t> atVertex;
  std::vector<bool> starts;
  if (!AskOrientedEdges(vertex, atVertex, starts) || atVertex.empty()) return false;
  for (int32_t edge : common)
    if (std::find(atVertex.begin(), atVertex.end(), edge) != atVertex.end() &&
        EdgeIsSmooth(edge, TightTolerance))
      return true;
  return false;
}

bool LXUtils::VertexFindTangentEdges(int32_t vertex, int32_t a, int32_t b, double tolerance) {
  std::vector<int32_t> edges;
  std::vector<int32_t> senses;
  VertexAskEdges(vertex, edges, &senses);
  std::vector<Vec> tangents;
  bool foundA = false;
  bool foundB = false;
  for (size_t i = 0; i < edges.size(); ++i) {
    if (edges[i] != a && edges[i] != b) continue;
    (edges[i] == a ? foundA : foundB) = true;
    Dir t;
    if (!EdgeAskEndTangents(edges[i], vertex, t, nullptr)) continue;
    tangents.push_back(senses[i] == -1 ? Vec(-t) : Vec(t));
  }
  bool byDirection = false;
  if (!foundA || !foundB) {
    // The edge that does not end at the vertex: where on it does the vertex lie?
    const int32_t missing = !foundA && !foundB ? std::min(a, b) : (!foundA ? a : b);
    Vec position;
    int32_t topol = 0;
    if (VertexAskPositionChecked(vertex, position) &&
        EdgeContainsVector(missing, position, &topol)) {
      Dir t;
      if (topol == missing || VertexAskEdgeOfType(topol, nullptr)) {
        if (EdgeEvalCurvatureAtPointCallback(missing, position, t)) {
          tangents.push_back(t);
          byDirection = true;
        }
      } else if (EdgeAskEndTangents(missing, topol, t, nullptr)) {
        tangents.push_back(VertexAskEdgeSense(topol, missing) == -1 ? Vec(-t) : Vec(t));
      }
    }
  }
  if (tangents.size() != 2) return false;
  if (byDirection) return Dir::IsParallel(Dir(tangents[0]), Dir(tangents[1]), tolerance);
  return Vec::IsCoincident(-tangents[0], tangents[1], tolerance);
}

// ---------------------------------------------------------------------------------------------
// Faces

void LXUtils::FaceAskEdges(int32_t face, std::vector<int32_t>& edges) {
  AppendKernelList(LX_FACE_ask_edges, face, &edges);
}

void LXUtils::FaceAddEdgesToSet(int32_t face, std::set<int32_t>& edges) {
  std::vector<int32_t> found;
  FaceAskEdges(face, found);
  edges.insert(found.begin(), found.end());
}

void LXUtils::FaceAskVertices(int32_t face, std::vector<int32_t>& vertices) {
  AppendKernelList(LX_FACE_ask_vertices, face, &vertices);
}

void LXUtils::FaceAskEdgesAndVertices(int32_t face, std::vector<int32_t>& topols) {
  FaceAskEdges(face, topols);
  FaceAskVertices(face, topols);
}

int32_t LXUtils::FaceAskLoops(int32_t face, std::vector<int32_t>* loops) {
  return AppendKernelList(LX_FACE_ask_loops, face, loops);
}

bool LXUtils::FaceFindOuterLoop(int32_t face, int32_t& loop) {
  LX_FACE_find_outer_loop_o_t options;
  LX_FACE_find_outer_loop_o_m(&options);
  LX_TAG_t found = 0;
  if (LX_FACE_find_outer_loop(face, &options, &found) != 0) return false;
  loop = found;
  return true;
}

int32_t LXUtils::FaceAskLoopEdges(int32_t face, std::set<int32_t>& edges) {
  LX_LOGICAL_t live = 0;
  if (LX_ENTITY_is(face, &live) != 0 || !live) return 0;
  std::vector<int32_t> loops;
  FaceAskLoops(face, &loops);
  for (int32_t loop : loops) {
    int type = LX_LOOP_type_error_c;
    if (LX_LOOP_ask_type(loop, &type) != 0) type = LX_LOOP_type_error_c;
    if (type != LX_LOOP_type_outer_c && type != LX_LOOP_type_winding_c &&
        type != LX_LOOP_type_inner_sing_c && type != LX_LOOP_type_likely_outer_c)
      continue;
    int n = 0;
    LX_TAG_t* fins = nullptr;
    if (LX_LOOP_ask_fins(loop, &n, &fins) == 0) {
      for (int i = 0; i < n && fins; ++i) {
        LX_TAG_t edge = 0;
        if (LX_FIN_ask_edge(fins[i], &edge) == 0 && edge != 0) edges.insert(edge);
      }
    }
    FreeKernel(fins);
  }
  return static_cast<int32_t>(edges.size());
}

bool LXUtils::FaceAskShells(int32_t face, int32_t shells[2]) {
  LX_TAG_t pair[2] = {0, 0};
  if (LX_FACE_ask_shells(face, pair) != 0) return false;
  shells[0] = pair[0];
  shells[1] = pair[1];
  return true;
}

bool LXUtils::FaceHasSingleShell(int32_t face) {
  LX_TAG_t pair[2] = {0, 0};
  return LX_FACE_ask_shells(face, pair) == 0 && pair[0] == pair[1];
}

void LXUtils::FaceAskEdgesOfClass(int32_t face, int32_t classCode, std::vector<int32_t>& edges) {
  std::vector<int32_t> found;
  FaceAskEdges(face, found);
  for (int32_t edge : found)
    if (GetAnalyticData(edge, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr) == classCode)
      edges.push_back(edge);
}

bool LXUtils::FaceAskWireEdges(int32_t face, std::vector<int32_t>& edges) {
  std::vector<int32_t> found;
  FaceAskEdges(face, found);
  for (int32_t edge : found)
    if (EdgeIsWire(edge)) edges.push_back(edge);
  return true;
}

bool LXUtils::FaceAskOpenEdges(int32_t face, std::vector<int32_t>* edges) {
  std::vector<int32_t> found;
  FaceAskEdges(face, found);
  bool any = false;
  for (int32_t edge : found) {
    int n = 0;
    LX_TAG_t* fins = nullptr;
    const bool read = LX_EDGE_ask_fins(edge, &n, &fins) == 0;
    FreeKernel(fins);
    if (!read || n >= 2) continue;
    any = true;
    if (edges) edges->push_back(edge);
  }
  return any;
}

namespace {

// The surface of a face with the face's sense, or the entity itself when it is a surface.
bool OrientedSurfaceOf(LXUtils& lx, int32_t entity, int32_t& surface, bool& sense) {
  sense = true;
  surface = entity;
  if (lx.EntityAskClass(entity) == LX_CLASS_face) surface = lx.TopolAskOrientedGeometry(entity, sense);
  LX_LOGICAL_t isSurface = 0;
  return LX_ENTITY_is_surf(surface, &isSurface) == 0 && isSurface;
}

// The surface at the position's parameters with one derivative in u and in v (S, Su, Sv, Suv)
// and its unit normal.
bool EvalWithNormalAt(int32_t surface, const Vec& position, LX_UV_t& uv, LX_VECTOR_t values[4],
                      LX_VECTOR_t& normal) {
  const LX_VECTOR_t p = ToKernel(position);
  return LX_SURF_parameterise_vector(surface, &p, &uv) == 0 &&
         LX_SURF_eval_with_normal(surface, uv, 1, 1, 0, values, &normal) == 0;
}

}  // namespace

int32_t LXUtils::FaceEvalNormalAtPosition(int32_t entity, const Vec& position, Dir& normal) {
  int32_t surface = 0;
  bool sense = true;
  if (!OrientedSurfaceOf(*this, entity, surface, sense)) return 0;
  LX_UV_t uv{};
  LX_VECTOR_t values[4];
  LX_VECTOR_t n{};
  if (!EvalWithNormalAt(surface, position, uv, values, n)) return 0;
  normal = Dir::FromVec(ToVec(n));
  if (!sense) normal = -normal;
  return 1;
}

int32_t LXUtils::FaceEvalNormalAtPoint(int32_t face, const Vec& position, Dir* normal,
                                       Dir* uDirection, Dir* vDirection, double* u, double* v) {
  int32_t surface = 0;
  LX_LOGICAL_t orientation = 1;
  if (EntityAskClass(face) == LX_CLASS_edge) return 0;
  if (LX_FACE_ask_oriented_surf(face, &surface, &orientation) != 0) return 0;
  LX_LOGICAL_t isSurface = 0;
  if (LX_ENTITY_is_surf(surface, &isSurface) != 0 || !isSurface) return 0;
  LX_UV_t uv{};
  LX_VECTOR_t values[4];
  LX_VECTOR_t n{};
  if (!EvalWithNormalAt(surface, position, uv, values, n)) return 0;
  if (normal) {
    *normal = Dir::FromVec(ToVec(n));
    if (!orientation) *normal = -*normal;
  }
  if (uDirection) *uDirection = Dir::FromVec(ToVec(values[1]));
  if (vDirection) *vDirection = Dir::FromVec(ToVec(values[2]));
  if (u) *u = uv.param[0];
  if (v) *v = uv.param[1];
  return 1;
}

Dir& LXUtils::FaceEvalCurvatureAtPoint(Dir& normal, int32_t entity, const Vec& position,
                                       const Xform& transform) {
  int32_t surface = 0;
  GetAnalyticData(entity, &surface, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr);
  // p moved by the inverse of the transform: R^-1 p - R^-1 t.
  Xform inverse;
  Xform::InverseRotation(transform, inverse);
  const Vec translation(transform.t[0], transform.t[1], transform.t[2]);
  const Vec moved = Xform::RotateVec(inverse, position) - Xform::RotateVec(inverse, translation);
  const LX_VECTOR_t p = ToKernel(moved);
  LX_UV_t uv{};
  LX_SURF_parameterise_vector(surface, &p, &uv);
  LX_VECTOR_t n{};
  LX_VECTOR_t d1{};
  LX_VECTOR_t d2{};
  double k1 = 0.0;
  double k2 = 0.0;
  LX_SURF_eval_curvature(surface, uv, &n, &d1, &d2, &k1, &k2);
  Dir unit = Dir::FromVec(ToVec(n));
  if (EntityAskClass(entity) == LX_CLASS_face) {
    LX_TAG_t faceSurface = 0;
    LX_LOGICAL_t orientation = 1;
    LX_FACE_ask_oriented_surf(entity, &faceSurface, &orientation);
    if (!orientation) unit = -unit;
  }
  normal = Xform::RotateDir(transform, unit);
  return normal;
}

bool LXUtils::FaceAskPlaneNormal(int32_t face, Dir& normal, Vec* origin) {
  Vec position;
  Dir direction;
  if (GetAnalyticData(face, nullptr, nullptr, &position, &direction, nullptr, nullptr, nullptr,
                      nullptr, nullptr) != LX_CLASS_plane)
    return true;
  LX_TAG_t surface = 0;
  LX_LOGICAL_t orientation = 1;
  LX_FACE_ask_oriented_surf(face, &surface, &orientation);
  normal = orientation ? direction : Dir::FromVec(-direction);
  if (origin) *origin = position;
  return true;
}

bool LXUtils::FaceIsAnalytic(int32_t face) {
  int32_t geometry = 0;
  GetAnalyticData(face, &geometry, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr);
  LX_LOGICAL_t isGeom = 0;
  if (LX_ENTITY_is_geom(geometry, &isGeom) != 0 || !isGeom) return false;
  const int32_t classCode = EntityAskClass(geometry);
  return classCode >= LX_CLASS_plane && classCode <= LX_CLASS_torus;
}

double LXUtils::FaceAskConeHalfAngle(int32_t face) {
  if (TopolAskGeometryClass(face) != LX_CLASS_cone) return 0.0;
  double halfAngle = 0.0;
  GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, &halfAngle, nullptr, nullptr,
                  nullptr);
  return halfAngle;
}

double LXUtils::TopolAskRadius(int32_t topol) {
  switch (TopolAskGeometryClass(topol)) {
    case LX_CLASS_cyl:
    case LX_CLASS_sphere:
    case LX_CLASS_torus:
    case LX_CLASS_circle: {
      double radius = 0.0;
      GetAnalyticData(topol, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, nullptr, nullptr,
                      nullptr);
      return radius;
    }
    default:
      return 0.0;
  }
}

std::pair<bool, bool> LXUtils::FaceIsPeriodic(int32_t face) {
  int u = LX_PARAM_periodic_no_c;
  int v = LX_PARAM_periodic_no_c;
  if (LX_FACE_is_periodic(face, &u, &v) != 0) return {false, false};
  return {u != LX_PARAM_periodic_no_c, v != LX_PARAM_periodic_no_c};
}

void LXUtils::FaceEvalMidPointAndNormal(int32_t face, Vec& position, Dir& normal) {
  // Callers pass faces of analytic or b-surface geometry and do not check: a failed step leaves
  // the outputs as they were.
  if (EntityAskClass(face) != LX_CLASS_face) return;
  LX_TAG_t surface = 0;
  LX_LOGICAL_t orientation = 1;
  LX_UVBOX_t box{};
  if (LX_FACE_ask_oriented_surf(face, &surface, &orientation) != 0 ||
      LX_FACE_find_uvbox(face, &box) != 0)
    return;
  const LX_UV_t centre{{0.5 * (box.param[0] + box.param[2]), 0.5 * (box.param[1] + box.param[3])}};
  LX_VECTOR_t p{};
  LX_VECTOR_t n{};
  if (LX_SURF_eval_with_normal(surface, centre, 0, 0, 0, &p, &n) != 0) return;
  position = ToVec(p);
  normal = Dir::FromVec(ToVec(n));
  if (!orientation) normal = -normal;
}

namespace {

// What the kernel reports redundant among the topologies (or bounding them); empty on failure.
std::vector<int32_t> IdentifyRedundant(const std::vector<int32_t>& topols, int32_t what,
                                       int32_t where) {
  LX_TOPOL_identify_redundant_o_t options;
  LX_TOPOL_identify_redundant_o_m(&options);
  options.what = what;
  options.where = where;
  options.coincident = 1;
  options.action = LX_redundant_merge_c;
  options.accept = LX_range_accept_c;
  options.reserved = 0;
  int n = 0;
  LX_TAG_t* redundant = nullptr;
  if (LX_TOPOL_identify_redundant(static_cast<int>(topols.size()), topols.data(), &options, &n,
                                  &redundant) != 0)
    n = 0;
  std::vector<int32_t> found;
  AppendAndFree(n, redundant, &found);
  return found;
}

}  // namespace

void LXUtils::FaceAskEssentialVertices(int32_t face, std::vector<int32_t>& vertices) {
  vertices.clear();
  FaceAskVertices(face, vertices);
  for (int32_t vertex : IdentifyRedundant(vertices, LX_redundant_vertices_c, LX_redundant_given_c)) {
    const auto at = std::find(vertices.begin(), vertices.end(), vertex);
    if (at != vertices.end()) vertices.erase(at);
  }
}

bool LXUtils::FaceHasRedundantEdge(int32_t face) {
  if (EntityAskClass(face) != LX_CLASS_face) return false;
  for (int32_t topol : IdentifyRedundant({face}, LX_redundant_edges_c, LX_redundant_bounding_c))
    if (EntityAskClass(topol) == LX_CLASS_edge) return true;
  return false;
}

bool LXUtils::FaceProjectVector(int32_t face, const Vec& position, Vec* projected) {
  int32_t surface = 0;
  bool sense = true;
  if (!OrientedSurfaceOf(*this, face, surface, sense)) return false;
  const LX_VECTOR_t p = ToKernel(position);
  LX_UV_t uv{};
  // Anything but "not on the surface" counts as on it.
  if (LX_SURF_parameterise_vector(surface, &p, &uv) != LX_ERROR_not_on_surf) {
    if (projected) *projected = position;
    return true;
  }
  if (!projected) return true;
  LX_GEOM_range_vector_o_t options;
  LX_GEOM_range_vector_o_m(&options);
  options.o_t_version = 2;
  // The 1e-8 is the range's tolerance, not a bound on the distance: a bound would refuse every
  // position worth projecting.
  options.have_bound = 0;
  options.bound = 0.0;
  options.have_tolerance = 1;
  options.tolerance = LooseTolerance;
  options.tolerance_kind = LX_range_tolerance_c;
  options.option = LX_range_option_a_c;
  LX_range_1_r_t range{};
  range.result = LX_range_unset_c;
  if (LX_GEOM_range_vector(surface, &p, &options, &range) == 0 && range.result == LX_range_found_c)
    *projected = ToVec(range.end.position);
  return true;
}

bool LXUtils::FaceFindUVBox(int32_t face, LX_UVBOX_t& box) {
  return LX_FACE_find_uvbox(face, &box) == 0;
}

void LXUtils::FaceAskUVBoxSize(int32_t face, double& uSize, double& vSize) {
  uSize = vSize = 0.0;
  LX_UVBOX_t box{};
  if (LX_FACE_find_uvbox(face, &box) != 0) return;
  uSize = std::fabs(box.param[2] - box.param[0]);
  vSize = std::fabs(box.param[3] - box.param[1]);
}

int32_t LXUtils::FaceEvalUVBoxPoints(int32_t face, std::vector<Vec>& points) {
  if (EntityAskClass(face) != LX_CLASS_face) return 0;
  LX_UVBOX_t box{};
  if (LX_FACE_find_uvbox(face, &box) != 0) return 0;
  const int32_t surface = EntityAskGeometry(face);
  const double corners[4][2] = {{box.param[0], box.param[1]},
                                {box.param[0], box.param[3]},
                                {box.param[2], box.param[1]},
                                {box.param[2], box.param[3]}};
  for (const auto& corner : corners) {
    LX_VECTOR_t p{};
    if (LX_SURF_eval(surface, LX_UV_t{{corner[0], corner[1]}}, 0, 0, 0, &p) != 0) return 0;
    points.push_back(ToVec(p));
  }
  return 1;
}

bool LXUtils::FaceFindInteriorVec(int32_t face, Vec& position) {
  LX_FACE_find_interior_vec_o_t options;
  LX_FACE_find_interior_vec_o_m(&options);
  LX_VECTOR_t p{};
  if (LX_FACE_find_interior_vec(face, &options, &p) != 0) return false;
  position = ToVec(p);
  return true;
}

bool LXUtils::FaceFindExtreme(int32_t face, const Dir& d1, const Dir& d2, const Dir& d3,
                              Vec& position) {
  const LX_VECTOR_t k1 = ToKernel(d1);
  const LX_VECTOR_t k2 = ToKernel(d2);
  const LX_VECTOR_t k3 = ToKernel(d3);
  LX_VECTOR_t p{};
  LX_TAG_t topol = 0;
  if (LX_FACE_find_extreme(face, &k1, &k2, &k3, &p, &topol) != 0) return false;
  position = ToVec(p);
  return true;
}

bool LXUtils::FaceContainsVectors(int32_t face, const Vec& position, int32_t* topolOut) {
  LX_FACE_contains_vectors_o_t options;
  LX_FACE_contains_vectors_o_m(&options);
  options.o_t_version = 2;
  const LX_VECTOR_t p = ToKernel(position);
  LX_TAG_t topol = 0;
  if (LX_FACE_contains_vectors(face, &options, 1, &p, &topol) != 0 || topol == 0) return false;
  if (topolOut) *topolOut = topol;
  return true;
}

bool LXUtils::FaceIsCoincident(int32_t a, int32_t b, double tolerance) {
  int answer = LX_FACE_coincident_not_c;
  return LX_FACE_is_coincident(a, b, tolerance, &answer) == 0 &&
         (answer == LX_FACE_coincident_same_c || answer == LX_FACE_coincident_opposite_c);
}

bool LXUtils::FaceSplitAtParam(int32_t face, double parameter, int32_t direction,
                               std::vector<int32_t>* faces, std::vector<int32_t>* edges) {
  LX_FACE_split_at_param_o_t options;
  LX_FACE_split_at_param_o_m(&options);
  int nEdges = 0;
  LX_TAG_t* newEdges = nullptr;
  int nFaces = 0;
  LX_TAG_t* newFaces = nullptr;
  const bool split = LX_FACE_split_at_param(face, parameter, direction, &options, &nEdges,
                                            &newEdges, &nFaces, &newFaces) == 0;
  if (split && faces) faces->clear();
  if (split && edges) edges->clear();
  AppendAndFree(split ? nEdges : 0, newEdges, edges);
  AppendAndFree(split ? nFaces : 0, newFaces, faces);
  return split;
}

// ---------------------------------------------------------------------------------------------
// Geometry creation and construction geometry

namespace {

LX_AXIS2_sf_t Basis(const Vec& location, const Vec& axis, const Vec& referenceDirection) {
  LX_AXIS2_sf_t basis;
  basis.location = ToKernel(location);
  basis.axis = ToKernel(axis);
  basis.ref_direction = ToKernel(referenceDirection);
  return basis;
}

Dir ReferenceOr(const Dir* referenceDirection, const Vec& axis) {
  return referenceDirection ? *referenceDirection : Dir::PerpendicularAxis(axis);
}

bool BodyGiven(const ZEMBody* body) { return body && body->GetTag() != 0; }

}  // namespace

// The common frame of the creators: the body's partition current for the creation, the new
// geometry attached to the body's part or not kept at all.
template <class Create>
static int32_t CreateForBody(LXUtils& lx, const ZEMBody* body, Create create) {
  const ScopedPartition partition(BodyGiven(body) ? lx.EntityAskPartition(body->GetTag()) : 0);
  LX_TAG_t tag = 0;
  if (create(tag) != 0) return 0;
  if (tag != 0 && BodyGiven(body) && !AddGeomsToPart(*body, tag)) {
    lx.EntityDelete(tag);
    return 0;
  }
  return tag;
}

// Circles, cylinders and spheres: a basis and a radius.
template <class Record>
static int32_t CreateRadial(LXUtils& lx, LX_ERROR_t (*create)(const Record*, LX_TAG_t*),
                            const Vec* centre, const Dir* axis, double radius,
                            const Dir* referenceDirection, const ZEMBody* body) {
  if (!centre || !axis) return 0;
  return CreateForBody(lx, body, [&](LX_TAG_t& tag) {
    Record sf{Basis(*centre, *axis, ReferenceOr(referenceDirection, *axis)), radius};
    return create(&sf, &tag);
  });
}

int32_t LXUtils::CreatePoint(const Vec* position, const ZEMBody* body) {
  if (!position) return 0;
  return CreateForBody(*this, body, [&](LX_TAG_t& tag) {
    LX_POINT_sf_t sf{ToKernel(*position)};
    return LX_POINT_create(&sf, &tag);
  });
}

int32_t LXUtils::CreateLine(const Vec* position, const Dir* direction, const ZEMBody* body) {
  if (!position || !direction) return 0;
  return CreateForBody(*this, body, [&](LX_TAG_t& tag) {
    LX_LINE_sf_t sf{LX_AXIS1_sf_t{ToKernel(*position), ToKernel(*direction)}};
    return LX_LINE_create(&sf, &tag);
  });
}

int32_t LXUtils::CreateCircle(const Vec* centre, const Dir* axis, double radius,
                              const Dir* referenceDirection, const ZEMBody* body) {
  return CreateRadial(*this, LX_CIRCLE_create, centre, axis, radius, referenceDirection, body);
}

int32_t LXUtils::CreateEllipse(const Vec* centre, const Dir* axis, const Dir* referenceDirection,
                               double majorRadius, double minorRadius, const ZEMBody* body) {
  if (!centre || !axis || !referenceDirection) return 0;
  const ScopedPartition partition(BodyGiven(body) ? EntityAskPartition(body->GetTag()) : 0);
  const bool equal = DoubleEqual(majorRadius, minorRadius);
  if (equal || minorRadius > majorRadius) {
    // The kernel cannot hold this ellipse as asked: it is kept as a circle or with its radii
    // exchanged, labelled, on the body or on a minimum body made to carry it.
    ZEMBody carrier = BodyGiven(body) ? *body : ZEMBody();
    if (!BodyGiven(body)) carrier = MakeMinimumBodyFromPoint(CreatePoint(centre, nullptr));
    int32_t curve = 0;
    if (equal) {
      curve = CreateCircle(centre, axis, majorRadius, referenceDirection, &carrier);
    } else {
      const Dir turned = Dir::FromVec(Vec::Cross(*axis, *referenceDirection));
      curve = CreateEllipse(centre, axis, &turned, minorRadius, majorRadius, &carrier);
    }
    if (curve == 0) return 0;
    if (!GetEllipseDataCache()->Label(curve, *centre, *axis, *referenceDirection, majorRadius,
                                      minorRadius))
      return 0;
    return curve;
  }
  return CreateForBody(*this, body, [&](LX_TAG_t& tag) {
    LX_ELLIPSE_sf_t sf{Basis(*centre, *axis, *referenceDirection), majorRadius, minorRadius};
    return LX_ELLIPSE_create(&sf, &tag);
  });
}

int32_t LXUtils::CreatePlane(const Vec* position, const Dir* normal, const Dir* referenceDirection,
                             const ZEMBody* body) {
  if (!position || !normal) return 0;
  return CreateForBody(*this, body, [&](LX_TAG_t& tag) {
    LX_PLANE_sf_t sf{Basis(*position, *normal, ReferenceOr(referenceDirection, *normal))};
    return LX_PLANE_create(&sf, &tag);
  });
}

int32_t LXUtils::CreateCylinder(const Vec* position, const Dir* axis, double radius,
                                const Dir* referenceDirection, const ZEMBody* body) {
  return CreateRadial(*this, LX_CYL_create, position, axis, radius, referenceDirection, body);
}

int32_t LXUtils::CreateSphere(const Vec* centre, double radius, const Dir* axis,
                              const Dir* referenceDirection, const ZEMBody* body) {
  if (!centre) return 0;
  Dir a = Dir::ZAxis();
  Dir x = Dir::XAxis();
  if (axis) {
    a = *axis;
    x = ReferenceOr(referenceDirection, *axis);
  } else if (referenceDirection) {
    x = *referenceDirection;
    a = Dir::PerpendicularAxis(*referenceDirection);
  }
  return CreateRadial(*this, LX_SPHERE_create, centre, &a, radius, &x, body);
}

namespace {

// The surface of a face with its orientation written to the flag, or the entity itself.
bool SurfaceLike(LXUtils& lx, int32_t entity, bool& orientation, LX_TAG_t& surface) {
  surface = entity;
  if (lx.EntityAskClass(entity) != LX_CLASS_face) return true;
  LX_LOGICAL_t sense = 1;
  if (LX_FACE_ask_oriented_surf(entity, &surface, &sense) != 0) return false;
  orientation = sense == 1;
  return true;
}

// Moves the new geometry in place; true when it was moved.
bool TransformInPlace(LX_TAG_t geometry, int32_t transform) {
  LX_GEOM_transform_o_t options;
  LX_GEOM_transform_o_m(&options);
  options.mode = LX_GEOM_transform_in_place_c;
  options.flag1 = 1;
  options.flag2 = 1;
  int n = 0;
  LX_TAG_t* results = nullptr;
  const bool moved = LX_GEOM_transform_2(1, &geometry, transform, &options, &n, &results) == 0;
  FreeKernel(results);
  return moved;
}

// Moves the new geometry (when a transform is given) and attaches it to the body's part, whose
// outcome is not examined. A geometry that could not be moved is deleted: 0.
int32_t FinishLikeGeometry(LXUtils& lx, LX_TAG_t geometry, int32_t transform,
                           const ZEMBody* body) {
  if (transform != 0 && !TransformInPlace(geometry, transform)) {
    lx.EntityDelete(geometry);
    return 0;
  }
  if (BodyGiven(body)) AddGeomsToPart(*body, geometry);
  return geometry;
}

}  // namespace

int32_t LXUtils::CreateCone(int32_t entity, double halfAngle, int32_t transform, bool& orientation,
                            const ZEMBody* body) {
  LX_TAG_t surface = 0;
  if (!SurfaceLike(*this, entity, orientation, surface)) return 0;
  LX_CONE_sf_t sf{};
  if (LX_CONE_ask(surface, &sf) != 0) return 0;
  const ScopedPartition partition(EntityAskPartition(entity));
  if (halfAngle > 0.5 * M_PI) {
    halfAngle = M_PI - halfAngle;
    for (double& c : sf.basis_set.axis.coord) c = -c;
    orientation = !orientation;
  }
  sf.semi_angle = halfAngle;
  LX_TAG_t cone = 0;
  if (LX_CONE_create(&sf, &cone) != 0) return 0;
  return FinishLikeGeometry(*this, cone, transform, body);
}

int32_t LXUtils::CreateTorus(int32_t entity, double majorRadius, double minorRadius,
                             int32_t transform, bool& orientation, const ZEMBody* body) {
  LX_TAG_t surface = 0;
  if (!SurfaceLike(*this, entity, orientation, surface)) return 0;
  LX_TORUS_sf_t sf{};
  if (LX_TORUS_ask(surface, &sf) != 0) return 0;
  const ScopedPartition partition(EntityAskPartition(entity));
  sf.major_radius = majorRadius;
  sf.minor_radius = minorRadius;
  LX_TAG_t torus = 0;
  if (LX_TORUS_create(&sf, &torus) != 0) return 0;
  return FinishLikeGeometry(*this, torus, transform, body);
}

int32_t LXUtils::CreateGeometry(int32_t classCode, int32_t partition, const ZEMBody* body,
                                const Vec* position, const Dir* direction, const double* radius,
                                const double* halfAngle, const double* minorRadius,
                                const Dir* referenceDirection) {
  const ScopedPartition current(partition);
  if (!position) return 0;
  switch (classCode) {
    case LX_CLASS_point:
      return CreatePoint(position, body);
    case LX_CLASS_line:
      return CreateLine(position, direction, body);
    case LX_CLASS_circle:
      if (!direction || !radius) return 0;
      return CreateCircle(position, direction, *radius, referenceDirection, body);
    case LX_CLASS_ellipse:
      if (!direction || !radius || !minorRadius || !referenceDirection) return 0;
      return CreateEllipse(position, direction, referenceDirection, *radius, *minorRadius, body);
    case LX_CLASS_plane:
      return CreatePlane(position, direction, referenceDirection, body);
    case LX_CLASS_cyl:
      if (!direction || !radius) return 0;
      return CreateCylinder(position, direction, *radius, referenceDirection, body);
    case LX_CLASS_cone:
      if (!direction || !radius || !halfAngle) return 0;
      return CreateForBody(*this, body, [&](LX_TAG_t& tag) {
        LX_CONE_sf_t sf{Basis(*position, *direction, ReferenceOr(referenceDirection, *direction)),
                        *radius, *halfAngle};
        return LX_CONE_create(&sf, &tag);
      });
    case LX_CLASS_sphere:
      if (!radius) return 0;
      return CreateSphere(position, *radius, direction, referenceDirection, body);
    case LX_CLASS_torus:
      if (!direction || !radius || !minorRadius) return 0;
      return CreateForBody(*this, body, [&](LX_TAG_t& tag) {
        LX_TORUS_sf_t sf{Basis(*position, *direction, ReferenceOr(referenceDirection, *direction)),
                         *radius, *minorRadius};
        return LX_TORUS_create(&sf, &tag);
      });
    default:
      return 0;
  }
}

bool LXUtils::PartAskGeoms(int32_t part, std::vector<int32_t>& geometries) {
  geometries.clear();
  int n = 0;
  LX_TAG_t* tags = nullptr;
  if (LX_PART_ask_geoms(part, &n, &tags) != 0) {
    FreeKernel(tags);
    return false;
  }
  AppendAndFree(n, tags, &geometries);
  return true;
}

bool LXUtils::PartRemoveGeoms(ZEM::Version version, int32_t body) {
  const ZEMBody owner(body);
  std::vector<int32_t> geometries;
  if (!owner.GetGeoms(version, geometries) || geometries.empty()) return true;
  int removed = 0;
  return LX_PART_remove_geoms(body, static_cast<int>(geometries.size()), geometries.data(),
                              &removed) == 0 &&
         removed == static_cast<int>(geometries.size());
}

bool LXUtils::PartRemoveGeom(int32_t part, int32_t geometry) {
  const ZEMBody carrier = GetEllipseDataCache()->CarrierBody(geometry);
  int removed = 0;
  if (LX_PART_remove_geoms(part, 1, &geometry, &removed) != 0 || removed != 1) return false;
  if (carrier.IsValid() && carrier.GetTag() == part) LX_ENTITY_delete(1, &part);
  return true;
}

// ---------------------------------------------------------------------------------------------
// B-curves and b-surfaces

namespace {

void ReleaseBcurve(LX_BCURVE_sf_t& sf) {
  FreeKernel(sf.vertex);
  FreeKernel(sf.knot_mult);
  FreeKernel(sf.knot);
  sf.vertex = nullptr;
  sf.knot_mult = nullptr;
  sf.knot = nullptr;
}

// Control point i in Cartesian form.
Vec ControlPoint(const LX_BCURVE_sf_t& sf, int i) {
  const double* v = sf.vertex + static_cast<size_t>(i) * sf.vertex_dim;
  double c[3] = {0.0, 0.0, 0.0};
  const int coordinates = sf.is_rational ? sf.vertex_dim - 1 : sf.vertex_dim;
  for (int k = 0; k < coordinates && k < 3; ++k) c[k] = v[k];
  if (sf.is_rational && v[sf.vertex_dim - 1] != 0.0)
    for (double& x : c) x /= v[sf.vertex_dim - 1];
  return Vec(c[0], c[1], c[2]);
}

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

bool LXUtils::BcurveAsk(int32_t curve, LX_BCURVE_sf_t& description) {
  description = LX_BCURVE_sf_t{};
  return LX_BCURVE_ask(curve, &description) == 0;
}

int32_t LXUtils::BcurveCreate(const LX_BCURVE_sf_t& description) {
  LX_TAG_t curve = 0;
  return LX_BCURVE_create(&description, &curve) == 0 ? curve : 0;
}

int32_t LXUtils::BcurveCopy(int32_t curve) {
  LX_BCURVE_sf_t sf{};
  if (LX_BCURVE_ask(curve, &sf) != 0) {
    ReleaseBcurve(sf);
    return 0;
  }
  const int32_t copy = BcurveCreate(sf);
  ReleaseBcurve(sf);
  return copy;
}

bool LXUtils::BcurveDescribe(int32_t entity, int32_t* curveOut, uint32_t* degree,
                             std::vector<Vec>* vertices, std::vector<double>* weights,
                             std::vector<double>* knots, bool* rational, bool* periodic,
                             bool* closed, std::string* text) {
  LX_TAG_t curve = 0;
  if (EntityAskClass(entity) == LX_CLASS_edge) {
    if (LX_EDGE_ask_curve(entity, &curve) != 0) curve = 0;
  } else {
    LX_LOGICAL_t isGeom = 0;
    if (LX_ENTITY_is_geom(entity, &isGeom) != 0 || !isGeom) return false;
    curve = entity;
  }
  if (curveOut) *curveOut = curve;
  if (curve == 0 || EntityAskClass(curve) != LX_CLASS_bcurve) return false;
  LX_BCURVE_sf_t sf{};
  if (LX_BCURVE_ask(curve, &sf) != 0) {
    ReleaseBcurve(sf);
    return false;
  }
  const bool isRational = sf.is_rational == 1;
  if (degree) *degree = static_cast<uint32_t>(sf.degree);
  if (vertices) {
    vertices->clear();
    for (int i = 0; i < sf.n_vertices; ++i) vertices->push_back(ControlPoint(sf, i));
  }
  if (weights) {
    weights->clear();
    for (int i = 0; isRational && i < sf.n_vertices; ++i)
      weights->push_back(sf.vertex[static_cast<size_t>(i) * sf.vertex_dim + sf.vertex_dim - 1]);
  }
  std::vector<double> expanded;
  for (int i = 0; i < sf.n_knots; ++i)
    for (int m = 0; m < sf.knot_mult[i]; ++m) expanded.push_back(sf.knot[i]);
  if (knots) *knots = expanded;
  if (rational) *rational = isRational;
  if (periodic) *periodic = sf.is_periodic == 1;
  if (closed) *closed = sf.is_closed == 1;
  if (text) {
    std::string& t = *text;
    t.clear();
    t += FormatString("    degree:  %u\n", static_cast<unsigned>(sf.degree));
    t += std::string("    is_rational:  ") + TrueFalse(isRational) + "\n";
    t += std::string("    is_periodic:  ") + TrueFalse(sf.is_periodic == 1) + "\n";
    t += std::string("    is_closed:    ") + TrueFalse(sf.is_closed == 1) + "\n";
    t += FormatString("    ctrl_points[%u]:  \n", static_cast<unsigned>(sf.n_vertices));
    const int coordinates = isRational ? sf.vertex_dim - 1 : sf.vertex_dim;
    for (int i = 0; i < sf.n_vertices; ++i) {
      const double* v = sf.vertex + static_cast<size_t>(i) * sf.vertex_dim;
      t += "    ";
      for (int k = 0; k < coordinates; ++k) t += FormatString("    %.16g", v[k]);
      if (isRational)
        t += FormatString("    [w:%.16g]\n", v[sf.vertex_dim - 1]);
      else
        t += "\n";
    }
    t += FormatString("    knots[%u]:      \n", static_cast<unsigned>(expanded.size()));
    t += "    ";
    for (double k : expanded) t += FormatString("    %.16g", k);
    t += "\n";
  }
  ReleaseBcurve(sf);
  return true;
}

bool LXUtils::BcurvesAreEqual(int32_t a, int32_t b) {
  uint32_t degrees[2] = {0, 0};
  std::vector<Vec> vertices[2];
  std::vector<double> weights[2];
  std::vector<double> knots[2];
  bool flags[2][3] = {};
  const int32_t entities[2] = {a, b};
  for (int i = 0; i < 2; ++i)
    if (!BcurveDescribe(entities[i], nullptr, &degrees[i], &vertices[i], &weights[i], &knots[i],
                        &flags[i][0], &flags[i][1], &flags[i][2], nullptr))
      return false;
  if (degrees[0] != degrees[1] || flags[0][0] != flags[1][0] || flags[0][1] != flags[1][1] ||
      flags[0][2] != flags[1][2])
    return false;
  if (vertices[0].size() != vertices[1].size() || weights[0].size() != weights[1].size() ||
      knots[0].size() != knots[1].size())
    return false;
  for (size_t i = 0; i < vertices[0].size(); ++i)
    if (!Vec::IsEqual(vertices[0][i], vertices[1][i])) return false;
  for (size_t i = 0; i < weights[0].size(); ++i)
    if (!DoubleEqual(weights[0][i], weights[1][i])) return false;
  for (size_t i = 0; i < knots[0].size(); ++i)
    if (!DoubleEqual(knots[0][i], knots[1][i])) return false;
  return true;
}

bool LXUtils::BcurveIsInPlane(int32_t curve, int32_t entity) {
  std::vector<Vec> vertices;
  if (!BcurveDescribe(curve, nullptr, nullptr, &vertices, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr))
    return false;
  Vec position;
  Dir direction;
  GetAnalyticData(entity, nullptr, nullptr, &position, &direction, nullptr, nullptr, nullptr,
                  nullptr, nullptr);
  for (const Vec& v : vertices)
    if (!IsPointOnPlane(v, position, direction)) return false;
  return true;
}

bool LXUtils::BcurveIsPeriodic(int32_t curve) {
  bool periodic = false;
  return BcurveDescribe(curve, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &periodic,
                        nullptr, nullptr) &&
         periodic;
}

int32_t LXUtils::BcurveRebuild(int32_t curve, const double* start, const double* end) {
  if (!start && !end) return 0;
  if (start && end && !(*start < *end)) return 0;
  double interval[2];
  if (!CurveAskInterval(curve, interval)) return 0;
  if ((start && *start < interval[0]) || (end && *end > interval[1])) return 0;

  LX_BCURVE_sf_t sf{};
  if (LX_BCURVE_ask(curve, &sf) != 0) {
    ReleaseBcurve(sf);
    return 0;
  }
  int32_t atStart = start ? sf.degree : 0;
  int32_t atEnd = end ? sf.degree : 0;
  for (int i = 0; i < sf.n_knots; ++i) {
    if (start && DoubleEqual(sf.knot[i], *start)) atStart = std::max(0, sf.degree - sf.knot_mult[i]);
    if (end && DoubleEqual(sf.knot[i], *end)) {
      atEnd = std::max(0, sf.degree - sf.knot_mult[i]);
      break;
    }
  }

  int32_t worked = curve;
  int32_t copy = 0;
  auto finish = [&](int32_t result) {
    ReleaseBcurve(sf);
    if (copy != 0) EntityDelete(copy);
    return result;
  };
  if (atStart > 0 || atEnd > 0) {
    {
      const ScopedPartition partition(EntityAskPartition(curve));
      copy = BcurveCreate(sf);
    }
    if (copy == 0) return finish(0);
    for (int32_t i = 0; i < atStart; ++i)
      if (LX_BCURVE_add_knot(copy, *start) != 0) return finish(0);
    for (int32_t i = 0; i < atEnd; ++i)
      if (LX_BCURVE_add_knot(copy, *end) != 0) return finish(0);
    ReleaseBcurve(sf);
    if (LX_BCURVE_ask(copy, &sf) != 0) return finish(0);
    worked = copy;
  }

  auto knotIndex = [&sf](double t) {
    for (int i = 0; i < sf.n_knots; ++i)
      if (DoubleEqual(sf.knot[i], t)) return i;
    return -1;
  };
  const int first = start ? knotIndex(*start) : 0;
  const int last = end ? knotIndex(*end) : sf.n_knots - 1;
  if (first < 0 || last < 0 || last <= first) return finish(0);

  auto controlPointAt = [&](double t) {
    LX_VECTOR_t p{};
    if (LX_CURVE_eval(worked, t, 0, &p) != 0) return -1;
    for (int i = 0; i < sf.n_vertices; ++i)
      if (Vec::IsEqual(ControlPoint(sf, i), ToVec(p))) return i;
    return -1;
  };
  const int firstVertex = first == 0 ? 0 : controlPointAt(*start);
  const int lastVertex = last == sf.n_knots - 1 ? sf.n_vertices - 1 : controlPointAt(*end);
  if (firstVertex < 0 || lastVertex < firstVertex) return finish(0);

  std::vector<int> multiplicities(sf.knot_mult + first, sf.knot_mult + last + 1);
  multiplicities.front() = sf.degree + 1;
  multiplicities.back() = sf.degree + 1;
  LX_BCURVE_sf_t piece = sf;
  piece.n_vertices = lastVertex - firstVertex + 1;
  piece.vertex = sf.vertex + static_cast<size_t>(firstVertex) * sf.vertex_dim;
  piece.n_knots = last - first + 1;
  piece.knot_mult = multiplicities.data();
  piece.knot = sf.knot + first;
  // A piece has clamped ends, so it is no longer periodic.
  piece.is_periodic = 0;
  int32_t result = 0;
  {
    const ScopedPartition partition(EntityAskPartition(worked));
    result = BcurveCreate(piece);
  }
  return finish(result);
}

bool LXUtils::BsurfAsk(int32_t surface, LX_BSURF_sf_t& description) {
  description = LX_BSURF_sf_t{};
  return LX_BSURF_ask(surface, &description) == 0;
}

bool LXUtils::BsurfAskValue(int32_t surface, int32_t& form) {
  LX_BSURF_sf_t sf{};
  const bool read = LX_BSURF_ask(surface, &sf) == 0;
  FreeKernel(sf.vertex);
  FreeKernel(sf.u_knot_mult);
  FreeKernel(sf.v_knot_mult);
  FreeKernel(sf.u_knot);
  FreeKernel(sf.v_knot);
  if (read) form = sf.form;
  return read;
}

// ---------------------------------------------------------------------------------------------
// Curves

bool LXUtils::CurveEval(int32_t curve, double parameter, int32_t derivatives,
                        std::vector<Vec>& values) {
  if (derivatives < 0 || derivatives > 3) return false;
  GetEllipseDataCache()->ParameterToKernel(curve, parameter);
  LX_VECTOR_t p[4];
  if (LX_CURVE_eval(curve, parameter, derivatives, p) != 0) return false;
  values.clear();
  for (int32_t i = 0; i <= derivatives; ++i) values.push_back(ToVec(p[i]));
  return true;
}

bool LXUtils::CurveEvalCurvature(int32_t curve, double parameter, Vec* position, Vec* tangent,
                                 double* curvature) {
  if (!position && !tangent && !curvature) return false;
  GetEllipseDataCache()->ParameterToKernel(curve, parameter);
  bool answer = false;
  if (position || tangent) {
    LX_VECTOR_t p[2];
    if (LX_CURVE_eval(curve, parameter, tangent ? 1 : 0, p) == 0) {
      if (position) *position = ToVec(p[0]);
      if (tangent) *tangent = ToVec(p[1]);
      answer = true;
    }
  }
  if (curvature) {
    LX_VECTOR_t t{};
    LX_VECTOR_t n{};
    LX_VECTOR_t b{};
    double k = 0.0;
    if (LX_CURVE_eval_curvature(curve, parameter, &t, &n, &b, &k) == 0) {
      *curvature = k;
      answer = true;
    }
  }
  return answer;
}

bool LXUtils::CurveEvalHanded(int32_t curve, double parameter, int32_t derivatives, bool rightHand,
                              std::vector<Vec>& values) {
  if (derivatives < 0 || derivatives > 3) return false;
  GetEllipseDataCache()->ParameterToKernel(curve, parameter);
  LX_VECTOR_t p[4];
  if (LX_CURVE_eval_handed(curve, parameter, derivatives,
                           rightHand ? LX_hand_right_c : LX_hand_left_c, p) != 0)
    return false;
  values.clear();
  for (int32_t i = 0; i <= derivatives; ++i) values.push_back(ToVec(p[i]));
  return true;
}

bool LXUtils::CurveAskInterval(int32_t curve, double interval[2]) {
  LX_INTERVAL_t kernel{};
  if (LX_CURVE_ask_interval(curve, &kernel) != 0) return false;
  TakeInterval(*GetEllipseDataCache(), curve, kernel, interval);
  return true;
}

bool LXUtils::CurveAskParam(int32_t curve, double interval[2], bool* periodic) {
  LX_PARAM_sf_t param{};
  if (LX_CURVE_ask_param(curve, &param) != 0) return false;
  TakeInterval(*GetEllipseDataCache(), curve, param.bounds, interval);
  if (periodic) *periodic = param.periodic != LX_PARAM_periodic_no_c;
  return true;
}

bool LXUtils::CurveParameteriseVector(int32_t curve, const Vec& position, double* parameter,
                                      int32_t* code) {
  const LX_VECTOR_t p = ToKernel(position);
  double t = 0.0;
  const LX_ERROR_t error = LX_CURVE_parameterise_vector(curve, &p, &t);
  if (code) *code = error;
  if (error != 0) return false;
  GetEllipseDataCache()->ParameterToEngine(curve, t);
  if (parameter) *parameter = t;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Face areas, details and sections

bool LXUtils::FaceEvalMassProps(int32_t face, double& area, double accuracy) {
  if (EntityAskClass(face) != LX_CLASS_face) return false;
  LX_TOPOL_eval_mass_props_o_t options;
  LX_TOPOL_eval_mass_props_o_m(&options);
  options.amount = LX_mass_amount_c;
  options.centre = LX_mass_centre_c;
  options.inertia = LX_mass_inertia_c;
  options.bound_given = 0;
  options.reserved = 0;
  options.bound = 0.0;
  options.periphery = LX_mass_periphery_no_c;
  options.periphery_2 = LX_mass_periphery_no_c;
  double amount = -1.0;
  if (LX_TOPOL_eval_mass_props(1, &face, accuracy, &options, &amount, nullptr, nullptr, nullptr,
                               nullptr) != 0)
    return false;
  area = amount;
  return amount > 0.0;
}

bool LXUtils::FacesAskAreas(const std::vector<int32_t>& faces, std::vector<double>& areas) {
  bool all = true;
  for (int32_t face : faces) {
    double area = 0.0;
    if (FaceEvalMassProps(face, area, 1.0))
      areas.push_back(area);
    else
      all = false;
  }
  return all;
}

bool LXUtils::FaceClassifyDetails(const std::vector<std::vector<int32_t>>& groups,
                                  const int* kinds, const LX_FACE_classify_details_o_t& options,
                                  LX_FACE_classify_details_r_s& result) {
  std::vector<std::vector<LX_TAG_t>> copies(groups.begin(), groups.end());
  std::vector<LX_FACE_array_s> details;
  for (std::vector<LX_TAG_t>& group : copies)
    details.push_back(LX_FACE_array_s{static_cast<int>(group.size()), group.data()});
  return LX_FACE_classify_details(static_cast<int>(details.size()), details.data(), kinds,
                                  &options, &result) == 0;
}

namespace {

// Hands the tracking to the caller (or releases it); then the kernel's code, or 547 when the
// first fault says the section is incomplete, or 0 with the bodies appended.
int32_t FinishSection(LX_ERROR_t code, LX_TOPOL_track_r_s& found,
                      ScopedKernelRecord<LX_TOPOL_track_r_s>* tracking,
                      const LX_BODY_make_section_r_s& r, std::vector<ZEMBody>& bodies) {
  if (tracking)
    tracking->Replace(found);
  else
    LX_TOPOL_track_r_f(&found);
  if (code != 0) return code;
  if (r.n_faults > 0 && r.faults && r.faults[0].status == LX_section_fault_incomplete_c) return 547;
  for (int i = 0; r.bodies && i < r.n_bodies; ++i) bodies.emplace_back(r.bodies[i]);
  return 0;
}

}  // namespace

int32_t LXUtils::FaceMakeSectWithSurfs(const std::vector<int32_t>& faces,
                                       const std::vector<int32_t>& surfaces,
                                       std::vector<ZEMBody>& bodies,
                                       ScopedKernelRecord<LX_TOPOL_track_r_s>* tracking) {
  StartCallJournal("LX_FACE_make_sect_with_sfs", true);
  LX_FACE_make_sect_o_t options;
  LX_FACE_make_sect_o_m(&options);
  options.want_tracking = BoolToLogical(tracking != nullptr);
  options.flag = 1;
  options.flag_2 = 0;
  ScopedKernelRecord<LX_BODY_make_section_r_s> result(LX_BODY_make_section_r_f);
  LX_TOPOL_track_r_s found{};
  const LX_ERROR_t code = LX_FACE_make_sect_with_sfs(
      static_cast<int>(faces.size()), faces.data(), static_cast<int>(surfaces.size()),
      surfaces.data(), &options, tracking ? &found : nullptr, &result.Get());
  StopCallJournal();
  return FinishSection(code, found, tracking, result.Get(), bodies);
}

// ---------------------------------------------------------------------------------------------
// Face neighbourhoods and face sets

int32_t LXUtils::FaceAskFaceAcrossEdge(int32_t face, int32_t edge) {
  std::vector<int32_t> faces;
  EdgeAskFaces(edge, faces);
  for (int32_t other : faces)
    if (other != face) return other;
  return 0;
}

int32_t LXUtils::EdgeAskOtherFace(int32_t face, int32_t edge) {
  return FaceAskFaceAcrossEdge(face, edge);
}

int32_t LXUtils::FaceAskAdjacentFaces(int32_t face, std::vector<int32_t>& faces) {
  std::vector<int32_t> edges;
  FaceAskEdges(face, edges);
  for (int32_t edge : edges) {
    std::vector<int32_t> ofEdge;
    EdgeAskFaces(edge, ofEdge);
    for (int32_t other : ofEdge)
      if (other != face) faces.push_back(other);
  }
  return static_cast<int32_t>(faces.size());
}

void LXUtils::FaceAddNeighbourFacesToSet(int32_t face, std::set<int32_t>& faces) {
  std::vector<int32_t> found;
  FaceAskAdjacentFaces(face, found);
  faces.insert(found.begin(), found.end());
}

bool LXUtils::FaceAskAdjacentFaceSet(int32_t face, std::set<int32_t>& faces) {
  FaceAddNeighbourFacesToSet(face, faces);
  faces.erase(face);
  return !faces.empty();
}

bool LXUtils::FaceAskAdjacentFacesSorted(int32_t face, std::vector<int32_t>& faces) {
  std::set<int32_t> set;
  const bool any = FaceAskAdjacentFaceSet(face, set);
  faces.assign(set.begin(), set.end());
  return any;
}

int32_t LXUtils::FaceAskOuterLoopNeighbours(int32_t face, std::vector<int32_t>& faces) {
  faces.clear();
  int32_t loop = 0;
  if (!FaceFindOuterLoop(face, loop)) return 0;
  std::vector<int32_t> edges;
  AppendKernelList(LX_LOOP_ask_edges, loop, &edges);
  for (int32_t edge : edges) {
    const int32_t other = FaceAskFaceAcrossEdge(face, edge);
    if (other != 0) faces.push_back(other);
  }
  return static_cast<int32_t>(faces.size());
}

void LXUtils::FaceAskVertexNeighbourFaces(int32_t face, std::set<int32_t>& faces) {
  std::vector<int32_t> vertices;
  FaceAskVertices(face, vertices);
  for (int32_t vertex : vertices) {
    std::vector<int32_t> atVertex;
    VertexAskFaces(vertex, atVertex);
    for (int32_t other : atVertex)
      if (other != face) faces.insert(other);
  }
}

int32_t LXUtils::FaceAskFacesAdjacent(int32_t face, std::vector<int32_t>& faces, bool all) {
  faces.clear();
  LX_FACE_ask_faces_adjacent_o_t options;
  LX_FACE_ask_faces_adjacent_o_m(&options);
  options.option = 1;
  int n = 0;
  LX_TAG_t* tags = nullptr;
  if (LX_FACE_ask_faces_adjacent(face, &options, &n, &tags) != 0) {
    FreeKernel(tags);
    return 0;
  }
  std::vector<int32_t> adjacent;
  AppendAndFree(n, tags, &adjacent);
  std::set<int32_t> acrossEdges;
  if (!all) FaceAskAdjacentFaceSet(face, acrossEdges);
  for (int32_t other : adjacent)
    if (all || acrossEdges.count(other) == 0) faces.push_back(other);
  return static_cast<int32_t>(faces.size());
}

int32_t LXUtils::FaceFindEdgesCommon(int32_t a, int32_t b, std::vector<int32_t>& edges) {
  int n = 0;
  LX_TAG_t* tags = nullptr;
  if (LX_FACE_find_edges_common(a, b, &n, &tags) != 0) n = 0;
  AppendAndFree(n, tags, &edges);
  return n > 0 ? n : 0;
}

int32_t LXUtils::FaceFindFirstCommonEdge(int32_t a, int32_t b) {
  std::vector<int32_t> edges;
  return FaceFindEdgesCommon(a, b, edges) > 0 ? edges[0] : 0;
}

bool LXUtils::FaceHasCommonEdge(int32_t a, int32_t b) {
  const ZEMBody body = ZEMBody::FromEntity(a);
  if (!body.IsValid() || body != ZEMBody::FromEntity(b)) return false;
  return FaceFindFirstCommonEdge(a, b) != 0;
}

int32_t LXUtils::FacesAskCommonVertices(int32_t a, int32_t b, std::vector<int32_t>& vertices) {
  vertices.clear();
  std::vector<int32_t> first;
  std::vector<int32_t> second;
  FaceAskVertices(a, first);
  FaceAskVertices(b, second);
  const std::set<int32_t> inFirst(first.begin(), first.end());
  const std::set<int32_t> inSecond(second.begin(), second.end());
  std::set_intersection(inFirst.begin(), inFirst.end(), inSecond.begin(), inSecond.end(),
                        std::back_inserter(vertices));
  vertices.erase(std::remove(vertices.begin(), vertices.end(), 0), vertices.end());
  return static_cast<int32_t>(vertices.size());
}

int32_t LXUtils::FacesShareVertex(int32_t a, int32_t b) {
  std::vector<int32_t> common;
  return FacesAskCommonVertices(a, b, common) > 0 ? common[0] : 0;
}

int32_t LXUtils::FaceHandlesAskAdjacentFaceList(const std::vector<int32_t>& faces,
                                                std::vector<int32_t>& adjacent) {
  adjacent.clear();
  const std::set<int32_t> input(faces.begin(), faces.end());
  std::set<int32_t> seen;
  for (int32_t face : faces) {
    std::vector<int32_t> neighbours;
    FaceAskAdjacentFaces(face, neighbours);
    for (int32_t other : neighbours)
      if (input.count(other) == 0 && seen.insert(other).second) adjacent.push_back(other);
  }
  return static_cast<int32_t>(adjacent.size());
}

void LXUtils::FacesAskCommonNeighbours(const std::vector<int32_t>& faces,
                                       std::vector<int32_t>& common) {
  if (faces.empty()) return;
  std::set<int32_t> running;
  FaceAskAdjacentFaceSet(faces[0], running);
  for (size_t i = 1; i < faces.size() && !running.empty(); ++i) {
    std::set<int32_t> next;
    FaceAskAdjacentFaceSet(faces[i], next);
    std::set<int32_t> both;
    std::set_intersection(running.begin(), running.end(), next.begin(), next.end(),
                          std::inserter(both, both.end()));
    running.swap(both);
  }
  common.insert(common.end(), running.begin(), running.end());
}

namespace {

// Whether the face has an edge neighbour outside the set, and whether it has any.
void ClassifyNeighbours(LXUtils& lx, int32_t face, const std::set<int32_t>& input, bool& any,
                        bool& outside) {
  std::vector<int32_t> neighbours;
  lx.FaceAskAdjacentFaces(face, neighbours);
  any = !neighbours.empty();
  outside = std::any_of(neighbours.begin(), neighbours.end(),
                        [&input](int32_t other) { return input.count(other) == 0; });
}

}  // namespace

void LXUtils::FacesAskBoundaryFaces(const std::vector<int32_t>& faces,
                                    std::vector<int32_t>& boundary) {
  const std::set<int32_t> input(faces.begin(), faces.end());
  for (int32_t face : faces) {
    bool any = false;
    bool outside = false;
    ClassifyNeighbours(*this, face, input, any, outside);
    if (!any || outside) boundary.push_back(face);
  }
}

void LXUtils::FacesAskInnerFaces(const std::vector<int32_t>& faces, std::vector<int32_t>& inner) {
  const std::set<int32_t> input(faces.begin(), faces.end());
  for (int32_t face : faces) {
    bool any = false;
    bool outside = false;
    ClassifyNeighbours(*this, face, input, any, outside);
    if (!outside) inner.push_back(face);
  }
}

void LXUtils::FacesAskBoundaryAndInnerEdges(const std::vector<int32_t>& faces,
                                            std::vector<int32_t>& boundary,
                                            std::vector<int32_t>& inner) {
  const std::set<int32_t> input(faces.begin(), faces.end());
  std::set<int32_t> visited;
  std::set<int32_t> boundarySet;
  std::set<int32_t> innerSet;
  for (int32_t face : faces) {
    std::vector<int32_t> edges;
    FaceAskEdges(face, edges);
    for (int32_t edge : edges) {
      if (!visited.insert(edge).second) continue;
      std::vector<int32_t> ofEdge;
      EdgeAskFaces(edge, ofEdge);
      const bool outside = std::any_of(ofEdge.begin(), ofEdge.end(),
                                       [&input](int32_t f) { return input.count(f) == 0; });
      if (outside || ofEdge.size() == 1)
        boundarySet.insert(edge);
      else
        innerSet.insert(edge);
    }
  }
  boundary.assign(boundarySet.begin(), boundarySet.end());
  inner.assign(innerSet.begin(), innerSet.end());
}

// ---------------------------------------------------------------------------------------------
// Curve projection

bool LXUtils::CurveProject(int32_t curve, const double interval[2], int32_t face, int32_t option,
                           std::vector<int32_t>* edges) {
  LX_CURVE_project_o_t options;
  LX_CURVE_project_o_m(&options);
  options.option = option;
  options.tolerance = 1e-6;
  const LX_INTERVAL_t range{{interval[0], interval[1]}};
  ScopedKernelRecord<LX_CURVE_project_r_s> result(LX_CURVE_project_r_f);
  ScopedKernelRecord<LX_ENTITY_track_r_s> tracking(LX_ENTITY_track_r_f);
  if (LX_CURVE_project(1, &curve, &range, 1, &face, &options, &result.Get(), &tracking.Get()) != 0)
    return false;
  if (!edges) return true;
  edges->clear();
  const LX_ENTITY_track_r_s& t = tracking.Get();
  for (int i = 0; t.records && i < t.n_records; ++i) {
    const LX_ENTITY_track_record_r_s& r = t.records[i];
    if (r.track != LX_track_projection_c || r.n_sources != 2 || !r.sources) continue;
    if (r.sources[0] != face && r.sources[1] != face) continue;
    for (int k = 0; r.products && k < r.n_products; ++k)
      if (EntityAskClass(r.products[k]) == LX_CLASS_edge) edges->push_back(r.products[k]);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Ranges, boxes and parameters of positions

// The nearest of the kernel's local ranges of the position over the geometry.
static bool NearestLocalRange(int32_t geometry, const Vec& position, int32_t option,
                       LX_range_1_r_t& nearest);

bool LXUtils::GeomRangeVector(int32_t geometry, const Vec& position, double& distance,
                              const double* maximumDistance, bool flag, Vec* closest,
                              double* parameters) {
  LX_GEOM_range_vector_o_t options;
  LX_GEOM_range_vector_o_m(&options);
  options.o_t_version = 2;
  if (maximumDistance) {
    options.have_bound = 1;
    options.bound = *maximumDistance;
  }
  options.tolerance_kind = LX_range_tolerance_c;
  options.option = flag ? LX_range_option_b_c : LX_range_option_a_c;
  const LX_VECTOR_t p = ToKernel(position);
  LX_range_1_r_t range{};
  range.result = LX_range_unset_c;
  if (LX_GEOM_range_vector(geometry, &p, &options, &range) != 0 ||
      range.result != LX_range_found_c)
    return false;
  distance = range.distance;
  if (closest) *closest = ToVec(range.end.position);
  if (parameters) {
    parameters[0] = range.end.parameters[0];
    parameters[1] = range.end.parameters[1];
    GetEllipseDataCache()->ParameterToEngine(geometry, parameters[0]);
  }
  return true;
}

double LXUtils::SurfRangeInUVBox(int32_t a, int32_t b, bool global) {
  LX_GEOM_range_o_t options;
  LX_GEOM_range_o_m(&options);
  options.o_t_version = 3;
  options.have_tolerance = 1;
  options.tolerance = LooseTolerance;
  options.tolerance_kind_1 = LX_range_tolerance_c;
  options.tolerance_kind_2 = LX_range_tolerance_c;
  options.bound_1 = LX_range_bound_t{0, LX_range_bound_none_c, {{0, 0, 0, 0}}};
  options.bound_2 = LX_range_bound_t{0, LX_range_bound_none_c, {{0, 0, 0, 0}}};
  options.option = LX_range_option_a_c;
  options.scope = global ? LX_range_global_c : LX_range_local_c;
  if (!global && EntityIsSurf(a) && EntityIsSurf(b)) {
    const int32_t surfaces[2] = {a, b};
    LX_range_bound_t* bounds[2] = {&options.bound_1, &options.bound_2};
    for (int i = 0; i < 2; ++i) {
      bounds[i]->have_bound = 1;
      bounds[i]->kind = LX_range_bound_uvbox_c;
      LX_SURF_ask_uvbox(surfaces[i], &bounds[i]->uvbox);
    }
  }
  LX_range_2_r_t range{};
  range.result = LX_range_unset_c;
  range.distance = 0.0;
  LX_GEOM_range(a, b, &options, &range);
  return range.distance;
}

bool LXUtils::GeomRangeLocal(int32_t a, int32_t b, std::vector<double>* distances,
                             std::vector<Vec>* onA, std::vector<Vec>* onB) {
  if (distances) distances->clear();
  if (onA) onA->clear();
  if (onB) onB->clear();
  LX_GEOM_range_local_o_t options;
  LX_GEOM_range_local_o_m(&options);
  options.o_t_version = 2;
  options.option = LX_range_option_a_c;
  int n = 0;
  LX_range_2_r_t* ranges = nullptr;
  const bool found = LX_GEOM_range_local(a, b, &options, &n, &ranges) == 0 && n > 0;
  for (int i = 0; found && ranges && i < n; ++i) {
    if (distances) distances->push_back(ranges[i].distance);
    if (onA) onA->push_back(ToVec(ranges[i].ends[0].position));
    if (onB) onB->push_back(ToVec(ranges[i].ends[1].position));
  }
  FreeKernel(ranges);
  return found;
}

bool LXUtils::EntityParameteriseVector(int32_t entity, const Vec& position, double* first,
                                       double* second, bool range) {
  if (EntityAskClass(entity) == LX_CLASS_null) return false;
  const int32_t geometry = EntityAskGeometry(entity);
  LX_LOGICAL_t isSurface = 0;
  LX_LOGICAL_t isCurve = 0;
  LX_ENTITY_is_surf(geometry, &isSurface);
  LX_ENTITY_is_curve(geometry, &isCurve);
  const LX_VECTOR_t p = ToKernel(position);
  if (isSurface) {
    LX_UV_t uv{};
    const LX_ERROR_t code = LX_SURF_parameterise_vector(geometry, &p, &uv);
    if (code == 0) {
      if (first) *first = uv.param[0];
      if (second) *second = uv.param[1];
      return true;
    }
    if (code != LX_ERROR_not_on_surf || !range) return false;
    LX_GEOM_range_vector_o_t options;
    LX_GEOM_range_vector_o_m(&options);
    options.o_t_version = 2;
    options.tolerance_kind = LX_range_tolerance_c;
    options.option = LX_range_option_a_c;
    LX_range_1_r_t found{};
    found.result = LX_range_unset_c;
    if (LX_GEOM_range_vector(geometry, &p, &options, &found) != 0 ||
        found.result != LX_range_found_c)
      return false;
    if (first) *first = found.end.parameters[0];
    if (second) *second = found.end.parameters[1];
    return true;
  }
  if (isCurve) {
    if (second) *second = 0.0;
    if (CurveParameteriseVector(geometry, position, first, nullptr)) return true;
    LX_range_1_r_t nearest{};
    if (!NearestLocalRange(geometry, position, LX_range_option_a_c, nearest) || nearest.end.kind != 0)
      return false;
    double t = nearest.end.parameters[0];
    GetEllipseDataCache()->ParameterToEngine(geometry, t);
    if (first) *first = t;
    return true;
  }
  return false;
}

bool LXUtils::TopolDetachGeom(int32_t topol) { return LX_TOPOL_detach_geom(topol) == 0; }

bool LXUtils::TopolFindBox(int32_t topol, LX_BOX_t& box) {
  return LX_TOPOL_find_box(topol, &box) == 0;
}

bool LXUtils::TopolFindNabox(int32_t topol, const LX_TAG_t* transforms,
                             const LX_TOPOL_find_nabox_o_t& options, LX_nabox_t& result) {
  return LX_TOPOL_find_nabox(1, &topol, transforms, &options, &result) == 0;
}

bool LXUtils::TopolsFindNaboxInFrame(const std::vector<int32_t>& topols,
                                     const LX_TAG_t* transforms, const Vec& location,
                                     const Dir& axis, const Dir& referenceDirection,
                                     LX_nabox_t& result) {
  LX_TOPOL_find_nabox_o_t options;
  LX_TOPOL_find_nabox_o_m(&options);
  options.o_t_version = 1;
  options.have_axes = 1;
  options.location = ToKernel(location);
  options.axis = ToKernel(axis);
  options.ref_direction = ToKernel(referenceDirection);
  return LX_TOPOL_find_nabox(static_cast<int>(topols.size()), topols.data(), transforms, &options,
                             &result) == 0;
}

int32_t LXUtils::TopolDeleteRedundant(std::vector<int32_t> topols, LX_TOPOL_track_r_s* tracking) {
  LX_TOPOL_delete_redundant_o_t options;
  LX_TOPOL_delete_redundant_o_m(&options);
  options.o_t_version = 2;
  options.what = LX_redundant_vertices_c;
  options.where = LX_redundant_given_c;
  options.accept = LX_range_accept_c;
  options.reserved_1 = 0;
  options.reserved_2 = 0.0;
  options.reserved_3 = 0;
  options.reserved_4 = nullptr;
  return LX_TOPOL_delete_redundant_2(static_cast<int>(topols.size()), topols.data(), &options,
                                     tracking);
}

namespace {

bool RangeFromTopol(int32_t topol, const Vec& position, LX_range_1_r_t& range) {
  LX_TOPOL_range_vector_o_t options;
  LX_TOPOL_range_vector_o_m(&options);
  options.o_t_version = 3;
  options.tolerance_kind = LX_range_tolerance_c;
  options.option = LX_range_option_a_c;
  options.topol_kind = LX_range_topol_c;
  const LX_VECTOR_t p = ToKernel(position);
  range = LX_range_1_r_t{};
  range.result = LX_range_unset_c;
  return LX_TOPOL_range_vector(topol, &p, &options, &range) == 0 &&
         range.result == LX_range_found_c;
}

}  // namespace

bool LXUtils::TopolRangeVector(int32_t topol, const Vec& position, double& distance) {
  LX_range_1_r_t range;
  if (!RangeFromTopol(topol, position, range)) return false;
  distance = range.distance;
  return true;
}

int32_t LXUtils::TopolRangeVectorWithin(int32_t topol, const Vec& position, double bound,
                                        Vec* closest, int32_t* entity) {
  LX_range_1_r_t range;
  if (!RangeFromTopol(topol, position, range)) return 0;
  if (closest) *closest = ToVec(range.end.position);
  if (entity) *entity = range.end.entity;
  return bound > range.distance ? 1 : 0;
}

bool LXUtils::TopolRangeArray(const std::vector<int32_t>& first, const std::vector<int32_t>& second,
                              double& distance, int32_t ends[2]) {
  distance = 0.0;
  ends[0] = ends[1] = 0;
  LX_TOPOL_range_array_o_t options;
  LX_TOPOL_range_array_o_m(&options);
  options.o_t_version = 3;
  options.scope = LX_range_global_c;
  options.option = LX_range_option_a_c;
  LX_range_2_r_t range{};
  if (LX_TOPOL_range_array(static_cast<int>(first.size()), first.data(),
                           static_cast<int>(second.size()), second.data(), &options,
                           &range) != 0)
    return false;
  distance = range.distance;
  ends[0] = range.ends[0].entity;
  ends[1] = range.ends[1].entity;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Smooth neighbours and essential vertices

bool LXUtils::FacesShareEssentialVertex(int32_t a, int32_t b) {
  std::vector<int32_t> first;
  std::vector<int32_t> second;
  FaceAskEssentialVertices(a, first);
  FaceAskEssentialVertices(b, second);
  for (int32_t vertex : first)
    if (std::find(second.begin(), second.end(), vertex) != second.end()) return true;
  return false;
}

int32_t LXUtils::FaceFindSmoothNeighbours(int32_t face, bool analyticOnly,
                                          std::vector<int32_t>& faces) {
  std::vector<int32_t> edges;
  FaceAskEdges(face, edges);
  for (int32_t edge : edges) {
    if (!EdgeIsSmooth(edge, TightTolerance)) continue;
    std::vector<int32_t> ofEdge;
    EdgeAskFaces(edge, ofEdge);
    for (int32_t other : ofEdge) {
      if (other == face) continue;
      if (analyticOnly && !FaceIsAnalytic(other)) continue;
      faces.push_back(other);
    }
  }
  return static_cast<int32_t>(faces.size());
}

bool LXUtils::FacesMeetSmoothly(int32_t a, int32_t b) {
  const int32_t edge = FaceFindFirstCommonEdge(a, b);
  return edge != 0 && EdgeIsSmooth(edge, TightTolerance);
}

// ---------------------------------------------------------------------------------------------
// Discontinuities and intersections

namespace {

// The kernel's discontinuities of the curve at the level (inside the interval when given), both
// arrays released.
bool AskDiscontinuities(int32_t curve, int32_t level, const double* interval,
                        std::vector<double>& parameters) {
  LX_GEOM_find_discontinuity_o_t options;
  LX_GEOM_find_discontinuity_o_m(&options);
  options.o_t_version = 1;
  options.have_interval = BoolToLogicalValue(interval != nullptr);
  options.level = level;
  if (interval) options.interval = LX_INTERVAL_t{{interval[0], interval[1]}};
  options.reserved_1 = 0;
  options.reserved_2 = 1.0;
  int n = 0;
  double* found = nullptr;
  int* levels = nullptr;
  const bool asked = LX_CURVE_find_discontinuity(curve, &options, &n, &found, &levels) == 0;
  for (int i = 0; asked && found && i < n; ++i) parameters.push_back(found[i]);
  FreeKernel(found);
  FreeKernel(levels);
  return asked;
}

}  // namespace

bool LXUtils::CurveFindDiscontinuity(int32_t entity, int32_t* count, double* parameters,
                                     int32_t capacity) {
  if (count) *count = 0;
  const int32_t curve = EntityIsEdge(entity) ? EdgeAskGeometry(entity) : entity;
  const int32_t classCode = EntityAskClass(curve);
  if (classCode >= LX_CLASS_line && classCode <= LX_CLASS_ellipse) return true;
  std::vector<double> found;
  if (!AskDiscontinuities(curve, LX_discontinuity_g1_c, nullptr, found)) return false;
  const int32_t n = static_cast<int32_t>(found.size());
  for (int32_t i = 0; parameters && i < n && i < capacity; ++i) parameters[i] = found[i];
  if (count) *count = n;
  return n > 0;
}

bool LXUtils::CurveFindDiscontinuities(int32_t curve, const double* interval,
                                       std::vector<double>* parameters) {
  if (parameters) parameters->clear();
  std::vector<double> found;
  AskDiscontinuities(curve, LX_discontinuity_g2_c, interval, found);
  if (parameters) *parameters = found;
  return found.empty();
}

bool LXUtils::SurfIntersectSurf(int32_t a, int32_t b, std::vector<int32_t>& curves,
                                std::vector<std::pair<double, double>>& intervals,
                                std::vector<int32_t>* types, std::vector<Vec>* points) {
  curves.clear();
  intervals.clear();
  if (types) types->clear();
  if (points) points->clear();
  LX_SURF_intersect_surf_o_t options;
  LX_SURF_intersect_surf_o_m(&options);
  options.o_t_version = 1;
  options.reserved_1 = 0;
  options.reserved_2 = 0;
  int nCurves = 0;
  LX_TAG_t* found = nullptr;
  LX_INTERVAL_t* ranges = nullptr;
  int* kinds = nullptr;
  int nPoints = 0;
  LX_VECTOR_t* isolated = nullptr;
  const bool met = LX_SURF_intersect_surf(a, b, &options, &nCurves, &found, &ranges, &kinds,
                                          &nPoints, &isolated) == 0;
  for (int i = 0; met && found && i < nCurves; ++i) {
    curves.push_back(found[i]);
    if (ranges) intervals.emplace_back(ranges[i].value[0], ranges[i].value[1]);
    if (types && kinds) types->push_back(kinds[i]);
  }
  for (int i = 0; met && points && isolated && i < nPoints; ++i)
    points->push_back(ToVec(isolated[i]));
  FreeKernel(found);
  FreeKernel(ranges);
  FreeKernel(kinds);
  FreeKernel(isolated);
  return met;
}

bool LXUtils::SurfIntersectCurve(int32_t curve, int32_t surface, double low, double high,
                                 int32_t& count, std::vector<Vec>& points,
                                 std::vector<std::pair<double, double>>& uvs) {
  LX_SURF_intersect_curve_o_t options;
  LX_SURF_intersect_curve_o_m(&options);
  options.o_t_version = 1;
  options.reserved = 0;
  int n = 0;
  LX_VECTOR_t* found = nullptr;
  LX_UV_t* params = nullptr;
  double* curveParams = nullptr;
  int* kinds = nullptr;
  const bool met = LX_SURF_intersect_curve(surface, curve, LX_INTERVAL_t{{low, high}}, &options, &n,
                                           &found, &params, &curveParams, &kinds) == 0;
  if (met) {
    count = n;
    for (int i = 0; found && i < n; ++i) points.push_back(ToVec(found[i]));
    for (int i = 0; params && i < n; ++i) uvs.emplace_back(params[i].param[0], params[i].param[1]);
  }
  FreeKernel(found);
  FreeKernel(params);
  FreeKernel(curveParams);
  FreeKernel(kinds);
  return met;
}

// ---------------------------------------------------------------------------------------------
// Groups, loops, meshes and offsets

int32_t LXUtils::GroupCreateFromEntities(int32_t part, const std::vector<int32_t>& entities) {
  LX_GROUP_create_o_t options;
  LX_GROUP_create_o_m(&options);
  options.group_class = LX_GROUP_class_any_c;
  LX_TAG_t group = 0;
  return LX_GROUP_create_from_entities(part, static_cast<int>(entities.size()), entities.data(),
                                       &options, &group) == 0
             ? group
             : 0;
}

bool LXUtils::GroupAddEntities(int32_t group, const std::vector<int32_t>& entities) {
  return !entities.empty() &&
         LX_GROUP_add_entities(group, static_cast<int>(entities.size()), entities.data()) == 0;
}

bool LXUtils::GroupMergeEntities(int32_t group, const std::vector<int32_t>& entities) {
  return !entities.empty() &&
         LX_GROUP_merge_entities(group, static_cast<int>(entities.size()), entities.data()) == 0;
}

bool LXUtils::GroupRemoveEntities(int32_t group, const std::vector<int32_t>& entities) {
  if (entities.empty()) return false;
  int removed = 0;
  return LX_GROUP_remove_entities(group, static_cast<int>(entities.size()), entities.data(),
                                  &removed) == 0 &&
         removed == static_cast<int>(entities.size());
}

int32_t LXUtils::GroupEmpty(int32_t group) {
  std::vector<int32_t> entities;
  GroupAskEntities(group, entities);
  if (entities.empty()) return 0;
  int removed = 0;
  if (LX_GROUP_remove_entities(group, static_cast<int>(entities.size()), entities.data(),
                               &removed) != 0)
    return 0;
  return removed;
}

void LXUtils::GroupAskEntities(int32_t group, std::vector<int32_t>& entities) {
  AppendKernelList(LX_GROUP_ask_entities, group, &entities);
}

int32_t LXUtils::GroupAskFirstEntityOfClass(int32_t tag) {
  if (EntityAskClass(tag) != LX_CLASS_group) return 0;
  std::vector<int32_t> entities;
  GroupAskEntities(tag, entities);
  return entities.empty() ? 0 : entities[0];
}

int32_t LXUtils::LoopAskEdges(int32_t loop, std::vector<int32_t>* edges) {
  return AppendKernelList(LX_LOOP_ask_edges, loop, edges);
}

int32_t LXUtils::LoopAskFins(int32_t loop, std::vector<int32_t>* fins) {
  return AppendKernelList(LX_LOOP_ask_fins, loop, fins);
}

int32_t LXUtils::LoopAskVertices(int32_t loop, std::vector<int32_t>* vertices) {
  return AppendKernelList(LX_LOOP_ask_vertices, loop, vertices);
}

int32_t LXUtils::LoopAskType(int32_t loop) {
  int type = LX_LOOP_type_error_c;
  return LX_LOOP_ask_type(loop, &type) == 0 ? type : LX_LOOP_type_error_c;
}

void LXUtils::MemoryFree(void* memory) { FreeKernel(memory); }

bool LXUtils::OffsetAsk(int32_t offset, int32_t& underlying, double* distance) {
  LX_TAG_t surface = 0;
  double d = 0.0;
  if (LX_OFFSET_ask(offset, &surface, &d) != 0) return false;
  underlying = surface;
  if (distance) *distance = d;
  return true;
}

int32_t LXUtils::OffsetCreateAndCompare(int32_t entity, double distance) {
  int32_t geometry = 0;
  const int32_t classCode = GetAnalyticData(entity, &geometry, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
  int32_t surface = geometry;
  double total = distance;
  if (classCode == LX_CLASS_offset) {
    double old = 0.0;
    if (!OffsetAsk(geometry, surface, &old)) return 0;
    total = old + distance;
  }
  LX_TAG_t offset = 0;
  return LX_OFFSET_create(surface, total, &offset) == 0 ? offset : 0;
}

namespace {

// The kernel's per-vertex callback of a mesh walk: collects the vertex and goes on.
int CollectMeshVertex(LX_TAG_t mvertex, void* context) {
  static_cast<std::vector<int32_t>*>(context)->push_back(mvertex);
  return LX_MESH_continue_c;
}

}  // namespace

bool LXUtils::MeshAskPositions(int32_t tag, std::vector<Vec>& positions) {
  int category = LX_GEOM_category_classic_c;
  if (EntityIsTopol(tag)) {
    LX_TOPOL_categorise_geom_o_t options;
    LX_TOPOL_categorise_geom_o_m(&options);
    options.option = LX_GEOM_categorise_option_c;
    int found = category;
    if (LX_TOPOL_categorise_geom(tag, &options, 0, &found) == 0) category = found;
  } else if (EntityIsGeom(tag)) {
    LX_GEOM_ask_geom_category_o_t options;
    LX_GEOM_ask_geom_category_o_m(&options);
    int found = category;
    if (LX_GEOM_ask_geom_category(tag, &options, &found) == 0) category = found;
  }
  if (category != LX_GEOM_category_mesh_c) return false;
  std::vector<int32_t> vertices;
  if (LX_MESH_do_for_all_mvertices(tag, CollectMeshVertex, &vertices) != 0) return false;
  for (int32_t vertex : vertices) {
    LX_VECTOR_t p{};
    if (LX_MVERTEX_ask_position(vertex, &p) != 0) return false;
    positions.push_back(ToVec(p));
  }
  return true;
}

bool LXUtils::LoopsAskBoundary(int32_t loop, double tolerance, std::vector<Vec>& polyline,
                               const std::map<int32_t, std::vector<Vec>>* extraPoints) {
  polyline.clear();
  if (LoopAskType(loop) == LX_LOOP_type_vertex_c) {
    std::vector<int32_t> vertices;
    LoopAskVertices(loop, &vertices);
    Vec p;
    if (vertices.size() == 1 && AskVertexPosition(vertices[0], p)) polyline.push_back(p);
    return !polyline.empty();
  }
  std::vector<int32_t> fins;
  LoopAskFins(loop, &fins);
  EllipseDataCache& cache = *GetEllipseDataCache();
  for (int32_t fin : fins) {
    const int32_t edge = FinAskEdge(fin);
    LX_TAG_t curve = 0;
    LX_LOGICAL_t orientation = 1;
    LX_INTERVAL_t interval{};
    if (LX_EDGE_ask_geometry(edge, 1, &curve, &orientation, &interval) != 0) continue;
    cache.IntervalToEngine(curve, interval.value[0], interval.value[1]);
    cache.IntervalToKernel(curve, interval.value[0], interval.value[1]);
    if (!EntityIsCurve(curve)) continue;
    LX_CURVE_output_vectors_o_t options;
    LX_CURVE_output_vectors_o_m(&options);
    options.want_params = 1;
    options.max_chord_length = 0.0;
    options.chord_tolerance = tolerance;
    options.angular_tolerance = 0.0;
    int n = 0;
    LX_VECTOR_t* vectors = nullptr;
    double* params = nullptr;
    std::vector<Vec> points;
    std::vector<double> parameters;
    if (LX_CURVE_output_vectors(curve, interval, &options, &n, &vectors, &params) == 0)
      for (int i = 0; vectors && params && i < n; ++i) {
        points.push_back(ToVec(vectors[i]));
        parameters.push_back(params[i]);
      }
    FreeKernel(vectors);
    FreeKernel(params);
    cache.ParametersToEngine(curve, parameters);
    if (points.empty()) continue;
    if (extraPoints) {
      const auto found = extraPoints->find(edge);
      if (found != extraPoints->end())
        InsertPointsIntoPolyline(curve, points, parameters, found->second);
    }
    if (FinIsPositive(fin) != TopolHasSameSense(edge)) std::reverse(points.begin(), points.end());
    if (points.size() > 1) polyline.insert(polyline.end(), points.begin(), points.end() - 1);
  }
  return !polyline.empty();
}

void LXUtils::InsertPointsIntoPolyline(int32_t curve, std::vector<Vec>& points,
                                       std::vector<double>& parameters,
                                       const std::vector<Vec>& extra) {
  EllipseDataCache& cache = *GetEllipseDataCache();
  std::vector<double> candidates;
  for (const Vec& position : extra) {
    const LX_VECTOR_t p = ToKernel(position);
    double t = 0.0;
    if (LX_CURVE_parameterise_vector(curve, &p, &t) == 0)
      cache.ParameterToEngine(curve, t);
    else
      t = 0.0;
    candidates.push_back(t);
  }
  const int32_t classCode = EntityIsTopol(curve)  ? TopolAskGeometryClass(curve)
                            : EntityIsGeom(curve) ? EntityAskClass(curve)
                                                  : LX_CLASS_null;
  const bool circle = classCode == LX_CLASS_circle;
  if (circle)
    for (double& t : parameters)
      while (t > TwoPi + TightTolerance) t -= TwoPi;

  const size_t count = std::min(points.size(), parameters.size());
  std::map<size_t, double> recorded;
  for (size_t i = 0; i < count && !candidates.empty(); ++i) {
    const double a = parameters[i];
    const double b = parameters[(i + 1) % count];
    for (auto it = candidates.begin(); it != candidates.end();) {
      const double e = *it;
      if (DoubleEqualTight(e, a) || DoubleEqualTight(e, b)) {
        it = candidates.erase(it);
        continue;
      }
      const double low = std::min(a, b);
      const double high = std::max(a, b);
      const bool inside = circle && std::fabs(b - a) > M_PI ? (e > high || e < low)
                                                            : (e > low && e < high);
      if (inside) {
        recorded[i] = e;
        it = candidates.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
    double t = it->second;
    cache.ParameterToKernel(curve, t);
    LX_VECTOR_t p{};
    if (LX_CURVE_eval(curve, t, 0, &p) != 0) continue;
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(it->first) + 1, ToVec(p));
    parameters.insert(parameters.begin() + static_cast<std::ptrdiff_t>(it->first) + 1, it->second);
  }
}

// ---------------------------------------------------------------------------------------------
// Edge chains and edge deletion

namespace {

constexpr int32_t UnmergeableOrInvalid = 525;

// The kernel type of the body owning the edge.
int32_t BodyTypeOfEdge(int32_t edge, LX_TAG_t* bodyOut = nullptr) {
  const ZEMBody body = ZEMBody::FromEntity(edge);
  if (bodyOut) *bodyOut = body.GetTag();
  return body.GetType();
}

// Sets the remembered type again when the deletion changed it; the code of that call.
int32_t RestoreBodyType(LX_TAG_t body, int32_t type) {
  int now = type;
  if (body == 0 || LX_BODY_ask_type(body, &now) != 0 || now == type) return 0;
  LX_BODY_set_type_o_t options;
  LX_BODY_set_type_o_m(&options);
  return LX_BODY_set_type(body, type, &options);
}

// Whether the kernel's check finds no fault in the body.
bool BodyPassesCheck(LX_TAG_t body) {
  LX_BODY_check_o_t options;
  LX_BODY_check_o_m(&options);
  int n = 0;
  LX_check_fault_t* faults = nullptr;
  const bool checked = LX_BODY_check(body, &options, &n, &faults) == 0;
  FreeKernel(faults);
  return checked && n == 0;
}

LX_EDGE_delete_o_s DeleteOptions() {
  LX_EDGE_delete_o_s options;
  LX_EDGE_delete_o_m(&options);
  options.o_t_version = 2;
  options.merge = LX_EDGE_delete_merge_faces_c;
  return options;
}

LX_EDGE_attach_curves_o_t AttachOptions(int32_t kind) {
  LX_EDGE_attach_curves_o_t options;
  LX_EDGE_attach_curves_o_m(&options);
  options.o_t_version = 2;
  options.reserved_1 = 0;
  options.reserved_2 = 0;
  options.sense = 0;
  options.reserved_3 = 0;
  options.exactness = LX_EDGE_attach_exact_c;
  options.kind = kind;
  options.check = LX_check_geometry_c;
  options.check_2 = LX_EDGE_attach_check_c;
  return options;
}

int32_t DeleteRedundantVertex(int32_t vertex) {
  return LX_TOPOL_delete_redundant(1, &vertex, nullptr);
}

}  // namespace

void LXUtils::EdgesGroupIntoChains(const std::vector<int32_t>& edges,
                                   std::vector<std::vector<int32_t>>& chains,
                                   std::vector<std::vector<int32_t>>* ends) {
  chains.clear();
  if (ends) ends->clear();
  const std::set<int32_t> input(edges.begin(), edges.end());
  std::set<int32_t> placed;
  for (size_t start = 0; start < edges.size(); ++start) {
    if (placed.count(edges[start])) continue;
    std::set<int32_t> group{edges[start]};
    std::vector<int32_t> frontier{edges[start]};
    while (!frontier.empty()) {
      std::vector<int32_t> next;
      for (int32_t edge : frontier) {
        std::vector<int32_t> met;
        EdgeAskEdgesAtVertices(edge, met, nullptr);
        for (int32_t other : met)
          if (input.count(other) && group.insert(other).second) next.push_back(other);
      }
      frontier.swap(next);
    }
    std::vector<int32_t> chain;
    std::set<int32_t> odd;
    for (size_t i = start; i < edges.size(); ++i) {
      if (!group.count(edges[i]) || placed.count(edges[i])) continue;
      chain.push_back(edges[i]);
      placed.insert(edges[i]);
      LX_TAG_t pair[2];
      if (!ends || !AskEdgeVertexPair(edges[i], pair)) continue;
      for (LX_TAG_t vertex : pair)
        if (vertex != 0 && !odd.erase(vertex)) odd.insert(vertex);
    }
    chains.push_back(chain);
    if (ends) ends->emplace_back(odd.begin(), odd.end());
  }
}

bool LXUtils::EdgeDelete(const std::vector<int32_t>& edges) {
  if (edges.empty()) return false;
  if (ZEMBody::FromEntity(edges[0]).IsOfType5604()) {
    const LX_EDGE_delete_o_s options = DeleteOptions();
    ScopedKernelRecord<LX_TOPOL_track_r_s> tracking(LX_TOPOL_track_r_f);
    ScopedKernelRecord<LX_TOPOL_local_r_s> local(LX_TOPOL_local_r_f);
    return LX_EDGE_delete(static_cast<int>(edges.size()), edges.data(), &options, &tracking.Get(),
                          &local.Get()) == 0;
  }
  return LX_EDGE_delete_wireframe(static_cast<int>(edges.size()), edges.data()) == 0;
}

int32_t LXUtils::EdgeDeleteWireframe(const std::vector<int32_t>& edges) {
  if (edges.empty()) return LX_ERROR_bad_argument;
  LX_TAG_t body = 0;
  const int32_t type = BodyTypeOfEdge(edges[0], &body);
  const int32_t code = LX_EDGE_delete_wireframe(static_cast<int>(edges.size()), edges.data());
  if (code != 0) return code;
  return RestoreBodyType(body, type);
}

int32_t LXUtils::EdgeDeleteVersioned(ZEM::Version version, const std::vector<int32_t>& edges,
                                     ScopedKernelRecord<LX_TOPOL_track_r_s>& tracking) {
  if (edges.empty()) return LX_ERROR_bad_argument;
  LX_TAG_t body = 0;
  const int32_t type = BodyTypeOfEdge(edges[0], &body);
  std::vector<std::vector<int32_t>> chains;
  std::vector<std::vector<int32_t>> ends;
  EdgesGroupIntoChains(edges, chains, &ends);
  const LX_EDGE_delete_o_s options = DeleteOptions();

  // One versioned deletion of the chain, its tracking added to the caller's.
  auto deleteChain = [&](const std::vector<int32_t>& chain) -> int32_t {
    LX_TOPOL_track_r_s found{};
    LX_TOPOL_local_r_s local{};
    int32_t code = ZEM::VersionedLX::LX_EDGE_delete(version, static_cast<int>(chain.size()),
                                                    chain.data(), &options, &found, &local);
    CombineTrackResults(tracking, found);
    if (code == 0 &&
        ((local.status != LX_TOPOL_local_valid_c && local.status != LX_TOPOL_local_unchecked_c) ||
         !BodyPassesCheck(body)))
      code = UnmergeableOrInvalid;
    LX_TOPOL_track_r_f(&found);
    LX_TOPOL_local_r_f(&local);
    return code;
  };

  int32_t code = 0;
  for (size_t i = 0; i < chains.size() && code == 0; ++i)
    if (ends[i].size() != 2) code = deleteChain(chains[i]);
  for (size_t i = 0; i < chains.size() && code == 0; ++i) {
    if (ends[i].size() != 2) continue;
    std::vector<int32_t> around;
    for (int32_t vertex : ends[i]) {
      std::vector<int32_t> atVertex;
      std::vector<bool> starts;
      AskOrientedEdges(vertex, atVertex, starts);
      around.insert(around.end(), atVertex.begin(), atVertex.end());
    }
    StartCallJournal("LX_EDGE_delete", true);
    code = deleteChain(chains[i]);
    StopCallJournal();
    if (code != 0) break;
    std::vector<int32_t> survivors;
    for (int32_t edge : around)
      if (EntityIs(edge)) survivors.push_back(edge);
    if (survivors.size() != 2) continue;
    const int32_t common = EdgeFindCommonVertex(survivors[0], survivors[1]);
    if (common != 0) code = DeleteRedundantVertex(common);
  }
  if (code == 0) code = RestoreBodyType(body, type);
  return code;
}

int32_t LXUtils::EdgeDeleteMerging(const std::vector<int32_t>& edges,
                                   LX_ENTITY_track_r_s* tracking) {
  std::vector<std::vector<int32_t>> chains;
  std::vector<std::vector<int32_t>> ends;
  EdgesGroupIntoChains(edges, chains, &ends);
  int32_t code = 0;
  for (size_t c = 0; c < chains.size() && code == 0; ++c) {
    const std::vector<int32_t>& chain = chains[c];
    LX_TAG_t body = 0;
    const int32_t type = BodyTypeOfEdge(chain[0], &body);
    if (ends[c].size() < 2) {
      code = LX_EDGE_delete_wireframe(static_cast<int>(chain.size()), chain.data());
      if (code == 0) code = RestoreBodyType(body, type);
      continue;
    }
    std::vector<int32_t> atFirst;
    std::vector<int32_t> atSecond;
    std::vector<bool> starts;
    AskOrientedEdges(ends[c][0], atFirst, starts);
    AskOrientedEdges(ends[c][1], atSecond, starts);
    if (atFirst.size() == 1 || atSecond.size() == 1) return UnmergeableOrInvalid;
    if (chain.size() == 1 &&
        GetAnalyticData(chain[0], nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr) == LX_CLASS_line)
      return UnmergeableOrInvalid;
    // Ends at one point give no line: refused before anything is changed.
    Vec first;
    Vec second;
    AskVertexPosition(ends[c][0], first);
    AskVertexPosition(ends[c][1], second);
    if (!(Vec::Length(second - first) > 0.0)) return UnmergeableOrInvalid;

    LX_TAG_t newVertex = 0;
    LX_TAG_t newEdge = 0;
    code = LX_EDGE_euler_split(chain[0], 1, &newVertex, &newEdge);
    if (code != 0) break;
    const std::set<int32_t> inChain(chain.begin(), chain.end());
    for (bool merged = true; merged && code == 0;) {
      merged = false;
      std::vector<int32_t> met;
      EdgeAskEdgesAtVertices(newEdge, met, nullptr);
      for (int32_t other : met) {
        if (!inChain.count(other) || !EntityIs(other)) continue;
        const int32_t shared = EdgeFindCommonVertex(other, newEdge);
        if (shared == 0) continue;
        code = LX_VERTEX_euler_merge_edges(shared, newEdge);
        if (code != 0) break;
        merged = true;
      }
    }
    if (code != 0) break;

    std::vector<int32_t> groups;
    AppendKernelList(LX_ENTITY_ask_owning_groups, newEdge, &groups);
    for (int32_t group : groups) {
      int removed = 0;
      LX_GROUP_remove_entities(group, 1, &newEdge, &removed);
    }
    LX_ENTITY_delete_attribs(newEdge, 0);

    LX_TAG_t pair[2];
    if (!AskEdgeVertexPair(newEdge, pair) || pair[0] == 0 || pair[1] == 0) {
      code = RestoreBodyType(body, type);
      continue;
    }
    Vec p0;
    Vec p1;
    AskVertexPosition(pair[0], p0);
    AskVertexPosition(pair[1], p1);
    Vec direction;
    if (!(Vec::Normalise(p1 - p0, direction) > 0.0)) return UnmergeableOrInvalid;
    LX_TAG_t line = 0;
    {
      const ScopedPartition partition(EntityAskPartition(newEdge));
      LX_LINE_sf_t sf{LX_AXIS1_sf_t{ToKernel(p0), ToKernel(direction)}};
      code = LX_LINE_create(&sf, &line);
    }
    if (code != 0) break;
    const LX_EDGE_attach_curves_o_t options = AttachOptions(LX_EDGE_attach_merged_c);
    code = LX_EDGE_attach_curves_2(1, &newEdge, &line, &options, tracking);
    if (code != 0) break;
    code = DeleteRedundantVertex(pair[0]);
    if (code == 0) code = DeleteRedundantVertex(pair[1]);
    if (code == 0) code = RestoreBodyType(body, type);
  }
  return code;
}

bool LXUtils::EdgeAttachCurve(int32_t edge, int32_t curve) {
  const LX_EDGE_attach_curves_o_t options = AttachOptions(LX_EDGE_attach_single_c);
  ScopedKernelRecord<LX_ENTITY_track_r_s> tracking(LX_ENTITY_track_r_f);
  return LX_EDGE_attach_curves_2(1, &edge, &curve, &options, &tracking.Get()) == 0;
}

bool LXUtils::EdgeCheck(int32_t edge, std::vector<int32_t>* faults) {
  LX_EDGE_check_o_t options;
  LX_EDGE_check_o_m(&options);
  options.o_t_version = 3;
  options.max_faults = 5;
  options.geometry = LX_check_geometry_c;
  options.bounds = LX_check_bounds_c;
  options.edge_vertices = LX_check_edge_vertices_c;
  options.size = LX_check_size_c;
  options.nmnl = LX_check_nmnl_c;
  options.tolerances = LX_check_tolerances_c;
  options.fast = LX_check_fast_c;
  int n = 0;
  LX_check_fault_t* found = nullptr;
  const bool checked = LX_EDGE_check(edge, &options, &n, &found) == 0;
  if (faults) {
    faults->clear();
    for (int i = 0; checked && found && i < n; ++i) faults->push_back(found[i].state);
  }
  FreeKernel(found);
  return checked && n == 0;
}

// ---------------------------------------------------------------------------------------------
// Edge removal, body builders and edge matching

namespace {

constexpr ZEM::Version CleanUpVersion = ZEM::Version_15_03;

int32_t HighestTag() {
  LX_TAG_t tag = 0;
  return LX_SESSION_ask_tag_highest(&tag) == 0 ? tag : 0;
}

}  // namespace

void LXUtils::DeleteNewlyAttributedOwners(const SplitCleanUp& record, int32_t entity) {
  if (record.version < CleanUpVersion) return;
  const ZEMBody body = ZEMBody::FromEntity(entity);
  if (!body.IsValid() || body.GetTag() == record.body) return;
  std::vector<int32_t> attribs;
  body.GetAttribsOfDefIncludingConstructions(record.version, record.attdef, attribs);
  for (int32_t attrib : attribs) {
    if (attrib <= record.highestTag) continue;
    LX_TAG_t owner = 0;
    if (LX_ATTRIB_ask_owner(attrib, &owner) == 0) EntityDelete(owner);
  }
}

bool LXUtils::VertexRemoveEdge(ZEM::Version version, int32_t vertex, int32_t edge, int32_t attdef,
                               int32_t* newEntity) {
  SplitCleanUp record{version, attdef, 0, 0};
  if (version >= CleanUpVersion) {
    record.body = ZEMBody::FromEntity(vertex).GetTag();
    record.highestTag = HighestTag();
  }
  if (newEntity) *newEntity = 0;
  LX_TAG_t made = 0;
  if (LX_VERTEX_remove_edge(vertex, edge, &made) != 0) return false;
  if (newEntity) *newEntity = made;
  if (made != 0) DeleteNewlyAttributedOwners(record, made);
  return true;
}

bool LXUtils::EdgeRemoveToBodies(ZEM::Version version, const std::vector<int32_t>& edges,
                                 bool flag, std::vector<ZEMBody>& remaining,
                                 std::vector<ZEMBody>& removed,
                                 std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t attdef) {
  remaining.clear();
  removed.clear();
  pairs.clear();
  LX_EDGE_remove_to_bodies_o_t options;
  LX_EDGE_remove_to_bodies_o_m(&options);
  options.o_t_version = 1;
  options.flag = BoolToLogical(flag);
  options.option = LX_EDGE_remove_to_bodies_c;
  SplitCleanUp record{version, attdef, 0, 0};
  if (version >= CleanUpVersion) {
    record.highestTag = HighestTag();
    if (!edges.empty()) record.body = ZEMBody::FromEntity(edges[0]).GetTag();
  }
  int nRemaining = 0;
  LX_TAG_t* remainingTags = nullptr;
  int nRemoved = 0;
  LX_TAG_t* removedTags = nullptr;
  ScopedKernelRecord<LX_TOPOL_track_r_s> tracking(LX_TOPOL_track_r_f);
  StartCallJournal("LX_EDGE_remove_to_bodies", true);
  const bool done =
      LX_EDGE_remove_to_bodies(static_cast<int>(edges.size()), edges.data(), &options, &nRemaining,
                               &remainingTags, &nRemoved, &removedTags, &tracking.Get()) == 0;
  StopCallJournal();
  if (done) {
    const LX_TOPOL_track_r_s& t = tracking.Get();
    for (int i = 0; t.track_records && i < t.n_track_records; ++i) {
      const LX_TOPOL_track_record_r_s& r = t.track_records[i];
      if (r.track != LX_TOPOL_track_split_c) continue;
      for (int k = 0; version >= CleanUpVersion && r.products && k < r.n_products; ++k)
        if (EntityAskClass(r.products[k]) == LX_CLASS_vertex)
          DeleteNewlyAttributedOwners(record, r.products[k]);
    }
    for (int i = 0; remainingTags && i < nRemaining; ++i) remaining.emplace_back(remainingTags[i]);
    for (int i = 0; removedTags && i < nRemoved; ++i) removed.emplace_back(removedTags[i]);
    for (int i = 0; t.track_records && i < t.n_track_records; ++i) {
      const LX_TOPOL_track_record_r_s& r = t.track_records[i];
      if (r.track != LX_TOPOL_track_split_c || !r.originals || !r.products) continue;
      // The two lists pair by index: never past the shorter one.
      const int n = std::min(r.n_originals, r.n_products);
      for (int k = 0; k < n; ++k) pairs.emplace_back(r.originals[k], r.products[k]);
    }
  }
  FreeKernel(remainingTags);
  FreeKernel(removedTags);
  return done;
}

bool LXUtils::BodyKnit(int32_t body, const std::vector<std::pair<int32_t, int32_t>>& pairs) {
  std::vector<LX_TAG_t> first;
  std::vector<LX_TAG_t> second;
  for (const auto& [a, b] : pairs) {
    first.push_back(a);
    second.push_back(b);
  }
  LX_BODY_knit_o_t options;
  LX_BODY_knit_o_m(&options);
  ScopedKernelRecord<LX_TOPOL_track_r_s> tracking(LX_TOPOL_track_r_f);
  return LX_BODY_knit(body, static_cast<int>(pairs.size()), first.empty() ? nullptr : first.data(),
                      second.empty() ? nullptr : second.data(), &options, &tracking.Get()) == 0;
}

bool LXUtils::BodyDisjoin(int32_t body, std::vector<ZEMBody>& bodies) {
  bodies.clear();
  int n = 0;
  LX_TAG_t* tags = nullptr;
  if (LX_BODY_disjoin(body, &n, &tags) != 0) {
    FreeKernel(tags);
    return false;
  }
  for (int i = 0; tags && i < n; ++i) bodies.emplace_back(tags[i]);
  FreeKernel(tags);
  return true;
}

int32_t LXUtils::CurvesMakeWireBody(const std::vector<int32_t>& curves,
                                    const std::vector<std::pair<double, double>>& intervals,
                                    std::vector<int32_t>* edges) {
  if (intervals.size() < curves.size()) return 0;
  LX_CURVE_make_wire_body_o_t options;
  LX_CURVE_make_wire_body_o_m(&options);
  options.o_t_version = 3;
  options.tolerance = 1e-6;
  options.allow_disjoint = 1;
  options.check = 0;
  options.reserved = 0;
  options.want_edges = BoolToLogical(edges != nullptr);
  options.want_indices = BoolToLogical(edges != nullptr);
  options.option = LX_CURVE_wire_body_option_c;
  EllipseDataCache& cache = *GetEllipseDataCache();
  const int32_t current = GetCurrentPartition();
  std::vector<LX_INTERVAL_t> ranges;
  std::map<size_t, EllipseData> labels;
  for (size_t i = 0; i < curves.size(); ++i) {
    LX_INTERVAL_t range{{intervals[i].first, intervals[i].second}};
    EllipseData data;
    if (cache.Read(curves[i], data)) {
      cache.IntervalToKernel(curves[i], range.value[0], range.value[1]);
      labels[i] = data;
      LX_TAG_t part = 0;
      if (LX_CURVE_ask_part(curves[i], &part) == 0 && part != 0 &&
          EntityAskPartition(part) == current)
        PartRemoveGeom(part, curves[i]);
    }
    ranges.push_back(range);
  }
  LX_TAG_t body = 0;
  int n = 0;
  LX_TAG_t* made = nullptr;
  int* indices = nullptr;
  const bool done =
      LX_CURVE_make_wire_body_2(static_cast<int>(curves.size()), curves.data(), ranges.data(),
                                &options, &body, &n, &made, &indices) == 0;
  if (done && edges) {
    // An edge goes at its curve's index; an index outside the curves is dropped.
    edges->assign(curves.size(), 0);
    for (int k = 0; made && indices && k < n; ++k) {
      const int index = indices[k];
      if (index < 0 || static_cast<size_t>(index) >= curves.size()) continue;
      (*edges)[index] = made[k];
      const auto label = labels.find(static_cast<size_t>(index));
      if (label != labels.end()) cache.Write(EdgeAskGeometry(made[k]), label->second);
    }
  }
  FreeKernel(made);
  FreeKernel(indices);
  return done ? body : 0;
}

int32_t LXUtils::EdgeAskCommonShell(int32_t a, int32_t b) {
  std::vector<int32_t> first;
  std::vector<int32_t> second;
  AppendKernelList(LX_EDGE_ask_shells, a, &first);
  AppendKernelList(LX_EDGE_ask_shells, b, &second);
  return first.size() == 1 && second.size() == 1 && first[0] == second[0] ? 1 : 0;
}

int32_t LXUtils::BodyAskOpenEndVertices(ZEM::Version version, int32_t body,
                                        std::vector<int32_t>& vertices) {
  vertices.clear();
  std::vector<int32_t> all;
  ZEMBody(body).GetVertices(version, &all);
  for (int32_t vertex : all)
    if (VertexIsOpenEnd(vertex, nullptr)) vertices.push_back(vertex);
  return static_cast<int32_t>(vertices.size());
}

bool LXUtils::BodyLiesInPlane(ZEM::Version version, int32_t body, int32_t geometry) {
  std::vector<int32_t> edges;
  ZEMBody(body).GetEdges(version, &edges);
  Vec position;
  Dir direction;
  GetAnalyticData(geometry, nullptr, nullptr, &position, &direction, nullptr, nullptr, nullptr,
                  nullptr, nullptr);
  for (int32_t edge : edges) {
    if (TopolAskGeometryClass(edge) == LX_CLASS_bcurve) {
      if (!BcurveIsInPlane(edge, geometry)) return false;
      continue;
    }
    LX_LOGICAL_t coincident = 0;
    if (LX_GEOM_is_coincident(EdgeAskGeometry(edge), geometry, &coincident) == 0 && coincident == 1)
      continue;
    if (!DoubleIsZero(EdgeMaxDistanceToPlane(edge, position, direction))) return false;
  }
  return true;
}

bool LXUtils::EdgesMatch(int32_t a, int32_t b, bool strict) {
  const bool coincident = EntityGeometryIsCoincident(a, b);
  if (!coincident || !strict) return coincident;
  switch (EntityAskGeometryClass(a)) {
    case LX_CLASS_bcurve:
      return BcurvesAreEqual(a, b);
    case LX_CLASS_ellipse: {
      Vec pa;
      Vec pb;
      Dir da;
      Dir db;
      Dir xa;
      Dir xb;
      double ra = 0.0;
      double rb = 0.0;
      double ma = 0.0;
      double mb = 0.0;
      EllipseDataCache& cache = *GetEllipseDataCache();
      if (!cache.Describe(EntityAskGeometry(a), nullptr, &pa, &da, &xa, &ra, &ma, nullptr) ||
          !cache.Describe(EntityAskGeometry(b), nullptr, &pb, &db, &xb, &rb, &mb, nullptr))
        return false;
      return DoubleEqual(ra, rb) && DoubleEqual(ma, mb) && Vec::IsEqual(pa, pb) &&
             Vec::IsCoincident(da, db) && Vec::IsCoincident(xa, xb);
    }
    case LX_CLASS_circle: {
      if (EntityAskGeometryClass(b) != LX_CLASS_circle || TopolHasSameSense(a) != TopolHasSameSense(b))
        return false;
      LX_CIRCLE_sf_t ca{};
      LX_CIRCLE_sf_t cb{};
      if (LX_CIRCLE_ask(EntityAskGeometry(a), &ca) != 0 ||
          LX_CIRCLE_ask(EntityAskGeometry(b), &cb) != 0)
        return false;
      return Vec::IsCoincident(ToVec(ca.basis_set.axis), ToVec(cb.basis_set.axis)) &&
             Vec::IsCoincident(ToVec(ca.basis_set.ref_direction), ToVec(cb.basis_set.ref_direction));
    }
    default:
      return coincident;
  }
}

namespace {

// The edge's vertex that is not the given one (its first unless that is the given one).
int32_t FarVertex(int32_t edge, int32_t vertex) {
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  return pair[0] != vertex ? pair[0] : pair[1];
}

}  // namespace

bool LXUtils::MatchEdgesAtVertexPair(int32_t vertexA, const std::vector<int32_t>& edgesA,
                                     int32_t vertexB, const std::vector<int32_t>& edgesB,
                                     bool strict,
                                     const std::map<int32_t, std::set<int32_t>>& candidates,
                                     std::map<int32_t, int32_t>& aToB,
                                     std::map<int32_t, int32_t>& bToA) {
  if (edgesA.size() != edgesB.size()) return false;
  std::map<int32_t, int32_t> localA;
  std::map<int32_t, int32_t> localB;
  for (int32_t a : edgesA) {
    int32_t partner = 0;
    const auto known = aToB.find(a);
    if (known != aToB.end()) {
      partner = known->second;
    } else {
      const int32_t farA = FarVertex(a, vertexA);
      const auto candidate = candidates.find(farA);
      for (int32_t b : edgesB) {
        if (localB.count(b)) continue;
        if (candidate == candidates.end() || !candidate->second.count(FarVertex(b, vertexB)))
          continue;
        if (EdgesMatch(a, b, strict)) {
          partner = b;
          break;
        }
      }
    }
    if (partner == 0) continue;
    localB[partner] = a;
    localA[a] = partner;
    aToB[a] = partner;
    bToA[partner] = a;
  }
  return localA.size() == edgesA.size() && localB.size() == edgesB.size();
}

bool LXUtils::VertexDeleteAcorn(int32_t vertex) { return LX_VERTEX_delete_acorn(vertex) == 0; }

bool LXUtils::LoopDeleteFromSheetBody(std::vector<int32_t> loops) {
  if (loops.empty()) return true;
  return LX_LOOP_delete_from_sheet_body(static_cast<int>(loops.size()), loops.data()) == 0;
}

bool LXUtils::FaceDeleteFromSheet(const std::vector<int32_t>& faces, bool keepEdges,
                                  std::vector<int32_t>* bodies) {
  int n = 0;
  LX_TAG_t* tags = nullptr;
  if (LX_FACE_delete_from_sheet(static_cast<int>(faces.size()), faces.data(),
                                BoolToLogical(keepEdges), &n, &tags) != 0) {
    FreeKernel(tags);
    return false;
  }
  if (bodies) bodies->clear();
  AppendAndFree(n, tags, bodies);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Circles, cones, blend surfaces, body sections and details

void LXUtils::CircleAsk(int32_t circle, Vec& axis, Vec& referenceDirection, double centre[3],
                        double& radius) {
  LX_CIRCLE_sf_t sf{};
  if (LX_CIRCLE_ask(circle, &sf) != 0) return;
  axis = ToVec(sf.basis_set.axis);
  referenceDirection = ToVec(sf.basis_set.ref_direction);
  for (int i = 0; i < 3; ++i) centre[i] = sf.basis_set.location.coord[i];
  radius = sf.radius;
}

double LXUtils::CircleCentreDistanceOfEdges(int32_t a, int32_t b) {
  LX_CIRCLE_sf_t ca{};
  LX_CIRCLE_sf_t cb{};
  if (LX_CIRCLE_ask(EdgeAskGeometry(a), &ca) != 0 || LX_CIRCLE_ask(EdgeAskGeometry(b), &cb) != 0)
    return 0.0;
  return Vec::DistanceTo(ToVec(ca.basis_set.location), ToVec(cb.basis_set.location));
}

double LXUtils::EdgeArcHeight(int32_t edge, int32_t firstPoint, int32_t secondPoint) {
  constexpr double NoHeight = -1.0;
  if (EntityAskClass(edge) != LX_CLASS_edge) return NoHeight;
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair) || pair[0] == 0 || pair[1] == 0 || pair[0] == pair[1])
    return NoHeight;
  int32_t curve = 0;
  Vec centre;
  Dir axis;
  double radius = 0.0;
  if (GetAnalyticData(edge, &curve, nullptr, &centre, &axis, &radius, nullptr, nullptr, nullptr,
                      nullptr) != LX_CLASS_circle)
    return NoHeight;
  Vec p;
  Vec q;
  if (GetAnalyticData(firstPoint, nullptr, nullptr, &p, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr) != LX_CLASS_point ||
      GetAnalyticData(secondPoint, nullptr, nullptr, &q, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr) != LX_CLASS_point)
    return NoHeight;
  if (!IsPointOnCircle(p, centre, axis, radius) || !IsPointOnCircle(q, centre, axis, radius))
    return NoHeight;
  const Dir d = Dir::FromVec(q - p);
  const Dir n = Dir::FromVec(Vec::Cross(axis, d));
  Vec middle;
  double t = 0.0;
  if (EdgeAskMidParameter(edge, t)) {
    GetEllipseDataCache()->ParameterToKernel(curve, t);
    LX_VECTOR_t m{};
    if (LX_CURVE_eval(curve, t, 0, &m) == 0) middle = ToVec(m);
  }
  const Vec top = Vec::Dot(n, Dir::FromVec(middle - centre)) >= 0.0 ? centre + radius * n
                                                                    : centre - radius * n;
  return DistancePointToLine(top, p, d);
}

bool LXUtils::ConeRadiusAtPoint(int32_t entity, const Vec& point, double& radius) {
  radius = 0.0;
  Vec origin;
  Dir axis;
  double r = 0.0;
  double halfAngle = 0.0;
  if (GetAnalyticData(entity, nullptr, nullptr, &origin, &axis, &r, &halfAngle, nullptr, nullptr,
                      nullptr) != LX_CLASS_cone)
    return false;
  if (!IsPointOnLine(point, origin, axis)) return false;
  if (Vec::IsEqual(point, origin)) {
    radius = r;
    return true;
  }
  const double h = Vec::DistanceTo(origin, point);
  const double growth = h * std::tan(halfAngle);
  radius = Vec::IsCoincident(Dir::FromVec(point - origin), axis) ? r + growth : r - growth;
  return true;
}

bool LXUtils::EdgeReplaceCircle(int32_t edge, int32_t circle, int32_t sense) {
  int32_t relative = sense;
  if (!TopolHasSameSense(edge)) relative = -relative;
  int32_t old = 0;
  if (GetAnalyticData(edge, &old, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr) != LX_CLASS_circle)
    return false;
  LX_CIRCLE_sf_t fresh{};
  LX_CIRCLE_sf_t present{};
  if (LX_CIRCLE_ask(circle, &fresh) != 0 || LX_CIRCLE_ask(old, &present) != 0) return false;
  const int32_t axesAgree =
      Vec::IsCoincident(ToVec(fresh.basis_set.axis), ToVec(present.basis_set.axis)) ? 1 : -1;
  // Every step goes back to the mark when a later one fails, so the edge never stays without a
  // curve; the old curve goes only once the new one is attached.
  LX_TAG_t mark = 0;
  if (LX_PARTITION_make_pmark(EntityAskPartition(edge), &mark) != 0) return false;
  LX_EDGE_attach_curves_o_t options;
  LX_EDGE_attach_curves_o_m(&options);
  options.o_t_version = 2;
  // The sense as the caller gave it, not as turned for the edge's own sense above.
  options.sense = BoolToLogical(sense > 0);
  ScopedKernelRecord<LX_ENTITY_track_r_s> tracking(LX_ENTITY_track_r_f);
  const bool replaced = (relative * axesAgree >= 0 || LX_EDGE_reverse_2(1, &edge) == 0) &&
                        LX_TOPOL_detach_geom(edge) == 0 &&
                        LX_EDGE_attach_curves_2(1, &edge, &circle, &options, &tracking.Get()) == 0 &&
                        (!EntityIs(old) || EntityDelete(old));
  if (!replaced) PmarkGoto(mark, nullptr, nullptr, nullptr);
  PmarkDelete(mark);
  return replaced;
}

bool LXUtils::BlendsfAsk(int32_t blend, std::vector<double>& values) {
  LX_BLENDSF_sf_t sf{};
  if (LX_BLENDSF_ask(blend, &sf) != 0) return false;
  values.push_back(sf.radius1);
  values.push_back(sf.radius2);
  return values.size() == 2;
}

bool LXUtils::BodyIdentifyDetails(int32_t body, const std::vector<int32_t>& kinds,
                                  const LX_BODY_identify_details_o_t& options,
                                  std::vector<std::vector<int32_t>>& faces,
                                  std::vector<int32_t>& found) {
  ScopedKernelRecord<LX_identify_details_r_s> result(LX_identify_details_r_f);
  if (LX_BODY_identify_details(body, static_cast<int>(kinds.size()), kinds.data(), &options,
                               &result.Get()) != 0)
    return false;
  const LX_identify_details_r_s& r = result.Get();
  const size_t n = r.details && r.n_details > 0 ? static_cast<size_t>(r.n_details) : 0;
  faces.resize(n);
  found.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const LX_detail_t& detail = r.details[i];
    faces[i].assign(detail.faces, detail.faces + (detail.faces && detail.n_faces > 0 ? detail.n_faces : 0));
    found[i] = detail.kind;
  }
  return true;
}

int32_t LXUtils::BodyMakeSectionWithSurfs(const std::vector<ZEMBody>& bodies,
                                          const std::vector<int32_t>& surfaces,
                                          std::vector<ZEMBody>& results,
                                          ScopedKernelRecord<LX_TOPOL_track_r_s>* tracking) {
  std::vector<LX_TAG_t> tags;
  for (const ZEMBody& body : bodies) tags.push_back(body.GetTag());
  LX_BODY_make_section_o_t options;
  LX_BODY_make_section_o_m(&options);
  options.o_t_version = 2;
  options.tolerance = 1e-5;
  options.reserved = 0;
  options.want_tracking = BoolToLogical(tracking != nullptr);
  options.flag = 1;
  options.result_type = LX_BODY_type_wire_c;
  options.option = LX_section_option_c;
  ScopedKernelRecord<LX_BODY_make_section_r_s> result(LX_BODY_make_section_r_f);
  LX_TOPOL_track_r_s found{};
  StartCallJournal("LX_BODY_make_section_with_surfs", true);
  const LX_ERROR_t code = LX_BODY_make_section_with_surfs(
      static_cast<int>(tags.size()), tags.data(), static_cast<int>(surfaces.size()),
      surfaces.data(), &options, tracking ? &found : nullptr, &result.Get());
  StopCallJournal();
  return FinishSection(code, found, tracking, result.Get(), results);
}

// ---------------------------------------------------------------------------------------------
// Local ranges, oriented boxes and intersections of curves; surface discontinuities

namespace {

// The kernel's local ranges of the position over the geometry, nearest first; released.
bool LocalRanges(int32_t geometry, const Vec& position, int32_t option,
                 std::vector<LX_range_1_r_t>& ranges) {
  LX_GEOM_range_local_vector_o_t options;
  LX_GEOM_range_local_vector_o_m(&options);
  options.o_t_version = 2;
  options.have_bound = 0;
  options.bound = 0.0;
  options.option = option;
  const LX_VECTOR_t p = ToKernel(position);
  int n = 0;
  LX_range_1_r_t* found = nullptr;
  const bool asked = LX_GEOM_range_local_vector(geometry, &p, &options, &n, &found) == 0;
  for (int i = 0; asked && found && i < n; ++i) ranges.push_back(found[i]);
  FreeKernel(found);
  return asked;
}

void TakeNabox(const LX_geom_nabox_t& box, Vec* centre, std::vector<Dir>* axes,
               std::vector<double>* extents, int32_t* result) {
  if (centre) *centre = ToVec(box.centre);
  if (axes) {
    axes->resize(3);
    for (int i = 0; i < 3; ++i) (*axes)[i] = Dir::FromVec(ToVec(box.axes[i]));
  }
  if (extents) extents->assign(box.extents, box.extents + 3);
  if (result) *result = box.result;
}

}  // namespace

static bool NearestLocalRange(int32_t geometry, const Vec& position, int32_t option,
                       LX_range_1_r_t& nearest) {
  std::vector<LX_range_1_r_t> ranges;
  if (!LocalRanges(geometry, position, option, ranges) || ranges.empty()) return false;
  nearest = ranges[0];
  return true;
}

bool LXUtils::CurveRangeLocalVector(int32_t curve, const Vec& position, double& distance) {
  if (!EntityIsCurve(curve)) return false;
  std::vector<LX_range_1_r_t> ranges;
  if (!LocalRanges(curve, position, LX_range_option_b_c, ranges)) return false;
  bool found = false;
  for (const LX_range_1_r_t& range : ranges) {
    if (range.end.entity != curve) continue;
    if (!found || range.distance < distance) distance = range.distance;
    found = true;
  }
  return found;
}

bool LXUtils::CurveRangeLocalVectorMapped(int32_t curve, const Vec& position, double* parameter) {
  if (!EntityIsCurve(curve)) return false;
  LX_range_1_r_t nearest{};
  if (!NearestLocalRange(curve, position, LX_range_option_a_c, nearest) || nearest.end.kind != 0)
    return false;
  double t = nearest.end.parameters[0];
  GetEllipseDataCache()->ParameterToEngine(curve, t);
  if (parameter) *parameter = t;
  return true;
}

bool LXUtils::CurveFindNonAlignedBox(int32_t curve, const double* interval, Vec* centre,
                                     std::vector<Dir>* axes, std::vector<double>* extents,
                                     int32_t* result) {
  LX_INTERVAL_t range{};
  if (interval) {
    range = LX_INTERVAL_t{{interval[0], interval[1]}};
  } else {
    LX_PARAM_sf_t param{};
    if (LX_CURVE_ask_param(curve, &param) != 0) return false;
    range = param.bounds;
  }
  LX_geom_nabox_t box{};
  if (LX_CURVE_find_non_aligned_box(curve, range, &box) != 0) return false;
  TakeNabox(box, centre, axes, extents, result);
  return true;
}

bool LXUtils::CurveIntersectCurve(int32_t a, int32_t b, const double* intervalA,
                                  const double* intervalB, int32_t option,
                                  std::vector<Vec>* points, std::vector<double>* onA,
                                  std::vector<double>* onB) {
  if (!EntityIsCurve(a) || !EntityIsCurve(b)) return false;
  EllipseDataCache& cache = *GetEllipseDataCache();
  auto rangeOf = [&cache](int32_t curve, const double* given, LX_INTERVAL_t& range) {
    if (!given) return LX_CURVE_ask_interval(curve, &range) == 0;
    range = LX_INTERVAL_t{{given[0], given[1]}};
    cache.IntervalToKernel(curve, range.value[0], range.value[1]);
    return true;
  };
  LX_INTERVAL_t rangeA{};
  LX_INTERVAL_t rangeB{};
  if (!rangeOf(a, intervalA, rangeA) || !rangeOf(b, intervalB, rangeB)) return false;
  LX_CURVE_intersect_curve_o_t options;
  LX_CURVE_intersect_curve_o_m(&options);
  options.o_t_version = 1;
  options.reserved = option;
  int n = 0;
  LX_VECTOR_t* found = nullptr;
  double* paramsA = nullptr;
  double* paramsB = nullptr;
  int* types = nullptr;
  const bool met = LX_CURVE_intersect_curve(a, rangeA, b, rangeB, &options, &n, &found, &paramsA,
                                            &paramsB, &types) == 0;
  if (met) {
    if (points) points->clear();
    if (onA) onA->clear();
    if (onB) onB->clear();
    for (int i = 0; i < n; ++i) {
      if (points && found) points->push_back(ToVec(found[i]));
      if (onA && paramsA) onA->push_back(paramsA[i]);
      if (onB && paramsB) onB->push_back(paramsB[i]);
    }
    if (onA) cache.ParametersToEngine(a, *onA);
    if (onB) cache.ParametersToEngine(b, *onB);
  }
  FreeKernel(found);
  FreeKernel(paramsA);
  FreeKernel(paramsB);
  FreeKernel(types);
  return met;
}

bool LXUtils::SurfFindNonAlignedBox(int32_t surface, const LX_UVBOX_t* uvbox, Vec* centre,
                                    std::vector<Dir>* axes, std::vector<double>* extents,
                                    int32_t* count) {
  LX_UVBOX_t box{};
  if (uvbox)
    box = *uvbox;
  else if (LX_SURF_ask_uvbox(surface, &box) != 0)
    return false;
  LX_geom_nabox_t found{};
  if (LX_SURF_find_non_aligned_box(surface, box, &found) != 0) return false;
  TakeNabox(found, centre, axes, extents, count);
  return true;
}

bool LXUtils::SurfFindDiscontinuity(int32_t surface, int32_t* total, int32_t* uCount,
                                    int32_t* vCount, double* uParameters, int32_t uCapacity,
                                    double* vParameters, int32_t vCapacity) {
  if (total) *total = 0;
  if (uCount) *uCount = 0;
  if (vCount) *vCount = 0;
  const int32_t classCode = EntityAskClass(surface);
  if (classCode == LX_CLASS_blendsf || classCode == LX_CLASS_offset) return false;
  LX_GEOM_find_discontinuity_o_t options;
  LX_GEOM_find_discontinuity_o_m(&options);
  options.o_t_version = 1;
  options.level = LX_discontinuity_g1_c;
  int n = 0;
  double* params = nullptr;
  int* directions = nullptr;
  int* levels = nullptr;
  const bool asked =
      LX_SURF_find_discontinuity(surface, &options, &n, &params, &directions, &levels) == 0;
  int32_t us = 0;
  int32_t vs = 0;
  for (int i = 0; asked && params && directions && i < n; ++i) {
    if (directions[i] == LX_PARAM_direction_u_c) {
      if (uParameters && us < uCapacity) uParameters[us] = params[i];
      ++us;
    } else {
      if (vParameters && vs < vCapacity) vParameters[vs] = params[i];
      ++vs;
    }
  }
  FreeKernel(params);
  FreeKernel(directions);
  FreeKernel(levels);
  if (!asked) return false;
  if (total) *total = n;
  if (uCount) *uCount = us;
  if (vCount) *vCount = vs;
  return n > 0;
}

}  // namespace ZEMUNIT015
