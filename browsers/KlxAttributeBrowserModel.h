#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browsers/KlxAttributeBrowserCategories.h"
#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SFont.h"
#include "foundation/richtext/AttributedString.h"
#include "views/controls/Hypertextable.h"

namespace weft {

class Hypertext;
class KlxAttributeBrowserCellView;
class KlxAttributeBrowserController;
class KlxAttributePicker;
class Node;
class PopupButton;
class ViewState;
struct FontChoice;

// The model of one attribute browser: its settings live in a copy of the tab's view state,
// it owns the grouping and rebuilds it when stale, answers the table row by row and performs
// the table's edits as undoable changes. Main thread only; made shared, so that a regroup
// waiting on the work queue can find out that the browser has gone.
class KlxAttributeBrowserModel : public Hypertextable, public std::enable_shared_from_this<KlxAttributeBrowserModel> {
public:
    KlxAttributeBrowserModel();
    ~KlxAttributeBrowserModel() override;
    KlxAttributeBrowserModel(KlxAttributeBrowserModel const&) = delete;
    KlxAttributeBrowserModel& operator=(KlxAttributeBrowserModel const&) = delete;

    void setController(KlxAttributeBrowserController* controller) { controller_ = controller; }
    KlxAttributeBrowserController* controller() const { return controller_; }

    // Binding and updating.
    void bindTo(ViewState& state);
    void update();
    // Regroups on the main thread once the work already queued for the document is done.
    void updateInBackground();
    bool needsSort() const { return needsSort_; }
    void setNeedsSort(bool flag) { needsSort_ = flag; }
    bool mouseClicksAreInhibited() const { return ignoreClicks_; }
    void setIgnoreClicks(bool flag) { ignoreClicks_ = flag; }

    // Derived.
    ViewState* viewState() const { return viewState_.get(); }
    Node* node() const;
    Hypertext* hypertext() const override;
    Node* containerNode() const;
    Node* selectedNode() const;

    // Settings.
    std::string container() const;
    void setContainer(std::string const& path);
    std::string attribute() const;
    void setAttribute(std::string const& name);
    std::string const& sortAttribute() const { return secondaryAttribute_; }
    std::string const& secondaryAttribute() const { return secondaryAttribute_; }
    void setSortAttribute(std::string const& name);
    bool sortDirection() const;
    void changeSorting(bool descending);
    std::string query() const;
    void setQuery(std::string const& text);
    std::string action() const;
    void setAction(std::string const& text);
    std::string summaryAttribute() const;
    void setSummaryAttribute(std::string const& name);
    std::string summaryMethod() const;
    void setSummaryMethod(std::string const& method);
    std::string columnString() const;
    void setColumnString(std::string const& text);
    void setQueryLabel(std::string const& label);
    void setActionLabel(std::string const& label);
    std::string queryLabel() const;
    std::string actionLabel() const;
    std::string const& category() const { return category_; }
    void setCategory(std::string category) { category_ = std::move(category); }
    std::string const& sortCategory() const { return sortCategory_; }
    void setSortCategory(std::string category) { sortCategory_ = std::move(category); }

    // Rows.
    long rows() const { return categories_.NodeCount() + categories_.CategoryCount(); }
    bool isGroupRow(long row) const { return categories_.IsGroupRow(row); }
    Node* nodeForRow(long row) const { return categories_.NodeForRow(row); }
    long rowForNode(Node const* note) const { return categories_.RowForNode(note); }
    std::string textForRow(long row) const { return categories_.TextForRow(row); }
    std::string textForRow(long row, std::string const& attribute) const {
        return categories_.TextForRow(row, attribute);
    }
    std::string groupInfoForRow(long row) const { return categories_.GroupInfoForRow(row); }
    int strikeThroughForRow(long row) const { return categories_.StrikeThroughForRow(row); }
    bool booleanForRow(long row, std::string const& attribute) const {
        return categories_.BooleanForRow(row, attribute);
    }
    PColor colorForRow(long row, std::string const& attribute) const {
        return categories_.ColorForRow(row, attribute);
    }
    PColor colorForRow(long row) const;
    SFont fontForRow(long row, double size) const;
    KlxAttributeBrowserCategories const& categories() const { return categories_; }

    // Attribute kinds in the shown note's document.
    int attributeType(std::string const& name) const;
    bool isBooleanAttribute(std::string const& name) const;
    bool isColorAttribute(std::string const& name) const;
    bool isListAttribute(std::string const& name) const;
    bool isURLAttribute(std::string const& name) const;
    // What a token field of the attribute offers for a partly typed member: the attribute's
    // values in the document that begin with it, whatever their case.
    std::vector<std::string> tokenCompletions(std::string const& attribute, std::string const& partial) const;

    // Pop-ups.
    void updateAttributeCategoryButton(KlxAttributePicker& picker);
    void updateSortAttributeCategoryButton(KlxAttributePicker& picker);
    void updateAttributes(KlxAttributePicker& picker);
    void updateSortAttributes(KlxAttributePicker& picker);
    void updateSummary(PopupButton& attributes, PopupButton& methods);
    void updateContainer(PopupButton& containers) const;

    // Selection.
    void selectNodeAtRow(long row);

    // Edits.
    void booleanEdited(KlxAttributeBrowserCellView const& cell);
    void colorEdited(KlxAttributeBrowserCellView const& cell);
    void listEdited(KlxAttributeBrowserCellView const& cell);
    void textEdited(KlxAttributeBrowserCellView const& cell);
    static std::string undoMessageFor(std::string const& attribute);
    // The new note's row, or -1.
    long createNodeAtRow(long row);
    void performActionOn(Node* note);
    void deleteNodeAtRow(long row);
    void move(Node* moved, Node* target);
    void changeFont(FontChoice const& choice);
    void applyStamp(std::string const& name);

    // The whole table as styled text, a line per row.
    platform::AttributedString exportString() const;

private:
    // Registers the undo step for the cell's note and hands back that note; none for a cell
    // that names no attribute or stands on a header row.
    Node* editedNode(KlxAttributeBrowserCellView const& cell);
    void recordViewState();

    KlxAttributeBrowserCategories categories_;
    std::unique_ptr<ViewState> viewState_;
    KlxAttributeBrowserController* controller_ = nullptr;
    std::string secondaryAttribute_ = "DisplayName";
    std::string category_;
    std::string sortCategory_;
    bool needsSort_ = false;
    bool ignoreClicks_ = false;
};

}  // namespace weft
