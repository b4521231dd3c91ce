// What every toolkit call shares: the boundary that turns internal failures
// into codes (nothing escapes a C call), the journal and the report, kernel
// queries by tag, the bodies' toolkit data and kernel-memory arrays.
#pragma once

#include "BodyData.h"

#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace kwm {

// A failing call: its code and, for the report, the entities at fault (a),
// the entities that caused it (b) and why (a KWM_cause token).
struct Failure {
    int code;
    std::vector<int> a, b;
    bool report = false;
    int cause = 0;
};

[[noreturn]] void Fail(int code, int cause = 0);
[[noreturn]] void FailReported(int code, std::vector<int> a, std::vector<int> b = {}, int cause = 0);
// The cause a code gives when its thrower named none.
int CauseOf(int code);
inline void Require(bool ok, int code)
{
    if (!ok)
        Fail(code);
}

class Toolkit {
public:
    // Runs a call body: codes for every failure, one journal line per call.
    template <class F>
    static int Run(const char *name, F body)
    {
        int code = 0;
        try {
            code = body();
        } catch (const Failure &f) {
            code = f.code;
            if (f.report)
                Report(f.code, f.a, f.b, f.cause ? f.cause : CauseOf(f.code));
        } catch (...) {
            code = KWM_ERROR_no_geometry;
        }
        Journal(name, code);
        return code;
    }

    // ---- Kernel queries ------------------------------------------------------
    static bool IsLive(int tag);
    // The kernel class of a live tag, 0 otherwise.
    static int ClassOf(int tag);
    static bool IsTopol(int tag);
    static int BodyOf(int tag); // the body of topology (regions and shells too), of a body, or of a toolkit item; 0 when none
    static int RequireFace(int face); // the face's body; 18500 dead, 18061 not a face
    static int RequireBody(int body);

    // ---- Toolkit data ----------------------------------------------------------
    // The body's data (an empty one when it has none).
    static std::shared_ptr<const BodyData> Data(int body);
    // A private copy to edit and then Publish.
    static std::shared_ptr<BodyData> Edit(int body);
    static void Publish(int body, std::shared_ptr<BodyData> data);
    // A toolkit item of the class on the body; items die with LX_ENTITY_delete.
    static int MakeItem(int body, int cls);
    static void KillItem(int item);
    // The body and class of a live item of one of the classes; 18500 otherwise.
    static int ItemBody(int item, int cls);
    static std::set<int> &Attdefs();

    // ---- Memory ------------------------------------------------------------------
    template <class T>
    static T *Alloc(size_t n)
    {
        if (n == 0)
            return nullptr;
        void *p = nullptr;
        if (LX_MEMORY_alloc(int(n * sizeof(T)), &p) != 0 || !p)
            Fail(KWM_ERROR_no_geometry);
        std::memset(p, 0, n * sizeof(T));
        return static_cast<T *>(p);
    }
    template <class T>
    static T *HandOut(const std::vector<T> &v)
    {
        T *p = Alloc<T>(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            p[i] = v[i];
        return p;
    }
    static void Free(void *p)
    {
        if (p)
            LX_MEMORY_free(p);
    }
    // The live tags of a list, in order.
    static std::vector<int> Live(const std::vector<int> &tags);
    static std::vector<int> List(int n, const int *tags);

    // ---- Report ---------------------------------------------------------------------
    static int ReportTag();
    static void Report(int code, const std::vector<int> &a, const std::vector<int> &b, int cause = 0);
    static void JournalStart(const char *file);
    static void JournalStop();

private:
    static void Journal(const char *name, int code);
};

// A toolkit item's record on a private copy of its body's data, to change and Publish.
template <class T>
struct ItemEdit {
    int body = 0;
    std::shared_ptr<BodyData> data;
    T *item = nullptr;
};

template <class T>
ItemEdit<T> OpenItem(int tag, int cls, std::map<int, T> BodyData::*records)
{
    ItemEdit<T> r;
    r.body = Toolkit::ItemBody(tag, cls);
    r.data = Toolkit::Edit(r.body);
    auto it = ((*r.data).*records).find(tag);
    Require(it != ((*r.data).*records).end(), KWM_ERROR_not_live);
    r.item = &it->second;
    return r;
}

// A copy of a toolkit item's record (18500 for anything else).
template <class T>
T ReadItem(int tag, int cls, std::map<int, T> BodyData::*records, int *body = nullptr)
{
    int b = Toolkit::ItemBody(tag, cls);
    auto data = Toolkit::Data(b);
    auto it = ((*data).*records).find(tag);
    Require(it != ((*data).*records).end(), KWM_ERROR_not_live);
    if (body)
        *body = b;
    return it->second;
}

template <class O>
O Options(const O *given, O defaults)
{
    return given ? *given : defaults;
}

} // namespace kwm
