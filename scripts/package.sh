#!/usr/bin/env bash
# Builds the Debian package from the Release build in build/, installs it on this
# machine with apt-get, and checks that the installed program is complete: the desktop
# entry and metainfo validate, the entry's program, icon and folder with fon.bmp exist,
# and the installed quadratic-cli solves the help example.
set -euo pipefail
cd "$(dirname "$0")/.."
EXTRA_PACKAGES="dpkg-dev desktop-file-utils appstream" scripts/build.sh

(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/quadratic_*_amd64.deb)
echo "== $deb"
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Section|Depends|Recommends|Maintainer):'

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
for file in "$program" /usr/bin/quadratic-cli "$data/fon.bmp" "$icon" \
    /usr/share/man/man1/quadratic-cli.1.gz; do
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
