#pragma once

#include <string>
#include <vector>

namespace weft {

// A speech synthesizer with named voices. Only the speech queue calls it, from one thread.
class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;
    // The identifiers of the voices it can speak in.
    virtual std::vector<std::string> Voices() const = 0;
    virtual std::string DefaultVoice() const = 0;
    // Speaks the text in the voice; returns once it has been spoken.
    virtual void Say(std::string const& text, std::string const& voice) = 0;
};

}  // namespace weft
