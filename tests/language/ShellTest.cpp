/*
 * Checks running shell commands and programs for a document: input and output, working directory,
 * time limit, and refusal when the document is not trusted. Commands go through a shell, which
 * interprets their text, while programs get their arguments as they stand. The tests start real
 * processes and read /proc, so they need Linux and its usual tools.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "language/shell/RefusedCommands.h"
#include "language/shell/Shell.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

namespace fs = std::filesystem;

class Commands : public test::DocumentTest {
protected:
    std::string Run(std::string const& command, std::string const& input = "",
                    std::string const& directory = "~") {
        std::ostringstream out;
        shell.Run(document.get(), command, input, directory, out);
        return out.str();
    }

    // Whether some process of the group is still alive (a zombie waiting for its parent is not).
    static bool GroupAlive(pid_t group) {
        for (auto const& entry : fs::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            // The name in brackets may itself contain spaces or brackets, so reading starts two
            // characters after the last closing one, at the state letter.
            std::string line;
            // Entries that are not processes, and processes that end during the walk, give no line
            // and are passed over.
            if (!std::getline(stat, line)) continue;
            // pid (name) state ppid pgrp ...
            std::istringstream fields(line.substr(line.rfind(')') + 2));
            char state = 0;
            pid_t parent = 0, pgrp = 0;
            fields >> state >> parent >> pgrp;
            if (pgrp == group && state != 'Z') return true;
        }
        return false;
    }

    Shell shell{std::chrono::milliseconds(20'000)};
};

TEST_F(Commands, RunTheTrimmedCommandWithTheInputOnStandardInput) {
    // The trailing carriage return must go, or the shell would hand it to tr as part of the second
    // range.
    EXPECT_EQ(Run("tr a-z A-Z\r ", "abc"), "ABC");
    // Both output streams arrive in one text, in the order written.
    EXPECT_EQ(Run("echo one; echo two >&2; echo three"), "one\ntwo\nthree\n");
    EXPECT_NE(Run("no-such-command-anywhere").find("not found"), std::string::npos);
    std::ostringstream home;
    shell.Run(document.get(), "pwd", home);
    // pwd ends its line with a newline, which is cut off before the paths are compared.
    EXPECT_EQ(fs::path(home.str().substr(0, home.str().size() - 1)), fs::canonical(g_get_home_dir()));
    fs::path const folder = fs::canonical(fs::temp_directory_path());
    EXPECT_EQ(Run("pwd", "", folder.string()), folder.string() + "\n");
}

TEST_F(Commands, FeedLargeInputWhileTheOutputDrains) {
    std::string input;
    // Over a mebibyte is more than a pipe normally holds. Writing it all before reading would
    // leave cat stuck on its full output and the caller stuck on its input.
    for (int i = 0; input.size() < 1024 * 1024; ++i) input += std::to_string(i) + "\n";
    std::string const output = Run("cat", input);
    EXPECT_EQ(output.size(), input.size());
    EXPECT_TRUE(output == input);
    // A command that reads none of its input still ends.
    EXPECT_EQ(Run("exec 0<&-; echo done", input), "done\n");
}

TEST_F(Commands, TwoThreadsRunTheirOwnProcesses) {
    std::string first, second;
    std::thread slow([&] { first = Run("sleep 0.3; cat", "one"); });
    std::thread quick([&] { second = Run("cat", "two"); });
    slow.join();
    quick.join();
    EXPECT_EQ(first, "one");
    EXPECT_EQ(second, "two");
}

TEST_F(Commands, ATimeOutKillsTheWholeGroupAndAnswersWhatCame) {
    Shell hasty(std::chrono::milliseconds(1000));
    std::ostringstream out;
    auto const start = std::chrono::steady_clock::now();
    // $$ prints the number of the shell, which the test then uses as the number of the process
    // group. The sleep far outlasts the one-second limit, and ending within 20 seconds shows it
    // was cut short.
    hasty.Run(document.get(), "echo $$; sleep 30", "", "~", out);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    pid_t const group = std::stoi(out.str());
    ASSERT_GT(group, 0);
    // The kill has been sent; give the kernel a bounded while to finish the processes.
    auto const limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GroupAlive(group) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(GroupAlive(group));
}

// Hears refusals as the program's trust question does.
class RefusalRecorder : public RefusedCommands {
public:
    void Refused(Hypertext const& document, std::string const& command) override {
        std::lock_guard guard(lock);
        // Only the address of the document is stored, for comparison.
        heard.emplace_back(&document, command);
    }
    std::mutex lock;
    std::vector<std::pair<Hypertext const*, std::string>> heard;
};

TEST_F(Commands, AnUntrustedDocumentRunsNothingAndTellsWhatItRefused) {
    auto recorder = std::make_shared<RefusalRecorder>();
    RefusedCommands::Install(recorder);
    fs::path const marker = fs::temp_directory_path() / "weft-shell-untrusted-marker";
    // A marker left by an earlier run would look like a command that had run.
    fs::remove(marker);
    document->SetTrusted(false);
    EXPECT_EQ(Run("touch '" + marker.string() + "'; echo ran"), "");
    std::ostringstream program;
    shell.RunProgram(document.get(), {"touch", marker.string()}, "", "~", program);
    EXPECT_FALSE(fs::exists(marker));
    std::ostringstream none;
    // Without a document nothing runs either, and this refusal is not recorded: the list below has
    // two entries.
    shell.Run(nullptr, "echo ran", none);
    EXPECT_EQ(none.str(), "");
    RefusedCommands::Install(nullptr);

    using Heard = std::pair<Hypertext const*, std::string>;
    // A refused program is reported as one text, its arguments joined by spaces.
    EXPECT_EQ(recorder->heard,
              (std::vector<Heard>{{document.get(), "touch '" + marker.string() + "'; echo ran"},
                                  {document.get(), "touch " + marker.string()}}));
}

TEST_F(Commands, ProgramsGetTheirArgumentsWithoutAShell) {
    std::ostringstream upper;
    shell.RunProgram(document.get(), {"tr", "a-z", "A-Z"}, "abc", "~", upper);
    EXPECT_EQ(upper.str(), "ABC");
    std::ostringstream literal;
    // A shell would have run the substitutions and expanded the star; here printf receives them as
    // plain characters.
    shell.RunProgram(document.get(), {"printf", "%s", "$(echo hi); `id` *"}, "", "~", literal);
    EXPECT_EQ(literal.str(), "$(echo hi); `id` *");
    std::ostringstream missing;
    shell.RunProgram(document.get(), {"no-such-program-anywhere"}, "", "~", missing);
    // With no shell to complain, a missing program leaves the output empty, unlike the "not found"
    // text of a missing command.
    EXPECT_EQ(missing.str(), "");
}

}  // namespace
}  // namespace weft
