# Sourced by the scripts: where the project lives, the Debian packages each
# step needs (one list per need), and install_packages, with which each
# script asks for the lists of what it runs and for nothing else.
# shellcheck shell=bash disable=SC2034  # the package lists are for the scripts that source it

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

# The dev preset and the tests that need neither root nor a network: the
# compiler, CMake (with make) and GoogleTest. Enough for the everyday loop.
build_packages=(g++ cmake make)
unit_test_packages=(libgtest-dev)
# scripts/check's checkers: the layout (clang-format), the static analysis of
# the C++ (clang-tidy, which holds run-clang-tidy), the shell scripts
# (shellcheck) and the manual page's warnings (groff, in groff-base).
checker_packages=(clang-format clang-tidy shellcheck groff-base)
# Debian's snmpd in a private network namespace (ip and ss are in iproute2),
# and its packet filter (nft) that makes devices silent or loses datagrams:
# the network tests, the demo, the timing scripts and the install test.
agent_packages=(snmpd iproute2 nftables)
# The library as a user builds it: pkg-config reads quarlin.pc, and the
# examples' notifications go to Debian's notification receiver.
consumer_packages=(pkg-config snmptrapd)
# Fuzzing: clang with libFuzzer and the sanitizer runtimes.
fuzz_packages=(clang libclang-rt-dev)
# The benchmarks (preset bench): Google Benchmark, and Debian's libsnmp
# (Net-SNMP), the library they are measured against.
bench_packages=(libbenchmark-dev libsnmp-dev)
# The Windows cross-build (preset windows): the MinGW-w64 cross-compiler.
windows_build_packages=(cmake make g++-mingw-w64-x86-64)
# Its tests: GoogleTest's sources compiled for Windows, Wine to run them, and
# unzip for the zip's test.
windows_test_packages=(googletest wine wine64 unzip)
# The zip for Windows users (scripts/windows-zip).
windows_zip_packages=(zip)
# scripts/package: the Debian package (debhelper, dpkg-dev), its checks
# (lintian, hardening-check from devscripts), and man for the install test.
debian_packages=(debhelper dpkg-dev devscripts lintian man-db)
# scripts/measure-query: hyperfine times, jq reads its results, and snmpget
# (package snmp) is the other manager timed.
measure_packages=(hyperfine jq snmp)
# scripts/measure-poll: braa, the peer to beat, and bc for the sums.
measure_poll_packages=(braa bc)

# missing_packages PACKAGE...: those of the Debian packages that are not
# installed, one a line, each once.
missing_packages() {
  local package
  declare -A seen=()
  for package in "$@"; do
    [ -z "${seen[$package]:-}" ] || continue
    seen[$package]=1
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || echo "$package"
  done
}

# install_packages PACKAGE... [--optional PACKAGE...]: makes sure the Debian
# packages are installed. As root the missing ones are installed with one
# apt-get call. Otherwise the script stops and names them all in one
# `apt-get install` line. The packages after --optional hold checkers a
# script can do without: for a user other than root, outside CI (CI=true),
# they do not stop it; the script finds out for itself whether each of their
# tools is there (see scripts/check). In CI every package is required.
install_packages() {
  local required=() optional=() in_optional=false package missing=()
  for package in "$@"; do
    if [ "$package" = --optional ]; then
      in_optional=true
    elif [ "$in_optional" = true ]; then
      optional+=("$package")
    else
      required+=("$package")
    fi
  done
  if [ "$(id -u)" -ne 0 ] && [ "${CI:-}" != true ]; then
    # Only the required packages can stop the script; the one line then names
    # the missing optional ones too.
    mapfile -t missing < <(missing_packages "${required[@]}")
    [ "${#missing[@]}" -eq 0 ] && return 0
  fi
  mapfile -t missing < <(missing_packages "${required[@]}" "${optional[@]}")
  [ "${#missing[@]}" -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
}

# configure_and_build PRESET: configures and builds one CMake preset. A failed
# configure stops it also where errexit does not apply (scripts/check's steps).
configure_and_build() {
  cmake --preset "$1" -S "$repo_root" >/dev/null &&
    cmake --build --preset "$1" -j "$jobs"
}
