/*
 * Seeds a thread's engine from random_device when that thread first needs it.
 */
#include "export/TemplateRandom.h"

namespace weft {

std::mt19937& TemplateRandom::Engine() {
    thread_local std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace weft
