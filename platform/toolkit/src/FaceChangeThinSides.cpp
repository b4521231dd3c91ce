/*
 * Measures how square a surface's derivatives across and along an edge stand, and solves a group
 * again with its thin sides held, keeping or undoing what that retry leaves in the shared stall
 * members.
 */
#include "FaceChangeBody.h"
#include "FaceChangeThinSides.h"
#include "FaceChangeTools.h"

#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

namespace kwm {

using namespace facechange;

double facechange::SkewSine(const Handle(Geom_BSplineSurface) &s, double u, double v, double cu, double cv)
{
    gp_Pnt p;
    gp_Vec su, sv;
    s->D1(u, v, p, su, sv);
    const gp_Vec across = su * cu + sv * cv, along = su * cv - sv * cu;
    const double l = across.Magnitude() * along.Magnitude();
    // With (cu, cv) = (1, 0), su = (1, 0, 0) and sv = (1, 0.1, 0), this gives 0.1 / 1.005, about
    // 0.1: thin, being under kThinSide.
    return l > 1e-300 ? across.Crossed(along).Magnitude() / l : 1;
}

bool FaceChangeBody::SolveThinSidesHeld(const std::vector<int> &faces, bool raised, bool byKeep, const GroupStall *from)
{
    // Copied before the retry, since the stall it leaves is read from the same member below.
    const GroupStall first = m_stall, closest = m_closest;
    const std::vector<int> againByKeep = m_againByKeep;
    {
        const Raised held(m_thinSidesHeld);
        if (SolveGroup(faces, raised, byKeep, from))
            return true;
    }
    // The three go back together, so that they all describe the same, earlier failure.
    if (m_stall.stage == GroupStall::kBefore) {
        m_stall = first;
        m_closest = closest;
        m_againByKeep = againByKeep;
    }
    return false;
}

} // namespace kwm
