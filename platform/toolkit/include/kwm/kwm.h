/* The feature and plate toolkit: plates, joints, features, construction
   references, blend and chamfer labels and face relations kept on kernel bodies,
   blend identification, and face and body changes.

   Conventions:
   - Items and entities are 32-bit kernel tags; 0 is none.
   - Every call answers a code: 0 success, else one of KWM_ERROR_*. A failing call
     writes none of its outputs.
   - Options records begin with two ints, the format and the toolkit version; a
     null options pointer gives the record's defaults.
   - Arrays answered are kernel memory, released with LX_MEMORY_free; a count of 0
     comes with a null pointer. Result records with nested arrays have their own
     release call (_r_f), which accepts an all-zero record and zeroes the record.
   - Logical values are one byte (0 or 1). */
#ifndef KWM_KWM_H
#define KWM_KWM_H

#ifdef __cplusplus
#include <cstddef>
extern "C" {
#else
#include <stddef.h>
#endif

/* A plain int rather than an enum type, so a returned code has the same size in C and in C++ and
   compares directly with the constants of the unnamed enum below. */
typedef int KWM_error_t;
/* Many records and asserts below count on this being exactly one byte.
   KWM_FACE_identify_blends_o_s packs four of them at bytes 12 to 15; widening the type to int
   would move every field after them. */
typedef unsigned char KWM_logical_t;

/* ---- Codes ------------------------------------------------------------------ */

enum {
    /* Success is the only zero code, so a non-zero result means failure. Each code has an explicit
       value, so adding one cannot shift the others. */
    KWM_ERROR_none = 0,
    KWM_ERROR_no_geometry = 18001,     /* geometry could not be computed */
    KWM_ERROR_topology = 18027,        /* would need a topology change */
    KWM_ERROR_not_held = 18028,        /* entity not in the feature, plate or relation */
    KWM_ERROR_bad_input = 18029,
    KWM_ERROR_unsupported = 18034,     /* change kind or geometry not supported */
    KWM_ERROR_clash = 18036,
    KWM_ERROR_invalid_result = 18037,
    KWM_ERROR_non_positive = 18039,    /* an offset or radius would be zero or negative */
    KWM_ERROR_not_face = 18047,
    KWM_ERROR_already_labelled = 18048,
    KWM_ERROR_duplicate_topol = 18050,
    KWM_ERROR_other_body = 18051,
    KWM_ERROR_too_many = 18056,
    KWM_ERROR_topol_dead = 18058,
    KWM_ERROR_wrong_class = 18061,
    KWM_ERROR_inconsistent = 18062,
    KWM_ERROR_not_live = 18500,        /* entity not live, or unknown item */
    KWM_ERROR_out_of_range = 18502,
    KWM_ERROR_not_adjacent = 18505,
    KWM_ERROR_repeated = 18508,
    KWM_ERROR_last_canonical = 18512,
    KWM_ERROR_options = 18531,         /* options inconsistent with each other */
    KWM_ERROR_not_available = 18555    /* call not implemented yet */
};

/* Which faces a face change may grow past their surface's domain (the grow
   token of its options). */
enum {
    KWM_grow_auto_c = 50440,   /* any face that must */
    KWM_grow_moving_c = 50441, /* only faces the change gives new surfaces */
    KWM_grow_fixed_c = 50442,  /* any face that must, the fixed ones too */
    KWM_grow_no_c = 50443,     /* none: the change answers the topology change */
    KWM_grow_fail_c = 50444    /* none, as 50443 */
};

/* Why a call failed: the cause of its report record (the record's ints A name
   the entity it speaks of, ints B the changed faces behind it). */
enum {
    /* Zero, unlike the 513xx causes, so an int left cleared reads as no cause. */
    KWM_cause_none_c = 0,
    KWM_cause_edge_vanishes_c = 51300,   /* an edge would shrink to nothing or turn over (A: the edge) */
    KWM_cause_face_vanishes_c = 51301,   /* a face would shrink to nothing or turn inside out (A: the face) */
    KWM_cause_new_edge_c = 51302,        /* a vertex lies on no common point of its faces: a new edge is
                                            needed (A: the vertex, or its edge) */
    KWM_cause_tangency_lost_c = 51303,   /* two tangent faces would come apart: a new face is needed (A: the
                                            edge, then the two faces) */
    KWM_cause_edge_lost_c = 51304,       /* the faces of an edge no longer meet near it (A: the edge) */
    KWM_cause_surface_bound_c = 51305,   /* a face would reach past its surface, which may not grow (A: the face) */
    KWM_cause_body_empties_c = 51306,    /* the solid would lose all its volume (A: the changed faces) */
    KWM_cause_no_geometry_c = 51307,     /* a surface, curve or point could not be computed (A: where) */
    KWM_cause_unsupported_c = 51308,     /* a change kind or geometry the call does not handle (A: the face) */
    KWM_cause_clash_distant_c = 51309,   /* a changed face crosses a face it does not touch (A: the faces) */
    KWM_cause_clash_neighbour_c = 51310, /* a changed face crosses itself or a neighbour away from their
                                            common edge (A: the faces) */
    KWM_cause_invalid_face_c = 51311,    /* a face of the result fails the body check (A: the face) */
    KWM_cause_non_positive_c = 51312,    /* an offset or radius would be zero or negative (A: the face) */
    KWM_cause_face_turned_c = 51313,     /* a replacing surface faces against the face (A: the face) */
    KWM_cause_request_c = 51314          /* the request itself is wrong: an entity dead, of another class,
                                            repeated, or an index out of range (A: the entity) */
};

/* These classes cannot be tested as one range. The tokens run from 50540 to 50545 without a gap,
   but 50543 in the middle marks a kernel entity and not a toolkit item, so code that looks for
   toolkit items must leave it out. */
enum {
    KWM_CLASS_null = 500,
    KWM_CLASS_plate = 50540,
    KWM_CLASS_joint = 50541,
    KWM_CLASS_feat = 50542,
    KWM_CLASS_entity = 50543, /* a live kernel entity the toolkit does not own */
    KWM_CLASS_attdef = 50544,
    KWM_CLASS_cref = 50545
};

/* The groups of this enum share one number space but not one field; a token has meaning only in
   the field or argument that takes its group. Several groups have gaps, so test for the named
   values instead of checking a range or indexing a table by difference. */
enum {
    KWM_VERSION = 300004,
    KWM_report_record_type = 23850,

    /* The values 50000 to 50006 go in the track field of a tracking record. The two tokens after
       them, 50020 and 50021, go in its record_class field, so the two groups are never compared
       with each other. */
    KWM_track_deleted_c = 50000,
    KWM_track_mapped_c = 50001,
    KWM_track_created_from_c = 50002,
    KWM_track_merged_c = 50003,
    KWM_track_transferred_c = 50004,
    KWM_track_modified_c = 50005,
    KWM_track_reserved_c = 50006,
    KWM_track_record_label_c = 50020,
    KWM_track_record_map_c = 50021,

    KWM_orientation_behind_c = 50461,
    KWM_orientation_in_front_c = 50462,
    /* The word field of KWM_FACE_identify_chamfers_o_s carries this same number, 50463, although
       it is no orientation there. A change of this value does not reach that field. */
    KWM_orientation_unknown_c = 50463,

    /* Dominance of an offset relation. The result record KWM_offset_reln_r_s holds it in its type
       field, beside an alignment token in its kind field, so the two fields must not be swapped. */
    KWM_offset_none_c = 50500,
    KWM_offset_first_c = 50501,
    KWM_offset_second_c = 50502,
    KWM_offset_symmetric_c = 50503,

    KWM_feat_plain_c = 50520,
    KWM_feat_rigid_c = 50521,
    KWM_feat_complex_c = 50522,

    /* Chamfers carry this in KWM_chamfer_data_s.word, and in the cross_section field of
       KWM_blend_data_s when that record describes a chamfer. The face change options use 50623 for
       a chamfer instead. */
    KWM_chamfer_word_c = 50580,

    KWM_identify_is_blend_c = 50600,
    KWM_identify_exclusive_c = 50601,
    KWM_identify_inclusive_c = 50602,
    KWM_identify_is_blend_3_c = 50603,
    KWM_identify_dependent_c = 50604,
    KWM_identify_dependent_set_c = 50605,

    /* 50622 has no name here. KWM_FACE_change_blend_o_s tells a blend from a chamfer by 50621
       against 50623, whereas the label and detail records mark a chamfer with 50580, so a cross
       section cannot be copied unchanged from a chamfer's details into a change. */
    KWM_xsection_refused_c = 50620,
    KWM_xsection_rolling_ball_c = 50621,
    KWM_xsection_chamfer_c = 50623,

    /* Blend records use only the first two of these, none and face offset. Chamfer records may
       hold any of the four, and the token then decides how the two parameters are to be read. */
    KWM_param_none_c = 50640,
    KWM_param_face_offset_c = 50641,
    KWM_param_edge_offset_c = 50642,
    KWM_param_edge_angle_c = 50643,

    /* There is no 50663, so a check that accepts everything from 50660 to 50665 lets one unnamed
       value through. */
    KWM_axis_default_c = 50660,
    KWM_axis_inside_c = 50661,
    KWM_axis_outside_c = 50662,
    KWM_axis_inside_plus_offset_c = 50664,
    KWM_axis_outside_plus_offset_c = 50665,

    KWM_role_fixed_c = 50680,
    KWM_role_variational_c = 50681,
    KWM_role_fixed_2_c = 50682,

    KWM_convexity_any_c = 50880,
    KWM_convexity_concave_c = 50881,
    KWM_convexity_convex_c = 50882,

    KWM_allow_negated_no_c = 50400,
    KWM_allow_negated_yes_c = 50401,

    KWM_report_methods_no_c = 50420,
    KWM_report_methods_yes_c = 50421,

    /* KWM_FACE_delete takes all five of these, but KWM_FACE_cut lists only 50760 and 50764. A
       token that suits one call may not suit the other. */
    KWM_heal_auto_c = 50760,
    KWM_heal_no_c = 50761,
    KWM_heal_planar_cap_c = 50762,
    KWM_heal_cap_only_c = 50763,
    KWM_heal_laminar_c = 50764,

    KWM_blend_delete_keep_no_c = 50920,
    KWM_blend_delete_keep_yes_c = 50921,

    /* 50947 has no name in this group, so the span from 50940 to 50949 covers nine kinds of
       relation and not ten. */
    KWM_relation_blend_c = 50940,
    KWM_relation_chamfer_c = 50941,
    KWM_relation_coincidence_c = 50942,
    KWM_relation_offset_c = 50943,
    KWM_relation_paste_c = 50944,
    KWM_relation_edge_offset_c = 50945,
    KWM_relation_shell_c = 50946,
    KWM_relation_sheet_metal_c = 50948,
    KWM_relation_feature_c = 50949,

    KWM_constr_keep_c = 51100,
    KWM_constr_delete_c = 51101,

    /* Opposed has the lower number. The same pair serves the kind field of both the options and
       the results of KWM_FACE_find_offset_relns, and the side field of the offset change options. */
    KWM_alignment_opposed_c = 51120,
    KWM_alignment_aligned_c = 51121,

    /* All three tokens are non-zero, the one for no relations included, so a value that holds one
       must be compared with them and not tested as true or false. */
    KWM_relations_live_c = 51161,
    KWM_relations_none_c = 51162,
    KWM_relations_extracted_c = 51163
};

/* Tokens of the face change and body operation option records. */
enum {
    /* Not zero, so a change record that was merely cleared does not name this kind; the token has
       to be stored. */
    KWM_change_none_c = 50040,
    KWM_change_offset_c = 50041,
    KWM_change_taper_c = 50042,
    KWM_change_transform_c = 50043,
    KWM_change_replace_c = 50044,
    KWM_change_blend_c = 50045, /* chamfers too */
    KWM_change_bend_c = 50046,
    KWM_change_patch_c = 50047,
    KWM_change_deform_c = 50048,

    KWM_edge_use_default_c = 50100, /* use type 1, and the record's word */
    KWM_edge_use_2_c = 50101,
    KWM_edge_use_3_c = 50102,

    KWM_replace_merge_c = 50160,
    KWM_replace_merge_2_c = 50161,
    KWM_replace_merge_3_c = 50162,

    KWM_paste_default_c = 50200,
    KWM_paste_add_c = 50201,
    KWM_paste_subtract_c = 50202,

    KWM_blend_change_word_c = 50242,

    KWM_local_add_c = 50280,
    KWM_local_exclude_c = 50281,
    KWM_local_none_c = 50282,

    KWM_patch_whole_c = 50320,
    KWM_patch_match_c = 50321, /* sheet faces matched to model faces */

    KWM_paste_no_reblend_c = 50340,
    KWM_paste_reblend_c = 50341,

    KWM_replace_flag_c = 50700,
    KWM_replace_flag_alternate_c = 50701,

    KWM_make_offset_word_c = 51001,

    KWM_offset_step_c = 51080,
    KWM_offset_step_smooth_non_site_c = 51081,

    KWM_edge_method_curve_c = 51170,
    KWM_edge_method_1_c = 51171,
    KWM_edge_method_2_c = 51172,
    KWM_edge_method_3_c = 51173
};

/* The two leading words of every options record. */
typedef struct KWM_options_s {
    /* The number belongs to the record type and not to the toolkit: 2 in KWM_FACE_copy_o_s, 8 in
       KWM_FACE_change_o_s. It cannot be carried from one options record to another. */
    int format;
    /* Not all options records have this word. The offset, transform, replace and deform change
       options, both debug report records and KWM_BODY_detach_constr_o_s go on after format with a
       field of their own, or end there. Reading those through KWM_options_s would take, for
       example, a reference face for a version. */
    int version;
} KWM_options_s;

/* ---- Shared result records ---------------------------------------------------- */

/* One tracking record: source i became product i in a map record (50021); free
   lists in a label record (50020). */
typedef struct KWM_ENTITY_track_record_r_s {
    int track;        /* 50000 to 50006 */
    int record_class; /* 50020 label, 50021 map */
    /* Counts each sit before an 8-byte pointer, so four bytes of padding follow: this one is at
       byte 8 and its array pointer at 16. */
    int n_sources;
    int *sources;
    /* Keeps n_products at byte 32. Without it the count would move to 24 and the record would
       shrink from 48 to 40 bytes, so every record after the first in an array would be read from
       the wrong place. */
    void *reserved;
    /* In a map record both counts describe the same pairs: sources {7, 9} with products {12, 15}
       say that 7 became 12 and 9 became 15. In a label record the lists are independent and the
       counts may differ, so look at record_class before pairing by index. */
    int n_products;
    int *products;
} KWM_ENTITY_track_record_r_s;

/* Result of the calls that take a tracking argument. It owns its records and each record owns two
   arrays, so it goes back through KWM_ENTITY_track_r_f; freeing only the outer array would lose
   the inner ones. */
typedef struct KWM_ENTITY_track_r_s {
    int n_track_records;
    KWM_ENTITY_track_record_r_s *track_records;
    int n_reserved;
    void *reserved_1;
    void *reserved_2;
} KWM_ENTITY_track_r_s;

/* A list of faces (an under group of a blend, a chain). */
typedef struct KWM_face_list_s {
    /* The pointer comes before the count here, as in KWM_capped_faces_s and KWM_edge_entry_s,
       while most other records put the count first. A brace initialiser must follow that order:
       {faces, 3}. */
    int *faces;
    int n_faces;
} KWM_face_list_s;

/* A blend's data: labels given to KWM_FACE_set_blend and the details of
   identification (chamfer details use the same 64 bytes). */
typedef struct KWM_blend_data_s {
    /* The number of entries in both face_sets and orientations; entry i of one belongs to entry i
       of the other. */
    int n_face_sets;
    /* Two levels of arrays: each set has its own faces array. Who owns them depends on the use. As
       the details of an identify result they belong to the release call of that result; as input
       to a label or delete call they stay with the caller. */
    KWM_face_list_s *face_sets;
    int *orientations;  /* one per face set: 50461, 50462, 50463 */
    int parameter_type; /* 50641 face offset, 50640 none; chamfers their type */
    int n_parameters;
    /* A rolling ball blend of radius 2 gives its radius twice: n_parameters 2 and {2.0, 2.0}. A
       chamfer may hold two different values, such as {1.0, 0.5}, whose meaning follows from
       parameter_type. */
    double *parameters; /* blends {r, r}; chamfers {p0, p1} */
    int cross_section;  /* 50621 rolling ball; chamfers 50580 */
    int convexity;      /* 50880, 50881, 50882 */
    /* The two reserved words fill bytes 48 to 63. They make up the 64-byte step between the
       elements of a details array, so they cannot be dropped although they carry no data. */
    long long reserved_1;
    long long reserved_2;
} KWM_blend_data_s;

/* A chamfer label. */
typedef struct KWM_chamfer_data_s {
    /* The fields up to byte 40 lie where those of KWM_blend_data_s do, but the record ends at 56
       bytes and not at 64. An array of one type therefore cannot be walked as the other, and
       identified chamfers come back in the 64-byte record, not in this one. */
    int n_face_sets;
    KWM_face_list_s *face_sets;
    /* Unlike face_sets this may be absent, so test it before indexing it by face set. */
    int *orientations; /* may be null */
    int chamfer_type;  /* 50640 to 50643 */
    int n_parameters;
    double *parameters;
    int word;          /* 50580 */
    int reserved_1;
    long long reserved_2;
} KWM_chamfer_data_s;

/* The details of one chain. n_details equals the face count of that chain, so the same index
   serves its faces and its details. */
typedef struct KWM_blend_details_s {
    int n_details;
    KWM_blend_data_s *details; /* one per face of the chain, in face order */
} KWM_blend_details_s;

/* chains and details run in parallel over n_chains. The face chains[1].faces[2] is described by
   details[1].details[2]. When no details were asked the outer pointer is null, so test it before
   the first index. */
typedef struct KWM_FACE_identify_blends_r_s {
    int n_chains;
    KWM_face_list_s *chains;
    KWM_blend_details_s *details; /* null when no details were asked */
} KWM_FACE_identify_blends_r_s;
/* Only another name for the blend result: a new field in one appears in the other. Both kinds of
   result can be read by the same code, but each has its own release call. */
typedef KWM_FACE_identify_blends_r_s KWM_FACE_identify_chamfers_r_s;

/* The two ints fill the first eight bytes, so the pointer follows without padding and the record
   takes 16 bytes. */
typedef struct KWM_relation_r_s {
    int type; /* 50940 to 50949 */
    int n_entities;
    int *entities;
} KWM_relation_r_s;

/* Owns the relation array and, through it, each relation's entities; KWM_ENTITY_ask_relations_r_f
   releases both levels. */
typedef struct KWM_ENTITY_ask_relations_r_s {
    int n_relations;
    KWM_relation_r_s *relations;
} KWM_ENTITY_ask_relations_r_s;

/* One relation between two groups of faces at a distance. type and kind do not mean what they mean
   in other records: type is the dominance here, while in KWM_relation_r_s it is the sort of
   relation. */
typedef struct KWM_offset_reln_r_s {
    int n_first;
    int *first;
    int n_second;
    int *second;
    double value;
    int type; /* dominance 50500 to 50503 */
    int kind; /* alignment 51120, 51121 */
} KWM_offset_reln_r_s;

/* Each relation owns two face arrays, so release the whole with KWM_FACE_find_offset_relns_r_f and
   not by freeing relations alone. */
typedef struct KWM_FACE_find_offset_relns_r_s {
    int n_relations;
    KWM_offset_reln_r_s *relations;
} KWM_FACE_find_offset_relns_r_s;

/* A laminar edge control. */
typedef struct KWM_edge_offset_s {
    int entity;
    int n_values;
    int *values;
    double value;
    /* One byte at offset 24, followed by three of padding; reserved sits at 28 and rounds the
       record off at 32 bytes. */
    KWM_logical_t flag;
    int reserved;
} KWM_edge_offset_s;

/* ---- Session, journal, report, memory -------------------------------------------- */

typedef struct KWM_DEBUG_report_start_o_s {
    int format;
    /* Takes the place of the version word at byte 4, so this record cannot be filled through
       KWM_options_s. Three bytes of padding follow it. */
    KWM_logical_t report_calls;
    int session_token; /* 50841 */
    int form_token;    /* 51150 */
} KWM_DEBUG_report_start_o_s;

/* Four bytes in all. Passing a KWM_options_s in its place would only work by a cast, and code must
   not read a second word from it. */
typedef struct KWM_DEBUG_report_stop_o_s {
    int format;
} KWM_DEBUG_report_stop_o_s;

KWM_error_t KWM_SESSION_ask_version(int *major, int *minor, int *build);
/* A text journal: one line per toolkit call with its result. */
KWM_error_t KWM_DEBUG_report_start(const char *file_name, const KWM_DEBUG_report_start_o_s *options);
/* Concerns the text journal only. The kernel report found by KWM_REPORT_identify is separate and
   has no stop call here. */
KWM_error_t KWM_DEBUG_report_stop(const KWM_DEBUG_report_stop_o_s *options);
/* The kernel report that failing calls fill (one record of type 23850 each). */
KWM_error_t KWM_REPORT_identify(int *report);
/* A failing call writes no outputs, so clear the record before the call that fills it; this
   release then works on both the success and the failure path. Because it zeroes the record, a
   second release finds nothing left to free. */
KWM_error_t KWM_ENTITY_track_r_f(KWM_ENTITY_track_r_s *tracking);

/* ---- Items, attribute definitions, deletion, construction references ---------------- */

typedef struct KWM_ATTDEF_sf_s {
    /* Unlike the options records this one has no format or version word and starts directly with
       the name. */
    const char *name;
    int attdef_class; /* 5801, 5806 */
    int n_owner_classes;
    const int *owner_classes;
    /* Covers both field arrays, which run in parallel. A definition with an int and a double has
       n_fields 2 and field_types {5901, 5902}, and its two names stand in the same order. */
    int n_fields;
    const int *field_types; /* 5901 int, 5902 double, 5903 string, 5909 pointer */
    const char *const *field_names;
    int flag;
} KWM_ATTDEF_sf_s;

/* Also answers for kernel entities: a live one the toolkit does not own gives KWM_CLASS_entity
   with a success code. Success alone therefore does not show that the tag is a toolkit item. */
KWM_error_t KWM_ITEM_ask_class(int item, const KWM_options_s *options, int *item_class);
KWM_error_t KWM_ATTDEF_create(const KWM_ATTDEF_sf_s *descriptor, int *attdef);
/* 0 with code 0 when the toolkit made no definition of the name. */
KWM_error_t KWM_ATTDEF_find(const char *name, int *attdef);
/* When attdef comes from KWM_ATTDEF_find, test it for 0 first, since find answers 0 with a success
   code if there is no definition of that name. */
KWM_error_t KWM_ATTRIB_create_empty(int entity, int attdef, const KWM_options_s *options, int *attrib);
/* A body with its toolkit data and construction bodies, or a toolkit item. */
KWM_error_t KWM_ENTITY_delete(int entity, const KWM_options_s *options);
/* type and identifier are neighbouring ints, so the compiler cannot notice if they are swapped.
   They are read back separately by KWM_CREF_ask_type and KWM_CREF_ask_identifier. */
KWM_error_t KWM_ENTITY_make_cref(int n_entities, const int *entities, int type, int identifier,
                                 const KWM_options_s *options, int *cref);
/* Answers a list because an identifier need not be unique in a body. Handle zero matches, which
   leave a null pointer, as well as several. */
KWM_error_t KWM_BODY_find_crefs_by_id(int body, int identifier, const KWM_options_s *options, int *n_crefs,
                                      int **crefs);
/* The inverse of KWM_CREF_ask_entities: this goes from an entity to its references, that one from
   a reference to its entities. */
KWM_error_t KWM_ENTITY_ask_crefs(int entity, const KWM_options_s *options, int *n_crefs, int **crefs);
KWM_error_t KWM_CREF_ask_entities(int cref, const KWM_options_s *options, int *n_entities, int **entities);
KWM_error_t KWM_CREF_ask_identifier(int cref, const KWM_options_s *options, int *identifier);
KWM_error_t KWM_CREF_ask_type(int cref, const KWM_options_s *options, int *type);

/* ---- Relations, persistent data, edge offsets ------------------------------------------ */

typedef struct KWM_ENTITY_ask_relations_o_s {
    int format;
    int version;
    int n_types; /* 0: every type */
    /* To ask for blends and offsets only, set n_types to 2 and types to {50940, 50943}. */
    const int *types;
} KWM_ENTITY_ask_relations_o_s;

typedef struct KWM_BODY_extract_relations_o_s {
    int format; /* 4 */
    int version;
    /* Decides whether the type list below counts at all, since the list names the types retained
       when this is 0. */
    KWM_logical_t store;
    int n_types; /* types retained when store is 0 */
    const int *types;
} KWM_BODY_extract_relations_o_s;

/* Six ints without padding, the last four reserved. Clear the whole record before setting the two
   leading words so that no stray values go along. */
typedef struct KWM_ENTITY_remove_relation_o_s {
    int format;
    int version;
    int reserved[4];
} KWM_ENTITY_remove_relation_o_s;

/* The options choose the types that are answered, and the result groups the related entities by
   type. Release it with KWM_ENTITY_ask_relations_r_f. */
KWM_error_t KWM_ENTITY_ask_relations(int entity, const KWM_ENTITY_ask_relations_o_s *options,
                                     KWM_ENTITY_ask_relations_r_s *result);
KWM_error_t KWM_ENTITY_ask_relations_r_f(KWM_ENTITY_ask_relations_r_s *result);
KWM_error_t KWM_ENTITY_remove_relation(int entity, int relation_type, const KWM_ENTITY_remove_relation_o_s *options);
KWM_error_t KWM_ENTITY_repair_relations(int n_entities, const int *entities, const KWM_options_s *options,
                                        KWM_logical_t *repaired);
/* Answers an int status and not a logical, so compare it with tokens instead of testing it for
   zero. */
KWM_error_t KWM_BODY_has_relations(int body, const KWM_options_s *options, int *status);
KWM_error_t KWM_BODY_extract_relations(int body, const KWM_BODY_extract_relations_o_s *options);
KWM_error_t KWM_BODY_restore_relations(int body, const KWM_options_s *options);
KWM_error_t KWM_BODY_is_paste_tool(int body, const KWM_options_s *options, KWM_logical_t *is_paste_tool);
KWM_error_t KWM_FACE_remove_shell_relns(int face, const KWM_options_s *options);
KWM_error_t KWM_ENTITY_ask_edge_offsets(int entity, const KWM_options_s *options, int *n_offsets,
                                        KWM_edge_offset_s **offsets);
KWM_error_t KWM_EDGE_set_edge_offset(int edge, int entity, double offset, const KWM_options_s *options);

/* ---- Coincidence, offsets and shells ------------------------------------------------ */

typedef struct KWM_FACE_find_offset_relns_o_s {
    int format; /* 2 */
    int version;
    /* Picks one alignment per call. Finding both the opposed and the aligned relations of a face
       takes two calls, each with its own result to release. */
    int kind; /* 51120 opposed, 51121 aligned */
} KWM_FACE_find_offset_relns_o_s;

/* The input counterpart of KWM_offset_reln_r_s: both put the distance at byte 32 and the dominance
   at 40, and both are 48 bytes long. Here bytes 44 to 47 are only padding where the result has its
   alignment, so a record cannot state an alignment of its own. */
typedef struct KWM_offset_record_s {
    int n_first;
    const int *first;
    int n_second;
    const int *second;
    double offset;
    int dominance;
} KWM_offset_record_s;

typedef struct KWM_BODY_make_offset_o_s {
    int format; /* 3 */
    int version;
    double tolerance;
    double max_deviation;
    int word; /* 51001 */
    /* Stands in the options and not in the records, so it applies to all records of one
       KWM_BODY_make_offset call. Relations of different alignment need separate calls. */
    int alignment;
} KWM_BODY_make_offset_o_s;

KWM_error_t KWM_FACE_ask_coincident(int face, const KWM_options_s *options, int *n_faces, int **faces);
KWM_error_t KWM_FACE_set_coincident(int n_faces, const int *faces, const KWM_options_s *options);
KWM_error_t KWM_FACE_remove_coi_relns(int n_faces, const int *faces, const KWM_options_s *options);
KWM_error_t KWM_FACE_find_offset_relns(int face, const KWM_FACE_find_offset_relns_o_s *options,
                                       KWM_FACE_find_offset_relns_r_s *result);
KWM_error_t KWM_FACE_find_offset_relns_r_f(KWM_FACE_find_offset_relns_r_s *result);
/* Answers two separate arrays with their own counts. Each is released on its own, and either
   pointer is null when its count is 0. */
KWM_error_t KWM_FACE_find_shell_sides(int face, const KWM_options_s *options, int *n_side_1, int **side_1,
                                      int *n_side_2, int **side_2, double *thickness);
KWM_error_t KWM_FACE_find_shell_partners(int face, const KWM_options_s *options, int *kind, int *n_partners,
                                         int **partners, int *further);
/* records is an array of n_records elements whose face lists belong to the caller; the const
   qualifiers let the caller keep them in constant storage. */
KWM_error_t KWM_BODY_make_offset(int body, int n_records, const KWM_offset_record_s *records,
                                 const KWM_BODY_make_offset_o_s *options);

/* ---- Blend and chamfer labels and identification ---------------------------------- */

typedef struct KWM_FACE_identify_blends_o_s {
    int format; /* 4 */
    int version;
    int convexity; /* 50880 any, 50881 concave, 50882 convex */
    /* When this is 0 the details pointer of the result is null, and only the chains can be read. */
    KWM_logical_t details;
    KWM_logical_t identify_chamfers;
    KWM_logical_t labelled;
    KWM_logical_t unlabelled;
    double distance;
    int chain_code; /* 51130, 51131 */
} KWM_FACE_identify_blends_o_s;

/* Not interchangeable with the blend options although the results are: byte 8 holds word here and
   convexity there, and the logicals start at byte 24 instead of 12. */
typedef struct KWM_FACE_identify_chamfers_o_s {
    int format;
    int version;
    int word; /* 50463 */
    double tolerance;
    KWM_logical_t details;
    KWM_logical_t flag;
    double value;
} KWM_FACE_identify_chamfers_o_s;

/* Holds just the two leading words, as KWM_options_s does, but is a separate type, so a pointer to
   one does not pass for the other without a cast. */
typedef struct KWM_FACE_make_blend_unders_o_s {
    int format;
    int version;
} KWM_FACE_make_blend_unders_o_s;

typedef struct KWM_FACE_reorder_blends_o_s {
    int format; /* 2 */
    int version;
    double tolerance;
} KWM_FACE_reorder_blends_o_s;

/* Groups the given faces into chains. Release the result with KWM_FACE_identify_blends_r_f,
   because freeing only the chains array would lose the face array inside each chain. */
KWM_error_t KWM_FACE_identify_blends(int n_faces, const int *faces, int kind, const KWM_FACE_identify_blends_o_s *options,
                                     KWM_FACE_identify_blends_r_s *result);
KWM_error_t KWM_FACE_identify_blends_r_f(KWM_FACE_identify_blends_r_s *result);
KWM_error_t KWM_FACE_identify_chamfers(int n_faces, const int *faces, int kind,
                                       const KWM_FACE_identify_chamfers_o_s *options,
                                       KWM_FACE_identify_chamfers_r_s *result);
KWM_error_t KWM_FACE_identify_chamfers_r_f(KWM_FACE_identify_chamfers_r_s *result);
/* Labels one face per call, whereas KWM_FACE_unset_blends takes a whole list. Labelling a chain
   therefore means a loop, and a failure halfway leaves the faces of the earlier successful calls
   labelled. */
KWM_error_t KWM_FACE_set_blend(int face, const KWM_blend_data_s *data, const KWM_options_s *options);
KWM_error_t KWM_FACE_unset_blends(int n_faces, const int *faces, const KWM_options_s *options);
KWM_error_t KWM_FACE_set_chamfer(int face, const KWM_chamfer_data_s *data, const KWM_options_s *options);
KWM_error_t KWM_FACE_unset_chamfers(int n_faces, const int *faces, const KWM_options_s *options);
/* The two results are released differently: built is a flat array for LX_MEMORY_free, while
   tracking has nested arrays and needs KWM_ENTITY_track_r_f. */
KWM_error_t KWM_FACE_make_blend_unders(int n_faces, const int *faces, const KWM_blend_data_s *data,
                                       const KWM_FACE_make_blend_unders_o_s *options, int *n_built, int **built,
                                       KWM_ENTITY_track_r_s *tracking);
/* Takes two face lists with separate counts, so the lists need not be of equal length and are not
   paired by index. */
KWM_error_t KWM_FACE_reorder_blends(int n_faces_1, const int *faces_1, int n_faces_2, const int *faces_2,
                                    const KWM_FACE_reorder_blends_o_s *options, KWM_ENTITY_track_r_s *tracking);

/* ---- Features ---------------------------------------------------------------------- */

typedef struct KWM_TOPOL_make_feat_o_s {
    int format; /* 4 */
    int version;
    int n_unders;
    const int *unders;
    /* Runs in parallel with unders over n_unders: unders {21, 22, 23} with labels {1, 1, 2} put
       the first two faces in group 1 and the third in group 2. */
    const int *under_labels; /* group numbers, may be null */
    /* The counterpart for unders of the n_canonical argument of KWM_TOPOL_make_feat. It lives in
       the options, so it can only be given together with an options record. */
    int n_canonical_unders;
    int type; /* 50520 to 50522 */
    int n_variational;
    const int *variational_labels;
    const int *partner_types;
} KWM_TOPOL_make_feat_o_s;

/* Three separate switches, in the order of the three arrays that KWM_FEAT_ask_topols_2 answers:
   topols, values, roles. */
typedef struct KWM_FEAT_ask_topols_2_o_s {
    int format;
    int version;
    KWM_logical_t want_topols;
    KWM_logical_t want_values;
    KWM_logical_t want_roles;
} KWM_FEAT_ask_topols_2_o_s;

typedef struct KWM_FEAT_remove_topols_o_s {
    int format;
    int version;
    int n_edges;
    const int *edges; /* boundary edges, not needed */
} KWM_FEAT_remove_topols_o_s;
/* The same record under a second name, so a field added for removal also changes the options for
   restoring. */
typedef KWM_FEAT_remove_topols_o_s KWM_FEAT_restore_topols_o_s;

/* Unders can be removed in two ways in one call, by whole group or one by one, each list with its
   own count. */
typedef struct KWM_FEAT_set_unders_o_s {
    int format;
    int version;
    int n_delete_labels;
    const int *delete_labels; /* group numbers whose unders go */
    int n_delete_unders;
    const int *delete_unders;
    /* One count for both arrays below. To add faces 31 and 32 to group 1, set it to 2 with
       new_unders {31, 32} and new_labels {1, 1}. */
    int n_new;
    const int *new_unders;
    const int *new_labels;
} KWM_FEAT_set_unders_o_s;

KWM_error_t KWM_PART_find_feats(int body, int identifier, int *n_feats, int **feats);
KWM_error_t KWM_FEAT_ask_type(int feat, const KWM_options_s *options, int *type);
KWM_error_t KWM_FEAT_ask_identifier(int feat, int *identifier);
/* topols and values share the one count, so values[i] belongs to topols[i]. They are two
   allocations and both must be released. */
KWM_error_t KWM_FEAT_ask_topols(int feat, int *n_topols, int **topols, int **values);
KWM_error_t KWM_FEAT_ask_topols_2(int feat, const KWM_FEAT_ask_topols_2_o_s *options, int *n_topols, int **topols,
                                  int **values, int **roles);
/* groups[i] is the group number of unders[i]. These are the numbers that delete_labels and
   new_labels of KWM_FEAT_set_unders refer to. */
KWM_error_t KWM_FEAT_ask_unders(int feat, int *n_unders, int **unders, int **groups);
KWM_error_t KWM_FEAT_ask_n_canonical(int feat, const KWM_options_s *options, int *n_canonical,
                                     int *n_canonical_unders);
KWM_error_t KWM_FEAT_is_complete(int feat, KWM_logical_t *complete);
KWM_error_t KWM_FEAT_is_dormant(int feat, KWM_logical_t *dormant);
/* Answers a list of entities beside the logical, so a caller that only wants the yes or no still
   has an array to release when the count is not 0. */
KWM_error_t KWM_FEAT_is_pristine(int feat, KWM_logical_t *pristine, int *n_entities, int **entities);
KWM_error_t KWM_FEAT_delete(int feat);
KWM_error_t KWM_FEAT_set_dormant(int feat, KWM_logical_t dormant);
KWM_error_t KWM_FEAT_set_identifier(int feat, int identifier, const KWM_options_s *options);
/* Answers nothing about the removed topology. A caller that means to put it back with its old
   values must first read them with KWM_FEAT_ask_topols, because KWM_FEAT_restore_topols asks for
   them. */
KWM_error_t KWM_FEAT_remove_topols(int feat, int n_topols, const int *topols, const KWM_FEAT_remove_topols_o_s *options);
KWM_error_t KWM_FEAT_restore_topols(int feat, int n_topols, const int *topols, const int *values,
                                    const KWM_FEAT_restore_topols_o_s *options);
/* The canonical count is an argument and not an option, so every call states it. When only other
   unders are changed, read the current count with KWM_FEAT_ask_n_canonical and pass it back. */
KWM_error_t KWM_FEAT_set_unders(int feat, int n_canonical_unders, const KWM_FEAT_set_unders_o_s *options);
/* labels goes with topols under the one count n_topols. The two ints after it, n_canonical and
   identifier, have the same type, so a swap compiles without a word. */
KWM_error_t KWM_TOPOL_make_feat(int n_topols, const int *topols, const int *labels, int n_canonical, int identifier,
                                const KWM_TOPOL_make_feat_o_s *options, int *feat);
KWM_error_t KWM_TOPOL_ask_feats(int topol, int *n_feats, int **feats);
/* Needs the feature as well as the entity, because one entity can belong to several features, as
   the list from KWM_TOPOL_ask_feats shows, and the role is asked for each pair. */
KWM_error_t KWM_TOPOL_ask_variational(int topol, int feat, const KWM_options_s *options, int *role);
KWM_error_t KWM_ENTITY_ask_dependent_feats(int entity, int *n_feats, int **feats);

/* ---- Plates and joints -------------------------------------------------------------- */

typedef struct KWM_PLATE_make_joint_o_s {
    int format; /* 2 */
    int version;
    /* One byte at offset 8. axis_offset is a double and must start at a multiple of eight, so it
       lies at 16 and seven bytes between them are padding. */
    KWM_logical_t flag;
    double axis_offset;
    int token;      /* 50481 */
    int axis_token; /* 50660 to 50665 */
} KWM_PLATE_make_joint_o_s;

/* The two sides are separate lists, and KWM_PLATE_ask_layer_faces answers them separately again.
   Border faces are not given here; they are added with KWM_PLATE_add_border_faces. */
KWM_error_t KWM_FACE_make_plate(int n_side_1, const int *side_1, int n_side_2, const int *side_2, int identifier,
                                const KWM_options_s *options, int *plate);
KWM_error_t KWM_PLATE_add_border_faces(int plate, int n_faces, const int *faces, const KWM_options_s *options);
KWM_error_t KWM_PLATE_ask_layer_faces(int plate, const KWM_options_s *options, int *n_side_1, int **side_1,
                                      int *n_side_2, int **side_2);
KWM_error_t KWM_PLATE_ask_border_faces(int plate, const KWM_options_s *options, int *n_faces, int **faces);
KWM_error_t KWM_PLATE_ask_thickness(int plate, const KWM_options_s *options, double *thickness);
KWM_error_t KWM_PLATE_ask_identifier(int plate, const KWM_options_s *options, int *identifier);
KWM_error_t KWM_PLATE_set_identifier(int plate, int identifier, const KWM_options_s *options);
KWM_error_t KWM_PLATE_ask_joints(int plate, const KWM_options_s *options, int *n_joints, int **joints);
/* The two plates and the entity are all plain int tags in a row, so the compiler accepts them in
   any order. KWM_JOINT_ask_plates reads the two plates back. */
KWM_error_t KWM_PLATE_make_joint(int plate_1, int plate_2, int entity, const KWM_PLATE_make_joint_o_s *options,
                                 int *joint);
KWM_error_t KWM_JOINT_ask_plates(int joint, const KWM_options_s *options, int *plate_1, int *plate_2);
KWM_error_t KWM_JOINT_ask_radius(int joint, const KWM_options_s *options, double *radius);
KWM_error_t KWM_JOINT_set_radius(int joint, double radius, const KWM_options_s *options);
KWM_error_t KWM_JOINT_ask_axis_type(int joint, const KWM_options_s *options, int *axis_type);
KWM_error_t KWM_JOINT_set_axis_type(int joint, int axis_type, const KWM_options_s *options);
KWM_error_t KWM_JOINT_ask_identifier(int joint, const KWM_options_s *options, int *identifier);
KWM_error_t KWM_JOINT_set_identifier(int joint, int identifier, const KWM_options_s *options);
KWM_error_t KWM_JOINT_delete(int joint, const KWM_options_s *options);
/* Answers a single tag, while KWM_TOPOL_ask_feats answers a list: a face is reported in one plate
   but may be in several features. */
KWM_error_t KWM_FACE_ask_plate(int face, const KWM_options_s *options, int *plate);
KWM_error_t KWM_FACE_is_layer_face(int face, const KWM_options_s *options, KWM_logical_t *is_layer);
KWM_error_t KWM_FACE_is_border_face(int face, const KWM_options_s *options, KWM_logical_t *is_border);
/* Takes no plate argument, so the plate concerned follows from the faces themselves. */
KWM_error_t KWM_FACE_remove_from_plate(int n_faces, const int *faces, const KWM_options_s *options);
KWM_error_t KWM_BODY_find_plates_by_id(int body, int identifier, const KWM_options_s *options, int *n_plates,
                                       int **plates);
KWM_error_t KWM_BODY_find_joints_by_id(int body, int identifier, const KWM_options_s *options, int *n_joints,
                                       int **joints);

/* ---- Construction bodies and body structure ---------------------------------------- */

typedef struct KWM_BODY_ask_construction_o_s {
    int format; /* 2 */
    int version;
    int reserved;
    /* Comes after a reserved int and so lies at byte 12, not at byte 8 like the logicals that
       directly follow the two leading words in other records. */
    KWM_logical_t keep_disconnected;
} KWM_BODY_ask_construction_o_s;

/* Written by the engine without a version word: {1, 51100 keep or 51101 delete}. */
typedef struct KWM_BODY_detach_constr_o_s {
    int format;
    int action;
} KWM_BODY_detach_constr_o_s;

/* Both arguments are body tags. The first is the body that receives the second as construction, so
   swapping them asks for the reverse ownership. */
KWM_error_t KWM_BODY_add_construction(int body, int construction, const KWM_options_s *options);
KWM_error_t KWM_BODY_ask_construction(int body, const KWM_BODY_ask_construction_o_s *options, int *n_bodies,
                                      int **bodies);
KWM_error_t KWM_BODY_contract_constr(int body, const KWM_options_s *options);
KWM_error_t KWM_BODY_detach_constr(int n_bodies, const int *bodies, const KWM_BODY_detach_constr_o_s *options);
KWM_error_t KWM_BODY_is_construction(int body, const KWM_options_s *options, KWM_logical_t *is_construction,
                                     int *owner);
KWM_error_t KWM_BODY_disjoin(int body, const KWM_options_s *options, int *n_bodies, int **bodies);
/* Takes an array of bodies such as KWM_BODY_disjoin answers, and gives one body tag back. The
   array still belongs to the caller and has to be released after this call. */
KWM_error_t KWM_BODY_rejoin(int n_bodies, const int *bodies, int *body);

/* ---- Guarded body and face operations ------------------------------------------------- */

typedef struct KWM_FACE_copy_o_s {
    int format; /* 2 */
    int version;
    int word;
} KWM_FACE_copy_o_s;

/* Shares many field names with KWM_FACE_delete_o_s but not their places: heal_token is at byte 48
   here and at 104 there. Fill each record by field name and never copy one over the other. */
typedef struct KWM_FACE_cut_o_s {
    int format; /* 5 */
    int version;
    int tag;
    int report_token; /* 50420, 50421 */
    int n_mappings;
    const int *mappings;
    int n_methods;
    const int *methods;
    int heal_token; /* 50760 auto, 50764 laminar */
    /* A single byte here, but a full int in KWM_FACE_delete_o_s. */
    KWM_logical_t dependent_blends;
} KWM_FACE_cut_o_s;

typedef struct KWM_blend_delete_caps_s {
    int blend_face;
    int capping_entity;
    int delete_type; /* 50920 keep no, 50921 keep yes */
} KWM_blend_delete_caps_s;

/* The faces one capping surface caps. */
typedef struct KWM_capped_faces_s {
    /* Pointer first, then count, as in KWM_face_list_s, but with const faces, since this record is
       only input. */
    const int *faces;
    int n_faces;
} KWM_capped_faces_s;

/* Several independent lists in one record, each ruled by the count that stands before it.
   blend_faces has its own count and is not paired with blend_records; the faces of those records
   are in blend_record_faces. */
typedef struct KWM_FACE_delete_o_s {
    int format; /* 7 */
    int version;
    int allow_negated;  /* 50400, 50401 */
    int report_methods; /* 50420, 50421 */
    int n_mappings;
    const int *mappings;
    int n_methods;
    const int *methods;
    int n_blend_faces;
    const int *blend_faces;
    int n_blend_records;
    const KWM_blend_data_s *blend_records;
    const int *blend_record_faces; /* the blend face of each record */
    int n_blend_caps;
    const KWM_blend_delete_caps_s *blend_caps;
    int heal_token; /* 50760 to 50764 */
    /* Rules both arrays below. With capping_surfaces {40, 41} and face counts of 2 and 1 in
       capped_faces, surface 40 caps two faces and surface 41 caps one. */
    int n_capping_surfaces;
    const int *capping_surfaces;
    const KWM_capped_faces_s *capped_faces; /* one per capping surface */
    int dependent_blends;
} KWM_FACE_delete_o_s;

/* The lists of faces offset outward and inward each pair a face array with an array of doubles
   under one count, so offset_out_values[i] belongs to offset_out_faces[i]. */
typedef struct KWM_BODY_hollow_o_s {
    int format; /* 3 */
    int version;
    int n_pierce;
    const int *pierce_faces;
    int n_offset_out;
    const int *offset_out_faces;
    const double *offset_out_values;
    int n_offset_in;
    const int *offset_in_faces;
    const double *offset_in_values;
    int local_token; /* 50280, 50281, 50282 */
    int n_local;
    const int *local_faces;
    int grow_token; /* 50440 */
    /* An untyped pointer, unlike the clash_callback of KWM_FACE_change_o_s. The compiler cannot
       check the signature of the function stored here, and C++ needs an explicit cast. */
    void *clash_callback;
    void *clash_data;
    const char *clash_name;
} KWM_BODY_hollow_o_s;

typedef struct KWM_BODY_paste_o_s {
    int format; /* 6 */
    int version;
    int paste_type; /* 50200, 50201, 50202 */
    KWM_logical_t flag;
    int word_1;     /* 50260, 50262 */
    int reblend;    /* 50340, 50341 */
    int word_2;     /* 50350 */
} KWM_BODY_paste_o_s;

/* Answers a body tag besides the tracking, as KWM_FACE_cut does, whereas KWM_FACE_delete answers
   only tracking. */
KWM_error_t KWM_FACE_copy(int n_faces, const int *faces, const KWM_FACE_copy_o_s *options, int *body,
                          KWM_ENTITY_track_r_s *tracking);
KWM_error_t KWM_FACE_cut(int n_faces, const int *faces, const KWM_FACE_cut_o_s *options, int *body,
                         KWM_ENTITY_track_r_s *tracking);
KWM_error_t KWM_FACE_delete(int n_faces, const int *faces, const KWM_FACE_delete_o_s *options,
                            KWM_ENTITY_track_r_s *tracking);
/* Three doubles in a row, outward, inward and tolerance, which the compiler accepts in any order.
   Faces with distances of their own are listed in the options. */
KWM_error_t KWM_BODY_hollow(int body, double outward, double inward, double tolerance,
                            const KWM_BODY_hollow_o_s *options, KWM_ENTITY_track_r_s *tracking);
/* target, tool and transform are all int tags; the two bodies come first and have different parts,
   so their order matters. */
KWM_error_t KWM_BODY_paste(int target, int tool, int transform, const KWM_BODY_paste_o_s *options,
                           KWM_ENTITY_track_r_s *tracking);

/* ---- The face change ---------------------------------------------------------------- */

typedef struct KWM_FACE_change_data_offset_s {
    double distance;
} KWM_FACE_change_data_offset_s;

/* The largest data record: 24 bytes of direction, 8 of angle, a count with padding and a pointer
   make 48, the whole of the union. One more field would enlarge every change record beyond its 64
   bytes. */
typedef struct KWM_FACE_change_data_taper_s {
    double direction[3];
    double angle;
    int n_references;
    int *references;
} KWM_FACE_change_data_taper_s;

typedef struct KWM_FACE_change_data_transf_s {
    int transform;
} KWM_FACE_change_data_transf_s;

typedef struct KWM_FACE_change_data_replace_s {
    int surface;
    KWM_logical_t sense;
} KWM_FACE_change_data_replace_s;

/* The face is the second int, at byte 4. Reading the first int as a tag, as one does for a
   transform or a replacing surface, would give the reserved word. */
typedef struct KWM_FACE_change_data_bend_s {
    int reserved;
    int face;
} KWM_FACE_change_data_bend_s;

typedef struct KWM_FACE_change_data_patch_s {
    int sheet_face;
} KWM_FACE_change_data_patch_s;

typedef struct KWM_FACE_change_data_deform_s {
    int reserved;
} KWM_FACE_change_data_deform_s;

/* One change: the kind token, 48 bytes of the kind's data, the kind's options. */
typedef struct KWM_FACE_change_s {
    int kind; /* 50040 none, 50041 offset, 50042 taper, 50043 transform, 50044 replace,
                 50045 blend, 50046 bend, 50047 patch, 50048 deform */
    union {
        /* kind alone tells which member is valid. An offset by 1.5 has kind 50041 and
           data.offset.distance 1.5; for any other kind those same bytes mean something else. */
        KWM_FACE_change_data_offset_s offset;
        KWM_FACE_change_data_taper_s taper;
        KWM_FACE_change_data_transf_s transform;
        KWM_FACE_change_data_replace_s replace;
        /* The only kind whose data is an untyped pointer and not a record. The radius, unders and
           cross section of a blend change are fields of KWM_FACE_change_blend_o_s. */
        void *blend;
        KWM_FACE_change_data_bend_s bend;
        KWM_FACE_change_data_patch_s patch;
        KWM_FACE_change_data_deform_s deform;
        /* Fixes the union at 48 bytes whatever the kind. Clearing this member clears the data of
           every kind, which matters because the smaller records leave most of it unset. */
        unsigned char bytes[48];
    } data;
    /* Untyped, so nothing checks that the record matches kind. An offset change takes
       KWM_FACE_change_offset_o_s here, a taper KWM_FACE_change_taper_o_s, and so on for the other
       kinds. */
    void *options;
} KWM_FACE_change_s;

/* Four ints, 16 bytes, and no version word: byte 4 is already the reference face. */
typedef struct KWM_FACE_change_offset_o_s {
    int format; /* 3 */
    int reference_face;
    int step_token; /* 51080, 51081 */
    int side;       /* 51120, 51121 */
} KWM_FACE_change_offset_o_s;

/* The edge lists stand with the pointer before the count, the reverse of most options records. */
typedef struct KWM_FACE_change_taper_o_s {
    int format; /* 3 */
    int version;
    const int *tapered_edges;
    int n_tapered_edges;
    const int *normal_edges;
    int n_normal_edges;
    int reserved_1;
    int method;         /* 50120 to 50124 */
    int laminar;        /* 50140, 50141 */
    int boundary_step;  /* 50960 to 50962 */
    int internal_step;
    const int *parting_edges;
    int n_parting_edges;
    int reserved_2;
    int parting_body;
} KWM_FACE_change_taper_o_s;

/* Has no version word; n_entities takes its place at byte 4. The reserved 8 bytes keep the
   entities pointer at 16. */
typedef struct KWM_FACE_change_transform_o_s {
    int format; /* 3 */
    int n_entities;
    long long reserved;
    const int *entities; /* never filled by the engine */
    int step_token; /* 50300 to 50304 */
    int word;       /* 51180 */
} KWM_FACE_change_transform_o_s;

typedef struct KWM_FACE_change_replace_o_s {
    int format; /* 2 */
    int merge_token; /* 50160 to 50162 */
    int flag_token;  /* 50700, 50701 */
} KWM_FACE_change_replace_o_s;

/* Serves blends and chamfers alike, with cross_section telling them apart. It carries a radius and
   also a parameter list with its own type and count. */
typedef struct KWM_FACE_change_blend_o_s {
    int format; /* 3 */
    int version;
    double radius;
    /* Counts both unders and orientations, so orientations[i] belongs to unders[i]. */
    int n_unders;
    const int *unders;
    const int *orientations;
    int word;            /* 50242 */
    int cross_section;   /* 50621 blend, 50623 chamfer */
    int parameter_type;
    int n_parameters;
    const double *parameters;
} KWM_FACE_change_blend_o_s;

typedef struct KWM_FACE_change_bend_o_s {
    int format;
    int version;
} KWM_FACE_change_bend_o_s;

typedef struct KWM_FACE_change_patch_o_s {
    int format; /* 3 */
    int version;
    int token;  /* 50320, 50321 */
    /* Pairs model_entities[i] with sheet_entities[i]. The other list further down has its own
       count and takes no part in the pairing. */
    int n_matches;
    const int *model_entities;
    const int *sheet_entities;
    int n_other;
    const int *other;
    int word;   /* 50820 */
} KWM_FACE_change_patch_o_s;

/* The count directly follows format, since there is no version word, so the record is just 16
   bytes. */
typedef struct KWM_FACE_change_deform_o_s {
    int format;
    int n_entities;
    const int *entities;
} KWM_FACE_change_deform_o_s;

/* One entry can hold several edges. They share the settings found at the entry's index in the
   parallel arrays of KWM_FACE_change_o_s. */
typedef struct KWM_edge_entry_s {
    const int *edges;
    int n_edges;
} KWM_edge_entry_s;

/* Declared inside the extern "C" block, so a callback written in C++ needs C linkage to match. It
   returns nothing; its decision goes out through answer. */
typedef void (*KWM_clash_cb_f_t)(int clash_type, int n_1, const int *group_1, int n_2, const int *group_2, int n_3,
                                 const int *group_3, void *data, int *answer);

typedef struct KWM_FACE_change_o_s {
    int format; /* 8 */
    int version;
    KWM_logical_t merge_faces;
    KWM_logical_t flag;
    int clash_check; /* 50080, 50081 */
    /* The length of edge_entries and of all arrays from edge_methods to edge_use_types. They count
       entries and not edges: with two entries, the second holding three edges, edge_methods has
       two elements and its second one applies to all three edges. */
    int n_edge_entries;
    const KWM_edge_entry_s *edge_entries;
    const int *edge_methods;
    /* Points to rows of three doubles stored one after the other, 24 bytes each, and not to an
       array of pointers. Row i is edge_directions[i]. */
    const double (*edge_directions)[3];
    const int *edge_curves;
    const KWM_logical_t *edge_reversals;
    const double *edge_offsets;
    const int *edge_transforms;
    const double *edge_tolerances;
    const int *edge_use_types;
    /* Four pointers, 32 bytes from 96 to 127, which hold word_1 at byte 128. Using one of them for
       a new array keeps the layout; adding a field beside them does not. */
    void *reserved_1[4];
    int word_1; /* 50100 */
    int reserved_2;
    /* Rules the three vertex arrays below, which run in parallel. The help lists further down have
       counts of their own. */
    int n_vertex_entries;
    const int *vertices;
    const double (*vertex_positions)[3];
    const double *vertex_tolerances;
    int n_edge_help;
    const int *help_edges;
    const double (*help_edge_points)[3];
    int n_vertex_help;
    const int *help_vertices;
    const double (*help_vertex_points)[3];
    int grow_token; /* 50440 to 50444 */
    /* Typed, so a function with the wrong parameters is refused at compile time. It lies at byte
       224, after four bytes of padding behind grow_token. */
    KWM_clash_cb_f_t clash_callback;
    void *clash_data;
    const char *clash_name;
    int repair_token;  /* 50770, 50771 */
    int profile_token; /* 51140, 51141 */
} KWM_FACE_change_o_s;

/* change_index has one entry per face and picks a record of changes, so n_faces and n_changes need
   not agree. Moving three faces alike takes one change record and the same index three times.
   Clear tracking first, since a failing call leaves it unwritten. */
KWM_error_t KWM_FACE_change(int n_faces, const int *faces, const int *change_index, int n_changes,
                            const KWM_FACE_change_s *changes, double tolerance, const KWM_FACE_change_o_s *options,
                            KWM_ENTITY_track_r_s *tracking);

#ifdef __cplusplus
} /* extern "C" */

/* The layouts the engine reads byte by byte. */
static_assert(sizeof(KWM_ENTITY_track_record_r_s) == 48 && offsetof(KWM_ENTITY_track_record_r_s, record_class) == 4 &&
                  offsetof(KWM_ENTITY_track_record_r_s, n_sources) == 8 &&
                  offsetof(KWM_ENTITY_track_record_r_s, sources) == 16 &&
                  offsetof(KWM_ENTITY_track_record_r_s, n_products) == 32 &&
                  offsetof(KWM_ENTITY_track_record_r_s, products) == 40,
              "track record layout");
/* Three ints make 12 bytes without padding, while a pointer and an int make 12 and are rounded up
   to 16. As for the other checks, the offsets hold only with 8-byte pointers, and only C++ builds
   test them. */
static_assert(sizeof(KWM_blend_delete_caps_s) == 12 && sizeof(KWM_capped_faces_s) == 16 &&
                  offsetof(KWM_FACE_delete_o_s, n_blend_records) == 64 &&
                  offsetof(KWM_FACE_delete_o_s, blend_record_faces) == 80 &&
                  offsetof(KWM_FACE_delete_o_s, n_blend_caps) == 88 && offsetof(KWM_FACE_delete_o_s, heal_token) == 104 &&
                  offsetof(KWM_FACE_delete_o_s, capping_surfaces) == 112 &&
                  offsetof(KWM_FACE_delete_o_s, capped_faces) == 120 &&
                  offsetof(KWM_FACE_delete_o_s, dependent_blends) == 128,
              "delete options layout");
/* dependent_blends directly follows heal_token, as a one-byte field needs no padding before it. */
static_assert(offsetof(KWM_FACE_cut_o_s, heal_token) == 48 && offsetof(KWM_FACE_cut_o_s, dependent_blends) == 52 &&
                  offsetof(KWM_FACE_cut_o_s, methods) == 40,
              "cut options layout");
static_assert(sizeof(KWM_ENTITY_track_r_s) == 40 && offsetof(KWM_ENTITY_track_r_s, track_records) == 8 &&
                  offsetof(KWM_ENTITY_track_r_s, n_reserved) == 16 && offsetof(KWM_ENTITY_track_r_s, reserved_2) == 32,
              "tracking layout");
/* Eight bytes of pointer, four of count and four of padding; the padding counts, because face
   lists are stored in arrays. */
static_assert(sizeof(KWM_face_list_s) == 16 && offsetof(KWM_face_list_s, n_faces) == 8, "face list layout");
static_assert(sizeof(KWM_blend_data_s) == 64 && offsetof(KWM_blend_data_s, face_sets) == 8 &&
                  offsetof(KWM_blend_data_s, orientations) == 16 && offsetof(KWM_blend_data_s, parameter_type) == 24 &&
                  offsetof(KWM_blend_data_s, n_parameters) == 28 && offsetof(KWM_blend_data_s, parameters) == 32 &&
                  offsetof(KWM_blend_data_s, cross_section) == 40 && offsetof(KWM_blend_data_s, convexity) == 44 &&
                  offsetof(KWM_blend_data_s, reserved_1) == 48,
              "blend data layout");
static_assert(sizeof(KWM_chamfer_data_s) == 56 && offsetof(KWM_chamfer_data_s, orientations) == 16 &&
                  offsetof(KWM_chamfer_data_s, chamfer_type) == 24 && offsetof(KWM_chamfer_data_s, parameters) == 32 &&
                  offsetof(KWM_chamfer_data_s, word) == 40 && offsetof(KWM_chamfer_data_s, reserved_2) == 48,
              "chamfer data layout");
static_assert(sizeof(KWM_blend_details_s) == 16 && offsetof(KWM_blend_details_s, details) == 8, "details layout");
static_assert(sizeof(KWM_FACE_identify_blends_r_s) == 24 && offsetof(KWM_FACE_identify_blends_r_s, chains) == 8 &&
                  offsetof(KWM_FACE_identify_blends_r_s, details) == 16,
              "identify result layout");
/* The four logicals must stay adjacent and in this order. They fill bytes 12 to 15 exactly, which
   puts the double at 16 without padding. */
static_assert(offsetof(KWM_FACE_identify_blends_o_s, convexity) == 8 &&
                  offsetof(KWM_FACE_identify_blends_o_s, details) == 12 &&
                  offsetof(KWM_FACE_identify_blends_o_s, identify_chamfers) == 13 &&
                  offsetof(KWM_FACE_identify_blends_o_s, labelled) == 14 &&
                  offsetof(KWM_FACE_identify_blends_o_s, unlabelled) == 15 &&
                  offsetof(KWM_FACE_identify_blends_o_s, distance) == 16 &&
                  offsetof(KWM_FACE_identify_blends_o_s, chain_code) == 24,
              "identify options layout");
/* The two logicals end at byte 25, so the double after them moves up to 32. */
static_assert(offsetof(KWM_FACE_identify_chamfers_o_s, word) == 8 &&
                  offsetof(KWM_FACE_identify_chamfers_o_s, tolerance) == 16 &&
                  offsetof(KWM_FACE_identify_chamfers_o_s, details) == 24 &&
                  offsetof(KWM_FACE_identify_chamfers_o_s, flag) == 25 &&
                  offsetof(KWM_FACE_identify_chamfers_o_s, value) == 32,
              "identify chamfers options layout");
static_assert(sizeof(KWM_relation_r_s) == 16 && offsetof(KWM_relation_r_s, n_entities) == 4 &&
                  offsetof(KWM_relation_r_s, entities) == 8 && offsetof(KWM_ENTITY_ask_relations_r_s, relations) == 8,
              "relations layout");
static_assert(sizeof(KWM_offset_reln_r_s) == 48 && offsetof(KWM_offset_reln_r_s, first) == 8 &&
                  offsetof(KWM_offset_reln_r_s, n_second) == 16 && offsetof(KWM_offset_reln_r_s, second) == 24 &&
                  offsetof(KWM_offset_reln_r_s, value) == 32 && offsetof(KWM_offset_reln_r_s, type) == 40 &&
                  offsetof(KWM_offset_reln_r_s, kind) == 44,
              "offset relation layout");
static_assert(sizeof(KWM_edge_offset_s) == 32 && offsetof(KWM_edge_offset_s, n_values) == 4 &&
                  offsetof(KWM_edge_offset_s, values) == 8 && offsetof(KWM_edge_offset_s, value) == 16 &&
                  offsetof(KWM_edge_offset_s, flag) == 24 && offsetof(KWM_edge_offset_s, reserved) == 28,
              "edge offset layout");
/* The dominance ends at byte 43, and the 8-byte alignment of the record rounds its size up to 48. */
static_assert(sizeof(KWM_offset_record_s) == 48 && offsetof(KWM_offset_record_s, offset) == 32 &&
                  offsetof(KWM_offset_record_s, dominance) == 40,
              "make offset record layout");
static_assert(offsetof(KWM_BODY_make_offset_o_s, tolerance) == 8 && offsetof(KWM_BODY_make_offset_o_s, word) == 24 &&
                  offsetof(KWM_BODY_make_offset_o_s, alignment) == 28,
              "make offset options layout");
/* n_canonical_unders and type share one 8-byte slot, so removing either would not move
   n_variational but would leave the other field in the wrong place or followed by padding. */
static_assert(offsetof(KWM_TOPOL_make_feat_o_s, n_unders) == 8 && offsetof(KWM_TOPOL_make_feat_o_s, unders) == 16 &&
                  offsetof(KWM_TOPOL_make_feat_o_s, under_labels) == 24 &&
                  offsetof(KWM_TOPOL_make_feat_o_s, n_canonical_unders) == 32 &&
                  offsetof(KWM_TOPOL_make_feat_o_s, type) == 36 &&
                  offsetof(KWM_TOPOL_make_feat_o_s, n_variational) == 40 &&
                  offsetof(KWM_TOPOL_make_feat_o_s, variational_labels) == 48 &&
                  offsetof(KWM_TOPOL_make_feat_o_s, partner_types) == 56,
              "make feature options layout");
static_assert(offsetof(KWM_FEAT_remove_topols_o_s, n_edges) == 8 && offsetof(KWM_FEAT_remove_topols_o_s, edges) == 16,
              "remove topols options layout");
static_assert(offsetof(KWM_FEAT_set_unders_o_s, n_delete_labels) == 8 &&
                  offsetof(KWM_FEAT_set_unders_o_s, delete_labels) == 16 &&
                  offsetof(KWM_FEAT_set_unders_o_s, n_delete_unders) == 24 &&
                  offsetof(KWM_FEAT_set_unders_o_s, delete_unders) == 32 &&
                  offsetof(KWM_FEAT_set_unders_o_s, n_new) == 40 && offsetof(KWM_FEAT_set_unders_o_s, new_unders) == 48 &&
                  offsetof(KWM_FEAT_set_unders_o_s, new_labels) == 56,
              "set unders options layout");
static_assert(offsetof(KWM_PLATE_make_joint_o_s, flag) == 8 && offsetof(KWM_PLATE_make_joint_o_s, axis_offset) == 16 &&
                  offsetof(KWM_PLATE_make_joint_o_s, token) == 24 && offsetof(KWM_PLATE_make_joint_o_s, axis_token) == 28,
              "make joint options layout");
static_assert(offsetof(KWM_BODY_extract_relations_o_s, store) == 8 &&
                  offsetof(KWM_BODY_extract_relations_o_s, n_types) == 12 &&
                  offsetof(KWM_BODY_extract_relations_o_s, types) == 16,
              "extract relations options layout");
static_assert(offsetof(KWM_BODY_ask_construction_o_s, keep_disconnected) == 12, "ask construction options layout");
static_assert(offsetof(KWM_DEBUG_report_start_o_s, report_calls) == 4 &&
                  offsetof(KWM_DEBUG_report_start_o_s, session_token) == 8 &&
                  offsetof(KWM_DEBUG_report_start_o_s, form_token) == 12,
              "debug report options layout");
/* The 4-byte kind is followed by four bytes of padding, because the union holds doubles and
   pointers. Then 8 + 48 + 8 gives the 64-byte step from one change to the next. */
static_assert(sizeof(KWM_FACE_change_s) == 64 && offsetof(KWM_FACE_change_s, data) == 8 &&
                  offsetof(KWM_FACE_change_s, options) == 56,
              "face change record layout");
static_assert(offsetof(KWM_FACE_change_data_taper_s, angle) == 24 &&
                  offsetof(KWM_FACE_change_data_taper_s, n_references) == 32 &&
                  offsetof(KWM_FACE_change_data_taper_s, references) == 40 &&
                  offsetof(KWM_FACE_change_data_replace_s, sense) == 4 && offsetof(KWM_FACE_change_data_bend_s, face) == 4,
              "face change data layout");
static_assert(sizeof(KWM_FACE_change_offset_o_s) == 16 && offsetof(KWM_FACE_change_offset_o_s, reference_face) == 4 &&
                  offsetof(KWM_FACE_change_offset_o_s, side) == 12,
              "offset options layout");
/* The last field ends at byte 75, and the pointers inside round the size up to 80. */
static_assert(sizeof(KWM_FACE_change_taper_o_s) == 80 && offsetof(KWM_FACE_change_taper_o_s, tapered_edges) == 8 &&
                  offsetof(KWM_FACE_change_taper_o_s, n_tapered_edges) == 16 &&
                  offsetof(KWM_FACE_change_taper_o_s, normal_edges) == 24 &&
                  offsetof(KWM_FACE_change_taper_o_s, n_normal_edges) == 32 &&
                  offsetof(KWM_FACE_change_taper_o_s, method) == 40 && offsetof(KWM_FACE_change_taper_o_s, laminar) == 44 &&
                  offsetof(KWM_FACE_change_taper_o_s, boundary_step) == 48 &&
                  offsetof(KWM_FACE_change_taper_o_s, internal_step) == 52 &&
                  offsetof(KWM_FACE_change_taper_o_s, parting_edges) == 56 &&
                  offsetof(KWM_FACE_change_taper_o_s, n_parting_edges) == 64 &&
                  offsetof(KWM_FACE_change_taper_o_s, parting_body) == 72,
              "taper options layout");
static_assert(sizeof(KWM_FACE_change_transform_o_s) == 32 && offsetof(KWM_FACE_change_transform_o_s, n_entities) == 4 &&
                  offsetof(KWM_FACE_change_transform_o_s, entities) == 16 &&
                  offsetof(KWM_FACE_change_transform_o_s, step_token) == 24 &&
                  offsetof(KWM_FACE_change_transform_o_s, word) == 28,
              "transform options layout");
static_assert(sizeof(KWM_FACE_change_replace_o_s) == 12 && offsetof(KWM_FACE_change_replace_o_s, flag_token) == 8,
              "replace options layout");
static_assert(sizeof(KWM_FACE_change_blend_o_s) == 64 && offsetof(KWM_FACE_change_blend_o_s, radius) == 8 &&
                  offsetof(KWM_FACE_change_blend_o_s, n_unders) == 16 && offsetof(KWM_FACE_change_blend_o_s, unders) == 24 &&
                  offsetof(KWM_FACE_change_blend_o_s, orientations) == 32 && offsetof(KWM_FACE_change_blend_o_s, word) == 40 &&
                  offsetof(KWM_FACE_change_blend_o_s, cross_section) == 44 &&
                  offsetof(KWM_FACE_change_blend_o_s, parameter_type) == 48 &&
                  offsetof(KWM_FACE_change_blend_o_s, n_parameters) == 52 &&
                  offsetof(KWM_FACE_change_blend_o_s, parameters) == 56,
              "blend options layout");
/* token and n_matches fill bytes 8 to 15 together, so the first pointer needs no padding. word is
   followed by four bytes that round the size up to 56. */
static_assert(sizeof(KWM_FACE_change_patch_o_s) == 56 && offsetof(KWM_FACE_change_patch_o_s, token) == 8 &&
                  offsetof(KWM_FACE_change_patch_o_s, n_matches) == 12 &&
                  offsetof(KWM_FACE_change_patch_o_s, model_entities) == 16 &&
                  offsetof(KWM_FACE_change_patch_o_s, sheet_entities) == 24 &&
                  offsetof(KWM_FACE_change_patch_o_s, n_other) == 32 && offsetof(KWM_FACE_change_patch_o_s, other) == 40 &&
                  offsetof(KWM_FACE_change_patch_o_s, word) == 48,
              "patch options layout");
static_assert(offsetof(KWM_FACE_change_deform_o_s, n_entities) == 4 && offsetof(KWM_FACE_change_deform_o_s, entities) == 8,
              "deform options layout");
/* Spot checks along the record, not one for every field. An insertion or removal shows up at the
   next checked offset or in the total of 256, but two neighbours of equal size that change places
   between checked fields go unnoticed, as edge_reversals and edge_offsets would. */
static_assert(sizeof(KWM_FACE_change_o_s) == 256 && offsetof(KWM_FACE_change_o_s, merge_faces) == 8 &&
                  offsetof(KWM_FACE_change_o_s, clash_check) == 12 && offsetof(KWM_FACE_change_o_s, n_edge_entries) == 16 &&
                  offsetof(KWM_FACE_change_o_s, edge_entries) == 24 && offsetof(KWM_FACE_change_o_s, edge_methods) == 32 &&
                  offsetof(KWM_FACE_change_o_s, edge_curves) == 48 && offsetof(KWM_FACE_change_o_s, edge_use_types) == 88 &&
                  offsetof(KWM_FACE_change_o_s, word_1) == 128 && offsetof(KWM_FACE_change_o_s, n_vertex_entries) == 136 &&
                  offsetof(KWM_FACE_change_o_s, vertex_tolerances) == 160 &&
                  offsetof(KWM_FACE_change_o_s, n_edge_help) == 168 &&
                  offsetof(KWM_FACE_change_o_s, help_edge_points) == 184 &&
                  offsetof(KWM_FACE_change_o_s, n_vertex_help) == 192 &&
                  offsetof(KWM_FACE_change_o_s, help_vertex_points) == 208 &&
                  offsetof(KWM_FACE_change_o_s, grow_token) == 216 &&
                  offsetof(KWM_FACE_change_o_s, clash_callback) == 224 && offsetof(KWM_FACE_change_o_s, clash_data) == 232 &&
                  offsetof(KWM_FACE_change_o_s, clash_name) == 240 && offsetof(KWM_FACE_change_o_s, repair_token) == 248 &&
                  offsetof(KWM_FACE_change_o_s, profile_token) == 252,
              "face change options layout");
#endif

#endif
