# The two commands of the README, and a few helpers.
.PHONY: deps test tsan run install fuzz bench format clean

FUZZ_SECONDS ?= 30
PREFIX ?= $(HOME)/.local

# Objects are cached by paths relative to the checkout, so any clone reuses them.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

deps:
	@tools/install-deps.sh

test: deps
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev

# The platform and model tests under ThreadSanitizer (the preset's test settings carry the
# suppressions and stop each test at its first report).
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan

run: deps
	cmake --preset release
	cmake --build --preset release --target weftwander
	build/release/app/weftwander $(ARGS)

# The program, its bundle, its desktop entry, its icon and the type of its documents under
# PREFIX; then the desktop's databases there learn of them. The prefix is given to the install
# alone, so the build tree `make run` uses stays as it is.
install: deps
	cmake --preset release
	cmake --build --preset release --target weftwander
	cmake --install build/release --prefix "$(PREFIX)"
	update-desktop-database "$(PREFIX)/share/applications"
	update-mime-database "$(PREFIX)/share/mime"

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	@for f in build/fuzz/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); corpus=build/fuzz/corpus/$$name; mkdir -p $$corpus; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/ $$corpus testdata/fuzz/$$name || exit 1; \
	done

bench: deps
	cmake --preset release
	cmake --build --preset release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && $$b; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
