#pragma once

#include <string>

#include "export/MarkupExportElement.h"

namespace weft {

// "text": a note's text as HTML, or plain, whole or its first words.
class MarkupText : public MarkupNodeRelative {
public:
    MarkupText(std::string name, std::string arguments);

    int Type() const override { return 1; }
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
    Node const* GetNode(Node const* note, ExportTemplate* exportTemplate, bool strict) const override;
    // The bytes up to the end of the count's last word; 0 for a count below 1.
    virtual std::size_t FindFirstWordsOf(std::string const& text, int count) const;
    virtual bool IsWordDelimiter(char c, bool inGap) const;

private:
    std::string designator_;
    bool plain_ = false;
    int count_ = 0;
};

// "paragraphs": as "text", counting paragraphs, which run to the next line break.
class MarkupFirstParagraphs : public MarkupText {
public:
    using MarkupText::MarkupText;
    bool IsWordDelimiter(char c, bool inGap) const override;
};

// "randomline": one line of a note's text, the lines parted by carriage returns.
class MarkupRandomLine : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    int Type() const override { return 1; }
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;

private:
    char separator_ = '\r';
};

// "indent": the indent text once per level the depth expression gives.
class MarkupIndent : public MarkupExportElement {
public:
    MarkupIndent(std::string name, std::string arguments);
    bool Eval(Node const*, ExportTemplate*) const override { return true; }
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;

private:
    std::string indent_ = "\t";
    std::string depth_ = "$OutlineDepth-1";
};

// A date of the designated note, or today's, in an export format.
class MarkupDate : public MarkupNodeRelative {
public:
    MarkupDate(std::string name, std::string arguments);
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
    long long AsNumber(Node const* note, ExportTemplate* exportTemplate) const override;
    // Seconds since 1 January 1970.
    virtual double GetTime(Node const* note) const = 0;

protected:
    void Format(std::string const& format) { format_ = format; }

private:
    std::string format_ = "l";
};

class MarkupToday : public MarkupDate {
public:
    MarkupToday(std::string name, std::string arguments);
    double GetTime(Node const* note) const override;
};

class MarkupCreated : public MarkupDate {
public:
    using MarkupDate::MarkupDate;
    double GetTime(Node const* note) const override;
};

class MarkupModified : public MarkupDate {
public:
    using MarkupDate::MarkupDate;
    double GetTime(Node const* note) const override;
};

}  // namespace weft
