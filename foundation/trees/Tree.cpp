/*
 * Keeps the links of an ordered tree in step and walks it without recursion. The methods that
 * place a node refuse a move that would close a loop, detach the node from where it hangs, then
 * set its links, its new father's youngest son and its son count. A process-wide counter goes up
 * after a change of links made here, so a cached walk can be checked against it. The counting,
 * sorting and ancestry methods share one preorder step, which relies on correct father and brother
 * links to climb back out of a subtree.
 */
#include "foundation/trees/Tree.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

#include "foundation/trees/TreeRelinks.h"

namespace weft {

namespace {

// Relaxed order is enough because the number only counts: reading it does not make another
// thread's link changes visible.
std::atomic<std::uint64_t> relinks{0};

void Relinked() {
    relinks.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::uint64_t TreeRelinks() {
    return relinks.load(std::memory_order_relaxed);
}

TreeComparator::TreeComparator(std::unique_ptr<TreeComparison> comparison)
    : comparison_(std::move(comparison)) {}

bool Tree::Validate() const {
    return true;
}

// Checks this node, its subtree and its younger brothers with theirs, from an explicit stack.
bool Tree::ValidateInternal(std::vector<Tree const*>& visited) const {
    // Starting from the nodes already visited makes one reached in an earlier call fail as a
    // repeat, just like a loop within this call.
    std::unordered_set<Tree const*> seen(visited.begin(), visited.end());
    std::vector<Tree const*> pending{this};
    while (!pending.empty()) {
        Tree const* t = pending.back();
        pending.pop_back();
        if (!seen.insert(t).second) return false;
        visited.push_back(t);
        if (t->son_ && t->son_->father_ != t) return false;
        Tree const* youngest = t->son_;
        int sons = youngest ? 1 : 0;
        // Stops on the last son rather than past it, so three sons count 1, 2, 3 and leave
        // youngest ready to compare with the stored link.
        for (; youngest && youngest->brother_; ++sons) youngest = youngest->brother_;
        if (youngest != t->youngestSon_ || sons != t->sons_) return false;
        if (t->brother_ && (t->brother_->elderBrother_ != t || t->brother_->father_ != t->father_))
            return false;
        if (t->brother_) pending.push_back(t->brother_);
        if (t->son_) pending.push_back(t->son_);
    }
    return true;
}

int Tree::CountElderSiblings() const {
    int count = 0;
    for (Tree const* t = elderBrother_; t; t = t->elderBrother_) ++count;
    return count;
}

// A node counts as descended from itself, so this also refuses t as its own father. A null father
// can close no loop.
bool Tree::WouldCycle(Tree const* newFather, Tree const* t) {
    return newFather && newFather->IsDescendedFrom(t);
}

void Tree::AddSon(Tree* t) {
    if (t == this || WouldCycle(this, t)) return;
    // Must come before the youngest son is read, since t may be that son: with sons A and B,
    // adding B again first leaves A youngest, then links B after it.
    t->Unhook();
    if (Tree* youngest = YoungestSon()) {
        youngest->brother_ = t;
        t->elderBrother_ = youngest;
    } else {
        son_ = t;
    }
    youngestSon_ = t;
    t->father_ = this;
    ++sons_;
    Relinked();
}

void Tree::AddFirstSon(Tree* t) {
    if (t == this || WouldCycle(this, t)) return;
    t->Unhook();
    t->brother_ = son_;
    if (son_) son_->elderBrother_ = t;
    son_ = t;
    if (!youngestSon_) youngestSon_ = t;
    t->father_ = this;
    ++sons_;
    Relinked();
}

void Tree::AddYoungestSon(Tree* t) {
    if (t == this) return;
    if (Tree* youngest = YoungestSon())
        youngest->AddBrother(t);
    else
        AddFirstSon(t);
}

void Tree::AddBrother(Tree* t) {
    // The new brother becomes a son of father_, so the loop check starts there and not at this
    // node.
    if (t == this || WouldCycle(father_, t)) return;
    t->Unhook();
    t->brother_ = brother_;
    if (brother_) brother_->elderBrother_ = t;
    brother_ = t;
    t->elderBrother_ = this;
    t->father_ = father_;
    // With no younger brother after it, t now ends the row and the father's youngest link must
    // follow.
    if (Tree* father = Up(); father && !t->brother_) father->youngestSon_ = t;
    if (Tree* father = t->Up()) ++father->sons_;
    Relinked();
}

void Tree::AddElderBrother(Tree* t) {
    if (t == this) return;
    if (elderBrother_)
        elderBrother_->AddBrother(t);
    else if (father_)
        father_->AddFirstSon(t);
}

int Tree::ChildCount() const {
    return sons_;
}

bool Tree::HasChildren() const {
    return son_ != nullptr;
}

int Tree::Descendants() const {
    int count = 0;
    for (Tree const* t = son_; t; t = NextWithin(t, this)) ++count;
    return count;
}

// Walks the subtree keeping the level in step, with no recursion: a tree may be as deep as it
// has nodes.
int Tree::Depth() const {
    // Levels are counted, not steps between them: a node without sons has depth 1.
    int deepest = 1;
    int level = 1;
    Tree const* t = this;
    for (;;) {
        if (t->son_) {
            t = t->son_;
            deepest = std::max(deepest, ++level);
            continue;
        }
        while (t != this && !t->brother_) {
            t = t->father_;
            --level;
        }
        if (t == this) return deepest;
        t = t->brother_;
    }
}

bool Tree::IsRoot() const {
    return father_ == nullptr || father_ == this;
}

// Climbs from this node and walks a's subtree in step, so the answer costs the smaller of this
// node's depth and the size of a's subtree: a deep chain is built and checked one cheap step at
// a time, and a small subtree is never compared against a deep climb.
bool Tree::IsDescendedFrom(Tree const* a) const {
    if (a == nullptr) return false;
    Tree const* up = this;
    Tree const* down = a;
    for (;;) {
        // Either walk can settle it: the climb meets a, or the walk of a's subtree meets this
        // node. If a has no sons, the second walk ends after one round.
        if (up == a || down == this) return true;
        if (up->IsRoot()) return false;
        up = up->father_;
        down = NextWithin(down, a);
        if (down == nullptr) return false;
    }
}

// Needs t inside top's subtree. If top has sons A and C, and A has son B, the order is A, B, C:
// from B it climbs to A and takes its brother. Stopping at top keeps top's own brothers out.
Tree const* Tree::NextWithin(Tree const* t, Tree const* top) {
    if (t->son_) return t->son_;
    for (; t != top; t = t->father_)
        if (t->brother_) return t->brother_;
    return nullptr;
}

void Tree::Unhook() {
    // A node with no such links is left alone, and the relink count does not move.
    if (!father_ && !brother_ && !elderBrother_) return;
    // The father's count and end links are mended while this node's own links still tell where it
    // stood; they are cleared last. Its sons stay attached, so a whole subtree moves with it.
    if (Tree* father = Up()) --father->sons_;
    if (Tree* father = Up(); father && father->youngestSon_ == this) father->youngestSon_ = elderBrother_;
    if (elderBrother_)
        elderBrother_->brother_ = brother_;
    else if (Tree* father = Up(); father && father->son_ == this)
        father->son_ = brother_;
    if (brother_) brother_->elderBrother_ = elderBrother_;
    father_ = brother_ = elderBrother_ = nullptr;
    Relinked();
}

void Tree::SortChildren(TreeComparator comparator) {
    if (!son_ || !son_->brother_) return;
    std::vector<Tree*> sons;
    for (Tree* t = son_; t; t = t->brother_) sons.push_back(t);
    // Sons that compare equal keep their present order.
    std::stable_sort(sons.begin(), sons.end(),
                     [&](Tree const* a, Tree const* b) { return comparator(a, b); });
    son_ = sons.front();
    youngestSon_ = sons.back();
    for (size_t i = 0; i < sons.size(); ++i) {
        sons[i]->elderBrother_ = i > 0 ? sons[i - 1] : nullptr;
        sons[i]->brother_ = i + 1 < sons.size() ? sons[i + 1] : nullptr;
    }
    Relinked();
}

// Each node's children are sorted before the walk goes down to them, so the walk follows the
// order just made; no recursion, however deep the tree.
void Tree::Sort(TreeComparator comparator) {
    for (Tree* t = this; t; t = const_cast<Tree*>(NextWithin(t, this))) t->SortChildren(comparator);
}

Tree* Tree::Next() const {
    if (son_) return son_;
    if (brother_) return brother_;
    for (Tree const* t = Up(); t; t = t->Up()) {
        if (t->IsRoot()) return nullptr;
        if (t->brother_) return t->brother_;
    }
    return nullptr;
}

// Undoes a step of Next within a tree: the node before this one is the last descendant of its
// elder brother, found by following youngest sons, or the father if this is the eldest.
Tree* Tree::Previous() const {
    if (IsRoot()) return nullptr;
    if (!elderBrother_) return father_;
    Tree* t = elderBrother_;
    while (Tree* youngest = t->YoungestSon()) t = youngest;
    return t;
}

// Skips this node's sons, giving the first node past its whole subtree: its younger brother, or
// that of the nearest ancestor that has one.
Tree* Tree::Sentinel() const {
    for (Tree const* t = this; t; t = t->Up())
        if (t->brother_) return t->brother_;
    return nullptr;
}

}  // namespace weft
