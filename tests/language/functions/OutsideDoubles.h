#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "language/services/NoteExporter.h"
#include "language/services/SoundPlayer.h"
#include "language/services/SpeechSynthesizer.h"
#include "model/nodes/Node.h"

namespace weft::test {

// Records what it is asked to say. While held, it keeps the first text it is given unfinished
// until released (at most a few seconds), as a synthesizer busy speaking would.
class RecordingSynthesizer : public SpeechSynthesizer {
public:
    using Spoken = std::vector<std::pair<std::string, std::string>>;

    std::vector<std::string> Voices() const override { return {"gmw/en-US", "roa/fr", "Alex"}; }
    std::string DefaultVoice() const override { return "gmw/en-US"; }

    void Say(std::string const& text, std::string const& voice) override {
        std::unique_lock guard(lock_);
        started_ = true;
        changed_.notify_all();
        changed_.wait_for(guard, std::chrono::seconds(10), [this] { return !held_; });
        spoken_.emplace_back(text, voice);
    }

    void Hold() {
        std::lock_guard guard(lock_);
        held_ = true;
    }
    void Release() {
        {
            std::lock_guard guard(lock_);
            held_ = false;
        }
        changed_.notify_all();
    }
    // Whether speaking has begun, waiting a few seconds at most.
    bool WaitUntilSpeaking() {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(10), [this] { return started_; });
    }
    Spoken Said() const {
        std::lock_guard guard(lock_);
        return spoken_;
    }

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    bool held_ = false;
    bool started_ = false;
    Spoken spoken_;
};

class RecordingSoundPlayer : public SoundPlayer {
public:
    void Play(std::string const& name) const override {
        std::lock_guard guard(lock_);
        played_.push_back(name);
    }
    std::vector<std::string> Played() const {
        std::lock_guard guard(lock_);
        return played_;
    }

private:
    mutable std::mutex lock_;
    mutable std::vector<std::string> played_;
};

// Exports a note as its name and the template's, with white space around.
class NamingExporter : public NoteExporter {
public:
    std::string Export(Node const* note, Node const* templateNote) const override {
        return "\n  " + note->Name() + " through " + templateNote->Name() + " \n";
    }
};

}  // namespace weft::test
