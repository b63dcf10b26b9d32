/*
 * Gives each thread its own generator, seeded on first use.
 */
#include "export/ExportRandom.h"

namespace weft {

std::mt19937& ExportRandom() {
    thread_local std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace weft
