/*
 * Runs the service binary as a child process for the length of a test and learns where it listens.
 * The constructor makes a temporary folder, writes the certificate and key into it, forks, and
 * reads the child's stderr until the line naming the port turns up. Stop ends the child first and
 * deletes the folder after, and both the destructor and a start that names no port go through it.
 */
#include "tests/servers/BoardProcess.h"

#include <openssl/pem.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace rt {

namespace {

// The object comes untyped, as TestCertificate hands it out, so `key` must tell its real type: the
// casts are unchecked. The private key is written with no cipher, so it can be read without a
// passphrase.
void WritePem(const std::filesystem::path& path, void* object, bool key) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("board: cannot write " + path.string());
    bool ok =
        key ? PEM_write_PrivateKey(f, static_cast<EVP_PKEY*>(object), nullptr, nullptr, 0, nullptr, nullptr)
            : PEM_write_X509(f, static_cast<X509*>(object));
    std::fclose(f);
    if (!ok) throw std::runtime_error("board: cannot write " + path.string());
}

}  // namespace

BoardProcess::BoardProcess(const std::string& binary) {
    // mkdtemp replaces the X's in place, so this must be a writable string; afterwards it holds
    // the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "railtop-board-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("board: no temporary folder");
    dir_ = pattern;
    WritePem(dir_ / "cert.pem", certificate_.cert(), false);
    WritePem(dir_ / "key.pem", certificate_.key(), true);

    std::vector<std::string> args{binary,
                                  "--store",
                                  "sqlite:" + (dir_ / "board.db").string(),
                                  "--host",
                                  "127.0.0.1",
                                  "--port",
                                  "0",
                                  "--threads",
                                  "4",
                                  "--cert",
                                  (dir_ / "cert.pem").string(),
                                  "--key",
                                  (dir_ / "key.pem").string()};
    // These pointers lead into the strings of args, which must stay unchanged until execv; the
    // null ends the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("board: no pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("board: fork failed");
    if (pid_ == 0) {
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // While the parent held its own write end, read would never report the end of the output if
    // the child died early.
    close(out[1]);
    // The service names its port in its first line; give it ten seconds.
    std::string said;
    const std::regex serving(R"(serving https://127\.0\.0\.1:(\d+))");
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::smatch m;
    while (std::chrono::steady_clock::now() < end && !std::regex_search(said, m, serving)) {
        pollfd p{out[0], POLLIN, 0};
        // Waiting in slices of 100 ms lets the loop check its deadline even when the child prints
        // nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[256];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        said.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);  // later lines go nowhere; the service ignores SIGPIPE
    if (!std::regex_search(said, m, serving)) {
        Stop();
        throw std::runtime_error("board: the service did not start: " + said);
    }
    port_ = std::stoi(m[1]);
}

BoardProcess::~BoardProcess() { Stop(); }

void BoardProcess::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Up to 300 waits of 10 ms give the service about three seconds to end by itself.
        for (int i = 0; i < 300 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // If the loop has already reaped the child, this returns -1 rather than 0, so no signal
        // goes to a process id that is no longer ours.
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    std::error_code ignored;
    // The error_code form does not throw on a failed removal, which matters because the destructor
    // runs this.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    dir_.clear();
}

}  // namespace rt
