#pragma once

#include <string>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SRect.h"
#include "views/framework/ItemViews.h"

namespace weft {

class ItemField;

enum class TextAlignment { kLeft, kCenter, kRight };

// How a field shows its whole text.
struct FieldStyle {
    PColor textColor;
    // None: the field keeps its own font.
    std::string fontName;
    double fontSize = 0;
    TextAlignment alignment = TextAlignment::kLeft;
    bool strikethrough = false;
    bool underline = false;
    // Behind the text; the field itself paints a background only when it draws one.
    PColor background = PColor::ClearColor();
    bool drawsBackground = false;
    double lineSpacing = 0;
};

// The key commands a field hands to its delegate before handling them itself.
enum class FieldCommand { kInsertTab, kInsertBacktab, kDeleteBackward, kInsertNewline, kOther };

class FieldDelegate {
public:
    virtual ~FieldDelegate() = default;
    // True when the command was handled and the field must not handle it.
    virtual bool doCommand(ItemField& field, FieldCommand command) = 0;
};

// One in-place text field of an item (title, subtitle or caption), without border or
// background of its own.
class ItemField : public KeyView {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(std::string const& text) = 0;
    virtual FieldStyle const& Style() const = 0;
    virtual void SetStyle(FieldStyle const& style) = 0;
    virtual SRect Frame() const = 0;
    virtual void SetFrame(SRect const& frame) = 0;
    virtual bool Shown() const = 0;
    virtual void SetShown(bool flag) = 0;
    virtual bool Editable() const = 0;
    virtual void SetEditable(bool flag) = 0;
    virtual KeyView* NextKeyView() const = 0;
    virtual void SetDelegate(FieldDelegate* delegate) = 0;
    virtual FieldDelegate* Delegate() const = 0;
    // Takes the keys: editing begins, with the whole text selected unless it was under way.
    virtual void Begin() = 0;
    // True while the field has the keys.
    virtual bool IsEditing() const = 0;
    // Keeps what was typed as the field's text.
    virtual void Validate() = 0;
    // Gives up the keys without committing.
    virtual void Abort() = 0;
    virtual void SetInsertionPointColor(PColor const& colour) = 0;
    virtual void SetNeedsDisplay() = 0;
};

}  // namespace weft
