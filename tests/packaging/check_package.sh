#!/usr/bin/env bash
# What the build installs and packages:
#  - an install into a fresh prefix holds exactly the program, the desktop entry, the AppStream
#    metainfo and the icon in every size, under the application id;
#  - desktop-file-validate and appstreamcli validate accept the installed files;
#  - CPack makes a .deb whose dependencies apt resolves, on this system and on one with nothing
#    installed (simulated installs), and which lintian passes without an error or a warning.
#   check_package.sh BUILD_DIR APP_ID
set -euo pipefail
build=$(cd "$1" && pwd)
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
expected=$(
  {
    echo "bin/wordlane"
    echo "share/applications/$id.desktop"
    echo "share/metainfo/$id.metainfo.xml"
    echo "share/icons/hicolor/scalable/apps/$id.svg"
    echo "share/doc/wordlane/copyright"
    echo "share/doc/wordlane/changelog.gz"
    echo "share/man/man1/wordlane.1.gz"
    for size in 16 24 32 48 64 128 256 512; do echo "share/icons/hicolor/${size}x${size}/apps/$id.png"; done
  } | sort)
installed=$(cd "$work/prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$installed" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$installed") >&2 || true
  fail "the install holds other files than expected (< expected, > installed)"
fi
echo "install: $(echo "$installed" | wc -l) files, as expected"

desktop-file-validate "$work/prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -q "^Icon=$id$" "$work/prefix/share/applications/$id.desktop" || fail "the entry's icon is not $id"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"

# The package, and whether its dependencies resolve here.
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(find "$work/package" -maxdepth 1 -name 'wordlane_*.deb' | head -1)
[ -n "$deb" ] || fail "no wordlane_*.deb was made"
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: $(basename "$deb"), depends: $depends"
grep -q "pocketsphinx-en-us" <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "the package does not recommend the speech model"
for needed in libqt6quick6 libspeechd2 libzip4 qml6-module-qtquick-controls speech-dispatcher libqt6multimedia6 libpocketsphinx3; do
  grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed"
done
contents=$(dpkg-deb -c "$deb")
grep -q "usr/share/applications/$id.desktop" <<<"$contents" || fail "the package lacks the desktop entry"
# Debian's own checks of a package: no error and no warning (lintian warns that it runs as root,
# which is not a finding about the package).
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2> >(grep -v "root privileges" >&2) >"$work/lintian.log" ||
  { cat "$work/lintian.log" >&2; fail "lintian"; }
echo "lintian: no error, no warning"
# Once on this system, once on a system with nothing installed (an empty package status): what
# the package needs must come from Debian's own archive.
: >"$work/empty-status"
for status in /var/lib/dpkg/status "$work/empty-status"; do
  apt-get -o Dir::State::status="$status" install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt cannot resolve the package's dependencies ($status)"; }
  grep -q "^Inst wordlane" "$work/apt.log" || { cat "$work/apt.log" >&2; fail "apt would not install the package"; }
  echo "apt, package status $status: $(grep -c "^Inst " "$work/apt.log") packages to install, wordlane among them"
done
