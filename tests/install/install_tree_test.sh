#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the tree as a desktop and a shell would use it:
# every file in its place, the desktop entry, the AppStream data and the file type valid, the manual pages
# clean, and the installed talvoren-cli working from there.
#   install_tree_test.sh BUILD_DIR SCRATCH_DIR WITH_GUI(ON|OFF)
set -euo pipefail
build=$1
prefix=$2/prefix
gui=$3
rm -rf "$2"
mkdir -p "$2"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$2/install.log"

expected=(
  bin/talvoren-cli
  share/talvoren/guide.html
  share/talvoren/example/example.tur share/talvoren/example/players.txt share/talvoren/example/example.script
  share/man/man1/talvoren-cli.1.gz
  share/icons/hicolor/scalable/apps/talvoren.svg
  share/mime/packages/talvoren.xml
  share/doc/talvoren/copyright
)
for size in 16 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/talvoren.png"); done
if [ "$gui" = ON ]; then
  expected+=(bin/talvoren share/man/man1/talvoren.1.gz share/applications/talvoren.desktop
             share/metainfo/org.talvoren.Talvoren.metainfo.xml)
fi
for f in "${expected[@]}"; do [ -f "$prefix/$f" ] || fail "$f was not installed"; done
[ -x "$prefix/bin/talvoren-cli" ] || fail "talvoren-cli is not executable"
for size in 16 256; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/talvoren.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size}x${size} icon is not a PNG of that size"
done

# The desktop entry and the AppStream data pass their validators; the metainfo names the desktop entry,
# which opens the file type the mime entry defines.
if [ "$gui" = ON ]; then
  desktop-file-validate "$prefix/share/applications/talvoren.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$prefix/share/metainfo/org.talvoren.Talvoren.metainfo.xml" ||
    fail "appstreamcli validate"
  grep -q '<launchable type="desktop-id">talvoren.desktop</launchable>' \
    "$prefix/share/metainfo/org.talvoren.Talvoren.metainfo.xml" || fail "the metainfo does not launch talvoren.desktop"
  grep -qx 'MimeType=application/x-talvoren-tournament;' "$prefix/share/applications/talvoren.desktop" ||
    fail "the desktop entry does not open tournament files"
  grep -qx 'Exec=talvoren %f' "$prefix/share/applications/talvoren.desktop" || fail "Exec line"
fi

# The file type: the database built from the installed entry maps *.tur to it, with its comment.
update-mime-database "$prefix/share/mime" || fail "update-mime-database refused the mime entry"
grep -q 'application/x-talvoren-tournament:\*\.tur' "$prefix/share/mime/globs2" || fail "*.tur is not mapped"
grep -q '<comment>Talvoren tournament</comment>' "$prefix/share/mime/application/x-talvoren-tournament.xml" ||
  fail "the file type has no comment"

# Manual pages: troff without warnings, and every command of the driver has its section.
for page in "$prefix"/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
page=$(MANWIDTH=200 man -l "$prefix/share/man/man1/talvoren-cli.1.gz" 2>/dev/null)
commands=$("$prefix/bin/talvoren-cli" --help | sed -n '/^Commands:/,/^$/p' | awk 'NF && $1 != "Commands:" {print $1}')
[ -n "$commands" ] || fail "talvoren-cli --help lists no commands"
for c in $commands; do
  grep -q "Usage: talvoren-cli $c" <<< "$page" || fail "the manual page lacks the command $c"
done

# The installed driver works from the tree: its help, a short script, and the installed example.
"$prefix/bin/talvoren-cli" --help | grep -q '^Usage: talvoren-cli COMMAND FILE' || fail "talvoren-cli --help"
cat > "$2/cup.script" <<'SCRIPT'
new --title "Installed Cup" --rounds 3
add-player --surname Alpha --first-name Ann --strength 3k --final
add-player --surname Beta --first-name Bob --strength 5k --final
pair --seed 1
result 1 1-0
SCRIPT
"$prefix/bin/talvoren-cli" script "$2/cup.tur" "$2/cup.script" > /dev/null || fail "the installed driver ran no script"
"$prefix/bin/talvoren-cli" show "$2/cup.tur" walllist | grep -q Alpha || fail "the script's tournament lacks a player"
"$prefix/bin/talvoren-cli" info "$prefix/share/talvoren/example/example.tur" > /dev/null ||
  fail "the installed example does not load"
echo "install tree OK"
