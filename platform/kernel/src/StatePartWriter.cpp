/*
 * Appends items to one buffer that starts with the magic of the chosen form. In text, each item
 * passes through Word, which puts the blanks between items; in binary, items reduce to the eight
 * bytes of Int and raw string bytes.
 */
#include "StatePartWriter.h"

#include <cstdio>
#include <cstring>

namespace lxstate {

StatePartWriter::StatePartWriter(bool binary) : m_binary(binary)
{
    m_out = Magic(binary);
    m_out += m_binary ? "" : "\n";
}

void StatePartWriter::Word(const std::string &word)
{
    if (!m_out.empty() && m_out.back() != '\n')
        m_out += ' ';
    m_out += word;
}

// A text label must be a single word, because the reader takes it only up to the next blank or
// line end.
void StatePartWriter::Label(const char *label)
{
    if (m_binary)
        Str(label);
    else
        Word(label);
}

void StatePartWriter::Int(int64_t value)
{
    if (m_binary) {
        uint64_t bits = uint64_t(value);
        char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = char((bits >> (8 * i)) & 0xff);
        m_out.append(bytes, 8);
    } else {
        Word(std::to_string(value));
    }
}

void StatePartWriter::Double(double value)
{
    if (m_binary) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Int(int64_t(bits));
    } else {
        // The longest finite %.17g result has 24 characters (sign, 17 digits, point, e-308), so it
        // fits; 0.1 becomes 0.10000000000000001.
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        Word(text);
    }
}

void StatePartWriter::Str(const std::string &value)
{
    if (m_binary) {
        Int(int64_t(value.size()));
        m_out += value;
    } else {
        Word(std::to_string(value.size()) + ":" + value);
    }
}

void StatePartWriter::EndLine()
{
    if (!m_binary)
        m_out += '\n';
}

} // namespace lxstate
