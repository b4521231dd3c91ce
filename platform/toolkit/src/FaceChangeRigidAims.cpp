#include "FaceChangeBody.h"
#include "FaceChangeRigidAims.h"
#include "FaceChangeTools.h"

#include "Toolkit.h"

#include <Standard_Failure.hxx>

#include <algorithm>
#include <cmath>
#include <exception>

namespace kwm {

using namespace facechange;

bool facechange::AcrossNormal(const gp_Vec &n, gp_Vec across[2])
{
    const double l = n.Magnitude();
    if (!(l > 1e-300))
        return false;
    const gp_Vec u = n / l;
    // The axis least along n, so that the first direction is well defined.
    const gp_Vec axis = std::abs(u.X()) <= std::abs(u.Y()) && std::abs(u.X()) <= std::abs(u.Z()) ? gp_Vec(1, 0, 0)
                        : std::abs(u.Y()) <= std::abs(u.Z())                                     ? gp_Vec(0, 1, 0)
                                                                                                 : gp_Vec(0, 0, 1);
    across[0] = u.Crossed(axis).Normalized();
    across[1] = u.Crossed(across[0]);
    return true;
}

// What the passes leave for the tries that follow: the reshapes found, the faces grown or given
// up, where and how they failed.
struct FaceChangeBody::FirstTry {
    std::map<std::vector<int>, GroupReshape> groups[2];
    std::map<int, GroupReshape> lone[2];
    std::set<int> growing, unshapeable;
    std::vector<TopoDS_Shape> failedAt;
    std::vector<std::vector<int>> refusals;
    bool loneCut, thinEndsFreed, pastGroups;
    VertexMiss vertexMiss;
    // Taken out of the body, which is left as ForgetReshapes leaves it.
    explicit FirstTry(FaceChangeBody &b)
        : growing(std::move(b.m_growing)), unshapeable(std::move(b.m_unshapeable)), failedAt(b.m_failedAt),
          refusals(b.m_groupRefusals), loneCut(b.m_loneCut), thinEndsFreed(b.m_thinEndsFreed),
          pastGroups(b.m_pastGroups), vertexMiss(b.m_vertexMiss)
    {
        for (int k = 0; k < 2; ++k) {
            groups[k].swap(b.m_groupReshapes[k]);
            lone[k].swap(b.m_loneReshapes[k]);
        }
        b.ForgetReshapes();
    }
    void PutBack(FaceChangeBody &b)
    {
        for (int k = 0; k < 2; ++k) {
            b.m_groupReshapes[k].swap(groups[k]);
            b.m_loneReshapes[k].swap(lone[k]);
        }
        b.m_growing = std::move(growing);
        b.m_unshapeable = std::move(unshapeable);
        b.m_failedAt = std::move(failedAt);
        b.m_groupRefusals = std::move(refusals);
        b.m_loneCut = loneCut;
        b.m_thinEndsFreed = thinEndsFreed;
        b.m_pastGroups = pastGroups;
        b.m_vertexMiss = vertexMiss;
    }
};

void FaceChangeBody::ComputeRigidHeld()
{
    // Where the passes fail having had a group's trial on its rigid aims go through, they are
    // worked out once more with such groups solved so; where that fails too, the first failure
    // stands (the second try holds more, so where it fails is no better guide). Elsewhere the
    // trials cost a solve each and change nothing.
    m_rigidWent = false;
    m_rigidTry = false;
    m_rigidFailed.clear();
    try {
        ComputePasses();
        return;
    } catch (const Failure &) {
        if (!m_rigidWent)
            throw;
        const std::exception_ptr first = std::current_exception();
        // From the start, what the first try found forgotten; failing again, it is as the first
        // left it, for the tries that follow (and a later change's growing rounds) to read.
        FirstTry kept(*this);
        const Raised again(m_rigidTry);
        try {
            ComputePasses();
        } catch (const Failure &) {
            kept.PutBack(*this);
            std::rethrow_exception(first);
        } catch (const Standard_Failure &) {
            kept.PutBack(*this);
            std::rethrow_exception(first);
        }
    }
}

bool FaceChangeBody::ReshapeGroup(const std::vector<int> &faces, bool raised, bool byKeep, const GroupStall *from)
{
    if (SolveGroup(faces, raised, byKeep, from) || SolveGroupHeld(faces, raised, byKeep, from))
        return true;
    if (m_stall.stage == GroupStall::kBefore && m_stall.folded && faces.size() > 1 && !m_thinSidesHeld)
        return SolveThinSidesHeld(faces, raised, byKeep, from);
    if (m_rigidAims || faces.size() < 2 || m_stall.stage != GroupStall::kFirstStep || !m_stall.rigidWorst)
        return false;
    // Once a trial went through, the second try is due: the first tries no more.
    std::vector<int> members = faces;
    std::sort(members.begin(), members.end());
    if ((m_rigidWent && !m_rigidTry) ||
        std::find(m_rigidFailed.begin(), m_rigidFailed.end(), members) != m_rigidFailed.end())
        return false;
    // Failing so, the group fails as first found: the retries that follow read that. In the
    // first working out the solve is a trial and writes nothing.
    const GroupStall first = m_stall, closest = m_closest;
    const std::vector<int> againByKeep = m_againByKeep;
    bool went = false;
    {
        const Raised held(m_rigidAims);
        went = SolveGroup(faces, raised, byKeep, from);
    }
    if (went && m_rigidTry)
        return true;
    m_stall = first;
    m_closest = closest;
    m_againByKeep = againByKeep;
    if (went)
        m_rigidWent = true;
    else
        m_rigidFailed.push_back(std::move(members));
    return false;
}

} // namespace kwm
