#!/usr/bin/env bash
# usage: installed.sh runtime|tmp|others
# A copy installed with "cmake --install" into a fresh prefix holds exactly
# the launcher, the program beside its archive, the desktop entry, the icon,
# the AppStream metainfo, the manual page, the licence and the change log.
# Made read-only, as an installed game is for its players, it starts from its
# launcher, reaches the human's turn and ends with Escape, having
# unpacked into the player's private folder: "corvane" in $XDG_RUNTIME_DIR
# (runtime), or without one "corvane-<uid>" in the temporary folder (tmp).
# Owned by another user instead, and writable for root who plays it (others,
# root only), it unpacks into root's runtime folder all the same.
# Nothing unpacked is left behind, not even the emptied private folder.
source "$(dirname "$0")/lib.sh"
mode=${1:?runtime, tmp or others}
if [[ $mode == others ]] && (($(id -u) != 0)); then
  e2e_log "SKIP: only root may give the installed copy to another user"
  exit 77
fi

prefix=$E2E_WORK/prefix
# The build's record of what its owner installed stays as it was.
manifest=$CORVANE_BUILD_DIR/install_manifest.txt
[[ ! -e $manifest ]] || cp -p "$manifest" "$E2E_WORK/manifest.saved"
install_status=0
cmake --install "$CORVANE_BUILD_DIR" --prefix "$prefix" >"$E2E_WORK/install.log" 2>&1 || install_status=$?
if [[ -e $E2E_WORK/manifest.saved ]]; then
  cp -p "$E2E_WORK/manifest.saved" "$manifest"
else
  rm -f "$manifest"
fi
((install_status == 0)) || e2e_fail "cmake --install failed: $(cat "$E2E_WORK/install.log")"
program_dir=$prefix/$CORVANE_INSTALL_LIBDIR/corvane
icon=$prefix/$CORVANE_INSTALL_DATADIR/icons/hicolor/256x256/apps/corvane.png
desktop=$prefix/$CORVANE_INSTALL_DATADIR/applications/corvane.desktop
launcher=$prefix/$CORVANE_INSTALL_BINDIR/corvane
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort | tr '\n' ' ')
expected=$(printf '%s\n' "$CORVANE_INSTALL_BINDIR/corvane" "$CORVANE_INSTALL_LIBDIR/corvane/corvane" \
  "$CORVANE_INSTALL_LIBDIR/corvane/res126.pak" "$CORVANE_INSTALL_DATADIR/applications/corvane.desktop" \
  "$CORVANE_INSTALL_DATADIR/icons/hicolor/256x256/apps/corvane.png" \
  "$CORVANE_INSTALL_DATADIR/metainfo/org.corvane.Corvane.metainfo.xml" \
  "$CORVANE_INSTALL_MANDIR/man6/corvane.6.gz" \
  "$CORVANE_INSTALL_DOCDIR/copyright" "$CORVANE_INSTALL_DOCDIR/changelog.gz" | sort | tr '\n' ' ')
[[ $installed == "$expected" ]] || e2e_fail "installed [$installed], expected [$expected]"
[[ -x $launcher && -x $program_dir/corvane ]] || e2e_fail "the launcher or the program is not executable"
[[ $("$CONVERT" "$icon" -format '%wx%h' info:) == 256x256 ]] || e2e_fail "the icon is not 256x256"
for line in Type=Application Name=Corvane Exec=corvane Icon=corvane "Categories=Game;CardGame;" StartupWMClass=corvane; do
  grep -qxF "$line" "$desktop" || e2e_fail "the desktop entry lacks $line"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || e2e_fail "the desktop entry does not validate"
fi

# The player: this user, or, for root (who may write anywhere), nobody;
# root itself when the copy is another user's.
player=()
if (($(id -u) == 0)); then
  getent passwd nobody >/dev/null || { e2e_log "SKIP: running as root without a user nobody"; exit 77; }
  if [[ $mode != others ]]; then
    command -v setpriv >/dev/null || { e2e_log "SKIP: running as root without setpriv"; exit 77; }
    player=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  fi
fi
chmod 755 "$E2E_WORK"
# Folders of the player's own: home, runtime folder, temporary folder.
mkdir -m 700 "$E2E_WORK/home" "$E2E_WORK/runtime" "$E2E_WORK/tmp"
if [[ $mode == others ]]; then
  chown -R nobody "$prefix"
  [[ $(stat -c %U "$program_dir") == nobody ]] || e2e_fail "the installed copy is not nobody's"
  test -w "$program_dir" || e2e_fail "root cannot write the installed program folder"
else
  chmod -R a-w "$prefix"
  if ((${#player[@]})); then
    chown nobody "$E2E_WORK/home" "$E2E_WORK/runtime" "$E2E_WORK/tmp"
  fi
  if "${player[@]}" test -w "$program_dir"; then
    e2e_fail "the installed program folder is writable for the player"
  fi
fi

e2e_start_xvfb 800x600
# The player's own folders below the home, as on a desktop.
environment=(env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME
  HOME="$E2E_WORK/home" TMPDIR="$E2E_WORK/tmp")
case $mode in
  runtime | others) environment+=(XDG_RUNTIME_DIR="$E2E_WORK/runtime") ;;
  tmp) ;;
  *) e2e_fail "unknown mode $mode" ;;
esac
# Started through a link elsewhere, as a menu or a PATH entry might.
ln -s "$launcher" "$E2E_WORK/corvane-link"
cd "$E2E_WORK/home"
e2e_launch "${player[@]}" "${environment[@]}" "$E2E_WORK/corvane-link"
e2e_wait_dialog >/dev/null
xdotool key Return
game=$(e2e_wait_window Corvane 20)
# The desktop entry's StartupWMClass names the game window's class.
xdotool search --class '^corvane$' 2>/dev/null | grep -qx "$game" || e2e_fail "the game window's class is not corvane"
e2e_wait_human_turn 45 >/dev/null

# While the game runs its unpack folder stays, private and emptied already.
case $mode in
  runtime | others) private=("$E2E_WORK/runtime/corvane") ;;
  tmp) private=("$E2E_WORK/tmp/corvane-$("${player[@]}" id -u)") ;;
esac
[[ ${#private[@]} == 1 && -d ${private[0]} ]] || e2e_fail "no unpack folder in the player's private folder: $(ls -AR "$E2E_WORK/runtime" "$E2E_WORK/tmp")"
[[ $(stat -c %a "${private[0]}") == 700 ]] || e2e_fail "${private[0]} is not private: mode $(stat -c %a "${private[0]}")"
[[ -z $(ls -A "${private[0]}") ]] || e2e_fail "the unpacked tree is still there: $(ls -AR "${private[0]}")"
e2e_expect_folder "$program_dir" corvane res126.pak

e2e_escape

[[ ! -e $E2E_WORK/runtime/corvane ]] || e2e_fail "left in the runtime folder: $(ls -AR "$E2E_WORK/runtime")"
leftovers=$(cd "$E2E_WORK/tmp" && ls -d corvane-* 2>/dev/null || true)
[[ -z $leftovers ]] || e2e_fail "left in the temporary folder: $leftovers"
e2e_expect_folder "$program_dir" corvane res126.pak
e2e_log "passed"
