#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/nodes/NoteHandle.h"

namespace weft {

class Node;

// One problem the user should see and repair, about one note or about none. Records are the
// same when their kinds and notes are; message and argument play no part, except that read
// problems differ by what they tell.
class KlxError {
public:
    enum Kind : int {
        kTestError = 1,
        kAgentWithoutQuery,
        kURLRequestsUnknownNote,
        kUnparseableAgentAction,
        kUnparseableQuery,
        kUnparseableOnAddAction,
        kUnparseableDisplayExpression,
        kAutoFetchError,
        kGeocodeError,
        kGeocodeBadAddress,
        kMissingTemplate,
        // Part of a stored document was skipped while it was read.
        kReadProblem,
    };

    // Asked during a recheck, with the record's living note, whether the problem has gone.
    using FixedTest = std::function<bool(Node* note)>;

    static std::shared_ptr<KlxError> TestError();
    static std::shared_ptr<KlxError> AgentWithoutQuery();
    static std::shared_ptr<KlxError> URLRequestsUnknownNote(std::string const& what);
    static std::shared_ptr<KlxError> UnparseableAgentAction();
    static std::shared_ptr<KlxError> UnparseableQuery();
    static std::shared_ptr<KlxError> UnparseableOnAddAction();
    static std::shared_ptr<KlxError> UnparseableDisplayExpression();
    static std::shared_ptr<KlxError> AutoFetchError(std::string const& description);
    static std::shared_ptr<KlxError> GeocodeError(std::string const& description);
    static std::shared_ptr<KlxError> GeocodeBadAddress();
    static std::shared_ptr<KlxError> MissingTemplate();
    static std::shared_ptr<KlxError> ReadProblem(std::string const& description);

    int Kind() const { return kind_; }
    // The note, while it lives; none for a record without one.
    Node* GetNode() const { return note_.Get(); }
    void SetNode(Node* note);
    std::string const& Message() const { return message_; }
    std::optional<std::string> const& Argument() const { return argument_; }
    void SetArgument(std::string argument) { argument_ = std::move(argument); }
    bool Durable() const { return durable_; }
    void SetHasBeenFixed(FixedTest test) { hasBeenFixed_ = std::move(test); }

    // The message with the argument in place of its "%@", when there is an argument.
    std::string Text() const;
    // The note is being deleted: it is hidden.
    bool NoLongerValid() const;
    // The note the record was about has been destroyed; such a record is the same as none.
    bool Orphaned() const { return hadNote_ && GetNode() == nullptr; }
    bool HasBeenFixed() const;
    bool SameAs(KlxError const& other) const;

private:
    static std::shared_ptr<KlxError> Make(int kind, std::string message, bool durable = false) {
        return std::shared_ptr<KlxError>(new KlxError(kind, std::move(message), durable));
    }
    KlxError(int kind, std::string message, bool durable = false)
        : kind_(kind), message_(std::move(message)), durable_(durable) {}

    int kind_;
    NoteHandle note_;
    bool hadNote_ = false;
    std::string message_;
    std::optional<std::string> argument_;
    bool durable_;
    FixedTest hasBeenFixed_;
};

}  // namespace weft
