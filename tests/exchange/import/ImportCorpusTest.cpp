// Real files of other projects, where they are kept beside this one: each is pasted as text
// and dropped as a file through the import manager without a crash or a hang. A format whose
// folder is missing is passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "exchange/import/ImportManager.h"
#include "exchange/import/PasteboardKinds.h"
#include "tests/exchange/import/FakeImportSource.h"
#include "tests/exchange/readers/ImportFixture.h"

namespace weft::test {
namespace {

namespace fs = std::filesystem;

class ImportCorpus : public ImportTest {
protected:
    void Paste(std::string const& kind, std::string const& text) {
        FakeImportSource source = FakeImportSource::Of({{kind, text}});
        Node* untitled = Node::Create("untitled", document->Root());
        ImportManager(source, untitled, document->Root()).Import();
    }
};

TEST_F(ImportCorpus, EveryFileIsPastedAndDroppedWithoutACrash) {
    int imported = 0;
    for (char const* format : {"opml", "ris", "rtf", "tsv", "vcard", "calendar", "pdf", "webarchive", "images"}) {
        fs::path const folder = fs::path(WEFT_IMPORT_CORPUS_DIR) / format / "files";
        std::error_code error;
        if (!fs::is_directory(folder, error)) continue;
        for (auto const& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            Paste(PasteboardKinds::kPlainText, bytes.str());
            Paste(format == std::string("rtf") ? PasteboardKinds::kRTF : PasteboardKinds::kCalendar, bytes.str());
            Paste(PasteboardKinds::kFileURL, "file://" + entry.path().string());
            ++imported;
        }
    }
    std::cout << "imported " << imported << " corpus files\n";
}

}  // namespace
}  // namespace weft::test
