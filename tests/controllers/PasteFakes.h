#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controllers/Pasteboard.h"
#include "exchange/import/Importer.h"
#include "exchange/import/ImportSource.h"
#include "formats/document/Clipping.h"
#include "model/nodes/Node.h"

namespace weft::test {

// A general pasteboard whose reads wait until the test delivers them.
class FakePasteboard : public Pasteboard {
public:
    void clearAndWrite(PasteboardData const& item) override {
        ++writes;
        held = item;
    }
    std::vector<std::string> types() const override { return held.Types(); }
    void read(std::function<void(PasteboardData const&)> done) override { reads.push_back(std::move(done)); }

    // Answers the reads asked for so far with what the pasteboard holds.
    void deliver() {
        auto waiting = std::move(reads);
        reads.clear();
        for (auto& done : waiting) done(held);
    }

    PasteboardData held;
    int writes = 0;
    std::vector<std::function<void(PasteboardData const&)>> reads;
};

// Imports plain text only: the text names the target note. It can be told to make no note.
class TextImporter : public Importer {
public:
    TextImporter(ImportSource& source, Node* target, bool dontCreate)
        : source_(source), target_(target), dontCreate_(dontCreate) {}
    bool CanPaste() const override { return source_.has(Clipping::kTextType); }
    void AllowAdornments(bool flag) override { allowed = flag; }
    bool Import() override {
        auto text = source_.stringForType(Clipping::kTextType);
        if (!text || target_ == nullptr) return false;
        target_->SetName(*text);
        return true;
    }
    NodeVector Targets() const override { return target_ != nullptr ? NodeVector(target_) : NodeVector(); }
    bool DontCreate() const override { return dontCreate_; }

    bool allowed = false;

private:
    ImportSource& source_;
    Node* target_;
    bool dontCreate_;
};

// Installs the fake pasteboard and the text importer for a test's length.
class StPasteFakes {
public:
    StPasteFakes() {
        Pasteboard::SetGeneral(pasteboard);
        Importer::Install([this](ImportSource& source, Node* target, Node*) {
            sourceAllowedAdornments = source.allowAdornments();
            return std::make_unique<TextImporter>(source, target, dontCreate);
        });
    }
    ~StPasteFakes() {
        Pasteboard::SetGeneral(nullptr);
        Importer::Install(nullptr);
    }
    StPasteFakes(StPasteFakes const&) = delete;
    StPasteFakes& operator=(StPasteFakes const&) = delete;

    std::shared_ptr<FakePasteboard> pasteboard = std::make_shared<FakePasteboard>();
    bool dontCreate = false;
    bool sourceAllowedAdornments = false;
};

}  // namespace weft::test
