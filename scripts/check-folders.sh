#!/usr/bin/env bash
# Fails when a source file includes a header of a library or a desktop folder that sits above its own, so a circle
# between folders cannot come back unseen.
# Usage: scripts/check-folders.sh <source-dir>   (the folder that holds core/ and platform/)
#        scripts/check-folders.sh --self-test    (plants an upward include and expects the check to fail)
set -euo pipefail

# What each library may include besides itself: the libraries it links (src/CMakeLists.txt).
declare -A library_below=(
  [core/services]=""
  [core/device]="services"
  [core/achievements]="services device"
  [core/emulation]="services device achievements"
  [core/input]="services device"
  [core/update]="services device"
  [core/discord]="services device"
  [platform/common]="services device achievements emulation input update discord"
  [platform/desktop]="services device achievements emulation input update discord platform/common"
)

# The desktop folders from the bottom up; a folder includes only folders of a lower rank. Settings hosts the
# integrations screen, the play view opens the settings window, the main window routes to every area.
declare -A desktop_rank=([widgets]=0 [pages]=1 [integrations]=1 [settings]=2 [play]=3 [window]=4 [app]=5)

check() {
  local root=${1%/} pairs="" library
  for library in "${!library_below[@]}"; do pairs+="$library=${library_below[$library]};"; done
  local ranks="" folder
  for folder in "${!desktop_rank[@]}"; do ranks+="$folder=${desktop_rank[$folder]};"; done
  grep -rnE --include='*.h' --include='*.cpp' --include='*.c' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
    "$root/core" "$root/platform" 2>/dev/null |
    awk -v root="$root/" -v pairs="$pairs" -v ranks="$ranks" '
      function library_of(path,   parts, n) {
        n = split(path, parts, "/")
        if (n < 3) return ""
        return parts[1] "/" parts[2]
      }
      BEGIN {
        n = split(pairs, entries, ";")
        for (i = 1; i <= n; i++) {
          if (entries[i] == "") continue
          split(entries[i], kv, "=")
          below[kv[1]] = kv[2]
          short = kv[1]; sub(/^core\//, "", short)
          name_of[short] = kv[1]
        }
        n = split(ranks, entries, ";")
        for (i = 1; i <= n; i++) {
          if (entries[i] == "") continue
          split(entries[i], kv, "=")
          rank[kv[1]] = kv[2]
        }
        status = 0
      }
      {
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        target = rest; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
        source = substr(file, length(root) + 1)
        library = library_of(source)
        if (!(library in below)) next
        split(target, parts, "/")
        key = (parts[1] == "platform") ? parts[1] "/" parts[2] : parts[1]
        if (!(key in name_of) || index(target, "/") == 0) next
        target_library = name_of[key]
        if (target_library != library && index(" " below[library] " ", " " key " ") == 0) {
          printf "%s:%s: includes %s: %s may include only %s\n", file, line, target, library, \
            (below[library] == "" ? "itself" : below[library])
          status = 1
          next
        }
        if (library != "platform/desktop" || target_library != "platform/desktop") next
        if (split(source, own, "/") < 4) next
        folder = own[3]; target_folder = parts[3]
        if (folder == target_folder) next
        if (!(folder in rank) || !(target_folder in rank)) {
          printf "%s:%s: includes %s: desktop folder without a rank in scripts/check-folders.sh\n", file, line, target
          status = 1
        } else if (rank[target_folder] + 0 >= rank[folder] + 0) {
          printf "%s:%s: includes %s: desktop/%s may not include desktop/%s\n", file, line, target, folder, \
            target_folder
          status = 1
        }
      }
      END { exit status }'
}

self_test() {
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/check-folders.XXXXXX")
  trap 'rm -rf "$work"' RETURN
  mkdir -p "$work"/{core/services,core/device,platform/desktop/widgets,platform/desktop/settings}
  echo '#include "services/Paths.h"' >"$work/core/device/Reader.cpp"
  echo '#include "platform/desktop/widgets/Label.h"' >"$work/platform/desktop/settings/Screen.cpp"
  if ! check "$work" >/dev/null; then echo "self-test: a tree without an upward include was refused"; return 1; fi
  local planted=(
    "core/services/Paths.cpp|#include \"device/Reader.h\""
    "platform/desktop/widgets/Label.cpp|#include \"platform/desktop/settings/Screen.h\""
    "platform/desktop/widgets/Box.h|  #  include \"platform/desktop/settings/Screen.h\""
  )
  local entry path
  for entry in "${planted[@]}"; do
    path=${entry%%|*}
    echo "${entry#*|}" >"$work/$path"
    if check "$work" >/dev/null; then echo "self-test: the upward include in $path passed"; return 1; fi
    rm "$work/$path"
  done
  echo "self-test passed"
}

if [ "${1:-}" = --self-test ]; then
  self_test
else
  check "${1:?usage: check-folders.sh <source-dir> | --self-test}"
fi
