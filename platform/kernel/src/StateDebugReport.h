// The one open debug report of the process: every public call made while it is
// open appends one XML element with the call's name and answer.
#pragma once

#include <cstdio>
#include <string>

namespace lxstate {

// Writes every part of the session to one text part file (part files module).
void WriteSessionParts(const std::string &fileName);

class StateDebugReport {
public:
    static StateDebugReport &Get();

    int Start(const char *fileName, bool withSession);
    int Stop();
    void Note(const char *call, int code);
    bool Open() const { return m_file != nullptr; }
    // Closes without writing the session's parts (session stop).
    void Abandon();

private:
    std::FILE *m_file = nullptr;
    std::string m_name;
    bool m_withSession = false;
};

} // namespace lxstate
