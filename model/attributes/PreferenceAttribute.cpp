/*
 * Serves attribute defaults out of the document settings. A request made for a note or a document
 * is passed on with its settings, and Compute reads the one setting that settingKind_ selects. The
 * result is kept in held_, which GetTheDefaultValue answers when no settings are at hand.
 * heldLock_ guards held_ alone and is not recursive, so settings are read before it is taken.
 */
#include "model/attributes/PreferenceAttribute.h"

#include "foundation/text/UnicodeString.h"
#include "model/attributes/DocumentSettings.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {

// Two template paths are held as MacRoman bytes and pass through here to become UTF-8; the other
// string settings are handed on as they come.
std::string FromMacRoman(std::string const& bytes) {
    return UnicodeStringFromMacRoman(bytes).UTF8();
}

}  // namespace

// The qualified call picks the base class's default. This class's own GetTheDefaultValue reads
// held_, which is still being initialized here.
PreferenceAttribute::PreferenceAttribute(std::string const& name, Attribute* parent, kind settingKind,
                                         bool editable, Type type)
    : BasicAttribute(name, parent, editable, type),
      settingKind_(settingKind),
      held_(BasicAttribute::GetTheDefaultValue()) {}

ValueRef PreferenceAttribute::GetTheDefaultValue() const {
    std::lock_guard guard(heldLock_);
    return held_;
}

// Without a note the answer is empty text, not the held value. A note whose settings are null
// still gets the fallbacks of the settings overload.
ValueRef PreferenceAttribute::GetDefaultValue(Node const* note) const {
    if (note == nullptr) return Value::Create(std::string());
    return GetDefaultValue(note->GetPreferences());
}

std::string PreferenceAttribute::GetDefaultValueAsXML(Hypertext const* document) const {
    if (document == nullptr || document->GetPreferences() == nullptr) return {};
    ValueRef value = GetDefaultValue(document->GetPreferences());
    return value ? value->AsXML() : std::string();
}

// The caller rules out null settings. A null result means the kind has no case here, and the
// caller then keeps what it holds.
ValueRef PreferenceAttribute::Compute(DocumentSettings const* s) const {
    switch (settingKind_) {
        case kStoredDefault:
            return GetTheDefaultValue();
        case kCreator:
            return Value::ForString(s->GetString("Creator"));
        case kNameFont:
            return Value::ForString(s->GetString("MapFont"));
        case kMapBackgroundColor:
        case kMapBackgroundColorAgain:
            return Value::ForColor(s->MapBackgroundColor());
        case kTitleFont:
            return Value::ForString(s->GetString("TitleFont"));
        case kShowTitle:
            return Value::ForBoolean(s->GetBoolean("ShowTitle"));
        case kExportTemplate:
            return Value::ForString(FromMacRoman(s->GetString("ExportTemplatePath")));
        case kTextColor:
            return Value::ForColor(s->TextColor());
        case kTextBackgroundColor:
            return Value::ForColor(s->TextBackgroundColor());
        case kHTMLExportExtension:
            return Value::ForString(s->GetHTMLExtension());
        case kTextExportTemplate:
            return Value::ForString(FromMacRoman(s->GetString("ExportTextTemplatePath")));
        case kTitleForegroundColor:
            return Value::ForColor(s->TitleForegroundColor());
        case kTitleBackgroundColor:
            return Value::ForColor(s->TitleBackgroundColor());
        case kPrototypeHighlightColor:
            return Value::ForColor(s->PrototypeHighlightColor());
        case kParagraphSpacing:
            return Value::ForDouble(s->GetParagraphSpacing());
        case kLeftMargin:
            // Narrowing to 16 signed bits turns a stored 65535 into -1.
            return Value::ForInt(static_cast<std::int16_t>(s->GetInteger("LeftMargin")));
        case kRightMargin:
            return Value::ForInt(static_cast<std::int16_t>(s->GetInteger("RightMargin")));
        case kTextSidebar:
            return Value::ForBoolean(false);
        case kTextFont:
            return Value::ForString(s->GetString("TextFont"));
        case kTextFontSize:
            return Value::ForInt(s->GetTextSize());
        case kInteriorScale:
            return Value::ForDouble(static_cast<double>(s->GetInteriorScale()));
        case kWindowPlace:
            return Value::ForRectangle(s->GetWindowRect());
        case kMapBackgroundColor2:
            return Value::ForColor(s->MapBackgroundColor2());
        case kMapBackgroundPattern:
            return Value::ForString(s->GetString("MapBackgroundPattern"));
        case kSmartQuotes:
            return Value::ForBoolean(s->GetBoolean("SmartQuotes"));
        default:
            return nullptr;
    }
}

// Text alignment is worked out first and leaves held_ alone: -1 gives "right", 1 gives "center",
// and other numbers or null settings give empty text.
ValueRef PreferenceAttribute::GetDefaultValue(DocumentSettings const* settings) const {
    if (settingKind_ == kTextAlign) {
        int justification = settings ? settings->GetTextJustification() : 0;
        return Value::ForString(justification == -1 ? "right" : justification == 1 ? "center" : "");
    }
    if (settings == nullptr) {
        switch (settingKind_) {
            case kExportTemplate:
                return Value::ForString(std::string());
            case kHTMLExportExtension:
                return Value::ForString(".html");
            case kTextFontSize:
                return Value::ForInt(16);
            default:
                break;
        }
        return GetTheDefaultValue();
    }
    // Must run before the lock is taken, since kStoredDefault calls GetTheDefaultValue, which
    // locks heldLock_ itself.
    ValueRef fresh = Compute(settings);
    std::lock_guard guard(heldLock_);
    // The held value is replaced only when its text changes, so repeated reads of an unchanged
    // setting share one value: reading 12 twice answers the same object, and a later 14 replaces
    // it.
    if (fresh && (!held_ || held_->AsString() != fresh->AsString())) held_ = std::move(fresh);
    return held_;
}

}  // namespace weft
