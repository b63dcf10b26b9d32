// A document of many notes written to a temporary file and opened as the program opens files:
// large enough for the reader to show its loading placard.
#pragma once

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "app/document/KlxDocument.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/support/TestSupport.h"

namespace weft::test {

struct LargeDocument {
    std::string path;
    std::size_t bytes = 0;
};

// Three thousand notes under the root.
inline LargeDocument WriteLargeDocument() {
    std::string notes;
    for (int i = 0; i < 3000; ++i)
        notes += "<item ID=\"" + std::to_string(100 + i) +
                 "\" Creator=\"me\" ><attribute name=\"Name\" >Note " + std::to_string(i) +
                 "</attribute></item>\n";
    std::string const text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<kelpforge version=\"2\" >\n"
        "<item ID=\"99\" Creator=\"me\" >" +
        notes + "</item></kelpforge>\n";
    LargeDocument written{(TemporaryFolder() / "Large.klx").string(), text.size()};
    std::ofstream(written.path) << text;
    return written;
}

// Reads the file on the reader thread and waits on the main loop for the document; none when
// it did not arrive in time.
inline std::shared_ptr<KlxDocument> OpenInBackgroundAndWait(std::string const& path,
                                                            std::chrono::seconds patience) {
    std::shared_ptr<KlxDocument> opened;
    bool done = false;
    KlxDocument::OpenInBackground(path, std::string(KlxDocument::typeForContentsOfURL(path)),
                                  std::make_shared<FakeKeyring>(),
                                  [&](std::shared_ptr<KlxDocument> document, KlxReadError) {
                                      opened = std::move(document);
                                      done = true;
                                  });
    if (!PumpMainLoopUntil([&done] { return done; }, patience)) return nullptr;
    return opened;
}

}  // namespace weft::test
