/*
 * Links and unlinks enemies through the node each one carries; the node's line pointer alone
 * decides membership, so an enemy is in one line at most.
 */
#include "combat/NpcLine.h"

#include "combat/Npc.h"

namespace rt {

bool NpcLine::contains(const Npc& npc) const { return npc.node.line == this; }

void NpcLine::push_back(Npc& npc) {
    // Must come before back_ is read: re-adding the current back would otherwise link it to
    // itself.
    if (npc.node.line) npc.node.line->remove(npc);
    npc.node = {back_, nullptr, this};
    if (back_) back_->node.next = &npc;
    else front_ = &npc;
    back_ = &npc;
    ++size_;
}

void NpcLine::push_front(Npc& npc) {
    if (npc.node.line) npc.node.line->remove(npc);
    npc.node = {nullptr, front_, this};
    if (front_) front_->node.prev = &npc;
    else back_ = &npc;
    front_ = &npc;
    ++size_;
}

void NpcLine::remove(Npc& npc) {
    if (npc.node.line != this) return;
    NpcNode& n = npc.node;
    if (n.prev) n.prev->node.next = n.next;
    else front_ = n.next;
    if (n.next) n.next->node.prev = n.prev;
    else back_ = n.prev;
    n = {};
    --size_;
}

}  // namespace rt
