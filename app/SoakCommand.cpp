// `nightward soak`: the monkey. Each life of the game runs in a child process that plays until
// it kills itself with SIGKILL at a random frame (or plays out the frames, or quits); after each
// life the soak checks that the store reopens soundly, then starts the next life on it.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "app/Commands.h"
#include "app/Monkey.h"
#include "app/SoakOptions.h"
#include "engine/core/Random.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneIndex.h"
#include "game/state/Keys.h"
#include "game/state/StoryData.h"

namespace app {

namespace {

constexpr const char* kProgram = "nightward soak";
// Bounds in frames for the drawn length of a life. The last life may be shorter, as it is cut to
// the frames left.
constexpr int64_t kShortestLife = 300;
constexpr int64_t kLongestLife = 8000;

// What the soak learnt of one life from the child's report lines.
struct LifeReport {
    std::set<int> scenes;
    std::set<int> stages;
    // The first failure the child reported; empty means it reported none.
    std::string failure;
    bool killed = false;
    bool quit = false;
    // Stays 0 unless the child sends a frames line; for a life killed as planned the soak counts
    // the planned length instead.
    int64_t frames = 0;
};

// Reads until every write end of the pipe is closed, so the parent must close its own copy first
// or this never returns. The text is gathered whole before it is split, because one read may end
// in the middle of a line.
LifeReport readReport(int fd) {
    LifeReport r;
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        pending.append(buffer, static_cast<size_t>(n));
    std::istringstream lines(pending);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string what;
        words >> what;
        int value = 0;
        // The number must follow the word, as in "scene 3"; a line without one adds nothing to the
        // set.
        if (what == "scene" && words >> value) r.scenes.insert(value);
        if (what == "stage" && words >> value) r.stages.insert(value);
        if (what == "frames") words >> r.frames;
        if (what == "killed") r.killed = true;
        if (what == "quit") r.quit = true;
        // Drops "fail" and the space after it, so "fail x y" gives "x y". Later fail lines do not
        // replace the first.
        if (what == "fail" && r.failure.empty()) r.failure = line.substr(5);
    }
    return r;
}

// Runs in the child: one life on the store, then the child ends (never returns).
[[noreturn]] void liveOnce(const SoakOptions& options, const engine::SceneIndex& index,
                           const std::string& store, uint32_t seed, int64_t frames, bool kill, int reportFd) {
    // The exit status is how the parent tells the endings apart: 0 for a life that ended well, 1
    // for a failed check, 2 for bad content.
    int code = 0;
    {
        // The inner block is needed because _Exit runs no destructors. monkey uses *prefs, so it
        // is declared after it and destroyed before it.
        std::unique_ptr<engine::Prefs> prefs = engine::Prefs::open(store);
        Monkey monkey(*prefs, index, seed, reportFd);
        const Monkey::End end = monkey.play(options.scene, frames, kill);
        if (end == Monkey::End::CheckFailed) code = 1;
        if (end == Monkey::End::ContentError) code = 2;
    }  // the store is closed (flushed) as a normal exit does
    ::close(reportFd);
    // Leaves without running exit handlers and without returning into soakCommand, where the child
    // would carry on with the parent's loop.
    std::_Exit(code);
}

// After a life: the file must open as a sound store of this game with a stage the game can set.
std::string checkStore(const std::string& store) {
    std::error_code ec;
    // Tested first, so a store set aside fails the life even if a readable one now stands in its
    // place.
    if (std::filesystem::exists(store + ".damaged", ec)) return "the store was set aside as damaged";
    // Having no store file counts as sound.
    if (!std::filesystem::exists(store, ec)) return {};
    std::vector<engine::PrefsEntry> entries;
    std::string error;
    if (!engine::Prefs::read(store, entries, error)) return "the store does not reopen: " + error;
    // Only the stage entry has its value checked, and both 0 and kLastStep are allowed; for other
    // entries it is enough that the file could be read.
    for (const engine::PrefsEntry& e : entries)
        if (e.key == game::Keys::Progressing &&
            (e.value.intValue < 0 || e.value.intValue > game::StoryData::kLastStep))
            return "the store holds stage " + std::to_string(e.value.intValue);
    return {};
}

// A set is sorted, so {4, 1} prints as "1 4"; an empty set prints as "none".
std::string listed(const std::set<int>& values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out.empty() ? "none" : out;
}

}  // namespace

int soakCommand(int argc, char** argv) {
    std::string error;
    const std::optional<SoakOptions> options = SoakOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n%s", kProgram, error.c_str(), SoakOptions::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(SoakOptions::usage(), stdout);
        return 0;
    }
    engine::SceneIndex index;
    engine::LoadError loadError;
    if (!index.load(options->indexPath, loadError)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, loadError.message().c_str());
        return 2;
    }
    // Declared outside the if so that the folder object lasts through all the lives, which share
    // the store inside it.
    std::optional<engine::TemporaryFolder> folder;
    std::string store = options->prefsPath;
    if (store.empty()) {
        folder.emplace("nightward-soak");
        if (!folder->valid()) {
            std::fprintf(stderr, "%s: cannot make a temporary folder for the store\n", kProgram);
            return 2;
        }
        store = folder->file("prefs.db");
    }

    // Each life takes two draws, first its length and then its seed. An extra draw, or a change of
    // order, would change the lives that a given seed produces.
    engine::Random lives(options->seed);
    std::set<int> scenes, stages;
    int64_t played = 0;
    int life = 0, kills = 0, quits = 0;
    std::string failure;
    bool badContent = false;
    while (played < options->frames && failure.empty()) {
        ++life;
        const int64_t left = options->frames - played;
        // With 1000 frames left and 5000 drawn, the life gets 1000. Its length then equals left,
        // so the next line turns the kill off and the last planned stretch is played out.
        const int64_t length = std::min<int64_t>(left, lives.uniformInt(kShortestLife, kLongestLife));
        const bool kill = options->kills && length < left;
        const auto seed = static_cast<uint32_t>(lives.uniformInt(0, 1 << 30));
        int fds[2];
        if (::pipe(fds) != 0) {
            std::fprintf(stderr, "%s: cannot make a pipe\n", kProgram);
            return 2;
        }
        // Text still buffered at the fork would be copied into the child and could be printed
        // twice.
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child < 0) {
            std::fprintf(stderr, "%s: cannot start the game\n", kProgram);
            return 2;
        }
        if (child == 0) {
            ::close(fds[0]);
            liveOnce(*options, index, store, seed, length, kill, fds[1]);
        }
        ::close(fds[1]);
        // The pipe is drained before waitpid; waiting first could hang both processes once the
        // child filled the pipe and blocked on a write.
        const LifeReport report = readReport(fds[0]);
        ::close(fds[0]);
        int status = 0;
        // A signal can interrupt waitpid, so it is called again until it returns the child.
        while (::waitpid(child, &status, 0) < 0) {
        }
        scenes.insert(report.scenes.begin(), report.scenes.end());
        stages.insert(report.stages.begin(), report.stages.end());
        // A SIGKILL alone is not enough: the child must also have reported it. One sent from
        // elsewhere, such as by the system when memory runs out, counts as a failure.
        const bool killedAsPlanned =
            kill && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && report.killed;
        const bool endedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // Set afresh for each life. The loop stops at the first failure, so afterwards it
        // describes the life that failed and decides between exit codes 2 and 1.
        badContent = WIFEXITED(status) && WEXITSTATUS(status) == 2;
        // The child's own reason comes first, since the exit status would say much less.
        if (!report.failure.empty())
            failure = report.failure;
        else if (!killedAsPlanned && !endedWell)
            failure = WIFSIGNALED(status)
                          ? "the game died of signal " + std::to_string(WTERMSIG(status))
                          : "the game ended with status " + std::to_string(WEXITSTATUS(status));
        const int64_t lived = killedAsPlanned ? length : report.frames;
        // Counting at least one frame makes the loop end even if life after life reports none.
        played += std::max<int64_t>(1, lived);
        kills += killedAsPlanned ? 1 : 0;
        quits += report.quit ? 1 : 0;
        // The store is checked only after a life that ended well, so an earlier failure keeps its
        // reason.
        if (failure.empty()) failure = checkStore(store);
        std::printf("life %d: %lld frames, %s; scenes %s; stages %s\n", life, static_cast<long long>(lived),
                    !report.failure.empty() ? "stopped by a failed check"
                    : killedAsPlanned       ? "ended by SIGKILL, the store reopened soundly"
                    : report.quit           ? "the game quit"
                                            : "played out",
                    listed(report.scenes).c_str(), listed(report.stages).c_str());
    }
    std::printf("%s: seed %u, %lld frames from scene %d in %d lives (%d ended by SIGKILL, %d quit)\n",
                kProgram, options->seed, static_cast<long long>(played), options->scene, life, kills, quits);
    std::printf("scenes reached: %s\nstages reached: %s\n", listed(scenes).c_str(), listed(stages).c_str());
    if (!failure.empty()) {
        std::printf("%s: FAILED in life %d: %s\n", kProgram, life, failure.c_str());
        return badContent ? 2 : 1;
    }
    return 0;
}

}  // namespace app
