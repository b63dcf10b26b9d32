#pragma once

#include <functional>
#include <memory>

#include "textpane/KeyAttributesView.h"
#include "textpane/KlxTextPaneHelper.h"

namespace weft {

// The picker that edits a note's KeyAttributes, shown beside the pane; `changed` runs after
// it wrote the list.
class KeyAttributePicking {
public:
    virtual ~KeyAttributePicking() = default;
    virtual void pick(Node* note, std::function<void()> changed) = 0;
};

// The text pane's key-attributes helper: shows or fades the table's buttons, deletes the
// selected key attribute with undo, opens the picker, and owns the table's holder role.
class KlxTextPaneKeyAttributes : public KlxTextPaneHelper, public KeyAttributeHolder {
public:
    // The table's buttons: the picker button and the disclosure button.
    class Buttons {
    public:
        virtual ~Buttons() = default;
        virtual void setButtonsAlpha(double alpha) = 0;
        virtual void setDisclosure(bool on, bool enabled) = 0;
        virtual void focusTable() = 0;
    };
    static constexpr char const* kDeleteUndoName = "Delete Key Attribute";

    KlxTextPaneKeyAttributes(std::weak_ptr<TextPaneController> controller,
                             std::shared_ptr<KeyAttributesView> table);
    ~KlxTextPaneKeyAttributes() override;

    // The buttons show the alpha they have faded to so far.
    void setButtons(Buttons* buttons);
    void setPicker(std::shared_ptr<KeyAttributePicking> picker) { picker_ = std::move(picker); }
    KeyAttributesView* keyAttributesView() const { return table_.get(); }

    void update();
    // Fades the picker and disclosure buttons to the alpha.
    void fadeButtons(double alpha);
    void updateIfNeeded();
    void willClose();
    bool hasVisibleRows() const;
    void focusTable();
    void deleteKeyAttribute(KeyAttributesView& table) override;
    void pickKeyAttribute();
    void attributePicker() { update(); }
    // The disclosure button was switched: on shows the rows.
    void disclosureChanged(bool on);

    Node* viewing() const override { return KlxTextPaneHelper::viewing(); }
    std::shared_ptr<platform::UndoManager> undoManager() const override {
        return KlxTextPaneHelper::undoManager();
    }
    void switchToMapPane() override;

private:
    std::shared_ptr<KeyAttributesView> table_;
    Buttons* buttons_ = nullptr;
    std::shared_ptr<KeyAttributePicking> picker_;
    AnimatedValue buttonsAlpha_{[this](double alpha) {
        if (buttons_ != nullptr) buttons_->setButtonsAlpha(alpha);
    }};
};

}  // namespace weft
