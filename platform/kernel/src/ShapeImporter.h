// Turns an Open CASCADE shape into our topology inside a body: seams and
// degenerate edges are dropped (winding loops, vertex loops at cone apexes),
// lone vertices of closed periodic edges go (ring edges), each distinct surface
// and curve becomes one geometry entity.
#pragma once

#include <Geom_Geometry.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Shape.hxx>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "Body.h"
#include "Geom.h"
#include "Mirror.h"
#include "PointerMap.h"

namespace lxk {

class ShapeImporter {
 public:
  // For a face, edge or vertex of the shape: the tag of an existing entity of
  // the body to reuse, or 0 for a new one.
  using Chooser = std::function<Tag(const TopoDS_Shape&)>;
  // For the loops, fins, shells and regions the import makes, described by the
  // tags of their faces, edges and vertices: an existing entity of the body to
  // refill, or 0 for a new one. Each answer is taken at once.
  class TopologyChooser {
   public:
    virtual ~TopologyChooser() = default;
    // vertex: a vertex loop's vertex, else 0.
    virtual Tag Loop(Tag face, const std::vector<std::pair<Tag, bool>>& fins, Tag vertex,
                     int type) = 0;
    // loop: the tag the fin's loop got.
    virtual Tag Fin(Tag face, Tag loop, Tag edge, bool positive) = 0;
    virtual Tag Shell(const std::vector<FaceSide>& sides, const std::vector<Tag>& wireEdges,
                      Tag acorn) = 0;
    // sides: those of all the region's shells.
    virtual Tag Region(const std::vector<FaceSide>& sides) = 0;
  };

  ShapeImporter(Body& body, Chooser chooser = nullptr)
      : m_body(body), m_chooser(std::move(chooser)) {}
  // Old geometry entities by their handle, reused when a face or edge keeps
  // the very same handle.
  void ReuseGeometry(const Geom_Geometry* handle, Tag geom) { m_oldGeoms[handle] = geom; }
  // The same for the surface of a face or the curve of an edge as a shape holds it.
  void ReuseGeometryOf(const TopoDS_Shape& faceOrEdge, Tag geom);
  // Free-form surfaces and curves that are planes, cylinders, lines or circles
  // within the tolerance are imported as those.
  // With withinEdgeTolerance an edge's curve is recognised within the edge's own tolerance when
  // that is looser (an operation's approximated curve, such as an offset's).
  void Recognise(double tolerance, bool withinEdgeTolerance = false) {
    m_recogniseTol = tolerance;
    m_withinEdgeTol = withinEdgeTolerance;
  }
  void ReuseTopology(TopologyChooser* chooser) { m_topology = chooser; }
  // Room for the refresh of n faces, edges and vertices: no map or list grows on the way.
  void Reserve(size_t n) {
    m_oldGeoms.Reserve(2 * n);  // (a shape's own handle and our record's)
    m_geoms.Reserve(n);
    m_recognised.Reserve(n);
    m_imported.reserve(n);
    m_newGeoms.reserve(n);
    m_keepAlive.reserve(2 * n);
  }

  // Fills the (empty) body from the shape; the body type is derived from the
  // content unless given.
  void Run(const TopoDS_Shape& shape, int bodyType);

  // Brings the body's face, edge or vertex up to its shape in place (geometry,
  // range, sense, precision), its topology as it stands: a rebuild whose
  // result keeps every face, edge and vertex one to one.
  // With every changed edge refreshed too (a geometry-only commit), a face
  // left on its surface keeps the curves of its other edges.
  void Refresh(const TopoDS_Shape& shape, Tag tag, bool edgesRefreshed = false);

  // The imported faces, edges and vertices with their tags, in shape order.
  const std::vector<std::pair<TopoDS_Shape, Tag>>& Imported() const { return m_imported; }
  // Each surface and curve of the shape with the geometry entity it became.
  std::vector<std::pair<Handle(Geom_Geometry), Tag>> Geometry() const;
  // Geometry entities made (not reused).
  const std::vector<Tag>& NewGeometry() const { return m_newGeoms; }

  // The measure (area, length) used to choose the piece of a split that keeps
  // its tag.
  static double Measure(const TopoDS_Shape& s);

 private:
  Tag SurfaceFor(const Handle(Geom_Surface) & s, bool& flip);
  Tag CurveFor(const TopoDS_Shape& edge, double& t0, double& t1, bool& sense);
  double Winding(const Geom& surf, const TopoDS_Shape& face, const std::vector<TopoDS_Shape>& edges,
                 bool inU);
  template <class T>
  T& Obtain(const TopoDS_Shape& s, int cls);

  Body& m_body;
  Chooser m_chooser;
  TopologyChooser* m_topology = nullptr;
  // (by address: looked up only, never walked)
  PointerMap<Tag> m_oldGeoms;
  PointerMap<Tag> m_geoms;
  std::vector<std::pair<TopoDS_Shape, Tag>> m_imported;
  std::vector<Tag> m_newGeoms;
  PointerMap<bool> m_recognised;  // original handle -> replaced
  bool Recognised(const Geom_Geometry* handle) const {
    const bool* r = m_recognised.Find(handle);
    return r && *r;
  }
  double m_recogniseTol = 0.0;
  bool m_withinEdgeTol = false;
  // Located shapes answer fresh copies of their geometry: keep each alive while
  // importing, so that no address in the maps above is reused by another.
  std::vector<Handle(Geom_Geometry)> m_keepAlive;
};

}  // namespace lxk
