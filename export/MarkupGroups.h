#pragma once

#include <atomic>
#include <string>

#include "export/MarkupExportElement.h"
#include "model/collections/NodeVector.h"

namespace weft {

// A set of notes around the current note (argument 0: "children", "descendants", "ancestors",
// "siblings", "all" or any export path) and an attribute of them (argument 1), neither
// evaluated.
class MarkupGroup : public MarkupExportElement {
public:
    MarkupGroup(std::string name, std::string arguments);
    virtual NodeVector Choose(Node const* note) const;

protected:
    std::string const& AttributeName() const { return attribute_; }

private:
    std::string designator_;
    std::string attribute_;
};

// "every": each note of the group has the value text (exactly), or without one a true Boolean
// value of the attribute. An empty group takes the current note's own Boolean value.
class MarkupEvery : public MarkupGroup {
public:
    MarkupEvery(std::string name, std::string arguments);
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;

protected:
    bool Passes(Node const* note) const;

private:
    std::string value_;
    bool boolean_;
};

// "any": some note of the group passes the same test.
class MarkupAny : public MarkupEvery {
public:
    using MarkupEvery::MarkupEvery;
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
};

// A number over the group written in fixed point; argument 2 is the number of decimals (2 at
// first, at most 30), kept until a later evaluation reads another.
class MarkupGroupNumeric : public MarkupGroup {
public:
    MarkupGroupNumeric(std::string name, std::string arguments);
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
    virtual double Compute(Node const* note, ExportTemplate* exportTemplate) const = 0;

    static constexpr int kMaxPrecision = 30;

private:
    std::string precisionText_;
    // An inline template of an expression may be read on two threads.
    mutable std::atomic<int> precision_{2};
};

class MarkupCount : public MarkupGroupNumeric {
public:
    using MarkupGroupNumeric::MarkupGroupNumeric;
    double Compute(Node const* note, ExportTemplate* exportTemplate) const override;
};

class MarkupSum : public MarkupGroupNumeric {
public:
    using MarkupGroupNumeric::MarkupGroupNumeric;
    double Compute(Node const* note, ExportTemplate* exportTemplate) const override;
};

// Dates of "never" are passed over.
class MarkupMin : public MarkupGroupNumeric {
public:
    using MarkupGroupNumeric::MarkupGroupNumeric;
    double Compute(Node const* note, ExportTemplate* exportTemplate) const override;
};

class MarkupMax : public MarkupGroupNumeric {
public:
    using MarkupGroupNumeric::MarkupGroupNumeric;
    double Compute(Node const* note, ExportTemplate* exportTemplate) const override;
};

class MarkupMean : public MarkupGroupNumeric {
public:
    using MarkupGroupNumeric::MarkupGroupNumeric;
    double Compute(Node const* note, ExportTemplate* exportTemplate) const override;
};

}  // namespace weft
