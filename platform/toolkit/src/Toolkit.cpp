/*
 * Wraps kernel tags and body payloads for the rest of the toolkit, turning bad tags and failed
 * kernel calls into error codes. Tag checks build on one another: liveness, then class, then
 * owning body, with 0 as the answer when a step fails. Body data is read as a shared const
 * snapshot, changed in a copy from Edit and put back with Publish. The journal file and the report
 * tag are process-wide state with no locking here.
 */
#include "Toolkit.h"

#include <fcntl.h>
#include <unistd.h>

#include <lithocore/lx_state_toolkit.h>

#include <cstdio>
#include <string>

namespace kwm {

void Fail(int code, int cause)
{
    throw Failure{code, {}, {}, false, cause};
}

void FailReported(int code, std::vector<int> a, std::vector<int> b, int cause)
{
    throw Failure{code, std::move(a), std::move(b), true, cause};
}

int CauseOf(int code)
{
    switch (code) {
    case KWM_ERROR_no_geometry:
        return KWM_cause_no_geometry_c;
    case KWM_ERROR_unsupported:
    case KWM_ERROR_not_available:
        return KWM_cause_unsupported_c;
    case KWM_ERROR_clash:
        return KWM_cause_clash_distant_c;
    case KWM_ERROR_invalid_result:
        return KWM_cause_invalid_face_c;
    case KWM_ERROR_non_positive:
        return KWM_cause_non_positive_c;
    case KWM_ERROR_bad_input:
    case KWM_ERROR_not_live:
    case KWM_ERROR_wrong_class:
    case KWM_ERROR_inconsistent:
    case KWM_ERROR_repeated:
    case KWM_ERROR_other_body:
    case KWM_ERROR_out_of_range:
    case KWM_ERROR_options:
        return KWM_cause_request_c;
    default:
        return KWM_cause_none_c; // a topology change says its own cause where it is found
    }
}

namespace {

// Null means journalling is off, and Journal then does nothing.
FILE *g_journal = nullptr;
int g_report = 0;

// Registered when the library loads, so that parts received before any toolkit
// call still bring their toolkit data.
[[maybe_unused]] const bool g_readerSet = (lxs::SetPayloadReader(&BodyData::Read), true);

} // namespace

void Toolkit::Journal(const char *name, int code)
{
    if (g_journal && name) {
        std::fprintf(g_journal, "%s -> %d\n", name, code);
        // Flushed after each line so that the entries written so far survive a crash.
        std::fflush(g_journal);
    }
}

void Toolkit::JournalStart(const char *file)
{
    // The old journal is closed first, so a failed start leaves journalling off rather than still
    // writing to the previous file.
    JournalStop();
    // Journal names are predictable: never write through a symbolic link planted at the name.
    const int fd = file ? ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644) : -1;
    g_journal = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    // A successful fdopen makes the stream own the descriptor; after a failed one it must be
    // closed here or it leaks.
    if (!g_journal && fd >= 0)
        ::close(fd);
    Require(g_journal != nullptr, KWM_ERROR_bad_input);
}

void Toolkit::JournalStop()
{
    if (g_journal)
        std::fclose(g_journal);
    g_journal = nullptr;
}

bool Toolkit::IsLive(int tag)
{
    LX_LOGICAL_t is = 0;
    // A failed kernel query counts as not live, and zero or negative tags never reach the kernel.
    return tag > 0 && LX_ENTITY_is(tag, &is) == 0 && is;
}

int Toolkit::ClassOf(int tag)
{
    int cls = 0;
    if (!IsLive(tag) || LX_ENTITY_ask_class(tag, &cls) != 0)
        return 0;
    return cls;
}

bool Toolkit::IsTopol(int tag)
{
    int cls = ClassOf(tag);
    return cls == LX_CLASS_face || cls == LX_CLASS_edge || cls == LX_CLASS_vertex;
}

int Toolkit::BodyOf(int tag)
{
    int body = 0;
    switch (ClassOf(tag)) {
    case LX_CLASS_body:
        return tag;
    case LX_CLASS_face:
        return LX_FACE_ask_body(tag, &body) == 0 ? body : 0;
    case LX_CLASS_edge:
        return LX_EDGE_ask_body(tag, &body) == 0 ? body : 0;
    case LX_CLASS_vertex:
        return LX_VERTEX_ask_body(tag, &body) == 0 ? body : 0;
    case LX_CLASS_region:
        return LX_REGION_ask_body(tag, &body) == 0 ? body : 0;
    case LX_CLASS_shell:
        return LX_SHELL_ask_body(tag, &body) == 0 ? body : 0;
    case KWM_CLASS_plate:
    case KWM_CLASS_joint:
    case KWM_CLASS_feat:
    case KWM_CLASS_cref:
        // Toolkit items are looked up as kernel groups, whose part is the owning body.
        return LX_GROUP_ask_part(tag, &body) == 0 ? body : 0;
    default:
        return 0;
    }
}

int Toolkit::RequireFace(int face)
{
    int cls = ClassOf(face);
    // Tested before the class so that a dead tag, whose class is 0, reports not live instead of
    // wrong class.
    Require(cls != 0, KWM_ERROR_not_live);
    Require(cls == LX_CLASS_face, KWM_ERROR_wrong_class);
    int body = BodyOf(face);
    Require(body != 0, KWM_ERROR_not_live);
    return body;
}

int Toolkit::RequireBody(int body)
{
    int cls = ClassOf(body);
    Require(cls != 0, KWM_ERROR_not_live);
    Require(cls == LX_CLASS_body, KWM_ERROR_wrong_class);
    return body;
}

std::shared_ptr<const BodyData> Toolkit::Data(int body)
{
    std::shared_ptr<const lxk::BodyPayload> p;
    if (body && lxs::GetBodyPayload(body, &p) == 0)
        if (auto d = std::dynamic_pointer_cast<const BodyData>(p))
            return d;
    // No payload, or one of another type, yields this shared empty object, so callers can
    // dereference the result without a null check.
    static const auto empty = std::make_shared<const BodyData>();
    return empty;
}

std::shared_ptr<BodyData> Toolkit::Edit(int body)
{
    // Works on a copy, so holders of the current snapshot see no change; edits are lost unless
    // passed to Publish.
    return std::make_shared<BodyData>(*Data(body));
}

void Toolkit::Publish(int body, std::shared_ptr<BodyData> data)
{
    Require(lxs::SetBodyPayload(body, std::move(data)) == 0, KWM_ERROR_not_live);
}

int Toolkit::MakeItem(int body, int cls)
{
    int item = 0;
    Require(lxs::MakeItem(body, cls, {}, &item) == 0 && item, KWM_ERROR_not_live);
    return item;
}

void Toolkit::KillItem(int item)
{
    // An item that is already dead is skipped, so killing it twice does no harm.
    if (IsLive(item))
        LX_ENTITY_delete(1, &item);
}

int Toolkit::ItemBody(int item, int cls)
{
    // Unlike RequireFace, a live item of another class also reports not live.
    Require(ClassOf(item) == cls, KWM_ERROR_not_live);
    int body = BodyOf(item);
    Require(body != 0, KWM_ERROR_not_live);
    return body;
}

std::set<int> &Toolkit::Attdefs()
{
    static std::set<int> attdefs;
    return attdefs;
}

// Keeps order and duplicates: with 5 and 7 live, {5, 0, 7, 5} gives {5, 7, 5}.
std::vector<int> Toolkit::Live(const std::vector<int> &tags)
{
    std::vector<int> out;
    for (int t : tags)
        if (IsLive(t))
            out.push_back(t);
    return out;
}

std::vector<int> Toolkit::List(int n, const int *tags)
{
    // A null pointer is accepted only with a count of 0, which gives an empty vector.
    Require(n >= 0 && (n == 0 || tags), KWM_ERROR_bad_input);
    return std::vector<int>(tags, tags + n);
}

int Toolkit::ReportTag()
{
    // The cached tag may have died or now name another kind of entity, so both are checked before
    // reuse.
    if (!IsLive(g_report) || ClassOf(g_report) != LX_CLASS_report) {
        g_report = 0;
        Require(lxs::ReportCreate("KWM", &g_report) == 0, KWM_ERROR_no_geometry);
    }
    return g_report;
}

void Toolkit::Report(int code, const std::vector<int> &a, const std::vector<int> &b, int cause)
{
    double precision = 0;
    if (LX_SESSION_ask_precision(&precision) != 0)
        return; // no kernel session: nowhere to report
    // ReportTag can itself fail; swallowing that keeps a reporting problem from replacing the
    // error being reported.
    try {
        lxs::ReportAddIntLists(ReportTag(), code, a, b, cause);
    } catch (...) {
    }
}

} // namespace kwm
