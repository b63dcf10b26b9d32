#pragma once

#include <random>

namespace weft {

// The random choices of template elements: one engine per thread, so exports on two threads
// never share one, and a test can seed its own thread's engine.
class TemplateRandom {
public:
    static std::mt19937& Engine();
    static void Seed(unsigned seed) { Engine().seed(seed); }
};

}  // namespace weft
