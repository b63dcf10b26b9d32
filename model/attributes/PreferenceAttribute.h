#pragma once

#include "model/attributes/BasicAttribute.h"

namespace weft {

class DocumentSettings;

// A stored attribute whose default is read from the document settings; a note's own or
// inherited value still wins.
class PreferenceAttribute : public BasicAttribute {
public:
    // Which setting the default reads.
    enum kind {
        kStoredDefault = 0,
        kCreator,
        kNameFont,
        kMapBackgroundColor,
        kTitleFont,
        kShowTitle,
        kExportTemplate,
        kTextColor,
        kTextBackgroundColor,
        kHTMLExportExtension,
        kTextExportTemplate,
        kTitleForegroundColor,
        kTitleBackgroundColor,
        kPrototypeHighlightColor,
        kParagraphSpacing,
        kLeftMargin,
        kRightMargin,
        kTextSidebar,
        kTextFont,
        kTextFontSize,
        kInteriorScale,
        kWindowPlace,
        kTextAlign,
        kMapBackgroundColorAgain,
        kMapBackgroundColor2,
        kMapBackgroundPattern,
        kSmartQuotes,
    };

    PreferenceAttribute(std::string const& name, Attribute* parent, kind settingKind, bool editable,
                        Type type);

    // A preference attribute's default cannot be set; the setting itself is changed instead.
    using Attribute::SetDefault;
    void SetDefault(ValueRef value) override {}
    ValueRef GetDefaultValue(Node const* note) const override;
    // The last value read from the settings, which is what the stored default of a
    // preference attribute holds.
    ValueRef GetTheDefaultValue() const override;
    Value const* LastingDefault(Node const* note) const override { return nullptr; }
    std::string GetDefaultValueAsXML(Hypertext const* document) const override;
    bool IsPreferenceAttribute() const override { return true; }
    int GetKind() const override { return settingKind_; }
    virtual ValueRef GetDefaultValue(DocumentSettings const* settings) const;

protected:
    bool MayDateNewNotes() const override { return true; }

private:
    ValueRef Compute(DocumentSettings const* settings) const;

    kind settingKind_;
    // The last value read, shared by every note of the document; it starts as the type's
    // initial default.
    mutable std::mutex heldLock_;
    mutable ValueRef held_;
};

}  // namespace weft
