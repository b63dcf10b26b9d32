#pragma once

// The documents the agent and rule benchmarks pass over: notes spread over 100 containers under
// the root, in a document with the plain services and the action language installed.
#include <memory>
#include <string>
#include <vector>

#include "language/Language.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "platform/MainQueue.h"

namespace bench {

inline std::unique_ptr<weft::Hypertext> LanguageDocument() {
    weft::platform::AdoptMainThread();
    weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
    weft::InstallLanguage();
    return std::make_unique<weft::Hypertext>();
}

// Makes the notes, in the caller's batch of changes so they are not delivered one by one, and
// hands each to touch with its number.
template <typename Touch>
void MakeContainedNotes(weft::Hypertext* document, int notes, Touch touch) {
    weft::NodeMaker maker(document);
    std::vector<weft::Node*> containers;
    for (int c = 0; c < 100; ++c)
        containers.push_back(maker.Make("Container " + std::to_string(c), document->Root(), nullptr, 0, 0));
    for (int i = 0; i < notes; ++i) touch(maker.Make("Note " + std::to_string(i), containers[i % 100], nullptr, 0, 0), i);
}

}  // namespace bench
