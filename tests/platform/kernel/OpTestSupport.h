// Helpers of the body operation tests: a session whose kernel memory must come
// back, amounts of bodies, boxes and tracking records as values.
#pragma once

#include "StateTestSupport.h"

#include <lithocore/lx_ops.h>
#include <lithocore/lx_testing.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include <gtest/gtest.h>

#include <vector>

namespace optest {

using Session = statetest::Session;

inline double Amount(std::vector<LX_TAG_t> topols, double *periphery = nullptr, LX_VECTOR_t *centre = nullptr)
{
    double amount = -1;
    LX_TOPOL_eval_mass_props_o_t o;
    EXPECT_EQ(LX_TOPOL_eval_mass_props(int(topols.size()), topols.data(), 1.0, &o, &amount, nullptr, centre,
                                       nullptr, periphery),
              0);
    return amount;
}

// The tight box of a body's mirror: x, y, z low, then high.
inline std::vector<double> Box(LX_TAG_t body)
{
    TopoDS_Shape shape;
    EXPECT_EQ(LXT_mirror_of(body, &shape), 0);
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, false, false);
    double c[6];
    box.Get(c[0], c[1], c[2], c[3], c[4], c[5]);
    return {c, c + 6};
}

inline int BodyType(LX_TAG_t body)
{
    int type = 0;
    EXPECT_EQ(LX_BODY_ask_type(body, &type), 0);
    return type;
}

inline int ClassOf(LX_TAG_t tag)
{
    int cls = 0;
    LX_ENTITY_ask_class(tag, &cls);
    return cls;
}

inline void ExpectValid(LX_TAG_t body)
{
    char *message = nullptr;
    EXPECT_EQ(LXT_validate(body, &message), 0) << (message ? message : "");
    LX_MEMORY_free(message);
}

struct Track {
    int track;
    std::vector<LX_TAG_t> originals, products;
};

// The records of a tracking result, which is released.
inline std::vector<Track> Records(LX_TOPOL_track_r_s &t)
{
    std::vector<Track> out;
    for (int i = 0; i < t.n_track_records; ++i) {
        const LX_TOPOL_track_record_r_s &r = t.track_records[i];
        out.push_back({r.track, {r.originals, r.originals + r.n_originals}, {r.products, r.products + r.n_products}});
    }
    LX_TOPOL_track_r_f(&t);
    return out;
}

inline LX_TAG_t PlaneAt(LX_VECTOR_t location, LX_VECTOR_t normal)
{
    LX_VECTOR_t ref = std::abs(normal.coord[0]) < 0.9 ? LX_VECTOR_t{{1, 0, 0}} : LX_VECTOR_t{{0, 1, 0}};
    LX_PLANE_sf_t sf{LX_AXIS2_sf_t{location, normal, ref}};
    LX_TAG_t t = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &t), 0);
    return t;
}

} // namespace optest
