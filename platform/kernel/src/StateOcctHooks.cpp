// The toolkit's Open CASCADE hooks: shapes of bodies, and the commits of an
// algorithm's result: into its body, into a new body, and into a body that
// takes another body's entities in.
#include "Body.h"
#include "Geom.h"
#include "BodyStore.h"
#include "Journal.h"
#include "ShapeBridge.h"
#include "StateCall.h"
#include "StateGroups.h"
#include "StateTrackingSink.h"

#include <lithocore/lx_state_occt.h>
#include <lithocore/lx_tokens.h>

#include <algorithm>

using namespace lxstate;

namespace lxs {

// The caller's shape is assigned last, after the pointer test, the tag lookup and the mirror, so
// it keeps its old value if one of those throws.
int BodyShape(int body, TopoDS_Shape *shape)
{
    return Call("", [&] {
        Require(shape != nullptr, LX_ERROR_bad_argument);
        *shape = lxk::ShapeBridge::ToOcct(LiveAs<lxk::Body>(body))->shape;
        return 0;
    });
}

int TagOfShape(int body, const TopoDS_Shape &subshape, int *tag)
{
    return Call("", [&] {
        Require(tag != nullptr, LX_ERROR_bad_argument);
        *tag = lxk::ShapeBridge::ToOcct(LiveAs<lxk::Body>(body))->TagOf(subshape);
        return 0;
    });
}

int ShapeOfTag(int body, int tag, TopoDS_Shape *subshape)
{
    return Call("", [&] {
        Require(subshape != nullptr, LX_ERROR_bad_argument);
        // Held in a local because s points into the mirror: the shared pointer keeps it alive
        // until the subshape has been copied out.
        auto mirror = lxk::ShapeBridge::ToOcct(LiveAs<lxk::Body>(body));
        const TopoDS_Shape *s = mirror->ShapeOf(tag);
        Require(s != nullptr, LX_ERROR_not_found);
        *subshape = *s;
        return 0;
    });
}

int SurfaceOfTag(int tag, Handle(Geom_Surface) *surface)
{
    return Call("", [&] {
        Require(surface != nullptr, LX_ERROR_bad_argument);
        const lxk::Geom &g = LiveAs<lxk::Geom>(tag);
        Require(g.IsSurface(), LX_ERROR_wrong_class);
        // Copy() yields a generic geometry handle, hence the DownCast. The caller gets a surface
        // of its own: changing it leaves the entity's geometry as it was.
        Handle(Geom_Surface) s = g.Surface();
        Require(!s.IsNull(), LX_ERROR_general);
        *surface = Handle(Geom_Surface)::DownCast(s->Copy());
        return 0;
    });
}

int CurveOfTag(int tag, Handle(Geom_Curve) *curve)
{
    return Call("", [&] {
        Require(curve != nullptr, LX_ERROR_bad_argument);
        const lxk::Geom &g = LiveAs<lxk::Geom>(tag);
        Require(g.IsCurve(), LX_ERROR_wrong_class);
        // As in SurfaceOfTag, the class is tested before the curve is fetched, and the caller
        // receives a deep copy.
        Handle(Geom_Curve) c = g.Curve();
        Require(!c.IsNull(), LX_ERROR_general);
        *curve = Handle(Geom_Curve)::DownCast(c->Copy());
        return 0;
    });
}

// A replacement is a paste with tool 0: no incoming body, no groups to carry and no tool map. The
// re-entrancy check and the commit are those of PasteBodyShape.
int ReplaceBodyShape(int body, const TopoDS_Shape &result, const Handle(BRepTools_History) & history,
                     LX_TOPOL_track_r_s *tracking)
{
    return PasteBodyShape(body, 0, result, history, nullptr, tracking);
}

int ReplaceBodyGeometry(int body, const TopoDS_Shape &result,
                        const std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> &changed,
                        LX_TOPOL_track_r_s *tracking, const std::vector<std::pair<TopoDS_Shape, double>> *raised)
{
    return Call("", [&] {
        // Finish below may run callbacks, and Adopt after it relies on the body still having the
        // shape just committed. Refusing calls made from within a callback keeps that true.
        Require(!StateCommit::InCallback(), LX_ERROR_reentrant);
        lxk::Body &into = LiveBody(body);
        auto mirror = lxk::ShapeBridge::ToOcct(into);
        StateTrackingSink sink;
        sink.commit.Reserve(changed.size());  // (one modified event for each tagged one at most)
        std::shared_ptr<lxk::Mirror> made;
        std::vector<Tag> killed;
        lxk::ShapeBridge::Regeometrise(into, mirror, result, changed, &sink, &made, &killed, raised);
        // The dead are named before Finish, so that its sweep need not walk the session for them.
        // The list is moved out and must not be read afterwards.
        sink.commit.KilledQuietly(std::move(killed));
        sink.commit.Finish(tracking);
        // Callbacks cannot change the body: the result is still its shape.
        lxk::ShapeBridge::Adopt(into, made);
        return 0;
    });
}

int MakeBodyFromShape(int source, const TopoDS_Shape &shape, const Handle(BRepTools_History) & history,
                      int *body, std::map<int, int> *tagMap, LX_TOPOL_track_r_s *tracking)
{
    return Call("", [&] {
        Require(!StateCommit::InCallback(), LX_ERROR_reentrant);
        Require(body != nullptr && !shape.IsNull(), LX_ERROR_bad_argument);
        lxk::Body &from = LiveBody(source);
        auto mirror = lxk::ShapeBridge::ToOcct(from);
        lxk::TagMap map;
        lxk::Body &made = lxk::ShapeBridge::CopyFromOcct(from, *mirror, shape, history, map);
        // From here the new body exists, so a throw from the groups, the commit or the payload has
        // to delete it again. The caller's body tag is written after this block, so on failure it
        // never names a deleted body.
        try {
            std::vector<std::pair<Tag, Tag>> pairs(map.begin(), map.end());
            // CarryGroups takes a list of images per member. Here a member has one copy or none,
            // whereas a paste may give it several.
            auto groups = CarryGroups(from, made, [&](Tag t) {
                auto it = map.find(t);
                return it == map.end() ? std::vector<Tag>{} : std::vector<Tag>{it->second};
            });
            // Groups are appended behind the entities, so the sort is what puts the events in
            // ascending order of the original tag: entities 12 and 15 followed by group 9 are told
            // as 9, 12, 15.
            pairs.insert(pairs.end(), groups.begin(), groups.end());
            std::sort(pairs.begin(), pairs.end());
            // Faces, edges and vertices are tracked; the rest is told only when it has attributes.
            StateCommit commit;
            for (const auto &[orig, copy] : pairs) {
                lxk::Entity *e = lxk::Session::Get().Find(orig);
                bool tracked = e && (e->cls == LX_CLASS_face || e->cls == LX_CLASS_edge || e->cls == LX_CLASS_vertex);
                // A face without attributes is told, a group without attributes is not, and an
                // original that is no longer found is skipped.
                if (e && (tracked || !e->attribs.empty()))
                    commit.Copied(orig, copy);
            }
            commit.Finish(tracking);
            // The payload's copy receives the full map, groups included, so it can translate
            // references to either.
            if (from.payload) {
                std::map<int, int> all(pairs.begin(), pairs.end());
                lxk::Journal::SetField(made, made.payload, from.payload->OnCopy(all));
            }
            if (tagMap)
                *tagMap = std::map<int, int>(pairs.begin(), pairs.end());
        } catch (...) {
            lxk::BodyStore::Delete(made);
            throw;
        }
        *body = made.tag;
        return 0;
    });
}

int PasteBodyShape(int target, int tool, const TopoDS_Shape &result, const Handle(BRepTools_History) & history,
                   std::map<int, std::vector<int>> *toolMap, LX_TOPOL_track_r_s *tracking)
{
    return Call("", [&] {
        Require(!StateCommit::InCallback(), LX_ERROR_reentrant);
        lxk::Body &into = LiveBody(target);
        lxk::Body *from = tool ? &LiveBody(tool) : nullptr;
        // Without a tool, from is null and never equals the target, so this refuses just a body
        // pasted into itself.
        Require(from != &into, LX_ERROR_bad_argument);
        auto mirror = lxk::ShapeBridge::ToOcct(into);
        lxk::IncomingBody incoming;
        // Declared outside the block because incoming.mirror is a raw pointer into it, which
        // Rebuild still uses.
        std::shared_ptr<const lxk::Mirror> toolMirror;
        if (from) {
            toolMirror = lxk::ShapeBridge::ToOcct(*from);
            incoming.body = from;
            incoming.mirror = toolMirror.get();
        }
        lxk::RebuildHints hints;
        hints.retype = true;
        StateTrackingSink sink;
        // Stays null when there is a tool, since Rebuild is then given nowhere to put a mirror,
        // and Adopt receives that null.
        std::shared_ptr<lxk::Mirror> made;
        // A paste's result shares the tool's subshapes: its mirror is built afresh.
        lxk::ShapeBridge::Rebuild(into, *mirror, result, history, &sink, &hints, from ? &incoming : nullptr,
                                  from ? nullptr : &made);
        // This has to follow Rebuild, which fills incoming.images. A tool face split into 30 and
        // 31 puts both into the copied group; a member without images drops out.
        if (from)
            for (const auto &[group, copy] : CarryGroups(*from, into, [&](Tag t) {
                     auto it = incoming.images.find(t);
                     return it == incoming.images.end() ? std::vector<Tag>{} : it->second;
                 }))
                if (lxk::Entity *g = lxk::Session::Get().Find(group); g && !g->attribs.empty())
                    sink.commit.Copied(group, copy);
        // The group copies were added to the sink's own commit, so they are finished together with
        // the events of the rebuild.
        sink.commit.Finish(tracking);
        // Callbacks cannot change the body: the result is still its shape.
        lxk::ShapeBridge::Adopt(into, made);
        // Without a tool nothing fills the images, so the caller's map is replaced by an empty
        // one.
        if (toolMap)
            *toolMap = std::map<int, std::vector<int>>(incoming.images.begin(), incoming.images.end());
        return 0;
    });
}

} // namespace lxs
