#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace weft {

class Hypertext;
class Node;

// A document's agent updates: each call walks on from where the last one stopped, round the
// notes in outline order, running each agent's pass and every other note's update step, for
// one time slice. Called on the document's work queue, so two calls never overlap; the main
// thread only moves the cursor off notes that leave the document.
class AgentManager {
public:
    static constexpr double kMaxTimeInterval = 0.01;
    // A progress notice is posted for one plain note in this many.
    static constexpr int kNotifyEvery = 10;

    AgentManager() = default;
    AgentManager(AgentManager const&) = delete;
    AgentManager& operator=(AgentManager const&) = delete;
    virtual ~AgentManager() = default;

    // One time slice of updates; all updates every note at once instead.
    virtual void Update(Hypertext* document, bool all);
    // Every note at once, even while this document's updates are off.
    virtual void UpdateNow(Hypertext* document);
    virtual void UpdateAll(Hypertext* document);
    virtual void UpdateOne(Hypertext* document);
    virtual void Update(Node* note);
    // This document's switch.
    virtual bool IsEnabled() const { return enabled_; }
    virtual void Enable(bool flag) { enabled_ = flag; }
    // A note leaves the document: the cursor moves off it and what lies inside it.
    virtual void Deleting(Node const* note);
    virtual void Reset();
    // Whether the notes' outline order must be numbered again before a slice: only once the
    // tree may have changed since the last numbering, told by the count of the tree's
    // exclusive holds then, which the caller gives; numbering a large document every second
    // was most of what an idle program did.
    bool NeedsNumbering(std::uint64_t holds);
    virtual void SetMaxTimeInterval(double seconds) { maxTimeInterval_ = seconds; }
    virtual double MaxTimeInterval() const { return maxTimeInterval_; }
    virtual bool NotifyWhenUpdating(Node const* note) const;

    // The switch for the agents of every document.
    static bool Enabled() { return sEnabled; }
    static void EnableAll(bool flag) { sEnabled = flag; }
    static std::string AgentNotification();

private:
    // The note to update next, none when the document is empty; the caller holds the tree.
    Node* Advance(Hypertext* document);
    // Under the cursor lock, with the tree held.
    void Next(Hypertext* document);
    void NotifyObservers(Hypertext* document, Node const* note);

    static inline std::atomic<bool> sEnabled{true};
    // Shared by every document, so plain notes are thinned out across them.
    static inline std::atomic<int> sCount{0};

    std::atomic<bool> enabled_{true};
    std::atomic<double> maxTimeInterval_{kMaxTimeInterval};
    // Taken after the document's structure lock, never before it.
    mutable std::mutex cursorLock_;
    Node* cursor_ = nullptr;
    // The cursor stands before a note that left: the next step moves on first.
    bool stale_ = false;
    // The count of exclusive holds the last numbering saw; none yet.
    std::optional<std::uint64_t> numberedAt_;
};

// Turns the agents of every document off for a scope and restores the previous setting.
class StDisableAgents {
public:
    StDisableAgents() : saved_(AgentManager::Enabled()) { AgentManager::EnableAll(false); }
    ~StDisableAgents() { AgentManager::EnableAll(saved_); }
    StDisableAgents(StDisableAgents const&) = delete;
    StDisableAgents& operator=(StDisableAgents const&) = delete;

private:
    bool saved_;
};

}  // namespace weft
