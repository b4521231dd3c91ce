// A blend made again that comes apart from a neighbour at a smooth edge only follows its unders:
// where two faces about that edge, neither a blend made again, shared a smooth edge that the
// change takes apart (a plane split in two along a smooth line, one half moved off the other),
// that edge is where the tangency is lost, and the refusal names it and those two faces.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <Geom_ElementarySurface.hxx>
#include <TopoDS.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

namespace {

// Whether the sorted list holds the value.
bool Holds(const std::vector<int> &sorted, int value)
{
    return std::binary_search(sorted.begin(), sorted.end(), value);
}

} // namespace

// The faces (indices) a face of a lost edge follows: its unders where it is a blend made again,
// else the face itself; madeAgain tells which it was.
std::vector<int> FaceChangeBody::FollowedFaces(int face, bool &madeAgain) const
{
    auto it = m_unders.find(Tag(m_ix->faces(face)));
    madeAgain = it != m_unders.end();
    if (!madeAgain)
        return {face};
    std::vector<int> out;
    for (int tag : it->second)
        if (int i = IndexOf(tag))
            out.push_back(i);
    return out;
}

void FaceChangeBody::FailTangencyLost(int edge, double tol) const
{
    const std::vector<int> &faces = FacesOfEdge(edge);
    // The faces the two follow, and beside one the change leaves, the faces tangent to it (a
    // round left between a moved half of a split plane and the half that stays): none a blend
    // made again.
    std::vector<int> near;
    bool anyMade = false;
    for (int f : faces) {
        bool made = false;
        std::vector<int> followed = FollowedFaces(f, made);
        anyMade = anyMade || made;
        if (!made)
            for (int g : TangentNeighbours(f))
                followed.push_back(g);
        near.insert(near.end(), followed.begin(), followed.end());
    }
    // Only among elementary surfaces: a free-form face at the lost edge may yet be grown to mend it,
    // and the growing reads the faces the failure names.
    const auto elementary = [&](int f) {
        return !Handle(Geom_ElementarySurface)::DownCast(St(f).surface).IsNull();
    };
    if (!anyMade || faces.size() != 2 || !std::all_of(faces.begin(), faces.end(), elementary) ||
        !std::all_of(near.begin(), near.end(), elementary))
        near.clear();
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    near.erase(std::remove_if(near.begin(), near.end(),
                              [&](int f) {
                                  bool made = false;
                                  FollowedFaces(f, made);
                                  return made;
                              }),
               near.end());
    int parted = 0; // the first such edge, by index
    for (size_t i = 0; i < near.size(); ++i)
        ForEachEdge(m_ix->faces(near[i]), [&](const TopoDS_Edge &e) {
            const int g = m_ix->edges.FindIndex(e);
            const std::vector<int> &own = FacesOfEdge(g);
            if ((parted && g >= parted) || own.size() != 2 || own[0] == own[1] || !Holds(near, own[0]) ||
                !Holds(near, own[1]) || (!St(own[0]).changed && !St(own[1]).changed) || !TangentAsRead(g))
                return;
            const double gTol = Carried(tol, e);
            if (CarriedOnAll(e, own, gTol).IsNull() &&
                TangentContact(St(own[0]).surface, St(own[1]).surface, gTol).IsNull())
                parted = g;
        });
    const int at = parted ? parted : edge;
    const std::vector<int> &named = FacesOfEdge(at);
    FailAt(KWM_ERROR_topology, {m_ix->edges(at), m_ix->faces(named[0]), m_ix->faces(named[1])},
           KWM_cause_tangency_lost_c);
}

} // namespace kwm
