// The library's journal: one line per call on the application's stream, flushed after each
// evaluation. Nothing is written while no file is attached.
#pragma once

#include <string>

#include <tesk/tesk.h>

namespace TESK150101 {

class Journal {
public:
    bool attached() const { return file_.stream != nullptr; }
    void attach(const TESK_file& file, const char* who);
    void detach();
    void write(const std::string& line);
    void flush();

private:
    TESK_file file_;
};

} // namespace TESK150101
