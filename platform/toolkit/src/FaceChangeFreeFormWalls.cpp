// Cylinders beside free-form faces read as walls: a cylinder beside a free-form round or corner
// patch is a wall it rests on, rather than a round it runs into, when the cylinder is much wider
// than the face's sharpest bend there. Where that reading finds no change, the change is worked
// out again with such cylinders followed as blends (as a chain of rounds carried whole).
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <BRep_Tool.hxx>
#include <Standard_Failure.hxx>
#include <GeomLProp_SLProps.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <exception>

namespace kwm {

using namespace facechange;

void FaceChangeBody::ComputeLoneLifted()
{
    // Where the change fails having given up a lone patch its lone bound cut short at its first
    // step, it is worked out once more with such a patch solved as a group (see
    // LoneCutAtFirstStep); where that fails too, the first failure stands, but where the second
    // try refuses a group no try fits with the same cause: that names where the tangency is lost.
    m_loneCut = false;
    m_liftLone = false;
    m_loneReading = {};
    m_liftedReadings = 0;
    OnceMore(m_loneCut, m_liftLone, &FaceChangeBody::ComputeStripEndsRolled, true);
}

void FaceChangeBody::ComputePasses()
{
    // Where the plain solves leave a group stalled (and nothing else short), the change is
    // worked out once more with such groups solved by keep; where that fails too, it is refused
    // as the plain solves have it (but for an edge that turns over or a clash once every group is
    // met, and for a group no try by keep fits or a check once every group is met, refused with
    // the plain pass's cause: named where that try lost the tangency, not where the plain pass,
    // having given a group up, ran into it).
    // The reshapes found the first time are taken as found.
    m_byKeep = false;
    m_byKeepWorth = false;
    std::exception_ptr plain;
    try {
        ComputeReadings();
        return;
    } catch (const Failure &) {
        if (!m_byKeepWorth)
            throw;
        plain = std::current_exception();
    } catch (const Standard_Failure &) {
        if (!m_byKeepWorth)
            throw;
        plain = std::current_exception();
    }
    m_byKeep = true;
    m_growing.clear();
    m_unshapeable.clear();
    // Where the pass by keep met every group and then found an edge turning over, that is the
    // cause: where the faces' motions take an edge's ends, whatever the solve (the plain pass
    // stopped at groups that can be met). So is a clash found then: the change made, every group
    // met, crosses faces. A vertex found off its faces there may yet be a reshape left short, and
    // the plain pass's cause stands.
    try {
        ComputeReadings();
    } catch (const Failure &f) {
        const bool turned = f.code == KWM_ERROR_topology && f.cause == KWM_cause_edge_vanishes_c;
        const bool pastGroups = m_pastGroups && (turned || f.code == KWM_ERROR_clash);
        if (!pastGroups && !ByKeepRefusalStands(f, plain))
            std::rethrow_exception(plain);
        throw;
    } catch (const Standard_Failure &) {
        std::rethrow_exception(plain);
    }
}

void FaceChangeBody::ComputeReadings()
{
    m_freeFormWalls = true;
    m_freeFormWalled = false;
    // Where the other reading finds no change either, the refusal is the walls' own: that reading
    // follows as rounds cylinders the file's geometry shows are walls, and what it runs into (an
    // edge it turns over where it rolls a round on such a wall) is no fault of the change asked.
    std::exception_ptr walls;
    bool wallsPastGroups = false;
    m_wallsChanged.clear();
    try {
        ComputeReading();
        return;
    } catch (const Failure &) {
        LoneReadingFailed();
        if (!m_freeFormWalled)
            throw;
        walls = std::current_exception();
        wallsPastGroups = m_pastGroups;
        for (const auto &[face, state] : m_state)
            if (state.changed)
                m_wallsChanged.insert(face);
    } catch (const Standard_Failure &) {
        if (!m_freeFormWalled)
            throw;
    }
    // The other reading from the start: nothing of the first one's grown or given up kept.
    m_freeFormWalls = false;
    m_growing.clear();
    m_unshapeable.clear();
    m_requestClash = false;
    try {
        ComputeReading();
    } catch (const Failure &f) {
        // A face the request moves crossing a face neither reading changes: that clash is the
        // cause, whatever the walls reading ran into first. Where the walls reading's refusal
        // names nothing, the other's names it.
        if (!walls || m_requestClash || OtherReadingNames(f, walls))
            throw;
        m_pastGroups = wallsPastGroups;
        std::rethrow_exception(walls);
    }
}

double FaceChangeBody::FreeFormBend(int face, int beside) const
{
    const Handle(Geom_Surface) s = SurfaceOfFace(m_ix->oriented[face]);
    if (!IsFreeForm(s))
        return 0;
    // The sharpest bend at the middle of each edge they share: the radius of the tightest.
    double bend = 0;
    for (int e : m_ix->faceEdges[face]) {
        const std::vector<int> &fs = FacesOfEdge(e);
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        if (std::find(fs.begin(), fs.end(), beside) == fs.end() || BRep_Tool::Degenerated(edge))
            continue;
        gp_Pnt foot;
        double u = 0, v = 0;
        if (!Project(s, EdgeMid(edge), foot, &u, &v))
            continue;
        GeomLProp_SLProps props(s, u, v, 2, Precision::Confusion());
        if (!props.IsCurvatureDefined())
            continue;
        bend = std::max({bend, std::abs(props.MaxCurvature()), std::abs(props.MinCurvature())});
    }
    return bend > 0 ? 1 / bend : 0;
}

bool FaceChangeBody::FreeFormWall(int cylinder, int beside) const
{
    for (int h : TangentNeighbours(cylinder))
        if (h != beside && !IsFreeForm(SurfaceOfFace(m_ix->oriented[h])) && Wall(cylinder, h))
            return true;
    return false;
}

} // namespace kwm
