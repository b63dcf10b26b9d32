# Every outside library the layers below the window code may use.
find_package(PkgConfig REQUIRED)

# weft_opened_when_used(TARGET PREFIX)
# The headers alone of a library found as PREFIX: the program opens the library when a command
# first needs it (platform/OptionalLibrary.h), so that its start does not map it.
function(weft_opened_when_used target prefix)
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${${prefix}_INCLUDE_DIRS})
  target_compile_options(${target} INTERFACE ${${prefix}_CFLAGS_OTHER})
endfunction()

pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0 gobject-2.0 gio-2.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pango pangocairo fontconfig)
pkg_check_modules(GDKPIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
weft_opened_when_used(weft_curl_headers CURL)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
weft_opened_when_used(weft_secret_headers SECRET)
pkg_check_modules(ENCHANT REQUIRED IMPORTED_TARGET enchant-2)
# PDF text and property lists of dropped and pasted data.
pkg_check_modules(POPPLER REQUIRED IMPORTED_TARGET poppler-cpp)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
# The window code alone links gtkmm.
pkg_check_modules(GTKMM REQUIRED IMPORTED_TARGET gtkmm-4.0)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkitgtk-6.0)
weft_opened_when_used(weft_webkit_headers WEBKIT)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(Boost REQUIRED COMPONENTS regex)
find_package(Threads REQUIRED)
find_package(absl REQUIRED)
if(NOT WEFT_FUZZ)
  find_package(GTest REQUIRED)
endif()
if(WEFT_BENCH)
  find_package(benchmark REQUIRED)
endif()
