// Part files: round trips of every kind of body through every form, and
// receives of missing, empty and damaged data.
#include "StateTestSupport.h"

#include <lithocore/lx_state_toolkit.h>

#include <cstdio>
#include <fstream>
#include <sstream>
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
