// How two faces meet along their edge, read along each face's parameter curve. The fold check's
// samples and the shares near the ends read the faces at some fifty points of the edge; between
// them a reshaped patch may bend off its neighbour over a few thousandths of the edge (Bottom's
// patch against its cylinder: 1.2e-4 rad between samples that read no more than 8.5e-5).
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Shape.hxx>

#include <optional>
#include <utility>

namespace kwm::facechange {

class CurvesMeeting {
public:
    // The faces' parameter curves of their edge; no measure where either face has none, or the
    // edge is a seam of either.
    CurvesMeeting(const TopoDS_Shape &a, const TopoDS_Shape &b, const TopoDS_Shape &edge);
    // The same parameter curves read on other surfaces of the faces (a reshape's, before the
    // faces are made again on them: the reshape holds each edge at a reshaped patch's parameter
    // curve), but for the side `nearest` (0 or 1; -1 for neither), read where its surface lies
    // nearest the other side's point (a neighbour's, on which the reshape's edge slides).
    CurvesMeeting(const TopoDS_Shape &a, const Handle(Geom_Surface) &onA, const TopoDS_Shape &b,
                  const Handle(Geom_Surface) &onB, const TopoDS_Shape &edge, int nearest);

    // The angle between the faces' normals (either sense) at the share of the way along the edge
    // (its ends at 0 and 1); none where either is no measure there (a surface closing to a point).
    std::optional<double> AngleAt(double share) const;

    // The widest of those angles along the whole edge as read and now (the same edge's meetings):
    // read at evenly spaced shares, its ends among them, then sought about the largest of them
    // between their neighbours. Read only where both readings are a measure as the fold check's
    // samples have it: not where a surface nearly closes to a point or its derivatives nearly
    // line up, and not where the faces as read meet turned over against the rest of the edge (a
    // read edge zigzagging within its tolerance, its patch's side folding with it).
    static std::pair<std::optional<double>, std::optional<double>> Widest(const CurvesMeeting &asRead,
                                                                          const CurvesMeeting &now);

private:
    struct Reading {
        double angle = 0; // either sense
        int sense = 1;    // +1 where the normals agree, -1 where they are opposed
    };
    std::optional<Reading> Read(double share, bool wellDefined) const;

    struct Side {
        Handle(Geom2d_Curve) curve;
        Handle(Geom_Surface) surface;
        double first = 0, last = 0;
    };
    Side m_sides[2];
    int m_nearest = -1; // the side read at its surface's point nearest the other's
    bool m_measured = false;
};

} // namespace kwm::facechange
