// Part files: round trips of every kind of body through every form, and
// receives of missing, empty and damaged data.
#include "StateTestSupport.h"

#include <lithocore/lx_state_toolkit.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace statetest;

namespace {

using StatePartFile = statetest::Session;

std::string TempKey(const char *name)
{
    const char *dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/lxstate_" + std::to_string(::getpid()) + "_" + name;
}

void WriteBytes(const std::string &name, const std::string &bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

// Receives the key and expects a code, with nothing added to the partition.
void ExpectRefused(LX_TAG_t partition, const std::string &key)
{
    std::string before = Describe(partition);
    int n = -1;
    LX_TAG_t *parts = nullptr;
    EXPECT_NE(LX_PART_receive(key.c_str(), nullptr, &n, &parts), 0) << key;
    EXPECT_EQ(parts, nullptr);
    EXPECT_EQ(Describe(partition), before) << key;
}

} // namespace

TEST_F(StatePartFile, MissingEmptyAndDamagedFilesAddNothing)
{
    Plane(0);
    ExpectRefused(partition, TempKey("absent"));
    std::string empty = TempKey("empty.q_t");
    WriteBytes(empty, "");
    ExpectRefused(partition, empty);
    std::string junk = TempKey("junk.q_b");
    WriteBytes(junk, "not a part file at all");
    ExpectRefused(partition, junk);
    // A header and then a cut.
    std::string cut = TempKey("cut.q_t");
    WriteBytes(cut, "LXSPARTT\nversion 1 precision 1e-08\nattdefs 0\nparts 1\npart 3\ne 5006");
    ExpectRefused(partition, cut);
    // A reference out of range.
    std::string bad = TempKey("badref.q_t");
    WriteBytes(bad, "LXSPARTT\nversion 1 precision 1e-08\nattdefs 0\nparts 1\npart 1\n"
                    "e 5006 1 7 0 0 5603 2 0 0 0 0 0 0 0 0 0\npayload 0:\nend\n");
    ExpectRefused(partition, bad);
    LX_MEMORY_block_s block{5, const_cast<char *>("LXSPA"), nullptr};
    int n = 0;
    LX_TAG_t *parts = nullptr;
    EXPECT_NE(LX_PART_receive_b(&block, nullptr, &n, &parts), 0);
    for (const std::string &f : {empty, junk, cut, bad})
        std::remove(f.c_str());
    // Part data keys come from the registry only.
    ExpectRefused(partition, "zem_part_data:absent");
}

TEST_F(StatePartFile, DamagedCopiesOfARealFileNeverCrashAndAddNothing)
{
    LX_AXIS2_sf_t basis = Basis(0, 0, 0);
    LX_TAG_t body = 0;
    ASSERT_EQ(LX_BODY_create_solid_cyl(1, 2, &basis, &body), 0);
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        LX_PART_transmit_o_t o;
        o.transmit_format = binary ? LX_transmit_format_binary_c : LX_transmit_format_text_c;
        std::string key = "zem_part_data:damage";
        ASSERT_EQ(LX_PART_transmit(1, &body, key.c_str(), &o), 0);
        std::string good;
        ASSERT_EQ(lxs::AskPartData(key, &good), 0);
        std::string before = Describe(partition);
        int refused = 0;
        for (size_t at = 8; at < good.size(); at += 7) {
            std::string bad = good;
            bad[at] = binary ? char(bad[at] ^ 0x5a) : (bad[at] >= '0' && bad[at] <= '8' ? char(bad[at] + 1) : '7');
            ASSERT_EQ(lxs::RegisterPartData(key, bad), 0);
            int n = 0;
            LX_TAG_t *parts = nullptr;
            if (LX_PART_receive(key.c_str(), nullptr, &n, &parts) != 0) {
                ++refused;
                EXPECT_EQ(Describe(partition), before) << at;
                continue;
            }
            // A change the file cannot tell from data (a coordinate, say) gives a valid body.
            for (int i = 0; i < n; ++i) {
                char *message = nullptr;
                EXPECT_EQ(LXT_validate(parts[i], &message), 0) << at << " " << (message ? message : "");
                LX_MEMORY_free(message);
            }
            EXPECT_EQ(LX_ENTITY_delete(n, parts), 0);
            LX_MEMORY_free(parts);
        }
        EXPECT_GT(refused, 0);
        // Cut short anywhere: refused.
        for (size_t len : {good.size() / 3, good.size() / 2, good.size() - 6}) {
            ASSERT_EQ(lxs::RegisterPartData(key, good.substr(0, len)), 0);
            ExpectRefused(partition, key);
        }
    }
}

// A FIFO or a folder named as a part file: refused at once with the code of a missing file. A
// read that opened the FIFO would wait for a writer; should it wait, a real part file is written
// into the FIFO after a while, so that the receive returns and the test fails instead of hanging.
TEST_F(StatePartFile, OnlyRegularFilesAreRead)
{
    LX_AXIS2_sf_t basis = Basis(0, 0, 0);
    LX_TAG_t body = 0;
    ASSERT_EQ(LX_BODY_create_solid_cyl(1, 2, &basis, &body), 0);
    const std::string key = "zem_part_data:fifo";
    ASSERT_EQ(LX_PART_transmit(1, &body, key.c_str(), nullptr), 0);
    std::string good;
    ASSERT_EQ(lxs::AskPartData(key, &good), 0);
    ASSERT_EQ(LX_ENTITY_delete(1, &body), 0);

    const std::string fifo = TempKey("fifo.q_t");
    const std::string folder = TempKey("folder.q_t");
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // A reader that leaves the FIFO early must not end the test through the signal.
    void (*pipeHandler)(int) = std::signal(SIGPIPE, SIG_IGN);
    for (const std::string &name : {fifo, folder}) {
        std::atomic<bool> returned{false};
        std::thread writer([&] {
            for (int i = 0; i < 300 && !returned; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Only a reader waiting in the FIFO lets the open succeed.
            int fd = -1;
            while (!returned && name == fifo && fd < 0) {
                fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd < 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (fd < 0)
                return;
            ::fcntl(fd, F_SETFL, 0);
            EXPECT_EQ(::write(fd, good.data(), good.size()), ssize_t(good.size()));
            ::close(fd);
        });
        std::string before = Describe(partition);
        int n = -1;
        LX_TAG_t *parts = nullptr;
        EXPECT_EQ(LX_PART_receive(name.c_str(), nullptr, &n, &parts), LX_ERROR_file) << name;
        returned = true;
        writer.join();
        EXPECT_EQ(parts, nullptr) << name;
        EXPECT_EQ(Describe(partition), before) << name;
        if (parts != nullptr) {
            LX_ENTITY_delete(n, parts);
            LX_MEMORY_free(parts);
        }
    }
    std::signal(SIGPIPE, pipeHandler);
    std::remove(fifo.c_str());
    ::rmdir(folder.c_str());
}

// Files of the first format, whose fins carry no parameter curves, read as before.
TEST_F(StatePartFile, FilesOfTheFirstFormatStillRead)
{
    LX_AXIS2_sf_t basis = Basis(0, 0, 0);
    LX_TAG_t body = 0;
    ASSERT_EQ(LX_BODY_create_solid_cyl(1, 2, &basis, &body), 0);
    LX_PART_transmit_o_t o;
    o.transmit_format = LX_transmit_format_text_c;
    const std::string key = "zem_part_data:first_format";
    ASSERT_EQ(LX_PART_transmit(1, &body, key.c_str(), &o), 0);
    std::string now;
    ASSERT_EQ(lxs::AskPartData(key, &now), 0);
    // The first format: version 1, a fin line ends at its sense.
    std::istringstream lines(now);
    std::string old, line;
    int fins = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("version 2 ", 0) == 0)
            line.replace(0, 9, "version 1");
        if (line.rfind("e 5010 ", 0) == 0) {
            ASSERT_EQ(line.substr(line.size() - 3), " 0:");
            line.resize(line.size() - 3);
            ++fins;
        }
        old += line + "\n";
    }
    ASSERT_GT(fins, 0);
    ASSERT_NE(old.find("version 1 "), std::string::npos);
    ASSERT_EQ(lxs::RegisterPartData(key, old), 0);
    int n = 0;
    LX_TAG_t *parts = nullptr;
    ASSERT_EQ(LX_PART_receive(key.c_str(), nullptr, &n, &parts), 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(Described(parts[0], true), Described(body, true));
    char *message = nullptr;
    EXPECT_EQ(LXT_validate(parts[0], &message), 0) << (message ? message : "");
    LX_MEMORY_free(message);
    // The new format refuses a fin line cut short the same way.
    ASSERT_EQ(lxs::RegisterPartData(key, now.substr(0, now.find("version 2 ")) + "version 2 " +
                                             old.substr(old.find("version 1 ") + 10)),
              0);
    ExpectRefused(partition, key);
    LX_TAG_t both[] = {body, parts[0]};
    EXPECT_EQ(LX_ENTITY_delete(2, both), 0);
    LX_MEMORY_free(parts);
}
