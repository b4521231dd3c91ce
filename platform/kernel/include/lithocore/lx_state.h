/* The state side of the kernel: session settings, application items, partitions
   and partition marks, attribute definitions and attributes, groups, part files,
   tracking and result records, reports and debug reports.

   Conventions as for every LX_ call: the answer is an error code (0 success);
   arrays answered belong to the caller and are released with LX_MEMORY_free (a
   count of 0 comes with a null pointer); records with several arrays have their
   own release call ending in _r_f; option records carry the kernel's defaults
   in their member initialisers and their first field is the version. */
#ifndef LITHOCORE_LX_STATE_H
#define LITHOCORE_LX_STATE_H

#include <lithocore/lx_base.h>
#include <lithocore/lx_tokens_state.h>

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Error codes of the state side (the others are the geometry side's). */
enum {
    LX_ERROR_no_session = 10,
    LX_ERROR_rollback_off = 11,
    LX_ERROR_not_allowed = 12,
    LX_ERROR_already_exists = 13,
    LX_ERROR_file = 14,
    LX_ERROR_corrupt = 15,
    LX_ERROR_topological = 16,
    LX_ERROR_reentrant = 17
};

/* ---- Session settings ---------------------------------------------------- */

struct LX_SESSION_smp_t {
    int o_t_version = 1;
    int thread_format = LX_thread_per_processor_c;
    int n_threads = 1;
    LX_LOGICAL_t single_processor = 0;
};

LX_ERROR_t LX_SESSION_set_precision(double precision);
LX_ERROR_t LX_SESSION_ask_angle_precision(double *angle_precision);
LX_ERROR_t LX_SESSION_set_angle_precision(double angle_precision);
LX_ERROR_t LX_SESSION_ask_smp(LX_SESSION_smp_t *smp);
LX_ERROR_t LX_SESSION_set_smp(const LX_SESSION_smp_t *smp);
LX_ERROR_t LX_SESSION_ask_general_topology(LX_LOGICAL_t *on);
LX_ERROR_t LX_SESSION_set_general_topology(LX_LOGICAL_t on);
LX_ERROR_t LX_SESSION_ask_check_arguments(LX_LOGICAL_t *on);
LX_ERROR_t LX_SESSION_set_check_arguments(LX_LOGICAL_t on);
LX_ERROR_t LX_SESSION_ask_swept_spun_surfs(LX_LOGICAL_t *on);
LX_ERROR_t LX_SESSION_set_swept_spun_surfs(LX_LOGICAL_t on);
LX_ERROR_t LX_SESSION_ask_check_self_int(LX_LOGICAL_t *on);
LX_ERROR_t LX_SESSION_set_check_self_int(LX_LOGICAL_t on);
/* Every code of the software option table answers 0 until set; other codes fail. */
LX_ERROR_t LX_SESSION_ask_software_option(int option, int *value);
LX_ERROR_t LX_SESSION_set_software_option(int option, int value);
LX_ERROR_t LX_SESSION_is_rollback_on(LX_LOGICAL_t *on);
LX_ERROR_t LX_SESSION_ask_kernel_version(int *major, int *minor, int *build);
/* Every body of every partition, ascending tag. */
LX_ERROR_t LX_SESSION_ask_parts(int *n_parts, LX_TAG_t **parts);
LX_ERROR_t LX_SESSION_ask_curr_partition(LX_TAG_t *partition);

/* ---- Byte blocks (binary part data in memory) ---------------------------- */

struct LX_MEMORY_block_s {
    int n_bytes;
    char *bytes;
    LX_MEMORY_block_s *next;
};
/* Frees the bytes of every piece and every piece record after the first; the
   first record is the caller's and is cleared. */
LX_ERROR_t LX_MEMORY_block_f(LX_MEMORY_block_s *block);

/* ---- Application items ----------------------------------------------------- */

LX_ERROR_t LX_APPITEM_create(void *pointer, LX_TAG_t *item);
LX_ERROR_t LX_APPITEM_ask(LX_TAG_t item, void **pointer);
/* A dead tag, 0 or a negative tag fails. */
LX_ERROR_t LX_APPITEM_is(LX_TAG_t tag, LX_LOGICAL_t *is_item);
LX_ERROR_t LX_APPITEM_delete(int n_items, const LX_TAG_t *items);

/* ---- Partitions and partition marks --------------------------------------- */

struct LX_PARTITION_delete_o_t {
    int o_t_version = 1;
    LX_LOGICAL_t delete_non_empty = 0;
};
LX_OPTIONS_DEFAULTING(LX_PARTITION_delete)

/* The three entity lists of a mark query, each filtered by a list of class
   codes; an empty filter keeps every class. */
struct LX_PMARK_filter_t {
    int n_classes;
    const int *classes;
};

struct LX_PARTITION_make_pmark_o_t {
    int o_t_version = 3;
    LX_LOGICAL_t lists_since_previous = 1;
    LX_LOGICAL_t want_new = 0;
    LX_LOGICAL_t want_modified = 0;
    LX_LOGICAL_t want_deleted = 0;
    /* an owner also counts as modified when only its attributes or groups changed */
    LX_LOGICAL_t want_modified_attribs = 0;
    LX_PMARK_filter_t new_filter = {0, nullptr};
    LX_PMARK_filter_t modified_filter = {0, nullptr};
    LX_PMARK_filter_t deleted_filter = {0, nullptr};
};
LX_OPTIONS_DEFAULTING(LX_PARTITION_make_pmark)

struct LX_PMARK_goto_o_t {
    int o_t_version = 6;
    LX_LOGICAL_t restore_exactly = 1;
    LX_LOGICAL_t want_new = 0;
    LX_LOGICAL_t want_modified = 0;
    LX_LOGICAL_t want_deleted = 0;
    LX_LOGICAL_t want_modified_attribs = 0;
    LX_PMARK_filter_t new_filter = {0, nullptr};
    LX_PMARK_filter_t modified_filter = {0, nullptr};
    LX_PMARK_filter_t deleted_filter = {0, nullptr};
    int goto_mode = LX_PMARK_goto_exact_c;
};
LX_OPTIONS_DEFAULTING(LX_PMARK_goto)

struct LX_PMARK_ask_entities_o_t {
    int o_t_version = 1;
    LX_LOGICAL_t want_new = 0;
    LX_LOGICAL_t want_modified = 0;
    LX_LOGICAL_t want_deleted = 0;
    LX_PMARK_filter_t new_filter = {0, nullptr};
    LX_PMARK_filter_t modified_filter = {0, nullptr};
    LX_PMARK_filter_t deleted_filter = {0, nullptr};
};
LX_OPTIONS_DEFAULTING(LX_PMARK_ask_entities)

/* A three-list answer: for make_pmark_2 the entities created, modified and
   deleted since the previous pmark; for goto_2 those the roll brought back,
   changed and removed; for ask_entities those a roll would bring back, change
   and remove. Lists are in ascending tag order; only the wanted ones are
   allocated. */
struct LX_PMARK_lists_t {
    int n_new;
    LX_TAG_t *new_entities;
    int n_modified;
    LX_TAG_t *modified;
    int n_deleted;
    LX_TAG_t *deleted;
};

LX_ERROR_t LX_PARTITION_create_empty(LX_TAG_t *partition);
/* Kills every entity and pmark of the partition; the initial partition cannot
   be deleted; deleting the current one makes the initial one current. */
LX_ERROR_t LX_PARTITION_delete(LX_TAG_t partition, const LX_PARTITION_delete_o_t *options);
LX_ERROR_t LX_PARTITION_set_current(LX_TAG_t partition);
/* The current pmark (0 when none) and whether nothing changed since it. */
LX_ERROR_t LX_PARTITION_ask_pmark(LX_TAG_t partition, LX_TAG_t *pmark, LX_LOGICAL_t *unchanged);
/* The partition's geometry that belongs to no part, ascending tag. */
LX_ERROR_t LX_PARTITION_ask_geoms(LX_TAG_t partition, int *n_geoms, LX_TAG_t **geoms);
LX_ERROR_t LX_PARTITION_make_pmark(LX_TAG_t partition, LX_TAG_t *pmark);
LX_ERROR_t LX_PARTITION_make_pmark_2(LX_TAG_t partition, const LX_PARTITION_make_pmark_o_t *options,
                                     LX_TAG_t *pmark, LX_PMARK_lists_t *lists);
LX_ERROR_t LX_PMARK_goto_2(LX_TAG_t pmark, const LX_PMARK_goto_o_t *options, LX_PMARK_lists_t *lists);
LX_ERROR_t LX_PMARK_ask_entities(LX_TAG_t pmark, const LX_PMARK_ask_entities_o_t *options,
                                 LX_PMARK_lists_t *lists);
LX_ERROR_t LX_PMARK_is(LX_TAG_t tag, LX_LOGICAL_t *is_pmark);
/* Deletes the given pmarks; the tags that were not live pmarks are answered and
   the call still succeeds. */
LX_ERROR_t LX_PMARK_delete(int n_pmarks, const LX_TAG_t *pmarks, int *n_not_pmarks, LX_TAG_t **not_pmarks);

/* The partition of an entity; a pmark's partition; a partition answers itself. */
LX_ERROR_t LX_ENTITY_ask_partition(LX_TAG_t entity, LX_TAG_t *partition);

/* ---- Tracking and local check records -------------------------------------- */

struct LX_TOPOL_track_record_r_s {
    int track;
    int n_originals;
    int *originals;
    int *original_classes;
    int n_products;
    int *products;
};

struct LX_TOPOL_track_r_s {
    int n_track_records;
    LX_TOPOL_track_record_r_s *track_records;
    int *pool_1;
    int *pool_2;
    int *pool_3;
};

struct LX_ENTITY_track_record_r_s {
    int track;
    int n_sources;
    int *sources;
    int n_products;
    int *products;
};

struct LX_ENTITY_track_r_s {
    int n_records;
    LX_ENTITY_track_record_r_s *records;
};

struct LX_check_fault_t {
    int state;
    int entity_1;
    int entity_2;
    double point[3];
};

struct LX_TOPOL_local_r_s {
    int status;
    int n_faults;
    LX_check_fault_t *faults;
};

/* Each release accepts a null record and clears the record it frees. */
LX_ERROR_t LX_TOPOL_track_r_f(LX_TOPOL_track_r_s *tracking);
LX_ERROR_t LX_ENTITY_track_r_f(LX_ENTITY_track_r_s *tracking);
LX_ERROR_t LX_TOPOL_local_r_f(LX_TOPOL_local_r_s *local);

/* ---- Kernel reports ------------------------------------------------------- */

struct LX_REPORT_record_t {
    int type;
    void *data;
};

/* Data of a record of type 23850. */
struct LX_REPORT_int_lists_t {
    int value;
    int n_a;
    int *a;
    int n_b;
    int *b;
    int cause; /* why, as the writer's token; 0 when it gives none */
};

struct LX_REPORT_wide_list_t {
    int n;
    int64_t *values;
};

struct LX_REPORT_int_list_t {
    int n;
    int *values;
};

/* Data of a record of type 23852. */
struct LX_REPORT_nested_lists_t {
    int value;
    int n_wide;
    LX_REPORT_wide_list_t *wide;
    int n_lists_a;
    LX_REPORT_int_list_t *lists_a;
    int n_lists_b;
    LX_REPORT_int_list_t *lists_b;
};

struct LX_REPORT_r_s {
    char *name;
    int n_records;
    LX_REPORT_record_t *records;
};

/* A deep copy of the report, released by LX_REPORT_r_f. */
LX_ERROR_t LX_REPORT_ask(LX_TAG_t report, LX_REPORT_r_s *record);
LX_ERROR_t LX_REPORT_clear(LX_TAG_t report);
LX_ERROR_t LX_REPORT_r_f(LX_REPORT_r_s *record);

/* ---- Debug reports -------------------------------------------------------- */

struct LX_DEBUG_report_start_o_t {
    int o_t_version = 4;
    LX_LOGICAL_t report_calls = 1;
    LX_LOGICAL_t report_results = 1;
    int session_content = LX_DEBUG_report_plain_c;
    int report_form = LX_DEBUG_report_xml_c;
};
LX_OPTIONS_DEFAULTING(LX_DEBUG_report_start)

/* One report at a time: every public call made until the stop is appended to
   the file as one XML element. */
LX_ERROR_t LX_DEBUG_report_start(const char *file_name, const LX_DEBUG_report_start_o_t *options);
LX_ERROR_t LX_DEBUG_report_stop(void);

/* ---- Attribute definitions ------------------------------------------------- */

struct LX_ATTDEF_sf_t {
    const char *name;
    int attdef_class;
    int n_owner_types;
    const int *owner_types;
    int n_fields;
    const int *field_types;
    const char *const *field_names;
    int reserved;
};

/* A definition's description; every array belongs to the caller (each field
   name as well as the array of names) or is released at once by
   LX_ATTDEF_desc_r_f. */
struct LX_ATTDEF_desc_t {
    char *name;
    int attdef_class;
    int n_owner_types;
    int *owner_types;
    int n_fields;
    int *field_types;
    char **field_names;
};

typedef void (*LX_ATTDEF_cb_f_t)(int entity, int attrib, int attdef, int other_entity, int other_attrib,
                                 void *reserved);

struct LX_ATTDEF_callbacks_t {
    LX_ATTDEF_cb_f_t split_fn;
    LX_ATTDEF_cb_f_t merge_fn;
    LX_ATTDEF_cb_f_t delete_fn;
    LX_ATTDEF_cb_f_t copy_fn;
    LX_ATTDEF_cb_f_t transmit_fn;
    LX_ATTDEF_cb_f_t receive_fn;
    LX_ATTDEF_cb_f_t change_fn;
};

struct LX_ATTDEF_callback_flags_t {
    LX_LOGICAL_t split;
    LX_LOGICAL_t merge;
    LX_LOGICAL_t delete_;
    LX_LOGICAL_t copy;
    LX_LOGICAL_t transmit;
    LX_LOGICAL_t receive;
    LX_LOGICAL_t change;
};

struct LX_ATTDEF_register_cb_o_t {
    int o_t_version = 1;
    int registration = LX_ATTDEF_cb_keep_c;
};
LX_OPTIONS_DEFAULTING(LX_ATTDEF_register_cb)

/* A used name fails with 13. Owner classes are matched with their subclasses. */
LX_ERROR_t LX_ATTDEF_create_2(const LX_ATTDEF_sf_t *definition, LX_TAG_t *attdef);
/* Success with 0 when no definition has the name. */
LX_ERROR_t LX_ATTDEF_find(const char *name, LX_TAG_t *attdef);
LX_ERROR_t LX_ATTDEF_ask(LX_TAG_t attdef, LX_ATTDEF_desc_t *description);
LX_ERROR_t LX_ATTDEF_desc_r_f(LX_ATTDEF_desc_t *description);
LX_ERROR_t LX_ATTDEF_register_cb(LX_TAG_t attdef, const LX_ATTDEF_callbacks_t *callbacks,
                                 const LX_ATTDEF_register_cb_o_t *options);
/* Switched off after registration. */
LX_ERROR_t LX_ATTDEF_set_callback_flags(LX_TAG_t attdef, const LX_ATTDEF_callback_flags_t *flags);

/* ---- Attributes ------------------------------------------------------------ */

LX_ERROR_t LX_ATTRIB_create_empty(LX_TAG_t owner, LX_TAG_t attdef, LX_TAG_t *attrib);
LX_ERROR_t LX_ATTRIB_ask_attdef(LX_TAG_t attrib, LX_TAG_t *attdef);
LX_ERROR_t LX_ATTRIB_ask_owner(LX_TAG_t attrib, LX_TAG_t *owner);
LX_ERROR_t LX_ATTRIB_ask_ints(LX_TAG_t attrib, int field, int *n_values, int **values);
LX_ERROR_t LX_ATTRIB_ask_nth_int(LX_TAG_t attrib, int field, int index, int *value);
LX_ERROR_t LX_ATTRIB_ask_doubles(LX_TAG_t attrib, int field, int *n_values, double **values);
LX_ERROR_t LX_ATTRIB_ask_string(LX_TAG_t attrib, int field, char **string);
LX_ERROR_t LX_ATTRIB_ask_ustring(LX_TAG_t attrib, int field, char16_t **string);
LX_ERROR_t LX_ATTRIB_ask_vectors(LX_TAG_t attrib, int field, int *n_values, LX_VECTOR_t **vectors);
LX_ERROR_t LX_ATTRIB_ask_axes(LX_TAG_t attrib, int field, int *n_values, LX_AXIS1_sf_t **axes);
LX_ERROR_t LX_ATTRIB_ask_pointers(LX_TAG_t attrib, int field, int *n_values, void ***pointers);
LX_ERROR_t LX_ATTRIB_ask_named_ints(LX_TAG_t attrib, const char *field, int *n_values, int **values);
LX_ERROR_t LX_ATTRIB_ask_named_doubles(LX_TAG_t attrib, const char *field, int *n_values, double **values);
LX_ERROR_t LX_ATTRIB_ask_named_string(LX_TAG_t attrib, const char *field, char **string);
LX_ERROR_t LX_ATTRIB_ask_named_pointers(LX_TAG_t attrib, const char *field, int *n_values, void ***pointers);
LX_ERROR_t LX_ATTRIB_set_ints(LX_TAG_t attrib, int field, int n_values, const int *values);
LX_ERROR_t LX_ATTRIB_set_doubles(LX_TAG_t attrib, int field, int n_values, const double *values);
LX_ERROR_t LX_ATTRIB_set_string(LX_TAG_t attrib, int field, const char *string);
LX_ERROR_t LX_ATTRIB_set_ustring(LX_TAG_t attrib, int field, const char16_t *string);
LX_ERROR_t LX_ATTRIB_set_vectors(LX_TAG_t attrib, int field, int n_values, const LX_VECTOR_t *vectors);
LX_ERROR_t LX_ATTRIB_set_axes(LX_TAG_t attrib, int field, int n_values, const LX_AXIS1_sf_t *axes);
LX_ERROR_t LX_ATTRIB_set_pointers(LX_TAG_t attrib, int field, int n_values, void *const *pointers);
LX_ERROR_t LX_ATTRIB_set_named_string(LX_TAG_t attrib, const char *field, const char *string);
LX_ERROR_t LX_ATTRIB_set_named_pointers(LX_TAG_t attrib, const char *field, int n_values, void *const *pointers);

/* The entity's attributes of a definition (0: all), oldest first. */
LX_ERROR_t LX_ENTITY_ask_attribs(LX_TAG_t entity, LX_TAG_t attdef, int *n_attribs, LX_TAG_t **attribs);
/* The oldest, or success with 0. */
LX_ERROR_t LX_ENTITY_ask_first_attrib(LX_TAG_t entity, LX_TAG_t attdef, LX_TAG_t *attrib);
/* Deletes without callbacks; a definition of 0 deletes all. */
LX_ERROR_t LX_ENTITY_delete_attribs(LX_TAG_t entity, LX_TAG_t attdef);
LX_ERROR_t LX_PART_ask_all_attdefs(LX_TAG_t part, int *n_attdefs, LX_TAG_t **attdefs);
LX_ERROR_t LX_PART_ask_all_attribs(LX_TAG_t part, LX_TAG_t attdef, int *n_attribs, LX_TAG_t **attribs);

/* ---- Groups ------------------------------------------------------------------ */

struct LX_GROUP_create_o_t {
    int o_t_version = 1;
    int group_class = LX_GROUP_class_any_c;
};
LX_OPTIONS_DEFAULTING(LX_GROUP_create)

/* A group of the part holding exactly these entities, in order, without duplicates. */
LX_ERROR_t LX_GROUP_create_from_entities(LX_TAG_t part, int n_entities, const LX_TAG_t *entities,
                                         const LX_GROUP_create_o_t *options, LX_TAG_t *group);
/* Fails on a member already held. */
LX_ERROR_t LX_GROUP_add_entities(LX_TAG_t group, int n_entities, const LX_TAG_t *entities);
/* Skips members already held. */
LX_ERROR_t LX_GROUP_merge_entities(LX_TAG_t group, int n_entities, const LX_TAG_t *entities);
/* Answers how many were held and removed. */
LX_ERROR_t LX_GROUP_remove_entities(LX_TAG_t group, int n_entities, const LX_TAG_t *entities, int *n_removed);
LX_ERROR_t LX_GROUP_ask_entities(LX_TAG_t group, int *n_entities, LX_TAG_t **entities);
LX_ERROR_t LX_GROUP_ask_part(LX_TAG_t group, LX_TAG_t *part);
/* The part's groups and toolkit items, creation order. */
LX_ERROR_t LX_PART_ask_groups(LX_TAG_t part, int *n_groups, LX_TAG_t **groups);
/* Every group holding the entity, ascending group tag. */
LX_ERROR_t LX_ENTITY_ask_owning_groups(LX_TAG_t entity, int *n_groups, LX_TAG_t **groups);

/* ---- Part files --------------------------------------------------------------- */

struct LX_PART_transmit_o_t {
    int o_t_version = 3;
    int transmit_format = LX_transmit_format_text_c;
    /* write attributes and groups */
    int transmit_user_data = 1;
    int reserved_1 = 0;
    int reserved_2 = 0;
    int reserved_3 = 0;
};
LX_OPTIONS_DEFAULTING(LX_PART_transmit)

struct LX_PART_receive_o_t {
    int o_t_version = 6;
    int transmit_format = LX_transmit_format_text_c;
    int reserved_1 = 0;
    int identifiers = LX_receive_identifiers_c;
    int reserved_2 = 0;
    int reserved_3 = 0;
    int attdef_match = LX_receive_attdef_existing_c;
};
LX_OPTIONS_DEFAULTING(LX_PART_receive)

/* The key is the file itself when it ends with a known extension (case does not
   matter), else the key plus ".q_t" or ".q_b" by format. */
LX_ERROR_t LX_PART_transmit(int n_parts, const LX_TAG_t *parts, const char *key,
                            const LX_PART_transmit_o_t *options);
/* The binary form into a chain of byte pieces whose first record is the
   caller's; released by LX_MEMORY_block_f. */
LX_ERROR_t LX_PART_transmit_b(int n_parts, const LX_TAG_t *parts, const LX_PART_transmit_o_t *options,
                              LX_MEMORY_block_s *block);
/* Tries the key, then the key with each known extension; the format is read from
   the file. Parts land in the current partition with new tags. A missing, empty
   or damaged file answers a code and adds nothing. */
LX_ERROR_t LX_PART_receive(const char *key, const LX_PART_receive_o_t *options, int *n_parts,
                           LX_TAG_t **parts);
LX_ERROR_t LX_PART_receive_b(const LX_MEMORY_block_s *block, const LX_PART_receive_o_t *options,
                             int *n_parts, LX_TAG_t **parts);

#ifdef __cplusplus
}
#endif

#endif
