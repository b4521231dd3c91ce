/*
 * Decodes the item stream of a part file from its own copy of the bytes. Open picks the form from
 * the magic, and the item reads then move one shared position forward. In binary, doubles and
 * string lengths are read through Int and labels through Str; in text, items other than strings go
 * through Word. Reads must follow the order of the writes, since binary items carry no type.
 */
#include "StatePartReader.h"

#include "StatePartWriter.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace lxstate {

namespace {
// A string longer than this in a part file is damage, not data.
constexpr int64_t kMaxString = int64_t(1) << 30;
} // namespace

bool StatePartReader::Open(const std::string &bytes)
{
    m_in = bytes;
    m_pos = 0;
    m_good = false;
    for (bool binary : {false, true}) {
        const char *magic = StatePartWriter::Magic(binary);
        size_t n = std::strlen(magic);
        if (m_in.compare(0, n, magic) == 0) {
            m_binary = binary;
            m_pos = n;
            m_good = true;
            return true;
        }
    }
    return false;
}

bool StatePartReader::AtEnd()
{
    // In the binary form a blank byte is data, so only text may skip trailing blanks.
    if (!m_binary)
        while (m_pos < m_in.size() && (m_in[m_pos] == ' ' || m_in[m_pos] == '\n'))
            ++m_pos;
    return m_pos >= m_in.size();
}

bool StatePartReader::Word(std::string &word)
{
    if (!m_good)
        return false;
    while (m_pos < m_in.size() && (m_in[m_pos] == ' ' || m_in[m_pos] == '\n'))
        ++m_pos;
    size_t start = m_pos;
    while (m_pos < m_in.size() && m_in[m_pos] != ' ' && m_in[m_pos] != '\n')
        ++m_pos;
    if (m_pos == start)
        return Fail();
    word.assign(m_in, start, m_pos - start);
    return true;
}

bool StatePartReader::Label(const char *label)
{
    std::string word;
    if (m_binary ? !Str(word) : !Word(word))
        return false;
    return word == label ? true : Fail();
}

bool StatePartReader::Int(int64_t &value)
{
    if (!m_good)
        return false;
    if (m_binary) {
        // m_pos never passes the end of m_in, so this unsigned difference cannot wrap.
        if (m_in.size() - m_pos < 8)
            return Fail();
        uint64_t bits = 0;
        // Low byte first: 02 01 and six zero bytes give 2 + 256 = 258. The uint8_t cast keeps a
        // negative char from spreading its sign over the higher bytes.
        for (int i = 0; i < 8; ++i)
            bits |= uint64_t(uint8_t(m_in[m_pos + i])) << (8 * i);
        m_pos += 8;
        value = int64_t(bits);
        return true;
    }
    std::string word;
    if (!Word(word))
        return false;
    // strtoll sets errno on overflow but never clears it, hence the reset; the test of end refuses
    // words such as 12x.
    errno = 0;
    char *end = nullptr;
    long long parsed = std::strtoll(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return Fail();
    value = parsed;
    return true;
}

bool StatePartReader::Int(int &value)
{
    int64_t wide;
    if (!Int(wide))
        return false;
    if (wide < INT_MIN || wide > INT_MAX)
        return Fail();
    value = int(wide);
    return true;
}

bool StatePartReader::Double(double &value)
{
    if (!m_good)
        return false;
    if (m_binary) {
        int64_t bits;
        if (!Int(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    std::string word;
    if (!Word(word))
        return false;
    char *end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return *end == '\0' ? true : Fail();
}

bool StatePartReader::Str(std::string &value)
{
    if (!m_good)
        return false;
    int64_t n = 0;
    if (m_binary) {
        if (!Int(n))
            return false;
    } else {
        // Word cannot serve here, because a string may hold blanks: 5:ab cd gives n = 5, and the
        // five bytes after the colon are taken as they stand.
        while (m_pos < m_in.size() && (m_in[m_pos] == ' ' || m_in[m_pos] == '\n'))
            ++m_pos;
        size_t colon = m_in.find(':', m_pos);
        // At most 12 digits keeps the conversion below within int64_t.
        if (colon == std::string::npos || colon == m_pos || colon - m_pos > 12)
            return Fail();
        for (size_t i = m_pos; i < colon; ++i)
            if (m_in[i] < '0' || m_in[i] > '9')
                return Fail();
        n = std::strtoll(m_in.c_str() + m_pos, nullptr, 10);
        m_pos = colon + 1;
    }
    // The negative test must come before the uint64_t cast, which would turn a negative length
    // into a huge one.
    if (n < 0 || n > kMaxString || uint64_t(n) > m_in.size() - m_pos)
        return Fail();
    value.assign(m_in, m_pos, size_t(n));
    m_pos += size_t(n);
    return true;
}

} // namespace lxstate
