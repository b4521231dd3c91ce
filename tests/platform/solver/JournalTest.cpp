// The journal of a small model solved once, compared with the stored text.
#include "FakeApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace solvertest;

namespace {

// Journals the building and solving of a small model into a temporary file, then expects that file
// to equal a stored text exactly. The journal is stopped and the app destroyed before the stream
// is closed, and only then is the file read back.
std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SolverJournal, ThreeNodeModelSolvedOnceMatchesTheStoredText)
{
    char path[] = "/tmp/solver_journal_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    FILE* f = fdopen(fd, "w");
    ASSERT_NE(f, nullptr);
    {
        FakeApp app;
        const TESK_file file = TESK_file_construct_full(f, fwrite, fflush);
        ASSERT_EQ(app.U().journal_by_ptr(&file, 7, 20), 0);
        Geo* floor = app.plane({0, 0, 0}, {0, 0, 1});
        Geo* top = app.plane({0, 0, 10}, {0, 0, 1});
        app.U().set_label(floor->handle, "floor");
        app.fix(floor);
        Bond* d = app.bond(TESK_d_distance, {floor, top}, 12);
        app.U().set_label(d->d, "height");
        ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        app.U().journal_by_ptr(&file, 16, 20);
    }
    std::fclose(f);
    const std::string written = readAll(path);
    std::remove(path);
    const std::string golden = readAll(std::string(SOLVER_TEST_DATA) + "/journal_three_nodes.txt");
    // readAll gives an empty string for a file it cannot open, so without this check a missing
    // stored text would match an empty journal.
    EXPECT_FALSE(golden.empty());
    EXPECT_EQ(written, golden);
}

} // namespace
