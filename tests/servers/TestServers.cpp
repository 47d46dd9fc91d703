/*
 * Provides local servers that tests can reach over real sockets, with a throwaway certificate to
 * verify them by. TestHttpsServer is built first, then given its handlers, then started; a thread
 * of its own accepts connections, and the mutex guards the list of targets that handler threads
 * add to. TestTcpServer starts at once and never speaks TLS, although its address says https. Both
 * raise a stopping flag before joining their thread.
 */
#include "tests/servers/TestServers.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace rt {

namespace {

// The certificate stands as both issuer and subject, since it signs itself. X509_add_ext stores a
// copy, so the extension made here is freed here.
void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("test certificate: bad extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Port 0 lets the system pick a free one, and getsockname reads back which. Since the socket
// already listens on return, clients can connect before anyone calls accept.
int LoopbackListener(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
        throw std::runtime_error("test server: no loopback port");
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

TestCertificate::TestCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("test certificate: OpenSSL failed");
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert, 2);
    static int serial = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    // Starting a minute in the past keeps a check made right after creation inside the validity
    // period.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    // CA:TRUE lets a client load this same certificate as its trust root. The alternative name is
    // needed because clients match an IP address against that entry.
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    if (!X509_sign(cert, key, EVP_sha256())) throw std::runtime_error("test certificate: signing failed");
    cert_ = cert;
    key_ = key;

    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the file must be written before BIO_free.
    long size = BIO_get_mem_data(bio, &data);
    static int files = 0;
    // The process id separates test programs running at the same time, and the counter separates
    // certificates within one.
    pemFile_ = (std::filesystem::temp_directory_path() /
                ("railtop-test-ca-" + std::to_string(getpid()) + "-" + std::to_string(files++) + ".pem"))
                   .string();
    std::ofstream(pemFile_, std::ios::binary).write(data, size);
    BIO_free(bio);
}

TestCertificate::~TestCertificate() {
    X509_free(static_cast<X509*>(cert_));
    EVP_PKEY_free(static_cast<EVP_PKEY*>(key_));
    std::error_code ec;
    std::filesystem::remove(pemFile_, ec);
}

// certificate_ is declared before server_, so it is ready when the server takes its certificate
// and key.
TestHttpsServer::TestHttpsServer()
    : server_(std::make_unique<httplib::SSLServer>(static_cast<X509*>(certificate_.cert()),
                                                   static_cast<EVP_PKEY*>(certificate_.key()))) {
    // With one request per connection, a client that keeps its connection open does not occupy a
    // handler thread.
    server_->set_keep_alive_max_count(1);
    // Runs before a route is looked up, so targets that end in a 404 are recorded too. Unhandled
    // lets the normal routing go on.
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(mutex_);
        targets_.push_back(req.target);
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

TestHttpsServer::~TestHttpsServer() {
    // The flag goes up first so that napping handlers return; otherwise the join would wait for
    // them.
    stopping_ = true;
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void TestHttpsServer::Start() {
    // Binding happens on the caller's thread, so Url and Port give the real number as soon as
    // Start returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test server: no loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string TestHttpsServer::Url(std::string_view target) const {
    return "https://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

// Returns a copy made under the lock, as requests may still be adding to the list.
std::vector<std::string> TestHttpsServer::Targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

void TestHttpsServer::Nap(double seconds) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopping_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// port_ is declared before listener_, so its default of 0 is set before LoopbackListener writes
// the real port; the other order would wipe it out.
TestTcpServer::TestTcpServer(Mode mode) : mode_(mode), listener_(LoopbackListener(port_)) {
    thread_ = std::thread([this] { Run(); });
}

TestTcpServer::~TestTcpServer() {
    stopping_ = true;
    // After the join no other thread touches open_, which is why it needs no lock.
    thread_.join();
    for (int fd : open_) close(fd);
    close(listener_);
}

std::string TestTcpServer::Url(std::string_view target) const {
    return "https://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

void TestTcpServer::Run() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The short timeout makes the loop look at the stopping flag about every 20 ms.
        if (poll(&p, 1, 20) <= 0) continue;
        int fd = accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        if (mode_ == Mode::Reset) {
            linger hard{1, 0};  // closing with a zero linger sends a reset
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            close(fd);
        } else {
            // Held open without a word until the destructor closes it.
            open_.push_back(fd);
        }
    }
}

}  // namespace rt
