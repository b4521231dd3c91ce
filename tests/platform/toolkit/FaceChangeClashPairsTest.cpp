// The clash check's early answers on real bodies (b-spline models from the corpus, the synthetic
// part's cones and tori, a block rounded on every edge with its corner spheres): the boxes of a
// face's surface pieces hold every point of the face and of its edges, so faces shown apart by
// them lie farther apart than the gap; and intersecting a pair of faces without looking at each
// face against itself finds the pairs and meetings the full self-interference check finds, also
// where the faces cross.
#include "BodyOpSupport.h"
#include "FaceChangeSupportTest.h"

#include "BodyOp.h"
#include "FaceChangeTools.h"
#include "HollowClash.h"
#include "Toolkit.h"

#include <fixtures/Fixtures.h>
#include <lithocore/lx_state_occt.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Pln.hxx>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace kwmtest;
namespace fc = kwm::facechange;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TopoDS_Shape ShapeOf(LX_TAG_t body)
{
    TopoDS_Shape mirror;
    EXPECT_EQ(LXT_mirror_of(body, &mirror), 0);
    return mirror.IsNull() ? mirror : BRepBuilderAPI_Copy(mirror).Shape();
}

struct Body {
    std::string name;
    std::function<std::vector<TopoDS_Shape>()> make;
};

std::vector<TopoDS_Shape> Corpus(const char *name)
{
    std::vector<TopoDS_Shape> out;
    for (int b : CorpusBodies(name))
        out.push_back(ShapeOf(b));
    return out;
}

const std::vector<Body> &Bodies()
{
    static const std::vector<Body> bodies = {
        {"linkrods", [] { return Corpus("linkrods"); }},
        {"bottle", [] { return Corpus("bottle"); }},
        {"machined part", [] { return std::vector<TopoDS_Shape>{ShapeOf(zem::fixtures::MachinedPart(100))}; }},
        {"block rounded on every edge", [] { return std::vector<TopoDS_Shape>{ShapeOf(FilletedBlock(true))}; }},
    };
    return bodies;
}

std::vector<TopoDS_Face> FacesOf(const TopoDS_Shape &s)
{
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(s, TopAbs_FACE, faces);
    std::vector<TopoDS_Face> out;
    for (int i = 1; i <= faces.Extent(); ++i)
        out.push_back(TopoDS::Face(faces(i)));
    return out;
}

// Whether some box, grown by reach, holds the point.
bool Held(const std::vector<Bnd_Box> &boxes, const gp_Pnt &p, double reach)
{
    for (Bnd_Box b : boxes) {
        b.Enlarge(std::max(reach, b.GetGap()));
        if (!b.IsOut(p))
            return true;
    }
    return false;
}

} // namespace

TEST_F(ToolkitTest, FaceChangePieceBoxesHoldTheirFacesAndPartOnlyFacesApart)
{
    std::map<GeomAbs_SurfaceType, int> boxed; // faces checked, by surface
    for (const Body &body : Bodies()) {
        SCOPED_TRACE(body.name);
        const std::vector<TopoDS_Shape> shapes = body.make();
        ASSERT_FALSE(shapes.empty());
        int apart = 0, checked = 0;
        for (const TopoDS_Shape &shape : shapes) {
            const std::vector<TopoDS_Face> faces = FacesOf(shape);
            std::vector<std::optional<std::vector<Bnd_Box>>> pieces;
            for (const TopoDS_Face &f : faces) {
                pieces.push_back(fc::PieceBoxes(f, 1e-9));
                if (!pieces.back())
                    continue;
                const GeomAbs_SurfaceType type = BRepAdaptor_Surface(f, Standard_False).GetType();
                ++boxed[type];
                // Points all over the face, and along its edges (within their tolerances).
                BRepAdaptor_Surface s(f, Standard_False);
                double u0, u1, v0, v1;
                BRepTools::UVBounds(f, u0, u1, v0, v1);
                const int n = kSanitized ? 6 : 12;
                for (int i = 0; i <= n; ++i)
                    for (int j = 0; j <= n; ++j) {
                        const gp_Pnt2d uv(u0 + (u1 - u0) * i / n, v0 + (v1 - v0) * j / n);
                        BRepClass_FaceClassifier in(f, uv, 1e-7);
                        if (in.State() == TopAbs_OUT)
                            continue;
                        const gp_Pnt p = s.Value(uv.X(), uv.Y());
                        EXPECT_TRUE(Held(*pieces.back(), p, 1e-9 * (1 + p.XYZ().Modulus())))
                            << "surface " << type << " at (" << p.X() << ", " << p.Y() << ", " << p.Z() << ")";
                    }
                for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next()) {
                    const TopoDS_Edge &e = TopoDS::Edge(x.Current());
                    if (BRep_Tool::Degenerated(e))
                        continue;
                    BRepAdaptor_Curve c(e);
                    for (int k = 0; k <= 8; ++k) {
                        const gp_Pnt p = c.Value(c.FirstParameter() + (c.LastParameter() - c.FirstParameter()) * k / 8);
                        EXPECT_TRUE(Held(*pieces.back(), p, BRep_Tool::Tolerance(e) + 1e-9 * (1 + p.XYZ().Modulus())))
                            << "edge on surface " << type;
                    }
                }
            }
            // Faces whose boxes meet but that share nothing: those shown apart lie apart.
            const double gap = 1e-5;
            for (size_t a = 0; a < faces.size(); ++a) {
                Bnd_Box ba;
                BRepBndLib::Add(faces[a], ba, false);
                for (size_t b = a + 1; b < faces.size() && checked < (kSanitized ? 6 : 40); ++b) {
                    Bnd_Box bb;
                    BRepBndLib::Add(faces[b], bb, false);
                    if (ba.IsOut(bb) || kwm::BodyOp::ShareVertex(faces[a], faces[b]) ||
                        !fc::PiecesApart(faces[a], faces[b], gap))
                        continue;
                    ++apart;
                    if (!pieces[a] || !pieces[b] || (a + b) % 3 != 0)
                        continue; // a third of them measured: the distance is dear on free-form faces
                    ++checked;
                    BRepExtrema_DistShapeShape d(faces[a], faces[b]);
                    ASSERT_TRUE(d.IsDone());
                    EXPECT_GT(d.Value(), gap);
                }
            }
        }
        if (body.name == "linkrods") {
            EXPECT_GT(apart, 0) << "b-spline faces whose boxes meet are shown apart";
        }
    }
    for (GeomAbs_SurfaceType t : {GeomAbs_Plane, GeomAbs_Cylinder, GeomAbs_Cone, GeomAbs_Sphere, GeomAbs_Torus,
                                  GeomAbs_BSplineSurface})
        EXPECT_GT(boxed[t], 0) << "no face on surface " << t << " was checked";
}

TEST_F(ToolkitTest, FaceChangePairsCheckFindsWhatTheFullCheckFinds)
{
    BRep_Builder builder;
    auto same = [&](const TopoDS_Face &a, const TopoDS_Face &b) {
        TopoDS_Compound two;
        builder.MakeCompound(two);
        builder.Add(two, a);
        builder.Add(two, b);
        std::vector<std::vector<gp_Pnt>> fullMeetings, pairMeetings;
        auto full = kwm::BodyOp::SelfInterferences(two, &fullMeetings, true);
        const auto pairs = kwm::BodyOp::SelfInterferences(two, &pairMeetings, false);
        // A face crossing itself is the full check's only other finding.
        std::vector<size_t> kept;
        for (size_t k = 0; k < full.size(); ++k)
            if (!full[k].first.IsSame(full[k].second))
                kept.push_back(k);
        EXPECT_EQ(pairs.size(), kept.size());
        for (size_t k = 0; k < pairs.size() && k < kept.size(); ++k) {
            EXPECT_TRUE(pairs[k].first.IsSame(full[kept[k]].first) && pairs[k].second.IsSame(full[kept[k]].second));
            // The pairs' curves are the walks unfitted: their points, on both faces, are read.
            EXPECT_EQ(pairMeetings[k].empty(), fullMeetings[kept[k]].empty());
            const std::vector<gp_Pnt> &points = pairMeetings[k];
            for (size_t j = 0; j < points.size(); j += std::max<size_t>(1, points.size() / 32))
                for (const TopoDS_Face &f : {a, b}) {
                    GeomAPI_ProjectPointOnSurf on(points[j], BRep_Tool::Surface(f));
                    EXPECT_TRUE(on.NbPoints() > 0 && on.LowerDistance() < 1e-5);
                }
        }
        return pairs.size();
    };
    size_t found = 0;
    for (const char *name : {"linkrods", "bottle"}) {
        SCOPED_TRACE(name);
        const std::vector<TopoDS_Shape> shapes = Corpus(name);
        ASSERT_FALSE(shapes.empty());
        const std::vector<TopoDS_Face> faces = FacesOf(shapes[0]);
        int asked = 0;
        for (size_t a = 0; a < faces.size() && asked < (kSanitized ? 2 : 8); ++a) {
            if (BRepAdaptor_Surface(faces[a], Standard_False).GetType() != GeomAbs_BSplineSurface)
                continue;
            Bnd_Box ba;
            BRepBndLib::Add(faces[a], ba, false);
            // A neighbour across its first edge, and a plane through the face's box across it.
            for (size_t b = 0; b < faces.size(); ++b)
                if (b != a && kwm::BodyOp::ShareVertex(faces[a], faces[b])) {
                    same(faces[a], faces[b]);
                    break;
                }
            double x0, y0, z0, x1, y1, z1;
            ba.Get(x0, y0, z0, x1, y1, z1);
            const gp_Pnt mid((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
            const double size = gp_Pnt(x0, y0, z0).Distance(gp_Pnt(x1, y1, z1));
            const TopoDS_Face across =
                BRepBuilderAPI_MakeFace(gp_Pln(mid, gp_Dir(1, 2, 3)), -size, size, -size, size).Face();
            found += same(faces[a], across);
            ++asked;
        }
        EXPECT_GT(asked, 0);
    }
    EXPECT_GT(found, 0u) << "some plane crosses its face";
}

// The check says when it ended in an error, so the face change can refuse the change as one
// that may clash instead of reading the missing pairs as none: an edge without any curve
// beside a solid stops the library's intersection.
namespace {

// A box with an edge beside it that has no curve at all: the library's intersection stops on it.
TopoDS_Compound BoxBesideABareEdge(const TopoDS_Shape &box)
{
    BRep_Builder builder;
    TopoDS_Edge bare;
    builder.MakeEdge(bare);
    TopoDS_Vertex v1, v2;
    builder.MakeVertex(v1, gp_Pnt(0, 0, 0), 1e-7);
    builder.MakeVertex(v2, gp_Pnt(10, 0, 0), 1e-7);
    builder.Add(bare, v1.Oriented(TopAbs_FORWARD));
    builder.Add(bare, v2.Oriented(TopAbs_REVERSED));
    TopoDS_Compound broken;
    builder.MakeCompound(broken);
    builder.Add(broken, box);
    builder.Add(broken, bare);
    return broken;
}

} // namespace

TEST_F(ToolkitTest, FaceChangePairsCheckSaysWhenItFailed)
{
    BRep_Builder builder;
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
    const std::vector<TopoDS_Face> faces = FacesOf(box);
    ASSERT_FALSE(faces.empty());
    const TopoDS_Face across = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(5, 5, 5), gp_Dir(1, 1, 1)), -20, 20, -20, 20);
    const TopoDS_Compound broken = BoxBesideABareEdge(box);
    for (bool onThemselves : {true, false}) {
        SCOPED_TRACE(onThemselves ? "full check" : "pairs check");
        TopoDS_Compound crossing;
        builder.MakeCompound(crossing);
        builder.Add(crossing, faces[0]);
        builder.Add(crossing, across);
        bool failed = true;
        std::vector<std::vector<gp_Pnt>> meetings;
        const auto found = kwm::BodyOp::SelfInterferences(crossing, &meetings, onThemselves, &failed);
        EXPECT_FALSE(failed);
        EXPECT_FALSE(found.empty()) << "the plane crosses the box's face";
        EXPECT_EQ(meetings.size(), found.size());
        failed = false;
        kwm::BodyOp::SelfInterferences(broken, nullptr, onThemselves, &failed);
        EXPECT_TRUE(failed) << "an edge without a curve cannot be intersected";
    }
}

// A hollow whose result cannot be checked is refused as one that may clash (the check's failure
// is no answer that nothing crosses); a result that checks clean passes.
TEST_F(ToolkitTest, HollowWhoseResultCannotBeCheckedIsRefused)
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
    const TopTools_DataMapOfShapeInteger madeFrom;
    EXPECT_NO_THROW(kwm::HollowClash(0, box, madeFrom).Answer(nullptr, nullptr));
    try {
        kwm::HollowClash(0, BoxBesideABareEdge(box), madeFrom).Answer(nullptr, nullptr);
        ADD_FAILURE() << "a failed check read as no clash";
    } catch (const kwm::Failure &f) {
        EXPECT_EQ(f.code, KWM_ERROR_clash);
        EXPECT_EQ(f.cause, KWM_cause_no_geometry_c);
    }
}
