/*
 * Hands out one null document, made on the first call.
 */
#include "model/document/NoHypertext.h"

namespace weft {

NoHypertext* NoHypertext::Get() {
    // Never deleted, so it outlasts static destructors.
    static NoHypertext* const document = new NoHypertext();
    return document;
}

}  // namespace weft
