#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exchange/web/SimplenoteIndex.h"
#include "foundation/data/JsonToken.h"
#include "foundation/time/STime.h"

namespace weft {

class KlxInternet;
class SetList;

// The client of the note service's JSON interface for one account: it logs in and keeps the
// token for an hour, reads the index, and gets, updates and deletes notes. Every request
// blocks the calling thread for at most kTimeout seconds. One thread uses a client at a time.
//
// The service's address is the machine's "SimplenoteServer" setting, read when the client is
// made; while it is empty nothing is sent and every answer is empty.
class SimpleNote {
public:
    static constexpr double kTimeout = 15;
    // Seconds a token is used before logging in again.
    static constexpr double kTokenLife = 3600;

    SimpleNote(std::string email, std::string password);
    virtual ~SimpleNote();
    SimpleNote(SimpleNote const&) = delete;
    SimpleNote& operator=(SimpleNote const&) = delete;

    virtual void SetNetwork(std::shared_ptr<KlxInternet> network);
    virtual std::shared_ptr<KlxInternet> Network() const { return network_; }
    // The kept token while it is younger than an hour, else a new one. A login counts only
    // when the service answers it with a success status and a token; otherwise the token is
    // empty and nothing is kept, so the next request tries again.
    virtual std::string GetToken();
    virtual std::string const& Email() const { return email_; }
    virtual void Delete(std::string const& key);
    // The note's JSON text.
    virtual std::string GetNote(std::string const& key);
    virtual int GetIndex(SetList const& filter);
    virtual STime Modified(int i) const { return index_.Modified(i); }
    // Replaces the service's copy of the note at that index position; answers the parsed
    // answer, an error value when it is none.
    virtual JsonToken Upload(int i, std::string const& content, unsigned version, std::string const& tags);
    virtual int GetCount() const { return index_.GetCount(); }
    virtual std::string Key(int i) const { return index_.Key(i); }
    virtual bool Deleted(int i) const { return index_.Deleted(i); }
    virtual std::int32_t Syncnum(int i) const { return index_.Syncnum(i); }
    virtual std::int32_t VersionNumber(int i) const { return index_.VersionNumber(i); }
    virtual bool TokenIsCached() const;
    // A JSON string literal of the UTF-8 text: quote and backslash escaped, tab as \t, line
    // feed and carriage return as \n, other control bytes as \u00XX, the rest as it is.
    virtual std::string Quoted(std::string const& text) const;

    SimplenoteIndex& Index() { return index_; }
    // What "now" is for the token's age; tests set a clock of their own.
    void SetClock(std::function<STime()> clock) { clock_ = std::move(clock); }

    // A GET or POST to the path with the query pairs; the answer's body.
    std::string Request(std::string const& method, std::string const& path,
                        std::vector<std::pair<std::string, std::string>> const& query,
                        std::string const& body = {});

private:
    std::string base_;
    std::string email_;
    std::string password_;
    std::string token_;
    STime tokenTime_ = STime::Never();
    std::shared_ptr<KlxInternet> network_;
    std::function<STime()> clock_ = [] { return STime::Now(); };
    SimplenoteIndex index_{this};
};

}  // namespace weft
