/*
 * Turns tab-indented lines into nested notes in one pass. Parse compares each line's tab count, as
 * ParseLine gives it, with that of the line before, moves the parent and elder brother to match,
 * and has Cleanup arrange the result. CanRead applies the same line reading as a test and creates
 * nothing.
 */
#include "exchange/readers/TabbedTextReader.h"

#include <sstream>
#include <vector>

#include "exchange/readers/ImportGuards.h"
#include "exchange/readers/ImportedText.h"
#include "foundation/text/Parser.h"
#include "model/changes/StChanges.h"
#include "model/edits/NodeCleanupAction.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeText.h"

namespace weft {

namespace {

// Reads the next line into line as a fixed buffer of size characters would: false at the end
// of the input or when the line does not fit.
bool NextLine(std::istream& in, char ending, std::size_t size, std::string& line) {
    // Peeking first lets a last line without an ending still be read, while an ending at the very
    // end adds no empty line.
    if (in.peek() == std::char_traits<char>::eof()) return false;
    std::getline(in, line, ending);
    return line.size() < size;
}

}  // namespace

int TabbedTextReader::ParseLine(std::string const& line, std::string& out) {
    // When lines are cut at CR, the LF of a CR LF pair opens the next line and would hide its
    // tabs; when they are cut at LF, the CR stays at the end and is dropped below.
    std::size_t i = !line.empty() && line[0] == '\n' ? 1 : 0;
    int tabs = 0;
    while (i < line.size() && IsTab(line[i])) {
        ++tabs;
        ++i;
    }
    out = line.substr(i);
    if (!out.empty() && out.back() == '\r') out.pop_back();
    return tabs;
}

bool TabbedTextReader::CanRead(std::string const& text) {
    std::istringstream in(ImportedText::Decode(text));
    std::string line;
    std::string rest;
    int lines = 0;
    int indented = 0;
    int base = 0;
    int previous = 0;
    while (lines < 200 && NextLine(in, lineEnding_, 1000, line)) {
        int const tabs = ParseLine(line, rest);
        if (lines == 0) base = previous = tabs;
        if (tabs < base || tabs > previous + 1) return false;
        ++lines;
        if (tabs > 0) ++indented;
        previous = tabs;
    }
    // The division is whole: of 10 lines at least 4 must be indented, since 10 / 3 gives 3.
    return lines > 2 && indented > lines / 3;
}

void TabbedTextReader::Parse(std::string const& text) {
    if (target_ == nullptr) return;
    StChanges batch(target_);
    std::istringstream in(ImportedText::Decode(text));
    std::string line;
    std::string name;
    Node* parent = target_;
    Node* last = nullptr;
    Node* elder = nullptr;
    int previous = 0;
    int depth = 0;    // levels below the target that parent stands at
    int skipped = 0;  // levels the depth limit kept from nesting
    double y = 0;
    while (NextLine(in, lineEnding_, 9000, line)) {
        int const level = ParseLine(line, name);
        // Keeps parent at most kMaxImportDepth - 1 levels below the target; a line that would nest
        // deeper becomes a brother of the last note and is counted in skipped.
        if (last != nullptr && level == previous + 1 && depth + 1 < kMaxImportDepth) {
            parent = last;
            ++depth;
            elder = nullptr;
        } else {
            elder = last;
            if (last != nullptr && level == previous + 1) {
                ++skipped;
                if (skipped == 1) ReportTooDeep(target_);
            } else if (last != nullptr && level < previous) {
                // Skipped levels are used up first, as parent never moved down for them: with 2
                // skipped, a drop of 3 levels moves parent up once.
                for (int up = previous - level; up > 0; --up) {
                    if (skipped > 0) {
                        --skipped;
                    } else if (parent != target_) {
                        parent = parent->Father();
                        --depth;
                        elder = parent->YoungestSon();
                    }
                }
            }
        }
        previous = level;
        // A blank line makes no note, though its tab count stays in previous; last returns to
        // elder so that a following brother takes the same place.
        if (Parser::Trim(name).empty()) {
            last = elder;
            continue;
        }
        Node* note = NodeMaker(target_).Make(name, parent, elder, 0, y);
        if (note == nullptr) continue;
        NodeText(note).SetText(name);
        y += NodePosition(note).GetHeight();
        last = note;
    }
    Cleanup(target_);
}

void TabbedTextReader::Cleanup(Node* note) {
    // Depth first without recursion: an outline may be as deep as its lines.
    std::vector<Node*> pending{note};
    while (!pending.empty()) {
        Node* container = pending.back();
        pending.pop_back();
        if (container->Son() == nullptr) continue;
        NodeCleanupAction(container, 0.5, false).Redo();
        // Pushed youngest first, so that the eldest is popped next.
        for (Node* child = container->YoungestSon(); child != nullptr; child = child->ElderBrother())
            pending.push_back(child);
    }
}

}  // namespace weft
