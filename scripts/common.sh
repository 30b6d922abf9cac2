# Shared by the scripts in this folder. They work from any directory.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs those of the given Debian packages that are missing.
install_packages() {
    local package missing=() sudo=()
    for package in "$@"; do
        [[ $(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update --quiet
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --quiet --yes --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET]: everything, or one target. All it says goes to stderr, which leaves stdout to the program.
build() {
    install_packages g++ cmake ninja-build libboost-dev libboost-thread-dev libmongoclient-dev qtbase5-dev \
        liblog4cxx-dev libgtest-dev libgmock-dev libbenchmark-dev python3-bson
    [[ $1 != fuzz ]] || install_packages clang libclang-rt-dev
    cmake -S "$root" --preset "$1" --log-level=WARNING
    cmake --build "$root/build/$1" --target "${2:-all}"
} >&2
