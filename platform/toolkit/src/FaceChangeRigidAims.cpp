#include "FaceChangeBody.h"
#include "FaceChangeRigidAims.h"

#include "Toolkit.h"

#include <Standard_Failure.hxx>

#include <algorithm>
#include <cmath>
#include <exception>

namespace kwm {

using namespace facechange;

namespace {

// Thrown where the second try can only end as the first did.
struct SameAsFirst {};

// A flag set while it lives.
struct Raised {
    bool &flag;
    explicit Raised(bool &f) : flag(f) { flag = true; }
    ~Raised() { flag = false; }
};

} // namespace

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

void FaceChangeBody::ComputeRigidHeld()
{
    // Where the passes fail having had a group miss its first aimed step most beside a face
    // carried rigidly, they are worked out once more with such groups solved again held on their
    // rigid aims; where that fails too, the first failure stands (the second try holds more, so
    // where it fails is no better guide).
    m_missedRigid = false;
    m_rigidTry = false;
    m_rigidMissed.clear();
    try {
        ComputePasses();
        return;
    } catch (const Failure &) {
        if (!m_missedRigid)
            throw;
        const std::exception_ptr first = std::current_exception();
        const Raised again(m_rigidTry);
        m_rigidAgain = 0;
        m_rigidGained = false;
        ForgetReshapes();
        try {
            ComputePasses();
        } catch (const Failure &) {
            std::rethrow_exception(first);
        } catch (const Standard_Failure &) {
            std::rethrow_exception(first);
        } catch (const SameAsFirst &) {
            std::rethrow_exception(first);
        }
    }
}

bool FaceChangeBody::ReshapeGroup(const std::vector<int> &faces, bool raised, bool byKeep, const GroupStall *from)
{
    if (SolveGroup(faces, raised, byKeep, from))
        return true;
    if (m_rigidAims || faces.size() < 2 || m_stall.stage != GroupStall::kFirstStep || !m_stall.rigidWorst)
        return false;
    std::vector<int> members = faces;
    std::sort(members.begin(), members.end());
    if (!m_rigidTry) {
        m_missedRigid = true;
        m_rigidMissed.push_back(std::move(members));
        return false;
    }
    if (std::find(m_rigidMissed.begin(), m_rigidMissed.end(), members) == m_rigidMissed.end())
        return false;
    // Failing again, the group fails as first found: the retries that follow read that.
    const GroupStall first = m_stall, closest = m_closest;
    const std::vector<int> againByKeep = m_againByKeep;
    const Raised held(m_rigidAims);
    if (SolveGroup(faces, raised, byKeep, from)) {
        m_rigidGained = true;
        return true;
    }
    m_stall = first;
    m_closest = closest;
    m_againByKeep = againByKeep;
    // Every such miss of the first try missed again, and nothing went otherwise: the rest is the
    // first try's, and so is its failure.
    if (!m_rigidGained && ++m_rigidAgain >= m_rigidMissed.size())
        throw SameAsFirst{};
    return false;
}

} // namespace kwm
