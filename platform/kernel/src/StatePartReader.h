// Reads the items StatePartWriter wrote, in either form. Any malformed or
// missing item makes the reader bad; every later read then fails too, so a
// caller may read a whole record and test once.
#pragma once

#include <cstdint>
#include <string>

namespace lxstate {

class StatePartReader {
public:
    // False when the bytes start with neither form's magic.
    bool Open(const std::string &bytes);

    bool Binary() const { return m_binary; }
    bool Good() const { return m_good; }
    bool AtEnd();

    bool Label(const char *label);
    bool Int(int64_t &value);
    bool Int(int &value);
    bool Double(double &value);
    bool Str(std::string &value);

private:
    bool Fail() { return m_good = false; }
    bool Word(std::string &word);

    std::string m_in;
    size_t m_pos = 0;
    bool m_binary = false;
    bool m_good = false;
};

} // namespace lxstate
