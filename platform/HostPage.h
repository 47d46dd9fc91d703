#pragma once

#include <string>

#include "engine/host/HostReceiver.h"
#include "engine/scene/Component.h"

namespace rt {

class Text;

// A settings entry whose page the host owns. Each time it is enabled it asks the host whether
// the page is offered; the answer "-1" hides the entry.
class HostPage : public Component, public HostReceiver {
public:
    std::string TestValue = "-1";

    void OnEnable() override;
    void OnHostMessage(std::string_view method, const std::string& value) override;

protected:
    HostPage(std::string askMethod, std::string answerMethod)
        : askMethod_(std::move(askMethod)), answerMethod_(std::move(answerMethod)) {}
    // The answer was not "-1".
    virtual void OnOffered(const std::string&) {}
    // After each question to the host.
    virtual void OnAsked() = 0;
    void Hide();

private:
    std::string askMethod_;
    std::string answerMethod_;
};

// An entry that opens a host page when pressed.
class HostPageLink : public HostPage {
public:
    bool FirstEnable = false;

    void Open();

protected:
    HostPageLink(std::string askMethod, std::string answerMethod, std::string openMethod)
        : HostPage(std::move(askMethod), std::move(answerMethod)), openMethod_(std::move(openMethod)) {}
    // The button gets its listener at the first enable only.
    void OnAsked() override;

private:
    std::string openMethod_;
};

class PolicyManager final : public HostPageLink {
public:
    PolicyManager() : HostPageLink("SetPolicy", "setPolicy", "Policy") {}
    void Policy() { Open(); }
};

class MoreGameManager final : public HostPageLink {
public:
    MoreGameManager() : HostPageLink("SetMoreGame", "setMoreGame", "MoreGame") {}
    void MoreGame() { Open(); }
};

class ZhuxiaoManager final : public HostPageLink {
public:
    ZhuxiaoManager() : HostPageLink("SetZhuxiao", "setZhuxiao", "Zhuxiao") {}
    void Zhuxiao() { Open(); }
};

// The support address: only shown, never pressed.
class EmailManager final : public HostPage {
public:
    static constexpr const char* kMailDomain = "@railtop.games";

    Text* EmailNum = nullptr;

    EmailManager() : HostPage("SetEmail", "setEmail") {}

protected:
    void OnOffered(const std::string& mailbox) override;
    void OnAsked() override;
};

}  // namespace rt
