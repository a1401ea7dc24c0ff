# Sourced by scripts/package after setup.sh and agent.sh: builds the Debian
# package of quarlin and quarlin-poll from a copy of the work tree, and the
# checks of the package.
# shellcheck shell=bash disable=SC2154  # repo_root and jobs come from setup.sh

# The one version: project(Quarlin VERSION ...) in CMakeLists.txt.
project_version() {
  tr '\n' ' ' <"$repo_root/CMakeLists.txt" |
    sed -n 's/.*project([[:space:]]*Quarlin[[:space:]]\{1,\}VERSION[[:space:]]\{1,\}\([0-9][0-9.]*\).*/\1/p'
}

# package_version: the package's version from debian/changelog (such as
# 1.1-1), once its upstream part is known to be the project's version.
package_version() {
  local version upstream project
  version="$(dpkg-parsechangelog -l "$repo_root/debian/changelog" -S Version)"
  upstream="${version#*:}"
  upstream="${upstream%-*}"
  project="$(project_version)"
  if [ -z "$project" ]; then
    echo "CMakeLists.txt: no project(Quarlin VERSION ...) found" >&2
    return 1
  fi
  if [ "$upstream" != "$project" ]; then
    echo "debian/changelog's last entry is for version $upstream, but CMakeLists.txt's project() is" >&2
    echo "version $project: they must agree (a new version needs a changelog entry, such as $project-1)." >&2
    return 1
  fi
  echo "$version"
}

# Every file of the work tree that git does not ignore, committed or not,
# relative to the repository's root and NUL-separated: what is packaged is
# what the developer sees.
work_tree_files() {
  local file
  git -C "$repo_root" ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    # A file deleted but not yet committed is still listed as tracked.
    if [ -e "$repo_root/$file" ] || [ -L "$repo_root/$file" ]; then
      printf '%s\0' "$file"
    fi
  done
}

# build_package FOLDER VERSION: copies the work tree to FOLDER/quarlin-UPSTREAM
# and builds the binary package there with debhelper; the .deb lands in
# FOLDER. Dated by the last commit, so that the same sources give the same
# package wherever they are built. The build's output goes to FOLDER/build.log
# and is shown when the build fails.
build_package() {
  local folder=$1 version=$2 source_dir epoch
  source_dir="$folder/quarlin-${version%-*}"
  mkdir -p "$source_dir"
  epoch="$(git -C "$repo_root" log -1 --format=%ct)"
  work_tree_files | tar -C "$repo_root" --null -T - -cf - | tar -xf - -C "$source_dir"
  # The package keeps a file's time when it is older than the last commit, so
  # every file gets the commit's time: a fresh clone and a work tree edited
  # days ago then give the same package.
  find "$source_dir" -exec touch --no-dereference --date="@$epoch" {} +
  if ! (cd "$source_dir" &&
    SOURCE_DATE_EPOCH="$epoch" LC_ALL=C.UTF-8 dpkg-buildpackage --build=binary --no-sign -J"$jobs") \
    >"$folder/build.log" 2>&1; then
    tail -n 40 "$folder/build.log" >&2
    echo "the package did not build; the whole log is in $folder/build.log" >&2
    return 1
  fi
}

# check_lintian DEB: any error or warning fails. Overrides, each with its
# reason, would go in debian/quarlin.lintian-overrides; none are needed.
check_lintian() {
  lintian --allow-root --fail-on error,warning --display-info --pedantic "$1" &&
    echo "lintian: no errors, no warnings"
}

# The programs the package holds, each checked by hardening-check and found
# on PATH by the install test.
packaged_programs=(quarlin quarlin-poll)

# check_hardening DEB FOLDER BUILD_LOG: unpacks the package into FOLDER and
# has hardening-check look at each program. The five protections Debian's
# build flags give must be there. Control-flow integrity stays "no" on Debian
# 12 (its C library's start-up files are not marked for it), and stack clash
# protection is often "unknown" (no large stack frames to probe), so neither
# is judged.
#
# "Fortify Source functions" is yes only when some C library call got its
# checked variant, which needs a buffer whose size the compiler knows. When
# a program makes no such call, hardening-check says "no, only unprotected
# functions found" (lintian: hardening-no-fortify-functions, information
# only) although the sources were compiled for it. That answer is taken only
# when BUILD_LOG, the build's verbose log, shows every compile command with
# -D_FORTIFY_SOURCE and an optimisation level, which fortifying needs.
check_hardening() {
  local deb=$1 tree=$2 build_log=$3 program status=0
  dpkg-deb -x "$deb" "$tree" || return 1
  for program in "${packaged_programs[@]}"; do
    check_program_hardening "$tree/usr/bin/$program" "$build_log" || status=1
  done
  return "$status"
}

# check_program_hardening PROGRAM BUILD_LOG: check_hardening's judgement of
# one program.
check_program_hardening() {
  local program=$1 build_log=$2 report protection missing=0
  if [ ! -f "$program" ]; then
    echo "hardening-check: $program is not in the package" >&2
    return 1
  fi
  report="$(hardening-check "$program" || true)"
  echo "$report"
  for protection in "Position Independent Executable" "Stack protected" \
    "Read-only relocations" "Immediate binding"; do
    if ! grep -q "^ $protection: yes" <<<"$report"; then
      echo "hardening-check: $program: \"$protection\" is not yes" >&2
      missing=1
    fi
  done
  if grep -q "^ Fortify Source functions: yes" <<<"$report"; then
    return "$missing"
  fi
  if ! grep -q "^ Fortify Source functions: no, only unprotected functions found" <<<"$report"; then
    echo "hardening-check: $program: \"Fortify Source functions\" is not yes" >&2
    return 1
  fi
  local compiles unfortified
  compiles="$(grep -cE -- ' -c [^ ]+\.cpp$' "$build_log" || true)"
  unfortified="$(grep -E -- ' -c [^ ]+\.cpp$' "$build_log" |
    grep -cvE -- '-D_FORTIFY_SOURCE=[23] .*-O[123s]|-O[123s] .*-D_FORTIFY_SOURCE=[23] ' || true)"
  if [ "$compiles" -eq 0 ] || [ "$unfortified" -ne 0 ]; then
    echo "hardening-check: $program: \"Fortify Source functions\" is not yes, and $unfortified of the" >&2
    echo "$compiles compile commands in $build_log lack -D_FORTIFY_SOURCE or an optimisation level" >&2
    return 1
  fi
  echo "Fortify Source functions: $(basename "$program") makes no C library call that fortifying could"
  echo "check; all $compiles compile commands of the build have -D_FORTIFY_SOURCE and optimisation"
  return "$missing"
}

# check_reproducible DEB DEB: two builds of the same sources in two folders
# must be equal byte for byte; when they are not, says which files differ.
check_reproducible() {
  local first=$1 second=$2 first_sum second_sum
  first_sum="$(sha256sum <"$first" | cut -d' ' -f1)"
  second_sum="$(sha256sum <"$second" | cut -d' ' -f1)"
  echo "  $first_sum  $first"
  echo "  $second_sum  $second"
  if [ "$first_sum" = "$second_sum" ]; then
    echo "the two builds are equal"
    return 0
  fi
  echo "the two builds differ:" >&2
  local trees
  trees="$(mktemp -d)"
  dpkg-deb -R "$first" "$trees/first"
  dpkg-deb -R "$second" "$trees/second"
  diff -rq "$trees/first" "$trees/second" >&2 || true
  rm -rf "$trees"
  return 1
}

# The description the local snmpd gives in the install test.
installed_test_description="Quarlin package test agent, Debian snmpd on 127.0.0.1"

# query_installed_tool: inside a private network, starts snmpd and asks it
# with the installed programs, byte for byte: quarlin's one-line form;
# quarlin-poll's CSV for a list of the agent and an address where nothing
# listens (refused; exit status 1), its round-trip time left out; and
# quarlin-poll's lines form, the same line as quarlin's.
query_installed_tool() {
  local scratch expected status=0 failed=0
  start_agent "$installed_test_description" || return 1
  scratch="$(mktemp -d)"
  # The trap runs once this function has returned: a global name.
  query_scratch=$scratch
  trap 'stop_agent; rm -rf "$query_scratch"' EXIT
  expected="$(printf '127.0.0.1,%s' "$installed_test_description")"

  quarlin 127.0.0.1 public -l >"$scratch/quarlin.txt" || status=$?
  expect_output "quarlin 127.0.0.1 public -l" "$status" 0 "$scratch/quarlin.txt" \
    "$expected"$'\n' || failed=1

  printf '127.0.0.1\n127.0.0.2\n' >"$scratch/devices.txt"
  status=0
  quarlin-poll -q -t 2 "$scratch/devices.txt" >"$scratch/poll.csv" 2>"$scratch/summary.txt" || status=$?
  # The round-trip time is the one field that differs from run to run.
  sed -i -E 's/^(127\.0\.0\.1,127\.0\.0\.1,answered,,,)[0-9]+\.[0-9]{3},/\1RTT,/' "$scratch/poll.csv"
  expect_output "quarlin-poll -t 2 (127.0.0.1 and 127.0.0.2)" "$status" 1 "$scratch/poll.csv" \
    "device,address,status,error,reply_from,rtt_ms,sysDescr.0
127.0.0.1,127.0.0.1,answered,,,RTT,\"$installed_test_description\"
127.0.0.2,127.0.0.2,refused,,,,
" "$scratch/summary.txt" || failed=1

  status=0
  printf '127.0.0.1\n' | quarlin-poll -q -f lines >"$scratch/poll.txt" 2>"$scratch/summary.txt" || status=$?
  expect_output "quarlin-poll -f lines (127.0.0.1 on standard input)" "$status" 0 "$scratch/poll.txt" \
    "$expected"$'\n' "$scratch/summary.txt" || failed=1

  [ "$failed" -eq 0 ] || return 1
  echo "the installed quarlin and quarlin-poll asked a local snmpd: $expected"
}

# expect_output COMMAND STATUS EXPECTED_STATUS FILE EXPECTED [STDERR_FILE]:
# FILE, what COMMAND wrote, must hold exactly EXPECTED, and STATUS must be
# EXPECTED_STATUS; otherwise both are shown, with STDERR_FILE.
expect_output() {
  local command=$1 status=$2 expected_status=$3 file=$4 expected=$5 stderr_file=${6:-}
  if [ "$status" -eq "$expected_status" ] && cmp -s <(printf '%s' "$expected") "$file"; then
    return 0
  fi
  echo "$command exited with status $status (expected $expected_status) and wrote (od -c):" >&2
  od -An -c "$file" >&2
  echo "instead of:" >&2
  printf '%s' "$expected" | od -An -c >&2
  if [ -n "$stderr_file" ]; then
    echo "and on standard error:" >&2
    cat "$stderr_file" >&2
  fi
  return 1
}

# check_install DEB: installs the package, checks where its files land (both
# programs and their manual pages) and that the installed programs ask a
# local snmpd (in a private network), then removes and purges it and checks
# that nothing of it is left. Needs root and changes the machine's packages,
# so it refuses to touch an installed quarlin.
check_install() {
  local deb=$1 found file program status=0
  if dpkg-query -W -f='${Status}' quarlin 2>/dev/null | grep -q ' installed$'; then
    echo "quarlin is installed on this machine already; remove it first (dpkg --purge quarlin)" >&2
    return 1
  fi
  dpkg -i "$deb" >/dev/null || return 1
  # Whatever fails from here, the package goes again.
  (
    for program in "${packaged_programs[@]}"; do
      found="$(command -v "$program" || true)"
      [ "$found" = "/usr/bin/$program" ] || { echo "$program is found at '$found', not /usr/bin/$program" >&2; exit 1; }
      found="$(man -w "$program" 2>&1 || true)"
      [ "$found" = "/usr/share/man/man1/$program.1.gz" ] || { echo "man -w $program gives '$found'" >&2; exit 1; }
      echo "installed: /usr/bin/$program, $found"
    done
    for file in copyright README.md.gz; do
      [ -f "/usr/share/doc/quarlin/$file" ] || { echo "/usr/share/doc/quarlin/$file is missing" >&2; exit 1; }
    done
    echo "installed: /usr/share/doc/quarlin"
    in_private_network "$repo_root/scripts/package" --query-installed-tool
  ) || status=$?

  dpkg -r quarlin >/dev/null || status=1
  for program in "${packaged_programs[@]}"; do
    for file in "/usr/bin/$program" "/usr/share/man/man1/$program.1.gz"; do
      [ ! -e "$file" ] || { echo "$file is left after dpkg -r" >&2; status=1; }
    done
  done
  # A package without configuration files is gone at dpkg -r already.
  if [ "$(dpkg-query -W -f='${db:Status-Status}' quarlin 2>/dev/null)" = config-files ]; then
    dpkg --purge quarlin >/dev/null || status=1
  fi
  if dpkg -L quarlin >/dev/null 2>&1; then
    echo "dpkg -L quarlin still lists files after the purge" >&2
    status=1
  fi
  # Every file the package held, and its own folder, must be gone.
  while IFS= read -r file; do
    [ ! -e "$file" ] || { echo "$file is left after the purge" >&2; status=1; }
  done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||')
  [ ! -e /usr/share/doc/quarlin ] || { echo "/usr/share/doc/quarlin is left after the purge" >&2; status=1; }
  [ "$status" -ne 0 ] || echo "removed and purged: nothing of the package is left"
  return "$status"
}
