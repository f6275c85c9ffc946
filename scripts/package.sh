#!/usr/bin/env bash
# Builds the Debian package from a clean Release build in build-package/, checks it with
# lintian (any error or warning fails), builds it a second time in build-package-again/ and
# requires the same bytes, then installs it on this machine with apt-get and checks that
# the installed program is complete: the desktop entry and metainfo validate, the entry's
# program, icon and folder with fon.bmp exist, and quadratic-cli solves the help example.
set -euo pipefail
cd "$(dirname "$0")/.."
EXTRA_PACKAGES="dpkg-dev desktop-file-utils appstream lintian" scripts/deps.sh

# Every time stamp in the package (archive entries, the resource times inside the program)
# is the time of the last commit, so the same commit always gives the same package. Without
# git, the date of the latest changelog entry stands in for it.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    if [[ -e .git ]]; then
        SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    else
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l data/changelog -S Timestamp)
    fi
fi
export SOURCE_DATE_EPOCH
echo "== SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH"))"

# A clean build each time: a build folder kept from an earlier commit would keep that
# commit's time stamps in the files it does not rebuild.
build_package() {
    local dir=$1
    rm -rf "$dir"
    # Configured for /usr, where the package installs.
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
        -DBUILD_TESTING=OFF -DQUADRATIC_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" >/dev/null
    (cd "$dir" && cpack -G DEB >/dev/null)
}

build_package build-package
deb=$(ls build-package/quadratic_*_amd64.deb)
echo "== $deb"
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Section|Depends|Recommends|Maintainer):'
# What the program reads from files rather than links: Qt's Russian texts and the steps' font.
for needed in qt6-translations-l10n fonts-dejavu-core; do
    if ! dpkg-deb --field "$deb" Depends | grep -qw -- "$needed"; then
        echo "the package does not depend on $needed" >&2
        exit 1
    fi
done

echo "== lintian"
lintian_status=0
lintian_output=$(lintian --fail-on error,warning "$deb") || lintian_status=$?
if [[ -n $lintian_output ]]; then
    echo "$lintian_output"
fi
if ((lintian_status != 0)) || grep -qE '^[EW]: ' <<<"$lintian_output"; then
    echo "lintian found errors or warnings (exit status $lintian_status)" >&2
    exit 1
fi
echo "no errors, no warnings"

echo "== built again in build-package-again/"
build_package build-package-again
again=build-package-again/${deb#build-package/}
if ! cmp "$deb" "$again"; then
    mkdir -p build-package-again/first build-package-again/second
    dpkg-deb -R "$deb" build-package-again/first
    dpkg-deb -R "$again" build-package-again/second
    diff -r build-package-again/first build-package-again/second >&2 || true
    echo "the two builds of the same tree differ" >&2
    exit 1
fi
sha256sum "$deb" "$again"

sudo=()
if ((EUID != 0)); then
    sudo=(sudo)
fi
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --reinstall "./$deb" >/dev/null

id=io.github.kvadratnoe.Quadratic
entry=/usr/share/applications/$id.desktop
desktop-file-validate "$entry"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml"

field() { sed -n "s/^$1=//p" "$entry"; }
data=$(field Path)
program=$(command -v "$(field Exec)")
icon=/usr/share/icons/hicolor/32x32/apps/$(field Icon).png
for file in "$program" /usr/bin/quadratic-cli \
    "$data/fon.bmp" "$icon" /usr/share/man/man1/quadratic.1.gz /usr/share/man/man1/quadratic-cli.1.gz \
    /usr/share/doc/quadratic/copyright /usr/share/doc/quadratic/changelog.gz; do
    [[ -f $file ]] || { echo "missing: $file" >&2; exit 1; }
    echo "present: $file"
done

expected=$'Полное квадратное уравнение\nx1=8.14\nx2=0.86'
actual=$(LC_ALL=C.UTF-8 quadratic-cli -p 2 'x^2-9x+7=0')
if [[ $actual != "$expected" ]]; then
    echo "the installed quadratic-cli printed:" >&2
    echo "$actual" >&2
    exit 1
fi
echo "installed quadratic-cli solves x^2-9x+7=0"
