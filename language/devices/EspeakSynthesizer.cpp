#include "language/devices/EspeakSynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include "platform/Log.h"

namespace weft {

EspeakSynthesizer::~EspeakSynthesizer() {
    std::lock_guard guard(lock_);
    if (started_) espeak_Terminate();
}

bool EspeakSynthesizer::Started() const {
    if (!tried_) {
        tried_ = true;
        started_ = espeak_Initialize(AUDIO_OUTPUT_SYNCH_PLAYBACK, 0, nullptr, 0) > 0;
        if (!started_) platform::Log(platform::LogLevel::Warning, "Speech is not available");
    }
    return started_;
}

std::vector<std::string> EspeakSynthesizer::Voices() const {
    std::lock_guard guard(lock_);
    std::vector<std::string> voices;
    if (!Started()) return voices;
    for (espeak_VOICE const** voice = espeak_ListVoices(nullptr); voice != nullptr && *voice != nullptr;
         ++voice) {
        if ((*voice)->identifier != nullptr) voices.emplace_back((*voice)->identifier);
    }
    return voices;
}

std::string EspeakSynthesizer::DefaultVoice() const {
    return "en";
}

void EspeakSynthesizer::Say(std::string const& text, std::string const& voice) {
    std::lock_guard guard(lock_);
    if (!Started() || text.empty()) return;
    // A voice the engine does not know leaves the default one speaking.
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) espeak_SetVoiceByName(DefaultVoice().c_str());
    // Synchronous playback: the call returns once the text has been spoken.
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
}

}  // namespace weft
