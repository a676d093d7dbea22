#!/usr/bin/env bash
# The .deb in $CORVANE_PACKAGE_BUILD (made by scripts/package.sh, or by
# "cpack -G DEB" in a build of any prefix): its control fields, a Depends
# line that names the package of every shared library the program links,
# Recommends naming what Wayland needs, exactly the files of an installed
# game under /usr with the launcher in /usr/games (owned by root, the program
# stripped), a valid desktop entry and AppStream metainfo, and a manual page
# that renders without warnings and names every option of --help. Unpacked
# into a scratch root it starts under Xvfb, shows the table, ends with
# Escape, and leaves every file of the package as it was.
source "$(dirname "$0")/../e2e/lib.sh"

build=${CORVANE_PACKAGE_BUILD:?the folder holding the package}
debs=("$build"/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || e2e_fail "expected one .deb in $build, found: ${debs[*]}"
deb=${debs[0]}
for tool in dpkg-deb dpkg-architecture desktop-file-validate appstreamcli readelf man; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is missing (scripts/install-deps.sh installs it)"
done
# Debian's folders, whatever the build was configured with.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=lib/$multiarch
e2e_log "$(basename "$deb"), $(stat -c %s "$deb") bytes"

# ---- control fields ----------------------------------------------------------
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == corvane ]] || e2e_fail "Package: $(field Package)"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || e2e_fail "Architecture: $(field Architecture)"
[[ $(field Section) == games ]] || e2e_fail "Section: $(field Section)"
[[ -n $(field Maintainer) && -n $(field Description) ]] || e2e_fail "no Maintainer or Description"
dpkg-deb --info "$deb" >"$E2E_WORK/info.log" || e2e_fail "dpkg-deb --info failed"
depends=$(field Depends)
e2e_log "Depends: $depends"
recommends=$(field Recommends)
e2e_log "Recommends: $recommends"
for wanted in qt6-wayland libdecor-0-plugin-1-cairo; do
  sed 's/([^)]*)//g; s/[,|]/\n/g' <<<"$recommends" | tr -d ' ' | grep -qxF "$wanted" \
    || e2e_fail "Recommends lacks $wanted"
done

# ---- files -------------------------------------------------------------------
dpkg-deb --contents "$deb" >"$E2E_WORK/contents.log" || e2e_fail "dpkg-deb --contents failed"
owners=$(awk '{ print $2 }' "$E2E_WORK/contents.log" | sort -u | tr '\n' ' ')
[[ $owners == "root/root " ]] || e2e_fail "files not owned by root/root: $owners"
files=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$E2E_WORK/contents.log" | sort | tr '\n' ' ')
expected=$(printf '%s\n' usr/games/corvane "usr/$libdir/corvane/corvane" "usr/$libdir/corvane/res126.pak" \
  usr/share/applications/corvane.desktop usr/share/icons/hicolor/256x256/apps/corvane.png \
  usr/share/metainfo/org.corvane.Corvane.metainfo.xml usr/share/man/man6/corvane.6.gz \
  usr/share/doc/corvane/copyright usr/share/doc/corvane/changelog.gz | sort | tr '\n' ' ')
[[ $files == "$expected" ]] || e2e_fail "the package holds [$files], expected [$expected]"

root=$E2E_WORK/root
dpkg-deb --extract "$deb" "$root"
dpkg-deb --control "$deb" "$E2E_WORK/control"
program=$root/usr/$libdir/corvane/corvane
[[ -x $root/usr/games/corvane && -x $program ]] || e2e_fail "the launcher or the program is not executable"
if readelf -S "$program" | grep -qE '\.symtab|\.debug_'; then
  e2e_fail "the program is not stripped"
fi

# Every shared library the program needs belongs to a package that Depends
# names (dpkg-shlibdeps found them; nothing was written by hand).
# The package names in Depends, one a line, without versions or alternatives' bars.
named=$(sed 's/([^)]*)//g; s/[,|]/\n/g' <<<"$depends" | tr -d ' ' | grep -v '^$')
for needed in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  owner=$(dpkg -S "*/$multiarch/$needed" 2>/dev/null | head -n 1 | cut -d: -f1)
  [[ -n $owner ]] || e2e_fail "no installed package holds $needed"
  grep -qxF "$owner" <<<"$named" || e2e_fail "Depends lacks $owner, which holds $needed"
done
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libqt6widgets6; do
  grep -qxF "$library" <<<"$named" || e2e_fail "Depends lacks $library"
done
if grep -qiE 'gtest|gmock|benchmark' <<<"$depends"; then
  e2e_fail "Depends names a test library: $depends"
fi

# ---- desktop entry and metainfo ---------------------------------------------
desktop=$root/usr/share/applications/corvane.desktop
metainfo=$root/usr/share/metainfo/org.corvane.Corvane.metainfo.xml
desktop-file-validate "$desktop" >"$E2E_WORK/desktop.log" 2>&1 \
  || e2e_fail "the desktop entry does not validate: $(cat "$E2E_WORK/desktop.log")"
appstreamcli validate --no-net "$metainfo" >"$E2E_WORK/metainfo.log" 2>&1 \
  || e2e_fail "the metainfo does not validate: $(cat "$E2E_WORK/metainfo.log")"
grep -qF '<launchable type="desktop-id">corvane.desktop</launchable>' "$metainfo" \
  || e2e_fail "the metainfo does not launch corvane.desktop"
grep -qF "<release version=\"$(field Version)\"" "$metainfo" || e2e_fail "the metainfo has no release $(field Version)"

# ---- the manual page ---------------------------------------------------------
manual=$root/usr/share/man/man6/corvane.6.gz
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" >"$E2E_WORK/manual-text.log" 2>"$E2E_WORK/manual.log" \
  || e2e_fail "the manual page does not render: $(cat "$E2E_WORK/manual.log")"
[[ ! -s $E2E_WORK/manual.log ]] || e2e_fail "the manual page renders with warnings: $(cat "$E2E_WORK/manual.log")"
# Each option --help lists (the words of its lines that start with a dash)
# is named in the manual, without a display.
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/games/corvane" --help >"$E2E_WORK/help.log" \
  || e2e_fail "--help failed: $(cat "$E2E_WORK/help.log")"
options=$(grep -oE '^ +-[-a-z]+(, --[a-z]+)?' "$E2E_WORK/help.log" | tr ',' '\n' | tr -d ' ')
grep -qx -- --version <<<"$options" || e2e_fail "no options read from --help: $options"
for option in $options; do
  grep -qE -- "(^| )$option( |,|\$)" "$E2E_WORK/manual-text.log" || e2e_fail "the manual page does not name $option"
done

# ---- the installed game ------------------------------------------------------
mkdir -m 700 "$E2E_WORK/home" "$E2E_WORK/runtime"
e2e_start_xvfb 800x600
cd "$E2E_WORK/home"
e2e_launch env HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/runtime" "$root/usr/games/corvane"
e2e_wait_dialog >/dev/null
xdotool key Return
e2e_wait_window Corvane 20 >/dev/null
deadline=$(($(now_ms) + 20000))
until e2e_is_cloth "$(e2e_shot table)" 560 395 50 20; do
  (($(now_ms) < deadline)) || e2e_fail "no table within 20 s: $(basename "$(e2e_last_shot)" .bmp)"
  sleep 0.1
done
e2e_escape

(cd "$root" && md5sum --quiet -c "$E2E_WORK/control/md5sums") >"$E2E_WORK/md5.log" 2>&1 \
  || e2e_fail "files of the package changed: $(cat "$E2E_WORK/md5.log")"
e2e_expect_folder "$root/usr/$libdir/corvane" corvane res126.pak
e2e_log "passed"
