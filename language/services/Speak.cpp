/*
 * Speaks queued texts on one background thread: callers append and return, while the thread takes
 * the front text and speaks it outside the lock. One mutex guards the queue, the synthesizer and
 * both flags. One condition variable serves the thread waiting for work and the callers waiting
 * for quiet, so every change wakes all of them. The queue is a function-local static, made on
 * first use, and its destructor joins the thread at program exit.
 */
#include "language/services/Speak.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "language/services/SpeechSynthesizer.h"
#include "platform/Log.h"

namespace weft {

namespace {

std::string Lowered(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The queue and the thread that speaks it, started with the first text.
class SpeechQueue {
public:
    // Texts still waiting are dropped, but one already being spoken runs to its end, since join
    // waits for it.
    ~SpeechQueue() {
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
            waiting_.clear();
        }
        changed_.notify_all();
        if (speaker_.joinable()) speaker_.join();
    }

    void Install(std::shared_ptr<SpeechSynthesizer> synthesizer) {
        std::lock_guard guard(lock_);
        synthesizer_ = std::move(synthesizer);
    }

    void Add(std::string const& text, std::string const& voice) {
        {
            std::lock_guard guard(lock_);
            if (stopping_) return;
            waiting_.push_back({text, voice});
            // Started under the lock, so two callers cannot both start a thread; Run waits for the
            // lock before it looks at the queue.
            if (!speaker_.joinable()) speaker_ = std::thread([this] { Run(); });
        }
        changed_.notify_all();
    }

    bool WaitUntilQuiet(std::chrono::milliseconds timeout) {
        std::unique_lock guard(lock_);
        // An empty queue is not enough: the text being spoken has already been taken off it, and
        // speaking_ stands for that one.
        return changed_.wait_for(guard, timeout, [this] { return waiting_.empty() && !speaking_; });
    }

private:
    struct Utterance {
        std::string text;
        std::string voice;
    };

    void Run() {
        std::unique_lock guard(lock_);
        for (;;) {
            changed_.wait(guard, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            Utterance next = std::move(waiting_.front());
            waiting_.pop_front();
            // This copy keeps the synthesizer alive through the unlocked call, even if Install
            // replaces it meanwhile.
            std::shared_ptr<SpeechSynthesizer> synthesizer = synthesizer_;
            speaking_ = true;
            guard.unlock();
            Say(synthesizer.get(), next);
            guard.lock();
            speaking_ = false;
            changed_.notify_all();
        }
    }

    static void Say(SpeechSynthesizer* synthesizer, Utterance const& utterance) {
        if (synthesizer == nullptr) return;
        // An exception that left the thread's function would end the whole program.
        try {
            synthesizer->Say(utterance.text, Speak::VoiceIdentifierForString(*synthesizer, utterance.voice));
        } catch (std::exception const& error) {
            platform::Log(platform::LogLevel::Warning, std::string("Speech failed: ") + error.what());
        } catch (...) {
            platform::Log(platform::LogLevel::Warning, "Speech failed");
        }
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Utterance> waiting_;
    std::shared_ptr<SpeechSynthesizer> synthesizer_;
    bool speaking_ = false;
    bool stopping_ = false;
    std::thread speaker_;
};

SpeechQueue& Queue() {
    static SpeechQueue queue;
    return queue;
}

}  // namespace

void Speak::Install(std::shared_ptr<SpeechSynthesizer> synthesizer) {
    Queue().Install(std::move(synthesizer));
}

void Speak::WithString(std::string const& text, std::string const& voice) {
    Queue().Add(text, voice);
}

std::string Speak::VoiceIdentifierForString(SpeechSynthesizer const& synthesizer, std::string const& name) {
    if (name.empty()) return synthesizer.DefaultVoice();
    std::string const wanted = Lowered(name);
    for (std::string const& voice : synthesizer.Voices()) {
        if (Lowered(voice).find(wanted) != std::string::npos) return voice;
    }
    return name;
}

bool Speak::WaitUntilQuiet(std::chrono::milliseconds timeout) {
    return Queue().WaitUntilQuiet(timeout);
}

}  // namespace weft
