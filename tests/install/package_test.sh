#!/usr/bin/env bash
# Builds the Debian package from the build folder (CPack), unpacks it into a throw-away root and runs the
# driver from there; lintian must find no error and no warning in it.
#   package_test.sh BUILD_DIR SCRATCH_DIR WITH_GUI(ON|OFF)
set -euo pipefail
build=$1
scratch=$2
gui=$3
rm -rf "$scratch"
mkdir -p "$scratch"
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch" > "$scratch/cpack.log" || { cat "$scratch/cpack.log"; fail cpack; }
deb=$(ls "$scratch"/talvoren_*.deb)
[ -f "$deb" ] || fail "no package was written"

# The dependencies come from the shared libraries (dpkg-shlibdeps), not from a hand-written list.
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libc6 (>=' <<< "$depends" || fail "Depends lacks libc6: $depends"
grep -q 'libstdc++6' <<< "$depends" || fail "Depends lacks libstdc++6: $depends"
if [ "$gui" = ON ]; then grep -q 'libqt6widgets6' <<< "$depends" || fail "Depends lacks Qt: $depends"; fi

root=$scratch/root
dpkg -x "$deb" "$root"
cli=$root/usr/bin/talvoren-cli
[ -x "$cli" ] || fail "the package has no usr/bin/talvoren-cli"
[ -f "$root/usr/share/talvoren/guide.html" ] || fail "the package has no guide"
[ -f "$root/usr/share/doc/talvoren/copyright" ] || fail "the package has no copyright file"
"$cli" --help | grep -q '^Usage: talvoren-cli COMMAND FILE' || fail "talvoren-cli --help from the package"
printf '%s\n' 'new --title "Packaged Cup" --rounds 2' 'add-player --surname Gamma --strength 1d --final' \
  'add-player --surname Delta --strength 2k --final' 'pair --seed 3' > "$scratch/cup.script"
"$cli" script "$scratch/cup.tur" "$scratch/cup.script" > /dev/null || fail "a script from the package"
"$cli" show "$scratch/cup.tur" pairings | grep -q Gamma || fail "the packaged driver's pairing lacks a player"

if command -v lintian > /dev/null; then
  report=$(lintian --fail-on none "$deb" 2>&1 | grep -E '^[EW]: ' || true)
  [ -z "$report" ] || fail "lintian: $report"
fi
echo "package OK: $deb"
