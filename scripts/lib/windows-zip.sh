# Sourced after setup.sh by scripts/windows-zip and tests/windows/zip-test: the
# zip for Windows users, quarlin-VERSION-win64.zip, from the MinGW-w64 release
# build: quarlin.exe, quarlin-poll.exe, their README, the license and the
# example batch file.
# shellcheck shell=bash disable=SC2154  # repo_root and jobs come from setup.sh

# The zip's entries, in the order they are stored (sorted, as C sorts them).
windows_zip_entries=(LICENSE.txt README.txt poll-devices.bat quarlin-poll.exe quarlin.exe)
# The programs among them, built from targets of the same names.
windows_zip_programs=(quarlin-poll.exe quarlin.exe)

# build_windows_zip DIST_DIR [BUILD_DIR]
# Cross-builds quarlin.exe and quarlin-poll.exe (preset windows, in BUILD_DIR,
# by default the preset's build-windows) and writes the zip into DIST_DIR; its
# path is left in windows_zip. The zip's bytes depend only on the commit:
# every entry has the commit's time (SOURCE_DATE_EPOCH when the caller sets
# it), fixed permissions, no extra fields, and they come in a fixed order.
build_windows_zip() {
  local dist_dir="$1"
  local build_dir="${2:-$repo_root/build-windows}"
  local epoch version stage program status=0
  cmake --preset windows -S "$repo_root" -B "$build_dir" >/dev/null
  cmake --build "$build_dir" -j "$jobs" --target "${windows_zip_programs[@]%.exe}"
  epoch="${SOURCE_DATE_EPOCH:-$(git -C "$repo_root" log -1 --format=%ct)}"
  version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
  if [ -z "$epoch" ] || [ -z "$version" ]; then
    echo "build_windows_zip: no commit time or no project version" >&2
    return 1
  fi

  stage="$(mktemp -d)"
  # Notepad and cmd.exe read CR LF; the sources keep LF like the rest of the tree.
  sed "s/@VERSION@/$version/g; s/\$/\r/" "$repo_root/packaging/windows/README.txt.in" >"$stage/README.txt"
  sed 's/$/\r/' "$repo_root/LICENSE" >"$stage/LICENSE.txt"
  sed 's/$/\r/' "$repo_root/packaging/windows/poll-devices.bat" >"$stage/poll-devices.bat"
  chmod 0644 "$stage/README.txt" "$stage/LICENSE.txt" "$stage/poll-devices.bat"
  for program in "${windows_zip_programs[@]}"; do
    cp "$build_dir/$program" "$stage/$program"
    chmod 0755 "$stage/$program"
  done
  TZ=UTC touch -d "@$epoch" "${windows_zip_entries[@]/#/$stage/}"

  mkdir -p "$dist_dir"
  windows_zip="$(cd "$dist_dir" && pwd)/quarlin-$version-win64.zip"
  rm -f "$windows_zip"
  # zip stores local time: in UTC the stored time is the same on every machine.
  # -X leaves out the extra fields (owner, precise times), -D the folder entry.
  (cd "$stage" && printf '%s\n' "${windows_zip_entries[@]}" |
    env -u ZIPOPT -u ZIP TZ=UTC zip -q -X -D -9 "$windows_zip" -@) || status=$?
  rm -rf "$stage"
  [ "$status" -eq 0 ] || return "$status"
  echo "wrote $windows_zip"
}
