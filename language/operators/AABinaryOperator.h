#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "model/expressions/AAValue.h"

namespace weft {

// The base of the two-operand nodes. The operator first settles the type its operands share
// (the left one dominates), then computes in that type; every result is text. Operands are
// owned by the operator; the parser may swap them while it composes the tree.
class AABinaryOperator : public AAValue {
public:
    AABinaryOperator(std::string keyword, AAValue* left, AAValue* right);
    ~AABinaryOperator() override;

    std::string Value(Node const* note, MatchList& matches) override;
    // Both operands are there and valid for the note.
    bool IsValid(Node const* note) const override;
    // The left operand's error, else the right one's, else the operator's own.
    std::string Error() const override;
    // The number computed, truncated toward zero.
    std::int32_t GetNum(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override {
        return ArgumentType(note, matches);
    }
    bool SettlesType() const override;

    AAValue* Left() const override { return left_.get(); }
    AAValue* Right() const override { return right_.get(); }
    // Replacing an operand hands the previous one back to whoever took it over.
    void SetLeft(AAValue* node) override;
    void SetRight(AAValue* node) override;

    // The type the two operands share; untyped (-1) while the operator is not valid.
    virtual int ArgumentType(Node const* note, MatchList& matches) const;
    // An operand's text read as a number: a date counts its days since "never", "#" starts a
    // hexadecimal number, anything else its leading decimal number; 0 without an operand.
    virtual double Eval(AAValue* operand, Node const* note, MatchList& matches);
    virtual bool EvalBoolean(AAValue* operand, Node const* note, MatchList& matches);

    // The computations by shared type; unless an operator says otherwise texts are joined
    // and the rest is 0, false or empty.
    virtual double Compute(Node const* note, MatchList& matches) { return 0; }
    virtual bool ComputeBoolean(Node const* note, MatchList& matches) { return false; }
    virtual double ComputeDate(Node const* note, MatchList& matches) { return 0; }
    virtual std::string ComputeSet(Node const* note, MatchList& matches) { return {}; }
    virtual std::string ComputeList(Node const* note, MatchList& matches) { return {}; }
    virtual std::string ComputeColor(Node const* note, MatchList& matches) { return Joined(note, matches); }
    virtual std::string ComputeInterval(Node const* note, MatchList& matches) {
        return Joined(note, matches);
    }
    virtual std::string ComputeString(Node const* note, MatchList& matches) { return Joined(note, matches); }

protected:
    static constexpr char kSyntaxError[] = "syntax error";

    bool HasOperands() const { return left_ != nullptr && right_ != nullptr; }
    // An operand's text; the empty text without it.
    static std::string TextOf(AAValue* operand, Node const* note, MatchList& matches);
    // A text read as Eval reads an operand's.
    static double NumberOf(std::string const& text, Node const* note);
    // An operand's text read as an interval, in seconds.
    static double SecondsOf(AAValue* operand, Node const* note, MatchList& matches);
    static std::string Truth(bool value) { return value ? kTrue : kFalse; }
    // The left text followed by the right; "syntax error" when an operand is missing.
    std::string Joined(Node const* note, MatchList& matches);

private:
    // ArgumentType's answer, found afresh.
    int SharedType(Node const* note, MatchList& matches) const;

    // The shared type found for the note's document while its definitions stood; an operator
    // whose operands settle their types finds it once for all the document's notes. Several
    // threads evaluate one tree: the entry is published as a sequence lock does.
    struct Settled {
        std::atomic<std::uint32_t> sequence{0};
        std::atomic<void const*> registry{nullptr};
        std::atomic<std::uint64_t> names{0};
        std::atomic<std::uint64_t> definitions{0};
        std::atomic<int> type{0};
    };
    // Whether both operands settle their types: unknown (-1), no (0) or yes (1), found once.
    mutable std::atomic<int> settles_{-1};
    mutable Settled settled_;

    std::unique_ptr<AAValue> left_;
    std::unique_ptr<AAValue> right_;
};

}  // namespace weft
