#!/usr/bin/env bash
# update_settings.sh SOURCE-FOLDER: checks that a build keeps its configured feed and key unchanged, and refuses invalid
# ones.
set -uo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
key=/FHNjmIYoaONpH7QAjDwWAgW7RO6MwOsXeuRFUiQgCU=
feed=https://example.org/stackreel.feed

configure() { # FEED KEY
  cmake "-DFEED=$1" "-DKEY=$2" "-DJSON=$scratch/Info.json" "-DPLIST=$scratch/Info.plist" \
    -P "$source/packaging/InfoDictionary.cmake" >"$scratch/log" 2>&1
}

accepted() { # FEED KEY
  rm -f "$scratch"/Info.*
  configure "$1" "$2" || { echo "refused: feed '$1', key '$2'"; cat "$scratch/log"; status=1; return; }
  python3 "$source/tests/packaging/info.py" "$scratch/Info.json" "$scratch/Info.plist" 1.2.3 "$1" "$2" || status=1
}

refused() { # FEED KEY NAME-IN-THE-MESSAGE
  rm -f "$scratch"/Info.*
  if configure "$1" "$2"; then echo "accepted: feed '$1', key '$2'"; status=1; fi
  grep -q "STACKREEL_UPDATE_$3" "$scratch/log" || { echo "for feed '$1', key '$2' the message is:"; cat "$scratch/log"; status=1; }
}

accepted "" REPLACE_BEFORE_RELEASE
accepted "" ""
accepted "$feed" "$key"
accepted "https://example.org:8443/a%20b/?x='1'&y=2&amp=3" "$key"
refused "$feed" "" FEED
refused "$feed" REPLACE_BEFORE_RELEASE FEED
refused "$feed" replace_before_release KEY
refused "$feed" "$feed" KEY
refused "$feed" " $key" KEY
refused "$feed" "${key%=}" KEY
refused "$feed" "${key%U=}V=" KEY
refused "$feed" "A$key" KEY
refused "$feed" "${key:0:20};${key:21}" KEY
refused "$feed" 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"=' KEY
for bad in "" nonsense http://example.org/feed http://127.0.0.1/feed https:// https:///feed file:///etc/passwd \
  https://me@example.org/ https://me:secret@example.org/ https://@example.org/ "https://example.org/a b" \
  'https://example.org/"' 'https://example.org/\' 'https://example.org/;a' 'https://example.org/<a>' " $feed"; do
  refused "$bad" "$key" FEED
done
exit $status
