/*
 * Exercises the note client against a fake service: login and token lifetime, the paged index, and
 * the upload, fetch and delete requests. The first call that needs a token logs in, and later
 * calls carry that token in their query. An index entry's position is what Key and Upload take, so
 * GetIndex has to run before them. The parsing of index pages is also tested without any service,
 * by feeding text straight to the index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exchange/web/KlxInternet.h"
#include "exchange/web/SimpleNote.h"
#include "foundation/data/Base64.h"
#include "foundation/data/JsonToken.h"
#include "model/expressions/SetList.h"
#include "tests/exchange/web/FakeNoteService.h"

namespace weft {
namespace {

using Note = test::FakeNoteService::Note;

class NoteClient : public ::testing::Test {
protected:
    // Declared ahead of the client, so the fake service is up before the client is built and goes
    // away after it.
    test::FakeNoteService service;
    SimpleNote client{"me@x.org", "secret"};
};

TEST_F(NoteClient, TheLoginPostsTheFormInBase64AsStoredDocumentsWriteIt) {
    SimpleNote longer("a.rather.long.address.for.the.login.form@example.org",
                      "a password long enough to wrap the encoded form");
    longer.GetToken();
    auto logins = service.To("POST", "/api/login");
    ASSERT_EQ(logins.size(), 1u);
    std::string form =
        "email=a.rather.long.address.for.the.login.form@example.org"
        "&password=a%20password%20long%20enough%20to%20wrap%20the%20encoded%20form";
    EXPECT_EQ(logins[0].body, Base64::Encode(form));
    // The encoded text is broken by a carriage return after 76 characters, which hold 57 bytes of
    // the form, and it ends with one as well. A bare line feed or a missing final break would
    // change what is sent.
    EXPECT_EQ(logins[0].body.substr(76, 1), "\r");
    EXPECT_EQ(logins[0].body.back(), '\r');
}

TEST_F(NoteClient, AnAmpersandInTheAddressArrivesIntact) {
    // Left unencoded, the ampersand would end the field early: the service would read the address
    // as a, and the login would fail.
    service.email = "a&b@x.org";
    SimpleNote other("a&b@x.org", "secret");
    EXPECT_EQ(other.GetToken(), "TOKEN");
}

TEST_F(NoteClient, ATokenServesForAnHourThenALoginRenewsIt) {
    STime now = STime::FromUnixEpoch(1700000000);
    // The client takes its time from this function, so the test can move an hour on without
    // waiting.
    client.SetClock([&] { return now; });
    EXPECT_EQ(client.GetToken(), "TOKEN");
    // At 3599 seconds the token still serves, and GetNote sends it without a new login. One second
    // more makes 3600, where it has expired.
    now = now.AddSeconds(3599);
    client.GetNote("k");
    EXPECT_EQ(service.To("POST", "/api/login").size(), 1u);
    EXPECT_EQ(test::FormPairs(service.To("GET", "/api2/data/k")[0].query)["auth"], "TOKEN");
    now = now.AddSeconds(1);
    EXPECT_FALSE(client.TokenIsCached());
    client.GetToken();
    EXPECT_EQ(service.To("POST", "/api/login").size(), 2u);
}

// An error page is no token, and nothing is kept: the next request tries again.
TEST_F(NoteClient, AFailedLoginGivesNoTokenAndIsNotKept) {
    SimpleNote wrong("me@x.org", "guess");
    EXPECT_EQ(wrong.GetToken(), "");
    EXPECT_FALSE(wrong.TokenIsCached());
    // A second login request shows that the failure was not remembered as an answer.
    wrong.GetToken();
    EXPECT_EQ(service.To("POST", "/api/login").size(), 2u);
}

TEST_F(NoteClient, WithoutAServiceAddressNothingIsSent) {
    Prefs::Get().SetString("SimplenoteServer", "");
    // A new client is made after the address is cleared, so no address taken up earlier can be in
    // use.
    SimpleNote unset("me@x.org", "secret");
    EXPECT_EQ(unset.GetToken(), "");
    EXPECT_TRUE(service.Server().Requests().empty());
}

TEST_F(NoteClient, An250NoteIndexIsReadInThreePages) {
    for (int i = 0; i < 250; ++i) service.Add({"k" + std::to_string(i)});
    // The pages hold 100, 100 and 50 notes. Each mark returned by the service goes into the next
    // request, here 100 and then 200, and the entries are numbered through from 0 to 249.
    EXPECT_EQ(client.GetIndex(SetList()), 250);
    auto pages = service.To("GET", "/api2/index");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].query, "length=100&auth=TOKEN&email=me@x.org");
    EXPECT_EQ(test::FormPairs(pages[1].query)["mark"], "100");
    EXPECT_EQ(test::FormPairs(pages[2].query)["mark"], "200");
    EXPECT_EQ(client.Key(249), "k249");
}

TEST_F(NoteClient, AnIndexThatNeverEndsStopsAfter101Pages) {
    service.Add({"k"});
    // The service now hands out a further mark with every page, so the client's own limit has to
    // end the loop.
    service.endlessMarks = true;
    client.GetIndex(SetList());
    EXPECT_EQ(service.To("GET", "/api2/index").size(), 101u);
}

TEST_F(NoteClient, TheTagFilterKeepsNotesWithASharedTag) {
    // The values after the key are content, syncnum, version, modification date, deleted mark and
    // tags.
    service.Add({"both", "", 1, 1, "0", "false", R"(["work","home"])"});
    service.Add({"home", "", 1, 1, "0", "false", R"(["home"])"});
    service.Add({"none", "", 1, 1, "0", "false", "[]"});
    client.GetIndex(SetList("work", ';'));
    ASSERT_EQ(client.GetCount(), 1);
    EXPECT_EQ(client.Key(0), "both");
    // An empty filter lets every note through, even one without tags. The result is 3 and not 4
    // because a new index replaces the old one.
    EXPECT_EQ(client.GetIndex(SetList()), 3);
}

TEST(NoteIndex, EntriesReadTheirMarksNumbersAndDates) {
    struct Case {
        char const* object;
        int count;
        bool deleted;
    } const cases[] = {
        {R"({"key":"a","deleted":false})", 1, false},
        {R"({"key":"a","deleted":0})", 1, false},
        {R"({"key":"a","deleted":"false"})", 1, false},
        {R"({"key":"a","deleted":"0"})", 1, false},
        {R"({"key":"a","deleted":true})", 1, true},
        {R"({"key":"a","deleted":1})", 1, true},
        {R"({"key":"a"})", 0, false},
        {R"({"deleted":false})", 0, false},
    };
    // The deleted mark may be a boolean, a number or a string of either. An entry that lacks the
    // mark or the key is dropped, and asking about position 0 of the empty index then gives false.
    for (Case const& c : cases) {
        SimplenoteIndex index(nullptr);
        index.Parse(std::string(R"({"data":[)") + c.object + "]}", 100, SetList());
        EXPECT_EQ(index.GetCount(), c.count) << c.object;
        EXPECT_EQ(index.Deleted(0), c.deleted) << c.object;
    }
    SimplenoteIndex index(nullptr);
    // Parse returns the mark of the next page. Fractions are cut towards zero, so 12.9 gives 12
    // and -2.5 gives -2, while a date keeps its fraction even when written as a string.
    EXPECT_EQ(index.Parse(R"({"data":[{"key":"n","deleted":false,"syncnum":12.9,"version":-2.5,)"
                          R"("modifydate":"1700000000.5"}],"mark":"m2"})",
                          100, SetList()),
              "m2");
    EXPECT_EQ(index.Syncnum(0), 12);
    EXPECT_EQ(index.VersionNumber(0), -2);
    EXPECT_DOUBLE_EQ(index.Modified(0).SecondsSince1970(), 1700000000.5);
    // Position 1 is past the end: the getters answer with an empty key, a date of never and false
    // instead of failing.
    EXPECT_EQ(index.Key(1), "");
    EXPECT_TRUE(index.Modified(1).IsNever());
    EXPECT_FALSE(index.Deleted(1));
    EXPECT_TRUE(index.HasKey("n"));
    // Text that cannot be parsed gives an empty mark, which ends the paging, and leaves the
    // entries read so far in place.
    EXPECT_EQ(index.Parse("not json", 100, SetList()), "");
    EXPECT_EQ(index.GetCount(), 1);
}

TEST_F(NoteClient, AnUpdateSendsTheNoteAsJson) {
    service.Add({"k"});
    client.GetIndex(SetList());
    // Quote, backslash, tab and control character are escaped, the carriage return is sent as a
    // line feed, and the two UTF-8 bytes pass unchanged. The tags are handed over as finished JSON
    // and go in as they are.
    JsonToken answer = client.Upload(0, "q\"b\\s\tl\nc\r\xC3\xA9\x01", 3, R"(["a","b"])");
    auto updates = service.To("POST", "/api2/data/k");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].body,
              "{\"content\":\"q\\\"b\\\\s\\tl\\nc\\n\xC3\xA9\\u0001\" , \"version\":3 , "
              "\"tags\":[\"a\",\"b\"]}");
    EXPECT_TRUE(answer.IsObject());
    EXPECT_EQ(answer.Get("syncnum").Value(), "2");
    // An answer that is not JSON gives a token that is no object, which is how a caller recognises
    // a failed upload.
    service.updateAnswer = "<html>busy</html>";
    EXPECT_FALSE(client.Upload(0, "x", 3, "[]").IsObject());
}

TEST_F(NoteClient, DeletingAndFetchingNameTheKey) {
    service.Add({"k", "body"});
    EXPECT_NE(client.GetNote("k").find("\"content\":\"body\""), std::string::npos);
    client.Delete("k");
    auto deletes = service.To("GET", "/api/delete");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].query, "key=k&auth=TOKEN&email=me@x.org");
    // Deletion only marks the note on the fake service, so it can still be looked up by its key
    // afterwards.
    EXPECT_EQ(service.Get("k").deleted, "true");
}

}  // namespace
}  // namespace weft
