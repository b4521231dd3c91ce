#include "ShapeCheck.h"

#include <BRepAdaptor_Curve2d.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Shell.hxx>
#include <BRepCheck_Solid.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box2d.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_MapOfTransient.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace lxk {

namespace {

// A loop's box in the face's parameters, made as the analyzer's loop crossing check makes it;
// void where an edge has no parameter curve.
Bnd_Box2d LoopBox(const TopoDS_Shape& loop, const TopoDS_Face& face) {
  Bnd_Box2d box;
  for (TopExp_Explorer e(loop, TopAbs_EDGE); e.More(); e.Next()) {
    double a = 0, b = 0;
    const Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(TopoDS::Edge(e.Current()), face, a, b);
    if (c.IsNull()) return Bnd_Box2d();
    Geom2dAdaptor_Curve curve(c);
    a = std::max(a, curve.FirstParameter());
    b = std::min(b, curve.LastParameter());
    if (std::abs(b - a) > Precision::PConfusion()) BndLib_Add2dCurve::Add(curve, a, b, 0., box);
  }
  return box;
}

bool Holds(const Bnd_Box2d& outer, const Bnd_Box2d& inner) {
  double a0, b0, a1, b1, c0, d0, c1, d1;
  outer.Get(a0, b0, a1, b1);
  inner.Get(c0, d0, c1, d1);
  return a0 <= c0 && b0 <= d0 && c1 <= a1 && d1 <= b1;
}

// A point of the loop off its vertices, in the face's parameters; false for a loop of
// degenerate edges only.
bool PointOn(const TopoDS_Shape& loop, const TopoDS_Face& face, gp_Pnt2d& p) {
  for (TopExp_Explorer e(loop, TopAbs_EDGE); e.More(); e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    if (BRep_Tool::Degenerated(edge)) continue;
    BRepAdaptor_Curve2d c(edge, face);
    p = c.Value((c.FirstParameter() + c.LastParameter()) / 2);
    return true;
  }
  return false;
}

// Loops (indices) joined where their boxes meet.
struct Clusters {
  std::vector<size_t> up;
  explicit Clusters(size_t n) : up(n) { std::iota(up.begin(), up.end(), size_t(0)); }
  size_t Root(size_t i) {
    while (up[i] != i) i = up[i] = up[up[i]];
    return i;
  }
  void Join(size_t a, size_t b) { up[Root(a)] = Root(b); }
};

// The parts a face of many loops is checked as: each the face's outer loop and whole
// clusters of its inner loops, where the clusters' boxes, a little enlarged, meet no other
// cluster's. Empty where the face is checked whole: few loops, a loop held twice, no outer
// loop whose box holds every other box and whose inside holds a point of every other loop
// (there the loops' nesting is read from the whole face), or a single cluster.
std::vector<TopoDS_Face> Parts(const TopoDS_Face& face) {
  // The loops as the face places them (a builder's add makes them relative again), and as
  // the forward face does.
  std::vector<TopoDS_Shape> held;
  for (TopoDS_Iterator it(face); it.More(); it.Next()) held.push_back(it.Value());
  if (int(held.size()) <= ShapeCheck::kManyLoops) return {};
  TopLoc_Location at;
  if (!BRep_Tool::Triangulation(face, at).IsNull()) return {};
  const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
  std::vector<TopoDS_Shape> loops;
  TopTools_MapOfShape seen;
  for (TopoDS_Iterator it(forward); it.More(); it.Next()) {
    if (it.Value().ShapeType() != TopAbs_WIRE || !seen.Add(it.Value())) return {};
    loops.push_back(it.Value());
  }
  const size_t n = loops.size();
  if (n != held.size()) return {};
  try {
    std::vector<Bnd_Box2d> boxes(n);
    size_t outer = 0;
    double largest = -1;
    for (size_t i = 0; i < n; ++i) {
      boxes[i] = LoopBox(loops[i], forward);
      if (boxes[i].IsVoid()) return {};
      double u0, v0, u1, v1;
      boxes[i].Get(u0, v0, u1, v1);
      if ((u1 - u0) * (v1 - v0) > largest) largest = (u1 - u0) * (v1 - v0), outer = i;
    }
    for (size_t i = 0; i < n; ++i)
      if (!Holds(boxes[outer], boxes[i])) return {};
    // The outer loop alone bounds a finite region holding a point of every other loop.
    BRep_Builder builder;
    TopoDS_Face alone = TopoDS::Face(face.EmptyCopied().Oriented(TopAbs_FORWARD));
    builder.Add(alone, loops[outer]);
    BRepTopAdaptor_FClass2d inside(alone, Precision::PConfusion());
    if (inside.PerformInfinitePoint() != TopAbs_OUT) return {};
    for (size_t i = 0; i < n; ++i) {
      gp_Pnt2d p;
      if (i != outer && (!PointOn(loops[i], forward, p) || inside.Perform(p, Standard_False) != TopAbs_IN))
        return {};
    }
    // Inner loops joined where their enlarged boxes meet: a sweep along u.
    double u0, v0, u1, v1;
    boxes[outer].Get(u0, v0, u1, v1);
    const double gap = 1e-6 * std::hypot(u1 - u0, v1 - v0) + 1e3 * Precision::PConfusion();
    std::vector<size_t> order;
    for (size_t i = 0; i < n; ++i)
      if (i != outer) {
        boxes[i].Enlarge(gap);
        order.push_back(i);
      }
    auto low = [&](size_t i) {
      double a, b, c, d;
      boxes[i].Get(a, b, c, d);
      return std::pair(a, c);
    };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return low(a).first < low(b).first; });
    Clusters clusters(n);
    for (size_t k = 0; k < order.size(); ++k)
      for (size_t l = k + 1; l < order.size() && low(order[l]).first <= low(order[k]).second; ++l)
        if (!boxes[order[k]].IsOut(boxes[order[l]])) clusters.Join(order[k], order[l]);
    // Whole clusters into parts of at least kPartLoops inner loops, in the loops' order.
    std::vector<int> partOf(n, -1);
    std::vector<int> clusterPart(n, -1);
    std::vector<size_t> inPart;
    for (size_t i = 0; i < n; ++i) {
      if (i == outer) continue;
      const size_t root = clusters.Root(i);
      if (clusterPart[root] < 0) {
        if (inPart.empty() || inPart.back() >= size_t(ShapeCheck::kPartLoops)) inPart.push_back(0);
        clusterPart[root] = int(inPart.size()) - 1;
      }
      partOf[i] = clusterPart[root];
      ++inPart[size_t(partOf[i])];
    }
    if (inPart.size() < 2) return {};
    std::vector<TopoDS_Face> parts(inPart.size());
    for (TopoDS_Face& part : parts) {
      part = TopoDS::Face(face.EmptyCopied());
      builder.NaturalRestriction(part, BRep_Tool::NaturalRestriction(face));
    }
    for (size_t i = 0; i < n; ++i)
      for (size_t p = 0; p < parts.size(); ++p)
        if (i == outer || partOf[i] == int(p)) builder.Add(parts[p], held[i]);
    for (TopoDS_Face& part : parts) {
      part.Orientable(face.Orientable());
      part.Closed(face.Closed());
      part.Infinite(face.Infinite());
      part.Convex(face.Convex());
    }
    return parts;
  } catch (const Standard_Failure&) {
    return {};
  }
}

// Whether the analyzer's orientation check of a shell whose closure check found no fault finds
// none either, read from each edge's uses gathered once in a map of edges: every face of the
// shell is held once and oriented, every edge runs forward or reversed in it, and an edge used
// twice is used by one face twice (a seam) or by two faces once each way. The analyzer looks
// each edge up among its faces' edges instead, quadratic in a face's edges. False where that
// does not hold, and the analyzer decides.
bool OrientedByUses(const TopoDS_Shape& shell) {
  struct Uses {
    int face;
    TopAbs_Orientation way;
    int count;
  };
  const auto oriented = [](const TopoDS_Shape& s) {
    return s.Orientation() == TopAbs_FORWARD || s.Orientation() == TopAbs_REVERSED;
  };
  try {
    TopTools_MapOfShape faces;
    TopTools_IndexedMapOfShape edges;
    std::vector<Uses> uses;
    int face = 0;
    for (TopExp_Explorer f(shell, TopAbs_FACE); f.More(); f.Next(), ++face) {
      if (!oriented(f.Current()) || !faces.Add(f.Current())) return false;
      for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next()) {
        const TopAbs_Orientation way = e.Current().Orientation();
        if (!oriented(e.Current())) return false;
        const size_t i = size_t(edges.Add(e.Current()));
        if (i > uses.size()) {
          uses.push_back({face, way, 1});
          continue;
        }
        Uses& u = uses[i - 1];
        if (++u.count > 2 || (u.face != face && u.way == way)) return false;
      }
    }
    return true;
  } catch (const Standard_Failure&) {
    return false;
  }
}

// The face uses more edges than the analyzer's orientation check of its shell looks through
// at little cost.
bool ManyEdges(const TopoDS_Shape& face) {
  int n = 0;
  for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next())
    if (++n > ShapeCheck::kManyEdges) return true;
  return false;
}

// Every status of the list is none.
bool Clean(const BRepCheck_ListOfStatus& list) {
  for (BRepCheck_Status s : list)
    if (s != BRepCheck_NoError) return false;
  return true;
}

// The analyzer's answer on a shape whose faces (those of many loops as their parts) and
// loose wires, edges and vertices were checked by `lower`: shells and solids made and checked
// in their solids' context as the analyzer does, then read as it reads them.
class Whole {
 public:
  Whole(const TopoDS_Shape& shape, std::vector<std::pair<TopoDS_Shape, std::vector<TopoDS_Face>>> split)
      : m_split(std::move(split)) {
    for (size_t i = 0; i < m_split.size(); ++i) m_index.Bind(m_split[i].first, int(i));
    BRep_Builder builder;
    TopoDS_Compound lower;
    builder.MakeCompound(lower);
    Put(shape, builder, lower);
    for (const auto& [face, parts] : m_split) {
      if (parts.empty()) builder.Add(lower, face);
      for (const TopoDS_Face& part : parts) builder.Add(lower, part);
    }
    m_lower = std::make_unique<BRepCheck_Analyzer>(lower);
    // A shell in a solid: its closure, then its orientation by its edges' uses, or else by the
    // analyzer in the solid's context.
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next())
      for (TopExp_Explorer sh(s.Current(), TopAbs_SHELL); sh.More(); sh.Next()) {
        const Handle(BRepCheck_Result)& r = m_upper.FindFromKey(sh.Current());
        if (m_oriented.Contains(r)) continue;
        try {
          const Handle(BRepCheck_Shell) shell = Handle(BRepCheck_Shell)::DownCast(r);
          if (shell->Closed() == BRepCheck_NoError && OrientedByUses(sh.Current()))
            m_oriented.Add(r);
          else
            r->InContext(s.Current());
        } catch (const Standard_Failure&) {
          r->SetFailStatus(s.Current());
          m_upper.FindFromKey(s.Current())->SetFailStatus(s.Current());
        }
      }
  }

  bool Valid(const TopoDS_Shape& s) const {
    switch (s.ShapeType()) {
      case TopAbs_COMPOUND:
      case TopAbs_COMPSOLID:
        for (TopoDS_Iterator it(s); it.More(); it.Next())
          if (!Valid(it.Value())) return false;
        return true;
      case TopAbs_SOLID:
      case TopAbs_SHELL: {
        const Handle(BRepCheck_Result)& own = m_upper.FindFromKey(s);
        if (own->Status().First() != BRepCheck_NoError) return false;
        for (TopoDS_Iterator it(s); it.More(); it.Next())
          if (!Valid(it.Value())) return false;
        if (s.ShapeType() == TopAbs_SHELL) return true;  // faces have no shell context
        for (TopExp_Explorer sh(s, TopAbs_SHELL); sh.More(); sh.Next()) {
          const Handle(BRepCheck_Result)& r = m_upper.FindFromKey(sh.Current());
          if (m_oriented.Contains(r)) continue;  // closed and oriented: no fault in any solid
          if (!r->IsStatusOnShape(s)) break;
          if (!Clean(r->StatusOnShape(s))) return false;
        }
        return true;
      }
      case TopAbs_FACE:
        if (const int* i = m_index.Seek(s); i && !m_split[size_t(*i)].second.empty()) {
          for (const TopoDS_Face& part : m_split[size_t(*i)].second)
            if (!m_lower->IsValid(part)) return false;
          return true;
        }
        [[fallthrough]];
      default:
        return m_lower->IsValid(s);
    }
  }

 private:
  // The analyzer's results of solids and shells, made in its order; the rest to `lower`.
  void Put(const TopoDS_Shape& s, BRep_Builder& builder, TopoDS_Compound& lower) {
    const TopAbs_ShapeEnum type = s.ShapeType();
    if (type == TopAbs_FACE) return;  // added with their parts
    if (type == TopAbs_WIRE || type == TopAbs_EDGE || type == TopAbs_VERTEX) {
      if (m_loose.Add(s)) builder.Add(lower, s);
      return;
    }
    if ((type == TopAbs_SOLID || type == TopAbs_SHELL) && !m_upper.Contains(s)) {
      Handle(BRepCheck_Result) r;
      if (type == TopAbs_SOLID) r = new BRepCheck_Solid(TopoDS::Solid(s));
      else r = new BRepCheck_Shell(TopoDS::Shell(s));
      m_upper.Add(s, r);
    }
    for (TopoDS_Iterator it(s); it.More(); it.Next()) Put(it.Value(), builder, lower);
  }

  std::vector<std::pair<TopoDS_Shape, std::vector<TopoDS_Face>>> m_split;
  TopTools_DataMapOfShapeInteger m_index;
  BRepCheck_IndexedDataMapOfShapeResult m_upper;
  TopTools_MapOfShape m_loose;
  TColStd_MapOfTransient m_oriented;  // shells found closed and oriented
  std::unique_ptr<BRepCheck_Analyzer> m_lower;
};

}  // namespace

bool ShapeCheck::IsValid(const TopoDS_Shape& shape) {
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  std::vector<std::pair<TopoDS_Shape, std::vector<TopoDS_Face>>> split;
  bool any = false;
  for (int i = 1; i <= faces.Extent(); ++i) {
    split.emplace_back(faces(i), Parts(TopoDS::Face(faces(i))));
    any = any || !split.back().second.empty() || ManyEdges(faces(i));
  }
  if (!any) return BRepCheck_Analyzer(shape).IsValid();
  return Whole(shape, std::move(split)).Valid(shape);
}

}  // namespace lxk
