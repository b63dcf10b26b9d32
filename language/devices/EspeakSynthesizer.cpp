/*
 * Speaks text through espeak-ng, found at run time and started by the first call that needs it.
 * Voices and Say take the lock and then ask Started, which tries the engine once and remembers the
 * outcome for the object's lifetime. The destructor shuts down only an engine that did start.
 */
#include "language/devices/EspeakSynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include "platform/Log.h"
#include "platform/OptionalLibrary.h"

namespace weft {

namespace {

// Expanded twice in Espeak, for the declarations and for the lookup, so both stay in step.
#define WEFT_ESPEAK_FUNCTIONS(X) \
    X(espeak_Initialize)         \
    X(espeak_Terminate)          \
    X(espeak_ListVoices)         \
    X(espeak_SetVoiceByName)     \
    X(espeak_Synth)              \
    X(espeak_Synchronize)

struct Espeak {
    WEFT_ESPEAK_FUNCTIONS(WEFT_LIBRARY_FUNCTION)
    void Find(platform::SharedLibrary& library) { WEFT_ESPEAK_FUNCTIONS(WEFT_FIND_LIBRARY_FUNCTION) }
};

Espeak const* Library() {
    static platform::OptionalLibrary<Espeak> const library("libespeak-ng.so.1", "Speech is not available");
    return library.Get();
}

}  // namespace

EspeakSynthesizer::~EspeakSynthesizer() {
    std::lock_guard guard(lock_);
    // started_ is true only when the library was found, so Library() is not null here.
    if (started_) Library()->espeak_Terminate();
}

bool EspeakSynthesizer::Started() const {
    if (!tried_) {
        tried_ = true;
        Espeak const* espeak = Library();
        // espeak_Initialize returns the sample rate, or a negative number on failure, hence the
        // test for more than 0.
        started_ =
            espeak != nullptr && espeak->espeak_Initialize(AUDIO_OUTPUT_SYNCH_PLAYBACK, 0, nullptr, 0) > 0;
        if (!started_ && espeak != nullptr)
            platform::Log(platform::LogLevel::Warning, "Speech is not available");
    }
    return started_;
}

std::vector<std::string> EspeakSynthesizer::Voices() const {
    std::lock_guard guard(lock_);
    std::vector<std::string> voices;
    if (!Started()) return voices;
    // The engine ends its array with a null pointer. The identifiers are copied because the array
    // belongs to the engine.
    for (espeak_VOICE const** voice = Library()->espeak_ListVoices(nullptr);
         voice != nullptr && *voice != nullptr; ++voice) {
        if ((*voice)->identifier != nullptr) voices.emplace_back((*voice)->identifier);
    }
    return voices;
}

std::string EspeakSynthesizer::DefaultVoice() const {
    return "en";
}

void EspeakSynthesizer::Say(std::string const& text, std::string const& voice) {
    // Held until the speech ends, so another Say or a Voices call waits for it.
    std::lock_guard guard(lock_);
    if (!Started() || text.empty()) return;
    // A voice the engine does not know leaves the default one speaking.
    Espeak const* espeak = Library();
    if (espeak->espeak_SetVoiceByName(voice.c_str()) != EE_OK)
        espeak->espeak_SetVoiceByName(DefaultVoice().c_str());
    // Synchronous playback: the call returns once the text has been spoken.
    espeak->espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                         nullptr);
    espeak->espeak_Synchronize();
}

}  // namespace weft
