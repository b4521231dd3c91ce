// What the body operation tests share: liveness, partition marks and the
// tracking answer of a call, released when it goes.
#pragma once

#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <vector>

namespace kwmtest {

constexpr double kBlock = 100.0 * 60 * 40;

inline bool Live(int tag)
{
    LX_LOGICAL_t is = 0;
    return LX_ENTITY_is(tag, &is) == 0 && is;
}

inline int Mark()
{
    int partition = 0, mark = 0;
    if (LX_SESSION_ask_curr_partition(&partition) != 0 || LX_PARTITION_make_pmark(partition, &mark) != 0)
        return 0;
    return mark;
}

struct Tracking {
    KWM_ENTITY_track_r_s r{};
    ~Tracking() { KWM_ENTITY_track_r_f(&r); }
    // The sources of records of the code, and their products.
    std::vector<int> Sources(int code) const { return Collect(code, true); }
    std::vector<int> Products(int code) const { return Collect(code, false); }

private:
    std::vector<int> Collect(int code, bool sources) const
    {
        std::vector<int> out;
        for (int i = 0; i < r.n_track_records; ++i) {
            const KWM_ENTITY_track_record_r_s &t = r.track_records[i];
            if (t.track == code) {
                const int *p = sources ? t.sources : t.products;
                out.insert(out.end(), p, p + (sources ? t.n_sources : t.n_products));
            }
        }
        return out;
    }
};

inline bool Has(const std::vector<int> &v, int t)
{
    return std::find(v.begin(), v.end(), t) != v.end();
}

} // namespace kwmtest
