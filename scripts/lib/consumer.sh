# Sourced by scripts/test after setup.sh: the library as another project uses
# it. A release build is installed into a scratch prefix; the public headers
# are checked (each compiles on its own, CMake's header set verification, and
# exactly they are installed); the program of tests/consumer, a project with
# targets of its own named platform and snmp, is built and run against the
# prefix, through add_subdirectory and with pkg-config's flags; the examples
# are built against the prefix and their notifications checked in Debian's
# snmptrapd.
# shellcheck shell=bash disable=SC2154  # repo_root and jobs come from setup.sh

# consumer_pass: the whole pass, in a scratch folder that goes away with it.
# A subshell, so that its clean-up and its failures stay its own.
consumer_pass() (
  set -euo pipefail
  local scratch prefix
  scratch="$(mktemp -d /tmp/quarlin-consumer-XXXXXX)"
  trap 'rm -rf "$scratch"' EXIT
  prefix="$scratch/prefix"

  echo "-- release build of the library, installed into a scratch prefix"
  # The library alone, as a packager builds it; no tool, no tests. The
  # prefix is given when configuring, as quarlin.pc records it. The flags are
  # a user's strict build, for the header set verification below (the
  # library's own sources get them anyway).
  cmake -S "$repo_root" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQUARLIN_BUILD_TOOL=OFF -DQUARLIN_BUILD_TESTS=OFF -DQUARLIN_WARNINGS_AS_ERRORS=ON \
    -DCMAKE_CXX_FLAGS="$consumer_strict_flags" >/dev/null
  cmake --build "$scratch/build" -j "$jobs"
  cmake --install "$scratch/build" >/dev/null

  echo "-- public headers: each compiles on its own (CMake's header set verification); exactly they are installed"
  # A translation unit for each header of the set, with nothing but the
  # header set's folder on its include path.
  cmake --build "$scratch/build" -j "$jobs" --target all_verify_interface_header_sets
  consumer_check_installed_headers "$prefix/include"

  echo "-- tests/consumer against the installed package"
  cmake -S "$repo_root/tests/consumer" -B "$scratch/package" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
  cmake --build "$scratch/package" -j "$jobs"
  consumer_check_include_flags "$scratch/package/compile_commands.json"
  "$scratch/package/consumer-check"

  echo "-- tests/consumer with the repository through add_subdirectory"
  cmake -S "$repo_root/tests/consumer" -B "$scratch/subdirectory" -DQUARLIN_SOURCE_DIR="$repo_root" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
  cmake --build "$scratch/subdirectory" -j "$jobs"
  consumer_check_include_flags "$scratch/subdirectory/compile_commands.json" "$repo_root/include"
  "$scratch/subdirectory/consumer-check"
  # The including project's install must not carry any of Quarlin's files.
  cmake --install "$scratch/subdirectory" --prefix "$scratch/subdirectory-install" >/dev/null
  if [ -n "$(find "$scratch/subdirectory-install" -type f 2>/dev/null)" ]; then
    echo "add_subdirectory of Quarlin installs files of its own:" >&2
    find "$scratch/subdirectory-install" -type f >&2
    return 1
  fi

  echo "-- tests/consumer built with pkg-config's flags"
  consumer_build_with_pkg_config "$prefix" "$scratch/pkg-config-check"
  "$scratch/pkg-config-check"

  echo "-- examples against the installed package, their notifications in snmptrapd"
  cmake -S "$repo_root/examples" -B "$scratch/examples" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$scratch/examples" -j "$jobs"
  if [ "$(id -u)" -ne 0 ] && [ "${CI:-}" != true ]; then
    echo "skipped: the snmptrapd test makes a private network namespace, which needs root"
  else
    "$repo_root/tests/consumer/notifications-to-snmptrapd" \
      "$scratch/examples/notification-sender" "$scratch/examples/inform-sender"
  fi
)

# A user's strict build: the flags the header set verification compiles
# each public header with (tests/consumer's program gets the same).
consumer_strict_flags="-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Werror"

# consumer_check_installed_headers INCLUDE_DIR: the installed headers are
# exactly those of the repository's include/, the same files with the same
# bytes (so every one is in the header set CMake verifies and installs), and
# none of the internal ones (kept beside the library's sources) is among them.
consumer_check_installed_headers() {
  local include_dir="$1" status=0 name
  if ! diff -r "$repo_root/include" "$include_dir" >&2; then
    echo "the installed headers differ from those of include/" >&2
    status=1
  fi
  # Internal headers are included as "snmp/ber/BerTags.h", "platform/Sockets.h".
  local internal=()
  mapfile -t internal < <(cd "$repo_root" && find snmp platform -name '*.h')
  for name in "${internal[@]}"; do
    if [ -e "$include_dir/$name" ]; then
      echo "the internal header $name is installed" >&2
      status=1
    fi
  done
  # And these by name, wherever they would land.
  for name in BerTags.h BerPrimitives.h DottedText.h PduFactory.h DecodeField.h DatagramParser.h Sockets.h UpperCase.h; do
    if [ -n "$(find "$include_dir" -name "$name")" ]; then
      echo "the internal header $name is installed" >&2
      status=1
    fi
  done
  if [ -e "$include_dir/platform" ]; then
    echo "the platform folder is installed" >&2
    status=1
  fi
  return "$status"
}

# consumer_check_include_flags COMPILE_COMMANDS [ALLOWED]: the consumer's own
# source is compiled with no folder of the repository on its include path,
# except ALLOWED (the public headers' folder, when built through
# add_subdirectory).
consumer_check_include_flags() {
  local allowed="${2:-}" flag dir status=0
  if ! grep -qF 'ConsumerCheck.cpp' "$1"; then
    echo "$1 has no compile command for the consumer" >&2
    return 1
  fi
  while IFS= read -r flag; do
    dir="${flag#-I}"
    dir="${dir#-isystem }"
    dir="${dir#-iquote }"
    case "$dir" in
      "$repo_root" | "$repo_root"/*)
        if [ "$dir" != "$allowed" ]; then
          echo "the consumer is compiled with $dir, a folder of the repository, on its include path" >&2
          status=1
        fi
        ;;
    esac
  done < <(grep -F '"command"' "$1" | grep -F 'ConsumerCheck.cpp' | grep -oE -- '(-I|-isystem |-iquote )[^ "]+')
  return "$status"
}

# consumer_build_with_pkg_config PREFIX PROGRAM: builds the consumer's one
# source file into PROGRAM with nothing but the flags pkg-config gives for
# quarlin from PREFIX.
consumer_build_with_pkg_config() {
  local prefix="$1" program="$2" pc_file flags
  pc_file="$(find "$prefix" -name quarlin.pc -print -quit)"
  if [ -z "$pc_file" ]; then
    echo "no quarlin.pc under the prefix" >&2
    return 1
  fi
  export PKG_CONFIG_PATH
  PKG_CONFIG_PATH="$(dirname "$pc_file")"
  pkg-config --exists 'quarlin >= 1.0'
  flags="$(pkg-config --cflags --libs quarlin)"
  echo "pkg-config --cflags --libs quarlin: $flags"
  if [[ " $flags " != *" -I$prefix/"* || " $flags " != *" -L$prefix/"* || " $flags " == *"$repo_root"* ]]; then
    echo "pkg-config's flags should name folders of the prefix $prefix, and none of the repository" >&2
    return 1
  fi
  # The flags are words for the compiler's command line.
  # shellcheck disable=SC2086
  c++ -std=c++17 -o "$program" "$repo_root/tests/consumer/ConsumerCheck.cpp" $flags
}
