# Sourced by scripts/test after setup.sh: the Windows pass. Cross-builds the
# library, quarlin.exe and the unit tests with MinGW-w64, runs the unit tests
# under Wine, then runs the end-to-end tests against quarlin.exe and
# quarlin-poll.exe under Wine,
# and builds the zip for Windows users into dist/ (scripts/windows-zip) and
# tests it.
# shellcheck shell=bash disable=SC2154  # repo_root and jobs come from setup.sh

wine_run="$repo_root/cmake/toolchains/wine-run"

# windows_pass NATIVE_BUILD_DIR [WINDOWS_BUILD_DIR]
# The end-to-end tests are Linux programs (they make the private network
# namespace and play the agent), so they come from the native build in
# NATIVE_BUILD_DIR, which must be built. WINDOWS_BUILD_DIR defaults to the
# windows preset's folder.
windows_pass() {
  local native_dir="$1"
  local build_dir="${2:-$repo_root/build-windows}"
  cmake --preset windows -S "$repo_root" -B "$build_dir" >/dev/null
  cmake --build "$build_dir" -j "$jobs"
  # The Wine prefix is made once, before anything runs in parallel.
  "$wine_run" "$build_dir/wineprefix"
  ctest --test-dir "$build_dir" -j "$jobs" --output-on-failure

  # Each run of a program gets a wineserver of its own inside the test's
  # network namespace (see wine-run), and the tests expect CR LF line ends.
  local program
  for program in quarlin quarlin-poll; do
    printf '#!/usr/bin/env bash\nexec %q --own-server %q %q "$@"\n' \
      "$wine_run" "$build_dir/wineprefix" "$build_dir/$program.exe" >"$build_dir/$program-under-wine"
    chmod +x "$build_dir/$program-under-wine"
  done
  QUARLIN_TOOL="$build_dir/quarlin-under-wine" QUARLIN_POLL_TOOL="$build_dir/quarlin-poll-under-wine" \
    QUARLIN_TOOL_NEWLINE=crlf ctest --test-dir "$native_dir" -L '^(e2e|interop)$' -j "$jobs" --output-on-failure

  # The zip for Windows users, into dist/; then its test: its contents, the
  # same bytes when made again, and its example batch file run by Wine's cmd
  # against a local snmpd.
  "$repo_root/scripts/windows-zip" "$build_dir"
  "$repo_root/tests/windows/zip-test" "$build_dir"
}
