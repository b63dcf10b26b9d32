#pragma once

#include <istream>
#include <memory>
#include <vector>

#include "export/MarkupExportElement.h"

namespace weft {

// "if": its argument is the condition; the parser hands it a true and maybe a false clause.
class MarkupIf : public MarkupExportElement {
public:
    MarkupIf(std::string name, std::string arguments, std::istream& stream);
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
    void AddTrueClause(ExportElement* element) override;
    void AddFalseClause(ExportElement* element) override;

private:
    std::vector<std::unique_ptr<ExportElement>> true_;
    std::vector<std::unique_ptr<ExportElement>> false_;
};

class MarkupElse : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    bool IsElse() const override { return true; }
    bool Eval(Node const*, ExportTemplate*) const override { return true; }
    std::string ExportValue(Node const*, ExportTemplate*) const override { return {}; }
};

class MarkupEndif : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    bool IsEndif() const override { return true; }
    bool Eval(Node const*, ExportTemplate*) const override { return true; }
    std::string ExportValue(Node const*, ExportTemplate*) const override { return {}; }
};

// A predicate whose whole argument text is a template; written as " true " or " false ".
class MarkupPredicate : public MarkupExportElement {
public:
    MarkupPredicate(std::string name, std::string arguments);
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

class MarkupNot : public MarkupPredicate {
public:
    using MarkupPredicate::MarkupPredicate;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
};

// Each argument is a template of its own, one child per argument.
class MarkupWithArgumentList : public MarkupExportElement {
public:
    MarkupWithArgumentList(std::string name, std::string arguments);
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;

protected:
    // The argument's value for the note; "" when it is missing.
    std::string ArgumentValue(std::size_t index, Node const* note, ExportTemplate* exportTemplate) const;
};

// Both texts, each without one pair of quotes, are the same bytes.
class MarkupEqual : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
};

// A child of the designated note stands for the same note as this one.
class MarkupIsInside : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
};

// The note, or the one it stands for, lies under the designated note or its original.
class MarkupIsDescendedFrom : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
};

// The pattern (Perl syntax) matches somewhere in the text; a bad pattern is no match.
class MarkupContains : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
};

class MarkupBeginsWith : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
};

class MarkupEndsWith : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
};

// The date lies fewer than count whole days before now.
class MarkupDays : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
};

// "exists": link kinds, a designated note, or an attribute's Boolean; writes "true" or "".
class MarkupExists : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

}  // namespace weft
