/*
 * Declares template elements that put single values on a page: names, attribute values, expression
 * results, macro text, version and numbering. Elements derived from MarkupNodeRelative can speak
 * about a designated note, while the others work on the note they are handed or on their arguments
 * alone. Eval answers conditions and ExportValue supplies the text; the two attribute elements
 * also offer AsNumber. Evaluation is const throughout, so an element can be used for many notes
 * after its constructor has parsed the arguments.
 */
#pragma once

#include <atomic>
#include <string>

#include "export/MarkupExportElement.h"

namespace weft {

// The forward declaration is enough because this header only holds a pointer to an attribute.
class Attribute;

// The designated note's name, entity-filtered; an ampersand reaches the page encoded once.
class MarkupTitle : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// "get": the current note's value of an attribute as export text.
class MarkupGetAttribute : public MarkupExportElement {
public:
    MarkupGetAttribute(std::string name, std::string arguments);
    // True when the attribute reads as true on the note; a null note is false.
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
    // Reads the attribute as a date in seconds since 1970, with 0 for a null note.
    long long AsNumber(Node const* note, ExportTemplate* exportTemplate) const override;

private:
    std::string attribute_;
    // Used unless a second argument replaces it.
    std::string format_ = "d M y t";
    // Looked up on first use; an inline template of an expression may be read on two threads.
    mutable std::atomic<Attribute*> found_{nullptr};
};

// "getfor": a designated note's value of an attribute.
class MarkupGetAttributeFrom : public MarkupNodeRelative {
public:
    MarkupGetAttributeFrom(std::string name, std::string arguments);
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
    long long AsNumber(Node const* note, ExportTemplate* exportTemplate) const override;

private:
    std::string attribute_;
    // Replaced only by a third argument, since the first two are the designator and the attribute
    // name.
    std::string format_ = "d M y t";
    // Kept as text and resolved on each call, because the note it leads to can depend on the
    // current note.
    std::string designator_;
};

// The whole argument string is one expression, evaluated on the current note; empty arguments give
// empty text and count as false.
class MarkupValue : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// Runs its arguments as an action on the note and adds nothing to the page. Eval is true without
// running the action, so a mere test has no effect on the note.
class MarkupAction : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    bool Eval(Node const*, ExportTemplate*) const override { return true; }
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// Expands the macro named by the first argument, looked up in the note's own document, so a note
// without a hypertext gives empty text.
class MarkupDo : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    bool Eval(Node const*, ExportTemplate*) const override { return true; }
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// Writes its arguments unchanged between HTML comment marks, so they reach the page source but are
// not displayed. Neither the note nor the template is consulted.
class MarkupComment : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    bool Eval(Node const*, ExportTemplate*) const override { return true; }
    std::string ExportValue(Node const*, ExportTemplate*) const override {
        return "<!-- " + Arguments() + " -->";
    }
};

// Gives the program's version, or only its "major" or "minor" part when the argument asks for one
// in upper or lower case.
class MarkupVersion : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    bool Eval(Node const*, ExportTemplate*) const override { return true; }
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// Always empty, as documents have come to expect.
class MarkupDocumentTitle : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    bool Eval(Node const*, ExportTemplate*) const override { return true; }
    std::string ExportValue(Node const*, ExportTemplate*) const override { return {}; }
};

// The creator is read from the designated note's identifier, and Eval is true only when that text
// is not empty.
class MarkupCreator : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// Gives the note's place in the outline as dotted numbers such as "3.2"; the numbering itself is
// done by NodeExport.
class MarkupSectionNumber : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

}  // namespace weft
