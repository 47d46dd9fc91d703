#pragma once

#include <filesystem>
#include <string>

#include "tests/servers/TestServers.h"

namespace rt {

// The real leaderboard service (the railtop-board binary at `binary`) on a free loopback port,
// serving HTTPS with a certificate made for the run and keeping an SQLite store in a fresh
// temporary folder. Stopped, and its folder removed, when this ends.
class BoardProcess {
public:
    explicit BoardProcess(const std::string& binary);
    ~BoardProcess();
    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;

    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
    const std::string& CaFile() const { return certificate_.PemFile(); }

private:
    void Stop();

    TestCertificate certificate_;
    std::filesystem::path dir_;
    int pid_ = -1;
    int port_ = 0;
};

}  // namespace rt
