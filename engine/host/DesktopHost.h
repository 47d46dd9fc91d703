#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/host/Host.h"

namespace rt {

// The host when the game runs on a desktop: it answers from a table of rules and logs every
// other call. A delayed answer stands in for something the host shows first (a video).
class DesktopHost final : public Host {
public:
    // `method` is answered with `reply` after `seconds` of real time.
    struct DelayedAnswer {
        HostMessage reply;
        double seconds = 0;
    };
    // A query call passes (reply object, reply method, fallback); it is answered with the
    // configured value for the method, or with `fallbackAnswer`.
    std::map<std::string, DelayedAnswer, std::less<>> delayed;
    std::map<std::string, std::string, std::less<>> answers;
    std::string fallbackAnswer = "-1";
    // Calls the desktop carries out itself (quitting), besides logging them.
    std::map<std::string, std::function<void()>, std::less<>> actions;

    void Call(std::string_view method, const std::vector<std::string>& args) override;
    void Poll(double now, std::vector<HostMessage>& out) override;

    // Every call so far, "method" or "method(a,b,c)": what a test or a log reader checks.
    const std::vector<std::string>& Calls() const { return calls_; }
    // Makes every pending delayed answer due now (a test does not wait for a video).
    void FinishPending();
    size_t PendingCount() const { return pending_.size(); }

private:
    struct Pending {
        double due = 0;
        HostMessage message;
    };
    std::vector<Pending> pending_;
    std::vector<std::string> calls_;
    double now_ = 0;
};

}  // namespace rt
