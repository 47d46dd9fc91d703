/*
 * Records each call as text, runs any matching action, then queues a reply that a later Poll hands
 * over. Call itself delivers no reply.
 */
#include "engine/host/DesktopHost.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace rt {

void DesktopHost::Call(std::string_view method, const std::vector<std::string>& args) {
    std::string line(method);
    if (!args.empty()) {
        line += '(';
        for (size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i];
        line += ')';
    }
    calls_.push_back(line);
    if (auto action = actions.find(method); action != actions.end()) action->second();

    // A delayed rule is tried first, so it also overrides the ordinary answer to a three-argument
    // query. Its delay counts from the last Poll: polled at 10 s, a 5 s delay falls due at 15 s.
    if (auto rule = delayed.find(method); rule != delayed.end()) {
        pending_.push_back({now_ + rule->second.seconds, rule->second.reply});
        LogInfo("host: ", line, " answers in ", rule->second.seconds, " s");
        return;
    }
    if (args.size() == 3) {
        auto answer = answers.find(method);
        pending_.push_back({now_, {args[0], args[1], answer != answers.end() ? answer->second : fallbackAnswer}});
        return;
    }
    LogInfo("host: ", line);
}

void DesktopHost::Poll(double now, std::vector<HostMessage>& out) {
    now_ = now;
    // In call order: answers due in the same frame arrive as they were asked.
    auto due = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.due <= now; });
    for (auto it = pending_.begin(); it != due; ++it) out.push_back(std::move(it->message));
    pending_.erase(pending_.begin(), due);
}

void DesktopHost::FinishPending() {
    // The messages still wait for the next Poll, which keeps their call order.
    for (Pending& p : pending_) p.due = 0;
}

}  // namespace rt
