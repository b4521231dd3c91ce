// Writes the items of a part file in the text or the binary form. Both forms
// hold the same sequence of items: labels, integers, doubles and strings.
// Text: one item per word, doubles in 17 significant digits, strings as
// length:bytes. Binary: little-endian, strings length-prefixed.
#pragma once

#include <cstdint>
#include <string>

namespace lxstate {

class StatePartWriter {
public:
    explicit StatePartWriter(bool binary);

    void Label(const char *label);
    void Int(int64_t value);
    void Double(double value);
    void Str(const std::string &value);
    void EndLine();

    bool Binary() const { return m_binary; }
    const std::string &Bytes() const { return m_out; }

    static const char *Magic(bool binary) { return binary ? "LXSPARTB" : "LXSPARTT"; }

private:
    void Word(const std::string &word);

    bool m_binary;
    std::string m_out;
};

} // namespace lxstate
