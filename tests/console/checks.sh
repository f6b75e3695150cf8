# Sourced by the console's script tests and the app build tests: counts checks and says which
# failed.
passed=0 failed=0

check() {  # check DESCRIPTION COMMAND...
  local description=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $description"
    failed=$((failed + 1))
  fi
}

# Stops a test that needs the Wine set-up scripts/ctest-wine.sh exports (WINEPREFIX, DISPLAY)
# when it runs without one.
require_wine_set_up() {
  if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    echo "run through scripts/test.sh or scripts/ctest-wine.sh (no private Wine prefix set)" >&2
    exit 2
  fi
}
