#pragma once

#include <atomic>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace weft {

class ExportElement;
class ExportTemplate;
class Node;

// The preview's observer: told what each directly exported element wrote.
class AbstractHTMLView {
public:
    virtual ~AbstractHTMLView() = default;
    virtual void Add(ExportElement const* element, std::string const& text) = 0;
    virtual void Exporting(Node const* note) = 0;
};

// A node of a parsed export template; in its plain form a container of child elements whose
// value is the children's values in order. Elements never fail: missing things give "".
class ExportElement {
public:
    ExportElement();
    virtual ~ExportElement();
    ExportElement(ExportElement const&) = delete;
    ExportElement& operator=(ExportElement const&) = delete;

    virtual void Apply(std::function<void(ExportElement*)> const& block) const;
    // Takes ownership; null is ignored.
    virtual void Add(ExportElement* element);
    virtual bool IsElse() const { return false; }
    virtual bool IsEndif() const { return false; }
    virtual bool HasElse() const;
    virtual int Type() const { return 0; }
    virtual bool Eval(Node const* note, ExportTemplate* exportTemplate) const;
    virtual int Export(std::ostream& stream, Node const* note, ExportTemplate* exportTemplate,
                       AbstractHTMLView* view) const;
    virtual std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const;
    virtual long long AsNumber(Node const* note, ExportTemplate* exportTemplate) const;
    virtual void AddTrueClause(ExportElement* element) { delete element; }
    virtual void AddFalseClause(ExportElement* element) { delete element; }
    virtual std::size_t Count() const { return children_.size(); }
    virtual ExportElement* at(std::size_t index) const { return children_.at(index).get(); }

    // A whole template; the caller owns the root. Null only for a stream already at its end.
    static std::unique_ptr<ExportElement> FromString(std::string const& text);
    static std::unique_ptr<ExportElement> FromStream(std::istream& stream);

    // Elements alive, process-wide.
    static std::atomic<long> sCount;
    // Argument evaluations in progress on this thread: an export and a preview on other
    // threads never push each other's arguments past the limit.
    static thread_local int EvaluationNesting;

private:
    std::vector<std::unique_ptr<ExportElement>> children_;
};

// A stretch of literal template text.
class LiteralElement : public ExportElement {
public:
    explicit LiteralElement(std::string text) : text_(std::move(text)) {}

    int Type() const override { return 4; }
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    int Export(std::ostream& stream, Node const* note, ExportTemplate* exportTemplate,
               AbstractHTMLView* view) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override { return text_; }

private:
    std::string text_;
};

}  // namespace weft
