#pragma once

#include <memory>
#include <string>

#include "model/errors/KlxErrorCheck.h"

namespace weft {

// The checks of the periodic scan, in the order it runs them. Each record carries its note and
// a test the error list runs when it rechecks: the problem has gone once the note no longer
// needs the check or passes it. (A test that asked for a parse alone would drop the record of
// an expression that parses but cannot run, only for the next check to add it back.)

// An agent that is not a prototype and has no query.
class KlxErrorCheckAgentsWithoutQueries : public KlxErrorCheck {
public:
    using KlxErrorCheck::KlxErrorCheck;

protected:
    bool NeedsChecking() override;
    void Test() override { PostError(); }
    std::shared_ptr<KlxError> CreateError() override;
};

// An agent's or adornment's query that does not parse, or cannot run on the note.
class KlxErrorCheckUnparseableQueries : public KlxErrorCheck {
public:
    using KlxErrorCheck::KlxErrorCheck;

protected:
    bool NeedsChecking() override;
    void Test() override;
    std::shared_ptr<KlxError> CreateError() override;
};

// An agent's action that cannot run on the agent.
class KlxErrorCheckUnparseableAgentActions : public KlxErrorCheck {
public:
    using KlxErrorCheck::KlxErrorCheck;

protected:
    bool NeedsChecking() override;
    void Test() override;
    std::shared_ptr<KlxError> CreateError() override;
};

// A note's own OnAdd action that cannot run on the note; aliases are left to their originals.
class KlxErrorCheckUnparseableOnAddActions : public KlxErrorCheck {
public:
    using KlxErrorCheck::KlxErrorCheck;

    bool MayFind() override;

protected:
    bool NeedsChecking() override;
    void Test() override;
    std::shared_ptr<KlxError> CreateError() override;
};

// A note's own display expression that does not parse, or cannot run on the note.
class KlxErrorCheckUnparseableDisplayExpression : public KlxErrorCheck {
public:
    using KlxErrorCheck::KlxErrorCheck;

    bool MayFind() override;

protected:
    bool NeedsChecking() override;
    void Test() override;
    std::shared_ptr<KlxError> CreateError() override;
};

// A note to be exported whose own export template names no note. Notes whose template is the
// root note's are left alone.
class KlxErrorCheckMissingTemplates : public KlxErrorCheck {
public:
    using KlxErrorCheck::KlxErrorCheck;

    bool MayFind() override;
    void Prepare() override;

protected:
    bool NeedsChecking() override;
    void Test() override;
    std::shared_ptr<KlxError> CreateError() override;

private:
    std::string defaultTemplate_;
};

}  // namespace weft
