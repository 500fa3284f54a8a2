#!/usr/bin/env bash
# Builds the .deb and checks it: its name, that it holds the program, the
# desktop entry, the icon and the metainfo where a desktop finds them, that
# those two files are valid, and that it depends on the Qt it was built with.
# Usage: check_deb.sh CPACK_CONFIG OUT_DIR VERSION
set -euo pipefail
config=$1 out=$2 version=$3
rm -rf "$out"
cpack -G DEB --config "$config" -B "$out" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
arch=$(dpkg --print-architecture)
deb="$out/kestrune_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "FAIL: no $deb"; ls "$out"; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/kestrune ./usr/share/applications/kestrune.desktop \
            ./usr/share/icons/hicolor/scalable/apps/kestrune.svg \
            ./usr/share/metainfo/com.halvoran.Kestrune.metainfo.xml; do
    grep -qx -- "$path" <<<"$contents" || { echo "FAIL: $deb has no $path"; echo "$contents"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = kestrune ] || { echo "FAIL: package name"; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "FAIL: package version"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' \
    || { echo "FAIL: no dependency on the Qt widgets library: $(dpkg-deb -f "$deb" Depends)"; exit 1; }

unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/kestrune.desktop"
grep -qx 'Name=Kestrune' "$unpacked/usr/share/applications/kestrune.desktop"
grep -qx 'Categories=System;Utility;' "$unpacked/usr/share/applications/kestrune.desktop"
appstreamcli validate --no-net --explain "$unpacked/usr/share/metainfo/com.halvoran.Kestrune.metainfo.xml"
echo "ok: $deb"
