// Import time of every corpus model, and the time of a small face change (a planar face offset
// by 1% of its size, both ways) on some of them: the first call apart (caches made on the way),
// then the median of the others. Each change that succeeds is checked: the body valid, and its
// volume moved by about the face's area times the offset (the first-order estimate; changes
// beyond a tenth off it are counted apart, for a look).
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../BenchmarkChecks.h"
#include "fixtures/Corpus.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

std::vector<int> Import(const zem::fixtures::CorpusModel &m)
{
    int n = 0;
    int *bodies = nullptr;
    int code = m.step ? LXT_import_step(m.path.c_str(), &n, &bodies) : LXT_import_brep(m.path.c_str(), &n, &bodies);
    std::vector<int> out;
    if (code == 0)
        out.assign(bodies, bodies + n);
    LX_MEMORY_free(bodies);
    return out;
}

int Faces(const std::vector<int> &bodies)
{
    int total = 0;
    for (int b : bodies) {
        int n = 0;
        int *f = nullptr;
        LX_BODY_ask_faces(b, &n, &f);
        LX_MEMORY_free(f);
        total += n;
    }
    return total;
}

// Median time of the planar offsets on the model's bodies, and how many succeeded.
void FaceChanges(const zem::fixtures::CorpusModel &m)
{
    std::vector<int> bodies = Import(m);
    int partition = 0, mark = 0;
    LX_SESSION_ask_curr_partition(&partition);
    LX_PARTITION_make_pmark(partition, &mark);
    benchcheck::Times times;
    int ok = 0, invalid = 0, off = 0;
    for (int b : bodies) {
        // Solids only: a sheet's amount is its area.
        int type = 0;
        const double volume =
            LX_BODY_ask_type(b, &type) == 0 && type == LX_BODY_type_solid_c ? benchcheck::Volume(b) : -1;
        int n = 0;
        int *faces = nullptr;
        LX_BODY_ask_faces(b, &n, &faces);
        std::vector<int> fs(faces, faces + n);
        LX_MEMORY_free(faces);
        for (int f : fs) {
            int surf = 0, cls = 0;
            LX_FACE_ask_surf(f, &surf);
            LX_ENTITY_ask_class(surf, &cls);
            if (cls != LX_CLASS_plane)
                continue;
            double area = 0;
            LX_TOPOL_eval_mass_props(1, &f, 1.0, nullptr, &area, nullptr, nullptr, nullptr, nullptr);
            for (double s : {1.0, -1.0}) {
                KWM_FACE_change_s c{};
                c.kind = 50041;
                c.data.offset.distance = s * 0.01 * std::sqrt(area);
                KWM_FACE_change_o_s o{};
                o.format = 8;
                o.version = KWM_VERSION;
                KWM_ENTITY_track_r_s track{};
                int index = 0;
                auto t0 = Clock::now();
                int code = KWM_FACE_change(1, &f, &index, 1, &c, 1e-6, &o, &track);
                times.Add(Ms(t0, Clock::now()));
                KWM_ENTITY_track_r_f(&track);
                ok += code == 0;
                const double expected = area * c.data.offset.distance;
                if (code == 0 && volume > 0) {
                    invalid += !benchcheck::Valid(b);
                    off += std::abs(benchcheck::Volume(b) - volume - expected) > 0.1 * std::abs(expected);
                }
                LX_PMARK_goto_2(mark, nullptr, nullptr);
            }
        }
    }
    std::printf("  %-28s %4zu planar offsets, %3d succeeded, %d invalid, %d with the volume beyond a tenth "
                "off area times offset, first %.1f ms, median %.1f ms\n",
                m.name.c_str(), times.all.size(), ok, invalid, off, times.First(), times.Median());
}

} // namespace

int main()
{
    std::printf("import (median of 3 runs):\n");
    for (const zem::fixtures::CorpusModel &m : zem::fixtures::CorpusModels()) {
        if (!zem::fixtures::CorpusModelPresent(m)) {
            std::printf("  %-28s missing\n", m.name.c_str());
            continue;
        }
        std::vector<double> times;
        size_t bodies = 0;
        int faces = 0;
        for (int run = 0; run < 3; ++run) {
            if (LX_SESSION_start(nullptr) != 0)
                return 1;
            auto t0 = Clock::now();
            std::vector<int> made = Import(m);
            times.push_back(Ms(t0, Clock::now()));
            bodies = made.size();
            faces = Faces(made);
            LX_SESSION_stop();
        }
        std::printf("  %-28s %3zu bodies %5d faces  %8.1f ms\n", m.name.c_str(), bodies, faces, Median(times));
    }
    std::printf("face change:\n");
    for (const char *name : {"MODERN_Refrigerator_1", "MODERN_MVCooker_1", "MODERN_Cooker_1", "MODERN_Table_1",
                             "Pump_Nut"}) {
        if (LX_SESSION_start(nullptr) != 0)
            return 1;
        FaceChanges(zem::fixtures::CorpusModelNamed(name));
        LX_SESSION_stop();
    }
    return 0;
}
