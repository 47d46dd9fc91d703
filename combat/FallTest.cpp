/*
 * Handles landing contacts: it climbs from the touching part to its direct parent, and acts only
 * when that carries the Npc tag.
 */
#include "combat/FallTest.h"

#include "combat/Npc.h"
#include "engine/scene/GameObject.h"

namespace rt {

void FallTest::OnCollisionEnter(GameObject& other) {
    Transform* parent = other.transform.Parent();
    if (!parent || parent->gameObject().tag != "Npc") return;
    GameObject& body = parent->gameObject();
    if (auto* npc = body.GetComponent<Npc>()) npc->Fell();
    body.transform.SetParent(&transform());
}

}  // namespace rt
