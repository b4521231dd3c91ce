// Blend and chamfer labels, and identification with its result records.
#include "BlendFinder.h"
#include "Toolkit.h"

#include <algorithm>
#include <set>

using namespace kwm;

namespace {

// Stores a label unless an equal one is there (18048).
int SetLabel(int face, Label label, std::map<int, Label> BodyData::*labels)
{
    int body = Toolkit::RequireFace(face);
    // A 0 in a set is an empty place and passes; any other tag must be live. This comes before the
    // edit, so a bad label changes nothing.
    for (const auto &set : label.sets)
        for (int f : set)
            Require(f == 0 || Toolkit::IsLive(f), KWM_ERROR_inconsistent);
    auto data = Toolkit::Edit(body);
    // The member pointer picks the blend or the chamfer map, so both kinds of label follow one
    // rule and do not disturb each other: a face may carry one of each.
    auto &map = (*data).*labels;
    auto it = map.find(face);
    // Only an equal label is refused. A different one for the same face replaces the old label
    // without an error.
    Require(it == map.end() || !(it->second == label), KWM_ERROR_already_labelled);
    map[face] = std::move(label);
    Toolkit::Publish(body, data);
    return 0;
}

// Removes labels of one kind. All faces are checked while they are grouped, before the first edit,
// so one bad face leaves every label in place. A face without a label, or given twice, is no
// error.
int UnsetLabels(int n_faces, const int *faces, std::map<int, Label> BodyData::*labels)
{
    std::vector<int> list = Toolkit::List(n_faces, faces);
    std::map<int, std::vector<int>> byBody;
    for (int f : list)
        byBody[Toolkit::RequireFace(f)].push_back(f);
    // Grouping lets each body be edited and published once, however many of its faces are listed.
    for (auto &[body, fs] : byBody) {
        auto data = Toolkit::Edit(body);
        for (int f : fs)
            ((*data).*labels).erase(f);
        Toolkit::Publish(body, data);
    }
    return 0;
}

// The given faces grouped by body in input order, checked (18508 for a face given twice).
std::vector<std::pair<int, std::vector<int>>> GivenFaces(int n_faces, const int *faces)
{
    std::vector<int> list = Toolkit::List(n_faces, faces);
    std::set<int> seen;
    // A vector rather than a map, to keep the bodies in the order they first appear. Faces 11, 21
    // and 12, with 11 and 12 on body 1 and 21 on body 2, give body 1 with 11, 12 and then body 2
    // with 21.
    std::vector<std::pair<int, std::vector<int>>> out;
    for (int f : list) {
        int body = Toolkit::RequireFace(f);
        Require(seen.insert(f).second, KWM_ERROR_repeated);
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &p) { return p.first == body; });
        if (it == out.end())
            out.push_back({body, {f}});
        else
            it->second.push_back(f);
    }
    return out;
}

// A request that reads chamfer labels and nothing else (no blend labels, no recognition).
bool OnlyChamferLabels(const FinderOptions &options)
{
    // KWM_FACE_identify_chamfers sets its options this way, and a blend request can come to the
    // same by turning both other sources off.
    return options.chamfers && !options.labelled && !options.unlabelled;
}

bool NoneLabelled(const BodyData &data, const std::vector<int> &faces)
{
    return std::none_of(faces.begin(), faces.end(), [&](int f) { return data.chamfers.count(f) > 0; });
}

// Whether a request that reads chamfer labels alone finds nothing, known from the labels: a
// given face's own answer and its chain start at a label of it, its dependants at any label of
// the body (a thousand neighbours of a face are then not walked for none).
bool NoChamferAnswers(const BodyData &data, const std::vector<int> &faces, int kind, const FinderOptions &options)
{
    // With blend labels or recognition asked for, chamfer labels alone cannot prove that nothing
    // will be found, so the finder has to run.
    if (!OnlyChamferLabels(options))
        return false;
    switch (kind) {
    case KWM_identify_is_blend_c:
    case KWM_identify_is_blend_3_c:
    case KWM_identify_exclusive_c:
    case KWM_identify_inclusive_c:
        return NoneLabelled(data, faces);
    case KWM_identify_dependent_c:
    case KWM_identify_dependent_set_c:
        // A dependant may be labelled where the given face is not, so only a body without any
        // chamfer label can be passed over.
        return data.chamfers.empty();
    default:
        return false; // the finder refuses the kind
    }
}

// Shared by the blend and chamfer requests. The faces are split by body, each body gets its own
// finder, and the chains of all bodies are gathered in that order into one result.
int Identify(int n_faces, const int *faces, int kind, const FinderOptions &options, bool details,
             KWM_FACE_identify_blends_r_s *result)
{
    Require(result != nullptr, KWM_ERROR_bad_input);
    std::vector<Chain> chains;
    for (const auto &[body, list] : GivenFaces(n_faces, faces)) {
        // Skips this body alone; the others are still searched.
        if (NoChamferAnswers(*Toolkit::Data(body), list, kind, options))
            continue;
        BlendFinder finder(body, options);
        for (Chain &c : finder.Identify(list, kind))
            chains.push_back(std::move(c));
    }
    // The result is written once, after every body has been searched, so a failure on a later body
    // leaves no half-filled result. It is also written when no chain was found.
    Records::ToResult(chains, details, *result);
    return 0;
}

} // namespace

extern "C" {

KWM_error_t KWM_FACE_set_blend(int face, const KWM_blend_data_s *data, const KWM_options_s *)
{
    return Toolkit::Run("KWM_FACE_set_blend", [&] {
        // Tested before the data so that a bad face is the error reported when both are wrong;
        // SetLabel asks again because it needs the body.
        Toolkit::RequireFace(face);
        Require(data != nullptr, KWM_ERROR_inconsistent);
        return SetLabel(face, Records::FromBlend(*data), &BodyData::blends);
    });
}

KWM_error_t KWM_FACE_unset_blends(int n_faces, const int *faces, const KWM_options_s *)
{
    return Toolkit::Run("KWM_FACE_unset_blends", [&] { return UnsetLabels(n_faces, faces, &BodyData::blends); });
}

KWM_error_t KWM_FACE_set_chamfer(int face, const KWM_chamfer_data_s *data, const KWM_options_s *)
{
    return Toolkit::Run("KWM_FACE_set_chamfer", [&] {
        Toolkit::RequireFace(face);
        Require(data != nullptr, KWM_ERROR_inconsistent);
        return SetLabel(face, Records::FromChamfer(*data), &BodyData::chamfers);
    });
}

KWM_error_t KWM_FACE_unset_chamfers(int n_faces, const int *faces, const KWM_options_s *)
{
    return Toolkit::Run("KWM_FACE_unset_chamfers", [&] { return UnsetLabels(n_faces, faces, &BodyData::chamfers); });
}

KWM_error_t KWM_FACE_identify_blends(int n_faces, const int *faces, int kind, const KWM_FACE_identify_blends_o_s *options,
                                     KWM_FACE_identify_blends_r_s *result)
{
    return Toolkit::Run("KWM_FACE_identify_blends", [&] {
        KWM_FACE_identify_blends_o_s o = Options(
            options, KWM_FACE_identify_blends_o_s{4, 0, KWM_convexity_any_c, 1, 0, 1, 1, 1e-6, 51130});
        // The test relies on the convexity values being numbered in one run from any to convex.
        Require(o.convexity >= KWM_convexity_any_c && o.convexity <= KWM_convexity_convex_c, KWM_ERROR_inconsistent);
        FinderOptions f;
        f.distance = o.distance;
        f.labelled = o.labelled;
        f.unlabelled = o.unlabelled;
        f.chamfers = o.identify_chamfers;
        f.convexity = o.convexity;
        return Identify(n_faces, faces, kind, f, o.details, result);
    });
}

KWM_error_t KWM_FACE_identify_blends_r_f(KWM_FACE_identify_blends_r_s *result)
{
    return Toolkit::Run(nullptr, [&] {
        // A null result is accepted and counts as released.
        if (result)
            Records::FreeResult(*result);
        return 0;
    });
}

KWM_error_t KWM_FACE_identify_chamfers(int n_faces, const int *faces, int kind,
                                       const KWM_FACE_identify_chamfers_o_s *options,
                                       KWM_FACE_identify_chamfers_r_s *result)
{
    return Toolkit::Run("KWM_FACE_identify_chamfers", [&] {
        KWM_FACE_identify_chamfers_o_s o =
            Options(options, KWM_FACE_identify_chamfers_o_s{1, 0, KWM_orientation_unknown_c, 1e-6, 1, 0, 0.0});
        // Chamfers can only be asked about the given faces themselves; kinds that follow chains or
        // dependants are refused here.
        Require(kind == KWM_identify_is_blend_c, KWM_ERROR_inconsistent);
        FinderOptions f;
        f.distance = o.tolerance;
        // With both of these off, only stored chamfer labels count, which lets Identify pass over
        // a body when none of its given faces carries one.
        f.labelled = false;
        f.unlabelled = false;
        f.chamfers = true;
        return Identify(n_faces, faces, kind, f, o.details, result);
    });
}

KWM_error_t KWM_FACE_identify_chamfers_r_f(KWM_FACE_identify_chamfers_r_s *result)
{
    // Chamfer results are filled by the same Identify as blend results, so one release serves
    // both.
    return KWM_FACE_identify_blends_r_f(result);
}

} // extern "C"
