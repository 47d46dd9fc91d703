/*
 * Runs the game binary through the shell and turns what it leaves behind into a GameRun. Stdout
 * comes through the pipe, while stderr goes to a temporary file that is read once the process has
 * ended and then deleted.
 */
#include "tests/app/RunGame.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace rt::test {

GameRun RunGame(const std::string& arguments, const std::string& shell) {
    static int runs = 0;
    // The process id and the counter keep the log names of parallel test programs and of repeated
    // runs apart.
    const std::filesystem::path err =
        std::filesystem::temp_directory_path() /
        ("railtop-run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".err");
    // System display and sound libraries leak at exit; our own code is leak-checked in-process.
    std::string cmd = shell + "; ASAN_OPTIONS=detect_leaks=0 '" RAILTOP_BINARY "' " + arguments + " 2>'" +
                      err.string() + "'";
    GameRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) out += buf.data();
    int status = pclose(pipe);
    // A shell ended by a signal has no exit code and reports -1, as does a failed popen.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The last line that opens with a brace counts, so text printed before it is skipped; the +1
    // below drops the newline.
    size_t brace = out.rfind("\n{");
    run.line =
        nlohmann::json::parse(brace == std::string::npos ? out : out.substr(brace + 1), nullptr, false);
    if (run.line.is_discarded()) run.line = nullptr;
    std::ifstream in(err);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(err);
    return run;
}

}  // namespace rt::test
