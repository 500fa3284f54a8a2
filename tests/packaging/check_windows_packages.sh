#!/usr/bin/env bash
# Builds the Windows installer and the portable .zip and checks them: their
# names, that the .zip holds the program with every DLL and plugin it loads,
# and that kestrune.exe is a GUI-subsystem program with its icon, version
# information and manifest. The installer itself is run under Wine by
# tests/e2e (wine-installer).
# Usage: check_windows_packages.sh CPACK_CONFIG OUT_DIR VERSION OBJDUMP
set -euo pipefail
config=$1 out=$2 version=$3 objdump=$4
rm -rf "$out"
cpack -G "NSIS;ZIP" --config "$config" -B "$out" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
name="Kestrune-$version-win64"
for file in "$name.exe" "$name.zip"; do
    [ -f "$out/$file" ] || { echo "FAIL: no $file"; ls "$out"; exit 1; }
done

unpacked="$out/unpacked"
unzip -q "$out/$name.zip" -d "$unpacked"
folder="$unpacked/$name"
for file in kestrune.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    [ -f "$folder/$file" ] || { echo "FAIL: the .zip has no $file"; exit 1; }
done

# Every DLL that the program and its plugins import is either shipped or a
# part of Windows.
shipped=$(cd "$folder" && find . -name '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z')
for binary in "$folder/kestrune.exe" "$folder"/platforms/*.dll "$folder"/styles/*.dll "$folder"/*.dll; do
    for dll in $("$objdump" -p "$binary" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z'); do
        case "$dll" in
            qt6*|lib*) grep -qx -- "$dll" <<<"$shipped" \
                || { echo "FAIL: $(basename "$binary") imports $dll, which is not shipped"; exit 1; } ;;
        esac
    done
done

headers=$("$objdump" -p "$folder/kestrune.exe")
grep -q '^Subsystem[[:space:]]*00000002[[:space:]]*(Windows GUI)' <<<"$headers" \
    || { echo "FAIL: kestrune.exe is not a GUI-subsystem program"; grep Subsystem <<<"$headers"; exit 1; }
# The C++ runtime is the shipped DLL, the one the Qt DLLs use.
grep -q 'DLL Name: libstdc++-6.dll' <<<"$headers" \
    || { echo "FAIL: kestrune.exe does not use the shipped C++ runtime"; exit 1; }

resources=$(python3 "$(dirname "$0")/pe_resources.py" "$folder/kestrune.exe")
for expected in 'icon' 'CompanyName=Halvoran' 'ProductName=Kestrune' "ProductVersion=$version" \
                'requestedExecutionLevel level="highestAvailable"' '<ws2016:longPathAware>true' \
                'PerMonitorV2' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; do
    grep -qF -- "$expected" <<<"$resources" \
        || { echo "FAIL: kestrune.exe's resources lack $expected"; echo "$resources"; exit 1; }
done
echo "ok: $out/$name.exe, $out/$name.zip"
