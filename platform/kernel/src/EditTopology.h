// The own edits of the master topology behind the topology edit calls. Each
// records its events in the commit it is given; the caller checks beforehand
// that the edit applies, so an edit never stops half done.
#pragma once

#include "Body.h"
#include "StateCommit.h"

namespace lxk {

class EditTopology {
 public:
  // Whether LX_EDGE_delete can take the edge: a wire edge, or one whose fins
  // lie in one face or in faces on the same surface.
  static bool CanDelete(const Edge& e);
  // Deletes a wire edge or merges the faces across a face edge (the smaller
  // face tag survives); vertices left without edges go (one stays as the acorn
  // of a body that would be empty).
  static void DeleteEdge(Body& b, Edge& e, lxstate::StateCommit& commit);
  // Kills a face with its loops and fins and takes it out of its shells; its
  // edges stay (without those fins).
  static void DeleteFace(Body& b, Face& f, lxstate::StateCommit& commit);
  // An edge without fins joins the body's first void-region shell as a wire edge.
  static void MakeWireEdge(Body& b, Edge& e);
  // Whether the vertex's two edges can merge into the survivor, and the merged
  // interval.
  static bool CanMerge(const Vertex& v, const Edge& survivor, double& t0, double& t1);
  // The vertex's two edges become the survivor; the vertex and the other go.
  static void MergeEdges(Body& b, Vertex& v, Edge& survivor, lxstate::StateCommit& commit);
  // Splits the edge at curve parameter t; answers the new vertex and the new edge
  // (the second half when secondNew).
  static void SplitEdge(Body& b, Edge& e, double t, bool secondNew, Tag& newVertex,
                        Tag& newEdge, lxstate::StateCommit& commit);
  // Kills attached geometry that nothing uses any more.
  static void DropGeom(Tag geom);
  // Whether the body's contents fit the type.
  static bool Fits(const Body& b, int bodyType);
  // The narrowest type that fits (general when none).
  static int Fitting(const Body& b);
};

}  // namespace lxk
