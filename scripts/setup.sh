# Shared by ./run and ./test, which set $root. Everything here talks on stderr, and only when
# there is something to do.

build_packages=(g++ cmake ninja-build qt6-base-dev qt6-5compat-dev libgtest-dev libgmock-dev
  libcppdap-dev)
test_packages=(clang-16 libclang-rt-16-dev clang-format fonts-dejavu-core python3-ezdxf)

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -qq "$@" >&2 </dev/null
}

is_installed() {
  [[ $(dpkg-query -W -f '${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

is_available() {
  [[ $(LC_ALL=C apt-cache policy "$1") == *Candidate:\ [^\(]* ]]
}

# Debian 12 has cppdap only among its backports, which come from where the release itself does.
add_backports() {
  local release address
  release=$(source /etc/os-release && echo "$VERSION_CODENAME")
  address=$(apt-get indextargets --format '$(REPO_URI)' "Release: $release" 'Origin: Debian' | sed -n 1p)
  [[ $address ]] || return 0
  local list=/etc/apt/sources.list.d/$release-backports.list
  echo "Adding the suite $release-backports to the package sources, in $list" >&2
  echo "deb $address $release-backports main" | as_root tee "$list" >/dev/null
  apt_get update
}

install_packages() {
  local package missing=()
  for package; do is_installed "$package" || missing+=("$package"); done
  ((${#missing[@]})) || return 0
  echo "Installing ${missing[*]}" >&2
  apt_get update
  is_available libcppdap-dev || add_backports
  apt_get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET TARGET
build() {
  local folder=$root/build/$1
  [[ -f $folder/build.ninja ]] || cmake -S "$root" --preset "$1" >&2
  # Ninja speaks even when it has nothing to do; those lines are dropped.
  cmake --build "$folder" --target "$2" </dev/null 2>&1 |
    { grep --line-buffered -vE 'Re-checking globbed|no work to do' || true; } >&2
}
