#!/usr/bin/env bash
# Installs the build into a temporary tree and checks it: the files and their modes, the
# desktop entry, the metadata, the file types, the manual pages, the installed
# gorvel-cli and the installed gorvel finding its help. Then builds the Debian package
# and inspects it; as root it also installs the package, runs the installed programs
# and removes the package again, leaving nothing behind.
#
#   check_install.sh BUILD_DIR SOURCE_DIR APP_ID PRESS_HELP_LIBRARY MIME_PROBE
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
id=$3
press=$(realpath "$4")
probe=$(realpath "$5")

work=$(mktemp -d "${TMPDIR:-/tmp}/gorvel-install.XXXXXX")
package_installed=0

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# dpkg refuses at once while another dpkg or apt runs; wait for it.
dpkg_retry() {
  local tries=0 out
  while ! out=$(dpkg "$@" 2>&1); do
    if ! grep -qi 'lock' <<<"$out" || [ $((tries += 1)) -gt 90 ]; then
      echo "$out" >&2
      return 1
    fi
    sleep 2
  done
}

cleanup() {
  local status=$?
  if [ "$package_installed" = 1 ]; then
    echo "removing the gorvel package after a failure" >&2
    if dpkg_retry --purge gorvel; then
      rm -f "$marker"
    else
      echo "could not remove the gorvel package" >&2
    fi
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The runtime folder of the Qt programs, so that they do not complain about its absence.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The programs' settings of this check alone, and their own language.
export XDG_CONFIG_HOME=$work/config
export LC_ALL=C.UTF-8

# Everything the installation holds, relative to the root, files only.
expected=$(sort <<EOF
usr/bin/gorvel
usr/bin/gorvel-cli
usr/share/applications/$id.desktop
usr/share/doc/gorvel/copyright
usr/share/doc/gorvel/examples/example.gvl
usr/share/doc/gorvel/examples/example.krn
usr/share/gorvel/gorvel.en.txt
usr/share/gorvel/gorvel.txt
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/22x22/apps/$id.png
usr/share/icons/hicolor/24x24/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/64x64/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man6/gorvel-cli.6.gz
usr/share/man/man6/gorvel.6.gz
usr/share/metainfo/$id.metainfo.xml
usr/share/mime/packages/$id.xml
EOF
)

same_list() { # what, expected, actual
  if [ "$2" != "$3" ]; then
    diff <(echo "$2") <(echo "$3") >&2 || true
    fail "$1 differs from the expected list (< expected, > found)"
  fi
}

# The desktop's launcher, replaced by one that reports what it was asked to open on the
# presser's output, in the same form.
mkdir "$work/launcher"
printf '#!/bin/sh\nprintf "opened: %%s\\n" "$*"\n' >"$work/launcher/xdg-open"
chmod +x "$work/launcher/xdg-open"

# Runs an installed gorvel with the F1 presser and prints its report, sorted: the
# launcher runs on its own and may report after the presser.
press_help() { # program [argument...]
  # Preloaded into the program only, not into timeout.
  # The pipe ends when the launcher is done too.
  if ! timeout 60 env PATH="$work/launcher:$PATH" QT_QPA_PLATFORM=offscreen \
    LD_PRELOAD="$press" "$@" 2>"$work/press.err" | sort; then
    cat "$work/press.err" >&2
    fail "$* did not end well"
  fi
}

expect_report() { # what, expected report, program [argument...]
  local what=$1 want got
  want=$(sort <<<"$2")
  shift 2
  got=$(press_help "$@")
  [ "$got" = "$want" ] || fail "$what: the program reported
$got
instead of
$want"
}

# The state of an example as the build's own gorvel-cli prints it.
state_of() { # cli file
  "$1" state "$2" || fail "$1 state $2 failed"
}

# ---- 1. cmake --install into a temporary tree ----------------------------------------
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
same_list "the installed tree" "$expected" "$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)"
while read -r f; do
  mode=$(stat -c %a "$root/$f")
  case $f in
  usr/bin/*) want=755 ;;
  *) want=644 ;;
  esac
  [ "$mode" = "$want" ] || fail "$f has mode $mode, not $want"
done <<<"$expected"

cmp "$source/data/gorvel.txt" "$root/usr/share/gorvel/gorvel.txt" || fail "the installed help text differs"
cmp "$source/data/icons/gorvel.svg" "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" ||
  fail "the installed icon differs"
for size in 16 22 24 32 48 64 128; do
  file "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "PNG image data, $size x $size," ||
    fail "the $size-pixel icon is not a $size x $size picture"
done
for program in gorvel gorvel-cli; do
  if readelf -d "$root/usr/bin/$program" | grep -Eq 'R(UN)?PATH'; then
    fail "the installed $program still names a library path of the build"
  fi
done

# The desktop entry: valid, and every name in it is something the tree provides.
desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = "gorvel %f" ] || fail "the desktop entry does not start gorvel with the file: $(key Exec)"
[ "$(key Icon)" = "$id" ] || fail "the desktop entry names the icon $(key Icon)"
[ "$(key Categories)" = "Game;BoardGame;" ] || fail "the desktop entry's categories: $(key Categories)"
for field in Name 'Name\[ru]' GenericName 'GenericName\[ru]' Comment 'Comment\[ru]'; do
  [ -n "$(key "$field")" ] || fail "the desktop entry has no ${field//\\/}"
done
# Our own types are defined in our file types; SGF records have the type the shared
# database defines, which ours must leave alone.
mime=$root/usr/share/mime/packages/$id.xml
types=(application/x-gorvel-dots application/x-gorvel-five-in-a-row application/x-gomoku-psq)
shared_types=(application/x-go-sgf)
same_list "the desktop entry's file types" "$(printf '%s;' "${types[@]}" "${shared_types[@]}")" \
  "$(key MimeType)"
for type in "${types[@]}"; do
  grep -q "<mime-type type=\"$type\">" "$mime" || fail "$type is not defined in the file types"
done
for type in "${shared_types[@]}"; do
  ! grep -q "<mime-type type=\"$type\">" "$mime" || fail "$type is redefined in the file types"
  grep -q "<mime-type type=\"$type\">" /usr/share/mime/packages/freedesktop.org.xml ||
    fail "the shared file-type database does not define $type"
done

# The metadata: valid, naming the desktop entry, with screenshots that exist in docs/.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.out" ||
  { cat "$work/appstream.out" >&2; fail "appstreamcli rejects the metadata"; }
appstreamcli validate-tree --no-net "$root" >"$work/appstream.out" ||
  { cat "$work/appstream.out" >&2; fail "appstreamcli rejects the installed tree"; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not name the desktop entry"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "the metadata names another licence"
same_list "the metadata's media types" "$(printf '%s\n' "${types[@]}" "${shared_types[@]}")" \
  "$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$metainfo")"
shots=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
[ "$(wc -l <<<"$shots")" -eq 2 ] || fail "the metadata has not two screenshots"
while read -r url; do
  [ -f "$source/docs/${url##*/docs/}" ] || fail "the screenshot $url is not in docs/"
done <<<"$shots"

# The file types: well-formed, accepted by the database, and giving the right type by
# name and, for a file without one of the names, by its first lines.
xmllint --noout "$mime" || fail "xmllint rejects the file types"
mkdir -p "$work/data/mime/packages" "$work/home"
cp "$mime" "$work/data/mime/packages/"
XDG_DATA_HOME=$work/home XDG_DATA_DIRS=$work/data:/usr/share \
  update-mime-database "$work/data/mime" 2>"$work/mime.err"
[ ! -s "$work/mime.err" ] || { cat "$work/mime.err" >&2; fail "update-mime-database complains"; }
samples=$work/samples
mkdir "$samples"
cp "$source/data/example.gvl" "$samples/dots.gvl"
cp "$source/data/example.gvl" "$samples/CAPITALS.GVL"
cp "$source/data/example.krn" "$samples/lines.krn"
printf '(;FF[4]GM[40]SZ[8];B[dd])\n' >"$samples/record.sgf"
printf 'Piskvorky 20x20, 11:11, 0\r\n10,10,0\r\n-1\r\n' >"$samples/record.psq"
cp "$samples/record.psq" "$samples/psq-unnamed"
cp "$source/data/example.gvl" "$samples/dots-unnamed"
cp "$source/data/example.krn" "$samples/lines-unnamed"
printf '!Gorvel v\nBoardSize=7\n' >"$samples/dots-bare-lf"
printf 'Gorvel v0.1\r\nBoardSize=15\r\n' >"$samples/no-magic"
types_found=$(cd "$samples" && XDG_DATA_HOME=$work/home XDG_DATA_DIRS=$work/data:/usr/share \
  "$probe" dots.gvl CAPITALS.GVL lines.krn record.sgf dots-unnamed lines-unnamed dots-bare-lf \
  no-magic record.psq psq-unnamed)
same_list "the file types of the samples" "application/x-gorvel-dots
application/x-gorvel-dots
application/x-gorvel-five-in-a-row
application/x-go-sgf
application/x-gorvel-dots
application/x-gorvel-five-in-a-row
application/x-gorvel-dots
text/plain
application/x-gomoku-psq
application/x-gomoku-psq" "$types_found"

# The manual pages: no complaints from groff, a name line for the index, and every word
# of their text (gorvel-cli's section of README, gorvel's own text) in the page, in order.
# groff reads them as man does: UTF-8 through preconv (-k).
words() { tr -s '[:space:]' '\n' | sed '/^$/d'; }
readme_page() {
  awk '$0 == "## gorvel-cli" { h = 1; next } h && /^```/ { if (b) exit; b = 1; next } b' \
    "$source/README.md"
}
for page in gorvel gorvel-cli; do
  file=$root/usr/share/man/man6/$page.6.gz
  warnings=$(zcat "$file" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns about $page.6: $warnings"
  lexgrog "$file" | grep -q "\"$page - " || fail "$page.6 has no name line for the index"
  if [ "$page" = gorvel ]; then
    text_words=$(words <"$source/data/linux/gorvel.6.txt")
  else
    text_words=$(readme_page | words)
  fi
  page_words=$(zcat "$file" |
    LC_ALL=C.UTF-8 groff -k -man -Tutf8 -rLL=500n -rHY=0 -P-cbou 2>/dev/null | words)
  missing=$(awk 'NR == FNR { page[++n] = $0; next }
    { while (i < n && page[i + 1] != $0) i++; if (i >= n) { print; exit } i++ }' \
    <(echo "$page_words") <(echo "$text_words"))
  [ -z "$missing" ] || fail "$page.6 loses its text from the word \"$missing\" on"
done

# The installed programs: gorvel-cli reads an example as the built one does, and gorvel,
# started as the desktop entry starts it, finds the help text installed beside it.
for example in example.gvl example.krn; do
  [ "$(state_of "$root/usr/bin/gorvel-cli" "$root/usr/share/doc/gorvel/examples/$example")" = \
    "$(state_of "$build/gorvel-cli" "$source/data/$example")" ] ||
    fail "the installed gorvel-cli reads $example otherwise than the built one"
done
opened="opened: $root/usr/share/gorvel/gorvel.txt
pressed: F1"
expect_report "the installed gorvel" "$opened" "$root/usr/bin/gorvel"
read -r -a exec_line <<<"$(key Exec)"
example=$root/usr/share/doc/gorvel/examples/example.gvl
PATH=$root/usr/bin:$PATH expect_report "gorvel opening a file from the desktop" "$opened" \
  "${exec_line[@]/\%f/$example}"
PATH=$root/usr/bin:$PATH expect_report "gorvel opening a missing file" "message: Файл $work/none.gvl не найден
$opened" "${exec_line[@]/\%f/$work/none.gvl}"
# The same program without its tree around it has no help.
mkdir -p "$work/alone/bin"
cp "$root/usr/bin/gorvel" "$work/alone/bin/"
expect_report "gorvel outside its tree" "message: Файл справки \"$work/alone/bin/gorvel.txt\" не найден
pressed: F1" "$work/alone/bin/gorvel"

# ---- 2. The Debian package -----------------------------------------------------------
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.out" 2>&1 ||
  { cat "$work/cpack.out" >&2; fail "cpack could not build the package"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
deb=$work/package/gorvel_${version}_$arch.deb
[ -f "$deb" ] || fail "no package $deb: $(ls "$work/package")"

info=$(dpkg-deb -I "$deb")
field() { sed -n "s/^ $1: //p" <<<"$info"; }
[ "$(field Package)" = gorvel ] || fail "the package is called $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package has version $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "the package is for $(field Architecture)"
[ "$(field Section)" = games ] || fail "the package is in section $(field Section)"
maintainer_form='^[^<>]+ <[^<>@ ]+@[^<> ]+>$'
[[ $(field Maintainer) =~ $maintainer_form ]] || fail "the package's maintainer: $(field Maintainer)"
# The names of the packages depended on, one a line, alternatives included.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | sed '/^$/d')
# The package holding a file, whichever of its names (merged /usr or not) dpkg knows.
owner_of() {
  local real
  real=$(realpath "$1")
  for name in "$real" "$1" "${real#/usr}" "${1#/usr}"; do
    if owner=$(dpkg -S "$name" 2>/dev/null); then
      echo "${owner%%:*}"
      return 0
    fi
  done
  return 1
}
# Every library the programs link must come with a package the package depends on.
for program in gorvel gorvel-cli; do
  for lib in $(readelf -d "$root/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(ldd "$root/usr/bin/$program" | awk -v lib="$lib" '$1 == lib { print $3 }')
    [ -n "$path" ] || fail "$program links $lib, which is not found"
    owner=$(owner_of "$path") || fail "no Debian package holds $path"
    grep -qxF "$owner" <<<"$depends" ||
      fail "$program links $lib of $owner, which the package does not depend on: $(field Depends)"
  done
done
for run_time in qt6-qpa-plugins fonts-dejavu-extra; do
  grep -qxF "$run_time" <<<"$depends" || fail "the package does not depend on $run_time"
done

contents=$(dpkg-deb -c "$deb")
if grep -v ' root/root ' <<<"$contents" | grep -q .; then
  fail "files in the package not owned by root: $(grep -v ' root/root ' <<<"$contents")"
fi
same_list "the package's files" "$expected" "$(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | sed 's|^\./||' | sort)"
dpkg-deb -x "$deb" "$work/unpacked"
while read -r f; do
  case $f in
  usr/bin/*)
    file "$work/unpacked/$f" | grep -q ', stripped' || fail "$f is not stripped in the package"
    ;;
  *) cmp "$root/$f" "$work/unpacked/$f" || fail "$f in the package differs from the installed tree" ;;
  esac
done <<<"$expected"
package_dirs=$(awk '$1 ~ /^d/ { print $6 }' <<<"$contents" | sed 's|^\./||; s|/$||' | sed '/^$/d' | sort)

# ---- 3. Installed with dpkg, run, removed --------------------------------------------
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the package was built and inspected, not installed"
  exit 0
fi
# Another run of this test may be installing the package at the same time.
exec 9>/run/lock/gorvel-package-test.lock
flock -w 300 9 || fail "another run of the package test holds its lock for too long"
# A run that was killed while the package was installed leaves this mark behind; the
# package it names is ours to remove.
marker=/run/lock/gorvel-package-test.installed
if [ -e "$marker" ]; then
  echo "removing the gorvel package that a killed run of this test left installed"
  dpkg_retry --purge gorvel || fail "dpkg could not remove the package left installed"
  rm -f "$marker"
fi
if dpkg-query -W -f='${Status}' gorvel 2>/dev/null | grep -q 'installed'; then
  echo "a gorvel package is installed on this machine: it is left alone, and the package is not installed"
  exit 0
fi
while read -r f; do
  if [ -e "/$f" ] || [ -L "/$f" ]; then
    echo "/$f exists already: it is left alone, and the package is not installed"
    exit 0
  fi
done <<<"$expected"
new_dirs=$(while read -r d; do [ -d "/$d" ] || echo "$d"; done <<<"$package_dirs")

package_installed=1
echo "$deb" >"$marker"
dpkg_retry -i "$deb" || fail "dpkg could not install the package"
for example in example.gvl example.krn; do
  [ "$(state_of /usr/bin/gorvel-cli "/usr/share/doc/gorvel/examples/$example")" = \
    "$(state_of "$build/gorvel-cli" "$source/data/$example")" ] ||
    fail "the packaged gorvel-cli reads $example otherwise than the built one"
done
expect_report "the packaged gorvel" "opened: /usr/share/gorvel/gorvel.txt
pressed: F1" /usr/bin/gorvel
[ "$(man -w gorvel-cli 2>/dev/null)" = /usr/share/man/man6/gorvel-cli.6.gz ] ||
  fail "man does not find the page of gorvel-cli"
dpkg_retry --purge gorvel || fail "dpkg could not remove the package"
package_installed=0
rm -f "$marker"

while read -r f; do
  [ ! -e "/$f" ] || fail "/$f is left after removing the package"
done <<<"$expected"
while read -r d; do
  [ -z "$d" ] || [ ! -e "/$d" ] || fail "the folder /$d is left after removing the package"
done <<<"$new_dirs"
! dpkg-query -W gorvel >/dev/null 2>&1 || fail "dpkg still knows the package after purging it"
for type in "${types[@]}"; do
  [ ! -e "/usr/share/mime/$type.xml" ] || fail "the file type $type is left in the database"
done
echo "installed, run and removed the package $deb"
