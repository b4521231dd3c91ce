// tesklib15: a numerical 3D geometric constraint solver.
//
// The application builds a model of nodes (geometries, dimensions, variables, equations,
// parameters, rules), the library asks it for the data of each node through the callback
// tables it registers, and solves for the change of the model that satisfies every dimension
// while moving the model as little as possible. Everything the application reads back is a
// change relative to the start of the evaluation. Nothing here throws: every call catches at
// this boundary and answers its failure value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace TESK150101 {

// ----------------------------------------------------------------- handles
// Opaque typed handles; null means "refused" or "none".
struct TESK_g_s;
struct TESK_d_s;
struct TESK_r_s;
struct TESK_e_s;
struct TESK_v_s;
struct TESK_p_s;
struct TESK_rule_s;
using TESK_g = TESK_g_s*;
using TESK_d = TESK_d_s*;
using TESK_r = TESK_r_s*;
using TESK_e = TESK_e_s*;
using TESK_v = TESK_v_s*;
using TESK_p = TESK_p_s*;
using TESK_rule = TESK_rule_s*;

// ----------------------------------------------------------------- enumerations
enum TESK_node_kind : int32_t {
    TESK_node_g = 0, TESK_node_d = 1, TESK_node_r = 2, TESK_node_e = 3,
    TESK_node_v = 4, TESK_node_p = 5, TESK_node_rule = 6
};

enum TESK_g_kind : int32_t {
    TESK_g_point = 0, TESK_g_line = 1, TESK_g_circle = 2, TESK_g_plane = 3,
    TESK_g_cylinder = 4, TESK_g_sphere = 5, TESK_g_sweep_surface = 6,
    TESK_g_parametric_surface = 7, TESK_g_parametric_curve = 8, TESK_g_spline_curve = 9,
    TESK_g_set = 10, TESK_g_torus = 11, TESK_g_cone = 12, TESK_g_ellipse = 13,
    TESK_g_spline_surface = 14, TESK_g_spin_surface = 15
};

// Dimension kinds as the numerical table answers them (position 18). The lock kinds are this
// library's own numbers for the whole, centre and direction locks carried by r nodes.
enum TESK_d_kind : int32_t {
    TESK_d_distance = 0, TESK_d_angle = 1, TESK_d_concentric = 2, TESK_d_radius = 3,
    TESK_d_parallel = 4, TESK_d_perpendicular = 5, TESK_d_coincident = 6, TESK_d_tangent = 7,
    TESK_d_major_radius = 10, TESK_d_minor_radius = 11, TESK_d_equal_radius = 12,
    TESK_d_midpoint = 14, TESK_d_dependence = 15, TESK_d_equal_parameter = 17,
    TESK_d_equal_direction = 19, TESK_d_equal_curvature = 20,
    TESK_d_equal_first_derivative = 21, TESK_d_equal_second_derivative = 22,
    TESK_d_curve_length = 25, TESK_d_symmetric = 50, TESK_d_half_angle = 51,
    TESK_d_coincident_around_spine = 52, TESK_d_coincident_with_spine = 53,
    TESK_d_equal_half_angle = 56, TESK_d_equal_curvature_vector = 59,
    TESK_d_angle_planar = 60,
    TESK_d_lock_whole = 70, TESK_d_lock_centre = 71, TESK_d_lock_direction = 72
};

// Statuses of g, v and p nodes.
enum TESK_g_status : int32_t {
    TESK_g_status_unknown = 0, TESK_g_status_fixed = 1, TESK_g_status_over_defined = 2,
    TESK_g_status_not_consistent = 3, TESK_g_status_not_changed = 7,
    TESK_g_status_well_defined = 8, TESK_g_status_under_defined = 9
};

// Statuses of d, r, e nodes and of rules read as dimensions.
enum TESK_d_status : int32_t {
    TESK_d_status_unknown = 0,          // never evaluated
    TESK_d_status_over_defined = 1,     // part of a conflicting group
    TESK_d_status_not_consistent = 2,   // independent, yet still violated
    TESK_d_status_unreachable = 3,      // reserved: value not reachable
    TESK_d_status_not_supported = 4,    // geometry pair or kind this library cannot solve
    TESK_d_status_aborted = 5,          // reserved: not solved after an abort
    TESK_d_status_redundant = 6,        // implied by the others and satisfied
    TESK_d_status_within_set = 7,       // all its geometries are members of one set
    TESK_d_status_between_fixed = 8,    // all its geometries are fixed
    TESK_d_status_not_solved = 9,       // no evaluation reached it (refused drag)
    TESK_d_status_well_defined = 10     // independent and satisfied
};

enum TESK_satisfied : int32_t {
    TESK_satisfied_unknown = 0, TESK_satisfied_no = 1, TESK_satisfied_yes = 3
};

enum TESK_excitation : int32_t {
    TESK_excitation_not_reached = 0, TESK_excitation_excited = 1,
    TESK_excitation_free = 2, TESK_excitation_locked = 3
};

enum TESK_half_space : int32_t { TESK_half_none = 0, TESK_half_positive = 1, TESK_half_negative = 2 };

enum TESK_dimension_to : int32_t { TESK_dim_to_default = 0, TESK_dim_to_axis = 3 };

enum TESK_rule_kind : int32_t {
    TESK_rule_do_not_move = 0, TESK_rule_do_not_rotate = 1, TESK_rule_relative_angle = 2,
    TESK_rule_translate = 3, TESK_rule_minimise_translation = 4, TESK_rule_keep_radius = 5,
    TESK_rule_keep_minor_radius = 6, TESK_rule_keep_half_angle = 7,
    TESK_rule_keep_planar_angle = 8, TESK_rule_keep_parallel = 9,
    TESK_rule_keep_coincident = 10, TESK_rule_keep_distance = 11,
    TESK_rule_keep_pattern_value = 12, TESK_rule_composite = 13
};

enum TESK_rule_status : int32_t {
    TESK_rule_status_unknown = 0, TESK_rule_status_imposed = 1,
    TESK_rule_status_not_imposed_over_defining = 2, TESK_rule_status_not_imposed_redundant = 3
};

enum TESK_configure_result : int32_t {
    TESK_configure_succeeded = 0, TESK_configure_failed_over_defined = 1,
    TESK_configure_failed_no_solution = 2, TESK_configure_failed_add_supports = 3,
    TESK_configure_failed_model_not_supported = 4, TESK_configure_failed = 5,
    TESK_configure_aborted = 6, TESK_configure_failed_add_direct_conditions = 7,
    TESK_configure_failed_invalid_next_rule = 8,
    TESK_configure_failed_undesirable_solution_implied = 9,
    TESK_configure_failed_inactive_made_unsatisfied = 10,
    TESK_configure_no_driving_dimension = 11, TESK_configure_failed_not_consistent = 12,
    TESK_configure_failed_could_not_be_excited = 13
};

enum TESK_autodefine_result : int32_t {
    TESK_autodefine_succeeded = 0, TESK_autodefine_initial_model_failed = 1,
    TESK_autodefine_failed = 2, TESK_autodefine_aborted = 3
};

// Abort codes of the numerical check (QSM position 81) and of the dimension-system check
// (KSV position 1). Answers: 0 abort, 1 continue.
enum TESK_abort_code : int32_t {
    TESK_abort_starting_numerical_solving = 0, TESK_abort_numerical_size = 1,
    TESK_abort_overdefined_any = 2, TESK_abort_overdefined_regions = 3, TESK_abort_other = 4,
    TESK_abort_solve_size = 5, TESK_abort_status_calc_size = 6
};
enum TESK_ksv_abort_code : int32_t { TESK_ksv_abort_autodefine_eval_start = 0, TESK_ksv_abort_configure = 1 };
enum TESK_abort_response : int32_t { TESK_abort = 0, TESK_continue = 1 };

enum TESK_drag_kind : int32_t {
    TESK_drag_translation = 0, TESK_drag_axial_rotation = 1, TESK_drag_general = 2,
    TESK_drag_radius = 3, TESK_drag_minor_radius = 4, TESK_drag_half_angle = 5,
    TESK_drag_along_curve = 6
};
enum TESK_drag_option : int32_t { TESK_drag_possible = 0, TESK_drag_specific = 1 };
enum TESK_drag_result : int32_t { TESK_drag_accepted = 0, TESK_drag_refused = 1 };

enum TESK_region_kind : int32_t {
    TESK_region_class_contradiction_parallel = 0, TESK_region_class_contradiction_position = 1,
    TESK_region_general = 2, TESK_region_orphaned = 3
};
// overdefined_regions: none; conflicts not (all) identified, because the search for the dimensions
// that make them ran out of time (the count says how many were identified); all listed.
enum TESK_regions_return : int32_t { TESK_regions_none = 0, TESK_regions_some = 1, TESK_regions_listed = 2 };

enum TESK_piece_kind : int32_t {
    TESK_piece_d = 0, TESK_piece_r = 1, TESK_piece_e = 2, TESK_piece_p_fixed = 3,
    TESK_piece_g_rigid = 4, TESK_piece_g_fixed = 5, TESK_piece_g = 6,
    TESK_piece_d_implied_parallel = 20, TESK_piece_d_implied_perpendicular = 21,
    TESK_piece_d_implied_coincident = 22, TESK_piece_d_implied_equal_radius = 23,
    TESK_piece_d_implied_equal_minor_radius = 24, TESK_piece_d_implied_equal_half_angle = 25,
    TESK_piece_implied_parallel = 40, TESK_piece_implied_perpendicular = 41,
    TESK_piece_implied_coincident = 42, TESK_piece_rigid_parallel = 60,
    TESK_piece_rigid_perpendicular = 61, TESK_piece_rigid_angle = 62,
    TESK_piece_rigid_coincident = 63, TESK_piece_rigid_distance = 64,
    TESK_piece_class_parallel = 80, TESK_piece_class_concentric = 81, TESK_piece_class_planar = 82
};

enum TESK_pattern_kind : int32_t { TESK_pattern_rotational = 0, TESK_pattern_linear = 1 };
enum TESK_bs_status : int32_t { TESK_bs_ok = 0, TESK_bs_failed = 2, TESK_bs_not_set = 4 };
// Rigidity of a spline: a free spline curve's shape may change (its control points are unknowns);
// a spline surface and a spline curve in a set move rigidly. enquire_spline answers free-form
// for a curve whose last evaluation changed its shape.
enum TESK_bs_rigidity : int32_t { TESK_bs_rigid = 0, TESK_bs_free_form = 2 };
enum TESK_relationship_kind : int32_t {
    TESK_rel_coplanar = 0, TESK_rel_coaxial = 1, TESK_rel_parallel = 2, TESK_rel_perpendicular = 3,
    TESK_rel_coplaxis = 4, TESK_rel_tangent = 5, TESK_rel_symmetric = 6, TESK_rel_similar = 7,
    TESK_rel_tangent_at_edge = 8, TESK_rel_unknown = 9
};

// Result codes of calls that answer an int status.
enum TESK_result : int32_t {
    TESK_ok = 0, TESK_failed = 1, TESK_bad_argument = 2, TESK_aborted = 3, TESK_not_built = 4
};

// Change code of `transform`, a bit set (0 unchanged): TESK_changed when the geometry moved
// (the matrix), TESK_radius_changed when its radius or major radius changed by the first value,
// TESK_minor_radius_changed when its minor radius changed by the second, TESK_half_angle_changed
// when a cone's half angle changed by the first value, TESK_shape_changed when a spline curve
// changed shape (read it with enquire_spline; the matrix is then the identity).
constexpr int TESK_changed = 1;
constexpr int TESK_radius_changed = 2;
constexpr int TESK_minor_radius_changed = 4;
constexpr int TESK_half_angle_changed = 8;
constexpr int TESK_shape_changed = 16;

// ----------------------------------------------------------------- records
struct TESK_version_record { int32_t major = 0, minor = 0, build = 0; };

struct TESK_rule_record {
    TESK_g g[3] = {nullptr, nullptr, nullptr};
    int32_t kind = 0;
    double axis[3] = {0, 0, 0};        // RelativeAngle only
    double direction[3] = {0, 0, 0};   // Translate only
};

// A B-spline curve. For enquire_spline the capacities say how much room the arrays give.
struct TESK_bcurve_record {
    int32_t rigidity = 0, periodic = 0, rational = 0, degree = 0;
    int32_t n_knots = 0, n_control_points = 0;
    double* knots = nullptr;            // n_control_points + degree + 1
    double* control_points = nullptr;   // 3 per point
    double* weights = nullptr;          // rational only
    int32_t knot_capacity = 0, control_point_capacity = 0, weight_capacity = 0;
};

struct TESK_bsurface_record {
    int32_t rigidity = 0, periodic_u = 0, periodic_v = 0, rational = 0;
    int32_t degree_u = 0, degree_v = 0;
    int32_t n_knots_u = 0, n_knots_v = 0;
    double* knots_u = nullptr;
    double* knots_v = nullptr;
    int32_t n_u = 0, n_v = 0;           // control points in u and v, u-major
    double* control_points = nullptr;
    double* weights = nullptr;
};

// One piece of an over-defined region.
struct TESK_piece_record {
    int64_t value = 0;                  // the piece's owner pointer
    void* owner[3] = {nullptr, nullptr, nullptr};
    int32_t node_kind[3] = {0, 0, 0};
    int32_t piece_kind = 0;
    int64_t sub_pieces = 0;             // handle for get_pieces
};

struct TESK_configure_failure_record { int32_t result = 5; int32_t node_kind = 0; void* owner = nullptr; };

struct TESK_entity_pointer { int32_t type = 0; void* pointer = nullptr; };

// A geometry end of a dimension the library hands over (BRL position 1).
struct TESK_geometry_record {
    TESK_g handle = nullptr;
    void* owner = nullptr;              // owner of an existing node
    int32_t flag = 0;                   // 0 existing
    int32_t record_kind = 0;            // 3 geometry the library made
    int32_t geometry_kind = 0;          // 0 point, 1 line, 2 circle, 3 plane
    double position[3] = {0, 0, 0};
    double direction[3] = {0, 0, 0};
    double radius = 0;
};
struct TESK_dimension_end { TESK_geometry_record geometry; int32_t half_space = 0; int32_t geometry_kind = 0; };
struct TESK_dimension_record {
    int32_t kind = 0; double value = 0; int32_t rigid = 1;
    int32_t n_ends = 0; TESK_dimension_end end[3];
    int32_t node_kind = 1; void* node = nullptr;   // the library's own d or r node
};

// A relationship to impose (add_bonds).
struct TESK_relationship_end { TESK_g g = nullptr; void* owner = nullptr; TESK_entity_pointer entity; int32_t torus_choice = 0; };
struct TESK_relationship_record {
    int32_t kind = 0; int32_t n_ends = 0; TESK_relationship_end end[3]; void* owner = nullptr;
};
// A relationship found (BRL position 8).
struct TESK_found_record { int32_t kind = 0; TESK_entity_pointer entity[3]; };
struct TESK_find_options {
    int32_t second_pass = 0, similar_match_axes = 0, symmetry_match_exact = 0;
    const TESK_entity_pointer* symmetry_planes = nullptr; int32_t n_symmetry_planes = 0;
    const TESK_entity_pointer* coplaxis_references = nullptr; int32_t n_coplaxis_references = 0;
};
// The request record of BRL position 6: its third word carries the transform.
struct TESK_request_record { void* word0 = nullptr; void* word1 = nullptr; void* transform = nullptr; };

// The journal file: a stream with its write and flush functions.
struct TESK_file {
    void* stream = nullptr;
    size_t (*write)(const void*, size_t, size_t, FILE*) = nullptr;
    int (*flush)(FILE*) = nullptr;
};
TESK_file TESK_file_construct_full(void* stream, size_t (*write)(const void*, size_t, size_t, FILE*),
                                   int (*flush)(FILE*));

// ----------------------------------------------------------------- callback tables
// Plain records of function pointers; the number in each name is its position. Questions about
// one node receive its owner pointer; whole-model questions receive the application pointer.
// The library's defaults answer "not available".
using TESK_notification = void (*)(void*);

struct TESK_frustum_functions {
    void* (*pos0_load_library)(const char* library, const char* symbol);
};

struct TESK_QSM3_frustum_functions {
    int (*pos0_g_type)(void* g);
    void (*pos1_point_location)(double out[3], void* g);
    void (*pos2_line_location)(double out[3], void* g);
    void (*pos3_line_direction)(double out[3], void* g);
    void (*pos4_circle_location)(double out[3], void* g);
    void (*pos5_circle_axis)(double out[3], void* g);
    double (*pos6_circle_radius)(void* g);
    void (*pos7_plane_normal)(double out[3], void* g);
    void (*pos8_plane_location)(double out[3], void* g);
    void (*pos9_cylinder_location)(double out[3], void* g);
    void (*pos10_cylinder_axis)(double out[3], void* g);
    double (*pos11_cylinder_radius)(void* g);
    void (*pos12_sphere_location)(double out[3], void* g);
    double (*pos13_sphere_radius)(void* g);
    void (*pos14_cone_data)(void* g, double origin[3], double axis[3], double* radius, double* sine, double* cosine);
    void (*pos15_torus_data)(void* g, double centre[3], double axis[3], double* major, double* minor, int* flag);
    void (*pos16_ellipse_data)(void* g, double centre[3], double axis[3], double major_direction[3], double* major, double* minor);
    int (*pos18_d_type)(void* d);
    double (*pos19_value)(void* d);
    TESK_g (*pos21_planar_angle_reference)(void* d);
    int (*pos22)(void* d);
    int (*pos23_spline_hint)(void* d);
    int (*pos24_half_space)(void* d, void* g);
    int (*pos25)(void* d);
    int (*pos26_equal_radius_component)(void* d, void* g);
    int (*pos28_dimension_to)(void* d, void* g);
    int (*pos29_help_point)(double out[3], void* d, void* g);
    double (*pos31_help_parameter)(void* d, void* g);
    void (*pos33_help_parameters)(double out[2], void* d, void* g);
    int (*pos35_help_parameter_absent)(void* d, void* g, double* out);
    int (*pos36_rigid)(void* d);
    int (*pos37_directed_distance)(void* d, double unused[3], TESK_g* direction_geometry);
    int (*pos45_sweep_limits)(double out[2], void* g);
    void (*pos46_sweep_evaluator)(double p[3], double d1[3], double d2[3], void* g, double t);
    void (*pos47_sweep_direction)(double out[3], void* g);
    int (*pos48_sweep_n_discons)(void* g);
    void (*pos49_sweep_discon_values)(void* g, int capacity, double* out);
    void (*pos50_sweep_discon_data)(double p[3], double d1[3], double d2[3], void* g, int index, double t, int side);
    // Outputs S, Su, Sv, Suu, Suv, Svv; each may be null.
    void (*pos60_parametric_surface_limits)(void* g, int* u_kind, double* u_low, double* u_high, int* v_kind, double* v_low, double* v_high);
    void (*pos61_parametric_surface_evaluator)(double* out[6], void* g, double u, double v);
    void (*pos62_psurf_n_discons)(void* g, int* n_u, int* n_v);
    void (*pos63_psurf_discon_values)(void* g, int capacity_u, double* u, int capacity_v, double* v);
    void (*pos64_psurf_discon_data)(double* out[6], void* g, int index_u, int index_v, double u, double v, int side_u, int side_v);
    int (*pos71)(void* d);
    double (*pos75_e_constant)(void* e);
    double (*pos76)(void* node);
    double (*pos77_coefficient_value)(void* word0, void* word1, void* coefficient);
    int (*pos81_abort_check)(void* application, int code);
    TESK_notification pos27, pos30, pos32, pos34, pos38, pos39, pos40, pos41, pos42, pos43,
                      pos65, pos67, pos68, pos69, pos79, pos87;
};

struct TESK_BRL_frustum_functions {
    int (*pos1_make_bond)(const TESK_dimension_record* dimension, void** bond_out);
    void (*pos2)(void);
    TESK_g (*pos4_find_geometry)(int type, void* pointer);
    void (*pos6_request_transform)(const TESK_request_record* request, double out[16]);
    int (*pos7_set_entities)(int capacity, int* tags, void** pointers, void* set);
    void (*pos8_relationship_found)(const TESK_found_record* found);
};

struct TESK_WNF_frustum_functions {
    void (*pos0_rt_initial_transform)(double out[16], void* rt);
    int (*pos1_pattern_steps)(void* d, void* g1, void* g2);
    int (*pos2_rt_flag)(void* d);
    int (*pos3_pattern_value)(double* out, void* pattern);
    double (*pos5_equal_distance_value)(void* ed);
    int (*pos7_equal_distance_half_space)(void* d, void* g);
};

struct TESK_KSV_frustum_functions {
    int (*pos1_abort_check)(void* application, int code);
    int (*pos3_add_supports)(void* g);
    int (*pos6_add_direct_conditions)(void* g, void* word0, void* word1, void* word2);
    TESK_g (*pos14_bond_cannot_drive)(void* d);
    void (*pos15_rule_assessment_begin)(void* application);
    void (*pos16_rule_assessment_end)(void* application);
    TESK_rule (*pos17_next_rule)(void* application);
};

// Relationship finding reads the geometry of kernel entities itself: through the general table's
// load-library callback it asks the kernel library for these C calls, by these names, and uses
// them with the kernel's own record layouts (a location, an axis and a reference direction of
// three doubles each, then the radii or angle):
//   LX_ENTITY_ask_class, LX_FACE_ask_surf, LX_FACE_is_periodic, LX_EDGE_ask_curve, LX_PLANE_ask,
//   LX_CYL_ask, LX_CONE_ask, LX_SPHERE_ask, LX_TORUS_ask, LX_LINE_ask, LX_CIRCLE_ask; and, to take
//   a body given in any list as all its faces (with the body's pointer), LX_BODY_ask_faces and
//   LX_MEMORY_free.
// Without the callback only entities the application knows as g nodes (BRL position 4, asked with
// the tag and a null pointer) are related.
constexpr const char* TESK_kernel_library = "libLXKERNEL.so";
enum TESK_kernel_class : int32_t {
    TESK_kernel_class_line = 3001, TESK_kernel_class_circle = 3002, TESK_kernel_class_plane = 4001,
    TESK_kernel_class_cyl = 4002, TESK_kernel_class_cone = 4003, TESK_kernel_class_sphere = 4004,
    TESK_kernel_class_torus = 4005, TESK_kernel_class_edge = 5002, TESK_kernel_class_face = 5004,
    TESK_kernel_class_body = 5006
};

// The general table is process-wide: no manager owns it.
void enquire_frustum_functions(TESK_frustum_functions* table);
void register_frustum_functions(const TESK_frustum_functions* table);

// ----------------------------------------------------------------- dimension-system manager
class Model;
class TESK_testing;   // <tesk/tesk_testing.h>

class TESK_KSV_dimension_system_manager {
public:
    TESK_KSV_dimension_system_manager(void* application, int behaviour_version);
    ~TESK_KSV_dimension_system_manager();
    TESK_KSV_dimension_system_manager(const TESK_KSV_dimension_system_manager&) = delete;
    TESK_KSV_dimension_system_manager& operator=(const TESK_KSV_dimension_system_manager&) = delete;

    // Callback tables.
    void enquire_frustum_functions(TESK_QSM3_frustum_functions* table) const;
    void register_frustum_functions(const TESK_QSM3_frustum_functions* table);
    void enquire_frustum_functions(TESK_WNF_frustum_functions* table) const;
    void register_frustum_functions(const TESK_WNF_frustum_functions* table);
    void enquire_frustum_functions(TESK_KSV_frustum_functions* table) const;
    void register_frustum_functions(const TESK_KSV_frustum_functions* table);

    // Model building.
    TESK_g add_g(void* owner);
    TESK_g add_spline_g(void* owner, const TESK_bcurve_record* curve, int* status);
    TESK_g add_spline_surface_g(void* owner, const TESK_bsurface_record* surface, int* status);
    TESK_g add_relative_transform(void* owner);
    TESK_g add_pattern(void* owner, TESK_g base, int kind);
    TESK_g add_equal_distance_node(void* owner);
    TESK_d add_d(void* owner, TESK_g g1, TESK_g g2);
    TESK_d add_d(void* owner, TESK_g g1, TESK_g g2, TESK_g g3);
    TESK_d add_d(void* owner, TESK_g g1, TESK_g g2, TESK_g g3, TESK_g g4);
    TESK_d add_d(void* owner, TESK_p p1, TESK_p p2);
    TESK_r add_r(void* owner, TESK_g g);
    TESK_p parameter_node(void* owner, TESK_g g, TESK_d d);
    TESK_v add_v(void* owner);
    TESK_v add_v(void* owner, TESK_d d);
    TESK_v add_v(void* owner, TESK_r r);
    TESK_e add_e(void* owner, double constant);
    TESK_e add_e(void* owner);
    int add_v_to_e(double coefficient, TESK_e e, TESK_v v);
    int add_v_to_e(void* coefficient, TESK_e e, TESK_v v);
    int move_to_set(TESK_g g, TESK_g set);     // null set takes g out; 1 on success
    void fix(TESK_g g);                          // toggles
    void fix(TESK_p p);
    TESK_rule add_rule(void* owner, const TESK_rule_record* rule, double order);
    TESK_rule add_composite_rule(void* owner, int n, const TESK_rule_record* rules, double order);
    void update_rule_order(TESK_rule rule, double order);
    void erase(TESK_g n);
    void erase(TESK_d n);
    void erase(TESK_r n);
    void erase(TESK_e n);
    void erase(TESK_v n);
    void erase(TESK_p n);
    void erase(TESK_rule n);
    void set_label(TESK_g n, const char* text);
    void set_label(TESK_d n, const char* text);
    void set_label(TESK_r n, const char* text);
    void set_label(TESK_e n, const char* text);
    void set_label(TESK_v n, const char* text);
    void set_label(TESK_p n, const char* text);
    void set_label(TESK_rule n, const char* text);
    void reset();

    // Solving and read-back. re_evaluate answers TESK_ok, TESK_aborted or TESK_failed.
    int re_evaluate(bool flag, int mode);
    // One dragged node and its requested rigid transform (4x4 row-major, new = T * old).
    int dynamic_evaluate(int n, const TESK_g* nodes, const double transform[16], int* drag_result,
                         int drag_kind, int drag_mode, int drag_option);
    int next_re_evaluate_type(int n, const TESK_g* nodes, int mode);
    void undo_evaluation(int mode);
    // Non-zero when the node changed in the last evaluation; matrix = rigid change, v1 and v2
    // the increments of radius / half angle / major radius and of minor radius.
    int transform(TESK_g g, double matrix[16], double* v1, double* v2);
    int enquire_spline(TESK_g g, TESK_bcurve_record* record);
    double value(TESK_v v);
    int status(TESK_g n);
    int status(TESK_d n);
    int status(TESK_r n);
    int status(TESK_e n);
    int status(TESK_v n);
    int status(TESK_p n);
    int freedom_excitation_status(TESK_g n);
    int freedom_excitation_status(TESK_v n);
    int freedom_excitation_status(TESK_p n);
    int satisfied(TESK_d n, double tolerance, double ratio);
    int satisfied(TESK_r n, double tolerance, double ratio);
    int satisfied(TESK_e n, double tolerance, double ratio);
    // Where a dimension acts on a geometry after the last evaluation. On curved geometry (ellipses,
    // spline curves and surfaces, swept and parametric surfaces) it acts at a parameter that moves
    // with the solution: an ellipse's t in centre + major cos t * major direction + minor sin t *
    // (axis x major direction); a spline's knot parameter; a swept surface's (profile parameter,
    // distance along the sweep); a parametric surface's (u, v). Its start is the bond's help
    // parameter (QSM 35, 33), else the nearest point to its help point (QSM 29), else to the other
    // geometry. A help point on other geometry chooses the branch of a tangency and rides with it.
    // help_point answers 0 with the point, 3 when there is none.
    int help_point(TESK_g g, TESK_d d, double point[3]);
    double help_parameter(TESK_g g, TESK_d d);   // the first parameter; 0 when none
    double enquire_pattern_value(TESK_g pattern);
    double enquire_equal_distance_value(TESK_g ed);
    int get_rule_status(TESK_rule rule);
    int get_rule_qsm_status(TESK_rule rule);
    int overdefined_regions(int* count);
    int get_overdefined_region(int index, int* kind, int n, TESK_piece_record* pieces);
    int get_pieces(int64_t handle, int n, TESK_piece_record* pieces);

    // Count-then-fill lists: answer the count; with n > 0 fill at most n entries.
    int list_g_nodes(int n, TESK_g* handles, void** owners);
    int list_d_nodes(int n, TESK_d* handles, void** owners);
    int list_r_nodes(int n, TESK_r* handles, void** owners);
    int list_v_nodes(int n, TESK_v* handles, void** owners);
    int list_e_nodes(int n, TESK_e* handles, void** owners);
    int list_p_nodes(int n, TESK_p* handles, void** owners);
    int list_passive_g_nodes(int n, TESK_g* handles, void** owners);
    int list_rule_nodes(int n, TESK_rule* handles, void** owners);
    int get_r_of_g(TESK_g g, int n, TESK_r* handles, void** owners);
    int get_d_of_g(TESK_g g, int n, TESK_d* handles, void** owners);
    int get_g_of_g(TESK_g g, int n, TESK_g* handles, void** owners);
    int get_g_of_d(TESK_d d, int n, TESK_g* handles, void** owners);
    int get_s_of_g(TESK_g g, TESK_g* set, void** owner);
    int get_g_of_r(TESK_r r, TESK_g* g, void** owner);

    // Configure, autodefine, versions, journal. Configure asks the application (KSV table) for
    // the direct conditions and supports of every geometry its drive moves, then for rules in
    // turn, and evaluates once; autodefine decides the rules in ascending order. Imposed rules
    // hold in every later evaluation until reset_configure.
    int configure_model();
    void reset_configure();
    int enquire_configure_failures(int n, TESK_configure_failure_record* records);
    int autodefine();
    int get_version(TESK_version_record* record) const;
    int get_behaviour_version(TESK_version_record* record) const;
    int get_all_behaviour_versions(int n, TESK_version_record* records) const;
    // (7, 20) starts the journal on the file, (16, 20) stops it.
    int journal_by_ptr(const TESK_file* file, int a, int b);

private:
    friend class TESK_BRL_system_manager;
    friend class TESK_testing;
    Model* model_;
};

// ----------------------------------------------------------------- auto-constrain manager
class AutoConstrain;

class TESK_BRL_system_manager {
public:
    TESK_BRL_system_manager(void* application, int behaviour_version, TESK_KSV_dimension_system_manager& manager);
    ~TESK_BRL_system_manager();
    TESK_BRL_system_manager(const TESK_BRL_system_manager&) = delete;
    TESK_BRL_system_manager& operator=(const TESK_BRL_system_manager&) = delete;

    // Desired motions drive the next configure and prepare driving dimensions against geometry
    // the library makes itself (record kind 3; it answers its own data and has no owner);
    // add_bonds turns one relationship into dimensions. get_bonds hands the pending dimensions
    // over through BRL position 1, the bond it answers becoming the d node's owner.
    void enquire_frustum_functions(TESK_BRL_frustum_functions* table) const;
    void register_frustum_functions(const TESK_BRL_frustum_functions* table);
    void initialise();
    int add_desired_translation(TESK_g g, const double vector[3], int compliance);
    int add_desired_planar_translate(TESK_g g, const double normal[3], int compliance);
    int add_desired_rotation(TESK_g g, const double point[3], const double axis[3], int compliance);
    int add_desired_general_transform(TESK_g g, int compliance);
    int get_bonds(void* application);
    void reset_changes();
    int add_bonds(const TESK_relationship_record* records, int n, void* reserved, int flags);
    int find_relationships(double linear_tolerance, double angular_tolerance, const TESK_find_options* options,
                           const TESK_entity_pointer* from, int n_from, const TESK_entity_pointer* to, int n_to,
                           const TESK_entity_pointer* third, int n_third, int* out1, int* out2, int* out3);
    int set_fr_option(int relation_kind, int geometry_kind1, int geometry_kind2, int flag);
    // (12, 0) starts the journal on the file, (0, 0) stops it.
    int journal_by_ptr(const TESK_file* file, int a, int b);

private:
    friend class TESK_testing;
    AutoConstrain* impl_;
};

} // namespace TESK150101
