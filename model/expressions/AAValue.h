#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/time/STime.h"
#include "model/expressions/Actable.h"
#include "model/expressions/QueryLook.h"

namespace weft {

// A node of a parsed expression, evaluated for a note to text. A node owns the rest of the
// argument chain it heads. One tree may be evaluated on several threads at once (a shared
// prototype value), so whatever a node keeps between evaluations is guarded.
class AAValue : public Actable {
public:
    // The language's truth texts.
    static constexpr char kTrue[] = "true";
    static constexpr char kFalse[] = "";

    // Type codes of results, those of the attribute types; -1 when the type is not fixed.
    static constexpr int kAnyType = -1;

    // A date read from a literal text, kept for five minutes so a relative date ("today")
    // keeps the value of its first reading for that long. Safe to share between threads.
    class DateCache {
    public:
        DateCache() = default;
        explicit DateCache(STime const& date) { Set(date); }
        DateCache(DateCache const& other);
        DateCache& operator=(DateCache const& other);

        // Whether a date is kept and has not expired; an expired date is dropped.
        bool IsCached();
        STime Get() const;
        void Set(STime const& date);

    private:
        mutable std::mutex lock_;
        bool valid_ = false;
        STime expiry_ = STime::Never();
        STime value_ = STime::Never();
    };

    AAValue() = default;
    explicit AAValue(std::string token) : token_(std::move(token)) {}

    std::string Value(Node const* note, MatchList& matches) override { return kFalse; }
    // The leading number of the value; "true" is 1.
    double GetDouble(Node const* note, MatchList& matches) override;
    bool IsValid(Node const* note) const override { return true; }
    std::string Error() const override;

    // The leading integer of the value; a value starting with "#" is read as hexadecimal.
    virtual std::int32_t GetNum(Node const* note, MatchList& matches);
    virtual STime GetDate(Node const* note, MatchList& matches);
    virtual int ResultType(Node const* note, MatchList& matches) const { return kAnyType; }
    // Whether ResultType and IsValid depend on nothing but the note's document and its
    // definitions, so one answer holds for every note of the document while they stand.
    virtual bool SettlesType() const { return false; }
    // The query made ready for a pass over the notes of the note's document, when most notes
    // can be answered from a look at their own values; none otherwise.
    virtual std::unique_ptr<QueryLook> LookFor(Node const* note) { return nullptr; }

    // Composition by the parser: a leaf is its own left and right and keeps a left operand
    // as its successor.
    virtual int Priority() const { return 9999; }
    virtual AAValue* Left() const { return const_cast<AAValue*>(this); }
    virtual AAValue* Right() const { return const_cast<AAValue*>(this); }
    virtual void SetLeft(AAValue* left) { SetNext(left); }
    virtual void SetRight(AAValue* right) {}
    // Takes ownership of the next node of the argument chain (and drops the one before).
    virtual void SetNext(AAValue* next) { next_.reset(next); }

    virtual std::string Token() const { return token_; }
    // The first argument of a function node; null for nodes that take none.
    virtual AAValue* GetArgument() const { return nullptr; }
    virtual AAValue* GetNextArgument() const { return next_.get(); }
    // Whether the node was given exactly one argument.
    virtual bool SingleArgument() const;

    // Digits with at most one "." anywhere and a "-" only in front; the empty text counts.
    virtual bool IsNumeric(std::string const& text) const;
    // The leading integer of a text, hexadecimal after a "#"; 0 when nothing can be read.
    virtual std::int32_t NumberFor(std::string const& text) const;

protected:
    // Validity checks are const and may run on any thread evaluating the tree.
    void SetError(std::string message) const;

private:
    std::string const token_;
    std::unique_ptr<AAValue> next_;
    mutable std::mutex errorLock_;
    mutable std::string error_;
};

}  // namespace weft
