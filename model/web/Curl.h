/*
 * Gathers the libcurl functions into one object whose members are filled in by Find from a shared
 * library opened at run time. Callers get that object from Library() and call libcurl through it.
 */
#pragma once

#include <curl/curl.h>

#include "platform/OptionalLibrary.h"

namespace weft {

// Expanded twice in Curl, once to declare the members and once to find them, so a function added
// here gets both.
#define WEFT_CURL_FUNCTIONS(X)  \
    X(curl_global_init)         \
    X(curl_easy_init)           \
    X(curl_easy_cleanup)        \
    X(curl_easy_setopt)         \
    X(curl_easy_getinfo)        \
    X(curl_easy_strerror)       \
    X(curl_slist_append)        \
    X(curl_slist_free_all)      \
    X(curl_multi_init)          \
    X(curl_multi_cleanup)       \
    X(curl_multi_add_handle)    \
    X(curl_multi_remove_handle) \
    X(curl_multi_perform)       \
    X(curl_multi_poll)          \
    X(curl_multi_info_read)     \
    X(curl_multi_wakeup)        \
    X(curl_url)                 \
    X(curl_url_cleanup)         \
    X(curl_url_set)             \
    X(curl_url_get)             \
    X(curl_free)

// libcurl's functions the program's network clients call.
struct Curl {
    WEFT_CURL_FUNCTIONS(WEFT_LIBRARY_FUNCTION)
    void Find(platform::SharedLibrary& library) { WEFT_CURL_FUNCTIONS(WEFT_FIND_LIBRARY_FUNCTION) }

    // The library, opened by the first transfer or address taken apart.
    static platform::OptionalLibrary<Curl> const& Library();
};

}  // namespace weft
