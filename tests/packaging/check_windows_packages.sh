#!/usr/bin/env bash
# Builds the Windows installer and the portable .zip and checks them: their
# names; that the .zip holds both programs with every DLL and plugin they
# load, the licence and the third-party notices, all stripped of their symbol
# tables; that kestrune.exe is a GUI-subsystem program with its icon, version
# information and manifest, and kestrune-cli.exe a console program; that the
# installer shows the licence and registers the program in "Apps & features";
# and that both stay within their sizes, which it prints. The installer itself
# is run under Wine by tests/e2e (wine-installer).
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
for file in kestrune.exe kestrune-cli.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
            LICENSE.txt THIRD_PARTY.md; do
    [ -f "$folder/$file" ] || { echo "FAIL: the .zip has no $file"; exit 1; }
done
cmp -s "$folder/LICENSE.txt" "$(dirname "$0")/../../LICENSE" || { echo "FAIL: LICENSE.txt is not the licence"; exit 1; }

# What is shipped carries no symbol table (the build folder keeps them).
nm=${objdump%objdump}nm
for binary in $(cd "$folder" && find . -name '*.exe' -o -name '*.dll'); do
    symbols=$("$nm" "$folder/$binary" 2>&1 || true)
    grep -q 'no symbols' <<<"$symbols" || { echo "FAIL: $binary is not stripped"; exit 1; }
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
# kestrune-cli.exe runs in a console and needs nothing beside it.
cli_headers=$("$objdump" -p "$folder/kestrune-cli.exe")
grep -q '^Subsystem[[:space:]]*00000003[[:space:]]*(Windows CUI)' <<<"$cli_headers" \
    || { echo "FAIL: kestrune-cli.exe is not a console program"; exit 1; }
if grep -qi 'DLL Name: \(lib\|qt6\)' <<<"$cli_headers"; then
    echo "FAIL: kestrune-cli.exe needs $(grep -i 'DLL Name: \(lib\|qt6\)' <<<"$cli_headers")"; exit 1
fi

resources=$(python3 "$(dirname "$0")/pe_resources.py" "$folder/kestrune.exe")
for expected in 'icon' 'CompanyName=Halvoran' 'ProductName=Kestrune' "ProductVersion=$version" \
                'requestedExecutionLevel level="highestAvailable"' '<ws2016:longPathAware>true' \
                'PerMonitorV2' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; do
    grep -qF -- "$expected" <<<"$resources" \
        || { echo "FAIL: kestrune.exe's resources lack $expected"; echo "$resources"; exit 1; }
done
# The installer's script: the licence page, and the program's entry in
# "Apps & features" (read back from the registry under Wine by tests/e2e).
script="$out/_CPack_Packages/win64/NSIS/project.nsi"
[ -f "$script" ] || { echo "FAIL: no NSIS script at $script"; exit 1; }
license=$(sed -n 's/^ *!insertmacro MUI_PAGE_LICENSE "\(.*\)"$/\1/p' "$script")
[ -n "$license" ] && cmp -s "$license" "$(dirname "$0")/../../LICENSE" \
    || { echo "FAIL: the installer shows no licence page with the licence"; exit 1; }
for value in 'DisplayName=Kestrune' "DisplayVersion=$version" 'Publisher=Halvoran' \
             'DisplayIcon=$INSTDIR\kestrune.exe' 'HelpLink=https://' 'URLInfoAbout=https://'; do
    key=${value%%=*} expected=${value#*=}
    actual=$(grep -A1 "^ *Push \"$key\"$" "$script" | sed -n '2s/^ *Push "\(.*\)"$/\1/p')
    case "$actual" in
        "$expected"*) ;;
        *) echo "FAIL: the installer registers $key as '$actual', not '$expected'"; exit 1 ;;
    esac
done

# Sizes, in bytes; the targets keep the download and the installation small.
installer_size=$(stat -c %s "$out/$name.exe")
zip_size=$(stat -c %s "$out/$name.zip")
folder_size=$(find "$folder" -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
echo "size: installer $installer_size B, .zip $zip_size B, installed folder $folder_size B"
[ "$installer_size" -le 7000000 ] || { echo "FAIL: the installer is larger than 7 MB"; exit 1; }
[ "$folder_size" -le 21000000 ] || { echo "FAIL: the installed folder is larger than 21 MB"; exit 1; }
echo "ok: $out/$name.exe, $out/$name.zip"
