#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SFont.h"
#include "model/nodes/NoteHandle.h"
#include "platform/Notifications.h"

namespace weft {

class KlxAttributeBrowserCellViewPolicy;

// The notices a cell posts when its user changes a value; each carries the cell's table, so
// that only the controller of that table acts.
inline std::string const AttributeBrowserCheckboxNotification = std::string(platform::kIdentifierPrefix) + ".checkbox";
inline std::string const AttributeBrowserTextEditedNotification =
    std::string(platform::kIdentifierPrefix) + ".attributeBrowser";
inline std::string const AttributeBrowserColorNotification = std::string(platform::kIdentifierPrefix) + ".color";
inline std::string const AttributeBrowserListEditedNotification = std::string(platform::kIdentifierPrefix) + ".list";
inline std::string const AttributeBrowserLinkNotification = std::string(platform::kIdentifierPrefix) + ".linkWidget";
inline std::string const AttributeBrowserURLNotification = std::string(platform::kIdentifierPrefix) + ".urlButton";

// One cell of the browser's table, as state: a control for every kind of value, of which the
// policy that last filled it shows one (two on a header row). The widget on screen shows this
// state and writes its controls' values back before the cell posts a notice. Main thread only.
class KlxAttributeBrowserCellView {
public:
    struct Field {
        bool hidden = true;
        std::string text;
        PColor color;
        SFont font;
        bool strikethrough = false;
        // The text is a link to itself, drawn in the link colour.
        bool link = false;
        bool selectable = false;
        bool editable = false;
    };

    KlxAttributeBrowserCellView() = default;
    KlxAttributeBrowserCellView(KlxAttributeBrowserCellView const&) = default;
    KlxAttributeBrowserCellView& operator=(KlxAttributeBrowserCellView const&) = default;
    virtual ~KlxAttributeBrowserCellView() = default;

    // Lets the policy fill the cell.
    void setup();

    // What a change of its user's reads.
    bool checkboxValue() const { return checkboxState; }
    PColor colorWellValue() const { return colorWellColor; }
    std::string textValue() const { return textField.text; }
    // The token field's text split at blanks, joined with ";": the stored form of a set.
    std::string listValue() const;

    // Makes the visible text field, then the visible token field, editable and focused.
    void editName();

    // The notice of the name with everything an edit reads; and the cell a notice describes.
    platform::Notification notice(std::string const& name) const;
    static KlxAttributeBrowserCellView FromNotice(platform::Notification const& notice);
    void post(std::string const& name) const;

    std::int64_t table = 0;
    long row = -1;
    std::string attribute;
    std::shared_ptr<KlxAttributeBrowserCellViewPolicy> policy;

    Field textField;
    Field groupInfoField;
    bool checkboxHidden = true;
    bool checkboxState = false;
    bool colorWellHidden = true;
    PColor colorWellColor;
    bool tokenFieldHidden = true;
    bool tokenFieldEditable = false;
    std::string tokenFieldString;
    std::string tokenizingCharacters;
    bool urlButtonHidden = true;
    bool linkWidgetHidden = true;
    // The note links dragged from the link widget start from.
    NoteHandle linkSource;
    NoteHandle icon;
    double iconWidth = 0;
    double urlButtonWidth = 0;
    double groupInfoWidth = 0;
    // Set by editName; the widget takes the keys once it shows the cell.
    bool wantsFocus = false;
};

}  // namespace weft
