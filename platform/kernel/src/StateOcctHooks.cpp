// The toolkit's Open CASCADE hooks: shapes of bodies and the commit of an
// algorithm's result.
#include "Body.h"
#include "ShapeBridge.h"
#include "StateCall.h"
#include "StateTrackingSink.h"

#include <lithocore/lx_state_occt.h>

using namespace lxstate;

namespace lxs {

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
        auto mirror = lxk::ShapeBridge::ToOcct(LiveAs<lxk::Body>(body));
        const TopoDS_Shape *s = mirror->ShapeOf(tag);
        Require(s != nullptr, LX_ERROR_not_found);
        *subshape = *s;
        return 0;
    });
}

int ReplaceBodyShape(int body, const TopoDS_Shape &result, const Handle(BRepTools_History) & history,
                     LX_TOPOL_track_r_s *tracking)
{
    return Call("", [&] {
        Require(!StateCommit::InCallback(), LX_ERROR_reentrant);
        lxk::Body &b = LiveAs<lxk::Body>(body);
        auto mirror = lxk::ShapeBridge::ToOcct(b);
        StateTrackingSink sink;
        lxk::ShapeBridge::Rebuild(b, *mirror, result, history, &sink);
        sink.commit.Finish(tracking);
        return 0;
    });
}

} // namespace lxs
