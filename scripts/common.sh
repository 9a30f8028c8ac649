# Shared by the scripts beside it: moves to the project's root, installs packages and builds.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# install_missing PACKAGE...: needs root or sudo only when one of them is missing.
install_missing() {
    local missing=() package as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_packages() {
    local packages
    mapfile -t packages < <(grep -v '^#' scripts/packages.txt)
    install_missing "${packages[@]}"
}

# build PRESET: one script at a time, so that two started together do not build over each other.
build() {
    mkdir -p build
    local lock
    exec {lock}>>build/.lock
    flock "$lock"
    install_packages
    [[ -f build/$1/build.ninja ]] || cmake --preset "$1"
    cmake --build --preset "$1"
    exec {lock}>&-
}
