#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need; installs
# only what is missing, so running it again does nothing.
set -euo pipefail

packages=(
    cmake g++ make pkgconf
    qt6-base-dev libgl-dev qt6-translations-l10n
    libgtest-dev libbenchmark-dev
    libgmp-dev libflint-dev nlohmann-json3-dev
    fonts-liberation2 fonts-dejavu-core locales valgrind poppler-utils
    xvfb xauth openbox
)
# Callers add what only they need, e.g. EXTRA_PACKAGES="clang" for the fuzzers.
read -r -a extra <<<"${EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    sudo=()
    if ((EUID != 0)); then
        sudo=(sudo)
    fi
    echo "Устанавливаются пакеты: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
