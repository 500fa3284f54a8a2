#!/usr/bin/env bash
# Cross-builds the part of Qt that the window needs (Core, Gui, Widgets, the
# windows platform plugin, the Windows Vista style, and Test for the UI tests)
# for 64-bit Windows, from Debian's own qt6-base source package of the same
# version as the host's Qt tools.
#
# The result lands in a cache outside the clone, keyed by Qt version and
# toolchain, and is reused as long as it is complete: only the first run on a
# machine pays for the build (15 to 25 minutes on 2 cores).
#
# Usage: build-qt-windows.sh        builds when needed, prints the prefix
#        build-qt-windows.sh --path prints the prefix only
# The machine's apt configuration is never touched: the source list, package
# lists and caches used to fetch the source are private to this script.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)
if [ -z "$qt_version" ]; then
    echo "build-qt-windows: qt6-base-dev-tools is not installed" >&2
    exit 1
fi
qt_upstream=${qt_version%%+*}
qt_upstream=${qt_upstream%%-*}
gcc_major=$(x86_64-w64-mingw32-g++-posix -dumpversion | cut -d. -f1)
cache_root=${KESTRUNE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrune}
prefix="$cache_root/qt-$qt_upstream-mingw-w64-gcc$gcc_major"
stamp="$prefix/.kestrune-complete"

if [ "${1:-}" = "--path" ]; then
    echo "$prefix"
    exit 0
fi
# Only what the window and its tests use. wintab.h is not in Debian's source,
# so tablet events are off; Direct2D stays on (turning it off breaks the
# windows plugin's link in 6.4, and DirectWrite draws colour emoji), but not
# Direct2D 1.1, which only builds a second, unused copy of the windows
# platform plugin. No image format plugins: the program loads no images.
# Size-optimized (-Os): smaller DLLs in the installer.
# Widgets the program never shows (graphics view, dock and MDI areas,
# calendars, wizards, font and colour dialogs, tray icon, undo framework) and
# text formats it never reads or writes (Markdown, ODF, PDF, animations) are
# left out.
qt_options=(
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_optimize_size=ON
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DINPUT_opengl=no
    -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_testlib=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON
    -DFEATURE_style_windowsvista=ON -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_wizard=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_colordialog=OFF -DFEATURE_systemtrayicon=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_pdf=OFF -DFEATURE_movie=OFF
)
# A build is reused only if it was made from the same source with the same
# options.
build_id="$qt_version $(printf '%s\n' "${qt_options[@]}" | sha256sum | cut -c1-16)"

mkdir -p "$cache_root"
# One build at a time: a second run waits for the first and then finds its
# result, instead of removing a build in progress.
exec 9>"$prefix.lock"
flock 9
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$build_id" ]; then
    echo "$prefix"
    exit 0
fi

# Anything there without the stamp is a build that did not finish.
rm -rf "$prefix"
work="$cache_root/qt-$qt_upstream-mingw-w64-gcc$gcc_major.work"
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" "$work/src"

mirror=$(sed -n 's/^URIs: *\(http[^ ]*\/debian\)\/* *$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
if [ -z "$mirror" ]; then
    mirror=$(sed -n 's/^deb  *\(\[[^]]*\] *\)\{0,1\}\(http[^ ]*\/debian\)\/* .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n1)
fi
if [ -z "$mirror" ]; then
    echo "build-qt-windows: no Debian mirror found in the machine's apt sources" >&2
    exit 1
fi
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
printf 'deb-src [signed-by=%s] %s %s main\ndeb-src [signed-by=%s] %s %s-updates main\n' \
    "$keyring" "$mirror" "$codename" "$keyring" "$mirror" "$codename" > "$work/apt/sources.list"
apt_private=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
             -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
             -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")

echo "build-qt-windows: fetching qt6-base $qt_version source" >&2
apt-get "${apt_private[@]}" -qq update
(cd "$work/src" && apt-get "${apt_private[@]}" -qq source --download-only "qt6-base=$qt_version")
orig=$(ls "$work"/src/qt6-base_*.orig.tar.xz | head -n1)
tar -xJf "$orig" -C "$work/src"
qt_src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qtbase*' | head -n1)

echo "build-qt-windows: configuring into $prefix" >&2
cmake -G Ninja -S "$qt_src" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-qt.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${qt_options[@]}" >"$work/configure.log" 2>&1 \
    || { tail -n 40 "$work/configure.log" >&2; exit 1; }

echo "build-qt-windows: building (15 to 25 minutes on 2 cores)" >&2
nice -n 10 ninja -C "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 \
    || { tail -n 40 "$work/build.log" >&2; exit 1; }
ninja -C "$work/build" install >"$work/install.log" 2>&1 \
    || { tail -n 40 "$work/install.log" >&2; exit 1; }

echo "$build_id" > "$stamp"
rm -rf "$work"
echo "$prefix"
