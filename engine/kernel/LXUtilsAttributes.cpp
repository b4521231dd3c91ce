// Kernel access: application items, attribute definitions, attributes and groups.
#include "kernel/LXUtils.h"
#include "kernel/LXUtilsInternal.h"

namespace ZEMUNIT015 {

using lxdetail::AppendKernelList;
using lxdetail::FreeKernel;

// ---------------------------------------------------------------------------------------------
// Application items, attribute definitions and attributes

int32_t LXUtils::AppitemCreate(void* pointer) {
  // Zero stands for no item throughout these wrappers, so a refused call and a missing item look
  // the same to the caller, and the kernel's code is lost.
  LX_TAG_t item = 0;
  if (LX_APPITEM_create(pointer, &item) != 0) return 0;
  return item;
}

// A null answer can mean a failed call or an item that was created with a null pointer, so a
// caller that must tell them apart has to ask AppitemIs first.
void* LXUtils::AppitemAsk(int32_t item) {
  void* pointer = nullptr;
  if (LX_APPITEM_ask(item, &pointer) != 0) return nullptr;
  return pointer;
}

bool LXUtils::AppitemIs(int32_t tag) {
  // A refused call answers no: a tag the kernel cannot judge is no item of ours.
  LX_LOGICAL_t isItem = 0;
  if (LX_APPITEM_is(tag, &isItem) != 0) return false;
  return isItem != 0;
}

// The address of the by-value parameter serves as a one-element array for the kernel's list call.
// The result code is dropped, so the caller does not learn of a refusal.
void LXUtils::AppitemDelete(int32_t item) { LX_APPITEM_delete(1, &item); }

// All items go in one kernel call. An empty list still makes the call, with count 0 and a null
// array.
void LXUtils::AppitemDeleteAll(const std::vector<int32_t>& items) {
  LX_APPITEM_delete(static_cast<int>(items.size()), items.empty() ? nullptr : items.data());
}

int32_t LXUtils::AttdefCreate(const LX_ATTDEF_sf_t& definition) {
  LX_TAG_t attdef = 0;
  if (LX_ATTDEF_create_2(&definition, &attdef) != 0) return 0;
  return attdef;
}

// Returns 0 both when the call fails and when the kernel itself hands back 0, so a nonzero tag is
// the sole sign of a definition that can be used.
int32_t LXUtils::AttdefFind(const char* name) {
  LX_TAG_t attdef = 0;
  if (LX_ATTDEF_find(name, &attdef) != 0) return 0;
  return attdef;
}

bool LXUtils::AttdefRegisterCallbacks(int32_t attdef, const LX_ATTDEF_callbacks_t& callbacks,
                                      bool replace) {
  // The _m macro fills the options with defaults first. The two assignments must follow it, or the
  // defaults would overwrite them.
  LX_ATTDEF_register_cb_o_t options;
  LX_ATTDEF_register_cb_o_m(&options);
  options.o_t_version = 1;
  options.registration = replace ? LX_ATTDEF_cb_replace_c : LX_ATTDEF_cb_keep_c;
  return LX_ATTDEF_register_cb(attdef, &callbacks, &options) == 0;
}

bool LXUtils::AttdefSetCallbackFlags(int32_t attdef, const LX_ATTDEF_callback_flags_t& flags) {
  return LX_ATTDEF_set_callback_flags(attdef, &flags) == 0;
}

// The output is zeroed before the call, so whatever the caller's variable held earlier cannot pass
// for a new attribute if the kernel refuses.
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

// The answer goes through a local, so value keeps its earlier content on failure and a caller may
// preset a default.
bool LXUtils::AttribAskNthInt(int32_t attrib, int32_t field, int32_t index, int32_t& value) {
  int answer = 0;
  if (LX_ATTRIB_ask_nth_int(attrib, field, index, &answer) != 0) return false;
  value = answer;
  return true;
}

// On failure the caller's vector is not handed on at all and keeps its old content.
// AttribAskNamedInts differs: it clears the vector before asking.
bool LXUtils::AttribAskInts(int32_t attrib, int32_t field, std::vector<int32_t>& values) {
  int n = 0;
  int* array = nullptr;
  const bool ok = LX_ATTRIB_ask_ints(attrib, field, &n, &array) == 0;
  CopyAndFreeArray(n, array, ok ? &values : nullptr);
  return ok;
}

// Clearing first means that false comes with an empty vector and never with values of an earlier
// call.
bool LXUtils::AttribAskNamedInts(int32_t attrib, const char* field, std::vector<int32_t>& values) {
  values.clear();
  int n = 0;
  int* array = nullptr;
  const bool ok = LX_ATTRIB_ask_named_ints(attrib, field, &n, &array) == 0;
  CopyAndFreeArray(n, array, ok ? &values : nullptr);
  return ok;
}

// True with an empty vector is a valid answer: the call succeeded and the field holds no values.
// False also leaves the vector empty, so test the result and not the size.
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

// Appends to the vector instead of replacing its content, and returns how many pointers were
// added. With 2 pointers already present and a field of 3, the vector ends with 5 and the result
// is 3. Zero covers both a failed call and an empty field.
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
  // The kernel's array must outlive the insert above, so it is released here on the one path that
  // every outcome takes.
  FreeKernel(array);
  return count;
}

std::string LXUtils::AttribAskNamedString(int32_t attrib, const char* field) {
  char* string = nullptr;
  const bool ok = LX_ATTRIB_ask_named_string(attrib, field, &string) == 0;
  // The text is copied into the result before the kernel's buffer is freed. Failure, a null string
  // and an empty text all come back as an empty string.
  std::string out = ok && string ? std::string(string) : std::string();
  FreeKernel(string);
  return out;
}

bool LXUtils::AttribSetInts(int32_t attrib, int32_t field, int32_t count, const int32_t* values) {
  return LX_ATTRIB_set_ints(attrib, field, count, values) == 0;
}

bool LXUtils::AttribSetInts(int32_t attrib, int32_t field, const std::vector<int32_t>& values) {
  // An empty vector goes on as count 0 with a null pointer, so the pointer overload does the work
  // for both forms.
  return AttribSetInts(attrib, field, static_cast<int32_t>(values.size()),
                       values.empty() ? nullptr : values.data());
}

bool LXUtils::AttribSetDoubles(int32_t attrib, int32_t field, int32_t count, const double* values) {
  return LX_ATTRIB_set_doubles(attrib, field, count, values) == 0;
}

// The field receives the pointer values alone; what they point to is not touched here. An empty
// vector is passed as count 0 and null.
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
  // A field read successfully with n equal to 0 is still written, with that count. The writer runs
  // before the free because it reads straight from the kernel's array.
  if (code == 0) code = set(target, field, n, values);
  FreeKernel(values);
  return code;
}

// Counterpart of CopyCountedField for fields that hold one text: there is no count, and T is the
// character type, char or char16_t. It follows the same rule for codes and frees the text after
// the write.
template <typename T, typename Ask, typename Set>
int32_t CopyStringField(int32_t source, int32_t target, int field, Ask ask, Set set) {
  T* text = nullptr;
  int32_t code = ask(source, field, &text);
  if (code == 0) code = set(target, field, text);
  FreeKernel(text);
  return code;
}

}  // namespace

// Makes an attribute of the same definition on newOwner and copies it field by field. The result
// is a kernel code and not the new attribute's tag; a caller that needs the tag must ask newOwner
// for it.
int32_t LXUtils::AttribCopy(int32_t source, int32_t newOwner) {
  LX_TAG_t attdef = 0;
  int32_t code = LX_ATTRIB_ask_attdef(source, &attdef);
  if (code != 0) return code;
  LX_TAG_t target = 0;
  // Source and target share one definition, so a field number means the same field with the same
  // type in both. The loop below relies on this when it uses one index for reading and writing.
  code = LX_ATTRIB_create_empty(newOwner, attdef, &target);
  if (code != 0) return code;
  LX_ATTDEF_desc_t description{};
  code = LX_ATTDEF_ask(attdef, &description);
  if (code != 0) return code;

  int32_t last = 0;
  // The definition's type table picks the reader and writer for each field. A null table gives no
  // passes, so nothing is copied.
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
      // These three kinds share the same vector reader and writer, so one branch serves them.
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
      // A field type without a branch is skipped: the field stays as the empty creation left it,
      // and last is not changed.
      default:
        break;
    }
  }
  // The description owns the type table that the loop reads, so it may be released only after the
  // last field.
  LX_ATTDEF_desc_r_f(&description);
  return last;
}

// ---------------------------------------------------------------------------------------------
// Groups

int32_t LXUtils::GroupCreateFromEntities(int32_t part, const std::vector<int32_t>& entities) {
  // The group is created with its class set to any, overriding the default that the macro puts in.
  LX_GROUP_create_o_t options;
  LX_GROUP_create_o_m(&options);
  options.group_class = LX_GROUP_class_any_c;
  LX_TAG_t group = 0;
  return LX_GROUP_create_from_entities(part, static_cast<int>(entities.size()), entities.data(),
                                       &options, &group) == 0
             ? group
             : 0;
}

// An empty list is answered with false and without a kernel call, so false does not always mean
// that the kernel refused.
bool LXUtils::GroupAddEntities(int32_t group, const std::vector<int32_t>& entities) {
  return !entities.empty() &&
         LX_GROUP_add_entities(group, static_cast<int>(entities.size()), entities.data()) == 0;
}

bool LXUtils::GroupMergeEntities(int32_t group, const std::vector<int32_t>& entities) {
  return !entities.empty() &&
         LX_GROUP_merge_entities(group, static_cast<int>(entities.size()), entities.data()) == 0;
}

// True needs every listed entity to have been removed. If 3 are passed and the kernel reports 2,
// the answer is false although those 2 have left the group.
bool LXUtils::GroupRemoveEntities(int32_t group, const std::vector<int32_t>& entities) {
  if (entities.empty()) return false;
  int removed = 0;
  return LX_GROUP_remove_entities(group, static_cast<int>(entities.size()), entities.data(),
                                  &removed) == 0 &&
         removed == static_cast<int>(entities.size());
}

// Reads the members first and then removes them in one call. The result is the kernel's count of
// removed members; 0 means that the group had none or the removal failed.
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

// The class test is made on the given tag, not on the members: anything but a group gives 0, as
// does a group without members. Otherwise the first member in the kernel's order is returned.
int32_t LXUtils::GroupAskFirstEntityOfClass(int32_t tag) {
  if (EntityAskClass(tag) != LX_CLASS_group) return 0;
  std::vector<int32_t> entities;
  GroupAskEntities(tag, entities);
  return entities.empty() ? 0 : entities[0];
}

}  // namespace ZEMUNIT015
