/*
 * Asks the host about a settings entry at every enable and applies the answer when it comes back
 * as a message. The subclasses decide what follows the question and what an offered value does.
 */
#include "platform/HostPage.h"

#include "engine/host/HostSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace rt {

void HostPage::OnEnable() {
    // The object's name and the answer method tell the host where to reply, so the name must lead
    // back to this object.
    CallHost(world(), askMethod_, {gameObject().name, answerMethod_, TestValue});
    OnAsked();
}

void HostPage::OnHostMessage(std::string_view method, const std::string& value) {
    if (method != answerMethod_) return;
    if (value == "-1")
        Hide();
    else
        OnOffered(value);
}

void HostPage::Hide() {
    LogInfo("隐藏", gameObject().name);
    gameObject().SetActive(false);
}

void HostPageLink::Open() { CallHost(world(), openMethod_); }

void HostPageLink::OnAsked() {
    // Enabling happens repeatedly; a second listener would make one press open the page twice.
    if (FirstEnable) return;
    FirstEnable = true;
    if (auto* button = gameObject().GetComponent<Button>()) button->onClick.AddListener([this] { Open(); });
}

void EmailManager::OnAsked() {
    if (auto* button = gameObject().GetComponent<Button>()) button->SetEnabled(false);
}

void EmailManager::OnOffered(const std::string& mailbox) {
    if (EmailNum) EmailNum->text = std::string("客服邮箱：") + mailbox + kMailDomain;
}

}  // namespace rt
