#pragma once

#include <cstddef>

namespace rt {

class Npc;
class NpcLine;

// An enemy's entry in a line: links to its neighbours and the line it is in (none when out).
struct NpcNode {
    Npc* prev = nullptr;  // nearer the fighter
    Npc* next = nullptr;
    NpcLine* line = nullptr;
};

// One line of active enemies, front (nearest the fighter) first. Intrusive: every enemy carries
// its own node, so lining up and leaving never allocate.
class NpcLine final {
public:
    Npc* front() const { return front_; }
    Npc* back() const { return back_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool contains(const Npc& npc) const;

    void push_back(Npc& npc);
    void push_front(Npc& npc);
    // Takes the enemy out of this line; nothing when it is not in it.
    void remove(Npc& npc);
    void pop_front() {
        if (front_) remove(*front_);
    }
    void pop_back() {
        if (back_) remove(*back_);
    }

private:
    Npc* front_ = nullptr;
    Npc* back_ = nullptr;
    size_t size_ = 0;
};

}  // namespace rt
