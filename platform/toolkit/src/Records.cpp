/*
 * Copies blend and chamfer records from the C interface into labels, and turns labels and chains
 * back into C records built from memory the Toolkit hands out. Incoming records are checked while
 * they are copied, and a failed check ends the call before a label is returned. Outgoing records
 * are built piece by piece, with each count raised in step with the filling, so the matching
 * release function can walk a half-built record when an allocation throws. Because of that, the
 * release functions serve both the caller's later clean-up and the error paths here.
 */
#include "Records.h"

#include "Toolkit.h"

namespace kwm {

namespace {

// Serves both record types, which name their face sets, orientations and parameters alike. At
// least one set is needed and each set needs at least one face.
template <class D>
void CopySets(const D &data, Label &l)
{
    Require(data.n_face_sets > 0 && data.face_sets, KWM_ERROR_inconsistent);
    for (int i = 0; i < data.n_face_sets; ++i) {
        const KWM_face_list_s &s = data.face_sets[i];
        Require(s.n_faces > 0 && s.faces, KWM_ERROR_inconsistent);
        l.sets.emplace_back(s.faces, s.faces + s.n_faces);
    }
    // Orientations are optional. When given, the array must hold one entry per face set, because
    // n_face_sets is also its length.
    if (data.orientations) {
        l.hasOrientations = true;
        l.orientations.assign(data.orientations, data.orientations + data.n_face_sets);
    }
    // No parameters at all is valid, and then the pointer may be null; the assign below copies an
    // empty range.
    Require(data.n_parameters >= 0 && (data.n_parameters == 0 || data.parameters), KWM_ERROR_inconsistent);
    l.params.assign(data.parameters, data.parameters + data.n_parameters);
}

} // namespace

Label Records::FromBlend(const KWM_blend_data_s &data)
{
    Label l;
    CopySets(data, l);
    l.paramType = data.parameter_type;
    l.crossSection = data.cross_section;
    l.convexity = data.convexity;
    return l;
}

// Chamfers share the label with blends: chamfer_type goes into paramType and word into
// crossSection. Convexity is left at the label's own default.
Label Records::FromChamfer(const KWM_chamfer_data_s &data)
{
    Label l;
    CopySets(data, l);
    l.paramType = data.chamfer_type;
    l.crossSection = data.word;
    l.reserved = data.reserved_1;
    return l;
}

void Records::ToDetail(const Label &label, KWM_blend_data_s &out)
{
    out = KWM_blend_data_s{};
    try {
        out.face_sets = Toolkit::Alloc<KWM_face_list_s>(label.sets.size());
        for (size_t i = 0; i < label.sets.size(); ++i) {
            out.face_sets[i].faces = Toolkit::HandOut(label.sets[i]);
            out.face_sets[i].n_faces = int(label.sets[i].size());
            // The count rises after the set has its faces, so on a failure FreeDetail visits just
            // the finished sets.
            out.n_face_sets = int(i + 1);
        }
        std::vector<int> orientations = label.orientations;
        // The C record has one orientation per set, so a short list is padded with unknown. Three
        // sets with one stored orientation give that one followed by two unknowns.
        orientations.resize(label.sets.size(), KWM_orientation_unknown_c);
        out.orientations = Toolkit::HandOut(orientations);
        out.parameters = Toolkit::HandOut(label.params);
        out.n_parameters = int(label.params.size());
    } catch (...) {
        FreeDetail(out);
        throw;
    }
    out.parameter_type = label.paramType;
    out.cross_section = label.crossSection;
    out.convexity = label.convexity;
}

void Records::FreeDetail(KWM_blend_data_s &d)
{
    for (int i = 0; i < d.n_face_sets && d.face_sets; ++i)
        Toolkit::Free(d.face_sets[i].faces);
    Toolkit::Free(d.face_sets);
    Toolkit::Free(d.orientations);
    Toolkit::Free(d.parameters);
    d = KWM_blend_data_s{};
}

void Records::ToResult(const std::vector<Chain> &chains, bool details, KWM_FACE_identify_blends_r_s &out)
{
    KWM_FACE_identify_blends_r_s r{};
    try {
        r.chains = Toolkit::Alloc<KWM_face_list_s>(chains.size());
        if (details)
            r.details = Toolkit::Alloc<KWM_blend_details_s>(chains.size());
        for (size_t i = 0; i < chains.size(); ++i) {
            // The count rises before the chain is filled, so FreeResult also visits the chain that
            // failed. This needs Alloc to return zeroed records, since the walk reads fields not
            // yet written.
            r.n_chains = int(i + 1);
            r.chains[i].faces = Toolkit::HandOut(chains[i].faces);
            r.chains[i].n_faces = int(chains[i].faces.size());
            if (!details)
                continue;
            KWM_blend_details_s &d = r.details[i];
            d.details = Toolkit::Alloc<KWM_blend_data_s>(chains[i].details.size());
            for (size_t k = 0; k < chains[i].details.size(); ++k) {
                ToDetail(chains[i].details[k], d.details[k]);
                // A detail counts once it is complete; ToDetail has already released its own parts
                // if it threw.
                d.n_details = int(k + 1);
            }
        }
    } catch (...) {
        FreeResult(r);
        throw;
    }
    out = r;
}

void Records::FreeResult(KWM_FACE_identify_blends_r_s &r)
{
    for (int i = 0; i < r.n_chains; ++i) {
        if (r.chains)
            Toolkit::Free(r.chains[i].faces);
        if (r.details) {
            KWM_blend_details_s &d = r.details[i];
            for (int k = 0; k < d.n_details && d.details; ++k)
                FreeDetail(d.details[k]);
            Toolkit::Free(d.details);
        }
    }
    Toolkit::Free(r.chains);
    Toolkit::Free(r.details);
    r = KWM_FACE_identify_blends_r_s{};
}

} // namespace kwm
