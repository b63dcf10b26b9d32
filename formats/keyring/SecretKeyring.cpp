/*
 * Keeps passwords in the desktop's secret service through libsecret, which is reached by a
 * run-time lookup instead of being called directly. Both Lookup and Store first ask Library() for
 * the table of functions and give up quietly when it is null. They then pass the same schema and
 * the same setting and account pair, so what one stores the other finds. The calls are the
 * synchronous ones, so the calling thread waits for the service.
 */
#include "formats/keyring/SecretKeyring.h"

#include <libsecret/secret.h>

#include "platform/OptionalLibrary.h"

namespace weft {

namespace {

// The one list of libsecret functions used here. It is expanded twice in Secret, once to declare
// the members and once to look them up, so a new function needs adding only here.
#define WEFT_SECRET_FUNCTIONS(X)   \
    X(secret_password_lookup_sync) \
    X(secret_password_free)        \
    X(secret_password_clear_sync)  \
    X(secret_password_store_sync)

struct Secret {
    WEFT_SECRET_FUNCTIONS(WEFT_LIBRARY_FUNCTION)
    void Find(platform::SharedLibrary& library) { WEFT_SECRET_FUNCTIONS(WEFT_FIND_LIBRARY_FUNCTION) }
};

Secret const* Library() {
    static platform::OptionalLibrary<Secret> const library("libsecret-1.so.0",
                                                           "The keyring is not available");
    return library.Get();
}

// The schema names the attributes a secret is filed under, and the entry with a null name ends
// their list. With SECRET_SCHEMA_NONE the schema's own name takes part in matching too, so
// changing it would leave passwords already stored unfound.
SecretSchema const* Schema() {
    static SecretSchema const schema = {"org.weftwander.Password",
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"setting", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

}  // namespace

std::shared_ptr<Keyring> Keyring::System() {
    static std::shared_ptr<Keyring> const system = std::make_shared<SecretKeyring>();
    return system;
}

std::optional<std::string> SecretKeyring::Lookup(std::string const& setting,
                                                 std::string const& account) const {
    Secret const* library = Library();
    if (library == nullptr) return std::nullopt;
    GError* error = nullptr;
    // The attributes are passed as name and value pairs closed by a null pointer; without that
    // last null, libsecret would read past the arguments.
    gchar* found = library->secret_password_lookup_sync(Schema(), nullptr, &error, "setting", setting.c_str(),
                                                        "account", account.c_str(), nullptr);
    // An error is freed but not reported: the result is null then, and the caller sees the same
    // answer as for a secret that does not exist.
    if (error != nullptr) g_error_free(error);
    if (found == nullptr) return std::nullopt;
    // The text is copied before libsecret's own buffer goes back through secret_password_free, the
    // release meant for passwords.
    std::string secret(found);
    library->secret_password_free(found);
    return secret;
}

bool SecretKeyring::Store(std::string const& setting, std::string const& account, std::string const& secret) {
    Secret const* library = Library();
    if (library == nullptr) return false;
    GError* error = nullptr;
    // An empty secret clears the entry and any other is stored in the default collection, under a
    // label made of the program's name and the setting.
    gboolean done =
        secret.empty()
            ? library->secret_password_clear_sync(Schema(), nullptr, &error, "setting", setting.c_str(),
                                                  "account", account.c_str(), nullptr)
            : library->secret_password_store_sync(
                  Schema(), SECRET_COLLECTION_DEFAULT, ("Weftwander " + setting).c_str(), secret.c_str(),
                  nullptr, &error, "setting", setting.c_str(), "account", account.c_str(), nullptr);
    if (error != nullptr) {
        g_error_free(error);
        return false;
    }
    // Clearing answers false when there was nothing to remove. That is no failure here, so a
    // removal without an error counts as done, while storing must have answered true.
    return secret.empty() || done;
}

}  // namespace weft
