#!/usr/bin/env bash
# Builds the .deb and checks it as Debian and a user would: its name,
# version and dependencies; that it holds both programs, the desktop entry,
# the icon, the metainfo, the manual pages (English and Chinese), the
# copyright file, the changelog and the third-party notices where Debian
# wants them; that lintian finds no error and no warning; that the desktop
# entry and metainfo are valid. It then installs the package with dpkg into a
# throwaway root and starts both programs from there. Prints the package's
# size and the installed size.
# Usage: check_deb.sh CPACK_CONFIG OUT_DIR VERSION
set -euo pipefail
config=$1 out=$2 version=$3
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$out"
cpack -G DEB --config "$config" -B "$out" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
arch=$(dpkg --print-architecture)
deb="$out/kestrune_${version}_${arch}.deb"
[ -f "$deb" ] || { ls "$out"; fail "no $deb"; }

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/kestrune ./usr/bin/kestrune-cli ./usr/share/applications/kestrune.desktop \
            ./usr/share/icons/hicolor/scalable/apps/kestrune.svg \
            ./usr/share/metainfo/com.halvoran.Kestrune.metainfo.xml \
            ./usr/share/man/man1/kestrune.1.gz ./usr/share/man/man1/kestrune-cli.1.gz \
            ./usr/share/man/zh_CN/man1/kestrune.1.gz ./usr/share/man/zh_CN/man1/kestrune-cli.1.gz \
            ./usr/share/doc/kestrune/copyright ./usr/share/doc/kestrune/changelog.gz \
            ./usr/share/doc/kestrune/THIRD_PARTY.md; do
    grep -qx -- "$path" <<<"$contents" || { echo "$contents"; fail "$deb has no $path"; }
done
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kestrune ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version)"
field Depends | grep -q 'libqt6widgets6' || fail "no dependency on the Qt widgets library: $(field Depends)"
[ "$(field Recommends)" = "fonts-noto-cjk, fonts-noto-color-emoji" ] \
    || fail "the fonts the window is drawn with are not recommended: $(field Recommends)"

# Debian's own checks. Information tags (-I) are shown, not failed on.
lint=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) \
    || { echo "$lint"; fail "lintian reports errors or warnings"; }
grep -v '^running with root privileges' <<<"$lint" || true

unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/kestrune.desktop"
grep -qx 'Name=Kestrune' "$unpacked/usr/share/applications/kestrune.desktop"
grep -qx 'Categories=System;Utility;' "$unpacked/usr/share/applications/kestrune.desktop"
appstreamcli validate --no-net --explain "$unpacked/usr/share/metainfo/com.halvoran.Kestrune.metainfo.xml"
# The changelog's newest entry is this version; the copyright file names the
# licence in Debian's machine-readable form.
zcat "$unpacked/usr/share/doc/kestrune/changelog.gz" | head -n1 | grep -q "^kestrune ($version) " \
    || fail "the changelog does not start with $version: $(zcat "$unpacked/usr/share/doc/kestrune/changelog.gz" | head -n1)"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$unpacked/usr/share/doc/kestrune/copyright" || fail "the copyright file is not machine-readable"
grep -qx 'License: GPL-3+' "$unpacked/usr/share/doc/kestrune/copyright" || fail "no GPL-3+ in the copyright file"
# Each manual page names its program and, for kestrune-cli, every option of
# its help.
options=$("$unpacked/usr/bin/kestrune-cli" --help | grep -o -- '--[a-z-]*' | sort -u)
for page in man1 zh_CN/man1; do
    for program in kestrune kestrune-cli; do
        text=$(MANWIDTH=200 LC_ALL=C.UTF-8 man -l "$unpacked/usr/share/man/$page/$program.1.gz" 2>/dev/null)
        grep -q "^ *$program - " <<<"$text" || fail "$page/$program.1 does not name $program"
        [ "$program" = kestrune-cli ] || continue
        for option in $options; do
            grep -qF -- "$option" <<<"$text" || fail "$page/kestrune-cli.1 lacks $option"
        done
    done
done

# Installed with dpkg into a root of its own (the dependencies are the
# machine's), then started from there.
root="$out/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$out/dpkg.log" 2>&1 \
    || { cat "$out/dpkg.log"; fail "dpkg could not install $deb"; }
[ "$(dpkg --root="$root" -s kestrune | sed -n 's/^Status: //p')" = "install ok installed" ] \
    || fail "dpkg does not list kestrune as installed"
[ "$("$root/usr/bin/kestrune-cli" --version)" = "kestrune-cli $version" ] \
    || fail "kestrune-cli --version: $("$root/usr/bin/kestrune-cli" --version)"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_CACHE_HOME= XDG_CONFIG_HOME= XDG_DATA_HOME= "$root/usr/bin/kestrune-cli" list --json \
    | python3 -c 'import json, sys; assert len(json.load(sys.stdin)["categories"]) == 8' \
    || fail "kestrune-cli list --json is not the catalogue's eight categories as JSON"
# The window, in an X server of its own, with an empty home: it shows its
# window (it scans nothing until asked).
HOME=$home xvfb-run -a sh -c '
    "$1" & program=$!
    timeout 30 xdotool search --sync --name "^Kestrune v$2\$" >/dev/null; status=$?
    kill $program 2>/dev/null; wait $program 2>/dev/null
    exit $status' sh "$root/usr/bin/kestrune" "$version" || fail "the installed kestrune showed no window"

echo "size: $deb $(du -k "$deb" | cut -f1) KiB; installed $(field Installed-Size) KiB" \
     "($(du -sk --exclude=var "$root" | cut -f1) KiB on disk)"
echo "ok: $deb"
