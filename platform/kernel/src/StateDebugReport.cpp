/*
 * Keeps one XML log file for the process in a function-local static object. Start opens the file
 * and writes the root element, Note appends a line for a call, and Stop or Abandon writes the
 * closing tag and closes the file. A null m_file is the sole sign that no report is open, so these
 * four methods test it before they write.
 */
#include "StateDebugReport.h"

#include "StateCall.h"

#include <lithocore/lx_state.h>

#include <fcntl.h>
#include <unistd.h>

namespace lxstate {

StateDebugReport &StateDebugReport::Get()
{
    static StateDebugReport report;
    return report;
}

int StateDebugReport::Start(const char *fileName, bool withSession)
{
    if (m_file)
        return LX_ERROR_not_allowed;
    if (!fileName || !*fileName)
        return LX_ERROR_bad_argument;
    // Report names are predictable and their folder comes from the environment: never write
    // through a symbolic link planted at the name.
    const int fd = ::open(fileName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    m_file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    // When fdopen fails no stream owns the descriptor, so it is closed here by hand.
    if (!m_file && fd >= 0)
        ::close(fd);
    if (!m_file)
        return LX_ERROR_file;
    m_name = fileName;
    m_withSession = withSession;
    std::fprintf(m_file, "<?xml version=\"1.0\"?>\n<kernel_report>\n");
    return 0;
}

int StateDebugReport::Stop()
{
    if (!m_file)
        return LX_ERROR_not_allowed;
    std::fprintf(m_file, "</kernel_report>\n");
    int closed = std::fclose(m_file);
    m_file = nullptr;
    // The report is already closed here, and the parts go to a second file beside it: a report
    // named r.xml gives r.xml.q_t. They are written even when fclose failed.
    if (m_withSession)
        WriteSessionParts(m_name + ".q_t");
    return closed == 0 ? 0 : LX_ERROR_file;
}

void StateDebugReport::Abandon()
{
    if (m_file) {
        std::fprintf(m_file, "</kernel_report>\n");
        std::fclose(m_file);
    }
    m_file = nullptr;
}

void StateDebugReport::Note(const char *call, int code)
{
    // With no report open this does nothing, so a caller need not ask Open() first.
    if (!m_file || !call || !*call)
        return;
    std::fprintf(m_file, "  <call name=\"%s\" code=\"%d\"/>\n", call, code);
}

void DebugReportNote(const char *call, int code) { StateDebugReport::Get().Note(call, code); }

} // namespace lxstate

extern "C" {

LX_ERROR_t LX_DEBUG_report_start(const char *fileName, const LX_DEBUG_report_start_o_t *options)
{
    return lxstate::Call("LX_DEBUG_report_start", [&] {
        LX_DEBUG_report_start_o_t defaults;
        const LX_DEBUG_report_start_o_t &o = options ? *options : defaults;
        if (o.o_t_version != 4 || o.report_calls > 1 || o.report_results > 1 ||
            (o.session_content != LX_DEBUG_report_plain_c && o.session_content != LX_DEBUG_report_session_c) ||
            o.report_form != LX_DEBUG_report_xml_c)
            return int(LX_ERROR_bad_option);
        return lxstate::StateDebugReport::Get().Start(fileName, o.session_content == LX_DEBUG_report_session_c);
    });
}

LX_ERROR_t LX_DEBUG_report_stop(void)
{
    return lxstate::Call("LX_DEBUG_report_stop", [&] { return lxstate::StateDebugReport::Get().Stop(); });
}

} // extern "C"
