#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace weft {

class SpeechSynthesizer;

// The one speech queue of the program: texts are spoken one after another in the order asked,
// each in its own voice, on a thread of the queue's own, so whoever asks never waits for the
// speech. Safe to call from any thread.
class Speak {
public:
    // The synthesizer that speaks from now on; with none, texts are dropped unspoken.
    static void Install(std::shared_ptr<SpeechSynthesizer> synthesizer);

    // Queues the text; voice names a voice as VoiceIdentifierForString reads it.
    static void WithString(std::string const& text, std::string const& voice);

    // No name gives the default voice; otherwise the first voice identifier that contains the
    // name, case ignored, else the name itself.
    static std::string VoiceIdentifierForString(SpeechSynthesizer const& synthesizer,
                                                std::string const& name);

    // Waits until every text asked for has been spoken, at most the time-out; answers whether
    // the queue became quiet.
    static bool WaitUntilQuiet(std::chrono::milliseconds timeout);
};

}  // namespace weft
