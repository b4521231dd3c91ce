#include "Journal.h"

namespace TESK150101 {

void Journal::attach(const TESK_file& file, const char* who)
{
    if (!file.stream || !file.write) return;
    file_ = file;
    write(std::string("journal start ") + who);
    flush();
}

void Journal::detach()
{
    if (!attached()) return;   // a second detach must not touch a stream that may be closed
    write("journal end");
    flush();
    file_ = TESK_file{};
}

void Journal::write(const std::string& line)
{
    if (!attached()) return;
    const std::string text = line + "\n";
    file_.write(text.data(), 1, text.size(), static_cast<FILE*>(file_.stream));
}

void Journal::flush()
{
    if (attached() && file_.flush) file_.flush(static_cast<FILE*>(file_.stream));
}

} // namespace TESK150101
