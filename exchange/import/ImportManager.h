#pragma once

#include <functional>
#include <string>

#include "exchange/import/Importer.h"
#include "model/collections/NodeVector.h"

namespace weft {

class Importable;
class ImportSource;
class Node;
class NodeText;

// Turns what is pasted or dropped onto a view into notes. The caller has made the target, a
// note "untitled" at the point of the paste or drop; the manager fills it from the source,
// makes a sibling "new" after it for each further item, and reports the notes and whether the
// import found nothing worth a note. Lives for one paste or drop, on the main thread.
class ImportManager : public Importer {
public:
    ImportManager(ImportSource& source, Node* target, Node* parent);
    // The maker the program installs.
    static Importer::Maker Maker();

    bool DontCreate() const override { return dontCreate_; }
    bool Import() override;
    void AllowAdornments(bool flag) override { allowAdornments_ = flag; }
    bool AllowAdornments() const { return allowAdornments_; }
    // The source holds a kind a paste can import; file URLs and record managers' records
    // alone do not count.
    bool CanPaste() const override;
    NodeVector Targets() const override { return targets_; }
    // The note becomes the target and the only note made.
    void ReplaceTargetWith(Node* note);
    // Plain text no reader claimed: the target's text, unless it holds rich text.
    void ImportStructuredText(std::string const& text);
    // A name for a note out of the start of its text.
    std::string ChooseName(std::string const& text) const;

private:
    void SetTextIfNeeded(NodeText const& text) const;
    // Runs the item on the target; answers its don't-create.
    bool ImportIt(Importable* item);
    void ImportStructuredText(bool afterRichText = false);
    void ImportURL();
    void ImportDeliciousMonster();
    void ImportFiles();
    void ImportImage();
    void ImportCalendar();
    void ChooseName();
    void DevonThinkURL();
    // The target for an item after the first: a new note "new" after the target.
    void NextTarget();
    void ImportItems(std::string const& type, std::function<void(Importable&)> const& block = {});

    ImportSource& source_;
    std::string structuredText_;
    Node* target_;
    Node* parent_;
    NodeVector targets_;
    bool valid_ = false;
    bool dontCreate_ = false;
    bool allowAdornments_;
};

}  // namespace weft
