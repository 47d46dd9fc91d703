#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace rt {

// A self-signed certificate for 127.0.0.1, made for one test run, and its PEM file.
class TestCertificate {
public:
    TestCertificate();
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    const std::string& PemFile() const { return pemFile_; }
    void* cert() const { return cert_; }  // X509*
    void* key() const { return key_; }    // EVP_PKEY*

private:
    void* cert_ = nullptr;
    void* key_ = nullptr;
    std::string pemFile_;
};

// A real HTTPS server on a free loopback port, with its own certificate; handlers are added
// on server() before Start(). Every request's target is recorded.
class TestHttpsServer {
public:
    TestHttpsServer();
    ~TestHttpsServer();

    httplib::SSLServer& server() { return *server_; }
    void Start();
    std::string Url(std::string_view target) const;
    const std::string& CaFile() const { return certificate_.PemFile(); }
    int Port() const { return port_; }
    std::vector<std::string> Targets() const;
    // True once the server is stopping: slow handlers end then.
    bool Stopping() const { return stopping_; }
    // Sleeps up to `seconds`, less if the server stops.
    void Nap(double seconds) const;

private:
    TestCertificate certificate_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
};

// A bare TCP listener on a free loopback port that accepts and then either says nothing (the
// connection stays open) or resets the connection at once.
class TestTcpServer {
public:
    enum class Mode { Silent, Reset };
    explicit TestTcpServer(Mode mode);
    ~TestTcpServer();
    std::string Url(std::string_view target) const;

private:
    void Run();

    Mode mode_;
    int port_ = 0;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::vector<int> open_;
    std::thread thread_;
};

}  // namespace rt
