// Plates and joints: the sides and borders of walls, their thickness computed
// from the first face of each side, and the joints between plates.
#include "Toolkit.h"

#include <lithocore/lx_state_occt.h>

#include <BRepAdaptor_Surface.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>
#include <set>

using namespace kwm;

namespace {

// Directions closer than this count as parallel (radians), axes closer than
// kCoaxial as one: the engine's walls come from blend tools too.
constexpr double kParallel = 1e-6;
// This is a length, compared with the gap between two axis lines, while kParallel above is an
// angle.
constexpr double kCoaxial = 1e-6;

bool Contains(const std::vector<int> &v, int t)
{
    return std::find(v.begin(), v.end(), t) != v.end();
}

// Turns a face tag into geometry that can be asked for its type, plane or cylinder. A tag that
// resolves to no shape ends the call with KWM_ERROR_not_live before the cast to a face is tried.
BRepAdaptor_Surface SurfaceOf(int body, int face)
{
    TopoDS_Shape s;
    Require(lxs::ShapeOfTag(body, face, &s) == 0 && !s.IsNull(), KWM_ERROR_not_live);
    return BRepAdaptor_Surface(TopoDS::Face(s));
}

// Layer faces are all planes or all cylinders of one axis.
void CheckLayers(int body, const std::vector<int> &faces)
{
    // The first face sets the type and axis that the others are measured against, so the list must
    // hold at least one face. KWM_FACE_make_plate makes sure of that by refusing empty sides.
    BRepAdaptor_Surface first = SurfaceOf(body, faces[0]);
    GeomAbs_SurfaceType type = first.GetType();
    Require(type == GeomAbs_Plane || type == GeomAbs_Cylinder, KWM_ERROR_inconsistent);
    for (int f : faces) {
        BRepAdaptor_Surface s = SurfaceOf(body, f);
        Require(s.GetType() == type, KWM_ERROR_inconsistent);
        // IsParallel also accepts opposite directions, so the two sides of a wall may have normals
        // that point away from each other.
        if (type == GeomAbs_Plane)
            Require(s.Plane().Axis().IsParallel(first.Plane().Axis(), kParallel), KWM_ERROR_inconsistent);
        else
        {
            // One axis, whichever way each cylinder runs along it.
            gp_Ax1 a = s.Cylinder().Axis(), b = first.Cylinder().Axis();
            // Parallel axes alone would let two pipes standing side by side through, so the other
            // axis must also lie on the first one's line. The distance is taken to an endless
            // line, so cylinders at different heights along one axis still pass.
            Require(a.IsParallel(b, kParallel) && gp_Lin(b).Distance(a.Location()) <= kCoaxial, KWM_ERROR_inconsistent);
        }
    }
}

// Measures from the geometry as it is now, using the first live face of each side. Nothing is read
// from a stored value, so the answer follows the faces when they move.
double Thickness(int body, const Plate &p)
{
    std::vector<int> a = Toolkit::Live(p.side1), b = Toolkit::Live(p.side2);
    // A side may have lost its faces since the plate was made, through deletion or
    // KWM_FACE_remove_from_plate. Such a plate measures 0 and raises no error.
    if (a.empty() || b.empty())
        return 0.0;
    BRepAdaptor_Surface s1 = SurfaceOf(body, a[0]), s2 = SurfaceOf(body, b[0]);
    // The vector between the two plane origins is projected on the first normal, so a sideways
    // shift of the origins does not count. With origins (0,0,0) and (5,2,3) and normal (0,0,1) the
    // dot product is 3, and abs gives 3 for a reversed normal too.
    if (s1.GetType() == GeomAbs_Plane && s2.GetType() == GeomAbs_Plane) {
        gp_Pln p1 = s1.Plane();
        return std::abs(gp_Vec(p1.Location(), s2.Plane().Location()).Dot(gp_Vec(p1.Axis().Direction())));
    }
    // For walls around one axis the gap between the radii is the thickness: radii 10 and 12 give
    // 2, whichever side comes first.
    if (s1.GetType() == GeomAbs_Cylinder && s2.GetType() == GeomAbs_Cylinder)
        return std::abs(s1.Cylinder().Radius() - s2.Cylinder().Radius());
    // Sides of two different types, or of a type that is neither plane nor cylinder, also read 0.
    return 0.0;
}

ItemEdit<Plate> OpenPlate(int plate)
{
    return OpenItem(plate, KWM_CLASS_plate, &BodyData::plates);
}

// Reads a plate without opening an edit. The body is asked for only by callers that go on to the
// geometry, such as KWM_PLATE_ask_thickness.
Plate ReadPlate(int plate, int *body = nullptr)
{
    return ReadItem(plate, KWM_CLASS_plate, &BodyData::plates, body);
}

ItemEdit<Joint> OpenJoint(int joint)
{
    return OpenItem(joint, KWM_CLASS_joint, &BodyData::joints);
}

// The plate holding the face (0 when none), and whether as a layer face.
int PlateOf(const BodyData &d, int face, bool *layer)
{
    // The search runs in tag order and stops at the first plate that holds the face. When none
    // does, *layer keeps the value the caller gave it, so callers must test the returned tag
    // before they trust the flag.
    for (const auto &[tag, p] : d.plates) {
        if (Contains(p.side1, face) || Contains(p.side2, face)) {
            *layer = true;
            return tag;
        }
        if (Contains(p.border, face)) {
            *layer = false;
            return tag;
        }
    }
    return 0;
}

// Shared ending of the list queries. The list is worked out before this runs, so a bad plate or
// body is reported ahead of a null output pointer.
int AnswerList(const std::vector<int> &list, int *n, int **out)
{
    Require(n && out, KWM_ERROR_bad_input);
    *out = Toolkit::HandOut(list);
    *n = int(list.size());
    return 0;
}

// Collects the tags of plates or joints with the given identifier, where 0 matches every one.
// Identifiers need not be unique, so several tags may come back; the final Live drops tags that
// have died.
template <class Items>
std::vector<int> ById(const Items &items, int identifier)
{
    std::vector<int> out;
    for (const auto &[tag, x] : items)
        if (identifier == 0 || x.identifier == identifier)
            out.push_back(tag);
    return Toolkit::Live(out);
}

} // namespace

extern "C" {

// Checks everything first, then makes the item: both sides filled, one body, no face twice, no
// face already in a plate, and matching geometry. The item tag is therefore not made for input
// that fails one of these tests.
KWM_error_t KWM_FACE_make_plate(int n_side_1, const int *side_1, int n_side_2, const int *side_2, int identifier,
                                const KWM_options_s *, int *plate)
{
    return Toolkit::Run("KWM_FACE_make_plate", [&] {
        Require(plate != nullptr, KWM_ERROR_bad_input);
        std::vector<int> a = Toolkit::List(n_side_1, side_1), b = Toolkit::List(n_side_2, side_2);
        Require(!a.empty() && !b.empty(), KWM_ERROR_inconsistent);
        int body = 0;
        std::set<int> seen;
        // One set serves both sides, so a face repeated within a side and a face named on both
        // sides are refused alike.
        for (const auto *side : {&a, &b})
            for (int f : *side) {
                int fb = Toolkit::RequireFace(f);
                Require(body == 0 || fb == body, KWM_ERROR_inconsistent);
                Require(seen.insert(f).second, KWM_ERROR_inconsistent);
                body = fb;
            }
        auto data = Toolkit::Edit(body);
        bool layer = false;
        // A face belongs to at most one plate, as layer or as border. PlateOf depends on this,
        // since it answers with the first plate it meets.
        for (int f : seen)
            Require(PlateOf(*data, f, &layer) == 0, KWM_ERROR_inconsistent);
        // Both sides are checked as one list, so side 2 must match the type and axis of side 1 and
        // not just agree within itself.
        std::vector<int> all = a;
        all.insert(all.end(), b.begin(), b.end());
        CheckLayers(body, all);
        Plate p;
        p.side1 = a;
        p.side2 = b;
        p.identifier = identifier;
        double thickness = Thickness(body, p);
        int item = Toolkit::MakeItem(body, KWM_CLASS_plate);
        data->plates[item] = p;
        // The two sides are opposed offsets of each other by the thickness.
        data->offsets.push_back(OffsetRelation{KWM_relation_offset_c, a, b, thickness, KWM_offset_none_c,
                                               KWM_alignment_opposed_c});
        // The plate and its offset relation go out together. The relation is what lets the offset
        // and shell side queries find these faces without looking at plates.
        Toolkit::Publish(body, data);
        *plate = item;
        return 0;
    });
}

// Adds faces to the border of a plate. The edit is published after the last face has passed, so a
// bad face in the middle of the list ends the call before that.
KWM_error_t KWM_PLATE_add_border_faces(int plate, int n_faces, const int *faces, const KWM_options_s *)
{
    return Toolkit::Run("KWM_PLATE_add_border_faces", [&] {
        auto r = OpenPlate(plate);
        for (int f : Toolkit::List(n_faces, faces)) {
            Require(Toolkit::RequireFace(f) == r.body, KWM_ERROR_other_body);
            bool layer = false;
            // The lookup reads the edit in progress, so a face named twice is found as owned by
            // this plate the second time and is not added again. A layer face of the same plate is
            // likewise accepted and left where it is.
            int owner = PlateOf(*r.data, f, &layer);
            Require(owner == 0 || owner == plate, KWM_ERROR_not_held);
            if (owner == 0)
                r.item->border.push_back(f);
        }
        Toolkit::Publish(r.body, r.data);
        return 0;
    });
}

KWM_error_t KWM_PLATE_ask_layer_faces(int plate, const KWM_options_s *, int *n_side_1, int **side_1, int *n_side_2,
                                      int **side_2)
{
    return Toolkit::Run("KWM_PLATE_ask_layer_faces", [&] {
        Require(n_side_1 && side_1 && n_side_2 && side_2, KWM_ERROR_bad_input);
        Plate p = ReadPlate(plate);
        std::vector<int> a = Toolkit::Live(p.side1), b = Toolkit::Live(p.side2);
        // Both lists are handed out before any output is written, so the four outputs are filled
        // together.
        int *oa = Toolkit::HandOut(a);
        *side_2 = Toolkit::HandOut(b);
        *side_1 = oa;
        *n_side_1 = int(a.size());
        *n_side_2 = int(b.size());
        return 0;
    });
}

KWM_error_t KWM_PLATE_ask_border_faces(int plate, const KWM_options_s *, int *n_faces, int **faces)
{
    return Toolkit::Run("KWM_PLATE_ask_border_faces",
                        [&] { return AnswerList(Toolkit::Live(ReadPlate(plate).border), n_faces, faces); });
}

KWM_error_t KWM_PLATE_ask_thickness(int plate, const KWM_options_s *, double *thickness)
{
    return Toolkit::Run("KWM_PLATE_ask_thickness", [&] {
        Require(thickness != nullptr, KWM_ERROR_bad_input);
        int body = 0;
        Plate p = ReadPlate(plate, &body);
        *thickness = Thickness(body, p);
        return 0;
    });
}

KWM_error_t KWM_PLATE_ask_identifier(int plate, const KWM_options_s *, int *identifier)
{
    return Toolkit::Run("KWM_PLATE_ask_identifier", [&] {
        Require(identifier != nullptr, KWM_ERROR_bad_input);
        *identifier = ReadPlate(plate).identifier;
        return 0;
    });
}

// No check is made for other plates with the same identifier; KWM_BODY_find_plates_by_id then
// returns all of them.
KWM_error_t KWM_PLATE_set_identifier(int plate, int identifier, const KWM_options_s *)
{
    return Toolkit::Run("KWM_PLATE_set_identifier", [&] {
        auto r = OpenPlate(plate);
        r.item->identifier = identifier;
        Toolkit::Publish(r.body, r.data);
        return 0;
    });
}

KWM_error_t KWM_PLATE_ask_joints(int plate, const KWM_options_s *, int *n_joints, int **joints)
{
    return Toolkit::Run("KWM_PLATE_ask_joints",
                        [&] { return AnswerList(Toolkit::Live(ReadPlate(plate).joints), n_joints, joints); });
}

// Links two different plates of one body. The joint is recorded in three places, its own entry and
// the joints list of each plate, and KWM_JOINT_delete has to undo all three.
KWM_error_t KWM_PLATE_make_joint(int plate_1, int plate_2, int entity, const KWM_PLATE_make_joint_o_s *options,
                                 int *joint)
{
    return Toolkit::Run("KWM_PLATE_make_joint", [&] {
        Require(joint != nullptr, KWM_ERROR_bad_input);
        KWM_PLATE_make_joint_o_s o =
            Options(options, KWM_PLATE_make_joint_o_s{2, 0, 1, 0.0, 50481, KWM_axis_default_c});
        int b1 = Toolkit::ItemBody(plate_1, KWM_CLASS_plate);
        int b2 = Toolkit::ItemBody(plate_2, KWM_CLASS_plate);
        Require(plate_1 != plate_2 && b1 == b2, KWM_ERROR_options);
        Require(entity == 0 || Toolkit::BodyOf(entity) == b1, KWM_ERROR_other_body);
        // The test is written as >= 0 so that a NaN fails it too.
        Require(o.axis_offset >= 0, KWM_ERROR_non_positive);
        auto data = Toolkit::Edit(b1);
        // The plates must be present before the indexing further down, because operator[] on the
        // map would quietly create an empty plate for a missing tag.
        Require(data->plates.count(plate_1) && data->plates.count(plate_2), KWM_ERROR_not_live);
        int item = Toolkit::MakeItem(b1, KWM_CLASS_joint);
        // An axis token of 0 counts as not given and becomes KWM_axis_default_c.
        data->joints[item] = Joint{plate_1, plate_2, entity, o.axis_offset,
                                   o.axis_token ? o.axis_token : int(KWM_axis_default_c), 0};
        data->plates[plate_1].joints.push_back(item);
        data->plates[plate_2].joints.push_back(item);
        Toolkit::Publish(b1, data);
        *joint = item;
        return 0;
    });
}

KWM_error_t KWM_JOINT_ask_plates(int joint, const KWM_options_s *, int *plate_1, int *plate_2)
{
    return Toolkit::Run("KWM_JOINT_ask_plates", [&] {
        Require(plate_1 && plate_2, KWM_ERROR_bad_input);
        auto r = OpenJoint(joint);
        *plate_1 = r.item->plate1;
        *plate_2 = r.item->plate2;
        return 0;
    });
}

KWM_error_t KWM_JOINT_ask_radius(int joint, const KWM_options_s *, double *radius)
{
    return Toolkit::Run("KWM_JOINT_ask_radius", [&] {
        Require(radius != nullptr, KWM_ERROR_bad_input);
        *radius = OpenJoint(joint).item->radius;
        return 0;
    });
}

KWM_error_t KWM_JOINT_set_radius(int joint, double radius, const KWM_options_s *)
{
    return Toolkit::Run("KWM_JOINT_set_radius", [&] {
        auto r = OpenJoint(joint);
        // NaN fails the first test and infinity the second. Zero is accepted.
        Require(radius >= 0 && std::isfinite(radius), KWM_ERROR_non_positive);
        r.item->radius = radius;
        Toolkit::Publish(r.body, r.data);
        return 0;
    });
}

KWM_error_t KWM_JOINT_ask_axis_type(int joint, const KWM_options_s *, int *axis_type)
{
    return Toolkit::Run("KWM_JOINT_ask_axis_type", [&] {
        Require(axis_type != nullptr, KWM_ERROR_bad_input);
        *axis_type = OpenJoint(joint).item->axis;
        return 0;
    });
}

KWM_error_t KWM_JOINT_set_axis_type(int joint, int axis_type, const KWM_options_s *)
{
    return Toolkit::Run("KWM_JOINT_set_axis_type", [&] {
        auto r = OpenJoint(joint);
        // The range test takes the axis constants as one unbroken run from the default to
        // outside-plus-offset. A new constant must fall inside that run or the test must change
        // with it.
        Require(axis_type >= KWM_axis_default_c && axis_type <= KWM_axis_outside_plus_offset_c, KWM_ERROR_inconsistent);
        r.item->axis = axis_type;
        Toolkit::Publish(r.body, r.data);
        return 0;
    });
}

KWM_error_t KWM_JOINT_ask_identifier(int joint, const KWM_options_s *, int *identifier)
{
    return Toolkit::Run("KWM_JOINT_ask_identifier", [&] {
        Require(identifier != nullptr, KWM_ERROR_bad_input);
        *identifier = OpenJoint(joint).item->identifier;
        return 0;
    });
}

KWM_error_t KWM_JOINT_set_identifier(int joint, int identifier, const KWM_options_s *)
{
    return Toolkit::Run("KWM_JOINT_set_identifier", [&] {
        auto r = OpenJoint(joint);
        r.item->identifier = identifier;
        Toolkit::Publish(r.body, r.data);
        return 0;
    });
}

KWM_error_t KWM_JOINT_delete(int joint, const KWM_options_s *)
{
    return Toolkit::Run("KWM_JOINT_delete", [&] {
        auto r = OpenJoint(joint);
        // Every plate of the body is swept, not just the two the joint names, so no joints list
        // keeps the tag.
        for (auto &[tag, p] : r.data->plates)
            std::erase(p.joints, joint);
        // The entry r.item refers to goes away here, so r.item must not be used after this point.
        // The tag itself is killed last, once the published data no longer mention it.
        r.data->joints.erase(joint);
        Toolkit::Publish(r.body, r.data);
        Toolkit::KillItem(joint);
        return 0;
    });
}

KWM_error_t KWM_FACE_ask_plate(int face, const KWM_options_s *, int *plate)
{
    return Toolkit::Run("KWM_FACE_ask_plate", [&] {
        Require(plate != nullptr, KWM_ERROR_bad_input);
        // The flag is not used here: a layer face and a border face both answer with their plate,
        // and a face in no plate answers 0.
        bool layer = false;
        *plate = PlateOf(*Toolkit::Data(Toolkit::RequireFace(face)), face, &layer);
        return 0;
    });
}

KWM_error_t KWM_FACE_is_layer_face(int face, const KWM_options_s *, KWM_logical_t *is_layer)
{
    return Toolkit::Run("KWM_FACE_is_layer_face", [&] {
        Require(is_layer != nullptr, KWM_ERROR_bad_input);
        bool layer = false;
        *is_layer = PlateOf(*Toolkit::Data(Toolkit::RequireFace(face)), face, &layer) != 0 && layer;
        return 0;
    });
}

KWM_error_t KWM_FACE_is_border_face(int face, const KWM_options_s *, KWM_logical_t *is_border)
{
    return Toolkit::Run("KWM_FACE_is_border_face", [&] {
        Require(is_border != nullptr, KWM_ERROR_bad_input);
        // The flag starts as true, the opposite of the border answer, and the tag is tested first,
        // so a face in no plate reads as false.
        bool layer = true;
        *is_border = PlateOf(*Toolkit::Data(Toolkit::RequireFace(face)), face, &layer) != 0 && !layer;
        return 0;
    });
}

KWM_error_t KWM_FACE_remove_from_plate(int n_faces, const int *faces, const KWM_options_s *)
{
    return Toolkit::Run("KWM_FACE_remove_from_plate", [&] {
        std::vector<int> list = Toolkit::List(n_faces, faces);
        // One edit per body is kept and reused, so faces of the same body add up in a single set
        // of changes. A fresh edit for each face could lose what the earlier faces did.
        std::map<int, std::shared_ptr<BodyData>> edits;
        for (int f : list) {
            int body = Toolkit::RequireFace(f);
            auto &data = edits[body];
            if (!data)
                data = Toolkit::Edit(body);
            // A plate left with an empty side stays: the engine tests for that itself.
            for (auto &[tag, p] : data->plates) {
                std::erase(p.side1, f);
                std::erase(p.side2, f);
                std::erase(p.border, f);
            }
        }
        // Publishing waits until each face in the list has been checked and taken out.
        for (auto &[body, data] : edits)
            Toolkit::Publish(body, data);
        return 0;
    });
}

// An identifier of 0 lists every live plate of the body.
KWM_error_t KWM_BODY_find_plates_by_id(int body, int identifier, const KWM_options_s *, int *n_plates, int **plates)
{
    return Toolkit::Run("KWM_BODY_find_plates_by_id", [&] {
        Toolkit::RequireBody(body);
        return AnswerList(ById(Toolkit::Data(body)->plates, identifier), n_plates, plates);
    });
}

KWM_error_t KWM_BODY_find_joints_by_id(int body, int identifier, const KWM_options_s *, int *n_joints, int **joints)
{
    return Toolkit::Run("KWM_BODY_find_joints_by_id", [&] {
        Toolkit::RequireBody(body);
        return AnswerList(ById(Toolkit::Data(body)->joints, identifier), n_joints, joints);
    });
}

} // extern "C"
